// The window-free cores of the tree view, list view and header: structure
// and links after inserts, moves and deletes, expansion and the rows that
// show, the caret following a collapse, sorting by text, data and index,
// state bookkeeping (focus, selected count, mark) and the header's order
// and hit testing.
#include "HeaderModel.h"
#include "ListViewModel.h"
#include "TreeListSort.h"
#include "TreeViewModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Node = CTreeViewModel::Node;

// The first character of the text doubles as the item's data, which gives callback sorts something
// to compare. A null parent means the root, and without an explicit place the node goes last among
// its siblings.
Node* Add(CTreeViewModel& m, Node* parent, const wchar_t* text, HTREEITEM after = TVI_LAST)
{
    TVITEMEXW item{};
    item.mask = TVIF_TEXT | TVIF_PARAM;
    item.pszText = const_cast<wchar_t*>(text);
    item.lParam = text[0];
    return m.Insert(parent ? parent->handle : TVI_ROOT, after, item, false);
}

// Joins the rows that currently show, each followed by a space, so one string checks both order
// and expansion: a child under a collapsed parent is absent from it.
std::wstring Labels(CTreeViewModel& m)
{
    std::wstring out;
    for (Node* n : m.Rows())
        out += n->text + L" ";
    return out;
}

TEST(TreeViewModel, InsertPlacesExpandShowsAndDeleteUnlinks)
{
    CTreeViewModel m;
    Node* a = Add(m, nullptr, L"a");
    Node* c = Add(m, nullptr, L"c");
    // With a and c already in place, the sorted insert has to land between them, so a plain append
    // would be noticed. The next insert then has to go ahead of all three.
    Add(m, nullptr, L"b", TVI_SORT);
    Add(m, nullptr, L"0", TVI_FIRST);
    Node* a1 = Add(m, a, L"a1");
    Add(m, a, L"a2", a1->handle);
    // This grandchild stays out of the labels below even once a is expanded, because its own
    // parent a1 remains collapsed.
    Add(m, a1, L"a1x");
    EXPECT_EQ(Labels(m), L"0 a b c ");
    EXPECT_TRUE(m.Expand(a, TVE_EXPAND));
    EXPECT_FALSE(m.Expand(a, TVE_EXPAND)); // no change the second time
    EXPECT_EQ(Labels(m), L"0 a a1 a2 b c ");
    EXPECT_EQ(m.CheckInvariants(), "");

    // A stale or foreign handle is refused, never followed.
    EXPECT_EQ(m.Insert(reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(999)), TVI_LAST, TVITEMEXW{}, false), nullptr);
    std::vector<std::wstring> deleted;
    // The handle is copied first because the node must not be read after the delete; the lookups
    // that follow use the copy.
    const HTREEITEM ha = a->handle;
    ASSERT_TRUE(m.Delete(ha, [&](Node& n) { deleted.push_back(n.text); }));
    EXPECT_EQ(deleted, (std::vector<std::wstring>{L"a1x", L"a1", L"a2", L"a"})); // children first
    EXPECT_EQ(m.Find(ha), nullptr);
    // An empty callback is accepted, and a handle that was already deleted gives false.
    EXPECT_FALSE(m.Delete(ha, {}));
    EXPECT_EQ(Labels(m), L"0 b c ");
    // Checks the links in both directions across the gap: forwards from the first item, 0, to b,
    // and backwards from c to b.
    EXPECT_EQ(m.Next(TVGN_NEXT, m.Root())->text, L"b");
    EXPECT_EQ(c->prev->text, L"b");
    EXPECT_EQ(m.CheckInvariants(), "");
}

