// Polar, stock, box-plot and long-data renderers drawn on a recording
// manager: grouped shapes, candles and bars, notches, reduced lines.
#include <gtest/gtest.h>

#include "RecordingGraphicsManager.h"
#include "VizoBaseChartImpl.h"
#include "VizoChartAxis.h"
#include "VizoChartBoxPlotSeries.h"
#include "VizoChartLongSeries.h"
#include "VizoChartPolarSeries.h"
#include "VizoChartStockSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGraphicsManagerD2D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

namespace {

// Holds one chart with a single series of the given category. The constructor sets only the type
// and rectangle and measures nothing, so points a test adds afterwards still take part in the
// layout that DrawSeries runs.
struct LaidOut {
    explicit LaidOut(int category, int cx = 400, int cy = 300)
    {
        chart.SetChartType(category, 1, FALSE);
        chart.SetRect(CVizoRect(0, 0, cx, cy));
    }
    // Lays the chart out, then draws only the series' renderer on a fresh manager.
    void DrawSeries(CVizoChartSeries* s)
    {
        // The layout gets a manager of its own, so anything it records stays out of gm, whose
        // calls the tests count exactly.
        CRecordingGraphicsManager layout;
        chart.RecalcLayout(&layout);
        // This must follow RecalcLayout, because it places the points inside the plot area that
        // the layout has just computed.
        s->GetRenderer()->RecalcScreenPositions(&layout, chart.m_rectPlotArea, s);
        // gm lives as long as the fixture and tests draw on it several times; without the clear,
        // counts from earlier drawings would add up.
        gm.calls.clear();
        s->GetRenderer()->OnDraw(&gm, chart.m_rectPlotArea, s);
    }
    CVizoChartVisualObject chart;
    CRecordingGraphicsManager gm;
};

} // namespace

TEST(ChartPolarRenderer, GroupsAreShapesFromTheCentreAndSmallGroupsEnd)
{
    LaidOut c(ChartCategoryPolar);
    auto* s = dynamic_cast<CVizoChartPolarSeries*>(c.chart.GetSeries(0, TRUE));
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 7; i++) s->AddDataPointY(10 + i);
    s->SetCurveType(1);
    s->SetGroupSize(3);
    c.DrawSeries(s);
    const std::vector<RecordedCall> shapes = c.gm.Ops("DrawGeometry");
    ASSERT_EQ(shapes.size(), 3u);
    // Seven points in groups of three split into 3, 3 and 1, and each shape also contains the
    // centre, which gives 4, 4 and 2 points.
    const size_t sizes[3] = {4, 4, 2};
    for (size_t k = 0; k < 3; k++) EXPECT_EQ(shapes[k].points.size(), sizes[k]) << k;
    EXPECT_TRUE(c.gm.Ops("FillGeometry").empty()) << "not filled unless asked";

    // Clipped to the circle inscribed in the series clip, when there is one.
    s->SetGroupSize(1);
    s->m_bClipToCircle = TRUE;
    c.DrawSeries(s);
    EXPECT_TRUE(c.gm.Ops("SetClipArea").empty()) << "no series clip: nothing to clip to";
    // The rectangle is a 200 by 200 square, so the inscribed circle has its centre at (150, 120)
    // and a radius of 100, and reaches from x = 50 to x = 250.
    s->GetRenderer()->m_rectClip = CVizoRect(50, 20, 250, 220);
    c.DrawSeries(s);
    const std::vector<RecordedCall> clips = c.gm.Ops("SetClipArea");
    ASSERT_EQ(clips.size(), 1u);
    // The circle is recorded as a list of points, so its width is found by scanning them. The
    // tolerance of 1.5 pixels leaves room for a list without a point exactly at either extreme.
    double lo = 1e9, hi = -1e9;
    for (const CVizoPoint& p : clips[0].points) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    EXPECT_NEAR(lo, 50, 1.5);
    EXPECT_NEAR(hi, 250, 1.5);
    // Both clip settings go back, so the group size cases below draw unclipped.
    s->GetRenderer()->m_rectClip = CVizoRect();
    s->m_bClipToCircle = FALSE;

    // A group size set below 1 behind the setter's back still steps by 1
    // (it looped for ever): each point is a line-mode point then.
    s->m_nGroupSize = 0;
    c.DrawSeries(s);
    EXPECT_FALSE(c.gm.calls.empty());
    s->m_nGroupSize = -5;
    // The points have no value in slot 3, the sector width, so each of the seven sectors collapses
    // to one line, whatever the group size.
    s->m_bSectorMode = TRUE;
    c.DrawSeries(s);
    EXPECT_EQ(c.gm.Ops("DrawLine").size(), 7u) << "zero-width sectors: a line from the centre each";
}

