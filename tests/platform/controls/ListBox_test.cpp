// The "ListBox" window class: choosing with mouse and keys, the LB_
// messages, notifications and owner draw.
#include "ControlTestFixture.h"

#include "ControlSupport.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixture for the plain list tests. Its helpers reach the control through window messages alone,
// so a test sees what a program would see and depends on nothing inside the control.
class ListBoxTest : public ControlTest {
protected:
    // Appends in the order given. On an LBS_SORT list the same message places each string by its
    // text, so expected indexes must then follow the sorted order.
    static void Fill(HWND lb, std::initializer_list<const wchar_t*> items)
    {
        for (const wchar_t* s : items)
            SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    }
    // Gives the middle of the item in client coordinates. The rectangle follows the current scroll
    // position, so ask again before each click instead of keeping the value across a scroll.
    static int ItemY(HWND lb, int i)
    {
        RECT rc{};
        SendMessageW(lb, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc));
        return (rc.top + rc.bottom) / 2;
    }
    static std::vector<int> Selected(HWND lb)
    {
        // LB_GETSELCOUNT answers LB_ERR, which is -1, on a single-selection list. The clamp to 0
        // turns that into an empty result, where a negative count cast to size_t would ask for a
        // huge vector.
        const int n = static_cast<int>(SendMessageW(lb, LB_GETSELCOUNT, 0, 0));
        std::vector<int> out(static_cast<size_t>(std::max(n, 0)));
        if (n > 0)
            SendMessageW(lb, LB_GETSELITEMS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(out.data()));
        return out;
    }
};

TEST_F(ListBoxTest, ChoosingByMouseAndKeysNotifies)
{
    HWND lb = Make(L"ListBox", L"", WS_BORDER | LBS_NOTIFY, 10, 10, 150, 100);
    Fill(lb, {L"red", L"green", L"blue", L"cyan", L"magenta", L"yellow", L"black", L"white", L"grey", L"brown"});
    wchar_t cls[16];
    GetClassNameW(lb, cls, 16);
    EXPECT_STREQ(cls, L"ListBox");
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), LB_ERR);
    // Besides choosing "blue", this click gives the list the focus, which the key presses further
    // down rely on.
    Click(lb, 20, ItemY(lb, 2));
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(GetFocus(), lb);
    // The order matters: the focus notification comes before the one for the selection change,
    // both from a single click.
    EXPECT_EQ(CodesFrom(lb), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));

    Notes().clear();
    // Starts from item 2, left by the click, so one step down gives 3.
    Key(VK_DOWN);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 3);
    Key(VK_END);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 9);
    EXPECT_GT(SendMessageW(lb, LB_GETTOPINDEX, 0, 0), 0); // scrolled to show it
    // The search starts after the current item. From 9, the last one, it goes round to the top and
    // meets "green" at 1 before "grey" at 8.
    Type(L"g");
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 1); // type-ahead wraps to "green"
    // Three keys changed the selection, so there are three notifications. The scrolling caused by
    // End adds none.
    EXPECT_EQ(CodesFrom(lb), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));

    // Programmatic selection does not notify; a double click does.
    Notes().clear();
    SendMessageW(lb, LB_SETCURSEL, 0, 0);
    SendMessageW(lb, LB_SETTOPINDEX, 0, 0);
    EXPECT_TRUE(CodesFrom(lb).empty());
    // Moves the clock on so the first click below can't pair with an earlier one. The two clicks
    // then come with no time between them, and the second counts as the double click.
    PlatformAdvanceClock(1000);
    Click(lb, 20, ItemY(lb, 1));
    Click(lb, 20, ItemY(lb, 1));
    EXPECT_EQ(CountCode(lb, LBN_DBLCLK), 1);
    // An exact comparison: the list claims arrows and characters, and adding any other flag, such
    // as one that claims Tab or Enter, would fail here.
    EXPECT_EQ(SendMessageW(lb, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS));
}

