// The VS2012 family's docking panes and what surrounds them: accent-filled
// active captions with a dotted gripper after the title, flat caption
// buttons, accent strips on auto-hide buttons, mini frames, sliders, the
// caption (message) bar, the Outlook bar and the tasks pane background.
#include "VizoVisualManagerVS2019.h"

#include "VizoAutoHideButton.h"
#include "VizoBaseToolBar.h"
#include "VizoCaptionBar.h"
#include "VizoCaptionButton.h"
#include "VizoDockingControlBar.h"
#include "VizoDrawManager.h"
#include "VizoGlobalUtils.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoMiniFrameWnd.h"
#include "VizoSlider.h"
#include "VizoSplitterWnd.h"
#include "VizoTasksPane.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarButton.h"

#include "DC.h"
#include "Pen.h"
#include "MDIFrameWnd.h"

#include <algorithm>

namespace {

// Marks "no colour given". A COLORREF built by RGB() has a zero top byte, so an all-ones value
// cannot collide with a real colour. Test for it before handing a colour to GDI.
constexpr COLORREF kPaneNone = static_cast<COLORREF>(-1);
// One bit per side. The slider and strip code test these with &, while BuildTabOutline masks all
// four and compares for equality, so a combination of sides counts there as no match.
constexpr DWORD kPaneLeft = 0x1000;
constexpr DWORD kPaneTop = 0x2000;
constexpr DWORD kPaneRight = 0x4000;
constexpr DWORD kPaneBottom = 0x8000;
constexpr UINT kPaneChecked = 0x10000;  // TBBS_CHECKED
constexpr UINT kPanePressed = 0x20000;  // TBBS_PRESSED
constexpr UINT kPaneDisabled = 0x40000; // TBBS_DISABLED
// The strip is 6 pixels thick and stops 3 pixels short of both ends of the button's edge. A
// left-side button of 20 by 80 gets a strip from x 0 to 6 and y 3 to 77.
constexpr int kPaneStripWidth = 6;
constexpr int kPaneStripInset = 3;
// A gripper needs at least this much room after the caption text.
constexpr int kPaneGripperRoom = 11;

// Decides between black and white text on a fill. All three channels must exceed the limit, so
// with a limit of 100 a fill of RGB(0, 122, 204) fails on red and gets white text, while RGB(200,
// 210, 220) gets black.
BOOL Vs12AllBytesAbove(COLORREF clr, int nLimit)
{
    return GetRValue(clr) > nLimit && GetGValue(clr) > nLimit && GetBValue(clr) > nLimit;
}

} // namespace

// Light and dark styles in colour mode draw panes themselves; the blue
// style and the fallback keep the VS2010 (or VS2005) look.
BOOL CVizoVisualManagerVS2012::IsFlatPaneStyle() const
{
    // In colour mode this is the exact opposite of the blue test. Overrides that ask it pass blue
    // and reduced colour to a base class, whereas those that test IsReducedColorMode() alone also
    // handle blue themselves.
    return !IsReducedColorMode() && m_Style != VS2012_Blue;
}

// Paints the caption background and returns the colour its text needs, so fill and text colour
// have to be changed together.
COLORREF CVizoVisualManagerVS2012::OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect)
{
    if (!IsFlatPaneStyle() || !pDC)
        return CVizoVisualManagerVS2010::OnFillDockingBarCaption(pDC, pBar, bActive, rect);
    const COLORREF clrText = bActive ? GetAccentContrastTextColor() : VIZOGetGlobalData().m_clrBarText;
    // The test has to come before the rectangle is grown: a caption of zero height would otherwise
    // become one row high and be painted. The caller still gets a usable text colour.
    if (rect.IsRectEmpty())
        return clrText;
    // Covers one pixel row below the rectangle passed in. The rectangle is a by-value copy, so the
    // caller's own stays as it was.
    rect.bottom++;
    if (bActive) {
        pDC->FillRect(rect, &m_brAccent);
        return GetAccentContrastTextColor();
    }
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return VIZOGetGlobalData().m_clrBarText;
}

// Draws the title, then fills the room after it with a dotted gripper. The blue style passes
// through here for its text and leaves before the gripper; reduced colour goes to the base class
// entirely.
void CVizoVisualManagerVS2012::OnDrawDockingBarCaptionText(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive,
                                                           const CString& strText, CRect rect)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawDockingBarCaptionText(pDC, pBar, bActive, strText, rect);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    // 1.
    long long xGripper = rect.left;
    // With no text the gripper starts at the left edge of the caption.
    if (!strText.IsEmpty()) {
        CString str = strText;
        pDC->DrawText(str, rect, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
        // Measures the whole title, not the shortened one DrawText may have shown. A title too
        // long for the caption therefore puts the gripper start beyond the right edge, the
        // remaining room turns negative and no gripper is drawn.
        const CSize sizeText = pDC->GetTextExtent(strText);
        // Leaves a gap of half the text height. In a caption from 0 to 200, a title of 80 by 14
        // gives 80 + 7 = 87 and leaves 113 pixels, enough for a gripper; a title 185 wide gives
        // 192 and leaves 8, less than the 11 required. The sum is 64-bit so that it cannot
        // overflow.
        xGripper = static_cast<long long>(rect.left) + sizeText.cx + sizeText.cy / 2;
    }
    // 2.
    if (static_cast<long long>(rect.right) - xGripper < kPaneGripperRoom || m_Style == VS2012_Blue)
        return;
    // 3.
    CRect rectGripper = rect;
    // The narrowing loses nothing, because the check above has already placed xGripper at least 11
    // pixels left of rect.right.
    rectGripper.left = static_cast<int>(xGripper);
    if (bActive) {
        // The dots sit on the accent fill, so their colour depends on it: the dark style, or a
        // light accent in either style, takes the accent text colour, and the light style with a
        // darker accent takes the accent highlight.
        const COLORREF clrDots = (m_Style == VS2012_Dark || m_bLightAccent) ? m_clrAccentText : m_clrAccentHighlight;
        DrawGripperDots(pDC, rectGripper, TRUE, pBar, clrDots, m_clrAccent);
    } else {
        OnDrawBarGripper(pDC, rectGripper, TRUE, pBar);
    }
}

