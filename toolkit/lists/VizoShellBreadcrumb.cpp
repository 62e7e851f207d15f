/*
 * Shows the shell's folder tree as a breadcrumb. OnInitRoot gives the root the Desktop,
 * OnGetChildren enumerates one folder into child items, and FindItemByPidl walks from the root one
 * id at a time for both selection and shell change events. Each item's param points to a
 * VIZOShellItemInfo, which travels in a temporary CVizoBreadcrumbItem; once the control accepts
 * it, the temporary's lParam is zeroed and the item owns the record until WM_DELETEITEM frees it.
 * A new selection goes to the related list, or to the parent window when there is none.
 */
#include "VizoShellBreadcrumb.h"

#include "VizoEdit.h"
#include "VizoRegisteredMessages.h"
#include "VizoShellList.h"

#include "ControlDefs.h"
#include "GlobalMemory.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

IMPLEMENT_DYNAMIC(CVizoShellBreadcrumb, CVizoBreadcrumb)

namespace {

constexpr int kCrumbShellTextMax = MAX_PATH;
// Bounds a walk down an item list: no list holds more ids.
constexpr int kCrumbMaxIds = static_cast<int>(kPlatformMaxItemIds) + 1;

CVizoShellManager* CrumbShellManager()
{
    return VIZOGetShellManager();
}

} // namespace

CVizoShellBreadcrumb::CVizoShellBreadcrumb() = default;

CVizoShellBreadcrumb::~CVizoShellBreadcrumb()
{
    // The base destroys the window, which still reaches our WM_DESTROY and
    // frees the records while this object is whole.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CVizoShellBreadcrumb::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle, DWORD dwExStyle)
{
    return CVizoBreadcrumb::Create(rect, pParentWnd, nID, dwStyle, dwExStyle);
}

// ---- records ----

CVizoBreadcrumbItem* CVizoShellBreadcrumb::NewItemInfo()
{
    // The caller owns the result and ends it with FreeItemInfo, which also frees the text buffer.
    // cchTextMax counts the terminating zero.
    auto* pInfo = new CVizoBreadcrumbItem;
    pInfo->pszText = new WCHAR[kCrumbShellTextMax];
    pInfo->pszText[0] = 0;
    pInfo->cchTextMax = kCrumbShellTextMax;
    return pInfo;
}

// Frees the shell record too while lParam still points to it. Whoever hands the record to an item
// must therefore zero lParam first, or the item would be left with freed memory.
void CVizoShellBreadcrumb::FreeItemInfo(CVizoBreadcrumbItem* pInfo)
{
    if (pInfo == nullptr)
        return;
    if (auto* pShell = reinterpret_cast<VIZOShellItemInfo*>(pInfo->lParam)) {
        if (CVizoShellManager* pManager = CrumbShellManager()) {
            // The other branch does the same by hand: both id lists, the reference taken on the
            // parent folder, then the block from GlobalAlloc.
            pManager->FreeShellItemInfo(pShell);
        } else {
            ::ILFree(pShell->pidlFQ);
            ::ILFree(pShell->pidlRel);
            if (pShell->pParentFolder != nullptr)
                pShell->pParentFolder->Release();
            ::GlobalFree(pShell);
        }
    }
    delete[] pInfo->pszText;
    delete pInfo;
}

// Takes over pidlRel in every case: it ends up in the record or is freed on failure, so callers
// must not free it afterwards. pidlParent is only copied, and pParentFolder gets a reference of
// its own. On FALSE no record has been attached to pInfo, which the caller still has to free.
BOOL CVizoShellBreadcrumb::InitItemInfo(CVizoBreadcrumbItem* pInfo, LPITEMIDLIST pidlRel, IShellFolder* pParentFolder,
                                        LPCITEMIDLIST pidlParent, BOOL bConcatenate)
{
    if (pInfo == nullptr) {
        ::ILFree(pidlRel);
        return FALSE;
    }
    if (pInfo->pszText != nullptr && pInfo->cchTextMax > 0)
        pInfo->pszText[0] = 0;
    pInfo->iImage = -1;
    CVizoShellManager* pManager = CrumbShellManager();
    if (pidlRel == nullptr)
        return FALSE;
    if (pManager == nullptr) {
        ::ILFree(pidlRel);
        return FALSE;
    }
    // GPTR zero-fills the block, so a record given up halfway holds null for whatever was not set
    // yet.
    auto* pShell = static_cast<VIZOShellItemInfo*>(::GlobalAlloc(GPTR, sizeof(VIZOShellItemInfo)));
    if (pShell == nullptr) {
        pManager->FreeItem(pidlRel);
        return FALSE;
    }
    pShell->pidlRel = pidlRel;
    if (pParentFolder != nullptr && pidlParent != nullptr) {
        // With bConcatenate, pidlParent is the folder's full list and the child's id is appended:
        // [A][B] and [C] give [A][B][C]. Without it, pidlParent is already the full list of the
        // item itself and is just copied.
        pShell->pidlFQ = bConcatenate ? pManager->ConcatenateItem(pidlParent, pidlRel) : pManager->CopyItem(pidlParent);
        pParentFolder->AddRef();
        pShell->pParentFolder = pParentFolder;
    } else {
        // Without a parent, as for the root, pidlRel is itself the full list.
        pShell->pidlFQ = pManager->CopyItem(pidlRel);
    }
    if (pShell->pidlFQ == nullptr) {
        pManager->FreeShellItemInfo(pShell);
        return FALSE;
    }
    SHFILEINFOW sfi = {};
    // SHGFI_PIDL makes the shell read the first argument as an id list instead of a path. If the
    // call fails the record is still kept, with empty text and image -1.
    if (::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pShell->pidlFQ), 0, &sfi, sizeof(sfi),
                         SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON | SHGFI_DISPLAYNAME |
                             SHGFI_ATTRIBUTES)) {
        pInfo->iImage = sfi.iIcon;
        pShell->dwAttributes = sfi.dwAttributes;
        if (pInfo->pszText != nullptr && pInfo->cchTextMax > 0) {
            std::wcsncpy(pInfo->pszText, sfi.szDisplayName, static_cast<size_t>(pInfo->cchTextMax) - 1);
            // wcsncpy writes no terminator when the name fills the count. With 260 characters of
            // room, at most 259 are copied and the last is set to zero here.
            pInfo->pszText[pInfo->cchTextMax - 1] = 0;
        }
    }
    pInfo->lParam = reinterpret_cast<LPARAM>(pShell);
    pInfo->bDynamic = TRUE;
    return TRUE;
}

