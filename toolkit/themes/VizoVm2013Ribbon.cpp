// The Office 2013 and 2016 looks of the ribbon: key tips, the coloured band
// of the caption and tab row in the coloured 2016 looks, tab and caption text.
#include "VizoVisualManager2016.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonMinimizeButton.h"
#include "VizoMenuImages.h"
#include "VizoOutlookBarPane.h"
#include "VizoRibbonStatusBar.h"
#include "VizoRibbonTab.h"
#include "VizoToolBarImages.h"

#include "DC.h"

#include <algorithm>

namespace {

// Restores the background colour that FillSolidRect changes, so text drawn afterwards in opaque
// mode is not affected. Unlike the planner's helper it does not test for an empty rectangle.
void FillRibbonSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    const COLORREF clrOld = pDC->GetBkColor();
    pDC->FillSolidRect(rect, clr);
    pDC->SetBkColor(clrOld);
}

} // namespace

// ---- Office 2013 ----

BOOL CVizoVisualManager2013::IsRibbonKeyTipLayered()
{
    return IsFallback() ? CVizoVisualManagerVS2012::IsRibbonKeyTipLayered() : TRUE;
}

BOOL CVizoVisualManager2013::IsRibbonBackstageWhite()
{
    return TRUE;
}

void CVizoVisualManager2013::OnDrawRibbonKeyTip(CDC* pDC, CVizoBaseRibbonElement* pElement, CRect rect,
                                                const CString& strText)
{
    // The base class takes over in fallback and without a DC. Otherwise the whole tip is drawn
    // here, and pElement plays no part in it.
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnDrawRibbonKeyTip(pDC, pElement, rect, strText);
        return;
    }
    const BOOL bDark = IsDarkTheme();
    // The pairs must change together: black text on yellow in the dark theme, white text on dark
    // gray in the others.
    FillRibbonSolid(pDC, rect, bDark ? RGB(255, 214, 51) : RGB(82, 82, 82));
    const COLORREF clrOld = pDC->SetTextColor(bDark ? RGB(0, 0, 0) : RGB(255, 255, 255));
    // Transparent mode keeps DrawText from painting the DC's background colour behind the letters.
    // Mode and text colour are restored below because the DC belongs to the caller.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // DT_VCENTER takes effect only together with DT_SINGLELINE, so dropping the latter would move
    // the text to the top.
    pDC->DrawText(strText, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

// ---- Office 2016 ----

BOOL CVizoVisualManager2016::IsRibbonBackstageWhite()
{
    return FALSE;
}

BOOL CVizoVisualManager2016::IsRibbonMainTabLayout()
{
    return FALSE;
}

CSize CVizoVisualManager2016::GetRibbonButtonsGroupMargins()
{
    return CSize(2, 4);
}

int CVizoVisualManager2016::GetRibbonQATExtraHeight(BOOL bOnTop)
{
    // Both heights are given for a scale of 1 and grow with the DPI: 12 becomes 18 at a scale of
    // 1.5.
    return CVizoGlobalUtils::ScaleByDPI(bOnTop ? 7 : 12, VIZOGetDPIScale());
}

void CVizoVisualManager2016::OnDrawRibbonBarBackgroundBand(CDC*, CVizoRibbonBar*, CRect, BOOL, BOOL)
{
    // The band belongs to the caption area, which the bar fill paints.
}

// Chooses the fill by the runtime class of the bar, and the first match returns. The white look,
// fallback and bars of other classes get the 2013 fill. The ribbon gets that fill too, with the
// band painted over part of it.
void CVizoVisualManager2016::OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip,
                                                 BOOL bNonClient)
{
    if (!pDC || !pBar || IsFallback() || m_Style == Office2016_White) {
        CVizoVisualManager2013::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // 1. An Outlook bar pane: Highlight.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoOutlookBarPane))) {
        // An empty clip rectangle means no restriction here, so the whole area is filled.
        pDC->FillSolidRect(rectClip.IsRectEmpty() ? rectArea : rectClip, gd.m_clrBarHilite);
        return;
    }
    // 2. The ribbon status bar: the status brush under a Shadow top line,
    // and above its informational area's bottom edge the frame's border.
    if (auto* pStatus = DYNAMIC_DOWNCAST(CVizoRibbonStatusBar, pBar)) {
        pDC->FillRect(rectArea, &m_brStatusBar);
        FillRibbonSolid(pDC, CRect(rectArea.left, rectArea.top, rectArea.right, rectArea.top + 1), gd.m_clrBarShadow);
        // The border goes into the last row but one: in an area from 0 to 24 that is row 22. The
        // height test keeps it off the Shadow line, since at a height of 2 both would fall on row
        // 0.
        if (pStatus->GetExCount() > 0 && rectArea.Height() > 2) {
            // The parent is asked for only once the status bar has a window. Without one the
            // border takes the inactive colour.
            CWnd* pParent = pStatus->GetSafeHwnd() ? pStatus->GetParent() : nullptr;
            const BOOL bActive = pParent && IsWindowActive(pParent);
            FillRibbonSolid(pDC, CRect(rectArea.left, rectArea.bottom - 2, rectArea.right, rectArea.bottom - 1),
                            GetFrameBorderColor(bActive));
        }
        return;
    }
    // 3. The ribbon: the coloured band over its caption and tab row.
    if (auto* pRibbon = DYNAMIC_DOWNCAST(CVizoRibbonBar, pBar)) {
        // A collapsed ribbon that shows its tabs as text has no coloured band at all.
        // GetRibbonCaptionTextColor makes the same test to choose matching text, so the two must
        // stay in step.
        if (pRibbon->IsAutoHideCollapsed() && IsRibbonMinimizedTextTabs()) {
            pDC->FillRect(rectArea, &GetDialogBackgroundBrush(pRibbon));
            return;
        }
        // The 2013 fill covers the whole area and so has to come before the band.
        CVizoVisualManager2013::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        CRect rectBand = rectArea;
        // The band ends below the tab row but never beyond the area. A caption of 30 and tabs of
        // 25 give 55 pixels, and an area only 40 high cuts that to 40.
        rectBand.bottom = std::min(rectArea.bottom, rectArea.top + pRibbon->GetCaptionHeight() + pRibbon->GetTabsHeight());
        if (rectBand.IsRectEmpty())
            return;
        // In a dialog, and in the blue look's backstage, the band takes the dialog colour. The
        // text and image methods below test for the same states, because white would no longer
        // stand on the accent colour.
        const BOOL bDialogBrush =
            pRibbon->IsInDialog() || (m_Style == Office2016_Blue && pRibbon->IsBackstageMode());
        pDC->FillRect(rectBand, bDialogBrush ? &GetDialogBackgroundBrush(pRibbon) : &m_brRibbonCaptionArea);
        return;
    }
    CVizoVisualManager2013::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
}

