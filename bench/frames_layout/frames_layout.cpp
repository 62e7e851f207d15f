// The frames' layout costs, headless, on a 1920 x 1080 screen.
// Part 1: the application's window as the user drags its right border: an
// SDI frame in the XP look with the ribbon's bar on top, a docking pane on
// the right and a form view of forty controls; 500 steps of 1 to 8 pixels,
// each a resize as the sizing loop makes it followed by a synchronous
// repaint of the frame and everything in it; beside it the same view in a
// plain platform frame. Median step.
// Part 2: an MDI frame of 1280 x 800
// opens 200 documents (three icons between them) in four vertical tab
// groups, is resized in 200 steps and steps through its documents 400 times
// with WM_MDINEXT; beside it the same documents as plain platform MDI
// children under a plain platform MDI frame. Medians of the steps, the whole
// opening, and the peak resident memory of each run (the high-water mark is
// reset between the runs). A benchmark, not a test.
//   frames_layout [documents] [resize-steps] [next-steps] [drag-steps]
//   frames_layout --smoke      8 documents, 4 steps each
//   frames_layout --toolkit-only ...   leaves out the plain runs (profiling)
// Exits non-zero only when a run went wrong (a group lost, a document in two
// groups, a step that moved nothing), never for a missed target.
#include "BenchFrameLoop.h"
#include "BenchProcessMemory.h"
#include "VizoDockingControlBar.h"
#include "VizoRibbonElements.h"
#include "VizoFormView.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoMDITabOptions.h"
#include "VizoMainClientAreaWnd.h"
#include "VizoTabWnd.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"
#include "VizoFormViewTestIds.h"

#include "AfxWin.h"
#include "LumbrResources_frames_formtest.h"
#include "LumbrResources_toolkit.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr int kGroups = 4;

using bench::Clock;
using bench::Median;

double Percentile95(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, (v.size() * 95 + 99) / 100 - 1)];
}
using bench::MsSince;
using bench::Pump;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "frames_layout: %s\n", what);
    std::exit(2);
}

struct Figures {
    double openMs = 0;
    double resizeMs = 0; // median step
    double resizeP95Ms = 0;
    double resizeCpuMs = 0; // median step, this thread's processor time
    double nextMs = 0;   // median step
    size_t peakBytes = 0;
    int maxGroupImages = 0; // the most images one group's list holds
};

// Three icons among the documents, as documents of three kinds would have.
HICON LayoutIcon(int i)
{
    static const LPCWSTR ids[] = {IDI_APPLICATION, IDI_INFORMATION, IDI_WARNING};
    return ::LoadIconW(nullptr, ids[i % 3]);
}

// This thread's processor time: on a loaded machine the wall clock also
// counts the time other programs held the processor.
double ThreadCpuMs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1.0e6;
}

