// A frame with a menu bar on the X11 back end, for looking at menus by hand
// or from a script: mnemonics, sub-menus, checked and grey items, owner
// keys. Each chosen command is printed as "command N"; the bar wraps when
// the window is made narrow.
//   x11_menu_demo [--display :N]
#include "WinGdi.h"
#include "WinUser.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstring>

namespace {

// Prints the low word of wParam, which holds the chosen item's id. Each line is flushed at once,
// because output to a pipe is otherwise held back and a script would wait for it. Exit has no
// special case: it prints "command 103" and the frame stays open.
LRESULT FrameProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        std::printf("command %u\n", static_cast<unsigned>(LOWORD(wParam)));
        std::fflush(stdout);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
}

// Builds the bar from the bottom up and returns it for the frame to use. Ids go by hundreds per
// menu (File 1xx, Edit 2xx and so on), so a printed number tells which menu it came from; keep
// them unique.
HMENU BuildMenu()
{
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu(), recent = CreatePopupMenu(), edit = CreatePopupMenu(), view = CreatePopupMenu(),
          tools = CreatePopupMenu(), help = CreatePopupMenu();
    // The ampersand marks the mnemonic letter and the tab starts the shortcut column. That
    // shortcut is only text here, as the message loop translates no accelerators.
    AppendMenuW(file, MF_STRING, 100, L"&New\tCtrl+N");
    AppendMenuW(file, MF_STRING, 101, L"&Open...\tCtrl+O");
    AppendMenuW(file, MF_STRING, 102, L"&Save\tCtrl+S");
    AppendMenuW(recent, MF_STRING, 110, L"&1 addresses.txt");
    AppendMenuW(recent, MF_STRING, 111, L"&2 customers.csv");
    // With MF_POPUP the id argument carries the sub-menu's handle, so this entry has no command
    // number of its own.
    AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), L"Recent &Files");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_STRING, 103, L"E&xit");
    AppendMenuW(edit, MF_STRING | MF_GRAYED, 200, L"&Undo\tCtrl+Z");
    AppendMenuW(edit, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(edit, MF_STRING, 201, L"Cu&t\tCtrl+X");
    AppendMenuW(edit, MF_STRING, 202, L"&Copy\tCtrl+C");
    AppendMenuW(edit, MF_STRING, 203, L"&Paste\tCtrl+V");
    // The check mark is fixed at build time; choosing the item only prints its number.
    AppendMenuW(view, MF_STRING | MF_CHECKED, 300, L"&Status Bar");
    AppendMenuW(view, MF_STRING, 301, L"&Grid Lines");
    AppendMenuW(tools, MF_STRING, 400, L"&Options...");
    AppendMenuW(tools, MF_STRING, 401, L"&Remove Duplicates");
    AppendMenuW(help, MF_STRING, 500, L"&About Menu Demo...");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"&Edit");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), L"&View");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(tools), L"&Tools");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Help");
    return bar;
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    // A trailing --display without a value is ignored and leaves the name null.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
    std::unique_ptr<CWindowBackend> backend = CreateX11Backend(display);
    // The back end has to be in place before the first window call below, and ownership passes to
    // the window system.
    if (!backend || !PlatformSetWindowBackend(std::move(backend))) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 2;
    }
    // The drawing layer installs the menu painter once it is in use.
    DeleteDC(CreateCompatibleDC(nullptr));

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = L"LumbrMenuDemo";
    RegisterClassExW(&wc);
    HWND frame = CreateWindowExW(0, wc.lpszClassName, L"Menu demo", WS_OVERLAPPEDWINDOW, 100, 80, 480, 320, nullptr, BuildMenu(), nullptr,
                                 nullptr);
    if (!frame)
        return 4;
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    std::printf("ready\n");
    std::fflush(stdout);
    MSG msg;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error, so the loop ends on both.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
