// All 30 chart categories, as small charts side by side on one sheet per
// graphics manager, compared with golden/chart_categories_*.png
// (rebaseline-charts.sh rewrites them); line and column have error bars.
#include "ChartGoldenSupport.h"
#include "gallery/RangeControlsFixture.h"

#include "ChartGridScenes.h"
#include "VizoChartAxis.h"
#include "VizoChartBaseFormula.h"
#include "VizoChartBoxPlotSeries.h"
#include "VizoChartLongSeries.h"
#include "VizoChartStockSeries.h"
#include "VizoChartTernarySeries.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGraphicsManager.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Error values 15 % below and above each value of the parent.
class PercentErrorFormula : public CVizoChartBaseFormula {
    // Pairs with the IMPLEMENT_DYNCREATE below the class; the two macros together let MFC create
    // the formula from its runtime class, which also needs the default constructor.
    DECLARE_DYNCREATE(PercentErrorFormula)
public:
    void GeneratePoints() override
    {
        // The first function gives the lower bound and the second the upper one, so a parent value
        // of 20 gets bounds of 17 and 23.
        chart_scenes::GenerateErrorBounds(*this, [](double y) { return y * 0.85; }, [](double y) { return y * 1.15; });
    }
};
IMPLEMENT_DYNCREATE(PercentErrorFormula, CVizoChartBaseFormula)

struct CategorySheet {
    // Ends the golden picture's name and the test's name alike, so it may hold just letters,
    // digits and underscores, as GoogleTest demands of parameter names.
    const char* name;
    bool gdi;
};

// The test passes every number from 0 to 29 straight to SetChartType, so the category ids must run
// without gaps from 0. Another category means a higher count here and new goldens.
constexpr int kCategoryCount = 30;
// Thirty tiles in 5 columns make 6 rows, a sheet of 1000 x 900 pixels. Changing any of these moves
// tiles and outdates both goldens.
constexpr int kCategoryTileW = 200, kCategoryTileH = 150, kCategoryColumns = 5;

// Tells MakeCategoryChart how many series to create and fill. A category not listed here falls
// into the default and gets three.
int SeriesCountOf(int nCategory)
{
    switch (nCategory) {
    case ChartCategoryPie: case ChartCategoryPie3D: case ChartCategoryPyramid: case ChartCategoryPyramid3D: case ChartCategoryFunnel:
    case ChartCategoryFunnel3D: case ChartCategoryDoughnut: case ChartCategoryDoughnut3D: case ChartCategoryTorus3D: case ChartCategoryStock:
    case ChartCategoryLongData: case ChartCategoryHistoricalLine: case ChartCategoryTernary: case ChartCategorySurface3D:
        return 1;
    case ChartCategoryPolar: case ChartCategoryBoxPlot: return 2;
    default: return 3;
    }
}

