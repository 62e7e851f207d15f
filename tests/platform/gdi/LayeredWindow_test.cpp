// Layered windows: invisible until told how to blend, and a picture given by
// UpdateLayeredWindow stays as given through showing, sizing and invalidation.
#include "GdiTestSupport.h"
#include "WinGdi.h"
#include "WinUser.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

namespace {

const std::uint32_t kDesktop = 0xFF204060u; // the headless screen's background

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
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(w);
        PlatformPumpMessages();
        EXPECT_EQ(ScreenPixel(60, 60), red);
        EXPECT_EQ(ScreenPixel(120, 60), kDesktop);
    }
    EXPECT_EQ(ScreenPixel(170, 140), kDesktop) << "the grown part is transparent";

    // Back to painting: the window paints itself with its class brush.
    ASSERT_TRUE(SetLayeredWindowAttributes(w, 0, 255, LWA_ALPHA));
    PlatformPumpMessages();
    EXPECT_EQ(ScreenPixel(60, 60), 0xFF000000u | GetSysColor(COLOR_WINDOW));
}

} // namespace
