// The command-search box in the tab row, empty with its prompt and with its
// results popup open, in the default and XP looks, against reference
// renders (rebaseline-ribbon.sh rewrites them).
#include "RibbonFixture.h"

#include "../../support/PngFiles.h"

#include "VizoRibbonCommandsComboBox.h"
#include "VizoVisualManagerXP.h"

#include <cstdlib>
#include <string>

namespace {

// The comparison works on the composed headless screen and not on the ribbon's own drawing, so
// windows that lie over the area, such as the results popup, are part of the picture.
class RibbonCommandsRenderTest : public RibbonTest {
protected:
    // rect is in screen coordinates with its right and bottom edges left out, so pixels gets
    // Width() times Height() values, row by row. An ASSERT in here ends only this method; the
    // calling test goes on.
    void CompareScreen(const CRect& rect, const std::string& name)
    {
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        std::vector<std::uint32_t> pixels;
        // The top byte is forced to 0xFF, so 0x00336699 is kept as 0xFF336699 and only colour can
        // make a difference.
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
        const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
        // Only the exact value "1" rewrites the reference; unset, empty or "0" goes on to the
        // comparison. A rewriting run returns before it compares anything.
        const char* rebase = std::getenv("LUMBR_REBASELINE");
        if (rebase != nullptr && std::string(rebase) == "1") {
            std::filesystem::create_directories(golden.parent_path());
            ASSERT_TRUE(WriteBgraPng(golden, rect.Width(), rect.Height(), pixels));
            return;
        }
        ExpectMatchesReference(golden, rect.Width(), rect.Height(), pixels, 12, name + "_actual.png",
                               " (tests/toolkit/ribbon/rebaseline-ribbon.sh rewrites the references on purpose)");
    }
};

} // namespace

TEST_F(RibbonCommandsRenderTest, TheSearchBoxAndItsResultsMatchTheirReference)
{
    for (bool xp : {false, true}) {
        SCOPED_TRACE(xp ? "xp" : "default");
        CVizoVisualManager::SetActiveClass(xp ? RUNTIME_CLASS(CVizoVisualManagerXP) : nullptr);
        ASSERT_NE(MakeRibbonFrame(CRect(0, 0, 1000, 500)), nullptr);
        m_pRibbon->EnableCommandSearch(TRUE, nullptr, -1, L"Tell me what to do");
        Pump();
        auto* pBox = DYNAMIC_DOWNCAST(CVizoRibbonCommandsComboBox, m_pRibbon->m_pSearchBox);
        ASSERT_NE(pBox, nullptr);
        ASSERT_FALSE(pBox->GetRect().IsRectEmpty());
        m_pRibbon->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        // GetRect is in the ribbon's client coordinates and must become screen ones for the
        // capture. The margin is 8 pixels a side: a box of 200 by 22 is captured as 216 by 38.
        CRect rectBox = pBox->GetRect();
        m_pRibbon->ClientToScreen(rectBox);
        CRect rect(rectBox.left - 8, rectBox.top - 8, rectBox.right + 8, rectBox.bottom + 8);
        CompareScreen(rect, xp ? "ribbon_commands_box_xp" : "ribbon_commands_box");

        pBox->SetEditText(L"emails");
        pBox->OnEditChange();
        Pump();
        // FromHandlePermanent makes no temporary wrapper, so a popup that did not open gives null
        // and stops the test here.
        CWnd* pPopup = CWnd::FromHandlePermanent(pBox->GetPopupHwnd());
        ASSERT_NE(pPopup, nullptr);
        pPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        CRect rectPopup;
        pPopup->GetWindowRect(rectPopup);
        rect.UnionRect(rect, rectPopup);
        CompareScreen(rect, xp ? "ribbon_commands_results_xp" : "ribbon_commands_results");
        // The results go while the box and its frame still exist; after DestroyFrame the ribbon
        // object is still the test's to delete, and the pointer is nulled so that nothing meets a
        // dangling one.
        pBox->ClearResults();
        DestroyFrame();
        delete m_pRibbon;
        m_pRibbon = nullptr;
    }
    CVizoVisualManager::SetActiveClass(nullptr);
}

// A command search box out of search mode (one an application puts in a
// panel) leaves a square at its left for its light bulb, and the bulb shows
// there, in both looks.
TEST_F(RibbonCommandsRenderTest, TheSearchBoxShowsItsLightBulbInTheSquareAtItsLeft)
{
    for (bool xp : {false, true}) {
        SCOPED_TRACE(xp ? "xp" : "default");
        CVizoVisualManager::SetActiveClass(xp ? RUNTIME_CLASS(CVizoVisualManagerXP) : nullptr);
        ASSERT_NE(MakeRibbonFrame(CRect(0, 0, 1000, 500)), nullptr);
        auto* pBox = new CVizoRibbonCommandsComboBox(0, L"", 160);
        m_pFile->AddPanel(L"Find")->Add(pBox);
        m_pRibbon->ForceRecalcLayout(TRUE);
        m_pRibbon->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        ASSERT_FALSE(pBox->GetRect().IsRectEmpty());
        CRect rectSquare = pBox->GetRect();
        // The box is the rightmost GetBoxWidth() pixels of the element and the square is as wide
        // as the element is high. An element from 100 to 300, 22 high, with a box of 160 gives a
        // square from 140 to 162.
        rectSquare.left = rectSquare.right - pBox->GetBoxWidth();
        rectSquare.right = rectSquare.left + rectSquare.Height();
        CWnd* pEdit = pBox->GetEditWnd();
        ASSERT_NE(pEdit, nullptr);
        CRect rectEdit;
        pEdit->GetWindowRect(rectEdit);
        m_pRibbon->ScreenToClient(rectEdit);
        // One column of overlap is allowed: with the square's right at 162, an edit starting at
        // 161 passes and one at 160 does not.
        EXPECT_GE(rectEdit.left, rectSquare.right - 1) << "the hosted edit leaves the square";
        // Two pixels come off each side so that a border along the edge is not counted as ink.
        rectSquare.DeflateRect(2, 2);
        m_pRibbon->ClientToScreen(rectSquare);
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        // The first pixel inside is taken for the background, and each pixel of another colour
        // counts as ink. The mask drops the top byte, so alpha plays no part.
        const std::uint32_t clrFill = screen.GetPixel(rectSquare.left, rectSquare.top) & 0xFFFFFF;
        int nInk = 0;
        for (int y = rectSquare.top; y < rectSquare.bottom; ++y)
            for (int x = rectSquare.left; x < rectSquare.right; ++x)
                nInk += (screen.GetPixel(x, y) & 0xFFFFFF) != clrFill ? 1 : 0;
        EXPECT_GE(nInk, 15) << "the bulb's strokes";
        DestroyFrame();
        delete m_pRibbon;
        m_pRibbon = nullptr;
    }
    CVizoVisualManager::SetActiveClass(nullptr);
}
