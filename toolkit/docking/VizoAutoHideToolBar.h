// The control bar the dock manager creates for each pane it puts into
// auto-hide mode: it holds the pane's button, sizes itself to it and turns
// pointing and clicks into slide-outs. Option words 1-3 of the bar mark
// the first, last and active toolbar of a group (tabs hidden together).
#pragma once

#include "VizoControlBar.h"

#include <vector>

class CVizoAutoHideButton;
class CVizoDockingControlBar;

class CVizoAutoHideToolBar : public CVizoControlBar {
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
    // Sizes the window to the last button's extent.
    CSize CalcDefaultSize() override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DrawBar(CDC* pDC) override;
    BOOL DefaultTrueOptionC() override { return FALSE; }
    // Option word 3; TRUE makes it the active toolbar of its group.
    void SetStateValueB(DWORD dwValue) override;
    BOOL ShowBarContextMenu(int /*x*/, int /*y*/) override { return FALSE; }

    // Option words 1-3: first, last and active of the group (all 1 at creation).
    BOOL GetOptionWord1() const { return m_dwOption1 != 0; }
    BOOL GetOptionWord2() const { return m_dwOption2 != 0; }
    BOOL GetOptionWord3() const { return m_dwOption3 != 0; }
    void SetOptionWords(BOOL bFirst, BOOL bLast, BOOL bActive)
    {
        m_dwOption1 = bFirst;
        m_dwOption2 = bLast;
        m_dwOption3 = bActive;
    }
    BOOL IsSlideOutPending() const { return m_bReadyToDisplayAHWnd; }
    BOOL IsSizesStale() const { return m_bResetSizes; }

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
};
