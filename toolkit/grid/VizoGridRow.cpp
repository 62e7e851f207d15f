/*
 * Keeps a grid row's cells, its place in the tree of rows and the rectangles of its parts. A value
 * can stay in its cell until GetItem needs an item object; MakeItem then builds one, while
 * SetItemValue and PeekItemValue work on whichever of the two is there. InsertSubItem sets the
 * parent, hands the row to the grid and then enters it in the sub-row list. Line counts are shared
 * state: the parent's m_nMultiLineChildren and the grid's m_nExtraLines are adjusted by deltas as
 * rows are attached, resized, expanded and destroyed, so m_nLines must not change without them.
 */
#include "VizoGridRow.h"

#include "ComError.h"
#include "VizoGridCtrl.h"
#include "VizoGridItem.h"
#include "VizoRegisteredMessages.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVizoGridRow, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVizoGridCaptionRow, CVizoGridRow, VERSIONABLE_SCHEMA | 1)

CVizoGridRow::CVizoGridRow(int /*nColumnsNum*/, DWORD_PTR dwData, int /*nBlockSize*/) : m_dwData(dwData) {}

// Differs from the data row constructor in setting m_bGroup, without which InsertSubItem refuses
// sub-rows.
CVizoGridRow::CVizoGridRow(const CString& /*strName*/, DWORD_PTR dwData, int /*nBlockSize*/)
    : m_dwData(dwData), m_bGroup(TRUE)
{
}

CVizoGridRow::~CVizoGridRow()
{
    // Takes back what this row added to the shared counts: a row of three lines takes one off the
    // parent's count of multi-line children and two off the grid's extra lines.
    if (m_nLines > 1) {
        if (m_pParent)
            --m_pParent->m_nMultiLineChildren;
        if (m_pGrid)
            m_pGrid->m_nExtraLines -= m_nLines - 1;
    }
    for (CVizoGridRow* pSub : m_lstSubRows) {
        // The back pointer is cleared before the child is freed. Otherwise the child's destructor
        // would erase it from m_lstSubRows while this loop is walking that list.
        if (pSub->m_pParent == this)
            pSub->m_pParent = nullptr;
        // Sub-rows that are not owned live on, merely without a parent.
        if (m_bOwnSubRows) {
            if (m_pGrid)
                m_pGrid->FreeObject(pSub);
            else
                delete pSub;
        }
    }
    m_lstSubRows.clear();
    if (m_pParent) {
        auto& sibs = m_pParent->m_lstSubRows;
        sibs.erase(std::remove(sibs.begin(), sibs.end(), this), sibs.end());
    }
    // Last column first, as the items were made.
    for (size_t i = m_arItems.size(); i-- > 0;)
        if (CVizoGridItem* pItem = m_arItems.Item(i))
            FreeObject(pItem);
    m_arItems.clear();
}

// Turns the value held in a cell into an item object. CreateItem may give none, as it does for a
// row without a grid, and a plain CVizoGridItem then takes its place.
CVizoGridItem* CVizoGridRow::MakeItem(int nColumn) const
{
    auto* pThis = const_cast<CVizoGridRow*>(this);
    CVizoGridItem* pItem = pThis->CreateItem(m_nIdRow, nColumn);
    if (!pItem)
        pItem = new CVizoGridItem();
    pItem->SetOwnerRow(pThis);
    pItem->m_nColumn = nColumn;
    CVizoGridValue& value = m_arItems.Value(static_cast<size_t>(nColumn));
    // An item created without a value takes over the cell's. One that came with a value of its own
    // gets the cell's through SetValue instead, so the item's rules for a typed value apply.
    if (pItem->m_value.Type() == VT_EMPTY) {
        pItem->m_value.TakeFrom(value);
    } else if (value.Type() != VT_EMPTY) {
        try {
            pItem->SetValue(value.Get(), FALSE);
        } catch (...) {
            // The item is not in the list yet, so nothing else would free it. The cell has no item
            // still, and a later GetItem starts over.
            pThis->FreeObject(pItem);
            throw;
        }
    }
    m_arItems.SetItem(static_cast<size_t>(nColumn), pItem);
    return pItem;
}

