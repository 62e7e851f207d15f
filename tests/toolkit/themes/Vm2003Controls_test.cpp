// The Office 2003 look of controls, the grid, the planner and the ribbon
// parts, drawn into memory DCs and read back, under each display mode and
// (through the fake visual-styles library) each colour scheme.
#include "ThemeFixture.h"
#include "../../support/VizoVmFixture.h"
#include "../visualmanager/VizoVmCanvas.h"

#include "VizoCalendarBar.h"
#include "VizoColorSets.h"
#include "VizoHeaderCtrl.h"
#include "VizoItemColorSet.h"
#include "VizoPropertyListCtrl.h"
#include "VizoRibbonCaptionMDITabsButton.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonTab.h"
#include "VizoDrawManager.h"
#include "VizoEdit.h"
#include "VizoGridColorData.h"
#include "VizoPlannerView.h"
#include "VizoThemes.h"
#include "VizoToolBoxButton.h"
#include "VizoToolTipParams.h"
#include "VizoToolbarMenuButton.h"
#include "VizoVisualManager2003.h"
#include "VizoVisualManagerVS2010.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace vm2003controls_test {

// Expected shades use the draw manager's own scaling, so the checks pin the base colour and
// percentage and not the rounding.
COLORREF Pct(COLORREF c, int p)
{
    return CVizoDrawManager::ScaleColorPercent(c, p);
}

// Gradient ends are the first and last of 64 bands: near, not equal.
::testing::AssertionResult Near(COLORREF a, COLORREF b)
{
    // The largest difference in a single channel decides. RGB(100, 100, 100) is near RGB(108, 100,
    // 92), since no channel is off by more than 8, but not near RGB(109, 100, 100).
    const int d = std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                            std::abs(GetBValue(a) - GetBValue(b))});
    // A full run from 0 to 255 in 64 bands moves about 4 per band, so 8 allows a sample about two
    // bands away from the end of the gradient.
    if (d <= 8)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << a << " is not near " << b;
}

// The theme with the XP palette it draws with in view.
class CVm2003Probe : public CVizoVisualManager2003 {
public:
    using CVizoVisualManagerXP::m_highlightBorderColor;
    using CVizoVisualManagerXP::m_highlightBrush;
    using CVizoVisualManagerXP::m_highlightPressedBrush;
    using CVizoVisualManagerXP::m_highlightColor;
    using CVizoVisualManagerXP::m_highlightPressedColor;
    using CVizoVisualManagerXP::m_separatorColor;
};

// Stand-ins for the neighbours the theme reads.
class CTestPlannerView : public CVizoPlannerViewWeek { // a kind the look does not single out
public:
    // The colour is stored unchanged, high byte included, so a test can hand the theme unset or
    // oddly stored values.
    explicit CTestPlannerView(COLORREF clr) { m_clrBackground = clr; }
};

// Nothing is overridden: being a schedule view is enough for the theme to run the time bar
// sideways.
class CTestScheduleView : public CVizoPlannerViewSchedule {
};

class CTestToolBoxButton : public CVizoToolBoxButton {
public:
    // Checked and highlighted are member flags, but pressed is a bit in the button style, so it is
    // added to whatever style the base class has set.
    CTestToolBoxButton(BOOL bChecked, BOOL bHighlighted, BOOL bPressed)
    {
        m_bIsChecked = bChecked;
        m_bIsHighlighted = bHighlighted;
        if (bPressed)
            m_nStyle |= TBBS_VIZO_PRESSED;
    }
};

class CTestRibbonTab : public CVizoRibbonTab {
public:
    // Only the rectangle and the hot flag live in the tab. Whether it is active is an argument of
    // the drawing call.
    CTestRibbonTab(const CRect& rect, BOOL bHot)
    {
        m_rect = rect;
        m_bIsHighlighted = bHot;
    }
};

class CTestContextCaption : public CVizoRibbonContextCaption {
public:
    // A right tab position of -1 leaves out the caption's edge columns; colour index 0 means no
    // colour and no drawing.
    CTestContextCaption(const CRect& rect, int nColor, int nRightTabX)
    {
        m_rect = rect;
        m_nContextColor = nColor;
        m_nRightTabX = nRightTabX;
    }
};

class CTestMDITab : public CVizoRibbonCaptionMDITabsButton {
public:
    explicit CTestMDITab(BOOL bActive) : m_bActive(bActive) {}
    // The theme learns which document tab is active through this virtual, so overriding it
    // replaces a real caption bar with documents.
    BOOL IsChecked() const override { return m_bActive; }
    BOOL m_bActive;
};

class CTestPropList : public CVizoPropertyListCtrl {
public:
    // The flag chooses between the theme's bar look and the base manager's drawing for the name
    // cells.
    explicit CTestPropList(BOOL bStyled) { m_bVisualManagerStyle = bStyled; }
};

class CTestCalendarBar : public CVizoCalendarBar {
public:
    // With the bar look on, the calendar inside takes the bar colours instead of the window ones.
    CTestCalendarBar() { m_bBarLook = TRUE; }
};

// Styled is 32 bits per pixel without high contrast. The other two are the plain modes, in which
// the theme hands much of its drawing to the XP look.
enum class ControlsMode { Styled, Bpp8, HighContrast };

const char* Name(ControlsMode m)
{
    return m == ControlsMode::Styled ? "styled" : m == ControlsMode::Bpp8 ? "8 bpp" : "high contrast";
}

class Vm2003ControlsTest : public VizoThemeTest {
protected:
    // The manager is destroyed before the base fixture takes down the settings and global data it
    // was built on.
    void TearDown() override
    {
        m_pVM.reset();
        VizoThemeTest::TearDown();
    }

    // Selects a display mode from a known start. It does not take out a fake style that UseScheme
    // registered, so a test that needs no style at all must call this before UseScheme.
    void UseMode(ControlsMode mode)
    {
        // A manager takes its colours when it is built, so the old one is dropped and VM() makes a
        // new one. A reference obtained from VM() earlier dangles from here on.
        m_pVM.reset();
        // Both settings return to normal first, so that modes do not add up when a test goes
        // through several of them.
        PlatformSetBitsPerPixel(32);
        PlatformSetHighContrast(FALSE);
        Rebuild();
        if (mode == ControlsMode::Bpp8)
            UseBitsPerPixel(8);
        else if (mode == ControlsMode::HighContrast)
            UseBlackHighContrast();
    }

    // The fake library reporting a Luna style of the scheme (1 blue, 2
    // olive, 3 silver) with every colour the scheme branch reads.
    void UseScheme(int nScheme)
    {
        // Indexed by scheme number, so nScheme must be 0 to 3. GridColourThemeUnderTheHeaderStyle
        // uses 0 to get a style that matches no known scheme.
        static const wchar_t* const names[] = {L"", L"NormalColor", L"HomeStead", L"Metallic"};
        m_pVM.reset();
        // The fake is filled and registered once per test. HEADER and STATUS are added before
        // that, and the header and grid tests depend on the HEADER class being present.
        if (!m_bFake) {
            FillFakeStyle(kLunaPath, names[nScheme]);
            m_fake.classes.push_back(L"HEADER");
            m_fake.classes.push_back(L"STATUS");
            RegisterFake();
        }
        // Set on every call, because later calls skip the block above and would otherwise keep the
        // first scheme's name.
        m_fake.colorName = names[nScheme];
        // Under version 5.1 the blue scheme reads the style's colours; on 6.1 it would take fixed
        // accents, as the colour tests show.
        UseWindowsVersion(5, 1, 2600);
    }

    // The manager is built on first use, so a test picks its mode or scheme first. The reference
    // is good until the next UseMode or UseScheme.
    CVm2003Probe& VM()
    {
        if (!m_pVM)
            m_pVM = std::make_unique<CVm2003Probe>();
        return *m_pVM;
    }

    // Owned here and empty after each change of mode or scheme, which is what makes VM() build a
    // new one.
    std::unique_ptr<CVm2003Probe> m_pVM;
};

// ---- the browse button (reached by the application's looks) ----