// Resizes the frame through a cycle of widths and heights.
void ResizeSteps(CFrameWnd* pFrame, int nSteps, std::vector<double>& samples, std::vector<double>& cpuSamples)
{
    for (int i = 0; i < nSteps; ++i) {
        const int dx = (i % 20) * 8;
        const int dy = (i % 10) * 6;
        const double cpu0 = ThreadCpuMs();
        const auto t0 = Clock::now();
        pFrame->SetWindowPos(nullptr, 0, 0, kWidth - dx, kHeight - dy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        Pump();
        samples.push_back(MsSince(t0));
        cpuSamples.push_back(ThreadCpuMs() - cpu0);
    }
}

Figures RunToolkit(int nDocs, int nResize, int nNext)
{
    Figures fig;
    BenchResetPeak();
    auto* pFrame = new CVizoMDIFrameWnd; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, kWidth, kHeight)))
        Fail("the MDI frame was not made");
    AfxGetApp()->m_pMainWnd = pFrame;
    CVizoMDITabOptions options;
    options.m_bShowIcons = 1;
    pFrame->EnableMDITabbedGroups(TRUE, options);
    CVizoMainClientAreaWnd& client = pFrame->GetClientAreaWnd();

    const auto tOpen = Clock::now();
    for (int i = 0; i < nDocs; ++i) {
        auto* pDoc = new CVizoMDIChildWnd;
        wchar_t szTitle[32];
        std::swprintf(szTitle, 32, L"Document %d", i + 1);
        if (!pDoc->Create(nullptr, szTitle, WS_CHILD | WS_VISIBLE, CFrameWnd::rectDefault, pFrame))
            Fail("a document was not made");
        pDoc->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LayoutIcon(i)));
        pFrame->MDIActivate(pDoc);
    }
    client.UpdateMDITabbedGroups(FALSE);
    // Four vertical groups, a quarter of the documents each.
    for (int g = 1; g < kGroups; ++g) {
        CVizoTabWnd* pSource = client.GetTabGroups().front();
        CRect rect;
        client.GetTabGroups().back()->GetWindowRect(rect);
        rect.left = rect.right - rect.Width() / 2;
        CVizoTabWnd* pNew = client.CreateNewTabGroup(client.GetTabGroups().back(), rect, TRUE);
        if (pNew == nullptr)
            Fail("a tab group was not made");
        for (int k = 0; k < nDocs / kGroups && pSource->GetTabsNum() > 1; ++k)
            if (!client.MoveToTabGroup(pSource, pNew, pSource->GetTabsNum() - 1))
                Fail("a document did not move");
    }
    Pump();
    fig.openMs = MsSince(tOpen);
    CString strWhy;
    if (client.GetTabGroups().size() != kGroups || !client.CheckInvariants(&strWhy))
        Fail("the groups are not as opened");
    for (CVizoTabWnd* pGroup : client.GetTabGroups())
        if (CImageList* pList = pGroup->GetImageList())
            fig.maxGroupImages = std::max(fig.maxGroupImages, pList->GetImageCount());

    std::vector<double> resize, resizeCpu;
    ResizeSteps(pFrame, nResize, resize, resizeCpu);
    fig.resizeMs = Median(resize);
    fig.resizeP95Ms = Percentile95(resize);
    fig.resizeCpuMs = Median(resizeCpu);

    std::vector<double> next;
    for (int i = 0; i < nNext; ++i) {
        CVizoTabWnd* pGroup = client.FindActiveGroup();
        CWnd* pBefore = pGroup != nullptr ? pGroup->GetActiveWnd() : nullptr;
        const auto t0 = Clock::now();
        client.SendMessage(WM_MDINEXT, reinterpret_cast<WPARAM>(pBefore ? pBefore->GetSafeHwnd() : nullptr), 0);
        Pump();
        next.push_back(MsSince(t0));
        pGroup = client.FindActiveGroup();
        if (pGroup == nullptr || pGroup->GetActiveWnd() == pBefore)
            Fail("a step moved nothing");
    }
    fig.nextMs = Median(next);
    if (!client.CheckInvariants(&strWhy))
        Fail("the groups broke while stepping");
    fig.peakBytes = BenchStatusBytes("VmHWM");
    pFrame->m_bClosing = TRUE;
    pFrame->DestroyWindow();
    AfxGetApp()->m_pMainWnd = nullptr;
    Pump();
    return fig;
}

