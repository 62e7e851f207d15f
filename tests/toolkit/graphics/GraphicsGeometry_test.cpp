// Geometries: paths built from points, arcs' centres, shape polygons, and the
// integer polygon form (flattening, its step cap and non-finite input).
#include "RecordingGraphicsManager.h"
#include "VizoComplexGeometry.h"
#include "VizoDrawingHelpers.h"
#include "VizoGeometry.h"
#include "VizoGeometryFlatten.h"
#include "VizoGeometryMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace {

// Points of all figures lie back to back in one list, and sizes holds the point count of each
// figure in order, so a group of a rectangle and a triangle gives sizes {4, 3} over seven points.
struct Polygon {
    std::vector<POINT> points;
    std::vector<int> sizes;
};

// Starts from empty vectors and ignores whatever the call may return, so the tests recognise a
// refused geometry by its empty lists. The constant reference also lets a test pass a temporary
// geometry.
Polygon PolygonOf(const CVizoGeometry& g) {
    Polygon p;
    g.GetPolygonPoints(p.points, p.sizes);
    return p;
}

// The number of points picks the segment kind: four give a start and one cubic Bezier, two give a
// start and one line.
TEST(Geometry, AddPointsBuildsLinesOrBeziers) {
    CVizoPointsArray four;
    // Makes (0, 0), (10, 1), (20, 2) and (30, 3): the first becomes the start, the next two the
    // control points and the last the segment's end, m_point3.
    for (int i = 0; i < 4; ++i) four.Add(CVizoPoint(i * 10, i));
    CVizoComplexGeometry curve;
    curve.AddPoints(four, TRUE);
    EXPECT_EQ(CVizoPoint(0, 0), curve.GetStart());
    // ASSERT rather than EXPECT, because the next line indexes the first segment and must not run
    // on an empty list.
    ASSERT_EQ(1u, curve.GetSegments().size());
    auto* bezier = dynamic_cast<CVizoBezierSegment*>(curve.GetSegments()[0]);
    ASSERT_NE(nullptr, bezier);
    EXPECT_EQ(CVizoPoint(30, 3), bezier->m_point3);

    CVizoPointsArray two;
    two.Add(CVizoPoint(1, 1));
    two.Add(CVizoPoint(5, 5));
    CVizoComplexGeometry line;
    line.AddPoints(two, TRUE);
    ASSERT_EQ(1u, line.GetSegments().size());
    EXPECT_NE(nullptr, dynamic_cast<CVizoLineSegment*>(line.GetSegments()[0]));

    CVizoComplexGeometry noStart;
    noStart.AddLine(CVizoPoint(1, 1));
    EXPECT_TRUE(noStart.IsPathEmpty()) << "segments before a start point are dropped";
}

TEST(Geometry, ArcCentreGrowsRadiiTooSmallForTheChord) {
    CVizoArcSegment arc(CVizoPoint(10, 0), CVizoSize(2, 2), TRUE, TRUE, 0);
    CVizoPoint c;
    // Starts as TRUE so that the FALSE expected below can only have been written by the call. With
    // grown radii the arc is exactly half a turn.
    BOOL large = TRUE;
    double rx = 0, ry = 0;
    EXPECT_TRUE(arc.GetArcCenter(CVizoPoint(0, 0), c, large, rx, ry));
    EXPECT_NEAR(5.0, rx, 1e-9);
    EXPECT_NEAR(5.0, ry, 1e-9);
    EXPECT_NEAR(5.0, c.x, 1e-9);
    EXPECT_NEAR(0.0, c.y, 1e-9);
    EXPECT_FALSE(large);

    // A zero radius cannot be scaled up to fit a chord, so the call fails. It still writes its
    // outputs: rx held 5 from the first arc and must now read 0.
    CVizoArcSegment flat(CVizoPoint(10, 0), CVizoSize(0, 5), TRUE, FALSE, 0);
    EXPECT_FALSE(flat.GetArcCenter(CVizoPoint(0, 0), c, large, rx, ry));
    EXPECT_EQ(0.0, rx);

    // A quarter of a circle of radius 10: the centre lies on the side the flags say.
    CVizoArcSegment quarter(CVizoPoint(10, 10), CVizoSize(10, 10), FALSE, FALSE, 0);
    // The chord is about 14.14, shorter than the diameter of 20, so these radii stay at 10 and
    // both ends must lie exactly that far from the centre.
    EXPECT_TRUE(quarter.GetArcCenter(CVizoPoint(0, 0), c, large, rx, ry));
    EXPECT_NEAR(10.0, std::hypot(c.x, c.y), 1e-6);
    EXPECT_NEAR(10.0, std::hypot(c.x - 10, c.y - 10), 1e-6);
}

