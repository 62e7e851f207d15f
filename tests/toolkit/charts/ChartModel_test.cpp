// The chart's axes table, series array, colour indexes and category changes.
#include <gtest/gtest.h>

#include "VizoChartAxisX.h"
#include "VizoChartAxisY.h"
#include "VizoChartLineSeries.h"
#include "VizoChartStartUp.h"
#include "VizoChartVisualObject.h"

#include <memory>

namespace {
// A percent kind: colour indexes restart after it.
class PercentSeriesDouble : public CVizoChartSeries {
public:
    using CVizoChartSeries::CVizoChartSeries;
    BOOL IsPercentSeries() const override { return TRUE; }
};
}

TEST(ChartModel, AxisTableHasStandardIdsAndFindsNextFreeId)
{
    CVizoChartVisualObject chart;
    for (int id : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}) {
        ASSERT_NE(chart.GetChartAxis(id), nullptr) << id;
        EXPECT_EQ(chart.GetChartAxis(id)->GetAxisID(), id);
    }
    // Slot 5 is empty but is not handed out: the next free id below is 11, past the standard
    // range.
    EXPECT_EQ(chart.GetChartAxis(5), nullptr);
    EXPECT_EQ(chart.GetChartAxis(11), nullptr);
    EXPECT_EQ(chart.GetChartAxis(-1), nullptr);
    EXPECT_TRUE(chart.GetChartAxis(0)->IsKindOf(RUNTIME_CLASS(CVizoChartAxisY)));
    EXPECT_TRUE(chart.GetChartAxis(2)->IsKindOf(RUNTIME_CLASS(CVizoChartAxisX)));
    EXPECT_EQ(chart.GetNextAxisID(), 11);

    // Split enters the new axis in the chart's table itself, under the next free id, and gives it
    // the class of the axis it came from.
    CVizoChartAxis* pSplit = chart.GetChartAxis(0)->Split(30, 10);
    ASSERT_NE(pSplit, nullptr);
    EXPECT_EQ(pSplit->GetAxisID(), 11);
    EXPECT_TRUE(pSplit->IsKindOf(RUNTIME_CLASS(CVizoChartAxisY)));
    EXPECT_EQ(chart.GetChartAxis(11), pSplit);
    EXPECT_EQ(chart.GetNextAxisID(), 12);

    // Taking 13 while 12 is still unused leaves a gap in the table. The axis is handed to the
    // chart and not deleted here.
    auto* pAt13 = new CVizoChartAxisY(13, 0, &chart);
    EXPECT_EQ(chart.AddChartAxis(pAt13), 13);
    EXPECT_EQ(chart.GetNextAxisID(), 12) << "a NULL slot above 10 is reused";
    EXPECT_EQ(chart.AddChartAxis(nullptr), -1);
}

TEST(ChartModel, SplitAfterCutsTheAxisIntoTwoChainedParts)
{
    CVizoChartVisualObject chart;
    CVizoChartAxis* pAxis = chart.GetChartAxis(0);
    CVizoChartAxis* pNew = pAxis->Split(30, 10, nullptr, TRUE);
    ASSERT_NE(pNew, nullptr);
    // The split axis keeps 0..70 %, the new one 70..100 %.
    EXPECT_DOUBLE_EQ(pAxis->m_dblSplitStart, 0);
    // The end value is a distance from the far end, so 30 means that the axis stops at 100 - 30 =
    // 70 %. The new axis starts at that same 70 and has nothing cut off its far end.
    EXPECT_DOUBLE_EQ(pAxis->m_dblSplitEnd, 30);
    EXPECT_DOUBLE_EQ(pNew->m_dblSplitStart, 70);
    EXPECT_DOUBLE_EQ(pNew->m_dblSplitEnd, 0);
    EXPECT_EQ(pAxis->m_pSplitNext, pNew);
    EXPECT_EQ(pNew->m_pSplitPrev, pAxis);
    EXPECT_TRUE(pNew->IsCustomAxis());

    CVizoChartAxis* pClamped = chart.GetChartAxis(2)->Split(150, 4);
    ASSERT_NE(pClamped, nullptr);
    // 150 is taken as 99, which puts the start of the new axis at 100 - 99 = 1.
    EXPECT_DOUBLE_EQ(pClamped->m_dblSplitStart, 1) << "percentages past 99 act as 99";
}

