#include "WindowTestFixture.h"

#include "Kernel.h"

#include <atomic>
#include <chrono>
#include <thread>

using QueueTest = WindowTest;

TEST_F(QueueTest, RetrievalOrderFiltersAndQuit)
{
    HWND top = Top(0, 0, 200, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    SetTimer(top, 7, 50, nullptr);
    PlatformAdvanceClock(60);
    InvalidateRect(top, nullptr, TRUE);
    PostMessageW(top, WM_USER + 1, 1, 0);
    PostMessageW(top, WM_USER + 2, 2, 0);
    MSG m;
    // A filtered peek takes the later message without disturbing the earlier one.
    ASSERT_TRUE(PeekMessageW(&m, top, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 2);
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER + 1);
    PostQuitMessage(3);
    std::vector<UINT> order;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(m.message);
        if (m.message == WM_QUIT)
            break;
        DispatchMessageW(&m);
    }
    // Posted messages, then the quit; paint and timers only when nothing else waits.
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_QUIT}));
    EXPECT_EQ(m.wParam, 3u);
    order.clear();
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(m.message);
        DispatchMessageW(&m);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_PAINT, WM_TIMER}));
    KillTimer(top, 7);
    Destroy(top);
}

TEST_F(QueueTest, TimersFollowTheManualClockAndOnlyLiveProceduresRun)
{
    HWND top = Top(0, 0, 100, 100);
    EXPECT_EQ(SetTimer(top, 1, 100, nullptr), 1u);
    PlatformAdvanceClock(50);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(top, WM_TIMER), 0);
    PlatformAdvanceClock(60);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(top, WM_TIMER), 1); // one message however late, then the period restarts
    PlatformAdvanceClock(99);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(top, WM_TIMER), 1);
    PlatformAdvanceClock(1);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(top, WM_TIMER), 2);
    EXPECT_TRUE(KillTimer(top, 1));
    EXPECT_FALSE(KillTimer(top, 1));
    PlatformAdvanceClock(1000);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(top, WM_TIMER), 2);

    // Thread timers call their procedure with a fresh id.
    static int s_calls = 0;
    static UINT_PTR s_id = 0;
    s_calls = 0;
    TIMERPROC proc = [](HWND h, UINT msg, UINT_PTR id, DWORD) {
        EXPECT_EQ(h, nullptr);
        EXPECT_EQ(msg, WM_TIMER);
        s_id = id;
        ++s_calls;
    };
    UINT_PTR id = SetTimer(nullptr, 0, 75, proc);
    EXPECT_NE(id, 0u);
    PlatformAdvanceClock(80);
    PlatformPumpMessages();
    EXPECT_EQ(s_calls, 1);
    EXPECT_EQ(s_id, id);
    // A forged WM_TIMER cannot make DispatchMessage call an arbitrary address.
    MSG forged{nullptr, WM_TIMER, id + 1, reinterpret_cast<LPARAM>(proc), 0, {}, 0};
    DispatchMessageW(&forged);
    EXPECT_EQ(s_calls, 1);
    KillTimer(nullptr, id);
    Destroy(top);
}

TEST_F(QueueTest, CrossThreadSendsBlockAndNestedSendsBackDoNotDeadlock)
{
    HWND mine = Top(0, 0, 100, 100);
    Handlers()[mine] = [](HWND, UINT msg, WPARAM w, LPARAM, LRESULT& r) {
        if (msg == WM_USER + 10) {
            r = static_cast<LRESULT>(w * 2);
            return true;
        }
        return false;
    };
    std::atomic<HWND> theirs{nullptr};
    std::atomic<bool> stop{false};
    std::atomic<DWORD> workerTid{0};
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread worker([&] {
        workerTid = GetCurrentThreadId();
        // The worker's window answers by sending back to the main thread's window.
        static HWND s_mine;
        s_mine = mine;
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(WNDCLASSEXW);
        wc.lpszClassName = L"WorkerClass";
        wc.lpfnWndProc = [](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
            if (msg == WM_USER + 11)
                return SendMessageW(s_mine, WM_USER + 10, w + 1, 0) + 1;
            return DefWindowProcW(h, msg, w, l);
        };
        RegisterClassExW(&wc);
        theirs = CreateWindowExW(0, L"WorkerClass", L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
        SetEvent(ready);
        MSG m;
        while (!stop) {
            if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT) == WAIT_OBJECT_0)
                while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                    if (m.message == WM_USER + 20)
                        PostThreadMessageW(m.wParam, WM_USER + 21, 0, 0);
                    DispatchMessageW(&m);
                }
        }
        DestroyWindow(theirs);
    });
    ASSERT_EQ(WaitForSingleObject(ready, 5000), WAIT_OBJECT_0);
    // Main sends to the worker; the worker's handler sends back to main, which
    // must run that send while it waits: (5 + 1) * 2 + 1.
    EXPECT_EQ(SendMessageW(theirs, WM_USER + 11, 5, 0), 13);
    EXPECT_EQ(GetWindowThreadProcessId(theirs, nullptr), workerTid.load());

    // A thread message round trip, waited for with MsgWaitForMultipleObjects.
    EXPECT_TRUE(PostThreadMessageW(workerTid, WM_USER + 20, GetCurrentThreadId(), 0));
    MSG m{};
    bool got = false;
    for (int i = 0; i < 200 && !got; ++i) {
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_POSTMESSAGE) == WAIT_OBJECT_0)
            got = PeekMessageW(&m, reinterpret_cast<HWND>(-1), WM_USER + 21, WM_USER + 21, PM_REMOVE);
    }
    EXPECT_TRUE(got);
    // A kernel event wakes the wait with its own index.
    HANDLE ev = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &ev, FALSE, 1000, QS_POSTMESSAGE), WAIT_OBJECT_0);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &ev, FALSE, 10, QS_POSTMESSAGE), WAIT_TIMEOUT);
    CloseHandle(ev);

    stop = true;
    worker.join();
    CloseHandle(ready);
    EXPECT_FALSE(IsWindow(theirs));
    EXPECT_EQ(SendMessageW(theirs, WM_USER + 11, 5, 0), 0); // a dead window answers 0
    EXPECT_FALSE(PostThreadMessageW(workerTid, WM_USER, 0, 0)); // the thread's queue is gone
    Destroy(mine);
}

