// Virtual mode: the grid holds a row count only and asks the application for
// each row it needs, cell by cell; the rows built live in a small page cache.
#include "VizoGridCache.h"
#include "VizoGridCtrl.h"

#include <algorithm>

// ---- the cache ----

CVizoGridCache::~CVizoGridCache()
{
    RemoveAll();
}

// Null means either that no page covers the row or that its page has an empty slot; the caller
// builds the row in both cases.
CVizoGridRow* CVizoGridCache::GetCachedRow(int nRow)
{
    for (Page& page : m_lstPages)
        if (nRow >= page.nFirst && nRow < page.nFirst + page.nCount) {
            // Marks the page as lately read, which spares it once when AddRow evicts.
            page.bUsed = TRUE;
            return page.rows[static_cast<size_t>(nRow - page.nFirst)];
        }
    return nullptr;
}

void CVizoGridCache::FreeRow(CVizoGridRow* pRow)
{
    if (!pRow)
        return;
    // The grid still points at this row or one of its cells, so it is parked in m_lstKept until
    // ReleaseUnused finds it free.
    if (m_pGrid && m_pGrid->IsRowInUse(pRow)) {
        m_lstKept.push_back(pRow);
        return;
    }
    if (m_pGrid)
        m_pGrid->FreeObject(pRow);
    else
        delete pRow;
}

void CVizoGridCache::ReleaseUnused()
{
    if (m_lstKept.empty() || !m_pGrid)
        return;
    std::vector<CVizoGridRow*> kept;
    for (CVizoGridRow* pRow : m_lstKept) {
        if (m_pGrid->IsRowInUse(pRow))
            kept.push_back(pRow);
        else
            m_pGrid->FreeObject(pRow);
    }
    m_lstKept = std::move(kept);
}

// Takes ownership of pRow on success and stores it in the page covering nRow, making a page if
// there is none. A negative index is refused and the row stays with the caller.
BOOL CVizoGridCache::AddRow(int nRow, CVizoGridRow* pRow)
{
    if (nRow < 0)
        return FALSE;
    // 1.
    if (!m_pGrid && pRow)
        m_pGrid = pRow->GetOwnerList();
    ReleaseUnused();
    // 2. A page that covers the row takes it; meanwhile the room around it.
    const int P = m_nPageSize;
    int nGapAfter = P;
    // Starting at nRow - P, but not below 0, limits how far back a new page may reach.
    int nPrevEnd = std::max(0, nRow - P);
    for (Page& page : m_lstPages) {
        if (nRow >= page.nFirst && nRow < page.nFirst + page.nCount) {
            page.bUsed = TRUE;
            CVizoGridRow*& slot = page.rows[static_cast<size_t>(nRow - page.nFirst)];
            // Adding the same row again must not free it.
            if (slot != pRow)
                FreeRow(slot);
            slot = pRow;
            return TRUE;
        }
        if (page.nFirst > nRow && page.nFirst - nRow < P)
            nGapAfter = std::min(nGapAfter, page.nFirst - nRow);
        const int nEnd = page.nFirst + page.nCount;
        if (nEnd <= nRow)
            nPrevEnd = std::max(nPrevEnd, nEnd);
    }
    // 3. A new page, never overlapping its neighbours.
    const int nBack = (nGapAfter < P && nPrevEnd < nRow) ? std::min(P - nGapAfter, nRow - nPrevEnd) : 0;
    Page page;
    // With P = 100, row 250 and no page near, the page is 250 to 349. If a page starts at 300,
    // only 50 rows fit after 250, so it reaches back 50 and covers 200 to 299. If another page
    // ends just before 220, it can reach back only 30 and covers 220 to 299.
    page.nFirst = nRow - nBack;
    page.nCount = nGapAfter + nBack;
    page.rows.assign(static_cast<size_t>(page.nCount), nullptr);
    page.rows[static_cast<size_t>(nBack)] = pRow;
    page.bUsed = TRUE;
    // 4.
    m_lstPages.push_front(std::move(page));
    // 5. Evict from the tail, with a second chance for pages read lately.
    while (static_cast<int>(m_lstPages.size()) > m_nMaxPages) {
        Page& tail = m_lstPages.back();
        // A marked page loses its mark and moves to the front, so the loop ends after one round at
        // the latest: if all pages are marked, the one first at the tail comes back there unmarked
        // and is evicted.
        if (tail.bUsed) {
            tail.bUsed = FALSE;
            m_lstPages.splice(m_lstPages.begin(), m_lstPages, std::prev(m_lstPages.end()));
            continue;
        }
        for (auto it = tail.rows.rbegin(); it != tail.rows.rend(); ++it)
            FreeRow(*it);
        m_lstPages.pop_back();
    }
    return TRUE;
}