// Fills the button background by state, then hands the glyph to OnDrawCaptionButtonIcon. The
// fallback names the VS2005 class, and a qualified call is not dispatched virtually, so it runs
// that class's version and not a VS2010 one.
void CVizoVisualManagerVS2012::OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal,
                                                   BOOL bMaximised, BOOL bDisabled, int nImageID)
{
    if (!IsFlatPaneStyle() || !pDC || !pButton) {
        CVizoVisualManagerVS2005::OnDrawCaptionButton(pDC, pButton, bActive, bHorizontal, bMaximised, bDisabled, nImageID);
        return;
    }
    const BOOL bDark = m_Style == VS2012_Dark;
    const CRect rect = pButton->GetRect();
    if (rect.IsRectEmpty())
        return;
    const BOOL bPressed = pButton->IsPressed();
    // A button whose menu is open counts as highlighted, so it keeps its fill after the pointer
    // has moved off to the menu.
    const BOOL bHighlighted = pButton->IsHighlighted() || pButton->m_bDroppedDown;
    // Disabled buttons are not hot, but a disabled button that reports itself pressed still gets
    // the weaker of the two fills below.
    const BOOL bHot = bHighlighted && !bDisabled;
    if (!rect.IsRectEmpty() && (bPressed || bHot)) {
        if (!bActive) {
            // On an inactive caption the accent is kept for a button both pressed and hot. Pressed
            // with the pointer elsewhere, or merely hot, gives the plain highlight.
            pDC->FillRect(rect, bPressed && bHot ? &m_brAccent : &m_highlightBrush);
        } else {
            // The active caption is already accent-filled, so the button needs a different colour
            // to stand out. Dark and light styles use the same two accent shades with their roles
            // swapped between "pressed and hot" and the weaker states.
            COLORREF clr;
            if (bPressed && bHot)
                clr = bDark ? m_clrAccentHighlight : m_clrAccentText;
            else
                clr = bDark ? m_clrAccentText : m_clrAccentHighlight;
            pDC->FillSolidRect(rect, clr);
        }
    }
    // An image id of -1 asks the button for its own icon. If that is -1 too there is no glyph, but
    // the state fill above has already been painted.
    const int nImage = nImageID != -1 ? nImageID : pButton->GetIconID(bHorizontal, bMaximised);
    if (nImage == -1)
        return;
    const CSize sizeImage = CVizoMenuImages::GetImageSize();
    // Centres the glyph: in a 15-pixel button a 9-pixel glyph starts 3 pixels in. When the glyph
    // is the larger one the offset turns negative and it starts outside the button, which is why
    // the clip below is needed.
    const CPoint ptImage(rect.left + (rect.Width() - sizeImage.cx) / 2, rect.top + (rect.Height() - sizeImage.cy) / 2);
    // A glyph larger than the button stays inside it.
    const int nSaved = pDC->SaveDC();
    // Narrows the clip that is already there instead of replacing it, so limits set by the caller
    // still hold.
    pDC->IntersectClipRect(rect);
    OnDrawCaptionButtonIcon(pDC, pButton, nImage, bActive, bDisabled, ptImage);
    // Gives the DC back its former clip. Without this, whatever is drawn next would be confined to
    // this button.
    pDC->RestoreDC(nSaved);
}

// Picks the glyph shade that fits the background OnDrawCaptionButton has just painted; the
// caption's active flag arrives here as bOnHighlight. Change the fills there and the choices here
// together.
void CVizoVisualManagerVS2012::OnDrawCaptionButtonIcon(CDC* pDC, CVizoCaptionButton* pButton, int nImageID,
                                                       BOOL bOnHighlight, BOOL bDisabled, CPoint ptImage)
{
    if (!IsFlatPaneStyle() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawCaptionButtonIcon(pDC, pButton, nImageID, bOnHighlight, bDisabled, ptImage);
        return;
    }
    const BOOL bDark = m_Style == VS2012_Dark;
    const BOOL bPressed = pButton && pButton->IsPressed();
    const BOOL bHighlighted = pButton && pButton->IsHighlighted();
    const BOOL bActive = bOnHighlight;
    CVizoMenuImages::IMAGE_STATE state;
    // Disabled is tested first, so it overrides active, pressed and highlighted alike.
    if (bDisabled) {
        state = CVizoMenuImages::ImageGray;
    } else if (!bActive && (!(bPressed && bHighlighted) || bDark)) {
        // Reached on inactive captions. A light-style button that is pressed and highlighted is
        // left out, because its background is then the accent and it needs the accent glyphs
        // below; the dark style keeps light grey in that state too.
        state = bDark ? CVizoMenuImages::ImageLtGray : CVizoMenuImages::ImageBlack;
    } else {
        // Glyphs on an accent background: a light accent takes a black variant until the button is
        // pressed, and the remaining cases take white.
        state = m_bLightAccent && !bPressed ? CVizoMenuImages::ImageBlack2 : CVizoMenuImages::ImageWhite;
        // Corrects the choice above for the dark style with a light accent on an active caption.
        // Idle would have been ImageBlack2 and pressed ImageWhite, and both become ImageBlack;
        // highlighted but not pressed keeps ImageBlack2.
        if (bDark && m_bLightAccent && bActive && !(bHighlighted && !bPressed))
            state = CVizoMenuImages::ImageBlack;
    }
    CVizoMenuImages::Draw(pDC, nImageID, ptImage, state);
}

COLORREF CVizoVisualManagerVS2012::GetCaptionBarTextColor(CVizoCaptionBar* pBar)
{
    if (!IsFlatPaneStyle())
        return CVizoVisualManagerVS2010::GetCaptionBarTextColor(pBar);
    return VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManagerVS2012::OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect)
{
    // A caption bar with a background colour of its own keeps the XP drawing, so an application's
    // chosen colour is not covered by the theme's.
    if (!IsFlatPaneStyle() || !pDC || (pBar && pBar->m_clrBarBackground != kPaneNone)) {
        CVizoVisualManagerXP::OnDrawCaptionBarInfoArea(pDC, pBar, rect);
        return;
    }
    pDC->FillRect(rect, &m_barBackBrush);
    pDC->Draw3dRect(rect, m_menuBorderColor, m_menuBorderColor);
}