TEST_F(Vm2003ControlsTest, BrowseButtonFillsByStateAndAnswersAReadableTextColour)
{
  // -1 has to come first: it needs no visual style, and once UseScheme has registered the fake,
  // UseMode does not remove it.
  for (int scheme : {-1, 1, 2, 3}) {
    SCOPED_TRACE(scheme);
    if (scheme == -1)
        UseMode(ControlsMode::Styled);
    else
        UseScheme(scheme);
    CVm2003Probe& vm = VM();
    ASSERT_EQ(vm.GetWinScheme(), scheme);
    const CRect rect(10, 10, 30, 30);
    // State 1 is pressed and 2 is hot. Each names the brush that fills the button and the colour
    // its text must stand out from.
    struct Case {
        int state;
        CBrush* pBrush;
        COLORREF clrBase;
    } cases[] = {
        {1, &vm.m_highlightPressedBrush, vm.m_highlightPressedColor},
        {2, &vm.m_highlightBrush, vm.m_highlightColor},
    };
    for (const Case& c : cases) {
        // Inside, the theme's hot-area fill with the state's brush.
        CVmCanvas canvas(40, 40), hot(40, 40);
        // The expected fill is drawn by the theme itself into a second canvas, so the test holds
        // whether the brush area is plain or a gradient.
        vm.FillAreaWithBrush(hot.DC(), rect, c.pBrush, nullptr);
        COLORREF clrText = kNone;
        EXPECT_TRUE(vm.OnDrawBrowseButton(canvas.DC(), rect, nullptr, c.state, clrText));
        EXPECT_EQ(canvas.At(20, 20), hot.At(20, 20)) << c.state;
        // A second sample near the top catches a fill that matches in the middle but runs
        // differently from top to bottom.
        EXPECT_EQ(canvas.At(20, 12), hot.At(20, 12)) << c.state;
        // The frame lies on the outermost pixels inside the rectangle. Right and bottom are
        // exclusive, so 30 gives a last column and row of 29, and the pixels at 9 and 30 must stay
        // bare.
        EXPECT_EQ(canvas.At(10, 20), vm.m_highlightBorderColor) << c.state;
        EXPECT_EQ(canvas.At(29, 29), vm.m_highlightBorderColor) << c.state;
        // The text is judged against the state's base colour, not against a pixel of the fill.
        EXPECT_EQ(clrText, CVizoDrawManager::GetContrastTextColor(c.clrBase)) << c.state;
        EXPECT_EQ(canvas.At(9, 20), kBack) << c.state;
        EXPECT_EQ(canvas.At(30, 30), kBack) << c.state;
    }
    // Normal: the toolbar gradient, dark at the bottom, light at the top.
    CVmCanvas canvas(40, 40);
    COLORREF clrText = kNone;
    EXPECT_TRUE(vm.OnDrawBrowseButton(canvas.DC(), rect, nullptr, 0, clrText));
    // Rows 10 and 29 are the first and last of the rectangle, so the samples sit in the gradient's
    // end bands.
    EXPECT_TRUE(Near(canvas.At(20, 29), vm.m_clrToolbarDark));
    EXPECT_TRUE(Near(canvas.At(20, 10), vm.m_clrToolbarLight));
    EXPECT_EQ(clrText, CVizoDrawManager::GetContrastTextColor(vm.m_clrToolbarDark));
  }
}

// The application's looks reach these two operations through later themes
// that write the colour fields themselves.
class CControlsVs2010Double : public CVizoVisualManagerVS2010 {
public:
    // The fill uses the brushes while the text and frame use the colours, so both have to be
    // written together. Values left over from the base set-up would otherwise mix with these.
    void SetFields()
    {
        m_clrToolbarDark = RGB(30, 40, 50);
        m_clrToolbarLight = RGB(200, 210, 220);
        m_highlightColor = RGB(255, 239, 187);
        m_highlightPressedColor = RGB(255, 232, 166);
        // The old brush goes first, because a CBrush that still holds a handle asserts when a new
        // one is attached to it.
        m_highlightBrush.DeleteObject();
        m_highlightBrush.CreateSolidBrush(m_highlightColor);
        m_highlightPressedBrush.DeleteObject();
        m_highlightPressedBrush.CreateSolidBrush(m_highlightPressedColor);
        m_highlightBorderColor = RGB(229, 195, 101);
        m_separatorColor = RGB(133, 145, 162);
    }
    CBrush& HotBrush(BOOL bPressed) { return bPressed ? m_highlightPressedBrush : m_highlightBrush; }
};

TEST_F(Vm2003ControlsTest, LaterThemesGetTheOffice2003ResultsFromTheirFields)
{
    UseMode(ControlsMode::Styled);
    CControlsVs2010Double vm;
    vm.SetFields();
    // The qualified name bypasses any override in a later class and runs the 2003 code on fields
    // it did not fill itself.
    EXPECT_EQ(vm.CVizoVisualManager2003::GetGridTreeLineColor(nullptr), RGB(133, 145, 162));
    // A frame of kBack marks the state that gets no frame check, and a null brush the state that
    // shows the toolbar gradient.
    struct Case {
        int state;
        CBrush* pHotBrush; // null: the toolbar gradient
        COLORREF frame, text;
    } cases[] = {
        {0, nullptr, kBack, CVizoDrawManager::GetContrastTextColor(RGB(30, 40, 50))},
        {1, &vm.HotBrush(TRUE), RGB(229, 195, 101), CVizoDrawManager::GetContrastTextColor(RGB(255, 232, 166))},
        {2, &vm.HotBrush(FALSE), RGB(229, 195, 101), CVizoDrawManager::GetContrastTextColor(RGB(255, 239, 187))},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(40, 40), hot(40, 40);
        // The reference canvas is needed only for the brush states; the normal state is compared
        // with the dark toolbar field directly.
        if (c.pHotBrush)
            vm.FillAreaWithBrush(hot.DC(), CRect(10, 10, 30, 30), c.pHotBrush, nullptr);
        COLORREF clrText = kNone;
        EXPECT_TRUE(vm.CVizoVisualManager2003::OnDrawBrowseButton(canvas.DC(), CRect(10, 10, 30, 30), nullptr, c.state,
                                                                  clrText));
        if (c.pHotBrush)
            EXPECT_EQ(canvas.At(20, 28), hot.At(20, 28)) << c.state;
        else
            EXPECT_TRUE(Near(canvas.At(20, 29), RGB(30, 40, 50)));
        if (c.frame != kBack)
            EXPECT_EQ(canvas.At(10, 20), c.frame) << c.state;
        EXPECT_EQ(clrText, c.text) << c.state;
    }
}

TEST_F(Vm2003ControlsTest, BrowseButtonOnGlassIsAnOpaqueBoxWithContrastText)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    CVizoEdit edit;
    // The flag alone selects the glass drawing, so the edit needs no window.
    edit.m_bOnGlass = TRUE;
    // In the default set-up the pressed start equals the hot start, so states 1 and 2 would look
    // alike. Changing only the hot start after the build tells them apart.
    vm.m_clrHotStart = RGB(20, 30, 40);
    for (int state : {0, 1, 2}) {
        CVmCanvas canvas(40, 40);
        COLORREF clrText = kNone;
        EXPECT_TRUE(vm.OnDrawBrowseButton(canvas.DC(), CRect(10, 10, 30, 30), &edit, state, clrText));
        // On glass each state is a single flat colour: the start of its gradient, or the dark
        // toolbar colour when normal. The text contrasts with that same colour.
        const COLORREF clrFill = state == 1 ? vm.m_clrPressedStart : state == 2 ? vm.m_clrHotStart : vm.m_clrToolbarDark;
        EXPECT_EQ(canvas.At(20, 20), clrFill) << state;
        EXPECT_EQ(clrText, CVizoDrawManager::GetContrastTextColor(clrFill)) << state;
    }
}

// In plain mode the XP look draws, pixel for pixel.
TEST_F(Vm2003ControlsTest, PlainModesHandTheBrowseButtonToTheXPLook)
{
    for (ControlsMode mode : {ControlsMode::Bpp8, ControlsMode::HighContrast}) {
        UseMode(mode);
        CVm2003Probe& vm = VM();
        CVizoEdit edit;
        edit.m_bThemedButtonImages = TRUE;
        for (int state : {0, 1, 2}) {
            CVmCanvas mine(40, 40), xp(40, 40);
            // Both start from the same value, so they still agree if neither call writes a text
            // colour.
            COLORREF clrMine = kNone, clrXP = kNone;
            vm.OnDrawBrowseButton(mine.DC(), CRect(10, 10, 30, 30), &edit, state, clrMine);
            // The same object and arguments go through the XP version by qualified call, so a
            // difference in pixels can come only from the 2003 override.
            vm.CVizoVisualManagerXP::OnDrawBrowseButton(xp.DC(), CRect(10, 10, 30, 30), &edit, state, clrXP);
            EXPECT_TRUE(mine.SameAs(xp)) << Name(mode) << " " << state;
            EXPECT_EQ(clrMine, clrXP) << Name(mode) << " " << state;
        }
    }
}

