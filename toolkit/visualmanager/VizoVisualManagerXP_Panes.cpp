// The Office XP look for panes, captions, frames, splitters, the status bar,
// tab windows and tab controls, and the tasks pane.
#include "VizoVisualManagerXP.h"

#include "DC.h"

COLORREF CVizoVisualManagerXP::OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect)
{
    return CVizoVisualManager::OnFillDockingBarCaption(pDC, pBar, bActive, rect);
}

void CVizoVisualManagerXP::OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal, BOOL bMaximised, BOOL bDisabled, int nImageID)
{
    CVizoVisualManager::OnDrawCaptionButton(pDC, pButton, bActive, bHorizontal, bMaximised, bDisabled, nImageID);
}

void CVizoVisualManagerXP::OnDrawStatusBarPaneBorder(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, UINT nID, UINT nStyle)
{
    CVizoVisualManager::OnDrawStatusBarPaneBorder(pDC, pStatusBar, rect, nID, nStyle);
}

void CVizoVisualManagerXP::OnDrawDockingBarScrollButton(CDC* pDC, CVizoDockingBarScrollButton* pButton)
{
    CVizoVisualManager::OnDrawDockingBarScrollButton(pDC, pButton);
}

void CVizoVisualManagerXP::OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect)
{
    CVizoVisualManager::OnDrawCaptionBarInfoArea(pDC, pBar, rect);
}

COLORREF CVizoVisualManagerXP::OnFillCaptionBarButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted, BOOL bDisabled)
{
    return CVizoVisualManager::OnFillCaptionBarButton(pDC, pBar, rect, bPressed, bHighlighted, bDisabled);
}

void CVizoVisualManagerXP::OnDrawCaptionBarButtonBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted)
{
    CVizoVisualManager::OnDrawCaptionBarButtonBorder(pDC, pBar, rect, bPressed, bHighlighted);
}

COLORREF CVizoVisualManagerXP::OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    return CVizoVisualManager::OnDrawOutlookPageButton(pDC, rect, bHighlighted, bPressed);
}

void CVizoVisualManagerXP::OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManager::OnEraseTabsArea(pDC, rect, pTabWnd);
}

void CVizoVisualManagerXP::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManager::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
}

void CVizoVisualManagerXP::OnFillTab(CDC* pDC, CRect rect, CBrush* pBrush, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManager::OnFillTab(pDC, rect, pBrush, iTab, bActive, pTabWnd);
}

void CVizoVisualManagerXP::OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot, BOOL bPushed, BOOL bDisabled)
{
    CVizoVisualManager::OnDrawTabButton(pDC, rect, pButton, nImageID, bHot, bPushed, bDisabled);
}

void CVizoVisualManagerXP::OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManager::OnEraseTabButton(pDC, rect, pButton, pTabWnd);
}

void CVizoVisualManagerXP::OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CVizoToolbarButton* pButton, int nStateBits, CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManager::OnDrawTabButtonBorder(pDC, rect, pButton, nStateBits, pTabWnd);
}

COLORREF CVizoVisualManagerXP::GetTabFrameColor(CVizoBaseTabWnd* pTabWnd)
{
    return CVizoVisualManager::GetTabFrameColor(pTabWnd);
}

void CVizoVisualManagerXP::OnFillTabIndicator(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect)
{
    CVizoVisualManager::OnFillTabIndicator(pDC, pTabWnd, rect);
}

COLORREF CVizoVisualManagerXP::OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive)
{
    return CVizoVisualManager::OnFillMiniFrameCaption(pDC, rect, pFrameWnd, bActive);
}

void CVizoVisualManagerXP::OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth, int nBorderHeight)
{
    CVizoVisualManager::OnDrawMiniFrameBorder(pDC, pFrameWnd, rect, nBorderWidth, nBorderHeight);
}

void CVizoVisualManagerXP::OnDrawFloatingToolbarBorder(CDC* pDC, CVizoToolBar* pToolBar, CRect rect)
{
    CVizoVisualManager::OnDrawFloatingToolbarBorder(pDC, pToolBar, rect);
}

void CVizoVisualManagerXP::OnDrawTasksGroupCaption(CDC* pDC, CVizoTasksGroup* pGroup, BOOL bHighlighted, BOOL bSelected, BOOL bCanCollapse)
{
    CVizoVisualManager::OnDrawTasksGroupCaption(pDC, pGroup, bHighlighted, bSelected, bCanCollapse);
}

void CVizoVisualManagerXP::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial)
{
    CVizoVisualManager::OnFillTasksGroupInterior(pDC, rect, bSpecial);
}

void CVizoVisualManagerXP::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle)
{
    CVizoVisualManager::OnDrawTasksGroupAreaBorder(pDC, rect, bSpecial, bNoTitle);
}

void CVizoVisualManagerXP::OnDrawTask(CDC* pDC, CVizoTask* pTask, CVizoToolBarImages* pImages, BOOL bHighlighted)
{
    CVizoVisualManager::OnDrawTask(pDC, pTask, pImages, bHighlighted);
}

void CVizoVisualManagerXP::OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImageID, BOOL bHighlighted)
{
    CVizoVisualManager::OnDrawTasksPaneScrollButton(pDC, rect, nOffset, nImageID, bHighlighted);
}

void CVizoVisualManagerXP::OnDrawSplitterBorder(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect)
{
    CVizoVisualManager::OnDrawSplitterBorder(pDC, pSplitterWnd, rect);
}

void CVizoVisualManagerXP::OnDrawSplitterBox(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect)
{
    CVizoVisualManager::OnDrawSplitterBox(pDC, pSplitterWnd, rect);
}

COLORREF CVizoVisualManagerXP::GetAutoHideButtonTextColor(CVizoToolbarButton* pButton)
{
    return CVizoVisualManager::GetAutoHideButtonTextColor(pButton);
}

void CVizoVisualManagerXP::OnDrawAppBarBorder(CDC* pDC, CVizoAppBarWnd* pAppBarWnd, CRect rectBorder, CRect rectBorderSize)
{
    CVizoVisualManager::OnDrawAppBarBorder(pDC, pAppBarWnd, rectBorder, rectBorderSize);
}

void CVizoVisualManagerXP::GetSmartDockingColors(COLORREF& clrBase, COLORREF& clrBorder)
{
    CVizoVisualManager::GetSmartDockingColors(clrBase, clrBorder);
}

COLORREF CVizoVisualManagerXP::GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab)
{
    return CVizoVisualManager::GetTabCtrlActiveTabColor(pTab);
}

void CVizoVisualManagerXP::OnDrawTabCtrlTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot, BOOL bPressed, BOOL bFlat)
{
    CVizoVisualManager::OnDrawTabCtrlTab(pDC, pTab, rect, iTab, bSelected, bHot, bPressed, bFlat);
}

void CVizoVisualManagerXP::OnFillTabCtrlActiveTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected)
{
    CVizoVisualManager::OnFillTabCtrlActiveTab(pDC, pTab, rect, iTab, bSelected);
}

int CVizoVisualManagerXP::OnDrawTabCtrlTabBorder(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab)
{
    return CVizoVisualManager::OnDrawTabCtrlTabBorder(pDC, pTab, rect, iTab);
}

void CVizoVisualManagerXP::OnDrawCaptionButtonIcon(CDC* pDC, CVizoCaptionButton* pButton, int nImageID, BOOL bOnHighlight, BOOL bDisabled, CPoint ptImage)
{
    (void)pDC;
    (void)pButton;
    (void)nImageID;
    (void)bOnHighlight;
    (void)bDisabled;
    (void)ptImage;
}
