// Command search and the backstage print page on a real display, XP look:
// `commands_print_demo [--display :N]` shows a frame with a ribbon (category
// "&File": Import emails, Import folder, Import archive, Export emails,
// Export list, Sort, Settings) whose tab row carries the command-search box,
// and beside it a window with the print page over the PDF printer and two
// fake printers. It prints "ready <pid>", then
//   search <x> <y>          the search box's centre (screen)
//   printers <x> <y>        the printers gallery's centre
//   papers <x> <y>          the paper gallery's centre
// and, whenever they change,
//   command <id>            a command the frame ran
//   printer <index> <device name>
//   paper <index> <name>
// Closing the frame ends the program.
#include "LumbrResources_toolkit.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoRibbonBackstagePagePrint.h"
#include "VizoListRegistration.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanel.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"
#include "toolkit_resource.h"

#include "GdiPrint.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../../support/X11Demo.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

// The page lives on main's stack. The pointer is set once the page exists and cleared before its
// window is destroyed, and the frame's timer does nothing with the page while it is null.
CVizoRibbonBackstagePagePrint* g_pPage = nullptr;

// Takes the rectangle in pWnd's client coordinates, and by value, because the conversion to screen
// coordinates changes it. Nothing is flushed here; main flushes after the last of the three lines.
void DemoCentre(const char* what, CWnd* pWnd, CRect rect)
{
    pWnd->ClientToScreen(rect);
    std::printf("%s %d %d\n", what, rect.CenterPoint().x, rect.CenterPoint().y);
}

