// Scale calculation: data ranges to displayed ranges and major steps.
#include <gtest/gtest.h>

#include "ChartAxisTestSupport.h"

#include <cfloat>
#include <cmath>
#include <limits>

// Checks how an axis turns a data range into a displayed range, a major step and a list of major
// values, and what it does when no usable scale exists. Most scale tests go through
// ChartAxisFixture: options are set on its value axis first, then Scale replaces the series'
// points and runs CalcDataRange and CalcScale in that order. Other tests call the rounding helpers
// on a bare axis, or write the view and step members directly so that the walk of GetMajorValues
// can be checked apart from the scale calculation.
TEST(ChartAxisModel, KindsSetGridCrossingAndDirection)
{
    // Axes are addressed by index: 0 is the value axis, 1 the opposite value axis, 2 the X axis
    // and 4 the depth axis.
    CVizoChartVisualObject chart;
    const CVizoChartAxis* pY = chart.GetChartAxis(0);
    EXPECT_TRUE(pY->IsVertical());
    EXPECT_TRUE(pY->m_bMajorGrid);
    EXPECT_EQ(pY->m_nCrossMode, CVizoChartAxis::CrossAuto);
    EXPECT_EQ(pY->m_nMinorPerMajor, 5);
    const CVizoChartAxis* pY2 = chart.GetChartAxis(1);
    EXPECT_FALSE(pY2->m_bMajorGrid);
    EXPECT_EQ(pY2->m_nCrossMode, CVizoChartAxis::CrossMaximum);
    // The depth axis stands at its cross axis' start, its minimum.
    EXPECT_EQ(chart.GetChartAxis(4)->m_nCrossMode, CVizoChartAxis::CrossStart);
    EXPECT_FALSE(chart.GetChartAxis(2)->IsVertical());
    EXPECT_EQ(chart.GetChartAxis(2)->m_nMinorPerMajor, 2);
}

TEST(ChartAxisModel, ShownOnlyWithSeriesDataUnlessForced)
{
    CVizoChartVisualObject chart;
    CVizoChartAxis* pY2 = chart.GetChartAxis(1);
    EXPECT_FALSE(pY2->IsShown());
    chart.ShowAxis(1, TRUE, TRUE);
    EXPECT_TRUE(pY2->IsShown());

    CVizoChartAxis* pY = chart.GetChartAxis(0);
    // Called for its side effect: series 0 exists from here on, but holds no points yet.
    chart.GetSeries(0, FALSE);
    EXPECT_FALSE(pY->IsShown()) << "a series without points";
    chart.GetSeries(0)->AddDataPointY(1);
    EXPECT_TRUE(pY->IsShown());
}

// The walks of ticks, rings and ternary lines keep to about a value a pixel.
TEST(ChartAxisModel, ThinnedStepWalksAtMostAboutTheBound)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double range, step, most;
        // NaN serves as the marker for "no exact value", so it has to be found with isnan: NaN
        // compares unequal to itself.
        double expected; // NaN: checked by the count alone
    } cases[] = {
        {10, 1, 100, 1},           // few enough: as it is
        {10, 0.25, 4, 2.5},        // a multiple of itself
        {2, 8e-317, 196, nan},     // the count overflows: widened all the same
        {DBL_MAX, 5e-324, 3, nan}, // even the multiple overflows
        {10, 0, 100, 0},           // no step is left to the walk's own test
        {10, -1, 100, -1},
        {nan, 1, 100, 1},
        {inf, 1, 100, inf},
    };
    for (const Case& c : cases) {
        const double step = CVizoChartAxis::ThinnedStep(c.range, c.step, c.most);
        if (std::isnan(c.expected)) {
            // An assertion rather than an expectation, because the two checks below divide by this
            // step.
            ASSERT_TRUE(std::isfinite(step) && step > 0) << c.range << " / " << c.step;
            EXPECT_LE(c.range / step, c.most + 1) << c.range << " / " << c.step;
            // The lower bound keeps the thinning from overshooting: for a bound of 196 the count
            // has to land between 98 and 197.
            EXPECT_GE(c.range / step, c.most / 2) << c.range << " / " << c.step;
        } else {
            EXPECT_DOUBLE_EQ(step, c.expected) << c.range << " / " << c.step;
        }
    }
}

TEST(ChartAxisModel, ResetStateKeepsNameAndClearsBetweenTicksOnTheBase)
{
    CVizoChartVisualObject chart;
    CVizoChartAxis* pY = chart.GetChartAxis(0);
    pY->m_strName = L"Sales";
    pY->m_bValuesBetweenTicks = TRUE;
    pY->SetFixedMinimum(3);
    pY->ResetState();
    EXPECT_FALSE(pY->m_bValuesBetweenTicks);
    EXPECT_FALSE(pY->IsFixedMinimum());
    EXPECT_EQ(pY->m_strName, CString(L"Sales"));
    // The same call leaves axis 0 with the flag cleared and axis 2 with it set, so the default
    // depends on the kind of axis.
    chart.GetChartAxis(2)->ResetState();
    EXPECT_TRUE(chart.GetChartAxis(2)->IsValueBetweenTicks()) << "X axes centre again";
}

