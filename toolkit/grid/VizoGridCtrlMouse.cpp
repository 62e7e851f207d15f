// The grid's mouse: presses, releases and double clicks, the click that is
// decided at button-up (timer 1), drag selection past a 5-pixel threshold
// with auto-scroll (timer 2), hover, the cursor, check and expand boxes, and
// the in-place tooltip over cut texts. Header presses are handed to the
// header interaction through OnHeaderClick, StopDragColumn and kin.
//
// A left press is a small state machine: idle -> click pending (timer 1
// running) -> dragging (moved more than 5 pixels) or held (timer 1 fired);
// button-up, cancel mode or the loss of the capture end it.
#include "VizoGridCtrl.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Moves of up to this many pixels keep a press a click.
constexpr int kDragThreshold = 5;

// Each axis is compared on its own and strictly: from (100, 100) a move to (105, 105) is still a
// click, while (106, 100) is past the threshold.
bool PastThreshold(CPoint a, CPoint b)
{
    return std::abs(a.x - b.x) > kDragThreshold || std::abs(a.y - b.y) > kDragThreshold;
}

} // namespace

// ---- header geometry ----

CRect CVizoGridCtrl::GetColumnHeaderRect(int nColumn) const
{
    // x runs over the unscrolled positions in display order; the scroll offset is taken off only
    // for the column being looked at, and never for a frozen one. With left 0, widths 100 and 80,
    // indents of 20 and a scroll offset of 30, the second, unfrozen column starts at x = 120 and
    // is shown from 90 to 170. A column that is not in the display order gives an empty rectangle.
    int x = m_rectList.left;
    int nPos = 0;
    BOOL bFirst = TRUE;
    while (nPos < m_Columns.GetColumnOrderCount()) {
        const int c = m_Columns.GetNextColumn(nPos);
        if (c < 0)
            break;
        int w = m_Columns.GetColumnWidth(c);
        // The first column in display order also covers the group indent and the row offset, so
        // its header is wider than its stored width and every later column shifts right by the
        // same amount.
        if (bFirst)
            w += GetGroupIndent() + GetRowExtraOffset();
        const int xShown = m_Columns.IsFrozenColumn(c) ? x : x - m_nHorzScrollOffset;
        if (c == nColumn)
            return CRect(xShown, m_rectHeader.top, xShown + w, m_rectHeader.bottom);
        x += w;
        bFirst = FALSE;
    }
    return CRect();
}

// Returns the column under the point, or -1. pnArea may be null; otherwise it receives 0 for the
// plain header, 1 for a divider, 2 for the column button, 3 for the check box and -1 for a miss.
int CVizoGridCtrl::HitTestColumnHeader(CPoint pt, int* pnArea) const
{
    if (pnArea)
        *pnArea = -1;
    if (!m_bHeader || !m_rectHeader.PtInRect(pt))
        return -1;
    // Dividers go first because their tolerance reaches into the headers on both sides. The column
    // returned is the one whose right edge was hit, even when the point already lies in the next
    // header.
    int nDivider = -1;
    if (HitTestColumnDivider(pt, nDivider)) {
        if (pnArea)
            *pnArea = 1;
        return nDivider;
    }
    int nPos = 0;
    BOOL bFirst = TRUE;
    while (nPos < m_Columns.GetColumnOrderCount()) {
        const int c = m_Columns.GetNextColumn(nPos);
        if (c < 0)
            break;
        // The walk stops at the first rectangle that holds the point, so where a scrolled header
        // slides over a frozen one the column earlier in display order wins.
        const CRect r = GetColumnHeaderRect(c);
        if (r.PtInRect(pt)) {
            // The check box sits in the first column after the indents, in a
            // cell of the button width, as the header draws it.
            const int nBox = r.left + GetGroupIndent() + GetRowExtraOffset();
            // Only x needs a test, as r already holds the point. With r.left 0, indents of 20 and
            // a button size of 16, the box takes x from 20 to 35.
            const BOOL bCheck = bFirst && m_bRowCheckBoxes && pt.x >= nBox && pt.x < nBox + m_nButtonSize;
            const BOOL bButton = !bCheck && GetFilterButtonRect(r.left, r.top, r.right, r.bottom, c).PtInRect(pt);
            if (pnArea)
                *pnArea = bCheck ? 3 : bButton ? 2 : 0;
            return c;
        }
        bFirst = FALSE;
    }
    return -1;
}

BOOL CVizoGridCtrl::HitTestColumnDivider(CPoint pt, int& nColumn) const
{
    // nColumn is reset before any test, so callers find -1 in it whenever the result is FALSE.
    nColumn = -1;
    if (!m_bHeader || m_rectHeader.IsRectEmpty() || pt.y < m_rectHeader.top || pt.y >= m_rectHeader.bottom)
        return FALSE;
    const int nTolerance = CVizoGlobalUtils::ScaleByDPI(3);
    int nPos = 0;
    while (nPos < m_Columns.GetColumnOrderCount()) {
        const int c = m_Columns.GetNextColumn(nPos);
        if (c < 0)
            break;
        const CRect r = GetColumnHeaderRect(c);
        // Hidden columns of zero width and columns of fixed width offer no divider. With a
        // tolerance of 3, a header ending at x = 100 is hit from 97 to 103; if two edges lie that
        // close together, the earlier column in display order wins.
        if (r.Width() > 0 && !m_Columns.IsColumnWidthFixed(c) && std::abs(pt.x - r.right) <= nTolerance) {
            nColumn = c;
            return TRUE;
        }
    }
    return FALSE;
}

