// 3D solids (cubes, walls, sides), the renderers' scene ordering and the
// 3D line, area and bar renderers, without a window.
#include <gtest/gtest.h>

#include <algorithm>

#include "Chart3DScenes.h"
#include "VizoChartAxis.h"
#include "RecordingGraphicsManager.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartShape3DCube.h"
#include "VizoChartShape3DWall.h"
#include "VizoEngine3D.h"
#include "VizoMatrix.h"

#include <cfloat>
#include <cmath>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>

namespace {

// Records every side the scene draws: its points and what it was asked to do.
struct SpyEngine : CVizoEngine3D {
    struct Side {
        CVizoPoint pts[4];
        BOOL fill, outline;
    };
    void DrawSide(const CVizoPoint& p1, const CVizoPoint& p2, const CVizoPoint& p3, const CVizoPoint& p4, const CVizoBrush&, const CVizoBrush&,
                  double, BOOL bFill, BOOL bOutline) override
    {
        sides.push_back({{p1, p2, p3, p4}, bFill, bOutline});
    }
    std::vector<Side> sides;
};

// A 3D column chart laid out in 600 x 400 with a spy engine in the diagram.
struct Scene3D {
    explicit Scene3D(int category = ChartCategoryColumn3D, int nSeries = 1, int nPoints = 4, int nShape = 0)
    {
        chart3d_scenes::Fill(chart, category, nSeries, nPoints, nShape);
        chart.SetRect(CVizoRect(0, 0, 600, 400));
        View().AttachEngine(&spy, FALSE);
    }
    ~Scene3D() { View().AttachEngine(nullptr, FALSE); }
    CVizoChartDiagram3D& View() { return *chart.GetDiagram3D(); }
    void Layout()
    {
        chart.SetDirty(TRUE, FALSE);
        chart.RecalcLayout(&gm);
        // A box whose depth the series changed is laid out again, as a draw does.
        if (chart.RecalcScreenPositions(&gm, TRUE)) {
            chart.SetDirty(TRUE, FALSE);
            chart.RecalcLayout(&gm);
            chart.RecalcScreenPositions(&gm, TRUE);
        }
    }
    CVizoChartShape3D* Shape(int s, int i) const { return chart.GetSeriesAt(s)->GetDataPointAt(i)->GetShape3D(); }
    CVizoChartVisualObject chart;
    CRecordingGraphicsManager gm;
    SpyEngine spy;
};

std::unique_ptr<CVizoChartShape3DCube> CubeFromRect(const CVizoRect& r, double z, double depth, double topInset = 0)
{
    auto cube = std::make_unique<CVizoChartShape3DCube>();
    cube->m_dblTopInsetPercent = topInset;
    cube->SetFromRect(r, z, depth);
    return cube;
}

} // namespace

TEST(Chart3DSolids, CubeVerticesFromARectABeamAndFlips)
{
    // (0, 0)-(10, 20), depth 4 about 0.
    const auto cube_ = CubeFromRect(CVizoRect(0, 0, 10, 20), 0, 4);
    const CVizoChartShape3DCube& cube = *cube_;
    ASSERT_EQ(cube.m_arModelPoints.size(), 8u);
    struct Case {
        int vertex;
        CVizoPoint expected;
    };
    for (const Case& c : {Case{0, {0, 0, -2}}, Case{3, {10, 0, -2}}, Case{1, {0, 20, -2}}, Case{4, {0, 0, 2}}, Case{6, {10, 20, 2}}}) {
        SCOPED_TRACE(c.vertex);
        EXPECT_EQ(cube.GetPoint(c.vertex, 0), c.expected);
    }
    // Top inset 50: the far end 2.5 in on x and within z -1..1; the base untouched.
    const auto tapered_ = CubeFromRect(CVizoRect(0, 0, 10, 20), 0, 4, 50);
    const CVizoChartShape3DCube& tapered = *tapered_;
    EXPECT_EQ(tapered.GetPoint(1, 0), CVizoPoint(2.5, 20, -1));
    EXPECT_EQ(tapered.GetPoint(6, 0), CVizoPoint(7.5, 20, 1));
    EXPECT_EQ(tapered.GetPoint(0, 0), CVizoPoint(0, 0, -2));
    // A beam is a rectangle of the thickness about the segment.
    CVizoChartShape3DCube beam;
    beam.SetBeam(CVizoPoint(0, 0), CVizoPoint(10, 4), 2, 1, 2);
    EXPECT_EQ(beam.GetPoint(0, 0), CVizoPoint(0, -1, 0));
    EXPECT_EQ(beam.GetPoint(2, 0), CVizoPoint(10, 5, 0));
    // Flips swap the pairs; a point outside the solid or kind reads as zero.
    const auto flipped_ = CubeFromRect(CVizoRect(0, 0, 10, 20), 0, 4);
    CVizoChartShape3DCube& flipped = *flipped_;
    flipped.FlipVertices(TRUE);
    EXPECT_EQ(flipped.GetPoint(0, 0), CVizoPoint(0, 20, -2));
    EXPECT_EQ(flipped.GetPoint(8, 0), CVizoPoint());
    EXPECT_EQ(flipped.GetPoint(0, 3), CVizoPoint());
    // The shared tables: six sides of four vertices, twelve edges.
    EXPECT_EQ(cube.GetSideVertexTable().GetRows(), 6);
    EXPECT_EQ(cube.GetSideVertexTable().At(5, 0), 1);
    ASSERT_EQ(cube.GetEdges().size(), 12u);
    EXPECT_EQ(cube.GetEdges()[11].m_nFirst, 2);
    EXPECT_EQ(cube.GetEdges()[11].m_nAxisID, -1);
}

