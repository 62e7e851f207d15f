/*
 * Turns mouse input on an auto-hide toolbar into pane slide-outs and keeps the toolbar alive as
 * long as it has buttons. A mouse move highlights the button under the pointer and starts a timer;
 * when that fires, the pointer is looked up again and the pane under it slides out. If the dock
 * manager asks for click activation, a click does this instead. The toolbar owns its buttons, and
 * removing the last one undocks and destroys the window, which deletes the object, so code that
 * may cause a removal checks the window handle before it touches the toolbar again.
 */
#include "VizoAutoHideToolBar.h"

#include "VizoAutoHideButton.h"
#include "VizoDockBar.h"
#include "VizoDockBarRow.h"
#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"

#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoRegisteredMessages.h"
#include "VizoTrackMouse.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoAutoHideToolBar, CVizoControlBar)

CRuntimeClass* CVizoAutoHideToolBar::m_pAutoHideButtonRTS = RUNTIME_CLASS(CVizoAutoHideButton);
// Read each time the timer is set, so a new value counts from the next hover on.
int CVizoAutoHideToolBar::m_nShowAHWndDelay = 400;

namespace {

const UINT_PTR kAhToolBarSlideTimer = 1;

// FALSE for a null pointer, for a window not yet created and for one already destroyed.
BOOL AhToolBarWndAlive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

} // namespace

void VizoAutoHidePaneLeave(CVizoDockingControlBar* pPane, CVizoDockingControlBar* pTarget,
                           CVizoAutoHideToolBar* /*pToolBar*/)
{
    if (AhToolBarWndAlive(pPane))
        pPane->LeaveAutoHideMode(pTarget);
}

void VizoAutoHidePaneSlide(CVizoDockingControlBar* pPane, BOOL bShow)
{
    if (AhToolBarWndAlive(pPane))
        pPane->Slide(bShow, TRUE);
}

CVizoAutoHideToolBar::~CVizoAutoHideToolBar()
{
    KillSlideOutTimer();
    for (CVizoAutoHideButton* pButton : m_lstButtons)
        delete pButton;
    m_lstButtons.clear();
}

// The id is cleared even when the window is gone, so a second call does nothing.
void CVizoAutoHideToolBar::KillSlideOutTimer()
{
    if (m_nDisplayAHWndTimerID != 0 && GetSafeHwnd() != nullptr)
        KillTimer(m_nDisplayAHWndTimerID);
    m_nDisplayAHWndTimerID = 0;
}

CVizoAutoHideButton* CVizoAutoHideToolBar::AddPaneButton(CVizoDockingControlBar* pPane, DWORD dwSide)
{
    if (pPane == nullptr || !pPane->IsKindOf(RUNTIME_CLASS(CVizoDockingControlBar)) || m_pAutoHideButtonRTS == nullptr)
        return nullptr;
    // Creating through the runtime class lets a derived button class be plugged in. An object of
    // an unrelated class is deleted and null returned.
    CObject* pObject = m_pAutoHideButtonRTS->CreateObject();
    auto* pButton = DYNAMIC_DOWNCAST(CVizoAutoHideButton, pObject);
    if (pButton == nullptr) {
        delete pObject;
        return nullptr;
    }
    if (!pButton->Create(this, pPane, dwSide)) {
        delete pButton;
        return nullptr;
    }
    CRect rect;
    if (GetSafeHwnd() != nullptr)
        GetWindowRect(&rect);
    const CSize size = pButton->CalcButtonExtent(FALSE);
    // Just the first button enlarges the window: an empty 0 x 0 toolbar given a button of 80 x 22
    // becomes 80 x 22. Later buttons leave the size as it is.
    if (m_lstButtons.empty()) {
        rect.right += size.cx;
        rect.bottom += size.cy;
    }
    if (GetSafeHwnd() != nullptr)
        SetBarWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
    m_lstButtons.push_back(pButton);
    return pButton;
}

BOOL CVizoAutoHideToolBar::RemovePaneButton(CVizoDockingControlBar* pPane)
{
    KillSlideOutTimer();
    CVizoAutoHideButton* pButton = FindPaneButton(pPane);
    if (pButton == nullptr)
        return FALSE;
    m_lstButtons.erase(std::find(m_lstButtons.begin(), m_lstButtons.end(), pButton));
    // Without this the next mouse move would call SetHot on a deleted button.
    if (m_pHighlightedButton == pButton)
        m_pHighlightedButton = nullptr;
    delete pButton;
    // The toolbar goes only with its last button.
    if (!m_lstButtons.empty())
        return TRUE;
    // The toolbar leaves its dock bar while its window still exists, and the remaining toolbars
    // close the gap.
    if (CVizoDockBar* pDockBar = DYNAMIC_DOWNCAST(CVizoDockBar, GetParentDockBar())) {
        pDockBar->RemoveControlBar(this);
        CRect rectClient;
        if (AhToolBarWndAlive(pDockBar)) {
            pDockBar->GetClientRect(&rectClient);
            pDockBar->RepositionBars(rectClient);
        }
    }
    // This ends in PostNcDestroy, which deletes the object; no member may be used after it.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    return TRUE;
}

