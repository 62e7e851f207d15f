// Device contexts and bitmaps: selection, DIB sections and their row order,
// saved states, device capabilities, object lifetimes.
#include "GdiDeviceContext.h"
#include "GdiTestSupport.h"
#include "WinMetrics.h"
#include "WinUser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

// Drives memory, screen and PDF printer contexts through GDI calls and checks the results, mostly
// by return value, by reading pixels back or by looking at raw bitmap memory. Drawing tests mostly
// borrow a CTestCanvas for their context and bits; the others create handles themselves and delete
// them at the end. Selection is the state that ties the steps together: what SelectObject hands
// back has to be put back, or the context deleted, before a bitmap is free for another context.
// The reset test reduces a context to a list of numbers with Snapshot, so two contexts can be
// compared in one step.
TEST(DeviceContext, BottomUpDibSectionKeepsItsLastRowFirstInMemory)
{
    // Pixels in memory are 0x00RRGGBB, while a COLORREF is 0x00BBGGRR: RGB(255, 0, 0) is
    // 0x000000FF as an argument and 0x00FF0000 in the bits.
    CTestCanvas canvas(4, 3, 0x00FFFFFF, /*topDown=*/false);
    RECT top{0, 0, 4, 1};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(canvas.Dc(), &top, red);
    // FillRect takes the brush as an argument and leaves the selection alone, so the brush can go
    // at once.
    DeleteObject(red);
    // Row 0 on screen is the last row in memory.
    EXPECT_EQ(canvas.Bits()[2 * 4 + 0], 0x00FF0000u);
    // Memory row 0 is screen row 2, outside the filled rectangle, so it keeps the starting white.
    EXPECT_EQ(canvas.Bits()[0], 0x00FFFFFFu);
    // A write through the bits shows at the matching screen row.
    canvas.Bits()[0] = 0x000000FF; // memory row 0 = screen row 2
    EXPECT_EQ(GetPixel(canvas.Dc(), 0, 2), RGB(0, 0, 255));
}

