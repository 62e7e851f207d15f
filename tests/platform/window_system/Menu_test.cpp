#include "WindowTestFixture.h"

#include "LumbrResources_wstest.h"
#include "Resources.h"

TEST(WindowMenus, ItemsStatesAndHandleIdentity)
{
    HMENU bar = CreateMenu();
    HMENU popup = CreatePopupMenu();
    ASSERT_TRUE(IsMenu(bar));
    EXPECT_TRUE(AppendMenuW(popup, MF_STRING, 10, L"&One"));
    EXPECT_TRUE(AppendMenuW(popup, MF_SEPARATOR, 0, nullptr));
    EXPECT_TRUE(AppendMenuW(popup, MF_STRING | MF_CHECKED, 11, L"Two"));
    EXPECT_TRUE(InsertMenuW(popup, 0, MF_BYPOSITION | MF_STRING, 9, L"Zero"));
    EXPECT_TRUE(AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"&File"));
    EXPECT_FALSE(AppendMenuW(bar, MF_POPUP, 12345, L"bad")); // not a menu handle
    EXPECT_EQ(GetMenuItemCount(popup), 4);
    EXPECT_EQ(GetSubMenu(bar, 0), popup); // the same handle comes back
    EXPECT_EQ(GetMenuItemID(popup, 0), 9u);
    EXPECT_EQ(GetMenuItemID(bar, 0), static_cast<UINT>(-1));

    // By command, items are found in sub-menus too.
    EXPECT_EQ(CheckMenuItem(bar, 11, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(EnableMenuItem(bar, 10, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(popup, 10, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), (4u << 8) | MF_POPUP);
    EXPECT_EQ(CheckMenuItem(bar, 999, MF_CHECKED), static_cast<DWORD>(-1));
    wchar_t text[8];
    EXPECT_EQ(GetMenuStringW(popup, 10, text, 8, MF_BYCOMMAND), 4);
    EXPECT_STREQ(text, L"&One");

    MENUITEMINFOW mii{};

    mii.cbSize = sizeof(MENUITEMINFOW);
    mii.fMask = MIIM_DATA;
    mii.dwItemData = reinterpret_cast<ULONG_PTR>(&mii); // item data holds a pointer
    EXPECT_TRUE(SetMenuItemInfoW(popup, 3, TRUE, &mii));
    MENUITEMINFOW got{};
    got.cbSize = sizeof(MENUITEMINFOW);
    got.fMask = MIIM_DATA | MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    wchar_t buf[16];
    got.dwTypeData = buf;
    got.cch = 16;
    EXPECT_TRUE(GetMenuItemInfoW(popup, 3, TRUE, &got));
    EXPECT_EQ(got.dwItemData, reinterpret_cast<ULONG_PTR>(&mii));
    EXPECT_EQ(got.wID, 11u);
    EXPECT_STREQ(buf, L"Two");
    EXPECT_EQ(got.cch, 3u);

    // The default item may be disabled.
    EXPECT_TRUE(SetMenuDefaultItem(popup, 10, FALSE));
    EXPECT_EQ(GetMenuDefaultItem(popup, FALSE, 0), 10u);

    EXPECT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION)); // removed, not destroyed
    EXPECT_TRUE(IsMenu(popup));
    EXPECT_TRUE(AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"&File"));
    EXPECT_TRUE(DestroyMenu(bar)); // sub-menus go with it
    EXPECT_FALSE(IsMenu(popup));
    EXPECT_FALSE(DestroyMenu(bar));
    EXPECT_EQ(GetMenuItemCount(bar), -1);
}

