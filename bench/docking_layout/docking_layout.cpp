// The docking core's costs, headless, on a 1920 x 1080 screen: a frame of
// 1920 x 1080 with a 120-pixel top bar, 12 stand-in toolbars in 4 rows, 30
// panes in 6 edge groups (5 panes each, nested 4 deep: 24 inner sliders),
// 4 auto-hidden panes and 6 floating panes asked to join in two groups of
// three (the printout counts the floating frames).
// Layout: one RecalcLayout pass beside one DeferWindowPos batch that sets
// the same rectangles (medians of many), the same pass and batch when the
// frame's width changes by one step, and a 200-step resize of the frame with
// a synchronous repaint of everything in each step.
// Dragging: a floating pane dragged by its caption across the frame in 300
// pointer steps in smart-docking mode (markers, the expected place and the
// place marker, the frame moving); an inner slider dragged in 100 steps; a
// 12-step slide-out of an auto-hidden pane on the real clock; 1,000 cycles
// of floating and docking a pane back, with the live windows, GDI objects
// and resident memory after the first and the last.
// A benchmark, not a test.
//   docking_layout [resize-steps] [drag-steps] [cycles]
//   docking_layout --smoke      4 steps, 4 cycles
// Exits non-zero only when a run went wrong (a pane lost its home, the
// drag never docked, a slider that moved nothing), never for a missed target.
#include "BenchFrameLoop.h"
#include "BenchWindows.h"
#include "VizoAutoHideButton.h"
#include "VizoAutoHideToolBar.h"
#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoMiniFrameWnd.h"
#include "VizoMultiMiniFrameWnd.h"
#include "VizoSlider.h"
#include "VizoSmartDockingManager.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

using bench::Clock;
using bench::Median;
using bench::MsSince;
using bench::Pump;

double Max(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// The 95th percentile: on a shared machine the maximum is often one step
// the scheduler held up; this shows whether slow steps are the rule.
double P95(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[(v.size() - 1) * 95 / 100];
}

[[noreturn]] void Fail(const char* what, const std::string& why = "")
{
    std::fprintf(stderr, "docking_layout: %s %s\n", what, why.c_str());
    std::exit(2);
}

// A fixed-size bar: the top bar and the stand-in toolbars.
class CBenchFixedBar : public CVizoControlBar {
public:
    CSize m_size = CSize(160, 26);
    CSize CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) override { return m_size; }
};

class CBenchFrame : public CVizoFrameWnd {
public:
    std::vector<std::unique_ptr<CBenchFixedBar>> m_bars;
    std::vector<std::unique_ptr<CVizoDockingControlBar>> m_panes;
    // Sizing with the lock held leaves the layout to the caller.
    void LockLayout(BOOL bLock) { m_bInRecalcLayout = bLock; }
};

class CBenchView : public CView {
public:
    void OnDraw(CDC* pDC) override
    {
        CRect r;
        GetClientRect(r);
        pDC->FillSolidRect(r, RGB(236, 236, 228));
    }
};

CBenchFixedBar* AddBar(CBenchFrame* pFrame, UINT nID, CSize size)
{
    auto bar = std::make_unique<CBenchFixedBar>();
    bar->m_size = size;
    if (!bar->CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(CPoint(0, 0), size), pFrame,
                               nID))
        Fail("a bar was not made");
    bar->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    pFrame->m_bars.push_back(std::move(bar));
    return pFrame->m_bars.back().get();
}

CVizoDockingControlBar* AddPane(CBenchFrame* pFrame, UINT nID, DWORD dwAlign)
{
    auto pane = std::make_unique<CVizoDockingControlBar>();
    wchar_t szName[32];
    std::swprintf(szName, 32, L"Pane %u", nID);
    if (!pane->CreateInRect(szName, pFrame, CRect(0, 0, 220, 200), TRUE, nID,
                            WS_CHILD | WS_VISIBLE | CBRS_VIZO_FLOAT_MULTI | dwAlign, 0x20, 15))
        Fail("a pane was not made");
    pane->EnableDocking(0xF000);
    pFrame->m_panes.push_back(std::move(pane));
    return pFrame->m_panes.back().get();
}

std::string Check(CBenchFrame* pFrame)
{
    try {
        return pFrame->GetDockManager().CheckInvariants();
    } catch (...) {
        return "the check threw";
    }
}