// Once an item exists it holds the current value; before that the cell does. The pointer leads
// into that storage, so do not keep it across a call that makes, replaces or frees the item.
const CVizoGridValue* CVizoGridRow::PeekItemValue(int nColumn) const
{
    if (nColumn < 0 || nColumn >= GetItemCount())
        return nullptr;
    if (const CVizoGridItem* pItem = m_arItems.Item(static_cast<size_t>(nColumn)))
        return &pItem->m_value;
    return &m_arItems.Value(static_cast<size_t>(nColumn));
}

void CVizoGridRow::MakeUnsetItem(int nColumn)
{
    if (nColumn >= 0 && nColumn < GetItemCount() && !m_arItems.Item(static_cast<size_t>(nColumn)) &&
        m_arItems.Value(static_cast<size_t>(nColumn)).Type() == VT_EMPTY)
        MakeItem(nColumn);
}

void CVizoGridRow::AddValueCells(int nColumns)
{
    if (nColumns > 0)
        m_arItems.AppendValues(static_cast<size_t>(nColumns));
}

BOOL CVizoGridRow::SetItemValue(int nColumn, const VARIANT& varValue, BOOL bRedraw)
{
    if (nColumn < 0 || nColumn >= GetItemCount())
        return FALSE;
    // bRedraw matters only on this path; a cell without an item is stored without any redraw.
    if (CVizoGridItem* pItem = m_arItems.Item(static_cast<size_t>(nColumn))) {
        pItem->SetValue(varValue, bRedraw);
        return TRUE;
    }
    // As an item's SetValue: a typed value keeps its type.
    CVizoGridValue& value = m_arItems.Value(static_cast<size_t>(nColumn));
    // A cell holding VT_I4 that is given a VT_BSTR stays as it was and the caller still gets TRUE,
    // which therefore says that the column exists, not that the value was taken.
    if (value.Type() != VT_EMPTY && varValue.vt != value.Type())
        return TRUE;
    _com_check(value.Set(varValue));
    return TRUE;
}

void CVizoGridRow::AddItem(CVizoGridItem* pItem)
{
    if (!pItem)
        return;
    pItem->SetOwnerRow(this);
    // The count before the append is the new item's index, so m_nColumn matches its position in
    // m_arItems.
    pItem->m_nColumn = GetItemCount();
    m_arItems.push_back(pItem);
}

CVizoGridItem* CVizoGridRow::CreateItem(int nRow, int nColumn)
{
    return m_pGrid ? m_pGrid->CreateItem(nRow, nColumn) : nullptr;
}

// A row in a grid leaves freeing to the grid, which also creates its items in CreateItem. Free
// items and owned sub-rows through the same route.
void CVizoGridRow::FreeObject(CObject* pObject)
{
    if (m_pGrid)
        m_pGrid->FreeObject(pObject);
    else
        delete pObject;
}

// The row takes over pItem only when this returns TRUE; after FALSE it still belongs to the
// caller.
BOOL CVizoGridRow::ReplaceItem(int nColumn, CVizoGridItem* pItem, BOOL bRedraw)
{
    if (!pItem || nColumn < 0 || nColumn >= GetItemCount())
        return FALSE;
    CVizoGridItem* pOld = m_arItems.Item(static_cast<size_t>(nColumn));
    // Without this test, replacing an item by itself would free the item just put in place.
    if (pOld == pItem)
        return TRUE;
    pItem->SetOwnerRow(this);
    pItem->m_nColumn = nColumn;
    // The new item inherits the old one's rectangle, so it can be drawn and hit before the next
    // layout.
    if (pOld)
        pItem->SetPlacedRect(pOld->GetRect());
    m_arItems.SetItem(static_cast<size_t>(nColumn), pItem);
    if (pOld)
        FreeObject(pOld);
    if (bRedraw)
        pItem->Redraw();
    return TRUE;
}

