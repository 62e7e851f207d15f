// The Office 2013 and 2016 looks of caption buttons, pane captions, the
// status bar, dialogs and tooltips. In every 2016 style a close button turns
// red under the mouse.
#include "VizoVisualManager2016.h"

#include "VizoCaptionButton.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoStatusBar.h"
#include "VizoToolTipParams.h"

#include "DC.h"

namespace {

constexpr COLORREF kFrameNone = static_cast<COLORREF>(-1);

// The glyph id of a caption button: the one given, or the button's own.
int OfficeCaptionGlyph(CVizoCaptionButton* pButton, int nImageID, BOOL bHorizontal, BOOL bMaximised)
{
    return nImageID == -1 ? pButton->GetIconID(bHorizontal, bMaximised) : nImageID;
}

void DrawOfficeGlyphCentred(CVizoVisualManagerXP* pVM, CDC* pDC, CVizoCaptionButton* pButton, const CRect& rect, int nGlyph,
                      BOOL bDisabled)
{
    if (nGlyph == -1)
        return;
    const CSize size = CVizoMenuImages::GetImageSize();
    const CPoint pt(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2);
    pVM->OnDrawCaptionButtonIcon(pDC, pButton, nGlyph, FALSE, bDisabled, pt);
}

} // namespace

// ---- Office 2013 ----

BOOL CVizoVisualManager2013::IsLargeCaptionFont()
{
    return IsFallback() ? CVizoVisualManagerVS2012::IsLargeCaptionFont() : TRUE;
}

BOOL CVizoVisualManager2013::HasCaptionBarMessageBorder()
{
    return FALSE;
}

BOOL CVizoVisualManager2013::IsPropSheetHeaderFontLarge()
{
    return TRUE;
}

void CVizoVisualManager2013::OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal,
                                                 BOOL bMaximised, BOOL bDisabled, int nImageID)
{
    if (!pDC || !pButton || IsFallback()) {
        CVizoVisualManagerVS2012::OnDrawCaptionButton(pDC, pButton, bActive, bHorizontal, bMaximised, bDisabled, nImageID);
        return;
    }
    const CRect rect = pButton->GetRect();
    const BOOL bHot = pButton->m_bFocused;
    const BOOL bDown = pButton->m_bPushed || pButton->m_bDroppedDown;
    if (!bDisabled && bHot && bDown)
        pDC->FillRect(rect, IsDarkTheme() ? &m_brTabActive : &m_highlightPressedBrush);
    else if (!bDisabled && (bHot || bDown))
        pDC->FillRect(rect, IsDarkTheme() ? &m_brTabHighlight : &m_highlightBrush);
    DrawOfficeGlyphCentred(this, pDC, pButton, rect, OfficeCaptionGlyph(pButton, nImageID, bHorizontal, bMaximised), bDisabled);
}

void CVizoVisualManager2013::OnDrawCaptionButtonIcon(CDC* pDC, CVizoCaptionButton* pButton, int nImageID,
                                                     BOOL bOnHighlight, BOOL bDisabled, CPoint ptImage)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnDrawCaptionButtonIcon(pDC, pButton, nImageID, bOnHighlight, bDisabled, ptImage);
        return;
    }
    const BOOL bLit = pButton && (pButton->m_bPushed || pButton->m_bFocused || pButton->m_bDroppedDown);
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    if (bDisabled)
        state = CVizoMenuImages::ImageGray;
    else if (bLit && !m_bLightAccent)
        state = CVizoMenuImages::ImageBlack2;
    CVizoMenuImages::Draw(pDC, nImageID, ptImage, state);
}

COLORREF CVizoVisualManager2013::GetStatusBarPaneTextColor(CVizoStatusBar* pStatusBar, VIZO_STATUSPANE_INFO* pPane)
{
    if (IsFallback() || m_Style != Office2013_DarkGray || m_clrCaptionAccent != kFrameNone ||
        (pPane && pPane->clrText != kFrameNone))
        return CVizoVisualManagerVS2012::GetStatusBarPaneTextColor(pStatusBar, pPane);
    if (pPane && (pPane->nStyle & SBPS_VIZO_DISABLED))
        return m_clrTextDisabled;
    return RGB(255, 255, 255);
}

BOOL CVizoVisualManager2013::GetToolTipParams(CVizoToolTipParams& params, CVizoToolTipCtrl* pToolTip)
{
    if (IsFallback())
        return CVizoVisualManager2003::GetToolTipParams(params, pToolTip);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    params.m_bDrawIcon = TRUE;
    params.m_bDrawDescription = TRUE;
    params.m_bBoldLabel = TRUE;
    params.m_bRoundedCorners = FALSE;
    params.m_clrFill = gd.m_clrBarHilite;
    params.m_clrFillGradient = kFrameNone;
    params.m_clrText = gd.m_clrBarText;
    params.m_clrBorder = gd.m_clrBarDkShadow;
    params.m_bDrawSeparator = FALSE;
    params.m_nPaddingX = 4;
    params.m_nPaddingY = 4;
    return TRUE;
}

// ---- Office 2016 ----

