// The Office 2007 look's smaller answers: text colours, sizes and flags the
// controls ask for, the item colour family, and the check box, radio button
// and progress bar images. Each answers from the style while images are
// drawn and as its base otherwise.
#include "VizoVisualManager2007.h"
#include "VizoSliderCtrl.h"

#include "VizoBaseTabWnd.h"
#include "VizoCaptionBar.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoItemColorSet.h"
#include "VizoProgressMath.h"
#include "VizoStatusBar.h"
#include "VizoColorSets.h"
#include "VizoCalendar.h"
#include "VizoCalendarBar.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonHyperlink.h"
#include "VizoRibbonStatusBar.h"
#include "VizoHeaderCtrl.h"
#include "VizoMenuBar.h"
#include "VizoPlannerView.h"
#include "VizoReBar.h"
#include "VizoRibbonEdit.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"

#include <algorithm>

namespace {

// Saturation and value scaled and capped at 1.
COLORREF ScaleSV(COLORREF clr, double s, double v)
{
    // The hue is kept and the cap works upwards only, so the factors must not be negative. A grey
    // has saturation 0 and stays grey whatever s is: white with v = 0.56 becomes a grey of about
    // 143 per channel, and black stays black.
    double h = 0, sat = 0, val = 0;
    CVizoDrawManager::RGBtoHSV(clr, h, sat, val);
    return CVizoDrawManager::HSVtoRGB(h, std::min(1.0, sat * s), std::min(1.0, val * v));
}

COLORREF PlannerColorLight(COLORREF clr, BOOL bBright, BOOL bSoft)
{
    if (bSoft)
        return ScaleSV(clr, 0.77, 1.03);
    return bBright ? ScaleSV(clr, 0.2, 1.14) : ScaleSV(clr, 0.34, 1.12);
}

// Raises the saturation and roughly halves the value: 0.5 and 0.9 become 0.94 and 0.504.
// Selections use it, and so do two entries of the item colour set.
COLORREF PlannerColorDark(COLORREF clr) { return ScaleSV(clr, 1.88, 0.56); }
// The milder darkening, used for day lines: 0.5 and 0.9 become 0.8 and 0.765.
COLORREF PlannerColorDark2(COLORREF clr) { return ScaleSV(clr, 1.6, 0.85); }
CVizoColor Opaque(COLORREF clr) { return CVizoColor(clr, 1.0); }

// Same saturation factor as PlannerColorDark but a lower value factor, so a separator comes out
// slightly darker than a selection of the same base colour.
COLORREF PlannerColorSeparator(COLORREF clr) { return ScaleSV(clr, 1.88, 0.5); }

// Picks between the bright and the soft variant; the 0.34 variant of PlannerColorLight can't be
// reached from here.
COLORREF PlannerColorMix(COLORREF clr, BOOL bBright)
{
    return bBright ? PlannerColorLight(clr, TRUE, FALSE) : PlannerColorLight(clr, FALSE, TRUE);
}

// A pure colour with its lightness raised to at least 0.85, then lowered by 0.3.
COLORREF PaleThenDarker(COLORREF clr)
{
    // The result's lightness is at least 0.55. Pure blue has lightness 0.5, is raised to 0.85 and
    // lowered to 0.55, which gives about RGB(26, 26, 255). Mind the argument order: RGBtoHSL fills
    // hue, saturation, lightness, while HLStoRGB takes lightness before saturation.
    double h = 0, s = 0, l = 0;
    CVizoDrawManager::RGBtoHSL(clr, h, s, l);
    return CVizoDrawManager::HLStoRGB(h, std::max(l, 0.85) - 0.3, s);
}

} // namespace

// The image strip holds four pictures per state, in the order normal, highlighted, pressed,
// disabled. State 1 highlighted and pressed gives 4 + 2 = 6; state 2 disabled gives 8 + 3 = 11.
// Disabled wins over the other flags, and pressed counts only together with highlighted, so a
// pressed box without the highlight shows the normal picture.
int CVizoVisualManager2007::CheckBoxImageIndex(int nState, BOOL bHighlighted, BOOL bEnabled, BOOL bPressed)
{
    int index = nState * 4;
    if (!bEnabled)
        index += 3;
    else if (bHighlighted)
        index += bPressed ? 2 : 1;
    return index;
}

BOOL CVizoVisualManager2007::DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled,
                                          BOOL bPressed)
{
    // The base gets the unchanged arguments, including nState before it is clamped and a null pDC.
    if (!CanDrawImage() || !m_ctrlRibbonBtnCheck.IsValid() || pDC == nullptr)
        return CVizoWinXPThemeManager::DrawCheckBox(pDC, rect, bHighlighted, nState, bEnabled, bPressed);
    // Keeps the image index within 0 to 11, whatever state the caller passes.
    nState = std::clamp(nState, 0, 2);
    const CSize image = m_ctrlRibbonBtnCheck.GetParams().m_rectImage.Size();
    // The image is stretched only when the rectangle is smaller than it in at least one direction.
    // A rectangle of the size GetCheckBoxSize reports is larger than the image, so it takes the
    // centred path.
    const int align = rect.Width() < image.cx || rect.Height() < image.cy ? CVizoToolBarImages::ImageAlignHorzStretch
                                                                         : CVizoToolBarImages::ImageAlignHorzCenter;
    const BOOL bMirror = VIZOGetGlobalData().m_bIsRTL;
    // Mirror changes the shared renderer itself, not a copy. The second call after drawing turns
    // it back, so a return added between the two would leave the images flipped for the next draw.
    if (bMirror)
        m_ctrlRibbonBtnCheck.Mirror();
    m_ctrlRibbonBtnCheck.FillInteriorAligned(pDC, rect, align, align,
                                             CheckBoxImageIndex(nState, bHighlighted, bEnabled, bPressed), 255);
    if (bMirror)
        m_ctrlRibbonBtnCheck.Mirror();
    return TRUE;
}

BOOL CVizoVisualManager2007::DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled,
                                             BOOL bPressed)
{
    // Same pattern as DrawCheckBox: without images, a loaded renderer or a device context, the XP
    // theme drawing takes over.
    if (!CanDrawImage() || !m_ctrlRibbonBtnRadio.IsValid() || pDC == nullptr)
        return CVizoWinXPThemeManager::DrawRadioButton(pDC, rect, bHighlighted, bChecked, bEnabled, bPressed);
    const BOOL bMirror = VIZOGetGlobalData().m_bIsRTL;
    // The flip is undone after drawing for the same reason as in DrawCheckBox: the renderer is a
    // member and outlives this call.
    if (bMirror)
        m_ctrlRibbonBtnRadio.Mirror();
    // Radio buttons share the check box's index layout but have two states, so the images used are
    // 0 to 3 unchecked and 4 to 7 checked. The image is centred and not stretched, even in a small
    // rectangle.
    m_ctrlRibbonBtnRadio.FillInteriorAligned(pDC, rect, CVizoToolBarImages::ImageAlignHorzCenter,
                                             CVizoToolBarImages::ImageAlignVertCenter,
                                             CheckBoxImageIndex(bChecked ? 1 : 0, bHighlighted, bEnabled, bPressed),
                                             255);
    if (bMirror)
        m_ctrlRibbonBtnRadio.Mirror();
    return TRUE;
}

