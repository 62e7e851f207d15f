// The "ComboBox" window class: choosing from the drop-down list by mouse
// and keys, typing in the edit, the simple kind, CB_ messages, owner draw.
#include "ControlTestFixture.h"

#include <functional>

namespace {

// The tests create combo boxes of the three kinds, work them with simulated mouse and keys or with
// CB_ messages, and check the selection, the text, the window sizes and the notifications sent to
// the parent. Small helpers find the list and the edit through GetComboBoxInfo, so that input can
// be aimed at the right inner window. The usual path is to create, fill, clear the recorded notes,
// act, and then compare the exact order of codes. Clearing late matters, since taking the focus
// and opening the list send codes of their own.
class ComboBoxTest : public ControlTest {
protected:
    // Items are added in the order given; with CBS_SORT the control places them itself, so indices
    // may then differ from that order.
    static void Fill(HWND cb, std::initializer_list<const wchar_t*> items)
    {
        for (const wchar_t* s : items)
            SendMessageW(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    }
    // cbSize has to be set before the call, or GetComboBoxInfo refuses the structure. The list
    // exists from creation on, so this also works while it is closed.
    static HWND ListOf(HWND cb)
    {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        EXPECT_TRUE(GetComboBoxInfo(cb, &info));
        return info.hwndList;
    }
    // For a drop-down list this returns the combo itself, not null, so a caller that needs a real
    // edit has to compare the result with cb.
    static HWND EditOf(HWND cb)
    {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(cb, &info);
        return info.hwndItem;
    }
    // The vertical middle of an item in the list's client coordinates, as Click and Move need it.
    // The list must be laid out and the item scrolled into view for a click there to hit it.
    static int ListItemY(HWND list, int i)
    {
        RECT rc{};
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc));
        return (rc.top + rc.bottom) / 2;
    }
    static std::wstring ClassOf(HWND h)
    {
        wchar_t cls[32] = {};
        GetClassNameW(h, cls, 32);
        return cls;
    }
};

