/*
 * Implements a bar that can sit in a dock bar row, under a tab, or in a floating mini frame, and
 * that the mouse moves between these places. MoveToTarget docks and FloatControlBar floats; both
 * call OnBeforeChangeParent, SetParent and OnAfterChangeParent in that order. m_pParentDockBar and
 * m_pDockBarRow hold the current place, m_recentDockInfo the last ones, which double-clicks, the
 * menu and saved state rely on. m_rectBar is the rectangle the bar wants, which its window may not
 * fill. A drag runs from OnLButtonDown to OnLButtonUp under m_bDragging.
 */
#include "VizoControlBar.h"

#include "VizoBaseTabWnd.h"
#include "VizoDockManager.h"
#include "VizoFloatRect.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegistrySP.h"
#include "VizoBaseTabbedBar.h"
#include "VizoDockBar.h"
#include "VizoDockingCBWrapper.h"
#include "VizoDockBarRow.h"
#include "VizoMiniFrameWnd.h"
#include "VizoPopupMenu.h"
#include "VizoSmartDockingManager.h"
#include "toolkit_resource.h"

#include "AfxWin.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CVizoControlBar, CVizoBaseControlBar)

BOOL CVizoControlBar::m_bIsRTL = FALSE;

namespace {

// The work area of the monitor nearest the rectangle.
CRect ControlBarWorkAreaOf(const CRect& rect)
{
    HMONITOR hMonitor = ::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (hMonitor != nullptr && ::GetMonitorInfo(hMonitor, &mi))
        return CRect(mi.rcWork);
    // Without monitor information the work area of the primary monitor is used.
    CRect rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    return rectWork;
}

} // namespace

BEGIN_MESSAGE_MAP(CVizoControlBar, CVizoBaseControlBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_CHAR()
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CVizoControlBar::CVizoControlBar() : m_pMiniFrameRTC(RUNTIME_CLASS(CVizoMiniFrameWnd)), m_recentDockInfo(this)
{
    m_rectBar.SetRectEmpty();
    m_rectDragStart.SetRectEmpty();
    m_rectRecentDocked.SetRectEmpty();
}

CVizoControlBar::~CVizoControlBar()
{
    // The bar owns this block and releases it with free, so it has to come from malloc or its
    // relatives.
    if (m_pSavedState != nullptr)
        free(m_pSavedState);
}

// ---- creation ----

BOOL CVizoControlBar::CreateControlBar(LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                                       UINT nID, DWORD dwControlBarStyle, CCreateContext* pContext)
{
    return CreateControlBarEx(0, lpszClassName, dwStyle, rect, pParentWnd, nID, dwControlBarStyle, pContext);
}

BOOL CVizoControlBar::CreateControlBarEx(DWORD dwStyleEx, LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect,
                                         CWnd* pParentWnd, UINT nID, DWORD dwControlBarStyle,
                                         CCreateContext* pContext)
{
    CString strClass;
    if (lpszClassName != nullptr)
        strClass = lpszClassName;
    else
        strClass = VIZOGetGlobalData().RegisterWindowClass(L"VIZOControlBar");
    // Kept apart from the window's control ID because GetControlBarStateKey needs an ID even when
    // there is no window.
    m_nID = nID;
    // The two clipping styles are added whatever the caller passes, so that bars in one dock bar
    // don't paint over each other or over their own children.
    if (!CreateBar(dwStyleEx, strClass, nullptr, dwStyle | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd, nID,
                   dwControlBarStyle, pContext))
        return FALSE;

    CRect rectScreen(rect);
    if (pParentWnd != nullptr && pParentWnd->GetSafeHwnd() != nullptr)
        pParentWnd->ClientToScreen(&rectScreen);
    // The two recent rectangles are seeded only while empty, so values put there before creation
    // survive. The floating rectangle, by contrast, is replaced whenever the creation rectangle is
    // not empty.
    for (BOOL bForSlider : {TRUE, FALSE}) {
        CRect& rectRecent = m_recentDockInfo.GetRecentRect(bForSlider);
        if (rectRecent.IsRectEmpty())
            rectRecent = rectScreen;
    }
    if (!rectScreen.IsRectEmpty())
        m_recentDockInfo.m_rectRecentFloatingRect = rectScreen;
    SetOwner(pParentWnd);
    UpdateBarRect();
    if (CanFloat())
        m_dragFrameImpl.AttachToWindow(this);
    return TRUE;
}

// ---- kind queries ----

void CVizoControlBar::OnLayoutRTLChanged(BOOL bIsRTL)
{
    // The flag is static, so one call changes it for all bars, but only this bar is placed again.
    m_bIsRTL = bIsRTL;
    if (m_pParentDockBar != nullptr && IsHorizontal() && GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, m_rectBar.left, m_rectBar.top, m_rectBar.Width(), m_rectBar.Height(), SWP_NOZORDER);
}

// Recognises two parent chains: bar, tab window, tabbed bar; or bar, docking wrapper, tab window.
// Both give the tab window, not the tabbed bar. Null means not tabbed, and also no window.
CWnd* CVizoControlBar::IsTabbed() const
{
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (pParent == nullptr)
        return nullptr;
    if (pParent->IsKindOf(RUNTIME_CLASS(CVizoBaseTabWnd))) {
        CWnd* pTabbedBar = pParent->GetParent();
        if (pTabbedBar != nullptr && pTabbedBar->IsKindOf(RUNTIME_CLASS(CVizoBaseTabbedBar)))
            return pParent;
    } else if (pParent->IsKindOf(RUNTIME_CLASS(CVizoDockingCBWrapper))) {
        CWnd* pTabWnd = pParent->GetParent();
        if (pTabWnd != nullptr && pTabWnd->IsKindOf(RUNTIME_CLASS(CVizoBaseTabWnd)))
            return pTabWnd;
    }
    return nullptr;
}

BOOL CVizoControlBar::CanDockAt(CVizoBaseControlBar* pDockBar)
{
    // One common side bit is enough: a bar enabled for left and top can dock at a dock bar aligned
    // to the top.
    return pDockBar != nullptr && (pDockBar->GetCurrentAlignment() & GetEnabledAlignment()) != 0;
}

BOOL CVizoControlBar::QueryMDIFrameFlag()
{
    if (IsAutoHideMode())
        return FALSE;
    // Only an MDI frame that allows it lets panes become tabbed documents.
    return VizoFrameNeighbour::Get().CanConvertPanesToTabbedDocuments(GetDockSiteFrameWnd());
}

void CVizoControlBar::GetBarName(CString& strName) const
{
    if (GetSafeHwnd() != nullptr)
        GetWindowText(strName);
}

// ---- sizes ----

int CVizoControlBar::GetAvailableExpandSize() const
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    // m_rectBar keeps the full length while the window may have been squeezed. With 200 wanted and
    // a window of 150, 50 can be regained; a window longer than m_rectBar gives 0, not a negative
    // number.
    const int nAvail = IsHorizontal() ? m_rectBar.Width() - rectWnd.Width() : m_rectBar.Height() - rectWnd.Height();
    return std::max(nAvail, 0);
}

int CVizoControlBar::GetAvailableShrinkSize() const
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    const CSize sizeMin = GetMinSize();
    // Negative when the window is already below its minimum size; StretchBar treats that as 0.
    return IsHorizontal() ? rectWnd.Width() - sizeMin.cx : rectWnd.Height() - sizeMin.cy;
}

