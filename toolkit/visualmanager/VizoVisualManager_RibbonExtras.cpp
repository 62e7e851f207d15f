// The visual manager's defaults for ribbon sliders, key tips, palettes, the status bar, backstage and caption tabs.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "DC.h"

void CVizoVisualManager::GetSliderZoomButtonColors(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, COLORREF& clrBorder, COLORREF& clrFill)
{
}

void CVizoVisualManager::OnDrawSliderZoomButton(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bZoomOut, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
}

void CVizoVisualManager::OnDrawRibbonSliderChannel(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect)
{
}

void CVizoVisualManager::OnDrawRibbonSliderThumb(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
}

void CVizoVisualManager::OnDrawRibbonProgressBar(CDC* pDC, CVizoRibbonProgressBar* pProgress, CRect rectWhole, CRect rectFilled, BOOL bMarquee)
{
}

void CVizoVisualManager::OnDrawRibbonBarBackgroundBand(CDC* pDC, CVizoRibbonBar* pBar, CRect rect, BOOL bTop, BOOL bIsQATVisible)
{
}

int CVizoVisualManager::OnFillRibbonQATMenuBackground(CDC* pDC, CVizoPopupMenuBar* pMenuBar, CRect rect)
{
    return 0;
}

int CVizoVisualManager::OnFillRibbonPanelMenuWindowBackground(CDC* pDC, CVizoPopupMenuBar* pMenuBar, CRect rect)
{
    return 0;
}

int CVizoVisualManager::GetRibbonPopupBorderSize(CVizoPopupMenu* pPopupMenu)
{
    return 0;
}

void CVizoVisualManager::OnDrawRibbonSeparator(CDC* pDC, CVizoRibbonSeparator* pSeparator, CRect rect)
{
}

BOOL CVizoVisualManager::IsRibbonKeyTipLayered()
{
    return FALSE;
}

void CVizoVisualManager::OnDrawRibbonKeyTip(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, const CString& strText)
{
}

void CVizoVisualManager::OnDrawRibbonCheckBoxMark(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, BOOL bIsDisabled, BOOL bIsPressed)
{
}

void CVizoVisualManager::OnDrawRibbonRadioButtonMark(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, BOOL bIsDisabled, BOOL bIsPressed)
{
}

COLORREF CVizoVisualManager::GetRibbonHyperlinkTextColor(CVizoRibbonHyperlink* pHyperlink)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetRibbonStatusBarTextColor(CVizoStatusBar* pStatusBar)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawRibbonColorPaletteBox(CDC* pDC, CVizoRibbonPaletteButton* pPalette, int nItem, COLORREF clr, CRect rect, BOOL bFirstRow, BOOL bLastRow, BOOL bHighlighted, BOOL bChecked)
{
}

void CVizoVisualManager::OnDrawRibbonColorPaletteBoxBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, int nItem, CRect rect, BOOL bHighlighted, BOOL bChecked)
{
}

int CVizoVisualManager::GetRibbonPopupPanelMargin(CVizoPopupMenu* pMenu)
{
    return 0;
}

int CVizoVisualManager::GetRibbonCategoryTabTopOffset()
{
    return 0;
}

BOOL CVizoVisualManager::IsBarEmptyAreaCaption()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsRibbonImageWhiteDefault()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsRibbonMinimizeGlyphWhite()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsRibbonMainTabLayout()
{
    return FALSE;
}

int CVizoVisualManager::OnDrawRibbonMinimizeButton(CDC* pDC, CVizoRibbonMinimizeButton* pButton, BOOL bMinimized)
{
    return 0;
}

CSize CVizoVisualManager::GetRibbonMinimizeButtonSize()
{
    return CSize(0, 0);
}

int CVizoVisualManager::GetRibbonPanelRightMargin()
{
    return 0;
}

BOOL CVizoVisualManager::HasRibbonPanelSeparators()
{
    return FALSE;
}

void CVizoVisualManager::OnDrawRibbonPanelSeparator(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, BOOL bIsVert, BOOL bIsLast)
{
}

int CVizoVisualManager::GetRibbonMinimizedExtraHeight()
{
    return 0;
}

void CVizoVisualManager::OnDrawRibbonBarFrame(CDC* pDC, CRect rect)
{
}

BOOL CVizoVisualManager::IsRibbonMinimizedTextTabs()
{
    return FALSE;
}

BOOL CVizoVisualManager::HasRibbonLargeButtonExtraHeight()
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetRibbonBackstageFormTextColor()
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetRibbonBackstageBorderColor()
{
    return static_cast<COLORREF>(-1);
}

BOOL CVizoVisualManager::IsRibbonBackstageWhite()
{
    return FALSE;
}

CFont* CVizoVisualManager::GetRibbonButtonFont()
{
    return &VIZOGetGlobalData().m_fontRegular;
}

void CVizoVisualManager::SetMainButtonColor(COLORREF clrColorref)
{
}

void CVizoVisualManager::OnDrawRibbonBarTopArea(CDC* pDC, CVizoRibbonBar* pBar, CRect rectTop, CRect rectTabs, CRect rectCaption, BOOL bIsQATOnTop)
{
}

int CVizoVisualManager::OnDrawRibbonDropDownGlyph(CDC* pDC, CVizoBaseRibbonElement* pElement, int nImageID, CRect rect)
{
    return 0;
}

void CVizoVisualManager::OnFillRibbonMainTabArea(CDC* pDC, CVizoRibbonBar* pBar, CRect rect, BOOL bIsActive, BOOL bIsHighlighted)
{
}

int CVizoVisualManager::OnDrawRibbonAutoHideButton(CDC* pDC, CRect rect, BOOL bHighlighted, COLORREF clrFill, COLORREF clrGlyph)
{
    return 0;
}

void CVizoVisualManager::OnDrawRibbonCaptionMDITabBorder(CDC* pDC, CVizoRibbonCaptionMDITab* pTab)
{
}

COLORREF CVizoVisualManager::OnFillRibbonCaptionMDITab(CDC* pDC, CVizoRibbonCaptionMDITab* pTab)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawRibbonCaptionMDINewTabGlyph(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, COLORREF clrFill)
{
}

void CVizoVisualManager::OnDrawRibbonCaptionMDIDocumentsGlyph(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, int nImage, COLORREF clrFill)
{
}

COLORREF CVizoVisualManager::GetRibbonCaptionMDITabBorderColor(CVizoRibbonCaptionMDITab* pTab)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetRibbonCaptionMDITabFillColor(CVizoRibbonCaptionMDITab* pTab)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetRibbonCaptionMDITabTextColor(CVizoRibbonCaptionMDITab* pTab)
{
    return static_cast<COLORREF>(-1);
}

BOOL CVizoVisualManager::IsRibbonCaptionMDITabHighlighted(CVizoRibbonCaptionMDITab* pTab)
{
    return FALSE;
}

BOOL CVizoVisualManager::IsRibbonCaptionMDITabsButtonSmall(CVizoRibbonCaptionMDITab* pTab)
{
    return FALSE;
}

int CVizoVisualManager::OnDrawTextOnGlass(CDC* pDC, const CString& strText, CRect rect, UINT nFormat, int nGlowSize, COLORREF clrText)
{
    return 0;
}

BOOL CVizoVisualManager::OnDrawIconOnGlass(HTHEME hTheme, CDC* pDC, HICON hIcon, CRect rect)
{
    return FALSE;
}
