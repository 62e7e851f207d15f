// The control bar the dock manager creates for each pane it puts into
// auto-hide mode: it holds the pane's button, sizes itself to it and turns
// pointing and clicks into slide-outs. Option words 1-3 of the bar mark
// the first, last and active toolbar of a group (tabs hidden together).
#pragma once

#include "VizoBaseControlBar.h"

#include <vector>

class CVizoAutoHideButton;
class CVizoDockingControlBar;

class CVizoAutoHideToolBar : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoAutoHideToolBar)
public:
    CVizoAutoHideToolBar() = default;
    ~CVizoAutoHideToolBar() override;

    // Class-wide: the runtime class buttons are created from, the
    // slide-out delay (ms).
    static CRuntimeClass* m_pAutoHideButtonRTS;
    static int m_nShowAHWndDelay;

    CVizoAutoHideButton* AddPaneButton(CVizoDockingControlBar* pPane, DWORD dwSide);
    // Removes the pane's button; with the last one gone the toolbar leaves
    // its dock bar and is destroyed. FALSE when the pane has no button.
    BOOL RemovePaneButton(CVizoDockingControlBar* pPane);
    BOOL ShowPaneButton(CVizoDockingControlBar* pPane, BOOL bShow = TRUE, BOOL bDelay = FALSE);
    CVizoAutoHideButton* FindPaneButton(const CVizoDockingControlBar* pPane) const;
    CVizoAutoHideButton* ButtonAtPoint(CPoint pt) const;
    CVizoDockingControlBar* GetFirstPane() const;
    int CountVisibleButtons() const;
    void LeaveAutoHideAll(CVizoDockingControlBar* pTargetPane);
    void UpdateToolbarVisibility();
    const std::vector<CVizoAutoHideButton*>& GetButtons() const { return m_lstButtons; }

    // ---- overrides of the bar bases ----
    virtual CSize CalcDefaultSize(int nLength = 0, BOOL bHorz = TRUE);
    virtual CSize CalcFixedSize(BOOL bStretch, BOOL bHorz);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override { return CalcFixedSize(bStretch, bHorz); }
    virtual void DrawBar(CDC* pDC);
    virtual BOOL DefaultTrueOptionC() const { return FALSE; }
    virtual void SetStateValueB(BOOL bValue);
    virtual BOOL ShowBarContextMenu(CPoint /*pt*/) { return FALSE; }

    // Option words: first, last and active of the group (all 1 at creation).
    virtual void SetStateValueA(BOOL bFirst) { m_bFirstInGroup = bFirst; }
    BOOL GetOptionWord1() const { return m_bFirstInGroup; }
    BOOL GetOptionWord2() const { return m_bLastInGroup; }
    BOOL GetOptionWord3() const { return m_bActiveInGroup; }
    void SetOptionWords(BOOL bFirst, BOOL bLast, BOOL bActive)
    {
        m_bFirstInGroup = bFirst;
        m_bLastInGroup = bLast;
        m_bActiveInGroup = bActive;
    }
    // The row holding the toolbar (set by the row), or NULL.
    void SetDockBarRow(class CVizoDockBarRow* pRow) { m_pDockBarRow = pRow; }
    class CVizoDockBarRow* GetDockBarRow() const { return m_pDockBarRow; }
    BOOL IsSlideOutPending() const { return m_bReadyToDisplayAHWnd; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void OnToolBarMouseMove(CPoint pt);
    void OnToolBarTimer(UINT_PTR nIDEvent);
    void OnToolBarLButtonDown(CPoint pt);
    void KillSlideOutTimer();

    std::vector<CVizoAutoHideButton*> m_lstButtons;
    CVizoAutoHideButton* m_pHighlightedButton = nullptr;
    BOOL m_bReadyToDisplayAHWnd = FALSE;
    UINT_PTR m_nDisplayAHWndTimerID = 0;
    BOOL m_bResetSizes = FALSE;
    BOOL m_bTracked = FALSE;
    BOOL m_bFirstInGroup = TRUE;
    BOOL m_bLastInGroup = TRUE;
    BOOL m_bActiveInGroup = TRUE;
    class CVizoDockBarRow* m_pDockBarRow = nullptr;
};