// The whole scene. Ids: bars 600+, panes 7000+.
CBenchFrame* BuildScene(CVizoDockingControlBar*& pFloatingPane, CVizoDockingControlBar*& pAutoHidden,
                        CVizoDockingControlBar*& pCyclePane)
{
    auto* pFrame = new CBenchFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, kWidth, kHeight)))
        Fail("the frame was not made");
    AfxGetApp()->m_pMainWnd = pFrame;
    auto* pView = new CBenchView; // deletes itself with its window
    pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    pFrame->SetActiveView(pView, FALSE);
    pFrame->EnableDocking(0xF000);
    pFrame->EnableAutoHideBars(0xF000, FALSE);

    // The top bar, then 12 toolbars: two rows at the top, two at the bottom.
    pFrame->DockControlBar(AddBar(pFrame, 600, CSize(kWidth - 20, 120)));
    UINT nBar = 601;
    for (int row = 0; row < 4; ++row) {
        const UINT nDockBar = row < 2 ? VIZO_IDW_DOCKBAR_TOP : VIZO_IDW_DOCKBAR_BOTTOM;
        CBenchFixedBar* pFirst = AddBar(pFrame, nBar++, CSize(260, 26));
        pFrame->DockControlBar(pFirst, nDockBar);
        CRect rect;
        pFirst->GetWindowRect(rect);
        for (int k = 1; k < 3; ++k) {
            CBenchFixedBar* pNext = AddBar(pFrame, nBar++, CSize(200, 26));
            rect.OffsetRect(rect.Width() + 4, 0);
            rect.right = rect.left + 200;
            pFrame->DockControlBar(pNext, nDockBar, rect);
        }
    }

    // Six edge groups of five panes, each pane docked beside the one before,
    // turning each time: four levels of nesting, four inner sliders a group.
    const DWORD sides[6] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP,
                            CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    UINT nPane = 7000;
    for (DWORD dwSide : sides) {
        CVizoDockingControlBar* pPrev = AddPane(pFrame, nPane++, dwSide);
        pFrame->DockControlBar(pPrev);
        const bool bVertical = dwSide == CBRS_ALIGN_LEFT || dwSide == CBRS_ALIGN_RIGHT;
        for (int k = 1; k < 5; ++k) {
            CVizoDockingControlBar* pNext = AddPane(pFrame, nPane++, dwSide);
            const DWORD dwAlong = bVertical ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_RIGHT;
            const DWORD dwAcross = bVertical ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_BOTTOM;
            if (!pNext->DockNextToPane(pPrev, k % 2 == 1 ? dwAlong : dwAcross))
                Fail("a pane did not dock beside another");
            pPrev = pNext;
        }
    }

    // Four auto-hidden panes, one a side.
    for (DWORD dwSide : {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM}) {
        CVizoDockingControlBar* p = AddPane(pFrame, nPane++, dwSide);
        pFrame->DockControlBar(p);
        if (p->SetAutoHideMode(TRUE, dwSide, nullptr, FALSE) == nullptr)
            Fail("a pane did not auto-hide");
        pAutoHidden = p;
    }

    // Two floating groups of three panes.
    for (int g = 0; g < 2; ++g) {
        CVizoMultiMiniFrameWnd* pGroup = nullptr;
        for (int k = 0; k < 3; ++k) {
            CVizoDockingControlBar* p = AddPane(pFrame, nPane++, CBRS_ALIGN_LEFT);
            const CRect rect(500 + 500 * g + 60 * k, 400 + 40 * k, 700 + 500 * g + 60 * k, 650 + 40 * k);
            if (!p->FloatControlBar(rect, VIZO_DM_UNKNOWN, TRUE))
                Fail("a pane did not float");
            auto* pMini = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, p->GetParentMiniFrame());
            if (pMini == nullptr)
                Fail("a floating pane has no multi mini frame");
            if (pGroup == nullptr)
                pGroup = pMini;
            else
                pGroup->AddMiniFrame(pMini, 1);
            pFloatingPane = p;
        }
    }
    pCyclePane = pFrame->m_panes[3].get();
    pFrame->RecalcLayout();
    Pump();
    if (const std::string why = Check(pFrame); !why.empty())
        Fail("the scene breaks the dock manager's check:", why);
    return pFrame;
}

struct WindowPlace {
    HWND hWnd;
    CRect rect; // in the parent's client coordinates
};

