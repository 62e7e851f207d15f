// A pane's button on an auto-hide toolbar: a plain object (no window) that
// knows its pane, its side and its rectangle, measures itself and draws
// itself through the visual manager.
#pragma once

#include "AfxWin.h"

class CVizoAutoHideToolBar;
class CVizoDockingControlBar;

class CVizoAutoHideButton : public CObject {
    DECLARE_DYNCREATE(CVizoAutoHideButton)
public:
    CVizoAutoHideButton() = default;
    ~CVizoAutoHideButton() override = default;

    // Class-wide: border width 1, margin 2, text margin 2 (10 in the wide layout).
    static int m_nBorderSize;
    static int m_nMarginSize;
    static int m_nTextMargin;
    static int m_nTextMarginWide;
    // The active-text flag: TRUE with every look but the VS2005 family
    // (set by the visual managers' constructors).
    static BOOL m_bFlatLayout;

    virtual BOOL Create(CVizoAutoHideToolBar* pToolBar, CVizoDockingControlBar* pPane, DWORD dwSide);
    virtual void SetShown(BOOL bShow) { m_bShown = bShow; }
    virtual BOOL IsShown() const { return m_bShown; }
    virtual void SetHot(BOOL bHot) { m_bHighlighted = bHot; }
    virtual BOOL IsHot() const { return m_bHighlighted; }
    virtual void Draw(CDC* pDC);
    virtual void FillButtonBackground(CDC* pDC, CRect rect);
    virtual void DrawButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize);
    virtual void LeavePaneAutoHide(CVizoDockingControlBar* pTargetPane);
    virtual CSize MeasureText() const;

    // The button's size: margins, icon box, text and the look's margin;
    // unless told to ignore the row, as thick as the row's thickest.
    CSize CalcButtonExtent(BOOL bIgnoreRow) const;
    // Slides the pane out or in and marks the toolbar active when showing.
    void SlidePane(BOOL bShow);
    BOOL IsHorizontal() const { return (m_dwSide & 0xA000u) != 0; }
    // The wide layout: the active-text flag, or flat buttons of the look.
    static BOOL IsWideLayout();

    DWORD GetSide() const { return m_dwSide; }
    CVizoDockingControlBar* GetPane() const { return m_pPane; }
    CVizoAutoHideToolBar* GetToolBar() const { return m_pToolBar; }
    CRect GetRect() const { return m_rect; }

    // Read by the visual manager.
    CRect m_rect;
    BOOL m_bHighlighted = FALSE;

protected:
    DWORD m_dwSide = 0;
    BOOL m_bShown = FALSE;
    CVizoAutoHideToolBar* m_pToolBar = nullptr;
    CVizoDockingControlBar* m_pPane = nullptr;

private:
    // The last text measured and the font it was measured in: every layout
    // pass sizes every button, and the text rarely changes between passes.
    struct TextExtentCache {
        CString strText;
        LOGFONTW lf{};
        CSize size;
        bool bValid = false;
    };
    mutable TextExtentCache m_textExtent;
};

// The pane's side of auto-hide as the button drives it: leave auto-hide
// mode (as a tab of the target when one is given) and slide out or in.
void VizoAutoHidePaneLeave(CVizoDockingControlBar* pPane, CVizoDockingControlBar* pTarget,
                           CVizoAutoHideToolBar* pToolBar);
void VizoAutoHidePaneSlide(CVizoDockingControlBar* pPane, BOOL bShow);
