// The theme sheet rendered headless through the Office 2003 theme (no visual
// styles; the blue scheme through the fake library), VS2005, VS2008 and
// VS2010 (also at 8 bits per pixel and in black high contrast), and through
// the looks of the VS2012 colour model (VS2012, VS2013, VS2019, Office 2013,
// the application's four looks, Office 2019; the four looks' fallback at 8
// bits per pixel and in black high contrast), these with the main window's
// band under the sheet, and through the Office 2007 and 2010 styles and
// Carbon (also under a hue rotation and at 8 bits per pixel), against
// reference PNGs in golden/.
// LUMBR_REBASELINE=1 (rebaseline-themes.sh) rewrites them on purpose; look
// at every changed image before committing.
#include "Office2013Fixture.h"
#include "../../support/PngFiles.h"
#include "../../support/VizoVmFixture.h"
#include "VizoVmCanvas.h"

#include "VizoThemeSheet.h"
#include "VizoThemes.h"
#include "VizoVisualManager2003.h"
#include "VizoVisualManager2007.h"
#include "VizoVisualManager2010.h"
#include "VizoVisualManagerVS2005.h"
#include "VizoVisualManagerVS2008.h"
#include "VizoVisualManagerVS2010.h"
#include "VizoVisualManagerCarbon.h"
#include "VizoVisualThemes.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vmthemesgolden_test {

// As the visual manager's own sheet test: room for rounding in blends and
// text antialiasing, none for a piece that moved or changed colour.
constexpr int kTolerance = 12;

enum class GoldenMode { Styled, BlueScheme, LowColor, HighContrast, Dpi144 };

struct ThemeCase {
    const char* name;
    CRuntimeClass* (*theme)();
    GoldenMode mode;
    // A workspace look switched to as the application does it (its style,
    // then its manager), painted with the main window's band; 0: the theme.
    int nLook = 0;
    // The Carbon look's hue rotation.
    double dblHue = 0;
};

CRuntimeClass* ByLook() { return nullptr; }

const ThemeCase kCases[] = {
    {"office2003", [] { return RUNTIME_CLASS(CVizoVisualManager2003); }, GoldenMode::Styled},
    {"office2003_blue", [] { return RUNTIME_CLASS(CVizoVisualManager2003); }, GoldenMode::BlueScheme},
    {"vs2005", [] { return RUNTIME_CLASS(CVizoVisualManagerVS2005); }, GoldenMode::Styled},
    {"vs2008", [] { return RUNTIME_CLASS(CVizoVisualManagerVS2008); }, GoldenMode::Styled},
    {"vs2010", [] { return RUNTIME_CLASS(CVizoVisualManagerVS2010); }, GoldenMode::Styled},
    {"vs2010_8bpp", [] { return RUNTIME_CLASS(CVizoVisualManagerVS2010); }, GoldenMode::LowColor},
    {"vs2010_black_hc", [] { return RUNTIME_CLASS(CVizoVisualManagerVS2010); }, GoldenMode::HighContrast},
    {"vs2012_light", ByLook, GoldenMode::Styled, 16},
    {"vs2012_dark", ByLook, GoldenMode::Styled, 17},
    {"vs2012_blue", ByLook, GoldenMode::Styled, 18},
    {"vs2013_blue", ByLook, GoldenMode::Styled, 24},
    {"vs2019_blue", ByLook, GoldenMode::Styled, 31},
    {"office2013_white", ByLook, GoldenMode::Styled, 19},
    {"office2013_lightgray", ByLook, GoldenMode::Styled, 20},
    {"office2013_darkgray", ByLook, GoldenMode::Styled, 21},
    {"look_blue", ByLook, GoldenMode::Styled, 25},
    {"look_gray", ByLook, GoldenMode::Styled, 26},
    {"look_white", ByLook, GoldenMode::Styled, 27},
    {"look_black", ByLook, GoldenMode::Styled, 28},
    {"office2019_blue", ByLook, GoldenMode::Styled, 32},
    {"look_blue_8bpp", ByLook, GoldenMode::LowColor, 25},
    {"look_blue_black_hc", ByLook, GoldenMode::HighContrast, 25},
    {"office2007_blue", ByLook, GoldenMode::Styled, 5},
    {"office2007_black", ByLook, GoldenMode::Styled, 6},
    {"office2007_silver", ByLook, GoldenMode::Styled, 7},
    {"office2007_aqua", ByLook, GoldenMode::Styled, 8},
    {"office2007_blue_144dpi", ByLook, GoldenMode::Dpi144, 5},
    {"office2007_blue_8bpp", ByLook, GoldenMode::LowColor, 5},
    {"office2010_blue", ByLook, GoldenMode::Styled, 13},
    {"office2010_black", ByLook, GoldenMode::Styled, 14},
    {"office2010_silver", ByLook, GoldenMode::Styled, 15},
    {"carbon", [] { return RUNTIME_CLASS(CVizoVisualManagerCarbon); }, GoldenMode::Styled},
    {"carbon_hue40", [] { return RUNTIME_CLASS(CVizoVisualManagerCarbon); }, GoldenMode::Styled, 0, 40},
    {"carbon_8bpp", [] { return RUNTIME_CLASS(CVizoVisualManagerCarbon); }, GoldenMode::LowColor},
};

