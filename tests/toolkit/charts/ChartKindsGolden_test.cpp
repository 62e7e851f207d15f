// Series kinds drawn headless in a host window and compared with
// golden/*.png: candlesticks, notched box plots, polar sectors, ternary
// points and 1,000,000 long-data values. rebaseline-charts.sh rewrites the
// references.
#include "../../support/PngFiles.h"
#include "ChartGoldenSupport.h"
#include "../foundation/DrawTestCanvas.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoChartAxis.h"
#include "VizoChartAxisPolarX.h"
#include "VizoChartAxisPolarY.h"
#include "VizoBaseChartImpl.h"
#include "VizoGraphicsManager.h"
#include "VizoChartBoxPlotSeries.h"
#include "VizoChartLongSeries.h"
#include "VizoChartPolarSeries.h"
#include "VizoChartStockSeries.h"
#include "VizoChartTernarySeries.h"
#include "VizoChartVisualObject.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Fills a chart with fixed data for each scene name, has a real host window paint it and compares
// the window's picture with a stored one. The scene functions set the chart type first, because
// the cast that follows expects a series of that type, and then add the points. Renders picks the
// scene by its parameter, puts the chart in the host's container and forces a paint before it
// compares. The polar sectors take another path: their axes are scaled by hand and drawn with the
// series straight onto a memory canvas, with no window.
class ChartKindsGoldenTest : public RangeControlsTest, public ::testing::WithParamInterface<const char*> {};

// Each candle opens at the close of the one before, so the series is one continuous walk. For i =
// 0 the open is 50 and the close 50 + 0 - 3 = 47, a falling candle with high 52 and low 45; the
// next opens at 47 and rises to about 54.8.
void Candles(CVizoChartVisualObject* chart)
{
    chart->SetChartType(ChartCategoryStock, 1, FALSE);
    auto* s = dynamic_cast<CVizoChartStockSeries*>(chart->GetSeries(0, TRUE));
    s->SetName(L"ACME");
    s->m_formatDownCandle.m_brFill = CVizoBrush(CVizoColor(RGB(200, 60, 50), 1.0));
    s->m_formatDownCandle.m_outline.m_brLine = CVizoBrush(CVizoColor(RGB(120, 30, 20), 1.0));
    double open = 50;
    for (int i = 0; i < 16; i++) {
        const double close = open + 6 * std::sin(i * 1.3) + (i % 3 == 0 ? -3 : 2);
        s->AddStockPoint(open, std::max(open, close) + 2 + i % 4, std::min(open, close) - 2 - i % 3, close, i);
        open = close;
    }
}

// The medians run 20, 25, 30, 35 in the first series and 8 higher in the second. The four child
// series get one point for each median, so index i means the same box in all of them.
void BoxPlots(CVizoChartVisualObject* chart)
{
    chart->SetChartType(ChartCategoryBoxPlot, 1, FALSE);
    for (int k = 0; k < 2; k++) {
        auto* s = dynamic_cast<CVizoChartBoxPlotSeries*>(chart->GetSeries(k, TRUE));
        s->SetName(k == 0 ? L"Before" : L"After");
        for (int i = 0; i < 4; i++) {
            const double median = 20 + 5 * i + 8 * k;
            s->AddDataPointY(median);
            s->GetChildSeries(0)->AddDataPointY(median - 6);
            // Index i exists only because the line above has just added that point; the same order
            // holds for the other children.
            s->GetChildSeries(0)->SetDataPointValue(i, CVizoChartValue(11.0), 3);
            s->GetChildSeries(1)->AddDataPointY(median - 14);
            s->GetChildSeries(1)->SetDataPointValue(i, CVizoChartValue(27.0), 3);
            s->GetChildSeries(2)->AddDataPointY(median + 1.5);
            s->GetChildSeries(3)->AddDataPointY(median - 2);
            s->GetChildSeries(3)->SetDataPointValue(i, CVizoChartValue(4.0), 3);
        }
        s->GetSeriesFormat().m_markerFormat.m_bShow = TRUE;
        s->CountClusters();
    }
}

// The triples have different totals, 4 for the first and 6 for the fourth, so they are weights
// rather than fractions; {2, 2, 2} has equal shares.
void TernaryPoints(CVizoChartVisualObject* chart)
{
    chart->SetChartType(ChartCategoryTernary, 1, FALSE);
    auto* s = dynamic_cast<CVizoChartTernarySeries*>(chart->GetSeries(0, TRUE));
    s->SetName(L"Soils");
    const double abc[][3] = {{1, 1, 2}, {3, 1, 1}, {1, 4, 1}, {2, 2, 2}, {5, 1, 3}, {1, 1, 6}};
    const wchar_t* names[] = {L"Loam", L"Sand", L"Silt", L"Mix", L"Grit", L"Clay"};
    for (int i = 0; i < 6; i++) s->AddTernaryPoint(abc[i][0], abc[i][1], abc[i][2], names[i]);
    s->m_formatSeries.m_markerFormat.m_nSize = 8;
}

