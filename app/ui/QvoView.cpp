/*
 * Fills the form view with one child window, the browser. Window creation asks the shell services
 * for it and falls back to a plain empty window that the view itself owns; each later resize
 * stretches the child over the client area. Destruction drops the pointer before the windows go.
 */
#include "QvoView.h"

#include "AppShellIds.h"
#include "AppShellServices.h"

IMPLEMENT_DYNCREATE(CQvoView, CVizoFormView)

CQvoView* g_pQvoView = nullptr;

CQvoView::CQvoView() : CVizoFormView(IDD_LUMBR_FORMVIEW)
{
    g_pQvoView = this;
    EnableVisualManagerStyle(TRUE, nullptr);
}

CQvoView::~CQvoView()
{
    // Cleared, not left dangling: the look hook tests it after the view is gone.
    if (g_pQvoView == this)
        g_pQvoView = nullptr;
}

LRESULT CQvoView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        if (CVizoFormView::WindowProc(message, wParam, lParam) == -1)
            return -1;
        if (AppShellServices().createBrowser)
            m_pBrowser = AppShellServices().createBrowser(this);
        if (m_pBrowser == nullptr) {
            m_pOwned = std::make_unique<CWnd>();
            if (m_pOwned->CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)),
                                   L"", WS_CHILD, 0, 0, 0, 0, GetSafeHwnd(),
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDD_LUMBR_BROWSER))))
                m_pBrowser = m_pOwned.get();
            else
                m_pOwned.reset();
        }
        if (m_pBrowser != nullptr)
            m_pBrowser->ShowWindow(SW_SHOWNORMAL);
        // The base class has already handled this message above; falling through to the final call
        // would run its creation step twice.
        return 0;
    }
    case WM_SIZE: {
        const LRESULT lr = CVizoFormView::WindowProc(message, wParam, lParam);
        PlaceBrowser();
        return lr;
    }
    case WM_DESTROY:
        // The browser goes with the view's window (and deletes itself).
        m_pBrowser = nullptr;
        if (m_pOwned && m_pOwned->GetSafeHwnd() != nullptr)
            m_pOwned->DestroyWindow();
        break;
    default:
        break;
    }
    return CVizoFormView::WindowProc(message, wParam, lParam);
}

void CQvoView::PlaceBrowser()
{
    // A resize can arrive before the browser exists or after WM_DESTROY has cleared the pointer.
    if (m_pBrowser == nullptr || m_pBrowser->GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetClientRect(&rect);
    // A client rectangle starts at 0, so its bottom is also its height.
    m_pBrowser->MoveWindow(rect.left, rect.top, rect.Width(), rect.bottom, TRUE);
}
