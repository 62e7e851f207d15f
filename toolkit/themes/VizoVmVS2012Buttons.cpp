// The VS2012 family's push buttons, check boxes, radio buttons, progress
// bars, expando buttons, the ribbon's placeholder image and link colours:
// flat shapes in the accent and the XP layer's highlight colours. The check
// box, radio button and progress bodies replace the system-style drawing of
// the theme wrapper, which every control, menu, grid and ribbon calls.
#include "VizoVisualManagerVS2012.h"

#include "VizoButton.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoLinkButton.h"
#include "VizoMenuImages.h"
#include "VizoProgressMath.h"

#include "Bitmap.h"
#include "DC.h"
#include "Pen.h"

#include <algorithm>

namespace vs2012buttons {

// Marks "no colour". RGB() leaves the high byte zero, so even white, 0x00FFFFFF, can't be mistaken
// for this 0xFFFFFFFF.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

// Square of the shorter side, centred on the longer one.
CRect SquareIn(CRect rect)
{
    // The halves are truncated, so an odd spare pixel goes to the right or the bottom: 13 by 16
    // gives a side of 13 with one row left above and two below.
    const int side = std::min(rect.Width(), rect.Height());
    const int x = rect.left + (rect.Width() - side) / 2;
    const int y = rect.top + (rect.Height() - side) / 2;
    return CRect(x, y, x + side, y + side);
}

void FrameRect1(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->Draw3dRect(rect, clr, clr);
}

// A 50 % checker in clr over whatever lies below: the set cells keep the
// destination (AND with white, OR with black), the clear ones take clr.
void FillChecker(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // One WORD per row, because CreateBitmap expects rows padded to 16 bits. 0xAA and 0x55 are the
    // same alternating bits shifted by one, which turns stripes into a checker.
    static const WORD bits[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    CBitmap bmp;
    bmp.CreateBitmap(8, 8, 1, 1, bits);
    CBrush br;
    br.CreatePatternBrush(&bmp);
    // A monochrome pattern brush has no colours of its own: clear bits take the DC's text colour
    // and set bits its background colour. So one brush serves both passes, with the two colours
    // changed in between.
    const COLORREF clrOldText = pDC->SetTextColor(RGB(0, 0, 0));
    const COLORREF clrOldBk = pDC->SetBkColor(RGB(255, 255, 255));
    CBrush* pOld = pDC->SelectObject(&br);
    pDC->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), 0x00A000C9); // DPa
    // Without the AND pass the OR would mix clr with what is there. On a clear cell 0xFFFFFF AND 0
    // gives 0, and 0 OR clr gives exactly clr.
    pDC->SetTextColor(clr);
    pDC->SetBkColor(RGB(0, 0, 0));
    pDC->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), 0x00FA0089); // DPo
    // The brush has to leave the DC before br goes out of scope and deletes it; a selected GDI
    // object must not be deleted.
    pDC->SelectObject(pOld);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBk);
}

} // namespace vs2012buttons

