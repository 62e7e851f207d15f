// The visual manager's defaults for the MDI client, print preview, tooltips, scroll bars, buttons, sliders, the tab control and menu metrics.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "VizoFrameCaptionServices.h"
#include "VizoToolTipCtrl.h"
#include "VizoScrollBar.h"
#include "VizoDrawManager.h"

#include "WinStyles.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"

#include "VizoButton.h"
#include "VizoGroup.h"
#include "VizoPopupMenu.h"
#include "VizoSliderCtrl.h"
#include "VizoTasksPane.h"
#include "VizoTabCtrl.h"
#include "VizoToolTipParams.h"

#include "Brush.h"
#include "DC.h"
#include "Pen.h"
#include "WinControls.h"
#include "Wnd.h"

#include <algorithm>

namespace {

// All bits set, including the high byte that RGB leaves at 0, so it cannot collide with a colour
// built by RGB. Passed to DrawRect it leaves out the fill or the border; elsewhere it marks a
// colour that was not set.
constexpr COLORREF kNoControlColor = static_cast<COLORREF>(-1);

// Tells where subtle or fixed colours are to be avoided: on displays with at most 256 colours and
// in high contrast. The info sign and the slider's themed drawing depend on it.
BOOL IsLowColorOrHighContrast()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    return gd.m_nBitsPerPixel <= 8 || gd.IsHighContrastMode();
}

} // namespace

// FALSE says that nothing was erased here, so the background remains the caller's task.
BOOL CVizoVisualManager::OnEraseMDIClientArea(CDC* pDC, CRect rect)
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetPrintPreviewBackColor(CVizoPrintPreviewView* pView)
{
    return VIZOGetGlobalData().m_clrBarFace;
}

BOOL CVizoVisualManager::IsPrintPreviewPageShadow()
{
    return TRUE;
}

COLORREF CVizoVisualManager::GetPrintPreviewPageFrameColor(BOOL bActivePage)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    return bActivePage ? gd.m_clrHilite : gd.m_clrBarDkShadow;
}

// Overwrites the whole structure with a freshly constructed one, so settings the caller made
// beforehand are lost. Custom values must be set after this call.
BOOL CVizoVisualManager::GetToolTipParams(CVizoToolTipParams& params, CVizoToolTipCtrl* pToolTip)
{
    params = CVizoToolTipParams();
    return TRUE;
}

// clrText and clrLine go in and out: the caller must fill them with usable values first. Without a
// tooltip theme the method paints the system's tooltip background and leaves both as they were.
void CVizoVisualManager::OnFillToolTip(CDC* pDC, CVizoToolTipCtrl* pToolTip, CRect rect, COLORREF& clrText, COLORREF& clrLine)
{
    if (!pDC)
        return;
    if (!m_pfDrawThemeBackground || !m_hThemeToolTip) {
        // The brush from GetSysColorBrush belongs to the system and must not be deleted.
        // FromHandle only wraps it for the call.
        pDC->FillRect(rect, CBrush::FromHandle(::GetSysColorBrush(COLOR_INFOBK)));
        return;
    }
    const RECT r = rect;
    m_pfDrawThemeBackground(m_hThemeToolTip, pDC->GetSafeHdc(), 1 /* TTP_STANDARD */, 0, &r, nullptr);
    if (!m_pfGetThemeColor)
        return;
    // Colours the theme does not give keep the caller's values.
    COLORREF clr = 0;
    // Each colour is copied only after its own query succeeds, so one can come from the theme
    // while the other keeps the caller's value.
    if (SUCCEEDED(m_pfGetThemeColor(m_hThemeToolTip, 1, 0, 3803 /* TMT_TEXTCOLOR */, &clr)))
        clrText = clr;
    if (SUCCEEDED(m_pfGetThemeColor(m_hThemeToolTip, 1, 0, 3807 /* TMT_EDGEDKSHADOWCOLOR */, &clr)))
        clrLine = clr;
}

// The margin of 3 applies only while the tooltip window itself has a theme handle open. A null
// tooltip, one without a window, or a missing theme function gives no margin.
CSize CVizoVisualManager::GetToolTipMargin(CVizoToolTipCtrl* pToolTip)
{
    if (m_pfGetWindowTheme && pToolTip && pToolTip->GetSafeHwnd() && m_pfGetWindowTheme(pToolTip->GetSafeHwnd()))
        return CSize(3, 3);
    return CSize(0, 0);
}

