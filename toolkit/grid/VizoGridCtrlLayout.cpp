// Geometry of the grid: row heights, the areas of the client rectangle, the
// content tops of the rows, the rows on screen, scrolling and hit tests.
#include "VizoGridCtrl.h"

#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"

#include "DC.h"

#include <algorithm>
#include <cmath>

namespace {
int LayoutScaled(int n)
{
    return CVizoGlobalUtils::ScaleByDPI(n);
}
} // namespace

int CVizoGridCtrl::ScaleByFactor(int nValue, double dblFactor)
{
    if (dblFactor == 1.0)
        return nValue;
    return static_cast<int>(std::ceil(nValue * dblFactor));
}

// ---- heights ----

void CVizoGridCtrl::SetRowHeightsFromText(int nTextHeight)
{
    const int nOld = m_nRowHeight, nOldGroup = m_nGroupRowHeight;
    // Every height starts from the text plus a scaled margin above and below: text of 16 with a
    // scaled margin of 2 gives 20. Custom heights above 0 replace it for rows and group rows,
    // while the button size, header, filter bar and group box keep using the base height.
    m_nBaseHeight = nTextHeight + 2 * LayoutScaled(GetTextVertMargin());
    m_nButtonSize = m_nBaseHeight;
    m_nRowHeight = m_nCustomRowHeight > 0 ? m_nCustomRowHeight : m_nBaseHeight;
    m_nGroupRowHeight = m_nCustomGroupRowHeight > 0 ? m_nCustomGroupRowHeight : m_nBaseHeight;
    // Content tops are sums of row heights, so a changed height makes them stale. The flag makes
    // AdjustLayout rebuild them through RepositionRows in the same pass.
    if (nOld != m_nRowHeight || nOldGroup != m_nGroupRowHeight)
        m_bRowsMoved = TRUE;
}

// Measures the grid font on the window's device context and passes its height on. Without a device
// context the earlier heights stay in force.
void CVizoGridCtrl::CalcRowHeight()
{
    HDC hDC = ::GetDC(GetSafeHwnd());
    if (!hDC)
        return;
    // The previous font is kept so that it can be selected back before the context is released.
    HGDIOBJ hOld = ::SelectObject(hDC, GetGridFont());
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(GetSafeHwnd(), hDC);
    SetRowHeightsFromText(tm.tmHeight);
}

// A hidden row has height 0 but keeps its place in the display order; the searches in the content
// tops rely on this to step over it.
int CVizoGridCtrl::GetRowHeightOf(const CVizoGridRow* pRow) const
{
    if (!pRow->IsItemVisible())
        return 0;
    if (pRow->m_bGroup)
        return m_nGroupRowHeight;
    if (pRow->m_nLines <= 1 || IsFixedRowHeightMode())
        return m_nRowHeight;
    // Further lines add the row height without its margins, since the margins are counted once per
    // row. With row height 20 and a scaled margin of 2, three lines give 20 + 16 * 2 = 52.
    return m_nRowHeight + (m_nRowHeight - 2 * LayoutScaled(GetTextVertMargin())) * (pRow->m_nLines - 1);
}

int CVizoGridCtrl::GetRowExtraOffset() const
{
    return (IsGroupingActive() || !m_bRowHeader) ? GetExtraHierarchyOffset() : 0;
}

// Room that all grouping levels need together. PlaceRow adds it to the tree column's width, so
// rows at different depths keep the columns after it aligned.
int CVizoGridCtrl::GetGroupIndent() const
{
    return m_Columns.GetGroupColumnCount() * GetHierarchyLevelOffset();
}

// ---- areas ----

CRect CVizoGridCtrl::GetGroupByBoxRect(const CRect& rectClient) const
{
    if (!m_bGroupByBox)
        return CRect();
    const int nGroups = m_Columns.GetGroupColumnCount();
    // Up to one group column needs a fixed extra. Beyond that, each further group adds a step:
    // before DPI scaling, three groups give 3 + 14 + 20 = 37 on top of the base height.
    const int nExtra =
        nGroups <= 1 ? LayoutScaled(16) : LayoutScaled(3) + 2 * LayoutScaled(7) + LayoutScaled(10) * (nGroups - 1);
    CRect r = rectClient;
    r.bottom = r.top + m_nBaseHeight + nExtra;
    return r;
}

CRect CVizoGridCtrl::GetHeaderRect(const CRect& rectClient, int nGroupByBoxHeight) const
{
    if (!m_bHeader)
        return CRect();
    CRect r = rectClient;
    r.top = rectClient.top + nGroupByBoxHeight;
    r.bottom = r.top + m_nBaseHeight + 4;
    // The header starts to the right of the row header; the corner left free becomes the
    // select-all area in AdjustLayout.
    if (m_bRowHeader)
        r.left += ScaleByFactor(m_nRowHeaderWidth, m_dblScale);
    return r;
}

// With no header the bar sits directly below the group box. That case reads m_nGroupByBoxHeight,
// so AdjustLayout must store this value before it calls here.
CRect CVizoGridCtrl::GetFilterBarRect(const CRect& rectClient, const CRect& rectHeader) const
{
    if (!m_bFilterBar)
        return CRect();
    CRect r = rectClient;
    r.top = rectHeader.IsRectEmpty() ? rectClient.top + m_nGroupByBoxHeight : rectHeader.bottom;
    r.bottom = r.top + m_nBaseHeight + LayoutScaled(2);
    // A bar that would reach into the bottom band is dropped whole rather than cut, and its height
    // then counts as 0 for the rows' top.
    if (r.bottom > rectClient.bottom - m_nBottomBand)
        return CRect();
    return r;
}