// Turns a position into the number of a strip image. The count comes from the horizontal strip,
// and DrawProgressBar uses the result for the vertical one too, so both strips need the same
// number of images. A strip that isn't loaded passes a count of 0.
int CVizoVisualManager2007::GetInfiniteProgressFrame(long nPos, long nMin, long nMax)
{
    CVizoControlRenderer& strip = m_ctrlRibbonProgressInfinity;
    const int count = strip.IsValid() ? CVizoBitmapCache::GetRendererImageCount(strip) : 0;
    return VizoProgress::InfiniteFrame(nPos, nMin, nMax, count);
}

BOOL CVizoVisualManager2007::DrawProgressBar(CDC* pDC, CRect rectProgress, CRect rectChunk, BOOL bInfiniteMode,
                                             BOOL bVertical, long nPos, long nMin, long nMax)
{
    if (!CanDrawImage() || pDC == nullptr)
        return CVizoWinXPThemeManager::DrawProgressBar(pDC, rectProgress, rectChunk, bInfiniteMode, bVertical, nPos,
                                                       nMin, nMax);
    // Nothing to paint, but the call counts as handled, so the caller isn't told to draw the bar
    // itself.
    if (rectProgress.IsRectEmpty())
        return TRUE;
    // The background fills the whole rectangle; everything after it is drawn inside its border.
    CVizoControlRenderer& back = bVertical ? m_ctrlRibbonProgressBackV : m_ctrlRibbonProgressBack;
    back.Draw(pDC, rectProgress, 0, 255);
    CRect inner = rectProgress;
    // The border widths come from the renderer's side margins, or from its corner margins when all
    // four sides are 0. GetRibbonQATRightMargin follows the same rule.
    const CRect& sides = back.GetParams().m_rectSides.IsRectNull() ? back.GetParams().m_rectCorners
                                                                    : back.GetParams().m_rectSides;
    inner.DeflateRect(sides.left, sides.top, sides.right, sides.bottom);
    // A bar thinner than its own border has no room left for a fill; the background drawn above is
    // the whole picture.
    if (inner.IsRectEmpty())
        return TRUE;
    // The endless mode ignores rectChunk: it draws one frame of the strip over the whole inner
    // area and leaves the fill code below untouched.
    if (bInfiniteMode) {
        CVizoControlRenderer& strip = bVertical ? m_ctrlRibbonProgressInfinityV : m_ctrlRibbonProgressInfinity;
        const int frame = GetInfiniteProgressFrame(nPos, nMin, nMax);
        // A negative frame means there is no image to show, so just the background remains.
        if (frame >= 0)
            strip.Draw(pDC, inner, static_cast<UINT>(frame), 255);
        return TRUE;
    }
    // Both conditions are needed to skip the fill. An empty chunk with a position above the
    // minimum still goes on, and so does a chunk with an area at the minimum position.
    if (rectChunk.IsRectEmpty() && nPos <= nMin)
        return TRUE;
    CVizoControlRenderer& fill = bVertical ? m_ctrlRibbonProgressNormalV : m_ctrlRibbonProgressNormal;
    CVizoControlRenderer& fillEnd = bVertical ? m_ctrlRibbonProgressNormalExtV : m_ctrlRibbonProgressNormalExt;
    // Limits the fill and its end piece to the inner area, so they can't paint over the border.
    CRgn clip;
    clip.CreateRectRgnIndirect(inner);
    pDC->SelectClipRgn(&clip);
    // The fill starts as the full inner area and one edge is moved: the right edge for a
    // horizontal bar, the top edge for a vertical one, which therefore grows upwards. With inner
    // from 2 to 98, a chunk ending at 60 fills 2 to 60, and one ending at 120 is clamped to 98.
    CRect done = inner;
    if (bVertical)
        done.top = std::clamp(rectChunk.top, inner.top, inner.bottom);
    else
        done.right = std::clamp(rectChunk.right, inner.left, inner.right);
    fill.Draw(pDC, done, 0, 255);
    // The end piece continues the fill beyond its moving edge and is left out when the bar is
    // full. It is cut at the inner edge: with inner.right 98 and a piece 8 wide, a fill ending at
    // 60 puts it at 60 to 68, and one ending at 95 at 95 to 98.
    if (fillEnd.IsValid()) {
        const CSize end = fillEnd.GetParams().m_rectImage.Size();
        if (!bVertical && done.right < inner.right)
            fillEnd.Draw(pDC, CRect(done.right, inner.top, std::min(inner.right, done.right + end.cx), inner.bottom),
                         0, 255);
        else if (bVertical && done.top > inner.top)
            fillEnd.Draw(pDC, CRect(inner.left, std::max(inner.top, done.top - end.cy), inner.right, done.top), 0, 255);
    }
    pDC->SelectClipRgn(nullptr);
    return TRUE;
}

COLORREF CVizoVisualManager2007::GetHighlightedMenuItemTextColor(CVizoToolbarMenuButton* pButton)
{
    // pButton matters just to the base; the style has one highlighted colour for menu items of
    // every kind.
    if (!CanDrawImage())
        return CVizoVisualManager2003::GetHighlightedMenuItemTextColor(pButton);
    return m_clrMenuTextHighlighted;
}

COLORREF CVizoVisualManager2007::GetMenuItemTextColor(CVizoToolbarMenuButton* pButton, BOOL bHighlighted,
                                                      BOOL bDisabled)
{
    if (!CanDrawImage())
        return CVizoVisualManager2003::GetMenuItemTextColor(pButton, bHighlighted, bDisabled);
    // bHighlighted has no effect while images are drawn; the highlighted colour is answered by
    // GetHighlightedMenuItemTextColor.
    return bDisabled ? m_clrMenuTextDisabled : m_clrMenuText;
}

// Also serves GetRibbonBarTextColor and GetRibbonPanelTextColor as the disabled colour when no
// images are drawn, so a change here reaches them through the 2003 answer.
COLORREF CVizoVisualManager2007::GetDisabledTextColor()
{
    return CanDrawImage() ? m_clrToolBarBtnTextDisabled : CVizoVisualManager2003::GetDisabledTextColor();
}

BOOL CVizoVisualManager2007::IsTabHighlightOnHover()
{
    return CanDrawImage();
}

int CVizoVisualManager2007::GetListBoxItemExtraHeight(CVizoListBox*)
{
    // The base isn't asked: without images there is no extra height at all.
    return CanDrawImage() ? CVizoGlobalUtils::ScaleByDPI(4) : 0;
}

CSize CVizoVisualManager2007::GetCheckBoxSize()
{
    if (!CanDrawImage() || !m_ctrlRibbonBtnCheck.IsValid())
        return CVizoVisualManager2003::GetCheckBoxSize();
    // One pixel of room on each side of the image: a 13 by 13 image gives 15 by 15. DrawCheckBox
    // centres the image in a rectangle of this size.
    return m_ctrlRibbonBtnCheck.GetParams().m_rectImage.Size() + CSize(2, 2);
}

COLORREF CVizoVisualManager2007::GetCalculatorButtonTextColor(BOOL bFirstKind, UINT nCommand)
{
    if (!CanDrawImage())
        return CVizoVisualManager2003::GetCalculatorButtonTextColor(bFirstKind, nCommand);
    // bFirstKind decides before the command is looked at. Otherwise commands 1 to 16 and 50 to 59
    // take entry 1 and the rest entry 0, so 16 gives entry 1 and 17 gives entry 0.
    if (bFirstKind)
        return m_clrCalculatorBtnText[2];
    if ((nCommand >= 1 && nCommand <= 16) || (nCommand >= 50 && nCommand <= 59))
        return m_clrCalculatorBtnText[1];
    return m_clrCalculatorBtnText[0];
}

