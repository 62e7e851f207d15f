// The VS2012 family's flat tabs: the active document tab in the accent,
// tool-window tabs in the window colour, hot tabs in the hover colour and the
// strip in the bar face.
#include "VizoVisualManagerVS2019.h"

#include "VizoBaseTabWnd.h"
#include "VizoButton.h"
#include "VizoMenuImages.h"
#include "VizoToolbarButton.h"

#include "ToolbarDefs.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoTabCtrl.h"

#include <algorithm>

namespace {

// Two different values mean that a tab has no colour of its own. OwnTabColor folds both into
// kNoTabColor, so the drawing code compares against that one only.
constexpr COLORREF kNoTabColor = static_cast<COLORREF>(-1);
constexpr COLORREF kUnsetTabColor = 0xFF000000u;

// The tab window styles by number: 1-2 flat, 4 and 5 the two slanted ones,
// 6-7 rounded, 8 and 10 strip marker and pointer, 9 boxes, 0 and 3 the 3D ones.
BOOL IsStyle12(const CVizoBaseTabWnd* p)
{
    return p->IsFlatStyle();
}
BOOL IsStyle4(const CVizoBaseTabWnd* p)
{
    return p->IsSlantedStyle();
}
BOOL IsStyle5(const CVizoBaseTabWnd* p)
{
    return p->IsSlantedCompactStyle();
}
BOOL IsStyle67(const CVizoBaseTabWnd* p)
{
    return p->IsRoundedStyle();
}
// The 3D styles are found by elimination: whatever no other style test claims lands here. A new
// tab style needs its own test in this list, or it will be drawn as a 3D one.
BOOL IsStyle03(const CVizoBaseTabWnd* p)
{
    return !p->IsFlatStyle() && !p->IsSlantedStyle() && !p->IsSlantedCompactStyle() && !p->IsRoundedStyle() &&
           !p->IsStyle8Or10() && !p->IsBoxesStyle();
}

// Not a property-sheet tab control, or one that asks for the themed look.
BOOL IsThemed(const CVizoBaseTabWnd* p)
{
    return !p->m_bIsDlgControl || p->m_bVisualManagerStyle;
}

// Both flags must hold: the window is the active one in its MDI group and the tab area itself is
// active. Otherwise the active tab gets the muted colours.
BOOL IsMarkedActive(const CVizoBaseTabWnd* p)
{
    return p->m_bIsActiveInMDIGroup && p->m_bTabAreaActive;
}

// Real colours lose their top byte so they can go straight to GDI. 0xFF000000 therefore means no
// colour, while 0x00000000 stays a genuine black. Compare the result, not the raw value, with
// kNoTabColor.
COLORREF OwnTabColor(COLORREF clr)
{
    return clr == kNoTabColor || clr == kUnsetTabColor ? kNoTabColor : (clr & 0xFFFFFF);
}

// Every location except the bottom is treated as top.
BOOL IsTop(const CVizoBaseTabWnd* p)
{
    return p->GetLocation() != CVizoBaseTabWnd::LOCATION_BOTTOM;
}

BOOL IsLowColor()
{
    return VIZOGetGlobalData().m_nBitsPerPixel <= 8;
}

BOOL IsHighContrast()
{
    return VIZOGetGlobalData().IsHighContrastMode();
}

} // namespace

// Blue keeps the VS2010 strip except for MDI tabs of styles 8 and 10, which get the bar face. The
// other styles call the XP code by name and so pass over the VS2010 version.
void CVizoVisualManagerVS2012::OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    if (IsReducedColorMode() || !pDC || !pTabWnd) {
        CVizoVisualManagerVS2010::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    if (m_Style == VS2012_Blue) {
        if (pTabWnd->m_bIsMDITab && pTabWnd->IsStyle8Or10())
            pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
        else
            CVizoVisualManagerVS2010::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    CVizoVisualManagerXP::OnEraseTabsArea(pDC, rect, pTabWnd);
}

// Only the blue style's themed, non-MDI tabs in the 3D styles get the gradient; all other cases
// use the VS2012 strip.
void CVizoVisualManagerVS2013::OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    if (!IsReducedColorMode() && pDC && pTabWnd && m_Style == VS2012_Blue && IsThemed(pTabWnd) &&
        !pTabWnd->m_bIsMDITab && IsStyle03(pTabWnd)) {
        CVizoDrawManager(*pDC).FillGradient(rect, m_clrInactiveCaptionBottom, m_clrInactiveCaptionTop, FALSE);
        return;
    }
    CVizoVisualManagerVS2012::OnEraseTabsArea(pDC, rect, pTabWnd);
}

