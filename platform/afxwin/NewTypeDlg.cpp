/*
 * Shows a modal list of template names and leaves the chosen template in m_pSelectedTemplate.
 * DoModal builds the dialog in memory, OnInitDialog fills the list, and OnOK, reached by the
 * button or a double click, reads the choice back from the item data.
 */
#include "NewTypeDlg.h"

#include "DialogIndirect.h"
#include "DocTemplate.h"

IMPLEMENT_DYNAMIC(CNewTypeDlg, CDialog)

BEGIN_MESSAGE_MAP(CNewTypeDlg, CDialog)
    ON_CONTROL(LBN_DBLCLK, AFX_IDC_LISTBOX, OnListDblClk)
END_MESSAGE_MAP()

CNewTypeDlg::CNewTypeDlg(const std::vector<CDocTemplate*>& templates, CWnd* pParentWnd) : m_templates(templates)
{
    m_pParentWnd = pParentWnd;
}

INT_PTR CNewTypeDlg::DoModal()
{
    RES_DIALOG_TEMPLATE t = AfxMakeDialogTemplate(L"New", 170, 80);
    AfxAddDialogItem(t, L"Static", L"&New", SS_LEFT, 7, 6, 100, 8, static_cast<UINT>(-1));
    AfxAddDialogItem(t, L"ListBox", nullptr,
                     LBS_SORT | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                     7, 16, 100, 57, AFX_IDC_LISTBOX);
    AfxAddDialogItem(t, L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 113, 16, 50, 14, IDOK);
    AfxAddDialogItem(t, L"Button", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 113, 34, 50, 14, IDCANCEL);
    return AfxDoModalIndirect(this, t, PreModal());
}

BOOL CNewTypeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    HWND hList = ::GetDlgItem(m_hWnd, AFX_IDC_LISTBOX);
    for (CDocTemplate* pTemplate : m_templates) {
        CString name;
        if (!pTemplate->GetDocString(name, CDocTemplate::fileNewName) || name.IsEmpty())
            continue;
        // The list sorts itself, so its order differs from m_templates. The returned index says
        // where the name landed, and the template pointer is tied to that item.
        const LRESULT nAt = ::SendMessageW(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
        if (nAt >= 0)
            ::SendMessageW(hList, LB_SETITEMDATA, static_cast<WPARAM>(nAt), reinterpret_cast<LPARAM>(pTemplate));
    }
    ::SendMessageW(hList, LB_SETCURSEL, 0, 0);
    ::SetFocus(hList);
    // FALSE tells the dialog manager to leave the focus on the list, where it was just set.
    return FALSE;
}

void CNewTypeDlg::OnOK()
{
    HWND hList = ::GetDlgItem(m_hWnd, AFX_IDC_LISTBOX);
    const LRESULT nSel = ::SendMessageW(hList, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives a negative value when nothing is selected, as in an empty list.
    if (nSel < 0)
        return; // nothing to make: the choice stays open
    m_pSelectedTemplate = reinterpret_cast<CDocTemplate*>(::SendMessageW(hList, LB_GETITEMDATA, static_cast<WPARAM>(nSel), 0));
    CDialog::OnOK();
}

void CNewTypeDlg::OnListDblClk()
{
    OnOK();
}
