// The Office 2003 look for docking captions, the caption bar, tab windows,
// the tasks pane and tool box, the Outlook bar, auto-hide buttons, the
// smart-docking markers and desktop-alert windows.
#include "VizoVisualManager2003.h"

#include "VizoAutoHideButton.h"
#include "VizoBaseTabWnd.h"
#include "VizoCaptionBar.h"
#include "VizoDockingControlBar.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoPopupWindow.h"
#include "VizoTabWnd.h"
#include "VizoTasksPane.h"
#include "VizoToolbarButton.h"

#include "DC.h"
#include "Pen.h"
#include "Rgn.h"
#include "WinUser.h"

#include <algorithm>

// Names private to this file; unique within the target, whose sources are
// compiled in batches.
namespace vm03panes {

// Has all 32 bits set, so it differs from any plain RGB value. It marks a colour nobody has
// chosen, and the drawing code below then picks a theme colour.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

CVizoGlobalData& GD()
{
    return VIZOGetGlobalData();
}

int Scaled(int n)
{
    return CVizoGlobalUtils::ScaleByDPI(n);
}

COLORREF Scale(COLORREF c, int p)
{
    return CVizoDrawManager::ScaleColorPercent(c, p);
}

COLORREF Chan(COLORREF c, double f)
{
    // One factor goes to red, green and blue alike. OnDrawTab passes 1.22 and 1.1.
    return CVizoDrawManager::ScaleColorChannels(c, f, f, f);
}

// A colour a window keeps (the tab archive, a caller) may carry a high
// byte; only its low 24 bits are the colour.
COLORREF Rgb24(COLORREF c)
{
    // Test for kNoColor before calling this. The mask turns 0xFFFFFFFF into 0x00FFFFFF, which is
    // plain white, and the meaning "not set" is lost.
    return c & 0x00FFFFFFu;
}

BOOL IsStyled()
{
    // Asked on each drawing call and not cached. When it is FALSE, most methods below hand the
    // whole job to the XP base class.
    return !CVizoVisualManagerXP::IsLowColorMode();
}

// Fills and frames of an empty or inverted rectangle draw nothing.
void Gradient(CDC* pDC, const CRect& rect, COLORREF clrStart, COLORREF clrFinish, BOOL bHorz)
{
    // The null test must come first because the draw manager is built from *pDC. It also lets
    // callers pass a null DC and still return their text colour.
    if (pDC && !rect.IsRectEmpty())
        CVizoDrawManager(*pDC).FillGradient(rect, clrStart, clrFinish, bHorz);
}

void Frame(CDC* pDC, const CRect& rect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    if (pDC && !rect.IsRectEmpty())
        pDC->Draw3dRect(rect, clrTopLeft, clrBottomRight);
}

void Fill(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (pDC && !rect.IsRectEmpty())
        pDC->FillSolidRect(rect, clr);
}

void FillBrush(CDC* pDC, const CRect& rect, CBrush* pBrush)
{
    // A null brush draws nothing, like a null DC or an empty rectangle.
    if (pDC && pBrush && !rect.IsRectEmpty())
        pDC->FillRect(rect, pBrush);
}

// The tab window's flags as the themes read them: a property sheet's tab
// window is the one placed in a dialog; it has the dialog look when its
// visual-manager style is on; the flag after the dialog one is the second
// dialog flag.
BOOL IsPropSheetTabs(const CVizoBaseTabWnd* pTabWnd)
{
    return pTabWnd->m_bIsDlgControl;
}

BOOL IsDialogLook(const CVizoBaseTabWnd* pTabWnd)
{
    return pTabWnd->IsVisualManagerStyle();
}

BOOL HasSecondDialogFlag(const CVizoBaseTabWnd* pTabWnd)
{
    return pTabWnd->m_bUseSysColors;
}

BOOL IsTop(const CVizoBaseTabWnd* pTabWnd)
{
    return pTabWnd->GetLocation() == CVizoBaseTabWnd::LOCATION_TOP;
}

CRect TabsRectOf(const CVizoBaseTabWnd* pTabWnd)
{
    CRect rect;
    pTabWnd->GetTabsRect(rect);
    return rect;
}

// A button of a tab window: hot and pushed from its style bits.
void ButtonState(CVizoToolbarButton* pButton, BOOL& bHot, BOOL& bPushed)
{
    // Both outputs are cleared before the null test, so a missing button reads as neither hot nor
    // pushed and callers need no check of their own.
    bHot = bPushed = FALSE;
    if (!pButton)
        return;
    bHot = (pButton->m_nStyle & TBBS_VIZO_HIGHLIGHTED) != 0;
    bPushed = (pButton->m_nStyle & TBBS_VIZO_PRESSED) != 0;
}

} // namespace vm03panes

namespace p03 = vm03panes;

// ---- docking captions and the caption bar ----

COLORREF CVizoVisualManager2003::OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect)
{
    // The text colour returned is the same for active and inactive captions. Only the gradient
    // pair tells the two apart.
    if (!p03::IsStyled())
        return CVizoVisualManagerXP::OnFillDockingBarCaption(pDC, pBar, bActive, rect);
    if (bActive)
        p03::Gradient(pDC, rect, m_clrHotStart, m_clrHotFinish, TRUE);
    else
        p03::Gradient(pDC, rect, m_clrToolbarDark, m_clrToolbarLight, TRUE);
    return p03::GD().m_clrBarText;
}

COLORREF CVizoVisualManager2003::GetHighlightGradientColor(BOOL bPressed)
{
    return bPressed ? m_clrPressedStart : m_clrHotStart;
}

void CVizoVisualManager2003::OnDrawCaptionBarBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, COLORREF clrBorder, BOOL bFlat)
{
    CVizoGlobalData& gd = p03::GD();
    // With kNoColor the background follows where the bar sits: button face inside a dialog, bar
    // face otherwise or when pBar is null. The test has to precede Rgb24, which would turn the
    // marker into white.
    if (clrBorder == p03::kNoColor)
        p03::FillBrush(pDC, rect, pBar && pBar->IsDialogControl() ? &gd.m_brBtnFace : &gd.m_brBarFace);
    else
        p03::Fill(pDC, rect, p03::Rgb24(clrBorder));
    // Drawn after the fill, which covers the whole rectangle and would wipe out the frame.
    if (!bFlat)
        p03::Frame(pDC, rect, m_clrFaceFinish, m_clrToolbarEdge);
}

