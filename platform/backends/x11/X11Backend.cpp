// The X11 back end on Xlib. Each surface is one X window: top-level windows
// are managed but undecorated (the window system draws the frame), popups
// are override-redirect and never get the focus. Presenting puts the back
// buffer's rectangle with XPutImage, straight from the buffer when its words
// are the visual's pixels, else converted to the visual's format first.
// Per-pixel alpha uses a 32-bit visual when a compositor runs; without one
// such windows are shown opaque and cut to their mostly opaque pixels with
// the SHAPE extension. A reader thread watches the connection and wakes the
// window system, which then calls DispatchEvents on its own thread; Xlib
// itself is only used by the callers of this class.
#include "X11Backend.h"

#include "BackBuffer.h"
#include "Utf16.h"
#include "WinKeys.h"
#include "WinMessages.h"
#include "X11Clipboard.h"
#include "X11Desktop.h"
#include "X11KeyMap.h"
#include "X11Keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/shape.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bitset>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Atoms interned once per connection, in this order.
enum ATOM_ID {
    A_WM_PROTOCOLS, A_WM_DELETE_WINDOW, A_NET_WM_PING, A_NET_WM_NAME, A_NET_WM_ICON_NAME, A_UTF8_STRING,
    A_NET_WM_PID, A_MOTIF_WM_HINTS, A_NET_WM_WINDOW_TYPE, A_NET_WM_WINDOW_TYPE_NORMAL, A_NET_WM_WINDOW_TYPE_POPUP_MENU,
    A_NET_WM_WINDOW_TYPE_UTILITY, A_NET_WM_WINDOW_TYPE_DIALOG, A_NET_WM_STATE, A_NET_WM_STATE_ABOVE, A_NET_WM_STATE_SKIP_TASKBAR,
    A_NET_WM_STATE_SKIP_PAGER, A_NET_WM_WINDOW_OPACITY, A_NET_WM_MOVERESIZE,
    A_NET_ACTIVE_WINDOW, A_NET_WM_USER_TIME, A_NET_WM_STATE_FULLSCREEN, A_NET_WM_STATE_DEMANDS_ATTENTION, A_NET_WM_ICON,
    A_NET_WM_WINDOW_TYPE_DOCK, A_NET_WM_STRUT, A_NET_WM_STRUT_PARTIAL, A_COUNT
};
const char* const kAtomNames[A_COUNT] = {
    "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_PING", "_NET_WM_NAME", "_NET_WM_ICON_NAME", "UTF8_STRING",
    "_NET_WM_PID", "_MOTIF_WM_HINTS", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_POPUP_MENU",
    "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_WINDOW_OPACITY", "_NET_WM_MOVERESIZE",
    "_NET_ACTIVE_WINDOW", "_NET_WM_USER_TIME", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_DEMANDS_ATTENTION",
    "_NET_WM_ICON",
    "_NET_WM_WINDOW_TYPE_DOCK", "_NET_WM_STRUT", "_NET_WM_STRUT_PARTIAL",
};

const long kEventMask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                        PointerMotionMask | EnterWindowMask | LeaveWindowMask | FocusChangeMask | PropertyChangeMask;
const unsigned kPointerMask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;

// A request that fails (a window destroyed by someone else, focus on a
// window not yet viewable) must not end the program, as Xlib's default does.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

int ClampCoord(long v)
{
    return static_cast<int>(std::clamp<long>(v, -32768, 32767));
}
unsigned ClampSize(long v)
{
    return static_cast<unsigned>(std::clamp<long>(v, 1, 32767));
}

// Standard cursor ids (the IDC_* numbers) to X font cursors.
unsigned FontCursorFor(UINT idc)
{
    switch (idc) {
    case 32513: return XC_xterm;             // I-beam
    case 32514: return XC_watch;             // wait
    case 32515: return XC_crosshair;         // cross
    case 32516: return XC_sb_up_arrow;       // up arrow
    case 32640: case 32646: return XC_fleur; // size, size all
    case 32642: return XC_bottom_right_corner; // NW-SE
    case 32643: return XC_bottom_left_corner;  // NE-SW
    case 32644: return XC_sb_h_double_arrow;   // W-E
    case 32645: return XC_sb_v_double_arrow;   // N-S
    case 32648: return XC_X_cursor;          // no
    case 32649: return XC_hand2;             // hand
    case 32650: return XC_watch;             // app starting
    case 32651: return XC_question_arrow;    // help
    case 32700: return XC_fleur;             // drag: move
    case 32701: return XC_plus;              // drag: copy
    default: return XC_left_ptr;
    }
}

// Hit-test codes to _NET_WM_MOVERESIZE directions; -1 when none.
long MoveResizeDirection(int hitTest)
{
    switch (hitTest) {
    case HTTOPLEFT: return 0;
    case HTTOP: return 1;
    case HTTOPRIGHT: return 2;
    case HTRIGHT: return 3;
    case HTBOTTOMRIGHT: return 4;
    case HTBOTTOM: return 5;
    case HTBOTTOMLEFT: return 6;
    case HTLEFT: return 7;
    case HTCAPTION: return 8;
    default: return -1;
    }
}

// Focus events about the window itself, not the pointer's or a child's.
bool IsFocusDetail(int detail)
{
    return detail != NotifyPointer && detail != NotifyPointerRoot && detail != NotifyDetailNone && detail != NotifyInferior;
}

struct FOCUS_SCAN {
    const std::map<Window, BACKEND_SURFACE>* pWindows;
    bool bFound;
};

// For XCheckIfEvent: notes a queued FocusIn of one of our windows and takes
// nothing from the queue.
Bool NoteOwnFocusIn(Display*, XEvent* e, XPointer arg)
{
    auto* scan = reinterpret_cast<FOCUS_SCAN*>(arg);
    if (e->type == FocusIn && (e->xfocus.mode == NotifyNormal || e->xfocus.mode == NotifyWhileGrabbed) &&
        IsFocusDetail(e->xfocus.detail) && scan->pWindows->count(e->xfocus.window))
        scan->bFound = true;
    return False;
}

int MaskShift(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}
int MaskBits(unsigned long mask)
{
    int bits = 0;
    for (; mask; mask >>= 1)
        bits += mask & 1;
    return bits;
}

} // namespace

class CX11Backend : public CWindowBackend {
public:
    explicit CX11Backend(Display* pDisplay);
    ~CX11Backend() override;

    const char* GetName() const override { return "x11"; }
    bool Start(CWindowBackendSink* pSink) override;
    void DispatchEvents() override;

    BACKEND_SURFACE CreateSurface(const BACKEND_SURFACE_DESC& desc) override;
    void DestroySurface(BACKEND_SURFACE surface) override;
    void ShowSurface(BACKEND_SURFACE surface, bool bShow) override;
    void SetSurfaceRect(BACKEND_SURFACE surface, const RECT& rcScreen) override;
    void RestackSurface(BACKEND_SURFACE surface, BACKEND_SURFACE above) override;
    void SetSurfaceTitle(BACKEND_SURFACE surface, const std::wstring& strTitle) override;
    void SetSurfaceIcons(BACKEND_SURFACE surface, const std::vector<BACKEND_ICON_IMAGE>& images) override;
    void SetSurfaceShape(BACKEND_SURFACE surface, const std::vector<RECT>& rects) override;
    void SetSurfaceOpacity(BACKEND_SURFACE surface, BYTE alpha, bool bPerPixel) override;
    bool ReadDisplayPixel(POINT ptScreen, COLORREF& color) override;
    void FocusSurface(BACKEND_SURFACE surface) override;
    void SetSurfaceState(BACKEND_SURFACE surface, BackendSurfaceState state) override;
    void SetSurfaceFullScreen(BACKEND_SURFACE surface, bool bFullScreen) override;
    void SetSurfaceDockStrip(BACKEND_SURFACE surface, int nEdge, const RECT& rcStrip) override;
    void SetSurfaceAttention(BACKEND_SURFACE surface, bool bDemands) override;
    void Present(BACKEND_SURFACE surface, const CBackBuffer& buffer, const RECT& rcDirty) override;
    bool BeginNativeMoveResize(BACKEND_SURFACE surface, int hitTest, POINT ptScreen) override;
    bool IsNativeMoveResizeActive(BACKEND_SURFACE surface) override;

    POINT GetCursorPos() override;
    void SetCursorPos(POINT ptScreen) override;
    void SetCursorShape(UINT idcStandard) override;
    void SetCursorImage(UINT uiResourceId, const BACKEND_CURSOR_IMAGE& image) override;
    void SetPointerGrab(BACKEND_SURFACE surface) override;

    std::vector<BACKEND_MONITOR> GetMonitors() override;
    UINT GetDpi() override;
    void Beep() override;
    bool SetClipboardText(std::wstring strText) override;
    bool GetClipboardText(std::wstring& strText) override;
    void EmptyClipboardOffer() override { m_clipboard.Empty(); }
    bool SetClipboardFormats(std::vector<std::pair<std::string, std::string>> formats) override;
    bool HasClipboardFormat(const std::string& target) override;
    bool GetClipboardFormat(const std::string& target, std::string& bytes) override;
    UINT GetKeyboardLayoutId() override;
    int KeyText(UINT vk, UINT scanCode, const BYTE* keyState, std::wstring& text) override;
    bool MapKey(UINT code, UINT mapType, UINT& result) override;