// The record stays the item's property, and the pointer holds only as long as the item does.
VIZOShellItemInfo* CVizoShellBreadcrumb::GetShellInfo(HBREADCRUMBITEM hItem) const
{
    return hItem != nullptr ? reinterpret_cast<VIZOShellItemInfo*>(GetItemParam(hItem)) : nullptr;
}

// Returns a counted reference that the caller must Release, or null when binding fails. A record
// without a parent folder is the root, and its folder comes straight from SHGetDesktopFolder, as
// there is nothing to bind from.
IShellFolder* CVizoShellBreadcrumb::BindItemFolder(const VIZOShellItemInfo* pInfo) const
{
    IShellFolder* pFolder = nullptr;
    if (pInfo == nullptr)
        return nullptr;
    if (pInfo->pParentFolder == nullptr) {
        if (FAILED(::SHGetDesktopFolder(&pFolder)))
            pFolder = nullptr;
    } else if (FAILED(pInfo->pParentFolder->BindToObject(pInfo->pidlRel, nullptr, IID_IShellFolder,
                                                          reinterpret_cast<void**>(&pFolder)))) {
        pFolder = nullptr;
    }
    return pFolder;
}

// ---- the root and the children ----

void CVizoShellBreadcrumb::OnInitRoot()
{
    if (CrumbShellManager() == nullptr)
        return;
    SHFILEINFOW sfi = {};
    const auto hSmall = reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoW(L"/", 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    // The handle is the system's shared image list, so it is never destroyed here. The iImage
    // values set in InitItemInfo are indexes into it.
    if (hSmall != nullptr)
        SendMessage(BCCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(hSmall));
    LPITEMIDLIST pidl = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &pidl)) || pidl == nullptr)
        return;
    CVizoBreadcrumbItem* pInfo = NewItemInfo();
    // pidl belongs to InitItemInfo from here on, whether it succeeds or not.
    if (InitItemInfo(pInfo, pidl, nullptr, nullptr, FALSE)) {
        pInfo->mask = BCCIF_TEXT | BCCIF_TOOLTIP | BCCIF_IMAGE | BCCIF_DYNAMIC | BCCIF_PARAM;
        const HBREADCRUMBITEM hRoot = reinterpret_cast<HBREADCRUMBITEM>(SendMessage(BCCM_GETROOT));
        // A root that already holds a record (a second call) gives it up first.
        VIZOShellItemInfo* pOld = GetShellInfo(hRoot);
        // pOld had to be read before this message, because afterwards the root's param is the new
        // record. It is freed only if the root accepted the new one; on failure the root keeps the
        // old.
        if (SendMessage(BCCM_SETITEM, reinterpret_cast<WPARAM>(hRoot), reinterpret_cast<LPARAM>(pInfo))) {
            pInfo->lParam = 0; // the root holds it now
            if (pOld != nullptr)
                CrumbShellManager()->FreeShellItemInfo(pOld);
        }
    }
    FreeItemInfo(pInfo);
}

