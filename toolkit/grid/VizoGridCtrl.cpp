/*
 * Builds and tears down the grid window, keeps its row list and turns option changes into new
 * layouts. Rows are heap objects in m_arRows: adding or inserting one binds it to the grid, gives
 * it a provisional id and marks the layout dirty, and a later AdjustLayout brings ids and
 * positions up to date. Row changes made with bRedraw share one posted layout message. Freed rows
 * and items pass through FreeObject, which first drops the grid's own pointers to them. Owner
 * notices are sent synchronously, except the end of an edit, which the grid posts to itself with a
 * private copy of the record.
 */
#include "VizoGridCtrl.h"
#include "VizoGridCache.h"
#include "VizoGridSerializeManager.h"
#include "VizoWindowRegistry.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"

#include "DC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoGridCtrl, CVizoWnd)

namespace {
// Carries the end-edit notice from the grid's queue to its owner.
constexpr UINT kEndEditRelay = WM_USER + 0x7E1;
// Re-checks a focus loss of an in-place control once its own handler returned.
constexpr UINT kEditFocusCheck = WM_USER + 0x7E2;
} // namespace

// Notifications of the in-place controls are routed by control id, so an editor created with an id
// other than kInPlaceEditId or kInPlaceComboId would not reach these handlers.
BEGIN_MESSAGE_MAP(CVizoGridCtrl, CVizoWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_WM_STYLECHANGED()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(kEndEditRelay, OnEndEditRelay)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_GRID_ADJUST_LAYOUT, OnAdjustLayoutMessage)
    ON_REGISTERED_MESSAGE(VIZOMSG_GRID_commdlg_FindReplace, OnFindReplaceMessage)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_CLOSEFINDREPLACEDLG, OnCloseFindReplaceDlg)
    // selection, keyboard and mouse
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_SETCURSOR()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    // in-place editing
    ON_EN_KILLFOCUS(kInPlaceEditId, OnEditKillFocus)
    ON_CONTROL(6, kInPlaceEditId, OnDateTimeSetFocus)
    ON_CONTROL(7, kInPlaceEditId, OnDateTimeKillFocus)
    ON_CBN_KILLFOCUS(kInPlaceComboId, OnComboKillFocus)
    ON_CBN_CLOSEUP(kInPlaceComboId, OnComboCloseUp)
    ON_CBN_SELENDOK(kInPlaceComboId, OnComboSelEndOk)
    ON_WM_CTLCOLOR()
    ON_MESSAGE(kEditFocusCheck, OnEditFocusCheck)
    // painting and the colour theme
    ON_WM_NCPAINT()
    ON_WM_SYSCOLORCHANGE()
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_CHANGEVISUALMANAGER, OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONSETCONTROLVMMODE, OnSetControlVMMode)
    // filtering
    ON_COMMAND(101, ClearFilterBar)
    ON_COMMAND(kColumnFilterCommand, OnColumnFilterCommand)
END_MESSAGE_MAP()

CVizoGridCtrl::CVizoGridCtrl() : CVizoGridCtrl(nullptr)
{
}

// m_Columns is a reference to the object m_pColumnsOwned holds, so the owning pointer must stay
// declared before the reference in the class: members are initialised in declaration order,
// whatever order is written here. A null argument gives the base columns class.
CVizoGridCtrl::CVizoGridCtrl(std::unique_ptr<CVizoGridColumnsInfo> pColumns)
    : m_pColumnsOwned(pColumns ? std::move(pColumns) : std::make_unique<CVizoGridColumnsInfo>()),
      m_Columns(*m_pColumnsOwned)
{
    m_nSubRowBlockSize = 10;
    // Bound at once, so widths and minimums hold before the window exists.
    m_Columns.SetOwnerList(this);
    // Although virtual, the call runs this class's version while the base part is being
    // constructed; a derived grid has to apply its own defaults from its own constructor.
    InitDefaults();
}

CVizoGridCtrl::~CVizoGridCtrl()
{
    // After a normal window destruction this repeats what OnDestroy did and finds the lists empty.
    // It does the real work for a grid that was filled but never given a window.
    CleanUp();
    // Comes after CleanUp because freeing rows and items still consults the map of accessible
    // objects.
    DisconnectAccObjects();
}

