// The Office 2019 look: the 2016 styles without the coloured tab row; the
// active ribbon tab is marked by a short accent underline.
#include "VizoVisualManager2019.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonTab.h"

#include "DC.h"
#include "Pen.h"

#include <algorithm>

// Draws the ribbon with the colours and brushes the 2016 set-up prepared, keeping the coloured
// band to the caption and giving the tab row the panel colour. The bar background is painted first
// as a base for tabs, buttons and context captions. Drawing methods hand over to an inherited
// version in fallback, and several do so for styles they do not treat themselves. Methods
// returning a colour do so even when the rectangle is empty and nothing is painted.
IMPLEMENT_DYNCREATE(CVizoVisualManager2019, CVizoVisualManager2016)

CVizoVisualManager2019::CVizoVisualManager2019() = default;
CVizoVisualManager2019::~CVizoVisualManager2019() = default;

BOOL CVizoVisualManager2019::IsCaptionAreaColored()
{
    // Only the frame caption is coloured: the tab row shares the panels.
    return FALSE;
}

// Trims the image rectangle to the caption, matching the band of OnFillBarBackground. Without a
// bar, or with a collapsed auto-hide bar, it stays as passed in.
void CVizoVisualManager2019::AdjustRibbonBackgroundImageRect(CVizoRibbonBar* pBar, CRect& rect)
{
    if (pBar == nullptr || pBar->IsAutoHideCollapsed())
        return;
    rect.bottom = rect.top + pBar->GetCaptionHeight();
}

// Takes over for ribbon bars alone; the cast gives null for other bars, which go to the 2016
// version along with a null DC. The panel colour covers the whole area first and the band is then
// laid over it.
void CVizoVisualManager2019::OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip,
                                                 BOOL bNonClient)
{
    auto* pRibbon = DYNAMIC_DOWNCAST(CVizoRibbonBar, pBar);
    if (!pDC || !pRibbon || IsFallback()) {
        CVizoVisualManager2016::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    // 1-2.
    if (pRibbon->IsAutoHideCollapsed() && IsRibbonMinimizedTextTabs()) {
        pDC->FillRect(rectArea, &GetDialogBackgroundBrush(pRibbon));
        return;
    }
    pDC->FillRect(rectArea, &m_brRibbonCategoryBkgnd);
    // 3. Only the caption keeps the band; White has none and a separator
    // divides its caption from the tabs.
    CRect rectBand = rectArea;
    // The minimum keeps the band inside the area: with top 0, bottom 20 and a caption of 30, it
    // ends at 20. A caption height of 0 gives an empty band and ends the drawing.
    rectBand.bottom = std::min(rectArea.bottom, rectArea.top + pRibbon->GetCaptionHeight());
    if (rectBand.IsRectEmpty())
        return;
    if (pRibbon->IsInDialog()) {
        pDC->FillRect(rectBand, &GetDialogBackgroundBrush(pRibbon));
        return;
    }
    // Blue in backstage mode shows the dialog background in place of the accent band. Otherwise
    // the handle is tested because SetupColors creates no caption brush for White, whose band then
    // stays in the panel colour.
    if (m_Style == Office2016_Blue && pRibbon->IsBackstageMode())
        pDC->FillRect(rectBand, &GetDialogBackgroundBrush(pRibbon));
    else if (m_brRibbonCaptionArea.GetSafeHandle())
        pDC->FillRect(rectBand, &m_brRibbonCaptionArea);
    // The line lies on the band's last pixel row, as bottom is exclusive. The old pen is put back
    // because a pen still selected into a DC cannot be deleted when it is to be remade.
    if (m_Style == Office2016_White) {
        CPen* pOld = pDC->SelectObject(&m_separatorPen);
        pDC->MoveTo(rectBand.left, rectBand.bottom - 1);
        pDC->LineTo(rectBand.right, rectBand.bottom - 1);
        pDC->SelectObject(pOld);
    }
}

void CVizoVisualManager2019::OnDrawRibbonCategory(CDC* pDC, CVizoRibbonCategory* pCategory, CRect rect)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManager2016::OnDrawRibbonCategory(pDC, pCategory, rect);
        return;
    }
    pDC->FillRect(rect, &m_brRibbonCategoryBkgnd);
    CPen* pOld = pDC->SelectObject(&m_separatorPen);
    pDC->MoveTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right, rect.bottom - 1);
    pDC->SelectObject(pOld);
}

