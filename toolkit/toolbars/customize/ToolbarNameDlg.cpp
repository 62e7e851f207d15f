/*
 * Keeps the OK button enabled exactly while the name is non-empty, checking once when the dialog
 * opens and again at each EN_UPDATE from the edit box.
 */
#include "ToolbarNameDlg.h"

#include "VizoGlobalData.h"
#include "toolkit_resource.h"

#include "AfxWin.h"
#include "DataExchange.h"

CToolbarNameDlg::CToolbarNameDlg(CWnd* pParent) : CVizoDialog(IDD_VIZO_TOOLBAR_NAME, pParent)
{
    EnableVisualManagerStyle(VIZOGetGlobalData().m_bUseVisualManagerInBuiltInDialogs);
}
CToolbarNameDlg::~CToolbarNameDlg() = default;

void CToolbarNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOk);
    DDX_Text(pDX, IDC_VIZO_TOOLBAR_NAME_EDIT, m_strToolbarName);
}

BOOL CToolbarNameDlg::OnInitDialog()
{
    CVizoDialog::OnInitDialog();
    // The dialog takes over right-to-left layout from the main window, if there is one.
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && (pMain->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    m_btnOk.EnableWindow(!m_strToolbarName.IsEmpty());
    return TRUE;
}

BOOL CToolbarNameDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_VIZO_TOOLBAR_NAME_EDIT && HIWORD(wParam) == EN_UPDATE) {
        // The member still holds the old text, so it is read from the edit box before the test.
        UpdateData();
        m_btnOk.EnableWindow(!m_strToolbarName.IsEmpty());
        return TRUE;
    }
    return CVizoDialog::OnCommand(wParam, lParam);
}