TEST(DeviceContext, DrawingClearsTheAlphaByteOfTouchedPixelsOnly)
{
    // Starting with alpha 0xFF makes a cleared alpha byte visible. The rectangle's right edge is
    // exclusive, so columns 1 and 2 are painted, 0 and 3 are not.
    CTestCanvas canvas(4, 1, 0xFF000000u);
    RECT rc{1, 0, 3, 1};
    FillRect(canvas.Dc(), &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(canvas.At(0, 0), 0xFF000000u);
    EXPECT_EQ(canvas.At(1, 0), 0x00FFFFFFu);
    EXPECT_EQ(canvas.At(3, 0), 0xFF000000u);
}

TEST(DeviceContext, SelectObjectReturnsThePreviousObjectAndBitmapsLiveInOneDc)
{
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(a, 8, 8);
    // A new memory DC holds a 1x1 monochrome bitmap, so its compatible bitmaps are monochrome.
    BITMAP info{};
    // GetObjectW returns the number of bytes it wrote; with less than a whole BITMAP the depth
    // check below would mean nothing.
    ASSERT_EQ(GetObjectW(bm, sizeof(info), &info), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(info.bmBitsPixel, 1);
    // Keep this handle: selecting it again is how bm leaves the context further down.
    HGDIOBJ original = SelectObject(a, bm);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(GetObjectType(original), static_cast<DWORD>(OBJ_BITMAP));
    // The same call succeeds after bm has left a, which shows that the refusal came from the
    // selection and not from the bitmap's format.
    EXPECT_EQ(SelectObject(b, bm), nullptr) << "a bitmap is in one DC at a time";
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    // The black pen is a new context's default, so it comes back here; each later call likewise
    // returns what the call before it put in.
    EXPECT_EQ(SelectObject(a, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(a, GetStockObject(BLACK_PEN)), pen);
    EXPECT_EQ(SelectObject(a, original), bm);
    EXPECT_NE(SelectObject(b, bm), nullptr);
    // bm is still selected into b. Deleting the contexts releases it, so the DeleteObject below
    // acts on a bitmap that no context holds.
    DeleteDC(a);
    DeleteDC(b);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(bm));
    EXPECT_FALSE(DeleteObject(bm)) << "stale handles are refused";
    EXPECT_EQ(GetObjectType(bm), 0u);
}

TEST(DeviceContext, ADeletedDcIsRefusedEvenRightAfterUse)
{
    // Lookups remember the thread's last DC: deleting it must end that,
    // and a new DC (often at the same address) must be found afresh.
    for (int round = 0; round < 3; ++round) {
        HDC dc = CreateCompatibleDC(nullptr);
        ASSERT_NE(dc, nullptr);
        // SetBkMode doubles as the liveness probe: it returns the previous mode (TRANSPARENT is 1,
        // OPAQUE is 2) and 0 for failure, so a refused handle can't be mistaken for a mode.
        EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE) << "a new DC starts opaque";
        EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
        ASSERT_TRUE(DeleteDC(dc));
        EXPECT_EQ(SetBkMode(dc, TRANSPARENT), 0) << "round " << round;
    }
}

// The thread remembers a few DCs at once: deleting one of them, here or on
// another thread, ends that one; the others this thread deleted nothing
// around stay usable.
TEST(DeviceContext, RememberedDcsEndOneByOneAndWhenAnotherThreadDeletes)
{
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr), c = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(a && b && c);
    // Using each context once gives the thread a recent lookup of all three, and leaves each in
    // TRANSPARENT so that its own state can be recognised later.
    for (HDC dc : {a, b, c})
        EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    ASSERT_TRUE(DeleteDC(b));
    // This call is refused, so b's last mode stays TRANSPARENT; if d were answered with b's old
    // state, the check on d would read TRANSPARENT instead of OPAQUE.
    EXPECT_EQ(SetBkMode(b, OPAQUE), 0);
    EXPECT_EQ(SetBkMode(a, OPAQUE), TRANSPARENT);
    EXPECT_EQ(SetBkMode(c, OPAQUE), TRANSPARENT);
    HDC d = CreateCompatibleDC(nullptr); // often where b was
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(SetBkMode(d, TRANSPARENT), OPAQUE) << "a new DC starts opaque";
    // The join matters: the deletion must have finished before this thread tries the handle again.
    std::thread([&] { EXPECT_TRUE(DeleteDC(a)); }).join();
    EXPECT_EQ(SetBkMode(a, TRANSPARENT), 0);
    // OPAQUE is what this thread set on c before the other thread deleted a, so c's state came
    // through that deletion.
    EXPECT_EQ(SetBkMode(c, TRANSPARENT), OPAQUE);
    ASSERT_TRUE(DeleteDC(c));
    ASSERT_TRUE(DeleteDC(d));
    EXPECT_EQ(SetBkMode(c, TRANSPARENT), 0);
    EXPECT_EQ(SetBkMode(d, TRANSPARENT), 0);
}

TEST(DeviceContext, ObjectDeletedWhileSelectedStaysUsableUntilDeselected)
{
    CTestCanvas canvas(4, 1);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    // The old brush is kept so that the deleted one can be deselected at the end.
    HGDIOBJ old = SelectObject(canvas.Dc(), brush);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(GetObjectType(brush), 0u) << "gone for callers";
    // PATCOPY paints with the selected brush, so the blue pixels prove that the brush still works
    // although its handle no longer resolves.
    PatBlt(canvas.Dc(), 0, 0, 2, 1, PATCOPY);
    EXPECT_EQ(canvas.Rgb(0, 0), 0x0000FFu) << "still drawn while selected";
    SelectObject(canvas.Dc(), old);
}

TEST(DeviceContext, SaveAndRestoreBringBackStateAndObjects)
{
    CTestCanvas canvas(4, 4);
    HDC dc = canvas.Dc();
    SetTextColor(dc, RGB(1, 1, 1));
    // Saved levels are numbered from 1. Level 1 holds text colour (1, 1, 1), the black pen, origin
    // (0, 0) and the unclipped 4 x 4 canvas.
    const int first = SaveDC(dc);
    EXPECT_EQ(first, 1);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    SelectObject(dc, pen);
    SetTextColor(dc, RGB(2, 2, 2));
    SetViewportOrgEx(dc, 5, 5, nullptr);
    // With the origin at (5, 5) this rectangle is device [5, 6) both ways, outside the 4 x 4
    // canvas, so the clip is empty until level 1 is restored.
    IntersectClipRect(dc, 0, 0, 1, 1);
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, RGB(3, 3, 3));
    // A negative number counts back from the newest level: -1 pops level 2, the text colour goes
    // from (3, 3, 3) to (2, 2, 2), and level 1 stays on the stack.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), RGB(2, 2, 2));
    // A positive number names a level directly. Restoring level 1 also removes it, which is why
    // the later RestoreDC(dc, 1) fails.
    EXPECT_TRUE(RestoreDC(dc, first));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    POINT org{};
    GetViewportOrgEx(dc, &org);
    EXPECT_EQ(org.x, 0);
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 4);
    EXPECT_FALSE(RestoreDC(dc, 1)) << "nothing left to restore";
    // Level 1 put the black pen back, so this pen is no longer selected when it is deleted.
    EXPECT_TRUE(DeleteObject(pen));
}

