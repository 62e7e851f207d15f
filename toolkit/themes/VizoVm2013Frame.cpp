// The Office 2013 and 2016 looks of the frame (its caption band, borders and
// caption buttons), pane captions, the status bar, dialogs, popups and
// tooltips. In every 2016 style a close button turns red under the mouse.
#include "VizoVisualManager2016.h"

#include "VizoBaseToolBar.h"
#include "VizoCaptionButton.h"
#include "VizoMiniFrameWnd.h"
#include "VizoPopupWindow.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoToolbarButton.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoStatusBar.h"
#include "VizoToolTipParams.h"

#include "DC.h"

namespace {

// Supplies colours and brushes for window chrome and paints it, in two layers where the 2016 class
// builds on the 2013 one. Most methods first hand the call to a base class when IsFallback()
// holds, and the painting ones generally do so for a null device context too; after that they
// choose by m_Style. Methods that fill a caption return the text colour, so background and text
// are decided together. Hot or pressed close buttons of popups, captions, light boxes and frames
// meet in DrawRedCloseButton. Colours and brushes come from manager members and the global data,
// which are only read here.
constexpr COLORREF kFrameNone = static_cast<COLORREF>(-1);

// The glyph id of a caption button: the one given, or the button's own.
int OfficeCaptionGlyph(CVizoCaptionButton* pButton, int nImageID, BOOL bHorizontal, BOOL bMaximised)
{
    return nImageID == -1 ? pButton->GetIconID(bHorizontal, bMaximised) : nImageID;
}

// Centres by integer halves: a glyph 9 wide in a rect from 100 to 130 starts at 100 + 21 / 2 =
// 110. A glyph larger than the rect gets a negative offset and spills over both sides, as nothing
// is clipped here. The glyph's colour is left to OnDrawCaptionButtonIcon.
void DrawOfficeGlyphCentred(CVizoVisualManagerXP* pVM, CDC* pDC, CVizoCaptionButton* pButton, const CRect& rect, int nGlyph,
                      BOOL bDisabled)
{
    if (nGlyph == -1)
        return;
    const CSize size = CVizoMenuImages::GetImageSize();
    const CPoint pt(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2);
    pVM->OnDrawCaptionButtonIcon(pDC, pButton, nGlyph, FALSE, bDisabled, pt);
}

// The hot and pushed state of a popup window's caption button.
void OfficePopupState(CVizoButton* pButton, BOOL& bHot, BOOL& bPushed)
{
    // A null button counts as neither hot nor pushed, so OnDrawPopupWindowButtonBorder can call
    // this before its own null test.
    bHot = pButton != nullptr && pButton->m_bHighlighted;
    bPushed = pButton != nullptr && pButton->m_bPushed;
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

// Fills the background only for a lit, enabled button and then draws the glyph. An idle or
// disabled button gets no fill, so the caption painted earlier shows through behind its glyph.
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
    // The pressed look needs both the hot flag and the pushed or dropped-down flag. A button with
    // m_bPushed set but m_bFocused clear, or one that is only hot, gets the plain highlight below.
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
    // The same three flags that make OnDrawCaptionButton fill the background, so the glyph changes
    // together with the fill behind it. A null button is drawn as unlit.
    const BOOL bLit = pButton && (pButton->m_bPushed || pButton->m_bFocused || pButton->m_bDroppedDown);
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    // Disabled is tested first and wins over lit. With a light accent a lit glyph stays in the
    // ordinary black state.
    if (bDisabled)
        state = CVizoMenuImages::ImageGray;
    else if (bLit && !m_bLightAccent)
        state = CVizoMenuImages::ImageBlack2;
    CVizoMenuImages::Draw(pDC, nImageID, ptImage, state);
}

COLORREF CVizoVisualManager2013::GetStatusBarPaneTextColor(CVizoStatusBar* pStatusBar, VIZO_STATUSPANE_INFO* pPane)
{
    // A pane with its own text colour, or a custom caption accent, goes to the base class before
    // the disabled test below. A disabled pane with its own colour therefore never gets
    // m_clrTextDisabled from here.
    if (IsFallback() || m_Style != Office2013_DarkGray || m_clrCaptionAccent != kFrameNone ||
        (pPane && pPane->clrText != kFrameNone))
        return CVizoVisualManagerVS2012::GetStatusBarPaneTextColor(pStatusBar, pPane);
    if (pPane && (pPane->nStyle & SBPS_VIZO_DISABLED))
        return m_clrTextDisabled;
    return RGB(255, 255, 255);
}

BOOL CVizoVisualManager2013::GetToolTipParams(CVizoToolTipParams& params, CVizoToolTipCtrl* pToolTip)
{
    // The fallback goes straight to CVizoVisualManager2003, not to the VS2012 class that most of
    // the other 2013 methods use.
    if (IsFallback())
        return CVizoVisualManager2003::GetToolTipParams(params, pToolTip);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    params.m_bDrawIcon = TRUE;
    params.m_bDrawDescription = TRUE;
    params.m_bBoldLabel = TRUE;
    params.m_bRoundedCorners = FALSE;
    params.m_clrFill = gd.m_clrBarHilite;
    // RGB() leaves the top byte zero, so the value -1, with all bits set, can't be a real colour.
    // It can therefore stand for no second colour, which keeps the fill flat.
    params.m_clrFillGradient = kFrameNone;
    params.m_clrText = gd.m_clrBarText;
    params.m_clrBorder = gd.m_clrBarDkShadow;
    params.m_bDrawSeparator = FALSE;
    params.m_nPaddingX = 4;
    params.m_nPaddingY = 4;
    return TRUE;
}

// Tells whether a floating frame holds a toolbar. IsKindOf also accepts classes derived from
// CVizoBaseToolBar, and a null frame or a frame without a bar gives FALSE.
static BOOL IsToolbarMiniFrame(CVizoMiniFrameWnd* pFrameWnd)
{
    CWnd* pBar = pFrameWnd ? pFrameWnd->GetControlBar() : nullptr;
    return pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoBaseToolBar));
}

