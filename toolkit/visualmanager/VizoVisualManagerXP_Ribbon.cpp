// The Office XP look of the ribbon: buttons, elements, panels, category
// scroll buttons, separators, colour palettes, the application menu, the
// minimise button, the zoom buttons, edits and the caption's document tabs.
#include "VizoVisualManagerXP.h"

#include "VizoCaptionBar.h"
#include "VizoEdit.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonElements.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"

#include "DC.h"
#include "SystemInfo.h"
#include "WinControls.h"

namespace {

// As a COLORREF this is 0xFFFFFFFF. RGB() leaves the high byte zero, so no colour built with it
// can equal this marker. It is returned for "no colour chosen" and passed to DrawRect in place of
// a fill or border colour.
constexpr COLORREF kNoXPRibbonColor = static_cast<COLORREF>(-1);

// Draws a one-pixel frame inside rect. On glass it goes through the draw manager, because plain
// GDI drawing does not set the alpha that a glass surface is composed with.
void Frame1(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (CVizoVisualManager::IsDrawOnGlass())
        CVizoDrawManager(*pDC).DrawRect(rect, kNoXPRibbonColor, clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

// Highlighted or checked and enabled, or focused.
BOOL IsActiveElement(const CVizoBaseRibbonElement* p)
{
    // Focus stands outside the disabled test, so a disabled element that has the focus still
    // counts as active, while a disabled one that is merely highlighted or checked does not.
    return ((p->IsHighlighted() || p->IsChecked()) && !p->IsDisabled()) || p->IsFocused();
}

BOOL IsSplit(const CVizoRibbonButton* p)
{
    // IsRectEmpty is also true for a zero or negative width or height, so a degenerate menu
    // rectangle makes the button a plain one.
    return !p->m_rectMenu.IsRectEmpty();
}

// The command part of a split button: the element less its menu part.
CRect CommandRect(const CVizoRibbonButton* p)
{
    CRect r(p->GetRect());
    if (!IsSplit(p))
        return r;
    // With the element at (0,0,60,22) and the menu part starting at x = 48, the result is
    // (0,0,48,22). With a vertical split, an element of (0,0,40,60) and a menu part starting at y
    // = 40 give (0,0,40,40).
    if (p->m_bVertSplit)
        r.bottom = p->m_rectMenu.top;
    else
        r.right = p->m_rectMenu.left;
    return r;
}

} // namespace

// ---- buttons ----

COLORREF CVizoVisualManagerXP::OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (!pDC || !pButton)
        return CVizoVisualManager::OnFillRibbonButton(pDC, pButton);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // High contrast matters in three places below: palette icons are left to the base, checked
    // elements can take the highlighted text colour, and the last step picks a text colour that
    // contrasts with the highlight.
    const BOOL bHC = gd.IsHighContrastMode();
    // 1.
    if (bHC && pButton->IsKindOf(RUNTIME_CLASS(CVizoRibbonPaletteIcon)))
        return CVizoVisualManager::OnFillRibbonButton(pDC, pButton);
    const BOOL bActive = IsActiveElement(pButton);
    const BOOL bInMenuPanel = pButton->GetParentMenuPanelFlag() != 0;
    // 2. An edit fills only its box.
    if (CVizoRibbonEdit* pEdit = DYNAMIC_DOWNCAST(CVizoRibbonEdit, pButton)) {
        // The fill starts at the edit's own left edge but takes its top, right and bottom from the
        // whole element, so the area to the left of the edit keeps its background.
        CRect rectBox(pEdit->m_rectEdit.left, pEdit->GetRect().top, pEdit->GetRect().right, pEdit->GetRect().bottom);
        if (pEdit->GetParentPanel())
            rectBox.right++;
        COLORREF clrBox = m_menuBackColor;
        // The active look is tested before the disabled one, so a disabled edit with the focus
        // gets the window colour unless m_bNoActiveLook is set. With neither case met, the box
        // keeps m_menuBackColor.
        if (bActive && !pEdit->m_bNoActiveLook)
            clrBox = IsDrawOnGlass() ? gd.m_clrBarWindow : gd.m_clrWindow;
        else if (pEdit->IsDisabled())
            clrBox = gd.m_clrBarFace;
        if (IsDrawOnGlass())
            CVizoDrawManager(*pDC).DrawRect(rectBox, clrBox, kNoXPRibbonColor);
        else
            pDC->FillSolidRect(rectBox, clrBox);
        // Drawn after the fill so that the frame stays on top. OnDrawRibbonButtonBorder returns
        // early for edits, which is why their frame belongs here.
        Frame1(pDC, pEdit->GetRect(), gd.m_clrBarShadow);
        return kNoXPRibbonColor;
    }
    // 3. Check boxes and other checkable elements.
    if (pButton->IsChecked() && !pButton->m_bAlternativeLook) {
        // IsActiveElement holds for any checked, enabled element, so such an element is filled
        // with the highlight brush. A disabled one is filled only when it has the focus.
        if (bActive)
            FillAreaWithBrush(pDC, pButton->GetRect(), &m_highlightBrush, nullptr);
        else if (!pButton->IsDisabled() && pButton->IsDroppedDown() && pButton->m_bCheckedLook)
            FillAreaWithBrush(pDC, pButton->GetRect(), &m_highlightCheckedBrush, nullptr);
        // Disabled is tested first, so a disabled element gets grayed text even in high contrast.
        if (pButton->IsDisabled())
            return gd.m_clrGrayedText;
        if (bHC && (bActive || pButton->IsDroppedDown()))
            return gd.m_clrTextHilite;
        return gd.m_clrBarText;
    }
    // 4. Idle elements are not filled.
    if (!bActive && !pButton->IsDroppedDown())
        return pButton->m_pRibbonStatusBar ? GetRibbonStatusBarTextColor(pButton->m_pRibbonStatusBar)
                                           : kNoXPRibbonColor;
    // Inside a menu panel, being dropped down is not enough to earn a fill.
    // OnDrawRibbonButtonBorder makes the same test, so fill and border disappear together.
    if (pButton->IsDroppedDown() && bInMenuPanel && !bActive)
        return kNoXPRibbonColor;
    // 5.
    CRect rect(pButton->GetRect());
    CRect rectMenu(pButton->m_rectMenu);
    CRect rectCommand(CommandRect(pButton));
    // In a panel the fill moves in by one pixel, as the frame does in OnDrawRibbonButtonBorder.
    // For an element (0,0,60,22) split at x = 48, the command part becomes (1,1,48,21) and the
    // menu part (48,1,59,21). The shared edge at 48 is not moved, so the two still meet.
    if (pButton->GetParentPanel()) {
        rect.DeflateRect(1, 1);
        rectMenu.top++;
        rectMenu.right--;
        rectMenu.bottom--;
        rectCommand.left++;
        rectCommand.top++;
        rectCommand.bottom--;
    }
    // A checked button reaches this point only with m_bAlternativeLook set, as step 3 has returned
    // for the others. In a menu panel neither pressed nor checked changes the brush.
    CBrush* pBrush = (pButton->IsPressed() || pButton->IsChecked()) && !bInMenuPanel ? &m_highlightPressedBrush : &m_highlightBrush;
    // The part in use, chosen by m_bMenuPartHighlighted, gets pBrush; the other gets the plain
    // highlight brush and then HighlightRect over it. This test precedes the dropped-down one, so
    // an active split button keeps its two-part fill while its menu is open.
    if (IsSplit(pButton) && bActive) {
        const BOOL bMenuHot = pButton->m_bMenuPartHighlighted;
        FillAreaWithBrush(pDC, rectCommand, bMenuHot ? &m_highlightBrush : pBrush, nullptr);
        if (bMenuHot)
            CVizoDrawManager(*pDC).HighlightRect(rectCommand);
        FillAreaWithBrush(pDC, rectMenu, bMenuHot ? pBrush : &m_highlightBrush, nullptr);
        if (!bMenuHot)
            CVizoDrawManager(*pDC).HighlightRect(rectMenu);
    } else if (pButton->IsDroppedDown() && !bInMenuPanel) {
        // An active button here is never split, since the branch above took those. An inactive
        // split button has only its command part filled, and its menu part is left as it was.
        if (bActive)
            FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
        else
            FillAreaWithBrush(pDC, IsSplit(pButton) ? rectCommand : rect, &m_highlightCheckedBrush, nullptr);
    } else
        FillAreaWithBrush(pDC, rect, pBrush, nullptr);
    // 6.
    if (bHC && (bActive || (pButton->IsDroppedDown() && !IsSplit(pButton))))
        return CVizoDrawManager::GetContrastTextColor(m_highlightColor);
    // Reached outside high contrast, and in high contrast by a dropped-down split button that is
    // not active. No text colour is chosen for either.
    return kNoXPRibbonColor;
}

void CVizoVisualManagerXP::OnDrawRibbonButtonBorder(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (!pDC || !pButton || pButton->IsMenuMode() || pButton->IsKindOf(RUNTIME_CLASS(CVizoRibbonEdit)))
        return;
    const BOOL bActive = IsActiveElement(pButton);
    const BOOL bInMenuPanel = pButton->GetParentMenuPanelFlag() != 0;
    if (!bActive && !pButton->IsDroppedDown())
        return;
    if (pButton->IsDisabled() && !pButton->IsFocused() && !pButton->IsDroppedDown())
        return;
    // Keep this in step with the same test in OnFillRibbonButton, or a frame would appear around
    // an unfilled button.
    if (pButton->IsDroppedDown() && bInMenuPanel && !bActive)
        return;
    CRect rect(pButton->GetRect());
    CRect rectMenu(pButton->m_rectMenu);
    // The same one-pixel inset as in OnFillRibbonButton; if the two differed, the frame would no
    // longer lie on the edge of the fill.
    if (pButton->GetParentPanel()) {
        rect.DeflateRect(1, 1);
        rectMenu.top++;
        rectMenu.right--;
        rectMenu.bottom--;
    }
    COLORREF clr = m_highlightBorderColor;
    // m_pressedBorderColor may be unset, marked by kNoXPRibbonColor, and then the normal border
    // colour stays. It affects the outer frame only; the divider of a split button is drawn in the
    // highlight border colour.
    if ((pButton->IsPressed() || pButton->IsChecked()) && !bInMenuPanel && m_pressedBorderColor != kNoXPRibbonColor &&
        !IsDrawOnGlass())
        clr = m_pressedBorderColor;
    Frame1(pDC, rect, clr);
    if (!IsSplit(pButton))
        return;
    CVizoDrawManager dm(*pDC);
    // pOldPen has a second role: it stays null on glass, and the code below reads that as the sign
    // to draw with the draw manager instead of the pen.
    CPen* pOldPen = IsDrawOnGlass() ? nullptr : pDC->SelectObject(&m_highlightBorderPen);
    if (pButton->m_bVertSplit) {
        if (pOldPen) {
            pDC->MoveTo(rectMenu.left, rectMenu.top);
            pDC->LineTo(rectMenu.right, rectMenu.top);
        } else
            dm.DrawLine(rectMenu.left, rectMenu.top, rectMenu.right - 1, rectMenu.top, m_highlightBorderColor);
    } else {
        if (pOldPen) {
            pDC->MoveTo(rectMenu.left, rectMenu.top);
            // LineTo leaves out its end point. With rectMenu.bottom at 21 the line is drawn
            // towards 20 and its last pixel is 19, the value the glass branch passes directly as
            // bottom - 2.
            pDC->LineTo(rectMenu.left, rectMenu.bottom - 1);
        } else
            dm.DrawLine(rectMenu.left, rectMenu.top, rectMenu.left, rectMenu.bottom - 2, m_highlightBorderColor);
    }
    // The pen is a member shared by later drawing, and GDI cannot delete a pen that is still
    // selected, so the device context must get its old one back.
    if (pOldPen)
        pDC->SelectObject(pOldPen);
}

COLORREF CVizoVisualManagerXP::OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement)
{
    if (!pDC || !pElement)
        return CVizoVisualManager::OnDrawRibbonElementFrame(pDC, pElement);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bHC = gd.IsHighContrastMode();
    // Only highlighting counts here; a checked or focused element that is not highlighted gets
    // neither fill nor frame.
    if (pElement->IsHighlighted()) {
        CRect rect(pElement->GetRect());
        rect.DeflateRect(1, 1);
        FillAreaWithBrush(pDC, rect, pElement->IsPressed() ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
        Frame1(pDC, rect, bHC ? gd.m_clrBarText : m_highlightBorderColor);
    }
    // Outside high contrast no text colour is imposed. In high contrast the colour must follow the
    // fill above, so a highlighted element gets the highlighted text colour.
    if (!bHC)
        return kNoXPRibbonColor;
    return pElement->IsHighlighted() ? gd.m_clrTextHilite : gd.m_clrWindowText;
}

void CVizoVisualManagerXP::OnDrawRibbonButtonImageFrame(CDC* pDC, CVizoRibbonButton* pButton, CRect rect)
{
    if (!pDC)
        return;
    // The button's state is not consulted: each call with a device context paints both the fill
    // and the frame, so the decision to show them lies with the caller.
    FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
    Frame1(pDC, rect, m_highlightBorderColor);
}

// ---- the application menu's recent files ----

COLORREF CVizoVisualManagerXP::OnFillRibbonRecentFilesItem(CDC* pDC, CVizoRecentFileButton* pItem, int& nBoolLightText)
{
    // Set before the null test, so the caller finds a defined value even when nothing is drawn.
    nBoolLightText = 1;
    if (!pDC || !pItem)
        return kNoXPRibbonColor;
    // The whole item wins over its pin. The pin's rectangle is filled alone only when the item is
    // neither highlighted nor focused.
    if (pItem->IsHighlighted() || pItem->IsFocused())
        FillAreaWithBrush(pDC, pItem->GetRect(), &m_highlightBrush, nullptr);
    else if (pItem->m_bPinHighlighted)
        FillAreaWithBrush(pDC, pItem->m_rectPin, &m_highlightBrush, nullptr);
    return kNoXPRibbonColor;
}

void CVizoVisualManagerXP::OnDrawRibbonRecentFilesItemBorder(CDC* pDC, CVizoRecentFileButton* pItem)
{
    if (!pDC || !pItem)
        return;
    // Uses the same order of tests as OnFillRibbonRecentFilesItem, so the frame surrounds the area
    // that was filled.
    if (pItem->IsHighlighted() || pItem->IsFocused())
        Frame1(pDC, pItem->GetRect(), m_highlightBorderColor);
    else if (pItem->m_bPinHighlighted)
        Frame1(pDC, pItem->m_rectPin, m_highlightBorderColor);
}

// ---- panels and categories ----

COLORREF CVizoVisualManagerXP::OnDrawRibbonPanel(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, CRect rectCaption)
{
    if (!pDC || !pPanel)
        return CVizoVisualManager::OnDrawRibbonPanel(pDC, pPanel, rect, rectCaption);
    if (CVizoRibbonMainPanel* pMain = DYNAMIC_DOWNCAST(CVizoRibbonMainPanel, pPanel))
        return OnFillRibbonBackstageLeftPane(pDC, pMain->GetCommandsFrame());
    CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clrText = gd.m_clrBarText;
    if (pPanel->IsCollapsed() && pPanel->GetDefaultButton().IsHighlighted()) {
        FillAreaWithBrush(pDC, rect, pPanel->GetDefaultButton().IsPressed() ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
        // One channel below 101 is enough to count as dark: a highlight of RGB(255,200,90) gives
        // white text because of its blue value, while RGB(255,200,120) gives black.
        const BOOL bDark = GetRValue(m_highlightColor) < 101 || GetGValue(m_highlightColor) < 101 || GetBValue(m_highlightColor) < 101;
        clrText = bDark ? RGB(255, 255, 255) : RGB(0, 0, 0);
    } else if (pPanel->IsHighlighted())
        CVizoDrawManager(*pDC).HighlightRect(rect, 105);
    // An etched outline: the light frame, and the shadow one pixel up and left.
    rect.right--;
    // The shrink makes room for the offset copy. A rect of (0,0,100,80) becomes (0,0,99,79) and
    // the light frame (1,1,100,80), still within the original bounds.
    rect.bottom--;
    CRect rectLight(rect);
    rectLight.OffsetRect(1, 1);
    pDC->Draw3dRect(rectLight, gd.m_clrBarHilite, gd.m_clrBarHilite);
    // The shadow frame comes second so that it wins where the two outlines cross.
    pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarShadow);
    return clrText;
}

void CVizoVisualManagerXP::OnDrawRibbonCategoryScroll(CDC* pDC, CVizoDockingBarScrollButton* pButton)
{
    if (!pDC || !pButton)
        return;
    CRect rect(pButton->GetRect());
    // Fill, arrow and frame all use the shortened rectangle, so the button's bottom pixel row is
    // not painted.
    rect.bottom--;
    FillAreaWithBrush(pDC, rect, pButton->m_bFocused ? &m_highlightBrush : &VIZOGetGlobalData().m_brBarFace, nullptr);
    BOOL bLeft = pButton->m_bIsLeft;
    // Right-to-left layout swaps the side before the image is chosen, so it also swaps the
    // vertical arrows: a left button with m_bAlternate set shows the down arrow instead of the up
    // arrow.
    if (VIZOGetGlobalData().m_bIsRTL)
        bLeft = !bLeft;
    int nImage;
    if (bLeft)
        nImage = pButton->m_bAlternate ? CVizoMenuImages::IdArrowUpLarge : CVizoMenuImages::IdArrowLeftLarge;
    else
        nImage = pButton->m_bAlternate ? CVizoMenuImages::IdArrowDownLarge : CVizoMenuImages::IdArrowRightLarge;
    CVizoMenuImages::DrawCentered(pDC, nImage, rect, CVizoMenuImages::ImageBlack);
    Frame1(pDC, rect, m_highlightBorderColor);
}

void CVizoVisualManagerXP::OnDrawRibbonSeparator(CDC* pDC, CVizoRibbonSeparator* pSeparator, CRect rect)
{
    if (!pDC)
        return;
    // The line is vertical and sits at the middle in whole pixels: edges at 10 and 15 put it at x
    // = 12.
    const int x = rect.CenterPoint().x;
    if (IsDrawOnGlass()) {
        CVizoDrawManager(*pDC).DrawLine(x, rect.top, x, rect.bottom - 1, m_separatorColor);
        return;
    }
    CPen* pOldPen = pDC->SelectObject(&m_separatorPen);
    pDC->MoveTo(x, rect.top);
    pDC->LineTo(x, rect.bottom - 1);
    pDC->SelectObject(pOldPen);
}

int CVizoVisualManagerXP::OnFillRibbonMainPanelBackground(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect)
{
    if (pDC)
        pDC->FillRect(rect, &m_menuBackBrush);
    // The result is 1 even without a device context, when nothing has been painted.
    return 1;
}

void CVizoVisualManagerXP::OnFillRibbonMainPanelSideArea(CDC* pDC, CVizoRibbonMainPanel* pPanel, CRect rect)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    pDC->FillRect(rect, &m_barBackBrush);
    // The rectangle is just two pixels wide, so its left and right edges lie side by side: a
    // shadow column at rect.left and a light column next to it, which reads as a groove.
    pDC->Draw3dRect(CRect(rect.left, rect.top, rect.left + 2, rect.bottom), gd.m_clrBarShadow, gd.m_clrBarHilite);
}

