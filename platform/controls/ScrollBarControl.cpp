/*
 * Runs the scroll bar window class, which is either a working scroll bar or, with a size box
 * style, a grip that sizes the top-level window. For a bar, a model holds range, page and position
 * and computes the layout, while a tracker follows a mouse press and decides what to send. Mouse
 * and keyboard input is reported to the parent as WM_HSCROLL or WM_VSCROLL, and the parent answers
 * with SBM_ messages that update the model. Capture and a repeat timer last as long as the press,
 * and are ended before the tracker's final notice goes out.
 */
#include "ScrollBarControl.h"

#include "ControlSupport.h"
#include "WindowScrollBars.h"

#include <algorithm>
#include <cstdint>
#include <string>

using Part = CScrollBarModel::Part;

bool CScrollBarControl::Register()
{
    // Every window's own bars are drawn and tracked by the same code.
    InstallWindowScrollBars();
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

// Hit testing uses this layout and DrawBar computes its own, so both must pass the same last
// argument to the model, or clicks would miss the parts as drawn. A bar 17 thick passes 8.
CScrollBarModel::LAYOUT CScrollBarControl::Layout() const
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    const int length = Vertical() ? rc.bottom : rc.right;
    const int thick = Vertical() ? rc.right : rc.bottom;
    return m_model.Layout(length, thick, std::max(6, thick / 2));
}

// Picks the mouse coordinate that runs along the bar, in the same units as the layout's offsets.
int CScrollBarControl::Along(LPARAM lParam) const
{
    return Vertical() ? ctl::YOf(lParam) : ctl::XOf(lParam);
}

// Only 16 bits of the position fit beside the code, so 70000 arrives as 4464. The control's handle
// in lParam tells the parent that the message comes from a control and not from its own window
// bars.
void CScrollBarControl::Send(UINT code, int pos)
{
    if (HWND parent = GetParent(m_hWnd))
        SendMessageW(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)),
                     reinterpret_cast<LPARAM>(m_hWnd));
}

// The callback holds a plain pointer to this control and must not be kept beyond its life.
CScrollBarTracker::SEND CScrollBarControl::Sender()
{
    return [this](UINT code, int pos) { Send(code, pos); };
}

void CScrollBarControl::Redraw(bool bRedraw)
{
    if (bRedraw)
        InvalidateRect(m_hWnd, nullptr, FALSE);
}

// The caller owns the brush and must delete it. The result is null if the bitmap or the brush
// cannot be made, and DrawBar then falls back to a system colour.
HBRUSH CScrollBarControl::CreateTrackBrush()
{
    // The classic track: every other pixel the highlight on the face colour.
    const COLORREF hi = GetSysColor(COLOR_3DHILIGHT), face = GetSysColor(COLOR_3DFACE);
    // A COLORREF keeps red in the low byte, while the 32-bit bitmap wants it above green and blue.
    // RGB(212, 208, 200) becomes 0xFFD4D0C8.
    auto px = [](COLORREF c) { return static_cast<std::uint32_t>(0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c)); };
    std::uint32_t bits[8 * 8];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bits[y * 8 + x] = ((x + y) & 1) ? px(face) : px(hi);
    // A pattern brush keeps its own copy of the bitmap, so the bitmap can be deleted straight
    // away.
    HBITMAP bmp = CreateBitmap(8, 8, 1, 32, bits);
    HBRUSH brush = bmp ? CreatePatternBrush(bmp) : nullptr;
    if (bmp)
        DeleteObject(bmp);
    return brush;
}

void CScrollBarControl::DrawArrowGlyph(HDC hdc, const RECT& rc, bool bVert, bool bFirst, int shift, int colorIndex)
{
    // A solid triangle, pixel-exact: on a 17-pixel button 7 wide and 4 deep,
    // pointing away from the track.
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // For a 17-pixel button this is (17 - 4 + 1) / 4 = 3, giving a base of 2 * 3 + 1 = 7 and a
    // depth of 4. The minimum of 1 still leaves a 3 by 2 glyph on tiny buttons.
    const int k = std::max(1, (std::min(w, h) - 4 + 1) / 4); // half the base
    const int cx = rc.left + w / 2 + shift, cy = rc.top + h / 2 + shift;
    const int depth = k + 1;
    for (int i = 0; i < depth; ++i) {
        // The first arrow widens row by row, 1, 3, 5, 7 pixels, and the last one narrows in the
        // opposite order.
        const int half = bFirst ? i : k - i; // the row's half width
        RECT row;
        if (bVert) {
            const int y = rc.top + (h - depth) / 2 + shift + i;
            row = RECT{cx - half, y, cx + half + 1, y + 1};
        } else {
            const int x = rc.left + (w - depth) / 2 + shift + i;
            row = RECT{x, cy - half, x + 1, cy + half + 1};
        }
        FillRect(hdc, &row, ctl::SysBrush(colorIndex));
    }
}

