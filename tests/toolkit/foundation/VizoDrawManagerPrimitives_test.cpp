#include "DrawTestCanvas.h"
#include "VizoDrawManager.h"
#include "VizoToolBarImages.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kNone = static_cast<COLORREF>(-1);

}  // namespace

TEST(DrawManagerLine, BresenhamAndDashStyles)
{
    CDrawTestCanvas c(12, 4);
    CVizoDrawManager dm(c.Dc());
    dm.DrawLine(0, 0, 3, 1, kBlack);
    EXPECT_EQ("##..........\n"
              "..##........\n"
              "............\n"
              "............\n",
              c.Picture(kCanvasWhite));
    c.Fill(0xFFFFFFFF);
    dm.DrawLine(2, 2, 2, 2, kBlack);
    dm.DrawLine(0, 0, 5, 0, kNone);
    EXPECT_EQ(0, c.CountNot(kCanvasWhite));

    // Which of 10 pixels each dash style draws, by pixel index.
    struct Case {
        int style;
        const char* row;
    };
    const Case cases[] = {{0, "##########"}, {2, "##...##..."}};
    for (const Case& k : cases) {
        c.Fill(0xFFFFFFFF);
        dm.DrawLine(0, 3, 9, 3, kBlack, k.style);
        EXPECT_EQ(std::string(k.row) + "..\n", c.Picture(kCanvasWhite).substr(3 * 13)) << k.style;
    }
    // The other dash rules over one period of 24.
    std::string dash, dashDot, dashDotDot;
    for (int n = 0; n < 24; ++n) {
        dash += CVizoDrawManager::IsDashPixel(1, n) ? '#' : '.';
        dashDot += CVizoDrawManager::IsDashPixel(3, n) ? '#' : '.';
        dashDotDot += CVizoDrawManager::IsDashPixel(4, n) ? '#' : '.';
    }
    EXPECT_EQ("##################......", dash);
    EXPECT_EQ("##########.....###......", dashDot);
    EXPECT_EQ("##########...###...##...", dashDotDot);
    EXPECT_TRUE(CVizoDrawManager::IsDashPixel(1, 24));  // periodic
}

TEST(DrawManagerLine, AntialiasedEndsOnlyWhenSolid)
{
    CDrawTestCanvas solid(12, 5), dashed(12, 5);
    CVizoDrawManager a(solid.Dc()), b(dashed.Dc());
    a.DrawAntialiasedLine(1, 1.5, 9, 2.5, kBlack, 0);
    b.DrawAntialiasedLine(1, 1.5, 9, 2.5, kBlack, 2);
    // The solid line has its end columns; the dashed one only interior
    // steps, of which index 2 (column 4) is a gap of the dot style.
    const auto column = [](CDrawTestCanvas& c, int x) {
        int n = 0;
        for (int y = 0; y < 5; ++y)
            n += c.Color(x, y) != kCanvasWhite;
        return n;
    };
    EXPECT_GT(column(solid, 1), 0);
    EXPECT_GT(column(solid, 9), 0);
    EXPECT_EQ(0, column(dashed, 1));
    EXPECT_EQ(0, column(dashed, 9));
    EXPECT_GT(column(dashed, 2), 0);
    EXPECT_EQ(0, column(dashed, 4));
    EXPECT_GT(column(solid, 4), 0);
    // Coverage of an interior pair adds up to one pixel of ink.
    const int ink = (255 - GetRValue(solid.Color(5, 1))) + (255 - GetRValue(solid.Color(5, 2))) +
                    (255 - GetRValue(solid.Color(5, 3)));
    EXPECT_NEAR(255, ink, 3);
    a.DrawAntialiasedLine(3, 3, 3, 3, kBlack);  // zero length: nothing
}

TEST(DrawManagerShapes, RectFocusRectAndCheckMark)
{
    CDrawTestCanvas c(6, 5);
    CVizoDrawManager dm(c.Dc());
    c.At(2, 2) = 0xFF102030;
    dm.DrawRect(CRect(5, 4, 0, 0), kNone, kBlack);  // corners ordered; no fill shows the background
    EXPECT_EQ("#####.\n"
              "#...#.\n"
              "#.#.#.\n"
              "#####.\n"
              "......\n",
              c.Picture(kCanvasWhite));
    dm.DrawRect(CRect(0, 0, 3, 3), RGB(1, 1, 1), kNone);
    EXPECT_EQ(RGB(1, 1, 1), c.Color(2, 2));
    c.Fill(0xFFFFFFFF);
    dm.DrawRect(CRect(0, 0, 0, 5), kBlack, kBlack);
    EXPECT_EQ(0, c.CountNot(kCanvasWhite));

    dm.DrawFocusRect(CRect(0, 0, 6, 5), kBlack);
    EXPECT_EQ(".#.#.#\n"
              "#....#\n"
              "......\n"
              "#....#\n"
              ".#.#.#\n",
              c.Picture(kCanvasWhite));
    c.Fill(0xFFFFFFFF);
    dm.DrawFocusRect(CRect(1, 1, 2, 2), kBlack);
    EXPECT_EQ(0, c.CountNot(kCanvasWhite));

    CDrawTestCanvas m(12, 12);
    CVizoDrawManager dmm(m.Dc());
    dmm.DrawCheckMark(CRect(1, 2, 10, 9), kBlack, 2);
    EXPECT_NE(kCanvasWhite, m.Color(5, 8));   // the bottom of the tick
    EXPECT_NE(kCanvasWhite, m.Color(9, 2));   // its right arm
    EXPECT_EQ(kCanvasWhite, m.Color(1, 10));  // nothing below the left arm
}

