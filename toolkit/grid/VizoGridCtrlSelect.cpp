// The grid's selection: the list of ranges, the current item (focus and
// Shift anchor) and the selection end, changed only through SetCurSel.
//
// Marks. Items and rows keep selected flags that painting reads. Marking a
// range touches only the rows on screen; a row placed later derives its flags
// from the ranges (ApplySelectionMarks, called by PlaceRow). So select-all on
// a million rows marks a screenful, and the flags are exact wherever they
// are read for drawing.
#include "VizoGridCtrl.h"

#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"

#include "ControlDefs.h"

#include <algorithm>

namespace {

// Any of these bits keeps SetCurSel from returning early on the end id.
constexpr DWORD kSelActiveBits = 0x46F;

// An id is invalid when both fields are negative and it is not the select-all id. So (5, -1) and
// (-1, 3) pass, because one real field is enough to name a whole row or a whole column.
bool IsInvalidId(const CVizoGridItemID& id)
{
    return id.m_nRow < 0 && id.m_nColumn < 0 && !id.IsAll();
}

// The test is for exactly -1. A column of -2 beside a real row has already been turned into 0 by
// NormaliseId when SetCurSel gets this far.
bool NamesWholeRow(const CVizoGridItemID& id)
{
    return id.m_nRow >= 0 && id.m_nColumn == -1;
}

bool NamesWholeColumn(const CVizoGridItemID& id)
{
    return id.m_nRow == -1 && id.m_nColumn >= 0;
}

// A single negative edge is enough. Marking passes over such a range, and UnionRange treats it as
// a target without a value yet.
bool HasUnsetField(const CVizoGridRange& r)
{
    return r.m_nLeft < 0 || r.m_nTop < 0 || r.m_nRight < 0 || r.m_nBottom < 0;
}

// Both ends count, and the ends may come in either order: top 7 with bottom 3 holds row 5.
bool RangeHasRow(const CVizoGridRange& r, int nRow)
{
    return nRow >= std::min(r.m_nTop, r.m_nBottom) && nRow <= std::max(r.m_nTop, r.m_nBottom);
}

// The record of the WM_NOTIFY range notification: a native header, then
// the range and the new state.
struct VIZO_GRID_RANGE_NOTIFY {
    // The header has to stay the first member, because the owner receives the record's address as
    // the lParam of WM_NOTIFY and reads it as an NMHDR first.
    NMHDR hdr;
    int nTop, nLeft, nBottom, nRight;
    int nNewState;
};

} // namespace

// ---- items ----

void CVizoGridItem::Select(BOOL bSelect)
{
    // The button belongs to the current item alone: another item loses its button rectangle here
    // even when it becomes selected. A caller that wants to repaint the old button must therefore
    // read its rectangle before calling.
    m_bSelected = bSelect != 0;
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (bSelect && HasButton() && pGrid && pGrid->m_pSelItem == this && !GetRect().IsRectEmpty())
        AdjustButtonRect();
    else
        SetButtonRect(CRect());
}

// ---- ids and columns ----

void CVizoGridCtrl::NormaliseId(CVizoGridItemID& id) const
{
    // A lone -2 becomes 0, so (-2, 3) turns into (0, 3). With -2 in both fields the id stays as it
    // is, since SetCurSel uses that pair for select-all.
    if (id.m_nRow == -2 && id.m_nColumn != -2)
        id.m_nRow = 0;
    else if (id.m_nColumn == -2 && id.m_nRow != -2)
        id.m_nColumn = 0;
}

// The results are column indices taken in display order, not positions. With the columns shown as
// 2, 0, 1 the first is 2 and the last is 1, so nFirst can be the greater. Without a visible column
// both stay -1 and the result is FALSE.
BOOL CVizoGridCtrl::FirstLastVisibleColumns(int& nFirst, int& nLast) const
{
    nFirst = nLast = -1;
    int nPos = 0;
    while (nPos < m_Columns.GetColumnOrderCount()) {
        const int c = m_Columns.GetNextColumn(nPos);
        if (c < 0)
            break;
        if (nFirst < 0)
            nFirst = c;
        nLast = c;
    }
    return nFirst >= 0;
}

// Turns the range's column indices into display positions, smaller one first. With the columns
// shown as 2, 0, 1, a range from column 2 to column 0 covers positions 0 to 1. If either end has
// no position, the result is FALSE and the two outputs are left untouched.
BOOL CVizoGridCtrl::RangeColumnSpan(const CVizoGridRange& range, int& nPosFrom, int& nPosTo) const
{
    const int a = m_Columns.GetColumnDisplayPosition(range.m_nLeft);
    const int b = m_Columns.GetColumnDisplayPosition(range.m_nRight);
    if (a < 0 || b < 0)
        return FALSE;
    nPosFrom = std::min(a, b);
    nPosTo = std::max(a, b);
    return TRUE;
}

// An empty grid gives -1, which SetCurSel takes as nothing to select.
int CVizoGridCtrl::GetLastRowIndex() const
{
    if (m_bVirtualMode)
        return m_nVirtualRows - 1;
    return static_cast<int>(DisplayRows().size()) - 1;
}

// ---- queries ----

BOOL CVizoGridCtrl::GetSelectionRange(int nIndex, CVizoGridRange& range) const
{
    if (nIndex < 0 || nIndex >= GetSelectionRangeCount())
        return FALSE;
    range = m_lstSel[static_cast<size_t>(nIndex)];
    return TRUE;
}

// A whole-row id asks whether the range reaches from the first to the last visible column; a cell
// id is compared by display position, so moved columns are judged as the user sees them. An id
// with both fields negative is in no range.
BOOL CVizoGridCtrl::RangeContainsItem(const CVizoGridRange& range, const CVizoGridItemID& id) const
{
    if (id.m_nRow < 0 && id.m_nColumn < 0)
        return FALSE;
    if (NamesWholeRow(id)) {
        int nFirst = -1, nLast = -1;
        if (!FirstLastVisibleColumns(nFirst, nLast))
            return FALSE;
        return RangeHasRow(range, id.m_nRow) && range.m_nLeft <= nFirst && range.m_nRight >= nLast;
    }
    if (id.m_nColumn >= m_Columns.GetColumnCount() || !m_Columns.GetColumnVisible(id.m_nColumn))
        return FALSE;
    int nFrom = 0, nTo = 0;
    if (!RangeColumnSpan(range, nFrom, nTo))
        return FALSE;
    if (id.m_nRow < std::min(range.m_nTop, range.m_nBottom) || id.m_nRow > std::max(range.m_nTop, range.m_nBottom))
        return FALSE;
    const int nPos = m_Columns.GetColumnDisplayPosition(id.m_nColumn);
    return nPos >= nFrom && nPos <= nTo;
}

BOOL CVizoGridCtrl::IsItemSelected(const CVizoGridItemID& id) const
{
    for (const CVizoGridRange& r : m_lstSel)
        if (RangeContainsItem(r, id))
            return TRUE;
    return FALSE;
}