// Resets the options listed here and no others: the scroll bar permissions and the filter flags,
// for example, keep the values they have.
void CVizoGridCtrl::InitDefaults()
{
    m_bHeader = TRUE;
    // Here the bits are stored raw, while EnableColumnHeader turns a passed -1 into 0xFFFFFCF7 and
    // EnableRowHeader turns it into 0xFFFFFFFE. A grid that never calls them therefore has
    // different flags from one that calls them with defaults.
    m_dwHeaderFlags = 0xFFFFFFFF;
    m_bSelectAllMarker = TRUE;
    m_bRowHeader = FALSE;
    m_dwRowHeaderFlags = 0xFFFFFFFF;
    m_nRowHeaderWidth = 0;
    m_bGroupByBox = FALSE;
    m_bReadOnly = FALSE;
    m_bHighlightActiveItem = TRUE;
    m_bSingleClickEdit = TRUE;
    m_bSingleSel = FALSE;
    m_bWholeRowSel = FALSE;
    m_bCtrlClickRemoves = FALSE;
    m_bMarkSortedColumn = FALSE;
    m_bColumnMoving = TRUE;
    m_bTruncatedTooltips = TRUE;
    m_bLiveColumnResize = TRUE;
    m_bRowMarker = TRUE;
    m_bLineNumbers = FALSE;
    m_bGridLines = TRUE;
    m_bAlternateRows = TRUE;
    m_bExpandBoxes = TRUE;
    m_bRowCheckBoxes = FALSE;
    m_bWaitCursor = TRUE;
    m_bSortRows = TRUE;
    m_bVMColors = FALSE;
    m_bFollowVM = FALSE;
    m_bGroupCaptionFrame = FALSE;
    m_strTrue = L"True";
    m_strFalse = L"False";
    m_chListSeparator = L',';
    m_dblScale = m_dblScaleMin = m_dblScaleMax = 1.0;
    m_nWheelJumpThreshold = 50;
    m_fWheelRemainder = 0.0f;
    // During construction there is no window, so this just records the style in the grid and in
    // both scroll bar objects; InitControl applies it again with the windows in place.
    SetScrollBarsStyle(CVizoScrollBar::StyleVisualManager);
}

BOOL CVizoGridCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    static CString strClass;
    // The class is registered on the first creation, and its name is kept for later grids of the
    // process.
    if (strClass.IsEmpty())
        strClass = VIZOGetGlobalData().RegisterWindowClass(L"VIZOGridCtrl");
    return CWnd::Create(strClass, L"", dwStyle, rect, pParentWnd, nID);
}

int CVizoGridCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 from WM_CREATE makes Windows abandon the creation, so nothing of the grid's own
    // is set up before the base class has succeeded.
    if (CVizoWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    InitControl();
    return 0;
}

// Subclassing an existing window, as dialog data exchange does, sends no WM_CREATE, so the parts
// OnCreate would make have to be made from here.
void CVizoGridCtrl::PreSubclassWindow()
{
    CVizoWnd::PreSubclassWindow();
    if (!m_wndScrollVert.GetSafeHwnd())
        InitControl();
}

void CVizoGridCtrl::InitControl()
{
    m_Columns.SetOwnerList(this);
    m_wndScrollVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kVertScrollId);
    m_wndScrollHorz.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kHorzScrollId);
    SetScrollBarsStyle(m_nScrollBarsStyle);
    CWnd* pParent = GetParent();
    m_bNotInDialog = TRUE;
    if (pParent) {
        wchar_t szClass[64] = {};
        ::GetClassNameW(pParent->GetSafeHwnd(), szClass, 64);
        // #32770 is the system's window class for dialog boxes. Just the immediate parent is
        // examined, so a grid inside an ordinary child window of a dialog still counts as outside
        // one, as does a grid without a parent.
        m_bNotInDialog = std::wstring(szClass) != L"#32770";
    }
    // Made here and not in the constructor so that a derived class's CreateSerializeManager is
    // reached; an existing manager is kept.
    if (!m_pSerializeManager)
        m_pSerializeManager.reset(CreateSerializeManager());
    // Drops from other grids and from this one come through the target.
    if (!m_DropTarget.GetRegisteredWindow())
        m_DropTarget.Register(this);
    CalcFilterBarEditHeight();
    AdjustLayout();
}

void CVizoGridCtrl::OnDestroy()
{
    // Owners still get the notices of edits that ended, with their items
    // valid for the call; nothing is left behind for a window that is gone.
    auto notices = std::move(m_lstEndEditNotices);
    // A moved-from vector has no guaranteed contents, so it is emptied outright. A relay message
    // that still arrives then finds no matching notice and does nothing.
    m_lstEndEditNotices.clear();
    for (auto& p : notices)
        NotifyOwner(VIZOMSG_DOVO_GRID_ITEM_ENDINPLACEEDIT, GetDlgCtrlID(), reinterpret_cast<LPARAM>(p.get()));
    // The steps from here to CleanUp run before the base class handles the message, while the
    // window handle is still valid, and after the notices, whose records point to items that
    // CleanUp frees.
    DestroyFindDialog();
    m_DropTarget.Revoke();
    m_pInplaceToolTip.reset();
    CleanUp();
    m_pSelRow = m_pLastSelRow = nullptr;
    m_pSelItem = m_pLastSelItem = nullptr;
    CVizoWnd::OnDestroy();
}

void CVizoGridCtrl::CleanUp()
{
    m_lstSel.clear();
    FreeAllRows();
    // The array holds one top per display row plus the total, so an empty grid still needs its
    // single entry 0.
    m_arRowTop.assign(1, 0);
    m_bRowsMoved = TRUE;
    m_fontGrid.DeleteObject();
}

void CVizoGridCtrl::FreeAllRows()
{
    // Rows placed or fetched for printing go first: they point into the lists.
    m_arPrintPlaced.clear();
    FreePrintCache();
    // Group rows go while the data rows are still alive, because releasing a group clears the
    // parent pointer inside each child that still refers to it.
    ReleaseGroupRows(0);
    if (m_pCache)
        m_pCache->RemoveAll();
    // Swapping with an empty temporary releases the memory; clear would keep the capacity.
    std::vector<uint64_t>().swap(m_arSortScratch);
    // The member list is emptied before the first delete, so code reached while a row is being
    // freed sees no rows instead of dangling pointers.
    auto rows = std::move(m_arRows);
    m_arRows.clear();
    // Children first would double-free through the parents' lists: unlink.
    for (CVizoGridRow* p : rows) {
        p->m_lstSubRows.clear();
        p->m_pParent = nullptr;
    }
    // A separate loop, because the links of the whole list must be cut before the first row is
    // freed.
    for (CVizoGridRow* p : rows)
        FreeObject(p);
    m_arDisplay.clear();
    m_arPlaced.clear();
    m_pSelRow = m_pLastSelRow = nullptr;
    m_pSelItem = m_pLastSelItem = nullptr;
    m_pHotItem = nullptr;
}