// Values each kind shows well in a small tile.
void FillSeries(int nCategory, CVizoChartSeries* p, int s)
{
    // The series' class is tested before the category, because stock, box plot, long and ternary
    // series need their own calls to add points. The chart type must therefore be set before the
    // series is made.
    if (auto* pStock = dynamic_cast<CVizoChartStockSeries*>(p)) {
        double open = 50;
        for (int i = 0; i < 10; i++) {
            // The steps are -5, 0, +5, -2.5 and +2.5, which add up to nothing, so the price runs
            // 50, 45, 45, 50, 47.5, 50 and the ten points repeat this twice. The fixed formula
            // keeps the picture the same on every run.
            const double close = open + ((i * 7) % 5 - 2) * 2.5;
            pStock->AddStockPoint(open, std::max(open, close) + 2, std::min(open, close) - 2, close, i);
            open = close;
        }
    } else if (auto* pBox = dynamic_cast<CVizoChartBoxPlotSeries*>(p)) {
        for (int i = 0; i < 4; i++) {
            // Medians are 20, 24, 28 and 32 for the first series and 6 higher for the second, so
            // the two sets of boxes differ.
            const double median = 20 + 4 * i + 6 * s;
            pBox->AddDataPointY(median);
            pBox->GetChildSeries(0)->AddDataPointY(median - 5);
            // Each pass adds one point to the box series and to each of the four children, then
            // sets value 3 of point i, the one just added. For the first box of series 0, child 0
            // gets 15 and 9, child 1 gets 10 and 20, and child 3 gets 18 and 4.
            pBox->GetChildSeries(0)->SetDataPointValue(i, CVizoChartValue(9.0), 3);
            pBox->GetChildSeries(1)->AddDataPointY(median - 10);
            pBox->GetChildSeries(1)->SetDataPointValue(i, CVizoChartValue(20.0), 3);
            pBox->GetChildSeries(2)->AddDataPointY(median + 1);
            pBox->GetChildSeries(3)->AddDataPointY(median - 2);
            pBox->GetChildSeries(3)->SetDataPointValue(i, CVizoChartValue(4.0), 3);
        }
        pBox->CountClusters();
    } else if (auto* pLong = dynamic_cast<CVizoChartLongSeries*>(p)) {
        std::vector<double> ys(pLong->IsHistoricalLine() ? 300 : 3000);
        double v = 0;
        // Each value is the running sum of a slow sine and a jitter from -1.5 to 1.5; the first is
        // -1.5. The remainder is cast to int before 5 is taken off, since i is unsigned and 0 - 5
        // would wrap to a huge number.
        for (size_t i = 0; i < ys.size(); i++) ys[i] = v += std::sin(static_cast<double>(i) * 0.05) + (static_cast<int>(i * 37 % 11) - 5) * 0.3;
        pLong->AddDataPoints(ys);
    } else if (auto* pTernary = dynamic_cast<CVizoChartTernarySeries*>(p)) {
        // The triples are plain amounts with unlike totals, from 4 to 9; nothing here scales them
        // to a common sum.
        const double abc[][3] = {{1, 1, 2}, {3, 1, 1}, {1, 4, 1}, {2, 2, 2}, {5, 1, 3}, {1, 1, 6}};
        for (const auto& t : abc) pTernary->AddTernaryPoint(t[0], t[1], t[2]);
    } else if (nCategory == ChartCategoryPolar) {
        // Y comes first, then the angle in degrees, 0 to 315 in steps of 45. Y stays within 4 to
        // 10, and the s * 3 term shifts the second series so that it does not cover the first.
        for (int i = 0; i < 8; i++) p->AddDataPointYX(4 + (i * 5 + s * 3) % 7, i * 45.0);
    } else if (nCategory == ChartCategorySurface3D) {
        for (int r = 0; r < 6; r++)
            for (int c = 0; c < 6; c++) {
                // A 6 x 6 grid written row by row: value 0 is the height, value 1 the column and
                // value 2 the row. Row 0, column 1 gets sin(0.9) * 10, about 7.83.
                auto* pPoint = new CVizoChartDataPoint(std::sin(c * 0.9) * std::cos(r * 0.7) * 10 + r, 0);
                pPoint->m_arValues.SetValue(1, CVizoChartValue(static_cast<double>(c)));
                pPoint->m_arValues.SetValue(2, CVizoChartValue(static_cast<double>(r)));
                // The point was made with new and is not deleted here; the series has it from this
                // call on.
                p->AddDataPointObject(pPoint);
            }
    } else {
        for (int i = 0; i < 5; i++) {
            // The remainder scatters the values and 4 * s lifts later series. For i = 2 and s = 1
            // this is 12 + 25 % 20 + 4 = 21.
            const double y = 12 + (i * 7 + s * 11) % 20 + 4 * s;
            if (nCategory == ChartCategoryBubble) {
                auto* pPoint = new CVizoChartDataPoint(y);
                // The 0.3 per series sets bubbles of the same index side by side instead of on one
                // X position. Value 3 cycles through 2 to 5, so neighbouring bubbles differ.
                pPoint->m_arValues.SetValue(1, CVizoChartValue(i + 1.0 + s * 0.3));
                pPoint->m_arValues.SetValue(3, CVizoChartValue(2.0 + (i + s) % 4));
                p->AddDataPointObject(pPoint);
            } else {
                p->AddDataPointY(y);
            }
        }
    }
}

