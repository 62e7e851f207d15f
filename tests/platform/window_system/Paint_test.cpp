#include "WindowTestFixture.h"

#include "DeviceContext.h"
#include "WinGdiDefs.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

using PaintTest = WindowTest;

namespace {

// Paints its whole client area in the colour kept in GWLP_USERDATA.
bool PaintSolid(HWND h, UINT msg, WPARAM, LPARAM, LRESULT& r)
{
    if (msg != WM_PAINT)
        return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    PlatformFillDC(dc, rc, static_cast<COLORREF>(GetWindowLongPtrW(h, GWLP_USERDATA)));
    EndPaint(h, &ps);
    r = 0;
    return true;
}

} // namespace

TEST_F(PaintTest, UpdateRegionsBecomeOnePaintAndBeginPaintValidates)
{
    HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    Log().clear();
    RECT a{10, 10, 20, 20}, b{50, 60, 70, 80};
    InvalidateRect(top, &a, FALSE);
    InvalidateRect(top, &b, TRUE);
    RECT upd;
    EXPECT_TRUE(GetUpdateRect(top, &upd, FALSE));
    EXPECT_EQ(upd.left, 10);
    EXPECT_EQ(upd.bottom, 80);
    static RECT s_paint;
    static BOOL s_erase;
    Handlers()[top] = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        s_paint = ps.rcPaint;
        s_erase = ps.fErase;
        EndPaint(h, &ps);
        r = 0;
        return true;
    };
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(top, WM_PAINT), 1);
    EXPECT_EQ(CountOf(top, WM_ERASEBKGND), 1); // the default erase answered, so fErase is clear
    EXPECT_FALSE(s_erase);
    EXPECT_EQ(s_paint.left, 10);
    EXPECT_EQ(s_paint.right, 70);
    EXPECT_FALSE(GetUpdateRect(top, nullptr, FALSE));

    // Validation takes away what it covers; UpdateWindow paints at once.
    InvalidateRect(top, nullptr, FALSE);
    ValidateRect(top, nullptr);
    EXPECT_FALSE(GetUpdateRect(top, nullptr, FALSE));
    InvalidateRect(top, nullptr, FALSE);
    Log().clear();
    UpdateWindow(top);
    EXPECT_EQ(CountOf(top, WM_PAINT), 1);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(top, WM_PAINT), 1);

    // Redraw off: nothing is painted until it is back on and invalidated.
    SendMessageW(top, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(top, nullptr, TRUE);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(top, WM_PAINT), 1);
    SendMessageW(top, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(top, nullptr, TRUE);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(top, WM_PAINT), 2);
    Destroy(top);
}

