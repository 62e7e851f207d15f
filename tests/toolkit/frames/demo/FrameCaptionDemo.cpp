// A single-document toolkit frame under the Office XP look on a real
// display: `frame_caption_demo [--display :N]` prints "ready" and the
// frame's window rectangle; closing the frame ends the program.
#include "LumbrResources_toolkit.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../../support/X11Demo.h"

#include <cstdio>
#include <cstring>

namespace {

class CDemoFrame : public CVizoFrameWnd {
protected:
    void PostNcDestroy() override
    {
        ::PostQuitMessage(0);
        CVizoFrameWnd::PostNcDestroy();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    CWinApp app(L"Frame caption demo");
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    auto* pFrame = new CDemoFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Frame caption demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(80, 80, 560, 400))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    app.m_pMainWnd = pFrame;
    pFrame->UpdateWindow();
    CRect rect;
    pFrame->GetWindowRect(&rect);
    std::printf("ready %d %d %d %d\n", rect.left, rect.top, rect.Width(), rect.Height());
    std::fflush(stdout);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    app.m_pMainWnd = nullptr;
    return 0;
}
