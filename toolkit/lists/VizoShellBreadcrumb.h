// The breadcrumb filled from the shell namespace: the Desktop at the root,
// each folder's subfolders read when first needed, system small icons, and
// change notification keeping the tree in step. Drives a related shell list,
// or tells its parent that the current folder changed.
#pragma once

#include "VizoBreadcrumb.h"
#include "VizoShellManager.h"
#include "VizoShellNotifier.h"

#include <vector>

class CVizoShellList;

class CVizoShellBreadcrumb : public CVizoBreadcrumb, public CVizoShellNotifier {
    DECLARE_DYNAMIC(CVizoShellBreadcrumb)

public:
    CVizoShellBreadcrumb();
    ~CVizoShellBreadcrumb() override;

    // ---- own virtual operations ----
    virtual BOOL SelectDesktop();
    // A last look at an item's enumerated children before they are sorted
    // and inserted; a record taken out of the array is the caller's to free
    // (FreeItemInfo).
    virtual void OnFilterChildren(HBREADCRUMBITEM /*hItem*/, std::vector<CVizoBreadcrumbItem*>& /*children*/) {}
    // An excluded folder is neither listed nor enumerated.
    virtual BOOL IsItemExcluded(IShellFolder* /*pParentFolder*/, LPCITEMIDLIST /*pidlRel*/) { return FALSE; }

    // ---- overrides ----
    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle, DWORD dwExStyle = 0) override;
    BOOL SelectPath(const CString& strPath, wchar_t chDelimiter = L'\\') override;
    CString GetItemPath(HBREADCRUMBITEM hItem, wchar_t chDelimiter = L'\\') const override;
    void OnInitRoot() override;
    void OnSelectionChanged(HBREADCRUMBITEM hSelected) override;
    void OnGetChildren(HBREADCRUMBITEM hParent) override;
    CVizoEdit* CreateInplaceEdit(CWnd* pParent, const CRect& rect, UINT nID) override;
    BOOL CanSelectEditedPath(CString& strText) override;

    LPITEMIDLIST GetNotifyItem(BOOL& bFree) override;
    void OnShellChange(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2, LONG lEvent) override;

    // ---- interfaces ----
    // Fills a record for one shell item. The record's text buffer is emptied
    // and its image set to -1; with a list, a new shell record takes pidlRel
    // (owned from here on) and an absolute list: pidlParent joined with it
    // (bConcatenate), else a copy of pidlParent; without a parent folder a
    // copy of pidlRel. FALSE (pidlRel freed) when no record could be made.
    BOOL InitItemInfo(CVizoBreadcrumbItem* pInfo, LPITEMIDLIST pidlRel, IShellFolder* pParentFolder,
                      LPCITEMIDLIST pidlParent, BOOL bConcatenate);
    HBREADCRUMBITEM FindItemByPidl(LPCITEMIDLIST pidl);
    BOOL SelectPidl(LPCITEMIDLIST pidl);
    // Appends the item of an absolute list under a parent; with bCheck not
    // when a child of that name is already there.
    BOOL InsertShellItem(HBREADCRUMBITEM hParent, LPCITEMIDLIST pidl, BOOL bCheck = TRUE);
    BOOL EnableShellNotifications(LONG lEvents = 0);
    void SetRelatedList(CVizoShellList* pShellList);
    CVizoShellList* GetRelatedList() const;
    void SetEnumFlags(DWORD dwFlags);
    DWORD GetEnumFlags() const { return m_dwEnumFlags; }
    // The shell record of an item, or null.
    VIZOShellItemInfo* GetShellInfo(HBREADCRUMBITEM hItem) const;

    // A record with its own text buffer, and its release (the shell record
    // in lParam included).
    static CVizoBreadcrumbItem* NewItemInfo();
    static void FreeItemInfo(CVizoBreadcrumbItem* pInfo);

    BOOL m_bEnumerateWithOwner = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    IShellFolder* BindItemFolder(const VIZOShellItemInfo* pInfo) const;

    HWND m_hwndRelatedList = nullptr;
    DWORD m_dwEnumFlags = SHCONTF_FOLDERS;
};
