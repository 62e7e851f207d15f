// The shell's services from the application's real windows: the sorter,
// the browser in the view, export, set-tag, about box and looks.
#include "AppShellServices.h"

#include "AppLooks.h"
#include "Dlg_About.h"
#include "BrowserServices.h"
#include "Dlg_Sort.h"

void InstallAppShellServices()
{
    CAppShellServices& s = AppShellServices();
    s.runSorter = [](CWnd* pParent) {
        CDlg_Sort dlg(pParent);
        dlg.DoModal();
    };
    s.sessionCompleted = [] { CDlg_Sort::OnSessionCompleted(); };
    s.runAbout = [](CWnd* pParent) {
        CDlg_About dlg(pParent);
        dlg.DoModal();
    };
    s.applyStartupLook = [](CWnd* pFrame) { ApplyStartupLook(pFrame); };
    s.switchLook = [](int nLook) { SetAppLook(nLook); };
    // The browser in the view, its export and its grid's commands.
    InstallBrowserServices();
}
