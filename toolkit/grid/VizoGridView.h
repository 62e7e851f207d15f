// A document view that is one grid filling its client area: it creates the
// grid, keeps it sized and focused, hands printing to the grid and re-themes
// it when the visual manager changes.
#pragma once

#include "View.h"

class CVizoGridCtrl;

class CVizoGridView : public CView {
    DECLARE_DYNCREATE(CVizoGridView)
public:
    CVizoGridView() = default;
    ~CVizoGridView() override;

    // A derived view returns its own grid class.
    virtual CVizoGridCtrl* CreateGrid();
    CVizoGridCtrl* GetGridCtrl() const { return m_pWndGridCtrl; }

    // The grid paints itself.
    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    static constexpr UINT kGridId = 1;

protected:
    // The grid's last row index for a print job (0 for an empty grid).
    int GetLastPrintRow() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CVizoGridCtrl* m_pWndGridCtrl = nullptr; // owned
};
