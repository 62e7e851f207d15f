// Reference renders of toolbars under the default look and the XP look:
// docked with every button state, text labels, large icons, a chevron
// holding hidden buttons, floating, and vertical. LUMBR_REBASELINE=1
// (rebaseline-toolbars.sh) rewrites the references on purpose.
#include "ToolBarFixture.h"

#include "VizoDrawManager.h"
#include "VizoToolbarMenuButton.h"
#include "VizoVisualManagerXP.h"

#include "../../support/PngFiles.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// 12 images of 16 x 16: a coloured square with a dark frame each.
void ToolBarRenderLoadImages()
{
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(16 * 12, 16), &pBits);
    auto* px = static_cast<std::uint32_t*>(pBits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 * 12; ++x) {
            // i is the image and cx the column within it: x = 35 is column 3 of image 2.
            const int i = x / 16, cx = x % 16;
            // The outermost pixel ring of each image stays 0, which is fully transparent.
            std::uint32_t clr = 0;
            if (cx >= 1 && cx <= 14 && y >= 1 && y <= 14) {
                const bool bFrame = cx == 1 || cx == 14 || y == 1 || y == 14;
                // Image 0 is filled with red 40, green 200, blue 60 and image 1 with 93, 185, 151.
                // The masks wrap large values, such as red 305 to 49 in image 5, so that they
                // cannot spill into the next channel.
                clr = bFrame ? 0xFF202020u
                             : 0xFF000000u | static_cast<std::uint32_t>((i * 53 + 40) & 0xFF) << 16 |
                                   static_cast<std::uint32_t>((200 - i * 15) & 0xFF) << 8 |
                                   static_cast<std::uint32_t>((i * 91 + 60) & 0xFF);
            }
            px[y * 16 * 12 + x] = clr;
        }
    // These images are 16 high, not the 15 the fixture uses, so the size is set before the strip
    // is attached. TearDown restores the usual sizes.
    CVizoToolBar::SetSizes(CSize(23, 22), CSize(16, 16));
    CVizoToolBar::GetImages()->AttachBitmap(hbmp, CSize(16, 16));
}

bool ToolBarRenderRebaseline()
{
    // Only the exact value "1" rewrites references; unset, empty or anything else compares.
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    return rebase != nullptr && std::string(rebase) == "1";
}

// The bar's client area painted into a bitmap, as 0xAARRGGBB pixels.
std::vector<std::uint32_t> ToolBarRenderPixels(CVizoToolBar& bar, int& cx, int& cy)
{
    // The bitmap has the size of the client area, so the bar must be sized and laid out before the
    // call. cx and cy go back to the caller, who needs them to split the flat pixel list into
    // rows.
    CRect rect;
    bar.GetClientRect(&rect);
    cx = rect.Width();
    cy = rect.Height();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(cx, cy), &pBits);
    HGDIOBJ hOld = dc.SelectObject(hbmp);
    // Paints straight into the memory context, without waiting for a paint message.
    bar.DrawBar(&dc);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const COLORREF clr = dc.GetPixel(x, y);
            // A COLORREF keeps red in its low byte and has no alpha, so the channels are reordered
            // and alpha is set to opaque: RGB(40, 200, 60), which is 0x003CC828, becomes
            // 0xFF28C83C.
            pixels.push_back(0xFF000000u | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr));
        }
    dc.SelectObject(hOld);
    ::DeleteObject(hbmp);
    return pixels;
}

void ToolBarRenderCompare(CVizoToolBar& bar, const std::string& name)
{
    int cx = 0, cy = 0;
    const std::vector<std::uint32_t> pixels = ToolBarRenderPixels(bar, cx, cy);
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    // When rewriting, nothing is compared; the run only checks that the file could be written.
    if (ToolBarRenderRebaseline())
        ASSERT_TRUE(WriteBgraPng(golden, cx, cy, pixels));
    else
        ExpectMatchesReference(golden, cx, cy, pixels, 12, name + "_actual.png",
                               " (tests/toolkit/toolbars/rebaseline-toolbars.sh rewrites the references on purpose)");
}

// Gives every bar the same contents. By index: 0 to 5 image buttons, 6 a separator, 7 image with
// text, 8 text only, 9 a separator, 10 the menu button, 11 a last image button. Buttons 0 to 5 use
// images 0 to 5, button 7 uses image 6 and button 11 uses image 7.
void ToolBarRenderFill(CVizoToolBar& bar, bool bStates)
{
    int iImage = 0;
    for (UINT id = 1001; id <= 1006; ++id)
        bar.InsertButton(new CVizoToolbarButton(id, iImage++));
    bar.InsertSeparator();
    auto* pText = new CVizoToolbarButton(1007, iImage++, L"&Save");
    pText->m_bText = TRUE;
    bar.InsertButton(pText);
    auto* pTextOnly = new CVizoToolbarButton(1008, -1, L"Text only");
    pTextOnly->m_bText = TRUE;
    bar.InsertButton(pTextOnly);
    bar.InsertSeparator();
    auto* pMenu = new CVizoToolbarMenuButton;
    pMenu->m_nID = 1009;
    pMenu->m_strText = L"Menu";
    pMenu->m_bText = TRUE;
    bar.InsertButton(pMenu);
    bar.InsertButton(new CVizoToolbarButton(1010, iImage++));
    if (bStates) {
        // The first argument is an index, not a command id: 1 is the button of command 1002.
        bar.SetButtonStyle(1, TBBS_VIZO_CHECKED | TBBS_VIZO_CHECKBOX);
        bar.SetButtonStyle(2, TBBS_VIZO_DISABLED);
        bar.SetButtonStyle(3, TBBS_VIZO_INDETERMINATE | TBBS_VIZO_CHECKBOX);
        bar.SetButtonStyle(4, TBBS_VIZO_PRESSED);
    }
}

} // namespace

