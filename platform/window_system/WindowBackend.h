// The narrow interface between the window system and a display back end.
//
// The window system owns everything a program sees: the window tree, the
// message queues, non-client areas, update regions, and one 32-bit BGRA back
// buffer per top-level window into which all painting (child windows
// included) goes. A back end only has to:
//   - keep one native surface per visible top-level window (popups included):
//     create, destroy, show/hide, move/size, restack, title, shape, opacity;
//   - put rectangles of a back buffer on the screen (Present);
//   - report what happens on the display to the sink: pointer and key events
//     in screen coordinates, exposed areas, geometry changes it did not ask
//     for (a window manager moved the window), close requests, focus changes;
//   - answer pointer position, cursor shape, pointer grab, clipboard text,
//     monitor layout and DPI, and optionally run a native move/resize.
// Threading: the window system serialises its calls into a back end under
// one lock; they come from the threads that own windows (normally only the
// user-interface thread). Sink calls are made from DispatchEvents, except
// CWindowBackendSink::WakeUp, which a back end may call from any thread
// (e.g. a reader thread polling its display connection) so that the
// user-interface thread calls DispatchEvents soon.
// Start-up: the program installs its back end with PlatformSetWindowBackend
// (WindowSystem.h) before the first window; without that, headless is used.
// Coordinates: screen pixels for surfaces and the pointer, surface pixels
// (0,0 = the window's top-left corner, non-client area included) for
// Present, OnExpose and shapes. The headless back end is the reference
// implementation; tests/platform/backends/DemoScene.h is the scene every
// back end should show.
// This header stays free of any display-system header.
#pragma once

#include "WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CBackBuffer;

using BACKEND_SURFACE = std::uintptr_t; // 0 = none

enum class BackendSurfaceKind {
    TopLevel, // an ordinary framed or frameless window; takes focus
    Popup,    // menus, tooltips, drop-downs: no decoration, never takes focus
};

struct BACKEND_SURFACE_DESC {
    BackendSurfaceKind kind = BackendSurfaceKind::TopLevel;
    RECT rcScreen{};            // window rectangle, non-client area included
    bool bTopmost = false;
    bool bToolWindow = false;   // keep off task bars
    bool bDialog = false;       // a dialog box: the window manager treats it as one
    bool bFixedSize = false;    // no sizing border: the size is its own minimum and maximum
    // A popup that floats beside its owner (a tool frame holding panes): kind
    // TopLevel, managed and focusable but undecorated, off the task bar,
    // transient for its owner; moved often while the pointer is grabbed.
    bool bFloating = false;
    BACKEND_SURFACE owner = 0;  // transient-for hint
    bool bInputTransparent = false; // the pointer goes through it to what lies under it
    std::wstring strTitle;
};

enum class BackendSurfaceState { Normal, Minimized, Maximized };

enum class BackendMouseKind { Move, ButtonDown, ButtonUp, Wheel, HWheel, Leave };
enum class BackendButton { None, Left, Right, Middle, X1, X2 };

struct BACKEND_MOUSE_EVENT {
    BackendMouseKind kind = BackendMouseKind::Move;
    BackendButton button = BackendButton::None;
    POINT ptScreen{};
    int nWheelDelta = 0;        // in WHEEL_DELTA (120) units per notch
    BACKEND_SURFACE surface = 0; // the surface under the pointer, when known
};

struct BACKEND_KEY_EVENT {
    bool bDown = true;
    bool bRepeat = false;
    UINT vk = 0;                // virtual-key code
    UINT scanCode = 0;
    bool bExtended = false;
    wchar_t chText = 0;         // the character the key produces with the current modifiers, 0 if none
};

struct BACKEND_MONITOR {
    RECT rcMonitor{};
    RECT rcWork{};
    bool bPrimary = false;
    std::wstring strName;
};

// The system's task bar: the screen edge it sits on (ABE_LEFT 0, ABE_TOP 1,
// ABE_RIGHT 2, ABE_BOTTOM 3), its rectangle, and whether it hides itself.
struct BACKEND_TASKBAR {
    RECT rc{};
    UINT uEdge = 3;
    bool bAutoHide = false;
};

// Implemented by the window system; the back end reports to it.
// One picture of a window icon: cx x cy pixels, 0xAARRGGBB with straight
// alpha, rows top-down.
struct BACKEND_ICON_IMAGE {
    int cx = 0;
    int cy = 0;
    std::vector<std::uint32_t> argb;
};

// A cursor of a resource module: its picture (premultiplied or not, alpha
// 0 transparent) and hot spot.
struct BACKEND_CURSOR_IMAGE {
    BACKEND_ICON_IMAGE picture;
    POINT ptHotSpot{0, 0};
};