void CVizoVisualManager2016::OnPrepareRibbonBackgroundImage(CVizoRibbonBar* pBar, CVizoToolBarImages& image)
{
    // In the other looks, and when the bar has no background image or the copy fails, the method
    // ends before any recolouring.
    if (pBar == nullptr || IsFallback() || m_Style != Office2016_Blue)
        return;
    CVizoToolBarImages& source = pBar->GetBackgroundImage();
    if (source.GetCount() == 0 || !source.CopyTo(image))
        return;
    // The shift is applied to the image passed in, after the copy has filled it. It works from
    // white and a slightly lighter accent colour.
    image.ShiftImageColors(RGB(255, 255, 255), CVizoDrawManager::ColorMakeLighter(m_clrAccent, 0.05, FALSE));
}

COLORREF CVizoVisualManager2016::GetRibbonCaptionTextColor(CVizoRibbonBar* pBar, int state)
{
    if (IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::GetRibbonCaptionTextColor(pBar, state);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bActive = state != 0;
    const BOOL bTabRowMode = pBar && pBar->IsAutoHideCollapsed() && IsRibbonMinimizedTextTabs();
    // The white look has already left through the 2013 class. Any value not listed goes past that
    // class straight to the root manager.
    switch (m_Style) {
    case Office2016_Blue:
        // In this mode OnFillBarBackground paints the dialog colour and not the band, so the text
        // follows the ordinary bar text. This must precede the accent tests, which assume the
        // band.
        if (bTabRowMode)
            return gd.m_clrBarText;
        // White would be hard to read on a light accent, so the text turns nearly black, or mid
        // gray while the frame is inactive.
        if (m_bLightAccent)
            return bActive ? RGB(10, 10, 10) : RGB(110, 110, 110);
        return bActive ? RGB(255, 255, 255) : gd.m_clrBarFace;
    case Office2016_Gray:
        return bActive ? RGB(255, 255, 255) : gd.m_clrBarFace;
    case Office2016_Black:
        if (bActive)
            return RGB(255, 255, 255);
        return bTabRowMode ? gd.m_clrBarFace : m_clrCaptionTextInactive;
    default:
        return CVizoVisualManager::GetRibbonCaptionTextColor(pBar, state);
    }
}

COLORREF CVizoVisualManager2016::GetRibbonStatusBarTextColor(CVizoStatusBar* pStatusBar)
{
    if (IsFallback())
        return CVizoVisualManager2013::GetRibbonStatusBarTextColor(pStatusBar);
    // Each look pairs its text with its own status bar. The default, which the white look reaches,
    // calls the VS2010 class directly and passes over the 2013 override.
    switch (m_Style) {
    case Office2016_Blue:
    case Office2016_Black:
        return VIZOGetGlobalData().m_clrBarText;
    case Office2016_Gray:
        return m_barBackColor;
    default:
        return CVizoVisualManagerVS2010::GetRibbonStatusBarTextColor(pStatusBar);
    }
}

// Lets the 2013 class draw the tab first, then paints highlights over it and picks the text
// colour. The base call has to stay in front, as it would otherwise cover the highlight. Its
// result, clrBase, is the answer wherever the look has no colour of its own.
COLORREF CVizoVisualManager2016::OnDrawRibbonCategoryTab(CDC* pDC, CVizoRibbonTab* pTab, BOOL bActive)
{
    const COLORREF clrBase = CVizoVisualManager2013::OnDrawRibbonCategoryTab(pDC, pTab, bActive);
    if (!pDC || !pTab || IsFallback() || m_Style == Office2016_White)
        return clrBase;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoRibbonBar* pBar = pTab->GetParentRibbonBar();
    const BOOL bDialog = pBar && pBar->IsInDialog();
    const BOOL bMinimized = pBar && pBar->IsMinimized();
    const BOOL bHot = pTab->IsHighlighted();
    CRect rect = pTab->GetRect();
    // The trimmed rectangle serves the highlight fills alone. A tab at 100 to 160 across and 30 to
    // 55 down is filled at 100 to 158 and 32 to 55.
    rect.top += 2;
    rect.right -= 2;

    // 1. The active tab (drawn open), and the tabs of a ribbon in a dialog.
    const BOOL bOpen = bActive && (!bMinimized || pTab->IsDroppedDown());
    // On a minimized ribbon the active tab counts as open only while it is dropped down, otherwise
    // it is treated like the rest. Tabs in a dialog are dealt with here because they do not stand
    // on the coloured band.
    if (bDialog && !bOpen) {
        if (bHot) {
            pDC->FillRect(rect, &m_highlightBrush);
            return gd.m_clrBarText;
        }
        return m_Style == Office2016_Gray ? RGB(255, 255, 255) : clrBase;
    }
    if (bOpen) {
        const COLORREF clrContext = GetRibbonContextCategoryColor(pTab->GetContextColor());
        // A result of -1 means that the tab has no context colour. It must be caught before the
        // lighter and darker shades below are computed from it.
        if (clrContext == static_cast<COLORREF>(-1)) {
            if (m_Style == Office2016_Gray)
                return gd.m_clrBarText;
            if (m_Style == Office2016_Black && clrBase == m_clrAccentText)
                return RGB(255, 255, 255);
            return clrBase;
        }
        // The black look lightens the context colour for its text and darkens it just for the
        // focused tab. The other looks darken it in both cases.
        if (m_Style == Office2016_Black)
            return pTab->IsFocused() ? CVizoDrawManager::ColorMakeDarker(clrContext, 0.5)
                                     : CVizoDrawManager::ColorMakeLighter(clrContext, 0.5);
        return CVizoDrawManager::ColorMakeDarker(clrContext, 0.5);
    }

    // 2. The other tabs stand on the coloured band.
    if (bHot) {
        pDC->FillRect(rect, m_Style == Office2016_Black ? &m_highlightBrush : &m_brAccentLight);
        // On a light accent the highlighted tab needs the accent's own text colour. The black look
        // is left out because its highlight does not use the accent brush.
        if (m_bLightAccent && m_Style != Office2016_Black)
            return m_clrAccentText;
        return m_Style == Office2016_Blue ? m_clrAccentHighlight : RGB(255, 255, 255);
    }
    // This also catches the active tab of a minimized ribbon that is not dropped down. A
    // highlighted tab has already returned above.
    if (bMinimized && pTab->IsFocused())
        return m_Style == Office2016_Black ? RGB(255, 255, 255) : m_clrAccentText;
    // Text of a tab at rest on the band. The default stands for the gray look here, since the
    // white one left at the top.
    switch (m_Style) {
    case Office2016_Blue:
        return m_bLightAccent ? RGB(10, 10, 10) : RGB(255, 255, 255);
    case Office2016_Black:
        return RGB(180, 180, 180);
    default:
        return RGB(255, 255, 255);
    }
}

// Fills the button and returns its text colour. The numbered cases are tried in order and each
// returns, so a later one may rely on the earlier ones not applying. Moving a case changes which
// buttons reach those after it.
COLORREF CVizoVisualManager2016::OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (!pDC || !pButton || IsFallback())
        return CVizoVisualManager2013::OnFillRibbonButton(pDC, pButton);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoRibbonBar* pBar = pButton->GetParentRibbonBar();
    const BOOL bDialog = pBar && pBar->IsInDialog();
    const BOOL bBackstage = pBar && pBar->IsBackstageMode();
    const BOOL bColoured = IsCaptionAreaColored();
    const BOOL bTabRow = pButton->IsTabRowElement();
    const BOOL bCaptionButton = pButton->IsKindOf(RUNTIME_CLASS(CVizoRibbonCaptionButton));
    CRect rect = pButton->GetRect();

    // 1. A ribbon in a dialog keeps the 2013 look on its tab row.
    if (m_Style == Office2016_Blue && bTabRow && bColoured && bDialog) {
        // The 2013 class does the painting, but the text colour it returns is dropped in favour of
        // the bar text, which suits the dialog colour under this tab row.
        CVizoVisualManager2013::OnFillRibbonButton(pDC, pButton);
        return gd.m_clrBarText;
    }
    // 2. The frame's close button turns red under the mouse.
    if (bCaptionButton && pButton->GetID() == SC_CLOSE && pButton->IsHighlighted()) {
        // This case stands before the test for the white look, so the close button behaves the
        // same there. An empty rectangle skips the fill but still yields white text.
        if (!rect.IsRectEmpty())
            pDC->FillRect(rect, pButton->IsPressed() ? &m_brCloseButtonPressed : &m_brCloseButtonHot);
        return RGB(255, 255, 255);
    }
    // 3.
    if (m_Style == Office2016_Blue && bCaptionButton && bBackstage) {
        // In the blue look's backstage OnFillBarBackground gives the band the dialog colour. The
        // caption buttons therefore keep the 2013 fill and use the bar text colour.
        CVizoVisualManager2013::OnFillRibbonButton(pDC, pButton);
        return gd.m_clrBarText;
    }
    // 4. An edit on the band is filled like a tab.
    const BOOL bEdit = pButton->IsKindOf(RUNTIME_CLASS(CVizoRibbonEdit));
    if (bEdit && bTabRow && bColoured) {
        if (!rect.IsRectEmpty())
            pDC->FillRect(rect, (pButton->IsFocused() || pButton->IsHighlighted()) ? &m_brTabActive
                                                                                  : &m_brRibbonCaptionArea);
        return RGB(255, 255, 255);
    }
    // Edits that are not on the coloured tab row end here, as does every remaining button of the
    // white look. The code below deals with the coloured looks only.
    if (bEdit || m_Style == Office2016_White)
        return CVizoVisualManager2013::OnFillRibbonButton(pDC, pButton);
    const BOOL bDisabled = pButton->IsDisabled();
    // 5. The tab row of an auto-hidden ribbon shows on the dialog colour.
    if (m_Style == Office2016_Blue && pBar && pBar->IsAutoHideCollapsed()) {
        if (!bTabRow || pButton->IsQuickAccessToolbarMode())
            return CVizoVisualManager2013::OnFillRibbonButton(pDC, pButton);
        // Disabled comes first and paints nothing, so a disabled button shows neither highlight
        // nor checked state. Highlighted wins over checked.
        if (bDisabled)
            return CVizoDrawManager::ColorMakeLighter(m_clrAccentLight, 0.5);
        if (pButton->IsHighlighted())
            FillRibbonSolid(pDC, rect, m_clrAccentLight);
        else if (pButton->IsChecked())
            FillRibbonSolid(pDC, rect, CVizoDrawManager::ColorMakeDarker(m_clrAccent, 0.25));
        return m_bLightAccent ? RGB(10, 10, 10) : GetRibbonEditDefaultTextColor(pButton);
    }
    // 6. Elements on the coloured band: caption buttons and elements, the
    // tab row, the quick access toolbar outside popups.
    const BOOL bOnBand = bCaptionButton || pButton->IsCaptionElement() || (bTabRow && bColoured) ||
                         (pButton->IsQuickAccessToolbarMode() && !pButton->IsMenuMode());
    // Buttons in the panels, and quick access buttons shown in a menu, are not on the band and
    // keep the 2013 look.
    if (!bOnBand)
        return CVizoVisualManager2013::OnFillRibbonButton(pDC, pButton);
    // Being disabled cancels the highlight and the dropped-down state but not the focus, so a
    // disabled button with the focus is still lit.
    const BOOL bLit = ((pButton->IsHighlighted() || pButton->IsDroppedDown()) && !bDisabled) || pButton->IsFocused();
    const BOOL bHeld = pButton->IsPressed() || pButton->IsDroppedDown();
    // A button counts as split only when both of its parts have an area. One with a menu but an
    // empty part is filled as a whole.
    const BOOL bSplit = pButton->HasMenu() && !pButton->m_rectMenu.IsRectEmpty() && !pButton->m_rectCommand.IsRectEmpty();
    if (!rect.IsRectEmpty()) {
        if (bLit && bSplit) {
            // The part under the mouse is filled, the other one framed.
            if (pButton->IsMenuAreaHighlighted()) {
                pDC->FillRect(pButton->m_rectCommand, pButton->IsPressed() ? &m_brTabActive : &m_brTabHighlight);
                pDC->Draw3dRect(pButton->m_rectMenu, m_clrTabHighlight, m_clrTabHighlight);
            } else if (bHeld) {
                pDC->FillRect(rect, &m_brTabActive);
            } else {
                pDC->FillRect(pButton->m_rectMenu, &m_brTabHighlight);
                pDC->Draw3dRect(pButton->m_rectCommand, m_clrTabHighlight, m_clrTabHighlight);
            }
        } else if (bLit) {
            pDC->FillRect(rect, bHeld ? &m_brTabActive : &m_brTabHighlight);
        } else if (pButton->IsChecked()) {
            // The checked state shows only while the button is not lit, as the lit fill replaces
            // it.
            pDC->FillRect(rect, &m_brTabHighlight);
        }
    }
    // Plain quick access buttons take the shared bar text colour, which knows nothing of the
    // backstage. The test below adds that state for the other elements on the band.
    if (pButton->IsQuickAccessToolbarMode() && !bCaptionButton && !pButton->IsCaptionElement() && !bTabRow)
        return GetRibbonBarTextColor(bDisabled);
    if (bDisabled)
        return m_Style == Office2016_Gray ? gd.m_clrBarLight : m_highlightPressedColor;
    if (m_Style == Office2016_Blue && (m_bLightAccent || bBackstage))
        return RGB(10, 10, 10);
    return gd.m_clrBtnHilite;
}

