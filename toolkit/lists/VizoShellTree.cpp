/*
 * Shows the shell namespace as a tree whose folders are read when they expand and dropped when
 * they collapse. An item's data is a VIZOShellItemInfo record, made by Refresh or InsertItem and
 * freed when the control reports the item deleted, so a record pointer is good only until its item
 * goes. Expansion runs from the control's notification through OnItemExpanding to PopulateItem and
 * EnumObjects. A selection change steers the related list unless m_bSelectingByCode is set. Shell
 * changes enter through WindowProc and end in OnShellChange.
 */
#include "VizoShellTree.h"

#include "VizoRegisteredMessages.h"
#include "VizoShellList.h"

#include "GlobalMemory.h"

IMPLEMENT_DYNAMIC(CVizoShellTree, CVizoTreeCtrl)

IContextMenu2* CVizoShellTree::s_pContextMenu2 = nullptr;

namespace {

CVizoShellManager* TreeShellManager()
{
    return VIZOGetShellManager();
}

// Bounds the walk up a selection: a tree is never deeper than an item list.
constexpr int kMaxTreeDepth = static_cast<int>(kPlatformMaxItemIds) + 1;

} // namespace

CVizoShellTree::CVizoShellTree() = default;
CVizoShellTree::~CVizoShellTree() = default;

// Null for a null item and also for an item whose data is 0, so the result needs a test before
// use. The pointer dies with the item: a collapse with reset, DeleteItem or DeleteAllItems frees
// the record through TVN_DELETEITEMW.
VIZOShellItemInfo* CVizoShellTree::Info(HTREEITEM hItem) const
{
    return hItem != nullptr ? reinterpret_cast<VIZOShellItemInfo*>(GetItemData(hItem)) : nullptr;
}

void CVizoShellTree::PreSubclassWindow()
{
    CVizoTreeCtrl::PreSubclassWindow();
    // While m_bCreatingTree is set, WM_CREATE is being handled and WindowProc calls InitTree
    // itself afterwards. This call serves a control that already exists and is being subclassed;
    // without the test the tree could be filled twice.
    if (!m_bCreatingTree)
        InitTree();
}

void CVizoShellTree::InitTree()
{
    SHFILEINFOW sfi = {};
    auto hSmall = reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoW(L"/", 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    // The list is the system's shared one, and FromHandle wraps it without taking ownership.
    // OnGetItemIcon returns positions in this same list, so another list here would show the wrong
    // pictures.
    if (hSmall != nullptr)
        SetImageList(CImageList::FromHandle(hSmall), TVSIL_NORMAL);
    Refresh();
}

void CVizoShellTree::SetFlags(DWORD dwFlags, BOOL bRefresh)
{
    m_dwFlags = dwFlags;
    if (bRefresh && GetSafeHwnd() != nullptr)
        Refresh();
}

void CVizoShellTree::Refresh()
{
    CVizoShellManager* pManager = TreeShellManager();
    // Deleting the items frees their records through TVN_DELETEITEMW, so a caller that wants the
    // old selection back must copy its list first, as the SHCNE_DRIVEADD case does.
    DeleteAllItems();
    if (pManager == nullptr)
        return;
    LPITEMIDLIST pidl = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &pidl)) || pidl == nullptr)
        return;
    auto* pInfo = static_cast<VIZOShellItemInfo*>(::GlobalAlloc(GPTR, sizeof(VIZOShellItemInfo)));
    if (pInfo == nullptr) {
        pManager->FreeItem(pidl);
        return;
    }
    // GPTR zeroed the record, so pParentFolder stays null, which is how BindItemFolder and
    // ShowContextMenu recognise the Desktop. The record takes over pidl as its relative id and
    // gets a separate copy as its absolute list, because each is owned and freed on its own.
    pInfo->pidlRel = pidl;
    pInfo->pidlFQ = pManager->CopyItem(pidl);
    pInfo->dwAttributes = pManager->GetItemAttributes(pidl);
    TVINSERTSTRUCTW tvis = {};
    tvis.hParent = TVI_ROOT;
    tvis.hInsertAfter = TVI_LAST;
    CString strText = OnGetItemText(pInfo);
    tvis.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    tvis.item.pszText = strText.GetBuffer();
    tvis.item.iImage = OnGetItemIcon(pInfo, FALSE);
    tvis.item.iSelectedImage = OnGetItemIcon(pInfo, TRUE);
    tvis.item.lParam = reinterpret_cast<LPARAM>(pInfo);
    // The button is promised without looking, so that the root can be expanded below;
    // OnItemExpanding takes it away if nothing was found.
    tvis.item.cChildren = 1;
    HTREEITEM hRoot = CTreeCtrl::InsertItem(&tvis);
    strText.ReleaseBuffer();
    if (hRoot == nullptr) {
        pManager->FreeShellItemInfo(pInfo);
        return;
    }
    Expand(hRoot, TVE_EXPAND);
    SendMessage(TVM_SETSCROLLTIME, 100, 0);
}

CString CVizoShellTree::OnGetItemText(VIZOShellItemInfo* pItem)
{
    SHFILEINFOW sfi = {};
    if (pItem != nullptr &&
        ::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pItem->pidlFQ), 0, &sfi, sizeof(sfi), SHGFI_PIDL | SHGFI_DISPLAYNAME))
        return sfi.szDisplayName;
    return L"???";
}

