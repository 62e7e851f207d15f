// Stock candles, notched box plots, ternary points and a 1,000,000-value
// long series, each in its own host window on a real display, with
// tooltips, and a recorder (a historical line): `chart_kinds_demo
// [--display :N]`. The candles show as many records as fit; the rest are
// reached by the time axis' scroll bar (a click, or dragging its thumb) or
// the wheel over the candles. A adds 50 values to the recorder; prints
// "ready" once shown.
#include "VizoChartAxis.h"
#include "VizoChartBoxPlotSeries.h"
#include "VizoChartHistoricalLineSeries.h"
#include "VizoChartLongSeries.h"
#include "VizoChartTernarySeries.h"
#include "VizoChartVisualObject.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualManager.h"
#include "WindowSystem.h"
#include "ChartDemoStart.h"
#include "../ChartStockScene.h"

#include "AfxWin.h"
#include "ControlDefs.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Five chart windows are built on a grid of three by two cells, filled with fixed or seeded data
// and kept alive by a hand-written message loop. AddChart makes one host control and puts a new
// chart in its container; main then picks the chart type, takes the series and adds its points.
// The recorder is filled only later, when the loop takes the A key out of the queue, adds values
// and repaints that one host. The hosts must therefore stay in scope until the loop ends.
constexpr int kCell = 420, kRow = 300;

// col and row count cells, not pixels: column 2, row 0 puts the host at (840, 0)-(1260, 300). The
// chart's own rectangle starts at 0, 0 because it is relative to the host.
CVizoChartVisualObject* AddChart(CWnd* pParent, CVizoVisualContainerCtrl& host, int id, int col, int row, const wchar_t* title)
{
    host.EnableTooltips(TRUE);
    host.Create(CRect(col * kCell, row * kRow, (col + 1) * kCell, (row + 1) * kRow), pParent, id);
    auto* chart = new CVizoChartVisualObject;
    chart->SetRect(CVizoRect(0, 0, kCell, kRow));
    chart->m_strTitle = title;
    host.GetVisualContainer()->Add(chart);
    return chart;
}

} // namespace

