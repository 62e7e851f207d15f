// The grid's selection: the range list that SetCurSel builds for each mode
// (tested without a window), then with a window the owner's notices, the
// marks of the rows on screen and the selection frame.
#include "gallery/RangeControlsFixture.h"

#include "VizoGridCtrl.h"
#include "VizoRegisteredMessages.h"

#include <memory>
#include <vector>

namespace {

using Id = CVizoGridItemID;
using Range = CVizoGridRange;

// Eight columns, ten rows, no window.
class GridSelectModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetRowHeightsFromText(16);
        for (int c = 0; c < 8; ++c)
            grid.InsertColumn(c, L"c", 50);
        for (int r = 0; r < 10; ++r)
            grid.AddRow(grid.CreateRowWithItems(8), FALSE);
    }
    std::vector<Range> Ranges() const { return grid.GetSelectionRanges(); }

    CVizoGridCtrl grid;
};

} // namespace

TEST_F(GridSelectModelTest, NewRangeThenShiftExtendFromTheAnchor)
{
    EXPECT_TRUE(grid.SetCurSel(Id(3, 2), 0x088));
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(2, 3, 2, 3)});
    EXPECT_EQ(grid.GetCurrentItemId(), Id(3, 2));
    EXPECT_EQ(grid.GetSelectionEndId(), Id(3, 2));
    EXPECT_EQ(grid.GetCurrentItem(), grid.GetRow(3)->GetItem(2));

    // The same call again is no early exit: it rebuilds the one range.
    EXPECT_TRUE(grid.SetCurSel(Id(3, 2), 0x088));
    EXPECT_EQ(Ranges().size(), 1u);

    EXPECT_TRUE(grid.SetCurSel(Id(5, 0), 0x108));
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(0, 3, 2, 5)});
    EXPECT_EQ(grid.GetCurrentItemId(), Id(3, 2));
    EXPECT_EQ(grid.GetSelectionEndId(), Id(5, 0));
    EXPECT_EQ(grid.GetSelectionEndItem(), grid.GetRow(5)->GetItem(0));

    // Plain extension without a key or click bit changes nothing.
    EXPECT_FALSE(grid.SetCurSel(Id(5, 0), 0x100)) << "the end itself";
    EXPECT_FALSE(grid.SetCurSel(Id(7, 7), 0x100));
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(0, 3, 2, 5)});
    EXPECT_EQ(grid.GetSelectionEndId(), Id(5, 0));
}

TEST_F(GridSelectModelTest, CtrlClickRemovingCutsTheItemOutOfItsRange)
{
    grid.SetCurSel(Id(2, 2), 0x088);
    grid.SetCurSel(Id(6, 6), 0x108);
    ASSERT_EQ(Ranges(), std::vector<Range>{Range(2, 2, 6, 6)});
    EXPECT_TRUE(grid.SetCurSel(Id(4, 4), 0x620));
    const std::vector<Range> expected{Range(2, 5, 6, 6), Range(5, 2, 6, 6), Range(2, 2, 3, 6), Range(2, 2, 6, 3)};
    EXPECT_EQ(Ranges(), expected);
    EXPECT_FALSE(grid.IsItemSelected(Id(4, 4)));
    EXPECT_TRUE(grid.IsItemSelected(Id(4, 3)));
    EXPECT_TRUE(grid.IsItemSelected(Id(6, 6)));
    EXPECT_EQ(grid.GetCurrentItemId(), Id(2, 2)) << "removal keeps the current item";

    // On an item that is not selected the same flags add a range.
    EXPECT_TRUE(grid.SetCurSel(Id(9, 0), 0x620));
    EXPECT_EQ(Ranges().back(), Range(0, 9, 0, 9));
    EXPECT_EQ(grid.GetCurrentItemId(), Id(9, 0));
    // An identical range is not listed twice.
    const size_t n = Ranges().size();
    grid.SetCurSel(Id(9, 0), 0x220);
    EXPECT_EQ(Ranges().size(), n);
}