void CVizoVisualManager2007::GetEditDropDownListColors(COLORREF& clrNormal, COLORREF& clrHot, CVizoEdit* pEdit)
{
    // The drop-down mark of an edit's button, at rest and hot.
    if (!CanDrawImage()) {
        CVizoVisualManager2003::GetEditDropDownListColors(clrNormal, clrHot, pEdit);
        return;
    }
    // These two colours are fixed and don't follow the chosen style. Both outputs are set on every
    // path, here or by the base.
    clrNormal = RGB(255, 165, 0);
    clrHot = RGB(213, 138, 0);
}

UINT CVizoVisualManager2007::GetPlannerDrawFlags()
{
    // Without images no flag is set, and the base isn't asked.
    return CanDrawImage() ? 0x6F1Fu : 0u;
}

int CVizoVisualManager2007::GetPlannerRowExtraHeight()
{
    // The same with and without images, and not scaled for DPI here.
    return 3;
}

// Fills the set from one base colour, using the planner's shading helpers. The entries are written
// out of numerical order, and one of them is copied from an earlier one, so take care when moving
// lines.
void CVizoVisualManager2007::GetItemColorSet(CObject* pObject, CVizoItemColorSet& colorSet, COLORREF clrBase)
{
    if (!CanDrawImage()) {
        CVizoVisualManager2003::GetItemColorSet(pObject, colorSet, clrBase);
        return;
    }
    // kUnset stands for "no colour given" and selects the style's planner colour. The flag is kept
    // because entry 7 depends on it as well.
    const BOOL bUnset = clrBase == kUnset;
    const COLORREF c = bUnset ? m_clrPlanner : clrBase;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Clears what the caller passed in. Entry 4 isn't assigned below and keeps the value a new set
    // has.
    colorSet = CVizoItemColorSet();
    colorSet[0] = gd.m_clrBarWindow;
    colorSet[9] = m_clrMenuShadowBase;
    colorSet[1] = RGB(255, 255, 255);
    // The bright variant: saturation times 0.2, value times 1.14.
    colorSet[2] = PlannerColorMix(c, TRUE);
    colorSet[6] = PlannerColorDark2(c);
    // With a given base colour this is the soft variant, because the third argument overrides the
    // second in PlannerColorLight. Without one it is the plain bar face colour.
    colorSet[7] = bUnset ? gd.m_clrBarFace : PlannerColorLight(c, TRUE, TRUE);
    colorSet[8] = colorSet[11] = PlannerColorDark(c);
    // Copies entry 6, so it has to come after entry 6 is computed.
    colorSet[10] = colorSet[6];
    // Entries 3 and 5 are a fixed blue and green, about RGB(26, 26, 255) and RGB(26, 255, 26),
    // independent of the base colour.
    colorSet[3] = PaleThenDarker(RGB(0, 0, 255));
    colorSet[5] = PaleThenDarker(RGB(0, 255, 0));
}

CFont* CVizoVisualManager2007::GetFrameCaptionFont()
{
    // A font that was not created counts as missing and the base's is used. The pointer returned
    // below refers to a member, so the caller must not delete it.
    if (!CanDrawImage() || m_fontCaption.GetSafeHandle() == nullptr)
        return CVizoVisualManager2003::GetFrameCaptionFont();
    return &m_fontCaption;
}

COLORREF CVizoVisualManager2007::GetFrameCaptionTextColor(CWnd* pFrameWnd, BOOL bActive)
{
    if (!CanDrawImage())
        return CVizoVisualManager2003::GetFrameCaptionTextColor(pFrameWnd, bActive);
    // The title part (the application's name) in its own colour.
    return bActive ? m_clrAppCaptionActiveTitleText : m_clrAppCaptionInactiveTitleText;
}

int CVizoVisualManager2007::GetRibbonQATCaptionMargin()
{
    // Depends on the type alone and not on whether images are drawn.
    return m_nType == 10 ? 0 : 13;
}

int CVizoVisualManager2007::GetRibbonQATRightMargin()
{
    // Without the caption image there is no border to keep clear of, hence 0 and no call to the
    // base.
    if (!CanDrawImage() || !m_ctrlRibbonCaptionQA.IsValid())
        return 0;
    const CVizoControlRendererParams& params = m_ctrlRibbonCaptionQA.GetParams();
    return (params.m_rectSides.IsRectNull() ? params.m_rectCorners : params.m_rectSides).right;
}

COLORREF CVizoVisualManager2007::GetRibbonBarTextColor(BOOL bDisabled)
{
    // kNone means that the style names no colour. A disabled text still gets a real one, through
    // GetDisabledTextColor.
    if (!CanDrawImage())
        return bDisabled ? GetDisabledTextColor() : kNone;
    return bDisabled ? m_clrRibbonCategoryTextDisabled : m_clrRibbonCategoryText;
}

COLORREF CVizoVisualManager2007::GetRibbonPanelTextColor(BOOL bDisabled)
{
    // Same fallback as in GetRibbonBarTextColor; with images the panel has its own pair of
    // colours.
    if (!CanDrawImage())
        return bDisabled ? GetDisabledTextColor() : kNone;
    return bDisabled ? m_clrRibbonBarBtnTextDisabled : m_clrRibbonBarBtnText;
}

BOOL CVizoVisualManager2007::GetToolTipParams(CVizoToolTipParams& params, CVizoToolTipCtrl* pToolTip)
{
    // The style may come without tooltip settings, so the flag is checked too. Otherwise
    // m_ToolTipParams would replace the caller's parameters with values that were not loaded.
    if (!CanDrawImage() || !m_bToolTipParams)
        return CVizoVisualManager2003::GetToolTipParams(params, pToolTip);
    params = m_ToolTipParams;
    return TRUE;
}

BOOL CVizoVisualManager2007::IsOwnerDrawScrollBar()
{
    // Tied to the images, so the answer can change when they become available or are dropped;
    // callers shouldn't keep it.
    return CanDrawImage();
}

COLORREF CVizoVisualManager2007::GetTabCtrlBackgroundColor(CVizoTabCtrl* pTab)
{
    return CanDrawImage() ? m_clrRibbonEditBorder : CVizoVisualManager2003::GetTabCtrlBackgroundColor(pTab);
}

COLORREF CVizoVisualManager2007::GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab)
{
    if (!CanDrawImage())
        return CVizoVisualManager2003::GetTabCtrlActiveTabColor(pTab);
    // Two styles have their own active tab colour; a style added later gets the bar highlight
    // colour unless it is given a case here.
    switch (Style_) {
    case VS2007_LunaBlue: return VIZOGetGlobalData().m_clrBarLight;
    case VS2007_Aqua: return m_clrComboBtnStart;
    default: return VIZOGetGlobalData().m_clrBarHilite;
    }
}

BOOL CVizoVisualManager2007::IsRibbonKeyTipLayered()
{
    return CanDrawImage();
}

COLORREF CVizoVisualManager2007::GetRibbonStatusBarTextColor(CVizoStatusBar* pStatusBar)
{
    return CanDrawImage() ? m_clrStatusBarText : CVizoVisualManager2003::GetRibbonStatusBarTextColor(pStatusBar);
}

int CVizoVisualManager2007::GetRibbonCategoryTabTopOffset()
{
    return 3;
}

BOOL CVizoVisualManager2007::IsRibbonMinimizeGlyphWhite()
{
    // Looks at the style alone, unlike IsRibbonStatusBarImageWhite, which also requires images to
    // be drawn.
    return Style_ == VS2007_ObsidianBlack;
}

BOOL CVizoVisualManager2007::IsOwnFrameCaption()
{
    // Deliberately the same answer as IsThemedFrameNonClient, so the caption and the rest of the
    // frame can't be drawn by different sides.
    return IsThemedFrameNonClient();
}