COLORREF CVizoVisualManager2013::OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect)
{
    if (!pDC || IsFallback())
        return CVizoVisualManagerVS2012::OnFillDockingBarCaption(pDC, pBar, bActive, rect);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // FillRect leaves out the bottom edge, so a caption from 0 to 20 is filled through row 20
    // instead of 19. The rect is a copy, and the caller's own stays as it was.
    rect.bottom++;
    pDC->FillRect(rect, &gd.m_brBarFace);
    // The active state shows only in the returned text colour; the band is filled with the bar
    // face either way.
    return bActive ? m_clrAccentText : gd.m_clrBarText;
}

void CVizoVisualManager2013::OnDrawDockingBarCaptionText(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive,
                                                         const CString& strText, CRect rect)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnDrawDockingBarCaptionText(pDC, pBar, bActive, strText, rect);
        return;
    }
    // Colour and font are whatever the caller has selected into the device context. DT_VCENTER
    // works only together with DT_SINGLELINE, so the two flags must stay paired.
    pDC->DrawText(strText, rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

COLORREF CVizoVisualManager2013::OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive)
{
    if (!pDC || IsFallback())
        return CVizoVisualManagerVS2012::OnFillMiniFrameCaption(pDC, rect, pFrameWnd, bActive);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    pDC->FillRect(rect, &gd.m_brBarFace);
    // A floating toolbar keeps the bar text colour even when active; only other active frames get
    // the accent text.
    return (!bActive || IsToolbarMiniFrame(pFrameWnd)) ? gd.m_clrBarText : m_clrAccentText;
}