// ---- white images and texts on the coloured band ----

BOOL CVizoVisualManager2013::IsRibbonImageWhiteDefault()
{
    if (IsFallback())
        return FALSE;
    // A caption accent other than -1 leaves the choice to the base class, as do the looks other
    // than dark gray.
    if (m_clrCaptionAccent != static_cast<COLORREF>(-1) || m_Style != Office2013_DarkGray)
        return CVizoVisualManagerVS2012::IsRibbonImageWhiteDefault();
    return TRUE;
}

COLORREF CVizoVisualManager2013::GetRibbonBackstageLeftPaneTextColor()
{
    if (IsFallback() || !m_bLightAccent)
        return CVizoVisualManagerVS2012::GetRibbonBackstageLeftPaneTextColor();
    // Reached only with a light accent. The dark gray look still keeps white text here, while the
    // others need dark text.
    return m_Style == Office2013_DarkGray ? RGB(255, 255, 255) : RGB(10, 10, 10);
}

BOOL CVizoVisualManager2016::IsRibbonImageWhiteDefault()
{
    if (IsFallback())
        return FALSE;
    if (m_clrCaptionAccent != static_cast<COLORREF>(-1))
        return CVizoVisualManager2013::IsRibbonImageWhiteDefault();
    // The white look depends on the accent: its images turn white unless the accent is light.
    // IsRibbonStatusBarImageWhite gives the same answers per look but does not ask for a caption
    // accent.
    switch (m_Style) {
    case Office2016_Blue:
        return FALSE;
    case Office2016_White:
        return !m_bLightAccent;
    default:
        return TRUE;
    }
}

