// Series model and data: renderer choice, category changes that keep or
// replace the object, gradients, storage modes, historical mode, removing
// and moving points.
#include <gtest/gtest.h>

#include "ChartAxisTestSupport.h"
#include "RecordingGraphicsManager.h"
#include "VizoAreaChart3DImpl.h"
#include "VizoAreaChartImpl.h"
#include "VizoBarChart3DImpl.h"
#include "VizoBarChartImpl.h"
#include "VizoBoxPlotChartImpl.h"
#include "VizoBubbleChartImpl.h"
#include "VizoChartAxisX.h"
#include "VizoChartLegendCell.h"
#include "VizoChartLegendEntry.h"
#include "VizoChartLegendVisualObject.h"
#include "VizoChartStartUp.h"
#include "VizoChartTrendFormula.h"
#include "VizoDoughnutChartImpl.h"
#include "VizoFunnelChartImpl.h"
#include "VizoHistogramChartImpl.h"
#include "VizoLineChart3DImpl.h"
#include "VizoLongDataChartImpl.h"
#include "VizoPieChartImpl.h"
#include "VizoPolarChartImpl.h"
#include "VizoPyramidChartImpl.h"
#include "VizoSurfaceChart3DImpl.h"
#include "VizoTorusChartImpl.h"

#include <cfloat>
#include <cmath>
#include <set>
#include <typeindex>

namespace {

// A series of another class for category 2, as the percent kinds are.
class PercentLikeSeries : public CVizoChartSeries {
public:
    using CVizoChartSeries::CVizoChartSeries;
    // Overriding this alone puts the class among the percent kinds, which the legend check further
    // down depends on: of two such series in one chart, the second is left out.
    BOOL IsPercentSeries() const override { return TRUE; }
};

// The factory override is what makes a category change need another object. For the pie category
// it returns a different class, so SetChartType has to replace the series, while the other
// categories go through the base factory.
class ReplacingChart : public CVizoChartVisualObject {
public:
    CVizoChartSeries* CreateSeries(int nCategory, int nChartType) override
    {
        if (nCategory == ChartCategoryPie) return new PercentLikeSeries(this, nCategory, nChartType);
        return CVizoChartVisualObject::CreateSeries(nCategory, nChartType);
    }
};

// Flattens the series to component 0 of each slot so that a test can compare the content with one
// vector. It reads through GetDataPointAt, so it works for point objects and for plain array
// storage alike.
std::vector<double> Values(const CVizoChartSeries& s)
{
    std::vector<double> v;
    for (int i = 0; i < s.GetDataPointCount(); i++) {
        const CVizoChartDataPoint* p = s.GetDataPointAt(i);
        // A slot may hold no point at all. Such a slot is reported as -999, so test data must not
        // use that number as a real value.
        v.push_back(p == nullptr ? -999 : p->GetStoredValue(0).GetValue());
    }
    return v;
}

} // namespace