// Paints a ring by clipping to the outer rect minus the inner one, so that one plain fill can't
// touch the middle. For a 200 by 100 rect at the origin with borders of 4, the inner rect is 4, 4,
// 196, 96 and the ring is 4 pixels thick.
void CVizoVisualManager2013::OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth,
                                                   int nBorderHeight)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnDrawMiniFrameBorder(pDC, pFrameWnd, rect, nBorderWidth, nBorderHeight);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Only the border band: the client area is the pane's.
    CRect rectInner = rect;
    // A negative border counts as zero. If both are zero the two regions are equal, the difference
    // is empty and nothing is painted, the frame line included.
    rectInner.DeflateRect(std::max(0, nBorderWidth), std::max(0, nBorderHeight));
    CRgn rgnOuter, rgnInner;
    rgnOuter.CreateRectRgnIndirect(rect);
    rgnInner.CreateRectRgnIndirect(rectInner);
    rgnOuter.CombineRgn(&rgnOuter, &rgnInner, RGN_DIFF);
    // Selecting a clip region copies it, so the local regions can be destroyed at the end of the
    // method without harm to the device context.
    pDC->SelectClipRgn(&rgnOuter);
    pDC->FillRect(rect, &gd.m_brBarFace);
    // The handle is tested before the comparison because GetActiveWindow() can return null, which
    // would otherwise match a frame that has no window yet. A frame without a caption keeps the
    // neutral border even when it is active.
    const BOOL bActiveCaption = pFrameWnd && pFrameWnd->GetSafeHwnd() && pFrameWnd->GetCaptionHeight() > 0 &&
                                ::GetActiveWindow() == pFrameWnd->GetSafeHwnd();
    COLORREF clrFrame = m_menuBorderColor;
    if (bActiveCaption)
        clrFrame = m_bLightAccent ? m_clrAccentText : m_clrAccent;
    // Must run while the ring clip is still set and after the fill, which would otherwise paint
    // over this line.
    pDC->Draw3dRect(rect, clrFrame, clrFrame);
    // Leaves the device context with no clip region at all, so later drawing can reach the client
    // area again.
    pDC->SelectClipRgn(nullptr);
}

void CVizoVisualManager2013::OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnFillOutlookButton(pDC, rect, bHighlighted, bPressed, clrText);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Set before the empty-rect test, so the caller gets a valid text colour even when there is
    // nothing to fill.
    clrText = gd.m_clrBarText;
    // Highlighted wins over pressed: with both flags set the button shows m_highlightColor.
    const COLORREF clr = bHighlighted ? m_highlightColor : (bPressed ? m_highlightCheckedColor : gd.m_clrBarLight);
    if (!rect.IsRectEmpty()) {
        CVizoDrawManager dm(*pDC);
        dm.DrawRect(rect, clr, kFrameNone);
    }
}

// ---- Office 2016 ----

// Gray's caption titles on its mid-grey face: the inactive title in the bar
// text, as in the other looks (Shadow, a dark grey, read at about 3 : 1),
// and the active one in a deep shade of the accent, which itself reads at
// under 3 : 1 there.
COLORREF CVizoVisualManager2016::GetGrayCaptionTextColor(BOOL bActive) const
{
    if (!bActive)
        return VIZOGetGlobalData().m_clrBarText;
    // A light accent is replaced by m_clrAccentText as the starting shade before the darkening.
    return CVizoDrawManager::ColorMakeDarker(m_bLightAccent ? m_clrAccentText : m_clrAccent, 0.35, TRUE);
}

COLORREF CVizoVisualManager2016::OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect)
{
    // Called for every style because it does the painting; Gray replaces only the text colour that
    // comes back.
    const COLORREF clr = CVizoVisualManager2013::OnFillDockingBarCaption(pDC, pBar, bActive, rect);
    if (!pDC || IsFallback() || m_Style != Office2016_Gray)
        return clr;
    return GetGrayCaptionTextColor(bActive);
}