TEST_F(ComboBoxTest, DropDownListChosenByMouse)
{
    HWND cb = Make(L"ComboBox", L"", CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 150, 200);
    EXPECT_EQ(ClassOf(cb), L"ComboBox");
    Fill(cb, {L"alpha", L"beta", L"gamma", L"delta"});
    RECT wr;
    GetWindowRect(cb, &wr);
    EXPECT_LT(wr.bottom - wr.top, 40); // as tall as its field; 200 was field and list
    RECT dropped{};
    SendMessageW(cb, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    // The dropped rectangle counts field and list together, so it gives back the 200 asked for at
    // creation although the closed window is much shorter.
    EXPECT_EQ(dropped.bottom - dropped.top, 200);
    HWND list = ListOf(cb);
    EXPECT_EQ(ClassOf(list), L"ComboLBox");
    // WS_VSCROLL is the list's, not the combo's own.
    EXPECT_FALSE(GetWindowLongW(cb, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(EditOf(cb), cb); // no edit: the field is the combo itself

    // There is no edit in this kind, so a click in the field itself opens the list.
    Click(cb, 20, 5);
    EXPECT_TRUE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(GetFocus(), cb);
    Notes().clear();
    // Passing over item 1 must leave no trace: the click on item 2 alone decides the result.
    Move(list, 20, ListItemY(list, 1));
    Click(list, 20, ListItemY(list, 2));
    EXPECT_FALSE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_FALSE(IsWindowVisible(list));
    // By mouse the selection changes only on the click, so CBN_SELCHANGE comes last. With keys in
    // an open list it comes before the closing codes.
    EXPECT_EQ(CodesFrom(cb), (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Text(cb), L"gamma");
    // The open list holds the mouse capture, and closing has to give it back or later clicks would
    // still go to the combo.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboBoxTest, ClickingOutsideCancelsAndRestores)
{
    HWND cb = Make(L"ComboBox", L"", CBS_DROPDOWNLIST, 10, 10, 150, 200);
    Fill(cb, {L"one", L"two", L"three"});
    SendMessageW(cb, CB_SETCURSEL, 0, 0);
    Click(cb, 20, 5);
    HWND list = ListOf(cb);
    Move(list, 20, ListItemY(list, 2)); // the hover moves the highlight only
    Notes().clear();
    // The point is outside the combo's 150 x 200 area at (10, 10), so it hits neither the field
    // nor the open list.
    Click(m_parent, 300, 250);
    EXPECT_FALSE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(CodesFrom(cb), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    // Item 0 was chosen before opening, and the hover over item 2 has not replaced it.
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 0);

    // Losing the mouse to another window closes the list too.
    SendMessageW(cb, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    // SetCapture tells the window losing the capture at once, so the list is already closed on the
    // next line without pumping messages.
    SetCapture(m_parent);
    EXPECT_FALSE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_FALSE(IsWindowVisible(list));
    ReleaseCapture();
}

TEST_F(ComboBoxTest, KeyboardChoosesOpenedAndClosed)
{
    HWND cb = Make(L"ComboBox", L"", CBS_DROPDOWNLIST, 10, 10, 150, 200);
    Fill(cb, {L"red", L"green", L"blue"});
    SetFocus(cb);
    EXPECT_EQ(CodesFrom(cb), (std::vector<int>{CBN_SETFOCUS}));
    Notes().clear();
    // Nothing is selected yet, so the first Down lands on item 0 and the second on item 1. Each
    // step sends its own CBN_SELCHANGE.
    Key(VK_DOWN);
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 0);
    Key(VK_DOWN);
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(CodesFrom(cb), (std::vector<int>{CBN_SELCHANGE, CBN_SELCHANGE}));
    // In a list without an edit, a letter picks the item that begins with it, here index 2.
    Type(L"b");
    EXPECT_EQ(Text(cb), L"blue");

    Notes().clear();
    Key(VK_F4);
    EXPECT_TRUE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    // Up moves from 2 to 1 and reports CBN_SELCHANGE at once. Enter then only confirms, so there
    // is no second CBN_SELCHANGE after it.
    Key(VK_UP);
    Key(VK_RETURN);
    EXPECT_FALSE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(CodesFrom(cb), (std::vector<int>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    // Alt+Down opens, Esc cancels.
    Key(VK_DOWN, {VK_MENU});
    EXPECT_TRUE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    Key(VK_ESCAPE);
    EXPECT_FALSE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    SetFocus(m_parent);
    // The notes were last cleared before F4, so opening and closing the list twice must not have
    // reported a loss of focus.
    EXPECT_EQ(CountCode(cb, CBN_KILLFOCUS), 1);
}

TEST_F(ComboBoxTest, DropDownEditTypingAndSelection)
{
    HWND cb = Make(L"ComboBox", L"", CBS_DROPDOWN | CBS_AUTOHSCROLL, 10, 10, 150, 200);
    Fill(cb, {L"apple", L"banana", L"cherry"});
    HWND edit = EditOf(cb);
    EXPECT_EQ(ClassOf(edit), L"Edit");
    EXPECT_EQ(GetDlgCtrlID(edit), 1001);
    // The edit's colour request reaches the combo's parent, naming the edit.
    Notes().clear();
    // The colour is asked for while painting, so the edit is invalidated and painted at once to
    // get exactly one request.
    InvalidateRect(edit, nullptr, TRUE);
    UpdateWindow(edit);
    EXPECT_EQ(CountCode(edit, 0, WM_CTLCOLOREDIT), 1);
    SetFocus(cb);
    EXPECT_EQ(GetFocus(), edit);
    Notes().clear();
    Type(L"banana");
    EXPECT_EQ(Text(cb), L"banana");
    // Six letters give six of each code, one pair per keystroke.
    EXPECT_EQ(CountCode(cb, CBN_EDITCHANGE), 6);
    EXPECT_EQ(CountCode(cb, CBN_EDITUPDATE), 6);
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 1); // the text names an item
    Type(L"s");
    // "bananas" names no item, so the selection is dropped, not left on the last match.
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), CB_ERR);

    Notes().clear();
    SendMessageW(cb, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(Text(cb), L"cherry");
    EXPECT_EQ(CountCode(cb, CBN_EDITCHANGE), 0); // a choice is not an edit
    // The low word is the start and the high word the end, which is not included: 1 to 3 selects
    // "he" in "cherry".
    SendMessageW(cb, CB_SETEDITSEL, 0, MAKELPARAM(1, 3));
    DWORD a = 0, b = 0;
    SendMessageW(cb, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 3u);
    // Down in the edit walks the list.
    Key(VK_DOWN, {});
    // Item 2 is the last one, so the press before this had nowhere further to go. Starting again
    // from item 0 makes the next Down give a known result, index 1.
    SendMessageW(cb, CB_SETCURSEL, 0, 0);
    Key(VK_DOWN);
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Text(cb), L"banana");
    // The button opens the list; choosing fills the edit.
    RECT rc;
    GetClientRect(cb, &rc);
    // Five pixels in from the right edge is on the button; a click further left would go to the
    // edit and not open the list.
    Click(cb, rc.right - 5, rc.bottom / 2);
    HWND list = ListOf(cb);
    ASSERT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0); // opens from the top
    Click(list, 10, ListItemY(list, 0));
    EXPECT_EQ(Text(cb), L"apple");
}

// The edit, or the field of a drop-down list, keeps showing its selection
// while the list is open, however it opened.
TEST_F(ComboBoxTest, FieldKeepsItsSelectionWhileTheListIsDown)
{
    // A second control that can hold the focus, so that the mouse case starts with the focus away
    // from the combo.
    HWND other = Make(L"Edit", L"elsewhere", WS_BORDER, 200, 250, 100, 20, 101);
    for (DWORD kind : {DWORD(CBS_DROPDOWN | CBS_AUTOHSCROLL), DWORD(CBS_DROPDOWNLIST)}) {
        HWND cb = Make(L"ComboBox", L"", kind, 10, 10, 150, 200);
        Fill(cb, {L"apple", L"banana", L"cherry"});
        RECT rc;
        GetClientRect(cb, &rc);
        // The edit's own client, or the field left of the button.
        HWND shown = EditOf(cb) ? EditOf(cb) : cb;
        RECT field;
        GetClientRect(shown, &field);
        if (shown == cb)
            field.right -= GetSystemMetrics(SM_CXVSCROLL) + 2;
        // Counts afresh on each call, since the same area is measured after opening and again
        // after moving the selection.
        auto highlighted = [&] { return CountColor(shown, field, GetSysColor(COLOR_HIGHLIGHT)); };
        // The actions capture cb and rc by reference and are used only within this pass of the
        // outer loop, before the window is destroyed.
        const std::function<void()> opens[] = {
            [&] { Click(cb, rc.right - 5, rc.bottom / 2); },
            [&] { Key(VK_F4); },
            [&] { Key(VK_DOWN, {VK_MENU}); },
        };
        for (size_t k = 0; k < std::size(opens); ++k) {
            // Starting on "banana" leaves one item below it, so the Down further on ends on
            // "cherry" in each case.
            SendMessageW(cb, CB_SETCURSEL, 1, 0);
            // The click comes with the focus elsewhere; the keys need it here.
            SetFocus(k == 0 ? other : cb);
            PlatformPumpMessages();
            opens[k]();
            ASSERT_TRUE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
            // The selected text or field fills far more than ten pixels with the highlight colour;
            // the margin keeps a few stray ones from passing the check.
            EXPECT_GT(highlighted(), 10) << "kind " << kind << ", opened by way " << k;
            // Walking the open list shows each choice, still selected.
            Key(VK_DOWN);
            EXPECT_EQ(Text(cb), L"cherry");
            EXPECT_GT(highlighted(), 10) << "kind " << kind << ", opened by way " << k;
            Key(VK_ESCAPE);
            EXPECT_FALSE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
            // Takes the focus away again, so the next way of opening has to win it back and is not
            // helped by the one before.
            SetFocus(m_parent);
        }
        DestroyWindow(cb);
    }
}

TEST_F(ComboBoxTest, SimpleComboShowsItsList)
{
    HWND cb = Make(L"ComboBox", L"", CBS_SIMPLE, 10, 10, 150, 150);
    Fill(cb, {L"north", L"south"});
    HWND list = ListOf(cb);
    // In this kind the list is a child inside the combo and not a popup, so it is visible from the
    // start and nothing has to be opened.
    EXPECT_EQ(GetParent(list), cb);
    EXPECT_TRUE(IsWindowVisible(list));
    RECT wr;
    GetWindowRect(cb, &wr);
    // The window keeps its full creation height, because the list is part of it.
    EXPECT_EQ(wr.bottom - wr.top, 150);
    Click(list, 10, ListItemY(list, 1));
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Text(cb), L"south");
    EXPECT_EQ(CountCode(cb, CBN_SELCHANGE), 1);
}

TEST_F(ComboBoxTest, SortedAddAndItemData)
{
    HWND cb = Make(L"ComboBox", L"", CBS_DROPDOWNLIST | CBS_SORT, 10, 10, 150, 200);
    Fill(cb, {L"m", L"z"});
    const LRESULT at = SendMessageW(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"p"));
    // "p" sorts between "m" and "z". A caller that took the last index, 2, would attach its data
    // to "z".
    EXPECT_EQ(at, 1); // mid-list: data must go to this index
    int payload = 7;
    SendMessageW(cb, CB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&payload));
    // Item data is a plain value to the control: the address comes back as it was given, and the
    // number behind it is not read.
    EXPECT_EQ(SendMessageW(cb, CB_GETITEMDATA, 1, 0), reinterpret_cast<LRESULT>(&payload));
    wchar_t buf[8];
    // The result is the length without the terminator, so the buffer needs room for one character
    // more.
    EXPECT_EQ(SendMessageW(cb, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(buf)), 1);
    EXPECT_STREQ(buf, L"z");
    // A start of -1 searches from the first item. The match is on the whole text but ignores case,
    // so "P" finds "p" at 1.
    EXPECT_EQ(SendMessageW(cb, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"P")), 1);
    EXPECT_EQ(SendMessageW(cb, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"z")), 2);
    EXPECT_EQ(SendMessageW(cb, CB_SETCURSEL, 9, 0), CB_ERR);
    // Returns the number of items left, 3 - 1 = 2, and not an index.
    EXPECT_EQ(SendMessageW(cb, CB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(SendMessageW(cb, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(cb, CB_SETDROPPEDWIDTH, 300, 0), 300);
}

TEST_F(ComboBoxTest, OwnerDrawMeasuresFieldAndItemsAndDrawsTheField)
{
    std::vector<UINT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    // The hook has to be in place before the combo is made, because the measuring requests arrive
    // during its creation.
    ParentHook() = [&](UINT msg, WPARAM, LPARAM lParam, LRESULT& r) {
        if (msg == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            EXPECT_EQ(mis->CtlType, static_cast<UINT>(ODT_COMBOBOX));
            measured.push_back(mis->itemID);
            mis->itemHeight = 20;
        } else if (msg == WM_DRAWITEM) {
            // The structure is copied, as the pointer is good only during the message. Its plain
            // fields can be checked later, but the device context in it must not be used then.
            drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        } else {
            return false;
        }
        r = TRUE;
        return true;
    };
    HWND cb = Make(L"ComboBox", L"", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 10, 10, 150, 200, 77);
    // The field is asked about first, as item -1, and then item 0. With fixed height that one
    // answer serves for the other items too, and no more requests follow.
    EXPECT_EQ(measured, (std::vector<UINT>{static_cast<UINT>(-1), 0u}));
    EXPECT_EQ(SendMessageW(cb, CB_GETITEMHEIGHT, 0, 0), 20);
    EXPECT_EQ(SendMessageW(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 20);
    Fill(cb, {L"x", L"y"});
    SendMessageW(cb, CB_SETCURSEL, 1, 0);
    // Drops the draws caused by filling and selecting, so that the last entry is from the forced
    // repaint.
    drawn.clear();
    InvalidateRect(cb, nullptr, TRUE);
    UpdateWindow(cb);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().CtlID, 77u);
    EXPECT_EQ(drawn.back().itemID, 1u);
    EXPECT_TRUE(drawn.back().itemState & ODS_COMBOBOXEDIT);
    EXPECT_EQ(drawn.back().hwndItem, cb);
    // Items in the open list are drawn as the combo's.
    drawn.clear();
    SendMessageW(cb, CB_SHOWDROPDOWN, TRUE, 0);
    UpdateWindow(ListOf(cb));
    // Both items are painted when the list opens. They still name the combo as their type but lack
    // the flag that marks the field.
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_FALSE(drawn[0].itemState & ODS_COMBOBOXEDIT);
    SendMessageW(cb, CB_SHOWDROPDOWN, FALSE, 0);
}

} // namespace

namespace {

// Adds a measuring helper to the shared ones for the tests on size, position, case and the info
// record.
class ComboBoxMoreTest : public ComboBoxTest {
protected:
    // Opens the list, takes its outer height with the border, and closes it again, so a call
    // leaves the combo closed but does send the opening and closing codes.
    static int DroppedHeight(HWND cb)
    {
        SendMessageW(cb, CB_SHOWDROPDOWN, TRUE, 0);
        RECT r;
        GetWindowRect(ListOf(cb), &r);
        SendMessageW(cb, CB_SHOWDROPDOWN, FALSE, 0);
        return r.bottom - r.top;
    }
};

TEST_F(ComboBoxMoreTest, OpenListHeightFollowsMinimumVisibleAndIntegralHeight)
{
    HWND cb = Make(L"ComboBox", L"", CBS_DROPDOWNLIST, 10, 10, 150, 100, 1);
    const int itemH = static_cast<int>(SendMessageW(cb, CB_GETITEMHEIGHT, 0, 0));
    for (int i = 0; i < 20; ++i)
        SendMessageW(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(i).c_str()));
    // The minimum is 30 until it is set, more than the 20 items here.
    EXPECT_EQ(SendMessageW(cb, CB_GETMINVISIBLE, 0, 0), 30);
    // Rows: at least the minimum visible, at least what the creation height
    // holds, at most the items there are.
    RECT fieldRect;
    GetWindowRect(cb, &fieldRect);
    // What is left of the creation height after the field and the list's two border lines, in
    // whole rows. With a 24 px field and 16 px rows it would be (100 - 24 - 2) / 16 = 4.
    const int fit = (100 - (fieldRect.bottom - fieldRect.top) - 2) / itemH;
    for (int minVisible : {30, 5, 12, 1}) {
        EXPECT_TRUE(SendMessageW(cb, CB_SETMINVISIBLE, static_cast<WPARAM>(minVisible), 0));
        EXPECT_EQ(SendMessageW(cb, CB_GETMINVISIBLE, 0, 0), minVisible);
        // A minimum of 30 is cut to the 20 items there are, while a minimum of 1 lets the creation
        // height decide through fit.
        const int rows = std::min(20, std::max(minVisible, fit));
        EXPECT_EQ(DroppedHeight(cb), rows * itemH + 2) << minVisible;
    }
    // Zero is refused, since at least one row has to be visible.
    EXPECT_FALSE(SendMessageW(cb, CB_SETMINVISIBLE, 0, 0));
    // A dropped width wider than the field widens the open list only.
    EXPECT_EQ(SendMessageW(cb, CB_SETDROPPEDWIDTH, 250, 0), 250);
    SendMessageW(cb, CB_SHOWDROPDOWN, TRUE, 0);
    RECT list;
    GetWindowRect(ListOf(cb), &list);
    SendMessageW(cb, CB_SHOWDROPDOWN, FALSE, 0);
    // The wider list still starts at the field's left edge and grows to the right.
    EXPECT_EQ(list.right - list.left, 250);
    EXPECT_EQ(list.left, fieldRect.left);
    EXPECT_EQ(SendMessageW(cb, CB_SETDROPPEDWIDTH, 20, 0), 150); // never narrower than the field
    // CBS_NOINTEGRALHEIGHT: the height asked at creation, whatever it cuts.
    HWND exact = Make(L"ComboBox", L"", CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT, 170, 10, 150, 100, 2);
    for (int i = 0; i < 20; ++i)
        SendMessageW(exact, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(i).c_str()));
    RECT field;
    GetWindowRect(exact, &field);
    // The remaining height is used to the pixel with no rounding to rows, and the minimum visible
    // count does not enlarge it.
    EXPECT_EQ(DroppedHeight(exact), 100 - (field.bottom - field.top));
    // Few items: no more room than they need.
    SendMessageW(exact, CB_RESETCONTENT, 0, 0);
    SendMessageW(exact, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"only"));
    // One row and the two border lines, so the creation height is an upper limit here and not a
    // fixed size.
    EXPECT_EQ(DroppedHeight(exact), itemH + 2);
}

