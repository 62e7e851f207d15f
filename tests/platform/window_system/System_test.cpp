/*
 * Checks what the window system answers about metrics, colours, parameters, monitors and the
 * clipboard, and whom it tells when these change. The plain tests ask the API directly and compare
 * with a fixed profile of one 1920 by 1080 monitor at 96 DPI. Those on the WindowTest fixture
 * change monitors, settings or colours, then read the message log to see which windows heard of
 * it. Settings, colours and monitors outlast a single test, so a test that changes them puts the
 * profile's values back before it ends.
 */
#include "WindowTestFixture.h"

#include "GlobalMemory.h"

#include <climits>
#include <cstring>
#include <thread>

TEST(WindowSystemProfile, MetricsColoursAndParameters)
{
    struct CASE {
        int index;
        int value;
    } metrics[] = {
        {SM_CXSCREEN, 1920}, {SM_CYSCREEN, 1080}, {SM_CYCAPTION, 23}, {SM_CXVSCROLL, 17}, {SM_CXFRAME, 4},
        {SM_CXPADDEDBORDER, 4}, {SM_CXDRAG, 4}, {SM_CXEDGE, 2}, {SM_CMONITORS, 1}, {SM_CYMENU, 20}, {SM_REMOTESESSION, 0},
    };
    for (const CASE& c : metrics)
        EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), GetSysColorBrush(COLOR_BTNFACE)); // one stock brush per colour
    EXPECT_NE(GetSysColorBrush(COLOR_BTNFACE), GetSysColorBrush(COLOR_WINDOW));

    RECT work;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    // The work area ends 40 pixels above the bottom of the 1080 pixel screen.
    EXPECT_EQ(work.bottom, 1040);
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0));
    EXPECT_STREQ(ncm.lfCaptionFont.lfFaceName, L"Segoe UI");
    EXPECT_EQ(ncm.iPaddedBorderWidth, 4);
    // cbSize tells the call how much of the caller's struct it may fill, so an unknown size has to
    // be refused.
    ncm.cbSize = 12345;
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0)); // a size nobody uses
    // Starts as the opposite of the expected answer, as lines and animate do below, so a call that
    // writes nothing is caught.
    BOOL full = FALSE;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &full, 0));
    EXPECT_TRUE(full);
    UINT lines = 0;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    EXPECT_EQ(lines, 3u);
    EXPECT_EQ(GetDpiForSystem(), 96u);
    // Animations inside windows: off as the system starts; a caller may switch them.
    BOOL animate = TRUE;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animate, 0));
    EXPECT_FALSE(animate);
    // This setting takes its new value in the pointer argument itself, not through it: 1 is on and
    // null is off. The wheel and drag settings take theirs in the second argument.
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<PVOID>(1), 0));
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animate, 0));
    EXPECT_TRUE(animate);
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, nullptr, 0));

    // A point far off every monitor: nearest finds it, null-default does not.
    HMONITOR near = MonitorFromPoint(POINT{5000, 500}, MONITOR_DEFAULTTONEAREST);
    EXPECT_TRUE(near);
    // x of 5000 lies far right of the only monitor, which ends at 1920.
    EXPECT_EQ(MonitorFromPoint(POINT{5000, 500}, MONITOR_DEFAULTTONULL), nullptr);
    MONITORINFO mi{};
    mi.cbSize = sizeof(MONITORINFO);
    ASSERT_TRUE(GetMonitorInfoW(near, &mi));
    EXPECT_EQ(mi.dwFlags, MONITORINFOF_PRIMARY);
    EXPECT_EQ(mi.rcWork.bottom, 1040);
    mi.cbSize = 3;
    EXPECT_FALSE(GetMonitorInfoW(near, &mi));
    // A made-up handle must fail, not be followed as a pointer.
    EXPECT_FALSE(GetMonitorInfoW(reinterpret_cast<HMONITOR>(0x1234), &mi));

    wchar_t name[32];
    // The key name call expects the scan code where a key message's lParam has it, in bits 16 to
    // 23: F1's 0x3B becomes 0x3B0000.
    const LONG ctrlF1 = static_cast<LONG>(MapVirtualKeyW(VK_F1, MAPVK_VK_TO_VSC) << 16);
    GetKeyNameTextW(ctrlF1, name, 32);
    EXPECT_STREQ(name, L"F1");
    // Bit 24 marks an extended key. Page Up shares its scan code with the keypad's 9, and this bit
    // tells them apart.
    GetKeyNameTextW(static_cast<LONG>((MapVirtualKeyW(VK_PRIOR, MAPVK_VK_TO_VSC) << 16) | (1 << 24)), name, 32);
    EXPECT_STREQ(name, L"Page up");
}

