#include "VizoBaseControlBar.h"

#include "VizoFrameServices.h"

#include "AfxWin.h"

IMPLEMENT_DYNCREATE(CVizoBaseControlBar, CVizoWnd)

CSize CVizoBaseControlBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    if (GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    CRect rect;
    GetWindowRect(&rect);
    return rect.Size();
}

BOOL CVizoBaseControlBar::IsVisible() const
{
    return GetSafeHwnd() != nullptr && (GetStyle() & WS_VISIBLE) != 0;
}

void CVizoBaseControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (GetSafeHwnd() == nullptr)
        return;
    ShowWindow(bShow ? (bActivate ? SW_SHOW : SW_SHOWNOACTIVATE) : SW_HIDE);
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return;
    if (bDelay)
        pFrame->DelayRecalcLayout();
    else
        pFrame->RecalcLayout();
}

BOOL CVizoBaseControlBar::FloatControlBar(CRect rectFloat, int /*nDockMethod*/, BOOL bShow)
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    m_bFloating = TRUE;
    m_dwBarStyle |= 1u; // floating
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->ScreenToClient(&rectFloat);
    SetWindowPos(nullptr, rectFloat.left, rectFloat.top, rectFloat.Width(), rectFloat.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : 0));
    return TRUE;
}

LRESULT CVizoBaseControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        // The frame that holds it (also through a mini frame's parent).
        for (CWnd* pParent = GetParent(); pParent != nullptr; pParent = pParent->GetParent()) {
            if (IVizoFrameImpl* pImpl = VizoFrameNeighbour::Get().GetFrameImpl(pParent)) {
                pImpl->OnBarDestroyed(this);
                break;
            }
            if ((pParent->GetStyle() & WS_CHILD) == 0)
                break;
        }
    }
    return CVizoWnd::WindowProc(message, wParam, lParam);
}
