// Header interaction: a press on a header item, a group-by box button or a
// column chooser entry ends in a click (sort, or select the column) or, once
// dragged past the system's drag distance, in a drop: on the header it moves
// (or shows) the column, in the group-by box it groups by it, in the chooser
// it hides it, elsewhere it hides the column (or ungroups a box button).
// While dragging, a picture of the item follows the mouse and a red marker
// shows where the column would go. Divider drags resize the column, live or
// with two inverted lines.
//
// States: idle -> pressed (StartHeaderItemPress) -> dragging (the drag
// window exists) -> idle (StopDragColumn: click, drop or cancel).
#include "VizoGridCtrl.h"

#include "VizoGlobalUtils.h"
#include "VizoToolkitStartUp.h"
#include "VizoGridColumnChooser.h"
#include "VizoHeaderItemDragWnd.h"
#include "VizoHeaderItemDropWnd.h"
#include "VizoRegisteredMessages.h"
#include "toolkit_resource.h"

#include "DC.h"
#include "Resources.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

enum { CursorArrow = 0, CursorNoDrop = 1, CursorHideColumn = 2 };

int HeaderScaled(int n)
{
    return CVizoGlobalUtils::ScaleByDPI(n);
}

HCURSOR HideColumnCursor()
{
    static HCURSOR hCursor = nullptr;
    if (!hCursor) {
        const int size = HeaderScaled(32);
        hCursor = static_cast<HCURSOR>(::LoadImageW(VIZOGetToolkitResourceModule(),
                                                    MAKEINTRESOURCEW(IDC_VIZO_GRID_HIDE_COLUMN), IMAGE_CURSOR, size,
                                                    size, 0));
    }
    return hCursor ? hCursor : ::LoadCursorW(nullptr, IDC_NO);
}

// Restores the cursor a drop replaced by the wait cursor.
class WaitCursorScope {
public:
    explicit WaitCursorScope(BOOL bOn) : m_hOld(bOn ? ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT)) : nullptr), m_bOn(bOn) {}
    ~WaitCursorScope()
    {
        if (m_bOn)
            ::SetCursor(m_hOld ? m_hOld : ::LoadCursorW(nullptr, IDC_ARROW));
    }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    HCURSOR m_hOld;
    BOOL m_bOn;
};

// The width a text takes in a font.
int ChooserTextWidth(HFONT hFont, const CString& strText)
{
    CWindowDC dc(nullptr);
    const HGDIOBJ hOld = dc.SelectObject(hFont);
    const int cx = dc.GetTextExtent(strText).cx;
    dc.SelectObject(hOld);
    return cx;
}

