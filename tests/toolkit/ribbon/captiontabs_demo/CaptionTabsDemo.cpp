// Caption MDI tabs on a real X server: an MDI frame whose caption bar shows
// five documents as tabs. Every 150 ms it prints "tab <index> <label> <x>
// <y>" (screen centre of each shown tab) and "order <labels>" so a script
// can drag tabs with xdotool and check the order.
#include "LumbrResources_toolkit.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameImpl.h"
#include "VizoFrameRegistration.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoRibbonCaptionMDITab.h"
#include "VizoRibbonCaptionMDITabs.h"
#include "VizoRibbonFrameCaptionBar.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../../support/X11Demo.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

class CTabsDemoFrame : public CVizoMDIFrameWnd {
public:
    CVizoRibbonFrameCaptionBar* m_pBar = nullptr;
    // The last block printed. Report compares with it, so a tick on which nothing has moved prints
    // nothing.
    std::string m_strLast;

    // The caption bar across the top at the height it asks for.
    void PlaceBar()
    {
        // WM_SIZE already arrives while the frame is being created, before main has set m_pBar.
        if (m_pBar == nullptr || m_pBar->GetSafeHwnd() == nullptr)
            return;
        CRect rect;
        GetClientRect(rect);
        ::SetWindowPos(m_pBar->GetSafeHwnd(), HWND_TOP, 0, 0, rect.Width(), m_pBar->CalcFixedLayout(FALSE, TRUE).cy,
                       SWP_NOACTIVATE);
        // The window must have its new width before the tabs are laid out in it, and the redraw
        // then shows the result.
        m_pBar->RecalcBarLayout();
        m_pBar->RedrawWindow();
    }
    void Report()
    {
        CVizoRibbonCaptionMDITabs* pTabs = m_pBar != nullptr ? m_pBar->GetCaptionMDITabs() : nullptr;
        if (pTabs == nullptr)
            return;
        std::string out, order = "order";
        for (int i = 0; i < pTabs->GetTabsNum(); ++i) {
            CString label;
            pTabs->GetTabLabel(i, label);
            std::string narrow;
            // Each label becomes one word of plain ASCII so that a script can split the line at
            // spaces: "Lists & rules" is printed as "Lists_&_rules", and characters from 128 up
            // become a question mark.
            for (int k = 0; k < label.GetLength(); ++k)
                narrow += label[k] == L' ' ? '_' : static_cast<char>(label[k] < 128 ? label[k] : '?');
            // The order line names tabs without a rectangle too; they are left out of the "tab"
            // lines, as there is nothing to drag.
            order += " " + narrow;
            CRect r;
            pTabs->GetTabRect(i, r);
            if (r.IsRectEmpty())
                continue;
            CPoint c = r.CenterPoint();
            m_pBar->ClientToScreen(&c);
            out += "tab " + std::to_string(i) + " " + narrow + " " + std::to_string(c.x) + " " + std::to_string(c.y) +
                   "\n";
        }
        out += order + "\n";
        if (out != m_strLast) {
            std::fputs(out.c_str(), stdout);
            // Output to a pipe is buffered in blocks, so without the flush a waiting script would
            // not see the change.
            std::fflush(stdout);
            m_strLast = out;
        }
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == 77) {
            Report();
            return 0;
        }
        // The base class handles the new size first, then the bar is fitted to the client area
        // that results.
        const LRESULT lResult = CVizoMDIFrameWnd::WindowProc(message, wParam, lParam);
        if (message == WM_SIZE)
            PlaceBar();
        return lResult;
    }
};

} // namespace

int main(int argc, char** argv)
{
    // The display must be open before the first window is created.
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    CWinApp app(L"Caption tabs demo");
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    auto* pFrame = new CTabsDemoFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Caption tabs demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 60, 760, 460))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    app.m_pMainWnd = pFrame;
    // The caption bar is fetched after it has been enabled; the pointer is tested below before the
    // tabs are turned on.
    pFrame->GetFrameImpl().EnableCaptionBar(TRUE);
    pFrame->m_pBar = pFrame->GetFrameImpl().GetCaptionBar();
    if (pFrame->m_pBar == nullptr || !pFrame->m_pBar->EnableCaptionMDITabs(TRUE)) {
        std::fprintf(stderr, "no caption tabs\n");
        return 1;
    }
    CVizoRibbonCaptionMDITabs* pTabs = pFrame->m_pBar->GetCaptionMDITabs();
    pTabs->SetOwner(CWnd::FromHandle(pFrame->m_hWndMDIClient));
    for (LPCTSTR title : {L"Inbox", L"Lists & rules", L"Sent", L"Archive", L"Drafts"}) {
        auto* pDoc = new CVizoMDIChildWnd; // deletes itself with its window
        if (!pDoc->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, pFrame))
            return 1;
        // The document's window is created first because the tab is made for an existing window;
        // tab indexes follow the order of the titles.
        pTabs->AddTab(pDoc, title);
    }
    pFrame->PlaceBar();
    pTabs->SetActiveTab(0);
    // Placed again, since the first layout was made before a tab was active.
    pFrame->PlaceBar();
    std::printf("ready\n");
    std::fflush(stdout);
    pFrame->SetTimer(77, 150, nullptr);
    MSG m;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; the loop ends on both.
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    // The frame deletes itself with its window, so the application must not keep the pointer.
    app.m_pMainWnd = nullptr;
    return 0;
}
