/*
 * Times a list import by running the program in child processes and comparing each format with the
 * csv. RunEndToEnd starts the children in pairs through RunChild, which reads back one line of
 * five figures from stdout. In the child, EndToEndChild sets up the lab, starts the program and
 * opens the sorter. From there the message hooks and the message-box hook drive the run, leaving
 * times and counts in the globals, which are printed once the sorter has closed.
 */
#include "ImportEndToEnd.h"

#include "BenchProgram.h"
#include "BenchSpawn.h"
#include "AppLooks.h"
#include "AppShellServices.h"
#include "Dlg_Sort.h"
#include "LumbrApp.h"
#include "LumbrStartUp.h"
#include "MainFrame.h"

#include "AppMessageBox.h"
#include "LookupEngine.h"
#include "ProductIdentity.h"

#include "LabDomains.h"
#include "NetNamespace.h"
#include "NsdServer.h"

#include "IpHelper.h"
#include "Modules.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include <unistd.h>

namespace {

using bench::NowNs;
using bench::PumpUntil;
using bench::StartProgram;
using bench::StopProgram;

// ---- the program inside the child ----

std::atomic<long long> g_completedNs{0};
long long g_sessionNs = 0; // the list is read and the engine runs
bool g_closePosted = false;
int g_total = 0, g_ok = 0, g_failed = 0;
HHOOK g_hook = nullptr, g_retHook = nullptr;

// The null test comes first because there may be no sorter yet when a hook sees a message.
bool IsSorter(HWND h)
{
    return CDlg_Sort::GetSorter() != nullptr && h == CDlg_Sort::GetSorter()->GetSafeHwnd();
}

// Closes the sorter once the engine has wound down after the question, as
// a user would after answering it.
LRESULT CALLBACK CloseHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // Timer messages keep arriving after the question, so they serve as the poll for the engine
    // going idle; g_closePosted limits this to one IDCANCEL.
    if (code == HC_ACTION && cwp->message == WM_TIMER && IsSorter(cwp->hwnd) && g_completedNs != 0 &&
        !g_closePosted && !g_LookupEngine.IsActive()) {
        g_closePosted = true;
        ::PostMessageW(cwp->hwnd, WM_COMMAND, IDCANCEL, 0);
    }
    return ::CallNextHookEx(g_hook, code, wParam, lParam);
}

// The first message after which the engine runs: the read list was handed
// over (inline on the first load, or when the worker's read is done).
LRESULT CALLBACK SessionHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* ret = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // Tested after the window procedure has returned, so an engine started by that very message
    // already counts. The zero test keeps the first time.
    if (code == HC_ACTION && g_sessionNs == 0 && IsSorter(ret->hwnd) && g_LookupEngine.IsActive())
        g_sessionNs = NowNs();
    return ::CallNextHookEx(g_retHook, code, wParam, lParam);
}

// Stands in for the message box, so no run waits for a user. The completion question stamps the
// end time, copies the engine's counts and gets IDNO; other boxes go to stderr, off the stdout
// line that RunChild parses, and get IDOK.
int Answer(LPCWSTR text, UINT, LPCWSTR, LPCWSTR, BOOL*)
{
    if (text != nullptr && std::wcsstr(text, L"sorter session is completed") != nullptr) {
        g_completedNs = NowNs();
        g_total = g_LookupEngine.GetTotal();
        g_ok = g_LookupEngine.GetOk();
        g_failed = g_LookupEngine.GetFailed();
        return IDNO;
    }
    if (text != nullptr)
        std::fprintf(stderr, "  box: %ls\n", text);
    return IDOK;
}

// ---- the parent ----

struct Run {
    double seconds = -1, read = -1;
    int total = 0, ok = 0, failed = 0;
};

// Home is wiped before and after, so no run finds what an earlier one stored there. The wipes
// ignore errors, but create_directories throws if it fails.
Run RunChild(const std::string& self, const std::filesystem::path& home, const std::filesystem::path& list,
             int domains)
{
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    std::filesystem::create_directories(home);
    const std::vector<std::string> env = {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + home.string() + "/config",
                                          "XDG_DATA_HOME=" + home.string() + "/data", "DISPLAY="};
    int status = 0;
    const std::string out = bench::RunCapture({self, "--sort-child", list.string(), std::to_string(domains)}, env, &status);
    Run r;
    // A non-zero exit or fewer than five parsed fields sets seconds back to -1, which the caller
    // takes as an incomplete run.
    if (status != 0 ||
        std::sscanf(out.c_str(), "%lf %lf %d %d %d", &r.seconds, &r.read, &r.total, &r.ok, &r.failed) != 5)
        r.seconds = -1;
    std::filesystem::remove_all(home, ignored);
    return r;
}

struct RunFigures {
    double median, p95;
};

// Needs at least one value. The p95 is by nearest rank: 20 values give (1900 + 99) / 100 - 1 = 18,
// the second largest, while 7 give index 6, the largest. With an even count the median is the
// upper of the middle two.
RunFigures SummariseRuns(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t p95 = std::min(v.size() - 1, (v.size() * 95 + 99) / 100 - 1);
    return {v[v.size() / 2], v[p95]};
}

} // namespace

std::vector<std::string> EndToEndDomains(int count)
{
    std::vector<std::string> names;
    for (const LAB_DOMAIN& d : MakeLabDomains(count))
        names.push_back(d.domain);
    return names;
}