// The parameter picks the look: true for XP, false for the default one.
class ToolBarRenderTest : public ToolBarTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ToolBarTest::SetUp();
        // Earlier suites of the program may leave a look with changed
        // switches and images in the shared lists: start from fresh ones.
        CVizoVisualManager::DestroyActive(FALSE);
        // Has to come before the test images are loaded at the end, or it would throw them away.
        CVizoToolBar::CleanUpImages();
        CVizoToolbarState::s_bCustomizeMode = FALSE;
        CVizoToolbarState::s_bAltCustomizeMode = FALSE;
        if (GetParam())
            CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
        ToolBarRenderLoadImages();
    }
    // Gives names such as toolbar_xp_states, so each look has its own reference file.
    std::string Name(const char* pszCase) const { return std::string("toolbar_") + (GetParam() ? "xp_" : "default_") + pszCase; }
};

TEST_P(ToolBarRenderTest, DockedBarsMatchTheirReferences)
{
    // Every state: hot 0, checked 1, disabled 2, indeterminate 3, pressed 4.
    CModelToolBar states;
    ToolBarRenderFill(states, true);
    // No ids are passed because the bar is already filled; MakeBar then only creates, sizes and
    // lays it out.
    MakeBar(states, {}, 360);
    // The pressed index stays -1 because a pressed button would take the highlight from the hot
    // one. Button 4 looks pressed through its style alone.
    states.SetIndexes(-1, 0, -1, -1);
    ToolBarRenderCompare(states, Name("states"));

    // Labels below the images.
    CModelToolBar labels;
    ToolBarRenderFill(labels, false);
    MakeBar(labels, {}, 520);
    labels.EnableTextLabels(TRUE);
    // Labels are switched on after MakeBar measured the bar, so the height is measured again and
    // the buttons are placed anew.
    labels.SetWindowPos(nullptr, 0, 0, 520, labels.CalcFixedLayout(FALSE, TRUE).cy, SWP_NOMOVE | SWP_NOZORDER);
    labels.LayoutButtons();
    ToolBarRenderCompare(labels, Name("labels"));

    // A chevron holding what does not fit.
    CModelToolBar narrow;
    ToolBarRenderFill(narrow, false);
    // Enabled before MakeBar, so that its layout at 150 pixels can already move buttons into the
    // chevron.
    narrow.EnableCustomizeButton(TRUE, 600, L"Customize");
    MakeBar(narrow, {}, 150);
    // If everything fitted, the picture would no longer show the case it is meant for.
    ASSERT_FALSE(narrow.Chevron()->GetHiddenButtons().empty());
    ToolBarRenderCompare(narrow, Name("chevron"));

    states.DestroyWindow();
    labels.DestroyWindow();
    narrow.DestroyWindow();
}

TEST_P(ToolBarRenderTest, LargeFloatingAndVerticalBarsMatchTheirReferences)
{
    // A process-wide switch: it is on before the bar is measured and off again before the floating
    // bar is made.
    CVizoToolBar::SetLargeIcons(TRUE);
    CModelToolBar large;
    ToolBarRenderFill(large, false);
    MakeBar(large, {}, 420);
    ToolBarRenderCompare(large, Name("large"));
    large.DestroyWindow();
    CVizoToolBar::SetLargeIcons(FALSE);

    // Floating with labels: rows centred at a width of three buttons or so.
    CModelToolBar floating;
    ToolBarRenderFill(floating, false);
    MakeBar(floating, {}, 200);
    // Only the flag is set; the bar remains a child of the test frame.
    floating.m_bFloating = TRUE;
    floating.SetBarStyle(floating.GetBarStyle() | 0x0004u);
    floating.EnableTextLabels(TRUE);
    // Wraps the buttons for a length of 150 and returns the size they then need, which the window
    // takes before the final layout.
    const CSize size = floating.CalcLayout(VIZO_LM_HORZ, 150);
    floating.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    floating.LayoutButtons();
    ToolBarRenderCompare(floating, Name("floating"));
    floating.DestroyWindow();

    CModelToolBar vertical;
    ToolBarRenderFill(vertical, true);
    // For a left-aligned bar, 300 is the height.
    MakeBar(vertical, {}, 300, CBRS_VIZO_ALIGN_LEFT);
    ToolBarRenderCompare(vertical, Name("vertical"));
    vertical.DestroyWindow();
}

// Runs both tests once per look. With six pictures each, that makes twelve reference files.
INSTANTIATE_TEST_SUITE_P(Looks, ToolBarRenderTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Xp" : "Default"; });
