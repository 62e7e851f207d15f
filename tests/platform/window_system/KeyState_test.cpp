// GetKeyState follows the input messages the calling thread has taken;
// GetAsyncKeyState is the keyboard as it is now, the same for every thread.
#include "WindowTestFixture.h"

#include <thread>

using KeyStateTest = WindowTest;

TEST_F(KeyStateTest, EachThreadSeesTheKeysOfTheMessagesItTook)
{
    HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetFocus(top);
    PlatformPumpMessages();
    SHORT seenInHandler = 0;
    Handlers()[top] = [&](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT&) {
        if (msg == WM_KEYDOWN && wParam == 'X')
            seenInHandler = GetKeyState(VK_SHIFT);
        return false;
    };
    PlatformTestKey(VK_SHIFT, true);
    // Queued but not taken: only the async state knows.
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    PlatformTestKey('X', true);
    PlatformTestKey('X', false);
    PlatformPumpMessages();
    EXPECT_LT(seenInHandler, 0);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);

    SHORT otherSync = 1, otherAsync = 0;
    BYTE otherKeys[256]{};
    std::thread other([&] {
        otherSync = GetKeyState(VK_SHIFT);
        otherAsync = GetAsyncKeyState(VK_SHIFT);
        GetKeyboardState(otherKeys);
    });
    other.join();
    EXPECT_EQ(otherSync, 0) << "another thread took no shift";
    EXPECT_LT(otherAsync, 0);
    EXPECT_EQ(otherKeys[VK_SHIFT] & 0x80, 0);

    EXPECT_LT(GetKeyState(VK_LSHIFT), 0) << "the sided key follows the plain one";
    EXPECT_GE(GetKeyState(VK_RSHIFT), 0);
    PlatformTestKey(VK_SHIFT, false);
    PlatformPumpMessages();
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_LSHIFT), 0);
    EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0);
    Destroy(top);
}
