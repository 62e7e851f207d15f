// The gauges dashboard on a real display: `gauges_demo [--display :N]`.
// Keys: L starts or stops the lamp flashing (3 flashes), S scrolls the
// ticker, N moves the digital indicator to a new value over half a second,
// Up adds 1 to it at once. A click on the counter counts up (each click
// printed as "click x y"). Prints "ready" once shown.
#include "StaticGaugesPanel.h"

#include "VizoColorIndicatorImpl.h"
#include "VizoNumericIndicatorImpl.h"
#include "VizoRegisteredMessages.h"
#include "VizoTextGaugeImpl.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualManager.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include "AfxWin.h"
#include "ControlDefs.h"

#include <cstdio>
#include <cstring>

namespace {

class CDemoFrame : public CFrameWnd {
public:
    CVizoVisualContainerCtrl m_host;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CFrameWnd::OnSize(nType, cx, cy);
        if (m_host.GetSafeHwnd())
            m_host.MoveWindow(0, 0, cx, cy);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDemoFrame, CFrameWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
    auto backend = CreateX11Backend(display);
    if (!backend || !PlatformSetWindowBackend(std::move(backend))) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    VIZOToolkitStartUp();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager));
    CWinApp app(L"Lumbr");
    app.InitApplication();
    auto* pFrame = new CDemoFrame;
    if (!pFrame->Create(nullptr, L"Lumbr gauges", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                        CRect(0, 0, 460, 310)))
        return 1;
    app.m_pMainWnd = pFrame;
    CRect rc;
    pFrame->GetClientRect(rc);
    pFrame->m_host.EnableTooltips(TRUE);
    if (!pFrame->m_host.Create(rc, pFrame, 1))
        return 1;
    CVizoVisualContainer* c = pFrame->m_host.GetVisualContainer();
    c->SetFillBrush(CVizoBrush(CVizoColor(RGB(250, 250, 250), 1.0)));
    const StaticGaugesPanel panel = AddStaticGaugesPanel(c, 10, 10);
    c->Redraw();
    std::printf("ready\n");
    std::fflush(stdout);

    const HWND hFrame = pFrame->GetSafeHwnd();
    double next = 20.5;
    MSG msg;
    while (::IsWindow(hFrame) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == VIZOMSG_DOVO_ON_GAUGE_CLICK && msg.hwnd == pFrame->m_host.GetSafeHwnd()) {
            const short px = static_cast<short>(LOWORD(msg.lParam)), py = static_cast<short>(HIWORD(msg.lParam));
            std::printf("click %d %d\n", px, py);
            std::fflush(stdout);
            panel.pCounter->SetValue(panel.pCounter->GetValue(0) + 1, TRUE);
            continue;
        }
        if (msg.message == WM_KEYDOWN) {
            switch (msg.wParam) {
            case 'L':
                if (panel.pLamp->GetAnimationMode() == CVizoStaticGaugeImpl::AnimationFlashing)
                    panel.pLamp->StopFlashing();
                else
                    panel.pLamp->StartFlashing(400, 3);
                continue;
            case 'S':
                std::printf("scroll %d\n", panel.pTicker->StartScrolling(4.0, 0.5, TRUE, CVizoStaticGaugeImpl::ScrollLoop));
                std::fflush(stdout);
                continue;
            case 'N':
                panel.pDigital->SetValue(next, TRUE, 500, 3);
                next = next > 0 ? -next * 1.5 : -next + 7.3;
                continue;
            case VK_UP:
                panel.pDigital->SetValue(panel.pDigital->GetValue(0) + 1, TRUE);
                continue;
            default: break;
            }
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