// Returns the length really applied, which callers must use in place of what they asked for. With
// 50 left to expand, a request of 80 gives 50; with 30 above the minimum, a request of -80 gives
// -30.
int CVizoControlBar::StretchBar(int nLength, HDWP hdwp)
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    if (nLength > 0) {
        const int nExpand = GetAvailableExpandSize();
        if (nExpand == 0)
            return 0;
        nLength = std::min(nLength, nExpand);
    } else if (nLength < 0) {
        nLength = std::max(nLength, -std::max(GetAvailableShrinkSize(), 0));
    }
    CRect rect;
    GetWindowRect(&rect);
    // The window is moved in its parent's client coordinates, while GetWindowRect gives screen
    // coordinates.
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(&rect);
    if (IsHorizontal())
        rect.right += nLength;
    else
        rect.bottom += nLength;
    NoOpHookD(nLength);
    if (std::abs(nLength) < 1)
        return nLength;
    MoveBarWindow(rect, TRUE, hdwp);
    OnAfterStretch(nLength);
    return nLength;
}

// Moves the window to rect, which is in the parent's client coordinates. With bNoLimit set the
// minimum size is not applied.
CSize CVizoControlBar::CalcRectWithMinSize(CRect rect, BOOL bNoLimit)
{
    CSize sizeDelta(0, 0);
    if (GetSafeHwnd() == nullptr)
        return sizeDelta;
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->ScreenToClient(&rectWnd);
    sizeDelta = CSize(rect.Width() - rectWnd.Width(), rect.Height() - rectWnd.Height());
    if (!bNoLimit) {
        const CSize sizeMin = GetMinSize();
        if (rect.Width() < sizeMin.cx) {
            // A rectangle that is too narrow grows back on the edge that was moved. With a window
            // from 100 to 300, a minimum of 80 and a request from 250 to 300, the left edge
            // becomes 300 - 80 = 220 and the right edge stays put. In other cases the right edge
            // gives way.
            if (rect.left != rectWnd.left && rect.right == rectWnd.right)
                rect.left = rectWnd.right - sizeMin.cx;
            else
                rect.right = rectWnd.left + sizeMin.cx;
            sizeDelta.cx = rectWnd.Width() - rect.Width();
        }
        if (rect.Height() < sizeMin.cy) {
            if (rect.top != rectWnd.top && rect.bottom == rectWnd.bottom)
                rect.top = rectWnd.bottom - sizeMin.cy;
            else
                rect.bottom = rectWnd.top + sizeMin.cy;
            sizeDelta.cy = rectWnd.Height() - rect.Height();
        }
    }
    MoveWindow(rect, TRUE);
    return sizeDelta;
}

CSize CVizoControlBar::CalcResizeDelta(const CRect& rectRequested) const
{
    CRect rectWnd;
    if (GetSafeHwnd() != nullptr)
        GetWindowRect(&rectWnd);
    const CSize sizeMin = GetMinSize();
    // The minimum size is applied before the difference is taken: for a window 150 wide, a minimum
    // of 100 and a request of 60, the result is -50, not -90. Nothing is moved.
    return CSize(std::max<int>(rectRequested.Width(), sizeMin.cx) - rectWnd.Width(),
                 std::max<int>(rectRequested.Height(), sizeMin.cy) - rectWnd.Height());
}

void CVizoControlBar::FitToFixedSize(BOOL bAdjustLayout)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    // rectWnd still holds the size before the change; the amount the bar shrank is taken from it
    // further down.
    const CSize size = CalcFixedLayout(FALSE, IsHorizontal());
    if (rectWnd.Size() != size)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // m_rectBar is renewed before the row is arranged, so that it already has the new size by
    // then.
    if (m_pParentDockBar != nullptr)
        UpdateBarRect();
    if (bAdjustLayout) {
        if (m_pDockBarRow != nullptr) {
            m_pDockBarRow->ArrangeBars(this);
            // A bar that got shorter lets the bars it had pushed come back.
            const int nShrunk = IsHorizontal() ? rectWnd.Width() - size.cx : rectWnd.Height() - size.cy;
            if (nShrunk > 0)
                m_pDockBarRow->PullBackBars(this, nShrunk);
        }
        RecalcParentFrameLayout();
    }
}

// ---- bar rectangle ----

void CVizoControlBar::UpdateBarRect()
{
    UpdateBarRectWithSize(CalcFixedLayout(FALSE, IsHorizontal()));
}

void CVizoControlBar::UpdateBarRectWithSize(CSize size)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(&rectWnd);
    // The position is the window's own, in parent coordinates, but the size is the caller's. That
    // is how m_rectBar can be longer than a squeezed window.
    m_rectBar = CRect(rectWnd.TopLeft(), size);
}

void CVizoControlBar::OffsetBarRect(int dx, int dy)
{
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    // In a mirrored parent the client x axis runs to the left, so a cursor movement of +5 on the
    // screen is -5 for m_rectBar.
    if (pParent != nullptr && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0 && IsHorizontal())
        dx = -dx;
    m_rectBar.OffsetRect(dx, dy);
}

CRect CVizoControlBar::GetBarRectOnScreen() const
{
    CRect rect = m_rectBar;
    if (CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr)
        pParent->ClientToScreen(&rect);
    return rect;
}

void CVizoControlBar::UpdateRecentDockedRect()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    // The rectangle is stored relative to the dock bar, or to the dock site frame when there is
    // none. With neither it stays in screen coordinates.
    CWnd* pRef = m_pParentDockBar != nullptr ? static_cast<CWnd*>(m_pParentDockBar) : GetDockSiteFrameWnd();
    if (pRef != nullptr && pRef->GetSafeHwnd() != nullptr)
        pRef->ScreenToClient(&rect);
    m_recentDockInfo.GetRecentRect(TRUE) = rect;
}

// pt is in screen coordinates when bScreen is set, otherwise in client coordinates of the dock
// bar. The comparison follows the dock bar's direction, and a bar without dock bar or window
// answers TRUE.
BOOL CVizoControlBar::IsPointBeforeBar(CPoint pt, BOOL bScreen) const
{
    if (m_pParentDockBar == nullptr || GetSafeHwnd() == nullptr)
        return TRUE;
    CRect rect;
    GetWindowRect(&rect);
    if (!bScreen)
        m_pParentDockBar->ScreenToClient(&rect);
    return m_pParentDockBar->IsHorizontal() ? pt.x < rect.left : pt.y < rect.top;
}

// Shifts the bar along x for a left or right alignment and along y for top or bottom; left and
// right are tested first. The offset may be negative.
BOOL CVizoControlBar::MoveByAlignment(DWORD dwAlignment, int nOffset)
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(&rect);
    int dx = 0, dy = 0;
    if (dwAlignment & (CBRS_VIZO_ALIGN_LEFT | CBRS_VIZO_ALIGN_RIGHT))
        dx = nOffset;
    else if (dwAlignment & (CBRS_VIZO_ALIGN_TOP | CBRS_VIZO_ALIGN_BOTTOM))
        dy = nOffset;
    rect.OffsetRect(dx, dy);
    // m_rectBar moves by the same amount as the window, or the next layout would start from the
    // old place.
    m_rectBar.OffsetRect(dx, dy);
    return SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Shrinks rect in place from the whole bar to the room for its content. A docked, untabbed