// The table has one row for each category from 0 to 29, and each row names the exact class
// expected. A new category needs a row here, with both flags filled in if it draws as a doughnut.
TEST(ChartSeriesModel, RendererFollowsTheCategoryTable)
{
    const struct {
        int category;
        std::type_index type;
        int flag3D, nested; // -1: not asked
    } cases[] = {
        {0, typeid(CVizoLineChartImpl), -1, -1},          {1, typeid(CVizoLineChartImpl), -1, -1},
        {12, typeid(CVizoLineChartImpl), -1, -1},         {20, typeid(CVizoLineChartImpl), -1, -1},
        {2, typeid(CVizoPieChartImpl), 0, -1},            {3, typeid(CVizoPieChartImpl), 1, -1},
        {4, typeid(CVizoPyramidChartImpl), 0, -1},        {5, typeid(CVizoPyramidChartImpl), 1, -1},
        {6, typeid(CVizoFunnelChartImpl), 0, -1},         {7, typeid(CVizoFunnelChartImpl), 1, -1},
        {8, typeid(CVizoBarChartImpl), -1, -1},           {9, typeid(CVizoBarChartImpl), -1, -1},
        {28, typeid(CVizoBarChartImpl), -1, -1},          {10, typeid(CVizoHistogramChartImpl), -1, -1},
        {11, typeid(CVizoAreaChartImpl), -1, -1},         {13, typeid(CVizoBubbleChartImpl), -1, -1},
        {14, typeid(CVizoLongDataChartImpl), -1, -1},     {15, typeid(CVizoLongDataChartImpl), -1, -1},
        {16, typeid(CVizoPolarChartImpl), -1, -1},        {17, typeid(CVizoDoughnutChartImpl), 0, 0},
        {18, typeid(CVizoDoughnutChartImpl), 1, 0},       {26, typeid(CVizoDoughnutChartImpl), 0, 1},
        {19, typeid(CVizoTorusChartImpl), -1, -1},        {21, typeid(CVizoBarChart3DImpl), -1, -1},
        {22, typeid(CVizoBarChart3DImpl), -1, -1},        {29, typeid(CVizoBarChart3DImpl), -1, -1},
        {23, typeid(CVizoLineChart3DImpl), -1, -1},       {24, typeid(CVizoAreaChart3DImpl), -1, -1},
        {25, typeid(CVizoSurfaceChart3DImpl), -1, -1},    {27, typeid(CVizoBoxPlotChartImpl), -1, -1},
    };
    CVizoChartVisualObject chart;
    for (const auto& c : cases) {
        // The series gets the chart in its constructor but is not added to it, so the rows do not
        // influence one another.
        CVizoChartSeries series(&chart, c.category, 1);
        CVizoBaseChartImpl* pRenderer = series.GetRenderer();
        ASSERT_NE(pRenderer, nullptr);
        // typeid on the dereferenced pointer gives the dynamic type, so a renderer derived from
        // the expected class would fail here, which a dynamic_cast would let pass. The null check
        // has to come first, because typeid throws on a dereferenced null pointer.
        EXPECT_EQ(std::type_index(typeid(*pRenderer)), c.type) << "category " << c.category;
        // A flag of -1 turns the pointer into null and so skips the check. The cast also yields
        // null for the other renderer families, so each row meets only the checks that fit its
        // class.
        if (auto* pPie = c.flag3D < 0 ? nullptr : dynamic_cast<CVizoPieChartImpl*>(pRenderer)) EXPECT_EQ(pPie->m_b3D, c.flag3D);
        if (auto* pPyramid = c.flag3D < 0 ? nullptr : dynamic_cast<CVizoPyramidChartImpl*>(pRenderer)) EXPECT_EQ(pPyramid->m_b3D, c.flag3D);
        if (auto* pFunnel = c.flag3D < 0 ? nullptr : dynamic_cast<CVizoFunnelChartImpl*>(pRenderer)) EXPECT_EQ(pFunnel->m_b3D, c.flag3D);
        // There is no test for -1 here because the three doughnut rows (17, 18 and 26) all set
        // both flags: 18 is the 3D one, 26 the nested one.
        if (auto* pDoughnut = dynamic_cast<CVizoDoughnutChartImpl*>(pRenderer)) {
            EXPECT_EQ(pDoughnut->m_b3D, c.flag3D);
            EXPECT_EQ(pDoughnut->m_bNested, c.nested);
        }
    }
    // A free series has no renderer; type 0 takes the chart's type only with a chart.
    CVizoChartSeries free;
    EXPECT_EQ(free.GetRenderer(), nullptr);
    EXPECT_EQ(free.GetChartType(), 0);
    // The chart's own type is changed to stacked first, so the series built with type 0 on the
    // next line can only report stacked by asking the chart.
    chart.SetChartType(ChartCategoryLine, CVizoChartSeries::ChartTypeStacked, FALSE);
    EXPECT_EQ(CVizoChartSeries(&chart, 1, 0).GetChartType(), CVizoChartSeries::ChartTypeStacked);
}

