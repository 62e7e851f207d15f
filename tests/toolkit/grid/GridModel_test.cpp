// The grid's model without a window: item texts and value rules, rows and
// their hierarchy, the row list and its ids, options and column widths.
#include "VizoGridCtrl.h"

#include "OleDateTime.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a text value; the variant's type comes out as VT_BSTR, which SetValueKeepsTheFirstType
// checks for.
COleVariant Str(const wchar_t* s)
{
    return COleVariant(s);
}

// Sets the type tag by hand, which also gives types such as VT_UI8 a zero value. Clearing the
// 8-byte llVal clears every narrower numeric member of the union too, so the item starts at 0
// whichever number type is asked for.
COleVariant Typed(VARTYPE vt)
{
    COleVariant v;
    v.vt = vt;
    v.llVal = 0;
    return v;
}

// A grid (no window) whose font-based row height is 20, as tmHeight 16 gives.
class GridModelTest : public ::testing::Test {
protected:
    // Stands in for the font measuring a window would do. Text height 16 gives rows of 20, and 20
    // is also the minimum column width that later tests compare with.
    void SetUp() override { grid.SetRowHeightsFromText(16); }

    // Adds one item per text, so an empty list gives a row without items. The returned pointer is
    // for checks only: the row has been handed to the grid, and the tests do not delete it.
    CVizoGridRow* AddTextRow(std::initializer_list<const wchar_t*> texts)
    {
        CVizoGridRow* pRow = grid.CreateRow();
        for (const wchar_t* t : texts)
            pRow->AddItem(new CVizoGridItem(Str(t)));
        grid.AddRow(pRow, FALSE);
        return pRow;
    }

    CVizoGridCtrl grid;
};

} // namespace

TEST(GridItemText, ValuesShowByType)
{
    struct Case {
        const char* name;
        COleVariant value;
        const wchar_t* text;
    };
    // A DATE counts days, and 1.0e9 lies far beyond the last day the type can express (31 December
    // 9999, day 2958465), so the label must be the error text and not a made-up date.
    COleVariant badDate(1.0e9, VT_DATE);
    // The largest unsigned 64-bit number: formatted as signed it would show -1.
    COleVariant bigUnsigned = Typed(VT_UI8);
    bigUnsigned.ullVal = 18446744073709551615ull;
    // 200 is above 127, so a byte treated as signed would show -56.
    COleVariant ui1 = Typed(VT_UI1);
    ui1.bVal = 200;
    const Case cases[] = {
        {"double", COleVariant(3.14159), L"3.14"},
        {"float", COleVariant(2.5f), L"2.50"},
        {"short", COleVariant(static_cast<short>(-7)), L"-7"},
        {"byte", ui1, L"200"},
        {"bool", COleVariant(static_cast<short>(VARIANT_TRUE), VT_BOOL), L"True"},
        {"false", COleVariant(static_cast<short>(0), VT_BOOL), L"False"},
        {"invalid date", badDate, L"Invalid DateTime"},
        {"empty", COleVariant(), L""},
        {"unsigned 64", bigUnsigned, L"18446744073709551615"},
        {"text", Str(L"a@b.example"), L"a@b.example"},
    };
    for (const Case& c : cases) {
        CVizoGridItem item(c.value);
        EXPECT_EQ(item.GetLabel(), CString(c.text)) << c.name;
    }
}

// Only asks for some text other than the error text, because the exact form of a date depends on
// the user's locale.
TEST(GridItemText, ValidDateShowsADateText)
{
    CVizoGridItem item(COleVariant(COleDateTime(2024, 3, 5, 0, 0, 0)));
    EXPECT_FALSE(item.GetLabel().IsEmpty());
    EXPECT_NE(item.GetLabel(), CString(L"Invalid DateTime"));
}

