// The visual manager's defaults for frames, bars, menus and toolbar buttons.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "DC.h"

BOOL CVizoVisualManager::IsWinXPThemeAvailable()
{
    return FALSE;
}


BOOL CVizoVisualManager::UpdateCheckBoxImageList(CVizoToolBarImages* pImages, COLORREF clrBackground, CArray<int,int>& arStates, BOOL bDisabled)
{
    return FALSE;
}

BOOL CVizoVisualManager::IsDarkTheme()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsFlatHighlight()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsDwmCompositionEnabled()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsOwnFrameDrawing()
{
    return FALSE;
}

CSize CVizoVisualManager::GetOwnFrameBorderSize()
{
    return CSize(0, 0);
}

BOOL CVizoVisualManager::IsFrameShadowEnabled()
{
    return FALSE;
}

CSize CVizoVisualManager::GetFrameCornerSize()
{
    return CSize(0, 0);
}

void CVizoVisualManager::DrawStockFrameImage(CDC* pDC, CRect rect)
{
}

void CVizoVisualManager::OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip, BOOL bNonClient)
{
}

BOOL CVizoVisualManager::OnFillParentBarBackground(CWnd* pWnd, CDC* pDC, CRect* pRectClip, BOOL bUseWindowRectangle)
{
    return FALSE;
}

void CVizoVisualManager::OnDrawBarBorder(CDC* pDC, CVizoBaseControlBar* pBar, CRect& rect)
{
}

void CVizoVisualManager::OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect)
{
}

void CVizoVisualManager::OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude, int nDepth, int iMinBrightness, int iMaxBrightness, CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL)
{
}

void CVizoVisualManager::OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar)
{
}

void CVizoVisualManager::OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal)
{
}

COLORREF CVizoVisualManager::GetSeparatorColor()
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawDockingBarCaptionText(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, const CString& strText, CRect rect)
{
}

BOOL CVizoVisualManager::IsMiniFrameCaptionBold(CVizoMiniFrameWnd* pFrameWnd)
{
    return FALSE;
}

CSize CVizoVisualManager::GetFrameShadowOffset()
{
    return CSize(0, 0);
}

void CVizoVisualManager::OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal, BOOL bMaximised, BOOL bDisabled, int nImageID)
{
}

BOOL CVizoVisualManager::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle)
{
    return FALSE;
}

void CVizoVisualManager::OnDrawStatusBarPaneBorder(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, UINT nID, UINT nStyle)
{
}

COLORREF CVizoVisualManager::GetStatusBarPaneTextColor(CVizoStatusBar* pStatusBar, VIZO_STATUSPANE_INFO* pPane)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawStatusBarProgress(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, long nRange, long nPos, COLORREF clrBar, COLORREF clrGradientEnd, COLORREF clrText, BOOL bShowPercent)
{
}

void CVizoVisualManager::OnDrawStatusBarSizeBox(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect)
{
}

BOOL CVizoVisualManager::IsOwnFrameCaption()
{
    return FALSE;
}

void CVizoVisualManager::OnDrawProgressBarFrame(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect, CRect rectInner)
{
}

void CVizoVisualManager::OnFillProgressBar(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect)
{
}

COLORREF CVizoVisualManager::GetProgressBarColor(CVizoProgressCtrl* pProgressCtrl)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
}

void CVizoVisualManager::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
}

void CVizoVisualManager::OnFillComboBoxBackground(CDC* pDC, CRect rect, BOOL bDisabled)
{
}

COLORREF CVizoVisualManager::GetComboBoxTextColor(CVizoToolbarComboBoxButton* pButton, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawEditBoxBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, BOOL bHighlighted)
{
}

void CVizoVisualManager::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bActive)
{
}

void CVizoVisualManager::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nSide)
{
}

void CVizoVisualManager::OnDrawResizeGripper(CDC* pDC, CRect rect, int nSide, COLORREF clr)
{
}

void CVizoVisualManager::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bScrollDown, BOOL bHighlighted)
{
}

CBrush& CVizoVisualManager::GetToolbarEditColors(CVizoToolbarButton* pButton, COLORREF& clrText, COLORREF& clrBackground)
{
    return VIZOGetGlobalData().m_brBarFace;
}

