// An editable list box: CVizoEditListBase's caption over a one-column
// report list whose labels are edited in place. Owners derive from it and
// override the notification hooks.
#pragma once

#include "VizoEditListBase.h"
#include "VizoEditListEdit.h"

class CVizoListCtrl;

class CVizoEditListBox : public CVizoEditListBase {
    DECLARE_DYNAMIC(CVizoEditListBox)
public:
    CVizoEditListBox();
    ~CVizoEditListBox() override;

    int AddItem(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1) override;
    // TRUE whenever an item went.
    BOOL RemoveItem(int iIndex) override;
    int GetItemCount() const override;
    void RemoveAllItems() override;
    int GetSelectedItem() const override;
    BOOL SelectItem(int iItem) override;
    CString GetItemText(int iIndex) const override;
    void SetItemText(int iIndex, const CString& strText) override;
    DWORD_PTR GetItemData(int iIndex) const override;
    void SetItemData(int iIndex, DWORD_PTR dwData) override;
    BOOL EditItem(int iIndex) override;
    HWND GetListWindow() const override;
    CVizoListCtrl* GetListCtrl() const { return m_pWndList; }
    CVizoEditListEdit& GetInPlaceEdit() { return m_wndEdit; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL CreateListControl() override;
    void ResizeListColumn() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnListNotify(NMHDR* pHdr, LRESULT* pResult);

    CVizoListCtrl* m_pWndList = nullptr;
    CVizoEditListEdit m_wndEdit;
    CPoint m_ptClick{-1, -1};
};
