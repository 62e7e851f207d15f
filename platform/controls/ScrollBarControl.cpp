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
    CScrollBarControl* self = ctl::State<CScrollBarControl>(hWnd);
    if (msg == WM_NCCREATE && !self) {
        self = new CScrollBarControl(hWnd);
        ctl::SetState(hWnd, self);
    }
    if (!self)
        return DefWindowProcW(hWnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        ctl::SetState(hWnd, nullptr);
        delete self;
        return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
    return self->Handle(msg, wParam, lParam);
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

void CScrollBarControl::Paint(HDC hdc)
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    HBRUSH back = ctl::ControlColor(m_hWnd, hdc, WM_CTLCOLORSCROLLBAR);
    FillRect(hdc, &rc, back ? back : ctl::SysBrush(COLOR_SCROLLBAR));
    const CScrollBarModel::LAYOUT l = Layout();
    const bool vert = Vertical();
    auto partRect = [&](int start, int size) {
        return vert ? RECT{0, start, rc.right, start + size} : RECT{start, 0, start + size, rc.bottom};
    };
    const bool enabled = IsWindowEnabled(m_hWnd) && m_model.Scrollable();
    auto arrow = [&](int start, bool first, bool pressed, bool disabled) {
        RECT r = partRect(start, l.arrow);
        FillRect(hdc, &r, ctl::SysBrush(COLOR_BTNFACE));
        RECT e = r;
        DrawEdge(hdc, &e, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        // A small triangle pointing away from the track.
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2, s = std::max(2, l.arrow / 5);
        POINT p[3];
        if (vert) {
            const int d = first ? -1 : 1;
            p[0] = POINT{cx - s * 2 + (pressed ? 1 : 0), cy - d * s};
            p[1] = POINT{cx + s * 2 + (pressed ? 1 : 0), cy - d * s};
            p[2] = POINT{cx + (pressed ? 1 : 0), cy + d * s};
        } else {
            const int d = first ? -1 : 1;
            p[0] = POINT{cx - d * s, cy - s * 2};
            p[1] = POINT{cx - d * s, cy + s * 2};
            p[2] = POINT{cx + d * s, cy};
        }
        HBRUSH glyph = ctl::SysBrush(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
        HGDIOBJ ob = SelectObject(hdc, glyph);
        HGDIOBJ op = SelectObject(hdc, GetStockObject(NULL_PEN));
        Polygon(hdc, p, 3);
        SelectObject(hdc, ob);
        SelectObject(hdc, op);
    };
    arrow(0, true, m_tracking == Part::LineUp, !enabled || (m_model.m_disabledArrows & ESB_DISABLE_LTUP));
    arrow(l.length - l.arrow, false, m_tracking == Part::LineDown, !enabled || (m_model.m_disabledArrows & ESB_DISABLE_RTDN));
    if (l.thumbSize && enabled) {
        RECT t = partRect(l.thumbStart, l.thumbSize);
        FillRect(hdc, &t, ctl::SysBrush(COLOR_BTNFACE));
        DrawEdge(hdc, &t, EDGE_RAISED, BF_RECT);
    }
    if (m_bFocus && l.thumbSize) {
        RECT t = partRect(l.thumbStart, l.thumbSize);
        ctl::Inflate(t, -3, -3);
        DrawFocusRect(hdc, &t);
    }
}

LRESULT CScrollBarControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(m_hWnd, &ps);
        if (hdc)
            Paint(hdc);
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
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

// ---------------------------------------------------------------- window scroll bars
// The values of a window's own bars ride in window properties, two 32-bit
// numbers per property, so they go with the window when it is destroyed.

namespace {

const wchar_t* PropName(int bar, int slot)
{
    static const wchar_t* names[2][3] = {{L"LumbrScrollH0", L"LumbrScrollH1", L"LumbrScrollH2"},
                                         {L"LumbrScrollV0", L"LumbrScrollV1", L"LumbrScrollV2"}};
    return names[bar == SB_VERT ? 1 : 0][slot];
}

HANDLE Pack(int a, int b)
{
    const std::uint64_t v = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
    return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(v));
}

void Unpack(HANDLE h, int& a, int& b)
{
    const std::uint64_t v = static_cast<std::uint64_t>(reinterpret_cast<ULONG_PTR>(h));
    a = static_cast<int>(static_cast<std::uint32_t>(v >> 32));
    b = static_cast<int>(static_cast<std::uint32_t>(v));
}

// The third property always carries a set bit, so its presence marks a bar
// that has been set.
constexpr int kSetMark = 0x100;

CScrollBarModel LoadBar(HWND hWnd, int bar)
{
    CScrollBarModel m;
    HANDLE mark = GetPropW(hWnd, PropName(bar, 2));
    if (!mark)
        return m; // never set: the documented defaults, range 0..100
    int page = 0, flags = 0;
    Unpack(GetPropW(hWnd, PropName(bar, 0)), m.m_min, m.m_max);
    Unpack(GetPropW(hWnd, PropName(bar, 1)), page, m.m_pos);
    Unpack(mark, m.m_trackPos, flags);
    m.m_page = static_cast<UINT>(page);
    m.m_disabledArrows = static_cast<UINT>(flags) & ESB_DISABLE_BOTH;
    return m;
}

void SaveBar(HWND hWnd, int bar, const CScrollBarModel& m)
{
    SetPropW(hWnd, PropName(bar, 0), Pack(m.m_min, m.m_max));
    SetPropW(hWnd, PropName(bar, 1), Pack(static_cast<int>(m.m_page), m.m_pos));
    SetPropW(hWnd, PropName(bar, 2), Pack(m.m_trackPos, static_cast<int>(m.m_disabledArrows) | kSetMark));
}

bool IsControl(int bar)
{
    return bar == SB_CTL;
}

} // namespace

int SetScrollInfo(HWND hWnd, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (!info || !IsWindow(hWnd))
        return 0;
    if (IsControl(bar))
        return static_cast<int>(SendMessageW(hWnd, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw), reinterpret_cast<LPARAM>(info)));
    if (bar != SB_HORZ && bar != SB_VERT)
        return 0;
    CScrollBarModel m = LoadBar(hWnd, bar);
    const int pos = m.Set(*info);
    if (info->fMask & SIF_DISABLENOSCROLL)
        m.m_disabledArrows = m.Scrollable() ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
    SaveBar(hWnd, bar, m);
    // A bar shows while there is something to scroll, or always, disabled,
    // with SIF_DISABLENOSCROLL.
    if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
        const DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
        const bool want = m.Scrollable() || (info->fMask & SIF_DISABLENOSCROLL);
        if (want != ((static_cast<DWORD>(GetWindowLongW(hWnd, GWL_STYLE)) & bit) != 0))
            ShowScrollBar(hWnd, bar, want);
    }
    return pos;
}

