// Reading the screen DC: our own top-level windows, as they last painted,
// composited in z-order over the desktop colour; the display server is
// never read.
#include "GdiTestSupport.h"
#include "WinGdi.h"
#include "WinUser.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

namespace {

class ScreenDCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformSetManualClock(true);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"ScreenDCTestClass";
        RegisterClassExW(&wc);
        m_desktop = GetSysColor(COLOR_DESKTOP);
        const int idx = COLOR_DESKTOP;
        const COLORREF clr = RGB(12, 34, 56);
        SetSysColors(1, &idx, &clr);
    }
    void TearDown() override
    {
        for (HWND h : m_windows)
            DestroyWindow(h);
        PlatformPumpMessages();
        const int idx = COLOR_DESKTOP;
        SetSysColors(1, &idx, &m_desktop);
    }
    // A visible popup painted in one colour.
    HWND Make(int x, int y, int cx, int cy, COLORREF clr, DWORD exStyle = 0)
    {
        HWND h = CreateWindowExW(WS_EX_TOOLWINDOW | exStyle, L"ScreenDCTestClass", L"", WS_POPUP | WS_VISIBLE, x, y, cx, cy,
                                 nullptr, nullptr, nullptr, nullptr);
        m_windows.push_back(h);
        PlatformPumpMessages();
        Paint(h, clr);
        return h;
    }
    static void Paint(HWND h, COLORREF clr)
    {
        HDC dc = GetDC(h);
        RECT rc;
        GetClientRect(h, &rc);
        HBRUSH br = CreateSolidBrush(clr);
        FillRect(dc, &rc, br);
        DeleteObject(br);
        ReleaseDC(h, dc);
    }
    // Copies a screen rectangle into a memory bitmap and reads a pixel of it.
    static COLORREF ReadScreen(int x, int y)
    {
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bmp = CreateCompatibleBitmap(screen, 1, 1);
        HGDIOBJ old = SelectObject(mem, bmp);
        SetPixel(mem, 0, 0, RGB(255, 0, 255));
        EXPECT_TRUE(BitBlt(mem, 0, 0, 1, 1, screen, x, y, SRCCOPY));
        const COLORREF c = GetPixel(mem, 0, 0);
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
        return c;
    }
    // Reads the screen at its own top-left corner while it paints.
    static LRESULT CALLBACK ReadingProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_PAINT)
            return DefWindowProcW(h, message, wParam, lParam);
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        RECT rc;
        GetWindowRect(h, &rc);
        s_readInPaint = ReadScreen(rc.left + 5, rc.top + 5);
        EndPaint(h, &ps);
        return 0;
    }
    static inline COLORREF s_readInPaint = 0;
    std::vector<HWND> m_windows;
    COLORREF m_desktop = 0;
};

TEST_F(ScreenDCTest, OverlappingWindowsOverTheDesktop)
{
    HWND below = Make(100, 100, 200, 150, RGB(200, 0, 0));
    HWND above = Make(200, 150, 200, 150, RGB(0, 0, 200));
    SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PlatformPumpMessages();
    struct Case {
        int x, y;
        COLORREF expected;
    } cases[] = {
        {120, 120, RGB(200, 0, 0)},  // only the lower window
        {250, 200, RGB(0, 0, 200)},  // the overlap shows the upper one
        {390, 290, RGB(0, 0, 200)},  // only the upper window
        {20, 20, RGB(12, 34, 56)},   // the desktop
        {450, 120, RGB(12, 34, 56)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadScreen(c.x, c.y), c.expected) << c.x << "," << c.y;

    // Raising the other window changes what the overlap shows.
    SetWindowPos(below, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PlatformPumpMessages();
    EXPECT_EQ(ReadScreen(250, 200), RGB(200, 0, 0));

    // A hidden window is not on the screen.
    ShowWindow(below, SW_HIDE);
    PlatformPumpMessages();
    EXPECT_EQ(ReadScreen(120, 120), RGB(12, 34, 56));
    EXPECT_EQ(ReadScreen(250, 200), RGB(0, 0, 200));
}

TEST_F(ScreenDCTest, WhatTheWindowLastPainted)
{
    HWND w = Make(300, 300, 60, 40, RGB(0, 150, 0));
    EXPECT_EQ(ReadScreen(310, 310), RGB(0, 150, 0));
    Paint(w, RGB(250, 250, 0));
    EXPECT_EQ(ReadScreen(310, 310), RGB(250, 250, 0));
    // A stretched read of a band across the window's edge.
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 20, 1);
    HGDIOBJ old = SelectObject(mem, bmp);
    EXPECT_TRUE(BitBlt(mem, 0, 0, 20, 1, screen, 290, 310, SRCCOPY));
    EXPECT_EQ(GetPixel(mem, 9, 0), RGB(12, 34, 56));
    EXPECT_EQ(GetPixel(mem, 10, 0), RGB(250, 250, 0));
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

// Only what a blit reads is composed: stretched reads and reads that run off
// the screen's edge still find every pixel where it is.
TEST_F(ScreenDCTest, PartialReadsFindPixelsWhereTheyAre)
{
    Make(0, 0, 30, 20, RGB(0, 150, 0));
    Make(30, 0, 30, 20, RGB(150, 0, 0));
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 40, 2);
    HGDIOBJ old = SelectObject(mem, bmp);
    // 20 screen pixels across the two windows' border, doubled.
    EXPECT_TRUE(StretchBlt(mem, 0, 0, 40, 1, screen, 20, 5, 20, 1, SRCCOPY));
    EXPECT_EQ(GetPixel(mem, 19, 0), RGB(0, 150, 0));
    EXPECT_EQ(GetPixel(mem, 20, 0), RGB(150, 0, 0));
    EXPECT_EQ(GetPixel(mem, 39, 0), RGB(150, 0, 0));
    // Starting left of the screen: the on-screen part lands at its offset.
    SetPixel(mem, 0, 1, RGB(255, 0, 255));
    BitBlt(mem, 0, 1, 40, 1, screen, -5, 5, SRCCOPY);
    EXPECT_EQ(GetPixel(mem, 5, 1), RGB(0, 150, 0));
    EXPECT_EQ(GetPixel(mem, 34, 1), RGB(0, 150, 0));
    EXPECT_EQ(GetPixel(mem, 35, 1), RGB(150, 0, 0));
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

TEST_F(ScreenDCTest, AWindowIsLeftOutUntilItPaintsAfterBeingShown)
{
    Make(100, 100, 200, 150, RGB(200, 0, 0));
    HWND above = Make(150, 120, 100, 80, RGB(0, 0, 200));
    ShowWindow(above, SW_HIDE);
    PlatformPumpMessages();
    // Shown again: its old picture is not what the screen shows yet.
    SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    EXPECT_EQ(ReadScreen(160, 130), RGB(200, 0, 0));
    PlatformPumpMessages();
    EXPECT_EQ(ReadScreen(160, 130), RGB(0, 0, 200));

    // Inside its first paint a window reads what lies under it.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ReadingProc;
    wc.lpszClassName = L"ScreenDCReadingClass";
    RegisterClassExW(&wc);
    HWND reader = CreateWindowExW(WS_EX_TOOLWINDOW, L"ScreenDCReadingClass", L"", WS_POPUP | WS_VISIBLE, 120, 110, 50, 50,
                                  nullptr, nullptr, nullptr, nullptr);
    m_windows.push_back(reader);
    PlatformPumpMessages();
    EXPECT_EQ(s_readInPaint, RGB(200, 0, 0));
}

} // namespace
