#include "VizoPopupWindow.h"

#include "VizoPopupDlg.h"
#include "VizoVisualManager.h"

#include "WinUser.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoPopupWindow, CWnd)
IMPLEMENT_DYNAMIC(CVizoPopupWndButton, CVizoToolbarButton)

namespace {
// The close timer of the alert: it must not fire while the user drags.
constexpr UINT_PTR kPopupWindowCloseTimer = 1;
} // namespace

BOOL CVizoPopupWindow::OnFillDialogBackground(CDC*, CVizoPopupDlg*, CRect)
{
    return FALSE;
}

COLORREF CVizoPopupWindow::GetTextColor(CVizoPopupDlg*, BOOL bCaption)
{
    if (bCaption)
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            return pVM->GetPopupWindowCaptionTextColor(this, FALSE);
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoPopupWindow::GetLinkColor(CVizoPopupDlg*, BOOL bHot)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    return pVM ? pVM->GetPopupWindowLinkTextColor(this, bHot) : static_cast<COLORREF>(-1);
}

BOOL CVizoPopupWindow::OnClickLinkButton(UINT)
{
    return FALSE;
}

BOOL CVizoPopupWindow::ProcessCommand(HWND)
{
    return FALSE;
}

void CVizoPopupWindow::StartWindowMove()
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_bMoving = TRUE;
    ::GetCursorPos(&m_ptMoveStart);
    SetCapture();
    KillTimer(kPopupWindowCloseTimer);
}

LRESULT CVizoPopupWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        if (m_bMoving) {
            CPoint pt;
            ::GetCursorPos(&pt);
            CRect rect;
            GetWindowRect(rect);
            rect.OffsetRect(pt.x - m_ptMoveStart.x, pt.y - m_ptMoveStart.y);
            m_ptMoveStart = pt;
            // Kept inside the work area of the monitor under the cursor.
            RECT work{};
            MONITORINFO mi{};
            mi.cbSize = sizeof(mi);
            if (::GetMonitorInfoW(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi))
                work = mi.rcWork;
            else
                ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            if (rect.left < work.left)
                rect.OffsetRect(work.left - rect.left, 0);
            else if (rect.right > work.right)
                rect.OffsetRect(work.right - rect.right, 0);
            if (rect.top < work.top)
                rect.OffsetRect(0, work.top - rect.top);
            else if (rect.bottom > work.bottom)
                rect.OffsetRect(0, work.bottom - rect.bottom);
            SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        if (m_bMoving) {
            m_bMoving = FALSE;
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
        }
        break;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != m_hWnd)
            m_bMoving = FALSE;
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
