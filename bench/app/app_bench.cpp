// The whole program's figures, each in a process of its own so that each
// peak memory (VmHWM) is its own:
//  1. exec to the main window's first full paint, and to the first page, on
//     a store of a million rows: headless, and on a private Xvfb when there
//     is one;
//  2. a sort of 200,000 addresses over 20,000 domains through the sorter
//     window against NSD in the lab, alternating with the engine alone and
//     a plain resolver loop over the same domains (sort_bench compare):
//     counts per tick, how long posted messages wait;
//  3. the browser in the main window on that store, driven by injected
//     clicks and keys: First, Next, Last, a typed page, 10,000 rows per page
//     and a search with its recount, each from the input to the painted grid;
//     typed pages, First and Last in rounds (medians, 95th percentiles), each
//     typed page beside the same page read straight through SQLite.
// A benchmark, not a test: it prints and asserts nothing beyond the run
// completing. Usage: app_bench [--browser | --sort-only] [--smoke] [rows];
// --browser runs the browser's figures alone, --sort-only section 2 alone.
#include "BenchProgram.h"
#include "BenchSpawn.h"
#include "BenchEmailStore.h"
#include "BenchFrameLoop.h"
#include "BenchQuantile.h"
#include "BenchProcessMemory.h"

#include "AppLooks.h"
#include "AppShellServices.h"
#include "Dlg_Mail_List.h"
#include "Dlg_Sort.h"
#include "LumbrApp.h"
#include "LumbrStartUp.h"
#include "MainFrame.h"
#include "QvoView.h"
#include "VizoGridCtrlCorvane.h"

#include "AppMessageBox.h"
#include "EmailDatabase.h"
#include "LookupEngine.h"
#include "ProductIdentity.h"

#include "LabDomains.h"
#include "NetNamespace.h"
#include "NsdServer.h"

#include "IpHelper.h"
#include "Modules.h"
#include "WinApp.h"
#include "WindowSystem.h"
#ifdef LUMBR_BENCH_X11
#include "X11Backend.h"
#endif

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using bench::NowNs;
using bench::PumpOnce;
using bench::PumpUntil;
using bench::Quantile;
using bench::StartProgram;
using bench::StopProgram;

double MiB(std::size_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The store made by the program, then filled straight through SQLite.
bool FillStore(const std::string& dataFolder, int rows)
{
    if (!CreateEmailDatabase(std::filesystem::path(dataFolder).wstring()))
        return false;
    g_EmailDatabase.CloseConnection();
    return FillBenchEmailStore(dataFolder + "/c100.dll", rows);
}

// ---- the program inside a child process ----

// Everything shown is painted: no window owes a paint.
bool Painted()
{
    return (::GetQueueStatus(QS_PAINT) & (QS_PAINT << 16)) == 0;
}

CDlg_Mail_List* Browser()
{
    return CDlg_Mail_List::GetBrowser();
}

bool PageShown()
{
    CDlg_Mail_List* b = Browser();
    return b != nullptr && !b->m_bLoading && b->GetGrid() != nullptr && b->GetGrid()->GetRowCount() > 0;
}

// Mode --start <exec ns>: exec to the first full paint and to the first page.
int ChildStart(int argc, char** argv, long long execNs)
{
#ifdef LUMBR_BENCH_X11
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != '\0') {
        std::unique_ptr<CWindowBackend> backend = CreateX11Backend(nullptr);
        if (!backend || !PlatformSetWindowBackend(std::move(backend))) {
            std::fputs("app_bench: cannot open the X display\n", stderr);
            return 1;
        }
    }
#endif
    if (!StartProgram(argc, argv))
        return 1;
    PumpUntil([] { return g_pMainFrame->IsWindowVisible() && Painted(); });
    const long long paintNs = NowNs();
    PumpUntil([] { return PageShown() && Painted(); });
    const long long pageNs = NowNs();
    std::printf("%.1f %.1f %zu\n", static_cast<double>(paintNs - execNs) / 1e6,
                static_cast<double>(pageNs - execNs) / 1e6, BenchStatusBytes("VmHWM"));
    std::fflush(stdout);
    const bool shown = PageShown();
    StopProgram();
    return shown ? 0 : 2;
}

