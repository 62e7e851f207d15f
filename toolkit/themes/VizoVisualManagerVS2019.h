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
    void OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect) override;
    void OnFillMenuImageInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state) override;

    // ---- panes, docking, caption bars and task panes
    COLORREF OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect) override;
    void OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal, BOOL bMaximised,
                             BOOL bDisabled, int nImageID) override;
    void OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText) override;
    COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive) override;
    void OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth, int nBorderHeight) override;
    void OnDrawCaptionButtonIcon(CDC* pDC, CVizoCaptionButton* pButton, int nImageID, BOOL bOnHighlight, BOOL bDisabled,
                                 CPoint ptImage) override;
    // The blue style in colour mode, where this theme has fills of its own.
    BOOL IsBlueColorMode() const;

    // ---- grid

    // ---- buttons, check boxes, radio buttons, expando buttons

    // ---- edits, combo boxes, spin buttons, calculator
    COLORREF OnFillComboBoxItem(CDC* pDC, CVizoComboBox* pComboBox, int nItem, CRect rect, BOOL bFocused,
                                BOOL bSelected) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                           CVizoToolbarComboBoxButton* pButton) override;
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                               CVizoToolbarComboBoxButton* pButton) override;

    // ---- lists, headers, trees, property lists
    COLORREF OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bFocused,
                                    BOOL bSelected) override;
    COLORREF GetListCtrlItemBkColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    COLORREF GetListCtrlItemTextColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    COLORREF GetTreeCtrlItemBkColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    COLORREF GetTreeCtrlItemTextColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused = FALSE, BOOL bDisabled = FALSE) override;
    COLORREF OnFillPropListBackground(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect,
                                      COLORREF& clrBackground) override;

    // ---- content colours, breadcrumb, explorer bar, calendar, charts, gauges, info boxes
    void GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors) override;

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