void CVizoShellBreadcrumb::OnGetChildren(HBREADCRUMBITEM hParent)
{
    CWaitCursor wait;
    std::vector<CVizoBreadcrumbItem*> children;
    // An item without a shell record gets no enumerated children, but OnFilterChildren is still
    // called with the empty list. A folder that cannot be bound returns before that.
    if (VIZOShellItemInfo* pShell = GetShellInfo(hParent)) {
        IShellFolder* pFolder = BindItemFolder(pShell);
        if (pFolder == nullptr)
            return;
        IEnumIDList* pEnum = nullptr;
        // An excluded folder is not enumerated at all. The owner window lets the shell show
        // prompts of its own during enumeration; null keeps it silent.
        if (!IsItemExcluded(pShell->pParentFolder, pShell->pidlRel) &&
            SUCCEEDED(pFolder->EnumObjects(m_bEnumerateWithOwner ? GetSafeHwnd() : nullptr, m_dwEnumFlags, &pEnum)) &&
            pEnum != nullptr) {
            PITEMID_CHILD pidl = nullptr;
            ULONG fetched = 0;
            // One id per call, each owned by this loop: an excluded one is freed at once, the
            // others go to InitItemInfo with the folder's full list to be appended to.
            while (pEnum->Next(1, &pidl, &fetched) == S_OK && fetched == 1) {
                if (IsItemExcluded(pFolder, pidl)) {
                    ::ILFree(pidl);
                } else {
                    CVizoBreadcrumbItem* pInfo = NewItemInfo();
                    if (InitItemInfo(pInfo, pidl, pFolder, pShell->pidlFQ, TRUE))
                        children.push_back(pInfo);
                    else
                        FreeItemInfo(pInfo);
                }
                pidl = nullptr;
            }
        }
        if (pEnum != nullptr)
            pEnum->Release();
        pFolder->Release();
    }
    OnFilterChildren(hParent, children);
    // The sort ignores case by collation, and names that compare equal keep the order in which the
    // shell gave them.
    std::stable_sort(children.begin(), children.end(), [](const CVizoBreadcrumbItem* a, const CVizoBreadcrumbItem* b) {
        return CString(a->pszText).CollateNoCase(b->pszText) < 0;
    });
    for (CVizoBreadcrumbItem* pInfo : children) {
        if (pInfo == nullptr)
            continue;
        // "..." stands for no folder of its own: not shown, and its shell
        // record goes with the temporary record.
        if (::wcscmp(pInfo->pszText, L"...") != 0) {
            pInfo->mask = BCCIF_ALL;
            pInfo->hParent = hParent;
            // If the insertion fails, lParam stays set and FreeItemInfo below frees the record
            // along with the text.
            if (SendMessage(BCCM_INSERTITEM, 0, reinterpret_cast<LPARAM>(pInfo)) != 0)
                pInfo->lParam = 0; // the item holds it now
        }
        FreeItemInfo(pInfo);
    }
}

