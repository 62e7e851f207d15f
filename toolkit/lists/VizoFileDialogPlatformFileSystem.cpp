#include "VizoFileDialogPlatformFileSystem.h"

#include "FileApi.h"
#include "VizoFilePaneCore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

bool IsLink(const std::string& strNative)
{
    struct stat st {};
    return ::lstat(strNative.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

DWORD CVizoFileDialogPlatformFileSystem::GetAttributes(const std::wstring& strPath)
{
    // A NUL would end the name early: the disk would see another path.
    if (strPath.empty() || strPath.find(L'\0') != std::wstring::npos)
        return INVALID_FILE_ATTRIBUTES;
    const DWORD dwAttrs = ::GetFileAttributesW(strPath.c_str());
    if (dwAttrs != INVALID_FILE_ATTRIBUTES)
        return dwAttrs;
    return IsLink(PlatformNativePath(strPath.c_str())) ? FILE_ATTRIBUTE_NORMAL : INVALID_FILE_ATTRIBUTES;
}

bool CVizoFileDialogPlatformFileSystem::ResolveShortcut(const std::wstring& strPath, std::wstring& strTarget)
{
    if (strPath.empty() || strPath.find(L'\0') != std::wstring::npos)
        return false;
    const std::string strNative = PlatformNativePath(strPath.c_str());
    if (!IsLink(strNative))
        return false;
    // PATH_MAX bounds what the kernel follows; a longer text is no target.
    std::vector<char> buffer(4096);
    const ssize_t n = ::readlink(strNative.c_str(), buffer.data(), buffer.size());
    if (n <= 0 || static_cast<size_t>(n) >= buffer.size())
        return false;
    const std::wstring strLink = PlatformWidePath(std::string(buffer.data(), static_cast<size_t>(n)));
    // A relative target is read from the link's own folder, as the kernel reads it.
    const size_t sep = strPath.find_last_of(L"/\\");
    const std::wstring strFolder = sep == std::wstring::npos ? std::wstring(L"/") : strPath.substr(0, sep + 1);
    strTarget = CVizoFilePaneCore::MakeFullPath(strFolder, strLink);
    if (strTarget.size() > 1 && strTarget.back() == L'/')
        strTarget.pop_back();
    return true;
}

bool CVizoFileDialogPlatformFileSystem::CreateFolder(const std::wstring& strPath)
{
    if (strPath.empty() || strPath.find(L'\0') != std::wstring::npos)
        return false;
    return ::CreateDirectoryW(strPath.c_str(), nullptr) != FALSE;
}
