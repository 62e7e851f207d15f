// CWinApp's printer settings: the DEVMODE/DEVNAMES blocks it keeps
// (m_hDevMode, m_hDevNames), filled with the default printer's on first use
// and changed by the print and print setup dialogs.
#include "WinApp.h"

#include "DC.h"
#include "GlobalMemory.h"
#include "PrintDialog.h"

namespace {

// Makes sure the application has printer settings; with bForceDefaults the
// default printer's replace what it has.
void UpdatePrinterSelection(CWinApp* pApp, BOOL bForceDefaults)
{
    if (pApp->m_hDevNames && !bForceDefaults &&
        !AfxGetDevNamesString(pApp->m_hDevNames, &DEVNAMES::wDeviceOffset).IsEmpty())
        return;
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDEFAULT;
    if (!::PrintDlgW(&pd))
        return;
    if (pApp->m_hDevMode)
        ::GlobalFree(pApp->m_hDevMode);
    if (pApp->m_hDevNames)
        ::GlobalFree(pApp->m_hDevNames);
    pApp->m_hDevMode = pd.hDevMode;
    pApp->m_hDevNames = pd.hDevNames;
}

} // namespace

INT_PTR AfxDoPrintDialog(CPrintDialog* pPD)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !pPD)
        return IDCANCEL;
    UpdatePrinterSelection(pApp, FALSE);
    pPD->m_pd.hDevMode = pApp->m_hDevMode;
    pPD->m_pd.hDevNames = pApp->m_hDevNames;
    const INT_PTR nResult = pPD->DoModal();
    // The dialog may have replaced the blocks (freeing the old ones).
    pApp->m_hDevMode = pPD->m_pd.hDevMode;
    pApp->m_hDevNames = pPD->m_pd.hDevNames;
    return nResult;
}

void AfxReleasePrinterSettings(CWinApp* pApp)
{
    if (!pApp)
        return;
    if (pApp->m_hDevMode)
        ::GlobalFree(pApp->m_hDevMode);
    if (pApp->m_hDevNames)
        ::GlobalFree(pApp->m_hDevNames);
    pApp->m_hDevMode = pApp->m_hDevNames = nullptr;
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGW* pPrintDlg)
{
    UpdatePrinterSelection(this, FALSE);
    if (!m_hDevNames || !pPrintDlg)
        return FALSE;
    pPrintDlg->hDevNames = m_hDevNames;
    pPrintDlg->hDevMode = m_hDevMode;
    return TRUE;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc)
{
    UpdatePrinterSelection(this, FALSE);
    HDC hDC = AfxCreateDC(m_hDevNames, m_hDevMode);
    if (!hDC)
        return FALSE;
    dc.DeleteDC();
    return dc.Attach(hDC);
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog pd(TRUE);
    AfxDoPrintDialog(&pd);
}