TEST(Chart3DSolids, ProjectedBoxShowsThreeSidesAndDrawsTheOthersOutlinedOnly)
{
    Scene3D s;
    s.Layout();
    CVizoChartShape3D* pShape = s.Shape(0, 1);
    ASSERT_NE(pShape, nullptr);
    int front = 0;
    for (const CVizoChartSide3D& side : pShape->m_arSides) front += side.m_bFrontFacing ? 1 : 0;
    // At (15, 15) the front, the top and one long face show.
    EXPECT_EQ(front, 3);
    EXPECT_TRUE(pShape->GetSide(CVizoChartShape3DCube::SideFront).m_bFrontFacing);
    EXPECT_TRUE(pShape->GetSide(CVizoChartShape3DCube::SideFar).m_bFrontFacing);
    s.spy.BeginDraw(&s.gm);
    pShape->DrawSides(&s.spy);
    ASSERT_EQ(s.spy.sides.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Back-facing sides come first, outlined and never filled.
        EXPECT_EQ(s.spy.sides[i].fill, i >= 3);
        EXPECT_TRUE(s.spy.sides[i].outline);
    }
    // Drawn once a frame; a hidden side is neither drawn nor hit.
    s.spy.sides.clear();
    pShape->DrawSides(&s.spy);
    EXPECT_TRUE(s.spy.sides.empty());
    CVizoChartSide3D& side = pShape->GetSide(CVizoChartShape3DCube::SideFront);
    CVizoRect r = side.m_rectBounds;
    r.Normalize();
    CVizoChartShape3D* pHit = nullptr;
    EXPECT_TRUE(side.HitTest(r.CenterPoint(), &pHit));
    EXPECT_EQ(pHit, pShape);
    side.m_bHidden = TRUE;
    EXPECT_FALSE(side.HitTest(r.CenterPoint(), &pHit));
    side.ResetDrawnMark(FALSE);
    side.Draw(&s.spy, TRUE, TRUE);
    EXPECT_TRUE(s.spy.sides.empty());
}

TEST(Chart3DSolids, SideDepthsCommonPointsAndOddSides)
{
    const auto cube_ = CubeFromRect(CVizoRect(0, 0, 10, 20), 0, 4);
    CVizoChartShape3DCube& cube = *cube_;
    CVizoChartSide3D& side = cube.GetSide(0);
    side.m_dblDepth = 7;
    // A plane seen edge-on answers its mean depth; else the plane's z.
    side.m_plane.x = 1, side.m_plane.y = 0, side.m_plane.z = 0, side.m_plane.w = 3;
    EXPECT_EQ(side.GetDepthAt(CVizoPoint(5, 5)), 7);
    side.m_plane.z = 2;
    EXPECT_EQ(side.GetDepthAt(CVizoPoint(5, 5)), -4);

    // Overlap of outlines in hundredths: two faces of one solid facing the
    // same way never meet; one facing and one not do.
    cube.m_arRotatedPoints = cube.m_arModelPoints;
    cube.m_arRotatedPoints[4].x += 3;
    cube.m_arRotatedPoints[5].x += 3;
    cube.m_arRotatedPoints[6].x += 3;
    cube.m_arRotatedPoints[7].x += 3;
    cube.CalcSideOutlines(CVizoChartShape3D::PointsRotated);
    CVizoChartSide3D& back = cube.GetSide(CVizoChartShape3DCube::SideBack);
    CVizoChartSide3D& front = cube.GetSide(CVizoChartShape3DCube::SideFront);
    back.m_bFrontFacing = front.m_bFrontFacing = TRUE;
    CVizoPoint pt;
    EXPECT_FALSE(back.GetCommonPoint(front, pt));
    back.m_bFrontFacing = FALSE;
    ASSERT_TRUE(back.GetCommonPoint(front, pt));
    EXPECT_NEAR(pt.x, 6.5, 1e-6);
    EXPECT_NEAR(pt.y, 10, 1e-6);
    front.m_bHidden = TRUE;
    EXPECT_FALSE(back.GetCommonPoint(front, pt));

    // A solid whose side has three corners: never drawn.
    struct Tri : CVizoChartShape3D {
        Tri()
        {
            table.Create(1, 3);
            table.At(0, 0) = 0, table.At(0, 1) = 1, table.At(0, 2) = 2;
            m_arModelPoints.assign({CVizoPoint(0, 0), CVizoPoint(1, 0), CVizoPoint(0, 1)});
            m_arScreenPoints = m_arModelPoints;
            m_arSides.resize(1);
            m_arSides[0].m_nIndex = 0, m_arSides[0].m_pShape = this, m_arSides[0].m_bFrontFacing = TRUE;
        }
        const std::vector<CVizoChartEdge3D>& GetEdges() const override { return edges; }
        const CVizoMatrix& GetSideVertexTable() const override { return table; }
        int GetSideCount() const override { return 1; }
        void DrawSides(CVizoEngine3D* p) override { m_arSides[0].Draw(p, TRUE, TRUE); }
        BOOL GetSideBrushes(int, CVizoBrush*& f, CVizoBrush*& l, VIZOChartFormatStroke*& fmt) override
        {
            f = l = &brush, fmt = &stroke;
            return TRUE;
        }
        CVizoMatrix table;
        std::vector<CVizoChartEdge3D> edges;
        CVizoBrush brush;
        VIZOChartFormatStroke stroke;
    } tri;
    SpyEngine spy;
    tri.DrawSides(&spy);
    EXPECT_TRUE(spy.sides.empty());
}

