// The Visual Studio 2005 look: flat docking captions in the highlight colour, chamfered auto-hide tabs and shortened separators, on the Office 2003 colours.
#pragma once

#include "VizoVisualManager2003.h"

#include <memory>

class CVizoVisualManagerVS2005 : public CVizoVisualManager2003 {
    DECLARE_DYNCREATE(CVizoVisualManagerVS2005)
public:
    CVizoVisualManagerVS2005();
    ~CVizoVisualManagerVS2005() override;

    // Overrides in slot order.
    void OnUpdateSystemColors() override;
    void OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal) override;
    COLORREF OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect) override;
    void OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal, BOOL bMaximised,
                             BOOL bDisabled, int nImageID) override;
    int GetDockingBarCaptionExtraHeight() override { return -2; }
    BOOL HasOutlookWndBorders(CWnd*) override { return FALSE; }
    void OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override;
    void GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight,
                           CBrush*& pbrFace, CBrush*& pbrBlack) override;
    int GetMDITabsStyle() override { return 1; }
    int GetDockingTabsStyle(BOOL bFlag) override;
    COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive) override;
    void OnDrawTasksPaneBorder(CDC* pDC, CRect rect) override;
    COLORREF GetPropListGroupColor(CVizoPropertyListCtrl* pPropList) override;
    BOOL IsAutoHideButtonFlat() override { return FALSE; }
    void OnFillAutoHideButtonBackground(CDC*, CRect, CVizoAutoHideButton*) override {}
    void OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize, CVizoAutoHideButton* pButton) override;
    BOOL GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme) override;
    void FillAreaWithBrush(CDC* pDC, CRect rect, CBrush* pBrush, CVizoToolbarButton* pButton) override;

    // ---- added by this theme ----
    // The outline of a tab docked on the given side (CBRS_ALIGN_LEFT, TOP,
    // RIGHT or BOTTOM; none or several bits: top), open on that side, its
    // far corners cut. Answers the number of points.
    virtual int BuildTabOutline(CRect rect, DWORD dwAlignment, std::unique_ptr<POINT[]>& pPoints);

    int GetXPScheme() const { return m_nWinXPScheme; }

    // More than 8 bits per pixel and no high-contrast scheme.
    static BOOL IsColorMode();

public:
    COLORREF m_clrThemedTabFrame = static_cast<COLORREF>(-1);
    CPen m_penThemedTabFrame;
    CBrush m_brDroppedMenuButton;
    CBrush m_brCheckedMenuItem;
    int m_nWinXPScheme = -1;
};
