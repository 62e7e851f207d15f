/*
 * Describes items on disk from byte paths and names. StatPath reads the disk once into a status,
 * and AttributesOf turns that status and the name into shell bits, going back to the disk only for
 * the subfolder question. Names stay bytes until they are shown or pass ExactWidePath. The one
 * shared state is the collation locale: published through an atomic pointer, made and reset under
 * a lock, and never freed.
 */
#include "ShellItemInfo.h"

#include "ShellApi.h"
#include "Utf16.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <vector>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <unistd.h>

namespace shell {

namespace {

bool EndsWithZip(std::string_view name)
{
    if (name.size() < 4)
        return false;
    std::string_view ext = name.substr(name.size() - 4);
    // Setting bit 0x20 folds ASCII capitals: 'Z' (0x5A) becomes 'z' (0x7A), so "a.ZIP" matches.
    // The bare name ".zip" matches too.
    return ext[0] == '.' && (ext[1] | 0x20) == 'z' && (ext[2] | 0x20) == 'i' && (ext[3] | 0x20) == 'p';
}

struct CCollation {
    std::mutex lock;
    std::atomic<locale_t> locale{nullptr};
    std::vector<locale_t> retired; // kept: another thread may still compare with one
};

CCollation& Collation()
{
    // Never destroyed, so a comparison during static destruction still finds it.
    static auto* c = new CCollation;
    return *c;
}

locale_t CollationLocale()
{
    // The user's collation, made on first use (never at load) and never
    // made process-wide.
    CCollation& c = Collation();
    // The acquire pairs with the release store below: a thread that sees the pointer also sees the
    // finished locale, without taking the lock.
    if (locale_t l = c.locale.load(std::memory_order_acquire))
        return l;
    std::lock_guard<std::mutex> g(c.lock);
    // Another thread may have made it while this one waited; without this second look its locale
    // would be overwritten and lost.
    if (locale_t l = c.locale.load())
        return l;
    locale_t l = ::newlocale(LC_COLLATE_MASK, "", static_cast<locale_t>(nullptr));
    if (!l)
        l = ::newlocale(LC_COLLATE_MASK, "C", static_cast<locale_t>(nullptr));
    c.locale.store(l, std::memory_order_release);
    return l;
}

} // namespace

bool IsHiddenName(std::string_view name)
{
    return !name.empty() && name[0] == '.';
}

// The hint of an entry from readdir: links and unknown types are looked at.
BYTE HintAt(int dirFd, const char* name, unsigned char type)
{
    if (type == DT_DIR)
        return PLATFORM_ITEM_HINT_FOLDER;
    if (type != DT_LNK && type != DT_UNKNOWN)
        return PLATFORM_ITEM_HINT_FILE;
    struct stat st {};
    // With no flags fstatat follows the link, so a link to a folder counts as a folder.
    if (::fstatat(dirFd, name, &st, 0) != 0)
        return type == DT_LNK ? PLATFORM_ITEM_HINT_FILE : PLATFORM_ITEM_HINT_UNKNOWN; // a dangling link is a file
    return S_ISDIR(st.st_mode) ? PLATFORM_ITEM_HINT_FOLDER : PLATFORM_ITEM_HINT_FILE;
}

CItemStatus StatPath(const std::string& path)
{
    CItemStatus s;
    struct stat lst {};
    // Any failure, also a parent folder that may not be searched, is answered as "does not exist".
    if (::lstat(path.c_str(), &lst) != 0)
        return s;
    s.bExists = true;
    s.bLink = S_ISLNK(lst.st_mode);
    s.st = lst;
    if (s.bLink) {
        struct stat target {};
        if (::stat(path.c_str(), &target) == 0) // a loop or a dangling link stays a plain link
            s.st = target;
    }
    s.bFolder = S_ISDIR(s.st.st_mode);
    // As FileApi reads FILE_ATTRIBUTE_READONLY: the owner's missing write
    // bit, or a file this user cannot write (asked only when it may differ).
    const uid_t me = ::geteuid();
    // errno is read only after access has failed. Other errors do not count: a dangling link owned
    // by someone else gives ENOENT and is not read-only.
    s.bReadOnly = !(s.st.st_mode & S_IWUSR) ||
                  (me != 0 && s.st.st_uid != me && ::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS));
    return s;
}

