// What a change repaints, headless: a key press draws the rows it changes
// and not the header or the rest of the list, and after every kind of
// selection change and scroll the window shows what a full repaint shows
// (nothing stale where a smaller repaint left old pixels), from the first
// paint on.
#include "gallery/RangeControlsFixture.h"
#include "BrowserShapedGrid.h"
#include "VizoGridCtrl.h"
#include "VizoGridFilter.h"

#include "PixelMemory.h"
#include "WinKeys.h"

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

class CRepaintGrid : public CVizoGridCtrl {
public:
    std::set<int> rowsDrawn;
    int nHeadersDrawn = 0;
    void SetRowSelOption(BOOL bOn) { m_bRowSelOption = bOn; }
    BOOL OnDrawRow(CDC* pDC, CVizoGridRow* pRow) override
    {
        rowsDrawn.insert(pRow->GetRowId());
        return CVizoGridCtrl::OnDrawRow(pDC, pRow);
    }
    void OnDrawHeader(CDC* pDC) override
    {
        ++nHeadersDrawn;
        CVizoGridCtrl::OnDrawHeader(pDC);
    }
    void ForgetDrawn()
    {
        rowsDrawn.clear();
        nHeadersDrawn = 0;
    }
};

class GridRepaintTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        Parent()->MoveWindow(0, 0, 760, 460);
        grid = std::make_unique<CRepaintGrid>();
        ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 720, 420), Parent(), 7));
        FillBrowserShapedGrid(*grid, 200);
        // Clicks select; they do not open the editor that would take the keys.
        grid->EnableSingleClickEdit(FALSE);
        grid->SetFocus();
        PlatformPumpMessages();
        // The parent's own first paint may cover the grid: start from a whole one.
        grid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    void TearDown() override
    {
        grid.reset();
        RangeControlsTest::TearDown();
    }
    std::vector<DWORD> Pixels()
    {
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(grid->GetSafeHwnd(), img));
        std::vector<DWORD> out;
        for (int y = 0; y < img.Height(); ++y)
            out.insert(out.end(), img.Row(y), img.Row(y) + img.Width());
        return out;
    }
    void Key(UINT vk, UINT vkMod = 0)
    {
        if (vkMod)
            PlatformTestKey(vkMod, true);
        PlatformTestTypeKey(vk);
        if (vkMod)
            PlatformTestKey(vkMod, false);
        PlatformPumpMessages();
    }
    POINT RowPoint(int nRow)
    {
        const CRect rect = grid->GetRow(nRow)->GetRect();
        POINT pt{rect.left + 40, rect.CenterPoint().y};
        ::ClientToScreen(grid->GetSafeHwnd(), &pt);
        return pt;
    }
    std::unique_ptr<CRepaintGrid> grid;
    std::unique_ptr<CVizoGridFilter> filter; // outlives the grid (TearDown)
};

TEST_F(GridRepaintTest, DownDrawsTheTwoRowsItChangesAndNotTheHeader)
{
    grid->SetCurSel(CVizoGridItemID(3, 0), 0x088);
    PlatformPumpMessages();
    grid->ForgetDrawn();
    Key(VK_DOWN);
    ASSERT_EQ(grid->GetCurSelItemID().m_nRow, 4);
    // The rows next to them may be touched for the pixel a selected row
    // header draws below itself, nothing further away.
    ASSERT_FALSE(grid->rowsDrawn.empty());
    EXPECT_GE(*grid->rowsDrawn.begin(), 2);
    EXPECT_LE(*grid->rowsDrawn.rbegin(), 5);
    EXPECT_EQ(grid->nHeadersDrawn, 0);
}

// A window paint's buffer goes back to the pixel pool when the paint ends:
// an idle grid holds no screenful of pixels between paints.
TEST_F(GridRepaintTest, PaintBufferIsGivenBackAfterThePaint)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    PlatformTrimPixels();
    ASSERT_EQ(PlatformKeptPixelBytes(), 0u);
    grid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GE(PlatformKeptPixelBytes(), size_t{720} * 420 * 4);
    const std::vector<DWORD> before = Pixels();
    grid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(Pixels(), before);
}

