// The Outlook bar's costs, headless on a 1920 x 1080 screen, in the XP look
// and Office 2016 blue: a bar of 8 pages (one of 200 buttons, the others of 12) in
// a 1920 x 1080 frame: a page switch by a click on a page button with a
// synchronous repaint, beside the plainest way to do the same (hide one
// plain child, show and size another, repaint); a one-button scroll step
// of the long page with its repaint, beside moving a plain child by a
// button's height and repainting; 1,000 switches with the live windows
// and GDI objects after the first and the last.
// A benchmark, not a test.
//   panes_layout_outlook [switches] [scroll-steps]
//   panes_layout_outlook --smoke      4 switches, 4 steps
// Exits non-zero only when a run went wrong (a switch did not switch, a
// scroll did not move), never for a missed target.
#include "BenchFrameLoop.h"
#include "BenchQuantile.h"
#include "BenchWindows.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoOutlookBar.h"
#include "VizoOutlookBarPane.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

using bench::Clock;
using bench::Median;
using bench::MsSince;
using bench::Pump;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "panes_layout_outlook: %s\n", what);
    std::exit(2);
}

struct OutlookFigures {
    double switchMs = 0, switchP95Ms = 0, plainSwitchMs = 0, plainSwitchP95Ms = 0;
    double scrollMs = 0, scrollP95Ms = 0, plainScrollMs = 0, plainScrollP95Ms = 0;
    int nSwitches = 0;
    bench::LeakWatch leaks;
};

struct OutlookScene {
    CFrameWnd* pFrame = nullptr;
    std::unique_ptr<CVizoOutlookBar> pBar;
    std::vector<std::unique_ptr<CVizoOutlookBarPane>> pages;
    CImageList images;
};

void BuildOutlook(OutlookScene& s)
{
    s.pFrame = new CFrameWnd; // deletes itself with its window
    if (!s.pFrame->Create(nullptr, L"panes_layout_outlook", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, kWidth, kHeight)))
        Fail("the frame was not made");
    AfxGetApp()->m_pMainWnd = s.pFrame;
    CRect rectClient;
    s.pFrame->GetClientRect(rectClient);
    s.pBar = std::make_unique<CVizoOutlookBar>();
    if (!s.pBar->Create(L"Shortcuts", s.pFrame, CRect(0, 0, 260, rectClient.bottom), 0x1A, WS_CHILD | WS_VISIBLE))
        Fail("the Outlook bar was not made");
    s.images.Create(16, 16, ILC_COLOR32, 1, 1);
    s.images.Add(::LoadIconW(nullptr, IDI_APPLICATION));
    s.pBar->GetOutlookWnd().SetImageListHandle(s.images.GetSafeHandle());
    const HICON hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    for (int i = 0; i < 8; ++i) {
        auto pPage = std::make_unique<CVizoOutlookBarPane>();
        if (!pPage->Create(&s.pBar->GetOutlookWnd(), WS_CHILD | WS_VISIBLE, 0x300 + i, 0))
            Fail("a page was not made");
        const int nButtons = i == 0 ? 200 : 12;
        for (int b = 0; b < nButtons; ++b)
            pPage->AddButton(hIcon, (L"Shortcut " + std::to_wstring(b)).c_str(), 0x7000 + b);
        s.pBar->AddTab(pPage.get(), (L"Page " + std::to_wstring(i)).c_str(), TRUE, FALSE);
        s.pBar->GetOutlookWnd().SetTabIcon(i, 0);
        s.pages.push_back(std::move(pPage));
    }
    s.pBar->GetOutlookWnd().SetActiveTab(0);
    Pump();
}

void DestroyOutlook(OutlookScene& s)
{
    for (auto& p : s.pages)
        if (p->GetSafeHwnd() != nullptr)
            p->DestroyWindow();
    if (s.pBar->GetSafeHwnd() != nullptr)
        s.pBar->DestroyWindow();
    s.pFrame->DestroyWindow();
    AfxGetApp()->m_pMainWnd = nullptr;
    Pump();
    s.pages.clear();
    s.pBar.reset();
}

