// The default menu bar: a maximised MDI child's bitmap items drawn as its
// icon and caption buttons at the right end, and clicks on them.
#include "WindowTestFixture.h"

#include "DeviceContext.h"
#include "MenuPainter.h"

namespace {

HICON g_drawnIcon = nullptr;
bool DrawIconForTest(HDC hdc, int x, int y, HICON icon, int cx, int cy)
{
    g_drawnIcon = icon;
    PlatformFillDC(hdc, RECT{x, y, x + cx, y + cy}, RGB(200, 0, 200));
    return true;
}

// A painter that measures 7 pixels a character and fills the whole row.
SIZE MeasureForTest(const wchar_t*, int cch, bool, UINT)
{
    return SIZE{7 * cch, 14};
}
std::vector<std::wstring> g_painted;
std::vector<int> g_labelWidths; // the label column each row was given
void PaintForTest(HDC hdc, const MENU_ITEM_PAINT& item)
{
    g_painted.emplace_back(item.pszLabel, item.cchLabel);
    g_labelWidths.push_back(item.rc.right - kMenuArrowColumn - (item.rc.left + kMenuCheckColumn));
    PlatformFillDC(hdc, item.rc, RGB(0, 160, 0));
}
const MENU_PAINTER kTestPainter{MeasureForTest, PaintForTest};

} // namespace

class MenuBarTest : public WindowTest {
protected:
    void TearDown() override
    {
        PlatformSetMenuBarIconDrawer(nullptr);
        PlatformSetMenuPainter(nullptr);
        WindowTest::TearDown();
    }
    // The bar in window coordinates: just above the client area.
    RECT Bar(HWND frame)
    {
        RECT wr, cr;
        GetWindowRect(frame, &wr);
        GetClientRect(frame, &cr);
        POINT c{0, 0};
        ClientToScreen(frame, &c);
        const int left = c.x - wr.left, top = c.y - wr.top;
        return RECT{left, top - GetSystemMetrics(SM_CYMENU), left + cr.right, top};
    }
    COLORREF At(HWND frame, int x, int y)
    {
        CBackBuffer shot(1, 1);
        EXPECT_TRUE(PlatformCaptureWindow(frame, shot));
        return CBackBuffer::ToColorRef(shot.GetPixel(x, y));
    }
};

