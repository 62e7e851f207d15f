// What the X server and the window manager tell about the desktop: the
// monitors (RandR), the work area, the DPI in the resource database, and
// which window-manager and compositor features are there. Read on demand and
// kept until a change notice arrives.
#pragma once

#include "WindowBackend.h"

#include <X11/Xlib.h>

#include <vector>

class CX11Desktop {
public:
    void Init(Display* pDisplay, int screen);
    // Asks for the notices HandleEvent looks for.
    void SelectChangeNotices();
    // True when the event announced a change (the caches are dropped).
    bool HandleEvent(XEvent& ev);

    std::vector<BACKEND_MONITOR> GetMonitors();
    UINT GetDpi();
    // A window manager is running and lists `atom` in _NET_SUPPORTED.
    bool WindowManagerSupports(Atom atom);
    bool CompositorPresent();

    static constexpr UINT kDefaultDpi = 96;

private:
    Display* m_pDisplay = nullptr;
    int m_screen = 0;
    Window m_root = 0;
    Atom m_workArea = 0, m_currentDesktop = 0, m_resourceManager = 0, m_supported = 0, m_supportingCheck = 0, m_compositor = 0;
    bool m_bRandr = false;
    int m_randrEventBase = 0;
    bool m_bMonitorsValid = false;
    std::vector<BACKEND_MONITOR> m_monitors;
    UINT m_dpi = 0;
};