TEST(ChartStockRenderer, EqualCloseFallsAndThinCandlesKeepOnlyTheWick)
{
    LaidOut c(ChartCategoryStock);
    auto* s = dynamic_cast<CVizoChartStockSeries*>(c.chart.GetSeries(0, TRUE));
    ASSERT_NE(s, nullptr);
    // The arguments are open, high, low, close and time, so this candle goes from 10 up to 12
    // while the next one opens and closes at 12.
    s->AddStockPoint(10, 14, 8, 12, 0);  // rising
    s->AddStockPoint(12, 13, 9, 12, 1);  // close = open: falling
    // Only the falling format gets this colour, so the fill of a body shows which format was
    // chosen for it. Bodies are recorded in point order, which makes index 1 the flat candle.
    const CVizoColor down(RGB(200, 0, 0), 1.0);
    s->m_formatDownCandle.m_brFill = CVizoBrush(down);
    c.DrawSeries(s);
    const std::vector<RecordedCall> bodies = c.gm.Ops("FillRectangle");
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_FALSE(bodies[0].color1 == down);
    EXPECT_TRUE(bodies[1].color1 == down) << "close = open draws with the falling format";
    EXPECT_TRUE(c.gm.IsAntialiasingEnabled()) << "anti-aliasing back on";

    // A body of a pixel or less: only the wick, yet the bounds are stored.
    s->m_nCandleWidthPercent = 1;
    c.DrawSeries(s);
    EXPECT_TRUE(c.gm.Ops("FillRectangle").empty());
    // Two candles, one wick each.
    EXPECT_EQ(c.gm.Ops("DrawLine").size(), 2u);
    const CVizoRect& b = s->GetDataPointAt(0)->m_rectBounds;
    EXPECT_GT(b.Height(), 0);
    // Child 0 holds the highs, and screen y grows downwards, so the stored bounds start at the top
    // of the wick and not at the body.
    EXPECT_NEAR(b.top, s->GetChildSeries(0)->GetDataPointScreenPoint(0, 0).y, 1e-9);

    // Bars: the high-low line and two ticks.
    s->m_nStockChartType = 0;
    // The width was cut to 1 percent above and has to go back up before the ticks are counted.
    s->m_nCandleWidthPercent = 50;
    c.DrawSeries(s);
    // Two points with three lines each: one from high to low and two ticks.
    EXPECT_EQ(c.gm.Ops("DrawLine").size(), 6u);
    // Other series draw nothing through the stock renderer.
    CVizoChartSeries* line = new CVizoChartSeries(&c.chart, ChartCategoryLine, 1);
    c.chart.AddSeries(line, 1);
    c.gm.calls.clear();
    // OnDraw receives the series as an argument, so the renderer can be handed one of another kind
    // and has to leave it alone.
    s->GetRenderer()->OnDraw(&c.gm, c.chart.m_rectPlotArea, line);
    EXPECT_TRUE(c.gm.calls.empty());
}