// An edit of its own style on a visual style gets the style's push button:
// disabled is theme state 4, drawn over the window colour.
TEST_F(Vm2003ControlsTest, BrowseButtonOfAnUnstyledEditUsesTheVisualStyle)
{
    UseScheme(1);
    CVm2003Probe& vm = VM();
    CWnd parent;
    // The theme asks the edit whether it is enabled, which takes a real window, and a child window
    // needs a parent.
    ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CVizoEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 32), &parent, 101));
    edit.m_bVisualManagerStyle = FALSE;
    // The button's states and the style's are numbered differently: pressed 1 becomes 3, and hot 2
    // stays 2. Disabled wins over hot, so the last row expects 4 although state 2 is passed.
    struct Case {
        BOOL bEnabled;
        int state;
        int themeState;
    } cases[] = {{TRUE, 0, 1}, {TRUE, 1, 3}, {TRUE, 2, 2}, {FALSE, 2, 4}};
    for (const Case& c : cases) {
        edit.EnableWindow(c.bEnabled);
        // The log is emptied for each case, so the count of one below covers this drawing alone.
        m_fake.calls.clear();
        CVmCanvas canvas(40, 40);
        COLORREF clrText = kNone;
        EXPECT_TRUE(vm.OnDrawBrowseButton(canvas.DC(), CRect(10, 10, 30, 30), &edit, c.state, clrText));
        const auto calls = m_fake.CallsOf(L"BUTTON");
        ASSERT_EQ(calls.size(), 1u) << c.state;
        EXPECT_EQ(calls[0].part, 1);
        EXPECT_EQ(calls[0].state, c.themeState) << c.state << " " << c.bEnabled;
        // The fake paints nothing: the window colour stays under it.
        EXPECT_EQ(canvas.At(20, 20), GD().m_clrWindow);
    }
    // Child before parent, while both C++ objects still exist to receive their last messages.
    edit.DestroyWindow();
    parent.DestroyWindow();
}

// ---- the grid's tree lines (reached by the application's looks) ----

TEST_F(Vm2003ControlsTest, GridTreeLinesTakeTheSeparatorColourInEveryScheme)
{
    // Runs before the schemes because it needs the state without a visual style, which UseMode
    // cannot bring back once the fake is registered.
    UseMode(ControlsMode::Styled);
    EXPECT_EQ(VM().GetGridTreeLineColor(nullptr), GD().m_clrBarShadow);
    EXPECT_EQ(VM().GetGridTreeLineColor(nullptr), VM().m_separatorColor);
    for (int scheme : {1, 2, 3}) {
        UseScheme(scheme);
        CVm2003Probe& vm = VM();
        ASSERT_EQ(vm.GetWinScheme(), scheme);
        // Under a scheme the separator is 81 percent of the dark vertical toolbar colour; without
        // one it is the bar shadow, as checked above.
        EXPECT_EQ(vm.GetGridTreeLineColor(nullptr), Pct(vm.m_clrToolbarVertDark, 81)) << scheme;
    }
}

TEST_F(Vm2003ControlsTest, GridTreeLinesInPlainModesAreTheXPAnswer)
{
    UseMode(ControlsMode::HighContrast);
    // High contrast draws the lines in the window text colour. The next check shows that this
    // answer comes from the XP look.
    EXPECT_EQ(VM().GetGridTreeLineColor(nullptr), GD().m_clrWindowText);
    EXPECT_EQ(VM().GetGridTreeLineColor(nullptr), VM().CVizoVisualManagerXP::GetGridTreeLineColor(nullptr));
    UseMode(ControlsMode::Bpp8);
    EXPECT_EQ(VM().GetGridTreeLineColor(nullptr), VM().CVizoVisualManagerXP::GetGridTreeLineColor(nullptr));
}

// ---- planner colours ----

TEST_F(Vm2003ControlsTest, UnsetPlannerViewGivesTheDefaultHourLines)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    CTestPlannerView view(0xFF000000u);
    // An unset view starts from RGB(255, 255, 213). At 95 percent, 242.25 and 202.35 are cut to
    // 242 and 202; at 85 percent, 216.75 and 181.05 are cut to 216 and 181. The second flag picks
    // the darker line.
    EXPECT_EQ(vm.GetPlannerHourLineColor(&view, FALSE, FALSE), RGB(242, 242, 202));
    EXPECT_EQ(vm.GetPlannerHourLineColor(&view, FALSE, TRUE), RGB(216, 216, 181));
    // No view at all counts as a view without a colour.
    EXPECT_EQ(vm.GetPlannerHourLineColor(nullptr, FALSE, FALSE), RGB(242, 242, 202));
    // The first flag picks the non-working (shaded) colour.
    const COLORREF clrShaded = CVizoVisualManager2003::ShadeColor(RGB(255, 255, 213));
    // The percentages stay 95 and 85, but they apply to the shaded background instead of the
    // background itself.
    EXPECT_EQ(vm.GetPlannerHourLineColor(&view, TRUE, FALSE), Pct(clrShaded, 95));
    EXPECT_EQ(vm.GetPlannerHourLineColor(&view, TRUE, TRUE), Pct(clrShaded, 85));
}

// Stored colours may carry a high byte; -1 and 0xFF000000 both mean unset.
TEST_F(Vm2003ControlsTest, StoredPlannerColoursUseTheirLowBytes)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    // A COLORREF holds red in its lowest byte, so 0x02C08040 reads as red 0x40, green 0x80 and
    // blue 0xC0, which is RGB(64, 128, 192) once the 02 is dropped. The last two rows are the
    // unset values and give the default.
    struct Case {
        COLORREF stored;
        COLORREF back;
    } cases[] = {
        {RGB(64, 128, 192), RGB(64, 128, 192)},
        {0x02C08040u, RGB(64, 128, 192)},
        {0x01FFFFFFu, RGB(255, 255, 255)},
        {0xFF000000u, RGB(255, 255, 213)},
        {kNone, RGB(255, 255, 213)},
    };
    for (const Case& c : cases) {
        CTestPlannerView view(c.stored);
        EXPECT_EQ(vm.GetPlannerBackColor(&view), c.back) << std::hex << c.stored;
        // Hour line, non-working shade and appointment fill must all start from the same cleaned
        // background; one that used the stored value directly would fail on the rows with a high
        // byte.
        EXPECT_EQ(vm.GetPlannerHourLineColor(&view, FALSE, TRUE), Pct(c.back, 85)) << std::hex << c.stored;
        EXPECT_EQ(vm.GetPlannerNonWorkingColor(&view), CVizoVisualManager2003::ShadeColor(c.back)) << std::hex << c.stored;
        CVmCanvas canvas(20, 20);
        vm.OnDrawPlannerAppointment(canvas.DC(), &view, CRect(2, 2, 18, 18), TRUE);
        EXPECT_EQ(canvas.At(10, 10), c.back) << std::hex << c.stored;
    }
    // White with a high byte is still white: the shade is the button face.
    CTestPlannerView white(0x01FFFFFFu);
    EXPECT_EQ(vm.GetPlannerNonWorkingColor(&white), GD().m_clrBtnFace);
}

TEST_F(Vm2003ControlsTest, TimeBarLinesRunByViewKind)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    CTestPlannerView day(0xFF000000u);
    CTestScheduleView schedule;
    // Right and bottom are exclusive, so the last column and row inside are 29, and a pixel at 30
    // is already outside.
    const CRect rect(10, 10, 30, 30);
    {
        // Other views: time-bar colour at the bottom, a line under the bar.
        CVmCanvas canvas(40, 40);
        vm.OnDrawPlannerTimeBarLine(canvas.DC(), &day, rect);
        EXPECT_TRUE(Near(canvas.At(20, 29), vm.m_clrTimeBar));
        EXPECT_TRUE(Near(canvas.At(20, 10), GD().m_clrBtnFace));
        // The closing line is drawn at row 30, one pixel below the rectangle, so a caller that
        // clips to the rectangle would lose it. The schedule's line at column 30 lies outside in
        // the same way.
        EXPECT_EQ(canvas.At(20, 30), vm.m_clrTimeBarLine);
        EXPECT_EQ(canvas.At(30, 20), kBack);
    }
    {
        // The schedule: left to right into the time-bar colour, a line on the right.
        CVmCanvas canvas(40, 40);
        vm.OnDrawPlannerTimeBarLine(canvas.DC(), &schedule, rect);
        EXPECT_TRUE(Near(canvas.At(10, 20), GD().m_clrBtnFace));
        EXPECT_TRUE(Near(canvas.At(29, 20), vm.m_clrTimeBar));
        EXPECT_EQ(canvas.At(30, 20), vm.m_clrTimeBarLine);
        EXPECT_EQ(canvas.At(20, 30), kBack);
    }
}