CBrush& CVizoVisualManager2007::GetListCtrlBackgroundBrush(CVizoListCtrl* pListCtrl)
{
    // A brush without a GDI handle would paint nothing, so it is treated as missing. The result is
    // a reference to a member, so callers must not delete the brush.
    if (!CanDrawImage() || m_brListCtrlBack.GetSafeHandle() == nullptr)
        return CVizoVisualManager2003::GetListCtrlBackgroundBrush(pListCtrl);
    return m_brListCtrlBack;
}

COLORREF CVizoVisualManager2007::GetListCtrlTextColor(CVizoListCtrl* pListCtrl)
{
    return CanDrawImage() ? VIZOGetGlobalData().m_clrBarText : CVizoVisualManager2003::GetListCtrlTextColor(pListCtrl);
}

int CVizoVisualManager2007::GetSmartDockingTheme()
{
    // The data may be asked for before it is built; theme 1 is the answer that needs none of it.
    if (!VIZOIsGlobalDataBuilt())
        return 1;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Theme 2 needs all of these: more than 8 bits per pixel, no high contrast scheme, Vista or
    // later and the layered window function. A 32 bit display in black high contrast therefore
    // still gets theme 1. Whether images are drawn plays no part.
    const BOOL bDeep = gd.m_nBitsPerPixel > 8 && !gd.m_bIsBlackHighContrast && !gd.m_bIsWhiteHighContrast;
    return bDeep && gd.m_bIsWindowsVista && gd.m_pfnUpdateLayeredWindow != nullptr ? 2 : 1;
}

COLORREF CVizoVisualManager2007::GetGridGroupRowBackColor(CVizoGridCtrl* pCtrl)
{
    return CanDrawImage() ? m_clrGridLeftOffset : CVizoVisualManager2003::GetGridGroupRowBackColor(pCtrl);
}

CBrush& CVizoVisualManager2007::GetGridCaptionRowBrush(CVizoGridCtrl*)
{
    // Chosen by whether the group brush exists, without asking for images or the base.
    return m_brMenuGroupBackground.GetSafeHandle() != nullptr ? m_brMenuGroupBackground : m_menuBackBrush;
}

COLORREF CVizoVisualManager2007::GetGridTreeLineColor(CVizoGridCtrl* pCtrl)
{
    return CanDrawImage() ? m_GridColors.m_clrHorzLine : CVizoVisualManager2003::GetGridTreeLineColor(pCtrl);
}

BOOL CVizoVisualManager2007::IsThemedFrameNonClient()
{
    // While desktop composition is on, the system draws the frame, so the style's own frame is
    // used only when composition is off.
    return CanDrawImage() && !IsDwmCompositionEnabled();
}

CSize CVizoVisualManager2007::GetFrameCaptionButtonSize(BOOL bToolWindowCaption)
{
    // Entry 1 holds the size for tool window captions and entry 0 the one for normal frames. The
    // stored sizes are unscaled; scaling them here means the result must not be scaled again.
    const CSize& size = m_szNcBtnSize[bToolWindowCaption ? 1 : 0];
    return CVizoGlobalUtils::ScaleSizeByDPI(size.cx, size.cy);
}

CBrush& CVizoVisualManager2007::GetDialogBackgroundBrush(CWnd* pWnd)
{
    // The existence of the brush is the whole test, so it is used even when images aren't drawn.
    // GetCalendarColors reads its background colour from the brush returned here.
    return m_brDlgBackground.GetSafeHandle() != nullptr ? m_brDlgBackground
                                                        : CVizoVisualManager2003::GetDialogBackgroundBrush(pWnd);
}

CBrush& CVizoVisualManager2007::GetDialogBottomAreaBrush(CWnd* pWnd, COLORREF* pclrLine)
{
    if (!CanDrawImage() || m_brDlgButtonsArea.GetSafeHandle() == nullptr)
        return CVizoVisualManager2003::GetDialogBottomAreaBrush(pWnd, pclrLine);
    // The line colour is optional. On the fallback path the pointer goes to the base instead and
    // this colour isn't written.
    if (pclrLine != nullptr)
        *pclrLine = VIZOGetGlobalData().m_clrBarDkShadow;
    return m_brDlgButtonsArea;
}

COLORREF CVizoVisualManager2007::GetMainInstructionTextColor(CWnd* pWnd)
{
    return CanDrawImage() ? VIZOGetGlobalData().m_clrBarText
                          : CVizoVisualManager2003::GetMainInstructionTextColor(pWnd);
}

COLORREF CVizoVisualManager2007::GetPrintPreviewBackColor(CVizoPrintPreviewView* pView)
{
    // A style may leave the client area colour at kNone; the base then supplies a usable one.
    if (!CanDrawImage() || m_clrMainClientArea == kNone)
        return CVizoVisualManager2003::GetPrintPreviewBackColor(pView);
    return m_clrMainClientArea;
}

BOOL CVizoVisualManager2007::HasOwnControlBorder(CWnd*)
{
    return CanDrawImage();
}

int CVizoVisualManager2007::GetShowAllMenuItemHeight(CDC* pDC, CSize size)
{
    if (!CanDrawImage() || !m_ctrlMenuItemShowAll.IsValid())
        return CVizoVisualManager2003::GetShowAllMenuItemHeight(pDC, size);
    // Leaves 3 scaled pixels above and below the image: a 16 pixel image at 100 percent gives 22.
    // The image height itself isn't scaled here.
    return m_ctrlMenuItemShowAll.GetParams().m_rectImage.Height() + 2 * CVizoGlobalUtils::ScaleByDPI(3);
}

COLORREF CVizoVisualManager2007::GetStatusBarPaneTextColor(CVizoStatusBar* pStatusBar, VIZO_STATUSPANE_INFO* pPane)
{
    if (!CanDrawImage() || pPane == nullptr)
        return CVizoVisualManager2003::GetStatusBarPaneTextColor(pStatusBar, pPane);
    // A colour set on the pane wins over the style's in both states, but a disabled pane looks
    // just at its disabled colour: its normal text colour isn't carried over.
    if (pPane->nStyle & 0x4000000u)  // a disabled pane
        return pPane->clrTextDisabled != kNone ? pPane->clrTextDisabled : m_clrStatusBarTextDisabled;
    return pPane->clrText != kNone ? pPane->clrText : m_clrStatusBarText;
}

COLORREF CVizoVisualManager2007::GetCaptionBarTextColor(CVizoCaptionBar* pBar)
{
    if (!CanDrawImage())
        return CVizoVisualManager2003::GetCaptionBarTextColor(pBar);
    // A null bar is accepted and gets the normal text colour.
    return pBar != nullptr && pBar->m_bIsMessageBarMode ? m_clrCaptionBarTextMessage : m_clrCaptionBarText;
}

namespace {

// A dialog's tab control outside the toolkit's dialog look.
BOOL IsDialogLikeTabs(const CVizoBaseTabWnd* pTabWnd)
{
    // Reads through the pointer without a check, so both callers test for null earlier in the same
    // condition.
    return pTabWnd->m_bIsDlgControl && !pTabWnd->IsVisualManagerStyle();
}

} // namespace

