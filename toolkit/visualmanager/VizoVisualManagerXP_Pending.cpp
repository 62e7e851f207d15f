// TEMPORARY: default bodies for the XP overrides of the ribbon,
// so the class links until its own
// file (VizoVisualManagerXP_Ribbon.cpp)
// define them. Move each body out as it is written; delete this file then.
#include "VizoVisualManagerXP.h"

// ---- ribbon ----

void CVizoVisualManagerXP::OnDrawRibbonCategoryScroll(CDC* pDC, CVizoDockingBarScrollButton* pButton)
{
    // The qualified name ties the call to the base class. Unqualified, it would come straight back
    // to this override and recurse until the stack ran out, and every body below relies on the
    // same qualification.
    CVizoVisualManager::OnDrawRibbonCategoryScroll(pDC, pButton);
}

COLORREF CVizoVisualManagerXP::OnDrawRibbonPanel(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, CRect rectCaption)
{
    // Both rectangles arrive by value, so nothing done to them from here on reaches the caller;
    // the returned colour is the only result handed back directly.
    return CVizoVisualManager::OnDrawRibbonPanel(pDC, pPanel, rect, rectCaption);
}

COLORREF CVizoVisualManagerXP::OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    return CVizoVisualManager::OnFillRibbonButton(pDC, pButton);
}

COLORREF CVizoVisualManagerXP::OnFillRibbonRecentFilesItem(CDC* pDC, CVizoRibbonRecentFilesItem* pItem, int& nBoolLightText)
{
    // nBoolLightText is a reference that is neither set nor read here, so after the call it holds
    // whatever the base leaves in it.
    return CVizoVisualManager::OnFillRibbonRecentFilesItem(pDC, pItem, nBoolLightText);
}

COLORREF CVizoVisualManagerXP::GetRibbonEditBackgroundColor(CVizoEdit* pEdit, BOOL bHighlighted, BOOL bDisabled)
{
    // No pointer is tested here or in the other forwarding bodies, so a null argument reaches the
    // base as it is.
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
    // Both colours are references and are not preset here; a caller that reads them afterwards
    // depends on the base, or on the values it put in itself.
    CVizoVisualManager::GetSliderZoomButtonColors(pSlider, bHighlighted, bPressed, bDisabled, clrBorder, clrFill);
}

void CVizoVisualManagerXP::OnDrawRibbonSeparator(CDC* pDC, CVizoRibbonSeparator* pSeparator, CRect rect)
{
    CVizoVisualManager::OnDrawRibbonSeparator(pDC, pSeparator, rect);
}

void CVizoVisualManagerXP::OnDrawRibbonColorPaletteBox(CDC* pDC, CVizoRibbonPaletteButton* pPalette, int nItem, COLORREF clr, CRect rect, BOOL bFirstRow, BOOL bLastRow, BOOL bHighlighted, BOOL bChecked)
{
    // The last four arguments are all BOOL, and nItem is an int, so the compiler would accept them
    // in the wrong order. Keep them in the order of the signature.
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
    // A tab's border, fill and text colours come from three separate calls. Replacing one body
    // alone would pair its colour with base colours for the other two.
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
