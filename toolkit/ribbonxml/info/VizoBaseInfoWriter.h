// Saves a description document as a UTF-8 file with an XML declaration.
#pragma once

#include "VizoBaseInfo.h"

class CStringArray;

class CVizoBaseInfoWriter {
public:
    explicit CVizoBaseInfoWriter(CVizoBaseInfo& info) : m_pInfo(&info) {}
    CVizoBaseInfoWriter(const CVizoBaseInfoWriter&) = delete;
    CVizoBaseInfoWriter& operator=(const CVizoBaseInfoWriter&) = delete;

    // FALSE, after OnReadOnlyFile, at the first existing read-only file.
    virtual BOOL CheckFiles(const CStringArray& arFiles) const;
    virtual void NoOpHook(LPVOID) {}
    virtual void OnReadOnlyFile(const CString& /*strFile*/) const {}
    virtual BOOL SaveTextFile(const CString& strFileName, const CStringArray& arText);
    virtual BOOL SaveBinaryFile(const CString& strFileName, const LPBYTE lpBuffer, DWORD dwSize);
    virtual BOOL Save(const CString& strFileName);
    virtual ~CVizoBaseInfoWriter() = default;

    CVizoBaseInfo& GetInfo() const { return *m_pInfo; }

protected:
    CVizoBaseInfo* m_pInfo; // not owned
};
