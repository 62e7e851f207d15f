/*
 * Manages one docking side of a frame as a stack of rows that hold control bars. The row list owns
 * its rows, while a second list records the docked bars without owning them. Docking or dragging a
 * bar picks a row or makes a new one, and a change in row thickness shifts the rows behind it and
 * resizes the dock bar window by the same amount. The dock manager is then asked to lay out the
 * frame again. Row offsets, row visibility and window size therefore have to change together.
 */
#include "VizoDockBar.h"

#include "VizoControlBar.h"
#include "VizoDockBarRow.h"
#include "VizoDockManager.h"

#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoDockBar, CVizoBaseControlBar)

namespace {

BOOL DockBarWndAlive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

CVizoControlBar* DockBarAsControlBar(CVizoBaseControlBar* pBar)
{
    return DYNAMIC_DOWNCAST(CVizoControlBar, pBar);
}

} // namespace

// Only the rows are deleted here; the bars in m_lstControlBars are not owned by the dock bar.
CVizoDockBar::~CVizoDockBar()
{
    for (CVizoDockBarRow* pRow : m_lstDockBarRows)
        delete pRow;
    m_lstDockBarRows.clear();
}

void CVizoDockBar::AdjustBarLayout()
{
    // Iterating over a copy keeps the loop valid if a bar's layout call changes m_lstControlBars.
    for (CVizoBaseControlBar* pBar : std::vector<CVizoBaseControlBar*>(m_lstControlBars))
        if (DockBarWndAlive(pBar))
            pBar->AdjustBarLayout();
}

// Both arguments are ignored; the orientation comes from the dock bar itself. Each visible row is
// set to the thickness its bars need, and the result is the window size after those changes.
CSize CVizoDockBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    const BOOL bHorz = IsHorizontal();
    for (CVizoDockBarRow* pRow : std::vector<CVizoDockBarRow*>(m_lstDockBarRows)) {
        if (!pRow->IsVisible())
            continue;
        const CSize sizeNeeded = pRow->CalcFixedSize(FALSE, bHorz);
        const int nNeeded = bHorz ? sizeNeeded.cy : sizeNeeded.cx;
        // Passing FALSE keeps ResizeDockBar from asking for a new frame layout in the middle of
        // this size calculation.
        if (nNeeded > 0 && nNeeded != pRow->GetRowHeight())
            SetRowHeight(pRow, nNeeded, FALSE);
    }
    if (GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    CRect rect;
    GetWindowRect(&rect);
    return rect.Size();
}

BOOL CVizoDockBar::HasBarInDragMode() const
{
    for (CVizoBaseControlBar* pBar : m_lstControlBars)
        if (auto* pControlBar = DYNAMIC_DOWNCAST(CVizoControlBar, pBar))
            if (pControlBar->IsInDragMode())
                return TRUE;
    return FALSE;
}

// The new row is not yet in m_lstDockBarRows, so the caller must insert it or delete it. A row
// whose Create fails is deleted here and null is returned.
CVizoDockBarRow* CVizoDockBar::CreateRow(CVizoDockBar* pParent, int nOffset, int nHeight)
{
    auto* pRow = new CVizoDockBarRow(pParent, nOffset, nHeight);
    if (!pRow->Create()) {
        delete pRow;
        return nullptr;
    }
    return pRow;
}