int CVizoShellTree::OnGetItemIcon(VIZOShellItemInfo* pItem, BOOL bSelected)
{
    SHFILEINFOW sfi = {};
    // SHGFI_PIDL makes the first argument an item list instead of a path, hence the cast. The
    // selected state asks for the open icon, the normal state for the link overlay.
    const UINT flags = SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (bSelected ? SHGFI_OPENICON : SHGFI_LINKOVERLAY);
    if (pItem != nullptr && ::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pItem->pidlFQ), 0, &sfi, sizeof(sfi), flags))
        return sfi.iIcon;
    return -1;
}

// Adds one item with its record. With bConcatenate, pidlRel is a child id and the absolute list is
// built from pidlParent; without it, pidlRel is already absolute and pidlParent is not used. On
// success the record owns pidlRel, so the caller must not free it; when the item is filtered out
// or the control refuses it, null comes back and the list stays with the caller.
HTREEITEM CVizoShellTree::InsertItem(HTREEITEM hParent, IShellFolder* pParentFolder, LPITEMIDLIST pidlParent,
                                     LPITEMIDLIST pidlRel, BOOL bConcatenate)
{
    CVizoShellManager* pManager = TreeShellManager();
    if (pManager == nullptr || pParentFolder == nullptr || pidlRel == nullptr || OnFilterItem(pParentFolder, pidlRel))
        return nullptr;
    auto* pInfo = static_cast<VIZOShellItemInfo*>(::GlobalAlloc(GPTR, sizeof(VIZOShellItemInfo)));
    if (pInfo == nullptr)
        return nullptr;
    pParentFolder->AddRef();
    pInfo->pParentFolder = pParentFolder;
    // With parent ids 1 2 and child 3, the first branch keeps 3 and builds 1 2 3; the second keeps
    // 1 2 3 and copies out 3.
    if (bConcatenate) {
        pInfo->pidlRel = pidlRel;
        pInfo->pidlFQ = pManager->ConcatenateItem(pidlParent, pidlRel);
    } else {
        pInfo->pidlFQ = pidlRel;
        pInfo->pidlRel = pManager->CopyItem(pidlRel, TRUE);
    }
    if (pInfo->pidlFQ == nullptr || pInfo->pidlRel == nullptr) {
        pManager->FreeShellItemInfo(pInfo);
        return nullptr;
    }
    pInfo->dwAttributes = pManager->GetItemAttributes(pInfo->pidlFQ);

    CString strText = OnGetItemText(pInfo);
    TVINSERTSTRUCTW tvis = {};
    tvis.hParent = hParent;
    tvis.hInsertAfter = TVI_LAST;
    tvis.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    tvis.item.pszText = strText.GetBuffer();
    tvis.item.iImage = OnGetItemIcon(pInfo, FALSE);
    tvis.item.iSelectedImage = OnGetItemIcon(pInfo, TRUE);
    tvis.item.lParam = reinterpret_cast<LPARAM>(pInfo);
    if (pInfo->dwAttributes & SFGAO_SHARE) {
        tvis.item.mask |= TVIF_STATE;
        tvis.item.state |= INDEXTOOVERLAYMASK(1);
        tvis.item.stateMask |= TVIS_OVERLAYMASK;
    }
    if (pInfo->dwAttributes & SFGAO_GHOSTED) {
        tvis.item.mask |= TVIF_STATE;
        tvis.item.state |= TVIS_CUT;
        tvis.item.stateMask |= TVIS_CUT;
    }
    const BOOL bFiles = (m_dwFlags & SHCONTF_NONFOLDERS) != 0;
    // A folder without subfolders still gets a button when files are listed, since it may hold
    // some: with SHCONTF_NONFOLDERS, SFGAO_FOLDER alone gives 1, without it 0. The guess may be
    // wrong for an empty folder, and OnItemExpanding then clears the button after the first
    // attempt.
    tvis.item.cChildren = (pInfo->dwAttributes & SFGAO_HASSUBFOLDER) || (bFiles && (pInfo->dwAttributes & SFGAO_FOLDER)) ? 1 : 0;
    HTREEITEM hItem = CTreeCtrl::InsertItem(&tvis);
    strText.ReleaseBuffer();
    // The list that came from the caller is taken out of the record first, so that freeing the
    // record releases only the folder reference and the list made here. Otherwise the caller would
    // free the same list again.
    if (hItem == nullptr) {
        if (!bConcatenate)
            pInfo->pidlFQ = nullptr; // stays with the caller
        else
            pInfo->pidlRel = nullptr;
        pManager->FreeShellItemInfo(pInfo);
    }
    return hItem;
}

HRESULT CVizoShellTree::EnumObjects(HTREEITEM hParentItem, IShellFolder* pParentFolder, LPITEMIDLIST pidlParent)
{
    IEnumIDList* pEnum = nullptr;
    // A null owner window keeps the enumerator from showing any user interface. m_dwFlags is read
    // here, so flags set by SetFlags without a refresh apply only to folders read from then on.
    HRESULT hr = pParentFolder->EnumObjects(m_bEnumerateWithOwner ? GetSafeHwnd() : nullptr, m_dwFlags, &pEnum);
    if (FAILED(hr))
        return hr;
    // A folder may report success and still give no enumerator when it has nothing to list; the
    // loop below could not run on that.
    if (pEnum == nullptr)
        return E_POINTER;
    PITEMID_CHILD pidl = nullptr;
    ULONG fetched = 0;
    while (pEnum->Next(1, &pidl, &fetched) == S_OK && fetched == 1) {
        if (InsertItem(hParentItem, pParentFolder, pidlParent, pidl) == nullptr)
            ::ILFree(pidl); // filtered or refused: the id stays ours
        pidl = nullptr;
    }
    pEnum->Release();
    return S_OK;
}

