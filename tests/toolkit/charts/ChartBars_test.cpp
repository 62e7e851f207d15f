// Bar, histogram, area and bubble series and their renderers, and error
// bars: bar slots in their clusters, the reversed order of horizontal bars,
// origins, bubble extents and the error values' ranges and drawing.
#include <gtest/gtest.h>

#include "RecordingGraphicsManager.h"
#include "ChartGridScenes.h"
#include "VizoAreaChartImpl.h"
#include "VizoBarChartImpl.h"
#include "VizoBubbleChartImpl.h"
#include "VizoChartAreaSeries.h"
#include "VizoChartAxis.h"
#include "VizoChartBarSeries.h"
#include "VizoChartBaseFormula.h"
#include "VizoChartBubbleSeries.h"
#include "VizoChartErrorBarsSeries.h"
#include "VizoChartHistogramSeries.h"
#include "VizoChartLineSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoHistogramChartImpl.h"
#include "VizoLineChartImpl.h"

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A chart of one category whose axes span x 100..700 and y 50..450, with
// series of ten points each, laid out by hand.
struct BarChart {
    // The type is set before the series are created, so that GetSeries makes them of that kind.
    // Series s holds 10 + s, 15 + s up to 55 + s; with nSeries 0 the caller adds its own series.
    explicit BarChart(int nCategory, int nSeries = 1, int nType = CVizoChartSeries::ChartTypeSimple)
    {
        chart.SetChartType(nCategory, nType, FALSE);
        for (int s = 0; s < nSeries; s++) {
            CVizoChartSeries* p = chart.GetSeries(s, TRUE);
            for (int i = 0; i < 10; i++) p->AddDataPointY(10 + 5 * i + s);
        }
    }
    CVizoChartSeries* Series(int i) { return chart.GetSeries(i); }
    // Does by hand what a chart's own layout would do, in a fixed order: axis positions, data
    // ranges and scales, cluster numbers, then screen positions. Options that affect the geometry
    // have to be set before this call, and m_rectBounds holds nothing useful until it has run.
    void Layout()
    {
        CVizoChartAxis* x = chart.GetChartAxis(2);
        CVizoChartAxis* y = chart.GetChartAxis(0);
        // For horizontal bars the category axis stands upright and the value axis runs along the
        // bottom, so the two exchange directions.
        if (x->IsVertical()) {
            x->SetAxisPoints(CVizoPoint(100, 650), CVizoPoint(100, 50));
            y->SetAxisPoints(CVizoPoint(100, 650), CVizoPoint(500, 650));
        } else {
            x->SetAxisPoints(CVizoPoint(100, 450), CVizoPoint(700, 450));
            y->SetAxisPoints(CVizoPoint(100, 450), CVizoPoint(100, 50));
        }
        for (CVizoChartAxis* a : {x, y}) {
            a->CalcDataRange();
            a->CalcScale(nullptr);
        }
        // Cluster indexes and counts come before the screen positions, because a bar's width and
        // offset are derived from them.
        chart.UpdateBarClusterIndexes();
        for (int s = 0; s < chart.GetSeriesCount(); s++) {
            CVizoChartSeries* p = Series(s);
            // Only bar series have cluster counts; the fixture is also used for lines, areas and
            // bubbles.
            if (auto* pBar = dynamic_cast<CVizoChartBarSeries*>(p)) pBar->CountBarClusters();
            // No graphics manager is passed, so no text can be measured. Tests that check label
            // rectangles call RecalcScreenPositions again with a manager of their own.
            p->GetRenderer()->RecalcScreenPositions(nullptr, plot, p);
        }
    }
    CVizoRect Bar(int s, int i) { return Series(s)->GetDataPointAt(i)->m_rectBounds; }
    // Component 0 of a screen point is its position, so for upright columns its x is the centre of
    // the category.
    double CategoryX(int i) { return Series(0)->GetDataPointScreenPoint(i, 0).x; }

    CVizoChartVisualObject chart;
    CVizoRect plot{100, 50, 700, 450};
};

// Lower and upper error values 5 below and 50 above each value of the
// parent, so the upper bars stand out in ranges.
class OffsetErrorFormula : public CVizoChartBaseFormula {
    DECLARE_DYNCREATE(OffsetErrorFormula)
public:
    void GeneratePoints() override
    {
        // The first function gives the lower bound and the second the upper: a value of 10 gets 5
        // and 60.
        chart_scenes::GenerateErrorBounds(*this, [](double y) { return y - 5; }, [](double y) { return y + 50; });
    }
};
IMPLEMENT_DYNCREATE(OffsetErrorFormula, CVizoChartBaseFormula)

// Remembers which series each bar or line belongs to, in drawing order.
struct OrderChart : CVizoChartVisualObject {
    std::vector<int> order;
    // Repeats in a row are dropped, so a series of four bars adds one entry and a pass over three
    // series reads 0, 1, 2. The base class is still called, so the drawing itself is unchanged.
    void OnDrawSeriesElement(CVizoGraphicsManager* pGM, const CVizoRect& rect, CVizoChartSeries* pSeries, int nIndex, int nKind,
                             BOOL bNoFill, BOOL bNoOutline) override
    {
        const int s = FindSeriesIndex(pSeries, FALSE);
        if (order.empty() || order.back() != s) order.push_back(s);
        CVizoChartVisualObject::OnDrawSeriesElement(pGM, rect, pSeries, nIndex, nKind, bNoFill, bNoOutline);
    }
};

} // namespace