// With bWholeRowOnly one range must itself run exactly from the first to the last visible column.
// Two ranges that cover the row side by side do not count as a whole row. Without it, a single
// selected cell in the row is enough.
BOOL CVizoGridCtrl::IsRowSelected(int nRow, BOOL bWholeRowOnly) const
{
    int nFirst = -1, nLast = -1;
    if (bWholeRowOnly)
        FirstLastVisibleColumns(nFirst, nLast);
    for (const CVizoGridRange& r : m_lstSel) {
        if (!RangeHasRow(r, nRow))
            continue;
        if (!bWholeRowOnly || (r.m_nLeft == nFirst && r.m_nRight == nLast))
            return TRUE;
    }
    return FALSE;
}

CVizoGridRow* CVizoGridCtrl::GetCurrentRow() const
{
    // In virtual mode RefreshSelectionRefs leaves the cached pointers null, so the row has to be
    // looked up from the id.
    if (m_bVirtualMode)
        return GetRow(m_idActive.m_nRow);
    // For a merged cell the row of its main item wins over the row that was actually focused.
    if (m_pSelItem)
        if (CVizoGridItem* pMain = m_pSelItem->GetMergedMainItem())
            if (pMain->GetParentRow())
                return pMain->GetParentRow();
    if (m_pSelRow)
        return m_pSelRow;
    return m_pSelItem ? m_pSelItem->GetParentRow() : nullptr;
}

// The pRow argument matters in virtual mode only, where it saves looking up the current row.
// Otherwise the cached item decides, replaced by the main item when it is part of a merged cell.
CVizoGridItem* CVizoGridCtrl::GetCurrentItem(CVizoGridRow* pRow) const
{
    if (m_bVirtualMode) {
        CVizoGridRow* p = pRow ? pRow : GetCurrentRow();
        return p ? p->GetItem(m_idActive.m_nColumn) : nullptr;
    }
    if (m_pSelItem)
        if (CVizoGridItem* pMain = m_pSelItem->GetMergedMainItem())
            return pMain;
    return m_pSelItem;
}

CVizoGridRow* CVizoGridCtrl::GetCurrentRowAndId(CVizoGridItemID& id) const
{
    id = m_idActive;
    if (m_bVirtualMode)
        return GetRow(m_idActive.m_nRow);
    if (m_pSelItem && m_pSelItem->GetMergedCells()) {
        CVizoGridItem* pMain = m_pSelItem->GetMergedMainItem();
        CVizoGridRange r;
        // Inside a merged cell the caller gets the id of its top-left cell instead of the focused
        // one. Ids are built as row, column, while ranges are built as left, top, right, bottom.
        if (m_pSelItem->GetMergedRange(r))
            id = CVizoGridItemID(r.m_nTop, r.m_nLeft);
        if (pMain && pMain->GetParentRow())
            return pMain->GetParentRow();
    }
    return m_pSelRow;
}

// ---- merged cells ----

CVizoGridRange* CVizoGridCtrl::GetMergedRangeOf(int nRow, int nColumn, CVizoGridItem* pHint, CVizoGridRange& range) const
{
    // A hint from a hit test saves the lookup by row and column. The result is either null, which
    // UnionRange ignores, or the address of the caller's own range, so it lives no longer than
    // that variable.
    CVizoGridItem* pItem = pHint;
    if (!pItem) {
        CVizoGridRow* pRow = GetRow(nRow);
        pItem = pRow ? pRow->GetItem(nColumn) : nullptr;
    }
    if (!pItem || !pItem->GetMergedRange(range))
        return nullptr;
    return &range;
}

void CVizoGridCtrl::UnionRange(CVizoGridRange* pTarget, const CVizoGridRange* pSource)
{
    if (!pTarget || !pSource)
        return;
    // A target without a full value takes over the source instead of being joined with it; a -1
    // would otherwise win every minimum and stay in the result.
    if (HasUnsetField(*pTarget)) {
        *pTarget = *pSource;
        return;
    }
    // Columns are joined only when both sides have them, the rows in any case. Columns 2..4, rows
    // 1..3 joined with columns 3..6, rows 0..2 give columns 2..6, rows 0..3.
    if (pSource->m_nLeft != -1 && pSource->m_nRight != -1 && pTarget->m_nLeft != -1 && pTarget->m_nRight != -1) {
        pTarget->m_nLeft = std::min(pTarget->m_nLeft, pSource->m_nLeft);
        pTarget->m_nRight = std::max(pTarget->m_nRight, pSource->m_nRight);
    }
    pTarget->m_nTop = std::min(pTarget->m_nTop, pSource->m_nTop);
    pTarget->m_nBottom = std::max(pTarget->m_nBottom, pSource->m_nBottom);
}

// Grows the range until no merged cell found in it sticks out. It keeps a stack of strips still to
// be searched, beginning with the range itself; growing past a merged cell adds the newly covered
// strips, which may in turn hold other merged cells. The result is TRUE only if the range changed.
BOOL CVizoGridCtrl::ExpandRangeByMergedCells(CVizoGridRange& range) const
{
    // Without any merged cell there is nothing to find: a range over a
    // million rows must not walk them.
    if (HasUnsetField(range) || !m_bHasMergedCells)
        return FALSE;
    CVizoGridRange acc = range;
    std::vector<CVizoGridRange> work{range};
    // Each merged cell is handled once, however many of its cells are met. This is what makes the
    // loop end.
    std::vector<const CVizoGridMergedCells*> seen;
    // Each strip added uncovers cells outside the accumulated rectangle, which
    // only grows: at most one strip per side per distinct merged cell.
    while (!work.empty()) {
        // Taken by value, because the loop below pushes onto the same vector and may move its
        // elements.
        const CVizoGridRange strip = work.back();
        work.pop_back();
        int nFrom = 0, nTo = 0;
        if (!RangeColumnSpan(strip, nFrom, nTo))
            continue;
        for (int nRow = std::min(strip.m_nTop, strip.m_nBottom); nRow <= std::max(strip.m_nTop, strip.m_nBottom); ++nRow) {
            const CVizoGridRow* pRow = GetRow(nRow);
            if (!pRow)
                continue;
            // GetNextColumn moves nPos on as its own cursor, so a second counter, nPlace, follows
            // the display position that nFrom and nTo are given in.
            int nPos = 0, nPlace = 0;
            while (nPos < m_Columns.GetColumnOrderCount()) {
                const int c = m_Columns.GetNextColumn(nPos);
                if (c < 0)
                    break;
                const int nHere = nPlace++;
                if (nHere < nFrom || nHere > nTo)
                    continue;
                const CVizoGridItem* pItem = pRow->GetItem(c);
                const CVizoGridMergedCells* pMerged = pItem ? pItem->GetMergedCells() : nullptr;
                if (!pMerged || std::find(seen.begin(), seen.end(), pMerged) != seen.end())
                    continue;
                seen.push_back(pMerged);
                CVizoGridRange m;
                pItem->GetMergedRange(m);
                // The strips are cut against the old rectangle, so acc may grow only after all
                // four tests. From columns 1..2, row 1, a merged cell over columns 2..3, rows 1..2
                // adds column 3 of row 1 and columns 1..2 of row 2. The corner at column 3, row 2
                // needs no search, as the merged cell itself fills it.
                if (m.m_nLeft < acc.m_nLeft)
                    work.emplace_back(m.m_nLeft, acc.m_nTop, acc.m_nLeft - 1, acc.m_nBottom);
                if (m.m_nRight > acc.m_nRight)
                    work.emplace_back(acc.m_nRight + 1, acc.m_nTop, m.m_nRight, acc.m_nBottom);
                if (m.m_nTop < acc.m_nTop)
                    work.emplace_back(acc.m_nLeft, m.m_nTop, acc.m_nRight, acc.m_nTop - 1);
                if (m.m_nBottom > acc.m_nBottom)
                    work.emplace_back(acc.m_nLeft, acc.m_nBottom + 1, acc.m_nRight, m.m_nBottom);
                UnionRange(&acc, &m);
            }
        }
    }
    const BOOL bChanged = !(acc == range);
    range = acc;
    return bChanged;
}