// ---- tab windows ----

BOOL CVizoVisualManager2003::IsTabThemedHere(const CVizoBaseTabWnd* pTabWnd) const
{
    // The null test comes first, so callers may pass a null window. Property-sheet tabs count as
    // themed only with the dialog look; for any other tab window the last condition holds whatever
    // its look is.
    return pTabWnd && !pTabWnd->IsFlatStyle() && p03::IsStyled() && !(p03::IsPropSheetTabs(pTabWnd) && !p03::IsDialogLook(pTabWnd));
}

void CVizoVisualManager2003::OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    if (!pDC || !pTabWnd) {
        CVizoVisualManagerXP::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    CVizoGlobalData& gd = p03::GD();
    // Tested before the flat and low-colour cases, so property-sheet and style 8/10 tabs get their
    // plain background in those modes too.
    if (p03::IsPropSheetTabs(pTabWnd) || pTabWnd->IsStyle8Or10()) {
        // An empty rectangle drops to the brush branch, where FillBrush draws nothing.
        if (p03::IsDialogLook(pTabWnd) && !rect.IsRectEmpty())
            OnFillDialogBackground(pDC, pTabWnd->GetParent(), rect);
        else
            p03::FillBrush(pDC, rect, pTabWnd->IsStyle8Or10() ? &gd.m_brBarFace : &gd.m_brBtnFace);
        return;
    }
    if (pTabWnd->IsFlatStyle() || !p03::IsStyled()) {
        CVizoVisualManagerXP::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    // The two colours swap ends with the side the tabs are on, so the strip is mirrored for tabs
    // that are not on top.
    if (p03::IsTop(pTabWnd))
        p03::Gradient(pDC, rect, m_clrToolbarLight, m_clrToolbarDark, TRUE);
    else
        p03::Gradient(pDC, rect, m_clrToolbarDark, m_clrToolbarLight, TRUE);
}

void CVizoVisualManager2003::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    // Only slanted tabs that are neither rounded nor of style 8/10 are drawn here. The rest, and
    // calls with a null DC or window, go to the base class.
    if (!pDC || !pTabWnd || !p03::IsStyled() || !pTabWnd->IsSlantedStyle() || pTabWnd->IsRoundedStyle() ||
        pTabWnd->IsStyle8Or10()) {
        CVizoVisualManagerXP::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        return;
    }
    CVizoGlobalData& gd = p03::GD();
    const BOOL bTop = p03::IsTop(pTabWnd);

    // 1. A tab scrolled (nearly) out of the tabs area draws nothing; every
    // tab but the first also needs room for its slant.
    const CRect rectTabs = p03::TabsRectOf(pTabWnd);
    // -1 matches no tab index, so if no first tab is reported, each tab is held to the stricter
    // test with slant room.
    int iFirst = -1;
    pTabWnd->GetFirstVisibleTabNum(iFirst);
    const int nSlantRoom = iTab != iFirst ? pTabWnd->GetTabsHeight() : 0;
    // Example: with tabs 20 high and the area ending at x = 200, a later tab starting at 175 is
    // skipped because 175 + 20 + 10 = 205, while the first visible tab at 175 is drawn because 185
    // fits. On the left, a tab with 10 pixels or fewer still inside the area is skipped.
    if (rect.IsRectEmpty() || rect.left + nSlantRoom + 10 > rectTabs.right || rect.right - 10 <= rectTabs.left)
        return;

    // 2. The tab's colour.
    COLORREF clr = p03::kNoColor;
    // The highlighted tab ignores its own colour and its active state. If the highlight colour is
    // itself unset, clr stays kNoColor and step 5 uses the toolbar colours.
    if (iTab == pTabWnd->GetHighlightedTab())
        clr = m_clrMenuItemHighlight;
    else {
        clr = pTabWnd->GetTabBkColor(iTab);
        // Only the active tab falls back to the tabs area colour and then to the window colour. An
        // inactive tab without a colour keeps kNoColor and gets the toolbar pair in step 5.
        if (bActive && clr == p03::kNoColor) {
            clr = GetTabsAreaColor(pTabWnd);
            if (clr == p03::kNoColor)
                clr = gd.m_clrWindow;
        }
    }
    // The marker is kept unmasked because steps 5 and 9 still test for it.
    if (clr != p03::kNoColor)
        clr = p03::Rgb24(clr);

    // 3.-4. The outline: a slant over the tab height on the left, a small
    // corner on the right, cut at the tabs area's right edge.
    if (!bTop)
        rect.OffsetRect(0, -1);
    // Read after the shift above, so the outline, clip, fill and label all agree on the moved
    // position.
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const int h = b - t;
    // The slant is as wide as the tab is high, which makes it 45 degrees. Example: a rectangle
    // from (100, 0) to (180, 20) gives (100, 20), (120, 0), (178, 0), (180, 2), (180, 20).
    POINT pts[5] = {{l, b}, {l + h, t}, {r - 2, t}, {r, t + 2}, {r, b}};
    // Each y is reflected about the middle of the tab. With t = 0 and b = 20, the corner point at
    // y = 2 moves to 18 and the two ends trade places.
    if (!bTop) {
        // Tabs hanging below the content: the same shape upside down.
        for (POINT& pt : pts)
            pt.y = t + b - pt.y;
    }
    BOOL bClipped = FALSE;
    // Points past the cut keep their y and move to the area's right edge. In the example above
    // with an area ending at 150, the last three points become (150, 0), (150, 2) and (150, 20).
    for (POINT& pt : pts)
        if (pt.x > rectTabs.right) {
            pt.x = rectTabs.right;
            bClipped = TRUE;
        }

    // 5. Light and dark colours.
    COLORREF clrLight = m_clrToolbarLight, clrDark = m_clrToolbarDark;
    // A tab with a colour replaces both toolbar colours. With gradients on, the tab's own colour
    // is the dark end and a scaled one the light end.
    if (clr != p03::kNoColor) {
        if (m_bGradientTabs) {
            clrLight = p03::Chan(clr, 1.22);
            clrDark = clr;
        } else {
            clrLight = clr;
            clrDark = p03::Chan(clr, 1.1);
        }
    }
    // Without gradients both ends are equal, so the three fills in step 6 give one flat colour:
    // the tab colour scaled by 1.1, or m_clrToolbarDark when the tab has none.
    if (!m_bGradientTabs)
        clrLight = clrDark;

    // 6. The fill, inside the outline and left of the tabs area's right edge.
    // The caller's own clip stays: this clip is added to it and taken off.
    {
        const int nSaved = pDC->SaveDC();
        // The limit is the tab window's client area joined with the tab, or just the tab when
        // there is no window yet. Its right side is then pulled in to the tabs area.
        CRect rectLimit(rect);
        if (pTabWnd->GetSafeHwnd()) {
            pTabWnd->GetClientRect(rectLimit);
            rectLimit.UnionRect(rectLimit, rect);
        }
        rectLimit.right = std::min<int>(rectLimit.right, rectTabs.right);
        CRgn rgn;
        rgn.CreatePolygonRgn(pts, 5, WINDING);
        CRgn rgnLimit;
        rgnLimit.CreateRectRgnIndirect(rectLimit);
        rgn.CombineRgn(&rgn, &rgnLimit, RGN_AND);
        // RGN_AND intersects with the clip already in force, so a region the caller has set still
        // holds. RestoreDC below brings that clip back.
        pDC->SelectClipRgn(&rgn, RGN_AND);
        p03::Fill(pDC, rect, clrLight);
        // The light colour goes over the whole tab first, then a three-pixel blend and the dark
        // colour cover the lower part. For t = 0 and b = 20, m is 9: rows 9 to 11 blend and rows
        // 12 to 19 are dark.
        const int m = (t + b) / 2 - 1;
        p03::Gradient(pDC, CRect(l, m, r, m + 3), clrDark, clrLight, TRUE);
        p03::Fill(pDC, CRect(l, m + 3, r, b), clrDark);
        pDC->RestoreDC(nSaved);
    }

    // 7. The outline, closed at the cut when the tab runs past the area.
    const BOOL bDark = IsDarkTheme();
    // In a dark theme the highlight and dark shadow colours trade roles between this outline and
    // the inner line of step 8.
    CPen penOutline(PS_SOLID, 1, bDark ? gd.m_clrBarHilite : gd.m_clrBarDkShadow);
    CPen* pOldPen = pDC->SelectObject(&penOutline);
    // Keep the returned object. It is put back after the lines are drawn, and it can be null if
    // the selection fails.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    // The five points are not joined back to the first, so the side facing the content stays
    // without a line. For tabs below the content, that is the upper side.
    pDC->Polyline(pts, 5);
    if (bClipped) {
        pDC->MoveTo(rectTabs.right, t);
        pDC->LineTo(rectTabs.right, b);
    }

    // 8. An inner light line along the slant and the top.
    CPen penInner(PS_SOLID, 1, bDark ? gd.m_clrBarDkShadow : gd.m_clrBarHilite);
    // Only gradient tabs on top get this line. It runs one pixel inside the outline, and each x is
    // limited to the tabs area so the line does not pass the cut.
    if (m_bGradientTabs && bTop) {
        pDC->SelectObject(&penInner);
        pDC->MoveTo(std::min<int>(l + 1, rectTabs.right), b);
        pDC->LineTo(std::min<int>(l + h, rectTabs.right), t + 1);
        pDC->LineTo(std::min<int>(r - 1, rectTabs.right), t + 1);
    }
    // Both pens are local objects and must be out of the DC before they are destroyed. This one
    // call covers both cases, whether or not the inner pen was selected.
    pDC->SelectObject(pOldPen);
    if (pOldBrush)
        pDC->SelectObject(pOldBrush);

    // 9. The active tab opens into the client area.
    if (bActive) {
        // The row just outside the tab on the content side: y = b for tabs on top, y = t - 1 for
        // the others. It is painted after the outline, so it covers any border line running there.
        const int y = bTop ? b : t - 1;
        p03::Fill(pDC, CRect(l + 2, y, std::min<int>(r + 1, rectTabs.right), y + 1), clr != p03::kNoColor ? clr : clrLight);
    }

    // 10. Label and image after the slant.
    CRect rectContent(rect);
    // The label may not start on the slant. With l = 100, h = 20 and a scaled margin of 4, it
    // starts at 124.
    rectContent.left = l + h + p03::Scaled(pTabWnd->GetImageMargin());
    rectContent.right = std::min<int>(rectContent.right, rectTabs.right - 2);
    const COLORREF clrText = pTabWnd->GetTabTextColor(iTab);
    // When the tab has no text colour, this still records the current one, so the restore at the
    // end is right in both cases even if drawing the content changes it.
    const COLORREF clrOldText = clrText != p03::kNoColor ? pDC->SetTextColor(p03::Rgb24(clrText)) : pDC->GetTextColor();
    if (!rectContent.IsRectEmpty()) {
        const int nSaved = pDC->SaveDC();
        // Keeps the label and image within the tab and left of the cut. The saved state limits
        // this clip to the content call.
        pDC->IntersectClipRect(CRect(l, t, std::min<int>(r, rectTabs.right), b));
        OnDrawTabContent(pDC, rectContent, iTab, bActive, pTabWnd, p03::kNoColor);
        pDC->RestoreDC(nSaved);
    }
    pDC->SetTextColor(clrOldText);
}