void CVizoVisualManagerVS2012::OnDrawCaptionBarBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, COLORREF clrBorder,
                                                      BOOL bFlat)
{
    // The flat version applies when the caller leaves the border colour open and the bar is not a
    // dialog control. An explicit colour has to reach the base class, since nothing below would
    // use it.
    if (!IsFlatPaneStyle() || !pDC || clrBorder != kPaneNone || (pBar && pBar->IsDialogControl())) {
        CVizoVisualManagerVS2010::OnDrawCaptionBarBorder(pDC, pBar, rect, clrBorder, bFlat);
        return;
    }
    // "Border" here means filling the whole rectangle with the bar's background and drawing no
    // line. Anything painted inside the rectangle beforehand is covered, so this has to come
    // before the bar's content.
    const COLORREF clrOwn = pBar ? pBar->m_clrBarBackground : kPaneNone;
    if (clrOwn != kPaneNone)
        pDC->FillSolidRect(rect, clrOwn);
    else
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
}

// Paints the button background and returns the text colour to go with it. Disabled is checked
// first, then pressed, then highlighted, so a button both pressed and highlighted looks pressed.
COLORREF CVizoVisualManagerVS2012::OnFillCaptionBarButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed,
                                                          BOOL bHighlighted,
                                                                  BOOL bDisabled, BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    if (!IsFlatPaneStyle() || !pDC)
        return CVizoVisualManagerXP::OnFillCaptionBarButton(pDC, pBar, rect, bPressed, bHighlighted,
                bDisabled, bHasDropDownArrow, bIsSysButton);
    // Nothing is painted and the "no colour" marker is returned, so the result must be checked
    // before it is used as a text colour.
    if (bDisabled)
        return kPaneNone;
    if (bPressed) {
        FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
        // The colour tested here and the brush used in the fill must describe the same shade, or
        // the text may lose its contrast.
        return Vs12AllBytesAbove(m_highlightPressedColor, 100) ? RGB(0, 0, 0) : RGB(255, 255, 255);
    }
    if (bHighlighted) {
        FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
        return Vs12AllBytesAbove(m_highlightColor, 100) ? RGB(0, 0, 0) : RGB(255, 255, 255);
    }
    // In message bar mode an idle button is left unpainted and the bar's own background shows
    // through.
    if (!pBar || !pBar->m_bIsMessageBarMode)
        pDC->FillRect(rect, &m_barBackBrush);
    return VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManagerVS2012::OnDrawCaptionBarButtonBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed,
                                                            BOOL bHighlighted,
                                                                    BOOL bDisabled, BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    if (!IsFlatPaneStyle() || !pDC) {
        CVizoVisualManagerXP::OnDrawCaptionBarButtonBorder(pDC, pBar, rect, bPressed, bHighlighted,
                bDisabled, bHasDropDownArrow, bIsSysButton);
        return;
    }
    // The special border needs pressed and highlighted together and a theme that defines a pressed
    // border colour. Otherwise the dark shadow frame below is used, for disabled buttons as well.
    if (bPressed && bHighlighted && m_pressedBorderColor != kPaneNone) {
        pDC->Draw3dRect(rect, m_pressedBorderColor, m_pressedBorderColor);
        return;
    }
    const COLORREF clr = VIZOGetGlobalData().m_clrBarDkShadow;
    pDC->Draw3dRect(rect, clr, clr);
}

void CVizoVisualManagerVS2012::OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnFillOutlookButton(pDC, rect, bHighlighted, bPressed, clrText);
        return;
    }
    // Done before the blue check on purpose or not, the order matters: the blue style's base call
    // receives the shortened rectangle, while the reduced-colour call above gets the full one.
    rect.bottom--;
    if (m_Style == VS2012_Blue) {
        CVizoVisualManagerVS2010::OnFillOutlookButton(pDC, rect, bHighlighted, bPressed, clrText);
        return;
    }
    if (bPressed) {
        pDC->FillRect(rect, &m_brAccent);
        // clrText is an output, so a new branch must set it before returning or the caller keeps
        // its old value.
        clrText = GetAccentContrastTextColor();
        return;
    }
    pDC->FillRect(rect, bHighlighted ? &m_barBackBrush : &VIZOGetGlobalData().m_brBarFace);
    clrText = VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManagerVS2012::OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManager2003::OnDrawOutlookButtonBorder(pDC, rect, bHighlighted, bPressed);
        return;
    }
    // Follows the row OnFillOutlookButton leaves out, so in light and dark styles the frame lies
    // on the edge of the filled area. Blue keeps the full rectangle and its frame runs one row
    // below the fill.
    if (m_Style != VS2012_Blue)
        rect.bottom--;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clr = bHighlighted && bPressed ? gd.m_clrBarHilite : gd.m_clrBarShadow;
    pDC->Draw3dRect(rect, clr, clr);
}

void CVizoVisualManagerVS2012::OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText)
{
    if (!IsFlatPaneStyle() || !pDC) {
        CVizoVisualManagerVS2010::OnFillOutlookBarCaption(pDC, rect, clrText);
        return;
    }
    // Set before the empty check so that the caller has a valid text colour even when there is
    // nothing to paint.
    clrText = VIZOGetGlobalData().m_clrBarText;
    if (rect.IsRectEmpty())
        return;
    // Extends the fill one row up and one column to the right. It follows the empty check, because
    // growing an empty rectangle first could make it paintable.
    rect.top--;
    rect.right++;
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
}

void CVizoVisualManagerVS2012::OnDrawOutlookBarFrame(CDC* pDC, CRect rect)
{
    // In colour mode, blue included, no frame is drawn at all.
    if (IsReducedColorMode())
        CVizoVisualManagerVS2010::OnDrawOutlookBarFrame(pDC, rect);
}

COLORREF CVizoVisualManagerVS2012::OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bLast)
{
    // The base class does the painting in all styles. What follows merely replaces the returned
    // colour for the light style, so the call must stay even though its result may be dropped.
    const COLORREF clr = CVizoVisualManagerVS2010::OnDrawOutlookPageButton(pDC, rect, bHighlighted, bPressed, bLast);
    if (IsReducedColorMode() || m_Style != VS2012_Light)
        return clr;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return bHighlighted && bPressed ? gd.m_clrBarHilite : gd.m_clrBarText;
}