// ---- clicks ----

DWORD CVizoGridCtrl::ClickSelMode() const
{
    // Single selection ignores the modifier keys. Otherwise Ctrl is asked before Shift, so
    // Ctrl+Shift acts like Ctrl alone.
    if (m_bSingleSel)
        return SEL_NEW | SEL_BY_CLICK;
    if (IsCtrlDown())
        return m_bCtrlClickRemoves ? (SEL_REMOVE_ITEM | SEL_ADD | SEL_BY_CLICK) : (SEL_ADD | SEL_BY_CLICK);
    if (IsShiftDown())
        return SEL_EXTEND | SEL_BY_CLICK;
    return SEL_NEW | SEL_BY_CLICK;
}

// Carries out a click on a value, either straight from the press or later from button-up. The
// selection must already be set, because editing works on m_pSelRow. bNewItem tells whether the
// press moved to another item: such a click edits only when IsSingleClickEdit allows it.
BOOL CVizoGridCtrl::ClickItem(CVizoGridItem* pItem, UINT nMessage, CPoint pt, BOOL bNewItem, BOOL bOnButton)
{
    if (!m_pSelRow || !pItem)
        return FALSE;
    // A click on the item that is already current edits it.
    if (IsEditEnabled() && pItem->IsEditable() && (!bNewItem || IsSingleClickEdit())) {
        SetBeginEditReason(0x8000);
        // EditItem gets the address of a copy, so pt still holds the clicked point for the button
        // or value handler below.
        CPoint ptClick = pt;
        EditItem(m_pSelRow, &ptClick);
        ApplyEditCaretAction(GetEditCaretAction(pItem, 0x8000));
    }
    if (bOnButton) {
        // Editing may have begun just above, so a capture the grid still holds is given up before
        // the button's own action runs.
        if (IsRowInEdit(m_pSelRow) && ::GetCapture() == GetSafeHwnd())
            ::ReleaseCapture();
        pItem->DoButtonClick(pt);
        return TRUE;
    }
    return pItem->OnClickValue(nMessage, pt);
}

// The owner is asked first: a non-zero answer cancels both the toggle and the repaint. A row
// without a check box still sends the notice.
void CVizoGridCtrl::OnRowCheckBoxClick(CVizoGridRow* pRow)
{
    if (!pRow)
        return;
    if (NotifyOwner(VIZOMSG_DOVO_GRID_ROW_CHECKBOX_CLICK, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(pRow)) != 0)
        return;
    if (pRow->HasCheckBox())
        pRow->ToggleCheck();
    if (GetSafeHwnd())
        InvalidateRect(pRow->m_rect);
}

// The owner can veto with a non-zero answer. Only the header's own flag is flipped here; the check
// marks of the rows are not touched, so a check-all has to be done by whoever handles the notice.
void CVizoGridCtrl::OnHeaderCheckBoxClick(int nColumn)
{
    if (NotifyOwner(VIZOMSG_DOVO_GRID_HEADERCHECKBOX_CLICK, static_cast<WPARAM>(GetDlgCtrlID()), nColumn) != 0)
        return;
    m_Columns.m_bHeaderCheck = !m_Columns.m_bHeaderCheck;
    if (GetSafeHwnd())
        Invalidate();
}

void CVizoGridCtrl::OnRowDblClk(CVizoGridRow* pRow, int x, int y, const CRect&)
{
    if (pRow)
        pRow->OnDblClk(CPoint(x, y));
}

void CVizoGridCtrl::OnHeaderClick(int nColumn, int x, int y, int nArea)
{
    // The header check box, the column button; presses that do not select
    // the column go to the header press (column drag and sorting).
    if (nArea == 3) {
        OnHeaderCheckBoxClick(nColumn);
        return;
    }
    if (nArea == 2) {
        const CRect r = GetColumnHeaderRect(nColumn);
        OnColumnButtonClick(nColumn, GetFilterButtonRect(r.left, r.top, r.right, r.bottom, nColumn));
        return;
    }
    // The modifiers are read once, so the choice between selecting and pressing and the selection
    // flags below rest on the same key state. In single selection they do not count.
    const BOOL bShift = IsShiftDown(), bCtrl = IsCtrlDown();
    const BOOL bModifier = (bShift || bCtrl) && !m_bSingleSel;
    // Bit 0x8 lets header presses select columns, and bit 0x1 reserves the plain press for
    // dragging and sorting. With flags 0x9 a plain press goes to StartHeaderItemPress and a Ctrl
    // press selects; with 0x8 alone both select.
    const BOOL bSelects = (m_dwHeaderFlags & 0x8) && !m_bWholeRowSel && (bModifier || !(m_dwHeaderFlags & 0x1));
    if (!bSelects) {
        m_ptPress = CPoint(x, y);
        StartHeaderItemPress(nColumn, GetColumnHeaderRect(nColumn), FALSE);
        return;
    }
    DWORD dwFlags = SEL_NEW | SEL_BY_CLICK;
    if (bModifier && bCtrl)
        dwFlags = m_bCtrlClickRemoves ? (SEL_REMOVE_ITEM | SEL_ADD | SEL_BY_CLICK) : (SEL_ADD | SEL_BY_CLICK);
    else if (bModifier && bShift)
        dwFlags = SEL_EXTEND | SEL_BY_CLICK;
    m_bHoldRedraw = TRUE;
    // Row -1 together with a column index addresses the whole column.
    SetCurSel(CVizoGridItemID(-1, nColumn), dwFlags, TRUE);
    m_bHoldRedraw = FALSE;
    // The mode and the press point are set before tracking begins. No click is made pending here,
    // so button-up only ends the selection, and OnMouseMove measures its threshold from this
    // point.
    m_trackMode = TrackMode::ColumnHeader;
    m_ptPress = CPoint(x, y);
    BeginSelectionTracking();
}