// Covers both multiple-choice styles. With LBS_EXTENDEDSEL a plain click replaces the selection
// and the modifier keys extend it; with LBS_MULTIPLESEL a plain click toggles one item.
TEST_F(ListBoxTest, ExtendedAndMultipleSelectionByMouse)
{
    HWND ext = Make(L"ListBox", L"", WS_BORDER | LBS_NOTIFY | LBS_EXTENDEDSEL, 10, 10, 150, 150, 1);
    Fill(ext, {L"a", L"b", L"c", L"d", L"e", L"f"});
    // Sets the anchor at 1. Shift+click on 3 then selects 1 to 3, and Ctrl+click on 5 adds that
    // item without dropping the range, which gives 1, 2, 3, 5.
    Click(ext, 20, ItemY(ext, 1));
    PlatformTestKey(VK_SHIFT, true);
    Click(ext, 20, ItemY(ext, 3));
    // The key state holds until it is released. Left down, Shift would turn the following
    // Ctrl+click into a range selection.
    PlatformTestKey(VK_SHIFT, false);
    PlatformTestKey(VK_CONTROL, true);
    Click(ext, 20, ItemY(ext, 5));
    PlatformTestKey(VK_CONTROL, false);
    EXPECT_EQ(Selected(ext), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(SendMessageW(ext, LB_GETCARETINDEX, 0, 0), 5);
    // Dragging from an item selects the range under the pointer.
    Down(ext, 20, ItemY(ext, 0));
    Move(ext, 20, ItemY(ext, 2));
    Up(ext, 20, ItemY(ext, 2));
    // The button went down without a modifier, so the earlier 1, 2, 3, 5 is replaced and not added
    // to.
    EXPECT_EQ(Selected(ext), (std::vector<int>{0, 1, 2}));
    // LB_SETCURSEL belongs to single-selection lists; a multiple-choice list refuses it.
    EXPECT_EQ(SendMessageW(ext, LB_SETCURSEL, 0, 0), LB_ERR);

    HWND multi = Make(L"ListBox", L"", WS_BORDER | LBS_MULTIPLESEL, 170, 10, 150, 150, 2);
    Fill(multi, {L"a", L"b", L"c"});
    // Item 0 goes on, item 2 goes on, then the second click on 0 turns it off again, leaving 2.
    Click(multi, 20, ItemY(multi, 0));
    Click(multi, 20, ItemY(multi, 2));
    Click(multi, 20, ItemY(multi, 0));
    EXPECT_EQ(Selected(multi), (std::vector<int>{2}));
    // First and last index in rising order select the range. It is added to what is already
    // chosen, so 0 and 1 join 2.
    SendMessageW(multi, LB_SELITEMRANGEEX, 0, 1);
    EXPECT_EQ(Selected(multi), (std::vector<int>{0, 1, 2}));
    SendMessageW(multi, LB_SELITEMRANGEEX, 1, 0); // reversed: deselects
    EXPECT_EQ(Selected(multi), (std::vector<int>{2}));
}

// Walks one sorted list through adding, searching, choosing and deleting. Later checks build on
// the indexes left by earlier ones, so a step put in or taken out shifts the numbers after it.
TEST_F(ListBoxTest, MessagesOnItems)
{
    HWND lb = Make(L"ListBox", L"", WS_BORDER | LBS_SORT, 10, 10, 150, 100);
    // LB_ADDSTRING returns the index where the string landed. "pear" takes 0, "apple" sorts before
    // it and takes 0 as well, and "fig" falls between them at 1.
    EXPECT_EQ(SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"pear")), 0);
    EXPECT_EQ(SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"apple")), 0);
    const LRESULT fig = SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"fig"));
    EXPECT_EQ(fig, 1);
    // Item data is pointer-sized and stays with its item as others come and go.
    int marker = 0;
    SendMessageW(lb, LB_SETITEMDATA, static_cast<WPARAM>(fig), reinterpret_cast<LPARAM>(&marker));
    // LB_INSERTSTRING ignores LBS_SORT and uses the index it is given. The list becomes "zz
    // first", "apple", "fig", "pear", so the item holding the marker moves from 1 to 2.
    SendMessageW(lb, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"zz first"));
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMDATA, 2, 0), reinterpret_cast<LRESULT>(&marker));
    EXPECT_EQ(SendMessageW(lb, LB_GETCOUNT, 0, 0), 4);
    wchar_t buf[32];
    // The returned length leaves out the terminating null, so the buffer needs one character more
    // than this number.
    EXPECT_EQ(SendMessageW(lb, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(buf)), 4);
    EXPECT_STREQ(buf, L"pear");
    EXPECT_EQ(SendMessageW(lb, LB_GETTEXTLEN, 0, 0), 8);
    // A start of -1 searches from the top. LB_FINDSTRING matches a prefix without regard to case,
    // so "F" finds "fig"; the exact search below wants the whole text, so "FI" finds nothing.
    EXPECT_EQ(SendMessageW(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"F")), 2);
    EXPECT_EQ(SendMessageW(lb, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"FI")), LB_ERR);
    EXPECT_EQ(SendMessageW(lb, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"pe")), 3);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 3);
    // Returns the number of items left, not the index deleted. The chosen "pear" then moves from 3
    // to 2 and stays chosen.
    EXPECT_EQ(SendMessageW(lb, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessageW(lb, LB_DELETESTRING, 9, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(lb, LB_GETTEXT, 9, reinterpret_cast<LPARAM>(buf)), LB_ERR);
    EXPECT_EQ(SendMessageW(lb, LB_GETSELCOUNT, 0, 0), LB_ERR); // single selection
    // The answer packs two values: the low word is the nearest item, the high word is 0 when the
    // point is inside the client area and 1 when it is not.
    const LRESULT hit = SendMessageW(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, ItemY(lb, 1)));
    EXPECT_EQ(LOWORD(hit), 1);
    EXPECT_EQ(HIWORD(hit), 0);
    SendMessageW(lb, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(lb, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), LB_ERR);
}