CRect CVizoGridCtrl::GetRowHeaderRect(const CRect& rectClient, int nTop) const
{
    CRect r = rectClient;
    r.top = nTop;
    r.bottom = rectClient.bottom - m_nBottomBand;
    // The area keeps room for at least one row, even over the bottom band. With client bottom 100,
    // band 30, top 60 and row height 20, the bottom is 80 and not 70. If not even one row fits
    // above the client bottom, the client bottom is used.
    if (nTop + m_nRowHeight >= rectClient.bottom)
        r.bottom = rectClient.bottom;
    else
        r.bottom = std::max<int>(r.bottom, nTop + m_nRowHeight);
    // Without a row header the width is 0 but the left edge and height stay valid, because
    // AdjustLayout derives the list area from this rectangle.
    r.right = r.left + (m_bRowHeader ? ScaleByFactor(m_nRowHeaderWidth, m_dblScale) : 0);
    return r;
}

// Only the height of the result carries information: the sum of all row heights. Virtual rows all
// count with the same height; otherwise the last entry of the content tops is the total.
CRect CVizoGridCtrl::GetTotalItemsRect(CRect rect) const
{
    if (m_bVirtualMode) {
        rect.bottom = rect.top + m_nVirtualRows * m_nRowHeight;
        return rect;
    }
    rect.bottom = rect.top + (m_arRowTop.empty() ? 0 : m_arRowTop.back());
    return rect;
}

// Counts rows in the display list, hidden ones included unless bVisibleOnly is set. The
// visible-only count also refreshes m_nVisibleExtraLines as a side effect; the other paths leave
// that field alone.
int CVizoGridCtrl::GetVisibleRowCount(BOOL bVisibleOnly)
{
    if (m_bVirtualMode)
        return m_nVirtualRows;
    const std::vector<CVizoGridRow*>& rows = DisplayRows();
    if (!bVisibleOnly)
        return static_cast<int>(rows.size());
    int n = 0, nExtra = 0;
    for (const CVizoGridRow* p : rows)
        if (p->IsItemVisible()) {
            ++n;
            nExtra += p->m_nLines - 1;
        }
    m_nVisibleExtraLines = nExtra;
    return n;
}

int CVizoGridCtrl::GetGroupRowCount(BOOL bVisibleOnly) const
{
    if (m_bVirtualMode)
        return 0;
    int n = 0;
    for (const CVizoGridRow* p : DisplayRows())
        if (p->m_bGroup && (!bVisibleOnly || p->IsItemVisible()))
            ++n;
    return n;
}

// ---- layout ----

