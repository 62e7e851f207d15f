// The VS2010 look of tab windows and tab controls: blue-grey gradient tabs
// on the dotted dock background, the active tab light and joined to its
// content by a strip in its colour.
#include "VizoVisualManagerVS2010.h"

#include "VizoBaseTabWnd.h"
#include "VizoButton.h"
#include "VizoRibbonCaptionMDITabsButton.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoTabCtrl.h"
#include "VizoToolbarButton.h"

#include "DC.h"
#include "Pen.h"
#include "Rgn.h"

#include <memory>

namespace {

constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
constexpr COLORREF kUnsetColor = 0xFF000000u;
constexpr DWORD kTabAlignTop = 0x2000;
constexpr DWORD kTabAlignBottom = 0x8000;
constexpr COLORREF kHotText = RGB(58, 81, 120);

// Styles 1 and 2 (flat), 4 and 5 (slanted) are the parent's.
BOOL IsPlainStyled(const CVizoBaseTabWnd* p)
{
    return p->IsFlatStyle() || p->IsSlantedStyle() || p->IsSlantedCompactStyle();
}

BOOL IsDialogLike(const CVizoBaseTabWnd* p)
{
    // A dialog tab that asks for the visual manager's style does not count as a plain dialog tab.
    return p->m_bIsDlgControl && !p->m_bVisualManagerStyle;
}

// Not a plain dialog tab and not of style 1, 2, 4 or 5.
BOOL IsInCare(const CVizoBaseTabWnd* p)
{
    // Null gives FALSE, so callers test this first and may use the pointer in the conditions after
    // it.
    return p && !IsDialogLike(p) && !IsPlainStyled(p);
}

// Document tab groups get the coloured edges that join the active tab to
// its content.
BOOL HasEdges(const CVizoBaseTabWnd* p)
{
    return p->m_bIsMDITab;
}

BOOL IsActiveGroup(const CVizoBaseTabWnd* p)
{
    return p->m_bIsActiveInMDIGroup && p->m_bTabAreaActive;
}

// A stored colour: -1 and the unset mark mean none; anything else counts by
// its low 24 bits only.
COLORREF OwnColor(COLORREF clr)
{
    // Both marks are compared before the mask is applied, since masking would turn 0xFF000000 into
    // black and -1 into white. A stored 0x02123456 comes out as 0x123456.
    return clr == kNoColor || clr == kUnsetColor ? kNoColor : (clr & 0xFFFFFF);
}

} // namespace

