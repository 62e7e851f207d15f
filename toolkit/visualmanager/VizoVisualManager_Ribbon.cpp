// The visual manager's defaults for the ribbon caption, categories, panels and buttons.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "VizoBaseRibbonElement.h"
#include "VizoDrawManager.h"
#include "VizoMenuImages.h"

#include "DC.h"
#include "WinMessages.h"

BOOL CVizoVisualManager::IsRibbonMainButtonTabStyle()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsRibbonBackgroundImageSupported()
{
    return FALSE;
}

void CVizoVisualManager::AdjustRibbonBackgroundImageRect(CVizoRibbonBar* pBar, CRect rect)
{
}

void CVizoVisualManager::OnPrepareRibbonBackgroundImage(CVizoRibbonBar* pBar, CVizoToolBarImages& image)
{
}

COLORREF CVizoVisualManager::OnDrawRibbonHorzSeparator(CDC* pDC, CVizoBaseRibbonElement* pElement, int x1, int y, int x2)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawRibbonMainButton(CDC* pDC, CVizoRibbonMainButton* pButton)
{
}

void CVizoVisualManager::OnDrawRibbonMainButtonLabel(CDC* pDC, CVizoRibbonMainButton* pButton, CRect rect, const CString& strLabel)
{
}

void CVizoVisualManager::OnDrawRibbonCategory(CDC* pDC, CVizoRibbonCategory* pCategory, CRect rect)
{
}

void CVizoVisualManager::OnDrawRibbonPopupCategory(CDC* pDC, CVizoRibbonPanelMenuBar* pBar, CRect rect)
{
}

void CVizoVisualManager::OnDrawRibbonCategoryScroll(CDC* pDC, CVizoDockingBarScrollButton* pButton)
{
}

COLORREF CVizoVisualManager::OnDrawRibbonCategoryTab(CDC* pDC, CVizoRibbonTab* pTab, BOOL bActive)
{
    return static_cast<COLORREF>(-1);
}

BOOL CVizoVisualManager::IsRibbonTabTextBold()
{
    return FALSE;
}

COLORREF CVizoVisualManager::OnFillRibbonBackstageLeftPane(CDC* pDC, CRect rect)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetRibbonBackstageLeftPaneTextColor()
{
    return static_cast<COLORREF>(-1);
}

BOOL CVizoVisualManager::IsRibbonPanelHoverHighlight()
{
    return FALSE;
}

COLORREF CVizoVisualManager::OnDrawRibbonPanel(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, CRect rectCaption)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawRibbonPanelCaption(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rectCaption)
{
}