TEST(GridItemValue, SetValueKeepsTheFirstType)
{
    CVizoGridItem item(Str(L"abc"));
    // The item already holds text, so the LONG is neither stored nor converted: both the type and
    // the label stay as they were.
    item.SetValue(COleVariant(static_cast<LONG>(42)), FALSE);
    EXPECT_EQ(item.GetValue().vt, VT_BSTR);
    EXPECT_EQ(item.GetLabel(), CString(L"abc"));

    item.SetValue(Str(L"xyz"), FALSE);
    EXPECT_EQ(item.GetLabel(), CString(L"xyz"));

    // Emptying the value also releases the type. The same SetValue call that had no effect above
    // now stores VT_I4.
    item.EmptyValue(FALSE);
    item.SetValue(COleVariant(static_cast<LONG>(42)), FALSE);
    EXPECT_EQ(item.GetValue().vt, VT_I4);
    EXPECT_EQ(item.GetLabel(), CString(L"42"));
}

// ChangeType replaces a text with a number in one call, with no EmptyValue before it.
TEST(GridItemValue, ChangeTypeIsTheWayToAnotherType)
{
    CVizoGridItem item(Str(L"abc"));
    EXPECT_TRUE(item.ChangeType(COleVariant(static_cast<LONG>(5))));
    EXPECT_EQ(item.GetLabel(), CString(L"5"));
}

// Every integer type is parsed whole, sign and range checked; a refusal
// keeps the value.
TEST(GridItemValue, TextToVarParsesWholeAndInRange)
{
    struct Case {
        VARTYPE vt;
        const wchar_t* text;
        bool accepted;
        const wchar_t* label; // after the call
    };
    // The refused numbers lie just outside their type or would wrap: 300 cut to a byte would be
    // 44, and -1 as VT_UI4 would be 4294967295. 65536 cut to 16 bits would be 0, the same label as
    // a refusal, so there only the return value tells the two apart. Spaces around a number are
    // accepted; trailing letters, an empty text and a decimal comma are not.
    const Case cases[] = {
        {VT_UI1, L"300", false, L"0"},    {VT_UI1, L"255", true, L"255"},   {VT_I2, L"70000", false, L"0"},
        {VT_I2, L"-7", true, L"-7"},      {VT_UI4, L"-1", false, L"0"},     {VT_UI4, L"3000000000", true, L"3000000000"},
        {VT_I4, L"12x", false, L"0"},     {VT_I4, L" 12 ", true, L"12"},    {VT_I4, L"", false, L"0"},
        {VT_UI2, L"65536", false, L"0"},  {VT_I8, L"-9000000000", true, L"-9000000000"},
        {VT_R8, L"2.5", true, L"2.50"},   {VT_R8, L"2,5", false, L"0.00"},  {VT_R4, L"abc", false, L"0.00"},
    };
    for (const Case& c : cases) {
        // A fresh item starting at zero for each case, so the label after a refusal is "0", or
        // "0.00" for the floating types.
        CVizoGridItem item(Typed(c.vt));
        EXPECT_EQ(item.TextToVar(CString(c.text)), c.accepted ? TRUE : FALSE) << c.vt << " " << CStringA(c.text).GetString();
        EXPECT_EQ(item.GetLabel(), CString(c.label)) << c.vt << " " << CStringA(c.text).GetString();
    }
}

TEST(GridItemValue, BooleanTextsComeFromTheGridAndLabelsAreCached)
{
    CVizoGridCtrl grid;
    CVizoGridRow* pRow = grid.CreateRow();
    // Two items with the same value: the first has its label built before the names change, the
    // second only afterwards. That difference is what shows the caching.
    pRow->AddItem(new CVizoGridItem(COleVariant(static_cast<short>(VARIANT_TRUE), VT_BOOL)));
    pRow->AddItem(new CVizoGridItem(COleVariant(static_cast<short>(VARIANT_TRUE), VT_BOOL)));
    grid.AddRow(pRow, FALSE);
    EXPECT_EQ(pRow->GetItem(0)->GetLabel(), CString(L"True"));
    EXPECT_FALSE(pRow->GetItem(0)->IsTypingAllowed());

    // Changing the names does not reset labels that are already built. Code that renames them on a
    // filled grid cannot expect each cell to follow at once.
    grid.SetBooleanNames(L"Yes", L"No");
    EXPECT_EQ(pRow->GetItem(0)->GetLabel(), CString(L"True")) << "a built label stays until the value changes";
    EXPECT_EQ(pRow->GetItem(1)->GetLabel(), CString(L"Yes"));
    // The text is matched against the grid's current names, so "No" is read as false. Storing the
    // new value also drops the cached "Yes", and the next label is built afresh.
    EXPECT_TRUE(pRow->GetItem(1)->TextToVar(CString(L"No")));
    EXPECT_EQ(pRow->GetItem(1)->GetLabel(), CString(L"No"));
}

