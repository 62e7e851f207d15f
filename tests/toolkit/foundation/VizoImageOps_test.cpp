// Resampling kernels, the row walker and the whole-bitmap colour operations.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "VizoBitmapColorOps.h"
#include "VizoScanliner.h"
#include "VizoZoomKernel.h"

namespace {

// A top-down (height < 0) or bottom-up 32-bit section whose pixel (x, y) is B=x, G=y, R=7, A=255.
HBITMAP Numbered(int w, int h, bool topDown, int bpp = 32)
{
    // A negative height asks for a top-down section. Pixels are written through the row walker,
    // which counts rows from the top in both layouts, so y means the same thing either way. The
    // caller owns the returned bitmap.
    void* bits = nullptr;
    HBITMAP hbm = VIZOCreateDib(w, topDown ? -h : h, bpp, &bits);
    CVizoScanliner scan(hbm);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* p = scan.Row(y) + x * (bpp / 8);
            p[0] = static_cast<BYTE>(x);
            p[1] = static_cast<BYTE>(y);
            p[2] = 7;
            // A 24-bit pixel has three bytes; writing a fourth would hit the next pixel or the row
            // padding.
            if (bpp == 32)
                p[3] = 255;
        }
    return hbm;
}

double WeightOf(const std::vector<CVizoZoomKernel::Contribution>& list, int source)
{
    for (const auto& c : list)
        if (c.source == source)
            return c.weight;
    // A source pixel missing from the list contributes nothing, so its weight is 0.
    return 0;
}

} // namespace

// Each destination pixel has a list of source pixels with weights. The weights must add up to 1,
// otherwise flat areas would change brightness.
TEST(ZoomKernel, WeightListsSumToOneAndShrinkingWidensTheSupport)
{
    CVizoZoomKernel up;
    up.Create(16, 32, 0, 16, CVizoZoomKernel::Mitchell);
    ASSERT_EQ(32, up.GetCount());
    for (int i = 0; i < 32; ++i) {
        double sum = 0;
        for (const auto& c : up[i])
            sum += c.weight;
        EXPECT_NEAR(1.0, sum, 1e-9) << i;
    }
    // Lanczos3 halving: support 6 source pixels, arguments halved. An inner
    // pixel reaches 6 pixels either side of its centre 2i + 0.5.
    CVizoZoomKernel down;
    down.Create(32, 16, 0, 32, CVizoZoomKernel::Lanczos3);
    // Destination pixel 8 is centred at (8 + 0.5) * 2 - 0.5 = 16.5. Six pixels either way spans
    // 10.5 to 22.5, so the whole pixels 11 to 22 take part.
    const auto& inner = down[8]; // centre 16.5
    EXPECT_EQ(11, inner.front().source);
    EXPECT_EQ(22, inner.back().source);
    double sum = 0;
    for (const auto& c : inner)
        sum += c.weight;
    EXPECT_NEAR(1.0, sum, 1e-9);
    // Comparing a ratio cancels the normalising factor. Pixels 16 and 15 lie 0.5 and 1.5 from the
    // centre, which halving turns into the filter arguments 0.25 and 0.75.
    EXPECT_NEAR(CVizoZoomKernel::FilterValue(5, 0.25) / CVizoZoomKernel::FilterValue(5, 0.75),
                WeightOf(inner, 16) / WeightOf(inner, 15), 1e-9);
}

