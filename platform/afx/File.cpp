/*
 * Maps file operations straight onto POSIX calls made on the descriptor held in m_hFile. Open
 * translates the flags, takes the lock that stands for the share mode and stores the descriptor;
 * the data calls then fetch it through Descriptor, which throws when the file is closed. System
 * errors become exceptions through ThrowErrno, while Open hands its error back through pError.
 * Close and Abort both return m_hFile to hFileNull, after which the object can be opened again.
 */
#include "File.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace afx_detail {

std::string NativePath(LPCTSTR lpszPath)
{
    // Null becomes an empty path, which the system calls then reject with ENOENT.
    if (lpszPath == nullptr)
        return {};
    CString path(lpszPath);
    path.Replace(L'\\', L'/');
    return WideToNarrow(path.GetString(), static_cast<size_t>(path.GetLength()));
}

CString WidePath(const std::string& path)
{
    return CString(CStringA(path.c_str()));
}

} // namespace afx_detail

CFile::CFile() : m_hFile(hFileNull)
{
}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull)
{
    // Open closes its descriptor before it reports a failure, so nothing leaks by throwing here,
    // although the destructor will not run.
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
    // Abort and not Close, because Close may throw and a destructor must not.
    if (m_hFile != hFileNull)
        Abort();
}

int CFile::Descriptor() const
{
    // Descriptor 0 is a valid file, so the closed state is hFileNull and not null.
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    return static_cast<int>(reinterpret_cast<INT_PTR>(m_hFile));
}

