/*
 * Keeps the values of a window's built-in scroll bars in window properties and answers the Win32
 * scroll calls from them, passing SB_CTL calls on to the control as messages. A setter loads a
 * CScrollBarModel, changes it and saves it before anything is redrawn, so painting works from the
 * stored values. CWindowScrollBar is a snapshot of one bar's rectangle and model, built anew when
 * geometry is needed. Track runs the modal mouse loop over such snapshots, and
 * InstallWindowScrollBars registers the painting and tracking entries with the window system.
 */
#include "WindowScrollBars.h"

#include "ControlSupport.h"
#include "FrameGeometry.h"
#include "ScrollBarControl.h"
#include "ScrollBarHooks.h"

#include <algorithm>
#include <cstdint>

using Part = CScrollBarModel::Part;

// The values of a window's own bars ride in window properties, two 32-bit
// numbers per property, so they go with the window when it is destroyed.

namespace {

// Slot 0 holds minimum and maximum, slot 1 page and position, slot 2 the tracked position and the
// arrow flags. LoadBarProps and SaveBarProps must agree on this order. A bar other than SB_VERT
// gets the horizontal names, so callers check the bar first.
const wchar_t* PropName(int bar, int slot)
{
    static const wchar_t* names[2][3] = {{L"LumbrScrollH0", L"LumbrScrollH1", L"LumbrScrollH2"},
                                         {L"LumbrScrollV0", L"LumbrScrollV1", L"LumbrScrollV2"}};
    return names[bar == SB_VERT ? 1 : 0][slot];
}

// The casts through uint32_t keep a negative b from sign-extending over a: Pack(1, -1) gives
// 0x00000001FFFFFFFF, and Unpack returns 1 and -1.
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

// A packed pair of zeros is a null handle, which GetPropW reports just like a missing property.
// That does no harm in slots 0 and 1, where null unpacks to 0, 0, but it is why slot 2 decides
// whether the bar was set.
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
    // The mask strips kSetMark again, so the mark stays out of the model and out of the
    // comparisons made with it.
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

// Merges the fields named in fMask into the stored model and returns what the model's Set answers.
// Null info, a dead window or a bar that is neither SB_CTL, SB_HORZ nor SB_VERT gives 0, which can
// also be a real position.
int SetScrollInfo(HWND hWnd, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (!info || !IsWindow(hWnd))
        return 0;
    if (IsControl(bar))
        return static_cast<int>(SendMessageW(hWnd, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw), reinterpret_cast<LPARAM>(info)));
    if (bar != SB_HORZ && bar != SB_VERT)
        return 0;
    // Read before saving, because a first call that happens to set the default values must still
    // be stored to leave the mark.
    const bool wasSet = GetPropW(hWnd, PropName(bar, 2)) != nullptr;
    CScrollBarModel m = CWindowScrollBars::Load(hWnd, bar);
    const CScrollBarModel before = m;
    const int pos = m.Set(*info);
    // With this flag the arrows follow the content, replacing whatever EnableScrollBar had set for
    // the bar.
    if (info->fMask & SIF_DISABLENOSCROLL)
        m.m_disabledArrows = m.Scrollable() ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
    // Controls set their bars after every change of their content, mostly
    // to the values they already have: then nothing is stored.
    const bool same = wasSet && m.m_min == before.m_min && m.m_max == before.m_max && m.m_page == before.m_page &&
                      m.m_pos == before.m_pos && m.m_trackPos == before.m_trackPos &&
                      m.m_disabledArrows == before.m_disabledArrows;
    // Saving comes before ShowScrollBar below, since the frame change there can repaint the bar
    // and that reads the properties.
    if (!same)
        CWindowScrollBars::Save(hWnd, bar, m);
    // A bar shows while there is something to scroll, or always, disabled,
    // with SIF_DISABLENOSCROLL.
    bool toggled = false;
    // Only a new range or page can show or hide the bar; a call with SIF_POS alone leaves the
    // window style as it is.
    if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
        const DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
        const bool want = m.Scrollable() || (info->fMask & SIF_DISABLENOSCROLL);
        if (want != ((static_cast<DWORD>(GetWindowLongW(hWnd, GWL_STYLE)) & bit) != 0)) {
            ShowScrollBar(hWnd, bar, want);
            toggled = true;
        }
    }
    if (redraw && !toggled) // the values may have been set before without redraw
        CWindowScrollBars::Repaint(hWnd, bar);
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