// Row and item data hold pointers whole.
TEST_F(GridModelTest, DataValuesArePointerSized)
{
    // Needs more than 32 bits, so a store through a 32-bit type would lose the 0x1234 at the top.
    const DWORD_PTR big = static_cast<DWORD_PTR>(0x123456789ABCull);
    CVizoGridRow* pRow = AddTextRow({L"a"});
    pRow->SetData(big);
    pRow->GetItem(0)->SetData(big + 1);
    EXPECT_EQ(grid.FindRowByData(big), pRow);
    // 0x9ABC is the low 16 bits of the stored value; a search that compared only those would
    // wrongly find the row.
    EXPECT_EQ(grid.FindRowByData(0x9ABC), nullptr);
    EXPECT_EQ(pRow->GetItem(0)->GetData(), big + 1);
    VIZO_GRID_ITEM_NOTIFY notify;
    notify.lParam = static_cast<LPARAM>(big);
    EXPECT_EQ(static_cast<DWORD_PTR>(notify.lParam), big);
}

TEST_F(GridModelTest, AddAndInsertGiveIds)
{
    EXPECT_EQ(grid.AddRow(grid.CreateRow(), FALSE), 0);
    EXPECT_EQ(grid.AddRow(grid.CreateRow(), FALSE), 1);
    EXPECT_EQ(grid.AddRow(grid.CreateRow(), FALSE), 2);
    CVizoGridRow* pAfter = grid.CreateRow();
    // Ids 0 to 2 exist, so 5 names no row. The insertion is still carried out, as the row count of
    // 5 below confirms.
    EXPECT_EQ(grid.InsertRowAfter(5, pAfter, FALSE), 2);
    CVizoGridRow* pHead = grid.CreateRow();
    // An id before the first row puts the new row at the head, where it takes id 0.
    EXPECT_EQ(grid.InsertRowBefore(-1, pHead, FALSE), 0);
    EXPECT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(grid.GetRow(0), pHead) << "a new row is found by its id before the next layout";
    CVizoGridRow* pMiddle = grid.CreateRow();
    EXPECT_EQ(grid.InsertRowAfter(1, pMiddle, FALSE), 2);
    EXPECT_EQ(grid.GetRow(2), pMiddle);
}

TEST_F(GridModelTest, GetRowIsALookupByDisplayPosition)
{
    std::vector<CVizoGridRow*> rows;
    for (int i = 0; i < 50; ++i)
        rows.push_back(AddTextRow({L"x"}));
    // Positioning gives the rows the ids that GetRow looks up; the samples below take both ends
    // and two rows between.
    grid.RepositionRows();
    for (int id : {0, 1, 25, 49})
        EXPECT_EQ(grid.GetRow(id), rows[static_cast<size_t>(id)]) << id;
    EXPECT_EQ(grid.GetRow(-1), nullptr);
    EXPECT_EQ(grid.GetRow(50), nullptr);

    // An insertion renumbers at the next positioning.
    CVizoGridRow* pNew = grid.CreateRow();
    // The rows from 10 on move down by one: the old row 10 is found at 11, and the last one goes
    // from 49 to 50.
    grid.InsertRowBefore(10, pNew, FALSE);
    grid.RepositionRows();
    EXPECT_EQ(grid.GetRow(10), pNew);
    EXPECT_EQ(grid.GetRow(11), rows[10]);
    EXPECT_EQ(rows[49]->GetRowId(), 50);
}

