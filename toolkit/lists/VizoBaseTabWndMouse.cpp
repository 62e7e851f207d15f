// The mouse rules of the tab row: clicks, close buttons, dragging a tab to
// reorder it, tearing it off, renaming in place and multiple selection.
#include "VizoBaseTabWnd.h"

#include "VizoBaseTabbedBar.h"
#include "VizoControlBar.h"
#include "VizoDockingControlBar.h"
#include "VizoEdit.h"
#include "VizoMiniFrameWnd.h"
#include "VizoMultiMiniFrameWnd.h"
#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"

#include "AfxWin.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The class is looked up by name in MFC's runtime class list, so its header is not needed here. A
// null window or an unregistered name gives FALSE.
BOOL TabMouseIsKindOf(const CWnd* pWnd, const char* pszClass)
{
    if (!pWnd)
        return FALSE;
    const CRuntimeClass* pClass = CRuntimeClass::FromName(pszClass);
    return pClass && pWnd->IsKindOf(pClass);
}

} // namespace

// ---- activation by click ----

BOOL CVizoBaseTabWnd::ActivateByClick(int iTab, BOOL bWithFocus)
{
    // Both click flags hold just for the SetActiveTab call, and clearing m_bChangeReported first
    // shows afterwards whether the change was reported on the way. If it was not,
    // FireChangeActiveTab is called here, so one click is not reported twice.
    m_iPrevActiveTab = m_iActiveTab;
    m_bChangeReported = FALSE;
    m_bClickActivation = TRUE;
    m_bClickActivationWithFocus = bWithFocus;
    // Switching tabs can destroy this window. The handle is kept in a local so that the check
    // after the call reads no member, and if the window is gone the members are left alone.
    const HWND hSelf = m_hWnd;
    const BOOL bOk = SetActiveTab(iTab);
    if (!::IsWindow(hSelf))
        return bOk;
    m_bClickActivation = FALSE;
    m_bClickActivationWithFocus = FALSE;
    if (!bOk) {
        m_bChangeReported = TRUE;
        return FALSE;
    }
    if (!m_bChangeReported)
        FireChangeActiveTab(m_iActiveTab);
    return TRUE;
}

// Captures the mouse and records where the drag began: the cursor in screen coordinates, for the
// distance test in DetachTab, and the tab index, which OnLButtonUp compares with the final one.
void CVizoBaseTabWnd::StartTabDrag()
{
    m_bTracking = TRUE;
    SetCapture();
    ::GetCursorPos(&m_ptDragStart);
    m_iDragStartTab = m_iActiveTab;
    m_nGrabOffset = 0;
    if (IsValidTab(m_iActiveTab)) {
        CRect rect = m_tabs[m_iActiveTab].m_rect;
        ClientToScreen(rect);
        // How far into the tab the cursor holds it. With the tab's left edge at 200 and the cursor
        // at 230 the offset is 30, and OnMouseMove uses it to put the cursor back on the same spot
        // after a swap.
        m_nGrabOffset = m_ptDragStart.x - rect.left;
    }
}

// An index that is not valid is ignored, so callers can pass the old and new hot tab even when one
// of them is -1. UpdateWindow paints at once instead of waiting for the next WM_PAINT.
void CVizoBaseTabWnd::InvalidateTab(int iTab)
{
    if (!IsValidTab(iTab) || !GetSafeHwnd())
        return;
    InvalidateRect(m_tabs[iTab].m_rect);
    UpdateWindow();
}

void CVizoBaseTabWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bCursorWarped = FALSE;
    if (GetTabsNum() == 1 && m_bLoneTabInert)
        return;
    // Cleared before the base class runs, because OnWindowPosChanged sets it when this window is
    // moved or resized during the click. A click that moved the window does not start a drag
    // further down.
    m_bMovedDuringClick = FALSE;
    CVizoWnd::OnLButtonDown(nFlags, point);

    const int n = GetTabFromPoint(point);
    // A press on the close button just marks it. The closing is done in OnLButtonUp, so the user
    // can still back out by releasing elsewhere.
    if (IsValidTab(n) && m_tabs[n].m_rectClose.PtInRect(point)) {
        m_tabs[n].m_bClosePressed = TRUE;
        m_iHighlightedTab = n;
        InvalidateRect(m_tabs[n].m_rectClose);
        UpdateWindow();
        return;
    }
    m_iHighlightedTab = n;
    if (n < 0) {
        m_bMovedDuringClick = FALSE;
        return;
    }

    if (m_bMultipleSelection && CanSelectMultipleTabs()) {
        const BOOL bCtrl = (nFlags & MK_CONTROL) != 0;
        const BOOL bShift = (nFlags & MK_SHIFT) != 0;
        const BOOL bNewTab = m_tabs[n].m_bIsNewTab;
        // A plain press on a tab that is already selected keeps the whole selection, with the lock
        // stopping ResetTabsSelection during activation. The selection is dropped when OnLButtonUp
        // ends the drag. A plain press on an unselected tab clears the selection at once and goes
        // on as an ordinary click.
        if (!bCtrl && !bShift) {
            if (IsTabSelected(n)) {
                if (n != m_iActiveTab) {
                    m_bSelectionLock = TRUE;
                    ActivateByClick(n, TRUE);
                    m_bSelectionLock = FALSE;
                }
                if (GetSafeHwnd())
                    StartTabDrag();
                return;
            }
            if (ResetTabsSelection() > 0)
                FireChangeTabSelection();
        } else if (bShift && !bCtrl && !bNewTab) {
            if (SelectTabRange(n))
                FireChangeTabSelection();
            return;
        } else if (bCtrl && !bNewTab) {
            ToggleTabSelection(n, TRUE);
            FireChangeTabSelection();
            return;
        }
    }

    // In this mode the press just remembers the tab. OnLButtonUp activates it if the button is
    // released over the same one.
    if (m_bActivateOnBtnUp) {
        m_iPressedTab = m_iHighlightedTab;
        return;
    }

    const HWND hSelf = m_hWnd;
    if (n != m_iActiveTab) {
        // The new-tab item is a command, not a page: it fires its event and does not become
        // active.
        if (m_tabs[n].m_bIsNewTab) {
            FireNewTab();
            return;
        }
        if (!ActivateByClick(n, TRUE)) {
            if (::IsWindow(hSelf))
                m_bMovedDuringClick = FALSE;
            return;
        }
        if (!::IsWindow(hSelf))
            return;
    } else if (CWnd* pWnd = GetActiveWnd(); pWnd && pWnd->GetSafeHwnd()) {
        pWnd->SetFocus();
    }
    if (!::IsWindow(hSelf))
        return;
    // Activation may have shifted the tabs, so the point is tested again. A drag starts only if
    // the same tab is still under the cursor; otherwise the next mouse move would swap tabs the
    // user did not mean to move.
    const int nNow = GetTabFromPoint(point);
    const BOOL bTabChanged = nNow != n;
    m_iHighlightedTab = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (n != m_iActiveTab)
        InvalidateTab(n);
    if (!bTabChanged && !m_bMovedDuringClick)
        StartTabDrag();
}

void CVizoBaseTabWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    // After a swap has repositioned the cursor, moves are ignored until it is over the active tab
    // again. A move still reporting the old position would otherwise swap the two tabs back.
    if (m_bCursorWarped) {
        const int iUnder = GetTabFromPoint(point);
        if (m_iActiveTab >= 0 && iUnder != m_iActiveTab)
            return;
        m_bCursorWarped = FALSE;
    }
    CVizoWnd::OnMouseMove(nFlags, point);
    if (GetTabsNum() == 1 && m_bLoneTabInert)
        return;

    if (HasTabCloseButtons() && IsValidTab(m_iHighlightedTab)) {
        CVizoTabInfo& tab = m_tabs[m_iHighlightedTab];
        const BOOL bHot = tab.m_rectClose.PtInRect(point);
        if (bHot != tab.m_bCloseHot) {
            tab.m_bCloseHot = bHot;
            InvalidateRect(tab.m_rectClose);
        }
    }

    // Hot tracking holds the capture, so moves keep arriving while the cursor is over another
    // window. In that case the hot state is dropped and the capture released. A pressed tab or a
    // running drag is exempt because it still needs the capture.
    if (m_iHighlightedTab >= 0 && m_iPressedTab < 0 && !m_bTracking) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        const HWND hUnder = ::WindowFromPoint(ptScreen);
        if (hUnder && hUnder != m_hWnd) {
            const int iOld = m_iHighlightedTab;
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            m_iHighlightedTab = m_iPressedTab = -1;
            OnTabHotChanged(iOld);
            InvalidateTab(iOld);
            return;
        }
    }

    // While a tab is pressed, no other tab can become hot: with tab 2 pressed and the cursor over
    // tab 3, the result is -1.
    int iHot = GetTabFromPoint(point);
    if (m_iPressedTab >= 0 && iHot != m_iPressedTab)
        iHot = -1;
    if (!m_bHotTracking && !HasTabCloseButtons())
        iHot = -1;
    if (iHot != m_iHighlightedTab && (m_bHotTracking || HasTabCloseButtons())) {
        const int iOld = m_iHighlightedTab;
        // The capture is taken on going from no tab to a tab, so that the cursor leaving the
        // window is noticed. It is given back on leaving the tabs, unless a press or a drag is in
        // progress.
        if (iOld < 0 && iHot >= 0 && ::GetCapture() != m_hWnd)
            SetCapture();
        m_iHighlightedTab = iHot;
        if (iHot < 0 && m_iPressedTab < 0 && !m_bTracking && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        OnTabHotChanged(iOld);
        InvalidateTab(iHot);
        InvalidateTab(iOld);
    }

    if (!m_bTracking)
        return;
    // Inside the tab area a drag reorders the tabs; outside it, the drag tries to tear the active
    // tab off.
    if (IsPtInTabArea(point)) {
        if (GetTabsNum() > 1 && m_bEnableTabSwap) {
            const int d = GetTabFromPoint(point);
            if (d >= 0 && d != m_iActiveTab && IsValidTab(m_iActiveTab)) {
                const int iActive = m_iActiveTab;
                SwapTabs(d, iActive);
                RecalcLayout();
                m_iActiveTab = -1; // the records changed places: d holds the dragged tab
                m_bClickActivation = TRUE;
                SetActiveTab(d);
                m_bClickActivation = FALSE;
                // Tabs of different widths can leave the cursor on the wrong tab. Say the dragged
                // tab spans 0 to 50, its neighbour 50 to 200, and the cursor is at 60. After the
                // swap the neighbour spans 0 to 150 and is still under the cursor, so the next
                // move would swap them back. With a grab offset of 20 the cursor goes to 170, on
                // the dragged tab.
                if (GetSafeHwnd() && GetTabFromPoint(point) != d && IsValidTab(d)) {
                    // Keep the cursor on the dragged tab.
                    CRect rect = m_tabs[d].m_rect;
                    ClientToScreen(rect);
                    CPoint ptCursor;
                    ::GetCursorPos(&ptCursor);
                    ::SetCursorPos(rect.left + m_nGrabOffset, ptCursor.y);
                    m_bCursorWarped = TRUE;
                }
            }
        }
    } else {
        // The count is taken before detaching. With three or more tabs at least two stay, so
        // DetachTab had no reason of its own to destroy the tabbed pane, and the drag state can be
        // reset here. With fewer, this window may already be gone.
        const int nTabs = GetTabsNum();
        if (DetachTab(DM_MOUSE, -1, FALSE) && nTabs > 2) {
            m_bTracking = FALSE;
            m_bCursorWarped = FALSE;
        }
    }
}

void CVizoBaseTabWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    // With Ctrl or Shift held the selection was already dealt with on the press, so the release
    // has nothing to add.
    if (m_bMultipleSelection && CanSelectMultipleTabs() && (nFlags & (MK_CONTROL | MK_SHIFT))) {
        CVizoWnd::OnLButtonUp(nFlags, point);
        return;
    }
    if (IsValidTab(m_iHighlightedTab) && m_tabs[m_iHighlightedTab].m_bClosePressed) {
        CVizoTabInfo& tab = m_tabs[m_iHighlightedTab];
        tab.m_bClosePressed = tab.m_bCloseHot = FALSE;
        InvalidateRect(tab.m_rectClose);
        // The window and the hit result are copied out first, because closing can remove the tab
        // and with it the record that tab refers to.
        CWnd* pWnd = tab.m_pWnd;
        const BOOL bInside = tab.m_rectClose.PtInRect(point);
        m_iHighlightedTab = -1;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        if (bInside && pWnd && pWnd->GetSafeHwnd())
            CloseTabWindow(pWnd);
        if (GetSafeHwnd())
            CVizoWnd::OnLButtonUp(nFlags, point);
        return;
    }

    const HWND hSelf = m_hWnd;
    // The move is reported once, at the end of the drag, however many swaps it took. Dragging tab
    // 1 past two neighbours to position 3 sends 1 and 3. Each swap updated m_iActiveTab, so it
    // holds the final position.
    if (m_bTracking && m_iDragStartTab >= 0 && m_iDragStartTab != m_iActiveTab) {
        const WPARAM wFrom = static_cast<WPARAM>(m_iDragStartTab);
        const LPARAM lTo = static_cast<LPARAM>(m_iActiveTab);
        NotifyParent(VIZOMSG_DOVO_ON_MOVE_TAB, wFrom, lTo);
        CWnd* pParent = ::IsWindow(hSelf) ? GetParent() : nullptr;
        // Under these two kinds of parent the frame is told as well as the direct parent.
        if (pParent && (TabMouseIsKindOf(pParent, "CVizoBaseTabbedBar") || TabMouseIsKindOf(pParent, "CVizoMainClientAreaWnd"))) {
            if (CWnd* pFrame = pParent->GetParentFrame())
                pFrame->SendMessage(VIZOMSG_DOVO_ON_MOVE_TAB, wFrom, lTo);
        }
        if (!::IsWindow(hSelf))
            return;
    }
    if (m_bTracking) {
        m_bTracking = FALSE;
        m_iDragStartTab = -1;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        ResetTabsSelection();
        if (!m_bActivateOnBtnUp)
            m_iPressedTab = m_iHighlightedTab = -1;
    }

    if (m_bActivateOnBtnUp) {
        const int iReleased = GetTabFromPoint(point);
        const int iPressed = m_iPressedTab;
        // Releasing over another tab, or over none, cancels the press without activating anything.
        if (iReleased == iPressed && IsValidTab(iPressed) && iPressed != m_iActiveTab) {
            if (!ActivateByClick(iPressed, TRUE)) {
                if (!::IsWindow(hSelf))
                    return;
                m_iPressedTab = -1;
                if (!HasTabCloseButtons())
                    m_iHighlightedTab = -1;
                if (::GetCapture() == m_hWnd)
                    ::ReleaseCapture();
                return;
            }
            if (!::IsWindow(hSelf))
                return;
        }
        m_iPressedTab = -1;
        if (!HasTabCloseButtons())
            m_iHighlightedTab = -1;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        InvalidateTab(iReleased);
        if (iPressed != iReleased)
            InvalidateTab(iPressed);
    }

    if (IsSlantedStyle()) {
        CRect rectTop, rectBottom;
        GetTabArea(rectTop, rectBottom);
        InvalidateRect(rectTop);
        InvalidateRect(rectBottom);
        UpdateWindow();
    }
    CVizoWnd::OnLButtonUp(nFlags, point);
}

void CVizoBaseTabWnd::OnMButtonUp(UINT nFlags, CPoint point)
{
    if (IsMDITab() && m_bMiddleClickClose) {
        const int iTab = GetTabFromPoint(point);
        // SendMessage returns after the window has handled WM_CLOSE, by which time the tab may be
        // gone, so the handler leaves at once without touching the tabs.
        if (CWnd* pWnd = GetTabWnd(iTab); pWnd && pWnd->GetSafeHwnd()) {
            pWnd->SendMessage(WM_CLOSE);
            return;
        }
    }
    CVizoWnd::OnMButtonUp(nFlags, point);
}

void CVizoBaseTabWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    CVizoWnd::OnRButtonDown(nFlags, point);
    if (!m_bActivateOnRightClick)
        return;
    const int iTab = GetTabFromPoint(point);
    if (iTab < 0)
        return;
    if (iTab != m_iActiveTab) {
        // The lock keeps the other selected tabs selected while the clicked one becomes active, so
        // a right click does not break up a multiple selection.
        m_bSelectionLock = TRUE;
        ActivateByClick(iTab, FALSE);
        m_bSelectionLock = FALSE;
    } else if (CWnd* pWnd = GetActiveWnd(); pWnd && pWnd->GetSafeHwnd()) {
        pWnd->SetFocus();
    }
}

void CVizoBaseTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CVizoWnd::OnLButtonDblClk(nFlags, point);
    // Where renaming is enabled a double click does not detach, even when it misses the active
    // tab.
    if (IsInPlaceEditEnabled()) {
        if (GetTabFromPoint(point) == m_iActiveTab && m_iActiveTab >= 0)
            StartRenameTab(m_iActiveTab);
        return;
    }
    if (!HitTestOutsideTabs(point))
        DetachTab(DM_DBL_CLICK, -1, FALSE);
}

void CVizoBaseTabWnd::OnCancelMode()
{
    CVizoWnd::OnCancelMode();
    if (m_iHighlightedTab >= 0) {
        const int iOld = m_iHighlightedTab;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        m_iHighlightedTab = m_iPressedTab = -1;
        OnTabHotChanged(iOld);
        InvalidateTab(iOld);
    }
    // A rename in progress is discarded, not committed, when the system cancels the mouse mode.
    EndRename(FALSE);
    m_bCursorWarped = FALSE;
    if (m_bTracking) {
        m_bTracking = FALSE;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
}

void CVizoBaseTabWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CVizoWnd::OnWindowPosChanged(lpwndpos);
    // OnLButtonDown reads this flag to tell whether activating a tab moved or resized the window.
    m_bMovedDuringClick = TRUE;
}

