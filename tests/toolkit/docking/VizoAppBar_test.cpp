// The application bar: its window-free geometry (drag proposals, hit codes,
// saved values made sane), and the bar itself on the headless screen
// (1920 x 1080, a 40-pixel task bar at the bottom): docking reserves its
// strip, drags float and dock it, auto-hide keeps 2 pixels, the placement
// is saved and read back.
#include "../frames/FrameTestFixture.h"

#include "VizoAppBarLayout.h"
#include "VizoAppBarSettings.h"
#include "VizoAppBarWnd.h"
#include "VizoRegistry.h"
#include "VizoRegistrySP.h"

#include "ShellApi.h"
#include "WinShellDefs.h"

namespace {

namespace ABL = VizoAppBarLayout;

// The task bar takes the bottom 40 pixels, so the work area ends at 1040 while the screen ends at
// 1080. The expected docked rectangles below run to 1080, along the full screen edge.
const RECT kScreen{0, 0, 1920, 1080};
const RECT kWork{0, 0, 1920, 1040};
// Indexed by side: 0 left, 1 top, 2 right, 3 bottom. Entries 0 and 2 are therefore widths, 1 and 3
// heights.
const int kDims[4] = {80, 60, 80, 60};

TEST(AppBarLayout, ADragFloatsInsideTheWorkAreaAndDocksAtTheNearerEdge)
{
    const SIZE sb{17, 17};
    // The feature bits can be read off the rows: without 1 the bar may not dock left or right,
    // without 2 not at top or bottom, without 4 it may not float. Where floating is barred, the
    // nearest allowed edge wins: (960, 500) is 500 from the top and farther from the other three,
    // so it docks at side 1.
    struct Case {
        POINT pt;
        DWORD features;
        bool ctrl;
        int side; // -2 floats
        RECT rc;
    } cases[] = {
        {{960, 500}, 0x37, false, -2, {}},
        {{960, 5}, 0x37, false, 1, {0, 0, 1920, 60}},
        {{1915, 500}, 0x37, false, 2, {1840, 0, 1920, 1080}},
        {{3, 900}, 0x37, false, 0, {0, 0, 80, 1080}},
        {{960, 1075}, 0x37, false, 3, {0, 1020, 1920, 1080}},
        {{960, 5}, 0x37, true, -2, {}},               // Ctrl never docks
        {{1915, 500}, 0x36, false, 1, {0, 0, 1920, 60}}, // no left or right: the nearer of top and bottom
        {{960, 5}, 0x34, false, -2, {}},               // no docking at all
        {{960, 500}, 0x33, false, 1, {0, 0, 1920, 60}},  // may not float: docks even in the middle
    };
    for (const Case& c : cases) {
        const ABL::DRAG_PROPOSAL p = ABL::ProposeDrag(c.pt, kWork, kScreen, c.features, c.ctrl, sb, kDims);
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y << " features " << c.features);
        EXPECT_EQ(c.side == -2, p.bFloat);
        // A floating proposal is judged by its flag alone; the rows with side -2 leave the
        // rectangle empty because it is not compared.
        if (c.side != -2) {
            EXPECT_EQ(c.side, p.nSide);
            EXPECT_EQ(CRect(c.rc), CRect(p.rc));
        }
    }
}

