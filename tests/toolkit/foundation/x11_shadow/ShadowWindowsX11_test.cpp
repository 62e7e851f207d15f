// Shadow strips as real X11 windows round a frame: the screenshot shows the
// shadow on the four sides over a white backdrop, and dragging the
// bottom-right strip with the pointer resizes the frame.
#include "VizoShadowManager.h"

#include "WindowSystem.h"
#include "X11Backend.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

int Luma(std::uint32_t rgb)
{
    return static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF)) / 3;
}

void PumpFor(std::chrono::milliseconds span)
{
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        X11BackendSync(*PlatformGetWindowBackend());
        PlatformPumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A plain white window filling the screen, so the shadow has something to fall on.
class CBackdrop : public CWnd {
protected:
    BOOL OnEraseBkgnd(CDC* pDC)
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, RGB(255, 255, 255));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBackdrop, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void SaveShot(const XWD_IMAGE& shot, const char* path)
{
    CBackBuffer image;
    image.Resize(shot.width, shot.height);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            image.Row(y)[x] = 0xFF000000u | shot.At(x, y);
    PlatformWritePng(image, path);
}

TEST(ShadowWindowsX11Test, StripsShowRoundTheFrameAndDraggingACornerResizesIt)
{
    CXvfbServer server;
    if (!server.Start() || !FindOnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not available";
    ASSERT_TRUE(PlatformSetWindowBackend(CreateX11Backend(server.Display().c_str())));

    CBackdrop backdrop;
    ASSERT_TRUE(backdrop.CreateEx(0, nullptr, L"backdrop", WS_POPUP | WS_VISIBLE, 40, 40, 560, 460, nullptr, nullptr));
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"Shadowed frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                               nullptr, nullptr));
    PumpFor(std::chrono::milliseconds(300));

    // Opacity from half to full: every strip pixel survives the server's
    // cut at half alpha (no compositor), so the strips show and take clicks.
    CVizoShadowManager shadow(&frame, TRUE);
    ASSERT_TRUE(shadow.Create(SIZE{6, 6}, 50, 100));
    shadow.RepositionShadows();
    PumpFor(std::chrono::milliseconds(400));

    XWD_IMAGE shot;
    std::string error;
    ASSERT_TRUE(CaptureScreen(server.Display(), shot, error)) << error;
    if (const char* path = std::getenv("LUMBR_SHADOW_SHOT"))
        SaveShot(shot, path);
    // Beside each side of the frame the shadow is darker than the backdrop;
    // farther out the backdrop is white.
    struct {
        int x, y;
    } inShadow[] = {{97, 250}, {300, 97}, {503, 250}, {300, 403}}, outside[] = {{90, 250}, {300, 90}, {510, 250}, {300, 410}};
    for (auto p : inShadow)
        EXPECT_LT(Luma(shot.At(p.x, p.y)), 200) << "no shadow at " << p.x << "," << p.y;
    for (auto p : outside)
        EXPECT_EQ(shot.At(p.x, p.y), 0xFFFFFFu) << "the backdrop at " << p.x << "," << p.y;

    // Drag the bottom-right strip by (+40, +30): the frame follows with its
    // corner. The pointer is driven from another thread, because the press
    // starts the frame's modal sizing loop on this one.
    bool bDragged = true;
    std::thread user([&] {
        const std::vector<std::vector<std::string>> steps = {
            {"mousemove", "503", "403"}, {"mousedown", "1"},  {"mousemove", "523", "418"},
            {"mousemove", "543", "433"}, {"mouseup", "1"},
        };
        for (const auto& step : steps) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            bDragged = Xdotool(server.Display(), step) && bDragged;
        }
    });
    PumpFor(std::chrono::milliseconds(1500));
    user.join();
    ASSERT_TRUE(bDragged);
    PumpFor(std::chrono::milliseconds(200));
    CRect rc;
    frame.GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(100, 100, 540, 430));

    // The owner tells its shadow to follow; the strips frame the new outline.
    shadow.RepositionShadows();
    PumpFor(std::chrono::milliseconds(200));
    CRect rcBottom;
    shadow.GetSideWnd(3)->GetWindowRect(&rcBottom);
    EXPECT_EQ(rcBottom, CRect(94, 430, 546, 436));

    frame.DestroyWindow();
    backdrop.DestroyWindow();
    PumpFor(std::chrono::milliseconds(50));
}

} // namespace