TEST_F(GridModelTest, RemoveRowTakesDescendantsAndRemoveAllEmpties)
{
    CVizoGridRow* pGroup = grid.CreateRow();
    // Without this call AddSubItem refuses, and the group would have no descendants to remove.
    pGroup->AllowSubItems();
    grid.AddRow(pGroup, FALSE);
    pGroup->AddSubItem(grid.CreateRow(), FALSE);
    pGroup->AddSubItem(grid.CreateRow(), FALSE);
    CVizoGridRow* pLast = AddTextRow({L"z"});
    grid.RepositionRows();
    EXPECT_EQ(grid.GetRowCount(), 4);
    // The result counts every row taken out: the group and its two sub-rows. The text row is left
    // and becomes row 0 at the next positioning.
    EXPECT_EQ(grid.RemoveRow(0, FALSE), 3);
    grid.RepositionRows();
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetRow(0), pLast);

    grid.RemoveAll();
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetVScrollPos(), 0);
    EXPECT_TRUE(grid.GetSelectionRanges().empty());
    // After RemoveAll the ids start again from 0.
    EXPECT_EQ(grid.AddRow(grid.CreateRow(), FALSE), 0);
}

TEST_F(GridModelTest, SubRowsFollowTheirParentInTheRowList)
{
    CVizoGridRow* pA = grid.CreateRow();
    pA->AllowSubItems();
    CVizoGridRow* pB = AddTextRow({L"b"});
    // B was added first, so this puts A ahead of it. Once A has its two sub-rows, they come
    // between the parents and B ends at id 3.
    grid.InsertRowBefore(0, pA, FALSE);
    grid.RepositionRows();
    CVizoGridRow* pA1 = grid.CreateRow();
    CVizoGridRow* pA2 = grid.CreateRow();
    ASSERT_TRUE(pA->AddSubItem(pA1, FALSE));
    ASSERT_TRUE(pA->AddSubItem(pA2, FALSE));
    grid.RepositionRows();
    EXPECT_EQ(grid.GetRow(0), pA);
    EXPECT_EQ(grid.GetRow(1), pA1);
    EXPECT_EQ(grid.GetRow(2), pA2);
    EXPECT_EQ(grid.GetRow(3), pB);
    EXPECT_EQ(pA2->GetParent(), pA);
    EXPECT_EQ(pA2->GetHierarchyLevel(), 1);
}

TEST_F(GridModelTest, RowItemsTextAndHierarchy)
{
    CVizoGridRow* pRow = AddTextRow({L"a", L"b"});
    EXPECT_EQ(pRow->GetItemsText(), CString(L"a, b"));
    EXPECT_EQ(AddTextRow({})->GetItemsText(), CString(L"There is no items in this row."));

    // A data row takes sub-rows only once allowed.
    CVizoGridRow* pTop = grid.CreateRow();
    grid.AddRow(pTop, FALSE);
    // The refusal shows in the return value, and the parent's count stays 0.
    EXPECT_FALSE(pTop->AddSubItem(grid.CreateRow(), FALSE));
    EXPECT_EQ(pTop->GetSubItemsCount(), 0);
    pTop->AllowSubItems(TRUE);
    CVizoGridRow* pChild = grid.CreateRow();
    CVizoGridRow* pOther = grid.CreateRow();
    pChild->AllowSubItems();
    ASSERT_TRUE(pTop->AddSubItem(pChild, FALSE));
    ASSERT_TRUE(pTop->AddSubItem(pOther, FALSE));
    CVizoGridRow* pGrandChild = nullptr;
    for (int i = 0; i < 3; ++i) {
        pGrandChild = grid.CreateRow();
        ASSERT_TRUE(pChild->AddSubItem(pGrandChild, FALSE));
    }
    // TRUE counts all levels: two children and three grandchildren make 5. FALSE counts the direct
    // children only.
    EXPECT_EQ(pTop->GetSubItemsCount(TRUE), 5);
    EXPECT_EQ(pTop->GetSubItemsCount(FALSE), 2);
    EXPECT_TRUE(pGrandChild->IsDescendantOf(pTop));

    // Under a collapsed grandparent a row is hidden though its parent is open.
    pTop->Expand(FALSE);
    // Collapsing the top row leaves the child's own expanded state alone. Visibility therefore has
    // to take every ancestor into account, not just the parent.
    EXPECT_TRUE(pChild->IsExpanded());
    EXPECT_FALSE(pGrandChild->IsItemVisible());
    EXPECT_FALSE(pOther->IsItemVisible());
    EXPECT_TRUE(pTop->IsItemVisible());
}