TEST(AppBarLayout, ADockedBarSizesOnlyAtItsInnerEdgeAndAFloatingOneHasCorners)
{
    ABL::HIT_INPUT in{};
    in.rcWindow = RECT{0, 0, 1920, 60};
    // A bar docked at the top has a border only at its bottom: the client area spans all 1920
    // pixels and ends at 56, leaving the 4-pixel band from 56 to 60 in which the point at y = 58
    // falls.
    in.rcBorders = ABL::BorderSizes(1, false, 4, 4);
    in.rcCaption = RECT{0, 0, 1920, 20};
    in.rcClient = RECT{0, 20, 1920, 56};
    in.bFloating = false;
    EXPECT_EQ(HTBOTTOM, ABL::HitTest(in, POINT{500, 58}, true));
    EXPECT_EQ(HTCAPTION, ABL::HitTest(in, POINT{500, 5}, true));
    // The same point as the line before: only the last argument differs, and with it false the
    // caption answers as client area.
    EXPECT_EQ(HTCLIENT, ABL::HitTest(in, POINT{500, 5}, false));
    EXPECT_EQ(HTNOWHERE, ABL::HitTest(in, POINT{500, 70}, true));
    // What survives while docked, for each side.
    const int inner[4] = {HTRIGHT, HTBOTTOM, HTLEFT, HTTOP};
    // For each side exactly one of the six codes passes unchanged, the one for the edge facing the
    // work area. The caption and the corner come back as HTCLIENT, so a docked bar can't be sized
    // diagonally.
    for (int side = 0; side < 4; ++side)
        for (int hit : {HTLEFT, HTTOP, HTRIGHT, HTBOTTOM, HTCAPTION, HTTOPLEFT})
            EXPECT_EQ(hit == inner[side] ? hit : HTCLIENT, ABL::DockedHit(side, hit)) << side << " " << hit;

    in.rcWindow = RECT{100, 100, 400, 300};
    in.rcBorders = ABL::BorderSizes(-2, true, 4, 4);
    // The caption rectangle is relative to the window's corner, the client rectangle is in screen
    // coordinates. Caption bottom 24 plus window top 100 gives 124, where the client area begins.
    // The docked case above can't show the difference, since its window starts at (0, 0).
    in.rcCaption = RECT{4, 4, 296, 24};
    in.rcClient = RECT{104, 124, 396, 296};
    in.bFloating = true;
    // A border point counts as a corner when it is within 16 pixels along both axes. (101, 101) is
    // 1 from the left and 1 from the top, so it is a corner; (101, 200) is 100 down and stays a
    // plain left edge.
    in.sizeCorner = SIZE{16, 16};
    EXPECT_EQ(HTTOPLEFT, ABL::HitTest(in, POINT{101, 101}, true));
    EXPECT_EQ(HTBOTTOMRIGHT, ABL::HitTest(in, POINT{398, 298}, true));
    EXPECT_EQ(HTLEFT, ABL::HitTest(in, POINT{101, 200}, true));
    EXPECT_EQ(HTTOP, ABL::HitTest(in, POINT{200, 101}, true));
}

TEST(AppBarLayout, SavedValuesAreMadeSaneOnceAndForAll)
{
    // Sides -2 and 0 to 3 are valid, anything else becomes 1. A dock size must be above zero and
    // at most half the screen, 960 wide or 540 high; 961 and 541 fall back to the defaults 80 and
    // 60.
    struct Case {
        const char* what;
        int side;
        int dims[4];
        RECT rectFloat;
        int sideOut;
        int dimsOut[4];
        // A float rectangle keeps its size but is moved until 16 pixels of its width are inside
        // the work area: 5000 becomes 1920 - 16 = 1904, and a far left one ends at 16. Its top may
        // not go above 0. The huge row is first cut to 1920 x 1040, and its width INT_MAX -
        // INT_MIN doesn't fit in an int, so the size can't be found by plain int subtraction.
        RECT rectOut;
    } cases[] = {
        {"as saved", 2, {100, 70, 90, 50}, {100, 100, 400, 300}, 2, {100, 70, 90, 50}, {100, 100, 400, 300}},
        {"side out of range", 7, {80, 60, 80, 60}, {100, 100, 400, 300}, 1, {80, 60, 80, 60}, {100, 100, 400, 300}},
        {"side -1", -1, {80, 60, 80, 60}, {100, 100, 400, 300}, 1, {80, 60, 80, 60}, {100, 100, 400, 300}},
        {"floating kept", -2, {80, 60, 80, 60}, {100, 100, 400, 300}, -2, {80, 60, 80, 60}, {100, 100, 400, 300}},
        {"sizes zero, negative, over half", 0, {0, -5, 961, 541}, {100, 100, 400, 300}, 0, {80, 60, 80, 60}, {100, 100, 400, 300}},
        {"half the screen is allowed", 0, {960, 540, 960, 540}, {100, 100, 400, 300}, 0, {960, 540, 960, 540}, {100, 100, 400, 300}},
        {"inverted", 1, {80, 60, 80, 60}, {400, 300, 100, 100}, 1, {80, 60, 80, 60}, {100, 100, 400, 300}},
        {"empty: centred default", 1, {80, 60, 80, 60}, {5, 5, 5, 5}, 1, {80, 60, 80, 60}, {800, 400, 1120, 640}},
        {"off to the right", 1, {80, 60, 80, 60}, {5000, 100, 5300, 300}, 1, {80, 60, 80, 60}, {1904, 100, 2204, 300}},
        {"above the top", 1, {80, 60, 80, 60}, {100, -900, 400, -700}, 1, {80, 60, 80, 60}, {100, 0, 400, 200}},
        {"far left", 1, {80, 60, 80, 60}, {-5000, 100, -4700, 300}, 1, {80, 60, 80, 60}, {-284, 100, 16, 300}},
        {"huge", 1, {80, 60, 80, 60}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 1, {80, 60, 80, 60}, {-1904, 0, 16, 1040}},
    };
    for (const Case& c : cases) {
        CVizoAppBarSettings s;
        s.m_nSide = c.side;
        std::copy(std::begin(c.dims), std::end(c.dims), s.m_nDockDims);
        s.m_rectFloat = c.rectFloat;
        s.Sanitize(kScreen, kWork);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.sideOut, s.m_nSide);
        EXPECT_TRUE(std::equal(std::begin(c.dimsOut), std::end(c.dimsOut), s.m_nDockDims));
        EXPECT_EQ(CRect(c.rectOut), CRect(s.m_rectFloat));
        // A corrected value must itself count as valid. A rectangle moved to 1904 sits exactly on
        // the limit, so a bound that was off by one would move it again on the next load.
        CVizoAppBarSettings again = s;
        again.Sanitize(kScreen, kWork);
        EXPECT_TRUE(again == s);
    }
}