void CVizoGridCtrl::AdjustLayout()
{
    // 1. Only with a window, and never inside itself.
    if (!GetSafeHwnd() || m_bInAdjustLayout)
        return;
    // Moving the bars, the hooks and the immediate repaint can send messages that lead back here.
    // The flag makes such nested calls return at once, so it must be cleared on the way out or no
    // later layout would run.
    m_bInAdjustLayout = TRUE;
    // 2-3. Heights, then ids and content tops when rows changed.
    CalcRowHeight();
    // This test has to follow CalcRowHeight, which may itself set m_bRowsMoved. The scroll ranges
    // and row placement below need the finished content tops.
    if (m_bLayoutDirty || m_bRowsMoved)
        RepositionRows();

    // 4. The areas, in order.
    CRect rectClient;
    GetClientRect(rectClient);
    m_nGroupByBoxHeight = GetGroupByBoxRect(rectClient).Height();
    m_rectHeader = GetHeaderRect(rectClient, m_nGroupByBoxHeight);
    m_rectFilterBar = GetFilterBarRect(rectClient, m_rectHeader);
    // Parts that are switched off have empty rectangles of height 0, so the sum needs no separate
    // cases.
    const int nRowsTop = rectClient.top + m_nGroupByBoxHeight + m_rectHeader.Height() + m_rectFilterBar.Height() + m_nTopBand;
    m_rectRowHeader = GetRowHeaderRect(rectClient, nRowsTop);
    // The corner is where the row header's columns meet the header's lines. It is taken before the
    // row header rectangle may be emptied below.
    m_rectSelectAllArea = CRect(m_rectRowHeader.left, m_rectHeader.top, m_rectRowHeader.right, m_rectHeader.bottom);
    // The list shares the row header's top and bottom and starts at its right edge, so both show
    // the same rows.
    m_rectList = m_rectRowHeader;
    m_rectList.left = m_rectRowHeader.right;
    m_rectList.right = rectClient.right;
    if (!m_bRowHeader)
        m_rectRowHeader.SetRectEmpty();

    // 5-6. Widths, then the bars.
    m_Columns.RecalcWidths(m_rectList.Width());
    // A bar that is not allowed gets thickness 0, which also switches off the steps below that
    // would make room for it.
    const int cxVScroll = m_bVertScrollAllowed ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int cyHScroll = m_bHorzScrollAllowed ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;
    UpdateScrollBars();

    // 7. A vertical bar narrows the list and the header.
    if (m_nVertScrollTotal >= 1 && cxVScroll > 0) {
        m_rectList.right -= cxVScroll;
        m_rectHeader.right -= cxVScroll;
        // Automatic widths were computed for the wider list, so they are worked out again for what
        // the vertical bar leaves.
        if (m_Columns.IsAutoSize())
            m_Columns.RecalcWidths(m_rectList.Width());
    }
    // 8. A horizontal bar shortens the row header and the list.
    if ((m_nHorzScrollTotal > 0 || m_bHorzScrollAlways) && cyHScroll > 0) {
        m_rectList.bottom -= cyHScroll;
        if (!m_rectRowHeader.IsRectEmpty())
            m_rectRowHeader.bottom -= cyHScroll;
    }
    // The first pass measured the list before the bars took their room. The second one brings
    // pages, ranges and clamped offsets in line with the reduced list.
    if (m_nVertScrollTotal >= 1 || m_nHorzScrollTotal > 0)
        UpdateScrollBars();

    // 9. Place the bars; one with nothing to show gets an empty rectangle.
    if (m_wndScrollVert.GetSafeHwnd()) {
        CRect r;
        if (m_nVertScrollTotal >= 1 && cxVScroll > 0)
            r = CRect(m_rectList.right, rectClient.top, m_rectList.right + cxVScroll,
                      rectClient.bottom - ((m_nHorzScrollTotal > 0 || m_bHorzScrollAlways) ? cyHScroll : 0));
        m_wndScrollVert.SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        // UpdateScrollBars enables the bar window each time; this final call disables it again
        // when the bar has no height.
        m_wndScrollVert.EnableWindow(r.Height() > 0);
    }
    if (m_wndScrollHorz.GetSafeHwnd()) {
        CRect r;
        if ((m_nHorzScrollTotal > 0 || m_bHorzScrollAlways) && cyHScroll > 0)
            r = CRect(rectClient.left, rectClient.bottom - cyHScroll,
                      rectClient.left + m_rectList.Width() + m_rectRowHeader.Width(), rectClient.bottom);
        m_wndScrollHorz.SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // 10-11. Hooks, the filter bar's boxes, then the rows on screen in the
    // final list area.
    OnGridHookV();
    AdjustFilterBarLayout();
    // Rows are placed only now, since their rectangles depend on the final list area, the column
    // widths and the clamped offsets.
    PlaceVisibleRows(TRUE);
    OnAfterLayoutHook();
    CalcSelectionBorderRect(m_rectSelectionBorder);

    // 12. Repaint at once.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // Cleared after the repaint, so messages handled while painting cannot start a second layout.
    m_bInAdjustLayout = FALSE;
}

// Works out page, range and offset for both directions and passes them to the bar controls. A
// stored range of 0 means that nothing scrolls that way; AdjustLayout and the scroll handlers test
// for it. The offsets are clamped here, so callers such as SetScale may leave them out of range
// until the next layout.
void CVizoGridCtrl::UpdateScrollBars()
{
    // 1. Pages and ranges.
    int nVertPage = 0, nVertTotal = 0;
    if (m_nRowHeight > 0) {
        nVertPage = m_rectList.Height();
        nVertTotal = GetTotalItemsRect(m_rectList).Height();
    }
    int nHorzPage = m_rectList.Width();
    int nHorzTotal = m_Columns.GetTotalWidth();
    const int cxVScroll = m_bVertScrollAllowed ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int cyHScroll = m_bHorzScrollAllowed ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;
    // 2-4. The bars take room from each other.
    if (nVertPage < nVertTotal + cxVScroll && !m_Columns.IsAutoSize())
        nHorzPage -= cxVScroll;
    // Frozen columns do not scroll, so their width leaves both page and range. A page of 500, a
    // total of 800 and 200 frozen give a page of 300 over a range of 600. If they fill the page,
    // horizontal scrolling is switched off.
    if (m_Columns.GetFrozenColumns() >= 1 && nHorzPage > 0) {
        const int nFrozen = m_Columns.GetFrozenWidth();
        if (nFrozen < nHorzPage) {
            nHorzPage -= nFrozen;
            nHorzTotal -= nFrozen;
        } else {
            nHorzPage = nHorzTotal = 0;
        }
    }
    // A horizontal bar can bring about the vertical one. Rows of 290 fit a page of 300, but a bar
    // of 17 leaves 283, and the rows then have to scroll.
    if (nHorzPage < nHorzTotal || m_bHorzScrollAlways)
        nVertPage -= cyHScroll;

    // 5. Vertical.
    const int nOldPos = m_nVertScrollOffset;
    if (m_nRowHeight > 0) {
        if (nVertPage >= nVertTotal)
            nVertPage = nVertTotal = 0;
        // The largest position is range - page + 1; nothing to scroll keeps 0.
        const int nMax = nVertTotal > 0 ? nVertTotal - nVertPage + 1 : 0;
        // Rows may have been removed or the window enlarged since the last pass. With a range of
        // 1000 and a page of 300, an offset of 900 comes back to 701.
        m_nVertScrollOffset = std::clamp(m_nVertScrollOffset, 0, std::max(0, nMax));
    } else {
        m_nVertScrollOffset = 0;
    }
    m_nVertScrollPage = nVertPage;
    m_nVertScrollTotal = nVertTotal;
    // The hook hears of an offset change only if the clamp really moved it, and gets the new
    // position first.
    if (m_nVertScrollOffset != nOldPos)
        OnGridHookP(m_nVertScrollOffset, nOldPos);
    if (m_wndScrollVert.GetSafeHwnd()) {
        // Windows limits the thumb to maximum - page + 1, the same bound as the clamp above, so
        // the control and m_nVertScrollOffset agree.
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, nVertTotal, static_cast<UINT>(nVertPage),
                      m_nVertScrollOffset, 0};
        m_wndScrollVert.SetScrollInfo(&si, TRUE);
        m_wndScrollVert.EnableScrollBar(nVertTotal >= 1 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
        m_wndScrollVert.EnableWindow(TRUE);
    }

    // 6. Horizontal.
    if (nHorzPage >= nHorzTotal || m_Columns.IsAutoSize())
        nHorzPage = nHorzTotal = 0;
    const int nHMax = nHorzTotal > 0 ? nHorzTotal - nHorzPage + 1 : 0;
    m_nHorzScrollOffset = std::clamp(m_nHorzScrollOffset, 0, std::max(0, nHMax));
    m_nHorzScrollPage = nHorzPage;
    m_nHorzScrollTotal = nHorzTotal;
    if (m_wndScrollHorz.GetSafeHwnd()) {
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, nHorzTotal, static_cast<UINT>(nHorzPage),
                      m_nHorzScrollOffset, 0};
        m_wndScrollHorz.SetScrollInfo(&si, TRUE);
        m_wndScrollHorz.EnableScrollBar(nHorzTotal >= 1 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    }
}

// ---- positioning ----

void CVizoGridCtrl::RepositionRows()
{
    // 1. The hot item is left; the window of rows on screen is forgotten.
    if (m_pHotItem) {
        // The item must get its leave call while the pointer is still good: rebuilding the display
        // order below releases group rows.
        m_pHotItem->OnMouseLeave();
        m_pHotItem = nullptr;
    }
    m_nFirstVisibleItem = m_nLastVisibleItem = -1;
    if (m_bVirtualMode) {
        // 2. Virtual rows: only the cached ones have rectangles.
        RepositionVirtualRows();
        m_bLayoutDirty = FALSE;
        m_bRowsMoved = FALSE;
        return;
    }

    // 3. A changed row set or sort state loses its selection and the old
    // display order; sorting or grouping builds a new one.
    if (m_bLayoutDirty) {
        // The selection is dropped before group rows are released and the order is emptied, as its
        // ids refer to places in the old order.
        SetCurSel(CVizoGridItemID(), 0, FALSE);
        ReleaseGroupRows(1);
        m_arDisplay.clear();
        if (IsDisplayListActive())
            Sort();
        else
            ReleaseGroupRows(2);
        m_bLayoutDirty = FALSE;
    }

    // 4. Ids in display order and the rows' tops in content coordinates.
    const std::vector<CVizoGridRow*>& rows = DisplayRows();
    // One entry more than there are rows, so row i always spans entry i to entry i + 1. Heights
    // 20, 0 and 52 give tops 0, 20, 20, 72, the last being the total height.
    m_arRowTop.resize(rows.size() + 1);
    int nTop = 0, nExtra = 0;
    m_nPosCounter = 0;
    // After a sort the rows are visited in an order unlike their places in
    // memory: fetching a few rows ahead hides most of each row's miss.
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The bound keeps the look-ahead inside the vector for the last 16 rows.
        if (i + kAhead < rows.size()) {
            const char* pAhead = reinterpret_cast<const char*>(rows[i + kAhead]);
            __builtin_prefetch(pAhead, 1);
            __builtin_prefetch(pAhead + 64, 1);
            __builtin_prefetch(pAhead + 128, 1);
        }
        CVizoGridRow* p = rows[i];
        // The id equals the row's index in the display list. GetRowContentRect and
        // PlaceVisibleRows use it as an index and compare pointers to spot a stale one.
        p->m_nIdRow = m_nPosCounter++;
        m_arRowTop[i] = nTop;
        const int h = GetRowHeightOf(p);
        if (h > 0)
            nExtra += p->m_nLines - 1;
        nTop += h;
    }
    m_arRowTop[rows.size()] = nTop;
    m_nVisibleExtraLines = nExtra;
    // Rows exist but none has any height, which differs from a grid that is simply empty.
    m_bAllFiltered = !rows.empty() && nTop == 0;
    m_bRowsMoved = FALSE;
}

