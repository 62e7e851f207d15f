// The Visual Studio 2005 look: its docking settings, the colour set-up under
// each scheme, captions, separators, tab outlines and menu-button fills,
// read back from memory DCs.
#include "ThemeFixture.h"
#include "../../support/VizoVmFixture.h"
#include "../visualmanager/VizoVmCanvas.h"

#include "VizoAutoHideButton.h"
#include "VizoCaptionButton.h"
#include "VizoDockManager.h"
#include "VizoDrawManager.h"
#include "VizoPopupMenuBar.h"
#include "VizoTabWnd.h"
#include "VizoTabbedControlBar.h"
#include "VizoThemes.h"
#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"
#include "VizoVisualManagerVS2005.h"
#include "VizoVisualManager2003.h"
#include "VizoVisualManagerVS2010.h"
#include "VizoVisualManagerXP.h"

#include <vector>

namespace vmvs2005_test {

// Opens the palette fields the look writes.
class CVS2005Probe : public CVizoVisualManagerVS2005 {
public:
    using CVizoVisualManagerVS2005::m_b3DTabWideBorder;
    using CVizoVisualManagerVS2005::m_bAlwaysFillTab;
    using CVizoVisualManagerVS2005::m_drawLastTabSeparator;
    using CVizoVisualManagerVS2005::m_highlightBorderColor;
    using CVizoVisualManagerVS2005::m_highlightPressedBrush;
    using CVizoVisualManagerVS2005::m_highlightPressedColor;
    using CVizoVisualManagerVS2005::m_inactiveTabTextColor;
    using CVizoVisualManagerVS2005::m_pressedBorderColor;
    using CVizoVisualManagerVS2005::m_shadowUnderDroppedButton;
};

// Writes the inherited m_dwSide directly, so a test can choose the docked side without a bar or a
// window. The values passed are the same alignment bits that BuildTabOutline takes.
class CVs2005SideButton : public CVizoAutoHideButton {
public:
    explicit CVs2005SideButton(DWORD dwSide) { m_dwSide = dwSide; }
};

// Building a VS2005 manager overwrites class-wide docking, auto-hide and tab settings. The fixture
// saves them before each test and puts them back after it, so neither the look nor a test's own
// writes reach the next one.
class VmVS2005Test : public VizoThemeTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the settings are read before a test can call Make(),
        // which would already have changed them.
        VizoThemeTest::SetUp();
        m_nDockMode = CVizoDockManager::GetDockMode();
        m_nMarkerTheme = CVizoDockManager::GetMarkerTheme();
        m_bFlatLayout = CVizoAutoHideButton::m_bFlatLayout;
        m_nTabStyle = CVizoTabbedControlBar::m_nTabStyle;
    }
    void TearDown() override
    {
        // The mode and its marker theme go back in one call. This look's settings are restored
        // while the base fixture is still up, the reverse of the order in SetUp.
        CVizoDockManager::SetDockMode(m_nDockMode, m_nMarkerTheme);
        CVizoAutoHideButton::m_bFlatLayout = m_bFlatLayout;
        CVizoTabbedControlBar::m_nTabStyle = m_nTabStyle;
        VizoThemeTest::TearDown();
    }
    // Returns the active manager itself, so a test that writes one of its fields changes the look
    // in use. The cast yields null if another class is active. Colours depend on the mode and
    // scheme, so tests call this again after changing either and use the new pointer.
    CVizoVisualManagerVS2005* Make()
    {
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerVS2005));
        return DYNAMIC_DOWNCAST(CVizoVisualManagerVS2005, CVizoVisualManager::GetActive());
    }
    // Windows XP with a standard style of the given colour name, and every
    // colour the scheme branches read.
    void UseXPStyle(const wchar_t* color)
    {
        UseWindowsVersion(5, 1, 2600);
        UseFakeStyle(kLunaPath, color);
    }

    // The settings as SetUp found them; the initial values here are overwritten before a test body
    // runs.
    int m_nDockMode = 0, m_nMarkerTheme = 0, m_nTabStyle = 0;
    BOOL m_bFlatLayout = TRUE;
};

