// Geometries: sinks with arcs, bounds, boolean combinations and bad input.
#include "D2DTestUtil.h"

namespace {

// Builds geometries and checks them by measurement, through their bounds, area and point
// containment, without drawing anything. Path runs a test's callback on a fresh sink, closes it
// and returns the finished geometry, which Bounds and Area then measure untransformed. Results of
// combining geometries are written into a new Path too, so the same helpers can measure them. A
// test about bad input passes closeResult to receive what closing the sink reported.
ComPtr<ID2D1PathGeometry> Path(ID2D1Factory* f, const std::function<void(ID2D1GeometrySink*)>& write, HRESULT* closeResult = nullptr)
{
    ID2D1PathGeometry* p = nullptr;
    EXPECT_EQ(f->CreatePathGeometry(&p), S_OK);
    ID2D1GeometrySink* sink = nullptr;
    EXPECT_EQ(p->Open(&sink), S_OK);
    write(sink);
    // The calls that add figures and segments return nothing, so an error among them first shows
    // in the result of Close.
    const HRESULT hr = sink->Close();
    if (closeResult)
        *closeResult = hr;
    sink->Release();
    return ComPtr<ID2D1PathGeometry>(p, false);
}

D2D1_RECT_F Bounds(ID2D1Geometry* g)
{
    D2D1_RECT_F b{};
    EXPECT_EQ(g->GetBounds(nullptr, &b), S_OK);
    return b;
}

FLOAT Area(ID2D1Geometry* g)
{
    FLOAT a = 0;
    // 0.25 is the flattening tolerance: curves are measured as line segments at most that far from
    // the true shape.
    EXPECT_EQ(g->ComputeArea(nullptr, 0.25f, &a), S_OK);
    return a;
}

} // namespace

// Two circles of radius 10 pass through (10, 0) and (20, 10), centred at (10, 10) and (20, 0). The
// sweep and size flags together choose the arc, so the cases differ in these flags alone.
TEST(D2DGeometry, ArcsInASinkFollowSweepAndSize)
{
    auto f = TestFactory();
    // From the top of a circle of radius 10 about (10, 10) to its right side.
    struct CASE {
        D2D1_SWEEP_DIRECTION sweep;
        D2D1_ARC_SIZE size;
        D2D1_RECT_F bounds;
    } cases[] = {
        {D2D1_SWEEP_DIRECTION_CLOCKWISE, D2D1_ARC_SIZE_SMALL, {10, 0, 20, 10}},
        {D2D1_SWEEP_DIRECTION_COUNTER_CLOCKWISE, D2D1_ARC_SIZE_LARGE, {0, 0, 20, 20}},
        {D2D1_SWEEP_DIRECTION_COUNTER_CLOCKWISE, D2D1_ARC_SIZE_SMALL, {10, 0, 20, 10}}, // the other centre: (20, 0)
    };
    for (const CASE& c : cases) {
        auto p = Path(f.Get(), [&](ID2D1GeometrySink* s) {
            s->BeginFigure(D2D1::Point2F(10, 0), D2D1_FIGURE_BEGIN_FILLED);
            s->AddArc(D2D1::ArcSegment(D2D1::Point2F(20, 10), D2D1::SizeF(10, 10), 0, c.sweep, c.size));
            s->EndFigure(D2D1_FIGURE_END_CLOSED);
        });
        // The closing chord joins the arc's ends, so it cannot widen the bounds; they come from
        // the arc itself.
        const D2D1_RECT_F b = Bounds(p.Get());
        EXPECT_NEAR(b.left, c.bounds.left, 0.05) << c.sweep << c.size;
        EXPECT_NEAR(b.top, c.bounds.top, 0.05);
        EXPECT_NEAR(b.right, c.bounds.right, 0.05);
        EXPECT_NEAR(b.bottom, c.bounds.bottom, 0.05);
        BOOL inside = FALSE;
        // The chord is at y 7 where x is 17, so (17, 3) is above it. It is also about 9.9 from
        // (10, 10), just inside that circle.
        p->FillContainsPoint(D2D1::Point2F(17, 3), D2D1::IdentityMatrix(), &inside);
        // (17, 3) lies between the chord and the small clockwise arc only.
        EXPECT_EQ(inside != FALSE, c.sweep == D2D1_SWEEP_DIRECTION_CLOCKWISE) << c.sweep << c.size;
    }
    // Radii too small for the chord grow to fit: a half circle.
    auto half = Path(f.Get(), [](ID2D1GeometrySink* s) {
        s->BeginFigure(D2D1::Point2F(0, 0), D2D1_FIGURE_BEGIN_FILLED);
        // The ends are 20 apart, so radii of 1 cannot reach and are scaled up to 10.
        s->AddArc(D2D1::ArcSegment(D2D1::Point2F(20, 0), D2D1::SizeF(1, 1), 0, D2D1_SWEEP_DIRECTION_CLOCKWISE, D2D1_ARC_SIZE_SMALL));
        s->EndFigure(D2D1_FIGURE_END_CLOSED);
    });
    // Going clockwise from left to right passes over the top, which is negative y here.
    EXPECT_NEAR(Bounds(half.Get()).top, -10, 0.05);
    EXPECT_NEAR(Area(half.Get()), 3.14159 * 50, 4.0) << "within the flattening tolerance";
}

