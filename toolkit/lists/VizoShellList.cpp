/*
 * Shows the contents of one shell folder in a list control and keeps it current. DisplayFolder
 * binds the folder, replaces the current folder and its absolute id list, and refills the rows
 * through EnumObjects and AddItem; each row's lParam owns a record that LVN_DELETEITEM gives back.
 * Texts and icons are fetched when the control asks for them, and thumbnails come from one worker
 * thread that hands its results over by sent messages. A generation counter rejects thumbnail
 * results that no longer fit the rows. Navigation, renames and new folders are passed on to the
 * related tree and breadcrumb.
 */
#include "VizoShellList.h"

#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoShellBreadcrumb.h"
#include "VizoShellTree.h"
#include "VizoToolBarImages.h"

#include "Bstr.h"
#include "FileApi.h"
#include "GlobalMemory.h"
#include "Kernel.h"
#include "LocaleFormat.h"
#include "SystemTime.h"
#include "Variant.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cwchar>
#include <vector>

IMPLEMENT_DYNAMIC(CVizoShellList, CVizoListCtrl)

std::atomic<bool> CVizoShellList::s_bThumbnailThreadRuns{false};
// Shared by all lists and set only while a context menu is being tracked. It holds a reference of
// its own, receives the menu's drawing messages through WindowProc, and while set keeps a second
// list menu from opening.
IContextMenu2* CVizoShellList::s_pContextMenu2 = nullptr;

namespace {

// Null when there is no shell manager: InitShellList then refuses to set the list up, and
// ReleaseAll falls back to ILFree.
CVizoShellManager* ListShellManager()
{
    return VIZOGetShellManager();
}

// Marks a row whose thumbnail was tried and could not be made, so that it is not asked for at each
// paint. A row without a map entry has not been answered yet. The value is no real bitmap and must
// be kept away from DeleteObject and drawing.
HBITMAP const kNoThumbnail = reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(-1));

} // namespace

CVizoShellList::CVizoShellList() = default;

CVizoShellList::~CVizoShellList()
{
    // WM_DESTROY has already dropped the folder and the rows when there was a window, but it
    // leaves m_pidlCurFQ, which is freed here. Each member is tested and cleared, so a second run
    // finds nothing to do.
    ReleaseAll();
}

// ---- creation and destruction ----

void CVizoShellList::PreSubclassWindow()
{
    CVizoListCtrl::PreSubclassWindow();
    // While m_bCreatingList is set, the WM_CREATE handler calls InitShellList itself; a second run
    // from here would insert the columns twice.
    if (!m_bCreatingList)
        InitShellList();
}

BOOL CVizoShellList::InitShellList()
{
    if (ListShellManager() == nullptr)
        return FALSE;
    // The image lists set below belong to the system. Without this style the control would destroy
    // them together with itself.
    ModifyStyle(0, LVS_SHAREIMAGELISTS);
    SHFILEINFOW sfi = {};
    // With SHGFI_SYSICONINDEX the return value is the system image list itself; the path only
    // serves to get it, and the icon index in sfi is not used.
    auto hLarge = reinterpret_cast<HIMAGELIST>(::SHGetFileInfoW(L"/", 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX));
    if (hLarge != nullptr) {
        SetImageList(CImageList::FromHandle(hLarge), LVSIL_NORMAL);
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(hLarge, &cx, &cy);
        // Thumbnails are requested in the size of the large icons, so they fit the space the icon
        // view already keeps for an image.
        m_sizeThumbnail = CSize(cx, cy);
    }
    auto hSmall = reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoW(L"/", 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    if (hSmall != nullptr)
        SetImageList(CImageList::FromHandle(hSmall), LVSIL_SMALL);
    OnSetColumns();
    m_bInitialised = TRUE;
    // A null record makes DisplayFolder open the Desktop as long as no folder has been set.
    if (m_pidlCurFQ == nullptr)
        DisplayFolder(static_cast<VIZOShellItemInfo*>(nullptr));
    return TRUE;
}

void CVizoShellList::OnSetColumns()
{
    // The position in this table is the column's subitem index, and OnGetItemText and
    // OnCompareItems switch on the same numbers: 0 name, 1 size, 2 type, 3 modified. Moving an
    // entry means changing both of them, and a new one also needs the loop bound raised.
    const struct {
        LPCWSTR heading;
        int width;
        int format;
    } columns[] = {{L"Name", 200, LVCFMT_LEFT}, {L"Size", 75, LVCFMT_RIGHT}, {L"Type", 100, LVCFMT_LEFT},
                   {L"Modified", 150, LVCFMT_LEFT}};
    for (int i = 0; i < 4; ++i)
        InsertColumn(i, columns[i].heading, columns[i].format, CVizoGlobalUtils::ScaleByDPI(columns[i].width), i);
}

void CVizoShellList::ReleaseAll()
{
    // Cancelling never waits: the thread may be in a send to this window.
    if (m_pThreadCancelled)
        m_pThreadCancelled->store(true);
    // Only this list's share of the flag goes. The request holds another, so the thread can still
    // read the flag after the list has let go of it.
    m_pThreadCancelled.reset();
    m_bThreadRuns = FALSE;
    ClearThumbnails();
    CVizoShellManager* pManager = ListShellManager();
    if (m_psfCurFolder != nullptr) {
        m_psfCurFolder->Release();
        m_psfCurFolder = nullptr;
    }
    if (m_pidlCurFQ != nullptr) {
        // The manager can be gone by the time a list is destroyed; the id list must be freed all
        // the same.
        if (pManager != nullptr)
            pManager->FreeItem(m_pidlCurFQ);
        else
            ::ILFree(m_pidlCurFQ);
        m_pidlCurFQ = nullptr;
    }
}

// ---- showing a folder ----

HRESULT CVizoShellList::DisplayFolder(VIZOShellItemInfo* pInfo)
{
    CVizoShellManager* pManager = ListShellManager();
    if (pManager == nullptr)
        return E_FAIL;
    if (!m_bNavigationEnabled)
        return E_FAIL;
    HRESULT hr = S_OK;
    // Three cases: a record with a parent folder is bound through that folder, a record without
    // one stands for the Desktop, and a null record lists the current folder again, or opens the
    // Desktop when nothing has been shown yet.
    if (pInfo != nullptr) {
        IShellFolder* pFolder = nullptr;
        BOOL bDesktop = FALSE;
        if (pInfo->pParentFolder != nullptr) {
            hr = pInfo->pParentFolder->BindToObject(pInfo->pidlRel, nullptr, IID_IShellFolder,
                                                     reinterpret_cast<void**>(&pFolder));
        } else {
            hr = ::SHGetDesktopFolder(&pFolder);
            bDesktop = TRUE;
        }
        if (FAILED(hr) || pFolder == nullptr)
            return FAILED(hr) ? hr : E_FAIL; // the previous folder stays
        // The old folder is let go only after the new one has been bound, so a failed bind leaves
        // list, folder and id list as they were.
        if (m_psfCurFolder != nullptr)
            m_psfCurFolder->Release();
        m_psfCurFolder = pFolder;
        m_bIsDesktop = bDesktop;
        pManager->FreeItem(m_pidlCurFQ);
        // Taken as a copy because the caller keeps its record, and because that record may belong
        // to a row deleted further down.
        m_pidlCurFQ = pManager->CopyItem(pInfo->pidlFQ);
        // Notifications are registered for one folder, so they move along with it. This has to
        // follow the change of m_pidlCurFQ, from which RegisterParent works out the parent to
        // watch.
        if (IsRegistered()) {
            Register(GetSafeHwnd(), m_lNotifyEvents, FALSE);
            RegisterParent();
        }
    } else if (m_psfCurFolder == nullptr) {
        // Nothing shown yet: the Desktop.
        hr = ::SHGetDesktopFolder(&m_psfCurFolder);
        if (FAILED(hr))
            return hr;
        ::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &m_pidlCurFQ);
        m_bIsDesktop = TRUE;
    }

    if (GetSafeHwnd() != nullptr) {
        // pInfo may be the record of one of these rows, as when DoDefaultAction opens a folder,
        // and deleting the row frees it. From here on pInfo may only be compared with null;
        // whatever is needed of it is already in the members.
        DeleteAllItems();
        // Thumbnails are stored by row index, so those of the old folder would turn up on the new
        // folder's rows.
        DropThumbnails();
        if (m_psfCurFolder != nullptr) {
            const BOOL bVisible = IsWindowVisible();
            // Only for a visible list: turning redraw back on also sets the window's visible
            // style, which would make a hidden list appear.
            if (bVisible)
                SetRedraw(FALSE);
            hr = EnumObjects(m_psfCurFolder, m_pidlCurFQ);
            if (IsReportView() || m_bSortInEveryView)
                Sort(0, TRUE, FALSE);
            if (bVisible) {
                SetRedraw(TRUE);
                RedrawWindow();
            }
        }
    }
    // A null record only lists the same folder again, so neither the related views nor the parent
    // have anything to follow. A failed listing is not announced either, though the folder members
    // have changed by then.
    if (FAILED(hr) || pInfo == nullptr)
        return hr;
    // A list driven by its tree does not select in it, since the tree is where the navigation came
    // from.
    if (CVizoShellTree* pTree = !m_bDrivenByTree ? GetRelatedTree() : nullptr)
        pTree->SelectPath(m_pidlCurFQ, m_bExpandToCurrent);
    // The breadcrumb follows only when it finds an item for the folder; otherwise its selection
    // stays as it is.
    if (CVizoShellBreadcrumb* pCrumb = GetRelatedBreadcrumb()) {
        if (HBREADCRUMBITEM hItem = pCrumb->FindItemByPidl(m_pidlCurFQ))
            pCrumb->SelectItem(hItem);
    }
    // Sent last, when folder, rows and related views agree, so a handler can ask for the current
    // folder's path or name at once.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(VIZOMSG_VIZOM_CHANGE_CURRENT_FOLDER, 0, 0);
    return hr;
}

