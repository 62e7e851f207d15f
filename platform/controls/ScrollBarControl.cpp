#include "ScrollBarControl.h"

#include "ControlSupport.h"

#include <algorithm>
#include <cstdint>
#include <string>

using Part = CScrollBarModel::Part;

bool CScrollBarControl::Register()
{
    return ctl::RegisterControlClass(kClassName, &CScrollBarControl::WndProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, 0);
}

LRESULT CALLBACK CScrollBarControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ctl::RunControlProc<CScrollBarControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CScrollBarControl(h); },
        [](CScrollBarControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

bool CScrollBarControl::Vertical() const
{
    return (ctl::Style(m_hWnd) & SBS_VERT) != 0;
}

CScrollBarModel::LAYOUT CScrollBarControl::Layout() const
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    const int length = Vertical() ? rc.bottom : rc.right;
    const int thick = Vertical() ? rc.right : rc.bottom;
    return m_model.Layout(length, thick, std::max(6, thick / 2));
}

int CScrollBarControl::Along(LPARAM lParam) const
{
    return Vertical() ? ctl::YOf(lParam) : ctl::XOf(lParam);
}

void CScrollBarControl::Send(UINT code, int pos)
{
    if (HWND parent = GetParent(m_hWnd))
        SendMessageW(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)),
                     reinterpret_cast<LPARAM>(m_hWnd));
}