TEST(WindowClipboard, TextFormatsAndRegisteredNames)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    const wchar_t text[] = L"caf\u00e9 line";
    // sizeof counts bytes and includes the ending null, which readers of the clipboard text rely
    // on.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof(text));
    std::memcpy(GlobalLock(h), text, sizeof(text));
    GlobalUnlock(h);
    // Once this succeeds the clipboard owns the memory, so the test must not free h.
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, h), h);
    EXPECT_TRUE(CloseClipboard());
    // The display's clipboard got it too.
    std::wstring shared;
    EXPECT_TRUE(PlatformGetWindowBackend()->GetClipboardText(shared));
    EXPECT_EQ(shared, text);

    // Another thread cannot open it while this one has it open.
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Starts true, so the false expected below has to come from the other thread's attempt. Both
    // threads pass a null window, so the refusal cannot depend on the window handle.
    bool otherOpened = true;
    std::thread([&] { otherOpened = OpenClipboard(nullptr); }).join();
    EXPECT_FALSE(otherOpened);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT)); // made from the wide text
    HANDLE narrow = GetClipboardData(CF_TEXT);
    ASSERT_TRUE(narrow);
    // In the ANSI code page the accented letter is the single byte 0xE9, where UTF-8 would take
    // two.
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(narrow)), "caf\xe9 line"); // the ANSI page
    // The handle still belongs to the clipboard: it is unlocked, not freed.
    GlobalUnlock(narrow);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr); // closed

    const UINT fmt = RegisterClipboardFormatW(L"HTML Format");
    // Registered formats start at 0xC000, clear of the predefined ones, and the same name must
    // give the same number again.
    EXPECT_GE(fmt, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatW(L"HTML Format"), fmt);
    wchar_t name[32];
    // The result counts characters without the ending null, 11 for this name.
    EXPECT_EQ(GetClipboardFormatNameW(fmt, name, 32), 11);
    EXPECT_STREQ(name, L"HTML Format");
}

using DisplayChangeTest = WindowTest;

// Two monitors replace the single one. The notices must have arrived when SetMonitors returns,
// since nothing is pumped before they are counted.
TEST_F(DisplayChangeTest, NewMonitorsAreAnnouncedAndAnswered)
{
    HWND top = Top(100, 100, 300, 200, WS_POPUP | WS_VISIBLE);
    BACKEND_MONITOR a;
    a.rcMonitor = RECT{0, 0, 1920, 1080};
    a.rcWork = RECT{0, 0, 1920, 1000};
    a.bPrimary = true;
    BACKEND_MONITOR b;
    b.rcMonitor = RECT{1920, 0, 3200, 1024};
    b.rcWork = b.rcMonitor;
    Headless().SetMonitors({a, b});
    EXPECT_EQ(CountOf(top, WM_SETTINGCHANGE), 1);
    EXPECT_EQ(CountOf(top, WM_DISPLAYCHANGE), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    // The second monitor begins where the first ends, at 1920, and is 1280 wide, so together they
    // span 3200.
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3200);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The work area asked for without naming a monitor is the primary one's, here 1000 and not the
    // second's 1024.
    EXPECT_EQ(work.bottom, 1000);
    HMONITOR second = MonitorFromPoint(POINT{2000, 10}, MONITOR_DEFAULTTONULL);
    MONITORINFO mi{};
    mi.cbSize = sizeof(MONITORINFO);
    ASSERT_TRUE(GetMonitorInfoW(second, &mi));
    EXPECT_EQ(mi.dwFlags, 0u);
    int seen = 0;
    // A lambda without captures can serve as the callback, so the counter travels through the
    // LPARAM. Returning TRUE keeps the enumeration going.
    EnumDisplayMonitors(nullptr, nullptr, [](HMONITOR, HDC, LPRECT, LPARAM p) { ++*reinterpret_cast<int*>(p); return TRUE; },
                        reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen, 2);
    Headless().SetMonitors({}); // back to the fixed profile for the other tests
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    Destroy(top);
}

using SettingChangeTest = WindowTest;

