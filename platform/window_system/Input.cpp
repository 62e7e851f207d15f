// Input: display events into raw input, routing raw input to windows at the
// time a thread takes its messages (capture, hit testing, activation by
// click, double clicks, mouse tracking), focus and activation, enabling,
// capture, cursors, keyboard state and names, accelerators, and the
// test injection calls.
#include "DeviceContext.h"
#include "WindowInternal.h"
#include "WindowSystem.h"

#include "Kernel.h"
#include "ResourceTemplates.h"
#include "Resources.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace ws {

HWND FocusOf(DWORD tid)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    auto q = QueueFor(tid, false);
    return q && FromHandle(q->hwndFocus) ? q->hwndFocus : nullptr;
}

HWND ActiveOf(DWORD tid)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    auto q = QueueFor(tid, false);
    return q && FromHandle(q->hwndActive) ? q->hwndActive : nullptr;
}

HWND CaptureOf(DWORD tid)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    auto q = QueueFor(tid, false);
    return q && FromHandle(q->hwndCapture) ? q->hwndCapture : nullptr;
}

HWND ForegroundHwnd()
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    return Sys().fgTid ? ActiveOf(Sys().fgTid) : nullptr;
}

namespace {

// The capture that steers the mouse: the foreground thread's, else the one
// set last by any thread (a menu tracked while no thread is foreground).
WND* EffectiveCapture()
{
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    if (WND* c = FromHandle(CaptureOf(s.fgTid)))
        return c;
    return FromHandle(CaptureOf(s.lastCaptureTid));
}

bool KeyDown(const BYTE* keys, int vk)
{
    return (keys[vk] & 0x80) != 0;
}

WORD MouseKeys(const BYTE* keys)
{
    WORD mk = 0;
    if (KeyDown(keys, VK_LBUTTON)) mk |= MK_LBUTTON;
    if (KeyDown(keys, VK_RBUTTON)) mk |= MK_RBUTTON;
    if (KeyDown(keys, VK_MBUTTON)) mk |= MK_MBUTTON;
    if (KeyDown(keys, VK_XBUTTON1)) mk |= MK_XBUTTON1;
    if (KeyDown(keys, VK_XBUTTON2)) mk |= MK_XBUTTON2;
    if (KeyDown(keys, VK_SHIFT)) mk |= MK_SHIFT;
    if (KeyDown(keys, VK_CONTROL)) mk |= MK_CONTROL;
    return mk;
}

int ButtonVk(BackendButton b)
{
    switch (b) {
    case BackendButton::Left: return VK_LBUTTON;
    case BackendButton::Right: return VK_RBUTTON;
    case BackendButton::Middle: return VK_MBUTTON;
    case BackendButton::X1: return VK_XBUTTON1;
    case BackendButton::X2: return VK_XBUTTON2;
    default: return 0;
    }
}

// Client message numbers; the non-client ones are these less 0x160.
UINT ButtonMessage(BackendButton b, bool down, bool dbl)
{
    UINT base;
    switch (b) {
    case BackendButton::Left: base = WM_LBUTTONDOWN; break;
    case BackendButton::Right: base = WM_RBUTTONDOWN; break;
    case BackendButton::Middle: base = WM_MBUTTONDOWN; break;
    default: base = WM_XBUTTONDOWN; break;
    }
    return dbl ? base + 2 : down ? base : base + 1;
}

void SetVkState(BYTE* keys, int vk, bool down)
{
    if (down) {
        if (!(keys[vk] & 0x80))
            keys[vk] ^= 0x01;
        keys[vk] |= 0x80;
    } else {
        keys[vk] &= static_cast<BYTE>(~0x80);
    }
    // The sided keys also drive the plain ones.
    auto merge = [&](int plain, int l, int r) {
        if (vk == l || vk == r)
            keys[plain] = static_cast<BYTE>((keys[plain] & ~0x80) | ((keys[l] | keys[r]) & 0x80));
    };
    merge(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
    merge(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
    merge(VK_MENU, VK_LMENU, VK_RMENU);
}

void PostInput(WND* w, const MSG& m)
{
    auto q = QueueFor(w->tid, false);
    if (!q)
        return;
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    q->input.push_back(m);
    SetEvent(q->hWake);
}

void CheckMouseLeave(HWND target, bool nonClient)
{
    CSystem& s = Sys();
    MOUSE_TRACK& t = s.track;
    if (!t.hwnd)
        return;
    const bool trackNc = (t.flags & TME_NONCLIENT) != 0;
    if (t.hwnd == target && trackNc == nonClient)
        return;
    WND* w = FromHandle(t.hwnd);
    if (w && (t.flags & TME_LEAVE)) {
        auto q = QueueFor(w->tid, false);
        if (q) {
            std::lock_guard<std::recursive_mutex> g(s.lock);
            q->posted.push_back(MSG{t.hwnd, trackNc ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0, static_cast<DWORD>(Now()), s.ptCursor, 0});
            SetEvent(q->hWake);
        }
    }
    t = MOUSE_TRACK{};
}

void LeaveForeground(DWORD oldTid, HWND hwndNew, DWORD newTid);

// The foreground thread's shown popup that is never activated (a menu),
// else null: while one shows, a press outside every window of the program
// is a loss of the foreground.
WND* NoActivatePopupOfForeground()
{
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    if (s.fgTid == 0 || !s.pDesktop)
        return nullptr;
    for (WND* t : s.pDesktop->children)
        if (t->tid == s.fgTid && (t->style & WS_VISIBLE) && (t->style & WS_POPUP) && (t->exStyle & WS_EX_NOACTIVATE) &&
            !t->bDestroying)
            return t;
    return nullptr;
}

// Mouse routing steps:
// 0. a press on no window of the program while it shows a never-activated
//    popup takes the foreground away (WM_ACTIVATEAPP FALSE) and is eaten;
// 1. the capture window gets everything, in client coordinates;
// 2. else hit testing picks the window (WM_NCHITTEST); a disabled top-level
//    window gets nothing, and a click on it brings its enabled popup forward;
// 3. leaving a tracked window posts WM_MOUSELEAVE;
// 4. a button press in an inactive window, or in a child window, asks
//    WM_MOUSEACTIVATE, which may activate the top-level window or eat the
//    click;
// 5. WM_SETCURSOR;
// 6. double clicks for CS_DBLCLKS classes (always in the non-client area);
// 7. the message goes to the window's thread.
bool RouteMouse(const RAW_INPUT& raw)
{
    CSystem& s = Sys();
    const BACKEND_MOUSE_EVENT& e = raw.mouse;
    const POINT pt = e.ptScreen;
    // 1. and 2.
    int hit = HTCLIENT;
    WND* disabledTop = nullptr;
    HWND target = nullptr;
    WND* cap = EffectiveCapture();
    if (cap) {
        target = cap->hwnd;
    } else {
        target = HitTestPoint(pt, &hit, &disabledTop);
    }
    WND* w = FromHandle(target);
    const bool down = e.kind == BackendMouseKind::ButtonDown;
    // 0.
    if (down && !cap && !w && !disabledTop && NoActivatePopupOfForeground()) {
        DWORD old;
        {
            std::lock_guard<std::recursive_mutex> g(s.lock);
            old = s.fgTid;
            s.fgTid = 0;
        }
        LeaveForeground(old, nullptr, 0);
        return false;
    }
    const UINT baseMsg = e.kind == BackendMouseKind::Move ? WM_MOUSEMOVE
                       : e.kind == BackendMouseKind::Wheel ? WM_MOUSEWHEEL
                       : e.kind == BackendMouseKind::HWheel ? WM_MOUSEHWHEEL
                       : ButtonMessage(e.button, down, false);
    if (disabledTop) {
        SendTo(disabledTop, WM_SETCURSOR, reinterpret_cast<WPARAM>(disabledTop->hwnd), MAKELPARAM(HTERROR, baseMsg));
        if (down) {
            // A modal popup is what the user has to answer.
            HWND popup = GetWindow(disabledTop->hwnd, GW_ENABLEDPOPUP);
            if (WND* p = FromHandle(popup)) {
                ActivateWindow(p, WA_ACTIVE, true);
                FlashWindow(popup, TRUE);
            }
        }
        CheckMouseLeave(nullptr, false);
        return false;
    }
    const bool nonClient = !cap && hit != HTCLIENT;
    // 3.
    CheckMouseLeave(target, nonClient);
    if (e.kind == BackendMouseKind::Move && s.track.hwnd) {
        s.track.hoverStart = raw.time;
        s.track.bHoverFired = false;
    }
    if (!w)
        return false;
    // 4.
    if (down && !cap) {
        WND* top = TopLevelOf(w);
        // A child window is never the active window, so a press in one asks
        // too (views and panes take the focus that way); an active
        // top-level window clicked on itself is not asked.
        const bool bTopActive = top && top->hwnd == ForegroundHwnd();
        if (top && top->pParent == s.pDesktop && (!bTopActive || w != top)) {
            LRESULT r = SendTo(w, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->hwnd), MAKELPARAM(hit, baseMsg));
            if (!(w = FromHandle(target)))
                return false;
            if (!bTopActive && (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) && !(top->exStyle & WS_EX_NOACTIVATE) &&
                FromHandle(top->hwnd))
                ActivateWindow(top, WA_CLICKACTIVE, true);
            if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT)
                return false;
            if (!(w = FromHandle(target)))
                return false;
        }
    }
    // 5.
    if (!cap && e.kind != BackendMouseKind::Wheel && e.kind != BackendMouseKind::HWheel) {
        SendTo(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, baseMsg));
        if (!(w = FromHandle(target)))
            return false;
    }
    // 6.
    bool dbl = false;
    if (down) {
        CLICK& c = s.lastClick;
        const int cxd = GetSystemMetrics(SM_CXDOUBLECLK) / 2, cyd = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        const bool again = c.hwnd == target && c.button == static_cast<UINT>(e.button) && c.bNonClient == nonClient &&
                           raw.time - c.time <= s.dblClickTime && std::abs(pt.x - c.pt.x) <= cxd && std::abs(pt.y - c.pt.y) <= cyd;
        if (again && (nonClient || (w->pClass->wc.style & CS_DBLCLKS))) {
            dbl = true;
            c = CLICK{}; // a third press starts over
        } else {
            c = CLICK{target, static_cast<UINT>(e.button), nonClient, raw.time, pt};
        }
    }
    // 7.
    MSG m{target, 0, 0, 0, static_cast<DWORD>(raw.time), pt, 0};
    const WORD mk = raw.mk;
    if (e.kind == BackendMouseKind::Wheel || e.kind == BackendMouseKind::HWheel) {
        m.message = baseMsg;
        m.wParam = MAKEWPARAM(mk, static_cast<WORD>(static_cast<SHORT>(e.nWheelDelta)));
        m.lParam = MAKELPARAM(pt.x, pt.y);
    } else {
        UINT msg = e.kind == BackendMouseKind::Move ? WM_MOUSEMOVE : ButtonMessage(e.button, down, dbl);
        if (nonClient) {
            m.message = msg - (WM_MOUSEMOVE - WM_NCMOUSEMOVE);
            m.wParam = static_cast<WPARAM>(hit);
            m.lParam = MAKELPARAM(pt.x, pt.y);
        } else {
            const POINT c = ScreenToClientPt(w, pt);
            m.message = msg;
            m.wParam = mk;
            if (e.button == BackendButton::X1 || e.button == BackendButton::X2)
                m.wParam = MAKEWPARAM(mk, e.button == BackendButton::X1 ? XBUTTON1 : XBUTTON2);
            m.lParam = MAKELPARAM(c.x, c.y);
        }
    }
    s.hwndLastMouse = target;
    s.nLastHit = hit;
    PostInput(w, m);
    return true;
}