TEST(Chart3DSolids, WallsSpanTheBoxAndCarryTheDiagramsBrushes)
{
    Scene3D s;
    s.Layout();
    CVizoChartDiagram3D& view = s.View();
    const double t = view.m_dblWallThickness;
    ASSERT_GT(t, 0);
    // The back wall reaches over the side walls when both show.
    view.SetRotation(-30, 15, 0.5);
    s.Layout();
    for (BOOL leftShown : {TRUE, FALSE}) {
        SCOPED_TRACE(leftShown);
        CVizoChartShape3DWall wall;
        wall.m_pChart = &s.chart;
        // (-30, 15) hides walls 1 and 4: left off; the flag decides the span.
        wall.SetPosition(CVizoChartShape3DWall::Back, t);
        double lo = 1e9, hi = -1e9;
        for (const CVizoPoint& p : wall.m_arModelPoints) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        EXPECT_DOUBLE_EQ(lo, view.IsWallVisible(1) ? -1 - t : -1);
        EXPECT_DOUBLE_EQ(hi, view.IsWallVisible(3) ? 1 + t : 1);
        if (!leftShown) break;
    }
    // Brushes: the wall format's own first, the scheme's where it is empty.
    CVizoChartShape3DWall* pFloor = view.GetWall(CVizoChartShape3DWall::Floor);
    CVizoBrush *pFill = nullptr, *pLine = nullptr;
    VIZOChartFormatStroke* pFormat = nullptr;
    ASSERT_TRUE(pFloor->GetSideBrushes(0, pFill, pLine, pFormat));
    EXPECT_EQ(pFill, &s.chart.GetColors().Brush(22));
    view.m_wallFormat.GetBrush(3) = CVizoBrush(CVizoColor(RGB(1, 2, 3), 1.0));
    ASSERT_TRUE(pFloor->GetSideBrushes(5, pFill, pLine, pFormat));
    EXPECT_EQ(pFill, &view.m_wallFormat.GetBrush(3));
    ASSERT_TRUE(pFloor->GetSideBrushes(1, pFill, pLine, pFormat));
    EXPECT_EQ(pFill, &s.chart.GetColors().Brush(27));
}

TEST(Chart3DSolids, APointOwnsACopyOfItsSolid)
{
    CVizoChartDataPoint point(5.0);
    CVizoChartShape3DWall wall;
    wall.m_nWallPosition = 3;
    wall.SetFromRect(CVizoRect(0, 0, 1, 2), 0, 1);
    point.SetShape3DCopy(&wall);
    auto* pCopy = dynamic_cast<CVizoChartShape3DWall*>(point.GetShape3D());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->m_nWallPosition, 3);
    EXPECT_EQ(pCopy->m_arModelPoints.size(), 8u);
    // Its sides belong to the copy, not to the original.
    EXPECT_EQ(pCopy->GetSide(2).m_pShape, pCopy);
    // A copied point copies the solid; a new one replaces the old.
    CVizoChartDataPoint other(point);
    ASSERT_NE(other.GetShape3D(), nullptr);
    EXPECT_NE(other.GetShape3D(), point.GetShape3D());
    point.SetShape3D(new CVizoChartShape3DCube);
    EXPECT_EQ(dynamic_cast<CVizoChartShape3DWall*>(point.GetShape3D()), nullptr);
}

TEST(Chart3DRenderers, LineRibbonsStopOrJoinAtEmptyPoints)
{
    struct Case {
        int mode;
        bool firstHasSolid;
    };
    // Points 0, empty, 2, 3: mode 2 breaks before the gap, mode 1 joins over it.
    for (const Case& c : {Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.mode);
        Scene3D s(ChartCategoryLine3D, 1, 0);
        CVizoChartSeries* pSeries = s.chart.GetSeriesAt(0);
        pSeries->AddDataPointY(10);
        pSeries->AddEmptyDataPoint();
        pSeries->AddDataPointY(30);
        pSeries->AddDataPointY(20);
        pSeries->SetEmptyValueMode(c.mode);
        s.Layout();
        CVizoChartShape3D* pFirst = s.Shape(0, 0);
        EXPECT_EQ(pFirst != nullptr, c.firstHasSolid);
        if (pFirst != nullptr) {
            // The ribbon's far end lies at point 2.
            const CVizoPoint end = pSeries->GetDataPointScreenPoint(2, 0);
            EXPECT_NEAR(pFirst->GetPoint(3, 0).x, end.x, 1e-9);
        }
        EXPECT_NE(s.Shape(0, 2), nullptr);
        // The last point starts no ribbon.
        EXPECT_EQ(s.Shape(0, 3), nullptr);
    }
}