void CVizoVisualManager2003::OnFillTab(CDC* pDC, CRect rect, CBrush* pBrush, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    // IsTabThemedHere lets style 8/10 tabs through, so they are excluded separately and filled by
    // the base class.
    if (!pDC || !pTabWnd || !IsTabThemedHere(pTabWnd) || pTabWnd->IsStyle8Or10()) {
        CVizoVisualManagerXP::OnFillTab(pDC, rect, pBrush, iTab, bActive, pTabWnd);
        return;
    }
    CVizoGlobalData& gd = p03::GD();
    COLORREF clr = pTabWnd->GetTabBkColor(iTab);
    if (clr == p03::kNoColor) {
        // For a tab without a colour, always-filled, compact and rounded tabs show the window
        // brush when active (bar face in a dark theme) and the tinted face when not. For other
        // styles an inactive tab is left unpainted, and the active one gets the tinted face.
        if (m_bAlwaysFillTab || pTabWnd->IsSlantedCompactStyle() || pTabWnd->IsRoundedStyle()) {
            if (bActive) {
                p03::FillBrush(pDC, rect, IsDarkTheme() ? &gd.m_brBarFace : &gd.m_brWindow);
                return;
            }
        } else if (!bActive)
            return;
        clr = p03::Scale(m_clrFaceStart, 105);
    } else {
        clr = p03::Rgb24(clr);
        // Both sides are masked because a stored colour may carry a high byte. An active tab in
        // the window colour is filled plain, so no gradient separates it from content filled in
        // that same colour.
        if (bActive && clr == p03::Rgb24(gd.m_clrWindow)) {
            p03::FillBrush(pDC, rect, &gd.m_brWindow);
            return;
        }
    }
    // The flat colour, 110 percent, lies midway between the gradient's two ends of 100 and 120
    // percent.
    if (!m_bGradientTabs) {
        p03::Fill(pDC, rect, p03::Scale(clr, 110));
        return;
    }
    const COLORREF clrLight = p03::Scale(clr, 120);
    // The ends swap with the tab side, as they do for the strip in OnEraseTabsArea.
    if (p03::IsTop(pTabWnd))
        p03::Gradient(pDC, rect, clr, clrLight, TRUE);
    else
        p03::Gradient(pDC, rect, clrLight, clr, TRUE);
}