// The selection is kept apart from the items; it must still follow its
// items through inserts and deletes on either side of it.
TEST_F(ListBoxTest, SelectionFollowsItemsThroughInsertsAndDeletes)
{
    // An index of -1 passes through the cast as the all-ones WPARAM, which the message takes as
    // "append".
    auto ins = [](HWND lb, int at) { SendMessageW(lb, LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(L"new")); };
    auto del = [](HWND lb, int at) { SendMessageW(lb, LB_DELETESTRING, static_cast<WPARAM>(at), 0); };
    // Builds the selection from each item's own flag, as a second view to hold against
    // LB_GETCURSEL or LB_GETSELITEMS. Testing for greater than 0 leaves out both unselected items
    // and LB_ERR.
    auto selectedFlags = [](HWND lb) {
        std::vector<int> out;
        const int n = static_cast<int>(SendMessageW(lb, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i)
            if (SendMessageW(lb, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
                out.push_back(i);
        return out;
    };

    HWND single = Make(L"ListBox", L"", WS_BORDER, 10, 10, 150, 150, 1);
    Fill(single, {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j"});
    SendMessageW(single, LB_SETCURSEL, 5, 0);
    struct Step {
        bool bInsert;
        int at;
        int cur; // LB_GETCURSEL after the step
    };
    // The choice starts at 5. An insert at 2 pushes it to 6; inserts at 8 and at the end lie after
    // it and change nothing. Deleting 0 pulls it back to 5, deleting 9 leaves it, and deleting 5
    // removes the chosen item itself, so no selection remains.
    const Step steps[] = {{true, 2, 6}, {true, 8, 6}, {true, -1, 6}, {false, 0, 5}, {false, 9, 5}, {false, 5, LB_ERR}};
    for (const Step& st : steps) {
        st.bInsert ? ins(single, st.at) : del(single, st.at);
        EXPECT_EQ(SendMessageW(single, LB_GETCURSEL, 0, 0), st.cur) << (st.bInsert ? "insert at " : "delete at ") << st.at;
        EXPECT_EQ(selectedFlags(single), st.cur == LB_ERR ? std::vector<int>{} : std::vector<int>{st.cur});
    }
    // Two choices in a row check that the flag of the old item is cleared when the new one is set.
    SendMessageW(single, LB_SETCURSEL, 3, 0);
    SendMessageW(single, LB_SETCURSEL, 0, 0);
    EXPECT_EQ(selectedFlags(single), (std::vector<int>{0}));
    // An index of -1 clears the selection. The checks that follow look at the result and not at
    // the return value, since LB_SETCURSEL returns LB_ERR here even when it works.
    SendMessageW(single, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(SendMessageW(single, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(selectedFlags(single), std::vector<int>{});

    HWND ext = Make(L"ListBox", L"", WS_BORDER | LBS_EXTENDEDSEL, 170, 10, 150, 150, 2);
    Fill(ext, {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j"});
    SendMessageW(ext, LB_SELITEMRANGEEX, 2, 4);
    // LB_SETSEL takes the flag in wParam and the index in lParam, the reverse of what one might
    // expect. The starting selection is now 2, 3, 4, 7.
    SendMessageW(ext, LB_SETSEL, TRUE, 7);
    struct MultiStep {
        bool bInsert;
        int at;
        std::vector<int> sel;
    };
    // Each step starts from the result of the one before, so the rows can't be reordered. The
    // first insert at 3 splits the range: 2 stays, 3 and 4 become 4 and 5, 7 becomes 8, and the
    // new item is not selected. Deleting 5 later drops that item and pulls 6 and 9 down to 5 and
    // 8.
    const MultiStep multiSteps[] = {
        {true, 3, {2, 4, 5, 8}},  // inside the selection
        {true, 0, {3, 5, 6, 9}},  // before it
        {true, -1, {3, 5, 6, 9}}, // after it
        {false, 5, {3, 5, 8}},    // a selected item in the middle
        {false, 9, {3, 5, 8}},    // after it
        {false, 3, {4, 7}},       // the first selected
        {false, 7, {4}},          // the last selected
        {false, 4, {}},
    };
    for (const MultiStep& st : multiSteps) {
        st.bInsert ? ins(ext, st.at) : del(ext, st.at);
        EXPECT_EQ(Selected(ext), st.sel) << (st.bInsert ? "insert at " : "delete at ") << st.at;
        EXPECT_EQ(selectedFlags(ext), st.sel);
    }
    // A plain click replaces the selection; Shift+Down grows it from the anchor.
    SendMessageW(ext, LB_SETSEL, TRUE, 0);
    SendMessageW(ext, LB_SETSEL, TRUE, 8);
    Click(ext, 20, ItemY(ext, 3));
    EXPECT_EQ(Selected(ext), (std::vector<int>{3}));
    // The click put the anchor on 3. Two steps down widen the range to 3 to 5, and one step up
    // shrinks it to 3 and 4, since the anchor stays where it was.
    Key(VK_DOWN, {VK_SHIFT});
    Key(VK_DOWN, {VK_SHIFT});
    Key(VK_UP, {VK_SHIFT});
    EXPECT_EQ(Selected(ext), (std::vector<int>{3, 4}));
    // An index of -1 applies the flag to the whole list.
    SendMessageW(ext, LB_SETSEL, TRUE, static_cast<LPARAM>(-1));
    EXPECT_EQ(SendMessageW(ext, LB_GETSELCOUNT, 0, 0), SendMessageW(ext, LB_GETCOUNT, 0, 0));
    SendMessageW(ext, LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
    EXPECT_EQ(Selected(ext), std::vector<int>{});
    // A selection left over from before the reset must not reappear on the new items, so the list
    // is refilled before counting.
    SendMessageW(ext, LB_SETSEL, TRUE, 6);
    SendMessageW(ext, LB_RESETCONTENT, 0, 0);
    Fill(ext, {L"a", L"b"});
    EXPECT_EQ(SendMessageW(ext, LB_GETSELCOUNT, 0, 0), 0);
}

// Follows items through their whole owner-draw life: measured when added, drawn on a repaint, and
// reported to the parent when they go.
TEST_F(ListBoxTest, OwnerDrawVariableMeasuresDrawsAndDeletes)
{
    std::vector<UINT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<ULONG_PTR> deleted;
    // The hook sees messages sent to the parent. Returning true means it has answered and r is the
    // result; returning false leaves the message alone. It holds the vectors by reference, so they
    // must outlive the messages they record.
    ParentHook() = [&](UINT msg, WPARAM, LPARAM lParam, LRESULT& r) {
        if (msg == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            measured.push_back(mis->itemID);
            // Gives heights 10, 20 and 30. Item 2 therefore spans 30 to 60, which the rectangle
            // check and the click at y 35 both rely on.
            mis->itemHeight = 10 + 10 * mis->itemID;
        } else if (msg == WM_DRAWITEM) {
            // Keeps a copy because the structure belongs to the sender and lasts only for the
            // message. The plain values can be read later, but its device context must not be used
            // then.
            drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        } else if (msg == WM_DELETEITEM) {
            deleted.push_back(reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->itemData);
        } else {
            return false;
        }
        r = TRUE;
        return true;
    };
    HWND lb = Make(L"ListBox", L"", LBS_OWNERDRAWVARIABLE | LBS_NOTIFY, 10, 10, 150, 200);
    for (ULONG_PTR d : {0x1111u, 0x2222u, 0x3333u})
        SendMessageW(lb, LB_ADDSTRING, 0, static_cast<LPARAM>(d)); // no strings: the value is the item
    // One request per item, made as it is added and carrying its index.
    EXPECT_EQ(measured, (std::vector<UINT>{0, 1, 2}));
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMHEIGHT, 2, 0), 30);
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMDATA, 1, 0), 0x2222);
    RECT rc;
    SendMessageW(lb, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.top, 30);
    EXPECT_EQ(rc.bottom, 60);
    Click(lb, 20, 35);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 2);
    // Drops the drawings caused by adding and clicking. What remains is one full repaint, and
    // since 60 pixels of items fit in the window, all three are drawn.
    drawn.clear();
    InvalidateRect(lb, nullptr, TRUE);
    UpdateWindow(lb);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[2].CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(drawn[2].itemData, 0x3333u);
    EXPECT_TRUE(drawn[2].itemState & ODS_SELECTED);
    EXPECT_FALSE(drawn[0].itemState & ODS_SELECTED);
    // Deleting the first item reports 0x1111 at once, and destroying the window reports the other
    // two in order. Both happen inside the test, while the vector still exists.
    SendMessageW(lb, LB_DELETESTRING, 0, 0);
    DestroyWindow(lb);
    EXPECT_EQ(deleted, (std::vector<ULONG_PTR>{0x1111u, 0x2222u, 0x3333u}));
}

// A sorted list without strings cannot order its items itself, so it sends WM_COMPAREITEM and
// places them by the answer.
TEST_F(ListBoxTest, SortedOwnerDrawAsksTheParentToCompare)
{
    int compares = 0;
    ParentHook() = [&](UINT msg, WPARAM, LPARAM lParam, LRESULT& r) {
        if (msg != WM_COMPAREITEM)
            return false;
        auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        ++compares;
        // Compares instead of subtracting: the data is unsigned, and a difference such as 10 - 20
        // would wrap round.
        r = cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
        return true;
    };
    HWND lb = Make(L"ListBox", L"", LBS_OWNERDRAWFIXED | LBS_SORT, 10, 10, 150, 200);
    for (ULONG_PTR d : {30u, 10u, 20u})
        SendMessageW(lb, LB_ADDSTRING, 0, static_cast<LPARAM>(d));
    EXPECT_GT(compares, 0);
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMDATA, 0, 0), 10);
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMDATA, 2, 0), 30);
    // Without strings, the search value is item data, not a pointer to text. The sorted data is
    // 10, 20, 30, so 20 is found at 1.
    EXPECT_EQ(SendMessageW(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), 20), 1);
}

TEST_F(ListBoxTest, HeightShowsWholeItemsUnlessToldOtherwise)
{
    // Both windows are 107 high, which leaves 105 inside the two border lines. This list cuts that
    // to a multiple of the item height, losing less than one item: with a height of 16, say, it
    // keeps 96. The other list keeps all 105.
    HWND whole = Make(L"ListBox", L"", WS_BORDER, 10, 10, 100, 107, 1);
    HWND free = Make(L"ListBox", L"", WS_BORDER | LBS_NOINTEGRALHEIGHT, 120, 10, 100, 107, 2);
    const int h = static_cast<int>(SendMessageW(whole, LB_GETITEMHEIGHT, 0, 0));
    RECT rc;
    GetClientRect(whole, &rc);
    EXPECT_EQ(rc.bottom % h, 0);
    EXPECT_GT(rc.bottom, 105 - h);
    GetClientRect(free, &rc);
    EXPECT_EQ(rc.bottom, 105);
    // The rounding must also apply when the window is resized, not just when it is created.
    MoveWindow(whole, 10, 10, 100, 77, TRUE);
    GetClientRect(whole, &rc);
    EXPECT_EQ(rc.bottom % h, 0);
}

TEST_F(ListBoxTest, MultiColumnListChoosesAcrossColumns)
{
    HWND lb = Make(L"ListBox", L"", LBS_MULTICOLUMN | LBS_NOTIFY, 10, 10, 200, 60);
    SendMessageW(lb, LB_SETCOLUMNWIDTH, 50, 0);
    for (int i = 0; i < 12; ++i)
        SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(i).c_str()));
    const int h = static_cast<int>(SendMessageW(lb, LB_GETITEMHEIGHT, 0, 0));
    // Items fill a column from top to bottom before starting the next, so the first item of the
    // second column has the index of the row count. Rounding the window down to whole items
    // doesn't change that count.
    const int rows = 60 / h;
    RECT rc;
    SendMessageW(lb, LB_GETITEMRECT, static_cast<WPARAM>(rows), reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.left, 50);
    EXPECT_EQ(rc.top, 0);
    // With columns 50 wide, x 60 lies in the second one, and half an item height is in its first
    // row.
    Click(lb, 60, h / 2);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), rows);
    // Right moves a full column, that is by the number of rows, and two steps left lead back
    // through the second column to item 0. The 12 items must reach into a third column for this to
    // work.
    Key(VK_RIGHT);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 2 * rows);
    Key(VK_LEFT);
    Key(VK_LEFT);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(ListBoxTest, VerticalScrollBarFollowsTheItems)
{
    HWND lb = Make(L"ListBox", L"", WS_BORDER | WS_VSCROLL, 10, 10, 150, 60);
    // The style asked for a bar, but the list takes the bit away while the items fit. The bit
    // therefore tells whether the bar is showing now.
    EXPECT_FALSE(GetWindowLongW(lb, GWL_STYLE) & WS_VSCROLL); // nothing to scroll yet
    for (int i = 0; i < 20; ++i)
        SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"item"));
    EXPECT_TRUE(GetWindowLongW(lb, GWL_STYLE) & WS_VSCROLL);
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(lb, SB_VERT, &si));
    // The range counts items from 0, so 20 items end at 19. The position is the top index, which
    // is why the two are compared below.
    EXPECT_EQ(si.nMax, 19);
    EXPECT_GT(si.nPage, 0u);
    SendMessageW(lb, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), SendMessageW(lb, LB_GETTOPINDEX, 0, 0));
    EXPECT_GT(GetScrollPos(lb, SB_VERT), 0);

    // The bar in the non-client area: its arrows and thumb scroll the list.
    SendMessageW(lb, LB_SETTOPINDEX, 0, 0);
    RECT wr;
    GetWindowRect(lb, &wr);
    // The bar lies outside the client area, so these points are in screen coordinates and go in as
    // platform input instead of through the client-based Click helper.
    PlatformTestClick(wr.right - 9, wr.bottom - 6); // the down arrow
    PlatformPumpMessages();
    EXPECT_EQ(SendMessageW(lb, LB_GETTOPINDEX, 0, 0), 1);
    // A capture left behind after the button is released would keep sending mouse input to this
    // list.
    EXPECT_EQ(GetCapture(), nullptr);
    // The offset from the top is 1 of border, 17 of arrow button and 3 more to land on the thumb.
    PlatformTestMouseButton(BackendButton::Left, true, wr.right - 9, wr.top + 1 + 17 + 3); // the thumb
    PlatformTestMouseMove(wr.right - 9, wr.bottom - 20);
    PlatformTestMouseButton(BackendButton::Left, false, wr.right - 9, wr.bottom - 20);
    PlatformPumpMessages();
    EXPECT_GT(SendMessageW(lb, LB_GETTOPINDEX, 0, 0), 10);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), SendMessageW(lb, LB_GETTOPINDEX, 0, 0));
}

