/*
 * Shows where a dragged window would land: as an outline on the screen, as the smart docking place
 * marker, or as a placeholder tab in a tabbed pane. AttachToWindow has to find the dock manager
 * first, since MoveDragFrame and EndDrawDragFrame return at once without one. Each MoveDragFrame
 * asks the manager for the expected rectangle and target, takes back feedback that no longer fits,
 * and shows the new one. m_nInsertedTabID other than -1 means tab feedback is showing on
 * m_pTargetBar, while m_rectShown remembers the outline now on the screen. EndDrawDragFrame
 * removes the feedback and keeps the result in m_bDockToTab and m_pOldTargetBar.
 */
#include "VizoDragFrameImpl.h"

#include "VizoControlBar.h"
#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoSDPlaceMarkerWnd.h"
#include "VizoBaseTabbedBar.h"
#include "VizoMiniFrameWnd.h"
#include "VizoMultiMiniFrameWnd.h"
#include "VizoDummyDockingControlBar.h"
#include "VizoBaseTabWnd.h"
#include "VizoSmartDockingManager.h"

#include "AfxWin.h"

#include <cstdlib>

namespace {

// The outline drawn on the screen, as a one-pixel-wider frame than a
// window border so that it shows on any background.
const SIZE kDragFrameOutline = {4, 4};

} // namespace

CVizoDragFrameImpl::CVizoDragFrameImpl()
{
    // Empty rectangles carry meaning here: an empty m_rectDrag says the drag has not passed its
    // threshold yet, an empty m_rectShown that no outline is on the screen.
    m_rectDrag.SetRectEmpty();
    m_rectExpectedDocked.SetRectEmpty();
    m_rectShown.SetRectEmpty();
}

// The outline is erased first, as it would otherwise stay on the screen. The placeholder's tab is
// removed before its window is destroyed and the object deleted, so that the tab window does not
// keep a pointer to a deleted pane.
CVizoDragFrameImpl::~CVizoDragFrameImpl()
{
    EraseShownOutline();
    if (m_pPlaceholderPane != nullptr) {
        // A tab still naming the stand-in goes with it.
        auto* pTabbed = m_pTargetBar != nullptr && ::IsWindow(m_pTargetBar->GetSafeHwnd())
                            ? DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, m_pTargetBar)
                            : nullptr;
        CVizoBaseTabWnd* pTabWnd = pTabbed != nullptr ? pTabbed->GetTabWndImpl() : nullptr;
        if (pTabWnd != nullptr && pTabWnd->GetSafeHwnd() != nullptr && m_pPlaceholderPane->GetSafeHwnd() != nullptr) {
            const int iTab = pTabWnd->GetTabFromHwnd(m_pPlaceholderPane->GetSafeHwnd());
            // The index found by handle is checked against the pane pointer, so that no other
            // pane's tab is removed.
            if (iTab >= 0 && pTabWnd->GetTabWnd(iTab) == m_pPlaceholderPane)
                pTabWnd->RemoveTab(iTab, TRUE);
        }
        if (m_pPlaceholderPane->GetSafeHwnd() != nullptr)
            m_pPlaceholderPane->DestroyWindow();
        delete m_pPlaceholderPane;
        m_pPlaceholderPane = nullptr;
    }
    if (m_pWndDummy != nullptr) {
        if (m_pWndDummy->GetSafeHwnd() != nullptr)
            m_pWndDummy->DestroyWindow();
        delete m_pWndDummy;
        m_pWndDummy = nullptr;
    }
}

void CVizoDragFrameImpl::AttachToWindow(CWnd* pDraggedWnd)
{
    m_pDraggedWnd = pDraggedWnd;
    // Cleared before the checks, so a window that leads to no frame leaves no manager from an
    // earlier drag behind.
    m_pDockManager = nullptr;
    if (pDraggedWnd == nullptr || pDraggedWnd->GetSafeHwnd() == nullptr)
        return;
    CWnd* pFrame = nullptr;
    if (pDraggedWnd->IsKindOf(RUNTIME_CLASS(CVizoMiniFrameWnd))) {
        pFrame = pDraggedWnd->GetOwner();
    } else if (pDraggedWnd->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar))) {
        auto* pBar = static_cast<CVizoBaseControlBar*>(pDraggedWnd);
        // A bar inside a mini frame reaches the main frame through the mini frame's owner; a bar
        // that is not in one uses its own dock site.
        if (CVizoMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE))
            pFrame = pMiniFrame->GetOwner();
        else
            pFrame = pBar->GetDockSiteFrameWnd();
    }
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        m_pDockManager = static_cast<CVizoDockManager*>(VizoFrameNeighbour::Get().GetDockManager(pFrame));
}