COLORREF CVizoVisualManager::OnFillRibbonPanelCaption(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawRibbonLaunchButton(CDC* pDC, CVizoRibbonLaunchButton* pButton, CVizoRibbonPanel* pPanel)
{
}

void CVizoVisualManager::OnDrawRibbonDefaultPaneButton(CDC* pDC, CVizoRibbonButton* pButton)
{
}

void CVizoVisualManager::OnDrawRibbonDefaultPaneButtonContext(CDC* pDC, CVizoRibbonButton* pButton)
{
}

void CVizoVisualManager::OnDrawRibbonDefaultPaneButtonIndicator(CDC* pDC, CVizoRibbonButton* pButton, CRect rect, BOOL bSelected, BOOL bHighlighted)
{
}

COLORREF CVizoVisualManager::OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (!pDC || !pButton)
        return static_cast<COLORREF>(-1);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const CRect rect = pButton->GetRect();
    if (pButton->IsMenuMode()) {
        if (pButton->IsHighlighted()) {
            pDC->FillRect(rect, &gd.m_brHilite);
            return gd.m_clrTextHilite;
        }
        if (!pButton->IsChecked() || pButton->IsDisabled())
            return pButton->IsDisabled() ? gd.m_clrGrayedText : gd.m_clrBarText;
        pDC->FillRect(rect, &gd.m_brLight);
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
        return static_cast<COLORREF>(-1);
    }
    if (pButton->IsChecked() && !pButton->IsHighlighted()) {
        if (IsDrawOnGlass())
            CVizoDrawManager(*pDC).DrawRect(rect, gd.m_clrBarWindow, static_cast<COLORREF>(-1));
        else
            pDC->FillRect(rect, &gd.m_brLight);
    }
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::OnFillRibbonRecentFilesItem(CDC* pDC, CVizoRibbonRecentFilesItem* pItem, int& nBoolLightText)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawRibbonEmptyHook(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, BOOL b1, BOOL b2, BOOL b3, BOOL b4, BOOL b5, BOOL b6, BOOL b7, BOOL b8)
{
}

COLORREF CVizoVisualManager::GetRibbonEditBackgroundColor(CVizoEdit* pEdit, BOOL bHighlighted, BOOL bDisabled)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetRibbonEditTextColor(CVizoEdit* pEdit, BOOL bDisabled)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetRibbonEditPromptTextColor(CVizoEdit* pEdit)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawRibbonButtonBorder(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (!pDC || !pButton)
        return;
    if (!pButton->IsHighlighted() && !pButton->IsChecked() && !pButton->IsDroppedDown() && !pButton->IsFocused())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const CRect rect = pButton->GetRect();
    if (IsDrawOnGlass()) {
        CVizoDrawManager(*pDC).DrawRect(rect, static_cast<COLORREF>(-1), gd.m_clrBarShadow);
        return;
    }
    if (pButton->IsPressed() || pButton->IsChecked() || pButton->IsDroppedDown())
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
    else
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
}

void CVizoVisualManager::OnDrawRibbonRecentFilesItemBorder(CDC* pDC, CVizoRibbonRecentFilesItem* pItem)
{
}

void CVizoVisualManager::OnDrawRibbonButtonImageFrame(CDC* pDC, CVizoRibbonButton* pButton, CRect rect)
{
}

COLORREF CVizoVisualManager::OnFillRibbonMainPanelButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    return OnFillRibbonButton(pDC, pButton);
}

void CVizoVisualManager::OnDrawRibbonMainPanelButtonBorder(CDC* pDC, CVizoRibbonButton* pButton)
{
    OnDrawRibbonButtonBorder(pDC, pButton);
}

void CVizoVisualManager::OnDrawRibbonComboDropButton(CDC* pDC, CVizoRibbonComboBox* pCombo, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted)
{
}

COLORREF CVizoVisualManager::GetRibbonComboBoxTextColor(CVizoRibbonComboBox* pCombo, BOOL bDisabled, BOOL bPromptShown)
{
    return static_cast<COLORREF>(-1);
}

CSize CVizoVisualManager::GetRibbonCaptionOffset(CVizoRibbonBar* pBar)
{
    return CSize(0, 0);
}

void CVizoVisualManager::OnDrawRibbonCaption(CDC* pDC, CVizoRibbonBar* pBar, CRect rectCaption, CRect rectCaptionText)
{
}

BOOL CVizoVisualManager::GetRibbonCaptionIndent(CVizoRibbonBar* pBar)
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetRibbonCaptionTextColor(CVizoRibbonBar* pBar, int state)
{
    return static_cast<COLORREF>(-1);
}

int CVizoVisualManager::GetRibbonQATCaptionMargin()
{
    return 0;
}

CSize CVizoVisualManager::GetRibbonButtonsGroupMargins()
{
    return CSize(0, 0);
}

int CVizoVisualManager::GetRibbonQATRightMargin()
{
    return 0;
}

int CVizoVisualManager::GetRibbonQATExtraHeight(BOOL bFlag)
{
    return 0;
}

CSize CVizoVisualManager::GetRibbonContextCaptionMargin()
{
    return CSize(0, 0);
}