void CVizoGridCache::RemoveAll()
{
    // Freed through the grid, which forgets its pointers into them.
    auto pages = std::move(m_lstPages);
    // Both lists are emptied before any row is freed, so a call back into the cache during
    // FreeObject finds no dying rows. Parked rows are freed here too, even if still in use.
    m_lstPages.clear();
    auto kept = std::move(m_lstKept);
    m_lstKept.clear();
    for (Page& page : pages)
        for (auto it = page.rows.rbegin(); it != page.rows.rend(); ++it)
            if (*it) {
                if (m_pGrid)
                    m_pGrid->FreeObject(*it);
                else
                    delete *it;
            }
    for (CVizoGridRow* pRow : kept) {
        if (m_pGrid)
            m_pGrid->FreeObject(pRow);
        else
            delete pRow;
    }
    // The next AddRow takes the grid from its row again.
    m_pGrid = nullptr;
}

// ---- the grid in virtual mode ----

CVizoGridCache& CVizoGridCtrl::GetVirtualCache()
{
    if (!m_pCache)
        m_pCache = std::make_unique<CVizoGridCache>();
    return *m_pCache;
}

// Ordinary rows are freed only when the mode is first turned on; a later call replaces the
// callback and lays out again. With a null pfn the requests go to the owner window as WM_NOTIFY.
void CVizoGridCtrl::EnableVirtualMode(VirtualCallback pfn, LPARAM lParam)
{
    if (!m_bVirtualMode)
        FreeAllRows();
    m_bVirtualMode = TRUE;
    m_pfnVirtual = pfn;
    m_lVirtualParam = lParam;
    GetVirtualCache();
    SetLayoutDirty();
    AdjustLayout();
}

void CVizoGridCtrl::SetVirtualRows(int nRows)
{
    m_nVirtualRows = std::max(0, nRows);
    SetLayoutDirty();
    AdjustLayout();
}

// True while the grid holds a pointer to the row or one of its cells as selected, last selected,
// hot or being edited. The cache must not free such a row.
BOOL CVizoGridCtrl::IsRowInUse(const CVizoGridRow* pRow) const
{
    if (!pRow)
        return FALSE;
    if (pRow == m_pSelRow || pRow == m_pLastSelRow)
        return TRUE;
    for (const CVizoGridItem* pItem : {m_pSelItem, m_pLastSelItem, m_pHotItem, m_EditNotify.pItem})
        if (pItem && pItem->GetParentRow() == pRow)
            return TRUE;
    for (int i = 0; i < pRow->GetItemCount(); ++i)
        if (const CVizoGridItem* pItem = pRow->GetItem(i); pItem && pItem->IsInEdit())
            return TRUE;
    return FALSE;
}

BOOL CVizoGridCtrl::NotifyOwnerWithValue(VIZO_GRID_VIRTUAL_REQUEST* pRequest)
{
    if (!pRequest)
        return FALSE;
    // The answer fields are reset before each request, so a cell the application leaves unfilled
    // does not inherit the previous cell's value or colours. varValue must already be initialised,
    // since it is cleared here.
    VariantClear(&pRequest->varValue);
    pRequest->dwData = 0;
    pRequest->nImage = -1;
    pRequest->clrBackground = pRequest->clrText = static_cast<COLORREF>(-1);
    if (m_pfnVirtual)
        return m_pfnVirtual(pRequest, m_lVirtualParam);
    if (!GetSafeHwnd())
        return FALSE;
    pRequest->hdr.hwndFrom = GetSafeHwnd();
    pRequest->hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    pRequest->hdr.code = VIZO_GRID_VIRTUAL_REQUEST::kNotifyCode;
    return NotifyOwner(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(pRequest)) != 0;
}

CVizoGridRow* CVizoGridCtrl::CreateVirtualRow(VIZO_GRID_VIRTUAL_REQUEST* pRequest)
{
    CVizoGridRow* pRow = CreateRow();
    if (!pRow)
        return nullptr;
    pRow->SetOwnerGrid(this);
    pRow->m_nIdRow = pRequest->nRow;
    pRow->SetData(pRequest->dwData);
    return pRow;
}