// Styles and modes that the flat look does not cover are sent to a parent class first. What
// remains is drawn in a fixed order: separator, fill, coloured stripe, then the text colour and
// content. The separator and stripe steps shrink rect, so later steps work on what is left.
void CVizoVisualManagerVS2012::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    if (IsReducedColorMode() || !pDC || !pTabWnd) {
        CVizoVisualManagerVS2010::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        return;
    }
    // 1.
    if (IsStyle5(pTabWnd) || IsStyle67(pTabWnd)) {
        CVizoVisualManagerXP::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL b03 = IsStyle03(pTabWnd);
    const COLORREF clrOwn = OwnTabColor(pTabWnd->GetTabBkColor(iTab));
    // 2.
    const BOOL bColoured = clrOwn != kNoTabColor && b03;
    const BOOL bHot = iTab == pTabWnd->GetHighlightedTab();
    const BOOL bBlue = m_Style == VS2012_Blue;

    // 3.
    const BOOL bFlat = (!IsLowColor() && (bColoured || !IsHighContrast())) && (!bBlue || bColoured) &&
                       IsThemed(pTabWnd) && !IsStyle12(pTabWnd) && !IsStyle4(pTabWnd) && !pTabWnd->IsStyle8Or10() &&
                       (clrOwn == kNoTabColor || b03);
    // Blue and high contrast take the flat path only for coloured tabs, and 8-bit displays never
    // do. Flat, slanted, marker and pointer styles, unthemed dialog tabs, and tabs with their own
    // colour outside the 3D styles all leave here.
    if (!bFlat) {
        // The VS2010 drawing reads its colours from members, so the hot colour of a slanted tab is
        // swapped in for this call and put back afterwards. Leaving it changed would affect later
        // drawing that uses the same member.
        const COLORREF clrSaved = m_clrMenuItemHighlight;
        if (bHot && IsStyle4(pTabWnd) && (m_Style != VS2012_Dark || bActive))
            m_clrMenuItemHighlight = m_Style == VS2012_Dark ? gd.m_clrBarFace : RGB(255, 255, 255);
        CVizoVisualManagerVS2010::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        m_clrMenuItemHighlight = clrSaved;
        return;
    }

    const BOOL bMDI = pTabWnd->m_bIsMDITab;
    const BOOL bTop = IsTop(pTabWnd);
    // 4. Separators between inactive tool-window tabs.
    if (!bActive && clrOwn == kNoTabColor && !bMDI && iTab > 0) {
        // The tab just after the active one gets no line, since the active tab's fill already ends
        // there. With tab 2 active, tab 3 has none and tab 4 has one.
        if (iTab != pTabWnd->GetActiveTab() + 1) {
            CPen* pOld = pDC->SelectObject(m_Style == VS2012_Dark ? &m_penBarHilite : &m_separatorPen);
            pDC->MoveTo(rect.left, rect.top + 1);
            pDC->LineTo(rect.left, rect.bottom - 1);
            pDC->SelectObject(pOld);
        }
        // The pixel is given up even when no line was drawn, so content is offset equally in all
        // inactive tabs after the first.
        rect.left++;
    }

    // 5. The fill of an active or hot tab.
    if (bActive || bHot) {
        COLORREF clrFill = clrOwn;
        if (clrOwn == kNoTabColor || b03) {
            if (bActive) {
                if (bMDI) {
                    // In an MDI group the accent marks the tab that is really active; the active
                    // tab of another group gets a neutral shade.
                    if (IsMarkedActive(pTabWnd))
                        clrFill = bColoured && bBlue ? m_clrMenuItemHighlight : m_clrAccent;
                    else
                        clrFill = IsDarkTheme() ? gd.m_clrBarLight : gd.m_clrBarShadow;
                } else {
                    clrFill = m_highlightColor;
                }
            } else {
                if (bMDI)
                    clrFill = bColoured && bBlue ? gd.m_clrBarDkShadow : m_clrAccentHighlight;
                else
                    clrFill = gd.m_clrBarLight;
            }
        }
        // The fill works on a copy that reaches one pixel past the content edge, which joins the
        // tab to its content. The text rectangle must not grow with it.
        CRect rectFill = rect;
        if (bTop)
            rectFill.bottom++;
        else
            rectFill.top--;
        // Coloured tabs leave a pixel free on each side, matching the stripe below, so
        // neighbouring colours do not touch.
        if (bColoured)
            rectFill.DeflateRect(1, 0);
        if (!rectFill.IsRectEmpty())
            pDC->FillSolidRect(rectFill, clrFill);
    }

    // 6. The coloured stripe at the outer edge.
    COLORREF clrText = OwnTabColor(pTabWnd->GetTabTextColor(iTab));
    // The stripe is a sixth of the height but at least 3 pixels: a tab 24 high gets 4, one 15 high
    // gets 3. Its height is then taken off rect so the text is laid out in the rest.
    if (bColoured) {
        const int nStripe = std::max(3, rect.Height() / 6);
        // The copy has to be taken before rect shrinks, because the stripe is placed from the full
        // tab's outer edge.
        CRect rectStripe = rect;
        if (bTop) {
            rectStripe.bottom = rect.top + nStripe;
            rect.top += nStripe;
        } else {
            rectStripe.top = rect.bottom - nStripe;
            rect.bottom -= nStripe;
        }
        rectStripe.DeflateRect(1, 0);
        if (!rectStripe.IsRectEmpty())
            pDC->FillSolidRect(rectStripe, clrOwn);
        // A text colour set on the tab itself wins; only without one does a coloured blue MDI tab
        // get black or white here.
        if (bBlue && bMDI && clrText == kNoTabColor)
            clrText = bActive ? RGB(0, 0, 0) : RGB(255, 255, 255);
    }

    // 7. The text colour.
    if (clrText == kNoTabColor) {
        // Every branch sets a colour, so the unset marker never reaches OnDrawTabContent from here
        // and that method's rule for unset text does not replace this choice.
        if (bMDI) {
            if (bActive)
                clrText = IsMarkedActive(pTabWnd) ? GetAccentContrastTextColor() : gd.m_clrBarText;
            else
                clrText = bHot ? GetAccentContrastTextColor() : gd.m_clrBarText;
        } else if (bColoured && bBlue) {
            clrText = bActive || bHot ? m_clrAccentText
                                      : (pTabWnd->m_bIsDlgControl ? gd.m_clrBarText : RGB(255, 255, 255));
        } else {
            // Hot and active tool-window tabs share one text colour; only their fills differ.
            clrText = bActive || bHot ? m_clrAccentText : gd.m_clrBarText;
        }
    }
    // 8.
    OnDrawTabContent(pDC, rect, iTab, bActive, pTabWnd, clrText);
}

