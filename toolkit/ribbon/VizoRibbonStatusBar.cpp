#include "VizoRibbonStatusBar.h"

IMPLEMENT_DYNCREATE(CVizoRibbonStatusBar, CVizoStatusBar)

BOOL CVizoRibbonStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr || GetSafeHwnd() != nullptr)
        return FALSE;
    m_dwBarStyle = dwStyle & 0xFFFFu;
    const LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const CSize size = CalcFixedLayout(FALSE, TRUE);
    return CWnd::CreateEx(0, cls, L"", (dwStyle & 0xFFFF0000u) | WS_CHILD, 0, 0, 1, size.cy,
                          pParentWnd->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

CSize CVizoRibbonStatusBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    return CSize(32767, 22);
}
