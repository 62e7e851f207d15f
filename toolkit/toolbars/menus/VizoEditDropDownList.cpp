/*
 * Ties a drop-down list of strings to the edit it was opened for. A chosen row passes from the
 * command ID through ItemIndex and GetText to the edit as its new text. The list and the edit
 * point at each other, so the destructor clears the edit's pointer when it still names this list.
 */
#include "VizoEditDropDownList.h"

#include "VizoEdit.h"
#include "VizoPopupMenuBar.h"
#include "VizoToolbarButton.h"

#include "Font.h"
#include "WinKeys.h"

IMPLEMENT_DYNAMIC(CVizoEditDropDownList, CVizoDropDownList)

CVizoEditDropDownList::CVizoEditDropDownList(CVizoEdit* pEdit) : CVizoDropDownList(pEdit), m_pEdit(pEdit)
{
}

CVizoEditDropDownList::~CVizoEditDropDownList()
{
    // The list goes with its window: the edit must not keep it.
    if (m_pEdit != nullptr && m_pEdit->m_pDropDownList == this)
        m_pEdit->m_pDropDownList = nullptr;
}

void CVizoEditDropDownList::OnChooseItem(UINT uiCmdID)
{
    CVizoDropDownList::OnChooseItem(uiCmdID);
    // Checked after the base call: with no edit window there is nothing to write the text to.
    if (m_pEdit == nullptr || m_pEdit->GetSafeHwnd() == nullptr)
        return;
    CString str;
    GetText(ItemIndex(static_cast<int>(uiCmdID)), str);
    m_pEdit->SetTextWithoutSuggestions(str);
    m_pEdit->SendMessage(WM_KEYDOWN, VK_END, 0);
}

CFont* CVizoEditDropDownList::GetMenuFont()
{
    // WM_GETFONT returns null for an edit that uses the system font; the base font serves then.
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr)
        if (const HFONT h = reinterpret_cast<HFONT>(m_pEdit->SendMessage(WM_GETFONT)))
            return CFont::FromHandle(h);
    return CVizoDropDownList::GetMenuFont();
}

BOOL CVizoEditDropDownList::HasSameStrings(const CStringList& lstStrings)
{
    // Equal counts first, so that the loop below never asks for a row past the end.
    if (static_cast<int>(lstStrings.GetCount()) != GetCount())
        return FALSE;
    int i = 0;
    for (POSITION pos = lstStrings.GetHeadPosition(); pos; ++i)
        if (lstStrings.GetNext(pos) != GetItemText(i))
            return FALSE;
    return TRUE;
}

CVizoToolbarButton* CVizoEditDropDownList::GetItemButton(int nIndex) const
{
    CVizoPopupMenuBar* pBar = const_cast<CVizoEditDropDownList*>(this)->GetMenuBar();
    const int nButton = ButtonFromRow(nIndex);
    return pBar != nullptr && nButton >= 0 ? pBar->GetButton(nButton) : nullptr;
}

void CVizoEditDropDownList::GetText(int nIndex, CString& str) const
{
    // Virtual rows have a button only while they are in the window.
    if (const_cast<CVizoEditDropDownList*>(this)->GetMenuBar()->IsVirtual()) {
        if (nIndex >= 0 && nIndex < GetCount())
            str = GetItemText(nIndex);
        return;
    }
    if (CVizoToolbarButton* p = GetItemButton(nIndex))
        str = p->m_strText;
}
