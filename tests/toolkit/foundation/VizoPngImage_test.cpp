/*
 * Tests the PNG image class in both directions: small PNGs built by the test writer are decoded
 * into DIB sections, and DIB sections made here are encoded and read back. The helpers look at raw
 * section memory, so the checks cover depth, row order, channel order and alpha as stored. Failure
 * tests require more than a FALSE answer: a failed load must drop the earlier image and leave an
 * error text, and a failed save must keep the earlier file. Results are compared as Bgra values,
 * in the byte order of the section.
 */
#include "VizoPngImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <string>

#include "FileApi.h"
#include "PngTestWriter.h"

namespace {

// The alpha field is -1 for a bitmap without an alpha channel, so a 24-bit pixel does not compare
// equal to an opaque 32-bit one, whose alpha is 255.
struct Bgra {
    int b, g, r, a;
    bool operator==(const Bgra&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Bgra& p)
{
    return os << "BGRA(" << p.b << "," << p.g << "," << p.r << "," << p.a << ")";
}

// Pixel (x, y), y = 0 the top row, of a 24- or 32-bit DIB section.
Bgra PixelOf(HBITMAP hbm, int x, int y)
{
    DIBSECTION ds = {};
    EXPECT_EQ(static_cast<int>(sizeof ds), ::GetObjectW(hbm, sizeof ds, &ds));
    const int bytes = ds.dsBm.bmBitsPixel / 8;
    // DIB rows are padded to a multiple of four bytes: three 24-bit pixels take 9 bytes, and the
    // stride is 12.
    const int stride = (ds.dsBm.bmWidth * bytes + 3) & ~3;
    // A positive height means that the bottom row comes first in memory, so in a two-row image y =
    // 0 reads row 1. A negative height needs no flip.
    const int row = ds.dsBmih.biHeight > 0 ? ds.dsBm.bmHeight - 1 - y : y;
    const BYTE* p = static_cast<const BYTE*>(ds.dsBm.bmBits) + row * stride + x * bytes;
    return {p[0], p[1], p[2], bytes == 4 ? p[3] : -1};
}

int DepthOf(HBITMAP hbm)
{
    BITMAP bm = {};
    ::GetObjectW(hbm, sizeof bm, &bm);
    return bm.bmBitsPixel;
}

// The caller owns the returned section and must delete or attach it; the bits pointer is valid as
// long as the section lives. The header block starts zeroed, so fields not set here, such as the
// compression, stay 0 (BI_RGB).
HBITMAP MakeDib(int width, int height, int bpp, void** bits)
{
    // Room for a full colour table at 8 bits or less.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
    bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi->bmiHeader.biWidth = width;
    // A negative height asks for a top-down section, so the bits start with the top row.
    bmi->bmiHeader.biHeight = -height;
    bmi->bmiHeader.biPlanes = 1;
    bmi->bmiHeader.biBitCount = static_cast<WORD>(bpp);
    return ::CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, bits, nullptr, 0);
}

std::wstring TempPath(const char* name)
{
    // The process id keeps test runs that go on at the same time from sharing a file.
    return L"/tmp/lumbr_png_test_" + std::to_wstring(::getpid()) + L"_" + std::wstring(name, name + strlen(name));
}

std::string Native(const std::wstring& w)
{
    return PlatformNativePath(w.c_str());
}

std::string ReadFile(const std::wstring& path)
{
    std::ifstream in(Native(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

pngtest::Image Img(uint32_t w, uint32_t h, uint8_t depth, uint8_t type, std::vector<uint8_t> rows,
                   std::vector<uint8_t> palette = {}, std::vector<uint8_t> trns = {})
{
    pngtest::Image img;
    img.width = w;
    img.height = h;
    img.bitDepth = depth;
    img.colorType = type;
    img.rows = std::move(rows);
    img.palette = std::move(palette);
    img.trns = std::move(trns);
    return img;
}

} // namespace

struct DecodeCase {
    const char* name;
    pngtest::Image image;
    int depth;
    Bgra first;
};

TEST(PngDecode, ColourTypesBecome24Or32BitSectionsWithStraightAlpha)
{
    pngtest::Image rgba = Img(2, 1, 8, 6, {255, 0, 0, 128, 1, 2, 3, 255});
    // Pixel value 1 picks the second palette entry (10, 20, 30) and the second tRNS entry, 77. The
    // expected value lists the colours in reverse because Bgra starts with blue.
    pngtest::Image paletteTrns = Img(1, 1, 8, 3, {1}, {0, 0, 0, 10, 20, 30}, {255, 77});
    pngtest::Image paletteOpaque = Img(1, 1, 8, 3, {1}, {0, 0, 0, 10, 20, 30});
    // The leftmost pixel is the top bit of the byte, so 0x80 is one white pixel followed by seven
    // black ones.
    pngtest::Image gray1 = Img(8, 1, 1, 0, {0x80});
    pngtest::Image grayAlpha = Img(1, 1, 8, 4, {200, 60});
    // PNG samples are big-endian: red is 0x1234, of which 0x12 is kept, and alpha 0x8001 becomes
    // 0x80.
    pngtest::Image rgba16 = Img(1, 1, 16, 6, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x80, 0x01});
    const DecodeCase cases[] = {
        {"rgba, half-transparent red not premultiplied", rgba, 32, {0, 0, 255, 128}},
        {"palette with tRNS takes its alpha", paletteTrns, 32, {30, 20, 10, 77}},
        {"palette without tRNS", paletteOpaque, 24, {30, 20, 10, -1}},
        {"1-bit gray", gray1, 24, {255, 255, 255, -1}},
        {"gray with alpha", grayAlpha, 32, {200, 200, 200, 60}},
        {"16-bit rgba keeps the high bytes", rgba16, 32, {0x9A, 0x56, 0x12, 0x80}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = pngtest::Encode(c.image);
        CVizoPngImage png;
        ASSERT_TRUE(png.LoadFromBuffer(bytes.data(), bytes.size()));
        EXPECT_EQ(c.depth, DepthOf(png));
        EXPECT_EQ(c.first, PixelOf(png, 0, 0));
    }
}

TEST(PngDecode, RowsLandBottomUpAndGammaIsAppliedOnlyWhenGiven)
{
    pngtest::Image twoRows = Img(1, 2, 8, 2, {10, 20, 30, 40, 50, 60});
    std::vector<uint8_t> bytes = pngtest::Encode(twoRows);
    CVizoPngImage png;
    ASSERT_TRUE(png.LoadFromBuffer(bytes.data(), bytes.size()));
    DIBSECTION ds = {};
    ::GetObjectW(png, sizeof ds, &ds);
    EXPECT_GT(ds.dsBmih.biHeight, 0);
    EXPECT_EQ((Bgra{30, 20, 10, -1}), PixelOf(png, 0, 0));
    EXPECT_EQ((Bgra{60, 50, 40, -1}), PixelOf(png, 0, 1));

    pngtest::Image gray = Img(1, 1, 8, 2, {128, 128, 128});
    gray.gamma = 100000; // linear file: brightened for a 2.2 screen
    bytes = pngtest::Encode(gray);
    CVizoPngImage corrected;
    ASSERT_TRUE(corrected.LoadFromBuffer(bytes.data(), bytes.size()));
    // 128/255 is about 0.50, and 0.50 to the power 1/2.2 is about 0.73, or 186 of 255. The bound
    // of 160 leaves room for rounding and still excludes an uncorrected 128.
    EXPECT_GT(PixelOf(corrected, 0, 0).r, 160);
}

TEST(PngDecode, BadInputAnswersFalseAndLeavesTheObjectEmpty)
{
    pngtest::Image big = Img(4, 4, 8, 6, std::vector<uint8_t>(64, 200));
    const std::vector<uint8_t> good = pngtest::Encode(big);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() - 40));
    std::vector<uint8_t> badCrc = good;
    // The signature takes 8 bytes, then come length, type and 13 data bytes, so the checksum sits
    // at offsets 29 to 32. Changing byte 30 leaves the dimensions intact and spoils just the
    // checksum.
    badCrc[30] ^= 0x55; // inside IHDR
    const std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    pngtest::Image wide = Img(16385, 1, 8, 0, {});
    std::vector<uint8_t> lyingBytes = good;
    pngtest::PatchSize(lyingBytes, 16000, 16000); // header promises 1 GB, the data holds 64 bytes
    // After the header, a suggested-palette chunk that declares 1.9 GB: libpng
    // would take a block that size before finding the data ends.
    std::vector<uint8_t> hugeChunk(good.begin(), good.begin() + 33);
    // The length is big-endian, 0x70482E59 or 1,883,778,649 bytes. The chunk goes in at offset 33,
    // after the 8-byte signature and the 25-byte header chunk.
    hugeChunk.insert(hugeChunk.end(), {0x70, 0x48, 0x2E, 0x59, 's', 'P', 'L', 'T', 1, 2, 3, 0, 0});
    hugeChunk.insert(hugeChunk.end(), good.begin() + 33, good.end());
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const wchar_t* error;
    } cases[] = {
        {"not a PNG", notPng, L"Not a PNG image"},
        {"cut inside the image data", truncated, L"Read Error"},
        {"broken header checksum", badCrc, nullptr},
        {"side above 16384", pngtest::Encode(wide), nullptr},
        {"header larger than its data", lyingBytes, nullptr},
        {"chunk declaring 1.9 GB", hugeChunk, L"A chunk is larger than the image's data"},
        {"empty", {}, L"Not a PNG image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CVizoPngImage png;
        // A good image is loaded first, so the null handle below shows that a failed load drops
        // the old bitmap, not merely that none was created.
        ASSERT_TRUE(png.LoadFromBuffer(good.data(), good.size()));
        EXPECT_FALSE(png.LoadFromBuffer(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(nullptr, png.m_hObject);
        EXPECT_FALSE(png.GetLastErrorText().IsEmpty());
        // A null entry means that some error text is required but its wording is not fixed.
        if (c.error) {
            EXPECT_STREQ(c.error, png.GetLastErrorText().GetString());
        }
    }
}

TEST(PngEncode, PremultipliedPixelsAreWrittenStraight)
{
    void* bits = nullptr;
    HBITMAP hbm = MakeDib(3, 1, 32, &bits);
    ASSERT_NE(nullptr, hbm);
    // Three premultiplied pixels. The first has red 128 at alpha 128, which is written as 128 *
    // 255 / 128 = 255; the second has alpha 0, so its colour 9 cannot be recovered and becomes 0;
    // the third is opaque and stays as it is.
    const BYTE pixels[] = {0, 0, 128, 128, 9, 9, 9, 0, 10, 20, 30, 255};
    std::memcpy(bits, pixels, sizeof pixels);
    std::vector<BYTE> encoded;
    ASSERT_TRUE(CVizoPngImage::EncodeBitmap(hbm, encoded));
    ::DeleteObject(hbm);
    CVizoPngImage back;
    ASSERT_TRUE(back.LoadFromBuffer(encoded.data(), encoded.size()));
    EXPECT_EQ((Bgra{0, 0, 255, 128}), PixelOf(back, 0, 0));
    EXPECT_EQ((Bgra{0, 0, 0, 0}), PixelOf(back, 1, 0));
    EXPECT_EQ((Bgra{10, 20, 30, 255}), PixelOf(back, 2, 0));
}

TEST(PngEncode, LowDepthsAreRefused)
{
    for (int bpp : {1, 8}) {
        SCOPED_TRACE(bpp);
        void* bits = nullptr;
        HBITMAP hbm = MakeDib(4, 4, bpp, &bits);
        ASSERT_NE(nullptr, hbm);
        CVizoPngImage png;
        png.Attach(hbm);
        std::vector<BYTE> encoded;
        EXPECT_FALSE(png.SaveToBuffer(encoded));
        EXPECT_TRUE(encoded.empty());
    }
}

TEST(PngSave, AFailedSaveLeavesThePreviousFileAndASuccessfulOneReplacesIt)
{
    const std::wstring path = TempPath("save.png");
    {
        std::ofstream(Native(path), std::ios::binary) << "previous contents";
    }
    void* bits = nullptr;
    CVizoPngImage low;
    // An 8-bit bitmap cannot be encoded, so this save has to fail without touching the file
    // written above.
    low.Attach(MakeDib(2, 2, 8, &bits));
    EXPECT_FALSE(low.SaveToFile(path.c_str()));
    EXPECT_EQ("previous contents", ReadFile(path));

    CVizoPngImage rgb;
    rgb.Attach(MakeDib(2, 2, 24, &bits));
    // The section is top-down, so its first byte is the blue of the top-left pixel, the one read
    // back below.
    static_cast<BYTE*>(bits)[0] = 77;
    EXPECT_FALSE(rgb.SaveToFile(L"/tmp/lumbr-no-such-folder/x/save.png"));
    ASSERT_TRUE(rgb.SaveToFile(path.c_str()));
    CVizoPngImage back;
    ASSERT_TRUE(back.LoadFromFile(path.c_str()));
    EXPECT_EQ((Bgra{77, 0, 0, -1}), PixelOf(back, 0, 0));
    std::remove(Native(path).c_str());
}

TEST(PngException, MessageIsCutToTheBuffer)
{
    CVizoPngException e(L"Read Error");
    // Five units hold four letters and the terminator. Filling the buffer with x first shows that
    // the terminator is really written after "Read".
    wchar_t buffer[5] = {L'x', L'x', L'x', L'x', L'x'};
    EXPECT_FALSE(e.GetErrorMessage(nullptr, 5));
    EXPECT_FALSE(e.GetErrorMessage(buffer, 0));
    EXPECT_TRUE(e.GetErrorMessage(buffer, 5));
    EXPECT_STREQ(L"Read", buffer);
}