bool HasSubfolder(const std::string& path)
{
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return false;
    // The descriptor belongs to dir and ends with closedir; it must not be closed separately.
    const int fd = ::dirfd(dir);
    bool bFound = false;
    while (!bFound) {
        struct dirent* d = ::readdir(dir);
        if (!d)
            break;
        const std::string_view name = d->d_name;
        // Every folder lists these two, so counting them would give each one a subfolder.
        if (name == "." || name == "..")
            continue;
        bFound = HintAt(fd, d->d_name, d->d_type) == PLATFORM_ITEM_HINT_FOLDER;
    }
    ::closedir(dir);
    return bFound;
}

ULONG AttributesOf(const std::string& path, std::string_view name, const CItemStatus& status, ULONG wanted)
{
    if (!status.bExists)
        return 0;
    ULONG a = SFGAO_FILESYSTEM | SFGAO_CANCOPY | SFGAO_CANLINK;
    if (status.bFolder) {
        a |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_STORAGE;
    } else {
        a |= SFGAO_STREAM;
        if (EndsWithZip(name))
            a |= SFGAO_COMPRESSED;
    }
    if (status.bLink)
        a |= SFGAO_LINK;
    if (IsHiddenName(name))
        a |= SFGAO_HIDDEN | SFGAO_GHOSTED;
    if (status.bReadOnly)
        a |= SFGAO_READONLY;
    // The disk is read last, after both cheap tests have passed.
    if ((wanted & SFGAO_HASSUBFOLDER) && status.bFolder && HasSubfolder(path))
        a |= SFGAO_HASSUBFOLDER;
    return a;
}

std::wstring DisplayName(std::string_view bytes)
{
    std::wstring wide = PlatformUtf8ToWide(bytes);
    for (wchar_t& c : wide)
        if (c < 0x20 || c == 0x7F)
            c = 0xFFFD;
    return wide;
}

bool ExactWidePath(const std::string& native, std::wstring& wide)
{
    wide = PlatformUtf8ToWide(native);
    // A byte 0xFF decodes to U+FFFD, which encodes as three other bytes, so the comparison fails
    // and wide is left empty.
    if (PlatformWideToUtf8(wide) == native)
        return true;
    wide.clear();
    return false;
}

int CollateNames(std::string_view a, std::string_view b)
{
    // Names are at most 255 bytes: terminated copies on the stack.
    char sa[kPlatformMaxItemName + 1], sb[kPlatformMaxItemName + 1];
    // Longer names are cut for the collation only; the tie-break below still sees them whole.
    const size_t na = std::min(a.size(), kPlatformMaxItemName), nb = std::min(b.size(), kPlatformMaxItemName);
    std::memcpy(sa, a.data(), na);
    std::memcpy(sb, b.data(), nb);
    sa[na] = sb[nb] = '\0';
    const int r = ::strcoll_l(sa, sb, CollationLocale());
    if (r != 0)
        return r < 0 ? -1 : 1;
    // A locale may rank different names as equal; comparing bytes keeps the order strict for
    // sorting.
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

void ResetCollation()
{
    CCollation& c = Collation();
    std::lock_guard<std::mutex> g(c.lock);
    // Exchanged under the lock that CollationLocale makes it under, so a locale is either current
    // or retired, never lost.
    if (locale_t old = c.locale.exchange(nullptr))
        c.retired.push_back(old);
}

std::wstring DisplayNameOfList(PCIDLIST_ABSOLUTE pidl)
{
    if (!pidl)
        return {};
    if (ILIsEmpty(pidl))
        return L"Desktop";
    BYTE kind = 0;
    std::string_view name;
    if (!PlatformItemIdRead(ILFindLastID(pidl), kind, name))
        return {};
    if (kind == PLATFORM_ITEM_COMPUTER)
        return L"Computer";
    if (kind == PLATFORM_ITEM_HOME) {
        const std::string home = PlatformShellHomePath();
        const size_t slash = home.find_last_of('/');
        // "/home/user" shows as "user"; "/" has nothing after its slash and is shown whole.
        return DisplayName(slash == std::string::npos || slash + 1 == home.size() ? home : home.substr(slash + 1));
    }
    return DisplayName(name);
}


} // namespace shell
