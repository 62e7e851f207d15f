// Windows of two threads: each thread keeps its own focus, active window and
// capture while the foreground moves between them, and positioning a window
// of another thread is done by the thread that owns it.
#include "WindowTestFixture.h"

#include "Kernel.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace {

struct ENTRY {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    DWORD tid;
};

std::mutex g_logLock;
std::vector<ENTRY> g_log;
// Called on the receiving thread after a window's WM_WINDOWPOSCHANGED.
std::function<void(HWND)> g_onPosChanged;

LRESULT ThreadRecorderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    {
        std::lock_guard<std::mutex> g(g_logLock);
        g_log.push_back(ENTRY{hwnd, msg, wParam, lParam, GetCurrentThreadId()});
    }
    if (msg == WM_WINDOWPOSCHANGED && g_onPosChanged)
        g_onPosChanged(hwnd);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

std::vector<ENTRY> EntriesOf(HWND hwnd, const std::vector<UINT>& only)
{
    std::lock_guard<std::mutex> g(g_logLock);
    std::vector<ENTRY> out;
    for (const ENTRY& e : g_log)
        if (e.hwnd == hwnd && std::find(only.begin(), only.end(), e.msg) != only.end())
            out.push_back(e);
    return out;
}

std::vector<UINT> MessagesIn(const std::vector<ENTRY>& entries)
{
    std::vector<UINT> out;
    for (const ENTRY& e : entries)
        out.push_back(e.msg);
    return out;
}

// Takes this thread's messages until `done` holds: either thread may be the
// one routing the injected input.
bool PumpUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 400 && !done(); ++i) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 25, QS_ALLINPUT);
        PlatformPumpMessages();
    }
    return done();
}

void ClearLog()
{
    std::lock_guard<std::mutex> g(g_logLock);
    g_log.clear();
}