bool RouteKey(const RAW_INPUT& raw)
{
    CSystem& s = Sys();
    const BACKEND_KEY_EVENT& e = raw.key;
    // Keys go to the foreground thread's focus, else to its active window
    // (as system keys); with no foreground at all, to a capture such as a
    // popup menu tracked for a hidden owner.
    DWORD fg;
    {
        std::lock_guard<std::recursive_mutex> g(s.lock);
        fg = s.fgTid;
    }
    WND* w = FromHandle(FocusOf(fg));
    const bool noFocus = !w;
    if (!w)
        w = FromHandle(ActiveOf(fg));
    if (!w)
        w = EffectiveCapture();
    if (!w)
        return false;
    const bool sys = noFocus || (raw.bAlt && !raw.bCtrl) || e.vk == VK_F10 || ((e.vk == VK_MENU || e.vk == VK_LMENU || e.vk == VK_RMENU) && !raw.bCtrl);
    UINT msg = e.bDown ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    DWORD lp = 1 | ((e.scanCode & 0xFF) << 16);
    if (e.bExtended)
        lp |= 1u << 24;
    if (raw.bAlt)
        lp |= 1u << 29;
    if (raw.bPrevDown || !e.bDown)
        lp |= 1u << 30;
    if (!e.bDown)
        lp |= 1u << 31;
    MSG m{w->hwnd, msg, e.vk, static_cast<LPARAM>(lp), static_cast<DWORD>(raw.time), s.ptCursor, e.bDown ? static_cast<DWORD>(e.chText) : 0u};
    PostInput(w, m);
    return true;
}

WND* OtherWindowToActivate(WND* leaving)
{
    // The owner first, else the highest visible, enabled top-level window.
    if (leaving->pOwner && (leaving->pOwner->style & WS_VISIBLE) && !(leaving->pOwner->style & WS_DISABLED) &&
        !(leaving->pOwner->style & WS_MINIMIZE))
        return leaving->pOwner;
    for (WND* t : Sys().pDesktop->children)
        if (t != leaving && (t->style & WS_VISIBLE) && !(t->style & (WS_DISABLED | WS_MINIMIZE)) && !(t->exStyle & WS_EX_NOACTIVATE) &&
            !(t->exStyle & WS_EX_TOOLWINDOW) && t->tid == leaving->tid)
            return t;
    return nullptr;
}

} // namespace

WND* EffectiveCaptureWindow()
{
    return EffectiveCapture();
}

bool RouteRawInput(QUEUE&, const RAW_INPUT& raw)
{
    return raw.bMouse ? RouteMouse(raw) : RouteKey(raw);
}

namespace {

bool IsForegroundThread(DWORD tid)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    return tid && Sys().fgTid == tid;
}

// A thread is the active application while it is the foreground thread and
// has an active window; its top-level windows hear of each change through
// WM_ACTIVATEAPP, whose lParam names the thread on the other side (0: none,
// or another program).
void SyncAppActivation(QUEUE& q, DWORD otherTid)
{
    CSystem& s = Sys();
    bool want;
    std::vector<HWND> tops;
    {
        std::lock_guard<std::recursive_mutex> g(s.lock);
        want = s.fgTid == q.tid && FromHandle(q.hwndActive);
        if (want == q.bAppActive)
            return;
        q.bAppActive = want;
        for (WND* t : s.pDesktop->children)
            if (t->tid == q.tid)
                tops.push_back(t->hwnd);
    }
    for (HWND h : tops)
        if (WND* t = FromHandle(h))
            SendTo(t, WM_ACTIVATEAPP, want, static_cast<LPARAM>(otherTid));
}

// The focus leaves `hTop`'s tree with no window to take it.
void DropFocusIn(QUEUE& q, HWND hTop)
{
    WND* f = FromHandle(FocusOf(q.tid));
    WND* top = FromHandle(hTop);
    if (!f || !top || !IsDescendant(top, f))
        return;
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        q.hwndFocus = nullptr;
    }
    SendTo(f, WM_KILLFOCUS, 0, 0);
}

// The calling thread's part of an activation: its old active window lets
// go and `newH` (one of its windows, or null) becomes its active window.
// `hwndOther` is the window of another thread that takes over when newH is
// null; `otherTid` that thread; `bCameForeground` says this thread has just
// become the foreground thread.
void ActivateHere(HWND newH, int how, HWND hwndOther, DWORD otherTid, bool bCameForeground)
{
    auto q = CurrentQueue();
    WND* w = FromHandle(newH);
    if (newH && (!w || w->tid != q->tid))
        return;
    const HWND oldH = ActiveOf(q->tid);
    if (newH == oldH) {
        // Already active in its thread: only a thread coming to the foreground has news for it.
        if (!w || !bCameForeground) {
            SyncAppActivation(*q, otherTid);
            return;
        }
    } else {
        CBTACTIVATESTRUCT cbt{how == WA_CLICKACTIVE, oldH};
        if (newH && CallHooks(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(newH), reinterpret_cast<LPARAM>(&cbt)) != 0)
            return;
        // 1. the old window lets go; the focus only when nothing takes over
        // (otherwise the new window's WM_ACTIVATE moves it, after step 3)
        if (WND* old = FromHandle(oldH)) {
            const HWND next = newH ? newH : hwndOther;
            SendTo(old, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(next));
            if ((old = FromHandle(oldH)))
                SendTo(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, (old->style & WS_MINIMIZE) ? 1 : 0), reinterpret_cast<LPARAM>(next));
            if (!newH) {
                // Leaving the application: WM_ACTIVATEAPP comes before the focus goes.
                {
                    std::lock_guard<std::recursive_mutex> g(Sys().lock);
                    q->hwndActive = nullptr;
                }
                SyncAppActivation(*q, otherTid);
            }
            if (!newH)
                DropFocusIn(*q, oldH);
        }
        if (w && !FromHandle(newH)) {
            DropFocusIn(*q, oldH);
            return;
        }
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        q->hwndActive = newH;
    }
    // 2. the application's activation, when it changes
    SyncAppActivation(*q, otherTid);
    if (!(w = FromHandle(newH))) {
        DropFocusIn(*q, oldH);
        return;
    }
    // 3. the new window is told; in the foreground it also comes to the top
    // and takes the display's focus, in the background its caption stays inactive
    const bool fg = IsForegroundThread(q->tid);
    CSystem& s = Sys();
    if (fg && (w->style & WS_VISIBLE) && !s.pDesktop->children.empty() && s.pDesktop->children.front() != w)
        SetWindowPos(newH, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if ((w = FromHandle(newH)))
        SendTo(w, WM_NCACTIVATE, fg, reinterpret_cast<LPARAM>(oldH));
    if (!(w = FromHandle(newH))) {
        DropFocusIn(*q, oldH);
        return;
    }
    SendTo(w, WM_ACTIVATE, MAKEWPARAM(how, (w->style & WS_MINIMIZE) ? 1 : 0), reinterpret_cast<LPARAM>(oldH));
    // The new window did not take the focus: the old one loses it anyway.
    if (oldH != newH)
        DropFocusIn(*q, oldH);
    // A window the display focused itself is not asked for again: with a
    // window manager that honours requests late, each echo would undo the
    // next focus change and the two windows would take turns for ever.
    if (fg && (w = FromHandle(newH)) && w->surface) {
        std::lock_guard<std::recursive_mutex> g(s.lock);
        if (w->surface != s.displayFocus)
            Backend().FocusSurface(w->surface);
    }
}