// Grows a first-shown chooser (its window rectangle) to show its whole
// caption and the longest of `names`, and tall enough for up to ten entries;
// it stays at the grid's right edge. A fixed 100 x 100 cut both.
void FitChooserToTexts(CVizoGridColumnChooser& chooser, const std::vector<CString>& names, HFONT hListFont,
                       int nRightEdge)
{
    CRect rectWindow, rectClient;
    chooser.GetWindowRect(rectWindow);
    chooser.GetClientRect(rectClient);
    const int cxFrame = rectWindow.Width() - rectClient.Width();
    const int cyFrame = rectWindow.Height() - rectClient.Height();
    // The caption: a tool window's small caption font, its close button and a
    // margin on either side of the text.
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    int cxCaption = 0;
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) {
        CFont font;
        font.CreateFontIndirect(&ncm.lfSmCaptionFont);
        CString strCaption;
        chooser.GetWindowText(strCaption);
        cxCaption = ChooserTextWidth(static_cast<HFONT>(font.GetSafeHandle()), strCaption) +
                    ::GetSystemMetrics(SM_CXSMSIZE) + HeaderScaled(16);
    }
    // The entries: as DrawItem lays them out, six pixels in on each side.
    CVizoGridColumnListBox& list = chooser.GetListBox();
    const int nRows = std::min<int>(static_cast<int>(names.size()), 10);
    int cxText = 0;
    for (const CString& name : names)
        cxText = std::max(cxText, ChooserTextWidth(hListFont, name));
    int cxList = cxText + 2 * 6 + HeaderScaled(4);
    if (static_cast<int>(names.size()) > nRows)
        cxList += ::GetSystemMetrics(SM_CXVSCROLL);
    const int cx = std::max({rectWindow.Width(), cxCaption + cxFrame, cxList + cxFrame});
    const int cy = std::max(rectWindow.Height(), nRows * list.GetItemHeightFromFont() + cyFrame);
    if (cx != rectWindow.Width() || cy != rectWindow.Height())
        chooser.SetWindowPos(nullptr, nRightEdge - cx, rectWindow.top, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void CVizoGridCtrl::HeaderWndDelete::operator()(CVizoHeaderItemDragWnd* p) const
{
    // Destroyed before the object goes, so the window's own handlers run.
    if (p->GetSafeHwnd())
        p->DestroyWindow();
    delete p;
}

void CVizoGridCtrl::HeaderWndDelete::operator()(CVizoHeaderItemDropWnd* p) const
{
    if (p->GetSafeHwnd())
        p->DestroyWindow();
    delete p;
}

void CVizoGridCtrl::HeaderWndDelete::operator()(CVizoGridColumnChooser* p) const
{
    p->DetachGrid();
    if (p->GetSafeHwnd())
        p->DestroyWindow();
    delete p;
}

// ---- press ----

BOOL CVizoGridCtrl::StartHeaderItemPress(int nColumn, const CRect& rect, BOOL bFromGroupBox, BOOL bFromChooser)
{
    const int vk = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    if (::GetKeyState(vk) >= 0 || nColumn < 0 || !GetSafeHwnd())
        return FALSE;
    // Without moving, a press is only worth tracking when it sorts or
    // selects, and only header items do.
    const BOOL bClicks = !bFromGroupBox && !bFromChooser && (m_dwHeaderFlags & (0x4 | 0x8)) != 0;
    if (!(m_dwHeaderFlags & 0x1) && !bClicks)
        return FALSE;
    m_nHeaderPressColumn = nColumn;
    m_bHeaderPressFromBox = bFromGroupBox;
    m_bHeaderPressFromChooser = bFromChooser;
    m_bHeaderAutoScroll = FALSE;
    InvalidateRect(rect);
    m_rectHeaderPress = rect;
    ClientToScreen(m_rectHeaderPress);
    SetCapture();
    return TRUE;
}

// ---- drag ----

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

void CVizoGridCtrl::ShowDropMarker(int x, int y)
{
    if (!m_pHeaderDropWnd) {
        m_pHeaderDropWnd.reset(new CVizoHeaderItemDropWnd);
        if (!m_pHeaderDropWnd->Create(std::max<int>(m_rectHeader.Height(), m_nBaseHeight), this)) {
            m_pHeaderDropWnd.reset();
            return;
        }
    }
    m_pHeaderDropWnd->Show(x, y);
}

void CVizoGridCtrl::HideDropMarker()
{
    if (m_pHeaderDropWnd && m_pHeaderDropWnd->GetSafeHwnd())
        m_pHeaderDropWnd->ShowWindow(SW_HIDE);
}

void CVizoGridCtrl::UpdateDragCursor(int nCursor)
{
    switch (nCursor) {
    case CursorNoDrop: ::SetCursor(::LoadCursorW(nullptr, IDC_NO)); break;
    case CursorHideColumn: ::SetCursor(HideColumnCursor()); break;
    default: ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW)); break;
    }
}