// Must run before an item is deleted: it clears the grid's pointers to that item. A new member
// that points to an item needs its own line here.
void CVizoGridCtrl::ForgetItem(CVizoGridItem* pItem)
{
    if (!m_mapAccObjects.empty() || m_pAccFocusItem)
        ForgetAccObject(pItem);
    if (m_pHotItem == pItem)
        m_pHotItem = nullptr;
    if (m_pSelItem == pItem)
        m_pSelItem = nullptr;
    if (m_pLastSelItem == pItem)
        m_pLastSelItem = nullptr;
    if (m_EditNotify.pItem == pItem)
        m_EditNotify.pItem = nullptr;
    // A queued notice keeps its row and column numbers and loses just the item, so the owner can
    // still tell which cell was edited but must expect a null pItem.
    for (auto& p : m_lstEndEditNotices)
        if (p->pItem == pItem)
            p->pItem = nullptr;
}

void CVizoGridCtrl::ForgetRow(CVizoGridRow* pRow)
{
    if (!m_mapAccObjects.empty() || m_pAccFocusRow)
        ForgetAccObject(pRow);
    if (m_pSelRow == pRow)
        m_pSelRow = nullptr;
    if (m_pLastSelRow == pRow)
        m_pLastSelRow = nullptr;
    // m_arPlaced lists rows that hold a client rectangle, not the whole grid, so this scan stays
    // short however many rows there are.
    m_arPlaced.erase(std::remove(m_arPlaced.begin(), m_arPlaced.end(), pRow), m_arPlaced.end());
}

void CVizoGridCtrl::FreeObject(CObject* pObject)
{
    if (!pObject)
        return;
    // Pointers to the object are dropped before the delete, while it is still whole. An object
    // that is neither an item nor a row is simply deleted.
    if (auto* pItem = dynamic_cast<CVizoGridItem*>(pObject))
        ForgetItem(pItem);
    else if (auto* pRow = dynamic_cast<CVizoGridRow*>(pObject))
        ForgetRow(pRow);
    delete pObject;
}

// ---- the row list ----

void CVizoGridCtrl::SetLayoutDirty()
{
    // The flags differ: m_bLayoutDirty says the display order is stale (IsSortDirty reports it),
    // while m_bRowsMoved says ids and content tops need rebuilding. A change of heights alone sets
    // the second one.
    m_bLayoutDirty = TRUE;
    m_bRowsMoved = TRUE;
}

void CVizoGridCtrl::PostAdjustLayout()
{
    // Adding 1000 rows with bRedraw set posts one message: the first call raises the pending flag
    // and the other 999 return here. Without a window nothing is posted, and InitControl lays out
    // when the window comes.
    if (m_bAdjustPending || !GetSafeHwnd())
        return;
    m_bAdjustPending = TRUE;
    PostMessage(VIZOMSG_DOVO_GRID_ADJUST_LAYOUT);
}

LRESULT CVizoGridCtrl::OnAdjustLayoutMessage(WPARAM, LPARAM)
{
    AdjustLayout();
    // Cleared after the layout, not before it, so a request made from within AdjustLayout does not
    // post another message and start a cycle.
    m_bAdjustPending = FALSE;
    return 0;
}

void CVizoGridCtrl::BindRow(CVizoGridRow* pRow)
{
    pRow->SetOwnerGrid(this);
}

// The grid owns the row from here on and frees it itself. The returned id is the row-list
// position; while sorted or grouped, the next positioning replaces it with a display position.
int CVizoGridCtrl::AddRow(CVizoGridRow* pRow, BOOL bRedraw)
{
    if (!pRow)
        return -1;
    BindRow(pRow);
    GrowIntoHugePages(m_arRows);
    m_arRows.push_back(pRow);
    pRow->m_nIdRow = static_cast<int>(m_arRows.size()) - 1;
    SetLayoutDirty();
    if (bRedraw)
        PostAdjustLayout();
    return pRow->m_nIdRow;
}

// When -1 is returned the row was not taken and still belongs to the caller.
int CVizoGridCtrl::InsertRowAfter(int nPos, CVizoGridRow* pRow, BOOL bRedraw)
{
    if (m_bVirtualMode || !pRow)
        return -1;
    BindRow(pRow);
    const int nCount = static_cast<int>(m_arRows.size());
    // Outside the list the row is appended and takes the id count - 1 that
    // the list had (the next positioning renumbers).
    const bool bAppend = nPos < 0 || nPos >= nCount;
    const int nAt = bAppend ? nCount : nPos + 1;
    m_arRows.insert(m_arRows.begin() + nAt, pRow);
    // With 5 rows, nPos 1 puts the row at position 2 with id 2, while nPos 9 appends it at
    // position 5 with id 4. In an empty list the id is 0.
    pRow->m_nIdRow = bAppend ? std::max(0, nCount - 1) : nAt;
    SetLayoutDirty();
    if (bRedraw)
        PostAdjustLayout();
    return pRow->m_nIdRow;
}