TEST(Geometry, PolygonPointsPerKind) {
    CVizoPointsArray tri;
    tri.Add(CVizoPoint(0, 0));
    tri.Add(CVizoPoint(10.5, 0));
    // The halves are chosen to tell rounding rules apart: 10.5 must become 11 and -4.5 must become
    // -5, where truncating or rounding to even would give 10 and -4.
    tri.Add(CVizoPoint(-4.5, 7.4));
    const Polygon closed = PolygonOf(CVizoPolygonGeometry(tri, TRUE));
    ASSERT_EQ(3u, closed.points.size());
    EXPECT_EQ(11, closed.points[1].x);  // half away from zero
    EXPECT_EQ(-5, closed.points[2].x);
    EXPECT_EQ(std::vector<int>{3}, closed.sizes);
    EXPECT_TRUE(PolygonOf(CVizoPolygonGeometry(tri, FALSE)).points.empty()) << "an open polygon has no region";

    // A short Bezier flattens to its ends.
    CVizoComplexGeometry tiny(CVizoPoint(0, 0), TRUE);
    // All four points round to (0, 0), yet two are expected, so a path repeats the equal point
    // where the Bezier begins instead of merging it with the start.
    tiny.AddBezier(CVizoPoint(0.2, 0), CVizoPoint(0.3, 0), CVizoPoint(0.4, 0));
    EXPECT_EQ(2u, PolygonOf(tiny).points.size()) << "start, then the Bezier's own start";

    // Groups append their members' figures.
    CVizoRectangleGeometry rect(CVizoRect(0, 0, 4, 4));
    // The closing flag is left out here; the 3 expected in the group's sizes shows that a polygon
    // is closed by default.
    CVizoPolygonGeometry poly(tri);
    CVizoGeometryGroup group;
    // The group is handed the addresses of locals. They are declared before it, so they are
    // destroyed after it.
    group.AddGeometry(&rect);
    group.AddGeometry(&poly);
    EXPECT_EQ((std::vector<int>{4, 3}), PolygonOf(group).sizes);

    // A degenerate arc leaves the whole path without a polygon.
    CVizoComplexGeometry arcPath(CVizoPoint(0, 0), TRUE);
    arcPath.AddLine(CVizoPoint(5, 0));
    // A horizontal radius of 0 has no centre. The line to (5, 0) before it is valid, but it is
    // dropped with the rest, so callers never get half a path.
    arcPath.AddArc(CVizoPoint(10, 0), 0, 3, TRUE, FALSE);
    EXPECT_TRUE(PolygonOf(arcPath).points.empty());
}

// The cap limits the steps of a single segment to 4096. The 2 added in the checks leaves room for
// the points at a path's ends.
TEST(Geometry, FlatteningIsCappedPerSegment) {
    // A Bezier with a control polygon of 2,000,000 units.
    CVizoComplexGeometry bezier(CVizoPoint(0, 0), TRUE);
    // Each of the three legs is 1e6 units long, so a step per unit would make millions of points;
    // the cap has to widen the steps instead.
    bezier.AddBezier(CVizoPoint(0, 1e6), CVizoPoint(1e6, 1e6), CVizoPoint(1e6, 0));
    const Polygon b = PolygonOf(bezier);
    EXPECT_LE(b.points.size(), 4096u + 2);
    EXPECT_GT(b.points.size(), 1000u) << "still follows the curve";
    // The last point must be the curve's true end: capping makes the steps longer and does not cut
    // the curve short.
    EXPECT_EQ(1000000, b.points.back().x);

    // Arcs take (rx + ry) x pi steps, up to the cap: a large one is no longer 32 chords.
    CVizoComplexGeometry arc(CVizoPoint(0, 0), TRUE);
    // The chord of 2000 equals the diameter, so this is half a turn, and its length is 2000 x pi /
    // 2, about 3142 units.
    arc.AddArc(CVizoPoint(2000, 0), 1000, 1000, TRUE, FALSE);
    const Polygon a = PolygonOf(arc);
    EXPECT_GT(a.points.size(), 1000u);
    EXPECT_LE(a.points.size(), 4096u + 2);

    CVizoComplexGeometry huge(CVizoPoint(0, 0), TRUE);
    // Squaring 1e300 overflows a double to infinity. Whatever the centre comes out as, the call
    // has to return and stay within the cap.
    huge.AddArc(CVizoPoint(1e300, 0), 1e300, 1e300, TRUE, FALSE);
    EXPECT_LE(PolygonOf(huge).points.size(), 4096u + 2);
}