// Works in three steps: find a target row from the docking method, decide whether the bar may join
// it or needs a new row, then add the bar and record it. Methods other than mouse, double click
// and rectangle skip the search and get a new row at the end.
BOOL CVizoDockBar::DockControlBar(CVizoControlBar* pBar, int nDockMethod, LPCRECT lpRect)
{
    if (pBar == nullptr || GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rectBar;
    if (lpRect != nullptr)
        rectBar = *lpRect;
    const BOOL bHorz = IsHorizontal();
    const CSize sizeBar = pBar->CalcFixedSize(FALSE, bHorz);
    // This is the row thickness the bar asks for: a 200 by 26 bar needs 26 in a horizontal dock
    // bar.
    const int nNeeded = bHorz ? sizeBar.cy : sizeBar.cx;
    // A bar already in the list counts as success and is left where it is, which also keeps it
    // from being listed twice.
    if (IsBarDocked(pBar))
        return TRUE;

    CVizoDockBarRow* pTarget = nullptr;
    BOOL bBefore = FALSE;
    BOOL bDirectNewRow = FALSE;
    CVizoRecentDockInfo& recent = pBar->GetRecentDockInfo();
    if (nDockMethod == VIZO_DM_MOUSE) {
        CPoint pt;
        ::GetCursorPos(&pt);
        pTarget = RowFromPoint(pt, bBefore);
    } else if (nDockMethod == VIZO_DM_DBL_CLICK && recent.m_pRecentDockBarRow != nullptr &&
               std::find(m_lstDockBarRows.begin(), m_lstDockBarRows.end(), recent.m_pRecentDockBarRow) !=
                   m_lstDockBarRows.end()) {
        // The remembered pointer was only compared with the current rows, so one that is no longer
        // listed falls through to the saved index below.
        pTarget = recent.m_pRecentDockBarRow;
    } else if (nDockMethod == VIZO_DM_DBL_CLICK || nDockMethod == VIZO_DM_RECT) {
        // A saved row index is bounded: outside input never appends without end.
        const int nRecentRow = recent.m_nRecentRowIndex;
        // An index equal to the row count is allowed, so one call appends at most one row: with
        // two rows, index 2 creates the third, while index 3 is ignored.
        const BOOL bSaneIndex = nRecentRow >= 0 && nRecentRow <= GetRowCount();
        if (CVizoDockManager::m_bRestoringDockState && bSaneIndex) {
            while (GetRowCount() <= nRecentRow) {
                CVizoDockBarRow* pNew = AddRow(nullptr, nNeeded);
                if (pNew == nullptr)
                    return FALSE;
            }
            pTarget = m_lstDockBarRows[static_cast<size_t>(nRecentRow)];
        } else if (nDockMethod == VIZO_DM_DBL_CLICK && nRecentRow >= 0 && nRecentRow < GetRowCount()) {
            pTarget = m_lstDockBarRows[static_cast<size_t>(nRecentRow)];
            // If the bar cannot join this row, its new row goes in front, which gives it the saved
            // index again.
            bBefore = TRUE;
        } else if (nDockMethod == VIZO_DM_DBL_CLICK) {
            if (!pBar->m_rectRecentDocked.IsRectEmpty()) {
                CRect rectRecent = pBar->m_rectRecentDocked;
                // The remembered rectangle is in client coordinates, while RowFromPoint tests
                // screen points.
                ClientToScreen(&rectRecent);
                pTarget = RowFromPoint(rectRecent.TopLeft(), bBefore);
                bBefore = FALSE;
            }
        } else if (lpRect != nullptr) {
            pTarget = RowFromPoint(CPoint(lpRect->left, lpRect->top), bBefore);
            bBefore = FALSE;
        }
        if (pTarget == nullptr) {
            pTarget = AddRow(nullptr, nNeeded);
            if (pTarget == nullptr)
                return FALSE;
        }
    } else {
        bDirectNewRow = TRUE;
    }
    if (nDockMethod == VIZO_DM_DBL_CLICK || nDockMethod == VIZO_DM_RECT) {
        if (!pBar->m_rectRecentDocked.IsRectEmpty()) {
            // The remembered position replaces the caller's rectangle for placement inside the
            // row, although lpRect may already have served to choose that row.
            rectBar = pBar->m_rectRecentDocked;
            ClientToScreen(&rectBar);
        }
    }

    CVizoDockBarRow* pRow = nullptr;
    // A bar joins an existing row only if the row is not exclusive, and either the bar's state
    // flag A is clear or the row is still empty. Otherwise it gets a row of its own next to the
    // target.
    if (!bDirectNewRow && pTarget != nullptr && !pTarget->IsExclusive() &&
        (pBar->IsStateFlagAClear() || pTarget->IsEmpty())) {
        pRow = pTarget;
    } else if (bDirectNewRow) {
        pRow = AddRow(nullptr, nNeeded);
    } else {
        CVizoDockBarRow* pBeforeRow = nullptr;
        if (pTarget != nullptr) {
            // AddRow inserts in front of the row it is given, so placing after the target means
            // passing its successor. For the last row that stays null and the new row is appended.
            auto it = std::find(m_lstDockBarRows.begin(), m_lstDockBarRows.end(), pTarget);
            if (bBefore)
                pBeforeRow = pTarget;
            else if (it != m_lstDockBarRows.end() && it + 1 != m_lstDockBarRows.end())
                pBeforeRow = *(it + 1);
        } else if (bBefore && !m_lstDockBarRows.empty()) {
            // The point missed the rows but lies above or left of the dock bar, so the new row
            // becomes the first.
            pBeforeRow = m_lstDockBarRows.front();
        }
        pRow = AddRow(pBeforeRow, nNeeded);
    }
    // No row: the bar stays where it was.
    if (pRow == nullptr)
        return FALSE;

    pRow->AddControlBar(pBar, nDockMethod, rectBar.IsRectEmpty() ? nullptr : &rectBar, FALSE);
    // Joining the row can change the bar's size, so it is measured again. If the thickness went
    // from 26 to 30, the row is asked to become 30 and the dock bar grows with it.
    const CSize sizeAfter = pBar->CalcFixedSize(FALSE, bHorz);
    if (sizeAfter != sizeBar)
        SetRowHeight(pRow, bHorz ? sizeAfter.cy : sizeAfter.cx, TRUE);
    m_lstControlBars.push_back(pBar);
    AdjustFrameLayout();
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CVizoDockBar::DockControlBarLeftOf(CVizoControlBar* pBarToDock, CVizoControlBar* pTargetBar)
{
    CVizoDockBarRow* pRow = FindRowOfBar(pTargetBar);
    if (pRow == nullptr || pBarToDock == nullptr || !DockBarWndAlive(pTargetBar))
        return FALSE;
    CRect rectTarget;
    pTargetBar->GetWindowRect(&rectTarget);
    ScreenToClient(&rectTarget);
    const CSize size = pBarToDock->CalcFixedSize(FALSE, IsHorizontal());
    CRect rect = rectTarget;
    if (IsHorizontal()) {
        // The bar is placed with a gap of 10 before the target: for a target at left 200 and a
        // width of 80, it spans 110 to 190.
        rect.left = rectTarget.left - size.cx - 10;
        rect.right = rectTarget.left - 10;
    } else {
        rect.top = rectTarget.top - size.cy - 10;
        rect.bottom = rectTarget.top - 10;
    }
    pBarToDock->DockToDockBar(this, VIZO_DM_RECT);
    // The rectangle stays in client coordinates during the docking call and is converted with the
    // window position that holds afterwards.
    ClientToScreen(&rect);
    pRow->SetIncludeHidden(TRUE);
    pRow->AddControlBar(pBarToDock, VIZO_DM_RECT, &rect, FALSE);
    pRow->SetIncludeHidden(FALSE);
    if (!IsBarDocked(pBarToDock)) {
        // Listing the bar just before its target keeps the list order in line with the screen. If
        // the target is not listed, the insert position is the end.
        auto it = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pTargetBar);
        m_lstControlBars.insert(it, pBarToDock);
    }
    AdjustFrameLayout();
    StoreBarRects();
    return TRUE;
}

// The bar leaves the list first, then its row. The row pointer held by the bar is used only if it
// is still one of this dock bar's rows.
void CVizoDockBar::RemoveControlBar(CVizoBaseControlBar* pBar, DWORD /*dwAlignment*/)
{
    auto it = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar);
    if (it == m_lstControlBars.end())
        return;
    m_lstControlBars.erase(it);
    if (CVizoDockBarRow* pRow = pBar->GetDockBarRow())
        if (std::find(m_lstDockBarRows.begin(), m_lstDockBarRows.end(), pRow) != m_lstDockBarRows.end())
            if (auto* pControlBar = DockBarAsControlBar(pBar))
                pRow->RemoveControlBar(pControlBar);
}