// TRUE also guarantees that m_pDockManager and its smart docking manager are not null; the callers
// use both without testing them again.
BOOL CVizoDragFrameImpl::IsSmartDocking() const
{
    if (m_pDockManager == nullptr)
        return FALSE;
    CVizoSmartDockingManager* pSDManager = m_pDockManager->GetSmartDockingManager();
    return pSDManager != nullptr && pSDManager->IsStarted();
}

// Resets fields only and draws nothing. m_rectShown is left alone so that an outline still on the
// screen can be erased later, and the placeholder pane is kept for reuse.
void CVizoDragFrameImpl::ResetState()
{
    m_ptOffset = CPoint(-1, -1);
    m_rectDrag.SetRectEmpty();
    m_rectExpectedDocked.SetRectEmpty();
    m_pOldTargetBar = nullptr;
    m_pTargetBar = nullptr;
    m_bDragStarted = FALSE;
    m_bDragStartedBefore = FALSE;
    m_nInsertedTabID = -1;
}

// Makes at most one pane. When no frame is found or the creation fails, m_pPlaceholderPane stays
// null; MoveDragFrame then tries again on its next call, and AddPlaceholderTab falls back to
// showing a rectangle.
void CVizoDragFrameImpl::CreatePlaceholderPane()
{
    if (m_pPlaceholderPane != nullptr || m_pDraggedWnd == nullptr)
        return;
    // The frame above the dragged window holds the hidden stand-in.
    CWnd* pFrame = nullptr;
    if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, m_pDraggedWnd))
        pFrame = pMiniFrame->GetDockSite();
    else if (auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, m_pDraggedWnd))
        pFrame = pBar->GetDockSiteFrameWnd();
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return;
    auto* pPane = new CVizoDummyDockingControlBar;
    if (!pPane->CreatePlaceholder(pFrame)) {
        delete pPane;
        return;
    }
    m_pPlaceholderPane = pPane;
}

BOOL CVizoDragFrameImpl::IsPlaceholderTabTarget(CWnd* pTarget)
{
    auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pTarget);
    if (pTabbed == nullptr || pTabbed->GetTabWndImpl() == nullptr)
        return FALSE;
    // A single tab shows as a plain pane; a pane that draws its tabs its
    // own way takes a placeholder from the first tab on.
    const int nTabs = pTabbed->GetTabsNum();
    // Two tabs give TRUE; one tab gives TRUE only when DefaultTrueOptionG answers FALSE; no tabs
    // give FALSE.
    return nTabs > 1 || (nTabs >= 1 && !pTabbed->DefaultTrueOptionG());
}

