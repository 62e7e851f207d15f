// The Windows visual-styles look for docking-pane captions, tabs, the tasks
// pane, buttons and check boxes, combo and edit parts, headers, the grid,
// property lists, popup windows, the planner, colour sets and the ribbon
// parts it themes.
#include "VizoWinXPVisualManager.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoWinThemeBodies.h"

#include "DC.h"

COLORREF CVizoWinXPVisualManager::OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect)
{
    return CVizoVisualManagerXP::OnFillDockingBarCaption(pDC, pBar, bActive, rect);
}

void CVizoWinXPVisualManager::OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManagerXP::OnEraseTabsArea(pDC, rect, pTabWnd);
}

void CVizoWinXPVisualManager::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManagerXP::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
}

void CVizoWinXPVisualManager::OnDrawTabCloseButton(CDC* pDC, CRect rect, CVizoButton* pButton, BOOL bHot, BOOL bPushed, BOOL bDisabled)
{
    CVizoVisualManagerXP::OnDrawTabCloseButton(pDC, rect, pButton, bHot, bPushed, bDisabled);
}

void CVizoWinXPVisualManager::OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManagerXP::OnEraseTabButton(pDC, rect, pButton, pTabWnd);
}

void CVizoWinXPVisualManager::OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CVizoToolbarButton* pButton, int nStateBits, CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManagerXP::OnDrawTabButtonBorder(pDC, rect, pButton, nStateBits, pTabWnd);
}

void CVizoWinXPVisualManager::GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
    CVizoVisualManagerXP::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace, pbrBlack);
}

BOOL CVizoWinXPVisualManager::OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    return CVizoVisualManagerXP::OnFillTabClientArea(pDC, rect, pTabWnd);
}

BOOL CVizoWinXPVisualManager::IsTabHighlightOnHover()
{
    return CVizoVisualManagerXP::IsTabHighlightOnHover();
}

CSize CVizoWinXPVisualManager::GetButtonExtraSize()
{
    return CVizoVisualManagerXP::GetButtonExtraSize();
}

CSize CVizoWinXPVisualManager::GetCaptionButtonExtraSize()
{
    return CVizoVisualManagerXP::GetCaptionButtonExtraSize();
}

void CVizoWinXPVisualManager::OnDrawHeaderItemBorder(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bPressed)
{
    CVizoVisualManagerXP::OnDrawHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

void CVizoWinXPVisualManager::OnDrawHeaderSortArrow(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bAscending)
{
    CVizoVisualManagerXP::OnDrawHeaderSortArrow(pCtrl, pDC, rect, bAscending);
}

COLORREF CVizoWinXPVisualManager::OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected)
{
    return CVizoVisualManagerXP::OnHighlightListBoxItem(pDC, pListBox, nItem, rect, bFocused, bSelected);
}

COLORREF CVizoWinXPVisualManager::OnFillComboBoxItem(CDC* pDC, CVizoComboBox* pComboBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected)
{
    return CVizoVisualManagerXP::OnFillComboBoxItem(pDC, pComboBox, nItem, rect, bFocused, bSelected);
}

void CVizoWinXPVisualManager::OnFillTasksPaneBackground(CDC* pDC, CRect rect)
{
    CVizoVisualManagerXP::OnFillTasksPaneBackground(pDC, rect);
}

void CVizoWinXPVisualManager::OnDrawTasksGroupCaption(CDC* pDC, CVizoTasksGroup* pGroup, BOOL bHighlighted, BOOL bSelected, BOOL bCanCollapse)
{
    CVizoVisualManagerXP::OnDrawTasksGroupCaption(pDC, pGroup, bHighlighted, bSelected, bCanCollapse);
}

void CVizoWinXPVisualManager::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial)
{
    CVizoVisualManagerXP::OnFillTasksGroupInterior(pDC, rect, bSpecial);
}

void CVizoWinXPVisualManager::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle)
{
    CVizoVisualManagerXP::OnDrawTasksGroupAreaBorder(pDC, rect, bSpecial, bNoTitle);
}

void CVizoWinXPVisualManager::OnDrawTask(CDC* pDC, CVizoTask* pTask, CVizoToolBarImages* pImages, BOOL bHighlighted)
{
    CVizoVisualManagerXP::OnDrawTask(pDC, pTask, pImages, bHighlighted);
}

void CVizoWinXPVisualManager::OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImageID, BOOL bHighlighted)
{
    CVizoVisualManagerXP::OnDrawTasksPaneScrollButton(pDC, rect, nOffset, nImageID, bHighlighted);
}

BOOL CVizoWinXPVisualManager::IsPropSheetPageThemed(CVizoPropertyPage* pPage)
{
    return CVizoVisualManagerXP::IsPropSheetPageThemed(pPage);
}

void CVizoWinXPVisualManager::OnDrawExpandCollapseBox(CDC* pDC, CRect rect, BOOL bExpanded, COLORREF clr)
{
    CVizoVisualManagerXP::OnDrawExpandCollapseBox(pDC, rect, bExpanded, clr);
}

