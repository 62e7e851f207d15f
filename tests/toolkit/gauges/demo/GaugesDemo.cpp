// A dashboard of gauges on a real display: `gauges_demo [--display :N]`.
// The first dial is interactive (drag its needle; Home, End and the arrow
// keys step it); a knob turns by dragging; the other dials animate on a
// timer. Below them a linear gauge (drag its pointer), another one, the
// analog clock, a progress ring, a marquee and a progress window. Every
// gauge message the frame hears is printed ("track", "finish", ...). On
// the right the numeric and static panel: a click on the counter counts
// up; L flashes the lamp (3 times), S scrolls the ticker, N moves the
// digital indicator over half a second, U adds 1 to it at once. V switches
// the look (the gauges' theme colours follow it). Prints "ready" once shown.
#include "StaticGaugesPanel.h"
#include "../../../support/DemoLooks.h"
#include "VizoAnalogClock.h"
#include "VizoCircularGaugeImpl.h"
#include "VizoCircularProgressIndicatorCtrl.h"
#include "VizoColorIndicatorImpl.h"
#include "VizoLinearGaugeImpl.h"
#include "VizoKnob.h"
#include "VizoNumericIndicatorImpl.h"
#include "VizoRegisteredMessages.h"
#include "VizoTextGaugeImpl.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualManager.h"
#include "WindowSystem.h"
#include "../../../support/X11Demo.h"

#include "AfxWin.h"
#include "ControlDefs.h"

#include <cstdio>
#include <cstring>