// After each step the window must equal a full repaint of itself.
TEST_F(GridRepaintTest, EveryChangeLeavesWhatAFullRepaintDraws)
{
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"click row 2", [&] { const POINT pt = RowPoint(2); PlatformTestClick(pt.x, pt.y); Wait(600); }},
        {"Down", [&] { Key(VK_DOWN); }},
        {"Down again", [&] { Key(VK_DOWN); }},
        {"Shift+Down", [&] { Key(VK_DOWN, VK_SHIFT); }},
        {"Up", [&] { Key(VK_UP); }},
        {"Ctrl+A", [&] { Key('A', VK_CONTROL); }},
        {"click row 0", [&] { const POINT pt = RowPoint(0); PlatformTestClick(pt.x, pt.y); Wait(600); }},
        {"Shift+End", [&] { Key(VK_END, VK_SHIFT); }},
        {"Home", [&] { Key(VK_HOME); }},
        {"Page Down", [&] { Key(VK_NEXT); }},
        {"wheel notch", [&] {
             POINT pt{300, 200};
             ::ClientToScreen(grid->GetSafeHwnd(), &pt);
             PlatformTestWheel(pt.x, pt.y, -120);
             PlatformPumpMessages();
         }},
        {"Down from the last row in view", [&] {
             grid->SetCurSel(CVizoGridItemID(grid->GetLastVisibleRow(), 0), 0x088);
             PlatformPumpMessages();
             Key(VK_DOWN);
         }},
        {"selection cleared", [&] { grid->SetCurSel(CVizoGridItemID(), 0); PlatformPumpMessages(); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        const std::vector<DWORD> shown = Pixels();
        grid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const std::vector<DWORD> full = Pixels();
        ASSERT_EQ(shown.size(), full.size());
        size_t nDiffer = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            nDiffer += (shown[i] & 0xFFFFFFu) != (full[i] & 0xFFFFFFu);
        EXPECT_EQ(nDiffer, 0u) << "after " << name;
    }
}

// The first pass that draws a column's filter button loads the button
// images; the grid's scroll bar, a child the grid paints over, must be drawn
// over the grid's pixels after that pass, as a full repaint draws it.
TEST_F(GridRepaintTest, FirstPaintWithFilterButtonsShowsTheScrollBar)
{
    grid.reset();
    PlatformPumpMessages(); // the parent repaints where that grid was
    grid = std::make_unique<CRepaintGrid>();
    ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 720, 420), Parent(), 8));
    FillBrowserShapedGrid(*grid, 200);
    filter.reset(grid->CreateFilter());
    grid->SetValueFilter(filter.get());
    grid->EnableFilter(TRUE);
    grid->EnableColumnButtonMenu(TRUE);
    grid->AdjustLayout();
    PlatformPumpMessages();
    CWnd* pBar = grid->GetScrollBarCtrl(SB_VERT);
    ASSERT_TRUE(pBar && pBar->IsWindowVisible());
    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    grid->ScreenToClient(rectBar);

    const std::vector<DWORD> shown = Pixels();
    grid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const std::vector<DWORD> full = Pixels();
    CRect rectWindow;
    grid->GetWindowRect(rectWindow);
    const int cx = rectWindow.Width();
    ASSERT_EQ(shown.size(), full.size());
    size_t nBar = 0, nElsewhere = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        if ((shown[i] & 0xFFFFFFu) != (full[i] & 0xFFFFFFu))
            ++(rectBar.PtInRect(CPoint(static_cast<int>(i % cx), static_cast<int>(i / cx))) ? nBar : nElsewhere);
    EXPECT_EQ(nBar, 0u) << "scroll bar pixels differ from a full repaint";
    EXPECT_EQ(nElsewhere, 0u) << "the header or rows differ from a full repaint";
}

} // namespace
