// Caption activation with owned popups: the window system asks no window
// about floating status (WM_FLOATSTATUS belongs to the class library, whose
// frames keep their captions active themselves): an owner's caption follows
// the WM_NCACTIVATE it is sent, whatever its popups answer.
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

TEST_F(NcActivationTest, ActivationAsksNoFloatingStatusAndTheCaptionFollowsNcActivate)
{
    const COLORREF active = GetSysColor(COLOR_ACTIVECAPTION), inactive = GetSysColor(COLOR_INACTIVECAPTION);
    HWND owner = Top(100, 100, 300, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    ASSERT_EQ(Caption(owner), active);

    for (bool sync : {true, false}) {
        SCOPED_TRACE(sync ? "popup answering FS_SYNCACTIVE" : "plain popup");
        SetActiveWindow(owner);
        HWND popup = Popup(owner, sync);
        Log().clear();
        SetActiveWindow(popup);
        PlatformPumpMessages();
        ASSERT_EQ(GetActiveWindow(), popup);
        EXPECT_EQ(CountOf(popup, WM_FLOATSTATUS), 0);
        EXPECT_EQ(Caption(owner), inactive);
        // What a frame keeping its caption active sends itself.
        SendMessageW(owner, WM_NCACTIVATE, TRUE, 0);
        EXPECT_EQ(Caption(owner), active);
        Destroy(popup);
    }
    Destroy(owner);
}

} // namespace
