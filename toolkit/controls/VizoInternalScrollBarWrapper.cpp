/*
 * Runs themed scroll bars in the frame of a host window in place of the system's own. OnWndMsg
 * takes the host's messages and sets bHandled for those it has dealt with. For frame size and
 * frame painting the default handling runs with the scroll styles removed, after which the room
 * for the bars is cut off or painted here. m_dwScrollStyles records which bars the host should
 * have, and RedrawScrollBars gives the two bar objects the rectangles that mouse handling relies
 * on. All this happens only while the scroll mask is set and the active visual manager draws
 * scroll bars itself.
 */
#include "VizoInternalScrollBarWrapper.h"

#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"

#include "DC.h"

namespace {

constexpr DWORD kScrollStyles = WS_HSCROLL | WS_VSCROLL;
constexpr DWORD kScrollExStyles = WS_EX_LEFTSCROLLBAR | WS_EX_LAYOUTRTL;

BOOL OwnerDrawsScrollBars()
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    return pVM && pVM->IsOwnerDrawScrollBar();
}

// cbSize and fMask are left out, as they describe the query and not the state. nTrackPos counts,
// so a thumb being dragged is a change too.
bool SameState(const SCROLLINFO& a, const SCROLLINFO& b)
{
    return a.nMin == b.nMin && a.nMax == b.nMax && a.nPage == b.nPage && a.nPos == b.nPos && a.nTrackPos == b.nTrackPos;
}

} // namespace

CVizoInternalScrollBarWrapper::CVizoInternalScrollBarWrapper(CWnd* pHost) : m_pHost(pHost)
{
    m_HorzBar.m_bHorizontal = TRUE;
    m_VertBar.m_bHorizontal = FALSE;
}

// The bits answered here stand in the window style while CallHostWithoutScrollStyles has the
// scroll bits removed. Classes other than the three named get 0, so nothing takes their place.
DWORD CVizoInternalScrollBarWrapper::GetNoScrollStyle(CWnd* pHost)
{
    if (!pHost || !pHost->GetSafeHwnd())
        return 0;
    wchar_t name[256] = {};
    ::GetClassNameW(pHost->GetSafeHwnd(), name, 255);
    const CString cls(name);
    if (cls == L"SysTreeView32" || cls == L"SysListView32")
        return 0x2000;
    if (cls == L"Edit")
        return ES_AUTOHSCROLL | ES_AUTOVSCROLL; // 0xC0: the edit keeps scrolling its text
    return 0;
}