void CVizoWinXPVisualManager::OnFillPropListItemArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect)
{
    CVizoVisualManagerXP::OnFillPropListItemArea(pDC, pPropList, rect);
}

COLORREF CVizoWinXPVisualManager::OnFillPropListNameCell(CDC* pDC, CVizoProp* pProp, CVizoPropertyListCtrl* pPropList, CRect rect, BOOL bSelected)
{
    return CVizoVisualManagerXP::OnFillPropListNameCell(pDC, pProp, pPropList, rect, bSelected);
}

COLORREF CVizoWinXPVisualManager::GetPropListGroupColor(CVizoPropertyListCtrl* pPropList)
{
    return CVizoVisualManagerXP::GetPropListGroupColor(pPropList);
}

COLORREF CVizoWinXPVisualManager::GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList)
{
    return CVizoVisualManagerXP::GetPropListGroupTextColor(pPropList);
}

void CVizoWinXPVisualManager::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted, CVizoDateTimeCtrl* pCtrl)
{
    CVizoVisualManagerXP::OnDrawDateTimeDropButton(pDC, rect, bDisabled, bPressed, bHighlighted, pCtrl);
}

void CVizoWinXPVisualManager::GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors)
{
    CVizoVisualManagerXP::GetCalendarColors(pCalendar, colors);
}

void CVizoWinXPVisualManager::GetWinUITilesColors(CVizoWinUITilesColors& colors)
{
    CVizoVisualManagerXP::GetWinUITilesColors(colors);
}

void CVizoWinXPVisualManager::OnDrawLightBoxCloseButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    CVizoVisualManagerXP::OnDrawLightBoxCloseButton(pDC, pButton, rect, bHighlighted, bPressed);
}

void CVizoWinXPVisualManager::OnDrawCheckBox(CDC* pDC, CRect rect, int nCheckState, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled)
{
    CVizoVisualManagerXP::OnDrawCheckBox(pDC, rect, nCheckState, bHighlighted, bPressed, bEnabled);
}

void CVizoWinXPVisualManager::OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bChecked, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled)
{
    CVizoVisualManagerXP::OnDrawRadioButton(pDC, rect, bChecked, bHighlighted, bPressed, bEnabled);
}

void CVizoWinXPVisualManager::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass)
{
    CVizoVisualManagerXP::OnDrawControlBorder(pDC, rect, pWnd, bOnGlass);
}

BOOL CVizoWinXPVisualManager::OnDrawCalculatorButton(CDC* pDC, CRect rect, int state, UINT nCommand)
{
    return CVizoVisualManagerXP::OnDrawCalculatorButton(pDC, rect, state, nCommand);
}

BOOL CVizoWinXPVisualManager::OnDrawBrowseButton(CDC* pDC, CRect rect, CVizoEdit* pEdit, int state, COLORREF& clrText)
{
    return CVizoVisualManagerXP::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
}

void CVizoWinXPVisualManager::OnDrawSpinButtons(CDC* pDC, CRect rect, int nStateBits, BOOL bHorizontal, CVizoSpinButtonCtrl* pSpinCtrl)
{
    CVizoVisualManagerXP::OnDrawSpinButtons(pDC, rect, nStateBits, bHorizontal, pSpinCtrl);
}

BOOL CVizoWinXPVisualManager::OnDrawThemedComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted)
{
    return CVizoVisualManagerXP::OnDrawThemedComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
}

BOOL CVizoWinXPVisualManager::OnDrawThemedComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted)
{
    return CVizoVisualManagerXP::OnDrawThemedComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
}

BOOL CVizoWinXPVisualManager::OnFillToolBoxButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    return CVizoVisualManagerXP::OnFillToolBoxButton(pDC, rect, pButton);
}

BOOL CVizoWinXPVisualManager::OnDrawToolBoxButtonBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    return CVizoVisualManagerXP::OnDrawToolBoxButtonBorder(pDC, rect, pButton);
}

COLORREF CVizoWinXPVisualManager::OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd)
{
    return CVizoVisualManagerXP::OnFillPopupWindowCaption(pDC, rect, pPopupWnd);
}

COLORREF CVizoWinXPVisualManager::GetPopupWindowCaptionTextColor(CVizoPopupWindow* pPopupWnd, BOOL bFlag)
{
    return CVizoVisualManagerXP::GetPopupWindowCaptionTextColor(pPopupWnd, bFlag);
}

int CVizoWinXPVisualManager::OnFillPopupWindowButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    return CVizoVisualManagerXP::OnFillPopupWindowButton(pDC, rect, pButton);
}

int CVizoWinXPVisualManager::OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    return CVizoVisualManagerXP::OnDrawPopupWindowButtonBorder(pDC, rect, pButton);
}

BOOL CVizoWinXPVisualManager::IsPopupWindowButtonThemed(CVizoToolbarButton* pButton)
{
    return CVizoVisualManagerXP::IsPopupWindowButtonThemed(pButton);
}