void CVizoVisualManager::OnDrawDialogInfoSign(CDC* pDC, CRect rect, CWnd* pWnd)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clrFill = gd.m_clrBtnHilite;
    // The parent is asked for only if the window exists. Without one the colour is requested for a
    // null window.
    COLORREF clrLine = GetMainInstructionTextColor(pWnd && pWnd->GetSafeHwnd() ? pWnd->GetParent() : nullptr);
    COLORREF clrGlyph = clrLine;
    if (!IsLowColorOrHighContrast()) {
        clrFill = RGB(255, 255, 255);
        // The literal is in COLORREF order, blue in the high byte and red in the low one. 0xD7AF93
        // is therefore red 147, green 175, blue 215, a light blue, and 0xAD7F5A is the darker red
        // 90, green 127, blue 173.
        clrLine = 0xD7AF93;
        clrGlyph = 0xAD7F5A;
    }
    CVizoDrawManager dm(*pDC);
    dm.DrawEllipse(rect, clrFill, clrLine);
    // The glyph is laid out in scaled units below the top edge. At scale 1 in a square of 16, y0
    // is 1, the dot runs from 3 to 4 and the stem from 6 to 14.
    const int u1 = CVizoGlobalUtils::ScaleByDPI(1), u2 = CVizoGlobalUtils::ScaleByDPI(2);
    const int u3 = CVizoGlobalUtils::ScaleByDPI(3), u5 = CVizoGlobalUtils::ScaleByDPI(5);
    const int u10 = CVizoGlobalUtils::ScaleByDPI(10);
    const int x = rect.CenterPoint().x, y0 = rect.top + u1;
    dm.DrawLine(x, y0 + u2, x, y0 + u3, clrGlyph);
    // At 10 units of height or less there is no room for a stem below the dot, so only the dot is
    // drawn.
    if (rect.Height() > u10)
        dm.DrawLine(x, y0 + u5, x, rect.bottom - u2, clrGlyph);
}

// This default also switches off OnNcPaintThemedBorder, which returns FALSE at once unless the
// manager draws its own scroll bars.
BOOL CVizoVisualManager::IsOwnerDrawScrollBar()
{
    return FALSE;
}

void CVizoVisualManager::OnDrawScrollBarThumb(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    if (!pDC)
        return;
    // One state is chosen from three flags in a fixed order: disabled beats pressed, and pressed
    // beats highlighted. The arrow buttons and the track use the same order.
    const int nState = bDisabled ? 4 : bPressed ? 3 : bHighlighted ? 2 : 1;
    if (m_hThemeScrollBar && m_pfDrawThemeBackground) {
        const RECT r = rect;
        m_pfDrawThemeBackground(m_hThemeScrollBar, pDC->GetSafeHdc(), bHorizontal ? 2 : 3, nState, &r, nullptr);
        return;
    }
    // Without a theme a disabled bar shows no thumb at all, only the track. With a theme the
    // disabled thumb is drawn in state 4.
    if (bDisabled)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoDrawManager(*pDC).DrawRect(rect, bPressed ? gd.m_clrBarShadow : gd.m_clrBarFace,
                                    bPressed || bHighlighted ? gd.m_clrBarDkShadow : gd.m_clrBarShadow);
}