// horizontal bar of 100 by 30 with all four border bits, borders of 1 and a gripper ends with left
// 1 + 1 + 7 = 9, top 2, right 98 and bottom 28.
void CVizoControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    if (!IsFloating() && IsTabbed() == nullptr) {
        if (m_dwBarStyle & CBRS_VIZO_BORDER_LEFT)
            rect.left++;
        if (m_dwBarStyle & CBRS_VIZO_BORDER_TOP)
            rect.top++;
        if (m_dwBarStyle & CBRS_VIZO_BORDER_RIGHT)
            rect.right--;
        if (m_dwBarStyle & CBRS_VIZO_BORDER_BOTTOM)
            rect.bottom--;
    }
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        // A vertical bar is the horizontal one turned: the left and right borders apply to its top
        // and bottom, the top and bottom borders to its sides.
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
    // A floating bar has no gripper. Otherwise the gripper takes room at the top of a vertical bar
    // and at the leading edge of a horizontal one, which is the right edge in a mirrored window.
    if ((m_dwBarStyle & CBRS_VIZO_GRIPPER) != 0 && (m_dwBarStyle & CBRS_VIZO_FLOATING) == 0) {
        const int nGripper = 7;
        if (!bHorz)
            rect.top += nGripper;
        else if (GetSafeHwnd() != nullptr && (GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            rect.right -= nGripper;
        else
            rect.left += nGripper;
    }
}

void CVizoControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom, int nFifth)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
    m_nFifthBorder = nFifth;
}

void CVizoControlBar::SetBorders(LPCRECT lpRect, int nFifth)
{
    if (lpRect != nullptr)
        SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, nFifth);
}

void CVizoControlBar::SetOwnerMiniFrame(CWnd* pMiniFrame)
{
    SetOwner(pMiniFrame);
}

CFrameWnd* CVizoControlBar::VIZOGetTopLevelFrame() const
{
    CWnd* pFrame = ::VIZOGetTopLevelFrame(const_cast<CVizoControlBar*>(this));
    // The cast is made only after IsFrameWnd agrees; a top-level window of another kind gives
    // null.
    return pFrame != nullptr && pFrame->IsFrameWnd() ? static_cast<CFrameWnd*>(pFrame) : nullptr;
}

void CVizoControlBar::DisableMenuCommand(CMenu& menu, UINT uiCmd)
{
    menu.EnableMenuItem(uiCmd, MF_BYCOMMAND | MF_GRAYED);
}

// ---- state copies ----

void CVizoControlBar::CopyControlBarState(CVizoControlBar* pOrgBar)
{
    if (pOrgBar == nullptr)
        return;
    // The remembered places are copied below, but m_pParentDockBar and m_pDockBarRow are not
    // assigned here: the copy does not become docked by this method.
    CopyState(pOrgBar);
    m_dwOption1 = pOrgBar->m_dwOption1;
    m_dwOption2 = pOrgBar->m_dwOption2;
    m_dwOption3 = pOrgBar->m_dwOption3;
    m_sizeMin = pOrgBar->GetMinSize();
    m_recentDockInfo = pOrgBar->m_recentDockInfo;
    m_rectRecentDocked = pOrgBar->m_rectRecentDocked;
    m_bRecentFloatingState = pOrgBar->m_bRecentFloatingState;
}

void CVizoControlBar::StoreRecentDockInfo()
{
    // Call this before the bar leaves its place. For a bar without a dock bar both pointers are
    // stored as null, while the row index and the alignment keep their last values, so a later
    // return to the same side is still possible.
    m_recentDockInfo.m_pRecentDockBar = m_pParentDockBar;
    m_recentDockInfo.m_pRecentDockBarRow = m_pDockBarRow;
    if (m_pParentDockBar != nullptr && m_pDockBarRow != nullptr)
        m_recentDockInfo.m_nRecentRowIndex = m_pParentDockBar->GetRowIndex(m_pDockBarRow);
    if (m_pParentDockBar != nullptr)
        m_recentDockInfo.m_dwRecentAlignmentToFrame = m_pParentDockBar->GetCurrentAlignment();
    UpdateRecentDockedRect();
}

// ---- parent changes ----

void CVizoControlBar::OnBeforeChangeParent(CWnd* /*pWndNewParent*/, BOOL /*bDelay*/)
{
    // The dock bar has to let go before SetParent, or its row would go on laying out a window that
    // is no longer its child.
    if (m_pParentDockBar != nullptr && m_pParentDockBar->GetSafeHwnd() != nullptr)
        m_pParentDockBar->RemoveControlBar(this);
}

void CVizoControlBar::OnAfterChangeParent(CWnd* /*pWndOldParent*/)
{
    UpdateBarRect();
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    // A parent other than a dock bar ends the docked state. Under a dock bar the pointers are
    // kept, because DockToDockBar sets m_pParentDockBar before it changes the parent.
    if (pParent == nullptr || !pParent->IsKindOf(RUNTIME_CLASS(CVizoDockBar))) {
        m_pParentDockBar = nullptr;
        m_pDockBarRow = nullptr;
    }
}

void CVizoControlBar::UndockControlBar(BOOL bDelay)
{
    if (m_pParentDockBar != nullptr && m_pParentDockBar->GetSafeHwnd() != nullptr)
        m_pParentDockBar->RemoveControlBar(this);
    // With bDelay set the frame keeps its old layout, and the caller has to recalculate it.
    if (!bDelay)
        RecalcParentFrameLayout();
}

void CVizoControlBar::RecalcBarLayout()
{
    // A bar in a row only renews its own rectangle. A floating bar makes its mini frame lay itself
    // out, and a tabbed bar outside a row does neither.
    if (m_pDockBarRow != nullptr) {
        UpdateBarRect();
        return;
    }
    if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE); pMiniFrame != nullptr && IsTabbed() == nullptr)
        pMiniFrame->RecalcFrameLayout();
}

// ---- docking ----

BOOL CVizoControlBar::PrepareMove(CVizoBaseControlBar* /*pTarget*/, LPCRECT /*lpRect*/, int /*nDockMethod*/)
{
    // The pin state is read while the bar is still in its mini frame; OnAfterFloat gives it to the
    // next one.
    if (IsFloating()) {
        if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE))
            m_dwPinState = pMiniFrame->IsPinned();
    }
    return TRUE;
}

BOOL CVizoControlBar::MoveToTarget(CVizoBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod)
{
    // Each step can refuse. OnDockedToBar is called only once the bar has really been docked.
    if (!PrepareMove(pTarget, lpRect, nDockMethod))
        return FALSE;
    if (!DockByMethod(pTarget, lpRect, nDockMethod))
        return FALSE;
    OnDockedToBar(pTarget, lpRect, nDockMethod);
    return TRUE;
}

BOOL CVizoControlBar::MoveToTargetByMouse(CVizoBaseControlBar* pTarget)
{
    return MoveToTarget(pTarget, nullptr, VIZO_DM_MOUSE);
}

void CVizoControlBar::DockToDockBar(CVizoDockBar* pDockBar, int nDockMethod)
{
    if (pDockBar == nullptr)
        return;
    // Leaving one dock bar for another: the old one lets go first, or it
    // would keep the bar in its rows.
    if (m_pParentDockBar != nullptr && m_pParentDockBar != pDockBar && m_pParentDockBar->GetSafeHwnd() != nullptr)
        m_pParentDockBar->RemoveControlBar(this);
    // Set before the parent changes, since OnAfterChangeParent keeps the pointer when it finds a
    // dock bar as the new parent.
    m_pParentDockBar = pDockBar;
    ChangeParentToDockBar(pDockBar, nDockMethod);
    // Without the floating bit CalcInsideRect makes room for the gripper again, and the border
    // bits each cost it a pixel.
    m_dwBarStyle = (m_dwBarStyle & ~CBRS_VIZO_FLOATING) | CBRS_VIZO_BORDER_ANY;
    m_bFloating = FALSE;
    SetAlignment(pDockBar->GetCurrentAlignment());
}