TEST_F(VmVS2005Test, ConstructionSetsTheDockingAndTabSwitches)
{
    // Starts from values other than the expected ones, so the checks below can pass only if
    // building the manager wrote them: mode 2 becomes 129, marker theme 3 becomes 0 and the flat
    // layout goes from TRUE to FALSE.
    CVizoDockManager::SetDockMode(2, 3);
    CVizoAutoHideButton::m_bFlatLayout = TRUE;
    CVizoVisualManagerVS2005* pVM = Make();
    ASSERT_NE(pVM, nullptr);
    EXPECT_EQ(CVizoDockManager::GetDockMode(), 129) << "smart docking";
    EXPECT_EQ(CVizoDockManager::GetMarkerTheme(), 0);
    EXPECT_TRUE(pVM->m_bCaptionMenuButton);
    EXPECT_FALSE(CVizoAutoHideButton::m_bFlatLayout);
    EXPECT_TRUE(pVM->m_bFrameCheckedMenuImage);
    // The lookup by name has to find the class, because a look can be switched to through its
    // class name alone.
    EXPECT_EQ(CRuntimeClass::FromName("CVizoVisualManagerVS2005"), RUNTIME_CLASS(CVizoVisualManagerVS2005));

    // A second instance, built directly and never made active, gives access to the fields that the
    // probe class opens.
    CVS2005Probe probe;
    EXPECT_TRUE(probe.m_bAlwaysFillTab);
    EXPECT_FALSE(probe.m_b3DTabWideBorder);
    EXPECT_TRUE(probe.m_shadowUnderDroppedButton);
    EXPECT_FALSE(probe.m_drawLastTabSeparator);
    EXPECT_EQ(probe.m_inactiveTabTextColor, GD().m_clrBtnDkShadow);
}

// The narrow layout is the VS2005 family's alone: a switch to any other look
// gives auto-hide buttons their wide layout (and with it the pane's icon)
// back, while the family's later members keep the narrow one.
TEST_F(VmVS2005Test, AutoHideLayoutFollowsTheLookSwitchedTo)
{
    // The first three looks lie outside the family and must widen the buttons; the last belongs to
    // it and must leave them narrow.
    const struct {
        CRuntimeClass* pClass;
        BOOL bWide;
    } looks[] = {
        {RUNTIME_CLASS(CVizoVisualManagerXP), TRUE},
        {RUNTIME_CLASS(CVizoVisualManager2003), TRUE},
        {RUNTIME_CLASS(CVizoVisualManager), TRUE},
        {RUNTIME_CLASS(CVizoVisualManagerVS2010), FALSE},
    };
    for (const auto& look : looks) {
        // Each pass goes back to VS2005 first. Otherwise the wide layout set by one look would
        // still be there for the next, and a look that forgot to set it would pass.
        Make();
        ASSERT_FALSE(CVizoAutoHideButton::IsWideLayout());
        CVizoVisualManager::SetActiveClass(look.pClass);
        EXPECT_EQ(CVizoAutoHideButton::IsWideLayout(), look.bWide) << look.pClass->m_lpszClassName;
    }
}

// Without visual styles the colour mode mixes its extras; at 8 bpp and in
// high contrast none of them is computed.
TEST_F(VmVS2005Test, ColourSetUpByMode)
{
    Make(); // a probe must not become the active manager
    {
        // The block ends the probe's life before the display mode changes below.
        CVS2005Probe vm;
        EXPECT_EQ(vm.GetXPScheme(), -1);
        EXPECT_EQ(vm.m_clrThemedTabFrame, kNone);
        EXPECT_EQ(vm.m_penThemedTabFrame.GetSafeHandle(), nullptr);
        // The expected values are mixed from the manager's own fields and the current system
        // colours, not from fixed numbers, so the check holds under any desktop colours.
        EXPECT_EQ(vm.m_clrBarGradientMid, CVizoDrawManager::MixColorsHSV(vm.m_clrFaceFinish, vm.m_clrFaceStart, 0.92, 1, 2));
        EXPECT_EQ(vm.m_pressedBorderColor,
                  CVizoDrawManager::MixColorsHSV(vm.m_highlightBorderColor, GD().m_clrBarDkShadow, 0.8, 1, 2));
        EXPECT_EQ(vm.m_clrAccentLight, CVizoDrawManager::MixColorsHSV(vm.m_clrAccentDark, GD().m_clrBarFace, 1.5, 1, 1));
        EXPECT_EQ(vm.m_clrGridLine, vm.m_clrFaceFinish) << "scheme -1 takes the light bar gradient";
    }
    // Pass 0 runs at 8 bits per pixel, pass 1 in black high contrast.
    for (int mode = 0; mode < 2; mode++) {
        if (mode == 0)
            UseBitsPerPixel(8);
        else
            UseBlackHighContrast();
        // The active manager is renewed under the new mode before the probe is built, so both are
        // set up from the same colours.
        Make();
        {
            CVS2005Probe vm;
            EXPECT_EQ(vm.m_clrBarGradientMid, kNone) << mode;
            EXPECT_EQ(vm.m_pressedBorderColor, kNone) << mode;
            // This colour is still set in both modes; only the mixed extras stay at kNone.
            EXPECT_EQ(vm.m_inactiveTabTextColor, GD().m_clrBtnDkShadow) << mode;
        }
        // Both switches are reset whichever one was used, so the second pass sees high contrast at
        // 32 bits per pixel and not the two modes together.
        PlatformSetBitsPerPixel(32);
        PlatformSetHighContrast(FALSE);
        Rebuild();
    }
}