// Draws in three steps: the tab's shape, filled through a clip region; then the strip to the
// content or the outline; then icon and text through OnDrawTabContent. The shape's colours also
// decide the text colour, so the fill has to come first.
void CVizoVisualManagerVS2010::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    if (IsReducedColorMode() || !pDC || !IsInCare(pTabWnd) || pTabWnd->IsRoundedStyle() || pTabWnd->IsStyle8Or10()) {
        CVizoVisualManagerVS2008::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Every location other than the bottom is drawn as a top tab.
    const BOOL bTop = pTabWnd->GetLocation() != CVizoBaseTabWnd::LOCATION_BOTTOM;
    COLORREF clr = OwnColor(pTabWnd->GetTabBkColor(iTab));
    const BOOL bPlain = clr == kNoColor;
    const BOOL bHot = iTab == pTabWnd->GetHighlightedTab();
    const BOOL bEdges = HasEdges(pTabWnd);
    BOOL bLightIsLight = FALSE;

    // An idle tab with no colour of its own gets no shape, so the dotted background stays visible
    // behind its text.
    if (bActive || bHot || !bPlain) {
        std::unique_ptr<POINT[]> pts;
        // The side passed is the one facing the content: the bottom for tabs on top, the top for
        // tabs at the bottom.
        const int nPoints = BuildTabOutline(rect, bTop ? kTabAlignBottom : kTabAlignTop, pts);
        CRgn rgn;
        rgn.CreatePolygonRgn(pts.get(), nPoints, WINDING);
        CPen pen(PS_SOLID, 1, gd.m_clrBarShadow);
        const int nSaved = pDC->SaveDC();
        // RGN_AND narrows the caller's clip to the outline instead of replacing it.
        pDC->SelectClipRgn(&rgn, RGN_AND);
        CVizoDrawManager dm(*pDC);
        if (bActive) {
            if (bPlain) {
                // Without edges the active tab is white. With edges it takes a highlight colour in
                // the active group and the bar colour in the others, so the group in use stands
                // out.
                if (!bEdges)
                    clr = RGB(255, 255, 255);
                else if (IsActiveGroup(pTabWnd))
                    clr = m_bRoundedTabs ? m_highlightPressedColor : m_highlightColor;
                else
                    clr = m_barBackColor;
            }
            CRect rectFill = rect;
            // The fill reaches one pixel towards the content, though the clip region still limits
            // what is painted.
            if (bEdges) {
                if (bTop)
                    rectFill.bottom++;
                else
                    rectFill.top--;
            }
            if (!m_bRoundedTabs)
                pDC->FillSolidRect(rectFill, clr);
            else if (bEdges)
                dm.Fill4ColorsGradient(rectFill, CVizoDrawManager::ScaleColorPercent(clr, 115), RGB(255, 255, 255), clr,
                                       clr, TRUE, 50);
            else
                dm.FillGradient(rectFill, RGB(255, 255, 255), clr, TRUE);
        } else {
            const COLORREF clrDark = bPlain ? m_clrTabGradientDark : CVizoDrawManager::ScaleColorPercent(clr, 125);
            const COLORREF clrLight = bPlain ? m_clrTabGradientLight : clr;
            if (!m_bRoundedTabs)
                pDC->FillSolidRect(rect, clrLight);
            else if (bTop)
                dm.FillGradient(rect, clrDark, clrLight, TRUE);
            else
                dm.FillGradient(rect, clrLight, clrDark, TRUE);
            // Remembered for the text below: on a light fill a hot tab gets dark text. It stays
            // FALSE for tabs that do not pass through this branch.
            bLightIsLight = CVizoDrawManager::IsLightColor(clrLight);
        }
        // The clip has to go before the strip is drawn, because the strip lies outside the tab's
        // outline.
        pDC->RestoreDC(nSaved);

        if (bActive && bEdges) {
            // The strip that joins the tab to its content.
            CRect rectStrip(rect.left, 0, rect.right - 1, 0);
            if (bTop) {
                rectStrip.top = rect.bottom;
                // Three rows directly below the tab: with rect.bottom at 24 they are rows 24 to
                // 26. A bottom tab gets the three rows above rect.top instead.
                rectStrip.bottom = rect.bottom + 3;
                pDC->FillSolidRect(rectStrip, clr);
            } else {
                rectStrip.top = rect.top - 3;
                rectStrip.bottom = rect.top;
                // The rounded gradient is white at its top end, which is where the strip meets a
                // bottom tab, so the strip is white as well. A top tab ends in clr and its strip
                // takes that.
                pDC->FillSolidRect(rectStrip, m_bRoundedTabs ? RGB(255, 255, 255) : clr);
            }
        } else if (m_bRoundedTabs) {
            // The outline is drawn after RestoreDC, as the clip region would cut off part of the
            // line. An active tab with edges gets no outline, which would separate it from its
            // content.
            CPen* pOldPen = pDC->SelectObject(&pen);
            pDC->Polyline(pts.get(), nPoints);
            pDC->SelectObject(pOldPen);
        }
    }

    COLORREF clrText = OwnColor(pTabWnd->GetTabTextColor(iTab));
    // A text colour set on the tab wins. Otherwise the choice follows the ground: black on the
    // active tab, white on an idle plain tab over the dark dock area, and greys on tabs with their
    // own colour, 128 idle and 50 hot.
    if (clrText == kNoColor) {
        if (bActive)
            clrText = RGB(0, 0, 0);
        else if (pTabWnd->m_bIsDlgControl)
            clrText = !bHot ? gd.m_clrBarText : (!bPlain || bLightIsLight ? kHotText : gd.m_clrBarLight);
        else if (bPlain)
            clrText = bHot && bLightIsLight ? kHotText : RGB(255, 255, 255);
        else
            clrText = bHot ? RGB(50, 50, 50) : RGB(128, 128, 128);
    }
    OnDrawTabContent(pDC, rect, iTab, bActive, pTabWnd, clrText);
}