// Binary search over the row bottoms for a y in content coordinates. With tops 0, 20, 20, 72, y =
// 19 gives row 0 and y = 20 gives row 2, passing the hidden row 1. A y at or below the end gives
// -1; a negative y gives index 0, so callers check the upper edge themselves.
int CVizoGridCtrl::FindDisplayIndexAt(int nContentY) const
{
    if (m_arRowTop.size() < 2)
        return -1;
    // The first row whose bottom lies below y; hidden rows have no height.
    auto it = std::upper_bound(m_arRowTop.begin() + 1, m_arRowTop.end(), nContentY);
    if (it == m_arRowTop.end())
        return -1;
    return static_cast<int>(it - (m_arRowTop.begin() + 1));
}

// Computes the rectangle from the content tops, so it also works for rows that are off screen and
// never placed. The result is in client coordinates with both scroll offsets applied. It is empty
// for hidden rows, for rows not in the display list and while the tops are stale.
CRect CVizoGridCtrl::GetRowContentRect(const CVizoGridRow* pRow) const
{
    if (!pRow || m_bRowsMoved)
        return CRect();
    const int nIndex = pRow->m_nIdRow;
    const std::vector<CVizoGridRow*>& rows = DisplayRows();
    if (nIndex < 0 || nIndex >= static_cast<int>(rows.size()) || rows[static_cast<size_t>(nIndex)] != pRow)
        return CRect();
    const int nTop = m_arRowTop[static_cast<size_t>(nIndex)];
    const int nBottom = m_arRowTop[static_cast<size_t>(nIndex) + 1];
    if (nBottom == nTop)
        return CRect();
    const int left = m_rectList.left - m_nHorzScrollOffset;
    const int top = m_rectList.top - m_nVertScrollOffset + nTop;
    return CRect(left, top, left + m_Columns.GetTotalWidth(), top + (nBottom - nTop));
}

// Takes a row off screen: its own rectangle and those of its items, buttons and merged blocks are
// emptied. Whatever had a rectangle before is then told its old one.
void CVizoGridCtrl::ClearRowRect(CVizoGridRow* pRow)
{
    const CRect rectOld = pRow->m_rect;
    pRow->m_rect.SetRectEmpty();
    for (CVizoGridItem* pItem : pRow->m_arItems) {
        const CRect r = pItem->GetRect();
        pItem->SetPlacedRect(CRect());
        pItem->SetButtonRect(CRect());
        // The rows of the block still on screen measure it again.
        if (CVizoGridMergedCells* pMerged = pItem->GetMergedCells())
            pMerged->m_rect.SetRectEmpty();
        if (!r.IsRectEmpty())
            pItem->OnPosSizeChanged(r);
    }
    if (!rectOld.IsRectEmpty())
        pRow->OnPosSizeChanged(rectOld);
}

