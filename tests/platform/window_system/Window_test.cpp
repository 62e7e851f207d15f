/*
 * Drives single windows and small trees through creation, showing, moving, re-parenting,
 * subclassing, hovering and destruction, and compares the messages and the resulting state with
 * exact expectations. The windows use the fixture's recording procedure, so a test clears Log(),
 * makes one call and reads the sequence back with MessagesOf or CountOf. Where a window must
 * refuse something while it is being created, ClassHandler() answers for it. Input and time come
 * from the test itself: moved pointers and clock steps take effect when the messages are pumped.
 * Tests destroy their own windows, since the fixture's teardown fails on leftovers.
 */
#include "WindowTestFixture.h"

using WindowLifeTest = WindowTest;

// Follows one window and its child from creation to destruction. The steps build on each other:
// the later sizes and positions start from what the earlier calls left.
TEST_F(WindowLifeTest, CreationSendsTheSequenceAndShowingMovingSizingFollow)
{
    HWND top = Top(100, 100, 400, 300); // created hidden
    ASSERT_TRUE(top);
    // A top-level window hears of its size and place when first shown.
    EXPECT_EQ(MessagesOf(top), (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE}));
    RECT rc;
    GetClientRect(top, &rc);
    EXPECT_EQ(rc.right, 384);
    EXPECT_EQ(rc.bottom, 261);

    Log().clear();
    HWND child = Child(top, 10, 10, 50, 40);
    ASSERT_TRUE(child);
    // Shown under a hidden parent: WM_SHOWWINDOW only.
    EXPECT_EQ(MessagesOf(child), (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
    // The parent hears of the child's creation through WM_PARENTNOTIFY.
    EXPECT_EQ(MessagesOf(top, {WM_PARENTNOTIFY}), (std::vector<UINT>{WM_PARENTNOTIFY}));

    Log().clear();
    ShowWindow(top, SW_SHOW);
    const std::vector<UINT> watched{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS};
    // Activation is nested inside the position change: it starts after WM_WINDOWPOSCHANGING and is
    // over before WM_WINDOWPOSCHANGED. WM_SETFOCUS comes from DefWindowProcW answering
    // WM_ACTIVATE.
    EXPECT_EQ(MessagesOf(top, watched), (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_ACTIVATEAPP, WM_NCACTIVATE,
                                                           WM_ACTIVATE, WM_SETFOCUS, WM_WINDOWPOSCHANGED}));
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), top);
    // The size is the client's: 400 - 2 * 8 wide, 300 - 2 * 8 - 23 high.
    EXPECT_EQ(CountOf(top, WM_SIZE), 1);
    for (const RECORDED& r : Log()) {
        if (r.hwnd == top && r.msg == WM_SIZE) {
            EXPECT_EQ(r.lParam, MAKELPARAM(384, 261));
        }
    }
    Log().clear();
    // ShowWindow answers whether the window was visible before, hence TRUE here.
    EXPECT_TRUE(ShowWindow(top, SW_SHOW)); // already shown: nothing happens
    EXPECT_TRUE(Log().empty());

    // A move without resizing: no size calculation, WM_MOVE only.
    MoveWindow(top, 150, 120, 400, 300, TRUE);
    EXPECT_EQ(MessagesOf(top, {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}));
    // A resize from the same corner: WM_SIZE only, after the size checks.
    Log().clear();
    // SWP_NOMOVE makes the zero position count for nothing: the left edge stays at 150 and the
    // right one becomes 150 + 500 = 650.
    SetWindowPos(top, nullptr, 0, 0, 500, 350, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(MessagesOf(top, {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}));
    GetWindowRect(top, &rc);
    EXPECT_EQ(rc.left, 150);
    EXPECT_EQ(rc.right, 650);

    // Destruction: WM_DESTROY parent first, WM_NCDESTROY children first.
    Log().clear();
    Destroy(top);
    // Handles are paired with messages because the order between the two windows matters, not only
    // the order within each.
    std::vector<std::pair<HWND, UINT>> order;
    for (const RECORDED& r : Log())
        if (r.msg == WM_DESTROY || r.msg == WM_NCDESTROY)
            order.emplace_back(r.hwnd, r.msg);
    EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{top, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}}));
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_FALSE(PostMessageW(top, WM_USER, 0, 0)); // posts to dead windows are dropped
}

