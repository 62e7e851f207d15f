#include "VizoPopupMenu.h"

#include "VizoToolbarButton.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolbarServices.h"

#include "DC.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoPopupMenu, CVizoWnd)

CVizoPopupMenu* CVizoPopupMenu::s_pActivePopup = nullptr;
BOOL CVizoPopupMenu::s_bAllowDestroyMenu = TRUE;

namespace {

RECT PopupWorkAreaAt(POINT pt)
{
    RECT work{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (HMONITOR hMonitor = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST);
        hMonitor != nullptr && ::GetMonitorInfoW(hMonitor, &mi))
        work = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

} // namespace

// ---------------------------------------------------------------- the popup

CVizoPopupMenu::CVizoPopupMenu() = default;

CVizoPopupMenu::~CVizoPopupMenu()
{
    if (s_pActivePopup == this)
        ActivatePopupMenu(nullptr, nullptr);
}

CVizoPopupMenu* CVizoPopupMenu::GetSafeActivePopupMenu()
{
    return s_pActivePopup && s_pActivePopup->GetSafeHwnd() ? s_pActivePopup : nullptr;
}

void CVizoPopupMenu::ActivatePopupMenu(CWnd*, CVizoPopupMenu* pPopup)
{
    s_pActivePopup = pPopup;
    g_pOpenPopupMenu = pPopup;
}

CWnd* CVizoPopupMenu::GetOwnerWnd() const
{
    return m_hOwner && ::IsWindow(m_hOwner) ? CWnd::FromHandle(m_hOwner) : nullptr;
}

CVizoPopupMenu* CVizoPopupMenu::GetTopLevelPopup()
{
    CVizoPopupMenu* pTop = this;
    // Each step goes to a live parent; a chain is as deep as the menus nest.
    while (pTop->m_pParentPopup != nullptr && pTop->m_pParentPopup->GetSafeHwnd() != nullptr)
        pTop = pTop->m_pParentPopup;
    return pTop;
}

void CVizoPopupMenu::CloseChain()
{
    // Posted: the bar that asked may still be running inside the chain.
    CVizoPopupMenu* pTop = GetTopLevelPopup();
    if (pTop->GetSafeHwnd() != nullptr)
        pTop->PostMessage(WM_CLOSE);
}

CVizoPopupMenu::MENUAREA_TYPE CVizoPopupMenu::CheckArea(const CPoint& ptScreen) const
{
    if (GetSafeHwnd() == nullptr)
        return OUTSIDE;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (!rectWnd.PtInRect(ptScreen))
        return OUTSIDE;
    const int nShadow = std::max(0, m_nShadowDepth);
    if (ptScreen.x >= rectWnd.right - nShadow)
        return SHADOW_RIGHT;
    if (ptScreen.y >= rectWnd.bottom - nShadow)
        return SHADOW_BOTTOM;
    if (m_nLogoWidth > 0 && ptScreen.x < rectWnd.left + m_nLogoWidth)
        return LOGO;
    if (m_nTearOffHeight > 0 && ptScreen.y < rectWnd.top + m_nTearOffHeight)
        return TEAROFF_CAPTION;
    return MENU;
}

BOOL CVizoPopupMenu::IsPointInChain(const CPoint& ptScreen) const
{
    for (const CVizoPopupMenu* p = this; p != nullptr && p->GetSafeHwnd() != nullptr; p = p->m_pParentPopup)
        if (p->CheckArea(ptScreen) != OUTSIDE)
            return TRUE;
    for (const CVizoPopupMenu* p = m_pChildPopup; p != nullptr && p->GetSafeHwnd() != nullptr; p = p->m_pChildPopup)
        if (p->CheckArea(ptScreen) != OUTSIDE)
            return TRUE;
    return FALSE;
}

BOOL CVizoPopupMenu::RouteKeyToActivePopup(const MSG* pMsg)
{
    if (pMsg == nullptr)
        return FALSE;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        break;
    default:
        return FALSE;
    }
    CVizoPopupMenu* pActive = GetSafeActivePopupMenu();
    CVizoPopupMenuBar* pBar = pActive != nullptr ? pActive->GetMenuBar() : nullptr;
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    pBar->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    return TRUE;
}