// Follows one series through changes that keep the object and then through one that replaces it.
// Callers must go on with the pointer SetChartType returns, since it may differ from the one they
// called it on.
TEST(ChartSeriesModel, CategoryChangeKeepsOrReplacesTheObject)
{
    ReplacingChart chart;
    chart.SetChartType(ChartCategoryColumn, 1, FALSE);
    CVizoChartSeries* pColumn = chart.GetSeries(0, FALSE);
    pColumn->SetName(L"Sales");
    // Name, curve type and the three points are markers. They are looked for again on the
    // replacement object, to show that its content was carried over.
    pColumn->GetSeriesFormat().m_nCurveType = 4;
    for (double v : {3.0, 5.0, 7.0}) pColumn->AddDataPointY(v);
    // The axes are remembered before any change, so that the replacement can be checked for using
    // the very same axis objects and not just similar ones.
    CVizoChartAxis* pX = pColumn->GetAxis(0);
    CVizoChartAxis* pY = pColumn->GetAxis(1);

    // Column to bar: the same object, a bar renderer, the X axis upright.
    EXPECT_EQ(pColumn->SetChartType(ChartCategoryBar, 1), pColumn);
    EXPECT_TRUE(chart.GetChartAxis(2)->IsVertical());
    const auto* pBarRenderer = pColumn->GetRenderer();
    EXPECT_EQ(typeid(*pBarRenderer), typeid(CVizoBarChartImpl));
    EXPECT_EQ(pColumn->SetChartType(ChartCategoryColumn, 1), pColumn);
    // Going back to columns must also undo the axis direction; otherwise the chart would keep the
    // upright X axis of the bars.
    EXPECT_FALSE(chart.GetChartAxis(2)->IsVertical());

    // A second series reads the first through a formula; a legend lists both.
    CVizoChartSeries* pTrendSeries = chart.GetSeries(1, TRUE);
    // The formula keeps a pointer to its input series. When that series is replaced, the pointer
    // has to be moved to the new object, or the formula would go on reading the old one.
    auto* pTrend = new CVizoChartTrendFormula;
    pTrend->SetInputSeries(pColumn);
    pTrendSeries->SetFormula(pTrend);
    CVizoChartLegendVisualObject legend;
    legend.AddChart(&chart);
    // The size itself is not used. The call comes before the entries are read, and it is repeated
    // after the series was replaced so that the entries are looked at in their new state.
    legend.GetLegendSize(FALSE, nullptr);
    ASSERT_FALSE(legend.GetEntries().empty());

    // Column to pie: another object with the same points, name, format and axes.
    CVizoChartSeries* pPie = pColumn->SetChartType(ChartCategoryPie, 1);
    ASSERT_NE(pPie, nullptr);
    EXPECT_NE(dynamic_cast<PercentLikeSeries*>(pPie), nullptr);
    // The new object must take over the same slot, index 0, and not be appended after the trend
    // series.
    EXPECT_EQ(chart.GetSeriesAt(0), pPie);
    EXPECT_EQ(Values(*pPie), (std::vector<double>{3, 5, 7}));
    EXPECT_EQ(pPie->GetName(), CString(L"Sales"));
    EXPECT_EQ(pPie->GetSeriesFormat().m_nCurveType, 4);
    EXPECT_EQ(pPie->GetAxis(0), pX);
    EXPECT_EQ(pPie->GetAxis(1), pY);
    const auto* pPieRenderer = pPie->GetRenderer();
    EXPECT_EQ(typeid(*pPieRenderer), typeid(CVizoPieChartImpl));
    // The formula reads the new object and the legend lists it, not the old one.
    EXPECT_EQ(pTrend->GetInputSeries(0), pPie);
    legend.GetLegendSize(FALSE, nullptr);
    std::set<const CVizoChartSeries*> listed;
    // A series may appear in any entry and any cell, so the series pointers of the cells are
    // collected in a set and looked up once.
    for (CVizoChartLegendEntry* pEntry : legend.GetEntries())
        for (int i = 0; i < pEntry->GetCellCount(); i++) listed.insert(pEntry->GetCell(i)->m_pSeries);
    EXPECT_TRUE(listed.count(pPie));

    // Only the first percent series is in the legend.
    CVizoChartSeries* pSecondPie = chart.GetSeries(2, TRUE)->SetChartType(ChartCategoryPie, 1);
    // The second pie sits at index 2, behind the trend series at index 1, which is not a percent
    // series. The rule therefore looks for an earlier percent series and not just at the direct
    // neighbour.
    EXPECT_TRUE(pPie->IsVisibleInLegend());
    EXPECT_FALSE(pSecondPie->IsVisibleInLegend());

    // Surface forces the simple type; refused categories leave the series as it is.
    CVizoChartSeries* pLine = chart.GetSeries(3, TRUE);
    // The result is assigned back at each step because a category change may return another
    // object.
    pLine = pLine->SetChartType(ChartCategoryLine, CVizoChartSeries::ChartTypeStacked);
    pLine = pLine->SetChartType(ChartCategorySurface3D, CVizoChartSeries::ChartTypeStacked);
    EXPECT_EQ(pLine->GetChartType(), CVizoChartSeries::ChartTypeSimple);
    // A refused category returns the series itself, not null, so a caller that stores the result
    // keeps a usable pointer.
    EXPECT_EQ(pLine->SetChartType(ChartCategoryTernary, 1), pLine);
    EXPECT_EQ(pLine->GetChartCategory(), ChartCategorySurface3D);
    CVizoChartSeries free;
    // Null is the answer for a series without a chart, which differs from the refusal above.
    EXPECT_EQ(free.SetChartType(ChartCategoryBar, 1), nullptr);
    // Categories and types from outside data: unknown ones change nothing or draw simple.
    for (int bad : {-1, 30, 1 << 30}) {
        // The three values lie just below the range, just above the last category 29, and far
        // outside it, where an unchecked table index would read foreign memory.
        EXPECT_EQ(pLine->SetChartType(bad, 1), pLine);
        EXPECT_EQ(pLine->GetChartCategory(), ChartCategorySurface3D);
    }
    // The category is valid here and only the type is unknown, so the change goes through and the
    // type falls back to simple.
    CVizoChartSeries* pOdd = chart.GetSeries(4, TRUE)->SetChartType(ChartCategoryColumn, 77);
    EXPECT_EQ(pOdd->GetChartType(), CVizoChartSeries::ChartTypeSimple);
}

