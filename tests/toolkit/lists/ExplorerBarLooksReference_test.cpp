// The explorer navigation bar in both looks (round buttons on the frame;
// toolbar glyphs, one of them disabled, the history drop-down hot) with a
// breadcrumb as its stretching address, rendered headless in the default,
// XP and Office 2016 themes against reference PNGs in golden/.
// LUMBR_REBASELINE=1 (rebaseline-explorerbar.sh) rewrites them on purpose;
// look at every changed image before committing it.
#include "ButtonTestFixture.h"
#include "../../support/PngFiles.h"
#include "VizoBreadcrumb.h"
#include "VizoExplorerToolBar.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"

#include <filesystem>
#include <memory>
#include <string>

namespace explorerbar_looks_reference_test {

// Builds two explorer bars one above the other on a popup window, captures the screen and hands
// the pixels to MatchOrRebaseline under a name made from the theme. The theme is activated before
// a window exists, then the bars are filled, laid out and painted, and the capture comes after
// Pump. The lower bar takes part in one more step: the pointer is put on its history button so
// that the hot state is in the picture. Pixels are copied out before the windows go, so the
// comparison needs no live window.
constexpr UINT kBack = 300, kForward = 301, kHistory = 302, kHistoryMenu = 303, kUp = 304, kRefresh = 305,
               kAddress = 306;

struct Theme {
    const char* name;
    CRuntimeClass* pClass;
};

class ExplorerBarLooksReferenceTest : public ButtonTest, public ::testing::WithParamInterface<Theme> {};

TEST_P(ExplorerBarLooksReferenceTest, ExplorerBarMatchesItsReference)
{
    // The default theme carries a null class, which differs from the 2016 class, so its style is
    // left alone.
    if (GetParam().pClass == RUNTIME_CLASS(CVizoVisualManager2016))
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualManager::SetActiveClass(GetParam().pClass);
    // The capture reads the screen, so the fixture's own window must not show in it.
    m_parent.ShowWindow(SW_HIDE);

    constexpr int kCx = 420, kCy = 100;
    CWnd canvas;
    // A popup at 0,0 without a frame makes canvas coordinates equal screen coordinates, which the
    // pixel copy below relies on.
    ASSERT_TRUE(canvas.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), L"canvas",
                                WS_POPUP | WS_VISIBLE, 0, 0, kCx, kCy, nullptr, nullptr));
    std::unique_ptr<CVizoExplorerToolBar> bars[2];
    std::unique_ptr<CVizoBreadcrumb> crumbs[2];
    for (int i = 0; i < 2; ++i) {
        bars[i] = std::make_unique<CVizoExplorerToolBar>();
        CVizoExplorerToolBar& bar = *bars[i];
        ASSERT_TRUE(bar.CreateEx(&canvas, VIZO_TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 200 + i));
        crumbs[i] = std::make_unique<CVizoBreadcrumb>();
        crumbs[i]->m_bVisualManagerStyle = TRUE;
        ASSERT_TRUE(crumbs[i]->Create(CRect(0, 0, 10, 10), &bar, kAddress, WS_CHILD | WS_BORDER | BCCS_SHOWROOT));
        const HBREADCRUMBITEM hRoot = crumbs[i]->GetRootItem();
        crumbs[i]->SetItemText(hRoot, L"Lumbr");
        crumbs[i]->SelectItem(crumbs[i]->InsertItem(crumbs[i]->InsertItem(hRoot, L"Mail"), L"Inbox"));
        const BOOL bToolbarLook = i == 1;
        bar.SetNavigationButtons(kBack, kForward, kHistory, kHistoryMenu, 15, kUp, bToolbarLook, 0, kRefresh);
        bar.SetAddressBar(kAddress, crumbs[i].get(), TRUE, 80);
        // The bars take rows 4 to 45 and 52 to 93, so both fit in the 100 rows of the canvas.
        bar.SetWindowPos(nullptr, 4, 4 + 48 * i, kCx - 8, 42, SWP_NOZORDER);
        bar.CalcFixedLayout(FALSE, TRUE);
        bar.AdjustBarLayout();
        // Back enabled, forward disabled (as after the first visit).
        bar.SetButtonStyle(bar.CommandToIndex(kForward), TBBS_VIZO_DISABLED);
    }
    // The toolbar look's history drop-down under the mouse.
    {
        CVizoExplorerToolBar& bar = *bars[1];
        const CRect rect = bar.GetButton(bar.CommandToIndex(kHistory))->GetRect();
        const POINT pt = ToScreen(bar.GetSafeHwnd(), rect.CenterPoint().x, rect.CenterPoint().y);
        PlatformTestMouseMove(pt.x, pt.y);
        // The message wants client coordinates, while the platform pointer above was placed in
        // screen coordinates.
        bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    }

    canvas.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();

    CBackBuffer shot;
    ASSERT_TRUE(PlatformCaptureScreen(shot));
    // Starts as opaque black, so a screen smaller than the canvas still gives a full-sized image.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(kCx) * kCy, 0xFF000000u);
    for (int y = 0; y < kCy && y < shot.Height(); ++y)
        for (int x = 0; x < kCx && x < shot.Width(); ++x)
            pixels[static_cast<size_t>(y) * kCx + x] = shot.Row(y)[x] | 0xFF000000u;
    // Moves the pointer off the canvas so that it does not rest on a button in a later test.
    PlatformTestMouseMove(1900, 1070);
    for (int i = 0; i < 2; ++i) {
        // The breadcrumb is a child of its bar, so its window goes first.
        crumbs[i]->DestroyWindow();
        bars[i]->DestroyWindow();
    }
    canvas.DestroyWindow();

    const std::string name = std::string("explorerbar_") + GetParam().name;
    MatchOrRebaseline(LUMBR_TEST_DIR, name, kCx, kCy, pixels, 12,
                      " (rebaseline-explorerbar.sh rewrites the references on purpose)");
}

INSTANTIATE_TEST_SUITE_P(Themes, ExplorerBarLooksReferenceTest,
                         ::testing::Values(Theme{"default", nullptr}, Theme{"officexp", RUNTIME_CLASS(CVizoVisualManagerXP)},
                                           Theme{"office2016", RUNTIME_CLASS(CVizoVisualManager2016)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace explorerbar_looks_reference_test
