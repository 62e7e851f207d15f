// The application's one gateway to the shell namespace: item-list
// arithmetic through the shell's allocator, paths to item lists, asking for
// a folder, the optional shell32 entry points that change notification and
// thumbnails need, and a few stateless helpers the shell views share.
//
// The application makes one at every start, so the constructor only asks
// for the allocator: shell32's entry points are looked up when a view first
// needs them, and nothing touches the disk or inotify before that.
#pragma once

#include "VizoNeighbour.h"

#include "AfxWin.h"
#include "ShellNamespace.h"

struct IMalloc;

// The item data of every shell tree and shell list item (GlobalAlloc GPTR,
// freed by FreeShellItemInfo).
struct VIZOShellItemInfo {
    IShellFolder* pParentFolder; // one reference held; null for the tree's Desktop
    LPITEMIDLIST pidlFQ;         // absolute list, owned
    LPITEMIDLIST pidlRel;        // the item's own id, owned
    ULONG dwAttributes;          // SFGAO_ bits when the record was made
};

class CVizoShellManager : public CObject, public IVizoGlobalManager {
    DECLARE_DYNAMIC(CVizoShellManager)

public:
    using PFN_ILFindLastID = PUIDLIST_RELATIVE (*)(PCUIDLIST_RELATIVE);
    using PFN_SHChangeNotifyRegister = ULONG (*)(HWND, int, LONG, UINT, int, const SHChangeNotifyEntry*);
    using PFN_SHChangeNotifyDeregister = BOOL (*)(ULONG);
    using PFN_SHChangeNotification_Lock = HANDLE (*)(HANDLE, DWORD, PIDLIST_ABSOLUTE**, LONG*);
    using PFN_SHChangeNotification_Unlock = BOOL (*)(HANDLE);
    using PFN_SHCreateItemFromIDList = HRESULT (*)(PCIDLIST_ABSOLUTE, REFIID, void**);

    CVizoShellManager();
    ~CVizoShellManager() override;

    // ---- item lists ----
    LPITEMIDLIST CreateItem(UINT cbSize);
    void FreeItem(LPITEMIDLIST pidl);
    static LPITEMIDLIST GetNextItem(LPCITEMIDLIST pidl);
    // The first id's byte count; ids follow one another unaligned.
    static USHORT GetIdSize(LPCITEMIDLIST pidl);
    static int GetItemCount(LPCITEMIDLIST pidl);
    static UINT GetItemSize(LPCITEMIDLIST pidl);
    LPITEMIDLIST CopyItem(LPCITEMIDLIST pidlSource, BOOL bLastOnly = FALSE);
    LPITEMIDLIST ConcatenateItem(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2);
    // -1 for the Desktop (output untouched); else the parent's id count, the
    // parent's list in *ppidlParent (the caller frees it).
    int GetParentItem(LPCITEMIDLIST pidl, LPITEMIDLIST& pidlParent);
    // Parses a path into a new list (the caller frees it); *ppidl untouched
    // on failure.
    HRESULT ItemFromPath(LPCTSTR lpszPath, LPITEMIDLIST& pidl);
    BOOL IsControlPanel(LPCITEMIDLIST) const { return FALSE; } // this system has none
    BOOL IsMyComputer(LPCITEMIDLIST pidl) const;
    // Item classes, from the description the parent folder gives for its
    // child pidlRel; FALSE when the folder cannot describe it.
    BOOL IsCompressedFolder(IShellFolder* pParentFolder, LPCITEMIDLIST pidlRel) const;
    BOOL IsLibraries(IShellFolder* pParentFolder, LPCITEMIDLIST pidlRel) const;
    BOOL IsRecycleBin(IShellFolder* pParentFolder, LPCITEMIDLIST pidlRel) const;
    ULONG GetItemAttributes(LPCITEMIDLIST pidl);

    BOOL BrowseForFolder(CString& strOutFolder, CWnd* pWndParent = nullptr, LPCTSTR lplszInitialFolder = nullptr,
                         LPCTSTR lpszTitle = nullptr, UINT ulFlags = BIF_RETURNONLYFSDIRS, LPINT piFolderImage = nullptr,
                         BOOL bUseToolkitDialog = FALSE);

    // Looks shell32 up once (the next call tries again when it is missing).
    void LoadShellEntryPoints();
    BOOL AreEntryPointsLoaded() const { return m_hShell32 != nullptr; }

    // ---- stateless helpers ----
    static BOOL IsValidFileName(const CString& strName);
    // 0 "IconsOnly", 1 "NavPaneExpandToCurrentFolder", 2 "NavPaneShowAllFolders", 3 "Hidden".
    static BOOL GetExplorerAdvancedOption(int nOption);
    static BOOL GetDesktopRelativePath(CString strPath, CString& strResult);
    static BOOL MakeFullPath(CString& strPath, CString strBaseFolder, BOOL bMustExist = FALSE);
    BOOL ResolveShortcut(LPCTSTR lpszLinkPath, CString& strTarget, BOOL bResolve = FALSE, CWnd* pWndOwner = nullptr);

    // Frees a record made by the shell views.
    void FreeShellItemInfo(VIZOShellItemInfo* pInfo);

    PFN_ILFindLastID m_pfnILFindLastID = nullptr;
    PFN_SHChangeNotifyRegister m_pfnSHChangeNotifyRegister = nullptr;
    PFN_SHChangeNotifyDeregister m_pfnSHChangeNotifyDeregister = nullptr;
    PFN_SHChangeNotification_Lock m_pfnSHChangeNotification_Lock = nullptr;
    PFN_SHChangeNotification_Unlock m_pfnSHChangeNotification_Unlock = nullptr;
    PFN_SHCreateItemFromIDList m_pfnSHCreateItemFromIDList = nullptr;

protected:
    static int CALLBACK BrowseCallback(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

    IMalloc* m_pMalloc = nullptr;
    LPCTSTR m_lpszInitialPath = nullptr;
    HMODULE m_hShell32 = nullptr;
};

// The one manager, or null (the foundation's declaration keeps its type).
CVizoShellManager* VIZOGetShellManager();