TEST(DrawManagerShapes, EllipseAndArc)
{
    CDrawTestCanvas c(21, 21);
    CVizoDrawManager dm(c.Dc());
    dm.DrawEllipse(CRect(0, 0, 2, 10), kBlack, kBlack);
    EXPECT_EQ(0, c.CountNot(kCanvasWhite));

    dm.DrawEllipse(CRect(0, 0, 21, 21), RGB(0, 0, 255), kBlack);
    EXPECT_EQ(RGB(0, 0, 255), c.Color(10, 10));  // filled
    EXPECT_EQ(kCanvasWhite, c.Color(0, 0));      // corners stay
    EXPECT_EQ(kCanvasWhite, c.Color(20, 20));
    EXPECT_EQ(kBlack, c.Color(10, 0));           // the outline through the extreme points
    EXPECT_EQ(kBlack, c.Color(0, 10));
    EXPECT_EQ(kBlack, c.Color(20, 10));
    // Symmetric about both axes.
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            ASSERT_EQ(c.Color(x, y), c.Color(20 - x, y)) << x << "," << y;

    // Only the visible part is rasterised: the same ellipse, partly off the
    // canvas, keeps its pixels; a huge one fills the canvas it covers.
    CDrawTestCanvas half(21, 11);
    CVizoDrawManager dmh(half.Dc());
    dmh.DrawEllipse(CRect(0, -10, 21, 11), RGB(0, 0, 255), kBlack);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 21; ++x)
            ASSERT_EQ(half.Color(x, y), c.Color(x, y + 10)) << x << "," << y;
    CDrawTestCanvas huge(8, 8);
    CVizoDrawManager dmg(huge.Dc());
    dmg.DrawEllipse(CRect(-15000, -15000, 15000, 15000), RGB(0, 0, 255), kBlack);
    EXPECT_EQ(0, huge.CountNot(RGB(0, 0, 255)));

    // An arc of a flat rectangle is a straight line through its middle, both ends drawn.
    CDrawTestCanvas f(22, 4);
    CVizoDrawManager dmf(f.Dc());
    dmf.DrawArc(CRect(1, 1, 21, 3), 30, 100, FALSE, kBlack);
    EXPECT_EQ("......................\n"
              "......................\n"
              ".#####################\n"
              "......................\n",
              f.Picture(kCanvasWhite));

    // Quarter arcs: 0 to 90 counter-clockwise is the upper right; clockwise, the other three quarters.
    struct Case {
        BOOL clockwise;
        bool upperRight, lowerLeft;
    };
    for (const Case& k : {Case{FALSE, true, false}, Case{TRUE, false, true}}) {
        CDrawTestCanvas a(21, 21);
        CVizoDrawManager dma(a.Dc());
        dma.DrawArc(CRect(0, 0, 21, 21), 0, 90, k.clockwise, kBlack);
        EXPECT_EQ(k.upperRight, a.Color(17, 3) != kCanvasWhite || a.Color(17, 2) != kCanvasWhite || a.Color(17, 4) != kCanvasWhite);
        EXPECT_EQ(k.lowerLeft, a.Color(3, 17) != kCanvasWhite || a.Color(3, 18) != kCanvasWhite || a.Color(3, 16) != kCanvasWhite);
    }
}