void CVizoWinXPVisualManager::OnDrawPlannerRoundFrame(CDC* pDC, CRect rect, CVizoPlannerView* pView)
{
    CVizoVisualManagerXP::OnDrawPlannerRoundFrame(pDC, rect, pView);
}

int CVizoWinXPVisualManager::OnFillGridHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    return CVizoVisualManagerXP::OnFillGridHeaderBackground(pCtrl, pDC, rect);
}

BOOL CVizoWinXPVisualManager::OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return CVizoVisualManagerXP::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

int CVizoWinXPVisualManager::OnFillGridRowHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    return CVizoVisualManagerXP::OnFillGridRowHeaderBackground(pCtrl, pDC, rect);
}

BOOL CVizoWinXPVisualManager::OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return CVizoVisualManagerXP::OnDrawGridRowHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

int CVizoWinXPVisualManager::OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return CVizoVisualManagerXP::OnFillGridSelectAllAreaBackground(pCtrl, pDC, rect, bPressed);
}

void CVizoWinXPVisualManager::OnDrawGridSelectAllMarker(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, int nMargin, BOOL bPressed)
{
    CVizoVisualManagerXP::OnDrawGridSelectAllMarker(pCtrl, pDC, rect, nMargin, bPressed);
}

BOOL CVizoWinXPVisualManager::OnDrawGridSelectAllAreaBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return CVizoVisualManagerXP::OnDrawGridSelectAllAreaBorder(pCtrl, pDC, rect, bPressed);
}

void CVizoWinXPVisualManager::OnDrawGridImageButtonFrame(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bHot, BOOL bPressed, BOOL bChecked)
{
    CVizoVisualManagerXP::OnDrawGridImageButtonFrame(pCtrl, pDC, rect, bHot, bPressed, bChecked);
}

BOOL CVizoWinXPVisualManager::GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme)
{
    return CVizoVisualManagerXP::GetGridColorTheme(pCtrl, theme);
}

BOOL CVizoWinXPVisualManager::IsGridThemedLook()
{
    return CVizoVisualManagerXP::IsGridThemedLook();
}

void CVizoWinXPVisualManager::OnFillItemHeaderCell(CObject* pObject, CDC* pDC, CRect rect)
{
    CVizoVisualManagerXP::OnFillItemHeaderCell(pObject, pDC, rect);
}

void CVizoWinXPVisualManager::OnFillItemProgress(CObject* pObject, CDC* pDC, CRect rect, COLORREF clr, double dblFraction)
{
    CVizoVisualManagerXP::OnFillItemProgress(pObject, pDC, rect, clr, dblFraction);
}

CBrush& CVizoWinXPVisualManager::GetDialogBackgroundBrush(CWnd* pWnd)
{
    return CVizoVisualManagerXP::GetDialogBackgroundBrush(pWnd);
}

CBrush& CVizoWinXPVisualManager::GetDialogBottomAreaBrush(CWnd* pWnd, COLORREF* pclrLine)
{
    return CVizoVisualManagerXP::GetDialogBottomAreaBrush(pWnd, pclrLine);
}

void CVizoWinXPVisualManager::OnDrawRibbonDefaultPaneButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    CVizoVisualManagerXP::OnDrawRibbonDefaultPaneButton(pDC, pButton);
}

void CVizoWinXPVisualManager::OnDrawRibbonPaletteIcon(CDC* pDC, CVizoRibbonPaletteIcon* pIcon)
{
    CVizoVisualManagerXP::OnDrawRibbonPaletteIcon(pDC, pIcon);
}

BOOL CVizoWinXPVisualManager::OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText)
{
    return CVizoVisualManagerXP::OnDrawButtonFace(pDC, rect, pButton, clrText);
}

BOOL CVizoWinXPVisualManager::IsButtonFocusDrawn(CVizoToolbarButton* pButton)
{
    return CVizoVisualManagerXP::IsButtonFocusDrawn(pButton);
}

void CVizoWinXPVisualManager::OnDrawTabCtrlTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot, BOOL bPressed, BOOL bFlat)
{
    CVizoVisualManagerXP::OnDrawTabCtrlTab(pDC, pTab, rect, iTab, bSelected, bHot, bPressed, bFlat);
}

void CVizoWinXPVisualManager::GetSliderZoomButtonColors(CVizoRibbonSlider* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, COLORREF& clrBorder, COLORREF& clrFill)
{
    CVizoVisualManagerXP::GetSliderZoomButtonColors(pSlider, bHighlighted, bPressed, bDisabled, clrBorder, clrFill);
}

void CVizoWinXPVisualManager::OnDrawRibbonProgressBar(CDC* pDC, CVizoRibbonProgressBar* pProgress, CRect rectWhole, CRect rectFilled, BOOL bMarquee)
{
    CVizoVisualManagerXP::OnDrawRibbonProgressBar(pDC, pProgress, rectWhole, rectFilled, bMarquee);
}
