// Percent charts drawn headless in a host window and compared with
// golden/*.png: flat pie, doughnut, pyramid and funnel with labels and
// legend; an exploded 3D pie, a 3D doughnut, a torus, a 3D pyramid and a
// 3D funnel; four doughnuts in their cells under their names.
// rebaseline-charts.sh rewrites the references.
#include "ChartGoldenSupport.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoChartFunnelSeries.h"
#include "VizoChartPieSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"

#include <string>
#include <vector>

namespace {

// One golden picture: the test parameter picks the scene, MakePercentChart builds its chart, and
// the test paints and compares it under the scene's name.
struct PercentScene {
    const char* name;
    int category;
    bool labels;
    // Scenes that leave this out get one series; the default still allows brace initialisation.
    int series = 1;
};

// The window fixture already derives from the gtest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second base.
class ChartGoldenPercentTest : public RangeControlsTest, public ::testing::WithParamInterface<PercentScene> {};

CVizoChartVisualObject* MakePercentChart(const PercentScene& s, int cx, int cy)
{
    auto* chart = new CVizoChartVisualObject();
    chart->SetRect(CVizoRect(0, 0, cx, cy));
    chart->SetChartType(s.category, 1, FALSE);
    // More series: each takes a square cell under its name.
    for (int k = 1; k < s.series; k++) {
        CVizoChartSeries* q = chart->GetSeries(k, TRUE);
        CString name;
        name.Format(L"Year %d", 2020 + k);
        q->SetName(name);
        // Fixed arithmetic keeps the picture repeatable while each series differs: k = 1 gives 15,
        // 22, 12, 19. Values stay within 10 to 26.
        for (int i = 0; i < 4; i++) q->AddDataPointY(10 + (i * 7 + k * 5) % 17);
    }
    CVizoChartSeries* p = chart->GetSeries(0, TRUE);
    p->SetName(L"Share");
    p->GetSeriesFormat().m_dataLabelFormat.m_settings.m_bShow = s.labels;
    // These add up to 100, so each value is also its percentage share.
    const double values[] = {35, 20, 15, 12, 10, 8};
    const wchar_t* names[] = {L"North", L"South", L"East", L"West", L"Centre", L"Other"};
    for (int i = 0; i < 6; i++) {
        p->AddDataPointY(values[i]);
        const_cast<CVizoChartDataPoint*>(p->GetDataPointAt(i))->SetCategoryName(names[i]);
    }
    // The cast alone is not enough: flat pies and the torus use the pie series too, and must stay
    // unexploded.
    if (auto* pie = dynamic_cast<CVizoChartPieSeries*>(p); pie != nullptr && s.category == ChartCategoryPie3D) {
        pie->m_dblExplodeOffset = 6;
        // One slice pulled further out.
        p->SetDataPointValue(1, CVizoChartValue(14.0), 3);
    }
    return chart;
}

} // namespace

TEST_P(ChartGoldenPercentTest, Renders)
{
    const PercentScene s = GetParam();
    CVizoVisualContainerCtrl host;
    // The client size matches the chart rectangle passed below; change both together, and the
    // references with them.
    ASSERT_TRUE(host.Create(CRect(0, 0, 360, 240), Parent(), 5));
    CVizoVisualContainer* c = host.GetVisualContainer();
    c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    CVizoChartVisualObject* chart = MakePercentChart(s, 360, 240);
    c->Add(chart);
    // RDW_UPDATENOW paints before the call returns, so the layout check below sees the result of a
    // real paint.
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    EXPECT_FALSE(chart->IsDirty()) << "laid out by the paint";

    // The helper's fatal failures would only leave the helper, so the macro is needed to stop the
    // test here as well.
    ASSERT_NO_FATAL_FAILURE(chart_golden::MatchHostPicture(host, std::string("chart_") + s.name));
    host.DestroyWindow();
}

// Scene names become test name suffixes, so they must be unique and use only letters, digits and
// underscores. They also name the pictures: "pie" is compared as "chart_pie".
INSTANTIATE_TEST_SUITE_P(Percent, ChartGoldenPercentTest,
                         ::testing::Values(PercentScene{"pie", ChartCategoryPie, true}, PercentScene{"doughnut", ChartCategoryDoughnut, true},
                                           PercentScene{"pyramid", ChartCategoryPyramid, true},
                                           PercentScene{"funnel", ChartCategoryFunnel, true},
                                           PercentScene{"pie3d_exploded", ChartCategoryPie3D, false},
                                           PercentScene{"doughnut3d", ChartCategoryDoughnut3D, false},
                                           PercentScene{"torus", ChartCategoryTorus3D, false},
                                           PercentScene{"pyramid3d", ChartCategoryPyramid3D, false},
                                           PercentScene{"funnel3d", ChartCategoryFunnel3D, false},
                                           PercentScene{"doughnuts_four", ChartCategoryDoughnut, false, 4}),
                         [](const ::testing::TestParamInfo<PercentScene>& info) { return std::string(info.param.name); });
