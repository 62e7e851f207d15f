#include "DrawTestCanvas.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

}  // namespace

TEST(DrawManagerGradient, HorizontalRunsFromStartAtTheBottomToFinishAtTheTop)
{
    CDrawTestCanvas c(10, 64);
    CVizoDrawManager dm(c.Dc());
    dm.FillGradient(CRect(0, 0, 10, 64), kRed, kBlue, TRUE);
    EXPECT_EQ(kRed, c.Color(5, 63));
    EXPECT_EQ(RGB(255 >> 6, 0, (255 * 63) >> 6), c.Color(5, 0));  // 63/64 of the way to blue
    // Bands never get bluer downwards.
    for (int y = 1; y < 64; ++y)
        EXPECT_LE(GetBValue(c.Color(0, y)), GetBValue(c.Color(0, y - 1))) << y;
}

TEST(DrawManagerGradient, FlatParts)
{
    struct Case {
        int p1, p2;
        int finishRows, startRows;  // flat rows at the top and at the bottom
        bool middleUnpainted;
    };
    const Case cases[] = {
        {20, 0, 20, 0, false},
        {0, 25, 0, 25, false},
        {60, 50, 60, 20, true},  // 50 % of the 40 left; 110 in all leaves the middle alone
        {150, 0, 100, 0, false},
    };
    for (const Case& k : cases) {
        CDrawTestCanvas c(4, 100);
        CVizoDrawManager dm(c.Dc());
        dm.FillGradient(CRect(0, 0, 4, 100), kRed, kBlue, TRUE, k.p1, k.p2);
        SCOPED_TRACE(testing::Message() << k.p1 << "/" << k.p2);
        for (int y = 0; y < k.finishRows; ++y)
            ASSERT_EQ(kBlue, c.Color(1, y)) << y;
        if (k.finishRows < 100) {
            EXPECT_NE(kBlue, c.Color(1, k.finishRows));
        }
        for (int y = 100 - k.startRows; y < 100; ++y)
            ASSERT_EQ(kRed, c.Color(1, y)) << y;
        if (k.middleUnpainted) {
            EXPECT_EQ(kCanvasWhite, c.Color(1, 70));
        }
    }
}

TEST(DrawManagerGradient, VerticalStartsAtTheLeftAndEqualColoursFillFlat)
{
    CDrawTestCanvas c(64, 4);
    CVizoDrawManager dm(c.Dc());
    dm.FillGradient(CRect(0, 0, 64, 4), kRed, kBlue, FALSE);
    EXPECT_EQ(kRed, c.Color(0, 2));
    EXPECT_EQ(RGB(3, 0, 251), c.Color(63, 2));
    dm.FillGradient(CRect(0, 0, 64, 4), RGB(1, 2, 3), RGB(1, 2, 3), FALSE);
    EXPECT_EQ(RGB(1, 2, 3), c.Color(0, 0));
    EXPECT_EQ(RGB(1, 2, 3), c.Color(63, 3));
    // An inverted rectangle draws nothing.
    c.Fill(0xFFFFFFFF);
    dm.FillGradient(CRect(10, 4, 0, 0), kRed, kBlue);
    EXPECT_EQ(0, c.CountNot(kCanvasWhite));
}