TEST_F(Vm2003ControlsTest, TodaysCaptionIsATimeBarGradientAndOthersAreXP)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    CTestPlannerView view(0xFF000000u);
    CVmCanvas canvas(40, 40);
    EXPECT_EQ(vm.OnDrawPlannerCaption(canvas.DC(), &view, CRect(10, 10, 30, 30), TRUE, FALSE, FALSE),
              GD().m_clrBtnText);
    // The caption keeps inside its rectangle: the gradient is already running at row 11, the line
    // sits at row 28 and column 10 stays bare.
    EXPECT_TRUE(Near(canvas.At(20, 11), GD().m_clrBtnFace));
    EXPECT_EQ(canvas.At(20, 28), vm.m_clrTimeBarLine);
    EXPECT_EQ(canvas.At(10, 20), kBack);

    // The flag for today is off here, so the text colour and the pixels must both be those of the
    // XP look.
    CVmCanvas mine(40, 40), xp(40, 40);
    EXPECT_EQ(vm.OnDrawPlannerCaption(mine.DC(), &view, CRect(10, 10, 30, 30), FALSE, TRUE, FALSE),
              vm.CVizoVisualManagerXP::OnDrawPlannerCaption(xp.DC(), &view, CRect(10, 10, 30, 30), FALSE, TRUE, FALSE));
    EXPECT_TRUE(mine.SameAs(xp));
}

// ---- rectangles no drawing may leave ----

struct DrawOp {
    // Names the drawing in a failure message, since all of them run through the same loop.
    const char* name;
    // One signature for drawings with very different arguments, so the two tests below can give
    // each of them the same rectangles. A new drawing joins both tests by being added to DrawOps.
    std::function<void(CVm2003Probe&, CDC*, CRect)> draw;
};

std::vector<DrawOp> DrawOps()
{
    // Static, because the lambdas use these objects after DrawOps has returned; statics also need
    // no capture.
    static CTestPlannerView view(0xFF000000u);
    static CTestScheduleView schedule;
    // Checked and highlighted, so that both the fill and the border have something to draw. A
    // button with no state draws nothing and could not show a bad rectangle.
    static CTestToolBoxButton toolBox(TRUE, TRUE, FALSE);
    return {
        {"browse", [](CVm2003Probe& vm, CDC* p, CRect r) { COLORREF c; vm.OnDrawBrowseButton(p, r, nullptr, 2, c); }},
        {"combo button", [](CVm2003Probe& vm, CDC* p, CRect r) { vm.OnDrawComboDropButton(p, r, FALSE, TRUE, FALSE, nullptr); }},
        {"combo border", [](CVm2003Probe& vm, CDC* p, CRect r) { vm.OnDrawComboBorder(p, r, TRUE, FALSE, FALSE, nullptr); }},
        {"header", [](CVm2003Probe& vm, CDC* p, CRect r) { vm.OnDrawHeaderItemBorder(nullptr, p, r, TRUE); }},
        {"sort arrow", [](CVm2003Probe& vm, CDC* p, CRect r) { vm.OnDrawGridSortArrow(nullptr, p, r, TRUE); }},
        {"calculator", [](CVm2003Probe& vm, CDC* p, CRect r) { vm.OnDrawCalculatorButton(p, r, 0, 3); }},
        {"calculator display", [](CVm2003Probe& vm, CDC* p, CRect r) { vm.OnDrawCalculatorDisplay(p, r, L"0", FALSE, nullptr); }},
        {"tool box", [](CVm2003Probe& vm, CDC* p, CRect r) { vm.OnFillToolBoxButton(p, r, &toolBox); vm.OnDrawToolBoxButtonBorder(p, r, &toolBox); }},
        {"round frame", [](CVm2003Probe& vm, CDC* p, CRect r) { vm.OnDrawPlannerRoundFrame(p, r, &view); }},
        {"caption", [](CVm2003Probe& vm, CDC* p, CRect r) { vm.OnDrawPlannerCaption(p, &view, r, TRUE, FALSE, FALSE); }},
        {"appointment", [](CVm2003Probe& vm, CDC* p, CRect r) { vm.OnDrawPlannerAppointment(p, &view, r, FALSE); }},
        {"time bar", [](CVm2003Probe& vm, CDC* p, CRect r) { vm.OnDrawPlannerTimeBarLine(p, &schedule, r); }},
        {"expand box", [](CVm2003Probe& vm, CDC* p, CRect r) { vm.OnDrawGridExpandCollapseBox(p, r, FALSE, 0); }},
        {"row header", [](CVm2003Probe& vm, CDC* p, CRect r) { vm.OnDrawGridRowHeaderItemBorder(nullptr, p, r, FALSE); }},
        {"select all", [](CVm2003Probe& vm, CDC* p, CRect r) { vm.OnDrawGridSelectAllMarker(nullptr, p, r, 0, TRUE); }},
        {"selection", [](CVm2003Probe& vm, CDC* p, CRect r) { vm.OnDrawGridSelectionBorder(nullptr, p, r); }},
        {"panel caption", [](CVm2003Probe& vm, CDC* p, CRect r) { vm.OnFillRibbonPanelCaption(p, nullptr, r); }},
        {"separator", [](CVm2003Probe& vm, CDC* p, CRect r) { vm.OnDrawRibbonSeparator(p, nullptr, r); }},
    };
}

TEST_F(Vm2003ControlsTest, EmptyAndInvertedRectanglesDrawNothing)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    // The three rectangles have no width, no height, and right and bottom before left and top. The
    // last would give negative sizes to code that subtracts without checking.
    for (const DrawOp& op : DrawOps())
        for (const CRect& rect : {CRect(10, 10, 10, 30), CRect(10, 10, 30, 10), CRect(30, 30, 10, 10)}) {
            CVmCanvas canvas(40, 40);
            op.draw(vm, canvas.DC(), rect);
            // All 1600 pixels must keep the background, so a single stray border line is enough to
            // fail.
            EXPECT_EQ(canvas.Count(kBack), 40 * 40) << op.name << " " << rect.left << "," << rect.top;
        }
}

// One pixel stays near its place; a rectangle far larger than the surface
// (an angled gradient would need gigabytes for the whole of it) fills it.
TEST_F(Vm2003ControlsTest, OnePixelAndHugeRectanglesStayInBounds)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    for (const DrawOp& op : DrawOps()) {
        CVmCanvas canvas(40, 40);
        // The pixel is (20, 20), but up to 22 is allowed. Some drawings go past their rectangle:
        // the schedule's line lies on column 21, and the expand box widens an odd size by one, so
        // that its far edge falls on 22.
        op.draw(vm, canvas.DC(), CRect(20, 20, 21, 21));
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 40; x++)
                if (x < 19 || x > 22 || y < 19 || y > 22)
                    ASSERT_EQ(canvas.At(x, y), kBack) << op.name << " at " << x << "," << y;
        // 30000 by 30000 pixels at four bytes each come to 3.6 GB, so a drawing has to limit
        // itself to the visible surface before it allocates a bitmap.
        CVmCanvas big(40, 40);
        op.draw(vm, big.DC(), CRect(-15000, -15000, 15000, 15000));
    }
}

// ---- grid ----

TEST_F(Vm2003ControlsTest, ExpandBoxOfOddSizeIsWidenedSoTheSignIsCentred)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    for (BOOL bOpened : {FALSE, TRUE}) {
        CVmCanvas canvas(40, 40);
        // The rectangle is 9 pixels wide and high. Widened by one, the box runs from 10 to 20 and
        // has a true centre pixel at 15, which a span of even length would lack.
        vm.OnDrawGridExpandCollapseBox(canvas.DC(), CRect(10, 10, 19, 19), bOpened, 0);
        const COLORREF clrDark = Pct(vm.m_clrToolbarEdge, 75);
        // The box now spans 10..20: its dark right and bottom edges at 20.
        EXPECT_EQ(canvas.At(20, 15), clrDark);
        EXPECT_EQ(canvas.At(15, 20), clrDark);
        // The top edge is lighter than the toolbar edge colour, at 210 percent, against 75 percent
        // for the right and bottom.
        EXPECT_EQ(canvas.At(15, 10), Pct(vm.m_clrToolbarEdge, 210));
        // The minus sign through the centre (15, 15), 2 px short of the edges.
        EXPECT_EQ(canvas.At(13, 15), clrDark);
        EXPECT_EQ(canvas.At(17, 15), clrDark);
        EXPECT_NE(canvas.At(12, 15), clrDark);
        // The upright stroke is there only while the group is closed, which makes a plus; opened
        // leaves the minus. Comparing with !bOpened checks both cases in one line.
        EXPECT_EQ(canvas.At(15, 13) == clrDark, !bOpened);
        EXPECT_EQ(canvas.At(15, 17) == clrDark, !bOpened);
    }
}