// ---- injected input ----

CPoint CentreOf(HWND h)
{
    CRect rc;
    ::GetClientRect(h, &rc);
    CPoint pt = rc.CenterPoint();
    ::ClientToScreen(h, &pt);
    return pt;
}

void ClickControl(int id)
{
    const CPoint pt = CentreOf(::GetDlgItem(Browser()->GetSafeHwnd(), id));
    PlatformTestClick(pt.x, pt.y);
}

void TypeText(const std::wstring& text)
{
    for (wchar_t ch : text) {
        const UINT vk = std::iswalnum(static_cast<wint_t>(ch)) ? static_cast<UINT>(std::towupper(ch)) : VK_OEM_2;
        PlatformTestKey(vk, true, ch);
        PlatformTestKey(vk, false);
    }
}

// From the input to the painted grid: the load it starts, its completion,
// every paint owed. Milliseconds, or -1 when no load came.
double TimeToPaintedGrid(const std::function<void()>& input)
{
    CDlg_Mail_List* b = Browser();
    PumpUntil([] { return Painted(); }, 5);
    const unsigned generation = b->GetLoader().GetGeneration();
    const long long t0 = NowNs();
    input();
    if (!PumpUntil([&] { return b->GetLoader().GetGeneration() != generation; }, 10))
        return -1;
    PumpUntil([&] { return !b->m_bLoading && Painted(); });
    return static_cast<double>(NowNs() - t0) / 1e6;
}

// The value below which 95 % of the samples lie (nearest rank).
double BrowseP95(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t rank = (v.size() * 95 + 99) / 100;
    return v[std::max<std::size_t>(rank, 1) - 1];
}

// The plain way to the same page: its own connection to the store, the
// page by "limit offset,count", every column read into text.
double DirectPageMs(const std::string& file, int page, int rowsPerPage)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    const long long t0 = NowNs();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select * from email_list limit ?,?", -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, static_cast<long long>(page - 1) * rowsPerPage);
    sqlite3_bind_int(st, 2, rowsPerPage);
    std::vector<std::string> texts;
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* text = sqlite3_column_text(st, c);
            texts.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
        }
        ++rows;
    }
    sqlite3_finalize(st);
    const double ms = static_cast<double>(NowNs() - t0) / 1e6;
    sqlite3_close(db);
    return rows == rowsPerPage ? ms : -1;
}