// Turns a screen point into the window-relative coordinates in which the bars' rectangles are
// kept. A mirrored window counts from its right edge: for a window from 100 to 500, x = 480
// becomes 380 normally and 20 when mirrored.
CPoint CVizoInternalScrollBarWrapper::ScreenToBar(CPoint pt) const
{
    CRect w;
    ::GetWindowRect(m_pHost->GetSafeHwnd(), &w);
    pt.y -= w.top;
    if (::GetWindowLongW(m_pHost->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL)
        pt.x = w.right - pt.x;
    else
        pt.x -= w.left;
    return pt;
}

void CVizoInternalScrollBarWrapper::ReadStyles()
{
    const HWND h = m_pHost->GetSafeHwnd();
    m_dwScrollStyles = static_cast<DWORD>(::GetWindowLongW(h, GWL_STYLE)) & kScrollStyles;
    m_dwScrollExStyles = static_cast<DWORD>(::GetWindowLongW(h, GWL_EXSTYLE)) & kScrollExStyles;
}

void CVizoInternalScrollBarWrapper::ForgetBars()
{
    m_rectSizeBox.SetRectEmpty();
    m_HorzBar.m_rectBar.SetRectEmpty();
    m_VertBar.m_rectBar.SetRectEmpty();
    // Zeroed states differ from any non-zero scroll state, so the next painting or wheel message
    // redraws the bars.
    m_LastInfo[0] = m_LastInfo[1] = SCROLLINFO{};
}

LRESULT CVizoInternalScrollBarWrapper::CallHost(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefaultWindowProc(message, wParam, lParam);
}

// Lets the default handling see a window without scroll bars, so it neither reserves room for them
// nor paints them. bAlive tells the caller whether the host survived the call.
LRESULT CVizoInternalScrollBarWrapper::CallHostWithoutScrollStyles(UINT message, WPARAM wParam, LPARAM lParam,
                                                                   bool& bAlive)
{
    const HWND h = m_pHost->GetSafeHwnd();
    // Set before the style changes, because SetWindowLongW sends WM_STYLECHANGING and
    // WM_STYLECHANGED at once; without the flag, step 9 would record that the host has no bars.
    m_bStyleSwap = TRUE;
    const LONG style = ::GetWindowLongW(h, GWL_STYLE);
    ::SetWindowLongW(h, GWL_STYLE, static_cast<LONG>((static_cast<DWORD>(style) & ~kScrollStyles) | GetNoScrollStyle(m_pHost)));
    const LRESULT r = CallHost(message, wParam, lParam);
    bAlive = ::IsWindow(h) != FALSE;
    // The style is restored while the flag is still set, so the messages of that change are
    // ignored as well. If the host was destroyed, members are not touched either, since this
    // object may have gone with it.
    if (bAlive) {
        ::SetWindowLongW(h, GWL_STYLE, style);
        m_bStyleSwap = FALSE;
    }
    return r;
}

LRESULT CVizoInternalScrollBarWrapper::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    bHandled = FALSE;
    // 1. Nothing to do without the mask or for a host that does not want it.
    if (VIZOGetGlobalData().m_dwControlScrollMask == 0 || !IsInternalScrollBarThemed())
        return 0;
    const HWND h = m_pHost->GetSafeHwnd();
    if (!h)
        return 0;

    // 2. A theme change: the bars come or go with the theme's owner drawing.
    if (message == VIZOMSG_DOVO_CHANGEVISUALMANAGER && message != 0 && !m_bStyleSwap) {
        const DWORD old = m_dwScrollStyles;
        if (OwnerDrawsScrollBars())
            ReadStyles();
        else {
            // With no styles recorded, the later steps treat the host as having no bars of ours.
            m_dwScrollStyles = m_dwScrollExStyles = 0;
            ForgetBars();
        }
        // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE, so the client area gives up or
        // regains the room of the bars.
        if (old != m_dwScrollStyles)
            ::SetWindowPos(h, nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return 0;
    }
    // 3.
    if (!OwnerDrawsScrollBars())
        return 0;

    // 4. A press on a bar that the platform reports as a client press.
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: {
        // Client coordinates can be negative, for instance over a bar on the left side, hence the
        // signed casts.
        CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        ::ClientToScreen(h, &pt);
        CRect w, c;
        ::GetWindowRect(h, &w);
        ::GetClientRect(h, &c);
        ::MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&c), 2);
        // Only a point inside the window but outside its client area can be on a bar.
        if (!w.PtInRect(pt) || c.PtInRect(pt))
            break;
        const CPoint bar = ScreenToBar(pt);
        int hit = 0;
        if (m_VertBar.HitTest(m_pHost, bar) != CVizoScrollBarImpl::PartNone)
            hit = HTVSCROLL;
        else if (m_HorzBar.HitTest(m_pHost, bar) != CVizoScrollBarImpl::PartNone)
            hit = HTHSCROLL;
        else {
            // Neither bar claims the point, which happens while their rectangles are still empty,
            // so the window is asked for its own hit code.
            const LRESULT nc = ::SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
            if (nc == HTVSCROLL || nc == HTHSCROLL)
                hit = static_cast<int>(nc);
        }
        if (hit) {
            // Both message groups have the same order, so one offset serves all six:
            // WM_LBUTTONDOWN 0x201 less 0x160 is WM_NCLBUTTONDOWN 0xA1, and WM_RBUTTONDOWN 0x204
            // becomes WM_NCRBUTTONDOWN 0xA4. The left button's messages then run into step 14.
            message -= WM_LBUTTONDOWN - WM_NCLBUTTONDOWN;
            wParam = static_cast<WPARAM>(hit);
            // Non-client messages carry screen coordinates.
            lParam = MAKELPARAM(pt.x, pt.y);
        }
        break;
    }
    default:
        break;
    }

    // 5.
    if (message == WM_CREATE) {
        const LRESULT r = CallHost(message, wParam, lParam);
        // An answer of -1 means the creation failed, so there are no styles worth reading.
        if (r != -1 && ::IsWindow(h))
            ReadStyles();
        bHandled = TRUE;
        return r;
    }
    // 6. After painting and wheeling, repaint the bars only when they changed.
    if (IsScrollStateMessage(message) && m_dwScrollStyles) {
        const LRESULT r = CallHost(message, wParam, lParam);
        bHandled = TRUE;
        if (!::IsWindow(h))
            return r;
        for (int i = 0; i < 2; ++i) {
            SCROLLINFO si{sizeof(si), SIF_ALL};
            ::GetScrollInfo(h, i == 0 ? SB_HORZ : SB_VERT, &si);
            if (!SameState(si, m_LastInfo[i])) {
                m_LastInfo[i] = si;
                RedrawScrollBars(-1, nullptr);
                // The call above repaints both bars, so one difference is enough. If both states
                // changed, the vertical one is recorded at the next such message, at the cost of
                // one more redraw.
                break;
            }
        }
        return r;
    }
    // 7.
    if (message == VIZOMSG_DOVO_REDRAW_SCROLLBAR && message != 0) {
        // wParam selects the bar as in RedrawScrollBars, with -1 for both; lParam may carry a
        // device context to paint into.
        RedrawScrollBars(static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<HDC>(lParam));
        bHandled = TRUE;
        return 0;
    }

    switch (message) {
    case WM_SIZE: { // 8.
        const LRESULT r = CallHost(message, wParam, lParam);
        bHandled = TRUE;
        if (!::IsWindow(h))
            return r;
        const DWORD old = m_dwScrollStyles;
        ReadStyles();
        // Posted and not called directly, so the repaint comes after the size change has been
        // dealt with.
        if (old != m_dwScrollStyles)
            ::PostMessageW(h, VIZOMSG_DOVO_REDRAW_SCROLLBAR, static_cast<WPARAM>(-1), 0);
        return r;
    }
    case WM_STYLECHANGING: // 9.
    case WM_STYLECHANGED:
        // Changes made by the style swap are skipped; other changes are recorded, and the message
        // still goes on to the host.
        if (!m_bStyleSwap && lParam) {
            const auto* ss = reinterpret_cast<const STYLESTRUCT*>(lParam);
            if (static_cast<int>(static_cast<INT_PTR>(wParam)) == GWL_STYLE)
                m_dwScrollStyles = ss->styleNew & kScrollStyles;
            else if (static_cast<int>(static_cast<INT_PTR>(wParam)) == GWL_EXSTYLE)
                m_dwScrollExStyles = ss->styleNew & kScrollExStyles;
        }
        return 0;
    case WM_NCCALCSIZE: { // 10.
        // During a swap the window style lacks the scroll bits, so reading it then would lose the
        // bars.
        if (!m_bStyleSwap)
            ReadStyles();
        if (!m_dwScrollStyles || m_bStyleSwap)
            return 0;
        bool bAlive = true;
        const LRESULT r = CallHostWithoutScrollStyles(message, wParam, lParam, bAlive);
        bHandled = TRUE;
        if (!bAlive || !lParam)
            return r;
        RECT* rc = reinterpret_cast<RECT*>(lParam); // the first rectangle of either form
        if (m_dwScrollStyles & WS_VSCROLL) {
            // Exactly one of the two styles puts the bar on the left; with both, or with neither,
            // it is on the right.
            const bool left = ((m_dwScrollExStyles & WS_EX_LEFTSCROLLBAR) != 0) != ((m_dwScrollExStyles & WS_EX_LAYOUTRTL) != 0);
            if (left)
                rc->left += ::GetSystemMetrics(SM_CXVSCROLL);
            else
                rc->right -= ::GetSystemMetrics(SM_CXVSCROLL);
        }
        // With bars 17 wide and high on the right and bottom, a rectangle of 0, 0, 200, 100 ends
        // as 0, 0, 183, 83. The corner between the bars becomes the size box.
        if (m_dwScrollStyles & WS_HSCROLL)
            rc->bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
        return r;
    }
    case WM_NCHITTEST: { // 11.
        if (m_bStyleSwap)
            return 0;
        LRESULT r = CallHost(message, wParam, lParam);
        bHandled = TRUE;
        // Only a point the default handling could not place is looked at further; its other
        // answers stand.
        if (!::IsWindow(h) || r != HTNOWHERE)
            return r;
        const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
        CRect w, c;
        ::GetWindowRect(h, &w);
        ::GetClientRect(h, &c);
        ::MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&c), 2);
        if ((m_dwScrollStyles & WS_VSCROLL) &&
            ((m_dwScrollExStyles != 0 && w.left <= x && x < c.left) || (c.right < x && x <= w.right)))
            r = HTVSCROLL;
        // Tested last, so a point in the corner below and beside the client area counts as the
        // horizontal bar.
        if ((m_dwScrollStyles & WS_HSCROLL) && c.bottom < y && y <= w.bottom)
            r = HTHSCROLL;
        return r;
    }
    case WM_NCPAINT: { // 12.
        if (m_bStyleSwap || !m_dwScrollStyles || !IsNcPaintThemed())
            return 0;
        bool bAlive = true;
        const LRESULT r = CallHostWithoutScrollStyles(message, wParam, lParam, bAlive);
        bHandled = TRUE;
        // The default handling has painted the frame without bars, so they are added now.
        if (bAlive)
            RedrawScrollBars(-1, nullptr);
        return r;
    }
    case WM_PRINT: { // 13.
        if (m_bStyleSwap || !m_dwScrollStyles)
            return 0;
        const LRESULT r = CallHost(message, wParam, lParam);
        bHandled = TRUE;
        // The bars go straight into the caller's context at the rectangles left by the last
        // RedrawScrollBars, which this step does not work out again.
        if ((lParam & PRF_NONCLIENT) && wParam && ::IsWindow(h)) {
            CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
            if (!m_rectSizeBox.IsRectEmpty())
                pDC->FillRect(m_rectSizeBox, &CVizoVisualManager::GetActive()->GetDialogBackgroundBrush(nullptr));
            SCROLLINFO si{sizeof(si), SIF_ALL};
            ::GetScrollInfo(h, SB_HORZ, &si);
            m_HorzBar.DrawScrollBar(pDC, ::IsWindowEnabled(h), si, CPoint(0, 0));
            si = SCROLLINFO{sizeof(si), SIF_ALL};
            ::GetScrollInfo(h, SB_VERT, &si);
            m_VertBar.DrawScrollBar(pDC, ::IsWindowEnabled(h), si, CPoint(0, 0));
        }
        return r;
    }
    case WM_NCMOUSEMOVE: // 14.
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK: {
        // Caption, borders and other frame parts are left to the host.
        if (wParam != HTHSCROLL && wParam != HTVSCROLL)
            return 0;
        CVizoScrollBarImpl& bar = wParam == HTHSCROLL ? m_HorzBar : m_VertBar;
        const CPoint pt = ScreenToBar(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        switch (message) {
        case WM_NCMOUSEMOVE:
            bar.OnMouseMove(m_pHost, bar.m_nPressedPart != CVizoScrollBarImpl::PartNone, pt.x, pt.y);
            bHandled = TRUE;
            break;
        case WM_NCLBUTTONDOWN:
            // The bar itself decides whether it takes the press; if not, the host gets the
            // message.
            bHandled = bar.OnLButtonDown(m_pHost, pt.x, pt.y);
            break;
        case WM_NCLBUTTONUP:
            bHandled = bar.OnLButtonUp(m_pHost, pt.x, pt.y);
            break;
        default:
            bar.OnLButtonDblClk(m_pHost, pt.x, pt.y);
            bHandled = TRUE;
            break;
        }
        return 0;
    }
    case WM_LBUTTONUP: { // 15.
        // The pressed part picks the bar, not the pointer's position, because the button may be
        // released away from the bar.
        CVizoScrollBarImpl* pBar = m_VertBar.m_nPressedPart ? &m_VertBar : m_HorzBar.m_nPressedPart ? &m_HorzBar : nullptr;
        if (!pBar)
            return 0;
        pBar->OnLButtonUp(m_pHost, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        bHandled = TRUE;
        return 0;
    }
    case WM_MOUSEMOVE: { // 16.
        CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        ::ClientToScreen(h, &pt);
        pt = ScreenToBar(pt);
        for (CVizoScrollBarImpl* pBar : {&m_VertBar, &m_HorzBar}) {
            // A pressed bar goes on receiving moves outside its rectangle, so a drag is not lost.
            // A bar that is neither pressed nor under the pointer is told that the mouse has left.
            if (pBar->m_rectBar.PtInRect(pt) || pBar->m_nPressedPart != CVizoScrollBarImpl::PartNone)
                pBar->OnMouseMove(m_pHost, pBar->m_nPressedPart != CVizoScrollBarImpl::PartNone, pt.x, pt.y);
            else
                pBar->OnMouseLeave(m_pHost);
        }
        return 0;
    }
    case WM_MOUSELEAVE: // 17.
        m_VertBar.OnMouseLeave(m_pHost);
        m_HorzBar.OnMouseLeave(m_pHost);
        return 0;
    case WM_CANCELMODE: { // 18.
        CPoint pt;
        ::GetCursorPos(&pt);
        m_VertBar.OnCancelMode(m_pHost, pt.x, pt.y);
        m_HorzBar.OnCancelMode(m_pHost, pt.x, pt.y);
        return 0;
    }
    case WM_TIMER: { // 19.
        const UINT id = static_cast<UINT>(wParam);
        // A timer that is not running has the id 0, so the ids are checked for 0 before they are
        // compared.
        auto runs = [id](const CVizoScrollBarImpl& b) {
            return (b.m_nDelayTimer && id == b.m_nDelayTimer) || (b.m_nRepeatTimer && id == b.m_nRepeatTimer);
        };
        if (!runs(m_HorzBar) && !runs(m_VertBar))
            return 0;
        CPoint pt;
        ::GetCursorPos(&pt);
        pt = ScreenToBar(pt);
        const bool horz = runs(m_HorzBar);
        CVizoScrollBarImpl& bar = horz ? m_HorzBar : m_VertBar;
        bool bHotChanged = false;
        // While a press repeats, the pointer can drift off the part without a mouse message
        // arriving here, so the hot part is brought up to date before the bar handles the tick.
        if (bar.m_nRepeatTimer) {
            const int part = bar.HitTest(m_pHost, pt);
            if (part != bar.m_nHotPart) {
                bar.m_nHotPart = part;
                bHotChanged = true;
            }
        }
        bar.OnTimer(m_pHost, id);
        // The bar's timer handling may scroll the host and so run its code, hence the check that
        // the window still exists.
        if (bHotChanged && ::IsWindow(h))
            RedrawScrollBars(horz ? 0 : 1, nullptr);
        bHandled = TRUE;
        return 0;
    }
    case WM_HSCROLL: // 20.
    case WM_VSCROLL:
        // lParam is 0 for a window's own bars and holds the control's handle for a scroll bar
        // control, which is left alone.
        if (lParam == 0 && LOWORD(wParam) == SB_THUMBTRACK) {
            const BOOL bVert = message == WM_VSCROLL;
            // The position in the message has only 16 bits: 70000 would arrive as 4464. The bar's
            // own tracking position is used instead.
            bHandled = OnThumbTrack(bVert, bVert ? m_VertBar.m_nTrackPos : m_HorzBar.m_nTrackPos);
        }
        return 0;
    case WM_RBUTTONUP: // 21. no system scroll menu over a bar in use
    case WM_RBUTTONDOWN:
        bHandled = m_VertBar.m_bLeaveTracking || m_HorzBar.m_bLeaveTracking || m_VertBar.m_nPressedPart ||
                   m_HorzBar.m_nPressedPart;
        return 0;
    default:
        return 0;
    }
}

