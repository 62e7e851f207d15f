// The VS2012 family's colour model: bar palettes per class and style, the
// accent table and the desktop accent, the derived colours, the reduced-colour
// fallback, and the class-wide style switch.
#include "ThemeFixture.h"
#include "VmVS2012Double.h"

#include "VizoDrawManager.h"
#include "VizoVS2012ThemeStyles.h"

#include <climits>

namespace vs2012model_test {

using VS = CVizoVisualManagerVS2012;

// The tests assign the family's static settings directly, so m_guard is a fixture member: it
// exists from before SetUp until after TearDown and spans the whole test body. The registry value
// is handled apart from it, by the two static helpers and TearDown.
class VS2012ModelTest : public VizoThemeTest {
protected:
    CVsFamilySettingsGuard m_guard;

    // Returns void because ASSERT_EQ needs that; a failed assertion leaves this helper but not the
    // calling test. The value is replaced together with its type, so one row can turn the
    // REG_DWORD of the row before into a string or a binary. The size is in bytes.
    static void WriteColorization(DWORD type, const void* data, DWORD size)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(::RegCreateKeyW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\DWM", &hKey), ERROR_SUCCESS);
        ::RegSetValueExW(hKey, L"ColorizationColor", 0, type, static_cast<const BYTE*>(data), size);
        ::RegCloseKey(hKey);
    }
    // Opens the key without creating it: if there is no key, the value is already missing, which
    // is the state the caller wants.
    static void DeleteColorization()
    {
        HKEY hKey = nullptr;
        if (::RegOpenKeyW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\DWM", &hKey) == ERROR_SUCCESS) {
            ::RegDeleteValueW(hKey, L"ColorizationColor");
            ::RegCloseKey(hKey);
        }
    }
    void TearDown() override
    {
        // Every test that touches the value leaves the default behind.
        DWORD dw = kDefaultColorization;
        // Written whatever the test did, since the value may have been deleted or left with
        // another type; REG_DWORD puts back both type and data. This comes before the base
        // TearDown, so the derived clean-up runs first.
        WriteColorization(REG_DWORD, &dw, sizeof(dw));
        VizoThemeTest::TearDown();
    }
};

// One expected palette. The style is a plain int so that rows can hold numbers outside the
// enumeration, such as -1 and INT_MAX; the test casts it when it assigns the setting.
struct PaletteRow {
    int cls; // 0: VS2012, 1: VS2013, 2: VS2019
    int style;
    COLORREF face, text, shadow, hilite, dkShadow, light;
};

// The bar palette takes anything but light and dark as blue.
const PaletteRow kPalettes[] = {
    {0, 0, RGB(239, 239, 242), RGB(30, 30, 30), RGB(204, 206, 219), RGB(255, 255, 255), RGB(162, 164, 165),
     RGB(254, 254, 254)},
    {0, 1, RGB(45, 45, 48), RGB(241, 241, 241), RGB(120, 120, 120), RGB(104, 104, 104), RGB(190, 190, 190),
     RGB(90, 90, 90)},
    {0, 2, RGB(214, 219, 233), RGB(27, 41, 62), RGB(190, 195, 203), RGB(255, 255, 255), RGB(133, 145, 162),
     RGB(241, 243, 248)},
    {0, -1, RGB(214, 219, 233), RGB(27, 41, 62), RGB(190, 195, 203), RGB(255, 255, 255), RGB(133, 145, 162),
     RGB(241, 243, 248)},
    {0, INT_MAX, RGB(214, 219, 233), RGB(27, 41, 62), RGB(190, 195, 203), RGB(255, 255, 255), RGB(133, 145, 162),
     RGB(241, 243, 248)},
    {1, 0, RGB(239, 239, 242), RGB(30, 30, 30), RGB(204, 206, 219), RGB(255, 255, 255), RGB(162, 164, 165),
     RGB(254, 254, 254)},
    {1, 1, RGB(45, 45, 48), RGB(241, 241, 241), RGB(120, 120, 120), RGB(104, 104, 104), RGB(190, 190, 190),
     RGB(70, 70, 75)},
    {1, 2, RGB(214, 219, 233), RGB(27, 41, 62), RGB(190, 195, 203), RGB(252, 252, 252), RGB(133, 145, 162),
     RGB(220, 224, 236)},
    {2, 1, RGB(45, 45, 48), RGB(241, 241, 241), RGB(120, 120, 120), RGB(104, 104, 104), RGB(190, 190, 190),
     RGB(70, 70, 75)},
    {2, 2, RGB(204, 213, 240), RGB(30, 30, 30), RGB(188, 199, 221), RGB(247, 249, 254), RGB(148, 166, 202),
     RGB(226, 231, 245)},
    {2, 3, RGB(214, 219, 233), RGB(27, 41, 62), RGB(190, 195, 203), RGB(252, 252, 252), RGB(133, 145, 162),
     RGB(220, 224, 236)},
};

// Builds the manager for a row's class number; a number other than 1 or 2 gives VS2012.
// Construction alone writes the palette into the shared global data, so the style must be set
// before this call.
std::unique_ptr<CVizoVisualManagerVS2012> Make(int cls)
{
    if (cls == 1)
        return std::make_unique<CVs2013Double>();
    if (cls == 2)
        return std::make_unique<CVs2019Double>();
    return std::make_unique<CVs2012Double>();
}

// Walks the table in one process state, so each manager has to overwrite the palette left by the
// row before, for instance dark after light.
TEST_F(VS2012ModelTest, BarPaletteFollowsClassAndStyle)
{
    // Copied before the first manager of the loop is built: the window colours belong to the
    // system and must come through all the rows unchanged.
    const COLORREF clrWindow = GD().m_clrBarWindow, clrWindowText = GD().m_clrWindowText;
    for (const PaletteRow& row : kPalettes) {
        // Must come before Make, because the constructor reads the style and no later recompute is
        // asked for.
        VS::m_Style = static_cast<VS::Style>(row.style);
        auto vm = Make(row.cls);
        const CVizoGlobalData& gd = GD();
        SCOPED_TRACE(testing::Message() << "class " << row.cls << " style " << row.style);
        EXPECT_EQ(gd.m_clrBarFace, row.face);
        EXPECT_EQ(gd.m_clrBarText, row.text);
        EXPECT_EQ(gd.m_clrBarShadow, row.shadow);
        EXPECT_EQ(gd.m_clrBarHilite, row.hilite);
        EXPECT_EQ(gd.m_clrBarDkShadow, row.dkShadow);
        EXPECT_EQ(gd.m_clrBarLight, row.light);
        EXPECT_EQ(gd.m_clrBarWindow, clrWindow);
        EXPECT_EQ(gd.m_clrWindowText, clrWindowText);
        // The brush is a separate GDI object, so a correct m_clrBarFace does not prove it was
        // rebuilt. Painting with it and reading a pixel back does.
        CVmCanvas canvas(2, 2);
        canvas.DC()->FillRect(CRect(0, 0, 2, 2), &GD().m_brBarFace);
        EXPECT_EQ(canvas.At(1, 1), row.face) << "the bar-face brush follows the face";
        // Style 1 alone counts as dark; -1 and INT_MAX share the blue palette and are not dark.
        EXPECT_EQ(vm->IsDarkTheme(), row.style == 1);
    }
}

// Values 0 to 9 are the table. Numbers on either side of it, such as -2 and 10, fall back to the
// blue of entry 0 and do not index outside the table. The exception is -1, which gives RGB(0, 120,
// 215).
TEST_F(VS2012ModelTest, AccentTableAndUnknownValues)
{
    const struct {
        int value;
        COLORREF clr;
    } rows[] = {{0, RGB(0, 122, 204)},    {1, RGB(160, 80, 0)},    {2, RGB(51, 153, 51)},   {3, RGB(137, 164, 48)},
                {4, RGB(216, 0, 115)},    {5, RGB(247, 99, 12)},   {6, RGB(230, 113, 184)}, {7, RGB(162, 0, 255)},
                {8, RGB(229, 20, 0)},     {9, RGB(3, 131, 135)},   {-2, RGB(0, 122, 204)},  {10, RGB(0, 122, 204)},
                {0x7FFFFFFE, RGB(0, 122, 204)}, {INT_MIN, RGB(0, 122, 204)}, {-1, RGB(0, 120, 215)}};
    for (const auto& row : rows)
        EXPECT_EQ(VS::AccentColorToRGB(static_cast<VS::AccentColor>(row.value)), row.clr) << row.value;
}

// The desktop accent as the registry holds it: missing or malformed values
// give the system highlight, very light ones are darkened, alpha is ignored.
TEST_F(VS2012ModelTest, DesktopAccentFromTheRegistry)
{
    // Read at run time, because the highlight depends on the machine's colour scheme.
    const COLORREF clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF clrWhiteDarkened = CVizoDrawManager::ColorMakeDarker(RGB(255, 255, 255), 0.3, TRUE);
    // The registry DWORD holds red above green above blue, the reverse of a COLORREF. Here red and
    // blue are both 0x33, so the order does not show; 0xFF336699 in NeighbourStyleAndDesktopAccent
    // shows it. Zero is a real black and must not be taken for a missing value.
    const DWORD dwGreen = 0x00339933, dwWhite = 0xFFFFFFFF, dwZero = 0;
    const WORD wShort = 0x1234;
    // The text spells a valid number, yet the value must be refused for its type. With the
    // terminator it takes 22 bytes, so it is not too short.
    const wchar_t szText[] = L"0xFF339933";
    // A null data pointer marks the row that deletes the value instead of writing it.
    const struct {
        const char* what;
        DWORD type;
        const void* data;
        DWORD size;
        COLORREF clr;
    } rows[] = {{"any alpha", REG_DWORD, &dwGreen, 4, RGB(51, 153, 51)},
                {"black", REG_DWORD, &dwZero, 4, RGB(0, 0, 0)},
                {"very light", REG_DWORD, &dwWhite, 4, clrWhiteDarkened},
                {"a string", REG_SZ, szText, sizeof(szText), clrHighlight},
                {"too short", REG_BINARY, &wShort, 2, clrHighlight},
                {"missing", 0, nullptr, 0, clrHighlight}};
    for (const auto& row : rows) {
        if (row.data)
            WriteColorization(row.type, row.data, row.size);
        else
            DeleteColorization();
        EXPECT_EQ(VS::AccentColorToRGB(VS::AccentColorSystem), row.clr) << row.what;
        VS::m_AccentColor = VS::AccentColorSystem;
        // A colour no row expects. The static accent outlives each manager, so without this a
        // result left by the previous row could pass for a fresh one.
        VS::m_clrAccent = RGB(1, 2, 3);
        CVs2012Double vm;
        // The direct lookup above and this recompute are separate paths to the same colour; both
        // the static accent and the manager's own copy must agree with the row.
        vm.OnUpdateSystemColors();
        EXPECT_EQ(VS::m_clrAccent, row.clr) << row.what;
        EXPECT_EQ(vm.m_clrAccentGlobal, row.clr) << row.what;
    }
}

// Light, default accent: the dark accent's percentages, the grid selection
// tints, white text on the pressed fill; the dark style swaps the percentages.
TEST_F(VS2012ModelTest, DefaultAccentDerivedColours)
{
    // No style or accent is set here, so the figures rest on the defaults: light style and the
    // accent RGB(0, 122, 204).
    CVs2012Double vm;
    EXPECT_FALSE(vm.m_bLightAccent);
    // 140 percent per channel, cut to whole numbers and capped at 255: 122 gives 170 and 204 gives
    // 285, so 255. The next two lines are 115 percent (140, 234) and 75 percent (91, 153).
    EXPECT_EQ(vm.m_clrAccentHighlight, RGB(0, 170, 255));
    EXPECT_EQ(vm.m_clrAccentLight, RGB(0, 140, 234));
    EXPECT_EQ(vm.m_clrAccentText, RGB(0, 91, 153));
    EXPECT_EQ(vm.m_clrHighlight, RGB(188, 228, 255)) << "grid selection";
    EXPECT_EQ(vm.m_clrLightHighlight, RGB(229, 244, 255)) << "inactive grid selection";
    EXPECT_EQ(vm.m_clrHighlightText, RGB(30, 30, 30));
    // The pressed fill is the accent itself, which is not a light one, hence the white text on the
    // next line.
    EXPECT_EQ(vm.m_highlightPressedColor, RGB(0, 122, 204));
    EXPECT_EQ(vm.m_clrPressedText, RGB(255, 255, 255));
    EXPECT_EQ(vm.m_highlightColor, RGB(254, 254, 254));
    EXPECT_EQ(vm.m_clrFocusedBorder, RGB(0, 122, 204));
    EXPECT_EQ(vm.m_clrWorkspace, RGB(204, 206, 219));
    EXPECT_EQ(vm.m_clrDialogBottomArea, CVizoDrawManager::ColorMakeDarker(RGB(239, 239, 242), 0.05));
    EXPECT_EQ(vm.m_clrGripper, RGB(239, 239, 242));
    EXPECT_EQ(vm.m_clrAccentGlobal, RGB(0, 122, 204));
    EXPECT_DOUBLE_EQ(vm.m_dblFadedImageRatio, 0.8);
    EXPECT_EQ(vm.GetCaptionAccentColor(), RGB(0, 122, 204));
    EXPECT_EQ(vm.GetAccentContrastTextColor(), RGB(255, 255, 255));

    VS::SetStyle(VS::VS2012_Dark);
    // Nothing here makes vm the active manager, and SetStyle recomputes the active one, so vm has
    // to be told. Reusing the same object also shows that a recompute replaces the light style's
    // values.
    vm.OnUpdateSystemColors();
    // 75 percent is now the highlight, RGB(0, 91, 153), and 140 percent the text, RGB(0, 170,
    // 255): the light style's pair exchanged.
    EXPECT_EQ(vm.m_clrAccentHighlight, CVizoDrawManager::ScaleColorPercent(RGB(0, 122, 204), 75));
    EXPECT_EQ(vm.m_clrAccentText, CVizoDrawManager::ScaleColorPercent(RGB(0, 122, 204), 140));
    // The dark style has no pale tint for the grid selection; it takes the accent highlight as it
    // is.
    EXPECT_EQ(vm.m_clrHighlight, vm.m_clrAccentHighlight);
    EXPECT_EQ(vm.m_clrHighlightText, RGB(218, 218, 218));
    EXPECT_EQ(vm.m_clrLightHighlight, RGB(90, 90, 90));
    EXPECT_DOUBLE_EQ(vm.m_dblFadedImageRatio, 1.1);
    EXPECT_EQ(vm.m_clrTextDisabled, RGB(120, 120, 120));
}

// A light accent darkens instead; its pressed text stays the bar text in
// light and blue and turns near-black in dark.
TEST_F(VS2012ModelTest, LightAccentPressedText)
{
    // Custom means that m_clrAccent is taken as given instead of being looked up. Both statics
    // have to be in place before a manager is built.
    VS::m_AccentColor = VS::AccentColorCustom;
    VS::m_clrAccent = RGB(230, 200, 150);
    const struct {
        VS::Style style;
        COLORREF text;
    } rows[] = {{VS::VS2012_Light, RGB(30, 30, 30)}, {VS::VS2012_Dark, RGB(10, 10, 10)}};
    for (const auto& row : rows) {
        VS::m_Style = row.style;
        // Built inside the loop, after the style is set, so the constructor does the whole
        // computation for that style.
        CVs2012Double vm;
        EXPECT_TRUE(vm.m_bLightAccent);
        EXPECT_EQ(VS::m_clrAccent, RGB(230, 200, 150)) << "a custom accent is kept";
        EXPECT_EQ(vm.m_clrPressedText, row.text) << row.style;
        // The factors 0.1 and 0.5 hold in both styles, unlike the percentages of a dark accent,
        // which trade places between light and dark.
        EXPECT_EQ(vm.m_clrAccentHighlight, CVizoDrawManager::ColorMakeDarker(RGB(230, 200, 150), 0.1));
        EXPECT_EQ(vm.m_clrAccentText, CVizoDrawManager::ColorMakeDarker(RGB(230, 200, 150), 0.5));
        // With a light accent the border takes the strongly darkened text colour; with the dark
        // default accent it is the accent itself.
        EXPECT_EQ(vm.m_clrFocusedBorder, vm.m_clrAccentText);
        // Near-black in both styles, so in the light style it differs from the pressed text, which
        // is the bar text RGB(30, 30, 30).
        EXPECT_EQ(vm.GetAccentContrastTextColor(), RGB(10, 10, 10));
    }
    // Blue presses on pale gold: the bar text, whatever the accent.
    VS::m_Style = VS::VS2012_Blue;
    // The light custom accent is still set, which is what makes this a check that blue ignores it.
    CVs2012Double blue;
    EXPECT_EQ(blue.m_clrPressedText, RGB(27, 41, 62));
}

// The blue style's fixed VS2010-like highlights, and what VS2013 keeps of them.
TEST_F(VS2012ModelTest, BlueStyleAcrossTheFamily)
{
    // Set once for the three blocks. Each block ends its manager's life before the next one writes
    // the shared global data.
    VS::m_Style = VS::VS2012_Blue;
    {
        CVs2012Double vm;
        EXPECT_EQ(vm.m_highlightColor, RGB(255, 240, 208));
        EXPECT_EQ(vm.m_highlightPressedColor, RGB(255, 232, 166));
        EXPECT_EQ(vm.m_barBackColor, RGB(208, 215, 236));
        EXPECT_EQ(vm.m_clrWorkspace, RGB(41, 58, 86));
        EXPECT_EQ(vm.m_clrToolBarBorder, RGB(220, 224, 236));
        // VS2013 expects 252 per channel here, the same difference as between the two classes'
        // hilite values in the palette table.
        EXPECT_EQ(vm.m_clrWindow, RGB(255, 255, 255));
        EXPECT_EQ(vm.m_clrAutoHideButtonStrip, RGB(77, 96, 130));
    }
    {
        CVs2013Double vm;
        EXPECT_EQ(vm.m_highlightColor, RGB(253, 244, 191));
        EXPECT_EQ(vm.m_highlightPressedColor, RGB(255, 242, 157));
        // Left from the VS2012 pass.
        EXPECT_EQ(vm.m_clrTabHighlight, CVizoDrawManager::ColorSetLightness(RGB(255, 240, 208), 0.97));
        // This equals VS2012's pressed fill, not VS2013's own RGB(255, 242, 157). VS2013 runs the
        // VS2012 computation first and then replaces only some colours, so moving its own values
        // ahead of that pass would change this tab.
        EXPECT_EQ(vm.m_clrTabActive, RGB(255, 232, 166));
        EXPECT_EQ(vm.m_clrWindow, RGB(252, 252, 252));
        EXPECT_EQ(vm.m_clrTextDisabled, RGB(128, 128, 128));
        // The accent stays in use in the blue style, here for the active strip.
        EXPECT_EQ(vm.m_clrAutoHideButtonStripActive, RGB(0, 122, 204));
        EXPECT_EQ(vm.m_clrComboDropButtonDown, RGB(253, 244, 191));
    }
    {
        CVs2019Double vm;
        EXPECT_EQ(vm.m_clrBlueTabActive, RGB(245, 204, 132));
        EXPECT_EQ(vm.m_clrBlueCaption, RGB(64, 86, 141));
        EXPECT_EQ(vm.m_clrBlueComboBorder, RGB(229, 195, 101));
        EXPECT_EQ(vm.m_clrWorkspace, RGB(93, 107, 153));
        EXPECT_EQ(vm.m_clrPressedText, RGB(30, 30, 30)) << "white presses never take light text";
        // Not the same as m_clrBlueCaption above: green is 80 here and 86 there. They are two
        // separate values.
        EXPECT_EQ(vm.GetCaptionAccentColor(), RGB(64, 80, 141));
        // Set after construction and with no recompute, so the getter has to read the static at
        // each call. A set colour wins over the style's own.
        VS::m_clrCaptionAccent = RGB(200, 0, 0);
        EXPECT_EQ(vm.GetCaptionAccentColor(), RGB(200, 0, 0));
    }
    // Cleared before the light checks, since the override would otherwise be returned there in
    // place of the accent.
    VS::m_clrCaptionAccent = kNone;
    VS::m_Style = VS::VS2012_Light;
    CVs2019Double light;
    // The three blue-only colours hold kNone outside the blue style, so code that uses them must
    // check the style or the value first.
    EXPECT_EQ(light.m_clrBlueTabActive, kNone);
    EXPECT_EQ(light.m_clrBlueCaption, kNone);
    EXPECT_EQ(light.m_clrBlueComboBorder, kNone);
    EXPECT_EQ(light.GetCaptionAccentColor(), RGB(0, 122, 204));
    EXPECT_EQ(light.m_highlightColor, RGB(201, 222, 245)) << "VS2013's light hover";
}

// Styles outside 0-2: a blue palette with the light set-up; the XP bar
// background is the third, neutral value.
TEST_F(VS2012ModelTest, UnknownStyleNumbers)
{
    // The numbers next to the known range on both sides, and the largest int.
    for (int style : {-1, 3, INT_MAX}) {
        VS::m_Style = static_cast<VS::Style>(style);
        CVs2012Double vm;
        EXPECT_FALSE(vm.IsDarkTheme()) << style;
        EXPECT_EQ(vm.m_barBackColor, RGB(233, 236, 238)) << style;
        EXPECT_EQ(vm.m_highlightPressedColor, RGB(0, 122, 204)) << style;
        // The hover fill is the palette's light colour. The light style gives 254 per channel by
        // the same rule; here the palette is blue, so the result is RGB(241, 243, 248).
        EXPECT_EQ(vm.m_highlightColor, RGB(241, 243, 248)) << style << ": the blue palette's light";
    }
}

// 8 bits per pixel and a high-contrast scheme: the parent's palette and
// colours, no dialog brush, and the model untouched.
TEST_F(VS2012ModelTest, ReducedColourModesFallBack)
{
    for (int mode = 1; mode <= 2; mode++) {
        if (mode == 1)
            UseBitsPerPixel(8);
        else
            UseBlackHighContrast();
        CVizoVisualManager::GetActive();
        // Dark is chosen because its bar face, RGB(45, 45, 48), is far from the usual button face,
        // so a fallback that failed would show.
        VS::m_Style = VS::VS2012_Dark;
        CVs2012Double vm;
        EXPECT_EQ(GD().m_clrBarFace, ::GetSysColor(COLOR_BTNFACE)) << mode;
        // A null handle means the brush was never created. Drawing code must not count on these
        // brushes in the reduced modes.
        EXPECT_EQ(vm.m_brDialogBackground.GetSafeHandle(), nullptr) << mode;
        EXPECT_EQ(vm.m_brAccent.GetSafeHandle(), nullptr) << mode;
        EXPECT_EQ(vm.m_clrAccentText, kNone) << mode;
        // Neither the light style's 0.8 nor the dark style's 1.1: the family's computation has not
        // run.
        EXPECT_DOUBLE_EQ(vm.m_dblFadedImageRatio, 1.0) << mode;
        CVs2019Double vm19;
        EXPECT_EQ(vm19.m_clrBlueTabActive, kNone) << mode;
    }
}

TEST_F(VS2012ModelTest, ConstructionSettings)
{
    CVs2012Double vm;
    EXPECT_TRUE(vm.m_connectMenuToButton);
    EXPECT_TRUE(vm.m_bRibbonButtonBorder);
    EXPECT_FALSE(vm.m_bRoundedTabs);
    EXPECT_TRUE(vm.m_bProgressBarFrame);
    EXPECT_FALSE(vm.m_bRibbonProgressBar);
    EXPECT_EQ(vm.m_pNonClientWnd, nullptr);
    // Paired with the expected numbers by position, so both lists must change together: index 4,
    // for example, is m_nTasksHorzOffset and expects 20. A failure prints the index.
    const int spacing[] = {vm.m_nVertMargin,          vm.m_nHorzMargin,          vm.m_nGroupVertOffset,
                           vm.m_nGroupCaptionVertOffset, vm.m_nTasksHorzOffset,   vm.m_nTasksIconHorzOffset,
                           vm.m_nTasksIconVertOffset, vm.m_nTasksTextOffset,      vm.m_nTasksCaptionHorzOffset};
    const int expected[] = {1, 0, 0, 0, 20, 2, 3, 9, 0};
    for (size_t i = 0; i < std::size(spacing); i++)
        EXPECT_EQ(spacing[i], expected[i]) << i;
    // These two metrics are inherited, so they are compared with a fresh parent instead of fixed
    // numbers.
    CVizoVisualManagerVS2010 parent;
    EXPECT_EQ(vm.m_nGroupCaptionHeight, parent.m_nGroupCaptionHeight) << "kept";
    EXPECT_EQ(vm.m_nGroupCaptionHorzOffset, parent.m_nGroupCaptionHorzOffset) << "kept";
    // The frame brush exists only when m_clrCustomFrame holds a colour; the next test sets one.
    EXPECT_EQ(vm.m_brFrame.GetSafeHandle(), nullptr) << "no custom frame colour";
}

// Custom colours keep their low 24 bits; the gripper pattern puts two dots
// of sixteen in the text colour.
TEST_F(VS2012ModelTest, CustomFrameAndGripperBrushes)
{
    // Set before construction, which creates the brush. GDI gives the top byte of a COLORREF a
    // meaning of its own (2 marks a palette-relative colour), so it has to be masked off:
    // 0x02123456 becomes 0x123456.
    VS::m_clrCustomFrame = 0x02123456;
    CVs2012Double vm;
    CVmCanvas canvas(8, 8);
    canvas.DC()->FillRect(CRect(0, 0, 8, 8), &vm.m_brFrame);
    EXPECT_EQ(canvas.At(3, 3), 0x123456u);

    CVmCanvas dots(4, 4);
    // A monochrome pattern brush has no colours of its own: it takes the text and background
    // colours of the DC at the time of the fill. Counting the 16 pixels, 2 and 14, keeps the check
    // independent of the brush origin.
    dots.DC()->SetTextColor(RGB(255, 0, 0));
    dots.DC()->SetBkColor(RGB(0, 0, 255));
    dots.DC()->FillRect(CRect(0, 0, 4, 4), &vm.m_gripperRowsBrush);
    EXPECT_EQ(dots.Count(RGB(255, 0, 0)), 2);
    EXPECT_EQ(dots.Count(RGB(0, 0, 255)), 14);
}

// SetStyle recomputes only a live manager of the family.
TEST_F(VS2012ModelTest, SetStyleRecomputesOnlyTheFamily)
{
    // Starts with no live manager, so SetStyle can do no more than store the number.
    CVizoVisualManager::DestroyActive(FALSE);
    VS::SetStyle(VS::VS2012_Dark);
    EXPECT_EQ(VS::GetStyle(), VS::VS2012_Dark);
    EXPECT_EQ(CVizoVisualManagerBase::GetActive(), nullptr) << "no manager made";

    // VS2010 is the family's parent class but not a member of it, so it must not react to a style
    // change.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerVS2010));
    CVizoVisualManager::GetActive();
    const COLORREF clrFace = GD().m_clrBarFace;
    VS::SetStyle(VS::VS2012_Blue);
    EXPECT_EQ(GD().m_clrBarFace, clrFace) << "another family is left alone";

    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerVS2013));
    CVizoVisualManager::GetActive();
    // The blue stored while VS2010 was active is picked up now. The value also tells the classes
    // apart: VS2012's blue would give RGB(241, 243, 248).
    EXPECT_EQ(GD().m_clrBarLight, RGB(220, 224, 236));
    VS::SetStyle(VS::VS2012_Dark);
    EXPECT_EQ(GD().m_clrBarFace, RGB(45, 45, 48));
    // VS2012's dark value is 90 per channel, so this shows that the recompute reached VS2013's own
    // override.
    EXPECT_EQ(GD().m_clrBarLight, RGB(70, 70, 75));
    EXPECT_TRUE(CVizoVisualManager::GetActive()->IsDarkTheme());
}