Figures RunPlain(int nDocs, int nResize, int nNext)
{
    Figures fig;
    BenchResetPeak();
    auto* pFrame = new CMDIFrameWnd;
    if (!pFrame->Create(nullptr, L"Plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, kWidth, kHeight)))
        Fail("the plain MDI frame was not made");
    AfxGetApp()->m_pMainWnd = pFrame;
    const auto tOpen = Clock::now();
    for (int i = 0; i < nDocs; ++i) {
        auto* pDoc = new CMDIChildWnd;
        wchar_t szTitle[32];
        std::swprintf(szTitle, 32, L"Document %d", i + 1);
        if (!pDoc->Create(nullptr, szTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                          pFrame))
            Fail("a plain document was not made");
        pDoc->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LayoutIcon(i)));
        pFrame->MDIActivate(pDoc);
    }
    Pump();
    fig.openMs = MsSince(tOpen);
    std::vector<double> resize, resizeCpu;
    ResizeSteps(pFrame, nResize, resize, resizeCpu);
    fig.resizeMs = Median(resize);
    fig.resizeP95Ms = Percentile95(resize);
    fig.resizeCpuMs = Median(resizeCpu);
    std::vector<double> next;
    for (int i = 0; i < nNext; ++i) {
        CWnd* pBefore = pFrame->MDIGetActive();
        const auto t0 = Clock::now();
        ::SendMessageW(pFrame->m_hWndMDIClient, WM_MDINEXT, reinterpret_cast<WPARAM>(pBefore->GetSafeHwnd()), 0);
        Pump();
        next.push_back(MsSince(t0));
        if (nDocs > 1 && pFrame->MDIGetActive() == pBefore)
            Fail("a plain step moved nothing");
    }
    fig.nextMs = Median(next);
    fig.peakBytes = BenchStatusBytes("VmHWM");
    pFrame->DestroyWindow();
    AfxGetApp()->m_pMainWnd = nullptr;
    Pump();
    return fig;
}


// ---------------------------------------------------------------- part 1

constexpr int kSdiWidth = 1400, kSdiHeight = 900;

class CBenchDoc : public CDocument {
    DECLARE_DYNCREATE(CBenchDoc)
};
IMPLEMENT_DYNCREATE(CBenchDoc, CDocument)

// The forty-control page, themed as the application's view is.
class CBenchFormView : public CVizoFormView {
    DECLARE_DYNCREATE(CBenchFormView)
public:
    CBenchFormView() : CVizoFormView(IDD_VIZO_FORM_TEST) {}
    static inline BOOL s_bThemed = TRUE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CVizoFormView::OnCreate(lpcs) == -1)
            return -1;
        if (s_bThemed)
            EnableVisualManagerStyle(TRUE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CBenchFormView, CVizoFormView)
