// The date-time control, a calculator edit and a search edit on a real
// display, to look at by hand: `datetime_calc_demo [--display :N]` prints
// "ready" and the screen points of the drop button and the calculator button.
#include "LumbrResources_toolkit.h"
#include "VizoCalendarServicesImpl.h"
#include "VizoDateTimeCtrl.h"
#include "VizoEdit.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../../support/X11Demo.h"

#include <cstdio>
#include <cstring>

namespace {

// The program's only window: closing it ends the program.
class CDemoFrame : public CWnd {
protected:
    void PostNcDestroy() override { ::PostQuitMessage(0); }
};

} // namespace

int main(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    // The wheel over an open drop-down turns its months.
    VIZORegisterCalendarServices();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    CDemoFrame frame;
    frame.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                   L"Date-time and calculator", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 420, 330, nullptr, nullptr);
    CVizoDateTimeCtrl dt;
    dt.m_nDateOrder = 1;
    dt.m_bVisualManagerStyle = TRUE;
    dt.SetState(0x1FF & ~0x100u & ~0x20u, 0x1FF);
    dt.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(20, 20, 260, 44), &frame, 100);
    dt.SetDate(COleDateTime(2024, 3, 5, 14, 7, 0).m_dt);
    CVizoEdit calc, search;
    calc.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(20, 70, 200, 94), &frame, 101);
    calc.SetWindowText(L"12.5");
    calc.EnableCalculatorButton();
    search.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(220, 70, 400, 94), &frame, 102);
    search.EnableSearchMode(TRUE, L"Search");
    dt.SetFocus();
    UpdateWindow(frame.GetSafeHwnd());
    CPoint ptDrop = dt.GetDropButtonRect().CenterPoint();
    dt.ClientToScreen(&ptDrop);
    CPoint ptCalc = calc.GetButtonRect().CenterPoint();
    calc.ClientToScreen(&ptCalc);
    CPoint ptSearch = search.GetButtonRect().CenterPoint();
    search.ClientToScreen(&ptSearch);
    std::printf("ready drop %d %d calc %d %d search %d %d\n", ptDrop.x, ptDrop.y, ptCalc.x, ptCalc.y, ptSearch.x,
                ptSearch.y);
    std::fflush(stdout);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
