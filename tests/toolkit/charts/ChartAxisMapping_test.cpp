// Value/screen mapping, scale parts from breaks, and label texts.
#include <gtest/gtest.h>

#include "ChartAxisTestSupport.h"

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {
// Sets the view directly, without data or CalcScale, so each test knows its pixels per unit. The
// step count is cut to a whole number: 0 to 100 by 20 gives 5, and an empty view gives 0.
void SetView(CVizoChartAxis* pAxis, double lo, double hi, double step)
{
    pAxis->m_dblViewMin = lo;
    pAxis->m_dblViewMax = hi;
    pAxis->m_dblMajorStep = step;
    pAxis->m_nMajorSteps = static_cast<int>((hi - lo) / step);
}
}

TEST(ChartAxisMapping, LinearVerticalAxisBothWays)
{
    ChartAxisFixture f;
    f.y->SetAxisPoints(CVizoPoint(100, 400), CVizoPoint(100, 100));
    SetView(f.y, 0, 100, 20);
    // 300 pixels for 100 units make 3 pixels per unit, and the line runs upwards from 400: 400 -
    // 25 * 3 = 325.
    EXPECT_DOUBLE_EQ(f.y->ValueToScreen(25), 325);
    EXPECT_DOUBLE_EQ(f.y->ScreenToValue(CVizoPoint(100, 250)), 50);
    // The second argument rounds to a major step: with steps of 20 the value 50 goes up to 60 with
    // 2 and down to 40 with 1.
    EXPECT_DOUBLE_EQ(f.y->ScreenToValue(CVizoPoint(100, 250), 2), 60);
    EXPECT_DOUBLE_EQ(f.y->ScreenToValue(CVizoPoint(100, 250), 1), 40);
    // A span is a length, so its sign is dropped: 10 units are 30 pixels.
    EXPECT_DOUBLE_EQ(f.y->ValueSpanToScreen(-10), 30);
    const CVizoPoint pt = f.y->ValueToPoint(50);
    EXPECT_EQ(pt, CVizoPoint(100, 250));

    // A reversed axis has its line from the far end.
    f.y->m_bReversed = TRUE;
    f.y->SetAxisPoints(CVizoPoint(100, 100), CVizoPoint(100, 400));
    // Now the start is at the top and values grow downwards: 100 + 25 * 3 = 175.
    EXPECT_DOUBLE_EQ(f.y->ValueToScreen(25), 175);
    EXPECT_DOUBLE_EQ(f.y->ScreenToValue(CVizoPoint(100, 175)), 25);

    SetView(f.y, 5, 5, 1);
    EXPECT_DOUBLE_EQ(f.y->ValueToScreen(25), 100) << "a zero span maps to the start";
    // Going back from the screen, a zero span gives 0 and not the view's own value of 5.
    EXPECT_DOUBLE_EQ(f.y->ScreenToValue(CVizoPoint(100, 300)), 0);
}

TEST(ChartAxisMapping, LogarithmicAndCentredAxes)
{
    ChartAxisFixture f;
    f.x->SetAxisPoints(CVizoPoint(50, 300), CVizoPoint(350, 300));
    f.x->m_bLogarithmic = TRUE;
    // Centring is switched off so that no half slot is added to the logarithmic positions.
    f.x->m_bValuesBetweenTicks = FALSE;
    SetView(f.x, 1, 1000, 10);
    // Three decades share 300 pixels, 100 for each: 10 lies one decade in, at 50 + 100, and pixel
    // 250 is two decades in, at 100.
    EXPECT_NEAR(f.x->ValueToScreen(10), 150, 1e-9);
    EXPECT_NEAR(f.x->ScreenToValue(CVizoPoint(250, 300)), 100, 1e-9);
    f.x->m_dblViewMin = 0;
    EXPECT_NEAR(f.x->ValueToScreen(10), 150, 1e-9) << "a minimum of 0 counts as 1";

    ChartAxisFixture c;
    c.x->SetAxisPoints(CVizoPoint(0, 300), CVizoPoint(500, 300));
    SetView(c.x, 0, 5, 1);
    ASSERT_TRUE(c.x->IsValueBetweenTicks());
    // Five slots of 100 pixels put the value 0 half a slot in, at 50. Passing TRUE leaves the half
    // slot out, and ScreenToValue takes it off again, so pixel 50 gives back 0.
    EXPECT_DOUBLE_EQ(c.x->ValueToScreen(0), 50) << "the middle of the first slot";
    EXPECT_DOUBLE_EQ(c.x->ValueToScreen(0, TRUE), 0);
    EXPECT_DOUBLE_EQ(c.x->ScreenToValue(CVizoPoint(50, 300)), 0);
}