void CVizoGridRow::CopyFrom(const CVizoGridRow& src)
{
    // Only the columns both rows have are copied: with five here and three in src, the last two
    // keep their values. GetItem makes missing items on both sides, src included.
    const int n = std::min(GetItemCount(), src.GetItemCount());
    for (int i = 0; i < n; ++i)
        GetItem(i)->CopyFrom(*src.GetItem(i));
    m_dwData = src.m_dwData;
    m_bGroup = src.m_bGroup;
    m_bExpanded = src.m_bExpanded;
    m_nCheck = src.m_nCheck;
    m_nState1 = src.m_nState1;
    m_nState2 = src.m_nState2;
    m_dwFlags = src.m_dwFlags;
    m_bOwnSubRows = src.m_bOwnSubRows;
    m_nMultiLineChildren = src.m_nMultiLineChildren;
    m_nLines = src.m_nLines;
    m_nIdRow = src.m_nIdRow;
}

CString CVizoGridRow::GetItemsText() const
{
    if (m_arItems.empty() || !IsEnabledHook())
        return CString(L"There is no items in this row.");
    // Without a grid the separator is a comma, so the values A and B read "A, B".
    const wchar_t chSep = m_pGrid ? m_pGrid->GetListSeparator() : L',';
    CString strText;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (i > 0) {
            strText += chSep;
            strText += L' ';
        }
        strText += GetItem(i)->FormatItem();
    }
    return strText;
}

// ---- hierarchy ----

BOOL CVizoGridRow::AddSubItem(CVizoGridRow* pRow, BOOL bRedraw)
{
    return InsertSubItem(pRow, nullptr, bRedraw, nullptr);
}

BOOL CVizoGridRow::InsertSubItem(CVizoGridRow* pRow, CVizoGridRow* pAfter, BOOL bRedraw, CVizoGridRow* pAtHead)
{
    if (!pRow || !m_bGroup)
        return FALSE;
    // The grid position: after the found child and all its descendants.
    int nPos = m_nIdRow;
    // pAfter may sit deeper in the tree; the direct child above it is then the one to insert
    // after. Say this row has id 10 and children 11, with two descendants, and 14. After 11 gives
    // position 13, appending gives 10 + 4 = 14, and pAtHead gives 10, directly below this row.
    auto itChild = m_lstSubRows.end();
    if (pAfter) {
        for (auto it = m_lstSubRows.begin(); it != m_lstSubRows.end(); ++it)
            if (*it == pAfter || pAfter->IsDescendantOf(*it)) {
                itChild = it;
                break;
            }
        if (itChild != m_lstSubRows.end())
            nPos = (*itChild)->m_nIdRow + (*itChild)->GetSubItemsCount(TRUE);
    } else if (!pAtHead) {
        nPos = m_nIdRow + GetSubItemsCount(TRUE);
    }
    // Set before the grid call, so that the row already knows its parent and level while the grid
    // inserts it.
    pRow->SetParentRow(this);
    if (m_pGrid) {
        // The row list position of this row stands for its id while ids are stale.
        const int nListPos = m_pGrid->GetRowListPos(this);
        // If this row has id 10 but stands at list position 12, a target of 13 becomes 15. This
        // relies on the ids below the row being off by the same amount.
        if (nListPos >= 0 && nListPos != m_nIdRow)
            nPos += nListPos - m_nIdRow;
        m_pGrid->InsertRowAfter(nPos, pRow, bRedraw);
    }
    // itChild was found before the grid call, so InsertRowAfter must leave m_lstSubRows alone for
    // it to remain valid.
    if (itChild != m_lstSubRows.end())
        m_lstSubRows.insert(itChild + 1, pRow);
    else if (pAtHead)
        m_lstSubRows.insert(m_lstSubRows.begin(), pRow);
    else
        m_lstSubRows.push_back(pRow);
    if (!m_pGrid)
        pRow->SetOwnerGrid(nullptr);
    return TRUE;
}