// Handles one drag step. TRUE means the bar left the dock bar and now floats; FALSE covers the
// other outcomes, whether the bar moved within its row, changed rows or stayed put.
BOOL CVizoDockBar::MoveControlBar(CVizoControlBar* pBar, UINT /*nFlags*/, int dx, int dy)
{
    CVizoDockBarRow* pRow = FindRowOfBar(pBar);
    if (pRow == nullptr)
        return FALSE;
    CRect rectMoved = pBar->GetBarRect();
    rectMoved.OffsetRect(dx, dy);
    CRect rectRow;
    pRow->GetRowRect(rectRow);
    CVizoDockBar* pOutDockBar = nullptr;
    // The bar's own test answers TRUE once it is dragged out of its dock bar.
    if (pBar->FindDockBarAtCursor(15, pOutDockBar)) {
        // The drag offset is applied before floating, so the floating window opens where the bar
        // was dragged to.
        pBar->OffsetBarRect(dx, dy);
        pBar->FloatControlBar(pBar->GetBarRectOnScreen(), VIZO_DM_MOUSE, TRUE);
        return TRUE;
    }
    ScreenToClient(&rectRow);
    int a = 0;
    int nSize = 0;
    if (IsHorizontal()) {
        // The value is negative when the bar is dragged down and positive when dragged up. A row
        // at 0 to 26 with its bar moved to -20 to 6 gives 20.
        a = std::min(rectRow.top - rectMoved.top, rectRow.bottom - rectMoved.bottom);
        nSize = rectMoved.Height();
    } else {
        a = std::min(rectRow.left - rectMoved.left, rectRow.right - rectMoved.right);
        nSize = rectMoved.Width();
    }
    // The bar must leave its row by more than two thirds of its thickness, 17 for a bar of 26,
    // before it changes rows. Smaller shifts are treated as movement inside the row.
    const int nThreshold = 2 * nSize / 3;
    if (std::abs(a) > nThreshold) {
        // A bar that shares its row splits off into a new one. Dragged up, the new row goes before
        // the current row; dragged down, it goes before the next visible row, or to the end if
        // there is none.
        if (pRow->GetBars().size() > 1 && a < pRow->GetRowHeight()) {
            const int nPos = GetRowIndex(pRow);
            CVizoDockBarRow* pBefore = nullptr;
            if (a < 0) {
                int nNext = nPos;
                pBefore = GetNextVisibleRow(nNext, TRUE);
            } else {
                pBefore = pRow;
            }
            const int nThick = IsHorizontal() ? nSize : rectMoved.Width();
            pRow->RemoveControlBar(pBar);
            CVizoDockBarRow* pNew = AddRow(pBefore, nThick);
            if (pNew != nullptr)
                pNew->AddControlBarFromPoint(pBar, VIZO_DM_MOUSE);
            return FALSE;
        }
        CPoint ptCenter = rectMoved.CenterPoint();
        ClientToScreen(&ptCenter);
        BOOL bBefore = FALSE;
        CVizoDockBarRow* pTargetRow = RowFromPoint(ptCenter, bBefore);
        if (pTargetRow != nullptr && pTargetRow != pRow) {
            // Redrawing is off while rows and bars change places, so the steps in between are not
            // painted. Switching it back on does not repaint by itself, hence the RedrawWindow
            // call below.
            SendMessage(WM_SETREDRAW, FALSE);
            // An exclusive row cannot share its space, so if either row is exclusive the two rows
            // trade places as a whole instead of passing the bar over.
            if (pRow->IsExclusive())
                SwapRows(pTargetRow, pRow);
            else if (pTargetRow->IsExclusive())
                SwapRows(pRow, pTargetRow);
            else {
                pRow->RemoveControlBar(pBar);
                pTargetRow->AddControlBarFromPoint(pBar, VIZO_DM_MOUSE);
            }
            pBar->m_bMovedInRow = TRUE;
            SendMessage(WM_SETREDRAW, TRUE);
            RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
        }
        return FALSE;
    }
    if (std::abs(a) < pRow->GetRowHeight()) {
        HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(pRow->GetBars().size()));
        pRow->MoveControlBar(pBar, dx, dy, TRUE, hdwp);
        if (hdwp != nullptr)
            ::EndDeferWindowPos(hdwp);
    }
    return FALSE;
}