BOOL CVizoAutoHideToolBar::ShowPaneButton(CVizoDockingControlBar* pPane, BOOL bShow, BOOL /*bDelay*/)
{
    CVizoAutoHideButton* pButton = FindPaneButton(pPane);
    if (pButton == nullptr)
        return FALSE;
    pButton->SetShown(bShow);
    UpdateToolbarVisibility();
    return TRUE;
}

CVizoAutoHideButton* CVizoAutoHideToolBar::FindPaneButton(const CVizoDockingControlBar* pPane) const
{
    for (CVizoAutoHideButton* pButton : m_lstButtons)
        if (pButton->GetPane() == pPane)
            return pButton;
    return nullptr;
}

// Hidden buttons are passed over. PtInRect leaves out the right and bottom edges, so a button from
// 0 to 80 is hit at 79 but not at 80.
CVizoAutoHideButton* CVizoAutoHideToolBar::ButtonAtPoint(CPoint pt) const
{
    for (CVizoAutoHideButton* pButton : m_lstButtons)
        if (pButton->IsShown() && pButton->GetRect().PtInRect(pt))
            return pButton;
    return nullptr;
}

CVizoDockingControlBar* CVizoAutoHideToolBar::GetFirstPane() const
{
    return m_lstButtons.empty() ? nullptr : m_lstButtons.front()->GetPane();
}

int CVizoAutoHideToolBar::CountVisibleButtons() const
{
    return static_cast<int>(
        std::count_if(m_lstButtons.begin(), m_lstButtons.end(), [](CVizoAutoHideButton* p) { return p->IsShown(); }));
}

void CVizoAutoHideToolBar::LeaveAutoHideAll(CVizoDockingControlBar* pTargetPane)
{
    const HWND hSelf = GetSafeHwnd();
    // Each leave removes its button; the last one destroys this toolbar.
    std::vector<CVizoAutoHideButton*> buttons(m_lstButtons);
    for (CVizoAutoHideButton* pButton : buttons) {
        // Once the window is gone so is this object, so the test uses the local handle and the
        // loop runs over the local copy.
        if (hSelf != nullptr && !::IsWindow(hSelf))
            return;
        // An earlier leave may have removed this button too; its pointer is then dangling and is
        // compared but not followed.
        if (std::find(m_lstButtons.begin(), m_lstButtons.end(), pButton) == m_lstButtons.end())
            continue;
        pButton->LeavePaneAutoHide(pTargetPane);
        if (hSelf == nullptr && m_lstButtons.empty())
            return;
    }
}

void CVizoAutoHideToolBar::UpdateToolbarVisibility()
{
    auto* pDockBar = DYNAMIC_DOWNCAST(CVizoDockBar, GetParentDockBar());
    if (pDockBar == nullptr || GetSafeHwnd() == nullptr)
        return;
    const int n = CountVisibleButtons();
    // The toolbar's own style is read, so a hidden parent does not matter. The dock bar is called
    // only on a change: two shown buttons on a visible toolbar cause nothing.
    const BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    if (n == 0 && bVisible)
        pDockBar->ShowControlBar(this, FALSE, FALSE, FALSE);
    else if (n > 0 && !bVisible)
        pDockBar->ShowControlBar(this, TRUE, FALSE, TRUE);
}

CSize CVizoAutoHideToolBar::CalcDefaultSize()
{
    CSize size(0, 0);
    // After a change of visual manager the flag makes the button ignore the row's thickness, so
    // the old look's thickness does not carry over.
    for (CVizoAutoHideButton* pButton : m_lstButtons)
        size = pButton->CalcButtonExtent(m_bResetSizes);
    if (GetSafeHwnd() != nullptr)
        SetBarWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    m_bResetSizes = FALSE;
    return size;
}

CSize CVizoAutoHideToolBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    if (GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    CRect rect;
    GetWindowRect(&rect);
    return rect.Size();
}

