// Series screen points: the visible index window, stacked positions, range
// positions and the hit test's plot rectangle.
#include <gtest/gtest.h>

#include "ChartAxisTestSupport.h"
#include "VizoChartAdvancedFormula.h"
#include "VizoChartAxisX.h"
#include "VizoChartHitInfo.h"

namespace {

// Two stacked series of one category on the fixture's axes, Y fixed to
// -10 .. 10 so positions are easy to check against the Y axis' mapping.
struct StackFixture : ChartAxisFixture {
    // Builds the lower series first and the measured one on top, then sets up the axes by hand so
    // that no layout or drawing is needed. The pointers returned by SetChartType are kept, because
    // a category change may replace the series.
    StackFixture(int nCategory, int nType, double below, double self)
    {
        other = chart.GetSeries(0, FALSE)->SetChartType(nCategory, nType);
        other->AddDataPointY(below);
        self_ = chart.GetSeries(1, TRUE)->SetChartType(nCategory, nType);
        self_->AddDataPointY(self);
        // The axes are fetched again from the series, since the category change may have left it
        // with others than the fixture found at the start.
        y = self_->GetAxis(1);
        x = self_->GetAxis(0);
        y->SetAxisPoints(CVizoPoint(100, 450), CVizoPoint(100, 50));
        x->SetAxisPoints(CVizoPoint(100, 450), CVizoPoint(700, 450));
        // The range is -200 to 200 on 400 pixels, so a linear scale has one pixel per unit and
        // percent values up to 100 fit as well as raw sums. CalcScale has to follow, as the
        // mapping is read from the calculated scale.
        y->SetFixedMinimum(-200);
        y->SetFixedMaximum(200);
        y->CalcScale(nullptr);
        x->CalcDataRange();
        x->CalcScale(nullptr);
    }
    // Position 0 is the value end of the point and position 1 the end it rests on. For a negative
    // column the value end therefore lies lower on the screen than the other.
    double TopY() const { return self_->GetDataPointScreenPoint(0, 0).y; }
    double BottomY() const { return self_->GetDataPointScreenPoint(0, 1).y; }
    double At(double v) const { return y->ValueToScreen(v); }

    CVizoChartSeries* other = nullptr;
    CVizoChartSeries* self_ = nullptr;
};

} // namespace

// Expected ends are written as axis values and sent through the same mapping as the points. For 3
// and -2, a column runs from 0 to -2 because nothing negative lies below it, while an area starts
// at 3 and ends at 3 - 2 = 1.
TEST(ChartSeriesPoints, StackedPositionsRestOnTheSeriesBelow)
{
    struct Case {
        int category, type;
        double below, self, bottom, top;
    };
    const Case cases[] = {
        // A column stacks on the positive or negative sum of the others.
        {ChartCategoryColumn, CVizoChartSeries::ChartTypeStacked, 3, 2, 3, 5},
        {ChartCategoryColumn, CVizoChartSeries::ChartTypeStacked, 3, -2, 0, -2},
        // An area stacks on the plain sum.
        {ChartCategoryArea, CVizoChartSeries::ChartTypeStacked, 3, -2, 3, 1},
        // 100%: 3 of 5 below, this one from 60 to 100.
        {ChartCategoryColumn, CVizoChartSeries::ChartTypeStacked100, 3, 2, 60, 100},
        {ChartCategoryArea, CVizoChartSeries::ChartTypeStacked100, 3, 2, 60, 100},
        // A line's bottom already includes its own value.
        {ChartCategoryLine, CVizoChartSeries::ChartTypeStacked100, 3, 2, 100, 100},
        // All zero: both ends at 0, no division by zero.
        {ChartCategoryColumn, CVizoChartSeries::ChartTypeStacked100, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << "/" << c.type << " " << c.below << "," << c.self);
        StackFixture f(c.category, c.type, c.below, c.self);
        // Makes sure the type was accepted. A fallback to the simple type would otherwise show up
        // only as puzzling positions.
        ASSERT_EQ(f.self_->GetChartType(), c.type);
        // Positions are not computed when points are added, so this call must come before TopY and
        // BottomY are read.
        f.self_->OnCalcScreenPoints(nullptr, CVizoRect());
        EXPECT_DOUBLE_EQ(f.BottomY(), f.At(c.bottom));
        EXPECT_DOUBLE_EQ(f.TopY(), f.At(c.top));
    }
}