// Returns the position from before the change, so it is read first through GetScrollInfo. A 0 may
// mean failure or a previous position of 0.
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

// Passes SIF_RANGE alone, so the stored page is left out of the request. Through SetScrollInfo the
// new range may also show or hide the bar.
BOOL SetScrollRange(HWND hWnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    SCROLLINFO si{sizeof(si), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    if (!IsWindow(hWnd))
        return FALSE;
    SetScrollInfo(hWnd, bar, &si, redraw);
    return TRUE;
}

// Either output pointer may be null when the caller wants just one end; on failure neither is
// written.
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

// For SB_CTL the handle is the control itself and is shown or hidden as a window. Otherwise the
// style bits change, and the frame is recalculated only if they really differ, which spares a
// relayout when the bar is already in the wanted state.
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

// SB_BOTH is handled as two separate bars, and TRUE means at least one of them changed. Saving
// also writes the set mark, so a bar that had no stored values keeps the defaults as its values
// from here on.
BOOL EnableScrollBar(HWND hWnd, UINT bar, UINT arrows)
{
    if (!IsWindow(hWnd))
        return FALSE;
    if (IsControl(static_cast<int>(bar))) {
        SendMessageW(hWnd, SBM_ENABLE_ARROWS, arrows, 0);
        return TRUE;
    }
    if (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH)
        return FALSE;
    // FALSE when the arrows were in that state already.
    bool changed = false;
    for (int b : {SB_HORZ, SB_VERT}) {
        if (bar != SB_BOTH && static_cast<int>(bar) != b)
            continue;
        CScrollBarModel m = CWindowScrollBars::Load(hWnd, b);
        if (m.m_disabledArrows == (arrows & ESB_DISABLE_BOTH))
            continue;
        m.m_disabledArrows = arrows & ESB_DISABLE_BOTH;
        CWindowScrollBars::Save(hWnd, b, m);
        CWindowScrollBars::Repaint(hWnd, b);
        changed = true;
    }
    return changed ? TRUE : FALSE;
}

// ---------------------------------------------------------------- CWindowScrollBar

CWindowScrollBar::CWindowScrollBar(HWND hWnd, int bar) : m_hWnd(hWnd), m_bar(bar)
{
    // The rectangle comes from the frame geometry at this moment. A minimized window leaves it
    // empty, which makes Present() false and stops painting and hit testing.
    RECT wr{};
    GetWindowRect(hWnd, &wr);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hWnd, GWL_STYLE));
    const DWORD ex = static_cast<DWORD>(GetWindowLongW(hWnd, GWL_EXSTYLE));
    if (!(style & WS_MINIMIZE)) {
        // GetMenu is asked only for non-child windows, because a child window keeps its control
        // identifier in that place.
        const bool menu = !(style & WS_CHILD) && GetMenu(hWnd);
        const FRAME_GEOMETRY g = CFrameGeometry::Compute(style, ex, menu, wr.right - wr.left, wr.bottom - wr.top);
        m_rc = bar == SB_VERT ? g.rcVScroll : g.rcHScroll;
    }
    m_model = CWindowScrollBars::Load(hWnd, bar);
}

bool CWindowScrollBar::Present() const
{
    return m_rc.right > m_rc.left && m_rc.bottom > m_rc.top;
}

// Works along the bar whatever its direction: length runs with the scrolling, thickness across it.
// The last argument is half the thickness but at least 6, so a thickness of 17 gives 8 and one of
// 10 gives 6.
CScrollBarModel::LAYOUT CWindowScrollBar::Layout() const
{
    const int length = Vertical() ? m_rc.bottom - m_rc.top : m_rc.right - m_rc.left;
    const int thick = Vertical() ? m_rc.right - m_rc.left : m_rc.bottom - m_rc.top;
    return m_model.Layout(length, thick, std::max(6, thick / 2));
}

bool CWindowScrollBar::Enabled() const
{
    return Present() && IsWindowEnabled(m_hWnd) && m_model.Scrollable() && m_model.m_disabledArrows != ESB_DISABLE_BOTH;
}

// The window is located again on each call, so the answer stays right if it has moved since this
// object was built. The result may be negative or exceed the bar's length, as happens in a drag
// outside it.
int CWindowScrollBar::Along(POINT ptScreen) const
{
    RECT wr{};
    GetWindowRect(m_hWnd, &wr);
    return Vertical() ? ptScreen.y - wr.top - m_rc.top : ptScreen.x - wr.left - m_rc.left;
}