void CVizoVisualManager2003::OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd)
{
    // The cast gives null for a null window or another tab window class. Such windows skip the
    // themed block and go on to the property-sheet test or the base class.
    CVizoTabWnd* pWnd = DYNAMIC_DOWNCAST(CVizoTabWnd, pTabWnd);
    if (pDC && pWnd && IsTabThemedHere(pWnd)) {
        BOOL bHot = FALSE, bPushed = FALSE;
        p03::ButtonState(pButton, bHot, bPushed);
        // Hot and pushed together show the pressed colours; either one alone shows the hot
        // colours. On styles that are not slanted, the button keeps the strip background and
        // OnDrawTabButtonBorder marks its state.
        if ((pWnd->IsSlantedStyle() || pWnd->IsSlantedCompactStyle()) && (bHot || bPushed)) {
            if (bHot && bPushed)
                p03::Gradient(pDC, rect, m_clrPressedStart, m_clrPressedFinish, TRUE);
            else
                p03::Gradient(pDC, rect, m_clrHotStart, m_clrHotFinish, TRUE);
            return;
        }
        if (rect.IsRectEmpty())
            return;
        // The button shows the strip behind it: the tabs area's band across
        // the window, in the button's own coordinates.
        const int nSaved = pDC->SaveDC();
        // The strip painted below is as wide as the window, so without this clip it would spill
        // far outside the button.
        pDC->IntersectClipRect(rect);
        const CRect rectTabs = p03::TabsRectOf(pWnd);
        // The height comes from the tabs area and the width from the client area. Using the full
        // strip instead of the button's rectangle makes the gradient continue through the button
        // without a step.
        CRect rectStrip(rectTabs);
        if (pWnd->GetSafeHwnd()) {
            CRect rectClient;
            pWnd->GetClientRect(rectClient);
            rectStrip.left = rectClient.left;
            rectStrip.right = rectClient.right;
        }
        // Without a button window, the window behind the DC is used. A memory DC has none; the
        // strip then stays in the tab window's coordinates.
        HWND hButton = pButton ? pButton->GetHwnd() : nullptr;
        if (!hButton)
            hButton = ::WindowFromDC(pDC->GetSafeHdc());
        // A rectangle is passed as its two corner points, hence the count of 2. No mapping is
        // needed when the button is painted in the tab window itself.
        if (hButton && pWnd->GetSafeHwnd() && hButton != pWnd->GetSafeHwnd())
            ::MapWindowPoints(pWnd->GetSafeHwnd(), hButton, reinterpret_cast<POINT*>(&rectStrip), 2);
        OnEraseTabsArea(pDC, rectStrip, pWnd);
        pDC->RestoreDC(nSaved);
        return;
    }
    // Reached when the themed block did not apply, for example for flat tabs or in low-colour
    // mode. A dialog-look sheet then continues its parent's background.
    if (pDC && pTabWnd && p03::IsPropSheetTabs(pTabWnd) && p03::IsDialogLook(pTabWnd)) {
        if (!rect.IsRectEmpty())
            OnFillDialogBackground(pDC, pTabWnd->GetParent(), rect);
        return;
    }
    CVizoVisualManagerXP::OnEraseTabButton(pDC, rect, pButton, pTabWnd);
}

void CVizoVisualManager2003::OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CVizoToolbarButton* pButton, int nStateBits,
                                                   CVizoBaseTabWnd* pTabWnd)
{
    // State bits as the tab button sends them: 0x1 hot, 0x2 pushed.
    BOOL bHot = FALSE, bPushed = FALSE;
    p03::ButtonState(pButton, bHot, bPushed);
    // Either source is enough: the button's style bits or the state sent by the caller. With
    // nStateBits = 0x2 the frame is drawn even if pButton is null.
    if (bHot || bPushed || (nStateBits & 0x3))
        p03::Frame(pDC, rect, m_highlightBorderColor, m_highlightBorderColor);
}

void CVizoVisualManager2003::GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                               COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                               COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
    // The base class fills the outputs first, and only some colours are replaced afterwards. Both
    // brushes stay as it left them, so do not move this call below the early return.
    CVizoVisualManagerXP::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight,
                                            pbrFace, pbrBlack);
    if (!pTabWnd || pTabWnd->IsSlantedStyle() || !IsTabThemedHere(pTabWnd) || !m_bSchemeColors)
        return;
    CVizoGlobalData& gd = p03::GD();
    clrDark = gd.m_clrBarShadow;
    clrBlack = gd.m_clrBarDkShadow;
    clrHighlight = pTabWnd->IsSlantedCompactStyle() ? gd.m_clrBarShadow : gd.m_clrBarLight;
    // An active tab with its own colour keeps the face colour from the base class. Only an
    // uncoloured one gets the window colour.
    if (pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab()) == p03::kNoColor)
        clrFace = gd.m_clrWindow;
    clrDarkShadow = gd.m_clrBarShadow;
    clrLight = gd.m_clrBarFace;
}