// A second user-interface thread running a message loop; tasks handed to it
// run inside that loop.
class CUiThread {
public:
    CUiThread()
    {
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = std::thread([this, ready] {
            m_tid = GetCurrentThreadId();
            MSG m;
            PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE); // the queue exists before anyone posts
            SetEvent(ready);
            while (GetMessageW(&m, nullptr, 0, 0) > 0) {
                if (m.message == WM_APP && !m.hwnd)
                    RunTask();
                else
                    DispatchMessageW(&m);
            }
            PlatformDestroyThreadWindows();
        });
        WaitForSingleObject(ready, INFINITE);
        CloseHandle(ready);
    }

    ~CUiThread()
    {
        Run([] { PostQuitMessage(0); });
        m_thread.join();
    }

    DWORD Tid() const { return m_tid; }

    // Queues `fn` and answers an event set when it has run.
    HANDLE Start(std::function<void()> fn)
    {
        HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_tasks.push_back([fn, done] {
                fn();
                SetEvent(done);
            });
        }
        PostThreadMessageW(m_tid, WM_APP, 0, 0);
        return done;
    }

    // Waits for the event, taking this thread's messages meanwhile (the
    // other thread may send to this one).
    static void Finish(HANDLE done)
    {
        while (MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
            PlatformPumpMessages();
        PlatformPumpMessages(); // what the task sent or posted here before it finished
        CloseHandle(done);
    }

    void Run(std::function<void()> fn) { Finish(Start(std::move(fn))); }

private:
    // One task per WM_APP, so that whatever was sent or posted to this
    // thread before the task still comes first.
    void RunTask()
    {
        std::function<void()> task;
        {
            std::lock_guard<std::mutex> g(m_lock);
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task();
    }

    std::thread m_thread;
    std::atomic<DWORD> m_tid{0};
    std::mutex m_lock;
    std::deque<std::function<void()>> m_tasks;
};

class ThreadsTest : public WindowTest {
protected:
    static constexpr const wchar_t* kThreadClass = L"ThreadRecorder";

    void SetUp() override
    {
        WindowTest::SetUp();
        static bool registered = false;
        if (!registered) {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof(WNDCLASSEXW);
            wc.lpfnWndProc = ThreadRecorderProc;
            wc.lpszClassName = kThreadClass;
            ASSERT_NE(RegisterClassExW(&wc), 0);
            registered = true;
        }
        ClearLog();
        g_onPosChanged = nullptr;
    }

    void TearDown() override
    {
        g_onPosChanged = nullptr;
        WindowTest::TearDown();
    }

    static HWND Make(int x, int y, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE)
    {
        return CreateWindowExW(0, kThreadClass, L"", style, x, y, 300, 200, nullptr, nullptr, nullptr, nullptr);
    }

    static HWND MakeChild(HWND parent)
    {
        return CreateWindowExW(0, kThreadClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr);
    }

    static int Count(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, DWORD tid)
    {
        int n = 0;
        for (const ENTRY& e : EntriesOf(h, {msg}))
            n += e.wParam == wParam && e.lParam == lParam && e.tid == tid;
        return n;
    }
};

TEST_F(ThreadsTest, EachThreadKeepsItsFocusWhileTheForegroundMovesBetweenThem)
{
    const DWORD me = GetCurrentThreadId();
    HWND a = Make(100, 100);
    HWND a1 = MakeChild(a);
    SetFocus(a1);
    ASSERT_EQ(GetForegroundWindow(), a);
    ASSERT_TRUE(CreateCaret(a1, nullptr, 2, 12));
    ClearLog();

    CUiThread worker;
    const DWORD them = worker.Tid();
    HWND b = nullptr, b1 = nullptr;
    HWND focus = nullptr, active = nullptr, foreground = nullptr, capture = a, stolenFocus = a, stolenActive = a;
    worker.Run([&] {
        b = Make(500, 100);
        b1 = MakeChild(b);
        SetFocus(b1);
        focus = GetFocus();
        active = GetActiveWindow();
        foreground = GetForegroundWindow();
        capture = GetCapture();
        stolenFocus = SetFocus(a1);      // not its window
        stolenActive = SetActiveWindow(a);
        SetCapture(a);                   // refused as well
        CreateCaret(b1, nullptr, 1, 10); // its own caret, beside this thread's
    });
    // The worker's window is active and focused in its thread, behind the foreground.
    EXPECT_EQ(focus, b1);
    EXPECT_EQ(active, b);
    EXPECT_EQ(foreground, a);
    EXPECT_EQ(capture, nullptr);
    EXPECT_EQ(stolenFocus, nullptr);
    EXPECT_EQ(stolenActive, nullptr);
    EXPECT_EQ(Count(b, WM_NCACTIVATE, FALSE, 0, them), 1); // its caption is drawn inactive
    // Nothing was taken from this thread.
    EXPECT_EQ(GetFocus(), a1);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(HideCaret(a1)); // still this thread's caret
    EXPECT_TRUE(DestroyCaret());
    EXPECT_TRUE(EntriesOf(a1, {WM_KILLFOCUS}).empty());
    EXPECT_TRUE(EntriesOf(a, {WM_ACTIVATEAPP}).empty());

    // Keys go to the foreground thread's focus.
    PlatformTestKey('K', true);
    PlatformPumpMessages();
    worker.Run([] { PlatformPumpMessages(); });
    const auto down = EntriesOf(a1, {WM_KEYDOWN});
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].wParam, static_cast<WPARAM>('K'));
    EXPECT_EQ(down[0].tid, me);
    EXPECT_TRUE(EntriesOf(b1, {WM_KEYDOWN}).empty());

    // The foreground moves to the worker: this thread lets go of its active window and focus.
    ClearLog();
    EXPECT_TRUE(SetForegroundWindow(b));
    EXPECT_EQ(GetForegroundWindow(), b);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(MessagesIn(EntriesOf(a, {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP})),
              (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP}));
    EXPECT_EQ(Count(a, WM_ACTIVATEAPP, FALSE, static_cast<LPARAM>(them), me), 1);
    EXPECT_EQ(EntriesOf(a1, {WM_KILLFOCUS}).size(), 1u);
    worker.Run([&] {
        focus = GetFocus();
        active = GetActiveWindow();
    });
    EXPECT_EQ(focus, b1); // kept from before
    EXPECT_EQ(active, b);
    EXPECT_EQ(Count(b, WM_ACTIVATEAPP, TRUE, static_cast<LPARAM>(me), them), 1);
    EXPECT_EQ(Count(b, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(b), them), 1);
    PlatformTestKey('K', false);
    PlatformTestKey('L', true);
    PlatformPumpMessages();
    worker.Run([] { PlatformPumpMessages(); });
    const auto keys = EntriesOf(b1, {WM_KEYUP, WM_KEYDOWN});
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[1].wParam, static_cast<WPARAM>('L'));
    EXPECT_EQ(keys[1].tid, them);

    // A click on this thread's window brings it back; the worker lets go.
    ClearLog();
    PlatformTestKey('L', false);
    PlatformTestClick(250, 250);
    ASSERT_TRUE(PumpUntil([&] { return !EntriesOf(a, {WM_LBUTTONUP}).empty(); }));
    EXPECT_EQ(GetForegroundWindow(), a);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(Count(a, WM_ACTIVATE, WA_CLICKACTIVE, 0, me), 1);
    EXPECT_EQ(Count(a, WM_ACTIVATEAPP, TRUE, static_cast<LPARAM>(them), me), 1);
    worker.Run([&] {
        focus = GetFocus();
        active = GetActiveWindow();
    });
    EXPECT_EQ(focus, nullptr);
    EXPECT_EQ(active, nullptr);
    EXPECT_EQ(Count(b, WM_ACTIVATEAPP, FALSE, static_cast<LPARAM>(me), them), 1);
    EXPECT_EQ(PlatformCheckWindowTree(), "");

    // This thread's last window goes: the foreground passes to the worker's window.
    Destroy(a);
    worker.Run([&] { active = GetActiveWindow(); });
    EXPECT_EQ(active, b);
    EXPECT_EQ(GetForegroundWindow(), b);
}