// Owns the bars its tests create. The work area and the key state outlive a single bar, so both
// have to be put back before the next test.
class AppBarTest : public FrameTest {
protected:
    // Runs after a failed ASSERT too, when Ctrl may still be held down or a bar still docked.
    // Destroying the window returns the reserved strip; the handle is checked because some tests
    // have already destroyed theirs.
    void TearDown() override
    {
        for (CVizoAppBarWnd* p : m_bars) {
            if (p->GetSafeHwnd())
                p->DestroyWindow();
            delete p;
        }
        m_bars.clear();
        ::PlatformTestKey(VK_CONTROL, false);
        FrameTest::TearDown();
    }
    // Creates a visible floating bar whose saved float rectangle equals its window rectangle. It
    // is listed in m_bars before the window is created, so TearDown frees it even when creation
    // fails. The result is tested with EXPECT because ASSERT can't be used in a function that
    // returns a value.
    CVizoAppBarWnd* MakeBar()
    {
        auto* p = new CVizoAppBarWnd;
        m_bars.push_back(p);
        p->m_Settings.m_rectFloat = RECT{300, 300, 600, 500};
        EXPECT_TRUE(p->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, CRect(300, 300, 600, 500),
                                nullptr, 0));
        Pump();
        return p;
    }
    // Asks the system for the current value, which docked bars shrink; kWork is the value with no
    // bar docked.
    static CRect WorkArea()
    {
        RECT r{};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
        return r;
    }
    static CRect WindowRect(CWnd* p)
    {
        CRect r;
        p->GetWindowRect(r);
        return r;
    }
    // Presses at the first point, moves along the path and releases at its last point. Pumping
    // after each step lets the bar handle the moves one by one. The path must hold at least one
    // point, as its last element is read for the release.
    static void Drag(CPoint from, std::initializer_list<CPoint> path)
    {
        ::PlatformTestMouseMove(from.x, from.y);
        ::PlatformTestMouseButton(BackendButton::Left, true, from.x, from.y);
        Pump();
        for (CPoint p : path) {
            ::PlatformTestMouseMove(p.x, p.y);
            Pump();
        }
        const CPoint last = *(path.end() - 1);
        ::PlatformTestMouseButton(BackendButton::Left, false, last.x, last.y);
        Pump();
    }
    std::vector<CVizoAppBarWnd*> m_bars;
};