// ---- colour palettes ----

void CVizoVisualManagerXP::OnDrawRibbonColorPaletteBox(CDC* pDC, CVizoRibbonPaletteButton* pPalette, int nItem, COLORREF clr,
                                                       CRect rect, BOOL bFirstRow, BOOL bLastRow, BOOL bHighlighted,
                                                       BOOL bChecked)
{
    if (!pDC)
        return;
    // The full cell is kept for the lines and the border, because rect shrinks below. A
    // highlighted cell (0,0,20,16) is brushed over (1,0,19,16) and its colour fills (2,2,18,14),
    // leaving a band of highlight around the swatch.
    const CRect rectFrame(rect);
    rect.DeflateRect(1, 0);
    if (bHighlighted || bChecked) {
        FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
        rect.DeflateRect(1, 2);
    }
    // A cell with no colour skips this fill but still gets its highlight, lines and border.
    if (clr != kNoXPRibbonColor)
        pDC->FillSolidRect(rect, clr);
    const COLORREF clrLine = RGB(197, 197, 197);
    // A single row gets a closed box. With several rows each cell draws its sides, and only the
    // first and last rows add a top or bottom line, so no line separates the rows.
    if (bFirstRow && bLastRow)
        pDC->Draw3dRect(rectFrame, clrLine, clrLine);
    else {
        pDC->FillSolidRect(CRect(rectFrame.left, rectFrame.top, rectFrame.left + 1, rectFrame.bottom), clrLine);
        pDC->FillSolidRect(CRect(rectFrame.right - 1, rectFrame.top, rectFrame.right, rectFrame.bottom), clrLine);
        if (bFirstRow)
            pDC->FillSolidRect(CRect(rectFrame.left, rectFrame.top, rectFrame.right, rectFrame.top + 1), clrLine);
        if (bLastRow)
            pDC->FillSolidRect(CRect(rectFrame.left, rectFrame.bottom - 1, rectFrame.right, rectFrame.bottom), clrLine);
    }
    // Must come last and take the full cell, since the border is meant to cover the grey lines
    // just drawn.
    OnDrawRibbonColorPaletteBoxBorder(pDC, pPalette, nItem, rectFrame, bHighlighted, bChecked);
}

