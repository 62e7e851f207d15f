#include "VizoSDPlaceMarkerWnd.h"

CVizoSDPlaceMarkerWnd::~CVizoSDPlaceMarkerWnd()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CVizoSDPlaceMarkerWnd::Create(CWnd* pWndOwner)
{
    if (GetSafeHwnd() != nullptr)
        return FALSE;
    const LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, L"", WS_POPUP, 0, 0, 1, 1,
                    pWndOwner != nullptr ? pWndOwner->GetSafeHwnd() : nullptr, nullptr);
}

void CVizoSDPlaceMarkerWnd::ShowAt(CRect rect)
{
    if (GetSafeHwnd() == nullptr)
        return;
    rect.NormalizeRect();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_bShown = TRUE;
}

void CVizoSDPlaceMarkerWnd::Hide()
{
    if (GetSafeHwnd() != nullptr)
        ShowWindow(SW_HIDE);
    m_bShown = FALSE;
}