TEST(AppBarLayout, ValuesOfAnotherTypeOrSizeCountAsMissing)
{
    struct Value {
        DWORD type;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<std::uint8_t> four = {3, 0, 0, 0};
    std::vector<std::uint8_t> rect16(16, 0), rect20(20, 0);
    // Four 32-bit numbers, low byte first: left 10, top 20, right 110, bottom 220. All are below
    // 256, so setting the first byte of each is enough.
    rect16[0] = rect20[0] = 10, rect16[4] = rect20[4] = 20, rect16[8] = rect20[8] = 110, rect16[12] = rect20[12] = 220;
    // Both results are checked in every row, and side 1 with right 0 means that nothing was taken
    // over. The 15-byte row is filled with ones so that a partial read would show as a right edge
    // other than 0.
    struct Case {
        const char* name;
        const wchar_t* value;
        Value v;
        int nSide;
        LONG nRight;
    } cases[] = {
        {"a 4-byte DWORD", L"Side", {REG_DWORD, four}, 3, 0},
        {"a DWORD of 3 bytes", L"Side", {REG_DWORD, {3, 0, 0}}, 1, 0},
        {"binary bytes for an integer", L"Side", {REG_BINARY, four}, 1, 0},
        {"a 16-byte rectangle", L"RectFloat", {REG_BINARY, rect16}, 1, 110},
        {"a longer binary: its first 16 bytes", L"RectFloat", {REG_BINARY, rect20}, 1, 110},
        {"15 bytes", L"RectFloat", {REG_BINARY, std::vector<std::uint8_t>(15, 1)}, 1, 0},
        {"a text rectangle", L"RectFloat", {REG_SZ, rect20}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVizoAppBarSettings s;
        // Stands in for the registry: it answers for one value name and returns false for all
        // others, which ReadValues treats as missing.
        s.ReadValues([&c](LPCTSTR name, DWORD& type, std::vector<std::uint8_t>& bytes) {
            if (std::wstring(name) != c.value)
                return false;
            type = c.v.type;
            bytes = c.v.bytes;
            return true;
        });
        EXPECT_EQ(s.m_nSide, c.nSide);
        EXPECT_EQ(s.m_rectFloat.right, c.nRight);
    }
}

TEST_F(AppBarTest, DockedTopItTakesTheFullWidthAndSixtyPixelsAndRightEightyWide)
{
    CVizoAppBarWnd* bar = MakeBar();
    ASSERT_TRUE(bar->SetSide(ABE_TOP));
    EXPECT_EQ(CRect(0, 0, 1920, 60), WindowRect(bar));
    EXPECT_EQ(CRect(0, 60, 1920, 1040), WorkArea());
    EXPECT_EQ(CString(L"SideBar"), bar->GetCaptionText());
    // Only the inner edge sizes: the bottom border, nothing else.
    EXPECT_EQ(static_cast<LRESULT>(HTBOTTOM), bar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(500, 59)));
    // x = 0 is the leftmost pixel, where a floating bar would have a sizing border.
    EXPECT_EQ(static_cast<LRESULT>(HTCLIENT), bar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(0, 30)));

    // Changing sides gives up the top strip first, so the bar starts at y = 0 again. It ends at
    // 1040, not at 1080 as in the drag proposal, because the task bar's strip stays reserved.
    ASSERT_TRUE(bar->SetSide(ABE_RIGHT));
    EXPECT_EQ(CRect(1840, 0, 1920, 1040), WindowRect(bar)) << "beside the task bar";
    EXPECT_EQ(CRect(0, 0, 1840, 1040), WorkArea());

    // Refused sides change nothing.
    bar->m_dwFeatures = 0x36;
    // 0x36 lacks the bit for left and right; 4 and -3 lie outside the valid range -2 to 3. The bar
    // stays at the right although the new features no longer allow that side: they are applied
    // when a side is set.
    EXPECT_FALSE(bar->SetSide(ABE_LEFT));
    EXPECT_FALSE(bar->SetSide(4));
    EXPECT_FALSE(bar->SetSide(-3));
    EXPECT_EQ(CRect(1840, 0, 1920, 1040), WindowRect(bar));

    bar->DestroyWindow();
    Pump();
    EXPECT_EQ(CRect(kWork), WorkArea()) << "destruction gives the strip back";
}

