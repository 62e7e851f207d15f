// The application's four looks, Blue, Gray, White and Black: each made the
// way the look switch makes it, with its palette, caption band, accent and
// the colours the looks' windows read.
#include "Office2013Fixture.h"

#include "VizoCaptionButton.h"
#include "VizoGridCtrl.h"
#include "VizoMenuImages.h"
#include "VizoRecentThemeStyles.h"
#include "VizoToolBarImages.h"
#include "VizoVisualManagerXP.h"
#include "VizoVisualThemes.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace office2016looks_test {

constexpr COLORREF kNone = static_cast<COLORREF>(-1);

struct LookRow {
    const char* name;
    int nStyle;
    COLORREF face, text, shadow, highlight, dkShadow, light;
    COLORREF captionBand; // -1: no band
    COLORREF accent;
    BOOL bDark;
    int nVS2012Style, n2013Style;
    COLORREF statusBar; // -1: not the looks' own
};

const LookRow kLooks[] = {
    {"Blue", 0, RGB(230, 230, 230), RGB(70, 70, 70), RGB(205, 205, 205), RGB(253, 253, 253), RGB(171, 171, 171),
     RGB(241, 241, 241), RGB(43, 87, 154), RGB(43, 87, 154), FALSE, 0, 0, RGB(241, 241, 241)},
    {"Gray", 1, RGB(171, 171, 171), RGB(38, 38, 38), RGB(68, 68, 68), RGB(212, 212, 212), RGB(48, 48, 48),
     RGB(153, 153, 153), RGB(68, 68, 68), RGB(43, 87, 154), TRUE, 0, 0, RGB(85, 85, 85)},
    {"White", 2, RGB(255, 255, 255), RGB(59, 59, 59), RGB(238, 238, 238), RGB(255, 255, 255), RGB(162, 162, 162),
     RGB(255, 255, 255), kNone, RGB(43, 87, 154), FALSE, 0, 0, kNone},
    {"Black", 3, RGB(54, 54, 54), RGB(233, 233, 233), RGB(64, 64, 64), RGB(67, 67, 67), RGB(98, 98, 98),
     RGB(72, 72, 72), RGB(10, 10, 10), RGB(0, 122, 204), TRUE, 1, 2, RGB(85, 85, 85)},
};

class Office2016LooksTest : public OfficeThemeTest {};

TEST_F(Office2016LooksTest, EachLookHasItsPaletteBandAccentAndStyles)
{
    for (const LookRow& row : kLooks) {
        SCOPED_TRACE(row.name);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        const CVizoGlobalData& gd = GD();
        EXPECT_EQ(gd.m_clrBarFace, row.face);
        EXPECT_EQ(gd.m_clrBarText, row.text);
        EXPECT_EQ(gd.m_clrBarShadow, row.shadow);
        EXPECT_EQ(gd.m_clrBarHilite, row.highlight);
        EXPECT_EQ(gd.m_clrBarDkShadow, row.dkShadow);
        EXPECT_EQ(gd.m_clrBarLight, row.light);
        EXPECT_EQ(BrushColor(gd.m_brBarFace), row.face);

        EXPECT_EQ(vm.m_clrAccent, row.accent);
        EXPECT_EQ(vm.IsDarkTheme(), row.bDark);
        EXPECT_EQ(vm.IsCaptionAreaColored(), row.captionBand != kNone);
        EXPECT_EQ(BrushColor(vm.m_brRibbonCaptionArea), row.captionBand);
        if (row.captionBand != kNone)
            EXPECT_EQ(vm.m_clrRibbonCaptionArea, row.captionBand);
        EXPECT_TRUE(vm.IsFlatHighlight());

        // The close buttons are red in every look.
        EXPECT_EQ(BrushColor(vm.m_brCloseButtonHot), RGB(232, 17, 35));
        EXPECT_EQ(BrushColor(vm.m_brCloseButtonPressed), RGB(241, 112, 122));
        if (row.statusBar != kNone)
            EXPECT_EQ(BrushColor(COfficePeek::StatusBrush(vm)), row.statusBar);

        // The constructor's styles are the ones in force after the switch.
        EXPECT_EQ(CVizoVisualManager2016::GetStyle(), row.nStyle);
        EXPECT_EQ(CVizoVisualManagerVS2012::GetStyle(), row.nVS2012Style);
        EXPECT_EQ(CVizoVisualManager2013::GetStyle(), row.n2013Style);
    }
}

