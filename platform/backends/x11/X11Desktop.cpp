/*
 * Reads from the root window and RandR what the back end must know about the desktop: monitors
 * with their work areas, the DPI, and what the window manager and compositor offer. Monitors and
 * DPI are cached; HandleEvent drops a cache when its source changes, and the next getter reads it
 * again. The notices for this arrive only after SelectChangeNotices, which needs Init first. The
 * window manager and compositor queries are not cached and ask the server on each call.
 */
#include "X11Desktop.h"

#include "Utf16.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

void CX11Desktop::Init(Display* pDisplay, int screen)
{
    m_pDisplay = pDisplay;
    m_screen = screen;
    m_root = RootWindow(pDisplay, screen);
    char compositor[32];
    // Compositors register per screen, so screen 0 gives _NET_WM_CM_S0. The prefix has 12
    // characters and an int at most 11, so 32 bytes suffice.
    std::snprintf(compositor, sizeof compositor, "_NET_WM_CM_S%d", screen);
    const char* names[] = {"_NET_WORKAREA", "_NET_CURRENT_DESKTOP", "RESOURCE_MANAGER", "_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", compositor};
    Atom atoms[6];
    // The atoms come back in the order of `names`, which the indices below rely on.
    XInternAtoms(pDisplay, const_cast<char**>(names), 6, False, atoms);
    m_workArea = atoms[0];
    m_currentDesktop = atoms[1];
    m_resourceManager = atoms[2];
    m_supported = atoms[3];
    m_supportingCheck = atoms[4];
    m_compositor = atoms[5];
    int errorBase = 0, major = 0, minor = 0;
    // Monitors as such came with RandR 1.5.
    m_bRandr = XRRQueryExtension(m_pDisplay, &m_randrEventBase, &errorBase) && XRRQueryVersion(m_pDisplay, &major, &minor) &&
               (major > 1 || (major == 1 && minor >= 5));
}

