// Line charts drawn headless in a host window and compared with
// golden/*.png: two series with markers, data labels, title and legend by
// the default and the GDI graphics manager and at 144 DPI; colour theme
// types 0, 7 and 22; a logarithmic axis; a scale break; split value
// axes. rebaseline-charts.sh rewrites the references.
#include "ChartGoldenSupport.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoChartAxis.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGraphicsManager.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Scene {
    const char* name;
    bool gdi;
    double scale;
    int theme;  // -1: the chart's own
    int kind;   // 0 plain, 1 log axis, 2 split value axes, 3 a scale break
};

class ChartGoldenTest : public RangeControlsTest, public ::testing::WithParamInterface<Scene> {};

CVizoChartVisualObject* MakeChart(const Scene& s, int cx, int cy)
{
    auto* chart = new CVizoChartVisualObject();
    chart->SetRect(CVizoRect(0, 0, cx, cy));
    chart->m_strTitle = L"Sales";
    if (s.theme >= 0) chart->SetColors(s.theme);
    for (int i = 0; i < 2; i++) {
        CVizoChartSeries* p = chart->GetSeries(i, TRUE);
        p->SetName(i == 0 ? L"North" : L"South");
        VIZOChartFormatSeries& f = p->GetSeriesFormat();
        f.m_markerFormat.m_bShow = TRUE;
        f.m_markerFormat.m_nShape = i == 0 ? 0 : 2;
        f.m_dataLabelFormat.m_settings.m_bShow = s.kind == 0 && i == 0;
        for (int j = 0; j < 8; j++) {
            double y = 20 + 15 * j * (i + 1) % 70 + 5 * i;
            if (s.kind == 1) y = std::pow(10.0, 0.4 * j + i);
            if (s.kind == 3) y = (j == 3 || j == 6) ? 1000 + 20 * j + 30 * i : 10 + 5 * j + 7 * i;
            p->AddDataPointY(y);
        }
    }
    if (s.kind == 1) chart->GetChartAxis(0)->m_bLogarithmic = TRUE;
    if (s.kind == 3) {
        // A logarithmic axis takes no breaks: the break is the linear one's.
        CVizoChartAxis* y = chart->GetChartAxis(0);
        CVizoChartAxisScaleBreak brk;
        brk.m_dblStart = 80;
        brk.m_dblEnd = 950;
        y->AddScaleBreak(brk);
        y->EnableScaleBreaks(TRUE);
    }
    if (s.kind == 2) {
        CVizoChartAxis* y = chart->GetChartAxis(0);
        CVizoChartAxis* pNew = y->Split(50, 10);
        if (pNew != nullptr) chart->GetSeries(1)->SetAxis(pNew, 1);
    }
    return chart;
}

} // namespace

TEST_P(ChartGoldenTest, Renders)
{
    const Scene s = GetParam();
    CVizoVisualContainerCtrl host;
    // Inside the 400 x 300 parent at either scale.
    const int lx = s.scale == 1 ? 360 : 260, ly = s.scale == 1 ? 240 : 190;
    const int cx = static_cast<int>(lx * s.scale), cy = static_cast<int>(ly * s.scale);
    ASSERT_TRUE(host.Create(CRect(0, 0, cx, cy), Parent(), 5));
    if (s.gdi) host.SetGraphicsManager(CVizoGraphicsManager::CreateInstance(1, FALSE));
    CVizoVisualContainer* c = host.GetVisualContainer();
    c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    CVizoChartVisualObject* chart = MakeChart(s, lx, ly);
    c->Add(chart);
    // 144 DPI: the container scales its objects' rectangles and sizes.
    if (s.scale != 1) c->SetScaleRatio(CVizoSize(s.scale, s.scale));
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    EXPECT_FALSE(chart->IsDirty()) << "laid out by the paint";
    EXPECT_GT(chart->m_rectDiagramArea.Width(), 100);

    ASSERT_NO_FATAL_FAILURE(chart_golden::MatchHostPicture(host, std::string("chart_") + s.name));
    host.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Scenes, ChartGoldenTest,
                         ::testing::Values(Scene{"line_default", false, 1, -1, 0}, Scene{"line_gdi", true, 1, -1, 0},
                                           Scene{"line_144dpi", false, 1.5, -1, 0}, Scene{"theme_0", false, 1, 0, 0},
                                           Scene{"theme_7", false, 1, 7, 0}, Scene{"theme_22", false, 1, 22, 0},
                                           Scene{"log_axis", false, 1, -1, 1}, Scene{"scale_break", false, 1, -1, 3},
                                           Scene{"split_axes", false, 1, -1, 2}),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });
