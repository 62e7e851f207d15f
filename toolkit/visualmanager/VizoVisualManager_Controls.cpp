// The visual manager's defaults for the MDI client, print preview, tooltips, scroll bars, buttons, sliders, the tab control and menu metrics.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "VizoFrameCaptionServices.h"
#include "VizoToolTipCtrl.h"
#include "VizoScrollBar.h"
#include "VizoDrawManager.h"

#include "WinStyles.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"

#include "DC.h"
#include "Wnd.h"

BOOL CVizoVisualManager::OnEraseMDIClientArea(CDC* pDC, CRect rect)
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetPrintPreviewBackColor(CVizoPrintPreviewView* pView)
{
    return VIZOGetGlobalData().m_clrBarFace;
}

BOOL CVizoVisualManager::IsPrintPreviewPageShadow()
{
    return TRUE;
}

COLORREF CVizoVisualManager::GetPrintPreviewPageFrameColor(BOOL bActivePage)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    return bActivePage ? gd.m_clrHilite : gd.m_clrBarDkShadow;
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
    if (m_pfGetWindowTheme && pToolTip && pToolTip->GetSafeHwnd() && m_pfGetWindowTheme(pToolTip->GetSafeHwnd()))
        return CSize(3, 3);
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
    if (!pDC)
        return;
    const int nState = bDisabled ? 4 : bPressed ? 3 : bHighlighted ? 2 : 1;
    if (m_hThemeScrollBar && m_pfDrawThemeBackground) {
        const RECT r = rect;
        m_pfDrawThemeBackground(m_hThemeScrollBar, pDC->GetSafeHdc(), bHorizontal ? 2 : 3, nState, &r, nullptr);
        return;
    }
    if (bDisabled)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoDrawManager(*pDC).DrawRect(rect, bPressed ? gd.m_clrBarShadow : gd.m_clrBarFace,
                                    bPressed || bHighlighted ? gd.m_clrBarDkShadow : gd.m_clrBarShadow);
}

void CVizoVisualManager::OnDrawScrollBarArrowButton(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled)
{
    if (!pDC)
        return;
    // A right-to-left horizontal bar starts at the right.
    if (bHorizontal && pScrollBar && pScrollBar->GetSafeHwnd() && (pScrollBar->GetExStyle() & WS_EX_LAYOUTRTL))
        bFirst = !bFirst;
    const int s = bDisabled ? 4 : bPressed ? 3 : bHighlighted ? 2 : 1;
    if (m_hThemeScrollBar && m_pfDrawThemeBackground) {
        const int nState = s + (bFirst ? 0 : 4) + (bHorizontal ? 8 : 0);
        const RECT r = rect;
        m_pfDrawThemeBackground(m_hThemeScrollBar, pDC->GetSafeHdc(), 1 /* SBP_ARROWBTN */, nState, &r, nullptr);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clrFill = bPressed ? gd.m_clrBarShadow : gd.m_clrBarFace;
    CVizoDrawManager(*pDC).DrawRect(rect, clrFill, bPressed || bHighlighted ? gd.m_clrBarDkShadow : gd.m_clrBarShadow);
    if (gd.m_bUseBuiltIn32BitIcons && gd.m_nBitsPerPixel >= 16) {
        int nImage = CVizoMenuImages::IdArrowUpLarge;
        if (bHorizontal)
            nImage = bFirst ? CVizoMenuImages::IdArrowPrev : CVizoMenuImages::IdArrowNext;
        else if (!bFirst)
            nImage = CVizoMenuImages::IdArrowDownLarge;
        CVizoMenuImages::DrawCentered(pDC, nImage, rect,
                                      bDisabled ? CVizoMenuImages::ImageLtGray
                                                : CVizoMenuImages::GetStateByColor(clrFill, TRUE));
    } else
        CVizoDrawManager(*pDC).DrawLine(rect.left, rect.top, rect.right - 1, rect.bottom - 1, gd.m_clrBarText);
}

int CVizoVisualManager::OnFillScrollBarTrack(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted, BOOL bPressed, BOOL bFirstPart, BOOL bDisabled)
{
    if (!pDC)
        return 0;
    const int nState = bDisabled ? 4 : bPressed ? 3 : bHighlighted ? 2 : 1;
    if (m_hThemeScrollBar && m_pfDrawThemeBackground) {
        const int nPart = bHorizontal ? (bFirstPart ? 4 : 5) : (bFirstPart ? 6 : 7);
        const RECT r = rect;
        m_pfDrawThemeBackground(m_hThemeScrollBar, pDC->GetSafeHdc(), nPart, nState, &r, nullptr);
        return 1;
    }
    const COLORREF clrFace = VIZOGetGlobalData().m_clrBarFace;
    const COLORREF clr = CVizoDrawManager::IsVeryLightColor(clrFace) ? CVizoDrawManager::ColorMakeDarker(clrFace, 0.1)
                                                                    : CVizoDrawManager::ColorMakeLighter(clrFace, 0.1);
    CVizoDrawManager(*pDC).DrawRect(rect, clr, static_cast<COLORREF>(-1));
    return 1;
}

BOOL CVizoVisualManager::OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText)
{
    return FALSE;
}

BOOL CVizoVisualManager::IsButtonFocusDrawn(CVizoToolbarButton* pButton)
{
    return TRUE;
}

COLORREF CVizoVisualManager::GetLinkTextColor(CWnd* pWnd, BOOL bHighlighted)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pWnd && pWnd->GetSafeHwnd() && !pWnd->IsWindowEnabled())
        return gd.m_clrGrayedText;
    return bHighlighted ? gd.m_clrHotLinkVisitedText : gd.m_clrHotLinkNormalText;
}

COLORREF CVizoVisualManager::GetLinkButtonTextColor(CVizoToolbarButton* pButton, BOOL bHighlighted)
{
    return static_cast<COLORREF>(-1);
}

int CVizoVisualManager::GetButtonArrowImageState(CVizoToolbarButton* pButton, BOOL bHighlighted)
{
    return bHighlighted ? 1 : 0;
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
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bDisabled)
        return gd.m_clrBarShadow;
    if (bHighlighted || bPressed)
        return GetHighlightGradientColor();
    return gd.m_clrHilite;
}

COLORREF CVizoVisualManager::GetSliderThumbBorderColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bDisabled)
        return gd.m_clrBarShadow;
    return bHighlighted || bPressed ? gd.m_clrHilite : gd.m_clrBarDkShadow;
}

UINT CVizoVisualManager::GetExplorerNavButtonsImageId(BOOL bLarge)
{
    return bLarge ? 17114 : 17110;
}

UINT CVizoVisualManager::GetExplorerNavFrameImageId(BOOL bLarge)
{
    return bLarge ? 17115 : 17111;
}

int CVizoVisualManager::GetExplorerNavHistoryButtonImageState(BOOL bHighlighted, BOOL bDisabled)
{
    if (!bDisabled)
        return bHighlighted ? 5 : 0;
    return GetActive()->IsDarkTheme() ? 4 : 1;
}

BOOL CVizoVisualManager::OnPrepareExplorerNavImages(CVizoToolBarImages* pImages, CSize sizeImage)
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetTabCtrlBackgroundColor(CVizoTabCtrl* pTab)
{
    return GetSeparatorColor();
}

COLORREF CVizoVisualManager::GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab)
{
    return VIZOGetGlobalData().m_clrBarWindow;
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
    return 2;
}

COLORREF CVizoVisualManager::GetShadowWndColor()
{
    return m_clrShadowWnd;
}

int CVizoVisualManager::GetFrameShadowDepth(BOOL bActive)
{
    return bActive ? m_nFrameShadowDepthActive : m_nFrameShadowDepthInactive;
}

CRect CVizoVisualManager::GetMenuItemPadding()
{
    return CRect(2, 1, 0, 2);
}

int CVizoVisualManager::GetSubMenuOffset()
{
    return 1;
}

BOOL CVizoVisualManager::IsLook2000Allowed()
{
    return TRUE;
}

int CVizoVisualManager::GetCustomizeButtonMargin()
{
    return CVizoGlobalUtils::ScaleByDPI(2);
}

BOOL CVizoVisualManager::IsOffsetPressedButton()
{
    return TRUE;
}

BOOL CVizoVisualManager::IsMenuAttachedToButton()
{
    return m_bMenuAttachedToButton;
}

int CVizoVisualManager::GetPopupMenuBorderSize()
{
    return m_nPopupMenuBorderSize;
}

int CVizoVisualManager::GetShowAllMenuItemHeight(CDC* pDC, CSize size)
{
    return 2 * CVizoGlobalUtils::ScaleByDPI(3) + CVizoMenuImages::GetImageSize().cy;
}

int CVizoVisualManager::OnDrawShowAllMenuItem(CDC* pDC, CRect rect)
{
    if (pDC)
        CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowShowAll, rect);
    return 0;
}

BOOL CVizoVisualManager::IsButtonDisabledTextEmbossed()
{
    return TRUE;
}

BOOL CVizoVisualManager::IsFrameRibbonCaption(CWnd* pFrameWnd)
{
    if (!pFrameWnd || !pFrameWnd->GetSafeHwnd())
        return FALSE;
    if (!VizoFrameCaptionNeighbour::Get().IsRibbonCaption(pFrameWnd))
        return FALSE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (gd.IsDwmCompositionEnabled() && IsDwmCompositionEnabled() && !gd.m_bIsWindows10)
        return FALSE;
    return TRUE;
}

void CVizoVisualManager::SetFrameActiveState(CWnd* pFrameWnd, BOOL bActive)
{
    if (!pFrameWnd || !pFrameWnd->GetSafeHwnd())
        return;
    m_ActivateFlag.SetAt(pFrameWnd->GetSafeHwnd(), bActive);
    pFrameWnd->SendMessage(WM_NCPAINT, 0, 0);
}