TEST(DeviceContext, DeviceCapsDescribeTheEmulatedDisplay)
{
    HDC screen = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(screen, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
    // Made from a screen context the bitmap takes the display's 32 bits, unlike one made from a
    // new memory context, which takes that context's monochrome depth.
    HBITMAP bm = CreateCompatibleBitmap(screen, 3, 2);
    BITMAP info{};
    GetObjectW(bm, sizeof(info), &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(info.bmWidth, 3);
    DeleteObject(bm);
    DeleteDC(screen);
    // A memory DC answers for the screen whatever bitmap it holds.
    HDC mem = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(mem, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(mem, HORZRES), GetSystemMetrics(SM_CXSCREEN));
    DeleteDC(mem);
}

TEST(DeviceContext, DibSectionsOfLowDepthsUseTheirColourTable)
{
    // BITMAPINFO declares room for one colour, so a two-entry table needs its own struct with the
    // colours directly behind the header.
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colors[2];
    } bmi{};
    bmi.h.biSize = sizeof(BITMAPINFOHEADER);
    bmi.h.biWidth = 10;
    // A negative height makes the section top-down: row 0 is at the start of the bits.
    bmi.h.biHeight = -2;
    bmi.h.biPlanes = 1;
    bmi.h.biBitCount = 1;
    // RGBQUAD lists blue, green, red, reserved, so {0, 0, 255, 0} is red.
    bmi.colors[0] = RGBQUAD{0, 0, 255, 0}; // red
    bmi.colors[1] = RGBQUAD{255, 0, 0, 0}; // blue
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&bmi), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bm, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(GetObjectW(bm, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    // 10 pixels of 1 bit need 2 bytes, rounded up to 4.
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 4) << "DIB rows are DWORD-aligned";
    EXPECT_EQ(ds.dsBmih.biHeight, -2);
    // The highest bit is the leftmost pixel: 0x80 sets pixel 0 to entry 1 and leaves its
    // neighbours at entry 0.
    static_cast<BYTE*>(bits)[0] = 0x80; // first pixel uses colour 1
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 0));
    SetPixel(dc, 9, 1, RGB(10, 10, 250)); // nearest entry: blue
    // Row 1 starts at byte 4, and pixel 9 is bit 7 - 9 % 8 = 6 of that row's second byte, hence
    // 0x40. Blue wins with a squared distance of 100 + 100 + 25 = 225.
    EXPECT_EQ(static_cast<BYTE*>(bits)[4 + 1] & 0x40, 0x40);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bm);
}

TEST(DeviceContext, BadBitmapHeadersAreRefused)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biPlanes = 1;
    // Starts non-null, so the null check shows that a refused call writes the output pointer.
    void* bits = reinterpret_cast<void*>(1);
    // The cases are zero width, zero height, a depth that doesn't exist, a size of 100000 * 100000
    // * 4 = 40,000,000,000 bytes, which overflows 32 bits, and the smallest LONG, whose negation
    // doesn't fit in a LONG.
    const struct {
        LONG cx, cy;
        WORD bpp;
    } cases[] = {{0, 5, 32}, {5, 0, 32}, {5, 5, 7}, {100000, 100000, 32}, {5, static_cast<LONG>(0x80000000u), 32}};
    for (const auto& c : cases) {
        bmi.bmiHeader.biWidth = c.cx;
        bmi.bmiHeader.biHeight = c.cy;
        bmi.bmiHeader.biBitCount = c.bpp;
        EXPECT_EQ(CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << c.cx << "x" << c.cy << "@" << c.bpp;
        EXPECT_EQ(bits, nullptr);
    }
}