TEST(Chart3DRenderers, AreaSlabsHideTheirInnerEnds)
{
    Scene3D s(ChartCategoryArea3D, 1, 3);
    s.Layout();
    ASSERT_NE(s.Shape(0, 0), nullptr);
    ASSERT_NE(s.Shape(0, 1), nullptr);
    EXPECT_EQ(s.Shape(0, 2), nullptr);
    EXPECT_TRUE(s.Shape(0, 0)->GetSide(CVizoChartShape3DCube::SideRight).m_bHidden);
    EXPECT_FALSE(s.Shape(0, 0)->GetSide(CVizoChartShape3DCube::SideLeft).m_bHidden);
    EXPECT_TRUE(s.Shape(0, 1)->GetSide(CVizoChartShape3DCube::SideLeft).m_bHidden);
    EXPECT_FALSE(s.Shape(0, 1)->GetSide(CVizoChartShape3DCube::SideRight).m_bHidden);
    // The last point's bounds are the second slab's far side.
    CVizoRect r = s.Shape(0, 1)->GetSide(CVizoChartShape3DCube::SideRight).m_rectBounds;
    r.Normalize();
    EXPECT_EQ(s.chart.GetSeriesAt(0)->GetDataPointAt(2)->m_rectBounds, r);
}

TEST(Chart3DRenderers, TaperedBarsNarrowTowardsTheirValue)
{
    struct Case {
        int shape;
        double base, top;  // insets of the tallest bar
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 99}}) {
        SCOPED_TRACE(c.shape);
        Scene3D s(ChartCategoryColumn3D, 1, 0, c.shape);
        CVizoChartSeries* pSeries = s.chart.GetSeriesAt(0);
        for (double v : {10.0, 40.0, 20.0}) pSeries->AddDataPointY(v);
        s.Layout();
        auto* pCube = dynamic_cast<CVizoChartShape3DCube*>(s.Shape(0, 1));
        ASSERT_NE(pCube, nullptr);
        EXPECT_DOUBLE_EQ(pCube->m_dblBaseInsetPercent, c.base);
        EXPECT_DOUBLE_EQ(pCube->m_dblTopInsetPercent, c.top);
        if (c.shape == 1) {
            // A lower bar tapers less; its top end lies at its value.
            auto* pLow = dynamic_cast<CVizoChartShape3DCube*>(s.Shape(0, 0));
            ASSERT_NE(pLow, nullptr);
            EXPECT_GT(pLow->m_dblTopInsetPercent, 0);
            EXPECT_LT(pLow->m_dblTopInsetPercent, 99);
            EXPECT_NEAR(pLow->GetPoint(1, 0).y, pSeries->GetDataPointScreenPoint(0, 0).y, 1e-9);
        }
    }
}

TEST(Chart3DScene, ChartDrawsEverySolidOnceThroughTheEngine)
{
    Scene3D s(ChartCategoryColumn3D, 3, 5);
    s.View().m_dwWallFlags = 0;
    // The boxes alone: no wall solids join them.
    s.View().m_bThickWalls = FALSE;
    s.chart.OnDraw(&s.gm, CVizoRect(), 1);
    // 15 boxes: three faces filled each, the others outlined only.
    int filled = 0, outlinedOnly = 0;
    for (const SpyEngine::Side& side : s.spy.sides) (side.fill ? filled : outlinedOnly) += 1;
    EXPECT_EQ(filled, 45);
    EXPECT_EQ(outlinedOnly, 0);  // the software engine is handed front faces only
    EXPECT_EQ(s.spy.GetGraphicsManager(), nullptr);  // the frame was closed
}

TEST(Chart3DScene, DepthOrderFoundThroughTheGridMatchesEveryPair)
{
    // Many boxes of one chart, turned: the relations recorded through the
    // grid of bounds equal those of comparing every pair.
    Scene3D s(ChartCategoryColumn3D, 4, 12);
    s.View().SetRotation(35, 25, 0.5);
    s.Layout();
    CVizoBaseChartImpl* pImpl = s.chart.GetSeriesAt(0)->GetRenderer();
    std::vector<CVizoChartSide3D*> hidden, visible;
    pImpl->CollectSides3D(hidden, visible);
    ASSERT_GT(visible.size(), 100u);
    pImpl->SortSides3D(visible);
    std::set<std::pair<const void*, const void*>> fromGrid;
    size_t relations = 0;
    for (CVizoChartSide3D* p : visible)
        for (CVizoChartSide3D* q : p->m_lstDrawFirst) fromGrid.insert({p, q}), ++relations;
    EXPECT_GT(relations, 0u);
    std::set<std::pair<const void*, const void*>> allPairs;
    for (size_t i = 0; i < visible.size(); ++i)
        for (size_t j = i + 1; j < visible.size(); ++j) {
            CVizoPoint pt;
            if (!visible[i]->GetCommonPoint(*visible[j], pt)) continue;
            const double a = visible[i]->GetDepthAt(pt), b = visible[j]->GetDepthAt(pt);
            if (a == b || static_cast<float>(std::fabs(a - b)) < 2.384185791015625e-7f) continue;
            if (a > b) allPairs.insert({visible[j], visible[i]});
            else allPairs.insert({visible[i], visible[j]});
        }
    EXPECT_EQ(fromGrid, allPairs);
    EXPECT_EQ(relations, allPairs.size());
}