// Two series with 100 are decoys, one hidden and one in another group. If either were counted, the
// sums would be off by 100 and the cause easy to spot.
TEST(ChartSeriesPoints, StackedSumsCountOnlyMatchingSeries)
{
    StackFixture f(ChartCategoryColumn, CVizoChartSeries::ChartTypeStacked, 3, -2);
    CVizoChartSeries* pHidden = f.chart.GetSeries(2, TRUE)->SetChartType(ChartCategoryColumn, CVizoChartSeries::ChartTypeStacked);
    pHidden->AddDataPointY(100);
    pHidden->SetVisible(FALSE);
    CVizoChartSeries* pOtherGroup = f.chart.GetSeries(3, TRUE)->SetChartType(ChartCategoryColumn, CVizoChartSeries::ChartTypeStacked);
    pOtherGroup->AddDataPointY(100);
    pOtherGroup->m_nGroupID = 1;
    CVizoChartSeries* pAfter = f.chart.GetSeries(4, TRUE)->SetChartType(ChartCategoryColumn, CVizoChartSeries::ChartTypeStacked);
    pAfter->AddDataPointY(7);

    double before, positive, negative, total;
    // The first three results cover only the series before this one, so neither its own -2 nor the
    // later 7 is in them. The total counts the whole group, with absolute values, because it is
    // the base for percentages.
    f.self_->GetStackedSums(0, before, positive, negative, total, FALSE);
    EXPECT_DOUBLE_EQ(before, 3);
    EXPECT_DOUBLE_EQ(positive, 3);
    EXPECT_DOUBLE_EQ(negative, 0);
    EXPECT_DOUBLE_EQ(total, 12); // 3 + |-2| + 7

    double sum;
    // A plain stack sees only the series before it.
    f.self_->GetStackedSumsOfOthers(0, sum, positive, negative, FALSE);
    EXPECT_DOUBLE_EQ(sum, 3);
    pAfter->GetStackedSumsOfOthers(0, sum, positive, negative, FALSE);
    // Seen from the last series both earlier values count: 3 - 2 = 1 as the plain sum, with 3 and
    // -2 kept apart for columns.
    EXPECT_DOUBLE_EQ(sum, 1);
    EXPECT_DOUBLE_EQ(positive, 3);
    EXPECT_DOUBLE_EQ(negative, -2);
}

TEST(ChartSeriesPoints, RangePointTakesItsExtentFromXWithoutY1)
{
    ChartAxisFixture f;
    CVizoChartSeries* pRange = f.series->SetChartType(ChartCategoryArea, CVizoChartSeries::ChartTypeRange);
    ASSERT_NE(pRange, nullptr);
    // The point has Y 10 and X 2 but no Y1. The extent then comes from X, so the second position
    // lies at 10 + 2 = 12.
    pRange->AddDataPointYX(10, 2);
    f.y = pRange->GetAxis(1);
    f.y->SetAxisPoints(CVizoPoint(100, 450), CVizoPoint(100, 50));
    f.y->SetFixedMinimum(0);
    f.y->SetFixedMaximum(20);
    f.y->CalcScale(nullptr);
    pRange->OnCalcScreenPoints(nullptr, CVizoRect());
    EXPECT_DOUBLE_EQ(pRange->GetDataPointScreenPoint(0, 0).y, f.y->ValueToScreen(10));
    EXPECT_DOUBLE_EQ(pRange->GetDataPointScreenPoint(0, 1).y, f.y->ValueToScreen(12));
    // No third position, and no point past the end: zero points.
    EXPECT_EQ(pRange->GetDataPointScreenPoint(0, 2), CVizoPoint());
    // Both a missing position and a missing point give a default point instead of an error, so a
    // caller cannot tell them from a real position at the origin.
    EXPECT_EQ(pRange->GetDataPointScreenPoint(5, 0), CVizoPoint());
}