// Paints the hot background and the active underline, then returns the accent text colour for a
// hot tab in White and m_clrRibbonHorzSeparator otherwise. The empty-rectangle exit repeats that
// choice, so the two have to stay alike.
COLORREF CVizoVisualManager2019::OnDrawRibbonCategoryTab(CDC* pDC, CVizoRibbonTab* pTab, BOOL bActive)
{
    if (!pDC || !pTab || IsFallback())
        return CVizoVisualManager2016::OnDrawRibbonCategoryTab(pDC, pTab, bActive);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoRibbonBar* pBar = pTab->GetParentRibbonBar();
    const BOOL bMinimized = pBar && pBar->IsMinimized();
    const BOOL bDropped = pTab->IsDroppedDown();
    const BOOL bHot = pTab->IsHighlighted();
    const BOOL bWhite = m_Style == Office2016_White;

    // 1-2.
    CRect rect = pTab->GetRect();
    if (bWhite)
        rect.top += 3;
    if (rect.IsRectEmpty())
        return bHot && bWhite ? m_clrAccentText : m_clrRibbonHorzSeparator;
    if (bHot && !(bMinimized && bDropped)) {
        if (bWhite) {
            pDC->FillRect(rect, &m_highlightBrush);
        } else {
            // FillSolidRect leaves its colour behind as the DC's background colour, so the old one
            // is saved and restored around it.
            const COLORREF clrOld = pDC->GetBkColor();
            pDC->FillSolidRect(rect, gd.m_clrBarHilite);
            pDC->SetBkColor(clrOld);
        }
    }

    // 3. The underline spans the text (plus a pixel) unless the tab is hot.
    if (bActive && (!bMinimized || bDropped)) {
        const double dblScale = VIZOGetDPIScale();
        const int w = CVizoGlobalUtils::ScaleByDPI(1, dblScale);
        const int h = CVizoGlobalUtils::ScaleByDPI(3, dblScale);
        CRect rectLine = rect;
        if (!bHot || bMinimized) {
            CString strText = pTab->GetCategory() ? CString(pTab->GetCategory()->GetName()) : CString();
            const HFONT hFont = pBar ? pBar->GetFont() : nullptr;
            // The width has to be measured in the bar's font. Without a bar or a font, the one
            // already in the DC is used and nothing needs restoring.
            const HGDIOBJ hOldFont = hFont ? ::SelectObject(pDC->GetSafeHdc(), hFont) : nullptr;
            const int cxText = strText.IsEmpty() ? 0 : pDC->GetTextExtent(strText).cx;
            if (hOldFont)
                ::SelectObject(pDC->GetSafeHdc(), hOldFont);
            // For a tab from 0 to 80, text 40 wide and w of 1, 42 is below 80, so the line runs
            // from 80 / 2 - 20 - 1 = 19 to 19 + 40 + 1 = 60. Text that leaves no room keeps the
            // full tab width.
            if (cxText + 2 * w < rect.Width()) {
                rectLine.left = rect.CenterPoint().x - cxText / 2 - w;
                rectLine.right = rectLine.left + cxText + w;
            }
        }
        // The maximum stops the line from rising above a tab that is lower than the scaled line
        // height.
        rectLine.top = std::max(rectLine.top, rectLine.bottom - h);
        const COLORREF clrOld = pDC->GetBkColor();
        pDC->FillSolidRect(rectLine, m_clrAccentText);
        pDC->SetBkColor(clrOld);
    }

    // 4.
    return bHot && bWhite ? m_clrAccentText : m_clrRibbonHorzSeparator;
}

int CVizoVisualManager2019::OnDrawRibbonMinimizeButton(CDC* pDC, CVizoRibbonMinimizeButton* pButton, BOOL bMinimized)
{
    // No band under the tab row: the plain VS2012 arrow in every style.
    return CVizoVisualManagerVS2012::OnDrawRibbonMinimizeButton(pDC, pButton, bMinimized);
}

COLORREF CVizoVisualManager2019::GetRibbonMainButtonTextColor(CVizoRibbonMainButton* pButton)
{
    if (IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2016::GetRibbonMainButtonTextColor(pButton);
    return m_clrRibbonHorzSeparator;
}

void CVizoVisualManager2019::OnDrawRibbonMainButton(CDC* pDC, CVizoRibbonMainButton* pButton)
{
    if (!pDC || !pButton || IsFallback() || m_Style == Office2016_White) {
        CVizoVisualManager2016::OnDrawRibbonMainButton(pDC, pButton);
        return;
    }
    // Only a hot button shows, in the bar highlight.
    const CRect rect = pButton->GetRect();
    if (pButton->IsHighlighted() && !rect.IsRectEmpty()) {
        const COLORREF clrOld = pDC->GetBkColor();
        pDC->FillSolidRect(rect, VIZOGetGlobalData().m_clrBarHilite);
        pDC->SetBkColor(clrOld);
    }
}

// Handles caption buttons, including derived classes, in Blue and Gray; the rest goes to the 2016
// version. The result is white on the close button's fill and the bar text colour otherwise.
COLORREF CVizoVisualManager2019::OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    const BOOL bCaptionButton = pButton && pButton->IsKindOf(RUNTIME_CLASS(CVizoRibbonCaptionButton));
    if (!pDC || !bCaptionButton || IsFallback() || (m_Style != Office2016_Blue && m_Style != Office2016_Gray))
        return CVizoVisualManager2016::OnFillRibbonButton(pDC, pButton);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // The pressed state is looked at after this test, so a pressed button that is not highlighted
    // gets no fill.
    if (!pButton->IsHighlighted())
        return gd.m_clrBarText;
    const CRect rect = pButton->GetRect();
    const BOOL bPressed = pButton->IsPressed();
    if (pButton->GetID() == SC_CLOSE) {
        if (!rect.IsRectEmpty())
            pDC->FillRect(rect, bPressed ? &m_brCloseButtonPressed : &m_brCloseButtonHot);
        return RGB(255, 255, 255);
    }
    if (!rect.IsRectEmpty())
        pDC->FillRect(rect, bPressed ? &m_highlightPressedBrush : &m_highlightBrush);
    return gd.m_clrBarText;
}