// Primitives put their pixels through a work bitmap kept between calls:
// a shape drawn after larger ones, or after one too large to keep, gets
// exactly the pixels (alpha included) it gets drawn first.
TEST(DrawManagerShapes, SamePixelsWhateverWasDrawnBefore)
{
    auto draw = [](CDrawTestCanvas& c) {
        CVizoDrawManager dm(c.Dc());
        c.At(3, 3) = 0xFF102030;  // under a transparent corner of the ellipse's box
        dm.DrawEllipse(CRect(3, 3, 12, 10), kNone, RGB(200, 10, 10));
        dm.DrawRect(CRect(1, 1, 14, 12), kNone, RGB(10, 200, 10));
    };
    CDrawTestCanvas first(16, 14);
    draw(first);

    CDrawTestCanvas big(320, 300);
    CVizoDrawManager dmb(big.Dc());
    dmb.DrawRect(CRect(0, 0, 320, 300), kNone, kBlack);            // sides wider than the shape
    dmb.DrawEllipse(CRect(0, 0, 320, 300), RGB(0, 0, 255), kBlack);  // a box too large to keep
    EXPECT_EQ(RGB(0, 0, 255), big.Color(160, 150));
    EXPECT_EQ(kBlack, big.Color(319, 10));

    CDrawTestCanvas again(16, 14);
    draw(again);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(first.At(x, y), again.At(x, y)) << x << "," << y;
    EXPECT_EQ(0xFF102030u, again.At(3, 3));
    EXPECT_EQ(RGB(10, 200, 10), again.Color(13, 5));
}

TEST(DrawManagerGlass, FillsStayOpaqueAndTheCheckMarkIsDrawnFromLines)
{
    // Plain GDI clears the alpha it touches; on glass the fill keeps it
    // opaque, and an inverted rectangle is ordered instead of skipped.
    struct Case {
        BOOL glass;
        CRect rect;
        bool drawn;
        DWORD alpha;
    };
    const Case cases[] = {{FALSE, CRect(2, 2, 6, 6), true, 0}, {FALSE, CRect(6, 6, 2, 2), false, 0},
                          {TRUE, CRect(6, 6, 2, 2), true, 0xFF000000u}};
    for (const Case& k : cases) {
        CVizoToolBarImages::s_bIsDrawOnGlass = k.glass;
        CDrawTestCanvas c(8, 8, 0x80FFFFFF);
        CVizoDrawManager dm(c.Dc());
        dm.FillGradient(k.rect, RGB(255, 0, 0), RGB(0, 0, 255));
        EXPECT_EQ(k.drawn, c.Color(3, 3) != kCanvasWhite) << k.glass;
        EXPECT_EQ(k.drawn ? k.alpha : 0x80000000u, c.At(3, 3) & 0xFF000000u) << k.glass;
        EXPECT_EQ(0x80FFFFFFu, c.At(0, 0));
    }
    CVizoToolBarImages::s_bIsDrawOnGlass = TRUE;
    CDrawTestCanvas m(14, 14);
    CVizoDrawManager dm(m.Dc());
    dm.DrawCheckMark(CRect(1, 2, 9, 10), kBlack, 2);
    CVizoToolBarImages::s_bIsDrawOnGlass = FALSE;
    // Each stroke twice, the second pass one pixel right and down: the long
    // stroke from (5, 10) to (9, 2) appears again from (6, 11) to (10, 3).
    EXPECT_EQ(kBlack, m.Color(9, 2));
    EXPECT_EQ(kBlack, m.Color(10, 3));
    EXPECT_EQ(kBlack, m.Color(6, 11));
    EXPECT_EQ(kCanvasWhite, m.Color(11, 2));
}

// An outline's sides are copied where the DC maps one to one and blended
// elsewhere; both give the same pixels, alpha included, over any background
// and any clip.
TEST(DrawManagerShapes, OutlineCopiedOrBlendedGivesTheSamePixels)
{
    const std::uint32_t backgrounds[] = {0xFFFFFFFFu, 0x00000000u, 0x80402010u};
    const RECT clips[] = {{0, 0, 20, 16}, {4, 0, 9, 16}, {0, 5, 20, 7}};
    for (std::uint32_t bg : backgrounds)
        for (const RECT& clip : clips) {
            SCOPED_TRACE(testing::Message() << std::hex << bg << std::dec << " clip " << clip.left << "," << clip.top);
            CDrawTestCanvas copied(20, 16, bg), blended(20, 16, bg);
            // An identity world transform: same geometry, not a one-to-one DC.
            ASSERT_TRUE(::SetGraphicsMode(blended.Dc().m_hDC, GM_ADVANCED));
            for (CDrawTestCanvas* c : {&copied, &blended}) {
                ::IntersectClipRect(c->Dc().m_hDC, clip.left, clip.top, clip.right, clip.bottom);
                CVizoDrawManager dm(c->Dc());
                dm.DrawRect(CRect(2, 1, 17, 14), kNone, RGB(10, 200, 30));
                dm.DrawRect(CRect(6, 6, 7, 9), kNone, RGB(250, 1, 2)); // one pixel wide
            }
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 20; ++x)
                    ASSERT_EQ(blended.At(x, y), copied.At(x, y)) << x << "," << y;
            EXPECT_EQ(clip.left <= 2 && clip.top <= 1 ? 0xFF0AC81Eu : bg, copied.At(2, 1));
        }
}
