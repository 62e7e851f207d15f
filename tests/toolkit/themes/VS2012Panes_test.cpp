// The VS2012 family's panes: accent captions with a gripper after the title
// when there is room, flat caption buttons, auto-hide strips on the docked
// side, mini frames, square tab outlines and the blue-style fallback.
#include "../../support/VizoVmFixture.h"
#include "../visualmanager/VizoVmCanvas.h"

#include "VizoAutoHideButton.h"
#include "VizoCaptionButton.h"
#include "VizoDrawManager.h"
#include "VizoThemes.h"
#include "VizoVisualManagerVS2010.h"
#include "VizoTasksPane.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManagerVS2019.h"

#include <memory>

namespace VS2012Panes_test {

using VS = CVizoVisualManagerVS2012;

// Makes two inherited members public, so that the tests can compare painted pixels with the
// manager's own colours instead of repeating the numbers.
class CPanesVm : public CVizoVisualManagerVS2012 {
public:
    using CVizoVisualManagerXP::m_highlightColor;
    using CVizoVisualManagerXP::m_separatorColor;
};

// The managers here are local objects, yet they read static settings and write shared global data.
// SetUp registers the themes before a test builds a manager, and TearDown puts the statics back.
class VS2012PanesTest : public VizoVmTest {
protected:
    void SetUp() override
    {
        VizoVmTest::SetUp();
        VIZORegisterThemes();
    }
    void TearDown() override
    {
        // The three statics are reset together because m_clrAccent holds the resolved form of
        // m_AccentColor: the blue entry is RGB(0, 122, 204). A manager built by a later test would
        // otherwise start from this test's style.
        VS::m_Style = VS::VS2012_Light;
        VS::m_AccentColor = VS::AccentColorBlue;
        VS::m_clrAccent = RGB(0, 122, 204);
        VizoVmTest::TearDown();
    }
    // Sets the style and recomputes this manager itself, since it is not installed as the active
    // one. The call also rewrites the shared palette, so colours read from GD() earlier are out of
    // date afterwards.
    static void UseStyle(CPanesVm& vm, VS::Style style)
    {
        VS::m_Style = style;
        vm.OnUpdateSystemColors();
    }
};

// Sets the docked side and the hot state directly, so no docking bar or mouse input is needed.
struct CSideButton : CVizoAutoHideButton {
    void Set(DWORD side, BOOL hot)
    {
        m_dwSide = side;
        m_bHighlighted = hot;
    }
};

TEST_F(VS2012PanesTest, CaptionGripperNeedsElevenFreePixels)
{
    CPanesVm vm;
    const COLORREF face = GD().m_clrBarFace;
    // 10 is the last width that is too small, 11 the first that suffices, and 40 has plenty of
    // room. The rectangle is aligned right and the empty title takes no width, so nFree is exactly
    // the space left for the gripper.
    for (int nFree : {10, 11, 40}) {
        CVmCanvas canvas(100, 20, face);
        // An empty title: the gripper starts at the left edge.
        vm.OnDrawDockingBarCaptionText(canvas.DC(), nullptr, FALSE, CString(), CRect(100 - nFree, 0, 100, 20));
        // The canvas starts in the bar face, so whatever is not that colour counts as drawn.
        const int nDrawn = 100 * 20 - canvas.Count(face);
        if (nFree < 11)
            EXPECT_EQ(nDrawn, 0) << nFree;
        else
            EXPECT_GT(nDrawn, 0) << nFree;
    }
    // In the blue style never.
    UseStyle(vm, VS::VS2012_Blue);
    // Reads the face again, because UseStyle has just changed it; the copy taken at the top still
    // holds the light style's colour.
    CVmCanvas blue(100, 20, GD().m_clrBarFace);
    vm.OnDrawDockingBarCaptionText(blue.DC(), nullptr, FALSE, CString(), CRect(0, 0, 100, 20));
    EXPECT_EQ(blue.Count(GD().m_clrBarFace), 2000);
}

TEST_F(VS2012PanesTest, ActiveCaptionGripperIsDrawnInTheAccent)
{
    CPanesVm vm;
    // Kept to check that painting an active caption, which needs other gripper colours, leaves the
    // manager's own gripper colour as it was.
    const COLORREF clrGripper = vm.m_clrGripper;
    CVmCanvas canvas(100, 20);
    vm.OnDrawDockingBarCaptionText(canvas.DC(), nullptr, TRUE, CString(), CRect(0, 0, 100, 20));
    // Dark accent in the light style: dots in the accent highlight on the accent.
    EXPECT_GT(canvas.Count(vm.m_clrAccentHighlight), 0);
    // The accent fills the gaps between the dots, so it must cover more pixels than the dots do.
    EXPECT_GT(canvas.Count(VS::m_clrAccent), canvas.Count(vm.m_clrAccentHighlight));
    EXPECT_EQ(vm.m_clrGripper, clrGripper);
    // The inactive caption goes back to the normal gripper colours.
    CVmCanvas inactive(100, 20);
    // Drawn by the same manager straight after the active one, so accent colours left over from
    // that call would show up here.
    vm.OnDrawDockingBarCaptionText(inactive.DC(), nullptr, FALSE, CString(), CRect(0, 0, 100, 20));
    EXPECT_EQ(inactive.Count(VS::m_clrAccent), 0);
    EXPECT_GT(inactive.Count(RGB(70, 70, 74)), 0);
    EXPECT_GT(inactive.Count(clrGripper), 0);
}

TEST_F(VS2012PanesTest, AutoHideStripOnTheDockedSide)
{
    CPanesVm vm;
    // The strip is 6 pixels deep and stops 3 pixels short of each end: on the left that is x 10 to
    // 16 and y 13 to 37, or 6 by 24, 144 pixels.
    const CRect rect(10, 10, 40, 40); // 30 pixels each way
    struct Case {
        const char* name;
        DWORD side;
        CRect strip;
    } cases[] = {
        {"left", 0x1000, CRect(10, 13, 16, 37)},
        {"top", 0x2000, CRect(13, 10, 37, 16)},
        {"right", 0x4000, CRect(34, 13, 40, 37)},
        {"bottom", 0x8000, CRect(13, 34, 37, 40)},
    };
    for (const Case& c : cases) {
        for (BOOL hot : {FALSE, TRUE}) {
            CSideButton button;
            button.Set(c.side, hot);
            CVmCanvas canvas(50, 50);
            vm.OnDrawAutoHideButtonBorder(canvas.DC(), rect, CRect(), &button);
            const COLORREF clr = hot ? vm.m_clrAutoHideButtonStripActive : vm.m_clrAutoHideButtonStrip;
            // All four strips have the same area, so the count alone cannot tell the side; the two
            // opposite corners below fix the position. CRect excludes its right and bottom edge,
            // hence the minus one.
            EXPECT_EQ(canvas.Count(clr), c.strip.Width() * c.strip.Height()) << c.name << hot;
            EXPECT_EQ(canvas.At(c.strip.left, c.strip.top), clr) << c.name;
            EXPECT_EQ(canvas.At(c.strip.right - 1, c.strip.bottom - 1), clr) << c.name;
            // Of 2500 pixels 2356 must stay untouched, which rules out a border around the button
            // or a second strip.
            EXPECT_EQ(canvas.Count(kBack), 2500 - c.strip.Width() * c.strip.Height()) << c.name;
        }
    }
}

TEST_F(VS2012PanesTest, CaptionFillsAndTextByStyleAndActivity)
{
    CPanesVm vm;
    struct Case {
        const char* name;
        VS::Style style;
        BOOL active;
    } cases[] = {{"light active", VS::VS2012_Light, TRUE},
                 {"light inactive", VS::VS2012_Light, FALSE},
                 {"dark active", VS::VS2012_Dark, TRUE},
                 {"dark inactive", VS::VS2012_Dark, FALSE}};
    for (const Case& c : cases) {
        UseStyle(vm, c.style);
        // Twice as tall as the caption rectangle, so that the rows just below it can be examined.
        CVmCanvas canvas(40, 20);
        // The fill returns the colour its caller should use for the title, checked at the end of
        // the loop.
        const COLORREF text = vm.OnFillDockingBarCaption(canvas.DC(), nullptr, c.active, CRect(0, 0, 40, 10));
        EXPECT_EQ(canvas.At(20, 5), c.active ? VS::m_clrAccent : GD().m_clrBarFace) << c.name;
        // Row 10 already lies outside a rectangle whose bottom is 10, and row 11 is the first one
        // left alone.
        EXPECT_EQ(canvas.At(20, 10), c.active ? VS::m_clrAccent : GD().m_clrBarFace) << c.name; // one pixel taller
        EXPECT_EQ(canvas.At(20, 11), kBack) << c.name;
        EXPECT_EQ(text, c.active ? RGB(255, 255, 255) : GD().m_clrBarText) << c.name;
    }
    // The blue style is the VS2010 caption drawn in the family's blue
    // caption colours.
    UseStyle(vm, VS::VS2012_Blue);
    CVmCanvas blue(40, 20);
    vm.OnFillDockingBarCaption(blue.DC(), nullptr, TRUE, CRect(0, 0, 40, 10));
    // The same colour the model test expects as VS2012's blue hover fill.
    EXPECT_EQ(blue.At(20, 5), RGB(255, 240, 208));
}

TEST_F(VS2012PanesTest, CaptionButtonFillsByState)
{
    CPanesVm vm;
    struct Case {
        const char* name;
        VS::Style style;
        BOOL active, pressed, hot;
        // An index into the expected array below. Active captions keep one rule in both styles,
        // darker when pressed and lighter when hot; the index changes because the two accent
        // shades trade places. Pressed is RGB(0, 91, 153) both times: the accent text in light,
        // the accent highlight in dark.
        int expect; // 0 none, 1 accent highlight, 2 accent text, 3 highlight, 4 accent
    } cases[] = {
        {"light active pressed hot", VS::VS2012_Light, TRUE, TRUE, TRUE, 2},
        {"light active hot", VS::VS2012_Light, TRUE, FALSE, TRUE, 1},
        {"dark active pressed hot", VS::VS2012_Dark, TRUE, TRUE, TRUE, 1},
        {"dark active hot", VS::VS2012_Dark, TRUE, FALSE, TRUE, 2},
        {"inactive pressed hot", VS::VS2012_Light, FALSE, TRUE, TRUE, 4},
        {"inactive hot", VS::VS2012_Light, FALSE, FALSE, TRUE, 3},
        {"neither", VS::VS2012_Light, TRUE, FALSE, FALSE, 0},
    };
    for (const Case& c : cases) {
        UseStyle(vm, c.style);
        CVizoCaptionButton button(CVizoCaptionButton::HitClose);
        button.SetRect(CRect(2, 2, 20, 20));
        // Both states are set by hand. A pressed button is also hot in these rows, and the pressed
        // fill has to win.
        button.m_bPushed = c.pressed;
        button.m_bFocused = c.hot;
        CVmCanvas canvas(22, 22);
        vm.OnDrawCaptionButton(canvas.DC(), &button, c.active, TRUE, FALSE, FALSE, -1);
        // Built anew for each case, after UseStyle, because the accent shades depend on the style.
        const COLORREF expected[] = {kBack, vm.m_clrAccentHighlight, vm.m_clrAccentText, vm.m_highlightColor,
                                     VS::m_clrAccent};
        // One pixel in from the button's corner, away from the glyph in the middle. The next line
        // looks one pixel outside it.
        EXPECT_EQ(canvas.At(3, 3), expected[c.expect]) << c.name;
        EXPECT_EQ(canvas.At(1, 1), kBack) << c.name;
    }
}

TEST_F(VS2012PanesTest, TabOutlineIsAnOpenSquare)
{
    CPanesVm vm;
    // BuildTabOutline hands its array over through this pointer, and the second call replaces the
    // first array.
    std::unique_ptr<POINT[]> points;
    // An assertion, since the lines below index up to the fourth point.
    ASSERT_EQ(vm.BuildTabOutline(CRect(0, 0, 50, 20), 0x8000, points), 4);
    EXPECT_EQ(points[0].x, 0);
    // The last pixel column inside a rectangle 50 wide, not its right edge.
    EXPECT_EQ(points[3].x, 49);
    // Docked at the bottom: open at the top edge, closed below.
    EXPECT_EQ(points[1].y, points[2].y);
    // Docked on the left, the same shape lies on its side: the two middle points now share an x
    // instead of a y.
    ASSERT_EQ(vm.BuildTabOutline(CRect(0, 0, 20, 50), 0x1000, points), 4);
    EXPECT_EQ(points[1].x, points[2].x);
    EXPECT_EQ(points[0].y, 0);
}

TEST_F(VS2012PanesTest, MiniFrameAndSliderFills)
{
    CPanesVm vm;
    CVmCanvas border(30, 30);
    vm.OnDrawMiniFrameBorder(border.DC(), nullptr, CRect(0, 0, 30, 30), 3, 3);
    EXPECT_EQ(border.At(15, 0), GD().m_clrBarDkShadow);
    // The middle is far inside the 3-pixel border, so the call paints the interior as well as the
    // edge.
    EXPECT_EQ(border.At(15, 15), GD().m_clrBarFace);
    // Painted over the border already on this canvas, so the accent at row 5 can only come from
    // the caption fill.
    EXPECT_EQ(vm.OnFillMiniFrameCaption(border.DC(), CRect(0, 0, 30, 10), nullptr, TRUE), RGB(255, 255, 255));
    EXPECT_EQ(border.At(15, 5), VS::m_clrAccent);

    CVmCanvas slider(30, 10);
    vm.OnDrawDockingSlider(slider.DC(), nullptr, CRect(0, 0, 30, 6), FALSE);
    EXPECT_EQ(slider.At(15, 3), GD().m_clrBarShadow);
    EXPECT_EQ(slider.At(15, 7), kBack);
    // Odd rectangles draw nothing outside themselves.
    CVmCanvas odd(30, 30);
    // The right and bottom lie before the left and top, so the size is negative. The button
    // rectangle on the next line is one pixel wide, less than the strip's two 3-pixel insets, and
    // comes with a null button.
    vm.OnDrawDockingSlider(odd.DC(), nullptr, CRect(20, 20, 10, 10), TRUE);
    vm.OnDrawAutoHideButtonBorder(odd.DC(), CRect(5, 5, 6, 6), CRect(), nullptr);
    EXPECT_EQ(odd.Count(kBack), 900);
}

} // namespace VS2012Panes_test

