// The Office 2013 and 2016 looks of tab windows: the active tab a page-white
// tab outlined on three sides, open towards its page; own tab colours shown
// only as a stripe at the outer edge.
#include "VizoVisualManager2013.h"

#include "VizoBaseTabWnd.h"
#include "VizoGlobalData.h"
#include "VizoTabCtrl.h"

#include "DC.h"

#include <algorithm>

namespace {

constexpr COLORREF kTabNone = static_cast<COLORREF>(-1);

BOOL IsPlainTabStyle(const CVizoBaseTabWnd* p)
{
    return !p->IsFlatStyle() && !p->IsSlantedStyle() && !p->IsSlantedCompactStyle() && !p->IsRoundedStyle() &&
           !p->IsStyle8Or10() && !p->IsBoxesStyle();
}

BOOL IsThemedTabWnd(const CVizoBaseTabWnd* p)
{
    return !p->m_bIsDlgControl || p->m_bVisualManagerStyle;
}

COLORREF OwnOfficeTabColor(COLORREF clr)
{
    return clr == kTabNone || clr == 0xFF000000u ? kTabNone : (clr & 0xFFFFFF);
}

void FillTabSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (rect.IsRectEmpty())
        return;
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
    const CRect rectContent = rect;

    // 1. The active tab joins its page.
    CRect rectTab = rect;
    if (bActive) {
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
        const int nInset = bActive ? 1 : 2;
        const int cy = std::max(3, rect.Height() / 6);
        CRect rectStripe(rect.left + nInset, bBottom ? rect.bottom - cy : rect.top, rect.right - nInset,
                         bBottom ? rect.bottom : rect.top + cy);
        rectStripe.IntersectRect(rectStripe, rect);
        FillTabSolid(pDC, rectStripe, clrOwn);
    }

    // 3. Three sides, open towards the page.
    if (bActive && !rectTab.IsRectEmpty()) {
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
        BOOL bMarked = bActive && pTabWnd->m_bIsActiveInMDIGroup && pTabWnd->m_bTabAreaActive;
        if (bMarked && pTabWnd->m_bIsMDITab)
            bMarked = iTab == pTabWnd->GetActiveTab();
        clrText = (bHot || bMarked) ? m_clrAccentText : gd.m_clrBarText;
    }
    OnDrawTabContent(pDC, rectContent, iTab, bActive, pTabWnd, clrText);
}

void CVizoVisualManager2013::GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                               COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                               COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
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