// Runs `fn` on thread `tid`: at once on this thread, else when that thread
// next takes its messages, so that a thread busy elsewhere never holds up
// the one changing the activation.
void RunActivationStep(DWORD tid, std::function<void()> fn)
{
    if (tid == CurrentTid()) {
        fn();
        return;
    }
    PostToThread(tid, [fn] {
        fn();
        return static_cast<LRESULT>(0);
    });
}

void ReleaseThreadCapture(DWORD tid);

// Ends the calling thread's capture as the system does when the input goes
// elsewhere: WM_CANCELMODE to the capturing window (whose default releases
// it), then the release with WM_CAPTURECHANGED if it kept it.
void CancelThreadCapture()
{
    const DWORD tid = CurrentTid();
    const HWND h = CaptureOf(tid);
    WND* w = FromHandle(h);
    if (!w)
        return;
    SendTo(w, WM_CANCELMODE, 0, 0);
    if (CaptureOf(tid) == h)
        ReleaseThreadCapture(tid);
}

// The foreground thread loses its active window and focus to `hwndNew` of
// thread `newTid` (null and 0: another program took the display's focus).
// A drag or menu it held by the capture ends first.
void LeaveForeground(DWORD oldTid, HWND hwndNew, DWORD newTid)
{
    RunActivationStep(oldTid, [=] {
        if (IsForegroundThread(CurrentTid())) // it came back meanwhile
            return;
        CancelThreadCapture();
        if (!IsForegroundThread(CurrentTid()))
            ActivateHere(nullptr, WA_INACTIVE, hwndNew, newTid, false);
    });
}

// The highest window of another thread that can take the foreground.
WND* OtherThreadsWindowToActivate(DWORD tid)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    for (WND* t : Sys().pDesktop->children)
        if (t->tid != tid && (t->style & WS_VISIBLE) && !(t->style & (WS_DISABLED | WS_MINIMIZE)) &&
            !(t->exStyle & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW)))
            return t;
    return nullptr;
}

void ReleaseThreadCapture(DWORD tid)
{
    CSystem& s = Sys();
    HWND old = nullptr;
    {
        std::lock_guard<std::recursive_mutex> g(s.lock);
        auto q = QueueFor(tid, false);
        if (q) {
            old = q->hwndCapture;
            q->hwndCapture = nullptr;
        }
        // The pointer grab follows whichever capture still steers the mouse,
        // else a shown menu popup's (presses elsewhere must reach us).
        WND* still = EffectiveCapture();
        WND* top = still ? TopLevelOf(still) : NoActivatePopupOfForeground();
        if (s.pBackend)
            s.pBackend->SetPointerGrab(top && top->surface ? top->surface : 0);
    }
    if (WND* o = FromHandle(old))
        SendTo(o, WM_CAPTURECHANGED, 0, 0);
}

} // namespace

void RefreshMenuPointerGrab()
{
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    if (!s.pBackend || EffectiveCapture())
        return; // a capture steers the grab
    WND* popup = NoActivatePopupOfForeground();
    s.pBackend->SetPointerGrab(popup && popup->surface ? popup->surface : 0);
}

void ActivateWindow(WND* w, int how, bool bForeground)
{
    CSystem& s = Sys();
    if (!w || !(w = TopLevelOf(w)))
        return;
    const HWND h = w->hwnd;
    const DWORD tid = w->tid;
    DWORD oldFg = 0;
    bool take = false;
    {
        std::lock_guard<std::recursive_mutex> g(s.lock);
        oldFg = s.fgTid;
        take = bForeground || oldFg == tid || !ActiveOf(oldFg);
        if (take)
            s.fgTid = tid;
    }
    const bool came = take && oldFg != tid;
    if (came && oldFg)
        LeaveForeground(oldFg, h, tid);
    RunActivationStep(tid, [=] { ActivateHere(h, how, nullptr, came ? oldFg : 0, came); });
}

void FocusDisplayOnShow(WND* top)
{
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    if (top->surface && top->surface != s.displayFocus && top->hwnd == ActiveOf(top->tid) && IsForegroundThread(top->tid))
        Backend().FocusSurface(top->surface);
}

HWND FocusToRestore(WND* top)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    WND* f = FromHandle(top->hwndLastFocus);
    if (!f || f == top || !IsDescendant(top, f))
        return top->hwnd;
    for (WND* x = f; x && x != top; x = x->pParent)
        if (!(x->style & WS_VISIBLE) || (x->style & WS_DISABLED))
            return top->hwnd;
    return f->hwnd;
}

// Runs on the window's thread (the positioning calls bring it there).
void OnWindowHidden(WND* w, bool bActivateOther, bool bMoveFocus)
{
    const HWND h = w->hwnd;
    const DWORD tid = w->tid;
    if (tid != CurrentTid()) {
        PostToThread(tid, [h, bActivateOther, bMoveFocus] {
            if (WND* x = FromHandle(h); x && !IsWindowVisible(h))
                OnWindowHidden(x, bActivateOther, bMoveFocus);
            return static_cast<LRESULT>(0);
        });
        return;
    }
    // A window being destroyed keeps its capture until after WM_DESTROY.
    if (WND* c = FromHandle(CaptureOf(tid)); c && IsDescendant(w, c) && !w->bDestroying)
        ReleaseThreadCapture(tid);
    if (!FromHandle(h))
        return;
    // A hidden child hands the focus to its parent. A top-level window
    // keeps it as long as it stays active.
    if (WND* f = FromHandle(FocusOf(tid)); bMoveFocus && f && IsDescendant(w, f) && w->IsChild() && w->pParent)
        SetFocus(w->pParent->hwnd);
    if (!bActivateOther || !(w = FromHandle(h)))
        return;
    if (ActiveOf(tid) == h) {
        const bool wasForeground = IsForegroundThread(tid);
        WND* next = OtherWindowToActivate(w);
        if (next && !wasForeground && next->tid != tid)
            next = nullptr; // a thread in the background does not activate other threads' windows
        if (next) {
            ActivateWindow(next, WA_ACTIVE, wasForeground);
        } else {
            ActivateHere(nullptr, WA_INACTIVE, nullptr, 0, false);
            // As the system hands the foreground to the next window, another
            // thread's window takes it when this thread has none left.
            if (wasForeground && IsForegroundThread(tid) && !ActiveOf(tid))
                if (WND* other = OtherThreadsWindowToActivate(tid))
                    ActivateWindow(other, WA_ACTIVE, true);
        }
    } else if (WND* f = FromHandle(FocusOf(tid)); f && IsDescendant(w, f)) {
        SetFocus(nullptr);
    }
}

void OnWindowGone(WND* w)
{
    CSystem& s = Sys();
    OnWindowHidden(w, true);
    if (w->IsTopLevel() && (w->exStyle & WS_EX_NOACTIVATE))
        RefreshMenuPointerGrab();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    // Any thread's focus, activation, capture or caret inside the window goes
    // with it; the own thread's capture is released after WM_DESTROY.
    for (auto& [tid, q] : s.queues) {
        for (HWND* h : {&q->hwndFocus, &q->hwndActive, &q->hwndCapture})
            if (WND* x = FromHandle(*h); x && IsDescendant(w, x) && !(h == &q->hwndCapture && tid == w->tid))
                *h = nullptr;
        if (WND* c = FromHandle(q->caret.hwnd); c && IsDescendant(w, c))
            q->caret = CARET{};
    }
    if (WND* t = FromHandle(s.track.hwnd); t && IsDescendant(w, t))
        s.track = MOUSE_TRACK{};
}

// ---------------------------------------------------------------- the back end's events

void CSystem::OnMouseEvent(const BACKEND_MOUSE_EVENT& event)
{
    std::lock_guard<std::recursive_mutex> g(lock);
    ptCursor = event.ptScreen;
    if (int vk = ButtonVk(event.button); vk && (event.kind == BackendMouseKind::ButtonDown || event.kind == BackendMouseKind::ButtonUp))
        SetVkState(asyncKeys, vk, event.kind == BackendMouseKind::ButtonDown);
    RAW_INPUT raw;
    raw.bMouse = true;
    raw.mouse = event;
    raw.time = Now();
    raw.mk = MouseKeys(asyncKeys);
    // Moves pile up while nobody reads: keep the last of a run.
    if (event.kind == BackendMouseKind::Move && !rawInput.empty() && rawInput.back().bMouse &&
        rawInput.back().mouse.kind == BackendMouseKind::Move)
        rawInput.back() = raw;
    else
        rawInput.push_back(raw);
    WakeAllQueues();
}

