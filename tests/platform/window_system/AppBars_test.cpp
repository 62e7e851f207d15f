// The register of application bars behind SHAppBarMessage: registering, the
// strips granted and their effect on the work area, the auto-hide bar of an
// edge, and what other bars hear.
#include "ShellApi.h"
#include "WinShellDefs.h"
#include "WindowTestFixture.h"

namespace {

// Passed as uCallbackMessage by every bar here, so a notification is found in the log by this
// message number, with the ABN_ code in wParam.
constexpr UINT kCallback = WM_APP + 7;

class AppBarsTest : public WindowTest {
protected:
    // lParam stays zero, so a caller sending ABM_SETAUTOHIDEBAR has to set it to TRUE itself to
    // claim an edge.
    static APPBARDATA Data(HWND h, UINT edge = ABE_TOP, RECT rc = {})
    {
        APPBARDATA d{};
        d.cbSize = sizeof(d);
        d.hWnd = h;
        d.uCallbackMessage = kCallback;
        d.uEdge = edge;
        d.rc = rc;
        return d;
    }
    // Takes the structure by value, so a rectangle written back by the call is lost; tests that
    // check the granted strip call SHAppBarMessage on their own variable instead.
    static UINT_PTR Send(DWORD msg, APPBARDATA d) { return SHAppBarMessage(msg, &d); }
    static RECT WorkArea()
    {
        RECT r{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
        return r;
    }
    static bool Same(const RECT& a, const RECT& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

TEST_F(AppBarsTest, AStripSetComesOffTheWorkAreaAndGoesBackOnRemoval)
{
    const RECT before = WorkArea();
    HWND big = Top(100, 100, 400, 300);
    ShowWindow(big, SW_MAXIMIZE);
    // Measured before any strip exists, as the baseline for both the shrunken and the restored
    // size.
    RECT rcMax{};
    GetWindowRect(big, &rcMax);
    HWND bar = Top(0, 0, 300, 60, WS_POPUP);
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    EXPECT_EQ(FALSE, Send(ABM_SETPOS, Data(bar, ABE_TOP, {0, 0, cx, 60}))) << "not registered";
    ASSERT_EQ(TRUE, Send(ABM_NEW, Data(bar)));
    EXPECT_EQ(FALSE, Send(ABM_NEW, Data(bar))) << "once only";

    APPBARDATA d = Data(bar, ABE_TOP, {0, 0, cx, 60});
    ASSERT_TRUE(SHAppBarMessage(ABM_SETPOS, &d));
    EXPECT_TRUE(Same(d.rc, RECT{0, 0, cx, 60}));
    // Only the top may differ: a strip over rows 0 to 59 starts the work area at 60 and leaves the
    // other three sides alone.
    RECT expected = before;
    expected.top = 60;
    EXPECT_TRUE(Same(WorkArea(), expected));

    // A maximised window keeps out of the strip.
    MONITORINFO mi{sizeof(MONITORINFO), {}, {}, 0};
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(bar, MONITOR_DEFAULTTOPRIMARY), &mi));
    EXPECT_EQ(60, mi.rcWork.top);
    RECT rc{};
    GetWindowRect(big, &rc);
    // Compared as a shift from the baseline, so the check does not depend on where a maximised
    // window's outer edge lies.
    EXPECT_EQ(rcMax.top + 60, rc.top);
    EXPECT_EQ(rcMax.bottom, rc.bottom);
    EXPECT_TRUE(Send(ABM_REMOVE, Data(bar)));
    EXPECT_TRUE(Same(WorkArea(), before));
    GetWindowRect(big, &rc);
    EXPECT_TRUE(Same(rc, rcMax)) << "back when the strip is given back";
    DestroyWindow(big);
    // The window still exists here, so the refusal comes from its registration being gone.
    EXPECT_FALSE(Send(ABM_REMOVE, Data(bar)));
    DestroyWindow(bar);
}

TEST_F(AppBarsTest, QueryMovesARequestOffStripsTakenAndOthersHearOfChanges)
{
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    HWND first = Top(0, 0, 100, 60, WS_POPUP);
    HWND second = Top(0, 0, 100, 60, WS_POPUP);
    ASSERT_TRUE(Send(ABM_NEW, Data(first)));
    ASSERT_TRUE(Send(ABM_NEW, Data(second)));
    ASSERT_TRUE(Send(ABM_SETPOS, Data(first, ABE_TOP, {0, 0, cx, 60})));
    // Delivers whatever the setup queued, so that the cleared log afterwards holds only what the
    // second bar causes.
    PlatformPumpMessages();
    Log().clear();

    // Table: the second bar's request on each edge, and where it lands
    // (the headless task bar keeps the bottom 40 pixels).
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    // Top and bottom requests slide past what is taken and keep their thickness: 0..30 becomes
    // 60..90. Side requests keep their width and are cut to the rows left free; the left one,
    // -10..70, is first shifted on screen to 0..80.
    struct Case {
        UINT edge;
        RECT asked, granted;
    } cases[] = {
        {ABE_TOP, {0, 0, cx, 30}, {0, 60, cx, 90}},
        {ABE_BOTTOM, {0, cy - 30, cx, cy}, {0, cy - 70, cx, cy - 40}},
        {ABE_RIGHT, {cx - 80, 0, cx, cy}, {cx - 80, 60, cx, cy - 40}},
        {ABE_LEFT, {-10, 0, 70, cy}, {0, 60, 80, cy - 40}},
    };
    // A query reserves nothing, so each case is judged against the first bar's strip and the task
    // bar alone.
    for (const Case& c : cases) {
        APPBARDATA d = Data(second, c.edge, c.asked);
        ASSERT_TRUE(SHAppBarMessage(ABM_QUERYPOS, &d));
        EXPECT_TRUE(Same(d.rc, c.granted)) << "edge " << c.edge << ": " << d.rc.left << "," << d.rc.top << "," << d.rc.right
                                           << "," << d.rc.bottom;
    }

    // Asks for rows 0 to 30 again without a query first; the strip still lands at 60..90, which is
    // why the work area then starts at 90.
    ASSERT_TRUE(Send(ABM_SETPOS, Data(second, ABE_TOP, {0, 0, cx, 30})));
    PlatformPumpMessages();
    auto heard = [](HWND h) {
        for (const auto& m : Log())
            if (m.hwnd == h && m.msg == kCallback && m.wParam == ABN_POSCHANGED)
                return true;
        return false;
    };
    EXPECT_TRUE(heard(first));
    // The bar that made the change is not notified of it.
    EXPECT_FALSE(heard(second));
    EXPECT_EQ(90, WorkArea().top);

    // A bar destroyed without ABM_REMOVE gives its strip back.
    DestroyWindow(second);
    PlatformPumpMessages();
    EXPECT_EQ(60, WorkArea().top);
    Send(ABM_REMOVE, Data(first));
    DestroyWindow(first);
}

TEST_F(AppBarsTest, EachEdgeHasOneAutoHideBar)
{
    HWND a = Top(0, 0, 100, 60, WS_POPUP);
    HWND b = Top(0, 0, 100, 60, WS_POPUP);
    // lParam is TRUE so that this is a real claim, refused only because the window has not been
    // registered.
    EXPECT_FALSE(Send(ABM_SETAUTOHIDEBAR, [&] { auto d = Data(a, ABE_TOP); d.lParam = TRUE; return d; }()))
        << "an unregistered window";
    ASSERT_TRUE(Send(ABM_NEW, Data(a)));
    ASSERT_TRUE(Send(ABM_NEW, Data(b)));
    auto set = [](HWND h, UINT edge, BOOL on) {
        APPBARDATA d = Data(h, edge);
        d.lParam = on;
        return SHAppBarMessage(ABM_SETAUTOHIDEBAR, &d);
    };
    EXPECT_TRUE(set(a, ABE_TOP, TRUE));
    EXPECT_FALSE(set(b, ABE_TOP, TRUE));
    // The asking window is b but the answer is a: the lookup goes by edge, not by hWnd.
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(a), Send(ABM_GETAUTOHIDEBAR, Data(b, ABE_TOP)));
    EXPECT_TRUE(set(b, ABE_LEFT, TRUE));
    // b holds the left edge only, so it cannot release the top one; a's own release succeeding
    // next shows that its claim survived.
    EXPECT_FALSE(set(b, ABE_TOP, FALSE)) << "not its edge";
    EXPECT_TRUE(set(a, ABE_TOP, FALSE));
    EXPECT_EQ(0u, Send(ABM_GETAUTOHIDEBAR, Data(b, ABE_TOP)));
    // 7 is none of the four ABE_ edges, and the answer is zero as for an edge without a bar.
    EXPECT_EQ(0u, Send(ABM_GETAUTOHIDEBAR, Data(b, 7)));
    // Removal frees its edge.
    Send(ABM_REMOVE, Data(b));
    // b had claimed the left edge and never released it, so only its removal can have cleared it.
    EXPECT_EQ(0u, Send(ABM_GETAUTOHIDEBAR, Data(a, ABE_LEFT)));
    // ABM_ACTIVATE succeeds for a, still registered, and fails for b, already removed.
    EXPECT_TRUE(Send(ABM_ACTIVATE, Data(a)));
    EXPECT_FALSE(Send(ABM_ACTIVATE, Data(b)));
    Send(ABM_REMOVE, Data(a));
    DestroyWindow(a);
    DestroyWindow(b);
}

} // namespace