// Paints two bands, above and below the content, in the active tab's colour. They carry on the
// strip drawn by OnDrawTab.
void CVizoVisualManagerVS2010::OnDrawTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect, COLORREF clrFrame, CPen* pPen)
{
    if (IsReducedColorMode() || !pDC || !IsInCare(pTabWnd) || !HasEdges(pTabWnd)) {
        CVizoVisualManagerVS2008::OnDrawTabsFrame(pDC, pTabWnd, rect, clrFrame, pPen);
        return;
    }
    COLORREF clr = OwnColor(pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab()));
    // This is the choice OnDrawTab makes for an active tab with edges. The two must stay alike, or
    // the tab and its frame show different colours.
    if (clr == kNoColor)
        clr = IsActiveGroup(pTabWnd) ? (m_bRoundedTabs ? m_highlightPressedColor : m_highlightColor) : m_barBackColor;
    const int nBorder = pTabWnd->GetTabBorderSize() + 1;
    // For a border size of 3, nBorder is 4, and a rectangle from 0 to 200 shrinks to 4 to 197.
    rect.DeflateRect(nBorder, 0);
    rect.right++;
    if (rect.IsRectEmpty())
        return;
    const CRect bands[2] = {CRect(rect.left, rect.top, rect.right, rect.top + nBorder),
                            CRect(rect.left, rect.bottom - nBorder, rect.right, rect.bottom)};
    // As in OnDrawTab, the side named faces the content: the bottom of the upper band and the top
    // of the lower one.
    const DWORD aligns[2] = {kTabAlignBottom, kTabAlignTop};
    for (int i = 0; i < 2; i++) {
        std::unique_ptr<POINT[]> pts;
        const int nPoints = BuildTabOutline(bands[i], aligns[i], pts);
        CRgn rgn;
        rgn.CreatePolygonRgn(pts.get(), nPoints, WINDING);
        // Saving and restoring inside the loop keeps the first band's clip from cutting away the
        // second.
        const int nSaved = pDC->SaveDC();
        pDC->SelectClipRgn(&rgn, RGN_AND);
        pDC->FillSolidRect(bands[i], clr);
        pDC->RestoreDC(nSaved);
    }
}

void CVizoVisualManagerVS2010::GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                                 COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                                 COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
    // The parent class sets all the values first, so the early return below leaves a complete set.
    // After it just the face colour and face brush change.
    CVizoVisualManagerVS2008::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight,
                                                pbrFace, pbrBlack);
    if (IsReducedColorMode() || !pTabWnd || pTabWnd->m_bIsDlgControl || pTabWnd->IsFlatStyle() ||
        !m_brDockPattern.GetSafeHandle())
        return;
    clrFace = GetTabFrameColor(const_cast<CVizoBaseTabWnd*>(pTabWnd));
    // The brush is a member of this manager: the caller may paint with it but must not delete it,
    // and must not keep it longer than the manager.
    pbrFace = &m_brDockPattern;
}

void CVizoVisualManagerVS2010::OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    if (IsReducedColorMode() || !pDC || !pTabWnd || pTabWnd->IsFlatStyle()) {
        CVizoVisualManagerVS2008::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    // Tabs outside dialogs show the dock gradient, and dialog tabs in the manager's style show the
    // dialog's background. What is left, styles 8 and 10 and plain dialog tabs, goes to the parent
    // class.
    if (!pTabWnd->m_bIsDlgControl && !pTabWnd->IsStyle8Or10()) {
        OnFillDockingAreaBackground(pDC, rect, pTabWnd);
        return;
    }
    if (pTabWnd->m_bIsDlgControl && pTabWnd->m_bVisualManagerStyle) {
        OnFillDialogBackground(pDC, pTabWnd->GetParent(), rect);
        return;
    }
    CVizoVisualManagerVS2008::OnEraseTabsArea(pDC, rect, pTabWnd);
}

void CVizoVisualManagerVS2010::OnEraseTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect, CBrush* pBrush,
                                                CPen* pPen)
{
    if (IsReducedColorMode() || !pDC || !pTabWnd || pTabWnd->IsFlatStyle()) {
        CVizoVisualManagerVS2008::OnEraseTabsFrame(pDC, pTabWnd, bVertical, rect, pBrush, pPen);
        return;
    }
    // The brush passed in is not used here. The gradient is aligned to the frame, so the erased
    // edge matches the tab area next to it.
    OnFillDockingAreaBackground(pDC, rect, pTabWnd);
}

