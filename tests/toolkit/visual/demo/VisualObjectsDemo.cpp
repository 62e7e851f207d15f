// A host window with a few visual objects on a real display:
// `visual_objects_demo [--display :N] [--edit]`. The container scrolls (its
// content is taller than the window) and zooms with Ctrl+wheel; with --edit
// the objects can be selected and dragged. Prints "ready" once shown.
#include "VisualTestObjects.h"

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
    bool bEdit = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--edit") == 0)
            bEdit = true;
    }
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
    if (!pFrame->Create(nullptr, L"Lumbr visual objects", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                        CRect(0, 0, 500, 400)))
        return 1;
    app.m_pMainWnd = pFrame;
    CRect rc;
    pFrame->GetClientRect(rc);
    if (!pFrame->m_host.Create(rc, pFrame, 1))
        return 1;
    CVizoVisualContainer* c = pFrame->m_host.GetVisualContainer();
    c->SetFillBrush(CVizoBrush(CVizoColor(RGB(250, 250, 240), 1.0)));
    c->SetOutlineBrush(CVizoBrush(CVizoColor(RGB(90, 90, 90), 1.0)));
    c->EnableScrollBars(TRUE);
    c->EnableZoomByCtrlWheel(TRUE);
    c->Add(new CTestVisual(CVizoRect(40, 40, 200, 140), RGB(220, 40, 40)));
    c->Add(new CTestVisual(CVizoRect(150, 100, 330, 220), RGB(40, 140, 220)));
    c->Add(new CTestVisual(CVizoRect(60, 260, 260, 330), RGB(60, 180, 80)));
    c->Add(new CTestVisual(CVizoRect(100, 600, 300, 700), RGB(200, 160, 40)));
    c->SetEditMode(bEdit);
    c->Redraw();
    std::printf("ready\n");
    std::fflush(stdout);
    const HWND hFrame = pFrame->GetSafeHwnd();
    MSG msg;
    while (::IsWindow(hFrame) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return 0;
}