BOOL CVizoVisualManager::HasToolbarControlColors()
{
    return FALSE;
}

void CVizoVisualManager::OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
}

void CVizoVisualManager::OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
}

void CVizoVisualManager::OnDrawMenuButtonSeparator(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state, BOOL bHorizontal)
{
}

void CVizoVisualManager::OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect)
{
}

COLORREF CVizoVisualManager::GetHighlightedMenuItemTextColor(CVizoToolbarMenuButton* pButton)
{
    return static_cast<COLORREF>(-1);
}

BOOL CVizoVisualManager::IsHighlightWholeMenuItem()
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetMenuItemTextColor(CVizoToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetMenuBackgroundColor()
{
    return static_cast<COLORREF>(-1);
}

int CVizoVisualManager::GetMenuArrowImageState(CVizoToolbarMenuButton* pButton, BOOL bFlag)
{
    return 0;
}

void CVizoVisualManager::OnFillMenuItemRun(CDC* pDC, CRect rect)
{
}

void CVizoVisualManager::OnFillMenuImageInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
}

void CVizoVisualManager::OnDrawMenuImageBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
}

void CVizoVisualManager::OnDrawMenuCheck(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted, BOOL bRadio)
{
}

void CVizoVisualManager::OnDrawMenuItemSplitLine(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bFlag)
{
}

BOOL CVizoVisualManager::IsCheckedMenuImageFramed()
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state)
{
    return static_cast<COLORREF>(-1);
}

BOOL CVizoVisualManager::IsLightButtonText(CVizoToolbarButton* pButton, int state)
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetImageHighlightColor()
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetImageTintColor(CWnd* pWnd)
{
    return static_cast<COLORREF>(-1);
}

BOOL CVizoVisualManager::IsToolbarRoundShape(CVizoToolBar* pToolBar)
{
    return FALSE;
}

BOOL CVizoVisualManager::IsAutoImageRecolor()
{
    return FALSE;
}

double CVizoVisualManager::GetFadedImageRatio()
{
    return 1.0;
}

COLORREF CVizoVisualManager::GetDisabledImageBaseColor()
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetDisabledTextColor()
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetEditPromptTextColor()
{
    return static_cast<COLORREF>(-1);
}

int CVizoVisualManager::GetDockingBarCaptionExtraHeight()
{
    return 0;
}

COLORREF CVizoVisualManager::GetHighlightGradientColor()
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetWindowBackgroundColor()
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetWindowTextColor()
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawDockingBarScrollButton(CDC* pDC, CVizoDockingBarScrollButton* pButton)
{
}

COLORREF CVizoVisualManager::GetCaptionBarTextColor(CVizoCaptionBar* pBar)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect)
{
}

void CVizoVisualManager::OnDrawCaptionBarBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, COLORREF clrBorder, BOOL bFlat)
{
}

COLORREF CVizoVisualManager::OnFillCaptionBarButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted, BOOL bDisabled)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawCaptionBarButtonBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted)
{
}

void CVizoVisualManager::OnDrawCaptionBarCloseButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted, COLORREF clrText)
{
}

BOOL CVizoVisualManager::IsLargeCaptionFont()
{
    return FALSE;
}

int CVizoVisualManager::GetCaptionBarMargin()
{
    return 0;
}

BOOL CVizoVisualManager::IsMessageBoxThemed()
{
    return FALSE;
}

BOOL CVizoVisualManager::HasCaptionBarMessageBorder()
{
    return FALSE;
}

int CVizoVisualManager::GetOutlookWndMargin()
{
    return 0;
}

void CVizoVisualManager::OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText)
{
}

void CVizoVisualManager::OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
}

void CVizoVisualManager::OnDrawOutlookBarSplitter(CDC* pDC, CRect rect)
{
}

void CVizoVisualManager::OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText)
{
}

BOOL CVizoVisualManager::HasOutlookWndBorders(CWnd* pWnd)
{
    return FALSE;
}

void CVizoVisualManager::OnDrawOutlookBarFrame(CDC* pDC, CRect rect)
{
}

COLORREF CVizoVisualManager::OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    return static_cast<COLORREF>(-1);
}
