/*
 * Makes the tab window of a tabbed pane while the pane itself is being created, and keeps it in
 * line with settings shared by the whole class. WM_CREATE runs the base class first and then
 * OnCreateTabbed, which builds the tab window and enters the pane in two lists of live panes;
 * WM_DESTROY takes it out of both. ResetTabs walks the class's own list, so a change to the static
 * settings reaches existing panes only when ResetTabs is called.
 */
#include "VizoTabbedControlBar.h"

#include "VizoBaseTabWnd.h"
#include "VizoTabWnd.h"
#include "VizoVisualManager.h"
#include "VizoWindowRegistry.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoTabbedControlBar, CVizoBaseTabbedBar)

int CVizoTabbedControlBar::m_nTabStyle = 0;
BOOL CVizoTabbedControlBar::m_bTabsAlwaysTop = FALSE;
BOOL CVizoTabbedControlBar::m_bIsTabsAutoColor = FALSE;
std::vector<COLORREF> CVizoTabbedControlBar::m_arTabsAutoColors;
CRuntimeClass* CVizoTabbedControlBar::m_pTabWndRTC = nullptr;
std::vector<HWND> CVizoTabbedControlBar::s_lstTabbedControlBars;

namespace {

// The visual manager's docking-tab settings on one tab window.
void TabbedBarApplyLook(CVizoTabWnd* pTabWnd)
{
    // Without an active visual manager the tab window keeps the look it has.
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pTabWnd == nullptr || pManager == nullptr)
        return;
    const int nBorder = pManager->GetDockingTabsStyle(FALSE);
    // A border style of -1 from the manager is replaced by a size of 2; other values are used as
    // the size itself.
    pTabWnd->SetTabBorderSize(nBorder == -1 ? 2 : nBorder, FALSE);
    pTabWnd->SetDrawFrame(pManager->HasDockingTabsFrame());
    pTabWnd->SetLabelsUpperCase(pManager->IsCaptionTextUpperCase());
}

} // namespace

CVizoTabbedControlBar::CVizoTabbedControlBar(BOOL bAutoDestroy) : CVizoBaseTabbedBar(bAutoDestroy) {}

CVizoTabbedControlBar::~CVizoTabbedControlBar() = default;

BOOL CVizoTabbedControlBar::DetachControlBar(CWnd* pBar, int nTabNum, int nDockMethod, BOOL bHide)
{
    // The last tab stays: a tabbed pane of one cannot lose it by a drag.
    if (m_pTabWnd == nullptr || m_pTabWnd->GetTabsNum() < 2)
        return FALSE;
    return CVizoBaseTabbedBar::DetachControlBar(pBar, nTabNum, nDockMethod, bHide);
}

BOOL CVizoTabbedControlBar::FloatTab(CWnd* pBar, BOOL bHide)
{
    // One tab is enough here, while DetachControlBar asks for two.
    if (m_pTabWnd == nullptr || m_pTabWnd->GetTabsNum() < 1)
        return FALSE;
    return CVizoBaseTabbedBar::FloatTab(pBar, bHide);
}

BOOL CVizoTabbedControlBar::IsTabLocationBottom() const
{
    // The tab window's own location wins; the class setting answers only until that window exists.
    if (m_pTabWnd != nullptr)
        return m_pTabWnd->GetLocation() == CVizoBaseTabWnd::LOCATION_BOTTOM;
    return !m_bTabsAlwaysTop;
}

void CVizoTabbedControlBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const
{
    // Both are emptied first, so the caller can tell the tab side by which rectangle is not empty,
    // and gets two empty ones when there is no tab window.
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    m_pTabWnd->GetTabsRect(rect);
    m_pTabWnd->ClientToScreen(&rect);
    if (IsTabLocationBottom())
        rectTabAreaBottom = rect;
    else
        rectTabAreaTop = rect;
}

void CVizoTabbedControlBar::OnPressCloseButton()
{
    if (m_pTabWnd == nullptr)
        return;
    CWnd* pActive = m_pTabWnd->GetActiveWnd();
    if (pActive == nullptr)
        return;
    static const UINT s_nClose = ::RegisterWindowMessageW(L"DOVO_ON_PRESS_CLOSE_BUTTON");
    // The frame gets the active tab's window in lParam and can claim the close: a nonzero answer
    // ends it here, with the tab still shown.
    if (CWnd* pFrame = GetDockSiteFrameWnd())
        if (pFrame->SendMessage(s_nClose, 0, reinterpret_cast<LPARAM>(pActive)) != 0)
            return;
    if (m_pTabWnd->GetVisibleTabsNum() == 1)
        CVizoDockingControlBar::OnPressCloseButton();
    ShowTab(pActive, FALSE, FALSE, FALSE);
}