TEST(WindowMenus, LoadedFromTheResourceTemplate)
{
    HINSTANCE module = LumbrResources_wstest();
    HMENU menu = LoadMenuW(module, MAKEINTRESOURCE(300));
    ASSERT_TRUE(menu);
    ASSERT_EQ(GetMenuItemCount(menu), 1);
    HMENU file = GetSubMenu(menu, 0);
    ASSERT_EQ(GetMenuItemCount(file), 4);
    wchar_t text[32];
    GetMenuStringW(file, 0, text, 32, MF_BYPOSITION);
    EXPECT_STREQ(text, L"&Open...\tCtrl+O");
    EXPECT_EQ(GetMenuState(file, 302, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(GetMenuState(menu, 303, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(LoadMenuW(module, MAKEINTRESOURCE(9999)), nullptr);
    DestroyMenu(menu);

    HACCEL acc = LoadAcceleratorsW(module, MAKEINTRESOURCE(300));
    ASSERT_TRUE(acc);
    ACCEL entries[4];
    ASSERT_EQ(CopyAcceleratorTableW(acc, entries, 4), 2);
    EXPECT_EQ(entries[0].key, 'O');
    EXPECT_EQ(entries[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(entries[1].cmd, 303);
    DestroyAcceleratorTable(acc);
}

using SystemMenuTest = WindowTest;

TEST_F(SystemMenuTest, AGreyCloseItemKeepsTheWindowOpen)
{
    HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HMENU sys = GetSystemMenu(top, FALSE);
    ASSERT_TRUE(sys);
    EXPECT_EQ(GetSystemMenu(top, FALSE), sys);
    EXPECT_EQ(GetMenuItemCount(sys), 7);
    EnableMenuItem(sys, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    // The close button: press and release over it.
    PlatformTestClick(390, 115); // on the close button
    SendMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    PlatformPumpMessages();
    EXPECT_TRUE(IsWindow(top));
    EnableMenuItem(sys, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    PlatformTestClick(100 + 300 - 20, 115);
    PlatformPumpMessages();
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsMenu(sys));
}

// A right click on the caption, or on the system-menu box, of a window the
// system draws opens the system menu at the pointer; Up reaches Close. In
// the client area it opens nothing.
TEST_F(SystemMenuTest, RightClickOnTheCaptionOpensTheSystemMenu)
{
    for (const POINT at : {POINT{250, 112}, POINT{108, 112}}) {
        HWND top = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        PlatformTestClick(250, 180, BackendButton::Right); // client area
        PlatformPumpMessages();
        EXPECT_EQ(CountOf(top, WM_INITMENUPOPUP), 0);
        // Input is queued first; the menu's loop routes the keys.
        PlatformTestClick(at.x, at.y, BackendButton::Right);
        PlatformTestKey(VK_UP, true);
        PlatformTestKey(VK_RETURN, true);
        PlatformPumpMessages();
        EXPECT_FALSE(IsWindow(top)) << at.x;
    }
}

using PopupMenuTest = WindowTest;

TEST_F(PopupMenuTest, PointerAndKeysChooseEscapeAndOutsideCancel)
{
    HWND owner = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"One");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 2, L"Two");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 3, L"Grey");
    // Rows at (500, 500): 3 + 22 per item, 9 per separator: One 503-525, Two 534-556, Grey 556-578.
    // Input is queued first; the menu's loop routes it when it runs.
    PlatformTestMouseMove(520, 540);
    PlatformTestClick(520, 540);
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 500, 500, owner, nullptr), 2);
    EXPECT_EQ(CountOf(owner, WM_COMMAND), 0);
    EXPECT_EQ(CountOf(owner, WM_INITMENUPOPUP), 1);
    EXPECT_EQ(GetCapture(), nullptr);

    PlatformTestClick(520, 565); // grey: nothing happens
    PlatformTestKey(VK_ESCAPE, true);
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 500, 500, owner, nullptr), 0);

    PlatformTestKey(VK_DOWN, true);
    PlatformTestKey(VK_DOWN, true); // over the separator to Two
    PlatformTestKey(VK_RETURN, true);
    EXPECT_EQ(TrackPopupMenuEx(menu, 0, 500, 500, owner, nullptr), TRUE);
    PlatformPumpMessages();
    ASSERT_EQ(CountOf(owner, WM_COMMAND), 1); // posted, without TPM_RETURNCMD
    for (const RECORDED& r : Log()) {
        if (r.msg == WM_COMMAND) {
            EXPECT_EQ(LOWORD(r.wParam), 2);
        }
    }

    PlatformTestClick(50, 50); // elsewhere
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 500, 500, owner, nullptr), 0);
    EXPECT_EQ(PlatformCheckWindowTree(), "");

    // Alt+Space opens the system menu; Up reaches Close.
    PlatformTestKey(VK_MENU, true);
    PlatformTestTypeKey(VK_SPACE);
    PlatformTestKey(VK_MENU, false);
    PlatformTestKey(VK_UP, true);
    PlatformTestKey(VK_RETURN, true);
    PlatformPumpMessages();
    EXPECT_FALSE(IsWindow(owner));
    DestroyMenu(menu);
}