TEST(ZoomKernel, IndexesOutsideTheAxisReflect)
{
    CVizoZoomKernel k;
    k.Create(4, 4, 0, 4, CVizoZoomKernel::Triangle);
    // Same size with the triangle: each pixel is itself.
    for (int i = 0; i < 4; ++i) {
        // The neighbours lie at distance 1, where the triangle is zero, and such entries are left
        // out of the list.
        ASSERT_EQ(1u, k[i].size());
        EXPECT_EQ(i, k[i][0].source);
    }
    // An offset of -1 reads pixel 1 for index -1 (the edge is not repeated);
    // an offset of +1 reads pixel 3 for index 4 (the edge is repeated).
    k.Create(4, 4, -1, 4, CVizoZoomKernel::Triangle);
    EXPECT_EQ(1, k[0][0].source);
    k.Create(4, 4, 1, 4, CVizoZoomKernel::Triangle);
    EXPECT_EQ(3, k[3][0].source);
    // Mitchell at the left edge: index -1 merges into source 1's weight.
    k.Create(8, 8, 0, 8, CVizoZoomKernel::Mitchell);
    for (const auto& c : k[0])
        EXPECT_GE(c.source, 0);
    // Indexes -1 and 1 both land on source 1, at distance 1 from the centre, so its weight is
    // counted twice. The divisor is the sum of all the weights that are not zero.
    EXPECT_NEAR(2 * CVizoZoomKernel::FilterValue(6, 1.0) / (CVizoZoomKernel::FilterValue(6, 0) + 2 * CVizoZoomKernel::FilterValue(6, 1.0)),
                WeightOf(k[0], 1), 1e-9);
}

// Flat input shows rounding or normalising errors at once, because every output pixel must equal
// the input exactly. Colours stay below the alpha of 128, as premultiplied data requires.
TEST(CellResampler, FlatCellsStayFlatAndAlphaStaysValid)
{
    // A flat premultiplied colour scales to the same colour at every factor.
    for (auto [from, to] : {std::pair{16, 32}, {16, 24}, {32, 16}, {16, 16}}) {
        std::vector<BYTE> src(static_cast<size_t>(from * from * 4));
        for (size_t i = 0; i < src.size(); i += 4) {
            src[i] = 40;
            src[i + 1] = 80;
            src[i + 2] = 120;
            src[i + 3] = 128;
        }
        std::vector<BYTE> dst(static_cast<size_t>(to * to * 4));
        CVizoCellResampler r(from, from, to, to, to < from ? CVizoZoomKernel::Lanczos3 : CVizoZoomKernel::Mitchell);
        r.Resample(src.data(), from * 4, dst.data(), to * 4, 4);
        for (size_t i = 0; i < dst.size(); i += 4) {
            ASSERT_EQ(40, dst[i]) << from << "->" << to;
            ASSERT_EQ(120, dst[i + 2]);
            ASSERT_EQ(128, dst[i + 3]);
        }
    }
    // A hard edge overshoots with Lanczos; the clamp keeps colour <= alpha.
    std::vector<BYTE> edge(32 * 4, 0);
    // The left half is fully transparent black and the right half opaque white, one row high, so
    // the resampling that matters is horizontal.
    for (int x = 16; x < 32; ++x)
        std::fill_n(edge.begin() + x * 4, 4, BYTE(255));
    std::vector<BYTE> out(16 * 4);
    CVizoCellResampler shrink(32, 1, 16, 1, CVizoZoomKernel::Lanczos3);
    shrink.Resample(edge.data(), 32 * 4, out.data(), 16 * 4, 4);
    for (int x = 0; x < 16; ++x)
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(out[x * 4 + c], out[x * 4 + 3]);
}

// Row order in memory depends on the bitmap, but the walker must deliver the top row first in both
// cases. Green holds y, so it identifies the row; Next returns null after the last one.
TEST(Scanliner, WalksTopRowFirstInEitherRowOrderWithinTheOffsetRectangle)
{
    for (bool topDown : {true, false}) {
        SCOPED_TRACE(topDown);
        HBITMAP hbm = Numbered(5, 4, topDown);
        CVizoScanliner scan;
        ASSERT_TRUE(scan.Attach(hbm));
        int rows = 0;
        for (BYTE* row = scan.Begin(); row; row = scan.Next(), ++rows)
            EXPECT_EQ(rows, row[1]);
        EXPECT_EQ(4, rows);
        // An offset of (2, 1) cuts the 5 by 4 bitmap down to 3 by 3 starting at that pixel. An
        // offset of 5 leaves no columns, and Attach refuses it.
        ASSERT_TRUE(scan.Attach(hbm, {2, 1}));
        EXPECT_EQ(3, scan.GetWidth());
        EXPECT_EQ(3, scan.GetHeight());
        EXPECT_EQ(2, scan.Begin()[0]);
        EXPECT_EQ(1, scan.Begin()[1]);
        EXPECT_FALSE(scan.Attach(hbm, {5, 0}));
        ::DeleteObject(hbm);
    }
    HBITMAP mono = ::CreateBitmap(8, 8, 1, 1, nullptr);
    CVizoScanliner none;
    EXPECT_FALSE(none.Attach(mono));
    ::DeleteObject(mono);
}