void CFile::ThrowErrno(int nErrno) const
{
    CFileException::ThrowErrno(nErrno, m_strFileName);
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Reopening first gives up the old descriptor and its lock, so a failed Open leaves the object
    // closed.
    if (m_hFile != hFileNull)
        Abort();
    m_strFileName = lpszFileName;
    // The error comes in as a value because ::close may overwrite errno; the paths below save it
    // before closing.
    const auto fail = [&](int nErrno) {
        if (pError != nullptr) {
            pError->m_cause = CFileException::ErrnoToException(nErrno);
            pError->m_lOsError = nErrno;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    };
    if (lpszFileName == nullptr || *lpszFileName == 0)
        return fail(ENOENT);

    int flags = O_CLOEXEC;
    // The low two bits form one number, not two flags: 0 reads, 1 writes, 2 or 3 does both.
    switch (nOpenFlags & 3) {
    case modeRead: flags |= O_RDONLY; break;
    case modeWrite: flags |= O_WRONLY; break;
    default: flags |= O_RDWR; break;
    }
    // For example modeCreate | modeWrite (0x1001) gives O_CREAT | O_TRUNC | O_WRONLY; adding
    // modeNoTruncate keeps the old content.
    if (nOpenFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    const std::string path = afx_detail::NativePath(lpszFileName);
    // Lock before truncating, so a refused open leaves the file alone.
    const bool bTruncate = (flags & O_TRUNC) != 0;
    const int fd = ::open(path.c_str(), flags & ~O_TRUNC, 0666);
    if (fd < 0)
        return fail(errno);
    struct stat st {};
    // POSIX lets a folder be opened for reading, so it is refused here. If fstat fails, the zeroed
    // st is no folder and errno is reported.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return fail(err);
    }
    const UINT share = nOpenFlags & 0x70;
    if (share == shareExclusive || share == shareDenyWrite || share == shareDenyRead) {
        // LOCK_NB makes a conflicting lock fail at once instead of waiting for the other holder.
        const int op = (share == shareExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
        if (::flock(fd, op) != 0) {
            const int err = errno == EWOULDBLOCK ? EBUSY : errno;
            ::close(fd);
            return fail(err);
        }
    }
    if (bTruncate) {
        if (::ftruncate(fd, 0) != 0) {
            const int err = errno;
            ::close(fd);
            return fail(err);
        }
    }
    // Stored only after the last step that can fail.
    m_hFile = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(fd));
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    const int fd = Descriptor();
    if (nCount == 0)
        return 0;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    UINT nRead = 0;
    // ::read may deliver less than asked, say 4096 of 10000 bytes, so the loop continues. A result
    // below nCount therefore means end of file.
    while (nRead < nCount) {
        const ssize_t n = ::read(fd, static_cast<char*>(lpBuf) + nRead, nCount - nRead);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)
            break;
        nRead += static_cast<UINT>(n);
    }
    return nRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    const int fd = Descriptor();
    if (nCount == 0)
        return;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    UINT nWritten = 0;
    while (nWritten < nCount) {
        const ssize_t n = ::write(fd, static_cast<const char*>(lpBuf) + nWritten, nCount - nWritten);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        // Without this a zero result would repeat the loop forever.
        if (n == 0)
            ThrowErrno(ENOSPC);
        nWritten += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    const int fd = Descriptor();
    const int whence = nFrom == begin ? SEEK_SET : (nFrom == current ? SEEK_CUR : SEEK_END);
    // Unknown origins have already fallen through to SEEK_END above; this stops them, for example
    // 3, before the position moves.
    if (nFrom > end)
        AfxThrowInvalidArgException();
    const off_t pos = ::lseek(fd, static_cast<off_t>(lOff), whence);
    if (pos < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const
{
    struct stat st {};
    if (::fstat(Descriptor(), &st) != 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // Checked before the cast, since a larger value would turn negative as off_t.
    if (dwNewLen > static_cast<ULONGLONG>(LLONG_MAX))
        AfxThrowInvalidArgException();
    if (::ftruncate(Descriptor(), static_cast<off_t>(dwNewLen)) != 0)
        ThrowErrno(errno);
}

ULONGLONG CFile::GetPosition() const
{
    const off_t pos = ::lseek(Descriptor(), 0, SEEK_CUR);
    if (pos < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(pos);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    // EINVAL is what fsync gives for objects that cannot be synced, such as pipes, so it does not
    // count as a failure.
    if (::fsync(Descriptor()) != 0 && errno != EINVAL && errno != EROFS)
        ThrowErrno(errno);
}

void CFile::Close()
{
    if (m_hFile == hFileNull)
        return;
    const int fd = Descriptor();
    // Marked closed before ::close, so that if the error below throws, the destructor does not
    // close a number that may already belong to another file.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (::close(fd) != 0 && errno != EINTR)
        ThrowErrno(errno);
}

void CFile::Abort()
{
    if (m_hFile == hFileNull)
        return;
    ::close(static_cast<int>(reinterpret_cast<INT_PTR>(m_hFile)));
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

CString CFile::GetFileName() const
{
    CString path(m_strFileName);
    path.Replace(L'\\', L'/');
    const int slash = path.ReverseFind(L'/');
    return slash < 0 ? path : path.Mid(slash + 1);
}

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    const int dot = name.ReverseFind(L'.');
    // Only the last extension goes: "a.tar.gz" gives "a.tar". A leading dot does not start an
    // extension, so ".profile" stays whole.
    return dot <= 0 ? name : name.Left(dot);
}

void PASCAL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    const std::string from = afx_detail::NativePath(lpszOldName);
    const std::string to = afx_detail::NativePath(lpszNewName);
    // The emulated system refuses to rename onto an existing file.
    struct stat st {};
    // ::rename would silently replace an existing target, hence this test first.
    if (::stat(to.c_str(), &st) == 0)
        CFileException::ThrowErrno(EEXIST, lpszOldName);
    if (::rename(from.c_str(), to.c_str()) != 0)
        CFileException::ThrowErrno(errno, lpszOldName);
}

void PASCAL CFile::Remove(LPCTSTR lpszFileName)
{
    const std::string path = afx_detail::NativePath(lpszFileName);
    if (::unlink(path.c_str()) != 0)
        CFileException::ThrowErrno(errno, lpszFileName);
}