// Hands the caller one reference to release, or null when the item cannot be bound as a folder.
// The Desktop has no parent to bind from, so it is asked for directly.
IShellFolder* CVizoShellTree::BindItemFolder(VIZOShellItemInfo* pInfo)
{
    IShellFolder* pFolder = nullptr;
    if (pInfo == nullptr)
        return nullptr;
    if (pInfo->pParentFolder == nullptr)
        ::SHGetDesktopFolder(&pFolder);
    else if (FAILED(pInfo->pParentFolder->BindToObject(pInfo->pidlRel, nullptr, IID_IShellFolder,
                                                        reinterpret_cast<void**>(&pFolder))))
        pFolder = nullptr;
    return pFolder;
}

// Reads the folder's contents below hItem, then sorts them by the folder's own order. Nothing
// already there is removed, so a second call without a collapse and reset in between would list
// the children twice.
void CVizoShellTree::PopulateItem(HTREEITEM hItem)
{
    VIZOShellItemInfo* pInfo = Info(hItem);
    if (pInfo == nullptr)
        return;
    SetRedraw(FALSE);
    IShellFolder* pFolder = BindItemFolder(pInfo);
    if (pFolder != nullptr) {
        EnumObjects(hItem, pFolder, pInfo->pidlFQ);
        TVSORTCB sort = {hItem, &CVizoShellTree::CompareProc, 0};
        SortChildrenCB(&sort);
        pFolder->Release();
    }
    SetRedraw(TRUE);
    RedrawWindow();
}

void CVizoShellTree::SetChildButton(HTREEITEM hItem, int cChildren)
{
    TVITEMW item = {};
    item.mask = TVIF_CHILDREN;
    item.hItem = hItem;
    item.cChildren = cChildren;
    SetItem(&item);
}

void CVizoShellTree::OnItemExpanding(NMTREEVIEWW* pNM)
{
    HTREEITEM hItem = pNM->itemNew.hItem;
    if (pNM->action == TVE_COLLAPSE) {
        // The selection inside a collapsing folder moves to the folder.
        HTREEITEM hSel = GetSelectedItem();
        int depth = 0;
        // The walk starts at the selection's parent, so a selection on the collapsing folder
        // itself is left alone. One further down has to move now, because the reset below deletes
        // the item it stands on.
        for (HTREEITEM h = hSel != nullptr ? GetParentItem(hSel) : nullptr; h != nullptr && depth < kMaxTreeDepth;
             h = GetParentItem(h), ++depth) {
            if (h == hItem) {
                SelectItem(hItem);
                break;
            }
        }
        // The children go, to be read again at the next expansion; the
        // reset itself notifies once more.
        if (!m_bCollapsing) {
            // The flag lets the nested notification pass without starting another reset, which
            // would otherwise call itself again and again.
            m_bCollapsing = TRUE;
            Expand(hItem, TVE_COLLAPSE | TVE_COLLAPSERESET);
            m_bCollapsing = FALSE;
        }
    } else if (pNM->action == TVE_EXPAND) {
        HTREEITEM hChild = GetChildItem(hItem);
        if (hChild == nullptr || GetItemData(hChild) == 0) {
            PopulateItem(hItem);
            // The button came from the attributes, but the flags or OnFilterItem may have left
            // nothing to show.
            if (GetChildItem(hItem) == nullptr)
                SetChildButton(hItem, 0);
        }
    }
}

int CALLBACK CVizoShellTree::CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM)
{
    auto* p1 = reinterpret_cast<VIZOShellItemInfo*>(lParam1);
    auto* p2 = reinterpret_cast<VIZOShellItemInfo*>(lParam2);
    if (p1 == nullptr || p2 == nullptr || p1->pParentFolder == nullptr)
        return 0;
    HRESULT hr = p1->pParentFolder->CompareIDs(0, p1->pidlRel, p2->pidlRel);
    // CompareIDs returns the order in the low 16 bits of the result as a signed number, so the
    // cast to short matters: 0xFFFF becomes -1, where a plain int would read 65535 and reverse the
    // order. A failed comparison counts as equal.
    return FAILED(hr) ? 0 : static_cast<short>(hr & 0xFFFF);
}

// ---- finding and selecting ----

HTREEITEM CVizoShellTree::FindItemByPidl(LPCITEMIDLIST pidl, HTREEITEM hItem)
{
    // Names compare exactly here: two names differing in case are two items.
    if (pidl == nullptr)
        return nullptr;
    if (hItem == nullptr)
        hItem = GetRootItem();
    // Depth first without recursion: a deep tree cannot exhaust the stack.
    HTREEITEM hStop = hItem;
    // Goes down to the first child, else to the next sibling, else climbs until an ancestor has
    // one. For a root with children A and B, where A holds A1, the order is root, A, A1, then up
    // to A and across to B. Climbing stops at hStop, so the siblings of the starting item are not
    // searched. Only loaded items can be found; nothing is expanded.
    HTREEITEM h = hItem;
    while (h != nullptr) {
        VIZOShellItemInfo* pInfo = Info(h);
        if (pInfo != nullptr && ::ILIsEqual(pInfo->pidlFQ, pidl))
            return h;
        HTREEITEM hNext = GetChildItem(h);
        while (hNext == nullptr && h != nullptr && h != hStop) {
            hNext = GetNextSiblingItem(h);
            if (hNext == nullptr)
                h = GetParentItem(h);
        }
        if (hNext == nullptr)
            break;
        h = hNext;
    }
    return nullptr;
}

BOOL CVizoShellTree::SelectPath(LPCTSTR lpszPath, BOOL bExpand)
{
    CVizoShellManager* pManager = TreeShellManager();
    LPITEMIDLIST pidl = nullptr;
    if (pManager == nullptr || FAILED(pManager->ItemFromPath(lpszPath, pidl)))
        return FALSE;
    BOOL bResult = SelectPath(pidl, bExpand);
    pManager->FreeItem(pidl);
    return bResult;
}