// Two 10 x 10 squares overlap in 5..10, so each mode has a known area and extent. A circle
// combined with itself then tests flattened curves.
TEST(D2DGeometry, CombineModesAreBooleanOperations)
{
    auto f = TestFactory();
    ID2D1RectangleGeometry *a = nullptr, *b = nullptr;
    ASSERT_EQ(f->CreateRectangleGeometry(D2D1::RectF(0, 0, 10, 10), &a), S_OK);
    ASSERT_EQ(f->CreateRectangleGeometry(D2D1::RectF(5, 0, 15, 10), &b), S_OK);
    struct CASE {
        D2D1_COMBINE_MODE mode;
        float area;
        // Area alone cannot tell intersect from exclude, as both give 50; the horizontal extent
        // does.
        float left, right;
    } cases[] = {
        {D2D1_COMBINE_MODE_UNION, 150, 0, 15},
        {D2D1_COMBINE_MODE_INTERSECT, 50, 5, 10},
        {D2D1_COMBINE_MODE_XOR, 100, 0, 15},
        {D2D1_COMBINE_MODE_EXCLUDE, 50, 0, 5},
    };
    for (const CASE& c : cases) {
        // CombineWithGeometry writes into the open sink and leaves closing it to Path, which does
        // so when the callback returns.
        auto out = Path(f.Get(), [&](ID2D1GeometrySink* s) { EXPECT_EQ(a->CombineWithGeometry(b, c.mode, nullptr, 0.25f, s), S_OK); });
        EXPECT_NEAR(Area(out.Get()), c.area, 0.01) << c.mode;
        EXPECT_NEAR(Bounds(out.Get()).left, c.left, 0.01) << c.mode;
        EXPECT_NEAR(Bounds(out.Get()).right, c.right, 0.01) << c.mode;
    }
    // Curves are flattened within the tolerance: a circle's area.
    ID2D1EllipseGeometry* circle = nullptr;
    ASSERT_EQ(f->CreateEllipseGeometry(D2D1::Ellipse(D2D1::Point2F(0, 0), 100, 100), &circle), S_OK);
    auto inter = Path(f.Get(), [&](ID2D1GeometrySink* s) {
        // Intersecting a shape with itself should give back its area, and it makes the two
        // outlines coincide throughout.
        EXPECT_EQ(circle->CombineWithGeometry(circle, D2D1_COMBINE_MODE_INTERSECT, nullptr, 0.25f, s), S_OK);
    });
    // Chords up to 0.25 inside a circle of radius 100 lose about a third of a percent of its area,
    // within the half percent allowed.
    EXPECT_NEAR(Area(inter.Get()), 3.14159265f * 10000, 3.14159265f * 10000 * 0.005);
    circle->Release();
    a->Release();
    b->Release();
}