TEST_F(Office2016LooksTest, BlueLookColours)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    EXPECT_FALSE(vm.m_bLightAccent);
    EXPECT_EQ(vm.m_clrCaptionText, RGB(253, 253, 253));
    EXPECT_EQ(vm.m_clrCaptionTextInactive, RGB(205, 205, 205));
    EXPECT_EQ(COfficePeek::Highlight(vm), RGB(207, 207, 207));
    EXPECT_EQ(COfficePeek::LightFace(vm), COfficePeek::Highlight(vm));
    EXPECT_EQ(COfficePeek::Separator(vm), RGB(213, 213, 213));
    EXPECT_EQ(vm.m_clrRibbonHorzSeparator, RGB(255, 255, 255));
    EXPECT_EQ(vm.m_clrTabActive, CVizoDrawManager::ColorMakeDarker(RGB(43, 87, 154), 0.1));
}

TEST_F(Office2016LooksTest, GrayAndBlackTakeTheirOwnRows)
{
    CVizoVisualManager2016& gray = Look2016(CVizoVisualManager2016::Office2016_Gray);
    EXPECT_EQ(gray.m_clrAccentHighlight, CVizoDrawManager::ColorSetLightness(RGB(43, 87, 154), 0.75));
    EXPECT_EQ(COfficePeek::BarBack(gray), RGB(240, 240, 240));
    EXPECT_EQ(gray.m_clrDialogBkgnd, RGB(106, 106, 106));
    EXPECT_EQ(COfficePeek::AccentGlobal(gray), RGB(68, 68, 68));
    EXPECT_EQ(gray.GetDialogTextColor(nullptr), RGB(240, 240, 240));

    CVizoVisualManager2016& black = Look2016(CVizoVisualManager2016::Office2016_Black);
    EXPECT_EQ(black.m_clrInactiveFrameBorder, RGB(10, 10, 10));
    EXPECT_EQ(black.m_clrCaptionText, RGB(233, 233, 233));
    EXPECT_EQ(COfficePeek::Highlight(black), RGB(87, 87, 87));
    EXPECT_EQ(black.m_clrWindow, CVizoDrawManager::ColorMakeDarker(RGB(54, 54, 54), 0.1));
    EXPECT_EQ(COfficePeek::AccentGlobal(black), RGB(64, 64, 64));
}

TEST_F(Office2016LooksTest, GrayStylesBeforeAndAfterTheNewManager)
{
    // A live 2016 manager recomputed by the setter uses dark gray ...
    Look2016(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Gray);
    EXPECT_EQ(CVizoVisualManager2013::GetStyle(), CVizoVisualManager2013::Office2013_DarkGray);
    EXPECT_EQ(GD().m_clrBarFace, RGB(171, 171, 171));
    // ... the manager the switch makes next resets it to white.
    CVizoVisualManager::DestroyActive(FALSE);
    Activate<CVizoVisualManager2016>(RUNTIME_CLASS(CVizoVisualManager2016));
    EXPECT_EQ(CVizoVisualManager2016::GetStyle(), CVizoVisualManager2016::Office2016_Gray);
    EXPECT_EQ(CVizoVisualManager2013::GetStyle(), CVizoVisualManager2013::Office2013_White);
    EXPECT_EQ(CVizoVisualManagerVS2012::GetStyle(), CVizoVisualManagerVS2012::VS2012_Light);
}

