// Internal model of the window system, shared by its source files only.
//
// Locking: one process-wide recursive lock guards the window table, the
// class table, the thread queues and every call into the back end. Window
// procedures and hooks are always called with the lock released, so a
// worker thread posting to a window never waits for a handler to finish.
// Window records are changed only by their owning thread.
#pragma once

#include "BackBuffer.h"
#include "Region.h"
#include "WinUser.h"
#include "WindowBackend.h"

#include <cstdint>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class CDeviceContext;

namespace ws {

struct CLASS_REC {
    std::wstring strName;
    std::wstring strMenuName;
    ATOM atom = 0;
    WNDCLASSEXW wc{};
    std::vector<BYTE> extra;
    bool bSystem = false;
};

struct WND {
    HWND hwnd = nullptr;
    DWORD tid = 0;
    CLASS_REC* pClass = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HINSTANCE hInstance = nullptr;
    WND* pParent = nullptr;            // the desktop for top-level windows
    WND* pOwner = nullptr;
    std::vector<WND*> children;        // z-order, topmost first
    RECT rcWindow{};                   // parent-client coordinates (screen for top-level)
    RECT rcClient{};                   // same coordinates
    RECT rcNormal{};                   // restored placement of a minimised or maximised window
    bool bRestoreToMaximized = false;
    std::wstring strText;
    UINT_PTR id = 0;                   // control id of a child
    HMENU hMenu = nullptr;             // menu bar of a top-level window
    HMENU hSysMenu = nullptr;
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;
    std::map<std::wstring, HANDLE> props;
    HDC hOwnDC = nullptr;              // CS_OWNDC / CS_CLASSDC: one DC for the window's life
    HICON hIconSmall = nullptr;
    HICON hIconBig = nullptr;

    // Life cycle
    bool bDestroying = false;
    bool bSentSizeMove = false;        // WM_SIZE/WM_MOVE already went out during creation
    bool bNcActive = false;            // the caption is drawn active (WM_NCACTIVATE)
    UINT nPressedCaptionHit = 0;       // HTCLOSE/HTMAXBUTTON/HTMINBUTTON drawn pushed while held
    bool bHiddenWithOwner = false;     // hidden because its owner was minimised
    bool bSurfaceFullScreen = false;   // the back end shows it full screen
    bool bFloatingFrame = false;       // a frameless popup the display manages (PlatformSetFloatingFrame)
    HWND hwndLastFocus = nullptr;      // top-level: the descendant that had the focus last (given back on activation)

    // Painting (client coordinates)
    CRegion update;
    // On the paint clock: when the update region last became non-empty, and
    // when the window last began to paint.
    uint64_t nUpdateSince = 0;
    uint64_t nPaintedAt = 0;
    bool bErase = false;
    bool bNcDirty = false;
    bool bInternalPaint = false;
    // Shown and its first paint since then still pending: reading the screen
    // leaves it out, so what lies under a window that is just opening (a
    // popup's animation background, its drawn shadow) is what was there.
    bool bAwaitingFirstPaint = false;
    int nPaintsOpen = 0; // BeginPaint calls not yet ended

    // Top-level surface
    std::unique_ptr<CBackBuffer> pBuffer;
    BACKEND_SURFACE surface = 0;
    CRegion dirty;                     // buffer coordinates still to present

    // Shape and layering (window coordinates)
    bool bHasRegion = false;
    CRegion windowRegion;
    BYTE layeredAlpha = 255;
    COLORREF layeredKey = 0;
    DWORD layeredFlags = 0;
    bool bLayeredPerPixel = false;
    // A layered window shows nothing until SetLayeredWindowAttributes or
    // UpdateLayeredWindow says how; after UpdateLayeredWindow its picture is
    // the caller's and nothing paints over it.
    bool bLayeredReady = false;
    bool bLayeredPicture = false;
    // The shape last given to the back end (window coordinates; empty:
    // none), so that a colour-keyed window's shape goes out only when its
    // keyed pixels change.
    std::vector<RECT> sentShape;
    bool bShapeSent = false;

