// The visual manager's defaults for the date-time button and the control colour sets.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "VizoColorSets.h"
#include "VizoDateTimeCtrl.h"
#include "VizoDrawManager.h"
#include "VizoMenuImages.h"

#include "DC.h"
#include "Wnd.h"

void CVizoVisualManager::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted, CVizoDateTimeCtrl* pCtrl)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Both the theme handle and the drawing function are needed; if either is missing, the button
    // is drawn by hand, with a separate way for glass.
    if (m_hThemeButton && m_pfDrawThemeBackground) {
        int nState = 1;
        // Order sets the priority: a disabled window beats pressed, and pressed beats highlighted.
        // The theme state follows the control's own window, while bDisabled serves only to pick
        // the arrow image at the end.
        if (pCtrl && pCtrl->GetSafeHwnd() && !pCtrl->IsWindowEnabled())
            nState = 4;
        else if (bPressed)
            nState = 3;
        else if (bHighlighted)
            nState = 2;
        CRect rectTheme(rect);
        // The themed background stops one pixel row short, but the arrow is still centred in the
        // full rect.
        rectTheme.bottom--;
        const RECT r = rectTheme;
        m_pfDrawThemeBackground(m_hThemeButton, pDC->GetSafeHdc(), 1, nState, &r, nullptr);
    } else if (IsDrawOnGlass()) {
        CVizoDrawManager(*pDC).DrawRect(rect, gd.m_clrBtnFace, bPressed ? gd.m_clrBtnShadow : gd.m_clrBtnHilite);
    } else {
        pDC->FillRect(rect, &gd.m_brBtnFace);
        // Swapping the light and dark edges makes the pressed button look sunken.
        if (bPressed)
            pDC->Draw3dRect(rect, gd.m_clrBtnShadow, gd.m_clrBtnHilite);
        else
            pDC->Draw3dRect(rect, gd.m_clrBtnHilite, gd.m_clrBtnShadow);
    }
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rect,
                                  bDisabled ? CVizoMenuImages::ImageGray : CVizoMenuImages::ImageDkGray);
}

void CVizoVisualManager::GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A null calendar, or one whose window does not exist yet, counts as enabled.
    const BOOL bDisabled = pCalendar && pCalendar->GetSafeHwnd() && !pCalendar->IsWindowEnabled();
    const BOOL bHC = gd.IsHighContrastMode();
    colors.clrCaption = gd.m_clrBtnFace;
    colors.clrCaptionText = bDisabled ? gd.m_clrGrayedText : gd.m_clrBtnText;
    // High contrast swaps face and text colours for the selection, so the selected day stands out
    // from the caption's face colour. For the text in the next line, disabled still takes priority
    // over that swap.
    colors.clrSelected = bHC ? gd.m_clrBtnText : gd.m_clrBtnFace;
    colors.clrSelectedText = bDisabled ? gd.m_clrGrayedText : (bHC ? gd.m_clrBtnFace : gd.m_clrBtnText);
    colors.clrTodayBorder = RGB(187, 85, 3);
    // These two members are written only for a disabled calendar. Otherwise they keep what the
    // caller put there, so they must be filled in beforehand.
    if (bDisabled) {
        colors.clrText = gd.m_clrGrayedText;
        colors.clrLine = gd.m_clrBtnLight;
    }
}

void CVizoVisualManager::GetChartColors(CVizoChartColors& colors)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Only entries 1 to 3 are set; the others, entry 0 among them, keep their incoming values.
    colors.clr[1] = CVizoColor(gd.m_clrBarWindow, 1.0);
    colors.clr[2] = CVizoColor(gd.m_clrWindowText, 1.0);
    colors.clr[3] = CVizoColor(gd.m_clrBarWindow, 1.0);
}