TEST_F(Office2016LooksTest, LookSwitchReachesTheSettersThroughTheNeighbour)
{
    // Look 26 with a 2016 manager live: recomputed in dark gray at once.
    Look2016(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualThemes::ApplyThemeStyle(26);
    CVizoRecentThemeStyles& styles = VizoRecentThemeNeighbour::Get();
    EXPECT_EQ(styles.Get2016Style(), 1);
    EXPECT_EQ(styles.Get2013Style(), 2);
    EXPECT_EQ(styles.GetVS2012Style(), 0);
    EXPECT_EQ(GD().m_clrBarFace, RGB(171, 171, 171));
    EXPECT_TRUE(styles.IsVS2012ManagerActive());
    // After the switch's new manager: 2013 white.
    CVizoVisualManager::DestroyActive(FALSE);
    Activate<CVizoVisualManager2016>(RUNTIME_CLASS(CVizoVisualManager2016));
    EXPECT_EQ(styles.Get2016Style(), 1);
    EXPECT_EQ(styles.Get2013Style(), 0);
    EXPECT_EQ(styles.GetVS2012Style(), 0);

    // Look 28 (Black): VS2012 dark, 2013 dark gray.
    CVizoVisualThemes::ApplyThemeStyle(28);
    EXPECT_EQ(styles.GetVS2012Style(), 1);
    EXPECT_EQ(styles.Get2013Style(), 2);

    // Accent: -1 follows the desktop, another colour is custom and kept.
    styles.SetVS2012AccentColor(0x11223344);
    EXPECT_EQ(CVizoVisualManagerVS2012::m_AccentColor, CVizoVisualManagerVS2012::AccentColorCustom);
    EXPECT_EQ(styles.GetVS2012AccentColor(), RGB(0x44, 0x33, 0x22));
    styles.SetVS2012AccentColor(static_cast<COLORREF>(-1));
    EXPECT_EQ(CVizoVisualManagerVS2012::m_AccentColor, CVizoVisualManagerVS2012::AccentColorSystem);
    EXPECT_EQ(styles.GetVS2012AccentColor(), static_cast<COLORREF>(-1));
}

TEST_F(Office2016LooksTest, StyleOutsideTheFourIsStoredWithoutAPalette)
{
    for (int nStyle : {4, -1}) {
        SCOPED_TRACE(nStyle);
        CVizoVisualManager2016& white = Look2016(CVizoVisualManager2016::Office2016_White);
        (void)white;
        CVizoVisualManager2016::SetStyle(static_cast<CVizoVisualManager2016::Style>(nStyle));
        EXPECT_EQ(static_cast<int>(CVizoVisualManager2016::GetStyle()), nStyle);
        EXPECT_EQ(CVizoVisualManager2013::GetStyle(), CVizoVisualManager2013::Office2013_White);
        EXPECT_EQ(CVizoVisualManagerVS2012::GetStyle(), CVizoVisualManagerVS2012::VS2012_Light);
        // A new manager keeps the 2013 white palette and takes the Gray column.
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoVisualManager2016& vm = Activate<CVizoVisualManager2016>(RUNTIME_CLASS(CVizoVisualManager2016));
        EXPECT_EQ(GD().m_clrBarFace, RGB(255, 255, 255));
        EXPECT_EQ(COfficePeek::BarBack(vm), RGB(240, 240, 240));
        EXPECT_FALSE(vm.IsDarkTheme());
    }
}

// The caption band's colour: the accent in Blue, Shadow in Gray and Black,
// none in White (the band is not coloured there).
TEST_F(Office2016LooksTest, CaptionAreaColourPerLook)
{
    const struct {
        int nStyle;
        COLORREF clr; // kNone: Shadow
        bool bNone;
    } rows[] = {{CVizoVisualManager2016::Office2016_Blue, RGB(43, 87, 154), false},
                {CVizoVisualManager2016::Office2016_Gray, kNone, false},
                {CVizoVisualManager2016::Office2016_White, kNone, true},
                {CVizoVisualManager2016::Office2016_Black, kNone, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nStyle);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        const COLORREF clr = row.bNone ? kNone : row.clr != kNone ? row.clr : GD().m_clrBarShadow;
        EXPECT_EQ(vm.GetCaptionAreaColor(), clr);
        EXPECT_EQ(vm.IsGridRowFillFullWidth(), FALSE);
    }
    EXPECT_EQ(Look2013(CVizoVisualManager2013::Office2013_White).GetCaptionAreaColor(), kNone);
}

TEST_F(Office2016LooksTest, CaptionAccentColoursTheStatusBarOutsideWhite)
{
    COfficePeek::SetCaptionAccent(0x7F102030); // the high byte is dropped
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Gray);
    EXPECT_EQ(BrushColor(COfficePeek::StatusBrush(vm)), RGB(0x30, 0x20, 0x10));
}

// ---- the fallback condition ----

