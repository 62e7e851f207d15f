// The Office 2013 and 2016 looks of edits, combo boxes and scroll bars, and
// the content colours: one-pixel gray frames, flat scroll bars whose track
// and thumb follow the look.
#include "VizoVisualManager2016.h"

#include "VizoButton.h"
#include "VizoColorSets.h"
#include "VizoItemColorSet.h"
#include "VizoLinkButton.h"
#include "VizoDrawManager.h"
#include "VizoEdit.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoScrollBar.h"
#include "VizoSpinButtonCtrl.h"
#include "VizoToolbarButton.h"

#include "Brush.h"
#include "DC.h"
#include "Pen.h"

namespace {

// Passed as the frame colour where a rectangle is to be filled without a frame.
constexpr COLORREF kCtlNone = static_cast<COLORREF>(-1);

// Fills and frames in one call. Empty rectangles are dropped here, so the scroll-bar code can pass
// what is left of a very small bar without checking it.
void DrawCtlRect(CDC* pDC, const CRect& rect, COLORREF clrFill, COLORREF clrFrame)
{
    if (rect.IsRectEmpty())
        return;
    CVizoDrawManager dm(*pDC);
    dm.DrawRect(rect, clrFill, clrFrame);
}

// The same colour on both sides turns the 3D rectangle into a plain one-pixel frame. The inside is
// not painted, so the field already drawn there stays.
void FrameCtlRect(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (!rect.IsRectEmpty())
        pDC->Draw3dRect(rect, clr, clr);
}

// The arrow glyph of a scroll-bar button; right-to-left bars swap the two
// horizontal arrows.
int ScrollArrowImage(CVizoScrollBar* pScrollBar, BOOL bHorizontal, BOOL bFirst)
{
    // A vertical pair does not depend on the reading direction, so the window is not asked.
    if (!bHorizontal)
        return bFirst ? 24 : 13;
    const BOOL bRtl = pScrollBar && pScrollBar->GetSafeHwnd() && (pScrollBar->GetExStyle() & WS_EX_LAYOUTRTL);
    // The && makes bRtl 0 or 1, so it can be compared with bFirst as long as that is TRUE or
    // FALSE. Left to right the first button gets 21 and the last 20; right to left the first gets
    // 20 and the last 21.
    return (bFirst != bRtl) ? 21 : 20;
}

} // namespace

// ---- Office 2013 ----

void CVizoVisualManager2013::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                                               CVizoToolbarComboBoxButton* pButton)
{
    // Without a device context, or in fallback mode, the call goes on unchanged to the class
    // below, before any colour of this look is used. The other drawing overrides here begin with
    // the same test, some with further conditions.
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnDrawComboBorder(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    // The frame sits one pixel inside the control: a rectangle of 100 by 20 at the origin is
    // framed from 1,1 to 99,19. The rectangle is a copy, so the caller's stays as it was. Dropped
    // and highlighted boxes look like plain ones.
    rect.DeflateRect(1, 1);
    FrameCtlRect(pDC, rect, bDisabled ? m_clrEditBorderDisabled : m_clrEditBorder);
}

void CVizoVisualManager2013::OnDrawEditBoxBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, BOOL bHighlighted)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnDrawEditBoxBorder(pDC, rect, pButton, bHighlighted);
        return;
    }
    // Without a button the box counts as enabled. Unlike the combo border, this frame lies on the
    // outer edge of the rectangle.
    const BOOL bDisabled = pButton && (pButton->m_nStyle & TBBS_VIZO_DISABLED);
    FrameCtlRect(pDC, rect, bDisabled ? m_clrEditBorderDisabled : m_clrEditBorder);
}

void CVizoVisualManager2013::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped,
                                                   BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    // Disabled buttons and drawing on glass are also left to the class below, so the colours
    // chosen next need no disabled case.
    if (!pDC || IsFallback() || bDisabled || CVizoVisualManager::IsDrawOnGlass()) {
        CVizoVisualManagerVS2012::OnDrawComboDropButton(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    // Dropped is tested before highlighted, so an open list keeps the pressed colour while the
    // mouse is over its button. The arrow's state is then picked from this fill; a new fill colour
    // brings its own arrow along.
    const COLORREF clrFill = bDropped ? m_highlightPressedColor : (bHighlighted ? m_highlightColor : m_clrComboField);
    DrawCtlRect(pDC, rect, clrFill, kCtlNone);
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rect, CVizoMenuImages::GetStateByColor(clrFill));
}

void CVizoVisualManager2013::OnDrawScrollBarThumb(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal,
                                                  BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnDrawScrollBarThumb(pDC, pScrollBar, rect, bHorizontal, bHighlighted, bPressed, bDisabled);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bWhite = m_Style == Office2013_White;
    // Pressed and disabled share one fill. Highlighting changes only the frame, so a thumb that is
    // pressed and highlighted shows both.
    const COLORREF clrFill = (bPressed || bDisabled) ? (bWhite ? gd.m_clrBarShadow : gd.m_clrBarDkShadow) : gd.m_clrBarLight;
    const COLORREF clrFrame = bHighlighted ? gd.m_clrBarDkShadow : (bWhite ? m_separatorColor : m_menuBorderColor);
    DrawCtlRect(pDC, rect, clrFill, clrFrame);
}

void CVizoVisualManager2013::OnDrawScrollBarArrowButton(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect,
                                                        BOOL bHorizontal, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                                        BOOL bDisabled)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnDrawScrollBarArrowButton(pDC, pScrollBar, rect, bHorizontal, bHighlighted, bPressed,
                                                             bFirst, bDisabled);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clrFill = (bPressed || bDisabled) ? gd.m_clrBarShadow : gd.m_clrBarLight;
    COLORREF clrFrame = kCtlNone;
    // A disabled button loses its frame altogether, even when it is also highlighted; otherwise
    // the frame follows the same rule as the thumb's.
    if (!bDisabled)
        clrFrame = bHighlighted ? gd.m_clrBarDkShadow : (m_Style == Office2013_White ? m_separatorColor : m_menuBorderColor);
    DrawCtlRect(pDC, rect, clrFill, clrFrame);
    CVizoMenuImages::IMAGE_STATE state;
    // In a dark theme the arrow is fixed by the disabled flag alone; in the other themes an
    // enabled button takes an arrow that goes with its fill.
    if (bDisabled)
        state = IsDarkTheme() ? CVizoMenuImages::ImageDkGray : CVizoMenuImages::ImageLtGray;
    else
        state = IsDarkTheme() ? CVizoMenuImages::ImageBlack : CVizoMenuImages::GetStateByColor(clrFill);
    CVizoMenuImages::DrawCentered(pDC, ScrollArrowImage(pScrollBar, bHorizontal, bFirst), rect, state);
}

int CVizoVisualManager2013::OnFillScrollBarTrack(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal,
                                                 BOOL bHighlighted, BOOL bPressed, BOOL bFirstPart, BOOL bDisabled)
{
    if (!pDC || IsFallback())
        return CVizoVisualManagerVS2012::OnFillScrollBarTrack(pDC, pScrollBar, rect, bHorizontal, bHighlighted, bPressed,
                                                              bFirstPart, bDisabled);
    // The state flags and bFirstPart have no influence, so the track looks the same on both sides
    // of the thumb and does not react to clicks.
    DrawCtlRect(pDC, rect, VIZOGetGlobalData().m_clrBarShadow, kCtlNone);
    return 0;
}

// The colour that also fills the scroll-bar track above; outside fallback the two move together
// when the global colours change.
COLORREF CVizoVisualManager2013::GetLightFaceColor()
{
    return IsFallback() ? CVizoVisualManagerVS2012::GetLightFaceColor() : VIZOGetGlobalData().m_clrBarShadow;
}

void CVizoVisualManager2013::GetWinUITilesColors(CVizoWinUITilesColors& colors)
{
    // The class below fills the set first. The two numbered colours must be written after it, or
    // they would be overwritten.
    CVizoVisualManagerVS2012::GetWinUITilesColors(colors);
    if (IsFallback())
        return;
    // Hot and focused tile borders in the accent and the pressed highlight.
    *colors.GetNumberedColor(38) = CVizoColor(IsDarkTheme() ? m_clrAccent : m_clrAccentHighlight, 1.0);
    *colors.GetNumberedColor(39) = CVizoColor(m_highlightPressedColor, 1.0);
}

