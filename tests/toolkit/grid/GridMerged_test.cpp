// Merged blocks on screen: the block's rectangle after positioning and
// scrolling (measured from its first item inside the list, reaching up to a
// top row scrolled away), rows of several lines, and painting the block once
// by its main item without the lines between its cells.
#include "gallery/RangeControlsFixture.h"
#include "WindowPixels.h"

#include "VizoGridCtrl.h"

#include <memory>
#include <string>

namespace {

// 300 x 200, no header, grid lines on, rows of 20, three columns of 80;
// 30 rows of texts "r<row>c<column>".
class GridMergedTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        grid = std::make_unique<CVizoGridCtrl>();
        ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Parent(), 7));
        grid->EnableColumnHeader(FALSE);
        grid->SetCustomRowHeight(20);
        grid->EnableAlternateRows(FALSE);
        for (int c = 0; c < 3; ++c)
            grid->InsertColumn(c, L"c", 80);
        for (int r = 0; r < 30; ++r) {
            CVizoGridRow* pRow = grid->CreateRowWithItems(3);
            for (int c = 0; c < 3; ++c)
                pRow->GetItem(c)->SetValue(COleVariant((L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c)).c_str()), FALSE);
            grid->AddRow(pRow, FALSE);
        }
        grid->AdjustLayout();
    }
    void TearDown() override
    {
        grid.reset();
        RangeControlsTest::TearDown();
    }
    // One record over rows top..bottom and columns left..right.
    CVizoGridMergedCells* Merge(int nLeft, int nTop, int nRight, int nBottom)
    {
        auto* pBlock = new CVizoGridMergedCells;
        pBlock->m_nLeft = nLeft;
        pBlock->m_nTop = nTop;
        pBlock->m_nRight = nRight;
        pBlock->m_nBottom = nBottom;
        for (int r = nTop; r <= nBottom; ++r)
            for (int c = nLeft; c <= nRight; ++c)
                grid->GetRow(r)->GetItem(c)->SetMergedCells(pBlock);
        grid->AdjustLayout();
        return pBlock;
    }
    CRect Cell(int nRow, int nColumn) const { return grid->GetRow(nRow)->GetItem(nColumn)->GetRect(); }
    void ScrollLines(int n)
    {
        for (int i = 0; i < n; ++i)
            grid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    }

    std::unique_ptr<CVizoGridCtrl> grid;
};

} // namespace

TEST_F(GridMergedTest, BlockRectangleSpansItsCellsAndSurvivesScrolling)
{
    CVizoGridMergedCells* pBlock = Merge(0, 2, 1, 4);
    const CRect expected(Cell(2, 0).left, Cell(2, 0).top, Cell(4, 1).right, Cell(4, 1).bottom);
    EXPECT_EQ(pBlock->m_rect, expected);
    // Every item of the block answers it; the main item is the top-left one
    // and lends its label to the others.
    EXPECT_EQ(grid->GetRow(4)->GetItem(1)->GetMergedRect(), expected);
    EXPECT_EQ(grid->GetRow(3)->GetItem(1)->GetMergedMainItem(), grid->GetRow(2)->GetItem(0));
    EXPECT_EQ(grid->GetRow(3)->GetItem(1)->GetLabel(), CString(L"r2c0"));

    // Scrolled so that the block's top rows lie above the list: measured
    // from the first row still inside, it still reaches up to row 2.
    ScrollLines(3);
    ASSERT_EQ(grid->GetVScrollPos(), 60);
    const CRect scrolled(expected.left, expected.top - 60, expected.right, expected.bottom - 60);
    EXPECT_EQ(pBlock->m_rect, scrolled);
    EXPECT_EQ(pBlock->m_nMeasureRow, 3);
    // Scrolled away entirely: no rectangle; back: the same as before.
    ScrollLines(3);
    EXPECT_TRUE(pBlock->m_rect.IsRectEmpty());
    grid->SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(pBlock->m_rect, expected);

    // A click anywhere in it hits the block.
    CVizoGridItemID id;
    CVizoGridItem* pItem = nullptr;
    grid->HitTest(CPoint(expected.right - 3, expected.bottom - 3), id, pItem);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->GetMergedCells(), pBlock);
}

TEST_F(GridMergedTest, RowsOfSeveralLinesKeepTheirHeightInTheBlock)
{
    // Row 1 of three lines between rows 0 and 2: the block ends with row 2.
    CVizoGridRow* pTall = grid->CreateMultiLineRow(3);
    grid->InsertRowAfter(0, pTall, FALSE);
    grid->AdjustLayout();
    CVizoGridMergedCells* pBlock = Merge(2, 0, 2, 2);
    EXPECT_EQ(pBlock->m_rect.top, Cell(0, 2).top);
    EXPECT_EQ(pBlock->m_rect.bottom, Cell(2, 2).bottom);
    const int nHeight = pBlock->m_rect.Height();
    // Measured from a lower row (row 0 scrolled away) the same.
    ScrollLines(1);
    EXPECT_EQ(pBlock->m_nMeasureRow, 1);
    EXPECT_EQ(pBlock->m_rect.bottom, Cell(2, 2).bottom);
    EXPECT_EQ(pBlock->m_rect.Height(), nHeight);
}

TEST_F(GridMergedTest, TheBlockPaintsAsOneCell)
{
    Merge(1, 1, 2, 3);
    grid->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const HWND hWnd = grid->GetSafeHwnd();
    auto isLine = [](int r, int g, int b) { return r < 250 || g < 250 || b < 250; };
    // The row line under row 1 runs through column 0, not through the block.
    const int y = Cell(1, 0).bottom;
    const CRect rectBlock = grid->GetRow(1)->GetItem(1)->GetMergedRect();
    EXPECT_GT(CountPixels(hWnd, CRect(Cell(1, 0).left + 2, y, Cell(1, 0).right - 2, y + 1), isLine), 60);
    EXPECT_EQ(CountPixels(hWnd, CRect(rectBlock.left + 2, y, rectBlock.left + 20, y + 1), isLine), 0);
    // No column line between the block's columns.
    const int x = Cell(2, 1).right;
    EXPECT_EQ(CountPixels(hWnd, CRect(x, rectBlock.top + 2, x + 1, rectBlock.top + 12), isLine), 0);
    // One label, the main item's, somewhere in the block; none in the
    // cells the block covers.
    EXPECT_GT(CountPixels(hWnd, rectBlock, isLine), 20);
    EXPECT_EQ(grid->GetRow(3)->GetItem(2)->GetLabel(), CString(L"r1c1"));
}
