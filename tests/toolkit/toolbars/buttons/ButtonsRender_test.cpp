// Reference renders of the special buttons under the default look and the
// XP look: a bar with a drop-down list combo, an editable combo and an
// edit box showing their prompts, a font combo, a calendar menu button and
// a drop-down toolbar button, the same bar with the combo hot, and the
// drop-down frame's bar while it is open. The hosted edit windows are
// painted into the picture where they sit. LUMBR_REBASELINE=1
// (rebaseline-buttons.sh) rewrites the references on purpose.
#include "ButtonsFixture.h"

#include "VizoCalendarMenuButton.h"
#include "VizoDrawManager.h"
#include "VizoDropDownFrame.h"
#include "VizoDropDownToolBar.h"
#include "VizoDropDownToolbarButton.h"
#include "VizoFontDesc.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoToolbarEditBoxButton.h"
#include "VizoToolbarFontCombo.h"
#include "VizoVisualManagerXP.h"

#include "DC.h"

#include "../../../support/PngFiles.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// n images of 16 x 16: a coloured square with a dark frame each.
HBITMAP ButtonsRenderImages(int nImages)
{
    void* pBits = nullptr;
    // The pixel memory belongs to the bitmap, so it is valid only as long as the bitmap. The
    // bitmap itself passes to the caller.
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(16 * nImages, 16), &pBits);
    auto* px = static_cast<std::uint32_t*>(pBits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 * nImages; ++x) {
            // i is the number of the image in the strip and cx the column within it: x = 35 gives
            // image 2, column 3.
            const int i = x / 16, cx = x % 16;
            // Zero also clears the alpha byte, which leaves a transparent margin one pixel wide
            // around each square.
            std::uint32_t clr = 0;
            if (cx >= 1 && cx <= 14 && y >= 1 && y <= 14) {
                const bool bFrame = cx == 1 || cx == 14 || y == 1 || y == 14;
                // Each image gets its own fill. Image 1 has red 161, green 100 and blue 157; the
                // mask wraps larger sums, so red for image 3 is 303 - 256 = 47.
                clr = bFrame ? 0xFF202020u
                             : 0xFF000000u | static_cast<std::uint32_t>((i * 71 + 90) & 0xFF) << 16 |
                                   static_cast<std::uint32_t>((60 + i * 40) & 0xFF) << 8 |
                                   static_cast<std::uint32_t>((i * 37 + 120) & 0xFF);
            }
            // The picture is the same upside down, so it does not matter whether the bitmap's rows
            // run from the top or the bottom.
            px[y * 16 * nImages + x] = clr;
        }
    return hbmp;
}

bool ButtonsRenderRebaseline()
{
    // Only the exact value "1" counts; an unset variable or any other text means compare.
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    return rebase != nullptr && std::string(rebase) == "1";
}

// The bar and its visible child windows painted into one picture.
std::vector<std::uint32_t> ButtonsRenderPixels(CVizoToolBar& bar, int& cx, int& cy)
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
    // The bar is painted first because the child windows are then painted over it.
    bar.DrawBar(&dc);
    for (HWND hChild = ::GetWindow(bar.GetSafeHwnd(), GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(hChild))
            continue;
        CRect rectChild;
        ::GetWindowRect(hChild, &rectChild);
        // The child's rectangle arrives in screen coordinates and is needed relative to the bar,
        // whose client corner is the picture's origin.
        bar.ScreenToClient(&rectChild);
        // Saving and restoring the DC keeps one child's origin and clipping from affecting the
        // next.
        const int nSaved = dc.SaveDC();
        // The child paints from its own (0, 0), so the origin moves to its corner first. The clip
        // rectangle is given in those shifted coordinates and therefore has to come second.
        dc.SetViewportOrg(rectChild.left, rectChild.top);
        dc.IntersectClipRect(CRect(0, 0, rectChild.Width(), rectChild.Height()));
        ::SendMessageW(hChild, WM_PRINT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                       PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
        dc.RestoreDC(nSaved);
    }
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const COLORREF clr = dc.GetPixel(x, y);
            // A COLORREF holds red in its lowest byte, so the channels are reordered and alpha is
            // set to full: RGB(161, 100, 157) becomes 0xFFA1649D.
            pixels.push_back(0xFF000000u | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr));
        }
    // A bitmap cannot be deleted properly while it is selected into a DC, so the old one goes back
    // first.
    dc.SelectObject(hOld);
    ::DeleteObject(hbmp);
    return pixels;
}

void ButtonsRenderCompare(CVizoToolBar& bar, const std::string& name)
{
    int cx = 0, cy = 0;
    const std::vector<std::uint32_t> pixels = ButtonsRenderPixels(bar, cx, cy);
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    // A rebaseline run writes the reference instead of comparing, so it checks no pixels.
    if (ButtonsRenderRebaseline())
        ASSERT_TRUE(WriteBgraPng(golden, cx, cy, pixels));
    else
        ExpectMatchesReference(golden, cx, cy, pixels, 12, name + "_actual.png",
                               " (tests/toolkit/toolbars/buttons/rebaseline-buttons.sh rewrites the references on purpose)");
}

// The bar's buttons use the ids from here to +4 and the drop-down's source buttons +10 to +13, so
// the two groups do not meet.
constexpr UINT kRenderFirst = 33501;

