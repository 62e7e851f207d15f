/*
 * Gives several ribbon element classes their run-time class data and implements the combo box's
 * item list and drop-down. Items live in a vector, and the selected index, the element's text and
 * the hosted edit control are brought into step by SelectItem. DropDownList fills a popup list
 * from the items; a picked row comes back through OnSelectItem, which selects it and then sends
 * the command notification.
 */
#include "VizoRibbonElements.h"

#include "VizoDropDownList.h"

#include "DC.h"

IMPLEMENT_DYNCREATE(CVizoRibbonEdit, CVizoRibbonButton)
IMPLEMENT_DYNCREATE(CVizoRibbonComboBox, CVizoRibbonEdit)
IMPLEMENT_DYNCREATE(CVizoRibbonLabel, CVizoRibbonButton)
IMPLEMENT_DYNCREATE(CVizoRibbonPaletteIcon, CVizoRibbonButton)
IMPLEMENT_DYNCREATE(CVizoRibbonSlider, CVizoBaseRibbonElement)
IMPLEMENT_DYNCREATE(CVizoRibbonProgressBar, CVizoBaseRibbonElement)
IMPLEMENT_DYNCREATE(CVizoRibbonHyperlink, CVizoRibbonButton)
IMPLEMENT_DYNCREATE(CVizoRibbonPaletteButton, CVizoRibbonButton)
IMPLEMENT_DYNCREATE(CVizoRibbonCaptionMDITab, CVizoRibbonButton)

// ---------------------------------------------------------------- the combo box

int CVizoRibbonComboBox::AddItem(LPCTSTR lpszItem)
{
    m_lstItems.emplace_back(lpszItem != nullptr ? lpszItem : L"");
    return GetCount() - 1;
}

void CVizoRibbonComboBox::RemoveAllItems()
{
    m_lstItems.clear();
    m_iSelIndex = -1;
}

CString CVizoRibbonComboBox::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_lstItems[static_cast<size_t>(nIndex)] : CString();
}

// The index -1 is accepted and means no selection: GetItem(-1) yields an empty string, so the text
// is cleared. With 3 items, -1 to 2 pass and 3 is refused with nothing changed.
BOOL CVizoRibbonComboBox::SelectItem(int nIndex)
{
    if (nIndex < -1 || nIndex >= GetCount())
        return FALSE;
    m_iSelIndex = nIndex;
    m_strText = GetItem(nIndex);
    if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr)
        m_pWndEdit->SetWindowText(m_strText);
    Redraw();
    return TRUE;
}

BOOL CVizoRibbonComboBox::DropDownList()
{
    CWnd* pWnd = GetParentWnd();
    if (pWnd == nullptr || m_lstItems.empty())
        return FALSE;
    ClosePopupMenu();
    OnShowPopupMenu();
    auto* pList = new CVizoDropDownList(this);
    for (const CString& str : m_lstItems)
        pList->AddString(str);
    pList->SetCurSel(m_iSelIndex);
    pList->SetMinWidth(m_nDropDownWidth > 0 ? m_nDropDownWidth : m_rect.Width());
    if (m_nDropDownHeight > 0)
        pList->SetMaxHeight(m_nDropDownHeight);
    CRect rect = m_rect;
    pWnd->ClientToScreen(rect);
    m_pPopupMenu = pList;
    if (!pList->Track(rect.left, rect.bottom, pWnd)) {
        m_pPopupMenu = nullptr;
        // A list that never got a window is deleted here; one that still has a window is left
        // alone, because deleting it would pull the object from under that window.
        if (pList->GetSafeHwnd() == nullptr)
            delete pList;
        return FALSE;
    }
    m_bIsDroppedDown = TRUE;
    return TRUE;
}

void CVizoRibbonComboBox::OnSelectItem(int nItem)
{
    m_bIsDroppedDown = FALSE;
    if (SelectItem(nItem))
        NotifyCommand(TRUE);
}

BOOL CVizoRibbonComboBox::OnDrawDropListItem(CDC*, int, CVizoToolbarMenuButton*, BOOL)
{
    return FALSE;
}

CSize CVizoRibbonComboBox::OnGetDropListItemSize(CDC*, int, CVizoToolbarMenuButton*, CSize)
{
    return CSize(0, 0);
}