void CVizoVisualManager2007::GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                               COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                               COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
    // The base fills all eight outputs first, so each has a value on an early return. The two
    // brushes are not replaced below and stay those of the base.
    CVizoVisualManager2003::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                              clrLight, pbrFace, pbrBlack);
    if (!CanDrawImage() || pTabWnd == nullptr || IsDialogLikeTabs(pTabWnd))
        return;
    // Face, black, dark, dark shadow, light, highlight; an unset entry keeps
    // the Office 2003 colour.
    const COLORREF* style = pTabWnd->IsFlatTab() ? m_clrTabFlatFace : m_clrTab3DFace;
    // The order must match the six entries of the style arrays, since the loop pairs them by
    // index. If the first entry is unset and the second is not, clrFace keeps the 2003 colour and
    // clrBlack takes the style's.
    COLORREF* out[6] = {&clrFace, &clrBlack, &clrDark, &clrDarkShadow, &clrLight, &clrHighlight};
    for (int i = 0; i < 6; ++i)
        if (style[i] != kUnset)
            *out[i] = style[i];
}

COLORREF CVizoVisualManager2007::GetTabTextColor(CVizoBaseTabWnd* pTabWnd, int iTab, BOOL bActive)
{
    // Here kNone says that the style has no opinion on the tab's text. The null test has to stay
    // ahead of the calls that use pTabWnd.
    if (!CanDrawImage() || pTabWnd == nullptr || IsDialogLikeTabs(pTabWnd) || pTabWnd->IsStyle8Or10())
        return kNone;
    // A colour set on the single tab beats the style's, also for the tab shapes excluded below.
    const COLORREF own = pTabWnd->GetTabTextColor(iTab);
    if (own != kNone)
        return own;
    // These shapes, and tabs with a background colour of their own, are not given the style's text
    // colour, which belongs with the style's own tab background.
    if (pTabWnd->IsOneNoteStyle() || pTabWnd->IsVS2005Style() || pTabWnd->IsLeftRightRounded() ||
        pTabWnd->GetTabBkColor(iTab) != kNone)
        return kNone;
    return bActive ? m_clrTabTextActive : m_clrTabTextInactive;
}

// The planner family: every colour derived from the view's base colour (its
// own background, else the style's work colour).
COLORREF CVizoVisualManager2007::GetPlannerHourLineColor(CVizoPlannerView* pView, BOOL bWorkingHours, BOOL bHour)
{
    if (!CanDrawImage())
        return CVizoVisualManager2003::GetPlannerHourLineColor(pView, bWorkingHours, bHour);
    // Hour lines are passed as the soft case, so they get the 0.77 variant whatever bWorkingHours
    // says. For the other lines, working hours choose the 0.2 variant and the remaining hours the
    // 0.34 one.
    return PlannerColorLight(GetPlannerBackColor(pView), bWorkingHours, bHour);
}

COLORREF CVizoVisualManager2007::GetPlannerSelectionColor(CVizoPlannerView* pView)
{
    if (!CanDrawImage())
        return CVizoVisualManager2003::GetPlannerSelectionColor(pView);
    // The dark variant of the same colour the view is painted with, so a selection follows a view
    // that has its own background.
    return PlannerColorDark(GetPlannerBackColor(pView));
}

COLORREF CVizoVisualManager2007::GetPlannerDayLineColor(CVizoPlannerView* pView)
{
    if (!CanDrawImage())
        return CVizoVisualManager2003::GetPlannerDayLineColor(pView);
    return PlannerColorDark2(GetPlannerBackColor(pView));
}

COLORREF CVizoVisualManager2007::GetPlannerWorkingColor(CVizoPlannerView* pView)
{
    // Working time is plain white and doesn't follow the view's base colour, unlike the rest of
    // this group.
    return CanDrawImage() ? RGB(255, 255, 255) : CVizoVisualManager2003::GetPlannerWorkingColor(pView);
}

COLORREF CVizoVisualManager2007::GetPopupWindowCaptionTextColor(CVizoPopupWindow* pPopupWnd, BOOL bFlag)
{
    const COLORREF clr2003 = CVizoVisualManager2003::GetPopupWindowCaptionTextColor(pPopupWnd, bFlag);
    // bFlag influences just the base's answer; the style has a single caption text colour.
    return CanDrawImage() ? m_clrOutlookCaptionTextNormal : clr2003;
}

void CVizoVisualManager2007::SetPlannerCellState(int nState1, int nState2)
{
    m_nPlannerCellState1 = nState1;
    m_nPlannerCellState2 = nState2;
}

CSize CVizoVisualManager2007::GetRibbonCaptionOffset(CVizoRibbonBar* pBar)
{
    if (!CanDrawImage())
        return CVizoVisualManager2003::GetRibbonCaptionOffset(pBar);
    // Glass is assumed when both the global data and this manager report composition. Whether the
    // global data is built is tested first because the next call reads it. The caption then moves
    // down by 2, otherwise not at all.
    const BOOL bGlass = VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().IsDwmCompositionEnabled() &&
                        IsDwmCompositionEnabled();
    return bGlass ? CSize(0, 2) : CSize(0, 0);
}

COLORREF CVizoVisualManager2007::GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state)
{
    // The fallback is the XP manager's answer, not the 2003 one used by most getters here.
    if (!CanDrawImage())
        return CVizoVisualManagerXP::GetToolbarButtonTextColor(pButton, state);
    // The button may be null. It then has no bar, counts as neither dropped down nor disabled, and
    // gets a toolbar colour according to state.
    CWnd* pBar = pButton != nullptr ? pButton->GetParentWnd() : nullptr;
    const BOOL bDroppedDown = pButton != nullptr && pButton->IsDroppedDown();
    if (pBar != nullptr && state == 0 && !bDroppedDown) {
        // Rebar bands keep the system's button text.
        CWnd* pBarParent = pBar->GetSafeHwnd() != nullptr ? pBar->GetParent() : nullptr;
        // The bar can be the rebar itself or a child of it. This applies to state 0 without an
        // open menu; a hot, pressed or dropped down button goes on to the style's colours. The
        // window handle is checked before GetParent, which needs an existing window.
        if (pBar->IsKindOf(RUNTIME_CLASS(CVizoReBar)) ||
            (pBarParent != nullptr && pBarParent->IsKindOf(RUNTIME_CLASS(CVizoReBar))))
            return CVizoVisualManagerXP::GetToolbarButtonTextColor(pButton, 0);
    }
    const BOOL bCustomizing = CVizoToolbarState::IsCustomizing();
    BOOL bDisabled = FALSE;
    // During customizing the button's disabled style is ignored: what counts is whether its
    // command can be customized.
    if (pButton != nullptr)
        bDisabled = bCustomizing ? !pButton->IsCustomizableCommand() : (pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0;
    // States 1 and 2 and an open drop-down share one colour.
    const BOOL bHighlighted = state == 1 || state == 2 || bDroppedDown;
    // Menu bars have their own three colours. While customizing, their items keep the normal text
    // even if bDisabled was set above; toolbar buttons below do turn to the disabled colour.
    if (pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CVizoMenuBar))) {
        if (bCustomizing)
            return m_clrMenuBarBtnText;
        if (bDisabled)
            return m_clrMenuBarBtnTextDisabled;
        return bHighlighted ? m_clrMenuBarBtnTextHighlighted : m_clrMenuBarBtnText;
    }
    if (bDisabled)
        return m_clrToolBarBtnTextDisabled;
    return bHighlighted ? m_clrToolBarBtnTextHighlighted : m_clrToolBarBtnText;
}