int CVizoGridCtrl::InsertRowBefore(int nPos, CVizoGridRow* pRow, BOOL bRedraw)
{
    if (m_bVirtualMode || !pRow)
        return -1;
    BindRow(pRow);
    const int nCount = static_cast<int>(m_arRows.size());
    // Unlike InsertRowAfter, a position outside the list means the front: with 5 rows, nPos 5
    // inserts at 0, so this method cannot append.
    const int nAt = (nPos < 0 || nPos >= nCount) ? 0 : nPos;
    m_arRows.insert(m_arRows.begin() + nAt, pRow);
    pRow->m_nIdRow = nAt;
    SetLayoutDirty();
    if (bRedraw)
        PostAdjustLayout();
    return nAt;
}

int CVizoGridCtrl::GetRowListPos(const CVizoGridRow* pRow) const
{
    if (!pRow)
        return -1;
    const int nId = pRow->m_nIdRow;
    // While sorted or grouped, ids number the display list and say nothing about the row list,
    // hence the first test. The pointer comparison catches an id left stale by an insertion; both
    // cases fall back to a linear search.
    if (!IsDisplayListActive() && nId >= 0 && nId < static_cast<int>(m_arRows.size()) && m_arRows[static_cast<size_t>(nId)] == pRow)
        return nId;
    auto it = std::find(m_arRows.begin(), m_arRows.end(), pRow);
    return it == m_arRows.end() ? -1 : static_cast<int>(it - m_arRows.begin());
}

// nPos is a row-list position, not a display id. One row is freed; its sub rows stay in the list
// without a parent.
BOOL CVizoGridCtrl::RemoveRowAt(int nPos, BOOL bRedraw)
{
    if (nPos < 0 || nPos >= static_cast<int>(m_arRows.size()))
        return FALSE;
    CVizoGridRow* pRow = m_arRows[static_cast<size_t>(nPos)];
    // The selection is dropped while the row still exists, since the selection ids and pointers
    // may refer to it.
    if (pRow->IsSelected()) {
        m_idActive = m_idLastSel = CVizoGridItemID();
        SetCurSel(CVizoGridItemID(), 0, FALSE);
    }
    if (CVizoGridRow* pParent = pRow->m_pParent) {
        auto& sibs = pParent->m_lstSubRows;
        sibs.erase(std::remove(sibs.begin(), sibs.end(), pRow), sibs.end());
        pRow->SetParentRow(nullptr);
    }
    for (CVizoGridRow* pChild : pRow->m_lstSubRows)
        pChild->SetParentRow(nullptr);
    pRow->m_lstSubRows.clear();
    m_arRows.erase(m_arRows.begin() + nPos);
    // The display list is purged as well, because GetRow and DisplayRows may read it before the
    // next sort rebuilds it.
    m_arDisplay.erase(std::remove(m_arDisplay.begin(), m_arDisplay.end(), pRow), m_arDisplay.end());
    FreeObject(pRow);
    SetLayoutDirty();
    if (bRedraw)
        PostAdjustLayout();
    return TRUE;
}

// Takes a display index and removes the row with its whole branch, answering how many rows left
// the row list.
int CVizoGridCtrl::RemoveRow(int nIndex, BOOL bRedraw)
{
    if (m_bVirtualMode)
        return 0;
    const std::vector<CVizoGridRow*>& rows = DisplayRows();
    if (nIndex < 0 || nIndex >= static_cast<int>(rows.size()))
        return 0;
    // The branch is collected before anything is removed, because RemoveRowAt empties a row's
    // sub-row list and the deeper rows could no longer be reached.
    std::vector<CVizoGridRow*> doomed;
    std::vector<CVizoGridRow*> stack{rows[static_cast<size_t>(nIndex)]};
    while (!stack.empty()) {
        CVizoGridRow* p = stack.back();
        stack.pop_back();
        doomed.push_back(p);
        for (CVizoGridRow* c : p->m_lstSubRows)
            stack.push_back(c);
    }
    int nRemoved = 0;
    for (CVizoGridRow* p : doomed) {
        // A group row generated by grouping is not in the row list, so it gets -1 here and is
        // neither freed nor counted: removing a group of three plain data rows answers 3.
        const int nPos = GetRowListPos(p);
        if (nPos >= 0 && RemoveRowAt(nPos, FALSE))
            ++nRemoved;
    }
    if (bRedraw)
        PostAdjustLayout();
    return nRemoved;
}

void CVizoGridCtrl::RemoveAll()
{
    // The selection goes before the rows, so SetCurSel does not meet freed ones.
    m_idActive = m_idLastSel = CVizoGridItemID();
    SetCurSel(CVizoGridItemID(), 0, FALSE);
    m_nVertScrollOffset = 0;
    FreeAllRows();
    SetLayoutDirty();
    AdjustLayout();
}

int CVizoGridCtrl::GetRowCount(BOOL bIncludeGroups) const
{
    int n = static_cast<int>(m_arRows.size());
    // Generated group rows are kept outside m_arRows and have to be added. Hidden and collapsed
    // rows are counted too.
    if (bIncludeGroups)
        n += static_cast<int>(m_lstGroupRows.size());
    return n;
}

