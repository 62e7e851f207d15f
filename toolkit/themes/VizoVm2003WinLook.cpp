// The Office 2003 look of the status bar, links and framed boxes, and the
// controls it draws as the Windows-theme manager does (check boxes, radio
// buttons, progress, expand boxes, control borders, combo parts, item
// header cells and item progress): with the visual style when it is there,
// else the base look.
#include "VizoVisualManager2003.h"

#include "VizoGlobalData.h"
#include "VizoStatusBar.h"
#include "VizoWinThemeBodies.h"

#include "DC.h"

namespace controls2003 {

constexpr int kStatusPane = 1;     // SP_PANE
constexpr int kScrollSizeBox = 10; // SBP_SIZEBOX

} // namespace controls2003

// The part number is SP_PANE with state 0. The theme is asked to draw over the whole pane
// rectangle, so a caller that wants its text visible has to draw the text after this call.
void CVizoVisualManager2003::OnDrawStatusBarPaneBorder(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, UINT nID,
                                                       UINT nStyle)
{
    if (!s_bStatusBarStyled || !m_hThemeStatusBar)
        CVizoVisualManagerXP::OnDrawStatusBarPaneBorder(pDC, pStatusBar, rect, nID, nStyle);
    // A themed border needs a DC, an open status-bar theme and the resolved drawing function. A
    // pane with SBPS_VIZO_NOBORDERS gets none, whatever the theme offers.
    if (pDC && m_hThemeStatusBar && m_pfDrawThemeBackground && !(nStyle & SBPS_VIZO_NOBORDERS)) {
        const RECT r = rect;
        m_pfDrawThemeBackground(m_hThemeStatusBar, pDC->GetSafeHdc(), controls2003::kStatusPane, 0, &r, nullptr);
    }
}

// The grip belongs to the scroll-bar theme, so this tests m_hThemeScrollBar and not the status-bar
// handle. Without it the call goes straight to CVizoVisualManager, and a size box override in
// CVizoVisualManagerXP would not be reached from here.
void CVizoVisualManager2003::OnDrawStatusBarSizeBox(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect)
{
    if (pDC && m_hThemeScrollBar && m_pfDrawThemeBackground) {
        const RECT r = rect;
        const int nState = VIZOGetGlobalData().m_bIsRTL ? 2 : 1; // left- or right-aligned grip
        m_pfDrawThemeBackground(m_hThemeScrollBar, pDC->GetSafeHdc(), controls2003::kScrollSizeBox, nState, &r,
                                nullptr);
        return;
    }
    CVizoVisualManager::OnDrawStatusBarSizeBox(pDC, pStatusBar, rect);
}

void CVizoVisualManager2003::OnDrawStatusBarProgress(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, long nRange,
                                                     long nPos, COLORREF clrBar, COLORREF clrGradientEnd,
                                                     COLORREF clrText, BOOL bShowPercent)
{
    VizoWinThemeBodies::DrawStatusBarProgress(*this, pDC, pStatusBar, rect, nRange, nPos, clrBar, clrGradientEnd,
                                              clrText, bShowPercent);
}

void CVizoVisualManager2003::OnDrawProgressBarFrame(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect,
                                                    CRect rectInner)
{
    VizoWinThemeBodies::DrawProgressBarFrame(*this, pDC, pProgressCtrl, rect, rectInner);
}

void CVizoVisualManager2003::OnDrawExpandCollapseBox(CDC* pDC, CRect rect, BOOL bExpanded, COLORREF clr)
{
    // The braces pass the tree theme handle, the drawing function and the colour function as one
    // group. Their order has to match the helper's parameter type, and the handle decides which
    // theme the helper receives.
    VizoWinThemeBodies::DrawExpandCollapseBox(*this, {m_hThemeTree, m_pfDrawThemeBackground, m_pfGetThemeColor}, pDC,
                                              rect, bExpanded, clr);
}

void CVizoVisualManager2003::OnDrawCheckBox(CDC* pDC, CRect rect, int nCheckState, BOOL bHighlighted, BOOL bPressed,
                                            BOOL bEnabled)
{
    VizoWinThemeBodies::DrawCheckBox(*this, pDC, rect, nCheckState, bHighlighted, bPressed, bEnabled);
}

void CVizoVisualManager2003::OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bChecked, BOOL bHighlighted, BOOL bPressed,
                                               BOOL bEnabled)
{
    VizoWinThemeBodies::DrawRadioButton(*this, pDC, rect, bChecked, bHighlighted, bPressed, bEnabled);
}

void CVizoVisualManager2003::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass)
{
    // Control borders use the combo box theme handle, whatever kind of window pWnd is.
    VizoWinThemeBodies::DrawControlBorder(*this, {m_hThemeComboBox, m_pfDrawThemeBackground, m_pfGetThemeColor}, pDC,
                                          rect, pWnd, bOnGlass);
}

// The helper's BOOL goes back unchanged, as it does in OnDrawThemedComboBorder, so the caller sees
// the helper's own answer on whether the part was drawn.
BOOL CVizoVisualManager2003::OnDrawThemedComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                         BOOL bIsHighlighted)
{
    return VizoWinThemeBodies::DrawThemedComboDropButton(*this, pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
}

BOOL CVizoVisualManager2003::OnDrawThemedComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                     BOOL bIsHighlighted)
{
    return VizoWinThemeBodies::DrawThemedComboBorder(*this, pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
}

void CVizoVisualManager2003::OnFillItemHeaderCell(CObject* pObject, CDC* pDC, CRect rect)
{
    // The same three-part group as for the expand box, this time with the header theme handle.
    VizoWinThemeBodies::FillItemHeaderCell(*this, {m_hThemeHeader, m_pfDrawThemeBackground, m_pfGetThemeColor}, pObject,
                                           pDC, rect);
}

void CVizoVisualManager2003::OnFillItemProgress(CObject* pObject, CDC* pDC, CRect rect, COLORREF clr,
                                                double dblFraction)
{
    VizoWinThemeBodies::FillItemProgress(*this, pObject, pDC, rect, clr, dblFraction);
}

COLORREF CVizoVisualManager2003::GetLinkTextColor(CWnd* pWnd, BOOL bHighlighted)
{
    // High contrast: a hot link takes the highlight text colour.
    if (bHighlighted && VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().IsHighContrastMode())
        return VIZOGetGlobalData().m_clrTextHilite;
    return CVizoVisualManagerXP::GetLinkTextColor(pWnd, bHighlighted);
}

// High contrast is tested apart from the style because it wins over it: with high contrast on, the
// area takes the menu back brush whether or not IsStyled() holds. A styled look without high
// contrast takes the light toolbar colour, and with neither the XP class paints everything, frame
// included.
void CVizoVisualManager2003::OnFillFramedBarArea(CDC* pDC, CWnd* pOwner, CRect rect)
{
    if (!pDC)
        return;
    const BOOL bHighContrast = VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().IsHighContrastMode();
    if (!IsStyled() && !bHighContrast) {
        CVizoVisualManagerXP::OnFillFramedBarArea(pDC, pOwner, rect);
        return;
    }
    if (bHighContrast)
        pDC->FillRect(rect, &m_menuBackBrush);
    else
        pDC->FillSolidRect(rect, m_clrToolbarLight);
    // Both edge colours are the same, which turns the 3D rectangle into a flat one-pixel frame. It
    // has to follow the fill, which covers the full rectangle and would paint over it.
    pDC->Draw3dRect(rect, m_menuBorderColor, m_menuBorderColor);
}