// Takes all it draws from its arguments and reads no control state, so any rectangle and model can
// be drawn. The order matters: track first, then the held page area, arrows and thumb on top.
void CScrollBarControl::DrawBar(HDC hdc, const RECT& rc, bool bVert, const CScrollBarModel& model, bool bEnabled,
                                CScrollBarModel::Part pressed, bool bFocus, HBRUSH track)
{
    const int length = bVert ? rc.bottom - rc.top : rc.right - rc.left;
    const int thick = bVert ? rc.right - rc.left : rc.bottom - rc.top;
    if (length <= 0 || thick <= 0)
        return;
    const CScrollBarModel::LAYOUT l = model.Layout(length, thick, std::max(6, thick / 2));
    // Turns an offset and size along the bar into a rectangle, so the code below need not care
    // about direction.
    auto partRect = [&](int start, int size) {
        return bVert ? RECT{rc.left, rc.top + start, rc.right, rc.top + start + size}
                     : RECT{rc.left + start, rc.top, rc.left + start + size, rc.bottom};
    };
    // A bar with nothing to scroll or with both arrows off looks disabled: both arrows are grey
    // and the thumb is left out.
    const bool enabled = bEnabled && model.Scrollable() && model.m_disabledArrows != ESB_DISABLE_BOTH;

    // 1. the track, and the page part held down in the dark shadow colour
    HBRUSH own = track ? nullptr : CreateTrackBrush();
    RECT t = partRect(l.arrow, l.length - 2 * l.arrow);
    FillRect(hdc, &t, track ? track : (own ? own : ctl::SysBrush(COLOR_SCROLLBAR)));
    if (own)
        DeleteObject(own);
    // The held area runs from an arrow to the near end of the thumb. With length 200, arrows of 17
    // and a thumb at 60 that is 30 long, page up covers 17 to 60 and page down 90 to 183.
    if (enabled && l.thumbSize && (pressed == Part::PageUp || pressed == Part::PageDown)) {
        RECT p = pressed == Part::PageUp ? partRect(l.arrow, l.thumbStart - l.arrow)
                                         : partRect(l.thumbStart + l.thumbSize, l.length - l.arrow - l.thumbStart - l.thumbSize);
        FillRect(hdc, &p, ctl::SysBrush(COLOR_3DDKSHADOW));
    }

    // 2. the arrows: raised buttons, flat and pushed while held, grey when off
    auto arrow = [&](int start, bool first, bool down, bool off) {
        RECT r = partRect(start, l.arrow);
        if (r.right <= r.left || r.bottom <= r.top)
            return;
        // An arrow that is off never looks pushed, even when it is the part being held.
        down = down && !off;
        if (down) {
            FillRect(hdc, &r, ctl::SysBrush(COLOR_3DFACE));
            FrameRect(hdc, &r, ctl::SysBrush(COLOR_3DSHADOW)); // the held arrow's single dark line
        } else {
            RECT face = r;
            DrawFrameControl(hdc, &face, DFC_BUTTON, DFCS_BUTTONPUSH);
        }
        const int shift = down ? 1 : 0;
        // The highlight copy goes first, one pixel down and right, so the shadow copy on top
        // leaves just a light rim.
        if (off) {
            DrawArrowGlyph(hdc, r, bVert, first, 1, COLOR_3DHILIGHT); // embossed
            DrawArrowGlyph(hdc, r, bVert, first, 0, COLOR_3DSHADOW);
        } else {
            DrawArrowGlyph(hdc, r, bVert, first, shift, COLOR_BTNTEXT);
        }
    };
    // Each arrow can be switched off alone by its own bit while the rest of the bar keeps working.
    arrow(0, true, pressed == Part::LineUp, !enabled || (model.m_disabledArrows & ESB_DISABLE_LTUP));
    arrow(l.length - l.arrow, false, pressed == Part::LineDown, !enabled || (model.m_disabledArrows & ESB_DISABLE_RTDN));

    // 3. the thumb: a raised button, its length the page's share of the range
    if (l.thumbSize && enabled) {
        RECT th = partRect(l.thumbStart, l.thumbSize);
        DrawFrameControl(hdc, &th, DFC_BUTTON, DFCS_BUTTONPUSH);
        if (bFocus) {
            ctl::Inflate(th, -3, -3);
            DrawFocusRect(hdc, &th);
        }
    }
}