BOOL CVizoVisualManager2019::IsRibbonTabTextBold()
{
    // The tab drawing asks for its selected tab only.
    return !IsFallback();
}

// On a minimized ribbon being active is not enough: the tab must also be hot or dropped down. A
// tab without a bar counts as not minimized.
BOOL CVizoVisualManager2019::IsRibbonTabTextBold(CVizoRibbonTab* pTab, BOOL bActive)
{
    if (!pTab || IsFallback())
        return FALSE;
    CVizoRibbonBar* pBar = pTab->GetParentRibbonBar();
    const BOOL bMinimized = pBar && pBar->IsMinimized();
    return (bActive && !bMinimized) || pTab->IsHighlighted() || pTab->IsDroppedDown();
}

void CVizoVisualManager2019::OnDrawRibbonMainButtonLabel(CDC* pDC, CVizoRibbonMainButton* pButton, CRect rect,
                                                         const CString& strLabel)
{
    // Being true implies that pDC and pButton are not null, which the code after the early return
    // depends on.
    const BOOL bBarFont = pDC && pButton && pButton->IsHighlighted() && (m_Style != Office2016_White || IsFallback());
    if (!bBarFont) {
        CVizoVisualManagerVS2012::OnDrawRibbonMainButtonLabel(pDC, pButton, rect, strLabel);
        return;
    }
    // The hot label keeps the bar's font, not the caption's.
    CVizoRibbonBar* pBar = pButton->GetParentRibbonBar();
    const HFONT hBarFont = pBar ? pBar->GetFont() : nullptr;
    // The global bold font steps in when the bar has none. The chosen font stays selected during
    // the inherited drawing and is then taken out again.
    const HGDIOBJ hFont = hBarFont ? static_cast<HGDIOBJ>(hBarFont) : VIZOGetGlobalData().m_fontBold.GetSafeHandle();
    const HGDIOBJ hOld = hFont ? ::SelectObject(pDC->GetSafeHdc(), hFont) : nullptr;
    CVizoVisualManagerVS2012::OnDrawRibbonMainButtonLabel(pDC, pButton, rect, strLabel);
    if (hOld)
        ::SelectObject(pDC->GetSafeHdc(), hOld);
}

COLORREF CVizoVisualManager2019::OnDrawRibbonContextCaption(CDC* pDC, CVizoRibbonContextCaption* pContextCaption)
{
    if (!pDC || !pContextCaption || IsFallback() || m_Style != Office2016_Gray)
        return CVizoVisualManagerVS2012::OnDrawRibbonContextCaption(pDC, pContextCaption);
    const COLORREF clrContext = GetRibbonContextCategoryColor(pContextCaption->GetColor());
    // A context without a colour is left unpainted. This exit comes before the background colour
    // is saved, so there is nothing to restore.
    if (clrContext == static_cast<COLORREF>(-1))
        return VIZOGetGlobalData().m_clrBarText;
    // The caption on the band, the tab row below it on the panel colour.
    const CRect rect = pContextCaption->GetRect();
    const COLORREF clrOld = pDC->GetBkColor();
    if (!rect.IsRectEmpty())
        pDC->FillSolidRect(rect, CVizoDrawManager::ColorMakeDarker(m_clrRibbonCaptionArea, 0.1));
    CVizoRibbonBar* pBar = pContextCaption->GetParentRibbonBar();
    // Starts where the caption ends. Without a bar its height is 0, so it is empty and skipped.
    const CRect rectTabs(rect.left, rect.bottom, rect.right, rect.bottom + (pBar ? pBar->GetTabsHeight() : 0));
    if (!rectTabs.IsRectEmpty())
        pDC->FillSolidRect(rectTabs, CVizoDrawManager::ColorMakeDarker(m_clrRibbonCategoryBkgnd, 0.07));
    const COLORREF clrStrip = CVizoDrawManager::ColorMakeLighter(clrContext, 0.1);
    CRect rectStrip = rect;
    // The strip covers the caption's top 4 scaled pixels, or less if the caption is lower. It is
    // filled after the caption, which would otherwise hide it.
    rectStrip.bottom = std::min(rect.bottom, rect.top + CVizoGlobalUtils::ScaleByDPI(4, VIZOGetDPIScale()));
    if (!rectStrip.IsRectEmpty())
        pDC->FillSolidRect(rectStrip, clrStrip);
    pDC->SetBkColor(clrOld);
    return clrStrip;
}
