// Window DCs: painting code draws into the top-level's back buffer through
// this layer, inside the clip the window tree allows, with opaque alpha.
#include "GdiDeviceContext.h"
#include "GdiTestSupport.h"
#include "WinUser.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

namespace {

// A COLORREF holds red in its low byte, so this blue is 0x00FF0000 here, while the back buffer's
// pixels put red above blue and read it as 0xFF0000FF.
COLORREF g_parentColor = RGB(0, 0, 255);
COLORREF g_childColor = RGB(255, 0, 0);

// One window procedure serves both parent and child windows: whether GetParent returns a window
// picks the fill colour, so a pixel's colour tells which window painted it.
LRESULT PaintProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc{};
        GetClientRect(hwnd, &rc);
        HBRUSH b = CreateSolidBrush(GetParent(hwnd) ? g_childColor : g_parentColor);
        FillRect(dc, &rc, b);
        DeleteObject(b);
        // A one-pixel black frame with the pen, corners included.
        HGDIOBJ old = SelectObject(dc, GetStockObject(NULL_BRUSH));
        // The null brush leaves the fill alone. Rectangle excludes its right and bottom edges, so
        // a 60 by 40 client area gets its last frame pixel at (59, 39), the corner checked below.
        Rectangle(dc, 0, 0, rc.right, rc.bottom);
        SelectObject(dc, old);
        // EndPaint must pair with BeginPaint, which also validated the update region; without that
        // pair WM_PAINT would keep coming.
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Nonzero reports the background as erased, so every pixel of these windows comes from the
    // WM_PAINT branch.
    if (msg == WM_ERASEBKGND)
        return 1;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class WindowDC : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = PaintProc;
        wc.lpszClassName = L"GdiPaintTest";
        RegisterClassExW(&wc);
    }
    // The tests leave their windows open, even when an ASSERT returns early, and rely on this to
    // destroy them.
    void TearDown() override { PlatformDestroyThreadWindows(); }
};

TEST_F(WindowDC, PaintingReachesTheBackBufferInsideTheWindowClip)
{
    // WS_CLIPCHILDREN keeps the parent's fill out of the child's area, whichever of the two paints
    // last. A popup without a border has its client origin at the window's corner, so image
    // coordinates equal client coordinates.
    HWND top = CreateWindowExW(0, L"GdiPaintTest", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 60, 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    // Placed in the parent's client coordinates, the child covers x 20 to 39 and y 10 to 19 of the
    // captured image.
    HWND child = CreateWindowExW(0, L"GdiPaintTest", L"", WS_CHILD | WS_VISIBLE, 20, 10, 20, 10, top, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    // UpdateWindow paints without waiting for the queue; the pump then delivers the paint messages
    // still pending, so both windows are drawn before the capture.
    UpdateWindow(top);
    PlatformPumpMessages();
    CBackBuffer image;
    ASSERT_TRUE(PlatformCaptureWindow(top, image));
    ASSERT_EQ(image.Width(), 60);
    EXPECT_EQ(image.GetPixel(0, 0), 0xFF000000u) << "parent frame";
    EXPECT_EQ(image.GetPixel(5, 5), 0xFF0000FFu) << "parent fill, opaque";
    EXPECT_EQ(image.GetPixel(20, 10), 0xFF000000u) << "child frame";
    EXPECT_EQ(image.GetPixel(25, 15), 0xFFFF0000u) << "child fill, not covered by the parent";
    EXPECT_EQ(image.GetPixel(59, 39), 0xFF000000u);

    // The window's DC answers its clip in client coordinates.
    HDC dc = GetDC(child);
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 20);
    EXPECT_EQ(box.bottom, 10);
    // Client (1, 1) lies just inside the child's frame; with the child at (20, 10) it must show up
    // at (21, 11) in the top-level's image.
    SetPixel(dc, 1, 1, RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 255, 0));
    ReleaseDC(child, dc);
    // The pixel was set after the first capture, so the image is taken again.
    ASSERT_TRUE(PlatformCaptureWindow(top, image));
    EXPECT_EQ(image.GetPixel(21, 11), 0xFF00FF00u);
}