void CVizoDragFrameImpl::MoveDragFrame(BOOL bForceMove)
{
    if (m_pDraggedWnd == nullptr || m_pDraggedWnd->GetSafeHwnd() == nullptr || m_pDockManager == nullptr)
        return;
    // Starts empty on each move; only EndDrawDragFrame fills it, with the last target found.
    m_pOldTargetBar = nullptr;
    if (m_pPlaceholderPane == nullptr)
        CreatePlaceholderPane();

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    // m_ptOffset holds the cursor position of the last move that was handled, so delta is the
    // distance since then.
    const CSize delta = ptCursor - m_ptOffset;
    // The threshold counts only until m_rectDrag is filled, and reaching it on one axis is enough.
    // With both metrics at 4, a move of (3, 2) is ignored and (4, 0) starts the drag. Ignored
    // moves leave m_ptOffset unchanged, so small steps add up.
    if (std::abs(delta.cx) < ::GetSystemMetrics(SM_CXDRAG) && std::abs(delta.cy) < ::GetSystemMetrics(SM_CYDRAG) &&
        m_rectDrag.IsRectEmpty() && !bForceMove)
        return;

    m_bDragStarted = TRUE;

    if (m_rectDrag.IsRectEmpty()) {
        m_pDraggedWnd->GetWindowRect(&m_rectDrag);
        if (m_pDraggedWnd->IsKindOf(RUNTIME_CLASS(CVizoControlBar))) {
            auto* pBar = static_cast<CVizoControlBar*>(m_pDraggedWnd);
            if (pBar->IsDocked()) {
                // A docked bar is stretched along its dock site, so the outline takes the size it
                // last had when floating, at the present top left corner.
                const CSize sizeFloat = pBar->GetRecentDockInfo().m_rectRecentFloatingRect.Size();
                m_rectDrag = CRect(m_rectDrag.TopLeft(), sizeFloat);
                // The smaller floating size may no longer reach the point where the bar was
                // grabbed. With left at 100, a width of 200 and the grab at x = 500, the shift is
                // 500 - 5 - 100 = 395; left becomes 495 and the cursor lies 5 pixels inside.
                if (!m_rectDrag.PtInRect(m_ptOffset))
                    m_rectDrag.OffsetRect(m_ptOffset.x - 5 - m_rectDrag.left, 0);
            }
        }
    }

    CRect rectDocked;
    rectDocked.SetRectEmpty();
    BOOL bDrawTab = FALSE;
    CVizoDockingControlBar* pTarget = nullptr;
    m_pDockManager->CalcExpectedDockedRect(m_pDraggedWnd, ptCursor, rectDocked, bDrawTab, &pTarget);
    // Old tab feedback has to go before the new target is handled: removal sets m_nInsertedTabID
    // back to -1, and AddPlaceholderTab does nothing while it has another value.
    if (m_nInsertedTabID != -1 && (pTarget != m_pTargetBar || !bDrawTab))
        RemovePlaceholderTab(m_pTargetBar);
    // Stored before the early return below, so that EndDrawDragFrame knows the target for tab
    // feedback as well.
    m_pFinalTargetBar = pTarget;
    // Mini frames and windows that are not control bars qualify; a control bar does only if it is
    // of the docking pane kind. Other bars get the rectangle even over a tab target.
    const BOOL bConsiderTarget = m_pDraggedWnd->IsKindOf(RUNTIME_CLASS(CVizoMiniFrameWnd)) ||
                                 !m_pDraggedWnd->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar)) ||
                                 static_cast<CVizoBaseControlBar*>(m_pDraggedWnd)->IsDockingPaneKind();
    if (bConsiderTarget && pTarget != nullptr && bDrawTab) {
        if (IsPlaceholderTabTarget(pTarget)) {
            AddPlaceholderTab(static_cast<CVizoBaseTabbedBar*>(pTarget), !m_bDragStartedBefore);
        } else if (!m_bTargetShown || m_pTargetBar != pTarget) {
            // A plain pane that takes the window as a tab shows its rectangle.
            if (m_bDragStartedBefore)
                EraseShownOutline();
            m_pTargetBar = pTarget;
            ShowDockTarget(pTarget, FALSE);
            // Not a tab index here, only a value other than -1. m_bTargetShown tells
            // RemovePlaceholderTab to erase a rectangle instead of looking for a tab.
            m_nInsertedTabID = 1;
        }
        m_bDragStartedBefore = TRUE;
        m_ptOffset = ptCursor;
        return;
    }
    m_bDragStartedBefore = TRUE;

    m_rectDrag.OffsetRect(delta);
    m_ptOffset = ptCursor;
    m_rectExpectedDocked = rectDocked;
    CRect rectShow = m_rectExpectedDocked;
    if (rectShow.IsRectEmpty()) {
        rectShow = m_rectDrag;
        // m_rectDrag stays put while tab feedback is showing, so the cursor may have left it. The
        // shown copy is then centred under the cursor: 200 wide with the cursor at x = 500 gives
        // left = 400, with the top 5 pixels above the cursor.
        if (!rectShow.PtInRect(ptCursor)) {
            const int cx = rectShow.Width();
            const int cy = rectShow.Height();
            rectShow = CRect(CPoint(ptCursor.x - cx / 2, ptCursor.y - 5), CSize(cx, cy));
        }
    }
    // While smart docking runs, a position that would not dock draws nothing here; without it the
    // drag rectangle itself is shown.
    if (!(IsSmartDocking() && m_rectExpectedDocked.IsRectEmpty()))
        ShowOutline(rectShow, 1);
}

