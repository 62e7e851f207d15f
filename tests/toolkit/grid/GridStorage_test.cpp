// How rows and items are stored for a million rows: the pointer lists of a
// row behave as vectors do, flags kept in bits still take any nonzero BOOL
// as TRUE, the settings kept aside (item data, colours, the label) read
// their defaults until set and travel with CopyFrom, and text values kept
// one byte per character read back as the same BSTR.
#include "VizoGridCells.h"
#include "VizoGridCtrl.h"
#include "VizoGridPtrList.h"
#include "VizoGridValue.h"

#include "SystemInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

void ExpectSame(const CVizoGridPtrList<int*>& list, const std::vector<int*>& model, int step)
{
    ASSERT_EQ(list.size(), model.size()) << "step " << step;
    EXPECT_EQ(list.empty(), model.empty());
    EXPECT_TRUE(std::equal(list.begin(), list.end(), model.begin())) << "step " << step;
    EXPECT_TRUE(std::equal(list.rbegin(), list.rend(), model.rbegin())) << "step " << step;
}

} // namespace

// Random pushes, inserts and erases (single and ranges, at both ends and
// inside, across many growths), checked against a vector after each step.
TEST(GridPtrList, FollowsAVectorThroughInsertsAndErases)
{
    std::vector<int> values(512);
    CVizoGridPtrList<int*> list;
    std::vector<int*> model;
    std::mt19937 rng(7);
    for (int step = 0; step < 3000; ++step) {
        int* p = &values[static_cast<size_t>(step) % values.size()];
        const size_t n = model.size();
        switch (rng() % 6) {
        case 0:
        case 1:
            list.push_back(p);
            model.push_back(p);
            break;
        case 2: {
            const size_t at = n ? rng() % (n + 1) : 0;
            EXPECT_EQ(*list.insert(list.begin() + at, p), p);
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), p);
            break;
        }
        case 3:
            if (n) {
                const size_t at = rng() % n;
                list.erase(list.begin() + at);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            }
            break;
        case 4:
            if (n) {
                const size_t a = rng() % n, b = a + rng() % (n - a + 1);
                const auto it = list.erase(list.begin() + a, list.begin() + b);
                EXPECT_EQ(it, list.begin() + a);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(a), model.begin() + static_cast<std::ptrdiff_t>(b));
            }
            break;
        default:
            if (rng() % 50 == 0) {
                list.clear();
                model.clear();
            }
            break;
        }
        ExpectSame(list, model, step);
        if (HasFatalFailure())
            return;
    }
    // Assigning a vector replaces the entries.
    list = std::vector<int*>{&values[1], &values[2]};
    ExpectSame(list, {&values[1], &values[2]}, -1);
    list = std::vector<int*>{};
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
}

// A row's cells: a list of items only keeps pointers, and turns to full
// cells when value cells join or an item is taken out, keeping every item
// and value in its column through each growth.
TEST(GridCells, KeepsItemsAndValuesAcrossEachKind)
{
    std::vector<std::unique_ptr<CVizoGridItem>> items;
    for (int i = 0; i < 12; ++i)
        items.push_back(std::make_unique<CVizoGridItem>());
    auto expect = [](const CVizoGridCells& cells, const std::vector<CVizoGridItem*>& model, const char* step) {
        ASSERT_EQ(cells.size(), model.size()) << step;
        std::vector<CVizoGridItem*> made;
        for (size_t i = 0; i < model.size(); ++i) {
            EXPECT_EQ(cells.Item(i), model[i]) << step << " cell " << i;
            if (model[i])
                made.push_back(model[i]);
        }
        std::vector<CVizoGridItem*> ranged;
        for (CVizoGridItem* p : cells)
            ranged.push_back(p);
        EXPECT_EQ(ranged, made) << step;
    };

    CVizoGridCells cells;
    EXPECT_EQ(cells.begin(), cells.end());
    std::vector<CVizoGridItem*> model;
    cells.reserve(2);
    for (int i = 0; i < 5; ++i) { // grows past the reserved room
        cells.push_back(items[i].get());
        model.push_back(items[i].get());
    }
    expect(cells, model, "items");
    cells.SetItem(1, items[5].get());
    model[1] = items[5].get();
    expect(cells, model, "replaced");

    // Value cells join: the items stay, the new cells hold empty values.
    cells.AppendValues(3);
    model.insert(model.end(), 3, nullptr);
    expect(cells, model, "values joined");
    for (size_t i = 5; i < 8; ++i)
        EXPECT_EQ(cells.Value(i).Type(), VT_EMPTY);
    ASSERT_EQ(cells.Value(6).Set(COleVariant(L"a text long enough for its own block")), S_OK);
    cells.push_back(items[6].get());
    model.push_back(items[6].get());
    for (int i = 7; i < 12; ++i) { // more growth with values held
        cells.push_back(items[i].get());
        model.push_back(items[i].get());
    }
    expect(cells, model, "mixed");
    std::wstring scratch;
    EXPECT_EQ(cells.Value(6).Text(scratch), L"a text long enough for its own block");

    // A cell made from its value holds the item from then on.
    cells.SetItem(6, items[0].get());
    model[6] = items[0].get();
    expect(cells, model, "made");

    // Taking an item out of a list of items gives back an empty cell.
    CVizoGridCells only;
    only.push_back(items[1].get());
    only.push_back(items[2].get());
    only.SetItem(0, nullptr);
    expect(only, {nullptr, items[2].get()}, "taken out");
    EXPECT_EQ(only.Value(0).Type(), VT_EMPTY);
    only.clear();
    EXPECT_TRUE(only.empty());
}