TEST_F(WindowDC, PrintWindowIntoAMemoryDc)
{
    HWND top = CreateWindowExW(0, L"GdiPaintTest", L"", WS_POPUP | WS_VISIBLE, 0, 0, 30, 20, nullptr, nullptr, nullptr, nullptr);
    UpdateWindow(top);
    CTestCanvas canvas(30, 20, 0);
    EXPECT_TRUE(PrintWindow(top, canvas.Dc(), 0));
    EXPECT_EQ(canvas.Rgb(5, 5), 0x0000FFu);
    EXPECT_EQ(canvas.Rgb(0, 0), 0x000000u);
}

TEST_F(WindowDC, PrintIntoAMemoryDcPutsEachChildsFrameAndBackgroundAtItsPlace)
{
    // Class brushes erase (the window system's solid fill) and the child's
    // border is the window system's frame: both must land where the child
    // stands, not at twice its offset.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"GdiPrintParent";
    RegisterClassExW(&wc);
    // Registration copies the structure, so it can be changed and used again for the second class.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = L"GdiPrintChild";
    RegisterClassExW(&wc);
    // The parent is created without WS_VISIBLE; WM_PRINT still draws it because PRF_CHECKVISIBLE
    // is not among the flags.
    HWND top = CreateWindowExW(0, L"GdiPrintParent", L"", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(CreateWindowExW(0, L"GdiPrintChild", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 30, 20, 20, 15, top, nullptr,
                              nullptr, nullptr),
              nullptr);
    // The magenta start colour differs from both class brushes, so a background pixel that was
    // never painted cannot pass as white or gray.
    CTestCanvas canvas(100, 80, 0x00FF00FF);
    SendMessageW(top, WM_PRINT, reinterpret_cast<WPARAM>(canvas.Dc()),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    const std::uint32_t kGray = 0x808080u, kWhite = 0xFFFFFFu;
    // The child spans (30, 20) to (49, 34). An offset applied twice would put its corner at (60,
    // 40) and its inner point (40, 27) at (70, 47), so those two points must still be the parent's
    // white.
    const struct {
        const char* what;
        int x, y;
        std::uint32_t rgb;
    } cases[] = {
        {"the child's border", 30, 20, GetSysColor(COLOR_WINDOWFRAME) & 0xFFFFFFu},
        {"the child's border, far corner", 49, 34, GetSysColor(COLOR_WINDOWFRAME) & 0xFFFFFFu},
        {"the child's background", 40, 27, kGray},
        {"the parent beside it", 55, 27, kWhite},
        {"twice the offset: still the parent", 60, 40, kWhite},
        {"twice the offset, inside: still the parent", 70, 47, kWhite},
    };
    for (const auto& c : cases)
        EXPECT_EQ(canvas.Rgb(c.x, c.y), c.rgb) << c.what;
}

TEST_F(WindowDC, ABackBufferDcForTheWindowSystem)
{
    CBackBuffer buffer(10, 10);
    CRegion clip(RECT{0, 0, 5, 10});
    // The origin moves the drawing but not the clip, which stays in buffer coordinates. The fill
    // of 0 to 10 lands at 2 to 12 and the clip ends it at 5, so columns 2 to 4 turn white. A clip
    // shifted with the origin would have coloured column 5 too.
    HDC dc = PlatformCreateWindowDC(&buffer, POINT{2, 0}, clip);
    ASSERT_NE(dc, nullptr);
    RECT rc{0, 0, 10, 10};
    FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(buffer.GetPixel(1, 0), 0xFF000000u) << "left of the origin";
    EXPECT_EQ(buffer.GetPixel(2, 0), 0xFFFFFFFFu);
    EXPECT_EQ(buffer.GetPixel(5, 0), 0xFF000000u) << "outside the clip";
    PlatformReleaseWindowDC(dc);
}

TEST_F(WindowDC, TheScreenDcMeasuresText)
{
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    HGDIOBJ old = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
    ASSERT_NE(old, nullptr);
    SIZE sz{};
    EXPECT_TRUE(GetTextExtentPoint32W(screen, L"Measure", 7, &sz));
    EXPECT_GT(sz.cx, 20);
    TEXTMETRICW tm{};
    GetTextMetricsW(screen, &tm);
    EXPECT_EQ(sz.cy, tm.tmHeight);
    // Height without internal leading is the em height: 8 points at 96 dots per inch is 8 * 96 /
    // 72 = 10.67, rounded to 11.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11) << "the default GUI font is 8 points";
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
}

TEST_F(WindowDC, APaletteSelectedIntoAWindowDcColoursItsDrawingUntilTheDcIsReleased)
{
    HWND top = CreateWindowExW(0, L"GdiPaintTest", L"", WS_POPUP | WS_VISIBLE, 10, 10, 20, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    UpdateWindow(top);
    PlatformPumpMessages();
    // LOGPALETTE declares room for a single entry, so this struct repeats its layout with two and
    // is cast when passed.
    struct {
        WORD version, count;
        PALETTEENTRY entries[2];
    } lp{0x300, 2, {{10, 20, 30, 0}, {40, 50, 60, 0}}};
    HPALETTE pal = CreatePalette(reinterpret_cast<LOGPALETTE*>(&lp));
    HDC dc = GetDC(top);
    SelectPalette(dc, pal, FALSE);
    // The brush names a palette slot, not a colour; entry 1 is (40, 50, 60), which is 0x28323C in
    // the captured pixel.
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(1));
    RECT rc{2, 2, 6, 6};
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
    EXPECT_TRUE(DeleteObject(pal)) << "deleted while selected: it waits for the DC";
    ReleaseDC(top, dc);
    // The released handle serves only to look up the selection; nothing is drawn through it.
    EXPECT_EQ(GdiSelectedPalette(dc), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE))) << "the release forgets the selection";
    CBackBuffer image;
    ASSERT_TRUE(PlatformCaptureWindow(top, image));
    EXPECT_EQ(image.GetPixel(3, 3), 0xFF28323Cu);
}