// ---- detaching ----

BOOL CVizoBaseTabWnd::DetachTab(int nDockMethod, int iTab, BOOL bHide)
{
    // An index of -1 stands for the active tab, which is what the drag and double-click callers
    // pass.
    iTab = GetTabIndexOrActive(iTab);
    if (!IsValidTab(iTab) || !m_tabs[iTab].m_bDetachable)
        return FALSE;
    // Only docking panes that may float leave the tab window.
    CVizoControlBar* pBar = DYNAMIC_DOWNCAST(CVizoControlBar, m_tabs[iTab].m_pWnd);
    if (!pBar || !pBar->GetSafeHwnd() || !pBar->CanFloat() || !pBar->CanFloatByDrag(CRect(), nDockMethod))
        return FALSE;
    if (nDockMethod == DM_MOUSE) {
        CPoint pt;
        ::GetCursorPos(&pt);
        // The drag is refused while the cursor is within the system drag distance on both axes;
        // passing it on either one is enough. With a distance of 4, a move of 5 across and 0 down
        // goes through.
        if (std::abs(pt.x - m_ptDragStart.x) < ::GetSystemMetrics(SM_CXDRAG) &&
            std::abs(pt.y - m_ptDragStart.y) < ::GetSystemMetrics(SM_CYDRAG))
            return FALSE;
    }
    if (!pBar->IsDockingPaneKind())
        return FALSE;
    CVizoBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, GetParent());
    if (!pTabbed)
        return FALSE;
    // The only visible tab leaves only when the tabbed pane could not float
    // in its place.
    if (!pTabbed->CanFloat() && GetVisibleTabsNum() <= 1)
        return FALSE;
    const int nMode = pBar->GetDockingMode();
    CVizoDockingControlBar* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pBar);
    // Set ahead of the detach, and taken back below if the tabbed pane refuses to let the pane go.
    if (pPane)
        pPane->SetCaptionExtraHeight(TRUE);
    if (!bHide && nDockMethod == DM_MOUSE && (nMode & 2))
        bHide = TRUE;
    // The pane of an inactive tab is shown before it is detached. Its earlier state is remembered
    // so that a refusal can hide it again.
    const BOOL bWasHidden = iTab != m_iActiveTab && !pBar->IsWindowVisible();
    if (iTab != m_iActiveTab)
        pBar->ShowWindow(SW_SHOWNOACTIVATE);
    const HWND hSelf = m_hWnd;
    // Both handles are saved because DetachControlBar may destroy either window. After a refusal
    // the index is also checked to still hold the same pane before anything is undone.
    const HWND hBar = pBar->GetSafeHwnd();
    if (!pTabbed->DetachControlBar(pBar, iTab, nDockMethod, bHide)) {
        // Refused: the tab stays as it was.
        if (::IsWindow(hBar) && IsValidTab(iTab) && m_tabs[iTab].m_pWnd == pBar) {
            if (pPane)
                pPane->SetCaptionExtraHeight(FALSE);
            if (bWasHidden)
                pBar->ShowWindow(SW_HIDE);
        }
        return FALSE;
    }
    if (!::IsWindow(hSelf))
        return TRUE;

    // Destroying the tabbed pane also destroys this tab window, its child, so the pane is just
    // noted here and destroyed as the last step.
    CWnd* pWndToDestroy = nullptr;
    if (GetTabsNum() == 0) {
        if (CVizoMiniFrameWnd* pMiniFrame = pTabbed->GetParentMiniFrame(TRUE)) {
            const BOOL bMulti = pMiniFrame->IsKindOf(RUNTIME_CLASS(CVizoMultiMiniFrameWnd));
            pMiniFrame->RemoveControlBar(pTabbed, FALSE, FALSE);
            if (bMulti)
                pWndToDestroy = pTabbed;
        } else {
            ShowWindow(SW_HIDE);
        }
    } else if (GetVisibleTabsNum() == 0) {
        // Tabs remain but none of them is visible, so the whole tabbed pane is hidden instead of
        // showing an empty row.
        pTabbed->ShowControlBar(FALSE, FALSE, FALSE);
    }
    RecalcLayout();

    // The pane's new floating frame takes the mouse over.
    CVizoMiniFrameWnd* pNewFrame = ::IsWindow(hBar) ? pBar->GetParentMiniFrame(TRUE) : nullptr;
    if ((nMode & 2) && nDockMethod == DM_MOUSE && pNewFrame) {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        pNewFrame->SetFocus();
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_IDLEUPDATECMDUI);
    }
    m_bTracking = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();

    // One tab left with the single tab hidden: its pane takes the tabbed
    // pane's place, and the tabbed pane goes.
    if (!pWndToDestroy && GetTabsNum() == 1 && IsHideSingleTab())
        if (ReplaceTabbedBarByLastTab(pTabbed))
            pWndToDestroy = pTabbed;

    if (nDockMethod == DM_MOUSE && pNewFrame && ::IsWindow(pNewFrame->GetSafeHwnd())) {
        if (nMode & 2) {
            // The frame's drag ends by destroying the emptied tabbed pane
            // (this tab window goes with it).
            pNewFrame->EnterMoveMode(pWndToDestroy ? pWndToDestroy->GetSafeHwnd() : nullptr);
            // The frame now has the job of destroying the pane, so the pointer is cleared to keep
            // the code below from doing it first.
            pWndToDestroy = nullptr;
        } else if (nMode & 1) {
            pNewFrame->SetFocus();
        }
    }
    if (pWndToDestroy && ::IsWindow(pWndToDestroy->GetSafeHwnd()))
        pWndToDestroy->DestroyWindow(); // this tab window goes with it
    return TRUE;
}

