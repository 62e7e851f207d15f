/*
 * Keeps a number within two limits and changes it when the user clicks or holds one of two arrow
 * halves or presses the arrow keys, optionally mirroring it as text in a neighbouring buddy
 * window. Mouse, timer and key messages end in one stepping routine, which reads the buddy's text
 * if the style asks for it, lets the parent cancel or change the step, stores the new position,
 * rewrites the text and sends a scroll message. The press state, pointer state and repeat count
 * link the mouse and timer messages and also drive painting. For arrow keys the buddy is
 * subclassed, with the data for undoing this kept as properties on the buddy window. Messages to
 * the parent can destroy the control, so the handle is checked before members are used again.
 */
#include "UpDownControl.h"

#include "ControlSupport.h"
#include "ScrollBarControl.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

// Both properties sit on the buddy window because BuddyProc is static and gets nothing but the
// buddy's handle: one holds the control to forward keys to, the other the window procedure that
// was replaced.
const wchar_t kPropOwner[] = L"LumbrUpDownOwner";
const wchar_t kPropProc[] = L"LumbrUpDownProc";

std::wstring FormatNumber(int value, int base, bool thousands)
{
    // Widening first lets INT_MIN be negated: its magnitude 2147483648 does not fit in an int.
    long long v = value;
    const bool neg = v < 0;
    unsigned long long u = static_cast<unsigned long long>(neg ? -v : v);
    std::wstring digits;
    if (base == 16) {
        // Hexadecimal shows the 32-bit pattern, as the number's bits.
        unsigned int bits = static_cast<unsigned int>(value);
        do {
            digits.insert(digits.begin(), L"0123456789ABCDEF"[bits & 0xF]);
            bits >>= 4;
        } while (bits);
        return L"0x" + digits;
    }
    // Digits come out lowest first and are put in front, so n counts those already written. For
    // 1234567 a comma goes in at n = 3 and n = 6, giving 1,234,567. The do loop makes zero come
    // out as "0" instead of an empty string.
    int n = 0;
    do {
        if (thousands && n && n % 3 == 0)
            digits.insert(digits.begin(), L',');
        digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + u % 10));
        u /= 10;
        ++n;
    } while (u);
    return neg ? L"-" + digits : digits;
}

// A number as the buddy shows it: optional sign, digits with thousands
// separators, or 0x and hex digits in base 16. Surrounding blanks are allowed.
bool ParseNumber(const std::wstring& text, int base, long long* pOut)
{
    size_t i = 0, end = text.size();
    while (i < end && (text[i] == L' ' || text[i] == L'\t'))
        ++i;
    while (end > i && (text[end - 1] == L' ' || text[end - 1] == L'\t'))
        --end;
    if (i == end)
        return false;
    long long v = 0;
    int digits = 0;
    if (base == 16) {
        // The prefix is skipped only if something follows it, so a bare "0x" fails on the x.
        if (end - i > 2 && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X'))
            i += 2;
        for (; i < end; ++i) {
            const wchar_t c = text[i];
            int d;
            if (c >= L'0' && c <= L'9')
                d = c - L'0';
            else if (c >= L'a' && c <= L'f')
                d = c - L'a' + 10;
            else if (c >= L'A' && c <= L'F')
                d = c - L'A' + 10;
            else
                return false;
            // Eight hex digits fill 32 bits. The result is then read as a signed int, so FFFFFFFF
            // gives -1, the reverse of what FormatNumber does with negative values.
            if (++digits > 8)
                return false;
            v = v * 16 + d;
        }
        *pOut = static_cast<int>(static_cast<unsigned int>(v));
        return digits > 0;
    }
    bool neg = false;
    if (text[i] == L'-' || text[i] == L'+')
        neg = text[i++] == L'-';
    for (; i < end; ++i) {
        const wchar_t c = text[i];
        // Commas are skipped wherever they stand, so grouping is not checked: "1,234" and "12,34"
        // both give 1234.
        if (c == L',')
            continue;
        if (c < L'0' || c > L'9')
            return false;
        // Ten digits cover the int range and cannot overflow the long long. Larger values such as
        // 9999999999 still parse here and are refused by ReadBuddy's range check.
        if (++digits > 10)
            return false;
        v = v * 10 + (c - L'0');
    }
    *pOut = neg ? -v : v;
    return digits > 0;
}

} // namespace

