// The register of application bars behind SHAppBarMessage: bars that asked
// for a screen edge, the strips they keep from other windows, and the
// auto-hide bar of each edge. Strips come off the primary monitor's work
// area through the back end, which tells every window as of a display
// change; the other bars hear ABN_POSCHANGED.
#include "WindowInternal.h"
#include "WindowSystem.h"

#include "ShellApi.h"
#include "WinShellDefs.h"

#include <algorithm>
#include <mutex>
#include <vector>

using namespace ws;

namespace {

struct APPBAR {
    HWND hwnd = nullptr;
    UINT uCallback = 0;
    int nEdge = -1; // the edge its strip was granted on, -1 none
    RECT rcStrip{};
};

struct REGISTER {
    std::vector<APPBAR> bars;
    HWND autoHide[4]{};
};

REGISTER& Register()
{
    static REGISTER r;
    return r;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

APPBAR* FindBar(HWND hwnd)
{
    for (APPBAR& b : Register().bars)
        if (b.hwnd == hwnd)
            return &b;
    return nullptr;
}

BACKEND_SURFACE SurfaceOf(HWND hwnd)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    WND* w = FromHandle(hwnd);
    return w ? TopLevelOf(w)->surface : 0;
}

void ReserveStrip(HWND hwnd, int nEdge, const RECT& rc)
{
    const BACKEND_SURFACE surface = SurfaceOf(hwnd);
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    if (surface && Sys().pBackend)
        Sys().pBackend->SetSurfaceDockStrip(surface, nEdge, rc);
}

// Bars whose window went without ABM_REMOVE (their strip went with the
// surface) leave the register.
void DropDeadBars()
{
    REGISTER& r = Register();
    std::erase_if(r.bars, [](const APPBAR& b) { return !::IsWindow(b.hwnd); });
    for (HWND& h : r.autoHide)
        if (h && !::IsWindow(h))
            h = nullptr;
}

void NotifyOthers(HWND hwndChanged)
{
    for (const APPBAR& b : Register().bars)
        if (b.hwnd != hwndChanged && b.uCallback)
            ::PostMessageW(b.hwnd, b.uCallback, ABN_POSCHANGED, 0);
}

RECT PrimaryMonitor()
{
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi))
        return mi.rcMonitor;
    return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

// The primary monitor less the task bar's strip and the other bars' strips.
RECT FreeArea(HWND hwndAsking)
{
    RECT a = PrimaryMonitor();
    auto cut = [&a](int nEdge, const RECT& r) {
        switch (nEdge) {
        case ABE_LEFT: a.left = std::max(a.left, r.right); break;
        case ABE_TOP: a.top = std::max(a.top, r.bottom); break;
        case ABE_RIGHT: a.right = std::min(a.right, r.left); break;
        case ABE_BOTTOM: a.bottom = std::min(a.bottom, r.top); break;
        default: break;
        }
    };
    APPBARDATA task{};
    task.cbSize = sizeof(task);
    // A display without a task bar of its own reports the widest strip the
    // work area leaves, which may be one of our bars' strips.
    auto isOurs = [](const APPBARDATA& t) {
        for (const APPBAR& b : Register().bars)
            if (b.nEdge == static_cast<int>(t.uEdge) && t.rc.left >= b.rcStrip.left && t.rc.top >= b.rcStrip.top &&
                t.rc.right <= b.rcStrip.right && t.rc.bottom <= b.rcStrip.bottom)
                return true;
        return false;
    };
    if (::SHAppBarMessage(ABM_GETTASKBARPOS, &task) && !(::SHAppBarMessage(ABM_GETSTATE, &task) & ABS_AUTOHIDE) && !isOurs(task))
        cut(static_cast<int>(task.uEdge), task.rc);
    for (const APPBAR& b : Register().bars)
        if (b.hwnd != hwndAsking && b.nEdge >= 0)
            cut(b.nEdge, b.rcStrip);
    return a;
}

void Shift(RECT& rc, LONG dx, LONG dy)
{
    rc.left += dx;
    rc.right += dx;
    rc.top += dy;
    rc.bottom += dy;
}

