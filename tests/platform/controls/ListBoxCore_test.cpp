// The list box's window-free model: sorted insertion, search, the three
// selection modes driven by clicks and keys, and the item geometry.
#include "ListBoxModel.h"

#include <gtest/gtest.h>

namespace {

using Mode = CListBoxModel::SelMode;
// These are the Windows virtual key codes, passed as plain numbers because the model has no window
// to receive key messages.
constexpr UINT kUp = 0x26, kDown = 0x28, kHome = 0x24, kEnd = 0x23, kNext = 0x22, kSpace = 0x20;

// Items are named a, b, c and so on with data 100 upward, so the default six end with f at index
// 5.
CListBoxModel Make(Mode mode, int n = 6)
{
    CListBoxModel m;
    m.m_mode = mode;
    for (int i = 0; i < n; ++i)
        m.Add(std::wstring(1, static_cast<wchar_t>(L'a' + i)), static_cast<ULONG_PTR>(100 + i));
    return m;
}

TEST(ListBoxModel, SortedAddReturnsTheIndexAndDataFollowsTheItem)
{
    CListBoxModel m;
    // Has to be set before the first Add, since the position is chosen as each string goes in.
    m.m_bSort = true;
    EXPECT_EQ(m.Add(L"pear", 1), 0);
    EXPECT_EQ(m.Add(L"Apple", 2), 0);
    EXPECT_EQ(m.Add(L"fig", 3), 1);
    EXPECT_EQ(m.Add(L"fig", 4), 2); // equal strings keep their order
    EXPECT_EQ(m.Text(3), L"pear");
    EXPECT_EQ(m.Data(1), 3u);
    // A pointer-sized value survives unchanged.
    const ULONG_PTR big = static_cast<ULONG_PTR>(0x123456789ABCDEF0ull);
    m.SetData(0, big);
    EXPECT_EQ(m.Data(0), big);
    // Insert ignores the sort.
    EXPECT_EQ(m.Insert(0, L"zebra"), 0);
    EXPECT_EQ(m.Insert(99, L"x"), -1);

    // The search begins after the given index, so -1 starts at the top. It ignores case, and the
    // last argument asks for a whole match instead of a prefix.
    EXPECT_EQ(m.Find(-1, L"F", false), 2);
    EXPECT_EQ(m.Find(2, L"f", false), 3);
    EXPECT_EQ(m.Find(3, L"f", false), 2); // wraps around
    EXPECT_EQ(m.Find(-1, L"FIG", true), 2);
    EXPECT_EQ(m.Find(-1, L"fi", true), -1);
}

TEST(ListBoxModel, DeleteKeepsSelectionCaretAndTopOnTheirItems)
{
    CListBoxModel m = Make(Mode::Single);
    m.SetCurSel(3);
    m.SetTopIndex(2);
    // Removing b moves d from 3 to 2 and the top item c from 2 to 1.
    m.Delete(1);
    EXPECT_EQ(m.CurSel(), 2);
    EXPECT_EQ(m.Caret(), 2);
    EXPECT_EQ(m.TopIndex(), 1);
    m.Delete(2);
    EXPECT_EQ(m.CurSel(), -1); // the selected item is gone
    // The caret stayed at 2 when d was deleted, now on e, and the new first item pushes it to 3.
    m.Insert(0, L"new");
    EXPECT_EQ(m.Text(0), L"new");
    EXPECT_EQ(m.Caret(), 3);
}

TEST(ListBoxModel, ClicksPerSelectionMode)
{
    struct STEP {
        int index;
        bool shift, ctrl;
    };
    // The wanted indices are in ascending order, whatever the order of the clicks. In the fourth
    // row the Ctrl click on 3 adds it and moves the anchor there, so Ctrl+Shift on 5 adds 3 to 5
    // and keeps 1.
    struct {
        Mode mode;
        std::vector<STEP> clicks;
        std::vector<int> want;
    } cases[] = {
        {Mode::Single, {{1, false, false}, {3, true, true}}, {3}},
        {Mode::Multiple, {{1, false, false}, {3, false, false}, {1, false, false}}, {3}},
        {Mode::Extended, {{1, false, false}, {4, true, false}}, {1, 2, 3, 4}},
        {Mode::Extended, {{1, false, false}, {3, false, true}, {5, true, true}}, {1, 3, 4, 5}},
        {Mode::Extended, {{4, false, false}, {2, true, false}}, {2, 3, 4}},
        {Mode::None, {{2, false, false}}, {}},
    };
    for (auto& c : cases) {
        CListBoxModel m = Make(c.mode);
        for (const STEP& s : c.clicks)
            m.Click(s.index, s.shift, s.ctrl);
        EXPECT_EQ(m.SelItems(), c.want) << static_cast<int>(c.mode);
        // The caret follows the last click even where nothing can be selected.
        EXPECT_EQ(m.Caret(), c.clicks.back().index);
    }
}

TEST(ListBoxModel, KeysPerSelectionMode)
{
    CListBoxModel single = Make(Mode::Single);
    single.SetCurSel(0);
    EXPECT_TRUE(single.Key(kDown, false, false, 3));
    EXPECT_EQ(single.CurSel(), 1);
    EXPECT_TRUE(single.Key(kNext, false, false, 3)); // a page is the visible count less one
    EXPECT_EQ(single.CurSel(), 3);
    EXPECT_TRUE(single.Key(kEnd, false, false, 3));
    EXPECT_EQ(single.CurSel(), 5);
    EXPECT_FALSE(single.Key(kDown, false, false, 3)); // already last
    // The search wraps: from f at the end it finds c at index 2.
    EXPECT_TRUE(single.Char(L'c'));
    EXPECT_EQ(single.CurSel(), 2);

    CListBoxModel ext = Make(Mode::Extended);
    ext.Click(1, false, false);
    ext.Key(kDown, true, false, 3);
    ext.Key(kDown, true, false, 3);
    EXPECT_EQ(ext.SelItems(), (std::vector<int>{1, 2, 3}));
    ext.Key(kUp, true, false, 3); // shrinks back toward the anchor
    EXPECT_EQ(ext.SelItems(), (std::vector<int>{1, 2}));
    ext.Key(kEnd, false, true, 3); // Ctrl moves the caret only
    EXPECT_EQ(ext.SelItems(), (std::vector<int>{1, 2}));
    // Ctrl+Space adds the caret item and leaves the rest of the selection alone.
    ext.Key(kSpace, false, true, 3);
    EXPECT_EQ(ext.SelItems(), (std::vector<int>{1, 2, 5}));

    CListBoxModel multi = Make(Mode::Multiple);
    // In this mode arrows move only the caret, here to 0 and then 1, and Space toggles the item
    // under it.
    multi.Key(kHome, false, false, 3);
    multi.Key(kDown, false, false, 3);
    EXPECT_EQ(multi.SelCount(), 0);
    multi.Key(kSpace, false, false, 3);
    EXPECT_EQ(multi.SelItems(), (std::vector<int>{1}));
    EXPECT_FALSE(multi.SetCurSel(2)); // not for multiple selection
    // Index -1 addresses all the items at once.
    EXPECT_TRUE(multi.SetSel(true, -1));
    EXPECT_EQ(multi.SelCount(), 6);
}

TEST(ListBoxModel, GeometryWithFixedAndVariableHeights)
{
    CListBoxModel m = Make(Mode::Single, 10);
    // With fixed heights the value set through item 0 holds for the whole list, so y 45 falls in
    // row 45 / 20 = 2.
    m.SetItemHeight(0, 20);
    EXPECT_EQ(m.ItemFromY(45), 2);
    EXPECT_EQ(m.VisibleCount(70), 3);
    // Scrolls just far enough to make item 7 the last of three visible rows: 7 - 3 + 1 = 5.
    // Positions then count from item 5, which puts item 4 at -20.
    m.EnsureVisible(7, 3);
    EXPECT_EQ(m.TopIndex(), 5);
    EXPECT_EQ(m.YOfItem(7), 40);
    EXPECT_EQ(m.YOfItem(4), -20);
    EXPECT_EQ(m.ItemFromY(10), 5);

    CListBoxModel v;
    v.m_bVariable = true;
    // The items span 0 to 9, 10 to 39 and 40 to 59, so y 60 is already past the end.
    for (int h : {10, 30, 20}) {
        const int i = v.Add(L"x");
        v.SetItemHeight(i, h);
    }
    EXPECT_EQ(v.ItemFromY(9), 0);
    EXPECT_EQ(v.ItemFromY(10), 1);
    EXPECT_EQ(v.ItemFromY(45), 2);
    EXPECT_EQ(v.ItemFromY(60), -1);
    EXPECT_EQ(v.YOfItem(2), 40);
}

TEST(ListBoxModel, MultiColumnGeometryAndKeys)
{
    CListBoxModel m = Make(Mode::Single, 10);
    // Items run down a column before the next one starts: item 4 is column 1, row 1, and the point
    // (55, 25) is column 1, row 2, hence 3 + 2 = 5.
    m.m_rows = 3;
    m.m_columnWidth = 50;
    m.SetItemHeight(0, 10);
    const RECT r = m.ItemRect(4, 0);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(m.ItemFromPoint(55, 25), 5);
    EXPECT_EQ(m.ItemFromPoint(55, 35), -1); // below the last row
    EXPECT_EQ(m.ItemFromPoint(160, 5), 9);
    EXPECT_EQ(m.ItemFromPoint(160, 15), -1); // past the last item
    m.SetCurSel(1);
    // One column is m_rows items, so 1 becomes 4.
    m.Key(0x27, false, false, 6); // Right: one column on
    EXPECT_EQ(m.CurSel(), 4);
    // Item 9 is in column 3, so column 2 comes first and the top index is 2 * 3 = 6. Item 4 then
    // lies one column to the left, at -50.
    m.EnsureVisible(9, 6); // two columns visible: scroll whole columns
    EXPECT_EQ(m.TopIndex(), 6);
    EXPECT_EQ(m.ItemRect(4, 0).left, -50);
}

} // namespace