// nWhich is 0 for the horizontal bar, 1 for the vertical one and -1 for both with the size box.
// The rectangles concerned are emptied first, so a bar whose style is gone leaves none behind for
// hit tests. Without hdc the window's own context is fetched and released again.
void CVizoInternalScrollBarWrapper::RedrawScrollBars(int nWhich, HDC hdc)
{
    const HWND h = m_pHost->GetSafeHwnd();
    if (!h)
        return;
    // 1.
    if (nWhich == -1)
        m_rectSizeBox.SetRectEmpty();
    if (nWhich == -1 || nWhich == 0)
        m_HorzBar.m_rectBar.SetRectEmpty();
    if (nWhich == -1 || nWhich == 1)
        m_VertBar.m_rectBar.SetRectEmpty();
    // 2.
    CRect W, C;
    ::GetWindowRect(h, &W);
    ::GetClientRect(h, &C);
    ::MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&C), 2);
    CRect c = C;
    // The origin of a window context is the window's corner, not the screen's: a client area at
    // 102 in a window at 100 starts at 2.
    c.OffsetRect(-W.left, -W.top);
    const DWORD ex = static_cast<DWORD>(::GetWindowLongW(h, GWL_EXSTYLE));
    if (ex & WS_EX_LAYOUTRTL)
        c.OffsetRect(-::GetSystemMetrics(SM_CXVSCROLL), 0);
    const int cxV = ::GetSystemMetrics(SM_CXVSCROLL), cyH = ::GetSystemMetrics(SM_CYHSCROLL);
    CRect H, V, S;
    if ((m_dwScrollStyles & WS_HSCROLL) && nWhich != 1) // 3.
        H = CRect(c.left, c.bottom, c.right, c.bottom + cyH);
    if ((m_dwScrollStyles & WS_VSCROLL) && nWhich != 0) // 4.
        V = (ex & WS_EX_LEFTSCROLLBAR) ? CRect(c.left - cxV, c.top, c.left, c.bottom)
                                       : CRect(c.right, c.top, c.right + cxV, c.bottom);
    // The size box exists only between two bars and is painted only when everything is redrawn.
    if ((m_dwScrollStyles & kScrollStyles) == kScrollStyles && nWhich == -1) { // 5.
        const int x = (ex & WS_EX_LEFTSCROLLBAR) ? c.left - cxV : c.right;
        S = CRect(x, c.bottom, x + cxV, c.bottom + cyH);
        m_rectSizeBox = S;
    }
    // 6.
    CRgn rgn;
    bool bAny = false;
    for (const CRect* r : {&H, &V, &S}) {
        if (r->IsRectEmpty())
            continue;
        if (!bAny) {
            rgn.CreateRectRgnIndirect(r);
            bAny = true;
        } else {
            CRgn part;
            part.CreateRectRgnIndirect(r);
            rgn.CombineRgn(&rgn, &part, RGN_OR);
        }
    }
    if (!bAny)
        return;
    // 7.
    HDC hdcWindow = hdc;
    // A context fetched here is clipped to the bars, so the client area and borders stay
    // untouched.
    if (!hdcWindow) {
        hdcWindow = ::GetWindowDC(h);
        if (!hdcWindow)
            return;
        ::SelectClipRgn(hdcWindow, static_cast<HRGN>(rgn.GetSafeHandle()));
    }
    CDC* pDC = CDC::FromHandle(hdcWindow);
    const BOOL bEnabled = ::IsWindowEnabled(h);
    // Draws the bar in a bitmap first, so the window never shows it half painted. The offset moves
    // the bar's window coordinates to the bitmap's origin: a bar at 183, 2 is drawn at 0, 0.
    auto paint = [&](CVizoScrollBarImpl& bar, const CRect& r, int nBar) {
        SCROLLINFO si{sizeof(si), SIF_ALL};
        ::GetScrollInfo(h, nBar, &si);
        // Stored before drawing; this is also the rectangle that later mouse messages are tested
        // against.
        bar.m_rectBar = r;
        CDC mem;
        mem.CreateCompatibleDC(pDC);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(pDC, r.Width(), r.Height());
        CBitmap* pOld = mem.SelectObject(&bmp);
        bar.DrawScrollBar(&mem, bEnabled, si, CPoint(-r.left, -r.top));
        pDC->BitBlt(r.left, r.top, r.Width(), r.Height(), &mem, 0, 0, SRCCOPY);
        // The old bitmap goes back first, because a bitmap still selected into a context cannot be
        // deleted.
        mem.SelectObject(pOld);
    };
    if (!H.IsRectEmpty()) // 8.
        paint(m_HorzBar, H, SB_HORZ);
    if (!V.IsRectEmpty()) // 9.
        paint(m_VertBar, V, SB_VERT);
    if (!S.IsRectEmpty()) // 10.
        pDC->FillRect(S, &CVizoVisualManager::GetActive()->GetDialogBackgroundBrush(nullptr));
    // 11.
    if (!hdc) {
        ::SelectClipRgn(hdcWindow, nullptr);
        ::ReleaseDC(h, hdcWindow);
    } else {
        CRect box;
        rgn.GetRgnBox(&box);
        ::ExcludeClipRect(hdc, box.left, box.top, box.right, box.bottom);
    }
}
