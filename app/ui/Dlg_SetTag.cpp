/*
 * Shows a modal box with today's date as the proposed tag and hands the confirmed text back
 * through Prompt. OnOK and Prompt share m_bAccepted, which alone tells a confirmation from a
 * cancel.
 */
#include "Dlg_SetTag.h"

#include "AppMessageBox.h"
#include "AppUiHooks.h"
#include "BrowserResources.h"
#include "DataExchange.h"

#include <ctime>

CDlg_SetTag::CDlg_SetTag(CWnd* pParent) : CVizoDialogEx(IDD, pParent)
{
    RegisterBrowserResources();
    EnableVisualManagerStyle(TRUE, TRUE);
}

CString CDlg_SetTag::TodayTag()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    wchar_t text[16];
    std::wcsftime(text, 16, L"%Y%m%d", &local);
    return CString(text);
}

void CDlg_SetTag::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, 1012, m_editTag);
    DDX_Text(pDX, 1012, m_strTag);
}

BOOL CDlg_SetTag::OnInitDialog()
{
    CVizoDialogEx::OnInitDialog();
    m_strTag = TodayTag();
    UpdateData(FALSE);
    return TRUE;
}

void CDlg_SetTag::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_strTag.Trim();
    // A tag of blanks only trims to nothing and keeps the dialog open.
    if (m_strTag.IsEmpty()) {
        VIZOShowAppMessageBox(L"Please input tag!");
        return;
    }
    m_bAccepted = 1;
    // Confirming also leaves through the base OnCancel, so DoModal's result cannot tell the two
    // apart; m_bAccepted has to be set before this.
    CVizoDialogEx::OnCancel();
}

bool CDlg_SetTag::Prompt(CWnd* pParent, std::wstring& tag)
{
    CDlg_SetTag dialog(pParent);
    dialog.DoModal();
    if (!dialog.m_bAccepted)
        return false;
    tag = static_cast<LPCWSTR>(dialog.m_strTag);
    return true;
}

void CDlg_SetTag::InstallPrompt()
{
    SetTagPrompt(&CDlg_SetTag::Prompt);
}
