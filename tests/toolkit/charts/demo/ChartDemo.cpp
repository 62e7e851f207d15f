// The dense line chart in a host window on a real display:
// `chart_demo [--display :N]`. Ten series of 1,000 points; the left button
// draws a selection that zooms, the wheel zooms, the right button drags the
// plot, the X axis' scroll bar shows while zoomed (its thumb drags, its
// handles resize it), and
// points and axes give tooltips. Z unzooms; D gives the first two series
// data labels and the first a shadow; G grows every series from zero; S splits the value axis in
// two (its grip drags the split, Escape cancels the drag); B turns it into
// three column series with error bars, A into areas with error bars, T into a
// line with a linear trend and a virtual wave. Every zoom and scroll message
// the frame hears is printed with the X axis' displayed range; prints
// "ready" once shown.
#include "../ChartGridScenes.h"
#include "VizoChartAxis.h"
#include "VizoChartBaseFormula.h"
#include "VizoChartSeries.h"
#include "VizoChartTrendFormula.h"
#include "VizoChartVirtualFormula.h"
#include "VizoChartVisualObject.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualManager.h"
#include "WindowSystem.h"
#include "ChartDemoStart.h"

#include "AfxWin.h"
#include "ControlDefs.h"

#include <cmath>
#include <cstdio>