CVizoShellTree* CVizoShellList::GetRelatedTree() const
{
    // The related view is remembered by window handle, so one that has been destroyed gives null
    // here and not a dangling pointer. FromHandlePermanent finds only windows that already have an
    // object, and the cast turns away objects of another class. GetRelatedBreadcrumb works the
    // same way.
    if (m_hwndRelatedTree == nullptr || !::IsWindow(m_hwndRelatedTree))
        return nullptr;
    return dynamic_cast<CVizoShellTree*>(CWnd::FromHandlePermanent(m_hwndRelatedTree));
}

CVizoShellBreadcrumb* CVizoShellList::GetRelatedBreadcrumb() const
{
    if (m_hwndRelatedBreadcrumb == nullptr || !::IsWindow(m_hwndRelatedBreadcrumb))
        return nullptr;
    return dynamic_cast<CVizoShellBreadcrumb*>(CWnd::FromHandlePermanent(m_hwndRelatedBreadcrumb));
}

HRESULT CVizoShellList::DisplayFolderByPath(LPCTSTR lpszPath)
{
    CVizoShellManager* pManager = ListShellManager();
    if (pManager == nullptr || lpszPath == nullptr)
        return E_FAIL;
    LPITEMIDLIST pidl = nullptr;
    HRESULT hr = pManager->ItemFromPath(lpszPath, pidl);
    if (FAILED(hr))
        return hr;
    IShellFolder* pDesktop = nullptr;
    ::SHGetDesktopFolder(&pDesktop);
    // The Desktop is the root of the namespace, so an absolute id list is also relative to it and
    // fills both fields. The record only borrows the folder and the list; DisplayFolder copies
    // what it keeps, so both are released below.
    VIZOShellItemInfo info = {pDesktop, pidl, pidl, 0};
    hr = pDesktop != nullptr ? DisplayFolder(&info) : E_FAIL;
    if (pDesktop != nullptr)
        pDesktop->Release();
    pManager->FreeItem(pidl);
    return hr;
}

HRESULT CVizoShellList::DisplayParentFolder()
{
    CVizoShellManager* pManager = ListShellManager();
    // The Desktop has nothing above it, so going up from there fails and the list stays as it is.
    if (pManager == nullptr || m_psfCurFolder == nullptr || m_bIsDesktop)
        return E_FAIL;
    LPITEMIDLIST pidlParent = nullptr;
    if (pManager->GetParentItem(m_pidlCurFQ, pidlParent) < 0 || pidlParent == nullptr)
        return E_FAIL;
    IShellFolder* pDesktop = nullptr;
    ::SHGetDesktopFolder(&pDesktop);
    // One id up from Computer or home is the Desktop itself (no parent folder).
    VIZOShellItemInfo info = {CVizoShellManager::GetItemCount(pidlParent) == 0 ? nullptr : pDesktop, pidlParent,
                              pidlParent, 0};
    HRESULT hr = pDesktop != nullptr ? DisplayFolder(&info) : E_FAIL;
    if (pDesktop != nullptr)
        pDesktop->Release();
    pManager->FreeItem(pidlParent);
    return hr;
}

HRESULT CVizoShellList::DisplayFolderIfChanged(VIZOShellItemInfo* pInfo)
{
    // With navigation off this reports success without doing anything, whereas DisplayFolder
    // reports E_FAIL for the same state.
    if (!m_bNavigationEnabled || pInfo == nullptr)
        return S_OK;
    // Names compare exactly here: two names differing in case are two folders.
    if (m_pidlCurFQ != nullptr && ::ILIsEqual(m_pidlCurFQ, pInfo->pidlFQ))
        return S_OK;
    return DisplayFolder(pInfo);
}

void CVizoShellList::SetItemTypes(DWORD nTypes)
{
    if (m_nTypes == nTypes)
        return;
    // These are the SHCONTF flags that EnumObjects gives to the folder unchanged.
    // EnableShellNotifications also picks its default events from them, at the time it is called.
    m_nTypes = nTypes;
    if (GetSafeHwnd() != nullptr)
        Refresh();
}

HRESULT CVizoShellList::EnumObjects(IShellFolder* pParentFolder, LPITEMIDLIST pidlParent)
{
    IEnumIDList* pEnum = nullptr;
    // With an owner window the folder may ask the user for something while it is read, such as a
    // password; with null it has to do without.
    HRESULT hr = pParentFolder->EnumObjects(m_bEnumerateWithOwner ? GetSafeHwnd() : nullptr, m_nTypes, &pEnum);
    if (FAILED(hr))
        return hr;
    // A folder may answer with a success code and no enumerator. DisplayFolder returns the
    // E_POINTER to its caller without telling the related views.
    if (pEnum == nullptr)
        return E_POINTER;
    PITEMID_CHILD pidl = nullptr;
    ULONG fetched = 0;
    std::vector<PITEMID_CHILD> ids;
    while (pEnum->Next(1, &pidl, &fetched) == S_OK && fetched == 1) {
        // The ids are collected first so that they can be sorted before a row exists. Each is
        // owned here until AddItem takes it over.
        ids.push_back(pidl);
        pidl = nullptr;
    }
    // A list about to be sorted by name takes its items in that order: the
    // sort that follows then finds one run, and the comparisons here skip
    // the list's round trip per pair. The order is the same either way.
    if (IsReportView() || m_bSortInEveryView) {
        auto less = [pParentFolder](PITEMID_CHILD a, PITEMID_CHILD b) {
            // The order is in the low 16 bits, as a signed number: 0xFFFF becomes -1, so a goes
            // before b, while 0x0001 becomes 1 and does not. A failed comparison counts as not
            // less, which leaves the pair in the order it was enumerated.
            const HRESULT hr = pParentFolder->CompareIDs(0, a, b);
            return SUCCEEDED(hr) && static_cast<short>(hr & 0xFFFF) < 0;
        };
        // Folders that enumerate in name order cost one pass here.
        if (!std::is_sorted(ids.begin(), ids.end(), less))
            std::stable_sort(ids.begin(), ids.end(), less);
    }
    // Room for the rows at once (a plain list only reserves).
    DefWindowProc(LVM_SETITEMCOUNT, ids.size(), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    // While this is set, AddItem and SetItemTexts send their messages straight to the control, and
    // the column count is taken once and kept in m_nFillColumns. There -1 means not counted yet;
    // it is put back afterwards so that the next folder counts again.
    m_bFilling = TRUE;
    m_nFillColumns = -1;
    // AddItem takes each id over, and one whose row is refused goes back to the manager there, so
    // nothing is freed in this loop.
    for (PITEMID_CHILD id : ids)
        AddItem(pParentFolder, pidlParent, id);
    m_bFilling = FALSE;
    m_nFillColumns = -1;
    pEnum->Release();
    return S_OK;
}

// Makes the record for one item and adds its row, returning the row's index or -1. It takes over
// pidlRel: with bConcatenate a single id relative to pidlFolder, otherwise an absolute list, for
// which pidlFolder is not used. A caller must not free pidlRel after a refusal.
int CVizoShellList::AddItem(IShellFolder* pFolder, LPITEMIDLIST pidlFolder, LPITEMIDLIST pidlRel, BOOL bConcatenate)
{
    CVizoShellManager* pManager = ListShellManager();
    if (pManager == nullptr || pFolder == nullptr || pidlRel == nullptr)
        return -1;
    // GPTR gives zeroed memory, so a record that fails halfway can go to FreeShellItemInfo with
    // its unset fields null.
    auto* pInfo = static_cast<VIZOShellItemInfo*>(::GlobalAlloc(GPTR, sizeof(VIZOShellItemInfo)));
    if (pInfo == nullptr) {
        pManager->FreeItem(pidlRel);
        return -1;
    }
    // Each record holds its own reference to the folder, so it stays usable when m_psfCurFolder is
    // replaced or released.
    pFolder->AddRef();
    pInfo->pParentFolder = pFolder;
    if (bConcatenate) {
        pInfo->pidlRel = pidlRel;
        pInfo->pidlFQ = pManager->ConcatenateItem(pidlFolder, pidlRel);
    } else {
        // The given list is absolute: the item's own id is its last one.
        pInfo->pidlFQ = pidlRel;
        pInfo->pidlRel = pManager->CopyItem(pidlRel, TRUE);
    }
    // OnIncludeItem is where an item can be turned away. This happens before the attributes are
    // read or a row exists, so only the record has to be undone.
    if (pInfo->pidlFQ == nullptr || pInfo->pidlRel == nullptr || !OnIncludeItem(pInfo)) {
        pManager->FreeShellItemInfo(pInfo);
        return -1;
    }
    // For the time of this call the cache belongs to the new record, so whatever is asked about it
    // while the row goes in is read from the shell once. It is emptied on the way out.
    m_cache = CItemCache();
    m_cache.pInfo = pInfo;
    // Asked of the folder in hand: binding its parent again per item costs
    // a path walk each. Not SFGAO_HASSUBFOLDER (finding it reads every
    // folder listed) nor SFGAO_READONLY (a look at every file): nothing of
    // the list reads them, and without them the listing answers.
    ULONG attributes = ~static_cast<ULONG>(SFGAO_HASSUBFOLDER | SFGAO_READONLY | SFGAO_VALIDATE);
    PCUITEMID_CHILD child = pInfo->pidlRel;
    // When the folder cannot tell, the attributes are 0: the row gets no overlay, is not dimmed,
    // and its context menu does not treat it as a folder.
    pInfo->dwAttributes = SUCCEEDED(pFolder->GetAttributesOf(1, &child, &attributes)) ? attributes : 0;

    // Texts and icon are asked for when the row is shown (LVN_GETDISPINFO):
    // a large folder opens without reading every file's details first.
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    // While filling, rows go at the end (an index past it appends).
    item.iItem = m_bFilling ? INT_MAX : GetItemCount();
    item.pszText = LPSTR_TEXTCALLBACKW;
    item.iImage = I_IMAGECALLBACK;
    item.lParam = reinterpret_cast<LPARAM>(pInfo);
    item.stateMask = LVIS_OVERLAYMASK | LVIS_CUT;
    if (pInfo->dwAttributes & SFGAO_SHARE)
        item.state |= INDEXTOOVERLAYMASK(1);
    if (pInfo->dwAttributes & SFGAO_GHOSTED)
        item.state |= LVIS_CUT;
    // The overlay is one number in the state bits, not a set of flags. A shared link already holds
    // 1, and adding 2 would make it 3, a different overlay; clearing the field first leaves 2, so
    // the link mark wins.
    if (pInfo->dwAttributes & SFGAO_LINK)
        item.state = (item.state & ~LVIS_OVERLAYMASK) | INDEXTOOVERLAYMASK(2);
    // While a folder is read the rows go straight to the control: these
    // messages are ours, and the dispatch costs more than the row.
    const int iItem = m_bFilling ? static_cast<int>(DefWindowProc(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)))
                                 : InsertItem(&item);
    if (iItem < 0) {
        // The cache still points at the record about to be freed, so it is emptied first; a later
        // record at the same address could otherwise be given these answers.
        m_cache = CItemCache();
        pManager->FreeShellItemInfo(pInfo);
        return -1;
    }
    // Tells SetItemTexts that the row is new: column 0 already has its callback text from the
    // insertion, and the row needs no extra redraw.
    m_bAddingItem = TRUE;
    SetItemTexts(iItem, pInfo);
    m_bAddingItem = FALSE;
    m_cache = CItemCache();
    return iItem;
}