// A BOOL is any nonzero value: 2 (or -1) must not fall out of a one-bit flag.
TEST(GridRowFlags, AnyNonzeroBoolIsTrue)
{
    for (const BOOL b : {TRUE, BOOL{2}, BOOL{-1}}) {
        CVizoGridCtrl grid;
        CVizoGridRow* pGroup = grid.CreateRow();
        pGroup->AllowSubItems(b);
        EXPECT_TRUE(pGroup->IsGroup()) << b;
        grid.AddRow(pGroup, FALSE);
        CVizoGridRow* pChild = grid.CreateRowWithItems(1);
        pGroup->AddSubItem(pChild, FALSE); // into the grid's rows too
        pGroup->Expand(FALSE);
        ASSERT_FALSE(pGroup->IsExpanded());
        pGroup->Expand(b);
        EXPECT_TRUE(pGroup->IsExpanded()) << b;
        pChild->SetSelectedFlag(b);
        pChild->Enable(b);
        pChild->SetBold(b);
        EXPECT_TRUE(pChild->IsEnabled()) << b;
        EXPECT_TRUE(pChild->IsBold()) << b;
        CVizoGridItem* pItem = pChild->GetItem(0);
        pItem->AllowEdit(FALSE);
        pItem->AllowEdit(b);
        EXPECT_TRUE(pItem->IsEditable()) << b;
    }
}

// Millions of rows and items are made in one go: a plain item is its value,
// its row, one pointer to what is kept aside, and its flags.
static_assert(sizeof(CVizoGridItem) <= 56, "a grid item grew");
static_assert(sizeof(CVizoGridRow) <= 96, "a grid row grew");

