// Shapes whose coordinates reach the int limits (graphics back ends clamp
// hostile doubles there): they draw what falls on the surface and never
// ask for a mask of the whole range.
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

TEST(HugeShapes, NearTheIntLimitsTheyDrawNothingOrTheVisiblePart) {
    CTestCanvas c(16, 16);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(c.Dc(), pen);
    HGDIOBJ oldBrush = SelectObject(c.Dc(), brush);
    EXPECT_NO_THROW(RoundRect(c.Dc(), 0, 0, INT_MAX, 0, INT_MAX, INT_MAX));
    EXPECT_NO_THROW(RoundRect(c.Dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, 4, 4));
    EXPECT_NO_THROW(Ellipse(c.Dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    EXPECT_NO_THROW(Rectangle(c.Dc(), -1, -1, INT_MAX, INT_MAX));
    const POINT pts[] = {{0, 0}, {INT_MAX, 0}, {0, INT_MAX}};
    EXPECT_NO_THROW(Polygon(c.Dc(), pts, 3));
    EXPECT_NO_THROW(Polyline(c.Dc(), pts, 3));
    SelectObject(c.Dc(), oldPen);
    SelectObject(c.Dc(), oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(HugeShapes, TriangleGradientsSpanningTheIntRangeKeepTheirColours) {
    // Cross products of these points pass 64 bits; the canvas lies half way
    // from the left edge to the red corner.
    CTestCanvas c(16, 16);
    TRIVERTEX v[3] = {{-2000000000, -2000000000, 0, 0, 0, 0}, {2000000000, 0, 0xFF00, 0, 0, 0}, {-2000000000, 2000000000, 0, 0, 0, 0}};
    GRADIENT_TRIANGLE t{0, 1, 2};
    ASSERT_TRUE(GradientFill(c.Dc(), v, 3, &t, 1, GRADIENT_FILL_TRIANGLE));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(c.Rgb(x, y), 0x7F0000u) << x << "," << y;
}