BOOL CVizoBaseTabWnd::ReplaceTabbedBarByLastTab(CVizoBaseTabbedBar* pTabbed)
{
    auto* pLast = DYNAMIC_DOWNCAST(CVizoDockingControlBar, GetTabWnd(0));
    if (!pTabbed || !pLast || !pLast->GetSafeHwnd() || !pTabbed->GetSafeHwnd())
        return FALSE;
    // A floating tabbed pane hands its place to the last pane inside the mini frame, a docked one
    // inside its own parent.
    CVizoMiniFrameWnd* pMiniFrame = pTabbed->GetParentMiniFrame(TRUE);
    CWnd* pNewParent = pMiniFrame ? static_cast<CWnd*>(pMiniFrame) : pTabbed->GetParent();
    if (!pNewParent || !pNewParent->GetSafeHwnd())
        return FALSE;
    CRect rect;
    pTabbed->GetWindowRect(rect);
    pNewParent->ScreenToClient(rect);
    // This step can refuse, so it comes before the tab is removed or the pane is moved; a failure
    // leaves the tab row as it was.
    if (!pTabbed->ReplacePane(pLast, 0, TRUE))
        return FALSE;
    pLast->SetAlignment(pTabbed->GetCurrentAlignment());
    RemoveTab(0, FALSE);
    pLast->SetCaptionExtraHeight(TRUE);
    // The pane must leave this tab window before the caller destroys the tabbed pane, since
    // Windows destroys child windows together with their parent. The tabbed pane itself is just
    // hidden here.
    pLast->SetParent(pNewParent);
    pLast->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    pLast->ShowWindow(SW_SHOW);
    pTabbed->ShowWindow(SW_HIDE);
    pNewParent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return TRUE;
}

// ---- renaming in place ----

BOOL CVizoBaseTabWnd::StartRenameTab(int iTab)
{
    if (!IsInPlaceEditEnabled() || !IsValidTab(iTab) || m_tabs[iTab].m_rect.IsRectEmpty() || !GetSafeHwnd())
        return FALSE;
    CRect rectEdit = m_tabs[iTab].m_rect;
    AdjustInPlaceEditRect(rectEdit);
    if (rectEdit.IsRectEmpty())
        return FALSE;
    // An edit still open on another tab is dropped without saving, so at most one editor exists.
    EndRename(FALSE);
    auto pEdit = std::make_unique<CVizoEdit>();
    if (!pEdit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rectEdit, this, 1))
        return FALSE;
    pEdit->SetWindowText(m_tabs[iTab].m_strText);
    if (CFont* pFont = GetTabFont())
        pEdit->SetFont(pFont);
    pEdit->SetSel(0, -1);
    pEdit->SetFocus();
    // The member is set once the editor is ready. If creation fails, the local pointer frees the
    // object and no rename is in progress.
    m_pInPlaceEdit = std::move(pEdit);
    m_iEditedTab = iTab;
    // With the capture, clicks outside the editor arrive here too, where PreTranslateMessage uses
    // them to end the rename.
    SetCapture();
    return TRUE;
}

