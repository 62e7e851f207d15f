// Full-screen mode: entering saves the layout through the workspace, hides
// the bars, strips the caption and covers the monitor; leaving undoes it in
// reverse and loads the saved layout back.
#include "VizoFullScreenImpl.h"

#include "VizoBaseControlBar.h"
#include "VizoBaseTabWnd.h"
#include "VizoBaseTabbedBar.h"
#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"
#include "VizoFrameImpl.h"
#include "VizoFrameWnd.h"
#include "VizoFullScreenToolbar.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuBar.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonElements.h"
#include "VizoTasksPane.h"
#include "VizoToolBar.h"
#include "VizoWorkspace.h"

#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "ShellApi.h"

#include <algorithm>
#include <memory>

BOOL CVizoFullScreenImpl::s_bSeparateState = FALSE;

namespace {

constexpr UINT kFullScreenBarId = 0xE800;
constexpr UINT kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;

BOOL FullScreenAlive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

// The frame-edge dock bar that holds bars of the alignment.
UINT FullScreenDockBarOf(DWORD dwAlign)
{
    if (dwAlign & CBRS_ALIGN_TOP)
        return 0xE81B;
    if (dwAlign & CBRS_ALIGN_LEFT)
        return 0xE81C;
    if (dwAlign & CBRS_ALIGN_RIGHT)
        return 0xE81D;
    if (dwAlign & CBRS_ALIGN_BOTTOM)
        return 0xE81E;
    return 0xE81B;
}

// Dock bars, sliders and auto-hide bars frame the layout; the mode leaves them.
BOOL FullScreenIsLayoutBar(CVizoBaseControlBar* pBar)
{
    return pBar->IsKindOf(RUNTIME_CLASS(CVizoDockBar)) || pBar->IsKindOf(RUNTIME_CLASS(CVizoSlider));
}

// The monitor the rectangle lies on most (nearest); the work area when the
// monitor cannot be read.
CRect FullScreenMonitorRect(const CRect& rectWindow)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    HMONITOR hMonitor = ::MonitorFromRect(&rectWindow, MONITOR_DEFAULTTONEAREST);
    if (hMonitor != nullptr && ::GetMonitorInfoW(hMonitor, &mi))
        return CRect(mi.rcMonitor);
    CRect rect;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0);
    return rect;
}

} // namespace

CVizoFullScreenImpl::CVizoFullScreenImpl(CVizoFrameImpl* pFrameImpl) : m_pImpl(pFrameImpl) {}

CVizoFullScreenImpl::~CVizoFullScreenImpl()
{
    delete m_pwndFullScreenBar;
    m_pwndFullScreenBar = nullptr;
}

CFrameWnd* CVizoFullScreenImpl::GetOwnerFrame() const
{
    return m_pImpl != nullptr ? m_pImpl->GetFrameWnd() : nullptr;
}

void CVizoFullScreenImpl::ShowFullScreen()
{
    CFrameWnd* pFrame = GetOwnerFrame();
    if (pFrame == nullptr)
        return;
    if (m_bFullScreen)
        RestoreFromFullScreen(pFrame);
    else
        EnterFullScreen(pFrame);
}

void CVizoFullScreenImpl::RestoreState()
{
    if (m_bFullScreen)
        RestoreFromFullScreen(GetOwnerFrame());
}

void CVizoFullScreenImpl::GetMinMaxInfo(MINMAXINFO* lpMMI) const
{
    if (!m_bFullScreen || lpMMI == nullptr)
        return;
    const POINT size{m_rectFullScreenWindow.Width(), m_rectFullScreenWindow.Height()};
    lpMMI->ptMaxSize = size;
    lpMMI->ptMaxTrackSize = size;
    // The platform maximises at the work area's corner; the mode covers the
    // monitor, so a maximised frame sits at the covered rectangle.
    lpMMI->ptMaxPosition = m_rectFullScreenWindow.TopLeft();
}

BOOL CVizoFullScreenImpl::CanEnter(CFrameWnd* pFrame) const
{
    if (!FullScreenAlive(pFrame) || m_pImpl == nullptr)
        return FALSE;
    if (auto* pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pFrame)) {
        if (m_pImpl->IsPrintPreview())
            return FALSE;
        CMDIChildWnd* pChild = pMDIFrame->MDIGetActive();
        if (pChild == nullptr)
            return FALSE;
        if (pChild->GetActiveView() != nullptr)
            return TRUE;
        // A child that hosts a docking pane instead of a view.
        for (HWND h = ::GetTopWindow(pChild->GetSafeHwnd()); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
            if (dynamic_cast<CVizoDockingControlBar*>(CWnd::FromHandlePermanent(h)) != nullptr)
                return TRUE;
        return FALSE;
    }
    if (!pFrame->IsKindOf(RUNTIME_CLASS(CVizoFrameWnd)))
        return FALSE;
    return !m_pImpl->IsPrintPreview();
}

