#include "PrivateFiles.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kPrivateFileMode = 0600;

// Changes go through the opened descriptor, so what is changed is what was
// checked. Files of another owner are left as they are (they cannot be
// changed anyway).
void Tighten(int fd, mode_t keep)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid())
        return;
    const mode_t mode = st.st_mode & 07777;
    if ((mode & ~keep) != 0)
        ::fchmod(fd, mode & keep);
}

} // namespace

bool MakePrivateFolder(const std::string& folder)
{
    if (folder.empty())
        return false;
    if (::mkdir(folder.c_str(), kPrivateFolderMode) != 0) {
        int error = errno;
        // Parents are made only when missing: the folder usually exists, and
        // walking its path costs a call for every part.
        if (error == ENOENT) {
            const std::filesystem::path path(folder);
            std::error_code ignored;
            if (path.has_parent_path())
                std::filesystem::create_directories(path.parent_path(), ignored);
            error = ::mkdir(folder.c_str(), kPrivateFolderMode) == 0 ? 0 : errno;
        }
        if (error != 0 && error != EEXIST)
            return false;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    Tighten(fd, kPrivateFolderMode);
    ::close(fd);
    return true;
}

bool MakePrivateFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, kPrivateFileMode);
    if (fd < 0)
        return false;
    Tighten(fd, kPrivateFileMode);
    ::close(fd);
    return true;
}

void TightenFilesIfPresent(const std::string& folder, const std::vector<std::string>& names)
{
    // One read of the folder finds the few that exist; each name probed on
    // its own cost a failed open for every file that is not there.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        for (const std::string& name : names)
            TightenFileIfPresent(folder + "/" + name);
        return;
    }
    std::vector<std::string> present;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::find(names.begin(), names.end(), entry->d_name) != names.end())
            present.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : present)
        TightenFileIfPresent(folder + "/" + name);
}

void TightenFileIfPresent(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        Tighten(fd, kPrivateFileMode);
    ::close(fd);
}