void CVizoVisualManager2016::DrawRedCloseButton(CDC* pDC, CRect rect, BOOL bPressed)
{
    pDC->FillRect(rect, bPressed ? &m_brCloseButtonPressed : &m_brCloseButtonHot);
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdClose, rect, CVizoMenuImages::ImageWhite);
}

void CVizoVisualManager2016::OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal,
                                                 BOOL bMaximised, BOOL bDisabled, int nImageID)
{
    if (!pDC || !pButton || IsFallback()) {
        CVizoVisualManager2013::OnDrawCaptionButton(pDC, pButton, bActive, bHorizontal, bMaximised, bDisabled, nImageID);
        return;
    }
    const CRect rect = pButton->GetRect();
    const BOOL bHot = pButton->m_bFocused;
    const BOOL bDown = pButton->m_bPushed || pButton->m_bDroppedDown;
    const int nGlyph = OfficeCaptionGlyph(pButton, nImageID, bHorizontal, bMaximised);
    if (nGlyph == CVizoMenuImages::IdClose && (bHot || bDown) && !bDisabled) {
        DrawRedCloseButton(pDC, rect, bHot && pButton->m_bPushed);
        return;
    }
    switch (m_Style) {
    case Office2016_White:
        CVizoVisualManager2013::OnDrawCaptionButton(pDC, pButton, bActive, bHorizontal, bMaximised, bDisabled, nImageID);
        return;
    case Office2016_Black:
        CVizoVisualManagerXP::OnDrawCaptionButton(pDC, pButton, bActive, bHorizontal, bMaximised, bDisabled, nImageID);
        return;
    default:
        break;
    }
    const bool bBlue = m_Style == Office2016_Blue;
    if (!bDisabled && bHot && bDown) {
        if (bBlue) {
            CBrush br;
            br.CreateSolidBrush(CVizoDrawManager::ColorMakeDarker(m_clrAccentHighlight, 0.1));
            pDC->FillRect(rect, &br);
        } else {
            pDC->FillRect(rect, &m_brAccent);
        }
    } else if (!bDisabled && (bHot || bDown)) {
        pDC->FillRect(rect, bBlue ? &m_brAccentHighlight : &m_brAccentLight);
    }
    DrawOfficeGlyphCentred(this, pDC, pButton, rect, nGlyph, bDisabled);
}

void CVizoVisualManager2016::OnDrawCaptionButtonIcon(CDC* pDC, CVizoCaptionButton* pButton, int nImageID,
                                                     BOOL bOnHighlight, BOOL bDisabled, CPoint ptImage)
{
    if (!pDC || IsFallback() || m_Style != Office2016_Gray) {
        CVizoVisualManager2013::OnDrawCaptionButtonIcon(pDC, pButton, nImageID, bOnHighlight, bDisabled, ptImage);
        return;
    }
    const BOOL bLit = pButton && (pButton->m_bPushed || pButton->m_bFocused || pButton->m_bDroppedDown);
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    if (bDisabled)
        state = CVizoMenuImages::ImageLtGray;
    else if (bLit && !m_bLightAccent)
        state = CVizoMenuImages::ImageWhite;
    CVizoMenuImages::Draw(pDC, nImageID, ptImage, state);
}

void CVizoVisualManager2016::OnDrawLightBoxCloseButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect,
                                                       BOOL bHighlighted, BOOL bPressed)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManager2013::OnDrawLightBoxCloseButton(pDC, pButton, rect, bHighlighted, bPressed);
        return;
    }
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    if (bPressed || bHighlighted) {
        pDC->FillRect(rect, bPressed ? &m_brCloseButtonPressed : &m_brCloseButtonHot);
        state = CVizoMenuImages::ImageWhite;
    }
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdClose, rect, state);
}

COLORREF CVizoVisualManager2016::GetDialogTextColor(CWnd* pWnd)
{
    if (IsFallback())
        return CVizoVisualManager2013::GetDialogTextColor(pWnd);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    if ((m_Style == Office2016_Gray || m_Style == Office2016_Black) && GetOwnerPopupMenuStyle(pWnd) == 0)
        return RGB(240, 240, 240);
    return gd.m_clrBarText;
}

COLORREF CVizoVisualManager2016::GetPrintPreviewPageFrameColor(BOOL bActivePage)
{
    if (IsFallback())
        return CVizoVisualManager2013::GetPrintPreviewPageFrameColor(bActivePage);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return bActivePage ? gd.m_clrBarDkShadow : gd.m_clrBarShadow;
}

BOOL CVizoVisualManager2016::GetToolTipParams(CVizoToolTipParams& params, CVizoToolTipCtrl* pToolTip)
{
    const BOOL bResult = CVizoVisualManager2013::GetToolTipParams(params, pToolTip);
    if (IsFallback() || m_Style == Office2016_White)
        return bResult;
    params.m_clrText = VIZOGetGlobalData().m_clrBarText;
    if (m_Style == Office2016_Gray) {
        params.m_clrFill = m_barBackColor;
        params.m_clrFillGradient = kFrameNone;
        params.m_clrBorder = RGB(171, 171, 171);
    }
    return bResult;
}
