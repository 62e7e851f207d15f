// The open dialog (or, with --browse, the folder browser) as a real window
// over an owner frame, for driving by hand or with xdotool. Prints the
// result and, once the dialog has gone, which window holds the focus.
//   file_dialog_demo [--display :N] [--browse] [--folder PATH]
#include "AfxWin.h"
#include "CommDlg.h"
#include "FileDialog.h"
#include "FolderBrowser.h"
#include "WindowSystem.h"
#include "Utf16.h"
#include "X11Backend.h"
#include "../../../../support/X11Demo.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Taken from the WM_APP range, which is left to applications, so it cannot collide with a system
// message.
constexpr UINT kRunDialog = WM_APP + 1;
bool g_bBrowse = false;
// Used by the open dialog alone; the folder browser branch does not read it.
std::wstring g_strFolder;

// Runs inside the frame's message handler and returns only once the modal dialog has closed, so
// the focus lines describe the state after it.
void RunDialog(HWND hFrame)
{
    if (g_bBrowse) {
        BROWSEINFOW bi{};
        bi.hwndOwner = hFrame;
        bi.lpszTitle = L"Select file path";
        bi.ulFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
        PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi);
        wchar_t path[MAX_PATH] = {};
        // A null list means no choice was made. An item without a file system path fails the
        // second call and also counts as cancelled.
        if (pidl && SHGetPathFromIDListW(pidl, path))
            std::printf("chosen: %ls\n", path);
        else
            std::printf("cancelled\n");
        // The caller owns the returned list and has to free it.
        ILFree(pidl);
    } else {
        // Zeroed because the dialog reads the buffer as the initial file name before writing the
        // result to it.
        wchar_t file[4096] = {};
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof(ofn);
        ofn.hwndOwner = hFrame;
        // Pairs of label and patterns, each ended by a null; the literal's own terminator adds the
        // second null that closes the list.
        ofn.lpstrFilter = L"Email files(*.txt;*.csv;*.xls;*.xlsx;*.doc;*.docx;)\0*.txt;*.csv;*.xls;*.xlsx;*.doc;*.docx;\0";
        ofn.lpstrFile = file;
        // Counted in characters, not bytes.
        ofn.nMaxFile = 4096;
        ofn.lpstrInitialDir = g_strFolder.empty() ? nullptr : g_strFolder.c_str();
        ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
        if (GetOpenFileNameW(&ofn))
            std::printf("chosen: %ls\n", file);
        else
            std::printf("cancelled\n");
    }
    HWND hFocus = ::GetFocus();
    std::printf("focus after close: %s\n", hFocus == hFrame ? "owner" : hFocus ? "another window" : "none");
    std::printf("active after close: %s\n", ::GetActiveWindow() == hFrame ? "owner" : "another window");
    // Piped output is buffered, so without the flush a driving script would not see the result
    // while the frame stays open.
    std::fflush(stdout);
}

LRESULT CALLBACK FrameProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case kRunDialog:
        RunDialog(h);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(h, &ps);
        RECT rc;
        ::GetClientRect(h, &rc);
        ::FillRect(hdc, &rc, reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_3DFACE + 1)));
        ::SetBkMode(hdc, TRANSPARENT);
        ::TextOutW(hdc, 12, 12, L"Owner window", 12);
        ::EndPaint(h, &ps);
        return 0;
    }
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(h, msg, wParam, lParam);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    // An option's value is consumed by ++i, so "--folder --browse" names a folder "--browse". A
    // value option in last place is ignored.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--browse") == 0)
            g_bBrowse = true;
        else if (std::strcmp(argv[i], "--folder") == 0 && i + 1 < argc)
            g_strFolder = PlatformUtf8ToWide(argv[++i]);
    }
    if (!OpenDemoDisplayNamed(display))
        return 1;
    PlatformRegisterStandardControls();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = FrameProc;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"FileDialogDemoFrame";
    ::RegisterClassExW(&wc);
    HWND frame = ::CreateWindowExW(0, L"FileDialogDemoFrame", L"File dialog demo", WS_OVERLAPPEDWINDOW, 20, 20, 640, 480, nullptr,
                                   nullptr, nullptr, nullptr);
    ::ShowWindow(frame, SW_SHOW);
    ::UpdateWindow(frame);
    ::PostMessageW(frame, kRunDialog, 0, 0);
    // Appears before the dialog does, as the posted kRunDialog waits for the loop below.
    std::printf("ready\n");
    std::fflush(stdout);
    MSG m;
    while (::GetMessageW(&m, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&m);
        ::DispatchMessageW(&m);
    }
    return 0;
}