CVizoGridItem* CVizoGridCtrl::FillVirtualRow(VIZO_GRID_VIRTUAL_REQUEST* pRequest)
{
    CVizoGridItem* pItem = CreateItem(pRequest->nRow, pRequest->nColumn);
    if (!pItem)
        return nullptr;
    switch (pRequest->varValue.vt) {
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY: case VT_DATE: case VT_BSTR: case VT_BOOL:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_I8: case VT_UI8: case VT_INT: case VT_UINT:
        if (FAILED(pItem->m_value.Set(pRequest->varValue)))
            AfxThrowMemoryException();
        break;
    // Other types, such as arrays, objects and references, leave the cell empty.
    default: pItem->m_value.Clear(); break;
    }
    pItem->Init();
    pItem->SetFlags();
    pItem->m_nColumn = pRequest->nColumn;
    pItem->SetData(pRequest->dwData);
    pItem->SetBackgroundColor(pRequest->clrBackground);
    pItem->SetTextColor(pRequest->clrText);
    pItem->m_nImage = pRequest->nImage;
    return pItem;
}

// Builds a row from the application's answers without caching it; GetRowVirtual hands it to the
// cache. Null means that the mode is off, the index is negative, the application refused the row,
// or no row object could be made.
CVizoGridRow* CVizoGridCtrl::GetVirtualRow(int nRow)
{
    // 1-2.
    if (!m_bVirtualMode || nRow < 0)
        return nullptr;
    VIZO_GRID_VIRTUAL_REQUEST request;
    VariantInit(&request.varValue);
    request.nRow = nRow;
    // Column -1 asks for the row itself; its dwData becomes the row's data.
    request.nColumn = -1;
    if (!NotifyOwnerWithValue(&request)) {
        VariantClear(&request.varValue);
        return nullptr;
    }
    // 3.
    CVizoGridRow* pRow = CreateVirtualRow(&request);
    if (!pRow) {
        VariantClear(&request.varValue);
        return nullptr;
    }
    // 4. One request per column, until the application refuses one.
    for (int i = 0; i < GetColumnCount(); ++i) {
        request.nColumn = i;
        // Cells built before a refusal stay; the remaining columns get no item.
        if (!NotifyOwnerWithValue(&request))
            break;
        CVizoGridItem* pItem = FillVirtualRow(&request);
        if (!pItem)
            continue;
        pRow->AddItem(pItem);
        pItem->m_nColumn = i;
        pItem->SetLabelText(pItem->FormatItem());
        pItem->m_bLabelDirty = FALSE;
    }
    // The cells hold their own copies, so the last answer can be released.
    VariantClear(&request.varValue);
    // 5.
    m_nPosCounter = nRow;
    if (m_rectList.Height() > 0 && m_nRowHeight > 0)
        PlaceRow(pRow, m_rectList.top + nRow * m_nRowHeight - m_nVertScrollOffset);
    return pRow;
}

CVizoGridRow* CVizoGridCtrl::GetRowVirtual(int nRow)
{
    if (nRow < 0 || nRow >= m_nVirtualRows)
        return nullptr;
    CVizoGridCache& cache = GetVirtualCache();
    if (CVizoGridRow* pRow = cache.GetCachedRow(nRow))
        return pRow;
    CVizoGridRow* pRow = GetVirtualRow(nRow);
    if (!pRow)
        return nullptr;
    cache.AddRow(nRow, pRow);
    // The selection lives in m_lstSel as ranges with both ends included. A row rebuilt after
    // eviction has lost its flag, so it is worked out again here.
    BOOL bSelected = FALSE;
    for (const CVizoGridRange& range : m_lstSel)
        if (nRow >= range.m_nTop && nRow <= range.m_nBottom)
            bSelected = TRUE;
    pRow->SetSelectedFlag(bSelected);
    return pRow;
}