TEST(TreeViewModel, CollapseMovesCaretAndResetDropsChildren)
{
    CTreeViewModel m;
    Node* a = Add(m, nullptr, L"a");
    Node* a1 = Add(m, a, L"a1");
    Node* deep = Add(m, a1, L"deep");
    // Expands both ancestors, a and a1, so the rows become a, a1, deep and the last one sits at
    // row 2.
    m.EnsureShown(deep);
    m.SetCaret(deep);
    m.SetDrop(a1);
    EXPECT_EQ(m.RowOf(deep), 2);
    EXPECT_TRUE(m.Expand(a, TVE_COLLAPSE));
    // The caret and its selected bit climb to the item being collapsed, since a hidden item cannot
    // keep them. The drop target a1 is hidden too, but it is cleared instead of moved.
    EXPECT_EQ(m.Caret(), a);
    EXPECT_TRUE(a->state & TVIS_SELECTED);
    EXPECT_FALSE(deep->state & TVIS_SELECTED);
    EXPECT_EQ(m.Drop(), nullptr);
    EXPECT_EQ(m.RowOf(deep), -1);
    int gone = 0;
    // The item is already collapsed here, yet the call reports a change because the reset flag
    // drops the children. The callback runs for a1 and deep, and clearing the expanded-once bit
    // leaves the item as if it had never been opened.
    EXPECT_TRUE(m.Expand(a, TVE_COLLAPSE | TVE_COLLAPSERESET, [&](Node&) { ++gone; }));
    EXPECT_EQ(gone, 2);
    EXPECT_EQ(a->count, 0);
    EXPECT_FALSE(a->state & TVIS_EXPANDEDONCE);
    EXPECT_EQ(m.CheckInvariants(), "");
}

TEST(TreeViewModel, StateBitsMoveTheCaretAndDropTargetAlong)
{
    CTreeViewModel m;
    Node* a = Add(m, nullptr, L"a");
    Node* b = Add(m, nullptr, L"b");
    m.SetCaret(a);
    TVITEMEXW item{};
    item.mask = TVIF_STATE;
    // The mask names the bits to change and the state gives their new values. Setting the drop bit
    // through an ordinary item update must also update the model's own drop target, or the two
    // would disagree.
    item.stateMask = TVIS_DROPHILITED;
    item.state = TVIS_DROPHILITED;
    m.Set(b, item, false);
    EXPECT_EQ(m.Drop(), b);
    // Both bits are named with a state of zero, so this clears them: on a that gives up the caret,
    // on b the drop target.
    item.stateMask = TVIS_SELECTED | TVIS_DROPHILITED;
    item.state = 0;
    m.Set(a, item, false);
    m.Set(b, item, false);
    EXPECT_EQ(m.Caret(), nullptr);
    EXPECT_EQ(m.Drop(), nullptr);
    EXPECT_EQ(m.CheckInvariants(), "");
}

// A positive result puts the first argument later, so larger data comes first. The data are
// character codes, whose difference fits an int.
int CALLBACK ByParamDescending(LPARAM a, LPARAM b, LPARAM)
{
    return static_cast<int>(b - a);
}

TEST(TreeViewModel, SortsByTextIgnoringCaseAndByCallback)
{
    CTreeViewModel m;
    Node* p = Add(m, nullptr, L"p");
    for (const wchar_t* t : {L"b", L"C", L"a"})
        Add(m, p, t);
    // The labels show just visible rows, so the parent has to be open before the order of its
    // children can be read.
    m.Expand(p, TVE_EXPAND);
    m.SortChildren(p, false);
    // A comparison by code point would have put C first, as upper case letters come before lower
    // case ones.
    EXPECT_EQ(Labels(m), L"p a b C ");
    m.SortChildren(p, ByParamDescending, 0);
    EXPECT_EQ(Labels(m), L"p b a C "); // 'b' > 'a' > 'C' as code points
    EXPECT_EQ(m.CheckInvariants(), "");
}

