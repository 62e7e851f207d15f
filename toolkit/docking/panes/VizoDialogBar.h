// A docking pane whose client area is a dialog made from a template: it
// keeps the template's controls, draws like a themed dialog through its
// dialog implementation, and scrolls its content with the pane's scroll
// buttons when the pane is smaller than the template.
#pragma once

#include "VizoDialogBarScroll.h"
#include "VizoDlgImpl.h"
#include "VizoDockingControlBar.h"

class CVizoDialogBar : public CVizoDockingControlBar {
    DECLARE_DYNCREATE(CVizoDialogBar)
public:
    CVizoDialogBar();
    ~CVizoDialogBar() override;

    using CVizoDockingControlBar::Create;
    // The pane from the dialog template, docked along nStyle's alignment.
    virtual BOOL Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, BOOL bHasGripper, UINT nIDTemplate, UINT nStyle,
                        UINT nID, DWORD dwTabbedStyle = VIZO_CBRS_VIZO_TABBED,
                        DWORD dwControlBarStyle = VIZO_CBRS_ALL);

    BOOL SetOccDialogInfo(void* pOccDialogInfo) override;
    void UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void OnActiveStateChanged(BOOL bActive) override;
    void FillNonClientBackground(CDC* pDC, CRect rect) override;
    void OnPaneLayoutChanged() override;
    BOOL HasHorzScrollButton(BOOL bBack) const override;
    BOOL HasVertScrollButton(BOOL bUp) const override;
    void OnScrollClient(UINT uiScrollCode) override;
    CSize GetClientExtraSize() const override { return CSize(m_Scroll.m_ptPos.x, m_Scroll.m_ptPos.y); }
    virtual void UpdateGripper() { m_Impl.UpdateSizeGripper(); }
    virtual void ScrollClient(int dx, int dy);
    // One line of touch panning by a movement; TRUE when a button of that
    // direction was there to take it.
    BOOL OnGesturePan(CPoint ptDelta);

    const CVizoDialogBarScroll& GetScroll() const { return m_Scroll; }
    CVizoDlgImpl& GetDlgImpl() { return m_Impl; }

    // ---- fields, in order ----
    CVizoDlgImpl m_Impl;
    BOOL m_bScrollEnabled = TRUE;
    CVizoDialogBarScroll m_Scroll; // position, range, template size, line step
    BOOL m_bInLayoutUpdate = FALSE;
    void* m_pOccDialogInfo = nullptr;
    // Read by the looks: the dialog bar paints its own background, so a
    // control on it does not take the bar's.
    BOOL m_bOwnBackground = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialogBar();
    BOOL OnEraseBackground(CDC* pDC);
    void OnWindowPosChanging(WINDOWPOS* pPos);
    CSize ClientSize() const;
};
