// The 3D view (rotation, walls, axis edges, projection) and the software
// 3D engine, without a window.
#include <gtest/gtest.h>

#include "RecordingGraphicsManager.h"
#include "VizoChartAxis.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartRotationDrag.h"
#include "VizoChartVisualObject.h"
#include "VizoEngine3D.h"
#include "VizoMatrix.h"
#include "WindowBackend.h"
#include "WindowSystem.h"

#include <cmath>
#include <initializer_list>

namespace {

// Lets a test write its points inline in braces; a point given as two numbers leaves z to the
// CVizoPoint constructor. The list's elements live only as long as the call, so they are copied
// into an array that is returned by value.
CVizoPointsArray Pts(std::initializer_list<CVizoPoint> pts)
{
    CVizoPointsArray out;
    out.assign(pts.begin(), pts.end());
    return out;
}

// TRUE when the call raised the platform's invalid-argument exception.
template <typename F> bool ThrowsInvalidArg(F f)
{
    // The exception is thrown and caught as a pointer, in the MFC manner, so the handler must call
    // Delete() to release it. An exception of another type is not caught here and fails the
    // calling test.
    try {
        f();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

// Declared as a local rather than a gtest fixture class, so a loop can build a fresh chart for
// every case and no rotation or depth carries over. The constructor selects a 3D column type
// before View() is used, and View() dereferences the diagram without a check.
struct Chart3DFixture {
    Chart3DFixture() { chart.SetChartType(ChartCategoryColumn3D, 1, FALSE); }
    CVizoChartDiagram3D& View() { return *chart.GetDiagram3D(); }
    CVizoChartVisualObject chart;
};

} // namespace

TEST(Chart3DEngine, FactoryGivesInitialisedSoftwareEngine)
{
    // Zero, a negative and a positive type number, with and without the window flag, must all end
    // in the same software engine, rendering type 0. The caller owns the returned engine and
    // deletes it inside the loop.
    for (int type : {0, -1, 7}) {
        for (BOOL window : {FALSE, TRUE}) {
            CVizoEngine3D* pEngine = CVizoEngine3D::CreateInstance(type, window);
            ASSERT_NE(pEngine, nullptr);
            EXPECT_EQ(pEngine->GetRenderingType(), 0);
            EXPECT_TRUE(pEngine->IsDepthSortRequired());
            EXPECT_TRUE(pEngine->IsInitialized());
            delete pEngine;
        }
    }
}

TEST(Chart3DEngine, DrawsOnlyBetweenBeginAndEndAndAppliesOpacity)
{
    CRecordingGraphicsManager gm;
    CVizoEngine3D engine;
    const CVizoBrush brush(CVizoColor(1, 0, 0));
    const CVizoPointsArray square = Pts({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    // The same five drawing calls are run in three states: before a frame, inside one and after
    // it. Capturing by reference keeps them on the one engine, so a difference in the record comes
    // from the engine's state.
    auto drawAll = [&] {
        engine.DrawLine(CVizoPoint(0, 0), CVizoPoint(5, 5), brush, 1);
        engine.DrawLines(square, brush, 1);
        engine.DrawPolygon(square, brush, 1);
        engine.FillPolygon(square, brush);
        engine.DrawSide(square[0], square[1], square[2], square[3], brush, brush, 1);
    };
    drawAll();
    EXPECT_TRUE(gm.calls.empty());

    gm.SetOpacityFactor(0.8);
    engine.BeginDraw(&gm);  // -1 leaves the manager's factor alone
    EXPECT_EQ(gm.GetOpacityFactor(), 0.8);
    engine.EndDraw(CVizoRect(), &gm);
    // The second frame expects 0.5 itself, not 0.8 x 0.5 = 0.4: an opacity set on the engine
    // replaces the manager's factor instead of scaling it.
    engine.m_dblOpacity = 0.5;
    EXPECT_EQ(engine.BeginDraw(&gm), &gm);
    EXPECT_EQ(gm.GetOpacityFactor(), 0.5);
    drawAll();
    EXPECT_FALSE(gm.calls.empty());
    engine.EndDraw(CVizoRect(), &gm);
    // Counted after EndDraw, so whatever ending the frame records is already included and the
    // later comparison sees just the calls made outside the frame.
    const size_t n = gm.calls.size();
    drawAll();
    EXPECT_EQ(gm.calls.size(), n);
}

TEST(Chart3DEngine, PolygonFillRoundsHalvesUpwardOrUsesGeometryOnGdi)
{
    const CVizoBrush brush(CVizoColor(0, 0, 1));
    // The three cases together pin the rounding to floor(x + 0.5). Rounding halves to even would
    // turn 2.5 into 2, rounding them away from zero would turn -2.5 into -3, and a plain ceiling
    // would turn 2.4 into 3.
    struct Case {
        double x;
        double left;
    };
    // Halves go upward: 2.5 -> 3, -2.5 -> -2.
    for (const Case& c : {Case{2.5, 3}, Case{-2.5, -2}, Case{2.4, 2}}) {
        SCOPED_TRACE(c.x);
        CRecordingGraphicsManager gm(2);
        CVizoEngine3D engine;
        engine.BeginDraw(&gm);
        engine.FillPolygon(Pts({{c.x, 0.0}, {c.x + 10, 0.0}, {c.x + 10, 10}, {c.x, 10}}), brush);
        const auto rects = gm.Ops("FillRectangle");
        ASSERT_FALSE(rects.empty());
        // The fill may arrive as several rectangles, so the leftmost edge among them is compared.
        // The assertion above guarantees at least one, so the starting value 1e9 cannot survive
        // the loop.
        double left = 1e9;
        for (const RecordedCall& r : rects) left = std::min(left, r.rect.left);
        EXPECT_EQ(left, c.left);
        EXPECT_TRUE(gm.Ops("FillGeometry").empty());
    }
    CRecordingGraphicsManager gdi(CVizoGraphicsManager::KindGDI);
    CVizoEngine3D engine;
    engine.BeginDraw(&gdi);
    engine.FillPolygon(Pts({{0, 0}, {10, 0}, {5, 8}}), brush);
    EXPECT_EQ(gdi.Ops("FillGeometry").size(), 1u);
    // Nothing for an empty list or coordinates past any screen.
    CRecordingGraphicsManager gm(2);
    // The engine from the GDI case is reused; this call points it at gm, so later output is
    // recorded there.
    engine.BeginDraw(&gm);
    engine.FillPolygon(CVizoPointsArray(), brush);
    engine.FillPolygon(Pts({{NAN, 0.0}, {INFINITY, 0.0}, {0, -INFINITY}}), brush);
    // Passes when nothing was recorded; otherwise the left and right of each recorded call must be
    // finite.
    for (const RecordedCall& r : gm.calls) EXPECT_TRUE(std::isfinite(r.rect.left) && std::isfinite(r.rect.right));
}

TEST(Chart3DDiagram, RotationPicksHiddenWallsAndAxisEdges)
{
    struct Case {
        double x, y, persp;
        // X is stored as x + 90 wrapped into 0 to 360: -450 + 90 = -360, which becomes 0. Y is
        // clamped to -90..90 (120 becomes 90) and perspective to 0..1 (2 becomes 1, -1 becomes 0).
        double storedX, storedY, storedPersp;
        // Walls are numbered 0 floor, 1 left, 2 back, 3 right, 4 front. Every row hides one of the
        // pair 1/3 and one of the pair 2/4, and the floor stays visible.
        int hidden1, hidden2, xEdge, yEdge, zEdge;
    };
    // The rows cover all four quarters of x. A boundary belongs to the quarter it opens: 0 hides
    // the same walls as 15, and -450, which is 270 after wrapping, hides the same walls as -30,
    // which is 330.
    const Case cases[] = {
        {15, 15, 0.5, 105, 15, 0.5, 4, 3, 7, 5, 8},
        {0, 120, 2, 90, 90, 1, 4, 3, 7, 5, 8},
        {-30, 15, 0.5, 60, 15, 0.5, 1, 4, 7, 2, 6},
        {90, 15, 0.5, 180, 15, 0.5, 2, 3, 1, 2, 8},  // q = 90 opens the second quarter
        {200, -100, -1, 290, -90, 0, 2, 1, 1, 5, 6},
        {-450, 0, 0.5, 0, 0, 0.5, 1, 4, 7, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
        Chart3DFixture f;
        f.View().SetRotation(c.x, c.y, c.persp);
        EXPECT_DOUBLE_EQ(f.View().GetXRotation(), c.storedX);
        EXPECT_EQ(f.View().GetYRotation(), c.storedY);
        EXPECT_EQ(f.View().GetPerspective(), c.storedPersp);
        for (int w = 0; w < 5; ++w) EXPECT_EQ(f.View().IsWallVisible(w), w != c.hidden1 && w != c.hidden2) << "wall " << w;
        // The arguments are axis ids: 2 for X, 0 for Y and 4 for Z.
        EXPECT_EQ(f.View().FindEdge(2), c.xEdge);
        EXPECT_EQ(f.View().FindEdge(0), c.yEdge);
        EXPECT_EQ(f.View().FindEdge(4), c.zEdge);
    }
    Chart3DFixture f;
    // A wall index out of range simply answers FALSE, while an edge index out of range raises. A
    // box has twelve edges, so 12 is the first bad one.
    EXPECT_FALSE(f.View().IsWallVisible(-1));
    EXPECT_FALSE(f.View().IsWallVisible(5));
    EXPECT_TRUE(ThrowsInvalidArg([&] { f.View().GetEdge(12); }));
    // Turned past 90 the X edge runs from corner 2 to 1, and stays so.
    f.View().SetRotation(100, 15, 0.5);
    // Both rotations are needed, in this order: the corner order set up at 100 must survive the
    // return to 15, so an edge's direction depends on earlier rotations and not just the current
    // one.
    f.View().SetRotation(15, 15, 0.5);
    EXPECT_EQ(f.View().GetEdge(1).m_nFirst, 2);
    // Bars lying across: the X axis takes the upright edge.
    f.View().SetXAxisHorizontal(FALSE);
    // Compare the first row of the table: at the same 15, 15 rotation X had edge 7 and Y had edge
    // 5, and the two are now exchanged.
    EXPECT_EQ(f.View().FindEdge(2), 5);
    EXPECT_EQ(f.View().FindEdge(0), 7);
}

TEST(Chart3DDiagram, HiddenWallsAreTheNearOnes)
{
    // Wall centres in model space: floor, left, back, right, front.
    const CVizoPoint centres[5] = {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}};
    // Two angles from each quarter, with -30 and -80 standing for 330 and 280. This checks the
    // wall choice against computed depth instead of a table of expected numbers.
    for (double x : {15.0, 60.0, 100.0, 170.0, 200.0, 250.0, -30.0, -80.0}) {
        SCOPED_TRACE(x);
        Chart3DFixture f;
        CVizoChartDiagram3D& v = f.View();
        // Depth 1 puts the front and back walls at z = -1 and z = 1, where the centres above place
        // them. At the default 0.1 they would lie much closer to the middle.
        v.SetDepth(1);
        v.SetRotation(x, 15, 0.5);
        v.RecalcLayout(nullptr, CVizoRect(0, 0, 400, 400));
        // Perspective divides by more the farther a point lies.
        double depth[5];
        for (int w = 0; w < 5; ++w) {
            CVizoPoint view;
            // FALSE stops at view space, before projection to the screen, so z can be compared as
            // a distance: smaller is nearer.
            v.ModelToScreen(view, centres[w], CVizoPoint(), FALSE);
            depth[w] = view.z;
        }
        // Starts at 1 because the floor is not one of the side walls being chosen between.
        for (int w = 1; w < 5; ++w)
            for (int b : {v.GetBackWall(0), v.GetBackWall(1)})
                if (!v.IsWallVisible(w)) EXPECT_LT(depth[w], depth[b]) << "hidden " << w << " back " << b;
        // Seen from above: the top of the box is nearer than the floor.
        CVizoPoint top;
        v.ModelToScreen(top, CVizoPoint(0, 1, 0), CVizoPoint(), FALSE);
        EXPECT_LT(top.z, depth[0]);
        // Up in the model is up on the screen.
        CVizoPoint up, down;
        v.ModelToScreen(up, CVizoPoint(0, 1, 0));
        v.ModelToScreen(down, CVizoPoint(0, -1, 0));
        EXPECT_LT(up.y, down.y);
    }
}

TEST(Chart3DDiagram, DepthAndZoomStayInRange)
{
    Chart3DFixture f;
    CVizoChartDiagram3D& v = f.View();
    EXPECT_EQ(v.GetDepth(), 0.1);
    EXPECT_DOUBLE_EQ(v.GetCorner(0).z, 0.1);
    v.SetDepth(0.005);
    EXPECT_EQ(v.GetDepth(), 0.01);
    // Corners 0 and 4 lie on opposite sides of z = 0, so the box is twice as thick as the depth
    // value.
    EXPECT_DOUBLE_EQ(v.GetCorner(4).z, -0.01);
    // The same depth again rebuilds nothing.
    v.RecalcLayout(nullptr, CVizoRect(0, 0, 400, 300));
    EXPECT_FALSE(v.m_bDirty);
    // The value matches the stored, already clamped depth, so the layout stays clean. Setting 2
    // below clamps to 1, which differs from 0.01, and marks it dirty.
    v.SetDepth(0.01);
    EXPECT_FALSE(v.m_bDirty);
    v.SetDepth(2);
    EXPECT_EQ(v.GetDepth(), 1.0);
    EXPECT_TRUE(v.m_bDirty);
    v.SetZoom(20);
    EXPECT_EQ(v.GetZoom(), 10.0);
    v.SetZoom(0);
    EXPECT_EQ(v.GetZoom(), 0.1);
    // NaN compares false with both limits, so clamping by comparison alone would let it through;
    // it falls back to 1.
    v.SetZoom(NAN);
    EXPECT_EQ(v.GetZoom(), 1.0);
}

TEST(Chart3DDiagram, ProjectionFitsThePlotAndInverts)
{
    // One wide and one tall area, so that either direction can be the one that limits the fit.
    for (const CVizoRect& rect : {CVizoRect(10, 20, 610, 420), CVizoRect(0, 0, 200, 500)}) {
        Chart3DFixture f;
        CVizoChartDiagram3D& v = f.View();
        v.RecalcLayout(nullptr, rect);
        const CVizoPointsArray& corners = v.GetScreenCorners();
        ASSERT_EQ(corners.size(), 8u);
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (const CVizoPoint& pt : corners) {
            minX = std::min(minX, pt.x), maxX = std::max(maxX, pt.x);
            minY = std::min(minY, pt.y), maxY = std::max(maxY, pt.y);
        }
        const CVizoRect& plot = v.m_rectPlot;
        EXPECT_GE(minX, plot.left - 1e-6);
        EXPECT_LE(maxX, plot.right + 1e-6);
        EXPECT_GE(minY, plot.top - 1e-6);
        EXPECT_LE(maxY, plot.bottom + 1e-6);
        // The box fills the plot in one direction at least.
        EXPECT_TRUE(std::fabs((maxX - minX) - plot.Width()) < 1e-6 || std::fabs((maxY - minY) - plot.Height()) < 1e-6);
        // A plot taller than wide scales x and y alike.
        if (plot.Height() > plot.Width()) EXPECT_DOUBLE_EQ(v.m_matScale.m[0][0], v.m_matScale.m[1][1]);
        // Screen back to view space.
        const CVizoPoint centre((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2);
        CVizoPoint view, screen;
        v.ModelToScreen(view, v.GetCorner(3), centre, FALSE);
        v.ModelToScreen(screen, v.GetCorner(3), centre, TRUE);
        // The inverse needs the same centre that was used for projecting. Depth is not compared,
        // only x and y.
        const CVizoPoint back = v.ScreenToView(screen, centre);
        EXPECT_NEAR(back.x, view.x, 1e-9);
        EXPECT_NEAR(back.y, view.y, 1e-9);
        // The axes sit on their edges' screen corners.
        CVizoPoint s, e;
        f.chart.GetChartAxis(4)->GetAxisPoints(s, e);
        EXPECT_EQ(s, corners[v.GetEdge(v.FindEdge(4)).m_nFirst]);
    }
}

TEST(Chart3DDiagram, ThinWallsDrawFloorAndTwoPlanesBesideTheAxes)
{
    Chart3DFixture f;
    for (int id : {0, 2}) f.chart.ShowAxis(id, TRUE, TRUE);
    CVizoChartDiagram3D& v = f.View();
    EXPECT_TRUE(v.m_bThickWalls) << "walls are solids unless asked";
    v.m_bThickWalls = FALSE;
    v.RecalcLayout(nullptr, CVizoRect(0, 0, 400, 300));
    CRecordingGraphicsManager gm;
    v.BeginDraw(&gm);
    v.DrawWalls(&gm);
    v.EndDraw(CVizoRect(), &gm);
    EXPECT_FALSE(gm.Ops("FillRectangle").empty());  // the floor
    // Baseline with both axes shown, when the edges beneath them are left out; the count with the
    // axes hidden must exceed it.
    const size_t lines = gm.Ops("DrawLine").size();
    EXPECT_GT(lines, 0u);
    // Hiding the axes lets the planes draw the edges under them too.
    for (int id : {0, 2}) f.chart.ShowAxis(id, FALSE);
    CRecordingGraphicsManager gm2;
    v.BeginDraw(&gm2);
    v.DrawWalls(&gm2);
    v.EndDraw(CVizoRect(), &gm2);
    EXPECT_GT(gm2.Ops("DrawLine").size(), lines);
    // A 3D frame tells the chart when it has begun and before it ends.
    struct CountingChart : CVizoChartVisualObject {
        // Counts only if a manager is passed in.
        void OnAfterBegin3DDraw(CVizoGraphicsManager* pGM) override { begun += pGM != nullptr; }
        // Counts only if the engine still holds this manager, so the hook has to run before
        // EndDraw lets go of it.
        void OnBeforeEnd3DDraw(CVizoGraphicsManager* pGM) override { ending += GetDiagram3D()->GetEngine()->GetGraphicsManager() == pGM; }
        int begun = 0, ending = 0;
    } counting;
    counting.GetDiagram3D()->BeginDraw(&gm);
    counting.GetDiagram3D()->EndDraw(CVizoRect(), &gm);
    EXPECT_EQ(counting.begun, 1);
    EXPECT_EQ(counting.ending, 1);
    // No flags: nothing.
    v.SetWallFlags(0);
    CRecordingGraphicsManager gm3;
    v.BeginDraw(&gm3);
    v.DrawWalls(&gm3);
    EXPECT_TRUE(gm3.calls.empty());
}

TEST(Chart3DDiagram, MouseDragTurnsTheBoxOneDegreePerPixel)
{
    Chart3DFixture f;
    CVizoChartDiagram3D& v = f.View();
    // Without rotation flags a drag does nothing.
    v.BeginMouseRotation(CVizoPoint(100, 100));
    EXPECT_FALSE(v.IsMouseRotating());

    v.m_nMouseRotation = CVizoChartDiagram3D::RotateHorizontal | CVizoChartDiagram3D::RotateVertical;
    // The button state lives in the test backend and is shared by both charts below; a move counts
    // as a drag only while it is down.
    PlatformTestMouseButton(BackendButton::Left, true, 100, 100);
    v.BeginMouseRotation(CVizoPoint(100, 100));
    ASSERT_TRUE(v.IsMouseRotating());
    // The pointer moves 10 right and 5 up: X goes from 15 to 5, stored as 95, and Y from 15 to 10.
    v.OnMouseRotation(CVizoPoint(110, 95));
    EXPECT_DOUBLE_EQ(v.GetXRotation(), 95);  // 15 - 10, plus 90
    EXPECT_DOUBLE_EQ(v.GetYRotation(), 10);
    // Only the horizontal part when the vertical flag is off.
    v.m_nMouseRotation = CVizoChartDiagram3D::RotateHorizontal;
    // The pointer is now 40 right of the start, so the stored X is 105 - 40 = 65. The large
    // vertical move must leave Y at 10.
    v.OnMouseRotation(CVizoPoint(140, 0));
    EXPECT_DOUBLE_EQ(v.GetXRotation(), 65);
    EXPECT_DOUBLE_EQ(v.GetYRotation(), 10);
    // A series that turns itself by the drag keeps the view as it is.
    struct SpinningChart : CVizoChartVisualObject {
        BOOL RotateSeriesByDrag(const VIZOChartRotationDrag& drag) override
        {
            last = drag;
            // TRUE reports the drag as handled, so the 40 pixel move below leaves the view at its
            // initial 105.
            return TRUE;
        }
        VIZOChartRotationDrag last;
    } spinning;
    spinning.SetChartType(ChartCategoryColumn3D, 1, FALSE);
    CVizoChartDiagram3D& sv = *spinning.GetDiagram3D();
    sv.m_nMouseRotation = CVizoChartDiagram3D::RotateHorizontal;
    sv.BeginMouseRotation(CVizoPoint(10, 10));
    sv.OnMouseRotation(CVizoPoint(50, 20));
    EXPECT_DOUBLE_EQ(sv.GetXRotation(), 105);
    EXPECT_EQ(spinning.last.m_ptStart, CVizoPoint(10, 10));
    EXPECT_EQ(spinning.last.m_ptNew, CVizoPoint(50, 20));
    EXPECT_EQ(spinning.last.m_nFlags, CVizoChartDiagram3D::RotateHorizontal);
    sv.EndMouseRotation();

    // Once the button is up the next move ends the drag and turns nothing.
    PlatformTestMouseButton(BackendButton::Left, false, 140, 0);
    // The view is not told of the release; it finds out on this move and drops its 60 pixels, so X
    // stays at 65.
    v.OnMouseRotation(CVizoPoint(200, 0));
    EXPECT_FALSE(v.IsMouseRotating());
    EXPECT_DOUBLE_EQ(v.GetXRotation(), 65);
}

TEST(ChartMatrix, CreateFillAndBounds)
{
    CVizoMatrix m;
    EXPECT_EQ(m.Create(0, 3), nullptr);
    EXPECT_EQ(m.Create(3, -1), nullptr);
    EXPECT_TRUE(m.IsEmpty());
    ASSERT_NE(m.Create(6, 4), nullptr);
    m.Fill(2.5);
    EXPECT_EQ(m.At(5, 3), 2.5);
    // Rows run from 0 to 5, so 6 is the first index past the end.
    EXPECT_TRUE(ThrowsInvalidArg([&] { m.At(6, 0); }));
    // A bad size keeps what was there.
    EXPECT_EQ(m.Create(-1, 1), nullptr);
    EXPECT_EQ(m.GetRows(), 6);
    m.Free();
    EXPECT_TRUE(m.IsEmpty());
}