TEST(ChartBoxPlotRenderer, NotchCutsAQuarterOfTheBoxAndCapsFollowTheirPercent)
{
    LaidOut c(ChartCategoryBoxPlot);
    auto* s = dynamic_cast<CVizoChartBoxPlotSeries*>(c.chart.GetSeries(0, TRUE));
    ASSERT_NE(s, nullptr);
    s->AddDataPointY(5);                                 // median
    s->GetChildSeries(0)->AddDataPointY(3);              // box 3 .. 7
    // Slot 3 of a range child is a height above the value in slot 0, not an upper end: 3 + 4 puts
    // the top of the box at 7. In the same way 1 + 8 ends the whiskers at 9 and 4.5 + 1 ends the
    // notch at 5.5.
    s->GetChildSeries(0)->SetDataPointValue(0, CVizoChartValue(4), 3);
    s->GetChildSeries(1)->AddDataPointY(1);              // whiskers 1 .. 9
    s->GetChildSeries(1)->SetDataPointValue(0, CVizoChartValue(8), 3);
    s->GetChildSeries(2)->AddDataPointY(5.5);            // mean
    s->GetChildSeries(3)->AddDataPointY(4.5);            // notch 4.5 .. 5.5
    s->GetChildSeries(3)->SetDataPointValue(0, CVizoChartValue(1), 3);
    s->CountClusters();
    // The steps of DrawSeries are written out here because the box bounds are edited between the
    // position pass and OnDraw; DrawSeries would compute them afresh and lose the edit.
    CRecordingGraphicsManager layout;
    c.chart.RecalcLayout(&layout);
    s->GetRenderer()->RecalcScreenPositions(&layout, c.chart.m_rectPlotArea, s);
    auto* pPoint = const_cast<CVizoChartDataPoint*>(s->GetDataPointAt(0));
    // Shows that the position pass has already filled the bounds, so the values set next replace
    // real ones.
    ASSERT_GT(pPoint->m_rectBounds.Width(), 0);
    // A box 40 pixels wide.
    pPoint->m_rectBounds.left = 100;
    pPoint->m_rectBounds.right = 140;
    c.gm.calls.clear();
    s->GetRenderer()->OnDraw(&c.gm, c.chart.m_rectPlotArea, s);
    std::vector<RecordedCall> box;
    // The mean marker may be filled as a geometry too, so the notched box is recognised by its ten
    // points: four corners and three points for the notch on each side.
    for (const RecordedCall& g : c.gm.Ops("FillGeometry"))
        if (g.points.size() == 10) box.push_back(g);
    ASSERT_EQ(box.size(), 1u);
    ASSERT_EQ(box[0].points.size(), 10u);
    const double medianY = s->GetDataPointScreenPoint(0, 0).y;
    // Points 2 and 7 are the waist of the notch. A quarter of the 40 pixels is 10, so they lie at
    // 140 - 10 = 130 and 100 + 10 = 110, level with the median.
    EXPECT_EQ(box[0].points[2].x, 130) << "10 pixels in from the right";
    EXPECT_EQ(box[0].points[7].x, 110);
    EXPECT_NEAR(box[0].points[2].y, medianY, 1);
    bool median = false;
    int caps = 0;
    for (const RecordedCall& l : c.gm.Ops("DrawLine")) {
        // The ends may be recorded in either order, hence min and max.
        if (l.points[0].y == l.points[1].y && std::min(l.points[0].x, l.points[1].x) == 110 && std::max(l.points[0].x, l.points[1].x) == 130)
            median = true;
        // A cap is 50 percent of 40, so 20 pixels, and the notched median from 110 to 130 is just
        // as long. Only its height tells it apart, which is why lines at medianY are left out.
        if (l.points[0].y == l.points[1].y && l.points[0].y != medianY && std::fabs(l.points[0].x - l.points[1].x) == 20) caps++;
    }
    EXPECT_TRUE(median) << "the median shrinks by the notch at each end";
    EXPECT_EQ(caps, 2) << "caps of 50 % of the box";
    // Baseline for the second drawing: the notched box counts here as one geometry, but as a plain
    // rectangle it moves to FillRectangle, so this sum must drop by exactly one.
    const size_t fills = c.gm.Ops("FillEllipse").size() + c.gm.Ops("FillGeometry").size();

    // Without a notch point a plain rectangle; caps 0: none.
    s->GetChildSeries(3)->RemoveAllDataPoints();
    s->m_nWhiskerCapPercent = 0;
    // OnDraw runs again without a new layout, so the hand-set bounds from 100 to 140 and medianY
    // still hold.
    c.gm.calls.clear();
    s->GetRenderer()->OnDraw(&c.gm, c.chart.m_rectPlotArea, s);
    EXPECT_EQ(c.gm.Ops("FillRectangle").size(), 1u);
    EXPECT_EQ(c.gm.Ops("FillEllipse").size() + c.gm.Ops("FillGeometry").size(), fills - 1) << "the mean marker stays";
    caps = 0;
    for (const RecordedCall& l : c.gm.Ops("DrawLine"))
        if (l.points[0].y == l.points[1].y && l.points[0].y != medianY && std::fabs(l.points[0].x - l.points[1].x) == 20) caps++;
    EXPECT_EQ(caps, 0);
}