BOOL CVizoPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL, BOOL bOwnMessage)
{
    if (GetSafeHwnd())
        return FALSE;
    // One popup at a time: the open one closes first (a submenu joins its chain instead).
    if (m_bCloseOpenPopup && m_pParentPopup == nullptr)
        if (CVizoPopupMenu* pOpen = GetSafeActivePopupMenu())
            pOpen->SendMessage(WM_CLOSE);
    m_bOwnMessage = bOwnMessage;
    m_hOwner = pWndParent ? pWndParent->GetSafeHwnd() : nullptr;
    m_hMenu = hMenu != nullptr && ::IsMenu(hMenu) ? hMenu : nullptr;
    const LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW));
    // Never activated: the focus stays where the user left it.
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, L"", WS_POPUP, x, y, 10, 10, m_hOwner,
                  nullptr))
        return FALSE;
    m_bAutoDestroy = TRUE;
    CVizoPopupMenuBar* pBar = GetMenuBar();
    if (m_hMenu != nullptr && pBar != nullptr && pBar->GetSafeHwnd())
        pBar->ImportFromMenu(m_hMenu);
    // The size follows the bar; the whole popup stays in the work area.
    const CSize size = pBar && pBar->GetSafeHwnd() ? pBar->CalcSize(TRUE) : CSize(10, 10);
    const int cx = size.cx + 2, cy = size.cy + 2;
    if (m_bRightAlign)
        x -= cx;
    const RECT work = PopupWorkAreaAt(POINT{x, y});
    if (x + cx > work.right) {
        // A submenu that does not fit on the right opens on its parent's left.
        if (m_pParentPopup != nullptr && m_pParentPopup->GetSafeHwnd() != nullptr) {
            CRect rectParent;
            m_pParentPopup->GetWindowRect(rectParent);
            x = rectParent.left - cx;
        } else {
            x = work.right - cx;
        }
    }
    if (y + cy > work.bottom)
        y = work.bottom - cy;
    x = std::max<int>(static_cast<int>(work.left), x);
    y = std::max<int>(static_cast<int>(work.top), y);
    SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    if (pBar && pBar->GetSafeHwnd()) {
        pBar->SetWindowPos(nullptr, 1, 1, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        pBar->RecalcLayout();
    }
    ActivatePopupMenu(nullptr, this);
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

BOOL CVizoPopupMenu::CreateMenuBar()
{
    return m_wndMenuBar.CreateBar(this, WS_CHILD | WS_VISIBLE, CRect(1, 1, 2, 2), 1);
}

void CVizoPopupMenu::OnDrawBorder(CDC* pDC, CRect rect)
{
    pDC->Draw3dRect(rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
}

void CVizoPopupMenu::PostNcDestroy()
{
    if (s_pActivePopup == this)
        ActivatePopupMenu(nullptr, nullptr);
    if (m_bAutoDestroy)
        delete this;
}

LRESULT CVizoPopupMenu::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CVizoWnd::WindowProc(message, wParam, lParam) == -1 || !CreateMenuBar())
            return -1;
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(rect);
        OnDrawBorder(&dc, rect);
        return 0;
    }
    case WM_DESTROY: {
        // Submenus go first; then this popup leaves its parent's chain.
        if (m_pChildPopup != nullptr && m_pChildPopup->GetSafeHwnd() != nullptr)
            m_pChildPopup->DestroyWindow();
        m_pChildPopup = nullptr;
        CVizoPopupMenu* pParent = m_pParentPopup;
        if (pParent != nullptr) {
            if (pParent->m_pChildPopup == this)
                pParent->m_pChildPopup = nullptr;
            if (m_pParentButton != nullptr && m_pParentButton->m_pPopupMenu == this)
                m_pParentButton->m_pPopupMenu = nullptr;
        }
        if (s_pActivePopup == this)
            ActivatePopupMenu(nullptr, pParent != nullptr && pParent->GetSafeHwnd() != nullptr ? pParent : nullptr);
        if (m_hMenu != nullptr && m_bDestroyMenu && s_bAllowDestroyMenu && ::IsMenu(m_hMenu))
            ::DestroyMenu(m_hMenu);
        m_hMenu = nullptr;
        break;
    }
    default:
        break;
    }
    return CVizoWnd::WindowProc(message, wParam, lParam);
}