// A key in a key-state array: the plain modifier keys also set their sided
// key (right Shift by its scan code, right Ctrl and Alt by the extended
// flag), as ToUnicode needs to tell AltGr from Alt.
void ApplyKeyToState(BYTE* keys, UINT vk, UINT scan, bool extended, bool down)
{
    vk &= 0xFF;
    UINT sided = 0;
    if (vk == VK_SHIFT)
        sided = scan == 0x36 ? VK_RSHIFT : VK_LSHIFT;
    else if (vk == VK_CONTROL)
        sided = extended ? VK_RCONTROL : VK_LCONTROL;
    else if (vk == VK_MENU)
        sided = extended ? VK_RMENU : VK_LMENU;
    SetVkState(keys, static_cast<int>(vk), down);
    if (sided)
        SetVkState(keys, static_cast<int>(sided), down);
}

void CSystem::OnKeyEvent(const BACKEND_KEY_EVENT& event)
{
    std::lock_guard<std::recursive_mutex> g(lock);
    RAW_INPUT raw;
    raw.bMouse = false;
    raw.key = event;
    raw.time = Now();
    raw.bPrevDown = KeyDown(asyncKeys, static_cast<int>(event.vk & 0xFF));
    ApplyKeyToState(asyncKeys, event.vk, event.scanCode, event.bExtended, event.bDown);
    raw.bAlt = KeyDown(asyncKeys, VK_MENU);
    raw.bCtrl = KeyDown(asyncKeys, VK_CONTROL);
    raw.mk = MouseKeys(asyncKeys);
    rawInput.push_back(raw);
    WakeAllQueues();
}

namespace {

WND* TopFromSurface(BACKEND_SURFACE surface)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    for (WND* t : Sys().pDesktop->children)
        if (t->surface == surface)
            return t;
    return nullptr;
}

// The window a disabled top-level waits for: the thread's active window
// when the disabled one owns it, directly or through other owned windows
// (a box over a dialog over the frame), else its enabled, visible popup.
WND* ModalWindowOver(WND* t)
{
    if (WND* a = FromHandle(ActiveOf(t->tid)); a && a != t) {
        // Owner chains are a few windows long; 16 steps only guard
        // against a loop.
        WND* o = a->pOwner;
        for (int i = 0; i < 16 && o != nullptr && o != t; ++i)
            o = o->pOwner;
        if (o == t)
            return a;
    }
    return FromHandle(GetWindow(t->hwnd, GW_ENABLEDPOPUP));
}

// The modal window comes up over its owners and takes the activation and
// the display's focus, as it would had the user never left it.
void BringModalForward(WND* m)
{
    const HWND h = m->hwnd;
    std::vector<HWND> chain; // the modal window and the owners it keeps above
    for (WND* o = m; o != nullptr && chain.size() < 16; o = o->pOwner)
        chain.push_back(o->hwnd);
    const UINT async = m->tid == CurrentTid() ? 0 : SWP_ASYNCWINDOWPOS;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        SetWindowPos(*it, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | async);
        // The manager raised the owner on its own: our order may already
        // be right while the display's is not.
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        if (WND* w = FromHandle(*it); w != nullptr && w->surface && (w->style & WS_VISIBLE))
            Backend().RestackSurface(w->surface, 0);
    }
    if (!(m = FromHandle(h)))
        return;
    ActivateWindow(m, WA_ACTIVE, true);
    if ((m = FromHandle(h)) != nullptr)
        FocusDisplayOnShow(m);
}

} // namespace

void CSystem::OnExpose(BACKEND_SURFACE surface, const RECT& rcSurface)
{
    if (WND* t = TopFromSurface(surface)) {
        MarkBufferDirty(t, rcSurface);
        PresentDirty(t);
    }
}

// Events that reach windows run after the dispatch has released the lock:
// their messages may wait for other threads, which need the lock to answer.
void CSystem::OnSurfaceMoved(BACKEND_SURFACE surface, const RECT& rc)
{
    if (DeferFromDispatch([this, surface, rc] { OnSurfaceMoved(surface, rc); }))
        return;
    WND* t = TopFromSurface(surface);
    if (!t || (t->style & WS_MINIMIZE))
        return;
    // Another thread's window is moved by that thread later, never waited for here.
    const UINT async = t->tid == CurrentTid() ? 0 : SWP_ASYNCWINDOWPOS;
    const RECT& o = t->rcWindow;
    if (o.left != rc.left || o.top != rc.top || o.right != rc.right || o.bottom != rc.bottom)
        SetWindowPos(t->hwnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE | async);
}

