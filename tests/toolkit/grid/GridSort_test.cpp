// Sorting and grouping without a window: the header-click cycle, the order
// the display list takes for each kind of value (a strict weak order), the
// runs that sorting keeps to, and the generated group rows.
#include "VizoGridCtrl.h"

#include "SystemInfo.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

COleVariant ZeroedVariant(VARTYPE vt)
{
    COleVariant v;
    v.vt = vt;
    v.llVal = 0;
    return v;
}

class GridSortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetRowHeightsFromText(16);
        grid.InsertColumn(0, L"Name", 80);
        grid.InsertColumn(1, L"Count", 80);
    }
    void TearDown() override { PlatformSetUserLocaleName(nullptr); }

    // A row whose data is its tag; one item per given value.
    CVizoGridRow* AddRow(DWORD_PTR tag, std::initializer_list<COleVariant> values, CVizoGridRow* pParent = nullptr)
    {
        CVizoGridRow* pRow = grid.CreateRow();
        pRow->SetData(tag);
        for (const COleVariant& v : values)
            pRow->AddItem(new CVizoGridItem(v));
        if (pParent)
            pParent->AddSubItem(pRow, FALSE);
        else
            grid.AddRow(pRow, FALSE);
        return pRow;
    }

    // The display order as row tags (group rows as their captions' tag 0).
    std::vector<DWORD_PTR> Order()
    {
        grid.RepositionRows();
        std::vector<DWORD_PTR> out;
        for (int i = 0; CVizoGridRow* p = grid.GetRow(i); ++i)
            out.push_back(p->GetData());
        return out;
    }

    std::vector<DWORD_PTR> SortedBy(int nColumn, BOOL bAscending)
    {
        grid.SetSortColumn(nColumn, bAscending);
        return Order();
    }

    CVizoGridCtrl grid;
};

using Tags = std::vector<DWORD_PTR>;
} // namespace

TEST_F(GridSortTest, HeaderClicksCycleOnlyWithTheSortFlag)
{
    grid.EnableColumnHeader(TRUE, 0x4);
    std::vector<int> states;
    for (int i = 0; i < 4; ++i) {
        states.push_back(grid.GetColumnsInfo().GetColumnState(0));
        grid.ToggleSortColumn(0);
    }
    EXPECT_EQ(states, (std::vector<int>{0, 1, -1, 1}));
    // Another column replaces the sort in single-sort mode.
    grid.ToggleSortColumn(1);
    EXPECT_EQ(grid.GetColumnsInfo().GetColumnState(0), 0);
    EXPECT_EQ(grid.GetColumnsInfo().GetColumnState(1), 1);

    // Multiple sort: ascending, descending, removed; the other stays.
    grid.EnableMultipleSort(TRUE);
    grid.ToggleSortColumn(0);
    grid.ToggleSortColumn(0);
    EXPECT_EQ(grid.GetColumnsInfo().GetColumnState(0), -1);
    grid.ToggleSortColumn(0);
    EXPECT_EQ(grid.GetColumnsInfo().GetColumnState(0), 0);
    EXPECT_EQ(grid.GetColumnsInfo().GetColumnState(1), 1);

    // Without the flag (the application's header: drag and select) a click never sorts.
    grid.EnableMultipleSort(FALSE);
    grid.EnableColumnHeader(TRUE, 9);
    grid.ToggleSortColumn(0);
    EXPECT_EQ(grid.GetColumnsInfo().GetColumnState(0), 0);
}

TEST_F(GridSortTest, ValuesOrderByTypeAsAStrictWeakOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    COleVariant big = ZeroedVariant(VT_UI4), one = ZeroedVariant(VT_UI4);
    big.ulVal = 3000000000u;
    one.ulVal = 1;
    COleVariant big8 = ZeroedVariant(VT_UI8), one8 = ZeroedVariant(VT_UI8);
    big8.ullVal = 0x8000000000000000ull;
    one8.ullVal = 1;
    COleVariant neg8 = ZeroedVariant(VT_I8);
    neg8.llVal = -5;
    struct Case {
        const char* name;
        std::vector<COleVariant> values; // row i has tag i
        Tags ascending;
    };
    const std::vector<Case> cases = {
        // NaN after every number, equal to NaN (kept in order).
        {"doubles with NaN", {COleVariant(2.0), COleVariant(nan), COleVariant(1.0), COleVariant(nan), COleVariant(-inf)}, {4, 2, 0, 1, 3}},
        {"unsigned 32", {big, one}, {1, 0}},
        {"unsigned 64", {big8, one8}, {1, 0}},
        {"signed 64", {COleVariant(static_cast<LONGLONG>(3)), neg8}, {1, 0}},
        {"equal keep their order", {COleVariant(1L), COleVariant(0L), COleVariant(1L), COleVariant(0L)}, {1, 3, 0, 2}},
        {"booleans", {COleVariant(static_cast<short>(VARIANT_TRUE), VT_BOOL), COleVariant(static_cast<short>(0), VT_BOOL)}, {1, 0}},
    };
    for (const Case& c : cases) {
        grid.RemoveAll();
        for (size_t i = 0; i < c.values.size(); ++i)
            AddRow(i, {c.values[i]});
        EXPECT_EQ(SortedBy(0, TRUE), c.ascending) << c.name;
        Tags descending = SortedBy(0, FALSE);
        // Descending reverses the distinct keys; equal ones keep their order.
        if (std::string(c.name) == "doubles with NaN") {
            EXPECT_EQ(descending, (Tags{1, 3, 0, 2, 4})) << c.name;
        }
    }
}