// The window system fills and writes pixels of this layer's memory DCs (a
// parent's erase drawn behind a control, layered pictures): exactly the
// pixels inside both the rectangle and the DC's clip change.
TEST_F(WindowDC, FillsAndPixelWritesIntoAMemoryDcKeepToItsClip)
{
    CTestCanvas canvas(12, 6, 0x00FFFFFF);
    // Region edges exclude right and bottom: this one holds columns 1 to 3 of rows 1 to 4, the
    // next columns 6 to 10 of rows 0 to 2.
    HRGN clip = CreateRectRgn(1, 1, 4, 5);
    HRGN second = CreateRectRgn(6, 0, 11, 3);
    CombineRgn(clip, clip, second, RGN_OR);
    // The DC takes a copy of the region, so both handles can be deleted before any drawing.
    SelectClipRgn(canvas.Dc(), clip);
    DeleteObject(second);
    DeleteObject(clip);

    // The rectangle overshoots the canvas above and to the right. Starting at column 2 and ending
    // before row 4, it cuts the left column and bottom row off the first clip part but covers the
    // second whole.
    PlatformFillDC(canvas.Dc(), RECT{2, -5, 400, 4}, RGB(0, 0, 255));
    EXPECT_EQ(canvas.Picture(0xFF0000FFu), "......#####.\n"
                                           "..##..#####.\n"
                                           "..##..#####.\n"
                                           "..##........\n"
                                           "............\n"
                                           "............\n");

    CBackBuffer red(4, 4);
    red.Fill(RECT{0, 0, 4, 4}, 0xFFFF0000u);
    // Resetting the pixels leaves the DC's clip selected, and the next write depends on it.
    canvas.Fill(0x00FFFFFF);
    // The 4 by 4 source at (0, 2) covers columns 0 to 3 and rows 2 to 5; the clip drops column 0
    // and row 5, leaving three by three.
    ASSERT_TRUE(PlatformWriteDCPixels(canvas.Dc(), POINT{0, 2}, red));
    EXPECT_EQ(canvas.Picture(0xFFFF0000u), "............\n"
                                           "............\n"
                                           ".###........\n"
                                           ".###........\n"
                                           ".###........\n"
                                           "............\n");
    EXPECT_EQ(canvas.At(0, 2), 0x00FFFFFFu) << "outside the clip, untouched";
}

} // namespace
