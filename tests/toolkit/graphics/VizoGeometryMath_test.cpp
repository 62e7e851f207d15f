/*
 * Exercises the geometry functions, the vector and the matrix with small inputs whose results can
 * be worked out by hand. Each test builds its own inputs and shares no state with the others.
 * Several functions report through output parameters or rewrite their arguments, so the tests also
 * pin down which argument holds which result and what a miss leaves behind.
 */
#include "VizoGeometryMath.h"
#include "VizoMatrix4x4.h"
#include "VizoVector4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace {
CVizoPointsArray Poly(std::initializer_list<CVizoPoint> pts) {
    CVizoPointsArray a;
    for (const auto& p : pts) a.Add(p);
    return a;
}
}  // namespace

TEST(GeometryMath, FindAndUniquePoints) {
    CVizoPointsArray arr = Poly({{1, 2, 0}, {3, 4, 0}});
    EXPECT_EQ(0, VIZOFindPoint(arr, CVizoPoint(1, 2, 9)));  // z not compared
    EXPECT_FALSE(VIZOAddUniquePoint(arr, CVizoPoint(1, 2, 9)));
    EXPECT_TRUE(VIZOAddUniquePoint(arr, CVizoPoint(5, 6)));
    EXPECT_EQ(3, arr.GetSize());
    EXPECT_EQ(-1, VIZOFindPointInBuffer(arr.data(), CVizoPoint(1, 2), 0));
}

TEST(GeometryMath, SegmentIntersection) {
    CVizoPoint out;
    ASSERT_TRUE(VIZOIntersectSegments({0, 0}, {10, 10}, {0, 10}, {10, 0}, out));
    EXPECT_DOUBLE_EQ(5, out.x);
    EXPECT_DOUBLE_EQ(5, out.y);
    EXPECT_FALSE(VIZOIntersectSegments({0, 0}, {10, 0}, {5, 0}, {15, 0}, out));  // collinear
    EXPECT_FALSE(VIZOIntersectSegments({0, 0}, {1, 1}, {0, 10}, {10, 0}, out));  // short of it
}

TEST(GeometryMath, PolygonOverlapCentre) {
    const auto big = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const auto inner = Poly({{2, 2}, {4, 2}, {4, 4}, {2, 4}});
    CVizoPoint c;
    ASSERT_TRUE(VIZOGetPolygonsIntersectionCenter(inner, big, c));
    EXPECT_DOUBLE_EQ(3, c.x);
    EXPECT_DOUBLE_EQ(3, c.y);
    ASSERT_TRUE(VIZOGetPolygonsIntersectionCenter(big, Poly({{5, 5}, {15, 5}, {15, 15}, {5, 15}}), c));
    EXPECT_DOUBLE_EQ(7.5, c.x);
    EXPECT_FALSE(VIZOGetPolygonsIntersectionCenter(big, Poly({{20, 20}, {30, 20}, {30, 30}}), c));
    EXPECT_FALSE(VIZOGetPolygonsIntersectionCenter(big, CVizoPointsArray(), c));
}

TEST(GeometryMath, TriangleOverlap) {
    const CVizoPoint a[3] = {{0, 0}, {10, 0}, {0, 10}};
    const CVizoPoint b[3] = {{1, 1}, {3, 1}, {1, 3}};
    CVizoPoint out[15];
    int count = -1;
    EXPECT_TRUE(VIZOIntersectTriangles(b, a, out, count));
    EXPECT_EQ(3, count);
    const CVizoPoint far[3] = {{20, 20}, {30, 20}, {20, 30}};
    EXPECT_FALSE(VIZOIntersectTriangles(a, far, out, count));
    // A miss overwrites the 3 from the call before, so a caller can loop over the count without
    // testing the result.
    EXPECT_EQ(0, count);
}

TEST(GeometryMath, PointInShapes) {
    const auto square = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_TRUE(VIZOPtInPolygonArray(square, {5, 5}));
    EXPECT_FALSE(VIZOPtInPolygonArray(square, {15, 5}));
    EXPECT_FALSE(VIZOPtInPolygon(square.data(), 2, {1, 1}));
    const CVizoPoint tri[3] = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_TRUE(VIZOPtInTriangle(tri, {2, 2}));
    EXPECT_FALSE(VIZOPtInTriangle(tri, {8, 8}));
    // (0, 1) lies exactly on the rim, 0/4 + 1/1 = 1, and counts as inside; the next point is
    // within the bounding box but gives 0.9025 + 0.81 = 1.7125.
    EXPECT_TRUE(VIZOPtInEllipse({0, 0}, 2, 1, {0, 1}));
    EXPECT_FALSE(VIZOPtInEllipse({0, 0}, 2, 1, {1.9, 0.9}));
}