// bFirst means the arrow at the start of the bar, up or left. It is turned round for a mirrored
// horizontal bar before either drawing path uses it, so the themed state and the built-in glyph
// agree.
void CVizoVisualManager::OnDrawScrollBarArrowButton(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled)
{
    if (!pDC)
        return;
    // A right-to-left horizontal bar starts at the right.
    if (bHorizontal && pScrollBar && pScrollBar->GetSafeHwnd() && (pScrollBar->GetExStyle() & WS_EX_LAYOUTRTL))
        bFirst = !bFirst;
    const int s = bDisabled ? 4 : bPressed ? 3 : bHighlighted ? 2 : 1;
    if (m_hThemeScrollBar && m_pfDrawThemeBackground) {
        // The theme numbers its arrows in groups of four states: up 1 to 4, down 5 to 8, left 9 to
        // 12, right 13 to 16. A pressed right arrow is 3 + 4 + 8 = 15.
        const int nState = s + (bFirst ? 0 : 4) + (bHorizontal ? 8 : 0);
        const RECT r = rect;
        m_pfDrawThemeBackground(m_hThemeScrollBar, pDC->GetSafeHdc(), 1 /* SBP_ARROWBTN */, nState, &r, nullptr);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clrFill = bPressed ? gd.m_clrBarShadow : gd.m_clrBarFace;
    CVizoDrawManager(*pDC).DrawRect(rect, clrFill, bPressed || bHighlighted ? gd.m_clrBarDkShadow : gd.m_clrBarShadow);
    if (gd.m_bUseBuiltIn32BitIcons && gd.m_nBitsPerPixel >= 16) {
        int nImage = CVizoMenuImages::IdArrowUpLarge;
        if (bHorizontal)
            nImage = bFirst ? CVizoMenuImages::IdArrowPrev : CVizoMenuImages::IdArrowNext;
        else if (!bFirst)
            nImage = CVizoMenuImages::IdArrowDownLarge;
        // The glyph's state is derived from the fill actually used, which changes when the button
        // is pressed, so the arrow stays visible on both backgrounds.
        CVizoMenuImages::DrawCentered(pDC, nImage, rect,
                                      bDisabled ? CVizoMenuImages::ImageLtGray
                                                : CVizoMenuImages::GetStateByColor(clrFill, TRUE));
    } else
        CVizoDrawManager(*pDC).DrawLine(rect.left, rect.top, rect.right - 1, rect.bottom - 1, gd.m_clrBarText);
}

// Paints one of the two track parts, before or after the thumb. It returns 1 when it painted and 0
// only when there is no DC.
int CVizoVisualManager::OnFillScrollBarTrack(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal, BOOL bHighlighted, BOOL bPressed, BOOL bFirstPart, BOOL bDisabled)
{
    if (!pDC)
        return 0;
    const int nState = bDisabled ? 4 : bPressed ? 3 : bHighlighted ? 2 : 1;
    if (m_hThemeScrollBar && m_pfDrawThemeBackground) {
        // Parts 4 and 5 are the two ends of a horizontal track, 6 and 7 those of a vertical one.
        // The lower number of each pair is the part before the thumb.
        const int nPart = bHorizontal ? (bFirstPart ? 4 : 5) : (bFirstPart ? 6 : 7);
        const RECT r = rect;
        m_pfDrawThemeBackground(m_hThemeScrollBar, pDC->GetSafeHdc(), nPart, nState, &r, nullptr);
        return 1;
    }
    const COLORREF clrFace = VIZOGetGlobalData().m_clrBarFace;
    // The track must stand out from the face colour used for the thumb, so it is moved by 0.1 away
    // from it: darker if the face is very light, lighter otherwise.
    const COLORREF clr = CVizoDrawManager::IsVeryLightColor(clrFace) ? CVizoDrawManager::ColorMakeDarker(clrFace, 0.1)
                                                                    : CVizoDrawManager::ColorMakeLighter(clrFace, 0.1);
    CVizoDrawManager(*pDC).DrawRect(rect, clr, static_cast<COLORREF>(-1));
    return 1;
}

// Builds the face from the outside in: background, optional default frame, then two bevel rings.
// The text is not drawn; its colour is handed back through clrText.
BOOL CVizoVisualManager::OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText)
{
    if (!pDC)
        return FALSE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Without a window the four flags stay FALSE, and the result is a plain, enabled, raised
    // button.
    BOOL bDisabled = FALSE, bPressed = FALSE, bChecked = FALSE, bDefault = FALSE;
    if (pButton && pButton->GetSafeHwnd()) {
        bDisabled = !pButton->IsWindowEnabled();
        bPressed = pButton->IsPressed();
        bChecked = pButton->IsChecked();
        bDefault = pButton->IsDefaultButton(TRUE);
    }
    pDC->FillRect(rect, &gd.m_brBarFace);
    // The highlight must precede the frames, because it covers the whole rectangle and would
    // otherwise tint them.
    if (bChecked)
        CVizoDrawManager(*pDC).HighlightRect(rect);
    if (bDefault) {
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarDkShadow);
        // The default frame uses up one pixel all round, so the bevel moves inward instead of
        // painting over it.
        rect.DeflateRect(1, 1);
    }
    // Checked and pressed share the sunken bevel; only the highlight behind a checked button tells
    // them apart.
    if (bPressed || bChecked) {
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarHilite);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarLight);
    } else {
        pDC->Draw3dRect(rect, gd.m_clrBarLight, gd.m_clrBarDkShadow);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
    }
    clrText = bDisabled ? gd.m_clrGrayedText : gd.m_clrBarText;
    return TRUE;
}

BOOL CVizoVisualManager::IsButtonFocusDrawn(CVizoToolbarButton* pButton)
{
    return TRUE;
}

// A disabled window makes the link gray whether or not it is highlighted. A highlighted link
// borrows the colour for visited links, so it says nothing about whether the link was followed.
COLORREF CVizoVisualManager::GetLinkTextColor(CWnd* pWnd, BOOL bHighlighted)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pWnd && pWnd->GetSafeHwnd() && !pWnd->IsWindowEnabled())
        return gd.m_clrGrayedText;
    return bHighlighted ? gd.m_clrHotLinkVisitedText : gd.m_clrHotLinkNormalText;
}

