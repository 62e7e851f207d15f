// Rows filled by value (CreateRowWithValues, SetItemValue) hold no items
// until one is asked for; a grid of them must read, draw, sort, copy and
// edit exactly as the same grid filled through items, and make items only
// for the cells that were shown or asked for.
#include "gallery/RangeControlsFixture.h"
#include "VizoGridCtrl.h"

#include "PixelMemory.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Column 2 is typed: its fresh items hold the number 7 until set.
class CTypedColumnGrid : public CVizoGridCtrl {
public:
    CVizoGridItem* CreateItem(int nRow, int nColumn) override
    {
        CVizoGridItem* pItem = CVizoGridCtrl::CreateItem(nRow, nColumn);
        if (pItem && nColumn == 2)
            pItem->SetValue(COleVariant(7L), FALSE);
        return pItem;
    }
};

enum class Fill { Items, Values };

constexpr int kRows = 300;

// Row i: a text (some beyond one byte a character, some long), a name and,
// on every third row, a number in the typed column; the rest left unset.
std::wstring EmailOf(int i)
{
    std::wstring s = L"user" + std::to_wstring((i * 7919) % kRows) + L"@example" + std::to_wstring(i % 5) + L".org";
    if (i % 11 == 0)
        s += L" \u20ac";
    if (i % 13 == 0)
        s += std::wstring(40, L'x');
    return s;
}

void FillGrid(CVizoGridCtrl& grid, Fill fill)
{
    grid.InsertColumn(0, L"Email", 220);
    grid.InsertColumn(1, L"Name", 120);
    grid.InsertColumn(2, L"Count", 80);
    grid.EnableColumnHeader(TRUE, 9);
    for (int i = 0; i < kRows; ++i) {
        const COleVariant values[] = {COleVariant(EmailOf(i).c_str()),
                                      COleVariant((L"User " + std::to_wstring(i % 17)).c_str()),
                                      COleVariant(static_cast<long>((i * 31) % 97))};
        const int nSet = i % 3 == 0 ? 3 : 2;
        CVizoGridRow* pRow = nullptr;
        if (fill == Fill::Items) {
            pRow = grid.CreateRowWithItems(3);
            for (int c = 0; c < nSet; ++c)
                pRow->GetItem(c)->SetValue(values[c], FALSE);
        } else {
            pRow = grid.CreateRowWithValues(3);
            for (int c = 0; c < nSet; ++c)
                EXPECT_TRUE(pRow->SetItemValue(c, values[c]));
        }
        pRow->SetData(static_cast<DWORD_PTR>(i));
        grid.AddRow(pRow, FALSE);
    }
    grid.AdjustLayout();
}

int MadeItems(const CVizoGridCtrl& grid, int nColumn)
{
    int n = 0;
    for (int i = 0; i < grid.GetRowCount(); ++i)
        n += grid.GetRow(i)->IsItemMade(nColumn) ? 1 : 0;
    return n;
}

class GridValueRowsTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        Parent()->MoveWindow(0, 0, 900, 460);
        for (int k = 0; k < 2; ++k) {
            grids[k] = std::make_unique<CTypedColumnGrid>();
            ASSERT_TRUE(grids[k]->Create(WS_CHILD | WS_VISIBLE, CRect(k * 440, 0, k * 440 + 430, 420), Parent(), 10 + k));
            FillGrid(*grids[k], k == 0 ? Fill::Items : Fill::Values);
        }
    }
    void TearDown() override
    {
        grids[0].reset();
        grids[1].reset();
        RangeControlsTest::TearDown();
    }
    std::vector<DWORD> Pixels(CVizoGridCtrl& grid)
    {
        grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(grid.GetSafeHwnd(), img));
        std::vector<DWORD> out;
        for (int y = 0; y < img.Height(); ++y)
            out.insert(out.end(), img.Row(y), img.Row(y) + img.Width());
        return out;
    }
    std::vector<DWORD_PTR> Order(CVizoGridCtrl& grid)
    {
        grid.RepositionRows();
        std::vector<DWORD_PTR> out;
        for (int i = 0; CVizoGridRow* p = grid.GetRow(i); ++i)
            out.push_back(p->GetData());
        return out;
    }
    CVizoGridCtrl& Items() { return *grids[0]; }
    CVizoGridCtrl& Values() { return *grids[1]; }

    std::unique_ptr<CTypedColumnGrid> grids[2];
};

} // namespace

