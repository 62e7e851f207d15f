// The screen DC's inversions show in one overlay: flipped twice goes again,
// read back as an outline's rectangle and thickness, drawn above every
// window (also one raised later) in the halftone's black and white, and
// invisible to the pointer.
#include "WindowTestFixture.h"

using ScreenOverlayTest = WindowTest;

namespace {

CRegion Frame(RECT rc, int thick)
{
    CRegion r(rc);
    r.Subtract(RECT{rc.left + thick, rc.top + thick, rc.right - thick, rc.bottom - thick});
    return r;
}

} // namespace

TEST_F(ScreenOverlayTest, InvertedFramesShowAboveEveryWindowAndLetThePointerThrough)
{
    HWND under = Top(100, 100, 400, 300, WS_POPUP | WS_VISIBLE);
    PlatformPumpMessages();
    RECT rc{};
    SIZE thick{};
    EXPECT_FALSE(PlatformGetScreenDragFrame(&rc, &thick));

    const RECT first{150, 150, 250, 220};
    PlatformInvertScreenRegion(Frame(first, 1));
    ASSERT_TRUE(PlatformGetScreenDragFrame(&rc, &thick));
    EXPECT_EQ(rc.left, 150);
    EXPECT_EQ(rc.bottom, 220);
    EXPECT_EQ(thick.cx, 1);
    EXPECT_EQ(thick.cy, 1);
    // Black and white by the screen's checkerboard, on the frame only.
    const COLORREF a = ScreenAt(150, 150), b = ScreenAt(151, 150);
    EXPECT_TRUE((a == kWhite && b == kBlack) || (a == kBlack && b == kWhite)) << std::hex << a << " " << b;
    EXPECT_EQ(ScreenAt(150, 152), a);
    EXPECT_EQ(ScreenAt(200, 180), kWhite) << "the inside is the window below";

    // The pointer goes through to the window below.
    Log().clear();
    PlatformTestClick(150, 160);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(under, WM_LBUTTONDOWN), 1);

    // A window raised later stays below the outline.
    HWND raised = Top(140, 140, 50, 50, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    PlatformPumpMessages();
    const CHeadlessBackend::SURFACE* top = Headless().FindSurface(Headless().StackingOrder().back());
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->desc.bInputTransparent);
    EXPECT_TRUE(top->desc.bTopmost);
    EXPECT_EQ(ScreenAt(150, 150), a);
    EXPECT_EQ(ScreenAt(151, 150), b);

    // Moved as DrawDragRect does (old and new flipped), widened, erased.
    const RECT second{170, 160, 300, 260};
    PlatformInvertScreenRegion(Frame(first, 1));
    PlatformInvertScreenRegion(Frame(second, 3));
    ASSERT_TRUE(PlatformGetScreenDragFrame(&rc, &thick));
    EXPECT_EQ(rc.left, 170);
    EXPECT_EQ(rc.right, 300);
    EXPECT_EQ(thick.cx, 3);
    EXPECT_EQ(ScreenAt(150, 200), kWhite) << "the first frame is gone";
    PlatformInvertScreenRegion(Frame(second, 3));
    EXPECT_FALSE(PlatformGetScreenDragFrame(&rc, &thick));
    EXPECT_EQ(ScreenAt(170, 200), kWhite);

    // Two frames at once are no single outline.
    PlatformInvertScreenRegion(Frame(first, 1));
    PlatformInvertScreenRegion(Frame(second, 1));
    ASSERT_TRUE(PlatformGetScreenDragFrame(&rc, &thick));
    EXPECT_EQ(thick.cx, -1);
    PlatformInvertScreenRegion(Frame(first, 1));
    PlatformInvertScreenRegion(Frame(second, 1));
    EXPECT_FALSE(PlatformGetScreenDragFrame(nullptr, nullptr));
    Destroy(raised);
    Destroy(under);
}