// Mode --browse: the browser steps on the started program. The paging steps
// run `rounds` times, each typed page beside the direct read of that page.
int ChildBrowse(int argc, char** argv, int rounds)
{
    if (!StartProgram(argc, argv))
        return 1;
    if (!PumpUntil([] { return PageShown() && Painted(); }))
        return 2;
    CDlg_Mail_List* b = Browser();
    const int lastPage = b->m_nPageCount;
    const std::string file = g_EmailDatabase.GetFilePath();
    std::printf("  %-36s %9s %8s %6s %10s\n", "step", "ms", "rows", "page", "VmHWM MiB");
    bool ok = true;
    // prepare (typing into a box, say) is not timed; the figure runs from
    // the input that starts the load.
    auto step = [&](const char* name, const std::function<void()>& input, const std::function<void()>& prepare = {},
                    bool print = true) {
        if (prepare) {
            prepare();
            PumpUntil([] { return false; }, 0.1);
        }
        BenchResetPeak();
        const double ms = TimeToPaintedGrid(input);
        ok = ok && ms >= 0;
        if (print)
            std::printf("  %-36s %9.1f %8d %6d %10.1f\n", name, ms, b->GetGrid()->GetRowCount(), b->m_nCurrentPage,
                        MiB(BenchStatusBytes("VmHWM")));
        std::fflush(stdout);
        return ms;
    };
    auto typePage = [&](int page) {
        const HWND box = ::GetDlgItem(b->GetSafeHwnd(), 1041);
        const CPoint pt = CentreOf(box);
        PlatformTestClick(pt.x, pt.y);
        PumpUntil([] { return false; }, 0.05);
        ::SendMessageW(box, EM_SETSEL, 0, -1);
        TypeText(std::to_wstring(page));
    };
    step("Next (click)", [] { ClickControl(1008); });
    // Typed pages over the whole store, each beside the same page read
    // straight from the file; First and Last between them.
    const int typedPages[] = {std::min(500, lastPage), std::max(1, lastPage / 4), std::max(1, lastPage * 3 / 4),
                              std::max(1, lastPage - 1)};
    std::vector<double> typed, direct, first, last;
    for (int r = 0; r < rounds && ok; ++r) {
        const int page = typedPages[r % 4];
        direct.push_back(DirectPageMs(file, page, b->m_nRowsPerPage));
        typed.push_back(step("typed page, Enter", [] { PlatformTestTypeKey(VK_RETURN); }, [&] { typePage(page); },
                             false));
        ok = ok && b->m_nCurrentPage == page && b->GetGrid()->GetRowCount() == b->m_nRowsPerPage;
        first.push_back(step("First (click)", [] { ClickControl(1006); }, {}, false));
        last.push_back(step("Last (click)", [] { ClickControl(1007); }, {}, false));
        ok = ok && b->m_nCurrentPage == lastPage;
    }
    std::printf("  %d rounds, input to painted grid (ms)        median      p95      max   target\n", rounds);
    const std::pair<const char*, std::vector<double>*> figures[] = {
        {"typed page, Enter", &typed}, {"  direct SQLite, same page (reference)", &direct},
        {"First (click)", &first}, {"Last (click)", &last}};
    for (const auto& [name, values] : figures) {
        const double worst = values->empty() ? 0 : *std::max_element(values->begin(), values->end());
        std::printf("  %-42s %8.1f %8.1f %8.1f   %s\n", name, bench::Median(*values), BrowseP95(*values), worst,
                    values == &typed ? "<= 100" : "");
        if (std::getenv("LUMBR_BENCH_SAMPLES") != nullptr) {
            for (double v : *values)
                std::printf(" %.1f", v);
            std::printf("\n");
        }
    }
    // The page-size box: focused, the next choice by the keyboard.
    step("10000 per page (with count)", [&] {
        ::SetFocus(::GetDlgItem(b->GetSafeHwnd(), 1040));
        PlatformTestTypeKey(VK_DOWN);
    });
    ok = ok && b->m_nRowsPerPage == 10000;
    step("10000 per page, Next (click)", [] { ClickControl(1008); });
    step("search with count (click)", [] { ClickControl(1005); }, [&] {
        const HWND search = ::GetDlgItem(b->GetSafeHwnd(), 1004);
        const CPoint pt = CentreOf(search);
        PlatformTestClick(pt.x, pt.y);
        PumpUntil([] { return false; }, 0.05);
        TypeText(L"d42.com,yahoodns");
    });
    std::printf("  found %d rows on %d pages\n", b->m_nRowCount, b->m_nPageCount);
    StopProgram();
    return ok ? 0 : 3;
}

// ---- the sorter against the lab ----

std::mutex g_tickLock;
std::vector<int> g_tickDone; // the caption's done count at each tick
std::vector<double> g_waits; // ms each probe message waited
std::atomic<long long> g_completedNs{0};
long long g_firstLoadNs = 0;
long long g_sessionNs = 0; // the first load returned: the list is read, the session runs
bool g_closePosted = false;
HHOOK g_retHook = nullptr;
double g_worstBeforeSession = 0; // ms, while the sorter opens and reads the list
int g_total = 0, g_ok = 0, g_failed = 0; // the engine's counts at completion
HHOOK g_hook = nullptr;
constexpr UINT kProbe = WM_APP + 0x3A1;

