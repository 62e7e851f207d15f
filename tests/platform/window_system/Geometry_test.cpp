/*
 * Checks where windows and their parts end up by injecting pointer and key input or calling the
 * window functions, then comparing rectangles, recorded messages and the headless display's
 * surfaces. Injected input takes effect when PlatformPumpMessages runs, so a test injects, pumps
 * and then reads. Tests that count or order messages clear the shared log first, and some install
 * a handler for one window to answer or watch a message. The expected numbers build on an 8-pixel
 * sizing frame, a 23-pixel caption and a 1920 x 1040 work area, so a change to those metrics
 * shifts many of them. The limits of a drag are also checked directly on CSizeMoveTracker, without
 * a window.
 */
#include "WindowTestFixture.h"

#include "DeviceContext.h"
#include "SizeMoveTracker.h"

using GeometryTest = WindowTest;

TEST_F(GeometryTest, StandardFrameHitTesting)
{
    // 400 x 300 at (100, 100): 8-pixel sizing frame, 23-pixel caption, 36-pixel buttons.
    HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // The window covers x 100 to 499, so 99 and 500 are both outside. Inside the right frame,
    // which starts at 492, the buttons take 36 pixels each going left: close from 456, maximise
    // from 420, minimise from 384. The point (495, 115) is 15 pixels below the top and still
    // counts as the corner, so corner zones reach further along an edge than the frame is thick.
    struct CASE {
        int x, y;
        LRESULT hit;
    } cases[] = {
        {300, 250, HTCLIENT},  {300, 115, HTCAPTION},  {495, 115, HTTOPRIGHT}, {480, 115, HTCLOSE},
        {450, 115, HTMAXBUTTON}, {410, 115, HTMINBUTTON}, {112, 115, HTSYSMENU}, {102, 250, HTLEFT},
        {497, 250, HTRIGHT},   {300, 102, HTTOP},      {300, 397, HTBOTTOM},   {102, 102, HTTOPLEFT},
        {497, 397, HTBOTTOMRIGHT}, {102, 396, HTBOTTOMLEFT}, {99, 250, HTNOWHERE}, {500, 250, HTNOWHERE},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(SendMessageW(top, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.hit) << c.x << "," << c.y;
    // A fixed dialog frame has no sizing edges, only a border.
    HWND dlg = Top(600, 100, 200, 100, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, WS_EX_DLGMODALFRAME);
    EXPECT_EQ(SendMessageW(dlg, WM_NCHITTEST, 0, MAKELPARAM(601, 150)), HTBORDER);
    EXPECT_EQ(SendMessageW(dlg, WM_NCHITTEST, 0, MAKELPARAM(610, 110)), HTCAPTION); // no system-menu icon
    // The fixed frame is 3 pixels on each side, which adds 6 both ways, and the caption adds 23 to
    // the height: a 184 x 74 client area needs a 190 x 103 window.
    RECT want{0, 0, 184, 74};
    AdjustWindowRectEx(&want, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
    EXPECT_EQ(want.right - want.left, 184 + 6);
    EXPECT_EQ(want.bottom - want.top, 74 + 6 + 23);
    Destroy(dlg);
    Destroy(top);
}

TEST_F(GeometryTest, DraggingTheCaptionMovesTheWindowAndEscapePutsItBack)
{
    HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    Log().clear();
    // Press on the caption, drag by (+50, +30) in two steps, release.
    PlatformTestMouseButton(BackendButton::Left, true, 200, 115);
    PlatformTestMouseMove(220, 125);
    PlatformTestMouseMove(250, 145);
    PlatformTestMouseButton(BackendButton::Left, false, 250, 145);
    PlatformPumpMessages();
    RECT rc;
    GetWindowRect(top, &rc);
    EXPECT_EQ(rc.left, 150);
    EXPECT_EQ(rc.top, 130);
    EXPECT_EQ(rc.right - rc.left, 400);
    // Unread pointer moves merge into the last one: one move, then the release.
    EXPECT_EQ(MessagesOf(top, {WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE}),
              (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVING, WM_MOVING, WM_EXITSIZEMOVE}));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Headless().FindSurface(Headless().StackingOrder().back())->rcScreen.left, 150); // the surface followed

    // Escape during a drag restores the start.
    PlatformTestMouseButton(BackendButton::Left, true, 200, 145);
    PlatformTestMouseMove(300, 300);
    PlatformTestKey(VK_ESCAPE, true);
    PlatformTestKey(VK_ESCAPE, false);
    PlatformPumpMessages();
    GetWindowRect(top, &rc);
    EXPECT_EQ(rc.left, 150);
    EXPECT_EQ(rc.top, 130);
    // Escape ended the drag with the button still down, so the release is sent separately to leave
    // no button pressed.
    PlatformTestMouseButton(BackendButton::Left, false, 300, 300);
    PlatformPumpMessages();
    Destroy(top);
}

// The system menu's Move and Size from the keyboard: Alt+Space, the item's
// letter, then arrows in steps of eight pixels (for a size the first arrow
// takes the edge, a second one across it the corner), Enter keeps, Escape
// puts the window back.
TEST_F(GeometryTest, SystemMenuMoveAndSizeFollowTheArrowKeys)
{
    // For a size, the arrow that picks an edge moves nothing. Left, Up, Left, Up picks the left
    // edge, widens that to the top-left corner, then moves each edge by 8, giving 92 and 92. Down,
    // Up, Up picks the bottom edge and then raises it by 16, from 400 to 384.
    struct CASE {
        const char* name;
        UINT item;
        std::vector<UINT> keys;
        RECT want; // from (100, 100, 500, 400)
    } cases[] = {
        {"move right twice and down", 'M', {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, {116, 108, 516, 408}},
        {"move up and left", 'M', {VK_UP, VK_LEFT, VK_RETURN}, {92, 92, 492, 392}},
        {"escape puts a move back", 'M', {VK_RIGHT, VK_DOWN, VK_ESCAPE}, {100, 100, 500, 400}},
        {"the first arrow only takes the right edge", 'S', {VK_RIGHT, VK_RIGHT, VK_RETURN}, {100, 100, 508, 400}},
        {"the bottom edge shrinks", 'S', {VK_DOWN, VK_UP, VK_UP, VK_RETURN}, {100, 100, 500, 384}},
        {"left then up takes the top-left corner", 'S', {VK_LEFT, VK_UP, VK_LEFT, VK_UP, VK_RETURN}, {92, 92, 500, 400}},
        {"escape puts a size back", 'S', {VK_LEFT, VK_LEFT, VK_ESCAPE}, {100, 100, 500, 400}},
    };
    for (const CASE& c : cases) {
        // Each case gets a new window, so it starts from the same rectangle whatever the last one
        // did.
        HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        SetFocus(top);
        PlatformPumpMessages();
        Log().clear();
        PlatformTestKey(VK_MENU, true);
        PlatformTestTypeKey(VK_SPACE);
        // Alt goes up before the letter is typed, so the letter reaches the open menu as a plain
        // key.
        PlatformTestKey(VK_MENU, false);
        PlatformTestTypeKey(c.item);
        for (UINT vk : c.keys)
            PlatformTestTypeKey(vk);
        PlatformPumpMessages();
        RECT rc;
        GetWindowRect(top, &rc);
        EXPECT_EQ(rc.left, c.want.left) << c.name;
        EXPECT_EQ(rc.top, c.want.top) << c.name;
        EXPECT_EQ(rc.right, c.want.right) << c.name;
        EXPECT_EQ(rc.bottom, c.want.bottom) << c.name;
        // Escape must close the bracket too: one enter and one exit are expected whether the
        // change is kept or undone.
        EXPECT_EQ(MessagesOf(top, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}), (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE})) << c.name;
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
        Destroy(top);
    }
}

