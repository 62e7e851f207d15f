// The property sheet's looks 1-4 and 6-9 rendered headless, side by side,
// in the default, XP and Office 2016 themes, against reference PNGs in
// golden/. LUMBR_REBASELINE=1 (rebaseline-sheets.sh) rewrites them on
// purpose; look at every changed image before committing it.
#include "ButtonTestFixture.h"
#include "../../support/PngFiles.h"
#include "SheetTestIds.h"
#include "VizoPropertyPage.h"
#include "VizoPropertySheet.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"

#include "LumbrResources_lists_sheettest.h"

#include <filesystem>
#include <memory>

namespace sheet_looks_reference_test {

struct SheetTheme {
    const char* name;
    CRuntimeClass* pClass;
};

class SheetLooksReferenceTest : public ButtonTest, public ::testing::WithParamInterface<SheetTheme> {};

TEST_P(SheetLooksReferenceTest, EachLookMatchesItsReference)
{
    LumbrResources_lists_sheettest();
    if (GetParam().pClass == RUNTIME_CLASS(CVizoVisualManager2016))
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualManager::SetActiveClass(GetParam().pClass);
    m_parent.ShowWindow(SW_HIDE);

    // Four across, two down, each in a cell of the canvas.
    constexpr int kCellX = 470;
    constexpr int kCellY = 330;
    const int looks[] = {1, 2, 3, 4, 6, 7, 8, 9};
    std::vector<std::unique_ptr<CVizoPropertyPage>> pages;
    std::vector<std::unique_ptr<CVizoPropertySheet>> sheets;
    // Page icons for the side looks.
    HIMAGELIST hIcons = ::ImageList_Create(16, 16, ILC_COLOR32, 3, 0);
    for (int i = 0; i < 3; ++i)
        ::ImageList_ReplaceIcon(hIcons, -1, ::LoadIconW(nullptr, IDI_APPLICATION));
    for (size_t i = 0; i < std::size(looks); ++i) {
        auto pSheet = std::make_unique<CVizoPropertySheet>(L"Options", &m_parent);
        // The glass wizard with its full Back arrow strip.
        pSheet->SetLook(looks[i], looks[i] == 1 || looks[i] == 2 || looks[i] == 4 ? 110 : -1, TRUE, looks[i] != 6);
        pSheet->EnableVisualManagerStyle(TRUE);
        if (looks[i] == 1 || looks[i] == 2 || looks[i] == 4)
            pSheet->SetIconsList(hIcons);
        if (looks[i] == 4)
            pSheet->AddGroup(L"Basics");
        for (UINT nID : {IDD_SHEETTEST_PAGE_A, IDD_SHEETTEST_PAGE_B, IDD_SHEETTEST_PAGE_C}) {
            pages.push_back(std::make_unique<CVizoPropertyPage>(nID));
            pSheet->AddPage(pages.back().get());
        }
        ASSERT_TRUE(pSheet->Create(&m_parent, WS_POPUP | WS_CAPTION | WS_VISIBLE));
        // A count on the second page's entry, where the look shows one.
        pSheet->UpdateNavigationBadge(pSheet->GetPage(1), 3);
        pSheet->SetWindowPos(nullptr, static_cast<int>(i % 4) * kCellX, static_cast<int>(i / 4) * kCellY, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        sheets.push_back(std::move(pSheet));
    }
    ::ImageList_Destroy(hIcons);
    for (auto& p : sheets)
        p->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();

    CBackBuffer shot;
    ASSERT_TRUE(PlatformCaptureScreen(shot));
    const CRect rect(0, 0, 4 * kCellX, 2 * kCellY);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(rect.Width()) * rect.Height(), 0xFF000000u);
    for (int y = 0; y < rect.Height() && y < shot.Height(); ++y)
        for (int x = 0; x < rect.Width() && x < shot.Width(); ++x)
            pixels[static_cast<size_t>(y) * rect.Width() + x] = shot.Row(y)[x] | 0xFF000000u;
    for (auto& p : sheets)
        p->DestroyWindow();

    const std::string name = std::string("sheets_") + GetParam().name;
    MatchOrRebaseline(LUMBR_TEST_DIR, name, rect.Width(), rect.Height(), pixels, 12,
                      " (rebaseline-sheets.sh rewrites the references on purpose)");
}

INSTANTIATE_TEST_SUITE_P(Themes, SheetLooksReferenceTest,
                         ::testing::Values(SheetTheme{"default", nullptr},
                                           SheetTheme{"officexp", RUNTIME_CLASS(CVizoVisualManagerXP)},
                                           SheetTheme{"office2016", RUNTIME_CLASS(CVizoVisualManager2016)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace sheet_looks_reference_test