BOOL CVizoBaseTabWnd::RenameTab()
{
    if (!m_pInPlaceEdit || !m_pInPlaceEdit->GetSafeHwnd() || !IsValidTab(m_iEditedTab))
        return FALSE;
    CString strName;
    m_pInPlaceEdit->GetWindowText(strName);
    if (strName.IsEmpty())
        return FALSE;
    // The new name passes three stages: OnRenameTab may reject it, the parent may then take it
    // over by returning nonzero, and otherwise the label is set here. The parent gets a pointer to
    // a local string, so it must copy the text during the call.
    if (!OnRenameTab(m_iEditedTab, strName))
        return FALSE;
    if (NotifyParent(VIZOMSG_DOVO_ON_RENAME_TAB, static_cast<WPARAM>(m_iEditedTab), reinterpret_cast<LPARAM>(&strName)))
        return TRUE; // the parent took care of it
    return SetTabLabel(m_iEditedTab, strName);
}

BOOL CVizoBaseTabWnd::EndRename(BOOL bCommit)
{
    if (!m_pInPlaceEdit)
        return FALSE;
    // A refused name, such as an empty one, beeps and leaves the editor open for another try.
    // Cancelling skips this check.
    if (bCommit && !RenameTab()) {
        ::MessageBeep(static_cast<UINT>(-1));
        return FALSE;
    }
    // The pointer is moved out before the window is destroyed. Destroying the editor can change
    // the focus and lead back here, and a nested call then finds no rename to end.
    std::unique_ptr<CVizoEdit> pEdit = std::move(m_pInPlaceEdit);
    m_iEditedTab = -1;
    if (pEdit->GetSafeHwnd())
        pEdit->DestroyWindow();
    if (GetSafeHwnd() && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    return TRUE;
}

BOOL CVizoBaseTabWnd::PreTranslateMessage(MSG* pMsg)
{
    if (!m_pInPlaceEdit || !m_pInPlaceEdit->GetSafeHwnd())
        return CVizoWnd::PreTranslateMessage(pMsg);
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        if (pMsg->message == WM_KEYDOWN) {
            if (pMsg->wParam == VK_RETURN) {
                EndRename(TRUE);
                return TRUE;
            }
            if (pMsg->wParam == VK_ESCAPE) {
                EndRename(FALSE);
                return TRUE;
            }
        }
        // Other keys go on to the editor as normal input. The base class is bypassed, so it cannot
        // turn them into commands during the rename.
        return FALSE;
    }
    if (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) {
        CPoint pt;
        ::GetCursorPos(&pt);
        CRect rectEdit;
        m_pInPlaceEdit->GetWindowRect(rectEdit);
        if (rectEdit.PtInRect(pt)) {
            // The capture sends mouse messages to the tab window, so those over the editor are
            // passed on with the position converted to the editor's client coordinates.
            m_pInPlaceEdit->ScreenToClient(&pt);
            m_pInPlaceEdit->SendMessage(pMsg->message, pMsg->wParam, MAKELPARAM(pt.x, pt.y));
            return TRUE;
        }
        if (pMsg->message == WM_MOUSEMOVE)
            return TRUE;
        // Moves outside the editor are swallowed; any other mouse message there commits the name.
        // If the name is refused the editor stays open.
        EndRename(TRUE);
        return TRUE;
    }
    return FALSE;
}

// ---- multiple selection ----

void CVizoBaseTabWnd::EnableMultipleSelection(BOOL bEnable)
{
    m_bMultipleSelection = bEnable;
    if (!bEnable)
        ResetTabsSelection();
}

BOOL CVizoBaseTabWnd::CanSelectMultipleTabs() const
{
    // This tests whether the current style and colouring permit a multiple selection. The
    // m_bMultipleSelection switch is separate, and the mouse handlers check both.
    return !m_bIsAutoColor && !HasColoredTabs() && (IsPlain3DStyle() || IsFlatStyle() || IsBoxesStyle());
}

int CVizoBaseTabWnd::GetSelectedTabs(std::vector<int>& tabs) const
{
    tabs.clear();
    if (!CanSelectMultipleTabs())
        return 0;
    // The active tab counts as selected even without its flag, but alone it is no selection. With
    // tab 1 active and tab 3 flagged the result is 1 and 3; with nothing flagged it is empty. The
    // ascending order matters to SelectTabRange, which takes the ends of the list.
    for (int i = 0; i < GetTabsNum(); i++)
        if (m_tabs[i].m_bSelected || i == m_iActiveTab)
            tabs.push_back(i);
    if (tabs.size() == 1 && tabs.front() == m_iActiveTab)
        tabs.clear();
    return static_cast<int>(tabs.size());
}

