// The shell namespace as a tree rooted at the Desktop; a folder's children
// are read when it is expanded and dropped when it is collapsed. Keeps a
// related shell list showing the selected folder.
#pragma once

#include "VizoShellManager.h"
#include "VizoShellNotifier.h"
#include "VizoTreeCtrl.h"

class CVizoShellList;

class CVizoShellTree : public CVizoTreeCtrl, public CVizoShellNotifier {
    DECLARE_DYNAMIC(CVizoShellTree)

public:
    CVizoShellTree();
    ~CVizoShellTree() override;

    virtual CString OnGetItemText(VIZOShellItemInfo* pItem);
    virtual int OnGetItemIcon(VIZOShellItemInfo* pItem, BOOL bSelected);
    virtual BOOL OnFilterItem(IShellFolder*, LPITEMIDLIST) { return FALSE; }
    virtual HRESULT EnumObjects(HTREEITEM hParentItem, IShellFolder* pParentFolder, LPITEMIDLIST pidlParent);

    void SetFlags(DWORD dwFlags, BOOL bRefresh = TRUE);
    DWORD GetFlags() const { return m_dwFlags; }
    void Refresh();
    BOOL SelectPath(LPCITEMIDLIST pidl, BOOL bExpand = TRUE);
    BOOL SelectPath(LPCTSTR lpszPath, BOOL bExpand = TRUE);
    BOOL GetItemPath(CString& strPath, HTREEITEM htreeItem = nullptr);
    HTREEITEM FindItemByPidl(LPCITEMIDLIST pidl, HTREEITEM hItem = nullptr);
    void RefreshItem(HTREEITEM hItem);
    BOOL EnableShellNotifications(LONG lEvents = 0);
    LONG GetShellNotificationEvents() const { return m_lNotifyEvents; }
    void SetRelatedList(CVizoShellList* pShellList, BOOL bDelayOnKeyboard = FALSE, BOOL bExpandToCurrent = TRUE);
    CVizoShellList* GetRelatedList() const;
    BOOL SyncRelatedList();
    void SetItemPidl(HTREEITEM hItem, LPCITEMIDLIST pidl);
    BOOL RenameItem(HTREEITEM hItem, const CString& strNewName);
    HTREEITEM FindMyComputerItem();
    // Inserts the folder at a path under an item (after a folder was made
    // there); null when it cannot be parsed or inserted.
    HTREEITEM InsertFolderByPath(HTREEITEM hParentItem, LPCTSTR lpszPath);
    // The shell's menu for the item at a screen point; (-1, -1): the
    // selected item's, opened under it.
    void ShowContextMenu(CPoint point);

    LPITEMIDLIST GetNotifyItem(BOOL& bFree) override;
    void OnShellChange(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2, LONG lEvent) override;

    static int CALLBACK CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

    BOOL m_bContextMenu = TRUE;
    BOOL m_bEnumerateWithOwner = FALSE;
    HWND m_hwndRelatedList = nullptr;
    BOOL m_bSelectingByCode = FALSE;
    BOOL m_bListSyncPending = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PreSubclassWindow() override;

    void InitTree();
    HTREEITEM InsertItem(HTREEITEM hParent, IShellFolder* pParentFolder, LPITEMIDLIST pidlParent, LPITEMIDLIST pidlRel,
                         BOOL bConcatenate = TRUE);
    void PopulateItem(HTREEITEM hItem);
    void OnItemExpanding(NMTREEVIEWW* pNM);
    IShellFolder* BindItemFolder(VIZOShellItemInfo* pInfo);
    VIZOShellItemInfo* Info(HTREEITEM hItem) const;
    void SetChildButton(HTREEITEM hItem, int cChildren);

    DWORD m_dwFlags = SHCONTF_FOLDERS;
    LONG m_lNotifyEvents = 0;
    BOOL m_bDelayOnKeyboard = FALSE;
    BOOL m_bCreatingTree = FALSE;
    BOOL m_bCollapsing = FALSE;

    // Set only while a tree's context menu is open; the shell draws its
    // menu items through it.
    static IContextMenu2* s_pContextMenu2;
};