// Places one row and its items at nTop, given in client coordinates. PlaceVisibleRows uses it for
// the rows on screen, and HitTest uses it briefly for a row that has no rectangle.
void CVizoGridCtrl::PlaceRow(CVizoGridRow* pRow, int nTop)
{
    const CRect rectOld = pRow->m_rect;
    const int h = GetRowHeightOf(pRow);
    CRect r(m_rectList.left - m_nHorzScrollOffset, nTop, 0, nTop + h);
    r.right = r.left + m_Columns.GetTotalWidth();
    pRow->OnRowHookH(r);
    pRow->m_rect = r;

    // Items along the visible columns in display order.
    for (CVizoGridItem* pItem : pRow->m_arItems) {
        pItem->SetPlacedRect(CRect());
        pItem->SetButtonRect(CRect());
    }
    int nPos = 0;
    int x = m_rectList.left;
    const int nTreeColumn = m_nTreeColumn;
    BOOL bFirst = TRUE;
    const int nIndent = pRow->GetHierarchyLevel() * GetHierarchyLevelOffset() + GetRowExtraOffset();
    // Nothing else in the loop changes nPos, so GetNextColumn has to advance it; a negative column
    // ends the walk early.
    while (nPos < m_Columns.GetColumnOrderCount()) {
        const int nColumn = m_Columns.GetNextColumn(nPos);
        if (nColumn < 0)
            break;
        int nWidth = m_Columns.GetColumnWidth(nColumn);
        // With no tree column set, the first column shown takes the indent and the check box.
        const BOOL bTree = nTreeColumn == -1 ? bFirst : nColumn == nTreeColumn;
        int nItemLeftIndent = 0;
        if (bTree) {
            // The column is widened by the same amount in each row, while the item's left indent
            // depends on the row's own level. Deeper rows thus get a narrower item but an
            // unchanged right edge.
            nWidth += GetGroupIndent() + GetRowExtraOffset();
            nItemLeftIndent = nIndent + (m_bRowCheckBoxes ? m_nButtonSize : 0);
        }
        // x runs on in unscrolled positions; only columns that are not frozen are shifted by the
        // horizontal offset.
        const int xShown = m_Columns.IsFrozenColumn(nColumn) ? x : x - m_nHorzScrollOffset;
        if (CVizoGridItem* pItem = pRow->GetItem(nColumn)) {
            const CRect rectItemOld = pItem->GetRect();
            CRect ri;
            if (nWidth >= 1) {
                // One pixel stays free on either side: a column of width 100 at x 0 without indent
                // gives 1 to 99.
                ri = CRect(xShown + 1 + nItemLeftIndent, r.top, xShown + nWidth - 1, r.bottom);
                ri.right = std::min<int>(ri.right, r.right);
                // An indent wider than the column would turn the rectangle inside out, so it
                // collapses to zero width.
                if (ri.right < ri.left)
                    ri.right = ri.left;
            }
            pRow->OnRowHookI(pItem, ri);
            pItem->SetPlacedRect(ri);
            if (pItem->HasButton() && pRow == m_pSelRow)
                pItem->AdjustButtonRect();
            if (pItem->GetMergedCells())
                pItem->RedrawMerged();
            else if (rectItemOld != ri)
                pItem->OnPosSizeChanged(rectItemOld);
        }
        // The position advances even if the row has no item for this column, so later items stay
        // under their own columns.
        x += nWidth;
        bFirst = FALSE;
    }
    // A row placed alone handles merged blocks at once. During PlaceVisibleRows this waits until
    // the whole set has its rectangles.
    if (!m_bPlacingRows)
        ProcessMergedItems();
    ApplySelectionMarks(pRow);
    if (rectOld != r)
        pRow->OnPosSizeChanged(rectOld);
}

// Finds the rows that cut the list area, clears those that left it and places the rest. It needs
// current content tops: while m_bRowsMoved is set, no row qualifies and all placed ones are
// cleared. Virtual mode is handed over entirely.
void CVizoGridCtrl::PlaceVisibleRows(BOOL /*bRunHooks*/)
{
    if (m_bVirtualMode) {
        RepositionVirtualRows();
        return;
    }
    const std::vector<CVizoGridRow*>& rows = DisplayRows();
    m_nFirstVisibleItem = m_nLastVisibleItem = -1;
    // These start values form an empty range: the reserve size is -2 + 1 + 1 = 0, no row counts as
    // staying and the placing loop does not run.
    int nFirst = -1, nLast = -2;
    if (!m_bRowsMoved && !rows.empty() && m_rectList.Height() > 0) {
        nFirst = FindDisplayIndexAt(m_nVertScrollOffset);
        if (nFirst >= 0) {
            const int nEnd = m_nVertScrollOffset + m_rectList.Height();
            // The last row shown is the one before the first whose top is at or beyond the list's
            // end. Tops 0, 20, 40, 60 with offset 10 and height 30 end at 40, so row 1 is the
            // last. The total-height entry is left out of the search.
            auto it = std::lower_bound(m_arRowTop.begin(), m_arRowTop.end() - 1, nEnd);
            nLast = static_cast<int>(it - m_arRowTop.begin()) - 1;
            nLast = std::min<int>(nLast, static_cast<int>(rows.size()) - 1);
        }
    }
    // Rows that left the list area lose their rectangles.
    std::vector<CVizoGridRow*> placed;
    placed.reserve(static_cast<size_t>(std::max(0, nLast - nFirst + 1)));
    for (CVizoGridRow* p : m_arPlaced) {
        // The rows placed last time are read here, so a pointer in m_arPlaced has to stay valid
        // until the next placement.
        const int id = p->m_nIdRow;
        // The id alone is not enough: after a sort another row may hold that index, so the pointer
        // is compared too.
        const bool bStays = id >= nFirst && id <= nLast && id < static_cast<int>(rows.size()) &&
                            rows[static_cast<size_t>(id)] == p;
        if (!bStays)
            ClearRowRect(p);
    }
    // Merged blocks are measured once all rows on screen are placed, from
    // the first of their items inside the list.
    m_bPlacingRows = TRUE;
    for (int i = std::max(0, nFirst); i <= nLast; ++i) {
        CVizoGridRow* p = rows[static_cast<size_t>(i)];
        // Hidden rows can lie between the first and last row on screen. They are skipped and do
        // not enter m_arPlaced.
        if (m_arRowTop[static_cast<size_t>(i) + 1] == m_arRowTop[static_cast<size_t>(i)]) {
            if (!p->m_rect.IsRectEmpty())
                ClearRowRect(p);
            continue;
        }
        PlaceRow(p, m_rectList.top - m_nVertScrollOffset + m_arRowTop[static_cast<size_t>(i)]);
        placed.push_back(p);
        if (m_nFirstVisibleItem < 0)
            m_nFirstVisibleItem = i;
        m_nLastVisibleItem = i;
        if (m_bFlaggedRowsHighlight && !m_bHotRow && p->HasFlaggedItem())
            m_bHotRow = TRUE;
    }
    m_bPlacingRows = FALSE;
    // The flag is cleared first and the merged blocks are handled once for all placed rows.
    ProcessMergedItems();
    m_arPlaced = std::move(placed);
}