CWindowScrollBar::Part CWindowScrollBar::PartAt(POINT ptScreen) const
{
    RECT wr{};
    GetWindowRect(m_hWnd, &wr);
    const POINT local{ptScreen.x - wr.left, ptScreen.y - wr.top};
    if (!Present() || !ctl::PtIn(m_rc, local))
        return Part::None;
    return m_model.HitTest(Along(ptScreen), Layout());
}

// With length 100, arrow 17, thumbStart 30 and thumbSize 20, PageUp is 17..30, the thumb 30..50,
// PageDown 50..83 and LineDown 83..100. Without a thumb both page parts are empty.
RECT CWindowScrollBar::PartRect(Part part) const
{
    const CScrollBarModel::LAYOUT l = Layout();
    int start = 0, size = 0;
    switch (part) {
    case Part::LineUp: size = l.arrow; break;
    case Part::LineDown: start = l.length - l.arrow; size = l.arrow; break;
    case Part::Thumb: start = l.thumbStart; size = l.thumbSize; break;
    case Part::PageUp: start = l.arrow; size = l.thumbSize ? l.thumbStart - l.arrow : 0; break;
    case Part::PageDown: start = l.thumbStart + l.thumbSize; size = l.thumbSize ? l.length - l.arrow - start : 0; break;
    default: break;
    }
    if (!Present() || size <= 0)
        return RECT{};
    return Vertical() ? RECT{m_rc.left, m_rc.top + start, m_rc.right, m_rc.top + start + size}
                      : RECT{m_rc.left + start, m_rc.top, m_rc.left + start + size, m_rc.bottom};
}

