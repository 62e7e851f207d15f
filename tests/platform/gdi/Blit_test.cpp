// Blits: ternary raster operations on known source, destination and
// pattern, monochrome conversions, AlphaBlend arithmetic, colour keys,
// stretching and mirroring.
#include "GdiTestSupport.h"
#include "Raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A monochrome device bitmap in its own DC; rows of bytes, two per row
// (WORD-aligned), the leftmost pixel in the top bit.
struct MONO {
    // The order of these members matters: they initialise in declaration order, and old's
    // initialiser selects bm into dc, so both must exist by then.
    HDC dc;
    HBITMAP bm;
    // The bitmap the new DC came with, kept so that the destructor can put it back.
    HGDIOBJ old;
    // Two bytes a row hold at most 16 pixels, so cx must not exceed 16, and rows must hold 2 * cy
    // bytes.
    MONO(int cx, int cy, const BYTE* rows) : dc(CreateCompatibleDC(nullptr)), bm(CreateBitmap(cx, cy, 1, 1, rows)), old(SelectObject(dc, bm)) {}
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    ~MONO()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bm);
    }
};

} // namespace

// Each operation runs on a fresh pair of two-pixel canvases and blits one pixel, so the second
// pixel shows any spill past the rectangle.
TEST(Blit, TernaryRasterOperationsOnKnownValues)
{
    // F0, CC and AA together contain every combination of a pattern, a source and a destination
    // bit, so the resulting byte equals the operation's own index byte. For 0x00B8074A: (F0 & 33)
    // | (AA & CC) = 30 | 88 = B8.
    const std::uint32_t s = 0xCCCCCC, d = 0xAAAAAA; // pattern 0xF0F0F0 through the brush
    const struct {
        DWORD rop;
        // The complements are masked to 24 bits because ~ also sets the top byte, while Rgb()
        // compares the colour alone.
        std::uint32_t expected;
    } cases[] = {
        {SRCCOPY, s},
        {SRCPAINT, s | d},
        {SRCAND, s & d},
        {SRCINVERT, s ^ d},
        {SRCERASE, s & ~d & 0xFFFFFF},
        {NOTSRCCOPY, ~s & 0xFFFFFF},
        {MERGEPAINT, (~s | d) & 0xFFFFFF},
        {MERGECOPY, s & 0xF0F0F0},
        {PATCOPY, 0xF0F0F0},
        {PATINVERT, 0xF0F0F0 ^ d},
        {DSTINVERT, ~d & 0xFFFFFF},
        {BLACKNESS, 0},
        {WHITENESS, 0xFFFFFF},
        {0x00B8074A, (0xF0F0F0 & ~s) | (d & s)}, // brush where the source is 0, destination where 1
        {0x00E20746, ((0xF0F0F0 & s) | (d & ~s)) & 0xFFFFFF},
    };
    for (const auto& k : cases) {
        CTestCanvas src(2, 1, s), dst(2, 1, d);
        HBRUSH brush = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
        // The brush is selected for every case; operations without a pattern term must give the
        // same result whatever it is.
        HGDIOBJ old = SelectObject(dst.Dc(), brush);
        EXPECT_TRUE(BitBlt(dst.Dc(), 0, 0, 1, 1, src.Dc(), 0, 0, k.rop)) << std::hex << k.rop;
        EXPECT_EQ(dst.Rgb(0, 0), k.expected) << std::hex << "rop " << k.rop;
        EXPECT_EQ(dst.Rgb(1, 0), d) << "outside the blit";
        // The brush has to leave the DC before it can be deleted.
        SelectObject(dst.Dc(), old);
        DeleteObject(brush);
    }
}