// Creation by name uses the default constructor, so each object must come up in a usable state
// with no chart and type 0. Renaming a class breaks this test, because the name is also read back
// from the runtime class.
TEST(ChartSeriesModel, SeriesAreCreatedByClassName)
{
    VIZOChartStartUp();
    for (const wchar_t* name :
         {L"CVizoChartSeries", L"CVizoChartLineSeries", L"CVizoBaseChartMultiSeries", L"CVizoBaseChartStockSeries", L"CVizoChartStockSeries",
          L"CVizoChartBoxPlotSeries", L"CVizoChartLongSeries", L"CVizoChartHistoricalLineSeries", L"CVizoChartPolarSeries",
          L"CVizoChartTernarySeries", L"CVizoChartSurfaceSeries", L"CVizoChartPieSeries", L"CVizoChartDoughnutSeries",
          L"CVizoChartPyramidSeries", L"CVizoChartFunnelSeries"}) {
        // The caller owns the object that CreateObject returns, hence the delete at the end of the
        // loop body.
        CObject* pObject = CRuntimeClass::CreateObject(name);
        auto* pSeries = dynamic_cast<CVizoChartSeries*>(pObject);
        ASSERT_NE(pSeries, nullptr) << name;
        EXPECT_EQ(pSeries->GetChart(), nullptr);
        EXPECT_EQ(pSeries->GetChartType(), 0);
        EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CVizoChartSeries)));
        // The runtime class stores its name as a narrow string while the list uses wide ones, so
        // both are converted to CString before they are compared.
        EXPECT_EQ(CString(pObject->GetRuntimeClass()->m_lpszClassName), CString(name));
        delete pObject;
    }
    // The percent base is never created alone.
    EXPECT_EQ(CRuntimeClass::CreateObject(L"CVizoChartPercentSeries"), nullptr);
    // The class can still be found by name, so the null above means that it is registered without
    // a way to create it, and not that the name is unknown.
    EXPECT_NE(CRuntimeClass::FromName(L"CVizoChartPercentSeries"), nullptr);
}

// A renderer made by name has no chart until someone sets one. Drawing in that state must return
// without touching the chart pointer and without a single drawing call, which the recording
// graphics manager shows.
TEST(ChartSeriesModel, RenderersAreCreatedByClassNameWithoutAChart)
{
    VIZOChartStartUp();
    for (const wchar_t* name : {L"CVizoStockChartImpl", L"CVizoBoxPlotChartImpl", L"CVizoLongDataChartImpl", L"CVizoPolarChartImpl",
                                L"CVizoPieChartImpl", L"CVizoDoughnutChartImpl", L"CVizoTorusChartImpl", L"CVizoPyramidChartImpl",
                                L"CVizoFunnelChartImpl"}) {
        std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(name));
        auto* pImpl = dynamic_cast<CVizoBaseChartImpl*>(pObject.get());
        ASSERT_NE(pImpl, nullptr) << name;
        EXPECT_EQ(pImpl->GetChart(), nullptr);
        EXPECT_EQ(CString(pObject->GetRuntimeClass()->m_lpszClassName), CString(name));
        CRecordingGraphicsManager gm;
        pImpl->OnDraw(&gm, CVizoRect(0, 0, 100, 100), nullptr);
        EXPECT_TRUE(gm.calls.empty()) << name;
    }
    EXPECT_EQ(CRuntimeClass::CreateObject(L"CVizoPercentChartImpl"), nullptr);
}

// Three kinds of gradient types are told apart. Types 1 and 2, and 5 and 6, trade places and swap
// colours: red to blue in type 1 becomes type 2 starting with blue. Types 17 and 18 trade places
// but keep their colours, and type 3 stays as it is.
TEST(ChartSeriesModel, FlipFillGradientsSwapsDirectionsAndColours)
{
    const CVizoColor a(255, 0, 0), b(0, 0, 255);
    const struct {
        int type;
        bool solid;
        int flipped;
        bool swapped;
    } cases[] = {{1, false, 2, true}, {2, false, 1, true}, {5, false, 6, true}, {6, false, 5, true},
                 {17, false, 18, false}, {18, false, 17, false}, {3, false, 3, false}, {1, true, 1, false}};
    for (const auto& c : cases) {
        CVizoChartSeries series;
        CVizoBrush& br = series.GetSeriesFormat().m_elementFormat.m_brFill;
        // A solid brush is made by passing a default colour as the second one. Its row expects
        // type 1 and red afterwards: with nothing to run towards, swapping would put the default
        // colour first and lose the fill.
        br.SetColors(a, c.solid ? CVizoColor() : b, c.type, 0.5);
        series.FlipFillGradients();
        EXPECT_EQ(br.GetGradientType(), c.flipped) << c.type;
        EXPECT_TRUE(br.GetColor() == (c.swapped ? b : a)) << c.type;
        // The opacity is not part of the swap and must survive it.
        EXPECT_DOUBLE_EQ(br.GetOpacity(), 0.5);
    }
}