TEST_F(ComboBoxMoreTest, OpenListFlipsAboveNearTheScreenBottom)
{
    RECT work{};
    // The work area leaves out the taskbar, so the room below the combo is measured from the edge
    // that popups should respect.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The parent starts 60 px above the bottom of the work area and has no frame. The combo at y =
    // 10 then has its top only 50 px above that edge, too little for its list of ten items.
    HWND top = CreateWindowExW(0, L"ControlTestParent", L"low", WS_POPUP | WS_VISIBLE, 100, work.bottom - 60, 300, 50, nullptr,
                               nullptr, nullptr, nullptr);
    HWND cb = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 150, 200, top,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(3)), nullptr, nullptr);
    for (int i = 0; i < 10; ++i)
        SendMessageW(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(i).c_str()));
    SendMessageW(cb, CB_SHOWDROPDOWN, TRUE, 0);
    RECT field, list;
    GetWindowRect(cb, &field);
    GetWindowRect(ListOf(cb), &list);
    // The flipped list sits directly on top of the field, with no gap and no overlap.
    EXPECT_EQ(list.bottom, field.top);
    EXPECT_GE(list.top, work.top);
    SendMessageW(cb, CB_SHOWDROPDOWN, FALSE, 0);
    // Destroying the parent takes the child combo with it.
    DestroyWindow(top);
}

