// The dock manager's docking operations: docking by program, finding what
// lies under the cursor, the delayed docking decision of a dragged mini
// frame, the expected rectangle and auto-hide mode.
#include "VizoDockManager.h"

#include "VizoAutoHideDockBar.h"
#include "VizoAutoHideToolBar.h"
#include "VizoBaseControlBar.h"
#include "VizoControlBar.h"
#include "VizoDockBar.h"
#include "VizoDockClamp.h"
#include "VizoDockPaneSeam.h"
#include "VizoDockingControlBar.h"
#include "VizoMiniFrameWnd.h"
#include "VizoMultiMiniFrameWnd.h"
#include "VizoSlider.h"
#include "VizoSmartDockingManager.h"
#include "VizoSmartDockingParams.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"

#include <algorithm>

namespace {

// Accepts null, so callers can hand it the result of a failed cast and have both cases, no object
// and no window, answered by one FALSE.
BOOL DockOpsAlive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

// A pane docked by id takes the first mask that matches the id and shares
// a side with the pane's enabled alignment.
DWORD DockOpsMaskOfDockBarID(UINT nDockBarID, DWORD dwEnabled)
{
    // With AFX_IDW_DOCKBAR_TOP and an enabled alignment of 0x2000, 0x2800 & 0x2000 is not zero, so
    // the whole mask 0x2800 is returned, not just the shared bits.
    static const struct {
        UINT nID;
        DWORD dwMask;
    } kTable[] = {
        {AFX_IDW_DOCKBAR_TOP, 0x2800},
        {AFX_IDW_DOCKBAR_BOTTOM, 0x8200},
        {AFX_IDW_DOCKBAR_LEFT, 0x1400},
        {AFX_IDW_DOCKBAR_RIGHT, 0x4100},
    };
    for (const auto& entry : kTable)
        if (entry.nID == nDockBarID && (entry.dwMask & dwEnabled) != 0)
            return entry.dwMask;
    // Zero stands both for an id outside the table and for a side the pane does not enable;
    // DockControlBar docks nothing in either case.
    return 0;
}

// Keeps a dragged frame's caption on its monitor's work area: at least the
// margin stays inside on every side.
void DockOpsKeepOnWorkArea(CRect& rect, int nMargin)
{
    // GetMonitorInfo fails unless cbSize is set first. On failure the rectangle is left as it
    // came.
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    // The nearest monitor is taken, so a frame dragged off every screen still gets a work area to
    // be pulled back to.
    HMONITOR hMonitor = ::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
    if (hMonitor == nullptr || !::GetMonitorInfo(hMonitor, &mi))
        return;
    // The corrections only shift the rectangle and never resize it. With a work area from x = 0 to
    // 1920 and a margin of 16, a frame whose right edge is at 10 moves 6 to the right, and one
    // whose left edge is at 1910 moves back to 1904. The top edge gets no margin: it may not go
    // above the work area at all, or the caption could not be grabbed.
    const CRect work(mi.rcWork);
    if (rect.right < work.left + nMargin)
        rect.OffsetRect(work.left + nMargin - rect.right, 0);
    if (rect.left > work.right - nMargin)
        rect.OffsetRect(work.right - nMargin - rect.left, 0);
    if (rect.top < work.top)
        rect.OffsetRect(0, work.top - rect.top);
    if (rect.top > work.bottom - nMargin)
        rect.OffsetRect(0, work.bottom - nMargin - rect.top);
}

} // namespace

// May return null, so callers must test the result. The docking mode only decides whether a
// manager is made; one that exists is returned whatever the mode is now.
CVizoSmartDockingManager* CVizoDockManager::GetSmartDockingManager()
{
    // A new look or new system colours make the markers stale; they are
    // rebuilt at the next request, never in the middle of a drag.
    if (g_bVizoSmartDockingStale && m_pSDManager != nullptr && !m_pSDManager->IsStarted()) {
        delete m_pSDManager;
        m_pSDManager = nullptr;
        g_bVizoSmartDockingStale = FALSE;
    }
    // Made on first use, and only while smart docking is the mode: the
    // other modes never show markers.
    if (m_pSDManager == nullptr && (m_nDockMode & VIZO_DT_SMART) != 0 && DockOpsAlive(m_pParentWnd)) {
        // The configured class is used only if it derives from CVizoSmartDockingManager. If it is
        // unset, of another kind or cannot be created, the plain manager takes its place, so
        // creation below has an object in each case.
        CRuntimeClass* pRTC = CVizoSmartDockingParams::Get().m_pRTCManager;
        CObject* pObject = pRTC != nullptr && pRTC->IsDerivedFrom(RUNTIME_CLASS(CVizoSmartDockingManager))
                               ? pRTC->CreateObject()
                               : nullptr;
        m_pSDManager = DYNAMIC_DOWNCAST(CVizoSmartDockingManager, pObject);
        if (m_pSDManager == nullptr) {
            delete pObject;
            m_pSDManager = new CVizoSmartDockingManager;
        }
        m_pSDManager->Create(m_pParentWnd);
        g_bVizoSmartDockingStale = FALSE;
    }
    return m_pSDManager;
}

