// Caption MDI tabs with many documents: layout, switching the active tab,
// a drag step, and documents-menu cycles with what they leave behind.
#include "RibbonBench.h"

#include "BenchProcessMemory.h"

#include "VizoFrameImpl.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoRibbonCaptionMDIDocumentsButton.h"
#include "VizoRibbonCaptionMDITab.h"
#include "VizoRibbonCaptionMDITabs.h"
#include "VizoRibbonFrameCaptionBar.h"

#include "DC.h"
#include "WinUser.h"

#include <string>

namespace {

// Fills an MDI frame with documents shown as caption tabs, then times the tab code through direct
// calls and checks what repeated menu cycles leave behind. Setup order matters: the caption bar is
// enabled before it is fetched, and the bar is sized and laid out after the tabs are added. The
// menu part takes window, GDI and memory readings after its first cycle and reports the difference
// at the end. The two counting helpers supply the window figure, one walking the children of a
// window and the other the top-level windows.
int CaptionTabsBenchWindowsBelow(HWND hParent)
{
    int n = 0;
    // A window without children yields null at once and ends the recursion; otherwise each child
    // counts as 1 plus its own subtree.
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        n += 1 + CaptionTabsBenchWindowsBelow(h);
    return n;
}

// Counts nested windows too, so a leaked child shows up as well as a leaked popup. Two top-level
// windows, one of them with three children and one grandchild, give 1 + 5 = 6.
int CaptionTabsBenchLiveWindows()
{
    int n = 0;
    ::EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            *reinterpret_cast<int*>(l) += 1 + CaptionTabsBenchWindowsBelow(h);
            // Continues the enumeration; FALSE would stop it at the first window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&n));
    return n;
}

} // namespace