TEST_F(GridSelectModelTest, SelectAllAndWholeRowsAndColumns)
{
    grid.SetCurSel(Id(7, 1), 0x088);
    EXPECT_TRUE(grid.SetCurSel(Id(-1, -1), 0x001));
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(0, 0, 7, 9)});
    EXPECT_EQ(grid.GetCurrentItemId(), Id(7, 1)) << "a valid current item stays";
    EXPECT_EQ(grid.GetSelectionEndId(), Id(-2, -2));
    EXPECT_EQ(grid.GetSelectionEndRow(), grid.GetRow(9));

    grid.SetCurSel(Id(), 0);
    EXPECT_TRUE(Ranges().empty());
    grid.SetCurSel(Id(-2, -2), 0x088);
    EXPECT_EQ(grid.GetCurrentItemId(), Id(-2, -2));
    EXPECT_EQ(grid.GetCurSel(), grid.GetRow(0));

    // A whole row keeps column -1 in its ids; a lone -2 reads as 0.
    grid.SelectRow(4, FALSE);
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(0, 4, 7, 4)});
    EXPECT_EQ(grid.GetSelectionEndId(), Id(4, -1));
    EXPECT_TRUE(grid.IsRowSelected(4, TRUE));
    EXPECT_TRUE(grid.IsItemSelected(Id(4, -1)));
    grid.SetCurSel(Id(-2, 3), 0x088);
    EXPECT_EQ(grid.GetCurrentItemId(), Id(0, 3));

    // A whole column, and Shift extending over whole columns.
    grid.SetCurSel(Id(-1, 2), 0x0A0 | 0x004);
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(2, 0, 2, 9)});
    grid.SetCurSel(Id(-1, 4), 0x120 | 0x004);
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(2, 0, 4, 9)});

    // The whole-row option widens every range.
    grid.SetWholeRowSel(TRUE);
    grid.SetCurSel(Id(2, 3), 0x0A0);
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(0, 2, 7, 2)});
    EXPECT_FALSE(grid.IsRowSelected(3));
}

TEST_F(GridSelectModelTest, NothingToSelectClears)
{
    CVizoGridCtrl empty;
    empty.InsertColumn(0, L"c", 50);
    EXPECT_TRUE(empty.SetCurSel(Id(0, 0), 0x088));
    EXPECT_TRUE(empty.GetSelectionRanges().empty());
    EXPECT_EQ(empty.GetCurrentItemId(), Id());

    // An invalid id clears as well.
    grid.SetCurSel(Id(1, 1), 0x088);
    EXPECT_TRUE(grid.SetCurSel(Id(-1, -1), 0x088));
    EXPECT_TRUE(Ranges().empty());
    EXPECT_EQ(grid.GetCurSel(), nullptr);

    // Focus only moves the current item inside the selection.
    grid.SetCurSel(Id(1, 1), 0x088);
    grid.SetCurSel(Id(3, 3), 0x108);
    grid.SetCurSel(Id(2, 2), 0x010);
    EXPECT_EQ(grid.GetCurrentItemId(), Id(2, 2));
    grid.SetCurSel(Id(8, 8), 0x010);
    EXPECT_EQ(grid.GetCurrentItemId(), Id(2, 2));
    EXPECT_EQ(Ranges().size(), 1u);
}