// Only silver keeps the Office 2003 scheme colours; the switch is back on
// afterwards either way.
TEST_F(VmVS2005Test, Office2003PartRunsSchemelessExceptUnderSilver)
{
    // The two numbers are what GetXPScheme and GetWinScheme must report. Blue gives 1 and 0: the
    // XP scheme is recognised, but the Office 2003 part sees none. Silver gives 3 for both.
    struct Case {
        const wchar_t* color;
        int xpScheme, scheme;
    } cases[] = {{L"NormalColor", 1, 0}, {L"HomeStead", 2, 0}, {L"Metallic", 3, 3}};
    // Installs the fake style once. The loop then changes only its colour name, which the manager
    // reads when Make() sets it up.
    UseXPStyle(L"NormalColor");
    for (const Case& c : cases) {
        m_fake.colorName = c.color;
        CVizoVisualManagerVS2005* pVM = Make();
        ASSERT_NE(pVM, nullptr);
        EXPECT_EQ(pVM->GetXPScheme(), c.xpScheme);
        EXPECT_EQ(pVM->GetWinScheme(), c.scheme);
        EXPECT_EQ(pVM->HasSchemeColors(), c.scheme == 3);
        // Compares two conditions, so it checks both directions: the highlight is unset under blue
        // and olive, and set under silver.
        EXPECT_EQ(pVM->m_clrMenuItemHighlight == kNone, c.scheme != 3) << c.xpScheme;
        // The switch is a static of the Office 2003 class. Left off, it would also take the scheme
        // colours from the next manager built on that class.
        EXPECT_TRUE(CVizoVisualManager2003::s_bUseSchemeColors);
        EXPECT_EQ(pVM->m_clrThemedTabFrame, RGB(10, 20, 30)) << "the combo box border";
        EXPECT_NE(pVM->m_penThemedTabFrame.GetSafeHandle(), nullptr);
    }
    // Blue and olive darken the customise gradient from the dark bar colour.
    m_fake.colorName = L"NormalColor";
    // The loop ended on silver, so the manager has to be set up again under blue before its
    // gradient is read.
    CVizoVisualManagerVS2005* pVM = Make();
    EXPECT_EQ(pVM->m_clrToolbarDark, CVizoDrawManager::ScaleColorPercent(pVM->m_clrFaceStart, 95));

    // Makes the fake refuse the combo box read that gave RGB(10, 20, 30) above. The colour and the
    // pen made from it must then both be unset, with no pen left in a default colour.
    m_fake.failing = {{L"COMBOBOX", 5, 0, 3801}};
    pVM = Make();
    EXPECT_EQ(pVM->m_clrThemedTabFrame, kNone) << "a failed read leaves no frame colour";
    EXPECT_EQ(pVM->m_penThemedTabFrame.GetSafeHandle(), nullptr);
}

