/*
 * Draws a progress bar and answers the PBM_ messages that set its range, position, step, colours
 * and marquee. Handle changes the fields and invalidates the window, and Paint later draws the
 * whole control from them. Position changes go through SetPos or Clamp, so the stored position
 * stays between the two limits whichever way round they were given. The marquee keeps its own
 * travel counter, which a window timer advances and Paint turns into a place along the bar.
 */
#include "ProgressControl.h"

#include "ControlSupport.h"

#include <algorithm>

bool CProgressControl::Register()
{
    return ctl::RegisterControlClass(kClassName, &CProgressControl::WndProc, 0, IDC_ARROW, 0);
}

LRESULT CALLBACK CProgressControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ctl::RunControlProc<CProgressControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CProgressControl(h); },
        [](CProgressControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

// The result grows from the left edge, or from the bottom when vertical. With an inner width of
// 98, a range of 0 to 100 and position 33, the width is 98 * 33 / 100 = 32, rounded down.
RECT CProgressControl::FillRect(const RECT& inner, int low, int high, int pos, bool vertical)
{
    RECT r = inner;
    if (high <= low) {
        // Nothing to show: an empty rectangle at the start edge.
        if (vertical)
            r.top = r.bottom;
        else
            r.right = r.left;
        return r;
    }
    // The early return above guarantees low < high, which std::clamp needs and which keeps the
    // divisor above zero. The differences are taken in 64 bits because a range spanning most of
    // int would overflow 32.
    const long long p = std::clamp(pos, low, high) - static_cast<long long>(low);
    const long long range = static_cast<long long>(high) - low;
    if (vertical) {
        const long long len = r.bottom - r.top;
        r.top = r.bottom - static_cast<int>(len * p / range);
    } else {
        const long long len = r.right - r.left;
        r.right = r.left + static_cast<int>(len * p / range);
    }
    return r;
}

// PBM_SETRANGE may store a low limit above the high one. Sorting the two first keeps std::clamp
// within its precondition.
int CProgressControl::Clamp(int v) const
{
    return std::clamp(v, std::min(m_low, m_high), std::max(m_low, m_high));
}

// Returns the position before the change, which PBM_SETPOS and PBM_DELTAPOS pass on to the caller.
// An unchanged position causes no repaint.
LRESULT CProgressControl::SetPos(int pos)
{
    const int old = m_pos;
    m_pos = Clamp(pos);
    if (m_pos != old)
        InvalidateRect(m_hWnd, nullptr, FALSE);
    return old;
}

void CProgressControl::Paint(HDC hdc)
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    const DWORD s = ctl::Style(m_hWnd);
    const bool vertical = (s & PBS_VERTICAL) != 0;

    // The sunken well: a one-pixel frame round the face (or the set colour).
    HBRUSH backBrush = m_back == CLR_DEFAULT ? nullptr : CreateSolidBrush(m_back);
    ::FillRect(hdc, &rc, backBrush ? backBrush : ctl::SysBrush(COLOR_3DFACE));
    // Only a brush created here is deleted; the one from ctl::SysBrush is not this method's to
    // free.
    if (backBrush)
        DeleteObject(backBrush);
    ctl::Frame3d(hdc, rc, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
    RECT inner = rc;
    ctl::Inflate(inner, -1, -1);
    // A window too small for anything inside the frame ends here, before the bar brush exists, so
    // nothing is left to release.
    if (inner.right <= inner.left || inner.bottom <= inner.top)
        return;

    HBRUSH barBrush = m_bar == CLR_DEFAULT ? nullptr : CreateSolidBrush(m_bar);
    HBRUSH bar = barBrush ? barBrush : ctl::SysBrush(COLOR_HIGHLIGHT);
    const int thick = vertical ? inner.right - inner.left : inner.bottom - inner.top;
    const int length = vertical ? inner.bottom - inner.top : inner.right - inner.left;
    // Blocks two thirds as long as the bar is thick, two pixels apart.
    const int block = std::max(2, (thick - 2) * 2 / 3);
    // For a bar 18 pixels thick a block is (18 - 2) * 2 / 3 = 10 long, so blocks start 12 pixels
    // apart. The minimum of 2 keeps blocks visible on very thin bars.
    const int gap = 2;
    // Offsets count from the start edge, so a vertical bar measures them upwards from the bottom.
    // Clipping here lets callers pass spans that begin before the bar or end beyond it, as the
    // marquee does.
    auto span = [&](int from, int to) { // along the bar, from the start edge
        from = std::max(from, 0);
        to = std::min(to, length);
        if (to <= from)
            return;
        RECT r = vertical ? RECT{inner.left + 1, inner.bottom - to, inner.right - 1, inner.bottom - from}
                          : RECT{inner.left + from, inner.top + 1, inner.left + to, inner.bottom - 1};
        ::FillRect(hdc, &r, bar);
    };
    if (s & PBS_MARQUEE) {
        // With the style set but the marquee switched off, just the empty well is drawn; the
        // position is not consulted.
        if (m_marquee) {
            // Five blocks run through and leave at the far end.
            const int run = 5 * (block + gap);
            // Starts one full run before the bar and ends at its last pixel. With length 200 and a
            // run of 60 the cycle is 260: counter 0 gives -60, 60 gives 0 and 259 gives 199.
            const int at = m_marqueeAt % (length + run) - run;
            for (int k = 0; k < 5; ++k)
                span(at + k * (block + gap), at + k * (block + gap) + block);
        }
    } else {
        // The unqualified name finds the static member, which hides the GDI function; that is why
        // the drawing calls are written ::FillRect.
        const RECT f = FillRect(inner, m_low, m_high, m_pos, vertical);
        const int filled = vertical ? f.bottom - f.top : f.right - f.left;
        // In block mode a fill of 25 with blocks of 10 and gaps of 2 starts blocks at 0, 12 and
        // 24, so the last one reaches to 34, past the exact fill.
        if (s & PBS_SMOOTH) {
            span(0, filled);
        } else {
            // Whole blocks only: a block shows once the fill reaches into it.
            for (int at = 0; at < filled; at += block + gap)
                span(at, std::min(at + block, length));
        }
    }
    if (barBrush)
        DeleteObject(barBrush);
}

LRESULT CProgressControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    // Paint covers the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        ctl::PaintControl(m_hWnd, msg, wParam, [this](HDC hdc) { Paint(hdc); });
        return 0;
    case WM_SIZE:
    case WM_ENABLE:
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_DESTROY:
        KillTimer(m_hWnd, kMarqueeTimer);
        return 0;
    case WM_TIMER:
        // A WM_TIMER already queued can still arrive after KillTimer, hence the check of
        // m_marquee.
        if (wParam == kMarqueeTimer && m_marquee) {
            // Three pixels a tick; the wrap keeps the counter from growing without bound.
            m_marqueeAt = (m_marqueeAt + 3) % 100000;
            InvalidateRect(m_hWnd, nullptr, FALSE);
        }
        return 0;
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        // The answer packs the old limits into two words, as PBM_SETRANGE gives them.
        const LRESULT old = MAKELONG(static_cast<WORD>(m_low), static_cast<WORD>(m_high));
        if (msg == PBM_SETRANGE) {
            // The packed words are unsigned, so this form carries limits from 0 to 65535.
            // PBM_SETRANGE32 takes full signed values, negative ones included.
            m_low = LOWORD(lParam);
            m_high = HIWORD(lParam);
        } else {
            m_low = static_cast<int>(static_cast<INT_PTR>(wParam));
            m_high = static_cast<int>(lParam);
        }
        // The old position may lie outside the new limits. With position 80, a new range of 0 to
        // 50 leaves it at 50.
        m_pos = Clamp(m_pos);
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return old;
    }
    case PBM_GETRANGE:
        // The record is optional: wParam alone selects which limit is returned, low when nonzero.
        if (auto* r = reinterpret_cast<PBRANGE*>(lParam)) {
            r->iLow = m_low;
            r->iHigh = m_high;
        }
        return wParam ? m_low : m_high;
    case PBM_SETPOS:
        return SetPos(static_cast<int>(static_cast<INT_PTR>(wParam)));
    case PBM_GETPOS:
        return m_pos;
    case PBM_DELTAPOS:
        return SetPos(static_cast<int>(m_pos + static_cast<long long>(static_cast<INT_PTR>(wParam))));
    case PBM_SETSTEP: {
        const int old = m_step;
        m_step = static_cast<int>(static_cast<INT_PTR>(wParam));
        return old;
    }
    case PBM_GETSTEP:
        return m_step;
    case PBM_STEPIT: {
        // Past the high limit the bar starts over from the low one.
        const int old = m_pos;
        // The sum is formed in 64 bits so a large step cannot overflow before the wrap is worked
        // out.
        long long next = static_cast<long long>(m_pos) + m_step;
        const long long range = static_cast<long long>(m_high) - m_low;
        // In a range of 0 to 100, position 95 with step 10 gives 105 and wraps to 5; position 3
        // with step -10 gives -7 and wraps to 93. Landing exactly on a limit does not wrap. An
        // empty or reversed range skips the modulus and leaves the value to SetPos.
        if (range > 0 && next > m_high)
            next = m_low + (next - m_low) % range;
        else if (range > 0 && next < m_low)
            next = m_high - (m_low - next) % range;
        SetPos(static_cast<int>(next));
        return old;
    }
    case PBM_SETMARQUEE:
        // Switching on again while running sets the same timer id anew, which replaces the
        // interval. The travel counter is kept, so the blocks go on from where they stopped.
        m_marquee = wParam != 0;
        if (m_marquee)
            SetTimer(m_hWnd, kMarqueeTimer, lParam ? static_cast<UINT>(lParam) : kMarqueeDefault, nullptr);
        else
            KillTimer(m_hWnd, kMarqueeTimer);
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return TRUE;
    case PBM_SETBARCOLOR:
    case PBM_SETBKCOLOR: {
        // The reference lets both messages share one swap. Storing CLR_DEFAULT brings back the
        // system colour, since Paint tests for that value.
        COLORREF& c = msg == PBM_SETBARCOLOR ? m_bar : m_back;
        const COLORREF old = c;
        c = static_cast<COLORREF>(lParam);
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return static_cast<LRESULT>(old);
    }
    case PBM_GETBARCOLOR:
        return static_cast<LRESULT>(m_bar);
    case PBM_GETBKCOLOR:
        return static_cast<LRESULT>(m_back);
    case PBM_SETSTATE: {
        const int old = m_state;
        // States outside 1 to 3 are ignored, and the answer is the current state either way.
        if (wParam >= 1 && wParam <= 3)
            m_state = static_cast<int>(wParam);
        return old;
    }
    case PBM_GETSTATE:
        return m_state;
    default:
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
}
