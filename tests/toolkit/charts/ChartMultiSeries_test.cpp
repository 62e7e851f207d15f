// Stock, box-plot, long-data, historical, polar and ternary series: their
// data models, ranges, screen points and texts.
#include <gtest/gtest.h>

#include "RecordingGraphicsManager.h"
#include "VizoChartAxis.h"
#include "VizoChartAxisPolarX.h"
#include "VizoChartBoxPlotSeries.h"
#include "VizoChartHistoricalLineSeries.h"
#include "VizoChartLongSeries.h"
#include "VizoChartPolarSeries.h"
#include "VizoChartStockSeries.h"
#include "VizoChartTernarySeries.h"
#include "VizoChartVisualObject.h"

#include <cmath>
#include <map>
#include <random>

namespace {

// Takes the prices in the order open, high, low, close, followed by the time, the same order that
// AddStockPoint uses.
CVizoChartStockData Record(double o, double h, double l, double c, double t)
{
    CVizoChartStockData d;
    d.m_dblOpen = o;
    d.m_dblHigh = h;
    d.m_dblLow = l;
    d.m_dblClose = c;
    d.m_dblTime = t;
    return d;
}

// Counts its own destruction, to see who frees a handed-over point.
struct CountedPoint : CVizoChartDataPoint {
    // The counter is passed by pointer because the point itself is gone by the time the test reads
    // it.
    explicit CountedPoint(int* pCount, double y) : CVizoChartDataPoint(y), m_pCount(pCount) {}
    // The override makes the count work when the series deletes the point through a pointer to its
    // base type.
    ~CountedPoint() override { ++*m_pCount; }
    int* m_pCount;
};

} // namespace

TEST(ChartStockSeries, RecordsReadThroughEveryChildAndZeroRecordsAreEmpty)
{
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryStock, 1, FALSE);
    auto* stock = dynamic_cast<CVizoChartStockSeries*>(chart.GetSeries(0, TRUE));
    ASSERT_NE(stock, nullptr);
    // The series itself holds the opens; children 0, 1 and 2 stand for the highs, lows and closes.
    ASSERT_EQ(stock->GetChildSeriesCount(), 3);
    EXPECT_EQ(stock->m_nStockChartType, 1) << "the factory makes candlesticks";
    stock->AddStockData(Record(10, 12, 9, 11, 100));
    // All four prices are zero, which marks the record as empty. Its time of 101 still counts, so
    // the record keeps its place on the X axis.
    stock->AddStockData(Record(0, 0, 0, 0, 101));
    stock->AddStockData(Record(11, 15, 8, 14, 102));
    EXPECT_EQ(stock->GetDataPointCount(), 3);
    CVizoChartSeries* low = stock->GetChildSeries(1);
    // Nothing was added to the child itself; it reports the records of its parent.
    EXPECT_EQ(low->GetDataPointCount(), 3);
    // The zero in the middle is a placeholder and is not compared, since that record must read as
    // empty.
    const double lows[3] = {9, 0, 8};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        // Slot 1 is X and slot 0 the price. The time is checked for the empty record too.
        EXPECT_EQ(low->GetDataPointValue(i, 1).GetValue(), 100 + i) << "the time is X";
        EXPECT_EQ(low->GetDataPointValue(i, 0).IsEmpty(), i == 1);
        if (i != 1) EXPECT_EQ(low->GetDataPointValue(i, 0).GetValue(), lows[i]);
    }
    for (int c = 0; c < 3; c++) EXPECT_TRUE(stock->GetChildSeries(c)->GetDataPointValue(1, 0).IsEmpty());
    EXPECT_TRUE(stock->GetDataPointValue(1, 0).IsEmpty());
    EXPECT_EQ(stock->GetStockData(2).m_dblClose, 14);
    EXPECT_EQ(stock->GetStockData(7).m_dblClose, 0) << "outside the records: all zero";

    // In stock data mode an empty point is a new record.
    EXPECT_EQ(stock->AddEmptyDataPoint(), 3);
    EXPECT_EQ(stock->GetDataPointCount(), 4);
    // The children read the same records, so the new one shows up in them without a separate call.
    EXPECT_EQ(low->GetDataPointCount(), 4);

    // The value range takes the lows and highs of the shown records, zeros left out.
    CRecordingGraphicsManager gm;
    chart.SetRect(CVizoRect(0, 0, 400, 300));
    chart.RecalcLayout(&gm);
    stock->RecalcMinMaxValues();
    // The lows are 9 and 8 and the highs 12 and 15, so the range is 8 to 15. Had the two empty
    // records taken part, the minimum would be 0.
    EXPECT_EQ(stock->GetMinValue(0).GetValue(), 8);
    EXPECT_EQ(stock->GetMaxValue(0).GetValue(), 15);
}