void CVizoVisualManagerXP::OnDrawRibbonColorPaletteBoxBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette, int nItem,
                                                             CRect rect, BOOL bHighlighted, BOOL bChecked)
{
    if (!pDC)
        return;
    // Checked wins over highlighted. If no pressed border colour is set, both states share the
    // highlight border colour.
    if (bChecked)
        Frame1(pDC, rect, m_pressedBorderColor != kNoXPRibbonColor ? m_pressedBorderColor : m_highlightBorderColor);
    else if (bHighlighted)
        Frame1(pDC, rect, m_highlightBorderColor);
}

// ---- minimise button, zoom buttons, edits ----

int CVizoVisualManagerXP::OnDrawRibbonMinimizeButton(CDC* pDC, CVizoRibbonMinimizeButton* pButton, BOOL bMinimized)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Only a highlighted button in high contrast is drawn here, with an image chosen to suit the
    // highlighted text colour. All other cases, null arguments included, go to the base.
    if (!pDC || !pButton || !gd.IsHighContrastMode() || !pButton->IsHighlighted())
        return CVizoVisualManager::OnDrawRibbonMinimizeButton(pDC, pButton, bMinimized);
    CVizoMenuImages::DrawCentered(pDC, bMinimized ? CVizoMenuImages::IdRestoreRibbon : CVizoMenuImages::IdMinimizeRibbon,
                                  pButton->GetRect(), CVizoMenuImages::GetStateByColor(gd.m_clrTextHilite, FALSE));
    return 1;
}