BOOL CVizoVisualManager2003::OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    // IsTabThemedHere returns FALSE for null, so a null tab window also takes this path and is not
    // dereferenced below.
    if (!pDC || !IsTabThemedHere(pTabWnd))
        return CVizoVisualManagerXP::OnFillTabClientArea(pDC, rect, pTabWnd);
    CVizoGlobalData& gd = p03::GD();
    const COLORREF clrActive = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
    // Falls back from the tabs area colour to the window colour, in the same order as the active
    // tab in OnDrawTab, so that tab and its content match.
    if (clrActive == p03::kNoColor && (pTabWnd->IsSlantedStyle() || pTabWnd->IsSlantedCompactStyle())) {
        const COLORREF clrArea = GetTabsAreaColor(pTabWnd);
        if (clrArea == p03::kNoColor)
            p03::FillBrush(pDC, rect, &gd.m_brWindow);
        else
            p03::Fill(pDC, rect, p03::Rgb24(clrArea));
        return TRUE;
    }
    // DrawParentBackground paints as it is evaluated, so it has to stay the last condition. If it
    // returns FALSE, the solid fill below does the job.
    if (pTabWnd->IsStyle8Or10() && !p03::HasSecondDialogFlag(pTabWnd) && !rect.IsRectEmpty() &&
        gd.DrawParentBackground(pTabWnd, pDC, rect))
        return TRUE;
    p03::Fill(pDC, rect, clrActive == p03::kNoColor ? m_clrFaceStart : p03::Rgb24(clrActive));
    return TRUE;
}

// ---- tasks pane and tool box ----

void CVizoVisualManager2003::OnFillTasksPaneBackground(CDC* pDC, CRect rect)
{
    if (!p03::IsStyled()) {
        CVizoVisualManagerXP::OnFillTasksPaneBackground(pDC, rect);
        return;
    }
    p03::Gradient(pDC, rect, m_clrTaskPaneStart, m_clrTaskPaneFinish, TRUE);
}

void CVizoVisualManager2003::OnDrawTasksGroupCaption(CDC* pDC, CVizoTasksPaneGroup* pGroup, BOOL bHighlighted, BOOL bSelected,
                                                     BOOL bCanCollapse)
{
    if (!pDC || !pGroup || !p03::IsStyled()) {
        CVizoVisualManagerXP::OnDrawTasksGroupCaption(pDC, pGroup, bHighlighted, bSelected, bCanCollapse);
        return;
    }
    CVizoGlobalData& gd = p03::GD();
    CVizoTasksPane* pPane = pGroup->m_pPane;
    // Null when the group has no pane or belongs to an ordinary tasks pane. Both are drawn as
    // ordinary groups, and the metrics further down test pPane again.
    CVizoToolBoxEx* pToolBox = DYNAMIC_DOWNCAST(CVizoToolBoxEx, pPane);
    CRect rect = pGroup->m_rect;
    if (rect.IsRectEmpty())
        return;
    // Nothing of the caption (box, glyph, label) leaves its rectangle.
    const int nSavedDC = pDC->SaveDC();
    pDC->IntersectClipRect(rect);
    int xStart = rect.left;
    const CSize sizeGlyph = CVizoMenuImages::GetImageSize();
    // Doubles as a flag: it gets a size only for a named, collapsible tool box group. The label's
    // right edge and the arrow in step 5 both depend on whether it is empty.
    CRect rectGlyph;

    if (pToolBox) {
        // 1. A tool box's group: a bar one pixel inside, with a line under it.
        rect.DeflateRect(1, 1);
        // Frees one row for the closing line. A caption with rows 0 to 19 becomes 1 to 17 here,
        // and the line is drawn in row 18.
        rect.bottom--;
        if (pToolBox->m_bFocused && bSelected) {
            CVizoVisualManagerXP::FillAreaWithBrush(pDC, rect, &m_highlightCheckedBrush, nullptr);
            p03::Frame(pDC, rect, m_highlightBorderColor, m_highlightBorderColor);
        } else {
            const COLORREF clrBottom = p03::Scale(m_clrToolbarDark, 120);
            p03::Gradient(pDC, rect, p03::Scale(m_clrToolbarDark, 105), clrBottom, TRUE);
            p03::Fill(pDC, CRect(rect.left + 1, rect.bottom, rect.right - 1, rect.bottom + 1), clrBottom);
        }
        if (bCanCollapse) {
            const int nBox = p03::Scaled(9);
            // The box is centred vertically and starts 6 pixels in. With rect.left = 1 and a box
            // size of 9 it spans 7 to 16, and the label's starting point becomes 22.
            const CRect rectBox(CPoint(rect.left + 6, rect.top + (rect.Height() - nBox) / 2), CSize(nBox, nBox));
            OnDrawExpandCollapseBox(pDC, rectBox, !pGroup->m_bIsCollapsed, gd.m_clrBarText);
            xStart = rectBox.right + 6;
            if (!pGroup->m_strName.IsEmpty())
                rectGlyph = CRect(CPoint(rect.right - sizeGlyph.cx, rect.top + (rect.Height() - sizeGlyph.cy) / 2), sizeGlyph);
        }
    } else {
        // 2. Other groups: a caption whose top-left corner is rounded.
        const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
        // The first points cut the corner in steps: for l = t = 0 the edge passes through (0, 4),
        // (1, 2), (2, 1) and (4, 0). The other three corners stay square.
        const POINT pts[7] = {{l, b}, {l, t + 4}, {l + 1, t + 2}, {l + 2, t + 1}, {l + 4, t}, {r, t}, {r, b}};
        const int nSaved = pDC->SaveDC();
        CRgn rgn;
        rgn.CreatePolygonRgn(pts, 7, WINDING);
        pDC->SelectClipRgn(&rgn, RGN_AND);
        if (pGroup->m_bIsSpecial)
            p03::Gradient(pDC, rect, m_clrSpecialCaptionStart, m_clrSpecialCaptionFinish, FALSE);
        else
            p03::Gradient(pDC, rect, m_clrGroupCaptionStart, m_clrGroupCaptionFinish, FALSE);
        // The rounded clip serves the gradient only. The icon and label below are limited by the
        // caption rectangle alone.
        pDC->RestoreDC(nSaved);
    }

    // A pane value of -1 means "not set" and selects the theme's own offset. Zero is a real value
    // and is used as it is.
    const int nHorz = pPane && pPane->m_anMetrics[4] != -1 ? pPane->m_anMetrics[4]
                                                                       : m_nGroupCaptionHorzOffset;
    const int nVert = pPane && pPane->m_anMetrics[5] != -1 ? pPane->m_anMetrics[5]
                                                                       : m_nGroupCaptionVertOffset;

    // 3. The group's icon, when the caption has room for it.
    if (pGroup->m_hIcon && pGroup->m_sizeIcon.cx > 0 && rect.Width() > pGroup->m_sizeIcon.cx + nHorz) {
        OnDrawTasksGroupIcon(pDC, pGroup, 5, bHighlighted, bSelected, bCanCollapse);
        // The larger value wins, so the label starts after both the expand box and the icon. An
        // icon 16 wide in a caption starting at 0 gives 21.
        xStart = std::max(xStart, rect.left + 5 + static_cast<int>(pGroup->m_sizeIcon.cx));
    }

    // 4. The label.
    COLORREF clrText = bHighlighted && bCanCollapse ? pGroup->m_clrTextHot : pGroup->m_clrText;
    // The hot text colour applies only to groups that can collapse. If the chosen colour is unset,
    // the default depends on the kind of group: tool box, special or ordinary.
    if (clrText == p03::kNoColor)
        clrText = pToolBox ? gd.m_clrBarText : pGroup->m_bIsSpecial ? m_clrGroupBorder : m_hotTextColor;
    // Only the top moves by nVert. As the text is centred vertically, it drops by about half of
    // that: an offset of 4 lowers it by 2 pixels.
    CRect rectText(xStart + nHorz, rect.top + nVert, rect.right, rect.bottom);
    if (!rectGlyph.IsRectEmpty())
        rectText.right = rectGlyph.left;
    if (!rectText.IsRectEmpty()) {
        CFont* pFont = GetFrameCaptionFont();
        // A caption font without a GDI handle is treated like a missing one, so the label falls
        // back to the bold font.
        if (!pFont || !pFont->GetSafeHandle())
            pFont = &gd.m_fontBold;
        CFont* pOldFont = pDC->SelectObject(pFont);
        const COLORREF clrOldText = pDC->SetTextColor(p03::Rgb24(clrText));
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(pGroup->m_strName, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrOldText);
        pDC->SelectObject(pOldFont);
    }

    // 5. A tool box's collapsible group ends in an arrow.
    if (!rectGlyph.IsRectEmpty()) {
        // The frame is the arrow's only hot mark. The arrow itself points down when the group is
        // collapsed and up when it is open.
        if (bHighlighted)
            p03::Frame(pDC, rectGlyph, gd.m_clrWindow, gd.m_clrBarShadow);
        CVizoMenuImages::DrawCentered(pDC, pGroup->m_bIsCollapsed ? CVizoMenuImages::IdArrowDown : CVizoMenuImages::IdArrowUp,
                                      rectGlyph, CVizoMenuImages::ImageBlack);
    }
    pDC->RestoreDC(nSavedDC);
}