TEST_F(WindowLifeTest, CreationRefusedByTheWindowLeavesNothing)
{
    // Answering -1 to WM_CREATE cancels a window that already exists, so it goes through the whole
    // destruction, WM_DESTROY included.
    ClassHandler() = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg == WM_CREATE) {
            r = -1;
            return true;
        }
        return false;
    };
    EXPECT_EQ(Top(0, 0, 100, 100), nullptr);
    // Creation returned no handle, so the messages of all windows are taken.
    EXPECT_EQ(MessagesOf(nullptr, {WM_CREATE, WM_DESTROY, WM_NCDESTROY}), (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));

    Log().clear();
    // Refusing at WM_NCCREATE comes earlier: WM_CREATE is never sent, and WM_NCDESTROY is the only
    // one of the watched messages to follow.
    ClassHandler() = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg == WM_NCCREATE) {
            r = FALSE;
            return true;
        }
        return false;
    };
    EXPECT_EQ(Top(0, 0, 100, 100), nullptr);
    EXPECT_EQ(MessagesOf(nullptr, {WM_NCCREATE, WM_CREATE, WM_NCDESTROY}), (std::vector<UINT>{WM_NCCREATE, WM_NCDESTROY}));
    EXPECT_EQ(Top(0, 0, 100, 100, WS_CHILD), nullptr); // a child needs a parent
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WindowLifeTest, TreeOrderOwnersParentsAndTopmostLayer)
{
    // The tree is top with the children a and b, and c under b. All the checks up to the
    // re-parenting rely on this shape.
    HWND top = Top(0, 0, 300, 300);
    HWND a = Child(top, 0, 0, 10, 10, WS_CHILD | WS_VISIBLE, 1);
    HWND b = Child(top, 0, 0, 10, 10, WS_CHILD | WS_VISIBLE, 2);
    HWND c = Child(b, 0, 0, 5, 5, WS_CHILD | WS_VISIBLE, 3);
    // Children are added at the bottom: creation order is z-order (tab order).
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
    EXPECT_EQ(GetDlgItem(top, 2), b);
    EXPECT_EQ(GetDlgCtrlID(c), 3);
    EXPECT_TRUE(IsChild(top, c));
    EXPECT_FALSE(IsChild(a, c));
    std::vector<HWND> seen;
    // A lambda without captures can serve as the callback, so the vector travels through the
    // LPARAM. Returning TRUE keeps the enumeration going.
    EnumChildWindows(top, [](HWND h, LPARAM p) { reinterpret_cast<std::vector<HWND>*>(p)->push_back(h); return TRUE; },
                     reinterpret_cast<LPARAM>(&seen));
    // Grandchildren are included, each after its own parent: c follows b.
    EXPECT_EQ(seen, (std::vector<HWND>{a, b, c}));

    // Re-parenting a child under another parent, and back.
    EXPECT_EQ(SetParent(c, a), b);
    EXPECT_EQ(GetParent(c), a);
    EXPECT_EQ(PlatformCheckWindowTree(), "");

    // A popup's GetParent answers its owner; owned windows go with the owner.
    HWND popup = Top(10, 10, 50, 50, WS_POPUP, 0, b);
    // The owner passed in was b, a child; its top-level window is taken instead.
    EXPECT_EQ(GetParent(popup), top); // the owner is always top-level
    EXPECT_EQ(GetWindow(popup, GW_OWNER), top);

    HWND topmost = Top(0, 0, 50, 50, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    HWND plain = Top(0, 0, 50, 50, WS_POPUP | WS_VISIBLE);
    // HWND_TOP raises a window only within its own layer.
    SetWindowPos(plain, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetTopWindow(nullptr), topmost); // a plain window never rises above a topmost one
    EXPECT_EQ(PlatformCheckWindowTree(), "");

    // Takes popup along, which is why only topmost and plain are destroyed by hand below.
    Destroy(top);
    EXPECT_FALSE(IsWindow(popup)); // owned windows die with their owner
    Destroy(topmost);
    Destroy(plain);
}

TEST_F(WindowLifeTest, SubclassingTextsPropertiesAndRegisteredMessages)
{
    HWND top = Top(0, 0, 100, 100);
    // Static, because the replacement procedure must be a plain function and cannot capture. The +
    // in front of the lambda turns it into the function pointer that the cast needs.
    static WNDPROC s_old = nullptr;
    s_old = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(
        +[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_USER + 5)
                return 42;
            return CallWindowProcW(s_old, h, m, w, l);
        })));
    // SetWindowLongPtrW answers the previous value, here the recorder the class was registered
    // with.
    EXPECT_EQ(s_old, &RecordingProc);
    EXPECT_EQ(SendMessageW(top, WM_USER + 5, 0, 0), 42);
    Log().clear();
    // The replacement does not know this message and passes it to s_old, which logs it;
    // DefWindowProcW then answers 0.
    EXPECT_EQ(SendMessageW(top, WM_USER + 6, 0, 0), 0);
    EXPECT_EQ(MessagesOf(top), (std::vector<UINT>{WM_USER + 6})); // the old procedure still runs

    EXPECT_TRUE(SetWindowTextW(top, L"Hello"));
    wchar_t buf[4];
    // Four places hold three characters and the terminator; the length asked for below is still
    // that of the full text, 5.
    EXPECT_EQ(GetWindowTextW(top, buf, 4), 3); // truncated, terminated
    EXPECT_STREQ(buf, L"Hel");
    EXPECT_EQ(GetWindowTextLengthW(top), 5);

    EXPECT_TRUE(SetPropW(top, L"VIZOGestureLegacy", reinterpret_cast<HANDLE>(7)));
    // Property names are compared without regard to case, and removing one answers the value it
    // had.
    EXPECT_EQ(GetPropW(top, L"vizogesturelegacy"), reinterpret_cast<HANDLE>(7));
    EXPECT_EQ(RemovePropW(top, L"VIZOGestureLegacy"), reinterpret_cast<HANDLE>(7));
    EXPECT_EQ(GetPropW(top, L"VIZOGestureLegacy"), nullptr);
    EXPECT_TRUE(SetPropW(top, L"Vizo-Gesture_2 [Z]", reinterpret_cast<HANDLE>(8)));
    EXPECT_EQ(GetPropW(top, L"vIZO-gESTURE_2 [z]"), reinterpret_cast<HANDLE>(8));
    // The name lacks its closing bracket: the whole name has to match, not just its beginning.
    EXPECT_EQ(GetPropW(top, L"Vizo-Gesture_2 [Z"), nullptr);
    EXPECT_EQ(RemovePropW(top, L"VIZO-GESTURE_2 [Z]"), reinterpret_cast<HANDLE>(8));

    // Style changes are announced around the change.
    Log().clear();
    SetWindowLongW(top, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    EXPECT_EQ(MessagesOf(top), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
    EXPECT_EQ(GetWindowLongW(top, GWL_EXSTYLE), static_cast<LONG>(WS_EX_TOOLWINDOW));

    const UINT a = RegisterWindowMessageW(L"VIZOTOOLBAR_RESETKEYBAORD");
    // Registered messages get numbers from 0xC000 to 0xFFFF, clear of the WM_USER and WM_APP
    // ranges. The same text gives the same number again, and an empty name gives 0.
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessageW(L"VIZOTOOLBAR_RESETKEYBAORD"), a);
    EXPECT_NE(RegisterWindowMessageW(L"VIZOTOOLBAR_RESETKEYBOARD"), a); // a typo is another name
    EXPECT_EQ(RegisterWindowMessageW(L""), 0u);
    Destroy(top);
}

