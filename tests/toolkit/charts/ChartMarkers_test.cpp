// Marker shapes (the pixel box and the polygon outlines) and series lines.
#include <gtest/gtest.h>

#include "RecordingGraphicsManager.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGeometry.h"

#include <algorithm>
#include <cmath>

// Checks the numbers behind markers and series lines without drawing to a screen. CalcMarkerBox
// gets its manager kind from a recording manager, BuildMarkerGeometry needs no manager and is
// judged by the extremes of its points, and OnDrawSeriesLine is judged by the calls it leaves in
// the recorder. No test depends on another.
TEST(ChartMarkers, BoxIsEvenAndCentredOnAPixel)
{
    struct Case {
        int kind;
        double size, outline;
        int box;
        double half;
        CVizoPoint centre;
    };
    // The box is rounded up to an even number, 5 to 6 and 6.2 to 8, and half is half of it. For
    // kind 2 the centre moves to the middle of its pixel, from (10.7, 20.2) to (10.5, 20.5).
    const Case cases[] = {
        {2, 7, 1, 8, 4, CVizoPoint(10.5, 20.5)},
        {2, 6.2, 0, 8, 4, CVizoPoint(10.5, 20.5)},
        {2, 5, 0, 6, 3, CVizoPoint(10.5, 20.5)},
        // Kind 1 keeps the centre as given.
        {1, 7, 1, 8, 4, CVizoPoint(10.7, 20.2)},
        // A size that is no number gives no box.
        {2, std::nan(""), 1, 0, 0, CVizoPoint(10.5, 20.5)},
    };
    CVizoChartVisualObject chart;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.size);
        CRecordingGraphicsManager gm(c.kind);
        // Starting at -1 tells a written 0, as expected for the size that is no number, from a
        // value left untouched.
        int box = -1;
        double half = -1;
        CVizoPoint centre;
        chart.CalcMarkerBox(&gm, c.size, CVizoPoint(10.7, 20.2), c.outline, box, half, centre);
        EXPECT_EQ(box, c.box);
        EXPECT_DOUBLE_EQ(half, c.half);
        EXPECT_EQ(centre, c.centre);
    }
}

TEST(ChartMarkers, PolygonsPointTheirWayAndFillTheBox)
{
    CVizoChartVisualObject chart;
    const CVizoPoint c(50, 50);
    struct Extent {
        double top, bottom, left, right;
        size_t count;
    };
    auto extent = [&](int shape) {
        CVizoPolygonGeometry g;
        chart.BuildMarkerGeometry(c, 8, shape, g);
        // The extremes start far out on the wrong side, so the first point replaces them all.
        Extent e{1e9, -1e9, 1e9, -1e9, g.GetPoints().size()};
        for (const CVizoPoint& p : g.GetPoints()) {
            e.top = std::min(e.top, p.y);
            e.bottom = std::max(e.bottom, p.y);
            e.left = std::min(e.left, p.x);
            e.right = std::max(e.right, p.x);
        }
        return e;
    };
    // Triangle up: circumradius 4 / cos 30 = 4.62, apex straight above the centre.
    const Extent up = extent(1);
    EXPECT_NEAR(up.top, 50 - 4 / std::cos(M_PI / 6), 1e-6);
    // An equilateral triangle is one and a half times its circumradius high: 1.5 * 4.62 = 6.93,
    // the same as 8 / cos 30 * 0.75.
    EXPECT_NEAR(up.bottom - up.top, 8 / std::cos(M_PI / 6) * 0.75, 1e-6);
    const Extent down = extent(5);
    // Y grows downwards, so the apex of the downward triangle is its largest y, 54.62.
    EXPECT_NEAR(down.bottom, 50 + 4 / std::cos(M_PI / 6), 1e-6);
    const Extent right = extent(6);
    EXPECT_NEAR(right.right, 50 + 4 / std::cos(M_PI / 6), 1e-6);
    // Diamond: corners on the box's sides.
    const Extent diamond = extent(3);
    // The box of 8 reaches 4 from the centre, hence 54 on the right and 46 at the top.
    EXPECT_NEAR(diamond.right, 54, 1e-6);
    EXPECT_NEAR(diamond.top, 46, 1e-6);
    // Star: five points out, five in.
    EXPECT_GE(extent(9).count, 10u);
    // The tips reach a little past the box: 4 / cos 18 = 4.21, so the top is at 45.79.
    EXPECT_NEAR(extent(9).top, 50 - 4 / std::cos(M_PI / 10), 1e-6);
}

TEST(ChartSeriesLine, WidthStaysWithinOneAndSevenPixels)
{
    CVizoChartVisualObject chart;
    CVizoChartSeries* pSeries = chart.GetSeries(0, FALSE);
    pSeries->AddDataPointY(1);
    // A reference into the series' own format, so each width set in the loop applies to the next
    // line drawn.
    VIZOChartFormatStroke& outline = pSeries->GetSeriesFormat().m_elementFormat.m_outline;
    outline.m_brLine.SetColor(CVizoColor(0, 0, 255));
    struct Case {
        double width, drawn;
    };
    // 0.5 is raised to 1, 2 stays, 20 is cut to 7, and a width that is no number is drawn as 1.
    const Case cases[] = {{0.5, 1}, {2, 2}, {20, 7}, {std::nan(""), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        outline.m_dblWidth = c.width;
        // A new recorder for each case, so that exactly one line is expected each time.
        CRecordingGraphicsManager gm;
        chart.OnDrawSeriesLine(&gm, CVizoPoint(0, 0), CVizoPoint(10, 10), pSeries, 0);
        const auto lines = gm.Ops("DrawLine");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_DOUBLE_EQ(lines[0].lineWidth, c.drawn);
    }
    // No line for curve type 0, nor for a coordinate that is no number.
    CRecordingGraphicsManager gm;
    // Called while the curve type still allows lines, so only the bad coordinate can stop this
    // one. The second call has good points and only the curve type against it.
    chart.OnDrawSeriesLine(&gm, CVizoPoint(0, std::nan("")), CVizoPoint(10, 10), pSeries, 0);
    pSeries->SetCurveType(0);
    chart.OnDrawSeriesLine(&gm, CVizoPoint(0, 0), CVizoPoint(10, 10), pSeries, 0);
    EXPECT_TRUE(gm.Ops("DrawLine").empty());
}