COLORREF CVizoVisualManager::GetRibbonBarTextColor(BOOL bDisabled)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetRibbonPanelTextColor(BOOL bDisabled)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawRibbonCaptionButton(CDC* pDC, CVizoRibbonCaptionButton* pButton)
{
    if (!pDC || !pButton)
        return;
    // The glyph set's own numbering: minimise 3, restore 4, close 5,
    // maximise 6.
    int nImage = -1;
    switch (pButton->GetID()) {
    case SC_MINIMIZE: nImage = CVizoMenuImages::IdMinimize; break;
    case SC_MAXIMIZE: nImage = CVizoMenuImages::IdMaximize; break;
    case SC_RESTORE: nImage = CVizoMenuImages::IdRestore; break;
    case SC_CLOSE: nImage = CVizoMenuImages::IdClose; break;
    default: OnDrawRibbonButtonBorder(pDC, pButton); return;
    }
    const COLORREF clrText = OnFillRibbonButton(pDC, pButton);
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    const BOOL bLightText = clrText != static_cast<COLORREF>(-1) && GetRValue(clrText) > 128 &&
                            GetGValue(clrText) > 128 && GetBValue(clrText) > 128;
    if (pButton->IsDisabled())
        state = CVizoMenuImages::ImageGray;
    else if (pButton->IsHighlighted())
        state = bLightText ? CVizoMenuImages::ImageLtGray : CVizoMenuImages::ImageBlack2;
    else if (!pButton->m_bOnGlass)
        state = bLightText ? CVizoMenuImages::ImageLtGray : CVizoMenuImages::ImageBlack;
    CVizoMenuImages::DrawCentered(pDC, nImage, pButton->GetRect(), state);
    OnDrawRibbonButtonBorder(pDC, pButton);
}

COLORREF CVizoVisualManager::OnDrawRibbonButtonsGroup(CDC* pDC, CVizoTasksGroup* pGroup, CRect rect)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawRibbonDefaultButtonImage(CDC* pDC, CRect rect, BOOL bDisabled)
{
}

void CVizoVisualManager::OnDrawRibbonMainPanelFrame(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect)
{
}

int CVizoVisualManager::OnFillRibbonMainPanelBackground(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect)
{
    return 0;
}

void CVizoVisualManager::OnFillRibbonMainPanelSideArea(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect)
{
}

void CVizoVisualManager::OnDrawRibbonLabel(CDC* pDC, CVizoRibbonLabel* pLabel, CRect rect)
{
}

void CVizoVisualManager::OnDrawRibbonPaletteIcon(CDC* pDC, CVizoRibbonPaletteIcon* pIcon)
{
}

int CVizoVisualManager::OnDrawRibbonPaletteIconGlyph(CDC* pDC, CVizoRibbonPaletteButton* pButton, int nImageID, CRect rect)
{
    return 0;
}

void CVizoVisualManager::OnDrawRibbonPaletteBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, CRect rect)
{
}

COLORREF CVizoVisualManager::GetRibbonContextCategoryColor(int nColorIndex)
{
    static const COLORREF normal[7] = {0xA0A0FF, 0x37BDEF, 0x1BE5FD, 0x59BE71, 0xC4B580, 0xE0A372, 0xD1B2D6};
    static const COLORREF lowColor[7] = {0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFF0000, 0x800000, 0xFF00FF};
    if (nColorIndex < 1 || nColorIndex > 7)
        return static_cast<COLORREF>(-1);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bLow = gd.m_nBitsPerPixel <= 8 || gd.IsHighContrastMode();
    return (bLow ? lowColor : normal)[nColorIndex - 1];
}

COLORREF CVizoVisualManager::OnDrawRibbonContextCaption(CDC* pDC, CVizoRibbonContextCaption* pContextCaption)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawRibbonContextCaptionText(CDC* pDC, CVizoRibbonContextCaption* pContextCaption, const CString& strText, CRect rect, BOOL bOnGlass, BOOL bActiveFrame)
{
}

COLORREF CVizoVisualManager::OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement)
{
    return static_cast<COLORREF>(-1);
}