// MDI tabs go through the VS2012 drawing with one colour swapped, while tool-window and dialog
// tabs in the 3D styles are drawn completely here. Other tab styles are left to the VS2012 code.
void CVizoVisualManagerVS2013::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    if (IsReducedColorMode() || !pDC || !pTabWnd || !IsStyle03(pTabWnd)) {
        CVizoVisualManagerVS2012::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        return;
    }
    const BOOL bBlue = m_Style == VS2012_Blue;
    if (pTabWnd->m_bIsMDITab) {
        // Uncoloured blue tabs end up in the VS2010 drawing, which takes no colour argument, so
        // the member is changed around the call. It has to be restored before returning.
        const COLORREF clrSaved = m_highlightColor;
        if (bBlue)
            m_highlightColor = m_highlightPressedColor;
        CVizoVisualManagerVS2012::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        m_highlightColor = clrSaved;
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bTop = IsTop(pTabWnd);
    const BOOL bHot = iTab == pTabWnd->GetHighlightedTab();
    // (1) The active tab joins its content; a hot one is inset.
    if (bActive) {
        if (bTop)
            rect.bottom++;
        else
            rect.top--;
        pDC->FillSolidRect(rect, m_clrWindow);
    } else if (bHot) {
        CRect rectHot = rect;
        rectHot.DeflateRect(1, 1);
        if (!rectHot.IsRectEmpty()) {
            // The hot shade comes from the same colour that starts the blue strip's gradient in
            // OnEraseTabsArea, so it stands out from that strip. Dialog tabs use the ordinary
            // hover brush.
            if (bBlue && !pTabWnd->m_bIsDlgControl)
                pDC->FillSolidRect(rectHot, CVizoDrawManager::ColorMakeDarker(m_clrInactiveCaptionBottom, 0.1));
            else
                pDC->FillRect(rectHot, &m_highlightBrush);
        }
    }
    // (2) The coloured stripe.
    const COLORREF clrOwn = OwnTabColor(pTabWnd->GetTabBkColor(iTab));
    // The stripe is painted after the fills so it lies on top of them. An active tab 23 high has
    // already grown to 24 and gets a stripe of 4, while an inactive one of 23 gets 3.
    if (clrOwn != kNoTabColor) {
        const int nStripe = std::max(3, rect.Height() / 6);
        CRect rectStripe = rect;
        if (bTop) {
            rectStripe.bottom = rect.top + nStripe;
            rect.top += nStripe;
        } else {
            rectStripe.top = rect.bottom - nStripe;
            rect.bottom -= nStripe;
        }
        // An active tab's stripe sits one pixel in from each side and any other tab's two, which
        // keeps it inside the inset hot fill.
        rectStripe.DeflateRect(bActive ? 1 : 2, 0);
        if (!rectStripe.IsRectEmpty())
            pDC->FillSolidRect(rectStripe, clrOwn);
    }
    // (3) The active tab's three-sided outline, open towards the content.
    if (bActive) {
        CPen pen(PS_SOLID, 1, gd.m_clrBarShadow);
        CPen* pOld = pDC->SelectObject(&pen);
        if (bTop) {
            pDC->MoveTo(rect.left, rect.bottom - 1);
            pDC->LineTo(rect.left, rect.top);
            pDC->LineTo(rect.right - 1, rect.top);
            // LineTo leaves out its end point, so the last stroke aims one pixel beyond the edge
            // to cover the final row. The bottom branch ends at top - 1 for the same reason.
            pDC->LineTo(rect.right - 1, rect.bottom);
        } else {
            pDC->MoveTo(rect.left, rect.top);
            pDC->LineTo(rect.left, rect.bottom - 1);
            pDC->LineTo(rect.right - 1, rect.bottom - 1);
            pDC->LineTo(rect.right - 1, rect.top - 1);
        }
        // The pen is a local object and must be deselected before it is destroyed at the end of
        // this block.
        pDC->SelectObject(pOld);
    }
    // (4) The text colour.
    COLORREF clrText = OwnTabColor(pTabWnd->GetTabTextColor(iTab));
    if (clrText == kNoTabColor) {
        // In the blue style hovering does not change the text colour; only the active tab differs.
        // In the other styles hot and active tabs share one colour.
        if (bBlue)
            clrText = bActive ? m_clrAccentText : (pTabWnd->m_bIsDlgControl ? gd.m_clrBarText : gd.m_clrBarLight);
        else
            clrText = bActive || bHot ? m_clrAccentText : gd.m_clrBarText;
    }
    OnDrawTabContent(pDC, rect, iTab, bActive, pTabWnd, clrText);
}