// ---- finding and selecting ----

HBREADCRUMBITEM CVizoShellBreadcrumb::FindItemByPidl(LPCITEMIDLIST pidl)
{
    if (pidl == nullptr)
        return nullptr;
    HBREADCRUMBITEM hCurrent = GetRootItem();
    const int nIds = CVizoShellManager::GetItemCount(pidl);
    // An empty id list is the Desktop, which is the root.
    if (nIds == 0)
        return hCurrent;
    // Down from the Desktop one id a level; names compare exactly here,
    // as the shell's own lists do (what an id notes of its item aside).
    LPCITEMIDLIST p = pidl;
    // For [A][B], level 1 looks for A among the root's children and level 2 for B among A's. The
    // first level without a match sets hCurrent to null, which ends the walk and is the result.
    for (int level = 1; level <= nIds && level <= kCrumbMaxIds && hCurrent != nullptr; ++level) {
        LPITEMIDLIST pidlLevel = ::ILCloneFirst(p);
        p = CVizoShellManager::GetNextItem(p);
        HBREADCRUMBITEM hFound = nullptr;
        const int nChildren = pidlLevel != nullptr ? GetChildCount(hCurrent) : 0;
        for (int i = nChildren - 1; i >= 0 && hFound == nullptr; --i) {
            const HBREADCRUMBITEM hChild = GetChild(hCurrent, i);
            const VIZOShellItemInfo* pShell = GetShellInfo(hChild);
            // The walk has already matched the ancestors, so only the last id is compared, along
            // with the depth. The null test passes over a record whose lists OnShellChange has
            // cleared.
            if (pShell != nullptr && pShell->pidlFQ != nullptr &&
                CVizoShellManager::GetItemCount(pShell->pidlFQ) == level &&
                ::ILIsEqual(::ILFindLastID(pShell->pidlFQ), pidlLevel))
                hFound = hChild;
        }
        ::ILFree(pidlLevel);
        hCurrent = hFound;
    }
    return hCurrent;
}

// pidl stays the caller's. When the folder is not found in the tree the selection is left alone.
BOOL CVizoShellBreadcrumb::SelectPidl(LPCITEMIDLIST pidl)
{
    const HBREADCRUMBITEM hItem = FindItemByPidl(pidl);
    if (hItem == nullptr)
        return FALSE;
    SelectItem(hItem);
    return TRUE;
}

BOOL CVizoShellBreadcrumb::SelectDesktop()
{
    LPITEMIDLIST pidl = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &pidl)) || pidl == nullptr)
        return FALSE;
    const BOOL bResult = SelectPidl(pidl);
    ::ILFree(pidl);
    return bResult;
}

// An empty path means the Desktop. The delimiter matters only when the base takes over, which
// happens without a shell manager or when the path gives no id list.
BOOL CVizoShellBreadcrumb::SelectPath(const CString& strPath, wchar_t chDelimiter)
{
    CVizoShellManager* pManager = CrumbShellManager();
    if (pManager == nullptr)
        return CVizoBreadcrumb::SelectPath(strPath, chDelimiter);
    LPITEMIDLIST pidl = nullptr;
    const BOOL bDesktop = strPath.IsEmpty();
    HRESULT hr = bDesktop ? ::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &pidl)
                          : pManager->ItemFromPath(strPath, pidl);
    if (FAILED(hr) || pidl == nullptr)
        return CVizoBreadcrumb::SelectPath(strPath, chDelimiter);
    // A path the shell knows but the tree does not hold gives FALSE; the base is not tried then.
    const BOOL bResult = SelectPidl(pidl);
    pManager->FreeItem(pidl);
    // The Desktop may have been selected already: the list or parent hears anyway.
    if (bDesktop)
        OnSelectionChanged(GetSelectedItem());
    return bResult;
}