    bool IsTopLevel() const;
    bool IsChild() const { return (style & WS_CHILD) != 0; }
};

struct SENT_MSG {
    HWND hwnd = nullptr;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool bDone = false;
    bool bNotify = false;              // the sender does not wait
    DWORD senderTid = 0;
    std::function<LRESULT()> call;     // run on the receiving thread instead of a window procedure
};

struct TIMER {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    ULONGLONG due = 0;
    TIMERPROC proc = nullptr;
};

struct HOOK {
    int idHook = 0;
    HOOKPROC proc = nullptr;
    DWORD tid = 0;
    bool bRemoved = false;
};

struct RAW_INPUT {
    bool bMouse = true;
    BACKEND_MOUSE_EVENT mouse;
    BACKEND_KEY_EVENT key;
    ULONGLONG time = 0;
    WORD mk = 0;          // MK_* buttons and modifiers after the event
    bool bPrevDown = false; // the key was down before this event
    bool bAlt = false;
    bool bCtrl = false;
};

struct CARET {
    HWND hwnd = nullptr;
    POINT pt{};
    SIZE size{};
    int nHide = 1;
    bool bOn = false;          // its pixels are inverted in the back buffer now
    ULONGLONG nextBlink = 0;   // when it flips next (window-system clock)
    // XORed into the window's pixels: one colour for a solid caret, or a
    // bitmap's pixels (size.cx * size.cy) for a caret made from one.
    std::uint32_t xorColor = 0x00FFFFFFu;
    std::vector<std::uint32_t> pattern;
};

struct QUEUE {
    DWORD tid = 0;
    HANDLE hWake = nullptr;            // auto-reset kernel event: something arrived
    std::atomic<ULONGLONG> nWakes{0};  // waits of the thread's message loop that ended
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SENT_MSG>> incoming;
    std::vector<std::shared_ptr<SENT_MSG>> inProgress; // received sends being handled
    std::deque<MSG> input;             // routed input for this thread's windows
    bool bQuit = false;
    int nQuitCode = 0;
    std::vector<TIMER> timers;
    UINT_PTR nextThreadTimer = 0x7FF0;
    MSG lastMsg{};
    int nSendDepth = 0;
    // The thread's own input state; the foreground window is the active
    // window of the foreground thread.
    HWND hwndFocus = nullptr;
    HWND hwndActive = nullptr;
    HWND hwndCapture = nullptr;
    bool bAppActive = false;           // WM_ACTIVATEAPP(TRUE) went out and no FALSE since
    CARET caret;                       // the thread's own caret
    // GetKeyState's answers: the keys and buttons as the input messages
    // this thread has taken left them (the async state is the system's).
    BYTE keys[256]{};
    // The key that went down last as this thread took its input: Alt or F10
    // enters menu mode only when released with no other key in between,
    // whether or not a window passed that key on to DefWindowProc.
    UINT vkLastDown = 0;
    // Whether the last key or button press this thread took was a key: a
    // menu opened then shows its mnemonics from the start.
    bool bLastPressWasKey = false;
};

struct MOUSE_TRACK {
    HWND hwnd = nullptr;
    DWORD flags = 0;
    DWORD hoverTime = 0;
    ULONGLONG hoverStart = 0;
    bool bHoverFired = false;
};

struct CLICK {
    HWND hwnd = nullptr;
    UINT button = 0;
    bool bNonClient = false;
    ULONGLONG time = 0;
    POINT pt{};
};


class CSystem : public CWindowBackendSink {
public:
    std::recursive_mutex lock;
    std::map<HWND, WND*> windows; // walked in handle order
    // The same windows by hash: every message looks its window up.
    std::unordered_map<HWND, WND*> windowIndex;
    std::vector<std::unique_ptr<CLASS_REC>> classes;
    std::map<DWORD, std::shared_ptr<QUEUE>> queues;
    std::vector<std::unique_ptr<HOOK>> hooks;
    WND* pDesktop = nullptr;
    WND* pMessageRoot = nullptr;
    UINT_PTR nextHandle = 0x20000;
    std::unique_ptr<CWindowBackend> pBackend;

