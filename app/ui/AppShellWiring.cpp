// The shell's services from the application's real windows: the sorter,
// the browser in the view, export, set-tag, about box and looks.
#include "AppShellServices.h"

#include "AppLooks.h"
#include "Dlg_About.h"
#include "Dlg_Export.h"
#include "Dlg_Mail_List.h"
#include "Dlg_Sort.h"
#include "VizoGridCtrlCorvane.h"

void InstallAppShellServices()
{
    CAppShellServices& s = AppShellServices();
    s.runSorter = [](CWnd* pParent) {
        CDlg_Sort dlg(pParent);
        dlg.DoModal();
    };
    s.sessionCompleted = [] { CDlg_Sort::OnSessionCompleted(); };
    s.editTag = [] {
        if (CDlg_Mail_List* pBrowser = CDlg_Mail_List::GetBrowser(); pBrowser && pBrowser->GetGrid())
            pBrowser->GetGrid()->SetTagOnSelection();
    };
    s.deleteEmails = [] {
        if (CDlg_Mail_List* pBrowser = CDlg_Mail_List::GetBrowser(); pBrowser && pBrowser->GetGrid())
            pBrowser->GetGrid()->OnDeleteSelectedRows();
    };
    s.runExport = [](CWnd* pParent, int nFileType, int nTotal) {
        CDlg_Export dlg(pParent);
        dlg.m_nFileType = nFileType;
        dlg.m_nTotal = nTotal;
        dlg.DoModal();
    };
    s.runAbout = [](CWnd* pParent) {
        CDlg_About dlg(pParent);
        dlg.DoModal();
    };
    s.applyStartupLook = [](CWnd* pFrame) { ApplyStartupLook(pFrame); };
    s.switchLook = [](int nLook) { SetAppLook(nLook); };
    s.createBrowser = [](CWnd* pView) -> std::unique_ptr<CWnd> {
        auto pBrowser = std::make_unique<CDlg_Mail_List>(pView);
        if (!pBrowser->Create(CDlg_Mail_List::IDD, pView))
            return nullptr;
        return pBrowser;
    };
    s.startBrowser = [](CWnd* pBrowser) {
        auto* pList = static_cast<CDlg_Mail_List*>(pBrowser);
        pList->StartLoadWithRecount();
        pList->RebuildTagBox();
    };
}