COLORREF CVizoVisualManagerVS2012::OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive)
{
    if (!IsFlatPaneStyle() || !pDC)
        return CVizoVisualManagerVS2010::OnFillMiniFrameCaption(pDC, rect, pFrameWnd, bActive);
    // The hosted bar decides the look: a floating toolbar keeps the plain bar face even when
    // active, so the accent is left to other active frames. A missing frame or bar counts as "not
    // a toolbar".
    CWnd* pBar = pFrameWnd ? pFrameWnd->GetControlBar() : nullptr;
    if (!bActive || (pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoBaseToolBar)))) {
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
        return VIZOGetGlobalData().m_clrBarText;
    }
    pDC->FillRect(rect, &m_brAccent);
    return GetAccentContrastTextColor();
}

void CVizoVisualManagerVS2012::OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth,
                                                     int nBorderHeight)
{
    if (!IsFlatPaneStyle() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawMiniFrameBorder(pDC, pFrameWnd, rect, nBorderWidth, nBorderHeight);
        return;
    }
    // Without a frame window the border is drawn as inactive: bar face with a dark outline. The
    // outline has to follow the fill, which would otherwise cover it.
    if (!pFrameWnd || !pFrameWnd->IsActive()) {
        const COLORREF clr = VIZOGetGlobalData().m_clrBarDkShadow;
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
        pDC->Draw3dRect(rect, clr, clr);
    } else if (m_bLightAccent) {
        // With a light accent the highlight shade replaces the accent itself, so an active border
        // differs from the caption fill in OnFillMiniFrameCaption.
        pDC->FillSolidRect(rect, m_clrAccentHighlight);
    } else {
        pDC->FillRect(rect, &m_brAccent);
    }
    // Removes the DC's clip region altogether, including one set by the caller. It must stay after
    // the fills: they cover the whole rectangle, and a clip still in force is what can keep them
    // out of the middle.
    pDC->SelectClipRgn(nullptr);
}

void CVizoVisualManagerVS2012::OnFillTasksPaneBackground(CDC* pDC, CRect rect)
{
    // The brush may not have been created, and filling with a null handle would paint nothing, so
    // the base class takes over in that case. The blue style uses this brush as well.
    if (IsReducedColorMode() || !pDC || !m_brDialogBackground.GetSafeHandle()) {
        CVizoVisualManagerVS2010::OnFillTasksPaneBackground(pDC, rect);
        return;
    }
    pDC->FillRect(rect, &m_brDialogBackground);
}

void CVizoVisualManagerVS2012::OnDrawDockingSlider(CDC* pDC, CVizoSlider* pSlider, CRect rect, BOOL bLines)
{
    if (!IsFlatPaneStyle() || !pDC || rect.IsRectEmpty()) {
        CVizoVisualManagerVS2010::OnDrawDockingSlider(pDC, pSlider, rect, bLines);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Without a slider the shape decides, and a square counts as horizontal.
    const BOOL bHorizontal = pSlider ? pSlider->IsHorizontal() : rect.Width() >= rect.Height();
    // With no slider the alignment is 0, which puts the line below on the top or left edge.
    const DWORD dwAlign = pSlider ? pSlider->GetCurrentAlignment() : 0;
    if (bLines) {
        // CDC::FillRect takes a non-const brush pointer but does not modify the brush, so the cast
        // is harmless here.
        pDC->FillRect(rect, const_cast<CBrush*>(&gd.m_brBarFace));
        if (bHorizontal) {
            // Bottom and right are exclusive in a CRect, hence the -1: a bottom-aligned slider
            // from y 100 to 104 gets its line at 103, its last visible row. Other horizontal
            // alignments use the first row.
            const int y = (dwAlign & kPaneBottom) ? rect.bottom - 1 : rect.top;
            pDC->FillSolidRect(rect.left, y, rect.Width(), 1, m_clrEditBorder);
        } else {
            const int x = (dwAlign & kPaneRight) ? rect.right - 1 : rect.left;
            pDC->FillSolidRect(x, rect.top, 1, rect.Height(), m_clrEditBorder);
        }
        return;
    }
    if (bHorizontal) {
        pDC->FillSolidRect(rect, gd.m_clrBarShadow);
        return;
    }
    pDC->FillRect(rect, const_cast<CBrush*>(&gd.m_brBarFace));
    // A short raised mark at the top of a vertical slider, level with the
    // pane captions.
    CRect rectMark = rect;
    const int xCentre = rect.CenterPoint().x;
    // Two pixels around the centre, held within the slider. From x 0 to 5 the centre is 2 and the
    // mark covers 1 to 3; on a slider one pixel wide it shrinks to 0 to 1.
    rectMark.left = std::max(rect.left, xCentre - 1);
    rectMark.right = std::min(rect.right, xCentre + 1);
    // The mark ends 10 pixels below the height of a small caption, or at the slider's end if that
    // comes first. The sum is 64-bit so that it cannot wrap before the minimum is taken.
    rectMark.bottom = std::min<long long>(rect.bottom, static_cast<long long>(rect.top) + ::GetSystemMetrics(SM_CYSMCAPTION) + 10);
    if (!rectMark.IsRectEmpty()) {
        CVizoDrawManager dm(*pDC);
        dm.Fill4ColorsGradient(rectMark, gd.m_clrBarShadow, gd.m_clrBarFace, gd.m_clrBarFace, gd.m_clrBarShadow, FALSE);
    }
}

void CVizoVisualManagerVS2012::OnDrawSplitterBar(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect)
{
    CWnd* pParent = pSplitterWnd ? pSplitterWnd->GetParent() : nullptr;
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawSplitterBar(pDC, pSplitterWnd, rect);
        return;
    }
    // A splitter inside a control bar takes the docking area background, so it blends with the
    // panes around it; any other splitter, or one without a parent, gets a flat shadow colour.
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar)))
        OnFillDockingAreaBackground(pDC, rect, pParent);
    else
        pDC->FillSolidRect(rect, VIZOGetGlobalData().m_clrBarShadow);
}