TEST_F(VmVS2005Test, DockingCaptionByScheme)
{
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    // Without a scheme: the system caption colours.
    {
        CVizoVisualManagerVS2005* pVM = Make();
        // A canvas starts out filled with kBack, so a pixel that still has that colour was not
        // painted. The call paints the caption and returns the colour for its text.
        CVmCanvas active(60, 24), inactive(60, 24);
        EXPECT_EQ(pVM->OnFillDockingBarCaption(active.DC(), nullptr, TRUE, CRect(2, 2, 58, 18)), GD().m_clrCaptionText);
        EXPECT_EQ(pVM->OnFillDockingBarCaption(inactive.DC(), nullptr, FALSE, CRect(2, 2, 58, 18)),
                  GD().m_clrInactiveCaptionText);
        EXPECT_EQ(active.At(30, 10), GD().m_clrActiveCaption);
        // The bottom edge of a rectangle is exclusive, so 2 to 18 covers rows 2 to 17. The look
        // extends the caption by one row: row 18 is painted and row 19 is not.
        EXPECT_EQ(active.At(30, 18), GD().m_clrActiveCaption) << "one pixel taller";
        EXPECT_EQ(active.At(30, 19), kBack);
        EXPECT_EQ(inactive.At(30, 10), GD().m_clrInactiveCaption);
    }
    UseXPStyle(L"Metallic");
    CVizoVisualManagerVS2005* pVM = Make();
    ASSERT_EQ(pVM->GetXPScheme(), 3);
    // The inactive fill is 87 % of the light toolbar colour; any channel
    // above 192 asks for black text.
    struct Case {
        // Channels are cut, not rounded: 173 * 87 / 100 = 150.51 gives 150. In the second case 221
        // becomes 192, which is not above 192, so the text stays white. In the third only green
        // passes the limit, at 200, and that is enough for black.
        COLORREF light, fill, text;
    } cases[] = {
        {RGB(230, 207, 173), RGB(200, 180, 150), black},
        {RGB(221, 221, 221), RGB(192, 192, 192), white},
        {RGB(100, 230, 100), RGB(87, 200, 87), black},
    };
    for (const Case& c : cases) {
        // The fill is derived from this field when the caption is painted, so a new value takes
        // effect without another Make().
        pVM->m_clrToolbarLight = c.light;
        CVmCanvas canvas(60, 24);
        EXPECT_EQ(pVM->OnFillDockingBarCaption(canvas.DC(), nullptr, FALSE, CRect(2, 2, 58, 18)), c.text);
        EXPECT_EQ(canvas.At(30, 10), c.fill);
        EXPECT_EQ(canvas.At(2, 10), GD().m_clrBarShadow) << "framed";
        EXPECT_EQ(canvas.At(30, 18), GD().m_clrBarShadow) << "the frame of the taller rectangle";
    }
    CVmCanvas active(60, 24);
    EXPECT_EQ(pVM->OnFillDockingBarCaption(active.DC(), nullptr, TRUE, CRect(2, 2, 58, 18)), GD().m_clrTextHilite);
    // Rows 3 and 17 lie near the top and bottom of the fill, so a difference between them means
    // that the colour runs vertically.
    EXPECT_NE(active.At(30, 3), active.At(30, 17)) << "a gradient";
    EXPECT_EQ(active.At(30, 19), kBack);

    // 256 colours: the Office XP caption.
    UseBitsPerPixel(8);
    // The manager is set up again because its colours depend on the colour depth.
    pVM = Make();
    CVmCanvas low(60, 24);
    EXPECT_EQ(pVM->OnFillDockingBarCaption(low.DC(), nullptr, FALSE, CRect(2, 2, 58, 18)), GD().m_clrBarText);
}

TEST_F(VmVS2005Test, SeparatorsShortenOnToolbarsOnly)
{
    CVizoVisualManagerVS2005* pVM = Make();
    // The line's expected colour is the bar face scaled to 84 percent.
    const COLORREF line = CVizoDrawManager::ScaleColorPercent(GD().m_clrBarFace, 84);
    {
        CVizoToolBar bar;
        CVmCanvas canvas(6, 23);
        // With TRUE the line runs down the rectangle, here in column 3 of 6. A whole one would end
        // at row 21; 4 pixels less makes row 17 the last one painted.
        pVM->OnDrawSeparator(canvas.DC(), &bar, CRect(0, 0, 6, 23), TRUE);
        EXPECT_EQ(canvas.At(3, 3), kBack) << "23 / 5 = 4 pixels off the top";
        EXPECT_EQ(canvas.At(3, 4), line);
        EXPECT_EQ(canvas.At(3, 17), line) << "a whole separator ends at 21";
        EXPECT_EQ(canvas.At(3, 18), kBack) << "and 4 off the bottom";
    }
    // Across a 40-pixel menu, a toolbar's line would stop 8 pixels short.
    struct Case {
        // A whole line across 40 pixels ends at 38, by the same 2-pixel margin as 21 of 23 above.
        // A toolbar takes off 40 / 5 = 8 more, so pixel 38 stays background there and is painted
        // only on the menu.
        bool popup;
        bool reachesEnd;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        CVizoToolBar bar;
        CVizoPopupMenuBar menu;
        CVizoBaseControlBar* pBar = c.popup ? static_cast<CVizoBaseControlBar*>(&menu) : &bar;
        CVmCanvas canvas(40, 5);
        pVM->OnDrawSeparator(canvas.DC(), pBar, CRect(0, 0, 40, 5), FALSE);
        EXPECT_EQ(canvas.At(38, 2) != kBack, c.reachesEnd) << c.popup;
    }
}