namespace {

// Runs a window full of gauges and reports on standard output what they send. Main opens the
// display, starts the toolkit, creates the frame and its container host, and fills the container
// in code. The frame's window procedure prints gauge messages, drives two dials from a timer and
// keeps the host at client size. Main's own message loop looks at each posted message first, to
// count clicks and handle the letter keys, and passes the rest on. A null name from the function
// below means the message is not one of the gauge messages.
const char* GaugeMessageName(UINT message)
{
    if (message == VIZOMSG_DOVO_ON_GAUGE_START_TRACK)
        return "start";
    if (message == VIZOMSG_DOVO_ON_GAUGE_TRACK)
        return "track";
    if (message == VIZOMSG_DOVO_ON_GAUGE_FINISH_TRACK)
        return "finish";
    if (message == VIZOMSG_DOVO_ON_GAUGE_CANCEL_TRACK)
        return "cancel";
    if (message == VIZOMSG_DOVO_ON_GAUGE_CLICK)
        return "click";
    return nullptr;
}

// The animated pointers are borrowed from gauges in the container and stay null until main has
// built them, so the timer code tests each one.
class CDemoFrame : public CFrameWnd {
public:
    CVizoVisualContainerCtrl m_host;
    CVizoCircularGaugeImpl* m_pAnimated[2] = {};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (const char* name = GaugeMessageName(message)) {
            const auto* p = reinterpret_cast<const CVizoGaugeTrackingData*>(lParam);
            // Only start, track and finish carry a pointer to tracking data. A click packs its
            // point into lParam, so reading it as a pointer would access a meaningless address;
            // the value is therefore used only after this test.
            if (p && message != VIZOMSG_DOVO_ON_GAUGE_CANCEL_TRACK && message != VIZOMSG_DOVO_ON_GAUGE_CLICK)
                std::printf("%s gauge %d value %.2f\n", name, static_cast<int>(wParam), p->m_dblValue);
            else
                std::printf("%s gauge %d\n", name, static_cast<int>(wParam));
            // Output to a pipe is buffered in blocks, so it is flushed for a reader to see each
            // event as it happens.
            std::fflush(stdout);
            return 0;
        }
        if (message == WM_TIMER && wParam == 1) {
            // One counter drives both dials. The first swings between 85 on odd ticks and 15 on
            // even ones; the second takes tick * 5 modulo 12, so 5, 10, 3, 8, 1 and so on.
            static int tick = 0;
            ++tick;
            if (m_pAnimated[0])
                m_pAnimated[0]->SetValue(tick % 2 ? 85 : 15, 0, 800, TRUE);
            if (m_pAnimated[1])
                m_pAnimated[1]->SetValue((tick * 5) % 12, 0, 400, TRUE);
            return 0;
        }
        // WM_SIZE can arrive while the frame is being created, before the host has a window, so
        // the handle is tested first.
        if (message == WM_SIZE && m_host.GetSafeHwnd())
            m_host.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

CVizoBrush Solid(int r, int g, int b)
{
    return CVizoBrush(CVizoColor(RGB(r, g, b), 1.0));
}

} // namespace

int main(int argc, char** argv)
{
    // The display comes first, since the registrations and windows below depend on it.
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    PlatformRegisterStandardControls();
    VIZOToolkitStartUp();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager));
    CWinApp app(L"Lumbr");
    app.InitApplication();
    auto* pFrame = new CDemoFrame;
    if (!pFrame->Create(nullptr, L"Lumbr gauges", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                        CRect(0, 0, 1200, 740)))
        return 1;
    app.m_pMainWnd = pFrame;
    CRect rc;
    pFrame->GetClientRect(rc);
    if (!pFrame->m_host.Create(rc, pFrame, 1))
        return 1;
    CVizoVisualContainer* c = pFrame->m_host.GetVisualContainer();
    c->SetFillBrush(Solid(245, 245, 240));

    // Interactive dial first: the container hands keys to it.
    auto* speed = new CVizoCircularGaugeImpl;
    speed->SetRect(CVizoRect(20, 20, 260, 260));
    speed->SetID(1);
    speed->SetInteractive(TRUE);
    speed->AddColoredRange(70, 100, Solid(250, 128, 114), CVizoBrush(), 0, 4, 12);
    speed->SetToolTip(L"Speed", L"drag the needle");
    speed->SetValue(40);
    c->Add(speed);

    auto* knob = new CVizoKnob;
    knob->SetRect(CVizoRect(300, 40, 480, 220));
    knob->SetID(2);
    knob->SetPointer(CVizoKnobPointer(CVizoBrush(), CVizoBrush(), KnobLine));
    knob->SetValue(30);
    c->Add(knob);

    auto* pulse = new CVizoCircularGaugeImpl;
    pulse->SetRect(CVizoRect(520, 20, 740, 240));
    pulse->SetID(3);
    pulse->SetColors(CVizoCircularGaugeColors(2));
    pulse->AddLevelBar(CVizoBrush(), Solid(160, 160, 160), Solid(60, 179, 113), 0, 6, 14);
    pulse->SetLevelBarValue(60);
    c->Add(pulse);
    // The frame's timer uses this pointer, so it is set before SetTimer is called further down.
    pFrame->m_pAnimated[0] = pulse;

    auto* clock = new CVizoCircularGaugeImpl;
    clock->SetRect(CVizoRect(20, 280, 220, 480));
    clock->SetID(4);
    clock->SetColors(CVizoCircularGaugeColors(4));
    // A closed range joins its ends: 0 and 12 share one spot at 90 degrees, the top of the dial,
    // as on a clock face.
    clock->SetClosedRange(0, 12, 90);
    clock->SetStep(0.2);
    clock->SetMajorTickMarkStep(5);
    c->Add(clock);
    pFrame->m_pAnimated[1] = clock;

    auto* half = new CVizoCircularGaugeImpl;
    half->SetRect(CVizoRect(260, 280, 500, 480));
    half->SetID(5);
    half->SetColors(CVizoCircularGaugeColors(5));
    // Ticks run from 180 to 0 degrees, which makes a half dial, and the shape area below follows
    // that arc.
    half->SetTicksAreaAngles(180, 0);
    half->SetShapeArea(TRUE);
    half->SetValue(65);
    c->Add(half);

    auto* dark = new CVizoCircularGaugeImpl;
    dark->SetRect(CVizoRect(540, 290, 720, 470));
    dark->SetID(6);
    dark->SetColors(CVizoCircularGaugeColors(3));
    // A default pointer is given another style and then put in place of pointer 0, which the
    // circular gauge already has.
    CVizoCircularGaugePointer arrow;
    arrow.m_Style = WideArrow;
    dark->ModifyPointer(0, arrow);
    dark->SetValue(20);
    c->Add(dark);

    // The returned struct holds pointers to the panel's elements, which the message loop uses for
    // the counter and the letter keys.
    const StaticGaugesPanel panel = AddStaticGaugesPanel(c, 760, 20);

    auto* level = new CVizoLinearGaugeImpl;
    level->SetRect(CVizoRect(20, 500, 320, 560));
    level->SetID(7);
    level->SetInteractive(TRUE);
    // The linear gauge is given its pointer here, before the value it is to show. The level bar
    // below likewise comes before SetLevelBarValue.
    level->AddPointer(CVizoLinearGaugePointer());
    level->SetValue(30);
    level->AddLevelBar(Solid(235, 235, 235), Solid(90, 90, 90), Solid(220, 60, 60), 0, 8, 32, 1);
    level->SetLevelBarValue(60);
    c->Add(level);

    auto* tank = new CVizoLinearGaugeImpl;
    tank->SetRect(CVizoRect(20, 580, 320, 640));
    tank->SetID(8);
    tank->SetColors(CVizoLinearGaugeColors(2));
    tank->AddPointer(CVizoLinearGaugePointer(CVizoBrush(), CVizoBrush(), 3, 0.6, 0, 1));
    tank->SetValue(70);
    c->Add(tank);

    auto* wall = new CVizoAnalogClock;
    wall->SetRect(CVizoRect(340, 500, 520, 680));
    auto* date = new CVizoNumericIndicatorImpl;
    date->SetCells(2);
    date->SetDecimals(0);
    wall->AddSubGauge(date, 4, CVizoSize(30, 20));
    // The same indicator is both a sub-gauge, which places and draws it, and the clock's date
    // field, which lets the clock fill in the day.
    wall->m_pDateIndicator = date;
    c->Add(wall);

    auto* ring = new CVizoCircularProgressIndicatorImpl;
    ring->SetRect(CVizoRect(540, 500, 640, 600));
    ring->SetValue(37, 0);
    ring->SetTextValue(L"Copying");
    c->Add(ring);

    auto* marquee = new CVizoCircularProgressIndicatorImpl;
    marquee->SetRect(CVizoRect(650, 500, 740, 590));
    // Works on a copy of the current options so that only the marquee flag and the shape change.
    CVizoCircularProgressIndicatorOptions options = marquee->GetOptions();
    options.m_bMarqueeStyle = TRUE;
    options.m_Shape = 3;
    marquee->SetOptions(options);
    c->Add(marquee);
    marquee->StartMarquee(TRUE, 0);

    auto* progressWnd = new CVizoCircularProgressIndicatorCtrl;
    // Unlike the gauges above, this is a child window of the host, so its indicator uses
    // coordinates from its own corner: 0 to 90, not 560 to 650.
    progressWnd->Create(CRect(560, 610, 650, 700), &pFrame->m_host, 30);
    progressWnd->GetIndicator()->SetRect(CVizoRect(0, 0, 90, 90));
    progressWnd->GetIndicator()->SetValue(64, 0);

    c->Redraw();
    pFrame->SetTimer(1, 1500, nullptr);
    // Printed after the redraw and flushed, so a script that waits for this line finds the
    // dashboard built.
    std::printf("ready\n");
    std::fflush(stdout);
    // The handle is kept because the frame object may be gone once its window is destroyed;
    // IsWindow can still be asked about a handle.
    const HWND hFrame = pFrame->GetSafeHwnd();
    MSG msg;
    double next = 20.5;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error, so testing for more than 0 ends the
    // loop in both cases.
    while (::IsWindow(hFrame) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // A click is posted to the host and to the host's parent. Testing for the frame's handle
        // counts it once, and the message is still dispatched afterwards so that the frame prints
        // it.
        if (msg.message == VIZOMSG_DOVO_ON_GAUGE_CLICK && msg.hwnd == hFrame && msg.wParam == 101)
            panel.pCounter->SetValue(panel.pCounter->GetValue(0) + 1, TRUE);
        if (msg.message == WM_KEYDOWN) {
            BOOL bTaken = TRUE;
            switch (msg.wParam) {
            case 'L':
                if (panel.pLamp->GetAnimationMode() == CVizoStaticGaugeImpl::AnimationFlashing)
                    panel.pLamp->StopFlashing();
                else
                    panel.pLamp->StartFlashing(400, 3);
                break;
            case 'S':
                // Prints the result of the start, so pressing S while the ticker is already
                // scrolling gives 0.
                std::printf("scroll %d\n", panel.pTicker->StartScrolling(4.0, 0.5, TRUE, CVizoStaticGaugeImpl::ScrollLoop));
                std::fflush(stdout);
                break;
            case 'N':
                panel.pDigital->SetValue(next, TRUE, 500, 3);
                // Alternates the sign with growing size to exercise the digits: 20.5, -30.75,
                // 38.05, -57.075 and so on.
                next = next > 0 ? -next * 1.5 : -next + 7.3;
                break;
            case 'U': panel.pDigital->SetValue(panel.pDigital->GetValue(0) + 1, TRUE); break;
            case 'V':
                std::printf("look %s\n", SwitchDemoLook(pFrame));
                std::fflush(stdout);
                break;
            // Other keys go on to normal dispatch and so reach the interactive gauge. Handled
            // letters skip it, so no gauge sees them as well.
            default: bTaken = FALSE; break;
            }
            if (bTaken)
                continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
