// The visual manager's defaults for the ribbon caption, categories, panels and buttons.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "VizoBaseRibbonElement.h"
#include "VizoCaptionBar.h"
#include "VizoDrawManager.h"
#include "VizoEdit.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoRibbonElements.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarComboBoxButton.h"

#include "Brush.h"
#include "DC.h"
#include "Pen.h"
#include "Rgn.h"
#include "WinMessages.h"
#include "WinStyles.h"

#include <algorithm>

namespace {

// All 32 bits set, a value that RGB() cannot produce because it leaves the top byte zero. Here it
// stands for "no colour": functions return it when they have no colour to impose. Test for it
// before taking the value apart, because its three colour bytes read as 255, 255, 255.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

// Either condition is enough: a display of 8 bits per pixel or fewer, or high contrast. The main
// button and the default button image then draw with plain GDI brushes and pens instead of
// CVizoDrawManager. GetRibbonContextCategoryColor repeats the same test inline, so a new threshold
// has to go in both places.
BOOL IsLowColorOrHighContrastForRibbon()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    return gd.m_nBitsPerPixel <= 8 || gd.IsHighContrastMode();
}

// The frame window under a ribbon, or null.
CWnd* FrameOf(CVizoRibbonBar* pBar)
{
    // The handle is checked first because GetParentFrame needs a real window. The result can still
    // be null when no parent is a frame window, so callers have to allow for that.
    return pBar && pBar->GetSafeHwnd() ? pBar->GetParentFrame() : nullptr;
}

// LineTo stops short of its end point: a line from (0, 0) to (10, 0) paints x = 0 to 9. Callers
// that draw a box rely on this by starting each edge at the corner the previous one left open.
void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr)
{
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    // The old pen goes back before the local pen is destroyed, since a GDI object must not be
    // deleted while it is selected into a DC.
    pDC->SelectObject(pOld);
}

} // namespace

BOOL CVizoVisualManager::IsRibbonMainButtonTabStyle()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsRibbonBackgroundImageSupported()
{
    return FALSE;
}

void CVizoVisualManager::AdjustRibbonBackgroundImageRect(CVizoRibbonBar* pBar, CRect& rect)
{
}

void CVizoVisualManager::OnPrepareRibbonBackgroundImage(CVizoRibbonBar* pBar, CVizoToolBarImages& image)
{
}

// The returned colour does not depend on the DC, so a null pDC gives the colour without drawing.
// The line runs from x1 up to, but not including, x2.
COLORREF CVizoVisualManager::OnDrawRibbonHorzSeparator(CDC* pDC, CVizoBaseRibbonElement* pElement, int x1, int y, int x2)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pDC)
        DrawLine(pDC, x1, y, x2, y, gd.m_clrBarShadow);
    return gd.m_bIsBlackHighContrast ? gd.m_clrBtnText : kNone;
}

// The face is filled and outlined in one call, as a rectangle in the scenic look and as an ellipse
// otherwise. Highlight or focus darkens the outline, while pressing or dropping down changes the
// fill. Low-colour and high-contrast displays take the plain GDI branch and return early, so
// m_clrMainButton has no effect there.
void CVizoVisualManager::OnDrawRibbonMainButton(CDC* pDC, CVizoRibbonMainButton* pButton)
{
    if (!pDC || !pButton)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bEmphasis = pButton->IsHighlighted() || pButton->IsFocused();
    const BOOL bDown = pButton->IsPressed() || pButton->IsDroppedDown();
    // High contrast keeps the plain bar face even while the button is down.
    COLORREF clrFill = bDown && !gd.IsHighContrastMode() ? gd.m_clrBarLight : gd.m_clrBarFace;
    const COLORREF clrLine = bEmphasis ? gd.m_clrBarDkShadow : gd.m_clrBarShadow;
    CVizoRibbonBar* pBar = pButton->GetParentRibbonBar();
    const BOOL bScenic = pBar && pBar->IsScenicLook();
    CRect rect = pButton->GetRect();
    if (!bScenic)
        rect.DeflateRect(2, 2);

    // Brush and pen are both selected because Rectangle and Ellipse fill with the current brush
    // and outline with the current pen.
    if (IsLowColorOrHighContrastForRibbon() || gd.m_bIsWindows9x) {
        CBrush br(clrFill);
        CPen pen(PS_SOLID, 1, clrLine);
        CBrush* pOldBrush = pDC->SelectObject(&br);
        CPen* pOldPen = pDC->SelectObject(&pen);
        if (bScenic)
            pDC->Rectangle(rect);
        else
            pDC->Ellipse(rect);
        // Both old objects are put back before br and pen go out of scope.
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
        return;
    }
    // A set m_clrMainButton replaces the fill chosen above, including the pressed one. The pressed
    // state then shows through the lighter shade, which highlight and focus share.
    if (m_clrMainButton != kNone) {
        clrFill = m_clrMainButton;
        if (bEmphasis || bDown)
            clrFill = CVizoDrawManager::ColorMakeLighter(clrFill, 0.1);
    }
    CVizoDrawManager dm(*pDC);
    if (bScenic)
        dm.DrawRect(rect, clrFill, clrLine);
    else
        dm.DrawEllipse(rect, clrFill, clrLine);
}