void CX11Desktop::SelectChangeNotices()
{
    // XSelectInput replaces this client's whole mask on the root window, so any further root
    // events must be added to this call.
    XSelectInput(m_pDisplay, m_root, PropertyChangeMask);
    if (m_bRandr)
        XRRSelectInput(m_pDisplay, m_root, RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
}

bool CX11Desktop::HandleEvent(XEvent& ev)
{
    if (m_bRandr && (ev.type == m_randrEventBase + RRScreenChangeNotify || ev.type == m_randrEventBase + RRNotify)) {
        // Refreshes the screen size Xlib keeps, which DisplayWidth and DisplayHeight return in the
        // fallback of GetMonitors.
        XRRUpdateConfiguration(&ev);
        m_bMonitorsValid = false;
        return true;
    }
    if (ev.type != PropertyNotify || ev.xproperty.window != m_root)
        return false;
    if (ev.xproperty.atom == m_workArea) {
        m_bMonitorsValid = false;
        return true;
    }
    if (ev.xproperty.atom == m_resourceManager) {
        // Zero means "not read yet" and makes the next GetDpi read the property again.
        m_dpi = 0;
        return true;
    }
    return false;
}

// The list is never empty, exactly the first entry is sure to be primary, and each entry has a
// name and a work area.
std::vector<BACKEND_MONITOR> CX11Desktop::GetMonitors()
{
    if (m_bMonitorsValid)
        return m_monitors;
    m_monitors.clear();
    if (m_bRandr) {
        int n = 0;
        if (XRRMonitorInfo* info = XRRGetMonitors(m_pDisplay, m_root, True, &n)) {
            for (int i = 0; i < n; ++i) {
                BACKEND_MONITOR m;
                m.rcMonitor = RECT{info[i].x, info[i].y, info[i].x + info[i].width, info[i].y + info[i].height};
                m.bPrimary = info[i].primary;
                if (char* name = info[i].name != None ? XGetAtomName(m_pDisplay, info[i].name) : nullptr) {
                    m.strName = PlatformUtf8ToWide(name);
                    XFree(name);
                }
                m_monitors.push_back(m);
            }
            XRRFreeMonitors(info);
        }
    }
    // Without RandR 1.5, or when it lists no monitor, the whole X screen stands in as one.
    if (m_monitors.empty()) {
        BACKEND_MONITOR m;
        m.rcMonitor = RECT{0, 0, DisplayWidth(m_pDisplay, m_screen), DisplayHeight(m_pDisplay, m_screen)};
        m.bPrimary = true;
        m_monitors.push_back(m);
    }
    if (std::none_of(m_monitors.begin(), m_monitors.end(), [](const BACKEND_MONITOR& m) { return m.bPrimary; }))
        m_monitors.front().bPrimary = true;
    // The primary monitor comes first, as callers take the first as primary.
    std::stable_partition(m_monitors.begin(), m_monitors.end(), [](const BACKEND_MONITOR& m) { return m.bPrimary; });
    // Numbered after the sort, so an unnamed primary becomes DISPLAY1 and an unnamed monitor in
    // second place DISPLAY2.
    for (size_t i = 0; i < m_monitors.size(); ++i)
        if (m_monitors[i].strName.empty())
            m_monitors[i].strName = L"DISPLAY" + std::to_wstring(i + 1);

    // The desktop's work area (one rectangle over all monitors), cut to each.
    RECT work{};
    bool bWork = false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Stays 0, the first desktop, when the window manager does not publish the current one.
    long desktop = 0;
    if (XGetWindowProperty(m_pDisplay, m_root, m_currentDesktop, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (format == 32 && count == 1)
            desktop = reinterpret_cast<const long*>(data)[0];
        XFree(data);
    }
    // The old buffer is freed, so the pointer is reset before the next call's result is tested.
    data = nullptr;
    if (XGetWindowProperty(m_pDisplay, m_root, m_workArea, 0, 4 * 64, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        const auto* v = reinterpret_cast<const long*>(data);
        if (format == 32 && count >= 4) {
            // Each desktop has four values. A count of 8 means two desktops, so desktop 1 uses
            // v[4] to v[7], and an index of 5 falls back to desktop 0.
            const unsigned long i = (desktop >= 0 && static_cast<unsigned long>(desktop) < count / 4) ? static_cast<unsigned long>(desktop) : 0;
            // The property holds x, y, width and height: 0, 30, 1920, 1050 becomes the edges 0,
            // 30, 1920, 1080.
            work = RECT{static_cast<LONG>(v[i * 4]), static_cast<LONG>(v[i * 4 + 1]), static_cast<LONG>(v[i * 4] + v[i * 4 + 2]),
                        static_cast<LONG>(v[i * 4 + 1] + v[i * 4 + 3])};
            bWork = work.right > work.left && work.bottom > work.top;
        }
        XFree(data);
    }
    for (BACKEND_MONITOR& m : m_monitors) {
        m.rcWork = m.rcMonitor;
        if (bWork) {
            // A monitor spanning 1920 to 3840 across and 0 to 1080 down, with a work area of 0,
            // 30, 3840, 1080, gets 1920, 30, 3840, 1080. If the two do not overlap, the full
            // monitor rectangle stays.
            RECT r{std::max(m.rcMonitor.left, work.left), std::max(m.rcMonitor.top, work.top), std::min(m.rcMonitor.right, work.right),
                   std::min(m.rcMonitor.bottom, work.bottom)};
            if (r.right > r.left && r.bottom > r.top)
                m.rcWork = r;
        }
    }
    m_bMonitorsValid = true;
    return m_monitors;
}

UINT CX11Desktop::GetDpi()
{
    if (m_dpi)
        return m_dpi;
    // Set before the read, so that a missing or unusable setting is cached as the default and not
    // looked up on each call.
    m_dpi = kDefaultDpi;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The resource database is read afresh: it changes while we run.
    if (XGetWindowProperty(m_pDisplay, m_root, m_resourceManager, 0, 1 << 18, False, XA_STRING, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (format == 8) {
            std::string db(reinterpret_cast<const char*>(data), count);
            size_t pos = 0;
            while (pos < db.size()) {
                size_t end = db.find('\n', pos);
                if (end == std::string::npos)
                    end = db.size();
                const std::string line = db.substr(pos, end - pos);
                // For a last line without a newline this passes the end of the string, which ends
                // the loop.
                pos = end + 1;
                if (line.rfind("Xft.dpi:", 0) != 0)
                    continue;
                // Skips the 8 characters of "Xft.dpi:"; strtod skips the blanks after it and gives
                // 0 for text that is no number, which the range test rejects.
                const double dpi = std::strtod(line.c_str() + 8, nullptr);
                // 119.6 is rounded to 120. The loop goes on after a match, so the last valid line
                // wins.
                if (dpi >= 48 && dpi <= 480) // beyond these it is a broken setting
                    m_dpi = static_cast<UINT>(dpi + 0.5);
            }
        }
        XFree(data);
    }
    return m_dpi;
}

bool CX11Desktop::WindowManagerSupports(Atom atom)
{
    // A window manager is there when the check window names itself too.
    auto readWindow = [this](Window w, Window& out) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        out = 0;
        if (XGetWindowProperty(m_pDisplay, w, m_supportingCheck, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            if (type == XA_WINDOW && format == 32 && count == 1)
                out = static_cast<Window>(reinterpret_cast<unsigned long*>(data)[0]);
            XFree(data);
        }
        return out != 0;
    };
    Window check = 0, self = 0;
    // The root properties can outlive the window manager that wrote them, so the list of supported
    // atoms is read only after this check.
    if (!readWindow(m_root, check) || !readWindow(check, self) || self != check)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool bFound = false;
    if (XGetWindowProperty(m_pDisplay, m_root, m_supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (type == XA_ATOM && format == 32) {
            // Xlib hands over format 32 items as longs, also where a long has 64 bits, so they are
            // not read as 32-bit integers.
            const auto* atoms = reinterpret_cast<const unsigned long*>(data);
            bFound = std::find(atoms, atoms + count, atom) != atoms + count;
        }
        XFree(data);
    }
    return bFound;
}

// A running compositor holds this screen's selection, so having an owner is the whole test.
bool CX11Desktop::CompositorPresent()
{
    return XGetSelectionOwner(m_pDisplay, m_compositor) != None;
}