// Counts collapsed and filtered sub-rows too, but not this row: two children, one of them with
// three of its own, give 5. InsertSubItem needs this full count to step over a whole branch.
int CVizoGridRow::GetSubItemsCount(BOOL bRecursive) const
{
    int n = static_cast<int>(m_lstSubRows.size());
    if (bRecursive)
        for (const CVizoGridRow* p : m_lstSubRows)
            n += p->GetSubItemsCount(TRUE);
    return n;
}

CVizoGridRow* CVizoGridRow::GetSubItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < static_cast<int>(m_lstSubRows.size()) ? m_lstSubRows[static_cast<size_t>(nIndex)] : nullptr;
}

// A row is not its own descendant, which is why InsertSubItem also compares for equality.
BOOL CVizoGridRow::IsDescendantOf(const CVizoGridRow* pRow) const
{
    for (const CVizoGridRow* p = m_pParent; p; p = p->m_pParent)
        if (p == pRow)
            return TRUE;
    return FALSE;
}

int CVizoGridRow::GetHierarchyLevel() const
{
    int n = 0;
    for (const CVizoGridRow* p = m_pParent; p; p = p->m_pParent)
        ++n;
    return n;
}

// Moves the multi-line count from the old parent to the new one but leaves both sub-row lists
// alone; the caller has to keep those in step.
void CVizoGridRow::SetParentRow(CVizoGridRow* pParent)
{
    if (m_nLines > 1 && pParent != m_pParent) {
        if (m_pParent)
            --m_pParent->m_nMultiLineChildren;
        if (pParent)
            ++pParent->m_nMultiLineChildren;
    }
    m_pParent = pParent;
}

void CVizoGridRow::SetOwnerGrid(CVizoGridCtrl* pGrid)
{
    // Setting the same grid again must not count the extra lines twice. The walk over the sub-rows
    // below runs regardless, so that rows added since then get the grid as well.
    if (pGrid != m_pGrid) {
        m_pGrid = pGrid;
        if (pGrid)
            pGrid->m_nExtraLines += m_nLines - 1;
    }
    for (CVizoGridRow* p : m_lstSubRows)
        p->SetOwnerGrid(pGrid);
}

void CVizoGridRow::SetLinesNumber(int nLines)
{
    nLines = std::max(1, nLines);
    if (nLines == m_nLines)
        return;
    const int nOldExtra = m_nLines - 1, nNewExtra = nLines - 1;
    // The parent counts rows, the grid counts lines. Going from 1 to 3 lines adds one to the
    // parent and two to the grid; from 3 to 2 leaves the parent alone and takes one off the grid.
    if (m_pParent && (nOldExtra > 0) != (nNewExtra > 0))
        m_pParent->m_nMultiLineChildren += nNewExtra > 0 ? 1 : -1;
    if (m_pGrid)
        m_pGrid->m_nExtraLines += nNewExtra - nOldExtra;
    m_nLines = nLines;
}

// Searches depth first, a child before its own sub-rows, and does not test this row itself.
CVizoGridRow* CVizoGridRow::FindRowById(int nId) const
{
    for (CVizoGridRow* p : m_lstSubRows) {
        if (p->m_nIdRow == nId)
            return p;
        if (CVizoGridRow* q = p->FindRowById(nId))
            return q;
    }
    return nullptr;
}

// Same walk as FindRowById; where several rows carry the same data, the first in display order
// wins.
CVizoGridRow* CVizoGridRow::FindSubRowByData(DWORD_PTR dwData) const
{
    for (CVizoGridRow* p : m_lstSubRows) {
        if (p->m_dwData == dwData)
            return p;
        if (CVizoGridRow* q = p->FindSubRowByData(dwData))
            return q;
    }
    return nullptr;
}

