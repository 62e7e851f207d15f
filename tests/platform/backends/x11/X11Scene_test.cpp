// The back ends' shared demo scene, in this process on the X11 back end:
// what reaches the X screen (taken with xwd) is exactly what the window
// system painted into its back buffers, and the scene shows as it does
// headless.
#include "../DemoScene.h"
#include "Kernel.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

namespace {

// Runs the message loop for a while (display events arrive on their own).
void RunLoop(int ms)
{
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
    while (GetTickCount64() < end) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

std::uint32_t Rgb(COLORREF c)
{
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

TEST(X11Scene, ScreenShowsTheBackBuffersExactly)
{
    CXvfbServer server;
    if (!server.Start())
        GTEST_SKIP() << "Xvfb is not available";
    std::unique_ptr<CWindowBackend> backend = CreateX11Backend(server.Display().c_str());
    ASSERT_TRUE(backend);
    ASSERT_TRUE(PlatformSetWindowBackend(std::move(backend)));

    demo::SCENE scene;
    ASSERT_TRUE(demo::Create(scene));
    RunLoop(350); // a few blinks
    EXPECT_GE(scene.ticks, 2);
    KillTimer(scene.frame, demo::kBlinkTimer); // hold still for the pictures
    RunLoop(100);

    XWD_IMAGE screen;
    std::string error;
    ASSERT_TRUE(CaptureScreen(server.Display(), screen, error)) << error;
    for (HWND h : {scene.frame, scene.popup}) {
        RECT rc;
        ASSERT_TRUE(GetWindowRect(h, &rc));
        CBackBuffer painted;
        ASSERT_TRUE(PlatformCaptureWindow(h, painted));
        ASSERT_EQ(painted.Width(), rc.right - rc.left);
        int wrong = 0;
        for (int y = 0; y < painted.Height(); ++y)
            for (int x = 0; x < painted.Width(); ++x)
                wrong += (screen.At(rc.left + x, rc.top + y) != (painted.GetPixel(x, y) & 0xFFFFFFu));
        EXPECT_EQ(wrong, 0) << "pixels that differ in the window at " << rc.left << "," << rc.top;
    }

    using namespace demo;
    EXPECT_EQ(screen.At(kClientX + 50, kClientY + 50), Rgb(kLeft));
    EXPECT_EQ(screen.At(kClientX + 250, kClientY + 50), Rgb(kRight));
    EXPECT_EQ(screen.At(kClientX + 190, kClientY + 50), Rgb(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(screen.At(kFrameX + 8, kFrameY + 8), Rgb(GetSysColor(COLOR_ACTIVECAPTION))); // where its gradient starts
    EXPECT_EQ(screen.At(kPopupX + 80, kPopupY + 50), Rgb(kPopup));
    EXPECT_EQ(screen.At(kPopupX, kPopupY), Rgb(GetSysColor(COLOR_WINDOWFRAME)));
    EXPECT_EQ(screen.At(kClientX + 30, kClientY + 230), Rgb(scene.ticks % 2 ? kBlinkOn : kBlinkOff));
    EXPECT_EQ(GetActiveWindow(), scene.frame); // the popup never took it

    demo::Destroy(scene);
    EXPECT_EQ(PlatformCheckWindowTree(), "");
}

} // namespace
