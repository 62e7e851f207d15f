#include "PrivateFiles.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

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
    const std::filesystem::path path(folder);
    std::error_code ignored;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ignored);
    if (::mkdir(folder.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST)
        return false;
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