void CVizoVisualManager::GetCircularGaugeColors(CVizoCircularGaugeColors& colors)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The shared shades are worked out once so that the brushes using them match. Brushes 2, 3 and
    // 6 are not set here and keep what the caller passed in.
    const COLORREF clrFrameDark = CVizoDrawManager::ColorMakeDarker(gd.m_clrBarShadow, 0.2);
    const COLORREF clrFaceDark = CVizoDrawManager::ColorMakeDarker(gd.m_clrBarFace, 0.1);
    const COLORREF clrFaceLight = CVizoDrawManager::ColorSetLightness(gd.m_clrBarFace, 0.97);
    colors.Brush(0).SetColor(CVizoColor(gd.m_clrHilite, 1.0));
    colors.Brush(1).SetColor(CVizoColor(gd.m_clrHilite, 1.0));
    colors.Brush(4).SetColor(CVizoColor(CVizoDrawManager::ColorMakeLighter(gd.m_clrBarText, 0.5), 1.0));
    colors.Brush(5).SetColors(CVizoColor(gd.m_clrBarShadow, 1.0), CVizoColor(gd.m_clrBarHilite, 1.0), 3);
    colors.Brush(7).SetColor(CVizoColor(clrFrameDark, 1.0));
    colors.Brush(8).SetColors(CVizoColor(clrFaceDark, 1.0), CVizoColor(clrFaceLight, 1.0), 3);
    // Takes the same two colours as brush 8 and differs only in the last argument, 7 instead of 3.
    colors.Brush(9).SetColors(CVizoColor(clrFaceDark, 1.0), CVizoColor(clrFaceLight, 1.0), 7);
    colors.Brush(10).SetColor(CVizoColor(clrFrameDark, 1.0));
    colors.Brush(11).SetColors(CVizoColor(gd.m_clrBarFace, 1.0), CVizoColor(gd.m_clrBarHilite, 1.0), 3);
    colors.Brush(12).SetColor(CVizoColor(clrFrameDark, 1.0));
}

void CVizoVisualManager::GetLinearGaugeColors(CVizoLinearGaugeColors& colors)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clrFrameDark = CVizoDrawManager::ColorMakeDarker(gd.m_clrBarShadow, 0.2);
    colors.Brush(0).SetColor(CVizoColor(gd.m_clrHilite, 1.0));
    colors.Brush(1).SetColor(CVizoColor(gd.m_clrHilite, 1.0));
    colors.Brush(4).SetColor(CVizoColor(CVizoDrawManager::ColorMakeLighter(gd.m_clrBarText, 0.5), 1.0));
    colors.Brush(5).SetColors(CVizoColor(gd.m_clrBarShadow, 1.0), CVizoColor(gd.m_clrBarHilite, 1.0), 3);
    // The numbering parts from the circular gauge's here: brush 6 holds the dark frame shade that
    // the circular set puts in 7, so indexes cannot be copied from one method to the other.
    // Brushes 2 and 3 are left alone.
    colors.Brush(6).SetColor(CVizoColor(clrFrameDark, 1.0));
    colors.Brush(7).SetColors(CVizoColor(CVizoDrawManager::ColorMakeDarker(gd.m_clrBarFace, 0.1), 1.0),
                           CVizoColor(CVizoDrawManager::ColorSetLightness(gd.m_clrBarFace, 0.97), 1.0), 3);
    colors.Brush(8).SetColors(CVizoColor(gd.m_clrBarFace, 1.0), CVizoColor(gd.m_clrBarHilite, 1.0), 3);
    colors.Brush(9).SetColor(CVizoColor(clrFrameDark, 1.0));
}