TEST(Chart3DScene, SidesCloserThanTheToleranceStayUnordered)
{
    const auto a_ = CubeFromRect(CVizoRect(0, 0, 10, 10), 0, 4), b_ = CubeFromRect(CVizoRect(5, 5, 15, 15), 0, 4);
    CVizoChartShape3DCube &a = *a_, &b = *b_;
    for (CVizoChartShape3DCube* p : {&a, &b}) {
        p->m_arRotatedPoints = p->m_arModelPoints;
        p->CalcSideOutlines(CVizoChartShape3D::PointsRotated);
    }
    CVizoChartSide3D& sa = a.GetSide(CVizoChartShape3DCube::SideFront);
    CVizoChartSide3D& sb = b.GetSide(CVizoChartShape3DCube::SideFront);
    struct Case {
        double offset;
        bool ordered;
    };
    for (const Case& c : {Case{1e-8, false}, Case{1e-3, true}}) {
        SCOPED_TRACE(c.offset);
        sa.m_plane.x = sa.m_plane.y = 0, sa.m_plane.z = 1, sa.m_plane.w = 0;
        sb.m_plane = sa.m_plane;
        sb.m_plane.w = c.offset;
        std::vector<CVizoChartSide3D*> list = {&sa, &sb};
        CVizoChartVisualObject chart;
        chart3d_scenes::Fill(chart, ChartCategoryColumn3D, 1, 1);
        chart.GetSeriesAt(0)->GetRenderer()->SortSides3D(list);
        EXPECT_EQ(sa.m_lstDrawFirst.size() + sb.m_lstDrawFirst.size(), c.ordered ? 1u : 0u);
    }
}

TEST(Chart3DScene, ASurfaceReordersOnlyWhenTheViewTurns)
{
    CVizoChartVisualObject chart;
    CVizoChartSurfaceSeries* pSurface = chart3d_scenes::FillSurface(chart, 3, 3);
    chart.SetRect(CVizoRect(0, 0, 600, 400));
    chart.EnableImageCache(FALSE);
    // 3 x 3 points: 4 cells, 8 triangles.
    EXPECT_EQ(pSurface->GetRowLength(), 3);
    CRecordingGraphicsManager gm;
    chart.OnDraw(&gm, CVizoRect(), 1);
    ASSERT_EQ(pSurface->GetTriangles().size(), 8u);
    auto* pImpl = dynamic_cast<CVizoSurfaceChart3DImpl*>(pSurface->GetRenderer());
    ASSERT_NE(pImpl, nullptr);
    ASSERT_EQ(pImpl->m_arTriangleIDs.size(), 8u);
    EXPECT_FALSE(gm.Ops("FillPolygon").empty() && gm.Ops("FillGeometry").empty() && gm.Ops("FillRectangle").empty());
    // A marker in an id's list survives a redraw of the same view...
    pImpl->m_arTriangleIDs[0].m_arDrawFirst.push_back(-7);
    chart.OnDraw(&gm, CVizoRect(), 1);
    ASSERT_FALSE(pImpl->m_arTriangleIDs[0].m_arDrawFirst.empty());
    EXPECT_EQ(pImpl->m_arTriangleIDs[0].m_arDrawFirst.back(), -7);
    for (const CVizoChartSurfaceTriangle& t : pSurface->GetTriangles()) EXPECT_TRUE(t.m_bDrawn);
    // ...and goes once the view turns.
    chart.GetDiagram3D()->SetRotation(40, 20, 0.5);
    chart.OnDraw(&gm, CVizoRect(), 1);
    ASSERT_EQ(pImpl->m_arTriangleIDs.size(), 8u);
    for (const CVizoChartSurfaceTriangleID& id : pImpl->m_arTriangleIDs)
        for (int j : id.m_arDrawFirst) EXPECT_GE(j, 0);
    EXPECT_EQ(pImpl->m_dblSortXRotation, 40);
    EXPECT_EQ(pImpl->m_dblSortYRotation, 20);
}

TEST(Chart3DScene, SolidWallsJoinTheSceneAndFollowTheWallFlags)
{
    Scene3D s(ChartCategoryColumn3D, 1, 2);
    s.View().m_bThickWalls = TRUE;
    s.Layout();
    CVizoBaseChartImpl* pImpl = s.chart.GetSeriesAt(0)->GetRenderer();
    std::vector<CVizoChartSide3D*> hidden, visible;
    pImpl->CollectSides3D(hidden, visible);
    int walls = 0;
    for (const CVizoChartSide3D* p : visible) walls += p->m_bWallSide ? 1 : 0;
    // Floor and two back walls show three faces each; the boxes add theirs.
    EXPECT_EQ(walls, 9);
    EXPECT_EQ(visible.size(), 9u + 2 * 3);
    // Without flag 0x10 the floor's faces are drawn, never filled.
    s.View().m_dwWallFlags = 63 & ~0x10;
    s.spy.BeginDraw(&s.gm);
    CVizoChartShape3DWall* pFloor = s.View().GetWall(CVizoChartShape3DWall::Floor);
    for (CVizoChartSide3D& side : pFloor->m_arSides) side.ResetDrawnMark(FALSE);
    pFloor->DrawSides(&s.spy);
    ASSERT_FALSE(s.spy.sides.empty());
    for (const SpyEngine::Side& side : s.spy.sides) EXPECT_FALSE(side.fill);
    s.spy.sides.clear();
    s.View().m_dwWallFlags = 63;
    for (CVizoChartSide3D& side : pFloor->m_arSides) side.ResetDrawnMark(FALSE);
    pFloor->DrawSides(&s.spy);
    int filled = 0;
    for (const SpyEngine::Side& side : s.spy.sides) filled += side.fill ? 1 : 0;
    EXPECT_EQ(filled, 3);
}