TEST(ChartModel, GetSeriesCreatesTheFirstSeriesOnly)
{
    CVizoChartVisualObject chart;
    // FALSE creates nothing beyond index 0, and a negative index gives null even with TRUE.
    EXPECT_EQ(chart.GetSeries(1, FALSE), nullptr);
    EXPECT_EQ(chart.GetSeries(-1, TRUE), nullptr);
    // Index 0 is the exception: the series is created although creation was not asked for. It is
    // wired to axis 2 for X and axis 0 for Y.
    CVizoChartSeries* pFirst = chart.GetSeries(0, FALSE);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_NE(dynamic_cast<CVizoChartLineSeries*>(pFirst), nullptr);
    EXPECT_EQ(pFirst->GetAxis(0), chart.GetChartAxis(2));
    EXPECT_EQ(pFirst->GetAxis(1), chart.GetChartAxis(0));
    EXPECT_EQ(pFirst->GetCurveType(), 1) << "unset curve takes the chart default";
    EXPECT_EQ(chart.GetSeries(1, FALSE), nullptr);
    EXPECT_NE(chart.GetSeries(3, TRUE), nullptr);
    // Asking for index 3 leaves slots 1 and 2 empty. TRUE counts all four slots, FALSE only the
    // two series that exist.
    EXPECT_EQ(chart.GetSeriesCount(TRUE), 4);
    EXPECT_EQ(chart.GetSeriesCount(FALSE), 2);

    // An unknown category still gives a series, of the default category and not a line. It was
    // never added to the chart, so the test deletes it.
    CVizoChartSeries* pOther = chart.CreateSeries(99, 1);
    EXPECT_EQ(dynamic_cast<CVizoChartLineSeries*>(pOther), nullptr);
    EXPECT_EQ(pOther->GetChartCategory(), ChartCategoryDefault);
    delete pOther;
}

TEST(ChartModel, AddSeriesFillsTheFirstFreeSlot)
{
    CVizoChartVisualObject chart;
    for (int i = 0; i < 3; i++) chart.GetSeries(i, TRUE);
    CVizoChartSeries* pLast = chart.GetSeries(2);
    // FALSE empties the slot but keeps it, so the series behind it stays at index 2.
    chart.CleanUpSeries(1, FALSE);
    EXPECT_EQ(chart.GetSeriesAt(1), nullptr);
    EXPECT_EQ(chart.FindSeriesIndex(pLast), 2);
    // -1 asks for the first free slot, which is the emptied 1. The next call finds no gap and
    // appends at 3.
    EXPECT_EQ(chart.AddSeries(chart.CreateSeries(1, 1), -1), 1);
    EXPECT_EQ(chart.AddSeries(chart.CreateSeries(1, 1), -1), 3);
    EXPECT_EQ(chart.AddSeries(nullptr), -1);

    pLast->SetVisible(FALSE);
    // With TRUE hidden series are not counted. Slot 2 is hidden, so the series in slot 3 comes out
    // as 2.
    EXPECT_EQ(chart.FindSeriesIndex(chart.GetSeries(3), TRUE), 2);
    // TRUE removes the slot as well, so the count falls from four to three.
    chart.CleanUpSeries(0, TRUE);
    EXPECT_EQ(chart.GetSeriesCount(TRUE), 3);
    // -1 removes every series and also sets the colour counter back to 0.
    chart.CleanUpSeries(-1);
    EXPECT_EQ(chart.GetSeriesCount(TRUE), 0);
    EXPECT_EQ(chart.m_nNextColorIndex, 0);
}