TEST(ChartSeriesPoints, VisibleWindowFollowsTheCategoryAxis)
{
    // An argument axis that shows categories, viewing 10 .. 20.
    struct CategoryAxis : CVizoChartAxisX {
        using CVizoChartAxisX::CVizoChartAxisX;
        // This answer makes the axis count in categories, so the view limits are read as point
        // indexes and not as X values.
        BOOL UsesValues() const override { return FALSE; }
    };
    ChartAxisFixture f;
    for (int i = 0; i < 40; i++) f.series->AddDataPointY(i);
    // The axis lives on the stack and is destroyed before the fixture, so the series must be given
    // a chart axis again before the test ends.
    CategoryAxis category(2, 0, &f.chart);
    category.SetVertical(FALSE);
    category.SetAxisPoints(CVizoPoint(100, 450), CVizoPoint(700, 450));
    category.m_dblViewMin = 10;
    category.m_dblViewMax = 20;
    f.series->SetAxis(&category, 0);
    f.x = &category;
    // The window reaches two points beyond the view on either side: a view of 10 to 20 gives 8 to
    // 22.
    EXPECT_EQ(f.series->GetFirstVisibleIndex(), 8);
    EXPECT_EQ(f.series->GetLastVisibleIndex(), 22);
    // An advanced formula's window ends with the view.
    struct Advanced : CVizoChartAdvancedFormula {
        void GeneratePoints() override {}
    };
    f.series->SetFormula(new Advanced);
    // With an advanced formula the two extra points at the end are dropped, so the last index is
    // 20.
    EXPECT_EQ(f.series->GetLastVisibleIndex(), 20);
    f.series->SetFormula(nullptr);

    // Fewer points than the view: the window stops at the last point.
    f.series->RemoveAllDataPoints();
    for (int i = 0; i < 15; i++) f.series->AddDataPointY(i);
    // The view would allow indexes up to 22, but only 0 to 14 exist, so the end is cut to the last
    // point.
    EXPECT_EQ(f.series->GetLastVisibleIndex(), 14);

    // Only the window gets positions.
    f.y->CalcDataRange();
    f.y->CalcScale(nullptr);
    f.series->OnCalcScreenPoints(nullptr, CVizoRect());
    // Index 7 lies just before the window and stays without positions; index 8 is the first to get
    // one. Code that reads positions must therefore expect points that have none.
    EXPECT_EQ(f.series->GetDataPointAt(7)->m_arScreenPoints.size(), 0u);
    EXPECT_EQ(f.series->GetDataPointAt(8)->m_arScreenPoints.size(), 1u);
    EXPECT_DOUBLE_EQ(f.series->GetDataPointScreenPoint(9, 0).y, f.y->ValueToScreen(9));

    // Non-finite or huge views give a bounded window, never a bad index.
    category.m_dblViewMin = -1e300;
    category.m_dblViewMax = 1e300;
    // A value like 1e300 does not fit an int, and converting it is undefined in C++, so the limits
    // have to be bounded while they are still floating point. The result is the whole series, 0 to
    // 14.
    EXPECT_EQ(f.series->GetFirstVisibleIndex(), 0);
    EXPECT_EQ(f.series->GetLastVisibleIndex(), 14);
    f.series->OnCalcScreenPoints(nullptr, CVizoRect());
    f.series->SetAxis(f.chart.GetChartAxis(2), 0);
}

TEST(ChartSeriesPoints, HitTestOutsideThePlotIsFalseAndTopmostPointWins)
{
    // The points claim a hit at indexes 1 and 2 wherever the click lies, which takes geometry out
    // of the test. The counter is mutable because the overridden method is const.
    struct Probe : CVizoChartSeries {
        using CVizoChartSeries::CVizoChartSeries;
        mutable int asked = 0;
        BOOL HitTestDataPoint(const CVizoPoint&, int nIndex) const override
        {
            asked++;
            return nIndex == 1 || nIndex == 2;
        }
    };
    ChartAxisFixture f;
    auto* pProbe = new Probe(&f.chart, ChartCategoryLine, CVizoChartSeries::ChartTypeSimple);
    f.chart.AddSeries(pProbe);
    // Without axes the series would have no plot rectangle to compare the click with.
    pProbe->SetDefaultAxes(TRUE);
    for (int i = 0; i < 4; i++) pProbe->AddDataPointY(i);

    VIZOChartHitInfo info;
    EXPECT_FALSE(pProbe->HitTest(CVizoPoint(50, 200), &info));
    EXPECT_FALSE(pProbe->HitTest(CVizoPoint(300, 451), &info));
    // A click outside the rectangle must be turned down before a single point is asked.
    EXPECT_EQ(pProbe->asked, 0);
    // Edges count as inside.
    EXPECT_TRUE(pProbe->HitTest(CVizoPoint(100, 50), &info));
    EXPECT_EQ(info.m_nHitType, VIZOChartHitInfo::HitDataPoint);
    // Indexes 1 and 2 both claim the hit and 2 is reported: the later point is drawn on top, so it
    // wins.
    EXPECT_EQ(info.m_nIndex2, 2);
}

