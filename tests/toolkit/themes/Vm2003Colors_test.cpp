// The Office 2003 colour model: the scheme the visual-styles library
// answers, and the colour set each mode and scheme yields.
#include "ThemeFixture.h"

#include "VizoDrawManager.h"
#include "VizoThemes.h"
#include "VizoVisualThemes.h"
#include "VizoVisualManager2003.h"

namespace vm2003colors_test {

// Expected values go through the draw manager's own arithmetic, so a check built on it pins the
// base colour and the percentage a field uses, not how the scaling rounds.
COLORREF Scale(COLORREF c, int p)
{
    return CVizoDrawManager::ScaleColorPercent(c, p);
}

// The ratio and the two weights pass straight through, so an expected accent can be written with
// the same five inputs the theme is meant to use.
COLORREF Mix(COLORREF a, COLORREF b, double r, int wa, int wb)
{
    return CVizoDrawManager::MixColorsHSV(a, b, r, wa, wb);
}

class Vm2003Test : public VizoThemeTest {
protected:
    // DYNAMIC_DOWNCAST gives null if the active manager is of another class, hence the ASSERT_NE
    // after most calls. Set the Windows version, display mode and style first: the loops below
    // change them and call Make again to get colours that reflect the change.
    CVizoVisualManager2003* Make()
    {
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2003));
        return DYNAMIC_DOWNCAST(CVizoVisualManager2003, CVizoVisualManager::GetActive());
    }
    // A standard style the library reports, with every colour the scheme
    // branch reads.
    void UseStyle(const wchar_t* path, const wchar_t* color) { UseFakeStyle(path, color); }
};

// Without visual styles the model mixes the bar face and system colours.
TEST_F(Vm2003Test, DefaultProfileHasNoSchemeAndGrayGradients)
{
    CVizoVisualManager2003* pVM = Make();
    ASSERT_NE(pVM, nullptr);
    // -1 means that no scheme name could be had. A style that is none of the three known schemes
    // answers 0 instead (StyleNamesGiveTheScheme). Neither has scheme colours.
    EXPECT_EQ(pVM->GetWinScheme(), -1);
    EXPECT_FALSE(pVM->HasSchemeColors());
    EXPECT_EQ(pVM->m_clrMenuItemHighlight, kNone);
    EXPECT_EQ(pVM->GetLightFaceColor(), kNone);
    EXPECT_EQ(pVM->m_clrToolbarDark, RGB(223, 223, 223));
    EXPECT_EQ(pVM->m_clrFaceStart, RGB(224, 224, 224));
    EXPECT_EQ(pVM->m_clrToolbarLight, RGB(255, 255, 255));
    EXPECT_EQ(pVM->m_clrFaceFinish, RGB(255, 255, 255));
    EXPECT_EQ(pVM->m_clrToolbarVertDark, RGB(218, 218, 218));
    EXPECT_EQ(pVM->m_clrToolbarEdge, RGB(167, 167, 167));
    // Only the checked start is computed here, at 120 percent of the pressed finish; the checked
    // finish and the pressed start are both the hot start.
    EXPECT_EQ(pVM->m_clrCheckedStart, Scale(pVM->m_clrPressedFinish, 120));
    EXPECT_EQ(pVM->m_clrPressedStart, pVM->m_clrHotStart);
    EXPECT_EQ(pVM->m_clrCheckedFinish, pVM->m_clrHotStart);
    // White is a special case: it shades to the button face itself. The next check shows that
    // another colour gets a shade of its own.
    EXPECT_EQ(CVizoVisualManager2003::ShadeColor(RGB(255, 255, 255)), GD().m_clrBtnFace);
    EXPECT_NE(CVizoVisualManager2003::ShadeColor(RGB(200, 100, 50)), RGB(200, 100, 50));
    EXPECT_EQ(pVM->GetImageHighlightColor(), Mix(pVM->m_clrToolbarDark, pVM->m_clrToolbarLight, 0.92, 1, 1));
    // With no view to ask, the planner background is the default pale yellow.
    EXPECT_EQ(pVM->GetPlannerBackColor(nullptr), RGB(255, 255, 213));
    EXPECT_EQ(pVM->GetMenuShadowDepth(), 3);
    EXPECT_FALSE(pVM->IsWinXPThemeAvailable());
}