// Paints in layers: fill, frame, then the mark. Outside the reduced colour mode the result is TRUE
// even with nothing painted, so a null DC, or a box the deflation empties (two pixels or less),
// counts as handled.
BOOL CVizoVisualManagerVS2012::DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled,
                                            BOOL bPressed)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::DrawCheckBox(pDC, rect, bHighlighted, nState, bEnabled, bPressed);
    rect.DeflateRect(1, 1);
    if (!pDC || rect.IsRectEmpty())
        return TRUE;
    rect = vs2012buttons::SquareIn(rect);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bDark = IsDarkStyle();
    const BOOL bBlue = m_Style == VS2012_Blue;

    // Stays null for an idle box in a dark style, so the background shows through it.
    CBrush* pFill = nullptr;
    COLORREF clrBorder = gd.m_clrBarDkShadow;
    if (bPressed || bHighlighted) {
        pFill = bPressed ? &m_highlightPressedBrush : &m_highlightBrush;
        clrBorder = bBlue ? m_highlightBorderColor : m_highlightPressedColor;
    } else if (!bDark)
        pFill = &m_brToolbarEdit;
    // Placed after the highlight choice so that the disabled border overrides it; the fill chosen
    // above stays.
    if (!bEnabled)
        clrBorder = gd.m_clrBarShadow;
    if (pFill && pFill->GetSafeHandle())
        pDC->FillRect(rect, pFill);
    vs2012buttons::FrameRect1(pDC, rect, clrBorder);

    // 1 is checked and 2 is mixed; other values leave the box empty.
    if (nState == 1) {
        if (m_bOwnCheckMark) {
            COLORREF clrMark = m_clrMenuImageTint;
            if (!bEnabled)
                clrMark = gd.m_clrBarShadow;
            else if (bPressed)
                clrMark = CVizoDrawManager::IsDarkColor(m_highlightPressedColor) ? RGB(255, 255, 255) : m_clrAccent;
            else if (bHighlighted)
                clrMark = m_clrAccent;
            CRect rectMark(rect);
            // A quarter comes off each side: a box 13 wide loses 3 on the left and 3 on the right,
            // which leaves 7 for the mark.
            rectMark.DeflateRect(rect.Width() / 4, rect.Height() / 4);
            // Adding 0.5 before the cast rounds to the nearest whole number: 1.25 becomes 1, 1.5
            // becomes 2.
            CVizoDrawManager(*pDC).DrawCheckMark(rectMark, clrMark, static_cast<int>(m_dblCheckMarkScale + 0.5));
        } else {
            CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageGray;
            if (!bEnabled)
                state = bDark ? CVizoMenuImages::ImageDkGray : CVizoMenuImages::ImageLtGray;
            else if (bPressed)
                state = CVizoDrawManager::IsDarkColor(m_highlightPressedColor) ? CVizoMenuImages::ImageWhite
                                                                               : CVizoMenuImages::ImageBlack2;
            else if (bHighlighted)
                state = CVizoMenuImages::ImageBlack2;
            const CSize sizeImage = CVizoMenuImages::GetImageSize();
            CRect rectImage(rect);
            // A box smaller than the image in either direction passes its own size along, to fit
            // the mark to the box.
            if (rect.Width() < sizeImage.cx || rect.Height() < sizeImage.cy)
                CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdCheck, rectImage, state, rect.Size());
            else {
                rectImage.bottom--;
                CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdCheck, rectImage, state);
            }
        }
    } else if (nState == 2) {
        CRect rectMixed(rect);
        // Keeps the checker off the frame. A box of one or two pixels has no inside left, hence
        // the test.
        rectMixed.DeflateRect(1, 1);
        if (!rectMixed.IsRectEmpty())
            vs2012buttons::FillChecker(pDC, rectMixed, gd.m_clrBarFace);
    }
    return TRUE;
}

// Takes the same steps as DrawCheckBox, but picks colours instead of brushes, because DrawEllipse
// is given a fill and a line colour.
BOOL CVizoVisualManagerVS2012::DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled,
                                               BOOL bPressed)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::DrawRadioButton(pDC, rect, bHighlighted, bChecked, bEnabled, bPressed);
    rect.DeflateRect(1, 1);
    if (!pDC || rect.IsRectEmpty())
        return TRUE;
    rect = vs2012buttons::SquareIn(rect);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bDark = IsDarkStyle();
    const BOOL bBlue = m_Style == VS2012_Blue;

    COLORREF clrFill = bDark ? vs2012buttons::kNoColor : RGB(255, 255, 255);
    COLORREF clrLine = gd.m_clrBarDkShadow;
    if (bPressed || bHighlighted) {
        clrFill = bPressed ? m_highlightPressedColor : m_highlightColor;
        clrLine = bBlue ? m_highlightBorderColor : m_highlightPressedColor;
    }
    // Has to come before the dot: in the light styles a disabled dot reuses this clrLine.
    if (!bEnabled)
        clrLine = bDark ? CVizoDrawManager::ColorMakeLighter(gd.m_clrBarShadow, 0.7)
                        : CVizoDrawManager::ColorMakeDarker(gd.m_clrBarShadow, 0.1);
    CVizoDrawManager dm(*pDC);
    dm.DrawEllipse(rect, clrFill, clrLine);
    if (bChecked) {
        // A third comes off each side: a width of 13 gives d = 4 and a dot of 5. Below three
        // pixels d is 0 and the dot covers the whole circle.
        const int d = rect.Width() / 3;
        CRect rectDot(rect);
        rectDot.DeflateRect(d, d);
        COLORREF clrDot = bHighlighted ? m_clrAccentText : gd.m_clrBarText;
        if (!bEnabled)
            clrDot = bDark ? gd.m_clrBarShadow : clrLine;
        if (!rectDot.IsRectEmpty())
            dm.DrawEllipse(rectDot, clrDot, vs2012buttons::kNoColor);
    }
    return TRUE;
}

