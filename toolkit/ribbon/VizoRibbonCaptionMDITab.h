// A document tab in the ribbon caption: the text and small image of one MDI
// child window, an optional close button and busy animation; a click
// activates the document, a drag moves the tab. Checked while active.
#pragma once

#include "VizoAnimationManager.h"
#include "VizoRibbonCaptionMDITabsButton.h"

class CVizoRibbonCaptionMDITab : public CVizoRibbonCaptionMDITabsButton, public CVizoAnimationManager {
    DECLARE_DYNCREATE(CVizoRibbonCaptionMDITab)
public:
    CVizoRibbonCaptionMDITab();
    CVizoRibbonCaptionMDITab(HWND hwndChild, LPCTSTR lpszLabel, int nImageIndex, CVizoRibbonBar* pRibbonBar);
    ~CVizoRibbonCaptionMDITab() override;

    // ---- overrides, in slot order ----
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    CString GetToolTipText() const override;
    CSize GetIntermediateSize(CDC* pDC) override;
    void SetInitialMode(BOOL bOneRow = FALSE) override;
    BOOL IsImageWhite() const override { return FALSE; }
    void OnDraw(CDC* pDC) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    void OnHighlight(BOOL bHighlight) override;
    void OnAccDefaultAction() override { Activate(); }
    BOOL IsTruncated() const override { return m_bIsTruncated; }
    BOOL IsLastVisible() const override { return m_bIsLastVisible; }
    BOOL HasCloseButton(BOOL bForSizing) const override;

    // ---- its own ----
    virtual void OnAnimationStep();

    // Asks the MDI client to activate the child.
    void Activate();
    // Posts WM_CLOSE to the child; with bCheckMiddleClick only when the
    // parameters allow middle-click close.
    void Close(BOOL bCheckMiddleClick);
    HWND GetChildWnd() const { return m_hwndChild; }
    const CRect& GetCloseRect() const { return m_rectClose; }
    BOOL IsCloseHot() const { return m_bCloseHot; }
    BOOL IsClosePressed() const { return m_bClosePressed; }
    int GetAnimationFrame() const { return m_nAnimationFrame; }
    BOOL IsAnimationRunning() const { return m_bRunning; }
    BOOL StartTabAnimation(int nIntervalMs);
    void StopTabAnimation();

    HWND m_hwndChild = nullptr;
    BOOL m_bIsTruncated = FALSE;
    BOOL m_bIsLastVisible = FALSE;
    CRect m_rectClose;
    BOOL m_bCloseHot = FALSE;
    BOOL m_bClosePressed = FALSE;
    BOOL m_bLaidOut = FALSE;
    int m_nAnimationFrame = -1;
    BOOL m_bDrawingInDragWnd = FALSE;

protected:
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
};
