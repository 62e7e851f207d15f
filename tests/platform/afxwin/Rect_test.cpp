// CRect, CPoint and CSize: the system's rectangle rules and the operators.
#include "Rect.h"

#include <gtest/gtest.h>

namespace {

TEST(RectTest, SetOperationsFollowTheSystemRules)
{
    struct CASE {
        CRect a, b;
        CRect intersect, unite;
        BOOL bIntersects;
    };
    // Overlap takes the larger left and top and the smaller right and bottom. In the second case
    // left is max(0, 10) = 10 and right is min(10, 20) = 10, so no width remains and the result is
    // zeroed.
    const CASE cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}, TRUE},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}, FALSE}, // touching edges do not overlap
        {{0, 0, 10, 10}, {20, 20, 20, 30}, {0, 0, 0, 0}, {0, 0, 10, 10}, FALSE}, // empty operand ignored by union
        {{5, 5, 5, 5}, {5, 5, 5, 5}, {0, 0, 0, 0}, {0, 0, 0, 0}, FALSE},
    };
    for (const CASE& c : cases) {
        CRect r;
        EXPECT_EQ(r.IntersectRect(&c.a, &c.b), c.bIntersects);
        EXPECT_EQ(r, c.intersect);
        EXPECT_EQ(c.a & c.b, c.intersect);
        EXPECT_EQ(c.a | c.b, c.unite);
    }
}

TEST(RectTest, SubtractOnlyWhenTheRestIsARectangle)
{
    CRect r;
    const CRect base(0, 0, 10, 10);
    // Reaches past the base on three sides and down to 4, so one strip from 4 to 10 remains.
    const CRect top(-1, -1, 11, 4);
    EXPECT_TRUE(r.SubtractRect(&base, &top));
    EXPECT_EQ(r, CRect(0, 4, 10, 10));
    const CRect middle(2, 2, 8, 8);
    EXPECT_TRUE(r.SubtractRect(&base, &middle));
    EXPECT_EQ(r, base); // a hole cannot be described: unchanged
    // Nothing remains, so the call answers FALSE and overwrites the value r kept from the step
    // before.
    const CRect all(-5, -5, 20, 20);
    EXPECT_FALSE(r.SubtractRect(&base, &all));
    EXPECT_TRUE(r.IsRectNull());
}

TEST(RectTest, PointsEdgesAndArithmetic)
{
    CRect r(10, 20, 30, 60);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 59))); // right edge outside
    EXPECT_FALSE(r.PtInRect(CPoint(29, 60))); // bottom edge outside
    EXPECT_EQ(r.Size(), CSize(20, 40));
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
    // TopLeft refers into the rectangle: only that corner moves, and right and bottom stay at 30
    // and 60.
    r.TopLeft() = CPoint(0, 0);
    EXPECT_EQ(r, CRect(0, 0, 30, 60));
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(-1, -2, 31, 62));
    // Each member is the amount for its own side, so right goes 31 - 1 = 30 and bottom 62 - 2 =
    // 60.
    r.DeflateRect(CRect(1, 2, 1, 2));
    EXPECT_EQ(r, CRect(0, 0, 30, 60));
    EXPECT_EQ(r + CPoint(5, 5), CRect(5, 5, 35, 65));
    EXPECT_EQ(r - CSize(5, 5), CRect(-5, -5, 25, 55));
    r.MoveToXY(100, 200);
    EXPECT_EQ(r, CRect(100, 200, 130, 260));
    // Left beyond right counts as empty until NormalizeRect swaps the edges.
    CRect n(10, 10, 0, 0);
    EXPECT_TRUE(n.IsRectEmpty());
    n.NormalizeRect();
    EXPECT_EQ(n, CRect(0, 0, 10, 10));
    EXPECT_EQ(CPoint(5, 7) - CPoint(1, 2), CSize(4, 5));
    EXPECT_EQ(CSize(1, 2) + CPoint(3, 4), CPoint(4, 6));
    // Each packed 16-bit half must be sign-extended, or -3 would come back as 65533.
    EXPECT_EQ(CPoint(MAKELPARAM(-3, -4)), CPoint(-3, -4));
    // Scaling rounds half away from zero, as the system's MulDiv.
    EXPECT_EQ(CRect(3, -3, 5, -5).MulDiv(1, 2), CRect(2, -2, 3, -3));
    // MulDiv answers -1 for a zero divisor, so every edge becomes -1.
    EXPECT_EQ(CRect(1, 1, 1, 1).MulDiv(1, 0), CRect(-1, -1, -1, -1));
}

} // namespace
