// rescomp: compiles a resource script into a C++ source.
//   rescomp --module NAME [--main] [-I DIR]... -o OUT.cpp [-d OUT.d] SCRIPT.rc
// Errors go to standard error as "file:line: error: message"; exit status 1.
#include "ResourceCompiler.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

int Usage()
{
    std::cerr << "usage: rescomp --module NAME [--main] [-I DIR]... -o OUT.cpp [-d OUT.d] SCRIPT.rc\n";
    return 2;
}

bool ValidModuleName(const std::string& s)
{
    if (s.empty() || (s[0] >= '0' && s[0] <= '9'))
        return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// Make-style dependency line; spaces in paths are escaped.
std::string DepPath(const std::string& p)
{
    std::string out;
    for (char c : p) {
        if (c == ' ' || c == '#')
            out += '\\';
        if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}

bool WriteFile(const std::string& path, const std::string& text)
{
    // Write beside the target and rename, so an interrupted run leaves no
    // half-written source for the next build to compile.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    CResourceCompiler compiler;
    std::string module, output, depfile, script;
    bool mainModule = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--module")
            module = value();
        else if (a == "--main")
            mainModule = true;
        else if (a == "-I")
            compiler.AddIncludeDir(value());
        else if (a.size() > 2 && a.compare(0, 2, "-I") == 0)
            compiler.AddIncludeDir(a.substr(2));
        else if (a == "-o")
            output = value();
        else if (a == "-d")
            depfile = value();
        else if (!a.empty() && a[0] == '-')
            return Usage();
        else if (script.empty())
            script = a;
        else
            return Usage();
    }
    if (script.empty() || output.empty() || !ValidModuleName(module))
        return Usage();
    try {
        compiler.CompileFile(script);
    } catch (const CResourceError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    if (!WriteFile(output, compiler.GenerateSource(module, mainModule))) {
        std::cerr << output << ": error: cannot write the output\n";
        return 1;
    }
    if (!depfile.empty()) {
        std::string deps = DepPath(output) + ":";
        for (const std::string& d : compiler.Dependencies())
            deps += " \\\n  " + DepPath(d);
        deps += "\n";
        if (!WriteFile(depfile, deps)) {
            std::cerr << depfile << ": error: cannot write the dependency file\n";
            return 1;
        }
    }
    return 0;
}