COLORREF CVizoVisualManager2016::OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive)
{
    const COLORREF clr = CVizoVisualManager2013::OnFillMiniFrameCaption(pDC, rect, pFrameWnd, bActive);
    if (!pDC || IsFallback() || m_Style != Office2016_Gray)
        return clr;
    // A toolbar's frame is passed as inactive, so it gets the bar text here just as it does in the
    // 2013 method.
    return GetGrayCaptionTextColor(bActive && !IsToolbarMiniFrame(pFrameWnd));
}

void CVizoVisualManager2016::OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText)
{
    if (!pDC || IsFallback() || m_Style == Office2016_White) {
        CVizoVisualManager2013::OnFillOutlookButton(pDC, rect, bHighlighted, bPressed, clrText);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    clrText = gd.m_clrBarText;
    // The idle colour: Blue uses the bar face, the other styles that get here the ribbon category
    // background. As in the 2013 method highlighted wins over pressed, but pressed takes
    // m_highlightPressedColor instead of the checked colour.
    COLORREF clr = m_Style == Office2016_Blue ? gd.m_clrBarFace : m_clrRibbonCategoryBkgnd;
    if (bHighlighted)
        clr = m_highlightColor;
    else if (bPressed)
        clr = m_highlightPressedColor;
    if (!rect.IsRectEmpty()) {
        CVizoDrawManager dm(*pDC);
        dm.DrawRect(rect, clr, kFrameNone);
    }
}

COLORREF CVizoVisualManager2016::GetStatusBarPaneTextColor(CVizoStatusBar* pStatusBar, VIZO_STATUSPANE_INFO* pPane)
{
    // The base class handles White, a custom caption accent and panes with their own text colour.
    // What remains uses the disabled colour or the dialog text colour.
    if (IsFallback() || m_Style == Office2016_White || m_clrCaptionAccent != kFrameNone ||
        (pPane && pPane->clrText != kFrameNone))
        return CVizoVisualManager2013::GetStatusBarPaneTextColor(pStatusBar, pPane);
    if (pPane && (pPane->nStyle & SBPS_VIZO_DISABLED))
        return m_clrTextDisabled;
    return GetDialogTextColor(pStatusBar);
}

// Returns a reference to a brush the manager owns, so the caller must not delete it. If
// m_brDlgButtonsArea has no GDI handle, the XP version answers instead. pclrLine is optional and
// may be null.
CBrush& CVizoVisualManager2016::GetDialogBottomAreaBrush(CWnd* pWnd, COLORREF* pclrLine)
{
    if (IsFallback() || m_Style == Office2016_White || !m_brDlgButtonsArea.GetSafeHandle())
        return CVizoVisualManagerXP::GetDialogBottomAreaBrush(pWnd, pclrLine);
    if (pclrLine)
        *pclrLine = VIZOGetGlobalData().m_clrBarShadow;
    return m_brDlgButtonsArea;
}

COLORREF CVizoVisualManager2016::GetMainInstructionTextColor(CWnd* pWnd)
{
    if (IsFallback() || m_Style != Office2016_Gray)
        return CVizoVisualManager2013::GetMainInstructionTextColor(pWnd);
    return m_clrAccentHighlight;
}

COLORREF CVizoVisualManager2016::GetPopupWindowCaptionTextColor(CVizoPopupWindow* pPopupWnd, BOOL bFlag)
{
    if (IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::GetPopupWindowCaptionTextColor(pPopupWnd, bFlag);
    // The same source as GetPopupWindowTextColor and OnFillPopupWindowCaption, so title and body
    // text agree whichever way the colour is asked for.
    return GetDialogTextColor(pPopupWnd);
}

COLORREF CVizoVisualManager2016::GetPopupWindowTextColor(CVizoPopupWindow* pPopupWnd)
{
    if (IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::GetPopupWindowTextColor(pPopupWnd);
    return GetDialogTextColor(pPopupWnd);
}

COLORREF CVizoVisualManager2016::GetPopupWindowLinkTextColor(CVizoPopupWindow* pPopupWnd, BOOL bHighlighted)
{
    if (IsFallback() || m_Style != Office2016_Gray)
        return CVizoVisualManager2013::GetPopupWindowLinkTextColor(pPopupWnd, bHighlighted);
    return bHighlighted ? CVizoDrawManager::ColorMakeDarker(m_clrAccentHighlight, 0.1) : m_clrAccentHighlight;
}

// Past the fallback only the close button counts as themed. This must agree with
// OnFillPopupWindowButton, which draws the glyph for that button and no other.
BOOL CVizoVisualManager2016::IsPopupWindowButtonThemed(CVizoButton* pButton)
{
    if (IsFallback())
        return CVizoVisualManager2013::IsPopupWindowButtonThemed(pButton);
    return pButton && pButton->m_nStdImageId == CVizoMenuImages::IdClose;
}

int CVizoVisualManager2016::OnFillPopupWindowButton(CDC* pDC, CRect rect, CVizoButton* pButton)
{
    if (!pDC || !pButton || IsFallback())
        return CVizoVisualManager2013::OnFillPopupWindowButton(pDC, rect, pButton);
    BOOL bHot = FALSE, bPushed = FALSE;
    OfficePopupState(pButton, bHot, bPushed);
    // Idle buttons take the base class fill and its result; hot or pushed ones are filled here and
    // return 1.
    if (!bHot && !bPushed) {
        const int nResult = CVizoVisualManager2013::OnFillPopupWindowButton(pDC, rect, pButton);
        // The themed close button draws its glyph itself, in the button's state.
        if (pButton->m_nStdImageId == CVizoMenuImages::IdClose && !rect.IsRectEmpty()) {
            // A negative m_nStdImageState means the button names no state, and the glyph is then
            // black.
            const auto state = pButton->m_nStdImageState >= 0
                                   ? static_cast<CVizoMenuImages::IMAGE_STATE>(pButton->m_nStdImageState)
                                   : CVizoMenuImages::ImageBlack;
            const int nSaved = pDC->SaveDC();
            pDC->IntersectClipRect(rect);
            CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdClose, rect, state);
            pDC->RestoreDC(nSaved);
        }
        return nResult;
    }
    if (pButton->m_nStdImageId == CVizoMenuImages::IdClose) {
        // Pushed alone is enough for the pressed red here, whereas OnDrawCaptionButton also wants
        // the button to be hot.
        DrawRedCloseButton(pDC, rect, bPushed);
        return 1;
    }
    pDC->FillRect(rect, (bHot && bPushed) ? &m_highlightPressedBrush : &m_highlightBrush);
    return 1;
}

int CVizoVisualManager2016::OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CVizoButton* pButton)
{
    BOOL bHot = FALSE, bPushed = FALSE;
    OfficePopupState(pButton, bHot, bPushed);
    // A lit button returns 1 with nothing drawn, so its flat fill has no border around it. Idle
    // buttons keep the base class border.
    if (!pDC || !pButton || IsFallback() || !(bHot || bPushed))
        return CVizoVisualManager2013::OnDrawPopupWindowButtonBorder(pDC, rect, pButton);
    return 1;
}

// Fills the rect and centres a white close glyph on it. It doesn't test pDC, so callers must rule
// out null first.
void CVizoVisualManager2016::DrawRedCloseButton(CDC* pDC, CRect rect, BOOL bPressed)
{
    if (rect.IsRectEmpty())
        return;
    pDC->FillRect(rect, bPressed ? &m_brCloseButtonPressed : &m_brCloseButtonHot);
    // A glyph larger than the button stays inside it.
    const int nSaved = pDC->SaveDC();
    // Narrows the clip already in force instead of replacing it, and RestoreDC then brings the
    // caller's clip back.
    pDC->IntersectClipRect(rect);
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdClose, rect, CVizoMenuImages::ImageWhite);
    pDC->RestoreDC(nSaved);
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
    // Tested before the style switch, so White and Black get the red button as well. A disabled
    // close button goes on to its style's ordinary drawing.
    if (nGlyph == CVizoMenuImages::IdClose && (bHot || bDown) && !bDisabled) {
        // With m_bPushed set but m_bFocused clear, bHot is FALSE and the button shows the hot red,
        // not the pressed one.
        DrawRedCloseButton(pDC, rect, bHot && pButton->m_bPushed);
        return;
    }
    switch (m_Style) {
    case Office2016_White:
        CVizoVisualManager2013::OnDrawCaptionButton(pDC, pButton, bActive, bHorizontal, bMaximised, bDisabled, nImageID);
        return;
    case Office2016_Black:
        // Black goes straight to the XP drawing and skips the 2013 fill; Blue and Gray continue
        // below.
        CVizoVisualManagerXP::OnDrawCaptionButton(pDC, pButton, bActive, bHorizontal, bMaximised, bDisabled, nImageID);
        return;
    default:
        break;
    }
    const bool bBlue = m_Style == Office2016_Blue;
    if (!bDisabled && bHot && bDown) {
        if (bBlue) {
            // Built for this one paint; the CBrush destructor frees the GDI object when the block
            // ends, after FillRect has used it.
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
    // Gray's lit buttons are filled with accent brushes in OnDrawCaptionButton, so the glyph turns
    // white on them unless the accent is light. Disabled is tested first and gives light grey.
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
    if (rect.IsRectEmpty())
        return;
    // Pressed or highlighted turns the button red, with pressed choosing the darker role of the
    // two brushes. The idle path below draws the glyph alone and leaves the background as it is.
    if (bPressed || bHighlighted) {
        DrawRedCloseButton(pDC, rect, bPressed);
        return;
    }
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rect);
    // Gray's and Black's dialogs are dark: the idle glyph is white there, as
    // their captions' text.
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdClose, rect,
                                  IsDarkTheme() ? CVizoMenuImages::ImageWhite : CVizoMenuImages::ImageBlack);
    pDC->RestoreDC(nSaved);
}

