/*
 * Implements a file whose content lives in one memory block, with position, content length and
 * capacity tracked separately. Write and SetLength go through GrowFile, which enlarges the block
 * and may change its address, while Read and Seek never allocate. m_bAutoDelete says whether the
 * block belongs to the object, and so decides between realloc and copy on growth, and whether
 * Close frees. The content length stays within the capacity, but the position may lie past the
 * content after a Seek.
 */
#include "MemFile.h"

#include "LargeBlock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

namespace {
// A memory file stays addressable by the 32-bit sizes of the interface.
constexpr SIZE_T kMaxMemFile = 0x7FFFFFFF;
} // namespace

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes)
{
}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    // During destruction virtual calls resolve to this class, so a derived class with its own Free
    // has to call Close in its own destructor.
    Close();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    // The old memory goes before the arguments are checked, so an Attach that throws leaves an
    // empty file.
    Close();
    if (lpBuffer == nullptr && nBufferSize != 0)
        AfxThrowInvalidArgException();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = nBufferSize;
    m_nGrowBytes = nGrowBytes;
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_nPosition = 0;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* p = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    // With no buffer and the flag set, the next GrowFile allocates a block the object owns; the
    // growth step survives Detach.
    m_bAutoDelete = TRUE;
    return p;
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException* pError)
{
    // A memory file has no name to open.
    if (pError != nullptr)
        pError->m_cause = CFileException::genericException;
    return FALSE;
}

void CMemFile::GrowFile(SIZE_T nNewLen)
{
    if (nNewLen <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0 || nNewLen > kMaxMemFile)
        AfxThrowMemoryException();
    // At least half again the buffer: growing a large file by the step alone
    // reallocates (and may copy) it once per step.
    SIZE_T nNewBufferSize = std::max(nNewLen, m_nBufferSize + m_nBufferSize / 2);
    // Rounds up to whole steps: capacity 1024, step 1024 and a need of 1025 give max(1025, 1536),
    // then 2048.
    nNewBufferSize = (nNewBufferSize + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    // Near the limit the rounding can overshoot, so it falls back to the exact length, already
    // checked above.
    if (nNewBufferSize > kMaxMemFile)
        nNewBufferSize = nNewLen;
    BYTE* pNew;
    if (m_bAutoDelete) {
        pNew = m_lpBuffer != nullptr ? Realloc(m_lpBuffer, nNewBufferSize) : Alloc(nNewBufferSize);
    } else {
        pNew = Alloc(nNewBufferSize);
        if (pNew != nullptr && m_lpBuffer != nullptr && m_nFileSize > 0)
            std::memcpy(pNew, m_lpBuffer, m_nFileSize);
    }
    // The members are still unchanged here, and a failed realloc keeps the old block, so the file
    // survives the exception.
    if (pNew == nullptr)
        AfxThrowMemoryException();
    m_lpBuffer = pNew;
    m_nBufferSize = nNewBufferSize;
    m_bAutoDelete = TRUE;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    const SIZE_T n = std::min<SIZE_T>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    const SIZE_T nEnd = m_nPosition + nCount;
    if (nEnd > kMaxMemFile)
        AfxThrowMemoryException();
    GrowFile(nEnd);
    // Must follow GrowFile, since the buffer may have moved. With length 10 and position 15, bytes
    // 10 to 14 become zero.
    if (m_nPosition > m_nFileSize)  // after a seek past the end
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memmove(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = nEnd;
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base;
    switch (nFrom) {
    case begin: base = 0; break;
    case current: base = static_cast<LONGLONG>(m_nPosition); break;
    case end: base = static_cast<LONGLONG>(m_nFileSize); break;
    default: AfxThrowInvalidArgException();
    }
    const LONGLONG pos = base + lOff;
    if (pos < 0 || pos > static_cast<LONGLONG>(kMaxMemFile))
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    // Moving past the end changes no length; reads there return 0 until a Write extends the file.
    m_nPosition = static_cast<SIZE_T>(pos);
    return static_cast<ULONGLONG>(pos);
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > kMaxMemFile)
        AfxThrowMemoryException();
    GrowFile(static_cast<SIZE_T>(dwNewLen));
    // Shrinking keeps the capacity, so stale bytes stay behind the end; zeroing on each extension
    // stops them from reappearing as content.
    if (dwNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, static_cast<SIZE_T>(dwNewLen) - m_nFileSize);
    m_nFileSize = static_cast<SIZE_T>(dwNewLen);
    if (m_nPosition > m_nFileSize)
        m_nPosition = m_nFileSize;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes)
{
    auto* p = static_cast<BYTE*>(std::malloc(nBytes));
    PlatformAdviseLargeBlock(p, nBytes);
    return p;
}

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes)
{
    auto* p = static_cast<BYTE*>(std::realloc(lpMem, nBytes));
    PlatformAdviseLargeBlock(p, nBytes);
    return p;
}

void CMemFile::Free(BYTE* lpMem)
{
    std::free(lpMem);
}

void CMemFile::Close()
{
    if (m_bAutoDelete && m_lpBuffer != nullptr)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
}
