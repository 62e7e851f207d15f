// The default window procedure: texts, the standard frame (calculation,
// hit testing, painting, activation look), dragging and the caption
// buttons, system commands, cursors, erasing, and the notifications that
// children pass up to their parents.
#include "DeviceContext.h"
#include "FrameGeometry.h"
#include "ScrollBarHooks.h"
#include "SizeMoveTracker.h"
#include "WindowInternal.h"

#include <algorithm>
#include <cwchar>

using namespace ws;

// Runs a nested message loop with the mouse captured until the left button is released. Mouse
// moves and the release are consumed here and only tested with isInside, in screen coordinates;
// other messages are dispatched as usual, so painting and timers go on during the press.
bool ws::TrackButtonPress(HWND hWnd, const std::function<bool(POINT ptScreen)>& isInside)
{
    SetCapture(hWnd);
    bool inside = true;
    MSG msg;
    for (;;) {
        // Checked before each message, because the one dispatched last may have destroyed the
        // window or moved the capture elsewhere. The press then counts as cancelled, and there is
        // no capture of ours left to release.
        if (GetCapture() != hWnd || !IsWindow(hWnd))
            return false;
        // WM_QUIT ends this inner loop only, so it is posted again with its exit code for the
        // outer loop to see.
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            inside = isInside(msg.pt);
            if (msg.message == WM_LBUTTONUP)
                break;
            continue;
        }
        // Escape gives the press up: the result is false wherever the pointer is, and the key is
        // not dispatched.
        if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE) {
            inside = false;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (GetCapture() == hWnd)
        ReleaseCapture();
    return inside;
}

namespace {

POINT PointFromLParam(LPARAM lp)
{
    return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}

// Holds a caption button down until the release; answers whether the
// release came over the same button.
bool TrackCaptionButton(HWND hWnd, int hit)
{
    // The button is drawn pushed while the pointer is over it.
    auto show = [hWnd](UINT pressed) {
        // The window is looked up anew on each call, since it may have been destroyed while the
        // loop dispatched messages.
        WND* w = FromHandle(hWnd);
        // Repaints only on a change; otherwise each mouse move would redraw the whole frame.
        if (!w || w->nPressedCaptionHit == pressed)
            return;
        w->nPressedCaptionHit = pressed;
        SendMessageW(hWnd, WM_NCPAINT, 1, 0);
    };
    show(static_cast<UINT>(hit));
    const bool inside = TrackButtonPress(hWnd, [hWnd, hit, &show](POINT ptScreen) {
        WND* w = FromHandle(hWnd);
        const bool over = w && DefNcHitTest(w, ptScreen) == hit;
        // Off the button the state is 0, so the button comes up when the pointer leaves and goes
        // down again when it returns before the release.
        show(over ? static_cast<UINT>(hit) : 0u);
        return over;
    });
    show(0);
    return inside;
}

// Closing can be barred by the class style or by a grayed or disabled Close item in the window's
// own system menu. A menu without that item (state -1) bars nothing.
bool CloseAllowed(WND* w)
{
    if (w->pClass->wc.style & CS_NOCLOSE)
        return false;
    if (w->hSysMenu) {
        UINT state = GetMenuState(w->hSysMenu, SC_CLOSE, MF_BYCOMMAND);
        if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)))
            return false;
    }
    return true;
}