int CVizoBaseTabWnd::GetSelectedTabsNum() const
{
    std::vector<int> tabs;
    return GetSelectedTabs(tabs);
}

// Unlike the overload above, this returns just the flagged tabs: the active tab is left out unless
// its own flag is set, and the style is not checked.
std::vector<int> CVizoBaseTabWnd::GetSelectedTabs() const
{
    std::vector<int> selected;
    for (int i = 0; i < GetTabsNum(); i++)
        if (m_tabs[i].m_bSelected)
            selected.push_back(i);
    return selected;
}

BOOL CVizoBaseTabWnd::SetTabSelected(int iTab, BOOL bSelected)
{
    if (!IsValidTab(iTab))
        return FALSE;
    // Sets the flag alone: the active tab does not change and no selection event is fired.
    m_tabs[iTab].m_bSelected = bSelected;
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

BOOL CVizoBaseTabWnd::IsTabSelected(int iTab) const
{
    if (!m_bMultipleSelection || !CanSelectMultipleTabs() || !IsValidTab(iTab))
        return FALSE;
    // The active tab counts as selected only as part of a larger selection, so a plain click on a
    // lone active tab is treated as an ordinary click.
    if (iTab == m_iActiveTab)
        return GetSelectedTabsNum() > 1;
    return m_tabs[iTab].m_bSelected;
}

BOOL CVizoBaseTabWnd::SelectTabRange(int iTab)
{
    if (!m_bMultipleSelection || !CanSelectMultipleTabs() || !IsValidTab(iTab))
        return FALSE;
    std::vector<int> selected;
    GetSelectedTabs(selected);
    if (selected.empty() && iTab == m_iActiveTab)
        return FALSE;
    int iFrom = iTab, iTo = iTab;
    // The range runs from the far end of the present selection to the clicked tab, or from the
    // active tab if nothing is selected. With 2 and 4 selected, clicking 6 gives 2 to 6, clicking
    // 3 gives 2 to 3, and clicking 1 gives 1 to 4. Clicking the active tab shrinks the selection
    // to that tab.
    if (iTab != m_iActiveTab) {
        if (selected.empty())
            selected.push_back(m_iActiveTab);
        if (selected.front() < iTab) {
            iFrom = selected.front();
            iTo = iTab;
        } else {
            iFrom = iTab;
            iTo = selected.back();
        }
    }
    for (int i = 0; i < GetTabsNum(); i++)
        m_tabs[i].m_bSelected = i >= iFrom && i <= iTo;
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    return TRUE;
}

BOOL CVizoBaseTabWnd::ToggleTabSelection(int iTab, BOOL bRepaint)
{
    if (!m_bMultipleSelection || m_bIsAutoColor || !CanSelectMultipleTabs() || !IsValidTab(iTab))
        return FALSE;
    // The lock keeps ResetTabsSelection from clearing the other flags while tabs are activated
    // below.
    m_bSelectionLock = TRUE;
    const BOOL bSelect = !m_tabs[iTab].m_bSelected;
    // Adding a tab also makes it active, so the tab active until now is flagged first to stay in
    // the selection. With tab 1 active, Ctrl and a click on 3 leave 1 and 3 selected and 3 active.
    // Repeating the click hands activation to the first other selected tab, here 1, and clears the
    // flag on 3.
    if (bSelect && iTab != m_iActiveTab) {
        if (IsValidTab(m_iActiveTab))
            m_tabs[m_iActiveTab].m_bSelected = TRUE;
        ActivateByClick(iTab, TRUE);
    } else if (!bSelect && iTab == m_iActiveTab) {
        for (int i = 0; i < GetTabsNum(); i++)
            if (i != iTab && m_tabs[i].m_bSelected) {
                ActivateByClick(i, TRUE);
                break;
            }
    }
    m_bSelectionLock = FALSE;
    // Activation runs other code that may remove tabs, so the index is checked again before the
    // flag is written.
    if (!IsValidTab(iTab))
        return FALSE;
    m_tabs[iTab].m_bSelected = bSelect;
    if (bRepaint && GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    return bSelect;
}

int CVizoBaseTabWnd::ResetTabsSelection()
{
    // While the lock is held nothing is cleared and the result is 0, so a caller that tests the
    // count fires no selection event.
    if (m_bSelectionLock)
        return 0;
    int nChanged = 0;
    for (CVizoTabInfo& tab : m_tabs)
        if (tab.m_bSelected) {
            tab.m_bSelected = FALSE;
            nChanged++;
        }
    if (nChanged > 0 && GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return nChanged;
}
