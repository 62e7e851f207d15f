// What a back end may rely on when it reports display events to the window
// system, shown with a probe back end that plays the display's part.
#include "HeadlessBackend.h"
#include "Kernel.h"
#include "WinUser.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class CProbeBackend : public CHeadlessBackend {
public:
    bool Start(CWindowBackendSink* pSink) override
    {
        m_pProbeSink = pSink;
        return CHeadlessBackend::Start(pSink);
    }
    // Events "arriving from the display" on any thread; delivered by DispatchEvents.
    void Arrive(const BACKEND_MOUSE_EVENT& e)
    {
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_pending.push_back(e);
        }
        m_pProbeSink->WakeUp();
    }
    // Any other display event, played by `fn` when the events are taken.
    void Arrive(std::function<void()> fn)
    {
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_pendingCalls.push_back(std::move(fn));
        }
        m_pProbeSink->WakeUp();
    }
    void DispatchEvents() override
    {
        std::vector<BACKEND_MOUSE_EVENT> events;
        std::vector<std::function<void()>> calls;
        {
            std::lock_guard<std::mutex> g(m_lock);
            events.swap(m_pending);
            calls.swap(m_pendingCalls);
        }
        for (const auto& e : events)
            m_pProbeSink->OnMouseEvent(e);
        for (const auto& fn : calls)
            fn();
    }
    void FocusSurface(BACKEND_SURFACE surface) override
    {
        m_focusAsked.push_back(surface);
        CHeadlessBackend::FocusSurface(surface);
    }
    CWindowBackendSink* m_pProbeSink = nullptr;
    std::vector<BACKEND_SURFACE> m_focusAsked; // what the window system asked the display to focus

private:
    std::mutex m_lock;
    std::vector<BACKEND_MOUSE_EVENT> m_pending;
    std::vector<std::function<void()>> m_pendingCalls;
};

CProbeBackend* g_probe = nullptr;

class ProbeEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        auto probe = std::make_unique<CProbeBackend>();
        g_probe = probe.get();
        ASSERT_TRUE(PlatformSetWindowBackend(std::move(probe)));
    }
};
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new ProbeEnvironment);

std::vector<UINT> g_log;
LRESULT LogProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    g_log.push_back(m);
    return DefWindowProcW(h, m, w, l);
}

HWND MakeWindow(int x, int y)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(WNDCLASSEXW);
        wc.lpfnWndProc = LogProc;
        wc.lpszClassName = L"ProbeClient";
        registered = RegisterClassExW(&wc) != 0;
    }
    return CreateWindowExW(0, L"ProbeClient", L"probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 300, 200, nullptr, nullptr, nullptr,
                           nullptr);
}

BACKEND_SURFACE SurfaceOf(HWND)
{
    // The newest surface is the window just made.
    return g_probe->StackingOrder().back();
}

} // namespace

TEST(BackendContract, TheWindowSystemUsesTheInstalledBackEnd)
{
    EXPECT_EQ(PlatformGetWindowBackend(), g_probe);
    HWND h = MakeWindow(10, 10);
    EXPECT_FALSE(PlatformSetWindowBackend(std::make_unique<CHeadlessBackend>())); // not while windows exist
    DestroyWindow(h);
}

TEST(BackendContract, DisplayMovesClosesAndFocusChangesReachTheWindows)
{
    HWND h = MakeWindow(100, 100);
    const BACKEND_SURFACE s = SurfaceOf(h);
    g_log.clear();
    // The window manager moved and sized the window.
    g_probe->m_pProbeSink->OnSurfaceMoved(s, RECT{200, 150, 600, 450});
    RECT rc;
    GetWindowRect(h, &rc);
    EXPECT_EQ(rc.left, 200);
    EXPECT_EQ(rc.right, 600);
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), WM_SIZE), g_log.end());
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), WM_MOVE), g_log.end());

    // Another program took the keyboard focus, then gave it back.
    EXPECT_EQ(GetActiveWindow(), h);
    g_probe->m_pProbeSink->OnFocusChanged(s, false);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    g_probe->m_pProbeSink->OnFocusChanged(s, true);
    EXPECT_EQ(GetActiveWindow(), h);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), WM_ACTIVATEAPP), 2);

    // Lost pixels are presented again from the back buffer.
    const int presents = g_probe->FindSurface(s)->nPresents;
    g_probe->m_pProbeSink->OnExpose(s, RECT{0, 0, 50, 50});
    EXPECT_EQ(g_probe->FindSurface(s)->nPresents, presents + 1);

    // Minimised by the program, brought back by the window manager (a
    // taskbar click): the window is restored.
    ShowWindow(h, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(h));
    g_probe->m_pProbeSink->OnSurfaceRestored(s);
    PlatformPumpMessages();
    EXPECT_FALSE(IsIconic(h));
    GetWindowRect(h, &rc);
    EXPECT_EQ(rc.left, 200);
    EXPECT_EQ(rc.right, 600);

    // The close button of the window manager.
    g_probe->m_pProbeSink->OnCloseRequest(s);
    PlatformPumpMessages();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(g_probe->FindSurface(s), nullptr);
}

