// The theme sheet rendered headless through the default manager, the Office
// XP theme, XP in the black high-contrast scheme, XP at 144 DPI, the
// visual-styles look without visual styles and with the fake library
// (which paints each part in a colour of its class, part and state), the
// Scenic look's image style (also at 144 DPI and in black high contrast) and
// its flat style, against
// reference PNGs in golden/. LUMBR_REBASELINE=1 (rebaseline-sheet.sh)
// rewrites them on purpose; look at every changed image before committing.
#include "VizoVmCanvas.h"
#include "../../support/VizoVmFixture.h"
#include "../../support/PngFiles.h"
#include "../../support/FakeUxTheme.h"

#include "VizoThemeSheet.h"
#include "VizoVisualManagerScenic.h"
#include "VizoVisualManagerXP.h"
#include "VizoWinXPVisualManager.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Every channel of every pixel within this of the reference: room for
// rounding in blends and text antialiasing, none for a piece that moved or
// changed colour.
constexpr int kTolerance = 12;

enum class Profile { Default, XP, XPHighContrast, XP144, WinXP, WinXPFake, Scenic1, Scenic2, Scenic1HighContrast, Scenic1At144 };

struct GoldenCase {
    Profile profile;
    const char* name;
};

const GoldenCase kCases[] = {{Profile::Default, "default"},
                             {Profile::XP, "xp"},
                             {Profile::XPHighContrast, "xp_black_hc"},
                             {Profile::XP144, "xp_144dpi"},
                             {Profile::WinXP, "look0"},
                             {Profile::WinXPFake, "look0_fake"},
                             {Profile::Scenic1, "scenic1"},
                             {Profile::Scenic2, "scenic2"},
                             {Profile::Scenic1HighContrast, "scenic1_black_hc"},
                             {Profile::Scenic1At144, "scenic1_144dpi"}};

class VizoVmGolden : public VizoVmTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(VizoVmGolden, SheetMatchesItsReference)
{
    const GoldenCase& c = GetParam();
    if (c.profile == Profile::XPHighContrast || c.profile == Profile::Scenic1HighContrast)
        UseBlackHighContrast();
    if (c.profile == Profile::XP144 || c.profile == Profile::Scenic1At144)
        UseDpi(144);
    CFakeUxTheme fake;
    // The manager goes before the fake library it holds handles of.
    struct FakeGuard {
        CFakeUxTheme* p = nullptr;
        ~FakeGuard()
        {
            if (p) {
                CVizoVisualManager::DestroyActive(FALSE);
                p->Unregister();
            }
        }
    } guard;
    if (c.profile == Profile::WinXPFake) {
        guard.p = &fake;
        fake.classes = {L"WINDOW",  L"TOOLBAR", L"REBAR",       L"BUTTON",   L"STATUS", L"COMBOBOX",
                        L"HEADER",  L"SPIN",    L"EXPLORERBAR", L"TREEVIEW", L"TAB",    L"TOOLTIP",
                        L"MENU",    L"SCROLLBAR", L"PROGRESS"};
        fake.paint = true;
        fake.Register();
        Rebuild();
    }
    const int scenicStyle = c.profile == Profile::Scenic2 ? 2 : (c.profile >= Profile::Scenic1 ? 1 : 0);
    CRuntimeClass* pClass = RUNTIME_CLASS(CVizoVisualManagerXP);
    if (c.profile == Profile::Default)
        pClass = RUNTIME_CLASS(CVizoVisualManager);
    else if (c.profile == Profile::WinXP || c.profile == Profile::WinXPFake)
        pClass = RUNTIME_CLASS(CVizoWinXPVisualManager);
    else if (scenicStyle != 0)
        pClass = RUNTIME_CLASS(CVizoVisualManagerScenic);
    CVizoVisualManager::SetActiveClass(pClass);
    auto* pScenic = DYNAMIC_DOWNCAST(CVizoVisualManagerScenic, CVizoVisualManager::GetActive());
    if (pScenic != nullptr)
        pScenic->SetStyle(scenicStyle);

    const int cx = vizo_sheet::kSheetWidth, cy = vizo_sheet::kSheetHeight;
    CVmCanvas canvas(cx, cy);
    vizo_sheet::CThemeSheet sheet;
    sheet.Paint(canvas.DC());
    std::vector<std::uint32_t> actual(static_cast<size_t>(cx) * cy);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const COLORREF c = canvas.At(x, y);
            actual[static_cast<size_t>(y) * cx + x] = 0xFF000000u | GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
        }

    if (pScenic != nullptr)
        pScenic->SetStyle(0);  // the class-wide style back for the next test
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (std::string("sheet_") + c.name + ".png");
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    if (rebase && std::string(rebase) == "1") {
        ASSERT_TRUE(WriteBgraPng(golden, cx, cy, actual));
        GTEST_SKIP() << "rewrote " << golden;
    }
    ExpectMatchesReference(golden, cx, cy, actual, kTolerance, std::string("sheet_") + c.name + "_actual.png",
                           " (rebaseline-sheet.sh rewrites the references on purpose)");
}

INSTANTIATE_TEST_SUITE_P(EachLook, VizoVmGolden, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

} // namespace
