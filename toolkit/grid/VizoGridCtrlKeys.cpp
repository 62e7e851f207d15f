// The grid's keyboard: moves of the current item (every one through
// SetCurSel), keys that begin an edit, keys inside an open editor, and the
// small editing entry points the keys and clicks use.
#include "VizoGridCtrl.h"

#include "VizoGlobalUtils.h"

#include <algorithm>

namespace {

// An id is invalid only when row and column are both negative and it is not the "all" id. So (3,
// -1), a row with no column, is valid, while (-1, -1) is not.
bool IsValidId(const CVizoGridItemID& id)
{
    return !(id.m_nRow < 0 && id.m_nColumn < 0) || id.IsAll();
}

bool KeyHeld(int vk)
{
    // The sign bit of GetKeyState means "down". The state is the one that goes with the message
    // being handled, not the live hardware state.
    return ::GetKeyState(vk) < 0;
}

} // namespace

// ---- editing entry points ----

BOOL CVizoGridCtrl::IsRowInEdit(const CVizoGridRow* pRow) const
{
    return pRow && pRow->m_bInEdit;
}

// Only notes why the edit is closing; the caller still has to call EndEditItem. Nothing is noted
// when the selected row is not in edit.
void CVizoGridCtrl::RequestEndEdit(DWORD dwReason)
{
    // The first cause wins.
    if (IsRowInEdit(m_pSelRow) && m_dwEndEditReason == 0)
        m_dwEndEditReason = dwReason;
}

int CVizoGridCtrl::GetEditCaretAction(CVizoGridItem*, DWORD dwReason) const
{
    // 4 makes ApplyEditCaretAction select the whole text, and 0 leaves the caret alone. For
    // example, 0x80000, passed when Enter closes an open list, gives 4, while 0x20000, passed for
    // a typed character, gives 0, so the character does not meet a fresh selection made here.
    return (dwReason & (0x10 | 0x80000)) ? 4 : 0;
}

void CVizoGridCtrl::ApplyEditCaretAction(int nAction)
{
    CVizoGridItem* pItem = GetCurrentItem();
    CWnd* pEdit = (pItem && pItem->ExtraPtr()) ? pItem->ExtraPtr()->pWndInPlace : nullptr;
    if (!pEdit || !pEdit->GetSafeHwnd() || nAction == 0)
        return;
    // EM_SETSEL with 0 and -1 selects everything; equal start and end values only place the caret,
    // at the start for 1 and after the last character for 2.
    switch (nAction) {
    case 4: pEdit->SendMessage(EM_SETSEL, 0, -1); break;
    case 1: pEdit->SendMessage(EM_SETSEL, 0, 0); break;
    case 2: {
        const int n = pEdit->GetWindowTextLength();
        pEdit->SendMessage(EM_SETSEL, static_cast<WPARAM>(n), n);
        break;
    }
    default: break;
    }
}

// ---- key classes ----

BOOL CVizoGridCtrl::IsShiftDown() const
{
    // MoveByEditAction sets the ignore flag while it sends arrow keys to the grid, so a Shift that
    // is physically held for Shift+Tab does not turn those moves into range selection.
    return !m_bIgnoreShift && KeyHeld(VK_SHIFT);
}

BOOL CVizoGridCtrl::IsCtrlDown() const
{
    return !m_bIgnoreCtrl && KeyHeld(VK_CONTROL);
}

BOOL CVizoGridCtrl::IsNavigationKey(UINT nChar, UINT, UINT) const
{
    // Reads the real key state, not IsShiftDown, so the ignore flags have no effect here. Enter
    // with Shift or Ctrl is not navigation, and OnInplaceEditKeyDown then leaves it to the editor.
    if (nChar == VK_RETURN)
        return !KeyHeld(VK_SHIFT) && !KeyHeld(VK_CONTROL);
    return nChar == VK_ESCAPE || nChar == VK_F4;
}

BOOL CVizoGridCtrl::IsSelectionKey(UINT nChar, UINT, UINT) const
{
    if (nChar == L' ')
        return IsShiftDown() || IsCtrlDown();
    return nChar == L')' && IsCtrlDown();
}

BOOL CVizoGridCtrl::CanBeginEditByKey(UINT nChar, UINT nRepCnt, UINT nFlags) const
{
    // Called with characters from OnChar, so 27 and 9 are the Esc and Tab characters. Both also
    // arrive as WM_CHAR after their key-down and must not open an editor.
    return !IsSelectionKey(nChar, nRepCnt, nFlags) && nChar != 27 && nChar != 9;
}