TEST(GeometryMath, PieSector) {
    const CVizoRect r(0, 0, 20, 20);
    const double q = std::numbers::pi / 2;
    EXPECT_TRUE(VIZOPtInPieSector(r, 0, q, {15, 15}, 0));    // y down: first quarter is below right
    EXPECT_FALSE(VIZOPtInPieSector(r, 0, q, {5, 5}, 0));
    EXPECT_TRUE(VIZOPtInPieSector(r, 1, 1, {5, 5}, 0));      // start = finish: full turn
    // The hole is a share of the radius: 0.5 of 10 is 5, and this point is only about 0.71 from
    // the centre (10, 10).
    EXPECT_FALSE(VIZOPtInPieSector(r, 0, q, {10.5, 10.5}, 0.5));  // in the hole
    EXPECT_FALSE(VIZOPtInPieSector(r, 0, q, {25, 15}, 0));
}

TEST(GeometryMath, HitTestLine) {
    // The result tells where the hit is: 1 on the body, 2 at the first end, 3 at the second, 0 for
    // a miss. The last argument is the tolerance, so (11, 0), 1 past the end, still hits.
    EXPECT_EQ(1, VIZOHitTestLine({0, 0}, {10, 0}, {5, 1}, 2));
    EXPECT_EQ(0, VIZOHitTestLine({0, 0}, {10, 0}, {5, 5}, 2));
    EXPECT_EQ(3, VIZOHitTestLine({0, 0}, {10, 0}, {11, 0}, 2));
    EXPECT_EQ(2, VIZOHitTestLine({0, 0}, {10, 0}, {-1, 0}, 2));
    EXPECT_EQ(1, VIZOHitTestLine({3, 3}, {3, 3}, {4, 4}, 2));  // a disc
    EXPECT_EQ(0, VIZOHitTestLine({3, 3}, {3, 3}, {5, 5}, 2));
}

TEST(GeometryMath, ClipSegmentSwapsEnds) {
    const CVizoRect r(0, 0, 10, 10);
    CVizoPoint p(5, 5), q(15, 5);
    ASSERT_TRUE(VIZOClipSegmentToRect(r, p, q));
    EXPECT_EQ(CVizoPoint(10, 5), p);  // the clipped q comes back in p
    EXPECT_EQ(CVizoPoint(5, 5), q);
    p = CVizoPoint(-5, 5);
    q = CVizoPoint(5, 5);
    ASSERT_TRUE(VIZOClipSegmentToRect(r, p, q));
    EXPECT_EQ(CVizoPoint(5, 5), p);
    EXPECT_EQ(CVizoPoint(0, 5), q);
    p = CVizoPoint(20, 20);
    q = CVizoPoint(30, 20);
    EXPECT_FALSE(VIZOClipSegmentToRect(r, p, q));
    EXPECT_EQ(1, VIZOGetClipOutcode(r, {-1, 5}) );
    EXPECT_EQ(2 | 8, VIZOGetClipOutcode(r, {11, 11}));
}

TEST(GeometryMath, ClipKeepsCornerToCornerCrossing) {
    // Needs two moves at each end: kept, not reported as outside.
    const CVizoRect r(0, 0, 10, 10);
    // y = 2x - 5: enters through the top edge at x = 2.5, leaves through the bottom at 7.5.
    CVizoPoint p(-1, -7), q(11, 17);
    // Moved to x = 0, the first end is at y = -5 and still above the top, so it has to move again
    // to (2.5, 0); the other goes by (10, 15) to (7.5, 10).
    ASSERT_TRUE(VIZOClipSegmentToRect(r, p, q));
    EXPECT_NEAR(7.5, p.x, 1e-9);
    EXPECT_NEAR(10, p.y, 1e-9);
    EXPECT_NEAR(2.5, q.x, 1e-9);
    EXPECT_NEAR(0, q.y, 1e-9);

    CVizoPoint a(-1, -7), b(11, 17), out1, out2;
    // The two outside pieces come back as a pair each: a to b is the part before the rectangle,
    // out1 to out2 the part after it.
    EXPECT_EQ(2, VIZOExcludeRectFromSegment(r, a, b, &out1, &out2));
    EXPECT_EQ(CVizoPoint(-1, -7), a);
    EXPECT_NEAR(2.5, b.x, 1e-9);
    EXPECT_NEAR(0, b.y, 1e-9);
    EXPECT_NEAR(7.5, out1.x, 1e-9);
    EXPECT_EQ(CVizoPoint(11, 17), out2);
    // A segment that passes a corner without entering stays outside.
    CVizoPoint c(-5, 4), d(4, -5);
    // One end is only left of the rectangle and the other only above it, so no shared outcode bit
    // rejects the segment; the line x + y = -1 just misses the corner.
    EXPECT_FALSE(VIZOClipSegmentToRect(r, c, d));
}