TEST_F(QueueTest, NestedModalLoopPutsTheQuitBackForTheOuterLoop)
{
    HWND top = Top(0, 0, 100, 100);
    static bool s_innerSawQuit = false;
    s_innerSawQuit = false;
    Handlers()[top] = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg != WM_USER + 1)
            return false;
        // A modal loop inside a handler: it ends on WM_QUIT and re-posts it.
        PostMessageW(h, WM_USER + 2, 0, 0);
        PostQuitMessage(9);
        MSG m;
        while (GetMessageW(&m, nullptr, 0, 0))
            DispatchMessageW(&m);
        s_innerSawQuit = true;
        PostQuitMessage(static_cast<int>(m.wParam));
        r = 0;
        return true;
    };
    PostMessageW(top, WM_USER + 1, 0, 0);
    MSG m;
    int outer = 0;
    while (GetMessageW(&m, nullptr, 0, 0)) {
        DispatchMessageW(&m);
        ++outer;
    }
    EXPECT_TRUE(s_innerSawQuit);
    EXPECT_EQ(m.wParam, 9u);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(CountOf(top, WM_USER + 2), 1); // handled by the inner loop
    Destroy(top);
}

TEST_F(QueueTest, HooksSeeFilterAndCancel)
{
    static std::vector<UINT> s_seen;
    s_seen.clear();
    HHOOK getMsg = SetWindowsHookExW(WH_GETMESSAGE, [](int code, WPARAM w, LPARAM l) -> LRESULT {
        s_seen.push_back(reinterpret_cast<MSG*>(l)->message);
        return CallNextHookEx(nullptr, code, w, l);
    }, nullptr, GetCurrentThreadId());
    HWND top = Top(0, 0, 100, 100);
    PostMessageW(top, WM_USER + 3, 0, 0);
    PlatformPumpMessages();
    EXPECT_EQ(s_seen, (std::vector<UINT>{WM_USER + 3}));
    EXPECT_TRUE(UnhookWindowsHookEx(getMsg));
    EXPECT_FALSE(UnhookWindowsHookEx(getMsg));
    PostMessageW(top, WM_USER + 4, 0, 0);
    PlatformPumpMessages();
    EXPECT_EQ(s_seen, (std::vector<UINT>{WM_USER + 3})) << "an unhooked hook sees nothing more";

    // Sent messages reach each installed hook of their kind until it goes,
    // whichever of two goes first.
    static int s_first = 0, s_second = 0;
    s_first = s_second = 0;
    HHOOK first = SetWindowsHookExW(WH_CALLWNDPROC, [](int code, WPARAM w, LPARAM l) -> LRESULT {
        s_first += reinterpret_cast<CWPSTRUCT*>(l)->message == WM_USER + 5;
        return CallNextHookEx(nullptr, code, w, l);
    }, nullptr, GetCurrentThreadId());
    HHOOK second = SetWindowsHookExW(WH_CALLWNDPROC, [](int code, WPARAM w, LPARAM l) -> LRESULT {
        s_second += reinterpret_cast<CWPSTRUCT*>(l)->message == WM_USER + 5;
        return 0;
    }, nullptr, GetCurrentThreadId());
    SendMessageW(top, WM_USER + 5, 0, 0);
    EXPECT_EQ(s_second, 1) << "the last installed runs";
    EXPECT_TRUE(UnhookWindowsHookEx(second));
    SendMessageW(top, WM_USER + 5, 0, 0);
    EXPECT_EQ(s_first, 1) << "the other still runs";
    EXPECT_TRUE(UnhookWindowsHookEx(first));
    SendMessageW(top, WM_USER + 5, 0, 0);
    EXPECT_EQ(s_first + s_second, 2) << "none runs once both are gone";

    // The CBT hook can refuse a window.
    HHOOK cbt = SetWindowsHookExW(WH_CBT, [](int code, WPARAM, LPARAM) -> LRESULT { return code == HCBT_CREATEWND ? 1 : 0; },
                                  nullptr, GetCurrentThreadId());
    EXPECT_EQ(Top(0, 0, 10, 10), nullptr);
    UnhookWindowsHookEx(cbt);

    // The mouse hook drops a click before the window sees it.
    ShowWindow(top, SW_SHOW);
    PlatformPumpMessages();
    HHOOK mouse = SetWindowsHookExW(WH_MOUSE, [](int, WPARAM w, LPARAM) -> LRESULT { return w == WM_LBUTTONDOWN ? 1 : 0; },
                                    nullptr, GetCurrentThreadId());
    Log().clear();
    PlatformTestClick(50, 60);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(top, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(CountOf(top, WM_LBUTTONUP), 1);
    UnhookWindowsHookEx(mouse);
    Destroy(top);
}

// On the real clock, a thread with a visible top-level window and nothing
// due sleeps untimed in GetMessage: no wake-up while idle. A message posted
// from another thread wakes it, and so does a timer falling due.
TEST_F(QueueTest, IdleLoopSleepsUntilPostedOrDue)
{
    PlatformSetManualClock(false);
    PlatformSetSystemClocks(nullptr); // the real clocks, compared afresh
    HWND top = Top(10, 10, 200, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&m);
    const DWORD me = GetCurrentThreadId();

    struct CASE {
        const char* what;
        UINT timerMs; // 0: woken by a posted message
    };
    for (const CASE& c : {CASE{"posted", 0}, CASE{"timer", 1500}}) {
        SCOPED_TRACE(c.what);
        const ULONGLONG before = PlatformGetQueueWakeCount(me);
        std::atomic<ULONGLONG> idleWakes{~0ull};
        const auto start = std::chrono::steady_clock::now();
        std::thread other([&] {
            // Counted once the loop has settled (a wait may end at once for
            // what happened before it), over more than a second.
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            const ULONGLONG settled = PlatformGetQueueWakeCount(me);
            std::this_thread::sleep_for(std::chrono::milliseconds(1100));
            idleWakes = PlatformGetQueueWakeCount(me) - settled;
            if (!c.timerMs)
                PostMessageW(top, WM_USER + 5, 0, 0);
        });
        if (c.timerMs)
            SetTimer(top, 7, c.timerMs, nullptr);
        bool got = false;
        while (!got && GetMessageW(&m, nullptr, 0, 0)) {
            got = c.timerMs ? m.message == WM_TIMER && m.wParam == 7 : m.message == WM_USER + 5;
            DispatchMessageW(&m);
        }
        const auto waited = std::chrono::steady_clock::now() - start;
        other.join();
        if (c.timerMs)
            KillTimer(top, 7);
        EXPECT_TRUE(got);
        EXPECT_EQ(idleWakes.load(), 0u); // more than a second without a wake-up
        EXPECT_LE(PlatformGetQueueWakeCount(me) - before, 3u);
        // Timers count whole milliseconds of the tick clock, so one may end
        // up to a millisecond before its time on a finer clock.
        EXPECT_GE(waited, std::chrono::milliseconds(c.timerMs ? c.timerMs - 1 : 1350));
        EXPECT_LT(waited, std::chrono::seconds(10));
    }
    Destroy(top);
    PlatformSetManualClock(true);
}

namespace {

// Ends after a pause, as a slow thread's own thread_local state would.
struct SlowThreadEnd {
    ~SlowThreadEnd() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }
};

DWORD MakeQueueAndReturn(LPVOID pTid)
{
    MSG m;
    PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
    thread_local SlowThreadEnd slow;
    (void)slow;
    *static_cast<DWORD*>(pTid) = GetCurrentThreadId();
    return 0;
}

} // namespace

// A waiter that sees a thread end may let the process exit at once: the
// thread's queue and its event are gone by then, not freed later.
TEST_F(QueueTest, AThreadsQueueIsGoneWhenItsHandleIsSignalled)
{
    DWORD tid = 0;
    HANDLE h = CreateThread(nullptr, 0, &MakeQueueAndReturn, &tid, 0, nullptr);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(WaitForSingleObject(h, 10000), WAIT_OBJECT_0);
    CloseHandle(h);
    ASSERT_NE(tid, 0u);
    EXPECT_FALSE(PostThreadMessageW(tid, WM_USER, 0, 0));
}