// The row at nPos must already be in the list, because its height is read from there. The rows
// behind it move away by that height.
void CVizoDockBar::OnInsertRow(size_t nPos)
{
    if (nPos >= m_lstDockBarRows.size())
        return;
    const int nHeight = m_lstDockBarRows[nPos]->GetRowHeight();
    for (size_t i = nPos + 1; i < m_lstDockBarRows.size(); ++i)
        m_lstDockBarRows[i]->Move(nHeight);
}

void CVizoDockBar::OnRemoveRow(size_t nPos, BOOL bByShow)
{
    if (nPos >= m_lstDockBarRows.size())
        return;
    CVizoDockBarRow* pRow = m_lstDockBarRows[nPos];
    // A hidden row takes no space, so removing it shifts nothing. When the row is just being
    // hidden, bByShow skips this test, since its visibility may already be off while the rows
    // behind still have to close up.
    if (!pRow->IsVisible() && !bByShow)
        return;
    const int nHeight = pRow->GetRowHeight();
    for (size_t i = nPos + 1; i < m_lstDockBarRows.size(); ++i)
        m_lstDockBarRows[i]->Move(-nHeight);
}

// Despite its name, nNewSize is a difference: SetRowHeight passes 4 to go from 26 to 30. Rows
// behind move by the change that Resize reports. A hidden row is resized too but returns 0, so the
// window keeps its size.
int CVizoDockBar::ResizeRow(CVizoDockBarRow* pRow, int nNewSize, BOOL /*bAdjustLayout*/)
{
    auto it = std::find(m_lstDockBarRows.begin(), m_lstDockBarRows.end(), pRow);
    if (it == m_lstDockBarRows.end())
        return 0;
    const int nChange = pRow->Resize(nNewSize);
    if (!pRow->IsVisible())
        return 0;
    for (auto next = it + 1; next != m_lstDockBarRows.end(); ++next)
        (*next)->Move(nChange);
    return nChange;
}