// Only rectChunk says how much is done. The infinite flag, the direction and the three positions
// are merely handed to the VS2010 drawing, so the caller must have worked out the chunk
// beforehand.
BOOL CVizoVisualManagerVS2012::DrawProgressBar(CDC* pDC, CRect rectProgress, CRect rectChunk, BOOL bInfiniteMode,
                                               BOOL bVertical, long nPos, long nMin, long nMax)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::DrawProgressBar(pDC, rectProgress, rectChunk, bInfiniteMode, bVertical, nPos,
                                                         nMin, nMax);
    if (!pDC || rectProgress.IsRectEmpty())
        return TRUE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Stays kNoColor for a framed bar in a light theme outside the ribbon; the background then
    // shows between the frame and the done part.
    COLORREF clrBack = vs2012buttons::kNoColor;
    if (m_bRibbonProgressBar || IsDarkTheme())
        clrBack = m_clrAccentHighlight;
    else if (!m_bProgressBarFrame)
        clrBack = CVizoDrawManager::ColorSetLightness(m_clrAccentHighlight, 0.9);
    const COLORREF clrFrame = m_bRibbonProgressBar ? gd.m_clrBarHilite : gd.m_clrBtnDkShadow;
    // Plain GDI fills don't supply the alpha that glass needs, so on glass the fills and the frame
    // go through dm.
    const BOOL bGlass = IsDrawOnGlass();
    CVizoDrawManager dm(*pDC);

    if (clrBack != vs2012buttons::kNoColor) {
        if (bGlass)
            dm.DrawRect(rectProgress, clrBack, vs2012buttons::kNoColor);
        else
            pDC->FillSolidRect(rectProgress, clrBack);
    }
    // The done part never leaves the bar, whatever the caller computed.
    rectChunk.NormalizeRect();
    // The chunk is normalized first, since an inverted rectangle would count as empty here. With a
    // bar from 0 to 100, a chunk from 140 to 60 becomes 60 to 140 and is then cut to 60 to 100.
    rectChunk.IntersectRect(rectChunk, rectProgress);
    if (!rectChunk.IsRectEmpty()) {
        // Leaves room for the frame on all four sides. A done part one or two pixels wide vanishes
        // here, so emptiness is tested again.
        if (m_bProgressBarFrame)
            rectChunk.DeflateRect(1, 1);
        if (!rectChunk.IsRectEmpty()) {
            if (bGlass)
                dm.DrawRect(rectChunk, m_bLightAccent ? m_clrAccentText : m_clrAccent, vs2012buttons::kNoColor);
            else if (m_bLightAccent)
                pDC->FillSolidRect(rectChunk, m_clrAccentText);
            else
                pDC->FillRect(rectChunk, &m_brAccent);
        }
    }
    // Drawn last, so that the background fill can't cover it.
    if (m_bProgressBarFrame && !rectProgress.IsRectEmpty()) {
        if (bGlass)
            dm.DrawRect(rectProgress, vs2012buttons::kNoColor, clrFrame);
        else
            vs2012buttons::FrameRect1(pDC, rectProgress, clrFrame);
    }
    return TRUE;
}

