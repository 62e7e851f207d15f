// Surface series: row length and triangles, level count, level brushes by
// colour mode, level texts, and the level of a point.
#include <gtest/gtest.h>

#include "Chart3DScenes.h"
#include "RecordingGraphicsManager.h"
#include "VizoChartAxis.h"
#include "VizoChartColorScheme.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartHitInfo.h"
#include "VizoChartSurfaceSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoDrawManager.h"

#include <cmath>

namespace {

struct SurfaceChart {
    SurfaceChart()
    {
        chart.SetChartType(ChartCategorySurface3D, 1, FALSE);
        chart.SetRect(CVizoRect(0, 0, 400, 300));
        series = dynamic_cast<CVizoChartSurfaceSeries*>(chart.GetSeries(0, TRUE));
    }
    void AddPoint(double y, double x, double z)
    {
        auto* p = new CVizoChartDataPoint(y);
        p->m_arValues.SetValue(1, CVizoChartValue(x));
        p->m_arValues.SetValue(2, CVizoChartValue(z));
        series->AddDataPointObject(p);
    }
    // The chart lays out no 3D plot without a 3D renderer: the axes' scales
    // and the view are set up here.
    void Layout()
    {
        CRecordingGraphicsManager gm;
        chart.RecalcLayout(&gm);
        for (int id : {0, 2, 4}) {
            chart.GetChartAxis(id)->CalcDataRange();
            chart.GetChartAxis(id)->CalcScale(&gm);
        }
        chart.GetDiagram3D()->RecalcLayout(&gm, CVizoRect(20, 20, 380, 280));
        series->OnCalcScreenPoints(&gm, chart.m_rectPlotArea);
    }
    CVizoChartVisualObject chart;
    CVizoChartSurfaceSeries* series = nullptr;
};

} // namespace

TEST(ChartSurfaceSeries, RowsFromFallingXGiveTwoTrianglesACell)
{
    SurfaceChart s;
    ASSERT_NE(s.series, nullptr);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) s.AddPoint(r + c, c, r);
    EXPECT_EQ(s.series->GetRowLength(), 3);
    s.Layout();
    const auto& tris = s.series->GetTriangles();
    ASSERT_EQ(tris.size(), 8u) << "four cells";
    EXPECT_TRUE(tris[0].m_bFirstInCell);
    EXPECT_FALSE(tris[1].m_bFirstInCell);
    EXPECT_EQ(tris[7].m_nPointIndex, 4);
    for (const auto& t : tris) {
        EXPECT_FALSE(t.m_bHidden);
        ASSERT_FALSE(t.m_arLevels.empty());
        for (const auto& piece : t.m_arLevels) {
            EXPECT_NE(piece.m_pFillBrush, nullptr);
            for (const CVizoPoint& p : piece.m_ptsPolygon) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    }
    // Heights across several levels cut a triangle into pieces, one a level.
    size_t cut = 0;
    for (const auto& t : tris) cut += t.m_arLevels.size() > 1 ? 1 : 0;
    EXPECT_GT(cut, 0u);
    // A tenth point takes no part; one row alone builds nothing.
    s.AddPoint(1, 0, 3);
    s.Layout();
    EXPECT_EQ(s.series->GetTriangles().size(), 8u);
    SurfaceChart row;
    for (int c = 0; c < 3; c++) row.AddPoint(c, c, 0);
    row.Layout();
    EXPECT_EQ(row.series->GetRowLength(), -1);
    EXPECT_TRUE(row.series->GetTriangles().empty());
}

// Heights go through the axis' own mapping: on a logarithmic axis equal
// ratios stand equally far apart, as the axis labels them.
TEST(ChartSurfaceSeries, HeightsFollowALogarithmicAxis)
{
    SurfaceChart s;
    s.chart.GetChartAxis(0)->m_bLogarithmic = TRUE;
    const double heights[2][3] = {{1, 10, 100}, {10, 100, 1000}};
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 3; c++) s.AddPoint(heights[r][c], c, r);
    s.Layout();
    const double y1 = s.series->GetDataPointScreenPoint(0, 0).y;
    const double y10 = s.series->GetDataPointScreenPoint(1, 0).y;
    const double y100 = s.series->GetDataPointScreenPoint(2, 0).y;
    EXPECT_GT(y10, y1);
    EXPECT_NEAR(y100 - y10, y10 - y1, 1e-9);
    for (int i = 0; i < 6; i++) {
        const double y = s.series->GetDataPointScreenPoint(i, 0).y;
        EXPECT_GE(y, -1 - 1e-9) << i;
        EXPECT_LE(y, 1 + 1e-9) << i;
    }
}