void CVizoDockBar::OnShowRow(size_t nPos, BOOL bShow)
{
    if (bShow)
        OnInsertRow(nPos);
    else
        OnRemoveRow(nPos, TRUE);
}

// Compares the new area with the current client area and passes each difference on as a direction
// and an amount. A width going from 760 to 800 stretches by 40 with the growing flag set; no
// difference at all only refits the bars.
void CVizoDockBar::RepositionBars(CRect& rectNewClientArea)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    const int dw = rectNewClientArea.Width() - rectClient.Width();
    const int dh = rectNewClientArea.Height() - rectClient.Height();
    for (CVizoDockBarRow* pRow : std::vector<CVizoDockBarRow*>(m_lstDockBarRows)) {
        if (dw == 0 && dh == 0) {
            pRow->FitBars();
            continue;
        }
        if (dw != 0)
            pRow->StretchBars(rectNewClientArea, 2, dw > 0, std::abs(dw));
        if (dh != 0)
            pRow->StretchBars(rectNewClientArea, 6, dh > 0, std::abs(dh));
    }
}

// Copies the actual window positions back into the bars' stored rectangles, which MoveControlBar
// takes as the starting point for a drag.
void CVizoDockBar::StoreBarRects()
{
    for (CVizoDockBarRow* pRow : m_lstDockBarRows)
        for (CVizoControlBar* pBar : pRow->GetBars())
            if (DockBarWndAlive(pBar))
                pBar->UpdateBarRect();
}

BOOL CVizoDockBar::ShowControlBar(CVizoBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL /*bActivate*/)
{
    auto* pControlBar = DockBarAsControlBar(pBar);
    if (pControlBar == nullptr)
        return FALSE;
    CVizoDockBarRow* pRow = FindRowOfBar(pBar);
    if (pRow == nullptr)
        return FALSE;
    return pRow->ShowControlBar(pControlBar, bShow, bDelay);
}

// The point is in screen coordinates, as it is compared with window rectangles. If bars overlap,
// the first in list order wins.
CVizoBaseControlBar* CVizoDockBar::ControlBarFromPoint(CPoint pt)
{
    for (CVizoBaseControlBar* pBar : m_lstControlBars) {
        if (!DockBarWndAlive(pBar))
            continue;
        CRect rect;
        pBar->GetWindowRect(&rect);
        if (rect.PtInRect(pt))
            return pBar;
    }
    return nullptr;
}

// Passes the layout request to the dock manager found for the parent. Only a parent with neither a
// frame implementation nor a dock manager reaches the dialog test at the end.
void CVizoDockBar::AdjustFrameLayout()
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    if (IVizoFrameImpl* pImpl = VizoFrameNeighbour::Get().GetFrameImpl(pParent)) {
        (void)pImpl;
        if (IVizoDockManager* pManager = VizoFrameNeighbour::Get().GetDockManager(pParent))
            pManager->AdjustDockingLayout();
        return;
    }
    if (IVizoDockManager* pManager = VizoFrameNeighbour::Get().GetDockManager(pParent)) {
        pManager->AdjustDockingLayout();
        return;
    }
    if (DYNAMIC_DOWNCAST(CDialog, pParent) != nullptr && AfxGetMainWnd() == pParent)
        CVizoBaseControlBar::m_bIsMainDialog = TRUE;
}

BOOL CVizoDockBar::SetDockBarRect(const CWnd* pWndInsertAfter, const CRect& rect, UINT nFlags)
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    SetBarWindowPos(pWndInsertAfter, rect.left, rect.top, rect.Width(), rect.Height(), nFlags | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CVizoDockBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, DWORD dwControlBarStyle,
                          CCreateContext* pContext)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, dwControlBarStyle, pContext);
}