// Looks at the member directly instead of calling GetSmartDockingManager, so asking the question
// never creates the markers.
BOOL CVizoDockManager::IsSmartDockingStarted()
{
    return m_pSDManager != nullptr && m_pSDManager->IsStarted();
}

// The -1 for "not started" lies outside the range 0 to 3 that ControlBarFromPoint tests for.
int CVizoDockManager::GetHighlightedSmartMarker()
{
    return IsSmartDockingStarted() ? m_pSDManager->GetHighlightedMarkerNo() : -1;
}

// Undocks the bar, then takes one of three ways. A bar that can neither be resized nor float is
// just listed; a base bar is docked at a side; any other bar goes to the first dock bar that takes
// it. With an empty bar list nothing happens, not even the undocking. An nDockBarID of 0 means no
// particular dock bar is asked for.
void CVizoDockManager::DockControlBar(CVizoBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    if (pBar == nullptr || m_lstControlBars.empty())
        return;
    pBar->UndockControlBar(TRUE);
    if (!pBar->CanBeResized() && !pBar->CanFloat()) {
        AddControlBar(pBar, TRUE, FALSE, FALSE);
        return;
    }
    if (pBar->IsBaseBarKind()) {
        // The current alignment serves only when no id was given; an id replaces it with the mask
        // found for that side.
        DWORD dwAlignment = pBar->GetCurrentAlignment();
        if (nDockBarID != 0) {
            const DWORD dwMask = DockOpsMaskOfDockBarID(nDockBarID, pBar->GetEnabledAlignment());
            if (dwMask == 0)
                return;
            dwAlignment = dwMask;
        }
        VizoDockPaneSeam::DockAtSide(pBar, dwAlignment, lpRect);
        return;
    }
    // Walks a copy, because a move that adds or removes listed bars would otherwise invalidate the
    // iteration.
    for (CVizoBaseControlBar* pListed : std::vector<CVizoBaseControlBar*>(m_lstControlBars)) {
        auto* pDockBar = DYNAMIC_DOWNCAST(CVizoDockBar, pListed);
        if (pDockBar == nullptr || !DockOpsAlive(pDockBar))
            continue;
        if (nDockBarID != 0 && pDockBar->GetDockBarID() != nDockBarID)
            continue;
        // Both sides must agree: the bar to the dock bar, and the dock bar to the bar.
        if (!pBar->CanDockAt(pDockBar) || !pDockBar->CanAcceptBar(pBar))
            continue;
        // A refused move is not final; the loop goes on to the next dock bar that fits. If none
        // takes the bar, the method ends without a report.
        if (pBar->MoveToTarget(pDockBar, lpRect, VIZO_DM_RECT)) {
            pBar->InvalidateRect(nullptr, TRUE);
            return;
        }
    }
}

// The removal comes first so that the layout pass no longer finds the bar in the list. The layout
// runs even if the bar was not listed.
void CVizoDockManager::UndockControlBar(CVizoBaseControlBar* pBar)
{
    RemoveControlBar(pBar);
    AdjustDockingLayout(nullptr);
}