TEST(ChartAxisMapping, AutomaticBreaksCutTheAxisAtTheGap)
{
    ChartAxisFixture f;
    for (double v : {1, 2, 3, 1000, 1001}) f.series->AddDataPointY(v);
    f.y->m_bScrollEnabled = FALSE;
    f.y->EnableScaleBreaks(TRUE);
    const auto& parts = f.y->GetScaleParts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_DOUBLE_EQ(parts[0].m_dblPercentStart, 0);
    EXPECT_DOUBLE_EQ(parts[0].m_dblPercentEnd, 70);
    EXPECT_DOUBLE_EQ(parts[1].m_dblPercentStart, 70);
    EXPECT_DOUBLE_EQ(parts[1].m_dblPercentEnd, 100);

    // The parts take effect in the mapping after the data range and the scale have been
    // calculated, so both calls come before the check.
    f.y->CalcDataRange();
    f.y->CalcScale(nullptr);
    ASSERT_TRUE(f.y->AreScalePartsActive());
    // 400 px from y 450 up: the low values below 450 - 280, the high ones above.
    const double low = f.y->ValueToScreen(2);
    const double high = f.y->ValueToScreen(1000.5);
    EXPECT_GT(low, 450 - 280);
    EXPECT_LE(low, 450);
    EXPECT_LT(high, 450 - 280);
    EXPECT_GE(high, 50);
    // The way back must use the same part as the way there, or a pixel in the upper part would be
    // read on the scale of the low values.
    EXPECT_NEAR(f.y->ScreenToValue(CVizoPoint(100, high)), 1000.5, 1e-6);
}

TEST(ChartAxisMapping, UserBreaksMakeOnePartPerBreakPlusOne)
{
    ChartAxisFixture f;
    for (double v : {0, 100}) f.series->AddDataPointY(v);
    f.y->CalcDataRange();
    // Automatic breaks are off, so the cut comes from the break added by hand.
    f.y->m_breakOptions.m_bAutomatic = FALSE;
    CVizoChartAxisScaleBreak brk;
    brk.m_dblStart = 20;
    brk.m_dblEnd = 80;
    brk.m_dblPosition = 50;
    f.y->AddScaleBreak(brk);
    f.y->EnableScaleBreaks(TRUE);
    const auto& parts = f.y->GetScaleParts();
    ASSERT_EQ(parts.size(), 2u);
    // The break leaves out the values from 20 to 80 and stands at 50 percent: the first part ends
    // at 20, the second begins at 80 halfway up the axis. The last part has no gap, as no other
    // part follows it.
    EXPECT_DOUBLE_EQ(parts[0].m_dblValueEnd, 20);
    EXPECT_DOUBLE_EQ(parts[1].m_dblValueStart, 80);
    EXPECT_DOUBLE_EQ(parts[1].m_dblPercentStart, 50);
    EXPECT_EQ(parts[1].m_nGap, 0);
}

TEST(ChartAxisLabels, LabelTextTable)
{
    struct Case {
        double step;
        bool ready;
        double divisor;
        const wchar_t* format;
        double value;
        const wchar_t* text;
    };
    // A divisor of 0 means none, while 1000 turns 25000 into 25. A value as small as 1e-17 beside
    // a step of 0.1 is a rounding remainder and shows as 0. With the scale not ready, 1.6 is shown
    // as a whole number, 2.
    const Case cases[] = {
        {20, true, 0, L"", 40, L"40"},           {20, true, 0, L"", 1, L"1"},
        {5e8, true, 0, L"", 1.5e9, L"1.5E+009"},   {20, false, 0, L"", 1.6, L"2"},
        {20, true, 1000, L"", 25000, L"25"},      {0.1, true, 0, L"", 1e-17, L"0"},
        {20, true, 0, L"%.2f%%", 25, L"25.00%"},  {20, true, 0, L"", 0, L"0"},
        // A custom format that does not take one number is not used.
        {20, true, 0, L"%s", 40, L"40"},
    };
    for (const Case& c : cases) {
        // The axis stands alone without a chart, so label texts must not depend on one.
        CVizoChartAxis axis;
        axis.m_dblMajorStep = c.step;
        axis.m_bScaleReady = c.ready;
        axis.m_dblValueDivisor = c.divisor;
        axis.m_strNumberFormat = c.format;
        CString text;
        axis.GetLabelText(c.value, text);
        EXPECT_STREQ(text, c.text) << c.value << " step " << c.step;
    }
    CVizoChartAxis axis;
    axis.m_dblMajorStep = 5e8;
    axis.m_bScaleReady = TRUE;
    CString format;
    // The same step and value as in the table's third case, this time checking the format that
    // leads to 1.5E+009.
    axis.GetNumberFormat(format, 1.5e9);
    EXPECT_EQ(format, CString(L"%.3G"));
}