TEST_F(WindowLifeTest, ReparentingBetweenAFrameAndTheDesktopKeepsSurfacesRight)
{
    // Docking moves panes between a frame (as children) and floating popups.
    HWND frame = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND pane = Child(frame, 10, 10, 100, 80);
    // As a child the pane adds no surface of its own. Floating must add exactly one to this count
    // and docking must take it away again.
    const size_t surfacesBefore = Headless().StackingOrder().size();

    // Float it: the style becomes a popup's around SetParent, as the toolkit does.
    SetWindowLongW(pane, GWL_STYLE, WS_POPUP | WS_CAPTION | WS_VISIBLE);
    EXPECT_EQ(SetParent(pane, nullptr), frame);
    // GetAncestor asks for the parent in the tree; GetParent would answer a popup's owner.
    EXPECT_EQ(GetAncestor(pane, GA_PARENT), GetDesktopWindow());
    EXPECT_TRUE(IsWindowVisible(pane));
    EXPECT_EQ(Headless().StackingOrder().size(), surfacesBefore + 1);
    SetWindowPos(pane, nullptr, 700, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PlatformPumpMessages();
    // The pane kept its 100 x 80 size, so at (700, 300) it covers x 700 to 800 and y 300 to 380,
    // with this point inside.
    EXPECT_EQ(WindowFromPoint(POINT{750, 350}), pane);
    EXPECT_EQ(PlatformCheckWindowTree(), "");

    // Dock it again.
    SetWindowLongW(pane, GWL_STYLE, WS_CHILD | WS_VISIBLE);
    // SetParent answers the former parent, which for the floating pane was the desktop.
    EXPECT_EQ(SetParent(pane, frame), GetDesktopWindow());
    // SWP_FRAMECHANGED has the client area worked out again, since the caption went with the style
    // change.
    SetWindowPos(pane, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    PlatformPumpMessages();
    EXPECT_EQ(Headless().StackingOrder().size(), surfacesBefore);
    EXPECT_EQ(GetParent(pane), frame);
    // The frame's client area starts 8 pixels in and 31 down (8 of border, 23 of caption). The
    // point is (30, 30) within it, and the pane starts at (20, 20).
    EXPECT_EQ(WindowFromPoint(POINT{100 + 8 + 30, 100 + 31 + 30}), pane);
    // Nothing may stay behind where the pane floated.
    EXPECT_EQ(WindowFromPoint(POINT{750, 350}), nullptr);
    EXPECT_EQ(SetParent(frame, pane), nullptr); // never under its own descendant
    Destroy(frame);
}

TEST_F(WindowLifeTest, HoverComesOnceAfterThePointerRests)
{
    HWND top = Top(100, 100, 300, 200, WS_POPUP | WS_VISIBLE);
    // The pointer has to be over the window before tracking starts, or there would be nothing to
    // hover over or leave.
    PlatformTestMouseMove(150, 150);
    PlatformPumpMessages();
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, top, 200};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    // 150 of the 200 milliseconds asked for: too early.
    PlatformAdvanceClock(150);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(top, WM_MOUSEHOVER), 0);
    PlatformTestMouseMove(151, 150); // moving starts the wait again
    // 300 milliseconds since the request but only 150 since the pointer moved, and one pixel was
    // enough to restart the wait.
    PlatformAdvanceClock(150);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(top, WM_MOUSEHOVER), 0);
    // 150 + 60 = 210 milliseconds at rest, past the 200.
    PlatformAdvanceClock(60);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(top, WM_MOUSEHOVER), 1);
    // A hover request is used up once answered, so a long further rest brings no second message.
    PlatformAdvanceClock(1000);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(top, WM_MOUSEHOVER), 1);
    // TME_QUERY changes nothing; it fills the structure with the tracking still in force.
    TRACKMOUSEEVENT query{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
    TrackMouseEvent(&query);
    EXPECT_EQ(query.dwFlags & (TME_LEAVE | TME_HOVER), TME_LEAVE); // the leave request stays
    Destroy(top);
}
