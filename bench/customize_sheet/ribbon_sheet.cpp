// The ribbon's customise sheet, headless, XP look, over a dense ribbon of
// 6 tabs x 8 groups x 60 commands (2,880 commands). Side by side with the
// plainest way to do the same work:
//   "open": the sheet made on the customise-the-ribbon page and painted,
//     beside a plain "ListBox" filled with every tab, group and command
//     name (what the two trees list) and painted;
//   "add", "up", "down", "remove": one command added to a user group,
//     the group moved up and down, the command removed, each with the
//     right tree's refresh, beside the same plain list filled again.
//   customize_sheet_ribbon [runs]
//   customize_sheet_ribbon --smoke      a few runs
// Exits non-zero only when a run went wrong, never for a missed target.
#include "BenchFrameLoop.h"
#include "BenchQuantile.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoListRegistration.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonCustomize.h"
#include "VizoRibbonCustomizeRibbonPage.h"
#include "VizoRibbonPanel.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerXP.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "Resources.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTabs = 6;
constexpr int kGroups = 8;
constexpr int kCommands = 60;
constexpr UINT kFirstCommand = 20000;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "customize_sheet_ribbon: %s\n", what);
    std::exit(2);
}

void Report(const char* pszWhat, const std::vector<double>& ms, const char* pszTarget)
{
    std::printf("%-44s %9.3f %9.3f  %s\n", pszWhat, bench::Quantile(ms, 0.5), bench::Quantile(ms, 0.95), pszTarget);
}

std::vector<std::wstring> g_names;

void FillPlain(CListBox& plain)
{
    plain.SetRedraw(FALSE);
    plain.ResetContent();
    for (const std::wstring& name : g_names)
        plain.AddString(name.c_str());
    plain.SetRedraw(TRUE);
    plain.Invalidate();
    plain.UpdateWindow();
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Args args = bench::ParseArgs(argc, argv);
    const int nRuns = args.Count(0, 30, 3);

    LumbrResources_toolkit();
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    CWinApp app(L"customize_sheet_ribbon");
    app.InitApplication();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterListServices();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));

    auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"customize_sheet_ribbon", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 800)))
        Fail("no frame");
    app.m_pMainWnd = pFrame;
    auto pBar = std::make_unique<CVizoRibbonBar>(); // after its window
    if (!pBar->Create(pFrame))
        Fail("no ribbon");
    UINT uiID = kFirstCommand;
    for (int t = 0; t < kTabs; ++t) {
        const std::wstring tab = L"Tab " + std::to_wstring(t);
        g_names.push_back(tab);
        CVizoRibbonCategory* pTab = pBar->AddCategory(tab.c_str());
        for (int g = 0; g < kGroups; ++g) {
            const std::wstring group = L"Group " + std::to_wstring(t) + L"." + std::to_wstring(g);
            g_names.push_back(group);
            CVizoRibbonPanel* pGroup = pTab->AddPanel(group.c_str());
            for (int c = 0; c < kCommands; ++c) {
                const std::wstring text = L"Command " + std::to_wstring(uiID);
                g_names.push_back(text);
                pGroup->Add(new CVizoRibbonButton(uiID++, text.c_str()));
            }
        }
    }
    pBar->EnableCustomization(TRUE);
    pFrame->RecalcLayout();
    bench::Pump();

    CListBox plain;
    if (!plain.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, CRect(0, 0, 300, 400), pFrame, 900))
        Fail("no plain list");

    const int nTabsBefore = pBar->GetCategoryCount();
    std::vector<double> open, plainOpen, add, up, down, remove, plainRefresh;
    for (int r = 0; r < nRuns; ++r) {
        auto t0 = bench::Clock::now();
        std::unique_ptr<CVizoRibbonCustomize> pSheet(CVizoRibbonCustomize::Create(pFrame, pBar.get(), FALSE));
        if (!static_cast<CPropertySheet&>(*pSheet).Create(pFrame, WS_POPUP | WS_CAPTION | WS_VISIBLE))
            Fail("no sheet");
        pSheet->UpdateWindow();
        open.push_back(bench::MsSince(t0));
        CVizoRibbonCustomizeRibbonPage* pPage = pSheet->GetRibbonPage();
        if (pPage == nullptr || pPage->m_wndTreeRight.GetRowCount() < kTabs)
            Fail("the right tree is not filled");

        t0 = bench::Clock::now();
        FillPlain(plain);
        plainOpen.push_back(bench::MsSince(t0));

        pPage->OnNewTab(); // a user group to take commands
        CVizoBaseRibbonElement* pSource = pBar->FindByID(kFirstCommand + static_cast<UINT>(r), FALSE, TRUE, TRUE);
        CVizoGridRow* pLeft = pPage->m_wndTreeLeft.FindObjectRow(pSource);
        if (pLeft == nullptr)
            Fail("no left row for the command");
        pPage->m_wndTreeLeft.SelectObjectRow(pLeft);
        if (!pPage->m_bCanAdd)
            Fail("the command cannot be added");
        t0 = bench::Clock::now();
        pPage->OnAdd();
        pPage->m_wndTreeRight.UpdateWindow();
        add.push_back(bench::MsSince(t0));

        // The new tab moves up and down among the others.
        pPage->m_wndTreeRight.SelectObjectRow(
            pPage->m_wndTreeRight.FindObjectRow(pBar->GetCategory(pBar->GetCategoryCount() - 1)));
        t0 = bench::Clock::now();
        pPage->OnMove(-1);
        pPage->m_wndTreeRight.UpdateWindow();
        up.push_back(bench::MsSince(t0));
        t0 = bench::Clock::now();
        pPage->OnMove(1);
        pPage->m_wndTreeRight.UpdateWindow();
        down.push_back(bench::MsSince(t0));

        pPage->m_wndTreeRight.SelectObjectRow(pPage->m_wndTreeRight.FindObjectRow(
            pBar->GetCategory(pBar->GetCategoryCount() - 1)));
        t0 = bench::Clock::now();
        pPage->OnRemove();
        pPage->m_wndTreeRight.UpdateWindow();
        remove.push_back(bench::MsSince(t0));

        t0 = bench::Clock::now();
        FillPlain(plain);
        plainRefresh.push_back(bench::MsSince(t0));

        // A modeless sheet keeps its buttons disabled; Cancel is pressed here.
        pSheet->GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
        pSheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                            reinterpret_cast<LPARAM>(pSheet->GetDlgItem(IDCANCEL)->GetSafeHwnd()));
        pSheet.reset();
        bench::Pump();
        if (pBar->GetCategoryCount() != nTabsBefore)
            Fail("Cancel left a tab behind");
    }
    std::printf("Ribbon customise sheet, XP look, %d x %d x %d commands, %d runs\n", kTabs, kGroups, kCommands, nRuns);
    std::printf("%-44s %9s %9s\n", "", "median", "p95");
    Report("open on the ribbon page, painted, ms", open, "(<= 300 ms)");
    Report("  plain ListBox of every name, painted, ms", plainOpen, "");
    Report("add a command with the refresh, ms", add, "(<= 50 ms)");
    Report("up with the refresh, ms", up, "(<= 50 ms)");
    Report("down with the refresh, ms", down, "(<= 50 ms)");
    Report("remove with the refresh, ms", remove, "(<= 50 ms)");
    Report("  plain ListBox filled again, ms", plainRefresh, "");
    plain.DestroyWindow();
    pFrame->DestroyWindow();
    bench::Pump();
    app.m_pMainWnd = nullptr;
    return 0;
}