// Turns the reason an edit ended into the action bits that MoveByEditAction reads. The tests run
// in order and the first match wins. Reason 0x1021 (Tab with Shift) gives 0x11, 0x21 gives 0x22,
// and 0x41 gives 0x004, a step left. Enter's 0x11 and Esc's 0x402 match nothing and give 0, so the
// current item stays.
DWORD CVizoGridCtrl::GetEditMoveAction(LPARAM, DWORD dwEndReason) const
{
    if (dwEndReason & 0x20)
        return (dwEndReason & 0x1000) ? 0x11 : 0x22;
    if (dwEndReason & 0x80)
        return 0x008;
    if (dwEndReason & 0x40)
        return 0x004;
    if (dwEndReason & 0x100)
        return 0x001;
    if (dwEndReason & 0x200)
        return 0x002;
    if (dwEndReason & 0x4000)
        return 0x400;
    if (dwEndReason & 0x8000)
        return 0x800;
    return 0;
}

UINT CVizoGridCtrl::OnGetDlgCode()
{
    // Inside a dialog this keeps the arrow keys and characters coming to the grid instead of
    // moving the focus between controls.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// ---- rows in view ----

BOOL CVizoGridCtrl::IsRowShown(const CVizoGridRow* pRow) const
{
    if (!pRow)
        return FALSE;
    if (m_bVirtualMode)
        return !IsRowFilteredOut(pRow);
    return pRow->IsItemVisible();
}

int CVizoGridCtrl::CountRowsInView(int& nFirst, int& nLast, int nStart) const
{
    // Callers see -1 for both rows when nothing is counted. While m_bRowsMoved is set the stored
    // row tops are not used and the count is 0, so a caller that needs a step must supply its own
    // minimum, as PageStep does.
    nFirst = nLast = -1;
    if (nStart < 0 || m_bRowsMoved)
        return 0;
    // Row i spans m_arRowTop[i] to m_arRowTop[i + 1], so the table holds one entry more than there
    // are rows. An empty table gives -1 here and the loop does not run.
    const int nRows = static_cast<int>(m_arRowTop.size()) - 1;
    int n = 0;
    // Only rows that end inside the list area count: the loop stops at the
    // first row reaching below it, so it is bounded by a screenful.
    for (int i = nStart; i < nRows; ++i) {
        const int nTop = m_arRowTop[static_cast<size_t>(i)], nBottom = m_arRowTop[static_cast<size_t>(i) + 1];
        // Equal tops mean a row of no height. With tops 0, 20, 20, 40, row 1 is passed over and
        // rows 0 and 2 are counted.
        if (nBottom == nTop)
            continue;
        if (m_rectList.top - m_nVertScrollOffset + nBottom > m_rectList.bottom)
            break;
        if (nFirst < 0)
            nFirst = i;
        nLast = i;
        ++n;
    }
    return n;
}

// Walks from nRow until nCount visible rows are met or the rows run out, and returns the last one
// met. From row 5, two forward with row 6 hidden gives 8. With no visible row that way it returns
// nRow itself.
int CVizoGridCtrl::StepVisibleRows(int nRow, int nCount, BOOL bForward) const
{
    if (m_bVirtualMode)
        return std::clamp(bForward ? nRow + nCount : nRow - nCount, 0, m_nVirtualRows);
    const std::vector<CVizoGridRow*>& rows = DisplayRows();
    const int nRows = static_cast<int>(rows.size());
    int nResult = nRow;
    int nMet = 0;
    for (int i = nRow + (bForward ? 1 : -1); i >= 0 && i < nRows && nMet < nCount; i += bForward ? 1 : -1) {
        if (!rows[static_cast<size_t>(i)]->IsItemVisible())
            continue;
        nResult = i;
        ++nMet;
    }
    return nResult;
}

CVizoGridRow* CVizoGridCtrl::HitTestRowAt(CPoint pt, CVizoGridItemID& id, CVizoGridItem*& pItem)
{
    // Any row in the content, on screen or not; nothing above the first.
    if (pt.y - m_rectList.top + m_nVertScrollOffset < 0) {
        id = CVizoGridItemID();
        pItem = nullptr;
        return nullptr;
    }
    return HitTest(pt, id, pItem, nullptr, TRUE);
}

void CVizoGridCtrl::ScrollToEdge(int nBar, BOOL bEnd)
{
    if (nBar == SB_VERT)
        OnVScroll(bEnd ? SB_BOTTOM : SB_TOP, 0, nullptr);
    else
        OnHScroll(bEnd ? SB_RIGHT : SB_LEFT, 0, nullptr);
}

void CVizoGridCtrl::EnsureColumnVisible(int nColumn, CVizoGridItem*)
{
    int nFirst = -1, nLast = -1;
    if (!FirstLastVisibleColumns(nFirst, nLast) || m_nHorzScrollTotal <= 0)
        return;
    // OnKeyDown passes -1 after expanding or collapsing a group in whole-row mode, which here
    // means the first visible column.
    if (nColumn < 0)
        nColumn = nFirst;
    if (m_Columns.IsFrozenColumn(nColumn))
        return;
    // The column's span in content coordinates.
    int x = 0, nPos = 0;
    int nLeft = -1, nRight = -1;
    while (nPos < m_Columns.GetColumnOrderCount()) {
        const int c = m_Columns.GetNextColumn(nPos);
        if (c < 0)
            break;
        // Widths are added up in display order, not by column index. The first visible column also
        // carries the group indent and the extra row offset, so every column after it starts
        // further right by that amount.
        int w = m_Columns.GetColumnWidth(c);
        if (c == nFirst)
            w += GetGroupIndent() + GetRowExtraOffset();
        if (c == nColumn) {
            nLeft = x;
            nRight = x + w;
            break;
        }
        x += w;
    }
    if (nLeft < 0)
        return;
    int nNew = m_nHorzScrollOffset;
    const int nPage = m_rectList.Width();
    // Scrolls the least that shows the column. With offset 0 and a page of 300, a column at 250 to
    // 400 moves the offset to 100. One at 250 to 700 is wider than the page, so the minimum picks
    // 250 and its left edge stays in view.
    if (nLeft < nNew)
        nNew = nLeft;
    else if (nRight > nNew + nPage)
        nNew = std::min(nLeft, nRight - nPage);
    if (nNew == m_nHorzScrollOffset)
        return;
    if (m_wndScrollHorz.GetSafeHwnd())
        m_wndScrollHorz.SetScrollPos(nNew, FALSE);
    OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(nNew), nullptr);
}