// Covers a group with a transformed member, then sinks given a NaN, calls in the wrong order and
// enormous coordinates.
TEST(D2DGeometry, GroupsTransformsAndBadInput)
{
    auto f = TestFactory();
    ID2D1RectangleGeometry* r = nullptr;
    ASSERT_EQ(f->CreateRectangleGeometry(D2D1::RectF(0, 0, 10, 10), &r), S_OK);
    ID2D1TransformedGeometry* moved = nullptr;
    ASSERT_EQ(f->CreateTransformedGeometry(r, D2D1::Matrix3x2F::Translation(20, 0), &moved), S_OK);
    ID2D1Geometry* members[] = {r, moved};
    ID2D1GeometryGroup* group = nullptr;
    ASSERT_EQ(f->CreateGeometryGroup(D2D1_FILL_MODE_WINDING, members, 2, &group), S_OK);
    // The moved square covers 20..30 and does not touch the first, so the areas simply add up to
    // 100 + 100.
    EXPECT_FLOAT_EQ(Bounds(group).right, 30);
    EXPECT_NEAR(Area(group), 200, 0.01);

    // A non-finite point fails the sink and leaves the path empty.
    HRESULT hr = S_OK;
    auto bad = Path(
        f.Get(),
        [](ID2D1GeometrySink* s) {
            s->BeginFigure(D2D1::Point2F(0, 0), D2D1_FIGURE_BEGIN_FILLED);
            // Valid calls follow the NaN on purpose: they must not clear the error that Close
            // reports.
            s->AddLine(D2D1::Point2F(std::numeric_limits<float>::quiet_NaN(), 5));
            s->AddLine(D2D1::Point2F(10, 10));
            s->EndFigure(D2D1_FIGURE_END_CLOSED);
        },
        &hr);
    EXPECT_EQ(hr, D2DERR_BAD_NUMBER);
    const D2D1_RECT_F b = Bounds(bad.Get());
    // Direct2D marks empty bounds by a left edge greater than the right one.
    EXPECT_GT(b.left, b.right) << "empty bounds";
    ID2D1GeometrySink* again = nullptr;
    // A path can be opened once, and a failed sink uses up that chance as well.
    EXPECT_EQ(bad->Open(&again), D2DERR_WRONG_STATE);

    // Figures out of order.
    auto unordered = Path(
        f.Get(), [](ID2D1GeometrySink* s) { s->AddLine(D2D1::Point2F(1, 1)); }, &hr);
    // AddLine came before any BeginFigure, and again Close is what reports it.
    EXPECT_EQ(hr, D2DERR_WRONG_STATE);

    // Hostile Béziers are flattened in bounded time.
    auto huge = Path(f.Get(), [](ID2D1GeometrySink* s) {
        s->BeginFigure(D2D1::Point2F(0, 0), D2D1_FIGURE_BEGIN_FILLED);
        for (int i = 0; i < 64; ++i)
            s->AddBezier(D2D1::BezierSegment(D2D1::Point2F(1e15f, -1e15f), D2D1::Point2F(-1e15f, 1e15f), D2D1::Point2F(1e15f, 1e15f)));
        s->EndFigure(D2D1_FIGURE_END_CLOSED);
    });
    // Neither the result nor the return value is checked; the point is that flattening 64 such
    // curves at a tolerance of 0.25 comes to an end.
    auto result = Path(f.Get(), [&](ID2D1GeometrySink* s) { huge->CombineWithGeometry(r, D2D1_COMBINE_MODE_UNION, nullptr, 0.25f, s); });
    group->Release();
    moved->Release();
    r->Release();
}