TEST_F(GridModelTest, ExpandWithoutChangeCallsNoHook)
{
    // Counts the hook's calls, so the test can tell a real change of state from a request that
    // changes nothing.
    struct CHookRow : CVizoGridRow {
        int calls = 0;
        void OnRowHookA(BOOL) override { ++calls; }
    };
    auto* pRow = new CHookRow;
    pRow->AllowSubItems();
    grid.AddRow(pRow, FALSE);
    // With no sub-rows the request must leave the state alone as well as skip the hook. Had it
    // stored "collapsed", the Expand(TRUE) below would be a change and the count would be 1.
    pRow->Expand(FALSE); // no sub-rows
    EXPECT_EQ(pRow->calls, 0);
    pRow->AddSubItem(grid.CreateRow(), FALSE);
    pRow->Expand(TRUE); // already expanded
    EXPECT_EQ(pRow->calls, 0);
    pRow->Expand(FALSE);
    EXPECT_EQ(pRow->calls, 1);
}

TEST_F(GridModelTest, CaptionRowShowsNoBoxes)
{
    grid.EnableRowCheckBoxes(TRUE);
    grid.EnableExpandBoxes(TRUE);
    CVizoGridRow* pCaption = grid.CreateCaptionRow(L"Caption");
    grid.AddRow(pCaption, FALSE);
    EXPECT_FALSE(pCaption->HasCheckBox());
    EXPECT_FALSE(pCaption->HasExpandBox());
    EXPECT_EQ(pCaption->GetName(), CString(L"Caption"));
    // Setting the check is silently ignored on a caption row. The text row below, under the same
    // grid options, takes it, so the refusal belongs to the row kind.
    pCaption->SetCheck(1);
    EXPECT_EQ(pCaption->GetCheck(), 0);

    CVizoGridRow* pRow = AddTextRow({L"a"});
    pRow->SetCheck(1);
    EXPECT_EQ(pRow->GetCheck(), 1);
}

TEST_F(GridModelTest, MultiLineRowsKeepTheExtraLinesCount)
{
    grid.InsertColumn(0, L"A", 100);
    CVizoGridRow* pRow = grid.CreateMultiLineRow(3);
    grid.AddRow(pRow, FALSE);
    // Counts the lines beyond the first: a row of three lines has 2.
    EXPECT_EQ(grid.GetExtraLines(), 2);
    EXPECT_EQ(grid.GetRowHeightOf(pRow), 52) << "20 + 16 x 2";
    EXPECT_TRUE(pRow->GetItem(0)->GetItemFlags() & CVizoGridItem::FlagMultiLine);
    // The count must be worked out again on removal; a maximum that was merely kept would leave 2
    // here with no tall row left.
    grid.RemoveRowAt(0, FALSE);
    EXPECT_EQ(grid.GetExtraLines(), 0);
}