int main(int argc, char** argv)
{
    if (!StartChartDemo(argc, argv)) return 1;
    CWinApp app(L"Lumbr");
    app.InitApplication();
    auto* pFrame = new CFrameWnd;
    // The cells take 1260 by 600; the extra 16 and 40 make the frame 1276 by 640.
    if (!CreateDemoMainFrame(app, pFrame, L"Lumbr chart kinds", CRect(0, 0, 3 * kCell + 16, 2 * kRow + 40))) return 1;
    CVizoVisualContainerCtrl hosts[5];

    CVizoChartVisualObject* stockChart = AddChart(pFrame, hosts[0], 1, 0, 0, L"Candles");
    chart_scenes::FillCandles(*stockChart);

    CVizoChartVisualObject* boxChart = AddChart(pFrame, hosts[1], 2, 1, 0, L"Box plots");
    boxChart->SetChartType(ChartCategoryBoxPlot, 1, FALSE);
    // For k = 1 and i = 2 the median is 20 + 8 + 6 = 34, so child series 0 gets 28, series 1 gets
    // 22, series 2 gets 35.5 and series 3 gets 32.
    for (int k = 0; k < 2; k++) {
        auto* s = dynamic_cast<CVizoChartBoxPlotSeries*>(boxChart->GetSeries(k, TRUE));
        s->SetName(k == 0 ? L"Before" : L"After");
        for (int i = 0; i < 5; i++) {
            const double median = 20 + 4 * i + 6 * k;
            s->AddDataPointY(median);
            s->GetChildSeries(0)->AddDataPointY(median - 6);
            s->GetChildSeries(0)->SetDataPointValue(i, CVizoChartValue(11.0), 3);
            s->GetChildSeries(1)->AddDataPointY(median - 12);
            s->GetChildSeries(1)->SetDataPointValue(i, CVizoChartValue(22.0), 3);
            s->GetChildSeries(2)->AddDataPointY(median + 1.5);
            s->GetChildSeries(3)->AddDataPointY(median - 2);
            s->GetChildSeries(3)->SetDataPointValue(i, CVizoChartValue(4.0), 3);
        }
        s->GetSeriesFormat().m_markerFormat.m_bShow = TRUE;
        // Called once per series, after all five points and their child values are in.
        s->CountClusters();
    }

    CVizoChartVisualObject* ternaryChart = AddChart(pFrame, hosts[2], 3, 0, 1, L"Soils");
    ternaryChart->SetChartType(ChartCategoryTernary, 1, FALSE);
    auto* ternary = dynamic_cast<CVizoChartTernarySeries*>(ternaryChart->GetSeries(0, TRUE));
    ternary->SetName(L"Soils");
    ternaryChart->GetChartAxis(8)->m_strName = L"Sand";
    ternaryChart->GetChartAxis(9)->m_strName = L"Silt";
    ternaryChart->GetChartAxis(10)->m_strName = L"Clay";
    // The triples have no common total: the first adds up to 4, the fifth to 9. The points named
    // Sand, Silt and Clay are largest in the first, second and third value, in the order of the
    // axis names above.
    const double abc[][3] = {{1, 1, 2}, {3, 1, 1}, {1, 4, 1}, {2, 2, 2}, {5, 1, 3}, {1, 1, 6}};
    const wchar_t* names[] = {L"Loam", L"Sand", L"Silt", L"Mix", L"Grit", L"Clay"};
    for (int i = 0; i < 6; i++) ternary->AddTernaryPoint(abc[i][0], abc[i][1], abc[i][2], names[i]);
    ternary->m_formatSeries.m_markerFormat.m_nSize = 9;

    CVizoChartVisualObject* longChart = AddChart(pFrame, hosts[3], 4, 1, 1, L"1,000,000 values");
    longChart->SetChartType(ChartCategoryLongData, 1, FALSE);
    auto* series = dynamic_cast<CVizoChartLongSeries*>(longChart->GetSeries(0, TRUE));
    series->SetName(L"Signal");
    // The fixed seed makes the generator deliver the same sequence on every run.
    std::mt19937_64 rng(42);
    std::normal_distribution<double> step(0, 1);
    std::vector<double> ys(1000000);
    double v = 0;
    // Each value is the sum of all steps so far, a random walk: steps of 0.5 and -1.2 store 0.5
    // and then -0.7.
    for (double& y : ys) y = v += step(rng);
    series->AddDataPoints(ys);
    CVizoChartVisualObject* recorderChart = AddChart(pFrame, hosts[4], 5, 2, 0, L"Recorder");
    recorderChart->SetChartType(ChartCategoryHistoricalLine, 1, FALSE);
    auto* recorder = new CVizoChartHistoricalLineSeries(recorderChart, 400, 0);
    recorder->SetName(L"Recorder");
    recorderChart->AddSeries(recorder, 0);

    for (CVizoVisualContainerCtrl& h : hosts) h.GetVisualContainer()->Redraw();
    std::printf("ready\n");
    // Piped output is buffered, so without the flush a script waiting for the line would not see
    // it yet.
    std::fflush(stdout);
    // The loop tests the handle rather than pFrame, because a CFrameWnd deletes itself once its
    // window is destroyed.
    const HWND hFrame = pFrame->GetSafeHwnd();
    MSG msg;
    int added = 0;
    while (::IsWindow(hFrame) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // The key is taken here whichever window has the focus, and is neither translated nor
        // dispatched.
        if (msg.message == WM_KEYDOWN && msg.wParam == 'A') {
            // The count runs on between presses, so the curve continues: the first press ends at
            // sin(2.45) and the second starts at sin(2.5). The values stay between 600 and 1200.
            for (int i = 0; i < 50; i++, added++) recorder->AddValue(900 + 300 * std::sin(added / 20.0), TRUE);
            hosts[4].RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            std::printf("recorder +50 (%d)\n", added);
            std::fflush(stdout);
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