// The given rectangle and extended style are ignored. The window starts as a strip of zero
// thickness along its side of the parent: at the bottom of an 800 by 600 client area it is 0, 600
// to 800, 600. Adding rows gives it its thickness.
BOOL CVizoDockBar::CreateEx(DWORD /*dwStyleEx*/, DWORD dwStyle, const RECT& /*rect*/, CWnd* pParentWnd,
                            DWORD dwControlBarStyle, CCreateContext* pContext)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    const DWORD dwSide = dwStyle & CBRS_ALIGN_ANY;
    SetEnabledAlignment(GetEnabledAlignment() | dwSide);
    SetAlignment(dwSide);
    CRect rectCreate;
    pParentWnd->GetClientRect(&rectCreate);
    switch (dwSide) {
    case CBRS_ALIGN_LEFT:
        rectCreate.right = rectCreate.left;
        m_nDockBarID = AFX_IDW_DOCKBAR_LEFT;
        break;
    case CBRS_ALIGN_TOP:
        rectCreate.bottom = rectCreate.top;
        m_nDockBarID = AFX_IDW_DOCKBAR_TOP;
        break;
    case CBRS_ALIGN_RIGHT:
        rectCreate.left = rectCreate.right;
        m_nDockBarID = AFX_IDW_DOCKBAR_RIGHT;
        break;
    case CBRS_ALIGN_BOTTOM:
        rectCreate.top = rectCreate.bottom;
        m_nDockBarID = AFX_IDW_DOCKBAR_BOTTOM;
        break;
    // The style must name exactly one side; none or a combination is refused.
    default:
        return FALSE;
    }
    SetControlBarStyle(dwControlBarStyle);
    SetDockSite(pParentWnd);
    const CStringW strClass = VIZOGetGlobalData().RegisterWindowClass(L"VIZODockBar");
    // The alignment bits select the docking side and are not window styles, so they are masked out
    // before the window is created.
    const DWORD dwWndStyle = (dwStyle & ~CBRS_ALIGN_ANY) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return CWnd::CreateEx(0, strClass, L"", dwWndStyle, rectCreate, pParentWnd, m_nDockBarID, pContext);
}

// Inserts before pBefore, or at the end if that is null or not listed. With rows of 26 and 30, a
// new row of 24 before the second starts at offset 26, and the second moves on from 26 to 50.
CVizoDockBarRow* CVizoDockBar::AddRow(CVizoDockBarRow* pBefore, int nHeight)
{
    int nOffset = 0;
    size_t nPos = m_lstDockBarRows.size();
    if (pBefore != nullptr) {
        auto it = std::find(m_lstDockBarRows.begin(), m_lstDockBarRows.end(), pBefore);
        if (it != m_lstDockBarRows.end())
            nPos = static_cast<size_t>(it - m_lstDockBarRows.begin());
    }
    for (size_t i = 0; i < nPos; ++i)
        if (m_lstDockBarRows[i]->IsVisible())
            nOffset += m_lstDockBarRows[i]->GetRowHeight();
    CVizoDockBarRow* pRow = CreateRow(this, nOffset, nHeight);
    if (pRow == nullptr)
        return nullptr;
    // The window grows before the row is listed, so a layout set off by this call does not meet
    // the new row yet.
    ResizeDockBar(nHeight, TRUE);
    m_lstDockBarRows.insert(m_lstDockBarRows.begin() + static_cast<std::ptrdiff_t>(nPos), pRow);
    if (nPos + 1 < m_lstDockBarRows.size())
        OnInsertRow(nPos);
    return pRow;
}

// Gives the row's space back, closes the gap and deletes the row, so pRow must not be used after
// TRUE is returned.
BOOL CVizoDockBar::RemoveRow(CVizoDockBarRow* pRow)
{
    auto it = std::find(m_lstDockBarRows.begin(), m_lstDockBarRows.end(), pRow);
    if (it == m_lstDockBarRows.end())
        return FALSE;
    // A hidden row already gave up its thickness in ShowRow, so taking it off again would make the
    // window too small.
    if (pRow->IsVisible())
        ResizeDockBar(-pRow->GetRowHeight(), TRUE);
    // This has to come before the erase, because the position and height are read from the row
    // while it is listed.
    OnRemoveRow(static_cast<size_t>(it - m_lstDockBarRows.begin()), FALSE);
    m_lstDockBarRows.erase(std::find(m_lstDockBarRows.begin(), m_lstDockBarRows.end(), pRow));
    delete pRow;
    return TRUE;
}

