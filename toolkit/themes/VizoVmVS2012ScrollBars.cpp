// The VS2012 family's flat scroll bars, sliders and progress bars.
#include "VizoVisualManagerVS2012.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoProgressCtrl.h"
#include "VizoScrollBar.h"
#include "VizoSliderCtrl.h"

namespace {

// An all-ones value cannot come from RGB(), which leaves the top byte zero, so it can stand for
// "no colour" in either colour argument of DrawRect and in a control's own bar colour.
constexpr COLORREF kNoFill = static_cast<COLORREF>(-1);

} // namespace

// ---- progress bars ----

void CVizoVisualManagerVS2012::OnDrawProgressBarFrame(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect,
                                                      CRect rectInner)
{
    if (IsReducedColorMode()) {
        CVizoVisualManagerVS2010::OnDrawProgressBarFrame(pDC, pProgressCtrl, rect, rectInner);
        return;
    }
    // Both choices travel to DrawProgressBar as members because its argument list has no place for
    // them, so they have to be set before the call.
    m_bRibbonProgressBar = FALSE;
    m_bProgressBarFrame = TRUE;
    // These defaults serve a null control or one without a window: an empty, framed, horizontal
    // bar at 0 of 0 to 100.
    int nMin = 0, nMax = 100, nPos = 0;
    BOOL bMarquee = FALSE, bVertical = FALSE;
    if (pProgressCtrl && pProgressCtrl->GetSafeHwnd()) {
        const DWORD dwStyle = pProgressCtrl->GetStyle();
        m_bProgressBarFrame = (dwStyle & WS_BORDER) != 0;
        pProgressCtrl->GetRange(nMin, nMax);
        nPos = pProgressCtrl->GetPos();
        bMarquee = (dwStyle & PBS_MARQUEE) != 0;
        bVertical = (dwStyle & PBS_VERTICAL) != 0;
    }
    // On FALSE the VS2010 drawing takes over. It runs before the frame flag goes back to TRUE, so
    // the flag still describes this bar during that call.
    if (!DrawProgressBar(pDC, rect, rectInner, bMarquee, bVertical, nPos, nMin, nMax))
        CVizoVisualManagerVS2010::OnDrawProgressBarFrame(pDC, pProgressCtrl, rect, rectInner);
    // The flags belong to this one drawing.
    m_bProgressBarFrame = TRUE;
}

// The accent fill applies only to a control that asks for the themed style and has no bar colour
// of its own; a colour set on the control wins and goes to the VS2010 code.
void CVizoVisualManagerVS2012::OnFillProgressBar(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect)
{
    if (IsReducedColorMode() || !pDC || !pProgressCtrl || !pProgressCtrl->m_bVisualManagerStyle ||
        pProgressCtrl->m_clrBar != kNoFill) {
        CVizoVisualManagerVS2010::OnFillProgressBar(pDC, pProgressCtrl, rect);
        return;
    }
    // Plain GDI fills do not set the alpha channel that glass composition reads, so a bar on glass
    // is painted through the draw manager instead of FillRect.
    if (pProgressCtrl->m_bOnGlass)
        CVizoDrawManager(*pDC).DrawRect(rect, m_clrAccent, kNoFill);
    else
        pDC->FillRect(rect, &m_brAccent);
}

COLORREF CVizoVisualManagerVS2012::GetProgressBarColor(CVizoProgressCtrl*)
{
    return m_clrAccentLight;
}

// ---- scroll bars ----

BOOL CVizoVisualManagerVS2012::IsOwnerDrawScrollBar()
{
    // The drawing methods below make the same test, so this answer and their drawing switch over
    // together.
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::IsOwnerDrawScrollBar();
    return TRUE;
}

// Thumb, arrow buttons and track all take their background from here. A change has to stay in this
// one place, or seams would show between the parts.
COLORREF CVizoVisualManagerVS2012::GetScrollBarBackColor()
{
    return m_Style == VS2012_Dark ? m_highlightColor : VIZOGetGlobalData().m_clrBarFace;
}

