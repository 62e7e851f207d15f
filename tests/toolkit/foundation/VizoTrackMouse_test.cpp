/*
 * Checks VIZOTrackMouse by moving a simulated cursor over a small popup and counting in g_leaves
 * the WM_MOUSELEAVE messages that reach its window procedure. The clock is manual, so time passes
 * when Wait advances it and then pumps the messages that became due. Each test gets a new window
 * and a zero count.
 */
#include "VizoTrackMouse.h"

#include "WinMessages.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

namespace {

int g_leaves = 0;

LRESULT CountingProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_MOUSELEAVE)
        ++g_leaves;
    return DefWindowProcW(h, msg, w, l);
}

class TrackMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A window class name can be registered once per process, so the flag has to outlive the
        // fixture object made for each test.
        static bool registered = false;
        if (!registered) {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = CountingProc;
            wc.lpszClassName = L"VizoTrackMouseTest";
            ASSERT_NE(0, RegisterClassExW(&wc));
            registered = true;
        }
        PlatformSetManualClock(true);
        // Parks the cursor outside the window's area, x 100 to 300 and y 100 to 200, before the
        // window exists, so no test starts with it inside.
        PlatformTestMouseMove(1900, 1070);
        PlatformPumpMessages();
        m_hwnd = CreateWindowExW(0, L"VizoTrackMouseTest", L"t", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, m_hwnd);
        g_leaves = 0;
    }
    void TearDown() override
    {
        DestroyWindow(m_hwnd);
        PlatformPumpMessages();
    }
    void Wait(DWORD ms)
    {
        PlatformAdvanceClock(ms);
        PlatformPumpMessages();
    }
    HWND m_hwnd = nullptr;
};

}  // namespace

TEST_F(TrackMouseTest, RefusesBadRecords)
{
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hwnd, 0};
    tme.cbSize = 15;
    EXPECT_FALSE(VIZOTrackMouse(&tme));
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_HOVER;
    EXPECT_FALSE(VIZOTrackMouse(&tme));
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x7777));
    EXPECT_FALSE(VIZOTrackMouse(&tme));
    // Gives a timer started by a refused request the time to fire and be counted.
    Wait(500);
    EXPECT_EQ(0, g_leaves);
}

TEST_F(TrackMouseTest, OneLeaveAfterTheCursorGoes)
{
    PlatformTestMouseMove(150, 150);
    PlatformPumpMessages();
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hwnd, 0};
    ASSERT_TRUE(VIZOTrackMouse(&tme));
    ASSERT_TRUE(VIZOTrackMouse(&tme));  // again: the same timer restarts
    Wait(300);
    EXPECT_EQ(0, g_leaves);
    PlatformTestMouseMove(500, 500);
    PlatformPumpMessages();
    Wait(100);
    EXPECT_EQ(1, g_leaves);
    Wait(1000);
    EXPECT_EQ(1, g_leaves);

    // Another window over the cursor counts as leaving.
    PlatformTestMouseMove(150, 150);
    PlatformPumpMessages();
    g_leaves = 0;
    ASSERT_TRUE(VIZOTrackMouse(&tme));
    // Covers x and y from 140 to 160, so the resting cursor at (150, 150) is now over this window.
    HWND over = CreateWindowExW(0, L"VizoTrackMouseTest", L"o", WS_POPUP | WS_VISIBLE, 140, 140, 20, 20, nullptr,
                                nullptr, nullptr, nullptr);
    Wait(100);
    EXPECT_EQ(1, g_leaves);
    DestroyWindow(over);
}