// The default style depends on the kind: a flat line wipes from the left, while columns and 3D
// lines grow. A wipe on a 3D line drives component 2 instead of 0. When a start is refused, style
// and component both stay 0.
TEST(ChartSeriesAnimation, StartPicksTheKindsStyleAndComponent)
{
    struct Case {
        int category;
        int style; // asked
        BOOL started;
        int used, component;
    };
    const Case cases[] = {
        {ChartCategoryLine, CVizoChartSeries::AnimationDefault, TRUE, CVizoChartSeries::AnimationWipeLeft, 0},
        {ChartCategoryLine3D, CVizoChartSeries::AnimationDefault, TRUE, CVizoChartSeries::AnimationGrow, 0},
        {ChartCategoryLine3D, CVizoChartSeries::AnimationWipeRight, TRUE, CVizoChartSeries::AnimationWipeRight, 2},
        {ChartCategoryColumn, CVizoChartSeries::AnimationDefault, TRUE, CVizoChartSeries::AnimationGrow, 0},
        {ChartCategoryLine, CVizoChartSeries::AnimationNone, FALSE, 0, 0},
        {ChartCategoryLongData, CVizoChartSeries::AnimationDefault, FALSE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << " style " << c.style);
        CVizoChartVisualObject chart;
        chart.SetChartType(c.category, CVizoChartSeries::ChartTypeSimple, FALSE);
        CVizoChartSeries* pSeries = chart.GetSeries(0, FALSE);
        ASSERT_NE(pSeries, nullptr);
        pSeries->AddDataPointY(10);
        EXPECT_EQ(pSeries->StartAnimation(5.0, c.style), c.started);
        EXPECT_EQ(pSeries->GetAnimationStyle(), c.used);
        EXPECT_EQ(pSeries->m_nAnimatedComponent, c.component);
        // The animation is stopped before the chart goes out of scope, so that no step arrives for
        // a destroyed series.
        pSeries->StopAnimation(FALSE);
    }
}

TEST(ChartSeriesAnimation, GrowStepScalesOneComponentAndTheEndRestoresValues)
{
    ChartAxisFixture f;
    f.series->AddDataPointYX(10, 3);
    f.series->AddEmptyDataPoint();
    // Component 0 is Y, so a step of 0.5 turns 10 into 5 and leaves X at 3. The empty point gets
    // no animated values; a scaled zero there would make it appear during the animation.
    f.series->m_nAnimatedComponent = 0;
    f.series->OnAnimationStep(0.5, FALSE);
    EXPECT_DOUBLE_EQ(f.series->GetDataPointAnimatedValue(0, 0).GetValue(), 5);
    EXPECT_DOUBLE_EQ(f.series->GetDataPointAnimatedValue(0, 1).GetValue(), 3);
    EXPECT_TRUE(f.series->GetDataPointAt(1)->m_arAnimatedValues.IsAllEmpty());
    EXPECT_TRUE(f.series->GetDataPointAnimatedValue(7, 0).IsEmpty());

    // Positions follow the animated values while they are set.
    f.y->SetFixedMinimum(0);
    f.y->SetFixedMaximum(20);
    f.y->CalcScale(nullptr);
    f.series->OnCalcScreenPoints(nullptr, CVizoRect());
    EXPECT_DOUBLE_EQ(f.series->GetDataPointScreenPoint(0, 0).y, f.y->ValueToScreen(5));

    // The flag marks the end and outweighs the value. Although 0 is passed, the points are not
    // scaled to zero; their animated values are cleared and the stored 10 counts again.
    f.series->OnAnimationStep(0, TRUE);
    EXPECT_TRUE(f.series->GetDataPointAt(0)->m_arAnimatedValues.IsAllEmpty());
    f.series->OnCalcScreenPoints(nullptr, CVizoRect());
    EXPECT_DOUBLE_EQ(f.series->GetDataPointScreenPoint(0, 0).y, f.y->ValueToScreen(10));
}