TEST_F(Office2016LooksTest, FallbackLeavesTheLooksToTheBase)
{
    for (int nMode : {3, 1, 2}) { // black last: its colours stay until tear-down
        SCOPED_TRACE(nMode);
        if (nMode == 1) {
            UseBitsPerPixel(8);
        } else if (nMode == 2) {
            UseBlackHighContrast();
        } else {
            // High contrast over the light window colour: the white scheme.
            PlatformSetHighContrast(TRUE);
            Rebuild();
            ASSERT_TRUE(GD().m_bIsWhiteHighContrast);
        }
        CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
        EXPECT_NE(GD().m_clrBarFace, RGB(230, 230, 230));
        EXPECT_FALSE(vm.IsCaptionAreaColored());
        EXPECT_EQ(vm.m_brCloseButtonHot.GetSafeHandle(), nullptr);
        EXPECT_EQ(vm.m_brRibbonCaptionArea.GetSafeHandle(), nullptr);
        // The grid keeps the base answers; White's rows fill the full width
        // as 2013's do here, the coloured looks' do not.
        EXPECT_EQ(vm.OnFillGridRowItemSelection(nullptr, nullptr, CRect(), FALSE, FALSE), kNone);
        EXPECT_FALSE(vm.IsGridRowFillFullWidth());
        EXPECT_EQ(vm.GetCaptionAreaColor(), kNone);
        CVizoVisualManager::DestroyActive(FALSE);
        EXPECT_TRUE(Look2016(CVizoVisualManager2016::Office2016_White).IsGridRowFillFullWidth());
        CVizoVisualManager::DestroyActive(FALSE);
        PlatformSetHighContrast(FALSE);
        PlatformSetBitsPerPixel(32);
        Rebuild();
    }
}

// ---- drawing ----

TEST_F(Office2016LooksTest, CloseCaptionButtonIsRedWithAWhiteGlyphInEveryLook)
{
    for (const LookRow& row : kLooks) {
        SCOPED_TRACE(row.name);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        struct {
            BOOL bPushed;
            COLORREF fill;
        } const states[] = {{FALSE, RGB(232, 17, 35)}, {TRUE, RGB(241, 112, 122)}};
        for (const auto& st : states) {
            CVmCanvas canvas(40, 30);
            CVizoCaptionButton button(CVizoCaptionButton::HitClose);
            button.SetRect(CRect(5, 5, 35, 25));
            button.m_bFocused = TRUE;
            button.m_bPushed = st.bPushed;
            vm.OnDrawCaptionButton(canvas.DC(), &button, TRUE, TRUE, FALSE, FALSE, CVizoMenuImages::IdClose);
            EXPECT_EQ(canvas.At(6, 6), st.fill);
            EXPECT_EQ(canvas.At(4, 4), kBack);
            EXPECT_EQ(canvas.At(35, 25), kBack);
            EXPECT_GT(canvas.Count(RGB(255, 255, 255)), 0);
        }
    }
}

TEST_F(Office2016LooksTest, PaneCaptionButtonsFollowTheLook)
{
    struct Row {
        int nStyle;
        COLORREF hot; // a hot minimise-like button, not pushed
    };
    CVizoVisualManager2016& blue = Look2016(CVizoVisualManager2016::Office2016_Blue);
    const Row rows[] = {{0, blue.m_clrAccentHighlight}};
    for (const Row& row : rows) {
        CVmCanvas canvas(30, 30);
        CVizoCaptionButton button(CVizoCaptionButton::HitPin);
        button.SetRect(CRect(0, 0, 20, 20));
        button.m_bFocused = TRUE;
        blue.OnDrawCaptionButton(canvas.DC(), &button, TRUE, TRUE, FALSE, FALSE, -1);
        EXPECT_EQ(canvas.At(1, 1), row.hot);
    }
    // Disabled buttons are not filled.
    CVmCanvas canvas(30, 30);
    CVizoCaptionButton button(CVizoCaptionButton::HitPin);
    button.SetRect(CRect(0, 0, 20, 20));
    button.m_bFocused = TRUE;
    blue.OnDrawCaptionButton(canvas.DC(), &button, TRUE, TRUE, FALSE, TRUE, -1);
    EXPECT_EQ(canvas.At(1, 1), kBack);
}