// The common text colour for dialogs, popup windows, their captions and status bar panes. Gray and
// Black give near-white text only where GetOwnerPopupMenuStyle returns 0; a window with any other
// value keeps the bar text, as Blue and White do.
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
    // Has to run first, since it sets every field that the lines below then override. Blue and
    // Black change only the text colour and keep the 2013 fill and border.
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

// ---- frame operations ----

COLORREF CVizoVisualManager2013::GetFrameBorderColor(BOOL bActive)
{
    if (IsFallback() || m_Style != Office2013_DarkGray)
        return CVizoVisualManagerVS2012::GetFrameBorderColor(bActive);
    if (bActive)
        return VIZOGetGlobalData().m_clrBarDkShadow;
    // A custom frame colour affects only the inactive border in this style; the active one has
    // already returned above.
    return m_clrCustomFrame != kFrameNone ? m_clrCustomFrame : m_clrInactiveFrameBorder;
}

COLORREF CVizoVisualManager2016::GetFrameBorderColor(BOOL bActive)
{
    // Only the active border of Gray and Black differs; an inactive one goes to the 2013 method in
    // every style.
    if (IsFallback() || !bActive || (m_Style != Office2016_Gray && m_Style != Office2016_Black))
        return CVizoVisualManager2013::GetFrameBorderColor(bActive);
    return m_clrFocusedBorder;
}