// Every visible child of the frame and where it is.
std::vector<WindowPlace> FramePlaces(CWnd* pFrame)
{
    std::vector<WindowPlace> places;
    for (HWND h = ::GetWindow(pFrame->GetSafeHwnd(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(h))
            continue;
        CRect r;
        ::GetWindowRect(h, &r);
        pFrame->ScreenToClient(&r);
        places.push_back({h, r});
    }
    return places;
}

void SetPlaces(const std::vector<WindowPlace>& places)
{
    HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(places.size()));
    for (const WindowPlace& p : places)
        hdwp = ::DeferWindowPos(hdwp, p.hWnd, nullptr, p.rect.left, p.rect.top, p.rect.Width(), p.rect.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    ::EndDeferWindowPos(hdwp);
}

CPoint CaptionPointOf(CVizoMiniFrameWnd* pMini)
{
    CRect r;
    pMini->GetWindowRect(&r);
    return CPoint(r.left + 40, r.top + 4 + pMini->GetCaptionHeight() / 2);
}

struct Figures {
    double passMs = 0, batchMs = 0;         // unchanged layout
    double passStepMs = 0, batchStepMs = 0; // one width step
    double resizeMs = 0, resizeP95Ms = 0, resizeMaxMs = 0; // layout and repaint
    double dragMs = 0, dragP95Ms = 0, dragMaxMs = 0;
    int nMarkersSeen = 0;
    double sliderMs = 0, sliderMaxMs = 0;
    double slideOutMs = 0;
    int nSlideSteps = 0;
    bench::LeakWatch leaks;
    int nCycles = 0;
};

void MeasureLayout(CBenchFrame* pFrame, int nResize, int nSamples, Figures& fig)
{
    CVizoDockManager& dm = pFrame->GetDockManager();
    (void)dm;
    // Unchanged: a pass and a batch of the same rectangles.
    std::vector<double> pass, batch;
    for (int i = 0; i < nSamples; ++i) {
        auto t0 = Clock::now();
        pFrame->RecalcLayout();
        pass.push_back(MsSince(t0));
    }
    const std::vector<WindowPlace> placesA = FramePlaces(pFrame);
    for (int i = 0; i < nSamples; ++i) {
        auto t0 = Clock::now();
        SetPlaces(placesA);
        batch.push_back(MsSince(t0));
    }
    fig.passMs = Median(pass);
    fig.batchMs = Median(batch);

    // One width step: the pass that follows a frame 8 pixels narrower or
    // wider (the frame's own WM_SIZE layout kept out by sizing it with the
    // layout locked), and the batch that moves every window between the two
    // layouts' rectangles.
    pFrame->SetWindowPos(nullptr, 0, 0, kWidth - 8, kHeight, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    Pump();
    const std::vector<WindowPlace> placesB = FramePlaces(pFrame);
    pFrame->SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    Pump();
    std::vector<double> passStep, batchStep;
    for (int i = 0; i < nSamples; ++i) {
        const int cx = i % 2 == 0 ? kWidth - 8 : kWidth;
        pFrame->LockLayout(TRUE); // the size change alone
        pFrame->SetWindowPos(nullptr, 0, 0, cx, kHeight, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        pFrame->LockLayout(FALSE);
        auto t0 = Clock::now();
        pFrame->RecalcLayout();
        passStep.push_back(MsSince(t0));
    }
    for (int i = 0; i < nSamples; ++i) {
        auto t0 = Clock::now();
        SetPlaces(i % 2 == 0 ? placesB : placesA);
        batchStep.push_back(MsSince(t0));
    }
    pFrame->SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    Pump();
    fig.passStepMs = Median(passStep);
    fig.batchStepMs = Median(batchStep);

    // The frame resized in steps with a synchronous repaint.
    std::vector<double> resize;
    int cx = kWidth, cy = kHeight, dir = -1;
    for (int i = 0; i < nResize; ++i) {
        const int d = 1 + (i * 5) % 8;
        if (cx + dir * d < 1300 || cx + dir * d > kWidth)
            dir = -dir;
        cx += dir * d;
        cy = kHeight - (i % 10) * 4;
        const auto t0 = Clock::now();
        pFrame->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        ::RedrawWindow(pFrame->GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        resize.push_back(MsSince(t0));
    }
    pFrame->SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    Pump();
    fig.resizeMs = Median(resize);
    fig.resizeP95Ms = P95(resize);
    fig.resizeMaxMs = Max(resize);
    if (const std::string why = Check(pFrame); !why.empty())
        Fail("resizing broke the layout:", why);
}

void DragAcross(CBenchFrame* pFrame, CVizoDockingControlBar* pPane, int nSteps, Figures& fig)
{
    CVizoDockManager::SetDockMode(VIZO_DT_SMART);
    // A lone floating pane of its own.
    if (!pPane->FloatControlBar(CRect(300, 300, 520, 520), VIZO_DM_UNKNOWN, TRUE))
        Fail("the dragged pane did not float");
    Pump();
    CVizoMiniFrameWnd* pMini = pPane->GetParentMiniFrame();
    if (pMini == nullptr)
        Fail("the dragged pane has no frame");
    const CPoint ptStart = CaptionPointOf(pMini);
    PlatformTestMouseMove(ptStart.x, ptStart.y);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, true, ptStart.x, ptStart.y);
    Pump();
    CVizoSmartDockingManager* pSD = pFrame->GetDockManager().GetSmartDockingManager();
    std::vector<double> steps;
    // A zigzag over the whole frame: across the edge groups and the view.
    for (int i = 1; i <= nSteps; ++i) {
        const int x = 60 + (i * 1800 / nSteps);
        const int y = 200 + ((i / 25) % 2 == 0 ? (i % 25) * 30 : (25 - i % 25) * 30);
        const auto t0 = Clock::now();
        PlatformTestMouseMove(x, y);
        Pump();
        steps.push_back(MsSince(t0));
        if (pSD != nullptr && pSD->GetHighlightedMarkerNo() != -1)
            ++fig.nMarkersSeen;
    }
    fig.dragMs = Median(steps);
    fig.dragP95Ms = P95(steps);
    fig.dragMaxMs = Max(steps);
    // Back to the frame's centre group's left marker is not needed: Esc
    // ends the drag, and the pane docks back by program.
    PlatformTestKey(VK_ESCAPE, true);
    PlatformTestKey(VK_ESCAPE, false);
    Pump();
    CPoint pt;
    ::GetCursorPos(&pt);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();
    if (pPane->IsFloating())
        pPane->DockToRecentPlace();
    Pump();
    if (const std::string why = Check(pFrame); !why.empty())
        Fail("the drag broke the layout:", why);
}

void DragSlider(CBenchFrame* pFrame, int nSteps, Figures& fig)
{
    // The inner slider below the first pane of the left group.
    CVizoDockingControlBar* pUpper = pFrame->m_panes[0].get();
    CRect rectUpper;
    pUpper->GetWindowRect(rectUpper);
    const CPoint pt(rectUpper.CenterPoint().x, rectUpper.bottom + 3);
    auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, CWnd::FromHandle(::WindowFromPoint(pt)));
    if (pSlider == nullptr)
        Fail("no slider below the first pane");
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    Pump();
    std::vector<double> steps;
    for (int i = 1; i <= nSteps; ++i) {
        const auto t0 = Clock::now();
        PlatformTestMouseMove(pt.x, pt.y + (i % 40) * 2);
        Pump();
        steps.push_back(MsSince(t0));
    }
    PlatformTestMouseMove(pt.x, pt.y + 40);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y + 40);
    Pump();
    CRect rectAfter;
    pUpper->GetWindowRect(rectAfter);
    if (rectAfter.bottom == rectUpper.bottom)
        Fail("the slider moved nothing");
    fig.sliderMs = Median(steps);
    fig.sliderMaxMs = Max(steps);
}

void SlideOut(CVizoDockingControlBar* pPane, Figures& fig)
{
    const auto t0 = Clock::now();
    pPane->Slide(TRUE, TRUE);
    while (pPane->IsSliding() && MsSince(t0) < 2000) {
        MSG m;
        ::GetMessageW(&m, nullptr, 0, 0);
        ::TranslateMessage(&m);
        ::DispatchMessageW(&m);
    }
    fig.slideOutMs = MsSince(t0);
    fig.nSlideSteps = pPane->GetSlideStepCount();
    if (!pPane->IsWindowVisible())
        Fail("the auto-hidden pane did not slide out");
    pPane->Slide(FALSE, FALSE);
    Pump();
}

void FloatDockCycles(CBenchFrame* pFrame, CVizoDockingControlBar* pPane, int nCycles, Figures& fig)
{
    for (int i = 0; i < nCycles; ++i) {
        if (!pPane->FloatControlBar(CRect(400, 300, 620, 520), VIZO_DM_UNKNOWN, TRUE))
            Fail("a cycle did not float");
        Pump();
        if (!pPane->DockToRecentPlace())
            Fail("a cycle did not dock back");
        Pump();
        if (i == 0)
            fig.leaks.First();
    }
    fig.leaks.Last();
    fig.nCycles = nCycles;
    if (const std::string why = Check(pFrame); !why.empty())
        Fail("the cycles broke the layout:", why);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Args args = bench::ParseArgs(argc, argv);
    const bool smoke = args.smoke;
    const int nResize = args.Count(0, 200, 4);
    const int nDrag = args.Count(1, 300, 4);
    const int nCycles = args.Count(2, 1000, 4);

    LumbrResources_toolkit();
    PlatformRegisterStandardControls();
    CWinApp app(L"docking_layout");
    app.InitApplication();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));

    CVizoDockingControlBar* pFloating = nullptr;
    CVizoDockingControlBar* pAutoHidden = nullptr;
    CVizoDockingControlBar* pCycle = nullptr;
    CBenchFrame* pFrame = BuildScene(pFloating, pAutoHidden, pCycle);
    int nInner = 0;
    for (HWND h = ::GetWindow(pFrame->GetSafeHwnd(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, CWnd::FromHandlePermanent(h)); pSlider && !pSlider->IsDefault())
            ++nInner;

    Figures fig;
    // Medians of a hundred samples; the smoke run only keeps the paths working.
    MeasureLayout(pFrame, nResize, smoke ? 4 : 100, fig);
    DragAcross(pFrame, pFrame->m_panes[12].get(), nDrag, fig);
    DragSlider(pFrame, smoke ? 4 : 100, fig);
    SlideOut(pAutoHidden, fig);
    FloatDockCycles(pFrame, pCycle, nCycles, fig);

    std::printf("docking layout: frame %d x %d, top bar 120 px, %zu bars, %zu panes, %d inner sliders, "
                "%zu floating frames\n",
                kWidth, kHeight, pFrame->m_bars.size(), pFrame->m_panes.size(), nInner,
                pFrame->GetDockManager().GetMiniFrames().size());
    std::printf("layout                                   measured   (target)\n");
    std::printf("RecalcLayout, unchanged, ms              %8.3f   (<= 2)\n", fig.passMs);
    std::printf("DeferWindowPos batch, same rects, ms     %8.3f   (pass <= 3x: %.2fx)\n", fig.batchMs,
                fig.batchMs > 0 ? fig.passMs / fig.batchMs : 0.0);
    std::printf("RecalcLayout after an 8-px width step    %8.3f   (<= 2)\n", fig.passStepMs);
    std::printf("DeferWindowPos batch, same step, ms      %8.3f   (pass <= 3x: %.2fx)\n", fig.batchStepMs,
                fig.batchStepMs > 0 ? fig.passStepMs / fig.batchStepMs : 0.0);
    std::printf("resize step with repaint, median/p95/max ms  %8.3f / %.3f / %.3f   (<= 16)\n", fig.resizeMs,
                fig.resizeP95Ms, fig.resizeMaxMs);
    std::printf("dragging\n");
    std::printf("smart-docking drag step, median/p95/max ms   %8.3f / %.3f / %.3f   (<= 2; %d of %d steps over a "
                "marker)\n",
                fig.dragMs, fig.dragP95Ms, fig.dragMaxMs, fig.nMarkersSeen, nDrag);
    std::printf("slider drag step, median/max ms          %8.3f / %.3f   (<= 1)\n", fig.sliderMs, fig.sliderMaxMs);
    std::printf("slide-out, ms (%d steps)                 %8.3f   (<= 100)\n", fig.nSlideSteps, fig.slideOutMs);
    std::printf("float-dock cycles                        %8d\n", fig.nCycles);
    std::printf("  live windows after first / last        %8d / %d\n", fig.leaks.windowsFirst, fig.leaks.windowsLast);
    std::printf("  GDI objects after first / last         %8d / %d\n", fig.leaks.gdiFirst, fig.leaks.gdiLast);
    std::printf("  resident memory growth, MB             %8.2f   (< 2)\n", fig.leaks.memGrowthMb);

    pFrame->DestroyWindow();
    AfxGetApp()->m_pMainWnd = nullptr;
    Pump();
    return 0;
}