// The look switch finds the three classes by name.
TEST_F(VS2012ModelTest, ClassesFoundByName)
{
    for (const char* name : {"CVizoVisualManagerVS2012", "CVizoVisualManagerVS2013", "CVizoVisualManagerVS2019"}) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(name);
        // An assertion, because the next line dereferences the pointer.
        ASSERT_NE(pClass, nullptr) << name;
        EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CVizoVisualManagerVS2010))) << name;
    }
}

} // namespace vs2012model_test

namespace vs2012model_test {

// The foundation's neighbour: the look switch's style number reaches a live
// manager; the accent pair maps -1 to the desktop accent, which a new
// colorization colour then changes.
TEST_F(VS2012ModelTest, NeighbourStyleAndDesktopAccent)
{
    // Declared before the scope that refers to it, so it is destroyed after the scope has ended.
    CVizoVS2012ThemeStyles styles;
    CVizoNeighbourScope<CVizoRecentThemeStyles> scope(styles);
    EXPECT_FALSE(VizoRecentThemeNeighbour::Get().IsVS2012ManagerActive());
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerVS2019));
    CVizoVisualManager::GetActive();
    EXPECT_TRUE(VizoRecentThemeNeighbour::Get().IsVS2012ManagerActive());

    VizoRecentThemeNeighbour::Get().SetVS2012Style(VS::VS2012_Blue);
    // VS2012 and VS2013 have RGB(214, 219, 233) here, so the value confirms both the style and the
    // live class.
    EXPECT_EQ(GD().m_clrBarFace, RGB(204, 213, 240)) << "VS2019's blue palette, at once";

    // The 0x05 in the top byte must be dropped, as the getter below shows.
    VizoRecentThemeNeighbour::Get().SetVS2012AccentColor(RGB(200, 30, 30) | 0x05000000);
    EXPECT_EQ(VS::m_AccentColor, VS::AccentColorCustom);
    EXPECT_EQ(VizoRecentThemeNeighbour::Get().GetVS2012AccentColor(), RGB(200, 30, 30));

    VizoRecentThemeNeighbour::Get().SetVS2012AccentColor(kNone);
    // The getter reports the choice, kNone, and not the colour it currently resolves to.
    EXPECT_EQ(VizoRecentThemeNeighbour::Get().GetVS2012AccentColor(), kNone);
    UseDwmAccent(0xFF336699, 1);
    // The change is announced first and the manager recomputed after it, so that the new colour is
    // the one the recompute finds. 0xFF336699 has alpha on top, then red, green and blue, giving
    // RGB(0x33, 0x66, 0x99).
    GD().OnSettingChange(L"ImmersiveColorSet");
    CVizoVisualManager::GetActive()->OnUpdateSystemColors();
    EXPECT_EQ(VS::m_clrAccent, RGB(0x33, 0x66, 0x99));
    // The cast holds because the active class set above, VS2019, derives from VS2012.
    EXPECT_EQ(static_cast<CVizoVisualManagerVS2012*>(CVizoVisualManager::GetActive())->m_clrPlannerTodayCaption,
              RGB(0x33, 0x66, 0x99));
}

} // namespace vs2012model_test
