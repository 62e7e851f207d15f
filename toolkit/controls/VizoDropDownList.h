// The toolkit's drop-down list, as far as the controls use it: a plain
// popup list that never takes the focus. Items carry the command ids
// -(index + 200); choosing one (click, or Enter while the owner forwards
// keys) calls OnChooseItem. The toolbars issue replaces it by the popup-menu
// machinery.
#pragma once

#include "Afx.h"
#include "String.h"
#include "Wnd.h"

#include <vector>

class CFont;

class CVizoDropDownList : public CWnd {
    DECLARE_DYNAMIC(CVizoDropDownList)
public:
    static int ItemId(int nIndex) { return -(nIndex + 200); }
    static int ItemIndex(int nId) { return -nId - 200; }

    explicit CVizoDropDownList(CWnd* pEditCtrl = nullptr);
    ~CVizoDropDownList() override;

    void AddString(LPCTSTR lpszItem);
    void RemoveAllItems();
    int GetCount() const { return static_cast<int>(m_Items.size()); }
    CString GetItemText(int nIndex) const;
    int GetCurSel() const { return m_nCurSel; }
    void SetCurSel(int nIndex);
    // The list's height is at most this (0: no limit).
    void SetMaxHeight(int nHeight) { m_nMaxHeight = nHeight; }
    int GetMaxHeight() const { return m_nMaxHeight; }
    // Opens the list with its top-left corner (top-right with bRightAlign)
    // at a screen point, owned by pWndOwner. FALSE when it cannot be made.
    BOOL Track(CPoint ptScreen, CWnd* pWndOwner, BOOL bRightAlign = FALSE);
    // The list never holds the focus; the owner forwards keys.
    BOOL IsListFocused() const { return FALSE; }
    // Moves the selection by the arrow keys, or chooses with Enter.
    BOOL HandleKey(UINT nChar);
    int GetItemHeight() const { return m_nItemHeight; }
    // Resizing, layout and shadow belong to the popup-menu machinery.
    void SetMinResizeSize(CSize) {}
    void RecalcLayout() {}
    void UpdateShadow() {}

    virtual void OnChooseItem(UINT nID);
    virtual CFont* GetFont();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(CDC* pDC);
    int HitItem(CPoint pt) const;

    CWnd* m_pEditCtrl;
    std::vector<CString> m_Items;
    int m_nCurSel = -1;
    int m_nMaxHeight = 0;
    int m_nItemHeight = 16;
    int m_nTopIndex = 0;
};