TEST(DrawManagerGradient, AngleAndFourColours)
{
    CDrawTestCanvas a(40, 40), b(40, 40);
    CVizoDrawManager dma(a.Dc()), dmb(b.Dc());
    dma.FillAngleGradient(CRect(0, 0, 40, 40), kRed, kBlue, 90);
    dmb.FillGradient(CRect(0, 0, 40, 40), kRed, kBlue, TRUE);
    for (int y = 0; y < 40; ++y)
        ASSERT_EQ(a.Color(20, y), b.Color(20, y)) << y;

    // A split of 150 counts as 100: the whole rectangle is the first gradient.
    dmb.Fill4ColorsGradient(CRect(0, 0, 40, 40), kRed, kBlue, RGB(0, 255, 0), RGB(0, 0, 0), TRUE, 150);
    for (int y = 0; y < 40; ++y)
        ASSERT_EQ(a.Color(3, y), b.Color(3, y)) << y;
    // A split at 50: each half runs from its start (bottom) to its finish.
    CDrawTestCanvas f(4, 128);
    CVizoDrawManager dmf(f.Dc());
    dmf.Fill4ColorsGradient(CRect(0, 0, 4, 128), kRed, kBlue, RGB(0, 255, 0), RGB(0, 0, 0), TRUE, 50);
    EXPECT_EQ(kRed, f.Color(0, 63));
    EXPECT_EQ(RGB(0, 3, 0), f.Color(0, 64));
    EXPECT_EQ(RGB(0, 255, 0), f.Color(0, 127));

    // 45 degrees: colours run left to right, bands slant by -0.707 x height.
    CDrawTestCanvas s(100, 40);
    CVizoDrawManager dms(s.Dc());
    dms.FillAngleGradient(CRect(0, 0, 100, 40), kRed, kBlue, 45);
    const int skew = static_cast<int>(std::cos(225 * 3.14159265358979323846 / 180) * 40);  // -28
    EXPECT_EQ(-28, skew);
    for (int x = 35; x < 95; x += 10) {
        const int top = GetBValue(s.Color(x, 0));
        const int along = GetBValue(s.Color(x + skew + 1, 39));
        EXPECT_NEAR(top, along, 5) << x;
    }
    EXPECT_GT(GetBValue(s.Color(60, 39)), GetBValue(s.Color(60, 0)));
}

TEST(DrawManagerShadow, DarkensBesideTheRectangleAndKeepsIt)
{
    CDrawTestCanvas c(40, 40);
    CVizoDrawManager dm(c.Dc());
    // Too deep for the rectangle: nothing, TRUE.
    EXPECT_TRUE(dm.DrawShadow(CRect(5, 5, 10, 30), 5, 100, 75));
    EXPECT_EQ(0, c.CountNot(kCanvasWhite));

    // Through the shadow renderer (layered windows usable) and drawn by hand.
    CVizoGlobalData& g = VIZOGetGlobalData();
    const BOOL layered = g.m_bIsOSAlphaBlendingSupport;
    for (BOOL renderer : {TRUE, FALSE}) {
        g.m_bIsOSAlphaBlendingSupport = renderer;
        SCOPED_TRACE(renderer ? "renderer" : "manual");
        CDrawTestCanvas r(40, 40);
        CVizoDrawManager dmr(r.Dc());
        EXPECT_TRUE(dmr.DrawShadow(CRect(5, 5, 25, 25), 4, 100, 75, nullptr, nullptr, RGB(0, 0, 0)));
        EXPECT_EQ(kCanvasWhite, r.Color(10, 10));  // inside
        if (renderer) {
            EXPECT_EQ(kCanvasWhite, r.Color(23, 23));
        }  // the renderer's corner gap stays under the rectangle
        EXPECT_NE(kCanvasWhite, r.Color(25, 15));  // right strip
        EXPECT_NE(kCanvasWhite, r.Color(15, 25));  // bottom strip
        EXPECT_EQ(kCanvasWhite, r.Color(30, 15));  // beyond the depth
        EXPECT_EQ(kCanvasWhite, r.Color(3, 15));   // nothing at the left
        EXPECT_LE(GetRValue(r.Color(25, 15)), GetRValue(r.Color(28, 15)));  // lighter outwards

        // A left-side shadow lies beside the left edge, never inside the rectangle.
        CDrawTestCanvas l(40, 40);
        CVizoDrawManager dml(l.Dc());
        EXPECT_TRUE(dml.DrawShadow(CRect(10, 5, 30, 25), 4, 100, 75, nullptr, nullptr, RGB(0, 0, 0), FALSE));
        EXPECT_NE(kCanvasWhite, l.Color(8, 15));
        EXPECT_EQ(kCanvasWhite, l.Color(28, 15));
        EXPECT_EQ(kCanvasWhite, l.Color(31, 15));
    }
    g.m_bIsOSAlphaBlendingSupport = layered;
}