TEST(GridItemStorage, SettingsKeptAsideReadDefaultsAndCopy)
{
    CVizoGridItem plain(COleVariant(L"x"));
    EXPECT_EQ(plain.GetData(), 0u);
    EXPECT_EQ(plain.GetBackgroundColor(), static_cast<COLORREF>(-1));
    EXPECT_EQ(plain.GetTextColor(), static_cast<COLORREF>(-1));
    EXPECT_EQ(plain.GetRect(), CRect());
    EXPECT_EQ(plain.GetImage(), -1);
    // Setting the defaults keeps them.
    plain.SetData(0);
    plain.SetTextColor(static_cast<COLORREF>(-1));
    EXPECT_EQ(plain.GetData(), 0u);
    EXPECT_EQ(plain.GetTextColor(), static_cast<COLORREF>(-1));

    const DWORD_PTR big = static_cast<DWORD_PTR>(0x1234567890ull);
    CVizoGridItem src(COleVariant(L"source"), big);
    src.SetBackgroundColor(RGB(1, 2, 3));
    src.SetTextColor(RGB(4, 5, 6));
    EXPECT_EQ(src.GetData(), big);
    EXPECT_EQ(src.GetLabel(), CString(L"source"));

    CVizoGridItem dst(COleVariant(L"old"));
    dst.SetTextColor(RGB(9, 9, 9));
    EXPECT_EQ(dst.GetLabel(), CString(L"old"));
    dst.CopyFrom(src);
    EXPECT_EQ(dst.GetData(), big);
    EXPECT_EQ(dst.GetBackgroundColor(), RGB(1, 2, 3));
    EXPECT_EQ(dst.GetTextColor(), RGB(4, 5, 6));
    EXPECT_EQ(dst.GetLabel(), CString(L"source"));

    // Copying a plain item back resets what was set.
    dst.CopyFrom(plain);
    EXPECT_EQ(dst.GetData(), 0u);
    EXPECT_EQ(dst.GetBackgroundColor(), static_cast<COLORREF>(-1));
    EXPECT_EQ(dst.GetTextColor(), static_cast<COLORREF>(-1));
    EXPECT_EQ(dst.GetLabel(), CString(L"x"));

    // ResetItem forgets data and colours.
    src.ResetItem(FALSE);
    EXPECT_EQ(src.GetData(), 0u);
    EXPECT_EQ(src.GetBackgroundColor(), static_cast<COLORREF>(-1));
    EXPECT_EQ(src.GetTextColor(), static_cast<COLORREF>(-1));
}

namespace {

COleVariant TextVariant(const std::wstring& text)
{
    COleVariant v;
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return v;
}

std::wstring BstrText(const VARIANT& v)
{
    return v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : std::wstring();
}

// Shows whether an item still holds its text packed.
class PeekItem : public CVizoGridItem {
public:
    explicit PeekItem(const VARIANT& v) : CVizoGridItem(v) {}
    bool IsPacked() const { return m_value.IsPacked(); }
};

} // namespace

// A rectangle is kept aside only when it is not all zero; an empty one
// that still has a place (a zero-width cell) keeps it, and moving back to
// the default keeps nothing wrong behind.
TEST(GridItemStorage, PlacedRectangleKeptAsSet)
{
    class PlacedItem : public CVizoGridItem {
    public:
        using CVizoGridItem::CVizoGridItem;
        void Place(const CRect& r) { SetPlacedRect(r); }
    };
    PlacedItem item(COleVariant(L"x"));
    for (const CRect& r : {CRect(), CRect(10, 20, 10, 40), CRect(1, 2, 30, 40), CRect()}) {
        item.Place(r);
        EXPECT_EQ(item.GetRect(), r);
    }
    // The label and the settings kept beside it are untouched by placing.
    item.SetTextColor(RGB(1, 2, 3));
    item.Place(CRect(5, 5, 50, 25));
    EXPECT_EQ(item.GetLabel(), CString(L"x"));
    EXPECT_EQ(item.GetTextColor(), RGB(1, 2, 3));
    item.Init();
    EXPECT_EQ(item.GetRect(), CRect());
}