TEST_F(Vm2003Test, LowColourAndHighContrastReadTheBarColoursFromTheSystem)
{
    // Pass 0 is 8 bits per pixel and pass 1 black high contrast; the pass number is streamed into
    // each check so that a failure names its mode.
    for (int mode = 0; mode < 2; mode++) {
        if (mode == 0)
            UseBitsPerPixel(8);
        else
            UseBlackHighContrast();
        CVizoVisualManager2003* pVM = Make();
        ASSERT_NE(pVM, nullptr);
        const CVizoGlobalData& gd = GD();
        EXPECT_EQ(gd.m_clrBarFace, ::GetSysColor(COLOR_BTNFACE)) << mode;
        EXPECT_EQ(gd.m_clrBarShadow, ::GetSysColor(COLOR_BTNSHADOW)) << mode;
        EXPECT_EQ(gd.m_clrBarHilite, ::GetSysColor(COLOR_BTNHIGHLIGHT)) << mode;
        EXPECT_EQ(gd.m_clrBarDkShadow, ::GetSysColor(COLOR_3DDKSHADOW)) << mode;
        EXPECT_EQ(gd.m_clrBarLight, ::GetSysColor(COLOR_3DLIGHT)) << mode;
        EXPECT_EQ(pVM->m_clrTaskPaneStart, gd.m_clrWindow) << mode;
        EXPECT_EQ(pVM->m_clrGroupBorder, gd.m_clrBtnShadow) << mode;
        EXPECT_EQ(pVM->m_clrToolbarLight, gd.m_clrBarLight) << mode;
        EXPECT_EQ(pVM->GetImageHighlightColor(), gd.m_clrBtnHilite) << mode;
        // The gripper's dots stand out from the bar (they were black on black).
        EXPECT_EQ(pVM->m_clrGripper, gd.m_clrBarShadow) << mode;
        EXPECT_NE(pVM->m_clrGripper, gd.m_clrBarFace) << mode;
        // Both settings go back before the next pass. Without this, pass 1 would run high contrast
        // on top of 8 bits per pixel and no longer test it alone.
        PlatformSetBitsPerPixel(32);
        PlatformSetHighContrast(FALSE);
        Rebuild();
    }
}

