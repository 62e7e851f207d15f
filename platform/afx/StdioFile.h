// CStdioFile: a buffered file with text lines.
//
// In text mode (the default unless typeBinary is given) "\r\n" reads as
// "\n" and "\n" writes as "\r\n", as on the emulated system. Text is UTF-8
// on disk; a line that is not valid UTF-8 is read as Windows-1252.
#pragma once

#include "File.h"

#include <cstdio>
#include <string>

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);  // throws CFileException
    ~CStdioFile() override;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    // One line without its end; FALSE at the end of the file.
    virtual BOOL ReadString(CString& rString);
    // Up to nMax - 1 characters of one line, keeping its "\n"; null at the end.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    virtual void WriteString(LPCTSTR lpsz);

    FILE* m_pStream = nullptr;

private:
    bool ReadLineBytes(std::string& line, size_t nMaxChars);

    bool m_bText = true;
};