TEST(Chart3DScene, BadValuesNeverReachTheManagerAsNonFiniteCoordinates)
{
    const double bad[] = {NAN, INFINITY, -INFINITY, DBL_MAX, -DBL_MAX, 0, 1e300, -5};
    for (int category : {int(ChartCategoryColumn3D), int(ChartCategoryBar3D), int(ChartCategoryLine3D), int(ChartCategoryArea3D),
                         int(ChartCategorySurface3D)}) {
        SCOPED_TRACE(category);
        CVizoChartVisualObject chart;
        if (category == ChartCategorySurface3D) {
            CVizoChartSurfaceSeries* pSurface = chart3d_scenes::FillSurface(chart, 3, 3);
            for (int i = 0; i < pSurface->GetDataPointCount(); ++i)
                pSurface->SetDataPointValue(i, CVizoChartValue(bad[static_cast<size_t>(i) % std::size(bad)]));
        } else {
            chart3d_scenes::Fill(chart, category, 2, 0, 1);
            for (int s = 0; s < 2; ++s)
                for (double v : bad) chart.GetSeriesAt(s)->AddDataPointY(v);
        }
        chart.SetRect(CVizoRect(0, 0, 400, 300));
        chart.EnableImageCache(FALSE);
        CRecordingGraphicsManager gm;
        chart.OnDraw(&gm, CVizoRect(), 1);
        for (const RecordedCall& call : gm.calls) {
            for (const CVizoPoint& p : call.points) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << call.op;
            ASSERT_TRUE(std::isfinite(call.rect.left) && std::isfinite(call.rect.top) && std::isfinite(call.rect.right) &&
                        std::isfinite(call.rect.bottom))
                << call.op;
        }
    }
}

TEST(Chart3DScene, ASurfaceReplacedByOneOfTheSameSizeIsOrderedAfresh)
{
    // Same view, same triangle count, another series: the ids must follow
    // the shown series, never one hidden or deleted since.
    CVizoChartVisualObject chart;
    CVizoChartSurfaceSeries* pOld = chart3d_scenes::FillSurface(chart, 3, 3);
    chart.SetRect(CVizoRect(0, 0, 600, 400));
    chart.EnableImageCache(FALSE);
    CRecordingGraphicsManager gm;
    chart.OnDraw(&gm, CVizoRect(), 1);
    auto* pImpl = dynamic_cast<CVizoSurfaceChart3DImpl*>(pOld->GetRenderer());
    ASSERT_NE(pImpl, nullptr);
    ASSERT_EQ(pImpl->m_arTriangleIDs.size(), 8u);
    auto* pNew = new CVizoChartSurfaceSeries(&chart);
    chart.AddSeries(pNew, 1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            auto* pPoint = new CVizoChartDataPoint(r + c, 0);
            pPoint->m_arValues.SetValue(1, CVizoChartValue(static_cast<double>(c)));
            pPoint->m_arValues.SetValue(2, CVizoChartValue(static_cast<double>(r)));
            pNew->AddDataPointObject(pPoint);
        }
    pNew->SetRenderer(new CVizoSurfaceChart3DImpl(&chart));
    pOld->SetVisible(FALSE);
    chart.SetDirty(TRUE, FALSE);
    chart.OnDraw(&gm, CVizoRect(), 1);
    // The old series' renderer is no longer asked; the new one's is, and
    // its ids are its own. The old renderer, asked again, rebuilds too.
    auto* pNewImpl = dynamic_cast<CVizoSurfaceChart3DImpl*>(pNew->GetRenderer());
    ASSERT_EQ(pNewImpl->m_arTriangleIDs.size(), 8u);
    pImpl->SortTriangles(FALSE, 8);
    for (const CVizoChartSurfaceTriangleID& id : pImpl->m_arTriangleIDs) EXPECT_EQ(id.m_pSeries, pNew);
}

TEST(Chart3DRenderers, MadeByClassWithoutAChartTheyDoNothing)
{
    for (CRuntimeClass* pClass : {RUNTIME_CLASS(CVizoBarChart3DImpl), RUNTIME_CLASS(CVizoLineChart3DImpl), RUNTIME_CLASS(CVizoAreaChart3DImpl),
                                  RUNTIME_CLASS(CVizoSurfaceChart3DImpl)}) {
        SCOPED_TRACE(pClass->m_lpszClassName);
        std::unique_ptr<CObject> pObject(pClass->CreateObject());
        auto* pImpl = dynamic_cast<CVizoBaseChartImpl*>(pObject.get());
        ASSERT_NE(pImpl, nullptr);
        EXPECT_EQ(pImpl->GetChart(), nullptr);
        CRecordingGraphicsManager gm;
        pImpl->OnDraw(&gm, CVizoRect(0, 0, 100, 100), nullptr);
        EXPECT_EQ(pImpl->CalcDepth3D(10), 0);
        EXPECT_TRUE(gm.calls.empty());
    }
}