void CWindowScrollBar::Paint(HDC hdc, const CScrollBarModel& model, Part pressed) const
{
    if (Present())
        CScrollBarControl::DrawBar(hdc, m_rc, Vertical(), model, IsWindowEnabled(m_hWnd) != 0, pressed);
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

// The corner box is filled only when both bars are present. The window itself is asked through
// WM_NCHITTEST at the middle of the box whether the corner sizes it, so the grip drawn agrees with
// what a press there does.
void CWindowScrollBars::Paint(HWND hWnd, HDC hdc)
{
    const CWindowScrollBar h(hWnd, SB_HORZ), v(hWnd, SB_VERT);
    h.Paint(hdc);
    v.Paint(hdc);
    if (!h.Present() || !v.Present())
        return;
    // The box where the two meet: a grip when it sizes the window.
    RECT box{v.Rect().left, h.Rect().top, v.Rect().right, h.Rect().bottom};
    RECT wr{};
    GetWindowRect(hWnd, &wr);
    const POINT mid{wr.left + (box.left + box.right) / 2, wr.top + (box.top + box.bottom) / 2};
    const bool grip = SendMessageW(hWnd, WM_NCHITTEST, 0, MAKELPARAM(mid.x, mid.y)) == HTBOTTOMRIGHT;
    if (grip)
        DrawFrameControl(hdc, &box, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    else
        FillRect(hdc, &box, ctl::SysBrush(COLOR_3DFACE));
}

// Draws straight into a window DC, whose origin is the window's corner, matching the coordinates
// of Rect(). The corner box is not redrawn here.
void CWindowScrollBars::Repaint(HWND hWnd, int bar)
{
    if (!IsWindowVisible(hWnd))
        return;
    const CWindowScrollBar sb(hWnd, bar);
    if (!sb.Present())
        return;
    if (HDC dc = GetWindowDC(hWnd)) {
        sb.Paint(dc);
        ReleaseDC(hWnd, dc);
    }
}

void CWindowScrollBars::Track(HWND hWnd, int bar, POINT ptScreen)
{
    CScrollBarTracker track;
    UINT_PTR timer = 0;
    const UINT msgScroll = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    const auto send = [&](UINT code, int pos) {
        if (code == SB_THUMBTRACK) {
            // The window reads the dragged place with SIF_TRACKPOS.
            CScrollBarModel m = Load(hWnd, bar);
            m.m_trackPos = pos;
            Save(hWnd, bar, m);
        }
        // The message has room for 16 bits of position: 70000 arrives as 4464. The full value is
        // stored above before sending, so a handler can fetch it with GetScrollInfo.
        SendMessageW(hWnd, msgScroll, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
    };
    // Redrawn with the values as they are now: the window may have moved
    // the thumb in answer to a request.
    const auto paint = [&]() {
        if (!IsWindow(hWnd) || !IsWindowVisible(hWnd))
            return;
        const CWindowScrollBar sb(hWnd, bar);
        if (HDC dc = GetWindowDC(hWnd)) {
            sb.Paint(dc, track.Drawn(sb.Model()), track.Shown());
            ReleaseDC(hWnd, dc);
        }
    };
    {
        const CWindowScrollBar sb(hWnd, bar);
        if (!sb.Enabled())
            return;
        const int at = sb.Along(ptScreen);
        // Drawn pressed before the first request, as the system does.
        const CScrollBarModel::Part part = sb.Model().HitTest(at, sb.Layout());
        if (part == CScrollBarModel::Part::None)
            return;
        // The loop below runs only while this window holds the capture, and a handler called
        // during Press may already take it away, which ends the tracking.
        SetCapture(hWnd);
        // The repeat timer comes first: a thread timer, so its id cannot
        // meet one of the window's own.
        if (part != CScrollBarModel::Part::Thumb)
            timer = SetTimer(nullptr, 0, kFirstDelay, nullptr);
        // Press may still answer None after the capture and timer were set up, so both are undone
        // here before leaving.
        if (track.Press(sb.Model(), sb.Layout(), at, [&](UINT code, int pos) {
                paint();
                send(code, pos);
            }) == CScrollBarModel::Part::None) {
            if (timer)
                KillTimer(nullptr, timer);
            if (GetCapture() == hWnd)
                ReleaseCapture();
            return;
        }
        // Until the thumb is first dragged, SIF_TRACKPOS should read as the current position and
        // not as the end of an earlier drag.
        if (track.Taken() == CScrollBarModel::Part::Thumb) {
            CScrollBarModel m = Load(hWnd, bar);
            m.m_trackPos = m.m_pos;
            Save(hWnd, bar, m);
        }
    }
    paint();
    MSG msg{};
    // Each turn takes one message; the loop ends with the button, the
    // window or the capture.
    while (track.Active() && IsWindow(hWnd) && GetCapture() == hWnd) {
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            // The quit message is posted again so that the outer message loop sees it too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // Gives message filter hooks their turn, as other modal loops do; a message they take is
        // not handled here.
        if (CallMsgFilterW(&msg, MSGF_SCROLLBAR))
            continue;
        // Rebuilt for each message, because a handler may have changed the range, the size or the
        // position of the window in the meantime.
        const CWindowScrollBar sb(hWnd, bar);
        switch (msg.message) {
        case WM_TIMER:
            if (msg.hwnd || msg.wParam != timer)
                break;
            // Setting the same timer id again swaps the longer first delay for the repeat delay.
            timer = SetTimer(nullptr, timer, kRepeatDelay, nullptr);
            track.Tick(sb.Model(), sb.Layout(), send);
            paint();
            continue;
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
            if (track.Move(sb.Model(), sb.Layout(), sb.Along(msg.pt), send))
                paint();
            continue;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
            // The release point is applied as a last move, so the drag ends where the button went
            // up even if no move message came for it.
            track.Move(sb.Model(), sb.Layout(), sb.Along(msg.pt), send);
            goto released;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MOUSEWHEEL:
            continue; // the mouse is busy with the bar
        default:
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
released:
    if (timer)
        KillTimer(nullptr, timer);
    if (!IsWindow(hWnd))
        return;
    // The copy keeps what Release needs, while the reset tracker makes paint() draw the bar
    // unpressed. The closing requests go out last, when the capture is already free, so a handler
    // may start a mouse loop of its own.
    CScrollBarTracker done = track;
    track = CScrollBarTracker{}; // drawn released from here on
    if (GetCapture() == hWnd)
        ReleaseCapture();
    paint();
    done.Release(send);
}

namespace {

void PaintHook(HWND hWnd, HDC hdc)
{
    CWindowScrollBars::Paint(hWnd, hdc);
}

void TrackHook(HWND hWnd, bool bVert, POINT ptScreen)
{
    CWindowScrollBars::Track(hWnd, bVert ? SB_VERT : SB_HORZ, ptScreen);
}

// Static storage matters: its address is handed over for use after InstallWindowScrollBars has
// returned.
const WINDOW_SCROLLBARS_IMPL g_scrollBars{&PaintHook, &TrackHook};

} // namespace

void InstallWindowScrollBars()
{
    PlatformSetWindowScrollBars(&g_scrollBars);
}