// Refilled with redraw off, as a folder list is: the bar must come back
// (and be painted) with the items, not wait for a wheel turn.
TEST_F(ListBoxTest, ScrollBarComesBackAfterARefill)
{
    HWND lb = Make(L"ListBox", L"", WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 10, 10, 150, 100);
    // Alternates between adding and inserting at -1. Both append to this unsorted list, so both
    // ways of adding have to keep the bar up to date.
    const auto refill = [&](int n, bool bRedrawOff) {
        if (bRedrawOff)
            SendMessageW(lb, WM_SETREDRAW, FALSE, 0);
        SendMessageW(lb, LB_RESETCONTENT, 0, 0);
        for (int i = 0; i < n; ++i)
            SendMessageW(lb, i % 2 ? LB_ADDSTRING : LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"entry"));
        if (bRedrawOff) {
            // Turning redraw back on does not repaint by itself, so the list is invalidated before
            // the messages are pumped.
            SendMessageW(lb, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(lb, nullptr, TRUE);
        }
        PlatformPumpMessages();
    };
    RECT wr;
    GetWindowRect(lb, &wr);
    const int barX = 150 - 1 - 9, arrowY = 100 - 1 - 3; // inside the down arrow, window coordinates
    // Runs the same fill and empty cycle with redraw left on and then turned off; the outcome must
    // be the same. The style bit shows that the bar exists, and the pixel shows that it was really
    // painted or painted over.
    for (bool off : {false, true}) {
        refill(24, off);
        EXPECT_TRUE(GetWindowLongW(lb, GWL_STYLE) & WS_VSCROLL) << off;
        SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(lb, SB_VERT, &si);
        EXPECT_EQ(si.nMax, 23);
        EXPECT_EQ(Pixel(lb, barX, arrowY), GetSysColor(COLOR_3DFACE)) << off; // the arrow, not the list's white
        refill(2, off);
        EXPECT_FALSE(GetWindowLongW(lb, GWL_STYLE) & WS_VSCROLL) << off;
        EXPECT_EQ(Pixel(lb, barX, arrowY), GetSysColor(COLOR_WINDOW)) << off;
    }
    // Deleting down to what fits takes the bar away.
    refill(24, false);
    while (SendMessageW(lb, LB_GETCOUNT, 0, 0) > 3)
        SendMessageW(lb, LB_DELETESTRING, 0, 0);
    PlatformPumpMessages();
    EXPECT_FALSE(GetWindowLongW(lb, GWL_STYLE) & WS_VSCROLL);
}

} // namespace