int CaptionDone(HWND hSorter)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(hSorter, text, 512);
    const wchar_t* open = std::wcschr(text, L'(');
    return open != nullptr ? static_cast<int>(std::wcstol(open + 1, nullptr, 10)) : 0;
}

LRESULT CALLBACK SortHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION) {
        const bool sorter = CDlg_Sort::GetSorter() && cwp->hwnd == CDlg_Sort::GetSorter()->GetSafeHwnd();
        if (cwp->message == kProbe) {
            // A wait counts where it began: a probe posted while the list
            // was read waits for the reading, even when it is handled just
            // after the session started.
            const long long posted = static_cast<long long>(cwp->lParam);
            const double waited = static_cast<double>(NowNs() - posted) / 1e6;
            std::lock_guard<std::mutex> g(g_tickLock);
            if (g_sessionNs == 0 || posted < g_sessionNs)
                g_worstBeforeSession = std::max(g_worstBeforeSession, waited);
            else if (g_completedNs == 0)
                g_waits.push_back(waited);
        } else if (cwp->message == WM_TIMER && sorter && g_completedNs != 0) {
            // Closed once the engine has wound down, as a user would after
            // answering the question.
            if (!g_closePosted && !g_LookupEngine.IsActive()) {
                g_closePosted = true;
                ::PostMessageW(cwp->hwnd, WM_COMMAND, IDCANCEL, 0);
            }
        } else if (cwp->message == WM_TIMER && cwp->wParam == CDlg_Sort::TIMER_TICK && sorter && g_sessionNs != 0) {
            // The caption the previous tick wrote.
            std::lock_guard<std::mutex> g(g_tickLock);
            g_tickDone.push_back(CaptionDone(cwp->hwnd));
        } else if (cwp->message == WM_TIMER && cwp->wParam == CDlg_Sort::TIMER_FIRST_LOAD && g_firstLoadNs == 0) {
            g_firstLoadNs = NowNs(); // the list is read and the session starts
        }
    }
    return ::CallNextHookEx(g_hook, code, wParam, lParam);
}

LRESULT CALLBACK SortReturnHook(int code, WPARAM wParam, LPARAM lParam)
{
    // The session starts in the first load's timer or, for a list read on
    // the worker, in the handler of the read's end: whichever message
    // returns first with the engine running.
    if (code == HC_ACTION && g_sessionNs == 0 && g_completedNs == 0 && g_LookupEngine.IsActive())
        g_sessionNs = NowNs();
    return ::CallNextHookEx(g_retHook, code, wParam, lParam);
}

int SortBox(LPCWSTR text, UINT, LPCWSTR, LPCWSTR, BOOL*)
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