// The whole rectangle is first painted in the track colour and then a narrower bar is laid over
// it, so the margins beside the thumb look like track.
void CVizoVisualManagerVS2012::OnDrawScrollBarThumb(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect,
                                                    BOOL bHorizontal, BOOL bHighlighted, BOOL bPressed,
                                                    BOOL bDisabled)
{
    if (IsReducedColorMode()) {
        CVizoVisualManagerVS2010::OnDrawScrollBarThumb(pDC, pScrollBar, rect, bHorizontal, bHighlighted, bPressed,
                                                       bDisabled);
        return;
    }
    if (!pDC || rect.IsRectEmpty())
        return;
    CVizoDrawManager dm(*pDC);
    dm.DrawRect(rect, GetScrollBarBackColor(), kNoFill);
    // A disabled bar keeps only the background, so its thumb disappears into the track.
    if (bDisabled)
        return;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Four pixels come off each side across the bar's direction, never along it, so the thumb
    // keeps its full length. A vertical thumb 17 wide becomes 9 wide; one 8 wide or less becomes
    // empty and is dropped by the next check.
    if (bHorizontal)
        rect.DeflateRect(0, 4);
    else
        rect.DeflateRect(4, 0);
    if (rect.IsRectEmpty())
        return;
    // Pressed is tested first, so a thumb that is both pressed and hot gets the pressed colour.
    const COLORREF clr = bPressed ? m_clrTextPrompt : bHighlighted ? gd.m_clrBarDkShadow : gd.m_clrBarShadow;
    dm.DrawRect(rect, clr, kNoFill);
}

void CVizoVisualManagerVS2012::OnDrawScrollBarArrowButton(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect,
                                                          BOOL bHorizontal, BOOL bHighlighted, BOOL bPressed,
                                                          BOOL bFirst, BOOL bDisabled)
{
    if (IsReducedColorMode()) {
        CVizoVisualManagerVS2010::OnDrawScrollBarArrowButton(pDC, pScrollBar, rect, bHorizontal, bHighlighted,
                                                             bPressed, bFirst, bDisabled);
        return;
    }
    if (!pDC || rect.IsRectEmpty())
        return;
    CVizoDrawManager(*pDC).DrawRect(rect, GetScrollBarBackColor(), kNoFill);

    int id = 0;
    if (bHorizontal) {
        // A null scroll bar, or one without a window, counts as left-to-right.
        const BOOL bRTL =
            pScrollBar && pScrollBar->GetSafeHwnd() && (pScrollBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        // In a mirrored window the two horizontal glyphs trade places: with bRTL set, the first
        // button gets IdArrowNext and the second IdArrowPrev. Vertical bars are not affected.
        const BOOL bLeft = bRTL ? !bFirst : bFirst;
        id = bLeft ? CVizoMenuImages::IdArrowPrev : CVizoMenuImages::IdArrowNext;
    } else {
        id = bFirst ? CVizoMenuImages::IdArrowUpLarge : CVizoMenuImages::IdArrowDownLarge;
    }
    const BOOL bDark = m_Style == VS2012_Dark;
    // Gray is the idle glyph. The tests below run in the order disabled, pressed, hot, and the
    // first match decides.
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageGray;
    if (bDisabled)
        state = bDark ? CVizoMenuImages::ImageDkGray : CVizoMenuImages::ImageLtGray;
    else if (bPressed)
        state = bDark ? CVizoMenuImages::ImageWhite : CVizoMenuImages::ImageBlack;
    else if (bHighlighted)
        state = CVizoMenuImages::ImageBlack2;
    // A button smaller than the glyph shows what fits.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rect);
    CVizoMenuImages::DrawCentered(pDC, id, rect, state);
    // Restoring by the saved index removes the clip, so later drawing on the same DC is not cut to
    // this button.
    pDC->RestoreDC(nSaved);
}

// The hot, pressed and first-part arguments do not change the flat fill, so the track looks the
// same on both sides of the thumb. The result is 0 whether or not something was painted.
int CVizoVisualManagerVS2012::OnFillScrollBarTrack(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect,
                                                   BOOL bHorizontal, BOOL bHighlighted, BOOL bPressed,
                                                   BOOL bFirstPart, BOOL bDisabled)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::OnFillScrollBarTrack(pDC, pScrollBar, rect, bHorizontal, bHighlighted,
                                                              bPressed, bFirstPart, bDisabled);
    if (pDC && !rect.IsRectEmpty())
        CVizoDrawManager(*pDC).DrawRect(rect, GetScrollBarBackColor(), kNoFill);
    return 0;
}