namespace {

// A scratch folder with a few files and a subfolder; removed afterwards.
class ScratchFolder {
public:
    ScratchFolder()
    {
        // mkdtemp writes the final name over the six X characters, so the template has to be a
        // modifiable string.
        std::string tmpl = (std::filesystem::temp_directory_path() / "lbdirXXXXXX").string();
        // Resolves links in the temporary path. Otherwise the text shown by the dialog listing
        // could name the same folder differently and the comparisons would fail.
        m_path = std::filesystem::canonical(mkdtemp(tmpl.data())).string(); // as the listing names it
        for (const char* f : {"a.txt", "b.txt", "c.log", ".hidden"})
            Touch(m_path + "/" + f);
        mkdir((m_path + "/sub").c_str(), 0700);
        Touch(m_path + "/sub/inner.txt");
    }
    ~ScratchFolder() { std::filesystem::remove_all(m_path); }
    // Widens byte by byte, which gives the right text for ASCII paths.
    std::wstring Wide() const { return std::wstring(m_path.begin(), m_path.end()); }

private:
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // listing looks for it.
    static void Touch(const std::string& p) { std::ofstream(p) << "x"; }
    std::string m_path;
};

class ListBoxMoreTest : public ListBoxTest {
protected:
    // Reads back all texts in list order. Combo boxes have their own message numbers for the same
    // requests, hence the switch. Texts must fit in 256 characters with the null.
    static std::vector<std::wstring> Items(HWND h, bool bCombo = false)
    {
        std::vector<std::wstring> out;
        const int n = static_cast<int>(SendMessageW(h, bCombo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            wchar_t buf[256] = {};
            SendMessageW(h, bCombo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            out.push_back(buf);
        }
        return out;
    }
    using Names = std::vector<std::wstring>;
};

TEST_F(ListBoxMoreTest, FolderListingsByAttribute)
{
    ScratchFolder dir;
    HWND lb = Make(L"ListBox", L"", WS_VSCROLL, 10, 10, 150, 200);
    // Plain files are listed unless DDL_EXCLUSIVE leaves them out; the other attributes add hidden
    // files or folders. Folders come in brackets after the files. "*.*" also matches names without
    // a dot, as "sub" shows.
    struct CASE {
        UINT attrs;
        const wchar_t* pattern;
        Names names;
    } cases[] = {
        {DDL_READWRITE, L"/*.txt", {L"a.txt", L"b.txt"}},
        {DDL_READWRITE, L"/*.*", {L"a.txt", L"b.txt", L"c.log"}},
        {DDL_READWRITE, L"", {L"a.txt", L"b.txt", L"c.log"}}, // the folder alone: everything in it
        {DDL_HIDDEN, L"/*", {L".hidden", L"a.txt", L"b.txt", L"c.log"}},
        {DDL_DIRECTORY, L"/*", {L"a.txt", L"b.txt", L"c.log", L"[..]", L"[sub]"}},
        {DDL_DIRECTORY | DDL_EXCLUSIVE, L"/*.*", {L"[..]", L"[sub]"}},
        {DDL_DIRECTORY, L"/s*", {L"[sub]"}}, // the parent too follows the pattern
    };
    for (const CASE& c : cases) {
        // LB_DIR adds to what is there, so each case needs an empty list. Its return value is the
        // index of the last name added, one less than the number of names.
        SendMessageW(lb, LB_RESETCONTENT, 0, 0);
        const std::wstring spec = dir.Wide() + c.pattern;
        const LRESULT last = SendMessageW(lb, LB_DIR, c.attrs, reinterpret_cast<LPARAM>(spec.c_str()));
        EXPECT_EQ(Items(lb), c.names) << spec;
        EXPECT_EQ(last, static_cast<LRESULT>(c.names.size()) - 1);
    }
    const std::wstring missing = dir.Wide() + L"/nowhere/*";
    EXPECT_EQ(SendMessageW(lb, LB_DIR, 0, reinterpret_cast<LPARAM>(missing.c_str())), LB_ERR);
    // The combo's listing is its list's.
    HWND cb = Make(L"ComboBox", L"", CBS_DROPDOWNLIST, 170, 10, 150, 200, 101);
    const std::wstring spec = dir.Wide() + L"/*.log";
    // Exactly one name matches, so the index of the last one added is 0.
    EXPECT_EQ(SendMessageW(cb, CB_DIR, 0, reinterpret_cast<LPARAM>(spec.c_str())), 0);
    EXPECT_EQ(Items(cb, true), Names{L"c.log"});
}

TEST_F(ListBoxMoreTest, DialogFolderListWalksIntoSubfolders)
{
    ScratchFolder dir;
    HWND lb = Make(L"ListBox", L"", WS_VSCROLL, 10, 10, 150, 200, 100);
    HWND path = Make(L"Static", L"", SS_LEFT, 170, 10, 200, 20, 101);
    std::wstring buf = dir.Wide() + L"/*.txt";
    buf.push_back(L'\0');
    // The call splits the path and writes the remaining pattern back into the buffer, which must
    // therefore be writable. The list is control 100, and the folder name goes to the static
    // control 101.
    ASSERT_TRUE(DlgDirListW(m_parent, buf.data(), 100, 101, DDL_DIRECTORY));
    EXPECT_STREQ(buf.c_str(), L"*.txt"); // the pattern alone stays
    EXPECT_EQ(Text(path), dir.Wide());
    EXPECT_EQ(Items(lb), (Names{L"a.txt", L"b.txt"})); // folders follow the pattern
    // Has no folder part, so it lists the folder already shown. The static text is not reset in
    // between.
    std::wstring all = L"*";
    ASSERT_TRUE(DlgDirListW(m_parent, all.data(), 100, 101, DDL_DIRECTORY));
    EXPECT_EQ(Items(lb), (Names{L"a.txt", L"b.txt", L"c.log", L"[..]", L"[sub]"}));

    // A folder comes back as "name/", a file as its name.
    wchar_t out[64];
    SendMessageW(lb, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"[sub]"));
    // The result tells a folder from a file: true for a folder, whose brackets are replaced by a
    // trailing slash. That form can be put straight in front of a new pattern.
    EXPECT_TRUE(DlgDirSelectExW(m_parent, out, 64, 100));
    EXPECT_STREQ(out, L"sub/");
    // Relative paths continue from the folder shown, without changing the process's.
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof(cwd)));
    std::wstring next = std::wstring(out) + L"*";
    ASSERT_TRUE(DlgDirListW(m_parent, next.data(), 100, 101, DDL_DIRECTORY));
    EXPECT_EQ(Items(lb), (Names{L"inner.txt", L"[..]"}));
    EXPECT_EQ(Text(path), dir.Wide() + L"/sub");
    char after[4096];
    ASSERT_TRUE(getcwd(after, sizeof(after)));
    EXPECT_STREQ(after, cwd);
    SendMessageW(lb, LB_SETCURSEL, 0, 0);
    // False here means the choice is a file, not that the call failed. With room for 4 characters,
    // "inner.txt" is cut to three and the null.
    EXPECT_FALSE(DlgDirSelectExW(m_parent, out, 4, 100));
    EXPECT_STREQ(out, L"inn"); // cut to the buffer
    std::wstring bad = L"../nowhere/*";
    EXPECT_FALSE(DlgDirListW(m_parent, bad.data(), 100, 101, DDL_DIRECTORY));
    EXPECT_EQ(bad, L"../nowhere/*"); // untouched on failure

