// The "ListBox" window class: choosing with mouse and keys, the LB_
// messages, notifications and owner draw.
#include "ControlTestFixture.h"

#include <string>

namespace {

class ListBoxTest : public ControlTest {
protected:
    static void Fill(HWND lb, std::initializer_list<const wchar_t*> items)
    {
        for (const wchar_t* s : items)
            SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    }
    static int ItemY(HWND lb, int i)
    {
        RECT rc{};
        SendMessageW(lb, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc));
        return (rc.top + rc.bottom) / 2;
    }
    static std::vector<int> Selected(HWND lb)
    {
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
    Click(lb, 20, ItemY(lb, 2));
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(GetFocus(), lb);
    EXPECT_EQ(CodesFrom(lb), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));

    Notes().clear();
    Key(VK_DOWN);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 3);
    Key(VK_END);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 9);
    EXPECT_GT(SendMessageW(lb, LB_GETTOPINDEX, 0, 0), 0); // scrolled to show it
    Type(L"g");
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 1); // type-ahead wraps to "green"
    EXPECT_EQ(CodesFrom(lb), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));

    // Programmatic selection does not notify; a double click does.
    Notes().clear();
    SendMessageW(lb, LB_SETCURSEL, 0, 0);
    SendMessageW(lb, LB_SETTOPINDEX, 0, 0);
    EXPECT_TRUE(CodesFrom(lb).empty());
    PlatformAdvanceClock(1000);
    Click(lb, 20, ItemY(lb, 1));
    Click(lb, 20, ItemY(lb, 1));
    EXPECT_EQ(CountCode(lb, LBN_DBLCLK), 1);
    EXPECT_EQ(SendMessageW(lb, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS));
}

TEST_F(ListBoxTest, ExtendedAndMultipleSelectionByMouse)
{
    HWND ext = Make(L"ListBox", L"", WS_BORDER | LBS_NOTIFY | LBS_EXTENDEDSEL, 10, 10, 150, 150, 1);
    Fill(ext, {L"a", L"b", L"c", L"d", L"e", L"f"});
    Click(ext, 20, ItemY(ext, 1));
    PlatformTestKey(VK_SHIFT, true);
    Click(ext, 20, ItemY(ext, 3));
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
    EXPECT_EQ(Selected(ext), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(SendMessageW(ext, LB_SETCURSEL, 0, 0), LB_ERR);

    HWND multi = Make(L"ListBox", L"", WS_BORDER | LBS_MULTIPLESEL, 170, 10, 150, 150, 2);
    Fill(multi, {L"a", L"b", L"c"});
    Click(multi, 20, ItemY(multi, 0));
    Click(multi, 20, ItemY(multi, 2));
    Click(multi, 20, ItemY(multi, 0));
    EXPECT_EQ(Selected(multi), (std::vector<int>{2}));
    SendMessageW(multi, LB_SELITEMRANGEEX, 0, 1);
    EXPECT_EQ(Selected(multi), (std::vector<int>{0, 1, 2}));
    SendMessageW(multi, LB_SELITEMRANGEEX, 1, 0); // reversed: deselects
    EXPECT_EQ(Selected(multi), (std::vector<int>{2}));
}

TEST_F(ListBoxTest, MessagesOnItems)
{
    HWND lb = Make(L"ListBox", L"", WS_BORDER | LBS_SORT, 10, 10, 150, 100);
    EXPECT_EQ(SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"pear")), 0);
    EXPECT_EQ(SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"apple")), 0);
    const LRESULT fig = SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"fig"));
    EXPECT_EQ(fig, 1);
    // Item data is pointer-sized and stays with its item as others come and go.
    int marker = 0;
    SendMessageW(lb, LB_SETITEMDATA, static_cast<WPARAM>(fig), reinterpret_cast<LPARAM>(&marker));
    SendMessageW(lb, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"zz first"));
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMDATA, 2, 0), reinterpret_cast<LRESULT>(&marker));
    EXPECT_EQ(SendMessageW(lb, LB_GETCOUNT, 0, 0), 4);
    wchar_t buf[32];
    EXPECT_EQ(SendMessageW(lb, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(buf)), 4);
    EXPECT_STREQ(buf, L"pear");
    EXPECT_EQ(SendMessageW(lb, LB_GETTEXTLEN, 0, 0), 8);
    EXPECT_EQ(SendMessageW(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"F")), 2);
    EXPECT_EQ(SendMessageW(lb, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"FI")), LB_ERR);
    EXPECT_EQ(SendMessageW(lb, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"pe")), 3);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(SendMessageW(lb, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessageW(lb, LB_DELETESTRING, 9, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(lb, LB_GETTEXT, 9, reinterpret_cast<LPARAM>(buf)), LB_ERR);
    EXPECT_EQ(SendMessageW(lb, LB_GETSELCOUNT, 0, 0), LB_ERR); // single selection
    const LRESULT hit = SendMessageW(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, ItemY(lb, 1)));
    EXPECT_EQ(LOWORD(hit), 1);
    EXPECT_EQ(HIWORD(hit), 0);
    SendMessageW(lb, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(lb, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, OwnerDrawVariableMeasuresDrawsAndDeletes)
{
    std::vector<UINT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<ULONG_PTR> deleted;
    ParentHook() = [&](UINT msg, WPARAM, LPARAM lParam, LRESULT& r) {
        if (msg == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            measured.push_back(mis->itemID);
            mis->itemHeight = 10 + 10 * mis->itemID;
        } else if (msg == WM_DRAWITEM) {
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
    EXPECT_EQ(measured, (std::vector<UINT>{0, 1, 2}));
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMHEIGHT, 2, 0), 30);
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMDATA, 1, 0), 0x2222);
    RECT rc;
    SendMessageW(lb, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.top, 30);
    EXPECT_EQ(rc.bottom, 60);
    Click(lb, 20, 35);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 2);
    drawn.clear();
    InvalidateRect(lb, nullptr, TRUE);
    UpdateWindow(lb);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[2].CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(drawn[2].itemData, 0x3333u);
    EXPECT_TRUE(drawn[2].itemState & ODS_SELECTED);
    EXPECT_FALSE(drawn[0].itemState & ODS_SELECTED);
    SendMessageW(lb, LB_DELETESTRING, 0, 0);
    DestroyWindow(lb);
    EXPECT_EQ(deleted, (std::vector<ULONG_PTR>{0x1111u, 0x2222u, 0x3333u}));
}