void CVizoControlBar::ChangeParentToDockBar(CWnd* pNewParent, int nDockMethod)
{
    if (GetSafeHwnd() == nullptr || pNewParent == nullptr)
        return;
    OnBeforeChangeParent(pNewParent);
    CWnd* pOldParent = GetParent();
    if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
        pMiniFrame->RemoveControlBar(this, FALSE, nDockMethod == VIZO_DM_MOUSE && m_hwndTempMiniFrame == nullptr);
        if (nDockMethod == VIZO_DM_MOUSE) {
            // The first mini frame of a mouse drag is only remembered here and destroyed when the
            // drag ends. A later one in the same drag does not replace it.
            if (m_hwndTempMiniFrame == nullptr)
                m_hwndTempMiniFrame = pMiniFrame->GetSafeHwnd();
            // This simulated release ends the mini frame's own move, so that the bar can carry on
            // the drag from its dock bar.
            pMiniFrame->SendMessage(WM_LBUTTONUP, 0, 0);
        }
    }
    SetParent(pNewParent);
    OnAfterChangeParent(pOldParent);
}

BOOL CVizoControlBar::DockByMethod(CVizoBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod)
{
    // A double-click ignores the given target and goes back to the recorded dock bar. If none is
    // recorded, the parent frame decides and success is reported.
    if (nDockMethod == VIZO_DM_DBL_CLICK) {
        pTarget = m_recentDockInfo.m_pRecentDockBar;
        if (pTarget == nullptr) {
            DockToParentFrame();
            return TRUE;
        }
    }
    // Both sides must agree: CanDockAt checks the alignments the bar allows, CanAcceptBar asks the
    // target.
    if (pTarget == nullptr || !CanDockAt(pTarget) || !pTarget->CanAcceptBar(this))
        return FALSE;
    CRect rectWnd;
    // The rectangle and the mini frame's state are read first, because DockToDockBar takes the bar
    // out of its frame and moves it.
    GetWindowRect(&rectWnd);
    CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    const BOOL bMiniFrameDragged = pMiniFrame == nullptr || pMiniFrame->IsMoving();
    // Drawing is off while the bar changes parent and place, so steps in between don't show. A
    // return added below must switch it on again, or the dock bar stays frozen on the screen.
    pTarget->SendMessage(WM_SETREDRAW, FALSE);
    auto* pDockBar = static_cast<CVizoDockBar*>(pTarget);
    DockToDockBar(pDockBar, nDockMethod);
    // For methods other than mouse, double-click and rectangle the change of parent is all that
    // happens, and this initial TRUE is the result.
    BOOL bDocked = TRUE;
    if (nDockMethod == VIZO_DM_MOUSE) {
        bDocked = pDockBar->DockControlBar(this, nDockMethod, &rectWnd);
        if (bDocked && bMiniFrameDragged)
            EnterDragModeDefault();
    } else if (nDockMethod == VIZO_DM_DBL_CLICK || nDockMethod == VIZO_DM_RECT) {
        bDocked = pDockBar->DockControlBar(this, nDockMethod, lpRect);
    }
    pTarget->SendMessage(WM_SETREDRAW, TRUE);
    return bDocked;
}

void CVizoControlBar::DockFromSavedState(CVizoDockManager* pDockManager)
{
    // Relies on what LoadState left. A bar that was floating is only shown or hidden here; a
    // docked one returns to the dock bar on its saved side. If that side has no dock bar, it stays
    // where it is.
    if (m_bRecentFloatingState) {
        ShowControlBar(GetRecentVisibleState(), TRUE, FALSE);
        return;
    }
    if (pDockManager == nullptr)
        return;
    CVizoDockBar* pDockBar = pDockManager->FindDockBar(m_recentDockInfo.m_dwRecentAlignmentToFrame, TRUE);
    if (pDockBar == nullptr)
        return;
    CRect rectDocked = m_rectRecentDocked;
    DockToDockBar(pDockBar, VIZO_DM_RECT);
    pDockBar->DockControlBar(this, VIZO_DM_RECT, &rectDocked);
    // Visibility is set before the row is arranged, so that the layout knows whether the bar takes
    // up room.
    if (m_pParentDockBar != nullptr) {
        m_pParentDockBar->ShowControlBar(this, GetRecentVisibleState(), TRUE, FALSE);
        if (m_pDockBarRow != nullptr)
            m_pDockBarRow->ArrangeBars(this);
    }
}

// TRUE has two meanings: for a docked bar, that the drag has pulled it out of its dock bar; for
// another bar, that pDockBar is near enough and may take it. pDockBar can be set even when the
// result is FALSE.
BOOL CVizoControlBar::FindDockBarAtCursor(int nSensitivity, CVizoDockBar*& pDockBar)
{
    pDockBar = nullptr;
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    const CRect rectBar = GetBarRectOnScreen();
    pDockBar = static_cast<CVizoDockBar*>(
        FindBarAtPointInFrame(ptCursor, nSensitivity, FALSE, RUNTIME_CLASS(CVizoDockBar)));

    if (m_pParentDockBar != nullptr) {
        CRect rectDockBar;
        m_pParentDockBar->GetWindowRect(&rectDockBar);
        CRect rectCommon;
        // The wanted rectangle, moved along with the cursor, no longer touches the dock bar at
        // all.
        if (!rectCommon.IntersectRect(rectBar, rectDockBar))
            return TRUE;
        const BOOL bCursorOutside = !rectDockBar.PtInRect(ptCursor);
        if (m_pParentDockBar->IsHorizontal()) {
            // Along the dock bar's direction the bar comes loose only beyond twice the sensitivity
            // and with the cursor outside. With a sensitivity of 10 and a dock bar starting at 0,
            // the bar's left edge has to be below -20.
            if ((rectBar.left < rectDockBar.left - 2 * nSensitivity ||
                 rectBar.right > rectDockBar.right + 2 * nSensitivity) &&
                bCursorOutside)
                return TRUE;
        } else {
            if ((rectBar.top < rectDockBar.top - 2 * nSensitivity ||
                 rectBar.bottom > rectDockBar.bottom + 2 * nSensitivity) &&
                bCursorOutside)
                return TRUE;
        }
        return FALSE;
    }

    if (pDockBar != nullptr && CanDockAt(pDockBar)) {
        CRect rectDockBar;
        pDockBar->GetWindowRect(&rectDockBar);
        if (rectDockBar.PtInRect(ptCursor))
            return TRUE;
        // The reach of each edge depends on where the cursor holds the bar. With a sensitivity of
        // 20, a bar 100 wide and the cursor 75 from its right edge, the reach for the left edge is
        // 20 * 75 / 100 = 15, so the bar docks when the cursor is at most 15 pixels from it.
        const double dSens = nSensitivity;
        const double cx = std::max(rectWnd.Width(), 1);
        const double cy = std::max(rectWnd.Height(), 1);
        // The nearest edge first, in the order left, right, top, bottom.
        struct Edge {
            int nDistance;
            double dScaled;
        } edges[] = {
            {std::abs(ptCursor.x - rectDockBar.left), dSens * (rectWnd.right - ptCursor.x) / cx},
            {std::abs(ptCursor.x - rectDockBar.right), dSens * (ptCursor.x - rectWnd.left) / cx},
            {std::abs(ptCursor.y - rectDockBar.top), dSens * (rectWnd.bottom - ptCursor.y) / cy},
            {std::abs(ptCursor.y - rectDockBar.bottom), dSens * (ptCursor.y - rectWnd.top) / cy},
        };
        // Only the nearest edge decides. On a tie the strict comparison keeps the earlier one.
        const Edge* pNearest = &edges[0];
        for (const Edge& e : edges)
            if (e.nDistance < pNearest->nDistance)
                pNearest = &e;
        return pNearest->dScaled >= pNearest->nDistance;
    }
    return FALSE;
}

// ---- floating ----