// Recomputes the visible range and moves the cached rows to match the scroll offset. No row is
// built here; -1 in both indexes means nothing is visible.
void CVizoGridCtrl::RepositionVirtualRows()
{
    m_nFirstVisibleItem = m_nLastVisibleItem = -1;
    if (!m_pCache || m_nRowHeight <= 0)
        return;
    if (m_nVirtualRows > 0 && m_rectList.Height() > 0) {
        m_nFirstVisibleItem = std::min(m_nVirtualRows - 1, m_nVertScrollOffset / m_nRowHeight);
        // The last visible pixel decides. With offset 36, list height 100 and row height 18, the
        // first row is 36 / 18 = 2 and the last is 135 / 18 = 7.
        m_nLastVisibleItem = std::min(m_nVirtualRows - 1, (m_nVertScrollOffset + m_rectList.Height() - 1) / m_nRowHeight);
    }
    // Cached rows outside the range lose their rectangles, so none keeps a position from before
    // the scroll.
    m_pCache->ForEachRow([this](int nRow, CVizoGridRow* pRow) {
        if (nRow >= m_nFirstVisibleItem && nRow <= m_nLastVisibleItem && m_nFirstVisibleItem >= 0)
            PlaceRow(pRow, m_rectList.top + nRow * m_nRowHeight - m_nVertScrollOffset);
        else if (!pRow->GetRect().IsRectEmpty())
            ClearRowRect(pRow);
    });
}

CRect CVizoGridCtrl::GetVirtualRowRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nVirtualRows)
        return CRect();
    const int left = m_rectList.left - m_nHorzScrollOffset;
    // Rows start one pixel above the list's top; HitTestVirtual adds 1 to undo this. With top 20,
    // height 18 and no scrolling, row 1 starts at 37.
    const int top = m_rectList.top - 1 + nIndex * m_nRowHeight - m_nVertScrollOffset;
    return CRect(left, top, left + m_Columns.GetTotalWidth(), top + m_nRowHeight);
}

// Finds the cell under a point without building any row. The area is -1 for a miss, 1 for a row
// outside its cells, 2 for a cell and 4 for the check box column.
CVizoGridItemID CVizoGridCtrl::HitTestVirtual(int x, int y, int* pnArea)
{
    if (pnArea)
        *pnArea = -1;
    if (m_nRowHeight <= 0)
        return CVizoGridItemID();
    // 1. The row by arithmetic.
    const int nDividend = y + m_nVertScrollOffset - m_rectList.top + 1;
    // Integer division rounds towards zero, so a point just above the list would otherwise count
    // as row 0.
    const int nIndex = nDividend < 0 ? -1 : nDividend / m_nRowHeight;
    // 2.
    if (nIndex < 0 || nIndex >= m_nVirtualRows || !GetVirtualRowRect(nIndex).PtInRect(CPoint(x, y)))
        return CVizoGridItemID();
    int nArea = 1;
    // 3. The row check box column.
    if (m_bRowCheckBoxes) {
        // With frozen columns the box stays at the list's left edge while the rest scrolls.
        const int nBoxLeft = (m_nHorzScrollOffset > 0 && m_Columns.GetFrozenColumns() > 0) ? m_rectList.left
                                                                                            : m_rectList.left - m_nHorzScrollOffset;
        const int nBoxWidth = std::max(m_nButtonSize, GetRowExtraOffset());
        if (x >= nBoxLeft && x < nBoxLeft + nBoxWidth) {
            if (pnArea)
                *pnArea = 4;
            return CVizoGridItemID(nIndex, -1);
        }
    }
    // 4. The visible columns in display order.
    int nLeft = m_rectList.left - m_nHorzScrollOffset;
    int nPos = 0;
    BOOL bFirst = TRUE;
    CVizoGridItemID id(nIndex, -1);
    while (nPos < m_Columns.GetColumnOrderCount()) {
        const int nColumn = m_Columns.GetNextColumn(nPos);
        if (nColumn < 0)
            break;
        // A tree column of -1 means the first column in display order.
        const BOOL bTree = m_nTreeColumn == -1 ? bFirst : nColumn == m_nTreeColumn;
        int nWidth = m_Columns.GetColumnWidth(nColumn);
        if (bTree)
            nWidth += GetGroupIndent() + GetRowExtraOffset();
        bFirst = FALSE;
        if (nLeft + nWidth > x) {
            // The tree column is widened by the indent and the row's extra offset. With 16, 20 and
            // a column of 80 it takes 116 pixels; a point in the first 20 keeps column -1 and area
            // 1.
            if (x >= nLeft + (bTree ? GetRowExtraOffset() : 0)) {
                id.m_nColumn = nColumn;
                nArea = 2;
            }
            break;
        }
        nLeft += nWidth;
    }
    if (pnArea)
        *pnArea = nArea;
    return id;
}
