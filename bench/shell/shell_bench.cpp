// The shell list (CVizoShellList), report view in 1920 x 1080, headless, on
// a temporary folder of 20,000 files and 500 folders (warm cache):
// 1. opening it to the first paint: enumerating, attributes, texts, icons,
//    the sort by name and the paint;
// 2. a re-sort by name, the other way;
// 3. the shell breadcrumb's menu of that folder's 500 subfolders, from the
//    folder selected (its children not read) to the menu ready, beside
//    readdir of the folders, the collated sort and a plain popup menu;
// 4. 1,000 files made in the folder shown by another process: how long after
//    the last one the list holds them all, and how long the user-interface
//    thread was busy meanwhile.
// Beside 1: the plainest way to read the same folder: readdir, fstatat
// on each entry and a std::stable_sort of the names collated in the user's
// locale (folders first). Medians and 95th percentiles. A benchmark, not a test.
//   shell_bench [rounds]
//   shell_bench --smoke     200 files, 10 folders, two rounds
// Exits non-zero only when a round went wrong, never for a missed target.
#include "BenchFrameLoop.h"
#include "BenchQuantile.h"

#include "VizoShellBreadcrumb.h"
#include "VizoShellList.h"
#include "VizoShellManager.h"
#include "VizoToolkitStartUp.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "WindowSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;

[[noreturn]] void Fail(const char* why)
{
    std::fprintf(stderr, "shell_bench: %s\n", why);
    std::exit(1);
}

struct ENTRY {
    std::string name;
    bool folder;
    off_t size;
};

// readdir + fstatat + collated stable sort, folders first.
size_t PlainRead(const std::string& folder, locale_t loc)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        Fail("cannot read the folder");
    std::vector<ENTRY> entries;
    const int fd = ::dirfd(dir);
    while (dirent* d = ::readdir(dir)) {
        if (d->d_name[0] == '.')
            continue;
        struct stat st = {};
        if (::fstatat(fd, d->d_name, &st, 0) != 0)
            continue;
        entries.push_back({d->d_name, S_ISDIR(st.st_mode), st.st_size});
    }
    ::closedir(dir);
    std::stable_sort(entries.begin(), entries.end(), [loc](const ENTRY& a, const ENTRY& b) {
        if (a.folder != b.folder)
            return a.folder;
        return ::strcoll_l(a.name.c_str(), b.name.c_str(), loc) < 0;
    });
    return entries.size();
}

// The folders of a folder, collated, in a popup menu: the plain side of the
// breadcrumb's menu.
size_t PlainFolderMenu(const std::string& folder, locale_t loc)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        Fail("cannot read the folder");
    std::vector<std::string> names;
    while (dirent* d = ::readdir(dir)) {
        if (d->d_name[0] != '.' && d->d_type == DT_DIR)
            names.emplace_back(d->d_name);
    }
    ::closedir(dir);
    std::stable_sort(names.begin(), names.end(), [loc](const std::string& a, const std::string& b) {
        return ::strcoll_l(a.c_str(), b.c_str(), loc) < 0;
    });
    HMENU hMenu = ::CreatePopupMenu();
    UINT id = 1;
    for (const std::string& name : names)
        ::AppendMenuW(hMenu, MF_STRING, id++, CString(name.c_str()));
    const size_t n = static_cast<size_t>(::GetMenuItemCount(hMenu));
    ::DestroyMenu(hMenu);
    return n;
}

