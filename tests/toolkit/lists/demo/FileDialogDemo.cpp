// The toolkit's open and save dialog on a real display, driven by
// file-dialog-demo.sh: a frame opens "Open" and then "Save As" on a
// folder, in one look. By hand:
// `themed_file_dialog_demo [--display :N] --folder PATH [--look NAME]`, NAME one of
// default, officexp, office2003, office2007, office2010, office2013, office2016,
// office2019, vs2005, vs2008, vs2010, vs2012, vs2013, vs2019, carbon.
// Each dialog prints where its parts lie ("rect NAME l t r b", screen
// coordinates) and then "shown open" or "shown save"; each result is printed.
#include "VizoFileDialogEx.h"
#include "VizoShellManager.h"

#include "VizoGlobalData.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManager2003.h"
#include "VizoVisualManager2007.h"
#include "VizoVisualManager2010.h"
#include "VizoVisualManager2013.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManager2019.h"
#include "VizoVisualManagerCarbon.h"
#include "VizoVisualManagerVS2005.h"
#include "VizoVisualManagerVS2008.h"
#include "VizoVisualManagerVS2010.h"
#include "VizoVisualManagerVS2012.h"
#include "VizoVisualManagerVS2013.h"
#include "VizoVisualManagerVS2019.h"
#include "VizoVisualManagerXP.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "Resources.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Runs an open dialog and then a save dialog over one frame and prints where their parts lie, so
// that a script can operate them. Main sets up the platform, the look and the shell manager before
// the first dialog, and each DoModal runs its own message loop. Inside the dialog a one-shot timer
// started by OnInitDialog calls ReportParts, which goes through the two report helpers and
// finishes with the "shown" line. Results are printed after each DoModal returns.
void Report(const char* name, CRect rc, CWnd* from)
{
    // A part without a window prints no line at all, so a reader cannot count on a fixed number of
    // lines.
    if (from == nullptr || from->GetSafeHwnd() == nullptr)
        return;
    // rc was passed by value, so converting it in place leaves the caller's rectangle alone.
    from->ClientToScreen(rc);
    std::printf("rect %s %d %d %d %d\n", name, static_cast<int>(rc.left), static_cast<int>(rc.top),
                static_cast<int>(rc.right), static_cast<int>(rc.bottom));
}

// Measures the client area, so a control's border lies outside the printed rectangle.
void ReportWindow(const char* name, CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    pWnd->GetClientRect(rc);
    Report(name, rc, pWnd);
}