BOOL GetScrollInfo(HWND hWnd, int bar, LPSCROLLINFO info)
{
    if (!info || !IsWindow(hWnd))
        return FALSE;
    if (IsControl(bar))
        return static_cast<BOOL>(SendMessageW(hWnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    if (bar != SB_HORZ && bar != SB_VERT)
        return FALSE;
    LoadBar(hWnd, bar).Get(*info);
    return TRUE;
}

int SetScrollPos(HWND hWnd, int bar, int pos, BOOL redraw)
{
    SCROLLINFO old{sizeof(old), SIF_POS, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hWnd, bar, &old))
        return 0;
    SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hWnd, bar, &si, redraw);
    return old.nPos;
}

int GetScrollPos(HWND hWnd, int bar)
{
    SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hWnd, bar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hWnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    SCROLLINFO si{sizeof(si), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    if (!IsWindow(hWnd))
        return FALSE;
    SetScrollInfo(hWnd, bar, &si, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hWnd, int bar, LPINT minPos, LPINT maxPos)
{
    SCROLLINFO si{sizeof(si), SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hWnd, bar, &si))
        return FALSE;
    if (minPos)
        *minPos = si.nMin;
    if (maxPos)
        *maxPos = si.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hWnd, int bar, BOOL show)
{
    if (!IsWindow(hWnd))
        return FALSE;
    if (IsControl(bar))
        return ShowWindow(hWnd, show ? SW_SHOW : SW_HIDE), TRUE;
    DWORD bits = 0;
    if (bar == SB_HORZ || bar == SB_BOTH)
        bits |= WS_HSCROLL;
    if (bar == SB_VERT || bar == SB_BOTH)
        bits |= WS_VSCROLL;
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hWnd, GWL_STYLE));
    const DWORD next = show ? (style | bits) : (style & ~bits);
    if (next != style) {
        SetWindowLongW(hWnd, GWL_STYLE, static_cast<LONG>(next));
        // The non-client area grows or shrinks by the bar.
        SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return TRUE;
}

BOOL EnableScrollBar(HWND hWnd, UINT bar, UINT arrows)
{
    if (!IsWindow(hWnd))
        return FALSE;
    if (IsControl(static_cast<int>(bar))) {
        SendMessageW(hWnd, SBM_ENABLE_ARROWS, arrows, 0);
        return TRUE;
    }
    for (int b : {SB_HORZ, SB_VERT}) {
        if (bar != SB_BOTH && static_cast<int>(bar) != b)
            continue;
        CScrollBarModel m = LoadBar(hWnd, b);
        m.m_disabledArrows = arrows & ESB_DISABLE_BOTH;
        SaveBar(hWnd, b, m);
    }
    return TRUE;
}