class CWindowBackendSink {
public:
    virtual ~CWindowBackendSink() = default;
    virtual void OnMouseEvent(const BACKEND_MOUSE_EVENT& event) = 0;
    virtual void OnKeyEvent(const BACKEND_KEY_EVENT& event) = 0;
    // Part of the surface's pixels were lost and must be presented again.
    virtual void OnExpose(BACKEND_SURFACE surface, const RECT& rcSurface) = 0;
    // The display moved or sized the surface on its own (window manager).
    virtual void OnSurfaceMoved(BACKEND_SURFACE surface, const RECT& rcScreen) = 0;
    virtual void OnCloseRequest(BACKEND_SURFACE surface) = 0;
    // The display brought a minimised surface back on its own (the user
    // restored it through the window manager).
    virtual void OnSurfaceRestored(BACKEND_SURFACE) {}
    virtual void OnFocusChanged(BACKEND_SURFACE surface, bool bFocused) = 0;
    // Another program grabbed the keyboard from the focused surface (a
    // window manager's own move, a task switcher): drags and menus held by
    // the capture end. The focus comes back when that grab ends.
    virtual void OnInputGrabbed(BACKEND_SURFACE) {}
    // Monitors, DPI or colours changed.
    virtual void OnSettingsChanged() = 0;
    // Another program took the shared clipboard from us.
    virtual void OnClipboardLost() {}
    // Any thread: there are events to dispatch.
    virtual void WakeUp() = 0;
};

class CWindowBackend {
public:
    virtual ~CWindowBackend() = default;

    virtual const char* GetName() const = 0;
    // Called once before any other call; the sink outlives the back end's use.
    virtual bool Start(CWindowBackendSink* pSink) = 0;
    // Delivers pending display events to the sink; never blocks.
    virtual void DispatchEvents() = 0;

    // Surfaces
    virtual BACKEND_SURFACE CreateSurface(const BACKEND_SURFACE_DESC& desc) = 0;
    virtual void DestroySurface(BACKEND_SURFACE surface) = 0;
    virtual void ShowSurface(BACKEND_SURFACE surface, bool bShow) = 0;
    virtual void SetSurfaceRect(BACKEND_SURFACE surface, const RECT& rcScreen) = 0;
    // Put the surface directly below `above` (0: on top of its layer).
    virtual void RestackSurface(BACKEND_SURFACE surface, BACKEND_SURFACE above) = 0;
    virtual void SetSurfaceTitle(BACKEND_SURFACE surface, const std::wstring& strTitle) = 0;
    // Visible part in surface coordinates; empty vector = unshaped.
    virtual void SetSurfaceShape(BACKEND_SURFACE surface, const std::vector<RECT>& rects) = 0;
    // 255 = opaque. Per-pixel alpha comes from the back buffer when bPerPixel.
    virtual void SetSurfaceOpacity(BACKEND_SURFACE surface, BYTE alpha, bool bPerPixel) = 0;
    virtual void FocusSurface(BACKEND_SURFACE surface) = 0;
    // Minimised surfaces are iconified by the display; the rectangle given
    // before stays the restored one.
    virtual void SetSurfaceState(BACKEND_SURFACE surface, BackendSurfaceState state) = 0;
    // The window covers its monitor without caption or border: the display
    // should show it as a full-screen window (above panels and docks), or
    // no longer. The window system calls it after moving the surface onto
    // the monitor's rectangle and before moving it off. Default: nothing.
    virtual void SetSurfaceFullScreen(BACKEND_SURFACE surface, bool bFullScreen) { (void)surface, (void)bFullScreen; }
    // An application bar docked at a screen edge (ABE_*) keeps rcStrip
    // (screen) out of the work area; edge -1 gives the strip back. The back
    // end reports the new work area through the sink's OnSettingsChanged.
    // Default: nothing (the work area stays as the display has it).
    virtual void SetSurfaceDockStrip(BACKEND_SURFACE surface, int nEdge, const RECT& rcStrip)
    {
        (void)surface, (void)nEdge, (void)rcStrip;
    }
    // FlashWindow: the surface asks for the user's attention (the task bar
    // entry flashes) until it is next focused, when the back end drops the
    // request itself; false drops it earlier. Default: nothing.
    virtual void SetSurfaceAttention(BACKEND_SURFACE surface, bool bDemands) { (void)surface, (void)bDemands; }
    // The pictures of a top-level window's icon for the desktop (task
    // switcher, panel, title bar), smallest first; empty: no icon. Default:
    // nothing.
    virtual void SetSurfaceIcons(BACKEND_SURFACE surface, const std::vector<BACKEND_ICON_IMAGE>& images)
    {
        (void)surface, (void)images;
    }
    // Copies the rectangle (surface coordinates) of the buffer to the screen.
    virtual void Present(BACKEND_SURFACE surface, const CBackBuffer& buffer, const RECT& rcDirty) = 0;
    // Native move/resize by the window manager (hitTest is an HT* code).
    // False: not supported, the window system tracks the pointer itself.
    // When it answers true, the window system runs no drag loop of its own
    // and learns the new rectangle through OnSurfaceMoved.
    virtual bool BeginNativeMoveResize(BACKEND_SURFACE surface, int hitTest, POINT ptScreen) = 0;
    // Whether the move or size begun above still goes on. The display sends
    // no end of it, so the window system asks until the answer is false.
    virtual bool IsNativeMoveResizeActive(BACKEND_SURFACE) { return false; }