// Both colours come from the destination DC, so they are set there and not on the monochrome one.
TEST(Blit, MonochromeSourceTakesTheDestinationTextAndBackgroundColours)
{
    const BYTE rows[2] = {0x40, 0}; // 0 1 0 0
    MONO mono(4, 1, rows);
    // The grey start differs from both colours, so a pixel that was not drawn cannot pass.
    CTestCanvas dst(4, 1, 0x808080);
    SetTextColor(dst.Dc(), RGB(255, 0, 0));
    SetBkColor(dst.Dc(), RGB(0, 255, 0));
    BitBlt(dst.Dc(), 0, 0, 4, 1, mono.dc, 0, 0, SRCCOPY);
    // A COLORREF keeps red in its low byte and the canvas keeps it in bits 16 to 23, so RGB(255,
    // 0, 0) reads back as 0xFF0000.
    EXPECT_EQ(dst.Rgb(0, 0), 0xFF0000u) << "0 bit: text colour";
    EXPECT_EQ(dst.Rgb(1, 0), 0x00FF00u) << "1 bit: background colour";
}

// The reverse conversion: a pixel equal to the source DC's background colour becomes a 1 bit,
// every other colour a 0 bit.
TEST(Blit, ColourToMonochromeMarksTheSourceBackgroundColourWhite)
{
    CTestCanvas src(3, 1, 0x0000FF);
    src.At(1, 0) = 0x00FF00FF; // magenta (alpha ignored)
    // This is set on the source DC; the colours of monoDc play no part in choosing the bits.
    SetBkColor(src.Dc(), RGB(255, 0, 255));
    HDC monoDc = CreateCompatibleDC(nullptr);
    // With no initial bits the contents are undefined, which is harmless here because the blit
    // covers all three pixels.
    HBITMAP mask = CreateBitmap(3, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(monoDc, mask);
    BitBlt(monoDc, 0, 0, 3, 1, src.Dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(monoDc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(monoDc, 1, 0), RGB(255, 255, 255));
    SelectObject(monoDc, old);
    DeleteObject(mask);
    DeleteDC(monoDc);
}

TEST(Blit, TransparentImageThroughMaskWithSrcAndThenSrcPaint)
{
    // The classic two-pass masked draw: the mask (white = transparent) with
    // SRCAND, then the image (black where transparent) with SRCPAINT.
    const BYTE maskRows[2] = {0x40, 0}; // pixel 1 transparent
    MONO mask(3, 1, maskRows);
    // The image must be black wherever the mask is white, or SRCPAINT would mix its bits into the
    // destination that should show through.
    CTestCanvas image(3, 1, 0x112233);
    image.At(1, 0) = 0;
    CTestCanvas dst(3, 1, 0x445566);
    // Black and white turn the mask bits into all zeros and all ones, so SRCAND either clears a
    // pixel or keeps it whole. Other colours would leave part of the destination behind.
    SetTextColor(dst.Dc(), RGB(0, 0, 0));
    SetBkColor(dst.Dc(), RGB(255, 255, 255));
    // The AND has to come first: it cuts a black hole for the image. Pixel 0 goes 0x445566, 0,
    // 0x112233; pixel 1 stays 0x445566 through both steps. In the other order the AND would erase
    // the image just painted.
    BitBlt(dst.Dc(), 0, 0, 3, 1, mask.dc, 0, 0, SRCAND);
    BitBlt(dst.Dc(), 0, 0, 3, 1, image.Dc(), 0, 0, SRCPAINT);
    EXPECT_EQ(dst.Rgb(0, 0), 0x112233u);
    EXPECT_EQ(dst.Rgb(1, 0), 0x445566u);
}

// The operation is (P & ~S) | (D & S): a source of all zeros selects the brush, a source of all
// ones keeps the destination.
TEST(Blit, DisabledImageRopPaintsTheBrushWhereTheMaskIsBlack)
{
    const BYTE rows[2] = {0x40, 0}; // black, white, black
    MONO mask(3, 1, rows);
    CTestCanvas dst(3, 1, 0x00AAAA);
    // The mask must expand to pure black and white, because the operation chooses between brush
    // and destination bit by bit.
    SetTextColor(dst.Dc(), RGB(0, 0, 0));
    SetBkColor(dst.Dc(), RGB(255, 255, 255));
    HBRUSH shadow = CreateSolidBrush(RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(dst.Dc(), shadow);
    BitBlt(dst.Dc(), 0, 0, 3, 1, mask.dc, 0, 0, 0x00B8074A);
    EXPECT_EQ(dst.Rgb(0, 0), 0x808080u);
    EXPECT_EQ(dst.Rgb(1, 0), 0x00AAAAu);
    EXPECT_EQ(dst.Rgb(2, 0), 0x808080u);
    SelectObject(dst.Dc(), old);
    DeleteObject(shadow);
}

TEST(Blit, PatBltInvertsWithTheBrushAndIgnoresTheNullBrush)
{
    CTestCanvas c(2, 1, 0x0F0F0F);
    HBRUSH b = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
    HGDIOBJ old = SelectObject(c.Dc(), b);
    // XOR with white flips each colour bit, 0x0F to 0xF0, so the same call again restores the
    // pixel.
    PatBlt(c.Dc(), 0, 0, 1, 1, PATINVERT);
    EXPECT_EQ(c.Rgb(0, 0), 0xF0F0F0u);
    PatBlt(c.Dc(), 0, 0, 1, 1, PATINVERT);
    EXPECT_EQ(c.Rgb(0, 0), 0x0F0F0Fu);
    // With the null brush selected PATCOPY has nothing to paint, and the pixels keep their values.
    SelectObject(c.Dc(), GetStockObject(NULL_BRUSH));
    PatBlt(c.Dc(), 0, 0, 2, 1, PATCOPY);
    EXPECT_EQ(c.Rgb(1, 0), 0x0F0F0Fu);
    // PatBlt takes no source DC, so an operation with a source term has to fail instead of drawing
    // something.
    EXPECT_FALSE(PatBlt(c.Dc(), 0, 0, 1, 1, SRCCOPY)) << "a source operation has no source here";
    SelectObject(c.Dc(), old);
    DeleteObject(b);
}

TEST(Blit, AlphaBlendWithPremultipliedSourceAndConstantAlpha)
{
    // Source: premultiplied 50% red (a=0x80, r=0x80). Destination: opaque blue.
    CTestCanvas src(1, 1, 0x80800000), dst(1, 1, 0xFF0000FF);
    // The third field is the constant alpha; 255 leaves the per-pixel alpha unscaled.
    BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(AlphaBlend(dst.Dc(), 0, 0, 1, 1, src.Dc(), 0, 0, 1, 1, perPixel));
    // D = S + D * (255 - Sa) / 255: blue 255 * 127/255 = 127, alpha 0x80 + 255*127/255.
    EXPECT_EQ(dst.At(0, 0), 0xFF80007Fu);

    // Constant alpha 0x40 on top of the per-pixel alpha: Sa' = 0x80*0x40/255 = 32,
    // red 0x80*0x40/255 = 32, blue 255 * (255-32)/255 = 223.
    dst.Fill(0xFF0000FF);
    // The constant scales all four source channels, alpha included, so the resulting alpha is 32 +
    // 223 = 255 and the destination stays opaque.
    BLENDFUNCTION both{AC_SRC_OVER, 0, 0x40, AC_SRC_ALPHA};
    AlphaBlend(dst.Dc(), 0, 0, 1, 1, src.Dc(), 0, 0, 1, 1, both);
    EXPECT_EQ(dst.At(0, 0), 0xFF2000DFu);

    // Constant alpha only: every channel mixes by 0x40/255.
    dst.Fill(0xFF0000FF);
    src.Fill(0x00FF0000);
    // Without AC_SRC_ALPHA the source's alpha byte is not used as a weight but mixed like any
    // channel: red 255 * 64/255 = 0x40, blue 255 * 191/255 = 0xBF, and alpha 0 over 255 gives
    // 0xBF.
    BLENDFUNCTION constant{AC_SRC_OVER, 0, 0x40, 0};
    AlphaBlend(dst.Dc(), 0, 0, 1, 1, src.Dc(), 0, 0, 1, 1, constant);
    EXPECT_EQ(dst.At(0, 0), 0xBF4000BFu);

    // AlphaBlend refuses a source rectangle that leaves the bitmap, unlike BitBlt, which copies
    // the part that exists.
    EXPECT_FALSE(AlphaBlend(dst.Dc(), 0, 0, 1, 1, src.Dc(), 0, 0, 2, 1, constant)) << "source outside the bitmap";
}

TEST(Blit, TransparentBltSkipsTheKeyColour)
{
    CTestCanvas src(3, 1, 0xC0C0C0), dst(3, 1, 0x000001);
    src.At(1, 0) = 0x123456;
    // Pixels 0 and 2 hold the key and leave the destination at 0x000001; pixel 1 differs from it
    // and is copied unchanged.
    TransparentBlt(dst.Dc(), 0, 0, 3, 1, src.Dc(), 0, 0, 3, 1, RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(dst.Rgb(0, 0), 0x000001u);
    EXPECT_EQ(dst.Rgb(1, 0), 0x123456u);
    EXPECT_EQ(dst.Rgb(2, 0), 0x000001u);
}

TEST(Blit, StretchAndMirror)
{
    CTestCanvas src(2, 1), dst(4, 2);
    src.At(0, 0) = 0x000001;
    src.At(1, 0) = 0x000002;
    // Doubling both sides makes every source pixel a 2 x 2 block: columns 0 and 1 take the first,
    // columns 2 and 3 the second.
    StretchBlt(dst.Dc(), 0, 0, 4, 2, src.Dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dst.Rgb(0, 0), 1u);
    EXPECT_EQ(dst.Rgb(1, 1), 1u);
    EXPECT_EQ(dst.Rgb(2, 0), 2u);
    EXPECT_EQ(dst.Rgb(3, 1), 2u);
    // A negative destination width mirrors.
    StretchBlt(dst.Dc(), 2, 0, -2, 1, src.Dc(), 0, 0, 2, 1, SRCCOPY);
    // Starting at 2 with width -2 covers columns 1 and 0 in that order, so the first source pixel
    // lands in column 1 and the second in column 0.
    EXPECT_EQ(dst.Rgb(0, 0), 2u);
    EXPECT_EQ(dst.Rgb(1, 0), 1u);
}

TEST(Blit, OverlappingCopyInsideOneBitmap)
{
    CTestCanvas c(4, 1);
    for (int x = 0; x < 4; ++x)
        c.At(x, 0) = static_cast<std::uint32_t>(x + 1);
    // Source columns 0 to 2 and destination columns 1 to 3 overlap. 1 2 3 4 must become 1 1 2 3; a
    // plain left-to-right copy would read pixels it had already overwritten and smear the 1 across
    // the row.
    BitBlt(c.Dc(), 1, 0, 3, 1, c.Dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(c.Rgb(1, 0), 1u);
    EXPECT_EQ(c.Rgb(2, 0), 2u);
    EXPECT_EQ(c.Rgb(3, 0), 3u);
}

TEST(Blit, ClippingLimitsEveryBlit)
{
    CTestCanvas src(4, 4, 0x000000), dst(4, 4);
    // The right and bottom edges are exclusive, so the clip covers columns and rows 1 and 2.
    HRGN clip = CreateRectRgn(1, 1, 3, 3);
    SelectClipRgn(dst.Dc(), clip);
    // SelectClipRgn copies the region, so the handle can go at once.
    DeleteObject(clip);
    BitBlt(dst.Dc(), 0, 0, 4, 4, src.Dc(), 0, 0, SRCCOPY);
    // Picture marks pixels of the given colour with '#', here the black ones that came from the
    // source.
    EXPECT_EQ(dst.Picture(0), "....\n"
                              ".##.\n"
                              ".##.\n"
                              "....\n");
}

TEST(Blit, MaskBltPicksTheOperationByTheMaskBit)
{
    const BYTE rows[2] = {0x40, 0}; // 0 1 0
    HBITMAP mask = CreateBitmap(3, 1, 1, 1, rows);
    CTestCanvas src(3, 1, 0x111111), dst(3, 1, 0x222222);
    // Foreground (mask 1) copies the source, background (mask 0) keeps the destination.
    const DWORD rop = (0xAA000000u) | SRCCOPY; // MAKEROP4(SRCCOPY, destination)
    // The top byte of rop holds the operation for mask bits of 0. 0xAA is the index of
    // "destination unchanged", the same byte that stands for the destination in the ternary test
    // above.
    EXPECT_TRUE(MaskBlt(dst.Dc(), 0, 0, 3, 1, src.Dc(), 0, 0, mask, 0, 0, rop));
    EXPECT_EQ(dst.Rgb(0, 0), 0x222222u);
    EXPECT_EQ(dst.Rgb(1, 0), 0x111111u);
    EXPECT_EQ(dst.Rgb(2, 0), 0x222222u);
    DeleteObject(mask);
}

TEST(Blit, DibBitsToDeviceCountRowsFromTheBottom)
{
    // A bottom-up 1x2 DIB: the first row in memory is the bottom one.
    const std::uint32_t bits[2] = {0x000001, 0x000002};
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 1;
    // A positive height declares the rows bottom-up, so bits[0] belongs to y = 1.
    bmi.bmiHeader.biHeight = 2;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    CTestCanvas dst(1, 2);
    // The return value is the number of scan lines copied, not a plain TRUE.
    EXPECT_EQ(StretchDIBits(dst.Dc(), 0, 0, 1, 2, 0, 0, 1, 2, bits, &bmi, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(dst.Rgb(0, 0), 2u);
    EXPECT_EQ(dst.Rgb(0, 1), 1u);
}

TEST(Blit, HalftoneAveragesWhenShrinkingAndInterpolatesWhenEnlarging)
{
    CTestCanvas src(2, 1), small(1, 1), large(4, 1);
    src.At(0, 0) = 0x000000;
    src.At(1, 0) = 0x0000C8;
    // The stretch mode belongs to the destination DC, so each of the two canvases needs its own
    // call.
    SetStretchBltMode(small.Dc(), HALFTONE);
    StretchBlt(small.Dc(), 0, 0, 1, 1, src.Dc(), 0, 0, 2, 1, SRCCOPY);
    // The single pixel covers both source pixels: (0 + 0xC8) / 2 = 0x64.
    EXPECT_EQ(small.Rgb(0, 0), 0x000064u);
    SetStretchBltMode(large.Dc(), HALFTONE);
    // Destination centres map to source positions 0.25, 0.75, 1.25 and 1.75, while the source
    // centres lie at 0.5 and 1.5. The outer two clamp to the end colours; the inner two lie 1/4
    // and 3/4 of the way, 200 / 4 = 50 = 0x32 and 150 = 0x96.
    StretchBlt(large.Dc(), 0, 0, 4, 1, src.Dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(large.Rgb(0, 0), 0x000000u) << "the ends keep the source colours";
    EXPECT_EQ(large.Rgb(3, 0), 0x0000C8u);
    EXPECT_EQ(large.Rgb(1, 0), 0x000032u) << "a quarter of the way";
    EXPECT_EQ(large.Rgb(2, 0), 0x000096u);
}

TEST(Blit, RasterOperationsActOnAllThirtyTwoBits)
{
    // Source 0x80102030 over destination 0xC0000000; brushes and pens enter
    // with an alpha byte of 0.
    const struct {
        DWORD rop;
        std::uint32_t expected;
    } blits[] = {
        {SRCCOPY, 0x80102030u}, {SRCINVERT, 0x40102030u}, {SRCPAINT, 0xC0102030u}, {SRCAND, 0x80000000u},
        {NOTSRCCOPY, 0x7FEFDFCFu}, {DSTINVERT, 0x3FFFFFFFu}, {WHITENESS, 0xFFFFFFFFu}, {BLACKNESS, 0u}, {PATCOPY, 0x00FFFFFFu},
    };
    for (const auto& k : blits) {
        // PATCOPY uses the DC's default white brush, since none is selected here; that is why
        // 0x00FFFFFF is expected for it.
        CTestCanvas src(1, 1, 0x80102030u), dst(1, 1, 0xC0000000u);
        BitBlt(dst.Dc(), 0, 0, 1, 1, src.Dc(), 0, 0, k.rop);
        // At() reads the whole 32-bit word, so the top byte is checked too: for SRCINVERT 0x80 ^
        // 0xC0 = 0x40.
        EXPECT_EQ(dst.At(0, 0), k.expected) << std::hex << "rop " << k.rop;
    }
    CTestCanvas dst(2, 1, 0xC0000000u);
    SetROP2(dst.Dc(), R2_NOT);
    MoveToEx(dst.Dc(), 0, 0, nullptr);
    // LineTo leaves out its end point, so one pixel is inverted and pixel 1 is still untouched for
    // the fill below.
    LineTo(dst.Dc(), 1, 0);
    EXPECT_EQ(dst.At(0, 0), 0x3FFFFFFFu) << "binary operations too";
    RECT rc{1, 0, 2, 1};
    FillRect(dst.Dc(), &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(dst.At(1, 0), 0x00FFFFFFu) << "a fill clears the alpha byte";
}

TEST(Blit, AlphaBlendOfWholeRowsKeepsRowOrderOffsetsAndTheClip)
{
    // A bottom-up source into a bottom-up destination, from an offset, with
    // the destination clipped to its first two columns.
    CTestCanvas src(3, 2, 0, false), dst(4, 3, 0xFF000000u, false);
    src.At(1, 0) = 0xFF0000FFu; // opaque blue
    src.At(2, 0) = 0x80800000u; // half red
    src.At(1, 1) = 0x00000000u; // transparent
    src.At(2, 1) = 0xFF00FF00u; // opaque green
    HRGN clip = CreateRectRgn(0, 0, 2, 3);
    SelectClipRgn(dst.Dc(), clip);
    DeleteObject(clip);
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // Source row 0 lands on destination row 1, so the blue pixel (1, 0) is expected at (1, 1).
    // Walking both bitmaps in the wrong row order would put the transparent row there instead.
    ASSERT_TRUE(AlphaBlend(dst.Dc(), 0, 1, 3, 2, src.Dc(), 0, 0, 3, 2, bf));
    EXPECT_EQ(dst.At(1, 1), 0xFF0000FFu);
    EXPECT_EQ(dst.At(1, 2), 0xFF000000u) << "transparent: the destination stays";
    EXPECT_EQ(dst.At(0, 0), 0xFF000000u) << "above the target rectangle";
    EXPECT_EQ(dst.At(2, 1), 0xFF000000u) << "clipped away";
    // Reads from source column 2 and writes to column 0, which the clip still allows. Over opaque
    // black the red stays 0x80 and alpha is 0x80 + 0x7F = 0xFF.
    ASSERT_TRUE(AlphaBlend(dst.Dc(), 0, 0, 1, 1, src.Dc(), 2, 0, 1, 1, bf));
    EXPECT_EQ(dst.At(0, 0), 0xFF800000u) << "half red over black";
}

TEST(Blit, ConstantAlphaRoundsTheWholeMixOnce)
{
    // (S*a + D*(255 - a)) / 255 rounded once: S = 1, D = 2, a = 0x40 gives
    // 2 (rounding each product first would give 1); alpha 0 over 255 gives 191.
    CTestCanvas src(1, 1, 0x00010101u), dst(1, 1, 0xFF020202u);
    const BLENDFUNCTION constant{AC_SRC_OVER, 0, 0x40, 0};
    // Per colour channel: 1 * 64 + 2 * 191 = 446, and 446 / 255 = 1.75 rounds to 2.
    ASSERT_TRUE(AlphaBlend(dst.Dc(), 0, 0, 1, 1, src.Dc(), 0, 0, 1, 1, constant));
    EXPECT_EQ(dst.At(0, 0), 0xBF020202u);
}

TEST(Blit, StretchedAlphaBlendTakesTheNearestSourcePixelAndRoundsEachProduct)
{
    // Nine-grid skins stretch their sides and centres. Each destination pixel
    // takes the source pixel under its centre and blends it premultiplied:
    // D = S*a + D*(1 - Sa*a), each product rounded, the sum saturated.
    auto mul = [](int a, int b) {
        // Rounded a * b / 255 without a division. For 128 * 200: t = 25728, t >> 8 = 100, and
        // (25728 + 100) >> 8 = 100, where the exact quotient is 100.4.
        const int t = a * b + 128;
        return (t + (t >> 8)) >> 8;
    };
    CTestCanvas src(5, 3, 0, false);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const std::uint32_t a = static_cast<std::uint32_t>(40 * x + 60 * y + 15) & 0xFF;
            // The factor x + 2y + 1 reaches at most 9, so c never exceeds a and stays a valid
            // premultiplied value.
            const std::uint32_t c = (a * (x + 2 * y + 1)) / 9;
            src.At(x, y) = (a << 24) | (c << 16) | ((a * 3 / 4) << 8) | (x == 4 ? a + 1 : c / 2); // one channel above alpha
        }
    for (const int sca : {255, 200}) {
        // The first size enlarges the 5 x 3 source, the second shrinks it.
        for (const SIZE to : {SIZE{13, 7}, SIZE{3, 2}}) {
            CTestCanvas dst(16, 10, 0xFF405060u);
            // Two clip rectangles with a gap between them.
            HRGN clip = CreateRectRgn(0, 0, 6, 10), right = CreateRectRgn(8, 2, 16, 10);
            // The union leaves out columns 6 and 7 entirely, and rows 0 and 1 from column 8 on;
            // clipped below states the same thing.
            CombineRgn(clip, clip, right, RGN_OR);
            SelectClipRgn(dst.Dc(), clip);
            DeleteObject(clip);
            DeleteObject(right);
            const BLENDFUNCTION bf{AC_SRC_OVER, 0, static_cast<BYTE>(sca), AC_SRC_ALPHA};
            ASSERT_TRUE(AlphaBlend(dst.Dc(), 1, 1, to.cx, to.cy, src.Dc(), 0, 0, 5, 3, bf));
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 16; ++x) {
                    const bool inside = x >= 1 && x < 1 + to.cx && y >= 1 && y < 1 + to.cy;
                    const bool clipped = (x >= 6 && x < 8) || (x >= 8 && y < 2);
                    std::uint32_t want = 0xFF405060u;
                    if (inside && !clipped) {
                        // The source pixel under the centre of destination pixel i is (2i + 1) * 5
                        // / (2 * width), in whole numbers. At width 3 the columns 0, 1, 2 take
                        // source columns 5/6 = 0, 15/6 = 2 and 25/6 = 4.
                        const int sx = (2 * (x - 1) + 1) * 5 / (2 * to.cx), sy = (2 * (y - 1) + 1) * 3 / (2 * to.cy);
                        const std::uint32_t sv = src.At(sx, sy);
                        // The destination is weighted by the source alpha after scaling by the
                        // constant, not by the stored alpha.
                        const int sa = mul(static_cast<int>(sv >> 24), sca);
                        want = 0;
                        // Alpha is channel 3 and follows the same formula as the colours.
                        for (int k = 0; k < 4; ++k) {
                            const int s = static_cast<int>((sv >> (8 * k)) & 0xFF), d = static_cast<int>((0xFF405060u >> (8 * k)) & 0xFF);
                            want |= static_cast<std::uint32_t>(std::min(255, mul(s, sca) + mul(d, 255 - sa))) << (8 * k);
                        }
                    }
                    ASSERT_EQ(dst.At(x, y), want) << "at " << x << "," << y << " to " << to.cx << "x" << to.cy << " alpha " << sca;
                }
        }
    }
}

// The copy a double buffer ends with: every length (whole vector steps and
// each leftover), any start, source bits kept and alpha forced opaque;
// nothing past the row is touched.
TEST(Blit, OpaqueRowCopyKeepsTheBitsSetsTheAlphaAndStopsAtTheRowEnd)
{
    // The longest run ends at 3 + 70 = 73, inside both buffers, so there are always untouched
    // elements after it to check.
    std::vector<std::uint32_t> src(80), dst(84);
    // Two of three source pixels get a zero top byte and the others keep whatever the product
    // gives, so the alpha must be set rather than copied.
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = static_cast<std::uint32_t>(i * 0x01030507u) & (i % 3 ? 0x00FFFFFFu : 0xFFFFFFFFu);
    for (int offset : {0, 1, 3}) {
        for (int n = 0; n <= 70; ++n) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << " n " << n);
            std::fill(dst.begin(), dst.end(), 0x12345678u);
            GdiCopyOpaqueRow(dst.data() + offset, src.data() + offset, n);
            // The whole buffer is compared, so a write before the start or past the end shows up,
            // and n = 0 must change nothing.
            for (int i = 0; i < static_cast<int>(dst.size()); ++i) {
                const bool inside = i >= offset && i < offset + n;
                ASSERT_EQ(dst[i], inside ? (src[i] | 0xFF000000u) : 0x12345678u) << i;
            }
        }
    }
}

// A one-to-one copy whose source rectangle reaches past its bitmap, under a
// clip of two rectangles: what maps outside the source or the clip stays.
TEST(Blit, OneToOneCopyLeavesWhatFallsOutsideTheSourceOrTheClip)
{
    // Each source pixel encodes its own position, column + 1 in bits 16 and up and row + 1 in the
    // low byte: (2, 3) holds 0x00030004. A misplaced copy therefore shows where it came from.
    CTestCanvas src(6, 5, 0), dst(12, 12, 0x00111111u);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            src.Bits()[y * 6 + x] = 0x00010000u * static_cast<std::uint32_t>(x + 1) + static_cast<std::uint32_t>(y + 1);
    HRGN clip = CreateRectRgn(0, 0, 6, 12);
    HRGN second = CreateRectRgn(8, 3, 12, 7);
    CombineRgn(clip, clip, second, RGN_OR);
    SelectClipRgn(dst.Dc(), clip);
    DeleteObject(clip);
    DeleteObject(second);
    // The source starts one column left of its bitmap and runs past its right and bottom edges,
    // yet the call still succeeds and copies what exists.
    ASSERT_TRUE(BitBlt(dst.Dc(), 2, 1, 9, 9, src.Dc(), -1, 2, SRCCOPY));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Destination (2, 1) corresponds to source (-1, 2), so sx = x - 2 - 1 and sy = y - 1 +
            // 2. Column 2 maps to -1 and rows from 4 on map past the last source row, so both keep
            // the background.
            const int sx = x - 3, sy = y + 1;
            const bool inClip = x < 6 || (x >= 8 && y >= 3 && y < 7);
            const bool inBlit = x >= 2 && x < 11 && y >= 1 && y < 10;
            const bool inSource = sx >= 0 && sx < 6 && sy >= 0 && sy < 5;
            const std::uint32_t want = inClip && inBlit && inSource ? src.Bits()[sy * 6 + sx] : 0x00111111u;
            ASSERT_EQ(dst.Bits()[y * 12 + x], want) << x << "," << y;
        }
}