// Draws no border: it works out a strip along one edge of the button and lets
// OnFillAutoHideButtonStrip colour it.
void CVizoVisualManagerVS2012::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize,
                                                          CVizoAutoHideButton* pButton)
{
    if (IsReducedColorMode() || !pDC || !pButton) {
        CVizoVisualManagerVS2010::OnDrawAutoHideButtonBorder(pDC, rect, rectBorderSize, pButton);
        return;
    }
    // Sides are tested in the order left, right, bottom, and whatever remains is treated as top,
    // so a side value with none of these bits still gets a strip.
    const DWORD dwSide = pButton->GetSide();
    CRect rectStrip = rect;
    if (dwSide & kPaneLeft) {
        // The minimum keeps the strip inside buttons narrower than 6 pixels; the other sides do
        // the same with their own edge.
        rectStrip.right = std::min<long long>(rect.right, static_cast<long long>(rect.left) + kPaneStripWidth);
        rectStrip.DeflateRect(0, kPaneStripInset);
    } else if (dwSide & kPaneRight) {
        rectStrip.left = std::max<long long>(rect.left, static_cast<long long>(rect.right) - kPaneStripWidth);
        rectStrip.DeflateRect(0, kPaneStripInset);
    } else if (dwSide & kPaneBottom) {
        rectStrip.top = std::max<long long>(rect.top, static_cast<long long>(rect.bottom) - kPaneStripWidth);
        rectStrip.DeflateRect(kPaneStripInset, 0);
    } else {
        rectStrip.bottom = std::min<long long>(rect.bottom, static_cast<long long>(rect.top) + kPaneStripWidth);
        rectStrip.DeflateRect(kPaneStripInset, 0);
    }
    // Taking 3 pixels off both ends leaves nothing of an edge 6 pixels long or shorter, and such a
    // strip is skipped.
    if (!rectStrip.IsRectEmpty())
        OnFillAutoHideButtonStrip(pDC, rectStrip, pButton);
}

COLORREF CVizoVisualManagerVS2012::GetAutoHideButtonTextColor(CVizoToolbarButton* pButton)
{
    if (!IsFlatPaneStyle())
        return CVizoVisualManagerVS2010::GetAutoHideButtonTextColor(pButton);
    // The auto-hide bar passes its button's highlight through the toolbar
    // button it draws with.
    return pButton && pButton->m_bHot ? m_clrAccentText : VIZOGetGlobalData().m_clrBarText;
}

int CVizoVisualManagerVS2012::GetOutlookWndMargin()
{
    return 8;
}

int CVizoVisualManagerVS2012::GetAutoHideButtonMargin()
{
    return 8;
}

int CVizoVisualManagerVS2012::GetSmartDockingTheme()
{
    // The flat themes chosen below depend on alpha blending support in the system; without it the
    // base class picks the theme.
    if (IsReducedColorMode() || !VIZOGetGlobalData().m_bIsOSAlphaBlendingSupport)
        return CVizoVisualManagerVS2010::GetSmartDockingTheme();
    return m_Style == VS2012_Blue ? 3 : 4;
}