void CSystem::OnCloseRequest(BACKEND_SURFACE surface)
{
    if (DeferFromDispatch([this, surface] { OnCloseRequest(surface); }))
        return;
    WND* t = TopFromSurface(surface);
    if (!t)
        return;
    // A window that a modal one disables cannot be closed by the user (the
    // manager's close button, Alt+F4 after a task switch): the modal window
    // comes forward instead, with the bell, as a click on the owner gives.
    if (t->style & WS_DISABLED) {
        if (WND* m = ModalWindowOver(t))
            BringModalForward(m);
        Backend().Beep();
        return;
    }
    PostMessageW(t->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CSystem::OnSurfaceRestored(BACKEND_SURFACE surface)
{
    if (WND* t = TopFromSurface(surface); t && (t->style & WS_MINIMIZE))
        PostMessageW(t->hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void CSystem::OnFocusChanged(BACKEND_SURFACE surface, bool bFocused)
{
    if (DeferFromDispatch([this, surface, bFocused] { OnFocusChanged(surface, bFocused); }))
        return;
    {
        std::lock_guard<std::recursive_mutex> g(lock);
        if (bFocused)
            displayFocus = surface;
        else if (displayFocus == surface)
            displayFocus = 0;
    }
    WND* t = TopFromSurface(surface);
    if (!t)
        return;
    const HWND fg = ForegroundHwnd();
    if (bFocused && (t->style & WS_DISABLED)) {
        // The manager focused a window that waits for a modal one (a task
        // switcher, a click on it): the modal window comes up instead.
        if (WND* m = ModalWindowOver(t))
            BringModalForward(m);
        return;
    }
    if (bFocused && fg != t->hwnd && !(t->style & WS_DISABLED)) {
        ActivateWindow(t, WA_ACTIVE, true);
    } else if (!bFocused && fg == t->hwnd) {
        // Another program took the focus: no thread of ours is in the foreground.
        DWORD old;
        {
            std::lock_guard<std::recursive_mutex> g(lock);
            old = fgTid;
            fgTid = 0;
        }
        LeaveForeground(old, nullptr, 0);
    }
}

// Another program holds the keyboard now: the capture that steers the mouse
// ends on its thread; the activation stays (the focus comes back).
void CSystem::OnInputGrabbed(BACKEND_SURFACE)
{
    if (DeferFromDispatch([this] { OnInputGrabbed(0); }))
        return;
    DWORD tid = 0;
    {
        std::lock_guard<std::recursive_mutex> g(lock);
        if (WND* c = EffectiveCapture())
            tid = c->tid;
    }
    if (tid)
        RunActivationStep(tid, [] { CancelThreadCapture(); });
}

// The display changed: new monitors update the desktop and are announced
// (WM_DISPLAYCHANGE); a new work area is a setting change (SPI_SETWORKAREA).
void CSystem::OnSettingsChanged()
{
    if (DeferFromDispatch([this] { OnSettingsChanged(); }))
        return;
    bool layoutChanged = false, workChanged = false;
    RECT virt{0, 0, 0, 0};
    UINT oldDpi = 0, newDpi = 0;
    std::vector<std::pair<HWND, RECT>> tops;
    {
        std::lock_guard<std::recursive_mutex> g(lock);
        newDpi = pBackend->GetDpi();
        newDpi = newDpi ? newDpi : 96;
        oldDpi = dpi;
        dpi = newDpi;
        if (newDpi != oldDpi)
            for (WND* c : pDesktop->children)
                tops.emplace_back(c->hwnd, c->rcWindow);
        std::vector<BACKEND_MONITOR> fresh = pBackend->GetMonitors();
        auto same = [](const RECT& a, const RECT& b) {
            return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
        };
        layoutChanged = fresh.size() != monitors.size();
        for (size_t i = 0; i < fresh.size() && i < monitors.size(); ++i) {
            layoutChanged |= !same(fresh[i].rcMonitor, monitors[i].rcMonitor);
            workChanged |= !same(fresh[i].rcWork, monitors[i].rcWork);
        }
        workChanged |= layoutChanged;
        monitors = fresh;
        for (const auto& m : monitors) {
            virt.left = std::min(virt.left, m.rcMonitor.left);
            virt.top = std::min(virt.top, m.rcMonitor.top);
            virt.right = std::max(virt.right, m.rcMonitor.right);
            virt.bottom = std::max(virt.bottom, m.rcMonitor.bottom);
        }
        pDesktop->rcWindow = pDesktop->rcClient = virt;
    }
    if (workChanged) {
        RefitMaximizedWindows();
        SendMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    }
    if (layoutChanged)
        SendMessageW(HWND_BROADCAST, WM_DISPLAYCHANGE, 32, MAKELPARAM(virt.right - virt.left, virt.bottom - virt.top));
    // A new DPI: each top-level window gets a suggested rectangle, its size
    // scaled about its top-left corner; applying it is the window's choice.
    for (auto& [hwnd, rc] : tops) {
        if (!FromHandle(hwnd))
            continue;
        RECT suggested{rc.left, rc.top, rc.left + MulDiv(rc.right - rc.left, static_cast<int>(newDpi), static_cast<int>(oldDpi)),
                       rc.top + MulDiv(rc.bottom - rc.top, static_cast<int>(newDpi), static_cast<int>(oldDpi))};
        SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi), reinterpret_cast<LPARAM>(&suggested));
    }
}

void CSystem::WakeUp()
{
    WakeAllQueues();
}

} // namespace ws

using namespace ws;

// ---------------------------------------------------------------- focus and activation

HWND SetFocus(HWND hWnd)
{
    auto q = CurrentQueue();
    const DWORD tid = q->tid;
    const HWND old = FocusOf(tid);
    if (!hWnd) {
        if (WND* o = FromHandle(old)) {
            {
                std::lock_guard<std::recursive_mutex> g(Sys().lock);
                q->hwndFocus = nullptr;
            }
            SendTo(o, WM_KILLFOCUS, 0, 0);
        }
        return old;
    }
    // Only the calling thread's own windows: another thread's focus is its own.
    WND* w = FromHandle(hWnd);
    if (!w || w->tid != tid)
        return nullptr;
    if (CallHooks(WH_CBT, HCBT_SETFOCUS, reinterpret_cast<WPARAM>(hWnd), reinterpret_cast<LPARAM>(old)) != 0)
        return nullptr;
    WND* top = TopLevelOf(w);
    if (top->hwnd != ActiveOf(tid)) {
        ActivateWindow(top, WA_ACTIVE);
        if (!FromHandle(hWnd))
            return nullptr;
        if (FocusOf(tid) == hWnd)
            return old;
    }
    const HWND current = FocusOf(tid);
    if (current == hWnd)
        return old;
    if (WND* o = FromHandle(current)) {
        SendTo(o, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
        if (!FromHandle(hWnd) || FocusOf(tid) != current)
            return old; // the handler moved the focus itself
    }
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        q->hwndFocus = hWnd;
        top->hwndLastFocus = hWnd;
    }
    SendTo(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(current), 0);
    return old;
}

// Focus and activation answer for the calling thread.
HWND GetFocus()
{
    return FocusOf(CurrentTid());
}

// Activates one of the calling thread's windows; it reaches the foreground
// only when this thread holds it or nobody does.
HWND SetActiveWindow(HWND hWnd)
{
    const DWORD tid = CurrentQueue()->tid;
    const HWND old = ActiveOf(tid);
    WND* w = FromHandle(hWnd);
    if (hWnd && !w)
        return nullptr;
    if (!w) {
        ActivateHere(nullptr, WA_INACTIVE, nullptr, 0, false);
        return old;
    }
    w = TopLevelOf(w);
    if (w->tid != tid || (w->style & WS_DISABLED))
        return nullptr;
    ActivateWindow(w, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow()
{
    return ActiveOf(CurrentTid());
}

BOOL SetForegroundWindow(HWND hWnd)
{
    WND* w = FromHandle(hWnd);
    if (!w)
        return FALSE;
    ActivateWindow(w, WA_ACTIVE, true);
    return TRUE;
}

HWND GetForegroundWindow()
{
    return ForegroundHwnd();
}

// Another thread's window is enabled or disabled by its own thread, whose
// focus and capture it may hold.
BOOL EnableWindow(HWND hWnd, BOOL enable)
{
    WND* w = FromHandle(hWnd);
    if (!w)
        return FALSE;
    if (w->tid != CurrentTid())
        return static_cast<BOOL>(RunOnThread(w->tid, [hWnd, enable] { return static_cast<LRESULT>(EnableWindow(hWnd, enable)); }));
    const bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable && wasDisabled) {
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
        SendTo(w, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        SendTo(w, WM_CANCELMODE, 0, 0);
        if (!(w = FromHandle(hWnd)))
            return FALSE;
        w->style |= WS_DISABLED;
        // A disabled window keeps neither the focus nor the capture.
        if (WND* f = FromHandle(GetFocus()); f && IsDescendant(w, f))
            SetFocus(nullptr);
        if (WND* c = FromHandle(GetCapture()); c && IsDescendant(w, c))
            ReleaseCapture();
        if ((w = FromHandle(hWnd)))
            SendTo(w, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled;
}

// ---------------------------------------------------------------- capture and mouse

// The capture belongs to the calling thread; another thread's window cannot take it.
HWND SetCapture(HWND hWnd)
{
    CSystem& s = Sys();
    auto q = CurrentQueue();
    WND* w = FromHandle(hWnd);
    const HWND old = CaptureOf(q->tid);
    if (!w || w->tid != q->tid)
        return old;
    if (old == hWnd)
        return old;
    {
        std::lock_guard<std::recursive_mutex> g(s.lock);
        q->hwndCapture = hWnd;
        s.lastCaptureTid = q->tid;
    }
    if (WND* o = FromHandle(old))
        SendTo(o, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    if (WND* t = TopLevelOf(w); t && t->surface) {
        std::lock_guard<std::recursive_mutex> g(s.lock);
        Backend().SetPointerGrab(t->surface);
    }
    return old;
}

BOOL ReleaseCapture()
{
    ReleaseThreadCapture(CurrentTid());
    return TRUE;
}

HWND GetCapture()
{
    return CaptureOf(CurrentTid());
}

BOOL GetCursorPos(LPPOINT pt)
{
    if (!pt)
        return FALSE;
    Backend();
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    *pt = Sys().ptCursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        Backend().SetCursorPos(POINT{x, y});
    }
    BACKEND_MOUSE_EVENT e;
    e.kind = BackendMouseKind::Move;
    e.ptScreen = POINT{x, y};
    Sys().OnMouseEvent(e);
    return TRUE;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme)
{
    if (!tme || tme->cbSize < sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    CSystem& s = Sys();
    MOUSE_TRACK& t = s.track;
    if (tme->dwFlags & TME_QUERY) {
        tme->dwFlags = t.hwnd ? t.flags : 0;
        tme->hwndTrack = t.hwnd;
        tme->dwHoverTime = t.hoverTime;
        return TRUE;
    }
    if (tme->dwFlags & TME_CANCEL) {
        if (t.hwnd == tme->hwndTrack) {
            t.flags &= ~(tme->dwFlags & (TME_LEAVE | TME_HOVER));
            if (!(t.flags & (TME_LEAVE | TME_HOVER)))
                t = MOUSE_TRACK{};
        }
        return TRUE;
    }
    WND* w = FromHandle(tme->hwndTrack);
    if (!w)
        return FALSE;
    const bool nc = (tme->dwFlags & TME_NONCLIENT) != 0;
    int hit = HTNOWHERE;
    HWND under = HitTestPoint(s.ptCursor, &hit, nullptr);
    const bool over = under == tme->hwndTrack && ((hit != HTCLIENT) == nc);
    if (!over) {
        // Not over the window any more: the leave comes at once.
        if (tme->dwFlags & TME_LEAVE)
            PostMessageW(tme->hwndTrack, nc ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    if (t.hwnd != tme->hwndTrack)
        t = MOUSE_TRACK{};
    t.hwnd = tme->hwndTrack;
    t.flags = (t.flags & (TME_LEAVE | TME_HOVER)) | tme->dwFlags;
    t.hoverTime = (tme->dwHoverTime == HOVER_DEFAULT || tme->dwHoverTime == 0) ? 400 : tme->dwHoverTime;
    if (tme->dwFlags & TME_HOVER) {
        t.hoverStart = Now();
        t.bHoverFired = false;
    }
    return TRUE;
}

UINT GetDoubleClickTime()
{
    return Sys().dblClickTime;
}

BOOL SetDoubleClickTime(UINT ms)
{
    Sys().dblClickTime = ms ? ms : 500;
    return TRUE;
}

// True when the pointer leaves the drag rectangle around `pt` (screen)
// before the left button comes up.
BOOL DragDetect(HWND hWnd, POINT pt)
{
    if (!FromHandle(hWnd))
        return FALSE;
    const int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
    SetCapture(hWnd);
    BOOL result = FALSE;
    for (bool done = false; !done;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            if (m.message == WM_LBUTTONUP || GetCapture() != hWnd) {
                done = true;
                break;
            }
            if (m.message == WM_MOUSEMOVE && (std::abs(m.pt.x - pt.x) > cx || std::abs(m.pt.y - pt.y) > cy)) {
                result = TRUE;
                done = true;
                break;
            }
        }
        if (!done && !(GetAsyncKeyState(VK_LBUTTON) & 0x8000) && Sys().rawInput.empty())
            done = true;
        if (!done)
            WaitMessage();
    }
    if (GetCapture() == hWnd)
        ReleaseCapture();
    return result;
}

// ---------------------------------------------------------------- cursors and icons

namespace {

struct CURSOR_OBJ {
    UINT id = 32512;
    bool bShared = true;
};

std::map<UINT, CURSOR_OBJ>& StandardCursors()
{
    static std::map<UINT, CURSOR_OBJ> cursors;
    return cursors;
}

std::set<CURSOR_OBJ*>& LoadedCursors()
{
    static std::set<CURSOR_OBJ*> cursors;
    return cursors;
}

PFN_STANDARD_IMAGE g_standardImageFactory = nullptr;
PFN_RESOURCE_CURSOR g_resourceCursorFallback = nullptr;
PFN_RESOURCE_ICON g_resourceIconLoader = nullptr;
PFN_ICON_IMAGES g_iconImageSource = nullptr;
PFN_RESOURCE_CURSOR_LOADER g_resourceCursorLoader = nullptr;
PFN_CURSOR_PICTURE g_cursorPicture = nullptr;

// Resource cursors the drawing layer made, with their resource ids (0 for
// a named one): the back end keys its cursors by them.
std::map<HCURSOR, UINT>& ResourceCursorIds()
{
    static std::map<HCURSOR, UINT> ids;
    return ids;
}
// The picture cursor the back end shows now, so that the WM_SETCURSOR of
// every mouse move does not rebuild it.
HCURSOR g_hPictureCursorShown = nullptr;

// Standard images the drawing layer made, by handle: what SetCursor tells
// the back end. Their handles are shared and never destroyed.
std::map<HICON, CURSOR_OBJ>& StandardImages()
{
    static std::map<HICON, CURSOR_OBJ> images;
    return images;
}

CURSOR_OBJ* CursorFromHandle(HCURSOR h)
{
    auto* c = reinterpret_cast<CURSOR_OBJ*>(h);
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    if (auto it = StandardImages().find(h); it != StandardImages().end())
        return &it->second;
    for (auto& [id, obj] : StandardCursors())
        if (&obj == c)
            return c;
    return LoadedCursors().count(c) ? c : nullptr;
}

HICON LoadStandardOrResource(HINSTANCE hInstance, LPCWSTR name, UINT first, UINT last, LPCWSTR groupType)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    if (!hInstance && IS_INTRESOURCE(name)) {
        UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
        const bool bDragCursor = groupType == RT_GROUP_CURSOR && (id == 32700 || id == 32701);
        if ((id < first || id > last) && !bDragCursor) {
            // No resource module at all: the class library's own cursors.
            if (groupType == RT_GROUP_CURSOR && g_resourceCursorFallback)
                return g_resourceCursorFallback(id);
            return nullptr;
        }
        const bool bIcon = groupType == RT_GROUP_ICON;
        if (HICON image = PlatformLoadStandardImage(id, bIcon, GetSystemMetrics(bIcon ? SM_CXICON : SM_CXCURSOR), GetSystemMetrics(bIcon ? SM_CYICON : SM_CYCURSOR)))
            return image;
        auto& obj = StandardCursors()[id + (groupType == RT_GROUP_ICON ? 0x10000u : 0u)];
        obj.id = id;
        return reinterpret_cast<HICON>(&obj);
    }
    if (groupType == RT_GROUP_CURSOR && g_resourceCursorLoader && PlatformLoadResourceBytes(hInstance, name, groupType).pData) {
        if (HCURSOR cursor = g_resourceCursorLoader(hInstance, name)) {
            ResourceCursorIds()[cursor] = IS_INTRESOURCE(name) ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)) : 0u;
            return cursor;
        }
    }
    if (!PlatformLoadResourceBytes(hInstance, name, groupType).pData) {
        if (groupType == RT_GROUP_ICON)
            return nullptr;
        if (groupType == RT_GROUP_CURSOR && IS_INTRESOURCE(name) && g_resourceCursorFallback)
            return g_resourceCursorFallback(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
        return nullptr;
    }
    if (groupType == RT_GROUP_ICON && g_resourceIconLoader) {
        if (HICON icon = g_resourceIconLoader(hInstance, name, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)))
            return icon;
    }
    // Resource cursors show as the arrow until cursor images are drawn.
    auto* obj = new CURSOR_OBJ{32512, false};
    LoadedCursors().insert(obj);
    return reinterpret_cast<HICON>(obj);
}

} // namespace

void PlatformSetResourceCursorLoader(PFN_RESOURCE_CURSOR_LOADER loader, PFN_CURSOR_PICTURE picture)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    g_resourceCursorLoader = loader;
    g_cursorPicture = picture;
}

void PlatformSetResourceCursorFallback(PFN_RESOURCE_CURSOR fallback)
{
    g_resourceCursorFallback = fallback;
}

void PlatformSetIconImageSource(PFN_ICON_IMAGES source)
{
    g_iconImageSource = source;
}

void ws::PlatformUpdateSurfaceIcons(WND* top)
{
    if (!top || !top->surface || !g_iconImageSource)
        return;
    // The window's own icons first, then its class's.
    const WNDCLASSEXW* wc = top->pClass ? &top->pClass->wc : nullptr;
    HICON big = top->hIconBig ? top->hIconBig : (wc ? wc->hIcon : nullptr);
    HICON small = top->hIconSmall ? top->hIconSmall : (wc ? wc->hIconSm : nullptr);
    std::vector<BACKEND_ICON_IMAGE> images;
    for (HICON icon : {big, small}) {
        if (!icon)
            continue;
        std::vector<BACKEND_ICON_IMAGE> some;
        g_iconImageSource(icon, some);
        for (BACKEND_ICON_IMAGE& image : some) {
            const bool bSizeTaken = std::any_of(images.begin(), images.end(), [&](const BACKEND_ICON_IMAGE& i) {
                return i.cx == image.cx && i.cy == image.cy;
            });
            if (!bSizeTaken && image.cx >= 16 && image.cx <= 128 && image.cy >= 16 && image.cy <= 128)
                images.push_back(std::move(image));
        }
    }
    std::sort(images.begin(), images.end(), [](const BACKEND_ICON_IMAGE& a, const BACKEND_ICON_IMAGE& b) {
        return a.cx * a.cy < b.cx * b.cy;
    });
    Backend().SetSurfaceIcons(top->surface, images);
}

void PlatformSetResourceIconLoader(PFN_RESOURCE_ICON loader)
{
    g_resourceIconLoader = loader;
}

void PlatformSetStandardImageFactory(PFN_STANDARD_IMAGE factory)
{
    g_standardImageFactory = factory;
}

HICON PlatformLoadStandardImage(UINT id, bool bIcon, int cx, int cy)
{
    if (!g_standardImageFactory)
        return nullptr;
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    HICON image = g_standardImageFactory(id, bIcon, cx, cy);
    if (image)
        StandardImages()[image] = CURSOR_OBJ{bIcon ? 32512u : id, true};
    return image;
}

HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR name)
{
    return LoadStandardOrResource(hInstance, name, 32512, 32651, RT_GROUP_CURSOR);
}

HICON LoadIconW(HINSTANCE hInstance, LPCWSTR name)
{
    return LoadStandardOrResource(hInstance, name, 32512, 32518, RT_GROUP_ICON);
}

HCURSOR SetCursor(HCURSOR cursor)
{
    CSystem& s = Sys();
    HCURSOR old = s.hCursor;
    s.hCursor = cursor;
    CURSOR_OBJ* c = CursorFromHandle(cursor);
    std::lock_guard<std::recursive_mutex> g(s.lock);
    if (!c && cursor && s.nCursorShow >= 0 && g_cursorPicture) {
        if (cursor == g_hPictureCursorShown)
            return old;
        BACKEND_CURSOR_IMAGE image;
        if (g_cursorPicture(cursor, image)) {
            auto it = ResourceCursorIds().find(cursor);
            Backend().SetCursorImage(it != ResourceCursorIds().end() ? it->second : 0u, image);
            g_hPictureCursorShown = cursor;
            return old;
        }
    }
    g_hPictureCursorShown = nullptr;
    Backend().SetCursorShape(c && s.nCursorShow >= 0 ? c->id : 0);
    return old;
}

HCURSOR GetCursor()
{
    return Sys().hCursor;
}

BOOL DestroyCursor(HCURSOR cursor)
{
    auto* c = reinterpret_cast<CURSOR_OBJ*>(cursor);
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    if (!LoadedCursors().erase(c))
        return CursorFromHandle(cursor) != nullptr; // shared cursors stay
    if (Sys().hCursor == cursor)
        Sys().hCursor = nullptr;
    delete c;
    return TRUE;
}

int ShowCursor(BOOL show)
{
    CSystem& s = Sys();
    s.nCursorShow += show ? 1 : -1;
    SetCursor(s.hCursor);
    return s.nCursorShow;
}

// ---------------------------------------------------------------- keyboard state and names

SHORT GetKeyState(int vk)
{
    auto q = CurrentQueue();
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    const BYTE k = q->keys[vk & 0xFF];
    return static_cast<SHORT>(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    return static_cast<SHORT>((Sys().asyncKeys[vk & 0xFF] & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(PBYTE keyState)
{
    if (!keyState)
        return FALSE;
    auto q = CurrentQueue();
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    std::copy_n(q->keys, 256, keyState);
    return TRUE;
}

BOOL SetKeyboardState(PBYTE keyState)
{
    if (!keyState)
        return FALSE;
    auto q = CurrentQueue();
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    std::copy_n(keyState, 256, q->keys);
    return TRUE;
}

namespace {

// Scan codes of a US keyboard (set 1), by virtual key.
struct KEY_INFO {
    UINT vk;
    UINT scan;
    bool extended;
    const wchar_t* name;
    wchar_t plain;
    wchar_t shifted;
};

const KEY_INFO kKeys[] = {
    {VK_ESCAPE, 0x01, false, L"Esc", 27, 27}, {'1', 0x02, false, L"1", '1', '!'}, {'2', 0x03, false, L"2", '2', '@'},
    {'3', 0x04, false, L"3", '3', '#'}, {'4', 0x05, false, L"4", '4', '$'}, {'5', 0x06, false, L"5", '5', '%'},
    {'6', 0x07, false, L"6", '6', '^'}, {'7', 0x08, false, L"7", '7', '&'}, {'8', 0x09, false, L"8", '8', '*'},
    {'9', 0x0A, false, L"9", '9', '('}, {'0', 0x0B, false, L"0", '0', ')'}, {VK_OEM_MINUS, 0x0C, false, L"-", '-', '_'},
    {VK_OEM_PLUS, 0x0D, false, L"=", '=', '+'}, {VK_BACK, 0x0E, false, L"Backspace", 8, 8}, {VK_TAB, 0x0F, false, L"Tab", 9, 9},
    {'Q', 0x10, false, L"Q", 'q', 'Q'}, {'W', 0x11, false, L"W", 'w', 'W'}, {'E', 0x12, false, L"E", 'e', 'E'},
    {'R', 0x13, false, L"R", 'r', 'R'}, {'T', 0x14, false, L"T", 't', 'T'}, {'Y', 0x15, false, L"Y", 'y', 'Y'},
    {'U', 0x16, false, L"U", 'u', 'U'}, {'I', 0x17, false, L"I", 'i', 'I'}, {'O', 0x18, false, L"O", 'o', 'O'},
    {'P', 0x19, false, L"P", 'p', 'P'}, {VK_OEM_4, 0x1A, false, L"[", '[', '{'}, {VK_OEM_6, 0x1B, false, L"]", ']', '}'},
    {VK_RETURN, 0x1C, false, L"Enter", 13, 13}, {VK_CONTROL, 0x1D, false, L"Ctrl", 0, 0}, {'A', 0x1E, false, L"A", 'a', 'A'},
    {'S', 0x1F, false, L"S", 's', 'S'}, {'D', 0x20, false, L"D", 'd', 'D'}, {'F', 0x21, false, L"F", 'f', 'F'},
    {'G', 0x22, false, L"G", 'g', 'G'}, {'H', 0x23, false, L"H", 'h', 'H'}, {'J', 0x24, false, L"J", 'j', 'J'},
    {'K', 0x25, false, L"K", 'k', 'K'}, {'L', 0x26, false, L"L", 'l', 'L'}, {VK_OEM_1, 0x27, false, L";", ';', ':'},
    {VK_OEM_7, 0x28, false, L"'", '\'', '"'}, {VK_OEM_3, 0x29, false, L"`", '`', '~'}, {VK_SHIFT, 0x2A, false, L"Shift", 0, 0},
    {VK_OEM_5, 0x2B, false, L"\\", '\\', '|'}, {'Z', 0x2C, false, L"Z", 'z', 'Z'}, {'X', 0x2D, false, L"X", 'x', 'X'},
    {'C', 0x2E, false, L"C", 'c', 'C'}, {'V', 0x2F, false, L"V", 'v', 'V'}, {'B', 0x30, false, L"B", 'b', 'B'},
    {'N', 0x31, false, L"N", 'n', 'N'}, {'M', 0x32, false, L"M", 'm', 'M'}, {VK_OEM_COMMA, 0x33, false, L",", ',', '<'},
    {VK_OEM_PERIOD, 0x34, false, L".", '.', '>'}, {VK_OEM_2, 0x35, false, L"/", '/', '?'}, {VK_RSHIFT, 0x36, false, L"Right Shift", 0, 0},
    {VK_MULTIPLY, 0x37, false, L"Num *", '*', '*'}, {VK_MENU, 0x38, false, L"Alt", 0, 0}, {VK_SPACE, 0x39, false, L"Space", ' ', ' '},
    {VK_CAPITAL, 0x3A, false, L"Caps lock", 0, 0}, {VK_F1, 0x3B, false, L"F1", 0, 0}, {VK_F2, 0x3C, false, L"F2", 0, 0},
    {VK_F3, 0x3D, false, L"F3", 0, 0}, {VK_F4, 0x3E, false, L"F4", 0, 0}, {VK_F5, 0x3F, false, L"F5", 0, 0},
    {VK_F6, 0x40, false, L"F6", 0, 0}, {VK_F7, 0x41, false, L"F7", 0, 0}, {VK_F8, 0x42, false, L"F8", 0, 0},
    {VK_F9, 0x43, false, L"F9", 0, 0}, {VK_F10, 0x44, false, L"F10", 0, 0}, {VK_NUMLOCK, 0x45, false, L"Num lock", 0, 0},
    {VK_SCROLL, 0x46, false, L"Scroll lock", 0, 0}, {VK_NUMPAD7, 0x47, false, L"Num 7", '7', '7'},
    {VK_NUMPAD8, 0x48, false, L"Num 8", '8', '8'}, {VK_NUMPAD9, 0x49, false, L"Num 9", '9', '9'},
    {VK_SUBTRACT, 0x4A, false, L"Num -", '-', '-'}, {VK_NUMPAD4, 0x4B, false, L"Num 4", '4', '4'},
    {VK_NUMPAD5, 0x4C, false, L"Num 5", '5', '5'}, {VK_NUMPAD6, 0x4D, false, L"Num 6", '6', '6'},
    {VK_ADD, 0x4E, false, L"Num +", '+', '+'}, {VK_NUMPAD1, 0x4F, false, L"Num 1", '1', '1'},
    {VK_NUMPAD2, 0x50, false, L"Num 2", '2', '2'}, {VK_NUMPAD3, 0x51, false, L"Num 3", '3', '3'},
    {VK_NUMPAD0, 0x52, false, L"Num 0", '0', '0'}, {VK_DECIMAL, 0x53, false, L"Num .", '.', '.'},
    {VK_F11, 0x57, false, L"F11", 0, 0}, {VK_F12, 0x58, false, L"F12", 0, 0},
    {VK_DIVIDE, 0x35, true, L"Num /", '/', '/'}, {VK_HOME, 0x47, true, L"Home", 0, 0}, {VK_UP, 0x48, true, L"Up", 0, 0},
    {VK_PRIOR, 0x49, true, L"Page up", 0, 0}, {VK_LEFT, 0x4B, true, L"Left", 0, 0}, {VK_RIGHT, 0x4D, true, L"Right", 0, 0},
    {VK_END, 0x4F, true, L"End", 0, 0}, {VK_DOWN, 0x50, true, L"Down", 0, 0}, {VK_NEXT, 0x51, true, L"Page down", 0, 0},
    {VK_INSERT, 0x52, true, L"Insert", 0, 0}, {VK_DELETE, 0x53, true, L"Delete", 0, 0}, {VK_SNAPSHOT, 0x37, true, L"Print screen", 0, 0},
    {VK_PAUSE, 0x45, true, L"Pause", 0, 0}, {VK_APPS, 0x5D, true, L"Application", 0, 0},
    {VK_LWIN, 0x5B, true, L"Left Windows", 0, 0}, {VK_RWIN, 0x5C, true, L"Right Windows", 0, 0},
};

const KEY_INFO* KeyByVk(UINT vk)
{
    if (vk == VK_LSHIFT)
        vk = VK_SHIFT;
    if (vk == VK_LCONTROL || vk == VK_RCONTROL)
        vk = VK_CONTROL;
    if (vk == VK_LMENU || vk == VK_RMENU)
        vk = VK_MENU;
    for (const KEY_INFO& k : kKeys)
        if (k.vk == vk)
            return &k;
    return nullptr;
}

const KEY_INFO* KeyByScan(UINT scan, bool extended)
{
    for (const KEY_INFO& k : kKeys)
        if (k.scan == scan && k.extended == extended)
            return &k;
    for (const KEY_INFO& k : kKeys)
        if (k.scan == scan)
            return &k;
    return nullptr;
}

wchar_t CharFor(UINT vk, const BYTE* keys)
{
    const KEY_INFO* k = KeyByVk(vk);
    if (!k)
        return 0;
    const bool shift = (keys[VK_SHIFT] & 0x80) != 0;
    const bool ctrl = (keys[VK_CONTROL] & 0x80) != 0;
    const bool caps = (keys[VK_CAPITAL] & 0x01) != 0;
    // Ctrl+Alt is AltGr, which types nothing on a US keyboard.
    if (ctrl && (keys[VK_MENU] & 0x80))
        return 0;
    if (ctrl && vk >= 'A' && vk <= 'Z')
        return static_cast<wchar_t>(vk - 'A' + 1);
    if (ctrl) {
        // The other C0 controls a US keyboard types.
        switch (vk) {
        case VK_OEM_4: return 0x1B;
        case VK_OEM_5: return 0x1C;
        case VK_OEM_6: return 0x1D;
        case VK_RETURN: return 0x0A;
        case VK_BACK: return 0x7F;
        case VK_SPACE: return L' ';
        case VK_ESCAPE: return 0x1B;
        default: return 0;
        }
    }
    bool upper = shift;
    if (caps && vk >= 'A' && vk <= 'Z')
        upper = !upper;
    return upper ? k->shifted : k->plain;
}

} // namespace

namespace {

UINT UsMapVirtualKey(UINT code, UINT mapType)
{
    switch (mapType) {
    case MAPVK_VK_TO_VSC: {
        const KEY_INFO* k = KeyByVk(code);
        return k ? k->scan : 0;
    }
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX: {
        const KEY_INFO* k = KeyByScan(code & 0xFF, false);
        return k ? k->vk : 0;
    }
    case MAPVK_VK_TO_CHAR: {
        const KEY_INFO* k = KeyByVk(code);
        if (!k)
            return 0;
        wchar_t c = k->plain;
        return (c >= 'a' && c <= 'z') ? static_cast<UINT>(c - 'a' + 'A') : static_cast<UINT>(c);
    }
    case MAPVK_VK_TO_VSC_EX: {
        const KEY_INFO* k = KeyByVk(code);
        return k ? (k->scan | (k->extended ? 0xE000u : 0u)) : 0;
    }
    default: return 0;
    }
}

} // namespace

HKL GetKeyboardLayout(DWORD)
{
    // One layout for every thread: the display's.
    UINT id;
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        id = Backend().GetKeyboardLayoutId();
    }
    return reinterpret_cast<HKL>(static_cast<ULONG_PTR>(id ? id : 0x04090409u));
}

UINT MapVirtualKeyExW(UINT code, UINT mapType, HKL)
{
    UINT result = 0;
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        if (Backend().MapKey(code, mapType, result))
            return result;
    }
    return UsMapVirtualKey(code, mapType);
}

UINT MapVirtualKeyW(UINT code, UINT mapType)
{
    return MapVirtualKeyExW(code, mapType, nullptr);
}

int GetKeyNameTextW(LONG lParam, LPWSTR buffer, int cchSize)
{
    if (!buffer || cchSize <= 0)
        return 0;
    const UINT scan = (static_cast<DWORD>(lParam) >> 16) & 0xFF;
    const bool extended = (static_cast<DWORD>(lParam) >> 24) & 1;
    const KEY_INFO* k = KeyByScan(scan, extended);
    if (!k) {
        buffer[0] = 0;
        return 0;
    }
    std::wstring name = k->name;
    int n = std::min<int>(static_cast<int>(name.size()), cchSize - 1);
    std::copy_n(name.c_str(), n, buffer);
    buffer[n] = 0;
    return n;
}

int ToUnicodeEx(UINT vk, UINT scanCode, const BYTE* keyState, LPWSTR buff, int cchBuff, UINT, HKL)
{
    if (!buff || cchBuff <= 0)
        return 0;
    BYTE none[256]{};
    if (!keyState)
        keyState = none;
    std::wstring text;
    int n;
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        n = Backend().KeyText(vk, scanCode, keyState, text);
    }
    if (n == -2) {
        const wchar_t c = CharFor(vk, keyState);
        text.assign(c ? 1 : 0, c);
        n = c ? 1 : 0;
    }
    const int copy = std::min<int>(static_cast<int>(text.size()), cchBuff);
    std::copy_n(text.c_str(), copy, buff);
    if (copy < cchBuff)
        buff[copy] = 0;
    return n < 0 ? -1 : copy;
}

int ToUnicode(UINT vk, UINT scanCode, const BYTE* keyState, LPWSTR buff, int cchBuff, UINT flags)
{
    return ToUnicodeEx(vk, scanCode, keyState, buff, cchBuff, flags, nullptr);
}

// ---------------------------------------------------------------- accelerators

namespace {

struct ACCEL_TABLE {
    std::vector<ACCEL> entries;
};

std::set<ACCEL_TABLE*>& AccelTables()
{
    static std::set<ACCEL_TABLE*> tables;
    return tables;
}

ACCEL_TABLE* AccelFromHandle(HACCEL h)
{
    auto* t = reinterpret_cast<ACCEL_TABLE*>(h);
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    return AccelTables().count(t) ? t : nullptr;
}

} // namespace

HACCEL CreateAcceleratorTableW(LPACCEL accel, int count)
{
    if (!accel || count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* t = new ACCEL_TABLE;
    t->entries.assign(accel, accel + count);
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    AccelTables().insert(t);
    return reinterpret_cast<HACCEL>(t);
}

BOOL DestroyAcceleratorTable(HACCEL hAccel)
{
    auto* t = reinterpret_cast<ACCEL_TABLE*>(hAccel);
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        if (!AccelTables().erase(t))
            return FALSE;
    }
    delete t;
    return TRUE;
}

int CopyAcceleratorTableW(HACCEL hAccelSrc, LPACCEL accelDst, int count)
{
    ACCEL_TABLE* t = AccelFromHandle(hAccelSrc);
    if (!t)
        return 0;
    if (!accelDst)
        return static_cast<int>(t->entries.size());
    int n = std::min<int>(count, static_cast<int>(t->entries.size()));
    std::copy_n(t->entries.begin(), std::max(n, 0), accelDst);
    return n;
}

HACCEL LoadAcceleratorsW(HINSTANCE hInstance, LPCWSTR tableName)
{
    RESOURCE_BYTES bytes = PlatformLoadResourceBytes(hInstance, tableName, RT_ACCELERATOR);
    std::vector<RES_ACCEL_ENTRY> entries;
    if (!bytes.pData || !ParseAcceleratorTable(bytes.pData, bytes.nSize, entries) || entries.empty())
        return nullptr;
    std::vector<ACCEL> acc;
    for (const RES_ACCEL_ENTRY& e : entries)
        acc.push_back(ACCEL{e.fVirt, e.wKey, e.wCmd});
    return CreateAcceleratorTableW(acc.data(), static_cast<int>(acc.size()));
}

// A key message matching an entry becomes WM_COMMAND (high word 1) sent to
// the window; a command whose menu item is disabled is swallowed silently.
// A disabled window (an owner under a modal window) translates nothing.
int TranslateAcceleratorW(HWND hWnd, HACCEL hAccel, LPMSG msg)
{
    ACCEL_TABLE* t = AccelFromHandle(hAccel);
    if (!t || !msg || !FromHandle(hWnd) || !IsWindowEnabled(hWnd))
        return 0;
    const UINT m = msg->message;
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_CHAR && m != WM_SYSCHAR)
        return 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
    for (const ACCEL& a : t->entries) {
        bool match;
        if (a.fVirt & FVIRTKEY) {
            match = (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) && a.key == msg->wParam && ((a.fVirt & FSHIFT) != 0) == shift &&
                    ((a.fVirt & FCONTROL) != 0) == ctrl && ((a.fVirt & FALT) != 0) == alt;
        } else {
            match = (m == WM_CHAR || m == WM_SYSCHAR) && a.key == msg->wParam && ((a.fVirt & FALT) != 0) == (m == WM_SYSCHAR);
        }
        if (!match)
            continue;
        HMENU menu = GetMenu(hWnd);
        if (menu) {
            UINT state = GetMenuState(menu, a.cmd, MF_BYCOMMAND);
            if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)))
                return 1;
        }
        SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- test input

void PlatformTestMouseMove(int x, int y)
{
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        Backend().SetCursorPos(POINT{x, y});
    }
    BACKEND_MOUSE_EVENT e;
    e.kind = BackendMouseKind::Move;
    e.ptScreen = POINT{x, y};
    Sys().OnMouseEvent(e);
}