// ---- the ranges ----

void CVizoGridCtrl::StartNewRange(const CVizoGridItemID& id, DWORD dwSelMode, int nFirstCol, int nLastCol, int nLastRow)
{
    // The two widenings are independent. With columns 0..3, the id (5, -1) becomes row 5 from
    // column 0 to 3; when both apply, the range covers the whole grid.
    const bool bRows = (dwSelMode & SEL_ROWS) || m_bWholeRowSel || NamesWholeRow(id);
    const bool bColumns = (dwSelMode & SEL_COLUMNS) || NamesWholeColumn(id);
    CVizoGridRange range;
    range.m_nLeft = bRows ? nFirstCol : id.m_nColumn;
    range.m_nRight = bRows ? nLastCol : id.m_nColumn;
    range.m_nTop = bColumns ? 0 : id.m_nRow;
    range.m_nBottom = bColumns ? nLastRow : id.m_nRow;
    CVizoGridRange merged;
    UnionRange(&range, GetMergedRangeOf(id.m_nRow, id.m_nColumn, m_pMergeHint, merged));
    // Anchor and end both move here, so a later extension starts from this item. They move even if
    // the range is already in the list and is not added again. Marking is left to the last steps
    // of SetCurSel.
    m_idActive = m_idLastSel = id;
    if (std::find(m_lstSel.begin(), m_lstSel.end(), range) == m_lstSel.end())
        m_lstSel.push_back(range);
}

// Reshapes the last range so that it spans from the anchor to the id; earlier ranges stay as they
// are. The anchor does not move, so the range can shrink and turn over: anchor (2, 1) with id (5,
// 3) gives rows 2..5, columns 1..3, and then id (1, 0) gives rows 1..2, columns 0..1.
void CVizoGridCtrl::ExtendToId(const CVizoGridItemID& id, DWORD dwSelMode, BOOL bRedraw, int nFirstCol, int nLastCol, int nLastRow)
{
    // Without an anchor the target becomes one. After select-all the anchor has no cell of its
    // own, so the extension starts from the first row and the first visible column.
    if (IsInvalidId(m_idActive))
        m_idActive = id;
    else if (m_idActive.IsAll())
        m_idActive = CVizoGridItemID(0, nFirstCol);
    m_idLastSel = id;
    const CVizoGridItemID anchor = m_idActive;
    CVizoGridRange merged;

    // The list can be empty while an anchor exists, for instance after the last range was cut away
    // by RemoveItemAt. A range on the anchor is put in so that there is one to reshape.
    if (m_lstSel.empty()) {
        const bool bRows = (dwSelMode & SEL_ROWS) || NamesWholeRow(anchor);
        const bool bColumns = (dwSelMode & SEL_COLUMNS) || NamesWholeColumn(anchor);
        CVizoGridRange r(bRows ? nFirstCol : anchor.m_nColumn, bColumns ? 0 : anchor.m_nRow,
                         bRows ? nLastCol : anchor.m_nColumn, bColumns ? nLastRow : anchor.m_nRow);
        UnionRange(&r, GetMergedRangeOf(anchor.m_nRow, anchor.m_nColumn, nullptr, merged));
        m_lstSel.push_back(r);
    }
    // The old shape is unmarked before it is overwritten, since the new one may be smaller and
    // would leave flags set outside it. SetCurSel marks every range again afterwards.
    MarkRange(m_lstSel.back(), FALSE, bRedraw);
    CVizoGridRange& last = m_lstSel.back();
    if ((dwSelMode & SEL_ROWS) || m_bWholeRowSel || NamesWholeRow(anchor) || NamesWholeRow(id)) {
        last.m_nLeft = nFirstCol;
        last.m_nRight = nLastCol;
    } else {
        last.m_nLeft = std::min(anchor.m_nColumn, id.m_nColumn);
        last.m_nRight = std::max(anchor.m_nColumn, id.m_nColumn);
    }
    if ((dwSelMode & SEL_COLUMNS) || NamesWholeColumn(anchor) || NamesWholeColumn(id)) {
        last.m_nTop = 0;
        last.m_nBottom = nLastRow;
    } else {
        last.m_nTop = std::min(anchor.m_nRow, id.m_nRow);
        last.m_nBottom = std::max(anchor.m_nRow, id.m_nRow);
    }
    // Merged cells at both ends are taken in whole first. The expansion that follows then finds
    // those that merely cross an edge of the rectangle.
    UnionRange(&last, GetMergedRangeOf(anchor.m_nRow, anchor.m_nColumn, nullptr, merged));
    UnionRange(&last, GetMergedRangeOf(id.m_nRow, id.m_nColumn, m_pMergeHint, merged));
    ExpandRangeByMergedCells(last);
}

