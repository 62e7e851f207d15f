/*
 * Provides Windows-style file calls on top of POSIX. A wide path is turned into UTF-8 with forward
 * slashes by PlatformNativePath, handed to the POSIX call, and a failing errno is translated by
 * PlatformErrorFromErrno and stored with SetLastError. Open files and running searches live in
 * objects derived from CKernelObject; callers hold a handle, and each handle call looks the object
 * up again with a type check. The errno value is the state that links a failed system call to its
 * reported error, so it has to be read before another call can overwrite it.
 */
#include "FileApi.h"

#include "KernelObject.h"
#include "Modules.h"
#include "SystemTime.h"
#include "Utf16.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Owns one open descriptor. It closes in the destructor, so the descriptor lives as long as the
// last shared reference: a read that is still running keeps it open even if the handle is closed
// meanwhile.
class CFileObject : public CKernelObject {
public:
    CFileObject(int fd, DWORD access) : m_fd(fd), m_access(access) {}
    ~CFileObject() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int m_fd;
    DWORD m_access;
};

// State of one directory search, created by FindFirstFileW and advanced by FindNextFileW. It owns
// the directory stream and closes it when the last reference goes, which also covers a search that
// fails before it gets a handle.
class CFindObject : public CKernelObject {
public:
    // Serialises NextMatch calls on one handle, because the position inside m_stream is shared by
    // the threads using it.
    std::mutex m_lock;
    // Prefix for building entry paths; empty when the pattern named no folder, and then entry
    // names are used relative to the current directory.
    std::string m_dir;
    std::wstring m_pattern;
    DIR* m_stream = nullptr;
    ~CFindObject() override
    {
        if (m_stream)
            ::closedir(m_stream);
    }
};

// Returns FALSE so that a caller can store the error and leave in a single return statement.
BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

// Has to run straight after the failing call: a close or another system call in between could
// replace errno and report the wrong reason.
BOOL FailErrno()
{
    return Fail(PlatformErrorFromErrno(errno));
}

// Copies text and a terminator into a caller's buffer, with the counting
// rules most path calls share: the length without the terminator when it
// fits, else the size needed with it.
DWORD CopyOut(const std::wstring& text, LPWSTR buffer, DWORD bufferLength)
{
    // The comparison is <= because the terminator needs a slot too. For "/tmp" (4 characters) a
    // buffer of 4 is refused and 5 is returned, while a buffer of 5 is filled and 4 is returned.
    // So a result below bufferLength means the text was copied, which GetFullPathNameW and
    // SearchPathW rely on.
    if (!buffer || bufferLength <= text.size())
        return static_cast<DWORD>(text.size() + 1);
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = L'\0';
    return static_cast<DWORD>(text.size());
}

FILETIME FromTimespec(const struct timespec& ts)
{
    return PlatformUnixTimeToFileTime(ts.tv_sec, ts.tv_nsec);
}