bool CScrollBarControl::SizeBox() const
{
    return (ctl::Style(m_hWnd) & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0;
}

// Sizing needs a top-level window other than this control, with a sizing frame and neither
// maximised nor minimised. Painting, hit testing and the press all ask here, so the ridges show
// exactly when the grip works.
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
        // Ridges are 4 pixels apart: a 17-pixel box gives distances 15, 11 and 7 from the corner,
        // each with two more lines just inside. Stopping below 2 keeps the innermost line's
        // distance from going negative.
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
    // A pen cannot be deleted while it is selected, so the old one goes back first.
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
    // The parent may supply a track brush of its own. The plain system brushes tested below count
    // as no answer, and DrawBar then makes the checker itself.
    HBRUSH back = ctl::ControlColor(m_hWnd, hdc, WM_CTLCOLORSCROLLBAR);
    // Without an answer from the parent the track is the system's checker.
    if (!back || back == ctl::SysBrush(COLOR_BTNFACE) || back == ctl::SysBrush(COLOR_SCROLLBAR))
        back = nullptr;
    // The tracker supplies both the model to draw and the part shown as held, so a press can
    // affect the picture without changing the stored position here.
    DrawBar(hdc, rc, Vertical(), m_track.Drawn(m_model), IsWindowEnabled(m_hWnd) != 0, m_track.Shown(), m_bFocus, back);
}