// Takes the item, or its whole row, out of every range that holds it by replacing the range with
// up to four pieces around the hole. Cutting (2, 1) from rows 1..4, columns 0..3 leaves row 1 and
// rows 3..4 in full width, and column 0 and columns 2..3 over rows 1..4. The pieces overlap at the
// corners, but none holds the cell. Anchor and end are not changed.
void CVizoGridCtrl::RemoveItemAt(const CVizoGridItemID& id, DWORD dwSelMode, BOOL bRedraw, int nFirstCol, int nLastCol, int nLastRow)
{
    const bool bWholeRow = NamesWholeRow(id) || (dwSelMode & SEL_ROWS) || m_bWholeRowSel;
    size_t i = 0;
    while (i < m_lstSel.size()) {
        // A copy, because the entry is erased from the list while its edges are still needed.
        const CVizoGridRange r = m_lstSel[i];
        const bool bHit = RangeHasRow(r, id.m_nRow) &&
                          (bWholeRow || (id.m_nColumn >= std::min(r.m_nLeft, r.m_nRight) &&
                                         id.m_nColumn <= std::max(r.m_nLeft, r.m_nRight)));
        if (!bHit) {
            ++i;
            continue;
        }
        // Clears the whole old range, the parts that stay selected included. Those get their flags
        // back when SetCurSel marks the remaining pieces.
        MarkRange(r, FALSE, bRedraw);
        // Made in this order, each inserted right after the cut range: the
        // list then holds them reversed (below, right, left, above).
        std::vector<CVizoGridRange> copies;
        if (r.m_nTop < id.m_nRow && 0 < id.m_nRow) {
            CVizoGridRange c = r;
            c.m_nBottom = id.m_nRow - 1;
            copies.push_back(c);
        }
        // When whole rows are cut there are no side pieces, only the parts above and below.
        if (!bWholeRow && r.m_nLeft < id.m_nColumn && nFirstCol < id.m_nColumn) {
            CVizoGridRange c = r;
            c.m_nRight = id.m_nColumn - 1;
            copies.push_back(c);
        }
        if (!bWholeRow && id.m_nColumn < r.m_nRight && id.m_nColumn < nLastCol) {
            CVizoGridRange c = r;
            c.m_nLeft = id.m_nColumn + 1;
            copies.push_back(c);
        }
        if (id.m_nRow < r.m_nBottom && id.m_nRow < nLastRow) {
            CVizoGridRange c = r;
            c.m_nTop = id.m_nRow + 1;
            copies.push_back(c);
        }
        std::reverse(copies.begin(), copies.end());
        m_lstSel.erase(m_lstSel.begin() + static_cast<std::ptrdiff_t>(i));
        m_lstSel.insert(m_lstSel.begin() + static_cast<std::ptrdiff_t>(i), copies.begin(), copies.end());
        // Steps over the pieces just inserted, as none of them can hold the item. If there were
        // none, i already points at the range that moved up.
        i += copies.size();
    }
}

void CVizoGridCtrl::RemoveAllRanges(BOOL bRedraw)
{
    // The list is emptied before the unmarking, because MarkRange notifies the owner: a query made
    // from that handler already finds no selection.
    auto ranges = std::move(m_lstSel);
    m_lstSel.clear();
    for (const CVizoGridRange& r : ranges)
        MarkRange(r, FALSE, bRedraw);
}

// ---- marks ----

void CVizoGridCtrl::SendRangeNotify(const CVizoGridRange& range, int nCode, int nState)
{
    if (!GetSafeHwnd())
        return;
    // The record lives on the stack, so the owner has to copy what it wants to keep after the
    // message.
    VIZO_GRID_RANGE_NOTIFY nm{};
    nm.hdr.hwndFrom = GetSafeHwnd();
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    nm.hdr.code = static_cast<UINT>(nCode);
    nm.nTop = range.m_nTop;
    nm.nLeft = range.m_nLeft;
    nm.nBottom = range.m_nBottom;
    nm.nRight = range.m_nRight;
    nm.nNewState = nState;
    NotifyOwner(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&nm));
}

void CVizoGridCtrl::SetRangeState(const CVizoGridRange& range, int nState)
{
    // These two calls only announce the state and set no flags. MarkRange sends the same pair
    // around its own marking.
    SendRangeNotify(range, kRangeMarking, nState);
    SendRangeNotify(range, kRangeMarked, nState);
}

void CVizoGridCtrl::SetRangeStateRedraw(const CVizoGridRange& range, int nState)
{
    SetRangeState(range, nState);
    if (GetSafeHwnd()) {
        InvalidateRect(m_rectHeader);
        InvalidateRect(m_rectRowHeader);
    }
}

void CVizoGridCtrl::InvalidateRowMarker(CVizoGridRow* pRow)
{
    // pRow must not be null here; InvalidateRowHeaderCell checks it before calling. An empty
    // rectangle means the row has no place on screen and nothing to repaint.
    if (!m_bRowMarker || !GetSafeHwnd() || pRow->m_rect.IsRectEmpty())
        return;
    CRect r = pRow->m_rect;
    // With a row header the marker is repainted across the header's width, otherwise in the strip
    // of GetRowExtraOffset pixels at the row's left edge.
    if (!m_rectRowHeader.IsRectEmpty()) {
        r.left = m_rectRowHeader.left;
        r.right = m_rectRowHeader.right;
    } else {
        r.right = r.left + GetRowExtraOffset();
    }
    if (!r.IsRectEmpty())
        InvalidateRect(r);
}

// Sets or clears the flags of one range without regard to the others. Clearing one of two
// overlapping ranges also clears the rows and cells they share, so the caller must mark the
// remaining ranges afterwards, as SetCurSel does. The owner is notified before and after, even if
// no row of the range is on screen.
void CVizoGridCtrl::MarkRange(const CVizoGridRange& range, BOOL bSelect, BOOL bRedraw)
{
    const int nState = bSelect ? 1 : 0;
    SendRangeNotify(range, kRangeMarking, nState);
    int nFrom = 0, nTo = -1;
    const BOOL bSpan = RangeColumnSpan(range, nFrom, nTo);
    const BOOL bWindow = bRedraw && GetSafeHwnd();
    if (!HasUnsetField(range)) {
        for (CVizoGridRow* pRow : m_arPlaced) {
            if (!RangeHasRow(range, pRow->m_nIdRow))
                continue;
            // Without a column span no cell is touched, but the row's own flag and its repaint
            // still follow below.
            if (bSpan) {
                int nPos = 0, nPlace = 0;
                while (nPos < m_Columns.GetColumnOrderCount()) {
                    const int c = m_Columns.GetNextColumn(nPos);
                    if (c < 0)
                        break;
                    const int nHere = nPlace++;
                    if (nHere < nFrom || nHere > nTo)
                        continue;
                    CVizoGridItem* pItem = pRow->GetItem(c);
                    if (!pItem)
                        continue;
                    // Read before Select, which empties or moves the button rectangle; the old
                    // place would otherwise not be repainted.
                    const CRect rectButton = pItem->GetButtonRect();
                    pItem->Select(bSelect);
                    if (bWindow) {
                        CRect r = pItem->GetRect();
                        r.InflateRect(1, 1);
                        InvalidateRect(r);
                        if (!rectButton.IsRectEmpty())
                            InvalidateRect(rectButton);
                    }
                }
            }
            // A row without value items does not get the flag, even when a range runs over it.
            pRow->m_bSelected = bSelect && pRow->HasValueItems();
            if (bWindow) {
                CRect r = pRow->m_rect;
                if (pRow->m_bGroup)
                    r.InflateRect(1, 1);
                InvalidateRect(r);
                InvalidateRowHeaderCell(pRow);
            }
        }
    }
    SendRangeNotify(range, kRangeMarked, nState);
    // Within SetCurSel the ranges pass through states never shown; it
    // checks the header once they are final.
    if (bWindow && !m_bFixedAreasCheckDeferred)
        InvalidateSelectionFixedAreas();
}