BOOL CVizoVisualManagerVS2012::DrawStatusBarProgress(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rectProgress,
                                                     long nProgressTotal, long nProgressCurr, COLORREF clrBar,
                                                     COLORREF clrProgressBarDest, COLORREF clrProgressText,
                                                     BOOL bProgressText)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::DrawStatusBarProgress(pDC, pStatusBar, rectProgress, nProgressTotal,
                                                               nProgressCurr, clrBar, clrProgressBarDest,
                                                               clrProgressText, bProgressText);
    if (rectProgress.IsRectEmpty())
        return TRUE;
    // Products in 64 bits and the position clamped: the done part never
    // leaves the bar and the text never passes 100 %. Without a range there
    // is nothing done and nothing to show.
    const BOOL bRange = nProgressTotal > 0;
    const long long curr = bRange ? VizoProgress::Clamp(nProgressCurr, nProgressTotal) : 0;
    CRect rectChunk(rectProgress);
    // A bar 120 wide at 50 of 200 gets a chunk of 30. Without a range right equals left, the chunk
    // is empty and nothing is divided by the total.
    rectChunk.right = bRange ? rectProgress.left + static_cast<int>(VizoProgress::Scale(rectProgress.Width(), curr,
                                                                                          nProgressTotal))
                             : rectProgress.left;

    // The member works as a hidden argument of DrawProgressBar, which then takes the accent
    // highlight as background. The old value goes back before the returns below, or later bars
    // would be drawn in the ribbon colours.
    const BOOL bOldRibbon = m_bRibbonProgressBar;
    m_bRibbonProgressBar = TRUE;
    const BOOL bDrawn = DrawProgressBar(pDC, rectProgress, rectChunk, FALSE, FALSE, static_cast<long>(curr), 0,
                                        nProgressTotal);
    m_bRibbonProgressBar = bOldRibbon;
    if (!bDrawn)
        return FALSE;
    // A null DC can get this far, because DrawProgressBar answers TRUE for it.
    if (!bProgressText || !bRange || !pDC)
        return TRUE;

    CString strText;
    strText.Format(L"%d%%", static_cast<int>(VizoProgress::Scale(100, curr, nProgressTotal)));
    // The text stays inside the bar; the state of the DC is put back after.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rectProgress);
    pDC->SetBkMode(TRANSPARENT);
    // Contrast is measured against m_clrAccentHighlight because the flag set above made
    // DrawProgressBar fill with it; the two must change together.
    pDC->SetTextColor(CVizoDrawManager::GetContrastTextColor(m_clrAccentHighlight));
    CRect rectText(rectProgress);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    // The same text is written again over the done part in a colour that suits it. In a bar 120
    // wide with 70 done, what lies left of 70 changes colour, and a digit on the edge is split
    // between both.
    if (!rectChunk.IsRectEmpty()) {
        pDC->SetTextColor(CVizoDrawManager::GetContrastTextColor(m_bLightAccent ? m_clrAccentText : m_clrAccent));
        pDC->IntersectClipRect(rectChunk);
        // The whole bar, not the chunk, so that the second text lands exactly on the first; the
        // clip region does the cutting.
        CRect rectText2(rectProgress);
        pDC->DrawText(strText, rectText2, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOCLIP);
    }
    pDC->RestoreDC(nSaved);
    return TRUE;
}

CSize CVizoVisualManagerVS2012::GetExpandoButtonSize()
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetExpandoButtonSize();
    const CSize size = CVizoMenuImages::GetImageSize();
    // Leaves half an image free on each side of the arrow: an image of 9 by 9 gives a button of 18
    // by 18.
    return CSize(size.cx * 2, size.cy * 2);
}

BOOL CVizoVisualManagerVS2012::OnDrawExpandoButton(CDC* pDC, CRect rect, BOOL bExpanded, BOOL bHighlighted,
                                                   BOOL bPressed, BOOL bEnabled)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::OnDrawExpandoButton(pDC, rect, bExpanded, bHighlighted, bPressed, bEnabled);
    if (!pDC || rect.IsRectEmpty())
        return TRUE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clrFill = gd.m_clrBarFace;
    COLORREF clrLine = gd.m_clrBarDkShadow;
    if (!bEnabled)
        clrLine = gd.m_clrBarShadow;
    else if (bPressed)
        clrFill = m_highlightPressedColor;
    else if (bHighlighted) {
        clrFill = m_highlightColor;
        clrLine = m_Style == VS2012_Blue ? m_highlightBorderColor : m_highlightPressedColor;
    } else if (!IsDarkStyle())
        clrFill = RGB(255, 255, 255);
    CVizoDrawManager(*pDC).DrawEllipse(rect, clrFill, clrLine);
    // The arrow shrinks with a button smaller than it.
    const CSize sizeArrow = CVizoMenuImages::GetImageSize();
    // Each direction is capped on its own: an arrow of 16 by 16 in a button of 10 by 20 is drawn
    // 10 by 16.
    const CSize sizeDraw(std::min<int>(sizeArrow.cx, rect.Width()), std::min<int>(sizeArrow.cy, rect.Height()));
    // The arrow's shade is derived from clrFill, so the fill must be settled by now.
    CVizoMenuImages::DrawCentered(pDC, bExpanded ? CVizoMenuImages::IdArrowUpLarge : CVizoMenuImages::IdArrowDownLarge,
                                  rect, CVizoMenuImages::GetStateByColor(clrFill),
                                  sizeDraw == sizeArrow ? CSize(0, 0) : sizeDraw);
    return TRUE;
}