// The label is drawn through the button's own DrawButtonText, once in high contrast and twice
// otherwise. Text colour and background mode are restored at the end, so the caller's DC settings
// survive.
void CVizoVisualManager::OnDrawRibbonMainButtonLabel(CDC* pDC, CVizoRibbonMainButton* pButton, CRect rect, const CString& strLabel)
{
    if (!pDC || !pButton)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A copy is needed because MakeUpper changes the string in place and strLabel is const.
    CString str(strLabel);
    if (IsTopLevelMenuUpperCase())
        str.MakeUpper();
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    const COLORREF clrOld = pDC->GetTextColor();
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    if (gd.IsHighContrastMode()) {
        pDC->SetTextColor(pButton->IsDisabled() ? gd.m_clrGrayedText : gd.m_clrWindowText);
        pButton->DrawButtonText(pDC, str, rect, nFormat);
    } else {
        // A dark shadow one pixel down and right, white on top.
        CRect rectShadow(rect);
        // The shadow pass has to come first, otherwise it would paint over the white text.
        rectShadow.OffsetRect(1, 1);
        pDC->SetTextColor(pButton->IsDisabled() ? RGB(0x80, 0x80, 0x80) : RGB(0x64, 0x64, 0x64));
        pButton->DrawButtonText(pDC, str, rectShadow, nFormat);
        pDC->SetTextColor(RGB(255, 255, 255));
        pButton->DrawButtonText(pDC, str, rect, nFormat);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

// Paints a category page in order: background, top edge with a gap for the tab, the other three
// edges, then the shadow. OnDrawRibbonPopupCategory reuses it by swapping m_pTab for the length of
// the call.
void CVizoVisualManager::OnDrawRibbonCategory(CDC* pDC, CVizoRibbonCategory* pCategory, CRect rect)
{
    if (!pDC || !pCategory)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Two pixels are given up on the right and bottom, matching the size of 2 passed to DrawShadow
    // below. They are taken off even when m_nRibbonCategoryOption1 turns the shadow off. A rect of
    // 0..200 is thus filled over 0..198, with its right edge at x = 197.
    rect.right -= 2;
    rect.bottom -= 2;
    pDC->FillRect(rect, &gd.m_brBarFace);

    COLORREF clrTop = gd.m_clrBarShadow;
    // The context colour tints the top edge alone, and just while m_nRibbonCategoryOption2 is 0.
    // An index outside 1 to 7 yields kNone, and the shadow colour stays.
    if (m_nRibbonCategoryOption2 == 0 && pCategory->m_nContextColor != 0) {
        const COLORREF clrContext = GetRibbonContextCategoryColor(pCategory->m_nContextColor);
        if (clrContext != kNone)
            clrTop = clrContext;
    }
    // The top edge leaves a gap under the active tab.
    const int right = rect.right - 1, bottom = rect.bottom - 1;
    // With an edge from 0 to 197 and a tab at 20..80, the two lines run 0 to 20 and 80 to 197,
    // leaving x = 20 to 79 open. The max and min keep the lines inside the page: a tab that starts
    // left of it gives a first line of zero length. Without a tab the edge is unbroken.
    if (pCategory->m_pTab) {
        const CRect rectTab = pCategory->m_pTab->GetRect();
        DrawLine(pDC, rect.left, rect.top, std::max(rect.left, static_cast<int>(rectTab.left)), rect.top, clrTop);
        DrawLine(pDC, std::min(right, static_cast<int>(rectTab.right)), rect.top, right, rect.top, clrTop);
    } else
        DrawLine(pDC, rect.left, rect.top, right, rect.top, clrTop);
    // The edges run head to tail, down, left, then up, so each line paints the corner that the
    // previous one left out.
    DrawLine(pDC, right, rect.top, right, bottom, gd.m_clrBarShadow);
    DrawLine(pDC, right, bottom, rect.left, bottom, gd.m_clrBarShadow);
    DrawLine(pDC, rect.left, bottom, rect.left, rect.top, gd.m_clrBarShadow);

    if (m_nRibbonCategoryOption1 == 0)
        CVizoDrawManager(*pDC).DrawShadow(rect, 2, 100, 75, nullptr, nullptr, m_clrShadowWnd);
}

// A popup may have its own tab object for the same category, so the category's pointer is
// exchanged during the drawing. A null tab in the popup simply gives an unbroken top edge.
void CVizoVisualManager::OnDrawRibbonPopupCategory(CDC* pDC, CVizoRibbonPanelMenuBar* pBar, CRect rect)
{
    if (!pDC || !pBar || !pBar->GetCategory())
        return;
    // The category draws its gap under the popup's own tab.
    CVizoRibbonCategory* pCategory = pBar->GetCategory();
    CVizoRibbonTab* pSaved = pCategory->m_pTab;
    pCategory->m_pTab = pBar->m_pTab;
    OnDrawRibbonCategory(pDC, pCategory, rect);
    // The original tab must go back before returning, because later drawing of the category reads
    // the same pointer.
    pCategory->m_pTab = pSaved;
}

// Layers are painted bottom up: face, focus highlight, arrow, border. Moving the highlight after
// DrawCentered would put it over the arrow.
void CVizoVisualManager::OnDrawRibbonCategoryScroll(CDC* pDC, CVizoDockingBarScrollButton* pButton)
{
    if (!pDC || !pButton)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rect = pButton->GetRect();
    rect.bottom--;
    pDC->FillRect(rect, &gd.m_brBarFace);
    if (pButton->m_bFocused)
        CVizoDrawManager(*pDC).HighlightRect(rect);
    // The layout flag turns the arrows round.
    const BOOL bLeft = gd.m_bIsRTL ? !pButton->m_bIsLeft : pButton->m_bIsLeft;
    int nImage;
    if (bLeft)
        nImage = pButton->m_bAlternate ? CVizoMenuImages::IdArrowUpLarge : CVizoMenuImages::IdArrowLeftLarge;
    else
        nImage = pButton->m_bAlternate ? CVizoMenuImages::IdArrowDownLarge : CVizoMenuImages::IdArrowRightLarge;
    CVizoMenuImages::DrawCentered(pDC, nImage, rect);
    pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarShadow);
}

// Draws the separator, the tab body and its outline, and returns the colour for the tab's text,
// which is not drawn here. High contrast is handled completely in its own branch. An idle tab gets
// at most the separator, a highlighted one an outline, and an active one a fill as well.
COLORREF CVizoVisualManager::OnDrawRibbonCategoryTab(CDC* pDC, CVizoRibbonTab* pTab, BOOL bActive)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!pDC || !pTab)
        return gd.m_clrBarText;
    CVizoRibbonCategory* pCategory = pTab->m_pCategory;
    // A tab without a category, or with a context index outside 1 to 7, ends up with kNone and is
    // treated as an ordinary tab below.
    const COLORREF clrContext = pCategory ? GetRibbonContextCategoryColor(pCategory->m_nContextColor) : kNone;
    CVizoRibbonBar* pBar = pTab->GetParentRibbonBar();
    // Bit 0 of m_dwHideFlags is read as the minimised state. A minimised ribbon has no page below
    // its tabs, so the active tab looks active just while it is dropped down.
    const BOOL bMinimized = pBar && (pBar->m_dwHideFlags & 1);
    const BOOL bIsActive = bActive && (!bMinimized || pTab->IsDroppedDown());
    const BOOL bFocused = pTab->IsFocused() && pBar && pBar->m_bTabsFocused;
    // A dropped-down tab is not counted as highlighted. Keyboard focus counts as highlight when
    // the bar's m_bTabsFocused is set too.
    const BOOL bHighlighted = (pTab->IsHighlighted() || bFocused) && !pTab->IsDroppedDown();
    CRect rectTab = pTab->GetRect();

    if (gd.IsHighContrastMode()) {
        COLORREF clrText = gd.m_clrBarText;
        if (bIsActive || bHighlighted) {
            pDC->FillRect(rectTab, &gd.m_brHilite);
            clrText = gd.m_clrTextHilite;
        }
        // Two nested one-pixel frames make a two-pixel border in the context colour. It follows
        // the highlight fill, which would otherwise cover it.
        if (clrContext != kNone) {
            pDC->Draw3dRect(rectTab, clrContext, clrContext);
            CRect rectInner(rectTab);
            rectInner.DeflateRect(1, 1);
            pDC->Draw3dRect(rectInner, clrContext, clrContext);
        }
        return clrText;
    }

    const int v = pBar ? pBar->m_nTabSeparatorOpacity : 0;
    if (v > 0) {
        // A larger setting gives a smaller percentage, with a floor of 10. A value of 100 gives
        // 100 - 50 = 50, 180 gives 10, and anything above stays at 10. Zero skips the separator
        // altogether.
        const int nPercent = v / 2 > 90 ? 10 : 100 - v / 2;
        DrawLine(pDC, rectTab.right - 1, rectTab.top + 3, rectTab.right - 1, rectTab.bottom - 2,
                 CVizoDrawManager::ScaleColorPercent(gd.m_clrBarFace, nPercent));
    }
    if (!bIsActive && !bHighlighted)
        return gd.m_clrBarText;

    // R lies one pixel inside the separator column at right - 1, so the outline and the separator
    // do not share a column. T leaves three pixels free above the tab.
    const int L = rectTab.left, R = rectTab.right - 2, T = rectTab.top + 3, B = rectTab.bottom;
    POINT pts[8];
    int nPoints;
    // Both shapes start at the bottom left and end at the bottom right, so the same points serve
    // as fill region and as open outline.
    if (m_nRibbonCategoryOption1 != 0) {
        pts[0] = {L, B}, pts[1] = {L, T - 1}, pts[2] = {R, T - 1}, pts[3] = {R, B};
        nPoints = 4;
    } else {
        // The corners are cut and the feet flare out by one pixel. A tab of (0, 0, 62, 24) has L =
        // 0, R = 60, T = 3, B = 24 and gives (0,24), (1,23), (1,5), (3,3), (57,3), (59,5),
        // (59,23), (60,24).
        pts[0] = {L, B}, pts[1] = {L + 1, B - 1}, pts[2] = {L + 1, T + 2}, pts[3] = {L + 3, T};
        pts[4] = {R - 3, T}, pts[5] = {R - 1, T + 2}, pts[6] = {R - 1, B - 1}, pts[7] = {R, B};
        nPoints = 8;
    }
    if (bIsActive) {
        // The first match wins: focus, then the context colour when m_nRibbonCategoryOption2 is
        // set, then highlight, then the plain face. brFill is declared outside the branches
        // because pFill may point at it until the FillRect below.
        const CBrush* pFill = nullptr;
        CBrush brFill;
        if (pTab->IsFocused()) {
            brFill.CreateSolidBrush(gd.m_clrBarHilite);
            pFill = &brFill;
        } else if (m_nRibbonCategoryOption2 != 0 && clrContext != kNone) {
            brFill.CreateSolidBrush(clrContext);
            pFill = &brFill;
        } else
            pFill = bHighlighted ? &gd.m_brWindow : &gd.m_brBarFace;
        // Clipping to the polygon lets a simple FillRect colour the shaped tab. SelectClipRgn
        // works on a copy of the region, so rgn can be destroyed at the end of the block.
        CRgn rgn;
        rgn.CreatePolygonRgn(pts, nPoints, WINDING);
        pDC->SelectClipRgn(&rgn);
        pDC->FillRect(rectTab, const_cast<CBrush*>(pFill));
        // The clip has to go before the outline is drawn, since a pen centred on the polygon's
        // edge reaches outside it.
        pDC->SelectClipRgn(nullptr);
    }
    // This is the counterpart of the fill choice above: with m_nRibbonCategoryOption2 at 0 the
    // context colour appears as a two-pixel outline, otherwise as the fill of an active tab.
    const BOOL bContextPen = clrContext != kNone && m_nRibbonCategoryOption2 == 0;
    CPen pen(PS_SOLID, bContextPen ? 2 : 1, bContextPen ? clrContext : gd.m_clrBarShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // Polyline does not join the last point to the first, so the bottom stays open and the tab
    // runs into the page.
    pDC->Polyline(pts, nPoints);
    pDC->SelectObject(pOldPen);
    return gd.m_clrBarText;
}