// ---- sliders ----

void CVizoVisualManagerVS2012::OnDrawSliderChannel(CDC* pDC, CVizoSliderCtrl* pSlider, BOOL bVertical, CRect rect,
                                                   BOOL bOnGlass)
{
    if (IsReducedColorMode()) {
        CVizoVisualManagerVS2010::OnDrawSliderChannel(pDC, pSlider, bVertical, rect, bOnGlass);
        return;
    }
    if (!pDC || rect.IsRectEmpty())
        return;
    // The centre line's end pixel must not spill past a small channel.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rect);
    // The helper uses the DC without testing it and relies on the null and empty checks above.
    DrawSliderChannel(pDC, pSlider, bVertical, rect);
    pDC->RestoreDC(nSaved);
}

// Without a selection range the channel is a single line through the middle; with one it is a
// filled, bordered box with the selection inside. The order of fill, selection and border matters
// in the second form.
void CVizoVisualManagerVS2012::DrawSliderChannel(CDC* pDC, CVizoSliderCtrl* pSlider, BOOL bVertical, CRect rect)
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoDrawManager dm(*pDC);
    if (!pSlider || !pSlider->HasSelectionRange()) {
        if (bVertical) {
            const int x = rect.CenterPoint().x;
            dm.DrawLine(x, rect.top, x, rect.bottom, gd.m_clrBarDkShadow);
        } else {
            const int y = rect.CenterPoint().y;
            dm.DrawLine(rect.left, y, rect.right, y, gd.m_clrBarDkShadow);
        }
        return;
    }
    pDC->FillSolidRect(rect, m_barBackColor);
    // A slider without a window counts as enabled.
    const BOOL bDisabled = pSlider->GetSafeHwnd() && !pSlider->IsWindowEnabled();
    const COLORREF clrSel = GetSliderChannelColor(pSlider, bDisabled);
    CRect rectSel = pSlider->GetSelectionRect();
    // An unthemed selection is painted before the border and loses one pixel on each long side, so
    // the border stays visible. In a horizontal slider a selection 3 high becomes 1 high, and one
    // 2 high is not drawn.
    if (!pSlider->m_bVisualManagerStyle && !rectSel.IsRectEmpty()) {
        CRect rectInset = rectSel;
        if (bVertical)
            rectInset.DeflateRect(1, 0);
        else
            rectInset.DeflateRect(0, 1);
        if (!rectInset.IsRectEmpty())
            dm.DrawRect(rectInset, clrSel, kNoFill);
    }
    // Passing no fill keeps the background and selection already painted inside the border.
    dm.DrawRect(rect, kNoFill, gd.m_clrBarShadow);
    // A themed selection comes after the border at full size, so it covers the border wherever the
    // two overlap.
    if (pSlider->m_bVisualManagerStyle && !rectSel.IsRectEmpty())
        dm.DrawRect(rectSel, clrSel, kNoFill);
}