// The timer and the flag are cleared together: a timer left running would later wipe the press
// point of another gesture. The window test allows a call when no window exists.
void CVizoGridCtrl::KillClickPending()
{
    if (GetSafeHwnd())
        KillTimer(kTimerClick);
    m_bClickPending = FALSE;
}

// ---- left button ----

void CVizoGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // 1.
    CVizoWnd::OnLButtonDown(nFlags, point);
    // The tooltip holds the mouse capture while it is shown, so it must let go before a resize or
    // a selection takes the capture for itself.
    HideInplaceToolTip();
    SetFilterBarFocusColumn(-1);
    SetFocus();

    // 2. A button of the group-by box.
    int nColumn = -1;
    CRect rectButton;
    if (HitTestGroupByBoxButton(point, nColumn, rectButton)) {
        m_ptPress = point;
        StartHeaderItemPress(nColumn, rectButton, TRUE);
        return;
    }
    // 3-4. A column divider starts a resize.
    const int yDivider = (OnGridHookJ() && m_rectList.PtInRect(point)) ? m_rectHeader.top : point.y;
    // When OnGridHookJ says yes, a point in the list is tested as if it lay at the top of the
    // header, so a divider can be grabbed along the full height of the list.
    if (HitTestColumnDivider(CPoint(point.x, yDivider), nColumn)) {
        const int vk = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
        if (::GetKeyState(vk) < 0) {
            SetCapture();
            m_nResizeColumn = nColumn;
            InvertTrackLine(point.x);
            m_bResizingColumn = TRUE;
        }
        // A press on a divider ends here even if the button is already up again and no resize
        // began, so it never selects the column or an item beneath it.
        return;
    }
    // 5. The border of the selection, the header, the corner, a row header.
    if (m_bSelectionBorderDrag && HitTestSelectionBorder(point.x, point.y) && BeginDragDrop(point.x, point.y))
        return;
    int nArea = -1;
    nColumn = HitTestColumnHeader(point, &nArea);
    if (nColumn >= 0) {
        OnHeaderClick(nColumn, point.x, point.y, nArea);
        return;
    }
    if (m_bRowHeader && m_rectSelectAllArea.PtInRect(point)) {
        OnSelectAllClick();
        return;
    }
    CRect rectRowHeader;
    if (CVizoGridRow* pRow = HitTestRowHeader(point, rectRowHeader)) {
        // With single selection a caption row cannot be chosen, neither by its row header here nor
        // by its body further down.
        if (m_bSingleSel && pRow->IsKindOf(RUNTIME_CLASS(CVizoGridCaptionRow)))
            return;
        OnSelectionClick(pRow, point.x, point.y, rectRowHeader);
        return;
    }

    // 6. The item.
    CVizoGridItemID id;
    CVizoGridItem* pItem = nullptr;
    CVizoGridRow* pRow = HitTest(point, id, pItem, &nArea);
    if (m_bSingleSel && pRow && pRow->IsKindOf(RUNTIME_CLASS(CVizoGridCaptionRow)))
        return;

    // 7.
    const BOOL bInvalid = id.m_nRow < 0 && id.m_nColumn < 0;
    // Two presses leave the selection alone: one outside all items unless m_bClickEmptyClears is
    // set, and one on a check box unless m_bCheckBoxClickSelects is set. The check box itself is
    // still handled below.
    const BOOL bSkip = (bInvalid && !m_bClickEmptyClears) || (nArea == AreaCheckBox && !m_bCheckBoxClickSelects);
    // Compared before SetCurSel runs; afterwards the pressed item would be the selected one and
    // every click would look like a repeated click.
    const BOOL bNewItem = !(id == m_idLastSel);
    const BOOL bOnButton = pItem && pItem->GetButtonRect().PtInRect(point);
    const DWORD dwClick = ClickSelMode();

    // 8-9. Select, or start dragging the selected items.
    const BOOL bDragCandidate = m_bDragSelection && !(dwClick & SEL_REMOVE_ITEM) && !bOnButton &&
                                nArea != AreaExpandBox && nArea != AreaCheckBox;
    // A press on an item that is already selected may be the start of a drag of the whole
    // selection, so the selection is not reduced yet. If no drag follows, OnLButtonUp does that
    // through its drag-pending branch.
    if (bDragCandidate && !bInvalid && IsItemSelected(id) && BeginDragDrop(point.x, point.y))
        return;
    if (!bSkip) {
        DWORD dwFlags = 0;
        if (!bInvalid) {
            dwFlags = dwClick;
            // An id with only one index set stands for a whole line: {4, -1} selects row 4 as a
            // row, {-1, 2} selects column 2 as a column.
            if (id.m_nRow >= 0 && id.m_nColumn == -1)
                dwFlags |= SEL_ROWS;
            if (id.m_nRow == -1 && id.m_nColumn >= 0)
                dwFlags |= SEL_COLUMNS;
        }
        m_bHoldRedraw = TRUE;
        // The hint is valid for this one SetCurSel call and is cleared right after it, so no item
        // pointer is left behind. In virtual mode none is given.
        m_pMergeHint = m_bVirtualMode ? nullptr : pItem;
        SetCurSel(id, dwFlags, TRUE);
        m_pMergeHint = nullptr;
        m_bHoldRedraw = FALSE;
        // Second chance for a drag: an item that has only now become selected can be dragged with
        // the same press.
        if (bDragCandidate && !bInvalid && IsItemSelected(id) && BeginDragDrop(point.x, point.y))
            return;
    }
    // 10-11.
    if (bInvalid || !pRow)
        return;
    EnsureVisible(pRow, FALSE);
    if (nArea == AreaCheckBox) {
        OnRowCheckBoxClick(pRow);
        return;
    }
    // 12-13.
    if (!(id == m_idActive) || !m_pSelRow)
        return;
    // From here on the pressed id is known to be the active one; when SetCurSel did not move the
    // selection there, the press has already ended.
    if (nArea == AreaExpandBox) {
        ExpandRow(pRow, !pRow->IsExpanded());
        return;
    }
    // This press starts tracking with no click pending, so it can grow into a drag selection but
    // leaves nothing to deliver at button-up.
    if (nArea == AreaRow) {
        pRow->OnRowHookD(point);
        m_trackMode = TrackMode::Item;
        m_ptPress = point;
        BeginSelectionTracking();
        return;
    }
    // 14. A value: a click now, or decided at button-up.
    if (nArea != AreaItem)
        return;
    // Without a current item the row takes the click itself, at once, and no tracking starts.
    if (!m_pSelItem) {
        pRow->OnClickValue(WM_LBUTTONDOWN, point);
        return;
    }
    if (!pRow->IsEnabledHook() || !pItem || !pItem->IsEnabledHook())
        return;
    // Buttons must react to the press, and single selection has no drag selection to wait for, so
    // both skip the delay.
    if (bOnButton || m_bSingleSel) {
        ClickItem(pItem, WM_LBUTTONDOWN, point, bNewItem, bOnButton);
        return;
    }
    // Clicking at once would open the editor at the start of every drag selection. The click is
    // therefore held back: releasing within 200 ms delivers it, while moving past the threshold or
    // holding longer drops it.
    SetTimer(kTimerClick, 200, nullptr);
    m_ptPress = point;
    // Kept for button-up, where this can no longer be worked out because the item has been
    // selected in the meantime.
    m_bPressOnNewItem = bNewItem;
    m_bClickPending = TRUE;
    m_bDragging = FALSE;
    m_trackMode = TrackMode::Item;
    BeginSelectionTracking();
}

