/*
 * Runs a slider window: it keeps a position inside a range, draws channel, tick marks, selection
 * and thumb, and tells the parent about moves. Messages enter through WndProc and reach Handle,
 * which changes the state and either repaints or notifies. Geometry is not stored: Layout works it
 * out from the client size and style at each use, along and across the slider, and ToClient swaps
 * the axes for a vertical one. Mouse presses start a thumb drag or timed paging, and both end in
 * EndGesture. Range changes must clamp the position and rebuild the automatic marks.
 */
#include "TrackbarControl.h"

#include "ControlSupport.h"

#include <algorithm>

bool CTrackbarControl::Register()
{
    return ctl::RegisterControlClass(kClassName, &CTrackbarControl::WndProc, CS_DBLCLKS, IDC_ARROW, 0);
}

LRESULT CALLBACK CTrackbarControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ctl::RunControlProc<CTrackbarControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CTrackbarControl(h); },
        [](CTrackbarControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

bool CTrackbarControl::Vertical() const
{
    return (ctl::Style(m_hWnd) & TBS_VERT) != 0;
}

// Results are in slider axes, so "left" and "right" run along the slider even when it is vertical.
// Rectangles need ToClient before drawing or answering in client coordinates.
CTrackbarControl::GEOMETRY CTrackbarControl::Layout() const
{
    GEOMETRY g;
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    const DWORD s = ctl::Style(m_hWnd);
    g.along = Vertical() ? rc.bottom : rc.right;
    g.across = Vertical() ? rc.right : rc.bottom;
    const bool ticks = !(s & TBS_NOTICKS);
    g.ticksBefore = ticks && (s & (TBS_TOP | TBS_BOTH));
    g.ticksAfter = ticks && (!(s & TBS_TOP) || (s & TBS_BOTH));
    int length = (s & TBS_FIXEDLENGTH) ? m_thumbLength : kDefaultThumbLength;
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
    // requires: with 6 pixels across, the bounds are 4 and 4, not 4 and 2.
    length = std::clamp(length, 4, std::max(4, g.across - 4));
    g.thumbLength = length;
    // Room for the tick marks on their side(s); a thumb with ticks on both
    // sides (or a slider too thin for its margins) sits in the middle.
    if (s & TBS_BOTH)
        g.thumbTop = std::max(0, (g.across - length) / 2);
    else
        g.thumbTop = std::min((s & TBS_TOP) ? 8 : 4, std::max(0, g.across - length));
    // Half a thumb plus three pixels at each end keeps the thumb inside the client area at both
    // ends of the range.
    const int margin = kThumbWidth / 2 + 3;
    const int mid = g.thumbTop + length / 2;
    // A channel that shows a selection is wide enough to hold it inside its edge.
    const int half = (s & TBS_ENABLESELRANGE) ? 4 : 2;
    // The right edge is at least one pixel past the left, so a tiny window still gives a span of
    // zero or more.
    g.channel = RECT{margin, mid - half, std::max(margin + 1, g.along - margin), mid + half};
    return g;
}

// Scales the position onto the channel's pixels, rounding down. With range 0..100 and a channel
// from 8 to 109 (right edge exclusive), the span is 100 and position 50 lands on pixel 58. An
// empty or reversed range gives the left end.
int CTrackbarControl::PosToPixel(const GEOMETRY& g, int pos) const
{
    const int span = g.channel.right - 1 - g.channel.left;
    if (m_max <= m_min || span <= 0)
        return g.channel.left;
    // The arithmetic is 64-bit because a range from a large negative to a large positive value
    // does not fit an int.
    const long long p = std::clamp(pos, m_min, m_max) - static_cast<long long>(m_min);
    return g.channel.left + static_cast<int>(p * span / (static_cast<long long>(m_max) - m_min));
}

// The inverse of PosToPixel, but rounded to the nearest position, so a drag switches halfway
// between two positions. With range 0..10 and a span of 100, offset 14 gives (140 + 50) / 100 = 1
// and offset 15 gives 2.
int CTrackbarControl::PixelToPos(const GEOMETRY& g, int px) const
{
    const int span = g.channel.right - 1 - g.channel.left;
    if (m_max <= m_min || span <= 0)
        return m_min;
    const long long range = static_cast<long long>(m_max) - m_min;
    const long long d = std::clamp(px - g.channel.left, 0, span);
    return Clamp(static_cast<int>(m_min + (d * range + span / 2) / span));
}

// Centres the thumb on the pixel of the current position. The right edge is counted from the left
// one, so an odd width loses no pixel to the halving.
RECT CTrackbarControl::ThumbRect(const GEOMETRY& g) const
{
    const int c = PosToPixel(g, m_pos);
    return RECT{c - kThumbWidth / 2, g.thumbTop, c - kThumbWidth / 2 + kThumbWidth, g.thumbTop + g.thumbLength};
}

RECT CTrackbarControl::ToClient(RECT r) const
{
    return Vertical() ? RECT{r.top, r.left, r.bottom, r.right} : r;
}

int CTrackbarControl::AlongOf(LPARAM lParam) const
{
    return Vertical() ? ctl::YOf(lParam) : ctl::XOf(lParam);
}

// A reversed range, which can exist while minimum and maximum are set one after the other,
// collapses to m_min; std::clamp must not be called with its bounds swapped.
int CTrackbarControl::Clamp(int v) const
{
    return std::clamp(v, m_min, std::max(m_min, m_max));
}

// A negative m_page means automatic: a fifth of the range but at least 1, so 0..100 pages by 20
// and 0..3 by 1.
int CTrackbarControl::PageSize() const
{
    if (m_page >= 0)
        return m_page;
    return std::max(1, static_cast<int>((static_cast<long long>(m_max) - m_min) / 5));
}

// Changes the position without telling the parent; Scroll and the thumb drag call Notify
// themselves, so TBM_SETPOS stays silent.
void CTrackbarControl::SetPos(int pos, bool redraw)
{
    pos = Clamp(pos);
    if (pos == m_pos)
        return;
    m_pos = pos;
    if (redraw)
        InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Sends the parent a scroll message with the control's handle in lParam. The parent's handler runs
// before this returns and may destroy the window, so callers that go on afterwards check IsWindow
// first.
void CTrackbarControl::Notify(UINT code, int pos)
{
    HWND parent = GetParent(m_hWnd);
    if (!parent)
        return;
    const bool withPos = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
    // The position travels in 16 bits: 70000 arrives as 4464. TBM_GETPOS gives the full value.
    SendMessageW(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, withPos ? static_cast<WORD>(pos) : 0),
                 reinterpret_cast<LPARAM>(m_hWnd));
}

void CTrackbarControl::Scroll(UINT code)
{
    int pos = m_pos;
    switch (code) {
    case TB_LINEUP: pos -= m_line; break;
    case TB_LINEDOWN: pos += m_line; break;
    case TB_PAGEUP: pos -= PageSize(); break;
    case TB_PAGEDOWN: pos += PageSize(); break;
    case TB_TOP: pos = m_min; break;
    case TB_BOTTOM: pos = m_max; break;
    default: break;
    }
    // The position is stored before the parent hears of it, so TBM_GETPOS inside its handler
    // already answers the new value. The notice goes out even when the position was at its limit
    // and did not move.
    SetPos(pos, true);
    Notify(code, m_pos);
}

void CTrackbarControl::PageStep()
{
    // Pages towards the held pointer and stops once the thumb is under it.
    const GEOMETRY g = Layout();
    const RECT t = ThumbRect(g);
    // The direction was fixed at the press, so a thumb that jumps past the pointer is not paged
    // back.
    if (m_drag == Drag::PageUp && m_pointer < t.left)
        Scroll(TB_PAGEUP);
    else if (m_drag == Drag::PageDown && m_pointer >= t.right)
        Scroll(TB_PAGEDOWN);
}

// Ends a drag or paging, whether by button release, lost capture or cancellation. The order is
// position notice (thumb only), end of tracking, then NM_RELEASEDCAPTURE; without a gesture it
// does nothing.
void CTrackbarControl::EndGesture()
{
    const Drag was = m_drag;
    if (was == Drag::None)
        return;
    m_drag = Drag::None; // releasing the capture comes back here
    KillTimer(m_hWnd, kPageTimer);
    // The handle is copied to a local because the parent may destroy the window during a notice,
    // and members cannot be relied on after that.
    HWND self = m_hWnd;
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    if (was == Drag::Thumb)
        Notify(TB_THUMBPOSITION, m_pos);
    if (!IsWindow(self))
        return;
    Notify(TB_ENDTRACK, m_pos);
    if (!IsWindow(self))
        return;
    InvalidateRect(m_hWnd, nullptr, FALSE);
    if (HWND parent = GetParent(m_hWnd)) {
        NMHDR nm{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID(m_hWnd)), NM_RELEASEDCAPTURE};
        SendMessageW(parent, WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
    }
}

// Without TBS_AUTOTICKS the marks set by hand survive a range change. With it the old marks go
// first, so an empty range leaves none. Both ends are left out because Paint draws them itself:
// 0..10 with frequency 5 stores only 5.
void CTrackbarControl::RebuildAutoTicks()
{
    if (!(ctl::Style(m_hWnd) & TBS_AUTOTICKS))
        return;
    m_tics.clear();
    if (m_freq <= 0 || m_max <= m_min)
        return;
    // One mark per frequency step inside the range: bounded by the range's
    // size over the frequency, and by a cap so a huge range stays cheap.
    const long long count = (static_cast<long long>(m_max) - m_min - 1) / m_freq;
    if (count > 10000)
        return;
    // The 64-bit counter can step past the largest int without overflowing when m_max is close to
    // it.
    for (long long v = static_cast<long long>(m_min) + m_freq; v < m_max; v += m_freq)
        m_tics.push_back(static_cast<int>(v));
}

void CTrackbarControl::Paint(HDC hdc)
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    // The parent may supply the background brush, as it does for a static control; the button face
    // colour is the fallback.
    HBRUSH back = ctl::ControlColor(m_hWnd, hdc, WM_CTLCOLORSTATIC);
    FillRect(hdc, &rc, back ? back : ctl::SysBrush(COLOR_BTNFACE));
    const GEOMETRY g = Layout();
    const DWORD s = ctl::Style(m_hWnd);

    // 1. the channel: sunken, with the selection in the highlight colour
    RECT ch = ToClient(g.channel);
    RECT edge = ch;
    // BF_ADJUST shrinks the rectangle to the inside of the edge, which then bounds both the
    // channel fill and the selection.
    DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(hdc, &edge, ctl::SysBrush(COLOR_WINDOW));
    // An empty or reversed selection is not drawn, which covers the -1, -1 pair left by
    // TBM_CLEARSEL.
    const bool sel = (s & TBS_ENABLESELRANGE) && m_selStart >= m_min && m_selEnd > m_selStart;
    if (sel) {
        RECT r = g.channel;
        r.left = PosToPixel(g, m_selStart);
        r.right = PosToPixel(g, m_selEnd) + 1;
        ctl::Inflate(r, 0, -1);
        r = ctl::Intersect(ToClient(r), edge);
        FillRect(hdc, &r, ctl::SysBrush(COLOR_HIGHLIGHT));
    }

    // 2. tick marks beside the thumb's place: the two ends, then every set one
    auto tick = [&](int px, int len) {
        if (g.ticksBefore) {
            RECT r{px, g.thumbTop - 2 - len, px + 1, g.thumbTop - 2};
            r = ToClient(r);
            FillRect(hdc, &r, ctl::SysBrush(COLOR_BTNTEXT));
        }
        if (g.ticksAfter) {
            const int b = g.thumbTop + g.thumbLength;
            RECT r{px, b + 2, px + 1, b + 2 + len};
            r = ToClient(r);
            FillRect(hdc, &r, ctl::SysBrush(COLOR_BTNTEXT));
        }
    };
    if (g.ticksBefore || g.ticksAfter) {
        tick(PosToPixel(g, m_min), 4);
        tick(PosToPixel(g, m_max), 4);
        for (int v : m_tics)
            tick(PosToPixel(g, v), 3);
        // Selection ends: small wedges on the tick side.
        if (sel) {
            for (int v : {m_selStart, m_selEnd}) {
                const int px = PosToPixel(g, v);
                for (int k = 0; k < 3; ++k) {
                    // Each wedge narrows from three pixels to one away from the thumb, the start
                    // leaning back and the end leaning forward. A start at pixel 50 covers 48..50,
                    // then 49..50, then 50.
                    const int dir = v == m_selStart ? -1 : 1;
                    RECT r{std::min(px, px + dir * (2 - k)), g.thumbTop + g.thumbLength + 2 + k,
                           std::max(px, px + dir * (2 - k)) + 1, g.thumbTop + g.thumbLength + 3 + k};
                    if (g.ticksAfter) {
                        r = ToClient(r);
                        FillRect(hdc, &r, ctl::SysBrush(COLOR_BTNTEXT));
                    }
                }
            }
        }
    }

    // 3. the thumb: a raised button, its face grey while held or disabled
    if (!(s & TBS_NOTHUMB)) {
        RECT t = ToClient(ThumbRect(g));
        DrawEdge(hdc, &t, EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST);
        FillRect(hdc, &t, ctl::SysBrush(COLOR_3DFACE));
        if (!IsWindowEnabled(m_hWnd) || m_drag == Drag::Thumb) {
            // A checker of highlight and face, as the classic look shows a held or disabled thumb.
            for (int y = t.top; y < t.bottom; ++y)
                for (int x = t.left + ((y - t.top) & 1); x < t.right; x += 2) {
                    RECT px{x, y, x + 1, y + 1};
                    FillRect(hdc, &px, ctl::SysBrush(COLOR_3DHILIGHT));
                }
        }
    }

    // 4. the focus
    if (m_bFocus)
        DrawFocusRect(hdc, &rc);
}

