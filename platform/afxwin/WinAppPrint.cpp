// CWinApp's printer settings.
#include "WinApp.h"

#include "DC.h"

BOOL CWinApp::GetPrinterDeviceDefaults(struct tagPDW*)
{
    return FALSE;
}

BOOL CWinApp::CreatePrinterDC(CDC&)
{
    return FALSE;
}

void CWinApp::OnFilePrintSetup() {}