TEST(GeometryMath, ExcludeRectAndBorderCrossing) {
    const CVizoRect r(0, 0, 10, 10);
    CVizoPoint a(5, 5), b(15, 5);
    EXPECT_EQ(1, VIZOExcludeRectFromSegment(r, a, b, nullptr, nullptr));
    EXPECT_EQ(CVizoPoint(10, 5), a);
    CVizoPoint in1(2, 2), in2(3, 3);
    EXPECT_EQ(0, VIZOExcludeRectFromSegment(r, in1, in2, nullptr, nullptr));
    CVizoPoint cross;
    ASSERT_TRUE(VIZOGetRectBorderCrossing(r, {-5, 5}, {5, 5}, cross));
    EXPECT_EQ(CVizoPoint(0, 5), cross);
    EXPECT_FALSE(VIZOGetRectBorderCrossing(r, {1, 1}, {2, 2}, cross));
}

TEST(GeometryMath, AnglesAndNumbers) {
    EXPECT_EQ(0, VIZONormalizeAngle(-360));
    EXPECT_EQ(0.5, VIZONormalizeAngle(720.5));
    EXPECT_EQ(359.5, VIZONormalizeAngle(-0.5));
    EXPECT_NEAR(std::numbers::pi, VIZONormalizeAngleRadians(-std::numbers::pi), 1e-12);
    EXPECT_TRUE(VIZOIsAngleGapWithin(0, 360, FALSE, 0));
    EXPECT_TRUE(VIZOIsAngleGapWithin(10, 10, TRUE, 0.1));
    // From 0 to 359.95 only 0.05 is missing to a full turn, which is within 0.1; from 0 to 0.05
    // the missing part is 359.95.
    EXPECT_TRUE(VIZOIsAngleGapWithin(0, 359.95, TRUE, 0.1));
    EXPECT_FALSE(VIZOIsAngleGapWithin(0, 0.05, TRUE, 0.1));
    // Halves go up, not away from zero: 22.5 becomes 23, but -22.5 becomes -22.
    EXPECT_DOUBLE_EQ(2.3, VIZORoundToDigits(2.25, 1));
    EXPECT_DOUBLE_EQ(-2.2, VIZORoundToDigits(-2.25, 1));
    EXPECT_EQ(1.23456, VIZORoundToDigits(1.23456, -1));
    EXPECT_EQ(5.0, VIZORoundToDigits(5.0, 3));
    EXPECT_EQ(50, VIZOCalcTileSize({100, 50}, 2));
    EXPECT_EQ(0, VIZOCalcTileSize({100, 50}, 0));
    // Even side 1 gives only 4 tiles here, fewer than the 5 asked for, hence 0; below, side 25
    // gives 4 by 2, exactly 8.
    EXPECT_EQ(0, VIZOCalcTileSize({2, 2}, 5));
    EXPECT_EQ(25, VIZOCalcTileSize({100, 50}, 8));
}

TEST(GeometryMath, NormalsAndPlanes) {
    CVizoVector4 n;
    n.CalcNormal({0, 0, 0}, {1, 0, 0}, {1, 1, 0});
    EXPECT_DOUBLE_EQ(0, n.x);
    EXPECT_DOUBLE_EQ(1, std::fabs(n.z));
    const CVizoPoint pts[3] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}};  // the plane z = 1
    CVizoVector4 plane;
    plane.CalcPlane(pts);
    EXPECT_DOUBLE_EQ(0, plane.x);
    EXPECT_DOUBLE_EQ(0, plane.y);
    // A plane's equation may be scaled by any factor, so the test compares z and w: on z = 1, z *
    // 1 + w = 0 gives w = -z whatever the sign.
    EXPECT_DOUBLE_EQ(-plane.z, plane.w);
}

TEST(Matrix4x4, InvertsEveryInvertibleMatrix) {
    // Elimination that divides by the diagonal without swapping rows would divide by zero on this
    // matrix.
    CVizoMatrix4x4 quarterTurn;  // zero diagonal entries
    quarterTurn.m[0][0] = 0; quarterTurn.m[0][1] = 1;
    quarterTurn.m[1][0] = -1; quarterTurn.m[1][1] = 0;
    quarterTurn.m[3][0] = 5; quarterTurn.m[3][1] = -2;
    CVizoMatrix4x4 inverse = quarterTurn;
    ASSERT_TRUE(inverse.Invert());
    CVizoMatrix4x4 product;
    product.Multiply(quarterTurn, inverse);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(i == j ? 1.0 : 0.0, product.m[i][j], 1e-12);
    CVizoPoint p(3, 4, 0), t;
    quarterTurn.TransformPoint(p, t);
    // Input and output are the same object, so no coordinate may be overwritten while it is still
    // needed.
    inverse.TransformPoint(t, t);
    EXPECT_NEAR(3, t.x, 1e-12);
    EXPECT_NEAR(4, t.y, 1e-12);

    CVizoMatrix4x4 singular;
    singular.m[2][2] = 0;
    const CVizoMatrix4x4 before = singular;
    EXPECT_FALSE(singular.Invert());
    // A failed inversion leaves the elements as they were.
    EXPECT_EQ(0, std::memcmp(before.m, singular.m, sizeof before.m));
}