TEST_F(VmVS2005Test, TabOutlineByAlignment)
{
    CVizoVisualManagerVS2005* pVM = Make();
    using Points = std::vector<std::pair<int, int>>;
    // The outline runs from one end of the open side round to the other, with both far corners cut
    // by 2 pixels. For this rectangle the left edge goes down to 27, cuts across to (12, 29), runs
    // to 37 and returns up column 39, the last one inside.
    const Points top = {{10, 20}, {10, 27}, {12, 29}, {37, 29}, {39, 27}, {39, 20}};
    // The open ends under 0x8000 and 0x4000 lie on the exclusive edge, y = 30 and x = 40. Under
    // 0x2000 and 0x1000 they lie on the first pixel inside, y = 20 and x = 10.
    struct Case {
        DWORD align;
        Points points;
    } cases[] = {
        {0x2000, top},
        {0x8000, {{10, 30}, {10, 22}, {12, 20}, {37, 20}, {39, 22}, {39, 30}}},
        {0x1000, {{10, 20}, {37, 20}, {39, 22}, {39, 27}, {37, 29}, {10, 29}}},
        {0x4000, {{40, 20}, {12, 20}, {10, 22}, {10, 27}, {12, 29}, {40, 29}}},
        {0, top},                     // no side: top
        {0x3000, top},                // two sides: top
        {0x8000 | 0x0F, {{10, 30}, {10, 22}, {12, 20}, {37, 20}, {39, 22}, {39, 30}}}, // other bits ignored
    };
    for (const Case& c : cases) {
        // BuildTabOutline allocates the array and hands its ownership to this pointer; the return
        // value is the number of points in it.
        std::unique_ptr<POINT[]> pPoints;
        // Stops the test on another count, since the loop below reads exactly six points.
        ASSERT_EQ(pVM->BuildTabOutline(CRect(10, 20, 40, 30), c.align, pPoints), 6);
        Points got;
        for (int i = 0; i < 6; i++)
            got.emplace_back(pPoints[i].x, pPoints[i].y);
        EXPECT_EQ(got, c.points) << std::hex << c.align;
    }
    // Degenerate rectangles still give six points.
    for (const CRect& rect : {CRect(5, 5, 5, 5), CRect(40, 30, 10, 20), CRect(0, 0, 1, 1), CRect(0, 0, 30000, 30000)}) {
        std::unique_ptr<POINT[]> pPoints;
        // Only the count and the array are checked here. Cuts of 2 pixels do not fit into a 1 by 1
        // rectangle, so its points have no useful expected position.
        EXPECT_EQ(pVM->BuildTabOutline(rect, 0x1000, pPoints), 6);
        EXPECT_NE(pPoints, nullptr);
    }
}

TEST_F(VmVS2005Test, AutoHideButtonIsAnOutlineOnly)
{
    CVizoVisualManagerVS2005* pVM = Make();
    EXPECT_FALSE(pVM->IsAutoHideButtonFlat());
    const COLORREF border = pVM->GetAutoHideButtonBorderColor(nullptr);
    {
        CVmCanvas canvas(60, 40);
        pVM->OnFillAutoHideButtonBackground(canvas.DC(), CRect(0, 0, 60, 40), nullptr);
        // Every pixel must still have the starting colour, which also catches a stray line.
        EXPECT_EQ(canvas.Count(kBack), 60 * 40) << "no background";
    }
    {
        // Side 0x2000 gives the outline that is open at the top, the first case of
        // TabOutlineByAlignment.
        CVs2005SideButton button(0x2000);
        CVmCanvas canvas(60, 40);
        pVM->OnDrawAutoHideButtonBorder(canvas.DC(), CRect(10, 20, 40, 30), CRect(1, 1, 1, 1), &button);
        EXPECT_EQ(canvas.At(10, 22), border);
        // This pixel lies on the diagonal from (10, 27) to (12, 29), while the square corner at
        // (10, 29) stays background.
        EXPECT_EQ(canvas.At(11, 28), border) << "the cut corner";
        EXPECT_EQ(canvas.At(10, 29), kBack);
        EXPECT_EQ(canvas.At(25, 29), border) << "the far side";
        EXPECT_EQ(canvas.At(25, 20), kBack) << "open on the docked side";
    }
    {
        // Docked right, the outline starts on the docked edge: nothing lands
        // outside the button.
        CVs2005SideButton button(0x4000);
        CVmCanvas canvas(60, 40);
        pVM->OnDrawAutoHideButtonBorder(canvas.DC(), CRect(10, 20, 40, 30), CRect(1, 1, 1, 1), &button);
        EXPECT_EQ(canvas.At(10, 25), border);
        // The outline's first point is (40, 20), one column past the last one inside the button,
        // and must not show on the canvas.
        EXPECT_EQ(canvas.At(40, 20), kBack);
    }
    // One rectangle is inverted and the other empty. Nothing may be drawn for either, and the call
    // has to cope with a null button.
    for (const CRect& rect : {CRect(40, 30, 10, 20), CRect(10, 10, 10, 10)}) {
        CVmCanvas canvas(60, 40);
        pVM->OnDrawAutoHideButtonBorder(canvas.DC(), rect, CRect(1, 1, 1, 1), nullptr);
        EXPECT_EQ(canvas.Count(kBack), 60 * 40) << rect.left;
    }
}