namespace {

// Counts redraw requests instead of carrying them out, so the tests need no window.
class RedrawCountingChart : public CVizoChartVisualObject {
public:
    void Invalidate() override { m_nRedraws++; }
    int m_nRedraws = 0;
};

// The using declarations make the two callbacks public, so a test can play the animation timer and
// step by hand.
class SteppedSeries : public CVizoChartSeries {
public:
    using CVizoChartSeries::CVizoChartSeries;
    using CVizoChartSeries::OnAnimationFinished;
    using CVizoChartSeries::OnAnimationValueChanged;
};

} // namespace

TEST(ChartSeriesAnimation, GrowAndWipeRedrawEachStepAndLeaveNoAnimatedCell)
{
    const struct {
        int category, style;
        // A negative number means that the animated Y is not checked, as for the flat line. The 3D
        // wipe leaves Y at its full 10, whereas growing halves it to 5.
        double stepped; // animated Y after a step of 0.5
    } cases[] = {{ChartCategoryColumn, CVizoChartSeries::AnimationGrow, 5},
                 {ChartCategoryLine, CVizoChartSeries::AnimationWipeLeft, -1},
                 {ChartCategoryColumn3D, CVizoChartSeries::AnimationWipeRight, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.category << " style " << c.style);
        RedrawCountingChart chart;
        chart.SetChartType(c.category, 1, FALSE);
        auto* pSeries = new SteppedSeries(&chart, c.category, 1);
        chart.AddSeries(pSeries, 0);
        pSeries->AddDataPointYX(10, 2);
        // Style and component are set directly instead of through StartAnimation, so no real
        // animation runs beside the steps made by hand.
        pSeries->m_nAnimationStyle = c.style;
        pSeries->m_nAnimatedComponent = pSeries->GetAnimatedComponent(c.style);
        // Adding the series and its point may already have asked for redraws, so counting starts
        // afresh here.
        chart.m_nRedraws = 0;
        pSeries->OnAnimationValueChanged(0, 0.5);
        EXPECT_EQ(chart.m_nRedraws, 1);
        if (c.stepped >= 0)
            EXPECT_DOUBLE_EQ(pSeries->GetDataPointAnimatedValue(0, 0).GetValue(), c.stepped);
        pSeries->OnAnimationFinished();
        // Finishing asks for one more redraw, because the picture on screen still shows the last
        // step and not the stored values.
        EXPECT_EQ(chart.m_nRedraws, 2);
        EXPECT_FALSE(pSeries->IsAnimating());
        EXPECT_DOUBLE_EQ(pSeries->GetDataPointAnimatedValue(0, 0).GetValue(), 10);
        // A start shows the first picture at once: grown values from zero.
        chart.m_nRedraws = 0;
        ASSERT_TRUE(pSeries->StartAnimation(5.0, c.style));
        // The immediate redraw is expected where animated Y values are checked; for the flat line
        // the start alone asks for none.
        EXPECT_EQ(chart.m_nRedraws, c.stepped >= 0 ? 1 : 0);
        // The first picture of a growing series is scaled by 0, so it does not flash at full
        // height before the first step.
        if (c.style == CVizoChartSeries::AnimationGrow) EXPECT_DOUBLE_EQ(pSeries->GetDataPointAnimatedValue(0, 0).GetValue(), 0);
        pSeries->StopAnimation(FALSE);
    }
    // Fade needs the platform's animation service, which is missing here.
    if (!CVizoAnimationManager::IsAnimationSupported()) {
        ChartAxisFixture f;
        f.series->AddDataPointY(1);
        // The refusal is checked only where the service is absent, so on a platform that has it
        // this block is skipped.
        EXPECT_FALSE(f.series->StartAnimation(1.0, CVizoChartSeries::AnimationFade));
    }
}