COLORREF CVizoVisualManager::GetLinkButtonTextColor(CVizoButton* pButton, BOOL bHighlighted)
{
    return GetLinkTextColor(pButton, bHighlighted);
}

int CVizoVisualManager::GetButtonArrowImageState(CVizoToolbarButton* pButton, BOOL bHighlighted)
{
    return bHighlighted ? 1 : 0;
}

// The frame starts half a caption line below the top, so its upper edge runs through the middle of
// the text. The caption's area is cut out of the DC while the frame is drawn, then released for
// the caption itself.
void CVizoVisualManager::OnDrawGroupBox(CDC* pDC, CVizoGroup* pGroup, CRect rect, const CString& strText)
{
    if (!pDC || !pGroup)
        return;
    const CSize sizeText = pGroup->GetCaptionTextSize(pDC);
    const CSize sizeImage = pGroup->GetImageSize();
    // Without a caption the frame still sits half a line down.
    const int h = sizeText.cx == 0 && sizeText.cy == 0 ? pDC->GetTextExtent(L"A", 1).cy : sizeText.cy;

    CRect rectFrame(rect);
    rectFrame.top += h / 2;

    // Holds back one and a half line heights for the indent and the margins. With a width of 200
    // and h of 16, 200 - 24 = 176 remain for the text; a very narrow box gives 0 instead of a
    // negative width.
    const int nAvailable = std::max(0, static_cast<int>(rect.Width() - 3 * (h / 2)));
    // The caption begins half a line in and is a full line wider than its text: with h of 16 and a
    // text of 60 it runs from 8 to 76, which leaves a gap of 4 at each end.
    CRect rectCaption(rect.left + h / 2, rect.top, rect.left + std::min(static_cast<int>(sizeText.cx), nAvailable) + h,
                      rect.top + std::max(h, static_cast<int>(sizeImage.cy)));
    // Room for the image and a quarter line between it and the text: an image of 16 with h of 16
    // adds 4 + 16 = 20.
    if (sizeImage.cx > 0)
        rectCaption.right += h / 4 + sizeImage.cx;
    const BOOL bText = !strText.IsEmpty();
    // Excluding the area beforehand leaves the background under the caption untouched, so the
    // frame line does not have to be painted over afterwards.
    if (bText)
        pDC->ExcludeClipRect(rectCaption);

    if (m_pfDrawThemeBackground && m_hThemeButton && !pGroup->m_bOwnerDraw) {
        // A group without a window of its own cannot be asked for its state and counts as enabled.
        const BOOL bEnabled = !pGroup->GetSafeHwnd() || pGroup->IsWindowEnabled();
        const RECT r = rectFrame;
        m_pfDrawThemeBackground(m_hThemeButton, pDC->GetSafeHdc(), 4 /* BP_GROUPBOX */, bEnabled ? 1 : 2, &r,
                                nullptr);
    } else
        CVizoDrawManager(*pDC).DrawRect(rectFrame, kNoControlColor, VIZOGetGlobalData().m_clrBarDkShadow);

    if (bText) {
        // Clipping has to be lifted before OnDrawCaption, because the caption goes exactly where
        // drawing was excluded and would not appear otherwise.
        pDC->SelectClipRgn(nullptr);
        pGroup->OnDrawCaption(pDC, rectCaption, strText);
    }
}

BOOL CVizoVisualManager::HasOwnControlBorder(CWnd* pWnd)
{
    return FALSE;
}

// Draws nothing, which fits HasOwnControlBorder returning FALSE. A manager that answers TRUE there
// has to override this method too.
void CVizoVisualManager::OnDrawOwnControlBorder(CDC* pDC, CWnd* pWnd, CRect rect)
{
}