// The system menu under the caption's left end (or at a given point: a
// right click on the caption), its items enabled for the window's state;
// the choice comes back as a system command. A second press on the icon
// within the double-click time closes the menu and the window.
void TrackSystemMenu(WND* w, bool bFromIcon, const POINT* pAt = nullptr)
{
    // The handle is kept because w may dangle once the menu loop has run; after that the window is
    // reached only through h or a fresh lookup.
    const HWND h = w->hwnd;
    const DWORD openedAt = CurrentQueue()->lastMsg.time;
    HMENU sys = PrepareSystemMenu(w);
    RECT wr;
    GetWindowRect(h, &wr);
    POINT below{0, 0};
    ClientToScreen(h, &below);
    const RECT bar = MenuBarRect(w); // below the caption, over the menu bar
    POINT at{wr.left + GetSystemMetrics(SM_CXFRAME), CRegion::IsRectEmpty(bar) ? below.y : wr.top + bar.top};
    if (pAt)
        at = *pAt;
    // With TPM_RETURNCMD the chosen command is returned and not sent; 0 means that the menu was
    // closed without a choice.
    const int cmd = TrackPopupMenuEx(sys, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, h, nullptr);
    if (cmd && IsWindow(h))
        SendMessageW(h, WM_SYSCOMMAND, static_cast<WPARAM>(cmd), 0);
    const MSG ended = CurrentQueue()->lastMsg; // what ended the menu loop
    // A second press at 10300 after an opening at 10000 lies 300 ms apart and closes the window if
    // the double-click time is 500. The subtraction is unsigned, so it also holds when the tick
    // count wraps. The press must still hit the icon, not just end the menu.
    if (!cmd && bFromIcon && (w = FromHandle(h)) && (ended.message == WM_LBUTTONDOWN || ended.message == WM_NCLBUTTONDOWN) &&
        ended.time - openedAt <= GetDoubleClickTime() && DefNcHitTest(w, ended.pt) == HTSYSMENU)
        SendMessageW(h, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(ended.pt.x, ended.pt.y));
}

// Carries out a system command, whether it came from the frame, the menu or the keyboard. A CBT
// hook that answers nonzero stops it before anything happens.
LRESULT SysCommand(WND* w, WPARAM wParam, LPARAM lParam)
{
    const HWND h = w->hwnd;
    if (CallHooks(WH_CBT, HCBT_SYSCOMMAND, wParam, lParam) != 0)
        return 0;
    // The low four bits are not part of the command: they carry the grabbed edge or the hit code,
    // so they are masked off for the choice and read separately below.
    switch (wParam & 0xFFF0) {
    case SC_MOVE:
    case SC_SIZE: {
        if ((wParam & 0xFFF0) == SC_SIZE && !(w->style & WS_THICKFRAME))
            return 0;
        // A maximized or minimized window keeps its place: neither Move nor Size starts tracking
        // for it.
        if (w->style & (WS_MAXIMIZE | WS_MINIMIZE))
            return 0;
        const int code = static_cast<int>(wParam & 0x000F);
        POINT pt = PointFromLParam(lParam);
        // An lParam of 0 means that the sender gave no point, so the drag starts from the current
        // pointer position.
        if (!lParam)
            GetCursorPos(&pt);
        // Sizing codes and hit codes list the edges in the same order, so a shift converts them:
        // WMSZ_BOTTOMRIGHT 8 gives 8 - 1 + 10 = 17, HTBOTTOMRIGHT. NcLButtonDown does the reverse.
        const int hit = (wParam & 0xFFF0) == SC_MOVE ? HTCAPTION : code - WMSZ_LEFT + HTLEFT;
        // No grabbed part: the system menu's Move or Size, by the keyboard.
        CSizeMoveTracker tracker(h, static_cast<UINT>(wParam & 0xFFF0), hit, pt, code == 0);
        tracker.Run();
        return 0;
    }
    case SC_HSCROLL:
    case SC_VSCROLL: {
        // The press on a scroll bar, tracked until the release.
        const WINDOW_SCROLLBARS_IMPL* bars = PlatformGetWindowScrollBars();
        // The scroll bars are drawn and tracked through a table of hooks; without one the command
        // does nothing.
        if (bars && bars->pfnTrack)
            bars->pfnTrack(h, (wParam & 0xFFF0) == SC_VSCROLL, PointFromLParam(lParam));
        return 0;
    }
    case SC_MINIMIZE:
        ShowWindow(h, SW_MINIMIZE);
        return 0;
    case SC_MAXIMIZE:
        ShowWindow(h, SW_MAXIMIZE);
        return 0;
    case SC_RESTORE:
        ShowWindow(h, SW_RESTORE);
        return 0;
    case SC_CLOSE:
        if (CloseAllowed(w))
            SendMessageW(h, WM_CLOSE, 0, 0);
        return 0;
    case SC_MOUSEMENU:
        // HTSYSMENU in the low bits says that the press was on the icon, which allows the second
        // press to close the window.
        TrackSystemMenu(w, (wParam & 0x000F) == HTSYSMENU);
        return 0;
    case SC_KEYMENU: {
        // Alt or F10 alone (lParam 0) selects the first bar item; Alt+letter
        // opens the item with that mnemonic, Alt+Space the system menu.
        WND* top = TopLevelOf(w);
        if (top)
            TrackMenuBar(top, lParam ? MENUBAR_START::Letter : MENUBAR_START::Keys, static_cast<UINT>(lParam));
        return 0;
    }
    default:
        // SC_CONTEXTHELP and the rest: the frames answer these themselves.
        return 0;
    }
}