TEST(ChartAxisScale, AutomaticScaleTable)
{
    struct Case {
        double lo, hi;
        bool noZeroBase;
        double step;
        int majors;  // -1: not checked
        double viewMin, viewMax;
    };
    // The count of major steps is not the number of steps in view: -12 .. 35 gives 5 steps of 10,
    // yet -20 .. 40 shows six. A maximum lying on a step moves on to a later one (1 is shown up to
    // 1.2). 3 .. 7 is pulled down to zero, while the narrow 950 .. 1000 starts at 940 even without
    // m_bNoZeroBase.
    const Case cases[] = {
        {0, 87, false, 20, 5, 0, 100},      {3, 7, false, 1, 8, 0, 8},        {-12, 35, false, 10, 5, -20, 40},
        {950, 1000, false, 10, 6, 940, 1020}, {0.2, 0.9, false, 0.2, 5, 0, 1.0}, {0, 1, false, 0.2, -1, 0, 1.2},
        {-50, -3, false, 10, -1, -60, 0},   {120, 180, true, 10, -1, 110, 200},
    };
    for (const Case& c : cases) {
        ChartAxisFixture f;
        f.y->m_bNoZeroBase = c.noZeroBase;
        f.Scale({c.lo, c.hi});
        SCOPED_TRACE(testing::Message() << c.lo << " .. " << c.hi);
        EXPECT_TRUE(f.y->IsScaleReady());
        EXPECT_NEAR(f.y->GetMajorUnit(), c.step, 1e-12);
        if (c.majors >= 0) EXPECT_EQ(f.y->GetMajorSteps(), c.majors);
        EXPECT_NEAR(f.y->GetMinDisplayedValue(), c.viewMin, 1e-9);
        EXPECT_NEAR(f.y->GetMaxDisplayedValue(), c.viewMax, 1e-9);
        // A value axis has five minor units per major one, so a step of 20 gives a minor unit of
        // 4.
        EXPECT_NEAR(f.y->GetMinorUnit(), c.step / 5, 1e-12);
    }
}

TEST(ChartAxisScale, StepAllowancesSettleOnTheFewestStepsOfTheirNiceStep)
{
    // The count is searched, not walked down one by one; the result is the
    // walk's.
    struct Case {
        unsigned maxSteps;
        double step;
        int majors;
    };
    // With 0 .. 87, ten steps of 10 reach 100 and nineteen of 5 reach 95. Allowances above 40
    // change nothing further, and two billion has to settle as quickly as 40 does.
    const Case cases[] = {{10, 10, 10}, {40, 5, 19}, {65534, 5, 19}, {2000000000u, 5, 19}};
    for (const Case& c : cases) {
        ChartAxisFixture f;
        // Set before Scale, since the allowance takes part in the calculation.
        f.y->m_nMaxMajorSteps = c.maxSteps;
        f.Scale({0, 87});
        SCOPED_TRACE(testing::Message() << c.maxSteps);
        EXPECT_TRUE(f.y->IsScaleReady());
        EXPECT_NEAR(f.y->GetMajorUnit(), c.step, 1e-12);
        EXPECT_EQ(f.y->GetMajorSteps(), c.majors);
    }
}

TEST(ChartAxisScale, NiceStepsAndRounding)
{
    CVizoChartAxis axis;
    // 1000 x 1.05 over 10 steps is 105, and the next step in the 1, 2, 5 series is 200; over 5
    // steps it is 210, which goes to 500.
    EXPECT_DOUBLE_EQ(axis.CalcNiceStep(10, 1000, 1.05), 200);
    EXPECT_DOUBLE_EQ(axis.CalcNiceStep(5, 1000, 1.05), 500);
    // A zero range or a zero factor leaves nothing to divide up, and the step falls back to 1
    // instead of 0.
    EXPECT_DOUBLE_EQ(axis.CalcNiceStep(10, 0, 1.05), 1.0);
    EXPECT_DOUBLE_EQ(axis.CalcNiceStep(10, 100, 0), 1.0);
    // The factor adds headroom before rounding: 100 x 1.06 is 106, so 120; 7.3 x 1.06 is 7.738, so
    // 10.
    EXPECT_DOUBLE_EQ(axis.RoundUpToStep(100, 20, 1.06), 120);
    EXPECT_DOUBLE_EQ(axis.RoundUpToStep(7.3, 2.5, 1.06), 10);
    // With factor 1 a value already on a step still moves to the next one. Rounding goes towards
    // larger values, so -12 becomes -10.
    EXPECT_DOUBLE_EQ(axis.RoundUpToStep(1.0, 0.2, 1.0), 1.2);
    EXPECT_DOUBLE_EQ(axis.RoundUpToStep(-12, 10, 1.0), -10);
    // Without a step there is no grid to round to, and the value comes back unchanged.
    EXPECT_DOUBLE_EQ(axis.RoundUpToStep(5, 0, 1.06), 5);
}