BOOL CVizoVisualManagerVS2012::OnEraseMDIClientArea(CDC* pDC, CRect rect)
{
    CWnd* pMain = AfxGetMainWnd();
    // This painting is limited to applications whose main window is an MDI frame. AfxGetMainWnd
    // may return null, so that is tested before IsKindOf.
    if (!IsFlatPaneStyle() || !pDC || !pMain || !pMain->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return CVizoVisualManagerVS2010::OnEraseMDIClientArea(pDC, rect);
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return TRUE;
}

// Produces the tab's outline as an open path whose missing side is the one named by dwAlignment.
// The shape is built once in a "top" position and then mapped to the real side; the new array
// replaces what pPoints held and belongs to the caller.
int CVizoVisualManagerVS2012::BuildTabOutline(CRect rect, DWORD dwAlignment, std::unique_ptr<POINT[]>& pPoints)
{
    // As the VS2005 outline (same edge adjustment, working rectangle and
    // mapping back) but square: an open rectangle of four points.
    DWORD dwSide = kPaneTop;
    // Equality means that exactly one side bit must be set. With none or several the outline stays
    // that of a top tab.
    for (DWORD d : {kPaneLeft, kPaneTop, kPaneRight, kPaneBottom})
        if ((dwAlignment & (kPaneLeft | kPaneTop | kPaneRight | kPaneBottom)) == d)
            dwSide = d;
    // Left and top tabs lose one pixel on the edge opposite their open side; right and bottom tabs
    // keep their full size.
    if (dwSide == kPaneLeft)
        rect.right--;
    else if (dwSide == kPaneTop)
        rect.bottom--;
    const CRect rectOrigin = rect;
    const BOOL bLying = dwSide == kPaneLeft || dwSide == kPaneRight;
    // Side tabs are worked out lying down, with width and height swapped and the corner at 0,0.
    // Top and bottom tabs already lie flat and keep their real coordinates, which is why their
    // mapping below adds no origin.
    const CRect rectWork = bLying ? CRect(0, 0, rect.Height(), rect.Width()) : rect;
    const int right = rectWork.right - 1;
    // Runs down the left, along the bottom and up the right, leaving the top open.
    const POINT shape[] = {
        {rectWork.left, rectWork.top}, {rectWork.left, rectWork.bottom}, {right, rectWork.bottom}, {right, rectWork.top}};
    constexpr int nPoints = 4;
    pPoints = std::make_unique<POINT[]>(nPoints);
    for (int i = 0; i < nPoints; i++) {
        const POINT& pt = shape[i];
        switch (dwSide) {
        // For a left tab of (0, 0, 20, 60), the trim gives right = 19 and the working rectangle is
        // 60 by 19. The points (0,0), (0,19), (59,19), (59,0) become (0,0), (19,0), (19,59),
        // (0,59), open along x = 0.
        case kPaneLeft: pPoints[i] = {rectOrigin.left + pt.y, rectOrigin.top + pt.x}; break;
        case kPaneRight: pPoints[i] = {rectOrigin.right - pt.y, rectOrigin.top + pt.x}; break;
        // Mirrors top and bottom, so the opening moves to the lower edge: with top 0 and bottom
        // 20, y 0 becomes 20 and y 20 becomes 0.
        case kPaneBottom: pPoints[i] = {pt.x, rectWork.top + rectWork.bottom - pt.y}; break;
        default: pPoints[i] = pt; break;
        }
    }
    return nPoints;
}

void CVizoVisualManagerVS2012::OnFillDockingAreaBackground(CDC* pDC, CRect rect, CWnd* pWnd)
{
    // As with the tasks pane, a brush without a handle sends the call to the base class. Splitters
    // inside control bars are painted through here as well.
    if (IsReducedColorMode() || !pDC || !m_brDockPattern.GetSafeHandle()) {
        CVizoVisualManagerVS2010::OnFillDockingAreaBackground(pDC, rect, pWnd);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    pDC->FillRect(rect, &m_brDockPattern);
}

void CVizoVisualManagerVS2012::OnFillAutoHideButtonStrip(CDC* pDC, CRect rect, CVizoAutoHideButton* pButton)
{
    if (!pDC || rect.IsRectEmpty())
        return;
    // A missing button is drawn with the ordinary strip colour.
    pDC->FillSolidRect(rect, pButton && pButton->IsHot() ? m_clrAutoHideButtonStripActive : m_clrAutoHideButtonStrip);
}

// ---- the tasks pane and the tool box ----

void CVizoVisualManagerVS2012::OnDrawTasksGroupCaption(CDC* pDC, CVizoTasksPaneGroup* pGroup, BOOL bHighlighted,
                                                       BOOL bSelected, BOOL bCanCollapse)
{
    if (IsReducedColorMode() || !pDC || !pGroup) {
        CVizoVisualManagerXP::OnDrawTasksGroupCaption(pDC, pGroup, bHighlighted, bSelected, bCanCollapse);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoTasksPane* pPane = pGroup->m_pPane;
    const CRect rectGroup = pGroup->m_rect;
    if (rectGroup.IsRectEmpty())
        return;
    // From here on the DC's mode, text colour and font are changed and put back at the end. A
    // return added in between would have to restore them too; the empty check above comes first
    // for that reason.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->GetTextColor();
    CFont* pOldFont = pDC->SelectObject(&gd.m_fontRegular);

    COLORREF clrText;
    const BOOL bToolBox = pPane && pPane->IsKindOf(RUNTIME_CLASS(CVizoToolBoxEx));
    if (bToolBox) {
        // A tool box page paints its own background and returns the matching text colour. It
        // counts as focused when the tool box has the focus and this group is the selected one.
        clrText = OnFillToolBoxPageCaption(pDC, rectGroup, pGroup, !pGroup->m_bIsCollapsed, bHighlighted,
                                           static_cast<CVizoToolBoxEx*>(pPane)->m_bFocused && bSelected);
    } else {
        pDC->FillRect(rectGroup, bHighlighted ? &m_highlightBrush : &m_brDialogBackground);
        clrText = GetDialogTextColor(pPane);
    }
    // A metric of -1 means the pane has not set one, and the manager's default offset applies.
    int xText = rectGroup.left + (pPane && pPane->m_anMetrics[4] != -1 ? pPane->m_anMetrics[4]
                                                                                    : m_nGroupCaptionHorzOffset);
    if (pGroup->m_hIcon || bToolBox) {
        const int nBox = CVizoGlobalUtils::ScaleByDPI(9);
        // Centres the box vertically; its bottom is a placeholder until the next line. With nBox
        // at 9, a group from y 0 to 24 has its centre at 12, so the box runs from 8 to 17.
        CRect rectBox(rectGroup.left + 6, rectGroup.CenterPoint().y - nBox / 2, rectGroup.left + 6 + nBox, 0);
        rectBox.bottom = rectBox.top + nBox;
        OnDrawExpandCollapseBox(pDC, rectBox, !pGroup->m_bIsCollapsed, clrText);
        // Keeps the caption at least 6 pixels clear of the box: a group at x 0 with a 9-pixel box
        // ends the box at 15 and starts the text at 21 or later.
        xText = std::max(xText, rectBox.right + 6);
    }
    // The icon is dropped in narrow groups: one 16 pixels wide needs a group wider than 32.
    if (bCanCollapse && pGroup->m_hIcon && rectGroup.Width() > 2 * pGroup->m_sizeIcon.cx)
        OnDrawTasksGroupIcon(pDC, pGroup, xText, bHighlighted, bSelected, bCanCollapse);

    // Starts from the colour that suits the background. A special group may replace it with its
    // own, if set; other groups in a plain tasks pane use the hot text colour, and tool box pages
    // keep the matching one.
    COLORREF clrCaption = clrText;
    if (pGroup->m_bIsSpecial) {
        const COLORREF clrOwn = bHighlighted ? pGroup->m_clrTextHot : pGroup->m_clrText;
        if (clrOwn != kPaneNone)
            clrCaption = clrOwn;
    } else if (!bToolBox) {
        clrCaption = m_hotTextColor;
    }
    CRect rectText = rectGroup;
    rectText.left = xText;
    pDC->SetTextColor(clrCaption);
    CString strName = pGroup->m_strName;
    pDC->DrawText(strName, rectText, DT_VCENTER | DT_SINGLELINE);
    // The DC must not keep the shared font selected, so the previous one goes back in before
    // returning.
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nOldMode);
}

void CVizoVisualManagerVS2012::OnDrawTask(CDC* pDC, CVizoTasksPaneTask* pTask, CVizoToolBarImages* pImages, BOOL bHighlighted, BOOL bSelected)
{
    if (IsReducedColorMode() || !pDC || !pTask) {
        CVizoVisualManagerXP::OnDrawTask(pDC, pTask, pImages, bHighlighted, bSelected);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const CRect rectTask = pTask->m_rect;
    if (pTask->m_bIsSeparator) {
        CPen* pOldPen = pDC->SelectObject(&m_separatorPen);
        const int y = rectTask.CenterPoint().y;
        pDC->MoveTo(rectTask.left, y);
        pDC->LineTo(rectTask.right, y);
        pDC->SelectObject(pOldPen);
        return;
    }
    // A task without a group has no pane, so the pane tests below allow for null and fall back to
    // defaults without wrapping.
    CVizoTasksPane* pPane = pTask->m_pGroup ? pTask->m_pGroup->m_pPane : nullptr;
    CRect rectText = rectTask;
    if (pTask->m_nIcon >= 0 && pImages && pImages->GetImageSize().cx > 0) {
        const CSize sizeIcon = pImages->GetImageSize();
        const BOOL bWrap = pPane && (pTask->m_uiCommandID ? pPane->m_bWrapTasks : pPane->m_bWrapLabels);
        // Wrapped text starts at the top, so the icon stays level with its first line. Otherwise
        // it is centred: 16 pixels in a 20-pixel row start 2 down, and the max keeps a taller icon
        // from starting above the row.
        const int yIcon = bWrap ? rectTask.top : rectTask.top + std::max(0, (rectTask.Height() - sizeIcon.cy) / 2);
        pImages->Draw(pDC, rectTask.left, yIcon, pTask->m_nIcon);
        const int nGap = pPane && pPane->m_anMetrics[9] != -1 ? pPane->m_anMetrics[9]
                                                                       : CVizoGlobalUtils::ScaleByDPI(9);
        rectText.left += sizeIcon.cx + nGap;
    }
    // A command id of 0 marks a label. The difference decides which wrap setting applies, whether
    // bold is honoured, and whether the disabled and hot colours can be used.
    const BOOL bCommand = pTask->m_uiCommandID != 0;
    CFont* pFont = &gd.m_fontRegular;
    // Bold applies to labels and wins over highlighting; a highlighted command, or a label that is
    // not bold, is underlined.
    if (!bCommand && pTask->m_bIsBold)
        pFont = &gd.m_fontBold;
    else if (bHighlighted)
        pFont = &gd.m_fontUnderline;
    COLORREF clrText = bHighlighted && pTask->m_clrTextHot != kPaneNone ? pTask->m_clrTextHot : pTask->m_clrText;
    // Reached when the task sets no colour of its own. A colour that is set therefore wins even
    // for a disabled command.
    if (clrText == kPaneNone) {
        if (bCommand && !pTask->m_bEnabled)
            clrText = GetDisabledTextColor();
        else if (bCommand && bHighlighted)
            clrText = m_hotTextColor;
        else
            clrText = GetDialogTextColor(pPane);
    }
    const BOOL bWrap = pPane && (bCommand ? pPane->m_bWrapTasks : pPane->m_bWrapLabels);
    CString strText = pTask->m_strName;
    UINT nFormat = 0;
    if (bWrap) {
        nFormat = DT_WORDBREAK;
    } else {
        // Line breaks are removed, not replaced by spaces, so "One\r\nTwo" is shown as "OneTwo".
        // This works on a copy and leaves the task's name untouched.
        strText.Remove(L'\n');
        strText.Remove(L'\r');
        nFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    }
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    CFont* pOldFont = pDC->SelectObject(pFont);
    pDC->DrawText(strText, rectText, nFormat);
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

BOOL CVizoVisualManagerVS2012::OnFillToolBoxButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    if (!IsFlatPaneStyle() || !pDC || !pButton)
        return CVizoVisualManager2003::OnFillToolBoxButton(pDC, rect, pButton);
    const UINT nStyle = pButton->m_nStyle;
    // Checked is tested before hot, so a checked button looks the same with or without the pointer
    // over it.
    if (nStyle & kPaneChecked) {
        if (nStyle & kPanePressed)
            pDC->FillRect(rect, &m_brAccentHighlight);
        else
            pDC->FillSolidRect(rect, m_Style == VS2012_Dark ? VIZOGetGlobalData().m_clrBarLight
                                                            : VIZOGetGlobalData().m_clrBarShadow);
    } else if (pButton->m_bHot) {
        pDC->FillRect(rect, &m_highlightBrush);
    }
    // Also returned when nothing was painted: an idle button leaves the page background as it is.
    return TRUE;
}

BOOL CVizoVisualManagerVS2012::OnDrawToolBoxButtonBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    // This override serves the blue style alone; light and dark go to the 2003 version along with
    // reduced colour.
    if (IsReducedColorMode() || m_Style != VS2012_Blue || !pDC || !pButton)
        return CVizoVisualManager2003::OnDrawToolBoxButtonBorder(pDC, rect, pButton);
    if ((pButton->m_nStyle & kPaneChecked) && (pButton->m_nStyle & kPanePressed))
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
    return TRUE;
}

COLORREF CVizoVisualManagerVS2012::GetToolBoxButtonTextColor(CVizoToolbarButton* pButton)
{
    if (IsReducedColorMode() || !pButton)
        return CVizoVisualManager::GetToolBoxButtonTextColor(pButton);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const UINT nStyle = pButton->m_nStyle;
    if (nStyle & kPaneDisabled)
        return gd.m_clrGrayedText;
    // Checked and pressed together is the state OnFillToolBoxButton paints with the accent
    // highlight in light and dark styles, so the text colour depends on how light the accent is.
    // Blue falls through to the normal bar text.
    if ((nStyle & kPaneChecked) && (nStyle & kPanePressed)) {
        if (m_Style == VS2012_Dark)
            return m_bLightAccent ? RGB(10, 10, 10) : gd.m_clrBarText;
        if (m_Style == VS2012_Light)
            return m_bLightAccent ? gd.m_clrBarText : gd.m_clrBarHilite;
    }
    return gd.m_clrBarText;
}

// Paints a tool box page caption by state and returns a text colour that contrasts with the fill.
// It does not check for reduced colour; OnDrawTasksGroupCaption has done that before calling.
COLORREF CVizoVisualManagerVS2012::OnFillToolBoxPageCaption(CDC* pDC, CRect rect, CVizoTasksPaneGroup* pGroup,
                                                            BOOL bExpanded, BOOL bHot, BOOL bFocused)
{
    (void)pGroup;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!pDC || rect.IsRectEmpty())
        return gd.m_clrBarText;
    // The tests are ordered: expanded and hot first, then expanded without focus. What reaches the
    // third is expanded with focus or collapsed and hot, and a collapsed idle page is left
    // unpainted.
    if (bExpanded && bHot) {
        if (m_Style == VS2012_Blue) {
            FillAreaWithBrush(pDC, rect, &m_highlightCheckedBrush, nullptr);
            pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
            return gd.m_clrBarText;
        }
        pDC->FillRect(rect, &m_brAccentHighlight);
        // The contrast is computed from a colour while the fill uses a brush, so the two members
        // must stay the same shade. The same goes for the highlight pair below.
        return CVizoDrawManager::GetContrastTextColor(m_clrAccentHighlight);
    }
    if (bExpanded && !bFocused) {
        const COLORREF clr = m_Style == VS2012_Dark ? gd.m_clrBarLight : gd.m_clrBarShadow;
        pDC->FillSolidRect(rect, clr);
        return CVizoDrawManager::GetContrastTextColor(clr);
    }
    if (bExpanded || bHot) {
        pDC->FillRect(rect, &m_highlightBrush);
        return CVizoDrawManager::GetContrastTextColor(m_highlightColor);
    }
    return gd.m_clrBarText;
}

// ---- VS2019: the blue style's own pane fills ----

BOOL CVizoVisualManagerVS2019::IsBlueColorMode() const
{
    // The overrides below handle this mode themselves and pass the others to the VS2013 class.
    return !IsReducedColorMode() && m_Style == VS2012_Blue;
}

COLORREF CVizoVisualManagerVS2019::OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect)
{
    if (!IsBlueColorMode() || !pDC)
        return CVizoVisualManagerVS2013::OnFillDockingBarCaption(pDC, pBar, bActive, rect);
    // The active caption takes the active tab's colour with normal bar text, the inactive one the
    // blue caption colour with white. The glyph shades in OnDrawCaptionButtonIcon have to suit
    // these two backgrounds.
    if (bActive) {
        pDC->FillSolidRect(rect, m_clrBlueTabActive);
        return VIZOGetGlobalData().m_clrBarText;
    }
    pDC->FillSolidRect(rect, m_clrBlueCaption);
    return RGB(255, 255, 255);
}

