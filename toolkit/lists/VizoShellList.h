// A list view of one shell folder: name, size, type and date columns in
// report view, system icons elsewhere and, in icon view, thumbnails made by
// one background thread. Follows change notifications in the folder shown.
#pragma once

#include "VizoListCtrl.h"
#include "VizoShellManager.h"
#include "VizoShellNotifier.h"

#include <atomic>
#include <cstdint>
#include "FileApi.h"

#include <map>
#include <memory>

// What the thumbnail thread works on. The thread owns it; the list only
// reads it during VIZOM_PREPARE_THUMBNAIL and may hand it the next item.
// The item list is the request's own copy, and the generation tells the
// list whether the result still belongs to what it shows.
struct VIZOThumbnailRequest {
    HWND hWnd = nullptr;
    int cx = 0;
    int cy = 0;
    LPITEMIDLIST pidl = nullptr; // owned (ILClone)
    int nItem = -1;
    std::uint64_t nGeneration = 0;
    HBITMAP hBitmap = nullptr; // the result, handed to the list
    CVizoShellManager::PFN_SHCreateItemFromIDList pfnCreateItem = nullptr;
    // Set by the list on destroy: the thread stops without another send.
    std::shared_ptr<std::atomic<bool>> pCancelled;
};

class CVizoShellBreadcrumb;
class CVizoShellTree;

class CVizoShellList : public CVizoListCtrl, public CVizoShellNotifier {
    DECLARE_DYNAMIC(CVizoShellList)

public:
    CVizoShellList();
    ~CVizoShellList() override;

    virtual void Refresh() { DisplayFolder(static_cast<VIZOShellItemInfo*>(nullptr)); }
    virtual HRESULT DisplayFolder(VIZOShellItemInfo* pInfo);
    virtual HRESULT DisplayFolderByPath(LPCTSTR lpszPath);
    virtual HRESULT DisplayParentFolder();
    virtual void OnSetColumns();
    virtual CString OnGetItemText(int iItem, int iColumn, VIZOShellItemInfo* pInfo);
    virtual int OnGetItemIcon(int iItem, VIZOShellItemInfo* pInfo);
    virtual void OnFormatFileSize(ULONGLONG lFileSize, CString& str);
    virtual void OnFormatFileDate(const FILETIME& ftModified, CString& str);
    virtual BOOL OnIncludeItem(VIZOShellItemInfo*) { return TRUE; }
    virtual HRESULT EnumObjects(IShellFolder* pParentFolder, LPITEMIDLIST pidlParent);
    virtual void DoDefaultAction(int iItem);
    virtual void OnFormatFileSizeText(ULONGLONG, CString&) {}

    HRESULT DisplayFolderIfChanged(VIZOShellItemInfo* pInfo);
    void SetItemTypes(DWORD nTypes);
    DWORD GetItemTypes() const { return m_nTypes; }
    void EnableThumbnails(BOOL bEnable = TRUE);
    void EnableSortInEveryView(BOOL bEnable = TRUE) { m_bSortInEveryView = bEnable; }
    BOOL EnableShellNotifications(LONG lEvents = 0);
    void DisableShellNotifications();
    LONG GetShellNotificationEvents() const { return m_lNotifyEvents; }
    void EnableNavigation(BOOL bEnable = TRUE) { m_bNavigationEnabled = bEnable; }
    BOOL GetCurrentFolderPath(CString& strPath);
    BOOL GetCurrentFolderName(CString& strName);
    BOOL GetItemPath(CString& strPath, int iItem);
    int FindItemByPidl(LPCITEMIDLIST pidl);
    BOOL CreateNewFolder(LPCTSTR lpszName, LPSECURITY_ATTRIBUTES lpSA = nullptr, BOOL bSelect = TRUE);
    BOOL RenameItem(int iItem, const CString& strName);
    int AddItem(IShellFolder* pFolder, LPITEMIDLIST pidlFolder, LPITEMIDLIST pidlRel, BOOL bConcatenate = TRUE);
    void SetItemTexts(int iItem, VIZOShellItemInfo* pInfo);
    void ClearThumbnails();
    // The shell's menu for the selection at a screen point; (-1, -1): under
    // the last selected item.
    void ShowContextMenu(CPoint point);
    int GetSelectedCount() const { return static_cast<int>(SendMessage(LVM_GETSELECTEDCOUNT)); }
    CVizoShellTree* GetRelatedTree() const;
    CVizoShellBreadcrumb* GetRelatedBreadcrumb() const;
    BOOL IsDesktop() const { return m_bIsDesktop; }
    LPCITEMIDLIST GetCurrentPidl() const { return m_pidlCurFQ; }
    IShellFolder* GetCurrentShellFolder() const { return m_psfCurFolder; }

