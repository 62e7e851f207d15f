// The Office 2013 colour set-up: its three palettes, its accent table, the
// colours written over the VS2012 model, and style numbers out of range.
#include "Office2013Fixture.h"

namespace office2013model_test {

// Checks which colours the Office 2013 set-up writes into GD() and into the manager's members for
// a given style and accent. The accent choice, stored accent and caption accent are kept outside
// the manager, so a test writes them through COfficePeek first and then activates a look or calls
// OnUpdateSystemColors to have them taken up. Where one row could colour the next, DestroyActive
// makes the following Look2013 start over. kNone has its top byte set, which no RGB() value has,
// and marks the row where the stored accent must survive.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

class Office2013ModelTest : public OfficeThemeTest {};

TEST_F(Office2013ModelTest, WhiteWithTheDefaultAccent)
{
    CVizoVisualManager2013& vm = Look2013(CVizoVisualManager2013::Office2013_White);
    EXPECT_EQ(vm.m_clrAccent, RGB(43, 87, 154));
    EXPECT_EQ(vm.m_clrAccentText, RGB(13, 100, 200));
    EXPECT_EQ(COfficePeek::BarBack(vm), RGB(255, 255, 255));
    EXPECT_EQ(COfficePeek::Separator(vm), RGB(212, 212, 212));
    EXPECT_EQ(COfficePeek::MenuSeparator(vm), RGB(212, 212, 212));
    // Three members share this tint, so a change to one of them has to be weighed against the
    // other two.
    EXPECT_EQ(COfficePeek::Highlight(vm), RGB(215, 226, 243));
    EXPECT_EQ(COfficePeek::LightFace(vm), RGB(215, 226, 243));
    EXPECT_EQ(vm.m_clrAccentHighlight, RGB(215, 226, 243));
    EXPECT_EQ(COfficePeek::HighlightDn(vm), RGB(170, 191, 223));
    // Derived from the accent by lightness alone, unlike the neighbouring shades, which are fixed
    // values for this accent.
    EXPECT_EQ(COfficePeek::GridSelection(vm), CVizoDrawManager::ColorSetLightness(RGB(43, 87, 154), 0.85));
    EXPECT_EQ(vm.m_clrCaptionText, RGB(68, 68, 68));
    EXPECT_EQ(vm.m_clrCaptionTextInactive, RGB(177, 177, 177));
    EXPECT_EQ(vm.m_clrPaletteBorderHot, RGB(43, 87, 154));
    EXPECT_FALSE(vm.IsDarkTheme());
    EXPECT_FALSE(vm.m_bRibbonButtonBorder);
    // Activating the Office look also sets the style of the VS2012 model beneath it.
    EXPECT_EQ(CVizoVisualManagerVS2012::GetStyle(), CVizoVisualManagerVS2012::VS2012_Light);
}

TEST_F(Office2013ModelTest, PalettesAndSeparatorsOfTheThreeStyles)
{
    struct Row {
        int nStyle;
        COLORREF face, text, shadow, dkShadow, light, separator, inactiveCaption;
    };
    // Styles by number; row 2 is the dark gray palette. The bar highlight and the window are white
    // in all three, so they are checked in the loop and have no column.
    const Row rows[] = {
        {0, RGB(255, 255, 255), RGB(59, 59, 59), RGB(238, 238, 238), RGB(162, 162, 162), RGB(255, 255, 255),
         RGB(212, 212, 212), RGB(177, 177, 177)},
        {1, RGB(241, 241, 241), RGB(30, 30, 30), RGB(230, 230, 230), RGB(198, 198, 198), RGB(250, 250, 250),
         RGB(198, 198, 198), RGB(177, 177, 177)},
        {2, RGB(229, 229, 229), RGB(30, 30, 30), RGB(197, 197, 197), RGB(171, 171, 171), RGB(243, 243, 243),
         RGB(171, 171, 171), RGB(128, 128, 128)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nStyle);
        CVizoVisualManager2013& vm = Look2013(row.nStyle);
        EXPECT_EQ(GD().m_clrBarFace, row.face);
        EXPECT_EQ(GD().m_clrBarText, row.text);
        EXPECT_EQ(GD().m_clrBarShadow, row.shadow);
        EXPECT_EQ(GD().m_clrBarHilite, RGB(255, 255, 255));
        EXPECT_EQ(GD().m_clrBarDkShadow, row.dkShadow);
        EXPECT_EQ(GD().m_clrBarLight, row.light);
        EXPECT_EQ(COfficePeek::Separator(vm), row.separator);
        EXPECT_EQ(vm.m_clrCaptionTextInactive, row.inactiveCaption);
        // The dialog background follows the light colour of the palette, not its face: 250 against
        // 241 in style 1.
        EXPECT_EQ(vm.m_clrDialogBkgnd, row.light);
        EXPECT_EQ(vm.m_clrWindow, RGB(255, 255, 255));
    }
}

TEST_F(Office2013ModelTest, DarkGrayStatusBarAndGlobalAccentUnlessACaptionAccentIsSet)
{
    CVizoVisualManager2013& vm = Look2013(CVizoVisualManager2013::Office2013_DarkGray);
    EXPECT_EQ(BrushColor(COfficePeek::StatusBrush(vm)), RGB(51, 51, 51));
    EXPECT_EQ(COfficePeek::AccentGlobal(vm), RGB(197, 197, 197));
    CVizoStatusBar* pNoBar = nullptr;
    // With neither a bar nor a pane the query still has to answer, here with white.
    EXPECT_EQ(vm.GetStatusBarPaneTextColor(pNoBar, nullptr), RGB(255, 255, 255));

    COfficePeek::SetCaptionAccent(RGB(200, 0, 0));
    // The caption accent is only stored by the line above; the status brush is compared after the
    // colour set-up has run again.
    vm.OnUpdateSystemColors();
    EXPECT_NE(BrushColor(COfficePeek::StatusBrush(vm)), RGB(51, 51, 51));
}

TEST_F(Office2013ModelTest, OfficeAccentTable)
{
    struct Row {
        int nAccent;
        COLORREF expected; // -1: the stored accent stays
    };
    // Unknown choices: the VS2012 part converts them to its blue first, and
    // the Office table keeps that.
    constexpr COLORREF kVsBlue = RGB(0, 122, 204);
    // The listed choices have their own Office colour. Values such as -2, 10 and 0x7FFFFFFE fall
    // through to the blue, while 0x7FFFFFFF leaves the stored accent alone. -1 depends on the
    // system and is checked apart.
    const Row rows[] = {{0, RGB(43, 87, 154)}, {1, RGB(164, 55, 58)}, {2, RGB(33, 115, 70)},
                        {5, RGB(210, 71, 38)}, {6, RGB(172, 0, 112)}, {7, RGB(128, 57, 123)},
                        {9, RGB(7, 117, 104)}, {-2, kVsBlue},         {10, kVsBlue},
                        {0x7FFFFFFE, kVsBlue}, {0x7FFFFFFF, kNone}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nAccent);
        COfficePeek::SetAccentChoice(row.nAccent);
        // An odd colour that appears nowhere in the table, so finding it afterwards shows that the
        // stored accent was kept. Both settings must be in place before Look2013, which reads
        // them.
        COfficePeek::SetAccent(RGB(1, 99, 7));
        CVizoVisualManager2013& vm = Look2013(CVizoVisualManager2013::Office2013_White);
        EXPECT_EQ(vm.m_clrAccent, row.expected == kNone ? RGB(1, 99, 7) : row.expected);
        CVizoVisualManager::DestroyActive(FALSE);
    }
    // The system accent: the colorization colour.
    COfficePeek::SetAccentChoice(-1);
    EXPECT_EQ(CVizoVisualManager2013::OfficeAccentToRGB(-1), GD().ReadColorizationColor());
}