int CVizoVisualManager2007::GetTabExtraWidth(CVizoBaseTabWnd* pTabWnd)
{
    // Tabs of these shapes don't use the style's tab images, so they need no extra width for them.
    if (!CanDrawImage() || pTabWnd == nullptr || pTabWnd->IsOneNoteStyle() || pTabWnd->IsVS2005Style() ||
        pTabWnd->IsLeftRightRounded())
        return 0;
    // The slanted part depends on the tab height: 24 gives 24 / 2 - 2 = 10. Without the image
    // there is no slant and no extra width.
    if (pTabWnd->IsFlatTab())
        return m_ctrlTabFlat[0].IsValid() ? pTabWnd->GetTabsHeight() / 2 - 2 : 0;
    // For 3D tabs the extra width is half the right margin of the image, rounded down.
    return m_ctrlTab3D[0].IsValid() ? m_ctrlTab3D[0].GetParams().m_rectSides.right / 2 : 0;
}

COLORREF CVizoVisualManager2007::GetHeaderCtrlTextColor(CVizoHeaderCtrl* pCtrl, BOOL bPressed, BOOL bHighlighted)
{
    // A null control is treated as styled. A header that opted out of the visual manager gets the
    // basic manager's colour, even while images are drawn.
    if (!CanDrawImage() || (pCtrl != nullptr && !pCtrl->m_bVisualManagerStyle))
        return CVizoVisualManager::GetHeaderCtrlTextColor(pCtrl, bPressed, bHighlighted);
    // Pressed wins when both flags are set.
    if (bPressed)
        return m_clrHeaderPressedText;
    return bHighlighted ? m_clrHeaderHighlightedText : m_clrHeaderNormalText;
}

COLORREF CVizoVisualManager2007::GetListCtrlItemBkColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused,
                                                        BOOL bDisabled)
{
    if (!CanDrawImage())
        return kNone;
    // The focused background is the combo button's entry 9, which also marks focused tree items
    // and selected list items. GetListCtrlItemTextColor picks the matching text, so change the two
    // together.
    return bFocused ? m_clrRibbonComboBtn[9] : VIZOGetGlobalData().m_clrBarShadow;
}

COLORREF CVizoVisualManager2007::GetListCtrlItemTextColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused,
                                                          BOOL bDisabled)
{
    if (!CanDrawImage())
        return kNone;
    // The highlighted text goes with the focused background in GetListCtrlItemBkColor; without
    // focus the text stays the normal bar text.
    return bFocused ? m_clrToolBarBtnTextHighlighted : VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManager2007::GetTreeCtrlItemBkColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected,
                                                        BOOL bFocused, BOOL bDisabled)
{
    if (!CanDrawImage())
        return kNone;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Selection is tested before focus: an item with focus but no selection keeps the light
    // background. A selected item without focus gets the shadow colour.
    if (!bSelected)
        return gd.m_clrBarLight;
    return bFocused ? m_clrRibbonComboBtn[9] : gd.m_clrBarShadow;
}

COLORREF CVizoVisualManager2007::GetTreeCtrlItemTextColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected,
                                                          BOOL bFocused, BOOL bDisabled)
{
    if (!CanDrawImage())
        return kNone;
    // Needs both flags, just as the highlighted background in GetTreeCtrlItemBkColor does, so this
    // text colour appears on that background alone.
    return bSelected && bFocused ? m_clrToolBarBtnTextHighlighted : VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManager2007::GetListItemBkColor(CWnd* pWnd, BOOL bSelected)
{
    if (!CanDrawImage())
        return CVizoVisualManagerXP::GetListItemBkColor(pWnd, bSelected);
    // There is no focus flag here, so selection alone brings the highlighted pair, with the text
    // from GetListItemTextColor.
    return bSelected ? m_clrRibbonComboBtn[9] : VIZOGetGlobalData().m_clrBarLight;
}

COLORREF CVizoVisualManager2007::GetListItemTextColor(CWnd* pWnd, BOOL bSelected)
{
    if (!CanDrawImage())
        return CVizoVisualManagerXP::GetListItemTextColor(pWnd, bSelected);
    return bSelected ? m_clrToolBarBtnTextHighlighted : VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManager2007::GetChartColors(CVizoChartColors& colors)
{
    // The base fills the whole set; the style then replaces entries 1 and 2 and leaves the others
    // as they are.
    CVizoVisualManager2003::GetChartColors(colors);
    if (!CanDrawImage())
        return;
    colors.clr[1] = CVizoColor(VIZOGetGlobalData().m_clrBarLight, 1.0);
    colors.clr[2] = CVizoColor(m_clrRibbonEditText, 1.0);
}

// bLastLine is tested as a bit mask, not as a plain flag. A value of 1 doesn't contain bit 0x4, so
// an hour line passed with TRUE keeps the base's colour, while 4 or 5 selects the separator. When
// bHour is off, bLastLine doesn't matter.
COLORREF CVizoVisualManager2007::GetPlannerSeparatorColor(CVizoPlannerView* pView, BOOL bWorkingHours, BOOL bHour,
                                                          BOOL bLastLine)
{
    // The hour lines keep the base's colour unless the caller asks for the separator (flag 0x4).
    if (CanDrawImage() && (!bHour || (bLastLine & 0x4) != 0))
        return PlannerColorSeparator(GetPlannerBackColor(pView));
    return CVizoVisualManager2003::GetPlannerSeparatorColor(pView, bWorkingHours, bHour, bLastLine);
}

COLORREF CVizoVisualManager2007::GetPlannerNonWorkingColor(CVizoPlannerView* pView)
{
    if (!CanDrawImage())
        return CVizoVisualManager2003::GetPlannerNonWorkingColor(pView);
    // A day view gets the bright variant (saturation times 0.2), other views the softer one that
    // keeps more colour (times 0.77). A null view counts as not being a day view.
    const BOOL bDay = pView != nullptr && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewDay));
    return PlannerColorMix(GetPlannerBackColor(pView), bDay);
}

COLORREF CVizoVisualManager2007::GetItemCaptionTextColor(BOOL bState)
{
    if (!CanDrawImage())
        return CVizoVisualManager2003::GetItemCaptionTextColor(bState);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return bState ? gd.m_clrHotLinkNormalText : gd.m_clrBtnText;
}

COLORREF CVizoVisualManager2007::GetRibbonEditBackgroundColor(CVizoRibbonEdit* pEdit, BOOL bHighlighted,
                                                              BOOL bDisabled)
{
    if (!CanDrawImage())
        return CVizoVisualManagerXP::GetRibbonEditBackgroundColor(pEdit, bHighlighted, bDisabled);
    // Disabled comes before highlighted, so a disabled edit under the mouse doesn't light up.
    if (bDisabled)
        return m_clrRibbonEditDisabled;
    // A read-only edit doesn't show the highlight, since it takes no typing. A null edit is
    // treated as writable.
    if (bHighlighted && (pEdit == nullptr || !pEdit->IsReadOnly()))
        return m_clrRibbonEditHighlighted;
    return m_clrRibbonEdit;
}

// A horizontal slider's own channel colour wins in every state.
COLORREF CVizoVisualManager2007::GetSliderChannelColor(CVizoSliderCtrl* pSlider, BOOL bDisabled)
{
    // The value -1 means no colour was set on the slider. The window handle is checked before
    // GetStyle, which needs an existing window. Vertical sliders go to the base even if they have
    // a colour.
    if (CanDrawImage() && pSlider != nullptr && pSlider->GetSafeHwnd() != nullptr && (pSlider->GetStyle() & TBS_VERT) == 0 &&
        pSlider->m_clrSelection != static_cast<COLORREF>(-1))
        return pSlider->m_clrSelection;
    return CVizoVisualManager2003::GetSliderChannelColor(pSlider, bDisabled);
}