namespace VS2012Panes_test {

TEST_F(VS2012PanesTest, ToolBoxPageCaptionsAndButtons)
{
    CPanesVm vm;
    const CVizoGlobalData& gd = GD();
    // The fills are copied from the manager once, which holds because the style does not change
    // during this test.
    struct Case {
        const char* name;
        BOOL expanded, hot, focused;
        COLORREF fill;
    } cases[] = {
        {"expanded and hot: the accent highlight", TRUE, TRUE, FALSE, vm.m_clrAccentHighlight},
        {"expanded, idle: the bar shadow", TRUE, FALSE, FALSE, gd.m_clrBarShadow},
        {"expanded and focused: the hot fill", TRUE, FALSE, TRUE, vm.m_highlightColor},
        {"collapsed and idle: nothing", FALSE, FALSE, FALSE, kBack},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(40, 20);
        const COLORREF text =
            vm.OnFillToolBoxPageCaption(canvas.DC(), CRect(0, 0, 40, 20), nullptr, c.expanded, c.hot, c.focused);
        EXPECT_EQ(canvas.At(20, 10), c.fill) << c.name;
        // Without a fill the text stays the bar text; with one it is chosen by contrast against
        // the colour actually painted, so a changed fill brings its own text colour along.
        if (c.fill == kBack)
            EXPECT_EQ(text, gd.m_clrBarText) << c.name;
        else
            EXPECT_EQ(text, CVizoDrawManager::GetContrastTextColor(c.fill)) << c.name;
    }
    CVizoToolbarButton button;
    button.m_nStyle = 0x10000 | 0x20000; // checked and pressed
    CVmCanvas canvas(20, 20);
    EXPECT_TRUE(vm.OnFillToolBoxButton(canvas.DC(), CRect(0, 0, 20, 20), &button));
    EXPECT_EQ(canvas.At(10, 10), vm.m_clrAccentHighlight);
    // Pressed text on the dark default accent in the light style: the bar highlight.
    EXPECT_EQ(vm.GetToolBoxButtonTextColor(&button), gd.m_clrBarHilite);
    // Replaces the checked and pressed bits, so the grayed text is tested on its own.
    button.m_nStyle = 0x40000;
    EXPECT_EQ(vm.GetToolBoxButtonTextColor(&button), gd.m_clrGrayedText);
}

TEST_F(VS2012PanesTest, TasksAndSeparatorsInTheFamilyColours)
{
    CPanesVm vm;
    // Declared before the two tasks that point to it, so it outlives them.
    CVizoTasksPaneGroup group;
    CVizoTasksPaneTask separator;
    separator.m_pGroup = &group;
    separator.m_bIsSeparator = TRUE;
    separator.m_rect = CRect(0, 0, 40, 10);
    CVmCanvas canvas(40, 20);
    vm.OnDrawTask(canvas.DC(), &separator, nullptr, FALSE);
    EXPECT_EQ(canvas.At(20, 5), vm.m_separatorColor);
    // The separator is a single row 40 pixels long in the middle of its rectangle, which leaves
    // 760 of 800 pixels untouched.
    EXPECT_EQ(canvas.Count(kBack), 40 * 20 - 40);

    // A disabled command takes the family's disabled text colour.
    CVizoTasksPaneTask task;
    task.m_pGroup = &group;
    task.m_uiCommandID = 100;
    task.m_bEnabled = FALSE;
    task.m_strName = L"MMMM";
    task.m_rect = CRect(0, 0, 40, 20);
    CVmCanvas text(40, 20, RGB(255, 255, 255));
    vm.OnDrawTask(text.DC(), &task, nullptr, FALSE);
    // How many pixels the text covers depends on the font and its smoothing, so finding the exact
    // colour somewhere is enough.
    EXPECT_GT(text.Count(vm.m_clrTextDisabled), 0);
}

TEST_F(VS2012PanesTest, Vs2019BlueHasItsOwnCaptionsAndTheOthersFollowVs2013)
{
    VS::m_Style = VS::VS2012_Blue;
    CVizoVisualManagerVS2019 vm;
    vm.OnUpdateSystemColors(); // as the active-manager getter does after construction
    CVmCanvas canvas(40, 20);
    // The active caption is the pale gold RGB(245, 204, 132) and takes the dark bar text; the
    // inactive one is the deep blue RGB(64, 86, 141) and takes white.
    EXPECT_EQ(vm.OnFillDockingBarCaption(canvas.DC(), nullptr, TRUE, CRect(0, 0, 40, 10)), GD().m_clrBarText);
    EXPECT_EQ(canvas.At(20, 5), vm.m_clrBlueTabActive);
    // Uses the lower half of the same canvas, leaving the row sampled for the active caption
    // alone.
    EXPECT_EQ(vm.OnFillDockingBarCaption(canvas.DC(), nullptr, FALSE, CRect(0, 10, 40, 20)), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(20, 15), vm.m_clrBlueCaption);

    // The light style draws as VS2013 would.
    VS::m_Style = VS::VS2012_Light;
    // The same manager changes style, so its blue-only caption colours must stop being used once
    // it has recomputed.
    vm.OnUpdateSystemColors();
    CVmCanvas light(40, 20);
    vm.OnFillDockingBarCaption(light.DC(), nullptr, TRUE, CRect(0, 0, 40, 10));
    EXPECT_EQ(light.At(20, 5), VS::m_clrAccent);
}

} // namespace VS2012Panes_test