// At most one gesture is finished here. The branches are asked in the order header press, column
// resize, selection tracking and pending drag, and each leaves its own state cleared for the next
// press.
void CVizoGridCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CVizoWnd::OnLButtonUp(nFlags, point);
    if (m_nHeaderPressColumn >= 0) {
        StopDragColumn(point.x, point.y, TRUE);
    } else if (m_bResizingColumn) {
        // The resized column is still set during this call and is reset only afterwards.
        FinishColumnResize(point.x);
        m_bResizingColumn = FALSE;
        m_nResizeColumn = -1;
        if (::GetCapture() == GetSafeHwnd())
            ::ReleaseCapture();
    } else if (m_bTracking) {
        // Read before tracking stops, because a loss of the capture while m_bTracking is set makes
        // OnCaptureChanged clear the pending click.
        const BOOL bClick = m_bClickPending;
        StopSelectionTracking();
        if (bClick) {
            KillClickPending();
            if (m_trackMode == TrackMode::RowHeader) {
                m_trackMode = TrackMode::Item;
                CRect rectRow;
                // The hook is called only if the button is released over a row header, and it gets
                // the row under the release point, not the one pressed.
                if (CVizoGridRow* pRow = HitTestRowHeader(point, rectRow))
                    OnGridHookN(pRow, point.x, point.y, rectRow);
            } else if (m_trackMode == TrackMode::Item && m_pSelItem) {
                // The held-back click is replayed as a button-down at the place of the press, with
                // the new-item answer saved then.
                ClickItem(m_pSelItem, WM_LBUTTONDOWN, m_ptPress, m_bPressOnNewItem, FALSE);
                // The current item is fetched again because the click may have changed it; it then
                // receives the button-up at the point of release.
                if (CVizoGridItem* pItem = GetCurrentItem())
                    pItem->OnClickValue(WM_LBUTTONUP, point);
            }
        }
        m_ptPress = CPoint(-1, -1);
        m_bDragging = FALSE;
    } else if (m_bDragPending) {
        // The press on selected items did not become a drag: a plain click.
        m_bDragPending = FALSE;
        CRect rectRow;
        if (CVizoGridRow* pRow = HitTestRowHeader(point, rectRow)) {
            OnGridHookN(pRow, point.x, point.y, rectRow);
            SelectRow(pRow->m_nIdRow, TRUE);
        } else {
            CVizoGridItemID id;
            CVizoGridItem* pItem = nullptr;
            HitTest(point, id, pItem);
            m_bHoldRedraw = TRUE;
            m_pMergeHint = m_bVirtualMode ? nullptr : pItem;
            // SEL_NEW reduces the multiple selection, which the press had left standing, to the
            // item under the mouse.
            SetCurSel(id, SEL_NEW | SEL_BY_CLICK, TRUE);
            m_pMergeHint = nullptr;
            m_bHoldRedraw = FALSE;
            CVizoGridItem* pCurrent = GetCurrentItem();
            if (pCurrent && pCurrent->IsEnabledHook()) {
                // bNewItem is FALSE because the item was selected before the press, so this click
                // may open the editor.
                ClickItem(pCurrent, WM_LBUTTONDOWN, point, FALSE, FALSE);
                pCurrent->OnClickValue(WM_LBUTTONUP, point);
            }
        }
        EndDragDrop();
    }
}

void CVizoGridCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CVizoWnd::OnLButtonDblClk(nFlags, point);
    // 2. A column divider.
    if (m_rectHeader.PtInRect(point)) {
        int nColumn = -1;
        // Any double click in the header ends in this block. Only one on a divider has an effect,
        // and not while a header gesture is running.
        if (!IsHeaderGestureRunning() && HitTestColumnDivider(point, nColumn))
            OnGridHookK(nColumn);
        return;
    }
    // 3. A row header.
    CRect rectRow;
    if (CVizoGridRow* pRow = HitTestRowHeader(point, rectRow)) {
        OnRowDblClk(pRow, point.x, point.y, rectRow);
        return;
    }
    // 4. The current row.
    CVizoGridRow* pRow = m_pSelRow;
    // The first press of the double click has already selected the row, so the selected row is
    // used instead of a new hit test; a double click outside it is ignored.
    if (!pRow || !pRow->m_rect.PtInRect(point))
        return;
    if (pRow->IsGroup()) {
        CVizoGridItemID id;
        CVizoGridItem* pItem = nullptr;
        int nArea = -1;
        HitTest(point, id, pItem, &nArea);
        // The first press has already acted on the expand box or the check box. Expanding again
        // here would undo what a press on the expand box did.
        if (nArea != AreaExpandBox && nArea != AreaCheckBox)
            ExpandRow(pRow, !pRow->IsExpanded());
        return;
    }
    if (!pRow->IsEnabledHook())
        return;
    CVizoGridItem* pCurrent = GetCurrentItem();
    // Taken before EditItem, so that only an editor window that was open before this double click
    // gets the press and release sent below, both at its client position (0, 0).
    CWnd* pEditBefore = (pCurrent && pCurrent->ExtraPtr()) ? pCurrent->ExtraPtr()->pWndInPlace : nullptr;
    SetBeginEditReason(0x18000);
    if (EditItem(pRow, nullptr)) {
        if (pEditBefore && pEditBefore->GetSafeHwnd()) {
            pEditBefore->SendMessage(WM_LBUTTONDOWN, 0, 0);
            pEditBefore->SendMessage(WM_LBUTTONUP, 0, 0);
        }
        ApplyEditCaretAction(GetEditCaretAction(GetCurrentItem(), 0x18000));
    }
    // The row hears of the double click whether or not editing could begin.
    pRow->OnDblClk(point);
}

// ---- right button ----

void CVizoGridCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    // 1.
    CVizoWnd::OnRButtonDown(nFlags, point);
    // While a column is being dragged or resized, the right press does nothing; its release then
    // cancels that gesture in OnRButtonUp.
    if (IsHeaderGestureRunning())
        return;
    HideInplaceToolTip();
    SetFocus();
    // 2. The header.
    int nColumn = -1;
    if (m_rectHeader.PtInRect(point)) {
        // A right press on a divider is swallowed. One in the header but beside all columns goes
        // on to the item test.
        if (HitTestColumnDivider(point, nColumn))
            return;
        nColumn = HitTestColumnHeader(point);
        if (nColumn >= 0) {
            OnGridHookL(nColumn);
            return;
        }
    }
    // 3. The item; a caption row ends here.
    CVizoGridItemID id;
    CVizoGridItem* pItem = nullptr;
    int nArea = -1;
    CVizoGridRow* pRow = HitTest(point, id, pItem, &nArea);
    if (pRow && pRow->IsKindOf(RUNTIME_CLASS(CVizoGridCaptionRow)))
        return;
    // 4-5. A right click on the selection keeps it.
    const BOOL bInvalid = id.m_nRow < 0 && id.m_nColumn < 0;
    // The selection stays as it is for a point outside all items (unless such clicks clear it),
    // for a selected item, and for a row without an item that is current or selected. A context
    // menu can thus act on several selected items.
    BOOL bUnchanged = bInvalid && !m_bClickEmptyClears;
    if (!bInvalid) {
        if (pItem)
            bUnchanged = IsItemSelected(id);
        else if (pRow)
            bUnchanged = pRow == m_pSelRow || IsRowSelected(pRow->m_nIdRow);
    }
    const BOOL bNewItem = !(id == m_idLastSel);
    const BOOL bOnButton = pItem && pItem->GetButtonRect().PtInRect(point);
    if (!bUnchanged) {
        DWORD dwFlags = 0;
        if (!bInvalid) {
            // For an unselected target the modifier keys work as they do for a left click, so Ctrl
            // can add the item to the selection.
            dwFlags = ClickSelMode();
            if (id.m_nRow >= 0 && id.m_nColumn == -1)
                dwFlags |= SEL_ROWS;
            if (id.m_nRow == -1 && id.m_nColumn >= 0)
                dwFlags |= SEL_COLUMNS;
        }
        m_pMergeHint = m_bVirtualMode ? nullptr : pItem;
        SetCurSel(id, dwFlags, TRUE);
        m_pMergeHint = nullptr;
    }
    // 6-7.
    if (bInvalid || !pRow)
        return;
    EnsureVisible(pRow, FALSE);
    if (!(id == m_idActive) || !m_pSelRow || !m_pSelItem)
        return;
    // 8-9.
    if (nArea == AreaRow) {
        pRow->OnRowHookE(point);
    } else if (nArea == AreaItem) {
        pRow->OnRClickValue(point, bNewItem);
        if (pRow->IsEnabledHook() && !bNewItem && !bUnchanged) {
            // The modifier bits are added to the base value: with Shift and Ctrl both down the
            // reason is 0x8000 + 0x1000 + 0x2000 = 0xB000.
            DWORD dwReason = 0x8000;
            if (IsShiftDown())
                dwReason |= 0x1000;
            if (IsCtrlDown())
                dwReason |= 0x2000;
            SetBeginEditReason(dwReason);
            CPoint ptClick = point;
            if (EditItem(pRow, &ptClick) && !bOnButton && pItem)
                pItem->OnClickValue(WM_RBUTTONDOWN, point);
        }
    }
}

