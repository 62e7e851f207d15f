// CRecentFileList: the most-recently-used file list kept in the application
// profile (section "Recent File List", entries "File1" ...) and shown in the
// File menu in place of the first MRU command.
#pragma once

#include "Afx.h"

class CCmdUI;

#define AFX_ABBREV_FILENAME_LEN 30

class CRecentFileList {
public:
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                    int nMaxDispLen = AFX_ABBREV_FILENAME_LEN);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return m_nSize; }
    CString& operator[](int nIndex) { return m_arrNames[static_cast<size_t>(nIndex)]; }
    const CString& operator[](int nIndex) const { return m_arrNames[static_cast<size_t>(nIndex)]; }

    // Puts the file first (moving it when listed already); the last name
    // falls off a full list.
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);
    // The name as the menu shows it: the file name alone when it is in the
    // current folder, else the path shortened to the display length.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    virtual void ReadList();
    virtual void WriteList();

    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nMaxDisplayLength;
    CString m_strOriginal; // the menu text of the first MRU item before any file was listed

protected:
    int m_nSize;
    std::vector<CString> m_arrNames;
};
