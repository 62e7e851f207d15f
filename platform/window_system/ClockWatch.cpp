// Announcing changes of the system clocks: the wall clock set, or the
// machine resumed. The user-interface thread compares clocks: the wall clock
// against the clock that counts suspended time too (they part only when
// someone sets the time), and that clock against the one that stops while
// suspended (they part only across a suspend). It compares them when the
// kernel says a clock was set, which it also says on resume (a timer that
// is cancelled on a clock change), so an idle thread sleeps untimed. Where
// no such timer can be made, and for a stand-in source of clocks (tests),
// the clocks are compared about once a second instead.
#include "Kernel.h"
#include "WindowInternal.h"
#include "WindowSystem.h"

#include <errno.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <thread>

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
    // Told by the kernel: 0 not tried yet, 1 watching, -1 not available.
    int notices = 0;
    bool bNoticed = false; // a clock was set since the last comparison
    DWORD noticeTid = 0;   // the thread to wake for it
};

WATCH g_watch; // under the window system's lock

bool Told()
{
    return g_watch.notices > 0 && g_watch.source == RealClocks;
}

// Under the lock: how the clocks parted from the last comparison's offsets
// (each by more than slewing does).
struct JUMP {
    bool bTimeChanged = false;
    bool bResumed = false;
    bool Any() const { return bTimeChanged || bResumed; }
};

JUMP Compare(const PLATFORM_SYSTEM_CLOCKS& c)
{
    const LONGLONG wallOffset = c.wall - c.boot, sleepOffset = c.boot - c.monotonic;
    return JUMP{std::llabs(wallOffset - g_watch.wallOffset) > kJumpThreshold,
                sleepOffset - g_watch.sleepOffset > kJumpThreshold};
}

// Waits for the kernel's word that a clock was set (or the machine resumed)
// and wakes the comparing thread. Lives for the process.
void NoticeLoop(int fd)
{
    for (;;) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        itimerspec far{};
        far.it_value.tv_sec = now.tv_sec + 100LL * 365 * 86400; // never due
        if (timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) < 0)
            break;
        std::uint64_t n = 0;
        const ssize_t r = read(fd, &n, sizeof n);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 && errno != ECANCELED)
            break;
        // A virtual machine may step its clock many times a second by a few
        // milliseconds; only a step the comparison would report wakes the
        // interface thread.
        const PLATFORM_SYSTEM_CLOCKS c = RealClocks();
        std::shared_ptr<QUEUE> q;
        {
            std::lock_guard<std::recursive_mutex> g(Sys().lock);
            if (g_watch.bBase && !Compare(c).Any())
                continue;
            g_watch.bNoticed = true;
            q = QueueFor(g_watch.noticeTid, false);
        }
        if (q)
            SetEvent(q->hWake);
    }
    close(fd);
    // The notices stopped: fall back to comparing once a second.
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    g_watch.notices = -1;
    g_watch.bNoticed = true;
    if (auto q = QueueFor(g_watch.noticeTid, false))
        SetEvent(q->hWake);
}

// Under the lock: starts the notices the first time a thread waits with
// top-level windows to announce to.
void StartNotices(DWORD tid)
{
    g_watch.noticeTid = tid;
    if (g_watch.notices != 0)
        return;
    g_watch.notices = -1;
    const int fd = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC);
    if (fd < 0)
        return;
    try {
        std::thread(NoticeLoop, fd).detach();
        g_watch.notices = 1;
    } catch (...) {
        close(fd);
    }
}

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
        if (!IsPoller(tid))
            return false;
        if (Told()) {
            if (g_watch.bBase && !g_watch.bNoticed)
                return false;
            g_watch.bNoticed = false;
        } else {
            if (Now() < g_watch.nextPoll)
                return false;
            g_watch.nextPoll = Now() + kPollInterval;
        }
        const PLATFORM_SYSTEM_CLOCKS c = g_watch.source();
        if (g_watch.bBase) {
            const JUMP j = Compare(c);
            timeChanged = j.bTimeChanged;
            resumed = j.bResumed;
        }
        g_watch.bBase = true;
        g_watch.wallOffset = c.wall - c.boot;
        g_watch.sleepOffset = c.boot - c.monotonic;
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
    if (!IsPoller(tid) || Sys().pDesktop->children.empty())
        return ~0ull;
    StartNotices(tid);
    if (Told())
        return g_watch.bBase && !g_watch.bNoticed ? ~0ull : 0;
    return g_watch.nextPoll;
}

} // namespace ws

void PlatformSetSystemClocks(PLATFORM_SYSTEM_CLOCKS (*source)())
{
    std::lock_guard<std::recursive_mutex> g(ws::Sys().lock);
    ws::g_watch.source = source ? source : ws::RealClocks;
    ws::g_watch.bBase = false;
    ws::g_watch.nextPoll = 0;
}