bool CUpDownControl::Register()
{
    return ctl::RegisterControlClass(kClassName, &CUpDownControl::WndProc, CS_DBLCLKS, IDC_ARROW, 0);
}

LRESULT CALLBACK CUpDownControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ctl::RunControlProc<CUpDownControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CUpDownControl(h); },
        [](CUpDownControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

// Each pair is seconds held and step size: 1 at first, 5 from two seconds on, 20 from five seconds
// on, until UDM_SETACCEL replaces the list.
CUpDownControl::CUpDownControl(HWND hWnd)
    : m_hWnd(hWnd), m_accel{{0, 1}, {2, 5}, {5, 20}}
{
}

bool CUpDownControl::Horizontal() const
{
    return (ctl::Style(m_hWnd) & UDS_HORZ) != 0;
}

// The two halves share the edge at mid, so they cover the client area without gap or overlap. In a
// horizontal control Up is the right half, in a vertical one the top half.
RECT CUpDownControl::HalfRect(Half h) const
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    // Split at the integer mean, as the themed control splits it: rows 0-20 give 0-9 and 10-20.
    if (Horizontal()) {
        const int mid = (rc.left + rc.right) / 2;
        return h == Half::Up ? RECT{mid, rc.top, rc.right, rc.bottom} : RECT{rc.left, rc.top, mid, rc.bottom};
    }
    const int mid = (rc.top + rc.bottom) / 2;
    return h == Half::Up ? RECT{rc.left, rc.top, rc.right, mid} : RECT{rc.left, mid, rc.right, rc.bottom};
}

CUpDownControl::Half CUpDownControl::HitTest(POINT pt) const
{
    if (ctl::PtIn(HalfRect(Half::Up), pt))
        return Half::Up;
    if (ctl::PtIn(HalfRect(Half::Down), pt))
        return Half::Down;
    return Half::None;
}

// The lower limit may be the larger number, and std::clamp needs its bounds in order, hence the
// min and max.
int CUpDownControl::Clamp(int v) const
{
    return std::clamp(v, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
}

// The last entry in list order whose time has been reached wins, so entries are expected by rising
// nSec. On the first click m_ticks is 0 and the time held is 0, which picks the entry for second
// 0. If no entry applies, the step is 1.
int CUpDownControl::CurrentIncrement() const
{
    // Seconds held, counted in repeats so that it follows the control's own timing.
    const long long heldMs = m_ticks == 0 ? 0 : kFirstDelay + static_cast<long long>(m_ticks - 1) * kRepeatDelay;
    int inc = 1;
    for (const UDACCEL& a : m_accel)
        if (heldMs >= static_cast<long long>(a.nSec) * 1000)
            inc = static_cast<int>(std::min<UINT>(a.nInc, INT_MAX));
    return std::max(inc, 0);
}

// Makes one step and returns false if the parent refused it or destroyed the control. The parent
// can also destroy the control during the final scroll message, so a caller must check the window
// before touching members, whatever the result.
bool CUpDownControl::Step(bool up, int increment)
{
    const DWORD style = ctl::Style(m_hWnd);
    if (style & UDS_SETBUDDYINT) {
        int v;
        if (ReadBuddy(&v))
            m_pos = v;
    }
    // "Up" moves towards the upper limit, which may be the smaller number.
    int delta = (m_upper >= m_lower) == up ? increment : -increment;
    NMUPDOWN nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hWnd));
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = m_pos;
    nm.iDelta = delta;
    HWND self = m_hWnd;
    HWND parent = GetParent(self);
    if (parent && SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) != 0)
        return false;
    if (!IsWindow(self))
        return false; // the parent destroyed us; `this` is gone
    delta = nm.iDelta; // the parent may change the step
    // Limits and position are read after the notification, so changes the parent made while
    // handling it count. The sum is a long long because m_pos + delta could overflow an int.
    const int lo = std::min(m_lower, m_upper), hi = std::max(m_lower, m_upper);
    long long next = static_cast<long long>(m_pos) + delta;
    if (next > hi || next < lo) {
        // Wrapping goes to the opposite limit and drops the excess: in 0 to 10, a step of 5 from 8
        // gives 13 and lands on 0. Without UDS_WRAP it stops at 10.
        if (style & UDS_WRAP)
            next = next > hi ? lo : hi;
        else
            next = std::clamp<long long>(next, lo, hi);
    }
    m_pos = static_cast<int>(next);
    if (style & UDS_SETBUDDYINT)
        WriteBuddy();
    parent = GetParent(m_hWnd);
    // The message has room for 16 bits of position, so 70000 arrives as 4464; UDM_GETPOS32 returns
    // the full value.
    if (parent)
        SendMessageW(parent, Horizontal() ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(m_pos)),
                     reinterpret_cast<LPARAM>(m_hWnd));
    return true;
}