void CVizoGridRow::Expand(BOOL bExpand)
{
    bExpand = bExpand ? TRUE : FALSE;
    if (m_bExpanded == (bExpand != 0) || m_lstSubRows.empty())
        return;
    HCURSOR hOld = nullptr;
    if (!m_pGrid || m_pGrid->m_bWaitCursor)
        hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    // Runs before m_bExpanded changes, so an override still sees the old state in IsExpanded and
    // the new one in bExpand.
    OnRowHookA(bExpand);
    m_bExpanded = bExpand != 0;
    if (m_pGrid && m_pGrid->GetSafeHwnd()) {
        // With no multi-line child the sum would be 0, so the loop is spared. Children of 1, 3 and
        // 2 lines give 3, added on expanding and taken off on collapsing.
        if (m_nMultiLineChildren > 0) {
            int nSum = 0;
            for (const CVizoGridRow* p : m_lstSubRows)
                nSum += p->m_nLines - 1;
            m_pGrid->m_nExtraLines += bExpand ? nSum : -nSum;
        }
        // Re-place without a new sort and without clearing the selection.
        const BOOL bDirty = m_pGrid->m_bLayoutDirty;
        m_pGrid->m_bLayoutDirty = FALSE;
        m_pGrid->m_bRowsMoved = TRUE;
        m_pGrid->AdjustLayout();
        // A full layout that was due before the toggle stays due.
        m_pGrid->m_bLayoutDirty = bDirty;
        CRect r = m_pGrid->GetListRect();
        // Rows above this one do not move, so repainting starts at its top, or at the top of the
        // list if the row begins above it.
        r.top = std::max(r.top, m_pGrid->GetRowContentRect(this).top);
        m_pGrid->RedrawWindow(r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    } else if (m_pGrid) {
        // There is no window to lay out yet, so the change is only noted.
        m_pGrid->m_bRowsMoved = TRUE;
    }
    if (hOld)
        ::SetCursor(hOld);
}

BOOL CVizoGridRow::IsFilteredOut() const
{
    return m_pGrid ? m_pGrid->IsRowFilteredOut(this) : FALSE;
}

// The row's own m_bExpanded plays no part: a collapsed group is itself visible, while everything
// below it is not.
BOOL CVizoGridRow::IsItemVisible() const
{
    for (const CVizoGridRow* p = m_pParent; p; p = p->m_pParent)
        if (!p->m_bExpanded)
            return FALSE;
    return !IsFilteredOut();
}

// ---- marks ----

void CVizoGridRow::SetCheck(int nCheck)
{
    // HasCheckBox is virtual, so a caption row ignores the call, as does a row without a grid.
    if (HasCheckBox())
        m_nCheck = nCheck;
}

BOOL CVizoGridRow::HasCheckBox() const
{
    return m_pGrid ? m_pGrid->IsRowCheckBoxes() : FALSE;
}

BOOL CVizoGridRow::HasExpandBox() const
{
    return m_pGrid && m_bGroup && m_pGrid->IsExpandBoxes() && !m_lstSubRows.empty();
}

BOOL CVizoGridRow::IsSelected() const
{
    // The grid's current row counts as selected even when its own flag is not set.
    return m_bSelected || (m_pGrid && m_pGrid->GetCurSel() == this);
}

BOOL CVizoGridRow::HasFlaggedItem() const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItem(i)->IsRowFlagItem())
            return TRUE;
    return FALSE;
}

// ---- geometry ----

namespace {
// The row rectangle, moved by the horizontal offset where the indent stays put.
CRect IndentBase(const CVizoGridRow& row, const CVizoGridCtrl* pGrid)
{
    CRect r = row.GetRect();
    if (!pGrid)
        return r;
    const BOOL bFrozenScrolled = pGrid->GetHScrollPos() > 0 && pGrid->GetColumnsInfoConst().GetFrozenWidth() > 0;
    // Adding the scroll offset cancels the scrolling: at offset 40, a rectangle from -40 to 260
    // becomes 0 to 300.
    if ((row.IsGroup() && pGrid->IsFixedGroupIndent()) || bFrozenScrolled)
        r.OffsetRect(pGrid->GetHScrollPos(), 0);
    return r;
}
} // namespace