TEST_F(ThreadsTest, PositioningAnotherThreadsWindowRunsOnThatThread)
{
    CUiThread worker;
    const DWORD them = worker.Tid();
    HWND w = nullptr;
    worker.Run([&] { w = Make(0, 0, WS_POPUP); });
    const std::vector<UINT> watched{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE};
    auto allOnWorker = [&](const std::vector<ENTRY>& entries) {
        return std::all_of(entries.begin(), entries.end(), [&](const ENTRY& e) { return e.tid == them; });
    };

    // Done by the time the call returns, its messages handled on the worker.
    ClearLog();
    EXPECT_TRUE(SetWindowPos(w, nullptr, 30, 40, 220, 160, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW));
    RECT rc;
    GetWindowRect(w, &rc);
    EXPECT_EQ(rc.left, 30);
    EXPECT_EQ(rc.bottom, 200);
    EXPECT_TRUE(IsWindowVisible(w));
    auto entries = EntriesOf(w, watched);
    EXPECT_EQ(MessagesIn(entries), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
    EXPECT_TRUE(allOnWorker(entries));

    struct CASE {
        const char* name;
        std::function<BOOL()> call;
        BOOL result;
        std::vector<UINT> messages;
    } cases[] = {
        {"ShowWindow", [&] { return ShowWindow(w, SW_HIDE); }, TRUE, {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
        {"MoveWindow", [&] { return MoveWindow(w, 5, 6, 100, 80, TRUE); }, TRUE,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
        {"ShowWindow maximised", [&] { return ShowWindow(w, SW_MAXIMIZE); }, FALSE, // a change of state: no WM_SHOWWINDOW
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        EXPECT_EQ(c.call(), c.result);
        entries = EntriesOf(w, watched);
        EXPECT_EQ(MessagesIn(entries), c.messages);
        EXPECT_TRUE(allOnWorker(entries));
    }
    EXPECT_TRUE(IsZoomed(w));

    // The asynchronous forms only queue the change; the worker makes it when it next takes its messages.
    ClearLog();
    EXPECT_TRUE(ShowWindowAsync(w, SW_RESTORE));
    EXPECT_TRUE(SetWindowPos(w, nullptr, 70, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS));
    worker.Run([] {});
    GetWindowRect(w, &rc);
    EXPECT_FALSE(IsZoomed(w));
    EXPECT_EQ(rc.left, 70);
    EXPECT_EQ(rc.right - rc.left, 100);
    EXPECT_TRUE(allOnWorker(EntriesOf(w, watched)));

    // Destroying stays with the owning thread.
    EXPECT_FALSE(DestroyWindow(w));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(IsWindow(w));
}

TEST_F(ThreadsTest, ThreadsPositioningEachOthersWindowsDoNotDeadlock)
{
    const DWORD me = GetCurrentThreadId();
    CUiThread worker;
    HWND mine = Make(0, 0, WS_POPUP);
    HWND theirs = nullptr;
    worker.Run([&] { theirs = Make(400, 0, WS_POPUP); });

    // The worker answers its move by moving this thread's window while this thread waits for it.
    g_onPosChanged = [&](HWND h) {
        if (h == theirs)
            SetWindowPos(mine, nullptr, 11, 12, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    ClearLog();
    EXPECT_TRUE(SetWindowPos(theirs, nullptr, 400, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    RECT rc;
    GetWindowRect(mine, &rc);
    EXPECT_EQ(rc.left, 11);
    const auto nested = EntriesOf(mine, {WM_WINDOWPOSCHANGED});
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested[0].tid, me);
    g_onPosChanged = nullptr;

    // Both threads at once, each moving the other's window.
    constexpr int kRounds = 200;
    HANDLE done = worker.Start([&] {
        for (int i = 0; i < kRounds; ++i)
            SetWindowPos(mine, nullptr, i, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
    for (int i = 0; i < kRounds; ++i)
        SetWindowPos(theirs, nullptr, 400, i, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CUiThread::Finish(done);
    GetWindowRect(mine, &rc);
    EXPECT_EQ(rc.left, kRounds - 1);
    GetWindowRect(theirs, &rc);
    EXPECT_EQ(rc.top, kRounds - 1);
    Destroy(mine);
}

} // namespace