TEST_F(Vm2003Test, StyleNamesGiveTheScheme)
{
    // Both names count. The file name Luna.msstyles under a ROYALE folder gives 0, a bare "Luna"
    // is enough for 1, and "normalcolor" matches as well as "NormalColor".
    struct Case {
        const wchar_t* path;
        const wchar_t* color;
        int scheme;
    } cases[] = {
        {L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles", L"NormalColor", 1},
        {L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles", L"HomeStead", 2},
        {L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles", L"Metallic", 3},
        {L"C:\\Windows\\Resources\\Themes\\ROYALE\\Luna.msstyles", L"metallic", 0},
        {L"C:\\Windows\\Resources\\Themes\\Other\\Zune.msstyles", L"NormalColor", 0},
        {L"Luna", L"normalcolor", 1},
        {L"", L"normalcolor", 0},
    };
    // The fake style is set up once; the loop then overwrites only the two names it reports and
    // builds the manager again.
    UseStyle(cases[0].path, cases[0].color);
    for (const Case& c : cases) {
        m_fake.themePath = c.path;
        m_fake.colorName = c.color;
        CVizoVisualManager2003* pVM = Make();
        ASSERT_NE(pVM, nullptr);
        EXPECT_EQ(pVM->GetWinScheme(), c.scheme) << static_cast<const void*>(c.path);
        EXPECT_EQ(pVM->HasSchemeColors(), c.scheme >= 1) << c.scheme;
        if (c.scheme < 1)
            EXPECT_EQ(pVM->m_clrMenuItemHighlight, kNone);
    }
    // If the library cannot name its style, the answer is -1, as without visual styles, and not
    // the 0 of an unknown style.
    m_fake.nameFails = true;
    EXPECT_EQ(Make()->GetWinScheme(), -1);
}

// Windows 7 with the blue scheme takes fixed accents, not the style's.
TEST_F(Vm2003Test, BlueSchemeOnLaterWindowsUsesFixedAccents)
{
    // The version has to be in place before Make, because it decides whether blue takes the
    // style's accents or the fixed ones.
    UseWindowsVersion(6, 1, 7601);
    UseStyle(L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles", L"normalcolor");
    CVizoVisualManager2003* pVM = Make();
    ASSERT_NE(pVM, nullptr);
    ASSERT_EQ(pVM->GetWinScheme(), 1);
    // The hot and pressed finishes blend the same two accents with opposite weights: 2 to 1 for
    // hot, 1 to 2 for pressed.
    const COLORREF c1 = RGB(250, 196, 88), c3 = RGB(228, 93, 61);
    EXPECT_EQ(pVM->m_clrMenuItemHighlight, Mix(c1, c1, 1.3, 1, 1));
    EXPECT_EQ(pVM->m_clrHotFinish, Mix(c1, c3, 1.55, 2, 1));
    EXPECT_EQ(pVM->m_clrPressedFinish, Mix(c1, c3, 1.03, 1, 2));
    EXPECT_EQ(pVM->m_clrAccentDark, RGB(7, 57, 142));
    // The dark accent goes into the shared global data as well as the manager's own field, so code
    // that reads the bar colours from there sees it too.
    EXPECT_EQ(GD().m_clrBarDkShadow, RGB(7, 57, 142));
    EXPECT_EQ(pVM->m_clrCaptionStart, RGB(7, 57, 142));
    // Its task pane takes the face and toolbar gradients.
    EXPECT_EQ(pVM->m_clrTaskPaneStart, pVM->m_clrFaceStart);
    EXPECT_EQ(pVM->m_clrSpecialCaptionFinish, pVM->m_clrToolbarLight);
    const COLORREF base = RGB(49, 106, 197);
    EXPECT_EQ(pVM->GetSchemeBaseColor(), base);
    // The edge is a share of the dark toolbar colour that depends on the scheme: 50 percent here,
    // 80 for silver and 75 for scheme 0.
    EXPECT_EQ(pVM->m_clrToolbarEdge, Scale(pVM->m_clrToolbarDark, 50));
}

TEST_F(Vm2003Test, SilverKeepsTheBarShadowAndAnEightyPercentEdge)
{
    UseWindowsVersion(5, 1, 2600);
    UseStyle(L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles", L"Metallic");
    CVizoVisualManager2003* pVM = Make();
    ASSERT_NE(pVM, nullptr);
    ASSERT_EQ(pVM->GetWinScheme(), 3);
    const CVizoGlobalData& gd = GD();
    // The shadow is derived from the bar face, at 70 percent, and is written to the global data.
    EXPECT_EQ(gd.m_clrBarShadow, Scale(gd.m_clrBarFace, 70));
    EXPECT_EQ(pVM->m_clrToolbarEdge, Scale(pVM->m_clrToolbarDark, 80));
    // The explorer-bar colours fill the task pane.
    EXPECT_EQ(pVM->m_clrTaskPaneFinish, RGB(70, 80, 90));
    EXPECT_EQ(pVM->m_clrTaskPaneStart, RGB(100, 110, 120));
    EXPECT_EQ(pVM->m_clrGroupBorder, RGB(10, 20, 30));
    EXPECT_EQ(pVM->m_clrGroupCaptionStart, RGB(10, 20, 30));
}

// A style that lacks a colour the scheme branch reads would leave fields
// undefined: the set-up runs as for a style without scheme colours.
TEST_F(Vm2003Test, AMissingSchemeColourFallsBackToTheSchemelessSetUp)
{
    UseWindowsVersion(5, 1, 2600);
    UseStyle(L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles", L"HomeStead");
    // With every colour present the scheme is 2, so a 0 in the loop can come only from the one
    // read that fails there.
    ASSERT_EQ(Make()->GetWinScheme(), 2);
    // Each key is a class name, part, state and colour property, in the order GetThemeColor takes
    // them.
    const std::tuple<std::wstring, int, int, int> reads[] = {
        {L"BUTTON", 2, 0, 3823}, {L"WINDOW", 18, 0, 3821}, {L"BUTTON", 2, 0, 3822},
        {L"BUTTON", 1, 5, 3823}, {L"EXPLORERBAR", 5, 0, 3801},
    };
    for (const auto& key : reads) {
        // Assigning replaces the earlier set, so exactly one read fails in each pass.
        m_fake.failing = {key};
        CVizoVisualManager2003* pVM = Make();
        ASSERT_NE(pVM, nullptr);
        // The style is still there, so the fallback is scheme 0 and not -1.
        EXPECT_EQ(pVM->GetWinScheme(), 0) << std::get<1>(key) << "/" << std::get<3>(key);
        EXPECT_FALSE(pVM->HasSchemeColors());
        EXPECT_EQ(pVM->m_clrMenuItemHighlight, kNone);
        EXPECT_EQ(pVM->m_clrToolbarEdge, Scale(pVM->m_clrToolbarDark, 75));
    }
}

// The look switch finds the theme by the name look 3 carries.
TEST_F(Vm2003Test, LookThreeIsFoundByName)
{
    // FromName returns null for a class name that is not registered, so a renamed theme class
    // shows up here. Pointers can be compared because a class has one CRuntimeClass object.
    CRuntimeClass* pClass = CRuntimeClass::FromName(CVizoVisualThemes::GetDefaultClassName(3));
    ASSERT_NE(pClass, nullptr);
    EXPECT_EQ(pClass, RUNTIME_CLASS(CVizoVisualManager2003));
}

TEST_F(Vm2003Test, FlatHighlightOnlyWhenBothGradientsAreFlat)
{
    CVizoVisualManager2003* pVM = Make();
    ASSERT_NE(pVM, nullptr);
    pVM->m_clrHotFinish = pVM->m_clrHotStart = RGB(1, 2, 3);
    pVM->m_clrPressedFinish = pVM->m_clrPressedStart = RGB(4, 5, 6);
    EXPECT_TRUE(pVM->IsFlatHighlight());
    // The hot pair stays flat, so this alone shows that an uneven pressed pair is enough to end
    // the flat look.
    pVM->m_clrPressedStart = RGB(7, 8, 9);
    EXPECT_FALSE(pVM->IsFlatHighlight());
}

} // namespace