TEST(Geometry, ArcStepsFollowTheArcsOwnLength) {
    // A 12-degree slice edge of a circle of radius 1000 (about 209 units
    // long): a step per unit along it, every point on the circle.
    const double pi = 3.14159265358979323846;
    const double a = 12 * pi / 180;
    CVizoComplexGeometry slice(CVizoPoint(1000, 0), TRUE);
    // The centre is (0, 0). The sine is subtracted because y grows downwards, so the arc runs
    // counter-clockwise on the screen from (1000, 0) to about (978, -208).
    slice.AddArc(CVizoPoint(1000 * std::cos(a), -1000 * std::sin(a)), 1000, 1000, FALSE, FALSE);
    const Polygon p = PolygonOf(slice);
    // The length is 1000 x 12 x pi / 180, about 209. The band around it allows for steps that
    // round onto the same pixel, yet rules out a count based on the whole circle of about 6283
    // units.
    EXPECT_GT(p.points.size(), 150u);
    EXPECT_LT(p.points.size(), 260u);
    // Rounding moves each coordinate by at most 0.5, so a point can leave the circle by no more
    // than about 0.71; the tolerance of 1 covers that.
    for (const POINT& pt : p.points)
        EXPECT_NEAR(std::hypot(static_cast<double>(pt.x), static_cast<double>(pt.y)), 1000.0, 1.0);
    // Consecutive points no more than a step (and its rounding) apart.
    for (size_t i = 1; i < p.points.size(); ++i)
        EXPECT_LE(std::abs(p.points[i].x - p.points[i - 1].x) + std::abs(p.points[i].y - p.points[i - 1].y), 3);
}

// An arc's points as each step's own cosine and sine place them, the way
// the points were always made.
std::vector<POINT> ArcByEachAngle(const CVizoPoint& from, const CVizoArcSegment& arc) {
    // The rounded start is in the list from the outset, so the loop below begins at step 1.
    std::vector<POINT> out{VIZORoundPoint(from)};
    CVizoPoint c;
    BOOL large = FALSE;
    double rx = 0, ry = 0;
    // The result is not tested here: radii left at zero mark the failure, and the empty list
    // returned then matches the empty polygon of a degenerate arc.
    arc.GetArcCenter(from, c, large, rx, ry);
    if (rx <= 0 || ry <= 0) return {};
    constexpr double twoPi = 2 * std::numbers::pi;
    // The y difference is taken the other way round from the x difference, so angles grow
    // counter-clockwise on a screen whose y points down.
    double a1 = VIZONormalizeAngleRadians(SafeAtan2(c.y - from.y, from.x - c.x));
    double a2 = VIZONormalizeAngleRadians(SafeAtan2(c.y - arc.m_point.y, arc.m_point.x - c.x));
    // A clockwise arc runs from the larger angle to the smaller. From 0 to pi clockwise, a1
    // becomes 2 pi and the sweep -pi; counter-clockwise the angles stay and the sweep is +pi.
    if (arc.m_bIsClockwise) {
        if (a1 < a2) a1 += twoPi;
    } else if (a1 > a2) {
        a2 += twoPi;
    }
    // (rx + ry) x pi is the circumference of a circle and an estimate for an ellipse; the fraction
    // scales it to the part swept. VIZOFlattenSteps turns that length into a step count.
    const int n = VIZOFlattenSteps((rx + ry) * std::numbers::pi * (std::fabs(a2 - a1) / twoPi));
    const double step = (a2 - a1) / n;
    // Drops a point equal to the one before it, since neighbouring steps often round to the same
    // pixel. Only direct neighbours are compared, so a pixel met again later stays.
    auto add = [&](const POINT& p) {
        if (out.empty() || out.back().x != p.x || out.back().y != p.y) out.push_back(p);
    };
    // Stops at n - 2 because the exact end is added after the loop. With n = 5 the angles for k =
    // 1, 2 and 3 are used, which makes at most five points with both ends.
    for (int k = 1; k <= n - 2; ++k) {
        // Multiplying by k rather than adding the step each time keeps rounding errors from
        // building up along the arc.
        const double angle = a1 + k * step;
        const double ca = std::cos(angle), sa = std::sin(angle);
        // Distance from the centre to the ellipse at this true angle. With radii 2000 and 2 it is
        // 2000 at angle 0 and 2 at a quarter turn.
        const double rho = rx * ry / std::sqrt(std::pow(ry * ca, 2) + std::pow(rx * sa, 2));
        add(VIZORoundPoint(CVizoPoint(c.x + rho * ca, c.y - rho * sa)));
    }
    // Takes the arc's own end point instead of one computed from a2, so the path ends exactly
    // where the next segment starts.
    add(VIZORoundPoint(arc.m_point));
    return out;
}