class ButtonsRenderTest : public ButtonsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ButtonsTest::SetUp();
        // Any look still active is removed first, so the false parameter runs under the default
        // one and the true parameter sets the XP look from the same start.
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoToolBar::CleanUpImages();
        if (GetParam())
            CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
        // The image size has to match the 16 x 16 cells of the attached strip. These sizes are
        // static, so TearDown sets them again for later tests.
        CVizoToolBar::SetSizes(CSize(23, 22), CSize(16, 16));
        CVizoToolBar::GetImages()->AttachBitmap(ButtonsRenderImages(6), CSize(16, 16));
    }
    void TearDown() override
    {
        // The loop runs over a copy of the list, because destroying a frame can change the list of
        // open frames.
        for (CVizoDropDownFrame* pFrame : std::vector<CVizoDropDownFrame*>(CVizoDropDownFrame::GetOpenFrames()))
            pFrame->DestroyWindow();
        Pump();
        // The source bar is a child of the frame, so it is destroyed before the base class takes
        // the frame down.
        if (m_source != nullptr && m_source->GetSafeHwnd() != nullptr)
            m_source->DestroyWindow();
        m_source.reset();
        ButtonsTest::TearDown();
        CVizoToolBar::CleanUpImages();
        CVizoToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
    }
    std::string Name(const char* pszCase) const
    {
        return std::string("buttons_") + (GetParam() ? "xp_" : "default_") + pszCase;
    }
    // m_source keeps the bar alive for the button that refers to it. A second call in one test
    // would replace that bar, so call it once.
    CVizoDropDownToolBar* Source()
    {
        m_source = std::make_unique<CVizoDropDownToolBar>();
        EXPECT_TRUE(m_source->Create(m_frame, WS_CHILD | CBRS_VIZO_ALIGN_TOP, 0xE810));
        // Locked sizes and images belong to this bar, apart from the static ones set in SetUp. The
        // four images match the indices 0 to 3 used below.
        m_source->SetLockedSizes(CSize(23, 22), CSize(16, 16));
        m_source->GetLockedImages()->AttachBitmap(ButtonsRenderImages(4), CSize(16, 16));
        for (int i = 0; i < 4; ++i)
            m_source->InsertButton(new CVizoToolbarButton(kRenderFirst + 10 + i, i, nullptr, FALSE, TRUE));
        return m_source.get();
    }

    // The font combo's item keeps only this object's address. As a member it lasts until the bars
    // are gone in TearDown, which a local in the test would not.
    CVizoFontDesc m_desc{L"Sans", L"", 0, 0, 4};
    std::unique_ptr<CVizoDropDownToolBar> m_source;
};

// Three pictures are taken from one bar: at rest, the opened drop-down's own bar, and with two
// boxes hot.
TEST_P(ButtonsRenderTest, SpecialButtonsMatchTheirReferences)
{
    auto* pList = new CVizoToolbarComboBoxButton(kRenderFirst, -1, CBS_DROPDOWNLIST, 90);
    pList->AddItem(L"Alpha");
    pList->AddItem(L"Beta");
    pList->SelectItem(1, FALSE);
    auto* pEditable = new CVizoToolbarComboBoxButton(kRenderFirst + 1, -1, CBS_DROPDOWN, 90);
    pEditable->SetPrompt(L"Search");
    auto* pEdit = new CVizoToolbarEditBoxButton(kRenderFirst + 2, -1, VIZO_TOOLBAR_EDIT_STYLE, 80);
    pEdit->SetPrompt(L"Find");
    auto* pFont = new CVizoToolbarFontCombo;
    pFont->m_nID = kRenderFirst + 3;
    pFont->AddItem(L"Sans", reinterpret_cast<DWORD_PTR>(&m_desc));
    pFont->SelectItem(0, FALSE);
    auto* pCalendar = new CVizoCalendarMenuButton(kRenderFirst + 4, 2, L"Date");
    auto* pDrop = new CVizoDropDownToolbarButton(L"Shapes", Source());
    CVizoToolBar* pBar = AddBar({pList, pEditable, pEdit, pFont, pCalendar, pDrop}, 0xE801, FALSE, 520);
    ExpectValid(*pBar);
    ButtonsRenderCompare(*pBar, Name("bar"));

    // The drop-down frame open beside its button.
    ASSERT_TRUE(pDrop->DropDownToolbar(pBar));
    CVizoDropDownFrame* pFrame = pDrop->GetDropDownFrame();
    ASSERT_NE(pFrame, nullptr);
    ButtonsRenderCompare(*pFrame->GetToolBar(), Name("dropdown_frame"));
    // The frame is closed and the messages are pumped before the next picture, so the open
    // drop-down does not show in the bar's hot state.
    pFrame->DestroyWindow();
    Pump();

    // The list combo hot, the edit box hot.
    pList->SetEditHot(TRUE);
    pEdit->SetEditHot(TRUE);
    ButtonsRenderCompare(*pBar, Name("hot"));
    pList->SetEditHot(FALSE);
    pEdit->SetEditHot(FALSE);
}

// The generator names the cases Default and Xp, in line with the default_ and xp_ parts of the
// reference names.
INSTANTIATE_TEST_SUITE_P(Looks, ButtonsRenderTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Xp" : "Default"; });

} // namespace