BOOL CVizoVisualManager::IsRibbonTabTextBold()
{
    return FALSE;
}

// The text colour comes back even for a null DC, in which case nothing is filled.
COLORREF CVizoVisualManager::OnFillRibbonBackstageLeftPane(CDC* pDC, CRect rect)
{
    if (pDC)
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return GetRibbonBackstageLeftPaneTextColor();
}

COLORREF CVizoVisualManager::GetRibbonBackstageLeftPaneTextColor()
{
    return VIZOGetGlobalData().m_clrBarText;
}

BOOL CVizoVisualManager::IsRibbonPanelHoverHighlight()
{
    return TRUE;
}

// Draws the panel's background and border and returns the text colour for its content. The caption
// is painted separately by OnDrawRibbonPanelCaption.
COLORREF CVizoVisualManager::OnDrawRibbonPanel(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, CRect rectCaption)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!pDC || !pPanel)
        return gd.m_clrBarText;
    // A main panel gets a fill over its commands frame and nothing else, neither highlight nor
    // etched border.
    if (CVizoRibbonMainPanel* pMain = DYNAMIC_DOWNCAST(CVizoRibbonMainPanel, pPanel))
        return OnFillRibbonBackstageLeftPane(pDC, pMain->GetCommandsFrame());

    COLORREF clrText = gd.m_clrBarText;
    // A collapsed panel is represented by its default button, so focus on that button colours the
    // whole panel and switches the text to the matching highlight colour. This takes precedence
    // over the hover highlight.
    if (pPanel->IsCollapsed() && pPanel->GetDefaultButton().IsFocused()) {
        pDC->FillRect(rect, &gd.m_brHilite);
        clrText = gd.m_clrTextHilite;
    } else if (pPanel->IsHighlighted() && !gd.IsHighContrastMode())
        CVizoDrawManager(*pDC).HighlightRect(rect);

    // An etched border.
    pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarHilite);
    // The dark frame goes up and left over the light one. Where the two cross, the dark one has to
    // win, so the order matters.
    rect.OffsetRect(-1, -1);
    pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarShadow);
    return clrText;
}