BOOL CVizoVisualManager2016::IsRibbonMenuImageWhite(CVizoBaseRibbonElement*)
{
    if (IsFallback())
        return FALSE;
    // Here the accent decides in the blue look and not in the white one, the reverse of
    // IsRibbonImageWhiteDefault.
    switch (m_Style) {
    case Office2016_Blue:
        return !m_bLightAccent;
    case Office2016_White:
        return FALSE;
    default:
        return TRUE;
    }
}

BOOL CVizoVisualManager2016::IsRibbonTabsAreaImageWhite(CVizoBaseRibbonElement* pElement)
{
    // White images need the dark coloured band. Without a coloured caption area, or on a light
    // blue-look accent, they would lack contrast.
    if (IsFallback() || !IsCaptionAreaColored() || (m_Style == Office2016_Blue && m_bLightAccent))
        return FALSE;
    CVizoRibbonBar* pBar = pElement ? pElement->GetParentRibbonBar() : nullptr;
    // An element without a ribbon, or no element at all, counts as standing on the band and gives
    // TRUE.
    return !(pBar && pBar->IsInDialog());
}

BOOL CVizoVisualManager2016::IsRibbonCaptionImageWhite(CVizoBaseRibbonElement* pElement)
{
    if (IsFallback() || m_Style == Office2016_White)
        return FALSE;
    CVizoRibbonBar* pBar = pElement ? pElement->GetParentRibbonBar() : nullptr;
    if (!pBar)
        return TRUE;
    if (pBar->IsInDialog())
        return FALSE;
    // The two exceptions match the fills: the backstage takes the dialog colour, and a light
    // accent calls for dark images.
    if (m_Style == Office2016_Blue)
        return !pBar->IsBackstageMode() && !m_bLightAccent;
    return TRUE;
}