    Window SurfaceWindow(BACKEND_SURFACE surface) const;
    void Sync();

private:
    struct SURFACE {
        BACKEND_SURFACE id = 0;
        BACKEND_SURFACE_DESC desc;
        Window window = 0;
        Window parent = 0; // the window manager's frame, else the root
        RECT rc{};         // screen rectangle as last requested or reported
        std::deque<RECT> pending; // requested geometries not yet confirmed
        std::deque<RECT> answered; // confirmed ones, since the last move from outside
        unsigned long lastMoveSerial = 0; // the request that asked for the latest of them
        bool bShown = false;
        bool bViewable = false;
        bool bUnmappedWhileShown = false; // iconified, by us or by the manager
        bool bFocusPending = false;
        bool bIconic = false;
        bool bIconified = false; // iconified by us through the window manager
        bool bNativeDrag = false; // the window manager moves or sizes it
        std::vector<RECT> shape;
        BYTE alpha = 255;
        bool bPerPixel = false;
        bool bArgb = false;       // created on the 32-bit visual
        bool bAlphaShapeStale = false;
        bool bHiddenByAlpha = false; // alpha 0: an empty bounding shape
        bool bStippled = false;   // constant alpha shown through a checkerboard shape
        int cxStipple = 0, cyStipple = 0; // the size the checkerboard was made for
        bool bFullScreen = false;
        bool bDemandsAttention = false;
        int nDockEdge = -1;       // an application bar's edge (ABE_*), -1 none
        RECT rcDock{};            // the strip it keeps from other windows
        int cx = 1, cy = 1;       // the X window's size
    };
    static constexpr size_t kMaxPending = 32;

    SURFACE* Find(BACKEND_SURFACE surface);
    void LoadKeyboard();
    SURFACE* FindWindow(Window window);
    void CreateWindowFor(SURFACE& s);
    void ApplySizeHints(SURFACE& s);
    void ApplyWmProperties(SURFACE& s);
    void ApplyTitle(SURFACE& s);
    void ApplyDockStrip(SURFACE& s);
    void ApplyStateProperty(SURFACE& s);
    void ApplyShape(SURFACE& s);
    // Combines the window's own shape rectangles with its bounding shape.
    void CombineOwnShape(SURFACE& s, int op);
    bool WantsStipple(const SURFACE& s);
    void ApplyStipple(SURFACE& s);
    void ApplyOpacity(SURFACE& s);
    void UpdateAlphaShape(SURFACE& s, const CBackBuffer& buffer, const RECT& rc);
    bool PutStraight(SURFACE& s, const CBackBuffer& buffer, const RECT& rc);
    Cursor CursorFor(UINT idc);
    // A two-colour pixmap cursor of the picture: visible where alpha is at
    // least half, black where the colour is darker than mid-grey, else white.
    Cursor PictureCursor(const BACKEND_CURSOR_IMAGE& image);
    void ApplyCursor(Cursor cursor);
    void HandleEvent(XEvent& ev);
    void HandleConfigure(SURFACE& s, const XConfigureEvent& ce);
    void HandleKey(XEvent& ev);
    void HandleButton(const XButtonEvent& be, bool bDown);
    BACKEND_SURFACE SurfaceUnder(const SURFACE* s, int x, int y) const;
    void WakeIfQueued();
    bool FocusInToOwnWindowQueued();
    void NoteTime(Time t)
    {
        if (t != CurrentTime)
            m_lastTime = t;
    }

    Display* m_pDisplay;
    int m_screen;
    Window m_root;
    Atom m_atoms[A_COUNT]{};
    CWindowBackendSink* m_pSink = nullptr;
    std::map<BACKEND_SURFACE, SURFACE> m_surfaces;
    std::map<Window, BACKEND_SURFACE> m_byWindow;
    BACKEND_SURFACE m_next = 1;

    bool m_bShape = false;
    CX11Desktop m_desktop;
    CX11Keyboard m_keyboard;
    bool m_bKeyboardStale = true; // (re)load the layout before the next question
    bool m_bDetectableRepeat = false;
    std::bitset<256> m_keysDown;
    Time m_lastTime = CurrentTime;

    XVisualInfo m_argbVisual{};
    bool m_bHasArgbVisual = false;
    Colormap m_argbColormap = 0;
    GC m_argbGC = nullptr; // GCs are per depth

    std::map<UINT, Cursor> m_cursors;
    // Resource cursors by id; one without an id is kept until the next.
    std::map<UINT, Cursor> m_resourceCursors;
    Cursor m_unnamedCursor = 0;
    UINT m_idcCursor = 32512;
    Cursor m_cursor = 0;
    BACKEND_SURFACE m_grab = 0;
    // A grab asked for before its window was viewable: taken on its map.
    BACKEND_SURFACE m_grabPending = 0;

    Window m_clipWindow = 0;
    CX11Clipboard m_clipboard;


    // What the reader thread uses; it may outlive us (see the destructor).
    struct READER {
        int xFd = -1;
        int wakeFd = -1;
        CWindowBackendSink* pSink = nullptr;
        std::atomic<bool> bWakePending{false};
        std::atomic<bool> bQuit{false};
        std::atomic<bool> bDone{false};
        ~READER()
        {
            if (wakeFd >= 0)
                close(wakeFd);
        }
    };
    static void ReaderLoop(const std::shared_ptr<READER>& r);
    std::shared_ptr<READER> m_pReader;
    std::thread m_reader;
};

CX11Backend::CX11Backend(Display* pDisplay)
    : m_pDisplay(pDisplay), m_screen(DefaultScreen(pDisplay)), m_root(RootWindow(pDisplay, m_screen))
{
    XInternAtoms(m_pDisplay, const_cast<char**>(kAtomNames), A_COUNT, False, m_atoms);
    int eventBase = 0, errorBase = 0;
    m_bShape = XShapeQueryExtension(m_pDisplay, &eventBase, &errorBase);
    m_desktop.Init(m_pDisplay, m_screen);
    m_bHasArgbVisual = XMatchVisualInfo(m_pDisplay, m_screen, 32, TrueColor, &m_argbVisual);
    if (m_bHasArgbVisual)
        m_argbColormap = XCreateColormap(m_pDisplay, m_root, m_argbVisual.visual, AllocNone);
}