TEST(ChartStockSeries, PointsOfTheSeriesAndChildrenAssembleARecordAndATooltip)
{
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryStock, 1, FALSE);
    auto* stock = dynamic_cast<CVizoChartStockSeries*>(chart.GetSeries(0, TRUE));
    ASSERT_NE(stock, nullptr);
    stock->AddStockPoint(10, 12.5, 9, 11, 0);
    stock->AddStockPoint(11, 13, 10, 10.5, 1);
    // AddStockPoint stores ordinary point objects in the series and its children, so the series
    // does not switch to record storage as it does after AddStockData.
    EXPECT_FALSE(stock->IsValueArrayStorage());
    // No record exists for index 1, so it is put together: the open from the series, then the
    // high, low and close from children 0, 1 and 2.
    const CVizoChartStockData d = stock->GetStockData(1);
    EXPECT_EQ(d.m_dblOpen, 11);
    EXPECT_EQ(d.m_dblHigh, 13);
    EXPECT_EQ(d.m_dblLow, 10);
    EXPECT_EQ(d.m_dblClose, 10.5);
    // Outside stock data mode an empty point goes to the series and each child.
    stock->AddEmptyDataPoint();
    // Two stock points and the empty one make three. The children have to stay as long as the
    // series, because a record is assembled by index.
    for (int c = 0; c < 3; c++) EXPECT_EQ(stock->GetChildSeries(c)->GetDataPointCount(), 3);

    CString title, text;
    stock->SetName(L"ACME");
    ASSERT_TRUE(stock->GetDataPointToolTip(0, title, text));
    EXPECT_STREQ(title, L"ACME");
    CString strTime;
    // The time text is taken from the X axis, so the expected string follows the axis' label
    // format and fixes only the prices, at four decimals.
    stock->GetAxis(0)->GetLabelText(0, strTime);
    CString expected;
    expected.Format(L"Time: %s\nOpen: 10.0000\nHigh: 12.5000\nLow: 9.0000\nClose: 11.0000", strTime.GetString());
    EXPECT_STREQ(text, expected);

    // Made by dynamic creation: no children, reads as empty and draws nothing.
    CVizoChartStockSeries bare;
    bare.SetChart(&chart);
    // This series was not made by the chart, so it gets its axes by hand: axis 2 for X and axis 0
    // for the values.
    bare.SetAxes(chart.GetChartAxis(2), chart.GetChartAxis(0), nullptr);
    bare.AddDataPointY(5);
    EXPECT_FALSE(bare.GetDataPointToolTip(0, title, text));
    // The point added above is only an open; without children there is nowhere to read a high
    // from, and it comes back as zero.
    EXPECT_EQ(bare.GetStockData(0).m_dblHigh, 0);
    CRecordingGraphicsManager gm;
    bare.GetRenderer()->OnDraw(&gm, CVizoRect(0, 0, 400, 300), &bare);
    EXPECT_TRUE(gm.calls.empty());
}