void CScrollBarControl::Redraw(bool bRedraw)
{
    if (bRedraw)
        InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CScrollBarControl::DrawBar(HDC hdc, const RECT& rc, bool bVert, const CScrollBarModel& model, bool bEnabled,
                                CScrollBarModel::Part pressed, bool bFocus)
{
    const int length = bVert ? rc.bottom - rc.top : rc.right - rc.left;
    const int thick = bVert ? rc.right - rc.left : rc.bottom - rc.top;
    const CScrollBarModel::LAYOUT l = model.Layout(length, thick, std::max(6, thick / 2));
    auto partRect = [&](int start, int size) {
        return bVert ? RECT{rc.left, rc.top + start, rc.right, rc.top + start + size}
                     : RECT{rc.left + start, rc.top, rc.left + start + size, rc.bottom};
    };
    const bool enabled = bEnabled && model.Scrollable() && model.m_disabledArrows != ESB_DISABLE_BOTH;
    auto arrow = [&](int start, bool first, bool down, bool disabled) {
        RECT r = partRect(start, l.arrow);
        FillRect(hdc, &r, ctl::SysBrush(COLOR_BTNFACE));
        RECT e = r;
        DrawEdge(hdc, &e, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        // A small triangle pointing away from the track.
        const int shift = down ? 1 : 0;
        const int cx = (r.left + r.right) / 2 + shift, cy = (r.top + r.bottom) / 2 + shift, k = std::max(2, l.arrow / 5);
        const int d = first ? -1 : 1;
        POINT p[3];
        if (bVert) {
            p[0] = POINT{cx - k * 2, cy - d * k};
            p[1] = POINT{cx + k * 2, cy - d * k};
            p[2] = POINT{cx, cy + d * k};
        } else {
            p[0] = POINT{cx - d * k, cy - k * 2};
            p[1] = POINT{cx - d * k, cy + k * 2};
            p[2] = POINT{cx + d * k, cy};
        }
        ctl::FillGlyph(hdc, p, 3, disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    };
    arrow(0, true, pressed == Part::LineUp, !enabled || (model.m_disabledArrows & ESB_DISABLE_LTUP));
    arrow(l.length - l.arrow, false, pressed == Part::LineDown, !enabled || (model.m_disabledArrows & ESB_DISABLE_RTDN));
    if (l.thumbSize && enabled) {
        RECT t = partRect(l.thumbStart, l.thumbSize);
        FillRect(hdc, &t, ctl::SysBrush(COLOR_BTNFACE));
        RECT e = t;
        DrawEdge(hdc, &e, EDGE_RAISED, BF_RECT);
        if (bFocus) {
            ctl::Inflate(t, -3, -3);
            DrawFocusRect(hdc, &t);
        }
    }
}

bool CScrollBarControl::SizeBox() const
{
    return (ctl::Style(m_hWnd) & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0;
}

bool CScrollBarControl::CanSizeTop() const
{
    HWND top = GetAncestor(m_hWnd, GA_ROOT);
    const DWORD s = top ? ctl::Style(top) : 0;
    return top && top != m_hWnd && (s & WS_THICKFRAME) && !(s & (WS_MAXIMIZE | WS_MINIMIZE));
}

void CScrollBarControl::PaintSizeBox(HDC hdc, const RECT& rc)
{
    FillRect(hdc, &rc, ctl::SysBrush(COLOR_BTNFACE));
    if (!CanSizeTop())
        return; // a grip that cannot size anything shows no ridges
    // Three diagonal ridges in the bottom-right corner, each a light and two dark lines.
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ old = SelectObject(hdc, dark);
    const int size = std::min(rc.right - rc.left, rc.bottom - rc.top);
    for (int k = 0; k < 3; ++k) {
        const int d = size - 2 - 4 * k;
        if (d < 2)
            break;
        for (int line = 0; line < 3; ++line) {
            SelectObject(hdc, line == 0 ? light : dark);
            const int o = d - line;
            MoveToEx(hdc, rc.right - 1, rc.bottom - 1 - o, nullptr);
            LineTo(hdc, rc.right - 1 - o, rc.bottom - 1);
        }
    }
    SelectObject(hdc, old);
    DeleteObject(light);
    DeleteObject(dark);
}

void CScrollBarControl::Paint(HDC hdc)
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    if (SizeBox()) {
        PaintSizeBox(hdc, rc);
        return;
    }
    HBRUSH back = ctl::ControlColor(m_hWnd, hdc, WM_CTLCOLORSCROLLBAR);
    // Without an answer from the parent the track has the scroll bar colour.
    if (!back || back == ctl::SysBrush(COLOR_BTNFACE))
        back = ctl::SysBrush(COLOR_SCROLLBAR);
    FillRect(hdc, &rc, back);
    DrawBar(hdc, rc, Vertical(), m_model, IsWindowEnabled(m_hWnd) != 0, m_tracking, m_bFocus);
}

LRESULT CScrollBarControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (SizeBox()) {
        switch (msg) {
        case WM_CREATE: {
            // Aligned size boxes take the standard size in a corner of the rectangle given.
            const DWORD s = ctl::Style(m_hWnd);
            if (s & (SBS_SIZEBOXTOPLEFTALIGN | SBS_SIZEBOXBOTTOMRIGHTALIGN)) {
                RECT wr;
                GetWindowRect(m_hWnd, &wr);
                if (HWND parent = GetParent(m_hWnd))
                    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&wr), 2);
                const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
                const int x = (s & SBS_SIZEBOXBOTTOMRIGHTALIGN) ? wr.right - cx : wr.left;
                const int y = (s & SBS_SIZEBOXBOTTOMRIGHTALIGN) ? wr.bottom - cy : wr.top;
                SetWindowPos(m_hWnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
            }
            return 0;
        }
        case WM_NCHITTEST:
            // The grip is the top-level window's bottom-right sizing corner.
            if (CanSizeTop())
                return HTBOTTOMRIGHT;
            return DefWindowProcW(m_hWnd, msg, wParam, lParam);
        case WM_NCLBUTTONDOWN:
            if (wParam == HTBOTTOMRIGHT && CanSizeTop()) {
                SendMessageW(GetAncestor(m_hWnd, GA_ROOT), WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, lParam);
                return 0;
            }
            return DefWindowProcW(m_hWnd, msg, wParam, lParam);
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
        case WM_PRINTCLIENT:
            ctl::PaintControl(m_hWnd, msg, wParam, [this](HDC hdc) { Paint(hdc); });
            return 0;
        case WM_GETDLGCODE:
            return 0;
        default:
            if (msg >= SBM_SETPOS && msg <= SBM_GETSCROLLINFO)
                return 0;
            return DefWindowProcW(m_hWnd, msg, wParam, lParam);
        }
    }
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        ctl::PaintControl(m_hWnd, msg, wParam, [this](HDC hdc) { Paint(hdc); });
        return 0;
    case WM_ENABLE:
    case WM_SIZE:
        Redraw();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_bFocus = msg == WM_SETFOCUS;
        Redraw();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!IsWindowEnabled(m_hWnd))
            return 0;
        if (ctl::Style(m_hWnd) & WS_TABSTOP)
            SetFocus(m_hWnd);
        const CScrollBarModel::LAYOUT l = Layout();
        const int at = Along(lParam);
        const Part part = m_model.HitTest(at, l);
        if (part == Part::None)
            return 0;
        if ((part == Part::LineUp && (m_model.m_disabledArrows & ESB_DISABLE_LTUP)) ||
            (part == Part::LineDown && (m_model.m_disabledArrows & ESB_DISABLE_RTDN)))
            return 0;
        m_tracking = part;
        m_lastAlong = at;
        SetCapture(m_hWnd);
        if (part == Part::Thumb) {
            m_dragOffset = at - l.thumbStart;
            m_model.m_trackPos = m_model.m_pos;
        } else {
            Send(part == Part::LineUp ? SB_LINEUP : part == Part::LineDown ? SB_LINEDOWN : part == Part::PageUp ? SB_PAGEUP : SB_PAGEDOWN);
            SetTimer(m_hWnd, kRepeatTimer, kFirstDelay, nullptr);
        }
        Redraw();
        return 0;
    }
    case WM_TIMER:
        if (wParam != kRepeatTimer)
            return 0;
        if (m_tracking == Part::None || m_tracking == Part::Thumb) {
            KillTimer(m_hWnd, kRepeatTimer);
            return 0;
        }
        SetTimer(m_hWnd, kRepeatTimer, kRepeatDelay, nullptr);
        // Page repeats stop once the thumb reaches the pointer.
        if (m_model.HitTest(m_lastAlong, Layout()) == m_tracking)
            Send(m_tracking == Part::LineUp ? SB_LINEUP : m_tracking == Part::LineDown ? SB_LINEDOWN
                 : m_tracking == Part::PageUp ? SB_PAGEUP : SB_PAGEDOWN);
        return 0;
    case WM_MOUSEMOVE:
        if (m_tracking == Part::None || GetCapture() != m_hWnd)
            return 0;
        m_lastAlong = Along(lParam);
        if (m_tracking == Part::Thumb) {
            const int pos = m_model.PosFromThumb(m_lastAlong - m_dragOffset, Layout());
            if (pos != m_model.m_trackPos) {
                m_model.m_trackPos = pos;
                Send(SB_THUMBTRACK, pos);
            }
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
        if (m_tracking == Part::None)
            return 0;
        const Part was = m_tracking;
        m_tracking = Part::None;
        KillTimer(m_hWnd, kRepeatTimer);
        if (msg == WM_LBUTTONUP && GetCapture() == m_hWnd)
            ReleaseCapture();
        if (was == Part::Thumb)
            Send(SB_THUMBPOSITION, m_model.m_trackPos);
        Send(SB_ENDSCROLL);
        Redraw();
        return 0;
    }
    case WM_KEYDOWN: {
        UINT code;
        switch (wParam) {
        case VK_UP: case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN: case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: return 0;
        }
        Send(code);
        Send(SB_ENDSCROLL);
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case SBM_SETPOS: {
        const int old = m_model.m_pos;
        SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, static_cast<int>(static_cast<INT_PTR>(wParam)), 0};
        m_model.Set(si);
        Redraw(lParam != 0);
        return old;
    }
    case SBM_GETPOS:
        return m_model.m_pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        const int old = m_model.m_pos;
        SCROLLINFO si{sizeof(si), SIF_RANGE, static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam), 0, 0, 0};
        m_model.Set(si);
        Redraw(msg == SBM_SETRANGEREDRAW);
        return old;
    }
    case SBM_GETRANGE:
        if (wParam)
            *reinterpret_cast<LPINT>(wParam) = m_model.m_min;
        if (lParam)
            *reinterpret_cast<LPINT>(lParam) = m_model.m_max;
        return 0;
    case SBM_ENABLE_ARROWS:
        m_model.m_disabledArrows = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
        Redraw();
        return TRUE;
    case SBM_SETSCROLLINFO: {
        const auto* si = reinterpret_cast<LPCSCROLLINFO>(lParam);
        if (!si)
            return m_model.m_pos;
        const int pos = m_model.Set(*si);
        Redraw(wParam != 0);
        return pos;
    }
    case SBM_GETSCROLLINFO: {
        auto* si = reinterpret_cast<LPSCROLLINFO>(lParam);
        if (!si)
            return FALSE;
        m_model.Get(*si);
        return TRUE;
    }
    default:
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
}