CBrush& CVizoVisualManager2016::GetFrameCaptionBrush(BOOL bActive, BOOL bDialog)
{
    // The frame caption is part of the coloured band over the ribbon.
    if (IsFallback() || m_Style == Office2016_White || bDialog || !m_brRibbonCaptionArea.GetSafeHandle())
        return CVizoVisualManager2013::GetFrameCaptionBrush(bActive, bDialog);
    return m_brRibbonCaptionArea;
}

void CVizoVisualManager2016::OnDrawFrameCaptionButton(CDC* pDC, CRect rect, UINT nCommand, int nState, BOOL bActive,
                                                      BOOL bEnabled)
{
    if (!pDC || rect.IsRectEmpty())
        return;
    // State 1 is drawn as pressed and state 2 as hot; any other state, and any command but
    // SC_CLOSE, is left to the 2013 drawing. There is no style test, so White's close button turns
    // red too.
    if (IsFallback() || nCommand != SC_CLOSE || (nState != 1 && nState != 2)) {
        CVizoVisualManager2013::OnDrawFrameCaptionButton(pDC, rect, nCommand, nState, bActive, bEnabled);
        return;
    }
    DrawRedCloseButton(pDC, rect, nState == 1);
}

int CVizoVisualManager2016::GetFrameCaptionButtonImageState(int nState, BOOL bActive, BOOL bEnabled)
{
    // Blue with a light accent is treated like White, because white glyphs would be hard to see on
    // a light band. Gray and Black get white glyphs whatever the accent.
    if (IsFallback() || m_Style == Office2016_White || (m_Style == Office2016_Blue && m_bLightAccent))
        return CVizoVisualManager2013::GetFrameCaptionButtonImageState(nState, bActive, bEnabled);
    return bActive && bEnabled ? CVizoMenuImages::ImageWhite : CVizoMenuImages::ImageLtGray;
}

