// An application bar on a real display, for a look by eye: docked at the
// top (or the side given by --side), beside a maximised window that must
// stay below its strip. It prints "ready" once shown and, on each change of
// placement, the side and the work area.
#include "LumbrResources_toolkit.h"
#include "VizoAppBarWnd.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"

#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Fills its client area with one colour and reports its placement once a mouse action has ended,
// so dragging the bar to another side can be followed on stdout.
class CDemoAppBar : public CVizoAppBarWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Returning TRUE says the background is done; the base class does not see this message.
        if (message == WM_ERASEBKGND) {
            CRect r;
            GetClientRect(r);
            HBRUSH hbr = ::CreateSolidBrush(RGB(200, 220, 245));
            ::FillRect(reinterpret_cast<HDC>(wParam), r, hbr);
            ::DeleteObject(hbr);
            return TRUE;
        }
        // Tracing goes to stderr and leaves stdout to the reports. The coordinates are relative to
        // the client area for the first three messages and to the screen for the two non-client
        // ones.
        if (std::getenv("APPBAR_DEMO_TRACE") && (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE ||
                                                 message == WM_NCLBUTTONDOWN || message == WM_NCHITTEST))
            std::fprintf(stderr, "msg %04x %ld %ld\n", message, static_cast<long>(GET_X_LPARAM(lParam)), static_cast<long>(GET_Y_LPARAM(lParam)));
        // The base class acts first, so the report shows the placement after the move and not
        // before it.
        const LRESULT r = CVizoAppBarWnd::WindowProc(message, wParam, lParam);
        if (message == WM_LBUTTONUP || message == WM_EXITSIZEMOVE)
            Report();
        return r;
    }

public:
    void Report()
    {
        RECT work{};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        CRect w;
        GetWindowRect(w);
        std::printf("side %d registered %d window %ld,%ld,%ld,%ld work %ld,%ld,%ld,%ld\n", m_Settings.m_nSide, m_bRegistered ? 1 : 0,
                    static_cast<long>(w.left), static_cast<long>(w.top), static_cast<long>(w.right), static_cast<long>(w.bottom),
                    static_cast<long>(work.left), static_cast<long>(work.top), static_cast<long>(work.right),
                    static_cast<long>(work.bottom));
        // Needed when stdout is a pipe: the line would otherwise sit in the buffer while the demo
        // keeps running.
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    int nSide = 1;
    for (int i = 1; i < argc; ++i) {
        // An option given last, without its value, is ignored.
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--side") == 0 && i + 1 < argc)
            nSide = std::atoi(argv[++i]);
    }
    // The back end is chosen before controls are registered and windows are made, since these rely
    // on it.
    if (!PlatformSetWindowBackend(CreateX11Backend(display))) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    CWinApp app(L"App bar demo");
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));

    CDemoAppBar bar;
    // The same rectangle as the window is created with, 320 by 200.
    bar.m_Settings.m_rectFloat = RECT{300, 250, 620, 450};
    if (!bar.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"SideBar", WS_POPUP | WS_VISIBLE, CRect(300, 250, 620, 450), nullptr,
                      0)) {
        std::fprintf(stderr, "no bar\n");
        return 1;
    }
    app.m_pMainWnd = &bar;
    // The side is set once the window exists, and the pump lets the bar settle before the other
    // window is maximised against the work area.
    bar.SetSide(nSide);
    PlatformPumpMessages();

    // A plain window, maximised: it must keep out of the bar's strip.
    CWnd other;
    other.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), L"Maximised window",
                   WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0);
    other.ShowWindow(SW_MAXIMIZE);
    bar.Report();
    std::printf("ready\n");
    std::fflush(stdout);
    MSG m;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; the loop ends on both.
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