TEST_F(PaintTest, ChildrenAndSiblingsAreClippedAsTheirStylesAsk)
{
    // Parent red, child blue; the child sits at client (20,20)-(70,70).
    for (DWORD clip : {0u, static_cast<DWORD>(WS_CLIPCHILDREN)}) {
        HWND top = Top(100, 100, 300, 200, WS_POPUP | WS_VISIBLE | clip);
        SetWindowLongPtrW(top, GWLP_USERDATA, kRed);
        Handlers()[top] = PaintSolid;
        HWND child = Child(top, 20, 20, 50, 50);
        SetWindowLongPtrW(child, GWLP_USERDATA, kBlue);
        Handlers()[child] = PaintSolid;
        InvalidateRect(top, nullptr, TRUE);
        PlatformPumpMessages();
        EXPECT_EQ(ScreenAt(100 + 40, 100 + 40), kBlue);
        EXPECT_EQ(ScreenAt(100 + 10, 100 + 10), kRed);
        // Only the parent repaints: without WS_CLIPCHILDREN it paints over the child.
        RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
        EXPECT_EQ(ScreenAt(100 + 40, 100 + 40), clip ? kBlue : kRed) << "clip children " << clip;
        Destroy(top);
    }
    // Two overlapping siblings; the lower one repaints alone.
    for (DWORD clip : {0u, static_cast<DWORD>(WS_CLIPSIBLINGS)}) {
        HWND top = Top(100, 100, 300, 200, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
        SetWindowLongPtrW(top, GWLP_USERDATA, kRed);
        Handlers()[top] = PaintSolid;
        HWND upper = Child(top, 10, 10, 100, 100, WS_CHILD | WS_VISIBLE | clip, 1);
        HWND lower = Child(top, 60, 60, 100, 100, WS_CHILD | WS_VISIBLE | clip, 2);
        SetWindowLongPtrW(upper, GWLP_USERDATA, kGreen);
        SetWindowLongPtrW(lower, GWLP_USERDATA, kBlue);
        Handlers()[upper] = PaintSolid;
        Handlers()[lower] = PaintSolid;
        PlatformPumpMessages();
        RedrawWindow(lower, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // (80, 80) lies in both; the upper sibling keeps it only when the lower one clips.
        EXPECT_EQ(ScreenAt(100 + 80, 100 + 80), clip ? kGreen : kBlue) << "clip siblings " << clip;
        EXPECT_EQ(ScreenAt(100 + 150, 100 + 150), kBlue);
        Destroy(top);
    }
}

// A control repainting at once while its parent is still to paint (a grid
// laid out inside a dialog inside a view, as a docked pane hides) is painted
// over by the parent: it paints again after it. Directly under the parent, and
// under a dialog that clips its children inside a parent that does not.
TEST_F(PaintTest, AChildThatPaintedBeforeItsParentPaintsAgainAfterIt)
{
    for (bool nested : {false, true}) {
        HWND top = Top(100, 100, 300, 200, WS_POPUP | WS_VISIBLE);
        SetWindowLongPtrW(top, GWLP_USERDATA, kRed);
        Handlers()[top] = PaintSolid;
        HWND host = top;
        if (nested) {
            host = Child(top, 10, 10, 200, 150, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 1);
            SetWindowLongPtrW(host, GWLP_USERDATA, kGreen);
            Handlers()[host] = PaintSolid;
        }
        HWND control = Child(host, 20, 20, 50, 50, WS_CHILD | WS_VISIBLE, 2);
        SetWindowLongPtrW(control, GWLP_USERDATA, kBlue);
        Handlers()[control] = PaintSolid;
        PlatformPumpMessages();
        const int x = 100 + (nested ? 10 : 0) + 40;
        const int y = 100 + (nested ? 10 : 0) + 40;
        ASSERT_EQ(ScreenAt(x, y), kBlue);

        RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        UpdateWindow(control);
        EXPECT_EQ(ScreenAt(x, y), kBlue) << "painted at once";
        PlatformPumpMessages();
        EXPECT_EQ(ScreenAt(x, y), kBlue) << "after the parent painted, nested " << nested;
        EXPECT_EQ(ScreenAt(100 + 5, 100 + 5), kRed);
        Destroy(top);
    }
}

// A child reaching past its parent's client area shows only inside it: the
// parent's frame beside the child (here its scroll bar's strip) is still
// the parent's to paint through its window DC.
TEST_F(PaintTest, AChildPastTheClientLeavesTheParentsFrameVisible)
{
    HWND top = Top(100, 100, 300, 200, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND parent = Child(top, 0, 0, 200, 150, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL, 1);
    RECT cr{};
    GetClientRect(parent, &cr);
    HWND child = Child(parent, cr.right - 40, 10, 100, 50, WS_CHILD | WS_VISIBLE, 2);
    SetWindowLongPtrW(child, GWLP_USERDATA, kBlue);
    Handlers()[child] = PaintSolid;
    PlatformPumpMessages();
    HDC dc = GetWindowDC(parent);
    PlatformFillDC(dc, RECT{0, 0, 200, 150}, kRed);
    ReleaseDC(parent, dc);
    const int barX = 100 + cr.right + GetSystemMetrics(SM_CXVSCROLL) / 2;
    EXPECT_EQ(ScreenAt(barX, 100 + 30), kRed) << "the strip beside the client, level with the child";
    EXPECT_EQ(ScreenAt(100 + cr.right - 20, 100 + 30), kBlue) << "the child inside the client";
    Destroy(top);
}

TEST_F(PaintTest, DefaultEraseFrameAndCaptureToPng)
{
    HWND top = Top(100, 100, 200, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    // Class brush COLOR_WINDOW + 1 erases white; the active caption has its colour.
    EXPECT_EQ(ScreenAt(100 + 100, 100 + 100), GetSysColor(COLOR_WINDOW));
    // The caption's gradient starts at its left end (top row: above the icon).
    const int b = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    EXPECT_EQ(ScreenAt(100 + b, 100 + b), GetSysColor(COLOR_ACTIVECAPTION));
    HWND other = Top(500, 100, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(ScreenAt(100 + b, 100 + b), GetSysColor(COLOR_INACTIVECAPTION));

    CBackBuffer shot;
    ASSERT_TRUE(PlatformCaptureWindow(top, shot));
    EXPECT_EQ(shot.Width(), 200);
    const std::string path = (std::filesystem::temp_directory_path() / ("ws_capture_" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(PlatformWritePng(shot, path));
    CBackBuffer back;
    ASSERT_TRUE(PlatformReadPng(path, back));
    std::remove(path.c_str());
    ASSERT_EQ(back.Height(), 150);
    EXPECT_EQ(back.GetPixel(100, 100), shot.GetPixel(100, 100));
    EXPECT_EQ(back.GetPixel(b, b), shot.GetPixel(b, b));
    EXPECT_FALSE(PlatformReadPng(path, back)); // gone: a clean failure
    Destroy(other);
    Destroy(top);
}

TEST_F(PaintTest, ScrollingMovesPixelsAndInvalidatesTheUncoveredStrip)
{
    HWND top = Top(100, 100, 200, 100, WS_POPUP | WS_VISIBLE);
    PlatformPumpMessages();
    HDC dc = GetDC(top);
    PlatformFillDC(dc, RECT{0, 0, 200, 100}, kRed);
    PlatformFillDC(dc, RECT{0, 0, 10, 100}, kBlue);
    ReleaseDC(top, dc);
    RECT upd;
    EXPECT_EQ(ScrollWindowEx(top, 30, 0, nullptr, nullptr, nullptr, &upd, SW_INVALIDATE), SIMPLEREGION);
    EXPECT_EQ(upd.left, 0);
    EXPECT_EQ(upd.right, 30);
    EXPECT_EQ(ScreenAt(100 + 35, 150), kBlue); // the blue strip moved right by 30
    EXPECT_EQ(ScreenAt(100 + 45, 150), kRed);
    RECT pending;
    EXPECT_TRUE(GetUpdateRect(top, &pending, FALSE));
    EXPECT_EQ(pending.right, 30);
    PlatformPumpMessages();
    Destroy(top);
}

// Rows are copied in place: the order must read each source row before it
// is overwritten, both ways; a partly covered window copies around the cover.
TEST_F(PaintTest, ScrollingCopiesOverlappingRowsInEitherDirection)
{
    HWND top = Top(100, 100, 200, 100, WS_POPUP | WS_VISIBLE);
    PlatformPumpMessages();
    HDC dc = GetDC(top);
    PlatformFillDC(dc, RECT{0, 0, 200, 50}, kRed);
    PlatformFillDC(dc, RECT{0, 50, 200, 100}, kBlue);
    ReleaseDC(top, dc);
    ScrollWindowEx(top, 0, 20, nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(ScreenAt(150, 100 + 65), kRed);
    EXPECT_EQ(ScreenAt(150, 100 + 75), kBlue);
    ScrollWindowEx(top, 0, -20, nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(ScreenAt(150, 100 + 45), kRed);
    EXPECT_EQ(ScreenAt(150, 100 + 55), kBlue);

    // A popup over the middle: the visible part is two rectangles.
    HWND cover = Top(160, 80, 40, 140, WS_POPUP | WS_VISIBLE);
    SetWindowLongPtrW(cover, GWLP_USERDATA, kGreen);
    Handlers()[cover] = PaintSolid;
    PlatformPumpMessages();
    ScrollWindowEx(top, 0, 20, nullptr, nullptr, nullptr, nullptr, 0);
    for (int x : {110, 250}) {
        EXPECT_EQ(ScreenAt(x, 100 + 65), kRed) << x;
        EXPECT_EQ(ScreenAt(x, 100 + 75), kBlue) << x;
    }
    EXPECT_EQ(ScreenAt(180, 100 + 75), kGreen);
    Destroy(cover);
    PlatformPumpMessages();

    // A pending update strip in the middle is not copied from: the rest moves
    // as two rectangles, up and down, and sideways.
    const RECT strip{90, 0, 120, 100};
    InvalidateRect(top, &strip, FALSE);
    ScrollWindowEx(top, 0, -20, nullptr, nullptr, nullptr, nullptr, 0);
    for (int x : {110, 250}) {
        EXPECT_EQ(ScreenAt(x, 100 + 45), kRed) << x;
        EXPECT_EQ(ScreenAt(x, 100 + 55), kBlue) << x;
    }
    ScrollWindowEx(top, 0, 20, nullptr, nullptr, nullptr, nullptr, 0);
    for (int x : {110, 250}) {
        EXPECT_EQ(ScreenAt(x, 100 + 65), kRed) << x;
        EXPECT_EQ(ScreenAt(x, 100 + 75), kBlue) << x;
    }
    HDC dcSide = GetDC(top);
    PlatformFillDC(dcSide, RECT{0, 0, 10, 100}, kGreen);
    ReleaseDC(top, dcSide);
    ScrollWindowEx(top, 50, 0, nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(ScreenAt(100 + 55, 100 + 10), kGreen); // the strip moved right by 50
    EXPECT_EQ(ScreenAt(100 + 65, 100 + 10), kRed);
    Destroy(top);
}

TEST_F(PaintTest, LayeredWindowsBlendAndRegionsShapeWindows)
{
    HWND below = Top(100, 100, 200, 200, WS_POPUP | WS_VISIBLE);
    PlatformPumpMessages(); // erased white
    HWND glass = Top(100, 100, 100, 100, WS_POPUP | WS_VISIBLE, WS_EX_LAYERED);
    SetWindowLongPtrW(glass, GWLP_USERDATA, RGB(0, 0, 0));
    Handlers()[glass] = PaintSolid;
    PlatformPumpMessages();
    EXPECT_EQ(ScreenAt(150, 150), RGB(255, 255, 255)) << "a layered window shows nothing before its blend is set";
    ASSERT_TRUE(SetLayeredWindowAttributes(glass, 0, 255, LWA_ALPHA));
    EXPECT_EQ(ScreenAt(150, 150), RGB(0, 0, 0));
    ASSERT_TRUE(SetLayeredWindowAttributes(glass, 0, 128, LWA_ALPHA));
    EXPECT_EQ(GetRValue(ScreenAt(150, 150)), 127); // half of the white below shows through
    BYTE alpha = 0;
    EXPECT_TRUE(GetLayeredWindowAttributes(glass, nullptr, &alpha, nullptr));
    EXPECT_EQ(alpha, 128);
    EXPECT_FALSE(SetLayeredWindowAttributes(below, 0, 128, LWA_ALPHA)); // not layered

    // A region cuts the top-left quarter out of the layered window: the
    // pointer and the eye both go through to the window below.
    HRGN rgn = PlatformCreateRegionHandle([] {
        CRegion r(RECT{0, 0, 100, 100});
        r.Subtract(RECT{0, 0, 50, 50});
        return r;
    }());
    EXPECT_EQ(SetWindowRgn(glass, rgn, TRUE), 1);
    EXPECT_EQ(PlatformRegionFromHandle(rgn), nullptr); // the window owns it now
    EXPECT_EQ(WindowFromPoint(POINT{110, 110}), below);
    EXPECT_EQ(WindowFromPoint(POINT{170, 170}), glass);
    EXPECT_EQ(ScreenAt(110, 110), RGB(255, 255, 255));
    Destroy(glass);
    Destroy(below);
}

TEST_F(PaintTest, PrintRendersFrameClientAndChildrenIntoAnotherDC)
{
    HWND source = Top(100, 100, 200, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Child(source, 20, 10, 50, 40);
    // Children answer WM_PRINTCLIENT by filling their client area.
    ClassHandler() = [](HWND h, UINT msg, WPARAM w, LPARAM, LRESULT& r) {
        if (msg != WM_PRINTCLIENT || !GetParent(h))
            return false;
        RECT rc;
        GetClientRect(h, &rc);
        PlatformFillDC(reinterpret_cast<HDC>(w), rc, kBlue);
        r = 0;
        return true;
    };
    HWND target = Top(600, 100, 200, 150, WS_POPUP | WS_VISIBLE);
    PlatformPumpMessages();
    HDC dc = GetWindowDC(target);
    SendMessageW(source, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    ReleaseDC(target, dc);
    // The source is inactive now, so its caption has the inactive colour.
    EXPECT_EQ(ScreenAt(600 + 8, 100 + 8), GetSysColor(COLOR_INACTIVECAPTION)); // the gradient's start
    EXPECT_EQ(ScreenAt(600 + 8 + 5, 100 + 31 + 5), GetSysColor(COLOR_WINDOW)); // erased client
    EXPECT_EQ(ScreenAt(600 + 8 + 20 + 10, 100 + 31 + 10 + 10), kBlue);       // the child, at its place
    EXPECT_EQ(ScreenAt(600 + 8 + 80, 100 + 31 + 10 + 10), GetSysColor(COLOR_WINDOW));
    (void)child;
    Destroy(target);
    Destroy(source);
}

TEST_F(PaintTest, OwnDCClassesKeepOneDCForTheWindowsLife)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = L"TestOwnDC";
    static bool registered = RegisterClassExW(&wc) != 0;
    ASSERT_TRUE(registered);
    HWND top = CreateWindowExW(0, L"TestOwnDC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HDC a = GetDC(top);
    EXPECT_EQ(ReleaseDC(top, a), 1);
    HDC b = GetDC(top);
    EXPECT_EQ(a, b);
    EXPECT_NE(PlatformDCFromHandle(a), nullptr); // still alive after release
    PAINTSTRUCT ps;
    InvalidateRect(top, nullptr, FALSE);
    EXPECT_EQ(BeginPaint(top, &ps), a);
    EndPaint(top, &ps);
    HWND other = Top(0, 0, 50, 50, WS_POPUP);
    HDC c = GetDC(other);
    EXPECT_NE(c, a); // ordinary classes get a fresh DC each time
    ReleaseDC(other, c);
    EXPECT_EQ(PlatformDCFromHandle(c), nullptr);
    Destroy(top);
    EXPECT_EQ(PlatformDCFromHandle(a), nullptr); // it goes with its window
    Destroy(other);
}

// Lookups of the DCs in use are remembered; one that went is never
// answered again, whichever of them it was.
TEST_F(PaintTest, DCLookupsForgetADCOnceItGoes)
{
    HWND w = Top(0, 0, 50, 50, WS_POPUP);
    for (int gone : {0, 1}) {
        SCOPED_TRACE(gone);
        HDC dcs[2] = {GetDC(w), GetDC(w)};
        ASSERT_NE(dcs[0], dcs[1]);
        for (int round = 0; round < 2; ++round)
            for (HDC dc : dcs)
                EXPECT_EQ(PlatformDCFromHandle(dc), reinterpret_cast<CDeviceContext*>(dc));
        ReleaseDC(w, dcs[gone]);
        EXPECT_EQ(PlatformDCFromHandle(dcs[gone]), nullptr);
        EXPECT_EQ(PlatformDCFromHandle(dcs[1 - gone]), reinterpret_cast<CDeviceContext*>(dcs[1 - gone]));
        EXPECT_EQ(PlatformDCFromHandle(dcs[gone]), nullptr);
        ReleaseDC(w, dcs[1 - gone]);
        EXPECT_EQ(PlatformDCFromHandle(dcs[1 - gone]), nullptr);
    }
    Destroy(w);
}

// An update pass over a window and its children reaches the screen once, at
// its end, with every child's pixels; a DC released outside a pass shows at once.
TEST_F(PaintTest, AnUpdatePassPresentsOnceWithEveryChild)
{
    HWND top = Top(100, 100, 300, 200, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    SetWindowLongPtrW(top, GWLP_USERDATA, kRed);
    Handlers()[top] = PaintSolid;
    const COLORREF colours[] = {kGreen, kBlue, kYellow, kBlack};
    for (int i = 0; i < 4; ++i) {
        HWND child = Child(top, 10 + 60 * i, 20, 50, 50, WS_CHILD | WS_VISIBLE, 100 + i);
        SetWindowLongPtrW(child, GWLP_USERDATA, colours[i]);
        Handlers()[child] = PaintSolid;
    }
    PlatformPumpMessages();
    const BACKEND_SURFACE s = Headless().StackingOrder().back();
    ASSERT_NE(Headless().FindSurface(s), nullptr);

    int before = Headless().FindSurface(s)->nPresents;
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(Headless().FindSurface(s)->nPresents, before + 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ScreenAt(100 + 35 + 60 * i, 100 + 45), colours[i]) << "child " << i;
    EXPECT_EQ(ScreenAt(100 + 5, 100 + 5), kRed);

    before = Headless().FindSurface(s)->nPresents;
    HDC dc = GetDC(top);
    PlatformFillDC(dc, RECT{0, 0, 8, 8}, kWhite);
    ReleaseDC(top, dc);
    EXPECT_EQ(Headless().FindSurface(s)->nPresents, before + 1);
    EXPECT_EQ(ScreenAt(100 + 2, 100 + 2), kWhite);
    Destroy(top);
}

// A frame repainted on its own (activation, title) sends the frame to the
// screen and none of the client, whose pixels are there already.
TEST_F(PaintTest, AFrameRepaintPresentsTheFrameAlone)
{
    HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetWindowLongPtrW(top, GWLP_USERDATA, kGreen);
    Handlers()[top] = PaintSolid;
    PlatformPumpMessages();
    const BACKEND_SURFACE s = Headless().StackingOrder().back();
    ASSERT_NE(Headless().FindSurface(s), nullptr);
    RECT rcWindow, rcClient;
    GetWindowRect(top, &rcWindow);
    GetClientRect(top, &rcClient);
    const long long window = static_cast<long long>(rcWindow.right - rcWindow.left) * (rcWindow.bottom - rcWindow.top);
    const long long frame = window - static_cast<long long>(rcClient.right) * rcClient.bottom;
    POINT inClient{rcClient.right / 2, rcClient.bottom / 2};
    ClientToScreen(top, &inClient);
    const int yCaption = rcWindow.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    const int xCaption = (rcWindow.left + rcWindow.right) / 2; // past the title, short of the buttons

    COLORREF caption[2]{};
    for (const BOOL bActive : {FALSE, TRUE}) {
        const long long before = Headless().FindSurface(s)->nPixelsPresented;
        SendMessageW(top, WM_NCACTIVATE, bActive, 0);
        const long long sent = Headless().FindSurface(s)->nPixelsPresented - before;
        EXPECT_GT(sent, 0) << "active " << bActive;
        EXPECT_LE(sent, frame) << "active " << bActive;
        caption[bActive] = ScreenAt(xCaption, yCaption);
        EXPECT_EQ(ScreenAt(inClient.x, inClient.y), kGreen);
    }
    EXPECT_NE(caption[FALSE], caption[TRUE]) << "the caption's new colours reached the screen";
    // A repaint of client and frame together still goes in full.
    const long long before = Headless().FindSurface(s)->nPixelsPresented;
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_EQ(Headless().FindSurface(s)->nPixelsPresented - before, window);
    Destroy(top);
}

// A window DC that leaves the client area out (a look painting its own
// frame) sends the frame's strips to the screen, not the whole window.
TEST_F(PaintTest, AWindowDCWithoutTheClientPresentsTheFrameAlone)
{
    HWND top = Top(100, 100, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    PlatformPumpMessages();
    const BACKEND_SURFACE s = Headless().StackingOrder().back();
    ASSERT_NE(Headless().FindSurface(s), nullptr);
    RECT rcWindow, rcClient;
    GetWindowRect(top, &rcWindow);
    GetClientRect(top, &rcClient);
    MapWindowPoints(top, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    rcClient = RECT{rcClient.left - rcWindow.left, rcClient.top - rcWindow.top, rcClient.right - rcWindow.left,
                    rcClient.bottom - rcWindow.top};
    const long long window = static_cast<long long>(rcWindow.right - rcWindow.left) * (rcWindow.bottom - rcWindow.top);
    const long long frame =
        window - static_cast<long long>(rcClient.right - rcClient.left) * (rcClient.bottom - rcClient.top);
    HRGN hClient = PlatformCreateRegionHandle(CRegion(rcClient));
    const long long before = Headless().FindSurface(s)->nPixelsPresented;
    HDC dc = GetDCEx(top, hClient, DCX_WINDOW | DCX_CACHE | DCX_EXCLUDERGN);
    PlatformFillDC(dc, RECT{0, 0, rcWindow.right - rcWindow.left, 4}, kWhite); // a strip of the border
    ReleaseDC(top, dc);
    PlatformDeleteRegionHandle(hClient);
    const long long sent = Headless().FindSurface(s)->nPixelsPresented - before;
    EXPECT_GT(sent, 0);
    EXPECT_LE(sent, frame);
    EXPECT_EQ(ScreenAt(rcWindow.left + 1, rcWindow.top + 1), kWhite);
    Destroy(top);
}

TEST_F(PaintTest, AColourKeyCutsTheKeyedPixelsOutOfTheSurface)
{
    constexpr COLORREF kKey = RGB(255, 0, 255);
    HWND below = Top(100, 100, 200, 200, WS_POPUP | WS_VISIBLE);
    PlatformPumpMessages(); // erased white
    HWND marker = Top(100, 100, 100, 100, WS_POPUP, WS_EX_LAYERED | WS_EX_TOPMOST);
    // Keyed all over but for a square whose place the user data says.
    Handlers()[marker] = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        PlatformFillDC(dc, RECT{0, 0, 100, 100}, kKey);
        const int at = static_cast<int>(GetWindowLongPtrW(h, GWLP_USERDATA));
        if (at >= 0)
            PlatformFillDC(dc, RECT{at, at, at + 20, at + 20}, kBlue);
        EndPaint(h, &ps);
        r = 0;
        return true;
    };
    SetWindowLongPtrW(marker, GWLP_USERDATA, 10);
    ASSERT_TRUE(SetLayeredWindowAttributes(marker, kKey, 0, LWA_COLORKEY));
    ShowWindow(marker, SW_SHOWNOACTIVATE);
    PlatformPumpMessages();
    auto shapeArea = [&] {
        CRegion r;
        for (BACKEND_SURFACE s : Headless().StackingOrder())
            if (const auto* p = Headless().FindSurface(s); p && p->rcScreen.right == 200 && p->desc.bTopmost)
                for (const RECT& rc : p->shape)
                    r.Union(rc);
        return r;
    };
    EXPECT_EQ(shapeArea(), CRegion(RECT{10, 10, 30, 30})) << "only the unkeyed square shows";
    EXPECT_EQ(ScreenAt(150, 150), kWhite) << "the window below shows through the keyed pixels";
    EXPECT_EQ(ScreenAt(115, 115), kBlue);

    // Painted elsewhere: the shape follows the pixels.
    SetWindowLongPtrW(marker, GWLP_USERDATA, 50);
    InvalidateRect(marker, nullptr, TRUE);
    PlatformPumpMessages();
    EXPECT_EQ(shapeArea(), CRegion(RECT{50, 50, 70, 70}));
    EXPECT_EQ(ScreenAt(115, 115), kWhite);

    // The window's own region still cuts; with the key and alpha both, both count.
    HRGN rgn = PlatformCreateRegionHandle(CRegion(RECT{0, 0, 60, 100}));
    SetWindowRgn(marker, rgn, TRUE);
    PlatformPumpMessages();
    EXPECT_EQ(shapeArea(), CRegion(RECT{50, 50, 60, 70}));
    ASSERT_TRUE(SetLayeredWindowAttributes(marker, kKey, 128, LWA_COLORKEY | LWA_ALPHA));
    PlatformPumpMessages();
    EXPECT_EQ(shapeArea(), CRegion(RECT{50, 50, 60, 70}));
    EXPECT_EQ(ScreenAt(120, 120), kWhite);

    // Alpha alone: the region is the shape again.
    ASSERT_TRUE(SetLayeredWindowAttributes(marker, 0, 255, LWA_ALPHA));
    PlatformPumpMessages();
    EXPECT_EQ(shapeArea(), CRegion(RECT{0, 0, 60, 100}));
    EXPECT_EQ(ScreenAt(120, 150), kKey);

    // Keyed everywhere: nothing shows.
    SetWindowRgn(marker, nullptr, FALSE);
    SetWindowLongPtrW(marker, GWLP_USERDATA, -1);
    ASSERT_TRUE(SetLayeredWindowAttributes(marker, kKey, 0, LWA_COLORKEY));
    InvalidateRect(marker, nullptr, TRUE);
    PlatformPumpMessages();
    EXPECT_TRUE(shapeArea().IsEmpty());
    EXPECT_EQ(ScreenAt(150, 150), kWhite);
    Destroy(marker);
    Destroy(below);
}