// The comparison has no tolerance: one coordinate off by a single unit fails. A faster way of
// stepping along an arc must still round every point as the reference above does.
TEST(Geometry, ArcPointsAreThoseOfEachStepsOwnAngle) {
    struct Case {
        const char* what;
        CVizoPoint from, to;
        double rx, ry;
        BOOL clockwise;
    };
    // In the first four cases the chord is exactly twice the radius along it, so each is half an
    // ellipse and its radii need no growing.
    const Case cases[] = {
        {"large circle at the step cap", {0, 0}, {2000, 0}, 1000, 1000, TRUE},
        {"flat ellipse", {0, 0}, {4000, 0}, 2000, 2, FALSE},
        {"tall ellipse", {0.5, 0.5}, {0.5, 600.5}, 1, 300, TRUE},
        {"far from the origin", {1e7 + 0.5, 1e7}, {1e7 + 300.5, 1e7}, 150, 90, FALSE},
        {"tiny", {0, 0}, {0.5, 0.25}, 0.4, 0.3, FALSE},
    };
    for (const Case& k : cases) {
        CVizoComplexGeometry g(k.from, TRUE);
        g.AddArc(k.to, k.rx, k.ry, k.clockwise, FALSE);
        const std::vector<POINT> want = ArcByEachAngle(k.from, CVizoArcSegment(k.to, CVizoSize(k.rx, k.ry), k.clockwise, FALSE, 0));
        const Polygon got = PolygonOf(g);
        // Sizes are asserted first, because the loop indexes both lists with the same counter.
        ASSERT_EQ(want.size(), got.points.size()) << k.what;
        for (size_t i = 0; i < want.size(); ++i)
            ASSERT_TRUE(want[i].x == got.points[i].x && want[i].y == got.points[i].y) << k.what << ", point " << i;
    }
    // Half turns about a centre on a half pixel: the middle step's angle is
    // pi give or take an ulp, its sine +-1e-16, so that point lies on a
    // rounding edge and its side is the sign of its own sine. The ends and
    // the centre are exact (radii in sixteenths, a vertical chord).
    for (const double r : {20.4375, 40.8125, 81.5, 100.0, 163.0, 326.0, 652.0})
        for (const BOOL clockwise : {FALSE, TRUE})
            for (const double x : {0.5, 7.0}) {
                // The ends lie r below and r above (x, 0.5), which is therefore the centre. A
                // radius of 81.5 puts them at y = 82 and y = -81.
                const CVizoPoint from(x, 0.5 + r), to(x, 0.5 - r);
                CVizoComplexGeometry g(from, TRUE);
                g.AddArc(to, r, r, clockwise, FALSE);
                const std::vector<POINT> want = ArcByEachAngle(from, CVizoArcSegment(to, CVizoSize(r, r), clockwise, FALSE, 0));
                const Polygon got = PolygonOf(g);
                ASSERT_EQ(want.size(), got.points.size()) << "half turn of radius " << r;
                for (size_t i = 0; i < want.size(); ++i)
                    ASSERT_TRUE(want[i].x == got.points[i].x && want[i].y == got.points[i].y)
                        << "half turn of radius " << r << (clockwise ? ", clockwise" : "") << ", point " << i;
            }
    // Arcs of every size and direction, ends on whole, half and quarter pixels.
    std::mt19937 rng(20261218);
    // The generator's seed is fixed, so a failing arc number stands for the same arc when the same
    // build runs again.
    std::uniform_real_distribution<double> radius(0.5, 700), angle(0, 2 * std::numbers::pi);
    std::uniform_int_distribution<int> pixel(-2000, 2000), quarter(0, 3);
    for (int i = 0; i < 1500; ++i) {
        const CVizoPoint c(pixel(rng) + quarter(rng) * 0.25, pixel(rng) + quarter(rng) * 0.25);
        // Every fifth arc is a circle; the others have two independent radii.
        const double rx = radius(rng), ry = i % 5 == 0 ? rx : radius(rng);
        const double a = angle(rng), b = angle(rng);
        // Both ends are placed on one ellipse with these radii, so the radii fit the chord apart
        // from rounding. The arc may still run about the other possible centre, which the
        // reference works out the same way.
        const CVizoPoint from(c.x + rx * std::cos(a), c.y - ry * std::sin(a)), to(c.x + rx * std::cos(b), c.y - ry * std::sin(b));
        const BOOL clockwise = i % 2;
        CVizoComplexGeometry g(from, TRUE);
        g.AddArc(to, rx, ry, clockwise, FALSE);
        const std::vector<POINT> want = ArcByEachAngle(from, CVizoArcSegment(to, CVizoSize(rx, ry), clockwise, FALSE, 0));
        const Polygon got = PolygonOf(g);
        ASSERT_EQ(want.size(), got.points.size()) << "arc " << i;
        for (size_t j = 0; j < want.size(); ++j)
            ASSERT_TRUE(want[j].x == got.points[j].x && want[j].y == got.points[j].y) << "arc " << i << ", point " << j;
    }
}