TEST_F(AppBarTest, ADragIntoTheWorkAreaFloatsAndUnregistersCtrlNeverDocks)
{
    CVizoAppBarWnd* bar = MakeBar();
    ASSERT_TRUE(bar->SetSide(ABE_TOP));
    const CRect client = [&] {
        CRect c;
        bar->GetClientRect(c);
        bar->ClientToScreen(c);
        return c;
    }();
    // The drag starts in the middle of the client area, not on a caption, so the client area has
    // to work as a handle too.
    Drag(client.CenterPoint(), {CPoint(900, 300), CPoint(960, 500)});
    EXPECT_TRUE(bar->IsFloating());
    EXPECT_EQ(-2, bar->m_Settings.m_nSide);
    EXPECT_EQ(CRect(kWork), WorkArea());
    const CRect floated = WindowRect(bar);
    EXPECT_TRUE(floated.PtInRect(CPoint(960, 500)));
    // The drop also updates the saved float rectangle, so a later save stores the place where the
    // bar was left.
    EXPECT_EQ(CRect(bar->m_Settings.m_rectFloat), floated);

    // Held Ctrl: the right edge does not take it.
    ::PlatformTestKey(VK_CONTROL, true);
    Pump();
    const CPoint inside = WindowRect(bar).CenterPoint();
    Drag(inside, {CPoint(1900, 500), CPoint(1915, 500)});
    EXPECT_TRUE(bar->IsFloating());
    ::PlatformTestKey(VK_CONTROL, false);
    Pump();

    // Without it, it docks right.
    Drag(WindowRect(bar).CenterPoint(), {CPoint(1900, 500), CPoint(1915, 500)});
    EXPECT_FALSE(bar->IsFloating());
    EXPECT_EQ(ABE_RIGHT, bar->m_Settings.m_nSide);
    EXPECT_EQ(1840, WorkArea().right);
}

TEST_F(AppBarTest, AutoHideReservesTwoPixelsSlidesOutAndASecondBarKeepsItsStrip)
{
    CVizoAppBarWnd* bar = MakeBar();
    // With animation the window would pass through intermediate sizes; without it the rectangle
    // can be checked right after the timer.
    bar->m_bDisableAnimation = TRUE;
    ASSERT_TRUE(bar->SetSide(ABE_TOP));
    ASSERT_TRUE(bar->SetAutoHide(TRUE));
    EXPECT_TRUE(bar->m_bAutoHideActive);
    EXPECT_EQ(2, WorkArea().top);
    EXPECT_EQ(CRect(0, 0, 1920, 60), WindowRect(bar)) << "shown until the pointer leaves";

    ::PlatformTestMouseMove(960, 600);
    ::PlatformAdvanceClock(499);
    // The clock is moved by hand: at 499 the bar is still shown, and the one further step to 500
    // hides it.
    Pump();
    EXPECT_FALSE(bar->m_bSlidOut);
    ::PlatformAdvanceClock(1);
    Pump();
    EXPECT_TRUE(bar->m_bSlidOut);
    EXPECT_EQ(CRect(0, 0, 1920, 2), WindowRect(bar)) << "without animation it takes the strip at once";

    // The pointer comes back: it slides in.
    ::PlatformTestMouseMove(960, 1);
    // y = 1 lies inside the 2-pixel strip, the only part of the hidden bar the pointer can reach.
    // Sliding in needs no clock step, unlike hiding.
    Pump();
    EXPECT_FALSE(bar->m_bSlidOut);
    EXPECT_EQ(CRect(0, 0, 1920, 60), WindowRect(bar));

    // A second auto-hide bar on the same edge keeps its full strip.
    CVizoAppBarWnd* second = MakeBar();
    second->m_Settings.m_bAutoHide = TRUE;
    ASSERT_TRUE(second->SetSide(ABE_TOP));
    // The wish for auto-hide stays in the settings, but the edge already has its auto-hide bar.
    // The second one is placed below the first one's 2 pixels and reserves its full 60, hence 62.
    EXPECT_FALSE(second->m_bAutoHideActive);
    EXPECT_EQ(CRect(0, 2, 1920, 62), WindowRect(second));
    EXPECT_EQ(62, WorkArea().top);
}