TEST(ChartBoxPlotSeries, ClustersCountBoxPlotsOnTheSameAxisUnlessFixed)
{
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryBoxPlot, 1, FALSE);
    auto* a = dynamic_cast<CVizoChartBoxPlotSeries*>(chart.GetSeries(0, TRUE));
    // The chart was set up with one series; TRUE has GetSeries create the second and third.
    auto* b = dynamic_cast<CVizoChartBoxPlotSeries*>(chart.GetSeries(1, TRUE));
    auto* c = dynamic_cast<CVizoChartBoxPlotSeries*>(chart.GetSeries(2, TRUE));
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    ASSERT_EQ(a->GetChildSeriesCount(), 4);
    // A series with a fixed offset takes no place in the cluster, so a and b count 2 and not 3.
    c->m_bFixedOffset = TRUE;
    for (auto* s : {a, b}) {
        s->CountClusters();
        EXPECT_EQ(s->m_nClusterCount, 2);
    }
    EXPECT_EQ(a->GetClusterIndex(), 0);
    EXPECT_EQ(b->GetClusterIndex(), 1);
    EXPECT_EQ(a->GetDefaultShadowAngle(), 350);
    EXPECT_EQ(a->GetDefaultLegendContent(), 2u);

    // Children's ranges merge into the main series' (never the X range).
    a->AddDataPointY(5);
    a->GetChildSeries(1)->AddDataPointY(1);
    auto* whiskers = a->GetChildSeries(1);
    // Slot 3 is a height above the whisker's lower end of 1, so the top is 1 + 9 = 10 and not 9.
    whiskers->SetDataPointValue(0, CVizoChartValue(9), 3);
    // The whiskers are a range child: its top is Y + Y1 = 10. Children
    // without values (box, mean, notch) take part in neither end.
    EXPECT_EQ(a->GetMaxValue(0).GetValue(), 10);
    // Mode 1 leaves empty values out and mode 0 counts them as zero. In mode 0 a child without
    // points could pull the minimum from 1 down to 0, so both are tried.
    for (int mode : {0, 1}) {
        a->SetEmptyValueMode(mode);
        EXPECT_EQ(a->GetMinValue(0).GetValue(), 1) << mode;
        EXPECT_FALSE(a->GetMinValue(0).IsEmpty()) << mode;
    }
}

// A box plot drawn from medians, boxes and whiskers alone: the value axis
// shows all of it, also while empty points count as zero.
TEST(ChartBoxPlotSeries, ValueAxisCoversABoxPlotWithoutMeanOrNotch)
{
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryBoxPlot, 1, FALSE);
    chart.SetRect(CVizoRect(0, 0, 400, 300));
    auto* s = dynamic_cast<CVizoChartBoxPlotSeries*>(chart.GetSeries(0, TRUE));
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 3; i++) {
        const double median = 1000 + 10 * i;
        s->AddDataPointY(median);
        s->GetChildSeries(0)->AddDataPointY(median - 5);
        s->GetChildSeries(0)->SetDataPointValue(i, CVizoChartValue(10.0), 3);
        s->GetChildSeries(1)->AddDataPointY(median - 20);
        // The whiskers reach 20 to either side of the median. With medians from 1000 to 1020 the
        // lowest end is 1000 - 20 = 980 and the highest 1020 + 20 = 1040, the two limits checked
        // below.
        s->GetChildSeries(1)->SetDataPointValue(i, CVizoChartValue(40.0), 3);
    }
    CRecordingGraphicsManager gm;
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        s->SetEmptyValueMode(mode);
        // The layout is repeated for each mode, because the displayed axis range is read from its
        // result.
        chart.RecalcLayout(&gm);
        const CVizoChartAxis* y = chart.GetChartAxis(0);
        EXPECT_LE(y->GetMinDisplayedValue(), 980);
        EXPECT_GE(y->GetMaxDisplayedValue(), 1040);
        EXPECT_GT(y->GetMinDisplayedValue(), 0) << "no stray zero from the missing children";
    }
}

