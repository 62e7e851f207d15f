// Announcing changes of the system clocks. Nothing tells a process that the
// wall clock was set or that the machine slept, so the user-interface thread
// compares clocks about once a second: the wall clock against the clock that
// counts suspended time too (they part only when someone sets the time), and
// that clock against the one that stops while suspended (they part only
// across a suspend).
#include "WindowInternal.h"
#include "WindowSystem.h"

#include <time.h>

#include <atomic>
#include <cstdlib>

namespace ws {

namespace {

constexpr ULONGLONG kPollInterval = 1000;
constexpr LONGLONG kJumpThreshold = 2000; // smaller steps are clock slewing, not a change

LONGLONG ReadClock(clockid_t id)
{
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<LONGLONG>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

PLATFORM_SYSTEM_CLOCKS RealClocks()
{
    return PLATFORM_SYSTEM_CLOCKS{ReadClock(CLOCK_REALTIME), ReadClock(CLOCK_MONOTONIC), ReadClock(CLOCK_BOOTTIME)};
}

struct WATCH {
    PLATFORM_SYSTEM_CLOCKS (*source)() = RealClocks;
    bool bBase = false;      // the offsets below are known
    LONGLONG wallOffset = 0; // wall - boot
    LONGLONG sleepOffset = 0; // boot - monotonic
    ULONGLONG nextPoll = 0;
};

WATCH g_watch; // under the window system's lock

bool IsPoller(DWORD tid)
{
    const DWORD ui = Sys().uiTid;
    return ui ? ui == tid : true;
}

void PostToTopLevels(UINT msg, WPARAM wParam)
{
    std::vector<HWND> tops;
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        for (WND* c : Sys().pDesktop->children)
            tops.push_back(c->hwnd);
    }
    for (HWND h : tops)
        PostMessageW(h, msg, wParam, 0);
}

} // namespace

bool ClockWatchPoll(DWORD tid)
{
    bool timeChanged = false, resumed = false;
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        if (!IsPoller(tid) || Now() < g_watch.nextPoll)
            return false;
        g_watch.nextPoll = Now() + kPollInterval;
        const PLATFORM_SYSTEM_CLOCKS c = g_watch.source();
        const LONGLONG wallOffset = c.wall - c.boot, sleepOffset = c.boot - c.monotonic;
        if (g_watch.bBase) {
            timeChanged = std::llabs(wallOffset - g_watch.wallOffset) > kJumpThreshold;
            resumed = sleepOffset - g_watch.sleepOffset > kJumpThreshold;
        }
        g_watch.bBase = true;
        g_watch.wallOffset = wallOffset;
        g_watch.sleepOffset = sleepOffset;
    }
    if (resumed) {
        PostToTopLevels(WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC);
        PostToTopLevels(WM_POWERBROADCAST, PBT_APMRESUMESUSPEND);
    }
    if (timeChanged)
        PostToTopLevels(WM_TIMECHANGE, 0);
    return resumed || timeChanged;
}

ULONGLONG ClockWatchNextPoll(DWORD tid)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    return IsPoller(tid) && !Sys().pDesktop->children.empty() ? g_watch.nextPoll : ~0ull;
}

} // namespace ws

void PlatformSetSystemClocks(PLATFORM_SYSTEM_CLOCKS (*source)())
{
    std::lock_guard<std::recursive_mutex> g(ws::Sys().lock);
    ws::g_watch.source = source ? source : ws::RealClocks;
    ws::g_watch.bBase = false;
    ws::g_watch.nextPoll = 0;
}