// A disabled thumb keeps the base's look; the style colours only the live states.
COLORREF CVizoVisualManager2007::GetSliderThumbColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted, BOOL bPressed,
                                                     BOOL bDisabled)
{
    if (!CanDrawImage() || bDisabled)
        return CVizoVisualManager2003::GetSliderThumbColor(pSlider, bHighlighted, bPressed, bDisabled);
    // Pressed wins over highlighted; GetSliderThumbBorderColor uses the same order, so fill and
    // border show the same state.
    if (bPressed)
        return m_clrComboBtnFinishPressed;
    return bHighlighted ? m_clrComboBtnFinishHighlighted : m_clrMenuBarGradientDark;
}

COLORREF CVizoVisualManager2007::GetSliderThumbBorderColor(CVizoSliderCtrl* pSlider, BOOL bHighlighted,
                                                           BOOL bPressed, BOOL bDisabled)
{
    // Disabled thumbs are left to the base as in GetSliderThumbColor, though for the border it is
    // the XP manager that answers.
    if (!CanDrawImage() || bDisabled)
        return CVizoVisualManagerXP::GetSliderThumbBorderColor(pSlider, bHighlighted, bPressed, bDisabled);
    if (bPressed)
        return m_clrComboBorderPressed;
    return bHighlighted ? m_clrComboBorderHighlighted : VIZOGetGlobalData().m_clrBarDkShadow;
}

void CVizoVisualManager2007::OnFillItemHeaderCell(CObject* pObject, CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager2003::OnFillItemHeaderCell(pObject, pDC, rect);
        return;
    }
    // Paints the cell background first; the separator and the top line go over it.
    CVizoDrawManager(*pDC).FillGradient(rect, m_clrGridHeaderNormalFinish, m_clrGridHeaderNormalStart, TRUE);
    const int h = rect.Height();
    // The separator sits in the last pixel column of the cell and is shortened by a fifth of the
    // height at each end: a 20 pixel cell leaves 4 above and 4 below. Without the pen it is left
    // out. The old pen is selected back so that the member pen isn't left in the caller's device
    // context.
    if (m_penGridSeparator.GetSafeHandle() != nullptr) {
        CPen* pOld = pDC->SelectObject(&m_penGridSeparator);
        pDC->MoveTo(rect.right - 1, rect.top + h / 5);
        pDC->LineTo(rect.right - 1, rect.bottom - h / 5);
        pDC->SelectObject(pOld);
    }
    // The cell record carries no flag through this slot: the line runs along the top.
    pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, m_clrGridHeaderNormalBorder);
}

void CVizoVisualManager2007::OnDrawBreadcrumbProgress(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectWhole,
                                                      CRect rectFilled, int nPercent)
{
    if (pDC == nullptr || !CanDrawImage() || !m_ctrlRibbonProgressNormal.IsValid()) {
        CVizoVisualManager2003::OnDrawBreadcrumbProgress(pDC, pControl, rectWhole, rectFilled, nPercent);
        return;
    }
    // Puts swapped edges in order first; otherwise a reversed rectangle would count as empty.
    rectFilled.NormalizeRect();
    if (rectFilled.IsRectEmpty())
        return;
    // The strip's right end follows the progress; the part left of the filled area stays hidden.
    CRect image = rectFilled;
    // Gives the image the full width of the bar and slides it so that its right end meets the
    // progress. With the whole from 0 to 200 and 0 to 50 filled, left is 0 + 50 - 200 = -150; the
    // image spans -150 to 50 and the clip shows 0 to 50.
    image.left = rectWhole.left + rectFilled.right - rectWhole.right;
    // Saving the device context lets RestoreDC bring back the caller's clip region after the
    // narrower one set here.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(rectFilled);
    m_ctrlRibbonProgressNormal.Draw(pDC, image, 0, 255);
    pDC->RestoreDC(saved);
}

CSize CVizoVisualManager2007::GetPinSize(BOOL bFlag)
{
    if (!CanDrawImage() || m_MenuItemMarkerPin.GetCount() == 0)
        return CVizoVisualManager2003::GetPinSize(bFlag);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const double scale = gd.GetDPIScale();
    // The images are scaled on first use. The check for a scale of 1.0 keeps later calls from
    // enlarging them again.
    if (scale != 1.0 && m_MenuItemMarkerPin.GetScale() == 1.0)
        m_MenuItemMarkerPin.SmoothResize(scale);
    return m_MenuItemMarkerPin.GetImageSize();
}

BOOL CVizoVisualManager2007::GetRibbonCaptionIndent(CVizoRibbonBar* pBar)
{
    if (!CanDrawImage())
        return CVizoVisualManager2003::GetRibbonCaptionIndent(pBar);
    // A ribbon that serves as a caption bar gets no indent, even if the style centres its caption
    // text.
    if (pBar != nullptr && pBar->IsCaptionBar())
        return FALSE;
    return m_bNcTextCenter;
}

BOOL CVizoVisualManager2007::IsRibbonStatusBarImageWhite(CVizoBaseRibbonElement* pElement)
{
    if (!CanDrawImage() || Style_ != VS2007_ObsidianBlack || pElement == nullptr)
        return FALSE;
    // White images suit the dark bar itself, so they are used where no highlight is drawn behind
    // the element. Checked or dropped down elements are excluded; a highlighted one is too, unless
    // it is disabled.
    return !pElement->IsChecked() && !pElement->IsDroppedDown() &&
           (!pElement->IsHighlighted() || pElement->IsDisabled());
}

COLORREF CVizoVisualManager2007::GetRibbonHyperlinkTextColor(CVizoRibbonHyperlink* pHyperlink)
{
    // Disabled links have no colour of their own in the style, so the base answers for them.
    if (!CanDrawImage() || pHyperlink == nullptr || pHyperlink->IsDisabled())
        return CVizoVisualManager2003::GetRibbonHyperlinkTextColor(pHyperlink);
    const BOOL bHot = pHyperlink->IsHighlighted();
    COLORREF clr = bHot ? m_clrRibbonHyperlinkActive : m_clrRibbonHyperlinkInactive;
    CVizoRibbonBar* pBar = pHyperlink->GetParentRibbonBar();
    // The status bar pair is used only if both of its colours are set, so a link doesn't switch
    // between two sets when it becomes hot. A link shown in a menu belonging to the status bar
    // keeps the normal pair, because it isn't on the bar's background.
    if (m_clrRibbonStatusbarHyperlinkActive != kNone && m_clrRibbonStatusbarHyperlinkInactive != kNone &&
        pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CVizoRibbonStatusBar)) && pHyperlink->GetParentMenuBar() == nullptr)
        clr = bHot ? m_clrRibbonStatusbarHyperlinkActive : m_clrRibbonStatusbarHyperlinkInactive;
    // A style that leaves the chosen colour at kNone still gets a usable one from the base.
    return clr != kNone ? clr : CVizoVisualManager2003::GetRibbonHyperlinkTextColor(pHyperlink);
}

