// Visual descriptions on a real display:
//   visual_xml_demo [--display :N] --file PATH [--save OUT]
// loads the description PATH into a diagram container window; with --save
// the S key saves the container to OUT (the file can be shown again); V
// switches the look.
//   visual_xml_demo [--display :N] --tiles PROFILE
// shows a tiles window whose layout comes from the registry under PROFILE
// (a default board the first time) and is saved there when the window
// closes, so a dragged tile stays where it was left. Prints "ready".
#include "VizoDiagramVisualContainer.h"
#include "../../../support/DemoLooks.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualManager.h"
#include "VizoVisualXmlServicesImpl.h"
#include "VizoWinUITiles.h"
#include "VizoWinUITile.h"
#include "VizoWinUITilesCtrl.h"
#include "WindowSystem.h"
#include "../../../support/X11Demo.h"

#include "AfxWin.h"
#include "ControlDefs.h"

#include <cstdio>
#include <cstring>

namespace {

// Reads the command line, opens a display and one frame, and then runs in one of two modes. In
// tiles mode the board is restored from the registry or filled with a default one, the
// application's own message loop runs, and the frame saves the board as it closes. In file mode a
// diagram container fills the frame and main pumps messages itself, so that it can take the S and
// V keys before they are dispatched. In both modes the frame keeps its child as large as its
// client area.
class CDemoFrame : public CFrameWnd {
public:
    CVizoVisualContainerCtrl m_host;
    // Stays null in file mode, which is how OnSize and OnClose tell the two modes apart.
    CVizoWinUITilesCtrl* m_pTiles = nullptr;
    CString m_strProfile;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CFrameWnd::OnSize(nType, cx, cy);
        // WM_SIZE also arrives while the frame is being created, before either child has a window,
        // so both handles are tested first.
        if (m_host.GetSafeHwnd())
            m_host.MoveWindow(0, 0, cx, cy);
        if (m_pTiles != nullptr && m_pTiles->GetSafeHwnd())
            m_pTiles->MoveWindow(0, 0, cx, cy);
    }
    afx_msg void OnClose()
    {
        if (m_pTiles != nullptr) {
            // Saved before the base handler destroys the window and the control with it. The
            // profile and the 1 match the LoadState call in main, so the next start finds this
            // state.
            const BOOL bSaved = m_pTiles->GetTiles()->SaveState(m_strProfile, 1);
            std::printf("saved %d\n", bSaved);
            std::fflush(stdout);
        }
        CFrameWnd::OnClose();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDemoFrame, CFrameWnd)
    ON_WM_SIZE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

void FillBoard(CVizoWinUITiles* view)
{
    view->SetCaption(L"Providers");
    view->EnableTilesDragAndDrop(TRUE);
    const wchar_t* names[] = {L"Mail", L"Sort", L"Export", L"Tags", L"Groups", L"DNS"};
    for (int i = 0; i < 6; ++i) {
        auto* t = new CVizoWinUITile(names[i], 0);
        // Only the first tile, Mail, gets a badge, and only the fourth, Tags, a fill of its own.
        if (i == 0)
            t->SetBadgeNumber(3);
        if (i == 3)
            t->SetFillBrush(CVizoBrush(CVizoColor(RGB(200, 110, 30), 1.0)));
        view->AddTile(t, 0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    const char* file = nullptr;
    const char* save = nullptr;
    const char* profile = nullptr;
    // Stopping one short of argc means argv[++i] always exists. A final option without a value is
    // ignored: "--file a.xml --save" leaves save null.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--file") == 0)
            file = argv[++i];
        else if (std::strcmp(argv[i], "--save") == 0)
            save = argv[++i];
        else if (std::strcmp(argv[i], "--tiles") == 0)
            profile = argv[++i];
    }
    if (!OpenDemoDisplayNamed(display))
        return 1;
    PlatformRegisterStandardControls();
    VIZOToolkitStartUp();
    VIZORegisterVisualXmlServices();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager));
    CWinApp app(L"Lumbr");
    app.InitApplication();
    // Made with new because a CFrameWnd deletes itself once its window is gone.
    auto* pFrame = new CDemoFrame;
    if (!pFrame->Create(nullptr, L"Lumbr visual XML", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                        CRect(0, 0, 640, 420)))
        return 1;
    app.m_pMainWnd = pFrame;
    CRect rc;
    pFrame->GetClientRect(rc);

    // Tiles mode wins when both --tiles and --file are given.
    if (profile != nullptr) {
        pFrame->m_strProfile = CString(profile);
        pFrame->m_pTiles = new CVizoWinUITilesCtrl;
        if (!pFrame->m_pTiles->Create(rc, pFrame, 2))
            return 1;
        CVizoWinUITiles* pView = pFrame->m_pTiles->GetTiles();
        const BOOL bLoaded = pView->LoadState(pFrame->m_strProfile, 1);
        if (!bLoaded)
            FillBoard(pView);
        pView->SetDirty(TRUE, TRUE);
        std::printf("ready loaded %d\n", bLoaded);
        std::fflush(stdout);
        return app.Run();
    }

    pFrame->m_host.SetContainerRuntimeClass(RUNTIME_CLASS(CVizoDiagramVisualContainer));
    if (!pFrame->m_host.Create(rc, pFrame, 1))
        return 1;
    CVizoVisualContainer* c = pFrame->m_host.GetVisualContainer();
    // Without --file the load is skipped, "loaded 0" is printed and the window stays open.
    const BOOL bLoaded = file != nullptr && c->LoadFromXMLFile(CString(file));
    std::printf("ready loaded %d objects %d\n", bLoaded, c->GetCount());
    std::fflush(stdout);
    // The loop tests this handle, not the frame pointer, because the frame object no longer exists
    // after the window closes.
    const HWND hFrame = pFrame->GetSafeHwnd();
    MSG msg;
    while (::IsWindow(hFrame) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Without --save the key is not taken here and goes on to the window like any other.
        if (msg.message == WM_KEYDOWN && msg.wParam == 'S' && save != nullptr) {
            std::printf("saved %d\n", c->SaveToXMLFile(CString(save)));
            std::fflush(stdout);
            continue;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == 'V') {
            std::printf("look %s\n", SwitchDemoLook(pFrame));
            std::fflush(stdout);
            continue;
        }
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return 0;
}