void CVizoVisualManager2003::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial)
{
    if (!p03::IsStyled()) {
        CVizoVisualManagerXP::OnFillTasksGroupInterior(pDC, rect, bSpecial);
        return;
    }
    // A special group reuses its caption's two colours, but with the other gradient direction.
    if (bSpecial)
        p03::Gradient(pDC, rect, m_clrSpecialCaptionStart, m_clrSpecialCaptionFinish, TRUE);
    else
        p03::Gradient(pDC, rect, m_clrGroupInteriorStart, m_clrGroupInteriorFinish, TRUE);
}

void CVizoVisualManager2003::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle)
{
    if (!pDC || rect.IsRectEmpty())
        return;
    // GDI rectangles exclude their right and bottom edges, so the line runs at right - 1 and
    // bottom - 1: at x = 99 for a width of 100 from 0. The first point is repeated to close the
    // frame.
    const POINT pts[5] = {{rect.left, rect.top},
                          {rect.right - 1, rect.top},
                          {rect.right - 1, rect.bottom - 1},
                          {rect.left, rect.bottom - 1},
                          {rect.left, rect.top}};
    CPen* pOldPen = pDC->SelectObject(&m_penGroupBorder);
    pDC->Polyline(pts, 5);
    pDC->SelectObject(pOldPen);
}

void CVizoVisualManager2003::OnDrawTask(CDC* pDC, CVizoTasksPaneTask* pTask, CVizoToolBarImages* pImages, BOOL bHighlighted, BOOL bSelected)
{
    // Only separators are drawn here. Ordinary tasks and null arguments go to the base class.
    if (!pDC || !pTask || !pTask->m_bIsSeparator || !p03::IsStyled()) {
        CVizoVisualManagerXP::OnDrawTask(pDC, pTask, pImages, bHighlighted, bSelected);
        return;
    }
    const CRect rect = pTask->m_rect;
    if (rect.IsRectEmpty())
        return;
    const int y = rect.top + rect.Height() / 2;
    CPen* pOldPen = pDC->SelectObject(&m_separatorPen);
    pDC->MoveTo(rect.left, y);
    pDC->LineTo(rect.right, y);
    pDC->SelectObject(pOldPen);
}

