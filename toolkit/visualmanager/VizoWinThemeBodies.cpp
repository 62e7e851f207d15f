/*
 * Paints check boxes, progress bars, borders, combo parts and grid headers in the Windows theme
 * look, either through the function pointers of a THEMED_CLASS or through themed drawing methods
 * of the visual manager. The void functions other than FillItemProgress try that route first and,
 * when it reports failure, run the CVizoVisualManager implementation. The BOOL functions do no
 * fallback of their own: they return FALSE and leave it to the caller. Nothing is kept here
 * between calls; shared colors and brushes come from VIZOGetGlobalData.
 */
#include "VizoWinThemeBodies.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoProgressCtrl.h"
#include "VizoRibbonProgressBar.h"
#include "VizoVisualManagerXP.h"

#include "DC.h"
#include "WinControls.h"
#include "WinThemeDefs.h"

#include <cmath>

namespace VizoWinThemeBodies {

namespace {

constexpr int kTreeGlyph = 2;       // TVP_GLYPH
constexpr int kHeaderItem = 1;      // HP_HEADERITEM
// Also passed as the state for whatever part the caller of DrawGridHeaderItemBorder picks, not
// just for kHeaderItem.
constexpr int kHeaderNormal = 1;    // HIS_NORMAL
constexpr int kComboBorderPart = 5; // CP_BORDER
constexpr int kBorderColor = 3801;  // TMT_BORDERCOLOR

// Folds every reason for not drawing into one FALSE: a class that cannot draw, a missing DC, or a
// theme call returning anything but S_OK. Callers therefore need a single test before falling
// back.
BOOL DrawPart(const THEMED_CLASS& cls, CDC* pDC, int nPart, int nState, const CRect& rect)
{
    if (!cls.CanDraw() || !pDC)
        return FALSE;
    const RECT r = rect;
    return cls.pfDraw(cls.hTheme, pDC->GetSafeHdc(), nPart, nState, &r, nullptr) == S_OK;
}

} // namespace

void DrawCheckBox(CVizoVisualManager& vm, CDC* pDC, CRect rect, int nCheckState, BOOL bHighlighted, BOOL bPressed,
                  BOOL bEnabled)
{
    // The themed method takes the highlight flag before the state and the enabled flag before the
    // pressed one, while the fallback uses another order. BOOL and int convert silently, so a
    // swapped argument would still compile. The qualified fallback call binds directly to the base
    // class; an unqualified one could reach an override that forwards here and recurse without
    // end.
    if (!vm.DrawCheckBox(pDC, rect, bHighlighted, nCheckState, bEnabled, bPressed))
        vm.CVizoVisualManager::OnDrawCheckBox(pDC, rect, nCheckState, bHighlighted, bPressed, bEnabled);
}

void DrawRadioButton(CVizoVisualManager& vm, CDC* pDC, CRect rect, BOOL bChecked, BOOL bHighlighted, BOOL bPressed,
                     BOOL bEnabled)
{
    // Same differing argument orders as in DrawCheckBox, with bChecked in place of the check
    // state.
    if (!vm.DrawRadioButton(pDC, rect, bHighlighted, bChecked, bEnabled, bPressed))
        vm.CVizoVisualManager::OnDrawRadioButton(pDC, rect, bChecked, bHighlighted, bPressed, bEnabled);
}

void DrawStatusBarProgress(CVizoVisualManager& vm, CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, long nRange,
                           long nPos, COLORREF clrBar, COLORREF clrGradientEnd, COLORREF clrText, BOOL bShowPercent)
{
    if (!vm.DrawStatusBarProgress(pDC, pStatusBar, rect, nRange, nPos, clrBar, clrGradientEnd, clrText, bShowPercent))
        vm.CVizoVisualManager::OnDrawStatusBarProgress(pDC, pStatusBar, rect, nRange, nPos, clrBar, clrGradientEnd,
                                                       clrText, bShowPercent);
}

void DrawProgressBarFrame(CVizoVisualManager& vm, CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect,
                          CRect rectInner)
{
    // These defaults stand when there is no control or its window does not exist yet, giving an
    // empty 0 to 100 bar that is horizontal and not a marquee.
    int nMin = 0, nMax = 100, nPos = 0;
    BOOL bMarquee = FALSE, bVertical = FALSE;
    if (pProgressCtrl && pProgressCtrl->GetSafeHwnd()) {
        pProgressCtrl->GetRange(nMin, nMax);
        nPos = pProgressCtrl->GetPos();
        const DWORD dwStyle = pProgressCtrl->GetStyle();
        bMarquee = (dwStyle & PBS_MARQUEE) != 0;
        bVertical = (dwStyle & PBS_VERTICAL) != 0;
    }
    if (!vm.DrawProgressBar(pDC, rect, rectInner, bMarquee, bVertical, nPos, nMin, nMax))
        vm.CVizoVisualManager::OnDrawProgressBarFrame(pDC, pProgressCtrl, rect, rectInner);
}

void DrawExpandCollapseBox(CVizoVisualManager& vm, const THEMED_CLASS& tree, CDC* pDC, CRect rect, BOOL bExpanded,
                           COLORREF clr)
{
    // Glyph state 2 is the opened node and 1 the closed one. The clr argument matters only to the
    // fallback, since the theme supplies its own colors.
    if (!DrawPart(tree, pDC, kTreeGlyph, bExpanded ? 2 : 1, rect))
        vm.CVizoVisualManager::OnDrawExpandCollapseBox(pDC, rect, bExpanded, clr);
}

void DrawControlBorder(CVizoVisualManager& vm, const THEMED_CLASS& combo, CDC* pDC, CRect rect, CWnd* pWnd,
                       BOOL bOnGlass)
{
    COLORREF clrBorder = 0;
    // The tests run left to right, so pfColor is called only once both it and the theme handle are
    // known to be non-null. Past this block clrBorder holds a color read from the theme.
    if (!pDC || !combo.hTheme || !combo.pfColor ||
        combo.pfColor(combo.hTheme, kComboBorderPart, 0, kBorderColor, &clrBorder) != S_OK) {
        vm.CVizoVisualManager::OnDrawControlBorder(pDC, rect, pWnd, bOnGlass);
        return;
    }
    const COLORREF clrInner = VIZOGetGlobalData().m_clrBarWindow;
    CRect rectInner = rect;
    // Moves the second frame one pixel inside the first: a rect of (0, 0, 100, 20) gives (1, 1,
    // 99, 19).
    rectInner.DeflateRect(1, 1);
    if (bOnGlass) {
        CVizoDrawManager dm(*pDC);
        dm.DrawRect(rect, static_cast<COLORREF>(-1), clrBorder);
        dm.DrawRect(rectInner, static_cast<COLORREF>(-1), clrInner);
        return;
    }
    // Giving the same color for both edge pairs turns the 3D rectangle into a flat one-pixel
    // frame.
    pDC->Draw3dRect(rect, clrBorder, clrBorder);
    pDC->Draw3dRect(rectInner, clrInner, clrInner);
}

BOOL DrawThemedComboDropButton(CVizoVisualManager& vm, CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                               BOOL bIsHighlighted)
{
    // The result goes back unchanged, so on FALSE the caller has to draw the button itself.
    return vm.DrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
}

BOOL DrawThemedComboBorder(CVizoVisualManager& vm, CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                           BOOL bIsHighlighted)
{
    return vm.DrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
}

void FillItemHeaderCell(CVizoVisualManager& vm, const THEMED_CLASS& header, CObject* pObject, CDC* pDC, CRect rect)
{
    if (!DrawPart(header, pDC, kHeaderItem, kHeaderNormal, rect))
        vm.CVizoVisualManager::OnFillItemHeaderCell(pObject, pDC, rect);
}

void FillItemProgress(CVizoVisualManager& vm, CObject* pObject, CDC* pDC, CRect rect, COLORREF clr, double dblFraction)
{
    if (CVizoVisualManagerXP::IsLowColorMode()) {
        vm.CVizoVisualManager::OnFillItemProgress(pObject, pDC, rect, clr, dblFraction);
        return;
    }
    // An inverted rect also counts as empty, so the height used below is always positive.
    if (!pDC || rect.IsRectEmpty())
        return;
    // A NaN fraction counts as nothing done.
    const double f = std::isnan(dblFraction) ? 0.0 : std::min(1.0, std::max(0.0, dblFraction));
    // Splits the height at the clamped fraction, truncating to whole pixels: top 10, bottom 30 and
    // 0.25 give y = 15, so the bands are 10 to 15 and 15 to 30. Clamping keeps y inside the rect
    // even for fractions below 0 or above 1.
    const int y = rect.top + static_cast<int>(static_cast<double>(rect.bottom - rect.top) * f);
    const COLORREF clrWhite = RGB(255, 255, 255);
    const COLORREF clrBlack = RGB(0, 0, 0);
    CVizoDrawManager dm(*pDC);
    const CRect rectTop(rect.left, rect.top, rect.right, y);
    const CRect rectBottom(rect.left, y, rect.right, rect.bottom);
    // At fraction 0 the upper band has no height, and at 1 the lower one has none, so each is
    // tested before filling.
    if (!rectTop.IsRectEmpty())
        dm.FillGradient(rectTop, CVizoDrawManager::InterpolateColor(clr, clrWhite, 0.30f),
                        CVizoDrawManager::InterpolateColor(clr, clrWhite, 0.15f), TRUE);
    if (!rectBottom.IsRectEmpty())
        dm.FillGradient(rectBottom, CVizoDrawManager::InterpolateColor(clr, clrBlack, 0.20f), clr, TRUE);
}

BOOL FillGridHeaderBackground(const THEMED_CLASS& header, CDC* pDC, CRect rect)
{
    // Only the theme handle is required, not CanDraw, because the fill uses a plain brush and
    // never calls pfDraw.
    if (CVizoVisualManagerXP::IsLowColorMode() || header.hTheme == nullptr)
        return FALSE;
    if (pDC != nullptr && pDC->GetSafeHdc() != nullptr && !rect.IsRectEmpty())
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBtnFace);
    // TRUE means the themed path applies, even if a missing DC or an empty rect left nothing to
    // paint.
    return TRUE;
}