TEST_F(ComboBoxMoreTest, CaseStylesApplyToItemsAndTyping)
{
    // "Apple" is added in each case and has to read back as item. The typed and text members are
    // null for the drop-down list, which has no edit to type in.
    struct CASE {
        DWORD style;
        const wchar_t* item;
        const wchar_t* typed;
        const wchar_t* text;
    } cases[] = {
        {CBS_DROPDOWN | CBS_UPPERCASE, L"APPLE", L"pear", L"PEAR"},
        {CBS_DROPDOWN | CBS_LOWERCASE, L"apple", L"PEAR", L"pear"},
        {CBS_DROPDOWNLIST | CBS_UPPERCASE, L"APPLE", nullptr, nullptr},
    };
    int id = 10;
    for (const CASE& c : cases) {
        HWND cb = Make(L"ComboBox", L"", c.style | CBS_AUTOHSCROLL, 10, 10, 150, 100, id++);
        SendMessageW(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Apple"));
        wchar_t buf[32] = {};
        SendMessageW(cb, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buf));
        // The case is changed when the item is stored, so even reading it back by message gives
        // the converted text.
        EXPECT_STREQ(buf, c.item);
        if (c.typed) {
            // The focus set on the combo passes to its edit, which receives the letters and
            // converts them as they are typed.
            SetFocus(cb);
            Type(c.typed);
            EXPECT_EQ(Text(cb), c.text);
        }
        DestroyWindow(cb);
    }
}

} // namespace