TEST_F(ListBoxTest, SortedOwnerDrawAsksTheParentToCompare)
{
    int compares = 0;
    ParentHook() = [&](UINT msg, WPARAM, LPARAM lParam, LRESULT& r) {
        if (msg != WM_COMPAREITEM)
            return false;
        auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        ++compares;
        r = cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
        return true;
    };
    HWND lb = Make(L"ListBox", L"", LBS_OWNERDRAWFIXED | LBS_SORT, 10, 10, 150, 200);
    for (ULONG_PTR d : {30u, 10u, 20u})
        SendMessageW(lb, LB_ADDSTRING, 0, static_cast<LPARAM>(d));
    EXPECT_GT(compares, 0);
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMDATA, 0, 0), 10);
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMDATA, 2, 0), 30);
    EXPECT_EQ(SendMessageW(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), 20), 1);
}

TEST_F(ListBoxTest, HeightShowsWholeItemsUnlessToldOtherwise)
{
    HWND whole = Make(L"ListBox", L"", WS_BORDER, 10, 10, 100, 107, 1);
    HWND free = Make(L"ListBox", L"", WS_BORDER | LBS_NOINTEGRALHEIGHT, 120, 10, 100, 107, 2);
    const int h = static_cast<int>(SendMessageW(whole, LB_GETITEMHEIGHT, 0, 0));
    RECT rc;
    GetClientRect(whole, &rc);
    EXPECT_EQ(rc.bottom % h, 0);
    EXPECT_GT(rc.bottom, 105 - h);
    GetClientRect(free, &rc);
    EXPECT_EQ(rc.bottom, 105);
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
    const int rows = 60 / h;
    RECT rc;
    SendMessageW(lb, LB_GETITEMRECT, static_cast<WPARAM>(rows), reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.left, 50);
    EXPECT_EQ(rc.top, 0);
    Click(lb, 60, h / 2);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), rows);
    Key(VK_RIGHT);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 2 * rows);
    Key(VK_LEFT);
    Key(VK_LEFT);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(ListBoxTest, VerticalScrollBarFollowsTheItems)
{
    HWND lb = Make(L"ListBox", L"", WS_BORDER | WS_VSCROLL, 10, 10, 150, 60);
    EXPECT_FALSE(GetWindowLongW(lb, GWL_STYLE) & WS_VSCROLL); // nothing to scroll yet
    for (int i = 0; i < 20; ++i)
        SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"item"));
    EXPECT_TRUE(GetWindowLongW(lb, GWL_STYLE) & WS_VSCROLL);
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(lb, SB_VERT, &si));
    EXPECT_EQ(si.nMax, 19);
    EXPECT_GT(si.nPage, 0u);
    SendMessageW(lb, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), SendMessageW(lb, LB_GETTOPINDEX, 0, 0));
    EXPECT_GT(GetScrollPos(lb, SB_VERT), 0);

    // The bar in the non-client area: its arrows and thumb scroll the list.
    SendMessageW(lb, LB_SETTOPINDEX, 0, 0);
    RECT wr;
    GetWindowRect(lb, &wr);
    PlatformTestClick(wr.right - 9, wr.bottom - 6); // the down arrow
    PlatformPumpMessages();
    EXPECT_EQ(SendMessageW(lb, LB_GETTOPINDEX, 0, 0), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    PlatformTestMouseButton(BackendButton::Left, true, wr.right - 9, wr.top + 1 + 17 + 3); // the thumb
    PlatformTestMouseMove(wr.right - 9, wr.bottom - 20);
    PlatformTestMouseButton(BackendButton::Left, false, wr.right - 9, wr.bottom - 20);
    PlatformPumpMessages();
    EXPECT_GT(SendMessageW(lb, LB_GETTOPINDEX, 0, 0), 10);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), SendMessageW(lb, LB_GETTOPINDEX, 0, 0));
}

} // namespace