// Walks from the root towards pidl one id at a time, and selects the item it reaches without
// steering the related list. With bExpand, folders without loaded children are opened on the way
// and the exact item must be found; without it, the nearest loaded ancestor is accepted and the
// result is still TRUE. The caller keeps pidl.
BOOL CVizoShellTree::SelectPath(LPCITEMIDLIST pidl, BOOL bExpand)
{
    CVizoShellManager* pManager = TreeShellManager();
    if (pManager == nullptr || pidl == nullptr)
        return FALSE;
    const BOOL bVisible = IsWindowVisible();
    if (bVisible)
        SetRedraw(FALSE);
    BOOL bResult = FALSE;
    LPITEMIDLIST pidlTarget = pManager->CopyItem(pidl);
    while (pidlTarget != nullptr && !bResult) {
        const int n = CVizoShellManager::GetItemCount(pidlTarget);
        HTREEITEM hCurrent = GetRootItem();
        // The chain: the first k ids of the target, k = 1..n.
        for (int k = 1; k <= n && hCurrent != nullptr; ++k) {
            // Item records hold absolute lists, so each step compares against a prefix of the
            // target and not a single id. With ids of 20, 30 and 40 bytes, k = 2 gives cb = 50 and
            // a block of 52, the last two bytes being room for the zero count that ends a list.
            UINT cb = 0;
            LPCITEMIDLIST p = pidlTarget;
            for (int i = 0; i < k; ++i) {
                cb += CVizoShellManager::GetIdSize(p);
                p = CVizoShellManager::GetNextItem(p);
            }
            LPITEMIDLIST pidlStep = pManager->CreateItem(cb + sizeof(USHORT));
            if (pidlStep == nullptr) {
                hCurrent = nullptr;
                break;
            }
            std::memcpy(pidlStep, pidlTarget, cb);
            if (GetChildItem(hCurrent) == nullptr && bExpand)
                Expand(hCurrent, TVE_EXPAND);
            HTREEITEM hFound = nullptr;
            for (HTREEITEM h = GetChildItem(hCurrent); h != nullptr; h = GetNextSiblingItem(h)) {
                VIZOShellItemInfo* pInfo = Info(h);
                if (pInfo != nullptr && ::ILIsEqual(pInfo->pidlFQ, pidlStep)) {
                    hFound = h;
                    break;
                }
            }
            pManager->FreeItem(pidlStep);
            hCurrent = hFound;
        }
        // An empty list is the Desktop itself, which is the root item.
        if (n == 0)
            hCurrent = GetRootItem();
        if (hCurrent != nullptr) {
            // The old value is put back instead of FALSE because RefreshItem calls this with the
            // flag already set and still needs it afterwards.
            const BOOL bWasByCode = m_bSelectingByCode;
            m_bSelectingByCode = TRUE;
            SelectItem(hCurrent);
            m_bSelectingByCode = bWasByCode;
            if (GetChildItem(hCurrent) == nullptr && bExpand)
                Expand(hCurrent, TVE_EXPAND);
            EnsureVisible(hCurrent);
            bResult = TRUE;
            break;
        }
        // With bExpand the folders were opened where needed, so a missing step means the item is
        // not in the tree. Otherwise it may just not be loaded, and the target loses its last id
        // for another try: for 1 2 3 with only 1 loaded, the tries are 1 2 3, 1 2 and 1.
        if (bExpand)
            break;
        // The nearest loaded ancestor.
        LPITEMIDLIST pidlParent = nullptr;
        if (pManager->GetParentItem(pidlTarget, pidlParent) < 0) {
            break;
        }
        pManager->FreeItem(pidlTarget);
        pidlTarget = pidlParent;
    }
    pManager->FreeItem(pidlTarget);
    if (bVisible) {
        SetRedraw(TRUE);
        RedrawWindow();
    }
    return bResult;
}

// Gives the file system path of an item, or of the selection when htreeItem is null. strPath is
// emptied first and stays empty on FALSE, which is also the answer for items that have no path.
BOOL CVizoShellTree::GetItemPath(CString& strPath, HTREEITEM htreeItem)
{
    strPath.Empty();
    if (htreeItem == nullptr)
        htreeItem = GetSelectedItem();
    VIZOShellItemInfo* pInfo = Info(htreeItem);
    if (pInfo == nullptr || pInfo->pidlFQ == nullptr || pInfo->pidlRel == nullptr)
        return FALSE;
    WCHAR szPath[MAX_PATH] = {};
    IShellFolder* pFolder = BindItemFolder(pInfo);
    if (pFolder == nullptr) {
        // A plain file cannot be bound as a folder, so in a tree that lists files a failed bind is
        // no error and the path comes straight from the list.
        if ((m_dwFlags & SHCONTF_NONFOLDERS) && ::SHGetPathFromIDListW(pInfo->pidlFQ, szPath)) {
            strPath = szPath;
            return TRUE;
        }
        return FALSE;
    }
    ULONG attributes = SFGAO_FILESYSTEM | SFGAO_VALIDATE; // it may be gone since it was listed
    PCUITEMID_CHILD child = pInfo->pidlRel;
    // The root has no parent to ask, so it keeps the preset SFGAO_FILESYSTEM bit and goes on to
    // the path lookup.
    if (pInfo->pParentFolder != nullptr && FAILED(pInfo->pParentFolder->GetAttributesOf(1, &child, &attributes)))
        attributes = 0;
    BOOL bResult = FALSE;
    if ((attributes & SFGAO_FILESYSTEM) && ::SHGetPathFromIDListW(pInfo->pidlFQ, szPath)) {
        strPath = szPath;
        bResult = TRUE;
    }
    pFolder->Release();
    return bResult;
}

