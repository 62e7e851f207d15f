// The visual manager's defaults for the MDI client, print preview, tooltips, scroll bars, buttons, sliders, the tab control and menu metrics.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "DC.h"

BOOL CVizoVisualManager::OnEraseMDIClientArea(CDC* pDC, CRect rect)
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetPrintPreviewBackColor(CVizoPrintPreviewView* pView)
{
    return static_cast<COLORREF>(-1);
}

BOOL CVizoVisualManager::IsPrintPreviewPageShadow()
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetPrintPreviewPageFrameColor(BOOL bActivePage)
{
    return static_cast<COLORREF>(-1);
}

BOOL CVizoVisualManager::GetToolTipParams(CVizoToolTipParams& params, CVizoToolTipCtrl* pToolTip)
{
    return FALSE;
}

void CVizoVisualManager::OnFillToolTip(CDC* pDC, CVizoToolTipCtrl* pToolTip, CRect rect, COLORREF& clrText, COLORREF& clrLine)
{
}

CSize CVizoVisualManager::GetToolTipMargin(CVizoToolTipCtrl* pToolTip)
{
    return CSize(0, 0);
}

void CVizoVisualManager::OnDrawDialogInfoSign(CDC* pDC, CRect rect, CWnd* pWnd)
{
}

BOOL CVizoVisualManager::IsOwnerDrawScrollBar()
{
    return FALSE;
}

void CVizoVisualManager::OnDrawScrollBarThumb(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
}

void CVizoVisualManager::OnDrawScrollBarArrowButton(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled)
{
}

int CVizoVisualManager::OnFillScrollBarTrack(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted, BOOL bPressed, BOOL bFirstPart, BOOL bDisabled)
{
    return 0;
}

BOOL CVizoVisualManager::OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText)
{
    return FALSE;
}

BOOL CVizoVisualManager::IsButtonFocusDrawn(CVizoToolbarButton* pButton)
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetLinkTextColor(CWnd* pWnd, BOOL bHighlighted)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetLinkButtonTextColor(CVizoToolbarButton* pButton, BOOL bHighlighted)
{
    return static_cast<COLORREF>(-1);
}

int CVizoVisualManager::GetButtonArrowImageState(CVizoToolbarButton* pButton, BOOL bHighlighted)
{
    return 0;
}

void CVizoVisualManager::OnDrawGroupBox(CDC* pDC, CVizoGroup* pGroup, CRect rect, const CString& strText)
{
}

BOOL CVizoVisualManager::HasOwnControlBorder(CWnd* pWnd)
{
    return FALSE;
}

void CVizoVisualManager::OnDrawOwnControlBorder(CDC* pDC, CWnd* pWnd, CRect rect)
{
}

void CVizoVisualManager::OnDrawSliderChannel(CDC* pDC, CVizoSliderCtrl* pSlider, BOOL bVertical, CRect rect, BOOL bOnGlass)
{
}

void CVizoVisualManager::OnDrawSliderThumb(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, BOOL bVertical, BOOL bTicksLeftTop, BOOL bTicksRightBottom, BOOL bOnGlass)
{
}

void CVizoVisualManager::OnDrawSliderTicks(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bMajorTick)
{
}

void CVizoVisualManager::OnDrawSliderPointerThumb(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bFirstSide, BOOL bVertical, BOOL bBlock)
{
}

COLORREF CVizoVisualManager::GetSliderChannelColor(CVizoSliderCtrl* pSlider, BOOL bDisabled)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetSliderThumbColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetSliderThumbBorderColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    return static_cast<COLORREF>(-1);
}

UINT CVizoVisualManager::GetExplorerNavButtonsImageId(BOOL bLarge)
{
    return 0;
}

UINT CVizoVisualManager::GetExplorerNavFrameImageId(BOOL bLarge)
{
    return 0;
}

int CVizoVisualManager::GetExplorerNavHistoryButtonImageState(BOOL bHighlighted, BOOL bDisabled)
{
    return 0;
}

BOOL CVizoVisualManager::OnPrepareExplorerNavImages(CVizoToolBarImages* pImages, CSize sizeImage)
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetTabCtrlBackgroundColor(CVizoTabCtrl* pTab)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetTabCtrlTabTextColor(CVizoTabCtrl* pTab, BOOL bSelected, BOOL bHot)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawTabCtrlTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot, BOOL bPressed, BOOL bFlat)
{
}

void CVizoVisualManager::OnFillTabCtrlActiveTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected)
{
}

int CVizoVisualManager::OnDrawTabCtrlTabBorder(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab)
{
    return 0;
}

int CVizoVisualManager::GetOwnerPopupMenuStyle(CWnd* pWnd)
{
    return 0;
}

int CVizoVisualManager::GetMenuImageMargin()
{
    return 0;
}

COLORREF CVizoVisualManager::GetShadowWndColor()
{
    return static_cast<COLORREF>(-1);
}

int CVizoVisualManager::GetFrameShadowDepth(BOOL bActive)
{
    return 0;
}

CRect CVizoVisualManager::GetMenuItemPadding()
{
    return CRect();
}

int CVizoVisualManager::GetSubMenuOffset()
{
    return 0;
}

BOOL CVizoVisualManager::IsLook2000Allowed()
{
    return FALSE;
}

int CVizoVisualManager::GetCustomizeButtonMargin()
{
    return 0;
}

BOOL CVizoVisualManager::IsOffsetPressedButton()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsMenuAttachedToButton()
{
    return FALSE;
}

int CVizoVisualManager::GetPopupMenuBorderSize()
{
    return 0;
}

int CVizoVisualManager::GetShowAllMenuItemHeight(CDC* pDC, CSize size)
{
    return 0;
}

int CVizoVisualManager::OnDrawShowAllMenuItem(CDC* pDC, CRect rect)
{
    return 0;
}

BOOL CVizoVisualManager::IsButtonDisabledTextEmbossed()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsFrameRibbonCaption(CWnd* pFrameWnd)
{
    return FALSE;
}

void CVizoVisualManager::SetFrameActiveState(CWnd* pFrameWnd, BOOL bActive)
{
}