// ---------------------------------------------------------------- entering

void CVizoFullScreenImpl::EnterFullScreen(CFrameWnd* pFrame)
{
    // 1.-3.
    if (m_uiFullScreenID == -1 || m_bFullScreen)
        return;
    m_bMenuBarWasVisible = FALSE;
    if (!CanEnter(pFrame))
        return;
    const BOOL bMDI = dynamic_cast<CMDIFrameWnd*>(pFrame) != nullptr;

    // 4.
    pFrame->GetWindowRect(&m_rectFramePrev);
    m_placementPrev = WINDOWPLACEMENT{};
    m_placementPrev.length = sizeof(WINDOWPLACEMENT);
    m_bHavePlacementPrev = pFrame->GetWindowPlacement(&m_placementPrev);
    const CRect rectMonitor = FullScreenMonitorRect(m_rectFramePrev);

    // 5. The layout from before, saved where the next start reads it.
    if (g_pWorkspace != nullptr) {
        m_strRegSection = g_pWorkspace->GetRegistryBase();
        g_pWorkspace->SaveState(static_cast<LPCTSTR>(m_strRegSection), m_pImpl);
        if (s_bSeparateState)
            g_pWorkspace->ResetRegistryBase(kSeparateStateSection);
    }

    // 6.
    CVizoMenuBar* pMenuBar = m_pImpl->GetMenuBar();
    if (FullScreenAlive(pMenuBar))
        m_bMenuBarWasVisible = pMenuBar->IsVisible();

    // 7. Only systems before Windows 8 flicker without it.
    const BOOL bStopRedraw = !VIZOGetGlobalData().m_bIsWindows8;
    if (bStopRedraw)
        pFrame->SetRedraw(FALSE);

    // 8.
    HideBarsForFullScreen(pFrame);

    // 9.
    m_pImpl->SetFrameCaptionStyle(FALSE, 3); // caption and border
    CRect rectFull = rectMonitor;
    if (m_bSpareAutoHideBars) {
        APPBARDATA abd{};
        abd.cbSize = sizeof(abd);
        if (::SHAppBarMessage(ABM_GETSTATE, &abd) == ABS_AUTOHIDE) {
            // An auto-hiding bar at an edge needs a strip to come out of.
            for (UINT uEdge : {ABE_BOTTOM, ABE_TOP, ABE_LEFT, ABE_RIGHT}) {
                APPBARDATA edge{};
                edge.cbSize = sizeof(edge);
                edge.uEdge = uEdge;
                if (::SHAppBarMessage(ABM_GETAUTOHIDEBAR, &edge) == 0)
                    continue;
                switch (uEdge) {
                case ABE_BOTTOM: rectFull.bottom -= 2; break;
                case ABE_TOP: rectFull.top += 2; break;
                case ABE_LEFT: rectFull.left += 2; break;
                default: rectFull.right -= 2; break;
                }
            }
        }
    }
    m_rectFullScreenWindow = rectFull;

    // 10. The toolbar that leaves the mode.
    CRect rectBar;
    if (m_bShowToolbar) {
        auto pBar = std::make_unique<CVizoFullScreenToolbar>();
        if (!pBar->Create(pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, kFullScreenBarId)) {
            if (bStopRedraw)
                pFrame->SetRedraw(TRUE);
            return;
        }
        pBar->InsertButton(static_cast<UINT>(m_uiFullScreenID));
        pBar->SetButtonText(L"Close Full Screen");
        pBar->EnableDocking(0);
        pBar->SetWindowText(L"Full Screen");
        const int d = CVizoGlobalUtils::ScaleByDPI(100);
        rectBar = CRect(CPoint(rectMonitor.left + d, rectMonitor.top + d), CSize(2 * d, d));
        pBar->FloatControlBar(rectBar, 0, TRUE);
        m_pwndFullScreenBar = pBar.release();
    }

    // 11.
    m_bFullScreen = TRUE;
    const BOOL bMaximized = pFrame->IsZoomed();
    if (bMaximized)
        pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->SetWindowPos(nullptr, rectFull.left, rectFull.top, rectFull.Width(), rectFull.Height(), SWP_NOZORDER);

    // Without mini frames the toolbar is a child of the frame and moved
    // with it: it goes back to its screen place.
    if (FullScreenAlive(m_pwndFullScreenBar))
        m_pwndFullScreenBar->FloatControlBar(rectBar, 0, TRUE);

    // 12.
    if (m_bShowMenu)
        ShowFrameMenuBar(pFrame);

    // 13.
    if (bStopRedraw)
        pFrame->SetRedraw(TRUE);
    if (bMaximized)
        pFrame->ShowWindow(SW_MAXIMIZE);
    pFrame->RedrawWindow(nullptr, nullptr, kRedrawAll);
    if (bMDI)
        pFrame->RecalcLayout();
    pFrame->SetFocus();
}