void CVizoDragFrameImpl::EraseShownOutline()
{
    // Must return when nothing is shown: because drawing inverts the screen, a second erase would
    // put the outline back.
    if (m_rectShown.IsRectEmpty())
        return;
    CWindowDC dc(nullptr);
    if (dc.GetSafeHdc() != nullptr) {
        // Drawing the same frame again erases it.
        dc.DrawDragRect(&m_rectShown, kDragFrameOutline, nullptr, kDragFrameOutline);
    }
    m_rectShown.SetRectEmpty();
}

void CVizoDragFrameImpl::ShowOutline(const CRect& rect, int /*nStyle*/)
{
    // The place marker stands in for the outline during smart docking; m_rectShown is not touched,
    // so EraseShownOutline has nothing to undo for it.
    if (IsSmartDocking()) {
        if (!rect.IsRectEmpty())
            m_pDockManager->GetSmartDockingManager()->ShowPlaceAt(rect);
        else
            m_pDockManager->GetSmartDockingManager()->HidePlace();
        return;
    }
    if (rect.IsRectEmpty()) {
        EraseShownOutline();
        return;
    }
    if (rect == m_rectShown)
        return;
    CWindowDC dc(nullptr);
    if (dc.GetSafeHdc() == nullptr)
        return;
    // Given the previous rectangle, DrawDragRect removes the old frame and draws the new one in
    // one call; null says there is no old frame to remove.
    if (m_rectShown.IsRectEmpty())
        dc.DrawDragRect(&rect, kDragFrameOutline, nullptr, kDragFrameOutline);
    else
        dc.DrawDragRect(&rect, kDragFrameOutline, &m_rectShown, kDragFrameOutline);
    m_rectShown = rect;
}

void CVizoDragFrameImpl::ShowDockTarget(CWnd* pTarget, BOOL bErase)
{
    // Erasing needs no target, as m_rectShown already knows what to remove; pTarget is not used on
    // this path.
    if (bErase) {
        EraseShownOutline();
        m_bTargetShown = FALSE;
        return;
    }
    if (pTarget == nullptr || pTarget->GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    pTarget->GetWindowRect(&rect);
    ShowOutline(rect, 3);
    m_bTargetShown = TRUE;
}

void CVizoDragFrameImpl::AddPlaceholderTab(CVizoBaseTabbedBar* pTabbedBar, BOOL bFirstTime)
{
    // Only one piece of tab feedback may exist at a time; RemovePlaceholderTab must run before
    // another target can get one.
    if (m_nInsertedTabID != -1 || pTabbedBar == nullptr || pTabbedBar->GetSafeHwnd() == nullptr)
        return;
    if (!bFirstTime) {
        EraseShownOutline();
        if (IsSmartDocking())
            m_pDockManager->GetSmartDockingManager()->HidePlace();
    }
    if (m_pPlaceholderPane == nullptr)
        CreatePlaceholderPane();
    CVizoBaseTabWnd* pTabWnd = pTabbedBar->GetTabWndImpl();
    if (m_pPlaceholderPane == nullptr || pTabWnd == nullptr || pTabWnd->GetSafeHwnd() == nullptr) {
        // Without a stand-in the tabbed pane shows as a docking target.
        ShowDockTarget(pTabbedBar, FALSE);
        m_nInsertedTabID = 1;
        m_pTargetBar = pTabbedBar;
        return;
    }
    // The tab carries the dragged pane's label (a group's first pane).
    CWnd* pLabelled = m_pDraggedWnd;
    if (auto* pMulti = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, m_pDraggedWnd))
        pLabelled = pMulti->GetFirstVisibleBar();
    else if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, m_pDraggedWnd))
        pLabelled = pMiniFrame->GetControlBar();
    CString strLabel;
    if (pLabelled != nullptr)
        CVizoDockingControlBar::GetBarText(pLabelled, strLabel, 2);
    pTabWnd->AddTab(m_pPlaceholderPane, strLabel, -1, FALSE);
    // Hidden so that only the tab stands for the window; RemovePlaceholderTab shows it again.
    if (IsSmartDocking())
        m_pDraggedWnd->ShowWindow(SW_HIDE);
    // The index of the last tab, where the new one is expected: three tabs become four and the
    // index is 3. RemovePlaceholderTab checks it before relying on it.
    m_nInsertedTabID = pTabWnd->GetTabsNum() - 1;
    m_pTargetBar = pTabbedBar;
}