void CVizoVisualManager2016::OnDrawRibbonCaptionButton(CDC* pDC, CVizoRibbonCaptionButton* pButton)
{
    CVizoRibbonBar* pBar = pButton ? pButton->GetParentRibbonBar() : nullptr;
    // Over Blue's open backstage the button is drawn by the root CVizoVisualManager, past all the
    // classes between. A null button or one without a ribbon bar takes the usual 2013 path.
    if (!IsFallback() && m_Style == Office2016_Blue && pBar && pBar->IsBackstageMode()) {
        CVizoVisualManager::OnDrawRibbonCaptionButton(pDC, pButton);
        return;
    }
    CVizoVisualManager2013::OnDrawRibbonCaptionButton(pDC, pButton);
}

void CVizoVisualManager2016::OnFillStatusBarFrameBorder(CDC* pDC, CRect rect, BOOL bActive)
{
    if (!pDC || IsFallback() || m_Style == Office2016_White) {
        CVizoVisualManager2013::OnFillStatusBarFrameBorder(pDC, rect, bActive);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    // The whole rect is first filled with the border colour, and the status bar brush then covers
    // all but its edges.
    pDC->FillSolidRect(rect, GetFrameBorderColor(bActive));
    // Leaves one pixel of border at the left, right and bottom but none at the top: 0, 0, 300, 8
    // becomes 1, 0, 299, 7. A rect 2 pixels wide or less has no inside left and stays all border.
    rect.DeflateRect(1, 0, 1, 1);
    if (!rect.IsRectEmpty())
        pDC->FillRect(rect, &m_brStatusBar);
}

// ---- dialogs, backstage pages and popup windows ----

int CVizoVisualManager2016::OnFillBackstagePageBackground(CDC* pDC, CWnd* pWnd, CRect rect)
{
    if (!pDC || IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::OnFillBackstagePageBackground(pDC, pWnd, rect);
    // Uses the dialog background brush, so the page matches the dialogs in the same style. An
    // empty rect is skipped but still returns 1.
    if (!rect.IsRectEmpty())
        pDC->FillRect(rect, &GetDialogBackgroundBrush(pWnd));
    return 1;
}

COLORREF CVizoVisualManager2016::OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd)
{
    // The 2013 method paints the caption in every style; the later styles replace only the text
    // colour it returns.
    const COLORREF clr = CVizoVisualManager2013::OnFillPopupWindowCaption(pDC, rect, pPopupWnd);
    if (IsFallback() || m_Style == Office2016_White)
        return clr;
    return GetDialogTextColor(pPopupWnd);
}