// OnFillRibbonPanelCaption paints the background and supplies the text colour that suits it. The
// text is then centred in what remains beside the launch button.
void CVizoVisualManager::OnDrawRibbonPanelCaption(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rectCaption)
{
    if (!pDC || !pPanel)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rect(rectCaption);
    // The fill is inset so that it stays off the panel's border, with two more pixels taken on the
    // right. A caption of 0..100 is filled over 1..97.
    rect.DeflateRect(1, 1);
    rect.right -= 2;
    const COLORREF clrFillText = OnFillRibbonPanelCaption(pDC, pPanel, rect);
    const COLORREF clrText = gd.IsHighContrastMode() ? gd.m_clrBarText : clrFillText;
    CRect rectText(rect);
    // An ID of 0 or an empty rectangle means there is no launch button to avoid. Otherwise the
    // text ends at the button's left edge and is shortened with an ellipsis if it does not fit.
    if (pPanel->GetLaunchButton().GetID() != 0 && !pPanel->GetLaunchButton().GetRect().IsRectEmpty())
        rectText.right = std::min(rectText.right, pPanel->GetLaunchButton().GetRect().left);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(pPanel->GetDisplayName(), rectText,
                  DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

// The background and the returned text colour are picked by the same flag, so they stay a pair. A
// null panel counts as not highlighted, and a null DC returns the colour without painting.
COLORREF CVizoVisualManager::OnFillRibbonPanelCaption(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bHighlighted = pPanel && pPanel->IsHighlighted();
    if (pDC)
        pDC->FillSolidRect(rect, bHighlighted ? gd.m_clrActiveCaption : gd.m_clrInactiveCaption);
    return bHighlighted ? gd.m_clrCaptionText : gd.m_clrInactiveCaptionText;
}

// The fill comes first, the arrow next and the border last. A highlighted button outside high
// contrast keeps the black arrow, a disabled one takes grey, and the remaining cases derive the
// arrow from a text colour.
void CVizoVisualManager::OnDrawRibbonLaunchButton(CDC* pDC, CVizoRibbonLaunchButton* pButton, CVizoRibbonPanel* pPanel)
{
    if (!pDC || !pButton)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    OnFillRibbonButton(pDC, pButton);
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    if (pButton->IsDisabled())
        state = CVizoMenuImages::ImageGray;
    else if (!pButton->IsHighlighted() || gd.IsHighContrastMode()) {
        // Contrast with the caption's text colour.
        COLORREF clrCaptionText;
        // Outside high contrast the colours are the same pair that OnFillRibbonPanelCaption
        // returns, because the button sits on that caption. Change both together.
        if (gd.IsHighContrastMode())
            clrCaptionText = pButton->IsHighlighted() ? gd.m_clrTextHilite : gd.m_clrBarText;
        else
            clrCaptionText = pPanel && pPanel->IsHighlighted() ? gd.m_clrCaptionText : gd.m_clrInactiveCaptionText;
        state = CVizoMenuImages::GetStateByColor(clrCaptionText, FALSE);
    }
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdLaunchArrow, pButton->GetRect(), state);
    OnDrawRibbonButtonBorder(pDC, pButton);
}

// In the ribbon form, fill and border are skipped and just the content is drawn. The menu and
// quick access forms wrap the same content in the usual button fill and border.
void CVizoVisualManager::OnDrawRibbonDefaultPaneButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (!pDC || !pButton)
        return;
    if (!pButton->IsQuickAccessToolbarMode() && !pButton->IsMenuMode()) {
        OnDrawRibbonDefaultPaneButtonContext(pDC, pButton);
        return;
    }
    OnFillRibbonButton(pDC, pButton);
    OnDrawRibbonDefaultPaneButtonContext(pDC, pButton);
    OnDrawRibbonButtonBorder(pDC, pButton);
}

void CVizoVisualManager::OnDrawRibbonDefaultPaneButtonContext(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (!pDC || !pButton)
        return;
    // Menu and toolbar forms show the placeholder image; the ribbon form
    // the panel's own (the placeholder when it has none).
    const CRect rect = pButton->GetRect();
    const CSize sizeImage = CVizoMenuImages::GetImageSize();
    const COLORREF clrOld = pDC->SetTextColor(VIZOGetGlobalData().m_clrBarText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    if (pButton->IsMenuMode()) {
        // The image starts 3 pixels in and the text 3 pixels after it. With a 9-pixel image that
        // is 3..12 for the image and 15 for the start of the text.
        const CRect rectImage(rect.left + 3, rect.top, rect.left + 3 + sizeImage.cx, rect.bottom);
        OnDrawRibbonDefaultButtonImage(pDC, rectImage, pButton->IsDisabled());
        CRect rectText(rectImage.right + 3, rect.top, rect.right, rect.bottom);
        pDC->DrawText(pButton->m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    } else if (pButton->IsQuickAccessToolbarMode())
        OnDrawRibbonDefaultButtonImage(pDC, rect, pButton->IsDisabled());
    // The DC must be restored here, before the ribbon form, because that part reads GetTextColor
    // below and needs the caller's colour, not the bar text colour set above.
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    if (pButton->IsMenuMode() || pButton->IsQuickAccessToolbarMode())
        return;
    // The ribbon form: the panel's image where the looks frame its box
    // (10 pixels down, 5 pixels of box around it), then the label in two
    // lines under the box with the drop-down triangle, in the colour the
    // panel gave the DC.
    const CSize sizeSmall = pButton->GetImageSize(CVizoBaseRibbonElement::RibbonImageSmall);
    const CRect rectImage(CPoint(rect.CenterPoint().x - sizeSmall.cx / 2, rect.top + 10), sizeSmall);
    pButton->DrawImage(pDC, CVizoBaseRibbonElement::RibbonImageSmall, rectImage);
    // The 8 pixels cover the 5 of the box and a gap of 3. With rect.top = 0 and a 16-pixel image,
    // the image spans 10 to 26 and the label starts at 34.
    CRect rectText(rect.left, rectImage.bottom + 8, rect.right, rect.bottom);
    COLORREF clrText = pDC->GetTextColor();
    if (pButton->IsDisabled())
        clrText = GetRibbonPanelTextColor(TRUE);
    pButton->DrawLargeLabel(pDC, rectText, clrText);
}

// The indicator is a square as wide as rect is high, set against the right end and then inset by
// one. A rect of (0, 0, 100, 20) gives a square of (81, 1, 99, 19).
void CVizoVisualManager::OnDrawRibbonDefaultPaneButtonIndicator(CDC* pDC, CVizoRibbonButton* pButton, CRect rect, BOOL bSelected, BOOL bHighlighted)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rectSquare(rect.right - rect.Height(), rect.top, rect.right, rect.bottom);
    rectSquare.DeflateRect(1, 1);
    pDC->FillRect(rectSquare, &gd.m_brBarFace);
    pDC->Draw3dRect(rectSquare, gd.m_clrBarShadow, gd.m_clrBarShadow);
    CRect rectShadow(rectSquare);
    // A white arrow one pixel lower is drawn first and the black one over it, which leaves a light
    // edge beneath the black arrow.
    rectShadow.OffsetRect(0, 1);
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rectShadow, CVizoMenuImages::ImageWhite);
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rectSquare, CVizoMenuImages::ImageBlack);
}