void PlatformTestMouseButton(BackendButton button, bool bDown, int x, int y)
{
    POINT now;
    GetCursorPos(&now);
    if (now.x != x || now.y != y)
        PlatformTestMouseMove(x, y);
    BACKEND_MOUSE_EVENT e;
    e.kind = bDown ? BackendMouseKind::ButtonDown : BackendMouseKind::ButtonUp;
    e.button = button;
    e.ptScreen = POINT{x, y};
    Sys().OnMouseEvent(e);
}

void PlatformTestClick(int x, int y, BackendButton button)
{
    PlatformTestMouseButton(button, true, x, y);
    PlatformTestMouseButton(button, false, x, y);
}

void PlatformTestWheel(int x, int y, int delta)
{
    PlatformTestMouseMove(x, y);
    BACKEND_MOUSE_EVENT e;
    e.kind = BackendMouseKind::Wheel;
    e.nWheelDelta = delta;
    e.ptScreen = POINT{x, y};
    Sys().OnMouseEvent(e);
}

void PlatformTestKey(UINT vk, bool bDown, wchar_t ch)
{
    BACKEND_KEY_EVENT e;
    e.bDown = bDown;
    e.vk = vk;
    const KEY_INFO* k = KeyByVk(vk);
    e.scanCode = k ? k->scan : 0;
    e.bExtended = k && k->extended;
    e.chText = ch;
    Sys().OnKeyEvent(e);
}

void PlatformTestTypeKey(UINT vk)
{
    BYTE keys[256];
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        std::copy_n(Sys().asyncKeys, 256, keys);
    }
    PlatformTestKey(vk, true, CharFor(vk, keys));
    PlatformTestKey(vk, false, 0);
}
