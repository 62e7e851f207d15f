// The column chooser: a small floating tool window listing the grid's hidden
// columns. A column dragged off the header into it is hidden; an entry
// dragged from it into the header is shown at the drop place.
#pragma once

#include "ListBox.h"
#include "MiniFrameWnd.h"

class CVizoGridCtrl;
class CVizoGridColumnsInfo;

// The list of hidden columns, each drawn as a header button; the item data
// is the column index.
class CVizoGridColumnListBox : public CListBox {
public:
    CVizoGridColumnListBox() = default;
    void SetGrid(CVizoGridCtrl* pGrid) { m_pGrid = pGrid; }
    void SetThemed(BOOL bThemed) { m_bThemed = bThemed; }
    BOOL IsThemed() const { return m_bThemed; }
    int GetItemHeightFromFont() const;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    CVizoGridCtrl* m_pGrid = nullptr;
    BOOL m_bThemed = FALSE;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
};

class CVizoGridColumnChooser : public CMiniFrameWnd {
    friend class CVizoGridCtrl;

public:
    CVizoGridColumnChooser() = default;
    virtual BOOL Create(CVizoGridCtrl* pGrid, const RECT& rect, CWnd* pParent);
    CVizoGridColumnListBox& GetListBox() { return m_wndList; }
    BOOL IsThemed() const { return m_bThemed; }
    BOOL IsEmpty() const { return m_bEmpty; }
    // The grid owns this object; the window does not delete it.
    void PostNcDestroy() override {}
    // The grid is going away: no more calls into it.
    void DetachGrid()
    {
        m_pGrid = nullptr;
        m_wndList.SetGrid(nullptr);
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CVizoGridCtrl* m_pGrid = nullptr;
    CVizoGridColumnListBox m_wndList;
    BOOL m_bThemed = FALSE;
    BOOL m_bEmpty = TRUE;
};
