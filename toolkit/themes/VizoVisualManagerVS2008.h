// The Visual Studio 2008 look: Explorer-bar colours, themed tabs and rounded gradient menu highlights, on the Visual Studio 2005 look.
#pragma once

#include "VizoVisualManagerVS2005.h"

class CVizoVisualManagerVS2008 : public CVizoVisualManagerVS2005 {
    DECLARE_DYNCREATE(CVizoVisualManagerVS2008)
public:
    CVizoVisualManagerVS2008();
    ~CVizoVisualManagerVS2008() override;

    // Overrides in slot order.
    void OnUpdateSystemColors() override;
    void OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip,
                             BOOL bNonClient) override;
    COLORREF OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect) override;
    void OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;
    void OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect) override;
    void OnFillMenuItemRun(CDC* pDC, CRect rect) override;
    void OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override;
    void OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd) override;
    void OnEraseTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect, CBrush* pBrush,
                          CPen* pPen) override;
    void GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight,
                           CBrush*& pbrFace, CBrush*& pbrBlack) override;
    BOOL OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd) override;
    BOOL IsTabHighlightOnHover() override { return TRUE; }
    int GetMDITabsStyle() override { return 4; }
    BOOL IsTabsFrameLineDrawn() override { return FALSE; }
    COLORREF OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected) override;
    void OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize, CVizoAutoHideButton* pButton) override;
    int GetSmartDockingTheme() override;
    COLORREF OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd) override;
    BOOL GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme) override;
    CRect GetMenuItemPadding() override { return CRect(4, 2, 0, 2); }

    BOOL HasVistaColors() const { return m_bVistaColors; }

protected:
    // The tab strip's gradient laid over the whole frame's client area, so
    // neighbouring strips join; the given rectangle alone without a frame.
    void FillFrameAlignedGradient(CDC* pDC, CRect rect, CWnd* pDrawWnd, CWnd* pFrame);
    // The outline of a rectangle with 5x5 rounded corners, in a 1-pixel pen
    // of the colour, unfilled: the menu highlights' frame.
    static void DrawRoundFrame(CDC* pDC, CRect rect, COLORREF clr);
    // Narrows the DC's clip to the rectangle with 3x3 rounded corners; the
    // caller saves and restores the DC around it.
    static void ClipToRoundRect(CDC* pDC, CRect rect);
    // Start, end and border of the menu highlight gradient.
    void GetMenuHighlightColors(BOOL bLightScheme, COLORREF& clrStart, COLORREF& clrEnd, COLORREF& clrBorder);

public:
    BOOL m_bVistaColors = FALSE;
};