TEST(Geometry, NonFiniteCoordinatesGiveAnEmptyPolygon) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    CVizoComplexGeometry line(CVizoPoint(0, 0), TRUE);
    line.AddLine(CVizoPoint(10, 0));
    // The bad point comes after two good ones, so this shows the finite part is thrown away too,
    // from the points as well as the sizes.
    line.AddLine(CVizoPoint(nan, 5));
    EXPECT_TRUE(PolygonOf(line).points.empty());
    EXPECT_TRUE(PolygonOf(line).sizes.empty());

    CVizoComplexGeometry bezier(CVizoPoint(0, 0), TRUE);
    // Only a control point is infinite; checking the ends of the curve alone would miss it.
    bezier.AddBezier(CVizoPoint(inf, 0), CVizoPoint(1, 1), CVizoPoint(2, 2));
    EXPECT_TRUE(PolygonOf(bezier).points.empty());

    CVizoComplexGeometry arc(CVizoPoint(0, 0), TRUE);
    arc.AddArc(CVizoPoint(10, 0), inf, 5, TRUE, FALSE);
    EXPECT_TRUE(PolygonOf(arc).points.empty());

    CVizoPointsArray pts;
    pts.Add(CVizoPoint(0, 0));
    pts.Add(CVizoPoint(1, nan));
    pts.Add(CVizoPoint(2, 0));
    // The polygon is closed by default, so the empty result comes from the NaN and not from the
    // rule for open polygons.
    EXPECT_TRUE(PolygonOf(CVizoPolygonGeometry(pts)).points.empty());
    EXPECT_TRUE(PolygonOf(CVizoEllipseGeometry(CVizoEllipse(CVizoPoint(0, 0), inf, 3))).points.empty());
}

