// TEMPORARY: default bodies for the XP overrides of controls, lists, popups,
// planner, grid, breadcrumb and ribbon, so the class links until their own
// files (VizoVisualManagerXP_Controls.cpp, VizoVisualManagerXP_Ribbon.cpp)
// define them. Move each body out as it is written; delete this file then.
#include "VizoVisualManagerXP.h"

// ---- controls, lists, popups, planner, grid, breadcrumb ----

void CVizoVisualManagerXP::OnFillProgressBar(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect)
{
    CVizoVisualManager::OnFillProgressBar(pDC, pProgressCtrl, rect);
}

void CVizoVisualManagerXP::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    CVizoVisualManager::OnDrawComboDropButton(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
}

void CVizoVisualManagerXP::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    CVizoVisualManager::OnDrawComboBorder(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
}

void CVizoVisualManagerXP::OnDrawEditBoxBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, BOOL bHighlighted)
{
    CVizoVisualManager::OnDrawEditBoxBorder(pDC, rect, pButton, bHighlighted);
}

COLORREF CVizoVisualManagerXP::OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected)
{
    return CVizoVisualManager::OnHighlightListBoxItem(pDC, pListBox, nItem, rect, bFocused, bSelected);
}

COLORREF CVizoVisualManagerXP::OnFillComboBoxItem(CDC* pDC, CVizoComboBox* pComboBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected)
{
    return CVizoVisualManager::OnFillComboBoxItem(pDC, pComboBox, nItem, rect, bFocused, bSelected);
}

COLORREF CVizoVisualManagerXP::GetListItemBkColor(CWnd* pWnd, BOOL bSelected)
{
    return CVizoVisualManager::GetListItemBkColor(pWnd, bSelected);
}

COLORREF CVizoVisualManagerXP::GetListItemTextColor(CWnd* pWnd, BOOL bSelected)
{
    return CVizoVisualManager::GetListItemTextColor(pWnd, bSelected);
}

COLORREF CVizoVisualManagerXP::GetPropListGroupColor(CVizoPropertyListCtrl* pPropList)
{
    return CVizoVisualManager::GetPropListGroupColor(pPropList);
}

COLORREF CVizoVisualManagerXP::GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList)
{
    return CVizoVisualManager::GetPropListGroupTextColor(pPropList);
}

void CVizoVisualManagerXP::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted, CVizoDateTimeCtrl* pCtrl)
{
    CVizoVisualManager::OnDrawDateTimeDropButton(pDC, rect, bDisabled, bPressed, bHighlighted, pCtrl);
}

void CVizoVisualManagerXP::GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors)
{
    CVizoVisualManager::GetCalendarColors(pCalendar, colors);
}

void CVizoVisualManagerXP::OnDrawLightBoxCloseButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    CVizoVisualManager::OnDrawLightBoxCloseButton(pDC, pButton, rect, bHighlighted, bPressed);
}

BOOL CVizoVisualManagerXP::OnDrawCalculatorButton(CDC* pDC, CRect rect, int state, UINT nCommand)
{
    return CVizoVisualManager::OnDrawCalculatorButton(pDC, rect, state, nCommand);
}

BOOL CVizoVisualManagerXP::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem, CVizoCalculator* pCalculator)
{
    return CVizoVisualManager::OnDrawCalculatorDisplay(pDC, rect, strText, bMem, pCalculator);
}

BOOL CVizoVisualManagerXP::OnDrawBrowseButton(CDC* pDC, CRect rect, CVizoEdit* pEdit, int state, COLORREF& clrText)
{
    return CVizoVisualManager::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
}

void CVizoVisualManagerXP::OnDrawEditClearButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect)
{
    CVizoVisualManager::OnDrawEditClearButton(pDC, pButton, rect);
}

void CVizoVisualManagerXP::OnDrawSpinButtons(CDC* pDC, CRect rect, int nStateBits, BOOL bHorizontal, CVizoSpinButtonCtrl* pSpinCtrl)
{
    CVizoVisualManager::OnDrawSpinButtons(pDC, rect, nStateBits, bHorizontal, pSpinCtrl);
}

int CVizoVisualManagerXP::OnFillPopupWindowBackground(CDC* pDC, CRect rect)
{
    return CVizoVisualManager::OnFillPopupWindowBackground(pDC, rect);
}

void CVizoVisualManagerXP::OnDrawPopupWindowBorder(CDC* pDC, CRect rect)
{
    CVizoVisualManager::OnDrawPopupWindowBorder(pDC, rect);
}

COLORREF CVizoVisualManagerXP::GetPopupWindowBorderColor()
{
    return CVizoVisualManager::GetPopupWindowBorderColor();
}

void CVizoVisualManagerXP::OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd, int nCornerSize)
{
    CVizoVisualManager::OnDrawPopupWindowRoundedBorder(pDC, rect, pPopupWnd, nCornerSize);
}

COLORREF CVizoVisualManagerXP::OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd)
{
    return CVizoVisualManager::OnFillPopupWindowCaption(pDC, rect, pPopupWnd);
}