TEST(DeviceContext, GetDIBitsHandsOutBottomUpRowsByDefault)
{
    CTestCanvas canvas(2, 2);
    canvas.At(0, 0) = 0x00112233;
    canvas.At(0, 1) = 0x00445566;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 2;
    // The positive height asks for bottom-up rows, whatever order the bitmap itself uses.
    bmi.bmiHeader.biHeight = 2;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    std::uint32_t out[4] = {};
    EXPECT_EQ(GetDIBits(canvas.Dc(), canvas.Bitmap(), 0, 2, out, &bmi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(out[0], 0x00445566u) << "first row out is the bottom one";
    // Rows are two pixels wide, so out[2] starts the second row handed out, the top one on screen.
    EXPECT_EQ(out[2], 0x00112233u);
}

TEST(DeviceContext, PrinterDcWritesAPdfPage)
{
    // The process id keeps test runs going on at the same time from writing the same file.
    const auto path = std::filesystem::temp_directory_path() / ("gdi_print_" + std::to_string(::getpid()) + ".pdf");
    HDC dc = PlatformCreatePdfDC(path.wstring().c_str(), 612, 792);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    // The page size is in points, 72 to the inch: 612 * 300 / 72 = 2550 device pixels across.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 612 * 300 / 72);
    DOCINFOW doc{sizeof(DOCINFOW), L"List", nullptr, nullptr, 0};
    EXPECT_GT(StartDocW(dc, &doc), 0);
    // Drawing has to sit between StartPage and EndPage, and pages between StartDocW and EndDoc.
    EXPECT_EQ(StartPage(dc), 1);
    HDC compatible = CreateCompatibleDC(dc);
    EXPECT_EQ(GetDeviceCaps(compatible, LOGPIXELSX), 300) << "a memory DC answers for its printer";
    EXPECT_EQ(GetDeviceCaps(compatible, HORZRES), 612 * 300 / 72);
    DeleteDC(compatible);
    Rectangle(dc, 100, 100, 600, 400);
    EXPECT_EQ(EndPage(dc), 1);
    EXPECT_EQ(EndDoc(dc), 1);
    // The context goes before the file is opened, so the reader looks at a finished document.
    DeleteDC(dc);
    std::ifstream in(path, std::ios::binary);
    // Five zeroed bytes for four read: the last one ends the string, and a missing file leaves it
    // empty and fails the comparison.
    char magic[5] = {};
    in.read(magic, 4);
    EXPECT_STREQ(magic, "%PDF");
    std::filesystem::remove(path);
}

namespace {

// Everything a caller can read back from a DC, plus what it holds inside.
struct DcSnapshot {
    // Values are compared by position, so Snapshot has to add them in one fixed order and number.
    std::vector<long long> values;
    bool operator==(const DcSnapshot&) const = default;
};

// Reads through the public getters where there are any and from the context object for the rest.
// The handle must be live, because the object pointer is used without a check.
DcSnapshot Snapshot(HDC hdc)
{
    DcSnapshot s;
    auto add = [&](long long v) { s.values.push_back(v); };
    auto addPoint = [&](POINT p) { add(p.x), add(p.y); };
    POINT pt{};
    SIZE sz{};
    add(GetTextColor(hdc));
    add(GetBkColor(hdc));
    add(GetBkMode(hdc));
    add(GetROP2(hdc));
    add(GetTextAlign(hdc));
    add(GetPolyFillMode(hdc));
    add(GetStretchBltMode(hdc));
    add(GetArcDirection(hdc));
    add(static_cast<long long>(GetLayout(hdc)));
    add(GetMapMode(hdc));
    add(GetGraphicsMode(hdc));
    add(GetPixelFormat(hdc));
    GetBrushOrgEx(hdc, &pt), addPoint(pt);
    GetCurrentPositionEx(hdc, &pt), addPoint(pt);
    GetWindowOrgEx(hdc, &pt), addPoint(pt);
    GetViewportOrgEx(hdc, &pt), addPoint(pt);
    GetWindowExtEx(hdc, &sz), add(sz.cx), add(sz.cy);
    GetViewportExtEx(hdc, &sz), add(sz.cx), add(sz.cy);
    XFORM xf{};
    GetWorldTransform(hdc, &xf);
    // Floats are stored as whole thousandths, so a scale of 2 becomes 2000 and differences below
    // 0.001 don't show.
    for (float f : {xf.eM11, xf.eM12, xf.eM21, xf.eM22, xf.eDx, xf.eDy})
        add(static_cast<long long>(f * 1000));
    // Handles are compared as numbers, so two contexts match when they hold the very same objects.
    // That works for defaults, which are shared.
    for (UINT kind : {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_PAL})
        add(reinterpret_cast<std::intptr_t>(GetCurrentObject(hdc, kind)));
    RECT box{};
    add(GetClipBox(hdc, &box));
    add(box.left), add(box.top), add(box.right), add(box.bottom);
    // GetClipRgn needs an existing region to fill. Its return value is what gets recorded: 0
    // without a clip region, 1 with one.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    add(GetClipRgn(hdc, rgn));
    DeleteObject(rgn);
    const CGdiDeviceContext* dc = GdiDC(hdc);
    add(dc->m_state.dcBrushColor), add(dc->m_state.dcPenColor), add(dc->m_state.charExtra);
    add(static_cast<long long>(dc->m_saved.size()));
    addPoint(dc->DeviceOrigin());
    return s;
}

} // namespace

TEST(DeviceContext, AResetMemoryDcReadsExactlyAsAFreshOne)
{
    HDC fresh = CreateCompatibleDC(nullptr);
    HDC used = CreateCompatibleDC(nullptr);
    // Taken before anything touches either context, so it stands for the defaults.
    const DcSnapshot want = Snapshot(fresh);

    // Change every piece of state, with saved states left on the stack.
    HBITMAP bm = CreateCompatibleBitmap(fresh, 8, 8);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGPALETTE lp{0x300, 1, {{1, 2, 3, 0}}};
    HPALETTE pal = CreatePalette(&lp);
    SelectObject(used, bm);
    // Saved while bm is selected. Together with the SaveDC further down, this leaves two levels
    // that refer to the bitmap, pen and brush, and the reset has to let go of those as well.
    SaveDC(used);
    SelectObject(used, pen);
    SelectObject(used, brush);
    SelectObject(used, font);
    SelectPalette(used, pal, FALSE);
    SetTextColor(used, RGB(9, 9, 9));
    SetBkColor(used, RGB(8, 8, 8));
    SetBkMode(used, TRANSPARENT);
    SetROP2(used, R2_XORPEN);
    SetTextAlign(used, TA_RIGHT | TA_BASELINE);
    SetPolyFillMode(used, WINDING);
    SetStretchBltMode(used, HALFTONE);
    SetArcDirection(used, AD_CLOCKWISE);
    SetBrushOrgEx(used, 3, 4, nullptr);
    SetDCBrushColor(used, RGB(7, 7, 7));
    SetDCPenColor(used, RGB(6, 6, 6));
    SetTextCharacterExtra(used, 2);
    MoveToEx(used, 5, 6, nullptr);
    SaveDC(used);
    SetLayout(used, LAYOUT_RTL);
    // The extents below are ignored in MM_TEXT, so the mapping mode has to change first.
    SetMapMode(used, MM_ANISOTROPIC);
    SetWindowExtEx(used, 3, 3, nullptr);
    SetViewportExtEx(used, 5, 5, nullptr);
    SetWindowOrgEx(used, 1, 2, nullptr);
    SetViewportOrgEx(used, -7, -9, nullptr);
    // SetWorldTransform fails unless the context is in advanced graphics mode.
    SetGraphicsMode(used, GM_ADVANCED);
    XFORM xf{2, 0, 0, 2, 1, 1};
    SetWorldTransform(used, &xf);
    IntersectClipRect(used, 1, 1, 4, 4);
    GdiDC(used)->OffsetDeviceOrigin(2, 3);
    // Makes sure that the changes show in a snapshot; otherwise equality after the reset would
    // prove nothing.
    ASSERT_NE(Snapshot(used), want);

    ASSERT_TRUE(PlatformResetMemoryDC(used));
    EXPECT_EQ(Snapshot(used), want);
    EXPECT_FALSE(RestoreDC(used, -1)); // no saved state survives

    // What it held is let go: the bitmap can go into another DC, and the
    // objects delete cleanly.
    EXPECT_NE(SelectObject(fresh, bm), nullptr);
    // Puts the default bitmap back into fresh so bm is free to be deleted. It is taken from used,
    // which still holds it: the default may be in several contexts at once.
    SelectObject(fresh, GetCurrentObject(used, OBJ_BITMAP));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(pal));
    EXPECT_TRUE(DeleteObject(bm));

    // Drawing after the reset lands where a fresh DC's would.
    HBITMAP a = CreateBitmap(4, 4, 1, 32, nullptr), b = CreateBitmap(4, 4, 1, 32, nullptr);
    SelectObject(fresh, a);
    SelectObject(used, b);
    // The same logical point goes to both contexts; an origin, scale or clip left over in used
    // would move or drop its pixel.
    SetPixel(fresh, 1, 2, RGB(200, 0, 0));
    SetPixel(used, 1, 2, RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(used, 1, 2), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(used, 3, 2), GetPixel(fresh, 3, 2));
    DeleteDC(fresh);
    DeleteDC(used);
    DeleteObject(a);
    DeleteObject(b);
}

TEST(DeviceContext, ResetRefusesDcsThatAreNotMemoryDcs)
{
    HDC screen = GetDC(nullptr);
    EXPECT_FALSE(PlatformResetMemoryDC(screen));
    // A context from GetDC is given back with ReleaseDC, not deleted.
    ReleaseDC(nullptr, screen);
    EXPECT_FALSE(PlatformResetMemoryDC(nullptr));
    HDC gone = CreateCompatibleDC(nullptr);
    DeleteDC(gone);
    EXPECT_FALSE(PlatformResetMemoryDC(gone));
}

// Cleared in place: every byte 0 (alpha too), as CreateCompatibleBitmap
// hands one out, whatever depth or row order; nothing else is touched.
TEST(DeviceContext, ClearBitmapZeroesEveryBitAsANewBitmapHas)
{
    // No byte of 0xFF123456 is zero, so a byte the clear skips, alpha included, would show.
    CTestCanvas bottomUp(5, 3, 0xFF123456u, /*topDown=*/false);
    ASSERT_TRUE(PlatformClearBitmap(bottomUp.Bitmap()));
    for (int i = 0; i < 5 * 3; ++i)
        EXPECT_EQ(bottomUp.Bits()[i], 0u) << i;

    HDC screen = GetDC(nullptr);
    HBITMAP fresh = CreateCompatibleBitmap(screen, 7, 2), used = CreateCompatibleBitmap(screen, 7, 2);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, used);
    const RECT all{0, 0, 7, 2};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(PlatformClearBitmap(used)); // selected or not
    SelectObject(dc, old);
    std::uint8_t a[7 * 2 * 4], b[7 * 2 * 4];
    // The filler differs from zero, so bytes that GetBitmapBits failed to write would break the
    // comparison with the cleared bitmap.
    std::memset(a, 0xAB, sizeof a);
    ASSERT_EQ(GetBitmapBits(fresh, sizeof a, a), static_cast<LONG>(sizeof a));
    ASSERT_EQ(GetBitmapBits(used, sizeof b, b), static_cast<LONG>(sizeof b));
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);

    HBITMAP mono = CreateBitmap(9, 2, 1, 1, nullptr);
    SelectObject(dc, mono);
    PatBlt(dc, 0, 0, 9, 2, WHITENESS);
    // mono leaves the context before it is cleared, while used was cleared when still selected, so
    // both situations are covered.
    SelectObject(dc, old);
    ASSERT_TRUE(PlatformClearBitmap(mono));
    std::uint8_t bits[8];
    const LONG n = GetBitmapBits(mono, sizeof bits, bits);
    ASSERT_GT(n, 0);
    for (LONG i = 0; i < n; ++i)
        EXPECT_EQ(bits[i], 0) << i;

    EXPECT_FALSE(PlatformClearBitmap(nullptr));
    // A live handle of another kind is refused by its type, not treated as a bitmap.
    EXPECT_FALSE(PlatformClearBitmap(reinterpret_cast<HBITMAP>(GetStockObject(WHITE_BRUSH))));
    DeleteDC(dc);
    DeleteObject(fresh);
    DeleteObject(used);
    DeleteObject(mono);
}
