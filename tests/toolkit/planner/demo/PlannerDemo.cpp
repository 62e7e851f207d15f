// A planner beside a linked month calendar on a real display, to look at by
// hand: `planner_demo [--display :N]` prints "ready" with the planner's
// window handle. With --copy the day's appointments are selected and
// copied, so other X clients can read their texts and the block.
#include "LumbrResources_toolkit.h"
#include "VizoAppointment.h"
#include "VizoCalendar.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../../support/X11Demo.h"

#include <cstdio>
#include <cstring>

namespace {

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
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    CDemoFrame frame;
    frame.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                   L"Planner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 700, 360, nullptr, nullptr);
    CVizoCalendar cal;
    cal.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 230, 210), &frame, 100);
    CVizoPlannerManagerCtrl planner;
    planner.m_clrBackground = RGB(255, 250, 235);
    planner.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(240, 10, 680, 310), &frame, 101);
    const COleDateTime today = planner.GetDate();
    for (int d : {0, 2, 5}) {
        const COleDateTime day = today + COleDateTimeSpan(static_cast<double>(d));
        planner.AddAppointment(new CVizoAppointment(day + COleDateTimeSpan(0, 10, 0, 0),
                                                    day + COleDateTimeSpan(0, 11, 0, 0), L"meeting"));
    }
    // Three days from 22:00 to midnight two days on.
    planner.AddAppointment(new CVizoAppointment(today + COleDateTimeSpan(8, 22, 0, 0), today + COleDateTimeSpan(11.0),
                                                L"trip"));
    planner.SetCalendar(&cal);
    planner.UpdateCalendarsState();
    bool bCopy = false;
    for (int i = 1; i < argc; i++)
        bCopy = bCopy || std::strcmp(argv[i], "--copy") == 0;
    if (bCopy) {
        planner.AddAppointment(new CVizoAppointment(today + COleDateTimeSpan(0, 14, 0, 0),
                                                    today + COleDateTimeSpan(0, 15, 0, 0), L"review"));
        for (INT_PTR i = 0; i < planner.GetQueryedAppointmentsCount(); i++)
            planner.SelectAppointment(planner.GetQueryedAppointments()[i], TRUE, FALSE);
        std::printf("copied %d\n", planner.Copy());
    }
    UpdateWindow(frame.GetSafeHwnd());
    std::printf("ready planner %p\n", static_cast<void*>(planner.GetSafeHwnd()));
    std::fflush(stdout);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