void CVizoVisualManager2003::OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImageID, BOOL bHighlighted)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = p03::GD();
    CRect rectFill(rect);
    // Extends the background upwards by nOffset, so the gap above the button is painted too. A
    // button at top = 30 with an offset of 4 is filled from 26.
    rectFill.top -= nOffset;
    p03::FillBrush(pDC, rectFill, &gd.m_brBarFace);
    if (bHighlighted) {
        COLORREF clr = gd.m_clrWindow;
        // The plain window colour serves low-colour mode. Otherwise the menu highlight is
        // preferred, with m_highlightColor taking over when that is unset.
        if (p03::IsStyled())
            clr = m_clrMenuItemHighlight != p03::kNoColor ? m_clrMenuItemHighlight : m_highlightColor;
        p03::Fill(pDC, rect, clr);
        p03::Frame(pDC, rect, m_highlightBorderColor, m_highlightBorderColor);
    } else
        p03::Frame(pDC, rect, gd.m_clrBarShadow, gd.m_clrBarShadow);
    if (!rect.IsRectEmpty()) {
        // A glyph larger than the button is cut at its edges.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rect);
        CVizoMenuImages::DrawCentered(pDC, nImageID, rect, CVizoMenuImages::ImageBlack);
        pDC->RestoreDC(nSaved);
    }
}

// ---- Outlook bar ----

void CVizoVisualManager2003::OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText)
{
    if (!p03::IsStyled()) {
        CVizoVisualManagerXP::OnFillOutlookButton(pDC, rect, bHighlighted, bPressed, clrText);
        return;
    }
    // Pressed without highlight uses the same two colours as pressed with highlight, but with the
    // ends swapped, so the two states still look different.
    if (bPressed && bHighlighted)
        p03::Gradient(pDC, rect, m_clrPressedStart, m_clrPressedFinish, TRUE);
    else if (bPressed)
        p03::Gradient(pDC, rect, m_clrPressedFinish, m_clrPressedStart, TRUE);
    else if (bHighlighted)
        p03::Gradient(pDC, rect, m_clrHotStart, m_clrHotFinish, TRUE);
    else
        p03::Gradient(pDC, rect, m_clrFaceStart, m_clrFaceFinish, TRUE);
    // Part of the result: the caller's colour is set even when the rectangle is empty and nothing
    // was painted.
    clrText = p03::GD().m_clrBtnText;
}

void CVizoVisualManager2003::OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    if (!p03::IsStyled()) {
        CVizoVisualManagerXP::OnDrawOutlookButtonBorder(pDC, rect, bHighlighted, bPressed);
        return;
    }
    p03::Frame(pDC, rect, p03::GD().m_clrBtnHilite, m_clrGripper);
}

void CVizoVisualManager2003::OnDrawOutlookBarSplitter(CDC* pDC, CRect rect)
{
    if (!p03::IsStyled()) {
        CVizoVisualManagerXP::OnDrawOutlookBarSplitter(pDC, rect);
        return;
    }
    if (!pDC || rect.IsRectEmpty())
        return;
    p03::Gradient(pDC, rect, m_clrCaptionStart, m_clrCaptionFinish, TRUE);
    // Ten square dots across the middle, each with a light shadow dot; a
    // dot never leaves the splitter.
    const int e = static_cast<int>((rect.Height() - p03::Scaled(3)) * 0.5 + 0.5);
    if (e < 1)
        return;
    const int y = (rect.top + rect.bottom) / 2 + e / 2 - e;
    // The dots are 2 * e apart, so ten of them span about 20 * e around the centre. With e = 2 and
    // the centre at 100, they start at 80, 84 and so on up to 116.
    int x = (rect.left + rect.right) / 2 - 10 * e;
    const COLORREF clrLight = p03::GD().m_clrBtnHilite;
    for (int i = 0; i < 10 && x <= rect.right - i; i++) {
        // On a narrow splitter the leading dots are skipped, but x still advances, so the visible
        // ones stay centred.
        if (x > rect.left) {
            CRect rectDot;
            // The light dot is drawn first, one pixel right and down. The main dot then covers the
            // overlap and leaves a light edge on two sides.
            rectDot.IntersectRect(CRect(x + 1, y + 1, x + 1 + e, y + 1 + e), rect);
            p03::Fill(pDC, rectDot, clrLight);
            rectDot.IntersectRect(CRect(x, y, x + e, y + e), rect);
            p03::Fill(pDC, rectDot, m_clrGripper);
        }
        x += 2 * e;
    }
}

void CVizoVisualManager2003::OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText)
{
    if (!p03::IsStyled()) {
        CVizoVisualManagerXP::OnFillOutlookBarCaption(pDC, rect, clrText);
        return;
    }
    p03::Gradient(pDC, rect, m_clrCaptionStart, m_clrCaptionFinish, TRUE);
    clrText = p03::GD().m_clrBarHilite;
}

COLORREF CVizoVisualManager2003::OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bLast)
{
    // The base class does the drawing in each case. Only the text colour of the last button, when
    // idle, is replaced here.
    const COLORREF clrText = CVizoVisualManagerXP::OnDrawOutlookPageButton(pDC, rect, bHighlighted, bPressed, bLast);
    if (p03::IsStyled() && bLast && !bHighlighted && !bPressed)
        return p03::GD().m_clrBarHilite;
    return clrText;
}

// ---- auto-hide buttons and smart docking ----

void CVizoVisualManager2003::OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CVizoAutoHideButton* pButton)
{
    if (!p03::IsStyled()) {
        CVizoVisualManagerXP::OnFillAutoHideButtonBackground(pDC, rect, pButton);
        return;
    }
    // A button along a top or bottom edge runs its gradient across its height.
    const BOOL bHorz = pButton && (pButton->GetSide() & 0xA000u) != 0;
    CVizoDockingControlBar* pPane = pButton ? pButton->GetPane() : nullptr;
    // A non-zero option on the attached pane selects the hot colours. A button without a pane gets
    // the face colours.
    if (pPane && pPane->m_dwOption3 != 0)
        p03::Gradient(pDC, rect, m_clrHotFinish, m_clrHotStart, bHorz);
    else
        p03::Gradient(pDC, rect, m_clrFaceFinish, m_clrFaceStart, bHorz);
}

void CVizoVisualManager2003::GetSmartDockingColors(COLORREF& clrBase, COLORREF& clrBorder)
{
    if (p03::IsStyled()) {
        clrBase = RGB(228, 228, 228);
        clrBorder = RGB(181, 181, 181);
        return;
    }
    clrBase = p03::GD().m_clrBarFace;
    clrBorder = p03::GD().m_clrBarShadow;
}

