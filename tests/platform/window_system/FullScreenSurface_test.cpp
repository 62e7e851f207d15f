// A top-level window without caption and border that covers exactly its
// monitor is shown full screen by the display, and no longer once it leaves
// that rectangle or gets its frame back.
#include "HeadlessBackend.h"
#include "WindowTestFixture.h"

namespace {

class FullScreenSurfaceTest : public WindowTest {
protected:
    void TearDown() override
    {
        Headless().SetMonitors({});
        WindowTest::TearDown();
    }
    // Whether the display was told to show the window titled `title` full screen.
    static bool FullScreen(const wchar_t* title)
    {
        for (BACKEND_SURFACE s : Headless().StackingOrder())
            if (const CHeadlessBackend::SURFACE* p = Headless().FindSurface(s); p && p->desc.strTitle == title)
                return p->bFullScreen;
        ADD_FAILURE() << "no surface";
        return false;
    }
    static void Place(HWND h, int x, int y, int cx, int cy)
    {
        SetWindowPos(h, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    static void SetStyle(HWND h, DWORD style)
    {
        SetWindowLongPtrW(h, GWL_STYLE, static_cast<LONG_PTR>(style));
        SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
};

TEST_F(FullScreenSurfaceTest, FollowsTheStyleAndTheMonitorRectangle)
{
    HWND h = CreateWindowExW(0, kClass, L"full", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_TRUE(h);
    EXPECT_FALSE(FullScreen(L"full"));
    // With its frame, covering the monitor is only a big window.
    Place(h, 0, 0, 1920, 1080);
    EXPECT_FALSE(FullScreen(L"full"));

    const DWORD frameless = (WS_OVERLAPPEDWINDOW & ~static_cast<DWORD>(WS_CAPTION | WS_THICKFRAME)) | WS_VISIBLE;
    SetStyle(h, frameless);
    EXPECT_TRUE(FullScreen(L"full"));
    struct Case {
        RECT rc;
        bool full;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1040}, false}, // the work area is not the monitor
        {{1, 0, 1921, 1080}, false},
        {{0, 0, 1920, 1080}, true},
        {{-8, -8, 1928, 1088}, false}, // hanging over, as a maximised frame does
    };
    for (const Case& c : cases) {
        Place(h, c.rc.left, c.rc.top, c.rc.right - c.rc.left, c.rc.bottom - c.rc.top);
        EXPECT_EQ(FullScreen(L"full"), c.full) << c.rc.left << "," << c.rc.top << "," << c.rc.right << "," << c.rc.bottom;
    }
    Place(h, 0, 0, 1920, 1080);
    ASSERT_TRUE(FullScreen(L"full"));
    // The frame back on the same rectangle: out.
    SetStyle(h, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    EXPECT_FALSE(FullScreen(L"full"));
    SetStyle(h, frameless | WS_BORDER);
    EXPECT_FALSE(FullScreen(L"full"));
    SetStyle(h, frameless);
    EXPECT_TRUE(FullScreen(L"full"));

    // The second monitor of a new layout.
    BACKEND_MONITOR a, b;
    a.rcMonitor = a.rcWork = RECT{0, 0, 1280, 1024};
    a.bPrimary = true;
    b.rcMonitor = b.rcWork = RECT{1280, 0, 2560, 1024};
    Headless().SetMonitors({a, b});
    Place(h, 1280, 0, 1280, 1024);
    EXPECT_TRUE(FullScreen(L"full"));
    Place(h, 0, 0, 2560, 1024); // both monitors: neither one's rectangle
    EXPECT_FALSE(FullScreen(L"full"));
    Destroy(h);
}

} // namespace