// ---- moves ----

void CVizoGridCtrl::VerticalStep(BOOL bDown, DWORD dwFlags)
{
    const BOOL bExtend = (dwFlags & SEL_EXTEND) != 0;
    CVizoGridRow* pSource = bExtend ? m_pLastSelRow : m_pSelRow;
    CVizoGridItem* pSourceItem = bExtend ? m_pLastSelItem : m_pSelItem;
    const int nColumn = bExtend ? m_idLastSel.m_nColumn : m_idActive.m_nColumn;
    // With nothing selected the first arrow press just selects the top left cell. The caller's
    // flags are dropped, since there is no range to extend yet.
    if (!m_pSelRow || !pSource) {
        SetCurSel(CVizoGridItemID(0, 0), SEL_NEW | SEL_BY_KEY);
        ScrollToEdge(SB_VERT, FALSE);
        return;
    }
    // 2. A source far off screen is brought near first.
    CRect r = GetRowContentRect(pSource);
    if (r.top < m_rectList.top - m_nRowHeight || r.top > m_rectList.bottom + m_nRowHeight) {
        EnsureVisible(pSource, TRUE);
        r = GetRowContentRect(pSource);
    }
    // 3-6. Probe next to the row; rows without values are stepped over. A
    // probe moves at least one row each turn, so the row count bounds it.
    CVizoGridRow* pFound = nullptr;
    const int nMaxSteps = static_cast<int>(DisplayRows().size()) + 1;
    for (int nStep = 0; nStep < nMaxSteps; ++nStep) {
        CRect rectSource = r;
        // A merged cell is left as a whole. In a row at 100 to 120 the probe down is at 122, but
        // if the cell is merged down to 160 the probe is at 162, past the merged area.
        if (pSourceItem && pSourceItem->GetMergedCells()) {
            const CRect m = pSourceItem->GetMergedRect();
            rectSource.top = m.top;
            rectSource.bottom = m.bottom;
        }
        const CPoint pt(rectSource.right - 1, bDown ? rectSource.bottom + 2 : rectSource.top - 2);
        CVizoGridItemID id;
        CVizoGridItem* pItem = nullptr;
        pFound = HitTestRowAt(pt, id, pItem);
        if (!pFound)
            break;
        if (pFound->HasValueItems())
            break;
        // A row without values becomes the new starting point for the next probe. Clearing pFound
        // matters: if the step limit ends the loop, the row must not be taken as a target.
        r = GetRowContentRect(pFound);
        pSourceItem = pFound->GetItem(nColumn);
        pFound = nullptr;
        if (r.IsRectEmpty())
            break;
    }
    // Going up with no value row left still scrolls to the top, so that rows without values above
    // the first value row come into view.
    if (!pFound) {
        if (!bDown)
            ScrollToEdge(SB_VERT, FALSE);
        return;
    }
    // 7.
    const CVizoGridItemID target(pFound->m_nIdRow, nColumn);
    if (target.m_nRow < 0)
        return;
    m_bHoldRedraw = TRUE;
    SetCurSel(target, dwFlags);
    m_bHoldRedraw = FALSE;
    EnsureVisible(pFound, FALSE);
}