TEST_F(GridModelTest, FactoriesUseTheRegisteredItemClass)
{
    grid.InsertColumn(0, L"A", 50);
    grid.InsertColumn(1, L"B", 50);
    grid.InsertColumn(2, L"C", 50);
    CVizoGridRow* pRow = grid.CreateRowWithItems(3);
    EXPECT_EQ(pRow->GetItemCount(), 3);
    grid.AddRow(pRow, FALSE);
    pRow->GetItem(2)->SetValue(Str(L"copied"), FALSE);
    pRow->SetData(77);

    // The copy is not added to the grid, so the test has to own and free it.
    std::unique_ptr<CVizoGridRow> pCopy(grid.DuplicateRow(pRow));
    EXPECT_EQ(pCopy->GetItemCount(), 3);
    EXPECT_EQ(pCopy->GetItem(2)->GetLabel(), CString(L"copied"));
    EXPECT_EQ(pCopy->GetData(), 77u);

    // A class that is not derived from the item class is accepted here but yields no item. The
    // next row of three columns thus gets only two, so code must not assume that the item count
    // equals the count asked for.
    grid.SetColumnItemRTC(1, RUNTIME_CLASS(CVizoGridRow)); // not an item: none made
    CVizoGridRow* pShort = grid.CreateRowWithItems(3);
    EXPECT_EQ(pShort->GetItemCount(), 2);
    grid.AddRow(pShort, FALSE);
}

TEST_F(GridModelTest, HeaderAndRowHeaderFlags)
{
    EXPECT_EQ(grid.GetHeaderFlags(), 0xFFFFFFFFu);
    struct Case {
        DWORD in, stored;
        BOOL moving;
    };
    // Passing -1 drops the bits 0x8, 0x100 and 0x200. 0x8 is also dropped when it comes with 0x4
    // (0xC is stored as 0x4) but stays without it (0x9). Column moving follows bit 0x1: it is on
    // for -1, 0x9 and 0x5, and off for 0xC and 0x4.
    for (const Case& c : {Case{static_cast<DWORD>(-1), 0xFFFFFCF7u, TRUE}, Case{0xC, 0x4, FALSE},
                          Case{0x4, 0x4, FALSE}, Case{0x9, 0x9, TRUE}, Case{0x5, 0x5, TRUE}}) {
        CVizoGridCtrl g;
        g.EnableColumnHeader(TRUE, c.in);
        EXPECT_EQ(g.GetHeaderFlags(), c.stored) << std::hex << c.in;
        EXPECT_EQ(g.IsColumnMovingEnabled(), c.moving) << std::hex << c.in;
    }
    // Here -1 stands for a default in both arguments: all flags except 0x1, and a width of 30.
    grid.EnableRowHeader(TRUE, static_cast<DWORD>(-1), -1);
    EXPECT_EQ(grid.GetRowHeaderFlags(), 0xFFFFFFFEu);
    EXPECT_EQ(grid.GetRowHeaderWidth(), 30);
    grid.EnableRowHeader(TRUE, 8, 50);
    EXPECT_EQ(grid.GetRowHeaderFlags(), 8u);
    EXPECT_EQ(grid.GetRowHeaderWidth(), 50);
}

TEST_F(GridModelTest, HeightsAndAreasFromTheFont)
{
    EXPECT_EQ(grid.GetBaseHeight(), 20);
    EXPECT_EQ(grid.GetRowHeight(), 20);
    EXPECT_EQ(grid.GetMinColumnWidth(0), 20);
    const CRect client(0, 0, 400, 300);
    EXPECT_EQ(grid.GetHeaderRect(client, 0).Height(), 24);

    grid.InsertColumn(0, L"Name", 100);
    grid.InsertColumn(1, L"Mail", 100);
    grid.EnableGroupByBox(TRUE);
    EXPECT_EQ(grid.GetGroupByBoxRect(client).Height(), 20 + 16);
    // The box has the same height for no group column and for one; the second column adds 11, from
    // 36 to 47.
    grid.GetColumnsInfo().GroupColumns() = {0};
    EXPECT_EQ(grid.GetGroupByBoxRect(client).Height(), 20 + 16);
    grid.GetColumnsInfo().GroupColumns() = {0, 1};
    EXPECT_EQ(grid.GetGroupByBoxRect(client).Height(), 20 + 27);

    // The row header moves the header right by its width.
    grid.EnableRowHeader(TRUE, 8, 50);
    EXPECT_EQ(grid.GetHeaderRect(client, 0).left, 50);
}