TEST_F(Office2013ModelTest, StyleNumbersOutOfRangeAreDarkGrayKeepingSeparators)
{
    for (int nStyle : {3, -5}) {
        SCOPED_TRACE(nStyle);
        // Starts from a valid look, so the bad number arrives as a change of style. The face
        // becomes the dark gray 229, but the separator is neither the 171 of dark gray nor the 198
        // of light gray.
        CVizoVisualManager2013& vm = Look2013(CVizoVisualManager2013::Office2013_LightGray);
        CVizoVisualManager2013::SetStyle(static_cast<CVizoVisualManager2013::Style>(nStyle));
        EXPECT_EQ(GD().m_clrBarFace, RGB(229, 229, 229));
        // Step 7 has no row for it: the VS2012 separator stays.
        EXPECT_NE(COfficePeek::Separator(vm), RGB(171, 171, 171));
        EXPECT_NE(COfficePeek::Separator(vm), RGB(198, 198, 198));
        CVizoVisualManager::DestroyActive(FALSE);
    }
}

TEST_F(Office2013ModelTest, SetStyleWithAnotherFamilyActiveOnlyStoresIt)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerVS2010));
    // Called for its effect, with the result dropped: the VS2010 manager should be in force before
    // its face colour is noted as the reference.
    CVizoVisualManager::GetActive();
    const COLORREF clrFace = GD().m_clrBarFace;
    CVizoVisualManager2013::SetStyle(CVizoVisualManager2013::Office2013_DarkGray);
    EXPECT_EQ(CVizoVisualManager2013::GetStyle(), CVizoVisualManager2013::Office2013_DarkGray);
    // The number has been stored, but the palette in use still belongs to the other family.
    EXPECT_EQ(GD().m_clrBarFace, clrFace);
}

TEST_F(Office2013ModelTest, RepeatedUpdatesKeepGdiObjectsConstant)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    vm.OnUpdateSystemColors();
    const DWORD nBefore = ::GetGuiResources(nullptr, GR_GDIOBJECTS);
    for (int i = 0; i < 50; i++)
        CVizoVisualManager2016::SetStyle(static_cast<CVizoVisualManager2016::Style>(i % 4));
    // The loop ends with i = 49 and 49 % 4 = 1, which is Gray, so the starting look is put back
    // here.
    CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    EXPECT_EQ(::GetGuiResources(nullptr, GR_GDIOBJECTS), nBefore);
}

} // namespace office2013model_test