void CVizoVisualManagerXP::GetSliderZoomButtonColors(CVizoRibbonSlider* pSlider, BOOL bHighlighted, BOOL bPressed,
                                                     BOOL bDisabled, COLORREF& clrBorder, COLORREF& clrFill)
{
    if (IsLowColorMode()) {
        CVizoVisualManager::GetSliderZoomButtonColors(pSlider, bHighlighted, bPressed, bDisabled, clrBorder, clrFill);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bDisabled)
        clrBorder = gd.m_clrBarShadow;
    else if (bHighlighted || bPressed)
        clrBorder = CVizoDrawManager::ColorMakeDarker(m_highlightBorderColor, 0.2);
    else {
        // An idle button gets both colours here and leaves. The fill choice below is thus reached
        // only when the button is disabled, highlighted or pressed; pressed without highlight
        // gives the darkened border with the plain face colour.
        clrBorder = gd.m_clrBarDkShadow;
        clrFill = gd.m_clrBarFace;
        return;
    }
    if (bHighlighted)
        clrFill = bPressed ? m_highlightPressedColor : m_highlightColor;
    else
        clrFill = gd.m_clrBarFace;
}

COLORREF CVizoVisualManagerXP::GetRibbonEditBackgroundColor(CVizoRibbonEdit* pEdit, BOOL bHighlighted, BOOL bDisabled)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A read-only box looks the same as a disabled one. pEdit may be null, in which case the two
    // flags alone decide.
    if (bDisabled || (pEdit && pEdit->IsBoxReadOnly()))
        return gd.m_clrBarFace;
    // The idle colour matches the one OnFillRibbonButton starts from for an edit's box; change
    // both together or the two areas will differ.
    return bHighlighted ? gd.m_clrBarWindow : m_menuBackColor;
}

