/*
 * Checks the small value types of the graphics toolkit by building them directly and comparing
 * results, with no window or graphics manager involved. Comparisons are exact where the result has
 * to be reproduced exactly, and use a tolerance where sines, cosines or roots leave rounding
 * residue. The tests build their own objects and can run in any order. The named colour table is
 * the exception: it belongs to the process and stays built once a test has asked for it.
 */
#include "VizoBrush.h"
#include "VizoColor.h"
#include "VizoDrawingHelpers.h"
#include "VizoEllipse.h"
#include "VizoPointsArray.h"
#include "VizoRect.h"
#include "VizoTransformMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(VizoColor, ConversionToColorref) {
    // A COLORREF keeps red in its lowest byte, so pure red is 0x0000FF and pure blue 0xFF0000.
    EXPECT_EQ(0x0000FFu, static_cast<COLORREF>(CVizoColor(1, 0, 0, 1)));
    EXPECT_EQ(0x808080u, static_cast<COLORREF>(CVizoColor(0.5, 0.5, 0.5, 1)));  // 127.5 rounds up
    EXPECT_EQ(0xFF0000u, static_cast<COLORREF>(CVizoColor(-1, 0, 7, 1)));        // clamped
    const CVizoColor fromGdi(RGB(255, 0, 51), 0.5);
    EXPECT_DOUBLE_EQ(1.0, fromGdi.red);
    // The expected value is divided in float and then widened. Dividing 51 by 255 in double gives
    // a result further away than EXPECT_DOUBLE_EQ tolerates.
    EXPECT_DOUBLE_EQ(static_cast<double>(51.0f / 255.0f), fromGdi.blue);
    // FromRGBHex reads red from the high byte, the reverse of a COLORREF: 0x123456 has red 0x12
    // and blue 0x56.
    EXPECT_EQ(CVizoColor(RGB(0x12, 0x34, 0x56), 1.0), CVizoColor::FromRGBHex(0x123456));
    EXPECT_TRUE(CVizoColor().IsNull());
    EXPECT_FALSE(CVizoColor().IsDark());
}

TEST(VizoColor, ToStringAndNamedTable) {
    // A colour the table does not name shows its r/g/b form, before and
    // after the table exists (another suite in this process may build it).
    EXPECT_EQ(L"r:12, g:34, b:56", CVizoColor::FromRGBHex(0x123456).ToString());
    // A default colour gives no text at all, while a colour with components but zero alpha gives
    // "Empty".
    EXPECT_EQ(L"", CVizoColor().ToString());
    EXPECT_EQ(L"Empty", CVizoColor(1, 0, 0, 0).ToString());
    CVizoColor::BuildNamedColors();
    EXPECT_EQ(L"r:12, g:34, b:56", CVizoColor::FromRGBHex(0x123456).ToString());
    EXPECT_EQ(140, CVizoColor::GetNamedColorCount());
    EXPECT_EQ(L"Red", CVizoColor(1, 0, 0, 1).ToString());
    EXPECT_EQ(L"Red ,a: 50%", CVizoColor(1, 0, 0, 0.5).ToString());
    EXPECT_EQ(L"Midnight Blue", CVizoColor::FromRGBHex(0x191970).ToString());
    // Fuchsia and Magenta sit one step apart in red and blue, so a lookup that accepted near
    // matches could swap their names.
    EXPECT_EQ(L"Fuchsia", CVizoColor::FromRGBHex(0xFE00FE).ToString());
    EXPECT_EQ(L"Magenta", CVizoColor::FromRGBHex(0xFF00FF).ToString());
    EXPECT_EQ(RGB(0, 0, 0), CVizoColor::GetNamedColor(0));
    // Index 139 is the last of the 140 entries. Together with index 0 it pins both ends of the
    // table order.
    EXPECT_EQ(RGB(0xFF, 0xF5, 0xEE), CVizoColor::GetNamedColor(139));
}

