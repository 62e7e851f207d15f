// The Office 2013 and 2016 looks of tab windows: the active tab a page-white
// tab outlined on three sides, open towards its page; own tab colours shown
// only as a stripe at the outer edge.
#include "VizoVisualManager2016.h"

#include "VizoBaseTabWnd.h"
#include "VizoButton.h"
#include "VizoMenuImages.h"
#include "VizoToolbarButton.h"
#include "VizoGlobalData.h"
#include "VizoTabCtrl.h"

#include "DC.h"

#include <algorithm>

namespace {

constexpr COLORREF kTabNone = static_cast<COLORREF>(-1);

// Plain means none of the special tab shapes. The pointer is used unchecked, so callers must rule
// out null first, as they do by testing it earlier in the same condition or method.
BOOL IsPlainTabStyle(const CVizoBaseTabWnd* p)
{
    return !p->IsFlatStyle() && !p->IsSlantedStyle() && !p->IsSlantedCompactStyle() && !p->IsRoundedStyle() &&
           !p->IsStyle8Or10() && !p->IsBoxesStyle();
}

// A tab window outside dialogs always follows the theme; a dialog control does so only if
// m_bVisualManagerStyle is set.
BOOL IsThemedTabWnd(const CVizoBaseTabWnd* p)
{
    return !p->m_bIsDlgControl || p->m_bVisualManagerStyle;
}

COLORREF OwnOfficeTabColor(COLORREF clr)
{
    // Two values mean "no own colour" and both become kTabNone. For anything else the top byte is
    // dropped, so 0x01336699 gives 0x336699, and a real colour can never be mistaken for kTabNone.
    return clr == kTabNone || clr == 0xFF000000u ? kTabNone : (clr & 0xFFFFFF);
}

void FillTabSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (rect.IsRectEmpty())
        return;
    // FillSolidRect changes the background colour of the DC, so the caller's colour is kept and
    // put back.
    const COLORREF clrOld = pDC->GetBkColor();
    pDC->FillSolidRect(rect, clr);
    pDC->SetBkColor(clrOld);
}

} // namespace

void CVizoVisualManager2013::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    if (!pDC || !pTabWnd || IsFallback() || !IsPlainTabStyle(pTabWnd)) {
        CVizoVisualManagerVS2012::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bBottom = pTabWnd->GetLocation() == CVizoBaseTabWnd::LOCATION_BOTTOM;
    const BOOL bHot = iTab == pTabWnd->GetHighlightedTab();
    // The content keeps the original rectangle. rectTab may grow by a pixel below, and using that
    // one would shift the text of the active tab against its neighbours.
    const CRect rectContent = rect;

    // 1. The active tab joins its page.
    CRect rectTab = rect;
    if (bActive) {
        // The active tab grows one pixel towards its page, so that its fill runs on into the page:
        // upwards for tabs at the bottom, downwards otherwise. A top tab from y 0 to 20 is filled
        // down to 21.
        if (bBottom)
            rectTab.top--;
        else
            rectTab.bottom++;
        FillTabSolid(pDC, rectTab, gd.m_clrBarHilite);
    } else if (bHot) {
        CRect rectHot = rect;
        rectHot.DeflateRect(0, 1);
        if (!rectHot.IsRectEmpty())
            pDC->FillRect(rectHot, &m_highlightBrush);
    }

    // 2. An own colour is a stripe at the outer edge.
    const COLORREF clrOwn = OwnOfficeTabColor(pTabWnd->GetTabBkColor(iTab));
    if (clrOwn != kTabNone) {
        // The active tab insets its stripe by one pixel, which leaves room for the side lines
        // drawn in step 3.
        const int nInset = bActive ? 1 : 2;
        // A sixth of the tab height, but at least 3 pixels: a height of 24 gives 4, while 15 would
        // give 2 and is raised to 3. The intersection below keeps that minimum from reaching past
        // a very low tab.
        const int cy = std::max(3, rect.Height() / 6);
        CRect rectStripe(rect.left + nInset, bBottom ? rect.bottom - cy : rect.top, rect.right - nInset,
                         bBottom ? rect.bottom : rect.top + cy);
        rectStripe.IntersectRect(rectStripe, rect);
        FillTabSolid(pDC, rectStripe, clrOwn);
    }

    // 3. Three sides, open towards the page.
    if (bActive && !rectTab.IsRectEmpty()) {
        // The lines come after the stripe because the outer one runs over it: of a 4 pixel stripe
        // on an active tab, 3 stay visible. The page side gets no line.
        const COLORREF clrLine = gd.m_clrBarDkShadow;
        FillTabSolid(pDC, CRect(rectTab.left, rectTab.top, rectTab.left + 1, rectTab.bottom), clrLine);
        FillTabSolid(pDC, CRect(rectTab.right - 1, rectTab.top, rectTab.right, rectTab.bottom), clrLine);
        if (bBottom)
            FillTabSolid(pDC, CRect(rectTab.left, rectTab.bottom - 1, rectTab.right, rectTab.bottom), clrLine);
        else
            FillTabSolid(pDC, CRect(rectTab.left, rectTab.top, rectTab.right, rectTab.top + 1), clrLine);
    }

    // 4-5.
    COLORREF clrText = OwnOfficeTabColor(pTabWnd->GetTabTextColor(iTab));
    if (clrText == kTabNone) {
        // The accent needs a tab area that is active within the active group. In an MDI group the
        // tab must also be that window's active tab, not just one drawn as active.
        BOOL bMarked = bActive && pTabWnd->m_bIsActiveInMDIGroup && pTabWnd->m_bTabAreaActive;
        if (bMarked && pTabWnd->m_bIsMDITab)
            bMarked = iTab == pTabWnd->GetActiveTab();
        clrText = (bHot || bMarked) ? m_clrAccentText : gd.m_clrBarText;
    }
    // The colour passed on is a proposal: OnDrawTabContent has rules of its own and may replace
    // it.
    OnDrawTabContent(pDC, rectContent, iTab, bActive, pTabWnd, clrText);
}