TEST_F(VmVS2005Test, FixedAnswersAndDockingTabStyleByMode)
{
    CVizoVisualManagerVS2005* pVM = Make();
    EXPECT_EQ(pVM->GetDockingBarCaptionExtraHeight(), -2);
    EXPECT_FALSE(pVM->HasOutlookWndBorders(nullptr));
    EXPECT_EQ(pVM->GetMDITabsStyle(), 1);
    // The docking tab style follows this class-wide setting when it is asked for: 0 gives 3, and 6
    // gives 0. TearDown puts the setting back.
    CVizoTabbedControlBar::m_nTabStyle = 0;
    EXPECT_EQ(pVM->GetDockingTabsStyle(FALSE), 3);
    CVizoTabbedControlBar::m_nTabStyle = 6;
    EXPECT_EQ(pVM->GetDockingTabsStyle(FALSE), 0);
    CVmCanvas tasks(20, 20);
    pVM->OnDrawTasksPaneBorder(tasks.DC(), CRect(0, 0, 20, 20));
    EXPECT_EQ(tasks.At(0, 10), GD().m_clrBarShadow);
    EXPECT_EQ(tasks.At(19, 10), GD().m_clrBarShadow);
    EXPECT_EQ(tasks.At(10, 10), kBack);

    for (int mode = 0; mode < 2; mode++) {
        if (mode == 0)
            UseBitsPerPixel(8);
        else
            UseBlackHighContrast();
        // In both reduced modes the answer is -1, in place of the styles above.
        EXPECT_EQ(Make()->GetDockingTabsStyle(FALSE), -1) << mode;
        PlatformSetBitsPerPixel(32);
        PlatformSetHighContrast(FALSE);
        Rebuild();
    }
}

TEST_F(VmVS2005Test, TabFrameColours)
{
    CVizoVisualManagerVS2005* pVM = Make();
    CVizoTabWnd plain(0), compact(CVizoTabWnd::STYLE_3D_SLANTED_COMPACT);
    COLORREF dark, black, highlight, face, darkShadow, light;
    CBrush* pbrFace = nullptr;
    CBrush* pbrBlack = nullptr;
    pVM->GetTabFrameColors(&plain, dark, black, highlight, face, darkShadow, light, pbrFace, pbrBlack);
    EXPECT_EQ(black, darkShadow);
    // Kept from before the themed frame colour is set. No visual style is in use here, so that
    // field is still kNone.
    const COLORREF plainHighlight = highlight;
    // A colour unlikely to occur among the system colours, so finding it in the highlight shows
    // that it came from this field.
    pVM->m_clrThemedTabFrame = RGB(9, 8, 7);
    pVM->GetTabFrameColors(&compact, dark, black, highlight, face, darkShadow, light, pbrFace, pbrBlack);
    EXPECT_EQ(highlight, RGB(9, 8, 7)) << "style 5 takes the combo box border";
    // Asks for the plain style again now that the field is set, to show that the themed colour
    // reaches only the compact one.
    pVM->GetTabFrameColors(&plain, dark, black, highlight, face, darkShadow, light, pbrFace, pbrBlack);
    EXPECT_EQ(highlight, plainHighlight);
}