namespace VS2012Panes_test {

TEST_F(VS2012PanesTest, FallbackDrawsPanesAsVs2010)
{
    for (int mode : {1, 2}) {
        if (mode == 1)
            UseBitsPerPixel(8);
        else
            UseBlackHighContrast();
        CPanesVm vm;
        CVizoVisualManagerVS2010 base;
        // Both managers share the global data. Recomputing after base has been built lets the two
        // draw from the same state, so a differing pixel comes from the drawing code.
        vm.OnUpdateSystemColors();
        CSideButton button;
        // Docked left and hot, the state that would paint the accent strip in full colour.
        button.Set(0x1000, TRUE);
        CVmCanvas mine(60, 40), theirs(60, 40);
        EXPECT_EQ(vm.OnFillDockingBarCaption(mine.DC(), nullptr, TRUE, CRect(0, 0, 60, 10)),
                  base.OnFillDockingBarCaption(theirs.DC(), nullptr, TRUE, CRect(0, 0, 60, 10)))
            << mode;
        EXPECT_TRUE(mine.SameAs(theirs)) << "caption " << mode;
        // Drawn on the canvases that already hold the captions, but from row 12 down, clear of
        // them. The second comparison therefore covers both drawings.
        vm.OnDrawDockingBarCaptionText(mine.DC(), nullptr, TRUE, CString(), CRect(30, 12, 60, 30));
        base.OnDrawDockingBarCaptionText(theirs.DC(), nullptr, TRUE, CString(), CRect(30, 12, 60, 30));
        EXPECT_TRUE(mine.SameAs(theirs)) << "gripper " << mode;
        // The auto-hide button keeps this family's square outline in every
        // mode, but no accent strip.
        CVmCanvas strip(30, 30);
        vm.OnDrawAutoHideButtonBorder(strip.DC(), CRect(0, 0, 30, 30), CRect(), &button);
        // The strip would cover x 0 to 6 and y 3 to 27 here, so this pixel would lie well inside
        // it.
        EXPECT_EQ(strip.At(3, 15), kBack) << mode;
        EXPECT_EQ(vm.GetAutoHideButtonTextColor(nullptr), base.GetAutoHideButtonTextColor(nullptr)) << mode;
    }
}

} // namespace VS2012Panes_test