TEST_F(MenuBarTest, MaximisedChildItemsAreDrawnAndClicked)
{
    PlatformSetMenuBarIconDrawer(DrawIconForTest);
    HWND frame = Top(100, 100, 500, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Child(frame, 0, 0, 100, 100);
    const HICON icon = reinterpret_cast<HICON>(static_cast<ULONG_PTR>(0x5150));
    SendMessageW(child, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    HMENU menu = CreateMenu();
    HMENU sys = CreatePopupMenu();
    AppendMenuW(sys, MF_STRING, SC_CLOSE, L"&Close");
    AppendMenuW(menu, MF_POPUP | MF_BITMAP, reinterpret_cast<UINT_PTR>(sys), reinterpret_cast<LPCWSTR>(HBMMENU_SYSTEM));
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_DATA;
    mii.dwItemData = reinterpret_cast<ULONG_PTR>(child);
    SetMenuItemInfoW(menu, 0, TRUE, &mii);
    AppendMenuW(menu, MF_STRING, 100, L"&File");
    AppendMenuW(menu, MF_BITMAP | MF_HELP, SC_MINIMIZE, reinterpret_cast<LPCWSTR>(HBMMENU_MBAR_MINIMIZE));
    AppendMenuW(menu, MF_BITMAP, SC_RESTORE, reinterpret_cast<LPCWSTR>(HBMMENU_MBAR_RESTORE));
    AppendMenuW(menu, MF_BITMAP, SC_CLOSE, reinterpret_cast<LPCWSTR>(HBMMENU_MBAR_CLOSE));
    AppendMenuW(menu, MF_BITMAP | MF_GRAYED, 0x7777, reinterpret_cast<LPCWSTR>(HBMMENU_MBAR_CLOSE_D));
    ASSERT_TRUE(SetMenu(frame, menu));
    PlatformPumpMessages();

    const RECT bar = Bar(frame);
    const int w = GetSystemMetrics(SM_CXMENUSIZE);
    const int my = (bar.top + bar.bottom) / 2;
    // The system item shows the child's icon at the left end.
    EXPECT_EQ(g_drawnIcon, icon);
    EXPECT_EQ(At(frame, bar.left + w / 2, my), RGB(200, 0, 200));
    // The buttons sit at the right end in their order: minimise, restore, close, grey close.
    const int closeGrey = bar.right - w, close = closeGrey - w, restore = close - w, minimise = restore - w;
    EXPECT_EQ(At(frame, close + w / 2, my), GetSysColor(COLOR_BTNTEXT)) << "the close cross";
    EXPECT_EQ(At(frame, closeGrey + w / 2, my), GetSysColor(COLOR_GRAYTEXT)) << "the grey cross";
    EXPECT_EQ(At(frame, minimise + w / 2, my), GetSysColor(COLOR_BTNFACE)) << "the minimise face";
    EXPECT_EQ(At(frame, minimise + w / 2 - 2, my + 3), GetSysColor(COLOR_BTNTEXT)) << "the minimise bar";
    EXPECT_EQ(At(frame, minimise + 1, my), GetSysColor(COLOR_BTNHIGHLIGHT)) << "the raised edge";
    EXPECT_EQ(At(frame, minimise - 3, my), GetSysColor(COLOR_MENUBAR)) << "the gap before the right group";
    EXPECT_EQ(At(frame, restore + w / 2 + 4, my - 5), GetSysColor(COLOR_BTNTEXT)) << "the restore glyph";

    // A click on a button sends its id; the grey one does nothing.
    RECT wr;
    GetWindowRect(frame, &wr);
    Log().clear();
    PlatformTestClick(wr.left + close + w / 2, wr.top + my);
    PlatformTestClick(wr.left + closeGrey + w / 2, wr.top + my);
    PlatformTestClick(wr.left + minimise + w / 2, wr.top + my);
    PlatformPumpMessages();
    std::vector<WPARAM> commands;
    for (const RECORDED& r : Log())
        if (r.hwnd == frame && r.msg == WM_COMMAND)
            commands.push_back(r.wParam);
    EXPECT_EQ(commands, (std::vector<WPARAM>{SC_CLOSE, SC_MINIMIZE}));
    // Pressed on a button but released elsewhere: nothing.
    Log().clear();
    PlatformTestMouseButton(BackendButton::Left, true, wr.left + close + w / 2, wr.top + my);
    PlatformTestMouseMove(wr.left + 200, wr.top + 150);
    PlatformTestMouseButton(BackendButton::Left, false, wr.left + 200, wr.top + 150);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(frame, WM_COMMAND), 0);

    // The system item opens its menu below itself; Escape closes it and
    // leaves the item selected, a second Escape leaves the menu.
    Log().clear();
    PlatformTestClick(wr.left + bar.left + w / 2, wr.top + my);
    PlatformTestTypeKey(VK_ESCAPE);
    PlatformTestTypeKey(VK_ESCAPE);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(frame, WM_INITMENUPOPUP), 1);
    EXPECT_EQ(CountOf(frame, WM_COMMAND), 0);

    SetMenu(frame, nullptr);
    DestroyMenu(menu);
    Destroy(frame);
}

