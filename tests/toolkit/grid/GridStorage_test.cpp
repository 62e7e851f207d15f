// How rows and items are stored for a million rows: the pointer lists of a
// row behave as vectors do, flags kept in bits still take any nonzero BOOL
// as TRUE, and the settings kept aside (item data, colours, the label) read
// their defaults until set and travel with CopyFrom.
#include "VizoGridCtrl.h"
#include "VizoGridPtrList.h"

#include <gtest/gtest.h>

#include <random>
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

TEST(GridItemStorage, SettingsKeptAsideReadDefaultsAndCopy)
{
    CVizoGridItem plain(COleVariant(L"x"));
    EXPECT_EQ(plain.GetData(), 0u);
    EXPECT_EQ(plain.GetBackgroundColor(), static_cast<COLORREF>(-1));
    EXPECT_EQ(plain.GetTextColor(), static_cast<COLORREF>(-1));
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