CX11Backend::~CX11Backend()
{
    if (m_reader.joinable()) {
        m_pReader->bQuit = true;
        const std::uint64_t one = 1;
        (void)!write(m_pReader->wakeFd, &one, sizeof one);
        // The reader may be inside the sink's WakeUp, waiting for a lock our
        // caller holds while it destroys us: joining would never end. Give it
        // a moment, then let it finish on its own (it touches only READER).
        for (int i = 0; i < 200 && !m_pReader->bDone; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (m_pReader->bDone)
            m_reader.join();
        else
            m_reader.detach();
    }
    for (auto& [id, s] : m_surfaces)
        XDestroyWindow(m_pDisplay, s.window);
    if (m_clipWindow)
        XDestroyWindow(m_pDisplay, m_clipWindow);
    for (auto& [idc, c] : m_cursors)
        XFreeCursor(m_pDisplay, c);
    for (auto& [id, c] : m_resourceCursors)
        XFreeCursor(m_pDisplay, c);
    if (m_unnamedCursor)
        XFreeCursor(m_pDisplay, m_unnamedCursor);
    if (m_argbGC)
        XFreeGC(m_pDisplay, m_argbGC);
    if (m_argbColormap)
        XFreeColormap(m_pDisplay, m_argbColormap);
    XCloseDisplay(m_pDisplay);
}

bool CX11Backend::Start(CWindowBackendSink* pSink)
{
    m_pSink = pSink;
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.event_mask = PropertyChangeMask;
    m_clipWindow = XCreateWindow(m_pDisplay, m_root, -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                                 CWOverrideRedirect | CWEventMask, &a);
    m_clipboard.Init(m_pDisplay, m_clipWindow);
    m_desktop.SelectChangeNotices();
    Bool supported = False;
    m_bDetectableRepeat = XkbSetDetectableAutoRepeat(m_pDisplay, True, &supported) && supported;
    m_cursor = CursorFor(m_idcCursor);
    XFlush(m_pDisplay);

    auto reader = std::make_shared<READER>();
    reader->xFd = ConnectionNumber(m_pDisplay);
    reader->wakeFd = eventfd(0, EFD_CLOEXEC);
    reader->pSink = pSink;
    if (reader->wakeFd < 0)
        return false;
    m_pReader = reader;
    m_reader = std::thread([reader] { ReaderLoop(reader); });
    return true;
}

// Watches the connection so the user-interface thread can sleep in its own
// wait: one wake-up per batch, re-armed when DispatchEvents has drained it.
void CX11Backend::ReaderLoop(const std::shared_ptr<READER>& r)
{
    pollfd fds[2] = {{r->xFd, POLLIN, 0}, {r->wakeFd, POLLIN, 0}};
    while (!r->bQuit) {
        const bool bArmed = !r->bWakePending.load();
        fds[0].events = bArmed ? POLLIN : 0;
        fds[0].revents = fds[1].revents = 0;
        if (poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents & POLLIN) {
            std::uint64_t v;
            (void)!read(r->wakeFd, &v, sizeof v);
            continue;
        }
        if (bArmed && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            r->bWakePending = true;
            r->pSink->WakeUp();
            if (fds[0].revents & (POLLHUP | POLLERR))
                break; // the connection is gone; the next dispatch reports it
        }
    }
    r->bDone = true;
}

bool CX11Backend::FocusInToOwnWindowQueued()
{
    // The server makes a focus change's FocusOut and FocusIn together; a
    // round trip brings in the FocusIn when it was not read yet.
    FOCUS_SCAN scan{&m_byWindow, false};
    XEvent unused;
    XCheckIfEvent(m_pDisplay, &unused, NoteOwnFocusIn, reinterpret_cast<XPointer>(&scan));
    if (!scan.bFound) {
        XSync(m_pDisplay, False);
        XCheckIfEvent(m_pDisplay, &unused, NoteOwnFocusIn, reinterpret_cast<XPointer>(&scan));
    }
    return scan.bFound;
}

void CX11Backend::WakeIfQueued()
{
    // Round trips read events into Xlib's queue, where the reader cannot see them.
    if (m_pSink && XEventsQueued(m_pDisplay, QueuedAlready) > 0)
        m_pSink->WakeUp();
}

void CX11Backend::DispatchEvents()
{
    // Bounded so a flood of events cannot starve the rest of the loop; the
    // remainder wakes the loop again.
    for (int n = 0; n < 4096 && XPending(m_pDisplay) > 0; ++n) {
        XEvent ev;
        XNextEvent(m_pDisplay, &ev);
        HandleEvent(ev);
    }
    if (m_clipboard.TakeLost())
        m_pSink->OnClipboardLost();
    XFlush(m_pDisplay);
    if (m_pReader && m_pReader->bWakePending.exchange(false)) {
        const std::uint64_t one = 1;
        (void)!write(m_pReader->wakeFd, &one, sizeof one);
    }
    WakeIfQueued();
}

CX11Backend::SURFACE* CX11Backend::Find(BACKEND_SURFACE surface)
{
    auto it = m_surfaces.find(surface);
    return it == m_surfaces.end() ? nullptr : &it->second;
}

CX11Backend::SURFACE* CX11Backend::FindWindow(Window window)
{
    auto it = m_byWindow.find(window);
    return it == m_byWindow.end() ? nullptr : Find(it->second);
}

Window CX11Backend::SurfaceWindow(BACKEND_SURFACE surface) const
{
    auto it = m_surfaces.find(surface);
    return it == m_surfaces.end() ? 0 : it->second.window;
}

void CX11Backend::Sync()
{
    XSync(m_pDisplay, False);
    WakeIfQueued();
}

// ---------------------------------------------------------------------------
// Surfaces

BACKEND_SURFACE CX11Backend::CreateSurface(const BACKEND_SURFACE_DESC& desc)
{
    const BACKEND_SURFACE id = m_next++;
    SURFACE& s = m_surfaces[id];
    s.id = id;
    s.desc = desc;
    s.rc = desc.rcScreen;
    s.parent = m_root;
    CreateWindowFor(s);
    return id;
}

void CX11Backend::CreateWindowFor(SURFACE& s)
{
    const bool bPopup = s.desc.kind == BackendSurfaceKind::Popup;
    XSetWindowAttributes a{};
    unsigned long mask = CWEventMask | CWBitGravity | CWBackPixmap | CWBorderPixel | CWOverrideRedirect | CWCursor | CWColormap;
    a.event_mask = kEventMask;
    a.bit_gravity = NorthWestGravity;
    a.background_pixmap = None; // we paint everything; no flash of a background
    a.border_pixel = 0;
    a.override_redirect = bPopup ? True : False;
    a.cursor = m_cursor;
    Visual* visual = DefaultVisual(m_pDisplay, m_screen);
    int depth = DefaultDepth(m_pDisplay, m_screen);
    a.colormap = DefaultColormap(m_pDisplay, m_screen);
    if (s.bArgb) {
        visual = m_argbVisual.visual;
        depth = 32;
        a.colormap = m_argbColormap;
    }
    if (bPopup) {
        a.save_under = True;
        mask |= CWSaveUnder;
    }
    s.cx = static_cast<int>(ClampSize(s.rc.right - s.rc.left));
    s.cy = static_cast<int>(ClampSize(s.rc.bottom - s.rc.top));
    s.window = XCreateWindow(m_pDisplay, m_root, ClampCoord(s.rc.left), ClampCoord(s.rc.top), static_cast<unsigned>(s.cx),
                             static_cast<unsigned>(s.cy), 0, depth, InputOutput, visual, mask, &a);
    s.parent = m_root;
    s.bViewable = false;
    m_byWindow[s.window] = s.id;
    ApplyWmProperties(s);
    ApplyTitle(s);
    ApplyShape(s);
    ApplyOpacity(s);
    // An empty input shape: the pointer goes to whatever lies under it.
    if (s.desc.bInputTransparent && m_bShape)
        XShapeCombineRectangles(m_pDisplay, s.window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
}

void CX11Backend::ApplyWmProperties(SURFACE& s)
{
    const bool bPopup = s.desc.kind == BackendSurfaceKind::Popup;
    XClassHint cls{const_cast<char*>("lumbr"), const_cast<char*>("Lumbr")};
    XSetClassHint(m_pDisplay, s.window, &cls);
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = bPopup ? False : True;
    hints.initial_state = NormalState;
    XSetWMHints(m_pDisplay, s.window, &hints);
    ApplySizeHints(s);
    Atom protocols[] = {m_atoms[A_WM_DELETE_WINDOW], m_atoms[A_NET_WM_PING]};
    XSetWMProtocols(m_pDisplay, s.window, protocols, 2);
    const long pid = static_cast<long>(getpid());
    XChangeProperty(m_pDisplay, s.window, m_atoms[A_NET_WM_PID], XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);

    // The program draws its own caption and border.
    const long motif[5] = {2 /* decorations given */, 0, 0 /* none */, 0, 0};
    XChangeProperty(m_pDisplay, s.window, m_atoms[A_MOTIF_WM_HINTS], m_atoms[A_MOTIF_WM_HINTS], 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif), 5);
    const Atom type = s.nDockEdge >= 0      ? m_atoms[A_NET_WM_WINDOW_TYPE_DOCK]
                      : bPopup              ? m_atoms[A_NET_WM_WINDOW_TYPE_POPUP_MENU]
                      : s.desc.bToolWindow ? m_atoms[A_NET_WM_WINDOW_TYPE_UTILITY]
                      : s.desc.bDialog     ? m_atoms[A_NET_WM_WINDOW_TYPE_DIALOG]
                                           : m_atoms[A_NET_WM_WINDOW_TYPE_NORMAL];
    XChangeProperty(m_pDisplay, s.window, m_atoms[A_NET_WM_WINDOW_TYPE], XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    ApplyStateProperty(s);
    if (const SURFACE* owner = Find(s.desc.owner))
        XSetTransientForHint(m_pDisplay, s.window, owner->window);
}

// The states the window manager reads when it takes the window on; once it
// manages the window, changes go to it as client messages instead.
void CX11Backend::ApplyStateProperty(SURFACE& s)
{
    const bool bPopup = s.desc.kind == BackendSurfaceKind::Popup;
    std::vector<Atom> state;
    if (s.desc.bTopmost)
        state.push_back(m_atoms[A_NET_WM_STATE_ABOVE]);
    if (s.desc.bToolWindow || bPopup) {
        state.push_back(m_atoms[A_NET_WM_STATE_SKIP_TASKBAR]);
        state.push_back(m_atoms[A_NET_WM_STATE_SKIP_PAGER]);
    }
    if (s.bFullScreen)
        state.push_back(m_atoms[A_NET_WM_STATE_FULLSCREEN]);
    if (s.bDemandsAttention)
        state.push_back(m_atoms[A_NET_WM_STATE_DEMANDS_ATTENTION]);
    if (state.empty())
        XDeleteProperty(m_pDisplay, s.window, m_atoms[A_NET_WM_STATE]);
    else
        XChangeProperty(m_pDisplay, s.window, m_atoms[A_NET_WM_STATE], XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(state.data()), static_cast<int>(state.size()));
}

// A window without a sizing border has its size as both limits, so that the
// window manager offers neither resizing nor maximising it.
void CX11Backend::ApplySizeHints(SURFACE& s)
{
    XSizeHints size{};
    size.flags = USPosition | USSize | PPosition | PSize;
    size.x = ClampCoord(s.rc.left);
    size.y = ClampCoord(s.rc.top);
    size.width = s.cx;
    size.height = s.cy;
    if (s.desc.bFixedSize && s.desc.kind != BackendSurfaceKind::Popup) {
        size.flags |= PMinSize | PMaxSize;
        size.min_width = size.max_width = s.cx;
        size.min_height = size.max_height = s.cy;
    }
    XSetWMNormalHints(m_pDisplay, s.window, &size);
}

void CX11Backend::ApplyTitle(SURFACE& s)
{
    const std::string utf8 = PlatformWideToUtf8(s.desc.strTitle);
    for (Atom a : {m_atoms[A_NET_WM_NAME], m_atoms[A_NET_WM_ICON_NAME]})
        XChangeProperty(m_pDisplay, s.window, a, m_atoms[A_UTF8_STRING], 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    // WM_NAME is Latin-1 for window managers that read nothing newer.
    std::string latin1;
    for (wchar_t c : s.desc.strTitle)
        latin1.push_back(c >= 0 && c < 0x100 ? static_cast<char>(c) : '?');
    XChangeProperty(m_pDisplay, s.window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
}

void CX11Backend::DestroySurface(BACKEND_SURFACE surface)
{
    SURFACE* s = Find(surface);
    if (!s)
        return;
    if (m_grab == surface) {
        XUngrabPointer(m_pDisplay, CurrentTime);
        m_grab = 0;
    }
    // Windows owned by this one lose their transient-for hint with it.
    XDestroyWindow(m_pDisplay, s->window);
    m_byWindow.erase(s->window);
    m_surfaces.erase(surface);
    XFlush(m_pDisplay);
}

void CX11Backend::ShowSurface(BACKEND_SURFACE surface, bool bShow)
{
    SURFACE* s = Find(surface);
    if (!s || s->bShown == bShow)
        return;
    s->bShown = bShow;
    if (bShow) {
        if (s->desc.kind == BackendSurfaceKind::Popup) {
            XMapRaised(m_pDisplay, s->window);
        } else {
            // Window managers that prevent focus stealing look at the time
            // of the input that led to the window. A floating frame says 0
            // (not focused on mapping): the window system asks for its focus
            // when it activates it, and a frame shown without activation
            // (torn off during a drag) leaves the focus where it is.
            if (m_lastTime != CurrentTime || s->desc.bFloating) {
                const long t = s->desc.bFloating ? 0L : static_cast<long>(m_lastTime);
                XChangeProperty(m_pDisplay, s->window, m_atoms[A_NET_WM_USER_TIME], XA_CARDINAL, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&t), 1);
            }
            // A withdrawn window's states are read afresh when it is mapped.
            ApplyStateProperty(*s);
            XMapWindow(m_pDisplay, s->window);
        }
    } else {
        s->bFocusPending = false;
        s->bIconified = false;
        if (s->desc.kind == BackendSurfaceKind::Popup)
            XUnmapWindow(m_pDisplay, s->window);
        else
            XWithdrawWindow(m_pDisplay, s->window, m_screen);
    }
    XFlush(m_pDisplay);
}

void CX11Backend::SetSurfaceRect(BACKEND_SURFACE surface, const RECT& rcScreen)
{
    SURFACE* s = Find(surface);
    if (!s || SameRect(s->rc, rcScreen))
        return;
    s->rc = rcScreen;
    s->cx = static_cast<int>(ClampSize(rcScreen.right - rcScreen.left));
    s->cy = static_cast<int>(ClampSize(rcScreen.bottom - rcScreen.top));
    s->pending.push_back(rcScreen);
    if (s->pending.size() > kMaxPending)
        s->pending.pop_front();
    s->lastMoveSerial = NextRequest(m_pDisplay);
    if (s->desc.bFixedSize && s->window)
        ApplySizeHints(*s); // the manager would hold the old size otherwise
    XMoveResizeWindow(m_pDisplay, s->window, ClampCoord(rcScreen.left), ClampCoord(rcScreen.top), static_cast<unsigned>(s->cx),
                      static_cast<unsigned>(s->cy));
    if (s->bPerPixel && !s->bArgb)
        s->bAlphaShapeStale = true;
    if (s->bStippled && (s->cx != s->cxStipple || s->cy != s->cyStipple))
        ApplyShape(*s);
    XFlush(m_pDisplay);
}

void CX11Backend::RestackSurface(BACKEND_SURFACE surface, BACKEND_SURFACE above)
{
    SURFACE* s = Find(surface);
    if (!s)
        return;
    const SURFACE* a = Find(above);
    if (!a) {
        XRaiseWindow(m_pDisplay, s->window);
    } else {
        XWindowChanges wc{};
        wc.sibling = a->window;
        wc.stack_mode = Below;
        // Goes through the window manager when the windows are framed.
        XReconfigureWMWindow(m_pDisplay, s->window, m_screen, CWSibling | CWStackMode, &wc);
    }
    XFlush(m_pDisplay);
}

void CX11Backend::SetSurfaceTitle(BACKEND_SURFACE surface, const std::wstring& strTitle)
{
    if (SURFACE* s = Find(surface)) {
        s->desc.strTitle = strTitle;
        ApplyTitle(*s);
        XFlush(m_pDisplay);
    }
}

void CX11Backend::SetSurfaceIcons(BACKEND_SURFACE surface, const std::vector<BACKEND_ICON_IMAGE>& images)
{
    SURFACE* s = Find(surface);
    if (!s)
        return;
    // _NET_WM_ICON (EWMH): width, height, then the ARGB pixels, per image.
    // Format 32 data travels as longs in Xlib, whatever their width.
    std::vector<long> data;
    for (const BACKEND_ICON_IMAGE& image : images) {
        if (image.cx <= 0 || image.cy <= 0 ||
            image.argb.size() != static_cast<size_t>(image.cx) * static_cast<size_t>(image.cy))
            continue;
        data.push_back(image.cx);
        data.push_back(image.cy);
        for (std::uint32_t px : image.argb)
            data.push_back(static_cast<long>(px));
    }
    if (data.empty())
        XDeleteProperty(m_pDisplay, s->window, m_atoms[A_NET_WM_ICON]);
    else
        XChangeProperty(m_pDisplay, s->window, m_atoms[A_NET_WM_ICON], XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    XFlush(m_pDisplay);
}

void CX11Backend::SetSurfaceShape(BACKEND_SURFACE surface, const std::vector<RECT>& rects)
{
    if (SURFACE* s = Find(surface)) {
        s->shape = rects;
        ApplyShape(*s);
        XFlush(m_pDisplay);
    }
}

void CX11Backend::ApplyShape(SURFACE& s)
{
    if (!m_bShape || s.bHiddenByAlpha)
        return;
    if (s.bPerPixel && !s.bArgb) {
        // The shape follows the pixels' alpha; the next present computes it.
        s.bAlphaShapeStale = true;
        return;
    }
    s.bStippled = WantsStipple(s);
    if (s.bStippled) {
        ApplyStipple(s);
        return;
    }
    if (s.shape.empty()) {
        XShapeCombineMask(m_pDisplay, s.window, ShapeBounding, 0, 0, None, ShapeSet);
        return;
    }
    CombineOwnShape(s, ShapeSet);
}

void CX11Backend::CombineOwnShape(SURFACE& s, int op)
{
    std::vector<XRectangle> xr;
    xr.reserve(s.shape.size());
    for (const RECT& r : s.shape)
        if (r.right > r.left && r.bottom > r.top)
            xr.push_back(XRectangle{static_cast<short>(ClampCoord(r.left)), static_cast<short>(ClampCoord(r.top)),
                                    static_cast<unsigned short>(ClampSize(r.right - r.left)),
                                    static_cast<unsigned short>(ClampSize(r.bottom - r.top))});
    XShapeCombineRectangles(m_pDisplay, s.window, ShapeBounding, 0, 0, xr.data(), static_cast<int>(xr.size()), op, Unsorted);
}

// Constant alpha needs a compositor to blend; without one (nobody owns
// _NET_WM_CM_S<screen>) the window would hide what lies under it. A window
// nearly opaque (a tip at 240) is drawn opaque instead: the checkerboard
// would make its text unreadable for a blend nobody would notice.
bool CX11Backend::WantsStipple(const SURFACE& s)
{
    constexpr BYTE kOpaqueEnough = 224;
    return m_bShape && !s.bPerPixel && s.alpha < kOpaqueEnough && !m_desktop.CompositorPresent();
}

// Shows every other pixel, in a checkerboard, so both the window and what
// it covers stay visible: a 50 % blend the X server can do without help.
// Fully transparent shows nothing. The window's own shape still cuts.
void CX11Backend::ApplyStipple(SURFACE& s)
{
    const int w = std::max(s.cx, 1), h = std::max(s.cy, 1);
    const size_t stride = static_cast<size_t>(w + 7) / 8;
    // Bitmap data is least significant bit first: 0x55 shows x = 0, 2, 4...
    std::vector<char> bits(stride * static_cast<size_t>(h));
    if (s.alpha != 0)
        for (int y = 0; y < h; ++y)
            std::fill_n(bits.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(y)), stride,
                        static_cast<char>((y & 1) ? 0xAA : 0x55));
    const Pixmap mask = XCreateBitmapFromData(m_pDisplay, s.window, bits.data(), static_cast<unsigned>(w), static_cast<unsigned>(h));
    XShapeCombineMask(m_pDisplay, s.window, ShapeBounding, 0, 0, mask, ShapeSet);
    XFreePixmap(m_pDisplay, mask);
    if (!s.shape.empty())
        CombineOwnShape(s, ShapeIntersect);
    s.cxStipple = s.cx;
    s.cyStipple = s.cy;
}

void CX11Backend::SetSurfaceOpacity(BACKEND_SURFACE surface, BYTE alpha, bool bPerPixel)
{
    SURFACE* s = Find(surface);
    if (!s)
        return;
    const bool bWasAlphaShaped = s->bPerPixel && !s->bArgb;
    s->alpha = alpha;
    s->bPerPixel = bPerPixel;
    if (bPerPixel && !s->bArgb && m_bHasArgbVisual && m_desktop.CompositorPresent()) {
        // The visual is fixed at creation: move to a new window on the
        // 32-bit visual, keeping the surface's identity and state.
        const Window old = s->window;
        const bool bShown = s->bShown;
        m_byWindow.erase(old);
        s->bArgb = true;
        CreateWindowFor(*s);
        if (m_grab == s->id)
            XGrabPointer(m_pDisplay, s->window, True, kPointerMask, GrabModeAsync, GrabModeAsync, None, m_cursor, CurrentTime);
        if (bShown) {
            s->bShown = false;
            ShowSurface(s->id, true);
            // A popup is mapped raised: put it back where the old window
            // stood, or a shadow shown under its owner would cover it.
            if (s->desc.kind == BackendSurfaceKind::Popup) {
                XWindowChanges changes{};
                changes.sibling = old;
                changes.stack_mode = Above;
                XConfigureWindow(m_pDisplay, s->window, CWSibling | CWStackMode, &changes);
            }
        }
        XDestroyWindow(m_pDisplay, old);
    } else {
        ApplyOpacity(*s);
        if (bWasAlphaShaped != (bPerPixel && !s->bArgb) || s->bStippled || WantsStipple(*s))
            ApplyShape(*s);
    }
    XFlush(m_pDisplay);
}

bool CX11Backend::ReadDisplayPixel(POINT ptScreen, COLORREF& color)
{
    if (m_pDisplay == nullptr || ptScreen.x < 0 || ptScreen.y < 0 ||
        ptScreen.x >= DisplayWidth(m_pDisplay, m_screen) || ptScreen.y >= DisplayHeight(m_pDisplay, m_screen))
        return false;
    XImage* image = XGetImage(m_pDisplay, m_root, ptScreen.x, ptScreen.y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    const unsigned long p = XGetPixel(image, 0, 0);
    const auto channel = [&p](unsigned long mask) -> BYTE {
        if (mask == 0)
            return 0;
        const int shift = MaskShift(mask), bits = MaskBits(mask);
        const unsigned long v = (p & mask) >> shift;
        return static_cast<BYTE>(bits >= 8 ? v >> (bits - 8) : (v * 255) / ((1ul << bits) - 1));
    };
    color = RGB(channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask));
    XDestroyImage(image);
    return true;
}

void CX11Backend::ApplyOpacity(SURFACE& s)
{
    // A window that shows nothing (a picker's cover) leaves the display
    // alone: without a compositor the opacity property would not hide it.
    if (m_bShape && s.alpha == 0 && !s.bPerPixel) {
        XShapeCombineRectangles(m_pDisplay, s.window, ShapeBounding, 0, 0, nullptr, 0, ShapeSet, Unsorted);
        s.bHiddenByAlpha = true;
    } else if (s.bHiddenByAlpha) {
        s.bHiddenByAlpha = false;
        ApplyShape(s);
    }
    if (s.alpha == 255) {
        XDeleteProperty(m_pDisplay, s.window, m_atoms[A_NET_WM_WINDOW_OPACITY]);
        return;
    }
    const unsigned long value = static_cast<unsigned long>(s.alpha) * 0x01010101ul;
    XChangeProperty(m_pDisplay, s.window, m_atoms[A_NET_WM_WINDOW_OPACITY], XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

void CX11Backend::FocusSurface(BACKEND_SURFACE surface)
{
    SURFACE* s = Find(surface);
    if (!s || s->desc.kind == BackendSurfaceKind::Popup)
        return; // popups never take the focus
    if (!s->bViewable) {
        s->bFocusPending = s->bShown; // focus once it is mapped
        // An iconified window is brought back by asking the manager to
        // activate it (EWMH); one that was never mapped waits for its map.
        if (!s->bUnmappedWhileShown || !m_desktop.WindowManagerSupports(m_atoms[A_NET_ACTIVE_WINDOW]))
            return;
    }
    if (m_desktop.WindowManagerSupports(m_atoms[A_NET_ACTIVE_WINDOW])) {
        if (s->desc.bFloating && m_lastTime != CurrentTime) {
            // Mapped with a user time of 0 (not to be focused then); the
            // manager weighs a request by the time of the input behind it.
            const long t = static_cast<long>(m_lastTime);
            XChangeProperty(m_pDisplay, s->window, m_atoms[A_NET_WM_USER_TIME], XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&t), 1);
        }
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = s->window;
        ev.xclient.message_type = m_atoms[A_NET_ACTIVE_WINDOW];
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = 1; // from an application
        ev.xclient.data.l[1] = static_cast<long>(m_lastTime);
        XSendEvent(m_pDisplay, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    } else {
        XSetInputFocus(m_pDisplay, s->window, RevertToParent, CurrentTime);
    }
    XFlush(m_pDisplay);
    WakeIfQueued();
}

void CX11Backend::SetSurfaceState(BACKEND_SURFACE surface, BackendSurfaceState state)
{
    SURFACE* s = Find(surface);
    if (!s || s->desc.kind == BackendSurfaceKind::Popup)
        return;
    // Maximised windows are sized to the work area by the window system
    // itself; the display only needs to know about minimising.
    const bool bIconic = state == BackendSurfaceState::Minimized;
    if (bIconic == s->bIconic)
        return;
    s->bIconic = bIconic;
    if (!s->bShown)
        return;
    s->bIconified = false;
    if (bIconic) {
        // Without a window manager nobody keeps icons: just hide it.
        if (m_desktop.WindowManagerSupports(m_atoms[A_NET_ACTIVE_WINDOW])) {
            XIconifyWindow(m_pDisplay, s->window, m_screen);
            s->bIconified = true;
        } else {
            XUnmapWindow(m_pDisplay, s->window);
        }
    } else {
        XMapWindow(m_pDisplay, s->window);
    }
    XFlush(m_pDisplay);
    WakeIfQueued();
}

// An application bar is a dock for the window manager, with its strip as
// the strut; the manager takes the strip off _NET_WORKAREA, which the
// desktop reads back. The type is read on mapping, so a shown window is
// mapped again when it changes.
void CX11Backend::SetSurfaceDockStrip(BACKEND_SURFACE surface, int nEdge, const RECT& rcStrip)
{
    SURFACE* s = Find(surface);
    if (!s || s->desc.kind == BackendSurfaceKind::Popup)
        return;
    if (nEdge < 0 || nEdge > 3)
        nEdge = -1;
    const bool bTypeChanges = (s->nDockEdge >= 0) != (nEdge >= 0);
    s->nDockEdge = nEdge;
    s->rcDock = rcStrip;
    const bool bRemap = bTypeChanges && s->bShown;
    if (bRemap)
        XWithdrawWindow(m_pDisplay, s->window, m_screen);
    ApplyDockStrip(*s);
    if (bTypeChanges)
        ApplyWmProperties(*s);
    if (bRemap) {
        // The manager's answers to the new mapping are ours, not its moves.
        s->pending.push_back(s->rc);
        if (s->pending.size() > kMaxPending)
            s->pending.pop_front();
        XMapWindow(m_pDisplay, s->window);
        s->lastMoveSerial = NextRequest(m_pDisplay);
        XMoveResizeWindow(m_pDisplay, s->window, ClampCoord(s->rc.left), ClampCoord(s->rc.top), static_cast<unsigned>(s->cx),
                          static_cast<unsigned>(s->cy));
    }
    XFlush(m_pDisplay);
}

void CX11Backend::ApplyDockStrip(SURFACE& s)
{
    if (s.nDockEdge < 0) {
        XDeleteProperty(m_pDisplay, s.window, m_atoms[A_NET_WM_STRUT_PARTIAL]);
        XDeleteProperty(m_pDisplay, s.window, m_atoms[A_NET_WM_STRUT]);
        return;
    }
    // Struts are measured from the root window's edges.
    const long cxRoot = DisplayWidth(m_pDisplay, m_screen), cyRoot = DisplayHeight(m_pDisplay, m_screen);
    const RECT& r = s.rcDock;
    long strut[12] = {};
    switch (s.nDockEdge) {
    case 0: strut[0] = std::max<long>(0, r.right); strut[4] = r.top; strut[5] = r.bottom - 1; break;
    case 1: strut[2] = std::max<long>(0, r.bottom); strut[8] = r.left; strut[9] = r.right - 1; break;
    case 2: strut[1] = std::max<long>(0, cxRoot - r.left); strut[6] = r.top; strut[7] = r.bottom - 1; break;
    default: strut[3] = std::max<long>(0, cyRoot - r.top); strut[10] = r.left; strut[11] = r.right - 1; break;
    }
    XChangeProperty(m_pDisplay, s.window, m_atoms[A_NET_WM_STRUT_PARTIAL], XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 12);
    XChangeProperty(m_pDisplay, s.window, m_atoms[A_NET_WM_STRUT], XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 4);
}

void CX11Backend::SetSurfaceFullScreen(BACKEND_SURFACE surface, bool bFullScreen)
{
    SURFACE* s = Find(surface);
    if (!s || s->desc.kind == BackendSurfaceKind::Popup || s->bFullScreen == bFullScreen)
        return;
    s->bFullScreen = bFullScreen;
    if (!s->bShown) {
        ApplyStateProperty(*s); // read when it is mapped
    } else {
        // EWMH: a mapped window asks the window manager (1 add, 0 remove;
        // source 1, an application).
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = s->window;
        ev.xclient.message_type = m_atoms[A_NET_WM_STATE];
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = bFullScreen ? 1 : 0;
        ev.xclient.data.l[1] = static_cast<long>(m_atoms[A_NET_WM_STATE_FULLSCREEN]);
        ev.xclient.data.l[2] = 0;
        ev.xclient.data.l[3] = 1;
        XSendEvent(m_pDisplay, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    }
    XFlush(m_pDisplay);
}

void CX11Backend::SetSurfaceAttention(BACKEND_SURFACE surface, bool bDemands)
{
    SURFACE* s = Find(surface);
    if (!s || s->desc.kind == BackendSurfaceKind::Popup || s->bDemandsAttention == bDemands)
        return;
    s->bDemandsAttention = bDemands;
    // ICCCM's urgency hint for window managers without EWMH, and EWMH's state.
    XWMHints* pHints = XGetWMHints(m_pDisplay, s->window);
    XWMHints hints = pHints != nullptr ? *pHints : XWMHints{};
    if (pHints != nullptr)
        XFree(pHints);
    hints.flags = bDemands ? (hints.flags | XUrgencyHint) : (hints.flags & ~XUrgencyHint);
    XSetWMHints(m_pDisplay, s->window, &hints);
    if (!s->bShown) {
        ApplyStateProperty(*s);
    } else {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = s->window;
        ev.xclient.message_type = m_atoms[A_NET_WM_STATE];
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = bDemands ? 1 : 0;
        ev.xclient.data.l[1] = static_cast<long>(m_atoms[A_NET_WM_STATE_DEMANDS_ATTENTION]);
        ev.xclient.data.l[2] = 0;
        ev.xclient.data.l[3] = 1;
        XSendEvent(m_pDisplay, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    }
    XFlush(m_pDisplay);
}

// ---------------------------------------------------------------------------
// Present

void CX11Backend::UpdateAlphaShape(SURFACE& s, const CBackBuffer& buffer, const RECT& rc)
{
    // No compositor: show a per-pixel-alpha window opaque, cut where it is
    // mostly transparent (the outside of rounded corners, shadows' fringes).
    std::vector<XRectangle> runs;
    for (int y = rc.top; y < rc.bottom; ++y) {
        const std::uint32_t* row = buffer.Row(y);
        for (int x = rc.left; x < rc.right;) {
            while (x < rc.right && (row[x] >> 24) < 128)
                ++x;
            const int start = x;
            while (x < rc.right && (row[x] >> 24) >= 128)
                ++x;
            if (x > start)
                runs.push_back(XRectangle{static_cast<short>(start), static_cast<short>(y), static_cast<unsigned short>(x - start), 1});
        }
    }
    XRectangle box{static_cast<short>(rc.left), static_cast<short>(rc.top), static_cast<unsigned short>(rc.right - rc.left),
                   static_cast<unsigned short>(rc.bottom - rc.top)};
    XShapeCombineRectangles(m_pDisplay, s.window, ShapeBounding, 0, 0, &box, 1, ShapeSubtract, Unsorted);
    if (!runs.empty())
        XShapeCombineRectangles(m_pDisplay, s.window, ShapeBounding, 0, 0, runs.data(), static_cast<int>(runs.size()), ShapeUnion,
                                YSorted);
    if (!s.shape.empty())
        CombineOwnShape(s, ShapeIntersect);
}

bool CX11Backend::PutStraight(SURFACE& s, const CBackBuffer& buffer, const RECT& rc)
{
    // The back buffer's words already are the visual's pixels (a 24-bit
    // window ignores the top byte), so Xlib sends them from where they lie:
    // no copy of a window's worth of pixels at each present. Full rows go in
    // one request without any copy; a narrower rectangle goes in bands that
    // Xlib packs in its output buffer, so its scratch memory stays small.
    Visual* visual = s.bArgb ? m_argbVisual.visual : DefaultVisual(m_pDisplay, m_screen);
    const int depth = s.bArgb ? 32 : DefaultDepth(m_pDisplay, m_screen);
    XImage* image = XCreateImage(m_pDisplay, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(buffer.Width()), static_cast<unsigned>(buffer.Height()), 32,
                                 buffer.StrideBytes());
    if (!image)
        return false;
    if (image->bits_per_pixel != 32) {
        XDestroyImage(image);
        return false;
    }
    // Our words are in host order; Xlib swaps if the server wants the other.
    const std::uint16_t probe = 1;
    image->byte_order = *reinterpret_cast<const unsigned char*>(&probe) == 1 ? LSBFirst : MSBFirst;
    image->data = const_cast<char*>(reinterpret_cast<const char*>(buffer.Row(0)));
    if (s.bArgb && !m_argbGC)
        m_argbGC = XCreateGC(m_pDisplay, s.window, 0, nullptr);
    GC gc = s.bArgb ? m_argbGC : DefaultGC(m_pDisplay, m_screen);
    const int w = rc.right - rc.left;
    constexpr int kBandBytes = 16 << 10;
    const int band = w == buffer.Width() ? rc.bottom - rc.top : std::max(1, kBandBytes / (w * 4));
    for (int y = rc.top; y < rc.bottom; y += band) {
        const int rows = std::min(band, static_cast<int>(rc.bottom) - y);
        XPutImage(m_pDisplay, s.window, gc, image, rc.left, y, rc.left, y, static_cast<unsigned>(w), static_cast<unsigned>(rows));
    }
    image->data = nullptr; // the pixels are the back buffer's
    XDestroyImage(image);
    XFlush(m_pDisplay);
    return true;
}

void CX11Backend::Present(BACKEND_SURFACE surface, const CBackBuffer& buffer, const RECT& rcDirty)
{
    SURFACE* s = Find(surface);
    if (!s || buffer.Width() <= 0 || buffer.Height() <= 0)
        return;
    RECT rc{std::max<LONG>(rcDirty.left, 0), std::max<LONG>(rcDirty.top, 0), std::min<LONG>(rcDirty.right, buffer.Width()),
            std::min<LONG>(rcDirty.bottom, buffer.Height())};
    const bool bAlphaShaped = s->bPerPixel && !s->bArgb;
    if (bAlphaShaped && m_bShape && s->bAlphaShapeStale) {
        s->bAlphaShapeStale = false;
        UpdateAlphaShape(*s, buffer, RECT{0, 0, buffer.Width(), buffer.Height()});
    } else if (bAlphaShaped && m_bShape && rc.right > rc.left && rc.bottom > rc.top) {
        UpdateAlphaShape(*s, buffer, rc);
    }
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;

    Visual* visual = s->bArgb ? m_argbVisual.visual : DefaultVisual(m_pDisplay, m_screen);
    const int depth = s->bArgb ? 32 : DefaultDepth(m_pDisplay, m_screen);
    const bool bDirect = visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF && depth >= 24;

    if (bDirect && !bAlphaShaped && PutStraight(*s, buffer, rc))
        return;

    // The dirty rectangle, in the visual's pixel layout.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(w) * h);
    const int rs = MaskShift(visual->red_mask), gs = MaskShift(visual->green_mask), bs = MaskShift(visual->blue_mask);
    const int rb = MaskBits(visual->red_mask), gb = MaskBits(visual->green_mask), bb = MaskBits(visual->blue_mask);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* src = buffer.Row(rc.top + y) + rc.left;
        std::uint32_t* dst = &pixels[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = src[x];
            const unsigned a = p >> 24;
            if (bAlphaShaped && a != 0 && a != 255) {
                // Shown opaque: undo the premultiplication.
                auto un = [a](unsigned c) { return std::min(255u, (c * 255 + a / 2) / a); };
                p = 0xFF000000u | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
            }
            if (bDirect) {
                dst[x] = s->bArgb ? p : (p | 0xFF000000u);
            } else {
                const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                dst[x] = static_cast<std::uint32_t>(((r >> (8 - std::min(rb, 8))) << rs) | ((g >> (8 - std::min(gb, 8))) << gs) |
                                                    ((b >> (8 - std::min(bb, 8))) << bs));
            }
        }
    }
    XImage* image = XCreateImage(m_pDisplay, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr, static_cast<unsigned>(w),
                                 static_cast<unsigned>(h), 32, 0);
    if (!image)
        return;
    if (bDirect && image->bits_per_pixel == 32) {
        // Our words are in host order; Xlib swaps if the server wants the other.
        image->data = reinterpret_cast<char*>(pixels.data());
        image->bytes_per_line = w * 4;
        const std::uint16_t probe = 1;
        image->byte_order = *reinterpret_cast<const unsigned char*>(&probe) == 1 ? LSBFirst : MSBFirst;
        if (s->bArgb && !m_argbGC)
            m_argbGC = XCreateGC(m_pDisplay, s->window, 0, nullptr);
        XPutImage(m_pDisplay, s->window, s->bArgb ? m_argbGC : DefaultGC(m_pDisplay, m_screen), image, 0, 0, rc.left, rc.top, static_cast<unsigned>(w),
                  static_cast<unsigned>(h));
    } else {
        // Other depths (16-bit displays): Xlib packs pixel by pixel.
        std::vector<char> data(static_cast<size_t>(image->bytes_per_line) * h);
        image->data = data.data();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                XPutPixel(image, x, y, pixels[static_cast<size_t>(y) * w + x]);
        GC gc = XCreateGC(m_pDisplay, s->window, 0, nullptr);
        XPutImage(m_pDisplay, s->window, gc, image, 0, 0, rc.left, rc.top, static_cast<unsigned>(w), static_cast<unsigned>(h));
        XFreeGC(m_pDisplay, gc);
        image->data = nullptr;
    }
    image->data = nullptr; // the pixels are ours
    XDestroyImage(image);
    XFlush(m_pDisplay);
}

// ---------------------------------------------------------------------------
// Window manager, pointer, cursors

bool CX11Backend::BeginNativeMoveResize(BACKEND_SURFACE surface, int hitTest, POINT ptScreen)
{
    SURFACE* s = Find(surface);
    const long direction = MoveResizeDirection(hitTest);
    if (!s || direction < 0 || s->desc.kind == BackendSurfaceKind::Popup || !s->bViewable)
        return false;
    const bool bSupported = m_desktop.WindowManagerSupports(m_atoms[A_NET_WM_MOVERESIZE]);
    WakeIfQueued();
    if (!bSupported)
        return false;
    // The window manager needs the pointer: give up our (implicit) grab.
    XUngrabPointer(m_pDisplay, CurrentTime);
    m_grab = 0;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = s->window;
    ev.xclient.message_type = m_atoms[A_NET_WM_MOVERESIZE];
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = ptScreen.x;
    ev.xclient.data.l[1] = ptScreen.y;
    ev.xclient.data.l[2] = direction;
    ev.xclient.data.l[3] = Button1;
    ev.xclient.data.l[4] = 1; // from an application
    XSendEvent(m_pDisplay, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    XFlush(m_pDisplay);
    s->bNativeDrag = true;
    return true;
}

// The manager's drag holds the button that began it; once the button is up
// (or was up before the manager took over) the drag is over.
bool CX11Backend::IsNativeMoveResizeActive(BACKEND_SURFACE surface)
{
    SURFACE* s = Find(surface);
    if (!s || !s->bNativeDrag)
        return false;
    Window rootRet = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (!XQueryPointer(m_pDisplay, m_root, &rootRet, &child, &rx, &ry, &wx, &wy, &mask) || !(mask & Button1Mask))
        s->bNativeDrag = false;
    WakeIfQueued();
    return s->bNativeDrag;
}

POINT CX11Backend::GetCursorPos()
{
    Window rootRet = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(m_pDisplay, m_root, &rootRet, &child, &rx, &ry, &wx, &wy, &mask);
    WakeIfQueued();
    return POINT{rx, ry};
}

void CX11Backend::SetCursorPos(POINT ptScreen)
{
    XWarpPointer(m_pDisplay, None, m_root, 0, 0, 0, 0, ClampCoord(ptScreen.x), ClampCoord(ptScreen.y));
    XFlush(m_pDisplay);
}

Cursor CX11Backend::CursorFor(UINT idc)
{
    auto it = m_cursors.find(idc);
    if (it != m_cursors.end())
        return it->second;
    Cursor c = 0;
    if (idc == 0) {
        // Hidden: a cursor of one transparent pixel.
        static const char empty[1] = {0};
        Pixmap p = XCreateBitmapFromData(m_pDisplay, m_root, empty, 1, 1);
        XColor black{};
        c = XCreatePixmapCursor(m_pDisplay, p, p, &black, &black, 0, 0);
        XFreePixmap(m_pDisplay, p);
    } else {
        c = XCreateFontCursor(m_pDisplay, FontCursorFor(idc));
    }
    m_cursors[idc] = c;
    return c;
}

void CX11Backend::SetCursorShape(UINT idcStandard)
{
    if (idcStandard == m_idcCursor && m_cursor)
        return;
    m_idcCursor = idcStandard;
    ApplyCursor(CursorFor(idcStandard));
}

void CX11Backend::ApplyCursor(Cursor cursor)
{
    m_cursor = cursor;
    for (auto& [id, s] : m_surfaces)
        XDefineCursor(m_pDisplay, s.window, m_cursor);
    if (m_grab)
        XChangeActivePointerGrab(m_pDisplay, kPointerMask, m_cursor, CurrentTime);
    XFlush(m_pDisplay);
}

Cursor CX11Backend::PictureCursor(const BACKEND_CURSOR_IMAGE& image)
{
    const BACKEND_ICON_IMAGE& pic = image.picture;
    // Pictures come from our own resources; the bound keeps a damaged one
    // from asking the server for a huge pixmap.
    if (pic.cx <= 0 || pic.cy <= 0 || pic.cx > 256 || pic.cy > 256 ||
        pic.argb.size() != static_cast<size_t>(pic.cx) * static_cast<size_t>(pic.cy))
        return 0;
    const int stride = (pic.cx + 7) / 8;
    std::vector<char> dark(static_cast<size_t>(stride) * static_cast<size_t>(pic.cy), 0);
    std::vector<char> mask(dark.size(), 0);
    for (int y = 0; y < pic.cy; ++y)
        for (int x = 0; x < pic.cx; ++x) {
            const std::uint32_t px = pic.argb[static_cast<size_t>(y) * static_cast<size_t>(pic.cx) + static_cast<size_t>(x)];
            const unsigned a = px >> 24;
            if (a < 128)
                continue;
            const unsigned r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
            const size_t bit = static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x / 8);
            mask[bit] = static_cast<char>(mask[bit] | (1 << (x % 8)));
            // Premultiplied or not, a dark pixel stays dark.
            if ((r * 299 + g * 587 + b * 114) / 1000 < a / 2)
                dark[bit] = static_cast<char>(dark[bit] | (1 << (x % 8)));
        }
    Pixmap source = XCreateBitmapFromData(m_pDisplay, m_root, dark.data(), static_cast<unsigned>(pic.cx),
                                          static_cast<unsigned>(pic.cy));
    Pixmap shape = XCreateBitmapFromData(m_pDisplay, m_root, mask.data(), static_cast<unsigned>(pic.cx),
                                         static_cast<unsigned>(pic.cy));
    XColor black{};
    XColor white{};
    white.red = white.green = white.blue = 0xFFFF;
    const unsigned hotX = static_cast<unsigned>(std::clamp<LONG>(image.ptHotSpot.x, 0, pic.cx - 1));
    const unsigned hotY = static_cast<unsigned>(std::clamp<LONG>(image.ptHotSpot.y, 0, pic.cy - 1));
    Cursor c = XCreatePixmapCursor(m_pDisplay, source, shape, &black, &white, hotX, hotY);
    XFreePixmap(m_pDisplay, source);
    XFreePixmap(m_pDisplay, shape);
    return c;
}

void CX11Backend::SetCursorImage(UINT uiResourceId, const BACKEND_CURSOR_IMAGE& image)
{
    Cursor c = 0;
    if (uiResourceId != 0) {
        auto it = m_resourceCursors.find(uiResourceId);
        if (it != m_resourceCursors.end()) {
            c = it->second;
        } else if ((c = PictureCursor(image)) != 0) {
            m_resourceCursors[uiResourceId] = c;
        }
    } else if ((c = PictureCursor(image)) != 0) {
        if (m_unnamedCursor)
            XFreeCursor(m_pDisplay, m_unnamedCursor);
        m_unnamedCursor = c;
    }
    if (c == 0) {
        SetCursorShape(32512);
        return;
    }
    // Not a standard id: the next standard cursor is set again.
    m_idcCursor = static_cast<UINT>(-1);
    ApplyCursor(c);
}

void CX11Backend::SetPointerGrab(BACKEND_SURFACE surface)
{
    const SURFACE* s = Find(surface);
    m_grabPending = s && !s->bViewable ? surface : 0;
    if (s && s->bViewable) {
        // Owner events: our other windows still see the pointer as usual.
        if (XGrabPointer(m_pDisplay, s->window, True, kPointerMask, GrabModeAsync, GrabModeAsync, None, m_cursor, CurrentTime) ==
            GrabSuccess)
            m_grab = surface;
    } else if (m_grab) {
        XUngrabPointer(m_pDisplay, CurrentTime);
        m_grab = 0;
    }
    XFlush(m_pDisplay);
    WakeIfQueued();
}

// ---------------------------------------------------------------------------
// System

std::vector<BACKEND_MONITOR> CX11Backend::GetMonitors()
{
    std::vector<BACKEND_MONITOR> monitors = m_desktop.GetMonitors();
    WakeIfQueued();
    return monitors;
}

UINT CX11Backend::GetDpi()
{
    const UINT dpi = m_desktop.GetDpi();
    WakeIfQueued();
    return dpi;
}

void CX11Backend::Beep()
{
    XBell(m_pDisplay, 0);
    XFlush(m_pDisplay);
}

bool CX11Backend::SetClipboardText(std::wstring strText)
{
    const bool bOk = m_clipboard.SetText(strText, m_lastTime);
    WakeIfQueued();
    return bOk;
}

bool CX11Backend::SetClipboardFormats(std::vector<std::pair<std::string, std::string>> formats)
{
    const bool bOk = m_clipboard.SetFormats(std::move(formats), m_lastTime);
    WakeIfQueued();
    return bOk;
}

bool CX11Backend::HasClipboardFormat(const std::string& target)
{
    const bool bOk = m_clipboard.HasFormat(target);
    WakeIfQueued();
    return bOk;
}

bool CX11Backend::GetClipboardFormat(const std::string& target, std::string& bytes)
{
    const bool bOk = m_clipboard.GetFormat(target, bytes);
    WakeIfQueued();
    return bOk;
}

bool CX11Backend::GetClipboardText(std::wstring& strText)
{
    const bool bOk = m_clipboard.GetText(strText);
    WakeIfQueued();
    return bOk;
}

// ---------------------------------------------------------------------------
// Events

BACKEND_SURFACE CX11Backend::SurfaceUnder(const SURFACE* s, int x, int y) const
{
    // Grabbed events come to the grab window wherever the pointer is.
    return (s && x >= 0 && y >= 0 && x < s->cx && y < s->cy) ? s->id : 0;
}

void CX11Backend::HandleButton(const XButtonEvent& be, bool bDown)
{
    NoteTime(be.time);
    BACKEND_MOUSE_EVENT e;
    e.ptScreen = POINT{be.x_root, be.y_root};
    e.surface = SurfaceUnder(FindWindow(be.window), be.x, be.y);
    e.kind = bDown ? BackendMouseKind::ButtonDown : BackendMouseKind::ButtonUp;
    switch (be.button) {
    case Button1: e.button = BackendButton::Left; break;
    case Button2: e.button = BackendButton::Middle; break;
    case Button3: e.button = BackendButton::Right; break;
    case 8: e.button = BackendButton::X1; break;
    case 9: e.button = BackendButton::X2; break;
    case Button4: case Button5: case 6: case 7:
        // Wheel notches are presses; their releases carry nothing.
        if (!bDown)
            return;
        e.kind = be.button <= Button5 ? BackendMouseKind::Wheel : BackendMouseKind::HWheel;
        e.nWheelDelta = (be.button == Button4 || be.button == 7) ? WHEEL_DELTA : -WHEEL_DELTA;
        break;
    default: return;
    }
    m_pSink->OnMouseEvent(e);
}

void CX11Backend::HandleKey(XEvent& ev)
{
    XKeyEvent& ke = ev.xkey;
    NoteTime(ke.time);
    const bool bDown = ev.type == KeyPress;
    if (!bDown && !m_bDetectableRepeat && XEventsQueued(m_pDisplay, QueuedAfterReading) > 0) {
        // Without detectable repeat, a repeat is a release and a press at the same time.
        XEvent next;
        XPeekEvent(m_pDisplay, &next);
        if (next.type == KeyPress && next.xkey.keycode == ke.keycode && next.xkey.time == ke.time)
            return;
    }
    BACKEND_KEY_EVENT e;
    e.bDown = bDown;
    const X11_KEY_INFO info = X11TranslateKey(XLookupKeysym(&ke, 0), ke.keycode);
    e.vk = info.vk;
    e.scanCode = info.scanCode;
    e.bExtended = info.bExtended;
    if (bDown) {
        e.bRepeat = m_keysDown.test(ke.keycode & 0xFF);
        m_keysDown.set(ke.keycode & 0xFF);
        char buf[32];
        KeySym typed = NoSymbol;
        XLookupString(&ke, buf, sizeof buf, &typed, nullptr);
        e.chText = X11KeyText(typed, (ke.state & ControlMask) != 0);
    } else {
        m_keysDown.reset(ke.keycode & 0xFF);
    }
    if (e.vk == 0 && e.chText == 0)
        return;
    // AltGr comes as left Ctrl with right Alt, as on a PC keyboard driver:
    // keys typed with it are then no system keys, and the key state tells
    // ToUnicodeEx to use the third level.
    const bool altGr = XLookupKeysym(&ke, 0) == XK_ISO_Level3_Shift && !e.bRepeat;
    BACKEND_KEY_EVENT ctrl;
    ctrl.bDown = bDown;
    ctrl.vk = VK_CONTROL;
    ctrl.scanCode = 0x1D;
    if (altGr && bDown)
        m_pSink->OnKeyEvent(ctrl);
    m_pSink->OnKeyEvent(e);
    if (altGr && !bDown)
        m_pSink->OnKeyEvent(ctrl);
}

void CX11Backend::HandleConfigure(SURFACE& s, const XConfigureEvent& ce)
{
    int x = ce.x, y = ce.y;
    if (!ce.send_event && s.parent != m_root) {
        // Real events inside a window manager's frame are frame-relative.
        Window child = 0;
        XTranslateCoordinates(m_pDisplay, s.window, m_root, 0, 0, &x, &y, &child);
    }
    const RECT r{x, y, x + ce.width, y + ce.height};
    s.cx = ce.width;
    s.cy = ce.height;
    for (auto it = s.pending.begin(); it != s.pending.end(); ++it) {
        if (SameRect(*it, r)) {
            // One of ours; the ones requested before it are past.
            s.answered.insert(s.answered.end(), s.pending.begin(), it + 1);
            while (s.answered.size() > kMaxPending)
                s.answered.pop_front();
            s.pending.erase(s.pending.begin(), it + 1);
            return;
        }
    }
    if (SameRect(r, s.rc))
        return;
    // A manager's own copy of one of our earlier requests, sent late: its
    // serial is the server's at delivery, so the test below cannot see it.
    if (ce.send_event && std::any_of(s.answered.begin(), s.answered.end(), [&](const RECT& a) { return SameRect(a, r); }))
        return;
    // Made before the server had even seen our latest move (a manager
    // answering an older request its own way, or a late answer whose
    // request a newer answer already took off the list): that move's answer
    // follows, so this one is not fed back, and a window moved on every
    // pointer motion does not jump back.
    if (static_cast<long>(ce.serial - s.lastMoveSerial) < 0)
        return;
    s.pending.clear();
    s.answered.clear();
    s.rc = r;
    if (s.bPerPixel && !s.bArgb)
        s.bAlphaShapeStale = true;
    m_pSink->OnSurfaceMoved(s.id, r);
}

void CX11Backend::HandleEvent(XEvent& ev)
{
    if (m_clipboard.HandleEvent(ev)) {
        if (m_clipboard.TakeLost())
            m_pSink->OnClipboardLost();
        return;
    }
    if (ev.type == PropertyNotify)
        NoteTime(ev.xproperty.time);
    if (m_desktop.HandleEvent(ev)) {
        m_pSink->OnSettingsChanged();
        return;
    }
    if (ev.type == MappingNotify) {
        XRefreshKeyboardMapping(&ev.xmapping);
        m_bKeyboardStale = true;
        return;
    }
    SURFACE* s = FindWindow(ev.xany.window);
    if (!s)
        return; // a destroyed window's late events, or the root's
    switch (ev.type) {
    case Expose:
        m_pSink->OnExpose(s->id, RECT{ev.xexpose.x, ev.xexpose.y, ev.xexpose.x + ev.xexpose.width, ev.xexpose.y + ev.xexpose.height});
        break;
    case ConfigureNotify:
        if (ev.xconfigure.window == s->window)
            HandleConfigure(*s, ev.xconfigure);
        break;
    case ReparentNotify:
        if (ev.xreparent.window == s->window)
            s->parent = ev.xreparent.parent;
        break;
    case MapNotify:
        if (ev.xmap.window == s->window) {
            s->bViewable = true;
            s->bUnmappedWhileShown = false;
            // The manager mapped an icon of ours again (a taskbar click):
            // the window system still thinks it minimised.
            if (s->bIconified && s->bIconic) {
                s->bIconified = false;
                s->bIconic = false;
                m_pSink->OnSurfaceRestored(s->id);
            }
            if (s->bFocusPending) {
                s->bFocusPending = false;
                FocusSurface(s->id);
            }
            if (m_grabPending == s->id)
                SetPointerGrab(s->id);
        }
        break;
    case UnmapNotify:
        if (ev.xunmap.window == s->window) {
            s->bViewable = false;
            s->bUnmappedWhileShown = s->bShown;
        }
        break;
    case MotionNotify: {
        NoteTime(ev.xmotion.time);
        if (XEventsQueued(m_pDisplay, QueuedAlready) > 0) {
            // Only the latest of a run of motions matters.
            XEvent next;
            XPeekEvent(m_pDisplay, &next);
            if (next.type == MotionNotify && next.xmotion.window == ev.xmotion.window)
                break;
        }
        BACKEND_MOUSE_EVENT e;
        e.kind = BackendMouseKind::Move;
        e.ptScreen = POINT{ev.xmotion.x_root, ev.xmotion.y_root};
        e.surface = SurfaceUnder(s, ev.xmotion.x, ev.xmotion.y);
        m_pSink->OnMouseEvent(e);
        break;
    }
    case LeaveNotify:
        if (ev.xcrossing.mode == NotifyNormal && ev.xcrossing.detail != NotifyInferior) {
            BACKEND_MOUSE_EVENT e;
            e.kind = BackendMouseKind::Leave;
            e.ptScreen = POINT{ev.xcrossing.x_root, ev.xcrossing.y_root};
            e.surface = s->id;
            m_pSink->OnMouseEvent(e);
        }
        break;
    case ButtonPress:
    case ButtonRelease:
        HandleButton(ev.xbutton, ev.type == ButtonPress);
        break;
    case KeyPress:
    case KeyRelease:
        HandleKey(ev);
        break;
    case FocusIn:
    case FocusOut:
        if (ev.type == FocusOut && ev.xfocus.mode == NotifyGrab && IsFocusDetail(ev.xfocus.detail)) {
            // Another client grabbed the keyboard (we never do): the focus
            // comes back when it lets go, but a drag must end now.
            m_pSink->OnInputGrabbed(s->id);
            break;
        }
        if (ev.xfocus.mode == NotifyGrab || ev.xfocus.mode == NotifyUngrab || !IsFocusDetail(ev.xfocus.detail))
            break;
        if (ev.type == FocusOut) {
            m_keysDown.reset(); // keys released elsewhere are never reported to us
            // Focus moving to another window of ours is reported by its
            // FocusIn alone: the program never leaves the foreground, so a
            // drag holding the capture goes on.
            if (FocusInToOwnWindowQueued())
                break;
        }
        if (ev.type == FocusIn)
            SetSurfaceAttention(s->id, false); // activated: the flashing ends
        m_pSink->OnFocusChanged(s->id, ev.type == FocusIn);
        break;
    case ClientMessage:
        if (ev.xclient.message_type == m_atoms[A_WM_PROTOCOLS] && ev.xclient.format == 32) {
            const Atom protocol = static_cast<Atom>(ev.xclient.data.l[0]);
            if (protocol == m_atoms[A_WM_DELETE_WINDOW]) {
                m_pSink->OnCloseRequest(s->id);
            } else if (protocol == m_atoms[A_NET_WM_PING]) {
                XEvent reply = ev;
                reply.xclient.window = m_root;
                XSendEvent(m_pDisplay, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &reply);
            }
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Keyboard layout: the server announces the names its keymap was built from
// on the root window; xkbcommon builds the same keymap from them.

void CX11Backend::LoadKeyboard()
{
    if (!m_bKeyboardStale)
        return;
    m_bKeyboardStale = false;
    std::string names[5];
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom prop = XInternAtom(m_pDisplay, "_XKB_RULES_NAMES", False);
    if (XGetWindowProperty(m_pDisplay, m_root, prop, 0, 1024, False, XA_STRING, &type, &format, &count, &after, &data) == Success &&
        data && format == 8) {
        // Five strings, each ended by a NUL.
        size_t at = 0;
        for (int i = 0; i < 5 && at < count; ++i) {
            const char* p = reinterpret_cast<const char*>(data) + at;
            const size_t n = strnlen(p, count - at);
            names[i].assign(p, n);
            at += n + 1;
        }
    }
    if (data)
        XFree(data);
    m_keyboard.Load(names[0], names[1], names[2], names[3], names[4]);
}

UINT CX11Backend::GetKeyboardLayoutId()
{
    LoadKeyboard();
    return m_keyboard.IsLoaded() ? m_keyboard.GetLayoutId() : 0;
}

int CX11Backend::KeyText(UINT vk, UINT scanCode, const BYTE* keyState, std::wstring& text)
{
    LoadKeyboard();
    return m_keyboard.KeyText(vk, scanCode, keyState, text);
}

bool CX11Backend::MapKey(UINT code, UINT mapType, UINT& result)
{
    LoadKeyboard();
    return m_keyboard.MapKey(code, mapType, result);
}

// ---------------------------------------------------------------------------

std::unique_ptr<CWindowBackend> CreateX11Backend(const char* display)
{
    static std::once_flag once;
    std::call_once(once, [] {
        XInitThreads();
        XSetErrorHandler(IgnoreXError);
    });
    Display* pDisplay = XOpenDisplay(display);
    if (!pDisplay)
        return nullptr;
    return std::make_unique<CX11Backend>(pDisplay);
}

unsigned long X11BackendSurfaceWindow(CWindowBackend& backend, BACKEND_SURFACE surface)
{
    auto* p = dynamic_cast<CX11Backend*>(&backend);
    return p ? p->SurfaceWindow(surface) : 0;
}

void X11BackendSync(CWindowBackend& backend)
{
    if (auto* p = dynamic_cast<CX11Backend*>(&backend))
        p->Sync();
}