BOOL CVizoShellList::IsReportView()
{
    // The control's view while it is being made is its style's.
    return GetView() == LV_VIEW_DETAILS || (m_bCreatingList && (GetStyle() & LVS_TYPEMASK) == LVS_REPORT);
}

void CVizoShellList::SetItemTexts(int iItem, VIZOShellItemInfo* pInfo)
{
    // While a folder is read the columns stay as they are: counted once.
    int nColumns = m_bAddingItem ? m_nFillColumns : -1;
    if (nColumns < 0) {
        // Only the report view has further columns to fill; in the other views the item's own text
        // is enough.
        nColumns = 1;
        if (IsReportView()) {
            auto hHeader = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER, 0, 0));
            nColumns = hHeader != nullptr ? static_cast<int>(::SendMessageW(hHeader, HDM_GETITEMCOUNT, 0, 0)) : 1;
        }
        if (m_bAddingItem && m_bFilling)
            m_nFillColumns = nColumns;
    }
    (void)pInfo;
    // Each column's text is asked for when shown (LVN_GETDISPINFO); a row
    // just inserted is drawn anyway, a changed one is drawn again here.
    const BOOL bNew = m_bAddingItem;
    // With four columns, a new row sets 1 to 3 and a changed row sets 0 to 3. Setting the callback
    // again for column 0 gives up a text stored there, so the control asks for the new name.
    for (int i = bNew ? 1 : 0; i < nColumns; ++i) {
        if (bNew && m_bFilling) {
            LVITEMW sub = {};
            sub.iSubItem = i;
            sub.pszText = LPSTR_TEXTCALLBACKW;
            DefWindowProc(LVM_SETITEMTEXTW, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(&sub));
        } else {
            SetItemText(iItem, i, LPSTR_TEXTCALLBACKW);
        }
    }
    if (!bNew && GetSafeHwnd() != nullptr) {
        CRect rect;
        if (GetItemRect(iItem, &rect, LVIR_BOUNDS))
            InvalidateRect(&rect, FALSE);
    }
}

BOOL CVizoShellList::ReadFileData(VIZOShellItemInfo* pInfo, WIN32_FILE_ATTRIBUTE_DATA& data)
{
    // nData is negative while the file has not been looked at, 0 after a failed look and 1 after a
    // good one. A failure is remembered too, so an item without a file is not tried again while
    // the cache is its own.
    if (pInfo != nullptr && m_cache.pInfo == pInfo && m_cache.nData >= 0) {
        data = m_cache.data;
        return m_cache.nData;
    }
    WCHAR szPath[MAX_PATH] = {};
    // Items with no place in the file system have no path and end as FALSE, which gives them empty
    // size and date texts.
    const BOOL bOk = pInfo != nullptr && ::SHGetPathFromIDListW(pInfo->pidlFQ, szPath) &&
                     ::GetFileAttributesExW(szPath, GetFileExInfoStandard, &data);
    if (pInfo != nullptr && m_cache.pInfo == pInfo) {
        m_cache.nData = bOk ? 1 : 0;
        m_cache.data = data;
    }
    return bOk;
}

BOOL CVizoShellList::GetShellInfo(VIZOShellItemInfo* pInfo, UINT uFlag, SHFILEINFOW& sfi)
{
    if (pInfo == nullptr)
        return FALSE;
    const UINT kAll = SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_SYSICONINDEX | SHGFI_SMALLICON |
                      SHGFI_LINKOVERLAY;
    // A record other than the cached one is asked for just the wanted flags. The cached one is
    // asked once for everything in kAll, and later calls copy that answer whatever uFlag says, so
    // a flag newly used by a caller has to be added to kAll too.
    if (m_cache.pInfo != pInfo)
        return ::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pInfo->pidlFQ), 0, &sfi, sizeof(sfi), SHGFI_PIDL | uFlag) != 0;
    if (m_cache.nShell < 0)
        m_cache.nShell =
            ::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pInfo->pidlFQ), 0, &m_cache.sfi, sizeof(m_cache.sfi), kAll) != 0;
    sfi = m_cache.sfi;
    return m_cache.nShell;
}