const std::vector<CVizoGridRow*>& CVizoGridCtrl::DisplayRows() const
{
    // This is the live list, not a copy: a caller that removes rows while walking it has to
    // collect them first, as RemoveRow does.
    return IsDisplayListActive() ? m_arDisplay : m_arRows;
}

CVizoGridRow* CVizoGridCtrl::GetRow(int nId) const
{
    // The cast is needed because GetRowVirtual is not const.
    if (m_bVirtualMode)
        return const_cast<CVizoGridCtrl*>(this)->GetRowVirtual(nId);
    if (nId < 0)
        return nullptr;
    if (IsDisplayListActive()) {
        const int nCount = static_cast<int>(m_arDisplay.size());
        // Generated group rows are in the display list with their ids.
        if (nId < nCount && m_arDisplay[static_cast<size_t>(nId)]->m_nIdRow == nId)
            return m_arDisplay[static_cast<size_t>(nId)];
        return nullptr;
    }
    // Ids are row-list positions after each positioning and for every row
    // just added; only between an insertion and the next layout can a later
    // row hold a stale id, and then the list is searched.
    if (nId < static_cast<int>(m_arRows.size()) && m_arRows[static_cast<size_t>(nId)]->m_nIdRow == nId)
        return m_arRows[static_cast<size_t>(nId)];
    if (!m_bRowsMoved)
        return nullptr;
    for (CVizoGridRow* p : m_arRows)
        if (p->m_nIdRow == nId)
            return p;
    return nullptr;
}

CVizoGridRow* CVizoGridCtrl::FindRowByData(DWORD_PTR dwData, BOOL bRecursive) const
{
    for (CVizoGridRow* p : m_arRows) {
        // Sub rows are left to their parent's recursive search, so with bRecursive FALSE they are
        // not found at all.
        if (p->m_pParent)
            continue;
        if (p->m_dwData == dwData)
            return p;
        if (bRecursive)
            if (CVizoGridRow* q = p->FindSubRowByData(dwData))
                return q;
    }
    return nullptr;
}

void CVizoGridCtrl::ExpandRow(CVizoGridRow* pRow, BOOL bExpand)
{
    if (pRow)
        pRow->Expand(bExpand);
}

// Mode 1 sets the current groups aside as spares before a rebuild, mode 2 frees those spares once
// their expanded states are no longer needed, and mode 0 frees current and spare groups alike.
// Other values do nothing.
void CVizoGridCtrl::ReleaseGroupRows(int nMode)
{
    auto freeRows = [this](std::vector<CVizoGridRow*>& rows) {
        for (CVizoGridRow* p : rows) {
            // A data row may already hang under a newer group, so its parent pointer is cleared
            // only if it still points to this one.
            for (CVizoGridRow* c : p->m_lstSubRows)
                if (c->m_pParent == p)
                    c->m_pParent = nullptr;
            p->m_lstSubRows.clear();
        }
        // Groups can nest, so the first loop cuts the links of the whole list before any group is
        // freed.
        for (CVizoGridRow* p : rows)
            FreeObject(p);
        rows.clear();
    };
    if (nMode == 0) {
        // The map's values point to the group rows about to be freed, so it is emptied first.
        m_mapPrevGroup.clear();
        freeRows(m_lstSpareGroupRows);
        freeRows(m_lstGroupRows);
    } else if (nMode == 2) {
        m_mapPrevGroup.clear();
        freeRows(m_lstSpareGroupRows);
    } else if (nMode == 1) {
        // Which group held each data row: the next build copies expanded
        // states from it.
        m_mapPrevGroup.clear();
        for (CVizoGridRow* p : m_lstGroupRows) {
            // Nested groups stay linked while data rows are detached. If group A holds group B and
            // B holds rows r1 and r2, then A keeps B, B ends empty, and the map answers B for both
            // rows; from B the outer level A can still be reached.
            std::vector<CVizoGridRow*> keep;
            for (CVizoGridRow* c : p->m_lstSubRows) {
                if ((c->m_dwFlags & CVizoGridRow::RowFlagGroupGenerated) && c->m_bGroup) {
                    keep.push_back(c);
                } else {
                    m_mapPrevGroup[c] = p;
                    if (c->m_pParent == p)
                        c->m_pParent = nullptr;
                }
            }
            p->m_lstSubRows = std::move(keep);
            m_lstSpareGroupRows.push_back(p);
        }
        m_lstGroupRows.clear();
    }
}

// ---- factories ----

CVizoGridRow* CVizoGridCtrl::CreateRow()
{
    return new CVizoGridRow(0, 0, m_nSubRowBlockSize);
}

void CVizoGridCtrl::AddItemsToRow(CVizoGridRow* pRow, int nColumns, int nRowId)
{
    // Items ask the grid through the row, so the row must know it.
    CVizoGridCtrl* pOld = pRow->m_pGrid;
    pRow->m_pGrid = this;
    // A negative count must be cut to 0 before the cast, or it would become a huge unsigned size.
    pRow->m_arItems.reserve(static_cast<size_t>(std::max(0, nColumns)));
    for (int i = 0; i < nColumns; ++i)
        if (CVizoGridItem* pItem = pRow->CreateItem(nRowId, i))
            pRow->AddItem(pItem);
    // The grid pointer was lent for item creation only; the real binding is done by BindRow when
    // the row is added or inserted.
    pRow->m_pGrid = pOld;
}