void CVizoGridCtrl::HorizontalStep(BOOL bRight, DWORD dwFlags)
{
    const BOOL bExtend = (dwFlags & SEL_EXTEND) != 0;
    CVizoGridRow* pSource = bExtend ? m_pLastSelRow : m_pSelRow;
    CVizoGridItem* pSourceItem = bExtend ? m_pLastSelItem : m_pSelItem;
    CVizoGridItemID target(-1, -1);
    BOOL bHasTarget = FALSE;
    CVizoGridItem* pHitItem = nullptr;
    // The step below relies on laid-out rectangles, so a row whose rectangle is empty is brought
    // into view first.
    if (pSource && pSource->m_rect.IsRectEmpty())
        EnsureVisible(pSource, FALSE);
    if (pSource && pSourceItem) {
        CRect r = pSourceItem->GetMergedCells() ? pSourceItem->GetMergedRect() : pSourceItem->GetRect();
        // Probes two pixels beyond the cell's side, or the merged area's side, one pixel above its
        // bottom. A cell from 50 to 150 is probed at x 152 for a step right.
        const CPoint pt(bRight ? r.right + 2 : r.left - 2, r.bottom - 1);
        int nColumn = -1, nArea = -1;
        if (pSource->HitTest(pt, nColumn, pHitItem, nArea)) {
            target = CVizoGridItemID(pSource->m_nIdRow, nColumn);
            bHasTarget = TRUE;
        }
    } else if (bRight && m_pSelRow) {
        int nFirst = -1, nLast = -1;
        if (FirstLastVisibleColumns(nFirst, nLast)) {
            target = CVizoGridItemID(m_pSelRow->m_nIdRow, nFirst);
            bHasTarget = TRUE;
        }
    }
    if (!bHasTarget) {
        ScrollToEdge(SB_HORZ, bRight);
        return;
    }
    // The probe hit the row but no column. Going left, a scrolled grid first scrolls back to the
    // start; only at offset 0, and when not extending, does the selection become the row itself,
    // with column -1.
    if (target.m_nColumn == -1) {
        if (bRight)
            ScrollToEdge(SB_HORZ, TRUE);
        else if (m_nHorzScrollOffset > 0)
            ScrollToEdge(SB_HORZ, FALSE);
        else if (!bExtend)
            SetCurSel(target, SEL_NEW | SEL_BY_KEY);
        return;
    }
    // The hint holds for this one SetCurSel call and must be cleared right after it, or a later
    // selection would see a stale item pointer.
    m_pMergeHint = m_bVirtualMode ? nullptr : pHitItem;
    SetCurSel(target, dwFlags);
    m_pMergeHint = nullptr;
    EnsureVisible(pSource, FALSE);
}

void CVizoGridCtrl::PageStep(BOOL bDown, DWORD dwFlags)
{
    const BOOL bExtend = (dwFlags & SEL_EXTEND) != 0;
    if (!m_pSelRow) {
        SetCurSel(CVizoGridItemID(0, 0), SEL_NEW | SEL_BY_KEY);
        ScrollToEdge(SB_VERT, FALSE);
        return;
    }
    CVizoGridRow* pSource = bExtend ? m_pLastSelRow : m_pSelRow;
    const int nColumn = bExtend ? m_idLastSel.m_nColumn : m_idActive.m_nColumn;
    if (!pSource) {
        ScrollToEdge(SB_VERT, bDown);
        return;
    }
    const CRect r = GetRowContentRect(pSource);
    const int nPage = m_nVertScrollPage;
    // Aims one page away less one row, but at least at the next row. For a row at 100 to 120 with
    // page 300 and row height 20, down gives max(121, 380) = 380 and up gives min(-160, 99) =
    // -160. With a page of 20, down still gives 121.
    const int y = bDown ? std::max<int>(r.bottom + 1, r.top + nPage - m_nRowHeight)
                        : std::min<int>(r.bottom + m_nRowHeight - nPage, r.top - 1);
    CVizoGridItemID id;
    CVizoGridItem* pItem = nullptr;
    CVizoGridRow* pFound = HitTestRowAt(CPoint(r.right - 1, y), id, pItem);
    int nTarget = pFound ? pFound->m_nIdRow : -1;
    // The point fell outside the rows, for example above the first one. The target is then found
    // by stepping as many visible rows as fit in view, at least one, and is kept within the grid's
    // rows.
    if (!pFound) {
        int nFirst = -1, nLast = -1;
        const int nCount = std::max(1, CountRowsInView(nFirst, nLast, m_nFirstVisibleItem));
        nTarget = std::max(0, StepVisibleRows(pSource->m_nIdRow, nCount, bDown));
        if (bDown)
            nTarget = std::min(nTarget, GetLastRowIndex());
    }
    SetCurSel(CVizoGridItemID(nTarget, nColumn), dwFlags);
    CVizoGridRow* pShown = bExtend ? m_pLastSelRow : m_pSelRow;
    EnsureVisible(pShown, FALSE);
    // The page landed on a row without values, so the opposite arrow key is sent to step back to a
    // value row. It passes through OnKeyDown, which reads Shift again, so a range selection goes
    // on being extended.
    if (pShown && !pShown->HasValueItems())
        SendMessage(WM_KEYDOWN, bDown ? VK_UP : VK_DOWN, 0);
}