    // Pointer
    virtual POINT GetCursorPos() = 0;
    virtual void SetCursorPos(POINT ptScreen) = 0;
    // A standard cursor id (the IDC_* numbers, e.g. 32512 arrow); 0 hides it.
    virtual void SetCursorShape(UINT idcStandard) = 0;
    // A resource cursor by its picture; uiResourceId names it (0 when not
    // known) and keys any cache. Without a way to show pictures: the arrow.
    virtual void SetCursorImage(UINT /*uiResourceId*/, const BACKEND_CURSOR_IMAGE& /*image*/) { SetCursorShape(32512); }
    // Grab the pointer for the surface while a window has the capture (0 releases).
    virtual void SetPointerGrab(BACKEND_SURFACE surface) = 0;

    // System
    virtual std::vector<BACKEND_MONITOR> GetMonitors() = 0;
    // The task bar; false when there is none. The default takes the widest
    // strip the primary monitor's work area leaves free (a panel or dock),
    // which never hides itself.
    virtual bool GetTaskbar(BACKEND_TASKBAR& bar)
    {
        for (const BACKEND_MONITOR& m : GetMonitors()) {
            if (!m.bPrimary)
                continue;
            const RECT& a = m.rcMonitor;
            const RECT& w = m.rcWork;
            // Strips in ABE_* order; the widest wins, the bottom on a tie.
            const RECT strips[4] = {{a.left, a.top, w.left, a.bottom}, {a.left, a.top, a.right, w.top},
                                    {w.right, a.top, a.right, a.bottom}, {a.left, w.bottom, a.right, a.bottom}};
            const LONG depth[4] = {w.left - a.left, w.top - a.top, a.right - w.right, a.bottom - w.bottom};
            UINT best = 3;
            for (UINT e : {1u, 0u, 2u})
                if (depth[e] > depth[best])
                    best = e;
            if (depth[best] <= 0)
                return false;
            bar.rc = strips[best];
            bar.uEdge = best;
            bar.bAutoHide = false;
            return true;
        }
        return false;
    }
    virtual UINT GetDpi() = 0;
    virtual void Beep() = 0;
    // The display's own pixel at a screen point (what the user sees, other
    // programs included), for a colour picked on purpose; false when the
    // back end has no display to read (headless).
    virtual bool ReadDisplayPixel(POINT /*ptScreen*/, COLORREF& /*color*/) { return false; }
    // Clipboard text shared with other programs; false when unavailable.
    virtual bool SetClipboardText(std::wstring strText) = 0;
    virtual bool GetClipboardText(std::wstring& strText) = 0;
    // Further formats shared with other programs, by target name ("text/html",
    // a registered format's own name). EmptyClipboardOffer withdraws the text
    // and the formats we offer; SetClipboardFormats replaces the formats
    // (claiming the clipboard when they are not empty). The readers answer
    // another program's data; false when it offers none.
    virtual void EmptyClipboardOffer() {}
    virtual bool SetClipboardFormats(std::vector<std::pair<std::string, std::string>> formats) { return false; }
    virtual bool HasClipboardFormat(const std::string& target) { return false; }
    virtual bool GetClipboardFormat(const std::string& target, std::string& bytes) { return false; }

    // Keyboard layout, for questions asked without a key event. The defaults
    // know none; the window system then answers from its US English table.
    // The layout's identifier (0x04090409 for US English), 0 when unknown.
    virtual UINT GetKeyboardLayoutId() { return 0; }
    // What the key types with the modifiers of `keyState` (256 bytes, as
    // GetKeyboardState): the count of characters, 0 none, -1 a dead key
    // (`text` = its accent), -2 not known. Must agree with the chText of
    // the back end's key events.
    virtual int KeyText(UINT vk, UINT scanCode, const BYTE* keyState, std::wstring& text)
    {
        (void)vk, (void)scanCode, (void)keyState, (void)text;
        return -2;
    }
    // MapVirtualKeyEx's translations (MAPVK_*); false when not known.
    virtual bool MapKey(UINT code, UINT mapType, UINT& result)
    {
        (void)code, (void)mapType, (void)result;
        return false;
    }
};