// Shown, sorted (text, number, a column with unset cells) and copied: the
// same pixels, rectangles, order and texts; items only where shown.
TEST_F(GridValueRowsTest, ReadsDrawsAndSortsAsTheItemFilledGrid)
{
    EXPECT_EQ(Pixels(Values()), Pixels(Items()));
    // A view shows about twenty rows.
    const int nMade = MadeItems(Values(), 0);
    EXPECT_GT(nMade, 10);
    EXPECT_LT(nMade, 30);
    for (int c = 0; c < 3; ++c) {
        const CVizoGridItem* pShown = Values().GetRow(0)->GetItem(c);
        EXPECT_EQ(pShown->GetRect(), Items().GetRow(0)->GetItem(c)->GetRect()) << c;
        EXPECT_FALSE(pShown->GetRect().IsRectEmpty()) << c;
    }

    struct Case {
        int nColumn;
        BOOL bAscending;
    };
    for (const Case& k : {Case{0, TRUE}, Case{0, FALSE}, Case{1, TRUE}, Case{2, TRUE}, Case{2, FALSE}}) {
        SCOPED_TRACE(testing::Message() << "column " << k.nColumn << " ascending " << k.bAscending);
        Items().SetSortColumn(k.nColumn, k.bAscending);
        Values().SetSortColumn(k.nColumn, k.bAscending);
        EXPECT_EQ(Order(Values()), Order(Items()));
        EXPECT_EQ(Pixels(Values()), Pixels(Items()));
        Items().RemoveSortColumn(k.nColumn);
        Values().RemoveSortColumn(k.nColumn);
    }
    // Grouped by name, sorted by the typed column inside the groups.
    for (CVizoGridCtrl* g : {&Items(), &Values()}) {
        g->InsertGroupColumn(0, 1);
        g->SetSortColumnDeferred(2, FALSE, FALSE);
    }
    EXPECT_EQ(Order(Values()), Order(Items()));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(Values().GetRow(i)->GetName(), Items().GetRow(i)->GetName()) << i;
    EXPECT_EQ(Pixels(Values()), Pixels(Items()));
    for (CVizoGridCtrl* g : {&Items(), &Values()}) {
        g->RemoveGroupColumn(1);
        g->RemoveSortColumn(2);
        g->AdjustLayout();
    }
    EXPECT_EQ(Order(Values()), Order(Items()));

    // Sorting read the values: items only for the rows each order showed
    // (and for the typed column's unset cells).
    EXPECT_LT(MadeItems(Values(), 0), kRows / 2);
    EXPECT_LT(MadeItems(Values(), 1), kRows / 2);

    // Values and labels read back alike, typed and untyped.
    for (int i = 0; i < kRows; ++i) {
        CVizoGridRow* a = Items().GetRow(i);
        CVizoGridRow* b = Values().GetRow(i);
        ASSERT_EQ(a->GetData(), b->GetData());
        EXPECT_EQ(b->GetItemsText(), a->GetItemsText()) << i;
        EXPECT_EQ(b->GetItem(2)->GetValueType(), a->GetItem(2)->GetValueType()) << i;
        EXPECT_EQ(CString(b->GetItem(0)->GetValue().bstrVal), CString(a->GetItem(0)->GetValue().bstrVal)) << i;
    }
}