TEST_F(GridSortTest, MixedTypesAndEmptyCellsSortByLabelAndImage)
{
    // A string against a boolean shown as "B": labels by code point.
    grid.SetBooleanNames(L"B", L"F");
    AddRow(0, {COleVariant(L"a")});
    AddRow(1, {COleVariant(static_cast<short>(VARIANT_TRUE), VT_BOOL)});
    EXPECT_EQ(SortedBy(0, TRUE), (Tags{1, 0}));

    // Empty cells: by image.
    grid.RemoveAll();
    AddRow(0, {COleVariant()})->GetItem(0)->SetImage(3, FALSE);
    AddRow(1, {COleVariant()})->GetItem(0)->SetImage(1, FALSE);
    EXPECT_EQ(SortedBy(0, TRUE), (Tags{1, 0}));

    // A row without the item sorts first, whatever the others hold.
    grid.RemoveAll();
    AddRow(0, {COleVariant(L"x"), COleVariant(2L)});
    AddRow(1, {COleVariant(L"y")});
    AddRow(2, {COleVariant(L"z"), COleVariant(1L)});
    EXPECT_EQ(SortedBy(1, TRUE), (Tags{1, 2, 0}));
}

TEST_F(GridSortTest, TextsFollowTheUsersCollation)
{
    PlatformSetUserLocaleName("en_US.UTF-8");
    if (!PlatformUserCollationLocale())
        GTEST_SKIP() << "en_US.UTF-8 is not installed (scripts/install-deps.sh makes it)";
    AddRow(0, {COleVariant(L"b")});
    AddRow(1, {COleVariant(L"B")});
    AddRow(2, {COleVariant(L"a")});
    AddRow(3, {COleVariant(L"\u00e9t\u00e9")});
    AddRow(4, {COleVariant(L"f")});
    // Letters by alphabet, not by code point ("B" < "a" < "f" < "\u00e9").
    EXPECT_EQ(SortedBy(0, TRUE), (Tags{2, 0, 1, 3, 4}));
}

TEST_F(GridSortTest, PlainRowsSortWithinTheirRunsOfSiblings)
{
    // A5 B1 | G (g9 g8) | C3 D2: group rows and parents stay put.
    AddRow(1, {COleVariant(L"A"), COleVariant(5L)});
    AddRow(2, {COleVariant(L"B"), COleVariant(1L)});
    CVizoGridRow* pGroup = AddRow(3, {COleVariant(L"G"), COleVariant(0L)});
    pGroup->AllowSubItems(TRUE);
    AddRow(31, {COleVariant(L"g"), COleVariant(9L)}, pGroup);
    AddRow(32, {COleVariant(L"h"), COleVariant(8L)}, pGroup);
    AddRow(4, {COleVariant(L"C"), COleVariant(3L)});
    AddRow(5, {COleVariant(L"D"), COleVariant(2L)});
    EXPECT_EQ(SortedBy(1, TRUE), (Tags{2, 1, 3, 32, 31, 5, 4}));
    EXPECT_EQ(SortedBy(1, FALSE), (Tags{1, 2, 3, 31, 32, 4, 5}));
    // The old rule (group rows by id, plain rows by value) is cyclic for
    // A5, G, B1; runs leave them where they are.
    grid.RemoveAll();
    AddRow(1, {COleVariant(L"A"), COleVariant(5L)});
    AddRow(2, {COleVariant(L"G"), COleVariant(0L)})->AllowSubItems(TRUE);
    AddRow(3, {COleVariant(L"B"), COleVariant(1L)});
    EXPECT_EQ(SortedBy(1, TRUE), (Tags{1, 2, 3}));
    // No sort and no grouping: the row list as it is.
    grid.RemoveSortColumn(1);
    EXPECT_EQ(Order(), (Tags{1, 2, 3}));
}

TEST_F(GridSortTest, SeveralSortColumnsByPriority)
{
    grid.EnableMultipleSort(TRUE);
    AddRow(0, {COleVariant(L"b"), COleVariant(1L)});
    AddRow(1, {COleVariant(L"a"), COleVariant(2L)});
    AddRow(2, {COleVariant(L"a"), COleVariant(1L)});
    grid.SetSortColumn(1, FALSE, TRUE);
    grid.SetSortColumn(0, TRUE, TRUE);
    EXPECT_EQ(Order(), (Tags{1, 2, 0}));
}