TEST(VizoColor, Transformations) {
    CVizoColor red(1, 0, 0, 0.4);
    red.ConvertToGray(1);
    // The gray level lands on a whole byte step, 76 of 255, before it is divided back into a
    // fraction. Alpha is left alone.
    EXPECT_DOUBLE_EQ(76 / 255.0, red.red);
    EXPECT_DOUBLE_EQ(0.4, red.alpha);

    CVizoColor white(1, 1, 1, 1), darkBlue(0, 0, 0.3, 0.5);
    white.MakeMonochrome();
    darkBlue.MakeMonochrome();
    // Light turns black and dark turns white, and the expected alpha is 1 even for darkBlue, which
    // started at 0.5.
    EXPECT_EQ(CVizoColor(0, 0, 0, 1), white);
    EXPECT_EQ(CVizoColor(1, 1, 1, 1), darkBlue);

    CVizoColor c(1, 0, 0, 1);
    // The from colour's hue (green, 1/3) is too far from red's (0): unchanged.
    EXPECT_FALSE(c.ReplaceHue(RGB(0, 255, 0), RGB(0, 0, 255)));
    EXPECT_EQ(CVizoColor(1, 0, 0, 1), c);
    // Red lies on the from hue, so its hue moves to that of blue while it stays fully saturated.
    EXPECT_TRUE(c.ReplaceHue(RGB(255, 0, 0), RGB(0, 0, 255)));
    EXPECT_EQ(RGB(0, 0, 255), static_cast<COLORREF>(c));

    CVizoColor black(0, 0, 0, 1);
    black.MakeLighter(0.1);
    // The step is not a plain tenth of the channel range, which would give about 25 instead of 50.
    EXPECT_EQ(RGB(50, 50, 50), static_cast<COLORREF>(black));
    black.MakeLighter(-1.0);  // negative lightens the other way
    EXPECT_EQ(RGB(0, 0, 0), static_cast<COLORREF>(black));
    CVizoColor empty;
    // An empty colour must stay empty through adjustments, or an unset colour would turn into a
    // visible one.
    empty.MakeLighter(0.5);
    empty.InvertColors();
    EXPECT_TRUE(empty.IsNull());

    CVizoColor a(0, 0, 0, 0), b(1, 1, 1, 1);
    a.Interpolate(b, 0.25);
    // The factor weighs the colour being changed, not the argument: 0.25 * 0 + 0.75 * 1 = 0.75.
    EXPECT_DOUBLE_EQ(0.75, a.red);
}

TEST(VizoPoint, RotatesCounterClockwiseOnScreen) {
    CVizoPoint p(10, 0);
    p.Rotate(std::numbers::pi / 2, 0, 0);
    EXPECT_NEAR(0, p.x, 1e-12);
    EXPECT_NEAR(-10, p.y, 1e-12);  // up on the screen
    CVizoPoint centre(5, 5);
    centre.Rotate(1.0, 5, 5);
    // The offset from the pivot is zero, so the result is compared exactly.
    EXPECT_EQ(CVizoPoint(5, 5), centre);
    EXPECT_NE(CVizoPoint(1, 2, 3), CVizoPoint(1, 2, 4));
}

TEST(VizoRect, StoredOrderAndConversions) {
    const CVizoRect r(1.9, 2.5, -3.7, 4.2);  // left, top, right, bottom
    EXPECT_EQ(1.9, r.Left());
    EXPECT_EQ(2.5, r.Top());
    EXPECT_EQ(-3.7, r.Right());
    EXPECT_EQ(4.2, r.Bottom());
    // The stored order other code depends on.
    const double* raw = reinterpret_cast<const double*>(&r);
    // The constructor takes left, top, right, bottom, but memory holds both x values before both y
    // values.
    EXPECT_EQ(1.9, raw[0]);
    EXPECT_EQ(-3.7, raw[1]);
    EXPECT_EQ(2.5, raw[2]);
    EXPECT_EQ(4.2, raw[3]);
    // Conversion cuts towards zero: -3.7 becomes -3, where rounding would give -4.
    const RECT gdi = r;
    EXPECT_EQ(1, gdi.left);
    EXPECT_EQ(2, gdi.top);
    EXPECT_EQ(-3, gdi.right);
    EXPECT_EQ(4, gdi.bottom);
    EXPECT_TRUE(CVizoRect(1, 1, 1, 5).IsRectEmpty());
    EXPECT_TRUE(CVizoRect().IsRectNull());
    // The right edge counts as inside, unlike the Win32 PtInRect, which leaves out the right and
    // bottom edges.
    EXPECT_TRUE(CVizoRect(0, 0, 10, 10).PtInRect(CVizoPoint(10, 0)));
}

TEST(VizoPointsArray, BoundsAndScale) {
    CVizoPointsArray pts;
    EXPECT_TRUE(pts.GetBoundsRect().IsRectNull());
    pts.Add(CVizoPoint(1, 5));
    pts.Add(CVizoPoint(3, 2));
    EXPECT_EQ(CVizoRect(1, 2, 3, 5), pts.GetBoundsRect());
    pts.StoreBoundsRect(CVizoRect(0, 0, 9, 9));
    // A stored rectangle takes precedence over the extent of the points, which is still (1, 2, 3,
    // 5).
    EXPECT_EQ(CVizoRect(0, 0, 9, 9), pts.GetBoundsRect());
    pts.Scale(CVizoPoint(1, 1), 2, 3);
    // Scaling is measured from the given centre: y = 1 + (5 - 1) * 3 = 13, while x sits on the
    // centre and stays 1.
    EXPECT_EQ(CVizoPoint(1, 13), pts[0]);
    EXPECT_EQ(CVizoPoint(5, 4), pts[1]);
}

TEST(VizoTransformMatrix, Setters) {
    CVizoTransformMatrix m;
    EXPECT_TRUE(m.IsEmpty());
    m.SetTranslate(0.5, 0);
    EXPECT_TRUE(m.IsFineOffset());
    m.SetTranslate(2, 3);
    EXPECT_FALSE(m.IsFineOffset());
    EXPECT_EQ((std::vector<double>{1, 0, 0, 1, 2, 3}), m.GetValues());
    // A zero second factor means the same as the first, so this scales both axes by 2.
    m.SetScale(2, 0);
    EXPECT_EQ((std::vector<double>{2, 0, 0, 2, 0, 0}), m.GetValues());
    m.SetRotate(90, 4, 5);
    EXPECT_NEAR(1, m.GetValues()[1], 1e-12);
    EXPECT_NEAR(-1, m.GetValues()[2], 1e-12);
    EXPECT_TRUE(m.HasCenter());
    m.SetSkewX(45);
    // A skew holds four values and no offset, so the six of the rotation must not linger. The
    // tangent of 45 degrees is the 1 in the third slot.
    EXPECT_EQ(4u, m.GetValues().size());
    EXPECT_NEAR(1, m.GetValues()[2], 1e-12);
}

