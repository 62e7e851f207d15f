#include "WindowScrollBars.h"

#include "ControlSupport.h"
#include "FrameGeometry.h"
#include "ScrollBarControl.h"

#include <algorithm>
#include <cstdint>

using Part = CScrollBarModel::Part;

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

CScrollBarModel LoadBarProps(HWND hWnd, int bar)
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

void SaveBarProps(HWND hWnd, int bar, const CScrollBarModel& m)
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
    CScrollBarModel m = CWindowScrollBars::Load(hWnd, bar);
    const int pos = m.Set(*info);
    if (info->fMask & SIF_DISABLENOSCROLL)
        m.m_disabledArrows = m.Scrollable() ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
    CWindowScrollBars::Save(hWnd, bar, m);
    // A bar shows while there is something to scroll, or always, disabled,
    // with SIF_DISABLENOSCROLL.
    bool toggled = false;
    if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
        const DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
        const bool want = m.Scrollable() || (info->fMask & SIF_DISABLENOSCROLL);
        if (want != ((static_cast<DWORD>(GetWindowLongW(hWnd, GWL_STYLE)) & bit) != 0)) {
            ShowScrollBar(hWnd, bar, want);
            toggled = true;
        }
    }
    if (redraw && !toggled)
        RedrawWindow(hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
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
    CWindowScrollBars::Load(hWnd, bar).Get(*info);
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
        CScrollBarModel m = CWindowScrollBars::Load(hWnd, b);
        m.m_disabledArrows = arrows & ESB_DISABLE_BOTH;
        CWindowScrollBars::Save(hWnd, b, m);
    }
    return TRUE;
}

// ---------------------------------------------------------------- CWindowScrollBars

CScrollBarModel CWindowScrollBars::Load(HWND hWnd, int bar)
{
    return LoadBarProps(hWnd, bar);
}

void CWindowScrollBars::Save(HWND hWnd, int bar, const CScrollBarModel& model)
{
    SaveBarProps(hWnd, bar, model);
}

RECT CWindowScrollBars::BarRect(HWND hWnd, int bar)
{
    RECT wr;
    GetWindowRect(hWnd, &wr);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hWnd, GWL_STYLE));
    const DWORD ex = static_cast<DWORD>(GetWindowLongW(hWnd, GWL_EXSTYLE));
    const bool menu = !(style & WS_CHILD) && GetMenu(hWnd);
    const FRAME_GEOMETRY g = CFrameGeometry::Compute(style, ex, menu, wr.right - wr.left, wr.bottom - wr.top);
    return bar == SB_VERT ? g.rcVScroll : g.rcHScroll;
}

void CWindowScrollBars::Paint(HWND hWnd, HDC hdc)
{
    for (int bar : {SB_HORZ, SB_VERT}) {
        const RECT rc = BarRect(hWnd, bar);
        if (rc.right <= rc.left || rc.bottom <= rc.top)
            continue;
        FillRect(hdc, &rc, ctl::SysBrush(COLOR_SCROLLBAR));
        CScrollBarControl::DrawBar(hdc, rc, bar == SB_VERT, Load(hWnd, bar), IsWindowEnabled(hWnd) != 0, Part::None);
    }
    // The corner between two bars.
    const RECT v = BarRect(hWnd, SB_VERT), h = BarRect(hWnd, SB_HORZ);
    if (v.right > v.left && h.bottom > h.top) {
        RECT corner{v.left, h.top, v.right, h.bottom};
        FillRect(hdc, &corner, ctl::SysBrush(COLOR_BTNFACE));
    }
}

int CWindowScrollBars::Along(HWND hWnd, POINT ptScreen) const
{
    RECT wr;
    GetWindowRect(hWnd, &wr);
    const RECT rc = BarRect(hWnd, m_bar);
    return m_bar == SB_VERT ? ptScreen.y - wr.top - rc.top : ptScreen.x - wr.left - rc.left;
}