void CVizoGridCtrl::ShiftRows(int, int)
{
    // Offsets changed: the rows on screen are placed again from the tops.
    m_pHotItem = nullptr;
    // The distances passed in are not used; rectangles are computed afresh from the already stored
    // offsets, which the callers must therefore set first.
    PlaceVisibleRows(TRUE);
}

// ---- scrolling ----

CScrollBar* CVizoGridCtrl::GetScrollBarCtrl(int nBar) const
{
    if (nBar == SB_VERT && m_wndScrollVert.GetSafeHwnd())
        return const_cast<CVizoScrollBar*>(&m_wndScrollVert);
    if (nBar == SB_HORZ && m_wndScrollHorz.GetSafeHwnd())
        return const_cast<CVizoScrollBar*>(&m_wndScrollHorz);
    return nullptr;
}

// Common end of vertical scrolling by bar, wheel jump and EnsureVisible. Callers may pass any
// target, as it is clamped here; an unchanged position returns without hooks or repainting.
void CVizoGridCtrl::ScrollVertTo(int nNew)
{
    const int nMax = m_nVertScrollTotal > 0 ? m_nVertScrollTotal - m_rectList.Height() + 1 : 0;
    nNew = std::clamp(nNew, 0, std::max(0, nMax));
    const int nOld = m_nVertScrollOffset;
    if (nNew == nOld)
        return;
    OnGridHookP(nNew, nOld);
    // The offset is stored before ShiftRows, which reads it to place the rows, and after the first
    // hook, which still finds the old value in the field.
    m_nVertScrollOffset = nNew;
    if (m_wndScrollVert.GetSafeHwnd())
        m_wndScrollVert.SetScrollPos(nNew, TRUE);
    ShiftRows(0, nOld - nNew);
    OnAfterLayoutHook();
    CalcSelectionBorderRect(m_rectSelectionBorder);
    CRect rectScroll = m_rectList;
    if (!m_rectRowHeader.IsRectEmpty())
        rectScroll.left = m_rectRowHeader.left;
    // Moves the pixels already drawn instead of repainting all of them: going from 100 to 140
    // shifts by -40, so the content moves up. The row header is included to stay level with its
    // rows.
    ScrollWindow(0, nOld - nNew, rectScroll, rectScroll);
    OnGridHookR(nNew, nOld);
    UpdateWindow();
}

void CVizoGridCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // 1. The bar of an in-place editor is not ours; a drag selection
    // scrolls only through its own auto-scroll.
    if (pScrollBar && pScrollBar != &m_wndScrollVert &&
        (pScrollBar->GetParent() != this || pScrollBar->GetDlgCtrlID() == static_cast<int>(kInPlaceEditId)))
        return;
    if (m_bTracking && !m_bAutoScrolling)
        return;
    // 2. An open editor stores and closes.
    RequestEndEdit(0x40004);
    // The offset is read only after the editor has closed, so a scroll that happens while it
    // closes is taken into account.
    EndEditItem(TRUE);
    int nNew = m_nVertScrollOffset;
    const int nPage = m_rectList.Height();
    switch (nSBCode) {
    case SB_LINEUP: nNew -= m_nRowHeight; break;
    case SB_LINEDOWN: nNew += m_nRowHeight; break;
    case SB_PAGEUP: nNew -= nPage; break;
    case SB_PAGEDOWN: nNew += nPage; break;
    case SB_TOP: nNew = 0; break;
    // The range lies beyond the largest position on purpose; ScrollVertTo clamps it.
    case SB_BOTTOM: nNew = m_nVertScrollTotal; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // 3. The bar's 32-bit tracking position, not the 16-bit one.
        SCROLLINFO si{sizeof(si), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
        if (m_wndScrollVert.GetSafeHwnd() && ::GetScrollInfo(m_wndScrollVert.GetSafeHwnd(), SB_CTL, &si))
            nNew = nSBCode == SB_THUMBTRACK ? si.nTrackPos : si.nPos;
        else
            nNew = static_cast<int>(nPos);
        // A tracking position of 0 is not believed when both the bar's position and the message's
        // own position are non-zero; the message's value is used then.
        if (nSBCode == SB_THUMBTRACK && si.nTrackPos == 0 && si.nPos != 0 && nPos != 0)
            nNew = static_cast<int>(nPos);
        break;
    }
    // Other codes, such as the end-of-scroll notice, leave the position alone.
    default: return;
    }
    ScrollVertTo(nNew);
}

void CVizoGridCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar && pScrollBar != &m_wndScrollHorz &&
        (pScrollBar->GetParent() != this || pScrollBar->GetDlgCtrlID() == static_cast<int>(kInPlaceEditId)))
        return;
    if (m_bTracking && !m_bAutoScrolling)
        return;
    RequestEndEdit(0x40002);
    EndEditItem(FALSE);
    int nNew = m_nHorzScrollOffset;
    // Horizontal lines use the base height as their step, with at least 1 so that a click moves
    // something even before any height was measured.
    const int nLine = std::max(1, m_nBaseHeight);
    switch (nSBCode) {
    case SB_LINELEFT: nNew -= nLine; break;
    case SB_LINERIGHT: nNew += nLine; break;
    // The stored page already excludes frozen columns, so paging moves by the width that really
    // scrolls.
    case SB_PAGELEFT: nNew -= m_nHorzScrollPage; break;
    case SB_PAGERIGHT: nNew += m_nHorzScrollPage; break;
    case SB_LEFT: nNew = 0; break;
    case SB_RIGHT: nNew = m_nHorzScrollTotal; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si{sizeof(si), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
        if (m_wndScrollHorz.GetSafeHwnd() && ::GetScrollInfo(m_wndScrollHorz.GetSafeHwnd(), SB_CTL, &si))
            nNew = nSBCode == SB_THUMBTRACK ? si.nTrackPos : si.nPos;
        else
            nNew = static_cast<int>(nPos);
        break;
    }
    default: return;
    }
    const int nMax = m_nHorzScrollTotal > 0 ? m_nHorzScrollTotal - m_nHorzScrollPage + 1 : 0;
    // This handler clamps for itself, so SB_RIGHT and steps past either end may overshoot above.
    nNew = std::clamp(nNew, 0, std::max(0, nMax));
    const int nOld = m_nHorzScrollOffset;
    if (nNew == nOld)
        return;
    OnGridHookQ(nNew, nOld);
    m_nHorzScrollOffset = nNew;
    if (m_wndScrollHorz.GetSafeHwnd())
        m_wndScrollHorz.SetScrollPos(nNew, TRUE);
    ShiftRows(nOld - nNew, 0);
    OnAfterLayoutHook();
    CalcSelectionBorderRect(m_rectSelectionBorder);
    // The list is repainted rather than shifted, since moving its pixels would carry the frozen
    // columns along.
    InvalidateRect(m_rectList);
    OnGridHookS(nNew, nOld);
    // The header has to follow the columns sideways, which vertical scrolling does not require.
    if (!m_rectHeader.IsRectEmpty())
        InvalidateRect(m_rectHeader);
    UpdateWindow();
}

BOOL CVizoGridCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // 1. Not during a mouse gesture.
    if (IsHeaderGestureRunning())
        return TRUE;
    // 2. Ctrl zooms.
    if (nFlags & MK_CONTROL) {
        ScreenToClient(&pt);
        // The anchor is the mouse position relative to the list, so the content under the pointer
        // stays there while zooming.
        SetScale(m_dblScale + (zDelta > 0 ? 0.1 : -0.1), TRUE, pt.x - m_rectList.left, pt.y - m_rectList.top);
        return TRUE;
    }
    // 3. Nothing to scroll: not handled.
    if (m_nVertScrollTotal <= 0 || m_nVertScrollPage >= m_nVertScrollTotal)
        return FALSE;
    // 4-5. Notches into lines, the fraction kept for the next turn.
    if ((zDelta > 0 && m_fWheelRemainder < 0) || (zDelta < 0 && m_fWheelRemainder > 0))
        m_fWheelRemainder = 0.0f;
    UINT nLinesPerNotch = 3;
    if (!::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &nLinesPerNotch, 0))
        nLinesPerNotch = 1;
    // The system setting uses the largest unsigned value to mean a whole page per notch.
    if (nLinesPerNotch == static_cast<UINT>(-1)) { // one screen per notch
        OnVScroll(zDelta > 0 ? SB_PAGEUP : SB_PAGEDOWN, 0, nullptr);
        return TRUE;
    }
    float fNotches = zDelta / 120.0f;
    if (std::abs(zDelta) < 120)
        fNotches = zDelta > 0 ? 1.0f : -1.0f;
    // A delta of 180 at three lines per notch is 1.5 * 3 = 4.5: four lines scroll now and 0.5 is
    // kept. A second such turn gives 5. The remainder is dropped above when the direction changes.
    const float fLines = fNotches * static_cast<float>(nLinesPerNotch) + m_fWheelRemainder;
    const int nLines = static_cast<int>(fLines);
    m_fWheelRemainder = fLines - static_cast<float>(nLines);
    const int nCount = std::abs(nLines);
    // Small turns go line by line through OnVScroll; from the threshold on, one jump covers the
    // distance. A threshold of -1 means line by line for any count.
    if (m_nWheelJumpThreshold == -1 || nCount < m_nWheelJumpThreshold) {
        for (int i = 0; i < nCount; ++i)
            OnVScroll(nLines > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    } else {
        // A positive count means turning up, so it is subtracted from the offset.
        ScrollVertTo(m_nVertScrollOffset - nLines * m_nRowHeight);
    }
    return TRUE;
}

// Sets the zoom within its limits and lays the grid out again. At a limit the clamped value equals
// the current one, so nothing is redone and the owner gets no message. An anchor of 0, 0 counts as
// none.
void CVizoGridCtrl::SetScale(double dblScale, BOOL bNotify, int nAnchorX, int nAnchorY)
{
    dblScale = std::clamp(dblScale, m_dblScaleMin, m_dblScaleMax);
    if (dblScale == m_dblScale)
        return;
    if ((nAnchorX != 0 || nAnchorY != 0) && m_dblScale != 0.0) {
        const double ratio = dblScale / m_dblScale;
        // Keeps the content point under the anchor in place. With offset 100, anchor 50 and ratio
        // 2, the point at 150 moves to 300, and the new offset 200 + 100 - 50 = 250 shows it at 50
        // again. UpdateScrollBars clamps the result.
        m_nHorzScrollOffset = ScaleByFactor(m_nHorzScrollOffset, ratio) + ScaleByFactor(nAnchorX, ratio) - nAnchorX;
        m_nVertScrollOffset = ScaleByFactor(m_nVertScrollOffset, ratio) + ScaleByFactor(nAnchorY, ratio) - nAnchorY;
    }
    m_dblScale = dblScale;
    // Forces new content tops. Without a window AdjustLayout returns at once, and the flag stays
    // set for the first layout that can run.
    m_bRowsMoved = TRUE;
    AdjustLayout();
    if (bNotify && GetSafeHwnd())
        NotifyOwner(VIZOMSG_DOVO_GRID_SCALE_CHANGED, GetDlgCtrlID(), reinterpret_cast<LPARAM>(this));
}