TEST(ChartSurfaceSeries, PointsWithoutHeightXAndZHideTheirTriangles)
{
    SurfaceChart s;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) {
            if (r == 2 && c == 2) {
                // Only a height and an X: no model position can be made.
                auto* p = new CVizoChartDataPoint(1.0);
                p->m_arValues.SetValue(1, CVizoChartValue(2.0));
                s.series->AddDataPointObject(p);
                continue;
            }
            s.AddPoint(r * c, c, r);
        }
    s.Layout();
    EXPECT_TRUE(s.series->IsDataPointScreenEmpty(8));
    int hidden = 0;
    for (const auto& t : s.series->GetTriangles()) hidden += t.m_bHidden ? 1 : 0;
    EXPECT_EQ(hidden, 2) << "the last cell's two triangles";
}

TEST(ChartSurfaceSeries, LevelCountsAndBandsOfTheSchemeColours)
{
    SurfaceChart s;
    struct Case {
        int set, expected;
    };
    for (const Case& c : {Case{0, 1}, Case{-4, 1}, Case{1000, 256}, Case{16, 16}}) {
        s.series->SetLevelCount(c.set);
        EXPECT_EQ(s.series->GetLevelCount(), c.expected) << c.set;
    }
    ASSERT_EQ(s.series->GetFillBrushCount(), 17);
    // Mode 1, five scheme colours over 17 brushes: bands of 3, 3, 3, 3, 5;
    // in a band of three: darker, unchanged, lighter.
    std::vector<CVizoColor> scheme;
    for (int i = 0; i < 5; i++) {
        VIZOSeriesColors colors;
        VIZOChartSeriesBrushes request;
        for (int r = 0; r < VIZOSeriesColors::Count; r++) request.m_br[r] = &colors.m_br[r];
        // The scheme points an empty brush of the request at its own.
        s.chart.GetColors().GetSeriesBrushes(request, i, 0);
        scheme.push_back(request.m_br[VIZOSeriesColors::Fill]->GetColor());
    }
    for (int i = 0; i < 17; i++) EXPECT_FALSE(s.series->GetFillBrush(i)->IsEmpty()) << "no level may be left unpainted: " << i;
    const int band[17] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4};
    const int shade[17] = {-1, 0, 1, -1, 0, 1, -1, 0, 1, -1, 0, 1, -2, -1, 0, 1, -2};
    for (int i = 0; i < 17; i++) {
        CVizoColor expected = scheme[static_cast<size_t>(band[i])];
        for (int k = 0; k < -shade[i]; k++) expected.MakeDarker(0.1);
        for (int k = 0; k < shade[i]; k++) expected.MakeLighter(0.1);
        EXPECT_EQ(static_cast<COLORREF>(s.series->GetFillBrush(i)->GetColor()), static_cast<COLORREF>(expected)) << i;
    }
    // Translucent fills, opaque lines unless asked.
    s.series->m_dblLevelOpacity = 0.5;
    s.series->ResetShapeBrushes();
    EXPECT_EQ(s.series->GetFillBrush(3)->GetOpacity(), 0.5);
    EXPECT_EQ(s.series->GetLineBrush(3)->GetOpacity(), 1.0);
    // A rainbow of one level has no hue spread: hue 0, no division by zero.
    s.series->m_nColorMode = 2;
    s.series->SetLevelCount(1);
    ASSERT_EQ(s.series->GetFillBrushCount(), 2);
    EXPECT_EQ(static_cast<COLORREF>(s.series->GetFillBrush(0)->GetColor()), CVizoDrawManager::HLStoRGB(0, 0.5, 0.75));
}