// Draws the channel first and then, if the slider has a selection range, the selected stretch on
// top of it.
void CVizoVisualManager::OnDrawSliderChannel(CDC* pDC, CVizoSliderCtrl* pSlider, BOOL bVertical, CRect rect, BOOL bOnGlass)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A channel only 1 or 2 pixels thick gains one pixel, so one of 2 becomes 3 and has a row of
    // its own between the two edge lines.
    if (bVertical && rect.Width() < 3)
        rect.right++;
    else if (!bVertical && rect.Height() < 3)
        rect.bottom++;

    if (m_hThemeTrack && m_pfDrawThemeBackground && !IsLowColorOrHighContrast()) {
        const RECT r = rect;
        m_pfDrawThemeBackground(m_hThemeTrack, pDC->GetSafeHdc(), bVertical ? 2 /* TKP_TRACKVERT */ : 1 /* TKP_TRACK */,
                                1, &r, nullptr);
    } else if (bOnGlass)
        CVizoDrawManager(*pDC).DrawRect(rect, kNoControlColor, gd.m_clrBarShadow);
    else
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);

    if (!pSlider || !pSlider->GetSafeHwnd() || !pSlider->HasSelectionRange())
        return;
    CRect rectSel = pSlider->GetSelectionRect();
    // With a round thumb the selection is drawn as the slider reports it. Otherwise it is narrowed
    // by a pixel on each side and cut to the channel's inside.
    if (!pSlider->m_bRoundThumb) {
        // Inside the channel's frame.
        if (bVertical) {
            rectSel.DeflateRect(1, 0);
            rectSel.top = std::max(rectSel.top, rect.top + 1);
            rectSel.bottom = std::min(rectSel.bottom, rect.bottom - 1);
        } else {
            rectSel.DeflateRect(0, 1);
            // Keeps the ends off the frame: in a channel from 10 to 110, a selection from 5 to 200
            // is cut to 11 to 109.
            rectSel.left = std::max(rectSel.left, rect.left + 1);
            rectSel.right = std::min(rectSel.right, rect.right - 1);
        }
    }
    // Insetting and clamping can leave nothing or even turn the rectangle inside out, as with a
    // selection that lies wholly outside the channel. Such a rectangle must not be drawn.
    if (!rectSel.IsRectEmpty())
        CVizoDrawManager(*pDC).DrawRect(rectSel, GetSliderChannelColor(pSlider, !pSlider->IsWindowEnabled()),
                                        kNoControlColor);
}

// Tries three forms in turn: the round thumb if the slider asks for it, then the theme, then a
// plain rectangle. The round form comes first, so a theme does not override it.
void CVizoVisualManager::OnDrawSliderThumb(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, BOOL bVertical, BOOL bTicksLeftTop, BOOL bTicksRightBottom, BOOL bOnGlass)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clrFill = GetSliderThumbColor(pSlider, bHighlighted, bPressed, bDisabled);
    const COLORREF clrBorder = GetSliderThumbBorderColor(pSlider, bHighlighted, bPressed, bDisabled);

    if (pSlider && pSlider->m_bRoundThumb) {
        // The diameter is the thumb's extent along the channel. The extent across it is replaced,
        // so the circle is centred on the channel whatever the rectangle's other side was.
        const int d = bVertical ? rect.Height() : rect.Width();
        // Below a radius of 6, rounded up, a circle would look ragged and a filled rectangle is
        // used. A diameter of 10 gives 5 and is filled; 11 gives 6 and is drawn as a circle.
        if ((d + 1) / 2 < 6) {
            pDC->FillSolidRect(rect, bDisabled ? gd.m_clrBarShadow : gd.m_clrHilite);
            return;
        }
        CRect rectCircle(rect);
        if (bVertical) {
            rectCircle.left = rect.CenterPoint().x - d / 2;
            rectCircle.right = rectCircle.left + d;
        } else {
            rectCircle.top = rect.CenterPoint().y - d / 2;
            rectCircle.bottom = rectCircle.top + d;
        }
        CVizoDrawManager(*pDC).DrawEllipse(rectCircle, clrFill, clrBorder);
        return;
    }

    if (m_hThemeTrack && m_pfDrawThemeBackground && !IsLowColorOrHighContrast()) {
        int nPart;
        // The thumb points towards its ticks. With ticks on both sides it has no point, and with
        // none it takes the same part as ticks on the right or below.
        if (bTicksLeftTop && bTicksRightBottom)
            nPart = bVertical ? 6 /* TKP_THUMBVERT */ : 3 /* TKP_THUMB */;
        else if (bTicksLeftTop)
            nPart = bVertical ? 7 /* TKP_THUMBLEFT */ : 5 /* TKP_THUMBTOP */;
        else
            nPart = bVertical ? 8 /* TKP_THUMBRIGHT */ : 4 /* TKP_THUMBBOTTOM */;
        const int nState = bDisabled ? 5 : bPressed ? 3 : bHighlighted ? 2 : 1;
        const RECT r = rect;
        m_pfDrawThemeBackground(m_hThemeTrack, pDC->GetSafeHdc(), nPart, nState, &r, nullptr);
        return;
    }

    // The centre is taken before the inset. The thumb then becomes twice as long across the
    // channel as along it: a vertical slider's thumb 10 high shrinks to 8 and becomes 16 wide
    // about the same centre.
    const CPoint c = rect.CenterPoint();
    if (bVertical) {
        rect.DeflateRect(2, 1);
        rect.left = c.x - rect.Height();
        rect.right = c.x + rect.Height();
    } else {
        rect.DeflateRect(1, 2);
        rect.top = c.y - rect.Width();
        rect.bottom = c.y + rect.Width();
    }
    CVizoDrawManager(*pDC).DrawRect(rect, clrFill, clrBorder);
}

