// Layered windows: invisible until told how to blend, and a picture given by
// UpdateLayeredWindow stays as given through showing, sizing and invalidation.
#include "GdiTestSupport.h"
#include "WinGdi.h"
#include "WinUser.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

namespace {

// Checks what a layered window puts on the headless screen, by reading captured screen pixels
// back. The fixture registers a class whose background is the window colour and makes a hidden or
// visible layered popup. Each test then changes the window, pumps messages so that painting and
// composition take place, and only then compares pixels. The desktop colour stands for "nothing
// shown here", so transparent and uncovered areas are tested alike.
const std::uint32_t kDesktop = 0xFF204060u; // the headless screen's background

// Takes a fresh capture on every call, so it sees only what was composed up to then: pump messages
// first. Alpha is forced to 0xFF to let results compare with opaque constants.
std::uint32_t ScreenPixel(int x, int y)
{
    CBackBuffer screen;
    PlatformCaptureScreen(screen);
    return screen.GetPixel(x, y) | 0xFF000000u;
}

class LayeredWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformSetManualClock(true);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        // A class brush may be a system colour index plus one; the offset keeps index 0 distinct
        // from a null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = L"LayeredTestClass";
        RegisterClassExW(&wc);
    }
    void TearDown() override
    {
        if (m_hwnd)
            DestroyWindow(m_hwnd);
        PlatformPumpMessages();
    }
    // The popup has no frame, so it covers screen x 50 to 149 and y 50 to 129. Only the window
    // made last is remembered for TearDown; a test that creates another must destroy it itself.
    HWND Make(DWORD style)
    {
        m_hwnd = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, L"LayeredTestClass", L"", WS_POPUP | style, 50, 50, 100, 80, nullptr,
                                 nullptr, nullptr, nullptr);
        PlatformPumpMessages();
        return m_hwnd;
    }
    HWND m_hwnd = nullptr;
};

TEST_F(LayeredWindowTest, NothingShowsBeforeTheBlendIsSet)
{
    HWND w = Make(WS_VISIBLE);
    ASSERT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(ScreenPixel(60, 60), kDesktop);
    ASSERT_TRUE(SetLayeredWindowAttributes(w, 0, 255, LWA_ALPHA));
    PlatformPumpMessages();
    // GetSysColor gives 0x00BBGGRR while screen pixels are 0xAARRGGBB, so this direct comparison
    // relies on a window colour with equal red and blue.
    EXPECT_EQ(ScreenPixel(60, 60), 0xFF000000u | GetSysColor(COLOR_WINDOW));

    // Turning the style off and on again starts over.
    SetWindowLongPtrW(w, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    PlatformPumpMessages();
    EXPECT_EQ(ScreenPixel(60, 60), 0xFF000000u | GetSysColor(COLOR_WINDOW));
    SetWindowLongPtrW(w, GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_LAYERED);
    PlatformPumpMessages();
    EXPECT_EQ(ScreenPixel(60, 60), kDesktop);
}

TEST_F(LayeredWindowTest, AGivenPictureIsNeverPaintedOver)
{
    HWND w = Make(0);
    // Left half opaque red, right half fully transparent (premultiplied).
    CTestCanvas picture(100, 80, 0);
    // Rows are 100 pixels apart, the canvas width. Columns 0 to 49 land on screen x 50 to 99, so
    // the probe at (60, 60) is red and the one at (120, 60), picture column 70, is transparent.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 50; ++x)
            picture.Bits()[y * 100 + x] = 0xFFFF0000u;
    POINT dst{50, 50}, src{0, 0};
    SIZE size{100, 80};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(UpdateLayeredWindow(w, nullptr, &dst, &size, picture.Dc(), &src, 0, &blend, ULW_ALPHA));
    ShowWindow(w, SW_SHOWNOACTIVATE);
    PlatformPumpMessages();
    const std::uint32_t red = 0xFFFF0000u;
    EXPECT_EQ(ScreenPixel(60, 60), red);
    EXPECT_EQ(ScreenPixel(120, 60), kDesktop);

    struct Step {
        const char* what;
        void (*act)(HWND);
    };
    const Step steps[] = {
        {"invalidate with erase", [](HWND h) { InvalidateRect(h, nullptr, TRUE); }},
        {"redraw now", [](HWND h) { RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW); }},
        {"hide and show", [](HWND h) { ShowWindow(h, SW_HIDE), ShowWindow(h, SW_SHOWNOACTIVATE); }},
        {"grow", [](HWND h) { SetWindowPos(h, nullptr, 0, 0, 140, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }},
        {"draw through a window DC", [](HWND h) {
             HDC dc = GetDC(h);
             RECT all{0, 0, 140, 100};
             FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
             ReleaseDC(h, dc);
         }},
    };
    // The steps build on each other: the window DC is filled only after the window has grown to
    // 140 x 100.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(w);
        PlatformPumpMessages();
        EXPECT_EQ(ScreenPixel(60, 60), red);
        EXPECT_EQ(ScreenPixel(120, 60), kDesktop);
    }
    // Window position (120, 90): outside the 100 x 80 picture but inside the grown window.
    EXPECT_EQ(ScreenPixel(170, 140), kDesktop) << "the grown part is transparent";

    // Back to painting: the window paints itself with its class brush.
    ASSERT_TRUE(SetLayeredWindowAttributes(w, 0, 255, LWA_ALPHA));
    PlatformPumpMessages();
    EXPECT_EQ(ScreenPixel(60, 60), 0xFF000000u | GetSysColor(COLOR_WINDOW));
}

