/*
 * Paints a one-button bar and turns a click on it into a posted WM_COMMAND for the parent frame.
 * WindowProc drives it: a press sets m_bPressed and takes the mouse capture, a release inside the
 * client area posts the first button's command, and losing the capture cancels the press.
 * OnPaintBar reads the same flag to choose the sunken or raised look.
 */
#include "VizoFullScreenToolbar.h"

#include "VizoGlobalData.h"

IMPLEMENT_DYNCREATE(CVizoFullScreenToolbar, CVizoToolBar)

CWnd* CVizoFullScreenToolbar::GetCommandTarget() const
{
    CWnd* pFrame = GetParentFrame();
    return pFrame != nullptr ? pFrame : GetParent();
}

void CVizoFullScreenToolbar::OnPaintBar()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    if (hdc == nullptr)
        return;
    CRect rect;
    GetClientRect(&rect);
    ::FillRect(hdc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    // The one button fills the bar, inside a 2-pixel margin.
    CRect rectButton = rect;
    rectButton.DeflateRect(2, 2);
    ::DrawEdge(hdc, &rectButton, m_bPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    const int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    const COLORREF clrOld = ::SetTextColor(hdc, ::GetSysColor(COLOR_BTNTEXT));
    // The old font, text colour and background mode are kept so that they can be put back before
    // EndPaint.
    HGDIOBJ hOldFont = ::SelectObject(hdc, VIZOGetGlobalData().m_fontRegular.GetSafeHandle());
    if (m_bPressed)
        rectButton.OffsetRect(1, 1);
    ::DrawTextW(hdc, m_strButtonText, -1, &rectButton, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(hdc, hOldFont);
    ::SetTextColor(hdc, clrOld);
    ::SetBkMode(hdc, nOldMode);
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CVizoFullScreenToolbar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaintBar();
        return 0;
    case WM_LBUTTONDOWN:
        m_bPressed = TRUE;
        SetCapture();
        Invalidate();
        return 0;
    case WM_LBUTTONUP: {
        if (!m_bPressed)
            return 0;
        // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED then finds no press left to
        // cancel.
        m_bPressed = FALSE;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        Invalidate();
        CRect rect;
        GetClientRect(&rect);
        // With the capture held, the release may lie left of or above the bar: 0xFFFB must read as
        // -5, not 65531.
        const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // Posted: the command ends the mode, which destroys this bar.
        if (rect.PtInRect(pt) && GetCount() > 0)
            if (CWnd* pTarget = GetCommandTarget())
                pTarget->PostMessage(WM_COMMAND, GetButtonCommand(0));
        return 0;
    }
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
        if (m_bPressed) {
            m_bPressed = FALSE;
            Invalidate();
        }
        break;
    default:
        break;
    }
    return CVizoToolBar::WindowProc(message, wParam, lParam);
}