TEST_F(Vm2003ControlsTest, GridColourThemeUnderTheHeaderStyle)
{
    // Scheme 0 still registers the fake with its HEADER class, which the grid theme needs; without
    // it the XP answer is given, as the next test shows.
    UseScheme(0);
    CVm2003Probe& vm = VM();
    ASSERT_EQ(vm.GetWinScheme(), 0);
    VIZO_GRID_COLOR_DATA theme;
    ASSERT_TRUE(vm.GetGridColorTheme(nullptr, theme));
    EXPECT_EQ(theme.m_clrHorzLine, vm.m_clrToolbarDark);
    EXPECT_EQ(theme.m_LeftOffsetColors.m_clrBorder, vm.m_clrToolbarDark);
    EXPECT_EQ(theme.m_EvenColors.m_clrBackground, vm.m_clrToolbarLight);
    // A selected group row takes the same two colours as a hot item, as background and gradient
    // end.
    EXPECT_EQ(theme.m_GroupSelColors.m_clrBackground, vm.m_clrHotStart);
    EXPECT_EQ(theme.m_GroupSelColors.m_clrGradient, vm.m_clrHotFinish);
    // No menu highlight (-1, all bytes 255): black selection text.
    EXPECT_EQ(theme.m_SelColors.m_clrBackground, kNone);
    EXPECT_EQ(theme.m_SelColors.m_clrText, RGB(0, 0, 0));
    // The highlight changes after the build and the next call follows it, so the record is worked
    // out on each call and not kept.
    vm.m_clrMenuItemHighlight = RGB(200, 100, 200);
    ASSERT_TRUE(vm.GetGridColorTheme(nullptr, theme));
    EXPECT_EQ(theme.m_SelColors.m_clrText, RGB(255, 255, 255));
    // The record is written by position: word 24 is the selection text.
    EXPECT_EQ(reinterpret_cast<const COLORREF*>(&theme)[24], RGB(255, 255, 255));
    // Reading the record as a flat row of colours ties the test to its layout: a member added or
    // moved ahead of these words breaks code that fills it by position.
    EXPECT_EQ(reinterpret_cast<const COLORREF*>(&theme)[43], vm.m_clrToolbarDark);
}

TEST_F(Vm2003ControlsTest, GridColourThemeWithoutTheHeaderStyleIsXP)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    VIZO_GRID_COLOR_DATA mine, xp;
    // Result and record must both come from the XP look, so the two calls write to separate
    // records that are then compared whole.
    EXPECT_EQ(vm.GetGridColorTheme(nullptr, mine), vm.CVizoVisualManagerXP::GetGridColorTheme(nullptr, xp));
    EXPECT_TRUE(mine == xp);
}

// ---- tool box, combo and calculator by state ----

TEST_F(Vm2003ControlsTest, ToolBoxButtonFillByState)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    // A fill of kNone asks only that something was drawn, for states whose exact shade is not
    // fixed here. Pressed while highlighted gets the same frame as checked.
    struct Case {
        BOOL bChecked, bHighlighted, bPressed;
        COLORREF clr; // kBack: nothing drawn
        COLORREF clrFrame;
    } cases[] = {
        {FALSE, FALSE, FALSE, kBack, kBack},
        {FALSE, TRUE, FALSE, GD().m_clrBarFace, GD().m_clrBarShadow},
        {FALSE, TRUE, TRUE, kNone, vm.m_highlightBorderColor}, // the checked fill
        {TRUE, FALSE, FALSE, vm.m_highlightColor, vm.m_highlightBorderColor},
        {TRUE, TRUE, FALSE, kNone, vm.m_highlightBorderColor},
    };
    for (const Case& c : cases) {
        CTestToolBoxButton button(c.bChecked, c.bHighlighted, c.bPressed);
        CVmCanvas canvas(40, 40);
        // Fill and border are separate calls on one canvas. Both report TRUE even for the state
        // without any drawing, so the return value says nothing about the pixels.
        EXPECT_TRUE(vm.OnFillToolBoxButton(canvas.DC(), CRect(10, 10, 30, 30), &button));
        EXPECT_TRUE(vm.OnDrawToolBoxButtonBorder(canvas.DC(), CRect(10, 10, 30, 30), &button));
        const COLORREF clrInside = canvas.At(20, 20);
        if (c.clr != kNone)
            EXPECT_EQ(clrInside, c.clr) << c.bChecked << c.bHighlighted << c.bPressed;
        else
            EXPECT_NE(clrInside, kBack) << c.bChecked << c.bHighlighted << c.bPressed;
        // The corner pixel belongs to the frame; for the idle button it must still be bare.
        EXPECT_EQ(canvas.At(10, 10), c.clrFrame) << c.bChecked << c.bHighlighted << c.bPressed;
    }
}

TEST_F(Vm2003ControlsTest, ComboDropButtonByState)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    const CRect rect(10, 10, 30, 30);
    {
        // With the first flag set the button is plain button face, without a gradient or
        // highlight.
        CVmCanvas canvas(40, 40);
        vm.OnDrawComboDropButton(canvas.DC(), rect, TRUE, FALSE, FALSE, nullptr);
        EXPECT_EQ(canvas.At(11, 11), GD().m_clrBtnFace);
    }
    {
        CVmCanvas canvas(40, 40);
        vm.OnDrawComboDropButton(canvas.DC(), rect, FALSE, TRUE, FALSE, nullptr);
        EXPECT_EQ(canvas.At(12, 12), vm.m_highlightPressedColor);
        EXPECT_EQ(canvas.At(10, 20), vm.m_highlightBorderColor); // the left line only
        // The last column shows the fill, which confirms that there is no line on the right.
        EXPECT_EQ(canvas.At(29, 20), vm.m_highlightPressedColor);
    }
    {
        CVmCanvas canvas(40, 40);
        vm.OnDrawComboDropButton(canvas.DC(), rect, FALSE, FALSE, FALSE, nullptr);
        EXPECT_EQ(canvas.At(10, 20), GD().m_clrWindow); // framed in the window colour
        // Row 28 is the last one inside the window-colour frame, so it shows the dark end of the
        // toolbar gradient.
        EXPECT_TRUE(Near(canvas.At(12, 28), vm.m_clrToolbarDark));
    }
}

// ---- colour queries ----

TEST_F(Vm2003ControlsTest, CalendarColoursBySchemeAndMode)
{
    UseMode(ControlsMode::Styled);
    {
        // The block keeps this reference from being used after UseScheme has destroyed the manager
        // behind it.
        CVm2003Probe& vm = VM();
        VIZO_CALENDAR_COLORS colors;
        vm.GetCalendarColors(nullptr, colors);
        EXPECT_EQ(colors.clrCaption, vm.m_clrFaceStart);
        EXPECT_EQ(colors.clrCaptionText, GD().m_clrBarText);
        EXPECT_EQ(colors.clrSelected, vm.m_highlightColor); // no menu highlight (-1)
        EXPECT_EQ(colors.clrTodayBorder, RGB(187, 85, 3));
    }
    UseScheme(1);
    {
        VIZO_CALENDAR_COLORS colors;
        VM().GetCalendarColors(nullptr, colors);
        // Under the blue scheme the selection is this fixed colour; without a scheme it was the XP
        // highlight above.
        EXPECT_EQ(colors.clrSelected, RGB(251, 230, 148));
    }
    UseMode(ControlsMode::HighContrast);
    {
        VIZO_CALENDAR_COLORS mine, xp;
        VM().GetCalendarColors(nullptr, mine);
        VM().CVizoVisualManagerXP::GetCalendarColors(nullptr, xp);
        // The nine colours are compared by index, so a failure tells which entry went wrong.
        for (int i = 0; i < 9; i++)
            EXPECT_EQ(mine.Entry(i), xp.Entry(i)) << i;
    }
}

TEST_F(Vm2003ControlsTest, ToolTipParamsStyledAndPlain)
{
    UseMode(ControlsMode::Styled);
    // Starts with the defaults, in which the fill is unset. The plain case below relies on that to
    // show that nothing was filled in.
    CVizoToolTipParams params;
    EXPECT_TRUE(VM().GetToolTipParams(params, nullptr));
    EXPECT_TRUE(params.m_bRoundedCorners);
    EXPECT_FALSE(params.m_bDrawSeparator);
    EXPECT_EQ(params.m_clrFill, GD().m_clrBarHilite);
    EXPECT_EQ(params.m_clrFillGradient, GD().m_clrBarFace);
    EXPECT_EQ(params.m_clrBorder, GD().m_clrBarShadow);
    UseMode(ControlsMode::Bpp8);
    CVizoToolTipParams plain;
    // Plain modes still answer TRUE but leave the fill unset.
    EXPECT_TRUE(VM().GetToolTipParams(plain, nullptr));
    EXPECT_EQ(plain.m_clrFill, kNone);
}