// Blue and olive fill a checked popup item and a dropped menu-bar button
// with their own brushes; silver leaves both to the Office 2003 fill.
TEST_F(VmVS2005Test, MenuButtonFillsUnderBlueAndOlive)
{
    // The flag says whether the look uses its own brushes; if not, the expected pixel comes from
    // the Office 2003 fill.
    struct Case {
        const wchar_t* color;
        bool own;
    } cases[] = {{L"NormalColor", true}, {L"HomeStead", true}, {L"Metallic", false}};
    UseXPStyle(L"NormalColor");
    for (const Case& c : cases) {
        m_fake.colorName = c.color;
        Make();
        // The probe is set up under the same colour name as the active manager, and opens the
        // pressed brush that the fills are called with.
        CVS2005Probe vm;
        CVizoPopupMenuBar menu;
        CVizoToolBar bar;
        CVizoToolbarMenuButton item, dropped;
        // The parent and the state together pick the brush: a checked item in a popup menu here,
        // and a button on a bar with its menu open below.
        item.m_pWndParent = &menu;
        item.m_nStyle |= TBBS_VIZO_CHECKED;
        dropped.m_pWndParent = &bar;
        dropped.m_pPopupMenu = reinterpret_cast<CVizoPopupMenu*>(&bar); // only compared with null
        LOGBRUSH lbChecked = {}, lbDropped = {};
        vm.m_brCheckedMenuItem.GetLogBrush(&lbChecked);
        vm.m_brDroppedMenuButton.GetLogBrush(&lbDropped);

        CVmCanvas canvas(40, 20);
        // Both fills are asked for with the look's own pressed brush, so another colour in the
        // result shows that the look replaced it.
        vm.FillAreaWithBrush(canvas.DC(), CRect(0, 0, 20, 20), &vm.m_highlightPressedBrush, &item);
        vm.FillAreaWithBrush(canvas.DC(), CRect(20, 0, 40, 20), &vm.m_highlightPressedBrush, &dropped);
        // Silver: what the Office 2003 look fills, whatever that is.
        CVmCanvas base(40, 20);
        // The qualified name bypasses the override and runs the Office 2003 fill on the same
        // manager, brush and buttons, which gives the reference pixels for silver.
        vm.CVizoVisualManager2003::FillAreaWithBrush(base.DC(), CRect(0, 0, 20, 20), &vm.m_highlightPressedBrush, &item);
        vm.CVizoVisualManager2003::FillAreaWithBrush(base.DC(), CRect(20, 0, 40, 20), &vm.m_highlightPressedBrush, &dropped);
        // The pointer really refers to a toolbar, so it is cleared before the button's destructor
        // could treat it as a menu.
        dropped.m_pPopupMenu = nullptr;
        EXPECT_EQ(canvas.At(10, 10), c.own ? lbChecked.lbColor : base.At(10, 10)) << c.color;
        EXPECT_EQ(canvas.At(30, 10), c.own ? lbDropped.lbColor : base.At(30, 10)) << c.color;
    }
}

// An inactive caption's lit button is a bar-face square framed in the dark
// shadow; an idle or disabled one gets no square.
TEST_F(VmVS2005Test, InactiveCaptionButtonByState)
{
    CVizoVisualManagerVS2005* pVM = Make();
    const COLORREF face = GD().m_clrBarFace, frame = GD().m_clrBarDkShadow;
    // The disabled case is also pushed and hot, so it shows that the disabled state wins over
    // both.
    struct Case {
        const char* name;
        BOOL pushed, hot, dropped, disabled;
        bool lit;
    } cases[] = {
        {"idle", FALSE, FALSE, FALSE, FALSE, false},   {"hot", FALSE, TRUE, FALSE, FALSE, true},
        {"pressed", TRUE, FALSE, FALSE, FALSE, true},  {"dropped", FALSE, FALSE, TRUE, FALSE, true},
        {"disabled", TRUE, TRUE, FALSE, TRUE, false},
    };
    for (const Case& c : cases) {
        CVizoCaptionButton button;
        // The states are written directly into the button, so the test needs no mouse input and no
        // window.
        button.m_bPushed = c.pushed;
        button.m_bFocused = c.hot;
        button.m_bDroppedDown = c.dropped;
        button.Move(CPoint(2, 2));
        // The size is the button's own, so the canvas and the tested pixels are derived from its
        // rectangle and not fixed.
        const CRect rect = button.GetRect();
        CVmCanvas canvas(rect.right + 4, rect.bottom + 4);
        pVM->OnDrawCaptionButton(canvas.DC(), &button, FALSE, TRUE, FALSE, c.disabled, -1);
        // Each check compares the pixel test with the lit flag, so an unlit button fails if its
        // square is painted. The two pixels are the left frame line and the first column inside
        // it.
        EXPECT_EQ(canvas.At(rect.left, rect.top + 1) == frame, c.lit) << c.name;
        EXPECT_EQ(canvas.At(rect.left + 1, rect.top + 1) == face, c.lit) << c.name;
    }
}

