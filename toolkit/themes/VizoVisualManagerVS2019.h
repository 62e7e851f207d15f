// The Visual Studio 2019 look: VS2013 in light and dark; its blue style has
// its own palette, caption and tab colours.
#pragma once

#include "VizoVisualManagerVS2013.h"

class CVizoVisualManagerVS2019 : public CVizoVisualManagerVS2013 {
    DECLARE_DYNCREATE(CVizoVisualManagerVS2019)
public:
    CVizoVisualManagerVS2019();
    ~CVizoVisualManagerVS2019() override;

    // ---- colour model ----
    void UpdateGlobalBarColors() override;
    void SetupColors() override;
    COLORREF GetCaptionAccentColor() override;

    // ---- frame, caption, dialog and status bar

    // ---- menus and toolbars

    // ---- panes, docking, caption bars and task panes

    // ---- grid

    // ---- buttons, check boxes, radio buttons, expando buttons

    // ---- edits, combo boxes, spin buttons, calculator

    // ---- lists, headers, trees, property lists

    // ---- content colours, breadcrumb, explorer bar, calendar, charts, gauges, info boxes

    // ---- tabs
    void OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd) override;
    void OnDrawTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect, COLORREF clrFrame, CPen* pPen) override;
    void OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot, BOOL bPushed,
                         BOOL bDisabled) override;

    // ---- the blue style's own colours (-1 in the other styles) ----
    COLORREF m_clrBlueTabActive = static_cast<COLORREF>(-1);
    COLORREF m_clrBlueCaption = static_cast<COLORREF>(-1);
    COLORREF m_clrBlueComboBorder = static_cast<COLORREF>(-1);
};