void CVizoVisualManager2013::GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                               COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                               COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
    // The base class sets every output first. Only the five line colours are replaced below, so
    // clrFace and both brushes keep the base values.
    CVizoVisualManagerVS2012::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                                clrLight, pbrFace, pbrBlack);
    if (!pTabWnd || IsFallback() || !IsThemedTabWnd(pTabWnd))
        return;
    const COLORREF clr = IsDarkTheme() ? m_highlightPressedColor : VIZOGetGlobalData().m_clrBarDkShadow;
    clrDark = clrBlack = clrHighlight = clrDarkShadow = clrLight = clr;
}

BOOL CVizoVisualManager2013::OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    if (!pDC || !pTabWnd || IsFallback() || !(IsPlainTabStyle(pTabWnd) || pTabWnd->IsFlatStyle()))
        return CVizoVisualManagerVS2012::OnFillTabClientArea(pDC, rect, pTabWnd);
    // The page takes the active tab's own colour, if it has one, and otherwise the colour
    // OnDrawTab gives to an active tab, so that the two join without a visible edge.
    COLORREF clr = OwnOfficeTabColor(pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab()));
    if (clr == kTabNone)
        clr = VIZOGetGlobalData().m_clrBarHilite;
    FillTabSolid(pDC, rect, clr);
    return TRUE;
}

COLORREF CVizoVisualManager2013::GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab)
{
    return IsFallback() ? CVizoVisualManagerVS2012::GetTabCtrlActiveTabColor(pTab) : VIZOGetGlobalData().m_clrBarHilite;
}

// ---- tab text, tab buttons, the strip ----

namespace {

BOOL IsMarkedFocused(const CVizoBaseTabWnd* p)
{
    return p->m_bIsActiveInMDIGroup && p->m_bTabAreaActive;
}

// The active tab of a marked group that has the focus (in an MDI group only
// the group's active tab).
BOOL IsMarkedActiveTab(const CVizoBaseTabWnd* p, int iTab, BOOL bActive)
{
    if (!bActive || !IsMarkedFocused(p))
        return FALSE;
    return !p->m_bIsMDITab || iTab == p->GetActiveTab();
}

COLORREF ParentDialogText(CVizoVisualManager* pVM, CVizoBaseTabWnd* p)
{
    // GetParent needs a real window, so a control not yet created passes a null parent to
    // GetDialogTextColor.
    CWnd* pParent = p->GetSafeHwnd() ? p->GetParent() : nullptr;
    return pVM->GetDialogTextColor(pParent);
}

} // namespace