void CVizoShellTree::RefreshItem(HTREEITEM hItem)
{
    // A collapsed folder has dropped its children and reads them anew at its next expansion, so
    // there is nothing to refresh.
    if (hItem == nullptr || (GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) == 0)
        return;
    // Re-reading a folder above the selection keeps the selection where it
    // was and leaves the related list alone: a file appearing in an
    // ancestor is no reason to move the user.
    CVizoShellManager* pManager = TreeShellManager();
    VIZOShellItemInfo* pSel = Info(GetSelectedItem());
    // A copy is needed because the collapse can delete the selected item and its record with it.
    LPITEMIDLIST pidlSel = pManager != nullptr && pSel != nullptr ? pManager->CopyItem(pSel->pidlFQ) : nullptr;
    const BOOL bWasByCode = m_bSelectingByCode;
    m_bSelectingByCode = TRUE;
    SetRedraw(FALSE);
    Expand(hItem, TVE_COLLAPSE | TVE_COLLAPSERESET);
    Expand(hItem, TVE_EXPAND);
    // A selection inside the folder was moved to the folder by the collapse, and only then do the
    // lists differ. If the old item no longer exists, SelectPath finds nothing and the selection
    // stays on the folder.
    if (pidlSel != nullptr && GetSelectedItem() != nullptr && Info(GetSelectedItem()) != nullptr &&
        !::ILIsEqual(Info(GetSelectedItem())->pidlFQ, pidlSel))
        SelectPath(pidlSel, TRUE);
    SetRedraw(TRUE);
    m_bSelectingByCode = bWasByCode;
    if (pManager != nullptr)
        pManager->FreeItem(pidlSel);
}

void CVizoShellTree::SetItemPidl(HTREEITEM hItem, LPCITEMIDLIST pidl)
{
    CVizoShellManager* pManager = TreeShellManager();
    VIZOShellItemInfo* pInfo = Info(hItem);
    if (pManager == nullptr || pInfo == nullptr)
        return;
    // Both old lists are freed before pidl is copied, so pidl must not be one of the item's own
    // lists. The record's parent folder and attributes stay as they were.
    pManager->FreeItem(pInfo->pidlFQ);
    pManager->FreeItem(pInfo->pidlRel);
    pInfo->pidlFQ = pidl != nullptr ? pManager->CopyItem(pidl) : nullptr;
    pInfo->pidlRel = pidl != nullptr ? pManager->CopyItem(pidl, TRUE) : nullptr;
}

// Renames the file on disk first and then brings the item into line with it. A name that is empty
// after trimming, invalid, unchanged, or "." or ".." is refused, as are the root and items without
// a path. If the move works but no list can be made for the new path, the item is deleted and the
// result is FALSE, so FALSE does not prove that the disk is unchanged.
BOOL CVizoShellTree::RenameItem(HTREEITEM hItem, const CString& strNewName)
{
    CVizoShellManager* pManager = TreeShellManager();
    CString strName = strNewName;
    strName.Trim();
    if (pManager == nullptr || strName.IsEmpty() || !CVizoShellManager::IsValidFileName(strName) || strName == L"." ||
        strName == L"..")
        return FALSE;
    HTREEITEM hParent = GetParentItem(hItem);
    CString strOld, strFolder;
    if (hParent == nullptr || !GetItemPath(strOld, hItem) || !GetItemPath(strFolder, hParent))
        return FALSE;
    // The root folder's path already ends in the separator: the name "a" gives "/a" under "/" and
    // "/home/a" under "/home".
    if (strFolder.Right(1) != L"/")
        strFolder += L'/';
    const CString strNew = strFolder + strName;
    if (strNew == strOld || !::MoveFileW(strOld, strNew)) // exact: a change of case is a rename here
        return FALSE;
    LPITEMIDLIST pidl = nullptr;
    if (Info(hItem) != nullptr && SUCCEEDED(pManager->ItemFromPath(strNew, pidl))) {
        SetItemPidl(hItem, pidl);
        pManager->FreeItem(pidl);
        SetItemText(hItem, strName);
        return TRUE;
    }
    DeleteItem(hItem);
    return FALSE;
}

HTREEITEM CVizoShellTree::FindMyComputerItem()
{
    CVizoShellManager* pManager = TreeShellManager();
    HTREEITEM hRoot = GetRootItem();
    if (pManager == nullptr || hRoot == nullptr)
        return nullptr;
    // The root's children exist only while it is expanded, so a search without this could miss the
    // item.
    Expand(hRoot, TVE_EXPAND);
    for (HTREEITEM h = GetChildItem(hRoot); h != nullptr; h = GetNextSiblingItem(h)) {
        VIZOShellItemInfo* pInfo = Info(h);
        if (pInfo != nullptr && pManager->IsMyComputer(pInfo->pidlFQ))
            return h;
    }
    return nullptr;
}