// Returns a chart made with new; the caller passes it to the container. The type is set before the
// series are created, because FillSeries chooses its data by their class.
CVizoChartVisualObject* MakeCategoryChart(int nCategory, const CVizoRect& rect)
{
    auto* chart = new CVizoChartVisualObject();
    chart->SetRect(rect);
    chart->SetChartType(nCategory, CVizoChartSeries::ChartTypeSimple, FALSE);
    // The title is the category number, which tells a reader of the golden picture which tile has
    // changed.
    chart->m_strTitle.Format(L"%d", nCategory);
    chart->m_nLegendPosition = 0;
    for (int s = 0; s < SeriesCountOf(nCategory); s++) FillSeries(nCategory, chart->GetSeries(s, TRUE), s);
    // The corner names would fill a tile this small.
    if (nCategory == ChartCategoryTernary)
        for (int id : {8, 9, 10})
            if (CVizoChartAxis* pAxis = chart->GetChartAxis(id)) pAxis->m_bShowName = FALSE;
    if (nCategory == ChartCategoryColumn || nCategory == ChartCategoryLine) {
        PercentErrorFormula formula;
        // Just the first of the three series gets bars, which leaves the others plain for
        // comparison in the same tile.
        chart->GetSeries(0)->CreateErrorBars(formula, 7);
    }
    return chart;
}

class ChartCategoryGolden : public RangeControlsTest, public ::testing::WithParamInterface<CategorySheet> {};

} // namespace

TEST_P(ChartCategoryGolden, SmallChartsOfEveryCategory)
{
    const CategorySheet s = GetParam();
    const int count = kCategoryCount;
    // Rounds up, so a last row that is not full still gets its height: 30 gives 6 rows and 31
    // would give 7.
    const int rows = (count + kCategoryColumns - 1) / kCategoryColumns;
    // The sheet is larger than the fixture's parent, which would clip it.
    ::SetWindowPos(m_parent, nullptr, 0, 0, kCategoryTileW * kCategoryColumns, kCategoryTileH * rows, SWP_NOZORDER | SWP_NOACTIVATE);
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(0, 0, kCategoryTileW * kCategoryColumns, kCategoryTileH * rows), Parent(), 5));
    // Done before a chart is added or painted, so the whole sheet goes through the one manager.
    // Without it the host keeps the manager it starts with.
    if (s.gdi) host.SetGraphicsManager(CVizoGraphicsManager::CreateInstance(1, FALSE));
    CVizoVisualContainer* c = host.GetVisualContainer();
    c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    std::vector<CVizoChartVisualObject*> charts;
    for (int i = 0; i < count; i++) {
        // Tiles fill from left to right, then down: category 7 is in column 2, row 1, at x 400 and
        // y 150. The row relies on integer division.
        const double x = (i % kCategoryColumns) * kCategoryTileW, y = (i / kCategoryColumns) * kCategoryTileH;
        charts.push_back(MakeCategoryChart(i, CVizoRect(x, y, x + kCategoryTileW, y + kCategoryTileH)));
        c->Add(charts.back());
    }
    // RDW_UPDATENOW paints before the call returns, so the dirty check below sees the state after
    // a real paint.
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    // EXPECT rather than ASSERT, so one run names every category that is still dirty after
    // painting.
    for (CVizoChartVisualObject* chart : charts) EXPECT_FALSE(chart->IsDirty()) << chart->GetChartCategory();

    // A fatal failure inside a helper ends just the helper; this macro makes it end the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(chart_golden::MatchHostPicture(host, std::string("chart_categories_") + s.name));
    host.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Managers, ChartCategoryGolden, ::testing::Values(CategorySheet{"k2", false}, CategorySheet{"gdi", true}),
                         [](const ::testing::TestParamInfo<CategorySheet>& info) { return std::string(info.param.name); });