    // Input state of the seat; focus, activation and capture are per thread (QUEUE)
    std::deque<RAW_INPUT> rawInput;
    POINT ptCursor{960, 540};          // where the pointer is now
    DWORD fgTid = 0;                   // the foreground thread (0: none, or another program)
    BACKEND_SURFACE displayFocus = 0;  // the surface the display last reported focused (0: none known)
    DWORD lastCaptureTid = 0;          // the thread that set a capture last
    DWORD routingTid = 0;              // the thread routing raw input now
    int nRoutingDepth = 0;
    DWORD dispatchingTid = 0;          // the thread taking the back end's events (under the lock)
    std::vector<std::function<void()>> deferred; // what those events do to windows, run after the lock
    HWND hwndLastMouse = nullptr;
    int nLastHit = HTNOWHERE;
    BYTE asyncKeys[256]{};
    CLICK lastClick;
    MOUSE_TRACK track;
    UINT caretBlinkTime = 530;
    DWORD uiTid = 0;                   // the user-interface thread (0: none yet)
    HCURSOR hCursor = nullptr;
    int nCursorShow = 0;
    UINT dblClickTime = 500;
    HWND hwndLockUpdate = nullptr;
    // The screen DC's inversions (ScreenOverlay.cpp): what shows, and its surface.
    CRegion rgnScreenOverlay;
    BACKEND_SURFACE screenOverlay = 0;

    std::vector<BACKEND_MONITOR> monitors;
    UINT dpi = 96;                     // the DPI the windows were last told