void CVizoVisualManagerVS2019::OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal,
                                                   BOOL bMaximised, BOOL bDisabled, int nImageID)
{
    if (!IsBlueColorMode() || !pDC || !pButton) {
        CVizoVisualManagerVS2013::OnDrawCaptionButton(pDC, pButton, bActive, bHorizontal, bMaximised, bDisabled, nImageID);
        return;
    }
    // No fill: only the glyph, centred.
    const int nImage = nImageID != -1 ? nImageID : pButton->GetIconID(bHorizontal, bMaximised);
    if (nImage == -1)
        return;
    const CRect rect = pButton->GetRect();
    const CSize sizeImage = CVizoMenuImages::GetImageSize();
    const CPoint ptImage(rect.left + (rect.Width() - sizeImage.cx) / 2, rect.top + (rect.Height() - sizeImage.cy) / 2);
    OnDrawCaptionButtonIcon(pDC, pButton, nImage, bActive, bDisabled, ptImage);
}

void CVizoVisualManagerVS2019::OnDrawCaptionButtonIcon(CDC* pDC, CVizoCaptionButton* pButton, int nImageID,
                                                       BOOL bOnHighlight, BOOL bDisabled, CPoint ptImage)
{
    if (!IsBlueColorMode() || !pDC) {
        CVizoVisualManagerVS2013::OnDrawCaptionButtonIcon(pDC, pButton, nImageID, bOnHighlight, bDisabled, ptImage);
        return;
    }
    const BOOL bPressed = pButton && pButton->IsPressed();
    const BOOL bHighlighted = pButton && pButton->IsHighlighted();
    CVizoMenuImages::IMAGE_STATE state;
    // Off the highlight, glyphs are light grey and turn white under the pointer. On it they are
    // dark grey when idle and black when either highlighted or pressed; both together give
    // ImageBlack2, on an active or inactive caption.
    if (bDisabled)
        state = CVizoMenuImages::ImageGray;
    else if (!bOnHighlight && !(bPressed && bHighlighted))
        state = bHighlighted ? CVizoMenuImages::ImageWhite : CVizoMenuImages::ImageLtGray;
    else if (bHighlighted)
        state = bPressed ? CVizoMenuImages::ImageBlack2 : CVizoMenuImages::ImageBlack;
    else
        state = bPressed ? CVizoMenuImages::ImageBlack : CVizoMenuImages::ImageDkGray;
    CVizoMenuImages::Draw(pDC, nImageID, ptImage, state);
}