    // The same through a combo box.
    HWND cb = Make(L"ComboBox", L"", CBS_DROPDOWNLIST, 10, 230, 150, 100, 102);
    std::wstring cspec = dir.Wide() + L"/*.*";
    // The 0 means there is no static control to receive the folder name.
    ASSERT_TRUE(DlgDirListComboBoxW(m_parent, cspec.data(), 102, 0, DDL_DIRECTORY | DDL_EXCLUSIVE));
    EXPECT_EQ(Items(cb, true), (Names{L"[..]", L"[sub]"}));
    SendMessageW(cb, CB_SETCURSEL, 0, 0);
    EXPECT_TRUE(DlgDirSelectComboBoxExW(m_parent, out, 64, 102));
    EXPECT_STREQ(out, L"../");
}

// An LBS_NODATA list stores a count and nothing per item, so 100000 items cost no more than a few
// and the owner supplies the content by index.
TEST_F(ListBoxMoreTest, NoDataListsCountTheirItems)
{
    HWND lb = Make(L"ListBox", L"", LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_VSCROLL, 10, 10, 150, 100);
    EXPECT_EQ(SendMessageW(lb, LB_SETCOUNT, 100000, 0), 0);
    EXPECT_EQ(SendMessageW(lb, LB_GETCOUNT, 0, 0), 100000);
    wchar_t buf[16];
    EXPECT_EQ(SendMessageW(lb, LB_GETTEXT, 5, reinterpret_cast<LPARAM>(buf)), LB_ERR);
    // Storing data is an error, while reading it gives 0. That matches the 0 the owner receives
    // when drawing.
    EXPECT_EQ(SendMessageW(lb, LB_SETITEMDATA, 5, 42), LB_ERR);
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMDATA, 5, 0), 0);
    // An index above 65535 would show up wrong if it were cut to 16 bits anywhere on the way.
    EXPECT_EQ(SendMessageW(lb, LB_SETCURSEL, 70000, 0), 70000);
    const int top = static_cast<int>(SendMessageW(lb, LB_GETTOPINDEX, 0, 0));
    EXPECT_GT(top, 69900);
    EXPECT_LE(top, 70000);
    // The owner draws the visible items by index, with no data.
    std::vector<UINT> ids;
    ParentHook() = [&](UINT msg, WPARAM, LPARAM l, LRESULT& r) {
        if (msg != WM_DRAWITEM)
            return false;
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
        EXPECT_EQ(dis->itemData, 0u);
        ids.push_back(dis->itemID);
        r = TRUE;
        return true;
    };
    InvalidateRect(lb, nullptr, TRUE);
    UpdateWindow(lb);
    // Takes the hook off so that repaints caused by the steps below don't run its check or add to
    // the list of indexes.
    ParentHook() = nullptr;
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), static_cast<UINT>(top));
    // Choosing 70000 scrolls it to the bottom of the window, where at most one more item may show
    // in part.
    EXPECT_LE(ids.back(), 70000u + 1);
    const int drawn = static_cast<int>(ids.size());
    EXPECT_GT(drawn, 0);
    // Keys move over the counted items.
    SetFocus(lb);
    Key(VK_END);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 99999);
    // Shrinking keeps what still fits.
    SendMessageW(lb, LB_SETCOUNT, 10, 0);
    EXPECT_EQ(SendMessageW(lb, LB_GETCOUNT, 0, 0), 10);
    // The chosen item was 99999, which no longer exists, so the selection is cleared and not moved
    // to the new last item.
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), LB_ERR);
    // Too many, or a list that keeps items, is refused.
    EXPECT_EQ(SendMessageW(lb, LB_SETCOUNT, 0x7FFFFFFF, 0), LB_ERRSPACE);
    // As an unsigned WPARAM, -1 is a huge count. A refused call must leave the old count of 10 in
    // place.
    EXPECT_EQ(SendMessageW(lb, LB_SETCOUNT, static_cast<WPARAM>(-1), 0), LB_ERRSPACE);
    EXPECT_EQ(SendMessageW(lb, LB_GETCOUNT, 0, 0), 10);
    HWND plain = Make(L"ListBox", L"", 0, 170, 10, 100, 100, 101);
    EXPECT_EQ(SendMessageW(plain, LB_SETCOUNT, 5, 0), LB_ERR);
    // No delete requests for items that hold nothing.
    Notes().clear();
    // Notes are cleared just before this, so the loop below looks at what the destruction itself
    // sent.
    DestroyWindow(lb);
    for (const NOTE& n : Notes())
        EXPECT_NE(n.msg, static_cast<UINT>(WM_DELETEITEM));
}