TEST(ChartBarRenderer, BarsTakeTheirSlotInTheCluster)
{
    struct Case {
        const char* name;
        int series, overlap, customWidth;
        double width;      // of series 0's bar
        double leftOffset; // series 0's left edge from the category centre
    };
    // A cluster leaves a gap of one and a half bars: one bar takes 100 parts of 250, three take
    // 100 each of 450. For a category of 60 pixels that is 24 for a single bar and 13.33 for each
    // of three, 40 together, starting 20 left of the centre.
    const Case cases[] = {
        {"one series: 60 x 100 / 250", 1, 0, 0, 24, -12},
        {"three series: 60 x 100 / 450, the cluster 40 wide", 3, 0, 0, 60.0 / 4.5, -20},
        {"overlap 50: the first grows a quarter bar to the right", 3, 50, 0, 60.0 / 4.5 * 1.25, -20},
        {"fixed width 50: half the category, centred", 3, 0, 50, 30, -15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarChart b(ChartCategoryColumn, c.series);
        b.chart.GetChartAxis(2)->m_nBarOverlapPercent = c.overlap;
        // The condition on customWidth is part of the loop head, so the automatic cases skip the
        // loop altogether.
        for (int s = 0; s < c.series && c.customWidth != 0; s++) {
            auto* pBar = static_cast<CVizoChartBarSeries*>(b.Series(s));
            pBar->m_bCustomBarWidth = TRUE;
            pBar->m_nBarWidthPercent = c.customWidth;
        }
        b.Layout();
        CVizoChartAxis* x = b.chart.GetChartAxis(2);
        // Ten categories on an axis of 600 pixels. Asserted first, since each expected width in
        // the table is worked out from these 60 pixels.
        ASSERT_DOUBLE_EQ(x->GetPixelsPerUnit() / x->GetMajorUnit(), 60);
        // Fixed-width bars stand alone and count in no cluster.
        EXPECT_EQ(static_cast<CVizoChartBarSeries*>(b.Series(0))->m_nClusterCount, c.customWidth != 0 ? 0 : c.series);
        const CVizoRect r = b.Bar(0, 4);
        EXPECT_NEAR(r.Width(), c.width, 1e-9);
        EXPECT_NEAR(r.left - b.CategoryX(4), c.leftOffset, 1e-9);
        if (c.series == 3 && c.overlap == 0 && c.customWidth == 0) {
            EXPECT_NEAR(b.Bar(2, 4).right - b.CategoryX(4), 20, 1e-9) << "the last bar ends the cluster";
            // Without overlap the bars of a cluster touch: the second starts where the first ends.
            EXPECT_NEAR(b.Bar(1, 4).left, r.right, 1e-9);
        }
        // A positive column stands one pixel above the base line.
        EXPECT_DOUBLE_EQ(r.bottom, x->GetCrossPosition(TRUE) - 1);
        EXPECT_LT(r.top, r.bottom);
    }
}

TEST(ChartBarRenderer, ShapesLabelsAndMarkerPointsFollowTheValueEnd)
{
    BarChart b(ChartCategoryColumn);
    CVizoChartSeries* s = b.Series(0);
    // Point 2 becomes the one negative column, and has to be changed before the layout that places
    // it.
    s->SetDataPointValue(2, CVizoChartValue(-20));
    b.Layout();
    CVizoBarChartImpl* pImpl = dynamic_cast<CVizoBarChartImpl*>(s->GetRenderer());
    ASSERT_NE(pImpl, nullptr);
    const CVizoRect up = b.Bar(0, 4), down = b.Bar(0, 2);
    // The marker sits at the end that shows the value, in the middle of the bar: the top of a
    // positive column, the bottom of a negative one.
    EXPECT_EQ(pImpl->GetMarkerPoint(s->GetDataPointAt(4), s, 4), CVizoPoint((up.left + up.right) / 2, up.top));
    EXPECT_EQ(pImpl->GetMarkerPoint(s->GetDataPointAt(2), s, 2), CVizoPoint((down.left + down.right) / 2, down.bottom));
    // The bar's label outside its value end, at the label distance.
    struct TextGM : CRecordingGraphicsManager {
        // A fixed text size makes the label rectangles independent of fonts.
        CVizoSize GetTextSize(const CString&, const CVizoTextFormat&, double, BOOL) override { return CVizoSize(20, 10); }
    } gm;
    s->GetSeriesFormat().m_dataLabelFormat.m_settings.m_bShow = TRUE;
    // Layout ran without a manager and with labels off; this second pass measures the text and
    // places the labels.
    s->GetRenderer()->RecalcScreenPositions(&gm, b.plot, s);
    const double d = s->GetDataLabelDistance(2);
    EXPECT_DOUBLE_EQ(s->GetDataPointAt(2)->m_rectDataLabel.top, b.Bar(0, 2).bottom + d) << "hangs below a negative column";
    EXPECT_DOUBLE_EQ(s->GetDataPointAt(4)->m_rectDataLabel.bottom, b.Bar(0, 4).top - d);

    // Shape 1: a triangle with its apex at the value; shape 0 a rectangle.
    CRecordingGraphicsManager draw;
    // The shape is changed after the layout: it decides how the bounds are drawn, not where they
    // lie.
    static_cast<CVizoChartBarSeries*>(s)->m_nBarShape = 1;
    pImpl->OnDraw(&draw, b.plot, s);
    const auto polygons = draw.Ops("FillGeometry");
    ASSERT_EQ(polygons.size(), 10u);
    // Guards the access to the third point below.
    ASSERT_GE(polygons[4].points.size(), 3u);
    // Outlines are recorded in whole pixels.
    EXPECT_NEAR(polygons[4].points[2].x, up.left + up.Width() / 2, 0.5) << "the apex";
    EXPECT_NEAR(polygons[4].points[2].y, up.top, 0.5);
    static_cast<CVizoChartBarSeries*>(s)->m_nBarShape = 0;
    // A second recorder, so that the rectangles are counted apart from the triangles' calls.
    CRecordingGraphicsManager rects;
    pImpl->OnDraw(&rects, b.plot, s);
    EXPECT_EQ(rects.Ops("FillRectangle").size(), 10u);
}

TEST(ChartBarRenderer, ReversedBarsDrawTheirSeriesLastToFirst)
{
    struct Case {
        int category;
        std::vector<int> order;
    };
    const Case cases[] = {{ChartCategoryBarReversed, {2, 1, 0}}, {ChartCategoryBar, {0, 1, 2}}, {ChartCategoryColumn, {0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        OrderChart chart;
        chart.SetChartType(c.category, CVizoChartSeries::ChartTypeSimple, FALSE);
        // No manual layout here: with a rectangle set, OnDraw places axes and bars itself.
        chart.SetRect(CVizoRect(0, 0, 600, 400));
        for (int s = 0; s < 3; s++)
            for (int i = 0; i < 4; i++) chart.GetSeries(s, TRUE)->AddDataPointY(10 + i + s);
        EXPECT_EQ(chart.IsSeriesOrderReversed(), c.category == ChartCategoryBarReversed);
        CRecordingGraphicsManager gm;
        chart.OnDraw(&gm, CVizoRect(), 1);
        // Each pass over the series in the same order.
        ASSERT_GE(chart.order.size(), 3u);
        // Only the first three entries are compared, since later passes append to the same list.
        EXPECT_EQ(std::vector<int>(chart.order.begin(), chart.order.begin() + 3), c.order);
        // Horizontal bars: the X axis stands upright.
        EXPECT_EQ(chart.GetChartAxis(2)->IsVertical(), c.category != ChartCategoryColumn);
    }

    // Called outside the plot's passes, the series pass runs both: those marked to lie behind first.
    OrderChart chart;
    chart.SetChartType(ChartCategoryColumn, CVizoChartSeries::ChartTypeSimple, FALSE);
    chart.SetRect(CVizoRect(0, 0, 600, 400));
    for (int s = 0; s < 3; s++)
        for (int i = 0; i < 4; i++) chart.GetSeries(s, TRUE)->AddDataPointY(10 + i + s);
    chart.GetSeries(2)->m_bBackground = TRUE;
    CRecordingGraphicsManager gm;
    // The full draw is needed first, as it lays the chart out; its entries are then thrown away so
    // that only the direct call below is recorded.
    chart.OnDraw(&gm, CVizoRect(), 1);
    chart.order.clear();
    // Zero means that no plot pass is running, the state in which OnDrawChartSeries has to go
    // through both passes itself.
    ASSERT_EQ(chart.m_nDrawPass, 0);
    chart.OnDrawChartSeries(&gm, chart.m_rectDiagramArea);
    // Series 2 comes first as the background one; the others keep their order.
    EXPECT_EQ(chart.order, (std::vector<int>{2, 0, 1}));
}

TEST(ChartBarRenderer, HistogramDrawsALineFromTheBaseToEachValue)
{
    BarChart b(ChartCategoryHistogram);
    CVizoChartSeries* s = b.Series(0);
    ASSERT_NE(dynamic_cast<CVizoChartHistogramSeries*>(s), nullptr);
    ASSERT_NE(dynamic_cast<CVizoHistogramChartImpl*>(s->GetRenderer()), nullptr);
    EXPECT_FALSE(s->IsShadowVisible());
    b.Layout();
    const CVizoRect r = b.Bar(0, 3);
    const CVizoPoint pt = s->GetDataPointScreenPoint(3, 0);
    // From the base (top) to the value (bottom), not normalised.
    EXPECT_EQ(r.left, pt.x);
    EXPECT_EQ(r.right, pt.x);
    // Screen y grows downwards, so for a positive value top is the larger number. Code that
    // normalised this rectangle would swap the ends of the line drawn from it.
    EXPECT_EQ(r.top, b.chart.GetChartAxis(2)->GetCrossPosition(TRUE));
    EXPECT_EQ(r.bottom, pt.y);
    CRecordingGraphicsManager gm;
    s->GetRenderer()->OnDraw(&gm, b.plot, s);
    const auto lines = gm.Ops("DrawLine");
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[3].points[0], CVizoPoint(r.left, r.top));
    EXPECT_EQ(lines[3].points[1], CVizoPoint(r.left, r.bottom));
}

TEST(ChartSeriesKinds, OriginsClustersAndOrientation)
{
    // A flat 3D area lowers its origin to its lowest value and keeps it in range.
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryArea3D, CVizoChartSeries::ChartTypeSimple, FALSE);
    auto* pArea = dynamic_cast<CVizoChartAreaSeries*>(chart.GetSeries(0, TRUE));
    ASSERT_NE(pArea, nullptr);
    for (double y : {3.0, -2.0, 5.0}) pArea->AddDataPointY(y);
    // The origin follows the lowest of 3, -2 and 5, and is then a value of its own instead of the
    // axis position.
    EXPECT_EQ(pArea->m_dblOrigin, -2);
    EXPECT_FALSE(pArea->m_bOriginAtAxis);
    pArea->ResetMinMaxValues();
    // The reset drops the range of the data, but the origin counts as part of the range and leaves
    // -2 as the minimum.
    EXPECT_EQ(pArea->GetMinValue(0).GetValue(), -2);
    pArea->RecalcMinMaxValues();
    EXPECT_EQ(pArea->GetMinValue(0).GetValue(), -2);
    // Stacked areas stay on the axis.
    CVizoChartAreaSeries stacked(&chart, ChartCategoryArea3D, CVizoChartSeries::ChartTypeStacked);
    for (double y : {3.0, -2.0}) stacked.AddDataPointY(y);
    EXPECT_TRUE(stacked.m_bOriginAtAxis);
    EXPECT_EQ(stacked.m_dblOrigin, 0);
    EXPECT_EQ(stacked.GetDefaultShadowAngle(), 45);

    // Three plain columns: three clusters each; stacked ones count their groups.
    BarChart plain(ChartCategoryColumn, 3);
    plain.Layout();
    for (int s = 0; s < 3; s++) {
        EXPECT_EQ(static_cast<CVizoChartBarSeries*>(plain.Series(s))->m_nClusterCount, 3);
        EXPECT_EQ(plain.Series(s)->m_nClusterIndex, s);
    }
    BarChart groups(ChartCategoryColumn, 3, CVizoChartSeries::ChartTypeStacked);
    // Series 0 and 1 stay in one group and series 2 gets its own. That makes two stacks side by
    // side, so two clusters, with series 2 in the second.
    groups.Series(2)->m_nGroupID = 1;
    groups.Layout();
    EXPECT_EQ(static_cast<CVizoChartBarSeries*>(groups.Series(0))->m_nClusterCount, 2);
    EXPECT_EQ(groups.Series(2)->m_nClusterIndex, 1);
    // A stacked series of shape 0 takes its stack's shape.
    static_cast<CVizoChartBarSeries*>(groups.Series(1))->m_nBarShape = 2;
    // Series 0 has no shape of its own and finds the 2 of series 1 in its group. Series 2 stands
    // alone in group 1 and so stays at 0.
    EXPECT_EQ(static_cast<CVizoChartBarSeries*>(groups.Series(0))->GetBarShape(TRUE), 2);
    EXPECT_EQ(static_cast<CVizoChartBarSeries*>(groups.Series(2))->GetBarShape(TRUE), 0);

    // Bars want an upright X axis, columns an upright Y axis.
    BarChart bars(ChartCategoryBar);
    EXPECT_TRUE(bars.chart.GetChartAxis(2)->IsVertical());
    EXPECT_FALSE(bars.chart.GetChartAxis(0)->IsVertical());
    EXPECT_EQ(bars.Series(0)->GetDefaultShadowAngle(), 280);
    EXPECT_EQ(plain.Series(0)->GetDefaultShadowAngle(), 350);
}

TEST(ChartBubbles, ExtentsFollowTheSizeAndNegativeSizesAreLeftOut)
{
    // Created without series, because bubbles need points with a size, which the fixture's loop
    // does not give them.
    BarChart b(ChartCategoryBubble, 0);
    auto* pBubble = dynamic_cast<CVizoChartBubbleSeries*>(b.chart.GetSeries(0, TRUE));
    ASSERT_NE(pBubble, nullptr);
    EXPECT_EQ(pBubble->m_nGradientType, 0);
    for (double size : {10.0, 5.0, -3.0}) {
        // The series takes over the point; the test does not delete it.
        auto* pPoint = new CVizoChartDataPoint(20);
        // Component 1 is the X value, here 1, 2 and 3 from the running count, and component 3 the
        // bubble's size.
        pPoint->m_arValues.SetValue(1, CVizoChartValue(pBubble->GetDataPointCount() + 1.0));
        pPoint->m_arValues.SetValue(3, CVizoChartValue(size));
        pBubble->AddDataPointObject(pPoint);
    }
    EXPECT_EQ(pBubble->GetMaxValue(3).GetValue(), 10) << "the negative size is ignored";
    b.Layout();
    // Component 1 of the screen point holds the bubble's extent, not a position.
    const double big = pBubble->GetDataPointScreenPoint(0, 1).x;
    EXPECT_GT(big, 0);
    // Size 5 against 10 gives half the extent, so the width follows the size linearly, not the
    // area.
    EXPECT_DOUBLE_EQ(pBubble->GetDataPointScreenPoint(1, 1).x, big / 2);
    // The negative size gets no extent at all. The same test keeps its entry out of the legend
    // when each point has one.
    EXPECT_TRUE(pBubble->IsDataPointScreenEmpty(2));
    pBubble->m_bLegendEntryPerPoint = TRUE;
    EXPECT_TRUE(pBubble->IsLegendEntryVisible(1));
    EXPECT_FALSE(pBubble->IsLegendEntryVisible(2));

    // r 9.8: trunc 9 / 2 = 4 pixels each way.
    CVizoBubbleChartImpl impl(&b.chart);
    // Position and extent are written by hand, so that the rounding in CalcScreenPosition can be
    // checked with known numbers.
    pBubble->SetDataPointScreenPoint(1, 0, CVizoPoint(300, 200));
    pBubble->SetDataPointScreenPoint(1, 1, CVizoPoint(9.8, 9.8));
    CVizoChartDataPoint* pPoint = const_cast<CVizoChartDataPoint*>(pBubble->GetDataPointAt(1));
    impl.CalcScreenPosition(pPoint, b.plot, pBubble, 1);
    // Four pixels each way around (300, 200); the fraction of 9.8 is cut off before halving, not
    // rounded to 10.
    EXPECT_EQ(pPoint->m_rectBounds, CVizoRect(296, 196, 304, 204));
    // Drawn as a marker as wide as the bubble; zero-width bounds are not drawn.
    CRecordingGraphicsManager gm;
    impl.OnDraw(&gm, b.plot, pBubble);
    // The marker size written stays in the format: the last bubble's.
    EXPECT_EQ(pBubble->GetSeriesFormat().m_markerFormat.m_nSize, 9);
    // Two ellipses for three points: the one of negative size has no bounds to draw.
    EXPECT_EQ(gm.Ops("FillEllipse").size(), 2u);
}

TEST(ChartErrorBars, RangesPartsAndDrawing)
{
    BarChart b(ChartCategoryLine);
    CVizoChartSeries* s = b.Series(0);
    OffsetErrorFormula formula;
    EXPECT_FALSE(s->UpdateErrorBars(7)) << "no error bars yet";
    // The parts are bits: 1 is the upper bar, 2 the lower bar and 4 the caps, so 6 is the lower
    // bar with its cap.
    ASSERT_TRUE(s->CreateErrorBars(formula, 6));
    CVizoChartSeries* pBars = s->GetErrorBars();
    ASSERT_NE(dynamic_cast<CVizoChartErrorBarsSeries*>(pBars), nullptr);
    ASSERT_EQ(pBars->GetDataPointCount(), 10);
    EXPECT_NE(dynamic_cast<CVizoLineChartImpl*>(pBars->GetRenderer()), nullptr);
    EXPECT_FALSE(pBars->IsLegendEntryVisible(0));
    // Parts 6 (lower bar and caps): the upper values never widen the range.
    EXPECT_EQ(pBars->GetMaxValue(0).GetValue(), 55 - 5);
    EXPECT_EQ(pBars->GetMinValue(0).GetValue(), 5);
    CVizoChartAxis* y = b.chart.GetChartAxis(0);
    y->CalcDataRange();
    // The parent's own maximum. The bars alone reach 50, and the axis has to cover the series and
    // its bars together.
    EXPECT_EQ(y->m_dblDataMax, 55) << "only the lower bars are drawn";
    EXPECT_EQ(y->m_dblDataMin, 5);
    // Switching the upper bars on has to widen the stored range at once: 55 + 50 is 105.
    ASSERT_TRUE(s->UpdateErrorBars(7));
    EXPECT_EQ(pBars->GetMaxValue(0).GetValue(), 55 + 50);
    y->CalcDataRange();
    EXPECT_EQ(y->m_dblDataMax, 105) << "the value axis shows the upper bars";
    EXPECT_EQ(pBars->GetDataPointValue(3, 1).IsEmpty(), s->GetDataPointValue(3, 1).IsEmpty()) << "other components are the parent's";

    struct Case {
        int parts;
        size_t lines; // over ten points
    };
    // Lines per point times ten: two bars and two caps make 40, a lower bar with its cap 20, an
    // upper bar alone 10, and two bars without caps 20.
    const Case cases[] = {{7, 40}, {6, 20}, {1, 10}, {3, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts);
        ASSERT_TRUE(s->UpdateErrorBars(c.parts));
        // Laid out again for each case, as the parts change the value range, hence the scale and
        // the positions.
        b.Layout();
        CRecordingGraphicsManager gm;
        s->GetRenderer()->OnDrawErrorBars(&gm, b.plot, s);
        const auto lines = gm.Ops("DrawLine");
        ASSERT_EQ(lines.size(), c.lines);
        const CVizoPoint anchor = s->GetDataPointScreenPoint(0, 0);
        // A bar starts at the data point itself, and its cap follows as the next line.
        EXPECT_EQ(lines[0].points[0], anchor);
        if (c.parts & 4) {
            // A horizontal cap of marker size 7 across the bar's end.
            EXPECT_EQ(lines[1].points[0].y, lines[1].points[1].y);
            EXPECT_DOUBLE_EQ(lines[1].points[1].x - lines[1].points[0].x, 7);
        }
    }
}

// The series passes its range, axes, index mode, animation and copies on
// to its error bars.
TEST(ChartErrorBars, TheChildFollowsItsSeries)
{
    BarChart b(ChartCategoryArea);
    CVizoChartSeries* s = b.Series(0);
    CVizoChartAxis* x = b.chart.GetChartAxis(2);
    // Set before the error bars are created, to show that attaching the child series does not
    // switch the axis back.
    x->SetValuesBetweenTicks(FALSE);
    OffsetErrorFormula formula;
    ASSERT_TRUE(s->CreateErrorBars(formula, 7));
    CVizoChartSeries* pBars = s->GetErrorBars();
    EXPECT_FALSE(x->m_bValuesBetweenTicks) << "an area keeps its values on the ticks";
    // The series' own range reaches its bars: 10 .. 55 widened to 5 .. 105.
    s->RecalcMinMaxValues();
    EXPECT_EQ(s->GetMinValue(0).GetValue(), 5);
    EXPECT_EQ(s->GetMaxValue(0).GetValue(), 105);
    s->AddDataPointY(7);
    // The new value 7 has no error value yet, so the minimum stays the 5 that belongs to the first
    // point.
    EXPECT_EQ(s->GetMinValue(0).GetValue(), 5) << "an add keeps the bars' reach";
    s->ResetMinMaxValues();
    // The reset reaches the child too, whose range is then empty instead of keeping the 105.
    EXPECT_TRUE(pBars->GetMaxValue(0).IsEmpty());

    CVizoChartAxis* y2 = b.chart.GetChartAxis(1);
    s->SetAxis(y2, 1);
    EXPECT_EQ(pBars->GetAxis(1), y2);
    s->SetIndexMode(TRUE);
    EXPECT_TRUE(pBars->IsIndexMode());

    s->OnAnimationStep(0.5, FALSE);
    // At half way only the component being animated is scaled by 0.5; the others keep their full
    // value, so the expected factor depends on m_nAnimatedComponent.
    EXPECT_DOUBLE_EQ(pBars->GetDataPointAnimatedValue(1, 3).GetValue(), pBars->GetDataPointValue(1, 3).GetValue() * (s->m_nAnimatedComponent == 3 ? 0.5 : 1));
    EXPECT_FALSE(pBars->GetDataPointAt(1)->m_arAnimatedValues.IsAllEmpty());
    s->OnAnimationStep(1, TRUE);
    // The last step drops the animated values, so that the final ones count again.
    EXPECT_TRUE(pBars->GetDataPointAt(1)->m_arAnimatedValues.IsAllEmpty());

    CVizoChartErrorBarsSeries copy;
    // Changed from the 7 given at creation, so that the copy is seen to take the current parts.
    static_cast<CVizoChartErrorBarsSeries*>(pBars)->SetErrorBarParts(6);
    copy.CopyFrom(*pBars);
    EXPECT_EQ(copy.GetErrorBarParts(), 6);
    // A copy refers to the same parent series; it does not get one of its own.
    EXPECT_EQ(copy.m_pParentSeries, s);
}

TEST(ChartErrorBars, BarsStartOnTheBarsCentreLineAndCastTheSeriesShadow)
{
    BarChart b(ChartCategoryBar);
    b.chart.SetRect(CVizoRect(0, 0, 600, 400));
    CVizoChartSeries* s = b.Series(0);
    OffsetErrorFormula formula;
    ASSERT_TRUE(s->CreateErrorBars(formula, 7));
    struct ShadowCount : CRecordingGraphicsManager {
        int shadowed = 0, plain = 0;
        std::vector<std::pair<CVizoPoint, CVizoPoint>> caps;
        void DrawLine(const CVizoPoint& a, const CVizoPoint& p, const CVizoBrush& brush, double w, const CVizoStrokeStyle* st) override
        {
            // The same call draws shadows and the lines proper; the manager's mode tells them
            // apart.
            ++(IsShadowMode() ? shadowed : plain);
            CRecordingGraphicsManager::DrawLine(a, p, brush, w, st);
        }
    };
    for (BOOL bShadow : {FALSE, TRUE}) {
        SCOPED_TRACE(bShadow);
        s->GetSeriesFormat().m_shadow.m_bVisible = bShadow;
        ShadowCount gm;
        b.chart.OnDraw(&gm, CVizoRect(), 1);
        const CVizoRect bar = s->GetDataPointAt(0)->m_rectBounds;
        const auto lines = gm.Ops("DrawLine");
        bool found = false;
        // The full chart draw records other lines as well, so the expected one is searched for
        // instead of taken by its index.
        for (const RecordedCall& l : lines)
            if (l.points[0] == CVizoPoint(bar.right, (bar.top + bar.bottom) / 2)) found = true;
        EXPECT_TRUE(found) << "an error bar from the bar's value end on its centre line";
        EXPECT_EQ(gm.shadowed > 0, bShadow != FALSE);
    }
}

TEST(ChartErrorBars, DrawnInTheSeriesPassWithItsClipAndItsKindsShadow)
{
    struct LineCount : CRecordingGraphicsManager {
        int shadowed = 0, plain = 0;
        void DrawLine(const CVizoPoint& a, const CVizoPoint& p, const CVizoBrush& brush, double w, const CVizoStrokeStyle* st) override
        {
            ++(IsShadowMode() ? shadowed : plain);
            CRecordingGraphicsManager::DrawLine(a, p, brush, w, st);
        }
    };
    // The format's shadow flag is on for both; a histogram casts no series shadow.
    for (int nCategory : {ChartCategoryLine, ChartCategoryHistogram}) {
        SCOPED_TRACE(nCategory);
        BarChart b(nCategory);
        CVizoChartSeries* s = b.Series(0);
        OffsetErrorFormula formula;
        ASSERT_TRUE(s->CreateErrorBars(formula, 7));
        // The flag is set for both kinds, so any difference in the count comes from the kind of
        // series.
        s->GetSeriesFormat().m_shadow.m_bVisible = TRUE;
        b.Layout();
        LineCount gm;
        b.chart.OnDrawErrorBars(&gm, b.plot);
        EXPECT_EQ(gm.plain, 40) << "ten points, two bars and two caps each";
        EXPECT_EQ(gm.shadowed > 0, nCategory == ChartCategoryLine);
        // Clipped to the series' axes, widened by a pixel, and released after.
        ASSERT_FALSE(gm.calls.empty());
        // The clip has to be the first call and its release the last, or lines would escape it or
        // later drawing would stay clipped.
        EXPECT_NE(gm.calls.front().op.find("Clip"), std::string::npos) << gm.calls.front().op;
        EXPECT_EQ(gm.calls.back().op, "ReleaseClipArea");
        EXPECT_EQ(s->GetRenderer()->m_rectClip, CVizoRect()) << "the renderer's stored clip is cleared";

        // Bars would stand at the final values while the series still grows.
        s->OnAnimationStep(0.5, FALSE);
        ASSERT_TRUE(s->IsAnimating());
        LineCount moving;
        b.chart.OnDrawErrorBars(&moving, b.plot);
        // While the series is animating its error bars are left out altogether, shadows included.
        EXPECT_EQ(moving.plain + moving.shadowed, 0);
    }
}

TEST(ChartLineRenderer, StepsAndTheKeysLineWidth)
{
    struct Case {
        int curve;
        BOOL verticalX;
        CVizoPoint corner;
    };
    // (10, 50) to (20, 30): type 4 along X first, type 5 along the values.
    const Case cases[] = {{4, FALSE, CVizoPoint(20, 50)}, {5, FALSE, CVizoPoint(10, 30)}, {4, TRUE, CVizoPoint(10, 30)},
                          {5, TRUE, CVizoPoint(20, 50)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.curve << " " << c.verticalX);
        BarChart b(ChartCategoryLine);
        CVizoChartSeries* s = b.Series(0);
        b.chart.GetChartAxis(2)->SetVertical(c.verticalX);
        // Screen points are set directly, so neither a layout nor a scale takes part in the
        // result.
        s->SetDataPointScreenPoint(0, 0, CVizoPoint(10, 50));
        s->SetDataPointScreenPoint(1, 0, CVizoPoint(20, 30));
        s->GetSeriesFormat().m_elementFormat.m_outline.m_brLine.SetColor(CVizoColor(0, 0, 0));
        CVizoLineChartImpl impl(&b.chart);
        CRecordingGraphicsManager gm;
        impl.DrawLineSegment(&gm, s, 0, 1, c.curve);
        const auto lines = gm.Ops("DrawLine");
        // A step between two points is two straight lines that meet at the corner.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].points[0], CVizoPoint(10, 50));
        EXPECT_EQ(lines[0].points[1], c.corner);
        EXPECT_EQ(lines[1].points[1], CVizoPoint(20, 30));
    }

    // A line as thick as the key: 12 in a key 10 high draws 8 wide.
    struct WidthChart : CVizoChartVisualObject {
        double width = 0;
        // Notes the width in force at the moment of the call, as the renderer changes it only for
        // the time of drawing. The base class is not called, so nothing is drawn.
        void OnDrawSeriesLine(CVizoGraphicsManager*, const CVizoPoint&, const CVizoPoint&, CVizoChartSeries* pSeries, int) override
        {
            width = pSeries->GetSeriesFormat().m_elementFormat.m_outline.m_dblWidth;
        }
    } chart;
    CVizoChartSeries* s = chart.GetSeries(0, TRUE);
    s->GetSeriesFormat().m_elementFormat.m_outline.m_dblWidth = 12;
    CVizoLineChartImpl impl(&chart);
    CRecordingGraphicsManager gm;
    impl.OnDrawLegendKey(&gm, CVizoRect(0, 0, 28, 10), &s->GetSeriesFormat(), s, -1);
    EXPECT_EQ(chart.width, 8);
    // The key draws with the series' own format, so a width left at 8 would thin the line in the
    // plot too.
    EXPECT_EQ(s->GetSeriesFormat().m_elementFormat.m_outline.m_dblWidth, 12) << "restored";

    // A filled closed line of three points keys as its area.
    auto* pLine = dynamic_cast<CVizoChartLineSeries*>(s);
    ASSERT_NE(pLine, nullptr);
    for (double y : {1.0, 2.0, 3.0}) pLine->AddDataPointY(y);
    pLine->SetClosedShape(TRUE);
    pLine->SetFilledShape(TRUE);
    // Cleared first, so that a zero afterwards proves that no line was drawn for this key.
    chart.width = 0;
    CRecordingGraphicsManager filled;
    impl.OnDrawLegendKey(&filled, CVizoRect(0, 0, 28, 10), &s->GetSeriesFormat(), s, -1);
    EXPECT_EQ(filled.Ops("FillRectangle").size(), 1u);
    EXPECT_EQ(chart.width, 0) << "no line";
}

TEST(ChartAreaRenderer, AreasCloseAlongTheOriginOrTheStackBelow)
{
    BarChart b(ChartCategoryArea, 2, CVizoChartSeries::ChartTypeSimple);
    CVizoChartSeries* s = b.Series(0);
    ASSERT_NE(dynamic_cast<CVizoAreaChartImpl*>(s->GetRenderer()), nullptr);
    b.Layout();
    s->GetSeriesFormat().m_elementFormat.m_outline.m_brLine.SetColor(CVizoColor(0, 0, 0));
    s->GetSeriesFormat().m_elementFormat.m_brFill.SetColor(CVizoColor(0, 0, 1));
    CRecordingGraphicsManager gm;
    s->GetRenderer()->OnDraw(&gm, b.plot, s);
    const auto fills = gm.Ops("FillGeometry");
    // One polygon for the whole series, not one for each pair of points.
    ASSERT_EQ(fills.size(), 1u);
    // Ten points and the two ends on the origin line (the X axis here).
    const std::vector<CVizoPoint>& pts = fills[0].points;
    ASSERT_GE(pts.size(), 12u);
    const double axisY = b.chart.GetChartAxis(2)->m_ptStart.y;
    // After the tenth point the outline drops to the origin below the last point and runs back to
    // below the first. The other order would make the polygon cross itself.
    EXPECT_EQ(pts[10], CVizoPoint(s->GetDataPointScreenPoint(9, 0).x, axisY));
    EXPECT_EQ(pts[11], CVizoPoint(s->GetDataPointScreenPoint(0, 0).x, axisY));
    EXPECT_EQ(gm.Ops("DrawGeometry").size(), 1u) << "the upper edge outlined";
    // The key: a filled, outlined rectangle 28 x 9.
    EXPECT_EQ(s->GetRenderer()->GetLegendKeySize(s, -1), CVizoSize(28, 9));
}

TEST(ChartBarRenderer, HorizontalBarsKeepRoomForTheValueLabelsBelow)
{
    struct TextGM : CRecordingGraphicsManager {
        CVizoSize GetTextSize(const CString&, const CVizoTextFormat&, double, BOOL) override { return CVizoSize(20, 10); }
    } gm;
    BarChart b(ChartCategoryBar);
    b.chart.SetRect(CVizoRect(0, 0, 400, 300));
    b.chart.m_nLegendPosition = 0;
    // The manager is needed here: the room under the axis comes from measured label heights.
    b.chart.RecalcLayout(&gm);
    const CVizoChartAxis* y = b.chart.GetChartAxis(0);
    ASSERT_FALSE(y->IsVertical());
    // The value axis runs along the bottom with its labels under it.
    EXPECT_LE(y->m_ptStart.y + 10, 300 - b.chart.m_formatChartArea.m_sizePadding.cy);
}

TEST(ChartSeriesKinds, LabelAndMarkerOptionsGoToTheSeriesOrOnePoint)
{
    CVizoChartVisualObject chart;
    // The defaults are set before the first GetSeries, as a series takes them over when it is
    // created.
    chart.m_DefaultDataLabelOptions.m_bShow = TRUE;
    chart.m_DefaultDataLabelOptions.m_bDrawBox = FALSE;
    chart.m_DefaultDataLabelOptions.m_dblAngle = 90;
    chart.m_DefaultMarkerOptions.bShow = TRUE;
    chart.m_DefaultMarkerOptions.nSize = 5;
    // A new series takes the chart's defaults into its own format.
    CVizoChartSeries* s = chart.GetSeries(0, TRUE);
    // A reference to the live format, so the check further down sees whether the calls for a
    // single point have changed it.
    const VIZOChartFormatSeries& f = s->GetSeriesFormat();
    EXPECT_TRUE(f.m_dataLabelFormat.m_settings.m_bShow);
    EXPECT_FALSE(f.m_dataLabelFormat.m_settings.m_bDrawBox);
    EXPECT_EQ(f.m_dataLabelFormat.m_settings.m_dblAngle, 90);
    EXPECT_TRUE(f.m_markerFormat.m_bShow);
    EXPECT_EQ(f.m_markerFormat.m_nSize, 5);
    // One point: its own copy of the series format changes, the series' not.
    s->AddDataPointY(1);
    s->AddDataPointY(2);
    // The last argument is the index of the point, as it is in ShowDataLabels below.
    s->SetMarkerOptions(3, TRUE, 9, 1);
    s->ShowDataLabels(FALSE, 1);
    ASSERT_NE(s->GetDataPointAt(1)->GetFormat(), nullptr);
    EXPECT_EQ(s->GetDataPointAt(1)->GetFormat()->m_markerFormat.m_nSize, 9);
    EXPECT_FALSE(s->GetDataPointAt(1)->GetFormat()->m_dataLabelFormat.m_settings.m_bShow);
    // A point has no format until one of its options is set.
    EXPECT_EQ(s->GetDataPointAt(0)->GetFormat(), nullptr);
    EXPECT_EQ(f.m_markerFormat.m_nSize, 5);
    EXPECT_TRUE(chart.IsDirty());
}

TEST(ChartBarRenderer, LabelsInsideTheBarSitAtEitherEndOrTheCentre)
{
    struct TextGM : CRecordingGraphicsManager {
        CVizoSize GetTextSize(const CString&, const CVizoTextFormat&, double, BOOL) override { return CVizoSize(10, 6); }
    } gm;
    struct Case {
        int position;
        int type;
        const char* where;
    };
    // Inside positions keep length x distance / 200 from their end.
    const Case cases[] = {{1, CVizoChartSeries::ChartTypeSimple, "centre"},
                          {2, CVizoChartSeries::ChartTypeSimple, "top"},
                          {3, CVizoChartSeries::ChartTypeSimple, "bottom"},
                          {0, CVizoChartSeries::ChartTypeStacked, "bottom"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        BarChart b(ChartCategoryColumn, 1, c.type);
        CVizoChartSeries* s = b.Series(0);
        VIZOChartDataLabelSettings& options = s->GetSeriesFormat().m_dataLabelFormat.m_settings;
        options.m_bShow = TRUE;
        options.m_nPosition = c.position;
        b.Layout();
        // Layout placed the bars without a manager; the labels need this second pass, with the
        // text size of 10 x 6.
        s->GetRenderer()->RecalcScreenPositions(&gm, b.plot, s);
        // Point 9 is the highest value, 55, and so gives the tallest bar.
        const CVizoRect R = b.Bar(0, 9);
        const CVizoRect& label = s->GetDataPointAt(9)->m_rectDataLabel;
        ASSERT_GT(label.Width(), 0);
        // The margin grows with the bar: at 200 pixels it equals the label distance, at 100 it is
        // half of that.
        const double d = R.Height() * s->GetDataLabelDistance(9) / 200;
        EXPECT_DOUBLE_EQ((label.left + label.right) / 2, (R.left + R.right) / 2);
        if (std::string(c.where) == "top") EXPECT_DOUBLE_EQ(label.top, R.top + d);
        if (std::string(c.where) == "bottom") EXPECT_DOUBLE_EQ(label.bottom, R.bottom - d);
        if (std::string(c.where) == "centre") EXPECT_DOUBLE_EQ((label.top + label.bottom) / 2, (R.top + R.bottom) / 2);
    }
}

TEST(ChartBarRenderer, BadValuesNeverReachTheManagerAsNonFiniteCoordinates)
{
    // NaN, both infinities and the largest doubles, whose sums and differences overflow, mixed
    // with ordinary values that still have to be drawn.
    const double values[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, DBL_MAX, -DBL_MAX, 0, -5, 7};
    for (int category : {ChartCategoryColumn, ChartCategoryBar, ChartCategoryHistogram, ChartCategoryArea, ChartCategoryBubble,
                         ChartCategoryBarReversed}) {
        for (int type = CVizoChartSeries::ChartTypeSimple; type <= CVizoChartSeries::ChartTypeRange; type++) {
            SCOPED_TRACE(testing::Message() << category << "/" << type);
            CVizoChartVisualObject chart;
            chart.SetRect(CVizoRect(0, 0, 400, 300));
            chart.SetChartType(category, type, FALSE);
            for (int s = 0; s < 2; s++) {
                CVizoChartSeries* p = chart.GetSeries(s, TRUE);
                for (double v : values) {
                    auto* pPoint = new CVizoChartDataPoint(v);
                    // Series 0 carries the bad value in component 3 as well, which is a bubble's
                    // size; series 1 has a sound size there, so its values are tested alone.
                    pPoint->m_arValues.SetValue(3, CVizoChartValue(s == 0 ? v : 2.0));
                    p->AddDataPointObject(pPoint);
                }
                p->GetSeriesFormat().m_dataLabelFormat.m_settings.m_bShow = TRUE;
                OffsetErrorFormula formula;
                // The error bounds are derived from the same bad values, so the bars put them
                // through the drawing code once more.
                p->CreateErrorBars(formula, 7);
            }
            CRecordingGraphicsManager gm;
            chart.OnDraw(&gm, CVizoRect(), 1);
            // Without this check a chart that drew nothing would pass, as the loop below would
            // have no coordinates to look at.
            ASSERT_FALSE(gm.Ops("DrawLine").empty()) << "drawn";
            for (const RecordedCall& call : gm.calls) {
                // Asserted, so the test stops at the first bad coordinate and names the drawing
                // call and the chart kind.
                for (const CVizoPoint& pt : call.points) ASSERT_TRUE(std::isfinite(pt.x) && std::isfinite(pt.y)) << call.op;
                ASSERT_TRUE(std::isfinite(call.rect.left) && std::isfinite(call.rect.right) && std::isfinite(call.rect.top) &&
                            std::isfinite(call.rect.bottom))
                    << call.op;
            }
        }
    }
}