int CVizoVisualManagerXP::OnFillPopupWindowButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    return CVizoVisualManager::OnFillPopupWindowButton(pDC, rect, pButton);
}

int CVizoVisualManagerXP::OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    return CVizoVisualManager::OnDrawPopupWindowButtonBorder(pDC, rect, pButton);
}

COLORREF CVizoVisualManagerXP::OnDrawPlannerCaption(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected, BOOL bNoLine)
{
    return CVizoVisualManager::OnDrawPlannerCaption(pDC, pView, rect, bToday, bSelected, bNoLine);
}

void CVizoVisualManagerXP::OnDrawPlannerTimeBarLine(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    CVizoVisualManager::OnDrawPlannerTimeBarLine(pDC, pView, rect);
}

void CVizoVisualManagerXP::OnDrawGridSelectAllMarker(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, int nMargin, BOOL bPressed)
{
    CVizoVisualManager::OnDrawGridSelectAllMarker(pCtrl, pDC, rect, nMargin, bPressed);
}

void CVizoVisualManagerXP::OnDrawGridImageButtonFrame(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bHot, BOOL bPressed, BOOL bChecked)
{
    CVizoVisualManager::OnDrawGridImageButtonFrame(pCtrl, pDC, rect, bHot, bPressed, bChecked);
}

CBrush& CVizoVisualManagerXP::GetGridCaptionRowBrush(CVizoGridCtrl* pCtrl)
{
    return CVizoVisualManager::GetGridCaptionRowBrush(pCtrl);
}

BOOL CVizoVisualManagerXP::GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme)
{
    return CVizoVisualManager::GetGridColorTheme(pCtrl, theme);
}

COLORREF CVizoVisualManagerXP::OnDrawGridColumnChooserItem(CVizoListCtrl* pListCtrl, CDC* pDC, CRect rect, BOOL bSelected)
{
    return CVizoVisualManager::OnDrawGridColumnChooserItem(pListCtrl, pDC, rect, bSelected);
}

BOOL CVizoVisualManagerXP::IsGridThemedLook()
{
    return CVizoVisualManager::IsGridThemedLook();
}

void CVizoVisualManagerXP::OnFillBreadcrumbItem(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectItem, int state, COLORREF clrBack)
{
    CVizoVisualManager::OnFillBreadcrumbItem(pDC, pControl, pItem, rectItem, state, clrBack);
}

int CVizoVisualManagerXP::OnDrawBreadcrumbItemText(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectItem, int state, COLORREF clrText)
{
    return CVizoVisualManager::OnDrawBreadcrumbItemText(pDC, pControl, pItem, rectItem, state, clrText);
}

void CVizoVisualManagerXP::OnFillBreadcrumbItemArrow(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectArrow, int state, COLORREF clrBack)
{
    CVizoVisualManager::OnFillBreadcrumbItemArrow(pDC, pControl, pItem, rectArrow, state, clrBack);
}

void CVizoVisualManagerXP::OnDrawBreadcrumbArrow(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectArrow, int state, COLORREF clrArrow)
{
    CVizoVisualManager::OnDrawBreadcrumbArrow(pDC, pControl, pItem, rectArrow, state, clrArrow);
}

void CVizoVisualManagerXP::OnFillBreadcrumbOverflowButton(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectButton, int state, COLORREF clrBack)
{
    CVizoVisualManager::OnFillBreadcrumbOverflowButton(pDC, pControl, rectButton, state, clrBack);
}

void CVizoVisualManagerXP::OnDrawBreadcrumbOverflowGlyph(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectButton, int state, COLORREF clrGlyph)
{
    CVizoVisualManager::OnDrawBreadcrumbOverflowGlyph(pDC, pControl, rectButton, state, clrGlyph);
}

CBrush& CVizoVisualManagerXP::GetDialogBottomAreaBrush(CWnd* pWnd, COLORREF* pclrLine)
{
    return CVizoVisualManager::GetDialogBottomAreaBrush(pWnd, pclrLine);
}

BOOL CVizoVisualManagerXP::OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText)
{
    return CVizoVisualManager::OnDrawButtonFace(pDC, rect, pButton, clrText);
}

BOOL CVizoVisualManagerXP::IsButtonFocusDrawn(CVizoToolbarButton* pButton)
{
    return CVizoVisualManager::IsButtonFocusDrawn(pButton);
}

COLORREF CVizoVisualManagerXP::GetSliderThumbBorderColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    return CVizoVisualManager::GetSliderThumbBorderColor(pSlider, bHighlighted, bPressed, bDisabled);
}

void CVizoVisualManagerXP::OnFillSpinButton(CDC* pDC, CVizoSpinButtonCtrl* pSpinCtrl, CRect rect, BOOL bDisabled)
{
    (void)pDC;
    (void)pSpinCtrl;
    (void)rect;
    (void)bDisabled;
}

void CVizoVisualManagerXP::OnFillBreadcrumbElement(CDC* pDC, CVizoBreadcrumb* pControl, CRect rect, int state)
{
    (void)pDC;
    (void)pControl;
    (void)rect;
    (void)state;
}