// A window manager that honours focus requests late reports focus that the
// program has moved on from; answering each report with a request of its own
// made two windows take the focus in turns without end.
TEST(BackendContract, FocusTheDisplayReportsIsFollowedWithoutAskingForItAgain)
{
    HWND a = MakeWindow(100, 100);
    const BACKEND_SURFACE sa = SurfaceOf(a);
    HWND b = MakeWindow(150, 150);
    const BACKEND_SURFACE sb = SurfaceOf(b);
    ASSERT_EQ(GetActiveWindow(), b);
    g_probe->m_focusAsked.clear();
    g_probe->m_pProbeSink->OnFocusChanged(sb, false);
    g_probe->m_pProbeSink->OnFocusChanged(sa, true);
    EXPECT_EQ(GetActiveWindow(), a);
    g_probe->m_pProbeSink->OnFocusChanged(sa, false);
    g_probe->m_pProbeSink->OnFocusChanged(sb, true);
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_TRUE(g_probe->m_focusAsked.empty());
    // The program's own activation still asks the display.
    SetActiveWindow(a);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(g_probe->m_focusAsked, std::vector<BACKEND_SURFACE>{sa});
    DestroyWindow(a);
    DestroyWindow(b);
}

TEST(BackendContract, AWakeUpFromAnotherThreadEndsTheWaitAndTheEventIsRouted)
{
    PlatformSetManualClock(true); // nothing else could end the wait
    HWND h = MakeWindow(100, 100);
    PlatformPumpMessages();
    g_log.clear();
    std::thread display([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        BACKEND_MOUSE_EVENT e;
        e.kind = BackendMouseKind::ButtonDown;
        e.button = BackendButton::Left;
        e.ptScreen = POINT{200, 200};
        g_probe->Arrive(e);
        e.kind = BackendMouseKind::ButtonUp;
        g_probe->Arrive(e);
    });
    const DWORD r = MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_ALLINPUT);
    display.join();
    EXPECT_EQ(r, WAIT_OBJECT_0);
    PlatformPumpMessages();
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), WM_LBUTTONDOWN), g_log.end());
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), WM_LBUTTONUP), g_log.end());
    DestroyWindow(h);
    PlatformSetManualClock(false);
}

// Events are taken under the window system's lock; what they do to windows
// runs after it, or a window of another thread could never answer.
TEST(BackendContract, DisplayEventsReachAnotherThreadsWindowsWithoutDeadlock)
{
    static std::atomic<int> s_settings{0};
    s_settings = 0;
    std::atomic<HWND> theirs{nullptr};
    std::atomic<bool> stop{false};
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread worker([&] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(WNDCLASSEXW);
        wc.lpszClassName = L"ProbeWorker";
        wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_SETTINGCHANGE)
                ++s_settings;
            return DefWindowProcW(h, m, w, l);
        };
        RegisterClassExW(&wc);
        theirs = CreateWindowExW(0, L"ProbeWorker", L"", WS_POPUP | WS_VISIBLE, 500, 500, 50, 50, nullptr, nullptr, nullptr, nullptr);
        SetEvent(ready);
        MSG m;
        while (!stop)
            if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT) == WAIT_OBJECT_0)
                while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessageW(&m);
        DestroyWindow(theirs);
    });
    ASSERT_EQ(WaitForSingleObject(ready, 5000), WAIT_OBJECT_0);
    const BACKEND_SURFACE theirSurface = SurfaceOf(theirs);
    HWND mine = MakeWindow(100, 100);
    // This thread holds the foreground before the display moves it.
    SetForegroundWindow(mine);
    PlatformPumpMessages();
    ASSERT_EQ(GetActiveWindow(), mine);
    const std::vector<BACKEND_MONITOR> before = g_probe->GetMonitors();
    // A second monitor appears, and the display hands the focus to the worker's window.
    g_probe->Arrive([&] {
        std::vector<BACKEND_MONITOR> two = before;
        BACKEND_MONITOR right = before.front();
        right.rcMonitor = RECT{before.front().rcMonitor.right, 0, before.front().rcMonitor.right + 800, 600};
        right.rcWork = right.rcMonitor;
        right.bPrimary = false;
        two.push_back(right);
        g_probe->SetMonitors(two);
        g_probe->m_pProbeSink->OnFocusChanged(theirSurface, true);
    });
    // This thread gives up its active window when it next takes its messages.
    for (int i = 0; i < 200 && (s_settings == 0 || GetForegroundWindow() != theirs || GetActiveWindow()); ++i) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 25, QS_ALLINPUT);
        PlatformPumpMessages();
    }
    EXPECT_EQ(s_settings, 1);
    EXPECT_EQ(GetForegroundWindow(), theirs.load());
    EXPECT_EQ(GetActiveWindow(), nullptr); // this thread let go
    g_probe->SetMonitors(before);
    stop = true;
    worker.join();
    CloseHandle(ready);
    DestroyWindow(mine);
}