TEST(Chart3DScene, ADepthBufferedEngineFillsTheSurfaceFirstAndDrawsItsEdgesAfter)
{
    struct BufferedEngine : CVizoEngine3D {
        BOOL IsDepthSortRequired() const override { return FALSE; }
        void FillPolygon(const CVizoPointsArray&, const CVizoBrush&) override { ops.push_back('F'); }
        BOOL DrawLine(const CVizoPoint&, const CVizoPoint&, const CVizoBrush&, double, const CVizoStrokeStyle*) override
        {
            ops.push_back('L');
            return TRUE;
        }
        std::string ops;
    } engine;
    CVizoChartVisualObject chart;
    CVizoChartSurfaceSeries* pSurface = chart3d_scenes::FillSurface(chart, 3, 3);
    chart.SetRect(CVizoRect(0, 0, 600, 400));
    chart.EnableImageCache(FALSE);
    chart.GetDiagram3D()->m_dwWallFlags = 0;
    chart.GetDiagram3D()->AttachEngine(&engine, FALSE);
    CRecordingGraphicsManager gm;
    chart.OnDraw(&gm, CVizoRect(), 1);
    chart.GetDiagram3D()->AttachEngine(nullptr, FALSE);
    // Every level piece of the eight triangles filled, then their grid edges
    // (mode 1) in a second pass.
    const std::string ops = engine.ops.substr(engine.ops.find('F'));
    EXPECT_GE(std::count(ops.begin(), ops.end(), 'F'), 8);
    ASSERT_NE(ops.find('L'), std::string::npos);
    EXPECT_EQ(ops.find('L'), ops.find_last_of('F') + 1);
    EXPECT_EQ(pSurface->m_nWireFrameMode, 1);
}

namespace {
// Records where the axes put their labels and grid lines.
struct LabelledChart : CVizoChartVisualObject {
    struct Label {
        int axis;
        std::wstring text;
        CVizoRect rect;
    };
    struct Line {
        int axis;
        CVizoPoint p1, p2;
    };
    void OnDrawAxisLabel(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect, CVizoChartAxis* pAxis) override
    {
        labels.push_back({pAxis->GetAxisID(), std::wstring(strText.GetString()), rect});
        CVizoChartVisualObject::OnDrawAxisLabel(pGM, strText, rect, pAxis);
    }
    void OnDrawGridLineByEngine(CVizoGraphicsManager* pGM, const CVizoPoint& pt1, const CVizoPoint& pt2, CVizoChartAxis* pAxis, double v,
                                const VIZOChartFormatStroke& format, BOOL bMajor) override
    {
        grid.push_back({pAxis->GetAxisID(), pt1, pt2});
        CVizoChartVisualObject::OnDrawGridLineByEngine(pGM, pt1, pt2, pAxis, v, format, bMajor);
    }
    std::vector<Label> labels;
    std::vector<Line> grid;
};
} // namespace

// The values stand beside the box and their grid lines on its walls, with
// flat walls and with wall solids alike.
TEST(Chart3DScene, AxesLabelTheBoxAndDrawTheirGridOnItsWalls)
{
    for (BOOL bThick : {FALSE, TRUE}) {
        SCOPED_TRACE(bThick);
        LabelledChart chart;
        chart3d_scenes::Fill(chart, ChartCategoryColumn3D, 2, 5);
        chart.SetRect(CVizoRect(0, 0, 600, 400));
        chart.GetDiagram3D()->m_bThickWalls = bThick;
        CRecordingGraphicsManager gm;
        chart.OnDraw(&gm, CVizoRect(), 1);
        double left = DBL_MAX, right = -DBL_MAX, top = DBL_MAX, bottom = -DBL_MAX;
        for (const CVizoPoint& p : chart.GetDiagram3D()->GetScreenCorners()) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        const double midX = (left + right) / 2, midY = (top + bottom) / 2;
        // The value axis' edge on the screen: its labels keep off it.
        CVizoPoint a, b, sa, sb;
        ASSERT_TRUE(chart.GetDiagram3D()->GetAxisEdge(0, a, b));
        chart.GetDiagram3D()->ModelToScreen(sa, a);
        chart.GetDiagram3D()->ModelToScreen(sb, b);
        auto edgeX = [&](double y) { return sa.x + (sb.x - sa.x) * (y - sa.y) / (sb.y - sa.y); };
        std::set<std::wstring> categories;
        int values = 0;
        for (const auto& l : chart.labels) {
            if (l.axis == 0) {
                values++;
                EXPECT_LT(l.rect.right, midX) << "value labels left of the box";
                EXPECT_LT(l.rect.right, edgeX((l.rect.top + l.rect.bottom) / 2));
            } else if (l.axis == 2) {
                categories.insert(l.text);
                EXPECT_GT(l.rect.top, midY) << "categories under the box";
            }
        }
        EXPECT_GE(values, 3);
        EXPECT_EQ(categories, (std::set<std::wstring>{L"1", L"2", L"3", L"4", L"5"}));
        // Value grid lines across the back walls, none on the floor; all on the box.
        int valueLines = 0;
        for (const auto& g : chart.grid) {
            valueLines += g.axis == 0;
            for (const CVizoPoint& p : {g.p1, g.p2}) {
                EXPECT_GE(p.x, left - 0.5);
                EXPECT_LE(p.x, right + 0.5);
                EXPECT_GE(p.y, top - 0.5);
                EXPECT_LE(p.y, bottom + 0.5);
            }
        }
        EXPECT_GE(valueLines, 2 * (values - 2)) << "one a value inside the range on each back wall";
    }
}