// ---- Office 2016 ----

void CVizoVisualManager2016::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped,
                                                   BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    // Only the gray and black styles are drawn here. The others go to the 2013 version, which
    // repeats the tests for fallback, disabled and glass and passes on what it does not draw
    // itself.
    if (!pDC || IsFallback() || bDisabled || CVizoVisualManager::IsDrawOnGlass() ||
        (m_Style != Office2016_Gray && m_Style != Office2016_Black)) {
        CVizoVisualManager2013::OnDrawComboDropButton(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    const COLORREF clrFill = bDropped ? m_highlightPressedColor : (bHighlighted ? m_highlightColor : m_clrComboField);
    DrawCtlRect(pDC, rect, clrFill, kCtlNone);
    // At rest the arrow is black whatever the field colour is; only a dropped or highlighted
    // button takes its arrow from the fill. The 2013 version uses the fill in both cases.
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rect,
                                  (bDropped || bHighlighted) ? CVizoMenuImages::GetStateByColor(clrFill)
                                                             : CVizoMenuImages::ImageBlack);
}

void CVizoVisualManager2016::OnDrawScrollBarThumb(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal,
                                                  BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    // The white style has no scroll-bar look of its own and keeps the 2013 one. The same holds for
    // the buttons and the track, so a bar does not mix the two looks.
    if (!pDC || IsFallback() || m_Style == Office2016_White) {
        CVizoVisualManager2013::OnDrawScrollBarThumb(pDC, pScrollBar, rect, bHorizontal, bHighlighted, bPressed, bDisabled);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clrFrame = bHighlighted ? m_clrScrollBarBorderHot : m_clrScrollBarBorder;
    if (m_Style == Office2016_Black) {
        // In the black style the full thickness of the bar is painted first, because the thumb
        // drawn over it is narrower. A disabled bar stops after this background and shows no
        // thumb.
        DrawCtlRect(pDC, rect, gd.m_clrBarHilite, kCtlNone);
        if (bDisabled)
            return;
        // Four pixels are taken off on both sides across the bar, not along it: a vertical thumb
        // 17 wide becomes 9 wide and keeps its height. On a bar no thicker than 8 pixels nothing
        // is left, and DrawCtlRect skips the empty rectangle.
        if (bHorizontal)
            rect.DeflateRect(0, 4);
        else
            rect.DeflateRect(4, 0);
        // Pressed and highlighted share the fill here, and only the highlight changes the frame.
        DrawCtlRect(pDC, rect, (bPressed || bHighlighted) ? m_highlightCheckedColor : m_clrWindow, clrFrame);
        return;
    }
    const bool bBlue = m_Style == Office2016_Blue;
    // In blue the mouse over the thumb changes only the frame, since the fill does not look at
    // bHighlighted. The remaining style changes both.
    COLORREF clrFill;
    if (bPressed || bDisabled)
        clrFill = bBlue ? gd.m_clrBarLight : RGB(196, 196, 196);
    else
        clrFill = bBlue ? gd.m_clrBarHilite : (bHighlighted ? m_clrRibbonCategoryBkgnd : gd.m_clrBarLight);
    DrawCtlRect(pDC, rect, clrFill, clrFrame);
}

void CVizoVisualManager2016::OnDrawScrollBarArrowButton(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect,
                                                        BOOL bHorizontal, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                                        BOOL bDisabled)
{
    if (!pDC || IsFallback() || m_Style == Office2016_White) {
        CVizoVisualManager2013::OnDrawScrollBarArrowButton(pDC, pScrollBar, rect, bHorizontal, bHighlighted, bPressed,
                                                           bFirst, bDisabled);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const bool bBlue = m_Style == Office2016_Blue;
    const bool bBlack = m_Style == Office2016_Black;
    // bDisabled plays no part in the fill; a disabled button is told by its missing frame and gray
    // arrow. Pressed is tested before highlighted in each style. In blue the highlighted and
    // resting fills are the same, so only the frame shows the mouse there.
    COLORREF clrFill;
    if (bBlack)
        clrFill = bPressed ? m_highlightCheckedColor : (bHighlighted ? m_clrWindow : gd.m_clrBarHilite);
    else if (bPressed)
        clrFill = bBlue ? gd.m_clrBarLight : RGB(196, 196, 196);
    else if (bHighlighted)
        clrFill = bBlue ? gd.m_clrBarHilite : m_clrRibbonCategoryBkgnd;
    else
        clrFill = bBlue ? gd.m_clrBarHilite : gd.m_clrBarLight;
    // Disabled is tested first, so a disabled button has no frame even under the mouse.
    const COLORREF clrFrame = bDisabled ? kCtlNone : (bHighlighted ? m_clrScrollBarBorderHot : m_clrScrollBarBorder);
    DrawCtlRect(pDC, rect, clrFill, clrFrame);
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    if (bDisabled)
        state = bBlue ? CVizoMenuImages::ImageLtGray : CVizoMenuImages::ImageGray;
    CVizoMenuImages::DrawCentered(pDC, ScrollArrowImage(pScrollBar, bHorizontal, bFirst), rect, state);
}

int CVizoVisualManager2016::OnFillScrollBarTrack(CDC* pDC, CVizoScrollBar* pScrollBar, CRect rect, BOOL bHorizontal,
                                                 BOOL bHighlighted, BOOL bPressed, BOOL bFirstPart, BOOL bDisabled)
{
    if (!pDC || IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::OnFillScrollBarTrack(pDC, pScrollBar, rect, bHorizontal, bHighlighted, bPressed,
                                                            bFirstPart, bDisabled);
    // Outside blue the track takes the colour that frames the arrow buttons at rest, so that frame
    // merges into the track and stands out only when highlighted.
    DrawCtlRect(pDC, rect, m_Style == Office2016_Blue ? VIZOGetGlobalData().m_clrBarFace : m_clrScrollBarBorder, kCtlNone);
    return 0;
}

// The window matters only to the 2013 version; the styles handled here give one answer for all
// windows. bNormalState selects the usual highlight, and its absence a gray from the global
// colours that depends on the theme.
COLORREF CVizoVisualManager2016::GetHighlightColor(CWnd* pWnd, BOOL bNormalState)
{
    if (IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::GetHighlightColor(pWnd, bNormalState);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bNormalState)
        return m_highlightColor;
    return IsDarkTheme() ? gd.m_clrBarLight : gd.m_clrBarShadow;
}

COLORREF CVizoVisualManager2016::GetHighlightTextColor(CWnd* pWnd, BOOL bNormalState)
{
    if (IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::GetHighlightTextColor(pWnd, bNormalState);
    // The text colour does not depend on bNormalState, so both backgrounds returned by
    // GetHighlightColor have to go with m_clrBarText. Keep that in mind when changing either of
    // them.
    return VIZOGetGlobalData().m_clrBarText;
}

// The brush is returned by reference and belongs to the manager, so a caller must not delete it.
// The handle is tested because a brush that has not been created cannot paint; the class below
// then supplies one.
CBrush& CVizoVisualManager2016::GetContentBackgroundBrush(CWnd* pWnd)
{
    if (IsFallback() || m_Style == Office2016_White || !m_brWindow.GetSafeHandle())
        return CVizoVisualManager2013::GetContentBackgroundBrush(pWnd);
    return m_brWindow;
}

COLORREF CVizoVisualManager2016::GetContentTextColor(CWnd* pWnd)
{
    if (IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::GetContentTextColor(pWnd);
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManager2016::GetAccentTextColor(CWnd* pWnd)
{
    if (IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::GetAccentTextColor(pWnd);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Gray takes the bar shadow here, while blue and black use the ordinary bar text.
    return m_Style == Office2016_Gray ? gd.m_clrBarShadow : gd.m_clrBarText;
}

// Draws the face only in the black style and only for buttons that accept themed drawing. clrText
// is an output: it is set before the test for an empty rectangle, so the caller gets a text colour
// even when nothing is painted.
BOOL CVizoVisualManager2016::OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText)
{
    if (!pDC || !pButton || IsFallback() || m_Style != Office2016_Black || pButton->m_bDontUseWinXPTheme ||
        !m_brWindow.GetSafeHandle())
        return CVizoVisualManager2013::OnDrawButtonFace(pDC, rect, pButton, clrText);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    clrText = gd.m_clrBarText;
    const BOOL bEnabled = pButton->GetSafeHwnd() && pButton->IsWindowEnabled();
    // The stronger frame of a default button is kept for enabled ones; a button without a window
    // counts as disabled.
    CPen pen(PS_SOLID, 1, (bEnabled && pButton->IsDefaultButton(TRUE)) ? gd.m_clrBarDkShadow : gd.m_clrBarShadow);
    CBrush* pBrush = &m_brWindow;
    if (bEnabled) {
        // Compared only for an enabled button, which has a window. Without one, two null handles
        // could match and the button would seem focused.
        const BOOL bFocused = ::GetFocus() == pButton->GetSafeHwnd();
        // A checked button that is pressed skips this branch: it shows the highlight if the mouse
        // or the focus is on it, and the checked brush otherwise. Only the pressed look changes
        // the text colour; focus alone looks the same as the mouse being over the button.
        if (pButton->IsPressed() && !pButton->IsChecked()) {
            pBrush = &m_highlightPressedBrush;
            clrText = m_clrPressedText;
        } else if (pButton->IsHighlighted() || bFocused) {
            pBrush = &m_highlightBrush;
        } else if (pButton->IsChecked()) {
            pBrush = &m_highlightCheckedBrush;
        }
    }
    if (rect.IsRectEmpty())
        return TRUE;
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(pBrush);
    pDC->Rectangle(rect);
    // The old objects must be back in the device context before pen goes out of scope, because GDI
    // does not delete a pen that is still selected.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    return TRUE;
}

void CVizoVisualManager2016::OnDrawSpinButtons(CDC* pDC, CRect rect, int nStateBits, BOOL bHorizontal,
                                               CVizoSpinButtonCtrl* pSpinCtrl)
{
    if (!pDC || IsFallback() || m_Style == Office2016_White || rect.IsRectEmpty()) {
        CVizoVisualManager2013::OnDrawSpinButtons(pDC, rect, nStateBits, bHorizontal, pSpinCtrl);
        return;
    }
    // Bit 0x10 disables both halves; 0x01 and 0x02 press the first and the second, 0x04 and 0x08
    // highlight them. With 0x06 the first half is highlighted and the second pressed.
    const BOOL bDisabled = (nStateBits & 0x10) != 0;
    const BOOL bRtl = pSpinCtrl && pSpinCtrl->GetSafeHwnd() && (pSpinCtrl->GetExStyle() & WS_EX_LAYOUTRTL);
    // Both halves start as the whole rectangle and are then cut at a shared edge, so there is no
    // gap between them. An odd size gives the extra pixel to the second half: a height of 21 from
    // 0 is split into 0 to 10 and 10 to 21.
    CRect rectHalves[2] = {rect, rect};
    if (bHorizontal) {
        rectHalves[0].right = rectHalves[1].left = rect.left + rect.Width() / 2;
    } else {
        rectHalves[0].bottom = rectHalves[1].top = rect.top + rect.Height() / 2;
    }
    // Right to left only the two horizontal glyphs change places. The halves and their state bits
    // stay as they are, so bit 0x01 still belongs to rectHalves[0].
    const int nGlyphs[2] = {bHorizontal ? (bRtl ? 9 : 1) : 7, bHorizontal ? (bRtl ? 1 : 9) : 0};
    for (int i = 0; i < 2; i++) {
        const CRect& rectHalf = rectHalves[i];
        // The disabled bit masks the others, so a disabled half falls through to the resting look
        // below. When a half is both pressed and highlighted, the pressed brush wins.
        const BOOL bPressed = !bDisabled && (nStateBits & (i == 0 ? 0x01 : 0x02));
        const BOOL bHot = !bDisabled && (nStateBits & (i == 0 ? 0x04 : 0x08));
        CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
        if (bPressed || bHot) {
            FillAreaWithBrush(pDC, rectHalf, bPressed ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
        } else {
            // Black reuses the combo field colours, so spin buttons match the boxes beside them.
            // The other styles call the XP version by class name, which bypasses any later
            // override of that method.
            if (m_Style == Office2016_Black)
                DrawCtlRect(pDC, rectHalf, bDisabled ? m_clrComboFieldDisabled : m_clrComboField, kCtlNone);
            else
                CVizoVisualManagerXP::OnFillSpinButton(pDC, pSpinCtrl, rectHalf, bDisabled);
            // Black arrows are kept for a pressed or highlighted half; at rest the arrow is gray,
            // and lighter still when disabled.
            state = bDisabled ? CVizoMenuImages::ImageLtGray : CVizoMenuImages::ImageDkGray;
        }
        CVizoMenuImages::DrawCentered(pDC, nGlyphs[i], rectHalf, state);
    }
}

void CVizoVisualManager2016::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                                                      BOOL bHighlighted, CVizoDateTimeCtrl* pCtrl)
{
    if (!pDC || IsFallback() || m_Style == Office2016_White || rect.IsRectEmpty()) {
        CVizoVisualManager2013::OnDrawDateTimeDropButton(pDC, rect, bDisabled, bPressed, bHighlighted, pCtrl);
        return;
    }
    // The picker does not tell its own background: a plain button takes the
    // window colour.
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    // Disabled is tested first, so the pressed and highlighted flags are ignored for it. Its
    // background is the same as at rest, and only the lighter arrow tells the two apart.
    if (bDisabled) {
        pDC->FillRect(rect, &m_brWindow);
        state = CVizoMenuImages::ImageLtGray;
    } else if (bPressed) {
        pDC->FillRect(rect, &m_highlightPressedBrush);
    } else if (bHighlighted) {
        pDC->FillRect(rect, &m_highlightBrush);
    } else {
        pDC->FillRect(rect, &m_brWindow);
    }
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rect, state);
}

CBrush& CVizoVisualManager2016::GetEditBackgroundBrush(CVizoEdit* pEdit)
{
    if (IsFallback() || m_Style == Office2016_White || !m_brWindow.GetSafeHandle())
        return CVizoVisualManager2013::GetEditBackgroundBrush(pEdit);
    // An edit that is null or has no window yet is not asked for style or state, and gets the
    // plain window brush at the end.
    const BOOL bWindow = pEdit && pEdit->GetSafeHwnd();
    const BOOL bReadOnly = bWindow && (pEdit->GetStyle() & ES_READONLY);
    // Read-only edits leave here in every style but gray, even when they are disabled too. What
    // reaches the switch is therefore a disabled edit that can be written to, or in gray one that
    // is disabled, read-only or both.
    if (bReadOnly && m_Style != Office2016_Gray)
        return CVizoVisualManager2013::GetEditBackgroundBrush(pEdit);
    if (bWindow && (!pEdit->IsWindowEnabled() || bReadOnly)) {
        switch (m_Style) {
        case Office2016_Blue:
            // Taken from the parent, so a disabled edit blends into the dialog around it.
            return GetDialogBackgroundBrush(pEdit->GetParent());
        case Office2016_Gray:
            return m_highlightBrush;
        // Black ends up here: a disabled edit has the same background as an enabled one.
        default:
            return m_brWindow;
        }
    }
    return m_brWindow;
}

// ---- links, history buttons, calendars and item colour sets ----

COLORREF CVizoVisualManager2016::GetLinkButtonTextColor(CVizoButton* pButton, BOOL bHighlighted)
{
    // The && stops at a null pointer or at a button of another class, so m_bVisualManagerStyle is
    // read only from a link button. Anything that fails the test gets the 2013 colour.
    const BOOL bThemedLink = pButton && pButton->IsKindOf(RUNTIME_CLASS(CVizoURLLinkButton)) &&
                             pButton->m_bVisualManagerStyle;
    if (IsFallback() || m_Style != Office2016_Gray || !bThemedLink)
        return CVizoVisualManager2013::GetLinkButtonTextColor(pButton, bHighlighted);
    // A button without a window counts as enabled here and gets a link colour.
    if (pButton->GetSafeHwnd() && !pButton->IsWindowEnabled())
        return m_clrTextDisabled;
    // The highlighted colour is derived from the normal one, made darker by 0.1, so a change of
    // the accent carries over to both.
    return bHighlighted ? CVizoDrawManager::ColorMakeDarker(m_clrAccentHighlight, 0.1) : m_clrAccentHighlight;
}

int CVizoVisualManager2016::GetExplorerNavHistoryButtonImageState(BOOL bHighlighted, BOOL bDisabled)
{
    if (IsFallback() || m_Style != Office2016_Gray)
        return CVizoVisualManager2013::GetExplorerNavHistoryButtonImageState(bHighlighted, bDisabled);
    // Disabled wins over highlighted, so a disabled history button does not react to the mouse.
    if (bDisabled)
        return CVizoMenuImages::ImageGray;
    return bHighlighted ? CVizoMenuImages::ImageBlack2 : CVizoMenuImages::ImageBlack;
}

void CVizoVisualManager2016::GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors)
{
    // Runs first because it fills the whole structure; the black style then replaces just the two
    // colours of the selected day.
    CVizoVisualManager2013::GetCalendarColors(pCalendar, colors);
    if (IsFallback() || m_Style != Office2016_Black)
        return;
    // The selected day in the accent, its text in the accent's contrast.
    colors.clrSelected = m_clrAccent;
    // Computed from the same accent as the background, so the text stays readable when the accent
    // changes.
    colors.clrSelectedText = CVizoDrawManager::GetContrastTextColor(m_clrAccent);
}

void CVizoVisualManager2016::GetItemColorSet(CObject* pObject, CVizoItemColorSet& colorSet, COLORREF clrBase)
{
    // The 2013 version fills the set first, and the entries not written below, such as number 4,
    // keep its values.
    CVizoVisualManager2013::GetItemColorSet(pObject, colorSet, clrBase);
    if (IsFallback() || m_Style == Office2016_White)
        return;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bDark = IsDarkTheme();
    // Both 0xFF000000 and -1 stand for no base colour. Real black, which is 0, does count as one.
    const BOOL bBase = clrBase != 0xFF000000u && clrBase != static_cast<COLORREF>(-1);
    colorSet[0] = gd.m_clrBarHilite;
    colorSet[1] = CVizoDrawManager::MixColorsHSV(gd.m_clrBarLight, gd.m_clrBarHilite, 1.0, TRUE, TRUE);
    // s is the shade that entries 2, 6 and 7 build on. A light theme with a base colour keeps that
    // colour's hue at a lightness of 0.9, with the high byte masked off; otherwise s is entry 1
    // made darker by 0.08, so entry 1 must be set before this line.
    const COLORREF s = !bBase || bDark ? CVizoDrawManager::ColorMakeDarker(colorSet[1], 0.08)
                                       : CVizoDrawManager::ColorSetLightness(clrBase & 0xFFFFFF, 0.9);
    colorSet[2] = s;
    colorSet[3] = m_clrAccentHighlight;
    colorSet[5] = m_clrAccent;
    colorSet[6] = bDark ? m_separatorColor : CVizoDrawManager::ScaleColorPercent(s, 85);
    // In a light theme with a base colour, entries 6 and 7 are the same, both at 85 percent of s.
    // Without one, entry 7 is at 95 percent and differs less from s. A dark theme uses the
    // separator colour for both.
    colorSet[7] = bDark ? m_separatorColor : CVizoDrawManager::ScaleColorPercent(s, bBase ? 85 : 95);
    colorSet[8] = gd.m_clrBarDkShadow;
    colorSet[9] = m_clrItemFace;
    colorSet[10] = m_clrAccentHighlight;
    colorSet[11] = m_clrAccentText;
}
