/*
 * Creates a tool-window frame and keeps its caption and enabled state in step with WM_FLOATSTATUS
 * messages. Both create calls end in CWnd::CreateEx. With MFS_SYNCACTIVE in the style, the status
 * handler records activation in m_bActive, and the WM_NCACTIVATE handler draws the caption from
 * that field.
 */
#include "MiniFrameWnd.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
    ON_WM_NCACTIVATE()
END_MESSAGE_MAP()

BOOL CMiniFrameWnd::Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // A null window name is kept as an empty title.
    m_strTitle = lpWindowName ? lpWindowName : L"";
    // A tool window: small caption, not on the task bar.
    return CWnd::CreateEx(dwExStyle | WS_EX_TOOLWINDOW, lpClassName, lpWindowName, dwStyle, rect.left, rect.top,
                          AfxRectExtent(rect.left, rect.right), AfxRectExtent(rect.top, rect.bottom),
                          AfxGetSafeHwnd(pParentWnd), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The MFS_ bits are the frame's, not the window system's.
    if (cs.style & (MFS_THICKFRAME | MFS_4THICKFRAME))
        cs.style |= WS_THICKFRAME;
    return CFrameWnd::PreCreateWindow(cs);
}

LRESULT CMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM)
{
    // If both bits of a pair are set, showing wins over hiding, and below, enabling over
    // disabling.
    if (wParam & (FS_SHOW | FS_HIDE))
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     ((wParam & FS_SHOW) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE |
                         SWP_NOACTIVATE);
    if (wParam & (FS_ENABLE | FS_DISABLE))
        EnableWindow((wParam & FS_ENABLE) != 0);
    if ((GetStyle() & MFS_SYNCACTIVE) && (wParam & (FS_ACTIVATE | FS_DEACTIVATE))) {
        // Store the state before sending: OnNcActivate reads m_bActive, not the value passed to
        // it, when the style is synced.
        m_bActive = (wParam & FS_ACTIVATE) != 0;
        SendMessage(WM_NCACTIVATE, m_bActive);
    }
    // FS_SYNCACTIVE asks whether this window shares its owner's caption state.
    return (GetStyle() & MFS_SYNCACTIVE) ? TRUE : FALSE;
}

// With MFS_SYNCACTIVE the incoming bActive is discarded. For example, m_bActive FALSE while this
// window is itself the active one still gives an active caption.
BOOL CMiniFrameWnd::OnNcActivate(BOOL bActive)
{
    // A synced caption shows the owner's state, not its own.
    if (GetStyle() & MFS_SYNCACTIVE)
        bActive = m_bActive || (::GetActiveWindow() == m_hWnd);
    return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, static_cast<WPARAM>(bActive), 0));
}