CRect CVizoGridRow::GetHierarchyAreaRect(int nIndent) const
{
    CRect r = IndentBase(*this, m_pGrid);
    r.top += 1;
    r.bottom += 1;
    // A group row drawn with a caption frame keeps the full width; other rows get just the indent
    // strip.
    if (!(m_pGrid && m_pGrid->m_bGroupCaptionFrame && m_bGroup))
        r.right = r.left + nIndent + (m_pGrid ? m_pGrid->GetRowExtraOffset() : 0);
    return r;
}

CRect CVizoGridRow::GetExpandBoxRect(int nIndent) const
{
    CRect r = IndentBase(*this, m_pGrid);
    const int nExtra = m_pGrid ? m_pGrid->GetRowExtraOffset() : 0;
    const int nBox = m_pGrid ? m_pGrid->GetButtonSize() : 0;
    r.left += nIndent;
    // The slot is as wide as the larger of button and extra offset, cut at the row's edge. Indent
    // 16, button 9 and extra offset 18 give 16 to 34 from the row's left.
    r.right = std::min<int>(r.right, r.left + std::max(nBox, nExtra));
    return r;
}

CRect CVizoGridRow::GetCheckBoxRect(int nIndent) const
{
    CRect r = IndentBase(*this, m_pGrid);
    const int nExtra = m_pGrid ? m_pGrid->GetRowExtraOffset() : 0;
    const int nBox = m_pGrid ? m_pGrid->GetButtonSize() : 0;
    const int nRight = r.right;
    // Skips the expand box, or at least the extra offset. With indent 16, button 12 and extra
    // offset 4 the check box starts at 28 beside an expand box and at 20 without one.
    r.left += nIndent + std::max(HasExpandBox() ? nBox : 0, nExtra);
    r.right = std::min(nRight, static_cast<int>(r.left) + nBox);
    return r;
}

CRect CVizoGridRow::GetNameRect(int nIndent) const
{
    CRect r = IndentBase(*this, m_pGrid);
    const int nExtra = m_pGrid ? m_pGrid->GetRowExtraOffset() : 0;
    const int nBox = m_pGrid ? m_pGrid->GetButtonSize() : 0;
    r.left += nIndent + std::max(HasExpandBox() ? nBox : 0, nExtra);
    return r;
}