TEST(ChartModel, ColourIndexesRunOverSeriesPointsAndRestartAfterPercentSeries)
{
    CVizoChartVisualObject chart;
    for (int i = 0; i < 3; i++) EXPECT_EQ(chart.GetSeries(i, TRUE)->GetColorIndex(), i);

    CVizoChartSeries* pEach = chart.CreateSeries(1, 1);
    // Once each point has its own colour, the four points take 3 to 6, after the three plain
    // series with one index each.
    for (int k = 0; k < 4; k++) pEach->AddDataPointY(k);
    pEach->SetColorEachPoint(TRUE);
    chart.AddSeries(pEach);
    chart.UpdateSeriesColorIndexes(FALSE);
    for (int k = 0; k < 4; k++) EXPECT_EQ(pEach->GetDataPointColorIndex(k), 3 + k);

    chart.AddSeries(new PercentSeriesDouble(&chart, ChartCategoryPie, 1));
    CVizoChartSeries* pAfter = chart.CreateSeries(1, 1);
    chart.AddSeries(pAfter);
    chart.UpdateSeriesColorIndexes(FALSE);
    // The percent series itself still continues the run, at 7. Only the series after it starts
    // again at 0.
    EXPECT_EQ(chart.GetSeries(4)->GetColorIndex(), 7);
    EXPECT_EQ(pAfter->GetColorIndex(), 0);
}

// Appending to a colour-each-point series renumbers only what moves; after
// every append the indexes are those a full renumbering gives.
TEST(ChartModel, AppendedPointsGetTheIndexesOfAFullRenumbering)
{
    CVizoChartVisualObject chart;
    CVizoChartSeries* plain = chart.GetSeries(0, TRUE);
    CVizoChartSeries* first = chart.CreateSeries(1, 1);
    first->SetColorEachPoint(TRUE);
    chart.AddSeries(first);
    CVizoChartSeries* second = chart.CreateSeries(1, 1);
    second->SetColorEachPoint(TRUE);
    chart.AddSeries(second);
    // Placed in the middle so that the numbering has two runs, one up to the percent series and
    // one starting after it.
    CVizoChartSeries* pie = new PercentSeriesDouble(&chart, ChartCategoryPie, 1);
    pie->SetColorEachPoint(TRUE);
    chart.AddSeries(pie);
    CVizoChartSeries* after = chart.CreateSeries(1, 1);
    after->SetColorEachPoint(TRUE);
    chart.AddSeries(after);
    std::vector<CVizoChartSeries*> all = {plain, first, second, pie, after};
    // Collects all that the numbering decides: the chart's next index, then each series' own index
    // and those of its points.
    auto snapshot = [&] {
        std::vector<int> v = {chart.m_nNextColorIndex};
        for (CVizoChartSeries* s : all) {
            v.push_back(s->GetColorIndex());
            for (int k = 0; k < s->GetDataPointCount(); k++) v.push_back(s->GetDataPointColorIndex(k));
        }
        return v;
    };
    // Appends everywhere, a first point into an empty series, a bulk add and
    // an index set from outside in between.
    const int order[] = {1, 1, 2, 1, 3, 3, 2, 4, 1, 0, 3, 2, 4, 4, 1};
    for (size_t step = 0; step < std::size(order); step++) {
        SCOPED_TRACE(step);
        if (step == 6) second->AddDataPoints({1, 2, 3});
        // The point appended in this step goes to the pie, not to the series changed here. The
        // numbers must still match those of the full pass.
        if (step == 10) first->SetDataPointColorIndex(0, 42);
        all[static_cast<size_t>(order[step])]->AddDataPointY(static_cast<double>(step) + 1);
        // Taken before the full renumbering, which would otherwise hide what the append did. That
        // pass also gives the next step a correct starting point.
        const std::vector<int> incremental = snapshot();
        chart.UpdateSeriesColorIndexes(FALSE);
        EXPECT_EQ(incremental, snapshot());
    }
}

TEST(ChartModel, ThumbnailModeShrinksAndRestoresTheTitle)
{
    CVizoChartVisualObject chart;
    EXPECT_FLOAT_EQ(chart.m_formatTitle.m_textFormat.GetFontSize(), 18.0f);
    chart.SetThumbnailMode(TRUE, 0);
    // The title goes from 18 to 12, and the axes are switched along with it. Leaving the mode must
    // bring back exactly 18.
    EXPECT_FLOAT_EQ(chart.m_formatTitle.m_textFormat.GetFontSize(), 12.0f);
    EXPECT_TRUE(chart.GetChartAxis(0)->m_bThumbnail);
    chart.SetThumbnailMode(FALSE, 0);
    EXPECT_FLOAT_EQ(chart.m_formatTitle.m_textFormat.GetFontSize(), 18.0f);
}