void CVizoFullScreenImpl::ShowFrameMenuBar(CFrameWnd* pFrame)
{
    CVizoMenuBar* pMenuBar = m_pImpl->GetMenuBar();
    if (!FullScreenAlive(pMenuBar))
        return;
    const BOOL bMDI = dynamic_cast<CMDIFrameWnd*>(pFrame) != nullptr;
    CVizoDockManager* pDockManager = m_pImpl->GetVizoDockManager();
    if (pMenuBar->CanFloat() && pDockManager != nullptr) {
        pDockManager->DockControlBar(pMenuBar, FullScreenDockBarOf(pMenuBar->GetCurrentAlignment()));
        if (bMDI && !m_bMenuBarDocked)
            pMenuBar->FloatControlBar(CRect(kFloatRect), 0, TRUE);
    }
    pMenuBar->ShowControlBar(TRUE, FALSE, FALSE);
}

void CVizoFullScreenImpl::HideBarsForFullScreen(CFrameWnd* pFrame)
{
    CVizoDockManager* pDockManager = m_pImpl->GetVizoDockManager();
    if (pDockManager == nullptr)
        return;
    m_hiddenBars.clear();
    auto remember = [this](CVizoBaseControlBar* pBar) {
        HiddenBar hidden;
        hidden.hwnd = pBar->GetSafeHwnd();
        hidden.nDockBarID = pBar->IsFloating() ? 0 : FullScreenDockBarOf(pBar->GetCurrentAlignment());
        pBar->GetWindowRect(&hidden.rectWindow);
        m_hiddenBars.push_back(hidden);
    };

    // A tabbed pane with a tab the mode keeps stays, showing only the tabs
    // it keeps; its panes stay in it.
    m_hiddenTabs.clear();
    std::vector<CVizoBaseTabbedBar*> keptTabbed;
    for (CVizoBaseControlBar* pBar : std::vector<CVizoBaseControlBar*>(pDockManager->GetControlBars())) {
        auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pBar);
        CVizoBaseTabWnd* pTabs = FullScreenAlive(pBar) && pTabbed != nullptr ? pTabbed->GetTabWndImpl() : nullptr;
        if (pTabs == nullptr)
            continue;
        BOOL bKeeps = FALSE;
        for (int i = 0; i < pTabs->GetTabsNum(); ++i)
            if (auto* pTab = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pTabs->GetTabWnd(i)); pTab != nullptr && !pTab->HideInFullScreen())
                bKeeps = TRUE;
        if (!bKeeps)
            continue;
        keptTabbed.push_back(pTabbed);
        for (int i = 0; i < pTabs->GetTabsNum(); ++i) {
            auto* pTab = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pTabs->GetTabWnd(i));
            if (pTab == nullptr || !pTab->HideInFullScreen() || !pTabs->IsTabVisible(i))
                continue;
            m_hiddenTabs.emplace_back(pTabbed->GetSafeHwnd(), pTab->GetSafeHwnd());
            pTabs->ShowTab(i, FALSE, FALSE, FALSE);
        }
        pTabs->RecalcLayout();
    }
    const auto inKeptTabbed = [&keptTabbed](CVizoBaseControlBar* pBar) {
        auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pBar);
        CVizoBaseTabbedBar* pParent = pPane != nullptr ? pPane->GetParentTabbedBar() : nullptr;
        return std::find(keptTabbed.begin(), keptTabbed.end(), pBar) != keptTabbed.end() ||
               (pParent != nullptr && std::find(keptTabbed.begin(), keptTabbed.end(), pParent) != keptTabbed.end());
    };

    // The dock manager's bars. The least manager has no tab groups,
    // auto-hide panes or mini frames: a pane is floated and hidden.
    for (CVizoBaseControlBar* pBar : std::vector<CVizoBaseControlBar*>(pDockManager->GetControlBars())) {
        if (!FullScreenAlive(pBar) || FullScreenIsLayoutBar(pBar) || inKeptTabbed(pBar))
            continue;
        if (!pBar->IsDockingPaneFlag()) {
            if (pBar->IsVisible() && pBar->HideInFullScreen() && !pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBar))) {
                remember(pBar);
                pBar->ShowControlBar(FALSE, FALSE, FALSE);
            }
            continue;
        }
        if (!pBar->HideInFullScreen())
            continue;
        if (pBar->IsVisible())
            remember(pBar);
        if (pBar->CanFloat())
            pBar->FloatControlBar(CRect(kFloatRect), 0, FALSE);
        pBar->ShowControlBar(FALSE, FALSE, FALSE);
    }

    // Every toolbar of this frame.
    for (IVizoToolBar* pItem : std::vector<IVizoToolBar*>(g_ToolbarList)) {
        auto* pBar = dynamic_cast<CVizoToolBar*>(pItem);
        if (!FullScreenAlive(pBar) || pBar == m_pwndFullScreenBar || !pBar->HideInFullScreen())
            continue;
        if (pBar->GetParentFrame() != pFrame && pBar->GetTopLevelFrame() != pFrame)
            continue;
        if (auto* pMenuBar = dynamic_cast<CVizoMenuBar*>(pBar)) {
            if (pMenuBar->CanFloat()) {
                pMenuBar->FloatControlBar(CRect(kMenuBarParkRect), 0, FALSE);
                pMenuBar->ShowControlBar(FALSE, FALSE, FALSE);
            } else if (pMenuBar->IsVisible()) {
                pMenuBar->ShowControlBar(FALSE, FALSE, FALSE);
            }
            continue;
        }
        const BOOL bVisible = pBar->IsVisible();
        // Docked bars are children of the frame here (no dock bars yet).
        CWnd* pParent = pBar->GetParent();
        const BOOL bDockedOrFloating = pParent == pFrame || (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CVizoMiniFrameWnd))) ||
                                       (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CVizoDockBar)));
        if (!bDockedOrFloating)
            continue;
        if (bVisible)
            remember(pBar);
        if (pBar->CanFloat())
            pBar->FloatControlBar(CRect(kFloatRect), 0, TRUE);
        pBar->ShowControlBar(FALSE, FALSE, FALSE);
    }
}

