// Docking panes on a real display, in smart-docking mode under the XP look:
// `docking_demo [--display :N] [--markers 2|3|4]` shows a frame with a stand-in toolbar, the
// monitor pane docked at the right (250 px), a tools pane over a notes pane
// at the left and an output pane at the bottom, and prints "ready <pid>";
// after that, whenever the arrangement changes, a block of lines in screen
// coordinates:
//   frame <left> <top> <right> <bottom>
//   view <left> <top> <right> <bottom>
//   pane <id> <docked|floating|autohide> <shown 0/1> <left> <top> <right> <bottom>
//        <caption x> <caption y> <pin x> <pin y> <auto-hide button x> <y>
//        (a point is -1 -1 when there is none)
//   tab <id> <x> <y>                                  (a pane among tabs: its tab's middle)
//   slider <first pane's id, 0 for an inner one> <default 0/1> <shown 0/1> <left> <top> <right> <bottom>
//   marker <n> <left> <top> <right> <bottom>          (shown markers only; 4-8 the
//                                                     central group's)
//   place <left> <top> <right> <bottom>               (when shown)
//   end
// Closing the main frame ends the program.
#include "LumbrResources_toolkit.h"
#include "VizoAutoHideButton.h"
#include "VizoAutoHideToolBar.h"
#include "VizoBaseTabWnd.h"
#include "VizoBaseTabbedBar.h"
#include "VizoCaptionButton.h"
#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoMiniFrameWnd.h"
#include "VizoSDPlaceMarkerWnd.h"
#include "VizoSlider.h"
#include "VizoSDCentralGroup.h"
#include "VizoSDCentralGroupMarker.h"
#include "VizoSmartDockingManager.h"
#include "VizoSmartDockingMarker.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The view: a light grey field with a line of text.
class CDockDemoView : public CView {
public:
    void OnDraw(CDC* pDC) override
    {
        CRect r;
        GetClientRect(r);
        CBrush brush(RGB(236, 236, 228));
        pDC->FillRect(r, &brush);
        pDC->SetBkMode(TRANSPARENT);
        pDC->TextOut(20, 20, L"Document view");
    }
};

// A fixed-size bar standing in for a toolbar.
class CDockDemoToolBar : public CVizoControlBar {
public:
    CSize CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) override { return CSize(260, 26); }
};

// The client child of a pane: one colour and the pane's name.
class CDockDemoPaneChild : public CWnd {
public:
    COLORREF m_color = RGB(255, 255, 255);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ERASEBKGND)
            return 1;
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            CDC* pDC = BeginPaint(&ps);
            CRect rect;
            GetClientRect(rect);
            CBrush brush(m_color);
            pDC->FillRect(rect, &brush);
            CString text;
            GetParent()->GetWindowText(text);
            pDC->SetBkMode(TRANSPARENT);
            pDC->TextOut(8, 8, text);
            EndPaint(&ps);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CDockDemoPane : public CVizoDockingControlBar {
public:
    CDockDemoPaneChild m_child;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT lResult = CVizoDockingControlBar::WindowProc(message, wParam, lParam);
        if (message == WM_CREATE && lResult != -1)
            m_child.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 10, 10), this, 1);
        else if (message == WM_SIZE && m_child.GetSafeHwnd() != nullptr)
            m_child.SetWindowPos(nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
        return lResult;
    }
};

class CDockDemoFrame : public CVizoFrameWnd {
public:
    std::vector<std::unique_ptr<CDockDemoPane>> m_panes;
    std::string m_strLast;