LRESULT CTrackbarControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        RebuildAutoTicks();
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area, so erasing first would only add flicker.
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        ctl::PaintControl(m_hWnd, msg, wParam, [this](HDC hdc) { Paint(hdc); });
        return 0;
    case WM_SIZE:
    case WM_ENABLE:
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_bFocus = msg == WM_SETFOCUS;
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        // Makes a dialog leave the arrow keys to the slider instead of moving the focus with them.
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so a quick second press arrives as a double click and must count
    // as a press, or fast paging would lose clicks.
    case WM_LBUTTONDBLCLK: {
        if (!IsWindowEnabled(m_hWnd) || m_drag != Drag::None)
            return 0;
        SetFocus(m_hWnd);
        const GEOMETRY g = Layout();
        const POINT pt{ctl::XOf(lParam), ctl::YOf(lParam)};
        const RECT thumb = ThumbRect(g);
        const int along = AlongOf(lParam);
        // ThumbRect is in slider axes, so the point is swapped to match before the hit test.
        const POINT local = Vertical() ? POINT{pt.y, pt.x} : pt;
        SetCapture(m_hWnd);
        if (!(ctl::Style(m_hWnd) & TBS_NOTHUMB) && ctl::PtIn(thumb, local)) {
            m_drag = Drag::Thumb;
            // Remembers how far from the thumb's centre it was grabbed, so it does not jump: a
            // press 3 pixels past the centre is subtracted again on each move.
            m_grabOffset = along - (thumb.left + kThumbWidth / 2);
            InvalidateRect(m_hWnd, nullptr, FALSE);
            return 0;
        }
        m_drag = along < thumb.left ? Drag::PageUp : Drag::PageDown;
        m_pointer = along;
        HWND self = m_hWnd;
        PageStep();
        // PageStep notifies the parent, which may destroy the window or end the gesture; IsWindow
        // is tested before m_drag is read.
        if (IsWindow(self) && m_drag != Drag::None)
            SetTimer(m_hWnd, kPageTimer, kFirstDelay, nullptr);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_drag == Drag::Thumb) {
            const int pos = PixelToPos(Layout(), AlongOf(lParam) - m_grabOffset);
            if (pos != m_pos) {
                SetPos(pos, true);
                Notify(TB_THUMBTRACK, m_pos);
            }
        } else if (m_drag != Drag::None) {
            // While paging, a move only records the pointer; the next timer tick decides whether
            // to step.
            m_pointer = AlongOf(lParam);
        }
        return 0;
    case WM_TIMER:
        if (wParam != kPageTimer)
            return 0;
        if (m_drag != Drag::PageUp && m_drag != Drag::PageDown) {
            KillTimer(m_hWnd, kPageTimer);
            return 0;
        }
        // Setting the same timer again replaces the longer first delay with the repeat delay. It
        // comes before PageStep so that a gesture ended during the step also stops the timer, and
        // no member is used after the notice.
        SetTimer(m_hWnd, kPageTimer, kRepeatDelay, nullptr);
        PageStep();
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        EndGesture();
        return 0;
    case WM_KEYDOWN: {
        if (!IsWindowEnabled(m_hWnd))
            return 0;
        switch (wParam) {
        case VK_LEFT: case VK_UP: Scroll(TB_LINEUP); break;
        case VK_RIGHT: case VK_DOWN: Scroll(TB_LINEDOWN); break;
        case VK_PRIOR: Scroll(TB_PAGEUP); break;
        case VK_NEXT: Scroll(TB_PAGEDOWN); break;
        case VK_HOME: Scroll(TB_TOP); break;
        case VK_END: Scroll(TB_BOTTOM); break;
        default: break;
        }
        return 0;
    }
    case WM_KEYUP:
        switch (wParam) {
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
        case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
            // Closes the scrolling that the key press began, as EndGesture does for the mouse.
            Notify(TB_ENDTRACK, m_pos);
            break;
        default: break;
        }
        return 0;
    case TBM_GETPOS:
        return m_pos;
    case TBM_SETPOS:
        SetPos(static_cast<int>(lParam), wParam != 0);
        return 0;
    case TBM_GETRANGEMIN:
        return m_min;
    case TBM_GETRANGEMAX:
        return m_max;
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
        if (msg == TBM_SETRANGE) {
            // This message packs both limits as signed 16-bit halves, so a low word of 0xFFF6
            // means -10. The two single-limit messages below take a full int.
            m_min = static_cast<short>(LOWORD(lParam));
            m_max = static_cast<short>(HIWORD(lParam));
        } else if (msg == TBM_SETRANGEMIN) {
            m_min = static_cast<int>(lParam);
        } else {
            m_max = static_cast<int>(lParam);
        }
        // The position follows the new limits without a notice to the parent.
        m_pos = Clamp(m_pos);
        RebuildAutoTicks();
        if (wParam)
            InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case TBM_SETLINESIZE: {
        const int old = m_line;
        m_line = static_cast<int>(lParam);
        return old;
    }
    case TBM_GETLINESIZE:
        return m_line;
    case TBM_SETPAGESIZE: {
        // Taken through PageSize, so the caller gets the size in effect even if it was automatic.
        const int old = PageSize();
        m_page = std::max(0, static_cast<int>(lParam));
        return old;
    }
    case TBM_GETPAGESIZE:
        return PageSize();
    case TBM_SETTICFREQ:
        m_freq = std::max(1, static_cast<int>(static_cast<INT_PTR>(wParam)));
        RebuildAutoTicks();
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case TBM_SETTIC: {
        const int v = static_cast<int>(lParam);
        // The two ends always count as marks and cannot be set again.
        if (v <= m_min || v >= m_max)
            return FALSE;
        // Keeps the marks ascending and free of duplicates, which this search relies on: adding 20
        // to 10 and 30 inserts it before 30.
        auto it = std::lower_bound(m_tics.begin(), m_tics.end(), v);
        if (it == m_tics.end() || *it != v)
            m_tics.insert(it, v);
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return TRUE;
    }
    case TBM_CLEARTICS:
        m_tics.clear();
        if (wParam)
            InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case TBM_GETNUMTICS:
        if (ctl::Style(m_hWnd) & TBS_NOTICKS)
            return 0;
        // The two ends are counted although they are not stored.
        return static_cast<LRESULT>(m_tics.size() + 2);
    case TBM_GETTIC: {
        const INT_PTR i = static_cast<INT_PTR>(wParam);
        return i >= 0 && static_cast<size_t>(i) < m_tics.size() ? m_tics[static_cast<size_t>(i)] : -1;
    }
    case TBM_GETTICPOS: {
        // Only the set marks have positions; the two ends answer -1.
        const INT_PTR i = static_cast<INT_PTR>(wParam);
        if (i < 0 || static_cast<size_t>(i) >= m_tics.size())
            return -1;
        return PosToPixel(Layout(), m_tics[static_cast<size_t>(i)]);
    }
    case TBM_GETPTICS:
        // The caller gets a pointer into the control's own copy, valid until the next such
        // request; later changes to the marks do not show in it.
        m_ticsOut.assign(m_tics.begin(), m_tics.end());
        return m_ticsOut.empty() ? 0 : reinterpret_cast<LRESULT>(m_ticsOut.data());
    case TBM_SETSEL:
        m_selStart = static_cast<short>(LOWORD(lParam));
        m_selEnd = static_cast<short>(HIWORD(lParam));
        if (wParam)
            InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case TBM_SETSELSTART:
    case TBM_SETSELEND:
        (msg == TBM_SETSELSTART ? m_selStart : m_selEnd) = static_cast<int>(lParam);
        if (wParam)
            InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case TBM_GETSELSTART:
        return m_selStart;
    case TBM_GETSELEND:
        return m_selEnd;
    case TBM_CLEARSEL:
        m_selStart = m_selEnd = -1;
        if (wParam)
            InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case TBM_GETTHUMBRECT:
    case TBM_GETCHANNELRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (!out)
            return 0;
        const GEOMETRY g = Layout();
        // The channel is answered as a horizontal trackbar has it, even when vertical.
        *out = msg == TBM_GETTHUMBRECT ? ToClient(ThumbRect(g)) : g.channel;
        return 0;
    }
    case TBM_SETTHUMBLENGTH:
        m_thumbLength = std::max(4, static_cast<int>(static_cast<INT_PTR>(wParam)));
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case TBM_GETTHUMBLENGTH:
        // Answers the length after Layout has fitted it to the window, which can differ from the
        // one set.
        return Layout().thumbLength;
    case TBM_SETBUDDY: {
        // A nonzero wParam selects the first slot and zero the second; the previous handle is
        // returned.
        HWND& slot = m_buddies[wParam ? 0 : 1];
        HWND old = slot;
        slot = reinterpret_cast<HWND>(lParam);
        return reinterpret_cast<LRESULT>(old);
    }
    case TBM_GETBUDDY:
        return reinterpret_cast<LRESULT>(m_buddies[wParam ? 0 : 1]);
    default:
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
}