void CVizoVisualManagerVS2019::OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText)
{
    if (!IsBlueColorMode() || !pDC) {
        CVizoVisualManagerVS2013::OnFillOutlookButton(pDC, rect, bHighlighted, bPressed, clrText);
        return;
    }
    // Pressed wins over highlighted, and the whole rectangle is filled, with no row left out as in
    // the VS2012 version.
    pDC->FillRect(rect, bPressed ? &m_highlightCheckedBrush
                        : bHighlighted ? &m_highlightBrush
                                       : &VIZOGetGlobalData().m_brBarFace);
    clrText = VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManagerVS2019::OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive)
{
    if (!IsBlueColorMode() || !pDC)
        return CVizoVisualManagerVS2013::OnFillMiniFrameCaption(pDC, rect, pFrameWnd, bActive);
    CWnd* pBar = pFrameWnd ? pFrameWnd->GetControlBar() : nullptr;
    // Same rule as the VS2012 caption: floating toolbars keep the inactive look even when their
    // frame is active.
    if (!bActive || (pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoBaseToolBar)))) {
        pDC->FillSolidRect(rect, m_clrBlueCaption);
        return RGB(255, 255, 255);
    }
    pDC->FillSolidRect(rect, m_clrBlueTabActive);
    return VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManagerVS2019::OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth,
                                                     int nBorderHeight)
{
    if (!IsBlueColorMode() || !pDC) {
        CVizoVisualManagerVS2013::OnDrawMiniFrameBorder(pDC, pFrameWnd, rect, nBorderWidth, nBorderHeight);
        return;
    }
    const COLORREF clr = VIZOGetGlobalData().m_clrBarDkShadow;
    // The frame window is not consulted, so active and inactive frames get the same border. The
    // fill goes first so that the outline stays visible on top of it.
    pDC->FillSolidRect(rect, m_clrBlueCaption);
    pDC->Draw3dRect(rect, clr, clr);
    // Clears the DC's clip region as the VS2012 version does, and for the same reason must remain
    // the last step.
    pDC->SelectClipRgn(nullptr);
}