TEST_F(Vm2003ControlsTest, SliderZoomButtonColoursIgnoreTheDisabledFlag)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    // Pressed wins over highlighted, and it counts on its own too, so the last two rows are equal.
    // Only the idle button uses the button's dark shadow for its border; the others use the bar's.
    struct Case {
        BOOL bHighlighted, bPressed;
        COLORREF border, fill;
    } cases[] = {
        {FALSE, FALSE, GD().m_clrBtnDkShadow, GD().m_clrBarFace},
        {TRUE, FALSE, GD().m_clrBarDkShadow, vm.m_clrPressedStart},
        {TRUE, TRUE, GD().m_clrBarDkShadow, vm.m_clrPressedFinish},
        {FALSE, TRUE, GD().m_clrBarDkShadow, vm.m_clrPressedFinish},
    };
    for (const Case& c : cases)
        for (BOOL bDisabled : {FALSE, TRUE}) {
            // Both outputs start at 0 so that nothing carries over from the previous combination.
            COLORREF border = 0, fill = 0;
            vm.GetSliderZoomButtonColors(nullptr, c.bHighlighted, c.bPressed, bDisabled, border, fill);
            EXPECT_EQ(border, c.border) << c.bHighlighted << c.bPressed << bDisabled;
            EXPECT_EQ(fill, c.fill) << c.bHighlighted << c.bPressed << bDisabled;
        }
}

TEST_F(Vm2003ControlsTest, RibbonSeparatorIsADarkAndALightLine)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    CVmCanvas canvas(40, 40);
    // The rectangle is 10 wide, so its middle is column 15: the dark line goes there and the light
    // one beside it at 16. They are shifted by a row, which leaves row 29 of the dark line and row
    // 10 of the light one bare and gives an engraved look.
    vm.OnDrawRibbonSeparator(canvas.DC(), nullptr, CRect(10, 10, 20, 30));
    EXPECT_EQ(canvas.At(15, 10), vm.m_separatorColor);
    EXPECT_EQ(canvas.At(15, 29), kBack);
    EXPECT_EQ(canvas.At(16, 10), kBack);
    EXPECT_EQ(canvas.At(16, 29), GD().m_clrBarHilite);
}

// ---- plain modes: the XP look, pixel for pixel ----

struct PairedOp {
    const char* name;
    // Runs the 2003 version or, with bXP set, the XP version of the same drawing. The returned
    // value is compared too; drawings that return nothing give 0 on both sides.
    std::function<COLORREF(CVm2003Probe&, CDC*, bool bXP)> draw;
};

TEST_F(Vm2003ControlsTest, PlainModesHandTheDrawingToTheXPLook)
{
    // The background is a real, strong colour and not an unset one, so planner drawings that take
    // it from the view would show it.
    static CTestPlannerView view(RGB(10, 200, 30));
    static CTestScheduleView schedule;
    // 23 by 21 pixels: with odd sizes a difference in centring or in widening becomes visible,
    // which an even square could hide.
    const CRect rect(8, 8, 31, 29);
    const std::vector<PairedOp> ops = {
        {"combo dropped", [&](CVm2003Probe& vm, CDC* p, bool x) {
             x ? vm.CVizoVisualManagerXP::OnDrawComboDropButton(p, rect, FALSE, TRUE, FALSE, nullptr)
               : vm.OnDrawComboDropButton(p, rect, FALSE, TRUE, FALSE, nullptr);
             return COLORREF(0); }},
        {"combo normal", [&](CVm2003Probe& vm, CDC* p, bool x) {
             x ? vm.CVizoVisualManagerXP::OnDrawComboDropButton(p, rect, FALSE, FALSE, FALSE, nullptr)
               : vm.OnDrawComboDropButton(p, rect, FALSE, FALSE, FALSE, nullptr);
             return COLORREF(0); }},
        {"combo border", [&](CVm2003Probe& vm, CDC* p, bool x) {
             x ? vm.CVizoVisualManagerXP::OnDrawComboBorder(p, rect, FALSE, FALSE, TRUE, nullptr)
               : vm.OnDrawComboBorder(p, rect, FALSE, FALSE, TRUE, nullptr);
             return COLORREF(0); }},
        {"calculator", [&](CVm2003Probe& vm, CDC* p, bool x) {
             return COLORREF(x ? vm.CVizoVisualManagerXP::OnDrawCalculatorButton(p, rect, 2, 14)
                               : vm.OnDrawCalculatorButton(p, rect, 2, 14)); }},
        {"round frame", [&](CVm2003Probe& vm, CDC* p, bool x) {
             x ? vm.CVizoVisualManagerXP::OnDrawPlannerRoundFrame(p, rect, &view)
               : vm.OnDrawPlannerRoundFrame(p, rect, &view);
             return COLORREF(0); }},
        {"today", [&](CVm2003Probe& vm, CDC* p, bool x) {
             return x ? vm.CVizoVisualManagerXP::OnDrawPlannerCaption(p, &view, rect, TRUE, FALSE, FALSE)
                      : vm.OnDrawPlannerCaption(p, &view, rect, TRUE, FALSE, FALSE); }},
        {"appointment", [&](CVm2003Probe& vm, CDC* p, bool x) {
             x ? vm.CVizoVisualManagerXP::OnDrawPlannerAppointment(p, &view, rect, TRUE)
               : vm.OnDrawPlannerAppointment(p, &view, rect, TRUE);
             return COLORREF(0); }},
        {"hour line", [&](CVm2003Probe& vm, CDC*, bool x) {
             return x ? vm.CVizoVisualManagerXP::GetPlannerHourLineColor(&view, TRUE, TRUE)
                      : vm.GetPlannerHourLineColor(&view, TRUE, TRUE); }},
        {"time bar", [&](CVm2003Probe& vm, CDC* p, bool x) {
             x ? vm.CVizoVisualManagerXP::OnDrawPlannerTimeBarLine(p, &schedule, rect)
               : vm.OnDrawPlannerTimeBarLine(p, &schedule, rect);
             return COLORREF(0); }},
        {"expand box", [&](CVm2003Probe& vm, CDC* p, bool x) {
             x ? vm.CVizoVisualManagerXP::OnDrawGridExpandCollapseBox(p, rect, FALSE, RGB(0, 0, 0))
               : vm.OnDrawGridExpandCollapseBox(p, rect, FALSE, RGB(0, 0, 0));
             return COLORREF(0); }},
        {"grid header", [&](CVm2003Probe& vm, CDC* p, bool x) {
             return COLORREF(x ? vm.CVizoVisualManagerXP::OnFillGridHeaderBackground(nullptr, p, rect)
                               : vm.OnFillGridHeaderBackground(nullptr, p, rect)); }},
        {"panel caption", [&](CVm2003Probe& vm, CDC* p, bool x) {
             return x ? vm.CVizoVisualManagerXP::OnFillRibbonPanelCaption(p, nullptr, rect)
                      : vm.OnFillRibbonPanelCaption(p, nullptr, rect); }},
        {"category tab", [&](CVm2003Probe& vm, CDC* p, bool x) {
             CTestRibbonTab tab(rect, TRUE);
             return x ? vm.CVizoVisualManagerXP::OnDrawRibbonCategoryTab(p, &tab, TRUE)
                      : vm.OnDrawRibbonCategoryTab(p, &tab, TRUE); }},
        {"context caption", [&](CVm2003Probe& vm, CDC* p, bool x) {
             CTestContextCaption caption(rect, 2, rect.right);
             return x ? vm.CVizoVisualManagerXP::OnDrawRibbonContextCaption(p, &caption)
                      : vm.OnDrawRibbonContextCaption(p, &caption); }},
        {"zoom button", [&](CVm2003Probe& vm, CDC*, bool x) {
             COLORREF border = 0, fill = 0;
             x ? vm.CVizoVisualManagerXP::GetSliderZoomButtonColors(nullptr, TRUE, FALSE, FALSE, border, fill)
               : vm.GetSliderZoomButtonColors(nullptr, TRUE, FALSE, FALSE, border, fill);
             // Packs two colours into the one value an op may return. The shift matters: a plain
             // exclusive or would give the same result if border and fill were swapped.
             return border ^ (fill << 1); }},
    };
    for (ControlsMode mode : {ControlsMode::Bpp8, ControlsMode::HighContrast}) {
        // Destroys the previous manager, so the reference below has to be taken again in each
        // pass.
        UseMode(mode);
        CVm2003Probe& vm = VM();
        for (const PairedOp& op : ops) {
            // Each drawing gets fresh canvases, so pixels left by an earlier one cannot cover up a
            // difference.
            CVmCanvas mine(40, 40), xp(40, 40);
            EXPECT_EQ(op.draw(vm, mine.DC(), false), op.draw(vm, xp.DC(), true)) << Name(mode) << " " << op.name;
            EXPECT_TRUE(mine.SameAs(xp)) << Name(mode) << " " << op.name;
        }
    }
}

// ---- ribbon tabs and context captions ----