// Searches from the front to the back: mini frames first, then the docked bars in list order,
// where the first match wins. The point is in screen coordinates, as the window rectangles are.
CVizoBaseControlBar* CVizoDockManager::ControlBarFromPoint(CPoint pt, int nSensitivity, BOOL bExactBar,
                                                           CRuntimeClass* pRTCBarType, BOOL bCheckVisibility,
                                                           const CVizoBaseControlBar* pBarToIgnore) const
{
    // While one of the markers 0 to 3 is highlighted, no bar counts as being under the cursor.
    // Other markers, and -1 for none, let the search go on.
    if (m_pSDManager != nullptr && m_pSDManager->IsStarted()) {
        const int nMarker = m_pSDManager->GetHighlightedMarkerNo();
        if (nMarker >= 0 && nMarker < 4)
            return nullptr;
    }
    // A dragged bar's own mini frame usually lies under the cursor, so it is left out or it would
    // hide each target below it.
    const CVizoMiniFrameWnd* pIgnoreFrame = pBarToIgnore != nullptr ? pBarToIgnore->GetParentMiniFrame(TRUE) : nullptr;
    // Only the first mini frame at the point is asked. If it has no suitable bar there, the search
    // falls through to the docked bars.
    if (CVizoMiniFrameWnd* pFrame = MiniFrameFromPoint(pt, pIgnoreFrame, FALSE)) {
        CVizoBaseControlBar* pBar = pFrame->ControlBarFromPoint(pt, nSensitivity, bCheckVisibility);
        if (pBar != nullptr && pBar != pBarToIgnore && (pRTCBarType == nullptr || pBar->IsKindOf(pRTCBarType)))
            return pBar;
    }
    for (CVizoBaseControlBar* pBar : m_lstControlBars) {
        if (!DockOpsAlive(pBar) || pBar == pBarToIgnore)
            continue;
        if (pRTCBarType != nullptr && !pBar->IsKindOf(pRTCBarType))
            continue;
        if (bCheckVisibility && !pBar->IsBarVisible())
            continue;
        CRect rect;
        pBar->GetWindowRect(&rect);
        // The tolerance applies to docked bars only when no exact hit is asked for. With a
        // sensitivity of 15, a bar from x = 100 to 200 is then hit from 85 up to 214, since
        // PtInRect leaves out the right and bottom edges.
        if (!bExactBar)
            rect.InflateRect(nSensitivity, nSensitivity);
        if (rect.PtInRect(pt))
            return pBar;
    }
    return nullptr;
}

// On success the bar is returned and dwAlignment holds its side near the point. A null result
// means the alignment must not be used.
CVizoBaseControlBar* CVizoDockManager::FindBarAndSideAtPoint(CPoint pt, int nSensitivity, DWORD& dwAlignment,
                                                             CRuntimeClass* pRTCBarType,
                                                             const CVizoBaseControlBar* pBarToIgnore)
{
    dwAlignment = 0;
    // The search runs without a type filter and the type is checked afterwards. So a bar of
    // another type at the point ends the search with null, where a filtered search would have
    // looked past it.
    CVizoBaseControlBar* pBar = ControlBarFromPoint(pt, nSensitivity, TRUE, nullptr, FALSE, pBarToIgnore);
    if (pBar == nullptr || (pRTCBarType != nullptr && !pBar->IsKindOf(pRTCBarType)))
        return nullptr;
    if (!CVizoGlobalUtils::FindDockAlignment(pt, pBar, nSensitivity, this, FALSE, dwAlignment, CBRS_ALIGN_ANY))
        return nullptr;
    return pBar;
}

// The first match in list order wins, so where mini frames overlap, the order of m_lstMiniFrames
// decides which one is found.
CVizoMiniFrameWnd* CVizoDockManager::MiniFrameFromPoint(CPoint pt, const CVizoMiniFrameWnd* pExclude,
                                                        BOOL bMultiOnly) const
{
    for (CVizoMiniFrameWnd* pFrame : m_lstMiniFrames) {
        if (!DockOpsAlive(pFrame) || pFrame == pExclude || (pFrame->GetStyle() & WS_VISIBLE) == 0)
            continue;
        if (bMultiOnly && !pFrame->IsKindOf(RUNTIME_CLASS(CVizoMultiMiniFrameWnd)))
            continue;
        CRect rect;
        pFrame->GetWindowRect(&rect);
        if (rect.PtInRect(pt))
            return pFrame;
    }
    return nullptr;
}

// Tries a pane under the cursor, then the caption of a multi mini frame, then the edges of the
// frame. Go by the returned code and not by pTargetBar alone: a frame edge gives 2 with a null
// target, and a docked pane on a side that is not allowed gives 0 with the pane still set.
int CVizoDockManager::DetermineDockTarget(int x, int y, int nSensitivity, DWORD dwAllowedSides,
                                          CVizoBaseControlBar*& pTargetBar, const CVizoBaseControlBar* pBarToIgnore,
                                          CVizoBaseControlBar* pDraggedBar)
{
    const CPoint pt(x, y);
    pTargetBar = ControlBarFromPoint(pt, nSensitivity, TRUE, RUNTIME_CLASS(CVizoDockingControlBar), TRUE,
                                     pBarToIgnore);
    if (pTargetBar == nullptr) {
        // The dragged bar's own mini frame is excluded, or its caption under the cursor would be
        // offered as its target.
        const CVizoMiniFrameWnd* pOwn = pDraggedBar != nullptr ? pDraggedBar->GetParentMiniFrame(TRUE) : nullptr;
        CVizoMiniFrameWnd* pMulti = MiniFrameFromPoint(pt, pOwn, TRUE);
        // The caption counts as a target only while the frame shows exactly one bar, because that
        // bar becomes the target for result 3. With two or more, the frame edges are tried
        // instead.
        if (pMulti != nullptr && pMulti->HitTest(pt, TRUE) == HTCAPTION && pMulti->GetVisibleBarCount() == 1) {
            pTargetBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pMulti->GetFirstVisibleBar());
            if (pTargetBar != nullptr)
                return 3;
        }
    } else {
        const BOOL bFloating = pTargetBar->GetParentMiniFrame(TRUE) != nullptr;
        // A floating pane can be a target only if both it and the dragged bar have the multi-float
        // style; otherwise the search moves on to the frame edges.
        const BOOL bMulti = pDraggedBar != nullptr && (pTargetBar->GetBarStyle() & CBRS_VIZO_FLOAT_MULTI) != 0 &&
                            (pDraggedBar->GetBarStyle() & CBRS_VIZO_FLOAT_MULTI) != 0;
        if (!bFloating || bMulti) {
            if (!bFloating && (pTargetBar->GetCurrentAlignment() & dwAllowedSides) == 0)
                return 0;
            return VizoDockPaneSeam::HitTest(pTargetBar, pt, nSensitivity);
        }
    }
    // Cleared before the edge test, so that result 2 for a frame edge comes with a null target.
    // OnMoveMiniFrame relies on this pair to tell an edge from a pane's side.
    pTargetBar = nullptr;
    DWORD dwSide = 0;
    BOOL bOuter = FALSE;
    if (IsPointNearDockBar(pt, dwSide, bOuter) && (dwSide & dwAllowedSides) != 0)
        return 2;
    return 0;
}