void CVizoGridCtrl::HomeEnd(BOOL bEnd, DWORD dwFlags)
{
    const BOOL bExtend = (dwFlags & SEL_EXTEND) != 0;
    int nRow = bEnd ? GetLastRowIndex() : 0;
    // If the first or last row is hidden, the nearest visible row inward is taken: forward for
    // Home, backward for End.
    if (CVizoGridRow* pRow = GetRow(nRow))
        if (!IsRowShown(pRow))
            nRow = StepVisibleRows(nRow, 1, !bEnd);
    // The column is kept from the moving end or the active item. It can be -1 when a whole row is
    // current, and then the row is selected again without a column.
    int nColumn = 0;
    if (bExtend && IsValidId(m_idLastSel))
        nColumn = m_idLastSel.m_nColumn;
    else if (IsValidId(m_idActive))
        nColumn = m_idActive.m_nColumn;
    SetCurSel(CVizoGridItemID(nRow, nColumn), dwFlags);
    ScrollToEdge(SB_VERT, bEnd);
    if (m_bWholeRowSel)
        EnsureColumnVisible(nColumn, m_pSelItem);
    if (m_pSelRow && !m_pSelRow->HasValueItems())
        SendMessage(WM_KEYDOWN, bEnd ? VK_UP : VK_DOWN, 0);
}

// Carries out a move by sending key messages to the grid itself, so it follows the same rules as
// real keys. Bits 0x001, 0x002, 0x004 and 0x008 step up, down, left and right; 0x10 and 0x20 step
// left and right with a wrap to another row. Returns TRUE if the active id changed.
BOOL CVizoGridCtrl::MoveByEditAction(DWORD dwAction)
{
    if (!m_pSelItem) {
        // Without a current item sideways moves have no meaning, so only the row bits are kept:
        // Tab's 0x22 becomes 0x02, a step down, while 0x008 becomes 0 and nothing moves.
        dwAction &= 0xF03;
        if (!dwAction)
            return FALSE;
    }
    // The user may still hold Shift or Ctrl. Without these flags a sent arrow would extend the
    // selection, or be swallowed as Ctrl+Left or Ctrl+Right. They must be cleared on every way out
    // from here on.
    m_bIgnoreShift = m_bIgnoreCtrl = TRUE;
    const CVizoGridItemID idOld = m_idActive;
    auto send = [this](UINT vk) { SendMessage(WM_KEYDOWN, vk, 0); };
    if (dwAction & (0x004 | 0x010))
        send(VK_LEFT);
    else if (dwAction & (0x008 | 0x020))
        send(VK_RIGHT);
    else if (dwAction & (0x001 | 0x100))
        send(VK_UP);
    else if (dwAction & (0x002 | 0x200))
        send(VK_DOWN);
    // At an edge: wrap to the row above or below.
    if (m_idActive == idOld) {
        // SendMessage is synchronous, so m_idActive already shows whether the key moved anything.
        // With 0x22 in the last column, Right leaves it unchanged, Down is sent, and if the row
        // changed 0x40 is added, which selects the first visible column below. In the last row
        // Down moves nothing either, so no wrap bit is set.
        for (DWORD dwWrap : {DWORD{0x10}, DWORD{0x20}}) {
            if (!(dwAction & dwWrap))
                continue;
            const CVizoGridItemID idBefore = m_idActive;
            if (dwAction & 0x01)
                send(VK_UP);
            else if (dwAction & 0x02)
                send(VK_DOWN);
            if (!(m_idActive == idBefore))
                dwAction |= dwWrap == 0x10 ? 0x80 : 0x40;
        }
    }
    int nFirst = -1, nLast = -1;
    FirstLastVisibleColumns(nFirst, nLast);
    if ((dwAction & 0x40) && m_idActive.m_nRow >= 0)
        SetCurSel(CVizoGridItemID(m_idActive.m_nRow, nFirst), SEL_NEW | SEL_BY_KEY);
    if ((dwAction & 0x80) && m_idActive.m_nRow >= 0)
        SetCurSel(CVizoGridItemID(m_idActive.m_nRow, nLast), SEL_NEW | SEL_BY_KEY);
    if (dwAction & 0x400)
        send(VK_HOME);
    if (dwAction & 0x800)
        send(VK_END);
    m_bIgnoreShift = m_bIgnoreCtrl = FALSE;
    return !(m_idActive == idOld);
}

