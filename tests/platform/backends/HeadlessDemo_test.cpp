/*
 * Builds the demo scene on a manually driven clock, samples one pixel for each visible part, and
 * advances the clock by one blink period to see the timer's effect. Destroying the frame must then
 * leave neither the popup nor anything in the stacking order.
 */
#include "DemoScene.h"

#include "HeadlessBackend.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

namespace {

COLORREF At(const CBackBuffer& screen, int x, int y)
{
    return CBackBuffer::ToColorRef(screen.GetPixel(x, y));
}

} // namespace

TEST(HeadlessDemo, TheSceneShowsOnTheScreenAndItsTimerBlinks)
{
    // The clock is switched before Create, so that the blink timer is set on manual time.
    PlatformSetManualClock(true);
    demo::SCENE scene;
    ASSERT_TRUE(demo::Create(scene));
    PlatformPumpMessages();
    CBackBuffer screen;
    ASSERT_TRUE(PlatformCaptureScreen(screen));
    using namespace demo;
    EXPECT_EQ(At(screen, kClientX + 50, kClientY + 50), kLeft);
    EXPECT_EQ(At(screen, kClientX + 250, kClientY + 50), kRight);
    // The panels cover client x 10 to 179 and 200 to 369, so 190 falls in the gap.
    EXPECT_EQ(At(screen, kClientX + 190, kClientY + 50), GetSysColor(COLOR_BTNFACE)); // the frame between the panels
    EXPECT_EQ(At(screen, kFrameX + 8, kFrameY + 8), GetSysColor(COLOR_ACTIVECAPTION)); // where its gradient starts
    EXPECT_EQ(At(screen, kPopupX + 80, kPopupY + 50), kPopup);
    EXPECT_EQ(At(screen, kPopupX, kPopupY), GetSysColor(COLOR_WINDOWFRAME)); // its border
    EXPECT_EQ(At(screen, 20, 20), 0x604020u); // the desktop behind everything
    EXPECT_EQ(At(screen, kClientX + 30, kClientY + 230), kBlinkOff);
    PlatformAdvanceClock(kBlinkMs);
    PlatformPumpMessages();
    ASSERT_TRUE(PlatformCaptureScreen(screen));
    EXPECT_EQ(At(screen, kClientX + 30, kClientY + 230), kBlinkOn);
    EXPECT_EQ(scene.ticks, 1);
    // The popup never took the activation from the frame.
    EXPECT_EQ(GetActiveWindow(), scene.frame);
    demo::Destroy(scene);
    EXPECT_FALSE(IsWindow(scene.popup));
    EXPECT_TRUE(PlatformGetHeadlessBackend()->StackingOrder().empty());
    EXPECT_EQ(PlatformCheckWindowTree(), "");
}