void CVizoVisualManager::OnDrawSliderTicks(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bMajorTick)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A missing slider, or one without a window, counts as enabled.
    const BOOL bDisabled = pSlider && pSlider->GetSafeHwnd() && !pSlider->IsWindowEnabled();
    COLORREF clr;
    if (bMajorTick)
        clr = bDisabled ? gd.m_clrBtnShadow : gd.m_clrBtnDkShadow;
    else
        clr = bDisabled ? gd.m_clrGrayedText : m_clrSliderTic;
    // A mark one pixel across is its own outline: one fill instead of four.
    if ((rect.Width() == 1 && rect.Height() > 0) || (rect.Height() == 1 && rect.Width() > 0))
        pDC->FillSolidRect(rect, clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

// Draws either a plain block or a right-angled triangle whose slanted side depends on the
// orientation and on bFirstSide. Both use m_clrSliderPointer, and neither has an outline.
void CVizoVisualManager::OnDrawSliderPointerThumb(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bFirstSide, BOOL bVertical, BOOL bBlock)
{
    if (!pDC)
        return;
    if (bBlock) {
        CVizoDrawManager(*pDC).DrawRect(rect, m_clrSliderPointer, kNoControlColor);
        return;
    }
    POINT pts[3];
    if (bVertical && bFirstSide)
        pts[0] = {rect.left, rect.top}, pts[1] = {rect.right, rect.bottom}, pts[2] = {rect.right, rect.top};
    else if (bVertical)
        pts[0] = {rect.left, rect.top}, pts[1] = {rect.left, rect.bottom}, pts[2] = {rect.right, rect.top};
    else if (bFirstSide)
        pts[0] = {rect.right, rect.top - 1}, pts[1] = {rect.right, rect.bottom}, pts[2] = {rect.left - 1, rect.bottom};
    else
        pts[0] = {rect.left, rect.top - 1}, pts[1] = {rect.right + 1, rect.bottom}, pts[2] = {rect.left, rect.bottom};
    CBrush br(m_clrSliderPointer);
    CBrush* pOldBrush = pDC->SelectObject(&br);
    // Polygon outlines with the selected pen, so the null pen is needed to get the fill alone.
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    pDC->Polygon(pts, 3);
    // The brush is a local object and must be out of the DC before it is destroyed at the end of
    // the method.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

// Looks for the colour in a fixed order: gray when disabled, then the slider's own selection
// colour, then the progress bar theme, and last the system highlight.
COLORREF CVizoVisualManager::GetSliderChannelColor(CVizoSliderCtrl* pSlider, BOOL bDisabled)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bDisabled)
        return gd.m_clrBarShadow;
    if (pSlider && pSlider->GetSafeHwnd() && pSlider->m_clrSelection != kNoControlColor)
        return pSlider->m_clrSelection;
    if (m_hThemeProgress && m_pfGetThemeColor) {
        // Starts from the marker value, so a theme call that succeeds without giving a colour
        // still falls through to the highlight.
        COLORREF clr = kNoControlColor;
        if (SUCCEEDED(m_pfGetThemeColor(m_hThemeProgress, 3, 0, 3821 /* TMT_FILLCOLORHINT */, &clr)) &&
            clr != kNoControlColor)
            return clr;
    }
    return gd.m_clrHilite;
}

// Fill and border are chosen by two methods that must agree on the states. When disabled both
// return the same shadow colour, so the border disappears into the thumb.
COLORREF CVizoVisualManager::GetSliderThumbColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bDisabled)
        return gd.m_clrBarShadow;
    if (bHighlighted || bPressed)
        return GetHighlightGradientColor();
    return gd.m_clrHilite;
}

COLORREF CVizoVisualManager::GetSliderThumbBorderColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bDisabled)
        return gd.m_clrBarShadow;
    return bHighlighted || bPressed ? gd.m_clrHilite : gd.m_clrBarDkShadow;
}

UINT CVizoVisualManager::GetExplorerNavButtonsImageId(BOOL bLarge)
{
    return bLarge ? 17114 : 17110;
}