// Mode --sort <domains> <per domain>: the list through the sorter window,
// against the lab as sort_bench's first lab has it (rate limiting off).
int ChildSort(int argc, char** argv, int domainCount, int perDomain)
{
    std::vector<LAB_DOMAIN> domains = MakeLabDomains(domainCount);
    CNetNamespace ns;
    CNsdServer nsd;
    std::string error;
    if (!ns.Create(error) || !nsd.Start(ns, MakeLabZones(domains), LabResolverAddresses(), error) || !ns.Enter()) {
        std::fprintf(stderr, "app_bench: the lab did not start: %s\n", error.c_str());
        return 1;
    }
    const std::string home = std::getenv("HOME");
    const std::string resolv = home + "/resolv.conf";
    {
        std::ofstream conf(resolv);
        for (const std::string& a : LabResolverAddresses())
            conf << "nameserver " << a << "\n";
    }
    PlatformSetResolverConfigPath(resolv.c_str());
    // Plain addresses, one per line, as sort_bench sorts them.
    const std::string listPath = home + "/list.txt";
    {
        std::ofstream list(listPath);
        for (const LAB_DOMAIN& d : domains)
            for (int i = 0; i < perDomain; ++i)
                list << "user" << i << "@" << d.domain << "\n";
    }
    int result = 0;
    if (!StartProgram(argc, argv) || !PumpUntil([] { return g_pMainFrame->IsStartupDone() != FALSE; })) {
        result = 1;
    } else {
        SetAppMessageBoxHook(&SortBox);
        g_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, SortHook, nullptr, ::GetCurrentThreadId());
        g_retHook = ::SetWindowsHookExW(WH_CALLWNDPROCRET, SortReturnHook, nullptr, ::GetCurrentThreadId());
        // A prober posts to the frame every 10 ms with the time it posted.
        std::atomic<bool> probing{true};
        const HWND frame = g_pMainFrame->GetSafeHwnd();
        std::thread prober([&] {
            while (probing) {
                ::PostMessageW(frame, kProbe, 0, static_cast<LPARAM>(NowNs()));
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        BenchResetPeak();
        g_ProductIdentity.m_strListFilePath = std::filesystem::path(listPath).wstring();
        const long long t0 = NowNs();
        // What Import does once the file is chosen: the sorter, modal, until
        // the completion's question closes it.
        AppShellServices().runSorter(g_pMainFrame);
        probing = false;
        prober.join();
        ::UnhookWindowsHookEx(g_hook);
        ::UnhookWindowsHookEx(g_retHook);
        const double seconds = g_completedNs ? static_cast<double>(g_completedNs - t0) / 1e9 : -1;
        const double fromLoad =
            g_completedNs && g_firstLoadNs ? static_cast<double>(g_completedNs - g_firstLoadNs) / 1e9 : -1;
        const double session =
            g_completedNs && g_sessionNs ? static_cast<double>(g_completedNs - g_sessionNs) / 1e9 : -1;
        bool fell = false;
        int maxDone = 0;
        for (std::size_t i = 1; i < g_tickDone.size(); ++i)
            fell = fell || g_tickDone[i] < g_tickDone[i - 1];
        for (int d : g_tickDone)
            maxDone = std::max(maxDone, d);
        std::sort(g_waits.begin(), g_waits.end());
        const double worst = g_waits.empty() ? 0 : g_waits.back();
        const double p99 = g_waits.empty() ? 0 : g_waits[g_waits.size() * 99 / 100];
        std::printf("%.3f %d %d %zu %s %.1f %.1f %zu %d %d %.3f %.3f %.1f\n", seconds, g_ok, g_failed,
                    g_tickDone.size(), fell ? "fell" : "rising", worst, p99, BenchStatusBytes("VmHWM"), g_total,
                    maxDone, fromLoad, session, g_worstBeforeSession);
        std::fflush(stdout);
        result = seconds > 0 ? 0 : 2;
    }
    StopProgram();
    nsd.Stop();
    ns.Destroy();
    return result;
}

// ---- the parent ----

std::string g_self;

double P95(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<std::size_t>(0.95 * static_cast<double>(v.size())))];
}

// The plainest window for comparison: one label in Tk (python3's tkinter),
// exec to its first update; "ms hwm-kB", or empty when Tk is not there.
std::string TkReferenceStart(const std::vector<std::string>& env)
{
    static const char* const kScript =
        "import sys,time,tkinter\n"
        "r=tkinter.Tk();tkinter.Label(r,text='Ferrolt Quenmara').pack();r.update()\n"
        "t=time.clock_gettime_ns(time.CLOCK_MONOTONIC)\n"
        "hwm=open('/proc/self/status').read().split('VmHWM:')[1].split()[0]\n"
        "print((t-int(sys.argv[1]))/1e6, hwm)\n";
    int status = 0;
    const std::string out = bench::RunCapture({"python3", "-c", kScript, std::to_string(NowNs())}, env, &status);
    return status == 0 ? out : std::string();
}

