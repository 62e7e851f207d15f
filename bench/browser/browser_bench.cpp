// Benchmark of the email-database browser: a store of a million addresses
// (filled straight through SQLite), the browser dialog on the headless back
// end, and the time from each trigger (First, Next, Last, a typed page, the
// page-size choice, a search) to the painted grid, with the peak memory.
//
// Usage: browser_bench [--smoke] [rows]
#include "BenchEmailStore.h"
#include "BenchFrameLoop.h"
#include "BenchProcessMemory.h"

#include "Dlg_Mail_List.h"
#include "EmailDatabase.h"
#include "ProviderGroups.h"
#include "SchemaScript.h"
#include "SettingsStore.h"
#include "VizoGridCtrlCorvane.h"
#include "VizoToolkitStartUp.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace {


// Runs one trigger and waits for its rows to be painted.
template <typename Trigger>
double TimeStep(CDlg_Mail_List& browser, Trigger trigger)
{
    // The time covers the trigger itself, the wait for the load and the final paint.
    const auto t0 = bench::Clock::now();
    trigger();
    // Messages are pumped while the load runs, and the yield gives other threads the processor. A
    // trigger that leaves the flag clear skips the loop and is timed for its paint alone.
    while (browser.m_bLoading) {
        bench::Pump();
        std::this_thread::yield();
    }
    bench::Pump();
    // RDW_UPDATENOW paints before the call returns, so the drawing falls inside the measured time.
    browser.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return bench::MsSince(t0);
}

// Sends the dialog the WM_COMMAND a control would send, with the id in the low word and the code
// in the high word. SendMessage returns only after the handler has run, so TimeStep then sees the
// loading flag as the handler left it.
void Click(CDlg_Mail_List& browser, int id, int code = BN_CLICKED)
{
    browser.SendMessage(WM_COMMAND, MAKEWPARAM(id, code),
                        reinterpret_cast<LPARAM>(::GetDlgItem(browser.GetSafeHwnd(), id)));
}

} // namespace

int main(int argc, char** argv)
{
    bool smoke = false;
    int rows = 1000000;
    for (int i = 1; i < argc; ++i) {
        // Any other argument is taken as the row count; text that is no number gives 0, which is
        // raised to 1.
        if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else
            rows = std::max(1, std::atoi(argv[i]));
    }
    // Smoke wins over a given count, whatever the argument order.
    if (smoke)
        rows = 3000;

    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/lumbr-browser-bench-XXXXXX";
    if (!::mkdtemp(pattern))
        return 1;
    const std::string folder = pattern;
    BuildProviderTable();
    if (!CreateEmailDatabase(std::wstring(folder.begin(), folder.end())))
        return 1;
    const std::string settings = folder + "/m.dll";
    SetSettingsFilePath(settings);
    ApplySchemaScript(g_SettingsSchemaScript, settings);
    const auto fill0 = bench::Clock::now();
    if (!FillBenchEmailStore(folder + "/c100.dll", rows))
        return 1;
    std::printf("store: %d rows filled in %.0f ms\n", rows, bench::MsSince(fill0));

    LumbrResources_toolkit();
    PlatformRegisterStandardControls();
    CWinApp app(L"browser_bench");
    app.InitApplication();
    VIZOToolkitStartUp();
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), L"bench", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 800, nullptr, nullptr);
    int result = 0;
    {
        // The inner block ends the dialog's life before its parent window and the database
        // connection go.
        CDlg_Mail_List browser(&parent);
        browser.Create(CDlg_Mail_List::IDD, &parent);
        browser.ShowWindow(SW_SHOW);
        browser.SetWindowPos(nullptr, 0, 0, 1280, 800, SWP_NOZORDER);
        bench::Pump();

        // Rounds up: 3000 rows give 3 pages, 3001 give 4.
        const int lastPage = (rows + 999) / 1000;
        const int typedPage = std::min(500, lastPage);
        std::printf("%-34s %10s %8s\n", "step (1000 rows per page)", "ms", "rows");
        // The step has run by the time the body starts, so the row count is that of the new page.
        auto report = [&](const char* name, double ms) {
            std::printf("%-34s %10.1f %8d\n", name, ms, browser.GetGrid()->GetRowCount());
        };
        report("first load with count", TimeStep(browser, [&] { browser.StartLoadWithRecount(); }));
        report("Next", TimeStep(browser, [&] { Click(browser, 1008); }));
        report("First", TimeStep(browser, [&] { Click(browser, 1006); }));
        report("Last", TimeStep(browser, [&] { Click(browser, 1007); }));
        report("typed page", TimeStep(browser, [&] {
                   browser.SetDlgItemInt(1041, typedPage);
                   ::SetFocus(::GetDlgItem(browser.GetSafeHwnd(), 1041));
                   // The key message is addressed to the focused window, so the focus must be set
                   // first.
                   MSG msg{::GetFocus(), WM_KEYDOWN, VK_RETURN, 0};
                   CWnd::WalkPreTranslateTree(nullptr, &msg);
               }));
        // A wrong page makes the exit code 1, but the remaining steps still run.
        if (browser.m_nCurrentPage != typedPage)
            result = 1;
        auto* sizes = static_cast<CComboBox*>(browser.GetDlgItem(1040));
        // SetCurSel sends no notification, so the next step sends CBN_SELCHANGE by hand.
        sizes->SetCurSel(1);
        report("10000 per page (with count)", TimeStep(browser, [&] { Click(browser, 1040, CBN_SELCHANGE); }));
        report("10000 per page, Next", TimeStep(browser, [&] { Click(browser, 1008); }));
        browser.SetDlgItemText(1004, L"d42.com,yahoodns");
        report("search with count", TimeStep(browser, [&] { Click(browser, 1005); }));
        // VmHWM is the high-water mark of the whole process, so it includes filling the store.
        std::printf("found %d rows; peak memory %.1f MiB\n", browser.m_nRowCount,
                    static_cast<double>(BenchStatusBytes("VmHWM")) / (1024.0 * 1024.0));
        browser.DestroyWindow();
    }
    parent.DestroyWindow();
    g_EmailDatabase.CloseConnection();
    // With an error code remove_all reports failure without throwing, and a failed cleanup leaves
    // the result unchanged.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}