// Gives a tabbed pane a placeholder however many tabs it has, unlike MoveDragFrame, which asks
// IsPlaceholderTabTarget first. Another window gets a rectangle, unless one is already showing.
void CVizoDragFrameImpl::ShowTargetForWindow(CWnd* pWnd)
{
    if (pWnd == nullptr)
        return;
    if (pWnd->IsKindOf(RUNTIME_CLASS(CVizoBaseTabbedBar))) {
        AddPlaceholderTab(static_cast<CVizoBaseTabbedBar*>(pWnd), TRUE);
    } else if (!m_bTargetShown) {
        ShowDockTarget(pWnd, FALSE);
        m_nInsertedTabID = 1;
        m_pTargetBar = pWnd;
    }
}

void CVizoDragFrameImpl::RemovePlaceholderTab(CWnd* pTarget)
{
    // Called without a target, it works on the pane that now has the feedback.
    if (pTarget == nullptr)
        pTarget = m_pTargetBar;
    if (pTarget == nullptr) {
        m_nInsertedTabID = -1;
        m_pTargetBar = nullptr;
        return;
    }
    if (m_nInsertedTabID != -1) {
        auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pTarget);
        CVizoBaseTabWnd* pTabWnd = pTabbed != nullptr ? pTabbed->GetTabWndImpl() : nullptr;
        // Tells a real placeholder tab from a rectangle, which AddPlaceholderTab may also have
        // shown for a tabbed pane.
        if (pTabWnd != nullptr && !m_bTargetShown && m_pPlaceholderPane != nullptr) {
            if (m_pPlaceholderPane->GetSafeHwnd() != nullptr)
                m_pPlaceholderPane->ShowWindow(SW_HIDE);
            // Only the placeholder's own tab goes, wherever it now stands.
            if (pTabWnd->GetSafeHwnd() != nullptr) {
                int iTab = m_nInsertedTabID;
                // The stored index may have gone stale if tabs were added, removed or moved
                // meanwhile, so the tab is then looked up by window handle.
                if (pTabWnd->GetTabWnd(iTab) != m_pPlaceholderPane)
                    iTab = pTabWnd->GetTabFromHwnd(m_pPlaceholderPane->GetSafeHwnd());
                if (iTab >= 0 && pTabWnd->GetTabWnd(iTab) == m_pPlaceholderPane)
                    pTabWnd->RemoveTab(iTab, TRUE);
            }
        } else {
            ShowDockTarget(pTarget, TRUE);
        }
        if (IsSmartDocking() && m_pDraggedWnd != nullptr && m_pDraggedWnd->GetSafeHwnd() != nullptr)
            m_pDraggedWnd->ShowWindow(SW_SHOWNOACTIVATE);
    }
    m_nInsertedTabID = -1;
    m_pTargetBar = nullptr;
}

void CVizoDragFrameImpl::EndDrawDragFrame(BOOL bClearInternalRects)
{
    if (m_pDockManager == nullptr)
        return;
    if (IsSmartDocking())
        m_pDockManager->GetSmartDockingManager()->HidePlace();
    // Has to come before RemovePlaceholderTab, which sets the index back to -1 and with it loses
    // the sign that the drop was over a tab target.
    if (m_nInsertedTabID != -1)
        m_bDockToTab = TRUE;
    // With FALSE the placeholder tab, the rectangles and the final target all stay as they are;
    // only the drawn outline or place marker goes.
    if (bClearInternalRects) {
        RemovePlaceholderTab();
        m_rectDrag.SetRectEmpty();
        m_rectExpectedDocked.SetRectEmpty();
        m_pOldTargetBar = m_pFinalTargetBar;
        m_pFinalTargetBar = nullptr;
    }
    EraseShownOutline();
    m_bDragStarted = FALSE;
}