CString CVizoShellBreadcrumb::GetItemPath(HBREADCRUMBITEM hItem, wchar_t chDelimiter) const
{
    const VIZOShellItemInfo* pShell = GetShellInfo(hItem);
    // Empty for an item without a record, and for one whose lists were cleared on removal.
    if (pShell == nullptr || pShell->pidlFQ == nullptr)
        return CString();
    WCHAR szPath[MAX_PATH] = {};
    if (!::SHGetPathFromIDListW(pShell->pidlFQ, szPath))
        return CVizoBreadcrumb::GetItemPath(hItem, chDelimiter); // a virtual folder: its names
    CString strPath = szPath;
    // Paths here separate with '/', which stands where the backslash would;
    // another delimiter takes its place.
    if (chDelimiter != L'\\' && chDelimiter != L'/')
        strPath.Replace(L'/', chDelimiter);
    return strPath;
}

// ---- the related list and the parent ----

void CVizoShellBreadcrumb::OnSelectionChanged(HBREADCRUMBITEM hSelected)
{
    // A related list takes the place of the parent's message: with one set, the parent is not
    // told, even if the selected item has no record to display.
    if (CVizoShellList* pList = GetRelatedList()) {
        if (VIZOShellItemInfo* pShell = GetShellInfo(hSelected))
            pList->DisplayFolderIfChanged(pShell);
        return;
    }
    // SendMessage returns only after the parent has handled the change, and the message carries no
    // folder, so the parent has to ask for the selection itself.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(VIZOMSG_VIZOM_CHANGE_CURRENT_FOLDER, 0, 0);
}

void CVizoShellBreadcrumb::SetRelatedList(CVizoShellList* pShellList)
{
    const HWND hwnd = pShellList != nullptr ? pShellList->GetSafeHwnd() : nullptr;
    // The same handle means nothing to do, except for a list that has no window yet: its handle is
    // null like the unset member, but the link back to this control still has to be made.
    if (hwnd == m_hwndRelatedList && (hwnd != nullptr || pShellList == nullptr))
        return;
    m_hwndRelatedList = hwnd;
    if (pShellList == nullptr)
        return;
    pShellList->m_hwndRelatedBreadcrumb = GetSafeHwnd();
    if (GetSafeHwnd() != nullptr) {
        // The list is brought to the current selection at once, without waiting for the next
        // change.
        if (VIZOShellItemInfo* pShell = GetShellInfo(GetSelectedItem()))
            pShellList->DisplayFolderIfChanged(pShell);
    }
}

CVizoShellList* CVizoShellBreadcrumb::GetRelatedList() const
{
    // The list is kept as a window handle, not a pointer, so one destroyed meanwhile is noticed
    // here. FromHandlePermanent makes no temporary object, and the cast gives null if the handle
    // now belongs to a window of another class.
    if (m_hwndRelatedList == nullptr || !::IsWindow(m_hwndRelatedList))
        return nullptr;
    return dynamic_cast<CVizoShellList*>(CWnd::FromHandlePermanent(m_hwndRelatedList));
}

void CVizoShellBreadcrumb::SetEnumFlags(DWORD dwFlags)
{
    if (dwFlags == m_dwEnumFlags)
        return;
    // The flags are used when OnGetChildren enumerates, so items already read would not follow
    // them. That is why the tree is emptied and started again from the root, losing the opened
    // levels. Before the window exists, storing the flags is enough.
    m_dwEnumFlags = dwFlags;
    if (GetSafeHwnd() != nullptr) {
        SendMessage(BCCM_DELETEALL);
        OnInitRoot(); // the fresh root is the Desktop again
    }
}

// ---- editing ----

CVizoEdit* CVizoShellBreadcrumb::CreateInplaceEdit(CWnd* pParent, const CRect& rect, UINT nID)
{
    // Auto-completion reports absent on this system: the plain editor.
    return CVizoBreadcrumb::CreateInplaceEdit(pParent, rect, nID);
}

BOOL CVizoShellBreadcrumb::CanSelectEditedPath(CString& strText)
{
    CString strPath = strText;
    // Works on a copy, so strText keeps what was typed if no full path can be made. The selected
    // folder's path serves as the base for relative input.
    if (!CVizoShellManager::MakeFullPath(strPath, GetItemPath(GetSelectedItem(), L'/'), TRUE))
        return FALSE;
    strText = strPath;
    return TRUE;
}

