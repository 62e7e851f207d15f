/*
 * Puts a C stdio stream on top of the descriptor that CFile opens, adding buffering and line-wise
 * text. Once Open has attached the stream, reads, writes and seeks go through m_pStream, which
 * also owns the descriptor, so closing it clears m_hFile too. Read and Write move raw bytes in
 * either mode; line ends are translated in the string methods, whose reading side shares
 * ReadLineBytes.
 */
#include "StdioFile.h"

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    Abort();
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    Abort();
    if (!CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pError))
        return FALSE;
    const char* mode = "rb";
    switch (nOpenFlags & 3) {
    case modeWrite: mode = (nOpenFlags & modeNoTruncate) ? "ab" : "wb"; break;
    case modeReadWrite: mode = "r+b"; break;
    default: break;
    }
    const int fd = static_cast<int>(reinterpret_cast<INT_PTR>(m_hFile));
    // fdopen truncates nothing, even with "wb"; the mode only has to agree with how the descriptor
    // was opened.
    m_pStream = ::fdopen(fd, mode);
    if (m_pStream == nullptr) {
        // Saved first, since closing the descriptor may overwrite errno.
        const int err = errno;
        CFile::Abort();
        if (pError != nullptr) {
            pError->m_cause = CFileException::ErrnoToException(err);
            pError->m_lOsError = err;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_bText = (nOpenFlags & typeBinary) == 0;
    return TRUE;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    if (m_pStream == nullptr)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    if (nCount == 0)
        return 0;
    const size_t n = std::fread(lpBuf, 1, nCount, m_pStream);
    if (n < nCount && std::ferror(m_pStream))
        CFileException::ThrowErrno(errno, m_strFileName);
    return static_cast<UINT>(n);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    if (m_pStream == nullptr)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    // Output is buffered, so a full disk may first show up in Flush or Close; ENOSPC stands in
    // when a short write left errno at 0.
    if (nCount > 0 && std::fwrite(lpBuf, 1, nCount, m_pStream) != nCount)
        CFileException::ThrowErrno(errno != 0 ? errno : ENOSPC, m_strFileName);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (m_pStream == nullptr)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    const int whence = nFrom == begin ? SEEK_SET : (nFrom == current ? SEEK_CUR : SEEK_END);
    if (::fseeko(m_pStream, static_cast<off_t>(lOff), whence) != 0)
        CFileException::ThrowErrno(errno, m_strFileName);
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const
{
    if (m_pStream == nullptr)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    const off_t pos = ::ftello(m_pStream);
    if (pos < 0)
        CFileException::ThrowErrno(errno, m_strFileName);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CStdioFile::GetLength() const
{
    // Buffered output is not yet in the file, so it is flushed before the base class is asked for
    // the length.
    if (m_pStream != nullptr)
        std::fflush(m_pStream);
    return CFile::GetLength();
}

void CStdioFile::Flush()
{
    if (m_pStream != nullptr && std::fflush(m_pStream) != 0)
        CFileException::ThrowErrno(errno, m_strFileName);
}

void CStdioFile::Close()
{
    if (m_pStream == nullptr) {
        CFile::Close();
        return;
    }
    FILE* p = m_pStream;
    // Both members are cleared before fclose, so a failure that throws leaves the object closed
    // and the destructor cannot close the stream twice.
    m_pStream = nullptr;
    m_hFile = hFileNull;  // fclose closes the descriptor
    if (std::fclose(p) != 0)
        CFileException::ThrowErrno(errno, m_strFileName);
}

// Closes without reporting errors, as the destructor needs; call Close to learn whether the last
// buffered bytes were written.
void CStdioFile::Abort()
{
    if (m_pStream != nullptr) {
        std::fclose(m_pStream);
        m_pStream = nullptr;
        m_hFile = hFileNull;
    }
    CFile::Abort();
}

// Collects bytes up to and including '\n', with nMaxChars counting UTF-8 characters, not bytes.
// Stopping between characters matters because a cut sequence would make the whole line fail UTF-8
// conversion and be read as ANSI. With a limit of 2, "aéb" yields 'a' and both bytes of 'é', and
// 'b' goes back to the stream. False means that no byte was taken.
bool CStdioFile::ReadLineBytes(std::string& line, size_t nMaxChars)
{
    line.clear();
    if (m_pStream == nullptr)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    size_t nChars = 0;
    int c;
    while ((c = std::getc(m_pStream)) != EOF) {
        // A character starts at any byte that is not a UTF-8 continuation;
        // the one that would not fit stays in the stream.
        if ((c & 0xC0) != 0x80) {
            if (nChars == nMaxChars) {
                std::ungetc(c, m_pStream);
                break;
            }
            ++nChars;
        }
        line += static_cast<char>(c);
        if (c == '\n')
            break;
    }
    if (std::ferror(m_pStream))
        CFileException::ThrowErrno(errno, m_strFileName);
    if (m_bText && line.size() >= 2 && line[line.size() - 1] == '\n' && line[line.size() - 2] == '\r')
        line.erase(line.size() - 2, 1);
    return !line.empty();
}

BOOL CStdioFile::ReadString(CString& rString)
{
    std::string line;
    if (!ReadLineBytes(line, SIZE_MAX)) {
        rString.Empty();
        return FALSE;
    }
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    // ReadLineBytes has already reduced "\r\n", so a '\r' left here comes from "\r\r\n" or from a
    // last line without '\n'.
    if (m_bText && !line.empty() && line.back() == '\r')
        line.pop_back();
    rString = CString(CStringA(line.c_str(), static_cast<int>(line.size())));
    return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (lpsz == nullptr || nMax == 0)
        AfxThrowInvalidArgException();
    std::string line;
    if (!ReadLineBytes(line, static_cast<size_t>(nMax - 1)))
        return nullptr;
    CString text(CStringA(line.c_str(), static_cast<int>(line.size())));
    // Bytes 0x80 to 0xBF are not counted as character starts, so a line converted as ANSI can
    // exceed the limit; the bound keeps room for the terminator.
    const int n = std::min(text.GetLength(), static_cast<int>(nMax - 1));
    std::char_traits<wchar_t>::copy(lpsz, text.GetString(), static_cast<size_t>(n));
    lpsz[n] = 0;
    return lpsz;
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (lpsz == nullptr)
        AfxThrowInvalidArgException();
    CString text(lpsz);
    // Each '\n' gains a '\r' whatever precedes it, so callers pass bare '\n'.
    if (m_bText)
        text.Replace(L"\n", L"\r\n");
    const CStringA bytes(text);
    Write(bytes.GetString(), static_cast<UINT>(bytes.GetLength()));
}