void CWindowScrollBars::Send(HWND hWnd, UINT code, int pos) const
{
    SendMessageW(hWnd, m_bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
}

void CWindowScrollBars::End(HWND hWnd, bool bReleased)
{
    // Reset first: releasing the capture comes back here as WM_CAPTURECHANGED.
    const Part was = m_part;
    const int bar = m_bar;
    m_part = Part::None;
    m_bar = -1;
    m_hTrack = nullptr;
    KillTimer(hWnd, kRepeatTimer);
    if (bReleased && GetCapture() == hWnd)
        ReleaseCapture();
    const UINT msg = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    if (was == Part::Thumb)
        SendMessageW(hWnd, msg, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(m_trackPos)), 0);
    SendMessageW(hWnd, msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}

bool CWindowScrollBars::Handle(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    auto codeOf = [](Part p) -> UINT {
        return p == Part::LineUp ? SB_LINEUP : p == Part::LineDown ? SB_LINEDOWN : p == Part::PageUp ? SB_PAGEUP : SB_PAGEDOWN;
    };
    switch (msg) {
    case WM_NCPAINT: {
        const DWORD style = static_cast<DWORD>(GetWindowLongW(hWnd, GWL_STYLE));
        if (!(style & (WS_HSCROLL | WS_VSCROLL)))
            return false;
        result = DefWindowProcW(hWnd, msg, wParam, lParam);
        if (HDC dc = GetWindowDC(hWnd)) {
            Paint(hWnd, dc);
            ReleaseDC(hWnd, dc);
        }
        return true;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
        if (wParam != HTVSCROLL && wParam != HTHSCROLL)
            return false;
        if (!IsWindowEnabled(hWnd))
            return true;
        m_bar = wParam == HTVSCROLL ? SB_VERT : SB_HORZ;
        const RECT rc = BarRect(hWnd, m_bar);
        const CScrollBarModel model = Load(hWnd, m_bar);
        const bool vert = m_bar == SB_VERT;
        const int length = vert ? rc.bottom - rc.top : rc.right - rc.left;
        const int thick = vert ? rc.right - rc.left : rc.bottom - rc.top;
        const CScrollBarModel::LAYOUT l = model.Layout(length, thick, std::max(6, thick / 2));
        m_along = Along(hWnd, POINT{ctl::XOf(lParam), ctl::YOf(lParam)});
        m_part = model.HitTest(m_along, l);
        m_hTrack = hWnd;
        if (m_part == Part::None || model.m_disabledArrows == ESB_DISABLE_BOTH ||
            (m_part == Part::LineUp && (model.m_disabledArrows & ESB_DISABLE_LTUP)) ||
            (m_part == Part::LineDown && (model.m_disabledArrows & ESB_DISABLE_RTDN))) {
            m_part = Part::None;
            m_bar = -1;
            m_hTrack = nullptr;
            return true;
        }
        SetCapture(hWnd);
        if (m_part == Part::Thumb) {
            m_dragOffset = m_along - l.thumbStart;
            m_trackPos = model.m_pos;
        } else {
            Send(hWnd, codeOf(m_part));
            SetTimer(hWnd, kRepeatTimer, 400, nullptr);
        }
        return true;
    }
    case WM_TIMER:
        if (wParam != kRepeatTimer)
            return false;
        if (m_bar < 0 || m_hTrack != hWnd || m_part == Part::Thumb) {
            KillTimer(hWnd, kRepeatTimer);
            return true;
        }
        SetTimer(hWnd, kRepeatTimer, 50, nullptr);
        {
            const RECT rc = BarRect(hWnd, m_bar);
            const bool vert = m_bar == SB_VERT;
            const CScrollBarModel model = Load(hWnd, m_bar);
            const int length = vert ? rc.bottom - rc.top : rc.right - rc.left;
            const int thick = vert ? rc.right - rc.left : rc.bottom - rc.top;
            // Page repeats stop once the thumb reaches the pointer.
            if (model.HitTest(m_along, model.Layout(length, thick, std::max(6, thick / 2))) == m_part)
                Send(hWnd, codeOf(m_part));
        }
        return true;
    case WM_MOUSEMOVE: {
        if (m_bar < 0 || m_hTrack != hWnd || GetCapture() != hWnd)
            return false;
        POINT pt{ctl::XOf(lParam), ctl::YOf(lParam)};
        ClientToScreen(hWnd, &pt);
        m_along = Along(hWnd, pt);
        if (m_part == Part::Thumb) {
            const RECT rc = BarRect(hWnd, m_bar);
            const bool vert = m_bar == SB_VERT;
            CScrollBarModel model = Load(hWnd, m_bar);
            const int length = vert ? rc.bottom - rc.top : rc.right - rc.left;
            const int thick = vert ? rc.right - rc.left : rc.bottom - rc.top;
            const int pos = model.PosFromThumb(m_along - m_dragOffset, model.Layout(length, thick, std::max(6, thick / 2)));
            if (pos != m_trackPos) {
                m_trackPos = pos;
                model.m_trackPos = pos;
                Save(hWnd, m_bar, model);
                Send(hWnd, SB_THUMBTRACK, pos);
            }
        }
        return true;
    }
    case WM_LBUTTONUP:
        if (m_bar < 0 || m_hTrack != hWnd)
            return false;
        End(hWnd, true);
        return true;
    case WM_CAPTURECHANGED:
        if (m_bar < 0 || m_hTrack != hWnd)
            return false;
        End(hWnd, false);
        return true;
    default:
        return false;
    }
}

bool PlatformWindowScrollBarProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    thread_local CWindowScrollBars bars;
    LRESULT r = 0;
    const bool handled = bars.Handle(hWnd, msg, wParam, lParam, r);
    if (handled && result)
        *result = r;
    return handled;
}