RIBBON_BENCH_SECTION(captiontabs)
{
    const char* kSection = "captiontabs";
    const int nDocs = ctx.Scale(200, 20);
    auto* pFrame = new CVizoMDIFrameWnd; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1600, 900)))
        ribbon_bench::Fail(kSection, "no frame");
    pFrame->GetFrameImpl().EnableCaptionBar(TRUE);
    CVizoRibbonFrameCaptionBar* pBar = pFrame->GetFrameImpl().GetCaptionBar();
    if (pBar == nullptr || !pBar->EnableCaptionMDITabs(TRUE))
        ribbon_bench::Fail(kSection, "no caption tabs");
    CVizoRibbonCaptionMDITabs* pTabs = pBar->GetCaptionMDITabs();
    pTabs->SetOwner(CWnd::FromHandle(pFrame->m_hWndMDIClient));
    for (int i = 0; i < nDocs; ++i) {
        auto* pDoc = new CVizoMDIChildWnd;
        const std::wstring title = L"Document " + std::to_wstring(i + 1) + L".eml";
        if (!pDoc->Create(nullptr, title.c_str(), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                          pFrame))
            ribbon_bench::Fail(kSection, "no document");
        pTabs->AddTab(pDoc, title.c_str());
    }
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    ::SetWindowPos(pBar->GetSafeHwnd(), HWND_TOP, 0, 0, rectClient.Width(), pBar->CalcFixedLayout(FALSE, TRUE).cy,
                   SWP_NOACTIVATE);
    // The bar was sized by hand just above, so its contents are laid out explicitly before
    // anything is measured.
    pBar->RecalcBarLayout();
    bench::Pump();
    // Starting on tab 0 makes the first timed switch, to tab 1, a real change.
    pTabs->SetActiveTab(0);
    bench::Pump();

    const int nRuns = ctx.Scale(20, 3);
    std::vector<double> layout, switches, drags;
    CClientDC dc(pBar);
    // The layout is called directly below with this DC, so the bar's font has to be selected here
    // for text to be measured in it. It is put back before the DC goes away.
    CFont* pOldFont = dc.SelectObject(CFont::FromHandle(pBar->GetFont()));
    for (int i = 0; i < nRuns; ++i) {
        const auto t0 = bench::Clock::now();
        pTabs->OnAfterChangeRect(&dc);
        layout.push_back(bench::MsSince(t0));
    }
    dc.SelectObject(pOldFont);
    for (int i = 0; i < nRuns; ++i) {
        const auto t0 = bench::Clock::now();
        pTabs->SetActiveTab(i % 2 == 0 ? 1 : 0);
        // Inside the timing, so that messages caused by the switch are part of its cost.
        bench::Pump();
        switches.push_back(bench::MsSince(t0));
    }
    for (int i = 0; i < nRuns; ++i) {
        // Fetched anew in each run because the move reorders the tabs: whichever is first is
        // dragged to the centre of the second.
        CVizoRibbonCaptionMDITab* pA = pTabs->GetTab(0);
        CVizoRibbonCaptionMDITab* pB = pTabs->GetTab(1);
        const auto t0 = bench::Clock::now();
        pTabs->MoveTab(pB->GetRect().CenterPoint().x, pB->GetRect().CenterPoint().y, 4, pA, pB);
        drags.push_back(bench::MsSince(t0));
    }
    ribbon_bench::Report(kSection, "layout of the tabs", bench::Median(layout), "ms", 2);
    ribbon_bench::Report(kSection, "tab switch", bench::Median(switches), "ms", 4);
    ribbon_bench::Report(kSection, "drag step (reorder and relayout)", bench::Median(drags), "ms", 2);

    // Documents menu cycles: built, shown state toggled, destroyed.
    CVizoRibbonCaptionMDIDocumentsButton* pDocs = pTabs->GetDocumentsButton();
    const int nCycles = ctx.Scale(1000, 10);
    int nWindowsFirst = 0, nGdiFirst = 0;
    double dblRssFirst = 0;
    const auto t0 = bench::Clock::now();
    for (int i = 0; i < nCycles; ++i) {
        HMENU hMenu = pDocs->BuildMenu();
        if (hMenu == nullptr)
            ribbon_bench::Fail(kSection, "no documents menu");
        // Set directly, without tracking a menu, so that the button is redrawn in both states and
        // no modal loop waits for input.
        pDocs->m_bMenuShown = TRUE;
        pDocs->Redraw();
        bench::Pump();
        pDocs->m_bMenuShown = FALSE;
        pDocs->Redraw();
        ::DestroyMenu(hMenu);
        bench::Pump();
        // The baseline comes after one full cycle, so things created once and then kept do not
        // count as growth.
        if (i == 0) {
            nWindowsFirst = CaptionTabsBenchLiveWindows();
            nGdiFirst = static_cast<int>(::GetGuiResources(nullptr, GR_GDIOBJECTS));
            dblRssFirst = static_cast<double>(BenchStatusBytes("VmRSS"));
        }
    }
    // A mean, unlike the medians above: 2500 ms over 1000 cycles gives 2.5. The readings taken in
    // the first cycle are part of the total.
    const double dblPerCycle = bench::MsSince(t0) / nCycles;
    ribbon_bench::Report(kSection, "documents menu cycle", dblPerCycle, "ms");
    ribbon_bench::Report(kSection, "windows after the cycles - after the first",
                         CaptionTabsBenchLiveWindows() - nWindowsFirst, "");
    // Converted to int before subtracting, so a drop prints as a negative number and does not
    // wrap.
    ribbon_bench::Report(kSection, "GDI objects after the cycles - after the first",
                         static_cast<int>(::GetGuiResources(nullptr, GR_GDIOBJECTS)) - nGdiFirst, "");
    ribbon_bench::Report(kSection, "memory growth over the cycles",
                         (static_cast<double>(BenchStatusBytes("VmRSS")) - dblRssFirst) / 1048576.0, "MB", 1);
    // Takes the frame object with it, so pFrame and the pointers obtained through it must not be
    // used afterwards.
    pFrame->DestroyWindow();
    bench::Pump();
}