TEST_F(Vm2003ControlsTest, CategoryTabIsOutlinedAndFilledWhenActiveOrHot)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    const CRect rect(10, 5, 40, 35); // outline: l 10, r' 38, t' 8, b 35
    const COLORREF clrFace = GD().m_clrBarFace, clrShadow = GD().m_clrBarShadow;
    {
        // Neither active nor hot: the tab draws nothing, but the caller still gets a text colour
        // for its label.
        CTestRibbonTab tab(rect, FALSE);
        CVmCanvas canvas(50, 40);
        EXPECT_EQ(vm.OnDrawRibbonCategoryTab(canvas.DC(), &tab, FALSE), GD().m_clrBarText);
        EXPECT_EQ(canvas.Count(kBack), 50 * 40);
    }
    // Active alone rises from the bar face to a lighter shade of it. Hot changes the top to the
    // hot finish, and hot without active changes the bottom too. The inner flag marks the extra
    // hot-coloured line, which needs both.
    struct Case {
        BOOL bActive, bHot;
        COLORREF bottom, top;
        bool inner;
    } cases[] = {
        {TRUE, FALSE, clrFace, Pct(clrFace, 120), false},
        {TRUE, TRUE, clrFace, vm.m_clrHotFinish, true},
        {FALSE, TRUE, vm.m_clrHotStart, vm.m_clrHotFinish, false},
    };
    for (const Case& c : cases) {
        CTestRibbonTab tab(rect, c.bHot);
        CVmCanvas canvas(50, 40);
        EXPECT_EQ(vm.OnDrawRibbonCategoryTab(canvas.DC(), &tab, c.bActive), GD().m_clrBarText);
        EXPECT_EQ(canvas.At(11, 20), clrShadow) << c.bActive << c.bHot;     // the left side
        EXPECT_EQ(canvas.At(20, 8), clrShadow) << c.bActive << c.bHot;      // the top
        EXPECT_EQ(canvas.At(37, 20), clrShadow) << c.bActive << c.bHot;     // the right side
        // The outline has no closing line at the bottom: row 34, the last inside the rectangle,
        // already shows the gradient's lower colour.
        EXPECT_TRUE(Near(canvas.At(20, 34), c.bottom)) << c.bActive << c.bHot;
        EXPECT_TRUE(Near(canvas.At(20, 10), c.top)) << c.bActive << c.bHot;
        // Column 12 lies directly inside the left outline. Comparing the equality with the flag
        // also proves that the line is absent in the other two cases.
        EXPECT_EQ(canvas.At(12, 20) == vm.m_clrHotStart, c.inner) << c.bActive << c.bHot;
        EXPECT_EQ(canvas.At(10, 8), kBack) << c.bActive << c.bHot;          // outside the cut corner
        EXPECT_EQ(canvas.At(39, 20), kBack) << c.bActive << c.bHot;
    }
}

TEST_F(Vm2003ControlsTest, ContextCaptionWithoutAColourDrawsNothing)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    {
        // Colour index 0 stands for no colour, so the caption leaves every pixel alone and only
        // answers the bar text colour.
        CTestContextCaption caption(CRect(5, 5, 35, 35), 0, 35);
        CVmCanvas canvas(40, 40);
        EXPECT_EQ(vm.OnDrawRibbonContextCaption(canvas.DC(), &caption), GD().m_clrBarText);
        EXPECT_EQ(canvas.Count(kBack), 40 * 40);
    }
    const COLORREF a = vm.GetRibbonContextCategoryColor(3);
    // -1 is the case without a visible right tab edge. 35 is the caption's own right side, where
    // the edge columns at 5 and 34 appear.
    for (int nRight : {-1, 35}) {
        CTestContextCaption caption(CRect(5, 5, 35, 35), 3, nRight);
        CVmCanvas canvas(40, 40);
        EXPECT_EQ(vm.OnDrawRibbonContextCaption(canvas.DC(), &caption), GD().m_clrBarText);
        EXPECT_TRUE(Near(canvas.At(20, 34), a)) << nRight;
        EXPECT_TRUE(Near(canvas.At(20, 5), GD().m_clrBarFace)) << nRight;
        // The edge columns, only when the last tab shows its right edge.
        EXPECT_EQ(Near(canvas.At(5, 34), GD().m_clrBarShadow) == true, nRight > 0) << nRight;
        // Near gives an AssertionResult, so it is turned into a bool to allow either outcome to be
        // expected. The edge columns have reached the bar shadow in their bottom row.
        EXPECT_EQ(Near(canvas.At(34, 34), GD().m_clrBarShadow) == true, nRight > 0) << nRight;
        EXPECT_EQ(canvas.At(35, 20), kBack);
    }
}

TEST_F(Vm2003ControlsTest, ActiveCaptionDocumentTabTakesTheFaceAndReadableText)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    CTestMDITab active(TRUE), other(FALSE);
    EXPECT_EQ(vm.GetRibbonCaptionMDITabFillColor(&active), vm.m_clrFaceStart);
    // An inactive tab gets the XP answer; only the active one takes the face colour.
    EXPECT_EQ(vm.GetRibbonCaptionMDITabFillColor(&other), vm.CVizoVisualManagerXP::GetRibbonCaptionMDITabFillColor(&other));
    // While the face start is light, the active tab keeps the XP text colour.
    EXPECT_EQ(vm.GetRibbonCaptionMDITabTextColor(&active), vm.CVizoVisualManagerXP::GetRibbonCaptionMDITabTextColor(&active));
    // The text colour is chosen when it is asked for, so a dark face set after the build is enough
    // to turn it white.
    vm.m_clrFaceStart = RGB(20, 30, 60);
    EXPECT_EQ(vm.GetRibbonCaptionMDITabTextColor(&active), RGB(255, 255, 255));
}

// ---- headers, property lists, calendars, tiles, items ----

TEST_F(Vm2003ControlsTest, HeaderItemsUseTheVisualStyleWhenItIsThere)
{
    UseScheme(1);
    CVm2003Probe& vm = VM();
    // The header part of the style numbers normal 1 and pressed 3, so the flag has to map to 3 and
    // not to 2.
    for (BOOL bPressed : {FALSE, TRUE}) {
        m_fake.calls.clear();
        CVmCanvas canvas(40, 40);
        // A named rectangle that can be changed, because the call may adjust it; the last header
        // test checks what becomes of it.
        CRect rect(5, 5, 35, 20);
        vm.OnDrawHeaderItemBorder(nullptr, canvas.DC(), rect, bPressed);
        const auto calls = m_fake.CallsOf(L"HEADER");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].part, 1);
        EXPECT_EQ(calls[0].state, bPressed ? 3 : 1);
    }
}

TEST_F(Vm2003ControlsTest, HeaderItemsWithoutAVisualStyle)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    CVizoHeaderCtrl styled;
    // The flag opts the control into the theme's look. Without it, the base manager draws, as the
    // end of the test shows.
    styled.m_bVisualManagerStyle = TRUE;
    {
        CVmCanvas canvas(40, 40);
        CRect rect(5, 5, 35, 20);
        vm.OnDrawHeaderItemBorder(&styled, canvas.DC(), rect, TRUE);
        EXPECT_EQ(canvas.At(20, 12), vm.m_highlightPressedColor);
        EXPECT_EQ(canvas.At(5, 12), vm.m_highlightBorderColor);
    }
    {
        CVmCanvas canvas(40, 40);
        CRect rect(5, 5, 35, 20);
        // Without a control the themed look is used as well, here for an item that is not pressed.
        vm.OnDrawHeaderItemBorder(nullptr, canvas.DC(), rect, FALSE);
        EXPECT_EQ(canvas.At(5, 12), GD().m_clrBarShadow);
        EXPECT_NE(canvas.At(20, 12), kBack);
    }
    // A header of its own style keeps the default look.
    CVizoHeaderCtrl own;
    CVmCanvas mine(40, 40), base(40, 40);
    // Each call gets its own copy, so the last check can compare what each one did to its
    // rectangle, beyond the pixels.
    CRect r1(5, 5, 35, 20), r2(5, 5, 35, 20);
    vm.OnDrawHeaderItemBorder(&own, mine.DC(), r1, TRUE);
    // A header of its own style goes to the root manager class, not to the XP look that the plain
    // modes use.
    vm.CVizoVisualManager::OnDrawHeaderItemBorder(&own, base.DC(), r2, TRUE);
    EXPECT_TRUE(mine.SameAs(base));
    EXPECT_EQ(r1, r2);
}