// Labels go through the menu painter, each kept inside its own item.
TEST_F(MenuBarTest, LabelsArePaintedInsideTheirItems)
{
    PlatformSetMenuPainter(&kTestPainter);
    HWND frame = Top(100, 100, 500, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_STRING, 100, L"&File");
    AppendMenuW(menu, MF_STRING, 101, L"&Edit\tAlt+E");
    ASSERT_TRUE(SetMenu(frame, menu));
    g_painted.clear();
    g_labelWidths.clear();
    RedrawWindow(frame, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_GE(g_painted.size(), 2u);
    EXPECT_EQ(g_painted[g_painted.size() - 2], L"&File");
    EXPECT_EQ(g_painted.back(), L"&Edit");
    // Each label gets the room it was measured for (a painter clips its text
    // to the label column).
    EXPECT_EQ(g_labelWidths[g_labelWidths.size() - 2], 7 * 5);
    EXPECT_EQ(g_labelWidths.back(), 7 * 5);
    const RECT bar = Bar(frame);
    const int my = (bar.top + bar.bottom) / 2;
    const int fileWidth = 7 * 5 + 12; // the label and its padding
    EXPECT_EQ(At(frame, bar.left + 1, my), RGB(0, 160, 0));
    EXPECT_EQ(At(frame, bar.left + fileWidth + 1, my), RGB(0, 160, 0));
    EXPECT_NE(At(frame, bar.left - 1, my), RGB(0, 160, 0)) << "a row spilled onto the frame";
    EXPECT_EQ(At(frame, bar.left + 2 * fileWidth + 2, my), GetSysColor(COLOR_MENUBAR));

    // A click on an item without a sub-menu chooses it.
    RECT wr;
    GetWindowRect(frame, &wr);
    Log().clear();
    PlatformTestClick(wr.left + bar.left + fileWidth + 5, wr.top + my);
    PlatformPumpMessages();
    std::vector<WPARAM> commands;
    for (const RECORDED& r : Log())
        if (r.hwnd == frame && r.msg == WM_COMMAND)
            commands.push_back(r.wParam);
    EXPECT_EQ(commands, std::vector<WPARAM>{101});
    SetMenu(frame, nullptr);
    DestroyMenu(menu);
    Destroy(frame);
}

// Items that do not fit wrap onto another row: the bar grows (the client
// area shrinks by a row), the second row is hit and clicked like the first,
// and a wider window takes the bar back to one row. A label wider than the
// whole bar is cut at the bar, never drawn into the sizing border.
TEST_F(MenuBarTest, ItemsWrapOntoMoreRowsAndStayInsideTheFrame)
{
    PlatformSetMenuPainter(&kTestPainter);
    HWND frame = Top(100, 100, 300, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HMENU menu = CreateMenu();
    const wchar_t* labels[] = {L"&File", L"&Edit", L"&View", L"&Tools", L"&Window", L"&Help"}; // 47 to 61 pixels each
    for (UINT i = 0; i < 6; ++i)
        AppendMenuW(menu, MF_STRING, 100 + i, labels[i]);
    ASSERT_TRUE(SetMenu(frame, menu));
    PlatformPumpMessages();
    const int row = GetSystemMetrics(SM_CYMENU);
    RECT one = {0, 0, 200, 100};
    AdjustWindowRectEx(&one, WS_OVERLAPPEDWINDOW, TRUE, 0);
    const int oneRowTop = -one.top; // client top below the window's top with a one-row bar

    auto clientTop = [&] {
        RECT wr;
        GetWindowRect(frame, &wr);
        POINT c{0, 0};
        ClientToScreen(frame, &c);
        return static_cast<int>(c.y - wr.top);
    };
    EXPECT_EQ(clientTop(), oneRowTop + row) << "two rows";
    RECT wr;
    GetWindowRect(frame, &wr);
    RECT help{};
    ASSERT_TRUE(GetMenuItemRect(frame, menu, 5, &help));
    EXPECT_EQ(help.top - wr.top, oneRowTop) << "Help starts the second row, where the client area began";
    const POINT inHelp{(help.left + help.right) / 2, (help.top + help.bottom) / 2};
    EXPECT_EQ(SendMessageW(frame, WM_NCHITTEST, 0, MAKELPARAM(inHelp.x, inHelp.y)), HTMENU);
    Log().clear();
    PlatformTestClick(inHelp.x, inHelp.y);
    PlatformPumpMessages();
    std::vector<WPARAM> commands;
    for (const RECORDED& r : Log())
        if (r.hwnd == frame && r.msg == WM_COMMAND)
            commands.push_back(r.wParam);
    EXPECT_EQ(commands, std::vector<WPARAM>{105});

    // Wide enough: one row again, and the client area grows back.
    SetWindowPos(frame, nullptr, 0, 0, 600, 300, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(clientTop(), oneRowTop);

    // One label wider than the bar: cut at the bar's end.
    ModifyMenuW(menu, 0, MF_BYPOSITION | MF_STRING, 100, L"A label far too long for the narrow window it lives in");
    SetWindowPos(frame, nullptr, 0, 0, 250, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    RedrawWindow(frame, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    GetWindowRect(frame, &wr);
    const int barY = clientTop() - 3 * row + row / 2; // the first of three rows
    const int border = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    const int cx = wr.right - wr.left;
    for (int x = cx - border; x < cx; ++x)
        EXPECT_NE(At(frame, x, barY), RGB(0, 160, 0)) << "painted into the border at x " << x;
    EXPECT_EQ(At(frame, cx - border - 1, barY), RGB(0, 160, 0)) << "the label fills the bar to its end";
    SetMenu(frame, nullptr);
    DestroyMenu(menu);
    Destroy(frame);
}

// A frame too short for its wrapped bar: the bar takes the height down to
// the bottom border and the client area is left with none; the rows past
// the frame are hidden, yet a popup opened from one of them by the keyboard
// opens at its item.
TEST_F(MenuBarTest, AFrameTooShortForItsRowsGivesTheBarTheHeight)
{
    PlatformSetMenuPainter(&kTestPainter);
    const int row = GetSystemMetrics(SM_CYMENU);
    RECT probe{0, 0, 200, 0};
    AdjustWindowRectEx(&probe, WS_OVERLAPPEDWINDOW, TRUE, 0);
    const int cy = probe.bottom - probe.top + row / 2; // room for one and a half rows
    HWND frame = Top(100, 100, 150, cy, WS_OVERLAPPEDWINDOW | WS_VISIBLE); // four rows
    HMENU menu = CreateMenu();
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, 200, L"&About");
    const wchar_t* labels[] = {L"&File", L"&Edit", L"&View", L"&Tools", L"&Window"};
    for (UINT i = 0; i < 5; ++i)
        AppendMenuW(menu, MF_STRING, 100 + i, labels[i]);
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Help"); // on the last row
    ASSERT_TRUE(SetMenu(frame, menu));
    PlatformPumpMessages();

    RECT wr{}, cr{};
    GetWindowRect(frame, &wr);
    GetClientRect(frame, &cr);
    EXPECT_EQ(cr.bottom, 0) << "the client area gave its height to the bar";
    POINT org{0, 0};
    ClientToScreen(frame, &org);
    const int border = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    EXPECT_EQ(org.y, wr.bottom - border) << "the bar ends at the bottom border";
    const int midX = (wr.left + wr.right) / 2;
    EXPECT_EQ(SendMessageW(frame, WM_NCHITTEST, 0, MAKELPARAM(midX, wr.bottom - 1)), HTBOTTOM);
    EXPECT_EQ(SendMessageW(frame, WM_NCHITTEST, 0, MAKELPARAM(midX, wr.bottom - border - 1)), HTMENU);
    for (int y = wr.bottom - border; y < wr.bottom; ++y)
        EXPECT_NE(At(frame, (wr.right - wr.left) / 2 - 60, y - wr.top), RGB(0, 160, 0)) << "a row painted over the border at y " << y;

    RECT item{};
    ASSERT_TRUE(GetMenuItemRect(frame, menu, 5, &item));
    ASSERT_GE(item.top, wr.bottom) << "Help is on a hidden row";
    RECT opened{};
    Handlers()[frame] = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg == WM_INITMENUPOPUP)
            PostMessageW(frame, WM_APP, 0, 0);
        if (msg == WM_APP) {
            if (HWND popup = FindWindowW(L"#32768", nullptr))
                GetWindowRect(popup, &opened);
            PlatformTestTypeKey(VK_ESCAPE);
            PlatformTestTypeKey(VK_ESCAPE);
        }
        return false;
    };
    SetFocus(frame);
    PlatformTestKey(VK_MENU, true);
    PlatformTestTypeKey('H');
    PlatformTestKey(VK_MENU, false);
    PlatformPumpMessages();
    EXPECT_EQ(opened.left, item.left);
    EXPECT_EQ(opened.top, item.bottom);
    SetMenu(frame, nullptr);
    DestroyMenu(menu);
    Destroy(frame);
}
