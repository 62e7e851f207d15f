// DIBs handed in by callers in the formats bitmaps do not hold: 16-bit,
// bit fields decoded by their masks, RLE8/RLE4 runs; colour tables of
// palette indices; DIB pattern brushes.
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A header followed by up to 256 DWORDs of masks or colour table.
struct DIB_INFO {
    BITMAPINFOHEADER h{};
    DWORD extra[256]{};

    DIB_INFO(int cx, int cy, int bpp, DWORD compression)
    {
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = cx;
        h.biHeight = cy;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(bpp);
        h.biCompression = compression;
    }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
    void Colors(std::initializer_list<std::uint32_t> rgb)
    {
        int i = 0;
        for (std::uint32_t c : rgb)
            extra[i++] = c; // RGBQUAD in memory: blue, green, red, 0
        h.biClrUsed = static_cast<DWORD>(rgb.size());
    }
};

// The canvas row by row, each pixel as 0xRRGGBB.
std::vector<std::uint32_t> Pixels(CTestCanvas& c)
{
    std::vector<std::uint32_t> v;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            v.push_back(c.Rgb(x, y));
    return v;
}

} // namespace

TEST(DibSource, SixteenBitAndBitFieldImagesDecodeByTheirMasks)
{
    struct CASE {
        const char* name;
        int bpp;
        DWORD compression;
        DWORD masks[3];
        std::vector<BYTE> bits; // bottom-up, two pixels per row
        std::vector<std::uint32_t> expected; // top row first
    };
    const CASE cases[] = {
        {"16-bit 5-5-5", 16, BI_RGB, {}, {0x10, 0x42, 0x1F, 0x00, 0x00, 0x7C, 0xE0, 0x03}, {0xFF0000, 0x00FF00, 0x848484, 0x0000FF}},
        {"16-bit 5-6-5", 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, {0x10, 0x84, 0x1F, 0x00, 0x00, 0xF8, 0xE0, 0x07},
         {0xFF0000, 0x00FF00, 0x848284, 0x0000FF}},
        {"32-bit blue-green-red", 32, BI_BITFIELDS, {0x0000FF, 0x00FF00, 0xFF0000},
         {0x11, 0x22, 0x33, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0}, {0xFF0000, 0x00FF00, 0x112233, 0x0000FF}},
    };
    for (const CASE& k : cases) {
        DIB_INFO info(2, 2, k.bpp, k.compression);
        std::memcpy(info.extra, k.masks, sizeof(k.masks));
        CTestCanvas direct(2, 2, 0x777777);
        EXPECT_EQ(StretchDIBits(direct.Dc(), 0, 0, 2, 2, 0, 0, 2, 2, k.bits.data(), info.Info(), DIB_RGB_COLORS, SRCCOPY), 2) << k.name;
        EXPECT_EQ(Pixels(direct), k.expected) << k.name << " through StretchDIBits";

        CTestCanvas device(2, 2, 0x777777);
        EXPECT_EQ(SetDIBitsToDevice(device.Dc(), 0, 0, 2, 2, 0, 0, 0, 2, k.bits.data(), info.Info(), DIB_RGB_COLORS), 2) << k.name;
        EXPECT_EQ(Pixels(device), k.expected) << k.name << " through SetDIBitsToDevice";

        HBITMAP ddb = CreateDIBitmap(nullptr, &info.h, CBM_INIT, k.bits.data(), info.Info(), DIB_RGB_COLORS);
        ASSERT_NE(ddb, nullptr);
        HDC mem = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(mem, ddb);
        CTestCanvas copied(2, 2, 0x777777);
        BitBlt(copied.Dc(), 0, 0, 2, 2, mem, 0, 0, SRCCOPY);
        EXPECT_EQ(Pixels(copied), k.expected) << k.name << " through CreateDIBitmap";
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(ddb);
    }
    DIB_INFO split(2, 2, 16, BI_BITFIELDS);
    split.extra[0] = 0xF00F; // not one run of bits
    const BYTE bits[8] = {};
    CTestCanvas c(2, 2, 0x777777);
    EXPECT_EQ(StretchDIBits(c.Dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, split.Info(), DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(c.Count(0x777777), 4);
}

TEST(DibSource, RunLengthImagesDrawTheirRunsAndLeaveSkippedPixels)
{
    const std::uint32_t red = 0xFF0000, green = 0x00FF00, kept = 0x777777;
    struct CASE {
        const char* name;
        int bpp;
        DWORD compression;
        std::vector<BYTE> runs;
        std::vector<std::uint32_t> expected; // 4x2, top row first
    };
    const CASE cases[] = {
        // Bottom line: two red, a delta of one to the right, one green.
        // Top line: a literal run green, red, green (padded), then the end.
        {"RLE8", 8, BI_RLE8, {2, 1, 0, 2, 1, 0, 1, 2, 0, 0, 0, 3, 2, 1, 2, 0, 0, 1}, {green, red, green, kept, red, red, kept, green}},
        // Bottom line: four pixels alternating 1 and 2; top line: a
        // literal run of three nibbles 2, 2, 1, then the end.
        {"RLE4", 4, BI_RLE4, {4, 0x12, 0, 0, 0, 3, 0x22, 0x10, 0, 1}, {green, green, red, kept, red, green, red, green}},
    };
    for (const CASE& k : cases) {
        DIB_INFO info(4, 2, k.bpp, k.compression);
        info.Colors({0x000000, 0xFF0000, 0x00FF00});
        info.h.biSizeImage = static_cast<DWORD>(k.runs.size());
        CTestCanvas c(4, 2, kept);
        EXPECT_EQ(StretchDIBits(c.Dc(), 0, 0, 4, 2, 0, 0, 4, 2, k.runs.data(), info.Info(), DIB_RGB_COLORS, SRCCOPY), 2) << k.name;
        EXPECT_EQ(Pixels(c), k.expected) << k.name;

        // Enlarged twice: the skipped pixels take entry 0 (black).
        CTestCanvas large(8, 4, kept);
        EXPECT_EQ(StretchDIBits(large.Dc(), 0, 0, 8, 4, 0, 0, 4, 2, k.runs.data(), info.Info(), DIB_RGB_COLORS, SRCCOPY), 2) << k.name;
        std::vector<std::uint32_t> doubled;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                const std::uint32_t v = k.expected[static_cast<size_t>(y / 2 * 4 + x / 2)];
                doubled.push_back(v == kept ? 0 : v);
            }
        EXPECT_EQ(Pixels(large), doubled) << k.name << " enlarged";

        // Into a bitmap: skipped pixels keep the bitmap's.
        CTestCanvas target(4, 2, kept);
        EXPECT_EQ(SetDIBits(nullptr, target.Bitmap(), 0, 2, k.runs.data(), info.Info(), DIB_RGB_COLORS), 2) << k.name;
        EXPECT_EQ(Pixels(target), k.expected) << k.name << " through SetDIBits";
    }

    // Runs that end inside a literal run, and top-down runs, are refused.
    DIB_INFO info(4, 1, 8, BI_RLE8);
    info.Colors({0x000000, 0xFF0000});
    const BYTE truncated[] = {0, 4, 1, 1};
    info.h.biSizeImage = sizeof(truncated);
    CTestCanvas c(4, 1, kept);
    EXPECT_EQ(StretchDIBits(c.Dc(), 0, 0, 4, 1, 0, 0, 4, 1, truncated, info.Info(), DIB_RGB_COLORS, SRCCOPY), 0);
    const BYTE fine[] = {4, 1, 0, 1};
    info.h.biSizeImage = sizeof(fine);
    info.h.biHeight = -1;
    EXPECT_EQ(StretchDIBits(c.Dc(), 0, 0, 4, 1, 0, 0, 4, 1, fine, info.Info(), DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(c.Count(kept), 4);
}

TEST(DibSource, PaletteIndexColourTablesTakeTheDcPalette)
{
    // An 8-bit DIB whose colour table holds indices into the selected
    // (default) palette: 1 is dark red, 2 dark green.
    DIB_INFO info(2, 1, 8, BI_RGB);
    info.h.biClrUsed = 2;
    auto* indices = reinterpret_cast<WORD*>(info.extra);
    indices[0] = 1;
    indices[1] = 2;
    const BYTE bits[4] = {1, 0, 0, 0};
    CTestCanvas c(2, 1);
    EXPECT_EQ(StretchDIBits(c.Dc(), 0, 0, 2, 1, 0, 0, 2, 1, bits, info.Info(), DIB_PAL_COLORS, SRCCOPY), 1);
    EXPECT_EQ(c.Rgb(0, 0), 0x008000u);
    EXPECT_EQ(c.Rgb(1, 0), 0x800000u);
}

TEST(DibSource, DibPatternBrushTilesThePackedImage)
{
    // A packed 2x2 24-bit DIB, bottom-up: the header, then the rows.
    struct {
        BITMAPINFOHEADER h;
        BYTE rows[2][8]; // two pixels of three bytes, padded to 8
    } packed{};
    packed.h.biSize = sizeof(BITMAPINFOHEADER);
    packed.h.biWidth = 2;
    packed.h.biHeight = 2;
    packed.h.biPlanes = 1;
    packed.h.biBitCount = 24;
    const BYTE bottom[8] = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0}; // blue, green
    const BYTE top[8] = {0, 0, 0xFF, 0, 0, 0, 0, 0};       // red, black
    std::memcpy(packed.rows[0], bottom, 8);
    std::memcpy(packed.rows[1], top, 8);
    HBRUSH brush = CreateDIBPatternBrushPt(&packed, DIB_RGB_COLORS);
    ASSERT_NE(brush, nullptr);
    CTestCanvas c(4, 3, 0x777777);
    RECT rc{0, 0, 4, 3};
    FillRect(c.Dc(), &rc, brush);
    EXPECT_EQ(Pixels(c), (std::vector<std::uint32_t>{0xFF0000, 0, 0xFF0000, 0, 0x0000FF, 0x00FF00, 0x0000FF, 0x00FF00, 0xFF0000, 0, 0xFF0000, 0}));
    LOGBRUSH lb{};
    EXPECT_EQ(GetObjectW(brush, sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_DIBPATTERNPT));
    DeleteObject(brush);

    // The same through LOGBRUSH, and a header that is no DIB.
    const LOGBRUSH viaLog{BS_DIBPATTERNPT, DIB_RGB_COLORS, reinterpret_cast<ULONG_PTR>(&packed)};
    HBRUSH indirect = CreateBrushIndirect(&viaLog);
    EXPECT_NE(indirect, nullptr);
    DeleteObject(indirect);
    packed.h.biSize = 12;
    EXPECT_EQ(CreateDIBPatternBrushPt(&packed, DIB_RGB_COLORS), nullptr);
}

TEST(DibSource, EightBitDibSectionsTakeColourTableIndicesAndNearestColours)
{
    // Entries 1 and 2 hold the same red.
    DIB_INFO info(4, -1, 8, BI_RGB);
    info.Colors({0x000000, 0xFF0000, 0xFF0000, 0x00FF00});
    void* p = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, info.Info(), DIB_RGB_COLORS, &p, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    auto* bits = static_cast<BYTE*>(p);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    HBRUSH second = CreateSolidBrush(DIBINDEX(2));
    RECT rc{0, 0, 1, 1};
    FillRect(dc, &rc, second);
    EXPECT_EQ(bits[0], 2) << "DIBINDEX names the entry itself";
    SetPixelV(dc, 1, 0, DIBINDEX(3));
    EXPECT_EQ(bits[1], 3);
    SetPixelV(dc, 2, 0, RGB(250, 10, 0));
    EXPECT_EQ(bits[2], 1) << "the nearest colour, the first of equals";
    SetPixelV(dc, 3, 0, RGB(0, 200, 40));
    EXPECT_EQ(bits[3], 3);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(second);
    DeleteObject(dib);
}