TEST(ChartAxisScale, FractionalStepRoundsHugeValuesWithoutOverflow)
{
    // p x value past 2^62 no longer fits 64-bit integers.
    CVizoChartAxis axis;
    for (double v : {1e18, 5e18, -3e18, 1e300}) {
        const double r = axis.RoundUpToStep(v, 0.5, 1.0);
        EXPECT_TRUE(std::isfinite(r)) << v;
        EXPECT_GE(r, v) << v;
        // The tolerance is relative because doubles near 1e18 lie 128 apart, so half steps cannot
        // be represented there.
        EXPECT_LE(std::fabs(r - v), std::fabs(v) * 1e-12 + 1) << v;
    }
}

TEST(ChartAxisScale, LogarithmicAxisDisplaysWholePowers)
{
    ChartAxisFixture f;
    f.y->m_bLogarithmic = TRUE;
    f.Scale({3, 4500});
    // The view starts below the power of ten under 3, which is 1, and ends at the first power
    // above 4500.
    EXPECT_DOUBLE_EQ(f.y->GetMinDisplayedValue(), 0.1);
    EXPECT_DOUBLE_EQ(f.y->GetMaxDisplayedValue(), 10000);
    EXPECT_DOUBLE_EQ(f.y->GetMajorUnit(), 10);
    // Between 1 and 10 the values 2 to 9 divide a decade into nine parts.
    EXPECT_EQ(f.y->m_nMinorPerMajor, 9);
}

TEST(ChartAxisScale, FixedEndsAndFixedStep)
{
    CVizoChartAxis axis;
    // No data is involved: five steps of 10 are given by hand, so the range from 0 ends at the
    // fixed maximum of 50.
    axis.m_nMajorSteps = 5;
    axis.m_dblMajorStep = 10;
    axis.SetFixedMaximum(50);
    axis.CalcDisplayedRange(TRUE, 1.06);
    EXPECT_DOUBLE_EQ(axis.GetMinDisplayedValue(), 0);
    EXPECT_DOUBLE_EQ(axis.GetMaxDisplayedValue(), 50);
    // One fixed end is not a fixed range; both have to be set.
    EXPECT_FALSE(axis.IsFixedRange());
    axis.SetFixedMinimum(5);
    EXPECT_TRUE(axis.IsFixedRange());
    axis.ResetFixedRange();
    EXPECT_FALSE(axis.IsFixedMinimum() || axis.IsFixedMaximum() || axis.IsFixedRange());

    ChartAxisFixture f;
    // Fixed before the calculation, the step of 25 survives it; the automatic step for 0 .. 87
    // would be 20.
    f.y->SetMajorUnit(25, TRUE);
    f.Scale({0, 87});
    EXPECT_DOUBLE_EQ(f.y->GetMajorUnit(), 25);
    EXPECT_TRUE(f.y->IsScaleReady());
    f.y->m_bLogarithmic = TRUE;
    f.y->SetMajorUnit(3, TRUE);
    EXPECT_DOUBLE_EQ(f.y->GetMajorUnit(), 25) << "a log axis keeps its base";
}

TEST(ChartAxisScale, BadRangesGiveNoScaleAndNoEndlessWalk)
{
    ChartAxisFixture f;
    // NaN and infinities stay out of the ranges.
    f.Scale({std::numeric_limits<double>::quiet_NaN(), 1, std::numeric_limits<double>::infinity(), 3});
    EXPECT_TRUE(f.y->IsScaleReady());
    EXPECT_LE(f.y->GetMaxDisplayedValue(), 10);

    ChartAxisFixture wide;
    // The difference of the two ends overflows to infinity, so no finite step can divide it.
    wide.Scale({-DBL_MAX, DBL_MAX});
    EXPECT_FALSE(wide.y->IsScaleReady());
    std::vector<double> values;
    wide.y->GetMajorValues(values);
    EXPECT_TRUE(values.empty());

    // A step below the spacing of doubles at 1e17 does not move the value.
    ChartAxisFixture huge;
    huge.Scale({1e17, 1e17 + 10});
    huge.y->GetMajorValues(values);
    EXPECT_LE(values.size(), 20u);
    // Doubles near 1e17 lie 16 apart, so adding 2 gives the same value again and a walk by plain
    // addition would not advance. The view holds 16 / 2 = 8 steps, hence the small bound.
    huge.y->m_dblMajorStep = 2;
    huge.y->m_dblViewMin = 1e17;
    huge.y->m_dblViewMax = 1e17 + 16;
    huge.y->GetMajorValues(values);
    EXPECT_LE(values.size(), 11u);
    EXPECT_FALSE(values.empty());

    ChartAxisFixture empty;
    empty.y->CalcScale(nullptr);
    EXPECT_FALSE(empty.y->IsScaleReady()) << "0 .. 0 changes nothing";
}