TEST_F(AppBarTest, PlacementIsSavedAndReadBackAndBadValuesAreMadeSane)
{
    CVizoAppBarWnd* bar = MakeBar();
    ASSERT_TRUE(bar->SetSide(ABE_LEFT));
    bar->m_Settings.m_rectFloat = RECT{200, 150, 500, 450};
    ASSERT_TRUE(bar->SaveState(L"Bars", 3));
    EXPECT_EQ(CString(L"VIZOAppBar-3"), CVizoAppBarWnd::GetStateKey(L"Bars", 3).Right(12));

    CVizoAppBarWnd* other = MakeBar();
    ASSERT_TRUE(other->LoadState(L"Bars", 3));
    EXPECT_FALSE(other->IsFloating());
    EXPECT_EQ(ABE_LEFT, other->m_Settings.m_nSide);
    EXPECT_EQ(CRect(200, 150, 500, 450), CRect(other->m_Settings.m_rectFloat));
    other->DestroyWindow();

    // Hostile values: wrong types count as missing, the rest made sane; a
    // saved side of -2 floats at the float rectangle.
    {
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(CVizoAppBarWnd::GetStateKey(L"Bars", 3)));
        reg.Write(L"Side", -2);
        reg.Write(L"DimsDock0", -7);
        reg.Write(L"DimsDock1", L"tall");
        reg.Write(L"IsAutoHide", L"yes");
        // Inverted and off screen at once: it is first put in order as 8700 to 9000, 300 wide,
        // then moved left to 1904, which gives 1904 to 2204.
        reg.Write(L"RectFloat", RECT{9000, 50, 8700, 250});
    }
    CVizoAppBarWnd* third = MakeBar();
    ASSERT_TRUE(third->LoadState(L"Bars", 3));
    EXPECT_TRUE(third->IsFloating());
    EXPECT_EQ(-2, third->m_Settings.m_nSide);
    EXPECT_EQ(80, third->m_Settings.m_nDockDims[0]);
    EXPECT_EQ(60, third->m_Settings.m_nDockDims[1]);
    EXPECT_FALSE(third->m_Settings.m_bAutoHide);
    EXPECT_EQ(CRect(1904, 50, 2204, 250), WindowRect(third));
    EXPECT_FALSE(third->LoadState(L"Bars", 4)) << "no key";

    // A float rectangle stored as text is missing too, however long.
    {
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(CVizoAppBarWnd::GetStateKey(L"Bars", 5)));
        reg.Write(L"RectFloat", L"0123456789abcdefghijklmnop");
    }
    CVizoAppBarWnd* fourth = MakeBar();
    // A missing value leaves what the settings already hold, so this rectangle must survive the
    // load. LoadState still succeeds, because the key exists.
    fourth->m_Settings.m_rectFloat = RECT{100, 100, 400, 300};
    ASSERT_TRUE(fourth->LoadState(L"Bars", 5));
    EXPECT_EQ(CRect(100, 100, 400, 300), CRect(fourth->m_Settings.m_rectFloat));
}

// Fails only when a rectangle is written; other values go through the inherited overloads. The
// using declaration is needed because the override would otherwise hide them.
class CRectRefusingRegistry : public CVizoRegistry {
    DECLARE_DYNCREATE(CRectRefusingRegistry)
public:
    using CVizoRegistry::Write;
    BOOL Write(LPCTSTR, const RECT&) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(CRectRefusingRegistry, CVizoRegistry)

TEST_F(AppBarTest, APlacementThatCannotBeWrittenWholeIsReported)
{
    CVizoAppBarWnd* bar = MakeBar();
    ASSERT_TRUE(bar->SetSide(ABE_LEFT));
    CVizoRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CRectRefusingRegistry));
    // The result is kept and tested later, so that the process-wide runtime class is reset before
    // any check and the load below uses the ordinary registry.
    const BOOL bSaved = bar->SaveState(L"Bars", 6);
    CVizoRegistrySP::SetRuntimeClass(nullptr);
    EXPECT_FALSE(bSaved);
    // What was written is kept.
    CVizoAppBarWnd* other = MakeBar();
    ASSERT_TRUE(other->LoadState(L"Bars", 6));
    EXPECT_EQ(ABE_LEFT, other->m_Settings.m_nSide);
}

} // namespace
