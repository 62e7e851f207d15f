/*
 * Keeps one string and one edit field in step, and rechecks the OK button when the dialog opens
 * and whenever the field's text changes.
 */
#include "VizoRenameDlg.h"

#include "VizoGlobalData.h"

#include "DataExchange.h"
#include "toolkit_resource.h"

CVizoRenameDlg::CVizoRenameDlg(CWnd* pParent) : CVizoDialog(IDD_VIZO_RIBBON_RENAME, pParent)
{
    if (VIZOGetGlobalData().m_bDefaultVisualManagerStyle)
        EnableVisualManagerStyle(TRUE, TRUE);
}

void CVizoRenameDlg::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_VIZO_RIBBON_NAME, m_strName);
}

BOOL CVizoRenameDlg::OnInitDialog()
{
    CVizoDialog::OnInitDialog();
    // Comes after the base call because the check reads the control's text, not m_strName.
    UpdateOK();
    return TRUE;
}

void CVizoRenameDlg::UpdateOK()
{
    if (m_bAllowEmptyName)
        return;
    CString strText;
    if (CWnd* pEdit = GetDlgItem(IDC_VIZO_RIBBON_NAME))
        pEdit->GetWindowText(strText);
    if (CWnd* pOK = GetDlgItem(IDOK))
        pOK->EnableWindow(!strText.IsEmpty());
}

BOOL CVizoRenameDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // EN_UPDATE and EN_CHANGE can both arrive for one edit; UpdateOK works from the current text,
    // so the second run changes nothing.
    if (LOWORD(wParam) == IDC_VIZO_RIBBON_NAME && (HIWORD(wParam) == EN_UPDATE || HIWORD(wParam) == EN_CHANGE))
        UpdateOK();
    return CVizoDialog::OnCommand(wParam, lParam);
}
