// The windows navigator and a dialog bar on a real display, for a look by
// eye: an MDI frame with two docking panes, five documents and a floating
// dialog bar lower than its template (so it scrolls). Ctrl+Tab opens the
// navigator. It prints "ready" and where the dialog bar's down button is
// once shown, then each change of the active document, of the navigator
// and of the dialog bar's scroll position.
#include "LumbrResources_toolkit.h"
#include "VizoCaptionButton.h"
#include "VizoDialogBar.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"
#include "toolkit_resource.h"

#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class CDemoFrame : public CVizoMDIFrameWnd {
public:
    CVizoDialogBar* m_pDialogBar = nullptr;
    std::wstring m_strLast;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == 77) {
            CString s = L"(none)";
            if (CMDIChildWnd* p = MDIGetActive())
                p->GetWindowText(s);
            std::wstring now = std::wstring(L"active ") + static_cast<LPCTSTR>(s) + L" navigator " +
                               (GetFrameImpl().m_hwndNavigator != nullptr ? L"open" : L"closed");
            if (m_pDialogBar != nullptr) {
                CRect rc;
                m_pDialogBar->GetClientRect(rc);
                now += L" dialogbar y " + std::to_wstring(m_pDialogBar->GetScroll().m_ptPos.y) + L" of " +
                       std::to_wstring(m_pDialogBar->GetScroll().m_sizeRange.cy) + L" client " +
                       std::to_wstring(rc.Height()) + L" template " +
                       std::to_wstring(m_pDialogBar->GetScroll().m_sizeTemplate.cy) + L" down " +
                       std::to_wstring(m_pDialogBar->HasVertScrollButton(FALSE));
            }
            if (now != m_strLast) {
                m_strLast = now;
                std::printf("%ls\n", now.c_str());
                std::fflush(stdout);
            }
            return 0;
        }
        return CVizoMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
    if (!PlatformSetWindowBackend(CreateX11Backend(display))) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    CWinApp app(L"Navigator demo");
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));

    auto* pFrame = new CDemoFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Navigator demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 1200, 740))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    app.m_pMainWnd = pFrame;
    pFrame->GetFrameImpl().m_bNavigatorEnabled = TRUE;
    pFrame->EnableDocking(0xF000);

    std::vector<std::unique_ptr<CVizoDockingControlBar>> panes;
    for (const wchar_t* name : {L"Solution Explorer", L"Output"}) {
        auto pane = std::make_unique<CVizoDockingControlBar>();
        pane->Create(name, pFrame, CRect(0, 0, 220, 200), TRUE, 800 + static_cast<UINT>(panes.size()),
                     WS_CHILD | WS_VISIBLE | (panes.empty() ? CBRS_ALIGN_LEFT : CBRS_ALIGN_BOTTOM));
        pane->EnableDocking(0xF000);
        pFrame->DockControlBar(pane.get());
        panes.push_back(std::move(pane));
    }
    auto bar = std::make_unique<CVizoDialogBar>();
    if (!bar->Create(L"Filter", pFrame, TRUE, IDD_VIZO_GRID_FILTER_LIST, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT,
                     810)) {
        std::fprintf(stderr, "no dialog bar\n");
        return 1;
    }
    bar->EnableDocking(0xF000);
    pFrame->DockControlBar(bar.get());
    pFrame->m_pDialogBar = bar.get();

    for (const wchar_t* title : {L"main.cpp", L"notes.txt", L"report.csv", L"readme.md", L"todo.txt"}) {
        auto* pDoc = new CVizoMDIChildWnd;
        pDoc->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, pFrame);
        pDoc->SetWindowText(title);
    }
    pFrame->RecalcLayout();
    bar->FloatControlBar(CRect(930, 470, 1170, 590));
    pFrame->SetTimer(77, 100, nullptr);
    PlatformPumpMessages();
    bar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    PlatformPumpMessages();
    if (CVizoCaptionButton* pDown = bar->FindButtonById(VIZO_HTSCROLLDOWN); pDown != nullptr && !pDown->m_bHidden) {
        CRect rectWnd;
        bar->GetWindowRect(rectWnd);
        CRect r = pDown->GetRect();
        r.OffsetRect(rectWnd.TopLeft());
        std::printf("down %ld %ld\n", static_cast<long>(r.CenterPoint().x), static_cast<long>(r.CenterPoint().y));
    }
    std::printf("ready\n");
    std::fflush(stdout);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    return 0;
}