// ---- the caption's document tabs ----

namespace {
// Windows 10 draws the caption on glass its own way.
BOOL IsCaptionOnGlassWin10(CVizoRibbonCaptionMDITabsButton* pTab)
{
    // A null tab, or one without a ribbon bar, gives FALSE rather than a failure, so callers need
    // no test of their own.
    CVizoRibbonBar* pBar = pTab ? pTab->GetParentRibbonBar() : nullptr;
    return pBar && pBar->m_bIsTransparentCaption && VIZOGetGlobalData().m_bIsWindows10;
}
} // namespace

COLORREF CVizoVisualManagerXP::GetRibbonCaptionMDITabBorderColor(CVizoRibbonCaptionMDITabsButton* pTab)
{
    // The null test has to stay first, as the tests after it use pTab. The highlight border is
    // left for an unchecked tab that IsRibbonCaptionMDITabHighlighted accepts, and a tab in the
    // special state must be highlighted itself as well.
    if (!pTab || pTab->IsChecked() || (pTab->m_bSpecialState && !pTab->IsHighlighted()) ||
        !IsRibbonCaptionMDITabHighlighted(pTab))
        return m_separatorColor;
    return m_highlightBorderColor;
}

COLORREF CVizoVisualManagerXP::GetRibbonCaptionMDITabFillColor(CVizoRibbonCaptionMDITabsButton* pTab)
{
    if (pTab && !IsLowColorMode()) {
        // Checked is tested before the glass case, so the checked tab has the bar's face colour
        // even on a transparent Windows 10 caption. The other tabs there take the base's colour.
        if (pTab->IsChecked())
            return VIZOGetGlobalData().m_clrBarFace;
        if (!IsCaptionOnGlassWin10(pTab))
            return pTab->IsHighlighted() ? GetHighlightGradientColor(pTab->IsPressed()) : kNoXPRibbonColor;
    }
    return CVizoVisualManager::GetRibbonCaptionMDITabFillColor(pTab);
}

COLORREF CVizoVisualManagerXP::GetRibbonCaptionMDITabTextColor(CVizoRibbonCaptionMDITabsButton* pTab)
{
    if (pTab && !IsLowColorMode()) {
        if (pTab->IsChecked())
            return VIZOGetGlobalData().m_clrBarText;
        // The tests mirror those in GetRibbonCaptionMDITabFillColor, so the fill asked for here is
        // the highlight colour really used for this tab, not the "no colour" marker. Change the
        // tests in both methods together.
        if (!IsCaptionOnGlassWin10(pTab))
            return pTab->IsHighlighted() ? CVizoDrawManager::GetContrastTextColor(GetRibbonCaptionMDITabFillColor(pTab))
                                         : kNoXPRibbonColor;
    }
    return CVizoVisualManager::GetRibbonCaptionMDITabTextColor(pTab);
}