TEST(VizoDrawingHelpers, Numbers) {
    // The standard atan2 gives plus pi for these arguments.
    EXPECT_EQ(-std::numbers::pi, SafeAtan2(0, -1));
    EXPECT_EQ(0, SafeAtan2(-0.0, -0.0 + 1));
    EXPECT_EQ(3, VIZORoundInt(2.5));
    EXPECT_EQ(-3, VIZORoundInt(-2.5));
    // VIZORound takes halves upwards, -2.5 to -2, while VIZORoundInt takes them away from zero, to
    // -3.
    EXPECT_EQ(-2, VIZORound(-2.5));
    EXPECT_EQ(255, VIZOClampByte(300));
    CVizoSize size(10, 20);
    VIZOGetRotatedExtent(90, size);
    EXPECT_NEAR(20, size.cx, 1e-9);
    EXPECT_NEAR(10, size.cy, 1e-9);
    CVizoSize square(10, 10);
    VIZOGetRotatedExtent(45, square);
    // The enclosing width is 10 * cos 45 + 10 * sin 45, about 14.14.
    EXPECT_NEAR(10 * std::sqrt(2.0), square.cx, 1e-9);
    EXPECT_TRUE(CVizoEllipse(CVizoPoint(0, 0), 2, 1).PtInEllipse(CVizoPoint(2, 0)));
    // With a zero radius even the centre is outside, while on a real ellipse the outline itself
    // counts as inside.
    EXPECT_FALSE(CVizoEllipse(CVizoPoint(0, 0), 0, 1).PtInEllipse(CVizoPoint(0, 0)));
}

TEST(VizoRect, IntersectionIsEmptyWithoutOverlap) {
    // Comparisons with NaN are false, so an overlap test phrased as "not apart" would wrongly
    // accept this case.
    const double nan = std::nan("");
    struct Case {
        CVizoRect a, b, out;
        BOOL overlap;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, TRUE},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, FALSE},  // edges only
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 0, 0}, FALSE},
        {{0, 0, 10, 10}, {nan, nan, nan, nan}, {0, 0, 0, 0}, FALSE},
    };
    for (const Case& c : cases) {
        CVizoRect r = c.a;
        EXPECT_EQ(r.IntersectWith(c.b), c.overlap);
        EXPECT_EQ(r, c.out);
        // Starts from unrelated values to show that the target is overwritten even when nothing
        // overlaps.
        CVizoRect s(1, 2, 3, 4);
        s.IntersectRect(c.a, c.b);
        EXPECT_EQ(s, c.out);
    }
}

TEST(VizoPointsArray, OffsetMovesPointsAndStoredBounds) {
    CVizoPointsArray pts;
    pts.Add(CVizoPoint(1, 2, 3));
    pts.Add(CVizoPoint(4, 6));
    pts.StoreBoundsRect(CVizoRect(1, 2, 4, 6));
    pts.Offset(10, -1);
    // The third coordinate keeps its 3, as the offset moves x and y only.
    EXPECT_EQ(pts[0], CVizoPoint(11, 1, 3));
    EXPECT_EQ(pts[1], CVizoPoint(14, 5));
    EXPECT_EQ(pts.GetBoundsRect(), CVizoRect(11, 1, 14, 5));
}

TEST(VizoPointsArray, SizedAndGrownOnDemand) {
    CVizoPointsArray pts(3, 10);
    EXPECT_EQ(pts.GetSize(), 3);
    // Writing at index 5 of 3 points grows the array to 6. The negative index further down changes
    // nothing, and a negative size empties the array.
    pts.SetAtGrow(5, CVizoPoint(7, 8));
    EXPECT_EQ(pts.GetSize(), 6);
    EXPECT_EQ(pts[5], CVizoPoint(7, 8));
    pts.SetAtGrow(-1, CVizoPoint(1, 1));
    EXPECT_EQ(pts.GetSize(), 6);
    pts.SetSize(2);
    EXPECT_EQ(pts.GetSize(), 2);
    pts.SetSize(-4);
    EXPECT_TRUE(pts.empty());
}

TEST(VizoBrush, ClearLeavesNothing) {
    CVizoBrush b(CVizoColor(1, 0, 0), CVizoColor(0, 0, 1), 1, 0.4);
    // Makes sure there is something to clear, or the checks below could pass on a brush that was
    // empty from the start.
    ASSERT_FALSE(b.IsEmpty());
    b.Clear();
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(b.GetOpacity(), 1.0);
    EXPECT_TRUE(b.GetGradientStops().empty());
}
