// Polar axes: centre and radius, directions of values, steps, and the
// walks that draw their grids, labels and interlacing.
#include <gtest/gtest.h>

#include "RecordingGraphicsManager.h"
#include "VizoChartHitInfo.h"
#include "VizoChartAxisPolarX.h"
#include "VizoChartAxisPolarY.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

#include <algorithm>
#include <cmath>

namespace {

struct PolarFixture {
    // A 400 x 400 plot; angles from X values unless told otherwise.
    explicit PolarFixture(int nCategories = 0)
    {
        chart.SetChartType(ChartCategoryPolar, 1, FALSE);
        px = dynamic_cast<CVizoChartAxisPolarX*>(chart.GetChartAxis(7));
        py = dynamic_cast<CVizoChartAxisPolarY*>(chart.GetChartAxis(6));
        series = chart.GetSeries(0, TRUE);
        series->SetAxes(px, py, nullptr);
        if (nCategories == 0) {
            for (double a : {0.0, 90.0, 200.0}) series->AddDataPointYX(a / 10 + 1, a);
        } else {
            for (int i = 0; i < nCategories; ++i) series->AddDataPointY(i + 1);
        }
        Layout();
    }
    void Layout()
    {
        px->CalcDataRange();
        px->CalcScale(nullptr);
        py->AdjustAxisLine(plot);
        py->CalcDataRange();
        py->CalcScale(nullptr);
    }
    CVizoPoint At(double value) const
    {
        CVizoPoint c;
        const double r = px->GetPolarCenter(c);
        px->PointOnCircle(c, r, r, value * 3.14159265358979323846 / 180);
        return c;
    }

    CVizoRect plot{100, 50, 500, 450};
    CVizoChartVisualObject chart;
    CVizoChartAxisPolarX* px = nullptr;
    CVizoChartAxisPolarY* py = nullptr;
    CVizoChartSeries* series = nullptr;
};

} // namespace

TEST(ChartPolarAxes, ValuesRunClockwiseFromTheStartPosition)
{
    struct Case {
        int start;
        BOOL reversed;
        double value;
        double dx, dy;  // direction from the centre
        double angle;   // ValueToAngle, counter-clockwise from the right
    };
    const Case cases[] = {
        {1, FALSE, 0, 0, -1, 90},  {1, FALSE, 90, 1, 0, 0},   {1, TRUE, 90, -1, 0, 180},
        {0, FALSE, 0, 1, 0, 0},    {0, FALSE, 90, 0, 1, -90}, {2, FALSE, 0, -1, 0, 180},
        {3, FALSE, 0, 0, 1, -90},  {1, FALSE, 180, 0, 1, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " reversed " << c.reversed << " value " << c.value);
        PolarFixture f;
        f.px->m_nStartPosition = c.start;
        f.px->m_bReversed = c.reversed;
        f.Layout();
        CVizoPoint centre;
        const double r = f.px->GetPolarCenter(centre);
        ASSERT_GT(r, 100);
        const CVizoPoint pt = f.At(c.value);
        EXPECT_NEAR((pt.x - centre.x) / r, c.dx, 1e-9);
        EXPECT_NEAR((pt.y - centre.y) / r, c.dy, 1e-9);
        EXPECT_NEAR(std::remainder(f.px->ValueToAngle(c.value) - c.angle, 360), 0, 1e-9);
        // Back from the screen.
        EXPECT_NEAR(std::remainder(f.px->ScreenToValue(pt) - c.value, 360), 0, 1e-6);
        // The radius lies along the start direction.
        EXPECT_EQ(f.py->IsVertical(), c.start == 1 || c.start == 3);
    }
}

TEST(ChartPolarAxes, CategoriesSpreadEvenly)
{
    PolarFixture f(5);
    EXPECT_FALSE(f.px->IsValueScale());
    EXPECT_DOUBLE_EQ(f.px->GetVertexAngle(1), 72);
    EXPECT_EQ(f.px->ScreenToValue(f.At(100)), 1);
    EXPECT_TRUE(f.px->IsValueBetweenTicks());
    // Five radial grid lines.
    CRecordingGraphicsManager gm;
    f.px->DrawMajorGridLines(&gm);
    EXPECT_EQ(gm.Ops("DrawLine").size(), 5u);
}