// Moves the request off the strips taken: its outer edge into the free
// area, its length cut to it; its depth kept.
void QueryPos(APPBARDATA& d)
{
    const RECT a = FreeArea(d.hWnd);
    RECT& rc = d.rc;
    switch (d.uEdge) {
    case ABE_LEFT:
        if (rc.left < a.left)
            Shift(rc, a.left - rc.left, 0);
        break;
    case ABE_TOP:
        if (rc.top < a.top)
            Shift(rc, 0, a.top - rc.top);
        break;
    case ABE_RIGHT:
        if (rc.right > a.right)
            Shift(rc, a.right - rc.right, 0);
        break;
    default:
        if (rc.bottom > a.bottom)
            Shift(rc, 0, a.bottom - rc.bottom);
        break;
    }
    if (d.uEdge == ABE_LEFT || d.uEdge == ABE_RIGHT) {
        rc.top = std::max(rc.top, a.top);
        rc.bottom = std::max(rc.top, std::min(rc.bottom, a.bottom));
    } else {
        rc.left = std::max(rc.left, a.left);
        rc.right = std::max(rc.left, std::min(rc.right, a.right));
    }
}

UINT_PTR AppBarMessage(DWORD message, PAPPBARDATA data)
{
    if (!data || !data->hWnd)
        return 0;
    static std::recursive_mutex lock;
    std::lock_guard<std::recursive_mutex> g(lock);
    DropDeadBars();
    REGISTER& r = Register();
    APPBARDATA& d = *data;
    APPBAR* bar = FindBar(d.hWnd);
    switch (message) {
    case ABM_NEW:
        if (bar || !::IsWindow(d.hWnd))
            return FALSE;
        r.bars.push_back(APPBAR{d.hWnd, d.uCallbackMessage, -1, RECT{}});
        return TRUE;
    case ABM_REMOVE: {
        if (!bar)
            return FALSE;
        const bool bHadStrip = bar->nEdge >= 0;
        std::erase_if(r.bars, [&d](const APPBAR& b) { return b.hwnd == d.hWnd; });
        for (HWND& h : r.autoHide)
            if (h == d.hWnd)
                h = nullptr;
        if (bHadStrip) {
            ReserveStrip(d.hWnd, -1, RECT{});
            NotifyOthers(d.hWnd);
        }
        return TRUE;
    }
    case ABM_QUERYPOS:
    case ABM_SETPOS: {
        if (!bar || d.uEdge > ABE_BOTTOM)
            return FALSE;
        QueryPos(d);
        if (message == ABM_QUERYPOS)
            return TRUE;
        if (bar->nEdge == static_cast<int>(d.uEdge) && SameRect(bar->rcStrip, d.rc))
            return TRUE;
        bar->nEdge = static_cast<int>(d.uEdge);
        bar->rcStrip = d.rc;
        ReserveStrip(d.hWnd, bar->nEdge, d.rc);
        NotifyOthers(d.hWnd);
        return TRUE;
    }
    case ABM_GETAUTOHIDEBAR:
        return d.uEdge <= ABE_BOTTOM ? reinterpret_cast<UINT_PTR>(r.autoHide[d.uEdge]) : 0;
    case ABM_SETAUTOHIDEBAR: {
        if (!bar || d.uEdge > ABE_BOTTOM)
            return FALSE;
        HWND& slot = r.autoHide[d.uEdge];
        if (d.lParam) {
            // One per edge: another window keeps it.
            if (slot && slot != d.hWnd)
                return FALSE;
            for (HWND& h : r.autoHide)
                if (h == d.hWnd)
                    h = nullptr;
            slot = d.hWnd;
            return TRUE;
        }
        if (slot != d.hWnd)
            return FALSE;
        slot = nullptr;
        return TRUE;
    }
    case ABM_ACTIVATE:
    case ABM_WINDOWPOSCHANGED:
        return bar ? TRUE : FALSE;
    default:
        return 0;
    }
}

} // namespace

namespace ws {

void PlatformInstallAppBars()
{
    PlatformSetAppBarHandler(&AppBarMessage);
}

} // namespace ws
