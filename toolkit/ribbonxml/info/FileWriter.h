// Writes one file whole. The content goes to a new file beside the target,
// which then replaces the target, so a failed write leaves the old file as
// it was; an existing read-only target is refused untouched.
#pragma once

#include "Afx.h"
#include "String.h"

class CFile;
class CStringArray;

class CFileWriter {
public:
    CFileWriter() = default;
    CFileWriter(const CFileWriter&) = delete;
    CFileWriter& operator=(const CFileWriter&) = delete;
    virtual ~CFileWriter() = default;

    virtual BOOL WriteContent(CFile* /*pFile*/) { return FALSE; }
    virtual BOOL Write(const CString& strFileName);
    virtual UINT GetOpenFlags() const;
};

// Lines joined by CR LF, none after the last.
class CFileWriterText : public CFileWriter {
public:
    explicit CFileWriterText(const CStringArray& arText) : m_pText(&arText) {}
    BOOL WriteContent(CFile* pFile) override;
    UINT GetOpenFlags() const override;

private:
    const CStringArray* m_pText;
};

class CFileWriterBinary : public CFileWriter {
public:
    CFileWriterBinary(const BYTE* lpBuffer, DWORD dwSize) : m_lpBuffer(lpBuffer), m_dwSize(dwSize) {}
    BOOL WriteContent(CFile* pFile) override;

private:
    const BYTE* m_lpBuffer;
    DWORD m_dwSize;
};
