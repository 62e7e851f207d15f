// The plainest way to read a folder for a list: readdir, fstatat on each
// entry, a std::stable_sort of the names collated in the given locale,
// folders first. The side both shell benchmarks are measured against, and
// the folder they read.
#pragma once

#include <dirent.h>
#include <locale.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

struct PLAIN_ENTRY {
    std::string name;
    bool folder;
    off_t size;
};

// The number of entries read; 0 when the folder cannot be opened.
inline size_t PlainRead(const std::string& folder, locale_t loc)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return 0;
    std::vector<PLAIN_ENTRY> entries;
    const int fd = ::dirfd(dir);
    while (dirent* d = ::readdir(dir)) {
        if (d->d_name[0] == '.')
            continue;
        struct stat st = {};
        if (::fstatat(fd, d->d_name, &st, 0) != 0)
            continue;
        entries.push_back({d->d_name, S_ISDIR(st.st_mode), st.st_size});
    }
    ::closedir(dir);
    std::stable_sort(entries.begin(), entries.end(), [loc](const PLAIN_ENTRY& a, const PLAIN_ENTRY& b) {
        if (a.folder != b.folder)
            return a.folder;
        return ::strcoll_l(a.name.c_str(), b.name.c_str(), loc) < 0;
    });
    return entries.size();
}

// Fills root/big with the benchmarks' folder: `folders` subfolders and
// `files` files of mixed case, numbers and sizes, so the collation and the
// attributes have work to do. Answers root/big.
inline std::string MakeBigFolder(const std::string& root, int files, int folders)
{
    const std::string folder = root + "/big";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < folders; ++i)
        std::filesystem::create_directory(folder + "/Folder " + std::to_string(i * 7919 % folders));
    for (int i = 0; i < files; ++i) {
        const int n = i * 104729 % files;
        std::ofstream(folder + "/" + (n % 3 ? "report " : "Invoice-") + std::to_string(n) + (n % 2 ? ".txt" : ".csv"))
            << std::string(static_cast<size_t>(n % 5000), 'x');
    }
    return folder;
}

} // namespace bench
