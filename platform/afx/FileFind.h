// CFileFind: walks the entries of one folder that match a wildcard.
//
// As on the emulated system, '*' and '?' match case-insensitively, "*.*"
// matches every name (also those without a dot), and "." and ".." are
// found too (IsDots tells them apart). Entries come sorted by name,
// case-insensitively, for a stable order. FindNextFile returns FALSE when it
// has moved to the last entry, which is still valid to read.
#pragma once

#include "Object.h"
#include "String.h"
#include "Time.h"

#include <vector>

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u

class CFileFind : public CObject {
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind() = default;
    ~CFileFind() override = default;

    // pstrName: a path whose last part may hold wildcards; null means "*.*"
    // in the current folder.
    virtual BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
    virtual BOOL FindNextFile();
    void Close();

    ULONGLONG GetLength() const;
    virtual CString GetFileName() const;
    virtual CString GetFilePath() const;
    virtual CString GetFileTitle() const;
    virtual CString GetFileURL() const;
    virtual CString GetRoot() const { return m_strRoot; }
    BOOL GetLastWriteTime(CTime& refTime) const;

    BOOL IsDots() const;
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
    BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
    BOOL IsCompressed() const { return FALSE; }
    BOOL IsSystem() const { return FALSE; }
    BOOL IsTemporary() const { return FALSE; }
    virtual BOOL MatchesMask(DWORD dwMask) const;

    // Wildcard match of a name against one pattern ('*', '?'), ignoring case.
    static BOOL MatchesWildcard(LPCTSTR lpszName, LPCTSTR lpszPattern);

private:
    struct CEntry {
        CString strName;
        DWORD dwAttributes;
        ULONGLONG nLength;
        std::time_t tWrite;
    };
    const CEntry* Current() const;

    std::vector<CEntry> m_entries;
    size_t m_nNext = 0;  // entries handed out so far
    CString m_strRoot;
};
