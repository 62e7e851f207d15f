// Floating frames: a frameless popup switched to a floating frame gets a
// managed, focusable tool surface of its owner, at once or when switched
// later (the window keeps its place, visibility and pixels); other popups
// stay unmanaged.
#include "WindowTestFixture.h"

using FloatingFrameTest = WindowTest;

namespace {

// The surface of the one window of that title.
const CHeadlessBackend::SURFACE* SurfaceTitled(const wchar_t* title)
{
    const CHeadlessBackend& b = *PlatformGetHeadlessBackend();
    for (BACKEND_SURFACE s : b.StackingOrder())
        if (const CHeadlessBackend::SURFACE* p = b.FindSurface(s); p && p->desc.strTitle == title)
            return p;
    return nullptr;
}

} // namespace

TEST_F(FloatingFrameTest, AFramelessPopupBecomesAManagedToolFrameOfItsOwner)
{
    HWND owner = Top(100, 100, 600, 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND frame = CreateWindowExW(0, kClass, L"floating", WS_POPUP | WS_THICKFRAME, 300, 200, 200, 150, owner, nullptr, nullptr, nullptr);
    HWND marker = CreateWindowExW(WS_EX_TOPMOST, kClass, L"marker", WS_POPUP | WS_VISIBLE, 350, 250, 40, 40, owner, nullptr, nullptr,
                                  nullptr);
    ASSERT_TRUE(frame && marker);
    const CHeadlessBackend::SURFACE* s = SurfaceTitled(L"floating");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->desc.kind, BackendSurfaceKind::Popup) << "a frameless popup is unmanaged by default";
    EXPECT_FALSE(PlatformIsFloatingFrame(frame));

    // Switched while hidden, then shown: a new surface of the managed kind.
    ASSERT_TRUE(PlatformSetFloatingFrame(frame, TRUE));
    EXPECT_TRUE(PlatformIsFloatingFrame(frame));
    ShowWindow(frame, SW_SHOWNOACTIVATE);
    PlatformPumpMessages();
    s = SurfaceTitled(L"floating");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->desc.kind, BackendSurfaceKind::TopLevel);
    EXPECT_TRUE(s->desc.bFloating);
    EXPECT_TRUE(s->desc.bToolWindow) << "off the task bar";
    EXPECT_NE(s->desc.owner, 0u) << "transient for its owner";
    EXPECT_TRUE(s->bVisible);
    // The marker, topmost and unmanaged, stays above the frame.
    const std::vector<BACKEND_SURFACE> stack = Headless().StackingOrder();
    ASSERT_GE(stack.size(), 2u);
    const CHeadlessBackend::SURFACE* top = Headless().FindSurface(stack.back());
    EXPECT_EQ(top->desc.strTitle, L"marker");
    EXPECT_EQ(top->desc.kind, BackendSurfaceKind::Popup);

    // Switched back while shown: unmanaged again, still shown at its place.
    ASSERT_TRUE(PlatformSetFloatingFrame(frame, FALSE));
    s = SurfaceTitled(L"floating");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->desc.kind, BackendSurfaceKind::Popup);
    EXPECT_FALSE(s->desc.bFloating);
    EXPECT_TRUE(s->bVisible);
    EXPECT_EQ(s->rcScreen.right, 500);
    EXPECT_EQ(s->rcScreen.bottom, 350);
    EXPECT_GT(s->nPresents, 0) << "the pixels went to the new surface";
    EXPECT_EQ(PlatformCheckWindowTree(), "");

    // Only top-level windows have a surface to switch.
    HWND child = Child(owner, 10, 10, 50, 50);
    EXPECT_FALSE(PlatformSetFloatingFrame(child, TRUE));
    EXPECT_FALSE(PlatformSetFloatingFrame(reinterpret_cast<HWND>(0x1234), TRUE));
    Destroy(marker);
    Destroy(frame);
    Destroy(owner);
}

TEST_F(FloatingFrameTest, SwitchingAFrameThatHoldsTheCaptureKeepsThePointerGrab)
{
    HWND owner = Top(100, 100, 600, 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND frame = CreateWindowExW(0, kClass, L"floating", WS_POPUP | WS_VISIBLE, 300, 200, 200, 150, owner, nullptr, nullptr, nullptr);
    PlatformPumpMessages();
    SetCapture(frame);
    const BACKEND_SURFACE before = Headless().GetPointerGrab();
    ASSERT_NE(before, 0u);
    ASSERT_TRUE(PlatformSetFloatingFrame(frame, TRUE));
    EXPECT_EQ(GetCapture(), frame);
    EXPECT_NE(Headless().GetPointerGrab(), 0u);
    EXPECT_NE(Headless().GetPointerGrab(), before) << "the grab moved to the new surface";
    EXPECT_TRUE(Headless().FindSurface(Headless().GetPointerGrab())->desc.bFloating);
    // Moved on each mouse move while it holds the capture, as a drag does.
    for (int i = 1; i <= 5; ++i) {
        PlatformTestMouseMove(320 + 10 * i, 220 + 5 * i);
        PlatformPumpMessages();
        SetWindowPos(frame, nullptr, 300 + 10 * i, 200 + 5 * i, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EXPECT_EQ(GetCapture(), frame);
    const CHeadlessBackend::SURFACE* s = Headless().FindSurface(Headless().GetPointerGrab());
    EXPECT_EQ(s->rcScreen.left, 350);
    EXPECT_EQ(s->rcScreen.top, 225);
    ReleaseCapture();
    EXPECT_EQ(Headless().GetPointerGrab(), 0u);
    Destroy(frame);
    Destroy(owner);
}