TEST(ChartModel, ColourThemeListAndColours)
{
    CVizoChartVisualObject chart;
    chart.SetColorThemeCount(3);
    // Three themes have the indexes 0 to 2, so 3 is refused.
    EXPECT_FALSE(chart.SetColorTheme(3));
    EXPECT_TRUE(chart.SetColorTheme(2));
    EXPECT_FALSE(chart.RemoveColorTheme(2)) << "the selected theme stays";
    EXPECT_TRUE(chart.RemoveColorTheme(0));
    // Removing theme 0 moves the others down, so the selected theme 2 is now number 1.
    EXPECT_EQ(chart.GetColorTheme(), 1);
    // COLORREF is unsigned, so the -1 has to be cast before it can be compared.
    EXPECT_EQ(chart.GetColor(CVizoPoint(), 4), static_cast<COLORREF>(-1));
}

TEST(ChartModel, CategoryChangeTurnsAxesForHorizontalBars)
{
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryColumn, 1, FALSE);
    // Created before the change to bars, so that the check on its category below shows that
    // existing series follow the chart.
    chart.GetSeries(0, FALSE);
    EXPECT_FALSE(chart.GetChartAxis(2)->IsVertical());
    chart.SetChartType(ChartCategoryBar, 1, FALSE);
    // For bars the two axes trade directions: the X axis stands upright and the Y axis lies flat.
    EXPECT_TRUE(chart.GetChartAxis(2)->IsVertical());
    EXPECT_FALSE(chart.GetChartAxis(0)->IsVertical());
    EXPECT_EQ(chart.GetPrimaryAxis(TRUE), chart.GetChartAxis(0));
    EXPECT_EQ(chart.GetSeries(0)->GetChartCategory(), ChartCategoryBar);
    EXPECT_TRUE(chart.Is3D() == FALSE);
    chart.SetChartType(ChartCategoryBar3DReversed, 1, FALSE);
    EXPECT_TRUE(chart.Is3D());

    // A refused category changes nothing.
    chart.SetChartType(ChartCategoryTernary, 1, FALSE);
    EXPECT_EQ(chart.GetChartCategory(), ChartCategoryBar3DReversed);
}

TEST(ChartModel, ChartsAreCreatableByClassName)
{
    VIZOChartStartUp();
    std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(L"CVizoChartVisualObject"));
    auto* pChart = dynamic_cast<CVizoChartVisualObject*>(pObject.get());
    ASSERT_NE(pChart, nullptr);
    // A chart made by name belongs to no container, yet already has its standard axes.
    EXPECT_EQ(pChart->GetParentContainer(), nullptr);
    EXPECT_NE(pChart->GetChartAxis(2), nullptr);
    std::unique_ptr<CObject> pAxis(CRuntimeClass::CreateObject(L"CVizoChartAxisY"));
    ASSERT_NE(dynamic_cast<CVizoChartAxisY*>(pAxis.get()), nullptr);
    // An axis can also be made by name without a chart, and then has this step limit by default.
    EXPECT_EQ(static_cast<CVizoChartAxis*>(pAxis.get())->m_nMaxMajorSteps, 9u);
}

TEST(ChartModel, SeriesStandSideBySideExceptUnstacked3DLines)
{
    CVizoChartVisualObject chart;
    chart.GetSeries(0, FALSE);
    // Exists but is hidden, so only one series counts as visible.
    chart.GetSeries(1, TRUE)->SetVisible(FALSE);
    EXPECT_EQ(chart.GetVisibleSeriesCount(), 1);
    EXPECT_TRUE(chart.AreSeriesSideBySide());
    // Of the types tried here, only the simple 3D line does not stand side by side. The same
    // category stacked does, and so do simple 3D columns.
    chart.SetChartType(ChartCategoryLine3D, CVizoChartSeries::ChartTypeSimple, FALSE);
    EXPECT_FALSE(chart.AreSeriesSideBySide());
    chart.SetChartType(ChartCategoryLine3D, CVizoChartSeries::ChartTypeStacked, FALSE);
    EXPECT_TRUE(chart.AreSeriesSideBySide());
    chart.SetChartType(ChartCategoryColumn3D, CVizoChartSeries::ChartTypeSimple, FALSE);
    EXPECT_TRUE(chart.AreSeriesSideBySide());
}