void CVizoGridCtrl::ApplySelectionMarks(CVizoGridRow* pRow)
{
    const int nId = pRow->m_nIdRow;
    // The column spans, by display position, of the ranges over this row.
    int spans[8][2];
    // Eight spans fit on the stack, so a row being placed normally costs no allocation. The ninth
    // range over the same row is the first to go into this vector.
    std::vector<std::pair<int, int>> more;
    int nSpans = 0;
    BOOL bRowSelected = FALSE;
    for (const CVizoGridRange& r : m_lstSel) {
        if (HasUnsetField(r) || !RangeHasRow(r, nId))
            continue;
        // The row counts as selected even if the range's columns have no display position; in that
        // case it adds no span and selects no cell.
        bRowSelected = TRUE;
        int a = 0, b = 0;
        if (!RangeColumnSpan(r, a, b))
            continue;
        if (nSpans < 8) {
            spans[nSpans][0] = a;
            spans[nSpans][1] = b;
            ++nSpans;
        } else {
            more.emplace_back(a, b);
        }
    }
    pRow->m_bSelected = bRowSelected && pRow->HasValueItems();
    // The loop over the display columns further down does not reach items in hidden columns, so
    // old flags are dropped here first. For a row outside the selection every item is cleared,
    // which also empties its button rectangle.
    for (CVizoGridItem* pItem : pRow->m_arItems)
        if (pItem->m_bSelected || !bRowSelected)
            pItem->Select(FALSE);
    if (!bRowSelected)
        return;
    int nPos = 0, nPlace = 0;
    while (nPos < m_Columns.GetColumnOrderCount()) {
        const int c = m_Columns.GetNextColumn(nPos);
        if (c < 0)
            break;
        const int nHere = nPlace++;
        CVizoGridItem* pItem = pRow->GetItem(c);
        if (!pItem)
            continue;
        BOOL bSel = FALSE;
        for (int k = 0; k < nSpans && !bSel; ++k)
            bSel = nHere >= spans[k][0] && nHere <= spans[k][1];
        for (size_t k = 0; k < more.size() && !bSel; ++k)
            bSel = nHere >= more[k].first && nHere <= more[k].second;
        pItem->Select(bSel);
    }
}

void CVizoGridCtrl::RefreshSelectionRefs()
{
    // Everything is reset before the virtual-mode return, so no pointer from an earlier state
    // survives. In virtual mode the ids alone hold the selection.
    m_pSelRow = m_pLastSelRow = nullptr;
    m_pSelItem = m_pLastSelItem = nullptr;
    if (m_bVirtualMode)
        return;
    int nFirst = -1, nLast = -1;
    FirstLastVisibleColumns(nFirst, nLast);
    // Select-all has no cell of its own: the start stands for the first row and first visible
    // column, the end for the last row and last visible column. With whole-row selection only the
    // rows are cached.
    if (m_idActive.IsAll()) {
        m_pSelRow = GetRow(0);
        m_pSelItem = (m_pSelRow && !m_bWholeRowSel) ? m_pSelRow->GetItem(nFirst) : nullptr;
    } else {
        m_pSelRow = GetRow(m_idActive.m_nRow);
        m_pSelItem = m_pSelRow ? m_pSelRow->GetItem(m_idActive.m_nColumn) : nullptr;
    }
    if (m_idLastSel.IsAll()) {
        m_pLastSelRow = GetRow(GetLastRowIndex());
        m_pLastSelItem = (m_pLastSelRow && !m_bWholeRowSel) ? m_pLastSelRow->GetItem(nLast) : nullptr;
    } else {
        m_pLastSelRow = GetRow(m_idLastSel.m_nRow);
        m_pLastSelItem = m_pLastSelRow ? m_pLastSelRow->GetItem(m_idLastSel.m_nColumn) : nullptr;
    }
}

// ---- SetCurSel ----