BOOL CVizoVisualManagerVS2012::OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText)
{
    // Owner-drawn buttons with their own face, and the look without the
    // dialog brush, stay with the VS2010 drawing.
    if (IsReducedColorMode() || !pDC || !pButton || !m_brDialogBackground.GetSafeHandle() ||
        pButton->m_bDontUseWinXPTheme)
        return CVizoVisualManagerVS2010::OnDrawButtonFace(pDC, rect, pButton, clrText);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // clrText goes back to the caller, so it is set before the test for an empty rectangle.
    clrText = gd.m_clrBarText;
    // A button without a window can't be asked and counts as enabled, but not as focused.
    const BOOL bEnabled = !pButton->GetSafeHwnd() || pButton->IsWindowEnabled();
    const BOOL bFocused = pButton->GetSafeHwnd() && ::GetFocus() == pButton->GetSafeHwnd();

    COLORREF clrPen = IsDarkStyle() ? gd.m_clrBarShadow : gd.m_clrBarDkShadow;
    if (bEnabled && pButton->IsDefaultButton(TRUE))
        clrPen = m_clrFocusedBorder;
    CBrush* pBrush = m_Style == VS2012_Blue ? &gd.m_brBarFace : &m_brWindow;
    // The first match wins: pressed, then highlighted or focused, then checked. A checked button
    // gets its accent border only when none of the others applies, and a disabled one keeps the
    // idle look.
    if (bEnabled) {
        if (pButton->IsPressed()) {
            pBrush = &m_highlightPressedBrush;
            clrText = m_clrPressedText;
        } else if (pButton->IsHighlighted() || bFocused)
            pBrush = &m_highlightBrush;
        else if (pButton->IsChecked()) {
            pBrush = &m_highlightCheckedBrush;
            clrPen = m_clrAccent;
        }
    }
    if (rect.IsRectEmpty())
        return TRUE;
    CPen pen(PS_SOLID, 1, clrPen);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(pBrush && pBrush->GetSafeHandle() ? pBrush : &gd.m_brBarFace);
    pDC->Rectangle(rect);
    // The old objects go back before the local pen is destroyed.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    return TRUE;
}

void CVizoVisualManagerVS2012::OnDrawRibbonDefaultButtonImage(CDC* pDC, CRect rect, BOOL bDisabled)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawRibbonDefaultButtonImage(pDC, rect, bDisabled);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const CPoint ptCenter = rect.CenterPoint();
    // Starts from one pixel and grows evenly, so the circle has a true centre: an inflation of 6
    // gives 13 across. The size of rect doesn't limit it.
    CRect rectCircle(ptCenter, CSize(1, 1));
    const int nInflate = CVizoGlobalUtils::ScaleByDPI(6);
    rectCircle.InflateRect(nInflate, nInflate);
    CVizoDrawManager dm(*pDC);
    dm.DrawEllipse(rectCircle, bDisabled ? gd.m_clrGrayedText : RGB(207, 224, 219),
                   bDisabled ? gd.m_clrBtnShadow : RGB(126, 172, 157));
    rectCircle.DeflateRect(1, 1);
    dm.DrawEllipse(rectCircle, vs2012buttons::kNoColor, bDisabled ? RGB(192, 192, 192) : RGB(244, 248, 246));
}

COLORREF CVizoVisualManagerVS2012::GetLinkButtonTextColor(CVizoButton* pButton, BOOL bHighlighted)
{
    // Only link buttons in the manager's look without colours of their own
    // (the caller asks only then), and not in the blue style.
    if (IsReducedColorMode() || m_Style == VS2012_Blue || !pButton ||
        !pButton->IsKindOf(RUNTIME_CLASS(CVizoURLLinkButton)) || !pButton->m_bVisualManagerStyle)
        return CVizoVisualManagerVS2010::GetLinkButtonTextColor(pButton, bHighlighted);
    if (pButton->GetSafeHwnd() && !pButton->IsWindowEnabled())
        return m_clrTextDisabled;
    // Pressed matters only together with highlighted; a pressed button that isn't highlighted gets
    // the idle colour.
    if (bHighlighted)
        return pButton->IsPressed() ? m_clrPressedText : m_clrAccentText;
    if (IsDarkStyle() || !m_bLightAccent)
        return m_clrAccent;
    return CVizoDrawManager::ColorMakeDarker(m_clrAccentText, 0.1);
}