// The walk knows its count before it starts: one allocation, no growth
// slack (the chart and its fuzzing walk these for every frame).
TEST(ChartAxisScale, MajorValuesAreAllocatedOnce)
{
    struct Case {
        double lo, hi, step;
        bool log;
    };
    // The walks hold 10001, 10001 and 301 values, enough for the spare capacity of a growing
    // vector to show.
    for (const Case& c : {Case{0, 10000, 1, false}, Case{-3, 7, 0.001, false}, Case{1, 1e300, 10, true}}) {
        SCOPED_TRACE(c.hi);
        ChartAxisFixture f;
        f.y->m_bLogarithmic = c.log;
        f.y->m_dblMajorStep = c.step;
        f.y->m_dblViewMin = c.lo;
        f.y->m_dblViewMax = c.hi;
        // A new vector for each case, since capacity kept from a longer walk would spoil the
        // comparison.
        std::vector<double> values;
        f.y->GetMajorValues(values);
        ASSERT_GT(values.size(), 200u);
        EXPECT_LE(values.capacity(), values.size() + 3);
    }
}

TEST(ChartAxisScale, UnusedAxisCopiesTheOppositeScale)
{
    ChartAxisFixture f;
    f.Scale({0, 87});
    CVizoChartAxis* pY2 = f.chart.GetChartAxis(1);
    // FALSE reports that axis 1 has no data of its own, yet the call still takes over range and
    // view from axis 0. That axis must therefore have its scale already.
    EXPECT_FALSE(pY2->CalcDataRange());
    EXPECT_TRUE(pY2->m_bFromOpposite);
    EXPECT_DOUBLE_EQ(pY2->m_dblDataMax, 87);
    EXPECT_DOUBLE_EQ(pY2->GetMaxDisplayedValue(), 100);
}

TEST(ChartAxisScale, OutsideValuesGiveAFiniteScaleOrNone)
{
    struct Case {
        std::vector<double> values;
        bool log;
        double minStep;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {{std::numeric_limits<double>::quiet_NaN(), 1, inf}, false, 0},
        {{-DBL_MAX, DBL_MAX}, false, 0},
        {{DBL_MAX / 2, DBL_MAX}, false, 0},
        {{1e-300, 2e-300}, false, 0},
        {{0, 1e-300}, false, 0},
        {{1e17, 1e17 + 10}, false, 0},
        {{0, -5, 100}, true, 0},
        {{-3, -1}, true, 0},
        {{1, 1e300}, true, 0},
        {{0, 100}, false, 1e-310},
        {{0, 1e300}, false, 3},
        {{-1e22, 1}, false, -1e-5},
        {{3, 1e308}, true, 0},
        {{1e307, 1.5e308}, false, 0},
    };
    for (const Case& c : cases) {
        ChartAxisFixture f;
        f.y->m_bLogarithmic = c.log;
        f.y->m_dblLogBase = 2;
        f.y->m_dblMinStep = c.minStep;
        // The steps of ChartAxisFixture::Scale written out, because a vector cannot be passed as
        // an initializer_list.
        f.series->RemoveAllDataPoints();
        for (double v : c.values) f.series->AddDataPointY(v);
        f.y->CalcDataRange();
        f.y->CalcScale(nullptr);
        SCOPED_TRACE(testing::Message() << c.values.front() << " .. " << c.values.back() << (c.log ? " log" : ""));
        // Having no scale is an accepted outcome; the checks below bind only an axis that claims
        // to be ready.
        if (!f.y->IsScaleReady()) continue;
        EXPECT_TRUE(std::isfinite(f.y->GetMinDisplayedValue()));
        EXPECT_TRUE(std::isfinite(f.y->GetMaxDisplayedValue()));
        EXPECT_GT(f.y->GetMajorUnit(), 0);
        std::vector<double> values;
        f.y->GetMajorValues(values);
        // With base 2 the whole range of doubles spans about 2100 powers, from 2^-1074 to below
        // 2^1024, so even the widest logarithmic walk fits.
        EXPECT_LE(values.size(), 2300u);
        for (double v : values) {
            EXPECT_TRUE(std::isfinite(v));
            EXPECT_TRUE(std::isfinite(f.y->ValueToScreen(v))) << v;
            CString text;
            // No expectation on the text: the call only has to return for each value.
            f.y->GetLabelText(v, text);
        }
    }
}
