// CMemFile: a file in memory that grows by at least half its size at a
// time, in whole steps of nGrowBytes.
//
// Attach with nGrowBytes 0 reads and writes a fixed caller buffer whose
// whole size is the file's content; writing past its end throws
// CMemoryException. Attach with nGrowBytes > 0 starts an empty file in the
// caller's buffer; when it must grow, the content moves to memory of the
// file's own (the caller's buffer is never reallocated or freed). Detach
// hands the current memory to the caller, to be released with free().
#pragma once

#include "File.h"

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    BYTE* Detach();

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }
    // The content, valid until the next write.
    const BYTE* GetBufferPtr() const { return m_lpBuffer; }

protected:
    void GrowFile(SIZE_T nNewLen);
    // Where the memory comes from (CSharedFile uses global memory).
    virtual BYTE* Alloc(SIZE_T nBytes);
    virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
    virtual void Free(BYTE* lpMem);

    SIZE_T m_nGrowBytes;
    SIZE_T m_nPosition = 0;
    SIZE_T m_nBufferSize = 0;
    SIZE_T m_nFileSize = 0;
    BYTE* m_lpBuffer = nullptr;
    BOOL m_bAutoDelete = TRUE;  // the memory is the file's own
};