HTREEITEM CVizoShellTree::InsertFolderByPath(HTREEITEM hParentItem, LPCTSTR lpszPath)
{
    CVizoShellManager* pManager = TreeShellManager();
    VIZOShellItemInfo* pParentInfo = Info(hParentItem);
    if (pManager == nullptr || pParentInfo == nullptr || lpszPath == nullptr)
        return nullptr;
    IShellFolder* pFolder = BindItemFolder(pParentInfo);
    if (pFolder == nullptr)
        return nullptr;
    LPITEMIDLIST pidl = nullptr;
    HTREEITEM hItem = nullptr;
    if (SUCCEEDED(pManager->ItemFromPath(lpszPath, pidl))) {
        // Only a child of the parent belongs under it.
        LPITEMIDLIST pidlParent = nullptr;
        // InsertItem stores pFolder as the item's parent folder, and later binding resolves the
        // item's last id against it, so a deeper descendant or a stranger would be looked up in
        // the wrong folder.
        if (pManager->GetParentItem(pidl, pidlParent) >= 0 && ::ILIsEqual(pidlParent, pParentInfo->pidlFQ))
            hItem = InsertItem(hParentItem, pFolder, pParentInfo->pidlFQ, pidl, FALSE);
        pManager->FreeItem(pidlParent);
        if (hItem == nullptr)
            pManager->FreeItem(pidl);
        else
            SetChildButton(hParentItem, 1);
    }
    pFolder->Release();
    return hItem;
}

// ---- the context menu ----

void CVizoShellTree::ShowContextMenu(CPoint point)
{
    // 1. One tree menu at a time.
    if (s_pContextMenu2 != nullptr)
        return;
    // 2. The item: the selection from the keyboard, else the one under the point.
    HTREEITEM hItem = nullptr;
    // The point (-1, -1) marks a menu called from the keyboard, which has no position of its own,
    // so the menu opens just below the item's text. For the mouse only a copy is converted to
    // client coordinates, since tracking needs the screen point.
    if (point.x == -1 && point.y == -1) {
        hItem = GetSelectedItem();
        CRect rect;
        if (hItem == nullptr || !GetItemRect(hItem, &rect, TRUE))
            return;
        ClientToScreen(&rect);
        point = CPoint(rect.left, rect.bottom + 1);
    } else {
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        hItem = HitTest(ptClient);
    }
    VIZOShellItemInfo* pInfo = Info(hItem);
    if (pInfo == nullptr || pInfo->pidlRel == nullptr)
        return;
    // 3. The item's menu from its parent folder (the Desktop for the root).
    IShellFolder* pParent = pInfo->pParentFolder;
    if (pParent != nullptr)
        pParent->AddRef();
    else if (FAILED(::SHGetDesktopFolder(&pParent)))
        pParent = nullptr;
    if (pParent == nullptr)
        return;
    CWnd* pOwner = GetParent();
    const HWND hwndOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
    // Both window handles are taken before tracking, which runs a message loop in which the tree
    // can be destroyed. After it, only local values and the static pointer are used until IsWindow
    // has confirmed the tree.
    const HWND hwndSelf = GetSafeHwnd();
    IContextMenu* pMenu = nullptr;
    PCUITEMID_CHILD child = pInfo->pidlRel;
    if (SUCCEEDED(pParent->GetUIObjectOf(hwndOwner, 1, &child, IID_IContextMenu, nullptr,
                                          reinterpret_cast<void**>(&pMenu))) &&
        pMenu != nullptr) {
        // 4. Filled and tracked; the shell draws its items through the shared pointer.
        if (HMENU hMenu = ::CreatePopupMenu()) {
            // Command ids start at 1, so that a result of 0 from the tracking can only mean that
            // nothing was chosen.
            if (SUCCEEDED(pMenu->QueryContextMenu(hMenu, 0, 1, 0x7FFF, CMF_EXPLORE))) {
                IContextMenu2* pMenu2 = nullptr;
                if (SUCCEEDED(pMenu->QueryInterface(IID_IContextMenu2, reinterpret_cast<void**>(&pMenu2))))
                    s_pContextMenu2 = pMenu2;
                const UINT idCmd = static_cast<UINT>(::TrackPopupMenuEx(
                    hMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, hwndSelf, nullptr));
                // 5. The tree may be gone by now.
                if (s_pContextMenu2 != nullptr) {
                    s_pContextMenu2->Release();
                    s_pContextMenu2 = nullptr;
                }
                if (::IsWindow(hwndSelf) && idCmd != 0) {
                    CWaitCursor wait;
                    CMINVOKECOMMANDINFO cmi = {};
                    cmi.cbSize = sizeof(cmi);
                    cmi.hwnd = hwndOwner;
                    // The shell expects the offset from the first id given to QueryContextMenu,
                    // not the id itself: choosing id 5 invokes command 4.
                    cmi.lpVerb = MAKEINTRESOURCEA(idCmd - 1);
                    cmi.nShow = SW_SHOWNORMAL;
                    if (SUCCEEDED(pMenu->InvokeCommand(&cmi)) && hwndOwner != nullptr && ::IsWindow(hwndOwner))
                        ::SendMessageW(hwndOwner, VIZOMSG_VIZOM_ON_AFTER_SHELL_COMMAND, idCmd,
                                       reinterpret_cast<LPARAM>(hwndSelf));
                }
                if (::IsWindow(hwndSelf))
                    ::SetFocus(hwndSelf);
            }
            ::DestroyMenu(hMenu);
        }
        pMenu->Release();
    }
    // 6.
    pParent->Release();
}

// ---- the related list ----

void CVizoShellTree::SetRelatedList(CVizoShellList* pShellList, BOOL bDelayOnKeyboard, BOOL bExpandToCurrent)
{
    // The tree and the list hold each other by window handle, not by pointer, and GetRelatedList
    // checks the handle before use. Both windows must exist when this is called, or a null handle
    // is stored.
    m_hwndRelatedList = pShellList != nullptr ? pShellList->GetSafeHwnd() : nullptr;
    m_bDelayOnKeyboard = bDelayOnKeyboard;
    m_bListSyncPending = TRUE;
    if (pShellList != nullptr) {
        pShellList->m_hwndRelatedTree = GetSafeHwnd();
        pShellList->m_bExpandToCurrent = bExpandToCurrent;
    }
}