TEST(ChartSeriesData, RangesOfStackedRangeAnd100PercentSeries)
{
    // Range: Y 10 and Y1 5 reach 15.
    {
        ChartAxisFixture f;
        CVizoChartSeries* pRange = f.series->SetChartType(ChartCategoryArea, CVizoChartSeries::ChartTypeRange);
        pRange->AddDataPointYXY1(10, 1, 5);
        EXPECT_DOUBLE_EQ(pRange->GetMaxValue(0).GetValue(), 15);
        // The maximum is kept up to date while points are added. A full recalculation has to
        // arrive at the same 15, or the range would depend on how it was computed.
        pRange->RecalcMinMaxValues();
        EXPECT_DOUBLE_EQ(pRange->GetMaxValue(0).GetValue(), 15);
    }
    // Stacked columns: 2 over 3 tops out at 5; 100% with all zeros stays at 0.
    const struct {
        int type;
        double below, self, min, max;
    } cases[] = {{CVizoChartSeries::ChartTypeStacked, 3, 2, 2, 5},
                 {CVizoChartSeries::ChartTypeStacked, 3, -2, -2, -2},
                 {CVizoChartSeries::ChartTypeStacked100, 0, 0, 0, 0},
                 {CVizoChartSeries::ChartTypeStacked100, 1, 3, 0, 100}};
    // The second series is the one measured. In row one its minimum is its own 2 and its maximum 3
    // + 2 = 5. In row two the -2 finds no negative value below, so both ends are -2. In the last
    // row its column covers 25 to 100, yet the range is the full 0 to 100.
    for (const auto& c : cases) {
        ChartAxisFixture f;
        CVizoChartSeries* pBelow = f.series->SetChartType(ChartCategoryColumn, c.type);
        pBelow->AddDataPointY(c.below);
        CVizoChartSeries* pSelf = f.chart.GetSeries(1, TRUE)->SetChartType(ChartCategoryColumn, c.type);
        pSelf->AddDataPointY(c.self);
        // The range depends on the series below as well, so it is recalculated once both have
        // their points.
        pSelf->RecalcMinMaxValues();
        EXPECT_DOUBLE_EQ(pSelf->GetMaxValue(0).GetValue(), c.max) << c.type;
        EXPECT_DOUBLE_EQ(pSelf->GetMinValue(0).GetValue(), c.min) << c.type;
    }
}

// Without overwrite or prefill the series grows up to the capacity and then drops its oldest
// value: 1, 2, 3, 4 with capacity 3 leaves 2, 3, 4. With overwrite the slots exist from the start,
// so two values leave a third, empty slot. With prefill the slots start at 0 and new values push
// in from the right, so a single 1 gives 0, 0, 1.
TEST(ChartSeriesData, HistoricalModeKeepsTheLastValues)
{
    const struct {
        int capacity;
        BOOL overwrite, prefill;
        std::vector<double> added, kept;
    } cases[] = {
        {3, FALSE, FALSE, {1, 2, 3, 4}, {2, 3, 4}},
        {3, TRUE, FALSE, {1, 2}, {1, 2, -999}},
        {3, TRUE, FALSE, {1, 2, 3, 4}, {2, 3, 4}},
        {3, FALSE, TRUE, {1}, {0, 0, 1}},
        {5, FALSE, TRUE, {1, 2, 3}, {0, 0, 1, 2, 3}},
        {1, FALSE, FALSE, {1, 2}, {2}},
    };
    for (const auto& c : cases) {
        ChartAxisFixture f;
        ASSERT_TRUE(f.series->EnableHistoricalMode(TRUE, c.capacity, c.overwrite, c.prefill, 0));
        for (double v : c.added) f.series->AddDataPointY(v);
        EXPECT_EQ(Values(*f.series), c.kept);
        // Enabling historical mode switches index mode on too, without a separate call.
        EXPECT_TRUE(f.series->IsIndexMode());
    }
    // Index mode: the first series indexes the axis, a second leaves it be.
    {
        ChartAxisFixture f;
        CVizoChartSeries* pOther = f.chart.GetSeries(1, TRUE);
        f.series->SetIndexMode(TRUE);
        pOther->SetIndexMode(TRUE);
        // The axis holds one index series, and the first to ask keeps the place. Switching index
        // mode off on the other series must not clear it; only the holder's own call sets the
        // pointer back to null.
        EXPECT_EQ(f.x->m_pIndexSeries, f.series);
        pOther->SetIndexMode(FALSE);
        EXPECT_EQ(f.x->m_pIndexSeries, f.series);
        f.series->SetIndexMode(FALSE);
        EXPECT_EQ(f.x->m_pIndexSeries, nullptr);
    }
    // No slot to fill: refused, and adds still work as before.
    ChartAxisFixture f;
    EXPECT_FALSE(f.series->EnableHistoricalMode(TRUE, 0));
    EXPECT_FALSE(f.series->EnableHistoricalMode(TRUE, -5));
    // A refused call must leave no trace: if the mode were on with no slots, the next add would
    // have nowhere to put its value.
    EXPECT_FALSE(f.series->IsHistoricalMode());
    f.series->AddDataPointY(1);
    EXPECT_EQ(f.series->GetDataPointCount(), 1);
    // Twice on is refused; without an X axis too.
    EXPECT_TRUE(f.series->EnableHistoricalMode(TRUE, 2));
    EXPECT_FALSE(f.series->EnableHistoricalMode(TRUE, 2));
    CVizoChartSeries free;
    EXPECT_FALSE(free.EnableHistoricalMode(TRUE, 2));
}