TEST_F(VmVS2005Test, TabStripBackgroundByStyle)
{
    CVizoVisualManagerVS2005* pVM = Make();
    struct Case {
        int style;
        BOOL dialog;
        COLORREF expect;
    } cases[] = {
        {CVizoTabWnd::STYLE_3D_SLANTED, FALSE, GD().m_clrBarFace},
        {CVizoTabWnd::STYLE_3D_SLANTED_COMPACT, FALSE, GD().m_clrBarFace},
        {CVizoTabWnd::STYLE_3D_SLANTED_COMPACT, TRUE, GD().m_clrBtnFace}, // a dialog's own tabs
        {CVizoTabWnd::STYLE_3D, FALSE, GD().m_clrBtnFace},                 // no bar parent
    };
    for (const Case& c : cases) {
        CVizoTabWnd tabs(c.style);
        // The same compact style appears with and without this flag, so the flag alone accounts
        // for the change from the bar face to the button face.
        tabs.m_bIsDlgControl = c.dialog;
        CVmCanvas canvas(30, 30);
        pVM->OnEraseTabsArea(canvas.DC(), CRect(5, 5, 25, 25), &tabs);
        EXPECT_EQ(canvas.At(15, 15), c.expect) << c.style << "/" << c.dialog;
        // The fill must stop at the rectangle: column 4 lies just outside its left edge at 5.
        EXPECT_EQ(canvas.At(4, 15), kBack);
    }
}

// A 3-D style's active tab borrows the window colours for its drawing and
// hands the tab its "no colour" back.
TEST_F(VmVS2005Test, ActiveThreeDTabTakesTheWindowColours)
{
    CVizoVisualManagerVS2005* pVM = Make();
    CVizoTabWnd tabs(0);
    // Two blank tabs and their measurements are set by hand. No window is created, as only the
    // drawing of the active tab is tested.
    tabs.m_tabs.resize(2);
    tabs.m_iActiveTab = 0;
    tabs.m_rectTabsArea = CRect(0, 0, 120, 24);
    tabs.m_nTabsHeight = 20;
    CVmCanvas canvas(120, 24);
    pVM->OnDrawTab(canvas.DC(), CRect(0, 2, 60, 22), 0, TRUE, &tabs);
    // The pixel is near the bottom of the tab, which spans rows 2 to 21, and shows the colour lent
    // for the drawing.
    EXPECT_EQ(canvas.At(30, 20), GD().m_clrBarWindow);
    EXPECT_EQ(tabs.GetTabBkColor(0), kNone) << "restored";
}

// The colour lent to the active tab while it is drawn must not ask for
// another paint: a window of 3D tabs repainted itself forever.
TEST_F(VmVS2005Test, PaintingThreeDTabsLeavesNothingToRepaint)
{
    Make();
    CWnd host;
    // The host has to be visible, because a child of a hidden window gets no paint and the test
    // would then prove nothing.
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CVizoTabWnd tabs;
    ASSERT_TRUE(tabs.Create(CVizoTabWnd::STYLE_3D, CRect(0, 0, 300, 200), &host, 1));
    CWnd page1, page2;
    // The pages are children of the tab window, so they have to be created after it.
    ASSERT_TRUE(page1.CreateEx(0, nullptr, L"one", WS_CHILD, 0, 0, 10, 10, tabs.GetSafeHwnd(), nullptr));
    ASSERT_TRUE(page2.CreateEx(0, nullptr, L"two", WS_CHILD, 0, 0, 10, 10, tabs.GetSafeHwnd(), nullptr));
    tabs.AddTab(&page1, L"One");
    tabs.AddTab(&page2, L"Two");
    tabs.ShowWindow(SW_SHOW);
    // Paints at once, before returning. An update region found afterwards was therefore
    // invalidated during the painting itself.
    tabs.UpdateWindow();
    // With no rectangle to fill in, the call only reports whether an update region exists; the
    // last argument keeps it from erasing the background.
    EXPECT_FALSE(::GetUpdateRect(tabs.GetSafeHwnd(), nullptr, FALSE));
    // Destroying the tab window also destroys its two page windows; the host goes last. All of
    // this happens while the objects wrapping them still exist.
    tabs.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