// When a special active-tab colour is set, it stands in for m_highlightColor during the call. The
// VS2013 version is passed over on purpose: in the blue style it would overwrite that member with
// the pressed colour. Without a special colour the VS2013 drawing is used.
void CVizoVisualManagerVS2019::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    if (pTabWnd && pTabWnd->m_bIsMDITab && IsStyle03(pTabWnd) && m_clrBlueTabActive != kNoTabColor &&
        !IsReducedColorMode()) {
        const COLORREF clrSaved = m_highlightColor;
        m_highlightColor = m_clrBlueTabActive;
        CVizoVisualManagerVS2012::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        m_highlightColor = clrSaved;
        return;
    }
    CVizoVisualManagerVS2013::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
}

// This settles the text colour last and then calls the base manager directly, passing over the
// VS2010 version. Low-colour displays go to VS2010, and in high contrast the colour that was
// handed in stays untouched.
void CVizoVisualManagerVS2012::OnDrawTabContent(CDC* pDC, CRect rect, int iTab, BOOL bActive,
                                                CVizoBaseTabWnd* pTabWnd, COLORREF clrText)
{
    if (!pDC || !pTabWnd || IsLowColor()) {
        CVizoVisualManagerVS2010::OnDrawTabContent(pDC, rect, iTab, bActive, pTabWnd, clrText);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!IsHighContrast()) {
        const BOOL b810 = pTabWnd->IsStyle8Or10();
        const BOOL bHot = iTab == pTabWnd->GetHighlightedTab();
        const BOOL bOwn = OwnTabColor(pTabWnd->GetTabBkColor(iTab)) != kNoTabColor;
        // This rule fires only when the caller left the text colour open, and never for the blue
        // style.
        const BOOL bRuleA =
            IsThemed(pTabWnd) && m_Style != VS2012_Blue && (!bOwn || IsStyle03(pTabWnd)) && clrText == kNoTabColor;
        if (bRuleA) {
            // An active tab in a light theme, outside styles 8 and 10, matches neither branch and
            // passes the unset marker on to the base manager.
            if (!bActive)
                clrText = b810 && bHot ? m_clrAccentText : gd.m_clrBarText;
            else if (b810 || IsDarkTheme())
                clrText = m_clrAccentText;
        } else if (b810) {
            // Styles 8 and 10 replace even a text colour that was handed in, because this branch
            // does not look at it.
            clrText = bActive || bHot ? m_clrAccentText : gd.m_clrBarText;
        } else if (IsDarkTheme() && bHot && IsStyle4(pTabWnd) && bOwn) {
            clrText = gd.m_clrBarText;
        }
    }
    CVizoVisualManager::OnDrawTabContent(pDC, rect, iTab, bActive, pTabWnd, clrText);
}

void CVizoVisualManagerVS2012::OnEraseTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect,
                                                CBrush* pBrush, CPen* pPen)
{
    if (IsReducedColorMode() || !pDC || !pTabWnd || IsStyle12(pTabWnd)) {
        CVizoVisualManagerVS2010::OnEraseTabsFrame(pDC, pTabWnd, bVertical, rect, pBrush, pPen);
        return;
    }
    // The brush and pen handed in are used only by the VS2010 path; here the frame area always
    // gets the bar face.
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
}

