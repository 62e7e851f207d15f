#include "VizoSDPlaceMarkerWnd.h"

BEGIN_MESSAGE_MAP(CVizoSDPlaceMarkerWnd, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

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

BOOL CVizoSDPlaceMarkerWnd::Create(CWnd* pWndOwner, COLORREF clrFill, BYTE nTransparency)
{
    m_clrFill = clrFill;
    m_nTransparency = nTransparency;
    if (!Create(pWndOwner))
        return FALSE;
    ModifyStyleEx(0, WS_EX_LAYERED);
    ::SetLayeredWindowAttributes(m_hWnd, 0, nTransparency, LWA_ALPHA);
    return TRUE;
}

BOOL CVizoSDPlaceMarkerWnd::OnEraseBkgnd(CDC* pDC)
{
    if (m_clrFill == static_cast<COLORREF>(-1))
        return static_cast<BOOL>(Default());
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, m_clrFill);
    return TRUE;
}
