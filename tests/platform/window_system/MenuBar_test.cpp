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
SIZE MeasureForTest(const wchar_t*, int cch, bool)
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

    // The system item opens its menu below itself; Escape closes it.
    Log().clear();
    PlatformTestClick(wr.left + bar.left + w / 2, wr.top + my);
    PlatformTestKey(VK_ESCAPE, true);
    PlatformTestKey(VK_ESCAPE, false);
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