namespace {

TEST_F(ComboBoxMoreTest, InfoRecordSizes)
{
    HWND cb = Make(L"ComboBox", L"", CBS_DROPDOWN, 10, 10, 150, 100, 1);
    // The structure's own size and 52 are accepted; 0 and 40 are refused.
    for (DWORD size : {static_cast<DWORD>(sizeof(COMBOBOXINFO)), 52u, 0u, 40u}) {
        COMBOBOXINFO info{};
        info.cbSize = size;
        const bool ok = size == sizeof(COMBOBOXINFO) || size == 52;
        EXPECT_EQ(GetComboBoxInfo(cb, &info) != FALSE, ok) << size;
        // The structure starts zeroed, so a null list handle shows that a refused call wrote
        // nothing there.
        EXPECT_EQ(info.hwndList != nullptr, ok) << size;
        if (ok) {
            EXPECT_EQ(info.hwndCombo, cb);
            EXPECT_EQ(GetParent(info.hwndItem), cb); // the edit
            // The same as item right <= button left: the edit area may touch the button but not
            // overlap it.
            EXPECT_LT(info.rcItem.right, info.rcButton.left + 1);
        }
    }
    // A null structure is refused with a valid combo as well as with a null one; neither call may
    // crash.
    EXPECT_FALSE(GetComboBoxInfo(cb, nullptr));
    EXPECT_FALSE(GetComboBoxInfo(nullptr, nullptr));
}

} // namespace