// A window manager that drags the window itself still gets the drag
// bracketed: WM_ENTERSIZEMOVE before, WM_EXITSIZEMOVE once it is over, and
// the system command returns only then, as the window system's own loop does.
TEST_F(GeometryTest, AManagerDrivenDragIsBracketedByEnterAndExit)
{
    HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Starting bReturnedInside at true makes the first case fail if the handler never sees
    // WM_SYSCOMMAND.
    bool bInside = false, bReturnedInside = true;
    // Tracks whether the window is between enter and exit, and samples that state at the moment
    // the default handling of WM_SYSCOMMAND returns. It has to call DefWindowProcW itself for that
    // and return true, so the command is not handled a second time. The enter and exit messages
    // return false and go on to their normal handling. The lambda refers to locals of the test, so
    // the window must be destroyed before they go out of scope.
    Handlers()[top] = [&](HWND h, UINT msg, WPARAM w, LPARAM l, LRESULT& r) {
        if (msg == WM_ENTERSIZEMOVE)
            bInside = true;
        if (msg == WM_EXITSIZEMOVE)
            bInside = false;
        if (msg != WM_SYSCOMMAND)
            return false;
        r = DefWindowProcW(h, msg, w, l);
        bReturnedInside = bInside;
        return true;
    };
    PlatformPumpMessages();
    Headless().SetManagerDrags(3);
    struct CASE {
        POINT pt;
        int hit;
    } cases[] = {{{250, 115}, HTCAPTION}, {{497, 397}, HTBOTTOMRIGHT}};
    for (const CASE& c : cases) {
        Log().clear();
        PlatformTestMouseButton(BackendButton::Left, true, c.pt.x, c.pt.y);
        PlatformTestMouseButton(BackendButton::Left, false, c.pt.x, c.pt.y);
        PlatformPumpMessages();
        EXPECT_EQ(Headless().GetManagerDragHit(), c.hit);
        EXPECT_EQ(MessagesOf(top, {WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
                  (std::vector<UINT>{WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
        EXPECT_FALSE(bReturnedInside);
    }
    // Turned off again so that the setting does not stay on in the backend after this test.
    Headless().SetManagerDrags(0);
    Destroy(top);
}

// A press on the caption icon opens the system menu; a second press on the
// icon within the double-click time closes the menu and the window.
TEST_F(GeometryTest, DoubleClickOnTheCaptionIconCloses)
{
    struct CASE {
        const char* name;
        POINT second;
        DWORD after; // milliseconds between the presses
        bool closed;
    } cases[] = {
        {"on the icon in time", {112, 115}, 100, true},
        {"on the icon too late", {112, 115}, GetDoubleClickTime() + 100, false},
        {"on the caption", {250, 115}, 100, false},
    };
    for (const CASE& c : cases) {
        HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        PlatformPumpMessages();
        // Every case puts its window at the same place, so the clock jumps ahead 10 seconds to
        // keep the last click of one case from pairing with the first click of the next.
        PlatformAdvanceClock(10000);
        Log().clear();
        PlatformTestClick(112, 115);
        PlatformAdvanceClock(c.after);
        PlatformTestClick(c.second.x, c.second.y);
        PlatformPumpMessages();
        EXPECT_EQ(IsWindow(top) == FALSE, c.closed) << c.name;
        // In the closing case the handle is already dead, so it must not be destroyed again. In
        // the others, the absence of WM_CLOSE shows that no close was even asked for.
        if (IsWindow(top)) {
            EXPECT_EQ(CountOf(top, WM_CLOSE), 0) << c.name;
            Destroy(top);
        }
    }
}

TEST_F(GeometryTest, SizingFromACornerStopsAtTheTrackingSize)
{
    HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // The default handling runs first and fills the whole structure, then the minimum is replaced.
    // In the other order the defaults could overwrite the 200 x 150 limit.
    Handlers()[top] = [](HWND h, UINT msg, WPARAM w, LPARAM l, LRESULT& r) {
        if (msg != WM_GETMINMAXINFO)
            return false;
        r = DefWindowProcW(h, msg, w, l);
        reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = POINT{200, 150};
        return true;
    };
    PlatformPumpMessages();
    PlatformTestMouseButton(BackendButton::Left, true, 497, 397); // bottom-right corner
    PlatformTestMouseMove(547, 417);
    PlatformTestMouseButton(BackendButton::Left, false, 547, 417);
    PlatformPumpMessages();
    RECT rc;
    GetWindowRect(top, &rc);
    EXPECT_EQ(rc.right - rc.left, 450);
    EXPECT_EQ(rc.bottom - rc.top, 320);
    EXPECT_EQ(rc.left, 100);
    // Dragging the left edge far right stops at the minimum width, the right edge staying put.
    PlatformTestMouseButton(BackendButton::Left, true, 102, 250);
    // The left edge is pulled 398 pixels to the right, which would leave 450 - 398 = 52 pixels of
    // width. The minimum of 200 wins, and since the right edge stays at 550, the left edge stops
    // at 350.
    PlatformTestMouseMove(500, 250);
    PlatformTestMouseButton(BackendButton::Left, false, 500, 250);
    PlatformPumpMessages();
    GetWindowRect(top, &rc);
    EXPECT_EQ(rc.right, 550);
    EXPECT_EQ(rc.right - rc.left, 200);
    // SetWindowPos is held to the same limits.
    SetWindowPos(top, nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(top, &rc);
    EXPECT_EQ(rc.bottom - rc.top, 150);
    Destroy(top);
}

TEST_F(GeometryTest, MaximiseFillsTheWorkAreaAndRestoreReturns)
{
    HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Log().clear();
    ShowWindow(top, SW_MAXIMIZE);
    RECT rc;
    GetWindowRect(top, &rc);
    // The sizing border hangs outside the 1920 x 1040 work area.
    EXPECT_EQ(rc.left, -8);
    EXPECT_EQ(rc.top, -8);
    EXPECT_EQ(rc.right, 1928);
    EXPECT_EQ(rc.bottom, 1048);
    EXPECT_TRUE(IsZoomed(top));
    bool sawMaximized = false;
    for (const RECORDED& r : Log())
        sawMaximized |= r.hwnd == top && r.msg == WM_SIZE && r.wParam == SIZE_MAXIMIZED;
    EXPECT_TRUE(sawMaximized);
    // A double click on the caption restores.
    PlatformTestClick(900, 10);
    PlatformTestClick(900, 10);
    PlatformPumpMessages();
    EXPECT_FALSE(IsZoomed(top));
    GetWindowRect(top, &rc);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.right, 500);
    ShowWindow(top, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(top));
    // No other window exists that could become active in its place.
    EXPECT_EQ(GetActiveWindow(), nullptr);
    WINDOWPLACEMENT wp{};
    // GetWindowPlacement needs the length filled in beforehand. The normal position it reports is
    // the restored one, even while the window is minimised.
    wp.length = sizeof(WINDOWPLACEMENT);
    GetWindowPlacement(top, &wp);
    EXPECT_EQ(wp.rcNormalPosition.left, 100);
    ShowWindow(top, SW_RESTORE);
    GetWindowRect(top, &rc);
    EXPECT_EQ(rc.left, 100);
    Destroy(top);
}

TEST_F(GeometryTest, MappingDeferredPositionsAndFrameChanges)
{
    HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND a = Child(top, 10, 20, 100, 100, WS_CHILD | WS_VISIBLE | WS_BORDER);
    HWND b = Child(a, 5, 5, 20, 20);
    POINT p{0, 0};
    ClientToScreen(b, &p);
    // frame 8 + caption 23, then a's border 1.
    EXPECT_EQ(p.x, 100 + 8 + 10 + 1 + 5);
    EXPECT_EQ(p.y, 100 + 8 + 23 + 20 + 1 + 5);
    // Between two windows of the same tree the top window's frame and caption cancel out, so just
    // the child offsets and the border of a remain: (3, 4) becomes (19, 30).
    POINT q{3, 4};
    MapWindowPoints(b, top, &q, 1);
    EXPECT_EQ(q.x, 3 + 5 + 1 + 10);
    EXPECT_EQ(q.y, 4 + 5 + 1 + 20);
    // ChildWindowFromPoint looks at direct children in client coordinates, while WindowFromPoint
    // takes a screen point and goes down to the innermost window, here b.
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{15, 25}), a);
    EXPECT_EQ(WindowFromPoint(p), b);

    Log().clear();
    HDWP d = BeginDeferWindowPos(2);
    // The handle is taken from each call's result, because DeferWindowPos may return a different
    // one and the old one must then not be used.
    d = DeferWindowPos(d, a, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    d = DeferWindowPos(d, b, nullptr, 0, 0, 50, 60, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(EndDeferWindowPos(d));
    RECT rc;
    GetWindowRect(a, &rc);
    EXPECT_EQ(rc.left, 100 + 8 + 30);
    GetClientRect(b, &rc);
    EXPECT_EQ(rc.right, 50);
    EXPECT_FALSE(EndDeferWindowPos(d)); // the handle is spent

    // A frame change recalculates the client area; NOSENDCHANGING skips the question.
    Log().clear();
    // Changing the style alone leaves the client area as it was. It is the SWP_FRAMECHANGED below
    // that makes the window recalculate it, from 98 pixels wide inside the border to 100.
    SetWindowLongW(a, GWL_STYLE, WS_CHILD | WS_VISIBLE);
    SetWindowPos(a, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOSENDCHANGING);
    EXPECT_EQ(MessagesOf(a, {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}), (std::vector<UINT>{WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}));
    GetClientRect(a, &rc);
    EXPECT_EQ(rc.right, 100); // no border any more
    Destroy(top);
}

TEST_F(GeometryTest, TransparentHitTestPassesToTheSiblingBelow)
{
    HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND upper = Child(top, 0, 0, 100, 100, WS_CHILD | WS_VISIBLE, 1);
    HWND lower = Child(top, 0, 0, 100, 100, WS_CHILD | WS_VISIBLE, 2);
    // The two children cover the same square, and the screen point (150, 170) is (42, 39) in the
    // parent's client area, so it lies in both. Answering HTTRANSPARENT takes this one out of the
    // search.
    Handlers()[upper] = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg == WM_NCHITTEST) {
            r = HTTRANSPARENT;
            return true;
        }
        return false;
    };
    EXPECT_EQ(WindowFromPoint(POINT{150, 170}), lower);
    Destroy(top);
}

// Track works from the starting rectangle and the total pointer travel, so a clamped step leaves
// no error behind for the next. It moves just the edges named by the hit code and ignores travel
// across them, as HTRIGHT does with its 50 pixels down. For HTLEFT, a travel of 250 would leave a
// width of 50, so the left edge is put at 400 - 100 = 300. For HTBOTTOMRIGHT, 800 x 700 is cut to
// 500 x 400.
TEST(SizeMoveTrackerGeometry, EdgesFollowThePointerWithinLimits)
{
    const RECT start{100, 100, 400, 300};
    MINMAXINFO mmi{};
    mmi.ptMinTrackSize = POINT{100, 80};
    mmi.ptMaxTrackSize = POINT{500, 400};
    struct CASE {
        int hit;
        POINT delta;
        RECT want;
    } cases[] = {
        {HTCAPTION, {10, -5}, {110, 95, 410, 295}},
        {HTRIGHT, {50, 50}, {100, 100, 450, 300}},
        {HTLEFT, {250, 0}, {300, 100, 400, 300}},        // minimum width, right edge fixed
        {HTTOPLEFT, {-10, -20}, {90, 80, 400, 300}},
        {HTBOTTOMRIGHT, {500, 500}, {100, 100, 600, 500}}, // maximum size
        {HTTOP, {0, 150}, {100, 220, 400, 300}},
    };
    for (const CASE& c : cases) {
        RECT r = CSizeMoveTracker::Track(start, c.hit, c.delta, mmi);
        EXPECT_EQ(r.left, c.want.left) << c.hit;
        EXPECT_EQ(r.top, c.want.top) << c.hit;
        EXPECT_EQ(r.right, c.want.right) << c.hit;
        EXPECT_EQ(r.bottom, c.want.bottom) << c.hit;
    }
}

TEST_F(GeometryTest, TitleBarInfoAgreesWithHitTesting)
{
    HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    TITLEBARINFOEX info{};
    info.cbSize = sizeof(TITLEBARINFOEX);
    SendMessageW(top, WM_GETTITLEBARINFOEX, 0, reinterpret_cast<LPARAM>(&info));
    // Entry 5 is the close button and entry 3 the maximise button. The rectangles are in screen
    // coordinates, so a point 2 pixels inside one can go straight into WM_NCHITTEST.
    const RECT close = info.rgrect[5];
    EXPECT_EQ(close.right - close.left, GetSystemMetrics(SM_CXSIZE) - 2); // the classic button inside its cell
    EXPECT_EQ(SendMessageW(top, WM_NCHITTEST, 0, MAKELPARAM(close.left + 2, close.top + 2)), HTCLOSE);
    EXPECT_EQ(SendMessageW(top, WM_NCHITTEST, 0, MAKELPARAM(info.rgrect[3].left + 2, info.rgrect[3].top + 2)), HTMAXBUTTON);
    // A tool window's caption has only the close button.
    HWND tool = Top(600, 100, 200, 100, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, WS_EX_TOOLWINDOW);
    SendMessageW(tool, WM_GETTITLEBARINFOEX, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.rgstate[3], static_cast<DWORD>(STATE_SYSTEM_INVISIBLE));
    EXPECT_EQ(info.rgrect[5].right - info.rgrect[5].left, GetSystemMetrics(SM_CXSMSIZE) - 2);
    Destroy(tool);
    Destroy(top);
}

TEST_F(GeometryTest, MirroredLayoutCountsClientCoordinatesFromTheRight)
{
    HWND rtl = Top(100, 100, 300, 200, WS_POPUP | WS_VISIBLE, WS_EX_LAYOUTRTL);
    HWND child = Child(rtl, 10, 20, 50, 40);
    EXPECT_TRUE(GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_LAYOUTRTL); // inherited
    RECT rc;
    GetWindowRect(child, &rc);
    // The child's logical left of 10 is measured from the parent's right edge at 400, so on screen
    // it runs from 400 - 10 - 50 = 340 to 390.
    EXPECT_EQ(rc.left, 100 + 300 - 60);
    EXPECT_EQ(rc.right, 100 + 300 - 10);
    EXPECT_EQ(WindowFromPoint(POINT{350, 130}), child);
    POINT p{0, 0};
    ClientToScreen(rtl, &p);
    // The client origin is the right edge, so x grows to the left: screen x 390 is client x 400 -
    // 390 = 10.
    EXPECT_EQ(p.x, 400);
    p = POINT{390, 120};
    ScreenToClient(rtl, &p);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
    RECT r{0, 0, 50, 40};
    // Mirroring turns x 0 into 390 and x 50 into 340, which would leave the corners swapped.
    // Passing exactly two points has them treated as a rectangle and put back in order.
    MapWindowPoints(child, nullptr, reinterpret_cast<POINT*>(&r), 2); // a rectangle keeps left < right
    EXPECT_EQ(r.left, 340);
    EXPECT_EQ(r.right, 390);

    // The pointer in client coordinates, from the right edge.
    PlatformTestClick(385, 125);
    PlatformPumpMessages();
    bool seen = false;
    for (const RECORDED& m : Log())
        if (m.hwnd == child && m.msg == WM_LBUTTONDOWN) {
            seen = true;
            EXPECT_EQ(m.lParam, MAKELPARAM(5, 5));
        }
    EXPECT_TRUE(seen);

    // Positions given to and reported by SetWindowPos are logical too.
    Log().clear();
    SetWindowPos(child, nullptr, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    GetWindowRect(child, &rc);
    EXPECT_EQ(rc.left, 400 - 30 - 50);
    // Insisting on one WM_MOVE also makes sure that the check in the loop below runs.
    ASSERT_EQ(CountOf(child, WM_MOVE), 1);
    for (const RECORDED& m : Log())
        if (m.hwnd == child && m.msg == WM_MOVE) {
            EXPECT_EQ(m.lParam, MAKELPARAM(30, 20));
        }

    // Drawing at logical x 0..10 lands on the child's right edge.
    HDC dc = GetDC(child);
    // The child now covers x 320 to 369 on screen, so the filled strip must appear at 360 to 369.
    // The samples at 365 and 325 tell it apart from an unmirrored strip and from a fill of the
    // whole child.
    PlatformFillDC(dc, RECT{0, 0, 10, 40}, RGB(1, 2, 3));
    ReleaseDC(child, dc);
    CBackBuffer screen;
    PlatformCaptureScreen(screen);
    EXPECT_EQ(CBackBuffer::ToColorRef(screen.GetPixel(rc.right - 5, rc.top + 5)), RGB(1, 2, 3));
    EXPECT_NE(CBackBuffer::ToColorRef(screen.GetPixel(rc.left + 5, rc.top + 5)), RGB(1, 2, 3));

    // A mirrored frame has its buttons on the left.
    HWND frame = Top(600, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE, WS_EX_LAYOUTRTL);
    // 18 pixels in from the left is past the 8-pixel frame and inside the first 36-pixel button,
    // the mirror image of the normal close button. The menu icon moves to the right end in the
    // same way.
    EXPECT_EQ(SendMessageW(frame, WM_NCHITTEST, 0, MAKELPARAM(600 + 8 + 10, 100 + 15)), HTCLOSE);
    EXPECT_EQ(SendMessageW(frame, WM_NCHITTEST, 0, MAKELPARAM(600 + 400 - 20, 100 + 15)), HTSYSMENU);
    // No inheritance below a parent that stops it.
    SetWindowLongW(frame, GWL_EXSTYLE, WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT);
    HWND ltr = Child(frame, 0, 0, 10, 10);
    EXPECT_FALSE(GetWindowLongW(ltr, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    Destroy(frame);
    Destroy(rtl);
}

TEST_F(GeometryTest, OwnedPopupsHideWhileTheirOwnerIsMinimised)
{
    HWND owner = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND floating = Top(600, 100, 100, 100, WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, owner);
    // Restoring must show again just the popups that minimising hid, so the popup's earlier state
    // has to be remembered. Showing everything the owner has would reveal this one.
    HWND hidden = Top(600, 300, 100, 100, WS_POPUP, WS_EX_TOOLWINDOW, owner);
    ShowWindow(owner, SW_MINIMIZE);
    EXPECT_FALSE(IsWindowVisible(floating));
    ShowWindow(owner, SW_RESTORE);
    EXPECT_TRUE(IsWindowVisible(floating));
    EXPECT_FALSE(IsWindowVisible(hidden)); // it was hidden before: it stays so
    // Destroying an owner destroys its owned popups too, so neither is destroyed by hand.
    Destroy(owner);
}

TEST_F(GeometryTest, PopupsWithoutACaptionGetUnmanagedSurfaces)
{
    struct CASE {
        DWORD style;
        BackendSurfaceKind kind;
    } cases[] = {
        {WS_POPUP | WS_VISIBLE, BackendSurfaceKind::Popup},
        {WS_POPUP | WS_BORDER | WS_VISIBLE, BackendSurfaceKind::Popup}, // a drop-down list
        {WS_POPUP | WS_DLGFRAME | WS_VISIBLE, BackendSurfaceKind::Popup},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, BackendSurfaceKind::TopLevel},
        {WS_OVERLAPPEDWINDOW | WS_VISIBLE, BackendSurfaceKind::TopLevel},
    };
    for (const CASE& c : cases) {
        HWND w = Top(100, 100, 200, 100, c.style);
        PlatformPumpMessages();
        // The stacking order runs from bottom to top, so its last entry is the window just
        // created. Each case destroys its window to keep that true.
        const CHeadlessBackend::SURFACE* s = Headless().FindSurface(Headless().StackingOrder().back());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->desc.kind, c.kind) << std::hex << c.style;
        Destroy(w);
    }
}

// What the display's window manager is told: dialog boxes are dialogs of
// their owner, and a window without a sizing border keeps its size.
TEST_F(GeometryTest, DialogsAndFixedSizesReachTheSurface)
{
    HWND owner = Top(50, 50, 600, 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    // Read while the owner is the newest window, before the cases stack theirs above it.
    const BACKEND_SURFACE ownerSurface = Headless().StackingOrder().back();
    // The dialog rows have the modal frame and an owner, while the owned overlapped window shows
    // that an owner alone is not enough. The fixed size follows the sizing border alone, so a
    // dialog with WS_THICKFRAME can still be resized and a main window without it cannot.
    struct CASE {
        const char* name;
        DWORD style, exStyle;
        bool owned, dialog, fixed;
    } cases[] = {
        {"modal-frame dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, true, true, true},
        {"sizable dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_EX_DLGMODALFRAME, true, true, false},
        {"owned overlapped window", WS_OVERLAPPEDWINDOW, 0, true, false, false},
        {"fixed main window", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, false, false, true},
    };
    for (const CASE& c : cases) {
        HWND w = Top(100, 100, 200, 100, c.style | WS_VISIBLE, c.exStyle, c.owned ? owner : nullptr);
        PlatformPumpMessages();
        const CHeadlessBackend::SURFACE* s = Headless().FindSurface(Headless().StackingOrder().back());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->desc.bDialog, c.dialog) << c.name;
        EXPECT_EQ(s->desc.bFixedSize, c.fixed) << c.name;
        EXPECT_EQ(s->desc.owner, c.owned ? ownerSurface : 0) << c.name;
        Destroy(w);
    }
    Destroy(owner);
}
