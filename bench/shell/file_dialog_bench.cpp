// The toolkit's open dialog (CVizoFileDialogEx), headless, opened on a
// temporary folder of 20,000 files and 500 folders (warm cache): from the
// dialog's creation to its first paint (bar, tree down to the folder, the
// list read, sorted by name and painted, the name and type boxes). Beside
// it: the plainest way to read the same folder (readdir, fstatat on each
// entry, a std::stable_sort of the names collated in the user's locale,
// folders first). Medians and 95th percentiles. A benchmark, not a test.
//   file_dialog_bench [rounds]
//   file_dialog_bench --smoke     200 files, 10 folders, two rounds
// Exits non-zero only when a round went wrong, never for a missed target.
#include "BenchFrameLoop.h"
#include "BenchQuantile.h"
#include "PlainFolderRead.h"

#include "VizoFileDialogEx.h"
#include "VizoShellManager.h"
#include "VizoToolkitStartUp.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "Resources.h"
#include "WindowSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* why)
{
    std::fprintf(stderr, "file_dialog_bench: %s\n", why);
    std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Args args = bench::ParseArgs(argc, argv);
    const bool smoke = args.smoke;
    const int rounds = args.Count(0, 11, 2);
    const int files = smoke ? 200 : 20000;
    const int folders = smoke ? 10 : 500;

    char dirTemplate[] = "/tmp/lumbr-filedialog-bench-XXXXXX";
    if (::mkdtemp(dirTemplate) == nullptr)
        Fail("cannot make the folder");
    const std::string root = dirTemplate;
    const std::string folder = bench::MakeBigFolder(root, files, folders);

    LumbrResources_toolkit();
    if (!PlatformRegisterStandardControls())
        Fail("cannot register the controls");
    VIZOToolkitStartUp();
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    CVizoShellManager manager;
    CWnd parent;
    if (!parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), L"bench",
                         WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr))
        Fail("cannot make the window");
    locale_t loc = ::newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == nullptr)
        loc = ::newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    const std::wstring start = std::wstring(CString(folder.c_str()).GetString()) + L"/";

    std::vector<double> open, plain;
    const int warm = smoke ? 0 : 2;
    for (int r = 0; r < rounds + warm; ++r) {
        std::vector<wchar_t> file(start.begin(), start.end());
        file.resize(4096, L'\0');
        auto t0 = bench::Clock::now();
        auto pDlg = std::make_unique<CVizoFileDialogEx>(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST,
                                                        L"Text files|*.txt|All files|*.*|", &parent);
        pDlg->m_ofn.lpstrFile = file.data();
        pDlg->m_ofn.nMaxFile = static_cast<DWORD>(file.size());
        pDlg->m_ofn.nFilterIndex = 2;
        if (!pDlg->Create(17382, &parent))
            Fail("cannot make the dialog");
        pDlg->ShowWindow(SW_SHOW);
        pDlg->UpdateWindow();
        const double tOpen = bench::MsSince(t0);
        if (pDlg->GetPane().GetList().GetItemCount() != files + folders)
            Fail("the list lost items");
        pDlg->DestroyWindow();
        pDlg.reset();
        t0 = bench::Clock::now();
        if (bench::PlainRead(folder, loc) != static_cast<size_t>(files + folders))
            Fail("the plain read lost items");
        const double tPlain = bench::MsSince(t0);
        if (r >= warm) {
            open.push_back(tOpen);
            plain.push_back(tPlain);
        }
    }
    std::printf("file dialog: %d files + %d folders, %d rounds\n", files, folders, rounds);
    std::printf("%-34s median %8.1f ms  p95 %8.1f ms   plain median %7.1f ms  p95 %7.1f ms   target <= 300 ms\n",
                "open dialog to first paint", bench::Quantile(open, 0.5), bench::Quantile(open, 0.95),
                bench::Quantile(plain, 0.5), bench::Quantile(plain, 0.95));
    parent.DestroyWindow();
    ::freelocale(loc);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return 0;
}