namespace {

class CDemoFrame : public CFrameWnd {
public:
    CVizoVisualContainerCtrl m_host;
    CVizoChartVisualObject* m_pChart = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if ((message == VIZOMSG_DOVO_ON_CHART_AXIS_ZOOMED || message == VIZOMSG_DOVO_ON_CHART_AXIS_SCROLLED) && m_pChart != nullptr) {
            const auto* pAxis = reinterpret_cast<const CVizoChartAxis*>(lParam);
            std::printf("%s axis %d %.2f .. %.2f\n", message == VIZOMSG_DOVO_ON_CHART_AXIS_ZOOMED ? "zoomed" : "scrolled",
                        pAxis != nullptr ? pAxis->GetAxisID() : -1, pAxis != nullptr ? pAxis->GetMinDisplayedValue() : 0,
                        pAxis != nullptr ? pAxis->GetMaxDisplayedValue() : 0);
            std::fflush(stdout);
            return 0;
        }
        if (message == WM_SIZE && m_host.GetSafeHwnd()) {
            m_host.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
            if (m_pChart != nullptr) m_pChart->SetRect(CVizoRect(0, 0, LOWORD(lParam), HIWORD(lParam)), TRUE);
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// Error values 12 % below and 18 % above each value of the parent.
class CDemoErrorFormula : public CVizoChartBaseFormula {
    DECLARE_DYNCREATE(CDemoErrorFormula)
public:
    void GeneratePoints() override
    {
        chart_scenes::GenerateErrorBounds(*this, [](double y) { return y * 0.88; }, [](double y) { return y * 1.18; });
    }
};
IMPLEMENT_DYNCREATE(CDemoErrorFormula, CVizoChartBaseFormula)

// A fresh chart of three series of eight values in the given category,
// each with error bars, in place of the one shown.
CVizoChartVisualObject* ShowErrorBarChart(CVizoVisualContainer* c, CVizoChartVisualObject* old, int nCategory, const wchar_t* pszTitle)
{
    auto* chart = new CVizoChartVisualObject;
    chart->SetRect(old->GetRect());
    c->Remove(old);
    chart->SetChartType(nCategory, CVizoChartSeries::ChartTypeSimple, FALSE);
    chart->m_strTitle = pszTitle;
    for (int s = 0; s < 3; s++) {
        CVizoChartSeries* p = chart->GetSeries(s, TRUE);
        CString name;
        name.Format(L"Region %d", s + 1);
        p->SetName(name);
        for (int i = 0; i < 8; i++) p->AddDataPointY(20 + 10 * s + 15 * std::sin(i * 0.8 + s));
        CDemoErrorFormula formula;
        p->CreateErrorBars(formula, 7);
        p->GetSeriesFormat().m_markerFormat.m_nSize = 9;
    }
    c->Add(chart);
    std::printf("error bars in category %d\n", nCategory);
    std::fflush(stdout);
    return chart;
}

// A line of eight values, its linear trend and a wave computed for every x,
// in place of the chart shown.
CVizoChartVisualObject* ShowTrendChart(CVizoVisualContainer* c, CVizoChartVisualObject* old)
{
    auto* chart = new CVizoChartVisualObject;
    chart->SetRect(old->GetRect());
    // A drag with the left button zooms, and so does the wheel.
    chart->m_bEnableZoom = TRUE;
    chart->m_bEnableScroll = TRUE;
    chart->m_MouseBinding.nSelectButton = 0;
    chart->m_MouseBinding.nZoomKey = 0;
    chart->m_MouseBinding.nWheelMode = 1;
    chart->m_nSelectionDirection = 0;
    c->Remove(old);
    chart->m_strTitle = L"Sales and their trend";
    CVizoChartSeries* pSales = chart->GetSeries(0, TRUE);
    pSales->SetName(L"Sales");
    for (double v : {3, 7, 5, 10, 12, 9, 15, 14}) pSales->AddDataPointY(v);
    CVizoChartSeries* pTrend = chart->GetSeries(1, TRUE);
    pTrend->SetName(L"Trend");
    auto* pFormula = new CVizoChartTrendFormula;
    pFormula->SetTrendKind(ChartTrendLinear);
    pFormula->SetInputSeries(pSales);
    pTrend->SetFormula(pFormula);
    CVizoChartSeries* pWave = chart->GetSeries(2, TRUE);
    pWave->SetName(L"Wave");
    auto* pVirtual = new CVizoChartVirtualFormula;
    pVirtual->SetCallback([](double x, CVizoChartSeries*, LPARAM) { return CVizoChartValue(8 + 4 * std::sin(x * 1.5)); });
    pVirtual->SetRange(1, 8);
    pWave->SetFormula(pVirtual);
    c->Add(chart);
    return chart;
}

} // namespace

int main(int argc, char** argv)
{
    if (!StartChartDemo(argc, argv)) return 1;
    CWinApp app(L"Lumbr");
    app.InitApplication();
    auto* pFrame = new CDemoFrame;
    if (!CreateDemoMainFrame(app, pFrame, L"Lumbr chart", CRect(0, 0, 1000, 640))) return 1;
    CRect rc;
    pFrame->GetClientRect(rc);
    pFrame->m_host.EnableTooltips(TRUE);
    if (!pFrame->m_host.Create(rc, pFrame, 1)) return 1;
    CVizoVisualContainer* c = pFrame->m_host.GetVisualContainer();

    auto* chart = new CVizoChartVisualObject;
    chart->SetRect(CVizoRect(0, 0, rc.Width(), rc.Height()));
    chart->m_strTitle = L"Dense chart";
    chart->GetChartAxis(2)->m_strName = L"Sample";
    chart->GetChartAxis(0)->m_strName = L"Level";
    chart->GetChartAxis(2)->m_bShowScrollBar = TRUE;
    chart->GetChartAxis(2)->m_bThumbHandles = TRUE;
    for (int s = 0; s < 10; s++) {
        CVizoChartSeries* p = chart->GetSeries(s, TRUE);
        CString name;
        name.Format(L"Series %d", s + 1);
        p->SetName(name);
        for (int i = 0; i < 1000; i++) p->AddDataPointY(50 + s * 8 + 20 * std::sin(i / (15.0 + 3 * s)) + 5 * std::sin(i * 0.7 + s));
    }
    chart->m_bEnableZoom = TRUE;
    chart->m_bEnableScroll = TRUE;
    chart->m_bEnableMouseScroll = TRUE;
    chart->m_MouseBinding.nSelectButton = 0;
    chart->m_MouseBinding.nZoomKey = 0;
    chart->m_MouseBinding.nScrollButton = 1;
    chart->m_MouseBinding.nScrollKey = 0;
    chart->m_MouseBinding.nWheelMode = 1;
    chart->m_nSelectionDirection = 0;
    chart->EnableImageCache(TRUE);
    c->Add(chart);
    pFrame->m_pChart = chart;
    c->Redraw();
    std::printf("ready\n");
    std::fflush(stdout);
    const HWND hFrame = pFrame->GetSafeHwnd();
    MSG msg;
    while (::IsWindow(hFrame) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE && chart->OnKeyboardDown(VK_ESCAPE, 1, 0)) {
            std::printf("split drag cancelled\n");
            std::fflush(stdout);
            continue;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == 'D') {
            chart->GetSeries(0)->GetSeriesFormat().m_shadow.m_bVisible = TRUE;
            for (int s = 0; s < 2; s++) chart->GetSeries(s)->GetSeriesFormat().m_dataLabelFormat.m_settings.m_bShow = TRUE;
            chart->SetDirty(TRUE, FALSE);
            pFrame->m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            continue;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == 'S' && chart->GetChartAxis(11) == nullptr) {
            // The value axis split in two, the upper five series on the new part.
            CVizoChartAxis* y = chart->GetChartAxis(0);
            CVizoChartAxis* upper = y->Split(50, 10);
            for (int s = 5; s < 10 && upper != nullptr; s++) chart->GetSeries(s)->SetAxis(upper, 1);
            chart->m_bEnableAxisResize = TRUE;
            chart->SetDirty(TRUE, FALSE);
            pFrame->m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            CVizoRect plot;
            y->GetPlotRect(plot);
            std::printf("grip %d %d\n", static_cast<int>((plot.left + plot.right) / 2), static_cast<int>(plot.top - 1));
            std::fflush(stdout);
            continue;
        }
        if (msg.message == WM_KEYDOWN && (msg.wParam == 'B' || msg.wParam == 'A')) {
            chart = msg.wParam == 'B' ? ShowErrorBarChart(c, chart, ChartCategoryColumn, L"Columns with error bars")
                                      : ShowErrorBarChart(c, chart, ChartCategoryArea, L"Areas with error bars");
            pFrame->m_pChart = chart;
            pFrame->m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            continue;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == 'T') {
            chart = ShowTrendChart(c, chart);
            pFrame->m_pChart = chart;
            pFrame->m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            if (const auto* pTrend = dynamic_cast<const CVizoChartTrendFormula*>(chart->GetSeries(1)->GetFormulaObject()))
                std::printf("trend %ls, %zu curve points\n", pTrend->GetEquationText().GetString(), pTrend->GetCurvePoints().size());
            std::fflush(stdout);
            continue;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == 'G') {
            // Every series grows from zero over three seconds.
            for (int s = 0; s < chart->GetSeriesCount(); s++)
                if (CVizoChartSeries* p = chart->GetSeries(s)) p->StartAnimation(3.0, CVizoChartSeries::AnimationGrow, 3);
            std::printf("growing\n");
            std::fflush(stdout);
            continue;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == 'Z') {
            chart->UnZoom(TRUE);
            std::printf("unzoomed %.2f .. %.2f\n", chart->GetChartAxis(2)->GetMinDisplayedValue(),
                        chart->GetChartAxis(2)->GetMaxDisplayedValue());
            std::fflush(stdout);
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