BOOL CVizoGridCtrl::DragColumn(CPoint ptScreen)
{
    // 1. A press that has not moved far enough is still a click.
    const int nColumn = m_nHeaderPressColumn;
    if (nColumn < 0)
        return FALSE;
    CPoint pt = ptScreen;
    ScreenToClient(&pt);
    if (!m_bColumnMoving ||
        (!m_pHeaderDragWnd && std::abs(pt.x - m_ptPress.x) <= ::GetSystemMetrics(SM_CXDRAG) &&
         std::abs(pt.y - m_ptPress.y) <= ::GetSystemMetrics(SM_CYDRAG))) {
        UpdateDragCursor(CursorArrow);
        return FALSE;
    }
    // 2. The first real move makes the picture that follows the mouse.
    if (!m_pHeaderDragWnd) {
        m_pHeaderDragWnd.reset(new CVizoHeaderItemDragWnd);
        if (!m_pHeaderDragWnd->Create(this, nColumn)) {
            m_pHeaderDragWnd.reset();
            if (GetCapture() == this)
                ReleaseCapture();
            return FALSE;
        }
        // The item no longer shows pressed while its picture is dragged.
        CRect rectItem = m_rectHeaderPress;
        ScreenToClient(rectItem);
        InvalidateRect(rectItem);
    }
    // 3. Where would it go?
    int nCursor = CursorArrow;
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectHeader = m_rectHeader;
    ClientToScreen(rectHeader);
    CRect rectChooser;
    if (m_bColumnChooserVisible && m_pColumnChooser && m_pColumnChooser->GetSafeHwnd())
        m_pColumnChooser->GetWindowRect(rectChooser);
    m_bHeaderAutoScroll = FALSE;
    if (rectChooser.PtInRect(ptScreen)) {
        HideDropMarker();
        if (!CanHideColumnToChooser(nColumn) && !m_bHeaderPressFromChooser)
            nCursor = CursorNoDrop;
    } else if (m_bHeader && rectHeader.PtInRect(ptScreen)) {
        // Near either side the header scrolls toward it; no drop meanwhile.
        const int nEdge = std::max(1, m_nRowHeight);
        const BOOL bLeft = pt.x < rectClient.left + nEdge, bRight = pt.x >= rectClient.right - nEdge;
        if (bLeft || bRight) {
            m_bHeaderAutoScroll = TRUE;
            if (m_nHorzScrollTotal > m_nHorzScrollPage) {
                // Selection tracking would refuse the scroll; stopping it
                // also releases the capture, which the press still needs.
                if (m_bTracking)
                    StopSelectionTracking();
                OnHScroll(bLeft ? SB_LINELEFT : SB_LINERIGHT, 0, nullptr);
            }
        }
        const int nPos = HeaderDropPosition(pt);
        const int nCur = m_Columns.GetColumnDisplayPosition(nColumn);
        const int nNewPos = nCur >= 0 && nPos > nCur ? nPos - 1 : nPos;
        if (nCur >= 0 && (nPos == nCur || nPos == nCur + 1) && !m_bHeaderPressFromBox) {
            HideDropMarker(); // its own place
        } else if (m_bHeaderAutoScroll || !CanMoveColumn(nNewPos, nColumn)) {
            HideDropMarker();
            nCursor = CursorNoDrop;
        } else {
            // The marker stands on the left edge of the item at the place,
            // or on the right edge of the last one.
            int x = m_rectHeader.left;
            int nAt = 0, nLastRight = m_rectHeader.left;
            BOOL bFound = FALSE;
            for (int nOrder = 0; nOrder < m_Columns.GetColumnOrderCount();) {
                const int c = m_Columns.GetNextColumn(nOrder);
                if (c < 0)
                    break;
                const CRect r = GetColumnHeaderRect(c);
                if (nAt == nPos) {
                    x = r.left;
                    bFound = TRUE;
                    break;
                }
                nLastRight = r.right;
                ++nAt;
            }
            if (!bFound)
                x = nLastRight;
            CPoint ptMarker(x, m_rectHeader.CenterPoint().y);
            ClientToScreen(&ptMarker);
            ShowDropMarker(ptMarker.x, ptMarker.y);
        }
    } else if (m_bGroupByBox && pt.x >= rectClient.left && pt.x < rectClient.right && pt.y >= rectClient.top &&
               pt.y < rectClient.top + m_nGroupByBoxHeight) {
        CPoint ptArrow;
        const int nPos = HitTestGroupByBox(pt.x, pt.y, &ptArrow);
        const int nOld = m_Columns.GetGroupPosition(nColumn);
        if (nPos >= 0 && (m_bHeaderPressFromBox || nOld < 0) && CanGroupByColumn(nColumn) &&
            !(nOld >= 0 && (nPos == nOld || nPos == nOld + 1))) {
            ClientToScreen(&ptArrow);
            ShowDropMarker(ptArrow.x, ptArrow.y);
        } else {
            HideDropMarker();
        }
    } else {
        HideDropMarker();
        nCursor = !m_bHeaderPressFromChooser && CanHideColumnByDrag(nColumn) ? CursorHideColumn : CursorNoDrop;
    }
    // 4. The picture: centred on the cursor, its bottom 6 pixels below it.
    CRect rectDrag;
    m_pHeaderDragWnd->GetWindowRect(rectDrag);
    m_pHeaderDragWnd->SetWindowPos(nullptr, ptScreen.x - rectDrag.Width() / 2, ptScreen.y + 6 - rectDrag.Height(), 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_pHeaderDragWnd->SetCursorFlag(nCursor == CursorArrow);
    // 5.
    UpdateDragCursor(nCursor);
    return TRUE;
}

// ---- drop ----

BOOL CVizoGridCtrl::StopDragColumn(int x, int y, BOOL bDrop)
{
    // 1-2. The press ends first: releasing the capture comes back here.
    if (m_nHeaderPressColumn < 0)
        return FALSE;
    WaitCursorScope wait(m_bWaitCursor && bDrop);
    const int nColumn = m_nHeaderPressColumn;
    const BOOL bFromBox = m_bHeaderPressFromBox;
    const BOOL bFromChooser = m_bHeaderPressFromChooser;
    const BOOL bDragged = m_pHeaderDragWnd != nullptr;
    m_pHeaderDragWnd.reset();
    m_pHeaderDropWnd.reset();
    m_nHeaderPressColumn = -1;
    m_bHeaderPressFromBox = m_bHeaderPressFromChooser = FALSE;
    m_bHeaderAutoScroll = FALSE;
    CRect rectItem = m_rectHeaderPress;
    ScreenToClient(rectItem);
    InvalidateRect(rectItem);
    UpdateWindow();
    if (GetCapture() == this)
        ReleaseCapture();
    // 3. Cancelled.
    if (!bDrop)
        return TRUE;
    const CPoint pt(x, y);
    CPoint ptScreen = pt;
    ClientToScreen(&ptScreen);
    auto click = [&] {
        OnHeaderColumnClick(nColumn);
        if (m_dwHeaderFlags & 0x4)
            ToggleSortColumn(nColumn);
        else if ((m_dwHeaderFlags & 0x8) && !bFromBox)
            SetCurSel(CVizoGridItemID(-1, nColumn), SEL_NEW | SEL_BY_CLICK, TRUE);
    };
    // 4. A click (a chooser entry that did not move does nothing).
    if (!bDragged) {
        if (!bFromChooser)
            click();
        return !bFromChooser;
    }
    // 5. A drop, by where it lands: the chooser first, it floats above.
    CRect rectChooser;
    if (m_bColumnChooserVisible && m_pColumnChooser && m_pColumnChooser->GetSafeHwnd())
        m_pColumnChooser->GetWindowRect(rectChooser);
    if (rectChooser.PtInRect(ptScreen)) {
        if (bFromChooser || !CanHideColumnToChooser(nColumn))
            return FALSE;
        if (bFromBox) {
            RemoveGroupColumn(nColumn);
        } else {
            m_Columns.SetColumnVisible(nColumn, FALSE);
            UpdateColumnChooser();
        }
        SetLayoutDirty();
        AdjustLayout();
        return TRUE;
    }
    CRect rectClient;
    GetClientRect(rectClient);
    if (m_bGroupByBox && pt.x >= rectClient.left && pt.x < rectClient.right && pt.y >= rectClient.top &&
        pt.y < rectClient.top + m_nGroupByBoxHeight) {
        const int nPos = HitTestGroupByBox(x, y);
        const int nOld = m_Columns.GetGroupPosition(nColumn);
        if (nPos < 0 || (nOld >= 0 && (nPos == nOld || nPos == nOld + 1))) {
            // Back on its own button: a click.
            if (bFromBox && nPos == nOld) {
                click();
                return TRUE;
            }
            return FALSE;
        }
        if (!CanGroupByColumn(nColumn))
            return FALSE;
        if (!bFromBox && HideColumnOnGroup(nColumn))
            m_Columns.SetColumnVisible(nColumn, FALSE);
        InsertGroupColumn(nPos, nColumn);
        if (bFromChooser)
            UpdateColumnChooser();
        return TRUE;
    }
    if (m_bHeader && m_rectHeader.PtInRect(pt)) {
        const int nTarget = HitTestColumnHeader(pt);
        if (nTarget == nColumn && !bFromBox && !bFromChooser) {
            click();
            return TRUE;
        }
        int nPos = HeaderDropPosition(pt);
        const int nCur = m_Columns.GetColumnDisplayPosition(nColumn);
        // The column leaves its place first: later places move up by one.
        if (nCur >= 0 && nPos > nCur)
            --nPos;
        if (!CanMoveColumn(nPos, nColumn))
            return FALSE;
        if (bFromBox)
            m_Columns.RemoveGroupColumn(nColumn);
        if (!m_Columns.GetColumnVisible(nColumn)) {
            m_Columns.SetColumnVisible(nColumn, TRUE);
            UpdateColumnChooser();
        }
        SetCurSel(CVizoGridItemID(), 0, FALSE);
        if (m_Columns.MoveColumn(nPos, nColumn) || bFromBox || bFromChooser) {
            SetLayoutDirty();
            RepositionRows();
            AdjustLayout();
        }
        return TRUE;
    }
    // Off the header: a box button leaves the grouping; a header item is
    // hidden when the grid allows it (never the last one shown).
    if (!m_bColumnMoving || bFromChooser || !CanHideColumnByDrag(nColumn))
        return FALSE;
    if (bFromBox) {
        RemoveGroupColumn(nColumn);
        return TRUE;
    }
    if (m_Columns.GetColumnCount(TRUE) <= 1)
        return FALSE;
    m_Columns.SetColumnVisible(nColumn, FALSE);
    SetCurSel(m_idActive, SEL_NEW | SEL_BY_KEY, FALSE);
    SetLayoutDirty();
    AdjustLayout();
    UpdateColumnChooser();
    return TRUE;
}

// ---- resize ----

int CVizoGridCtrl::TrackedColumnLeft() const
{
    // The first visible column's item also holds the indents before it.
    int nLeft = GetColumnHeaderRect(m_nResizeColumn).left;
    int nOrder = 0;
    if (m_Columns.GetNextColumn(nOrder) == m_nResizeColumn)
        nLeft += GetGroupIndent() + GetRowExtraOffset();
    return nLeft;
}

void CVizoGridCtrl::InvertTrackLine(int x)
{
    if (x < 0) {
        // Erase both lines.
        if (GetSafeHwnd() && (!m_rectTrackStart.IsRectEmpty() || !m_rectTrackLine.IsRectEmpty())) {
            CClientDC dc(this);
            if (!m_rectTrackStart.IsRectEmpty())
                dc.InvertRect(m_rectTrackStart);
            if (!m_rectTrackLine.IsRectEmpty())
                dc.InvertRect(m_rectTrackLine);
        }
        m_rectTrackStart.SetRectEmpty();
        m_rectTrackLine.SetRectEmpty();
        return;
    }
    if (m_nResizeColumn < 0)
        return;
    const int nLeft = TrackedColumnLeft();
    const int nWidth = std::max(x - nLeft, GetMinColumnWidth(m_nResizeColumn));
    if (m_bLiveColumnResize && !m_Columns.IsAutoSize()) {
        // Live: the width follows the mouse at once.
        if (nWidth == GetColumnWidth(m_nResizeColumn))
            return;
        SetColumnWidth(m_nResizeColumn, nWidth);
        m_bRowsMoved = TRUE;
        AdjustLayout();
        return;
    }
    // Two inverted lines: the column's start and where its end would go.
    CRect rectClient;
    GetClientRect(rectClient);
    CClientDC dc(this);
    if (m_rectTrackStart.IsRectEmpty()) {
        m_rectTrackStart.SetRect(nLeft, rectClient.top, nLeft + 1, rectClient.bottom);
        dc.InvertRect(m_rectTrackStart);
    }
    const int xLine = nLeft + nWidth;
    if (!m_rectTrackLine.IsRectEmpty()) {
        if (m_rectTrackLine.left == xLine)
            return;
        dc.InvertRect(m_rectTrackLine);
    }
    m_rectTrackLine.SetRect(xLine, rectClient.top, xLine + 1, rectClient.bottom);
    dc.InvertRect(m_rectTrackLine);
}

void CVizoGridCtrl::FinishColumnResize(int x)
{
    InvertTrackLine(-1);
    if (m_nResizeColumn < 0)
        return;
    const int nColumn = m_nResizeColumn;
    if (m_bLiveColumnResize && !m_Columns.IsAutoSize()) {
        InvertTrackLine(x);
    } else {
        SetColumnWidth(nColumn, std::max(x - TrackedColumnLeft(), GetMinColumnWidth(nColumn)));
        if (!m_bHoldRedraw) {
            m_bRowsMoved = TRUE;
            AdjustLayout();
            Invalidate();
        }
    }
    OnColumnWidthChanged(nColumn, GetColumnWidth(nColumn));
}

// ---- column chooser ----

void CVizoGridCtrl::ShowColumnChooser(BOOL bShow, BOOL bThemed)
{
    // 1.
    if (!bShow) {
        if (m_pColumnChooser && m_pColumnChooser->GetSafeHwnd())
            m_pColumnChooser->ShowWindow(SW_HIDE);
        m_bColumnChooserVisible = FALSE;
        return;
    }
    if (!GetSafeHwnd())
        return;
    // 2. Made once; the first time at the grid's right edge, 50 pixels down.
    if (!m_pColumnChooser) {
        CRect rect = m_rectColumnChooser;
        const BOOL bFirstPlace = rect.IsRectEmpty();
        CRect rectGrid;
        GetWindowRect(rectGrid);
        if (bFirstPlace)
            rect.SetRect(rectGrid.right - HeaderScaled(100), rectGrid.top + HeaderScaled(50), rectGrid.right,
                         rectGrid.top + HeaderScaled(150));
        m_pColumnChooser.reset(new CVizoGridColumnChooser);
        m_pColumnChooser->m_bThemed = bThemed;
        m_pColumnChooser->m_wndList.SetThemed(bThemed);
        if (!m_pColumnChooser->Create(this, rect, this)) {
            m_pColumnChooser.reset();
            return;
        }
        // A place the user left keeps its size.
        if (bFirstPlace) {
            std::vector<CString> names;
            for (int c = 0; c < m_Columns.GetColumnCount(); ++c)
                if (IsColumnInChooser(c))
                    names.push_back(m_Columns.GetColumnName(c));
            FitChooserToTexts(*m_pColumnChooser, names, GetHeaderFont(), rectGrid.right);
        }
        UpdateColumnChooser();
    }
    // 3.
    if (m_pColumnChooser->m_bThemed != bThemed) {
        m_pColumnChooser->m_bThemed = bThemed;
        m_pColumnChooser->m_wndList.SetThemed(bThemed);
        if (m_pColumnChooser->IsWindowVisible())
            m_pColumnChooser->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    m_pColumnChooser->ShowWindow(SW_SHOWNOACTIVATE);
    m_bColumnChooserVisible = TRUE;
}

void CVizoGridCtrl::UpdateColumnChooser()
{
    if (!m_pColumnChooser || !m_pColumnChooser->GetSafeHwnd())
        return;
    CVizoGridColumnListBox& list = m_pColumnChooser->m_wndList;
    list.ResetContent();
    for (int c = 0; c < m_Columns.GetColumnCount(); ++c) {
        if (m_Columns.GetColumnVisible(c) || !IsColumnInChooser(c))
            continue;
        const int nIndex = list.AddString(m_Columns.GetColumnName(c));
        if (nIndex >= 0)
            list.SetItemData(nIndex, static_cast<DWORD_PTR>(c));
    }
    m_pColumnChooser->m_bEmpty = list.GetCount() == 0;
    list.ShowWindow(m_pColumnChooser->m_bEmpty ? SW_HIDE : SW_SHOWNOACTIVATE);
    m_pColumnChooser->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CVizoGridCtrl::OnHideColumnChooser()
{
    NotifyOwner(VIZOMSG_DOVO_GRID_ON_HIDE_COLUMNCHOOSER, 0, 0);
}