// Every text (inline, in a block, Latin-1 above ASCII, an embedded NUL,
// characters beyond Latin-1 that stay a BSTR) reads back the same through
// the text view, a copy, CopyTo and finally the VARIANT itself.
TEST(GridValue, TextsReadBackAsTheSameBstr)
{
    const std::wstring texts[] = {L"", L"valid", std::wstring(13, L'x'), std::wstring(14, L'y'),
                                  L"user0000001@example12.com", L"caf\u00e9 \u00ff", std::wstring(L"a\0b", 3),
                                  L"\u20ac 10", std::wstring(300, L'z')};
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(testing::Message() << "length " << text.size());
        const bool bLatin1 = text.find(L'\u20ac') == std::wstring::npos;
        CVizoGridValue value;
        ASSERT_EQ(value.Set(TextVariant(text)), S_OK);
        EXPECT_EQ(value.IsPacked(), bLatin1);
        EXPECT_EQ(value.Type(), VT_BSTR);
        EXPECT_EQ(value.TextLength(), text.size());
        std::wstring scratch;
        const std::wstring_view view = value.Text(scratch);
        EXPECT_EQ(std::wstring(view), text);
        EXPECT_EQ(view.data()[view.size()], L'\0');

        CVizoGridValue copy;
        ASSERT_EQ(copy.Set(COleVariant(7L)), S_OK);
        ASSERT_EQ(copy.CopyFrom(value), S_OK);
        EXPECT_EQ(copy.IsPacked(), bLatin1);
        COleVariant out(L"old");
        ASSERT_EQ(copy.CopyTo(out), S_OK);
        EXPECT_EQ(out.vt, VT_BSTR);
        EXPECT_EQ(BstrText(out), text);

        // Asked for, the VARIANT holds a BSTR of the text for good.
        const VARIANT& v = value.Get();
        EXPECT_FALSE(value.IsPacked());
        ASSERT_EQ(v.vt, VT_BSTR);
        EXPECT_EQ(BstrText(v), text);
        EXPECT_EQ(&value.Get(), &v);
        // The copy is independent of it.
        value.Clear();
        EXPECT_EQ(value.Type(), VT_EMPTY);
        EXPECT_EQ(std::wstring(copy.Text(scratch)), text);
    }

    // A null BSTR stays null; numbers are plain VARIANTs.
    COleVariant null;
    null.vt = VT_BSTR;
    CVizoGridValue value;
    ASSERT_EQ(value.Set(null), S_OK);
    EXPECT_EQ(value.Get().vt, VT_BSTR);
    EXPECT_EQ(value.Get().bstrVal, nullptr);
    ASSERT_EQ(value.Set(COleVariant(2.5)), S_OK);
    EXPECT_FALSE(value.IsPacked());
    EXPECT_EQ(value.Get().dblVal, 2.5);
    // Setting the value from its own VARIANT keeps it.
    ASSERT_EQ(value.Set(TextVariant(L"self")), S_OK);
    ASSERT_EQ(value.Set(value.Get()), S_OK);
    EXPECT_EQ(BstrText(value.Get()), L"self");
}

// Drawing's labels, sorting and text export read the texts packed; the
// order is the BSTR comparison's whether or not an item was made a BSTR,
// and a packed text item keeps its type against SetValue of another.
TEST(GridValue, GridReadsTextsWithoutMakingBstrs)
{
    PlatformSetUserLocaleName("C.UTF-8");
    CVizoGridCtrl grid;
    grid.InsertColumn(0, L"Name", 80);
    const wchar_t* const names[] = {L"delta", L"Alpha", L"charlie", L"alpha", L"bravo", L"a somewhat longer name"};
    std::vector<PeekItem*> items;
    for (const wchar_t* psz : names) {
        CVizoGridRow* pRow = grid.CreateRow();
        auto* pItem = new PeekItem(COleVariant(psz));
        pRow->AddItem(pItem);
        pRow->SetData(items.size());
        grid.AddRow(pRow, FALSE);
        items.push_back(pItem);
    }
    items[2]->GetValue(); // one made a BSTR already
    grid.SetSortColumn(0, TRUE);
    grid.RepositionRows();
    std::vector<std::wstring> order;
    for (int i = 0; CVizoGridRow* p = grid.GetRow(i); ++i)
        order.push_back(names[p->GetData()]);
    std::vector<std::wstring> expected(std::begin(names), std::end(names));
    std::stable_sort(expected.begin(), expected.end(), [](const std::wstring& a, const std::wstring& b) {
        BSTR ba = SysAllocString(a.c_str()), bb = SysAllocString(b.c_str());
        const bool bLess = VarBstrCmp(ba, bb, LOCALE_USER_DEFAULT, 0) == VARCMP_LT;
        SysFreeString(ba);
        SysFreeString(bb);
        return bLess;
    });
    EXPECT_EQ(order, expected);
    EXPECT_LT(grid.CompareItems(items[1], items[0]), 0);
    EXPECT_GT(grid.CompareItems(items[0], items[2]), 0);

    CString text;
    grid.ExportToText(text, CVizoGridRange(0, 0, 0, static_cast<int>(items.size()) - 1), 0);
    EXPECT_NE(text.Find(L"a somewhat longer name"), -1);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->GetLabel(), CString(names[i]));
        EXPECT_EQ(items[i]->IsPacked(), i != 2) << i;
    }

    items[0]->SetValue(COleVariant(5L), FALSE);
    EXPECT_EQ(items[0]->GetValueType(), VT_BSTR);
    EXPECT_EQ(BstrText(items[0]->GetValue()), L"delta");
    PlatformSetUserLocaleName(nullptr);
}