// ---- key-down ----

void CVizoGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // 1. Esc cancels a header press or a column resize.
    if (nChar == VK_ESCAPE) {
        if (m_nHeaderPressColumn >= 0)
            StopDragColumn(-1, -1, FALSE);
        if (m_bResizingColumn) {
            InvertTrackLine(-1);
            m_bResizingColumn = FALSE;
            m_nResizeColumn = -1;
            // Capture is released only if the grid holds it, so another window's capture is left
            // alone.
            if (::GetCapture() == GetSafeHwnd())
                ::ReleaseCapture();
        }
    }
    // 2. Mouse gestures keep the keyboard out.
    if (IsHeaderGestureRunning() || (!m_bVirtualMode && GetRowCount() == 0)) {
        CVizoWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // 3. The key table.
    const BOOL bShift = IsShiftDown();
    const BOOL bCtrl = IsCtrlDown();
    // In single-selection mode Shift is ignored for moves, and each one starts a new selection.
    const BOOL bExtend = bShift && !m_bSingleSel;
    const DWORD dwFlags = bExtend ? (SEL_EXTEND | SEL_BY_KEY) : (SEL_NEW | SEL_BY_KEY);
    CVizoGridRow* pRow = m_pSelRow;
    switch (nChar) {
    case VK_TAB:
        if (m_bFilterBar && MoveFilterBarFocus(bShift))
            return;
        // With only a row current, Tab goes straight to the next or previous row; otherwise it
        // steps by cell and wraps at the row's end.
        if (pRow && !m_pSelItem)
            MoveByEditAction(bShift ? 0x001 : 0x002);
        else
            MoveByEditAction(bShift ? 0x11 : 0x22);
        return;
    case VK_RETURN:
        if (pRow && pRow->IsGroup() && !IsRowInEdit(pRow))
            ExpandRow(pRow, !pRow->IsExpanded());
        return;
    case VK_SPACE:
        if ((bShift || bCtrl) && !m_bWholeRowSel && !m_bSingleSel) {
            if (bShift && bCtrl) {
                if (IsValidId(m_idActive))
                    SetCurSel(m_idActive, SEL_ALL);
            } else if (IsValidId(m_idLastSel)) {
                SetCurSel(m_idLastSel, bShift ? 0x10A : 0x10C);
            }
            return;
        }
        // Space toggles the row's check box unless the current item is a check item itself. OnChar
        // makes the same test, so one key press does not both toggle the box and open an editor.
        if (m_bRowCheckBoxes && pRow && pRow->IsEnabledHook() && pRow->HasCheckBox() &&
            !(m_pSelItem && m_pSelItem->IsCheckBox())) {
            OnRowCheckBoxClick(pRow);
            return;
        }
        break;
    case VK_UP:
        VerticalStep(FALSE, dwFlags);
        return;
    case VK_DOWN:
        if (KeyHeld(VK_MENU)) {
            if (m_pSelItem)
                m_pSelItem->DoButtonClick(CPoint(-1, -1));
            return;
        }
        VerticalStep(TRUE, dwFlags);
        return;
    case VK_LEFT:
    case VK_RIGHT: {
        if (bCtrl)
            return;
        const BOOL bRight = nChar == VK_RIGHT;
        // Right opens a closed group and Left closes an open one that has sub-items. In the other
        // cases, such as Right on an open group, the key falls through to a normal move.
        if (pRow && pRow->IsGroup() && (bRight ? !pRow->IsExpanded() : (pRow->IsExpanded() && pRow->GetSubItemsCount() > 0))) {
            ExpandRow(pRow, bRight);
            if (m_bWholeRowSel)
                EnsureColumnVisible(-1, nullptr);
            return;
        }
        // With whole rows selected there is no cell to move to, so Left and Right act as Up and
        // Down.
        if (m_bWholeRowSel)
            VerticalStep(bRight, dwFlags);
        else
            HorizontalStep(bRight, dwFlags);
        return;
    }
    case VK_PRIOR:
    case VK_NEXT:
        if (m_nVertScrollPage != 0)
            PageStep(nChar == VK_NEXT, dwFlags);
        return;
    case VK_HOME:
    case VK_END:
        HomeEnd(nChar == VK_END, dwFlags);
        return;
    case 'A':
        if (bCtrl && !m_bSingleSel) {
            SetCurSel(m_idActive, SEL_ALL);
            return;
        }
        break;
    case VK_ADD:
    case VK_SUBTRACT:
        // The comparison lets each key act only when it changes something: minus needs an expanded
        // group, plus a collapsed one.
        if (pRow && pRow->IsGroup() && !IsRowInEdit(pRow) && pRow->IsExpanded() == (nChar == VK_SUBTRACT))
            ExpandRow(pRow, nChar == VK_ADD);
        return;
    case VK_F2:
        if (pRow && pRow->IsEnabledHook()) {
            EnsureVisible(pRow, FALSE);
            // The reason is set before EditItem so that it is in place while the edit starts. The
            // caret is touched only if the editor really opened.
            SetBeginEditReason(0x400);
            if (EditItem(pRow, nullptr))
                ApplyEditCaretAction(GetEditCaretAction(GetCurrentItem(), 0x400));
        }
        break;
    case VK_F4:
        if (pRow && pRow->IsEnabledHook()) {
            EnsureVisible(pRow, FALSE);
            SetBeginEditReason(0x800);
            if (EditItem(pRow, nullptr)) {
                CVizoGridItem* pItem = GetCurrentItem();
                if (pItem && pItem->HasButton())
                    pItem->DoButtonClick(CPoint(-1, -1));
                ApplyEditCaretAction(GetEditCaretAction(pItem, 0x40800));
            }
            return;
        }
        break;
    default:
        break;
    }
    CVizoWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ---- characters ----

void CVizoGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CVizoWnd::OnChar(nChar, nRepCnt, nFlags);
    if (IsHeaderGestureRunning() || !CanBeginEditByKey(nChar, nRepCnt, nFlags))
        return;
    CVizoGridRow* pRow = m_pSelRow;
    if (!pRow || !pRow->IsEnabledHook())
        return;
    // Space belongs to the row's check box unless a check item is current.
    if (nChar == L' ' && m_bRowCheckBoxes && pRow->HasCheckBox() && !(m_pSelItem && m_pSelItem->IsCheckBox()))
        return;
    if (KeyHeld(VK_CONTROL))
        return;
    EnsureVisible(pRow, TRUE);
    SetBeginEditReason(0x20000);
    if (EditItem(pRow, nullptr)) {
        ApplyEditCaretAction(GetEditCaretAction(GetCurrentItem(), 0x20000));
        // The character that opened the editor was sent to the grid, not to the editor, so it is
        // passed on here; otherwise the first typed letter would be lost.
        pRow->PushChar(nChar);
    }
}