// Releasing the right button calls off a header press, a resize or a drag selection begun with the
// left one. The resize ends without FinishColumnResize, and the pending click is dropped without
// being delivered.
void CVizoGridCtrl::OnRButtonUp(UINT nFlags, CPoint point)
{
    CVizoWnd::OnRButtonUp(nFlags, point);
    if (m_nHeaderPressColumn >= 0)
        StopDragColumn(-1, -1, FALSE);
    if (m_bResizingColumn) {
        InvertTrackLine(-1);
        m_bResizingColumn = FALSE;
        m_nResizeColumn = -1;
        if (::GetCapture() == GetSafeHwnd())
            ::ReleaseCapture();
    }
    if (m_bTracking) {
        KillClickPending();
        m_ptPress = CPoint(-1, -1);
        m_bDragging = FALSE;
        StopSelectionTracking();
    }
}

// ---- moves and hover ----

void CVizoGridCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CVizoWnd::OnMouseMove(nFlags, point);
    // 2-5. The gesture in progress.
    if (m_nHeaderPressColumn >= 0) {
        // DragColumn takes screen coordinates, while mouse messages carry client ones.
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        DragColumn(ptScreen);
    } else if (m_bResizingColumn) {
        InvertTrackLine(point.x);
    } else if (m_bTracking && !m_bSingleSel) {
        // A press point cleared by timer 1 lies at (-1, -1): the next move
        // past it starts dragging as well.
        if (!m_bDragging && PastThreshold(point, m_ptPress)) {
            // From here the press can no longer become a click: the timer is stopped, and
            // button-up finds no click pending.
            m_bDragging = TRUE;
            KillClickPending();
            m_ptPress = CPoint(-1, -1);
            ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
            // The selection follows at once; the 100 ms timer then repeats this, so that it keeps
            // growing and scrolling while the mouse rests outside the list.
            OnSelectionScroll(point.x, point.y);
            SetTimer(kTimerAutoScroll, 100, nullptr);
        }
    } else if (m_bDragPending && PastThreshold(point, m_ptPress)) {
        if (!DoDragDrop(point.x, point.y))
            EndDragDrop();
        m_bDragPending = FALSE;
        m_ptPress = CPoint(-1, -1);
    }

    // 6. The hot header column and button.
    if (!IsHeaderGestureRunning()) {
        int nArea = -1;
        const int nColumn = HitTestColumnHeader(point, &nArea);
        // The button is hot only when the mouse is over its area; over a divider or the plain
        // header just the column is hot. The repaint is limited to real changes, as this runs on
        // every move.
        const int nButton = nArea == 2 ? nColumn : -1;
        if (nColumn != m_Columns.m_nHotColumn || nButton != m_Columns.m_nHotButton) {
            m_Columns.m_nHotColumn = nColumn;
            m_Columns.m_nHotButton = nButton;
            Invalidate();
        }
    }
    // 7. One leave notice per stay.
    if (!m_bLeaveRequested) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, GetSafeHwnd(), 0};
        // Windows drops the request once it has sent the leave message, so OnMouseLeave clears the
        // flag and the next move asks again. If the call fails, the flag stays FALSE and the next
        // move retries.
        m_bLeaveRequested = ::TrackMouseEvent(&tme);
    }
    // 8.
    if (m_bTracking)
        OnDragScroll(0, point.x, point.y);
    // 9. Items that react to hover.
    if (!m_bTracking) {
        CVizoGridItemID id;
        CVizoGridItem* pItem = nullptr;
        HitTest(point, id, pItem);
        if (pItem && !pItem->IsHoverItem())
            pItem = nullptr;
        // The old item is told of the leave before the new one takes over. During tracking this
        // block is skipped, so the hot item stays the same until the selection ends.
        if (pItem != m_pHotItem) {
            if (m_pHotItem)
                m_pHotItem->OnMouseLeave();
            m_pHotItem = pItem;
        }
        if (m_pHotItem)
            m_pHotItem->OnMouseMove(point);
    }
    // The in-place tooltip follows the mouse while no button is down.
    if (!(nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && !m_bCustomTooltips)
        TrackInplaceToolTip(point.x, point.y);
}

