// An exploded 3D pie in a host window on a real display:
// `chart_percent_demo [--display :N]`. Dragging with the left button tilts
// the pie (up flatter, down steeper) and turns it round its centre; every
// step prints "pie start S tilt T". Prints "ready" once shown.
#include "VizoChartDiagram3D.h"
#include "VizoChartPieSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualManager.h"
#include "WindowSystem.h"
#include "ChartDemoStart.h"

#include "AfxWin.h"
#include "ControlDefs.h"

#include <cstdio>

namespace {

void PrintPie(const CVizoChartPieSeries* pPie)
{
    std::printf("pie start %d tilt %.1f\n", pPie->m_nStartAngle, pPie->m_dblAngle3D);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (!StartChartDemo(argc, argv)) return 1;
    CWinApp app(L"Lumbr");
    app.InitApplication();
    auto* pFrame = new CFrameWnd;
    if (!CreateDemoMainFrame(app, pFrame, L"Lumbr pie", CRect(0, 0, 720, 520))) return 1;
    CRect rc;
    pFrame->GetClientRect(rc);
    CVizoVisualContainerCtrl host;
    if (!host.Create(rc, pFrame, 1)) return 1;
    CVizoVisualContainer* c = host.GetVisualContainer();

    auto* chart = new CVizoChartVisualObject;
    chart->SetRect(CVizoRect(0, 0, rc.Width(), rc.Height()));
    chart->m_strTitle = L"Mail by provider group";
    chart->SetChartType(ChartCategoryPie3D, 1, FALSE);
    auto* pPie = dynamic_cast<CVizoChartPieSeries*>(chart->GetSeries(0, TRUE));
    if (pPie == nullptr) return 1;
    pPie->SetName(L"Addresses");
    pPie->GetSeriesFormat().m_dataLabelFormat.m_settings.m_bShow = TRUE;
    const double values[] = {38, 21, 14, 11, 9, 7};
    const wchar_t* names[] = {L"Webmail", L"ISP", L"Company", L"University", L"Hosting", L"Other"};
    for (int i = 0; i < 6; i++) {
        pPie->AddDataPointY(values[i]);
        const_cast<CVizoChartDataPoint*>(pPie->GetDataPointAt(i))->SetCategoryName(names[i]);
    }
    pPie->m_dblExplodeOffset = 4;
    pPie->SetDataPointValue(1, CVizoChartValue(16.0), 3);
    chart->GetDiagram3D()->m_nMouseRotation = CVizoChartDiagram3D::RotateHorizontal | CVizoChartDiagram3D::RotateVertical;
    c->Add(chart);
    c->Redraw();
    PrintPie(pPie);
    std::printf("ready\n");
    std::fflush(stdout);
    const HWND hFrame = pFrame->GetSafeHwnd();
    MSG msg;
    while (::IsWindow(hFrame) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // The pie is no 3D diagram chart: the demo hands the drag to the diagram's mouse rotation.
        CVizoChartDiagram3D* pView = chart->GetDiagram3D();
        const CVizoPoint pt(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
        if (msg.hwnd == host.GetSafeHwnd()) {
            if (msg.message == WM_LBUTTONDOWN) {
                ::SetCapture(msg.hwnd);
                pView->BeginMouseRotation(pt);
                continue;
            }
            if (msg.message == WM_MOUSEMOVE && pView->IsMouseRotating()) {
                pView->OnMouseRotation(pt);
                PrintPie(pPie);
                continue;
            }
            if (msg.message == WM_LBUTTONUP && pView->IsMouseRotating()) {
                pView->EndMouseRotation();
                ::ReleaseCapture();
                continue;
            }
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