CString CVizoShellList::OnGetItemText(int, int iColumn, VIZOShellItemInfo* pInfo)
{
    if (pInfo == nullptr)
        return CString();
    SHFILEINFOW sfi = {};
    switch (iColumn) {
    case 0:
        if (GetShellInfo(pInfo, SHGFI_DISPLAYNAME, sfi))
            return sfi.szDisplayName;
        return CString();
    case 2:
        if (GetShellInfo(pInfo, SHGFI_TYPENAME, sfi))
            return sfi.szTypeName;
        return CString();
    case 1:
    case 3: {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        if (!ReadFileData(pInfo, data))
            return CString();
        CString str;
        if (iColumn == 1) {
            // Folders keep an empty size cell. For files the two halves make one 64-bit number:
            // high 1 and low 0 are 4294967296 bytes.
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                OnFormatFileSize((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow, str);
        } else {
            OnFormatFileDate(data.ftLastWriteTime, str);
        }
        return str;
    }
    default:
        return CString();
    }
}

int CVizoShellList::OnGetItemIcon(int, VIZOShellItemInfo* pInfo)
{
    SHFILEINFOW sfi = {};
    // The result is an index into the system image list that InitShellList has set, so it needs no
    // translation.
    if (GetShellInfo(pInfo, SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_LINKOVERLAY, sfi))
        return sfi.iIcon;
    return -1;
}

void CVizoShellList::OnFormatFileSize(ULONGLONG lFileSize, CString& str)
{
    str.Empty();
    // An override can write its own text here; the kilobyte format below is used only when the
    // string comes back empty.
    OnFormatFileSizeText(lFileSize, str);
    if (!str.IsEmpty())
        return;
    // Whole kilobytes rounded up, in 64 bits: 1..1024 bytes are 1 KB and
    // sizes past 2 TiB do not wrap.
    const ULONGLONG kb = lFileSize / 1024 + (lFileSize % 1024 != 0 ? 1 : 0);
    WCHAR szNumber[32] = {};
    std::swprintf(szNumber, 32, L"%llu", static_cast<unsigned long long>(kb));
    WCHAR szFormatted[64] = {};
    // The user's number format adds grouping and usually a fraction. 1500000 bytes are 1465 KB,
    // formatted for example as 1,465.00, cut at the last decimal separator to 1,465 and shown as
    // 1,465 KB.
    if (::GetNumberFormatW(LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, szNumber, nullptr, szFormatted, 64) > 0) {
        // Digits only: the fraction the number format adds goes.
        WCHAR szDecimal[11] = {};
        str = szFormatted;
        if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, szDecimal, 10) > 0 && szDecimal[0] != 0) {
            int nAt = str.ReverseFind(szDecimal[0]);
            // ReverseFind looks only for the separator's first character, so the whole separator
            // is compared before cutting. A number format without a fraction has none, and the
            // text then stays complete.
            if (nAt >= 0 && str.Mid(nAt, static_cast<int>(std::wcslen(szDecimal))) == szDecimal)
                str = str.Left(nAt);
        }
    } else {
        // Without a formatted number the plain digits are shown, ungrouped.
        str = szNumber;
    }
    str += L" KB";
}

void CVizoShellList::OnFormatFileDate(const FILETIME& ftModified, CString& str)
{
    str.Empty();
    FILETIME ftLocal = {};
    SYSTEMTIME st = {};
    SYSTEMTIME back = {};
    double date = 0;
    // The time goes to a variant date, which the formatting below needs, and back again. Only when
    // all fields down to the second return unchanged is the date used; a time outside the variant
    // range, or one that any step refuses, gets the invalid text.
    BOOL bValid = ::FileTimeToLocalFileTime(&ftModified, &ftLocal) && ::FileTimeToSystemTime(&ftLocal, &st) &&
                  ::SystemTimeToVariantTime(&st, &date) && ::VariantTimeToSystemTime(date, &back) &&
                  back.wYear == st.wYear && back.wMonth == st.wMonth && back.wDay == st.wDay &&
                  back.wHour == st.wHour && back.wMinute == st.wMinute && back.wSecond == st.wSecond;
    BSTR bstr = nullptr;
    if (bValid && SUCCEEDED(::VarBstrFromDate(date, LOCALE_USER_DEFAULT, 0, &bstr)) && bstr != nullptr) {
        str = bstr;
        ::SysFreeString(bstr);
        return;
    }
    if (!str.LoadString(0xD800))
        str = L"Invalid DateTime";
}

// ---- sorting ----

int CVizoShellList::OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn)
{
    auto* p1 = reinterpret_cast<VIZOShellItemInfo*>(lParam1);
    auto* p2 = reinterpret_cast<VIZOShellItemInfo*>(lParam2);
    if (p1 == nullptr || p2 == nullptr)
        return 0;
    switch (iColumn) {
    case 0: {
        if (p1->pParentFolder == nullptr)
            return 0;
        // The ids are relative, so the comparison holds only for rows of the same folder. As in
        // EnumObjects the low 16 bits carry a signed order, and a failure counts as equal.
        HRESULT hr = p1->pParentFolder->CompareIDs(0, p1->pidlRel, p2->pidlRel);
        return FAILED(hr) ? 0 : static_cast<short>(hr & 0xFFFF);
    }
    case 1:
    case 3: {
        WIN32_FILE_ATTRIBUTE_DATA d1 = {}, d2 = {};
        if (!ReadFileData(p1, d1))
            return -1;
        if (!ReadFileData(p2, d2))
            return 1;
        if (iColumn == 1) {
            // The sizes are compared, not subtracted: the difference of two 64-bit sizes does not
            // fit the int returned. 5 GB against 1 byte simply gives 1.
            ULONGLONG s1 = (static_cast<ULONGLONG>(d1.nFileSizeHigh) << 32) | d1.nFileSizeLow;
            ULONGLONG s2 = (static_cast<ULONGLONG>(d2.nFileSizeHigh) << 32) | d2.nFileSizeLow;
            return s1 < s2 ? -1 : (s1 > s2 ? 1 : 0);
        }
        return ::CompareFileTime(&d1.ftLastWriteTime, &d2.ftLastWriteTime);
    }
    case 2: {
        SHFILEINFOW a = {}, b = {};
        // Both type names are asked of the shell again for each pair, so sorting a large folder by
        // type takes noticeably more calls than sorting by name. If either is missing the two
        // count as equal.
        if (!::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(p1->pidlFQ), 0, &a, sizeof(a), SHGFI_PIDL | SHGFI_TYPENAME) ||
            !::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(p2->pidlFQ), 0, &b, sizeof(b), SHGFI_PIDL | SHGFI_TYPENAME))
            return 0;
        return CString(a.szTypeName).CompareNoCase(b.szTypeName);
    }
    default:
        return 0;
    }
}

// ---- items ----

BOOL CVizoShellList::GetCurrentFolderPath(CString& strPath)
{
    WCHAR szPath[MAX_PATH] = {};
    // Folders that exist only in the shell have no path and give FALSE, with strPath left as it
    // was. GetCurrentFolderName works for those too, since it asks for the display name.
    if (m_pidlCurFQ == nullptr || !::SHGetPathFromIDListW(m_pidlCurFQ, szPath))
        return FALSE;
    strPath = szPath;
    return TRUE;
}

BOOL CVizoShellList::GetCurrentFolderName(CString& strName)
{
    SHFILEINFOW sfi = {};
    if (m_pidlCurFQ == nullptr ||
        !::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(m_pidlCurFQ), 0, &sfi, sizeof(sfi), SHGFI_PIDL | SHGFI_DISPLAYNAME))
        return FALSE;
    strName = sfi.szDisplayName;
    return TRUE;
}

BOOL CVizoShellList::GetItemPath(CString& strPath, int iItem)
{
    auto* pInfo = reinterpret_cast<VIZOShellItemInfo*>(GetItemData(iItem));
    WCHAR szPath[MAX_PATH] = {};
    if (pInfo == nullptr || !::SHGetPathFromIDListW(pInfo->pidlFQ, szPath))
        return FALSE;
    strPath = szPath;
    return TRUE;
}

int CVizoShellList::FindItemByPidl(LPCITEMIDLIST pidl)
{
    // The item with the same id list: names compare exactly on this system,
    // so two names differing only in case are two items.
    if (pidl == nullptr)
        return -1;
    // Goes through the rows one by one and asks the control for each record, so the cost grows
    // with the folder.
    for (int i = 0; i < GetItemCount(); ++i) {
        auto* pInfo = reinterpret_cast<VIZOShellItemInfo*>(GetItemData(i));
        if (pInfo != nullptr && ::ILIsEqual(pInfo->pidlFQ, pidl))
            return i;
    }
    return -1;
}

void CVizoShellList::DoDefaultAction(int iItem)
{
    // The notification handlers pass on what GetNextItem returns, so -1 for no selected or focused
    // item arrives here and ends quietly.
    auto* pInfo = iItem >= 0 ? reinterpret_cast<VIZOShellItemInfo*>(GetItemData(iItem)) : nullptr;
    if (pInfo == nullptr || pInfo->pParentFolder == nullptr)
        return;
    // Looked at afresh: it may have changed since the folder was read.
    ULONG attributes = SFGAO_FOLDER | SFGAO_VALIDATE;
    PCUITEMID_CHILD child = pInfo->pidlRel;
    if (SUCCEEDED(pInfo->pParentFolder->GetAttributesOf(1, &child, &attributes)) && (attributes & SFGAO_FOLDER)) {
        // The call deletes the rows and with them pInfo, so nothing may use it afterwards.
        DisplayFolder(pInfo);
        return;
    }
    IContextMenu* pMenu = nullptr;
    if (FAILED(pInfo->pParentFolder->GetUIObjectOf(GetSafeHwnd(), 1, &child, IID_IContextMenu, nullptr,
                                                    reinterpret_cast<void**>(&pMenu))) ||
        pMenu == nullptr)
        return;
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu != nullptr) {
        // Commands are numbered from 1, which leaves 0 free to mean no command. Only the default
        // one is wanted; the menu is never shown.
        pMenu->QueryContextMenu(hMenu, 0, 1, 0x7FFF, CMF_DEFAULTONLY | CMF_EXPLORE);
        UINT idCmd = ::GetMenuDefaultItem(hMenu, FALSE, 0);
        if (idCmd != static_cast<UINT>(-1) && idCmd != 0) {
            CMINVOKECOMMANDINFO cmi = {};
            cmi.cbSize = sizeof(cmi);
            cmi.hwnd = GetParent() != nullptr ? GetParent()->GetSafeHwnd() : nullptr;
            // The handler expects the offset from the first id given to QueryContextMenu: menu id
            // 1 is its command 0.
            cmi.lpVerb = MAKEINTRESOURCEA(idCmd - 1);
            cmi.nShow = SW_SHOWNORMAL;
            if (SUCCEEDED(pMenu->InvokeCommand(&cmi)) && GetParent() != nullptr)
                GetParent()->SendMessage(VIZOMSG_VIZOM_ON_AFTER_SHELL_COMMAND, idCmd,
                                         reinterpret_cast<LPARAM>(GetSafeHwnd()));
        }
        ::DestroyMenu(hMenu);
    }
    pMenu->Release();
}