TEST(ChartModel, ScreenPointsComeFromTheSeriesAxes)
{
    CVizoChartVisualObject chart;
    CVizoChartSeries* pSeries = chart.GetSeries(0, FALSE);
    CVizoChartAxis* pX = chart.GetChartAxis(2);
    CVizoChartAxis* pY = chart.GetChartAxis(0);
    // X spans 500 pixels for 0 to 10, so 50 pixels a unit. Y runs upwards from 400 to 0 for 0 to
    // 100, so 4 pixels a unit.
    pX->SetAxisPoints(CVizoPoint(0, 400), CVizoPoint(500, 400));
    pY->SetAxisPoints(CVizoPoint(0, 400), CVizoPoint(0, 0));
    // Puts values on the ticks themselves instead of in the middle of a slot, which would shift
    // each X position.
    pX->m_bValuesBetweenTicks = FALSE;
    pX->m_dblViewMin = 0;
    pX->m_dblViewMax = 10;
    pX->m_dblMajorStep = 1;
    pY->m_dblViewMin = 0;
    pY->m_dblViewMax = 100;
    pY->m_dblMajorStep = 10;

    CVizoChartValueArray values;
    // Value 0 is Y and value 1 is X. Y 50 lies at 400 - 50 * 4 = 200, and the point with index 1
    // stands at X 2, which is 100 pixels.
    values.SetValue(0, CVizoChartValue(50));
    BOOL bEmpty = TRUE;
    // Without an X value the point's index + 1 stands in.
    EXPECT_EQ(chart.ScreenPointFromValues(values, 1, bEmpty, pSeries), CVizoPoint(100, 200));
    EXPECT_FALSE(bEmpty);
    values.SetValue(1, CVizoChartValue(5));
    // The given X 5 now counts instead of the index: 5 * 50 = 250.
    EXPECT_EQ(chart.ScreenPointFromValues(values, 1, bEmpty, pSeries), CVizoPoint(250, 200));

    CVizoChartValueArray empty;
    empty.SetValue(0, CVizoChartValue());
    // In this mode an empty value gives a default point and sets the flag, so callers must look at
    // the flag before using the point.
    pSeries->SetEmptyValueMode(1);
    EXPECT_EQ(chart.ScreenPointFromValues(empty, 0, bEmpty, pSeries), CVizoPoint());
    EXPECT_TRUE(bEmpty);

    // Belongs to no chart and so has no axes to place a value on, which gives the default point.
    CVizoChartSeries free(nullptr, ChartCategoryLine, 1);
    EXPECT_EQ(chart.ScreenPointFromValues(values, 0, bEmpty, &free), CVizoPoint());
}

TEST(ChartModel, CategoryChangeReplacesSeriesOfAnotherClass)
{
    CVizoChartVisualObject chart;
    CVizoChartSeries* pLine = chart.GetSeries(0, FALSE);
    pLine->SetName(L"Sales");
    pLine->AddDataPointY(4);
    pLine->AddDataPointY(9);
    // Another class is needed for areas, so slot 0 holds a new object from here on. pLine is not
    // used after this line.
    chart.SetChartType(ChartCategoryArea, 1, FALSE);
    CVizoChartSeries* pArea = chart.GetSeries(0);
    ASSERT_NE(pArea, nullptr);
    EXPECT_EQ(dynamic_cast<CVizoChartLineSeries*>(pArea), nullptr);
    EXPECT_EQ(pArea->GetChartCategory(), ChartCategoryArea);
    EXPECT_EQ(pArea->GetName(), CString(L"Sales"));
    // The new series takes over the name, both points and the link to the Y axis.
    EXPECT_EQ(pArea->GetDataPointCount(), 2);
    EXPECT_DOUBLE_EQ(pArea->GetMaxValue(0).GetValue(), 9);
    EXPECT_EQ(pArea->GetAxis(1), chart.GetChartAxis(0));

    chart.SetChartType(ChartCategoryLine, 1, FALSE);
    EXPECT_NE(dynamic_cast<CVizoChartLineSeries*>(chart.GetSeries(0)), nullptr);
    // The series is exchanged in its slot, so changing the category twice leaves one series, not
    // three.
    EXPECT_EQ(chart.GetSeriesCount(TRUE), 1);
}
