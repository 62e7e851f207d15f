// The visual manager's defaults for tabs, headers, lists, trees, the tasks pane, property lists and splitters.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "DC.h"

void CVizoVisualManager::OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
}

void CVizoVisualManager::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
}

void CVizoVisualManager::OnFillTab(CDC* pDC, CRect rect, CBrush* pBrush, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
}

void CVizoVisualManager::OnDrawTabContent(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd, COLORREF clrText)
{
}

void CVizoVisualManager::OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot, BOOL bPushed, BOOL bDisabled)
{
}

void CVizoVisualManager::OnDrawTabCloseButton(CDC* pDC, CRect rect, CVizoButton* pButton, BOOL bHot, BOOL bPushed, BOOL bDisabled)
{
}

void CVizoVisualManager::OnDrawTabToggleButton(CDC* pDC, CRect rect, CVizoButton* pButton, BOOL bHot, BOOL bPushed, BOOL bDisabled, BOOL bPinned)
{
}

void CVizoVisualManager::OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd)
{
}

void CVizoVisualManager::OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CVizoToolbarButton* pButton, int nStateBits, CVizoBaseTabWnd* pTabWnd)
{
}

void CVizoVisualManager::OnEraseTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect, CBrush* pBrush, CPen* pPen)
{
}

void CVizoVisualManager::OnDrawTabStripMarker(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rectOfTheStrip, int nLength, CRect rectOfTheMarkedTab)
{
}

COLORREF CVizoVisualManager::GetTabFrameColor(CVizoBaseTabWnd* pTabWnd)
{
    return static_cast<COLORREF>(-1);
}

int CVizoVisualManager::OnFillColoredTab(CDC* pDC, CVizoBaseTabWnd* pTabWnd, int nFillMode, CRect rect, int iTab, BOOL bHighlighted, BOOL bActive)
{
    return 0;
}

void CVizoVisualManager::GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
}

void CVizoVisualManager::OnDrawTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect, COLORREF clrFrame, CPen* pPen)
{
}

BOOL CVizoVisualManager::OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    return FALSE;
}

BOOL CVizoVisualManager::IsTabHighlightOnHoverStyled()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsTabHighlightOnHover()
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetTabTextColor(CVizoBaseTabWnd* pTabWnd, int iTab, BOOL bActive)
{
    return static_cast<COLORREF>(-1);
}

int CVizoVisualManager::GetTabExtraWidth(CVizoBaseTabWnd* pTabWnd)
{
    return 0;
}

int CVizoVisualManager::GetTabFrameMargin(CVizoBaseTabWnd* pTabWnd)
{
    return 0;
}

COLORREF CVizoVisualManager::GetTabsAreaColor(CVizoBaseTabWnd* pTabWnd)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnFillTabIndicator(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect)
{
}

void CVizoVisualManager::OnDrawTabResizeBar(CDC* pDC, CVizoBaseTabWnd* pTabWnd, BOOL bIsVert, CRect rect, CBrush* pbrFace, CPen* pPen)
{
}

int CVizoVisualManager::GetMDITabsStyle()
{
    return 0;
}

BOOL CVizoVisualManager::IsTabsFrameLineDrawn()
{
    return FALSE;
}

int CVizoVisualManager::GetDockingTabsStyle(BOOL bFlag)
{
    return 0;
}

BOOL CVizoVisualManager::HasDockingTabsFrame()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsCaptionTextUpperCase()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsDockingTabsActiveDrawn()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsTopLevelMenuUpperCase()
{
    return FALSE;
}

int CVizoVisualManager::GetTabExtraHeight(CVizoBaseTabWnd* pTabWnd)
{
    return 0;
}

int CVizoVisualManager::GetTabButtonImageState(CVizoBaseTabWnd* pTabWnd, CVizoToolbarButton* pButton)
{
    return 0;
}

BOOL CVizoVisualManager::HasTabOwnColor(CVizoBaseTabWnd* pTabWnd, int iTab)
{
    return FALSE;
}

COLORREF CVizoVisualManager::OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawMenuButtonArrow(CDC* pDC, CRect rect, BOOL bWhiteGlyph)
{
}

CSize CVizoVisualManager::GetButtonExtraSize()
{
    return CSize(0, 0);
}

CSize CVizoVisualManager::GetCaptionButtonExtraSize()
{
    return CSize(0, 0);
}

COLORREF CVizoVisualManager::OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth, int nBorderHeight)
{
}

void CVizoVisualManager::OnDrawFloatingToolbarBorder(CDC* pDC, CVizoToolBar* pToolBar, CRect rect)
{
}

COLORREF CVizoVisualManager::GetHeaderCtrlTextColor(CVizoHeaderCtrl* pCtrl, BOOL bPressed, BOOL bHighlighted)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnFillHeaderCtrlBackground(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect rect)
{
}

void CVizoVisualManager::OnDrawHeaderItemBorder(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bPressed)
{
}

void CVizoVisualManager::OnDrawHeaderSortArrow(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bAscending)
{
}

int CVizoVisualManager::GetListBoxItemExtraHeight(CVizoListBox* pListBox)
{
    return 0;
}