TEST_F(GridSelectModelTest, RangesContainColumnsByDisplayPosition)
{
    CVizoGridColumnsInfo& cols = grid.GetColumnsInfo();
    struct Case {
        const char* name;
        Range range;
        Id id;
        bool contained;
    };
    const Case cases[] = {
        {"inside", Range(1, 1, 3, 3), Id(2, 2), true},
        {"right and left swapped", Range(3, 1, 1, 3), Id(2, 2), true},
        {"row outside", Range(1, 1, 3, 3), Id(4, 2), false},
        {"both negative", Range(0, 0, 7, 9), Id(-2, -2), false},
        {"whole row needs every column", Range(0, 1, 6, 1), Id(1, -1), false},
        {"whole row", Range(0, 1, 7, 1), Id(1, -1), true},
        {"column out of range", Range(0, 0, 7, 9), Id(1, 8), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.RangeContainsItem(c.range, c.id) != FALSE, c.contained) << c.name;

    // Column 5 shown before column 1: a range from 1 to 3 no longer covers 5
    // by index order but by display order it now does.
    ASSERT_TRUE(cols.MoveColumn(2, 5));
    EXPECT_TRUE(grid.RangeContainsItem(Range(1, 0, 3, 0), Id(0, 5)));
    EXPECT_FALSE(grid.RangeContainsItem(Range(1, 0, 3, 0), Id(0, 4)));

    // A range whose right column is hidden contains no single item.
    cols.SetColumnVisible(3, FALSE);
    EXPECT_FALSE(grid.RangeContainsItem(Range(1, 0, 3, 0), Id(0, 5)));
    EXPECT_FALSE(grid.RangeContainsItem(Range(0, 0, 6, 0), Id(0, 3)));
}

TEST_F(GridSelectModelTest, RangesGrowOverMergedCells)
{
    // One block over rows 2-3 and columns 0-1.
    auto* pBlock = new CVizoGridMergedCells;
    pBlock->m_nLeft = 0;
    pBlock->m_nTop = 2;
    pBlock->m_nRight = 1;
    pBlock->m_nBottom = 3;
    for (int r = 2; r <= 3; ++r)
        for (int c = 0; c <= 1; ++c)
            grid.GetRow(r)->GetItem(c)->SetMergedCells(pBlock);

    grid.SetCurSel(Id(3, 1), 0x088);
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(0, 2, 1, 3)});

    // Extending from (0, 0) down to (2, 0) meets the block's corner.
    grid.SetCurSel(Id(0, 0), 0x088);
    grid.SetCurSel(Id(2, 0), 0x108);
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(0, 0, 1, 3)});
    // A range that only crosses the block, from (1, 0) to (2, 2), grows
    // until no merged cell sticks out of it.
    grid.SetCurSel(Id(1, 0), 0x088);
    grid.SetCurSel(Id(2, 2), 0x108);
    EXPECT_EQ(Ranges(), std::vector<Range>{Range(0, 1, 2, 3)});
}

namespace {

struct RANGE_NOTICE {
    int code;
    int top, left, bottom, right, state;
};

// A 300 x 100 grid of 1000 rows, three columns, no header.
class GridSelectWindowTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        ParentHook() = [this](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT&) {
            if (msg == VIZOMSG_DOVO_GRID_SEL_CHANGED) {
                selChanged.push_back({wParam, lParam});
            } else if (msg == WM_NOTIFY) {
                const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
                const int* f = reinterpret_cast<const int*>(hdr + 1);
                rangeNotices.push_back({static_cast<int>(hdr->code), f[0], f[1], f[2], f[3], f[4]});
                EXPECT_EQ(hdr->hwndFrom, grid->GetSafeHwnd());
                EXPECT_EQ(hdr->idFrom, 7u);
            }
            return false;
        };
        grid = std::make_unique<CVizoGridCtrl>();
        ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 100), Parent(), 7));
        grid->EnableColumnHeader(FALSE);
        grid->SetCustomRowHeight(20);
        for (int c = 0; c < 3; ++c)
            grid->InsertColumn(c, L"c", 60);
        for (int r = 0; r < 1000; ++r)
            grid->AddRow(grid->CreateRowWithItems(3), FALSE);
        grid->AdjustLayout();
        selChanged.clear();
        rangeNotices.clear();
    }
    void TearDown() override
    {
        grid.reset();
        RangeControlsTest::TearDown();
    }
    bool RowMarked(int nRow) const { return grid->GetRow(nRow)->IsSelected() != FALSE; }
    bool ItemMarked(int nRow, int nColumn) const { return grid->GetRow(nRow)->GetItem(nColumn)->IsSelected() != FALSE; }

    std::unique_ptr<CVizoGridCtrl> grid;
    std::vector<std::pair<WPARAM, LPARAM>> selChanged;
    std::vector<RANGE_NOTICE> rangeNotices;
};

} // namespace