// A random walk from a fixed seed, so repeated runs draw the same curve. The algorithm of
// std::normal_distribution is left to the standard library, so another library may give other
// values and another picture.
void LongValues(CVizoChartVisualObject* chart)
{
    chart->SetChartType(ChartCategoryLongData, 1, FALSE);
    auto* s = dynamic_cast<CVizoChartLongSeries*>(chart->GetSeries(0, TRUE));
    s->SetName(L"Signal");
    std::mt19937_64 rng(42);
    std::normal_distribution<double> step(0, 1);
    std::vector<double> ys(1000000);
    double v = 0;
    for (double& y : ys) y = v += step(rng);
    s->AddDataPoints(ys);
}

} // namespace

TEST_P(ChartKindsGoldenTest, Renders)
{
    const std::string name = GetParam();
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(0, 0, 360, 240), Parent(), 5));
    CVizoVisualContainer* c = host.GetVisualContainer();
    c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    auto* chart = new CVizoChartVisualObject();
    chart->SetRect(CVizoRect(0, 0, 360, 240));
    // A name that matches no line here leaves the chart empty, so a new scene needs a line here
    // and an entry in the Values list.
    if (name == "candles") Candles(chart);
    if (name == "box_plots") BoxPlots(chart);
    if (name == "ternary_points") TernaryPoints(chart);
    if (name == "long_values") LongValues(chart);
    c->Add(chart);
    // RDW_UPDATENOW paints before the call returns, which the dirty check below relies on.
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    EXPECT_FALSE(chart->IsDirty()) << "laid out by the paint";
    ASSERT_NO_FATAL_FAILURE(chart_golden::MatchHostPicture(host, "chart_kind_" + name));
    host.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Scenes, ChartKindsGoldenTest,
                         ::testing::Values("candles", "box_plots", "ternary_points", "long_values"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The chart lays out no polar plot of its own yet: the polar axes are set
// up over the tile as the grid scene does, then the sectors are drawn.
TEST(ChartKindsGolden, PolarSectors)
{
    constexpr int kSize = 240;
    std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(2, FALSE));
    ASSERT_NE(gm, nullptr);
    CDrawTestCanvas canvas(kSize, kSize);
    gm->BindDC(&canvas.Dc(), FALSE);
    ASSERT_TRUE(gm->BeginDraw());
    gm->Clear(CVizoColor(1, 1, 1, 1));
    const CVizoRect tile(0, 0, kSize, kSize);
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryPolar, 1, FALSE);
    auto* px = dynamic_cast<CVizoChartAxisPolarX*>(chart.GetChartAxis(7));
    auto* py = dynamic_cast<CVizoChartAxisPolarY*>(chart.GetChartAxis(6));
    auto* s = dynamic_cast<CVizoChartPolarSeries*>(chart.GetSeries(0, TRUE));
    ASSERT_TRUE(px != nullptr && py != nullptr && s != nullptr);
    s->m_bSectorMode = TRUE;
    for (int i = 0; i < 8; i++) {
        // 5 and 8 share no factor, so the eight values are all different: 3, 8, 5, 10, 7, 4, 9, 6.
        s->AddDataPointYX(3 + (i * 5) % 8, i * 45.0);
        s->SetDataPointValue(i, CVizoChartValue(i % 4 == 3 ? 0.0 : 40.0), 3);
    }
    // Point 3 had 0 from the loop and now gets an empty value, so the picture covers 40, an
    // explicit 0 (point 7) and no value.
    s->SetDataPointValue(3, CVizoChartValue(), 3);
    px->SetMajorUnit(45, TRUE);
    px->CalcDataRange();
    px->CalcScale(gm.get());
    // Set again after CalcScale, so the grid lines and labels use 45 whatever the scaling chose.
    px->SetMajorUnit(45, TRUE);
    px->CalcMaxLabelSize(gm.get());
    py->AdjustAxisLine(tile);
    py->CalcDataRange();
    py->CalcScale(gm.get());
    px->DrawMajorGridLines(gm.get());
    py->DrawMajorGridLines(gm.get());
    // The screen points depend on the scaled axes, so this follows both CalcScale calls and
    // precedes OnDraw.
    s->OnCalcScreenPoints(gm.get(), tile);
    s->GetRenderer()->OnDraw(gm.get(), tile, s);
    px->DrawAxis(gm.get());
    px->DrawLabels(gm.get());
    gm->EndDraw();
    gm.reset();
    const std::vector<std::uint32_t> actual = canvas.OpaquePixels();
    MatchOrRebaseline(LUMBR_TEST_DIR, "chart_kind_polar_sectors", kSize, kSize, actual, 12, " (tests/toolkit/charts/rebaseline-charts.sh)");
}