// Check boxes and radio buttons on the look's dialog: the box is white
// wherever the look's VS2012 style is light ("Gray" too, though it answers
// IsDarkTheme), and the tick and the dot stand out from what lies under them.
TEST_F(Office2016LooksTest, CheckBoxesAndRadiosStandOutOnTheLooksDialogs)
{
    auto luma = [](COLORREF c) { return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000; };
    for (const LookRow& row : kLooks) {
        SCOPED_TRACE(row.name);
        CVizoVisualManager2016& vm = Look2016(row.nStyle);
        const COLORREF clrBack = vm.m_clrDialogBkgnd;
        const COLORREF clrInside = row.nVS2012Style == 1 ? clrBack : RGB(255, 255, 255);

        CVmCanvas box(20, 20, clrBack);
        vm.DrawCheckBox(box.DC(), CRect(2, 2, 18, 18), FALSE, 0, TRUE, FALSE);
        EXPECT_EQ(box.At(5, 5), clrInside);

        CVmCanvas checked(20, 20, clrBack);
        vm.DrawCheckBox(checked.DC(), CRect(2, 2, 18, 18), FALSE, 1, TRUE, FALSE);
        const int nBox = luma(checked.At(4, 4));
        int nContrast = 0;
        for (int y = 4; y < 16; y++)
            for (int x = 4; x < 16; x++)
                nContrast = std::max(nContrast, std::abs(luma(checked.At(x, y)) - nBox));
        EXPECT_GE(nContrast, 60) << "the tick is lost in its box";

        CVmCanvas radio(20, 20, clrBack);
        vm.DrawRadioButton(radio.DC(), CRect(2, 2, 18, 18), FALSE, TRUE, TRUE, FALSE);
        EXPECT_EQ(radio.At(6, 6), clrInside);
        EXPECT_GE(std::abs(luma(radio.At(10, 10)) - luma(radio.At(6, 6))), 60) << "the dot is lost in its button";
    }
}

// ---- glyph tints across switches ----

// Every glyph of the six process-wide states as drawn now, side by side.
std::vector<COLORREF> GlyphStates()
{
    std::vector<COLORREF> pixels;
    const CSize size = CVizoMenuImages::GetImageSize();
    for (int state = CVizoMenuImages::ImageBlack; state <= CVizoMenuImages::ImageBlack2; state++) {
        CVmCanvas canvas(size.cx * CVizoMenuImages::IdCount, size.cy);
        for (int id = 0; id < CVizoMenuImages::IdCount; id++)
            CVizoMenuImages::Draw(canvas.DC(), id, CPoint(id * size.cx, 0),
                                  static_cast<CVizoMenuImages::IMAGE_STATE>(state));
        for (int y = 0; y < size.cy; y++)
            for (int x = 0; x < size.cx * CVizoMenuImages::IdCount; x++)
                pixels.push_back(canvas.At(x, y));
    }
    return pixels;
}

// Each look tints the process-wide glyph states and its manager puts them
// back to black when it goes: a look switched to again takes the tints it
// made before, and they look the same.
TEST_F(Office2016LooksTest, LooksSwitchedToAgainTintNoGlyphAgain)
{
    auto cycle = [] {
        std::vector<std::vector<COLORREF>> seen;
        for (int nStyle = 0; nStyle < 4; nStyle++) {
            CVizoVisualManager::DestroyActive(FALSE);
            Look2016(nStyle);
            seen.push_back(GlyphStates());
        }
        Activate<CVizoVisualManager>(RUNTIME_CLASS(CVizoVisualManagerXP));
        seen.push_back(GlyphStates());
        return seen;
    };
    const std::vector<std::vector<COLORREF>> first = cycle();
    EXPECT_NE(first[0], first[4]); // Blue's tints differ from XP's glyphs
    EXPECT_NE(first[0], first[3]); // and from Black's
    const UINT nMade = CVizoMenuImages::GetStripsMade();
    const DWORD nGdi = ::GetGuiResources(nullptr, GR_GDIOBJECTS);
    const std::vector<std::vector<COLORREF>> second = cycle();
    EXPECT_EQ(CVizoMenuImages::GetStripsMade(), nMade);
    EXPECT_EQ(::GetGuiResources(nullptr, GR_GDIOBJECTS), nGdi);
    for (size_t i = 0; i < first.size(); i++)
        EXPECT_TRUE(first[i] == second[i]) << "switch " << i;
}

} // namespace office2016looks_test