// ---- change notification ----

BOOL CVizoShellBreadcrumb::EnableShellNotifications(LONG lEvents)
{
    // Zero asks for the default set: folders made, removed or renamed, and drives or media coming
    // and going. Registration needs the window handle, so call this after Create; WM_DESTROY
    // undoes it.
    if (lEvents == 0)
        lEvents = SHCNE_MKDIR | SHCNE_RMDIR | SHCNE_MEDIAINSERTED | SHCNE_MEDIAREMOVED | SHCNE_DRIVEREMOVED |
                  SHCNE_DRIVEADD | SHCNE_RENAMEFOLDER;
    return Register(GetSafeHwnd(), lEvents, TRUE);
}

LPITEMIDLIST CVizoShellBreadcrumb::GetNotifyItem(BOOL& bFree)
{
    // The caller has to free the returned list. The Desktop is the root of the shell's tree, and
    // it is null if the shell cannot supply it.
    bFree = TRUE;
    LPITEMIDLIST pidl = nullptr;
    ::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &pidl);
    return pidl;
}

// Adds one folder, given by its full id list, below hParent. The list stays the caller's. FALSE
// covers a folder already there as well as a failure.
BOOL CVizoShellBreadcrumb::InsertShellItem(HBREADCRUMBITEM hParent, LPCITEMIDLIST pidl, BOOL bCheck)
{
    CVizoShellManager* pManager = CrumbShellManager();
    VIZOShellItemInfo* pParentShell = GetShellInfo(hParent);
    if (pManager == nullptr || pidl == nullptr || pParentShell == nullptr)
        return FALSE;
    // Children not read yet are read now, so that reading them later cannot
    // bring the new one a second time; one already there is not added again.
    const int nChildren = GetChildCount(hParent);
    for (int i = 0; i < nChildren; ++i) {
        const VIZOShellItemInfo* pChild = GetShellInfo(GetChild(hParent, i));
        if (pChild != nullptr && ::ILIsEqual(pChild->pidlFQ, pidl))
            return FALSE;
    }
    // The name check catches a folder that is already present under an id list that does not
    // compare equal to pidl. If the shell gives no name, the check is skipped.
    if (bCheck) {
        SHFILEINFOW sfi = {};
        if (::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pidl), 0, &sfi, sizeof(sfi), SHGFI_PIDL | SHGFI_DISPLAYNAME)) {
            for (int i = 0; i < nChildren; ++i) {
                // Names compare exactly: two names differing in case are two folders.
                if (GetItemText(GetChild(hParent, i)) == sfi.szDisplayName)
                    return FALSE;
            }
        }
    }
    IShellFolder* pFolder = BindItemFolder(pParentShell);
    if (pFolder == nullptr)
        return FALSE;
    CVizoBreadcrumbItem* pInfo = NewItemInfo();
    BOOL bResult = FALSE;
    // pidl is already complete, hence FALSE for bConcatenate: it is copied as pidlFQ, while the
    // copy made with TRUE supplies pidlRel, which must be relative to pFolder.
    if (InitItemInfo(pInfo, pManager->CopyItem(pidl, TRUE), pFolder, pidl, FALSE)) {
        pInfo->mask = BCCIF_ALL;
        pInfo->hParent = hParent;
        if (SendMessage(BCCM_INSERTITEM, 0, reinterpret_cast<LPARAM>(pInfo)) != 0) {
            pInfo->lParam = 0;
            bResult = TRUE;
        }
    }
    FreeItemInfo(pInfo);
    // Ends only the reference from BindItemFolder; the record took its own in InitItemInfo.
    pFolder->Release();
    return bResult;
}