// Tests two rectangles: the outer one around the dock bars, then the inner one they leave free.
// The outer is tried first, so where the two edges coincide the result is the outer edge. The
// tolerance is the process-wide m_nDockSensitivity, not one passed by the caller.
BOOL CVizoDockManager::IsPointNearDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const
{
    dwBarAlignment = 0;
    bOuterEdge = FALSE;
    if (m_pParentWnd == nullptr || m_pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // FindDockAlignment takes a non-const manager, hence the cast in this const method.
    auto* pSelf = const_cast<CVizoDockManager*>(this);
    CRect rectOuter = m_rectDockBarBounds;
    m_pParentWnd->ClientToScreen(&rectOuter);
    if (CVizoGlobalUtils::FindDockAlignment(point, rectOuter, m_nDockSensitivity, pSelf, TRUE, dwBarAlignment,
                                            m_dwEnabledDockBars)) {
        bOuterEdge = TRUE;
        return TRUE;
    }
    CRect rectInner = m_rectClientAreaBounds;
    m_pParentWnd->ClientToScreen(&rectInner);
    if (CVizoGlobalUtils::FindDockAlignment(point, rectInner, m_nDockSensitivity, pSelf, FALSE, dwBarAlignment,
                                            m_dwEnabledDockBars)) {
        bOuterEdge = FALSE;
        return TRUE;
    }
    // A failed search may have written to the output, so it is cleared again: FALSE comes with
    // alignment 0.
    dwBarAlignment = 0;
    return FALSE;
}

void CVizoDockManager::CalcExpectedDockedRect(CWnd* pWnd, CPoint ptMouse, CRect& rectResult, BOOL& bDrawTab,
                                              CVizoDockingControlBar** ppTargetBar)
{
    // An empty rectangle is the answer for "no docking here". It is set first, so the early
    // returns below need not touch it.
    rectResult.SetRectEmpty();
    // A negative key state means the key is down: holding Ctrl suppresses docking, here as in
    // OnMoveMiniFrame.
    if (::GetKeyState(VK_CONTROL) < 0)
        return;
    bDrawTab = FALSE;
    if (ppTargetBar != nullptr)
        *ppTargetBar = nullptr;
    if (pWnd == nullptr || m_pParentWnd == nullptr)
        return;
    auto* pDraggedFrame = DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, pWnd);
    // Floating multi frames lie above the docked panes and are asked first. If the frame gives an
    // empty rectangle, the search goes on with what lies below.
    if (CVizoMiniFrameWnd* pMulti = MiniFrameFromPoint(ptMouse, pDraggedFrame, TRUE)) {
        pMulti->CalcExpectedDockedRect(pWnd, ptMouse, rectResult, bDrawTab, ppTargetBar);
        if (!rectResult.IsRectEmpty())
            return;
    }
    CVizoBaseControlBar* pDraggedBar = pDraggedFrame != nullptr
                                           ? DYNAMIC_DOWNCAST(CVizoBaseControlBar, pDraggedFrame->GetControlBar())
                                           : DYNAMIC_DOWNCAST(CVizoBaseControlBar, pWnd);
    // The dragged bar is left out of the search only while the smart markers are up; otherwise it
    // can be found at the cursor itself.
    const CVizoBaseControlBar* pIgnore = IsSmartDockingStarted() ? pDraggedBar : nullptr;
    CVizoBaseControlBar* pBar = ControlBarFromPoint(ptMouse, m_nDockSensitivity, TRUE, nullptr, FALSE, pIgnore);
    if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pBar)) {
        // Over a pane that has a default slider, the slider works out the rectangle. If the pane
        // does not accept the dragged frame, the result stays empty and the frame edges are not
        // tried.
        if (CVizoSlider* pSlider = VizoDockPaneSeam::GetDefaultSlider(pPane)) {
            if (pDraggedFrame != nullptr && !VizoDockPaneSeam::CanAcceptMiniFrame(pPane, pDraggedFrame))
                return;
            pSlider->CalcExpectedDockedRect(pWnd, ptMouse, rectResult, bDrawTab, ppTargetBar);
            return;
        }
    }
    DWORD dwSide = 0;
    BOOL bOuter = FALSE;
    if (!IsPointNearDockBar(ptMouse, dwSide, bOuter))
        return;
    if (pDraggedBar == nullptr || (pDraggedBar->GetEnabledAlignment() & dwSide) == 0)
        return;
    CRect rectWnd;
    pWnd->GetWindowRect(&rectWnd);
    // A floating pane docks at the size it floats at (see DockGroupAtFrameEdge).
    if (pDraggedFrame != nullptr)
        rectWnd = CRect(rectWnd.TopLeft(), pDraggedFrame->GetDockedSize());
    // An outer edge gives a strip along the whole area of the dock bars, an inner edge one along
    // what they leave free. The switch then sets only the depth: for the bottom of an area from y
    // = 0 to 600 and a height of 200, top becomes 400.
    CRect rect = bOuter ? m_rectDockBarBounds : m_rectClientAreaBounds;
    // In a mirrored window client x runs from the right to the left, so the strip on the left of
    // the screen lies at the rectangle's right end.
    const BOOL bRTL = (m_pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    switch (dwSide) {
    case CBRS_ALIGN_TOP:
        rect.bottom = rect.top + rectWnd.Height();
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top = rect.bottom - rectWnd.Height();
        break;
    case CBRS_ALIGN_LEFT:
        if (bRTL)
            rect.left = rect.right - rectWnd.Width();
        else
            rect.right = rect.left + rectWnd.Width();
        break;
    case CBRS_ALIGN_RIGHT:
        if (bRTL)
            rect.right = rect.left + rectWnd.Width();
        else
            rect.left = rect.right - rectWnd.Width();
        break;
    default:
        return;
    }
    // Must come before the conversion to the screen, because the clamp compares with
    // m_rectClientAreaBounds, which is in client coordinates.
    ClampDockedRect(rect, dwSide);
    m_pParentWnd->ClientToScreen(&rect);
    rectResult = rect;
}

