// One scratch file per fuzzing process for entries that must read a real
// file; made on first use and removed at exit. Empty when it cannot be made.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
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
        // In memory where possible: a file on disk truncated and written for
        // every input took a third of a small reader's time.
        std::string pattern = std::string("/dev/shm/lumbr-fuzz-") + stem + "-XXXXXX";
        int fd = ::mkstemp(pattern.data());
        if (fd < 0) {
            pattern = std::string("/tmp/lumbr-fuzz-") + stem + "-XXXXXX";
            fd = ::mkstemp(pattern.data());
        }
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


// A folder of this process's own, removed at exit (kept past the static
// objects' end, as the exit handler needs it). Empty when it cannot be made.
inline const std::string& FuzzScratchFolder(const char* stem)
{
    static const std::string* folder = [stem] {
        auto* made = new std::string(std::string("/tmp/lumbr-fuzz-") + stem + "-d-XXXXXX");
        if (::mkdtemp(made->data()) == nullptr)
            made->clear();
        else
            std::atexit([] {
                const std::string rm = "rm -rf -- '" + FuzzScratchFolder("") + "'";
                (void)std::system(rm.c_str());
            });
        return made;
    }();
    return *folder;
}

// How an input reaches its reader: a file, a symbolic link to one, or in
// its place a FIFO nobody writes to or a folder.
enum class FuzzPathKind { Regular, Link, Fifo, Directory };

// name in the scratch folder, made anew as kind (the bytes go into a file
// for the first two): its path, or empty when it could not be made.
inline std::string FuzzMakePath(const char* stem, const char* name, FuzzPathKind kind, const std::uint8_t* data,
                                std::size_t size)
{
    const std::string& folder = FuzzScratchFolder(stem);
    if (folder.empty())
        return {};
    const std::string path = folder + "/" + name, target = folder + "/target";
    if (::unlink(path.c_str()) != 0)
        ::rmdir(path.c_str());
    switch (kind) {
    case FuzzPathKind::Fifo: return ::mkfifo(path.c_str(), 0600) == 0 ? path : std::string();
    case FuzzPathKind::Directory: return ::mkdir(path.c_str(), 0700) == 0 ? path : std::string();
    case FuzzPathKind::Regular:
    case FuzzPathKind::Link: break;
    }
    const std::string& file = kind == FuzzPathKind::Link ? target : path;
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f)
        return {};
    const bool written = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written)
        return {};
    if (kind == FuzzPathKind::Link && ::symlink(target.c_str(), path.c_str()) != 0)
        return {};
    return path;
}