TEST_F(GridSortTest, GroupingBuildsCaptionedGroupRows)
{
    AddRow(1, {COleVariant(L"A"), COleVariant(3L)});
    AddRow(2, {COleVariant(L"B"), COleVariant(1L)});
    AddRow(3, {COleVariant(L"A"), COleVariant(2L)});
    grid.InsertGroupColumn(0, 0);
    grid.SetSortColumnDeferred(1, TRUE, FALSE);
    grid.RepositionRows();
    std::vector<CString> names;
    for (int i = 0; CVizoGridRow* p = grid.GetRow(i); ++i)
        names.push_back(p->IsGroup() ? p->GetName() : CString(L"row"));
    EXPECT_EQ(names, (std::vector<CString>{L"Name: A", L"row", L"row", L"Name: B", L"row"}));
    // The A rows keep their sort order inside their group, as its children.
    CVizoGridRow* pA = grid.GetRow(0);
    EXPECT_TRUE(pA->GetFlags() & CVizoGridRow::RowFlagGroupGenerated);
    ASSERT_EQ(pA->GetSubItemsCount(), 2);
    EXPECT_EQ(pA->GetSubItem(0)->GetData(), 3u);
    EXPECT_EQ(pA->GetSubItem(1)->GetData(), 1u);
    EXPECT_EQ(grid.GetRow(1)->GetParent(), pA);
    EXPECT_EQ(grid.GetGroupRowCount(), 2);

    // A collapsed group stays collapsed when rebuilt; ungrouping frees the
    // group rows and gives the rows back their top level.
    pA->Expand(FALSE);
    grid.SetSortColumnDeferred(1, FALSE, FALSE);
    grid.RepositionRows();
    EXPECT_FALSE(grid.GetRow(0)->IsExpanded());
    EXPECT_TRUE(grid.GetRow(0)->GetSubItem(0)->GetData() == 1u);
    EXPECT_EQ(grid.GetRowCount(TRUE), 5);
    grid.RemoveGroupColumn(0);
    grid.RemoveSortColumn(1);
    EXPECT_EQ(Order(), (Tags{1, 2, 3}));
    EXPECT_EQ(grid.GetRow(0)->GetParent(), nullptr);
    EXPECT_EQ(grid.GetRowCount(TRUE), 3);
}

TEST_F(GridSortTest, CustomGroupNumbersOrderTheGroups)
{
    class CNumberedGrid : public CVizoGridCtrl {
    public:
        int GetRowGroupId(CVizoGridRow* pRow, int nColumn) override
        {
            return nColumn == 1 ? static_cast<int>(pRow->GetItem(1)->GetValue().lVal) / 10 : -1;
        }
        CString GetCustomGroupCaption(int nGroupId, int) override
        {
            CString s;
            s.Format(L"tens %d", nGroupId);
            return s;
        }
    } numbered;
    numbered.SetRowHeightsFromText(16);
    numbered.InsertColumn(0, L"Name", 80);
    numbered.InsertColumn(1, L"Count", 80);
    for (long v : {5L, 25L, 12L, 7L}) {
        CVizoGridRow* pRow = numbered.CreateRow();
        pRow->AddItem(new CVizoGridItem(COleVariant(L"n")));
        pRow->AddItem(new CVizoGridItem(COleVariant(v)));
        pRow->SetData(static_cast<DWORD_PTR>(v));
        numbered.AddRow(pRow, FALSE);
    }
    numbered.InsertGroupColumn(0, 1);
    numbered.SetSortColumnDeferred(1, FALSE, FALSE);
    numbered.RepositionRows();
    std::vector<CString> names;
    for (int i = 0; CVizoGridRow* p = numbered.GetRow(i); ++i)
        names.push_back(p->IsGroup() ? p->GetName() : CString(L"row"));
    // Descending by the group numbers; inside a group by value, descending.
    EXPECT_EQ(names, (std::vector<CString>{L"tens 2", L"row", L"tens 1", L"row", L"tens 0", L"row", L"row"}));
    EXPECT_EQ(numbered.GetRow(5)->GetData(), 7u);
}

TEST_F(GridSortTest, GroupListInsertMovesAndRejectsBadColumns)
{
    CVizoGridColumnsInfo& cols = grid.GetColumnsInfo();
    EXPECT_EQ(grid.InsertGroupColumn(0, 0), 0);
    EXPECT_EQ(grid.InsertGroupColumn(1, 1), 1);
    // Moving column 1 to the front drops its old entry.
    EXPECT_EQ(grid.InsertGroupColumn(0, 1), 0);
    EXPECT_EQ(cols.GroupColumns(), (std::vector<int>{1, 0}));
    EXPECT_EQ(grid.InsertGroupColumn(5, 0), -1);
    EXPECT_EQ(grid.InsertGroupColumn(0, 7), -1);
    EXPECT_FALSE(grid.RemoveGroupColumn(7));
    EXPECT_EQ(grid.GetGroupByBoxText(), CString(L"Drag a column header here to group by that column."));
}