CVizoGridRow* CVizoGridCtrl::CreateRowWithItems(int nColumns)
{
    CVizoGridRow* pRow = CreateRow();
    // The row count is the id the row will get if AddRow appends it next: with 3 rows present,
    // items are created for row 3.
    AddItemsToRow(pRow, nColumns, GetRowCount());
    return pRow;
}

CVizoGridRow* CVizoGridCtrl::CreateRowWithValues(int nColumns)
{
    CVizoGridRow* pRow = CreateRow();
    pRow->AddValueCells(nColumns);
    return pRow;
}

CVizoGridRow* CVizoGridCtrl::CreateMultiLineRow(int nLines)
{
    // With fixed row heights the line count is ignored and an ordinary row is made. Otherwise
    // values below 2, zero and negatives included, become 1.
    if (IsFixedRowHeightMode())
        return CreateRowWithItems(GetColumnCount(FALSE));
    CVizoGridRow* pRow = CreateRow();
    pRow->m_nLines = nLines < 2 ? 1 : nLines;
    AddItemsToRow(pRow, GetColumnCount(FALSE), GetRowCount());
    return pRow;
}

CVizoGridRow* CVizoGridCtrl::CreateRowWithValue(const CString& strText)
{
    CVizoGridRow* pRow = CreateRow();
    pRow->m_bGroup = TRUE;
    // The item is built directly, so item classes registered for columns have no effect on such a
    // row.
    pRow->AddItem(new CVizoGridItem(COleVariant(strText)));
    return pRow;
}

CVizoGridRow* CVizoGridCtrl::CreateCaptionRow(const CString& strCaption)
{
    return new CVizoGridCaptionRow(strCaption);
}

int CVizoGridCtrl::AddCaptionRow(const CString& strCaption, BOOL bRedraw)
{
    return AddRow(CreateCaptionRow(strCaption), bRedraw);
}

BOOL CVizoGridCtrl::SetColumnItemRTC(int nColumn, CRuntimeClass* pClass)
{
    if (nColumn < 0)
        return FALSE;
    // A null class removes the entry, and the column goes back to the default item class.
    if (pClass)
        m_mapItemsRTC[nColumn] = pClass;
    else
        m_mapItemsRTC.erase(nColumn);
    return TRUE;
}

// A class registered for the column wins over the default class, and the plain item is used when
// neither is set. Null comes back when the class does not yield a grid item or the item refuses
// the cell, so callers must allow for it.
CVizoGridItem* CVizoGridCtrl::CreateItem(int nRow, int nColumn)
{
    CRuntimeClass* pClass = nullptr;
    auto it = m_mapItemsRTC.find(nColumn);
    if (it != m_mapItemsRTC.end())
        pClass = it->second;
    else
        pClass = m_pDefaultItemRTC;
    CVizoGridItem* pItem = nullptr;
    if (pClass) {
        CObject* pObject = pClass->CreateObject();
        // The cast also covers a class that cannot be created dynamically: CreateObject then gives
        // null, and deleting null does nothing.
        pItem = dynamic_cast<CVizoGridItem*>(pObject);
        if (!pItem) {
            delete pObject;
            return nullptr;
        }
    } else {
        pItem = new CVizoGridItem();
    }
    if (!pItem->CanPlaceAt(nRow, nColumn)) {
        delete pItem;
        return nullptr;
    }
    return pItem;
}

CVizoGridRow* CVizoGridCtrl::DuplicateRow(const CVizoGridRow* pSrc)
{
    if (!pSrc)
        return nullptr;
    CVizoGridRow* pRow = CreateRow();
    // Items are created for the source's row id, and CopyFrom then works on them. The copy is not
    // in the row list and belongs to the caller until it is added.
    AddItemsToRow(pRow, pSrc->GetItemCount(), pSrc->m_nIdRow);
    pRow->CopyFrom(*pSrc);
    return pRow;
}

// ---- columns ----

int CVizoGridCtrl::InsertColumn(int nPos, LPCTSTR lpszCaption, int nWidth, int nImage, BOOL bImageFlag)
{
    // Zero and negative widths pass through unchanged. The base minimum is m_nBaseHeight, which
    // starts at 0, so it raises nothing before the row heights are known.
    if (nWidth > 0)
        nWidth = std::max(nWidth, GetMinColumnWidth(nPos));
    SetLayoutDirty();
    return m_Columns.InsertColumn(nPos, lpszCaption, nWidth, nImage, bImageFlag);
}

BOOL CVizoGridCtrl::SetColumnWidth(int nColumn, int nWidth)
{
    if (!m_Columns.ClampColumnWidth(nColumn, nWidth))
        return FALSE;
    const BOOL bResult = m_Columns.SetColumnWidth(nColumn, nWidth);
    OnAfterLayoutHook();
    return bResult;
}

void CVizoGridCtrl::DeleteAllColumns()
{
    // The filter bar's texts and boxes belong to the columns.
    if (m_bFilterBar) {
        ClearFilterBar();
        m_lstFilterParams.clear();
        m_arFilterEdits.clear();
    }
    m_Columns.DeleteAllColumns();
    // No layout runs here, only the mark is set; the caller has to cause one.
    SetLayoutDirty();
}

