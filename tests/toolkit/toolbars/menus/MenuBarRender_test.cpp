// Reference renders of the menu bar carrying a maximised document's
// buttons (system menu icon, minimise, restore, close), under the default
// look, the XP look and the XP look at 144 DPI. LUMBR_REBASELINE=1
// (rebaseline-menus.sh) rewrites the references on purpose.
#include "MenuBarFixture.h"

#include "VizoDrawManager.h"
#include "VizoVisualManagerXP.h"

#include "../../../support/PngFiles.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Renders the menu bar with a document's buttons off screen and compares the pixels with a stored
// PNG, once for each look and scale. The case parameter drives the fixture: SetUp changes scale
// and look after the base has started the toolkit, and TearDown returns to 96 DPI before the base
// cleans up. MenuBarRenderPixels supplies the picture, which the test either compares or, when
// rebaselining, writes as the new reference.
struct MENU_BAR_RENDER_CASE {
    const char* pszName;
    BOOL bXP;
    UINT nDpi;
};

// Draws the bar into a 32-bit bitmap and reads it back row by row; cx and cy return the picture's
// size. A COLORREF keeps red in its low byte, so the channels are swapped and alpha is set to
// opaque: RGB(255, 0, 0), which is 0x000000FF, becomes 0xFFFF0000.
std::vector<std::uint32_t> MenuBarRenderPixels(CVizoToolBar& bar, int& cx, int& cy)
{
    CRect rect;
    bar.GetClientRect(&rect);
    cx = rect.Width();
    cy = rect.Height();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(cx, cy), &pBits);
    HGDIOBJ hOld = dc.SelectObject(hbmp);
    bar.DrawBar(&dc);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const COLORREF clr = dc.GetPixel(x, y);
            pixels.push_back(0xFF000000u | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr));
        }
    // The old bitmap goes back in first, because a bitmap still selected into a device context
    // cannot be deleted.
    dc.SelectObject(hOld);
    ::DeleteObject(hbmp);
    return pixels;
}

class MenuBarRenderTest : public VizoMenuBarTest, public ::testing::WithParamInterface<MENU_BAR_RENDER_CASE> {
protected:
    void SetUp() override
    {
        VizoMenuBarTest::SetUp();
        if (GetParam().nDpi != ::GetDpiForSystem())
            SetDpi(GetParam().nDpi);
        CVizoVisualManager::DestroyActive(FALSE);
        if (GetParam().bXP)
            CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    }
    void TearDown() override
    {
        // The frames go before SetDpi restarts the toolkit, so no window lives through the
        // restart. The base calls DestroyFrames again, which then finds its lists empty.
        DestroyFrames();
        if (::GetDpiForSystem() != 96)
            SetDpi(96);
        VizoMenuBarTest::TearDown();
    }
    // The toolkit restarts to take up the new scale, with the active look destroyed before the
    // shutdown. The frame and docking services are registered again after the start, as in the
    // base SetUp.
    static void SetDpi(UINT nDpi)
    {
        PlatformGetHeadlessBackend()->SetDpi(nDpi);
        CVizoVisualManager::DestroyActive(FALSE);
        VIZOToolkitShutDown();
        VIZOToolkitStartUp();
        VIZORegisterFrameServices();
        VIZORegisterDockingServices();
    }
};

} // namespace

TEST_P(MenuBarRenderTest, MaximisedDocumentButtonsMatchTheirReferences)
{
    CMenuBarTestMDIFrame* pFrame = MakeMDIFrame(MenuBarTestBuild(MenuA(), FALSE));
    ASSERT_NE(pFrame, nullptr);
    CMenuBarTestChild* pChild = MakeChild(pFrame, WS_OVERLAPPEDWINDOW);
    ASSERT_NE(pChild, nullptr);
    CVizoMenuBar* pBar = BarOf(pFrame);
    pBar->SetMaximizeMode(TRUE, pChild);
    // A fixed width of 420 keeps the picture independent of the frame's width; the height comes
    // from the bar's own layout and so follows the scale.
    pBar->SetWindowPos(nullptr, 0, 0, 420, pBar->CalcFixedLayout(FALSE, TRUE).cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The buttons are laid out again for the new width before drawing, as the document buttons sit
    // at the far end.
    pBar->LayoutButtons();

    int cx = 0, cy = 0;
    const std::vector<std::uint32_t> pixels = MenuBarRenderPixels(*pBar, cx, cy);
    const std::string name = std::string("menubar_") + GetParam().pszName + "_maximized";
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    if (rebase != nullptr && std::string(rebase) == "1")
        ASSERT_TRUE(WriteBgraPng(golden, cx, cy, pixels));
    else
        ExpectMatchesReference(golden, cx, cy, pixels, 12, name + "_actual.png",
                               " (tests/toolkit/toolbars/menus/rebaseline-menus.sh rewrites the references on purpose)");
}

INSTANTIATE_TEST_SUITE_P(Looks, MenuBarRenderTest,
                         ::testing::Values(MENU_BAR_RENDER_CASE{"default", FALSE, 96},
                                           MENU_BAR_RENDER_CASE{"xp", TRUE, 96},
                                           MENU_BAR_RENDER_CASE{"xp144", TRUE, 144}),
                         [](const ::testing::TestParamInfo<MENU_BAR_RENDER_CASE>& info) {
                             // The case name becomes the suffix of the test's name, and also part
                             // of the file name, as in menubar_xp144_maximized.png.
                             return std::string(info.param.pszName);
                         });