// TRUE tells that the marker was handled. It is returned for an empty rectangle too, and for fill
// modes other than 0 (ellipse) and 1 (rectangle), where nothing is painted.
int CVizoVisualManagerVS2012::OnFillColoredTab(CDC* pDC, CVizoBaseTabWnd* pTabWnd, int nFillMode, CRect rect,
                                               int iTab, BOOL bHighlighted, BOOL bActive)
{
    if (IsReducedColorMode() || !pDC || !pTabWnd || m_Style == VS2012_Blue ||
        (pTabWnd->m_bIsDlgControl && !pTabWnd->m_bVisualManagerStyle))
        return CVizoVisualManagerVS2010::OnFillColoredTab(pDC, pTabWnd, nFillMode, rect, iTab, bHighlighted, bActive);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clr = bActive || bHighlighted ? m_clrAccent
                                           : (IsDarkTheme() && m_Style != VS2012_Dark ? gd.m_clrBarLight
                                                                                       : gd.m_clrBarDkShadow);
    const COLORREF clrOwn = OwnTabColor(pTabWnd->GetTabBkColor(iTab));
    // Own colours need a marker at least 8 wide. An idle one is also drawn smaller: 10 wide
    // becomes 6. At 7 or less the state colour stays and the full size is used.
    if (rect.Width() > 7 && clrOwn != kNoTabColor) {
        clr = clrOwn;
        if (!bActive && !bHighlighted)
            rect.DeflateRect(2, 2);
    }
    if (rect.IsRectEmpty())
        return TRUE;
    CVizoDrawManager dm(*pDC);
    if (nFillMode == 0)
        dm.DrawEllipse(rect, clr, kNoTabColor);
    else if (nFillMode == 1)
        dm.DrawRect(rect, clr, kNoTabColor);
    return TRUE;
}

// The frame is two strips: the one next to the tabs carries the active tab's colour, so tab and
// frame read as one piece, and the opposite one fades into the bar face.
void CVizoVisualManagerVS2012::OnDrawTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect, COLORREF clrFrame,
                                               CPen* pPen)
{
    if (IsReducedColorMode() || !pDC || !pTabWnd || !IsThemed(pTabWnd) || !pTabWnd->m_bIsMDITab ||
        IsStyle12(pTabWnd) || IsStyle4(pTabWnd) || IsStyle5(pTabWnd)) {
        CVizoVisualManagerVS2010::OnDrawTabsFrame(pDC, pTabWnd, rect, clrFrame, pPen);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bBlue = m_Style == VS2012_Blue;
    COLORREF clr = OwnTabColor(pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab()));
    // An active tab with its own colour passes it to the frame; otherwise the colour depends on
    // whether this MDI group is the active one.
    if (clr == kNoTabColor) {
        if (IsMarkedActive(pTabWnd))
            clr = bBlue ? m_highlightColor : m_clrAccent;
        else
            clr = bBlue ? m_barBackColor : gd.m_clrBarShadow;
    }
    const int n = pTabWnd->GetTabBorderSize();
    if (n <= 0)
        return;
    // Each strip leaves out the outermost row, so a border of 3 gives strips 2 high and a border
    // of 1 gives empty ones, which are skipped.
    CRect rectTop(rect.left, rect.top + 1, rect.right, rect.top + n);
    CRect rectBottom(rect.left, rect.bottom - n, rect.right, rect.bottom - 1);
    // These are references, so deflating rectFar below changes the underlying strip itself.
    CRect& rectNear = IsTop(pTabWnd) ? rectTop : rectBottom;
    CRect& rectFar = IsTop(pTabWnd) ? rectBottom : rectTop;
    if (!rectNear.IsRectEmpty())
        pDC->FillSolidRect(rectNear, clr);
    // The far strip stops short of both corners by the border size plus one: 4 pixels on each side
    // for a border of 3.
    rectFar.DeflateRect(n + 1, 0);
    if (!rectFar.IsRectEmpty())
        pDC->FillSolidRect(rectFar, gd.m_clrBarFace);
}

void CVizoVisualManagerVS2019::OnDrawTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect, COLORREF clrFrame,
                                               CPen* pPen)
{
    if (pTabWnd && pTabWnd->m_bIsMDITab && IsStyle03(pTabWnd) && m_clrBlueTabActive != kNoTabColor &&
        !IsReducedColorMode()) {
        // The same swap as in OnDrawTab: the VS2012 frame uses m_highlightColor for an active blue
        // group, so the frame follows the special tab colour. It must be restored after the call.
        const COLORREF clrSaved = m_highlightColor;
        m_highlightColor = m_clrBlueTabActive;
        CVizoVisualManagerVS2012::OnDrawTabsFrame(pDC, pTabWnd, rect, clrFrame, pPen);
        m_highlightColor = clrSaved;
        return;
    }
    CVizoVisualManagerVS2013::OnDrawTabsFrame(pDC, pTabWnd, rect, clrFrame, pPen);
}