// A menu tracked while no window is active (its owner hidden) still gets the
// keys; Enter on a grey item ends the menu, as a modal loop with no more
// input to come must.
TEST_F(PopupMenuTest, KeysReachAMenuWithoutAnActiveWindowAndEnterOnGreyEndsIt)
{
    HWND owner = Top(100, 100, 300, 200, WS_POPUP);
    ASSERT_EQ(GetActiveWindow(), nullptr);
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"One");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 2, L"Grey");
    PlatformTestKey(VK_DOWN, true);
    PlatformTestKey(VK_RETURN, true);
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 500, 500, owner, nullptr), 1);
    PlatformTestKey(VK_UP, true);
    PlatformTestKey(VK_RETURN, true);
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 500, 500, owner, nullptr), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyMenu(menu);
    Destroy(owner);
}

TEST_F(PopupMenuTest, SubMenusOpenBesideTheirItemByPointerAndKeys)
{
    HWND owner = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HMENU menu = CreatePopupMenu();
    HMENU more = CreatePopupMenu();
    AppendMenuW(more, MF_STRING, 7, L"Deep");
    AppendMenuW(menu, MF_STRING, 1, L"A");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(more), L"More");
    // Root rows at (500, 500): A 503-525, More 525-547; the sub-menu opens at
    // x 620. A click on More opens it; a click on Deep chooses.
    PlatformTestClick(520, 530);
    PlatformTestClick(640, 530);
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 500, 500, owner, nullptr), 7);
    EXPECT_EQ(CountOf(owner, WM_INITMENUPOPUP), 2); // the menu and its sub-menu

    PlatformTestKey(VK_DOWN, true);
    PlatformTestKey(VK_DOWN, true);
    PlatformTestKey(VK_RIGHT, true); // opens More with Deep highlighted
    PlatformTestKey(VK_LEFT, true);  // and closes it again
    PlatformTestKey(VK_RIGHT, true);
    PlatformTestKey(VK_RETURN, true);
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 500, 500, owner, nullptr), 7);

    // Opening a sub-menu chooses nothing.
    PlatformTestClick(520, 530);
    PlatformTestKey(VK_ESCAPE, true); // closes the sub-menu
    PlatformTestKey(VK_ESCAPE, true); // closes the menu
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 500, 500, owner, nullptr), 0);
    EXPECT_EQ(PlatformCheckWindowTree(), "");
    DestroyMenu(menu);
    Destroy(owner);
}