TEST(ChartAxisLabels, DefaultNumberFormatsGiveTheGeneralFormattersText)
{
    // The default formats are built without the general formatter: each
    // text must be the one it gives, across the switch between fixed and
    // exponent forms, rounding that carries into a new digit, signed zero
    // and the ends of the doubles.
    const double edges[] = {0.0, -0.0, 1, -1, 0.5, 1.5, 2.5, -2.5, 0.0001, 0.00001, 0.000099999, 123456789, 999999999,
                            999999999.5, 1e9, -1e9, 1e15, 0.1, 1e-17, 99.95, 9.995, 999.5, 1.5e9, 1234.5678,
                            5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, -1.7976931348623157e308, 1e100};
    std::vector<double> values(std::begin(edges), std::end(edges));
    // A fixed seed gives the same values in each run, so a failure can be repeated.
    std::mt19937_64 rng(20261218);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-30, 30);
    // A power of ten for each value spreads them evenly over many magnitudes; a single uniform
    // range would give hardly any small numbers.
    for (int i = 0; i < 3000; i++) values.push_back(mantissa(rng) * std::pow(10.0, exponent(rng)));
    for (const wchar_t* format : {L"%.f", L"%.3G", L"%.9G"})
        for (const double v : values) {
            CString want, got;
            want.Format(format, v);
            ASSERT_TRUE(CVizoChartAxis::FormatDefaultNumber(format, v, got)) << v;
            ASSERT_STREQ(want, got) << format << " of " << v;
        }
    // Other formats and values that are not finite go to the general formatter.
    CString text = L"kept";
    // Only the exact format strings are taken: another precision, a missing conversion letter or a
    // trailing character is refused. A refusal returns FALSE and leaves the text untouched, which
    // the last check relies on.
    EXPECT_FALSE(CVizoChartAxis::FormatDefaultNumber(L"%.2f", 1, text));
    EXPECT_FALSE(CVizoChartAxis::FormatDefaultNumber(L"%.3", 1, text));
    EXPECT_FALSE(CVizoChartAxis::FormatDefaultNumber(L"%.9Gx", 1, text));
    EXPECT_FALSE(CVizoChartAxis::FormatDefaultNumber(L"%.f", std::numeric_limits<double>::infinity(), text));
    EXPECT_FALSE(CVizoChartAxis::FormatDefaultNumber(L"%.9G", std::numeric_limits<double>::quiet_NaN(), text));
    EXPECT_EQ(text, CString(L"kept"));
}

