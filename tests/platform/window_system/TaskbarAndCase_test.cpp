// The task bar as SHAppBarMessage reports it (headless: the fixed monitor's
// bar, moved and hidden by a test switch; replaced monitors: the strip the
// primary work area leaves), and CharUpperW.
#include "ShellApi.h"
#include "WinShellDefs.h"
#include "WindowTestFixture.h"

namespace {

// Gives its tests a task bar and monitor list they may change freely. The base fixture resets
// neither, so TearDown puts both back before the next test reads a work area.
class TaskbarTest : public WindowTest {
protected:
    void TearDown() override
    {
        // Undone before the base class checks the tree and destroys leftover windows, so that
        // teardown runs on the usual desktop.
        PlatformTestSetTaskbar(ABE_BOTTOM, FALSE);
        Headless().SetMonitors({});
        WindowTest::TearDown();
    }
    // (960, 540) is the middle of the 1920 x 1080 monitor; with MONITOR_DEFAULTTOPRIMARY a point
    // outside every monitor would still answer the primary one.
    static RECT WorkArea()
    {
        MONITORINFO mi{sizeof(MONITORINFO), {}, {}, 0};
        EXPECT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{960, 540}, MONITOR_DEFAULTTOPRIMARY), &mi));
        return mi.rcWork;
    }
    static bool Same(const RECT& a, const RECT& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

TEST_F(TaskbarTest, TheSwitchMovesAndHidesTheHeadlessBarAndTheWorkAreaFollows)
{
    HWND h = Top(100, 100, 200, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE); // the window system runs
    struct Case {
        UINT edge;
        BOOL autoHide;
        RECT bar;
        RECT work;
    };
    // The bar is 40 pixels thick on each edge, so on the right it starts at 1920 - 40 = 1880 and
    // the work area ends there. A hiding bar keeps its rectangle but reserves nothing: the work
    // area is the whole monitor.
    const Case cases[] = {
        {ABE_BOTTOM, FALSE, {0, 1040, 1920, 1080}, {0, 0, 1920, 1040}},
        {ABE_TOP, FALSE, {0, 0, 1920, 40}, {0, 40, 1920, 1080}},
        {ABE_LEFT, FALSE, {0, 0, 40, 1080}, {40, 0, 1920, 1080}},
        {ABE_RIGHT, FALSE, {1880, 0, 1920, 1080}, {0, 0, 1880, 1080}},
        {ABE_TOP, TRUE, {0, 0, 1920, 40}, {0, 0, 1920, 1080}},
        {ABE_BOTTOM, TRUE, {0, 1040, 1920, 1080}, {0, 0, 1920, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edge " << c.edge << (c.autoHide ? " hiding" : ""));
        ASSERT_TRUE(PlatformTestSetTaskbar(c.edge, c.autoHide));
        APPBARDATA abd{};
        abd.cbSize = sizeof(abd);
        // 99 is no edge, so the check on uEdge below passes only if the call filled it in.
        abd.uEdge = 99;
        EXPECT_EQ(SHAppBarMessage(ABM_GETTASKBARPOS, &abd), static_cast<UINT_PTR>(TRUE));
        EXPECT_EQ(abd.uEdge, c.edge);
        EXPECT_TRUE(Same(abd.rc, c.bar));
        EXPECT_EQ(SHAppBarMessage(ABM_GETSTATE, &abd), c.autoHide ? ABS_AUTOHIDE : 0u);
        EXPECT_TRUE(Same(WorkArea(), c.work));
        // The work area has two ways out, the monitor's rcWork and SPI_GETWORKAREA, and both must
        // follow the bar.
        RECT spi{};
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &spi, 0));
        EXPECT_TRUE(Same(spi, c.work));
        // The bar has no window of its own.
        abd.uEdge = c.edge;
        // For this message uEdge is input, the edge being asked about. The answer is 0 even in the
        // hiding cases.
        EXPECT_EQ(SHAppBarMessage(ABM_GETAUTOHIDEBAR, &abd), 0u);
    }
    // Moving a bar that reserves space tells the windows the work area changed.
    ASSERT_TRUE(PlatformTestSetTaskbar(ABE_BOTTOM, FALSE));
    // The loop ended with a hiding bar, so the call above changes the work area too. Clearing here
    // leaves only the move to the left edge to be counted.
    Log().clear();
    ASSERT_TRUE(PlatformTestSetTaskbar(ABE_LEFT, FALSE));
    PlatformPumpMessages();
    bool told = false;
    for (const RECORDED& r : Log())
        told |= r.hwnd == h && r.msg == WM_SETTINGCHANGE && r.wParam == SPI_SETWORKAREA;
    EXPECT_TRUE(told);
    // The edges run from 0 (ABE_LEFT) to 3 (ABE_BOTTOM), so 4 is the first value to be refused.
    EXPECT_FALSE(PlatformTestSetTaskbar(4, FALSE));
    Destroy(h);
}

TEST_F(TaskbarTest, AReplacedLayoutHasTheStripItsPrimaryWorkAreaLeaves)
{
    HWND h = Top(100, 100, 200, 100);
    BACKEND_MONITOR primary, other;
    primary.rcMonitor = RECT{0, 0, 1280, 1024};
    primary.rcWork = RECT{0, 28, 1280, 1000}; // a 28-pixel panel above, a 24-pixel dock below
    primary.bPrimary = true;
    other.rcMonitor = RECT{1280, 0, 2560, 1024};
    other.rcWork = RECT{1280, 0, 2560, 900};
    // The primary monitor comes second in the list, so it has to be found by bPrimary and not by
    // position.
    Headless().SetMonitors({other, primary});
    APPBARDATA abd{};
    abd.cbSize = sizeof(abd);
    ASSERT_EQ(SHAppBarMessage(ABM_GETTASKBARPOS, &abd), static_cast<UINT_PTR>(TRUE));
    // Two strips are free, rows 0 to 28 and rows 1000 to 1024; the upper one is reported as the
    // bar.
    EXPECT_EQ(abd.uEdge, static_cast<UINT>(ABE_TOP));
    EXPECT_TRUE(Same(abd.rc, RECT{0, 0, 1280, 28}));
    EXPECT_EQ(SHAppBarMessage(ABM_GETSTATE, &abd), 0u);

    // A desktop that leaves no strip has no task bar: nothing is filled in.
    primary.rcWork = primary.rcMonitor;
    Headless().SetMonitors({primary});
    // Recognisable values, to show that a failed query leaves the rectangle as it was.
    abd.rc = RECT{1, 2, 3, 4};
    EXPECT_EQ(SHAppBarMessage(ABM_GETTASKBARPOS, &abd), 0u);
    EXPECT_TRUE(Same(abd.rc, RECT{1, 2, 3, 4}));
    EXPECT_EQ(SHAppBarMessage(ABM_GETSTATE, &abd), 0u);
    EXPECT_EQ(SHAppBarMessage(ABM_GETTASKBARPOS, nullptr), 0u);
    Destroy(h);
}

TEST(CharUpperTest, CapitalisesStringsInPlaceAndSingleCharactersByValue)
{
    // Covers capitals outside the letter's own block (U+00FF becomes U+0178), the final sigma,
    // which shares its capital with the ordinary one, and U+00DF, which has no single-character
    // capital and stays.
    wchar_t text[] = L"abc xyz \u00e9\u00ff \u03b1\u03c2 \u0436\u0451 1-2 \u00df ABC";
    EXPECT_EQ(CharUpperW(text), text);
    EXPECT_STREQ(text, L"ABC XYZ \u00c9\u0178 \u0391\u03a3 \u0416\u0401 1-2 \u00df ABC");

    // CharUpperW takes a lone character in place of the pointer when the upper bits are zero, and
    // answers it the same way. The casts go through ULONG_PTR to pack and unpack it.
    auto one = [](wchar_t ch) {
        LPWSTR r = CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(ch)));
        return static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(r));
    };
    EXPECT_EQ(one(L'q'), L'Q');
    EXPECT_EQ(one(L'Q'), L'Q');
    EXPECT_EQ(one(L'\u00e4'), L'\u00c4');
    EXPECT_EQ(one(L'\u00f7'), L'\u00f7'); // the division sign has no capital
    EXPECT_EQ(CharUpperW(nullptr), nullptr);
    // An empty string is still a real pointer, so the same pointer comes back, unlike the null
    // case above.
    wchar_t empty[] = L"";
    EXPECT_EQ(CharUpperW(empty), empty);
}

} // namespace