LRESULT CScrollBarControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A size box answers everything in its own switch, each case of which returns, so none of the
    // scroll bar handling below runs for it.
    if (SizeBox()) {
        switch (msg) {
        case WM_CREATE: {
            // Aligned size boxes take the standard size in a corner of the rectangle given.
            const DWORD s = ctl::Style(m_hWnd);
            if (s & (SBS_SIZEBOXTOPLEFTALIGN | SBS_SIZEBOXBOTTOMRIGHTALIGN)) {
                RECT wr;
                GetWindowRect(m_hWnd, &wr);
                // GetWindowRect gives screen coordinates, but SetWindowPos expects a child's place
                // relative to its parent.
                if (HWND parent = GetParent(m_hWnd))
                    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&wr), 2);
                const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
                // The bottom-right style wins if both are set. With a right edge at 300 and a
                // width of 17 the box starts at 283.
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
            // This press follows from the hit test answer above. The top-level window may have
            // been maximised since, so the condition is tested again.
            if (wParam == HTBOTTOMRIGHT && CanSizeTop()) {
                // The low bits of SC_SIZE name the edge or corner to drag, which starts the
                // system's own sizing loop on the top-level window.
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
            // A size box has no position or range, so the scroll bar messages get 0 and leave the
            // model untouched.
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
    // The second press of a quick pair arrives as a double click and must count as a press too, or
    // fast clicking would lose steps.
    case WM_LBUTTONDBLCLK: {
        if (!IsWindowEnabled(m_hWnd))
            return 0;
        // Only a bar that takes part in tabbing grabs the focus; clicking others leaves it where
        // it was.
        if (ctl::Style(m_hWnd) & WS_TABSTOP)
            SetFocus(m_hWnd);
        if (m_track.Press(m_model, Layout(), Along(lParam), Sender()) == Part::None)
            return 0;
        // With the capture set, moves and the button release still arrive after the pointer leaves
        // the bar.
        SetCapture(m_hWnd);
        if (m_track.Repeats())
            SetTimer(m_hWnd, kRepeatTimer, CScrollBarTracker::kFirstDelay, nullptr);
        // A drag starts from the current position, so no value from an earlier drag remains before
        // the first move.
        if (m_track.Taken() == Part::Thumb)
            m_model.m_trackPos = m_model.m_pos;
        Redraw();
        // Paints the held state at once instead of waiting for the message queue to run empty.
        UpdateWindow(m_hWnd);
        return 0;
    }
    case WM_TIMER:
        if (wParam != kRepeatTimer)
            return 0;
        // A timer message with no repeating press behind it shuts the timer down.
        if (!m_track.Repeats()) {
            KillTimer(m_hWnd, kRepeatTimer);
            return 0;
        }
        // Replaces the longer-lived first delay with the repeat interval. It is set before Tick
        // because the parent may end the press while handling a notification, and the KillTimer
        // done then must also stop this timer.
        SetTimer(m_hWnd, kRepeatTimer, CScrollBarTracker::kRepeatDelay, nullptr);
        m_track.Tick(m_model, Layout(), Sender());
        Redraw();
        return 0;
    case WM_MOUSEMOVE:
        // Moves count only while a press is being tracked and this window still holds the capture.
        if (!m_track.Active() || GetCapture() != m_hWnd)
            return 0;
        if (m_track.Move(m_model, Layout(), Along(lParam), Sender())) {
            m_model.m_trackPos = m_track.TrackPos();
            Redraw();
        }
        return 0;
    case WM_LBUTTONUP:
    // Both the button release and a capture lost to another window end the press through the same
    // steps.
    case WM_CAPTURECHANGED: {
        if (!m_track.Active())
            return 0;
        KillTimer(m_hWnd, kRepeatTimer);
        // The copy keeps the press's state for the final Release, while the member is reset so
        // that the nested WM_CAPTURECHANGED finds nothing active and returns. The parent thus
        // hears of the end once, after the capture is gone.
        CScrollBarTracker track = m_track;
        m_track = CScrollBarTracker{}; // releasing the capture comes back here
        if (msg == WM_LBUTTONUP && GetCapture() == m_hWnd)
            ReleaseCapture();
        track.Release(Sender());
        Redraw();
        return 0;
    }
    // Keys only notify the parent; the thumb moves when the parent sets a new position. Left and
    // up share a code, as do right and down, because the horizontal and vertical codes have equal
    // values.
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
        // Closes the action as a mouse release would, since parents may wait for this code before
        // they finish their work.
        Send(SB_ENDSCROLL);
        return 0;
    }
    case WM_GETDLGCODE:
        // Keeps a dialog from using the arrow keys to move between controls, so they reach
        // WM_KEYDOWN here.
        return DLGC_WANTARROWS;
    case SBM_SETPOS: {
        const int old = m_model.m_pos;
        // The mask limits the change to the position; the zeros in the other fields are not meant
        // as values.
        SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, static_cast<int>(static_cast<INT_PTR>(wParam)), 0};
        m_model.Set(si);
        Redraw(lParam != 0);
        return old;
    }
    case SBM_GETPOS:
        return m_model.m_pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        // The answer is the old position, not the old range.
        const int old = m_model.m_pos;
        SCROLLINFO si{sizeof(si), SIF_RANGE, static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam), 0, 0, 0};
        m_model.Set(si);
        Redraw(msg == SBM_SETRANGEREDRAW);
        return old;
    }
    case SBM_GETRANGE:
        // Either pointer may be null when the caller wants just one limit.
        if (wParam)
            *reinterpret_cast<LPINT>(wParam) = m_model.m_min;
        if (lParam)
            *reinterpret_cast<LPINT>(lParam) = m_model.m_max;
        return 0;
    case SBM_ENABLE_ARROWS:
        // Other bits are masked off, so comparing with ESB_DISABLE_BOTH in DrawBar stays exact.
        m_model.m_disabledArrows = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
        Redraw();
        return TRUE;
    case SBM_SETSCROLLINFO: {
        const auto* si = reinterpret_cast<LPCSCROLLINFO>(lParam);
        // Without a record nothing changes and the current position is returned.
        if (!si)
            return m_model.m_pos;
        // The caller gets the position the model reports after the update, which need not be the
        // one it asked for.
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

