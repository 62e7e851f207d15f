// The ribbon's combo box: a ribbon edit with a list of text items (one
// pointer-sized value each), a drop-down button at its right end and the
// list in a drop-down popup. With an edit box the user may type and the
// element may complete from the list; list-only, the element paints the
// selected text itself and opens on any click. In calculator mode the
// button opens a calculator seeded with the number in the box.
#pragma once

#include "VizoCalculatorOwner.h"
#include "VizoRibbonEdit.h"
#include "VizoToolBarImages.h"
#include "RibbonComboItems.h"

#include "Collections.h"
#include "String.h"

class CDC;
class CVizoToolbarMenuButton;
class CVizoCalculatorPopup;

class CVizoRibbonComboBox : public CVizoRibbonEdit, public IVizoCalculatorOwner {
    DECLARE_DYNCREATE(CVizoRibbonComboBox)
public:
    CVizoRibbonComboBox();
    // A width of -1 means 108 pixels; sort mode 0 appends, 1 ascending, 2 descending.
    CVizoRibbonComboBox(UINT uiID, BOOL bHasEditBox = TRUE, int nWidth = -1, LPCTSTR lpszLabel = nullptr,
                        int nImage = -1, int nSortOrder = 0);
    ~CVizoRibbonComboBox() override;

    // ---- overrides, in slot order ----
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    CSize GetIntermediateSize(CDC* pDC) override;
    void OnAfterChangeRect(CDC* pDC) override;
    BOOL HasMenu() const override { return TRUE; }
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    void OnLButtonDown(CPoint point) override;
    int GetDropDownImageWidth() const override;
    BOOL ClosesPopupOnTab() const override;
    void OnPopupDlgClosed(BOOL bOK, int nExtra) override;
    void DropDownList() override;
    BOOL OnEditChange() override;
    int FindItemByPrefix(const CString& strPrefix, CString& strResult) override;
    // The calculator's result becomes the edit text.
    CString GetCalculatorOwnerText() const override { return GetEditText(); }
    void SetCalculatorOwnerText(const CString& strText) override { SetEditText(strText); }

    // ---- added, in slot order ----
    virtual int AddItem(LPCTSTR lpszItem, DWORD_PTR dwData = 0);
    virtual int InsertItem(int nIndex, LPCTSTR lpszItem, DWORD_PTR dwData = 0);
    // The user picked the row with this index from the list.
    virtual void OnSelectItem(int nItem);
    // Releases the item data before the lists are emptied (nothing here).
    virtual void ClearData() {}
    // Draws a row itself; FALSE leaves it to the list.
    virtual BOOL OnDrawDropListItem(CDC* pDC, int nIndex, CVizoToolbarMenuButton* pItem, BOOL bHighlight);
    // A row's size; (0, 0) takes the list's.
    virtual CSize OnGetDropListItemSize(CDC* pDC, int nIndex, CVizoToolbarMenuButton* pItem, CSize sizeDefault);
    // Negative, 0 or positive as in a string comparison; without regard to case.
    virtual int CompareItems(const CString& strItem1, const CString& strItem2) const;

    // ---- the list ----
    int GetCount() const { return m_items.Count(); }
    // -1: the selected item; null when there is none.
    LPCTSTR GetItem(int iIndex) const;
    DWORD_PTR GetItemData(int iIndex) const;
    int FindItem(LPCTSTR lpszText) const;
    int GetCurSel() const { return m_iSelIndex; }
    // FALSE at or beyond the count; below -1 clears.
    BOOL SelectItem(int iIndex);
    BOOL SelectItem(DWORD_PTR dwData);
    BOOL SelectItem(LPCTSTR lpszText);
    BOOL DeleteItem(int iIndex);
    void RemoveAllItems();
    int GetSortMode() const { return m_nSortOrder; }
    BOOL HasEditBox() const { return m_bHasEditBox; }

    // ---- options ----
    void EnableAutoComplete(BOOL bEnable = TRUE);
    void EnableCalculator(BOOL bEnable = TRUE, const CStringList* plstAdditionalCommands = nullptr,
                          const CList<UINT, UINT>* plstExtCommands = nullptr, LPCTSTR lpszDisplayFormat = nullptr);
    BOOL IsCalculatorEnabled() const { return m_bIsCalculator; }
    void SetDropDownHeight(int nHeight) { m_nDropDownHeight = nHeight; }
    int GetDropDownHeight() const { return m_nDropDownHeight; }
    void EnableDropDownListResize(BOOL bEnable = TRUE) { m_bResizeDropDownList = bEnable; }
    BOOL IsResizeDropDownList() const { return m_bResizeDropDownList; }
    // The number the calculator opens on: the text with ',' read as '.', 0
    // when it reads as no number.
    double GetCalculatorValue() const;
    // The open calculator, or null.
    CVizoCalculatorPopup* GetCalculatorPopup() const
    {
        return m_pCalcPopup != nullptr && m_pPopupMenu == reinterpret_cast<CVizoPopupMenu*>(m_pCalcPopup) ? m_pCalcPopup
                                                                                                       : nullptr;
    }
    // The drop-down button's area and the edit box's of the last layout.
    CRect GetDropDownRect() const { return m_rectDropDown; }
    CRect GetEditBoxRect() const { return m_rectEditBox; }

    // ---- fields ----
    ribbon_combo::CRibbonComboItems m_items;
    int m_iSelIndex = -1;
    BOOL m_bHasEditBox = FALSE;
    int m_nDropDownHeight = 150;
    BOOL m_bResizeDropDownList = TRUE;
    BOOL m_bIsCalculator = FALSE;
    CVizoCalculatorPopup* m_pCalcPopup = nullptr;
    CStringList m_lstCalcAdditionalCommands;
    CList<UINT, UINT> m_lstCalcExtCommands;
    CString m_strCalcDisplayFormat;
    CVizoToolBarImages m_imagesCalc;
    int m_nSortOrder = 0;
    // Also kept for the visual manager and the flat look.
    BOOL m_bFlat = FALSE;
    // The list's width (-1: the element's).
    int m_nDropDownWidth = -1;

protected:
    void CommonInit();
    // Whether CompareItems is this class's own (a total order).
    virtual BOOL HasCaseInsensitiveOrder() const { return TRUE; }
    CRect m_rectDropDown;
    CRect m_rectEditBox;
};