// Fills the background by the button's form and state, and returns a text colour or kNone when it
// imposes none. The forms are tested in order: edit box, menu item, then panel menu or ribbon
// button. OnDrawRibbonButtonBorder is the other half and has to agree with the states filled here.
COLORREF CVizoVisualManager::OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (!pDC || !pButton)
        return static_cast<COLORREF>(-1);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const CRect rect = pButton->GetRect();
    CVizoRibbonEdit* pEdit = DYNAMIC_DOWNCAST(CVizoRibbonEdit, pButton);
    // An edit in a plain menu falls through to the menu branch below. One in quick access mode is
    // still drawn as a box, even if it is in menu mode too.
    if (pEdit && !(pEdit->IsMenuMode() && !pEdit->IsQuickAccessToolbarMode())) {
        // The box reaches from the edit area to the button's right edge, so the frame also
        // encloses whatever lies to the right of the edit area. OnDrawRibbonButtonBorder builds
        // the same rectangle.
        const CRect rectFill(pEdit->m_rectEdit.left, pEdit->m_rectEdit.top, rect.right, pEdit->m_rectEdit.bottom);
        if (IsDrawOnGlass()) {
            CVizoDrawManager(*pDC).DrawRect(rectFill, gd.m_clrBarWindow, gd.m_clrBarShadow);
            return kNone;
        }
        // The window background marks a box that can be typed in and is focused or highlighted. A
        // read-only box keeps the idle look even with focus.
        if ((!pEdit->IsFocused() && !pEdit->IsHighlighted()) || pEdit->m_bReadOnly)
            CVizoDrawManager(*pDC).HighlightRect(pEdit->m_rectEdit);
        else
            pDC->FillRect(pEdit->m_rectEdit, &gd.m_brWindow);
        pDC->Draw3dRect(rectFill, gd.m_clrBarShadow, gd.m_clrBarShadow);
        return kNone;
    }
    if (pButton->IsMenuMode() && !pButton->IsQuickAccessToolbarMode()) {
        // Highlight is tested first, so a highlighted item gets the highlight colours even when it
        // is checked or disabled.
        if (pButton->IsHighlighted()) {
            pDC->FillRect(rect, &gd.m_brHilite);
            return gd.m_clrTextHilite;
        }
        // A disabled item gets no checked background, just the grey text.
        if (!pButton->IsChecked() || pButton->IsDisabled())
            return pButton->IsDisabled() ? gd.m_clrGrayedText : gd.m_clrBarText;
        pDC->FillRect(rect, &gd.m_brLight);
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
        return static_cast<COLORREF>(-1);
    }
    // On a panel menu the checked state is not filled, and OnDrawRibbonButtonBorder likewise
    // leaves out the border of an item that is checked but not highlighted.
    if (pButton->m_bOnPanelMenu) {
        if (pButton->IsHighlighted()) {
            pDC->FillRect(rect, &gd.m_brHilite);
            return gd.m_clrTextHilite;
        }
    } else if (pButton->IsChecked() && !pButton->IsHighlighted()) {
        if (IsDrawOnGlass())
            CVizoDrawManager(*pDC).DrawRect(rect, gd.m_clrBarWindow, static_cast<COLORREF>(-1));
        else
            pDC->FillRect(rect, &gd.m_brLight);
    }
    return gd.IsHighContrastMode() && pButton->m_bHighContrastText ? gd.m_clrWindowText : kNone;
}

COLORREF CVizoVisualManager::OnFillRibbonRecentFilesItem(CDC* pDC, CVizoRecentFileButton* pItem, int& nBoolLightText)
{
    // Set before the guard so that the caller receives a defined value on the early returns too.
    nBoolLightText = TRUE;
    if (!pDC || !pItem)
        return kNone;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clrText = kNone;
    // Highlight or focus covers the whole item and changes its text colour. A highlighted pin
    // fills the pin's box alone, so the text colour stays kNone.
    if (pItem->IsHighlighted() || pItem->IsFocused()) {
        pDC->FillRect(pItem->GetRect(), &gd.m_brHilite);
        clrText = gd.m_clrTextHilite;
    } else if (pItem->m_bPinHighlighted)
        pDC->FillRect(pItem->m_rectPin, &gd.m_brHilite);
    else
        return kNone;
    // The flag follows the highlight text colour and is cleared when all three channels are above
    // 192. White (255, 255, 255) clears it, while (192, 192, 192) leaves it TRUE.
    const COLORREF h = gd.m_clrTextHilite;
    if (GetRValue(h) > 192 && GetGValue(h) > 192 && GetBValue(h) > 192)
        nBoolLightText = FALSE;
    return clrText;
}

void CVizoVisualManager::OnDrawRibbonEmptyHook(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect, BOOL b1, BOOL b2, BOOL b3, BOOL b4, BOOL b5, BOOL b6, BOOL b7, BOOL b8)
{
}

COLORREF CVizoVisualManager::GetRibbonEditBackgroundColor(CVizoRibbonEdit* pEdit, BOOL bHighlighted, BOOL bDisabled)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bReadOnly = pEdit && pEdit->IsBoxReadOnly();
    // The lighter window colour needs all three: highlighted, enabled and not read-only. A null
    // pEdit counts as not read-only.
    return !bHighlighted || bDisabled || bReadOnly ? gd.m_clrBarFace : gd.m_clrBarWindow;
}

COLORREF CVizoVisualManager::GetRibbonEditTextColor(CVizoRibbonEdit* pEdit, BOOL bDisabled)
{
    return bDisabled ? VIZOGetGlobalData().m_clrGrayedText : kNone;
}

COLORREF CVizoVisualManager::GetRibbonEditPromptTextColor(CVizoRibbonEdit* pEdit)
{
    return GetEditPromptTextColor();
}