// Moves only the edge that faces the middle of the frame; the outer edge stays put. A bottom dock
// bar at 574 to 600 grown by 30 becomes 544 to 600. Without a window, or with a change of 0,
// nothing happens and no layout is requested.
int CVizoDockBar::ResizeDockBar(int nDelta, BOOL bNotify)
{
    if (GetSafeHwnd() == nullptr || nDelta == 0)
        return 0;
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(&rect);
    switch (GetCurrentAlignment()) {
    case CBRS_ALIGN_LEFT:
        rect.right += nDelta;
        break;
    case CBRS_ALIGN_TOP:
        rect.bottom += nDelta;
        break;
    case CBRS_ALIGN_RIGHT:
        rect.left -= nDelta;
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top -= nDelta;
        break;
    default:
        break;
    }
    MoveBarWindow(rect, TRUE);
    if (bNotify)
        AdjustFrameLayout();
    return nDelta;
}

int CVizoDockBar::SetRowHeight(CVizoDockBarRow* pRow, int nNewHeight, BOOL bAdjustLayout)
{
    if (pRow == nullptr)
        return 0;
    const int nCurrent = pRow->GetRowHeight();
    // A row with bars cannot shrink below what they need: at height 30 with bars needing 26, a
    // request for 20 changes nothing and returns 0, while 26 gives -4.
    if (nNewHeight < nCurrent && !pRow->IsEmpty()) {
        const CSize sizeNeeded = pRow->CalcFixedSize(FALSE, IsHorizontal());
        if (nNewHeight < (IsHorizontal() ? sizeNeeded.cy : sizeNeeded.cx))
            return 0;
    }
    const int nChange = ResizeRow(pRow, nNewHeight - nCurrent);
    ResizeDockBar(nChange, bAdjustLayout);
    return nChange;
}

// Shifts the rows behind and resizes the window by the row's height. The row's own visible state
// is not changed here.
void CVizoDockBar::ShowRow(CVizoDockBarRow* pRow, BOOL bShow, BOOL bAdjustLayout)
{
    auto it = std::find(m_lstDockBarRows.begin(), m_lstDockBarRows.end(), pRow);
    if (it == m_lstDockBarRows.end())
        return;
    OnShowRow(static_cast<size_t>(it - m_lstDockBarRows.begin()), bShow);
    ResizeDockBar(bShow ? pRow->GetRowHeight() : -pRow->GetRowHeight(), bAdjustLayout);
}

// Swaps two rows only if they are neighbours among the visible rows; other pairs are left alone.
void CVizoDockBar::SwapRows(CVizoDockBarRow* pRow, CVizoDockBarRow* pOther)
{
    const int nRow = GetRowIndex(pRow);
    int nPos = nRow;
    CVizoDockBarRow* pNext = GetNextVisibleRow(nPos, TRUE);
    nPos = nRow;
    CVizoDockBarRow* pPrev = GetNextVisibleRow(nPos, FALSE);
    if (pOther == nullptr || pRow == nullptr || (pOther != pNext && pOther != pPrev))
        return;
    auto itRow = std::find(m_lstDockBarRows.begin(), m_lstDockBarRows.end(), pRow);
    auto itOther = std::find(m_lstDockBarRows.begin(), m_lstDockBarRows.end(), pOther);
    std::iter_swap(itRow, itOther);
    CVizoDockBarRow* pFirst = pOther == pNext ? pRow : pOther;
    CVizoDockBarRow* pSecond = pFirst == pRow ? pOther : pRow;
    const int nFirstHeight = pFirst->GetRowHeight();
    // Each row moves by the other's height. With 26 in front of 30, the first goes forward by 30
    // and the second back by 26, so their total extent is unchanged.
    pFirst->Move(pSecond->GetRowHeight());
    pSecond->Move(-nFirstHeight);
    StoreBarRects();
}