TEST(ChartSurfaceSeries, LevelTextsAndPointLevels)
{
    SurfaceChart s;
    s.series->m_nLevelRangeMode = 2;
    struct Case {
        double lo, hi;
        int levels;
        BOOL ranges;
        int level;
        const wchar_t* text;
    };
    const Case cases[] = {
        {-0.3, 0.7, 10, FALSE, 3, L"0"},
        {0, 1, 10, TRUE, 1, L"0.1 - 0.2"},
        {0, 100, 4, FALSE, 2, L"50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        s.series->m_dblLevelRangeMin = c.lo;
        s.series->m_dblLevelRangeMax = c.hi;
        s.series->m_bLevelRangeLabels = c.ranges;
        s.series->SetLevelCount(c.levels);
        CString text;
        s.series->GetLevelText(c.level, text);
        EXPECT_STREQ(text, c.text);
    }
    s.AddPoint(50, 0, 0);
    s.series->SetLevelCount(4);
    EXPECT_EQ(s.series->GetPointLevel(0), 2);
    // An empty level range puts every point in level 0 (it divided by zero).
    s.series->m_dblLevelRangeMax = s.series->m_dblLevelRangeMin = 7;
    EXPECT_EQ(s.series->GetPointLevel(0), 0);
    VIZOChartSeriesBrushes brushes;
    s.series->GetColors(brushes, 0);
    ASSERT_NE(brushes.m_br[VIZOSeriesColors::Fill], nullptr);
    EXPECT_EQ(static_cast<COLORREF>(brushes.m_br[VIZOSeriesColors::Fill]->GetColor()),
              static_cast<COLORREF>(s.series->GetFillBrush(0)->GetColor()));
}

TEST(ChartSurfaceSeries, HitTestTakesTheNearestTriangleAndItsVertex)
{
    SurfaceChart s;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) s.AddPoint(r + c, c, r);
    s.Layout();
    const auto& tris = s.series->GetTriangles();
    ASSERT_EQ(tris.size(), 8u);
    const auto& t = tris[2];  // first triangle of cell (0, 1)
    const CVizoPoint centre((t.m_ptScreen[0].x + t.m_ptScreen[1].x + t.m_ptScreen[2].x) / 3,
                            (t.m_ptScreen[0].y + t.m_ptScreen[1].y + t.m_ptScreen[2].y) / 3);
    VIZOChartHitInfo hit;
    ASSERT_TRUE(s.series->HitTest(centre, &hit));
    EXPECT_EQ(hit.m_nHitType, static_cast<int>(VIZOChartHitInfo::HitDataPoint));
    EXPECT_EQ(hit.m_nIndex2, t.m_nPointIndex) << "no vertex radius: the cell's corner point";
    // With a radius, only near a vertex: vertex 1 of a first triangle is p + L + 1.
    s.series->m_dblVertexHitRadius = 3;
    EXPECT_FALSE(s.series->HitTest(centre, &hit));
    const CVizoPoint nearV1(t.m_ptScreen[1].x * 0.98 + centre.x * 0.02, t.m_ptScreen[1].y * 0.98 + centre.y * 0.02);
    ASSERT_TRUE(s.series->HitTest(nearV1, &hit));
    EXPECT_EQ(hit.m_nIndex2, t.m_nPointIndex + 3 + 1);
}

// A surface chart's legend lists the surface's colour levels, not its
// series: one key and text a level, continuous keys touching in a column.
TEST(ChartSurfaceSeries, TheLegendListsTheColourLevels)
{
    SurfaceChart s;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) s.AddPoint(r * 3 + c, c, r);
    s.series->SetLevelCount(4);
    ASSERT_TRUE(s.chart.IsSurfaceLegend());
    CRecordingGraphicsManager gm;
    CVizoSize size;
    s.chart.CalcLegendSize(size, &gm);
    ASSERT_EQ(s.series->GetLegendEntryCount(), 4);
    EXPECT_GT(size.cx, 0);
    CVizoRect prevKey;
    for (int level = 0; level < 4; level++) {
        SCOPED_TRACE(level);
        CVizoRect key, label;
        s.series->GetLegendLevelRects(level, key, label);
        EXPECT_GT(key.Width(), 0);
        EXPECT_LE(key.right, label.left);
        if (level > 0) EXPECT_DOUBLE_EQ(key.top, prevKey.bottom) << "continuous keys touch";
        prevKey = key;
        CString listed, text;
        s.series->GetLegendLevelText(level, listed);
        s.series->GetLevelText(level, text);
        EXPECT_STREQ(listed, text);
    }
    // Switched off, the legend lists the series again.
    s.chart.m_bSurfaceLevelsInLegend = FALSE;
    s.series->RemoveLegendLevels();
    s.chart.CalcLegendSize(size, &gm);
    EXPECT_EQ(s.series->GetLegendEntryCount(), 1);
}