void CVizoGridCtrl::EnableColumnAutoSize(BOOL bEnable)
{
    m_Columns.EnableAutoSize(bEnable);
    AdjustLayout();
}

void CVizoGridCtrl::OnHeaderChanged()
{
    NotifyOwner(VIZOMSG_DOVO_GRID_HEADER_CHANGED, GetDlgCtrlID(), 0);
}

// ---- options ----

void CVizoGridCtrl::EnableColumnHeader(BOOL bEnable, DWORD dwFlags)
{
    // An open editor is closed without storing its value, because showing or hiding the header
    // moves the cells under it.
    EndEditItem(FALSE);
    m_bHeader = bEnable;
    // -1: every bit but select-by-click and the two themed header styles.
    if (dwFlags == static_cast<DWORD>(-1))
        dwFlags = 0xFFFFFCF7;
    // Bit 0x4 without 0x1 turns column moving off, and no flag here turns it on again. Bits 0x4
    // and 0x8 exclude each other and 0x4 wins, so 0xC is stored as 0x4 and also disables moving.
    if ((dwFlags & 0x4) && !(dwFlags & 0x1))
        m_bColumnMoving = FALSE;
    if ((dwFlags & 0x8) && (dwFlags & 0x4))
        dwFlags &= ~0x8u;
    m_dwHeaderFlags = dwFlags;
    AdjustLayout();
}

void CVizoGridCtrl::EnableRowHeader(BOOL bEnable, DWORD dwFlags, int nWidth)
{
    m_bRowHeader = bEnable;
    m_dwRowHeaderFlags = dwFlags == static_cast<DWORD>(-1) ? 0xFFFFFFFE : dwFlags;
    // A negative width asks for the default: with the base margin of 3 and no DPI scaling, 24 + 2
    // * 3 = 30.
    if (nWidth < 0)
        nWidth = CVizoGlobalUtils::ScaleByDPI(24) + 2 * CVizoGlobalUtils::ScaleByDPI(GetLeftMargin());
    // FALSE, because the layout follows on the next line and would otherwise run twice.
    SetRowHeaderWidth(nWidth, FALSE);
    AdjustLayout();
}

void CVizoGridCtrl::SetRowHeaderWidth(int nWidth, BOOL bAdjust)
{
    m_nRowHeaderWidth = nWidth;
    if (bAdjust)
        AdjustLayout();
}

void CVizoGridCtrl::EnableGroupByBox(BOOL bEnable)
{
    EndEditItem(FALSE);
    m_bGroupByBox = bEnable;
    AdjustLayout();
}

void CVizoGridCtrl::SetEmptyText(LPCTSTR lpszText)
{
    m_strEmptyText = lpszText ? lpszText : L"";
    if (GetSafeHwnd()) {
        // Only the list area is invalidated; while redraw is held, painting waits instead of being
        // forced at once.
        InvalidateRect(m_rectList);
        if (!m_bHoldRedraw)
            UpdateWindow();
    }
}

void CVizoGridCtrl::SetBooleanNames(LPCTSTR lpszTrue, LPCTSTR lpszFalse)
{
    m_strTrue = lpszTrue ? lpszTrue : L"";
    m_strFalse = lpszFalse ? lpszFalse : L"";
}

void CVizoGridCtrl::SetCustomRowHeight(int nRowHeight, int nGroupHeight)
{
    m_nCustomRowHeight = std::max(0, nRowHeight);
    m_nCustomGroupRowHeight = std::max(0, nGroupHeight);
    // Heights change but the order of rows does not, so the layout is not marked dirty for
    // sorting.
    m_bRowsMoved = TRUE;
    AdjustLayout();
}

void CVizoGridCtrl::EnableHorzScrollBar(BOOL bEnable, BOOL bAlways)
{
    m_bHorzScrollAllowed = bEnable;
    m_bHorzScrollAlways = bAlways;
}

void CVizoGridCtrl::SetScrollBarsStyle(int nStyle)
{
    m_nScrollBarsStyle = nStyle;
    m_wndScrollVert.m_nVisualStyle = nStyle;
    m_wndScrollHorz.m_nVisualStyle = nStyle;
    if (GetSafeHwnd()) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        if (m_wndScrollVert.GetSafeHwnd())
            m_wndScrollVert.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        if (m_wndScrollHorz.GetSafeHwnd())
            m_wndScrollHorz.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

// ---- notifications ----

LRESULT CVizoGridCtrl::NotifyOwner(UINT nMessage, WPARAM wParam, LPARAM lParam) const
{
    if (!GetSafeHwnd())
        return 0;
    CWnd* pOwner = GetOwner();
    if (!pOwner || !pOwner->GetSafeHwnd())
        return 0;
    // The call returns after the owner has handled the message, which is why OnItemChanged can
    // pass the address of a local record. An answer of 0 can also mean that there was no owner to
    // ask.
    return pOwner->SendMessage(nMessage, wParam, lParam);
}

void CVizoGridCtrl::OnItemChanged(CVizoGridItem* pItem, int nRow, int nColumn)
{
    VIZO_GRID_ITEM_NOTIFY notify{pItem, nRow, nColumn, 0};
    NotifyOwner(VIZOMSG_DOVO_GRID_ITEM_CHANGED, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&notify));
}