void CVizoShellList::ShowContextMenu(CPoint point)
{
    // 2. The anchor: none from the keyboard (the menu opens under the last
    // selected item), else the item under the point.
    int iAnchor = -1;
    if (point.x == -1 && point.y == -1) {
        int iLast = -1;
        // Keeps the last selected row in list order, which need not be the one selected most
        // recently.
        for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
            iLast = i;
        CRect rect;
        if (iLast < 0 || !GetItemRect(iLast, &rect, LVIR_BOUNDS))
            return;
        ClientToScreen(&rect);
        point = CPoint(rect.left, rect.bottom + 1);
    } else {
        LVHITTESTINFO hit = {};
        hit.pt = point;
        ScreenToClient(&hit.pt);
        iAnchor = HitTest(&hit);
        // A point beside the items opens no menu at all.
        if (iAnchor < 0 || (hit.flags & LVHT_ONITEM) == 0)
            return;
    }
    // 3. The anchor first, then the rest of the selection in list order.
    std::vector<PCUITEMID_CHILD> ids;
    // The ids are borrowed from the rows' records, so no row may be deleted before GetUIObjectOf
    // has used them.
    auto add = [&](int i) {
        auto* pInfo = reinterpret_cast<VIZOShellItemInfo*>(GetItemData(i));
        if (pInfo != nullptr && pInfo->pidlRel != nullptr)
            ids.push_back(pInfo->pidlRel);
    };
    if (iAnchor >= 0)
        add(iAnchor);
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) {
        if (i != iAnchor)
            add(i);
    }
    if (ids.empty())
        return;
    // 4. One menu for all of them.
    const HWND hwndSelf = GetSafeHwnd();
    // Owner and list are kept as plain handles because the menu runs its own message loop, during
    // which either window can be destroyed. The handles can still be tested with IsWindow
    // afterwards.
    CWnd* pOwner = GetParent();
    const HWND hwndOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
    IContextMenu* pMenu = nullptr;
    if (FAILED(m_psfCurFolder->GetUIObjectOf(hwndSelf, static_cast<UINT>(ids.size()), ids.data(), IID_IContextMenu,
                                             nullptr, reinterpret_cast<void**>(&pMenu))) ||
        pMenu == nullptr)
        return;
    // Noted before the menu opens, so that the command chosen later goes to the item that was
    // selected then.
    const int iSingle = GetSelectedCount() == 1 ? GetNextItem(-1, LVNI_SELECTED) : -1;
    if (HMENU hMenu = ::CreatePopupMenu()) {
        if (SUCCEEDED(pMenu->QueryContextMenu(hMenu, 0, 1, 0x7FFF, CMF_EXPLORE))) {
            IContextMenu2* pMenu2 = nullptr;
            // From here until the menu closes, WindowProc passes the drawing and submenu messages
            // to this interface; without it, submenus and owner-drawn entries that the shell fills
            // late would stay empty.
            if (SUCCEEDED(pMenu->QueryInterface(IID_IContextMenu2, reinterpret_cast<void**>(&pMenu2))))
                s_pContextMenu2 = pMenu2;
            // TPM_RETURNCMD returns the chosen id instead of posting it as a command; 0 means the
            // menu was closed without a choice.
            const UINT idCmd = static_cast<UINT>(
                ::TrackPopupMenuEx(hMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, hwndSelf, nullptr));
            if (s_pContextMenu2 != nullptr) {
                s_pContextMenu2->Release();
                s_pContextMenu2 = nullptr;
            }
            // 5. The default command on one folder opens it here.
            if (idCmd != 0 && ::IsWindow(hwndSelf)) {
                auto* pSingle = iSingle >= 0 ? reinterpret_cast<VIZOShellItemInfo*>(GetItemData(iSingle)) : nullptr;
                if (pSingle != nullptr && idCmd == ::GetMenuDefaultItem(hMenu, FALSE, 0) &&
                    (pSingle->dwAttributes & SFGAO_FOLDER)) {
                    // This frees pSingle with its row; the menu objects are separate and are still
                    // released below.
                    DisplayFolder(pSingle);
                } else {
                    CWaitCursor wait;
                    CMINVOKECOMMANDINFO cmi = {};
                    cmi.cbSize = sizeof(cmi);
                    cmi.hwnd = hwndOwner;
                    cmi.lpVerb = MAKEINTRESOURCEA(idCmd - 1);
                    cmi.nShow = SW_SHOWNORMAL;
                    if (SUCCEEDED(pMenu->InvokeCommand(&cmi)) && hwndOwner != nullptr && ::IsWindow(hwndOwner))
                        ::SendMessageW(hwndOwner, VIZOMSG_VIZOM_ON_AFTER_SHELL_COMMAND, idCmd,
                                       reinterpret_cast<LPARAM>(hwndSelf));
                }
            }
        }
        ::DestroyMenu(hMenu);
    }
    pMenu->Release();
}

BOOL CVizoShellList::RenameItem(int iItem, const CString& strName)
{
    CVizoShellManager* pManager = ListShellManager();
    CString strNew = strName;
    strNew.Trim();
    CString strFolder, strOld;
    // All checks come before the disk is touched. The folder must have a real path, so items of
    // purely virtual folders cannot be renamed here.
    if (pManager == nullptr || strNew.IsEmpty() || !CVizoShellManager::IsValidFileName(strNew) ||
        !GetCurrentFolderPath(strFolder) || !GetItemPath(strOld, iItem))
        return FALSE;
    // A dot name would move the item out of the folder.
    if (strNew == L"." || strNew == L"..")
        return FALSE;
    // The root already ends in a slash: / and a give /a, while /home first becomes /home/ and then
    // /home/a.
    if (strFolder.Right(1) != L"/")
        strFolder += L'/';
    const CString strNewPath = strFolder + strNew;
    if (strNewPath == strOld) // exact: a change of case is a rename here
        return FALSE;
    // The related views' items for the old path, looked up while it exists.
    CVizoShellTree* pTree = GetRelatedTree();
    CVizoShellBreadcrumb* pCrumb = GetRelatedBreadcrumb();
    HTREEITEM hTreeItem = nullptr;
    HBREADCRUMBITEM hCrumbItem = nullptr;
    LPITEMIDLIST pidlOld = nullptr;
    if ((pTree != nullptr || pCrumb != nullptr) && SUCCEEDED(pManager->ItemFromPath(strOld, pidlOld))) {
        hTreeItem = pTree != nullptr ? pTree->FindItemByPidl(pidlOld) : nullptr;
        hCrumbItem = pCrumb != nullptr ? pCrumb->FindItemByPidl(pidlOld) : nullptr;
        pManager->FreeItem(pidlOld);
    }
    if (!::MoveFileW(strOld, strNewPath))
        return FALSE;
    auto* pInfo = reinterpret_cast<VIZOShellItemInfo*>(GetItemData(iItem));
    LPITEMIDLIST pidlNew = nullptr;
    if (pInfo != nullptr && SUCCEEDED(pManager->ItemFromPath(strNewPath, pidlNew))) {
        // The record is changed in place, so the row keeps its index, selection and lParam. It
        // takes pidlNew over, and the relative id is a copy of its last part.
        pManager->FreeItem(pInfo->pidlFQ);
        pManager->FreeItem(pInfo->pidlRel);
        pInfo->pidlFQ = pidlNew;
        pInfo->pidlRel = pManager->CopyItem(pidlNew, TRUE);
        // A thumbnail still being made was asked for under the old path, so its result is to be
        // dropped when it arrives.
        ++m_nThumbnailGeneration;
        SetItemTexts(iItem, pInfo);
        // Views that do not hear the change themselves follow it here, their
        // item lists too, so that they can still open the item.
        if (hTreeItem != nullptr && !pTree->IsRegistered()) {
            pTree->SetItemText(hTreeItem, strNew);
            pTree->SetItemPidl(hTreeItem, pidlNew);
        }
        if (hCrumbItem != nullptr && !pCrumb->IsRegistered()) {
            pCrumb->SetItemText(hCrumbItem, strNew);
            if (VIZOShellItemInfo* pShell = pCrumb->GetShellInfo(hCrumbItem)) {
                pManager->FreeItem(pShell->pidlFQ);
                pManager->FreeItem(pShell->pidlRel);
                // The breadcrumb's record frees its own lists, so it gets copies; pidlNew itself
                // stays with this list's record.
                pShell->pidlFQ = pManager->CopyItem(pidlNew);
                pShell->pidlRel = pManager->CopyItem(pidlNew, TRUE);
            }
        }
        return TRUE;
    }
    // The file has already been moved, but the row cannot be given its new id list and would point
    // to a path that is gone. The row is removed, so FALSE from here does not mean that the disk
    // is unchanged.
    DeleteItem(iItem);
    return FALSE;
}