// Draws the frame that goes with OnFillRibbonButton. Idle buttons get none, edits get one in high
// contrast alone, and a split button also gets a line between its two halves.
void CVizoVisualManager::OnDrawRibbonButtonBorder(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (!pDC || !pButton)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const CRect rect = pButton->GetRect();
    if (CVizoRibbonEdit* pEdit = DYNAMIC_DOWNCAST(CVizoRibbonEdit, pButton)) {
        if (gd.IsHighContrastMode()) {
            const CRect rectBox(pEdit->m_rectEdit.left, pEdit->m_rectEdit.top, rect.right, pEdit->m_rectEdit.bottom);
            pDC->Draw3dRect(rectBox, gd.m_clrWindowText, gd.m_clrWindowText);
        }
        // Edits leave here in either case, since OnFillRibbonButton frames their box already.
        return;
    }
    if (!pButton->IsHighlighted() && !pButton->IsChecked() && !pButton->IsDroppedDown() && !pButton->IsFocused())
        return;
    if (pButton->m_bOnPanelMenu && pButton->IsChecked() && !pButton->IsHighlighted())
        return;
    // A non-empty m_rectMenu marks a split button. With m_bVertSplit the line runs along the top
    // of that rectangle, otherwise down its left side.
    const BOOL bSplit = !pButton->m_rectMenu.IsRectEmpty();
    if (IsDrawOnGlass()) {
        CVizoDrawManager dm(*pDC);
        dm.DrawRect(rect, static_cast<COLORREF>(-1), gd.m_clrBarShadow);
        if (bSplit) {
            const CRect& m = pButton->m_rectMenu;
            if (pButton->m_bVertSplit)
                dm.DrawLine(m.left, m.top, m.right - 1, m.top, gd.m_clrBarShadow);
            else
                dm.DrawLine(m.left, m.top, m.left, m.bottom - 1, gd.m_clrBarShadow);
        }
        return;
    }
    // Shadow at the top left and light at the bottom right make the button look sunken when it is
    // pressed, checked or dropped down. The reverse order makes it look raised.
    if (pButton->IsPressed() || pButton->IsChecked() || pButton->IsDroppedDown())
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
    else
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
    if (bSplit) {
        const CRect& m = pButton->m_rectMenu;
        // The pen belongs to the global data and is merely borrowed, so it is selected out again
        // and not deleted.
        CPen* pOld = pDC->SelectObject(&gd.m_penBarShadow);
        if (pButton->m_bVertSplit) {
            pDC->MoveTo(m.left, m.top);
            pDC->LineTo(m.right, m.top);
        } else {
            pDC->MoveTo(m.left, m.top);
            pDC->LineTo(m.left, m.bottom);
        }
        pDC->SelectObject(pOld);
    }
}

// The rectangle is chosen by the same tests, in the same order, as in OnFillRibbonRecentFilesItem.
// If they differ, the border no longer surrounds the filled area.
void CVizoVisualManager::OnDrawRibbonRecentFilesItemBorder(CDC* pDC, CVizoRecentFileButton* pItem)
{
    if (!pDC || !pItem)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rect;
    if (pItem->IsHighlighted() || pItem->IsFocused())
        rect = pItem->GetRect();
    else if (pItem->m_bPinHighlighted)
        rect = pItem->m_rectPin;
    else
        return;
    pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
}

void CVizoVisualManager::OnDrawRibbonButtonImageFrame(CDC* pDC, CVizoRibbonButton* pButton, CRect rect)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    pDC->FillRect(rect, &gd.m_brBtnFace);
    pDC->Draw3dRect(rect, gd.m_clrBtnShadow, gd.m_clrBtnHilite);
}

COLORREF CVizoVisualManager::OnFillRibbonMainPanelButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    return OnFillRibbonButton(pDC, pButton);
}

void CVizoVisualManager::OnDrawRibbonMainPanelButtonBorder(CDC* pDC, CVizoRibbonButton* pButton)
{
    OnDrawRibbonButtonBorder(pDC, pButton);
}

void CVizoVisualManager::OnDrawRibbonComboDropButton(CDC* pDC, CVizoRibbonComboBox* pCombo, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted)
{
    // A stand-in toolbar combo carries the ribbon combo's flat option.
    CVizoToolbarComboBoxButton button;
    // A null combo counts as not flat. The temporary button ends with this function, so
    // OnDrawComboDropButton must not keep its address.
    button.m_bFlat = pCombo ? pCombo->m_bFlat : FALSE;
    button.m_bOnRibbon = TRUE;
    OnDrawComboDropButton(pDC, rect, bDisabled, bDropped, bHighlighted, &button);
}

// Disabled takes precedence over the prompt, and the prompt over the normal text. On glass no
// colour is imposed.
COLORREF CVizoVisualManager::GetRibbonComboBoxTextColor(CVizoRibbonComboBox* pCombo, BOOL bDisabled, BOOL bPromptShown)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bDisabled)
        return gd.m_clrGrayedText;
    if (bPromptShown)
        return GetEditPromptTextColor();
    return IsDrawOnGlass() ? kNone : gd.m_clrWindowText;
}

// The caption moves up by half the scaled vertical margin of the button groups. The margin below
// is 0, which gives no shift. The division truncates towards zero, so h = 5 would give -2.
CSize CVizoVisualManager::GetRibbonCaptionOffset(CVizoRibbonBar* pBar)
{
    const int h = CVizoGlobalUtils::ScaleByDPI(GetRibbonButtonsGroupMargins().cy);
    return CSize(0, -h / 2);
}

// The icon is drawn before the text because its width decides where the text may start.
// Left-aligned captions use a font cached in m_fontCaption, the others the frame caption font.
void CVizoVisualManager::OnDrawRibbonCaption(CDC* pDC, CVizoRibbonBar* pBar, CRect rectCaption, CRect rectCaptionText)
{
    if (!pDC || !pBar)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // 1. The frame under the ribbon.
    CWnd* pFrame = FrameOf(pBar);
    const BOOL bRTL = pFrame && (pFrame->GetExStyle() & WS_EX_LAYOUTRTL);
    // Without a frame the caption is drawn as active.
    const BOOL bActive = pFrame ? IsWindowActive(pFrame) : TRUE;
    const BOOL bIndent = GetRibbonCaptionIndent(pBar);

    // 2. The frame's icon, the text at least 4 pixels right of it.
    if (pBar->IsQATInCaption() || pBar->m_bCaptionIcon) {
        CRect rectIcon;
        pBar->DrawCaptionIcon(rectIcon, pDC, bActive, pBar->m_bIsTransparentCaption);
        // An empty rectangle means no icon was placed, and the text keeps its left edge.
        if (!rectIcon.IsRectEmpty())
            rectCaptionText.left = std::max(rectCaptionText.left, rectIcon.right + 4);
    }
    // 3. Document tabs take the caption.
    if (pBar->IsCaptionMDITabsVisible())
        return;

    // 4. The font.
    CFont* pFont = GetFrameCaptionFont();
    if (pBar->IsCaptionLeftAligned()) {
        // The font is created on first use and kept while its handle exists, so a later change of
        // the system's caption font is not picked up until m_fontCaption is deleted. cbSize must
        // be filled in before the call, or Windows rejects the structure.
        if (!m_fontCaption.GetSafeHandle()) {
            NONCLIENTMETRICSW ncm = {};
            ncm.cbSize = sizeof(ncm);
            ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
            m_fontCaption.CreateFontIndirect(&ncm.lfCaptionFont);
        }
        pFont = &m_fontCaption;
    }
    // pOldFont stays null when there is no font to select, and the restore at the end depends on
    // that.
    CFont* pOldFont = pFont ? pDC->SelectObject(pFont) : nullptr;

    // 5. The text, centred when it fits, never past the caption's right edge.
    CString strTitle;
    if (pFrame)
        pFrame->GetWindowText(strTitle);
    const COLORREF clrText = GetRibbonCaptionTextColor(pBar, bActive);
    // The width has to be measured after the font is selected, since it depends on that font.
    const int cxText = pDC->GetTextExtent(strTitle).cx;
    CRect rectText(rectCaptionText);
    rectText.right = std::min(rectText.right, rectCaption.right);
    // Centring works by moving the left edge, because the left-to-right format has no DT_CENTER.
    // The text is centred on the whole caption and then pushed into the free part. With a caption
    // of 0..1000, a free part of 100..550 and a text width of 200, max gives 400 and min pulls it
    // back to 350, so the text ends at 550. The width test ensures this cannot pass the left
    // limit.
    if (bIndent && !pBar->IsCaptionLeftAligned() && cxText < rectText.Width()) {
        const int left = std::max(static_cast<int>(rectText.left), rectCaption.CenterPoint().x - cxText / 2);
        rectText.left = std::min(left, static_cast<int>(rectText.right) - cxText);
    }
    const UINT nFormat = bRTL ? 0x28826 : (DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);

    // 6. On glass with a glow; otherwise plainly.
    if (pBar->m_bIsTransparentCaption && IsDrawOnGlass())
        OnDrawTextOnGlass(pDC, strTitle, rectText, nFormat, 10, clrText);
    else {
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        pDC->DrawText(strTitle, rectText, nFormat);
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nOldMode);
    }
    if (pOldFont)
        pDC->SelectObject(pOldFont);
    (void)gd;
}