// Points overwrite what lies at the target, and slots left behind become empty. Moving 0 and 1 to
// slot 3 gives empty, empty, 2, 0, 1, so the old 3 and 4 are gone. Rows three and four overlap
// their own source, where the copy order matters. A target just past the end enlarges the series
// to 7 slots, while a source past the end or a huge target changes nothing.
TEST(ChartSeriesData, MovingPointsLeavesEachObjectInOneSlot)
{
    const struct {
        int from, to, count;
        std::vector<double> after; // -999: an empty slot
    } cases[] = {
        {0, 3, 2, {-999, -999, 2, 0, 1}},
        {3, 0, 2, {3, 4, 2, -999, -999}},
        {1, 2, 3, {0, -999, 1, 2, 3}},
        {2, 1, 3, {0, 2, 3, 4, -999}},
        {3, 5, 2, {0, 1, 2, -999, -999, 3, 4}},
        {9, 0, 1, {0, 1, 2, 3, 4}},
        {0, 1 << 30, 1, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        ChartAxisFixture f;
        for (int i = 0; i < 5; i++) f.series->AddDataPointY(i);
        f.series->MoveDataPoints(c.from, c.to, c.count);
        EXPECT_EQ(Values(*f.series), c.after) << c.from << " -> " << c.to;
        // Values alone would not show one object sitting in two slots, so the pointers are
        // compared as well. Empty slots are skipped, because null may occur more than once.
        std::set<const CVizoChartDataPoint*> seen;
        for (int i = 0; i < f.series->GetDataPointCount(); i++)
            if (const CVizoChartDataPoint* p = f.series->GetDataPointAt(i)) EXPECT_TRUE(seen.insert(p).second) << "slot " << i;
    }
}

TEST(ChartSeriesData, ValueArrayStorageKeepsPlainArrays)
{
    ChartAxisFixture f;
    f.series->AddDataPointsOptimized({1, 2, 3, 4, 5}, nullptr, nullptr, TRUE);
    ASSERT_TRUE(f.series->IsValueArrayStorage());
    EXPECT_EQ(f.series->GetDataPointCount(), 5);
    EXPECT_DOUBLE_EQ(f.series->GetMaxValue(0).GetValue(), 5);
    // Plain arrays bring index mode with them and switch off zooming on the Y axis, without the
    // test asking for either.
    EXPECT_TRUE(f.series->IsIndexMode());
    EXPECT_FALSE(f.y->m_bZoomEnabled);
    // Single adds append to the arrays.
    EXPECT_EQ(f.series->AddDataPointY(9), 5);
    EXPECT_DOUBLE_EQ(f.series->GetMaxValue(0).GetValue(), 9);
    // Removing and moving act on the arrays.
    f.series->RemoveDataPoints(0, 2);
    EXPECT_EQ(Values(*f.series), (std::vector<double>{3, 4, 5, 9}));
    // The arrays hold 3, 4, 5, 9 before the move. A plain number cannot be missing, so the two
    // vacated slots read 0 here, where point objects would leave empty slots.
    f.series->MoveDataPoints(2, 0, 2);
    EXPECT_EQ(Values(*f.series), (std::vector<double>{5, 9, 0, 0}));
    f.series->RemoveDataPoints(3, 5);
    // The request starts inside the array, at index 3, but runs past the end. It is refused as a
    // whole and not cut short, so even the last value stays.
    EXPECT_EQ(f.series->GetDataPointCount(), 4) << "past the end: nothing";
    // Only the categories plain arrays can draw; historical mode refused.
    EXPECT_FALSE(f.series->CanChangeCategory(ChartCategoryPie));
    EXPECT_TRUE(f.series->CanChangeCategory(ChartCategoryColumn));
    // A category that plain arrays cannot draw gives null, unlike the refusal of a series with
    // point objects, which returns the series. A caller must check the result before storing it.
    EXPECT_EQ(f.series->SetChartType(ChartCategoryPie, 1), nullptr);
    EXPECT_FALSE(f.series->EnableHistoricalMode(TRUE, 3));
    // Empty values count only outside mode 0.
    f.series->m_dblEmptyValue = 9;
    // The array holds 5, 9, 0, 0 at this point, so index 1 matches the empty value; in mode 0 that
    // has no effect.
    EXPECT_FALSE(f.series->IsDataPointScreenEmpty(1));
    f.series->SetEmptyValueMode(2);
    EXPECT_TRUE(f.series->IsDataPointScreenEmpty(1));
    // Changing the mode also renews the range: with 9 counted as empty, the largest remaining
    // value is 5.
    EXPECT_DOUBLE_EQ(f.series->GetMaxValue(0).GetValue(), 5);
    EXPECT_TRUE(f.series->GetDataPointAt(1)->GetStoredValue(0).IsEmpty());
    // Geometry per index lives in maps; a label line always answers there.
    EXPECT_TRUE(f.series->SetDataPointBounds(2, CVizoRect(1, 2, 3, 4)));
    EXPECT_EQ(f.series->GetDataPointBounds(2), CVizoRect(1, 2, 3, 4));
    // The series has four points, so index 4 is one past the end and must not create an entry in
    // the map.
    EXPECT_FALSE(f.series->SetDataPointBounds(4, CVizoRect(1, 2, 3, 4)));
    CVizoPoint p1(9, 9), p2(9, 9), p3(7, 7);
    // No label line was stored for index 3, yet the answer is true. The first point is overwritten
    // with zero and the third keeps what the caller passed in, so the result alone does not tell
    // whether a line was set.
    EXPECT_TRUE(f.series->GetDataPointLabelLine(3, p1, p2, p3));
    EXPECT_EQ(p1.x, 0);
    EXPECT_EQ(p3.x, 7) << "left as passed";
    EXPECT_EQ(f.series->SetDataPointLabelText(0, L"x"), FALSE);
    f.series->RemoveAllDataPoints();
    // Clearing the series also ends array storage and drops the stored geometry. Stale bounds
    // would otherwise be attached to new points with the same index.
    EXPECT_FALSE(f.series->IsValueArrayStorage());
    EXPECT_TRUE(f.series->GetDataPointBounds(2).IsRectEmpty());
    // With point objects a label line whose first two points meet is none.
    f.series->AddDataPointY(1);
    // A new point has no line yet, so its first two positions coincide and the answer is false.
    // After one is set from (1, 1) to (5, 5), the same call succeeds.
    EXPECT_FALSE(f.series->GetDataPointLabelLine(0, p1, p2, p3));
    EXPECT_TRUE(f.series->SetDataPointLabelLine(0, CVizoPoint(1, 1), CVizoPoint(5, 5), CVizoPoint(6, 5)));
    EXPECT_TRUE(f.series->GetDataPointLabelLine(0, p1, p2, p3));
    EXPECT_EQ(p3.x, 6);
    EXPECT_FALSE(f.series->GetDataPointLabelLine(1, p1, p2, p3));

    // A 3D category keeps point objects.
    CVizoChartVisualObject chart3D;
    chart3D.SetChartType(ChartCategoryColumn3D, 1, FALSE);
    CVizoChartSeries* p3D = chart3D.GetSeries(0, FALSE);
    p3D->AddDataPointsOptimized({1, 2}, nullptr, nullptr, TRUE);
    // The request for plain arrays is ignored and not refused: both values still arrive, just as
    // point objects.
    EXPECT_FALSE(p3D->IsValueArrayStorage());
    EXPECT_EQ(p3D->GetDataPointCount(), 2);
}

TEST(ChartSeriesData, CategoryNamesReachTheXAxisUpTo500Points)
{
    for (int n : {500, 501}) {
        ChartAxisFixture f;
        // The axis is taken away while points are added, so names cannot reach it one by one.
        // Putting it back later makes SetAxis hand over the names in one go, and that is the step
        // with the limit.
        f.series->SetAxis(nullptr, 0);
        for (int i = 0; i < n; i++) f.series->AddDataPointWithCategory(L"C", i);
        auto* pX = dynamic_cast<CVizoChartAxisX*>(f.x);
        ASSERT_NE(pX, nullptr);
        pX->m_arCategoryNames.clear();
        f.series->SetAxis(f.x, 0);
        // Beyond the limit nothing is copied, not the first 500: 500 points give 500 names, 501
        // give none.
        EXPECT_EQ(pX->m_arCategoryNames.size(), n == 500 ? 500u : 0u) << n;
    }
    ChartAxisFixture f;
    f.series->AddDataPointWithCategory(L"North", 1);
    f.series->SetDataPointCategoryName(L"South", 0);
    EXPECT_EQ(f.series->GetDataPointCategoryName(0), CString(L"South"));
    // Renaming a point has to reach the axis too, or its labels would still show the old name.
    EXPECT_EQ(dynamic_cast<CVizoChartAxisX*>(f.x)->m_arCategoryNames.at(0), CString(L"South"));
    EXPECT_TRUE(f.series->GetDataPointCategoryName(3).IsEmpty());
}

// Runs 30 categories with 4 types each. Every chart gets two series so that stacking has something
// to add up: DBL_MAX plus DBL_MAX overflows to infinity even though each value alone is finite.
TEST(ChartSeriesData, BadValuesInEveryCategoryAndTypeDrawFinite)
{
    const double bad[] = {std::nan(""), INFINITY, -INFINITY, DBL_MAX, -DBL_MAX, 0, -3, 5};
    for (int category = 0; category < 30; category++) {
        for (int type = 1; type <= 4; type++) {
            SCOPED_TRACE(testing::Message() << "category " << category << " type " << type);
            CVizoChartVisualObject chart;
            chart.SetRect(CVizoRect(0, 0, 400, 300));
            chart.SetChartType(category, type, FALSE);
            for (int s = 0; s < 2; s++) {
                CVizoChartSeries* pSeries = chart.GetSeries(s, TRUE);
                ASSERT_NE(pSeries, nullptr);
                // The same bad value goes into Y, X and Y1, so size, position and extent are hit
                // at once. The empty point added after the loop covers missing values.
                for (double v : bad) pSeries->AddDataPointYXY1(v, v, v);
                pSeries->AddEmptyDataPoint();
            }
            CRecordingGraphicsManager gm;
            chart.OnDraw(&gm, CVizoRect(), 3);
            EXPECT_TRUE(AllFinite(gm));
        }
    }
}

TEST(ChartSeriesData, HundredThousandCategoriesDrawFiniteAndBounded)
{
    CVizoChartVisualObject chart;
    chart.SetRect(CVizoRect(0, 0, 640, 480));
    chart.SetChartType(ChartCategoryColumn, 1, FALSE);
    CVizoChartSeries* pSeries = chart.GetSeries(0, FALSE);
    std::vector<double> values(100000);
    // The values repeat from 0 to 96, which is where the expected maximum at the end comes from.
    for (size_t i = 0; i < values.size(); i++) values[i] = static_cast<double>(i % 97);
    pSeries->AddDataPoints(values);
    CRecordingGraphicsManager gm;
    chart.OnDraw(&gm, CVizoRect(), 3);
    EXPECT_TRUE(AllFinite(gm));
    EXPECT_DOUBLE_EQ(pSeries->GetMaxValue(0).GetValue(), 96);
}

TEST(ChartSeriesData, PlainArraysDrawThroughPositionsMadeOnDemand)
{
    CVizoChartVisualObject chart;
    chart.SetRect(CVizoRect(0, 0, 640, 480));
    CVizoChartSeries* pSeries = chart.GetSeries(0, FALSE);
    std::vector<double> values;
    for (int i = 0; i < 50; i++) values.push_back(i % 2 == 0 ? 10 : 20);
    pSeries->AddDataPointsOptimized(values);
    CRecordingGraphicsManager gm;
    chart.OnDraw(&gm, CVizoRect(), 3);
    EXPECT_TRUE(AllFinite(gm));
    // The positions are read after drawing, from a series that has no point objects to keep them
    // in. Screen Y grows downwards, so the smaller value 10 must have the larger coordinate.
    const CVizoPoint a = pSeries->GetDataPointScreenPoint(0, 0), b = pSeries->GetDataPointScreenPoint(1, 0);
    EXPECT_GT(a.y, b.y) << "10 sits below 20";
    // The first segment of the line runs between the first two positions.
    bool segment = false;
    // Which recorded call holds the line is not fixed, so each call is searched for two
    // neighbouring points that match the positions, with a tolerance of less than one pixel.
    for (const RecordedCall& c : gm.calls)
        for (size_t i = 0; i + 1 < c.points.size(); i++)
            segment = segment || (std::fabs(c.points[i].x - a.x) < 1 && std::fabs(c.points[i].y - a.y) < 1 &&
                                  std::fabs(c.points[i + 1].x - b.x) < 1 && std::fabs(c.points[i + 1].y - b.y) < 1);
    EXPECT_TRUE(segment);
}

// The series' cell is its axes' plot rectangle, also for a chart without
// axes placed away from the origin (whose axis lines are never laid out).
TEST(ChartSeriesModel, AxesRectIsThePlotRectangleWhereverTheChartStands)
{
    for (int nCategory : {ChartCategoryPie, ChartCategoryLine}) {
        SCOPED_TRACE(nCategory);
        CVizoChartVisualObject chart;
        // The offset matters: a rectangle computed relative to the origin would look right for a
        // chart at (0, 0), but here it fails the left and top checks.
        chart.SetRect(CVizoRect(400, 150, 600, 300));
        chart.SetChartType(nCategory, 1, FALSE);
        chart.m_nLegendPosition = 0;
        CVizoChartSeries* s = chart.GetSeries(0, TRUE);
        for (int i = 0; i < 5; i++) s->AddDataPointY(10 + i);
        CRecordingGraphicsManager gm;
        chart.OnDraw(&gm, CVizoRect(), 1);
        const CVizoRect r = s->GetAxesRect();
        EXPECT_GE(r.left, 400);
        EXPECT_GE(r.top, 150);
        EXPECT_LE(r.right, 600);
        EXPECT_LE(r.bottom, 300);
        // The chart is 200 wide. The width check rejects a collapsed rectangle, which could lie
        // inside the bounds and pass the four checks above.
        EXPECT_GT(r.Width(), 100);
    }
}