void CVizoVisualManager2007::GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors)
{
    // The base fills the record first; the steps below replace single fields, so their order
    // decides which value stays.
    CVizoVisualManager2003::GetCalendarColors(pCalendar, colors);
    if (!CanDrawImage())
        return;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    colors.clrCaption = m_clrCaptionStart;
    colors.clrCaptionText = m_clrCaptionBarText;
    colors.clrSelected = m_clrHotStart;
    colors.clrSelectedText = m_clrOutlookPageTextHighlighted;
    // A calendar dropped from a bar button sits on the dialog's colour.
    const CVizoCalendarBar* pBar = CVizoCalendarBar::FromCalendar(pCalendar);
    const BOOL bDropDown = pBar != nullptr && pBar->m_bBarLook;
    if (bDropDown) {
        // The brush is asked for its colour, because the record holds a colour and not a brush. If
        // that fails, the base's background stays.
        LOGBRUSH lb{};
        if (GetDialogBackgroundBrush(pCalendar).GetLogBrush(&lb))
            colors.clrBackground = lb.lbColor;
        colors.clrInactiveText = m_clrToolBarBtnTextDisabled;
        colors.clrLine = m_clrGridLine;
    }
    // Has to come last, since it overwrites caption and selection text set above. A disabled
    // calendar in a drop-down uses the bar shadow for its day text, others the grey text colour.
    if (pCalendar != nullptr && pCalendar->GetSafeHwnd() != nullptr && !pCalendar->IsWindowEnabled()) {
        colors.clrCaptionText = colors.clrSelectedText = gd.m_clrGrayedText;
        colors.clrText = bDropDown ? gd.m_clrBarShadow : gd.m_clrGrayedText;
    }
}

void CVizoVisualManager2007::GetCircularGaugeColors(CVizoCircularGaugeColors& colors)
{
    // Starts from the base's complete set; brushes not named below keep its values.
    CVizoVisualManager2003::GetCircularGaugeColors(colors);
    if (!CanDrawImage())
        return;
    colors.Brush(4).SetColor(Opaque(CVizoDrawManager::ColorMakeLighter(m_clrCaptionBarText, 0.3)));
    // Brush 8 isn't changed here, so brush 9 takes over the base's brush 8.
    colors.Brush(9) = colors.Brush(8);
    colors.Brush(5).SetColors(Opaque(m_clrComboBtnStart), Opaque(m_clrComboBtnFinish), 3, 1.0);
}

void CVizoVisualManager2007::GetLinearGaugeColors(CVizoLinearGaugeColors& colors)
{
    CVizoVisualManager2003::GetLinearGaugeColors(colors);
    if (!CanDrawImage())
        return;
    // Brushes 4 and 5 get the same values as in the circular gauge, so both kinds of gauge match;
    // brush 6 is the unlightened caption text colour.
    colors.Brush(4).SetColor(Opaque(CVizoDrawManager::ColorMakeLighter(m_clrCaptionBarText, 0.3)));
    colors.Brush(6).SetColor(Opaque(m_clrCaptionBarText));
    colors.Brush(5).SetColors(Opaque(m_clrComboBtnStart), Opaque(m_clrComboBtnFinish), 3, 1.0);
}

void CVizoVisualManager2007::GetSwitchColors(CVizoSwitchColors& colors, BOOL bFlag)
{
    CVizoVisualManager2003::GetSwitchColors(colors, bFlag);
    if (!CanDrawImage())
        return;
    // The system look has fixed colours that don't follow the style, about RGB(151, 179, 203) for
    // entry 0 and RGB(66, 172, 255) for entry 4. The early return keeps the style's gradients from
    // replacing them.
    if (colors.m_bSystemLook) {
        colors.br[0].SetColor(CVizoColor(0.5922, 0.7020, 0.7961, 1.0));
        colors.br[5].SetColor(Opaque(RGB(255, 255, 255)));
        colors.br[4].SetColor(CVizoColor(0.2588, 0.6745, 1.0, 1.0));
        return;
    }
    // bFlag changes just the gradient type, which entries 4 and 8 must share so that the normal
    // and highlighted fills run the same way.
    const int type = bFlag ? 2 : 1;
    colors.br[4].SetColors(Opaque(m_clrComboBtnStart), Opaque(m_clrComboBtnFinish), type, 1.0);
    colors.br[6].SetColor(Opaque(VIZOGetGlobalData().m_clrBarText));
    colors.br[7].SetColor(Opaque(m_clrMenuTextHighlighted));
    colors.br[8].SetColors(Opaque(m_clrComboBtnStartHighlighted), Opaque(m_clrComboBtnFinishHighlighted), type, 1.0);
}

void CVizoVisualManager2007::GetWinUITilesColors(CVizoWinUITilesColors& colors)
{
    CVizoVisualManager2003::GetWinUITilesColors(colors);
    if (!CanDrawImage())
        return;
    // The tiles borrow the header control's gradients and borders, so a change to the header
    // colours also shows here.
    colors.brFill.SetColor(Opaque(VIZOGetGlobalData().m_clrBarLight));
    colors.brFrame.SetColors(Opaque(m_clrHeaderNormalStart), Opaque(m_clrHeaderNormalFinish), 1, 1.0);
    colors.clrBorder = Opaque(m_clrRibbonBarBtnText);
    colors.clrBorderHot = Opaque(m_clrHeaderNormalBorder);
    colors.clrBorderFocused = Opaque(m_clrHeaderHighlightedBorder);
    colors.brTileFillHighlighted.SetColors(Opaque(m_clrHeaderHighlightedStart), Opaque(m_clrHeaderHighlightedFinish), 1, 1.0);
    colors.clrTileText = Opaque(VIZOGetGlobalData().m_clrBarText);
}

// Finds the border width from the kind of popup. The tests run from the most specific to the
// general case and the first match wins, so their order matters: a quick access menu that is also
// in menu mode gets its image margin, not 0.
int CVizoVisualManager2007::GetRibbonPopupBorderSize(CVizoPopupMenu* pPopupMenu)
{
    if (!CanDrawImage())
        return CVizoVisualManager::GetRibbonPopupBorderSize(pPopupMenu);
    CVizoPopupMenuBar* pMenuBar = pPopupMenu != nullptr ? pPopupMenu->GetMenuBar() : nullptr;
    // Ordinary popups, and those without a menu bar, use the general popup border. Passing this
    // test is also what makes the cast below valid.
    if (pMenuBar == nullptr || !pMenuBar->IsKindOf(RUNTIME_CLASS(CVizoRibbonPanelMenuBar)))
        return GetPopupMenuBorderSize();
    auto* pPanelBar = static_cast<CVizoRibbonPanelMenuBar*>(pMenuBar);
    // The left margin stands for all four sides, because the caller gets a single number.
    const auto leftMargin = [](const CVizoControlRenderer& r) { return r.GetParams().m_rectSides.left; };
    CVizoRibbonBar* pRibbon = pPanelBar->GetRibbonBar();
    if (pRibbon != nullptr && pRibbon->IsScenicLook() && pPanelBar->IsMainPanelShown())
        return leftMargin(m_ctrlRibbonMainPanel);
    if (pPanelBar->IsQuickAccessMenu()) {
        // Without a border image, type 10 falls back to the general popup border and other types
        // have no border. The panel case below uses the same rule.
        if (m_ctrlRibbonBorder_QAT.IsValid())
            return leftMargin(m_ctrlRibbonBorder_QAT);
        return m_nType == 10 ? GetPopupMenuBorderSize() : 0;
    }
    if (pPanelBar->IsMenuMode())
        return 0;
    // A mini toolbar without its own border image isn't finished here; it goes on to the panel
    // test and then to the general border.
    if (pPanelBar->IsMiniToolbar() && m_ctrlRibbonBorder_Floaty.IsValid())
        return leftMargin(m_ctrlRibbonBorder_Floaty);
    if (pPanelBar->GetPanel() != nullptr) {
        if (m_ctrlRibbonBorder_Panel.IsValid())
            return leftMargin(m_ctrlRibbonBorder_Panel);
        return m_nType == 10 ? GetPopupMenuBorderSize() : 0;
    }
    return GetPopupMenuBorderSize();
}