void CVizoVisualManager2013::OnDrawTabContent(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd,
                                              COLORREF clrText)
{
    if (!pDC || !pTabWnd) {
        CVizoVisualManagerVS2012::OnDrawTabContent(pDC, rect, iTab, bActive, pTabWnd, clrText);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL b810 = pTabWnd->IsStyle8Or10();
    const BOOL bHot = iTab == pTabWnd->GetHighlightedTab();
    const BOOL bMarked = IsMarkedActiveTab(pTabWnd, iTab, bActive);
    const BOOL bOwnBack = OwnOfficeTabColor(pTabWnd->GetTabBkColor(iTab)) != kTabNone;
    const BOOL bOwnText = OwnOfficeTabColor(pTabWnd->GetTabTextColor(iTab)) != kTabNone;
    const BOOL bFallback = IsFallback();
    // Here the caller's colour stands, in fallback drawing, for unthemed dialog controls and for
    // tabs with colours of their own. The exception is a marked or hot tab in style 8 or 10. An
    // own background alone does not count on a plain tab, since it shows only as a stripe and
    // leaves the text on the normal fill.
    if (bFallback || !IsThemedTabWnd(pTabWnd) || (bOwnBack && !IsPlainTabStyle(pTabWnd)) || bOwnText) {
        if (b810 && (bMarked || bHot))
            clrText = bFallback ? gd.m_clrBarText : m_clrAccentText;
    } else if (bMarked || (b810 && (bHot || bActive))) {
        clrText = m_clrAccentText;
    } else {
        clrText = gd.m_clrBarText;
    }
    // The base drawing, not the VS2012 colour rules again.
    CVizoVisualManager::OnDrawTabContent(pDC, rect, iTab, bActive, pTabWnd, clrText);
}

void CVizoVisualManager2016::OnDrawTabContent(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd,
                                              COLORREF clrText)
{
    const BOOL bDarkLook = m_Style == Office2016_Gray || m_Style == Office2016_Black;
    // Only Gray and Black without an own text colour have rules here; everything else is left to
    // the 2013 version.
    if (!pDC || !pTabWnd || IsFallback() || !bDarkLook ||
        OwnOfficeTabColor(pTabWnd->GetTabTextColor(iTab)) != kTabNone) {
        CVizoVisualManager2013::OnDrawTabContent(pDC, rect, iTab, bActive, pTabWnd, clrText);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bHot = iTab == pTabWnd->GetHighlightedTab();
    // Slanted windows change only their hot tab, and only in Black.
    if (pTabWnd->IsSlantedStyle() && !(bHot && m_Style == Office2016_Black)) {
        CVizoVisualManager2013::OnDrawTabContent(pDC, rect, iTab, bActive, pTabWnd, clrText);
        return;
    }
    // Starts as the caller's colour. If no rule below picks a different one, the comparison
    // further down sends the tab to the 2013 version.
    COLORREF clr = clrText;
    if (!pTabWnd->IsStyle8Or10()) {
        // Gray erases the strip with its mid-grey face, on which the
        // near-white dialog text cannot be read: its labels take the bar text.
        if (!bActive && !bHot && IsPlainTabStyle(pTabWnd) && !pTabWnd->m_bIsDlgControl)
            clr = m_Style == Office2016_Gray ? gd.m_clrBarText : ParentDialogText(this, pTabWnd);
        else if (pTabWnd->IsFlatStyle() && m_Style == Office2016_Black)
            clr = gd.m_clrBarText;
        else if (bActive && pTabWnd->IsRoundedStyle())
            clr = m_clrAccentText;
        else if (bHot && pTabWnd->IsSlantedStyle())
            clr = RGB(255, 255, 255);
    } else if (pTabWnd->m_bIsActiveInMDIGroup) {
        if (!bActive) {
            CVizoVisualManager2013::OnDrawTabContent(pDC, rect, iTab, bActive, pTabWnd, clrText);
            return;
        }
        // Only the active tab of an active group gets here. With a focused tab area it keeps
        // clrText and so ends in the 2013 drawing; without one it takes the bar text colour.
        clr = IsMarkedFocused(pTabWnd) ? clrText : gd.m_clrBarText;
    } else {
        clr = bActive || bHot ? m_clrAccentHighlight : ParentDialogText(this, pTabWnd);
    }
    // The 2013 version would apply its own colour rules over clr. It is therefore used only when
    // nothing has changed, and a new colour goes directly to the base manager.
    if (clr == clrText) {
        CVizoVisualManager2013::OnDrawTabContent(pDC, rect, iTab, bActive, pTabWnd, clrText);
        return;
    }
    // The text colour of the DC is put back after drawing, so clr does not carry over to whatever
    // is drawn next.
    const COLORREF clrOld = pDC->GetTextColor();
    CVizoVisualManager::OnDrawTabContent(pDC, rect, iTab, bActive, pTabWnd, clr);
    pDC->SetTextColor(clrOld);
}

void CVizoVisualManager2013::OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot,
                                             BOOL bPushed, BOOL bDisabled)
{
    CWnd* pParent = pButton && pButton->GetSafeHwnd() ? pButton->GetParent() : nullptr;
    // The tab window is found through the button's parent. Any other parent gives null, and the
    // button is then drawn without the rules that depend on a tab window.
    auto* pTabWnd = pParent ? DYNAMIC_DOWNCAST(CVizoBaseTabWnd, pParent) : nullptr;
    if (pTabWnd && !IsThemedTabWnd(pTabWnd)) {
        // Buttons of an unthemed dialog control go straight to the XP class, past the VS2012 one.
        CVizoVisualManagerXP::OnDrawTabButton(pDC, rect, pButton, nImageID, bHot, bPushed, bDisabled);
        return;
    }
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnDrawTabButton(pDC, rect, pButton, nImageID, bHot, bPushed, bDisabled);
        return;
    }
    // The fill stays one pixel inside the button. A button of 2 by 2 pixels or less has nothing
    // left and is not drawn.
    rect.DeflateRect(1, 1);
    if (rect.IsRectEmpty())
        return;
    const BOOL bDark = IsDarkTheme();
    CVizoMenuImages::IMAGE_STATE state =
        pTabWnd && pTabWnd->m_bIsDlgControl && bDark ? CVizoMenuImages::ImageBlack2 : CVizoMenuImages::ImageBlack;
    if (bHot) {
        const int iTab = m_nCurrDrawedTab;
        // OnDrawTab has already filled a hot, inactive tab with m_highlightBrush. A button on such
        // a tab moves up to the next stronger brushes, as it would otherwise vanish into the tab.
        const BOOL bOnHotTab = pTabWnd && iTab == pTabWnd->GetHighlightedTab() && iTab != pTabWnd->GetActiveTab();
        if (bOnHotTab)
            pDC->FillRect(rect, bPushed ? &m_highlightCheckedBrush : &m_highlightPressedBrush);
        else
            pDC->FillRect(rect, bPushed ? &m_highlightPressedBrush : &m_highlightBrush);
        state = CVizoMenuImages::ImageBlack2;
    } else if (bDark && pTabWnd && pTabWnd->IsStyle8Or10() && !pTabWnd->m_bIsActiveInMDIGroup) {
        state = CVizoMenuImages::ImageLtGray;
    }
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect, state);
}

