/*
 * Adds back, forward and pages-menu buttons to a floating frame's caption and passes their clicks
 * to the tasks pane inside. SetCaptionButtons makes the buttons once, and RefreshNavigationButtons
 * then sets their hidden and enabled state from the pane's page count, toolbar and history. That
 * refresh also runs ahead of each WM_NCPAINT, so the pane only has to send this message to bring
 * the caption up to date.
 */
#include "VizoTaskPaneMiniFrameWnd.h"

#include "VizoCaptionButton.h"
#include "VizoMenuImages.h"
#include "VizoTasksPane.h"

IMPLEMENT_DYNCREATE(CVizoTaskPaneMiniFrameWnd, CVizoMiniFrameWnd)

CVizoTaskPaneMiniFrameWnd::CaptionMenuHooks CVizoTaskPaneMiniFrameWnd::s_captionMenuHooks;

void CVizoTaskPaneMiniFrameWnd::SetCaptionButtons(DWORD dwButtons)
{
    CVizoMiniFrameWnd::SetCaptionButtons(dwButtons);
    struct {
        UINT nHit;
        int nIcon;
    } nav[] = {{CVizoTasksPane::kHitPagesMenu, CVizoMenuImages::IdArrowDown},
               {CVizoTasksPane::kHitForward, CVizoMenuImages::IdArrowRight},
               {CVizoTasksPane::kHitBack, CVizoMenuImages::IdArrowLeft}};
    for (const auto& n : nav) {
        // A button that is already in the list is left alone, so repeated calls add no second
        // copy.
        if (FindCaptionButton(n.nHit) != nullptr)
            continue;
        // The pages menu drops from a caption menu button when the menus
        // are there to make one.
        CVizoCaptionButton* pButton = nullptr;
        if (n.nHit == CVizoTasksPane::kHitPagesMenu && s_captionMenuHooks.pfnCreate != nullptr)
            pButton = s_captionMenuHooks.pfnCreate(n.nHit);
        // Reached for back and forward, and for the pages menu when no hook is registered or the
        // hook returns null.
        if (pButton == nullptr)
            pButton = new CVizoCaptionButton(n.nHit, n.nHit != CVizoTasksPane::kHitPagesMenu);
        pButton->m_nIconID = n.nIcon;
        AddCaptionButton(pButton);
    }
    // The new buttons need their hidden state before LayoutCaptionButtons places them.
    RefreshNavigationButtons();
    UpdateToolTips();
    LayoutCaptionButtons();
    if (GetSafeHwnd() != nullptr)
        SendMessage(WM_NCPAINT);
}

CString CVizoTaskPaneMiniFrameWnd::GetCaptionButtonTooltip(UINT nHit) const
{
    switch (nHit) {
    case CVizoTasksPane::kHitBack:
        return CVizoTasksPane::NavigationTip(4, TRUE);
    case CVizoTasksPane::kHitForward:
        return CVizoTasksPane::NavigationTip(5, TRUE);
    case CVizoTasksPane::kHitPagesMenu:
        return CVizoTasksPane::NavigationTip(6, TRUE);
    default:
        return CVizoMiniFrameWnd::GetCaptionButtonTooltip(nHit);
    }
}

void CVizoTaskPaneMiniFrameWnd::RefreshNavigationButtons()
{
    auto* pPane = dynamic_cast<CVizoTasksPane*>(GetControlBar());
    // With a single page there is nowhere to go, and a pane with its navigation toolbar on offers
    // the same moves there; a bar that is no tasks pane hides all three.
    const BOOL bShow = pPane != nullptr && pPane->GetPageCount() > 1 && !pPane->IsNavigationToolbarOn();
    for (CVizoCaptionButton* p : GetCaptionButtonList()) {
        if (p == nullptr)
            continue;
        switch (p->GetHit()) {
        case CVizoTasksPane::kHitBack:
            p->m_bHidden = !bShow;
            p->m_bEnabled = pPane != nullptr && pPane->GetHistory().CanGoBack();
            break;
        case CVizoTasksPane::kHitForward:
            p->m_bHidden = !bShow;
            p->m_bEnabled = pPane != nullptr && pPane->GetHistory().CanGoForward();
            break;
        case CVizoTasksPane::kHitPagesMenu:
            p->m_bHidden = !bShow;
            break;
        default:
            break;
        }
    }
}

void CVizoTaskPaneMiniFrameWnd::OnCaptionButtonClick(CVizoCaptionButton* pButton)
{
    auto* pPane = dynamic_cast<CVizoTasksPane*>(GetControlBar());
    if (pButton != nullptr && pPane != nullptr) {
        switch (pButton->GetHit()) {
        case CVizoTasksPane::kHitBack:
            pPane->NavigateBack();
            break;
        case CVizoTasksPane::kHitForward:
            pPane->NavigateForward();
            break;
        case CVizoTasksPane::kHitPagesMenu: {
            // The flag spans the whole ShowPagesMenu call, so IsPagesMenuOpen answers TRUE to code
            // that runs while the menu is up.
            m_bPagesMenuOpen = TRUE;
            pPane->ShowPagesMenu(pButton, this);
            m_bPagesMenuOpen = FALSE;
            break;
        }
        default:
            break;
        }
        // The click may have moved the position in the history, which decides whether back and
        // forward are enabled.
        RefreshNavigationButtons();
        SendMessage(WM_NCPAINT);
    }
    // The base class gets each click as well, including those on the three navigation buttons.
    CVizoMiniFrameWnd::OnCaptionButtonClick(pButton);
}

void CVizoTaskPaneMiniFrameWnd::DrawCaptionButtons(CDC* pDC)
{
    for (CVizoCaptionButton* pButton : GetCaptionButtonList())
        if (pButton != nullptr)
            pButton->OnDraw(pDC, FALSE, TRUE, TRUE, pButton->GetHit() == VIZO_HT_PIN && IsPinned());
}

LRESULT CVizoTaskPaneMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCPAINT)
        RefreshNavigationButtons();
    return CVizoMiniFrameWnd::WindowProc(message, wParam, lParam);
}