TEST_F(ListBoxMoreTest, TabStopsAndHorizontalExtent)
{
    HWND lb = Make(L"ListBox", L"", LBS_USETABSTOPS | WS_HSCROLL | LBS_NOINTEGRALHEIGHT, 10, 10, 100, 80);
    // The tab paints nothing, so the left edge of the "W" shows where the stop lies.
    SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"\tW"));
    const int ave = ctl::MeasureFont(nullptr).aveChar;
    RECT item{};
    SendMessageW(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    // Scans one-pixel columns from the left for the first dark one. If nothing is drawn it returns
    // -1, which fails the lower bound below.
    auto firstDark = [&] {
        for (int x = 0; x < 100; ++x)
            if (CountDark(lb, RECT{x, item.top, x + 1, item.bottom}))
                return x;
        return -1;
    };
    // Stops are dialog units from the text's start (2 pixels in).
    for (INT stop : {16, 40}) {
        EXPECT_TRUE(SendMessageW(lb, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop)));
        InvalidateRect(lb, nullptr, TRUE);
        const int x = firstDark();
        // Four horizontal dialog units make one average character width. With a width of 6, a stop
        // of 16 lies at 2 + 16 * 6 / 4 = 26. The 3 spare pixels allow for the blank margin of the
        // letter itself.
        EXPECT_GE(x, 2 + stop * ave / 4) << stop;
        EXPECT_LE(x, 2 + stop * ave / 4 + 3) << stop;
    }

    // Wider than the window: the bar scrolls the items sideways.
    SendMessageW(lb, LB_SETHORIZONTALEXTENT, 300, 0);
    EXPECT_EQ(SendMessageW(lb, LB_GETHORIZONTALEXTENT, 0, 0), 300);
    RECT client;
    GetClientRect(lb, &client);
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(lb, SB_HORZ, &si));
    // Horizontal scrolling counts pixels: an extent of 300 ends at 299, and a page is the client
    // width.
    EXPECT_EQ(si.nMax, 299);
    EXPECT_EQ(static_cast<LONG>(si.nPage), client.right);
    SendMessageW(lb, WM_HSCROLL, SB_PAGERIGHT, 0);
    SendMessageW(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    // Item rectangles move with the sideways scroll, so a page to the right puts the left edge one
    // client width below zero.
    EXPECT_EQ(item.left, -client.right);
    EXPECT_EQ(GetScrollPos(lb, SB_HORZ), client.right);
    SendMessageW(lb, WM_HSCROLL, SB_RIGHT, 0);
    // The last position still fills the window, so it is the extent less one page and not 299.
    EXPECT_EQ(GetScrollPos(lb, SB_HORZ), 300 - client.right);
    SendMessageW(lb, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10), 0);
    SendMessageW(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.left, -10);
    // The side keys scroll too, and leave the selection alone.
    SendMessageW(lb, LB_SETCURSEL, 0, 0);
    SetFocus(lb);
    Key(VK_RIGHT);
    EXPECT_EQ(GetScrollPos(lb, SB_HORZ), 10 + ctl::MeasureFont(nullptr).aveChar);
    // Each key moves one average character width. From 10 plus one step, two steps back give 10
    // less one step, stopping at 0 when a step is wider than 10.
    Key(VK_LEFT);
    Key(VK_LEFT);
    EXPECT_EQ(GetScrollPos(lb, SB_HORZ), std::max(0, 10 - ctl::MeasureFont(nullptr).aveChar));
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 0);
    // Narrowing the extent brings the items back.
    SendMessageW(lb, LB_SETHORIZONTALEXTENT, 50, 0);
    SendMessageW(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.left, 0);
}