// Data past a fixed axis range project far beyond the plot, which the scene
// is clipped to: the engine fills what lies over its draw rect (and a small
// margin), exactly the pixels the whole polygon's region has there.
TEST(Chart3DEngine, APolygonFarPastTheDrawRectFillsOnlyWhatLiesOverIt)
{
    CVizoEngine3D engine;
    ASSERT_TRUE(engine.Initialize(FALSE));
    const RECT plot{11, 20, 651, 500};
    engine.SetDrawRect(CVizoRect(plot), 0, 1);
    CRecordingGraphicsManager gm;
    engine.BeginDraw(&gm);
    CVizoPointsArray pts;
    const POINT dev[] = {{-528, 900}, {3399, -40}, {1700, 1300}, {400, 260}};
    for (const POINT& p : dev) pts.push_back(CVizoPoint(p.x, p.y));
    engine.FillPolygon(pts, CVizoBrush(CVizoColor(1.0, 0.0, 0.0)));

    HRGN filled = CreateRectRgn(0, 0, 0, 0);
    for (const RecordedCall& c : gm.Ops("FillRectangle")) {
        EXPECT_TRUE(c.rect.left >= plot.left - 3 && c.rect.top >= plot.top - 3 && c.rect.right <= plot.right + 3 && c.rect.bottom <= plot.bottom + 3);
        HRGN r = CreateRectRgn(static_cast<int>(c.rect.left), static_cast<int>(c.rect.top), static_cast<int>(c.rect.right), static_cast<int>(c.rect.bottom));
        CombineRgn(filled, filled, r, RGN_OR);
        DeleteObject(r);
    }
    HRGN whole = CreatePolygonRgn(dev, 4, ALTERNATE);
    HRGN box = CreateRectRgnIndirect(&plot);
    CombineRgn(whole, whole, box, RGN_AND);
    CombineRgn(filled, filled, box, RGN_AND);
    EXPECT_TRUE(EqualRgn(filled, whole));
    RECT seen{};
    EXPECT_EQ(GetRgnBox(filled, &seen), COMPLEXREGION);
    DeleteObject(filled);
    DeleteObject(whole);
    DeleteObject(box);
}

TEST(Chart3DScene, PointSolidsThroughTheSeriesForgetTheirBrushesOnANewTheme)
{
    Scene3D s(ChartCategoryColumn3D, 2, 3);
    s.Layout();
    CVizoChartSeries* pSeries = s.chart.GetSeriesAt(0);
    CVizoChartShape3D* pShape = pSeries->GetDataPointShape3D(0);
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pSeries->GetDataPointShape3D(99), nullptr);
    // Drawing caches each side's brushes; a theme applied forgets them.
    s.spy.BeginDraw(&s.gm);
    for (CVizoChartSide3D& side : pShape->m_arSides) side.ResetDrawnMark(FALSE);
    pShape->DrawSides(&s.spy);
    BOOL bCached = FALSE;
    for (const CVizoChartSide3D& side : pShape->m_arSides) bCached |= side.m_pBrFill != nullptr;
    ASSERT_TRUE(bCached);
    s.chart.ApplyColorTheme();
    for (const CVizoChartSide3D& side : pShape->m_arSides) EXPECT_EQ(side.m_pBrFill, nullptr);
    // A copy through the class, then a shape taken over, then none.
    pSeries->SetDataPointShape3DCopy(pShape, 1);
    ASSERT_NE(pSeries->GetDataPointShape3D(1), nullptr);
    EXPECT_NE(pSeries->GetDataPointShape3D(1), pShape);
    EXPECT_EQ(pSeries->GetDataPointShape3D(1)->GetRuntimeClass(), pShape->GetRuntimeClass());
    auto* pOwn = new CVizoChartShape3DCube;
    pSeries->SetDataPointShape3D(pOwn, 1);
    EXPECT_EQ(pSeries->GetDataPointShape3D(1), pOwn);
    pSeries->SetDataPointShape3D(nullptr, 1);
    EXPECT_EQ(pSeries->GetDataPointShape3D(1), nullptr);
    // A column chart has no surface renderer; a surface chart answers its own.
    EXPECT_EQ(s.chart.GetSurfaceRenderer(), nullptr);
    CVizoChartVisualObject surface;
    CVizoChartSurfaceSeries* pSurface = chart3d_scenes::FillSurface(surface, 3, 3);
    EXPECT_EQ(surface.GetSurfaceRenderer(), pSurface->GetRenderer());
    // A chart that owns its diagram deletes it on request.
    surface.DeleteDiagram3D();
    EXPECT_EQ(surface.GetDiagram3D(), nullptr);
}