BOOL CVizoVisualManagerVS2010::OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    if (IsReducedColorMode() || !pDC || !IsInCare(pTabWnd) || !HasEdges(pTabWnd))
        return CVizoVisualManagerVS2008::OnFillTabClientArea(pDC, rect, pTabWnd);
    OnFillDockingAreaBackground(pDC, rect, pTabWnd);
    // TRUE reports that the area has been filled.
    return TRUE;
}

void CVizoVisualManagerVS2010::OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd)
{
    const BOOL bHot = pButton && (pButton->m_nStyle & TBBS_VIZO_HIGHLIGHTED);
    // A hot button is drawn here even for styles 8 and 10; their idle buttons are left to the
    // parent class.
    if (IsReducedColorMode() || !pDC || !pTabWnd || pTabWnd->IsFlatStyle() || (pTabWnd->IsStyle8Or10() && !bHot)) {
        CVizoVisualManagerVS2008::OnEraseTabButton(pDC, rect, pButton, pTabWnd);
        return;
    }
    CVizoDrawManager dm(*pDC);
    // Pressed counts only together with highlighted. bHot is also what guarantees that pButton is
    // not null here.
    if (bHot && (pButton->m_nStyle & TBBS_VIZO_PRESSED))
        dm.FillGradient(rect, m_clrPressedStart, m_clrPressedFinish, TRUE);
    else if (bHot)
        dm.FillGradient(rect, m_clrHotStart, m_clrHotFinish, TRUE);
    else if (IsDialogLike(pTabWnd))
        OnFillDialogBackground(pDC, pTabWnd->GetParent(), rect);
    else
        OnFillDockingAreaBackground(pDC, rect, pTabWnd);
}

void CVizoVisualManagerVS2010::OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot, BOOL bPushed,
                                               BOOL bDisabled)
{
    CWnd* pParent = pButton ? pButton->GetParent() : nullptr;
    // The tab window is found through the button's parent. If the parent is of another class the
    // cast gives null, IsInCare is FALSE and the XP look draws the button.
    auto* pTabWnd = pParent ? DYNAMIC_DOWNCAST(CVizoBaseTabWnd, pParent) : nullptr;
    if (IsReducedColorMode() || !pDC || !IsInCare(pTabWnd) || pTabWnd->IsRoundedStyle() || pTabWnd->IsStyle8Or10()) {
        CVizoVisualManagerXP::OnDrawTabButton(pDC, rect, pButton, nImageID, bHot, bPushed, bDisabled);
        return;
    }
    rect.DeflateRect(1, 0);
    if (bHot) {
        if (bPushed) {
            FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
        } else {
            FillAreaWithBrush(pDC, rect, &m_brCheckedMenuItem, nullptr);
        }
    }
    // The active tab, a hot button and a dialog tab have a light ground and need the black image;
    // on the dark idle tabs the light grey one shows. The test relies on m_nCurrDrawedTab being
    // the tab that is drawn at the moment.
    const BOOL bBlack = pTabWnd->GetActiveTab() == m_nCurrDrawedTab || bHot || pTabWnd->m_bIsDlgControl;
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect, bBlack ? CVizoMenuImages::ImageBlack : CVizoMenuImages::ImageLtGray);
    if (bHot)
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
}

int CVizoVisualManagerVS2010::GetTabButtonImageState(CVizoBaseTabWnd* pTabWnd, CVizoToolbarButton* pButton)
{
    // -1 is returned where this look picks no image: highlighted buttons, plain dialog tabs,
    // styles 8 and 10 and reduced colours.
    if (IsReducedColorMode() || !pTabWnd || (pButton && (pButton->m_nStyle & TBBS_VIZO_HIGHLIGHTED)) || IsDialogLike(pTabWnd) ||
        pTabWnd->IsStyle8Or10())
        return -1;
    return CVizoMenuImages::ImageWhite;
}

int CVizoVisualManagerVS2010::GetTabExtraHeight(CVizoBaseTabWnd* pTabWnd)
{
    if (IsReducedColorMode() || !pTabWnd || pTabWnd->m_bIsDlgControl || !HasEdges(pTabWnd) || IsPlainStyled(pTabWnd))
        return 0;
    // A horizontal text margin of 4 adds 6 pixels of height.
    return 2 * VIZOGetGlobalData().m_nTextMarginsHorz - 2;
}