TEST(ChartLongSeries, ReductionKeepsAtMostTwoPointsAColumnAndOneWhenStrong)
{
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryLongData, 1, FALSE);
    auto* s = dynamic_cast<CVizoChartLongSeries*>(chart.GetSeries(0, TRUE));
    ASSERT_NE(s, nullptr);
    // The fixed seed repeats the same random numbers on each run.
    std::mt19937 rng(7);
    std::normal_distribution<double> step(0, 1);
    std::vector<double> ys(100000);
    double v = 0;
    // Adds up the steps, so each value is the previous one plus a small change, which gives a
    // wandering curve instead of plain noise.
    for (double& y : ys) y = v += step(rng);
    s->AddDataPoints(ys);
    EXPECT_EQ(s->GetDataPointCount(), 100000);
    EXPECT_EQ(s->GetDataPointValue(99999, 1).GetValue(), 99999) << "no X: the index";
    EXPECT_EQ(s->GetMaxValue(1).GetValue(), 99999);
    CRecordingGraphicsManager gm;
    chart.SetRect(CVizoRect(0, 0, 640, 400));
    chart.RecalcLayout(&gm);
    s->RecalcMinMaxValues();
    const CVizoRect plot = chart.m_rectPlotArea;
    for (BOOL strong : {FALSE, TRUE}) {
        SCOPED_TRACE(strong);
        s->m_bStrongReduction = strong;
        // Only the reduction flag changes between the two passes; layout and plot area stay the
        // same, so a difference in the counts comes from the flag alone.
        s->OnCalcScreenPoints(&gm, plot);
        std::map<int, int> perColumn;
        // floor turns x into the number of its pixel column, so 12.2 and 12.9 are both counted in
        // column 12.
        for (const CVizoPoint& p : s->GetScreenPoints()) perColumn[static_cast<int>(std::floor(p.x))]++;
        // With no columns the loop below would check nothing and pass, so a good number of them is
        // required first. The chart is 640 pixels wide.
        ASSERT_GT(perColumn.size(), 100u);
        for (const auto& [column, count] : perColumn) EXPECT_LE(count, strong ? 1 : 2) << column;
    }
    // A column whose points round alike keeps one point.
    CVizoChartLongSeries flat(&chart, 10, 10);
    // The series is not added to the chart and only borrows its axes, without which it could not
    // turn values into pixels.
    flat.SetAxes(chart.GetChartAxis(2), chart.GetChartAxis(0), nullptr);
    // The arguments are Y, X and index: all ten points get the same Y and X = 0, so they fall on a
    // single pixel.
    for (int i = 0; i < 10; i++) flat.SetDataPointValues(ys[0], 0, i);
    flat.OnCalcScreenPoints(&gm, plot);
    EXPECT_EQ(flat.GetScreenPoints().size(), 1u);
}

TEST(ChartLongSeries, HandedOverPointsAreFreedAndOnlyTheirValuesKept)
{
    // No chart is needed here, because storing and reading values works on the series' own arrays.
    CVizoChartLongSeries s(nullptr, 4, 4);
    int freed = 0;
    // The result 0 is the index of the new point: the sizes passed to the constructor do not count
    // as points.
    EXPECT_EQ(s.AddDataPointObject(new CountedPoint(&freed, 3)), 0);
    // The point is already gone when the call returns, so a caller must not touch it afterwards;
    // the series has copied its 3.
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(s.GetDataPointValue(0, 0).GetValue(), 3);
    // The base's forms build a point for the call; it must not outlive it.
    EXPECT_EQ(s.AddDataPointYX(4, 9), 1);
    // AddDataPointYX takes Y first, so the 9 is X and is found in slot 1.
    EXPECT_EQ(s.GetDataPointValue(1, 1).GetValue(), 9);
    CVizoChartHistoricalLineSeries h(nullptr, 3);
    h.AddDataPointObject(new CountedPoint(&freed, 1));
    // The counter goes from 1 to 2, so the historical series frees a handed-over point in the same
    // way.
    EXPECT_EQ(freed, 2);
    // The three that add nothing.
    EXPECT_EQ(s.AddEmptyDataPoint(), -1);
    // A result of -1 means refused, and the count must not have moved.
    EXPECT_EQ(s.GetDataPointCount(), 2);
}