BOOL CVizoVisualManagerVS2012::OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    // Styles not covered here go to the VS2008 version by name and pass over VS2010.
    if (IsReducedColorMode() || !pDC || !pTabWnd || !IsThemed(pTabWnd) || IsStyle12(pTabWnd) ||
        IsStyle4(pTabWnd) || IsStyle5(pTabWnd) || pTabWnd->IsStyle8Or10())
        return CVizoVisualManagerVS2008::OnFillTabClientArea(pDC, rect, pTabWnd);
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return TRUE;
}

void CVizoVisualManagerVS2012::OnFillTabIndicator(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerXP::OnFillTabIndicator(pDC, pTabWnd, rect);
        return;
    }
    // A null tab window and tool-window tabs get the light accent; only an MDI group that is not
    // active drops to the neutral shade.
    COLORREF clr = m_clrAccentLight;
    if (pTabWnd && pTabWnd->m_bIsMDITab && !IsMarkedActive(pTabWnd))
        clr = VIZOGetGlobalData().m_clrBarShadow;
    pDC->FillSolidRect(rect, clr);
}

// ---- tab getters ----

void CVizoVisualManagerVS2012::GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                                 COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                                 COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                                 CBrush*& pbrBlack)
{
    if (IsReducedColorMode() || m_Style == VS2012_Blue) {
        CVizoVisualManagerVS2010::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                                    clrLight, pbrFace, pbrBlack);
        return;
    }
    // The base manager fills in all the outputs first, so the early return below still leaves
    // usable values.
    CVizoVisualManager::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight,
                                          pbrFace, pbrBlack);
    if (!pTabWnd || !IsThemed(pTabWnd) || IsStyle12(pTabWnd))
        return;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // The caller receives a pointer to a brush this manager owns, so it must not delete it or keep
    // it beyond the manager's life.
    pbrFace = &m_brDockPattern;
    // The highlight has to take the base dark colour before the next line replaces it. In the
    // other order both would end up the same.
    clrHighlight = clrDark;
    clrDark = IsDarkTheme() ? gd.m_clrBarShadow : gd.m_clrBarDkShadow;
}

COLORREF CVizoVisualManagerVS2012::GetTabsAreaColor(CVizoBaseTabWnd* pTabWnd)
{
    // Only themed tabs in a dark theme get special colours; the rest use the VS2010 answer.
    if (IsReducedColorMode() || !pTabWnd || !IsDarkTheme() || !IsThemed(pTabWnd))
        return CVizoVisualManagerVS2010::GetTabsAreaColor(pTabWnd);
    return IsStyle12(pTabWnd) ? VIZOGetGlobalData().m_clrBarLight : m_clrDialogBkgnd;
}

int CVizoVisualManagerVS2012::GetTabExtraHeight(CVizoBaseTabWnd* pTabWnd)
{
    // Themed MDI tabs add no extra height, except in the flat and slanted styles, which keep the
    // VS2010 value.
    if (!IsReducedColorMode() && pTabWnd && IsThemed(pTabWnd) && pTabWnd->m_bIsMDITab && !IsStyle12(pTabWnd) &&
        !IsStyle4(pTabWnd) && !IsStyle5(pTabWnd))
        return 0;
    return CVizoVisualManagerVS2010::GetTabExtraHeight(pTabWnd);
}

BOOL CVizoVisualManagerVS2012::HasTabOwnColor(CVizoBaseTabWnd* pTabWnd, int iTab)
{
    if (IsReducedColorMode() || !pTabWnd || m_Style == VS2012_Blue)
        return CVizoVisualManagerVS2010::HasTabOwnColor(pTabWnd, iTab);
    // Styles 8 and 10 count as well as the 3D ones, although OnDrawTab paints a stripe only for
    // the 3D ones.
    return (pTabWnd->IsStyle8Or10() || IsStyle03(pTabWnd)) &&
           OwnTabColor(pTabWnd->GetTabBkColor(iTab)) != kNoTabColor;
}

COLORREF CVizoVisualManagerVS2012::GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab)
{
    if (!IsReducedColorMode() && m_Style == VS2012_Blue)
        return VIZOGetGlobalData().m_clrBarHilite;
    return CVizoVisualManagerVS2010::GetTabCtrlActiveTabColor(pTab);
}

COLORREF CVizoVisualManagerVS2012::GetTabCtrlTabTextColor(CVizoTabCtrl* pTab, BOOL bSelected, BOOL bHot)
{
    // Selected is tested before hot, so hovering over the selected tab does not change its text.
    if (!IsReducedColorMode() && bSelected)
        return m_clrAccentText;
    return CVizoVisualManagerVS2010::GetTabCtrlTabTextColor(pTab, bSelected, bHot);
}

// ---- tab buttons ----