int CVizoVisualManagerVS2010::GetTabFrameMargin(CVizoBaseTabWnd* pTabWnd)
{
    if (IsReducedColorMode() || !pTabWnd || pTabWnd->m_bIsDlgControl || !HasEdges(pTabWnd) || IsPlainStyled(pTabWnd))
        return 0;
    // The same width as nBorder in OnDrawTabsFrame, so the bands fit the margin kept here. Change
    // both together.
    return pTabWnd->GetTabBorderSize() + 1;
}

int CVizoVisualManagerVS2010::GetDockingTabsStyle(BOOL bFlag)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2008::GetDockingTabsStyle(bFlag);
    return 0;
}

void CVizoVisualManagerVS2010::OnDrawTabResizeBar(CDC* pDC, CVizoBaseTabWnd* pTabWnd, BOOL bIsVert, CRect rect, CBrush* pbrFace,
                                                  CPen* pPen)
{
    if (IsReducedColorMode() || !pDC || !bIsVert) {
        CVizoVisualManagerVS2008::OnDrawTabResizeBar(pDC, pTabWnd, bIsVert, rect, pbrFace, pPen);
        return;
    }
    const int nPitch = rect.Width();
    const int nSide = nPitch - 3;
    // A bar of 3 pixels or less has no room for a square. Leaving here also ensures that nPitch,
    // the loop's step, is above zero.
    if (nSide <= 0)
        return;
    const COLORREF clr = VIZOGetGlobalData().m_clrBarDkShadow;
    // Draws a column of squares, leaving out one that would not fit at the end. A bar 6 wide gets
    // squares of 3 pixels, starting 2, 8, 14 and so on below the top.
    for (int y = rect.top + 2; y + nSide <= rect.bottom; y += nPitch)
        pDC->FillSolidRect(rect.left + 1, y, nSide, nSide, clr);
}

COLORREF CVizoVisualManagerVS2010::GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2008::GetTabCtrlActiveTabColor(pTab);
    return VIZOGetGlobalData().m_clrBarLight;
}

void CVizoVisualManagerVS2010::OnDrawTabCtrlTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot,
                                                BOOL bPressed, BOOL bFlat)
{
    if (IsReducedColorMode() || !pDC || bFlat) {
        CVizoVisualManagerXP::OnDrawTabCtrlTab(pDC, pTab, rect, iTab, bSelected, bHot, bPressed, bFlat);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CPen penShadow(PS_SOLID, 1, gd.m_clrBarShadow);
    CPen* pPen = &penShadow;
    CBrush* pBrush = &gd.m_brBarFace;
    // Selected wins over pressed, and pressed over hot; a tab in none of these states keeps the
    // bar face and the shadow pen.
    if (bSelected) {
        pBrush = &m_highlightCheckedBrush;
        pPen = &m_separatorPen;
    } else if (bPressed) {
        pBrush = &m_highlightPressedBrush;
        pPen = &m_highlightBorderPen;
    } else if (bHot) {
        pBrush = &m_highlightBrush;
        pPen = &m_highlightBorderPen;
    }
    CBrush* pOldBrush = pDC->SelectObject(pBrush);
    CPen* pOldPen = pDC->SelectObject(pPen);
    pDC->RoundRect(rect, CPoint(5, 5));
    // The old pen goes back before penShadow is destroyed at the end of the method, since a pen
    // must not be deleted while it is selected.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

int CVizoVisualManagerVS2010::OnDrawTabCtrlTabBorder(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot,
                                                     BOOL bPressed, BOOL bMultiLine)
{
    const BOOL bSingleRow = !pTab || pTab->GetRowCount() < 2;
    // In a single row, an unselected tab gets no border and 0 is returned, as OnDrawTabCtrlTab has
    // already outlined it. A null pTab counts as a single row.
    if (!IsReducedColorMode() && bSingleRow && !bSelected && !(pTab && pTab->DefaultFalseQuery()))
        return 0;
    return CVizoVisualManagerVS2008::OnDrawTabCtrlTabBorder(pDC, pTab, rect, iTab, bSelected, bHot, bPressed, bMultiLine);
}

COLORREF CVizoVisualManagerVS2010::GetRibbonCaptionMDITabFillColor(CVizoRibbonCaptionMDITabsButton* pTab)
{
    // Just the checked tab gets the menu bar's top colour; the others keep the parent class's
    // fill.
    if (IsReducedColorMode() || !pTab || !pTab->IsChecked())
        return CVizoVisualManagerVS2008::GetRibbonCaptionMDITabFillColor(pTab);
    return m_clrMenuBarTop;
}
