// Caption activation with owned popups: a popup that answers WM_FLOATSTATUS
// with FS_SYNCACTIVE (a drop-down) takes the activation but its owner keeps
// the active caption, until the activation leaves for a window that does not
// keep it; any other popup takes the active look as usual.
#include "BackBuffer.h"
#include "WindowTestFixture.h"

namespace {

constexpr WPARAM kFloatSyncActive = 0x40; // FS_SYNCACTIVE

class NcActivationTest : public WindowTest {
protected:
    // The caption's first pixel, left of the gradient.
    static COLORREF Caption(HWND h)
    {
        const int b = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
        CBackBuffer shot;
        EXPECT_TRUE(PlatformCaptureWindow(h, shot));
        return CBackBuffer::ToColorRef(shot.GetPixel(b, b));
    }
    // An owned popup; `sync` makes it answer FS_SYNCACTIVE.
    HWND Popup(HWND owner, bool sync)
    {
        HWND h = Top(150, 200, 80, 60, WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW, owner);
        Handlers()[h] = [sync](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT& r) {
            if (msg != WM_FLOATSTATUS)
                return false;
            r = sync && (wParam & kFloatSyncActive) ? TRUE : FALSE;
            return true;
        };
        ShowWindow(h, SW_SHOWNOACTIVATE);
        return h;
    }
};

TEST_F(NcActivationTest, ASyncingPopupLeavesItsOwnerActiveUntilTheActivationMovesOn)
{
    const COLORREF active = GetSysColor(COLOR_ACTIVECAPTION), inactive = GetSysColor(COLOR_INACTIVECAPTION);
    HWND owner = Top(100, 100, 300, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    ASSERT_EQ(Caption(owner), active);

    HWND drop = Popup(owner, true);
    SetActiveWindow(drop);
    PlatformPumpMessages();
    ASSERT_EQ(GetActiveWindow(), drop);
    EXPECT_EQ(Caption(owner), active);
    // Back to the owner: still active, of course.
    SetActiveWindow(owner);
    PlatformPumpMessages();
    EXPECT_EQ(Caption(owner), active);
    // From the drop-down to an unrelated window: the owner turns inactive.
    SetActiveWindow(drop);
    HWND other = Top(600, 100, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    ASSERT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(Caption(owner), inactive);
    Destroy(other);
    Destroy(drop);

    // A popup that does not keep it: the owner's caption goes inactive.
    SetActiveWindow(owner);
    HWND plain = Popup(owner, false);
    SetActiveWindow(plain);
    PlatformPumpMessages();
    ASSERT_EQ(GetActiveWindow(), plain);
    EXPECT_EQ(Caption(owner), inactive);
    Destroy(plain);
    Destroy(owner);
}

} // namespace
