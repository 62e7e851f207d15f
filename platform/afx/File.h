// CFile: unbuffered binary file access on a POSIX descriptor.
//
// File names are wide text; they become UTF-8 bytes with '\' turned into
// '/', so the program's Windows-style paths name the same files here.
// Share modes are emulated with advisory locks held while the file is open:
// shareExclusive takes an exclusive lock, shareDenyWrite and shareDenyRead a
// shared one, shareDenyNone none; a conflicting open fails with
// sharingViolation. Errors throw CFileException (Open reports them instead).
#pragma once

#include "Exception.h"
#include "Object.h"
#include "String.h"

#include <string>

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
        osNoBuffer = 0x10000,
        osWriteThrough = 0x20000,
        osRandomAccess = 0x40000,
        osSequentialScan = 0x80000,
    };
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

    static const HANDLE hFileNull;

    CFile();
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);  // throws CFileException
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    virtual void Close();
    // Closes without throwing.
    virtual void Abort();

    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual CString GetFilePath() const { return m_strFileName; }
    virtual void SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }

    static void PASCAL Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
    static void PASCAL Remove(LPCTSTR lpszFileName);

    // The descriptor; hFileNull when closed.
    HANDLE m_hFile;

protected:
    int Descriptor() const;
    [[noreturn]] void ThrowErrno(int nErrno) const;

    CString m_strFileName;
    BOOL m_bCloseOnDelete = FALSE;
};

namespace afx_detail {
// A wide path as the bytes the system uses.
std::string NativePath(LPCTSTR lpszPath);
// Bytes from the system as a wide path.
CString WidePath(const std::string& path);
} // namespace afx_detail