BOOL CVizoShellList::CreateNewFolder(LPCTSTR lpszName, LPSECURITY_ATTRIBUTES lpSA, BOOL bSelect)
{
    CVizoShellManager* pManager = ListShellManager();
    CString strFolder;
    if (pManager == nullptr || lpszName == nullptr || m_psfCurFolder == nullptr || !GetCurrentFolderPath(strFolder) ||
        !CVizoShellManager::IsValidFileName(lpszName))
        return FALSE;
    if (strFolder.Right(1) != L"/")
        strFolder += L'/';
    const CString strPath = strFolder + lpszName;
    // The related views' items for the folder shown, looked up first.
    CVizoShellTree* pTree = GetRelatedTree();
    CVizoShellBreadcrumb* pCrumb = GetRelatedBreadcrumb();
    HTREEITEM hTreeItem = nullptr;
    HBREADCRUMBITEM hCrumbItem = nullptr;
    LPITEMIDLIST pidlFolder = nullptr;
    if ((pTree != nullptr || pCrumb != nullptr) && SUCCEEDED(pManager->ItemFromPath(strFolder, pidlFolder))) {
        hTreeItem = pTree != nullptr ? pTree->FindItemByPidl(pidlFolder) : nullptr;
        if (hTreeItem != nullptr && pTree->GetChildItem(hTreeItem) == nullptr)
            hTreeItem = nullptr; // not read yet: it reads the new folder when expanded
        hCrumbItem = pCrumb != nullptr ? pCrumb->FindItemByPidl(pidlFolder) : nullptr;
        pManager->FreeItem(pidlFolder);
    }
    // From here on the folder exists on disk, so a later FALSE only says that its row could not be
    // added.
    if (!::CreateDirectoryW(strPath, lpSA))
        return FALSE;
    LPITEMIDLIST pidl = nullptr;
    if (FAILED(pManager->ItemFromPath(strPath, pidl)))
        return FALSE;
    DropThumbnails();
    // ItemFromPath gave an absolute list, hence FALSE for bConcatenate. The new record owns pidl
    // from here, whether or not the row is added.
    const int iItem = AddItem(m_psfCurFolder, m_pidlCurFQ, pidl, FALSE);
    if (iItem < 0)
        return FALSE;
    if (bSelect) {
        EnsureVisible(iItem, FALSE);
        // Adds to the selection; rows already selected stay so.
        SetItemState(iItem, LVIS_SELECTED, LVIS_SELECTED);
    }
    if (hTreeItem != nullptr && !pTree->IsRegistered())
        pTree->InsertFolderByPath(hTreeItem, strPath);
    if (hCrumbItem != nullptr && !pCrumb->IsRegistered()) {
        auto* pInfo = reinterpret_cast<VIZOShellItemInfo*>(GetItemData(iItem));
        if (pInfo != nullptr)
            pCrumb->InsertShellItem(hCrumbItem, pInfo->pidlFQ, FALSE);
    }
    return TRUE;
}

// ---- change notification ----

BOOL CVizoShellList::EnableShellNotifications(LONG lEvents)
{
    // Zero asks for a default that follows what is listed: files and folders, files alone, folders
    // alone, or neither each have their own set. The choice is stored because DisplayFolder
    // registers with it again for each new folder.
    if (lEvents == 0) {
        const BOOL bFiles = (m_nTypes & SHCONTF_NONFOLDERS) != 0;
        const BOOL bFolders = (m_nTypes & SHCONTF_FOLDERS) != 0;
        lEvents = bFiles ? (bFolders ? 0x231FF : 0x3007) : (bFolders ? 0x231F8 : 0x3000);
    }
    m_lNotifyEvents = lEvents;
    // RegisterParent asks IsRegistered, so the list's own registration has to come first.
    const BOOL bRegistered = Register(GetSafeHwnd(), lEvents, FALSE);
    RegisterParent();
    return bRegistered;
}

void CVizoShellList::RegisterParent()
{
    CVizoShellManager* pManager = ListShellManager();
    if (pManager == nullptr)
        return;
    pManager->LoadShellEntryPoints();
    // The old registration goes in every case, and its number is cleared, before anything can
    // return early. That is how DisableShellNotifications uses this method to end the watch on the
    // parent.
    if (m_ulParentRegistration != 0 && pManager->m_pfnSHChangeNotifyDeregister != nullptr)
        pManager->m_pfnSHChangeNotifyDeregister(m_ulParentRegistration);
    m_ulParentRegistration = 0;
    LPITEMIDLIST pidlParent = nullptr;
    if (!IsRegistered() || pManager->m_pfnSHChangeNotifyRegister == nullptr || m_pidlCurFQ == nullptr ||
        pManager->GetParentItem(m_pidlCurFQ, pidlParent) < 0)
        return;
    // The renaming of the shown folder is a change in its parent, so the parent is watched as
    // well, without its subfolders and for folder renames alone. The events arrive by the same
    // message as the list's own.
    SHChangeNotifyEntry entry = {pidlParent, FALSE};
    m_ulParentRegistration = pManager->m_pfnSHChangeNotifyRegister(
        GetSafeHwnd(), SHCNRF_InterruptLevel | SHCNRF_ShellLevel | SHCNRF_NewDelivery, SHCNE_RENAMEFOLDER,
        VIZOMSG_VIZOM_ON_SHELL_NOTIFY, 1, &entry);
    pManager->FreeItem(pidlParent);
}

void CVizoShellList::DisableShellNotifications()
{
    Unregister();
    RegisterParent(); // not registered: only drops the parent's
}

void CVizoShellList::OnShellChange(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2, LONG lEvent)
{
    CVizoShellManager* pManager = ListShellManager();
    if (pManager == nullptr || pidl1 == nullptr)
        return;
    // The row of the item named by the event, or -1 when it is not in this list, as when the shown
    // folder itself is meant.
    const int i = FindItemByPidl(pidl1);
    switch (lEvent) {
    case SHCNE_RENAMEITEM:
    case SHCNE_RENAMEFOLDER:
        if (i < 0 || pidl2 == nullptr) {
            // The folder shown was renamed: up, then into it by its new name.
            if (pidl2 != nullptr && m_pidlCurFQ != nullptr && ::ILIsEqual(pidl1, m_pidlCurFQ)) {
                // Moving re-registers, which may end the notification that
                // holds pidl2: keep a copy.
                LPITEMIDLIST pidlNew = pManager->CopyItem(pidl2);
                // One level up lists the new name as a row, and its default action opens it like a
                // double click. At the Desktop there is no level above, and nothing happens.
                if (pidlNew != nullptr && SUCCEEDED(DisplayParentFolder())) {
                    const int iNew = FindItemByPidl(pidlNew);
                    if (iNew >= 0)
                        DoDefaultAction(iNew);
                }
                pManager->FreeItem(pidlNew);
            }
        } else if (auto* pInfo = reinterpret_cast<VIZOShellItemInfo*>(GetItemData(i))) {
            pManager->FreeItem(pInfo->pidlFQ);
            pManager->FreeItem(pInfo->pidlRel);
            pInfo->pidlFQ = pManager->CopyItem(pidl2);
            pInfo->pidlRel = pManager->CopyItem(pidl2, TRUE);
            ++m_nThumbnailGeneration;
            SetItemTexts(i, pInfo);
        }
        break;
    case SHCNE_CREATE:
    case SHCNE_MKDIR:
    case SHCNE_DRIVEADD:
    case SHCNE_UPDATEDIR:
    case SHCNE_UPDATEITEM:
        // A new item has no row yet, and an update does not say what changed, so the folder is
        // read again as a whole.
        Refresh();
        break;
    case SHCNE_DELETE:
    case SHCNE_RMDIR:
    case SHCNE_DRIVEREMOVED:
        if (i >= 0) {
            DeleteItem(i); // LVN_DELETEITEM frees the record
            // The rows below have moved up by one: a thumbnail stored under 5 now belongs to row
            // 4. All are dropped and made again when painted.
            DropThumbnails();
        }
        break;
    default:
        break;
    }
}

// ---- thumbnails ----