// Setting through the row follows the item's rules before and after the
// item is made; replacing an unmade cell's item takes the new item's value.
TEST_F(GridValueRowsTest, SettingAndReplacingCellsFollowTheItemsRules)
{
    CVizoGridRow* pRow = Values().GetRow(kRows - 2);
    ASSERT_FALSE(pRow->IsItemMade(1));
    EXPECT_FALSE(pRow->SetItemValue(3, COleVariant(L"no such column")));
    // A number cell keeps its type: a text is ignored, as an item ignores it.
    CVizoGridRow* pTyped = Values().GetRow(kRows - 3);
    ASSERT_EQ((kRows - 3) % 3, 0);
    ASSERT_FALSE(pTyped->IsItemMade(2));
    EXPECT_TRUE(pTyped->SetItemValue(2, COleVariant(L"text")));
    EXPECT_EQ(pTyped->GetItem(2)->GetValueType(), COleVariant(7L).vt);
    // Before and after the item is made.
    EXPECT_TRUE(pRow->SetItemValue(1, COleVariant(L"caf\u00e9")));
    EXPECT_FALSE(pRow->IsItemMade(1));
    CVizoGridItem* pItem = pRow->GetItem(1);
    EXPECT_TRUE(pRow->IsItemMade(1));
    EXPECT_EQ(pItem->GetParentRow(), pRow);
    EXPECT_EQ(pItem->GetColumnId(), 1);
    EXPECT_EQ(pItem->GetLabel(), CString(L"caf\u00e9"));
    EXPECT_TRUE(pRow->SetItemValue(1, COleVariant(L"edited")));
    EXPECT_EQ(pRow->GetItem(1), pItem);
    EXPECT_EQ(pItem->GetLabel(), CString(L"edited"));
    // An unset typed cell is made with its column's own value.
    CVizoGridRow* pUnset = Values().GetRow(kRows - 1);
    ASSERT_NE((kRows - 1) % 3, 0);
    EXPECT_EQ(pUnset->GetItem(2)->GetValue().lVal, 7);

    CVizoGridRow* pOther = Values().GetRow(kRows - 3);
    ASSERT_FALSE(pOther->IsItemMade(0));
    auto* pNew = new CVizoGridItem(COleVariant(L"replaced"));
    EXPECT_TRUE(pOther->ReplaceItem(0, pNew));
    EXPECT_EQ(pOther->GetItem(0), pNew);
    EXPECT_EQ(pNew->GetColumnId(), 0);
    EXPECT_EQ(pOther->GetItem(0)->GetLabel(), CString(L"replaced"));
    // A row removed with cells never made frees their values (the sanitizer
    // build sees a leak or a double free).
    Values().RemoveAll();
}

// An item holds a rectangle only while its row is placed: rows never shown
// and rows scrolled away answer the empty rectangle, a replacing item takes
// the old one's place.
TEST_F(GridValueRowsTest, ItemRectanglesFollowThePlacedRows)
{
    CVizoGridCtrl& grid = Items();
    CVizoGridRow* pTop = grid.GetRow(0);
    const CRect rectTop = pTop->GetItem(1)->GetRect();
    ASSERT_FALSE(rectTop.IsRectEmpty());
    EXPECT_TRUE(pTop->GetRect().PtInRect(rectTop.CenterPoint()));
    EXPECT_EQ(grid.GetRow(kRows - 1)->GetItem(1)->GetRect(), CRect());

    auto* pNew = new CVizoGridItem(COleVariant(L"replaced"));
    ASSERT_TRUE(pTop->ReplaceItem(1, pNew));
    EXPECT_EQ(pNew->GetRect(), rectTop);

    grid.EnsureVisible(grid.GetRow(kRows - 1));
    grid.UpdateWindow();
    EXPECT_EQ(pNew->GetRect(), CRect());
    const CRect rectEnd = grid.GetRow(kRows - 1)->GetItem(1)->GetRect();
    EXPECT_FALSE(rectEnd.IsRectEmpty());
    EXPECT_EQ(rectEnd.Width(), rectTop.Width());
}