void CVizoTabbedControlBar::ResetTabs()
{
    // Walks a copy of the list, so a pane that goes away during the loop cannot upset the
    // iteration; IsWindow then skips its stale handle.
    for (HWND hWnd : std::vector<HWND>(s_lstTabbedControlBars)) {
        if (!::IsWindow(hWnd))
            continue;
        auto* pBar = DYNAMIC_DOWNCAST(CVizoTabbedControlBar, CWnd::FromHandlePermanent(hWnd));
        auto* pTabWnd = pBar != nullptr ? DYNAMIC_DOWNCAST(CVizoTabWnd, pBar->m_pTabWnd) : nullptr;
        if (pTabWnd == nullptr)
            continue;
        TabbedBarApplyLook(pTabWnd);
        pTabWnd->ModifyTabStyle(m_nTabStyle, FALSE);
        pTabWnd->RecalcLayout();
        if (m_bIsTabsAutoColor) {
            pTabWnd->SetAutoColors(m_arTabsAutoColors);
            pTabWnd->EnableAutoColor(TRUE);
        } else {
            // An empty colour list also drops colours set by an earlier call, when the option was
            // still on.
            pTabWnd->SetAutoColors(std::vector<COLORREF>());
            pTabWnd->EnableAutoColor(FALSE);
        }
    }
}

int CVizoTabbedControlBar::OnCreateTabbed()
{
    // A custom class counts only if it derives from CVizoTabWnd; a class of another kind is
    // ignored in favour of the default.
    CRuntimeClass* pRTC = m_pTabWndRTC != nullptr && m_pTabWndRTC->IsDerivedFrom(RUNTIME_CLASS(CVizoTabWnd))
                              ? m_pTabWndRTC
                              : RUNTIME_CLASS(CVizoTabWnd);
    // The tab window class is not made by name: the default is built here.
    CObject* pObject = pRTC == RUNTIME_CLASS(CVizoTabWnd) ? new CVizoTabWnd : pRTC->CreateObject();
    auto* pTabWnd = DYNAMIC_DOWNCAST(CVizoTabWnd, pObject);
    if (pTabWnd == nullptr) {
        delete pObject;
        // This value becomes the result of WM_CREATE, where -1 makes the creation of the pane's
        // window fail.
        return -1;
    }
    if (!pTabWnd->Create(m_nTabStyle, CRect(), this, 101,
                         m_bTabsAlwaysTop ? CVizoBaseTabWnd::LOCATION_TOP : CVizoBaseTabWnd::LOCATION_BOTTOM, 0)) {
        delete pTabWnd;
        return -1;
    }
    // Set only after Create has succeeded, so m_pTabWnd never names a tab window that failed here.
    m_pTabWnd = pTabWnd;
    pTabWnd->EnableActivateOnRightClick(TRUE);
    if (m_bIsTabsAutoColor) {
        pTabWnd->SetAutoColors(m_arTabsAutoColors);
        pTabWnd->EnableAutoColor(TRUE);
    }
    pTabWnd->AutoDestroyWindow(FALSE);
    pTabWnd->HideSingleTab(TRUE);
    TabbedBarApplyLook(pTabWnd);
    s_lstTabbedControlBars.push_back(m_hWnd);
    VIZOGetTabbedPaneList().Add(m_hWnd);
    return 0;
}

LRESULT CVizoTabbedControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT lResult = CVizoBaseTabbedBar::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return -1;
        return OnCreateTabbed();
    }
    case WM_DESTROY:
        // Both lists are cleared of the handle before the base class handles the message, while
        // m_hWnd still holds it.
        s_lstTabbedControlBars.erase(std::remove(s_lstTabbedControlBars.begin(), s_lstTabbedControlBars.end(), m_hWnd),
                                     s_lstTabbedControlBars.end());
        VIZOGetTabbedPaneList().Remove(m_hWnd);
        break;
    default:
        break;
    }
    return CVizoBaseTabbedBar::WindowProc(message, wParam, lParam);
}
