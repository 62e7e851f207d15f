// A single-column list of strings in a popup menu frame: the list of a
// ribbon combo box and the suggestion list of the toolkit's edit. Its bar
// works in list mode (plain rows, a scroll bar, no animation); the chosen
// row goes to the owner instead of a command. Row i carries the command id
// -200 - i. Keys other than the list's own go to the owner window, which
// keeps the focus; without one, typed letters search the rows.
#pragma once

#include "VizoPopupMenu.h"
#include "VizoScrollBar.h"

#include "Menu.h"
#include "String.h"

#include <functional>
#include <vector>

class CDC;
class CFont;
class CVizoRibbonComboBox;
class CVizoToolbarMenuButton;

class CVizoDropDownList : public CVizoPopupMenu {
    DECLARE_DYNAMIC(CVizoDropDownList)
public:
    static int ItemId(int nIndex) { return -(nIndex + 200); }
    static int ItemIndex(int nId) { return -nId - 200; }
    // Typed letters further apart than this start a new search.
    static constexpr ULONGLONG kTypeAheadPause = 1000;
    // A longer list gets buttons for the rows a screen shows only (the
    // bar's virtual rows); up to this many, a button a row as ever.
    static constexpr int kMaxButtonRows = 1024;

    // The list of a ribbon combo box; the combo's edit keeps the focus.
    explicit CVizoDropDownList(CVizoRibbonComboBox* pRibbonCombo);
    // A list whose owner window keeps the focus (none: the list searches).
    explicit CVizoDropDownList(CWnd* pEditCtrl);
    ~CVizoDropDownList() override;

    void AddString(LPCTSTR lpszItem);
    // Owner data: instead of strings added one by one, nCount rows whose
    // texts fnText answers as they are shown or searched (a long list is
    // not copied). fnText answers an empty text for a row it no longer has.
    void SetOwnerData(int nCount, std::function<CString(int)> fnText);
    // The ribbon combo box goes while its list is open: the list asks it
    // nothing more (its rows read empty).
    void ForgetRibbonCombo();
    int GetCount() const;
    // The selected row among the rows: the stored one while the list is not
    // shown, else the bar's highlighted row (-1 none).
    int GetCurSel();
    // Answers the previous selection; -1 removes the highlight.
    int SetCurSel(int nIndex);
    // The first row after iAfter (-1: from the top) whose text starts with
    // the text, without regard to case; -1 when none.
    int FindString(int iAfter, LPCTSTR lpszText) const;
    // Highlights the bar's button and scrolls it into view.
    void HighlightItem(int nIndex);
    // Shows the list at a screen point, owned by pWndOwner.
    BOOL Track(int x, int y, CWnd* pWndOwner);

    // The least width of the list (-1: as the rows need).
    void SetMinWidth(int nWidth) { m_nMinWidth = nWidth; }
    int GetMinWidth() const { return m_nMinWidth; }
    CVizoRibbonComboBox* GetRibbonCombo() const { return m_pRibbonCombo; }
    CWnd* GetOwnerEdit() const { return m_pEditCtrl; }
    // The row's text (empty for a bad index).
    CString GetItemText(int nIndex) const;

    // ---- the rows, asked by the list's menu items ----
    virtual BOOL DrawItem(CDC* pDC, CVizoToolbarMenuButton* pItem, BOOL bHighlight);
    virtual CSize GetItemSize(CDC* pDC, CVizoToolbarMenuButton* pItem, int nWidth, int nHeight);

    // ---- the popup's ----
    BOOL PassesClickOnClose() const override;
    BOOL IsOwnerEditFocused() const override;
    void OnChooseItem(UINT uiCmdID) override;
    void OnChangeHighlight(int nHighlightIndex) override;
    CFont* GetMenuFont() override;
    // Rows have no status prompt.
    void GetMessageString(UINT nID, CString& rMessage) const override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void InitList();
    // Highlights the row and scrolls it into view (the first visible row
    // when it can be).
    void ShowRow(int nRow);
    // The buttons a virtual list opens with: enough for its greatest height.
    int VirtualButtonCount(int nRows) const;
    // The key goes to the popup's own key handling.
    void PassKeyToPopup(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The bar's n-th row that is not a separator, and back.
    int ButtonFromRow(int nRow) const;
    int RowFromButton(int nButton) const;
    // The bar's highlighted button and first visible row.
    int GetBarHighlight();
    void SetBarHighlight(int nButton);
    int GetBarFirstRow();
    void SetBarFirstRow(int nRow);
    // The scroll bar's maximum row (0 without a scroll bar).
    int GetScrollMax();

    CMenu m_Menu;
    // The rows; the menu gets them (or a screen's worth) when the list opens.
    std::vector<CString> m_arRows;
    std::function<CString(int)> m_fnOwnerText;
    int m_nOwnerRows = 0;
    int m_nMenuRows = 0;
    // Stands for the scroll bar in the bar's list mode while the popup has none.
    CVizoScrollBar m_wndListModeMark;
    int m_nCurSel = -1;
    CWnd* m_pEditCtrl = nullptr;
    CVizoRibbonComboBox* m_pRibbonCombo = nullptr;
    int m_nMinWidth = -1;
    CString m_strSearch;
    ULONGLONG m_nLastKeyTime = 0;
};