TEST(ChartLongDataRenderer, OnePolylineOrPlusMarksAndSnappingRestored)
{
    LaidOut c(ChartCategoryLongData);
    auto* s = dynamic_cast<CVizoChartLongSeries*>(c.chart.GetSeries(0, TRUE));
    ASSERT_NE(s, nullptr);
    std::vector<double> ys;
    // Repeatable values scattered over 0 to 100. 5000 points on a chart 400 pixels wide put many
    // into the same pixel column, so the series has something to reduce.
    for (int i = 0; i < 5000; i++) ys.push_back((i * 37) % 101);
    s->AddDataPoints(ys);
    // The flag is static and so shared by all managers. It is switched on first, so that finding
    // it on after the drawing means something.
    CVizoGraphicsManagerD2D::m_bSnapLines = TRUE;
    c.DrawSeries(s);
    const std::vector<RecordedCall> lines = c.gm.Ops("DrawLines");
    ASSERT_EQ(lines.size(), 1u);
    // The polyline is compared with the series' reduced screen points, not with the 5000 values.
    EXPECT_EQ(lines[0].points.size(), s->GetScreenPoints().size());
    EXPECT_TRUE(CVizoGraphicsManagerD2D::m_bSnapLines);
    s->m_bDrawMarkers = TRUE;
    s->m_dblMarkerSize = 3;
    c.DrawSeries(s);
    EXPECT_EQ(c.gm.Ops("DrawPlusMarkers").size(), 1u);
    EXPECT_TRUE(c.gm.Ops("DrawLines").empty());
    // No fill brush: nothing.
    s->m_formatSeries.m_elementFormat.m_brFill = CVizoBrush();
    EXPECT_EQ(s->GetRenderer()->GetLegendKeySize(s, 0).cx, 28);
}

TEST(ChartKindsBadInput, NoNonFiniteCoordinateReachesTheManager)
{
    // Ordinary values with NaN and infinities among them, then with the
    // largest doubles among them.
    const double specials[2][3] = {{std::nan(""), INFINITY, -INFINITY}, {DBL_MAX, -DBL_MAX, 0}};
    for (const auto& special : specials) {
        for (int category : {ChartCategoryStock, ChartCategoryBoxPlot, ChartCategoryLongData, ChartCategoryHistoricalLine, ChartCategoryPolar,
                             ChartCategoryTernary, ChartCategorySurface3D}) {
            SCOPED_TRACE(testing::Message() << category << " " << special[0]);
            CVizoChartVisualObject chart;
            chart.SetChartType(category, 1, FALSE);
            chart.SetRect(CVizoRect(0, 0, 400, 300));
            CVizoChartSeries* s = chart.GetSeries(0, TRUE);
            ASSERT_NE(s, nullptr);
            // One value in five is special and the rest lie between 10 and 22. The special ones
            // rotate: k = 3 takes special[0], k = 8 takes special[2] and k = 13 takes special[1].
            auto value = [&special](int k) { return k % 5 == 3 ? special[k % 3] : 10.0 + (k * 7) % 13; };
            for (int k = 0; k < 25; k++) {
                auto* p = new CVizoChartDataPoint(value(k));
                // For the surface, slots 1 and 2 form a regular 5 by 5 grid from k % 5 and k / 5,
                // so its bad numbers sit in the other slots.
                p->m_arValues.SetValue(1, CVizoChartValue(category == ChartCategorySurface3D ? k % 5 : value(k + 1)));
                p->m_arValues.SetValue(2, CVizoChartValue(k / 5));
                p->m_arValues.SetValue(3, CVizoChartValue(value(k + 2)));
                p->m_arValues.SetValue(4, CVizoChartValue(value(k + 4)));
                // The series takes the point over, and the long-data kind frees it within this
                // call, so its slots are filled beforehand and p is not used again.
                s->AddDataPointObject(p);
            }
            if (auto* box = dynamic_cast<CVizoChartBoxPlotSeries*>(s))
                for (int c = 0; c < 4; c++)
                    for (int k = 0; k < 25; k++) {
                        // The shift by c makes the special values fall on different points in each
                        // child, so a bad number in one child meets ordinary ones in the others.
                        box->GetChildSeries(c)->AddDataPointY(value(k + c) - 3);
                        box->GetChildSeries(c)->SetDataPointValue(k, CVizoChartValue(value(k + 2 * c)), 3);
                    }
            if (auto* stock = dynamic_cast<CVizoChartStockSeries*>(s))
                for (int c = 0; c < 3; c++)
                    for (int k = 0; k < 25; k++) stock->GetChildSeries(c)->AddDataPointY(value(k + c));
            CRecordingGraphicsManager gm;
            // This draws the whole chart rather than one renderer, so coordinates derived from
            // ranges that contain bad values are checked as well.
            chart.OnDraw(&gm, CVizoRect(), 3);
            EXPECT_TRUE(AllFinite(gm));
            // The surface draws through the 3D renderers; the others must draw something.
            if (category != ChartCategorySurface3D) EXPECT_GT(gm.calls.size(), 10u);
        }
    }
}

