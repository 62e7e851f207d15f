// The desktop alert on a real display: `alert_demo [--display :N]
// [--anim type] [--speed ms] [--alpha 0..255] [--close ms] [--look default|xp|2016]`
// opens a frame, prints "ready", then shows an alert at the work area's
// bottom-right corner and one with a callout under the frame's top-left,
// and prints "alert left top width height" for each. A key press in the
// frame shows the corner alert again; closing the frame ends the program.
#include "LumbrResources_toolkit.h"
#include "VizoGlobalData.h"
#include "VizoPopupDlg.h"
#include "VizoPopupWindow.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Shows popups from settings held at file level: main parses the options into the globals,
// ShowAlert copies them into a new popup and creates its window, and Report prints the rectangle
// the window ended up with. The frame's key handler runs the same pair of calls later, from inside
// the message loop. Options must be parsed before the first ShowAlert, and the window backend has
// to be in place before any window is made.
int g_nAnim = CVizoPopupAnimation::Fade;
int g_nSpeed = 30;
int g_nAlpha = 255;
int g_nClose = 60000;
// Owns the popups that were created successfully. Growing the vector moves the unique_ptrs, not
// the popups, so pointers handed out by ShowAlert stay valid.
std::vector<std::unique_ptr<CVizoPopupWindow>> g_alerts;

void Report(CVizoPopupWindow& alert)
{
    CRect rect;
    alert.GetWindowRect(rect);
    std::printf("alert %d %d %d %d\n", rect.left, rect.top, rect.Width(), rect.Height());
    // A piped stdout is block-buffered, so without the flush a waiting reader would not see the
    // line in time.
    std::fflush(stdout);
}

// nAnchor also selects the kind of popup: 0 gives the small-caption alert with the count text, any
// other value a callout with a title and the shorter text. The returned pointer is borrowed from
// g_alerts; nullptr means creation failed.
CVizoPopupWindow* ShowAlert(CWnd* pOwner, int x, int y, int nAnchor)
{
    auto pAlert = std::make_unique<CVizoPopupWindow>();
    // Appearance and timing are set before CreateFromParams so that the window starts out with
    // them.
    pAlert->m_nAnimationType = g_nAnim;
    pAlert->m_nAnimationSpeed = g_nSpeed;
    pAlert->m_nTransparency = g_nAlpha;
    pAlert->m_nAutoCloseTime = g_nClose;
    pAlert->m_bHasPinButton = TRUE;
    pAlert->m_bShadow = TRUE;
    pAlert->m_bSmallCaption = nAnchor == 0;
    pAlert->SetCallout(nAnchor, 14, 0);
    CVizoPopupWndParams params;
    params.m_hIcon = ::LoadIconW(nullptr, IDI_INFORMATION);
    params.m_strText = nAnchor == 0 ? L"1,204 addresses sorted into 28 provider groups." : L"Mail servers resolved.";
    params.m_strURL = L"Show the groups";
    params.m_nURLCmdID = 200;
    params.m_bURLCommand = TRUE;
    // On failure the local unique_ptr deletes the popup, and nothing reaches g_alerts.
    if (!pAlert->CreateFromParams(pOwner, params, nullptr, x, y))
        return nullptr;
    // The title is set only once the window exists.
    if (nAnchor != 0)
        pAlert->SetWindowText(L"Lumbr");
    // pAlert is empty after the move, so the result has to be taken from the vector.
    g_alerts.push_back(std::move(pAlert));
    return g_alerts.back().get();
}

class CDemoFrame : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN) {
            // Holding a key down repeats WM_KEYDOWN, and each repeat adds another popup.
            if (CVizoPopupWindow* p = ShowAlert(this, -1, -1, 0))
                Report(*p);
            return 0;
        }
        // A registered message id is 0 when registration failed, which equals WM_NULL; the second
        // test keeps such a message from printing "closed".
        if (message == VIZOMSG_DOVO_ON_CLOSEPOPUPWINDOW && message != 0) {
            std::printf("closed\n");
            std::fflush(stdout);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // The last call for a destroyed window. It posts WM_QUIT to end main's loop and deletes
    // nothing, because the frame is a local of main.
    void PostNcDestroy() override { ::PostQuitMessage(0); }
};

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    const char* look = "2016";
    // Stopping at i + 1 < argc guarantees a value behind each option. With `--speed 50 --close`,
    // 50 is taken and the trailing --close is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--anim") == 0)
            g_nAnim = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--speed") == 0)
            g_nSpeed = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--alpha") == 0)
            g_nAlpha = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--close") == 0)
            g_nClose = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--look") == 0)
            look = argv[++i];
    }
    if (!PlatformSetWindowBackend(CreateX11Backend(display))) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    CWinApp app(L"Alert demo");
    if (std::strcmp(look, "xp") == 0) {
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    } else if (std::strcmp(look, "2016") == 0) {
        // The colour style is chosen before the manager becomes active, so the first paint already
        // uses it. A look that matches neither name leaves the toolkit's default.
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2016));
    }

    CDemoFrame frame;
    if (!frame.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1)),
                        L"Alert demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 640, 420, nullptr, nullptr)) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    frame.UpdateWindow();
    std::printf("ready\n");
    std::fflush(stdout);
    CRect rectFrame;
    frame.GetWindowRect(rectFrame);
    if (CVizoPopupWindow* p = ShowAlert(&frame, -1, -1, 0))
        Report(*p);
    // With the frame at 60, 60 the callout is requested at 180, 180. The real frame position is
    // used because a window manager may have moved it.
    if (CVizoPopupWindow* p = ShowAlert(&frame, rectFrame.left + 120, rectFrame.top + 120, CVizoPopupWindowLayout::TopLeft))
        Report(*p);
    MSG m;
    // GetMessageW returns 0 for WM_QUIT and -1 on error; the > 0 test ends the loop on both.
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    return 0;
}