void CVizoVisualManagerVS2012::OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton,
                                                CVizoBaseTabWnd* pTabWnd)
{
    if (IsReducedColorMode() || !pDC || !pTabWnd || !pButton || m_Style == VS2012_Blue) {
        CVizoVisualManagerVS2010::OnEraseTabButton(pDC, rect, pButton, pTabWnd);
        return;
    }
    const BOOL bHot = (pButton->m_nStyle & TBBS_VIZO_HIGHLIGHTED) != 0;
    const BOOL bPressed = (pButton->m_nStyle & TBBS_VIZO_PRESSED) != 0;
    if (pTabWnd->IsStyle8Or10() && !pTabWnd->m_bIsMDITab) {
        // In the first case below the hot brush depends on whether the button is checked. A button
        // that is not hot is repainted with the background behind it, which also removes an
        // earlier hover fill.
        if (bHot)
            pDC->FillRect(rect, (pButton->m_nStyle & TBBS_CHECKED) ? &m_highlightBrush : &m_brCheckedMenuItem);
        else if (pTabWnd->m_bIsDlgControl)
            pDC->FillRect(rect, &GetDialogBackgroundBrush(pTabWnd->GetParent()));
        else
            pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
        return;
    }
    // A button that is pressed but no longer hot counts as idle here, so the pressed brush needs
    // both bits.
    if (!bHot) {
        CVizoVisualManagerXP::OnEraseTabButton(pDC, rect, pButton, pTabWnd);
        return;
    }
    pDC->FillRect(rect, bPressed ? &m_highlightPressedBrush : &m_highlightBrush);
}

void CVizoVisualManagerVS2012::OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot,
                                               BOOL bPushed, BOOL bDisabled)
{
    CWnd* pParent = pButton ? pButton->GetParent() : nullptr;
    // The tab window is found through the button's parent. Any other kind of parent gives null and
    // sends the drawing to VS2010.
    auto* pTabWnd = pParent ? DYNAMIC_DOWNCAST(CVizoBaseTabWnd, pParent) : nullptr;
    // This comes before the colour mode check, so the compact slanted style uses the XP drawing in
    // every mode.
    if (pTabWnd && IsStyle5(pTabWnd)) {
        CVizoVisualManagerXP::OnDrawTabButton(pDC, rect, pButton, nImageID, bHot, bPushed, bDisabled);
        return;
    }
    if (IsReducedColorMode() || !pDC || !pTabWnd || m_Style == VS2012_Blue) {
        CVizoVisualManagerVS2010::OnDrawTabButton(pDC, rect, pButton, nImageID, bHot, bPushed, bDisabled);
        return;
    }
    // The tab index is not an argument but a shared member, which must already name the tab being
    // drawn when this is called.
    const int iTab = m_nCurrDrawedTab;
    const BOOL bActiveTab = iTab == pTabWnd->GetActiveTab();
    const BOOL b03 = IsStyle03(pTabWnd);
    const BOOL bOwnColour = OwnTabColor(pTabWnd->GetTabBkColor(iTab)) != kNoTabColor;
    // Idle buttons on tabs that a parent class painted are left to VS2010, so glyph and background
    // come from matching code.
    if ((bOwnColour && !b03 && !bHot && !bPushed) ||
        (bActiveTab && !bHot && (IsStyle4(pTabWnd) || IsStyle67(pTabWnd) || pTabWnd->IsStyle8Or10()))) {
        CVizoVisualManagerVS2010::OnDrawTabButton(pDC, rect, pButton, nImageID, bHot, bPushed, bDisabled);
        return;
    }
    rect.DeflateRect(1, 0);
    const CVizoMenuImages::IMAGE_STATE kOnAccent =
        m_bLightAccent ? CVizoMenuImages::ImageBlack : CVizoMenuImages::ImageWhite;
    // The conditional covers the whole "or": white for a button both pushed and hot, and for any
    // button in the dark style; black otherwise.
    CVizoMenuImages::IMAGE_STATE state =
        (bPushed && bHot) || m_Style == VS2012_Dark ? CVizoMenuImages::ImageWhite : CVizoMenuImages::ImageBlack;
    if (pTabWnd->m_bIsMDITab) {
        const BOOL bMarked = bActiveTab && IsMarkedActive(pTabWnd);
        // A marked active tab, or a highlighted 3D one, has an accent fill behind the button, so
        // the glyph must contrast with the accent and not with the bar.
        if (bMarked || (b03 && iTab == pTabWnd->GetHighlightedTab()))
            state = kOnAccent;
        // Pushed and hot together give the strongest fill; either one alone gives a lighter one.
        // On a marked tab the fill differs from the accent, or the button would vanish into it.
        if (bHot || bPushed) {
            if (bPushed && bHot) {
                if (bMarked)
                    pDC->FillSolidRect(rect, m_clrAccentText);
                else
                    pDC->FillRect(rect, &m_brAccent);
            } else {
                pDC->FillRect(rect, bMarked ? &m_brAccentHighlight : &m_brAccentLight);
            }
            state = kOnAccent;
        }
    } else {
        // Outside MDI a pushed button that is not hot gets no fill.
        if (bHot)
            pDC->FillSolidRect(rect, bPushed ? m_clrAccent : VIZOGetGlobalData().m_clrBarShadow);
        if (IsStyle12(pTabWnd) && bActiveTab && !bHot)
            state = CVizoMenuImages::ImageBlack;
    }
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect, state);
    // The border is drawn last so that neither fill nor glyph covers it.
    if (bHot && !pTabWnd->m_bIsMDITab)
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
}

