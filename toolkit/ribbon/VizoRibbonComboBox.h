#pragma once

#include "VizoRibbonEdit.h"

#include "String.h"

#include <vector>

class CDC;
class CVizoToolbarMenuButton;

// A combo box element: its items drop down in a drop-down list, which asks
// the combo to draw and measure each row and tells it the picked row.
class CVizoRibbonComboBox : public CVizoRibbonEdit {
    DECLARE_DYNCREATE(CVizoRibbonComboBox)
public:
    BOOL m_bFlat = FALSE;

    int AddItem(LPCTSTR lpszItem);
    void RemoveAllItems();
    int GetCount() const { return static_cast<int>(m_lstItems.size()); }
    CString GetItem(int nIndex) const;
    int GetCurSel() const { return m_iSelIndex; }
    // Makes the index current and shows its text; FALSE for a bad index.
    virtual BOOL SelectItem(int nIndex);
    // Opens the list under the element; FALSE when it could not open.
    virtual BOOL DropDownList();
    // A row was picked in the list.
    virtual void OnSelectItem(int nItem);
    // Draws a row itself; FALSE leaves it to the list.
    virtual BOOL OnDrawDropListItem(CDC* pDC, int nIndex, CVizoToolbarMenuButton* pItem, BOOL bHighlight);
    // A row's size; (0, 0) takes the list's.
    virtual CSize OnGetDropListItemSize(CDC* pDC, int nIndex, CVizoToolbarMenuButton* pItem, CSize sizeDefault);

    std::vector<CString> m_lstItems;
    int m_iSelIndex = -1;
    // The list's width (-1: the element's) and its height limit (-1: none).
    int m_nDropDownWidth = -1;
    int m_nDropDownHeight = -1;
};