// Hears the breadcrumb's menu opening (and keeps it from showing).
class CMenuTimer : public CWnd {
public:
    bench::Clock::time_point tOpened;
    int nItems = -1;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == BCCN_MENUOPENING) {
            tOpened = bench::Clock::now();
            nItems = ::GetMenuItemCount(reinterpret_cast<const NMBREADCRUMBMENU*>(lParam)->hMenu);
            CWnd::WindowProc(message, wParam, lParam);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

void Print(const char* what, const std::vector<double>& ours, const std::vector<double>& plain, const char* target)
{
    std::printf("%-34s median %8.1f ms  p95 %8.1f ms", what, bench::Quantile(ours, 0.5), bench::Quantile(ours, 0.95));
    if (!plain.empty())
        std::printf("   plain median %7.1f ms  p95 %7.1f ms  ratio %.2f", bench::Quantile(plain, 0.5),
                    bench::Quantile(plain, 0.95), bench::Quantile(ours, 0.5) / bench::Quantile(plain, 0.5));
    std::printf("   target %s\n", target);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Args args = bench::ParseArgs(argc, argv);
    const bool smoke = args.smoke;
    const int rounds = args.Count(0, 11, 2);
    const int files = smoke ? 200 : 20000;
    const int folders = smoke ? 10 : 500;

    char dirTemplate[] = "/tmp/lumbr-shell-bench-XXXXXX";
    if (::mkdtemp(dirTemplate) == nullptr)
        Fail("cannot make the folder");
    const std::string root = dirTemplate;
    const std::string folder = root + "/big";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < folders; ++i)
        std::filesystem::create_directory(folder + "/Folder " + std::to_string(i * 7919 % folders));
    for (int i = 0; i < files; ++i) {
        // Mixed case and numbers so that the collation has work to do.
        const int n = i * 104729 % files;
        std::ofstream(folder + "/" + (n % 3 ? "report " : "Invoice-") + std::to_string(n) + (n % 2 ? ".txt" : ".csv"))
            << std::string(static_cast<size_t>(n % 5000), 'x');
    }

    LumbrResources_toolkit();
    if (!PlatformRegisterStandardControls())
        Fail("cannot register the controls");
    VIZOToolkitStartUp();
    CVizoShellManager manager;
    CWnd parent;
    if (!parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), L"bench",
                         WS_POPUP | WS_VISIBLE, 0, 0, kW, kH, nullptr, nullptr))
        Fail("cannot make the window");
    CVizoShellList list;
    if (!list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, kW, kH), &parent, 7))
        Fail("cannot make the list");
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    const CString wideFolder(folder.c_str());
    const CString wideRoot(root.c_str());
    locale_t loc = ::newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == nullptr)
        loc = ::newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));

    std::vector<double> open, plain, resort;
    const int warm = smoke ? 0 : 2;
    for (int r = 0; r < rounds + warm; ++r) {
        // Leave the folder so that each round opens it afresh.
        list.DisplayFolderByPath(wideRoot);
        ::UpdateWindow(list.GetSafeHwnd());
        auto t0 = bench::Clock::now();
        if (FAILED(list.DisplayFolderByPath(wideFolder)))
            Fail("cannot open the folder");
        ::UpdateWindow(list.GetSafeHwnd());
        const double tOpen = bench::MsSince(t0);
        if (list.GetItemCount() != files + folders)
            Fail("the list lost items");
        t0 = bench::Clock::now();
        if (PlainRead(folder, loc) != static_cast<size_t>(files + folders))
            Fail("the plain read lost items");
        const double tPlain = bench::MsSince(t0);
        t0 = bench::Clock::now();
        list.Sort(0, r % 2 != 0);
        ::UpdateWindow(list.GetSafeHwnd());
        const double tSort = bench::MsSince(t0);
        if (r >= warm) {
            open.push_back(tOpen);
            plain.push_back(tPlain);
            resort.push_back(tSort);
        }
    }
    std::printf("shell list: %d files + %d folders, %d rounds\n", files, folders, rounds);
    Print("open to first paint", open, plain, "<= 2x plain");
    Print("re-sort by name (and paint)", resort, {}, "<= 50 ms");

    // 3. The breadcrumb's menu of the folder's subfolders.
    {
        CMenuTimer host;
        if (!host.CreateEx(0, AfxRegisterWndClass(0), L"crumb host", WS_POPUP | WS_VISIBLE, 0, 0, kW, 40, nullptr, nullptr))
            Fail("cannot make the breadcrumb's window");
        CVizoShellBreadcrumb crumb;
        if (!crumb.Create(CRect(0, 0, kW, 30), &host, 9, WS_CHILD | WS_VISIBLE | WS_TABSTOP))
            Fail("cannot make the breadcrumb");
        std::vector<double> menu, plainMenu;
        for (int r = 0; r < rounds + warm; ++r) {
            // Everything read afresh: other flags empty the bar (the same folders answer).
            crumb.SetEnumFlags(r % 2 ? SHCONTF_FOLDERS : (SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN));
            if (!crumb.SelectPath(wideFolder))
                Fail("the breadcrumb cannot select the folder");
            host.nItems = -1;
            auto t0 = bench::Clock::now();
            ::UpdateWindow(crumb.GetSafeHwnd());
            // A click on the last arrow: the selected folder's (finding it is not timed).
            const auto tScan = bench::Clock::now();
            CRect rc;
            crumb.GetClientRect(rc);
            NMBREADCRUMBCLICK hit{};
            hit.y = rc.Height() / 2;
            for (hit.x = rc.right - 1; hit.x > 0; --hit.x) {
                crumb.SendMessage(BCCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
                if (hit.nHit == BCHT_ITEMARROW)
                    break;
            }
            const double scanMs = bench::MsSince(tScan);
            crumb.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(hit.x, hit.y));
            crumb.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(hit.x, hit.y));
            if (host.nItems != folders)
Fail("the breadcrumb's menu lost folders");
            const double tMenu = std::chrono::duration<double, std::milli>(host.tOpened - t0).count() - scanMs;
            t0 = bench::Clock::now();
            if (PlainFolderMenu(folder, loc) != static_cast<size_t>(folders))
                Fail("the plain menu lost folders");
            const double tPlain = bench::MsSince(t0);
            if (r >= warm) {
                menu.push_back(tMenu);
                plainMenu.push_back(tPlain);
            }
        }
        Print("breadcrumb menu of the folders", menu, plainMenu, "<= 30 ms");
        crumb.DestroyWindow();
        host.DestroyWindow();
    }

    // 4. Files made by another process in the folder shown.
    {
        const int made = smoke ? 50 : 1000;
        std::vector<double> complete, busy;
        for (int r = 0; r < rounds; ++r) {
            const std::string watched = root + "/watched" + std::to_string(r);
            std::filesystem::create_directory(watched);
            if (FAILED(list.DisplayFolderByPath(CString(watched.c_str()))))
                Fail("cannot open the watched folder");
            list.EnableShellNotifications();
            ::UpdateWindow(list.GetSafeHwnd());
            bench::Pump();
            const pid_t child = ::fork();
            if (child < 0)
                Fail("cannot start the other process");
            if (child == 0) {
                for (int i = 0; i < made; ++i) {
                    const std::string name = watched + "/made " + std::to_string(i) + ".txt";
                    const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
                    if (fd >= 0)
                        ::close(fd);
                }
                ::_exit(0);
            }
            double busyMs = 0;
            bool childDone = false;
            bench::Clock::time_point tLast;
            const auto tStart = bench::Clock::now();
            while (bench::MsSince(tStart) < 20000) {
                if (!childDone && ::waitpid(child, nullptr, WNOHANG) == child) {
                    childDone = true;
                    tLast = bench::Clock::now();
                }
                if (childDone && list.GetItemCount() == made)
                    break;
                MSG m;
                if (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                    const auto t0 = bench::Clock::now();
                    ::TranslateMessage(&m);
                    ::DispatchMessageW(&m);
                    busyMs += bench::MsSince(t0);
                } else {
                    ::usleep(500);
                }
            }
            if (!childDone)
                ::waitpid(child, nullptr, 0);
            if (list.GetItemCount() != made)
                Fail("the list did not take every new file");
            complete.push_back(bench::MsSince(tLast));
            busy.push_back(busyMs);
            list.DisableShellNotifications();
        }
        std::printf("%d files made by another process:\n", made);
        Print("  list complete after the last", complete, {}, "<= 1000 ms");
        Print("  user-interface thread busy", busy, {}, "<= 500 ms");
    }
    list.DestroyWindow();
    parent.DestroyWindow();
    ::freelocale(loc);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return 0;
}