// Owner-drawn rows are sized by the owner's measure answer and drawn by the owner, whole at first and then only as
// the highlight moves.
TEST_F(PopupMenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner)
{
    HWND owner = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    Handlers()[owner] = [&](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT& r) {
        if (msg == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            measured.push_back(*mis);
            mis->itemWidth = 200;
            mis->itemHeight = 40;
        } else if (msg == WM_DRAWITEM) {
            drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        } else {
            return false;
        }
        r = TRUE;
        return true;
    };
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"One");
    AppendMenuW(menu, MF_OWNERDRAW | MF_CHECKED, 5, reinterpret_cast<const wchar_t*>(static_cast<ULONG_PTR>(0x1234)));
    AppendMenuW(menu, MF_OWNERDRAW | MF_GRAYED, 6, reinterpret_cast<const wchar_t*>(static_cast<ULONG_PTR>(0x99)));
    // Rows at (500, 500): One 503-525, then 40 each: 5 at 525-565, 6 at 565-605. With plain rows 560 would be on 6.
    PlatformTestMouseMove(520, 560);
    PlatformTestClick(520, 560);
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 500, 500, owner, nullptr), 5);

    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(measured[0].CtlType, static_cast<UINT>(ODT_MENU));
    EXPECT_EQ(measured[0].itemID, 5u);
    EXPECT_EQ(measured[0].itemData, 0x1234u);
    EXPECT_EQ(measured[1].itemID, 6u);
    EXPECT_EQ(measured[1].itemData, 0x99u);

    ASSERT_GE(drawn.size(), 3u);
    struct CASE {
        UINT id, action, state;
        RECT rc;
    } cases[] = {
        {5, ODA_DRAWENTIRE, ODS_CHECKED, {3, 25, 223, 65}}, // 2 borders, the check column and the asked width
        {6, ODA_DRAWENTIRE, ODS_GRAYED, {3, 65, 223, 105}},
        {5, ODA_SELECT, ODS_SELECTED | ODS_CHECKED, {3, 25, 223, 65}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const DRAWITEMSTRUCT& d = drawn[i];
        const CASE& c = cases[i];
        EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_MENU)) << i;
        EXPECT_EQ(d.itemID, c.id) << i;
        EXPECT_EQ(d.itemAction, c.action) << i;
        EXPECT_EQ(d.itemState, c.state) << i;
        EXPECT_EQ(d.itemData, c.id == 5 ? 0x1234u : 0x99u) << i;
        EXPECT_EQ(d.hwndItem, reinterpret_cast<HWND>(menu)) << i;
        EXPECT_NE(d.hDC, nullptr) << i;
        EXPECT_EQ(d.rcItem.left, c.rc.left) << i;
        EXPECT_EQ(d.rcItem.top, c.rc.top) << i;
        EXPECT_EQ(d.rcItem.right, c.rc.right) << i;
        EXPECT_EQ(d.rcItem.bottom, c.rc.bottom) << i;
    }
    Destroy(owner);
    DestroyMenu(menu);
}

// Menu handles are numbers that are never given out again: a handle kept
// after DestroyMenu names no menu, even when menus are made afterwards.
TEST(WindowMenus, DestroyedHandlesStayStale)
{
    HMENU first = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(first, MF_STRING, 10, L"One"));
    ASSERT_TRUE(DestroyMenu(first));
    std::vector<HMENU> later;
    for (int i = 0; i < 64; ++i)
        later.push_back(i % 2 ? CreateMenu() : CreatePopupMenu());
    for (HMENU h : later)
        EXPECT_NE(h, first);
    EXPECT_FALSE(IsMenu(first));
    EXPECT_EQ(GetMenuItemCount(first), -1);
    EXPECT_FALSE(AppendMenuW(first, MF_STRING, 11, L"Two"));
    EXPECT_FALSE(AppendMenuW(later[0], MF_POPUP, reinterpret_cast<UINT_PTR>(first), L"Gone"));
    for (HMENU h : later)
        EXPECT_TRUE(DestroyMenu(h));
}

// Destroying a menu takes every sub-menu under it, however deep: one left
// behind stayed live for good (its handle valid, its memory held). A
// sub-menu listed twice, or holding its own parent, goes once.
TEST(WindowMenus, DestroyingAMenuTakesEverySubMenuUnderIt)
{
    HMENU root = CreatePopupMenu();
    std::vector<HMENU> chain{root};
    for (int i = 0; i < 200; ++i) {
        HMENU sub = CreatePopupMenu();
        ASSERT_TRUE(AppendMenuW(chain.back(), MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"Deeper"));
        chain.push_back(sub);
    }
    HMENU shared = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(root, MF_POPUP, reinterpret_cast<UINT_PTR>(shared), L"Once"));
    ASSERT_TRUE(AppendMenuW(root, MF_POPUP, reinterpret_cast<UINT_PTR>(shared), L"Twice"));
    ASSERT_TRUE(AppendMenuW(chain.back(), MF_POPUP, reinterpret_cast<UINT_PTR>(root), L"Loop"));
    ASSERT_TRUE(DestroyMenu(root));
    for (size_t i = 0; i < chain.size(); ++i)
        EXPECT_FALSE(IsMenu(chain[i])) << "level " << i;
    EXPECT_FALSE(IsMenu(shared));
}