// ---- keys inside the editor ----

BOOL CVizoGridCtrl::ForwardCharToEditor(UINT nKey)
{
    CVizoGridItem* pItem = GetCurrentItem();
    CWnd* pEdit = (pItem && pItem->ExtraPtr()) ? pItem->ExtraPtr()->pWndInPlace : nullptr;
    if (!pEdit || !pEdit->GetSafeHwnd())
        return FALSE;
    // While Ctrl is to be ignored, clipboard and undo shortcuts are refused. Right Alt is excluded
    // because AltGr reports Ctrl as held too, and its characters must still get through.
    if (m_bIgnoreCtrl && KeyHeld(VK_CONTROL) && !KeyHeld(VK_RMENU))
        switch (nKey) {
        case 'A': case 'C': case VK_INSERT: case 'V': case 'X': case 'Y': case 'Z': return FALSE;
        default: break;
        }
    if (m_bIgnoreShift && KeyHeld(VK_SHIFT) && (nKey == VK_INSERT || nKey == VK_DELETE))
        return FALSE;
    BOOL bChanged = FALSE;
    CVizoGridRow* pRow = pItem->GetParentRow();
    // The item and its parent row must both be enabled, and the item editable, before a shortcut
    // is allowed to change the text.
    const BOOL bEditable = pItem->IsEnabledHook() && pItem->IsEditable() && (!pRow || pRow->IsEnabledHook());
    return CVizoGlobalUtils::ProcessEditShortcut(pEdit, nKey, bEditable, bChanged);
}