std::string BaseName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Builds the attribute bits from st plus an access check on path, so both arguments must describe
// the same file. The path also supplies the name for the hidden test.
DWORD AttributesOf(const std::string& path, const struct stat& st)
{
    DWORD attributes = 0;
    // Whatever is neither a folder nor a regular file, such as a pipe or socket, is reported as a
    // device.
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    else if (!S_ISREG(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DEVICE;
    // The system's read-only flag is the owner's missing write permission
    // (what SetFileAttributesW sets), so it reads the same for every user,
    // root included; a file this user cannot write counts too.
    if (!(st.st_mode & S_IWUSR) || (::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)))
        attributes |= FILE_ATTRIBUTE_READONLY;
    // A leading dot marks a hidden name. The length test leaves out "." and the comparison leaves
    // out "..", so the two folder entries don't become hidden.
    std::string name = BaseName(path);
    if (name.size() > 1 && name[0] == '.' && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    // FILE_ATTRIBUTE_NORMAL is valid only on its own, so it is used when no other bit is set. A
    // plain writable file gives NORMAL, a read-only one gives READONLY and ARCHIVE, and a folder
    // gets neither NORMAL nor ARCHIVE.
    if (attributes == 0)
        attributes = FILE_ATTRIBUTE_NORMAL;
    else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        attributes |= FILE_ATTRIBUTE_ARCHIVE;
    return attributes;
}

// Case folding for name matching without the C library's locale: ASCII,
// Latin-1, Greek and basic Cyrillic capitals, which covers the names users
// type into file filters.
wchar_t FoldCase(wchar_t c)
{
    // In these ranges the small letter sits 0x20 above the capital: 'A' 0x41 becomes 0x61. 0xD7 is
    // the multiplication sign and 0x3A2 is unassigned, so both are left out of their ranges.
    if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return static_cast<wchar_t>(c + 0x20);
    // This Cyrillic block has its small letters 0x50 higher, so 0x401 becomes 0x451. Using 0x20
    // here would land on a different capital.
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<wchar_t>(c + 0x50);
    return c;
}

// '*' and '?' wildcards, iterative with one backtrack point, so the cost is
// bounded by name length times pattern length.
} // namespace

// Matches the whole name, ignoring case as FoldCase defines it. Taking "a*c" against "abcc": the
// star first covers nothing, 'b' fails against 'c', so the star grows to "b"; the first 'c' then
// matches but leaves text over, so the star grows to "bc" and the last 'c' completes the match.
bool PlatformWildcardMatch(const std::wstring& pattern, const std::wstring& name)
{
    // "*.*" means everything here, including names without a dot, which the general loop would
    // have to refuse.
    if (pattern == L"*.*" || pattern == L"*")
        return true;
    // starP is the position of the latest star, or npos while none was seen; starN is where in the
    // name the text after that star is currently being tried.
    size_t p = 0, n = 0, starP = std::wstring::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            // Remembers the star and first lets it stand for no characters at all.
            starP = p++;
            starN = n;
        } else if (starP != std::wstring::npos) {
            // On a mismatch the latest star takes one more character and matching resumes just
            // after it. Earlier stars need no retry, since whatever they could give up can be
            // absorbed by the latest one.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over at the end can stand for nothing, so "abc**" still matches "abc".
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    // "name.*" also matches "name" (no extension), as the system does.
    if (p + 2 == pattern.size() && pattern[p] == L'.' && pattern[p + 1] == L'*')
        return true;
    return p == pattern.size();
}

namespace {

// Fills one search record, or returns false for an entry that cannot be reported, which NextMatch
// then skips. On false the caller's record has not been touched.
bool FillFindData(const std::string& dir, const std::string& name, LPWIN32_FIND_DATAW data)
{
    std::string full = dir.empty() ? name : (dir.back() == '/' ? dir + name : dir + "/" + name);
    struct stat st {};
    // stat describes the target of a link. The lstat fallback keeps a link whose target is gone in
    // the listing, described as the link itself; an entry deleted since it was read fails both and
    // is dropped.
    if (::stat(full.c_str(), &st) != 0 && ::lstat(full.c_str(), &st) != 0)
        return false;
    std::wstring wide = PlatformUtf8ToWide(name);
    // cFileName holds MAX_PATH characters including the terminator, so the longest name that fits
    // has MAX_PATH - 1.
    if (wide.size() >= MAX_PATH)
        return false;
    // The zero fill also terminates cFileName, since the copy below writes the name without a
    // terminator.
    std::memset(data, 0, sizeof(*data));
    data->dwFileAttributes = AttributesOf(full, st);
    // st_ctim is the time of the last status change, which is what gets reported as creation time;
    // a chmod moves it.
    data->ftCreationTime = FromTimespec(st.st_ctim);
    data->ftLastAccessTime = FromTimespec(st.st_atim);
    data->ftLastWriteTime = FromTimespec(st.st_mtim);
    // Sizes are given for regular files and are 0 otherwise. The value is split into two 32-bit
    // halves: 5 GiB is 0x140000000, so the high part is 1 and the low part 0x40000000.
    ULONGLONG size = S_ISREG(st.st_mode) ? static_cast<ULONGLONG>(st.st_size) : 0;
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size);
    std::copy(wide.begin(), wide.end(), data->cFileName);
    return true;
}

// Next entry of the search that matches its pattern.
bool NextMatch(CFindObject& search, LPWIN32_FIND_DATAW data)
{
    // Entries arrive in the order the file system yields them, unsorted, and "." and ".." go
    // through the same pattern test as other names. The stream keeps its place between calls, so
    // the next call goes on after the entry returned here.
    while (struct dirent* entry = ::readdir(search.m_stream)) {
        std::wstring name = PlatformUtf8ToWide(entry->d_name);
        if (!PlatformWildcardMatch(search.m_pattern, name))
            continue;
        if (FillFindData(search.m_dir, entry->d_name, data))
            return true;
    }
    return false;
}

// Resolves a handle and sets the error when it is unknown or belongs to another kind of object, so
// callers just return. The returned reference must be held for as long as m_fd is used.
std::shared_ptr<CFileObject> FileFromHandle(HANDLE handle)
{
    auto file = PlatformObjectFromHandleAs<CFileObject>(handle);
    if (!file)
        SetLastError(ERROR_INVALID_HANDLE);
    return file;
}

// Resolves ".", ".." and doubled slashes by text alone, without looking at the disk or following
// links. "/a/./b/../c/" collects a and b, drops b, adds c, and yields "/a/c/". The result starts
// with a slash whatever the input, so callers make the path absolute first.
std::string LexicallyNormal(const std::string& absolute)
{
    std::vector<std::string> parts;
    size_t i = 0;
    // The bound is <= so that the piece after a final slash is visited too; it is empty and gets
    // ignored.
    while (i <= absolute.size()) {
        size_t slash = absolute.find('/', i);
        if (slash == std::string::npos)
            slash = absolute.size();
        std::string part = absolute.substr(i, slash - i);
        if (part == "..") {
            // A ".." at the root has nothing to remove and is dropped, so "/../a" becomes "/a".
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = slash + 1;
    }
    std::string out;
    for (const std::string& part : parts)
        out += "/" + part;
    if (out.empty())
        out = "/";
    // A trailing separator on the input is kept: it names a folder.
    if (absolute.size() > 1 && absolute.back() == '/' && out != "/")
        out += '/';
    return out;
}

// Returns an empty string on failure and leaves the reason in errno, which GetCurrentDirectoryW
// reads.
std::string CurrentDirectory()
{
    std::vector<char> buffer(4096);
    while (!::getcwd(buffer.data(), buffer.size())) {
        // ERANGE means the buffer was too small, so it is doubled from 4096 up to a last try at 2
        // MiB. Other errors end the loop at once, since a larger buffer would not help.
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// Copies from the current position of one descriptor to the other until end of input. On failure
// errno holds the reason for the caller, and neither descriptor is closed here.
bool CopyContents(int from, int to)
{
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        // write may accept fewer bytes than offered, so the rest of the block is offered again
        // from the point reached. A signal before any data moved just repeats the call.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(to, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            done += w;
        }
    }
}

// Reports its reason through error rather than errno, because the close calls made on the way out
// may change errno. The pointer must not be null; it is written only on failure.
bool CopyNative(const std::string& from, const std::string& to, bool failIfExists, int* error)
{
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        *error = errno;
        return false;
    }
    struct stat st {};
    ::fstat(in, &st);
    // Opening a folder for reading succeeds on POSIX, so it has to be refused here, before the
    // target is created or emptied.
    if (S_ISDIR(st.st_mode)) {
        ::close(in);
        *error = EISDIR;
        return false;
    }
    // O_EXCL makes the existence check and the creation one step, so no other process can slip a
    // file in between. Without failIfExists an existing target is emptied.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
    // The source's permission bits, reduced by the umask, apply only when the target is newly
    // created; an existing target keeps its own.
    int out = ::open(to.c_str(), flags, st.st_mode & 0777);
    if (out < 0) {
        *error = errno;
        ::close(in);
        return false;
    }
    bool ok = CopyContents(in, out);
    if (!ok)
        *error = errno;
    ::close(in);
    // Some file systems report a failed write only at close, so that result counts too. The ok
    // test keeps an earlier copy error from being replaced.
    if (::close(out) != 0 && ok) {
        *error = errno;
        ok = false;
    }
    return ok;
}

std::string TempRoot()
{
    // TMPDIR is used only when absolute; a relative value would make the folder depend on the
    // current directory.
    const char* tmp = std::getenv("TMPDIR");
    std::string root = (tmp && tmp[0] == '/') ? tmp : "/tmp";
    // Trailing slashes go so that a name can be appended with one slash; the size test keeps a
    // bare "/" intact.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    return root;
}

// Creates or checks the per-user temporary folder: it must be a real folder
// (not a link), owned by us, private.
bool PerUserTempFolder(std::string& folder)
{
    folder = TempRoot() + "/lumbr-" + std::to_string(::getuid());
    // EEXIST is the normal outcome once the folder has been made, so it passes on to the checks
    // below, which decide whether the existing entry is acceptable.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    // lstat is used because stat would look through a link and approve whatever it points to.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    // Group and other permissions on a folder of our own are removed rather than treated as
    // failure; failure follows only if chmod cannot do it.
    if ((st.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return false;
    return true;
}

} // namespace

// Several errno values share one result, so the translation cannot be reversed. ENOENT gives "file
// not found"; callers that know the folder is what's missing, such as CreateDirectoryW and
// CreateFileW, replace it with ERROR_PATH_NOT_FOUND themselves.
DWORD PlatformErrorFromErrno(int error)
{
    switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EIO: return ERROR_WRITE_FAULT;
    default: return ERROR_INVALID_FUNCTION;
    }
}

// Converts backslashes to slashes and changes nothing else, so a native file name that contains a
// backslash cannot be reached through it. Null becomes an empty string, which POSIX path calls
// refuse with ENOENT.
std::string PlatformNativePath(LPCWSTR path)
{
    if (!path)
        return std::string();
    std::string native = PlatformWideToUtf8(path);
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

std::wstring PlatformWidePath(const std::string& nativePath)
{
    return PlatformUtf8ToWide(nativePath);
}

// Creates each missing level from the top down and reports success only if the full path ends up
// as a folder. For "/a/b/c" it tries "/a", "/a/b" and "/a/b/c". Levels created before a failure
// are left in place.
bool PlatformCreateDirectories(const std::string& nativePath, unsigned mode)
{
    if (nativePath.empty())
        return false;
    std::string partial;
    size_t i = 0;
    while (i < nativePath.size()) {
        // The search starts one past i, since i rests on the slash that ended the previous level;
        // starting at i would find the same slash forever. It also steps over the leading slash of
        // an absolute path.
        size_t slash = nativePath.find('/', i + 1);
        if (slash == std::string::npos)
            slash = nativePath.size();
        partial = nativePath.substr(0, slash);
        i = slash;
        if (partial.empty() || partial == "/")
            continue;
        if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST above is also what mkdir gives when a plain file has the name, so the end result is
    // checked.
    struct stat st {};
    return ::stat(nativePath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES)
{
    if (!path || !*path)
        return Fail(ERROR_PATH_NOT_FOUND);
    std::string native = PlatformNativePath(path);
    if (::mkdir(native.c_str(), 0777) != 0) {
        // mkdir creates a single level, so ENOENT means that the parent is missing, and the error
        // names the path rather than the file.
        if (errno == ENOENT)
            return Fail(ERROR_PATH_NOT_FOUND);
        return FailErrno();
    }
    return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR path)
{
    // The return below tests path again to tell the two causes apart: with a null path rmdir was
    // not called and errno means nothing.
    if (!path || ::rmdir(PlatformNativePath(path).c_str()) != 0)
        return path ? FailErrno() : Fail(ERROR_INVALID_PARAMETER);
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR path)
{
    if (!path)
        return Fail(ERROR_INVALID_PARAMETER);
    std::string native = PlatformNativePath(path);
    struct stat st {};
    // lstat sees a link itself, so a link to a folder passes this test and the link is what gets
    // removed.
    if (::lstat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return Fail(ERROR_ACCESS_DENIED);
    if (::unlink(native.c_str()) != 0)
        return FailErrno();
    return TRUE;
}

// Tries a rename first and falls back to copy and delete only when the two paths lie on different
// file systems and the flags permit it. Without MOVEFILE_REPLACE_EXISTING an existing target is an
// error on either route.
BOOL MoveFileExW(LPCWSTR existing, LPCWSTR target, DWORD flags)
{
    if (!existing || !target)
        return Fail(ERROR_INVALID_PARAMETER);
    std::string from = PlatformNativePath(existing);
    std::string to = PlatformNativePath(target);
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0)
        return FailErrno();
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
        // renameat2(RENAME_NOREPLACE) would close the window between the
        // check and the rename, but not every file system supports it.
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return TRUE;
        if (errno == EEXIST)
            return Fail(ERROR_ALREADY_EXISTS);
        // These three errors mean that the no-replace rename is not available here or the move
        // crosses file systems, so the separate check and plain rename take over. Any other error
        // is a real failure of the move.
        if (errno != EINVAL && errno != ENOSYS && errno != EXDEV)
            return FailErrno();
        struct stat targetStat {};
        if (::lstat(to.c_str(), &targetStat) == 0)
            return Fail(ERROR_ALREADY_EXISTS);
    }
    if (::rename(from.c_str(), to.c_str()) == 0) {
        if (flags & MOVEFILE_WRITE_THROUGH)
            ::sync();
        return TRUE;
    }
    // errno still comes from the rename above. Folders are left out because CopyNative handles a
    // single file; they end in ERROR_NOT_SAME_DEVICE.
    if (errno == EXDEV && (flags & MOVEFILE_COPY_ALLOWED) && !S_ISDIR(st.st_mode)) {
        int error = 0;
        // Without the replace flag the copy opens its target with O_EXCL, so a file that appeared
        // after the earlier check is still not overwritten. The source is removed only after the
        // copy has succeeded.
        if (!CopyNative(from, to, !(flags & MOVEFILE_REPLACE_EXISTING), &error))
            return Fail(PlatformErrorFromErrno(error));
        ::unlink(from.c_str());
        return TRUE;
    }
    if (errno == EXDEV)
        return Fail(ERROR_NOT_SAME_DEVICE);
    return FailErrno();
}

BOOL MoveFileW(LPCWSTR existing, LPCWSTR target)
{
    return MoveFileExW(existing, target, MOVEFILE_COPY_ALLOWED);
}

BOOL CopyFileW(LPCWSTR existing, LPCWSTR target, BOOL failIfExists)
{
    if (!existing || !target)
        return Fail(ERROR_INVALID_PARAMETER);
    int error = 0;
    // An existing target gives ERROR_FILE_EXISTS here, while the general translation of EEXIST is
    // ERROR_ALREADY_EXISTS.
    if (!CopyNative(PlatformNativePath(existing), PlatformNativePath(target), failIfExists != FALSE, &error))
        return Fail(error == EEXIST ? ERROR_FILE_EXISTS : PlatformErrorFromErrno(error));
    return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR path)
{
    if (!path || !*path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    std::string native = PlatformNativePath(path);
    struct stat st {};
    // stat follows links, so a link whose target is gone counts as not found here, although a
    // directory search still lists it.
    if (::stat(native.c_str(), &st) != 0) {
        SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : PlatformErrorFromErrno(errno));
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(native, st);
}

BOOL GetFileAttributesExW(LPCWSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID information)
{
    if (!path || !information || level != GetFileExInfoStandard)
        return Fail(ERROR_INVALID_PARAMETER);
    std::string native = PlatformNativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0)
        return FailErrno();
    auto* data = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(information);
    data->dwFileAttributes = AttributesOf(native, st);
    data->ftCreationTime = FromTimespec(st.st_ctim);
    data->ftLastAccessTime = FromTimespec(st.st_atim);
    data->ftLastWriteTime = FromTimespec(st.st_mtim);
    ULONGLONG size = S_ISREG(st.st_mode) ? static_cast<ULONGLONG>(st.st_size) : 0;
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size);
    return TRUE;
}

// Only the read-only bit has an effect; other attribute bits are ignored.
BOOL SetFileAttributesW(LPCWSTR path, DWORD attributes)
{
    if (!path)
        return Fail(ERROR_INVALID_PARAMETER);
    std::string native = PlatformNativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0)
        return FailErrno();
    mode_t mode = st.st_mode & 07777;
    // Read-only clears write permission for everyone, while clearing it gives write permission
    // back to the owner alone. A file with 0664 becomes 0444 and then 0644, so group write does
    // not return. The 07777 mask above keeps the special bits as they were.
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~0222) : (mode | S_IWUSR);
    if (::chmod(native.c_str(), mode) != 0)
        return FailErrno();
    return TRUE;
}