TEST_F(GridSelectWindowTest, OwnerHearsEachChangeOnceAndTheRangesMarked)
{
    EXPECT_TRUE(grid->SetCurSel(Id(3, 2), 0x088));
    ASSERT_EQ(selChanged.size(), 1u);
    EXPECT_EQ(selChanged[0].first, 0u);
    EXPECT_EQ(selChanged[0].second, reinterpret_cast<LPARAM>(grid.get()));
    // Marking the new range: before and after, with the new state.
    ASSERT_EQ(rangeNotices.size(), 2u);
    EXPECT_EQ(rangeNotices[0].code, -100);
    EXPECT_EQ(rangeNotices[1].code, -101);
    const RANGE_NOTICE& n = rangeNotices[1];
    EXPECT_EQ((std::vector<int>{n.top, n.left, n.bottom, n.right, n.state}), (std::vector<int>{3, 2, 3, 2, 1}));

    selChanged.clear();
    rangeNotices.clear();
    EXPECT_FALSE(grid->SetCurSel(Id(3, 2), 0x100));
    EXPECT_TRUE(selChanged.empty());
    EXPECT_TRUE(rangeNotices.empty());

    // A new selection unmarks the old range first.
    grid->SetCurSel(Id(4, 0), 0x088);
    ASSERT_EQ(rangeNotices.size(), 4u);
    EXPECT_EQ(rangeNotices[1].state, 0);
    EXPECT_EQ(rangeNotices[1].top, 3);
    EXPECT_EQ(rangeNotices[3].state, 1);
    EXPECT_EQ(rangeNotices[3].top, 4);
}

// Marks are exact for the rows on screen and follow the ranges when rows
// scroll into view, without touching the rows in between.
TEST_F(GridSelectWindowTest, MarksFollowTheRangesOnScreen)
{
    grid->SetCurSel(Id(1, 1), 0x088);
    EXPECT_TRUE(RowMarked(1));
    EXPECT_TRUE(ItemMarked(1, 1));
    EXPECT_FALSE(ItemMarked(1, 0));
    EXPECT_FALSE(RowMarked(2));

    grid->SelectAll(TRUE);
    EXPECT_TRUE(ItemMarked(0, 0));
    EXPECT_TRUE(ItemMarked(4, 2));
    EXPECT_FALSE(RowMarked(500)) << "rows off screen are not walked";
    grid->EnsureVisible(grid->GetRow(500));
    EXPECT_TRUE(RowMarked(500));
    EXPECT_TRUE(ItemMarked(500, 2));

    // Ctrl+click removal unmarks just that item.
    grid->SetCurSel(Id(500, 1), 0x620);
    EXPECT_FALSE(ItemMarked(500, 1));
    EXPECT_TRUE(ItemMarked(500, 0));
    EXPECT_TRUE(ItemMarked(499, 1));

    // Clearing unmarks what is on screen; rows placed later come unmarked.
    grid->SetCurSel(Id(), 0);
    EXPECT_FALSE(RowMarked(500));
    EXPECT_FALSE(ItemMarked(500, 0));
    grid->EnsureVisible(grid->GetRow(0));
    EXPECT_FALSE(ItemMarked(0, 0));
    EXPECT_FALSE(RowMarked(0));
}

TEST_F(GridSelectWindowTest, FrameOutlinesOneSelectedRange)
{
    grid->SetCurSel(Id(1, 1), 0x088);
    const CRect item = grid->GetRow(1)->GetItem(1)->GetRect();
    const CRect frame = grid->GetSelectionBorderRect();
    EXPECT_EQ(frame, CRect(item.left - 2, item.top - 1, item.right + 2, item.bottom + 2));
    EXPECT_EQ(grid->GetSelectionBorderVisibleRect(), frame);

    struct Case {
        int dx, dy;
        bool onBorder;
    };
    const int y = (frame.top + frame.bottom) / 2;
    for (const Case& c : {Case{1, 0, true}, Case{2, 0, false}, Case{0, 0, true}, Case{-1, 0, false}}) {
        EXPECT_EQ(grid->HitTestSelectionBorder(frame.left + c.dx, y + c.dy) != FALSE, c.onBorder) << c.dx;
    }
    EXPECT_FALSE(grid->HitTestSelectionBorder(frame.right, y)) << "the right edge is outside";
    EXPECT_FALSE(grid->HitTestSelectionBorder(frame.left + 5, frame.bottom));

    // Two ranges, or whole rows: no frame.
    grid->SetCurSel(Id(3, 0), 0x220);
    EXPECT_TRUE(grid->GetSelectionBorderRect().IsRectEmpty());
    grid->SetWholeRowSel(TRUE);
    grid->SetCurSel(Id(1, 1), 0x088);
    EXPECT_TRUE(grid->GetSelectionBorderRect().IsRectEmpty());
}