BOOL CVizoVisualManager::GetRibbonCaptionIndent(CVizoRibbonBar* pBar)
{
    return !pBar || !pBar->IsCaptionLeftAligned();
}

// Any nonzero state means active. With a transparent caption on glass the colour comes from the
// global data, otherwise from the frame caption, where the frame passed on may be null.
COLORREF CVizoVisualManager::GetRibbonCaptionTextColor(CVizoRibbonBar* pBar, int state)
{
    if (pBar && pBar->m_bIsTransparentCaption && IsDrawOnGlass())
        return VIZOGetGlobalData().GetCaptionTextColor(state != 0, FALSE, nullptr);
    return GetFrameCaptionTextColor(FrameOf(pBar), state != 0);
}

int CVizoVisualManager::GetRibbonQATCaptionMargin()
{
    return 0;
}

CSize CVizoVisualManager::GetRibbonButtonsGroupMargins()
{
    return CSize(0, 0);
}

int CVizoVisualManager::GetRibbonQATRightMargin()
{
    return 0;
}

int CVizoVisualManager::GetRibbonQATExtraHeight(BOOL bFlag)
{
    return bFlag ? 1 : 3;
}

CSize CVizoVisualManager::GetRibbonContextCaptionMargin()
{
    return CSize(CVizoGlobalUtils::ScaleByDPI(14), CVizoGlobalUtils::ScaleByDPI(5));
}

// GetRibbonPanelTextColor forwards here, so a change also reaches the labels of disabled default
// pane buttons.
COLORREF CVizoVisualManager::GetRibbonBarTextColor(BOOL bDisabled)
{
    return bDisabled ? GetDisabledTextColor() : kNone;
}

BOOL CVizoVisualManager::IsRibbonMenuImageWhite(CVizoBaseRibbonElement* pElement)
{
    return FALSE;
}

BOOL CVizoVisualManager::IsRibbonTabsAreaImageWhite(CVizoBaseRibbonElement* pElement)
{
    return FALSE;
}

BOOL CVizoVisualManager::IsRibbonQATImageWhite(CVizoBaseRibbonElement* pElement)
{
    return FALSE;
}

BOOL CVizoVisualManager::IsRibbonCaptionImageWhite(CVizoBaseRibbonElement* pElement)
{
    return FALSE;
}

BOOL CVizoVisualManager::IsRibbonStatusBarImageWhite(CVizoBaseRibbonElement* pElement)
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetRibbonPanelTextColor(BOOL bDisabled)
{
    return GetRibbonBarTextColor(bDisabled);
}

// Maps the system command ID to a glyph, then draws fill, glyph and border. A button with another
// ID gets just a border. The colour returned by the fill decides whether a light or a dark glyph
// is used.
void CVizoVisualManager::OnDrawRibbonCaptionButton(CDC* pDC, CVizoRibbonCaptionButton* pButton)
{
    if (!pDC || !pButton)
        return;
    // The glyph set's own numbering: minimise 3, restore 4, close 5,
    // maximise 6.
    int nImage = -1;
    switch (pButton->GetID()) {
    case SC_MINIMIZE: nImage = CVizoMenuImages::IdMinimize; break;
    case SC_MAXIMIZE: nImage = CVizoMenuImages::IdMaximize; break;
    case SC_RESTORE: nImage = CVizoMenuImages::IdRestore; break;
    case SC_CLOSE: nImage = CVizoMenuImages::IdClose; break;
    default: OnDrawRibbonButtonBorder(pDC, pButton); return;
    }
    const COLORREF clrText = OnFillRibbonButton(pDC, pButton);
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    // The test for -1 must come first: its bytes are all 255 and would otherwise pass as light
    // text.
    const BOOL bLightText = clrText != static_cast<COLORREF>(-1) && GetRValue(clrText) > 128 &&
                            GetGValue(clrText) > 128 && GetBValue(clrText) > 128;
    // A button on glass that is neither disabled nor highlighted matches none of the branches and
    // keeps the black glyph.
    if (pButton->IsDisabled())
        state = CVizoMenuImages::ImageGray;
    else if (pButton->IsHighlighted())
        state = bLightText ? CVizoMenuImages::ImageLtGray : CVizoMenuImages::ImageBlack2;
    else if (!pButton->m_bOnGlass)
        state = bLightText ? CVizoMenuImages::ImageLtGray : CVizoMenuImages::ImageBlack;
    CVizoMenuImages::DrawCentered(pDC, nImage, pButton->GetRect(), state);
    OnDrawRibbonButtonBorder(pDC, pButton);
}

COLORREF CVizoVisualManager::OnDrawRibbonButtonsGroup(CDC* pDC, CVizoRibbonButtonsGroup* pGroup, CRect rect)
{
    return static_cast<COLORREF>(-1);
}

// Draws a circle centred in rect with a radius of 5 scaled by DPI, whatever the size of rect.
// Unscaled, a rect of (0, 0, 20, 20) gives a circle of (5, 5, 15, 15).
void CVizoVisualManager::OnDrawRibbonDefaultButtonImage(CDC* pDC, CRect rect, BOOL bDisabled)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const int r = CVizoGlobalUtils::ScaleByDPI(5);
    const CPoint c = rect.CenterPoint();
    const CRect rectCircle(c.x - r, c.y - r, c.x + r, c.y + r);
    if (IsLowColorOrHighContrastForRibbon() || gd.m_bIsWindows9x) {
        CBrush br(bDisabled ? gd.m_clrGrayedText : RGB(0x00, 0x7F, 0x00));
        CBrush* pOldBrush = pDC->SelectObject(&br);
        // The null pen suppresses the outline, so the disc is a single colour in this branch.
        CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
        pDC->Ellipse(rectCircle);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
        return;
    }
    CVizoDrawManager(*pDC).DrawEllipse(rectCircle, bDisabled ? gd.m_clrGrayedText : 0x80D0A0,
                                       bDisabled ? gd.m_clrBtnShadow : 0x2C7547);
}