    // CWindowBackendSink
    void OnMouseEvent(const BACKEND_MOUSE_EVENT& event) override;
    void OnKeyEvent(const BACKEND_KEY_EVENT& event) override;
    void OnExpose(BACKEND_SURFACE surface, const RECT& rcSurface) override;
    void OnSurfaceMoved(BACKEND_SURFACE surface, const RECT& rcScreen) override;
    void OnCloseRequest(BACKEND_SURFACE surface) override;
    void OnSurfaceRestored(BACKEND_SURFACE surface) override;
    void OnFocusChanged(BACKEND_SURFACE surface, bool bFocused) override;
    void OnInputGrabbed(BACKEND_SURFACE surface) override;
    void OnSettingsChanged() override;
    void OnClipboardLost() override;
    void WakeUp() override;
};

// The system, started on first use (headless unless a back end was set).
CSystem& Sys();
CWindowBackend& Backend();

WND* FromHandle(HWND hwnd);           // null for stale or foreign values
WND* FromHandleOrDesktop(HWND hwnd);  // null means the desktop
std::shared_ptr<QUEUE> QueueFor(DWORD tid, bool bCreate);
std::shared_ptr<QUEUE> CurrentQueue();
void WakeQueue(DWORD tid);
void WakeAllQueues();
DWORD CurrentTid();

// Time base of messages, timers and double clicks (manual in tests).
ULONGLONG Now();

// Geometry helpers (WindowPos.cpp)
// SetWindowPos on the window's own thread; bScreenMoved reports a move that
// the stored rectangle does not show (SetParent).
BOOL SetWindowPosInternal(WND* w, HWND after, int x, int y, int cx, int cy, UINT flags, bool bScreenMoved);
// TRUE while ShowWindow or SetWindowPos runs on this thread: the activation
// they make does not ask the window about its frame (WM_NCUAHDRAWFRAME).
bool InWindowPlacement();
// ShowWindow on the window's own thread; bMakeVisible false only places a
// hidden window minimised or maximised.
BOOL ShowWindowInternal(WND* w, int cmdShow, bool bMakeVisible);
POINT ClientOriginScreen(const WND* w);     // screen position of the client area's (0,0), unmirrored
// Mirrored (WS_EX_LAYOUTRTL) windows count client x from the right edge.
// Records keep unmirrored rectangles; the calls convert at their edges.
bool IsMirrored(const WND* w);
POINT ClientToScreenPt(const WND* w, POINT p);
POINT ScreenToClientPt(const WND* w, POINT p);
RECT MirrorInParent(const WND* w, const RECT& r);   // a child's rectangle: logical <-> stored (self-inverse)
RECT MirrorInClient(const WND* w, const RECT& r);   // a rectangle of w's client area: logical <-> stored
CRegion MirrorRegionInClient(const WND* w, const CRegion& r);
RECT WindowRectScreen(const WND* w);
RECT ClientRectScreen(const WND* w);
void PlatformInstallAppBars();             // SHAppBarMessage's register (AppBars.cpp)
void RefitMaximizedWindows();              // after a work-area change (WindowPos.cpp)
WND* TopLevelOf(WND* w);                     // the top-level ancestor (itself for top-level)
bool IsVisibleChain(const WND* w);
void SyncSurface(WND* top);                  // push geometry and visibility to the back end
bool SurfaceShown(const WND* top);           // visible, and for a layered window configured
bool HoldsLayeredPicture(WND* w);            // its top-level shows an UpdateLayeredWindow picture
void LayeredStyleChanged(WND* top);          // WS_EX_LAYERED was set or cleared
void EnsureSurface(WND* top);
void DestroySurface(WND* top);
void PlatformUpdateSurfaceIcons(WND* top);    // the window's or its class's icon to the back end
void KeepScreenOverlayOnTop();                // the screen DC's overlay above every surface again
void RestackSurfaces();                       // the back end's stacking to the top-level windows' order
void PushSurfaceShape(WND* top);             // the window region (and colour key) to the back end
void PushKeyedShape(WND* top);               // a colour-keyed window's shape after its pixels changed
HWND HitTestPoint(POINT ptScreen, int* pHit, WND** ppDisabled);
bool IsDescendant(const WND* ancestor, const WND* w);

// Painting helpers (Paint.cpp)
void InvalidateInternal(WND* w, const CRegion* pClientRgn, UINT flags);
void InvalidateParentArea(WND* w, const RECT& rcInParentClient);
WND* FindWindowToPaint(DWORD tid);
void PresentDirty(WND* top);
void MarkBufferDirty(WND* top, const RECT& rcBuffer);
void MarkBufferDirty(WND* top, const CRegion& rgnBuffer);
// While one lives on this thread, presents wait for the last one's end: one
// present per window rather than one after every part drawn.
class CPresentHold {
public:
    CPresentHold();
    ~CPresentHold();
    CPresentHold(const CPresentHold&) = delete;
    CPresentHold& operator=(const CPresentHold&) = delete;
};
// While one lives on this thread, a window DC of `w` released marks only
// what lies in `rgnFrame` (buffer coordinates): the non-client painters
// draw nowhere else, and the client's pixels are on the screen already.
class CFramePaintScope {
public:
    CFramePaintScope(WND* w, const CRegion& rgnFrame);
    ~CFramePaintScope();
    CFramePaintScope(const CFramePaintScope&) = delete;
    CFramePaintScope& operator=(const CFramePaintScope&) = delete;
};
CRegion VisibleRegion(WND* w, bool bWindowDC, DWORD dcxFlags); // buffer coordinates of the top-level
POINT BufferOrigin(WND* w, bool bWindowDC);

// Input helpers (Input.cpp)
bool RouteRawInput(QUEUE& q, const RAW_INPUT& raw); // true when a message went into some queue
void OnWindowGone(WND* w);                           // focus, capture, active fix-ups before destruction
// Capture and (with bMoveFocus) a child's focus leave a hidden window; with
// bActivateOther an active top-level window also hands the activation on
// (ShowWindow, DestroyWindow). SetWindowPos moves the focus itself, after
// WM_WINDOWPOSCHANGED.
void OnWindowHidden(WND* w, bool bActivateOther, bool bMoveFocus = true);
// Where the focus goes when a top-level window is activated: back to the
// descendant that had it last while that can still take it, else the window.
HWND FocusToRestore(WND* top);
// Activates w's top-level window in its thread. The thread becomes the
// foreground thread when bForeground (user input, SetForegroundWindow), when
// it already is, or when no thread holds the foreground; otherwise the
// activation stays inside the thread. Other threads do their part when they
// next take their messages.
void ActivateWindow(WND* w, int how, bool bForeground = false);
// A top-level window just shown that is already the foreground thread's
// active window asks the display for the focus (asked while hidden, the
// display had nothing to focus).
void FocusDisplayOnShow(WND* top);
// A thread's focus, active window and capture (null when none or stale).
HWND FocusOf(DWORD tid);
HWND ActiveOf(DWORD tid);
HWND CaptureOf(DWORD tid);
WND* EffectiveCaptureWindow(); // the capture that steers the mouse (the pointer grab follows it)
// Without a capture the pointer grab follows a shown never-activated popup
// of the foreground thread, so that presses outside the program reach it.
void RefreshMenuPointerGrab();
HWND ForegroundHwnd();

// Caret (Caret.cpp)
void CaretBlink(DWORD tid);          // flips the caret of the thread's window when due
ULONGLONG CaretNextBlink(DWORD tid); // when that is (~0 when never)
// Watching the system clocks (ClockWatch.cpp): a jumped wall clock and a
// resume are announced to the top-level windows by the user-interface thread.
bool ClockWatchPoll(DWORD tid);
void ApplyKeyToState(BYTE* keys, UINT vk, UINT scan, bool extended, bool down);        // true when it posted announcements
ULONGLONG ClockWatchNextPoll(DWORD tid);

// Messages (MessageQueue.cpp)
LRESULT CallProc(WND* w, WNDPROC proc, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendTo(WND* w, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallHooks(int idHook, int code, WPARAM wParam, LPARAM lParam, bool* pCalled = nullptr);
// Takes the back end's events. What they do to windows (messages, which may
// wait for other threads) runs once the lock is released.
void DispatchBackendEvents();
// Keeps `fn` for after the event dispatch when called from it; false when
// not dispatching (the caller runs it at once).
bool DeferFromDispatch(std::function<void()> fn);
// Runs `fn` on thread `tid` as a sent message would: at once on this thread,
// else waiting for that thread (running sends that reach this one
// meanwhile); 0 when the thread is gone. Never call it holding the lock.
LRESULT RunOnThread(DWORD tid, std::function<LRESULT()> fn);
// Queues `fn` for thread `tid` without waiting (also for this thread): it
// runs when the thread next takes its messages. False when the thread is gone.
bool PostToThread(DWORD tid, std::function<LRESULT()> fn);
void RemoveWindowMessages(WND* w);
void KillWindowTimers(WND* w);

// Window tree (Window.cpp)
void LinkWindow(WND* w, WND* parent, HWND insertAfter);
void UnlinkWindow(WND* w);
UINT RegisterAtom(const std::wstring& name); // shared by window messages and clipboard formats
bool AtomName(UINT atom, std::wstring& name);

// Non-client frame defaults (NonClient.cpp)
LRESULT DefNcCalcSize(WND* w, bool bCalcValid, RECT* pRect);
LRESULT DefNcHitTest(WND* w, POINT ptScreen);
void DefNcPaint(WND* w);
// The menu bar (MenuBar.cpp); rectangles in window coordinates.
struct MENUBAR_ITEM {
    UINT pos = 0;
    RECT rc{};
    UINT id = 0;
    HMENU hSub = nullptr;
    HBITMAP bmp = nullptr;
    ULONG_PTR data = 0;
    UINT type = 0;
    UINT state = 0;
    std::wstring text;
};
RECT MenuBarRect(WND* w); // empty without a menu bar
std::vector<MENUBAR_ITEM> MenuBarItems(WND* w, const RECT& rcBar);
// The bar's height for a width: one row per line its items wrap onto.
int MenuBarHeight(WND* w, int cxBar);
void PaintMenuBarBitmaps(WND* w, const std::vector<MENUBAR_ITEM>& items, const std::function<void(const RECT&, COLORREF)>& fill);
void PaintMenuBarThroughDC(WND* w, const std::vector<MENUBAR_ITEM>& items);
// Holds a pressed button (caption or menu-bar button) until the left button
// comes up: answers whether it came up over the button (isInside, given the
// pointer in screen coordinates); Escape, a lost capture or a destroyed window
// answer false.
bool TrackButtonPress(HWND hWnd, const std::function<bool(POINT ptScreen)>& isInside);
// A window's small icon (its own, its class's, else the application icon)
// at (x, y) of a DC, through the drawing layer's icon drawer.
void DrawSmallIcon(HDC dc, WND* owner, int x, int y);
bool MenuBarClick(WND* w, POINT ptScreen, const RECT& rcBar);
// Paints the menu bar again (the hot item's state changed).
void RepaintMenuBar(WND* w);
// The menu loop over a window's bar and system menu (PopupMenu.cpp),
// entered by a click on an item (`value` its position), Alt or F10 alone,
// or Alt+letter (`value` the character).
enum class MENUBAR_START { Click, Keys, Letter };
bool TrackMenuBar(WND* w, MENUBAR_START how, UINT value);
// The bar item this thread's menu loop shows selected (-1: none), whether
// its popup is open and whether the loop runs from the keyboard.
int MenuBarHotItem(HWND hwnd, bool& bOpen, bool& bKeyboard);
bool MenuLoopShowsMnemonics(HWND hwnd);
void PaintFrame(WND* w, CBackBuffer& buf, POINT org, CRegion clip);
void GetMinMaxInfo(WND* w, MINMAXINFO* mmi);

// Colours of class brushes: COLOR_x + 1 values, system brushes, else the
// drawing layer's answer.
bool BrushColor(HBRUSH brush, COLORREF& color);

// Menus (Menu.cpp)
void DestroyWindowMenus(WND* w);
// The window's system menu with its items enabled for the window's state.
HMENU PrepareSystemMenu(WND* w);

} // namespace ws