TEST(ChartStockRenderer, RecordsDrawAsCandlesAndLineTypesAsALine)
{
    LaidOut c(ChartCategoryStock);
    auto* s = dynamic_cast<CVizoChartStockSeries*>(c.chart.GetSeries(0, TRUE));
    ASSERT_NE(s, nullptr);
    // Each row is open, high, low and close: one rising record, one falling, and one of zeros,
    // which counts as empty.
    const double prices[3][4] = {{10, 14, 8, 12}, {12, 13, 9, 10}, {0, 0, 0, 0}};
    for (int i = 0; i < 3; i++) {
        CVizoChartStockData d;
        d.m_dblOpen = prices[i][0];
        d.m_dblHigh = prices[i][1];
        d.m_dblLow = prices[i][2];
        d.m_dblClose = prices[i][3];
        d.m_dblTime = i;
        s->AddStockData(d);
    }
    c.DrawSeries(s);
    EXPECT_EQ(c.gm.Ops("FillRectangle").size(), 2u) << "the empty record draws nothing";
    // Type 3: a line through the highs (child 0's points).
    s->m_nStockChartType = 3;
    c.DrawSeries(s);
    EXPECT_TRUE(c.gm.Ops("FillRectangle").empty());
    const std::vector<RecordedCall> lines = c.gm.Ops("DrawLine");
    ASSERT_FALSE(lines.empty());
    // The first segment has to start at the high of record 0, which is 14, and not at its open or
    // close.
    EXPECT_NEAR(lines[0].points[0].y, s->GetChildSeries(0)->GetDataPointAt(0)->m_arScreenPoints[0].y, 1e-9);
}

TEST(ChartLongSeries, NearestScreenPointAlongTheAxisOrByDistance)
{
    LaidOut c(ChartCategoryLongData);
    auto* s = dynamic_cast<CVizoChartLongSeries*>(c.chart.GetSeries(0, TRUE));
    ASSERT_NE(s, nullptr);
    // Alternating between 10 and 20 keeps neighbouring points apart in height as well as along the
    // axis.
    for (int i = 0; i < 20; i++) s->AddDataPointY(i % 2 == 0 ? 10 : 20);
    c.DrawSeries(s);
    const CVizoPointsArray& pts = s->GetScreenPoints();
    ASSERT_GE(pts.size(), 4u);
    CVizoPoint found;
    double x = 0, y = 0;
    // Markers are off, so only the distance along the axis decides and the mouse can stay at y =
    // 0.
    ASSERT_TRUE(s->FindNearestScreenPoint(CVizoPoint(pts[2].x + 0.1, 0), found, x, y));
    EXPECT_EQ(found, pts[2]) << "the nearer of the pair around the mouse";
    // Axis 2 is the X axis here; x comes back as an axis value, while found is in pixels.
    EXPECT_NEAR(x, c.chart.GetChartAxis(2)->ScreenToValue(pts[2]), 1e-9);
    ASSERT_TRUE(s->FindNearestScreenPoint(CVizoPoint(1e6, 0), found, x, y));
    EXPECT_EQ(found, pts.back()) << "past the end: the last";
    // With markers on, the search goes by distance in both directions, so the mouse is now put one
    // pixel below the point it should find.
    s->m_bDrawMarkers = TRUE;
    ASSERT_TRUE(s->FindNearestScreenPoint(CVizoPoint(pts[5].x, pts[5].y + 1), found, x, y));
    EXPECT_EQ(found, pts[5]);
}