void CVizoVisualManager::OnDrawRibbonMainPanelFrame(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarShadow);
    // The light frame lies one pixel outside rect, so the caller's clip area has to include that
    // pixel for it to show.
    rect.InflateRect(1, 1);
    pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarHilite);
}

// Returns 1 when the background was filled and 0 when there was no DC.
int CVizoVisualManager::OnFillRibbonMainPanelBackground(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect)
{
    if (!pDC)
        return 0;
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brWindow);
    return 1;
}

void CVizoVisualManager::OnFillRibbonMainPanelSideArea(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The fill goes first because the frame lies inside the same area. That frame is two pixels
    // wide, so its left column is the shadow colour and its right column the highlight colour.
    pDC->FillRect(rect, &gd.m_brBtnFace);
    // A two-pixel 3-D frame over the left edge only.
    pDC->Draw3dRect(CRect(rect.left, rect.top, rect.left + 2, rect.bottom), gd.m_clrBtnShadow, gd.m_clrBtnHilite);
}

void CVizoVisualManager::OnDrawRibbonLabel(CDC* pDC, CVizoRibbonLabel* pLabel, CRect rect)
{
}

// No check is needed here, as both functions return at once for a null DC or button.
void CVizoVisualManager::OnDrawRibbonPaletteIcon(CDC* pDC, CVizoRibbonPaletteIcon* pIcon)
{
    OnFillRibbonButton(pDC, pIcon);
    OnDrawRibbonButtonBorder(pDC, pIcon);
}

int CVizoVisualManager::OnDrawRibbonPaletteIconGlyph(CDC* pDC, CVizoRibbonPaletteButton* pButton, int nImageID, CRect rect)
{
    if (!pDC)
        return 0;
    // The white copy is drawn first, one pixel down and right, so that the glyph itself stays on
    // top. A null button is drawn as enabled.
    CRect rectShadow(rect);
    rectShadow.OffsetRect(1, 1);
    CVizoMenuImages::DrawCentered(pDC, nImageID, rectShadow, CVizoMenuImages::ImageWhite);
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect,
                                  pButton && pButton->IsDisabled() ? CVizoMenuImages::ImageGray
                                                                   : CVizoMenuImages::ImageBlack);
    return 1;
}

void CVizoVisualManager::OnDrawRibbonPaletteBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, CRect rect)
{
    if (pDC)
        pDC->Draw3dRect(rect, VIZOGetGlobalData().m_clrBarShadow, VIZOGetGlobalData().m_clrBarShadow);
}

// Indexes run from 1 to 7, and anything else, including the 0 of an ordinary category, returns
// kNone. A COLORREF holds blue in the high byte and red in the low one, so index 1 on a low-colour
// display, 0x0000FF, is pure red.
COLORREF CVizoVisualManager::GetRibbonContextCategoryColor(int nColorIndex)
{
    static const COLORREF normal[7] = {0xA0A0FF, 0x37BDEF, 0x1BE5FD, 0x59BE71, 0xC4B580, 0xE0A372, 0xD1B2D6};
    static const COLORREF lowColor[7] = {0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFF0000, 0x800000, 0xFF00FF};
    if (nColorIndex < 1 || nColorIndex > 7)
        return static_cast<COLORREF>(-1);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bLow = gd.m_nBitsPerPixel <= 8 || gd.IsHighContrastMode();
    return (bLow ? lowColor : normal)[nColorIndex - 1];
}

// Paints the coloured strip of a context and returns the text colour for its caption, which
// OnDrawRibbonContextCaptionText draws. Without a valid context colour nothing is painted.
COLORREF CVizoVisualManager::OnDrawRibbonContextCaption(CDC* pDC, CVizoRibbonContextCaption* pContextCaption)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!pDC || !pContextCaption)
        return gd.m_clrBarText;
    const COLORREF clr = GetRibbonContextCategoryColor(pContextCaption->m_nContextColor);
    if (clr == kNone)
        return gd.m_clrBarText;
    CRect rect = pContextCaption->GetRect();
    // High contrast uses a two-pixel frame instead of a fill, like the tabs in
    // OnDrawRibbonCategoryTab, so the text keeps the plain background.
    if (gd.IsHighContrastMode()) {
        pDC->Draw3dRect(rect, clr, clr);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, clr, clr);
        return gd.m_clrBarText;
    }
    if (IsDrawOnGlass()) {
        CRect rectFill(rect);
        rectFill.DeflateRect(0, 1);
        CVizoDrawManager(*pDC).DrawRect(rectFill, clr, kNone);
    } else
        pDC->FillSolidRect(rect, clr);
    if (rect.Width() > 0) {
        // Gradient separators at the context's first tab and its last.
        const int h = rect.Height() * 2 / 3;
        CVizoDrawManager dm(*pDC);
        for (int x : {pContextCaption->m_nLeftTabX, pContextCaption->m_nRightTabX})
            dm.FillGradient(CRect(x, rect.bottom - h, x + 1, rect.bottom), gd.m_clrBarShadow, gd.m_clrBarFace, TRUE);
    }
    return gd.m_clrBarText;
}

// On glass the colour is chosen here. Otherwise the text uses whatever text colour and background
// mode the DC holds, so the caller has to set them first.
void CVizoVisualManager::OnDrawRibbonContextCaptionText(CDC* pDC, CVizoRibbonContextCaption* pContextCaption, const CString& strText, CRect rect, BOOL bOnGlass, BOOL bActiveFrame)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CString str(strText);
    if (IsTopLevelMenuUpperCase())
        str.MakeUpper();
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (bOnGlass) {
        // White is used for an active frame when m_bIsWindows7 is not set. The other cases pass
        // kNone.
        const COLORREF clr = gd.m_bIsWindows7 ? kNone : (bActiveFrame ? RGB(255, 255, 255) : kNone);
        OnDrawTextOnGlass(pDC, str, rect, nFormat, 10, clr);
        return;
    }
    pDC->DrawText(str, rect, nFormat);
}

// The frame appears for highlighted elements alone, inset by one pixel and sunken while pressed.
// The returned text colour depends on high contrast and not on whether anything was drawn.
COLORREF CVizoVisualManager::OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pDC && pElement && pElement->IsHighlighted()) {
        CRect rect = pElement->GetRect();
        rect.DeflateRect(1, 1);
        if (pElement->IsPressed())
            pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
        else
            pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
    }
    return gd.IsHighContrastMode() ? gd.m_clrWindowText : kNone;
}