BOOL CVizoVisualManager::IsListBoxFocusDrawn(CVizoListBox* pListBox)
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetListBoxItemColor(CVizoListBox* pListBox, int nItem)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::OnFillListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bIsHighlihted, BOOL bIsSelected)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::OnDrawEditListCaption(CDC* pDC, CVizoEditListBox* pEditList, CRect rect)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::OnFillComboBoxItem(CDC* pDC, CVizoComboBox* pComboBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected)
{
    return static_cast<COLORREF>(-1);
}

BOOL CVizoVisualManager::OnDrawComboBoxText(CDC* pDC, CVizoComboBox* pComboBox)
{
    return FALSE;
}

CBrush& CVizoVisualManager::GetListCtrlBackgroundBrush(CVizoListCtrl* pListCtrl)
{
    return VIZOGetGlobalData().m_brBarFace;
}

COLORREF CVizoVisualManager::GetListCtrlTextColor(CVizoListCtrl* pListCtrl)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetListCtrlSortedColumnColor(CVizoListCtrl* pListCtrl)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetListCtrlItemBkColor(CVizoListCtrl* pListCtrl, int nItem)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetListCtrlItemTextColor(CVizoListCtrl* pListCtrl, int nItem)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetTreeCtrlItemBkColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetTreeCtrlLineColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetTreeCtrlItemTextColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetListItemBkColor(CWnd* pWnd, BOOL bSelected)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetListItemTextColor(CWnd* pWnd, BOOL bSelected)
{
    return static_cast<COLORREF>(-1);
}

BOOL CVizoVisualManager::OnDrawCustomElement(CDC* pDC, CVizoBaseRibbonElement* pElement)
{
    return FALSE;
}

void CVizoVisualManager::OnFillTasksPaneBackground(CDC* pDC, CRect rect)
{
}

void CVizoVisualManager::OnDrawTasksGroupCaption(CDC* pDC, CVizoTasksGroup* pGroup, BOOL bHighlighted, BOOL bSelected, BOOL bCanCollapse)
{
}

void CVizoVisualManager::OnDrawTasksGroupIcon(CDC* pDC, CVizoTasksGroup* pGroup, int nXOffset, BOOL bHighlighted, BOOL bSelected, BOOL bCanCollapse)
{
}

void CVizoVisualManager::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial)
{
}

void CVizoVisualManager::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle)
{
}

void CVizoVisualManager::OnDrawTask(CDC* pDC, CVizoTask* pTask, CVizoToolBarImages* pImages, BOOL bHighlighted)
{
}

void CVizoVisualManager::OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImageID, BOOL bHighlighted)
{
}

void CVizoVisualManager::OnDrawTasksPaneBorder(CDC* pDC, CRect rect)
{
}

void CVizoVisualManager::OnDrawFocusRect(CDC* pDC, CRect rect)
{
}

void CVizoVisualManager::OnFillPropSheetHeaderArea(CDC* pDC, CVizoPropertySheet* pSheet, CRect rect)
{
}

BOOL CVizoVisualManager::IsPropSheetHeaderFontLarge()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsPropSheetPageThemed(CVizoPropertyPage* pPage)
{
    return FALSE;
}

void CVizoVisualManager::OnDrawDockingSlider(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bLines)
{
}

void CVizoVisualManager::OnDrawExpandCollapseBox(CDC* pDC, CRect rect, BOOL bExpanded, COLORREF clr)
{
}

int CVizoVisualManager::GetStyleFlag()
{
    return 0;
}

COLORREF CVizoVisualManager::OnFillPropListBackground(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect, COLORREF& clrBackground)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnFillPropListItemArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect)
{
}

COLORREF CVizoVisualManager::OnFillPropListNameCell(CDC* pDC, CVizoProp* pProp, CVizoPropertyListCtrl* pPropList, CRect rect, BOOL bSelected)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetPropListGroupColor(CVizoPropertyListCtrl* pPropList)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetPropListDisabledTextColor(CVizoPropertyListCtrl* pPropList)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetPropListDescriptionTextColor(CVizoPropertyListCtrl* pPropList)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetPropListCommandTextColor(CVizoPropertyListCtrl* pPropList)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawDropDownButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted)
{
}

COLORREF CVizoVisualManager::OnDrawPushButton(CDC* pDC, CRect rect, CVizoButton* pButton, BOOL bVisualManagerMode, BOOL bEnabled, BOOL bPressed, BOOL bHighlighted)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::OnFillPropListDescriptionArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::OnFillPropListCommandsArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawPropListInfoButton(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect)
{
}

void CVizoVisualManager::OnDrawSplitterBorder(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect)
{
}

void CVizoVisualManager::OnDrawSplitterBox(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect)
{
}

void CVizoVisualManager::OnDrawSplitterBar(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect)
{
}

void CVizoVisualManager::OnFillSplitterBackground(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect)
{
}

COLORREF CVizoVisualManager::OnFillInactiveCaptionArea(CDC* pDC, CRect rect)
{
    return static_cast<COLORREF>(-1);
}