// Takes a screen point and skips hidden rows. bBefore can be TRUE only with a null result, when
// the point lies above or left of the dock bar; a miss on the far side leaves it FALSE.
CVizoDockBarRow* CVizoDockBar::RowFromPoint(CPoint pt, BOOL& bBefore)
{
    bBefore = FALSE;
    for (CVizoDockBarRow* pRow : m_lstDockBarRows) {
        if (!pRow->IsVisible())
            continue;
        CRect rect;
        pRow->GetRowRect(rect);
        if (rect.PtInRect(pt))
            return pRow;
    }
    if (GetSafeHwnd() != nullptr) {
        CRect rectWnd;
        GetWindowRect(&rectWnd);
        bBefore = IsHorizontal() ? pt.y < rectWnd.top : pt.x < rectWnd.left;
    }
    return nullptr;
}

CVizoDockBarRow* CVizoDockBar::RowFromClientPoint(const CRect& rect)
{
    CPoint pt = rect.TopLeft();
    ClientToScreen(&pt);
    BOOL bBefore = FALSE;
    return RowFromPoint(pt, bBefore);
}

// Searches from the row next to nPos, or from the matching end of the list if nPos is negative.
// nPos is updated only on success: starting at 0 with row 1 hidden gives row 2 and sets nPos to 2.
CVizoDockBarRow* CVizoDockBar::GetNextVisibleRow(int& nPos, BOOL bForward)
{
    const int nCount = GetRowCount();
    if (nCount == 0)
        return nullptr;
    int i = nPos < 0 ? (bForward ? 0 : nCount - 1) : (bForward ? nPos + 1 : nPos - 1);
    for (; i >= 0 && i < nCount; i += bForward ? 1 : -1) {
        if (m_lstDockBarRows[static_cast<size_t>(i)]->IsVisible()) {
            nPos = i;
            return m_lstDockBarRows[static_cast<size_t>(i)];
        }
    }
    return nullptr;
}

// Asks the rows themselves instead of m_lstControlBars, so it can differ from IsBarDocked while a
// bar is in only one of the two.
CVizoDockBarRow* CVizoDockBar::FindRowOfBar(const CVizoBaseControlBar* pBar) const
{
    for (CVizoDockBarRow* pRow : m_lstDockBarRows)
        if (pRow->HasBar(pBar))
            return pRow;
    return nullptr;
}

// Returns 0 for an unlisted row as well as for the first, so the result alone does not prove that
// the row is listed.
int CVizoDockBar::GetRowIndex(const CVizoDockBarRow* pRow) const
{
    auto it = std::find(m_lstDockBarRows.begin(), m_lstDockBarRows.end(), pRow);
    return it == m_lstDockBarRows.end() ? 0 : static_cast<int>(it - m_lstDockBarRows.begin());
}

CVizoBaseControlBar* CVizoDockBar::FindBarByID(UINT nID)
{
    for (CVizoBaseControlBar* pBar : m_lstControlBars)
        if (DockBarWndAlive(pBar) && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    return nullptr;
}

BOOL CVizoDockBar::IsBarDocked(const CVizoBaseControlBar* pBar) const
{
    return std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar) != m_lstControlBars.end();
}

LRESULT CVizoDockBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaintDockBar();
        return 0;
    case WM_ERASEBKGND: {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        CRect rectClient;
        GetClientRect(&rectClient);
        if (pDC != nullptr)
            if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive())
                pManager->OnFillBarBackground(pDC, this, rectClient, rectClient, FALSE);
        // TRUE reports the background as erased, so the default erase does not paint over it.
        return TRUE;
    }
    case WM_CONTEXTMENU: {
        // The menu request is dropped while a bar is being dragged; otherwise the screen position
        // goes to the top-level frame. Either way the base class does not see the message.
        if (HasBarInDragMode())
            return 0;
        CWnd* pFrame = VIZOGetTopLevelFrame(this);
        if (pFrame != nullptr)
            SendDockPointNotification(pFrame, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    }
    default:
        break;
    }
    return CVizoBaseControlBar::WindowProc(message, wParam, lParam);
}

// The object deletes itself once its window is gone, so it must be created with new and not be
// used after the window is destroyed.
void CVizoDockBar::PostNcDestroy()
{
    delete this;
}

// Nothing is drawn here, as the background comes from WM_ERASEBKGND. The BeginPaint and EndPaint
// pair is still needed to validate the update region, or Windows would keep sending WM_PAINT.
void CVizoDockBar::OnPaintDockBar()
{
    PAINTSTRUCT ps;
    ::BeginPaint(GetSafeHwnd(), &ps);
    ::EndPaint(GetSafeHwnd(), &ps);
}
