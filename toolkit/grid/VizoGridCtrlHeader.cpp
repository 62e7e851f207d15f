// Header interaction: a press on a header item or a group-by box button ends
// in a click (sort, or select the column) or, once dragged past the system's
// drag distance, in a drop: on the header it moves the column, in the
// group-by box it groups by the column, elsewhere it hides the column (or
// ungroups a box button). Divider drags resize the column live.
//
// States: idle -> pressed (StartHeaderItemPress) -> dragging (past the drag
// distance) -> idle (StopDragColumn: click, drop or cancel).
#include "VizoGridCtrl.h"

#include "VizoRegisteredMessages.h"

#include <algorithm>
#include <cstdlib>

void CVizoGridCtrl::StartHeaderItemPress(int nColumn, const CRect& rect, BOOL bGroupByBox)
{
    const int vk = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    if (::GetKeyState(vk) >= 0 || nColumn < 0)
        return;
    // Without moving, a header press is only worth tracking when it sorts
    // or selects.
    if (!(m_dwHeaderFlags & 0x1) && !(!bGroupByBox && (m_dwHeaderFlags & (0x4 | 0x8))))
        return;
    m_nHeaderPressColumn = nColumn;
    m_bHeaderPressFromBox = bGroupByBox;
    m_bHeaderDragging = FALSE;
    m_rectHeaderPress = rect;
    InvalidateRect(rect);
    SetCapture();
}

void CVizoGridCtrl::DragColumn(CPoint ptScreen)
{
    if (m_nHeaderPressColumn < 0)
        return;
    if (!m_bColumnMoving && !m_bHeaderPressFromBox)
        return;
    CPoint pt = ptScreen;
    ScreenToClient(&pt);
    if (!m_bHeaderDragging) {
        // 1. Not past the system's drag distance: still a click.
        if (std::abs(pt.x - m_ptPress.x) <= ::GetSystemMetrics(SM_CXDRAG) &&
            std::abs(pt.y - m_ptPress.y) <= ::GetSystemMetrics(SM_CYDRAG))
            return;
        m_bHeaderDragging = TRUE;
    }
    m_ptHeaderDrag = pt;
}

int CVizoGridCtrl::HeaderDropPosition(CPoint pt) const
{
    // The target item's place among the visible columns, after it when the
    // point is right of its centre.
    const int nTarget = HitTestColumnHeader(CPoint(pt.x, m_rectHeader.CenterPoint().y));
    if (nTarget < 0)
        return pt.x >= m_rectHeader.CenterPoint().x ? m_Columns.GetColumnCount(TRUE) : 0;
    int nPos = m_Columns.GetColumnDisplayPosition(nTarget);
    if (pt.x > GetColumnHeaderRect(nTarget).CenterPoint().x)
        ++nPos;
    return nPos;
}

void CVizoGridCtrl::StopDragColumn(int x, int y, BOOL bDrop)
{
    // 1-2. The press ends first: releasing the capture comes back here.
    if (m_nHeaderPressColumn < 0)
        return;
    const int nColumn = m_nHeaderPressColumn;
    const BOOL bFromBox = m_bHeaderPressFromBox;
    const BOOL bDragged = m_bHeaderDragging;
    m_nHeaderPressColumn = -1;
    m_bHeaderDragging = FALSE;
    InvalidateRect(m_rectHeaderPress);
    if (GetCapture() == this)
        ReleaseCapture();
    // 3. Cancelled.
    if (!bDrop)
        return;
    const CPoint pt(x, y);
    auto click = [&] {
        OnHeaderColumnClick(nColumn);
        if (m_dwHeaderFlags & 0x4)
            ToggleSortColumn(nColumn);
        else if ((m_dwHeaderFlags & 0x8) && !bFromBox)
            SetCurSel(CVizoGridItemID(-1, nColumn), SEL_NEW | SEL_BY_CLICK, TRUE);
    };
    // 4. A click.
    if (!bDragged) {
        click();
        return;
    }
    // 5. A drop, by where it lands.
    CRect rectClient;
    GetClientRect(rectClient);
    if (m_bGroupByBox && pt.y >= rectClient.top && pt.y < rectClient.top + m_nGroupByBoxHeight) {
        const int nPos = HitTestGroupByBox(x, y);
        const int nOld = m_Columns.GetGroupPosition(nColumn);
        if (nPos < 0 || (nOld >= 0 && (nPos == nOld || nPos == nOld + 1))) {
            // Back on its own button: a click.
            if (bFromBox && nPos == nOld)
                click();
            return;
        }
        if (!CanGroupByColumn(nColumn))
            return;
        if (!bFromBox && HideColumnOnGroup(nColumn))
            m_Columns.SetColumnVisible(nColumn, FALSE);
        InsertGroupColumn(nPos, nColumn);
        return;
    }
    if (m_rectHeader.PtInRect(pt)) {
        const int nTarget = HitTestColumnHeader(pt);
        if (nTarget == nColumn && !bFromBox) {
            click();
            return;
        }
        int nPos = HeaderDropPosition(pt);
        const int nCur = m_Columns.GetColumnDisplayPosition(nColumn);
        // The column leaves its place first: later places move up by one.
        if (nCur >= 0 && nPos > nCur)
            --nPos;
        if (!CanMoveColumn(nPos, nColumn))
            return;
        if (bFromBox)
            m_Columns.RemoveGroupColumn(nColumn);
        if (!m_Columns.GetColumnVisible(nColumn))
            m_Columns.SetColumnVisible(nColumn, TRUE);
        SetCurSel(CVizoGridItemID(), 0, FALSE);
        if (m_Columns.MoveColumn(nPos, nColumn) || bFromBox) {
            SetLayoutDirty();
            RepositionRows();
            AdjustLayout();
        }
        return;
    }
    // Off the header: a box button leaves the grouping; a header item is
    // hidden when the grid allows it.
    if (bFromBox) {
        RemoveGroupColumn(nColumn);
        return;
    }
    if (m_bColumnMoving && CanHideColumnByDrag(nColumn) && m_Columns.GetColumnCount(TRUE) > 1) {
        m_Columns.SetColumnVisible(nColumn, FALSE);
        SetCurSel(m_idActive, SEL_NEW | SEL_BY_KEY, FALSE);
        SetLayoutDirty();
        AdjustLayout();
    }
}

void CVizoGridCtrl::InvertTrackLine(int x)
{
    // Live resizing: the width follows the mouse at once.
    if (x < 0 || m_nResizeColumn < 0)
        return;
    const CRect rect = GetColumnHeaderRect(m_nResizeColumn);
    const int nWidth = std::max(x - rect.left, GetMinColumnWidth(m_nResizeColumn));
    if (nWidth == GetColumnWidth(m_nResizeColumn))
        return;
    SetColumnWidth(m_nResizeColumn, nWidth);
    m_bRowsMoved = TRUE;
    AdjustLayout();
}

void CVizoGridCtrl::FinishColumnResize(int x)
{
    InvertTrackLine(x);
}