CVizoShellList* CVizoShellTree::GetRelatedList() const
{
    if (m_hwndRelatedList == nullptr || !::IsWindow(m_hwndRelatedList))
        return nullptr;
    return dynamic_cast<CVizoShellList*>(CWnd::FromHandlePermanent(m_hwndRelatedList));
}

BOOL CVizoShellTree::SyncRelatedList()
{
    CVizoShellList* pList = GetRelatedList();
    VIZOShellItemInfo* pInfo = Info(GetSelectedItem());
    if (pList == nullptr || pInfo == nullptr)
        return FALSE;
    CWaitCursor wait;
    pList->m_bDrivenByTree = TRUE;
    pList->DisplayFolder(pInfo);
    pList->m_bDrivenByTree = FALSE;
    m_bListSyncPending = FALSE;
    return TRUE;
}

// ---- change notification ----

BOOL CVizoShellTree::EnableShellNotifications(LONG lEvents)
{
    // An event mask of 0 picks a default by what the tree lists; the two values differ only in the
    // lowest three bits, which are added when files are shown.
    if (lEvents == 0)
        lEvents = (m_dwFlags & SHCONTF_NONFOLDERS) ? 0x231FF : 0x231F8;
    m_lNotifyEvents = lEvents;
    return Register(GetSafeHwnd(), lEvents, TRUE);
}

LPITEMIDLIST CVizoShellTree::GetNotifyItem(BOOL& bFree)
{
    // Watching the Desktop recursively covers the namespace below it with one registration. The
    // list is made for this call, so Register is told to free it.
    bFree = TRUE;
    LPITEMIDLIST pidl = nullptr;
    ::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &pidl);
    return pidl;
}

void CVizoShellTree::OnShellChange(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2, LONG lEvent)
{
    CVizoShellManager* pManager = TreeShellManager();
    if (pManager == nullptr || pidl1 == nullptr)
        return;
    // Null when the changed item is not loaded; the cases that need the item then do nothing,
    // because a folder not yet read will be read afresh when it opens. A created item is not in
    // the tree yet, so that case looks for its parent.
    HTREEITEM hItem = FindItemByPidl(pidl1);
    switch (lEvent) {
    case SHCNE_RENAMEITEM:
    case SHCNE_RENAMEFOLDER:
        if (hItem != nullptr && pidl2 != nullptr) {
            SHFILEINFOW sfi = {};
            if (::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pidl2), 0, &sfi, sizeof(sfi), SHGFI_PIDL | SHGFI_DISPLAYNAME)) {
                SetItemText(hItem, sfi.szDisplayName);
                SetItemPidl(hItem, pidl2);
                VIZOShellItemInfo* pInfo = Info(hItem);
                // The loaded children still carry absolute lists that begin with the folder's old
                // id, so they are dropped and read again at the next expansion.
                if (pInfo != nullptr && (pInfo->dwAttributes & SFGAO_FOLDER))
                    Expand(hItem, TVE_COLLAPSE | TVE_COLLAPSERESET);
            }
        }
        break;
    case SHCNE_CREATE:
    case SHCNE_MKDIR: {
        LPITEMIDLIST pidlParent = nullptr;
        if (pManager->GetParentItem(pidl1, pidlParent) < 0)
            break;
        if (HTREEITEM hParent = FindItemByPidl(pidlParent)) {
            // RefreshItem skips a folder that is not expanded, so a parent without loaded children
            // is given its button and opened here.
            if (GetChildItem(hParent) == nullptr) {
                SetChildButton(hParent, 1);
                Expand(hParent, TVE_COLLAPSE | TVE_COLLAPSERESET);
                Expand(hParent, TVE_EXPAND);
            } else {
                RefreshItem(hParent);
            }
        }
        pManager->FreeItem(pidlParent);
        break;
    }
    case SHCNE_UPDATEDIR:
    case SHCNE_UPDATEITEM:
        RefreshItem(hItem);
        break;
    case SHCNE_DELETE:
    case SHCNE_RMDIR:
    case SHCNE_DRIVEREMOVED:
        if (hItem != nullptr) {
            HTREEITEM hParent = GetParentItem(hItem);
            // A selection that goes with the item moves to its parent without
            // steering the related list: the list hears the change itself.
            int depth = 0;
            for (HTREEITEM h = GetSelectedItem(); h != nullptr && hParent != nullptr && depth < kMaxTreeDepth;
                 h = GetParentItem(h), ++depth) {
                if (h == hItem) {
                    const BOOL bWasByCode = m_bSelectingByCode;
                    m_bSelectingByCode = TRUE;
                    SelectItem(hParent);
                    m_bSelectingByCode = bWasByCode;
                    break;
                }
            }
            if (GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED)
                Expand(hItem, TVE_COLLAPSE | TVE_COLLAPSERESET);
            // When the item is the parent's only child, collapsing the parent with reset deletes
            // it, and the button goes because nothing is left to open. Otherwise only the item
            // itself is deleted.
            if (hParent != nullptr && GetChildItem(hParent) == hItem && GetNextSiblingItem(hItem) == nullptr) {
                Expand(hParent, TVE_COLLAPSE | TVE_COLLAPSERESET);
                SetChildButton(hParent, 0);
            } else {
                DeleteItem(hItem);
            }
        }
        break;
    case SHCNE_MEDIAREMOVED:
        if (hItem != nullptr && (GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED))
            Expand(hItem, TVE_COLLAPSE | TVE_COLLAPSERESET);
        break;
    case SHCNE_DRIVEADD: {
        VIZOShellItemInfo* pSel = Info(GetSelectedItem());
        LPITEMIDLIST pidlSel = pSel != nullptr ? pManager->CopyItem(pSel->pidlFQ) : nullptr;
        Refresh();
        if (pidlSel != nullptr)
            SelectPath(pidlSel, TRUE);
        pManager->FreeItem(pidlSel);
        break;
    }
    default:
        break;
    }
}