BOOL DrawGridHeaderItemBorder(const THEMED_CLASS& header, CDC* pDC, CRect rect, int nPart)
{
    // Unlike the background fill, this draws through pfDraw, hence the stricter CanDraw test.
    if (CVizoVisualManagerXP::IsLowColorMode() || !header.CanDraw())
        return FALSE;
    if (pDC != nullptr && pDC->GetSafeHdc() != nullptr && !rect.IsRectEmpty())
        DrawPart(header, pDC, nPart, kHeaderNormal, rect);
    return TRUE;
}

BOOL DrawRibbonProgressBar(CVizoVisualManager& vm, CDC* pDC, CVizoRibbonProgressBar* pProgress, CRect rectWhole,
                           CRect rectFilled)
{
    // Only rectWhole must be non-empty; rectFilled may be empty, as for a bar at its minimum.
    if (CVizoVisualManagerXP::IsLowColorMode() || pProgress == nullptr || pDC == nullptr ||
        pDC->GetSafeHdc() == nullptr || rectWhole.IsRectEmpty())
        return FALSE;
    return vm.DrawProgressBar(pDC, rectWhole, rectFilled, pProgress->IsInfiniteMode(), pProgress->IsVertical(),
                              pProgress->GetPos(), pProgress->GetRangeMin(), pProgress->GetRangeMax());
}

} // namespace VizoWinThemeBodies
