// The windows navigator's cost, headless on a 1920 x 1080 screen: an MDI
// frame of 300 documents and 20 docking panes; Ctrl+Tab pressed until the
// navigator's popup has painted, then Escape, 1,000 times. Beside it the
// plainest way to show the same: a plain popup that draws the 320 names
// in rows. Medians and 95th percentiles in the XP and Blue looks, and the
// windows and GDI objects after the first and the last opening. A
// benchmark, not a test; exits non-zero only when a run went wrong.
//   panes_layout_navigator [openings] [documents]
//   panes_layout_navigator --smoke      8 documents, 4 openings
#include "BenchFrameLoop.h"
#include "BenchQuantile.h"
#include "BenchWindows.h"
#include "VizoDockingControlBar.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"
#include "VizoWindowsNavigator.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Clock;
using bench::MsSince;
using bench::Pump;

// Ends the process at once with status 2. std::exit does not unwind the stack, so the panes and
// windows of the current run are not taken down first. Callers go on without a return after it,
// relying on [[noreturn]].
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "panes_layout_navigator: %s\n", what);
    std::exit(2);
}

int GdiObjects()
{
    return static_cast<int>(::GetGuiResources(nullptr, GR_GDIOBJECTS));
}

// The plain way: a popup that paints every name in 22-px rows and columns.
class CPlainList : public CWnd {
public:
    // Borrowed, not owned. It must point to a live vector before the window is created, since
    // painting dereferences it without a null check.
    std::vector<CString>* m_pNames = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT) {
            // BeginPaint and EndPaint validate the update region. Without the pair the window
            // would keep receiving WM_PAINT.
            PAINTSTRUCT ps;
            CDC* pDC = BeginPaint(&ps);
            pDC->SetBkMode(TRANSPARENT);
            CRect rect;
            GetClientRect(rect);
            int x = 10, y = 30;
            for (const CString& s : *m_pNames) {
                // Starts a new column when the next row would enter the 30-pixel bottom margin. In
                // an 800 x 480 client area a column takes 19 rows, at y = 30 to 426. Columns start
                // at x = 10, 183, 356 and 529; the next, at 702, would end at 875, so drawing
                // stops there after 76 names.
                if (y + 22 > rect.bottom - 30) {
                    y = 30;
                    x += 173;
                    if (x + 173 > rect.right)
                        break;
                }
                CRect row(x, y, x + 173, y + 22);
                pDC->DrawText(s, row, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
                y += 22;
            }
            EndPaint(&ps);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// One look's results: a time in milliseconds per opening for both ways, and two snapshots of the
// live counts. A last count above the first means that something piled up between openings.
struct Figures {
    std::vector<double> navigator, plain;
    int windowsFirst = 0, windowsLast = 0, gdiFirst = 0, gdiLast = 0;
};

// Times both ways in the same pass, so that a drift in machine speed falls on both alike. It
// appends to the sample vectors, so each look needs a fresh Figures.
void Measure(CVizoMDIFrameWnd* pFrame, std::vector<CString>& names, int nOpenings, Figures& fig)
{
    for (int i = 0; i < nOpenings; ++i) {
        // Ctrl goes down before the clock starts, so the time runs from the Tab press alone.
        PlatformTestKey(VK_CONTROL, true);
        const auto t0 = Clock::now();
        PlatformTestKey(VK_TAB, true);
        Pump();
        const HWND hPopup = pFrame->GetFrameImpl().m_hwndNavigator;
        if (hPopup == nullptr)
            Fail("Ctrl+Tab opened no navigator");
        ::UpdateWindow(hPopup);
        // UpdateWindow paints only the window it is given, so the popup's direct children are
        // updated one by one. Otherwise their pending painting could fall outside the measured
        // time.
        for (HWND c = ::GetWindow(hPopup, GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT))
            ::UpdateWindow(c);
        fig.navigator.push_back(MsSince(t0));
        PlatformTestKey(VK_TAB, false);
        // Escape is pumped while Ctrl is still held, so its handling comes before the release of
        // Ctrl.
        PlatformTestKey(VK_ESCAPE, true);
        PlatformTestKey(VK_ESCAPE, false);
        Pump();
        PlatformTestKey(VK_CONTROL, false);
        Pump();
        if (pFrame->GetFrameImpl().m_hwndNavigator != nullptr)
            Fail("Escape left the navigator open");
        // The baseline is taken after one full opening and closing, so objects made once and then
        // kept do not count as growth. No plain popup has been made yet at this point in the first
        // look.
        if (i == 0) {
            fig.windowsFirst = bench::CountLiveWindows();
            fig.gdiFirst = GdiObjects();
        }

        const auto t1 = Clock::now();
        CPlainList plain;
        // Set before CreateEx, because the window is created visible and may be asked to paint
        // from then on.
        plain.m_pNames = &names;
        if (!plain.CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE,
                            CRect(560, 300, 1360, 780), nullptr, 0))
            Fail("the plain popup was not made");
        plain.UpdateWindow();
        // The sample covers creation and painting but not destruction, as with the navigator's.
        fig.plain.push_back(MsSince(t1));
        plain.DestroyWindow();
        Pump();
    }
    fig.windowsLast = bench::CountLiveWindows();
    fig.gdiLast = GdiObjects();
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Args args = bench::ParseArgs(argc, argv);
    const int nOpenings = args.Count(0, 1000, 4);
    const int nDocuments = args.Count(1, 300, 8);
    const int nPanes = args.smoke ? 3 : 20;

    LumbrResources_toolkit();
    PlatformRegisterStandardControls();
    CWinApp app(L"panes_layout_navigator");
    app.InitApplication();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();

    std::printf("windows navigator: %d documents, %d panes, %d openings, screen 1920 x 1080\n", nDocuments, nPanes,
                nOpenings);
    std::printf("look  navigator Ctrl+Tab to painted, ms   plain popup, ms     windows      GDI objects\n");
    std::printf("      median    p95      (<= 30)          median    p95       first last   first last\n");
    for (const char* look : {"XP", "Blue"}) {
        // The std::string makes this a comparison of text; two const char pointers would compare
        // addresses. The look is chosen before the frame is created.
        CVizoVisualManager::SetActiveClass(std::string(look) == "XP" ? RUNTIME_CLASS(CVizoVisualManagerXP)
                                                                     : RUNTIME_CLASS(CVizoVisualManager2016));
        auto* pFrame = new CVizoMDIFrameWnd; // deletes itself with its window
        if (!pFrame->Create(nullptr, L"Navigator bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1920, 1080)))
            Fail("no frame");
        app.m_pMainWnd = pFrame;
        pFrame->GetFrameImpl().m_bNavigatorEnabled = TRUE;
        pFrame->EnableDocking(0xF000);
        // Owns the pane objects, unlike the frame, which deletes itself.
        std::vector<std::unique_ptr<CVizoDockingControlBar>> panes;
        std::vector<CString> names;
        for (int i = 0; i < nPanes; ++i) {
            auto pane = std::make_unique<CVizoDockingControlBar>();
            CString name;
            name.Format(L"Tool window %d", i + 1);
            if (!pane->Create(name, pFrame, CRect(0, 0, 200, 200), TRUE, 900 + i,
                              WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
                Fail("a pane was not made");
            pane->EnableDocking(0xF000);
            // The first pane is docked and the others join it as tabs. It is already in the vector
            // when the second pass calls panes.front().
            if (i == 0)
                pFrame->DockControlBar(pane.get());
            else
                pane->AttachToTabWnd(panes.front().get(), 0, TRUE);
            // Panes come first and documents after them, so a full run hands the plain popup 20 +
            // 300 = 320 names.
            names.push_back(name);
            panes.push_back(std::move(pane));
        }
        for (int i = 0; i < nDocuments; ++i) {
            auto* pDoc = new CVizoMDIChildWnd;
            CString name;
            name.Format(L"document-%03d.txt", i + 1);
            if (!pDoc->Create(nullptr, name, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                              pFrame))
                Fail("a document was not made");
            names.push_back(name);
        }
        pFrame->RecalcLayout();
        Pump();

        Figures fig;
        Measure(pFrame, names, nOpenings, fig);
        std::printf("%-5s %8.3f %8.3f                     %8.3f %8.3f    %6d %6d  %6d %6d\n", look,
                    bench::Quantile(fig.navigator, 0.5), bench::Quantile(fig.navigator, 0.95),
                    bench::Quantile(fig.plain, 0.5), bench::Quantile(fig.plain, 0.95), fig.windowsFirst,
                    fig.windowsLast, fig.gdiFirst, fig.gdiLast);
        pFrame->m_bClosing = TRUE;
        pFrame->DestroyWindow();
        // The frame object went with its window, so the application must not keep a pointer to it
        // while the queue is pumped.
        app.m_pMainWnd = nullptr;
        Pump();
        panes.clear(); // their windows went with the frame
    }
    return 0;
}