// The rectangle is in the client coordinates of the frame. The alignment is reduced to its side
// bits, so callers may pass a full bar style.
BOOL CVizoDockManager::ClampDockedRect(CRect& rect, DWORD dwAlignment)
{
    const BOOL bRTL = m_pParentWnd != nullptr && m_pParentWnd->GetSafeHwnd() != nullptr &&
                      (m_pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    return CVizoDockClamp::ClampDockedRect(rect, dwAlignment & CBRS_ALIGN_ANY, m_rectClientAreaBounds,
                                           VIZOGetGlobalData().m_nCoveredMainWndClientAreaPercent, bRTL);
}

// The docking decision is spread over repeated calls during a drag: the last target, the last
// status and the clock are kept in members, and docking happens only once the same target has been
// held long enough. TRUE is also the answer while waiting or when there is nothing to dock, so it
// does not mean that the frame was docked.
BOOL CVizoDockManager::OnMoveMiniFrame(CWnd* pFrame)
{
    auto* pMiniFrame = DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, pFrame);
    if (::GetKeyState(VK_CONTROL) < 0 || pMiniFrame == nullptr || !DockOpsAlive(pMiniFrame))
        return TRUE;
    CRect rectFrame;
    pMiniFrame->GetWindowRect(&rectFrame);
    CRect rectBorder;
    pMiniFrame->CalcBorderSize(rectBorder);
    // A border of 4 at the top gives a margin of 16, one of 23 gives 23.
    const int nMargin = std::max<int>(rectBorder.top, 16);
    CRect rectAdjusted = rectFrame;
    DockOpsKeepOnWorkArea(rectAdjusted, nMargin);
    // Comparing the top left corners is enough, since the correction never changes the size. The
    // window is moved only if needed.
    if (rectAdjusted.TopLeft() != rectFrame.TopLeft())
        pMiniFrame->SetWindowPos(nullptr, rectAdjusted.left, rectAdjusted.top, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    auto* pBar = DYNAMIC_DOWNCAST(CVizoControlBar, pMiniFrame->GetControlBar());
    const BOOL bSmart = IsSmartDockingStarted();
    // Joining another multi frame is tried for content that is not a CVizoControlBar, and, without
    // smart docking, for a pane that can float in groups.
    if (pBar == nullptr || (!bSmart && pBar->IsKindOf(RUNTIME_CLASS(CVizoDockingControlBar)) &&
                            (pBar->GetBarStyle() & CBRS_VIZO_FLOAT_MULTI) != 0)) {
        CPoint pt;
        ::GetCursorPos(&pt);
        CVizoMiniFrameWnd* pCandidate = MiniFrameFromPoint(pt, pMiniFrame, TRUE);
        if (pCandidate != nullptr && pCandidate->GetOwner() == pMiniFrame->GetOwner()) {
            auto* pMulti = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, pCandidate);
            if (pMulti == nullptr)
                return TRUE;
            const DWORD dwNow = DockClockNow();
            // The first call over a frame only starts the clock; with no time elapsed, it then
            // returns below.
            if (m_pLastMultiMiniFrame == nullptr) {
                m_pLastMultiMiniFrame = pMulti;
                m_clkLastTime = dwNow;
            }
            if (m_pLastMultiMiniFrame != pMulti)
                return TRUE;
            // The unsigned difference stays right when the clock wraps around. The wait must be
            // exceeded: with 220 ms and a start at 1000, time 1220 still waits and 1221 goes on.
            if (dwNow - m_clkLastTime <= static_cast<DWORD>(m_nTimeOutBeforeDockingBarDock))
                return TRUE;
            auto* pDraggedMulti = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, pMiniFrame);
            const BOOL bResult = pDraggedMulti != nullptr ? pMulti->AddMiniFrame(pDraggedMulti, 0) : FALSE;
            m_clkLastTime = DockClockNow();
            m_pLastMultiMiniFrame = nullptr;
            return bResult;
        }
    }
    // The cursor is over no multi frame to join, so the candidate is forgotten and the wait starts
    // afresh when the cursor comes back.
    m_pLastMultiMiniFrame = nullptr;
    if (pBar == nullptr || (pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY) == 0)
        return TRUE;

    CVizoDockBar* pTargetDockBar = nullptr;
    // A dock bar at the cursor comes first and is status 1; only without one are panes and frame
    // edges looked at.
    int nStatus = pBar->FindDockBarAtCursor(m_nDockSensitivity, pTargetDockBar) ? 1 : 0;
    CVizoBaseControlBar* pTarget = pTargetDockBar;
    if (pTarget == nullptr) {
        CPoint pt;
        ::GetCursorPos(&pt);
        nStatus = DetermineDockTarget(pt.x, pt.y, m_nDockSensitivity, pBar->GetEnabledAlignment(), pTarget, pBar, pBar);
    }
    if (pTarget == pBar)
        nStatus = 0;

    // The wait applies to dock bars, panes and frame edges, the last being a null target with
    // status 2. While the smart markers are up there is none.
    if ((pTarget != nullptr || nStatus == 2) && !bSmart &&
        (pTarget == nullptr || pTarget->IsKindOf(RUNTIME_CLASS(CVizoDockBar)) ||
         pTarget->IsKindOf(RUNTIME_CLASS(CVizoDockingControlBar)))) {
        const BOOL bIntoDockBar = pTarget != nullptr && pTarget->IsKindOf(RUNTIME_CLASS(CVizoDockBar));
        const int nDelay = bIntoDockBar ? m_nTimeOutBeforeToolBarDock : m_nTimeOutBeforeDockingBarDock;
        // A new target or status restarts both clock and timer. The status has to be compared too:
        // a frame edge has a null target, just like no target at all, and only the 2 tells them
        // apart.
        if (pTarget != m_pLastTargetBar || nStatus != m_statusLast) {
            m_pLastTargetBar = pTarget;
            m_statusLast = nStatus;
            m_clkLastTime = DockClockNow();
            pMiniFrame->SetDockTimer(static_cast<UINT>(nDelay));
        }
        // Here reaching the delay is enough: with 200 ms and a start at 1000, time 1199 waits and
        // 1200 docks.
        if (DockClockNow() - m_clkLastTime < static_cast<DWORD>(nDelay))
            return TRUE;
    }
    // The wait is over or was not needed. Its state is cleared before docking, so that the next
    // move starts a new wait.
    m_pLastTargetBar = nullptr;
    m_statusLast = 0;
    m_clkLastTime = DockClockNow();
    pMiniFrame->KillDockTimer();

    if (nStatus == 1 && pTarget != nullptr && pTarget->IsKindOf(RUNTIME_CLASS(CVizoDockBar))) {
        pMiniFrame->DockToTarget(0, nullptr, TRUE);
        // If the dock bar does not take the bar, control falls through to the last DockToTarget
        // call.
        if (pBar->MoveToTargetByMouse(pTarget))
            return FALSE;
    } else if (nStatus == 2 && !bSmart) {
        return pMiniFrame->DockToTarget(1, pTarget);
    } else if (nStatus == 3 && !bSmart) {
        const BOOL bResult = pMiniFrame->DockToTarget(2, pTarget);
        AdjustDockingLayout(nullptr);
        return bResult;
    }
    return pMiniFrame->DockToTarget(0, pTarget);
}