void CVizoAutoHideToolBar::DrawBar(CDC* pDC)
{
    if (pDC == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    CVizoMemDC memDC(*pDC, rectClient);
    CVizoControlBar::DrawBar(&memDC.GetDC());
    for (CVizoAutoHideButton* pButton : m_lstButtons)
        if (pButton->IsShown())
            pButton->Draw(&memDC.GetDC());
}

// A nonzero value makes this the active toolbar and clears the others in its group. Those calls
// pass zero and return at the test below, so they do not spread further.
void CVizoAutoHideToolBar::SetStateValueB(DWORD dwValue)
{
    CVizoControlBar::SetStateValueB(dwValue);
    if (dwValue == 0)
        return;
    if (CVizoDockBarRow* pRow = GetDockBarRow()) {
        std::vector<CVizoControlBar*> group;
        pRow->CollectGroup(this, group);
        for (CVizoControlBar* pOther : group)
            if (pOther != this)
                pOther->SetStateValueB(FALSE);
    }
    if (auto* pDockBar = DYNAMIC_DOWNCAST(CVizoDockBar, GetParentDockBar())) {
        CRect rectEmpty;
        pDockBar->RepositionBars(rectEmpty);
    }
}

void CVizoAutoHideToolBar::OnToolBarMouseMove(CPoint pt)
{
    CVizoAutoHideButton* pButton = ButtonAtPoint(pt);
    // Leave tracking ends when WM_MOUSELEAVE arrives, so it is requested again on the first move
    // after that.
    if (!m_bTracked) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = GetSafeHwnd();
        tme.dwHoverTime = HOVER_DEFAULT;
        VIZOTrackMouse(&tme);
    }
    // While a slide-out is pending, moves change neither the timer nor the highlight.
    if (pButton == nullptr || m_bReadyToDisplayAHWnd)
        return;
    CVizoDockingControlBar* pPane = pButton->GetPane();
    if (AhToolBarWndAlive(pPane) && !pPane->IsWindowVisible()) {
        KillSlideOutTimer();
        CVizoDockManager* pManager = GetDockSiteManager();
        // Without a dock manager, hovering still slides the pane out.
        if (pManager == nullptr || !pManager->IsActivateAutoHideOnMouseClick()) {
            m_bReadyToDisplayAHWnd = TRUE;
            m_nDisplayAHWndTimerID = SetTimer(kAhToolBarSlideTimer, static_cast<UINT>(m_nShowAHWndDelay), nullptr);
        }
    }
    if (m_pHighlightedButton != nullptr && m_pHighlightedButton != pButton)
        m_pHighlightedButton->SetHot(FALSE);
    if (m_pHighlightedButton != pButton) {
        pButton->SetHot(TRUE);
        m_pHighlightedButton = pButton;
        UpdateWindow();
        InvalidateRect(nullptr, TRUE);
    }
}

void CVizoAutoHideToolBar::OnToolBarTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kAhToolBarSlideTimer)
        return;
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    // The pointer may have moved during the delay, so the pane under it now slides out, not
    // necessarily the one that started the timer.
    CVizoAutoHideButton* pButton = ButtonAtPoint(pt);
    // A window timer repeats until killed, and one slide per hover is wanted.
    KillSlideOutTimer();
    const BOOL bPending = m_bReadyToDisplayAHWnd;
    m_bReadyToDisplayAHWnd = FALSE;
    if (pButton != nullptr && bPending && AhToolBarWndAlive(pButton->GetPane()) &&
        !pButton->GetPane()->IsWindowVisible())
        pButton->SlidePane(TRUE);
}

void CVizoAutoHideToolBar::OnToolBarLButtonDown(CPoint pt)
{
    CVizoAutoHideButton* pButton = ButtonAtPoint(pt);
    if (pButton == nullptr || !AhToolBarWndAlive(pButton->GetPane()))
        return;
    CVizoDockManager* pManager = GetDockSiteManager();
    // A click toggles: a visible pane slides in, a hidden one slides out.
    if (pManager != nullptr && pManager->IsActivateAutoHideOnMouseClick())
        pButton->SlidePane(!pButton->GetPane()->IsWindowVisible());
    if (AhToolBarWndAlive(pButton->GetPane()))
        pButton->GetPane()->SetFocus();
}

LRESULT CVizoAutoHideToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        OnToolBarMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_MOUSELEAVE:
        if (m_pHighlightedButton != nullptr)
            m_pHighlightedButton->SetHot(FALSE);
        m_pHighlightedButton = nullptr;
        UpdateWindow();
        InvalidateRect(nullptr, TRUE);
        m_bTracked = FALSE;
        return 0;
    case WM_LBUTTONDOWN: {
        // The click can end in this toolbar's destruction. The handle is kept in a local so that
        // the base class is not called on a deleted object.
        const HWND hSelf = GetSafeHwnd();
        OnToolBarLButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        if (!::IsWindow(hSelf))
            return 0;
        break;
    }
    case WM_TIMER:
        OnToolBarTimer(static_cast<UINT_PTR>(wParam));
        break;
    case WM_NCDESTROY:
        // The handle is still valid here, so the timer can be killed properly.
        KillSlideOutTimer();
        break;
    default:
        if (message == VIZOMSG_DOVO_CHANGEVISUALMANAGER) {
            // The sizes are only marked stale; the next CalcDefaultSize measures again and clears
            // the mark.
            m_bResetSizes = TRUE;
            return 0;
        }
        break;
    }
    return CVizoControlBar::WindowProc(message, wParam, lParam);
}

// The window owns the object, so a toolbar with a window is ended through DestroyWindow and not by
// delete.
void CVizoAutoHideToolBar::PostNcDestroy()
{
    delete this;
}