// ---------------------------------------------------------------- leaving

void CVizoFullScreenImpl::RestoreFromFullScreen(CFrameWnd* pFrame)
{
    // 1.
    if (m_uiFullScreenID == -1 || !m_bFullScreen)
        return;

    // 2. No mini frame here: the toolbar's own window goes.
    if (m_pwndFullScreenBar != nullptr) {
        CVizoFullScreenToolbar* pBar = m_pwndFullScreenBar;
        m_pwndFullScreenBar = nullptr;
        if (CWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE); FullScreenAlive(pMiniFrame))
            pMiniFrame->DestroyWindow();
        else if (FullScreenAlive(pBar))
            pBar->DestroyWindow();
        delete pBar;
    }
    m_bFullScreen = FALSE;
    if (!FullScreenAlive(pFrame))
        return;
    const BOOL bMDI = dynamic_cast<CMDIFrameWnd*>(pFrame) != nullptr;

    // 3.
    pFrame->SetWindowPos(nullptr, m_rectFramePrev.left, m_rectFramePrev.top, m_rectFramePrev.Width(),
                         m_rectFramePrev.Height(), SWP_NOZORDER);
    const BOOL bStopRedraw = !VIZOGetGlobalData().m_bIsWindows8;
    if (bStopRedraw)
        pFrame->SetRedraw(FALSE);

    // 4. The registry base goes back to the section the layout was saved
    // under before the load: left on the mode's own key, every later save
    // would land where the next start never looks.
    if (g_pWorkspace != nullptr)
        g_pWorkspace->m_bRestoringState = TRUE;
    m_pImpl->SetFrameCaptionStyle(TRUE, 3);
    if (g_pWorkspace != nullptr) {
        g_pWorkspace->SetRegistryBase(m_strRegSection);
        g_pWorkspace->LoadState(static_cast<LPCTSTR>(m_strRegSection), m_pImpl);
    }
    PutBackHiddenBars();

    // 5.
    if (bStopRedraw)
        pFrame->SetRedraw(TRUE);
    pFrame->RedrawWindow(nullptr, nullptr, kRedrawAll);

    // 6.
    CVizoMenuBar* pMenuBar = m_pImpl->GetMenuBar();
    if (FullScreenAlive(pMenuBar)) {
        if (!m_bShowMenu && m_bMenuBarWasVisible)
            pMenuBar->ShowControlBar(TRUE, FALSE, FALSE);
        if (pMenuBar->IsKeptHidden())
            pMenuBar->ShowControlBar(FALSE, FALSE, FALSE);
    }

    // 7.
    if (bMDI)
        pFrame->RecalcLayout();

    // 8. The frame's look is worked out again for its restored style.
    CVizoRibbonBar* pRibbon = m_pImpl->GetVizoRibbonBar();
    if (FullScreenAlive(pRibbon) && !pRibbon->IsCaptionBar()) {
        if (pRibbon->IsWindowVisible() && pRibbon->IsReplaceFrameCaption()) {
            pFrame->SendMessage(VIZOMSG_DOVO_CHANGEVISUALMANAGER);
            // No composition here: the ribbon only lays itself out again.
            pRibbon->ForceRecalcLayout();
        } else if (!pRibbon->IsWindowVisible() && pFrame->IsZoomed()) {
            pFrame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
        }
        if (pFrame->IsZoomed())
            pFrame->SetWindowPos(nullptr, m_rectFramePrev.left, m_rectFramePrev.top, m_rectFramePrev.Width(),
                                 m_rectFramePrev.Height(), SWP_NOZORDER);
    } else {
        pFrame->SendMessage(VIZOMSG_DOVO_CHANGEVISUALMANAGER);
    }

    // The mode moved the frame in its normal state, which became what a
    // maximised frame restores to (the whole monitor): it gets its own back.
    if (m_bHavePlacementPrev && pFrame->IsZoomed()) {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof(wp);
        if (pFrame->GetWindowPlacement(&wp)) {
            wp.rcNormalPosition = m_placementPrev.rcNormalPosition;
            wp.showCmd = SW_SHOWMAXIMIZED;
            pFrame->SetWindowPlacement(&wp);
        }
    }
    m_bHavePlacementPrev = FALSE;

    // 9.
    if (g_pWorkspace != nullptr)
        g_pWorkspace->m_bRestoringState = FALSE;
    pFrame->SetFocus();
}

