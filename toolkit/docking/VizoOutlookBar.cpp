#include "VizoOutlookBar.h"

#include "AfxWin.h"

IMPLEMENT_DYNCREATE(CVizoOutlookBar, CVizoBaseControlBar)

CVizoOutlookBar::CVizoOutlookBar() = default;
CVizoOutlookBar::~CVizoOutlookBar() = default;

BOOL CVizoOutlookBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    m_dwBarStyle = dwStyle & 0xFFFF;
    const CString strClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!CWnd::CreateEx(0, strClass, lpszCaption != nullptr ? lpszCaption : L"",
                        (dwStyle & 0xFFFF0000u) | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    CRect rectClient;
    GetClientRect(rectClient);
    if (!m_wndOutlook.Create(CVizoTabWnd::STYLE_FLAT, rectClient, this, 101, CVizoBaseTabWnd::LOCATION_BOTTOM)) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

void CVizoOutlookBar::AddTab(CWnd* pPane, BOOL bVisible, BOOL bDetachable)
{
    if (pPane == nullptr || m_wndOutlook.GetSafeHwnd() == nullptr)
        return;
    CString strLabel;
    if (pPane->GetSafeHwnd() != nullptr)
        pPane->GetWindowText(strLabel);
    m_wndOutlook.AddTab(pPane, strLabel, -1, bDetachable);
    if (!bVisible)
        m_wndOutlook.ShowTab(m_wndOutlook.GetTabsNum() - 1, FALSE);
}

LRESULT CVizoOutlookBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE && m_wndOutlook.GetSafeHwnd() != nullptr) {
        m_wndOutlook.SetWindowPos(nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    if (message == WM_ERASEBKGND)
        return TRUE;
    return CVizoBaseControlBar::WindowProc(message, wParam, lParam);
}
