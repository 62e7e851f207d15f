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
//    thread was busy meanwhile;
// 5. icon view with thumbnails on a folder of 500 PNG photos (1024 x 768):
//    all thumbnails made, beside decoding and scaling them in a loop with
//    libpng and Cairo; and a scroll step of a smaller view meanwhile.
// Beside 1: the plainest way to read the same folder: readdir, fstatat
// on each entry and a std::stable_sort of the names collated in the user's
// locale (folders first). Medians and 95th percentiles. A benchmark, not a test.
//   shell_bench [rounds] [--only=list|crumb|notify|thumbs]
//   shell_bench --smoke     200 files, 10 folders, two rounds
// Exits non-zero only when a round went wrong, never for a missed target.
#include "BenchFrameLoop.h"
#include "BenchQuantile.h"
#include "PlainFolderRead.h"

#include "VizoShellBreadcrumb.h"
#include "VizoShellList.h"
#include "VizoShellManager.h"
#include "VizoToolkitStartUp.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "WindowSystem.h"

#include <cairo.h>
#include <dirent.h>
#include <png.h>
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

// A photo-like picture: gradients and shapes, so that it compresses as little
// as a photo would.
void WritePhoto(const std::string& path, int seed, int w, int h)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(pat, 0, (seed % 7) / 7.0, 0.3, 0.6);
    cairo_pattern_add_color_stop_rgb(pat, 1, 0.9, (seed % 5) / 5.0, 0.2);
    cairo_set_source(cr, pat);
    cairo_paint(cr);
    cairo_pattern_destroy(pat);
    unsigned state = static_cast<unsigned>(seed) * 2654435761u + 1;
    for (int i = 0; i < 60; ++i) {
        state = state * 1103515245u + 12345u;
        cairo_set_source_rgba(cr, (state >> 8 & 255) / 255.0, (state >> 16 & 255) / 255.0, (state >> 24) / 255.0, 0.6);
        cairo_arc(cr, state % static_cast<unsigned>(w), (state >> 10) % static_cast<unsigned>(h), 20 + state % 90, 0, 6.3);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// The plain side: each photo decoded with libpng and scaled with Cairo to
// the thumbnail size, keeping its aspect.
size_t PlainThumbnails(const std::vector<std::string>& paths, int cx, int cy)
{
    size_t made = 0;
    for (const std::string& path : paths) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str()))
            continue;
        image.format = PNG_FORMAT_BGRA;
        std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
            continue;
        const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
        cairo_surface_t* src = cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, w, h, w * 4);
        const double scale = std::min(static_cast<double>(cx) / w, static_cast<double>(cy) / h);
        cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
        cairo_t* cr = cairo_create(dst);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, src, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_destroy(cr);
        made += cairo_image_surface_get_data(dst) != nullptr;
        cairo_surface_destroy(dst);
        cairo_surface_destroy(src);
    }
    return made;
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
    // --only=NAME runs one part (for profiling it alone).
    std::string only;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strncmp(argv[i], "--only=", 7) == 0)
            only = argv[i] + 7;
        else
            rest.push_back(argv[i]);
    }
    auto runs = [&only](const char* part) { return only.empty() || only == part; };
    const bench::Args args = bench::ParseArgs(static_cast<int>(rest.size()), rest.data());
    const bool smoke = args.smoke;
    const int rounds = args.Count(0, 11, 2);
    const int files = smoke ? 200 : 20000;
    const int folders = smoke ? 10 : 500;

    char dirTemplate[] = "/tmp/lumbr-shell-bench-XXXXXX";
    if (::mkdtemp(dirTemplate) == nullptr)
        Fail("cannot make the folder");
    const std::string root = dirTemplate;
    const std::string folder = bench::MakeBigFolder(root, files, folders);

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
    for (int r = 0; runs("list") && r < rounds + warm; ++r) {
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
        if (bench::PlainRead(folder, loc) != static_cast<size_t>(files + folders))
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
    if (runs("list")) {
        std::printf("shell list: %d files + %d folders, %d rounds\n", files, folders, rounds);
        Print("open to first paint", open, plain, "<= 2x plain");
        Print("re-sort by name (and paint)", resort, {}, "<= 50 ms");
    }

    // 3. The breadcrumb's menu of the folder's subfolders.
    if (runs("crumb")) {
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
    if (runs("notify")) {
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

    // 5. Thumbnails of photos in icon view.
    if (runs("thumbs")) {
        const int photos = smoke ? 6 : 500;
        const int pw = smoke ? 256 : 1024, ph = smoke ? 192 : 768;
        const std::string album = root + "/photos";
        std::filesystem::create_directory(album);
        std::vector<std::string> paths;
        for (int i = 0; i < photos; ++i) {
            paths.push_back(album + "/photo " + std::to_string(1000 + i) + ".png");
            WritePhoto(paths.back(), i, pw, ph);
        }
        // Large enough that every photo's item is in view, so every one is asked for.
        CWnd big;
        if (!big.CreateEx(0, AfxRegisterWndClass(0), L"photos", WS_POPUP | WS_VISIBLE, 0, 0, 2600, 1700, nullptr, nullptr))
            Fail("cannot make the photo window");
        std::vector<double> ours, plainThumbs, steps;
        SIZE sizeThumb{32, 32};
        for (int r = 0; r < rounds; ++r) {
            CVizoShellList icons;
            if (!icons.Create(WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_AUTOARRANGE, CRect(0, 0, 2600, 1700), &big, 11))
                Fail("cannot make the icon view");
            icons.EnableThumbnails(TRUE);
            auto t0 = bench::Clock::now();
            if (FAILED(icons.DisplayFolderByPath(CString(album.c_str()))))
                Fail("cannot open the photos");
            ::UpdateWindow(icons.GetSafeHwnd());
            auto done = [&icons, photos] {
                for (int i = 0; i < photos; ++i)
                    if (icons.GetThumbnail(i) == nullptr)
                        return false;
                return true;
            };
            while (!done() && bench::MsSince(t0) < 60000) {
                MSG m;
                if (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                    ::TranslateMessage(&m);
                    ::DispatchMessageW(&m);
                } else {
                    // Idle as a message loop is: woken by the thread's send,
                    // not a sleep's length later.
                    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
                }
            }
            const double tOurs = bench::MsSince(t0);
            if (!done())
                Fail("a photo got no thumbnail");
            BITMAP bm{};
            ::GetObjectW(icons.GetThumbnail(0), sizeof(bm), &bm);
            sizeThumb = {bm.bmWidth, bm.bmHeight};
            while (CVizoShellList::IsThumbnailThreadRunning())
                bench::Pump();
            icons.DestroyWindow();
            t0 = bench::Clock::now();
            if (PlainThumbnails(paths, sizeThumb.cx, sizeThumb.cy) != paths.size())
                Fail("the plain loop lost photos");
            ours.push_back(tOurs);
            plainThumbs.push_back(bench::MsSince(t0));

            // Scrolling a smaller view while its thumbnails are made.
            CVizoShellList small;
            if (!small.Create(WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_AUTOARRANGE, CRect(0, 0, 900, 500), &big, 12))
                Fail("cannot make the small icon view");
            small.EnableThumbnails(TRUE);
            small.DisplayFolderByPath(CString(album.c_str()));
            ::UpdateWindow(small.GetSafeHwnd());
            for (int i = 0; i < (smoke ? 2 : 30); ++i) {
                const auto ts = bench::Clock::now();
                small.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
                ::UpdateWindow(small.GetSafeHwnd());
                steps.push_back(bench::MsSince(ts));
                // The thread's answers arrive between steps, as between wheel clicks.
                const auto tw = bench::Clock::now();
                while (bench::MsSince(tw) < 15) {
                    MSG m;
                    if (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                        ::TranslateMessage(&m);
                        ::DispatchMessageW(&m);
                    } else {
                        ::usleep(200);
                    }
                }
            }
            small.DestroyWindow();
            while (CVizoShellList::IsThumbnailThreadRunning())
                bench::Pump();
        }
        std::printf("%d photos %d x %d, thumbnails %d x %d:\n", photos, pw, ph, static_cast<int>(sizeThumb.cx),
                    static_cast<int>(sizeThumb.cy));
        Print("  every thumbnail made", ours, plainThumbs, "<= 1.3x plain");
        Print("  a scroll step meanwhile", steps, {}, "<= 16 ms");
        big.DestroyWindow();
    }
    parent.DestroyWindow();
    ::freelocale(loc);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return 0;
}
