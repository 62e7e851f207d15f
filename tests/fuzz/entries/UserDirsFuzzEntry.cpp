// The user folders file (user-dirs.dirs under the XDG configuration folder):
// the bytes are the file. Every folder it can name comes back as an absolute
// path that fits the caller's buffer, or the call fails; nothing is created.
#include "../FuzzEntry.h"

#include "FileApi.h"
#include "ShellApi.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <unistd.h>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

std::string& UserDirsFolder()
{
    static std::string folder;
    return folder;
}

// A private configuration folder and home for the process, removed at exit.
const std::string& UserDirsFile()
{
    static const std::string file = [] {
        char pattern[] = "/tmp/lumbr-fuzz-userdirs-XXXXXX";
        if (!::mkdtemp(pattern))
            return std::string();
        UserDirsFolder() = pattern;
        ::setenv("XDG_CONFIG_HOME", pattern, 1);
        ::setenv("HOME", "/home/fuzz", 1);
        std::atexit([] {
            ::unlink((UserDirsFolder() + "/user-dirs.dirs").c_str());
            ::rmdir(UserDirsFolder().c_str());
        });
        return std::string(pattern) + "/user-dirs.dirs";
    }();
    return file;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    const std::string& file = UserDirsFile();
    if (file.empty())
        return 0;
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f)
        return 0;
    const bool written = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written)
        return 0;

    static const int kUserDirsFolders[] = {CSIDL_PERSONAL, CSIDL_DESKTOP, CSIDL_DESKTOPDIRECTORY, CSIDL_MYPICTURES,
                                           CSIDL_MYMUSIC, CSIDL_MYVIDEO, CSIDL_TEMPLATES};
    for (int csidl : kUserDirsFolders) {
        wchar_t path[MAX_PATH + 1];
        path[MAX_PATH] = L'\x7F';
        if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK)
            continue;
        const std::size_t length = std::wcslen(path);
        Check(path[MAX_PATH] == L'\x7F' && length > 0 && length < MAX_PATH && path[0] == L'/');
        // The native name converts back to the same text.
        const std::string native = PlatformNativePath(path);
        Check(native.find('\0') == std::string::npos);
        Check(PlatformWidePath(native) == path);
    }
    return 0;
}