    std::string Describe()
    {
        std::ostringstream out;
        auto rect = [&out](HWND h) {
            CRect r;
            ::GetWindowRect(h, &r);
            out << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom;
        };
        out << "frame ";
        rect(m_hWnd);
        out << "\nview ";
        rect(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST));
        out << '\n';
        for (auto& p : m_panes) {
            if (p->GetSafeHwnd() == nullptr)
                continue;
            const char* state = p->IsAutoHideMode() ? "autohide" : p->IsFloating() ? "floating" : "docked";
            out << "pane " << p->GetDlgCtrlID() << ' ' << state << ' ' << (p->IsWindowVisible() ? 1 : 0) << ' ';
            rect(p->GetSafeHwnd());
            CRect rectWnd;
            p->GetWindowRect(&rectWnd);
            CPoint ptCaption(-1, -1);
            if (CVizoMiniFrameWnd* pMini = p->GetParentMiniFrame()) {
                CRect r;
                pMini->GetWindowRect(&r);
                ptCaption = CPoint(r.left + 40, r.top + 4 + pMini->GetCaptionHeight() / 2);
            } else if (p->GetCaptionHeight() > 0) {
                ptCaption = CPoint(rectWnd.left + 40, rectWnd.top + p->GetCaptionHeight() / 2 + 1);
            }
            CPoint ptPin(-1, -1);
            if (CVizoCaptionButton* pPin = p->FindButtonById(VIZO_HTPIN); pPin && !pPin->m_bHidden &&
                                                                         p->GetCaptionHeight() > 0)
                ptPin = pPin->GetRect().CenterPoint() + rectWnd.TopLeft();
            CPoint ptButton(-1, -1);
            if (CVizoAutoHideButton* pButton = p->GetAutoHideButton()) {
                CRect r = pButton->GetRect();
                p->GetAutoHideToolBar()->ClientToScreen(&r);
                ptButton = r.CenterPoint();
            }
            out << ' ' << ptCaption.x << ' ' << ptCaption.y << ' ' << ptPin.x << ' ' << ptPin.y << ' ' << ptButton.x
                << ' ' << ptButton.y << '\n';
            // A pane among tabs: the middle of its tab.
            if (CVizoBaseTabbedBar* pTabbed = p->GetParentTabbedBar(); pTabbed && pTabbed->GetTabWndImpl()) {
                CVizoBaseTabWnd* pTabWnd = pTabbed->GetTabWndImpl();
                CRect r;
                if (pTabWnd->GetTabRect(pTabWnd->GetTabFromHwnd(p->GetSafeHwnd()), r)) {
                    pTabWnd->ClientToScreen(&r);
                    out << "tab " << p->GetDlgCtrlID() << ' ' << r.CenterPoint().x << ' ' << r.CenterPoint().y << '\n';
                }
            }
        }
        // Every slider of the frame.
        for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
            if (auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, CWnd::FromHandlePermanent(h))) {
                CVizoBaseControlBar* pFirst = pSlider->IsDefault() ? pSlider->GetFirstControlBar() : nullptr;
                out << "slider " << (pFirst != nullptr ? pFirst->GetDlgCtrlID() : 0) << ' '
                    << (pSlider->IsDefault() ? 1 : 0) << ' ' << (::IsWindowVisible(h) ? 1 : 0) << ' ';
                rect(h);
                out << '\n';
            }
        if (CVizoSmartDockingManager* pSD = GetDockManager().GetSmartDockingManager(); pSD && pSD->IsStarted()) {
            for (int n = 0; n <= 8; ++n)
                if (CVizoSmartDockingMarker* pMarker = pSD->GetMarker(n);
                    pMarker != nullptr && ::IsWindowVisible(pMarker->GetMarkerWnd().GetSafeHwnd())) {
                    out << "marker " << n << ' ';
                    rect(pMarker->GetMarkerWnd().GetSafeHwnd());
                    out << '\n';
                }
            // The central group's markers (4-8) are drawn in the group's
            // window: each one's shape, in screen coordinates.
            if (HWND hGroup = pSD->GetCentralGroup() != nullptr ? pSD->GetCentralGroup()->GetWnd().GetSafeHwnd() : nullptr;
                hGroup != nullptr && ::IsWindowVisible(hGroup)) {
                CRect rectGroup;
                ::GetWindowRect(hGroup, &rectGroup);
                for (int n = 4; n <= 8; ++n) {
                    auto* pMarker = dynamic_cast<CVizoSDCentralGroupMarker*>(pSD->GetMarker(n));
                    CRect r;
                    if (pMarker == nullptr || !pMarker->IsEnabled() || pMarker->GetShape() == nullptr ||
                        ::GetRgnBox(pMarker->GetShape(), &r) == NULLREGION)
                        continue;
                    r.OffsetRect(rectGroup.TopLeft());
                    out << "marker " << n << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << '\n';
                }
            }
            if (pSD->GetPlaceMarker().GetSafeHwnd() != nullptr && pSD->GetPlaceMarker().IsWindowVisible()) {
                out << "place ";
                rect(pSD->GetPlaceMarker().GetSafeHwnd());
                out << '\n';
            }
        }
        out << "end\n";
        return out.str();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == 77) {
            const std::string now = Describe();
            if (now != m_strLast) {
                m_strLast = now;
                std::fputs(now.c_str(), stdout);
                std::fflush(stdout);
            }
            return 0;
        }
        return CVizoFrameWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        ::PostQuitMessage(0);
        CVizoFrameWnd::PostNcDestroy();
    }
};