// Decides whether a key ends the edit, works the drop-down list or goes to the editor. TRUE means
// the key is used up, FALSE leaves it to the editor window.
BOOL CVizoGridCtrl::OnInplaceEditKeyDown(CVizoGridRow* pRow, MSG* pMsg)
{
    if (!pRow || !pMsg)
        return FALSE;
    const UINT nKey = static_cast<UINT>(pMsg->wParam);
    const UINT nRep = LOWORD(pMsg->lParam), nFlags = HIWORD(pMsg->lParam);
    const BOOL bNav = IsNavigationKey(nKey, nRep, nFlags);
    const DWORD dwMods = (KeyHeld(VK_SHIFT) ? 0x1000 : 0) | (KeyHeld(VK_CONTROL) ? 0x2000 : 0);
    CVizoGridItem* pItem = GetCurrentItem();
    CWnd* pCombo = (pItem && pItem->ExtraPtr()) ? pItem->ExtraPtr()->pWndCombo : nullptr;
    const BOOL bDropped = pCombo && pCombo->GetSafeHwnd() && pCombo->SendMessage(CB_GETDROPPEDSTATE) != 0;
    // Notes the reason, then tries to close. It returns TRUE even when the close is refused, so
    // the key does not also reach the editor; the focus moves to the grid only after a successful
    // close.
    auto endWith = [&](DWORD dwReason, BOOL bStore) {
        RequestEndEdit(dwReason);
        if (!EndEditItem(bStore)) {
            // Refused: the editor stays open and keeps the focus.
            if (bStore)
                ::MessageBeep(static_cast<UINT>(-1));
            return TRUE;
        }
        SetFocus();
        return TRUE;
    };
    switch (nKey) {
    case VK_TAB:
        if (bNav)
            return endWith(0x21 | dwMods, TRUE);
        break;
    case VK_RETURN:
        if (!bNav)
            return FALSE;
        // With the list open, the first Enter only closes the list and selects the text; the edit
        // ends on the next one.
        if (bDropped) {
            pCombo->SendMessage(CB_SHOWDROPDOWN, FALSE);
            ApplyEditCaretAction(GetEditCaretAction(pItem, 0x80000));
            return TRUE;
        }
        return endWith(0x11 | dwMods, TRUE);
    case VK_ESCAPE:
        // Esc ends the edit without storing, so there is no refusal to report, and the focus
        // returns to the grid whatever EndEditItem answers.
        RequestEndEdit(0x402 | dwMods);
        EndEditItem(FALSE);
        SetFocus();
        return TRUE;
    case VK_HOME: if (bNav) return endWith(0x4001, TRUE); break;
    case VK_END: if (bNav) return endWith(0x8001, TRUE); break;
    case VK_LEFT: if (bNav) return endWith(0x41, TRUE); break;
    case VK_RIGHT: if (bNav) return endWith(0x81, TRUE); break;
    case VK_UP:
        // While the list is dropped down, Up and Down belong to it and must not end the edit.
        if (bNav && !bDropped)
            return endWith(0x101, TRUE);
        break;
    case VK_DOWN:
        if (bNav && !bDropped)
            return endWith(0x201, TRUE);
        break;
    case VK_F4:
        if (bNav && pRow->IsEnabledHook()) {
            if (pItem && pItem->HasButton()) {
                if (bDropped)
                    return FALSE;
                pItem->DoButtonClick(CPoint(-1, -1));
            }
            return TRUE;
        }
        break;
    default: break;
    }
    CWnd* pEdit = (pItem && pItem->ExtraPtr()) ? pItem->ExtraPtr()->pWndInPlace : nullptr;
    if (pEdit && pEdit->GetSafeHwnd() && pItem->IsEditable())
        return ForwardCharToEditor(nKey);
    // No editable in-place window can take the key, so it is handed to the row and counted as
    // handled.
    pRow->PushChar(nKey);
    return TRUE;
}

BOOL CVizoGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    // Alt+Down and Alt+Right open the current item's list.
    if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_RIGHT) && m_pSelRow &&
        m_pSelRow->IsEnabledHook()) {
        const DWORD dwReason = pMsg->wParam == VK_DOWN ? 0x40200 : 0x40080;
        SetBeginEditReason(dwReason);
        CVizoGridItem* pItem = GetCurrentItem();
        if (pItem && (pItem->GetItemFlags() & CVizoGridItem::FlagDropDown) && EditItem(m_pSelRow, nullptr)) {
            pItem->DoButtonClick(CPoint(-1, -1));
            ApplyEditCaretAction(GetEditCaretAction(pItem, dwReason));
        }
        return TRUE;
    }
    // Keys and presses hide the in-place tooltip first.
    if (!IsHeaderGestureRunning() && m_pInplaceToolTip && m_pInplaceToolTip->GetSafeHwnd() &&
        m_pInplaceToolTip->IsWindowVisible()) {
        switch (pMsg->message) {
        case WM_KEYDOWN: case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
        case WM_MBUTTONDOWN: case WM_MBUTTONUP:
        case WM_NCLBUTTONDOWN: case WM_NCLBUTTONUP: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONUP:
        case WM_NCMBUTTONDOWN: case WM_NCMBUTTONUP:
            HideInplaceToolTip();
            break;
        default: break;
        }
    }
    // The open editor gets its chance before the base class, so keys such as Enter and Esc can end
    // the edit first. Hiding the tooltip above does not consume the message.
    if (PreTranslateEditMessage(pMsg))
        return TRUE;
    return CVizoWnd::PreTranslateMessage(pMsg);
}