// Fails without touching *pValue when there is no buddy, its text is empty, longer than 64
// characters or not a number, or the number lies outside the limits. Callers then keep the last
// position.
bool CUpDownControl::ReadBuddy(int* pValue) const
{
    if (!m_buddy || !IsWindow(m_buddy))
        return false;
    const int len = GetWindowTextLengthW(m_buddy);
    if (len <= 0 || len > 64)
        return false;
    std::wstring s(static_cast<size_t>(len) + 1, L'\0');
    // The buffer is cut to the count really copied, which drops the terminator and any excess if
    // the reported length was too large.
    s.resize(static_cast<size_t>(GetWindowTextW(m_buddy, s.data(), len + 1)));
    long long v;
    if (!ParseNumber(s, m_base, &v))
        return false;
    if (v < std::min(m_lower, m_upper) || v > std::max(m_lower, m_upper))
        return false;
    *pValue = static_cast<int>(v);
    return true;
}

void CUpDownControl::WriteBuddy() const
{
    if (!m_buddy || !IsWindow(m_buddy))
        return;
    const std::wstring s = FormatNumber(m_pos, m_base, !(ctl::Style(m_hWnd) & UDS_NOTHOUSANDS));
    SetWindowTextW(m_buddy, s.c_str());
}

void CUpDownControl::SetBuddy(HWND buddy)
{
    if (buddy && !IsWindow(buddy))
        buddy = nullptr;
    // The old buddy must be released before m_buddy changes, because UnhookBuddy works on m_buddy.
    UnhookBuddy();
    m_buddy = buddy;
    if (!m_buddy)
        return;
    const DWORD style = ctl::Style(m_hWnd);
    if (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))
        PlaceOnBuddy();
    if (style & UDS_ARROWKEYS)
        HookBuddy();
    if (style & UDS_SETBUDDYINT)
        WriteBuddy();
}

