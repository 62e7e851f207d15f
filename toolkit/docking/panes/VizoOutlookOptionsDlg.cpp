/*
 * Lets the user check and reorder an Outlook window's pages in a list, and changes the window
 * itself only in OnOK. Each row carries its tab index as item data, so a row can move and still
 * name its page. Fill builds the rows at the start and on Reset, and UpdateButtons follows each
 * change of selection, order or check. The stored indices hold only while the tabs stay put, so
 * OnOK turns them into ids before moving any.
 */
#include "VizoOutlookOptionsDlg.h"

#include "VizoOutlookWnd.h"

#include "AfxWin.h"
#include "toolkit_resource.h"

#include <algorithm>

// The Outlook window is held by reference and must outlive the dialog.
CVizoOutlookOptionsDlg::CVizoOutlookOptionsDlg(CVizoOutlookWnd& wndOutlook, CWnd* pParent)
    : CVizoDialog(IDD_VIZO_OUTLOOK_OPTIONS, pParent), m_wndOutlook(wndOutlook)
{
}

void CVizoOutlookOptionsDlg::Fill(const std::vector<int>& arTabs, BOOL bAllChecked)
{
    m_wndList.ResetContent();
    for (int iTab : arTabs) {
        CString strLabel;
        m_wndOutlook.GetTabLabel(iTab, strLabel);
        const int nItem = m_wndList.AddString(strLabel);
        m_wndList.SetItemData(nItem, static_cast<DWORD_PTR>(iTab));
        m_wndList.SetCheck(nItem, bAllChecked || m_wndOutlook.IsTabVisible(iTab) ? 1 : 0);
    }
    m_wndList.SetCurSel(0);
    UpdateButtons();
}

BOOL CVizoOutlookOptionsDlg::OnInitDialog()
{
    CVizoDialog::OnInitDialog();
    // The list control must be attached before Fill, which adds its rows through m_wndList.
    m_wndList.SubclassDlgItem(IDC_VIZO_OUTLOOK_PAGES, this);
    std::vector<int> arTabs;
    for (int i = 0; i < m_wndOutlook.GetTabsNum(); ++i)
        arTabs.push_back(i);
    Fill(arTabs, FALSE);
    // Read once here, so m_arDefaultOrder has to be filled in before the dialog is shown.
    if (m_arDefaultOrder.empty())
        if (CWnd* pReset = GetDlgItem(IDC_VIZO_OUTLOOK_RESET)) {
            pReset->EnableWindow(FALSE);
            pReset->ShowWindow(SW_HIDE);
        }
    return TRUE;
}

void CVizoOutlookOptionsDlg::UpdateButtons()
{
    // No selection gives -1, which disables both move buttons. With three rows, row 0 can only go
    // down and row 2 only up.
    const int nSel = m_wndList.GetCurSel();
    const int nCount = m_wndList.GetCount();
    if (CWnd* p = GetDlgItem(IDC_VIZO_OUTLOOK_MOVE_UP))
        p->EnableWindow(nSel > 0);
    if (CWnd* p = GetDlgItem(IDC_VIZO_OUTLOOK_MOVE_DOWN))
        p->EnableWindow(nSel >= 0 && nSel < nCount - 1);
    if (CWnd* p = GetDlgItem(IDOK))
        p->EnableWindow(m_wndList.GetCheckCount() > 0);
}

void CVizoOutlookOptionsDlg::MoveSelected(int nDelta)
{
    const int nSel = m_wndList.GetCurSel();
    const int nTo = nSel + nDelta;
    if (nSel < 0 || nTo < 0 || nTo >= m_wndList.GetCount())
        return;
    CString strText;
    m_wndList.GetText(nSel, strText);
    // Data and check state are read before the delete, which discards them with the row. Inserting
    // at nTo works in both directions: moving A down in A, B, C leaves B, C, and inserting at 1
    // gives B, A, C.
    const DWORD_PTR dwData = m_wndList.GetItemData(nSel);
    const int nCheck = m_wndList.GetCheck(nSel);
    m_wndList.DeleteString(static_cast<UINT>(nSel));
    const int nItem = m_wndList.InsertString(nTo, strText);
    m_wndList.SetItemData(nItem, dwData);
    m_wndList.SetCheck(nItem, nCheck);
    m_wndList.SetCurSel(nItem);
    UpdateButtons();
}

void CVizoOutlookOptionsDlg::Reset()
{
    // Every default page must still be there, else nothing changes.
    std::vector<int> arTabs;
    for (int nID : m_arDefaultOrder) {
        const int iTab = m_wndOutlook.GetTabByID(nID);
        if (iTab < 0)
            return;
        arTabs.push_back(iTab);
    }
    // Reached only with the complete list. All pages come back checked, so hidden ones are shown
    // again if the user confirms.
    Fill(arTabs, TRUE);
}

BOOL CVizoOutlookOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    switch (nID) {
    case IDC_VIZO_OUTLOOK_MOVE_UP:
        MoveSelected(-1);
        return TRUE;
    case IDC_VIZO_OUTLOOK_MOVE_DOWN:
        MoveSelected(1);
        return TRUE;
    case IDC_VIZO_OUTLOOK_RESET:
        Reset();
        return TRUE;
    case IDC_VIZO_OUTLOOK_PAGES:
        if (nCode == LBN_DBLCLK) {
            const int nSel = m_wndList.GetCurSel();
            // Toggled before the UpdateButtons call below, so that OK reflects the new check
            // count.
            if (nSel >= 0)
                m_wndList.SetCheck(nSel, m_wndList.GetCheck(nSel) != 0 ? 0 : 1);
        }
        if (nCode == CVizoCheckListBox::kCheckChanged || nCode == LBN_SELCHANGE || nCode == LBN_DBLCLK)
            UpdateButtons();
        return TRUE;
    default:
        break;
    }
    return CVizoDialog::OnCommand(wParam, lParam);
}

void CVizoOutlookOptionsDlg::OnOK()
{
    // With nothing checked the dialog stays open and no page is hidden.
    if (m_wndList.GetCheckCount() == 0)
        return;
    // Visibility first, then the order; the active page stays active.
    std::vector<int> arOrder;
    for (int i = 0; i < m_wndList.GetCount(); ++i) {
        const int iTab = static_cast<int>(m_wndList.GetItemData(i));
        const BOOL bShow = m_wndList.GetCheck(i) != 0;
        if (bShow != m_wndOutlook.IsTabVisible(iTab))
            m_wndOutlook.ShowTab(iTab, bShow, FALSE, FALSE);
        arOrder.push_back(iTab);
    }
    // Stable ids name the pages while they move.
    std::vector<int> arIds;
    for (int iTab : arOrder)
        arIds.push_back(m_wndOutlook.GetTabID(iTab));
    // Positions before nDest are already final, and each source is looked up afresh because a move
    // shifts the other indices. To turn A, B, C into C, A, B, the first pass moves C from 2 to 0;
    // A and B are then in place and are skipped.
    for (size_t nDest = 0; nDest < arIds.size(); ++nDest) {
        const int nSource = m_wndOutlook.GetTabByID(arIds[nDest]);
        if (nSource >= 0 && nSource != static_cast<int>(nDest))
            m_wndOutlook.MoveTab(nSource, static_cast<int>(nDest));
    }
    CVizoDialog::OnOK();
}