TEST_F(GridModelTest, ColumnsInsertAndCount)
{
    // Only positive widths are raised to the minimum. The 0 and the -4 below are stored as given.
    EXPECT_EQ(grid.InsertColumn(0, L"A", 5), 0);
    EXPECT_EQ(grid.GetColumnsInfo().GetStoredWidth(0), 20) << "raised to the minimum width";
    EXPECT_EQ(grid.InsertColumn(1, L"B", 0), 1);
    EXPECT_EQ(grid.GetColumnsInfo().GetStoredWidth(1), 0);
    EXPECT_EQ(grid.InsertColumn(2, L"C", -4), 2);
    EXPECT_EQ(grid.GetColumnsInfo().GetStoredWidth(2), -4);
    // With three columns, index 7 is past the end: the call answers -1 and adds nothing.
    EXPECT_EQ(grid.InsertColumn(7, L"X", 50), -1);
    EXPECT_EQ(grid.GetColumnCount(), 3);

    // Hiding keeps the column's index and record; only the count of visible columns drops.
    grid.GetColumnsInfo().SetColumnVisible(1, FALSE);
    EXPECT_EQ(grid.GetColumnCount(TRUE), 2);
    EXPECT_EQ(grid.GetColumnCount(FALSE), 3);
    EXPECT_EQ(grid.GetColumnWidth(1), 0) << "a hidden column shows no width";
    // An index out of range is answered with a neutral value: an empty name, image -1, or FALSE
    // from a setter.
    EXPECT_EQ(grid.GetColumnName(9), CString());
    EXPECT_EQ(grid.GetColumnsInfo().GetColumnImage(9), -1);
    EXPECT_FALSE(grid.GetColumnsInfo().SetColumnAlign(9, 1));
}

TEST_F(GridModelTest, InsertingAColumnMovesSortAndGroupIndexes)
{
    for (int i = 0; i < 3; ++i)
        grid.InsertColumn(i, L"c", 50);
    CVizoGridColumnsInfo& cols = grid.GetColumnsInfo();
    cols.SortState()[1] = 1;
    cols.GroupColumns() = {2};
    // The first argument is the target position and the second the column, so column 2 goes to the
    // front.
    ASSERT_TRUE(cols.MoveColumn(0, 2)); // display order 2, 0, 1
    grid.InsertColumn(0, L"new", 50);
    // Inserting at index 0 raises every old index by one: the sorted column 1 becomes 2 and the
    // grouped column 2 becomes 3. The display order 2, 0, 1 becomes 3, 1, 2, with the new column 0
    // appended.
    EXPECT_EQ(cols.GetColumnState(2), 1);
    EXPECT_EQ(cols.GetColumnState(1), 0);
    EXPECT_EQ(cols.GroupColumns(), std::vector<int>{3});
    EXPECT_EQ(cols.GetDisplayOrder(), (std::vector<int>{3, 1, 2, 0})) << "the new column shows last";
}

TEST_F(GridModelTest, DisplayOrderIteration)
{
    for (int i = 0; i < 4; ++i)
        grid.InsertColumn(i, L"c", 50);
    CVizoGridColumnsInfo& cols = grid.GetColumnsInfo();
    cols.SetColumnVisible(1, FALSE);
    std::vector<int> seen;
    int nPos = 0;
    while (nPos < cols.GetColumnOrderCount()) {
        // The call moves nPos forward itself and skips hidden columns; without that the loop would
        // not end. A negative result means that no visible column is left.
        const int c = cols.GetNextColumn(nPos);
        if (c < 0)
            break;
        seen.push_back(c);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 3}));
    // Display positions count visible columns only: with column 1 hidden, column 2 is at position
    // 1, and the hidden one has no position.
    EXPECT_EQ(cols.GetColumnDisplayPosition(2), 1);
    EXPECT_EQ(cols.GetColumnDisplayPosition(1), -1);
    EXPECT_FALSE(cols.MoveColumn(0, 1)) << "a hidden column cannot move";
}