// A click on page i's button, then a synchronous repaint of the bar.
void ClickPage(CVizoOutlookWnd& wnd, int iTab)
{
    CRect rect;
    wnd.GetTabRect(iTab, rect);
    const CPoint pt = rect.CenterPoint();
    wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void MeasureOutlook(int nSwitches, int nSteps, OutlookFigures& fig)
{
    OutlookScene s;
    BuildOutlook(s);
    CVizoOutlookWnd& wnd = s.pBar->GetOutlookWnd();

    // Page switches, round the eight pages.
    std::vector<double> steps;
    for (int i = 0; i < nSwitches; ++i) {
        const int iTab = (i + 1) % 8;
        const auto t0 = Clock::now();
        ClickPage(wnd, iTab);
        steps.push_back(MsSince(t0));
        if (wnd.GetActiveTab() != iTab)
            Fail("a click did not switch the page");
        Pump();
        if (i == 0)
            fig.leaks.First();
    }
    fig.leaks.Last();
    fig.nSwitches = nSwitches;
    fig.switchMs = Median(steps);
    fig.switchP95Ms = bench::Quantile(steps, 0.95);

    // The plain way: two plain children, one hidden, one shown and sized.
    CRect rectPage = wnd.m_rectPageArea;
    CWnd plain[2];
    for (CWnd& w : plain)
        w.Create(AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), L"", WS_CHILD, rectPage,
                 &wnd, 0x500);
    steps.clear();
    for (int i = 0; i < nSwitches; ++i) {
        const auto t0 = Clock::now();
        plain[i % 2].ShowWindow(SW_HIDE);
        ::SetWindowPos(plain[(i + 1) % 2].GetSafeHwnd(), HWND_TOP, rectPage.left, rectPage.top, rectPage.Width(),
                       rectPage.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
        wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        steps.push_back(MsSince(t0));
    }
    fig.plainSwitchMs = Median(steps);
    fig.plainSwitchP95Ms = bench::Quantile(steps, 0.95);
    for (CWnd& w : plain)
        w.DestroyWindow();

    // Scroll steps down the long page, and back when it reaches the end.
    ClickPage(wnd, 0);
    CVizoOutlookBarPane* pLong = s.pages[0].get();
    steps.clear();
    BOOL bDown = TRUE;
    for (int i = 0; i < nSteps; ++i) {
        const auto t0 = Clock::now();
        BOOL bMoved = bDown ? pLong->ScrollDown() : pLong->ScrollUp();
        if (!bMoved) {
            bDown = !bDown;
            bMoved = bDown ? pLong->ScrollDown() : pLong->ScrollUp();
        }
        pLong->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        steps.push_back(MsSince(t0));
        if (!bMoved)
            Fail("a scroll step moved nothing");
    }
    fig.scrollMs = Median(steps);
    fig.scrollP95Ms = bench::Quantile(steps, 0.95);

    // The plain way: a child moved up by a button's height and repainted.
    CWnd plainPage;
    plainPage.Create(AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), L"", WS_CHILD | WS_VISIBLE,
                     rectPage, &wnd, 0x501);
    steps.clear();
    const int nHeight = pLong->GetButtonHeight();
    for (int i = 0; i < nSteps; ++i) {
        const auto t0 = Clock::now();
        plainPage.SetWindowPos(nullptr, rectPage.left, rectPage.top - (i % 20) * nHeight, rectPage.Width(),
                               rectPage.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        plainPage.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        steps.push_back(MsSince(t0));
    }
    fig.plainScrollMs = Median(steps);
    fig.plainScrollP95Ms = bench::Quantile(steps, 0.95);
    plainPage.DestroyWindow();
    DestroyOutlook(s);
}

void PrintOutlook(const char* look, const OutlookFigures& fig)
{
    std::printf("Outlook bar (%s): 8 pages, one of 200 buttons     median / p95 ms   (target)\n", look);
    std::printf("  page switch by a click, with repaint           %8.3f / %.3f   (<= 8)\n", fig.switchMs, fig.switchP95Ms);
    std::printf("  plain: hide one child, show another            %8.3f / %.3f\n", fig.plainSwitchMs, fig.plainSwitchP95Ms);
    std::printf("  scroll step, with repaint                      %8.3f / %.3f   (<= 2)\n", fig.scrollMs, fig.scrollP95Ms);
    std::printf("  plain: move a child by a button, repaint       %8.3f / %.3f\n", fig.plainScrollMs, fig.plainScrollP95Ms);
    std::printf("  %d switches: live windows after first / last %d / %d\n", fig.nSwitches, fig.leaks.windowsFirst,
                fig.leaks.windowsLast);
    std::printf("  GDI objects after first / last                 %d / %d   (equal)\n", fig.leaks.gdiFirst,
                fig.leaks.gdiLast);
    std::printf("  resident memory growth, MB                     %.2f\n", fig.leaks.memGrowthMb);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Args args = bench::ParseArgs(argc, argv);
    const int nSwitches = args.Count(0, 1000, 4);
    const int nSteps = args.Count(1, 400, 4);

    LumbrResources_toolkit();
    PlatformRegisterStandardControls();
    CWinApp app(L"panes_layout_outlook");
    app.InitApplication();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();

    struct Look {
        const char* name;
        CRuntimeClass* pClass;
    } looks[] = {{"XP", RUNTIME_CLASS(CVizoVisualManagerXP)}, {"blue", RUNTIME_CLASS(CVizoVisualManager2016)}};
    std::printf("Outlook bar layout: screen %d x %d\n", kWidth, kHeight);
    for (const Look& look : looks) {
        if (look.pClass == RUNTIME_CLASS(CVizoVisualManager2016))
            CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
        CVizoVisualManager::SetActiveClass(look.pClass);
        OutlookFigures fig;
        MeasureOutlook(nSwitches, nSteps, fig);
        PrintOutlook(look.name, fig);
        CVizoVisualManager::DestroyActive(FALSE);
    }
    return 0;
}