// Splits the pattern at its last slash: "src\*.h" opens "src" and matches "*.h". Wildcards work
// only in the last part; earlier ones are taken as literal folder names. The first match is read
// before a handle is made, so a search without any match gives INVALID_HANDLE_VALUE.
HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data)
{
    if (!pattern || !*pattern || !data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string native = PlatformNativePath(pattern);
    auto search = std::make_shared<CFindObject>();
    size_t slash = native.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : native.substr(0, slash));
    std::string last = slash == std::string::npos ? native : native.substr(slash + 1);
    if (last.empty()) {
        // "folder\\" names nothing to search for.
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // With no folder in the pattern the stream is opened on "." but m_dir stays empty, so entry
    // paths are built without a prefix.
    search->m_dir = slash == std::string::npos ? std::string() : dir;
    search->m_pattern = PlatformUtf8ToWide(last);
    search->m_stream = ::opendir(dir.c_str());
    if (!search->m_stream) {
        SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : PlatformErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    // No lock is needed yet, because no other thread can reach the search before it has a handle.
    if (!NextMatch(*search, data)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE handle = PlatformCreateHandle(search);
    // Callers of this function test for INVALID_HANDLE_VALUE, so a null handle is translated.
    return handle ? handle : INVALID_HANDLE_VALUE;
}

BOOL FindNextFileW(HANDLE handle, LPWIN32_FIND_DATAW data)
{
    auto search = PlatformObjectFromHandleAs<CFindObject>(handle);
    if (!search || !data)
        return Fail(ERROR_INVALID_HANDLE);
    std::lock_guard<std::mutex> g(search->m_lock);
    // Running out of entries is reported as an error code, which is how callers tell the normal
    // end of the search from a bad handle.
    if (!NextMatch(*search, data))
        return Fail(ERROR_NO_MORE_FILES);
    return TRUE;
}

BOOL FindClose(HANDLE handle)
{
    // The type check keeps a file handle from being closed through this call.
    if (!PlatformObjectFromHandleAs<CFindObject>(handle))
        return Fail(ERROR_INVALID_HANDLE);
    return CloseHandle(handle);
}

// Translates access and disposition into open flags. The unnamed parameters have no effect. On
// success the last error is also set, so callers can learn whether the file was already there.
HANDLE CreateFileW(LPCWSTR path, DWORD desiredAccess, DWORD, LPSECURITY_ATTRIBUTES, DWORD creationDisposition,
                   DWORD flagsAndAttributes, HANDLE)
{
    if (!path || !*path) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::string native = PlatformNativePath(path);
    const bool read = desiredAccess & (GENERIC_READ | GENERIC_ALL);
    const bool write = desiredAccess & (GENERIC_WRITE | GENERIC_ALL);
    // A request with neither read nor write access still opens the file read-only, which is enough
    // for queries such as size and times.
    int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
    switch (creationDisposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING:
        if (!write) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
        flags |= O_TRUNC;
        break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
    }
    // open does not tell whether it created the file, so existence is noted beforehand for the
    // last error set at the end. The same result refuses folders, which open would accept for
    // reading.
    struct stat before {};
    const bool existed = ::stat(native.c_str(), &before) == 0;
    if (existed && S_ISDIR(before.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // Temporary and delete-on-close files are private to this user.
    mode_t mode = (flagsAndAttributes & (FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE)) ? 0600 : 0666;
    // The mode of a newly created file governs later opens, so the descriptor obtained here can
    // still write to a file created as read-only.
    if (flagsAndAttributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~0222;
    int fd = ::open(native.c_str(), flags, mode);
    if (fd < 0) {
        // When the disposition may create the file, ENOENT points to a missing folder and becomes
        // ERROR_PATH_NOT_FOUND. With OPEN_EXISTING or TRUNCATE_EXISTING it stays
        // ERROR_FILE_NOT_FOUND.
        DWORD error = errno == EEXIST ? ERROR_FILE_EXISTS
                      : errno == ENOENT && creationDisposition != OPEN_EXISTING && creationDisposition != TRUNCATE_EXISTING
                          ? ERROR_PATH_NOT_FOUND
                          : PlatformErrorFromErrno(errno);
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    // The name goes at once instead of at close. The open descriptor keeps working and the system
    // frees the data when it is closed, even if the process dies, but the file cannot be opened by
    // name any more.
    if (flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE)
        ::unlink(native.c_str());
    // The object takes over fd, so if no handle can be made, the descriptor is closed with the
    // object and needs no close here.
    HANDLE handle = PlatformCreateHandle(std::make_shared<CFileObject>(fd, desiredAccess));
    if (!handle) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return INVALID_HANDLE_VALUE;
    }
    const bool reportsExisting = creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS;
    // ERROR_ALREADY_EXISTS accompanies a valid handle here and is not a failure. Otherwise the
    // last error is cleared, so an old value isn't mistaken for this answer.
    SetLastError(reportsExisting && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

// Reads until the request is filled or the input ends, so on success a count below bytesToRead
// means end of file. At the end itself the call returns TRUE with a count of 0.
BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped)
{
    // Cleared before the checks, so an early failure does not leave an old count behind.
    if (bytesRead)
        *bytesRead = 0;
    auto file = FileFromHandle(handle);
    if (!file)
        return FALSE;
    // Only synchronous transfers at the current position are supported, so an overlapped request
    // is refused. A null buffer is accepted when no bytes are asked for.
    if (overlapped || (!buffer && bytesToRead))
        return Fail(ERROR_INVALID_PARAMETER);
    DWORD total = 0;
    while (total < bytesToRead) {
        ssize_t n = ::read(file->m_fd, static_cast<char*>(buffer) + total, bytesToRead - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FailErrno();
        if (n == 0)
            break;
        total += static_cast<DWORD>(n);
    }
    if (bytesRead)
        *bytesRead = total;
    return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped)
{
    if (bytesWritten)
        *bytesWritten = 0;
    auto file = FileFromHandle(handle);
    if (!file)
        return FALSE;
    if (overlapped || (!buffer && bytesToWrite))
        return Fail(ERROR_INVALID_PARAMETER);
    DWORD total = 0;
    while (total < bytesToWrite) {
        ssize_t n = ::write(file->m_fd, static_cast<const char*>(buffer) + total, bytesToWrite - total);
        if (n < 0 && errno == EINTR)
            continue;
        // The bytes already written are reported along with the failure, since they are in the
        // file and the position has moved past them.
        if (n <= 0) {
            if (bytesWritten)
                *bytesWritten = total;
            return FailErrno();
        }
        total += static_cast<DWORD>(n);
    }
    if (bytesWritten)
        *bytesWritten = total;
    return TRUE;
}

BOOL GetFileSizeEx(HANDLE handle, PLARGE_INTEGER fileSize)
{
    auto file = FileFromHandle(handle);
    if (!file)
        return FALSE;
    struct stat st {};
    if (!fileSize || ::fstat(file->m_fd, &st) != 0)
        return fileSize ? FailErrno() : Fail(ERROR_INVALID_PARAMETER);
    fileSize->QuadPart = st.st_size;
    return TRUE;
}

DWORD GetFileSize(HANDLE handle, LPDWORD fileSizeHigh)
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle, &size))
        return INVALID_FILE_SIZE;
    if (fileSizeHigh)
        *fileSizeHigh = static_cast<DWORD>(size.u.HighPart);
    SetLastError(ERROR_SUCCESS); // a size whose low part is 0xFFFFFFFF is not an error
    return size.u.LowPart;
}

// Works out the absolute target itself and then seeks from the start. A target past the end is
// allowed and does not change the file size.
BOOL SetFilePointerEx(HANDLE handle, LARGE_INTEGER distance, PLARGE_INTEGER newPosition, DWORD moveMethod)
{
    auto file = FileFromHandle(handle);
    if (!file)
        return FALSE;
    int whence = moveMethod == FILE_BEGIN ? SEEK_SET : moveMethod == FILE_CURRENT ? SEEK_CUR : moveMethod == FILE_END ? SEEK_END : -1;
    if (whence < 0)
        return Fail(ERROR_INVALID_PARAMETER);
    // A zero-length seek returns the current position or the end of the file, which serves as the
    // base for the distance.
    off_t base = whence == SEEK_SET ? 0 : ::lseek(file->m_fd, 0, whence);
    if (base < 0)
        return FailErrno();
    // Checked here so that a target before the start gets its own error; lseek would give EINVAL,
    // which translates to a general parameter error. A base of 100 with a distance of -150 gives
    // -50 and is refused.
    if (distance.QuadPart < 0 && base + distance.QuadPart < 0)
        return Fail(ERROR_NEGATIVE_SEEK);
    off_t position = ::lseek(file->m_fd, base + distance.QuadPart, SEEK_SET);
    if (position < 0)
        return FailErrno();
    if (newPosition)
        newPosition->QuadPart = position;
    return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distanceHigh, DWORD moveMethod)
{
    // Both halves pass through DWORD so that a negative low half cannot spread its sign over the
    // high half. A distance of -10 alone moves back 10; with a high part of -1 the halves
    // 0xFFFFFFFF and 0xFFFFFFF6 also make -10; with a high part of 0 the same low half means
    // 4294967286 forward.
    LARGE_INTEGER move{};
    // Without a high part the distance is a signed 32-bit value.
    move.QuadPart = distanceHigh ? static_cast<LONGLONG>((static_cast<ULONGLONG>(static_cast<DWORD>(*distanceHigh)) << 32) |
                                                         static_cast<DWORD>(distance))
                                 : static_cast<LONGLONG>(distance);
    LARGE_INTEGER position{};
    if (!SetFilePointerEx(handle, move, &position, moveMethod))
        return INVALID_SET_FILE_POINTER;
    // Without a place for the high part, a position of 4 GiB or more cannot be returned, so it is
    // an error. The comma expression stores the error and then yields the failure value.
    if (distanceHigh)
        *distanceHigh = position.u.HighPart;
    else if (position.u.HighPart != 0)
        return Fail(ERROR_INVALID_PARAMETER), INVALID_SET_FILE_POINTER;
    // A valid low part may equal INVALID_SET_FILE_POINTER, so callers need a cleared last error to
    // tell the two apart.
    SetLastError(ERROR_SUCCESS);
    return position.u.LowPart;
}

BOOL SetEndOfFile(HANDLE handle)
{
    auto file = FileFromHandle(handle);
    if (!file)
        return FALSE;
    // The current position becomes the new size: ftruncate cuts off what lies beyond it, or
    // extends the file with zeros when the position is past the end.
    off_t position = ::lseek(file->m_fd, 0, SEEK_CUR);
    if (position < 0 || ::ftruncate(file->m_fd, position) != 0)
        return FailErrno();
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle)
{
    auto file = FileFromHandle(handle);
    if (!file)
        return FALSE;
    if (::fsync(file->m_fd) != 0)
        return FailErrno();
    return TRUE;
}

BOOL GetFileTime(HANDLE handle, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite)
{
    auto file = FileFromHandle(handle);
    if (!file)
        return FALSE;
    struct stat st {};
    if (::fstat(file->m_fd, &st) != 0)
        return FailErrno();
    // Each output is optional, so a caller can ask for just one of the times.
    if (creation)
        *creation = FromTimespec(st.st_ctim);
    if (lastAccess)
        *lastAccess = FromTimespec(st.st_atim);
    if (lastWrite)
        *lastWrite = FromTimespec(st.st_mtim);
    return TRUE;
}

// Knows only the program itself, given as null or as the process instance; other modules are
// refused.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
{
    if (module && module != PlatformProcessInstance()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    std::vector<char> buffer(PATH_MAX + 1);
    // readlink writes no terminator, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) {
        SetLastError(PlatformErrorFromErrno(errno));
        return 0;
    }
    std::wstring path = PlatformUtf8ToWide(std::string(buffer.data(), static_cast<size_t>(n)));
    if (!fileName || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // Truncated and terminated when the buffer is short, as documented.
    if (path.size() >= size) {
        // Differs from CopyOut: a short buffer receives as much as fits, and the result equals
        // size. With a path of 20 characters and a size of 10, 9 characters and a terminator are
        // stored and 10 is returned.
        std::copy(path.begin(), path.begin() + (size - 1), fileName);
        fileName[size - 1] = L'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::copy(path.begin(), path.end(), fileName);
    fileName[path.size()] = L'\0';
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

DWORD GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer)
{
    std::string cwd = CurrentDirectory();
    if (cwd.empty()) {
        SetLastError(PlatformErrorFromErrno(errno));
        return 0;
    }
    return CopyOut(PlatformUtf8ToWide(cwd), buffer, bufferLength);
}

BOOL SetCurrentDirectoryW(LPCWSTR path)
{
    // The current directory belongs to the whole process, so a change affects how relative paths
    // resolve in other threads as well.
    if (!path || !*path)
        return Fail(ERROR_INVALID_PARAMETER);
    if (::chdir(PlatformNativePath(path).c_str()) != 0)
        return Fail(errno == ENOENT ? ERROR_FILE_NOT_FOUND : errno == ENOTDIR ? ERROR_DIRECTORY : PlatformErrorFromErrno(errno));
    return TRUE;
}

// Makes a path absolute by text only, so the file need not exist. With "/work" as current
// directory, "..\a.txt" becomes "/work/../a.txt" and then "/a.txt".
DWORD GetFullPathNameW(LPCWSTR fileName, DWORD bufferLength, LPWSTR buffer, LPWSTR* filePart)
{
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string native = PlatformNativePath(fileName);
    if (native[0] != '/')
        native = CurrentDirectory() + "/" + native;
    std::wstring full = PlatformUtf8ToWide(LexicallyNormal(native));
    DWORD result = CopyOut(full, buffer, bufferLength);
    // filePart points into the caller's buffer, so it is set only when CopyOut really filled that
    // buffer. A path that ends in a slash has no file part and gives null.
    if (filePart && buffer && result < bufferLength) {
        size_t slash = full.find_last_of(L'/');
        *filePart = (slash + 1 < full.size()) ? buffer + slash + 1 : nullptr;
    }
    return result;
}

// Finds a regular file and returns its full path. A name containing a slash is checked directly,
// relative to the current directory if need be; a bare name is looked for in each listed folder,
// and the first hit wins. Execute permission plays no part.
DWORD SearchPathW(LPCWSTR path, LPCWSTR fileName, LPCWSTR extension, DWORD bufferLength, LPWSTR buffer,
                  LPWSTR* filePart)
{
    if (filePart)
        *filePart = nullptr;
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string name = PlatformNativePath(fileName);
    const size_t slash = name.find('/');
    // The extension is added only when the last path component has no dot. Starting at the last
    // slash keeps a dot in a folder name, as in "v1.2/tool", from counting.
    if (extension && *extension && name.find('.', slash == std::string::npos ? 0 : name.rfind('/')) == std::string::npos)
        name += PlatformNativePath(extension);
    auto isFile = [](const std::string& candidate) {
        struct stat st {};
        return ::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    };
    std::string found;
    if (slash != std::string::npos) {
        const std::string candidate = name[0] == '/' ? name : CurrentDirectory() + "/" + name;
        if (isFile(candidate))
            found = LexicallyNormal(candidate);
    } else {
        std::string list;
        char separator = ':';
        // A list given by the caller uses ';' between folders, while the PATH variable uses ':' as
        // is usual on POSIX.
        if (path) {
            list = PlatformWideToUtf8(path);
            separator = ';';
        } else if (const char* env = std::getenv("PATH")) {
            list = env;
        }
        // Each pass cuts out one folder and moves start beyond its separator; once the last one is
        // taken, start exceeds list.size() and the loop ends.
        for (size_t start = 0; start <= list.size() && found.empty();) {
            size_t end = list.find(separator, start);
            if (end == std::string::npos)
                end = list.size();
            std::string folder = list.substr(start, end - start);
            start = end + 1;
            // Backslashes are converted only in the caller's list. In PATH a backslash is an
            // ordinary character of a folder name and stays.
            if (path)
                folder = PlatformNativePath(PlatformUtf8ToWide(folder).c_str());
            // An empty entry is skipped rather than read as the current directory.
            if (folder.empty())
                continue;
            if (folder[0] != '/')
                folder = CurrentDirectory() + "/" + folder;
            if (isFile(folder + "/" + name))
                found = LexicallyNormal(folder + "/" + name);
        }
    }
    if (found.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    const std::wstring full = PlatformUtf8ToWide(found);
    const DWORD result = CopyOut(full, buffer, bufferLength);
    if (filePart && buffer && result < bufferLength) {
        const size_t last = full.find_last_of(L'/');
        *filePart = buffer + last + 1;
    }
    return result;
}

DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer)
{
    std::string folder;
    if (!PerUserTempFolder(folder)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    // The trailing slash belongs to the result, because callers append a file name directly.
    return CopyOut(PlatformUtf8ToWide(folder + "/"), buffer, bufferLength);
}

// With a nonzero unique it only composes the name and touches no file. With 0 it picks a number,
// creates an empty file under that name to reserve it, and leaves the file for the caller.
// tempFileName must have room for MAX_PATH characters.
UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefixString, UINT unique, LPWSTR tempFileName)
{
    if (!pathName || !tempFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring folder = pathName;
    if (!folder.empty() && folder.back() != L'/' && folder.back() != L'\\')
        folder += L'/';
    std::wstring prefix = prefixString ? std::wstring(prefixString).substr(0, 3) : std::wstring();
    // Only the low 16 bits enter the name: prefix "abc" with 0x12345 gives "abc2345.tmp".
    auto nameFor = [&](UINT number) {
        wchar_t hex[16];
        std::swprintf(hex, 16, L"%X", number & 0xFFFFu);
        return folder + prefix + hex + L".tmp";
    };
    auto copyName = [&](const std::wstring& name) {
        if (name.size() >= MAX_PATH) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return false;
        }
        std::copy(name.begin(), name.end(), tempFileName);
        tempFileName[name.size()] = L'\0';
        return true;
    };
    if (unique != 0)
        return copyName(nameFor(unique)) ? unique : 0;
    // Random start so names are not predictable; O_EXCL refuses an existing
    // name or a planted link.
    std::random_device random;
    // Gives a start between 1 and 0xFFFF. Zero is kept out, because a return value of 0 means
    // failure.
    UINT start = (random() & 0xFFFEu) + 1;
    for (UINT i = 0; i < 0xFFFF; ++i) {
        // Wraps within 1 to 0xFFFF, so each number is tried once. From a start of 0xFFFF, i = 0
        // gives 0xFFFF and i = 1 gives 1.
        UINT number = ((start + i - 1) % 0xFFFF) + 1;
        std::wstring name = nameFor(number);
        // Checked before the file is created; otherwise a file could be left behind whose name
        // does not fit the caller's buffer.
        if (name.size() >= MAX_PATH) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return 0;
        }
        int fd = ::open(PlatformNativePath(name.c_str()).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            copyName(name);
            SetLastError(ERROR_SUCCESS);
            return number;
        }
        // Only a name that is taken is worth another try. Other errors, such as a missing folder,
        // would repeat for each number.
        if (errno != EEXIST) {
            SetLastError(errno == ENOENT ? ERROR_DIRECTORY : PlatformErrorFromErrno(errno));
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

// Loads a file of at most maxBytes; a file of exactly that size is accepted. contents is emptied
// first and again on failure, so a caller does not see partial data.
BOOL PlatformReadWholeFile(LPCWSTR path, std::vector<BYTE>& contents, size_t maxBytes)
{
    contents.clear();
    if (!path)
        return Fail(ERROR_INVALID_PARAMETER);
    int fd = ::open(PlatformNativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FailErrno();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return Fail(ERROR_ACCESS_DENIED);
    }
    // Refuses an oversized file before reading any of it. The check in the loop is still needed
    // for files that grow or report a size of 0 while having content.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    // Read to the end rather than trusting the size: the file may grow.
    BYTE buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved first, because close may change errno.
            int error = errno;
            ::close(fd);
            contents.clear();
            return Fail(PlatformErrorFromErrno(error));
        }
        if (n == 0)
            break;
        if (contents.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            contents.clear();
            return Fail(ERROR_NOT_ENOUGH_MEMORY);
        }
        contents.insert(contents.end(), buffer, buffer + n);
    }
    ::close(fd);
    return TRUE;
}

// Writes a temporary file beside the target, flushes it and renames it over the target, so readers
// find either the old content or the complete new one. A failure before the rename removes the
// temporary file and leaves the target untouched. error may be null and is written only on
// failure.
bool PlatformWriteFileAtomicallyNative(const std::string& nativePath, const void* data, size_t size, unsigned mode,
                                       int* error)
{
    int dummy = 0;
    int& err = error ? *error : dummy;
    size_t slash = nativePath.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : nativePath.substr(0, slash));
    // The temporary file shares the target's folder because rename cannot cross file systems.
    // mkostemp replaces the six X characters in place, hence the writable, terminated copy.
    std::string temp = nativePath + ".tmp-XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    // Takes the error as a value, so errno is read before close and unlink can change it.
    auto fail = [&](int e) {
        err = e;
        ::close(fd);
        ::unlink(name.data());
        return false;
    };
    // mkostemp creates the file for the owner only. fchmod sets the exact mode asked for, without
    // the umask, and does so before the file appears under its final name.
    if (::fchmod(fd, mode) != 0)
        return fail(errno);
    const char* bytes = static_cast<const char*>(data);
    for (size_t done = 0; done < size;) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : EIO);
        done += static_cast<size_t>(n);
    }
    // Must come before the rename: otherwise a crash could leave the new name on disk with its
    // content missing.
    if (::fsync(fd) != 0)
        return fail(errno);
    // The fail helper is not used from here on, since it would close the descriptor a second time,
    // and that number may already belong to another file.
    if (::close(fd) != 0) {
        err = errno;
        ::unlink(name.data());
        return false;
    }
    if (::rename(name.data(), nativePath.c_str()) != 0) {
        err = errno;
        ::unlink(name.data());
        return false;
    }
    // The rename itself is durable only once the folder is flushed.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place at this point, so trouble with flushing the folder does
    // not turn the result into a failure.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

BOOL PlatformWriteFileAtomically(LPCWSTR path, const void* data, size_t size, unsigned mode)
{
    // Null data is accepted together with size 0, which writes an empty file.
    if (!path || (!data && size))
        return Fail(ERROR_INVALID_PARAMETER);
    int error = 0;
    if (!PlatformWriteFileAtomicallyNative(PlatformNativePath(path), data, size, mode, &error))
        return Fail(PlatformErrorFromErrno(error));
    return TRUE;
}

// Reduces a Windows mode string to what fopen understands. "rt, ccs=UTF-8" keeps 'r', skips 't',
// stops at the comma and opens with "re"; the encoding request is dropped. Bad arguments give null
// with errno set to EINVAL.
FILE* _wfopen(const wchar_t* path, const wchar_t* mode)
{
    if (!path || !mode) {
        errno = EINVAL;
        return nullptr;
    }
    std::string narrow;
    for (const wchar_t* m = mode; *m && *m != L','; ++m) {
        if (*m == L'r' || *m == L'w' || *m == L'a' || *m == L'+' || *m == L'b' || *m == L'x')
            narrow += static_cast<char>(*m);
        else if (*m != L't' && *m != L' ') {
            errno = EINVAL;
            return nullptr;
        }
    }
    if (narrow.empty() || (narrow[0] != 'r' && narrow[0] != 'w' && narrow[0] != 'a')) {
        errno = EINVAL;
        return nullptr;
    }
    // 'e' asks the C library for close-on-exec, matching the O_CLOEXEC used by the other opens
    // here.
    narrow += 'e';
    return std::fopen(PlatformNativePath(path).c_str(), narrow.c_str());
}

// Returns the error number itself. On failure *file is null, so a caller does not keep an old
// pointer.
int _wfopen_s(FILE** file, const wchar_t* path, const wchar_t* mode)
{
    if (!file)
        return EINVAL;
    *file = _wfopen(path, mode);
    return *file ? 0 : errno;
}

int _waccess(const wchar_t* path, int mode)
{
    // The accepted bits are 2 for write and 4 for read, so the valid modes are 0, 2, 4 and 6.
    if (!path || (mode & ~6)) {
        errno = EINVAL;
        return -1;
    }
    int flags = (mode & 2 ? W_OK : 0) | (mode & 4 ? R_OK : 0);
    // Mode 0 asks only whether the path exists, which is F_OK; 6 asks for both permissions at
    // once.
    return ::access(PlatformNativePath(path).c_str(), flags ? flags : F_OK) == 0 ? 0 : -1;
}
