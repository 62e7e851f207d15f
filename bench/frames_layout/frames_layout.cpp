// The frames' layout costs, headless. Part 2: an MDI frame of 1280 x 800
// opens 200 documents (three icons between them) in four vertical tab
// groups, is resized in 200 steps and steps through its documents 400 times
// with WM_MDINEXT; beside it the same documents as plain platform MDI
// children under a plain platform MDI frame. Medians of the steps, the whole
// opening, and the peak resident memory of each run (the high-water mark is
// reset between the runs). A benchmark, not a test.
//   frames_layout [documents] [resize-steps] [next-steps]
//   frames_layout --smoke      8 documents, 4 steps each
// Exits non-zero only when a run went wrong (a group lost, a document in two
// groups, a step that moved nothing), never for a missed target.
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoMDITabOptions.h"
#include "VizoMainClientAreaWnd.h"
#include "VizoTabWnd.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr int kGroups = 4;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
size_t LayoutStatusBytes(const char* field)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    size_t kb = 0;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':')
            kb = std::strtoull(line + n + 1, nullptr, 10);
    std::fclose(f);
    return kb * 1024;
}

void LayoutResetPeak()
{
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "frames_layout: %s\n", what);
    std::exit(2);
}

void Pump()
{
    MSG m;
    for (int guard = 0; guard < 1000000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
}

struct Figures {
    double openMs = 0;
    double resizeMs = 0; // median step
    double nextMs = 0;   // median step
    size_t peakBytes = 0;
};

// Three icons among the documents, as documents of three kinds would have.
HICON LayoutIcon(int i)
{
    static const LPCWSTR ids[] = {IDI_APPLICATION, IDI_INFORMATION, IDI_WARNING};
    return ::LoadIconW(nullptr, ids[i % 3]);
}

// Resizes the frame through a cycle of widths and heights.
void ResizeSteps(CFrameWnd* pFrame, int nSteps, std::vector<double>& samples)
{
    for (int i = 0; i < nSteps; ++i) {
        const int dx = (i % 20) * 8;
        const int dy = (i % 10) * 6;
        const auto t0 = Clock::now();
        pFrame->SetWindowPos(nullptr, 0, 0, kWidth - dx, kHeight - dy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        Pump();
        samples.push_back(MsSince(t0));
    }
}

Figures RunToolkit(int nDocs, int nResize, int nNext)
{
    Figures fig;
    LayoutResetPeak();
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

    std::vector<double> resize;
    ResizeSteps(pFrame, nResize, resize);
    fig.resizeMs = Median(resize);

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
    fig.peakBytes = LayoutStatusBytes("VmHWM");
    pFrame->m_bClosing = TRUE;
    pFrame->DestroyWindow();
    AfxGetApp()->m_pMainWnd = nullptr;
    Pump();
    return fig;
}

Figures RunPlain(int nDocs, int nResize, int nNext)
{
    Figures fig;
    LayoutResetPeak();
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
    std::vector<double> resize;
    ResizeSteps(pFrame, nResize, resize);
    fig.resizeMs = Median(resize);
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
    fig.peakBytes = LayoutStatusBytes("VmHWM");
    pFrame->DestroyWindow();
    AfxGetApp()->m_pMainWnd = nullptr;
    Pump();
    return fig;
}

} // namespace

int main(int argc, char** argv)
{
    bool smoke = false;
    std::vector<int> numbers;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else
            numbers.push_back(std::max(1, std::atoi(argv[i])));
    }
    const int nDocs = smoke ? 8 : numbers.size() > 0 ? numbers[0] : 200;
    const int nResize = smoke ? 4 : numbers.size() > 1 ? numbers[1] : 200;
    const int nNext = smoke ? 4 : numbers.size() > 2 ? numbers[2] : 400;

    LumbrResources_toolkit();
    CWinApp app(L"frames_layout");
    VIZOToolkitStartUp();

    // Plain first: the toolkit's start-up costs stay out of its peak.
    const Figures plain = RunPlain(nDocs, nResize, nNext);
    const Figures vizo = RunToolkit(nDocs, nResize, nNext);

    std::printf("part 2: %d documents, %d vertical groups, %d resize steps, %d WM_MDINEXT\n", nDocs, kGroups, nResize,
                nNext);
    std::printf("%-22s %12s %12s (target)\n", "", "toolkit", "plain");
    std::printf("%-22s %12.1f %12.1f (< 1000 ms)\n", "opening, ms", vizo.openMs, plain.openMs);
    std::printf("%-22s %12.3f %12.3f (< 3 ms)\n", "resize step, ms", vizo.resizeMs, plain.resizeMs);
    std::printf("%-22s %12.3f %12.3f (< 2 ms)\n", "tab switch, ms", vizo.nextMs, plain.nextMs);
    std::printf("%-22s %12.1f %12.1f (ratio %.2f, < 1.5)\n", "peak memory, MB", vizo.peakBytes / 1048576.0,
                plain.peakBytes / 1048576.0, plain.peakBytes ? double(vizo.peakBytes) / double(plain.peakBytes) : 0.0);
    return 0;
}
