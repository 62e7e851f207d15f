// Series core: point storage, the value ranges of their components and the
// shadow each kind casts.
#include <gtest/gtest.h>

#include "VizoChartAxis.h"
#include "VizoChartErrorBarsSeries.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

#include <limits>

// Component 0 is Y and component 1 is X, so the first two points give Y -2 to 5 and X 10 to 12.
// The NaN and infinite points must leave both ranges alone; an infinity let in would become the
// maximum.
TEST(ChartSeries, RangesCoverEveryComponentAndSkipBadNumbers)
{
    CVizoChartVisualObject chart;
    CVizoChartSeries* pSeries = chart.GetSeries(0, FALSE);
    pSeries->AddDataPointYX(5, 10);
    pSeries->AddDataPointYX(-2, 12);
    pSeries->AddDataPointY(std::numeric_limits<double>::quiet_NaN());
    pSeries->AddDataPointY(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(pSeries->GetMinValue(0).GetValue(), -2);
    EXPECT_DOUBLE_EQ(pSeries->GetMaxValue(0).GetValue(), 5);
    EXPECT_DOUBLE_EQ(pSeries->GetMinValue(1).GetValue(), 10);
    EXPECT_DOUBLE_EQ(pSeries->GetMaxValue(1).GetValue(), 12);
    EXPECT_TRUE(pSeries->HasXValues());
    // No point was given a component 3, so its range is empty and not 0.
    EXPECT_TRUE(pSeries->GetMinValue(3).IsEmpty());
    // The two X values are 10 and 12, hence a distance of 2.
    EXPECT_DOUBLE_EQ(pSeries->GetMinXDistance(), 2);

    // An empty point counts as 0 unless empty values are left out.
    pSeries->AddEmptyDataPoint();
    // This raises point 0 from 5 to 20, and the new maximum is readable at once, before the
    // explicit recalculation below.
    pSeries->SetDataPointValue(0, CVizoChartValue(20), 0);
    EXPECT_DOUBLE_EQ(pSeries->GetMaxValue(0).GetValue(), 20);
    pSeries->RecalcMinMaxValues();
    // The empty point's 0 lies between -2 and 20, so it cannot show in this range. The second
    // series, holding nothing but an empty point, is what proves that it counts as 0.
    EXPECT_DOUBLE_EQ(pSeries->GetMinValue(0).GetValue(), -2);
    pSeries->SetEmptyValueMode(1);
    EXPECT_DOUBLE_EQ(pSeries->GetMaxValue(0).GetValue(), 20);
    EXPECT_FALSE(pSeries->SetDataPointValue(99, CVizoChartValue(1)));

    CVizoChartSeries* pZero = chart.GetSeries(1, TRUE);
    pZero->AddEmptyDataPoint();
    EXPECT_DOUBLE_EQ(pZero->GetMaxValue(0).GetValue(), 0);
    // Removing the points must also drop the range found earlier, so the maximum turns empty and
    // does not stay 0.
    pZero->RemoveAllDataPoints();
    EXPECT_TRUE(pZero->GetMaxValue(0).IsEmpty());
}

TEST(ChartSeries, FixedXAxisWindowLimitsTheRanges)
{
    struct Case {
        bool fixMin, fixMax;
        double yMin, yMax;
        // With both ends fixed, the points inside are indices 2 and 3, but the index range is one
        // point wider on each side, 1 to 4, while the Y range stays 30 to 40. With only the
        // minimum fixed, the indices start at 2, the point at X = 3, and run to the last point, so
        // Y reaches 50.
        int first, last;
    };
    // Points X = 1..5 with Y = 10 x X; X fixed to 3 .. 4.
    const Case cases[] = {{true, true, 30, 40, 1, 4}, {true, false, 30, 50, 2, 4}};
    for (const Case& c : cases) {
        CVizoChartVisualObject chart;
        CVizoChartSeries* pSeries = chart.GetSeries(0, FALSE);
        for (int x = 1; x <= 5; x++) pSeries->AddDataPointYX(10 * x, x);
        CVizoChartAxis* pX = chart.GetChartAxis(2);
        pX->SetMajorUnit(1, TRUE);
        if (c.fixMin) pX->SetFixedMinimum(3);
        if (c.fixMax) pX->SetFixedMaximum(4);
        // The axis limits were set after the points were added, so the ranges are worked out again
        // before they are read.
        pSeries->RecalcMinMaxValues();
        SCOPED_TRACE(testing::Message() << c.fixMin << c.fixMax);
        EXPECT_DOUBLE_EQ(pSeries->GetMinValue(0).GetValue(), c.yMin);
        EXPECT_DOUBLE_EQ(pSeries->GetMaxValue(0).GetValue(), c.yMax);
        EXPECT_EQ(pSeries->GetMinRangeIndex(), c.first);
        EXPECT_EQ(pSeries->GetMaxRangeIndex(), c.last);
    }
}

TEST(ChartSeries, EachKindAnswersWhetherItCastsAShadowAndItsAngle)
{
    // With the format's shadow on; angle -1 on the format means the kind's default.
    struct Case {
        int category;
        bool shadow;
        int angle;
    };
    // A kind that casts no shadow still answers an angle, 315 in each such row, so the angle is
    // checked separately from the visibility.
    const Case cases[] = {
        {ChartCategoryLine, true, 315},       {ChartCategoryPie, false, 315},       {ChartCategoryPyramid, true, 315},
        {ChartCategoryFunnel, true, 315},     {ChartCategoryColumn, true, 350},     {ChartCategoryBar, true, 280},
        {ChartCategoryBarReversed, true, 280}, {ChartCategoryHistogram, false, 315}, {ChartCategoryArea, true, 45},
        {ChartCategoryBubble, true, 315},     {ChartCategoryLongData, false, 315},  {ChartCategoryHistoricalLine, false, 315},
        {ChartCategoryPolar, true, 315},      {ChartCategoryDoughnut, false, 315},  {ChartCategoryTernary, true, 315},
        {ChartCategorySurface3D, false, 315}, {ChartCategoryDoughnutNested, false, 315}, {ChartCategoryBoxPlot, true, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        CVizoChartVisualObject chart;
        // The chart type is set before the series is fetched, so that the series answers for the
        // category under test.
        chart.SetChartType(c.category, CVizoChartSeries::ChartTypeSimple, FALSE);
        CVizoChartSeries* pSeries = chart.GetSeries(0, TRUE);
        ASSERT_NE(pSeries, nullptr);
        // The format's shadow is switched on first, so a FALSE below can only come from the kind.
        pSeries->GetSeriesFormat().m_shadow.m_bVisible = TRUE;
        EXPECT_EQ(pSeries->IsShadowVisible() != FALSE, c.shadow);
        pSeries->GetSeriesFormat().m_shadow.m_nAngle = -1;
        EXPECT_EQ(pSeries->GetShadowAngle(), c.angle);
        // 30 differs from every default in the table, so a match cannot be the kind's own angle.
        pSeries->GetSeriesFormat().m_shadow.m_nAngle = 30;
        EXPECT_EQ(pSeries->GetShadowAngle(), 30) << "the format's own angle wins";
        pSeries->GetSeriesFormat().m_shadow.m_bVisible = FALSE;
        EXPECT_FALSE(pSeries->IsShadowVisible()) << "no kind casts one the format switched off";
    }
    // This series is built on its own, without a chart, and refuses a shadow even though its own
    // format asks for one.
    CVizoChartErrorBarsSeries bars;
    bars.GetSeriesFormat().m_shadow.m_bVisible = TRUE;
    EXPECT_FALSE(bars.IsShadowVisible()) << "error bars take their series' shadow";
}
