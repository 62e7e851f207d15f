#include "WindowTestFixture.h"

#include <thread>

using InputTest = WindowTest;

namespace {

// The last recorded message of a kind for a window.
const RECORDED* Last(HWND h, UINT msg)
{
    for (auto it = Log().rbegin(); it != Log().rend(); ++it)
        if (it->hwnd == h && it->msg == msg)
            return &*it;
    return nullptr;
}

} // namespace

TEST_F(InputTest, ClicksGoToTheChildUnderThePointerAndActivateTheirWindow)
{
    HWND first = Top(100, 100, 300, 200, WS_POPUP | WS_VISIBLE);
    HWND child = Child(first, 20, 30, 100, 50);
    HWND second = Top(600, 100, 300, 200, WS_POPUP | WS_VISIBLE);
    PlatformPumpMessages();
    EXPECT_EQ(GetActiveWindow(), second);
    Log().clear();
    PlatformTestClick(100 + 25, 100 + 40);
    PlatformPumpMessages();
    // The move, then the press: asked to activate, the cursor set, the click itself
    // in client coordinates, then the release.
    EXPECT_EQ(MessagesOf(child, {WM_SETCURSOR, WM_MOUSEACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_SETCURSOR, WM_LBUTTONUP}));
    EXPECT_EQ(Last(child, WM_LBUTTONDOWN)->lParam, MAKELPARAM(5, 10));
    EXPECT_EQ(Last(child, WM_LBUTTONDOWN)->wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(Last(child, WM_LBUTTONUP)->wParam, 0u);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(CountOf(second, WM_NCACTIVATE), 1);
    EXPECT_EQ(Headless().GetCursorShape(), 32513u); // the class cursor (I-beam)

    // A window answering MA_NOACTIVATEANDEAT keeps the click and the activation away.
    Handlers()[second] = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg == WM_MOUSEACTIVATE) {
            r = MA_NOACTIVATEANDEAT;
            return true;
        }
        return false;
    };
    Log().clear();
    PlatformTestClick(700, 150);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(second, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(GetActiveWindow(), first);

    // In the active window, a press on a child still asks it (a pane takes
    // the focus that way, and may eat the click); a press on the window
    // itself does not ask.
    Handlers()[child] = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg == WM_MOUSEACTIVATE) {
            r = MA_ACTIVATEANDEAT;
            return true;
        }
        return false;
    };
    Log().clear();
    PlatformTestClick(100 + 25, 100 + 40);
    PlatformTestClick(100 + 200, 100 + 150);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(child, WM_MOUSEACTIVATE), 1);
    EXPECT_EQ(CountOf(child, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(CountOf(first, WM_MOUSEACTIVATE), 0);
    EXPECT_EQ(CountOf(first, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(GetActiveWindow(), first);
    Destroy(second);
    Destroy(first);
}

TEST_F(InputTest, CaptureTakesEverythingUntilReleasedOrTaken)
{
    HWND top = Top(100, 100, 300, 200, WS_POPUP | WS_VISIBLE);
    HWND a = Child(top, 0, 0, 50, 50, WS_CHILD | WS_VISIBLE, 1);
    HWND b = Child(top, 100, 0, 50, 50, WS_CHILD | WS_VISIBLE, 2);
    PlatformPumpMessages();
    EXPECT_EQ(SetCapture(a), nullptr);
    Log().clear();
    PlatformTestMouseMove(50, 60); // outside everything: still to `a`, relative to its client area
    PlatformPumpMessages();
    ASSERT_NE(Last(a, WM_MOUSEMOVE), nullptr);
    EXPECT_EQ(GET_X_LPARAM(Last(a, WM_MOUSEMOVE)->lParam), -50);
    EXPECT_EQ(GET_Y_LPARAM(Last(a, WM_MOUSEMOVE)->lParam), -40);
    EXPECT_EQ(SetCapture(b), a);
    ASSERT_NE(Last(a, WM_CAPTURECHANGED), nullptr);
    EXPECT_EQ(Last(a, WM_CAPTURECHANGED)->lParam, reinterpret_cast<LPARAM>(b));
    // Hiding the capture window ends the capture.
    ShowWindow(b, SW_HIDE);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(CountOf(b, WM_CAPTURECHANGED), 1);
    // Disabling does too.
    SetCapture(a);
    EnableWindow(a, FALSE);
    EXPECT_EQ(GetCapture(), nullptr);
    Destroy(top);
}

TEST_F(InputTest, DoubleClicksOnlyForClassesThatAskAndWithinTheTime)
{
    HWND top = Top(100, 100, 300, 200, WS_POPUP | WS_VISIBLE);
    HWND plain = Child(top, 0, 0, 100, 100, WS_CHILD | WS_VISIBLE, 1);
    HWND dbl = Child(top, 150, 0, 100, 100, WS_CHILD | WS_VISIBLE, 2, kDblClass);
    PlatformPumpMessages();
    Log().clear();
    PlatformTestClick(120, 120);
    PlatformTestClick(120, 120);
    PlatformTestClick(270, 120);
    PlatformTestClick(270, 120);
    PlatformTestClick(270, 120); // a third press starts over
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(plain, WM_LBUTTONDOWN), 2);
    EXPECT_EQ(CountOf(plain, WM_LBUTTONDBLCLK), 0);
    EXPECT_EQ(CountOf(dbl, WM_LBUTTONDOWN), 2);
    EXPECT_EQ(CountOf(dbl, WM_LBUTTONDBLCLK), 1);
    PlatformAdvanceClock(1000);
    Log().clear();
    PlatformTestClick(270, 120);
    PlatformAdvanceClock(GetDoubleClickTime() + 1);
    PlatformTestClick(270, 120);
    PlatformTestClick(290, 140); // too far from the last press
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(dbl, WM_LBUTTONDBLCLK), 0);
    Destroy(top);
}

TEST_F(InputTest, ModalPopupDisablesItsOwnerWhichGetsNoInput)
{
    HWND owner = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND ownerChild = Child(owner, 10, 10, 100, 100);
    PlatformPumpMessages();
    static HWND s_owner;
    s_owner = owner;
    static bool s_ownerGotInputDuringModal = false;
    s_ownerGotInputDuringModal = false;
    static int s_beepsBefore;
    s_beepsBefore = Headless().GetBeepCount();
    Handlers()[owner] = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg == WM_LBUTTONDOWN || msg == WM_NCLBUTTONDOWN)
            s_ownerGotInputDuringModal = !IsWindowEnabled(s_owner);
        return false;
    };
    // The modal loop: disable the owner, run until the popup ends, enable it again.
    EnableWindow(owner, FALSE);
    HWND popup = Top(200, 200, 150, 100, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, owner);
    EXPECT_EQ(GetActiveWindow(), popup);
    SetActiveWindow(owner); // refused: disabled
    EXPECT_EQ(GetActiveWindow(), popup);
    SetActiveWindow(nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    Log().clear();
    PlatformTestClick(100 + 8 + 20, 100 + 31 + 20); // on the owner's child
    PlatformTestClick(150, 110);                    // on the owner's caption
    // Ending the popup enables the owner before the popup goes, as dialogs do.
    Handlers()[popup] = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg != WM_CLOSE)
            return false;
        EnableWindow(s_owner, TRUE);
        DestroyWindow(h);
        r = 0;
        return true;
    };
    MSG m;
    while (IsWindow(popup)) {
        if (!PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            PostMessageW(popup, WM_CLOSE, 0, 0); // idle: the user answers the popup
            continue;
        }
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    EXPECT_FALSE(s_ownerGotInputDuringModal);
    EXPECT_EQ(CountOf(ownerChild, WM_LBUTTONDOWN), 0);
    int popupActivations = 0;
    for (const RECORDED& r : Log())
        popupActivations += r.hwnd == popup && r.msg == WM_ACTIVATE && LOWORD(r.wParam) != WA_INACTIVE;
    EXPECT_EQ(popupActivations, 1); // the click on the owner brought the popup back
    EXPECT_GT(Headless().GetBeepCount(), s_beepsBefore);
    EXPECT_EQ(GetActiveWindow(), owner); // the owner takes over when the popup goes
    PlatformTestClick(100 + 8 + 20, 100 + 31 + 20);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(ownerChild, WM_LBUTTONDOWN), 1);
    Destroy(owner);
}