// Puts a button for the pane on a toolbar in the auto-hide dock bar of the pane's side, then moves
// its slider to the auto-hide list. Passing pCurrAutoHideToolBar adds the pane to that toolbar
// instead of making one. Returns null if that side has no auto-hide dock bar or the toolbar cannot
// be made.
CVizoAutoHideToolBar* CVizoDockManager::AutoHideBar(CVizoDockingControlBar* pBar,
                                                    CVizoAutoHideToolBar* pCurrAutoHideToolBar)
{
    if (!DockOpsAlive(pBar) || m_pParentWnd == nullptr)
        return nullptr;
    const DWORD dwSide = pBar->GetCurrentAlignment();
    auto* pAutoHideDockBar = DYNAMIC_DOWNCAST(CVizoAutoHideDockBar, FindDockBar(dwSide, FALSE));
    if (pAutoHideDockBar == nullptr)
        return nullptr;
    CVizoAutoHideToolBar* pToolBar = pCurrAutoHideToolBar;
    const BOOL bNew = pToolBar == nullptr;
    if (bNew) {
        if (m_pAutoHideToolbarRTC == nullptr || !m_pAutoHideToolbarRTC->IsDerivedFrom(RUNTIME_CLASS(CVizoAutoHideToolBar)))
            return nullptr;
        pToolBar = DYNAMIC_DOWNCAST(CVizoAutoHideToolBar, m_pAutoHideToolbarRTC->CreateObject());
        if (pToolBar == nullptr)
            return nullptr;
        if (!pToolBar->CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_pParentWnd, 1, 0,
                                        nullptr)) {
            // Deleted by hand only if no window was made, since bars with a window delete
            // themselves.
            if (pToolBar->GetSafeHwnd() == nullptr)
                delete pToolBar;
            return nullptr;
        }
    }
    pToolBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    CVizoSlider* pSlider = VizoDockPaneSeam::GetDefaultSlider(pBar);
    pToolBar->AddPaneButton(pBar, dwSide);
    // A toolbar passed in already has its place; only a new one is moved into the dock bar, which
    // is shown first if it was hidden.
    if (bNew) {
        if ((pAutoHideDockBar->GetStyle() & WS_VISIBLE) == 0)
            pAutoHideDockBar->ShowWindow(SW_SHOW);
        pToolBar->MoveToTarget(pAutoHideDockBar, nullptr, VIZO_DM_RECT);
    }
    // Runs with the button in place and before AlignAutoHideSlider, which reads the bounds of the
    // dock bars.
    AdjustDockingLayout(nullptr);
    if (pSlider != nullptr) {
        // The third argument selects the auto-hide list, which is the one HideAutoHideBars walks.
        AddControlBar(pSlider, TRUE, TRUE, FALSE);
        AlignAutoHideSlider(pSlider, TRUE);
    }
    // The order matters: the slider is raised last, so it lies above the pane and can be grabbed.
    pBar->BringWindowToTop();
    if (DockOpsAlive(pSlider))
        pSlider->BringWindowToTop();
    return pToolBar;
}

