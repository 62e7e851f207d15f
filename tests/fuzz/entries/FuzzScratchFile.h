// One scratch file per fuzzing process for entries that must read a real
// file; made on first use and removed at exit. Empty when it cannot be made.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>

inline std::string& FuzzScratchPathStorage()
{
    static std::string path;
    return path;
}

inline const std::string& FuzzScratchFile(const char* stem)
{
    static const bool made = [stem] {
        std::string pattern = std::string("/tmp/lumbr-fuzz-") + stem + "-XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            return false;
        ::close(fd);
        FuzzScratchPathStorage() = pattern;
        std::atexit([] { ::unlink(FuzzScratchPathStorage().c_str()); });
        return true;
    }();
    (void)made;
    return FuzzScratchPathStorage();
}

// The input written whole to this process's scratch file: its path, or empty
// when it could not be written.
inline const std::string& FuzzWriteScratchFile(const char* stem, const std::uint8_t* data, std::size_t size)
{
    static const std::string none;
    const std::string& path = FuzzScratchFile(stem);
    if (path.empty())
        return none;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return none;
    const bool written = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written)
        return none;
    return path;
}

// Removes every file of a private scratch folder (no subfolders are made).
inline void FuzzEmptyFolder(const std::string& folder)
{
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                ::unlinkat(::dirfd(d), e->d_name, 0);
        }
        ::closedir(d);
    }
}