// When the largest channel exceeds alpha, all three shrink by the same factor, which keeps the
// hue. With 200 against 100 the factor is one half, so 100 and 50 become 50 and 25 although
// neither was above the limit. Equal to alpha is still allowed.
TEST(ColorOps, AlphaClampScalesOnlyColoursAboveAlpha)
{
    const struct {
        BYTE in[3], alpha, out[3];
    } cases[] = {
        {{200, 100, 50}, 100, {100, 50, 25}},
        {{90, 100, 50}, 100, {90, 100, 50}},
        {{255, 255, 255}, 255, {255, 255, 255}},
        {{10, 0, 0}, 0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        BYTE p[3] = {c.in[0], c.in[1], c.in[2]};
        VIZOAlphaClamp(p, c.alpha);
        EXPECT_EQ(c.out[0], p[0]);
        EXPECT_EQ(c.out[1], p[1]);
        EXPECT_EQ(c.out[2], p[2]);
    }
}

TEST(ColorOps, GrayFactorIsLimitedAndTransparentPixelsAreLeft)
{
    // Runs one pixel through the conversion and returns it packed with blue in the low byte.
    // Passing -1 as the transparent colour matches no pixel.
    auto grayOf = [](double factor, COLORREF transparent, BYTE b, BYTE g, BYTE r) {
        void* bits = nullptr;
        HBITMAP hbm = VIZOCreateDib(1, 1, 24, &bits);
        BYTE* p = static_cast<BYTE*>(bits);
        p[0] = b, p[1] = g, p[2] = r;
        EXPECT_TRUE(VIZOGrayBitmap(hbm, transparent, FALSE, factor));
        const int v = p[0] | p[1] << 8 | p[2] << 16;
        ::DeleteObject(hbm);
        return v;
    };
    const int g2 = grayOf(2.0, static_cast<COLORREF>(-1), 10, 50, 100);
    // Factors are held between 0 and 2: 2.5 gives the same as 2, and -1 gives black.
    EXPECT_EQ(g2, grayOf(2.5, static_cast<COLORREF>(-1), 10, 50, 100));
    EXPECT_EQ(0, grayOf(-1, static_cast<COLORREF>(-1), 10, 50, 100));
    // 29.9 + 29.35 + 1.14 = 60.39, truncated to 60 and stored in all three channels.
    const int g1 = static_cast<int>(0.299 * 100 + 0.587 * 50 + 0.114 * 10);
    EXPECT_EQ(g1 | g1 << 8 | g1 << 16, grayOf(1, static_cast<COLORREF>(-1), 10, 50, 100));
    EXPECT_EQ(10 | 50 << 8 | 100 << 16, grayOf(1, RGB(100, 50, 10), 10, 50, 100));
}

TEST(ColorOps, InvertSkipsTransparentPixelsAndKeepsPremultiplication)
{
    HBITMAP hbm = Numbered(2, 1, true);
    CVizoScanliner scan(hbm);
    BYTE* p = scan.Row(0);
    p[3] = 0; // pixel 0 fully transparent: left alone
    p[4] = 10, p[5] = 20, p[6] = 30, p[7] = 100;
    EXPECT_TRUE(VIZOInvertBitmap(hbm, static_cast<COLORREF>(-1)));
    // Inverting would have given 255 for blue and 248 for red.
    EXPECT_EQ(0, p[0]);
    EXPECT_EQ(7, p[2]);
    // 245, 235, 225 at alpha 100: clamped to 100, 95, 91.
    EXPECT_EQ(100, p[4]);
    // 235 * 100 / 245 is 95.9 and 225 * 100 / 245 is 91.8; both are cut down, not rounded.
    EXPECT_EQ(95, p[5]);
    EXPECT_EQ(91, p[6]);
    ::DeleteObject(hbm);
}

TEST(ColorOps, TablesAndTransferCurves)
{
    // The table is three runs of 256 entries, with red in the last one at 512. It starts as the
    // identity, and a strength of 0 must leave it so.
    BYTE table[768], identity[768];
    VIZOInitColorTable(table);
    VIZOInitColorTable(identity);
    EXPECT_EQ(200, table[256 + 200]);
    VIZOColorizeTable(table, RGB(255, 0, 0), 0);
    EXPECT_EQ(0, memcmp(table, identity, sizeof table));
    VIZOColorizeTable(table, RGB(255, 0, 0), 100);
    EXPECT_GT(table[512 + 128], table[128]); // mid grey turns reddish

    CVizoTransferFunction f;
    // Points are added in descending order on purpose: the curve must sort them itself to give a
    // straight line.
    f.AddPoint(255, 255);
    f.AddPoint(0, 0);
    std::vector<double> out;
    f.Calculate(out);
    ASSERT_EQ(256u, out.size());
    for (int i = 0; i < 256; ++i)
        EXPECT_DOUBLE_EQ(i, out[static_cast<size_t>(i)]);
    f.AddPoint(0, 50); // same x replaces
    // The output range clips instead of rescaling: 50 stays 50, while 255 is cut to 100.
    f.SetOutputRange(0, 100);
    f.Calculate(out);
    EXPECT_DOUBLE_EQ(50, out[0]);
    EXPECT_DOUBLE_EQ(100, out[255]);

    // A request for 300 entries is limited to 256, the number of byte values.
    CVizoColorTransfer transfer(300);
    EXPECT_EQ(256, transfer.GetCount());
    transfer.Red().AddPoint(0, 255);
    transfer.Red().AddPoint(255, 0);
    transfer.BuildTable();
    ASSERT_EQ(256u, transfer.GetTable().size());
    EXPECT_EQ(255, transfer.GetTable()[0].rgbRed);
    EXPECT_EQ(0, transfer.GetTable()[255].rgbRed);
    EXPECT_EQ(0, transfer.GetTable()[10].rgbGreen); // no green points: nothing calculated
}

// A 3 by 2 source becomes 2 by 3. Blue holds x and green y, so one corner pixel is enough to tell
// the directions apart. At 24 bits the rows carry padding, 9 bytes in 12, which catches code that
// assumes packed rows.
TEST(ColorOps, RotationTurnsAQuarterEitherWay)
{
    for (int bpp : {32, 24}) {
        HBITMAP src = Numbered(3, 2, false, bpp);
        for (BOOL clockwise : {TRUE, FALSE}) {
            HBITMAP out = VIZORotateBitmap(src, clockwise);
            ASSERT_NE(nullptr, out);
            BITMAP bm = {};
            ::GetObjectW(out, sizeof bm, &bm);
            EXPECT_EQ(2, bm.bmWidth);
            EXPECT_EQ(3, std::abs(bm.bmHeight));
            CVizoScanliner scan(out);
            // Source (x, y) = (2, 0) lands at (1, 2) clockwise, (0, 0) counter-clockwise.
            const BYTE* p = clockwise ? scan.Row(2) + 1 * (bpp / 8) : scan.Row(0);
            EXPECT_EQ(2, p[0]);
            EXPECT_EQ(0, p[1]);
            ::DeleteObject(out);
        }
        ::DeleteObject(src);
    }
}