UINT CVizoVisualManager::GetExplorerNavFrameImageId(BOOL bLarge)
{
    return bLarge ? 17115 : 17111;
}

int CVizoVisualManager::GetExplorerNavHistoryButtonImageState(BOOL bHighlighted, BOOL bDisabled)
{
    if (!bDisabled)
        return bHighlighted ? 5 : 0;
    // The darkness of the theme is asked of the active manager, and it matters only for a disabled
    // button. An enabled one gets 5 or 0 in light and dark themes alike.
    return GetActive()->IsDarkTheme() ? 4 : 1;
}

BOOL CVizoVisualManager::OnPrepareExplorerNavImages(CVizoToolBarImages* pImages, CSize sizeImage)
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetTabCtrlBackgroundColor(CVizoTabCtrl* pTab)
{
    return GetSeparatorColor();
}

COLORREF CVizoVisualManager::GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab)
{
    return VIZOGetGlobalData().m_clrBarWindow;
}

// The colour follows what lies behind the text. An idle tab of the normal style shows the parent
// dialog's text colour, while a selected or hot one uses the bar's text colour.
COLORREF CVizoVisualManager::GetTabCtrlTabTextColor(CVizoTabCtrl* pTab, BOOL bSelected, BOOL bHot)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Without a window the style is 0, which stands for the normal tabs at the top.
    const DWORD dwStyle = pTab && pTab->GetSafeHwnd() ? pTab->GetStyle() : 0;
    if (dwStyle & TCS_BUTTONS)
        return (bSelected || bHot) && gd.IsHighContrastMode() ? gd.m_clrTextHilite : gd.m_clrBarText;
    if (!bSelected && !bHot)
        return GetDialogTextColor(pTab && pTab->GetSafeHwnd() ? pTab->GetParent() : nullptr);
    return gd.m_clrBarText;
}

// Selected and pressed tabs are drawn sunken, with a double edge. Others are raised, or, if bFlat
// is set, left without background and edge.
void CVizoVisualManager::OnDrawTabCtrlTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot, BOOL bPressed, BOOL bFlat)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bSelected || bPressed) {
        if (gd.IsHighContrastMode())
            pDC->FillRect(rect, &gd.m_brHilite);
        else
            pDC->FillSolidRect(rect, gd.m_clrBarHilite);
        // The edges come after the fill, which covers their pixels. The second one lies a pixel
        // further in, which gives the sunken look its depth.
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarLight);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarLight);
    } else if (!bFlat) {
        pDC->FillRect(rect, &gd.m_brBarFace);
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarDkShadow);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
    } else {
        // Flat and idle: only a separator at the right edge.
        pDC->Draw3dRect(CRect(rect.right - 2, rect.top + 1, rect.right, rect.bottom - 1), gd.m_clrBarShadow,
                        gd.m_clrBarHilite);
    }
}

void CVizoVisualManager::OnFillTabCtrlActiveTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected)
{
    // The colour comes from GetTabCtrlActiveTabColor, so an override of that method is enough to
    // recolour the active tab.
    if (pDC && bSelected)
        pDC->FillSolidRect(rect, GetTabCtrlActiveTabColor(pTab));
}

// Draws with the pen the caller has selected and returns the result of the last LineTo, which is
// nonzero on success. Without a DC it returns 0.
int CVizoVisualManager::OnDrawTabCtrlTabBorder(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot,
                                               BOOL bPressed, BOOL bMultiLine)
{
    if (!pDC)
        return 0;
    const DWORD dwStyle = pTab && pTab->GetSafeHwnd() ? pTab->GetStyle() : 0;
    const BOOL bMirror = (dwStyle & TCS_BOTTOM) != 0; // TCS_RIGHT is the same bit
    // Three sides, open towards the control's body.
    POINT pts[4];
    // The side left open depends on where the tabs are: the bottom for tabs on top, the top for
    // tabs below, the right for tabs on the left, the left for tabs on the right.
    if (!(dwStyle & TCS_VERTICAL)) {
        if (!bMirror)
            pts[0] = {rect.left, rect.bottom - 1}, pts[1] = {rect.left, rect.top}, pts[2] = {rect.right, rect.top},
            pts[3] = {rect.right, rect.bottom - 1};
        else
            pts[0] = {rect.left, rect.top}, pts[1] = {rect.left, rect.bottom}, pts[2] = {rect.right, rect.bottom},
            pts[3] = {rect.right, rect.top};
    } else {
        if (!bMirror)
            pts[0] = {rect.right - 1, rect.top}, pts[1] = {rect.left, rect.top}, pts[2] = {rect.left, rect.bottom},
            pts[3] = {rect.right - 1, rect.bottom};
        else
            pts[0] = {rect.left, rect.top}, pts[1] = {rect.right, rect.top}, pts[2] = {rect.right, rect.bottom},
            pts[3] = {rect.left, rect.bottom};
    }
    // The points are joined in order, and the side between the last and the first is never drawn.
    // LineTo leaves out its end pixel, but the next line starts there, so the corners are closed.
    pDC->MoveTo(pts[0]);
    pDC->LineTo(pts[1]);
    pDC->LineTo(pts[2]);
    return pDC->LineTo(pts[3]);
}