TEST_F(InputTest, FocusMovesWithHidingDisablingAndDestruction)
{
    HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND a = Child(top, 0, 0, 50, 50, WS_CHILD | WS_VISIBLE, 1);
    HWND b = Child(top, 60, 0, 50, 50, WS_CHILD | WS_VISIBLE, 2);
    Log().clear();
    EXPECT_EQ(SetFocus(a), top);
    EXPECT_EQ(SetFocus(b), a);
    ASSERT_NE(Last(a, WM_KILLFOCUS), nullptr);
    EXPECT_EQ(Last(a, WM_KILLFOCUS)->wParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(Last(b, WM_SETFOCUS)->wParam, reinterpret_cast<WPARAM>(a));
    ShowWindow(b, SW_HIDE);
    EXPECT_EQ(GetFocus(), top); // to the parent
    SetFocus(a);
    EnableWindow(a, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
    EnableWindow(a, TRUE);
    SetFocus(a);
    Destroy(a);
    EXPECT_EQ(GetFocus(), top);
    Destroy(top);
}

TEST_F(InputTest, KeyboardTranslationStateAcceleratorsAndAltF4)
{
    HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND edit = Child(top, 0, 0, 50, 50);
    SetFocus(edit);
    Log().clear();
    PlatformTestTypeKey('A');
    PlatformTestKey(VK_SHIFT, true);
    PlatformTestTypeKey('B');
    PlatformTestKey(VK_SHIFT, false);
    PlatformPumpMessages();
    std::vector<WPARAM> chars;
    for (const RECORDED& r : Log())
        if (r.hwnd == edit && r.msg == WM_CHAR)
            chars.push_back(r.wParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{'a', 'B'}));
    EXPECT_EQ(MessagesOf(edit, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}).size(), 8u);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);

    // Ctrl+S through an accelerator table; a grey menu item swallows it.
    ACCEL acc[] = {{FVIRTKEY | FCONTROL, 'S', 501}};
    HACCEL table = CreateAcceleratorTableW(acc, 1);
    HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_STRING, 501, L"&Save");
    SetMenu(top, menu);
    auto run = [&] {
        PlatformTestKey(VK_CONTROL, true);
        PlatformTestTypeKey('S');
        PlatformTestKey(VK_CONTROL, false);
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            if (!TranslateAcceleratorW(top, table, &m)) {
                TranslateMessage(&m);
                DispatchMessageW(&m);
            }
    };
    Log().clear();
    run();
    ASSERT_NE(Last(top, WM_COMMAND), nullptr);
    EXPECT_EQ(Last(top, WM_COMMAND)->wParam, MAKEWPARAM(501, 1));
    EXPECT_EQ(CountOf(edit, WM_KEYDOWN), 1); // Ctrl only: the S went to the accelerator
    EnableMenuItem(menu, 501, MF_GRAYED);
    Log().clear();
    run();
    EXPECT_EQ(CountOf(top, WM_COMMAND), 0);
    DestroyAcceleratorTable(table);
    // A disabled window (an owner behind a modal window) translates nothing.
    ACCEL f5[] = {{FVIRTKEY, VK_F5, 502}};
    table = CreateAcceleratorTableW(f5, 1);
    MSG key{edit, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}, 0};
    for (BOOL bEnabled : {FALSE, TRUE}) {
        EnableWindow(top, bEnabled);
        Log().clear();
        EXPECT_EQ(TranslateAcceleratorW(top, table, &key), bEnabled ? 1 : 0);
        EXPECT_EQ(CountOf(top, WM_COMMAND), bEnabled ? 1 : 0);
    }
    DestroyAcceleratorTable(table);
    SetFocus(edit);

    // Alt+F4 closes the frame through the system command.
    PlatformTestKey(VK_MENU, true);
    PlatformTestKey(VK_F4, true);
    PlatformTestKey(VK_F4, false);
    PlatformTestKey(VK_MENU, false);
    PlatformPumpMessages();
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsMenu(menu)); // the menu bar went with its window
}

