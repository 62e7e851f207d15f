// Chart legends and a data table on a real display:
// `chart_legend_demo [--display :N]`. A vertical legend linked to two
// charts (six series, too many to fit: its scroll buttons page it, a held
// button keeps paging), a horizontal legend of the same charts, and the
// first chart's data table. Every legend mouse message the frame hears is
// printed ("down legend 1 area 20"); prints "ready" once shown.
#include "VizoChartAxis.h"
#include "VizoChartLegendVisualObject.h"
#include "VizoChartSeries.h"
#include "VizoChartStartUp.h"
#include "VizoChartVisualObject.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualManager.h"
#include "WindowSystem.h"
#include "../../../support/X11Demo.h"

#include "AfxWin.h"
#include "ControlDefs.h"

#include <cstdio>

namespace {

// Shows a chart's data table (the chart draws nothing else here).
class CTableView : public CVizoBaseVisualObject {
public:
    // Only the pointer is kept, so the chart must outlive this view; main passes a static one.
    explicit CTableView(CVizoChartVisualObject* pChart) : m_pChart(pChart) {}
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, DWORD dwFlags) override
    {
        // A call without the lowest flag bit leaves before the chart's rectangle, axis and areas
        // are touched.
        if ((dwFlags & 1) == 0) return;
        const CVizoRect& r = GetRect();
        m_pChart->SetRect(r);
        double w = 0, H = 0, h = 0, k = 0;
        // The results are used below as the offset of the first column (w), the table's height
        // (H), the row height (h) and the key width (k). When the size can't be worked out,
        // nothing is drawn.
        if (!m_pChart->CalcDataTableSize(pGM, w, H, h, k)) return;
        m_pChart->m_dblDataTableRowHeight = h;
        m_pChart->m_dblDataTableKeyWidth = k;
        // The X axis over the table's columns, as the chart's layout puts it.
        CVizoChartAxis* pX = m_pChart->GetChartAxis(2);
        // The axis spans the same width as the table's columns: with the left edge at 290 and w =
        // 100 it would run from 390 to 740. Its ends are set before the range and scale are worked
        // out, so the scale is made for this length.
        pX->SetAxisPoints(CVizoPoint(r.left + w, r.top + 20), CVizoPoint(r.right, r.top + 20));
        pX->CalcDataRange();
        pX->CalcScale(pGM);
        // The plot area is a strip 20 high along the top, and the table starts 10 below it. With
        // the view's top at 20, the strip ends at 40 and the table begins at 50.
        m_pChart->m_rectPlotArea = CVizoRect(r.left + w, r.top, r.right, r.top + 20);
        m_pChart->m_rectDataTableArea = CVizoRect(r.left, r.top + 30, r.right, r.top + 30 + H);
        m_pChart->OnDrawDataTable(pGM, m_pChart->m_rectDataTableArea, w);
    }

private:
    CVizoChartVisualObject* m_pChart;
};