TEST(ChartAxisLabels, CrowdedLabelsAreThinnedAndDatesFormat)
{
    ChartAxisFixture f;
    f.y->m_szMaxLabel = CVizoSize(30, 40);
    // On a vertical axis the label's height counts: 40 pixels at a spacing of 15 need every third
    // label, as 40 / 15 is rounded up. At a spacing of 50 each label fits.
    EXPECT_EQ(f.y->GetLabelSkipCount(15), 3);
    EXPECT_EQ(f.y->GetLabelSkipCount(50), 1);
    f.y->m_bLabelSkip = FALSE;
    EXPECT_EQ(f.y->GetLabelSkipCount(15), 1);

    CVizoChartAxis dates;
    dates.m_bDateTimeAxis = TRUE;
    dates.m_strNumberFormat = L"%Y-%m-%d";
    CString text;
    dates.GetLabelText(45000, text);
    // The value is a count of days, as in an OLE date. The value 0 below gives an empty text, not
    // the day on which the count begins.
    EXPECT_EQ(text, CString(L"2023-03-15"));
    dates.GetLabelText(0, text);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(ChartAxisLabels, ThumbnailOptionHidesLabelsAndFixedSizeIsUsed)
{
    ChartAxisFixture f;
    f.series->AddDataPointY(5);
    f.y->m_szFixedLabel = CVizoSize(20, 10);
    f.Scale({0, 87});
    EXPECT_EQ(f.y->m_szMaxLabel, CVizoSize(20, 10));
    f.chart.SetThumbnailMode(TRUE, CVizoChartVisualObject::ThumbnailHideAxisLabels);
    EXPECT_EQ(f.y->GetLabelPlacement(), 0);
    f.y->CalcMaxLabelSize(nullptr);
    // Hidden labels measure as empty even though a fixed size is set, so a thumbnail keeps no room
    // for them.
    EXPECT_EQ(f.y->m_szMaxLabel, CVizoSize());
}

TEST(ChartAxisLabels, MajorValuesStartOnAStepAndEndAtTheMaximum)
{
    ChartAxisFixture f;
    SetView(f.y, -20, 40, 10);
    std::vector<double> values;
    f.y->GetMajorValues(values);
    // Both ends belong to the list: from -20 to 40 by 10 there are 6 steps and so 7 values.
    ASSERT_EQ(values.size(), 7u);
    EXPECT_DOUBLE_EQ(values.front(), -20);
    EXPECT_DOUBLE_EQ(values.back(), 40);
}

TEST(ChartAxisLabels, PartLabelsAreMeasuredPerPart)
{
    // Every label measures 10 pixels per character, 12 high.
    class MeasuringChart : public CVizoChartVisualObject {
    public:
        CVizoSize CalcAxisLabelSize(CVizoGraphicsManager*, CVizoChartAxis*, const CString& text) override
        {
            return CVizoSize(10.0 * text.GetLength(), 12);
        }
    };
    MeasuringChart chart;
    CVizoChartSeries* pSeries = chart.GetSeries(0, FALSE);
    for (double v : {1, 2, 3, 1000, 1001}) pSeries->AddDataPointY(v);
    CVizoChartAxis* y = chart.GetChartAxis(0);
    y->SetAxisPoints(CVizoPoint(100, 450), CVizoPoint(100, 50));
    y->m_bScrollEnabled = FALSE;
    y->EnableScaleBreaks(TRUE);
    y->CalcDataRange();
    y->CalcScale(nullptr);
    ASSERT_TRUE(y->AreScalePartsActive());
    y->CalcMaxLabelSize(nullptr);
    // The longest label decides: "1000" has 4 characters of 10 pixels. Measuring the low part
    // alone would give a width too small for it.
    EXPECT_GE(y->m_szMaxLabel.cx, 40) << "the high part's labels have four digits";
    EXPECT_DOUBLE_EQ(y->m_szMaxLabel.cy, 12) << "no padding with parts";

    y->m_nInterlaceStep = 0;
    // A step of 0 is read as 1, so code that moves on by this step always advances.
    EXPECT_EQ(y->GetInterlaceStep(), 1);
}

TEST(ChartAxisMapping, OutsideBreakPositionsAndLabelSizesStayInRange)
{
    ChartAxisFixture f;
    CVizoChartAxisScaleBreak brk;
    brk.m_dblStart = 20;
    brk.m_dblEnd = 80;
    brk.m_dblPosition = 1e300;
    f.y->AddScaleBreak(brk);
    ASSERT_EQ(f.y->GetScaleBreaks().size(), 1u);
    // The position is a percentage of the axis and is held at 100. A break whose end is not a
    // number is not added at all, so the list below stays at one.
    EXPECT_DOUBLE_EQ(f.y->GetScaleBreaks()[0].m_dblPosition, 100);
    brk.m_dblEnd = std::numeric_limits<double>::quiet_NaN();
    f.y->AddScaleBreak(brk);
    EXPECT_EQ(f.y->GetScaleBreaks().size(), 1u);

    f.y->m_szFixedLabel = CVizoSize(1e-300, 1e-300);
    f.y->m_szMaxLabel = CVizoSize(1e-300, 1e-300);
    // Dividing the axis length by so small a label would give a count no integer can hold; the
    // result has to stay at a usable number.
    EXPECT_EQ(f.y->CalcMajorCount(-1), 9);
}

TEST(ChartAxisMapping, ValuesNearTheEndsOfTheDoublesMapToFinitePixels)
{
    ChartAxisFixture f;
    f.y->SetAxisPoints(CVizoPoint(100, 450), CVizoPoint(100, 20));
    SetView(f.y, -2.74712e307, 0, 5e306);
    // The value is 1e307 below the minimum. Multiplying that by the 430 pixels first would
    // overflow, whereas the ratio to the range, about 0.364, gives a pixel near 606.
    const double c = f.y->ValueToScreen(-3.74712e307);
    EXPECT_TRUE(std::isfinite(c));
    EXPECT_GT(c, 450);
    EXPECT_TRUE(std::isfinite(f.y->ScreenToValue(CVizoPoint(100, 30))));
}

TEST(ChartAxisMapping, ValuesFarOutsideTheViewStayFinite)
{
    ChartAxisFixture f;
    f.x->SetAxisPoints(CVizoPoint(40, 450), CVizoPoint(620, 450));
    SetView(f.x, 0, 5.30758e-315, 1e-314);
    ASSERT_TRUE(f.x->IsValueBetweenTicks());
    // The half slot for centring outweighs the tiny value, so the result lies right of the line
    // although the value is below the minimum. Dividing even 0.5 by this range gives about 1e314,
    // more than a double can hold, so the position must be limited.
    const double c = f.x->ValueToScreen(-1e-314);
    EXPECT_TRUE(std::isfinite(c));
    EXPECT_GT(c, 620) << "half a slot is far beyond a denormal range";
    // A value that is not a number maps to the start of the line.
    EXPECT_DOUBLE_EQ(f.x->ValueToScreen(std::numeric_limits<double>::quiet_NaN(), TRUE), 40);
}