TEST(ChartLongSeries, EditsActOnTheArrays)
{
    CVizoChartLongSeries s(nullptr, 0, 8);
    for (int i = 0; i < 5; i++) s.AddDataPointY(i * 10);
    // The arguments are a start and a count: from 0, 10, 20, 30, 40 the values 10 and 20 go,
    // leaving 0, 30, 40.
    s.RemoveDataPoints(1, 2);
    ASSERT_EQ(s.GetDataPointCount(), 3);
    EXPECT_EQ(s.GetDataPointValue(1, 0).GetValue(), 30);
    s.MoveDataPoints(0, 4, 2);
    // Indices 0 and 1 are copied to 4 and 5. The target lies past the three existing points, so
    // the arrays grow to 6 and index 3 becomes a gap.
    EXPECT_EQ(s.GetDataPointCount(), 6);
    EXPECT_EQ(s.GetDataPointValue(4, 0).GetValue(), 0);
    EXPECT_EQ(s.GetDataPointValue(5, 0).GetValue(), 30);
    EXPECT_EQ(s.GetDataPointValue(0, 0).GetValue(), 0) << "sources keep their values";
    EXPECT_FALSE(s.SetDataPointValue(-1, CVizoChartValue(1), 0));
    // The long series stores only slots 0 and 1, Y and X, so a write to slot 2 is refused and a
    // read gives an empty value.
    EXPECT_FALSE(s.SetDataPointValue(0, CVizoChartValue(1), 2));
    EXPECT_TRUE(s.GetDataPointValue(0, 2).IsEmpty());
    EXPECT_EQ(s.GetDataPointAt(99), nullptr);
}

TEST(ChartHistoricalLine, ValuesScrollThroughAFixedCapacity)
{
    struct Case {
        int capacity;
        double fill;
        std::vector<double> added, expected;
    };
    // Three values in a capacity of 5 leave two fill values at the front. Four values in a
    // capacity of 3 push out the oldest, the 1, and leave 2, 3, 4.
    const Case cases[] = {
        {5, 0, {1, 2, 3}, {0, 0, 1, 2, 3}},
        {3, 0, {1, 2, 3, 4}, {2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        CVizoChartHistoricalLineSeries h(nullptr, c.capacity, c.fill);
        // A new value goes in at the end and the others move one place forward, so the returned
        // index is the last one each time, even while fill values remain.
        for (double y : c.added) EXPECT_EQ(h.AddDataPointY(y), c.capacity - 1);
        ASSERT_EQ(h.GetDataPointCount(), c.capacity);
        for (int i = 0; i < c.capacity; i++) {
            EXPECT_EQ(h.GetDataPointValue(i, 0).GetValue(), c.expected[static_cast<size_t>(i)]);
            // X is the position in the ring and does not scroll along with the values.
            EXPECT_EQ(h.GetDataPointValue(i, 1).GetValue(), i);
        }
    }
    // Made with 7 it shows 7, but refills with 0.
    CVizoChartHistoricalLineSeries h(nullptr, 4, 7);
    EXPECT_EQ(h.GetDataPointValue(3, 0).GetValue(), 7);
    h.RemoveAllDataPoints();
    // Removing the points does not shrink the series; it keeps its four places and resets their
    // values.
    EXPECT_EQ(h.GetDataPointCount(), 4);
    EXPECT_EQ(h.GetDataPointValue(3, 0).GetValue(), 0);
    // A capacity below 1 is refused: the ring stays as it was.
    h.EnableHistoricalMode(TRUE, 0);
    EXPECT_EQ(h.GetHistoricalCapacity(), 4);
}

TEST(ChartPolarSeries, SectorsSpanTheirWidthAroundTheAngle)
{
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryPolar, 1, FALSE);
    auto* s = dynamic_cast<CVizoChartPolarSeries*>(chart.GetSeries(0, TRUE));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsClosedShape());
    s->m_bSectorMode = TRUE;
    s->AddDataPointYX(10, 90);
    // Slot 3 is the width of the sector in degrees: the first point spans 90 around its angle of
    // 90, while the second point gets no width.
    s->SetDataPointValue(0, CVizoChartValue(90), 3);
    s->AddDataPointYX(10, 180);
    CRecordingGraphicsManager gm;
    chart.SetRect(CVizoRect(0, 0, 400, 400));
    chart.RecalcLayout(&gm);
    s->OnCalcScreenPoints(&gm, chart.m_rectPlotArea);
    CVizoPoint c;
    // Axis 7 is the polar X axis in this chart, and it supplies the centre from which angles and
    // radii are measured.
    const auto* pX = dynamic_cast<CVizoChartAxisPolarX*>(chart.GetChartAxis(7));
    ASSERT_NE(pX, nullptr);
    pX->GetPolarCenter(c);
    // Screen point 0 lies at the point's own angle, and 2 and 3 are the two ends of the sector,
    // each half of the 90 degrees away.
    const CVizoPoint p0 = s->GetDataPointScreenPoint(0, 0), p2 = s->GetDataPointScreenPoint(0, 2), p3 = s->GetDataPointScreenPoint(0, 3);
    auto angle = [&c](const CVizoPoint& p) { return std::atan2(p.y - c.y, p.x - c.x) * 180 / M_PI; };
    // remainder folds the difference into -180 to 180, so a sector across the jump of atan2 still
    // compares well: from 170 to -145 is -315, which folds to 45.
    EXPECT_NEAR(std::remainder(angle(p2) - angle(p0), 360), -45, 1e-6);
    EXPECT_NEAR(std::remainder(angle(p3) - angle(p0), 360), 45, 1e-6);
    // Screen point 1 is not a position: its x holds the radius of the sector.
    const CVizoPoint r = s->GetDataPointScreenPoint(0, 1);
    EXPECT_NEAR(std::hypot(p0.x - c.x, p0.y - c.y), r.x, 1e-9);
    // No width: both ends are the same point.
    EXPECT_EQ(s->GetDataPointScreenPoint(1, 2), s->GetDataPointScreenPoint(1, 3));
    // A group size below 1 counts as 1.
    s->SetGroupSize(0);
    // The setter raises the value to 1; writing the field directly goes round this, so the
    // renderer has to cope with smaller values by itself.
    EXPECT_EQ(s->m_nGroupSize, 1);
}

