// Virtual mode without a window: rows built from the application's answers,
// the page cache's pages and eviction, and rows the grid still points to
// outliving their page.
#include "VizoGridCache.h"
#include "VizoGridCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace {

// Rows that record their lifetime, so a freed row is seen, not touched.
std::set<const CVizoGridRow*>& LiveRows()
{
    static std::set<const CVizoGridRow*> rows;
    return rows;
}

class CTrackedRow : public CVizoGridRow {
public:
    CTrackedRow() { LiveRows().insert(this); }
    ~CTrackedRow() override { LiveRows().erase(this); }
};

class CVirtualGrid : public CVizoGridCtrl {
public:
    CVizoGridRow* CreateRow() override { return new CTrackedRow(); }
    // What editing sets: the record of the item in edit.
    void SetEdited(CVizoGridItem* pItem) { GetEditNotify().pItem = pItem; }
};

// The application's side: values by row and column; refuses one column.
struct VIRTUAL_SOURCE {
    int nRefusedColumn = -2; // none
    std::vector<std::pair<int, int>> requests;
};

BOOL Answer(VIZO_GRID_VIRTUAL_REQUEST* pRequest, LPARAM lParam)
{
    auto* src = reinterpret_cast<VIRTUAL_SOURCE*>(lParam);
    src->requests.emplace_back(pRequest->nRow, pRequest->nColumn);
    if (pRequest->nColumn == src->nRefusedColumn)
        return FALSE;
    if (pRequest->nColumn == -1) {
        pRequest->dwData = static_cast<DWORD_PTR>(pRequest->nRow) + 1000;
    } else if (pRequest->nColumn == 1) {
        pRequest->varValue.vt = VT_DECIMAL; // not a type a virtual item takes
        std::memset(&pRequest->varValue.decVal, 0, sizeof(DECIMAL));
        pRequest->varValue.vt = VT_DECIMAL;
    } else {
        pRequest->varValue.vt = VT_I4;
        pRequest->varValue.lVal = pRequest->nRow * 10 + pRequest->nColumn;
        pRequest->nImage = 2;
    }
    return TRUE;
}

class GridVirtualTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetRowHeightsFromText(16);
        for (int i = 0; i < 4; ++i)
            grid.InsertColumn(i, L"C", 60);
        grid.EnableVirtualMode(&Answer, reinterpret_cast<LPARAM>(&source));
        grid.SetVirtualRows(100000);
    }

    std::vector<std::pair<int, int>> Pages()
    {
        std::vector<std::pair<int, int>> out;
        for (const CVizoGridCache::Page& page : grid.GetVirtualCache().GetPages())
            out.emplace_back(page.nFirst, page.nCount);
        return out;
    }

    VIRTUAL_SOURCE source;
    CVirtualGrid grid;
};

} // namespace

TEST_F(GridVirtualTest, RowsAreBuiltFromTheAnswers)
{
    source.nRefusedColumn = 3;
    CVizoGridRow* pRow = grid.GetRow(42);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(pRow->GetRowId(), 42);
    EXPECT_EQ(pRow->GetData(), 1042u);
    // Refused at column 3: columns 0 to 2 only; a decimal gives an empty item.
    ASSERT_EQ(pRow->GetItemCount(), 3);
    EXPECT_EQ(pRow->GetItem(0)->GetLabel(), CString(L"420"));
    EXPECT_EQ(pRow->GetItem(0)->GetImage(), 2);
    EXPECT_EQ(pRow->GetItem(1)->GetValue().vt, VT_EMPTY);
    EXPECT_EQ(pRow->GetItem(2)->GetColumnId(), 2);
    // A cached row costs no further request.
    const size_t nAsked = source.requests.size();
    EXPECT_EQ(grid.GetRow(42), pRow);
    EXPECT_EQ(source.requests.size(), nAsked);
    EXPECT_EQ(grid.GetRow(-1), nullptr);
    EXPECT_EQ(grid.GetRow(100000), nullptr);
}

TEST_F(GridVirtualTest, PagesAreBoundedByTheirNeighbours)
{
    grid.GetRow(0);
    grid.GetRow(200);
    grid.GetRow(170);
    // Newest first.
    EXPECT_EQ(Pages(), (std::vector<std::pair<int, int>>{{150, 50}, {200, 150}, {0, 150}}));
    const size_t nAsked = source.requests.size();
    grid.GetRow(100); // in the first page: built, but no new page
    EXPECT_GT(source.requests.size(), nAsked);
    EXPECT_EQ(Pages().size(), 3u);
}

TEST_F(GridVirtualTest, EvictionGivesPagesReadLatelyASecondChance)
{
    for (int n : {0, 1000, 2000, 3000, 4000})
        grid.GetRow(n);
    // A sixth page clears every flag in one pass and frees the oldest (row 0).
    CVizoGridRow* pOld = grid.GetRow(1000);
    grid.GetRow(5000);
    auto firsts = [&] {
        std::vector<int> out;
        for (const auto& [first, count] : Pages())
            out.push_back(first);
        return out;
    };
    const std::vector<int> after = firsts();
    EXPECT_EQ(after.size(), 5u);
    EXPECT_EQ(std::count(after.begin(), after.end(), 0), 0);
    for (const CVizoGridCache::Page& page : grid.GetVirtualCache().GetPages())
        EXPECT_FALSE(page.bUsed) << page.nFirst;
    // Row 1000 is read again: its page survives the next eviction, the next
    // oldest unread one (2000) goes.
    EXPECT_EQ(grid.GetRow(1000), pOld);
    grid.GetRow(6000);
    const std::vector<int> now = firsts();
    EXPECT_NE(std::find(now.begin(), now.end(), 1000), now.end());
    EXPECT_EQ(std::find(now.begin(), now.end(), 2000), now.end());
}

TEST_F(GridVirtualTest, ARowTheGridPointsToOutlivesItsEvictedPage)
{
    CVizoGridRow* pEdited = grid.GetRow(5);
    ASSERT_NE(pEdited, nullptr);
    grid.SetEdited(pEdited->GetItem(0));
    for (int n = 1; n <= 6; ++n)
        grid.GetRow(n * 1000);
    // Its page is gone; the row the grid points to is not.
    for (const auto& page : grid.GetVirtualCache().GetPages())
        EXPECT_FALSE(page.nFirst <= 5 && 5 < page.nFirst + page.nCount);
    ASSERT_TRUE(LiveRows().count(pEdited));
    EXPECT_EQ(pEdited->GetItem(0)->GetLabel(), CString(L"50"));
    // Once the grid lets go, the next store frees it.
    grid.SetEdited(nullptr);
    grid.GetRow(9000);
    EXPECT_FALSE(LiveRows().count(pEdited));
    EXPECT_TRUE(grid.GetVirtualCache().GetKeptRows().empty());
    // Removing everything frees every row.
    grid.RemoveAll();
    EXPECT_TRUE(LiveRows().empty());
}