CVizoMiniFrameWnd* CVizoControlBar::CreateFloatingFrame(CRect rect)
{
    if (m_pMiniFrameRTC == nullptr)
        return nullptr;
    // The run-time class must support dynamic creation and derive from CVizoMiniFrameWnd; an
    // object of another kind is deleted again and the result is null.
    CObject* pObject = m_pMiniFrameRTC->CreateObject();
    if (pObject == nullptr)
        return nullptr;
    if (!pObject->IsKindOf(RUNTIME_CLASS(CVizoMiniFrameWnd))) {
        delete pObject;
        return nullptr;
    }
    auto* pMiniFrame = static_cast<CVizoMiniFrameWnd*>(pObject);
    pMiniFrame->SetDockManager(GetDockSiteManager());
    // A popup created with a parent is owned by it, and Windows keeps owned windows above their
    // owner.
    CWnd* pOwner = VIZOGetParentFrame(this);
    if (!pMiniFrame->CreateEx(0, L"", WS_POPUP, rect, pOwner)) {
        delete pMiniFrame;
        return nullptr;
    }
    return pMiniFrame;
}

BOOL CVizoControlBar::FloatControlBar(CRect rectFloat, int nDockMethod, BOOL bShow)
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    // TRUE here doesn't mean that the bar floats, only that there is nothing to do: it is neither
    // docked nor tabbed, may not float or is not a child window. FALSE is left for a missing
    // window or a mini frame that can't be created.
    if ((!IsDocked() && IsTabbed() == nullptr) || !CanFloat() || (GetStyle() & WS_CHILD) == 0)
        return TRUE;

    CRect rectWnd;
    GetWindowRect(&rectWnd);
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    CPoint ptHot = m_ptHot;
    // The hot point is turned into screen coordinates while the bar is still at its old place.
    ClientToScreen(&ptHot);

    if (!CanFloatByDrag(rectFloat, nDockMethod))
        return TRUE;

    // A damaged rectangle floats at the default place; any fits the work
    // area of its monitor whole, so that no edge of the pane is out of reach.
    const CRect rectDefault(10, 10, 110, 110);
    const CRect rectSane = CVizoFloatRect::IsSane(rectFloat) ? rectFloat : rectDefault;
    rectFloat = CVizoFloatRect::FitWorkArea(rectSane, ControlBarWorkAreaOf(rectSane));

    CVizoMiniFrameWnd* pMiniFrame = CreateFloatingFrame(rectFloat);
    if (pMiniFrame == nullptr)
        return FALSE;
    // While state is being restored the loaded places must not be overwritten. For the mouse,
    // OnLButtonDown has already stored them in immediate mode.
    if (nDockMethod != VIZO_DM_MOUSE && GetDockSiteManager() != nullptr && !CVizoDockManager::m_bRestoringDockState)
        StoreRecentDockInfo();
    const CRect rectRecent = pMiniFrame->GetRecentFloatingRect();
    m_recentDockInfo.m_rectRecentFloatingRect = rectRecent.IsRectEmpty() ? rectFloat : rectRecent;
    // Comes after StoreRecentDockInfo, because it takes the bar out of its dock bar.
    OnBeforeChangeParent(pMiniFrame);

    if (nDockMethod == VIZO_DM_MOUSE) {
        CPoint ptClient = ptCursor;
        ScreenToClient(&ptClient);
        // Ends the bar's own drag and releases the capture. The flags 0xFFFF mark the message as
        // simulated, so OnLButtonUp leaves m_hwndTempMiniFrame alive.
        SendMessage(WM_LBUTTONUP, 0xFFFF, MAKELPARAM(ptClient.x, ptClient.y));
        if (IsTabbed() != nullptr) {
            if (CVizoMiniFrameWnd* pOldMiniFrame = GetParentMiniFrame(TRUE))
                pOldMiniFrame->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
        }
    }

    CWnd* pOldParent = m_pParentDockBar != nullptr ? static_cast<CWnd*>(m_pParentDockBar) : GetParent();
    SetParent(pMiniFrame);
    OnAfterChangeParent(pOldParent);
    m_pParentDockBar = nullptr;
    m_pDockBarRow = nullptr;
    m_bFloating = FALSE;
    pMiniFrame->AddControlBar(this);
    pMiniFrame->RecalcFrameLayout();
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // In immediate mode the mini frame now takes over the drag that the simulated release has
    // ended for the bar.
    if (nDockMethod == VIZO_DM_MOUSE && (GetDockingMode() & VIZO_DT_IMMEDIATE) != 0)
        pMiniFrame->EnterMoveMode();

    OnAfterFloat();
    // With this bit set CalcInsideRect leaves out the gripper.
    m_dwBarStyle |= CBRS_VIZO_FLOATING;
    RecalcBarLayout();
    if (bShow)
        pMiniFrame->SizeToControlBar(this);

    if (nDockMethod == VIZO_DM_MOUSE) {
        // The hot point stays under the cursor.
        CRect rectFrame;
        pMiniFrame->GetWindowRect(&rectFrame);
        CPoint ptInFrame = ptHot;
        // The hot point comes from the old place and may lie outside the new frame. It is then
        // replaced: for a frame from 100 to 300, a hot point at 350 becomes 200, the middle, and
        // vertically it goes to half the caption height.
        if (ptInFrame.x < rectFrame.left || ptInFrame.x > rectFrame.right)
            ptInFrame.x = rectFrame.CenterPoint().x;
        if (ptInFrame.y < rectFrame.top || ptInFrame.y > rectFrame.bottom)
            ptInFrame.y = rectFrame.top + pMiniFrame->GetCaptionHeight() / 2;
        // Moving the frame by this offset brings the hot point under the cursor: with the cursor
        // at 500 and the hot point at 200, the frame moves by 300.
        const CSize offset = ptCursor - ptInFrame;
        CRect rectMoved = rectFrame;
        rectMoved.OffsetRect(offset);
        // Held at the cursor, a long pane is cut at the work area's far
        // edges rather than running past them (never below its caption).
        const CRect rectWork = ControlBarWorkAreaOf(rectMoved);
        if (!rectWork.IsRectEmpty()) {
            // At least two caption heights stay, or the whole frame if it is smaller. With the
            // work area ending at 1000, the frame's top at 980 and 46 to keep, the bottom edge is
            // 1026 instead of 1000.
            const int nKeep = 2 * std::max(pMiniFrame->GetCaptionHeight(), ::GetSystemMetrics(SM_CYCAPTION));
            const LONG nKeepY = std::min<LONG>(nKeep, rectFrame.Height());
            const LONG nKeepX = std::min<LONG>(nKeep, rectFrame.Width());
            if (rectMoved.bottom > rectWork.bottom)
                rectMoved.bottom = std::max<LONG>(rectWork.bottom, rectMoved.top + nKeepY);
            if (rectMoved.right > rectWork.right)
                rectMoved.right = std::max<LONG>(rectWork.right, rectMoved.left + nKeepX);
        }
        pMiniFrame->SetWindowPos(nullptr, rectMoved.left, rectMoved.top, rectMoved.Width(), rectMoved.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    }

    if (bShow) {
        // Shown without being activated; a bar listed in the bar menu is given the focus
        // explicitly below.
        pMiniFrame->ShowWindow(SW_SHOWNA);
        if (CWnd* pDockSite = GetDockSiteFrameWnd(); pDockSite != nullptr && pDockSite->GetSafeHwnd() != nullptr)
            pDockSite->RedrawWindow(&rectWnd, nullptr,
                                    RDW_INVALIDATE | RDW_NOINTERNALPAINT | RDW_NOERASE | RDW_ALLCHILDREN |
                                        RDW_UPDATENOW | RDW_FRAME);
        if (IsListedInBarMenu())
            pMiniFrame->SetFocus();
    }
    (void)rectWnd;
    return TRUE;
}