// Looks at the window itself and then at its parent, no further up. The first popup menu found
// gives the style; without one the result is 0, the same as for a menu whose style is 0.
int CVizoVisualManager::GetOwnerPopupMenuStyle(CWnd* pWnd)
{
    for (int i = 0; pWnd && i < 2; i++, pWnd = pWnd->GetSafeHwnd() ? pWnd->GetParent() : nullptr) {
        if (CVizoPopupMenu* pMenu = DYNAMIC_DOWNCAST(CVizoPopupMenu, pWnd))
            return pMenu->m_nStyle;
    }
    return 0;
}

int CVizoVisualManager::GetMenuImageMargin()
{
    return 2;
}

COLORREF CVizoVisualManager::GetShadowWndColor()
{
    return m_clrShadowWnd;
}

int CVizoVisualManager::GetFrameShadowDepth(BOOL bActive)
{
    return bActive ? m_nFrameShadowDepthActive : m_nFrameShadowDepthInactive;
}

CRect CVizoVisualManager::GetMenuItemPadding()
{
    // The rectangle is used as four separate distances, not as a position: 2 left, 1 above, 0
    // right and 2 below. Its width and height have no meaning.
    return CRect(2, 1, 0, 2);
}

int CVizoVisualManager::GetSubMenuOffset()
{
    return 1;
}

BOOL CVizoVisualManager::IsLook2000Allowed()
{
    return TRUE;
}

int CVizoVisualManager::GetCustomizeButtonMargin()
{
    return CVizoGlobalUtils::ScaleByDPI(2);
}

BOOL CVizoVisualManager::IsOffsetPressedButton()
{
    return TRUE;
}

BOOL CVizoVisualManager::IsMenuAttachedToButton()
{
    return m_bMenuAttachedToButton;
}

int CVizoVisualManager::GetPopupMenuBorderSize()
{
    return m_nPopupMenuBorderSize;
}

int CVizoVisualManager::GetShowAllMenuItemHeight(CDC* pDC, CSize size)
{
    // The glyph's height plus three scaled units above and below: a glyph of 9 at scale 1 gives 6
    // + 9 = 15.
    return 2 * CVizoGlobalUtils::ScaleByDPI(3) + CVizoMenuImages::GetImageSize().cy;
}

int CVizoVisualManager::OnDrawShowAllMenuItem(CDC* pDC, CRect rect, int /*state*/)
{
    if (pDC)
        CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowShowAll, rect);
    return 0;
}

BOOL CVizoVisualManager::IsButtonDisabledTextEmbossed()
{
    return TRUE;
}

// TRUE needs a valid window whose caption is registered as a ribbon caption. Even then the answer
// is FALSE while desktop composition is on outside Windows 10.
BOOL CVizoVisualManager::IsFrameRibbonCaption(CWnd* pFrameWnd)
{
    if (!pFrameWnd || !pFrameWnd->GetSafeHwnd())
        return FALSE;
    if (!VizoFrameCaptionNeighbour::Get().IsRibbonCaption(pFrameWnd))
        return FALSE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Composition must be reported both by the global data and by this manager. If either says no,
    // the ribbon caption stands.
    if (gd.IsDwmCompositionEnabled() && IsDwmCompositionEnabled() && !gd.m_bIsWindows10)
        return FALSE;
    return TRUE;
}

void CVizoVisualManager::SetFrameActiveState(CWnd* pFrameWnd, BOOL bActive)
{
    if (!pFrameWnd || !pFrameWnd->GetSafeHwnd())
        return;
    // The state must be stored before the message goes out. SendMessage returns only after the
    // frame has handled WM_NCPAINT, so a repaint that reads the map would otherwise still find the
    // old value.
    m_ActivateFlag.SetAt(pFrameWnd->GetSafeHwnd(), bActive);
    pFrameWnd->SendMessage(WM_NCPAINT, 0, 0);
}