int CVizoVisualManagerVS2012::GetTabButtonImageState(CVizoBaseTabWnd* pTabWnd, CVizoToolbarButton* pButton)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetTabButtonImageState(pTabWnd, pButton);
    const BOOL bHot = pButton && (pButton->m_nStyle & TBBS_VIZO_HIGHLIGHTED);
    const BOOL bPressed = pButton && (pButton->m_nStyle & TBBS_VIZO_PRESSED);
    // Blue leaves nearly everything to VS2010; only buttons of flat tabs, or without a tab window,
    // go on, and then only while not both hot and pressed.
    if (m_Style == VS2012_Blue && ((pTabWnd && !IsStyle12(pTabWnd)) || (bHot && bPressed)))
        return CVizoVisualManagerVS2010::GetTabButtonImageState(pTabWnd, pButton);
    // A light accent gives a black glyph even in the dark style, because this test comes first.
    if (m_bLightAccent)
        return CVizoMenuImages::ImageBlack;
    // The toolkit button's check test: a checked button sits on the accent.
    const BOOL bChecked = pButton && (pButton->m_nStyle & TBBS_CHECKED);
    if (m_Style != VS2012_Dark && !bChecked)
        return CVizoMenuImages::ImageBlack;
    return CVizoMenuImages::ImageWhite;
}

void CVizoVisualManagerVS2012::OnDrawTabCtrlTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected,
                                                BOOL bHot, BOOL bPressed, BOOL bFlat)
{
    if (IsReducedColorMode() || !pDC || !bFlat) {
        // The themed (system) look stays the parent's.
        CVizoVisualManagerVS2010::OnDrawTabCtrlTab(pDC, pTab, rect, iTab, bSelected, bHot, bPressed, bFlat);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clrPen = m_Style == VS2012_Dark ? gd.m_clrBarShadow : gd.m_clrBarDkShadow;
    CBrush* pBrush = m_Style == VS2012_Blue ? &gd.m_brBarFace : &m_brWindow;
    // Pressed wins over selected and selected over hot. Only pressed also changes the border, to
    // the accent.
    if (bPressed) {
        pBrush = &m_highlightCheckedBrush;
        clrPen = m_clrAccent;
    } else if (bSelected) {
        pBrush = &m_highlightPressedBrush;
    } else if (bHot) {
        pBrush = &m_highlightBrush;
    }
    if (rect.IsRectEmpty())
        return;
    pDC->FillRect(rect, pBrush);
    pDC->Draw3dRect(rect, clrPen, clrPen);
}

// Only the blue style's buttons are handled here, and their states show through the glyph colour
// alone. The other styles, and the compact slanted tabs, keep the inherited drawing.
void CVizoVisualManagerVS2019::OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot,
                                               BOOL bPushed, BOOL bDisabled)
{
    CWnd* pParent = pButton ? pButton->GetParent() : nullptr;
    auto* pTabWnd = pParent ? DYNAMIC_DOWNCAST(CVizoBaseTabWnd, pParent) : nullptr;
    if (IsReducedColorMode() || !pDC || !pTabWnd || m_Style != VS2012_Blue || IsStyle5(pTabWnd)) {
        CVizoVisualManagerVS2013::OnDrawTabButton(pDC, rect, pButton, nImageID, bHot, bPushed, bDisabled);
        return;
    }
    // Only the glyph: the blue tabs carry their own fills.
    const int iTab = m_nCurrDrawedTab;
    // The tab index again comes from the shared member, so it has to be set before the call.
    const BOOL bMarked = iTab == pTabWnd->GetActiveTab() && IsMarkedActive(pTabWnd);
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    // Pushed counts only together with hot; a button pushed without the pointer over it falls
    // through to the idle glyphs. White is for MDI tabs in the 3D styles that are neither active
    // nor highlighted, and black is left for the rest.
    if (bPushed && bHot)
        state = bMarked ? CVizoMenuImages::ImageBlack2 : CVizoMenuImages::ImageBlack;
    else if (bHot)
        state = CVizoMenuImages::ImageDkGray;
    else if (pTabWnd->m_bIsMDITab && IsStyle03(pTabWnd) && iTab != pTabWnd->GetActiveTab() &&
             iTab != pTabWnd->GetHighlightedTab())
        state = CVizoMenuImages::ImageWhite;
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect, state);
}
