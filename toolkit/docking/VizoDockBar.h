// The dock site along one frame edge: a child window of the frame that
// holds toolbars and other fixed-size bars in rows, as thick as its visible
// rows. It grows and shrinks its own window as rows come and go and asks
// the frame to lay out again.
#pragma once

#include "VizoBaseControlBar.h"

#include <vector>

class CVizoDockBarRow;
class CVizoControlBar;

class CVizoDockBar : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoDockBar)
public:
    CVizoDockBar() = default;
    ~CVizoDockBar() override;

    // ---- overrides of the bar bases ----
    BOOL CanAcceptBar(const CVizoBaseControlBar* pBar) const override { return pBar != nullptr; }
    void AdjustBarLayout() override;
    // Refits each visible row's height; answers the window's size.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    BOOL IsBaseBarKind() const override { return FALSE; }
    using CVizoBaseControlBar::DockControlBar;
    using CVizoBaseControlBar::ShowControlBar;

    // ---- own operations ----
    virtual BOOL HasBarInDragMode() const;
    virtual CVizoDockBarRow* CreateRow(CVizoDockBar* pParent, int nOffset, int nHeight);
    // FALSE, the bar unmoved, when no row can take it.
    virtual BOOL DockControlBar(CVizoControlBar* pBar, int nDockMethod, LPCRECT lpRect = nullptr);
    virtual BOOL DockControlBarLeftOf(CVizoControlBar* pBarToDock, CVizoControlBar* pTargetBar);
    virtual void RemoveControlBar(CVizoBaseControlBar* pBar, DWORD dwAlignment = 0);
    // TRUE only when the bar was dragged out and floated.
    virtual BOOL MoveControlBar(CVizoControlBar* pBar, UINT nFlags, int dx, int dy);
    virtual void OnInsertRow(size_t nPos);
    virtual void OnRemoveRow(size_t nPos, BOOL bByShow = FALSE);
    virtual int ResizeRow(CVizoDockBarRow* pRow, int nNewSize, BOOL bAdjustLayout = TRUE);
    virtual void OnShowRow(size_t nPos, BOOL bShow);
    virtual void RepositionBars(CRect& rectNewClientArea);
    virtual void StoreBarRects();
    virtual BOOL ShowControlBar(CVizoBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    virtual CVizoBaseControlBar* ControlBarFromPoint(CPoint pt);
    virtual void AdjustFrameLayout();
    virtual UINT GetDockBarID() const { return m_nDockBarID; }
    virtual BOOL SetDockBarRect(const CWnd* pWndInsertAfter, const CRect& rect, UINT nFlags);
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, DWORD dwControlBarStyle = 0,
                        CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                          DWORD dwControlBarStyle = 0, CCreateContext* pContext = nullptr);

    // ---- rows ----
    CVizoDockBarRow* AddRow(CVizoDockBarRow* pBefore, int nHeight);
    BOOL RemoveRow(CVizoDockBarRow* pRow);
    int ResizeDockBar(int nDelta, BOOL bNotify);
    int SetRowHeight(CVizoDockBarRow* pRow, int nNewHeight, BOOL bAdjustLayout);
    void ShowRow(CVizoDockBarRow* pRow, BOOL bShow, BOOL bAdjustLayout);
    void SwapRows(CVizoDockBarRow* pRow, CVizoDockBarRow* pOther);
    CVizoDockBarRow* RowFromPoint(CPoint pt, BOOL& bBefore);
    CVizoDockBarRow* RowFromClientPoint(const CRect& rect);
    // The next visible row after (or before) the position, the position
    // updated; from the head (tail) with a negative position.
    CVizoDockBarRow* GetNextVisibleRow(int& nPos, BOOL bForward);
    CVizoDockBarRow* FindRowOfBar(const CVizoBaseControlBar* pBar) const;
    int GetRowIndex(const CVizoDockBarRow* pRow) const;
    CVizoBaseControlBar* FindBarByID(UINT nID);
    BOOL IsBarDocked(const CVizoBaseControlBar* pBar) const;
    const std::vector<CVizoBaseControlBar*>& GetBars() const { return m_lstControlBars; }
    const std::vector<CVizoDockBarRow*>& GetRows() const { return m_lstDockBarRows; }
    int GetRowCount() const { return static_cast<int>(m_lstDockBarRows.size()); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    virtual void OnPaintDockBar();

    std::vector<CVizoBaseControlBar*> m_lstControlBars;
    std::vector<CVizoDockBarRow*> m_lstDockBarRows;
    UINT m_nDockBarID = 0;
};