TEST_F(GridModelTest, AutoSizeSharesTheRoomByRatio)
{
    // The widths add up to 1290, the room at which each column keeps exactly its own width.
    const int widths[] = {260, 180, 150, 100, 600};
    for (int i = 0; i < 5; ++i)
        grid.InsertColumn(i, L"c", widths[i]);
    CVizoGridColumnsInfo& cols = grid.GetColumnsInfo();
    cols.EnableAutoSize(TRUE);
    // RecalcWidths takes the whole width and keeps this part back from the columns, so it is added
    // to each room below.
    const int nOffset = grid.GetGroupIndent() + grid.GetRowExtraOffset();

    cols.RecalcWidths(1290 + nOffset);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cols.GetColumnWidth(i), widths[i]) << i;

    // 645 is half of 1290, so the shares come out whole: 260 gives 130, 180 gives 90 and 600 gives
    // 300.
    cols.RecalcWidths(645 + nOffset); // half the room
    EXPECT_EQ(cols.GetColumnWidth(0), 130);
    EXPECT_EQ(cols.GetColumnWidth(1), 90);
    EXPECT_EQ(cols.GetColumnWidth(4), 300);
    int nSum = 0;
    for (int i = 0; i < 5; ++i)
        nSum += cols.GetColumnWidth(i);
    EXPECT_EQ(nSum, 645);

    // Five columns at the minimum of 20 need 100. They stop there and exceed the room of 50
    // instead of shrinking further.
    cols.RecalcWidths(50 + nOffset); // below the minimum total
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cols.GetColumnWidth(i), 20) << i;

    // Uneven ratios: the first column takes the pixels left over.
    cols.RecalcWidths(1000 + nOffset);
    // The ratios still come from the original widths, not from the 20s of the previous step.
    // Rounded down, the shares of 1000 are 201, 139, 116, 77 and 465, together 998, which leaves 2
    // pixels over.
    nSum = 0;
    for (int i = 0; i < 5; ++i)
        nSum += cols.GetColumnWidth(i);
    EXPECT_EQ(nSum, 1000);
    EXPECT_GE(cols.GetColumnWidth(0), 260 * 1000 / 1290);
}

TEST_F(GridModelTest, ClampAndScaledWidths)
{
    grid.InsertColumn(0, L"A", 100);
    grid.InsertColumn(1, L"B", 100);
    EXPECT_TRUE(grid.SetColumnWidth(0, 3));
    EXPECT_EQ(grid.GetColumnWidth(0), 20) << "raised to the minimum";

    // The limits are set first so that 1.5 lies within them.
    grid.SetScaleLimits(1.0, 2.0);
    grid.SetScale(1.5, FALSE);
    ASSERT_EQ(grid.GetScale(), 1.5);
    // The width passed in is the scaled one: 150 / 1.5 is stored as 100, and GetColumnWidth scales
    // it back to 150. Mixing the two would make a column grow or shrink with each round trip.
    EXPECT_TRUE(grid.GetColumnsInfo().SetColumnWidth(1, 150));
    EXPECT_EQ(grid.GetColumnsInfo().GetStoredWidth(1), 100);
    EXPECT_EQ(grid.GetColumnWidth(1), 150);

    // With automatic sizing a fixed column refuses.
    grid.GetColumnsInfo().SetColumnWidthFixed(1, TRUE);
    grid.GetColumnsInfo().EnableAutoSize(TRUE);
    EXPECT_FALSE(grid.SetColumnWidth(1, 80));
    // Column 5 does not exist, so this refusal has nothing to do with fixed widths.
    EXPECT_FALSE(grid.SetColumnWidth(5, 80));
}