// ---- messages ----

BOOL CVizoShellTree::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY) {
        auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
        switch (pHdr->code) {
        case TVN_ITEMEXPANDINGW:
            OnItemExpanding(reinterpret_cast<NMTREEVIEWW*>(lParam));
            *pResult = 0;
            return TRUE;
        // The record is freed here for a single delete, a reset and a full clear alike, so code
        // that deletes items must not free their records itself.
        case TVN_DELETEITEMW: {
            auto* pNM = reinterpret_cast<NMTREEVIEWW*>(lParam);
            if (CVizoShellManager* pManager = TreeShellManager())
                pManager->FreeShellItemInfo(reinterpret_cast<VIZOShellItemInfo*>(pNM->itemOld.lParam));
            *pResult = 0;
            return TRUE;
        }
        case TVN_ENDLABELEDITW: {
            auto* pDisp = reinterpret_cast<NMTVDISPINFOW*>(lParam);
            // A null text means that the edit was cancelled. The result is 0 either way, so the
            // control does not take over the typed text; RenameItem sets it once the file has
            // really moved.
            if (pDisp->item.pszText != nullptr)
                RenameItem(pDisp->item.hItem, pDisp->item.pszText);
            *pResult = 0;
            return TRUE;
        }
        case TVN_SELCHANGEDW: {
            auto* pNM = reinterpret_cast<NMTREEVIEWW*>(lParam);
            *pResult = 0;
            // A selection made by code leaves the related list alone and clears any waiting
            // update. FALSE marks the notification as not handled, so the parent can still see it.
            if (m_bSelectingByCode) {
                m_bListSyncPending = FALSE;
                return FALSE;
            }
            // Moving through the tree with the arrow keys would load a folder at each step, so the
            // list is only marked as out of date.
            if (pNM->action == TVC_BYKEYBOARD && m_bDelayOnKeyboard) {
                m_bListSyncPending = TRUE;
                return TRUE;
            }
            if (SyncRelatedList())
                return TRUE;
            break;
        }
        default:
            break;
        }
    }
    return CVizoTreeCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CVizoShellTree::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == VIZOMSG_VIZOM_ON_SHELL_NOTIFY)
        return OnShellNotifyMessage(wParam, lParam);
    switch (message) {
    case WM_CREATE: {
        // Returning -1 makes the window's creation fail, since without a manager the tree could
        // not show anything.
        if (TreeShellManager() == nullptr)
            return -1;
        m_bCreatingTree = TRUE;
        LRESULT r = CVizoTreeCtrl::WindowProc(message, wParam, lParam);
        if (r != -1)
            InitTree();
        m_bCreatingTree = FALSE;
        return r;
    }
    case WM_DESTROY:
        // The registration is given up while the window handle is still valid, and the list's link
        // back is cleared so that it does not keep the handle of a destroyed window.
        Unregister();
        if (CVizoShellList* pList = GetRelatedList())
            pList->m_hwndRelatedTree = nullptr;
        m_hwndRelatedList = nullptr;
        break;
    case TVM_EXPAND:
        // Collapsing by code drops the children too, as the user's does.
        if ((wParam & 3u) == TVE_COLLAPSE)
            wParam |= TVE_COLLAPSERESET;
        break;
    case WM_CONTEXTMENU:
        if (m_bContextMenu) {
            // The casts to short keep the sign: 0xFFFF becomes -1, which the keyboard test in
            // ShowContextMenu relies on, as do screens left of or above the main one.
            ShowContextMenu(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
            return 0;
        }
        break;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_INITMENUPOPUP:
        // The pointer is set only while ShowContextMenu tracks a menu; without this forwarding,
        // owner-drawn entries and submenus filled on opening would stay blank.
        if (s_pContextMenu2 != nullptr) {
            s_pContextMenu2->HandleMenuMsg(message, wParam, lParam);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN: {
        // A click on the selection brings a list that wandered off back to it.
        CVizoShellList* pList = GetRelatedList();
        if (pList != nullptr && !pList->m_bExpandToCurrent) {
            TVHITTESTINFO hit = {};
            hit.pt = CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            const UINT mask = (GetStyle() & TVS_FULLROWSELECT) ? 0x66u : 0x46u;
            HTREEITEM hHit = HitTest(&hit);
            VIZOShellItemInfo* pInfo = Info(hHit);
            // Clicking the item that is already selected brings no selection change, so the list
            // has to be steered from here.
            if (hHit != nullptr && hHit == GetSelectedItem() && (hit.flags & mask) != 0 && pInfo != nullptr) {
                pList->m_bDrivenByTree = TRUE;
                pList->DisplayFolderIfChanged(pInfo);
                pList->m_bDrivenByTree = FALSE;
                m_bListSyncPending = FALSE;
            }
        }
        break;
    }
    case WM_RBUTTONDOWN: {
        SetFocus();
        CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        // The selection moves to the item under the pointer before a menu opens; a click beside
        // the items leaves it where it was. The base class is not called, so the control's own
        // right-button handling does not run.
        if (HTREEITEM hItem = HitTest(pt))
            SelectItem(hItem);
        return 0;
    }
    default:
        break;
    }
    return CVizoTreeCtrl::WindowProc(message, wParam, lParam);
}
