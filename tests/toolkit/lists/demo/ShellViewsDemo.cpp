// The shell breadcrumb over the shell tree and shell list on a real display,
// coupled and following changes on disk. By hand:
// `shell_views_demo [--display :N] --folder PATH [--browse]` (--browse: the
// toolkit folder browser alone, opened on PATH); it prints the screen
// rectangles a script needs ("rect NAME l t r b") and then "ready".
#include "VizoShellBreadcrumb.h"
#include "VizoShellList.h"
#include "VizoShellManager.h"
#include "VizoShellTree.h"

#include "VizoGlobalData.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManager2016.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "Resources.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Opens the shell breadcrumb, tree and list on one folder and keeps a script informed of what they
// show. main creates the three controls under one frame, links tree and breadcrumb to the list,
// prints the first rectangles and then runs the message loop. After each message it compares the
// list's folder with the last one printed; on a change it prints both paths and measures the
// breadcrumb again through ReportArrows. With --browse none of this is built: the folder dialog
// runs, its result is printed and the program ends. Report expects client coordinates of the
// window it is given.
void Report(const char* name, CRect rc, CWnd* from)
{
    from->ClientToScreen(rc);
    std::printf("rect %s %d %d %d %d\n", name, static_cast<int>(rc.left), static_cast<int>(rc.top),
                static_cast<int>(rc.right), static_cast<int>(rc.bottom));
}

// The bar's drop-down arrows, left to right, as "rect arrowN ..." lines.
void ReportArrows(CVizoShellBreadcrumb& crumb)
{
    CRect rc;
    crumb.GetClientRect(rc);
    // A start of -1 means the scan is not inside an arrow; otherwise it is the arrow's first
    // pixel.
    int n = 0, start = -1;
    // Runs one step past the last pixel so that an arrow touching the right edge is still closed.
    // An arrow hit from 40 to 51 is closed at x = 52 and printed as 40 to 52, right edge excluded.
    for (int x = 0; x <= rc.right; ++x) {
        NMBREADCRUMBCLICK hit{};
        hit.x = x;
        hit.y = rc.Height() / 2;
        crumb.SendMessage(BCCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        const bool arrow = x < rc.right && hit.nHit == BCHT_ITEMARROW;
        if (arrow && start < 0)
            start = x;
        if (!arrow && start >= 0) {
            const std::string name = "arrow" + std::to_string(n++);
            Report(name.c_str(), CRect(start, 0, x, rc.bottom), &crumb);
            start = -1;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    std::string folder = "/";
    bool browse = false;
    // A pass of its own, as the next loop stops one short of the end and would miss a final
    // --browse.
    for (int i = 1; i < argc; ++i)
        browse |= std::strcmp(argv[i], "--browse") == 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--folder") == 0)
            folder = argv[++i];
    }
    if (!PlatformSetWindowBackend(CreateX11Backend(display))) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2016));
    VIZOGetGlobalData().m_bDefaultVisualManagerStyle = TRUE;
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    CVizoShellManager manager;
    if (browse) {
        // The toolkit's folder browser alone, with a path field and files.
        std::printf("ready\n");
        std::fflush(stdout);
        CString chosen;
        // Blocks until the dialog is closed, which is why ready is printed and flushed first.
        const BOOL ok = manager.BrowseForFolder(chosen, nullptr, CString(folder.c_str()), L"Choose the folder to export to.",
                                                BIF_EDITBOX | BIF_BROWSEINCLUDEFILES, nullptr, TRUE);
        std::printf("chosen %d %s\n", ok, CStringA(chosen).GetString());
        return 0;
    }

    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                   L"Shell tree and list", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 1000, 590, nullptr,
                   nullptr);
    CVizoShellBreadcrumb crumb;
    crumb.Create(CRect(8, 8, 976, 32), &frame, 3, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | BCCS_EDITABLE);
    CVizoShellTree tree;
    tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS |
                    TVS_EDITLABELS,
                CRect(8, 40, 288, 542), &frame, 1);
    CVizoShellList list;
    list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS,
                CRect(296, 40, 976, 542), &frame, 2);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    tree.SetRelatedList(&list);
    tree.EnableShellNotifications();
    list.EnableShellNotifications();
    crumb.EnableShellNotifications();
    CString wide(folder.c_str());
    tree.SelectPath(wide, TRUE);
    list.DisplayFolderByPath(wide);
    crumb.SelectPath(wide);
    // Linked after the breadcrumb's first selection, so that selection is not passed on to the
    // list, which has already been given the folder.
    crumb.SetRelatedList(&list);
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    frame.UpdateWindow();

    CRect rc;
    list.GetItemRect(0, rc, LVIR_LABEL);
    Report("item0", rc, &list);
    // Window rectangles are in screen coordinates already; Report would convert them a second
    // time.
    tree.GetWindowRect(rc);
    std::printf("rect tree %d %d %d %d\n", static_cast<int>(rc.left), static_cast<int>(rc.top), static_cast<int>(rc.right),
                static_cast<int>(rc.bottom));
    crumb.GetWindowRect(rc);
    std::printf("rect crumb %d %d %d %d\n", static_cast<int>(rc.left), static_cast<int>(rc.top),
                static_cast<int>(rc.right), static_cast<int>(rc.bottom));
    // Pending painting is done before the bar is measured.
    crumb.UpdateWindow();
    ReportArrows(crumb);
    std::printf("ready\n");
    std::fflush(stdout);
    MSG m;
    CString last;
    // The handle test ends the loop once the frame's window is gone, without dispatching the
    // message just fetched.
    while (::GetMessageW(&m, nullptr, 0, 0) > 0 && ::IsWindow(frame.GetSafeHwnd())) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
        CString now;
        // last starts empty, so the starting folder is printed too, after the first message. When
        // the list has no path to give, nothing is printed and last stands.
        if (list.GetCurrentFolderPath(now) && now != last) {
            last = now;
            std::printf("folder %s\n", CStringA(now).GetString());
            std::printf("crumb %s\n", CStringA(crumb.GetSelectedPath()).GetString());
            crumb.UpdateWindow();
            ReportArrows(crumb);
            std::fflush(stdout);
        }
    }
    return 0;
}