TEST(ChartTernarySeries, SharesLabelsAndTooltips)
{
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryTernary, 1, FALSE);
    auto* s = dynamic_cast<CVizoChartTernarySeries*>(chart.GetSeries(0, TRUE));
    ASSERT_NE(s, nullptr);
    // The sum is 4, so the shares are 1/4, 1/4 and 2/4, which gives the 25, 25 and 50 percent
    // expected below.
    s->AddTernaryPoint(1, 1, 2, L"Rock");
    s->AddTernaryPoint(0, 0, 0, L"Void");
    CString text;
    ASSERT_TRUE(s->FormatDataPointText(0, 0, text));
    EXPECT_STREQ(text, L"Rock, 25.00%, 25.00%, 50.00%");
    // The three components are kept in slots 0, 3 and 4. Point 1 sums to zero, and dividing by
    // that sum would give no usable number.
    for (int c : {0, 3, 4}) EXPECT_EQ(s->GetComponentPercent(1, c), 0) << "a zero sum gives zero shares";
    EXPECT_EQ(s->GetMaxPercent(4).GetValue(), 50);
    // The minimum comes from the second point, whose shares are zero but still count as values.
    EXPECT_EQ(s->GetMinPercent(4).GetValue(), 0);
    // Slot 1 is not one of the components, so it has no range.
    EXPECT_TRUE(s->GetMinPercent(1).IsEmpty());

    // Axes 8, 9 and 10 belong to A, B and C in this order, and the tooltip takes its labels from
    // their names.
    chart.GetChartAxis(8)->m_strName = L"Sand";
    chart.GetChartAxis(9)->m_strName = L"Silt";
    chart.GetChartAxis(10)->m_strName = L"Clay";
    CString title;
    ASSERT_TRUE(s->GetDataPointToolTip(0, title, text));
    EXPECT_STREQ(text, L"Sand: 25.00%\nSilt: 25.00%\nClay: 50.00%");
    s->m_bShowPercents = FALSE;
    ASSERT_TRUE(s->GetDataPointToolTip(0, title, text));
    // Without percentages the tooltip shows the amounts as they were entered: 1, 1 and 2.
    EXPECT_STREQ(text, L"Sand: 1\nSilt: 1\nClay: 2");

    // A point without A, B and C leaves the legend and the plot while empty values are left out.
    auto* p = new CVizoChartDataPoint;
    // Slot 0 is emptied explicitly, while slots 3 and 4 are simply never set, so the point has
    // none of its components.
    p->m_arValues.SetValue(0, CVizoChartValue());
    s->AddDataPointObject(p);
    s->SetEmptyValueMode(1);
    // No layout is needed to find out that a point is empty, so a null manager and an empty
    // rectangle are enough here.
    s->OnCalcScreenPoints(nullptr, CVizoRect());
    EXPECT_TRUE(s->IsDataPointScreenEmpty(2));
    EXPECT_FALSE(s->GetDataPointAt(2)->m_bInLegend);
}