void CVizoVisualManager::GetSwitchColors(CVizoSwitchColors& colors, BOOL bFlag)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bHC = gd.IsHighContrastMode();
    // This branch sets brushes 0, 4 and 5 only and returns; the rest keep their incoming values,
    // whereas the path below sets all of 0 to 8.
    if (bFlag) {
        // The fixed colours in the else branch need the Windows 8 flag without the Windows 10
        // flag, and no high contrast. Every other combination follows the system highlight colour.
        if (bHC || !gd.m_bIsWindows8 || gd.m_bIsWindows10) {
            const COLORREF s = ::GetSysColor(COLOR_HIGHLIGHT);
            // The shade always moves away from the highlight's own brightness: a dark one is
            // lightened by 0.5, a light one darkened by 0.5.
            colors.br[4].SetColor(CVizoColor(CVizoDrawManager::IsDarkColor(s) ? CVizoDrawManager::ColorMakeLighter(s, 0.5)
                                                                               : CVizoDrawManager::ColorMakeDarker(s, 0.5),
                                             1.0));
            colors.br[5].SetColor(CVizoColor(bHC ? gd.m_clrBarWindow : gd.m_clrBarHilite, 1.0));
            colors.br[0].SetColor(CVizoColor(bHC ? gd.m_clrWindowText : gd.m_clrBarDkShadow, 1.0));
        } else {
            colors.br[0].SetColor(CVizoColor(RGB(151, 179, 203), 1.0));
            colors.br[4].SetColor(CVizoColor(RGB(66, 172, 255), 1.0));
            colors.br[5].SetColor(CVizoColor(RGB(255, 255, 255), 1.0));
        }
        return;
    }
    colors.br[0].SetColor(CVizoColor(gd.m_clrBarShadow, 1.0));
    colors.br[2].SetColor(CVizoColor(gd.m_clrBarDkShadow, 1.0));
    colors.br[3].SetColor(CVizoColor(gd.m_clrBarShadow, 1.0));
    colors.br[4].SetColor(CVizoColor(gd.m_clrHilite, 1.0));
    colors.br[5].SetColor(CVizoColor(gd.m_clrBarFace, 1.0));
    // Brushes 6 and 7 are computed to contrast with the colours given to 4 and 5. If either of
    // those changes, its partner must be derived from the new colour.
    colors.br[6].SetColor(CVizoColor(CVizoDrawManager::GetContrastTextColor(gd.m_clrHilite), 1.0));
    colors.br[7].SetColor(CVizoColor(CVizoDrawManager::GetContrastTextColor(gd.m_clrBarFace), 1.0));
    colors.br[1].SetColor(CVizoColor(gd.m_clrBarLight, 1.0));
    colors.br[8].SetColor(CVizoColor(gd.m_clrBarShadow, 1.0));
}

void CVizoVisualManager::GetWinUITilesColors(CVizoWinUITilesColors& colors)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    colors.brFill.SetColor(CVizoColor(gd.IsHighContrastMode() ? gd.m_clrBarWindow : gd.m_clrBarLight, 1.0));
    colors.brFrame.SetColor(CVizoColor(gd.m_clrBarShadow, 1.0));
    colors.brTileFill.SetColor(CVizoColor(gd.m_clrBarFace, 1.0));
    colors.clrBorder = CVizoColor(gd.m_clrBarShadow, 1.0);
    colors.clrBorderHot = CVizoColor(gd.m_clrHilite, 1.0);
    colors.clrBorderFocused = CVizoColor(gd.m_clrBarShadow, 1.0);
    // The same colour as the normal tile fill, so in these defaults the hot state shows in
    // clrBorderHot, not in the fill.
    colors.brTileFillHighlighted.SetColor(CVizoColor(gd.m_clrBarFace, 1.0));
    colors.clrTileText = CVizoColor(gd.m_clrBarText, 1.0);
    colors.clrCaptionText = CVizoColor(GetRibbonBackstageBorderColor(), 1.0);
}

void CVizoVisualManager::GetInfoBoxColors(CVizoInfoBoxColors& colors, COLORREF& clrBackground, COLORREF& clrText, COLORREF& clrFrame, COLORREF& clrLink)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bHC = gd.IsHighContrastMode();
    // 0xFF000000 marks a colour the caller left open; RGB() cannot produce it, as its high byte is
    // zero. Plain black is 0 and therefore counts as chosen. A chosen colour is kept even in high
    // contrast.
    if (clrBackground == 0xFF000000u)
        clrBackground = bHC ? ::GetSysColor(COLOR_INFOBK) : RGB(252, 247, 182);
    if (clrFrame == 0xFF000000u)
        clrFrame = bHC ? gd.m_clrBarShadow : RGB(220, 220, 220);
    if (clrText == 0xFF000000u)
        clrText = bHC ? ::GetSysColor(COLOR_INFOTEXT) : RGB(0, 0, 0);
    // Unlike the three colours above, the link has no separate high contrast choice.
    if (clrLink == 0xFF000000u)
        clrLink = gd.m_clrHotLinkNormalText;
}