    LPITEMIDLIST GetNotifyItem(BOOL& bFree) override
    {
        bFree = FALSE;
        return m_pidlCurFQ;
    }
    void OnShellChange(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2, LONG lEvent) override;
    int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn) override;
    BOOL IsOwnerDrawImage(int nItem) override;
    void OnDrawItemImage(CDC* pDC, int nItem, CRect rect) override;

    // The thumbnail thread's answer (wParam item, lParam request): 0 goes on
    // with the next item the request now holds, 1 ends the thread.
    LRESULT OnPrepareThumbnail(WPARAM wParam, LPARAM lParam);
    // The finished thumbnail of an item, null when none (or marked none).
    HBITMAP GetThumbnail(int iItem) const;
    // Bumped at each change of folder, view or items: results made for an
    // older one are dropped.
    std::uint64_t GetThumbnailGeneration() const { return m_nThumbnailGeneration; }
    static BOOL IsThumbnailThreadRunning() { return s_bThumbnailThreadRuns.load(); }

    BOOL m_bContextMenu = TRUE;
    BOOL m_bEnumerateWithOwner = FALSE;
    HWND m_hwndRelatedTree = nullptr;
    HWND m_hwndRelatedBreadcrumb = nullptr;
    BOOL m_bExpandToCurrent = TRUE;
    BOOL m_bDrivenByTree = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PreSubclassWindow() override;

    BOOL InitShellList();
    BOOL IsReportView();
    void ReleaseAll();
    void DropThumbnails(); // ClearThumbnails and a new generation
    BOOL StartThumbnailThread(int iItem, LPCITEMIDLIST pidl);
    static void ThumbnailThread(void* pParam);
    BOOL ReadFileData(VIZOShellItemInfo* pInfo, WIN32_FILE_ATTRIBUTE_DATA& data);

    IShellFolder* m_psfCurFolder = nullptr;
    LPITEMIDLIST m_pidlCurFQ = nullptr;
    BOOL m_bIsDesktop = FALSE;
    BOOL m_bNavigationEnabled = TRUE;
    DWORD m_nTypes = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS;
    LONG m_lNotifyEvents = 0;
    BOOL m_bThumbnails = FALSE;
    BOOL m_bSortInEveryView = FALSE;
    BOOL m_bInitialised = FALSE;
    BOOL m_bCreatingList = FALSE;
    std::map<int, HBITMAP> m_mapThumbnails; // (HBITMAP)-1: none can be made
    std::map<int, LPITEMIDLIST> m_mapPending;
    CSize m_sizeThumbnail{0, 0};
    std::uint64_t m_nThumbnailGeneration = 1;
    BOOL m_bThreadRuns = FALSE;
    int m_nThumbnailInWork = -1; // the item the thread makes now
    std::uint64_t m_nThumbnailInWorkGeneration = 0;
    std::shared_ptr<std::atomic<bool>> m_pThreadCancelled;
    // What one item's texts and icon need, read once while it is being
    // added or its texts set (each read resolves the path again).
    struct CItemCache {
        const VIZOShellItemInfo* pInfo = nullptr;
        int nShell = -1; // -1 not read, 0 failed, 1 read
        SHFILEINFOW sfi = {};
        int nData = -1;
        WIN32_FILE_ATTRIBUTE_DATA data = {};
    };
    CItemCache m_cache;
    BOOL m_bAddingItem = FALSE; // its row was just inserted with callbacks
    BOOL m_bFilling = FALSE;    // EnumObjects is adding the folder's items
    int m_nFillColumns = -1;    // the columns counted for this fill
    BOOL GetShellInfo(VIZOShellItemInfo* pInfo, UINT uFlag, SHFILEINFOW& sfi);
    // The folder shown is renamed in its parent: that is where it is heard.
    ULONG m_ulParentRegistration = 0;
    void RegisterParent();

    // At most one thumbnail thread in the process; set before it starts and
    // cleared by the thread itself.
    static std::atomic<bool> s_bThumbnailThreadRuns;
    // Set only while a list's context menu is open.
    static IContextMenu2* s_pContextMenu2;
};