class CDemoFrame : public CFrameWnd {
public:
    CVizoVisualContainerCtrl m_host;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Message 0 is WM_NULL. The first test keeps it from matching should one of the two
        // message numbers still be 0.
        if (message != 0 && (message == VIZOMSG_DOVO_ON_CHART_LEGEND_MOUSE_DOWN || message == VIZOMSG_DOVO_ON_CHART_LEGEND_MOUSE_UP)) {
            // wParam carries the legend's number and lParam points to the hit details; without
            // details the area is printed as -1.
            const auto* p = reinterpret_cast<const VIZOChartLegendHitInfo*>(lParam);
            std::printf("%s legend %d area %d\n", message == VIZOMSG_DOVO_ON_CHART_LEGEND_MOUSE_DOWN ? "down" : "up",
                        static_cast<int>(wParam), p != nullptr ? p->m_nHitArea : -1);
            std::fflush(stdout);
            return 0;
        }
        // The frame can get WM_SIZE while it is being created, before the host has a window, so
        // the handle is checked first.
        if (message == WM_SIZE && m_host.GetSafeHwnd()) m_host.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// GetSeries is asked for the index just past the last series, which appends a new one. The count
// used for the values already includes it: with base 100.5 the first series runs from 110.5 to
// 116.75 and the second starts at 120.5.
void AddSeries(CVizoChartVisualObject& chart, std::initializer_list<const wchar_t*> names, double dblBase)
{
    for (const wchar_t* name : names) {
        CVizoChartSeries* pSeries = chart.GetSeries(chart.GetSeriesCount(), TRUE);
        pSeries->SetName(name);
        pSeries->GetSeriesFormat().m_markerFormat.m_bShow = TRUE;
        for (int i = 0; i < 6; i++) pSeries->AddDataPointY(dblBase + i * 1.25 + chart.GetSeriesCount() * 10);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    // The same steps as in StartChartDemo, with VIZOChartStartUp added, all before the first
    // window is made.
    PlatformRegisterStandardControls();
    VIZOToolkitStartUp();
    VIZOChartStartUp();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager));
    CWinApp app(L"Lumbr");
    app.InitApplication();
    auto* pFrame = new CDemoFrame;
    if (!pFrame->Create(nullptr, L"Lumbr chart legends", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, CRect(0, 0, 760, 420)))
        return 1;
    app.m_pMainWnd = pFrame;
    CRect rc;
    pFrame->GetClientRect(rc);
    if (!pFrame->m_host.Create(rc, pFrame, 1))
        return 1;
    CVizoVisualContainer* c = pFrame->m_host.GetVisualContainer();
    c->SetFillBrush(CVizoBrush(CVizoColor(RGB(250, 250, 250), 1.0)));

    // The legends and the table view are given only the addresses of these charts, and neither
    // chart is added to the container. Being static, they outlast the message loop and everything
    // that points to them.
    static CVizoChartVisualObject north, south;
    AddSeries(north, {L"North", L"North-east", L"North-west"}, 100.5);
    AddSeries(south, {L"South", L"South-east", L"South-west"}, 20.25);
    // From 1 to 7 in steps of 1 there are six intervals, one for each of the six points, and the
    // values sit between the ticks instead of on them.
    CVizoChartAxis* pX = north.GetChartAxis(2);
    pX->SetValuesBetweenTicks(TRUE);
    pX->SetFixedMinimum(1);
    pX->SetFixedMaximum(7);
    pX->SetMajorUnit(1, TRUE);
    north.m_formatDataTable.m_bShowLegendKeys = TRUE;
    north.m_formatDataTable.m_bInterlaced = TRUE;

    // At 240 by 80 this legend has too little height for its title and six entries, which brings
    // out the scroll buttons. The ID is the number the frame prints for its mouse messages.
    auto* vertical = new CVizoChartLegendVisualObject;
    vertical->SetRect(CVizoRect(20, 20, 260, 100));
    vertical->SetID(1);
    vertical->SetLegendTitle(L"Regions");
    vertical->GetLegendFormat().m_bShowTitle = TRUE;
    c->Add(vertical);
    vertical->AddChart(&north);
    vertical->AddChart(&south);

    auto* horizontal = new CVizoChartLegendVisualObject;
    horizontal->SetRect(CVizoRect(20, 200, 520, 260));
    horizontal->SetID(2);
    horizontal->SetVerticalLayout(FALSE);
    c->Add(horizontal);
    horizontal->AddChart(&north);
    horizontal->AddChart(&south);

    // The view draws through north itself, so each paint moves that chart's rectangle, X axis and
    // areas to the view's place.
    auto* table = new CTableView(&north);
    table->SetRect(CVizoRect(290, 20, 740, 170));
    c->Add(table);

    c->Redraw();
    std::printf("ready\n");
    std::fflush(stdout);
    const HWND hFrame = pFrame->GetSafeHwnd();
    MSG msg;
    while (::IsWindow(hFrame) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
