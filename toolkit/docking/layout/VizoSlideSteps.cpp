/*
 * Advances a pane rectangle and its slider by one step of a slide, away from a dock bar or back to
 * it. VizoSlideOneStep sends the growing style to VizoResizeForSlide; any other style shifts both
 * rectangles and, going out, corrects them against the bar. VizoSlideFinished judges the resulting
 * rectangles, so the caller's rectangles carry the state from step to step. Functions that take
 * bRTL mirror the alignment themselves and need the unmirrored value, since mirroring twice swaps
 * left and right back.
 */
#include "VizoSlideSteps.h"

int VizoSlideExtent(const CRect& rect, DWORD dwAlignment)
{
    return (dwAlignment & (VIZO_SLIDE_ALIGN_LEFT | VIZO_SLIDE_ALIGN_RIGHT)) != 0 ? rect.Width() : rect.Height();
}

int VizoSlideStep(int nExtent, BOOL bOneStep, int nSteps)
{
    if (bOneStep)
        return nExtent < 1 ? 1 : nExtent;
    if (nSteps < 1)
        nSteps = 1;
    // The division rounds down, so a slide can take more than nSteps: 100 over 12 gives 8, and
    // twelve steps reach only 96. An extent of 5 gives 0 and is raised to 1, because a step of 0
    // would make no progress.
    const int nStep = nExtent / nSteps;
    return nStep < 1 ? 1 : nStep;
}

DWORD VizoSlideMirrorAlignment(DWORD dwAlignment, BOOL bRTL)
{
    // Other style bits are dropped so that the comparisons see the alignment alone. Several
    // alignment bits together match neither side and come back unswapped.
    dwAlignment &= 0xF000u;
    if (!bRTL)
        return dwAlignment;
    if (dwAlignment == VIZO_SLIDE_ALIGN_LEFT)
        return VIZO_SLIDE_ALIGN_RIGHT;
    if (dwAlignment == VIZO_SLIDE_ALIGN_RIGHT)
        return VIZO_SLIDE_ALIGN_LEFT;
    return dwAlignment;
}

void VizoOffsetForSlide(CRect& rect, DWORD dwAlignment, int nStep, BOOL bOut, BOOL bRTL)
{
    const int d = bOut ? nStep : -nStep;
    switch (VizoSlideMirrorAlignment(dwAlignment, bRTL)) {
    case VIZO_SLIDE_ALIGN_LEFT:
        rect.OffsetRect(d, 0);
        break;
    case VIZO_SLIDE_ALIGN_TOP:
        rect.OffsetRect(0, d);
        break;
    case VIZO_SLIDE_ALIGN_RIGHT:
        rect.OffsetRect(-d, 0);
        break;
    case VIZO_SLIDE_ALIGN_BOTTOM:
        rect.OffsetRect(0, -d);
        break;
    default:
        break;
    }
}

CPoint VizoCalcSlideCorrection(const CRect& rectPane, const CRect& rectDockBar, DWORD dwAlignment, BOOL bRTL)
{
    switch (VizoSlideMirrorAlignment(dwAlignment, bRTL)) {
    case VIZO_SLIDE_ALIGN_LEFT:
        // A bar whose right edge is at 20 and a pane whose left edge is at 23 give (-3, 0), which
        // puts the pane flush with the bar.
        if (rectPane.left > rectDockBar.right)
            return CPoint(rectDockBar.right - rectPane.left, 0);
        break;
    case VIZO_SLIDE_ALIGN_TOP:
        if (rectPane.top > rectDockBar.bottom)
            return CPoint(0, rectDockBar.bottom - rectPane.top);
        break;
    case VIZO_SLIDE_ALIGN_RIGHT:
        if (rectPane.right < rectDockBar.left)
            return CPoint(rectDockBar.left - rectPane.right, 0);
        break;
    case VIZO_SLIDE_ALIGN_BOTTOM:
        if (rectPane.bottom < rectDockBar.top)
            return CPoint(0, rectDockBar.top - rectPane.bottom);
        break;
    default:
        break;
    }
    return CPoint(0, 0);
}