TEST(ChartPolarAxes, MajorUnitIsADivisorOfTheTurnAndZoomIsRefused)
{
    PolarFixture f;
    ASSERT_TRUE(f.px->IsValueScale());
    struct Case {
        double step;
        BOOL fixed;
        double expected;
    };
    for (const Case& c : {Case{500, TRUE, 360}, Case{0.5, TRUE, 1}, Case{45, FALSE, 15}, Case{30, TRUE, 30}, Case{NAN, TRUE, 15}}) {
        SCOPED_TRACE(c.step);
        f.px->SetMajorUnit(c.step, c.fixed);
        EXPECT_EQ(f.px->GetMajorUnit(), c.expected);
        EXPECT_EQ(f.px->GetMinorUnit(), c.expected / 5);
        EXPECT_FALSE(f.px->m_bFixedMajorStep);
    }
    EXPECT_FALSE(f.px->CanZoom());
    EXPECT_EQ(f.px->Zoom(1), 0);
    EXPECT_EQ(f.py->Scroll(10), 0);
    EXPECT_FALSE(f.px->m_bZoomEnabled || f.py->m_bZoomEnabled || f.px->m_bScrollEnabled || f.py->m_bScrollEnabled);
    EXPECT_FALSE(f.px->IsFixedRange() || f.py->IsFixedMinimum());
    // Labels every 15 degrees, 0 to 345.
    CRecordingGraphicsManager gm;
    f.px->CalcScale(nullptr);
    f.px->DrawLabels(&gm);
    EXPECT_EQ(gm.Ops("DrawText").size(), 24u);
}

TEST(ChartPolarAxes, RadiusFitsThePlotAndAnOddPolygonGrows)
{
    PolarFixture f;
    CVizoPoint centre;
    const double r = f.px->GetPolarCenter(centre);
    EXPECT_EQ(centre, CVizoPoint(300, 250));
    // Half the square less the label room.
    EXPECT_LT(r, 200);
    EXPECT_GT(r, 150);

    // Five categories on a polygon grid: the pentagon fills the square.
    PolarFixture five(5);
    const double e = 200;
    const double rCircle = five.px->GetPolarCenter(centre);
    five.py->m_bCircularGrid = FALSE;
    five.Layout();
    CVizoPoint moved;
    const double rPolygon = five.px->GetPolarCenter(moved);
    EXPECT_NEAR(rPolygon - rCircle, e / std::cos(18 * 3.14159265358979323846 / 180) - e, 1e-9);
    EXPECT_NEAR(moved.y - centre.y, e / std::cos(18 * 3.14159265358979323846 / 180) - e, 1e-9);

    // The circle is hit within the major tick length (6) of the radius.
    VIZOChartHitInfo info;
    f.chart.ShowAxis(7, TRUE, TRUE);
    EXPECT_TRUE(f.px->HitTest(CVizoPoint(centre.x + r + 5, centre.y), VIZOChartHitInfo::HitAxis, info));
    EXPECT_EQ(info.m_nIndex1, 7);
    EXPECT_FALSE(f.px->HitTest(CVizoPoint(centre.x, centre.y - r + 6.5), VIZOChartHitInfo::HitAxis, info));
    EXPECT_FALSE(f.px->HitTest(CVizoPoint(centre.x + r, centre.y), VIZOChartHitInfo::HitGridLine, info));

    // A plot smaller than the margins keeps a radius of one pixel.
    PolarFixture tiny;
    tiny.plot = CVizoRect(0, 0, 10, 10);
    tiny.Layout();
    EXPECT_EQ(tiny.px->GetPolarCenter(centre), 1);
}

TEST(ChartPolarAxes, InterlaceWalksEndWhateverTheStep)
{
    // Sectors and rings filled for an interlace step: below 1 counts as 1.
    auto count = [](int step, size_t& sectors, size_t& rings) {
        PolarFixture f;
        f.px->m_nInterlaceStep = step;
        f.py->m_nInterlaceStep = step;
        f.py->m_bInterlace = TRUE;
        f.px->SetMajorUnit(90, TRUE);
        CRecordingGraphicsManager gmX, gmY;
        f.px->DrawInterlacing(&gmX);
        f.py->DrawInterlacing(&gmY);
        sectors = gmX.Ops("FillGeometry").size();
        rings = gmY.Ops("FillGeometry").size();
    };
    size_t sectors1, rings1;
    count(1, sectors1, rings1);
    EXPECT_EQ(sectors1, 4u);
    EXPECT_GE(rings1, 3u);
    for (int step : {0, -3}) {
        SCOPED_TRACE(step);
        size_t sectors, rings;
        count(step, sectors, rings);
        EXPECT_EQ(sectors, sectors1);
        EXPECT_EQ(rings, rings1);
    }
    size_t sectors2, rings2;
    count(2, sectors2, rings2);
    EXPECT_EQ(sectors2, 2u);
    EXPECT_EQ(rings2, (rings1 + 1) / 2);
}