// exec to paint / first page: the median and 95th percentile of `runs`
// starts; on a display, alternating with a one-label Tk window.
bool StartFigures(const char* title, const std::vector<std::string>& env, int runs, bool bTkReference = false)
{
    std::vector<double> paint, page, tk;
    std::size_t hwm = 0, tkHwm = 0;
    for (int i = 0; i < runs; ++i) {
        int status = 0;
        const std::string out =
            bench::RunCapture({g_self, "--start", std::to_string(NowNs())}, env, &status);
        double a = 0, b = 0;
        std::size_t h = 0;
        if (status != 0 || std::sscanf(out.c_str(), "%lf %lf %zu", &a, &b, &h) != 3) {
            std::printf("%s: the start did not complete (status %d)\n", title, status);
            return false;
        }
        paint.push_back(a);
        page.push_back(b);
        hwm = std::max(hwm, h);
        double t = 0;
        std::size_t kb = 0;
        if (bTkReference && std::sscanf(TkReferenceStart(env).c_str(), "%lf %zu", &t, &kb) == 2) {
            tk.push_back(t);
            tkHwm = std::max(tkHwm, kb * 1024);
        }
    }
    std::printf("%s, %d starts: exec to first full paint median %.1f ms, p95 %.1f ms; to the first page median "
                "%.1f ms, p95 %.1f ms; VmHWM %.1f MiB\n",
                title, runs, bench::Median(paint), P95(paint), bench::Median(page), P95(page), MiB(hwm));
    if (!tk.empty())
        std::printf("  one-label Tk window, alternating: exec to first update median %.1f ms, p95 %.1f ms; "
                    "VmHWM %.1f MiB\n",
                    bench::Median(tk), P95(tk), MiB(tkHwm));
    return true;
}

// A private Xvfb on a free display; its pid, 0 when none could start.
pid_t StartXvfb(std::string& display)
{
    for (int n = 91; n < 140; ++n) {
        if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
            std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            continue;
        display = ":" + std::to_string(n);
        std::vector<std::string> args = {"Xvfb", display, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"};
        std::vector<char*> argp;
        for (std::string& s : args)
            argp.push_back(s.data());
        argp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = ::posix_spawnp(&pid, "Xvfb", &actions, nullptr, argp.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            return 0;
        for (int i = 0; i < 100; ++i) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)))
                return pid;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        return 0;
    }
    return 0;
}

// One round of sort_bench's comparison: the engine alone and the reference
// resolver loop (bench/sort/MxReference.h), each once, in one lab; medians
// of one value are the values. False when it did not run.
struct SORT_COMPARE {
    double engineWall = 0, engineCpu = 0, referenceWall = 0, referenceCpu = 0;
};
bool SortBenchCompare(int domains, int perDomain, SORT_COMPARE& figures)
{
    int status = 0;
    const std::string out = bench::RunCapture(
        {LUMBR_SORT_BENCH, std::to_string(domains), std::to_string(perDomain), "compare", "1"}, {}, &status);
    const std::size_t at = out.find("compare: engine");
    double ignored = 0;
    return at != std::string::npos &&
           std::sscanf(out.c_str() + at, "compare: engine %lf %lf %lf %lf reference %lf %lf %lf %lf",
                       &figures.engineWall, &ignored, &figures.engineCpu, &ignored, &figures.referenceWall, &ignored,
                       &figures.referenceCpu, &ignored) == 8;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--start") == 0)
        return ChildStart(1, argv, std::atoll(argv[2]));
    if (argc >= 3 && std::strcmp(argv[1], "--browse") == 0)
        return ChildBrowse(1, argv, std::atoi(argv[2]));
    // Only the browser's figures: "--browser [rows]".
    const bool browserOnly = argc >= 2 && std::strcmp(argv[1], "--browser") == 0;
    if (browserOnly) {
        --argc;
        ++argv;
    }
    if (argc >= 4 && std::strcmp(argv[1], "--sort") == 0)
        return ChildSort(1, argv, std::atoi(argv[2]), std::atoi(argv[3]));

    // --sort-only: the sort section alone (no store, no start-up figures,
    // no Xvfb of its own).
    bool sortOnly = false;
    std::vector<char*> kept;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--sort-only") == 0)
            sortOnly = true;
        else
            kept.push_back(argv[i]);
    }
    const bench::Args args = bench::ParseArgs(static_cast<int>(kept.size()), kept.data());
    const int rows = args.Count(0, 1000000, 3000);
    const int domains = args.smoke ? 40 : 20000;
    const int perDomain = 10;
    g_self = std::filesystem::canonical("/proc/self/exe").string();

    // A private home: documents, settings, registry, the store.
    char pattern[] = "/tmp/lumbr-app-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        return 1;
    const std::string home = pattern;
    const std::vector<std::string> env = {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config",
                                          "XDG_DATA_HOME=" + home + "/data"};
    const long long fill0 = NowNs();
    if (!sortOnly && !FillStore(home + "/Ferrolt Quenmara", rows)) {
        std::fprintf(stderr, "app_bench: the store could not be filled\n");
        return 1;
    }
    if (!sortOnly)
        std::printf("store: %d rows filled in %.0f ms\n", rows, static_cast<double>(NowNs() - fill0) / 1e6);
    std::fflush(stdout);
    bool ok = true;
    const int runs = args.smoke ? 1 : 5;

    // 1. Start-up.
    std::vector<std::string> headless = env;
    headless.push_back("DISPLAY=");
    if (!browserOnly && !sortOnly)
        ok = StartFigures("headless", headless, runs) && ok;