// Changed settings and colours reach every top-level window (shown or not), never children; asks that change nothing
// or do not ask for the notice stay quiet.
TEST_F(SettingChangeTest, ChangesAreAnnouncedToTopLevelWindows)
{
    HWND shown = Top(100, 100, 300, 200, WS_POPUP | WS_VISIBLE);
    HWND hidden = Top(100, 100, 300, 200, WS_POPUP);
    HWND child = Child(shown, 0, 0, 50, 50);
    // Reading the log from this mark leaves out what the windows received while being created.
    const size_t mark = Log().size();
    // Collects the wParams a window got for one message since the mark. The log is not cleared in
    // between, so each call returns everything so far, in order.
    auto received = [&](HWND h, UINT msg) {
        std::vector<WPARAM> out;
        for (size_t i = mark; i < Log().size(); ++i)
            if (Log()[i].hwnd == h && Log()[i].msg == msg) {
                out.push_back(Log()[i].wParam);
                EXPECT_EQ(Log()[i].lParam, 0);
            }
        return out;
    };

    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, 7, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE));
    UINT lines = 0;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    EXPECT_EQ(lines, 7u);
    // With no flags the value changes silently, so this call is missing from the expected list
    // below.
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0)); // no notice asked for
    BOOL full = TRUE;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &full, 0));
    EXPECT_FALSE(full);
    // Puts the setting back and asks for the notice by the flag's older name, which has the same
    // value as SPIF_SENDCHANGE.
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, SPIF_SENDWININICHANGE));
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, 3, nullptr, SPIF_SENDCHANGE));
    EXPECT_FALSE(SystemParametersInfoW(0x7777, 0, nullptr, SPIF_SENDCHANGE)); // unknown: fails, nothing sent

    // The wParam names the changed setting. Of the five calls above, the silent one and the
    // unknown one leave no entry.
    const std::vector<WPARAM> expected{SPI_SETWHEELSCROLLLINES, SPI_SETDRAGFULLWINDOWS, SPI_SETWHEELSCROLLLINES};
    EXPECT_EQ(received(shown, WM_SETTINGCHANGE), expected);
    EXPECT_EQ(received(hidden, WM_SETTINGCHANGE), expected);
    EXPECT_TRUE(received(child, WM_SETTINGCHANGE).empty());

    const int elements[] = {COLOR_BTNFACE, COLOR_WINDOW};
    const COLORREF values[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
    const COLORREF saved[] = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOW)};
    const int bad[] = {COLOR_BTNFACE, 999};
    // The valid index comes first, so an unchanged button face shows that the indices are checked
    // before any colour is set.
    EXPECT_FALSE(SetSysColors(2, bad, values)); // one bad index changes nothing
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), saved[0]);
    EXPECT_TRUE(received(shown, WM_SYSCOLORCHANGE).empty());
    ASSERT_TRUE(SetSysColors(2, elements, values));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(1, 2, 3));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(4, 5, 6));
    // Two colours changed in one call make one notice, not two.
    EXPECT_EQ(received(shown, WM_SYSCOLORCHANGE).size(), 1u);
    EXPECT_EQ(received(hidden, WM_SYSCOLORCHANGE).size(), 1u);
    EXPECT_TRUE(received(child, WM_SYSCOLORCHANGE).empty());
    // The saved values were read before the change, so this restores what was there.
    ASSERT_TRUE(SetSysColors(2, elements, saved)); // the other tests expect the stock palette
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));

    Destroy(shown);
    Destroy(hidden);
}

TEST(WindowSystemProfile, RectanglesAtTheEndsOfTheCoordinatesFindTheNearestMonitor)
{
    // Their centres overflowed an int (a saved dock state can hold such rectangles).
    const RECT far[] = {
        {INT_MIN, INT_MIN, INT_MIN + 1, INT_MIN + 1},
        {-1852730991, -1852730991, -1852730991, -1852730991},
        {INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX},
    };
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    // Adding left and right of the second rectangle gives -3,705,461,982, below the smallest int
    // of -2,147,483,648, so its centre needs wider arithmetic. That rectangle is also empty, and
    // must still find a monitor.
    for (const RECT& r : far) {
        // With one monitor in the profile the nearest is the primary one, however far away the
        // rectangle lies.
        EXPECT_EQ(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), primary);
        EXPECT_EQ(MonitorFromRect(&r, MONITOR_DEFAULTTONULL), nullptr);
    }
}