// Turns a press on the frame into a system command sent to the window itself, so that its own
// procedure sees the command before the default handling in SysCommand does.
LRESULT NcLButtonDown(WND* w, int hit, LPARAM lParam)
{
    const HWND h = w->hwnd;
    WND* top = TopLevelOf(w);
    switch (hit) {
    case HTCAPTION:
        // A top-level window is activated before the drag starts. Activation runs other code that
        // may destroy the window, hence the lookup before the command is sent.
        if (top == w && ActiveOf(w->tid) != h)
            SetActiveWindow(h);
        if (FromHandle(h))
            SendMessageW(h, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
        return 0;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        // The edge travels in the low four bits: HTRIGHT 11 becomes 11 - 10 + 1 = 2, WMSZ_RIGHT.
        // It is never 0 here, which would mean sizing by keyboard.
        SendMessageW(h, WM_SYSCOMMAND, SC_SIZE | static_cast<WPARAM>(hit - HTLEFT + WMSZ_LEFT), lParam);
        return 0;
    case HTMENU: {
        const RECT bar = MenuBarRect(w);
        if (!CRegion::IsRectEmpty(bar))
            MenuBarClick(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, bar);
        return 0;
    }
    case HTSYSMENU:
        if (w->style & WS_SYSMENU)
            SendMessageW(h, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam);
        return 0;
    case HTHSCROLL:
        SendMessageW(h, WM_SYSCOMMAND, SC_HSCROLL | HTHSCROLL, lParam);
        return 0;
    case HTVSCROLL:
        SendMessageW(h, WM_SYSCOMMAND, SC_VSCROLL | HTVSCROLL, lParam);
        return 0;
    case HTCLOSE:
    case HTMINBUTTON:
    case HTMAXBUTTON:
        if (TrackCaptionButton(h, hit)) {
            WPARAM sc = hit == HTCLOSE ? SC_CLOSE : hit == HTMINBUTTON ? SC_MINIMIZE : (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
            if (FromHandle(h))
                SendMessageW(h, WM_SYSCOMMAND, sc, lParam);
        }
        return 0;
    default:
        return 0;
    }
}

// Null text is stored as an empty string. Only a top-level window with a surface passes its title
// on to the backend, under the system lock; for the others the stored text is all there is.
void SetTextOf(WND* w, LPCWSTR text)
{
    w->strText = text ? text : L"";
    if (w->IsTopLevel() && w->surface) {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        Backend().SetSurfaceTitle(w->surface, w->strText);
    }
}

// Opposite edges and corners share one cursor, as they size along the same line. All other frame
// parts get the arrow.
HCURSOR SizingCursor(int hit)
{
    switch (hit) {
    case HTLEFT:
    case HTRIGHT: return LoadCursorW(nullptr, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM: return LoadCursorW(nullptr, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return LoadCursorW(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return LoadCursorW(nullptr, IDC_SIZENESW);
    default: return LoadCursorW(nullptr, IDC_ARROW);
    }
}

// WM_PRINT: the window renders itself into any DC whose (0,0) is its
// corner: the frame, then the client area (moved to the client's offset),
// then each visible child, bottom first, at its own place.
LRESULT DefPrint(WND* w, HDC hdc, DWORD flags)
{
    CDeviceContext* dc = PlatformDCFromHandle(hdc);
    const HWND h = w->hwnd;
    if (!dc || ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(h)))
        return 0;
    const int cx = w->rcWindow.right - w->rcWindow.left, cy = w->rcWindow.bottom - w->rcWindow.top;
    POINT client{0, 0};
    if (flags & PRF_NONCLIENT) {
        // For a window at (100, 50) whose client area starts at (104, 73) the offset is (4, 23).
        // Without PRF_NONCLIENT it stays (0, 0) and the client area is drawn at the corner of the
        // DC.
        client = POINT{w->rcClient.left - w->rcWindow.left, w->rcClient.top - w->rcWindow.top};
        // When the client area fills the whole window there is no frame to paint, and the copy to
        // and from the DC is saved.
        if (client.x || client.y || cx != w->rcClient.right - w->rcClient.left || cy != w->rcClient.bottom - w->rcClient.top) {
            CBackBuffer frame(cx, cy);
            PlatformReadDCPixels(hdc, RECT{0, 0, cx, cy}, frame); // keep what lies under the client area
            PaintFrame(w, frame, POINT{0, 0}, CRegion(RECT{0, 0, cx, cy}));
            PlatformWriteDCPixels(hdc, POINT{0, 0}, frame);
        }
        const WINDOW_SCROLLBARS_IMPL* bars = PlatformGetWindowScrollBars();
        if (bars && bars->pfnPaint && (w->style & (WS_HSCROLL | WS_VSCROLL)))
            bars->pfnPaint(h, hdc);
    }
    // From here on (0,0) is the client corner, for the messages and the children alike. The shift
    // must be undone before returning, since the DC belongs to the caller.
    dc->OffsetDeviceOrigin(client.x, client.y);
    if (flags & PRF_ERASEBKGND)
        SendMessageW(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    // The erase handler may have destroyed the window, so it is checked again before the next
    // message.
    if ((flags & PRF_CLIENT) && IsWindow(h))
        SendMessageW(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), static_cast<LPARAM>(flags));
    if ((flags & PRF_CHILDREN) && (w = FromHandle(h))) {
        // Handles are collected first because printing a child runs its own code, which may change
        // or destroy the list being walked. Each handle is looked up again before use.
        std::vector<HWND> kids;
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
            if ((*it)->style & WS_VISIBLE)
                kids.push_back((*it)->hwnd);
        for (HWND k : kids) {
            WND* c = FromHandle(k);
            if (!c)
                continue;
            // A child's rectangle is relative to the parent's client area, so its corner serves
            // directly as the shift from the current origin.
            const POINT at{c->rcWindow.left, c->rcWindow.top};
            dc->OffsetDeviceOrigin(at.x, at.y);
            // Children print their frames even when the caller asked only for the client area of
            // the parent, as those frames lie inside it.
            SendMessageW(k, WM_PRINT, reinterpret_cast<WPARAM>(hdc), static_cast<LPARAM>(flags | PRF_NONCLIENT));
            dc->OffsetDeviceOrigin(-at.x, -at.y);
        }
    }
    dc->OffsetDeviceOrigin(-client.x, -client.y);
    return 0;
}

} // namespace

namespace {

// A window that draws its own caption answers 0 to these, and the default
// caption redraw of WM_SETTEXT and WM_NCACTIVATE then keeps off it.
bool NcOwnerLetsUsDraw(HWND hWnd, UINT msg)
{
    // The message runs the window's own code, which may destroy it. False in that case too keeps
    // the caller from painting through a stale pointer.
    if (SendMessageW(hWnd, msg, 0, 0) == 0)
        return false;
    return FromHandle(hWnd) != nullptr;
}

} // namespace

LRESULT CallWindowProcW(WNDPROC proc, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!proc)
        return 0;
    return proc(hWnd, msg, wParam, lParam);
}

BOOL PlatformIsKeyReleasedAlone(UINT vk)
{
    // True when no other key went down since vk did. A cleared record is 0, so vk 0 is refused
    // lest it match.
    return vk != 0 && CurrentQueue()->vkLastDown == vk ? TRUE : FALSE;
}

// Answers what a window procedure left unhandled. Many cases send further messages, any of which
// may destroy the window, so w has to be looked up again before it is used after such a call.
LRESULT DefWindowProcW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WND* w = FromHandle(hWnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // The name may be a small resource number in place of a pointer; that must not be read as
        // text.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            SetTextOf(w, cs->lpszName);
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        // A nonzero wParam means that lParam points to a parameter block whose first rectangle is
        // the proposed window; otherwise it points to a single rectangle. Both are adjusted in
        // place.
        RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        return DefNcCalcSize(w, wParam != 0, r);
    }
    case WM_NCHITTEST:
        return DefNcHitTest(w, PointFromLParam(lParam));
    case WM_NCPAINT:
        DefNcPaint(w);
        return 0;
    case WM_NCACTIVATE:
        // A caption kept active for a floating window is the class
        // library's business: it passes TRUE here itself.
        w->bNcActive = wParam != 0;
        // The activation of ShowWindow and SetWindowPos does not ask about
        // the frame; a WM_NCPAINT follows it where the window shows.
        if (((w->style & WS_CAPTION) == WS_CAPTION || (w->style & WS_BORDER)) &&
            (InWindowPlacement() || NcOwnerLetsUsDraw(hWnd, WM_NCUAHDRAWFRAME)))
            DefNcPaint(w);
        return TRUE;
    case WM_NCUAHDRAWCAPTION:
    case WM_NCUAHDRAWFRAME:
        // Nothing of ours stands against the default drawing.
        return TRUE;
    case WM_ACTIVATE:
        // Focus moves only if it is not already in this window or below it, so a control focused
        // earlier in the activation keeps it.
        if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) {
            WND* f = FromHandle(FocusOf(w->tid));
            if (!f || !IsDescendant(w, f))
                SetFocus(FocusToRestore(w));
        }
        return 0;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        // The list box does what the key means by itself.
        return -1;
    case WM_MOUSEACTIVATE:
        // Parents are asked first, up to but not including the desktop, and the first nonzero
        // answer decides. Only if they all answer 0 is the window activated by the click.
        if (w->IsChild() && w->pParent && w->pParent != Sys().pDesktop) {
            LRESULT r = SendMessageW(w->pParent->hwnd, WM_MOUSEACTIVATE, wParam, lParam);
            if (r)
                return r;
        }
        return MA_ACTIVATE;
    case WM_SETCURSOR: {
        if (w->IsChild() && w->pParent && w->pParent != Sys().pDesktop)
            if (SendMessageW(w->pParent->hwnd, WM_SETCURSOR, wParam, lParam))
                return TRUE;
        // The cast restores the sign: HTERROR is -2 but arrives in the low word as 65534, which
        // would not match.
        const int hit = static_cast<SHORT>(LOWORD(lParam));
        const UINT mouseMsg = HIWORD(lParam);
        if (hit == HTERROR) {
            if (mouseMsg == WM_LBUTTONDOWN || mouseMsg == WM_RBUTTONDOWN || mouseMsg == WM_MBUTTONDOWN || mouseMsg == WM_XBUTTONDOWN)
                MessageBeep(0);
            return FALSE;
        }
        if (hit == HTCLIENT) {
            // A class without a cursor leaves the current one alone and answers FALSE, so the
            // window can set its own.
            HCURSOR c = w->pClass->wc.hCursor;
            if (!c)
                return FALSE;
            SetCursor(c);
            return TRUE;
        }
        SetCursor(SizingCursor(hit));
        return TRUE;
    }
    case WM_NCLBUTTONDOWN:
        return NcLButtonDown(w, static_cast<int>(wParam), lParam);
    case WM_NCLBUTTONDBLCLK:
        // A double click on a scroll bar is one more press.
        if (wParam == HTHSCROLL || wParam == HTVSCROLL)
            return NcLButtonDown(w, static_cast<int>(wParam), lParam);
        // The double click on the caption toggles between maximized and normal, but only for a
        // window that has both a maximize box and a sizing frame.
        if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX) && (w->style & WS_THICKFRAME))
            SendMessageW(hWnd, WM_SYSCOMMAND, (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE, lParam);
        else if (wParam == HTSYSMENU)
            SendMessageW(hWnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        return 0;
    case WM_RBUTTONUP: {
        // The button message has client coordinates and WM_CONTEXTMENU wants screen coordinates.
        // The latter then climbs from child to parent until one handles it.
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hWnd, &pt);
        SendMessageW(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(pt.x, pt.y));
        return 0;
    }
    case WM_NCRBUTTONUP:
        if (wParam == HTCAPTION || wParam == HTSYSMENU)
            SendMessageW(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), lParam);
        return 0;
    case WM_CONTEXTMENU:
        // A top-level window's caption or system-menu box answers with the
        // system menu at the pointer (not for the keyboard's -1, -1).
        if (!w->IsChild()) {
            const POINT pt = PointFromLParam(lParam);
            if ((w->style & WS_SYSMENU) && !(pt.x == -1 && pt.y == -1)) {
                const LRESULT hit = DefNcHitTest(w, pt);
                if (hit == HTCAPTION || hit == HTSYSMENU)
                    TrackSystemMenu(w, false, &pt);
            }
            return 0;
        }
        [[fallthrough]];
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_HELP:
        // Children pass these up to their parents.
        if (w->IsChild() && w->pParent && w->pParent != Sys().pDesktop)
            return SendMessageW(w->pParent->hwnd, msg, wParam, lParam);
        return 0;
    case WM_SYSCOMMAND:
        return SysCommand(w, wParam, lParam);
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_WINDOWPOSCHANGING: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        // Asked also while minimising or maximising; only a normal size is held to the tracking limits.
        if (!(wp->flags & SWP_NOSIZE) && ((w->style & WS_THICKFRAME) || !(w->style & (WS_POPUP | WS_CHILD)))) {
            MINMAXINFO mmi;
            // The defaults are filled in first, so the window need only change the limits it cares
            // about in its answer.
            GetMinMaxInfo(w, &mmi);
            SendMessageW(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
            if ((w = FromHandle(hWnd)) && !(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
                // The upper limit is raised to the lower one if needed, as std::clamp requires
                // ordered bounds. With a minimum of 200 and a maximum of 150, a width of 180
                // becomes 200.
                wp->cx = std::clamp<int>(wp->cx, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
                wp->cy = std::clamp<int>(wp->cy, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
            }
        }
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!(wp->flags & SWP_NOCLIENTMOVE)) {
            const RECT c = MirrorInParent(w, w->rcClient);
            SendMessageW(hWnd, WM_MOVE, 0, MAKELPARAM(c.left, c.top));
        }
        // A change of state reports WM_SIZE even when the client size is the same, so the window
        // learns that it was minimized, maximized or restored. The lookup is repeated because the
        // WM_MOVE handler may have destroyed it.
        if ((!(wp->flags & SWP_NOCLIENTSIZE) || (wp->flags & SWP_STATECHANGED)) && (w = FromHandle(hWnd))) {
            WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
            SendMessageW(hWnd, WM_SIZE, kind, MAKELPARAM(w->rcClient.right - w->rcClient.left, w->rcClient.bottom - w->rcClient.top));
        }
        return 0;
    }
    case WM_GETTEXT: {
        auto* buf = reinterpret_cast<LPWSTR>(lParam);
        if (!buf || wParam == 0)
            return 0;
        // wParam counts the terminating null: with room for 5, an 8-character text is cut to 4
        // characters plus the null, and 4 is returned. Room for 0 was refused above, as the
        // subtraction would wrap.
        const size_t n = std::min<size_t>(w->strText.size(), wParam - 1);
        std::copy_n(w->strText.c_str(), n, buf);
        buf[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->strText.size());
    case WM_SETTEXT:
        SetTextOf(w, reinterpret_cast<LPCWSTR>(lParam));
        // WS_CAPTION is made of two bits, one of them WS_BORDER, so both must be compared; a plain
        // test would take a bordered window for one with a caption.
        if ((w->style & WS_CAPTION) == WS_CAPTION && NcOwnerLetsUsDraw(hWnd, WM_NCUAHDRAWCAPTION))
            DefNcPaint(w);
        return TRUE;
    case WM_ERASEBKGND: {
        COLORREF color;
        // Without a colour from the class brush nothing is erased, and the 0 tells the sender that
        // the background is still to be painted.
        if (!BrushColor(w->pClass->wc.hbrBackground, color))
            return 0;
        PlatformFillDC(reinterpret_cast<HDC>(wParam), RECT{0, 0, w->rcClient.right - w->rcClient.left, w->rcClient.bottom - w->rcClient.top}, color);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The empty pair validates the update region; without it WM_PAINT would come again and
        // again.
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_PRINT:
        return DefPrint(w, reinterpret_cast<HDC>(wParam), static_cast<DWORD>(lParam));
    case WM_SETREDRAW:
        // Redraw off hides the window from painting without hiding it.
        if (wParam)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        return 0;
    case WM_SYSKEYDOWN:
        // Bit 29 is set while Alt is held, so F4 without Alt does not close. The command goes to
        // the top-level window even when a child has the focus.
        if (wParam == VK_F4 && (lParam & (1 << 29)))
            SendMessageW(TopLevelOf(w)->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSKEYUP: {
        // Alt or F10 pressed and released alone enters menu mode; Shift+F10
        // asks for the context menu at the focus instead.
        const bool bAlone = PlatformIsKeyReleasedAlone(static_cast<UINT>(wParam)) != FALSE;
        // The record is cleared after it has been read, so the same press cannot count a second
        // time.
        CurrentQueue()->vkLastDown = 0;
        // The point (-1, -1) marks a request by keyboard; WM_CONTEXTMENU above then does not open
        // the system menu.
        if (wParam == VK_F10 && bAlone && GetKeyState(VK_SHIFT) < 0)
            SendMessageW(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(-1, -1));
        else if ((wParam == VK_MENU || wParam == VK_F10) && bAlone)
            SendMessageW(TopLevelOf(w)->hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    }
    case WM_SYSCHAR:
        // Clearing the record keeps the release of Alt that follows a mnemonic from entering menu
        // mode as well.
        CurrentQueue()->vkLastDown = 0;
        SendMessageW(TopLevelOf(w)->hwnd, WM_SYSCOMMAND, SC_KEYMENU, wParam);
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hWnd)
            ReleaseCapture();
        return 0;
    case WM_SETICON: {
        // Any wParam other than ICON_BIG selects the small icon. The handle that was there goes
        // back to the sender and is not destroyed here.
        HICON& slot = wParam == ICON_BIG ? w->hIconBig : w->hIconSmall;
        HICON old = slot;
        slot = reinterpret_cast<HICON>(lParam);
        if (!w->IsChild())
            PlatformUpdateSurfaceIcons(w);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->hIconBig : w->hIconSmall);
    case WM_GETTITLEBARINFOEX: {
        auto* info = reinterpret_cast<TITLEBARINFOEX*>(lParam);
        if (!info || info->cbSize != sizeof(TITLEBARINFOEX))
            return 0;
        // The parts are computed relative to the window's corner. A child is taken to have no menu
        // bar, because its hMenu field holds a control number.
        const FRAME_GEOMETRY g = CFrameGeometry::Compute(w->style, w->exStyle, w->hMenu && !w->IsChild(),
                                                         w->rcWindow.right - w->rcWindow.left, w->rcWindow.bottom - w->rcWindow.top);
        const RECT wr = WindowRectScreen(w);
        auto screen = [&](const RECT& r) { return RECT{r.left + wr.left, r.top + wr.top, r.right + wr.left, r.bottom + wr.top}; };
        auto state = [](const RECT& r) { return CRegion::IsRectEmpty(r) ? static_cast<DWORD>(STATE_SYSTEM_INVISIBLE) : 0u; };
        info->rcTitleBar = screen(g.rcCaption);
        info->rgstate[0] = state(g.rcCaption);
        // The order is fixed by the structure: title bar, reserved, minimize, maximize, help,
        // close. The two null entries are reported as invisible.
        const RECT* parts[CCHILDREN_TITLEBAR + 1] = {&g.rcCaption, nullptr, &g.rcMin, &g.rcMax, nullptr, &g.rcClose};
        for (int i = 1; i <= CCHILDREN_TITLEBAR; ++i) {
            const RECT none{0, 0, 0, 0};
            const RECT& r = parts[i] ? *parts[i] : none;
            // An empty rectangle stays all zero; shifted to the screen it would turn into a point
            // at the window's corner.
            info->rgrect[i] = CRegion::IsRectEmpty(r) ? none : screen(r);
            info->rgstate[i] = state(r);
        }
        return 0;
    }
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
        return TRUE;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR:
        // System brushes are shared, so whoever receives one must not delete it.
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    default:
        return 0;
    }
}