#ifdef LUMBR_BENCH_X11
    std::string display;
    if (browserOnly || sortOnly) {
    } else if (const pid_t xvfb = StartXvfb(display)) {
        std::vector<std::string> x11 = env;
        x11.push_back("DISPLAY=" + display);
        ok = StartFigures(("Xvfb " + display).c_str(), x11, runs, true) && ok;
        ::kill(xvfb, SIGTERM);
        ::waitpid(xvfb, nullptr, 0);
    } else {
        std::printf("Xvfb: not available, no X11 figure\n");
    }
#endif
    std::fflush(stdout);

    // 3. The browser (before the sort: the sort's home is its own).
    if (!sortOnly) {
        int status = 0;
        std::printf("browser, %d rows, 1000 per page to start with:\n", rows);
        std::fflush(stdout);
        const std::string out =
            bench::RunCapture({g_self, "--browse", std::to_string(args.smoke ? 2 : 20)}, headless, &status);
        std::printf("%s", out.c_str());
        if (status != 0)
            std::printf("  the browser run did not complete (status %d)\n", status);
        ok = ok && status == 0;
        std::fflush(stdout);
    }

    // 2. The sort against the lab, beside sort_bench.
    std::string why = CNetNamespace::WhyUnavailable();
    if (why.empty() && !CNsdServer::IsInstalled())
        why = "nsd is not installed";
    if (browserOnly) {
    } else if (!why.empty()) {
        std::printf("sort: the NSD lab cannot run here (%s); skipped\n", why.c_str());
    } else {
        // Sessions of a few tenths of a second vary from run to run: the
        // engine alone, the reference resolver and the program run
        // `repeats` times, alternately, and medians and 95th percentiles are
        // compared.
        const int repeats = args.smoke ? 1 : 7;
        std::vector<double> engineWall, engineCpu, refWall, refCpu, opened, loaded, session, waits, readWaits;
        std::size_t ticks = 0, hwm = 0;
        double worstBefore = 0;
        bool fell = false;
        int okCount = 0, failed = 0, total = 0;
        for (int r = 0; r < repeats && ok; ++r) {
            SORT_COMPARE figures;
            if (SortBenchCompare(domains, perDomain, figures)) {
                engineWall.push_back(figures.engineWall);
                engineCpu.push_back(figures.engineCpu);
                refWall.push_back(figures.referenceWall);
                refCpu.push_back(figures.referenceCpu);
            }
            const std::string sortHome = home + "/sort" + std::to_string(r);
            std::filesystem::create_directories(sortHome);
            const std::vector<std::string> sortEnv = {"HOME=" + sortHome, "XDG_CONFIG_HOME=" + sortHome + "/config",
                                                      "XDG_DATA_HOME=" + sortHome + "/data", "DISPLAY="};
            int status = 0;
            const std::string out =
                bench::RunCapture({g_self, "--sort", std::to_string(domains), std::to_string(perDomain)}, sortEnv, &status);
            double seconds = 0, w = 0, p99 = 0, fromLoad = 0, fromSession = 0, before = 0;
            int maxDone = 0;
            std::size_t t = 0, h = 0;
            char trend[16] = {};
            if (status != 0 ||
                std::sscanf(out.c_str(), "%lf %d %d %zu %15s %lf %lf %zu %d %d %lf %lf %lf", &seconds, &okCount,
                            &failed, &t, trend, &w, &p99, &h, &total, &maxDone, &fromLoad, &fromSession,
                            &before) != 13) {
                std::printf("sort through the sorter window: did not complete (status %d) %s\n", status,
                            out.c_str());
                ok = false;
                break;
            }
            opened.push_back(seconds);
            loaded.push_back(fromLoad);
            session.push_back(fromSession);
            waits.push_back(w);
            ticks += t;
            hwm = std::max(hwm, h);
            worstBefore = std::max(worstBefore, before);
            readWaits.push_back(before);
            fell = fell || std::strcmp(trend, "fell") == 0;
        }
        if (ok && !engineWall.empty()) {
            auto figure = [](const char* name, const std::vector<double>& v, const char* unit) {
                std::printf("  %-44s median %.3f%s, p95 %.3f%s\n", name, Quantile(v, 0.5), unit, Quantile(v, 0.95),
                            unit);
            };
            const double engine = Quantile(engineWall, 0.5);
            std::printf("sort, %d addresses over %d domains against the NSD lab, %d rounds alternating:\n", total,
                        domains, static_cast<int>(engineWall.size()));
            figure("engine alone, wall (session start to completion)", engineWall, " s");
            figure("reference resolver loop, wall", refWall, " s");
            figure("engine alone, CPU", engineCpu, " s");
            figure("reference resolver loop, CPU", refCpu, " s");
            figure("program: opening the sorter to the question", opened, " s");
            figure("program: first load (list read) to the question", loaded, " s");
            figure("program: session start to the question", session, " s");
            figure("UI thread's longest posted-message wait", waits, " ms");
            figure("the same while the sorter opens and reads", readWaits, " ms");
            std::printf("  engine alone / reference, wall: %.2fx (target at most 1.0x)\n",
                        engine / Quantile(refWall, 0.5));
            std::printf("  engine alone / reference, CPU:  %.2fx (target at most 2x)\n",
                        Quantile(engineCpu, 0.5) / Quantile(refCpu, 0.5));
            std::printf("  program (opening the sorter) / engine alone: %.2fx (target at most 2x)\n",
                        Quantile(opened, 0.5) / engine);
            // The sorter loads its list 100 ms after it opens, whatever the
            // engine's speed: what the program adds beyond that wait.
            std::printf("  program from its first load / engine alone: %.2fx (the 100-ms wait before the first "
                        "load left out)\n",
                        Quantile(loaded, 0.5) / engine);
            std::printf("  UI thread's longest posted-message wait in a session: %.1f ms at worst, p95 %.1f ms "
                        "(target at most 50 ms)\n",
                        *std::max_element(waits.begin(), waits.end()), Quantile(waits, 0.95));
            std::printf("  %zu ticks within the sessions (ok %d, failed %d), counts %s; %.1f ms waited at worst "
                        "while the list was read; VmHWM %.1f MiB\n",
                        ticks, okCount, failed, fell ? "FELL" : "never fell", worstBefore, MiB(hwm));
        } else if (ok) {
            std::printf("sort_bench did not run\n");
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return ok ? 0 : 1;
}