// A surface in a short chart: the box keeps the room its margins leave once
// (the depth change lays the chart out again from scratch), and its sixteen
// levels share the chart's height, labelled as far apart as their text needs.
TEST(ChartSurfaceSeries, ShortChartKeepsTheBoxRoomAndFitsItsLegend)
{
    struct Case {
        double height;
        bool allLabelled;
    };
    for (const Case& c : {Case{240, false}, Case{160, false}, Case{600, true}}) {
        SCOPED_TRACE(c.height);
        CVizoChartVisualObject chart;
        chart3d_scenes::FillSurface(chart, 12, 16);
        chart.SetRect(CVizoRect(0, 0, 320, c.height));
        CRecordingGraphicsManager gm;
        chart.OnDraw(&gm, CVizoRect(), 1);
        const CVizoRect drawn = chart.GetDiagram3D()->m_rectPlot;
        chart.SetDirty(TRUE, FALSE);
        chart.RecalcLayout(&gm);
        chart.RecalcScreenPositions(&gm, TRUE);
        EXPECT_EQ(drawn, chart.GetDiagram3D()->m_rectPlot) << "laid out inside its margins once";

        auto* surface = dynamic_cast<CVizoChartSurfaceSeries*>(chart.GetSeriesAt(0));
        ASSERT_NE(surface, nullptr);
        const CVizoRect legend = chart.m_rectLegendArea;
        EXPECT_GE(legend.top, 0);
        EXPECT_LE(legend.bottom, c.height);
        const int levels = surface->GetLegendEntryCount();
        ASSERT_EQ(levels, 16);
        CVizoRect prevKey, prevLabel;
        int labelled = 0;
        for (int level = 0; level < levels; level++) {
            SCOPED_TRACE(level);
            CVizoRect key, label;
            surface->GetLegendLevelRects(level, key, label);
            EXPECT_GT(key.Height(), 0);
            EXPECT_LE(legend.top + key.bottom, legend.bottom + 0.5) << "inside the legend";
            if (level > 0) EXPECT_GE(key.top, prevKey.bottom - 1e-9);
            prevKey = key;
            if (label.IsRectNull()) continue;
            if (labelled++ > 0) EXPECT_GE(label.top, prevLabel.bottom - 1e-9) << "labels never overlap";
            prevLabel = label;
        }
        if (c.allLabelled)
            EXPECT_EQ(labelled, levels);
        else
            EXPECT_GE(labelled, 4) << "every few levels keep a label";
    }
}

// A horizontal legend under a narrow surface chart: the levels' keys share
// the width in one touching row, labels below them as far apart as their
// text needs; a wide chart keeps every label.
TEST(ChartSurfaceSeries, NarrowChartSharesItsWidthAmongHorizontalKeys)
{
    struct Case {
        double width;
        bool allLabelled;
    };
    for (const Case& c : {Case{120, false}, Case{200, false}, Case{2400, true}}) {
        SCOPED_TRACE(c.width);
        CVizoChartVisualObject chart;
        chart3d_scenes::FillSurface(chart, 12, 16);
        chart.m_nLegendPosition = 1;
        ASSERT_TRUE(chart.IsLegendHorizontal());
        chart.SetRect(CVizoRect(0, 0, c.width, 400));
        CRecordingGraphicsManager gm;
        chart.OnDraw(&gm, CVizoRect(), 1);

        auto* surface = dynamic_cast<CVizoChartSurfaceSeries*>(chart.GetSeriesAt(0));
        ASSERT_NE(surface, nullptr);
        const CVizoRect legend = chart.m_rectLegendArea;
        EXPECT_GE(legend.left, 0);
        EXPECT_LE(legend.right, c.width);
        const int levels = surface->GetLegendEntryCount();
        ASSERT_EQ(levels, 16);
        CVizoRect prevKey, prevLabel;
        int labelled = 0;
        for (int level = 0; level < levels; level++) {
            SCOPED_TRACE(level);
            CVizoRect key, label;
            surface->GetLegendLevelRects(level, key, label);
            EXPECT_GT(key.Width(), 0);
            EXPECT_LE(legend.left + key.right, legend.right + 0.5) << "inside the legend";
            if (level > 0) EXPECT_GE(key.left, prevKey.right - 1e-9);
            if (!c.allLabelled && level > 0) EXPECT_DOUBLE_EQ(key.left, prevKey.right) << "shared keys touch";
            prevKey = key;
            if (label.IsRectNull()) continue;
            EXPECT_LE(legend.left + label.right, legend.right + 0.5);
            EXPECT_LE(legend.top + label.bottom, legend.bottom + 0.5);
            if (labelled++ > 0) EXPECT_GE(label.left, prevLabel.right - 1e-9) << "labels never overlap";
            prevLabel = label;
        }
        if (c.allLabelled)
            EXPECT_EQ(labelled, levels);
        else
            EXPECT_GE(labelled, 2) << "every few levels keep a label";
    }
}