BEGIN_MESSAGE_MAP(CBenchFormView, CVizoFormView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// The application's frame: the bar on top, the monitor pane on the right.
class CBenchFrame : public CVizoFrameWnd {
    DECLARE_DYNCREATE(CBenchFrame)
public:
    CVizoRibbonBar m_ribbon; // the ribbon's own bar, without its elements
    CVizoDockingControlBar m_pane;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CVizoFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        if (!m_ribbon.Create(this))
            return -1;
        AddControlBar(&m_ribbon);
        // The monitor pane docked on the right through the dock manager, as
        // the application docks it: a 250-pixel strip.
        EnableDocking(0xF000);
        if (!m_pane.CreateInRect(L"Monitor panel", this, CRect(0, 0, 250, 300), TRUE, 3009,
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_RIGHT, 0x20, 15))
            return -1;
        m_pane.EnableDocking(0xF000);
        DockControlBar(&m_pane);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CBenchFrame, CVizoFrameWnd)
BEGIN_MESSAGE_MAP(CBenchFrame, CVizoFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// Opens the document through its template, as the application does, and
// drags the right border: widths step by 1 to 8 pixels, out then back.
double DragBorder(CRuntimeClass* pFrameClass, int nSteps)
{
    CWinApp* pApp = AfxGetApp();
    auto* pTemplate = new CSingleDocTemplate(7000, RUNTIME_CLASS(CBenchDoc), pFrameClass, RUNTIME_CLASS(CBenchFormView));
    pApp->AddDocTemplate(pTemplate);
    // The template itself, not the application's File New: with two
    // templates that would ask the user which one.
    pTemplate->OpenDocumentFile(nullptr);
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pApp->m_pMainWnd);
    if (pFrame == nullptr || pFrame->GetActiveView() == nullptr)
        Fail("the SDI frame or its view was not made");
    pFrame->SetWindowPos(nullptr, 0, 0, kSdiWidth, kSdiHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    pFrame->ShowWindow(SW_SHOW);
    Pump();
    std::vector<double> steps;
    int width = kSdiWidth, direction = 1;
    for (int i = 0; i < nSteps; ++i) {
        const int dx = 1 + (i * 5) % 8;
        if (width + direction * dx > 1900 || width + direction * dx < 900)
            direction = -direction;
        width += direction * dx;
        const auto t0 = Clock::now();
        pFrame->SetWindowPos(nullptr, 0, 0, width, kSdiHeight, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        ::RedrawWindow(pFrame->GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        steps.push_back(MsSince(t0));
    }
    CRect rect;
    pFrame->GetActiveView()->GetWindowRect(rect);
    if (rect.IsRectEmpty())
        Fail("the view lost its place while dragging");
    pFrame->DestroyWindow();
    pApp->m_pMainWnd = nullptr;
    Pump();
    return Median(steps);
}

} // namespace

int main(int argc, char** argv)
{
    // The plain runs take most of the time and none of the interest when profiling.
    bool bToolkitOnly = false;
    std::vector<char*> argvKept;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--toolkit-only") == 0)
            bToolkitOnly = true;
        else
            argvKept.push_back(argv[i]);
    }
    const bench::Args args = bench::ParseArgs(static_cast<int>(argvKept.size()), argvKept.data());
    const int nDocs = args.Count(0, 200, 8);
    const int nResize = args.Count(1, 200, 4);
    const int nNext = args.Count(2, 400, 4);
    const int nDrag = args.Count(3, 500, 4);

    LumbrResources_toolkit();
    LumbrResources_frames_formtest();
    PlatformRegisterStandardControls();
    CWinApp app(L"frames_layout");
    app.InitApplication();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();

    // Part 1, plain frame first, then the toolkit's in the XP look.
    CBenchFormView::s_bThemed = FALSE;
    const double plainDrag = bToolkitOnly ? 0.0 : DragBorder(RUNTIME_CLASS(CFrameWnd), nDrag);
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    CBenchFormView::s_bThemed = TRUE;
    const double vizoDrag = DragBorder(RUNTIME_CLASS(CBenchFrame), nDrag);
    std::printf("part 1: SDI frame %d x %d, ribbon bar, pane docked right, 40-control form view, %d border steps\n",
                kSdiWidth, kSdiHeight, nDrag);
    std::printf("%-22s %12s %12s (target)\n", "", "toolkit", "plain");
    std::printf("%-22s %12.3f %12.3f (< 4 ms; ratio %.2f, < 1.5)\n\n", "drag step, ms", vizoDrag, plainDrag,
                plainDrag > 0 ? vizoDrag / plainDrag : 0.0);

    // Plain first: the toolkit's start-up costs stay out of its peak.
    const Figures plain = bToolkitOnly ? Figures{} : RunPlain(nDocs, nResize, nNext);
    const Figures vizo = RunToolkit(nDocs, nResize, nNext);

    std::printf("part 2: %d documents, %d vertical groups, %d resize steps, %d WM_MDINEXT\n", nDocs, kGroups, nResize,
                nNext);
    std::printf("%-22s %12s %12s (target)\n", "", "toolkit", "plain");
    std::printf("%-22s %12.1f %12.1f (< 1000 ms)\n", "opening, ms", vizo.openMs, plain.openMs);
    std::printf("%-22s %12.3f %12.3f (< 3 ms)\n", "resize step, ms", vizo.resizeMs, plain.resizeMs);
    std::printf("%-22s %12.3f %12.3f\n", "resize step p95, ms", vizo.resizeP95Ms, plain.resizeP95Ms);
    std::printf("%-22s %12.3f %12.3f (processor time of this thread)\n", "resize step cpu, ms", vizo.resizeCpuMs,
                plain.resizeCpuMs);
    std::printf("%-22s %12.3f %12.3f (< 2 ms)\n", "tab switch, ms", vizo.nextMs, plain.nextMs);
    std::printf("%-22s %12d %12s (3)\n", "images per group list", vizo.maxGroupImages, "-");
    std::printf("%-22s %12.1f %12.1f (ratio %.2f, < 1.5)\n", "peak memory, MB", vizo.peakBytes / 1048576.0,
                plain.peakBytes / 1048576.0, plain.peakBytes ? double(vizo.peakBytes) / double(plain.peakBytes) : 0.0);
    return 0;
}