BOOL CVizoVisualManager2016::IsRibbonStatusBarImageWhite(CVizoBaseRibbonElement*)
{
    if (IsFallback())
        return FALSE;
    switch (m_Style) {
    case Office2016_White:
        return !m_bLightAccent;
    case Office2016_Blue:
        return FALSE;
    default:
        return TRUE;
    }
}

COLORREF CVizoVisualManager2016::GetRibbonBarTextColor(BOOL bDisabled)
{
    if (IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::GetRibbonBarTextColor(bDisabled);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // OnFillRibbonButton uses the same two disabled colours for elements on the band. Change them
    // in both places, or neighbouring buttons will differ.
    if (bDisabled)
        return m_Style == Office2016_Gray ? gd.m_clrBarLight : m_highlightPressedColor;
    return (m_Style == Office2016_Blue && m_bLightAccent) ? RGB(10, 10, 10) : gd.m_clrBtnHilite;
}

COLORREF CVizoVisualManager2016::GetRibbonBackstageLeftPaneTextColor()
{
    if (IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::GetRibbonBackstageLeftPaneTextColor();
    return (m_Style == Office2016_Blue && m_bLightAccent) ? RGB(10, 10, 10) : RGB(255, 255, 255);
}

COLORREF CVizoVisualManager2016::GetRibbonBackstageFormTextColor()
{
    if (!IsFallback() && m_Style == Office2016_Gray)
        return RGB(240, 240, 240);
    return CVizoVisualManager2013::GetRibbonBackstageFormTextColor();
}

COLORREF CVizoVisualManager2016::GetRibbonBackstageBorderColor()
{
    // The same gray as the backstage form text, so border and text match in the gray look.
    if (!IsFallback() && m_Style == Office2016_Gray)
        return RGB(240, 240, 240);
    return CVizoVisualManager2013::GetRibbonBackstageBorderColor();
}

COLORREF CVizoVisualManager2016::OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement)
{
    if (!pDC || !pElement || IsFallback() || m_Style == Office2016_White ||
        m_clrCaptionAccent != static_cast<COLORREF>(-1))
        return CVizoVisualManager2013::OnDrawRibbonElementFrame(pDC, pElement);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const CRect rect = pElement->GetRect();
    // Highlighted goes before checked, and a press shows only while the element is also
    // highlighted. The fill does not depend on the disabled state, which changes just the returned
    // text colour.
    if (pElement->IsHighlighted())
        FillRibbonSolid(pDC, rect, pElement->IsPressed() ? gd.m_clrBarDkShadow : gd.m_clrBarShadow);
    else if (pElement->IsChecked())
        FillRibbonSolid(pDC, rect, gd.m_clrBarShadow);
    if (pElement->IsDisabled())
        return m_clrTextDisabled;
    // The gray look uses the bar's back colour as text, as GetRibbonStatusBarTextColor does.
    return m_Style == Office2016_Gray ? m_barBackColor : gd.m_clrBarText;
}

int CVizoVisualManager2016::OnDrawRibbonMinimizeButton(CDC* pDC, CVizoRibbonMinimizeButton* pButton, BOOL bMinimized)
{
    if (!pDC || !pButton || IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::OnDrawRibbonMinimizeButton(pDC, pButton, bMinimized);
    // The arrow on the band: white, gray while disabled or held down.
    const BOOL bDim = pButton->IsDisabled() || (pButton->IsPressed() && pButton->IsHighlighted());
    const CRect rect = pButton->GetRect();
    // The state picks the image and bDim its colour. A press dims the arrow only while the button
    // is highlighted, so it turns white again when the highlight goes.
    if (!rect.IsRectEmpty())
        CVizoMenuImages::DrawCentered(pDC, bMinimized ? 37 : 36, rect,
                                      bDim ? CVizoMenuImages::ImageLtGray : CVizoMenuImages::ImageWhite);
    return 0;
}

COLORREF CVizoVisualManager2013::GetRibbonEditDefaultTextColor(CVizoBaseRibbonElement* pElement)
{
    if (IsFallback() || !pElement)
        return CVizoVisualManagerVS2012::GetRibbonEditDefaultTextColor(pElement);
    const BOOL bDisabled = pElement->IsDisabled();
    // A light accent calls for dark text. In the dark gray look that holds only for a checked
    // element, and the rest keep the light text below.
    if (m_bLightAccent && (m_Style != Office2013_DarkGray || pElement->IsChecked()))
        return bDisabled ? RGB(110, 110, 110) : RGB(10, 10, 10);
    return bDisabled ? RGB(128, 128, 128) : RGB(253, 253, 253);
}

COLORREF CVizoVisualManager2016::GetRibbonEditDefaultTextColor(CVizoBaseRibbonElement* pElement)
{
    if (IsFallback() || !pElement || m_Style == Office2016_White)
        return CVizoVisualManager2013::GetRibbonEditDefaultTextColor(pElement);
    const BOOL bDisabled = pElement->IsDisabled();
    if (m_Style == Office2016_Blue) {
        if (m_bLightAccent)
            return bDisabled ? RGB(192, 192, 192) : RGB(10, 10, 10);
        return bDisabled ? RGB(100, 100, 100) : RGB(255, 255, 255);
    }
    // Left for the gray and black looks. The accent matters only once the element is checked or
    // highlighted, and this answer comes before the disabled colour.
    if (m_bLightAccent && (pElement->IsChecked() || pElement->IsHighlighted()))
        return RGB(10, 10, 10);
    return bDisabled ? RGB(100, 100, 100) : RGB(255, 255, 255);
}

// ---- the application button ----

BOOL CVizoVisualManager2013::IsRibbonMainButtonFilled()
{
    return TRUE;
}

// Paints only the idle button of the dark gray look, and each other state goes to the base class.
// bIdle tests the pointer first, so a null button gives FALSE and takes the base path.
void CVizoVisualManager2013::OnDrawRibbonMainButton(CDC* pDC, CVizoRibbonMainButton* pButton)
{
    const BOOL bIdle = pButton && !pButton->IsDisabled() && !pButton->IsHighlighted() && !pButton->IsPressed() &&
                       !pButton->IsFocused() && !pButton->IsDroppedDown();
    if (!pDC || !pButton || IsFallback() || m_Style != Office2013_DarkGray || !bIdle) {
        CVizoVisualManagerVS2012::OnDrawRibbonMainButton(pDC, pButton);
        return;
    }
    CRect rect = pButton->GetRect();
    // The same trimming as for the tab highlights in the 2016 looks: two pixels off the top and
    // the right.
    rect.top += 2;
    rect.right -= 2;
    FillRibbonSolid(pDC, rect, RGB(51, 51, 51));
}

BOOL CVizoVisualManager2016::IsRibbonMainButtonFilled()
{
    return m_Style == Office2016_White;
}

BOOL CVizoVisualManager2016::IsBarTopBorderDrawn()
{
    return m_Style == Office2016_White;
}

void CVizoVisualManager2016::OnDrawRibbonMainButton(CDC* pDC, CVizoRibbonMainButton* pButton)
{
    // The coloured looks leave the idle button on the caption band.
    const BOOL bIdle = pButton && !pButton->IsDisabled() && !pButton->IsHighlighted() && !pButton->IsPressed() &&
                       !pButton->IsFocused() && !pButton->IsDroppedDown();
    // Returning without drawing lets the band from OnFillBarBackground show through. The remaining
    // cases go to the VS2012 class, so the 2013 override with its dark gray fill is not used here.
    if (pDC && pButton && !IsFallback() && bIdle && !IsRibbonMainButtonFilled())
        return;
    CVizoVisualManagerVS2012::OnDrawRibbonMainButton(pDC, pButton);
}

COLORREF CVizoVisualManager2016::OnDrawRibbonContextCaption(CDC* pDC, CVizoRibbonContextCaption* pContextCaption)
{
    if (!pDC || !pContextCaption || IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::OnDrawRibbonContextCaption(pDC, pContextCaption);
    const COLORREF clrContext = GetRibbonContextCategoryColor(pContextCaption->GetColor());
    // Without a context colour nothing is painted and the text gets the ordinary bar colour.
    if (clrContext == static_cast<COLORREF>(-1))
        return VIZOGetGlobalData().m_clrBarText;
    // The caption and the tab row below it, a strip of the context colour
    // on top.
    CRect rect = pContextCaption->GetRect();
    CVizoRibbonBar* pBar = pContextCaption->GetParentRibbonBar();
    // Extends the fill over the tab row: a caption from 0 to 30 with tabs of 25 is painted down to
    // 55. A tab drawn there earlier would be covered, so the tabs have to follow.
    if (pBar)
        rect.bottom += pBar->GetTabsHeight();
    FillRibbonSolid(pDC, rect, m_Style == Office2016_Black ? m_clrDialogBkgnd
                                                            : CVizoDrawManager::ColorMakeDarker(m_clrRibbonCaptionArea, 0.1));
    const COLORREF clrStrip = CVizoDrawManager::ColorMakeLighter(clrContext, 0.1);
    CRect rectStrip = rect;
    // Four pixels at a scale of 1, eight at 2, and never more than the rectangle holds. The strip
    // goes over the fill above, so it has to be painted second.
    rectStrip.bottom = std::min(rect.bottom, rect.top + CVizoGlobalUtils::ScaleByDPI(4, VIZOGetDPIScale()));
    FillRibbonSolid(pDC, rectStrip, clrStrip);
    // The caller gets the colour of the strip, which ties what it draws next to the context
    // colour.
    return clrStrip;
}