COLORREF CVizoVisualManager2003::GetSmartDockingHighlightColor()
{
    // Asked afresh: a style change shows before the next colour update.
    if (p03::IsStyled()) {
        // Schemes 1 to 3 have colours of their own. Any other value leaves the switch and ends at
        // the base class, as low-colour mode does.
        switch (GetStandardThemeScheme()) {
        case 1: return RGB(61, 123, 241);
        case 2: return RGB(190, 146, 109);
        case 3: return RGB(134, 130, 169);
        default: break;
        }
    }
    return CVizoVisualManagerXP::GetSmartDockingHighlightColor();
}

// ---- desktop-alert windows ----

int CVizoVisualManager2003::OnFillPopupWindowBackground(CDC* pDC, CRect rect)
{
    if (!p03::IsStyled())
        return CVizoVisualManagerXP::OnFillPopupWindowBackground(pDC, rect);
    p03::Gradient(pDC, rect, m_clrFaceStart, m_clrFaceFinish, TRUE);
    return TRUE;
}

void CVizoVisualManager2003::OnDrawPopupWindowBorder(CDC* pDC, CRect rect)
{
    // There is no low-colour branch here. GetPopupWindowBorderColor returns the same member, so a
    // border drawn with that colour matches this one.
    p03::Frame(pDC, rect, m_highlightBorderColor, m_highlightBorderColor);
}

COLORREF CVizoVisualManager2003::GetPopupWindowBorderColor()
{
    return m_highlightBorderColor;
}

void CVizoVisualManager2003::OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd, int nCornerSize)
{
    if (!pDC || rect.IsRectEmpty())
        return;
    CPen pen(PS_SOLID, 1, m_highlightBorderColor);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // RoundRect also fills its inside with the current brush. The null brush keeps what is already
    // painted in the window.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    // Negative corner sizes count as 0, so the ellipse passed to RoundRect is at least 1 wide. A
    // corner size of 8 gives 9.
    const int nCorner = std::max(0, nCornerSize) + 1;
    pDC->RoundRect(rect, CPoint(nCorner, nCorner));
    if (pOldBrush)
        pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

COLORREF CVizoVisualManager2003::OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd)
{
    if (!p03::IsStyled())
        return CVizoVisualManagerXP::OnFillPopupWindowCaption(pDC, rect, pPopupWnd);
    CRect rectCaption(rect);
    if (pPopupWnd) {
        // The caption runs on under the callout arrow (anchor 1 on the left,
        // 3 to 5 along the top).
        const int nAnchor = pPopupWnd->m_nCalloutAnchor;
        const int nArrow = pPopupWnd->m_nArrowSize;
        // Example: with anchor 4, an arrow size of 10 and rect.top = 10, the fill starts at 0.
        // Other anchors leave the rectangle unchanged.
        if (nAnchor == 1)
            rectCaption.left -= nArrow;
        else if (nAnchor >= 3 && nAnchor <= 5)
            rectCaption.top -= nArrow;
    }
    // A null popup counts as having a normal caption. The later branches may therefore use
    // pPopupWnd without testing it again.
    if (!pPopupWnd || !pPopupWnd->m_bSmallCaption) {
        p03::Gradient(pDC, rectCaption, m_clrToolbarDark, m_clrToolbarLight, TRUE);
    } else if (pPopupWnd->m_bCaptionGripper) {
        p03::Gradient(pDC, rectCaption, m_clrCaptionStart, m_clrCaptionFinish, TRUE);
        if (pDC && !rect.IsRectEmpty()) {
            // The centre comes from rect, not from the extended rectCaption, so the gripper does
            // not shift when the arrow is on the left or top.
            const CPoint ptCenter = rect.CenterPoint();
            const int nSaved = pDC->SaveDC();
            // The gripper is 40 pixels wide whatever the caption's width, so a narrower caption
            // has to cut it off.
            pDC->IntersectClipRect(rectCaption);
            OnDrawBarGripper(pDC, CRect(ptCenter.x - 20, ptCenter.y - 4, ptCenter.x + 20, ptCenter.y + 2), FALSE, nullptr);
            pDC->RestoreDC(nSaved);
        }
    } else
        p03::Fill(pDC, rectCaption, m_clrFaceFinish);
    return p03::GD().m_clrBarText;
}

COLORREF CVizoVisualManager2003::GetPopupWindowCaptionTextColor(CVizoPopupWindow* pPopupWnd, BOOL bFlag)
{
    if (!p03::IsStyled())
        return CVizoVisualManagerXP::GetPopupWindowCaptionTextColor(pPopupWnd, bFlag);
    return p03::GD().m_clrBarText;
}

int CVizoVisualManager2003::OnFillPopupWindowButton(CDC* pDC, CRect rect, CVizoButton* pButton)
{
    if (!pDC || !pButton || !p03::IsStyled())
        return CVizoVisualManagerXP::OnFillPopupWindowButton(pDC, rect, pButton);
    BOOL bHot = FALSE, bPushed = FALSE;
    bHot = pButton->m_bHighlighted;
    bPushed = pButton->m_bPushed;
    // Both states together mean pressed, and either alone means highlighted. Each has a substitute
    // for an unset theme colour, since filling with kNoColor would not give a theme colour.
    if (bHot && bPushed)
        p03::Fill(pDC, rect, m_clrPressedFinish != p03::kNoColor ? m_clrPressedFinish : m_highlightPressedColor);
    else if (bHot || bPushed)
        p03::Fill(pDC, rect, m_clrMenuItemHighlight != p03::kNoColor ? m_clrMenuItemHighlight : m_highlightColor);
    else if (!rect.IsRectEmpty())
        p03::GD().DrawParentBackground(pButton, pDC, rect);
    return TRUE;
}

int CVizoVisualManager2003::OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CVizoButton* pButton)
{
    // A null button counts as idle and gets no frame. Unlike the fill, this does not depend on the
    // colour mode.
    const BOOL bHot = pButton != nullptr && pButton->m_bHighlighted;
    const BOOL bPushed = pButton != nullptr && pButton->m_bPushed;
    if (bHot || bPushed)
        p03::Frame(pDC, rect, m_highlightBorderColor, m_highlightBorderColor);
    return TRUE;
}