void CVizoShellList::EnableThumbnails(BOOL bEnable)
{
    m_bThumbnails = bEnable;
    if (GetSafeHwnd() != nullptr) {
        DropThumbnails();
        RedrawWindow();
    }
}

void CVizoShellList::ClearThumbnails()
{
    // Each waiting entry owns its copy of an id list until OnPrepareThumbnail hands it to the
    // thread's request.
    for (auto& [index, pidl] : m_mapPending)
        ::ILFree(pidl);
    m_mapPending.clear();
    for (auto& [index, hBitmap] : m_mapThumbnails) {
        if (hBitmap != kNoThumbnail && hBitmap != nullptr)
            ::DeleteObject(hBitmap);
    }
    m_mapThumbnails.clear();
}

void CVizoShellList::DropThumbnails()
{
    ClearThumbnails();
    // Clearing the maps cannot reach the request the thread is working on. The new number makes
    // its result stale, so OnPrepareThumbnail deletes the bitmap when it comes.
    ++m_nThumbnailGeneration;
}

HBITMAP CVizoShellList::GetThumbnail(int iItem) const
{
    auto it = m_mapThumbnails.find(iItem);
    return it == m_mapThumbnails.end() || it->second == kNoThumbnail ? nullptr : it->second;
}

BOOL CVizoShellList::IsOwnerDrawImage(int nItem)
{
    // Asked while painting, this also starts the loading. It answers TRUE only when a bitmap is at
    // hand; otherwise it requests one where that makes sense and answers FALSE, so the normal icon
    // is drawn until the finished thumbnail invalidates the row.
    CVizoShellManager* pManager = ListShellManager();
    if (!m_bThumbnails || pManager == nullptr || GetView() != LV_VIEW_ICON ||
        (GetStyle() & LVS_AUTOARRANGE) == 0 || GetItemCount() == 0)
        return FALSE;
    pManager->LoadShellEntryPoints();
    if (pManager->m_pfnSHCreateItemFromIDList == nullptr)
        return FALSE;
    auto it = m_mapThumbnails.find(nItem);
    if (it != m_mapThumbnails.end())
        return it->second != kNoThumbnail;
    if (m_mapPending.count(nItem) != 0)
        return FALSE;
    // The one the thread works on now is not asked for a second time.
    if (m_bThreadRuns && nItem == m_nThumbnailInWork && m_nThumbnailInWorkGeneration == m_nThumbnailGeneration)
        return FALSE;
    CRect rectItem, rectClient;
    GetClientRect(rectClient);
    auto* pInfo = reinterpret_cast<VIZOShellItemInfo*>(GetItemData(nItem));
    // Rows above or below the visible part are not requested: in a client area 600 high, a row
    // starting at 620 waits until it is scrolled into view and painted.
    if (pInfo == nullptr || !GetItemRect(nItem, rectItem, LVIR_BOUNDS) || rectItem.bottom < rectClient.top ||
        rectItem.top > rectClient.bottom)
        return FALSE;
    // One request is worked on at a time. Further rows wait in the map with their own copy of the
    // id list, since their records may be deleted meanwhile.
    if (m_bThreadRuns)
        m_mapPending[nItem] = ::ILClone(pInfo->pidlFQ);
    else
        StartThumbnailThread(nItem, pInfo->pidlFQ);
    return FALSE;
}

BOOL CVizoShellList::StartThumbnailThread(int iItem, LPCITEMIDLIST pidl)
{
    bool expected = false;
    // One thread serves all lists in the process. The exchange tests and claims the flag in one
    // step, so two lists cannot both start one.
    if (!s_bThumbnailThreadRuns.compare_exchange_strong(expected, true))
        return FALSE; // another list's thread: asked again at a later paint
    auto* pRequest = new VIZOThumbnailRequest;
    pRequest->hWnd = GetSafeHwnd();
    pRequest->cx = m_sizeThumbnail.cx;
    pRequest->cy = m_sizeThumbnail.cy;
    // The thread gets its own copy because the row and its record can go while the image is being
    // made.
    pRequest->pidl = ::ILClone(pidl);
    pRequest->nItem = iItem;
    pRequest->nGeneration = m_nThumbnailGeneration;
    pRequest->pfnCreateItem = ListShellManager()->m_pfnSHCreateItemFromIDList;
    // Shared by list and thread, so either may finish first: the list can cancel and be destroyed
    // while the thread still reads the flag.
    pRequest->pCancelled = std::make_shared<std::atomic<bool>>(false);
    m_pThreadCancelled = pRequest->pCancelled;
    m_bThreadRuns = TRUE;
    m_nThumbnailInWork = iItem;
    m_nThumbnailInWorkGeneration = m_nThumbnailGeneration;
    if (::_beginthread(&CVizoShellList::ThumbnailThread, 0, pRequest) == static_cast<std::uintptr_t>(-1)) {
        ::ILFree(pRequest->pidl);
        // No thread will run to clean up, so the request and all state claimed above are undone
        // here. A process-wide flag left set would stop thumbnails in all lists.
        delete pRequest;
        m_pThreadCancelled.reset();
        m_bThreadRuns = FALSE;
        s_bThumbnailThreadRuns.store(false);
        return FALSE;
    }
    return TRUE;
}

void CVizoShellList::ThumbnailThread(void* pParam)
{
    auto* pRequest = static_cast<VIZOThumbnailRequest*>(pParam);
    ::CoInitialize(nullptr);
    // One request object serves the whole run: during the send below the list puts the next row's
    // id list into it, and the loop goes round again. It ends when no list was put in, on
    // cancelling, or when the window is gone.
    while (pRequest->pidl != nullptr && !pRequest->pCancelled->load() && ::IsWindow(pRequest->hWnd)) {
        pRequest->hBitmap = nullptr;
        IShellItemImageFactory* pFactory = nullptr;
        if (SUCCEEDED(pRequest->pfnCreateItem(pRequest->pidl, IID_IShellItemImageFactory,
                                              reinterpret_cast<void**>(&pFactory))) &&
            pFactory != nullptr) {
            SIZE size = {pRequest->cx, pRequest->cy};
            // Only a true thumbnail is accepted, with no icon in its place. On failure a null
            // bitmap is sent, and the list marks the row with kNoThumbnail.
            if (FAILED(pFactory->GetImage(size, SIIGBF_THUMBNAILONLY, &pRequest->hBitmap)))
                pRequest->hBitmap = nullptr;
            pFactory->Release();
        }
        ::ILFree(pRequest->pidl);
        // Cleared before the send, so that a list found here afterwards can only be the next
        // request.
        pRequest->pidl = nullptr;
        HBITMAP hBitmap = pRequest->hBitmap;
        // The list takes the bitmap during the send; a cancelled or gone list
        // never sees it.
        if (pRequest->pCancelled->load() ||
            ::SendMessageW(pRequest->hWnd, VIZOMSG_VIZOM_PREPARE_THUMBNAIL, static_cast<WPARAM>(pRequest->nItem),
                           reinterpret_cast<LPARAM>(pRequest)) != 0) {
            // OnPrepareThumbnail clears hBitmap when it takes the bitmap. If the same handle is
            // still there after cancelling, the list did not take it and it is deleted here.
            if (pRequest->hBitmap == hBitmap && hBitmap != nullptr && pRequest->pidl == nullptr &&
                pRequest->pCancelled->load())
                ::DeleteObject(hBitmap);
            break;
        }
    }
    ::CoUninitialize();
    // A message without a request tells the list that the thread is ending, so that it may start
    // another. A cancelled list has already reset this itself.
    if (!pRequest->pCancelled->load() && ::IsWindow(pRequest->hWnd))
        ::SendMessageW(pRequest->hWnd, VIZOMSG_VIZOM_PREPARE_THUMBNAIL, 0, 0);
    ::ILFree(pRequest->pidl);
    delete pRequest;
    // Done last, after the request is gone. A list that tries earlier is refused and asks again at
    // a later paint.
    s_bThumbnailThreadRuns.store(false);
}

LRESULT CVizoShellList::OnPrepareThumbnail(WPARAM wParam, LPARAM lParam)
{
    // Runs in the list's own thread although the worker sends it, so the maps need no lock.
    // Returning 0 lets the worker go on with the refilled request, 1 ends its loop.
    auto* pRequest = reinterpret_cast<VIZOThumbnailRequest*>(lParam);
    if (pRequest == nullptr) {
        m_bThreadRuns = FALSE;
        m_pThreadCancelled.reset();
        return 0;
    }
    HBITMAP hBitmap = pRequest->hBitmap;
    pRequest->hBitmap = nullptr; // the list owns or drops it from here
    const int iItem = static_cast<int>(wParam);
    // A result made for another folder, view or item order is dropped.
    if (pRequest->nGeneration != m_nThumbnailGeneration || iItem < 0 || iItem >= GetItemCount()) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
    } else if (hBitmap != nullptr) {
        // AlphaBlend with AC_SRC_ALPHA expects colours already multiplied by their alpha, so this
        // is done once here and not at each paint.
        CVizoToolBarImages::PreMultiplyAlpha(hBitmap);
        auto it = m_mapThumbnails.find(iItem);
        if (it != m_mapThumbnails.end() && it->second != kNoThumbnail && it->second != nullptr)
            ::DeleteObject(it->second);
        m_mapThumbnails[iItem] = hBitmap;
        CRect rect;
        if (GetItemRect(iItem, rect, LVIR_BOUNDS))
            InvalidateRect(rect);
    } else {
        m_mapThumbnails[iItem] = kNoThumbnail;
    }
    if (!m_mapPending.empty()) {
        auto first = m_mapPending.begin();
        pRequest->nItem = first->first;
        pRequest->pidl = first->second; // the request owns the copy now
        pRequest->nGeneration = m_nThumbnailGeneration;
        m_nThumbnailInWork = first->first;
        m_nThumbnailInWorkGeneration = m_nThumbnailGeneration;
        m_mapPending.erase(first);
        return 0;
    }
    m_nThumbnailInWork = -1;
    return 1;
}