TEST(TreeViewModel, DeepChainDeletesWithoutRecursion)
{
    // Builds 20001 nodes, each the only child of the one before. A delete that called itself once
    // per level would need as many stack frames.
    CTreeViewModel m;
    Node* n = Add(m, nullptr, L"r");
    for (int i = 0; i < 20000; ++i)
        n = Add(m, n, L"x");
    EXPECT_TRUE(m.Delete(TVI_ROOT, {}));
    EXPECT_EQ(m.Count(), 0);
    EXPECT_EQ(m.CheckInvariants(), "");
}

// The item only borrows the text pointer, so the string must live through the call that uses it. A
// temporary passed by a caller lasts until the end of that full statement.
LVITEMW Row(int at, const wchar_t* text, LPARAM data)
{
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = at;
    item.pszText = const_cast<wchar_t*>(text);
    item.lParam = data;
    return item;
}

TEST(ListViewModel, IndexesFollowInsertsDeletesAndSorts)
{
    CListViewModel m;
    // The data run against the index, 10 down to 6, so a later sort by data really has to move
    // rows.
    for (int i = 0; i < 5; ++i)
        m.Insert(Row(i, std::to_wstring(i).c_str(), 10 - i), 0);
    m.SetState(2, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    m.SetState(3, LVIS_SELECTED, LVIS_SELECTED);
    m.SetMark(3);
    m.Insert(Row(0, L"new", 99), 0); // everything moves down one
    EXPECT_EQ(m.Focus(), 3);
    EXPECT_EQ(m.Mark(), 4);
    // Removes the row labelled 2, which held the focus and one of the two selections. The focus is
    // dropped, not handed to a neighbour, while the mark stays on the row labelled 3 and slides
    // from 4 to 3.
    EXPECT_TRUE(m.Delete(3));
    EXPECT_EQ(m.Focus(), -1);
    EXPECT_EQ(m.SelectedCount(), 1);
    EXPECT_EQ(m.Mark(), 3);
    EXPECT_EQ(m.CheckInvariants(), "");
    // Index past the end appends; negative is refused.
    EXPECT_EQ(m.Insert(Row(1000, L"end", 0), 0), m.Count() - 1);
    EXPECT_EQ(m.Insert(Row(-1, L"bad", 0), 0), -1);

    // By data: the smallest data first; the mark follows its row.
    const std::wstring marked = m.Text(m.Mark(), 0);
    m.Sort([](LPARAM a, LPARAM b, LPARAM) { return a < b ? -1 : a > b; }, 0, false);
    EXPECT_EQ(m.Text(0, 0), L"end");
    EXPECT_EQ(m.Text(m.Mark(), 0), marked);
    // By index: the callback sees indexes of the order before the sort.
    std::vector<std::wstring> before;
    for (int i = 0; i < m.Count(); ++i)
        before.push_back(m.Text(i, 0));
    // A static local can be used in a lambda without a capture, and only a lambda without captures
    // converts to a plain callback pointer.
    static std::vector<std::wstring>* s_before;
    s_before = &before;
    m.Sort([](LPARAM a, LPARAM b, LPARAM) { return (*s_before)[static_cast<size_t>(a)].compare((*s_before)[static_cast<size_t>(b)]); },
           0, true);
    // Digits compare below letters, so the order becomes 0, 1, 3, 4, end, new.
    EXPECT_EQ(m.Text(0, 0), L"0");
    EXPECT_EQ(m.Text(m.Count() - 1, 0), L"new");
    EXPECT_EQ(m.CheckInvariants(), "");
}

// The owners' sort: stable like std::stable_sort on orders with runs,
// reversed runs and equal keys; an order already sorted either way (a
// column clicked again) costs one pass of the owner's comparisons.
TEST(TreeListStableSort, StableOverRunsAndCheapOnSortedOrReversedRows)
{
    struct CASE {
        const char* what;
        std::vector<int> keys;
        size_t maxCompares; // 0: not checked
    };
    std::vector<int> ramp(500), reversed(500), pattern(500);
    // The ramp holds each key three times in a row, the reversed list falls strictly from 500 to
    // 1, and the pattern cycles through 11 keys, so equal keys lie far apart.
    for (int i = 0; i < 500; ++i) {
        ramp[static_cast<size_t>(i)] = i / 3;
        reversed[static_cast<size_t>(i)] = 500 - i;
        pattern[static_cast<size_t>(i)] = (i * 37) % 11;
    }
    // Many short runs and a few long ones: halves of uneven size.
    std::vector<int> uneven(5000);
    // The first 3000 keys climb from 0 to 428 as one run; the rest jump about between 0 and 96.
    for (int i = 0; i < 5000; ++i)
        uneven[static_cast<size_t>(i)] = i < 3000 ? i / 7 : (i * 7919) % 97;
    std::vector<int> reversedWithTies(reversed);
    // Copies every fourth key from its right neighbour, giving 499, 499, 498, 497, 495, 495 and so
    // on. Flipping such a run whole would swap the equal keys and break stability.
    for (size_t i = 0; i < reversedWithTies.size(); i += 4)
        reversedWithTies[i] = reversedWithTies[i + 1];
    const CASE cases[] = {
        {"sorted with ties", ramp, 499},
        {"reversed", reversed, 499},
        {"reversed with ties", reversedWithTies, 0},
        {"scattered", pattern, 0},
        {"a long run, then scattered", uneven, 0},
        {"descending ties", {3, 2, 2, 1, 1, 0}, 0},
        {"one", {7}, 0},
    };
    for (const CASE& c : cases) {
        // The old position makes equal keys distinguishable. The comparisons look at the key
        // alone, but the final equality check sees both parts, so swapped ties fail it.
        std::vector<std::pair<int, int>> v; // (key, position before)
        for (size_t i = 0; i < c.keys.size(); ++i)
            v.emplace_back(c.keys[i], static_cast<int>(i));
        auto want = v;
        std::stable_sort(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        size_t compares = 0;
        TreeListStableSort(v, [&](const auto& a, const auto& b) {
            ++compares;
            return a.first < b.first;
        });
        EXPECT_EQ(v, want) << c.what;
        if (c.maxCompares)
            EXPECT_LE(compares, c.maxCompares) << c.what;
    }
}

TEST(ListViewModel, SortingWithAnInconsistentCallbackKeepsEveryRow)
{
    // Enough rows for the merges of many parts at once.
    CListViewModel m;
    for (int i = 0; i < 5000; ++i)
        m.Insert(Row(i, std::to_wstring(i).c_str(), i), 0);
    // The answers contradict each other: for 1 and 2 the sum is 33, for 2 and 1 it is 27, both
    // divide by 3, and each row claims to precede the other. No order is expected, only that no
    // row is lost or doubled.
    m.Sort([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>((a * 7 + b * 13) % 3) - 1; }, 0, false);
    std::vector<int> seen(5000, 0);
    for (int i = 0; i < m.Count(); ++i)
        ++seen[static_cast<size_t>(std::stoi(m.Text(i, 0)))];
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 5000);
    EXPECT_EQ(m.CheckInvariants(), "");
}

TEST(ListViewModel, SortedInsertAndFind)
{
    CListViewModel m;
    // Every row asks for index 0, but the sorted insert places it by text; otherwise the rows
    // would end up in reverse order of arrival.
    for (const wchar_t* t : {L"pear", L"Apple", L"fig", L"apple"})
        m.Insert(Row(0, t, 0), 1);
    std::wstring order;
    for (int i = 0; i < m.Count(); ++i)
        order += m.Text(i, 0) + L",";
    EXPECT_EQ(order, L"Apple,apple,fig,pear,"); // equal keys keep their arrival order
    LVFINDINFOW f{};
    f.flags = LVFI_PARTIAL | LVFI_WRAP;
    f.psz = L"FI";
    EXPECT_EQ(m.Find(3, f), 2); // wraps round
    // A whole-text search: pea is merely the start of pear, so nothing matches.
    f.flags = LVFI_STRING;
    f.psz = L"pea";
    EXPECT_EQ(m.Find(-1, f), -1);
}

TEST(ListViewModel, OneFocusAndOwnerDataStates)
{
    CListViewModel m;
    m.SetOwnerData(true);
    EXPECT_TRUE(m.SetCount(100000));
    EXPECT_FALSE(m.SetCount(-1));
    EXPECT_FALSE(m.SetCount(16000001));
    m.SetState(-1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); // all selected, nobody focused
    // The count is still 100000, so the two refused calls before changed nothing.
    EXPECT_EQ(m.SelectedCount(), 100000);
    EXPECT_EQ(m.Focus(), -1);
    m.SetState(7, LVIS_FOCUSED, LVIS_FOCUSED);
    // Giving row 9 the focus must also take the bit from row 7, as at most one row may hold it.
    m.SetState(9, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(m.Focus(), 9);
    EXPECT_FALSE(m.State(7) & LVIS_FOCUSED);
    EXPECT_TRUE(m.SetCount(8)); // shrinking drops the focus past the end
    EXPECT_EQ(m.Focus(), -1);
    EXPECT_EQ(m.SelectedCount(), 8);
    EXPECT_EQ(m.CheckInvariants(), "");
}

HDITEMW Column(int width, UINT fmt = HDF_STRING)
{
    HDITEMW h{};
    h.mask = HDI_WIDTH | HDI_FORMAT;
    h.cxy = width;
    h.fmt = static_cast<int>(fmt);
    return h;
}

TEST(HeaderModel, OrderAndHitTest)
{
    CHeaderModel m;
    m.Insert(0, Column(100));
    // A width of zero makes this a hidden column, which the hit tests below look for at its edge.
    m.Insert(1, Column(0));
    HDITEMW third = Column(50, HDF_STRING | HDF_CHECKBOX);
    third.mask |= HDI_ORDER;
    third.iOrder = 0;
    m.Insert(2, third); // shown first
    // The list gives item indexes from left to right: item 2 covers 0 to 50, item 0 covers 50 to
    // 150, and item 1 sits at 150 with no width.
    EXPECT_EQ(m.Order(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(m.ItemRect(0, 0, 20).left, 50);
    // Refused because 0 appears twice and 2 is missing; an order has to name each item exactly
    // once.
    EXPECT_FALSE(m.SetOrder({0, 0, 1}));

    // A divider reaches to both sides of its edge, so 48 and 52 both belong to item 2, whose right
    // edge is 50. Points with y at 25 fall in the filter row below the titles.
    struct Case {
        POINT pt;
        UINT flags;
        int item;
    } cases[] = {
        {{25, 5}, HHT_ONHEADER, 2},
        {{5, 5}, HHT_ONHEADER | HHT_ONITEMSTATEICON, 2},
        {{48, 5}, HHT_ONDIVIDER, 2},
        {{52, 5}, HHT_ONDIVIDER, 2},
        {{100, 5}, HHT_ONHEADER, 0},
        {{149, 5}, HHT_ONDIVIDER, 0},
        {{152, 5}, HHT_ONDIVOPEN, 1}, // the hidden item's edge opens it
        {{100, 25}, HHT_ONFILTER, 0},
        {{145, 25}, HHT_ONFILTERBUTTON, 0},
        {{300, 5}, HHT_NOWHERE, -1},
        {{10, -1}, HHT_ABOVE, -1},
    };
    for (const Case& c : cases) {
        // Starts at a value that is no valid answer, so a hit test that left the item unwritten
        // would not pass for -1.
        int item = -2;
        EXPECT_EQ(m.HitTest(c.pt, 0, 40, 20, true, &item), c.flags) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(item, c.item) << c.pt.x << "," << c.pt.y;
    }
    EXPECT_TRUE(m.Delete(2));
    EXPECT_EQ(m.Order(), (std::vector<int>{0, 1}));
    EXPECT_EQ(m.CheckInvariants(), "");
}

} // namespace