void CVizoGridCtrl::OnBeginInplaceEdit(CVizoGridItem* pItem)
{
    CVizoGridRow* pRow = pItem ? pItem->GetParentRow() : nullptr;
    m_EditNotify.pItem = pItem;
    m_EditNotify.nRow = pRow ? pRow->GetRowId() : -1;
    m_EditNotify.nColumn = pItem ? pItem->GetColumnId() : -1;
    m_EditNotify.lParam = static_cast<LPARAM>(m_dwBeginEditReason);
    // The record is a member, so it stays readable through GetEditNotify after the call. For a
    // null item, row and column are -1.
    NotifyOwner(VIZOMSG_DOVO_GRID_ITEM_BEGININPLACEEDIT, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&m_EditNotify));
}

void CVizoGridCtrl::OnEndInplaceEdit(CVizoGridItem* pItem)
{
    CVizoGridRow* pRow = pItem ? pItem->GetParentRow() : nullptr;
    m_EditNotify.pItem = pItem;
    m_EditNotify.nRow = pRow ? pRow->GetRowId() : -1;
    m_EditNotify.nColumn = pItem ? pItem->GetColumnId() : -1;
    m_EditNotify.lParam = static_cast<LPARAM>(m_dwEndEditReason);
    // Both reasons are cleared once copied, even without a window, so the next edit does not
    // inherit them.
    m_dwBeginEditReason = m_dwEndEditReason = 0;
    if (!GetSafeHwnd())
        return;
    // The owner reads the record after the edit ended: it gets a copy of its
    // own, which later edits do not overwrite and freed items do not leave
    // dangling. The grid relays it so the copy is freed once handled.
    auto pCopy = std::make_unique<VIZO_GRID_ITEM_NOTIFY>(m_EditNotify);
    const LPARAM lParam = reinterpret_cast<LPARAM>(pCopy.get());
    // The list owns the copy, and the address in the message serves as a key to find it again.
    m_lstEndEditNotices.push_back(std::move(pCopy));
    PostMessage(kEndEditRelay, 0, lParam);
}

LRESULT CVizoGridCtrl::OnEndEditRelay(WPARAM, LPARAM lParam)
{
    // The address is compared and not dereferenced until it matches, so a message whose notice is
    // already gone has no effect.
    auto it = std::find_if(m_lstEndEditNotices.begin(), m_lstEndEditNotices.end(),
                           [lParam](const auto& p) { return reinterpret_cast<LPARAM>(p.get()) == lParam; });
    if (it == m_lstEndEditNotices.end())
        return 0;
    // Taken out first: the owner may start and end another edit meanwhile.
    std::unique_ptr<VIZO_GRID_ITEM_NOTIFY> pNotice = std::move(*it);
    m_lstEndEditNotices.erase(it);
    NotifyOwner(VIZOMSG_DOVO_GRID_ITEM_ENDINPLACEEDIT, GetDlgCtrlID(), reinterpret_cast<LPARAM>(pNotice.get()));
    return 0;
}

// ---- window messages that are not layout ----

HFONT CVizoGridCtrl::GetDefaultFont()
{
    if (VIZOGetGlobalData().m_bUseSystemFont)
        return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    return static_cast<HFONT>(VIZOGetGlobalData().m_fontRegular.GetSafeHandle());
}

HFONT CVizoGridCtrl::GetGridFont() const
{
    return m_hFont ? m_hFont : GetDefaultFont();
}

void CVizoGridCtrl::OnGridFontChanged()
{
    // The order matters: derived fonts and filter box metrics come from the new grid font, the
    // boxes then take them over, and the layout is last.
    UpdateFonts();
    CalcFilterBarEditHeight();
    SetFilterBarFont();
    // Row heights follow the font.
    m_bRowsMoved = TRUE;
    AdjustLayout();
}

LRESULT CVizoGridCtrl::OnSetFont(WPARAM wParam, LPARAM)
{
    // The handle is kept, not copied. By the WM_SETFONT convention it stays the sender's, who must
    // keep the font alive while the grid uses it; null returns the grid to the default font.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    OnGridFontChanged();
    return 0;
}

void CVizoGridCtrl::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    CVizoWnd::OnStyleChanged(nStyleType, lpStyleStruct);
    if (IsRowSelectionOverride())
        return;
    SetLayoutDirty();
    AdjustLayout();
}

void CVizoGridCtrl::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CVizoWnd::OnSettingChange(uFlags, lpszSection);
    if (uFlags != SPI_SETICONTITLELOGFONT && uFlags != SPI_SETNONCLIENTMETRICS && uFlags != SPI_SETWORKAREA)
        return;
    // With toolbars about, the frame refreshes the global fonts for all.
    if (VIZOGetToolbarList().GetCount() == 0)
        VIZOGetGlobalData().UpdateFonts();
    OnGridFontChanged();
}

LRESULT CVizoGridCtrl::OnGetFont(WPARAM, LPARAM)
{
    // Answers the font in effect, so a grid that was given none reports the default font instead
    // of null.
    return reinterpret_cast<LRESULT>(GetGridFont());
}

BOOL CVizoGridCtrl::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased keeps Windows from filling it before each paint, which
    // would flicker; the paint pass has to cover the whole area itself.
    return TRUE;
}