class CDemoDialog : public CVizoFileDialogEx {
public:
    // Both modes share one set of flags: the overwrite prompt matters when saving, the must-exist
    // check when opening. No initial file name is given.
    CDemoDialog(BOOL bOpen, LPCTSTR lpszDefExt, LPCTSTR lpszFilter, CWnd* pParent)
        : CVizoFileDialogEx(bOpen, lpszDefExt, nullptr, OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST, lpszFilter, pParent)
    {
    }
    void OnSelectionChanged(CVizoFileDialogShellList*, int iItem, const CString& strPath, BOOL bFolder) override
    {
        // The temporary CStringA lives until the end of the full expression, so its buffer is
        // valid throughout the printf call.
        std::printf("selection %d %d %s\n", iItem, bFolder, CStringA(strPath).GetString());
        std::fflush(stdout);
    }

protected:
    BOOL OnInitDialog() override
    {
        // The base class runs first, so its own initialisation is done before the timer starts.
        const BOOL bResult = CVizoFileDialogEx::OnInitDialog();
        // Reported once the window manager has placed the dialog.
        SetTimer(kReportTimer, 700, nullptr);
        return bResult;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only this dialog's own timer is taken; other timers must still reach the base class.
        if (message == WM_TIMER && wParam == kReportTimer) {
            // SetTimer repeats until killed, so this is what limits the report to one per dialog.
            KillTimer(kReportTimer);
            ReportParts();
            return 0;
        }
        return CVizoFileDialogEx::WindowProc(message, wParam, lParam);
    }
    // Has to differ from any timer id the base dialog uses, because WindowProc keeps each WM_TIMER
    // with this id to itself.
    static constexpr UINT_PTR kReportTimer = 77;
    void ReportParts()
    {
        CVizoFilePane& pane = GetPane();
        CVizoFileDialogExplorerToolBar& bar = pane.GetToolBar();
        // Pairs toolbar command ids with the names printed for them. The first pair spells out its
        // type because the element type of the braced list is deduced from it.
        for (auto [id, name] : {std::pair<UINT, const char*>{17387, "back"}, {17388, "forward"}, {17386, "up"},
                                {17385, "refresh"}, {17389, "newfolder"}, {17390, "view"}}) {
            const int i = bar.CommandToIndex(id);
            // Buttons missing from the bar are left out of the report.
            if (i >= 0)
                Report(name, bar.GetButton(i)->GetRect(), &bar);
        }
        ReportWindow("breadcrumb", &pane.GetBreadcrumb());
        ReportWindow("tree", &pane.GetTree());
        ReportWindow("list", &pane.GetList());
        ReportWindow("name", &pane.GetNameBox());
        ReportWindow("type", &pane.GetTypeBox());
        ReportWindow("ok", GetDlgItem(IDOK));
        // Printed after the rectangles, so a reader that sees this line has the whole set.
        std::printf("shown %s\n", pane.IsOpenDialog() ? "open" : "save");
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    std::string folder = "/";
    std::string look = "default";
    // An option needs a value after it; a trailing option without one is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--folder") == 0)
            folder = argv[++i];
        else if (std::strcmp(argv[i], "--look") == 0)
            look = argv[++i];
    }
    if (!PlatformSetWindowBackend(CreateX11Backend(display))) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    const std::pair<const char*, CRuntimeClass*> looks[] = {
        {"officexp", RUNTIME_CLASS(CVizoVisualManagerXP)},       {"office2003", RUNTIME_CLASS(CVizoVisualManager2003)},
        {"office2007", RUNTIME_CLASS(CVizoVisualManager2007)},   {"office2010", RUNTIME_CLASS(CVizoVisualManager2010)},
        {"office2013", RUNTIME_CLASS(CVizoVisualManager2013)},   {"office2016", RUNTIME_CLASS(CVizoVisualManager2016)},
        {"office2019", RUNTIME_CLASS(CVizoVisualManager2019)},   {"vs2005", RUNTIME_CLASS(CVizoVisualManagerVS2005)},
        {"vs2008", RUNTIME_CLASS(CVizoVisualManagerVS2008)},     {"vs2010", RUNTIME_CLASS(CVizoVisualManagerVS2010)},
        {"vs2012", RUNTIME_CLASS(CVizoVisualManagerVS2012)},     {"vs2013", RUNTIME_CLASS(CVizoVisualManagerVS2013)},
        {"vs2019", RUNTIME_CLASS(CVizoVisualManagerVS2019)},     {"carbon", RUNTIME_CLASS(CVizoVisualManagerCarbon)},
    };
    // The 2016 manager alone needs a colour style here, and it is set before the loop below
    // activates the class.
    if (look == "office2016")
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    // The names are distinct, so at most one class is activated. A name not in the table, such as
    // "default", activates none.
    for (const auto& [name, pClass] : looks)
        if (look == name)
            CVizoVisualManager::SetActiveClass(pClass);
    VIZOGetGlobalData().m_bDefaultVisualManagerStyle = TRUE;
    // Installed before the dialogs are built, so that their string loads already go through the
    // hook.
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    // Declared ahead of the dialogs, so it is constructed before them and destroyed after them.
    CVizoShellManager manager;
    ::SetCurrentDirectoryW(CString(folder.c_str()));

    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                   L"File dialog demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 120, nullptr, nullptr);
    frame.UpdateWindow();
    std::printf("ready\n");
    std::fflush(stdout);

    // Pairs of label and pattern separated by bars, with a double bar at the end. Filter indices
    // count from 1.
    const LPCWSTR filter = L"Text files (*.txt)|*.txt|Lists (*.csv)|*.csv|All files (*.*)|*.*||";
    {
        // The inner scope destroys the first dialog before the second is constructed.
        CDemoDialog dlg(TRUE, nullptr, filter, &frame);
        // Picks the third pair, "All files", so the list is not limited to *.txt.
        dlg.m_ofn.nFilterIndex = 3;
        const INT_PTR nResult = dlg.DoModal();
        std::printf("open %d %s\n", static_cast<int>(nResult), CStringA(dlg.GetPathName()).GetString());
        // Prints 1 if the frame holds the focus or is the active window again once the modal
        // dialog has gone.
        std::printf("focus frame %d\n", ::GetFocus() == frame.GetSafeHwnd() || ::GetActiveWindow() == frame.GetSafeHwnd());
        std::fflush(stdout);
    }
    {
        // "txt" is the default extension for a name typed without one.
        CDemoDialog dlg(FALSE, L"txt", filter, &frame);
        const INT_PTR nResult = dlg.DoModal();
        std::printf("save %d %s\n", static_cast<int>(nResult), CStringA(dlg.GetPathName()).GetString());
        std::fflush(stdout);
    }
    frame.DestroyWindow();
    return 0;
}