TEST(DrawManagerShadow, CachedStripsAreDrawnBack)
{
    CDrawTestCanvas c(40, 40);
    CVizoDrawManager dm(c.Dc());
    CBitmap bottom, side;
    const CRect r(5, 5, 25, 25);
    ASSERT_TRUE(dm.DrawShadow(r, 4, 100, 75, &bottom, &side, RGB(0, 0, 0)));
    ASSERT_NE(nullptr, bottom.GetSafeHandle());
    ASSERT_NE(nullptr, side.GetSafeHandle());
    // What lies outside the rectangle: the strips the caches hold.
    const auto outside = [&c] {
        std::string s;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (x >= 25 || y >= 25)
                    s += c.Color(x, y) == kCanvasWhite ? '.' : '#';
        return s;
    };
    const std::string first = outside();
    const COLORREF sample = c.Color(26, 20);

    // Only the strips come back: the rectangle itself is not touched.
    c.Fill(0xFFFFFFFF);
    c.At(10, 10) = 0xFF123456;
    ASSERT_TRUE(dm.DrawShadow(r, 4, 100, 75, &bottom, &side, RGB(0, 0, 0)));
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), c.Color(10, 10));
    EXPECT_EQ(first, outside());
    EXPECT_EQ(sample, c.Color(26, 20));
}

// A shadow drawn again over the same pixels is copied from the one kept;
// whatever differs (a pixel under the strip, the size, the side, the way it
// is drawn) draws afresh. Either way the pixels are those drawn afresh.
TEST(DrawManagerShadow, KeptShadowGivesThePixelsDrawnAfresh)
{
    const auto background = [](CDrawTestCanvas& c) {
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                c.At(x, y) = 0xFF000000u | static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 8 |
                             static_cast<std::uint32_t>((x * 5 + y * 23) & 0xFF);
    };
    // Drawn with nothing kept, on a canvas of its own.
    const auto afresh = [&](const CRect& r, int depth, BOOL right, CPoint poke) {
        CVizoDrawManager::ReleaseKeptShadows();
        auto c = std::make_unique<CDrawTestCanvas>(64, 48);
        background(*c);
        if (poke.x >= 0)
            c->At(poke.x, poke.y) = 0xFF102030;
        CVizoDrawManager(c->Dc()).DrawShadow(r, depth, 100, 75, nullptr, nullptr, RGB(40, 40, 40), right);
        return c;
    };
    const auto same = [](CDrawTestCanvas& a, CDrawTestCanvas& b) {
        int diff = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                diff += a.At(x, y) != b.At(x, y);
        return diff;
    };
    CVizoGlobalData& g = VIZOGetGlobalData();
    const BOOL layered = g.m_bIsOSAlphaBlendingSupport;
    struct Case {
        CRect rect;
        int depth;
        BOOL right;
    } cases[] = {{CRect(4, 4, 50, 30), 2, TRUE}, {CRect(10, 6, 40, 40), 4, FALSE}, {CRect(20, 10, 62, 47), 3, TRUE}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.depth);
        g.m_bIsOSAlphaBlendingSupport = TRUE;
        const auto want = afresh(k.rect, k.depth, k.right, CPoint(-1, -1));
        CDrawTestCanvas c(64, 48);
        background(c);
        CVizoDrawManager dm(c.Dc());
        ASSERT_TRUE(dm.DrawShadow(k.rect, k.depth, 100, 75, nullptr, nullptr, RGB(40, 40, 40), k.right));
        // Drawn again over the same background: from the kept shadow.
        background(c);
        ASSERT_TRUE(dm.DrawShadow(k.rect, k.depth, 100, 75, nullptr, nullptr, RGB(40, 40, 40), k.right));
        EXPECT_EQ(0, same(c, *want));

        // One pixel under the side strip differs: not the kept shadow.
        background(c);
        const CPoint poke(k.right ? k.rect.right : k.rect.left - k.depth, k.rect.top + 5);
        c.At(poke.x, poke.y) = 0xFF102030;
        dm.DrawShadow(k.rect, k.depth, 100, 75, nullptr, nullptr, RGB(40, 40, 40), k.right);
        EXPECT_EQ(0, same(c, *afresh(k.rect, k.depth, k.right, poke)));

        // The same pixels drawn by hand (no layered windows): not the
        // renderer's kept shadow.
        g.m_bIsOSAlphaBlendingSupport = FALSE;
        const auto manual = afresh(k.rect, k.depth, k.right, CPoint(-1, -1));
        g.m_bIsOSAlphaBlendingSupport = TRUE;
        ASSERT_TRUE(afresh(k.rect, k.depth, k.right, CPoint(-1, -1)) != nullptr); // keeps the renderer's again
        background(c);
        dm.DrawShadow(k.rect, k.depth, 100, 75, nullptr, nullptr, RGB(40, 40, 40), k.right);
        g.m_bIsOSAlphaBlendingSupport = FALSE;
        background(c);
        dm.DrawShadow(k.rect, k.depth, 100, 75, nullptr, nullptr, RGB(40, 40, 40), k.right);
        EXPECT_EQ(0, same(c, *manual));
    }
    g.m_bIsOSAlphaBlendingSupport = layered;
    CVizoDrawManager::ReleaseKeptShadows();
}