TEST_F(InputTest, TrackingLeaveCursorsAndWheel)
{
    HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Child(top, 0, 0, 100, 100);
    PlatformTestMouseMove(100 + 8 + 10, 100 + 31 + 10);
    PlatformPumpMessages();
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, child, 0};
    EXPECT_TRUE(TrackMouseEvent(&tme));
    TRACKMOUSEEVENT small{sizeof(TRACKMOUSEEVENT) - 1, TME_LEAVE, child, 0};
    EXPECT_FALSE(TrackMouseEvent(&small));
    PlatformTestMouseMove(100 + 8 + 150, 100 + 31 + 10);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(child, WM_MOUSELEAVE), 1);
    PlatformTestMouseMove(100 + 8 + 160, 100 + 31 + 10);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(child, WM_MOUSELEAVE), 1); // once per tracking request

    PlatformTestMouseMove(101, 200); // the left sizing edge
    PlatformPumpMessages();
    EXPECT_EQ(Headless().GetCursorShape(), 32644u);

    // The wheel goes to the window under the pointer and up to its parent.
    Log().clear();
    PlatformTestWheel(100 + 8 + 10, 100 + 31 + 10, -WHEEL_DELTA);
    PlatformPumpMessages();
    ASSERT_NE(Last(top, WM_MOUSEWHEEL), nullptr);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Last(child, WM_MOUSEWHEEL)->wParam), -120);
    EXPECT_EQ(GET_X_LPARAM(Last(child, WM_MOUSEWHEEL)->lParam), 118); // screen coordinates
    Destroy(top);
}

// Another thread sees neither this thread's focus nor its active window, only the foreground window.
TEST_F(InputTest, FocusAndActivationAnswerForTheCallingThread)
{
    HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND edit = Child(top, 0, 0, 50, 50);
    SetFocus(edit);
    ASSERT_EQ(GetFocus(), edit);
    ASSERT_EQ(GetActiveWindow(), top);
    HWND focus = edit, active = top, foreground = nullptr, stolen = top;
    std::thread worker([&] {
        focus = GetFocus();
        active = GetActiveWindow();
        foreground = GetForegroundWindow();
        stolen = SetFocus(edit); // not its window: refused
    });
    worker.join();
    EXPECT_EQ(focus, nullptr);
    EXPECT_EQ(active, nullptr);
    EXPECT_EQ(foreground, top);
    EXPECT_EQ(stolen, nullptr);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(GetForegroundWindow(), top);
    Destroy(top);
}