std::string EndToEndUnavailable()
{
    std::string why = CNetNamespace::WhyUnavailable();
    if (why.empty() && !CNsdServer::IsInstalled())
        why = "nsd is not installed";
    return why;
}

// Returns 1 when the lab does not start, 2 when the program does not start or the question never
// came, and 0 once the figures are printed.
int EndToEndChild(int argc, char** argv, const char* list, int domainCount)
{
    const std::vector<LAB_DOMAIN> domains = MakeLabDomains(domainCount);
    CNetNamespace ns;
    CNsdServer nsd;
    std::string error;
    // The order matters: the server starts in the created namespace, and this process enters it
    // before the program starts.
    if (!ns.Create(error) || !nsd.Start(ns, MakeLabZones(domains), LabResolverAddresses(), error) || !ns.Enter()) {
        std::fprintf(stderr, "import_bench: the lab did not start: %s\n", error.c_str());
        return 1;
    }
    const std::string home = std::getenv("HOME");
    const std::string resolv = home + "/resolv.conf";
    {
        // The inner scope closes the file, so its lines are written out before the path is handed
        // over.
        std::ofstream conf(resolv);
        for (const std::string& a : LabResolverAddresses())
            conf << "nameserver " << a << "\n";
    }
    PlatformSetResolverConfigPath(resolv.c_str());
    int result = 2;
    if (StartProgram(argc, argv) && PumpUntil([] { return g_pMainFrame->IsStartupDone() != FALSE; })) {
        // All three hooks must be in place before runSorter, which is modal and returns only when
        // the sorter closes.
        SetAppMessageBoxHook(&Answer);
        g_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, CloseHook, nullptr, ::GetCurrentThreadId());
        g_retHook = ::SetWindowsHookExW(WH_CALLWNDPROCRET, SessionHook, nullptr, ::GetCurrentThreadId());
        // What the sorter's Open does once the file is chosen.
        g_ProductIdentity.m_strListFilePath = std::filesystem::path(list).wstring();
        const long long t0 = NowNs();
        AppShellServices().runSorter(g_pMainFrame);
        ::UnhookWindowsHookEx(g_hook);
        ::UnhookWindowsHookEx(g_retHook);
        if (g_completedNs != 0) {
            std::printf("%.4f %.4f %d %d %d\n", static_cast<double>(g_completedNs - t0) / 1e9,
                        g_sessionNs ? static_cast<double>(g_sessionNs - t0) / 1e9 : -1.0, g_total, g_ok, g_failed);
            std::fflush(stdout);
            result = 0;
        }
    }
    // Also reached when the start failed; the program stops before the server and namespace it
    // uses.
    StopProgram();
    nsd.Stop();
    ns.Destroy();
    return result;
}

bool RunEndToEnd(const std::string& self, const std::filesystem::path& dir, const std::vector<std::string>& formats,
                 int domains, int rounds)
{
    std::printf("end to end: the list chosen to the sorter's completion question, the real program headless against "
                "NSD (%d domains); a fresh process and home per run; %d rounds, each format beside the csv\n",
                domains, rounds);
    std::printf("%-5s %9s %9s %9s %9s %9s %8s %8s %7s  %s\n", "fmt", "addr", "med s", "p95 s", "read med", "csv med",
                "ratio", "r.p95", "target", "csv read med");
    std::fflush(stdout);
    const std::filesystem::path home = dir / "home";
    bool ok = true;
    for (const std::string& format : formats) {
        std::vector<double> times, csvTimes, ratios, reads, csvReads;
        int total = 0, csvTotal = 0;
        // One extra pair is run: 5 rounds make 6 pairs, of which the first is not counted. At
        // least one round is needed, or SummariseRuns gets empty lists.
        for (int r = 0; r < rounds + 1 && ok; ++r) {
            const Run c = RunChild(self, home, dir / "list.csv", domains);
            const Run f = RunChild(self, home, dir / ("list." + format), domains);
            if (c.seconds <= 0 || f.seconds <= 0) {
                std::printf("%-5s a run did not complete\n", format.c_str());
                ok = false;
                break;
            }
            total = f.total;
            csvTotal = c.total;
            if (r == 0)
                continue; // warm-up: the files into the page cache
            times.push_back(f.seconds);
            csvTimes.push_back(c.seconds);
            // Ratios are taken pair by pair, so their median can differ from the ratio of the
            // medians: csv 1, 2, 3 against 3, 2, 3 gives ratios 3, 1, 1 and a median of 1, though
            // the medians are 2 and 3.
            ratios.push_back(f.seconds / c.seconds);
            reads.push_back(f.read);
            csvReads.push_back(c.read);
        }
        if (!ok)
            break;
        const RunFigures t = SummariseRuns(times), c = SummariseRuns(csvTimes), q = SummariseRuns(ratios), rd = SummariseRuns(reads),
                      crd = SummariseRuns(csvReads);
        // The target and the count check, which compares the last pair only, are just printed;
        // neither changes the return value.
        std::printf("%-5s %9d %9.3f %9.3f %9.3f %9.3f %8.2f %8.2f %7s  %.3f%s\n", format.c_str(), total, t.median,
                    t.p95, rd.median, c.median, q.median, q.p95, q.median <= 1.5 ? "<=1.5 ok" : ">1.5", crd.median,
                    total == csvTotal ? "" : "  (counts differ!)");
        std::fflush(stdout);
    }
    return ok;
}