TEST_F(ListBoxMoreTest, MultiColumnScrollsByColumns)
{
    HWND lb = Make(L"ListBox", L"", LBS_MULTICOLUMN | WS_HSCROLL | LBS_NOINTEGRALHEIGHT, 10, 10, 100, 80);
    SendMessageW(lb, LB_SETCOLUMNWIDTH, 50, 0);
    for (int i = 0; i < 30; ++i)
        SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(i).c_str()));
    RECT client;
    GetClientRect(lb, &client);
    // Rows come from the client height as it is now, since the horizontal bar takes part of the 80
    // pixels.
    const int rows = client.bottom / static_cast<int>(SendMessageW(lb, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(rows, 0);
    // Rounds up, so a partly filled last column counts. With 4 rows, 33 / 4 gives 8 columns, the
    // last holding 2 items.
    const int cols = (30 + rows - 1) / rows;
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(lb, SB_HORZ, &si));
    // In a multi-column list the bar counts columns, not pixels or items. One line to the right
    // therefore raises the top index by a full column of rows.
    EXPECT_EQ(si.nMax, cols - 1);
    EXPECT_EQ(si.nPage, 2u); // two columns of 50 in 100
    SendMessageW(lb, WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(SendMessageW(lb, LB_GETTOPINDEX, 0, 0), rows);
    SendMessageW(lb, WM_HSCROLL, SB_RIGHT, 0);
    // Scrolling stops with the last two columns in view. With 4 rows and 8 columns the top index
    // is 6 * 4 = 24.
    EXPECT_EQ(SendMessageW(lb, LB_GETTOPINDEX, 0, 0), (cols - 2) * rows);
    // Choosing the first item scrolls back to its column.
    SetFocus(lb);
    Key(VK_HOME);
    EXPECT_EQ(SendMessageW(lb, LB_GETTOPINDEX, 0, 0), 0);
    // A point in the second column's third row.
    const int h = static_cast<int>(SendMessageW(lb, LB_GETITEMHEIGHT, 0, 0));
    // x 60 is in the second column, and one pixel past two item heights is in its third row, which
    // gives rows + 2. At least three rows must fit for this point to hit an item.
    const LRESULT hit = SendMessageW(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(60, 2 * h + 1));
    EXPECT_EQ(LOWORD(hit), rows + 2);
    EXPECT_EQ(HIWORD(hit), 0);
}

TEST_F(ListBoxMoreTest, AnchorAndItemFromPoint)
{
    HWND lb = Make(L"ListBox", L"", LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT, 10, 10, 150, 200);
    Fill(lb, {L"0", L"1", L"2", L"3", L"4", L"5"});
    EXPECT_EQ(SendMessageW(lb, LB_SETANCHORINDEX, 4, 0), LB_OKAY);
    EXPECT_EQ(SendMessageW(lb, LB_GETANCHORINDEX, 0, 0), 4);
    // An index past the end is refused and leaves the anchor at 4, as the range selected below
    // confirms.
    EXPECT_EQ(SendMessageW(lb, LB_SETANCHORINDEX, 9, 0), LB_ERR);
    // Shift+click extends from the anchor.
    PlatformTestKey(VK_SHIFT, true);
    Click(lb, 5, ItemY(lb, 1));
    PlatformTestKey(VK_SHIFT, false);
    // The range may run upwards: the anchor 4 is the lower end and the clicked item 1 the upper.
    EXPECT_EQ(Selected(lb), (std::vector<int>{1, 2, 3, 4}));
    // Below the last item: the last one, marked outside.
    const LRESULT below = SendMessageW(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 190));
    EXPECT_EQ(LOWORD(below), 5);
    EXPECT_EQ(HIWORD(below), 1);
    const LRESULT inside = SendMessageW(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, ItemY(lb, 3)));
    // Compares the whole result, so it also checks that the high word is 0.
    EXPECT_EQ(inside, 3);
}

TEST_F(ListBoxMoreTest, OwnerAnswersKeysForKeyboardInputLists)
{
    // What the owner answers per key: -2 done, -1 go on, else the item to act from.
    LRESULT answer = -1;
    std::vector<WPARAM> asked;
    ParentHook() = [&](UINT msg, WPARAM w, LPARAM, LRESULT& r) {
        if (msg != WM_VKEYTOITEM && msg != WM_CHARTOITEM)
            return false;
        // The low word of wParam holds the key or character and the high word the caret index;
        // both are checked below.
        asked.push_back(w);
        r = answer;
        return true;
    };
    HWND lb = Make(L"ListBox", L"", LBS_WANTKEYBOARDINPUT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 10, 10, 150, 200);
    Fill(lb, {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h"});
    SetFocus(lb);
    SendMessageW(lb, LB_SETCURSEL, 2, 0);
    struct CASE {
        LRESULT answer;
        UINT vk;
        int sel;
    } cases[] = {{-1, VK_DOWN, 3}, {-2, VK_DOWN, 3}, {5, VK_DOWN, 6}, {0, VK_END, 7}, {-1, VK_HOME, 0}};
    for (const CASE& c : cases) {
        answer = c.answer;
        asked.clear();
        Key(c.vk);
        EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), c.sel) << c.answer << " " << c.vk;
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(LOWORD(asked.front()), c.vk);
    }
    // Left from the last case, where Home was pressed with the caret on 7. The owner is asked
    // before the caret moves.
    EXPECT_EQ(HIWORD(asked.front()), 7u); // the caret before the key

    // Lists without strings ask for characters too; the answer is chosen.
    HWND od = Make(L"ListBox", L"", LBS_WANTKEYBOARDINPUT | LBS_OWNERDRAWFIXED | LBS_NOTIFY, 170, 10, 150, 200, 101);
    for (int i = 0; i < 5; ++i)
        SendMessageW(od, LB_ADDSTRING, 0, 100 + i);
    SetFocus(od);
    Notes().clear();
    // The same answer serves both questions. For the character it names the item to choose, and
    // the single selection change below shows that the key before it chose nothing.
    answer = 3;
    asked.clear();
    Type(L"x");
    ASSERT_EQ(asked.size(), 2u); // the key, then the character
    EXPECT_EQ(LOWORD(asked.back()), L'x');
    EXPECT_EQ(SendMessageW(od, LB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(CountCode(od, LBN_SELCHANGE), 1);
}

} // namespace