void CVizoShellBreadcrumb::OnShellChange(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2, LONG lEvent)
{
    CVizoShellManager* pManager = CrumbShellManager();
    // Both id lists belong to the caller; whatever is kept from them below is a copy.
    if (pManager == nullptr || pidl1 == nullptr)
        return;
    switch (lEvent) {
    case SHCNE_MKDIR:
    case SHCNE_DRIVEADD: {
        LPITEMIDLIST pidlParent = nullptr;
        if (pManager->GetParentItem(pidl1, pidlParent) <= 0) {
            pManager->FreeItem(pidlParent);
            break; // the Desktop's own entries are not followed
        }
        // A parent that is not found in the tree has no item to add to, and the event is dropped.
        if (HBREADCRUMBITEM hParent = FindItemByPidl(pidlParent))
            InsertShellItem(hParent, pidl1, TRUE);
        pManager->FreeItem(pidlParent);
        break;
    }
    case SHCNE_RMDIR:
    case SHCNE_DRIVEREMOVED:
        // The root is left out because an id list for the Desktop matches it, and deleting it
        // would take the whole tree along.
        if (HBREADCRUMBITEM hItem = FindItemByPidl(pidl1); hItem != nullptr && hItem != GetRootItem()) {
            if (VIZOShellItemInfo* pShell = GetShellInfo(hItem)) {
                pManager->FreeItem(pShell->pidlFQ);
                pManager->FreeItem(pShell->pidlRel);
                // DeleteItem leads to WM_DELETEITEM, where the rest of the record is freed. The
                // lists are gone by then, so without the nulls they would be freed a second time.
                pShell->pidlFQ = nullptr;
                pShell->pidlRel = nullptr;
            }
            DeleteItem(hItem);
        }
        break;
    case SHCNE_RENAMEFOLDER:
        if (HBREADCRUMBITEM hItem = FindItemByPidl(pidl1); hItem != nullptr && pidl2 != nullptr) {
            VIZOShellItemInfo* pShell = GetShellInfo(hItem);
            SHFILEINFOW sfi = {};
            // The new name is fetched before anything is changed, so a failure leaves the item
            // with its old text and lists.
            if (pShell == nullptr ||
                !::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pidl2), 0, &sfi, sizeof(sfi), SHGFI_PIDL | SHGFI_DISPLAYNAME))
                break;
            SetItemText(hItem, sfi.szDisplayName);
            pManager->FreeItem(pShell->pidlFQ);
            pManager->FreeItem(pShell->pidlRel);
            // pidl2 is the folder's new full list. Both lists are replaced together, because
            // BindItemFolder uses the relative one and FindItemByPidl the full one.
            pShell->pidlFQ = pManager->CopyItem(pidl2);
            pShell->pidlRel = pManager->CopyItem(pidl2, TRUE);
        }
        break;
    default:
        break;
    }
}

// ---- messages ----

BOOL CVizoShellBreadcrumb::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // MFC hands a control's WM_DELETEITEM, sent to its parent, back to the control through here.
    // This is where a record owned by an item ends, which is why the insertion code zeroes lParam
    // after a success.
    if (message == WM_DELETEITEM && lParam != 0) {
        const auto* pDelete = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
        if (pDelete->hwndItem == m_hWnd) {
            if (CVizoShellManager* pManager = CrumbShellManager())
                pManager->FreeShellItemInfo(reinterpret_cast<VIZOShellItemInfo*>(pDelete->itemData));
            if (pResult != nullptr)
                *pResult = TRUE;
            // TRUE marks the message as handled, so the parent's own handler does not get it.
            // Items of other windows go to the base.
            return TRUE;
        }
    }
    return CVizoBreadcrumb::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CVizoShellBreadcrumb::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The second test matters if the message id is 0: WM_NULL, which is also 0, would otherwise be
    // taken for a shell notification.
    if (message == VIZOMSG_VIZOM_ON_SHELL_NOTIFY && message != 0)
        return OnShellNotifyMessage(wParam, lParam);
    if (message == WM_DESTROY) {
        // Done while the handle is still valid, so no notification arrives for a dead window. The
        // list's link back is cleared before m_hwndRelatedList, since GetRelatedList needs that
        // member to find the list.
        Unregister();
        if (CVizoShellList* pList = GetRelatedList())
            pList->m_hwndRelatedBreadcrumb = nullptr;
        m_hwndRelatedList = nullptr;
    }
    return CVizoBreadcrumb::WindowProc(message, wParam, lParam);
}