void CVizoVisualManager2013::OnDrawTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect, COLORREF clrFrame,
                                             CPen* pPen)
{
    // The plain frame of the base manager, not the VS2012 one.
    CVizoVisualManager::OnDrawTabsFrame(pDC, pTabWnd, rect, clrFrame, pPen);
}

void CVizoVisualManager2016::OnFillTabIndicator(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect)
{
    // Gray uses the accent highlight for every indicator, even without a tab window. The other
    // styles do so only for a given window outside the active group.
    if (pDC && !IsFallback() && (m_Style == Office2016_Gray || (pTabWnd && !pTabWnd->m_bIsActiveInMDIGroup))) {
        FillTabSolid(pDC, rect, m_clrAccentHighlight);
        return;
    }
    CVizoVisualManager2013::OnFillTabIndicator(pDC, pTabWnd, rect);
}

COLORREF CVizoVisualManager2013::GetTabsAreaColor(CVizoBaseTabWnd* pTabWnd)
{
    if (!pTabWnd || IsFallback() || !IsThemedTabWnd(pTabWnd))
        return CVizoVisualManagerVS2012::GetTabsAreaColor(pTabWnd);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Tested before the dark theme, so a flat strip always has the same colour that
    // OnFillTabClientArea gives a page without an own tab colour.
    if (pTabWnd->IsFlatStyle())
        return gd.m_clrBarHilite;
    return IsDarkTheme() ? m_highlightPressedColor : gd.m_clrBarFace;
}

int CVizoVisualManager2013::GetTabButtonImageState(CVizoBaseTabWnd* pTabWnd, CVizoToolbarButton* pButton)
{
    if (!pButton || IsFallback())
        return CVizoVisualManagerVS2012::GetTabButtonImageState(pTabWnd, pButton);
    // A lit button takes the same image set that OnDrawTabButton uses for hot buttons.
    return (pButton->m_nStyle & TBBS_VIZO_HIGHLIGHTED) ? CVizoMenuImages::ImageBlack2 : CVizoMenuImages::ImageBlack;
}

COLORREF CVizoVisualManager2016::GetTabCtrlTabTextColor(CVizoTabCtrl* pTab, BOOL bSelected, BOOL bHot)
{
    if (!IsFallback() && m_Style == Office2016_Gray && bSelected)
        return RGB(255, 255, 255);
    // The base class is told the tab is not selected, so outside Gray a selected tab gets the
    // colour of an unselected one.
    return CVizoVisualManager2013::GetTabCtrlTabTextColor(pTab, FALSE, bHot);
}