void CVizoVisualManagerVS2012::OnDrawSliderThumb(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect,
                                                 BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, BOOL bVertical,
                                                 BOOL bTicksLeftTop, BOOL bTicksRightBottom, BOOL bOnGlass)
{
    // Sliders that ask for the themed style get the VS2010 thumb; the flat block below is for the
    // others.
    if (IsReducedColorMode() || (pSlider && pSlider->m_bVisualManagerStyle)) {
        CVizoVisualManagerVS2010::OnDrawSliderThumb(pDC, pSlider, rect, bHighlighted, bPressed, bDisabled, bVertical,
                                                    bTicksLeftTop, bTicksRightBottom, bOnGlass);
        return;
    }
    if (!pDC || rect.IsRectEmpty())
        return;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Disabled is decided first, then idle; hot and pressed share the remaining branches and look
    // alike.
    COLORREF clrFill = 0, clrBorder = 0;
    if (bDisabled) {
        clrFill = gd.m_clrBarDkShadow;
        clrBorder = gd.m_clrBarShadow;
    } else if (!bHighlighted && !bPressed) {
        clrFill = m_Style == VS2012_Dark ? RGB(200, 200, 200) : gd.m_clrBarFace;
        clrBorder = gd.m_clrBarDkShadow;
    } else if (m_bLightAccent) {
        clrFill = m_clrAccentLight;
        clrBorder = m_clrAccentText;
    } else if (m_Style == VS2012_Dark) {
        clrFill = m_clrAccentText;
        clrBorder = m_highlightPressedColor;
    } else {
        clrFill = m_clrAccentHighlight;
        clrBorder = m_Style == VS2012_Blue ? m_clrAccent : m_highlightPressedColor;
    }

    // The pointer is a small block centred across the channel; long thumbs
    // are cut back to what was given.
    const CRect rectGiven = rect;
    // The size is worked out from a deflated copy of the rectangle, so the original is kept for
    // the final cut.
    CRect rectThumb;
    // For a given 20 by 11 rectangle at the origin, deflating leaves 2..18 by 1..10, so h is 9 and
    // cx is 10. The block becomes 1..19 across and 3..8 down.
    if (bVertical) {
        rect.DeflateRect(2, 1);
        const int h = rect.Height();
        const int cx = (rect.left + rect.right) / 2;
        rectThumb.left = cx - h;
        rectThumb.right = rectThumb.left + 2 * h;
        rectThumb.top = (rect.top + rect.bottom) / 2 - 2;
        // The bottom is derived from the top just computed, so these two lines cannot be swapped.
        // The horizontal branch has the same dependency between left and right.
        rectThumb.bottom = (rectThumb.top + rect.bottom) / 2 + 2;
    } else {
        rect.DeflateRect(1, 2);
        const int w = rect.Width();
        const int cy = (rect.top + rect.bottom) / 2;
        // For a given 11 by 20 rectangle, w is 9 and cy is 10, so the block runs 2..18 down and
        // 3..8 across. A rectangle 3 wide gives w of 1 and an empty block, which is not drawn.
        rectThumb.top = cy - w + 1;
        rectThumb.bottom = rectThumb.top + 2 * (w - 1);
        rectThumb.left = (rect.left + rect.right) / 2 - 2;
        rectThumb.right = (rectThumb.left + rect.right) / 2 + 2;
    }
    rectThumb.IntersectRect(rectThumb, rectGiven);
    if (!rectThumb.IsRectEmpty())
        CVizoDrawManager(*pDC).DrawRect(rectThumb, clrFill, clrBorder);
}

// The selected part of the channel takes the colour of an idle thumb, so the two match.
COLORREF CVizoVisualManagerVS2012::GetSliderChannelColor(CVizoSliderCtrl* pSlider, BOOL bDisabled)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetSliderChannelColor(pSlider, bDisabled);
    return GetSliderThumbColor(pSlider, FALSE, FALSE, bDisabled);
}

COLORREF CVizoVisualManagerVS2012::GetSliderThumbColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed,
                                                       BOOL bDisabled)
{
    // Disabled thumbs go to the VS2010 colours as well, so the shades below cover only enabled
    // ones.
    if (IsReducedColorMode() || bDisabled)
        return CVizoVisualManagerVS2010::GetSliderThumbColor(pSlider, bHighlighted, bPressed, bDisabled);
    // The pressed and hot shades are derived from this base, so changing it moves all three states
    // together. Pressed wins over hot.
    const COLORREF clr = m_bLightAccent ? m_clrAccentText : m_clrAccentLight;
    if (bPressed)
        return CVizoDrawManager::ColorMakeDarker(clr, 0.2);
    if (bHighlighted)
        return CVizoDrawManager::ColorMakeLighter(clr, 0.1);
    return clr;
}

COLORREF CVizoVisualManagerVS2012::GetSliderThumbBorderColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted,
                                                             BOOL bPressed, BOOL bDisabled)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetSliderThumbBorderColor(pSlider, bHighlighted, bPressed, bDisabled);
    // No border colour in any state keeps the thumb flat.
    return kNoFill;
}