void CVizoGridCtrl::OnSize(UINT nType, int cx, int cy)
{
    CVizoWnd::OnSize(nType, cx, cy);
    // The open editor is ended before the layout moves the cell beneath it.
    RequestEndEdit(0x40002);
    EndEditItem(FALSE);
    AdjustLayout();
}

// Scrolls by the smallest distance that brings the row into the list. A row that is hidden or not
// in the display list leaves the position unchanged.
void CVizoGridCtrl::EnsureVisible(CVizoGridRow* pRow, BOOL bExpandParents)
{
    if (!pRow || m_nRowHeight <= 0)
        return;
    if (bExpandParents) {
        std::vector<CVizoGridRow*> parents;
        for (CVizoGridRow* p = pRow->m_pParent; p; p = p->m_pParent)
            parents.push_back(p);
        // Parents were collected from the row upwards, so the reverse walk expands the outermost
        // one first.
        for (auto it = parents.rbegin(); it != parents.rend(); ++it)
            ExpandRow(*it, TRUE);
        // Stale tops would make GetRowContentRect return an empty rectangle, and the row would
        // never be scrolled to.
        if (m_bRowsMoved)
            AdjustLayout();
    }
    const CRect r = GetRowContentRect(pRow);
    if (r.IsRectEmpty())
        return;
    int nNew = m_nVertScrollOffset;
    // A row ending at 520 in a list ending at 500 scrolls down by 20. The bottom is tested first,
    // so a row taller than the list lines up by its lower edge.
    if (r.bottom > m_rectList.bottom)
        nNew += r.bottom - m_rectList.bottom;
    else if (r.top < m_rectList.top - 1)
        nNew += r.top - m_rectList.top;
    ScrollVertTo(nNew);
}

// ---- hit tests ----

CVizoGridRow* CVizoGridCtrl::HitTest(CPoint pt, CVizoGridItemID& id, CVizoGridItem*& pItem, int* pnArea, BOOL bForce)
{
    // The outputs are reset first, so a miss does not leave results of an earlier call in them.
    id = CVizoGridItemID();
    pItem = nullptr;
    if (pnArea)
        *pnArea = -1;
    if (!bForce && !m_rectList.PtInRect(pt))
        return nullptr;
    if (m_bVirtualMode) {
        int nArea = -1;
        const CVizoGridItemID idHit = HitTestVirtual(pt.x, pt.y, &nArea);
        CVizoGridRow* pRow = idHit.m_nRow >= 0 ? GetRowVirtual(idHit.m_nRow) : nullptr;
        if (!pRow)
            return nullptr;
        id = idHit;
        pItem = pRow->GetItem(idHit.m_nColumn);
        if (pnArea)
            *pnArea = nArea;
        return pRow;
    }
    // While the tops are stale the search could name a wrong row, so every point misses until the
    // next layout.
    if (m_bRowsMoved)
        return nullptr;
    // The row under the point by search in the content tops.
    const int nIndex = FindDisplayIndexAt(pt.y - m_rectList.top + m_nVertScrollOffset);
    if (nIndex < 0)
        return nullptr;
    CVizoGridRow* pRow = DisplayRows()[static_cast<size_t>(nIndex)];
    // A row without a rectangle is placed just for this test, for example when bForce allows a
    // point outside the list.
    if (pRow->m_rect.IsRectEmpty())
        PlaceRow(pRow, m_rectList.top - m_nVertScrollOffset + m_arRowTop[static_cast<size_t>(nIndex)]);
    int nColumn = -1, nArea = -1;
    CVizoGridRow* pHit = pRow->HitTest(pt, nColumn, pItem, nArea);
    // PlaceVisibleRows clears only rows it finds in m_arPlaced, so a row placed just for the test
    // must give up its rectangles here or it would keep them.
    if (std::find(m_arPlaced.begin(), m_arPlaced.end(), pRow) == m_arPlaced.end())
        ClearRowRect(pRow);
    if (!pHit)
        return nullptr;
    // Generated group rows report column -1, since they stand for no single cell.
    id = CVizoGridItemID(pRow->m_nIdRow, (pRow->m_dwFlags & CVizoGridRow::RowFlagGroupGenerated) ? -1 : nColumn);
    if (pnArea)
        *pnArea = nArea;
    return pHit;
}

// Finds the row by testing a point at the same height just inside the list's left edge, so row
// header and list cannot disagree. On a hit, rectRow takes the row's top and bottom and the row
// header's sides; on a miss it stays empty.
CVizoGridRow* CVizoGridCtrl::HitTestRowHeader(CPoint pt, CRect& rectRow)
{
    rectRow.SetRectEmpty();
    if (!m_bRowHeader || !m_rectRowHeader.PtInRect(pt))
        return nullptr;
    CVizoGridItemID id;
    CVizoGridItem* pItem = nullptr;
    CVizoGridRow* pRow = HitTest(CPoint(m_rectList.left + 1, pt.y), id, pItem);
    if (pRow) {
        rectRow = GetRowContentRect(pRow);
        rectRow.left = m_rectRowHeader.left;
        rectRow.right = m_rectRowHeader.right;
    }
    return pRow;
}