void CUpDownControl::PlaceOnBuddy()
{
    // The buddy gives up the control's width on the chosen side, and the
    // control takes that strip at the buddy's height.
    HWND parent = GetParent(m_hWnd);
    // The coordinates below are relative to one parent, so buddy and control must share it.
    if (!parent || GetParent(m_buddy) != parent)
        return;
    RECT b;
    GetWindowRect(m_buddy, &b);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&b), 2);
    RECT own;
    GetWindowRect(m_hWnd, &own);
    int w = own.right - own.left;
    if (w <= 0)
        w = GetSystemMetrics(SM_CXVSCROLL);
    // Capping the strip at the buddy's width keeps the buddy's remaining width from going
    // negative. With a buddy from 10 to 110 and a strip of 17 on the right, the buddy ends at 93
    // and the control takes 93 to 110.
    w = std::min<int>(w, b.right - b.left);
    const int h = b.bottom - b.top;
    if (ctl::Style(m_hWnd) & UDS_ALIGNLEFT) {
        SetWindowPos(m_hWnd, nullptr, b.left, b.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(m_buddy, nullptr, b.left + w, b.top, b.right - b.left - w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(m_buddy, nullptr, b.left, b.top, b.right - b.left - w, h, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(m_hWnd, nullptr, b.right - w, b.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CUpDownControl::HookBuddy()
{
    // A buddy that already carries the property is left alone. Hooking it twice would save
    // BuddyProc as its own predecessor and make it call itself without end.
    if (!m_buddy || GetPropW(m_buddy, kPropProc))
        return;
    const LONG_PTR old = GetWindowLongPtrW(m_buddy, GWLP_WNDPROC);
    // The properties are set before the procedure is swapped, because BuddyProc looks them up from
    // its first message on.
    SetPropW(m_buddy, kPropProc, reinterpret_cast<HANDLE>(old));
    SetPropW(m_buddy, kPropOwner, reinterpret_cast<HANDLE>(m_hWnd));
    SetWindowLongPtrW(m_buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CUpDownControl::BuddyProc));
}

void CUpDownControl::UnhookBuddy()
{
    if (!m_buddy || !IsWindow(m_buddy) || GetPropW(m_buddy, kPropOwner) != reinterpret_cast<HANDLE>(m_hWnd))
        return;
    const LONG_PTR old = reinterpret_cast<LONG_PTR>(GetPropW(m_buddy, kPropProc));
    // The old procedure goes back only while BuddyProc is the outermost one; otherwise a later
    // subclass would be cut off. In that case kPropProc stays, since BuddyProc still needs it to
    // forward messages.
    if (GetWindowLongPtrW(m_buddy, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CUpDownControl::BuddyProc)) {
        SetWindowLongPtrW(m_buddy, GWLP_WNDPROC, old);
        RemovePropW(m_buddy, kPropProc);
        RemovePropW(m_buddy, kPropOwner);
    } else {
        // Someone subclassed over us: stay in the chain, passing everything on.
        RemovePropW(m_buddy, kPropOwner);
    }
}

LRESULT CALLBACK CUpDownControl::BuddyProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Both values are copied up front because the WM_NCDESTROY branch removes the properties, yet
    // the message must still reach the old procedure at the end.
    const auto old = reinterpret_cast<WNDPROC>(GetPropW(hWnd, kPropProc));
    HWND owner = static_cast<HWND>(GetPropW(hWnd, kPropOwner));
    if (owner && !IsWindow(owner))
        owner = nullptr;
    // A forwarded key is swallowed, so the buddy does not act on it as well. If the owner is gone
    // or disabled, the key goes to the buddy as usual.
    if (msg == WM_KEYDOWN && owner && (wParam == VK_UP || wParam == VK_DOWN) && IsWindowEnabled(owner)) {
        SendMessageW(owner, WM_KEYDOWN, wParam, lParam);
        return 0;
    }
    if (msg == WM_NCDESTROY) {
        // Clearing the owner's buddy runs UnhookBuddy, which may already restore the procedure and
        // remove the properties. The check below therefore looks at the current procedure before
        // setting it again.
        if (owner)
            SendMessageW(owner, UDM_SETBUDDY, 0, 0);
        RemovePropW(hWnd, kPropOwner);
        RemovePropW(hWnd, kPropProc);
        if (old && GetWindowLongPtrW(hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CUpDownControl::BuddyProc))
            SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    }
    return old ? CallWindowProcW(old, hWnd, msg, wParam, lParam) : DefWindowProcW(hWnd, msg, wParam, lParam);
}

void CUpDownControl::Paint(HDC hdc)
{
    const bool enabled = IsWindowEnabled(m_hWnd) != 0;
    const bool horz = Horizontal();
    for (Half h : {Half::Up, Half::Down}) {
        RECT r = HalfRect(h);
        // A client area one pixel high splits at 0 and leaves the upper half empty.
        if (r.right <= r.left || r.bottom <= r.top)
            continue;
        // A button held with the pointer moved off it is drawn raised, but m_pressed stays set so
        // that moving back presses it again.
        const bool down = enabled && m_pressed == h && m_inside;
        if (down) {
            FillRect(hdc, &r, ctl::SysBrush(COLOR_3DFACE));
            FrameRect(hdc, &r, ctl::SysBrush(COLOR_3DSHADOW));
        } else {
            RECT face = r;
            DrawFrameControl(hdc, &face, DFC_BUTTON, DFCS_BUTTONPUSH);
        }
        // The arrow points away from the other half: up/right increases.
        const bool first = horz ? h == Half::Down : h == Half::Up;
        if (!enabled) {
            CScrollBarControl::DrawArrowGlyph(hdc, r, !horz, first, 1, COLOR_3DHILIGHT);
            CScrollBarControl::DrawArrowGlyph(hdc, r, !horz, first, 0, COLOR_3DSHADOW);
        } else {
            CScrollBarControl::DrawArrowGlyph(hdc, r, !horz, first, down ? 1 : 0, COLOR_BTNTEXT);
        }
    }
}

LRESULT CUpDownControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        // The candidate is the window just before this one in Z order; if there is none, SetBuddy
        // gets null and leaves the control without a buddy.
        if (ctl::Style(m_hWnd) & UDS_AUTOBUDDY)
            SetBuddy(GetWindow(m_hWnd, GW_HWNDPREV));
        return 0;
    case WM_DESTROY:
        UnhookBuddy();
        m_buddy = nullptr;
        return 0;
    // Paint covers both halves, so erasing first would only cause flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        ctl::PaintControl(m_hWnd, msg, wParam, [this](HDC hdc) { Paint(hdc); });
        return 0;
    case WM_ENABLE:
        if (!wParam && m_pressed != Half::None) {
            KillTimer(m_hWnd, kRepeatTimer);
            // Clearing m_pressed before the capture is released makes the WM_CAPTURECHANGED that
            // follows return early.
            m_pressed = Half::None;
            if (GetCapture() == m_hWnd)
                ReleaseCapture();
        }
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    // With CS_DBLCLKS the second of two quick clicks arrives as a double click, so it is handled
    // as another press and fast clicking loses no steps.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!IsWindowEnabled(m_hWnd) || m_pressed != Half::None)
            return 0;
        const Half h = HitTest(POINT{ctl::XOf(lParam), ctl::YOf(lParam)});
        if (h == Half::None)
            return 0;
        if (m_buddy && IsWindow(m_buddy) && (ctl::Style(m_hWnd) & UDS_SETBUDDYINT))
            SetFocus(m_buddy);
        // The press state is complete before Step runs, because the parent's handlers may send
        // messages back to the control. They may also end the press, so the timer starts only if
        // m_pressed is still set.
        m_pressed = h;
        m_inside = true;
        m_ticks = 0;
        SetCapture(m_hWnd);
        InvalidateRect(m_hWnd, nullptr, FALSE);
        HWND self = m_hWnd;
        Step(h == Half::Up, CurrentIncrement()); // a cancelled step still holds the button
        if (!IsWindow(self))
            return 0;
        if (m_pressed != Half::None)
            SetTimer(m_hWnd, kRepeatTimer, kFirstDelay, nullptr);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_pressed != Half::None) {
            const bool inside = HitTest(POINT{ctl::XOf(lParam), ctl::YOf(lParam)}) == m_pressed;
            if (inside != m_inside) {
                m_inside = inside;
                InvalidateRect(m_hWnd, nullptr, FALSE);
            }
        }
        return 0;
    case WM_TIMER:
        if (wParam != kRepeatTimer)
            return 0;
        if (m_pressed == Half::None) {
            KillTimer(m_hWnd, kRepeatTimer);
            return 0;
        }
        // Setting the same timer again replaces the first delay with the repeat delay. It comes
        // before Step, after which the control may be gone. Ticks count even while the pointer is
        // outside, so acceleration goes on from the time the button was pressed.
        SetTimer(m_hWnd, kRepeatTimer, kRepeatDelay, nullptr);
        ++m_ticks;
        // A held button steps only while the pointer is on it.
        if (m_inside)
            Step(m_pressed == Half::Up, CurrentIncrement());
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE: {
        // Button release, lost capture and cancellation can follow one another for a single press;
        // this check lets the first one through, so the parent gets one SB_ENDSCROLL.
        if (m_pressed == Half::None)
            return 0;
        KillTimer(m_hWnd, kRepeatTimer);
        m_pressed = Half::None; // releasing the capture comes back here
        if (GetCapture() == m_hWnd)
            ReleaseCapture();
        InvalidateRect(m_hWnd, nullptr, FALSE);
        if (HWND parent = GetParent(m_hWnd))
            SendMessageW(parent, Horizontal() ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(m_pos)),
                         reinterpret_cast<LPARAM>(m_hWnd));
        return 0;
    }
    // Keys come from the control's own focus or from BuddyProc. They step by 1, without the
    // acceleration list.
    case WM_KEYDOWN:
        if (!(ctl::Style(m_hWnd) & UDS_ARROWKEYS) || !IsWindowEnabled(m_hWnd))
            return 0;
        if (wParam == VK_UP || wParam == VK_DOWN) {
            Step(wParam == VK_UP, 1);
            return 0;
        }
        return 0;
    case WM_GETDLGCODE:
        return (ctl::Style(m_hWnd) & UDS_ARROWKEYS) ? DLGC_WANTARROWS : 0;
    case UDM_SETRANGE: {
        // LOWORD the upper limit, HIWORD the lower, each a short.
        m_upper = static_cast<short>(LOWORD(lParam));
        m_lower = static_cast<short>(HIWORD(lParam));
        // The position is pulled into the new range but the buddy's text is not rewritten. If it
        // says 50 and the range becomes 0 to 10, the position is 10 and ReadBuddy rejects the 50,
        // so the next step starts from 10.
        m_pos = Clamp(m_pos);
        return 0;
    }
    case UDM_GETRANGE:
        return MAKELONG(static_cast<WORD>(m_upper), static_cast<WORD>(m_lower));
    case UDM_SETRANGE32:
        m_lower = static_cast<int>(static_cast<INT_PTR>(wParam));
        m_upper = static_cast<int>(lParam);
        m_pos = Clamp(m_pos);
        return 0;
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<LPINT>(wParam) = m_lower;
        if (lParam)
            *reinterpret_cast<LPINT>(lParam) = m_upper;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        const int old = m_pos;
        // UDM_SETPOS carries a signed 16-bit value, so the low word is sign-extended: 0xFFFF means
        // -1. The result returned is the stored position before the change, without reading the
        // buddy.
        const int want = msg == UDM_SETPOS ? static_cast<short>(LOWORD(lParam)) : static_cast<int>(lParam);
        m_pos = Clamp(want);
        if (ctl::Style(m_hWnd) & UDS_SETBUDDYINT)
            WriteBuddy();
        return old;
    }
    case UDM_GETPOS:
    case UDM_GETPOS32: {
        // The buddy's text is the truth when the control keeps it; a text
        // that is no number in range reports an error and the last position.
        bool error = false;
        if (ctl::Style(m_hWnd) & UDS_SETBUDDYINT) {
            int v;
            if (ReadBuddy(&v))
                m_pos = v;
            else
                error = true;
        }
        if (msg == UDM_GETPOS32) {
            if (lParam)
                *reinterpret_cast<BOOL*>(lParam) = error ? TRUE : FALSE;
            return m_pos;
        }
        // The low word is the position and the high word is 1 on error. A successful read also
        // updates m_pos, so asking for the position takes over what the user typed.
        return MAKELONG(static_cast<WORD>(m_pos), error ? 1 : 0);
    }
    case UDM_SETBUDDY: {
        HWND old = m_buddy;
        SetBuddy(reinterpret_cast<HWND>(wParam));
        return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(m_buddy);
    case UDM_SETACCEL: {
        const auto* p = reinterpret_cast<const UDACCEL*>(lParam);
        // An empty list is refused, so the stored list keeps at least one entry. The entries are
        // copied in the order given, without sorting.
        if (!p || wParam == 0 || wParam > 64)
            return FALSE;
        m_accel.assign(p, p + wParam);
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* p = reinterpret_cast<UDACCEL*>(lParam);
        const size_t n = std::min<size_t>(m_accel.size(), static_cast<size_t>(wParam));
        if (p)
            std::copy_n(m_accel.begin(), n, p);
        // The full count is returned even if fewer entries were copied, so a caller can ask for
        // the size first with a count of 0.
        return static_cast<LRESULT>(m_accel.size());
    }
    case UDM_SETBASE: {
        if (wParam != 10 && wParam != 16)
            return 0;
        const int old = m_base;
        m_base = static_cast<int>(wParam);
        // The text must follow the base at once, because ReadBuddy parses it in the new one: a
        // leftover "10" would read as 16 in base 16.
        if (ctl::Style(m_hWnd) & UDS_SETBUDDYINT)
            WriteBuddy();
        return old;
    }
    case UDM_GETBASE:
        return m_base;
    default:
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
}
