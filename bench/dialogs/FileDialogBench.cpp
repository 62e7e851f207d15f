// The open-file dialog on a folder of 20,000 files: from DoModal to its
// first complete frame, beside reading the same folder directly (readdir
// and stat), which is the least any listing costs.
#include "DialogBench.h"

#include "AfxWin.h"
#include "FileDialog.h"
#include "WindowSystem.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads the folder as a listing must: every name and its stat.
size_t ReadFolderDirectly(const std::string& folder)
{
    // Counts the entries whose stat succeeds. That includes "." and "..", so a folder of 20,000
    // files gives 20,002.
    size_t n = 0;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    std::string path;
    while (struct dirent* e = ::readdir(dir)) {
        path = folder + "/" + e->d_name;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0)
            ++n;
    }
    ::closedir(dir);
    return n;
}

// Ends the dialog at its first idle turn, once its frame is complete (the
// modal loop idles only when nothing is left to paint); the frame is then
// read back so that the figure includes every pixel.
class CFirstFrameOwner : public CWnd {
public:
    std::chrono::steady_clock::time_point m_start;
    // Zero means not measured yet. FileDialogFolder sets it back to 0 before each DoModal, and the
    // idle handler fills it once.
    double m_ms = 0;
    int m_nItems = 0;
    std::string m_strPng;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // For WM_ENTERIDLE from a dialog, lParam carries the dialog's window handle. The first
        // idle turn measures; any idle turn posts IDCANCEL, which the dialog handles from its own
        // loop after this handler has returned.
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
            HWND hDlg = reinterpret_cast<HWND>(lParam);
            if (m_ms == 0) {
                CBackBuffer frame;
                PlatformCaptureWindow(hDlg, frame);
                m_ms = BenchMs(m_start);
                // Counting the list and writing the picture come after the clock is read, so
                // neither adds to the time.
                m_nItems = static_cast<int>(::SendDlgItemMessageW(hDlg, AFX_IDC_FILE_LIST, LB_GETCOUNT, 0, 0));
                if (!m_strPng.empty())
                    PlatformWritePng(frame, m_strPng);
            }
            ::PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

bool FileDialogFolder(const DIALOG_BENCH_OPTIONS& options)
{
    const int nFiles = options.smoke ? 200 : 20000;
    const int nRounds = options.smoke ? 1 : 7;
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/lumbr-file-bench-XXXXXX";
    if (!::mkdtemp(tmpl))
        return false;
    const std::string folder = tmpl;
    char name[64];
    for (int i = 0; i < nFiles; ++i) {
        // The leading slash lets the name be appended straight to the folder: i = 42 gives
        // "/report-00042.txt".
        std::snprintf(name, sizeof(name), "/report-%05d.txt", i);
        const int fd = ::open((folder + name).c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0)
            return false;
        // Files 0, 7, 14 and so on receive the first 16 of the name's 17 characters; the others
        // stay empty, so the listing meets two different sizes.
        if (i % 7 == 0 && ::write(fd, name, 16) != 16) {
            ::close(fd);
            return false;
        }
        ::close(fd);
    }

    std::vector<double> direct, dialog;
    size_t nRead = 0;
    // The direct reads run before the first dialog opens, so the dialog rounds work on a folder
    // that has already been read.
    for (int r = 0; r < nRounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        nRead = ReadFolderDirectly(folder);
        direct.push_back(BenchMs(start));
    }

    CFirstFrameOwner owner;
    bool ok = owner.CreateEx(0, nullptr, L"bench owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    // Widening byte by byte is enough here because the path is plain ASCII.
    const std::wstring wfolder(folder.begin(), folder.end());
    for (int r = 0; ok && r < nRounds; ++r) {
        CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, L"Text (*.txt)|*.txt|All (*.*)|*.*||", &owner);
        // The structure holds just a pointer, so wfolder must stay alive until DoModal returns.
        dlg.m_ofn.lpstrInitialDir = wfolder.c_str();
        owner.m_ms = 0;
        owner.m_strPng = r == 0 && !options.pngPrefix.empty() ? options.pngPrefix + "open_dialog_20000.png" : std::string();
        owner.m_start = std::chrono::steady_clock::now();
        dlg.DoModal();
        dialog.push_back(owner.m_ms);
        // The first filter, *.txt, matches the created names, so the list should hold exactly
        // nFiles entries. A different count ends the rounds and fails the item.
        ok = owner.m_nItems == nFiles;
    }
    if (owner.m_hWnd)
        owner.DestroyWindow();
    // The folder is removed before ok is examined, so a wrong count does not leave it behind. With
    // an error code passed in, remove_all reports a failure there instead of throwing.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (!ok) {
        std::fprintf(stderr, "file dialog: listed %d of %d files\n", owner.m_nItems, nFiles);
        return false;
    }
    const double msDirect = BenchMedian(direct), msDialog = BenchMedian(dialog);
    const double ratio = msDirect > 0 ? msDialog / msDirect : 0;
    std::printf("  direct read of %zu entries (readdir + stat): %.1f ms (median of %d)\n", nRead, msDirect, nRounds);
    std::printf("  open-file dialog, first complete frame on %d files: %.1f ms (median of %d), %.2fx the direct read\n", nFiles,
                msDialog, nRounds, ratio);
    // The two targets are judged separately: 130 ms beside a direct read of 40 ms meets the first
    // and misses the second at 3.25 times.
    std::printf("  target <= 150 ms: %s; <= 3x direct: %s\n", BenchVerdict(msDialog <= 150), BenchVerdict(ratio <= 3.0));
    std::printf("  load average %s\n", BenchLoadAverage().c_str());
    return true;
}

} // namespace

DIALOG_BENCH_ITEM("file dialog: open on a folder of 20,000 files", FileDialogFolder)
