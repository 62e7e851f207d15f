// One scratch file per fuzzing process for entries that must read a real
// file; made on first use and removed at exit. Empty when it cannot be made.
#pragma once

#include <cstdlib>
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