void CVizoControlBar::OnAfterFloat()
{
    SetAlignment(CBRS_VIZO_ALIGN_TOP);
    if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
        // The pin state saved by PrepareMove is handed over. SWP_FRAMECHANGED then makes the mini
        // frame work out its non-client area again.
        pMiniFrame->SetPinned(m_dwPinState != 0);
        pMiniFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

void CVizoControlBar::OnPressCloseButton()
{
    CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    // Closing only hides the mini frame. A bar without one, or whose frame may not close, ignores
    // the button here.
    if (pMiniFrame != nullptr && pMiniFrame->CanClose())
        pMiniFrame->HideFrame();
}

// ---- dragging ----

BOOL CVizoControlBar::EnterDragMode(BOOL bChangeHotPoint)
{
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    UpdateBarRect();
    // The hot point is kept in client coordinates and is renewed even when a drag is already
    // running; FloatControlBar uses it to place the mini frame.
    if (bChangeHotPoint) {
        m_ptHot = ptCursor;
        ScreenToClient(&m_ptHot);
    }
    if (m_bDragging)
        return TRUE;
    // Only a docked bar captures the mouse itself. OnLButtonDown passes the press on a floating
    // bar to its mini frame.
    if (!IsDocked())
        return FALSE;
    SetCapture();
    // In immediate mode m_ptOffset holds the last cursor position, from which OnMouseMove takes
    // each step.
    m_dragFrameImpl.m_ptOffset = ptCursor;
    m_bDragging = TRUE;
    SetDragMode(TRUE);
    GetWindowRect(&m_rectDragStart);
    return TRUE;
}

void CVizoControlBar::EndDrag()
{
    // Tells the next OnLButtonUp that this release belongs to a drag already ended, so it isn't
    // passed on to the mini frame. The flag is set even when no drag was running.
    m_bDragEnded = TRUE;
    StoreRecentDockInfo();
    if (m_bDragging) {
        ReleaseCapture();
        m_bDragging = FALSE;
        SetDragMode(FALSE);
        if (m_hwndTempMiniFrame != nullptr) {
            ::DestroyWindow(m_hwndTempMiniFrame);
            m_hwndTempMiniFrame = nullptr;
        }
    }
}

void CVizoControlBar::CancelDrag()
{
    if (!m_bDragging)
        return;
    // Only standard mode has a drag frame to take off the screen. In immediate mode the bar stays
    // where the drag has brought it, as nothing here moves it back.
    if ((GetDockingMode() & VIZO_DT_STANDARD) != 0)
        m_dragFrameImpl.EndDrawDragFrame();
    ReleaseCapture();
    m_bDragging = FALSE;
    SetDragMode(FALSE);
    if (m_hwndTempMiniFrame != nullptr) {
        ::DestroyWindow(m_hwndTempMiniFrame);
        m_hwndTempMiniFrame = nullptr;
    }
}

CVizoBaseControlBar* CVizoControlBar::GetBarAndIndex(int& nIndex, BOOL& bDocked)
{
    // This implementation reports the bar itself and not docked, which makes OnLButtonUp go on and
    // float the bar.
    nIndex = 0;
    bDocked = FALSE;
    return this;
}

void CVizoControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_bDragging && CanFloat()) {
        const int nMode = GetDockingMode();
        if ((nMode & VIZO_DT_IMMEDIATE) != 0 || IsFloating()) {
            StoreRecentDockInfo();
            // A floating bar leaves the drag to its mini frame. The point is mapped first, because
            // the message carries client coordinates of the window that receives it.
            if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE); pMiniFrame != nullptr && !IsDocked()) {
                CPoint ptFrame = point;
                MapWindowPoints(pMiniFrame, &ptFrame, 1);
                pMiniFrame->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(ptFrame.x, ptFrame.y));
                m_bMiniFrameDrag = TRUE;
                return;
            }
            EnterDragMode(TRUE);
            m_bMiniFrameDrag = FALSE;
            if (IsFloating())
                return;
        }
        // If immediate mode has already started the drag, this call only renews the rectangle and
        // the hot point.
        if ((nMode & VIZO_DT_STANDARD) != 0)
            EnterDragMode(TRUE);
    }
    CVizoBaseControlBar::OnLButtonDown(nFlags, point);
}

void CVizoControlBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bDragging) {
        CVizoBaseControlBar::OnMouseMove(nFlags, point);
        return;
    }
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    const int nMode = GetDockingMode();
    if ((nMode & VIZO_DT_IMMEDIATE) != 0) {
        // The bar moves by the distance since the last message: from (100, 50) to (104, 49) the
        // step is +4, -1.
        const CPoint ptLast = m_dragFrameImpl.m_ptOffset;
        const CSize delta = ptCursor - ptLast;
        m_rectDragStart.OffsetRect(delta);
        // Keeps the wanted rectangle moving with the cursor even while the window is held in its
        // row; FindDockBarAtCursor compares this rectangle with the dock bar.
        OffsetBarRect(delta.cx, delta.cy);
        if (m_pParentDockBar != nullptr) {
            m_pParentDockBar->MoveControlBar(this, nFlags, delta.cx, delta.cy);
            if (GetSafeHwnd() != nullptr)
                RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        }
        // Stores the position read at the top, so cursor movement during MoveControlBar counts in
        // the next message.
        m_dragFrameImpl.m_ptOffset = ptCursor;
    } else if ((nMode & VIZO_DT_STANDARD) != 0) {
        m_dragFrameImpl.MoveDragFrame();
    }
}

void CVizoControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Remembered here because m_bDragging is cleared below, before the rest of the method asks for
    // it.
    const BOOL bWasDragging = m_bDragging;
    if (m_bDragging) {
        ReleaseCapture();
        m_bDragging = FALSE;
        // A real release finishes the drag and with it the mini frame kept for it. The simulated
        // one from FloatControlBar leaves that frame alone, since the mouse drag is still going
        // on.
        if (nFlags != 0xFFFF && m_hwndTempMiniFrame != nullptr) {
            ::DestroyWindow(m_hwndTempMiniFrame);
            m_hwndTempMiniFrame = nullptr;
        }
        SetDragMode(FALSE);
        if (CVizoDockManager* pManager = GetDockSiteManager())
            if (CVizoSmartDockingManager* pSDManager = pManager->GetSmartDockingManager())
                pSDManager->Stop();
    }
    if (bWasDragging && (GetDockingMode() & VIZO_DT_STANDARD) != 0 &&
        (m_dragFrameImpl.m_bDragStarted || m_dragFrameImpl.m_nInsertedTabID >= 0)) {
        // The rectangle is copied before the drag frame is ended, because the drop needs it
        // afterwards.
        const CRect rectFinal = m_dragFrameImpl.m_rectDrag;
        if (m_dragFrameImpl.m_bDragStarted)
            m_dragFrameImpl.EndDrawDragFrame();
        StoreRecentDockInfo();
        int nIndex = 0;
        BOOL bDocked = FALSE;
        CVizoBaseControlBar* pResult = GetBarAndIndex(nIndex, bDocked);
        if (bDocked)
            return;
        // An empty rectangle means there is nowhere to float to, so the bar stays where it is.
        if (rectFinal.IsRectEmpty() || pResult == this) {
            if (!rectFinal.IsRectEmpty() && pResult == this)
                FloatControlBar(rectFinal, VIZO_DM_STANDARD, TRUE);
            return;
        }
        FloatControlBar(rectFinal, VIZO_DM_STANDARD, TRUE);
        return;
    }
    // A release without a drag belongs to the mini frame that OnLButtonDown gave the press to.
    // After a double-click m_bDragEnded prevents this.
    if (!bWasDragging && !m_bDragEnded && !IsDocked()) {
        if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
            pMiniFrame != nullptr && (pMiniFrame->GetStyle() & WS_VISIBLE) != 0) {
            CPoint ptFrame = point;
            MapWindowPoints(pMiniFrame, &ptFrame, 1);
            pMiniFrame->SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(ptFrame.x, ptFrame.y));
            return;
        }
    }
    m_bDragEnded = FALSE;
    if (m_pDockBarRow != nullptr && m_pParentDockBar != nullptr) {
        m_pDockBarRow->ArrangeBars(this);
        // Where the drag left the row's bars is their place from now on.
        if (bWasDragging)
            m_pDockBarRow->SyncBarRects(FALSE, nullptr);
    }
    CVizoBaseControlBar::OnLButtonUp(nFlags, point);
}

void CVizoControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The first click of the pair may have started a drag, so the capture is released before the
    // bar changes its parent.
    EndDrag();
    if (CanFloat())
        FloatControlBar(m_recentDockInfo.m_rectRecentFloatingRect, VIZO_DM_DBL_CLICK, TRUE);
    CVizoBaseControlBar::OnLButtonDblClk(nFlags, point);
}

void CVizoControlBar::OnCancelMode()
{
    CVizoBaseControlBar::OnCancelMode();
    CancelDrag();
}

void CVizoControlBar::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Escape ends a drag in the same way as WM_CANCELMODE; the base class still receives the
    // character.
    if (nChar == VK_ESCAPE)
        OnCancelMode();
    CVizoBaseControlBar::OnChar(nChar, nRepCnt, nFlags);
}

void CVizoControlBar::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    // While a popup menu is open, the request is dropped.
    if (CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr)
        return;
    if (ShowBarContextMenu(point.x, point.y))
        return;
    // Reached when the bar showed no menu of its own. The dock site frame is told, or the
    // top-level frame when there is no dock site that is a frame.
    CWnd* pDockSite = GetDockSiteFrameWnd();
    if (pDockSite != nullptr && pDockSite->IsFrameWnd())
        SendDockPointNotification(pDockSite, point.x, point.y);
    else
        SendDockPointNotification(VIZOGetTopLevelFrame(), point.x, point.y);
}

void CVizoControlBar::OnDestroy()
{
    if (IsTabbed() != nullptr) {
        if (CVizoBaseTabbedBar* pTabbedBar = GetParentTabbedBar()) {
            // Removing the tab can destroy this window. The handle is copied so that the test
            // below needs no member of the bar.
            const HWND hWnd = GetSafeHwnd();
            pTabbedBar->RemoveControlBarTab(this);
            if (!::IsWindow(hWnd))
                return;
        }
    }
    // A docked toolbar that goes leaves its row, which would otherwise lay
    // out a dead bar.
    if (m_pParentDockBar != nullptr && m_pParentDockBar->GetSafeHwnd() != nullptr)
        m_pParentDockBar->RemoveControlBar(this);
    CVizoBaseControlBar::OnDestroy();
}

void CVizoControlBar::OnNcDestroy()
{
    // The mini frame must drop its pointer before the base class handles this message, the last
    // one the window receives.
    if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE); pMiniFrame != nullptr && pMiniFrame->GetSafeHwnd() != nullptr)
        pMiniFrame->RemoveControlBar(this);
    CVizoBaseControlBar::OnNcDestroy();
}

// ---- the pane menu ----

BOOL CVizoControlBar::LoadMenuItemText(UINT uiResID, CString& strText)
{
    strText.Empty();
    return strText.LoadString(uiResID);
}

BOOL CVizoControlBar::ShowBarContextMenu(int x, int y)
{
    // FALSE makes OnContextMenu notify a frame instead. It is returned when no menu manager exists
    // or when the bar can neither dock, float nor hide automatically.
    if (g_pContextMenuManager == nullptr)
        return FALSE;
    const BOOL bInMiniFrame = GetParentMiniFrame(TRUE) != nullptr;
    const BOOL bCanDock = (GetEnabledAlignment() & CBRS_VIZO_ALIGN_ANY) != 0;
    const BOOL bAutoHideAvailable = CanAutoHide() && !bInMiniFrame;
    if (!bCanDock && !CanFloat() && !bAutoHideAvailable)
        return FALSE;

    CMenu menu;
    if (!menu.CreatePopupMenu())
        return FALSE;
    struct Item {
        UINT uiCmd;
        UINT uiText;
    } const items[] = {
        {IdFloating, IDS_VIZO_BAR_FLOATING},
        {IdDocking, IDS_VIZO_BAR_DOCKING},
        {IdTabbedDocument, IDS_VIZO_BAR_TABBED_DOCUMENT},
        {IdAutoHide, IDS_VIZO_BAR_AUTOHIDE},
        {IdHide, IDS_VIZO_BAR_HIDE},
    };
    for (const Item& item : items) {
        CString strText;
        LoadMenuItemText(item.uiText, strText);
        menu.AppendMenu(MF_STRING, item.uiCmd, strText);
    }

    // The tests from here on only grey items and never enable one again, so an item stays grey
    // once any of them has ruled it out.
    if (!CanFloat())
        DisableMenuCommand(menu, IdFloating);
    if (!CanAutoHide() || bInMiniFrame)
        DisableMenuCommand(menu, IdAutoHide);
    if (IsAutoHideMode()) {
        DisableMenuCommand(menu, IdFloating);
        DisableMenuCommand(menu, IdDocking);
        menu.CheckMenuItem(IdAutoHide, MF_BYCOMMAND | MF_CHECKED);
        DisableMenuCommand(menu, IdHide);
    }
    if (!QueryMDIFrameFlag())
        DisableMenuCommand(menu, IdTabbedDocument);
    // A hidden caption stands for a bar shown as a tabbed document: that item is checked, and
    // floating and docking are not offered.
    if (IsCaptionHidden()) {
        DisableMenuCommand(menu, IdFloating);
        DisableMenuCommand(menu, IdDocking);
        menu.CheckMenuItem(IdTabbedDocument, MF_BYCOMMAND | MF_CHECKED);
    }
    // Floating and docking are never both checked; a bar that hides automatically or has no
    // caption gets neither from this step.
    if (IsFloating())
        menu.CheckMenuItem(IdFloating, MF_BYCOMMAND | MF_CHECKED);
    else if (!IsAutoHideMode() && !IsCaptionHidden())
        menu.CheckMenuItem(IdDocking, MF_BYCOMMAND | MF_CHECKED);
    if (!bCanDock)
        DisableMenuCommand(menu, IdDocking);
    if (!CanBeClosed())
        DisableMenuCommand(menu, IdHide);

    if (!DefaultTrueOptionD())
        return TRUE;
    // Messages are handled while the menu is open, and one of them may destroy the bar. The copied
    // handle is tested before a member is touched again.
    const HWND hWnd = GetSafeHwnd();
    const UINT uiCmd = g_pContextMenuManager->TrackPopupMenu(menu.GetSafeHmenu(), x, y, this);
    if (!::IsWindow(hWnd) || !DefaultTrueOptionE(uiCmd))
        return TRUE;
    switch (uiCmd) {
    case IdTabbedDocument:
        if (!IsCaptionHidden())
            AttachToMDIFrameTabs(TRUE);
        else
            return FALSE; // no MDI child hosts a pane in these frames yet
        break;
    case IdHide:
        OnPressCloseButton();
        break;
    case IdAutoHide:
        UpdateAutoHideState();
        break;
    case IdDocking:
        // Only a bar in a mini frame has somewhere to return to; for another bar the command does
        // nothing.
        if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE))
            pMiniFrame->DockToRecentPosition();
        break;
    case IdFloating:
        if (CVizoBaseTabbedBar* pTabbedBar = IsTabbed() != nullptr ? GetParentTabbedBar() : nullptr) {
            // A tabbed bar is floated by its container, which also has to give up the tab.
            pTabbedBar->FloatTab(this, FALSE);
            HWND hWndTab = nullptr;
            // When only hidden tabs remain, the container would show up empty, so it is hidden
            // too. A container without tabs is not handled here.
            if (CVizoBaseTabWnd* pTabWnd = GetParentTabWnd(hWndTab);
                pTabWnd != nullptr && pTabWnd->GetTabsNum() > 0 && pTabWnd->GetVisibleTabsNum() == 0)
                pTabbedBar->ShowControlBar(FALSE, FALSE, FALSE);
        } else {
            FloatControlBar(m_recentDockInfo.m_rectRecentFloatingRect, VIZO_DM_UNKNOWN, TRUE);
        }
        break;
    default:
        break;
    }
    return TRUE;
}