TEST_F(Vm2003ControlsTest, PropertyNameCellsInTheBarLook)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    CTestPropList list(TRUE);
    CVizoProp prop, disabled;
    disabled.m_bEnabled = FALSE;
    {
        CVmCanvas canvas(40, 40);
        EXPECT_EQ(vm.OnFillPropListNameCell(canvas.DC(), &prop, &list, CRect(5, 5, 35, 20), FALSE), GD().m_clrBarText);
        EXPECT_EQ(canvas.At(20, 12), GD().m_clrBarFace);
        // Drawn over the previous cell on the same canvas, which does no harm because only the
        // returned text colour is checked.
        EXPECT_EQ(vm.OnFillPropListNameCell(canvas.DC(), &disabled, &list, CRect(5, 5, 35, 20), FALSE),
                  GD().m_clrGrayedText);
    }
    {
        CVmCanvas canvas(40, 40);
        // The highlighted text colour is asked for through a menu button, so a default one serves
        // to get the expected value.
        CVizoToolbarMenuButton button;
        EXPECT_EQ(vm.OnFillPropListNameCell(canvas.DC(), &prop, &list, CRect(5, 5, 35, 20), TRUE),
                  vm.GetHighlightedMenuItemTextColor(&button));
        EXPECT_EQ(canvas.At(20, 12), vm.m_highlightColor);
        // Disabled wins over selected: the text stays grey on a highlighted cell too.
        EXPECT_EQ(vm.OnFillPropListNameCell(canvas.DC(), &disabled, &list, CRect(5, 5, 35, 20), TRUE),
                  GD().m_clrGrayedText);
    }
    // A list of its own style must match the root manager in both the text colour and the pixels.
    CTestPropList own(FALSE);
    CVmCanvas mine(40, 40), base(40, 40);
    EXPECT_EQ(vm.OnFillPropListNameCell(mine.DC(), &prop, &own, CRect(5, 5, 35, 20), TRUE),
              vm.CVizoVisualManager::OnFillPropListNameCell(base.DC(), &prop, &own, CRect(5, 5, 35, 20), TRUE));
    EXPECT_TRUE(mine.SameAs(base));
}

TEST_F(Vm2003ControlsTest, CalendarOnABarTakesTheBarColours)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
    CTestCalendarBar bar;
    ASSERT_TRUE(bar.CreateBar(&parent, WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 250), 0xE900));
    // The theme can use bar colours only if it can get from the calendar back to its bar. Asserted
    // first, so that a broken link is not mistaken for a wrong colour.
    ASSERT_EQ(CVizoCalendarBar::FromCalendar(&bar.GetCalendar()), &bar);
    VIZO_CALENDAR_COLORS colors;
    vm.GetCalendarColors(&bar.GetCalendar(), colors);
    EXPECT_EQ(colors.clrBackground, GD().m_clrBarFace);
    EXPECT_EQ(colors.clrText, GD().m_clrBarText);
    EXPECT_EQ(colors.clrLine, vm.m_separatorColor);
    // Disabling the calendar turns caption, selection and day text grey and moves the line from
    // the separator colour to the light button colour. The colours are fetched again because the
    // record does not follow the window.
    bar.GetCalendar().EnableWindow(FALSE);
    vm.GetCalendarColors(&bar.GetCalendar(), colors);
    EXPECT_EQ(colors.clrCaptionText, GD().m_clrGrayedText);
    EXPECT_EQ(colors.clrSelectedText, GD().m_clrGrayedText);
    EXPECT_EQ(colors.clrText, GD().m_clrGrayedText);
    EXPECT_EQ(colors.clrLine, GD().m_clrBtnLight);
    bar.DestroyWindow();
    parent.DestroyWindow();
    // A calendar of no bar keeps the record's bar members.
    VIZO_CALENDAR_COLORS plain;
    vm.GetCalendarColors(nullptr, plain);
    // A null calendar has no bar, so the call above takes the path of a calendar that stands
    // alone.
    EXPECT_EQ(CVizoCalendarBar::FromCalendar(nullptr), nullptr);
}

TEST_F(Vm2003ControlsTest, TilesAndItemColourSets)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    CVizoWinUITilesColors tiles;
    vm.GetWinUITilesColors(tiles);
    // The tile colours hold channels as fractions, so they are scaled by 255 first. A tolerance of
    // 0.01 absorbs rounding but is far below one step of a channel, so neighbouring colours still
    // differ. Alpha must be exactly opaque.
    const auto same = [](const CVizoColor& c, COLORREF clr) {
        return std::abs(c.red * 255 - GetRValue(clr)) < 0.01 && std::abs(c.green * 255 - GetGValue(clr)) < 0.01 &&
               std::abs(c.blue * 255 - GetBValue(clr)) < 0.01 && c.alpha == 1.0;
    };
    EXPECT_TRUE(same(tiles.brFrame.GetColor(), GD().m_clrBarShadow));
    EXPECT_TRUE(same(tiles.brTileFill.GetColor(), GD().m_clrBarFace));
    EXPECT_TRUE(same(tiles.clrBorder, GD().m_clrBarText));
    EXPECT_TRUE(same(tiles.clrBorderHot, GD().m_clrBarShadow));
    EXPECT_TRUE(same(tiles.clrBorderFocused, vm.m_highlightBorderColor));
    // The text shares the highlight border colour with the focused border, so a change to that
    // colour affects both.
    EXPECT_TRUE(same(tiles.clrTileText, vm.m_highlightBorderColor));
    EXPECT_TRUE(same(tiles.brTileFillHighlighted.GetColor(), vm.m_clrHotFinish));
    EXPECT_TRUE(same(tiles.clrCaptionText, vm.GetRibbonBackstageBorderColor()));

    CVizoItemColorSet set;
    vm.GetItemColorSet(nullptr, set, RGB(100, 150, 200));
    // Entries 6 and 7 are 85 and 95 percent of the set's own entry 2, so the check holds whatever
    // entry 2 becomes for the base colour passed in.
    EXPECT_EQ(set[6], Pct(set[2], 85));
    EXPECT_EQ(set[7], Pct(set[2], 95));
    EXPECT_EQ(set[8], GD().m_clrWindowFrame);
    // The next two entries come from the system highlight, not from the colour passed in.
    EXPECT_EQ(set[10], GD().m_clrHilite);
    EXPECT_EQ(set[11], GD().m_clrHilite);
}

// ---- grid borders and markers ----

TEST_F(Vm2003ControlsTest, GridMarkersAndBorders)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    const CRect rect(10, 10, 30, 30);
    for (BOOL bActive : {FALSE, TRUE}) {
        CVmCanvas canvas(40, 40);
        vm.OnDrawGridSelectAllMarker(nullptr, canvas.DC(), rect, 99, bActive);
        // The marker is a triangle in the lower right half: (27, 27) lies in it, (12, 12) does
        // not. Only an active grid gets the marker colour; otherwise it has the separator colour.
        EXPECT_EQ(canvas.At(27, 27), bActive ? vm.m_clrSelectAllMarker : vm.m_separatorColor);
        EXPECT_EQ(canvas.At(12, 12), kBack); // above the diagonal
    }
    {
        CVmCanvas canvas(40, 40);
        vm.OnDrawGridSelectionBorder(nullptr, canvas.DC(), rect);
        // The border is two pixels thick and nothing is filled inside it: columns 10 and 11 are
        // coloured and 12 is bare.
        EXPECT_EQ(canvas.At(10, 20), vm.m_clrHotStart);
        EXPECT_EQ(canvas.At(11, 20), vm.m_clrHotStart);
        EXPECT_EQ(canvas.At(12, 20), kBack);
    }
    {
        CVmCanvas canvas(40, 40);
        // TRUE tells the caller that the border has been drawn. It covers the left, top and right
        // sides in the bar shadow.
        EXPECT_TRUE(vm.OnDrawGridRowHeaderItemBorder(nullptr, canvas.DC(), rect, FALSE));
        EXPECT_EQ(canvas.At(10, 20), GD().m_clrBarShadow);
        EXPECT_EQ(canvas.At(29, 20), GD().m_clrBarShadow);
        EXPECT_EQ(canvas.At(20, 10), GD().m_clrBarShadow);
        EXPECT_EQ(canvas.At(20, 29), kBack); // no bottom line
    }
}

TEST_F(Vm2003ControlsTest, PlannerRoundFrameLeavesItsCornersOut)
{
    UseMode(ControlsMode::Styled);
    CVm2003Probe& vm = VM();
    CVmCanvas canvas(40, 40);
    // The 21-pixel rectangle shrinks to 20, so column 30 stays bare although it lies inside what
    // was passed. A null view is accepted here.
    vm.OnDrawPlannerRoundFrame(canvas.DC(), CRect(10, 10, 31, 31), nullptr);
    // Right and bottom move in by one: corners at 10 and 29.
    for (const CPoint& pt : {CPoint(10, 10), CPoint(29, 10), CPoint(10, 29), CPoint(29, 29)})
        EXPECT_EQ(canvas.At(pt.x, pt.y), kBack) << pt.x << "," << pt.y;
    EXPECT_EQ(canvas.At(30, 20), kBack);
    EXPECT_NE(canvas.At(20, 10), kBack);   // the outer gradient
    EXPECT_TRUE(Near(canvas.At(11, 11), RGB(255, 255, 255))); // the inner one starts white
}

} // namespace
