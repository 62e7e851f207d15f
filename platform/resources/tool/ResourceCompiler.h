// The resource compiler: reads a resource script (and the headers and files
// it names) and produces the C++ source that holds the compiled resources.
// A host tool: it uses the standard library only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A compile error that names the file and line it comes from.
class CResourceError : public std::runtime_error {
public:
    CResourceError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": error: " + message),
          m_file(file), m_line(line), m_message(message) {}

    std::string m_file;
    int m_line;
    std::string m_message;
};

struct RESCOMP_KEY {
    std::uint16_t nId = 0;
    std::string strName; // upper case UTF-8; empty for an id
};

struct RESCOMP_RESOURCE {
    RESCOMP_KEY type;
    RESCOMP_KEY name;
    std::uint16_t wLanguage = 0;
    std::vector<std::uint8_t> data;
};

class CResourceCompiler {
public:
    // Macros that each use the one before twice double the text at every
    // level: expanded text is capped per line and per script (no real
    // script comes near), with a compile error at the line that goes over.
    static constexpr std::size_t kMaxExpandedLineBytes = std::size_t(1) << 20;
    static constexpr std::size_t kMaxExpandedScriptBytes = std::size_t(64) << 20;

    void AddIncludeDir(const std::string& dir) { m_includeDirs.push_back(dir); }
    // Other caps, for tests that reach them without building 64 MB.
    void SetExpansionLimits(std::size_t lineBytes, std::size_t scriptBytes)
    {
        m_nMaxLineBytes = lineBytes;
        m_nMaxScriptBytes = scriptBytes;
    }

    // Compiles a script file; throws CResourceError.
    void CompileFile(const std::string& path);
    // Compiles script text as though read from `path` (relative paths in it
    // resolve against the folder of `path`); throws CResourceError.
    void CompileText(const std::string& text, const std::string& path);

    const std::vector<RESCOMP_RESOURCE>& Resources() const { return m_resources; }
    // Every file read: the script, included files, referenced data files.
    const std::vector<std::string>& Dependencies() const { return m_dependencies; }

    // The generated C++ source defining `HINSTANCE LumbrResources_<module>()`.
    std::string GenerateSource(const std::string& moduleName, bool bMainModule) const;

private:
    friend class CScriptParser;
    std::vector<std::string> m_includeDirs;
    std::vector<RESCOMP_RESOURCE> m_resources;
    std::vector<std::string> m_dependencies;
    std::size_t m_nMaxLineBytes = kMaxExpandedLineBytes;
    std::size_t m_nMaxScriptBytes = kMaxExpandedScriptBytes;
};
