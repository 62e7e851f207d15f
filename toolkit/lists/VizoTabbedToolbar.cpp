/*
 * Runs a toolbar whose content is a row of tabs, each holding another toolbar. The tab window is
 * made while the bar handles WM_CREATE, so tabs can be added only after Create succeeds. Adding a
 * tab triggers a layout pass that resizes the tab window to its largest page, and the bar then
 * reports its own fixed size from that window's current rectangle.
 */
#include "VizoTabbedToolbar.h"

#include "VizoGlobalData.h"
#include "VizoMiniFrameWnd.h"
#include "VizoTabWnd.h"

#include "AfxWin.h"

IMPLEMENT_DYNCREATE(CVizoTabbedToolbar, CVizoToolBar)

CVizoTabbedToolbar::CVizoTabbedToolbar() = default;

CVizoTabbedToolbar::~CVizoTabbedToolbar()
{
    delete m_pTabWnd;
}

CSize CVizoTabbedToolbar::CalcTabWndSize(CSize sizeMaxWindow, int nBorder, int nTabsHeight)
{
    // For a largest page of 200 x 24, a border of 1 and tabs 20 high, this gives 202 x 48.
    return CSize(sizeMaxWindow.cx + 2 * nBorder, sizeMaxWindow.cy + 2 * nBorder + nTabsHeight + 2);
}

BOOL CVizoTabbedToolbar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwBarStyle)
{
    // A bar that already has a window is refused too, so a second call returns FALSE.
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr || GetSafeHwnd() != nullptr)
        return FALSE;
    SetAlignment(GetCurrentAlignment());
    const CStringW strClass = VIZOGetGlobalData().RegisterWindowClass(L"VIZOTabbedToolBar");
    if (dwBarStyle & 1)
        dwStyle |= CBRS_GRIPPER;
    dwStyle &= ~static_cast<DWORD>(0x5500);
    return CreateControlBar(strClass, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID, dwBarStyle);
}

BOOL CVizoTabbedToolbar::AddTab(CVizoToolBar* pToolBar, BOOL bVisible, BOOL bActivate, BOOL bDetachable)
{
    if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr || pToolBar == nullptr ||
        pToolBar->GetSafeHwnd() == nullptr)
        return FALSE;
    pToolBar->SetParent(m_pTabWnd);
    if (CWnd* pFrame = VIZOGetParentFrame(this))
        pToolBar->SetOwner(pFrame);
    CString strLabel;
    pToolBar->GetWindowText(strLabel);
    pToolBar->SetBarStyle(pToolBar->GetBarStyle() & ~static_cast<DWORD>(CBRS_GRIPPER));
    m_pTabWnd->AddTab(pToolBar, strLabel, -1, bDetachable);
    // The new tab is taken to be the last one, so its index is read right after the insertion.
    const int nTab = m_pTabWnd->GetTabsNum() - 1;
    if (bActivate)
        m_pTabWnd->SetActiveTab(nTab);
    m_pTabWnd->ShowTab(nTab, bVisible, TRUE, FALSE);
    RecalcBarLayout();
    return TRUE;
}

CSize CVizoTabbedToolbar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr)
        return CVizoToolBar::CalcFixedLayout(bStretch, bHorz);
    CRect rectWnd;
    m_pTabWnd->GetWindowRect(rectWnd);
    // The bar's own insets, taken as growth.
    CRect rectInside(0, 0, 0, 0);
    CalcInsideRect(rectInside, bHorz);
    // Insets turn the empty rectangle inside out: 3 on each side give a width of -6, and
    // subtracting that widens a 202 window to 208.
    return CSize(rectWnd.Width() - rectInside.Width(), rectWnd.Height() - rectInside.Height());
}

void CVizoTabbedToolbar::RecalcBarLayout()
{
    if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr) {
        // The old size must be read before SetWindowPos, or the width change passed to StretchBar
        // would be zero.
        CRect rectOld;
        m_pTabWnd->GetWindowRect(rectOld);
        const CSize size =
            CalcTabWndSize(m_pTabWnd->GetMaxWindowSize(), m_pTabWnd->GetTabBorderSize(), m_pTabWnd->GetTabsHeight());
        m_pTabWnd->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        m_pTabWnd->RecalcLayout();
        StretchBar(size.cx - rectOld.Width());
        UpdateBarRect();
        // A floating bar has its mini frame laid out again, a docked one the parent frame.
        if (IsFloating()) {
            if (CVizoMiniFrameWnd* pMini = GetParentMiniFrame(TRUE))
                pMini->RecalcFrameLayout();
        } else if (auto* pFrame = dynamic_cast<CFrameWnd*>(VIZOGetParentFrame(this))) {
            pFrame->RecalcLayout();
        }
    }
    CVizoToolBar::RecalcBarLayout();
}

LRESULT CVizoTabbedToolbar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        const LRESULT r = CVizoToolBar::WindowProc(message, wParam, lParam);
        // Returning -1 from WM_CREATE makes Windows abandon the creation, so Create fails as well.
        if (r == -1)
            return -1;
        const auto* pcs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        m_pTabWnd = new CVizoTabWnd();
        if (!m_pTabWnd->Create(0, CRect(0, 0, pcs->cx, pcs->cy), this, 101, CVizoBaseTabWnd::LOCATION_TOP, 0)) {
            delete m_pTabWnd;
            m_pTabWnd = nullptr;
            return -1;
        }
        m_pTabWnd->AutoDestroyWindow(FALSE);
        m_pTabWnd->HideSingleTab(FALSE);
        m_pTabWnd->EnableTabSwap(FALSE);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        const LRESULT r = CVizoToolBar::WindowProc(message, wParam, lParam);
        delete m_pTabWnd;
        // Cleared so that the destructor's delete does nothing.
        m_pTabWnd = nullptr;
        return r;
    }
    return CVizoToolBar::WindowProc(message, wParam, lParam);
}