BOOL CVizoGridCtrl::SetCurSel(CVizoGridItemID id, DWORD dwSelMode, BOOL bRedraw)
{
    // 1-2. Normalise; moving the end onto itself is no change.
    NormaliseId(id);
    // Mode 0 goes on even for the same id, because it clears the ranges.
    if (id == m_idLastSel && dwSelMode != 0 && !(dwSelMode & kSelActiveBits))
        return FALSE;

    // 3. An open edit ends without storing.
    if (m_pSelRow && IsRowInEdit(m_pSelRow)) {
        // This has to come before any change below, while m_pSelRow is still the row being edited.
        RequestEndEdit(0x20002);
        EndEditItem(FALSE);
    }

    // 4. Nothing to select in a grid without rows or visible columns.
    int nFirstCol = -1, nLastCol = -1;
    const BOOL bColumns = FirstLastVisibleColumns(nFirstCol, nLastCol);
    const int nLastRow = GetLastRowIndex();
    if (!bColumns || nLastRow < 0)
        dwSelMode = 0;
    OnGridHookU();

    // RefreshSelectionRefs overwrites the cached pointers and marking empties the button
    // rectangle, so the old values are kept here for the repaint in step 8.
    CVizoGridRow* pOldRow = m_pSelRow;
    CVizoGridItem* pOldItem = m_pSelItem;
    const CRect rectOldButton = pOldItem ? pOldItem->GetButtonRect() : CRect();
    // Holds back the header check in MarkRange and puts the former value back on every way out,
    // including the early returns below. Restoring the old value instead of FALSE keeps an outer
    // call's deferral in force when calls are nested.
    struct DEFER_CHECK {
        BOOL& b;
        const BOOL bOld;
        explicit DEFER_CHECK(BOOL& flag) : b(flag), bOld(flag) { b = TRUE; }
        ~DEFER_CHECK() { b = bOld; }
    } deferCheck(m_bFixedAreasCheckDeferred);

    // 5. The branch.
    if ((dwSelMode & SEL_ALL) || id.IsAll()) {
        id = CVizoGridItemID(-2, -2);
        // An existing current item keeps the focus through select-all; only when there is none
        // does the anchor become the select-all id.
        if (IsInvalidId(m_idActive))
            m_idActive = id;
        m_idLastSel = id;
        m_lstSel.clear(); // step 8 marks everything on screen
        m_lstSel.emplace_back(nFirstCol, 0, nLastCol, nLastRow);
    } else if (dwSelMode == 0 || IsInvalidId(id)) {
        m_idActive = m_idLastSel = CVizoGridItemID();
        RemoveAllRanges(bRedraw);
    } else if (dwSelMode & SEL_FOCUS_ONLY) {
        // Moves the focus within the selection and leaves the ranges and the end alone. An id
        // outside the selection changes nothing.
        if (IsItemSelected(id))
            m_idActive = id;
    } else if (!(dwSelMode & (SEL_BY_KEY | SEL_BY_CLICK)) && !(dwSelMode & SEL_REMOVE_ITEM)) {
        // Without a key, click or remove bit only mouse tracking may change the ranges.
        // OnSelectionScroll comes in this way.
        if (!(dwSelMode & SEL_TRACK))
            return FALSE;
        ExtendToId(id, dwSelMode, bRedraw, nFirstCol, nLastCol, nLastRow);
    } else if ((dwSelMode & SEL_REMOVE_ITEM) && IsItemSelected(id)) {
        // Removal applies only to an item that is selected. For one that is not, control goes on
        // to the new, extend and add tests, so the same mode can switch an item off or on.
        RemoveItemAt(id, dwSelMode, bRedraw, nFirstCol, nLastCol, nLastRow);
    } else if (dwSelMode & SEL_NEW) {
        RemoveAllRanges(bRedraw);
        StartNewRange(id, dwSelMode, nFirstCol, nLastCol, nLastRow);
    } else if (dwSelMode & SEL_EXTEND) {
        ExtendToId(id, dwSelMode, bRedraw, nFirstCol, nLastCol, nLastRow);
    } else if (dwSelMode & SEL_ADD) {
        StartNewRange(id, dwSelMode, nFirstCol, nLastCol, nLastRow);
    } else {
        return FALSE;
    }

    // 6. Whole rows span every visible column.
    if (m_bWholeRowSel && !m_lstSel.empty()) {
        // Only the last range is widened, since it is the one that the branches above add or
        // reshape.
        m_lstSel.back().m_nLeft = nFirstCol;
        m_lstSel.back().m_nRight = nLastCol;
    }

    // 7. The cached rows and items.
    RefreshSelectionRefs();

    // 8. Redraw and mark.
    const BOOL bWindow = bRedraw && GetSafeHwnd();
    // An old row still inside a range is repainted by MarkRange; one that has left the selection
    // needs its own repaint to lose the focus look.
    if (bWindow && pOldRow && pOldRow != m_pSelRow && !IsRowSelected(pOldRow->m_nIdRow))
        InvalidateRect(pOldRow->m_rect);
    // The current-row marker moves.
    if (bWindow && pOldRow != m_pSelRow) {
        InvalidateRowHeaderCell(pOldRow);
        InvalidateRowHeaderCell(m_pSelRow);
    }
    // Both frames must be repainted, the old one to erase it and the new one to draw it, so the
    // old rectangle is saved before the calculation replaces it.
    const CRect rectOldBorder = m_rectSelectionBorder;
    CRect rectBorder;
    m_rectSelectionBorder = CalcSelectionBorderRect(rectBorder);
    if (bWindow) {
        InvalidateRect(rectOldBorder);
        InvalidateRect(m_rectSelectionBorder);
    }
    // Either row can be null, on the first selection or after clearing, so the hooks must accept a
    // null partner.
    if (m_bWholeRowSel && m_bSingleSel) {
        OnItemHookB(m_pSelRow, pOldRow);
        if (pOldRow)
            pOldRow->OnRowHookG(m_pSelRow);
        if (m_pSelRow)
            m_pSelRow->OnRowHookF(pOldRow);
        if (bWindow) {
            if (pOldRow)
                InvalidateRect(pOldRow->m_rect);
            if (m_pSelRow)
                InvalidateRect(m_pSelRow->m_rect);
        }
    }
    // All ranges are marked again, not just the changed one, because unmarking may have cleared
    // cells that another range still covers. The cost stays small, as only rows on screen are
    // touched.
    for (const CVizoGridRange& r : m_lstSel)
        MarkRange(r, TRUE, bRedraw);
    // By now the old item's button rectangle may already be empty, so the one saved at the start
    // is repainted.
    if (pOldItem && pOldItem != m_pSelItem) {
        pOldItem->SetButtonRect(CRect());
        if (bWindow && !rectOldButton.IsRectEmpty())
            InvalidateRect(rectOldButton);
    }
    // The current item can lie outside every range, for example right after it was removed from
    // the selection. Marking then does not reach it, and its button is placed here.
    if (m_pSelItem && m_pSelItem->HasButton() && !m_pSelItem->GetRect().IsRectEmpty()) {
        m_pSelItem->AdjustButtonRect();
        if (bWindow)
            InvalidateRect(m_pSelItem->GetButtonRect());
    }
    // Restored before the paint and the owner's notification, either of which may run other code
    // that marks ranges and needs the header check.
    m_bFixedAreasCheckDeferred = deferCheck.bOld;
    if (bWindow)
        InvalidateSelectionFixedAreas();
    if (bWindow && !m_bHoldRedraw)
        UpdateWindow();

    // 9. Tell the owner.
    if (GetSafeHwnd()) {
        // Sent last, when ranges, flags and cached pointers agree. The pointers for SetTrackedItem
        // are read only after this call, so a selection changed by the owner's handler is the one
        // passed on.
        NotifyOwner(VIZOMSG_DOVO_GRID_SEL_CHANGED, 0, reinterpret_cast<LPARAM>(this));
        SetTrackedItem(m_pSelRow, m_pSelItem);
    }
    return TRUE;
}