// ---- ribbon ----

void CVizoVisualManagerXP::OnDrawRibbonCategoryScroll(CDC* pDC, CVizoDockingBarScrollButton* pButton)
{
    CVizoVisualManager::OnDrawRibbonCategoryScroll(pDC, pButton);
}

COLORREF CVizoVisualManagerXP::OnDrawRibbonPanel(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, CRect rectCaption)
{
    return CVizoVisualManager::OnDrawRibbonPanel(pDC, pPanel, rect, rectCaption);
}

COLORREF CVizoVisualManagerXP::OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    return CVizoVisualManager::OnFillRibbonButton(pDC, pButton);
}

COLORREF CVizoVisualManagerXP::OnFillRibbonRecentFilesItem(CDC* pDC, CVizoRibbonRecentFilesItem* pItem, int& nBoolLightText)
{
    return CVizoVisualManager::OnFillRibbonRecentFilesItem(pDC, pItem, nBoolLightText);
}

COLORREF CVizoVisualManagerXP::GetRibbonEditBackgroundColor(CVizoEdit* pEdit, BOOL bHighlighted, BOOL bDisabled)
{
    return CVizoVisualManager::GetRibbonEditBackgroundColor(pEdit, bHighlighted, bDisabled);
}

void CVizoVisualManagerXP::OnDrawRibbonButtonBorder(CDC* pDC, CVizoRibbonButton* pButton)
{
    CVizoVisualManager::OnDrawRibbonButtonBorder(pDC, pButton);
}

void CVizoVisualManagerXP::OnDrawRibbonRecentFilesItemBorder(CDC* pDC, CVizoRibbonRecentFilesItem* pItem)
{
    CVizoVisualManager::OnDrawRibbonRecentFilesItemBorder(pDC, pItem);
}

void CVizoVisualManagerXP::OnDrawRibbonButtonImageFrame(CDC* pDC, CVizoRibbonButton* pButton, CRect rect)
{
    CVizoVisualManager::OnDrawRibbonButtonImageFrame(pDC, pButton, rect);
}

int CVizoVisualManagerXP::OnFillRibbonMainPanelBackground(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect)
{
    return CVizoVisualManager::OnFillRibbonMainPanelBackground(pDC, pPanel, rect);
}

void CVizoVisualManagerXP::OnFillRibbonMainPanelSideArea(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect)
{
    CVizoVisualManager::OnFillRibbonMainPanelSideArea(pDC, pPanel, rect);
}

COLORREF CVizoVisualManagerXP::OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement)
{
    return CVizoVisualManager::OnDrawRibbonElementFrame(pDC, pElement);
}

void CVizoVisualManagerXP::GetSliderZoomButtonColors(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, COLORREF& clrBorder, COLORREF& clrFill)
{
    CVizoVisualManager::GetSliderZoomButtonColors(pSlider, bHighlighted, bPressed, bDisabled, clrBorder, clrFill);
}

void CVizoVisualManagerXP::OnDrawRibbonSeparator(CDC* pDC, CVizoRibbonSeparator* pSeparator, CRect rect)
{
    CVizoVisualManager::OnDrawRibbonSeparator(pDC, pSeparator, rect);
}

void CVizoVisualManagerXP::OnDrawRibbonColorPaletteBox(CDC* pDC, CVizoRibbonPaletteButton* pPalette, int nItem, COLORREF clr, CRect rect, BOOL bFirstRow, BOOL bLastRow, BOOL bHighlighted, BOOL bChecked)
{
    CVizoVisualManager::OnDrawRibbonColorPaletteBox(pDC, pPalette, nItem, clr, rect, bFirstRow, bLastRow, bHighlighted, bChecked);
}

void CVizoVisualManagerXP::OnDrawRibbonColorPaletteBoxBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, int nItem, CRect rect, BOOL bHighlighted, BOOL bChecked)
{
    CVizoVisualManager::OnDrawRibbonColorPaletteBoxBorder(pDC, pPalette, nItem, rect, bHighlighted, bChecked);
}

int CVizoVisualManagerXP::OnDrawRibbonMinimizeButton(CDC* pDC, CVizoRibbonMinimizeButton* pButton, BOOL bMinimized)
{
    return CVizoVisualManager::OnDrawRibbonMinimizeButton(pDC, pButton, bMinimized);
}

COLORREF CVizoVisualManagerXP::GetRibbonCaptionMDITabBorderColor(CVizoRibbonCaptionMDITab* pTab)
{
    return CVizoVisualManager::GetRibbonCaptionMDITabBorderColor(pTab);
}

COLORREF CVizoVisualManagerXP::GetRibbonCaptionMDITabFillColor(CVizoRibbonCaptionMDITab* pTab)
{
    return CVizoVisualManager::GetRibbonCaptionMDITabFillColor(pTab);
}

COLORREF CVizoVisualManagerXP::GetRibbonCaptionMDITabTextColor(CVizoRibbonCaptionMDITab* pTab)
{
    return CVizoVisualManager::GetRibbonCaptionMDITabTextColor(pTab);
}
