// The print dialog: PRINTDLGW/PrintDlgW and CPrintDialog. The dialog is made
// here (there is no system dialog): the printer list (the PDF file printer),
// the output file, paper and orientation, and in the print form the page
// range (all, or pages from-to) and the number of copies. PD_RETURNDEFAULT
// answers the default printer's DEVMODE/DEVNAMES without a dialog.
#pragma once

#include "CommDlg.h"
#include "Dialog.h"
#include "GdiPrint.h"

#include "WinShellDefs.h"

// CommDlgExtendedError's answers for the print dialog (CommDlg.h has the
// common ones).
#ifndef PDERR_SETUPFAILURE
#define PDERR_SETUPFAILURE 0x1001
#define PDERR_RETDEFFAILURE 0x1003
#define PDERR_CREATEICFAILURE 0x100A
#define PDERR_PRINTERNOTFOUND 0x100B
#endif

struct tagPDW {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;  // DEVMODEW, moveable
    HGLOBAL hDevNames; // DEVNAMES and its strings, moveable
    HDC hDC;           // PD_RETURNDC: the caller deletes it
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
    void* lpfnPrintHook; // hooks and templates are not supported
    void* lpfnSetupHook;
    LPCWSTR lpPrintTemplateName;
    LPCWSTR lpSetupTemplateName;
    HGLOBAL hPrintTemplate;
    HGLOBAL hSetupTemplate;
};
using PRINTDLGW = tagPDW;
using PRINTDLG = tagPDW;
using LPPRINTDLGW = tagPDW*;
using LPPRINTDLG = tagPDW*;

// FALSE on Cancel (CommDlgExtendedError 0) or on an error (its code).
BOOL PrintDlgW(LPPRINTDLGW lppd);

// Moveable DEVNAMES/DEVMODE blocks for a printer (null when it is unknown).
HGLOBAL AfxCreateDevNames(LPCTSTR lpszDriver, LPCTSTR lpszDevice, LPCTSTR lpszOutput);
HGLOBAL AfxCreateDevMode(const DEVMODEW& devMode);
// A DC for the printer the two blocks name (null when they name none).
HDC AfxCreateDC(HGLOBAL hDevNames, HGLOBAL hDevMode);
// A string of a DEVNAMES block (wDriverOffset, wDeviceOffset, wOutputOffset).
CString AfxGetDevNamesString(HGLOBAL hDevNames, WORD DEVNAMES::* pOffset);

// Control ids of the dialog.
#define AFX_IDC_PRINT_PRINTER 0x4000
#define AFX_IDC_PRINT_OUTPUT 0x4001
#define AFX_IDC_PRINT_PAPER 0x4002
#define AFX_IDC_PRINT_PORTRAIT 0x4003
#define AFX_IDC_PRINT_LANDSCAPE 0x4004
#define AFX_IDC_PRINT_ALL 0x4005
#define AFX_IDC_PRINT_PAGES 0x4006
#define AFX_IDC_PRINT_FROM 0x4007
#define AFX_IDC_PRINT_TO 0x4008
#define AFX_IDC_PRINT_COPIES 0x4009
#define AFX_IDC_PRINT_SELECTION 0x400A

class CPrintDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;

    PRINTDLGW& m_pd;

    // IDOK or IDCANCEL; PD_RETURNDEFAULT answers at once. The DEVMODE and
    // DEVNAMES blocks in m_pd are the caller's to free.
    INT_PTR DoModal() override;
    // The default printer into m_pd (hDevMode, hDevNames, and hDC with
    // PD_RETURNDC).
    BOOL GetDefaults();
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const;

    int GetCopies() const;
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
    LPDEVMODEW GetDevMode() const; // good until m_pd.hDevMode is replaced
    CString GetDriverName() const { return AfxGetDevNamesString(m_pd.hDevNames, &DEVNAMES::wDriverOffset); }
    CString GetDeviceName() const { return AfxGetDevNamesString(m_pd.hDevNames, &DEVNAMES::wDeviceOffset); }
    CString GetPortName() const { return AfxGetDevNamesString(m_pd.hDevNames, &DEVNAMES::wOutputOffset); }

    // The output file offered when the printer's port names none.
    CString m_strDefaultOutput;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Puts the controls' values into m_pd; FALSE (with the focus on the
    // control at fault) when one is out of range.
    BOOL SaveControls();
    void EnableRange();

    PRINTDLGW m_pdActual{};
    BOOL m_bSetupOnly = FALSE;

    afx_msg void OnRangeClicked();
    DECLARE_MESSAGE_MAP()
};

class CWinApp;
// The print dialog on the application's printer settings (m_hDevMode,
// m_hDevNames): they are given to the dialog and take what it returns.
INT_PTR AfxDoPrintDialog(CPrintDialog* pPD);
// Frees the application's printer settings (at exit).
void AfxReleasePrinterSettings(CWinApp* pApp);
