/*
 * Fills the shell's slots with functions that look up the browser or build a dialog only when they
 * are called, so installing them creates no window.
 */
#include "BrowserServices.h"

#include "AppShellServices.h"
#include "Dlg_Export.h"
#include "Dlg_Mail_List.h"
#include "Dlg_SetTag.h"
#include "VizoGridCtrlCorvane.h"

void InstallBrowserServices()
{
    CAppShellServices& services = AppShellServices();
    services.createBrowser = [](CWnd* pView) -> CWnd* {
        // The view keeps only the window; the dialog deletes itself with it.
        auto* browser = new CDlg_Mail_List(pView);
        browser->m_bAutoDelete = TRUE;
        if (!browser->Create(CDlg_Mail_List::IDD, pView)) {
            delete browser;
            return nullptr;
        }
        return browser;
    };
    services.startBrowser = [](CWnd* pBrowser) {
        // Null or a window of another class fails the cast, and nothing is loaded.
        if (auto* browser = dynamic_cast<CDlg_Mail_List*>(pBrowser))
            browser->Reload();
    };
    services.runExport = [](CWnd* pParent, int nFileType, int nTotal) {
        CDlg_Export dialog(pParent);
        // Both are set before DoModal, because the dialog reads them while it opens or once OK is
        // pressed.
        dialog.m_nFileType = nFileType;
        dialog.m_nTotal = nTotal;
        dialog.DoModal();
    };
    services.editTag = [] {
        // A browser can exist without a grid when the grid's creation failed.
        if (CDlg_Mail_List* browser = CDlg_Mail_List::GetBrowser(); browser && browser->GetGrid())
            browser->GetGrid()->SetTagOnSelection();
    };
    services.deleteEmails = [] {
        if (CDlg_Mail_List* browser = CDlg_Mail_List::GetBrowser(); browser && browser->GetGrid())
            browser->GetGrid()->OnDeleteSelectedRows();
    };
    CDlg_SetTag::InstallPrompt();
}
