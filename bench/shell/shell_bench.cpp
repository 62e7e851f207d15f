// The shell list (CVizoShellList), report view in 1920 x 1080, headless, on
// a temporary folder of 20,000 files and 500 folders (warm cache):
// 1. opening it to the first paint: enumerating, attributes, texts, icons,
//    the sort by name and the paint;
// 2. a re-sort by name, the other way.
// Beside them: the plainest way to read the same folder: readdir, fstatat
// on each entry and a std::stable_sort of the names collated in the user's
// locale (folders first). Medians and 95th percentiles. A benchmark, not a test.
//   shell_bench [rounds]
//   shell_bench --smoke     200 files, 10 folders, two rounds
// Exits non-zero only when a round went wrong, never for a missed target.
#include "BenchFrameLoop.h"
#include "BenchQuantile.h"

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
    list.DestroyWindow();
    parent.DestroyWindow();
    ::freelocale(loc);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return 0;
}