class VmThemesGolden : public OfficeThemeTest, public ::testing::WithParamInterface<ThemeCase> {
protected:
    void TearDown() override
    {
        // The Office 2007 styles are class-wide: the next test starts from none.
        CVizoVisualManager2007::CleanUpStyleResource();
        CVizoVisualManager2010::CleanUpStyleResource();
        OfficeThemeTest::TearDown();
    }
    // Windows XP's blue Luna style, with the explorer-bar colours the
    // scheme branch reads.
    void UseBlueLuna()
    {
        UseWindowsVersion(5, 1, 2600);
        UseFakeStyle(kLunaPath, L"normalcolor",
                     {{3801, RGB(255, 255, 255)}, {3802, RGB(214, 223, 247)}, {3810, RGB(123, 162, 231)},
                      {3811, RGB(99, 117, 214)},   {3821, RGB(33, 93, 198)},   {3822, RGB(198, 211, 247)},
                      {3823, RGB(49, 106, 197)}});
    }
};

TEST_P(VmThemesGolden, SheetMatchesItsReference)
{
    const ThemeCase& c = GetParam();
    switch (c.mode) {
    case GoldenMode::BlueScheme: UseBlueLuna(); break;
    case GoldenMode::LowColor: UseBitsPerPixel(8); break;
    case GoldenMode::HighContrast: UseBlackHighContrast(); break;
    case GoldenMode::Dpi144: UseDpi(144); break;
    case GoldenMode::Styled: break;
    }
    CRuntimeClass* pClass = c.theme();
    if (c.nLook != 0) {
        CVizoVisualThemes::ApplyThemeStyle(c.nLook);
        pClass = CRuntimeClass::FromName(CVizoVisualThemes::GetDefaultClassName(c.nLook));
        ASSERT_NE(pClass, nullptr);
    }
    CVizoVisualManager::SetActiveClass(pClass);
    ASSERT_TRUE(CVizoVisualManager::GetActive()->IsKindOf(pClass));
    if (auto* pCarbon = DYNAMIC_DOWNCAST(CVizoVisualManagerCarbon, CVizoVisualManager::GetActive()))
        pCarbon->SetHueSaturation(c.dblHue, 0);

    const int cx = vizo_sheet::kSheetWidth;
    const int cy = vizo_sheet::kSheetHeight + (c.nLook != 0 ? vizo_sheet::kBandHeight : 0);
    CVmCanvas canvas(cx, cy);
    vizo_sheet::CThemeSheet sheet;
    sheet.Paint(canvas.DC());
    if (c.nLook != 0)
        sheet.PaintFrameBand(canvas.DC(), 0, vizo_sheet::kSheetHeight);
    std::vector<std::uint32_t> actual(static_cast<size_t>(cx) * cy);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const COLORREF clr = canvas.At(x, y);
            actual[static_cast<size_t>(y) * cx + x] = 0xFF000000u | GetRValue(clr) << 16 | GetGValue(clr) << 8 | GetBValue(clr);
        }

    const std::string name = std::string("sheet_") + c.name;
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    if (rebase && std::string(rebase) == "1") {
        ASSERT_TRUE(WriteBgraPng(golden, cx, cy, actual));
        GTEST_SKIP() << "rewrote " << golden;
    }
    ExpectMatchesReference(golden, cx, cy, actual, kTolerance, name + "_actual.png",
                           " (rebaseline-themes.sh rewrites the references on purpose)");
}

INSTANTIATE_TEST_SUITE_P(EachTheme, VmThemesGolden, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ThemeCase>& info) { return std::string(info.param.name); });

} // namespace