void CVizoGridCtrl::SelectAll(BOOL bRedraw)
{
    // Redrawing is off for the change itself, since the whole window is repainted in one go below.
    // The mode decides here; the branch replaces the id.
    SetCurSel(CVizoGridItemID(-1, -1), SEL_ALL, FALSE);
    if (bRedraw && GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

BOOL CVizoGridCtrl::SelectRow(int nRow, BOOL bRedraw)
{
    // A key or click bit is needed along with SEL_NEW, or SetCurSel would return without
    // selecting. The result is TRUE even if nothing changed.
    SetCurSel(CVizoGridItemID(nRow, -1), SEL_NEW | SEL_BY_KEY, bRedraw);
    return TRUE;
}

// ---- the selection frame ----

CRect CVizoGridCtrl::SelectionCorner(int nRow, int nColumn, const CVizoGridItemID& anchor, BOOL bFirst, int nIndent,
                                     BOOL bFrozenScrolled, CVizoGridItem*& pItem) const
{
    // Cleared first, so that the caller can tell a corner with a cell from one that has only the
    // row's rectangle, or none.
    pItem = nullptr;
    CVizoGridRow* pRow = GetRow(nRow);
    if (!pRow)
        return CRect();
    pItem = pRow->GetItem(nColumn);
    CRect r = pItem ? pItem->GetRect() : pRow->m_rect;
    // For a whole column the corner is the column's header width over the full list height,
    // whichever row was asked for.
    if (m_bFilterBar && NamesWholeColumn(anchor)) {
        const CRect rh = GetColumnHeaderRect(anchor.m_nColumn);
        r = CRect(rh.left, m_rectList.top, rh.right, m_rectList.bottom);
    }
    // Without a cell the row's rectangle is trimmed to where its cells begin. A row from 0 to 200
    // with an indent of 16 gives 16..199 for the first corner and 16..200 for the second. The min
    // and max calls keep a narrow row from turning inside out.
    if (!pItem) {
        if (bFirst)
            r.right = std::max(r.left, r.right - 1);
        r.left = std::min(r.right, r.left + nIndent);
        if (bFrozenScrolled)
            r.left = std::min(m_rectList.left + nIndent, r.right);
    }
    r.NormalizeRect();
    // A merged cell is taken in full, so the frame does not cut through it.
    if (pItem && pItem->GetMergedCells()) {
        CRect m = pItem->GetMergedRect();
        m.NormalizeRect();
        if (!m.IsRectEmpty())
            r.UnionRect(r, m);
    }
    return r;
}

// Works out two rectangles: the full frame, which is returned and later hit-tested, and the part
// that may be drawn, which is stored in m_rectSelectionBorderVisible. Both are emptied first, so
// no old frame remains when there are several ranges or none.
CRect CVizoGridCtrl::CalcSelectionBorderRect(CRect& rect)
{
    // 1. Only around a single range, with the current item highlighted.
    m_rectSelectionBorderVisible.SetRectEmpty();
    rect.SetRectEmpty();
    if (!IsHighlightActiveItem() || m_lstSel.size() != 1)
        return rect;
    // 2-3. The two corners.
    const BOOL bFrozenScrolled = m_Columns.GetFrozenColumns() >= 1 && m_nHorzScrollOffset >= 1;
    const int nIndent = GetGroupIndent() + GetRowExtraOffset();
    const CVizoGridRange& range = m_lstSel.front();
    CVizoGridItem* pFirst = nullptr;
    CVizoGridItem* pSecond = nullptr;
    const CRect r1 = SelectionCorner(range.m_nTop, range.m_nLeft, m_idActive, TRUE, nIndent, bFrozenScrolled, pFirst);
    const CRect r2 = SelectionCorner(range.m_nBottom, range.m_nRight, m_idLastSel, FALSE, nIndent, bFrozenScrolled, pSecond);
    // 4. Their union, widened to the frame's outline.
    CRect frame = r1;
    // If one corner has no rectangle, the frame is built from the other alone.
    if (frame.IsRectEmpty())
        frame = r2;
    else if (!r2.IsRectEmpty())
        frame.UnionRect(r1, r2);
    if (!frame.IsRectEmpty()) {
        // The outline lies outside the cells: a union of (10, 20, 110, 40) becomes (8, 19, 112,
        // 42).
        frame.left -= 2;
        frame.top -= 1;
        frame.right += 2;
        frame.bottom += 2;
    }
    m_rectSelectionBorderVisible = frame;
    // 5. Frozen columns stay over the frame when scrolled.
    if (bFrozenScrolled && pFirst && pSecond) {
        const int nFrozenEdge = m_rectList.left + m_Columns.GetFrozenWidth();
        const int nFrozen = m_Columns.GetFrozenColumns();
        const bool b1 = m_Columns.GetColumnDisplayPosition(range.m_nLeft) < nFrozen;
        const bool b2 = m_Columns.GetColumnDisplayPosition(range.m_nRight) < nFrozen;
        // Both corners are in scrolled columns, so the visible frame starts at the frozen edge.
        // With that edge at 80, a frame from 50 to 200 shows from 80. The returned frame keeps its
        // left side at 50.
        if (!b1 && !b2) {
            m_rectSelectionBorderVisible.left = std::min(nFrozenEdge, m_rectSelectionBorderVisible.right);
        } else if (b1 != b2) {
            const CRect& rFrozen = b1 ? r1 : r2;
            frame = r1;
            frame.UnionRect(r1, r2);
            // The scrolled corner may have moved under the frozen columns, so the left side is
            // held at the frozen corner and the right side reaches at least the frozen edge. With
            // the edge at 80, a frozen cell at 0..40 and a scrolled one at -40..20 give -2..80.
            // Here the returned frame is changed as well.
            frame.left = std::max(frame.left, rFrozen.left);
            if (!frame.IsRectEmpty()) {
                frame.left -= 2;
                frame.top -= 1;
                frame.right += 2;
                frame.bottom += 2;
            }
            frame.right = std::max<int>(frame.right, nFrozenEdge);
            m_rectSelectionBorderVisible = frame;
        }
    } else if (m_bRowHeader) {
        // 6. Not over the row header.
        m_rectSelectionBorderVisible.left = std::min(m_rectList.left, m_rectSelectionBorderVisible.right);
    }
    // 7. Not over the filter bar.
    if (m_bFilterBar && !m_rectFilterBar.IsRectEmpty() && m_rectFilterBar.bottom > m_rectSelectionBorderVisible.top)
        m_rectSelectionBorderVisible.top = std::min(m_rectFilterBar.bottom, m_rectSelectionBorderVisible.bottom);
    rect = frame;
    return rect;
}

// A point hits only in the two-pixel band along the frame. For the frame (8, 19, 112, 42) the
// inner part is (10, 21, 110, 40), so (9, 30) hits and (50, 30) does not.
BOOL CVizoGridCtrl::HitTestSelectionBorder(int x, int y) const
{
    if (m_rectSelectionBorder.IsRectEmpty())
        return FALSE;
    CRect inner = m_rectSelectionBorder;
    inner.DeflateRect(2, 2);
    const CPoint pt(x, y);
    return m_rectSelectionBorder.PtInRect(pt) && !inner.PtInRect(pt);
}

// Looks at the first and last row and the first and last column only, so the cost does not grow
// with the range. A row that no longer exists adds nothing, and rect stays empty if neither does.
void CVizoGridCtrl::GetRangeRect(CRect& rect, const CVizoGridRange& range, BOOL bWhole) const
{
    rect.SetRectEmpty();
    auto unite = [&rect](CRect r) {
        r.NormalizeRect();
        if (r.IsRectEmpty())
            return;
        if (rect.IsRectEmpty())
            rect = r;
        else
            rect.UnionRect(rect, r);
    };
    for (int nRow : {range.m_nTop, range.m_nBottom}) {
        CVizoGridRow* pRow = GetRow(nRow);
        if (!pRow)
            continue;
        // A row off screen has no rectangles: its place from the content tops.
        if (pRow->m_rect.IsRectEmpty()) {
            unite(GetRowContentRect(pRow));
            continue;
        }
        if (pRow->m_bGroup && bWhole) {
            unite(pRow->m_rect);
            continue;
        }
        for (int nColumn : {range.m_nLeft, range.m_nRight})
            if (CVizoGridItem* pItem = pRow->GetItem(nColumn)) {
                unite(pItem->GetRect());
                unite(pItem->GetButtonRect());
            }
        // The marker strip at the row's left grows with its level: an offset of 16 and two levels
        // of 10 give 36 pixels, but not more than the row is wide.
        if (bWhole && !pRow->m_bGroup && m_bRowMarker && GetRowExtraOffset() >= 1) {
            CRect r = pRow->m_rect;
            r.right = std::min<int>(r.right, r.left + GetRowExtraOffset() + pRow->GetHierarchyLevel() * GetHierarchyLevelOffset());
            unite(r);
        }
    }
}

void CVizoGridCtrl::InvalidateRange(const CVizoGridRange& range)
{
    if (!GetSafeHwnd())
        return;
    CRect r;
    GetRangeRect(r, range, TRUE);
    r.InflateRect(1, 1);
    InvalidateRect(r, TRUE);
}

// ---- tracking with the mouse ----

BOOL CVizoGridCtrl::BeginSelectionTracking()
{
    // The button as of the message being handled: a quick click whose release
    // is already queued still tracks until that release arrives.
    const int vk = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    // A negative value means the button is down. On FALSE neither the capture nor the flags have
    // been touched.
    if (::GetKeyState(vk) >= 0)
        return FALSE;
    SetCapture();
    m_bTracking = TRUE;
    m_bAutoScrolling = FALSE;
    return TRUE;
}

void CVizoGridCtrl::StopSelectionTracking()
{
    // The flags go first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns, and a
    // handler should already find tracking ended. The capture is released only if this window
    // still holds it.
    m_bTracking = FALSE;
    m_bAutoScrolling = FALSE;
    if (GetSafeHwnd()) {
        KillTimer(kTimerAutoScroll);
        if (::GetCapture() == GetSafeHwnd())
            ::ReleaseCapture();
    }
}

void CVizoGridCtrl::OnSelectionScroll(int x, int y)
{
    CPoint pt(x, y);
    const int nMargin = m_nRowHeight;
    // A list no larger than one row height in either direction has no room for scroll margins, so
    // the point is then neither clamped nor used for scrolling.
    const BOOL bRoom = m_rectList.Height() > nMargin && m_rectList.Width() > nMargin;
    // 1. Clamp into the area the gesture started in.
    auto clamp = [&pt](const CRect& r) {
        if (r.IsRectEmpty())
            return;
        // A rectangle from 0 to 100 allows 1 to 98. The inner max keeps the upper bound from
        // falling below the lower one in a very narrow area, which std::clamp does not permit.
        pt.x = std::clamp<int>(pt.x, r.left + 1, std::max<int>(r.left + 1, r.right - 2));
        pt.y = std::clamp<int>(pt.y, r.top + 1, std::max<int>(r.top + 1, r.bottom - 2));
    };
    // Kept because clamping moves pt back inside, and the scroll test must still see how far out
    // the mouse is.
    const CPoint ptRaw = pt;
    if (bRoom) {
        if (m_trackMode == TrackMode::RowHeader && !m_rectRowHeader.PtInRect(pt))
            clamp(m_rectRowHeader);
        else if (m_trackMode == TrackMode::ColumnHeader && !m_rectHeader.PtInRect(pt))
            clamp(m_rectHeader);
        else if (m_trackMode == TrackMode::Item && !m_rectList.PtInRect(pt))
            clamp(m_rectList);
    }
    // 2. The id under the point.
    CVizoGridItemID id;
    CVizoGridItem* pItem = nullptr;
    CVizoGridRow* pRow = nullptr;
    if (m_trackMode == TrackMode::RowHeader) {
        CRect rectRow;
        pRow = HitTestRowHeader(pt, rectRow);
        if (pRow)
            id = CVizoGridItemID(pRow->m_nIdRow, -1);
    } else if (m_trackMode == TrackMode::ColumnHeader) {
        const int nColumn = HitTestColumnHeader(pt);
        if (nColumn >= 0)
            id = CVizoGridItemID(-1, nColumn);
    }
    // Also reached in the header modes when the point is over no row or column header; the
    // ordinary hit test then supplies the id.
    if (IsInvalidId(id))
        pRow = HitTest(pt, id, pItem);
    // 3. One line of auto-scroll at most, judged at the unclamped point.
    if (bRoom) {
        m_bAutoScrolling = TRUE;
        // The first matching edge wins, and vertical comes before horizontal, so a corner scrolls
        // vertically. With a list from 0 to 200 and a margin of 20, y from 180 on scrolls down.
        // The id was found before this, so the selection extends to what was under the mouse
        // before the scroll.
        if (ptRaw.y >= m_rectList.bottom - nMargin && m_trackMode != TrackMode::ColumnHeader)
            OnVScroll(SB_LINEDOWN, 0, nullptr);
        else if (ptRaw.y <= m_rectList.top + nMargin && m_trackMode != TrackMode::ColumnHeader)
            OnVScroll(SB_LINEUP, 0, nullptr);
        else if (ptRaw.x >= m_rectList.right - nMargin && m_trackMode != TrackMode::RowHeader)
            OnHScroll(SB_LINERIGHT, 0, nullptr);
        else if (ptRaw.x <= m_rectList.left + nMargin + 1 && m_trackMode != TrackMode::RowHeader)
            OnHScroll(SB_LINELEFT, 0, nullptr);
        m_bAutoScrolling = FALSE;
    }
    // 4-5. Extend to the id.
    if (id == m_idLastSel || IsInvalidId(id))
        return;
    // The hint is valid for this one id only and must be cleared right after the call; a later
    // selection would otherwise take the merged range of the wrong item.
    m_pMergeHint = (m_trackMode == TrackMode::Item && !m_bVirtualMode) ? pItem : nullptr;
    SetCurSel(id, SEL_TRACK | SEL_EXTEND, TRUE);
    m_pMergeHint = nullptr;
    if (pRow)
        EnsureVisible(pRow, FALSE);
}

// ---- row-header presses ----

void CVizoGridCtrl::OnSelectionClick(CVizoGridRow* pRow, int x, int y, const CRect& rectRowHeader)
{
    if (!pRow)
        return;
    // With this flag a press on a row already selected as a whole starts a drag and leaves the
    // ranges alone, so several selected rows can be dragged together.
    if ((m_dwRowHeaderFlags & 0x1) && IsRowSelected(pRow->m_nIdRow, TRUE)) {
        OnGridHookN(pRow, x, y, rectRowHeader);
        BeginDragDrop(x, y);
        return;
    }
    if (m_dwRowHeaderFlags & 0x8)
        SelectItemByClick(pRow, x, y, rectRowHeader);
    else
        OnGridHookN(pRow, x, y, rectRowHeader);
}

void CVizoGridCtrl::SelectItemByClick(CVizoGridRow* pRow, int x, int y, const CRect& rectRowHeader)
{
    if (!pRow)
        return;
    if (m_bSingleSel) {
        // With single selection the press ends here: the row is selected, and neither the click
        // timer nor tracking starts.
        OnGridHookN(pRow, x, y, rectRowHeader);
        SelectRow(pRow->m_nIdRow, TRUE);
        return;
    }
    const int nRow = pRow->m_nIdRow;
    // A row without a valid id gives mode 0, which clears the selection.
    const DWORD dwFlags = nRow >= 0 ? ClickSelMode() : 0;
    // Read before SetCurSel, which moves the end to this row and would make the comparison come
    // out true.
    const BOOL bWasEnd = m_idLastSel == CVizoGridItemID(nRow, -1);
    // Keeps SetCurSel from painting at once; the areas it invalidated are drawn with the next
    // ordinary paint.
    m_bHoldRedraw = TRUE;
    SetCurSel(CVizoGridItemID(nRow, -1), dwFlags, TRUE);
    m_bHoldRedraw = FALSE;
    SetTimer(kTimerClick, 200, nullptr);
    m_ptPress = CPoint(x, y);
    m_bPressOnNewItem = !bWasEnd;
    m_bClickPending = TRUE;
    // Set before tracking begins, because OnSelectionScroll uses it to choose the hit test and the
    // scroll directions. If the button is already up, BeginSelectionTracking does nothing, and the
    // press stays a plain click.
    m_trackMode = TrackMode::RowHeader;
    BeginSelectionTracking();
}