// Each kind answers the base's slots, also when called through the base.
TEST(ChartSeriesKinds, AnswerTheBaseSlotsThroughABasePointer)
{
    const std::vector<double> ys = {3, 4, 5};
    {
        CVizoChartLongSeries longSeries(nullptr, 4, 4);
        CVizoChartSeries& base = longSeries;
        EXPECT_EQ(base.AddDataPointNoValue(), -1);
        EXPECT_EQ(base.AddDataPointCategoryNoValue(L"x"), -1);
        base.AddDataPointsOptimized(ys);
        // The count is read from the long series' own member, to show that the call through the
        // base did not put the values elsewhere.
        EXPECT_EQ(longSeries.m_nDataCount, 3) << "values stay in the long arrays";
        EXPECT_EQ(base.AddDataPointWithCategory(L"x", 6), 3);
        base.RemoveDataPoints(0, 1);
        // The first value, 3, has been removed, so the 4 moves up to index 0.
        EXPECT_EQ(base.GetDataPointValue(0).GetValue(), 4);
    }
    {
        CVizoChartVisualObject chart;
        chart.SetChartType(ChartCategoryBoxPlot, 1, FALSE);
        auto* box = dynamic_cast<CVizoChartBoxPlotSeries*>(chart.GetSeries(0, TRUE));
        ASSERT_NE(box, nullptr);
        CVizoChartSeries* base = box;
        EXPECT_EQ(base->AddDataPointNoValue(), 0);
        EXPECT_EQ(base->AddDataPointCategoryNoValue(L"Q1"), 1);
        EXPECT_STREQ(base->GetDataPointCategoryName(1), L"Q1");
        // A box plot reads its children by index, so a point added to the main series has to add
        // one to each child as well.
        for (int c = 0; c < 4; c++) EXPECT_EQ(box->GetChildSeries(c)->GetDataPointCount(), 2) << c;
        base->SetDataPointArraySize(5);
        for (int c = 0; c < 4; c++) EXPECT_EQ(box->GetChildSeries(c)->GetDataPointCount(), 5) << c;
    }
    {
        CVizoChartVisualObject chart;
        chart.SetChartType(ChartCategoryStock, 1, FALSE);
        auto* stock = dynamic_cast<CVizoChartStockSeries*>(chart.GetSeries(0, TRUE));
        ASSERT_NE(stock, nullptr);
        CVizoChartSeries* base = stock;
        EXPECT_EQ(base->AddDataPointNoValue(), -1);
        EXPECT_EQ(base->AddDataPointCategoryNoValue(L"x"), -1);
        // Still false, because the refused calls above added nothing; the first AddStockData
        // switches the storage over.
        EXPECT_FALSE(base->IsValueArrayStorage());
        stock->AddStockData(Record(10, 12, 9, 11, 100));
        stock->AddStockData(Record(11, 15, 8, 14, 101));
        // The records are the storage also for the base's own operations,
        // in the stock series and in its children.
        EXPECT_TRUE(base->IsValueArrayStorage());
        // Called through the base type, so the child's own answer has to be reached by virtual
        // dispatch.
        EXPECT_TRUE(static_cast<CVizoChartSeries*>(stock->GetChildSeries(2))->IsValueArrayStorage());
        EXPECT_FALSE(base->SetDataPointValue(1, CVizoChartValue(5.0), 0)) << "records are not plain values";
        base->AddDataPointsOptimized(ys);
        base->AddDataPoints(ys);
        // Both bulk calls are ignored: a plain number cannot fill a record, so the two records and
        // their prices stay as they were.
        EXPECT_EQ(base->GetDataPointCount(), 2);
        EXPECT_EQ(stock->GetStockData(1).m_dblClose, 14);
        CRecordingGraphicsManager gm;
        chart.SetRect(CVizoRect(0, 0, 400, 300));
        chart.RecalcLayout(&gm);
        EXPECT_FALSE(base->IsDataPointScreenEmpty(1)) << "a record's point is made on request";
        // Index 2 lies past the two records, and such an index reads as empty instead of failing.
        EXPECT_TRUE(base->IsDataPointScreenEmpty(2));
        EXPECT_EQ(base->GetDataPointScreenPointCount(1), 1);
    }
    {
        CVizoChartVisualObject chart;
        chart.SetChartType(ChartCategoryPolar, 1, FALSE);
        auto* polar = dynamic_cast<CVizoChartPolarSeries*>(chart.GetSeries(0, TRUE));
        ASSERT_NE(polar, nullptr);
        polar->AddDataPointYX(10, 90);
        CRecordingGraphicsManager gm;
        chart.SetRect(CVizoRect(0, 0, 400, 400));
        chart.RecalcLayout(&gm);
        CVizoChartValueArray values;
        values.SetValue(0, CVizoChartValue(10.0));
        // Slot 0 is the radius and slot 1 the angle in degrees, matching the AddDataPointYX(10,
        // 90) above.
        values.SetValue(1, CVizoChartValue(90.0));
        // Starts as TRUE, so that finding FALSE afterwards proves the call wrote it.
        BOOL bEmpty = TRUE;
        const CVizoPoint pt = static_cast<CVizoChartSeries*>(polar)->ScreenPointFromValues(values, 0, bEmpty);
        EXPECT_EQ(pt, polar->PolarPointFromValues(CVizoChartValue(10.0), CVizoChartValue(90.0), 0));
        EXPECT_FALSE(bEmpty);
        static_cast<CVizoChartSeries*>(polar)->AddDataPointsOptimized(ys);
        EXPECT_FALSE(polar->IsValueArrayStorage()) << "polar points stay objects";
        // One point from before and the three from ys.
        EXPECT_EQ(polar->GetDataPointCount(), 4);
    }
    {
        CVizoChartVisualObject chart;
        chart.SetChartType(ChartCategoryTernary, 1, FALSE);
        auto* ternary = dynamic_cast<CVizoChartTernarySeries*>(chart.GetSeries(0, TRUE));
        ASSERT_NE(ternary, nullptr);
        ternary->AddTernaryPoint(1, 1, 1);
        CRecordingGraphicsManager gm;
        chart.SetRect(CVizoRect(0, 0, 400, 400));
        chart.RecalcLayout(&gm);
        ternary->OnCalcScreenPoints(&gm, chart.m_rectPlotArea);
        BOOL bEmpty = TRUE;
        // The values of the existing point go through the base call, which must give the same
        // pixel as the series' own position pass. Equal amounts mean one third each.
        const CVizoPoint pt = static_cast<CVizoChartSeries*>(ternary)->ScreenPointFromValues(ternary->GetDataPointAt(0)->m_arValues, 0, bEmpty);
        EXPECT_EQ(pt, ternary->GetDataPointScreenPoint(0, 0)) << "the centroid, as the triangle places it";
    }
}