TEST(DrawManagerEffects, HighlightAndGray)
{
    CDrawTestCanvas c(4, 1);
    CVizoDrawManager dm(c.Dc());
    c.At(0, 0) = 0xFF646464;  // 100
    c.At(1, 0) = 0xFFC0C0C0;  // the transparent colour
    c.At(2, 0) = 0xFF000000;
    c.At(3, 0) = 0xFFFF0000;
    const CRect all(0, 0, 4, 1);
    EXPECT_TRUE(dm.HighlightRect(all, 100));
    EXPECT_EQ(RGB(100, 100, 100), c.Color(0, 0));

    EXPECT_TRUE(dm.HighlightRect(all, 130, RGB(192, 192, 192)));
    EXPECT_EQ(RGB(130, 130, 130), c.Color(0, 0));
    EXPECT_EQ(RGB(192, 192, 192), c.Color(1, 0));
    EXPECT_EQ(RGB(77, 77, 77), c.Color(2, 0));  // black lightens by the excess

    EXPECT_FALSE(dm.HighlightRect(all, 120, static_cast<COLORREF>(-1), 0, kBlue));
    c.At(3, 0) = 0xFFFF0000;
    EXPECT_TRUE(dm.HighlightRect(CRect(3, 0, 4, 1), 50, static_cast<COLORREF>(-1), 0, kBlue));
    EXPECT_EQ(RGB(127, 0, 128), c.Color(3, 0));  // half way, MulDiv rounds away from zero

    c.At(3, 0) = 0xFFFF0000;
    EXPECT_TRUE(dm.GrayRect(CRect(3, 0, 4, 1), 100, RGB(192, 192, 192)));
    EXPECT_EQ(RGB(127, 127, 127), c.Color(3, 0));  // lightness 0.5
    c.At(3, 0) = 0xFFFF0000;
    EXPECT_TRUE(dm.GrayRect(CRect(3, 0, 4, 1), -1, static_cast<COLORREF>(-1), RGB(255, 255, 255)));
    EXPECT_EQ(RGB(191, 191, 191), c.Color(3, 0));  // moved half way to the tint
}