void VizoResizeForSlide(CRect& rectPane, CRect& rectSlider, const CRect& rectFull, DWORD dwAlignment, int nStep,
                        BOOL bOut, BOOL bRTL)
{
    const int d = bOut ? nStep : -nStep;
    switch (VizoSlideMirrorAlignment(dwAlignment, bRTL)) {
    case VIZO_SLIDE_ALIGN_LEFT: {
        // The near edge stays, and the far edge is held between it and the full extent: at width
        // 96 of 100, a step of 8 reaches 104 and is cut to 100. Both ends VizoSlideFinished tests
        // for are thus met exactly.
        int right = rectPane.right + d;
        right = right > rectPane.left + rectFull.Width() ? rectPane.left + rectFull.Width() : right;
        rectPane.right = right < rectPane.left ? rectPane.left : right;
        // Read before the slider's edges change, or its thickness would be lost.
        const int w = rectSlider.Width();
        rectSlider.left = rectPane.right;
        rectSlider.right = rectPane.right + w;
        break;
    }
    case VIZO_SLIDE_ALIGN_TOP: {
        int bottom = rectPane.bottom + d;
        bottom = bottom > rectPane.top + rectFull.Height() ? rectPane.top + rectFull.Height() : bottom;
        rectPane.bottom = bottom < rectPane.top ? rectPane.top : bottom;
        const int h = rectSlider.Height();
        rectSlider.top = rectPane.bottom;
        rectSlider.bottom = rectPane.bottom + h;
        break;
    }
    case VIZO_SLIDE_ALIGN_RIGHT: {
        int left = rectPane.left - d;
        left = left < rectPane.right - rectFull.Width() ? rectPane.right - rectFull.Width() : left;
        rectPane.left = left > rectPane.right ? rectPane.right : left;
        const int w = rectSlider.Width();
        rectSlider.right = rectPane.left;
        rectSlider.left = rectPane.left - w;
        break;
    }
    case VIZO_SLIDE_ALIGN_BOTTOM: {
        int top = rectPane.top - d;
        top = top < rectPane.bottom - rectFull.Height() ? rectPane.bottom - rectFull.Height() : top;
        rectPane.top = top > rectPane.bottom ? rectPane.bottom : top;
        const int h = rectSlider.Height();
        rectSlider.bottom = rectPane.top;
        rectSlider.top = rectPane.top - h;
        break;
    }
    default:
        break;
    }
}

BOOL VizoSlideFinished(const CRect& rectPane, const CRect& rectDockBar, const CRect& rectFull, DWORD dwAlignment,
                       int nStyle, BOOL bOut, BOOL bRTL)
{
    const DWORD dwAlign = VizoSlideMirrorAlignment(dwAlignment, bRTL);
    if (dwAlign != VIZO_SLIDE_ALIGN_LEFT && dwAlign != VIZO_SLIDE_ALIGN_RIGHT && dwAlign != VIZO_SLIDE_ALIGN_TOP &&
        dwAlign != VIZO_SLIDE_ALIGN_BOTTOM)
        return FALSE;
    if (nStyle == VIZO_SLIDE_STYLE_GROW) {
        const int nExtent = VizoSlideExtent(rectPane, dwAlign);
        return bOut ? nExtent >= VizoSlideExtent(rectFull, dwAlign) : nExtent <= 0;
    }
    switch (dwAlign) {
    case VIZO_SLIDE_ALIGN_LEFT:
        // Out is over once the pane's near edge reaches the bar's far edge, in once the whole pane
        // lies behind that edge. The other sides follow the same rule.
        return bOut ? rectPane.left >= rectDockBar.right : rectPane.right <= rectDockBar.right;
    case VIZO_SLIDE_ALIGN_RIGHT:
        return bOut ? rectPane.right <= rectDockBar.left : rectPane.left >= rectDockBar.left;
    case VIZO_SLIDE_ALIGN_TOP:
        return bOut ? rectPane.top >= rectDockBar.bottom : rectPane.bottom <= rectDockBar.bottom;
    default:
        return bOut ? rectPane.bottom <= rectDockBar.top : rectPane.top >= rectDockBar.top;
    }
}

void VizoSlideOneStep(CRect& rectPane, CRect& rectSlider, const CRect& rectDockBar, const CRect& rectFull,
                      DWORD dwAlignment, int nStyle, int nStep, BOOL bOut, BOOL bRTL)
{
    if (nStyle == VIZO_SLIDE_STYLE_GROW) {
        VizoResizeForSlide(rectPane, rectSlider, rectFull, dwAlignment, nStep, bOut, bRTL);
        return;
    }
    VizoOffsetForSlide(rectPane, dwAlignment, nStep, bOut, bRTL);
    VizoOffsetForSlide(rectSlider, dwAlignment, nStep, bOut, bRTL);
    if (bOut) {
        // The offset is measured on the pane and applied to both rectangles, which keeps the
        // slider at its distance from the pane. Going in has no correction, so the last step can
        // carry the pane past the edge tested in VizoSlideFinished.
        const CPoint ptCorr = VizoCalcSlideCorrection(rectPane, rectDockBar, dwAlignment, bRTL);
        rectPane.OffsetRect(ptCorr.x, ptCorr.y);
        rectSlider.OffsetRect(ptCorr.x, ptCorr.y);
    }
}