// The first layout sizes the slider from its fixed size and lets it place itself. Later calls keep
// the depth, stretch slider and pane along the edge and shift both to the bounds. The work is done
// in screen coordinates.
void CVizoDockManager::AlignAutoHideSlider(CVizoSlider* pDefaultSlider, BOOL bIsFirstLayout)
{
    if (!DockOpsAlive(pDefaultSlider) || m_pParentWnd == nullptr)
        return;
    const DWORD dwSide = pDefaultSlider->GetCurrentAlignment();
    CRect rectBounds = m_rectDockBarBounds;
    m_pParentWnd->ClientToScreen(&rectBounds);
    if (bIsFirstLayout) {
        const BOOL bHorz = (dwSide & CBRS_ORIENT_HORZ) != 0;
        CRect rect;
        pDefaultSlider->GetWindowRect(&rect);
        const CSize size = pDefaultSlider->CalcFixedSize(FALSE, bHorz);
        // The edge on the docking side stays and the opposite one moves: at the top, a slider with
        // top at 50 and a fixed height of 120 gets its bottom at 170.
        if (bHorz) {
            if (dwSide & CBRS_ALIGN_TOP)
                rect.bottom = rect.top + size.cy;
            else
                rect.top = rect.bottom - size.cy;
        } else if (dwSide & CBRS_ALIGN_LEFT) {
            rect.right = rect.left + size.cx;
        } else {
            rect.left = rect.right - size.cx;
        }
        AlignRectToClient(rectBounds, rect, dwSide, bHorz, TRUE);
        HDWP hdwp = nullptr;
        pDefaultSlider->RepositionDefaultSlider(rect, hdwp);
        return;
    }
    CVizoDockingControlBar* pPane = pDefaultSlider->GetFirstControlBar();
    CWnd* pParent = pDefaultSlider->GetParent();
    if (!DockOpsAlive(pPane) || pParent == nullptr)
        return;
    CRect rectSlider;
    pDefaultSlider->GetWindowRect(&rectSlider);
    CRect rectPane;
    pPane->GetWindowRect(&rectPane);
    const BOOL bHorz = pDefaultSlider->IsHorizontal();
    // Only the direction along the edge is stretched here; the depth of both rectangles stays as
    // it is.
    for (CRect* pRect : {&rectSlider, &rectPane}) {
        if (bHorz) {
            pRect->left = rectBounds.left;
            pRect->right = rectBounds.right;
        } else {
            pRect->top = rectBounds.top;
            pRect->bottom = rectBounds.bottom;
        }
    }
    int dx = 0;
    int dy = 0;
    switch (dwSide) {
    case CBRS_ALIGN_LEFT:
        dx = rectBounds.left - rectSlider.left;
        break;
    case CBRS_ALIGN_TOP:
        dy = rectBounds.top - rectSlider.top;
        break;
    case CBRS_ALIGN_RIGHT:
        dx = rectBounds.right - rectSlider.right;
        break;
    default:
        dy = rectBounds.bottom - rectSlider.bottom;
        break;
    }
    // Both get the same offset, so the pane keeps its place relative to the slider. With bounds
    // starting at 100 and a left slider at 130, both move by -30.
    rectSlider.OffsetRect(dx, dy);
    rectPane.OffsetRect(dx, dy);
    // Both rectangles are converted with the slider's parent, so the pane must be a child of the
    // same window.
    pParent->ScreenToClient(&rectSlider);
    pParent->ScreenToClient(&rectPane);
    pDefaultSlider->SetBarWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(), rectSlider.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
    pPane->SetBarWindowPos(nullptr, rectPane.left, rectPane.top, rectPane.Width(), rectPane.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    // Comes last, because the pane lays out its contents for the size just set.
    pPane->RecalcBarLayout();
}

// Slides in each visible auto-hidden pane but the excluded one. The list is copied because sliding
// may change it, and only the first pane of a slider is looked at.
void CVizoDockManager::HideAutoHideBars(CVizoDockingControlBar* pBarToExclude, BOOL bImmediately)
{
    for (CVizoBaseControlBar* pListed : std::vector<CVizoBaseControlBar*>(m_lstAutoHideBars)) {
        auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, pListed);
        if (!DockOpsAlive(pSlider))
            continue;
        CVizoDockingControlBar* pPane = pSlider->GetFirstControlBar();
        if (pPane == nullptr || pPane == pBarToExclude || !DockOpsAlive(pPane) || !pPane->IsWindowVisible())
            continue;
        VizoDockPaneSeam::Slide(pPane, FALSE, !bImmediately);
    }
}

// Walks the list backwards, raising each bar in turn, so the first matching bar in the list ends
// on top. An alignment of 0 raises bars on all sides.
void CVizoDockManager::BringBarsToTop(DWORD dwAlignment, BOOL bExcludeDockedBars)
{
    dwAlignment &= CBRS_ALIGN_ANY;
    BOOL bSkipping = bExcludeDockedBars;
    for (auto it = m_lstControlBars.rbegin(); it != m_lstControlBars.rend(); ++it) {
        CVizoBaseControlBar* pBar = *it;
        if (!DockOpsAlive(pBar))
            continue;
        // Only the run of control bars and sliders at the end of the list is skipped. The first
        // bar of neither kind ends the skipping for good, so control bars and sliders listed
        // before it are raised too.
        if (bSkipping) {
            if (pBar->IsKindOf(RUNTIME_CLASS(CVizoControlBar)) || pBar->IsKindOf(RUNTIME_CLASS(CVizoSlider)))
                continue;
            bSkipping = FALSE;
        }
        if (dwAlignment == 0 || pBar->GetCurrentAlignment() == dwAlignment)
            pBar->BringWindowToTop();
    }
}