TEST(Geometry, ShapePolygonAndStar) {
    // The first vertex lies 1 unit from the centre, so the size gives radii and not the full
    // width.
    CVizoShapePolygonGeometry triangle(CVizoPoint(0, 0), CVizoSize(1, 1), 3);
    EXPECT_FALSE(triangle.IsEmpty());
    EXPECT_NEAR(0.0, triangle.GetStart().x, 1e-12);
    EXPECT_NEAR(-1.0, triangle.GetStart().y, 1e-12) << "points up on the screen";
    // Two segments and the start make three vertices; the closing edge is not stored as a segment.
    EXPECT_EQ(2u, triangle.GetSegments().size());
    // Fewer than three sides is raised to three.
    triangle.SetSides(2);
    EXPECT_EQ(3, triangle.GetSides());

    CVizoShapePolygonGeometry square(CVizoPoint(100, 100), CVizoSize(10, 10), 4);
    // Angles are reduced by whole turns: 405 - 360 = 45.
    square.SetAngle(405);
    EXPECT_DOUBLE_EQ(45.0, square.GetAngle());
    CVizoPointsArray pts;
    ASSERT_TRUE(square.GetPathPoints(pts));
    ASSERT_EQ(4, pts.GetSize());
    // Start angle 0 on an even polygon: (110, 100), turned 45 degrees counter-clockwise.
    EXPECT_NEAR(100 + 10 / std::sqrt(2.0), pts[0].x, 1e-9);
    // 10 / sqrt(2) is about 7.07, so the first vertex is near (107.07, 92.93); y gets smaller
    // because the turn goes up the screen.
    EXPECT_NEAR(100 - 10 / std::sqrt(2.0), pts[0].y, 1e-9);

    CVizoShapeStarGeometry star(CVizoPoint(0, 0), CVizoSize(10, 10), 5, 40);
    ASSERT_TRUE(star.BuildSegments());
    // Ten vertices are the start and nine segments, hence the 1 added.
    EXPECT_EQ(10u, star.GetSegments().size() + 1) << "five outer and five inner vertices";
    // The inner radius is limited to 99, so 150 does not survive.
    star.SetInnerRadius(150);
    EXPECT_DOUBLE_EQ(99.0, star.GetInnerRadius());
    EXPECT_TRUE(star.GetSegments().empty()) << "a change drops the built path";
    // The segments were just dropped, so asking for the polygon has to build them again.
    EXPECT_FALSE(PolygonOf(star).points.empty());
}

TEST(Geometry, ScaleDropsTheNativeObjectAndBoundsNeedAManager) {
    CVizoRectangleGeometry rect(CVizoRect(10, 10, 20, 30));
    // No manager has created the geometry yet, so there is nothing to measure it with and the
    // bounds are null.
    EXPECT_TRUE(rect.GetBoundingRect().IsRectNull());
    CRecordingGraphicsManager m;
    m.CreateGeometry(rect);
    EXPECT_FALSE(rect.GetBoundingRect().IsRectNull());
    rect.Scale(2, 3, CVizoPoint(10, 10));
    EXPECT_EQ(nullptr, rect.GetNative());
    // The point (10, 10) stays in place: right becomes 10 + 10 x 2 = 30 and bottom 10 + 20 x 3 =
    // 70.
    EXPECT_EQ(CVizoRect(10, 10, 30, 70), rect.GetRectangle());
}

TEST(Geometry, SplineThroughPoints) {
    CVizoPointsArray pts;
    pts.Add(CVizoPoint(0, 0));
    pts.Add(CVizoPoint(10, 10));
    pts.Add(CVizoPoint(20, 0));
    CVizoSplineGeometry spline(pts, CVizoSplineGeometry::SplineChord, TRUE);
    // Each of the two spans adds two control points and an end to the first point: 1 + 2 x 3 = 7.
    // The given points therefore sit at indexes 0, 3 and 6.
    ASSERT_EQ(7, spline.GetPoints().GetSize());  // 3n - 2
    EXPECT_EQ(CVizoPoint(10, 10), spline.GetPoints()[3]);
    EXPECT_EQ(CVizoPoint(20, 0), spline.GetPoints()[6]);
    const Polygon p = PolygonOf(spline);
    EXPECT_EQ(1u, p.sizes.size());
    EXPECT_GT(p.points.size(), 10u);
    CVizoPointsArray few;
    few.Add(CVizoPoint(0, 0));
    few.Add(CVizoPoint(1, 1));
    // Two points are too few for a spline, and the list stays empty instead of holding a straight
    // line.
    EXPECT_TRUE(CVizoSplineGeometry(few).GetPoints().empty());
}

}  // namespace