class CDemoFrame : public CVizoFrameWnd {
public:
    CVizoRibbonBar m_ribbon;
    // Both start at -2, so the first tick reports the selection even if it is -1 for none.
    int m_nPrinter = -2;
    int m_nPaper = -2;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // An lParam of 0 means the command does not come from a control's notification. The range
        // 2000 to 3999 holds the IDs of the demo's own buttons, 2001 to 3005; they are reported
        // and end here, and the rest goes to the base class.
        if (lParam == 0 && LOWORD(wParam) >= 2000 && LOWORD(wParam) < 4000) {
            std::printf("command %u\n", static_cast<unsigned>(LOWORD(wParam)));
            std::fflush(stdout);
            return TRUE;
        }
        return CVizoFrameWnd::OnCommand(wParam, lParam);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == 77 && g_pPage != nullptr) {
            // The page is polled, not asked to notify: each tick compares its selection with the
            // last one printed, so several changes between two ticks show up as one line.
            if (g_pPage->GetSelectedPrinter() != m_nPrinter) {
                m_nPrinter = g_pPage->GetSelectedPrinter();
                std::printf("printer %d %ls\n", m_nPrinter, static_cast<LPCTSTR>(g_pPage->GetPrinterName()));
            }
            if (g_pPage->GetSelectedPaper() != m_nPaper) {
                m_nPaper = g_pPage->GetSelectedPaper();
                const auto& papers = g_pPage->GetPapers();
                // The index is checked against the list before it is used; with no paper at that
                // index a dash stands in for the name, so the line keeps its three words or more.
                std::printf("paper %d %ls\n", m_nPaper,
                            m_nPaper >= 0 && m_nPaper < static_cast<int>(papers.size())
                                ? static_cast<LPCTSTR>(papers[static_cast<size_t>(m_nPaper)].strName)
                                : L"-");
            }
            std::fflush(stdout);
            return 0;
        }
        return CVizoFrameWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterRibbonServices();
    VIZORegisterListServices();
    CWinApp app(L"Commands demo");
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));

    // Sizes are in tenths of a millimetre, so A3 is 2970 by 4200. The printers below are given
    // pointers into this table, and static storage keeps it valid for the whole run.
    static const PLATFORM_FAKE_PAPER papers[] = {{DMPAPER_A3, L"A3", 2970, 4200}, {DMPAPER_A5, L"A5", 1480, 2100}};
    PLATFORM_FAKE_PRINTER net;
    net.server = L"\\\\srv";
    net.name = L"\\\\srv\\laser";
    net.port = L"IP_1";
    net.attributes = PRINTER_ATTRIBUTE_NETWORK;
    // Two status bits at once, so that the page has to cope with a printer that reports more than
    // one problem.
    net.status = PRINTER_STATUS_PAPER_JAM | PRINTER_STATUS_OFFLINE;
    net.papers = papers;
    net.paperCount = 2;
    PlatformAddFakePrinter(net);
    PLATFORM_FAKE_PRINTER fax;
    fax.name = L"Fax";
    fax.attributes = PRINTER_ATTRIBUTE_FAX;
    // Starting at the second entry with a count of 1, the fax offers A5 alone. Choosing it after
    // the network printer therefore changes the list of papers as well.
    fax.papers = papers + 1;
    fax.paperCount = 1;
    PlatformAddFakePrinter(fax);

    auto* pFrame = new CDemoFrame; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Commands demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 660, 420))) {
        std::fprintf(stderr, "no frame\n");
        return 1;
    }
    app.m_pMainWnd = pFrame;
    // The ribbon's window must exist before it is docked in the frame and filled with categories.
    if (!pFrame->m_ribbon.Create(pFrame)) {
        std::fprintf(stderr, "no ribbon\n");
        return 1;
    }
    pFrame->AddControlBar(&pFrame->m_ribbon);
    CVizoRibbonCategory* pFile = pFrame->m_ribbon.AddCategory(L"&File");
    CVizoRibbonPanel* pImport = pFile->AddPanel(L"Email Import");
    pImport->Add(new CVizoRibbonButton(2005, L"Import emails"));
    pImport->Add(new CVizoRibbonButton(2014, L"Import folder"));
    pImport->Add(new CVizoRibbonButton(2008, L"Import archive"));
    CVizoRibbonPanel* pExport = pFile->AddPanel(L"Email Export");
    pExport->Add(new CVizoRibbonButton(2010, L"Export emails"));
    pExport->Add(new CVizoRibbonButton(2011, L"Export list"));
    CVizoRibbonPanel* pHome = pFile->AddPanel(L"Home");
    pHome->Add(new CVizoRibbonButton(2001, L"Sort"));
    pHome->Add(new CVizoRibbonButton(3005, L"Settings"));
    pFrame->m_ribbon.EnableCommandSearch(TRUE, nullptr, 160, L"Search commands");
    pFrame->RecalcLayout();
    // The search box has a rectangle to report once the ribbon has been laid out, so this comes
    // before its centre is printed below.
    pFrame->m_ribbon.ForceRecalcLayout(TRUE);
    pFrame->UpdateWindow();

    CWnd host;
    // The class brush is given as a system colour index plus 1, the Win32 convention that keeps
    // index 0 apart from a null brush.
    host.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), L"Print",
                  WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 600, 20, 660, 560, nullptr, nullptr);
    CVizoRibbonBackstagePagePrint page;
    if (!page.Create(IDD_VIZO_RIBBON_BACKSTAGE_PRINT, &host)) {
        std::fprintf(stderr, "no print page\n");
        return 1;
    }
    page.ShowWindow(SW_SHOW);
    // From here on the frame's timer has a page to watch.
    g_pPage = &page;

    std::printf("ready %d\n", static_cast<int>(::getpid()));
    // Without a search box the line is left out, so a script must not count on three lines after
    // "ready".
    if (CVizoBaseRibbonElement* pBox = pFrame->m_ribbon.m_pSearchBox)
        DemoCentre("search", &pFrame->m_ribbon, pBox->GetRect());
    CRect rect;
    // The gallery's own client rectangle is passed with the gallery's window, so the conversion
    // starts from the right origin.
    page.GetDlgItem(IDC_VIZO_PRINT_PRINTERS)->GetClientRect(rect);
    DemoCentre("printers", page.GetDlgItem(IDC_VIZO_PRINT_PRINTERS), rect);
    page.GetDlgItem(IDC_VIZO_PRINT_PAPER)->GetClientRect(rect);
    DemoCentre("papers", page.GetDlgItem(IDC_VIZO_PRINT_PAPER), rect);
    std::fflush(stdout);
    // The timer starts after the positions are printed and flushed, so they come before the first
    // "printer" and "paper" lines.
    pFrame->SetTimer(77, 100, nullptr);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        // Windows first get the chance to take keys and mouse messages for themselves; only what
        // they leave is translated and dispatched.
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    // Cleared first, so that a late timer tick cannot reach a page whose window is going away. The
    // page is then destroyed before the host window that contains it, while both objects are still
    // alive on the stack.
    g_pPage = nullptr;
    page.DestroyWindow();
    host.DestroyWindow();
    app.m_pMainWnd = nullptr;
    return 0;
}
