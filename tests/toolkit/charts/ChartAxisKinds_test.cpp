// X, Y and Z axes as their kinds: categories or values on X, the 100%
// ends of Y, the depth axis' slots and names.
#include <gtest/gtest.h>

#include "ChartAxisTestSupport.h"
#include "VizoChartAxisX.h"
#include "VizoChartAxisZ.h"

namespace {

CVizoChartAxisX* AsX(CVizoChartAxis* p) { return dynamic_cast<CVizoChartAxisX*>(p); }

} // namespace

TEST(ChartAxisKinds, XShowsCategoriesUnlessSeriesGiveXValues)
{
    ChartAxisFixture f;
    for (double y : {5.0, 7.0, 3.0}) f.series->AddDataPointY(y);
    CVizoChartAxisX* x = AsX(f.x);
    ASSERT_NE(x, nullptr);
    ASSERT_TRUE(x->CalcDataRange());
    x->CalcScale(nullptr);
    EXPECT_FALSE(x->IsValueScale());
    EXPECT_TRUE(x->IsValueBetweenTicks());
    EXPECT_EQ(x->m_nCategoryCount, 3);
    // Slots 1..3 between ticks: the range runs to count + 1, one step each.
    EXPECT_EQ(x->GetMinDisplayedValue(), 1);
    EXPECT_EQ(x->GetMaxDisplayedValue(), 4);
    EXPECT_EQ(x->GetMajorUnit(), 1);

    struct LabelCase {
        double value;
        const wchar_t* text;
    };
    x->SetCategoryNames({L"Jan", L"", L"Mar"});
    // Names by the nearest slot; an empty name shows its number.
    for (const LabelCase& c : {LabelCase{1, L"Jan"}, LabelCase{2.5, L"Mar"}, LabelCase{1.49, L"Jan"}, LabelCase{2, L"2"}, LabelCase{7, L"7"}}) {
        CString text;
        x->GetLabelText(c.value, text);
        EXPECT_EQ(text, CString(c.text)) << c.value;
    }

    // One series with X values: a value axis, nothing centred, log allowed.
    f.series->RemoveAllDataPoints();
    for (double v : {10.0, 100.0, 1000.0}) f.series->AddDataPointYX(1, v);
    x->m_bLogarithmic = TRUE;
    ASSERT_TRUE(x->CalcDataRange());
    EXPECT_TRUE(x->IsValueScale());
    EXPECT_FALSE(x->IsValueBetweenTicks());
    EXPECT_FALSE(x->CanCenterValues());
    EXPECT_TRUE(x->IsLogarithmic());
    CString text;
    x->GetLabelText(100, text);
    EXPECT_EQ(text, CString(L"100"));
}

TEST(ChartAxisKinds, ManyCategoriesFallBackToAValueScale)
{
    ChartAxisFixture f;  // X is 600 pixels long
    f.chart.m_rectPlotArea = CVizoRect(100, 50, 700, 450);
    for (int i = 0; i < 500; ++i) f.series->AddDataPointY(i % 7);
    CVizoChartAxisX* x = AsX(f.x);
    ASSERT_TRUE(x->CalcDataRange());
    x->CalcScale(nullptr);
    EXPECT_TRUE(x->m_bCategoryOverflow);
    EXPECT_FALSE(x->IsValueBetweenTicks());
    EXPECT_GT(x->GetMajorUnit(), 1);
    // 200 categories fit: one step each.
    f.series->RemoveAllDataPoints();
    for (int i = 0; i < 200; ++i) f.series->AddDataPointY(i % 7);
    x->m_bCategoryOverflow = FALSE;
    ASSERT_TRUE(x->CalcDataRange());
    x->CalcScale(nullptr);
    EXPECT_FALSE(x->m_bCategoryOverflow);
    EXPECT_EQ(x->GetMajorUnit(), 1);
}

TEST(ChartAxisKinds, FullStackedValueAxisEndsAtExactlyHundred)
{
    struct Case {
        std::vector<double> values;
        double min, max;
    };
    const Case cases[] = {{{0, 40, 99.99999}, 0, 100}, {{-99.999, 20, 85}, -100, 100}, {{1e-9, 90}, 0, 100}};
    for (const Case& c : cases) {
        ChartAxisFixture f;
        f.series->SetSeriesCategory(ChartCategoryLine, CVizoChartSeries::ChartTypeStacked100);
        for (double v : c.values) f.series->AddDataPointY(v);
        ASSERT_TRUE(f.y->CalcDataRange());
        f.y->CalcScale(nullptr);
        EXPECT_EQ(f.y->GetMinDisplayedValue(), c.min);
        EXPECT_EQ(f.y->GetMaxDisplayedValue(), c.max);
        EXPECT_TRUE(f.y->m_bFixedMax);
    }
    // Without a 100% series the ends are left to the scale.
    ChartAxisFixture plain;
    plain.Scale({0, 40, 99.99999});
    EXPECT_FALSE(plain.y->m_bFixedMax);
}

TEST(ChartAxisKinds, DepthAxisHasSlotsPerSeriesRowOnly)
{
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryLine3D, 1, FALSE);
    auto* z = dynamic_cast<CVizoChartAxisZ*>(chart.GetChartAxis(4));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->m_nCrossMode, CVizoChartAxis::CrossStart);
    EXPECT_EQ(z->GetCrossAxis(), chart.GetChartAxis(0));
    EXPECT_EQ(z->GetOppositeAxis(), nullptr);
    EXPECT_FALSE(z->AreScaleBreaksEnabled());
    const wchar_t* names[] = {L"North", L"South", L"East"};
    for (int i = 0; i < 3; ++i) {
        CVizoChartSeries* s = chart.GetSeries(i, TRUE);
        s->SetName(names[i]);
        for (double v : {1.0, 2.0}) s->AddDataPointY(v + i);
    }
    // Unstacked 3D lines stand one behind another: a slot per series.
    ASSERT_FALSE(chart.AreSeriesSideBySide());
    ASSERT_TRUE(z->CalcDataRange());
    EXPECT_TRUE(z->IsShown());
    EXPECT_EQ(z->m_dblDataMax, 4);  // three slots between ticks
    CString text;
    z->GetLabelText(2, text);
    EXPECT_EQ(text, CString(L"South"));
    z->GetLabelText(9, text);
    EXPECT_TRUE(text.IsEmpty());
    // Resetting the chart's axes leaves the depth axis as it was.
    z->m_bReversed = TRUE;
    chart.ResetAxesState();
    EXPECT_TRUE(z->m_bReversed);

    // Stacked series share one row: hidden, range 0..1.
    for (int i = 0; i < 3; ++i) chart.GetSeries(i)->SetSeriesCategory(ChartCategoryLine3D, CVizoChartSeries::ChartTypeStacked);
    ASSERT_TRUE(chart.AreSeriesSideBySide());
    ASSERT_TRUE(z->CalcDataRange());
    EXPECT_FALSE(z->IsShown());
    EXPECT_EQ(z->m_dblDataMin, 0);
    EXPECT_EQ(z->m_dblDataMax, 1);
}