// Tries the expand box, the check box, the items and then the bare row; the first hit wins, so a
// box takes precedence over an item beneath it.
CVizoGridRow* CVizoGridRow::HitTest(CPoint pt, int& nColumn, CVizoGridItem*& pItem, int& nArea)
{
    // The outputs are reset first, so a miss reports -1, null and -1 whatever the caller passed
    // in.
    nColumn = -1;
    pItem = nullptr;
    nArea = -1;
    if (!m_rect.PtInRect(pt))
        return nullptr;
    const int nIndent = GetHierarchyLevel() * (m_pGrid ? m_pGrid->GetHierarchyLevelOffset() : 0);
    BOOL bBoxes = TRUE;
    if ((m_dwFlags & RowFlagGroupGenerated) && m_pGrid) {
        // On generated group rows the boxes sit in the first column's span only.
        const CVizoGridColumnsInfo& cols = m_pGrid->GetColumnsInfoConst();
        int nPos = 0;
        const int nFirst = cols.GetNextColumn(nPos);
        // With the list at 0, a first column of 100, group indent 20, extra offset 10 and scroll
        // position 30, the boxes answer left of x = 100.
        const int nRight = m_pGrid->GetListRect().left + (nFirst >= 0 ? cols.GetColumnWidth(nFirst) : 0) +
                           m_pGrid->GetGroupIndent() + m_pGrid->GetRowExtraOffset() - m_pGrid->GetHScrollPos();
        bBoxes = pt.x < nRight;
    }
    if (bBoxes) {
        if (m_bGroup && m_pGrid && m_pGrid->IsExpandBoxes() && GetExpandBoxRect(nIndent).PtInRect(pt)) {
            nArea = CVizoGridCtrl::AreaExpandBox;
            return this;
        }
        if (m_pGrid && m_pGrid->IsRowCheckBoxes() && HasCheckBox() && GetCheckBoxRect(nIndent).PtInRect(pt)) {
            nArea = CVizoGridCtrl::AreaCheckBox;
            return this;
        }
    }
    if (IsEnabledHook()) {
        for (CVizoGridItem* p : m_arItems)
            if (p->HitTest(pt) == CVizoGridCtrl::AreaItem) {
                nColumn = p->m_nColumn;
                pItem = p;
                nArea = CVizoGridCtrl::AreaItem;
                return this;
            }
    }
    // The grid can claim the point here; the caller then sees a miss, with nArea still -1.
    if (m_pGrid && m_pGrid->OnHitTestRow(pt, this))
        return nullptr;
    nArea = CVizoGridCtrl::AreaRow;
    return this;
}

// ---- events ----

void CVizoGridRow::OnItemChanged(CVizoGridItem* pItem, int nRow, int nColumn)
{
    if (m_pGrid)
        m_pGrid->OnItemChanged(pItem, nRow, nColumn);
}

BOOL CVizoGridRow::OnDblClk(CPoint pt)
{
    CVizoGridItem* pHit = nullptr;
    for (CVizoGridItem* p : m_arItems)
        if (p->GetRect().PtInRect(pt)) {
            pHit = p;
            break;
        }
    // The owner is asked first, with a null item if the point met none. A nonzero answer ends the
    // handling and the item does not see the click.
    if (m_pGrid && m_pGrid->NotifyOwner(VIZOMSG_DOVO_GRID_ITEM_DBLCLICK, 0, reinterpret_cast<LPARAM>(pHit)) != 0)
        return TRUE;
    return pHit ? pHit->OnDblClk(pt) : FALSE;
}

void CVizoGridRow::Redraw()
{
    // An empty rectangle means that the layout has not placed the row in the list area, so there
    // is nothing to repaint.
    if (!m_pGrid || !m_pGrid->GetSafeHwnd() || m_rect.IsRectEmpty())
        return;
    const int nLeft = m_pGrid->GetRowHeaderRect().IsRectEmpty() ? m_rect.left : m_pGrid->GetRowHeaderRect().left;
    CRect r = m_rect;
    // Widened to the left to take in the row header, when there is one.
    r.left = std::min<int>(r.left, nLeft);
    m_pGrid->InvalidateRect(r);
    for (CVizoGridRow* p : m_lstSubRows)
        if (!p->m_rect.IsRectEmpty()) {
            CRect rs = p->m_rect;
            rs.left = std::min<int>(rs.left, nLeft);
            m_pGrid->InvalidateRect(rs);
        }
    // While redraw is held, the areas stay invalidated and are painted later.
    if (!m_pGrid->m_bHoldRedraw)
        m_pGrid->UpdateWindow();
}

// ---- caption row ----

CVizoGridCaptionRow::CVizoGridCaptionRow(const CString& strCaption, DWORD_PTR dwData)
    : CVizoGridRow(strCaption, dwData, 10), m_strCaption(strCaption)
{
    // The base constructor used here marks the row as a group; a caption row is not one, so
    // InsertSubItem turns sub-rows away.
    m_bGroup = FALSE;
}

CRect CVizoGridCaptionRow::GetNameRect(int) const
{
    // The indent is ignored: the caption has no boxes before it and uses the whole row width.
    return IndentBase(*this, m_pGrid);
}
