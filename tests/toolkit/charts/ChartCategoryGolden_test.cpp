// Every chart category this tree draws, as small charts side by side on one
// sheet per graphics manager, compared with golden/chart_categories_*.png
// (rebaseline-charts.sh rewrites them). Line, column, bar, histogram, area,
// bubble and reversed bars; two have error bars.
#include "../../support/PngFiles.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoChartAxis.h"
#include "VizoChartBaseFormula.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGraphicsManager.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"

#include <string>
#include <vector>

namespace {

// Error values 15 % below and above each value of the parent.
class PercentErrorFormula : public CVizoChartBaseFormula {
    DECLARE_DYNCREATE(PercentErrorFormula)
public:
    void GeneratePoints() override
    {
        CVizoChartSeries* pOut = GetParentSeries();
        CVizoChartSeries* pIn = GetInputSeries(0);
        if (pOut == nullptr || pIn == nullptr) return;
        pOut->RemoveAllDataPoints();
        for (int i = 0; i < pIn->GetDataPointCount(); i++) {
            const double y = pIn->GetDataPointValue(i, 0).GetValue();
            auto* pPoint = new CVizoChartDataPoint(y * 0.85);
            pPoint->m_arValues.SetValue(3, CVizoChartValue(y * 1.15));
            pOut->AddDataPointObject(pPoint);
        }
    }
};
IMPLEMENT_DYNCREATE(PercentErrorFormula, CVizoChartBaseFormula)

struct CategorySheet {
    const char* name;
    bool gdi;
};

// The categories whose series kinds and renderers this tree has.
const int kDrawnCategories[] = {ChartCategoryDefault, ChartCategoryLine, ChartCategoryColumn, ChartCategoryBar, ChartCategoryHistogram,
                           ChartCategoryArea,    ChartCategoryBubble, ChartCategoryBarReversed};
constexpr int kCategoryTileW = 200, kCategoryTileH = 150, kCategoryColumns = 4;

CVizoChartVisualObject* MakeCategoryChart(int nCategory, const CVizoRect& rect)
{
    auto* chart = new CVizoChartVisualObject();
    chart->SetRect(rect);
    chart->SetChartType(nCategory, CVizoChartSeries::ChartTypeSimple, FALSE);
    chart->m_strTitle.Format(L"%d", nCategory);
    chart->m_nLegendPosition = 0;
    for (int s = 0; s < 3; s++) {
        CVizoChartSeries* p = chart->GetSeries(s, TRUE);
        for (int i = 0; i < 5; i++) {
            const double y = 12 + (i * 7 + s * 11) % 20 + 4 * s;
            if (nCategory == ChartCategoryBubble) {
                auto* pPoint = new CVizoChartDataPoint(y);
                pPoint->m_arValues.SetValue(1, CVizoChartValue(i + 1.0 + s * 0.3));
                pPoint->m_arValues.SetValue(3, CVizoChartValue(2.0 + (i + s) % 4));
                p->AddDataPointObject(pPoint);
            } else {
                p->AddDataPointY(y);
            }
        }
    }
    if (nCategory == ChartCategoryColumn || nCategory == ChartCategoryLine) {
        PercentErrorFormula formula;
        chart->GetSeries(0)->CreateErrorBars(formula, 7);
    }
    return chart;
}

class ChartCategoryGolden : public RangeControlsTest, public ::testing::WithParamInterface<CategorySheet> {};

} // namespace

TEST_P(ChartCategoryGolden, SmallChartsOfEveryDrawnCategory)
{
    const CategorySheet s = GetParam();
    const int count = static_cast<int>(std::size(kDrawnCategories));
    const int rows = (count + kCategoryColumns - 1) / kCategoryColumns;
    // The sheet is larger than the fixture's parent, which would clip it.
    ::SetWindowPos(m_parent, nullptr, 0, 0, kCategoryTileW * kCategoryColumns, kCategoryTileH * rows, SWP_NOZORDER | SWP_NOACTIVATE);
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(0, 0, kCategoryTileW * kCategoryColumns, kCategoryTileH * rows), Parent(), 5));
    if (s.gdi) host.SetGraphicsManager(CVizoGraphicsManager::CreateInstance(1, FALSE));
    CVizoVisualContainer* c = host.GetVisualContainer();
    c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    std::vector<CVizoChartVisualObject*> charts;
    for (int i = 0; i < count; i++) {
        const double x = (i % kCategoryColumns) * kCategoryTileW, y = (i / kCategoryColumns) * kCategoryTileH;
        charts.push_back(MakeCategoryChart(kDrawnCategories[i], CVizoRect(x, y, x + kCategoryTileW, y + kCategoryTileH)));
        c->Add(charts.back());
    }
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    for (CVizoChartVisualObject* chart : charts) EXPECT_FALSE(chart->IsDirty()) << chart->GetChartCategory();

    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
    const std::vector<std::uint32_t> pixels(img.Bits(), img.Bits() + static_cast<size_t>(img.Width()) * img.Height());
    MatchOrRebaseline(LUMBR_TEST_DIR, std::string("chart_categories_") + s.name, img.Width(), img.Height(), pixels, 2,
                      " (tests/toolkit/charts/rebaseline-charts.sh)");
    host.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Managers, ChartCategoryGolden, ::testing::Values(CategorySheet{"k2", false}, CategorySheet{"gdi", true}),
                         [](const ::testing::TestParamInfo<CategorySheet>& info) { return std::string(info.param.name); });