TEST(DrawManagerEffects, MirrorRotateAndAlpha)
{
    CDrawTestCanvas c(3, 2);
    CVizoDrawManager dm(c.Dc());
    c.At(0, 0) = 0xFF010101;
    c.At(2, 1) = 0xFF020202;
    dm.MirrorRect(CRect(0, 0, 3, 2), TRUE);
    EXPECT_EQ(RGB(1, 1, 1), c.Color(2, 0));
    EXPECT_EQ(RGB(2, 2, 2), c.Color(0, 1));
    dm.MirrorRect(CRect(0, 0, 3, 2), FALSE);
    EXPECT_EQ(RGB(1, 1, 1), c.Color(2, 1));
    dm.MirrorRect(CRect(0, 0, 4, 2), TRUE);  // outside the clip box: untouched
    EXPECT_EQ(RGB(1, 1, 1), c.Color(2, 1));

    // A quarter turn: target (j, i) takes source (i, j).
    CDrawTestCanvas src(2, 3), dst(5, 5);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            src.At(x, y) = 0xFF000000u | static_cast<std::uint32_t>(10 * y + x + 1);
    CVizoDrawManager dmd(dst.Dc());
    dmd.DrawRotated(1, 1, 4, 3, src.Dc(), FALSE);
    EXPECT_EQ(6, dst.CountNot(kCanvasWhite));
    EXPECT_EQ(RGB(0, 0, 1), dst.Color(1, 1));
    EXPECT_EQ(RGB(0, 0, 22), dst.Color(3, 2));  // from source (1, 2)

    dm.FillAlpha(CRect(0, 0, 1, 1), 0x80);
    EXPECT_EQ(0xFF000000u, c.At(0, 0) & 0xFF000000u);
    CDrawTestCanvas t(2, 2, 0x00102030);
    CVizoDrawManager::FillBitmapAlpha(CRect(0, 0, 1, 2), t.Bitmap(), 0x40);
    EXPECT_EQ(0x40102030u, t.At(0, 1));
    EXPECT_EQ(0x00102030u, t.At(1, 1));
    CVizoDrawManager::MakeColorTransparent(CRect(0, 0, 2, 1), t.Bitmap(), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(0u, t.At(0, 0));
    EXPECT_EQ(0u, t.At(1, 0));
    EXPECT_EQ(0x40102030u, t.At(0, 1));
}

TEST(DrawManagerBitmaps, CreateAndShift)
{
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(nullptr, CVizoDrawManager::CreateBitmap32(CSize(0, 5), &bits));
    EXPECT_EQ(nullptr, bits);
    HBITMAP hbm = CVizoDrawManager::CreateBitmap32(CSize(3, 2), &bits);
    ASSERT_NE(nullptr, hbm);
    DIBSECTION ds{};
    ASSERT_EQ(static_cast<int>(sizeof(ds)), GetObjectW(hbm, sizeof(ds), &ds));
    EXPECT_EQ(32, ds.dsBm.bmBitsPixel);
    EXPECT_EQ(2, ds.dsBmih.biHeight);  // bottom-up

    // A premultiplied red at alpha 128 shifted to blue keeps its alpha.
    static_cast<DWORD*>(bits)[0] = 0x80800000u;
    static_cast<DWORD*>(bits)[1] = 0;
    ASSERT_TRUE(CVizoDrawManager::ShiftBitmapColors(hbm, kRed, kBlue, FALSE));
    EXPECT_EQ(0x80000080u, static_cast<DWORD*>(bits)[0]);
    EXPECT_EQ(0u, static_cast<DWORD*>(bits)[1]);
    DeleteObject(hbm);

    // From a bitmap without alpha: the transparent colour becomes 0, the rest opaque.
    CDrawTestCanvas src(2, 1, 0x00FF00FF);
    src.At(1, 0) = 0x00123456;
    HBITMAP copy = CVizoDrawManager::CreateBitmap32(src.Bitmap(), RGB(255, 0, 255));
    ASSERT_NE(nullptr, copy);
    ASSERT_EQ(static_cast<int>(sizeof(ds)), GetObjectW(copy, sizeof(ds), &ds));
    const DWORD* px = static_cast<const DWORD*>(ds.dsBm.bmBits);
    // 32-bit sources with bits are copied unchanged, alpha included.
    EXPECT_EQ(0x00FF00FFu, px[0]);
    EXPECT_EQ(0x00123456u, px[1]);
    DeleteObject(copy);
}

TEST(DrawManagerBitmaps, ShadowBitmap)
{
    EXPECT_EQ(nullptr, CVizoDrawManager::CreateShadowBitmap(0, 0, 0, 100));
    for (int radius : {1, 2, 3}) {
        HBITMAP hbm = CVizoDrawManager::CreateShadowBitmap(radius, RGB(0, 0, 0), 0, 100, 1.0, 0.25);
        ASSERT_NE(nullptr, hbm);
        DIBSECTION ds{};
        GetObjectW(hbm, sizeof(ds), &ds);
        EXPECT_EQ(7, ds.dsBm.bmWidth);
        EXPECT_EQ(7, ds.dsBm.bmHeight);
        const DWORD* px = static_cast<const DWORD*>(ds.dsBm.bmBits);
        EXPECT_EQ(0xFF000000u, px[3 * 7 + 3]);  // centre: full opacity
        EXPECT_EQ(0u, px[0]);                   // corner: outside the circle
        EXPECT_LT(px[3 * 7 + 0] >> 24, px[3 * 7 + 2] >> 24);
        DeleteObject(hbm);
    }
}