CDockDemoPane* DockDemoPane(CDockDemoFrame* pFrame, LPCTSTR lpszName, UINT nID, DWORD dwStyle, COLORREF color)
{
    auto pane = std::make_unique<CDockDemoPane>();
    pane->m_child.m_color = color;
    if (!pane->CreateInRect(lpszName, pFrame, CRect(0, 0, 250, 300), TRUE, nID, dwStyle, 0x20, 15))
        return nullptr;
    pane->EnableDocking(0xF000);
    pFrame->m_panes.push_back(std::move(pane));
    return pFrame->m_panes.back().get();
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    int nMarkerTheme = 0; // the look's markers
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--markers") == 0 && i + 1 < argc)
            nMarkerTheme = std::atoi(argv[++i]);
    }
    if (!PlatformSetWindowBackend(CreateX11Backend(display))) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    CWinApp app(L"Docking demo");
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    CVizoDockManager::SetDockMode(VIZO_DT_SMART, nMarkerTheme);
    auto* pFrame = new CDockDemoFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Docking demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 60, 1060, 740))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    app.m_pMainWnd = pFrame;
    auto* pView = new CDockDemoView; // deletes itself with its window
    pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    pFrame->SetActiveView(pView, FALSE);
    pFrame->EnableDocking(0xF000);
    pFrame->EnableAutoHideBars(0xF000, FALSE);

    CDockDemoToolBar toolBar;
    toolBar.CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 260, 26), pFrame, 601);
    toolBar.EnableDocking(0xF000);
    pFrame->DockControlBar(&toolBar);

    const DWORD dwMulti = WS_CHILD | WS_VISIBLE | CBRS_VIZO_FLOAT_MULTI;
    CDockDemoPane* pMonitor = DockDemoPane(pFrame, L"Monitor panel", 3009, 0x56004140, RGB(225, 230, 250));
    CDockDemoPane* pTools = DockDemoPane(pFrame, L"Tools", 4001, dwMulti | CBRS_ALIGN_LEFT, RGB(250, 240, 210));
    CDockDemoPane* pNotes = DockDemoPane(pFrame, L"Notes", 4002, dwMulti | CBRS_ALIGN_LEFT, RGB(220, 240, 225));
    CDockDemoPane* pOutput = DockDemoPane(pFrame, L"Output", 4003, dwMulti | CBRS_ALIGN_BOTTOM, RGB(245, 245, 245));
    if (!pMonitor || !pTools || !pNotes || !pOutput) {
        std::fprintf(stderr, "no panes\n");
        return 1;
    }
    pMonitor->SetEnabledAlignment(0x5000); // as the application's: left or right
    pFrame->DockControlBar(pMonitor);
    pFrame->DockControlBar(pTools);
    pNotes->DockNextToPane(pTools, CBRS_ALIGN_BOTTOM);
    pFrame->DockControlBar(pOutput);
    pFrame->RecalcLayout();
    pFrame->UpdateWindow();
    std::printf("ready %d\n", static_cast<int>(::getpid()));
    std::fflush(stdout);
    pFrame->SetTimer(77, 100, nullptr);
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
