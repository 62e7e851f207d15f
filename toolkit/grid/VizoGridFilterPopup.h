// The column filter popup: under a column's button, a search box, the check
// list of the column's distinct texts headed by a select-all line, and OK /
// Cancel. OK writes the checked texts into the column's entry of the value
// filter and asks the grid to lay out again (command 102).
#pragma once

#include "VizoButton.h"
#include "VizoDialog.h"
#include "VizoDlgPopupMenuBar.h"
#include "VizoEdit.h"
#include "VizoPopupMenu.h"

#include "String.h"

#include <memory>
#include <vector>

class CVizoGridCtrl;
class CVizoGridFilterListDlg;
class CVizoFilterCheckList;
struct VIZO_FILTER_COLUMN_INFO;

// A popup menu hosting the filter list dialog under its menu items (none
// unless the grid names a menu). Unlike a menu it takes the focus, for the
// search box, and keeps its owner's caption active meanwhile; a click
// elsewhere, Escape or losing the activation closes it. One is open at a time.
class CVizoBaseFilterPopupMenu : public CVizoPopupMenu {
    DECLARE_DYNAMIC(CVizoBaseFilterPopupMenu)
public:
    CVizoBaseFilterPopupMenu(UINT nFirstCmd, const std::vector<CString>& lstValues);
    ~CVizoBaseFilterPopupMenu() override;

    virtual BOOL IsAllSelected() const { return TRUE; }
    // Also empties the allowed texts.
    virtual void SetAllSelected(BOOL /*bAll*/) {}
    virtual BOOL IsValueChecked(LPCTSTR /*lpszValue*/) const { return FALSE; }
    virtual void AddValue(LPCTSTR /*lpszValue*/) {}
    // Posts WM_COMMAND nID to pTarget.
    virtual void OnFilterCommand(CWnd* pTarget, UINT nID);

    CVizoPopupMenuBar* GetMenuBar() override { return &m_wndFilterMenuBar; }
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // Shown, the popup gives the search box the focus.
    BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE) override;

    CVizoGridFilterListDlg* GetDialog() const { return m_pDlg.get(); }
    int GetDialogWidth() const { return m_wndFilterMenuBar.m_nDlgWidth; }
    // Where commands go: the window that opened the popup.
    CWnd* GetMessageTarget() const { return GetOwnerWnd(); }
    // Asks the popup to close (posted, so a handler may still run).
    void Close();

    // The filter popup that is open, null for none.
    static CVizoBaseFilterPopupMenu* GetOpen() { return s_pOpen; }

protected:
    BOOL CreateMenuBar() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // After the popup's own creation: the dialog and the sizes it needs.
    int OnCreateFilterPopup(LPCREATESTRUCT lpCreateStruct);
    // TRUE when hWnd is this popup or lies inside or under it.
    BOOL IsOurs(HWND hWnd) const;

    CVizoDlgPopupMenuBar m_wndFilterMenuBar;
    std::unique_ptr<CVizoGridFilterListDlg> m_pDlg;
    BOOL m_bFilterClosing = FALSE;

    static CVizoBaseFilterPopupMenu* s_pOpen;
};

// The grid's popup: reads and writes one column's entry of its value filter.
class CVizoGridFilterPopupMenu : public CVizoBaseFilterPopupMenu {
public:
    CVizoGridFilterPopupMenu(UINT nFirstCmd, const std::vector<CString>& lstValues, VIZO_FILTER_COLUMN_INFO* pInfo,
                             CVizoGridCtrl* pGrid);

    BOOL IsAllSelected() const override;
    void SetAllSelected(BOOL bAll) override;
    BOOL IsValueChecked(LPCTSTR lpszValue) const override;
    void AddValue(LPCTSTR lpszValue) override;
    // Command 102 goes to the grid.
    void OnFilterCommand(CWnd* pTarget, UINT nID) override;

    // Null once the grid's window is gone (the entry may be gone with it).
    CVizoGridCtrl* GetGrid() const;

protected:
    VIZO_FILTER_COLUMN_INFO* Info() const { return GetGrid() ? m_pInfo : nullptr; }

    VIZO_FILTER_COLUMN_INFO* m_pInfo; // the filter's, not ours
    HWND m_hGrid;
};

// The dialog inside the popup (template 17295).
class CVizoGridFilterListDlg : public CVizoDialog {
public:
    CVizoGridFilterListDlg(UINT nFirstCmd, const std::vector<CString>& lstValues, CVizoBaseFilterPopupMenu* pPopup);
    ~CVizoGridFilterListDlg() override;

    BOOL Create(CWnd* pParent);
    // Refills the check list from the values and the search text.
    void FillList();
    void SetAttached(BOOL bAttached) { m_bAttached = bAttached; }
    BOOL IsAttached() const { return m_bAttached; }

    CVizoFilterCheckList* GetCheckList() const { return m_pList.get(); }
    CVizoEdit& GetSearchEdit() { return m_wndSearch; }
    CVizoButton& GetOKButton() { return m_btnOK; }
    const CString& GetSearchText() const { return m_strSearch; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSearchChanged();
    void OnCheckChanged();
    // OK needs more than one checked line (the select-all line counts).
    void UpdateOKButton();

    CVizoButton m_btnOK;
    CVizoButton m_btnCancel;
    CVizoEdit m_wndSearch;
    std::unique_ptr<CVizoFilterCheckList> m_pList;
    CString m_strSearch;
    UINT m_nFirstCmd;
    std::vector<CString> m_lstValues;
    CString m_strSelectAll;
    BOOL m_bAttached = FALSE;
    CVizoBaseFilterPopupMenu* m_pPopup;
};