// Pictures given one after another, to two windows and at changing sizes,
// each show whole: nothing of an earlier picture, of either window, is left.
TEST_F(LayeredWindowTest, EachPictureReplacesTheLastWhole)
{
    HWND a = Make(0);
    HWND b = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, L"LayeredTestClass", L"", WS_POPUP, 300, 50, 60, 40, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_TRUE(b);
    struct Step {
        HWND wnd;
        int x, y, cx, cy;
        std::uint32_t colour; // opaque
    };
    // Window a shrinks to 50 x 30 and then grows to 120 x 90, with b updated in between. They
    // never overlap: a ends by x 169, b starts at 300.
    const Step steps[] = {
        {a, 50, 50, 100, 80, 0xFFFF0000u}, {b, 300, 50, 60, 40, 0xFF00FF00u}, {a, 50, 50, 100, 80, 0xFF0000FFu},
        {a, 50, 50, 50, 30, 0xFFFFFF00u},  {a, 50, 50, 120, 90, 0xFF00FFFFu}, {b, 300, 50, 90, 70, 0xFFFF00FFu},
    };
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (const Step& st : steps) {
        SCOPED_TRACE(testing::Message() << st.cx << " x " << st.cy);
        CTestCanvas picture(st.cx, st.cy, st.colour);
        POINT dst{st.x, st.y}, src{0, 0};
        SIZE size{st.cx, st.cy};
        ASSERT_TRUE(UpdateLayeredWindow(st.wnd, nullptr, &dst, &size, picture.Dc(), &src, 0, &blend, ULW_ALPHA));
        ShowWindow(st.wnd, SW_SHOWNOACTIVATE);
        PlatformPumpMessages();
        // One capture serves the whole step, and mismatches are counted so that a bad picture
        // gives one failure, not thousands.
        CBackBuffer screen;
        ASSERT_TRUE(PlatformCaptureScreen(screen));
        int wrong = 0;
        for (int y = st.y; y < st.y + st.cy; ++y)
            for (int x = st.x; x < st.x + st.cx; ++x)
                wrong += (screen.GetPixel(x, y) | 0xFF000000u) != st.colour;
        EXPECT_EQ(wrong, 0);
        // After a shrinks to 50 x 30 this reads (100, 50), which the earlier 100 x 80 blue picture
        // covered, so a leftover would show.
        EXPECT_EQ(screen.GetPixel(st.x + st.cx, st.y) | 0xFF000000u, kDesktop) << "nothing right of the picture";
        EXPECT_EQ(screen.GetPixel(st.x, st.y + st.cy) | 0xFF000000u, kDesktop) << "nothing below it";
    }

    // The window's own pixels given back to it: the picture stays as it was.
    HDC dc = GetDC(b);
    POINT dst{300, 50}, src{0, 0};
    SIZE size{90, 70};
    ASSERT_TRUE(UpdateLayeredWindow(b, nullptr, &dst, &size, dc, &src, 0, &blend, ULW_ALPHA));
    ReleaseDC(b, dc);
    PlatformPumpMessages();
    EXPECT_EQ(ScreenPixel(300, 50), 0xFFFF00FFu);
    // The last pixel of the 90 x 70 picture: 300 + 90 - 1 and 50 + 70 - 1.
    EXPECT_EQ(ScreenPixel(389, 119), 0xFFFF00FFu);
    DestroyWindow(b);
}

} // namespace