void CVizoGridCtrl::OnMouseLeave()
{
    m_bLeaveRequested = FALSE;
    if (m_bTruncatedTooltips && m_pInplaceToolTip && m_pInplaceToolTip->GetSafeHwnd() &&
        m_pInplaceToolTip->IsWindowVisible()) {
        // The leave message carries no position, and the tooltip's own window over the cell can
        // cause it too. So the real cursor position is checked, and only a cursor outside the
        // client area makes the tooltip track again, which then hides it.
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        CRect rectClient;
        GetClientRect(rectClient);
        if (!rectClient.PtInRect(pt))
            TrackInplaceToolTip(pt.x, pt.y);
    }
    if (m_Columns.m_nHotColumn >= 0 || m_Columns.m_nHotButton >= 0) {
        m_Columns.m_nHotColumn = m_Columns.m_nHotButton = -1;
        Invalidate();
    }
    if (m_pHotItem) {
        m_pHotItem->OnMouseLeave();
        m_pHotItem = nullptr;
    }
}

// The tests follow the order of OnLButtonDown (divider, selection border, item), so the cursor
// announces what a press would do. TRUE means the cursor is set and the default handling must not
// replace it.
BOOL CVizoGridCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // 1. Column dividers.
        if (m_rectList.PtInRect(pt) || m_rectHeader.PtInRect(pt)) {
            const BOOL bInHeader = m_rectHeader.PtInRect(pt);
            int nColumn = -1;
            // Uses the same mapping as the press: in the list the point is moved to the top of the
            // header when OnGridHookJ allows resizing there.
            if ((OnGridHookJ() || bInHeader) &&
                HitTestColumnDivider(CPoint(pt.x, bInHeader ? pt.y : m_rectHeader.top), nColumn)) {
                ::SetCursor(CVizoGlobalUtils::GetSizeCursor(TRUE));
                return TRUE;
            }
        }
        // 2. The border of the selection.
        if (m_bSelectionBorderDrag && HitTestSelectionBorder(pt.x, pt.y)) {
            CVizoGlobalData& data = VIZOGetGlobalData();
            // Loaded on first use and kept in the global data for later calls.
            if (!data.m_hcurSizeAll)
                data.m_hcurSizeAll = ::LoadCursorW(nullptr, IDC_SIZEALL);
            ::SetCursor(data.m_hcurSizeAll);
            return TRUE;
        }
        // 3. The item's own cursor.
        if (!m_bTracking && !m_bDragPending) {
            CVizoGridItemID id;
            CVizoGridItem* pItem = nullptr;
            int nArea = -1;
            HitTest(pt, id, pItem, &nArea);
            // A selected item that can be dragged does not get to show its own cursor, because a
            // press on it would start a drag and not a click.
            const BOOL bDragCandidate = m_bDragSelection && pItem && pItem->IsSelected();
            if (pItem && nArea == AreaItem && !bDragCandidate && !pItem->GetButtonRect().PtInRect(pt) && pItem->OnSetCursor())
                return TRUE;
        }
    }
    return CVizoWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---- cancel mode, capture, timers, focus ----

void CVizoGridCtrl::OnCancelMode()
{
    // 1. Header press and resize.
    if (m_nHeaderPressColumn >= 0)
        StopDragColumn(-1, -1, FALSE);
    // The resize is given up without FinishColumnResize, so the new width is not applied.
    if (m_bResizingColumn) {
        InvertTrackLine(-1);
        m_bResizingColumn = FALSE;
        m_nResizeColumn = -1;
    }
    // 2. Tracking and a pending click.
    StopSelectionTracking();
    KillClickPending();
    m_ptPress = CPoint(-1, -1);
    m_bDragging = FALSE;
    // A drag that was only pending is forgotten, so a later button-up does not take it for a plain
    // click.
    m_bDragPending = FALSE;
    // 3. Hover.
    if (m_Columns.m_nHotColumn >= 0 || m_Columns.m_nHotButton >= 0) {
        m_Columns.m_nHotColumn = m_Columns.m_nHotButton = -1;
        Invalidate();
    }
    if (m_pHotItem) {
        m_pHotItem->OnMouseLeave();
        m_pHotItem = nullptr;
    }
    // 4-5.
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    HideInplaceToolTip();
    // A cancel also closes the in-place editor, so no edit stays open behind whatever interrupted
    // the grid.
    if (IsRowInEdit(m_pSelRow)) {
        RequestEndEdit(0x2);
        EndEditItem(FALSE);
    }
    CVizoWnd::OnCancelMode();
}

void CVizoGridCtrl::OnCaptureChanged(CWnd* pWnd)
{
    // Losing the capture ends a drag selection like button-up, without a click.
    if (m_bTracking && (!pWnd || pWnd->GetSafeHwnd() != GetSafeHwnd())) {
        // The flag is cleared directly, without StopSelectionTracking, as the capture has already
        // gone elsewhere. Stopping both timers keeps a late tick from carrying on a selection that
        // has ended.
        m_bTracking = FALSE;
        m_bAutoScrolling = FALSE;
        KillTimer(kTimerAutoScroll);
        KillClickPending();
        m_ptPress = CPoint(-1, -1);
        m_bDragging = FALSE;
    }
    CVizoWnd::OnCaptureChanged(pWnd);
}

void CVizoGridCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerClick) {
        // Held too long for a click.
        KillClickPending();
        // Tracking itself goes on: button-up now ends the selection without a click, and a move to
        // (50, 40) lies 51 pixels from the cleared point and starts dragging.
        m_ptPress = CPoint(-1, -1);
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    } else if (nIDEvent == kTimerAutoScroll) {
        // A tick that arrives after tracking has ended stops the timer itself.
        if (!m_bTracking || m_bSingleSel) {
            KillTimer(kTimerAutoScroll);
        } else if (!m_bAutoScrolling) {
            // A timer message has no useful point, so the cursor is asked directly. The
            // m_bAutoScrolling test above keeps a tick from starting a scroll while another one is
            // still running.
            CPoint pt;
            ::GetCursorPos(&pt);
            ScreenToClient(&pt);
            ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
            OnSelectionScroll(pt.x, pt.y);
        }
    }
    CVizoWnd::OnTimer(nIDEvent);
}

// ---- the in-place tooltip ----

void CVizoGridCtrl::HideInplaceToolTip()
{
    if (!m_pInplaceToolTip || !m_pInplaceToolTip->GetSafeHwnd())
        return;
    m_pInplaceToolTip->Deactivate();
    // This gives back the capture taken in TrackInplaceToolTip. During a drag selection the
    // capture belongs to the tracking and must stay.
    if (!m_bTracking && ::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
}

void CVizoGridCtrl::TrackInplaceToolTip(int x, int y)
{
    // 1-3.
    if (IsHeaderGestureRunning() || !GetSafeHwnd())
        return;
    const CPoint pt(x, y);
    CPoint ptScreen = pt;
    ClientToScreen(&ptScreen);
    const BOOL bShown = m_pInplaceToolTip && m_pInplaceToolTip->GetSafeHwnd() && m_pInplaceToolTip->IsWindowVisible();
    if (bShown) {
        CRect rectTip;
        m_pInplaceToolTip->GetWindowRect(rectTip);
        // The mouse is over the tip itself, so the tip and the capture are left as they are;
        // hiding it here would make it flicker.
        if (rectTip.PtInRect(ptScreen))
            return;
    }
    // The capture of the previous tip is released for the new decision and taken again at the end
    // only if a tip is shown.
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    // 4.
    if (!m_bTruncatedTooltips || m_rectNoToolTip.PtInRect(pt)) {
        HideInplaceToolTip();
        return;
    }
    // 5. The text under the point.
    CVizoGridItemID id;
    CVizoGridItem* pItem = nullptr;
    int nArea = -1;
    CVizoGridRow* pRow = HitTest(pt, id, pItem, &nArea);
    CString strText;
    CRect rect;
    if (pRow && nArea == AreaRow) {
        // The row name counts only from the left edge of its text onwards; in the indent before it
        // strText stays empty and the tip is hidden.
        rect = pRow->GetAccRect();
        if (pt.x >= rect.left)
            strText = pRow->GetAccValue();
    } else if (pRow && nArea == AreaItem && pItem) {
        // An ordinary row shows the text of the item under the mouse. So does a group row that is
        // enabled and was not generated by grouping; the other group rows are treated as one text
        // across the whole row.
        const BOOL bPlain = !pRow->IsGroup() ||
                            (!(pRow->GetFlags() & CVizoGridRow::RowFlagGroupGenerated) && pRow->IsEnabledHook());
        if (bPlain) {
            if (pItem->IsInEdit())
                return;
            strText = pItem->GetAccValue();
            rect = pItem->GetAccRect();
        } else {
            strText = pRow->GetAccDescription();
            rect = pRow->GetRect();
        }
    }
    // 6. Shown over the cell, the mouse captured so that leaving hides it.
    if (strText.IsEmpty() || rect.IsRectEmpty()) {
        HideInplaceToolTip();
        return;
    }
    // Only now are the coordinates turned into screen ones, as the tip is placed on the screen;
    // the tests above needed client coordinates.
    ClientToScreen(rect);
    if (!m_pInplaceToolTip) {
        m_pInplaceToolTip = std::make_unique<CVizoInplaceToolTipCtrl>();
        if (!m_pInplaceToolTip->Create(this)) {
            // A failed creation leaves no half-made object behind, so the next move over a text
            // tries again.
            m_pInplaceToolTip.reset();
            return;
        }
    }
    // Font, margin and style are refreshed only when the tip appears or moves to another cell,
    // which is recognised by a different top-left corner; moves within one cell skip this.
    if (!m_pInplaceToolTip->IsWindowVisible() || m_pInplaceToolTip->GetLastRect().TopLeft() != rect.TopLeft()) {
        m_pInplaceToolTip->m_nTextMargin = CVizoGlobalUtils::ScaleByDPI(GetLeftMargin());
        m_pInplaceToolTip->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetGridFont()), FALSE);
        m_pInplaceToolTip->m_bMultiline = pRow->GetLinesNumber() > 1;
        m_pInplaceToolTip->m_bCenter = FALSE;
        m_pInplaceToolTip->m_bVisualManagerStyle = m_bVMColors;
    }
    m_pInplaceToolTip->Track(rect, strText, FALSE);
    // With the capture the grid also receives moves outside its window. There the hit test finds
    // no text, and HideInplaceToolTip takes the tip away.
    SetCapture();
}