// ---- persistence ----

CString CVizoControlBar::GetControlBarStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    const CString strPath = VIZOGetRegPath(L"ZUZControlBars", lpszProfileName);
    // An index of -1 stands for the bar's own ID: the control ID of the window, or m_nID while
    // there is none.
    if (nIndex == -1)
        nIndex = GetSafeHwnd() != nullptr ? GetDlgCtrlID() : static_cast<int>(m_nID);
    CString strKey;
    // A uiID of -1 is left out of the key. Otherwise it follows in hexadecimal without a
    // separator: index 59 and uiID 0x1A end in 591a, index 59 alone in 59. SaveState and LoadState
    // need the same arguments to meet at one key.
    if (uiID == static_cast<UINT>(-1))
        strKey.Format(L"%sVIZOControlBar-%d", static_cast<LPCTSTR>(strPath), nIndex);
    else
        strKey.Format(L"%sVIZOControlBar-%d%x", static_cast<LPCTSTR>(strPath), nIndex, uiID);
    return strKey;
}

BOOL CVizoControlBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = GetControlBarStateKey(lpszProfileName, nIndex, uiID);
    {
        // The inner block releases the registry object before the base class saves its own part.
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        if (reg.CreateKey(strKey)) {
            // The remembered places are brought up to date first: rectangle, side and row for a
            // bar that isn't floating, the mini frame's rectangle for a floating one.
            if (!IsFloating()) {
                UpdateRecentDockedRect();
                if (m_pParentDockBar != nullptr) {
                    m_recentDockInfo.m_dwRecentAlignmentToFrame = m_pParentDockBar->GetCurrentAlignment();
                    if (m_pDockBarRow != nullptr)
                        m_recentDockInfo.m_nRecentRowIndex = m_pParentDockBar->GetRowIndex(m_pDockBarRow);
                }
            } else if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
                pMiniFrame->GetWindowRect(&m_recentDockInfo.m_rectRecentFloatingRect);
            }
            // LoadState reads these values under the same names and types and gives up if one is
            // missing. A value added here and required there makes it refuse state saved earlier.
            reg.Write(L"ID", static_cast<int>(m_nID));
            reg.Write(L"RectRecentFloat", static_cast<const RECT&>(m_recentDockInfo.m_rectRecentFloatingRect));
            reg.Write(L"RectRecentDocked", static_cast<const RECT&>(m_recentDockInfo.GetRecentRect(TRUE)));
            reg.Write(L"RecentFrameAlignment", m_recentDockInfo.m_dwRecentAlignmentToFrame);
            reg.Write(L"RecentRowIndex", m_recentDockInfo.m_nRecentRowIndex);
            reg.Write(L"IsFloating", static_cast<int>(IsFloating() ? 1 : 0));
            reg.Write(L"MRUWidth", m_nMRUWidth);
            reg.Write(L"PinState", static_cast<int>(m_dwPinState));
            reg.Write(L"IsMaximized", static_cast<int>(m_bIsMaximized ? 1 : 0));
        }
    }
    return CVizoBaseControlBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CVizoControlBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = GetControlBarStateKey(lpszProfileName, nIndex, uiID);
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;
    // Everything is read before anything changes: a missing or damaged
    // value leaves the bar as it was.
    int nID = 0, nRowIndex = 0, nFloating = 0, nMRUWidth = 0, nPinState = 0, nMaximized = 0;
    DWORD dwAlignment = 0;
    CRect rectFloat, rectDocked;
    if (!reg.Read(L"ID", nID) || !reg.Read(L"RectRecentFloat", static_cast<RECT&>(rectFloat)) ||
        !reg.Read(L"RectRecentDocked", static_cast<RECT&>(rectDocked)) ||
        !reg.Read(L"RecentFrameAlignment", dwAlignment) || !reg.Read(L"RecentRowIndex", nRowIndex) ||
        !reg.Read(L"IsFloating", nFloating) || !reg.Read(L"MRUWidth", nMRUWidth) ||
        !reg.Read(L"PinState", nPinState) || !reg.Read(L"IsMaximized", nMaximized))
        return FALSE;
    // The base class loads after the values are read but before they are applied, so if it fails
    // the fields of this class are unchanged.
    if (!CVizoBaseControlBar::LoadState(lpszProfileName, nIndex, uiID))
        return FALSE;

    m_nID = static_cast<UINT>(nID);
    // A damaged rectangle is skipped on its own and the other values still count. A sound one is
    // adjusted to the nearest monitor's work area, as the monitors may differ from those at the
    // time of saving.
    if (CVizoFloatRect::IsSane(rectFloat))
        m_recentDockInfo.m_rectRecentFloatingRect =
            CVizoFloatRect::KeepVisible(rectFloat, ControlBarWorkAreaOf(rectFloat));
    // The rectangle is stored twice because DockFromSavedState docks by m_rectRecentDocked, while
    // SaveState writes the one in m_recentDockInfo.
    if (CVizoFloatRect::IsSane(rectDocked)) {
        m_rectRecentDocked = rectDocked;
        m_recentDockInfo.GetRecentRect(TRUE) = rectDocked;
    }
    // One side bit, or the bar keeps its own.
    switch (dwAlignment) {
    case CBRS_VIZO_ALIGN_LEFT:
    case CBRS_VIZO_ALIGN_TOP:
    case CBRS_VIZO_ALIGN_RIGHT:
    case CBRS_VIZO_ALIGN_BOTTOM:
        m_recentDockInfo.m_dwRecentAlignmentToFrame = dwAlignment;
        break;
    default:
        // Zero and combined sides end up here. The current alignment is taken only if it is a
        // single side itself; otherwise the remembered one stays.
        if (GetCurrentAlignment() == CBRS_VIZO_ALIGN_LEFT || GetCurrentAlignment() == CBRS_VIZO_ALIGN_TOP ||
            GetCurrentAlignment() == CBRS_VIZO_ALIGN_RIGHT || GetCurrentAlignment() == CBRS_VIZO_ALIGN_BOTTOM)
            m_recentDockInfo.m_dwRecentAlignmentToFrame = GetCurrentAlignment();
        break;
    }
    m_recentDockInfo.m_nRecentRowIndex = nRowIndex;
    // DockFromSavedState uses this to choose between showing a floating bar and docking it.
    m_bRecentFloatingState = nFloating != 0;
    // A width of zero or less is not usable and becomes 32767.
    m_nMRUWidth = nMRUWidth > 0 ? nMRUWidth : 32767;
    // Takes effect only when the bar next floats, in OnAfterFloat.
    m_dwPinState = static_cast<DWORD>(nPinState);
    m_bIsMaximized = nMaximized != 0;
    return TRUE;
}
