// The capture ends when the input goes elsewhere: another program taking
// the focus, or grabbing the keyboard while ours keeps it. The capturing
// window hears WM_CANCELMODE, then WM_CAPTURECHANGED, and the pointer grab
// goes; a thread that stays in the foreground keeps its capture.
#include "WindowTestFixture.h"

using CaptureLossTest = WindowTest;

namespace {

std::vector<UINT> CaptureMessages(HWND h)
{
    return MessagesOf(h, {WM_CANCELMODE, WM_CAPTURECHANGED, WM_ACTIVATE, WM_ACTIVATEAPP});
}

} // namespace

TEST_F(CaptureLossTest, AnotherProgramTakingTheFocusEndsTheCapture)
{
    HWND frame = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Child(frame, 20, 20, 100, 100);
    PlatformPumpMessages();
    ASSERT_EQ(GetForegroundWindow(), frame);
    SetCapture(child);
    ASSERT_NE(Headless().GetPointerGrab(), 0u);
    Log().clear();

    Headless().FocusOtherProgram();
    PlatformPumpMessages();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Headless().GetPointerGrab(), 0u);
    // The drag ends before the window hears that it is inactive.
    EXPECT_EQ(CaptureMessages(child), (std::vector<UINT>{WM_CANCELMODE, WM_CAPTURECHANGED}));
    EXPECT_EQ(CaptureMessages(frame), (std::vector<UINT>{WM_ACTIVATE, WM_ACTIVATEAPP}));
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    Destroy(frame);
}

TEST_F(CaptureLossTest, AWindowThatKeepsItsCaptureOnCancelLosesItAnyway)
{
    HWND frame = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    // Answers WM_CANCELMODE itself and forgets to release.
    Handlers()[frame] = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg != WM_CANCELMODE)
            return false;
        r = 0;
        return true;
    };
    SetCapture(frame);
    Log().clear();
    Headless().GrabInputElsewhere();
    PlatformPumpMessages();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(CaptureMessages(frame), (std::vector<UINT>{WM_CANCELMODE, WM_CAPTURECHANGED}));
    // A grab elsewhere leaves the activation alone: the focus comes back.
    EXPECT_EQ(GetForegroundWindow(), frame);
    EXPECT_EQ(GetActiveWindow(), frame);

    // Nothing held, nothing sent.
    Log().clear();
    Headless().GrabInputElsewhere();
    PlatformPumpMessages();
    EXPECT_EQ(CaptureMessages(frame), std::vector<UINT>{});
    Destroy(frame);
}

TEST_F(CaptureLossTest, MovingTheActivationWithinTheProgramKeepsTheCapture)
{
    HWND frame = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND floating = Top(600, 100, 200, 150, WS_POPUP | WS_VISIBLE, 0, frame);
    PlatformPumpMessages();
    SetActiveWindow(frame);
    SetCapture(frame);
    Log().clear();
    // A frame torn off during a drag is activated while the drag holds the capture.
    SetActiveWindow(floating);
    PlatformPumpMessages();
    EXPECT_EQ(GetCapture(), frame);
    EXPECT_EQ(CountOf(frame, WM_CANCELMODE), 0);
    ReleaseCapture();
    Destroy(floating);
    Destroy(frame);
}