// Drawn through the chart, the axes are a circle with radii and rings in
// the plot, not the straight X and Y lines and their parallel grids.
TEST(ChartPolarAxes, TheChartDrawsACircleWithRadiiThatFillsItsPlot)
{
    for (BOOL circular : {TRUE, FALSE}) {
        SCOPED_TRACE(circular ? "circular grid" : "polygon grid");
        CVizoChartVisualObject chart;
        chart.SetChartType(ChartCategoryPolar, 1, FALSE);
        chart.SetRect(CVizoRect(0, 0, 400, 300));
        chart.m_nLegendPosition = 0;
        chart.EnableImageCache(FALSE);
        auto* px = dynamic_cast<CVizoChartAxisPolarX*>(chart.GetChartAxis(7));
        auto* py = dynamic_cast<CVizoChartAxisPolarY*>(chart.GetChartAxis(6));
        ASSERT_TRUE(px != nullptr && py != nullptr);
        py->m_bCircularGrid = circular;
        CVizoChartSeries* s = chart.GetSeries(0, TRUE);
        for (int i = 0; i < 8; i++) s->AddDataPointYX(4 + i % 3, i * 45.0);
        CRecordingGraphicsManager gm;
        chart.OnDraw(&gm, CVizoRect(), 1);

        CVizoPoint c;
        const double r = px->GetPolarCenter(c);
        const CVizoRect& plot = chart.m_rectPlotArea;
        EXPECT_GT(r, std::min(plot.Width(), plot.Height()) / 4) << "the circle fills the plot";
        EXPECT_TRUE(c.x - r >= plot.left && c.x + r <= plot.right && c.y - r >= plot.top && c.y + r <= plot.bottom);
        if (circular) {
            const std::vector<RecordedCall> circles = gm.Ops("DrawEllipse");
            EXPECT_TRUE(std::any_of(circles.begin(), circles.end(), [&](const RecordedCall& e) {
                return std::abs(e.ellipse.point.x - c.x) < 1e-6 && std::abs(e.ellipse.point.y - c.y) < 1e-6 && std::abs(e.ellipse.radiusX - r) < 1e-6;
            })) << "the angle axis is the circle";
        }
        // Every line stays within the circle and its ticks.
        size_t radii = 0;
        for (const RecordedCall& line : gm.Ops("DrawLine")) {
            for (const CVizoPoint& p : line.points) EXPECT_LE(std::hypot(p.x - c.x, p.y - c.y), r + 12) << p.x << ", " << p.y;
            if (std::hypot(line.points[0].x - c.x, line.points[0].y - c.y) < 1e-6 && std::abs(std::hypot(line.points[1].x - c.x, line.points[1].y - c.y) - r) < 1e-6)
                radii++;
        }
        EXPECT_EQ(radii, 25u) << "a radius every 15 degrees and the radius axis";
    }
}

// A radius unit far below a pixel: no more rings than the radius has pixels,
// and the outermost still near the edge. A denormal unit's ring count
// overflows a double; over equal values (two steps of the data's range) it
// once drew a million rings.
TEST(ChartPolarAxes, RingsFinerThanAPixelAreThinned)
{
    for (double unit : {1e-5, 8e-317}) {
        PolarFixture f;
        if (unit < 1e-300) {
            f.series->RemoveAllDataPoints();
            for (double a : {0.0, 90.0, 200.0}) f.series->AddDataPointYX(1, a);
            f.py->SetFixedMinimum(0);
            f.py->SetFixedMaximum(2);
        }
        f.py->SetMajorUnit(unit, TRUE);
        f.Layout();
        ASSERT_GT(f.py->GetMajorUnit(), 0) << unit;
        ASSERT_LT(f.py->GetMajorUnit(), 1e-3) << unit;
        CVizoPoint centre;
        const double r = f.px->GetPolarCenter(centre);
        ASSERT_GT(r, 10);
        CRecordingGraphicsManager gm;
        f.py->DrawMajorGridLines(&gm);
        const std::vector<RecordedCall> rings = gm.Ops("DrawEllipse");
        ASSERT_GT(rings.size(), 3u) << unit;
        EXPECT_LE(rings.size(), static_cast<size_t>(r + 3)) << unit;
    }
}

// A log scale of a base near 1 has a million "decades" over the values: the
// rings are thinned the same way.
TEST(ChartPolarAxes, LogRingsOfABaseNearOneAreThinned)
{
    PolarFixture f;
    f.py->m_bLogarithmic = TRUE;
    f.py->m_dblLogBase = 1.0000001;
    f.Layout();
    CVizoPoint centre;
    const double r = f.px->GetPolarCenter(centre);
    ASSERT_GT(r, 10);
    CRecordingGraphicsManager gm;
    f.py->DrawMajorGridLines(&gm);
    EXPECT_LE(gm.Ops("DrawEllipse").size(), static_cast<size_t>(r + 3));
}
