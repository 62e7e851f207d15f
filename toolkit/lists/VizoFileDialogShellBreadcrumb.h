// The file dialog's address bar: the breadcrumb over the file system, one
// item per folder of the path shown ("/" is the root), children read when
// a menu needs them. Choosing an item or typing a path shows that folder
// in the related list; the list, not the bar, tells the pane.
#pragma once

#include "VizoBreadcrumb.h"

#include "ShellNamespace.h"

#include <map>
#include <string>

class CVizoShellList;

class CVizoFileDialogShellBreadcrumb : public CVizoBreadcrumb {
    DECLARE_DYNAMIC(CVizoFileDialogShellBreadcrumb)

public:
    void SetRelatedList(CVizoShellList* pList) { m_pRelatedList = pList; }
    // Hidden folders among the children (SHCONTF_INCLUDEHIDDEN).
    void SetEnumFlags(DWORD dwFlags) { m_dwEnumFlags = dwFlags; }
    DWORD GetEnumFlags() const { return m_dwEnumFlags; }

    // Shows an absolute folder path (items made as needed) without asking
    // the list to follow.
    BOOL SelectFolderPath(const std::wstring& strPath);
    // The absolute path of an item ("/" for the root).
    std::wstring GetFolderPath(HBREADCRUMBITEM hItem) const;
    // The folder typed into the in-place editor, relative ones against the
    // folder shown; empty when it names no folder.
    std::wstring ResolveTypedPath(const CString& strText) const;

protected:
    void OnInitRoot() override;
    void OnSelectionChanged(HBREADCRUMBITEM hSelected) override;
    void OnGetChildren(HBREADCRUMBITEM hParent) override;
    BOOL CanSelectEditedPath(const CString& strText) override;

private:
    // The item of a path made here, when it still stands under hParent.
    HBREADCRUMBITEM FindMadeChild(HBREADCRUMBITEM hParent, const std::wstring& strPath) const;
    HBREADCRUMBITEM AddChild(HBREADCRUMBITEM hParent, const std::wstring& strPath, const std::wstring& strName);

    // Items by path: asking the engine for a child would read the whole
    // folder first (its children are fetched on demand).
    std::map<std::wstring, HBREADCRUMBITEM> m_items;

    CVizoShellList* m_pRelatedList = nullptr;
    DWORD m_dwEnumFlags = SHCONTF_FOLDERS;
    BOOL m_bSelectingByCode = FALSE;
};