void CVizoShellList::OnDrawItemImage(CDC* pDC, int nItem, CRect rect)
{
    HBITMAP hBitmap = GetThumbnail(nItem);
    if (pDC == nullptr || hBitmap == nullptr)
        return;
    pDC->FillSolidRect(rect, GetListBkColor());
    BITMAP bm = {};
    ::GetObjectW(hBitmap, sizeof(bm), &bm);
    auto* pInfo = reinterpret_cast<VIZOShellItemInfo*>(GetItemData(nItem));
    // Hidden items, when they are listed at all, are drawn at about half strength: 127 of 255.
    const BYTE alpha = (m_nTypes & SHCONTF_INCLUDEHIDDEN) && pInfo != nullptr && (pInfo->dwAttributes & SFGAO_HIDDEN) ? 127 : 255;
    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hBitmap);
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    // Centred without scaling: a bitmap 60 wide in a space of 100 starts 20 from the left.
    const int x = rect.left + (rect.Width() - bm.bmWidth) / 2;
    const int y = rect.top + (rect.Height() - bm.bmHeight) / 2;
    ::AlphaBlend(pDC->GetSafeHdc(), x, y, bm.bmWidth, bm.bmHeight, dcMem.GetSafeHdc(), 0, 0, bm.bmWidth, bm.bmHeight, bf);
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
}

// ---- messages ----

BOOL CVizoShellList::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY) {
        auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
        switch (pHdr->code) {
        case LVN_GETDISPINFOW: {
            auto* pDisp = reinterpret_cast<NMLVDISPINFOW*>(lParam);
            auto* pInfo = reinterpret_cast<VIZOShellItemInfo*>(pDisp->item.lParam);
            m_cache = CItemCache();
            if ((pDisp->item.mask & LVIF_TEXT) && pDisp->item.pszText != nullptr &&
                pDisp->item.pszText != LPSTR_TEXTCALLBACKW && pDisp->item.cchTextMax > 0) {
                const CString str = OnGetItemText(pDisp->item.iItem, pDisp->item.iSubItem, pInfo);
                // One place is kept for the closing zero: a buffer of 260 takes at most 259
                // characters, and longer texts are cut.
                const int n = std::min(str.GetLength(), pDisp->item.cchTextMax - 1);
                std::wmemcpy(pDisp->item.pszText, str.GetString(), static_cast<size_t>(n));
                pDisp->item.pszText[n] = 0;
            }
            if (pDisp->item.mask & LVIF_IMAGE)
                pDisp->item.iImage = OnGetItemIcon(pDisp->item.iItem, pInfo);
            m_cache = CItemCache();
            *pResult = 0;
            return TRUE;
        }
        case NM_DBLCLK:
            DoDefaultAction(GetNextItem(-1, LVNI_SELECTED));
            *pResult = 0;
            return TRUE;
        case NM_RETURN:
            DoDefaultAction(GetNextItem(-1, LVNI_FOCUSED));
            *pResult = 0;
            return TRUE;
        case LVN_DELETEITEM: {
            auto* pNM = reinterpret_cast<NMLISTVIEW*>(lParam);
            // Indices after this one shift: every result in flight is stale.
            ++m_nThumbnailGeneration;
            auto it = m_mapThumbnails.find(pNM->iItem);
            if (it != m_mapThumbnails.end()) {
                if (it->second != kNoThumbnail && it->second != nullptr)
                    ::DeleteObject(it->second);
                m_mapThumbnails.erase(it);
            }
            // Once a row is in the control its record is freed here, however the row is deleted.
            // Code that deletes rows must not free their records as well.
            if (CVizoShellManager* pManager = ListShellManager())
                pManager->FreeShellItemInfo(reinterpret_cast<VIZOShellItemInfo*>(pNM->lParam));
            *pResult = 0;
            return TRUE;
        }
        case LVN_ENDLABELEDITW: {
            auto* pDisp = reinterpret_cast<NMLVDISPINFOW*>(lParam);
            // A null text means that the editing was cancelled. The result 0 refuses the control's
            // own change of the label; after a rename the name is asked for again through the
            // callback.
            if (pDisp->item.pszText != nullptr)
                RenameItem(pDisp->item.iItem, pDisp->item.pszText);
            *pResult = 0;
            return TRUE;
        }
        default:
            break;
        }
    }
    return CVizoListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CVizoShellList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == VIZOMSG_VIZOM_ON_SHELL_NOTIFY)
        return OnShellNotifyMessage(wParam, lParam);
    if (message == VIZOMSG_VIZOM_PREPARE_THUMBNAIL)
        return OnPrepareThumbnail(wParam, lParam);
    switch (message) {
    case WM_CREATE: {
        m_bCreatingList = TRUE;
        LRESULT r = CVizoListCtrl::WindowProc(message, wParam, lParam);
        // Set up only after the base has made the control, since columns and image lists need it.
        // A failure returns -1 below, which makes the creation of the window fail.
        const BOOL bOk = r != -1 && InitShellList();
        m_bCreatingList = FALSE;
        if (!bOk)
            return -1;
        m_nCurrentView = -1; // asked before the control settled its view
        return r;
    }
    case WM_DESTROY:
        // Done while the window handle is still valid, as both registrations name it as their
        // receiver.
        DisableShellNotifications();
        // The related views let go of this window here, and the handles to them are cleared below,
        // so neither side calls the other during the rest of the destruction.
        if (CVizoShellTree* pTree = GetRelatedTree())
            pTree->m_hwndRelatedList = nullptr;
        if (CVizoShellBreadcrumb* pCrumb = GetRelatedBreadcrumb())
            pCrumb->SetRelatedList(nullptr);
        m_hwndRelatedTree = nullptr;
        m_hwndRelatedBreadcrumb = nullptr;
        if (m_pThreadCancelled)
            m_pThreadCancelled->store(true);
        m_pThreadCancelled.reset();
        m_bThreadRuns = FALSE;
        // Must happen while this object still receives the control's notifications; otherwise the
        // records would not be freed.
        DeleteAllItems(); // LVN_DELETEITEM frees each record
        ClearThumbnails();
        if (m_psfCurFolder != nullptr) {
            m_psfCurFolder->Release();
            m_psfCurFolder = nullptr;
        }
        break;
    case WM_CONTEXTMENU:
        // 1. One list menu at a time; the switch off leaves it to the base.
        if (s_pContextMenu2 != nullptr)
            return 0;
        if (!m_bContextMenu)
            break;
        // The position is signed: the keyboard sends 0xFFFF twice, which becomes -1, -1, and
        // screens left of or above the main one have negative coordinates.
        if (m_psfCurFolder != nullptr)
            ShowContextMenu(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return 0;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_INITMENUPOPUP:
        if (s_pContextMenu2 != nullptr) {
            s_pContextMenu2->HandleMenuMsg(message, wParam, lParam);
            return 0;
        }
        break;
    case WM_STYLECHANGED: {
        LRESULT r = CVizoListCtrl::WindowProc(message, wParam, lParam);
        auto* pStyle = reinterpret_cast<STYLESTRUCT*>(lParam);
        // A new view type or auto arrange being turned on moves the items, so thumbnails are
        // dropped. Turning auto arrange off needs nothing, as IsOwnerDrawImage then draws none.
        if (wParam == static_cast<WPARAM>(GWL_STYLE) && pStyle != nullptr &&
            ((pStyle->styleOld ^ pStyle->styleNew) & LVS_TYPEMASK ||
             ((pStyle->styleNew & LVS_AUTOARRANGE) && !(pStyle->styleOld & LVS_AUTOARRANGE))))
            DropThumbnails();
        return r;
    }
    case LVM_SETVIEW: {
        LRESULT r = CVizoListCtrl::WindowProc(message, wParam, lParam);
        // After the base has switched the view, so that the next paint makes its requests for the
        // new one.
        DropThumbnails();
        return r;
    }
    default:
        break;
    }
    return CVizoListCtrl::WindowProc(message, wParam, lParam);
}