void CVizoFullScreenImpl::PutBackHiddenBars()
{
    // The tabs hidden in a kept tabbed pane show again where they are.
    std::vector<std::pair<HWND, HWND>> tabs;
    tabs.swap(m_hiddenTabs);
    for (const auto& [hTabbed, hTab] : tabs) {
        auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, CWnd::FromHandlePermanent(hTabbed));
        CVizoBaseTabWnd* pTabs = FullScreenAlive(pTabbed) ? pTabbed->GetTabWndImpl() : nullptr;
        if (pTabs == nullptr || !::IsWindow(hTab))
            continue;
        if (const int iTab = pTabs->GetTabFromHwnd(hTab); iTab >= 0 && !pTabs->IsTabVisible(iTab))
            pTabs->ShowTab(iTab, TRUE, TRUE, FALSE);
    }
    std::vector<HiddenBar> bars;
    bars.swap(m_hiddenBars);
    CVizoDockManager* pDockManager = m_pImpl->GetVizoDockManager();
    BOOL bChanged = FALSE;
    for (const HiddenBar& hidden : bars) {
        auto* pBar = dynamic_cast<CVizoBaseControlBar*>(CWnd::FromHandlePermanent(hidden.hwnd));
        if (!FullScreenAlive(pBar) || pBar->IsVisible())
            continue; // the loaded layout placed it
        if (hidden.nDockBarID != 0 && pDockManager != nullptr) {
            pDockManager->DockControlBar(pBar, hidden.nDockBarID);
        } else {
            pBar->FloatControlBar(hidden.rectWindow, 0, TRUE);
        }
        pBar->ShowWindow(SW_SHOWNOACTIVATE);
        bChanged = TRUE;
    }
    if (bChanged && FullScreenAlive(GetOwnerFrame()))
        GetOwnerFrame()->RecalcLayout();
}
