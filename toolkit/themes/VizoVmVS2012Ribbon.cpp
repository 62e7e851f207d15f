// The VS2012 family's flat ribbon: accent-filled application button and
// backstage pane, outlined category tabs, single-line panel separators and
// buttons in the model's highlight colours.
#include "VizoVisualManagerVS2012.h"

#include "VizoDrawManager.h"
#include "VizoEdit.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoRibbonBar.h"
#include "VizoDockingBarScrollButton.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCaptionMDITabsButton.h"
#include "VizoRibbonHyperlink.h"
#include "VizoRibbonLaunchButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonMinimizeButton.h"
#include "VizoRibbonPaletteButton.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonProgressBar.h"
#include "VizoRibbonSeparator.h"
#include "VizoRibbonSlider.h"
#include "VizoRibbonTab.h"

namespace {

// Marks "no colour" in three ways: as an argument it leaves out the fill or the border in
// DrawRect, in a member such as m_clrCaptionAccent it means not set, and as a result it tells the
// caller that no text colour was chosen.
constexpr COLORREF kNoVsColor = static_cast<COLORREF>(-1);

// One-pixel outline: through the drawing manager on glass, else a 3D
// rectangle of one colour.
void Outline(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // The glass state is static on the visual manager, so these free helpers can ask for it
    // without an instance. DrawRect takes the fill colour first and the border second; Outline and
    // Fill each leave one of them out.
    if (CVizoVisualManager::IsDrawOnGlass())
        CVizoDrawManager(*pDC).DrawRect(rect, kNoVsColor, clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

// Off glass, FillSolidRect also changes the DC's background colour to clr, so code that later
// draws opaque text has to set its own.
void Fill(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (CVizoVisualManager::IsDrawOnGlass())
        CVizoDrawManager(*pDC).DrawRect(rect, clr, kNoVsColor);
    else
        pDC->FillSolidRect(rect, clr);
}

// Left edge up, top edge, right edge down: the tab's three-sided outline.
void OutlineOpenBottom(CDC* pDC, const CRect& rect, CPen* pPen)
{
    // The right edge uses rect.right - 1, the last column inside the rectangle. No bottom line is
    // drawn, so an active tab runs into the category page below it. The old pen is selected back
    // here, so a caller may pass a pen that lives on its own stack.
    CPen* pOld = pDC->SelectObject(pPen);
    pDC->MoveTo(rect.left, rect.bottom);
    pDC->LineTo(rect.left, rect.top);
    pDC->LineTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom);
    pDC->SelectObject(pOld);
}

} // namespace

// A caption accent, when set, takes precedence over the theme's accent. OnFillRibbonAccentButton
// passes TRUE for hot but not pressed, so a pressed button and a checked one share the second
// colour of each pair.
COLORREF CVizoVisualManagerVS2012::GetAccentButtonColor(BOOL bHot)
{
    if (m_clrCaptionAccent != kNoVsColor)
        return bHot ? CVizoDrawManager::ColorMakeLighter(m_clrCaptionAccent, 0.2)
                    : CVizoDrawManager::ColorMakeDarker(m_clrCaptionAccent, 0.1);
    if (bHot)
        return m_clrAccentLight;
    return m_bLightAccent ? m_clrAccentHighlight : m_clrAccentText;
}

COLORREF CVizoVisualManagerVS2012::OnDrawRibbonHorzSeparator(CDC* pDC, CVizoBaseRibbonElement* pElement, int x1,
                                                             int y, int x2)
{
    // Nothing is painted in this look: the method just supplies the separator's colour, and the
    // position arguments matter to the parent class alone.
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::OnDrawRibbonHorzSeparator(pDC, pElement, x1, y, x2);
    return m_clrRibbonHorzSeparator;
}

void CVizoVisualManagerVS2012::OnDrawRibbonMainButton(CDC* pDC, CVizoRibbonMainButton* pButton)
{
    if (IsReducedColorMode() || !pDC || !pButton) {
        CVizoVisualManagerVS2010::OnDrawRibbonMainButton(pDC, pButton);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rect = pButton->GetRect();
    // The trim comes before the empty test, so a button no more than two pixels wide or high is
    // dropped here rather than filled with an inverted rectangle.
    rect.top += 2;
    rect.right -= 2;
    if (rect.IsRectEmpty())
        return;
    // Disabled is settled first, so a disabled button shows neither the hot fill nor the focus
    // frame.
    if (pButton->IsDisabled()) {
        pDC->FillSolidRect(rect, gd.m_clrBarShadow);
        return;
    }
    // Keyboard focus counts as hot, so a focused button gets the hot fill and then the extra frame
    // drawn below.
    const BOOL bHot = pButton->IsHighlighted() || pButton->IsFocused();
    if (!bHot && !pButton->IsDroppedDown()) {
        // An idle button the look does not fill stays on the caption area.
        if (IsRibbonMainButtonFilled())
            pDC->FillRect(rect, &m_brAccent);
    } else if (m_bLightAccent) {
        // Hot, focused and dropped-down share one fill. The accent's brightness decides which: a
        // light accent is darkened by 0.1, any other uses the m_brAccentLight brush.
        pDC->FillSolidRect(rect, CVizoDrawManager::ColorMakeDarker(m_clrAccent, 0.1));
    } else {
        pDC->FillRect(rect, &m_brAccentLight);
    }
    if (pButton->IsFocused()) {
        CVizoRibbonBar* pBar = pButton->GetParentRibbonBar();
        const BOOL bCaption = pBar && pBar->IsReplaceFrameCaption();
        // The frame is inset by one pixel, except at the bottom, where it is inset just when the
        // ribbon replaces the frame's caption. A fill of 0,2 to 50,24 gives a frame of 1,3 to
        // 49,24, or to 49,23 in that case.
        rect.DeflateRect(1, 1, 1, bCaption ? 1 : 0);
        pDC->Draw3dRect(rect, m_clrAccentHighlight, m_clrAccentHighlight);
    }
}

// The colours are fixed and don't depend on theme or colour mode; a null button counts as enabled.
// The label method below takes its text colour from here.
COLORREF CVizoVisualManagerVS2012::GetRibbonMainButtonTextColor(CVizoRibbonMainButton* pButton)
{
    return pButton && pButton->IsDisabled() ? RGB(128, 128, 128) : RGB(253, 253, 253);
}

void CVizoVisualManagerVS2012::OnDrawRibbonMainButtonLabel(CDC* pDC, CVizoRibbonMainButton* pButton, CRect rect,
                                                           const CString& strLabel)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawRibbonMainButtonLabel(pDC, pButton, rect, strLabel);
        return;
    }
    // The label arrives by const reference, so upper-casing works on a copy and the caller's text
    // keeps its case.
    CString str = strLabel;
    if (IsTopLevelMenuUpperCase())
        str.MakeUpper();
    // Text colour and background mode belong to the DC and would carry over into whatever is drawn
    // next, so both are put back after the text.
    const COLORREF clrOld = pDC->SetTextColor(GetRibbonMainButtonTextColor(pButton));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // DrawText honours DT_VCENTER just together with DT_SINGLELINE; without the latter the label
    // would move to the top.
    pDC->DrawText(str, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

void CVizoVisualManagerVS2012::OnDrawRibbonCategory(CDC* pDC, CVizoRibbonCategory* pCategory, CRect rect)
{
    if (IsReducedColorMode() || !pDC || !pCategory) {
        CVizoVisualManagerVS2010::OnDrawRibbonCategory(pDC, pCategory, rect);
        return;
    }
    // The fill has to come first, as it covers the pixels on which the outline is drawn
    // afterwards.
    pDC->FillRect(rect, &m_brRibbonCategoryBkgnd);
    const CRect rectTab = pCategory->GetTab().GetRect();
    CPen* pOld = pDC->SelectObject(&m_separatorPen);
    // The top edge leaves a gap under the active tab.
    pDC->MoveTo(rect.left, rect.top);
    // LineTo leaves out its end point. For a tab from 100 to 160 this line ends on column 100 and
    // the next starts on column 158. OnDrawRibbonCategoryTab outlines the active tab at columns
    // 100 and 157, so the two drawings meet; change the offsets in both places together.
    pDC->LineTo(rectTab.left + 1, rect.top);
    pDC->MoveTo(rectTab.right - 2, rect.top);
    pDC->LineTo(rect.right - 1, rect.top);
    // The remaining edges are one connected path. Each LineTo starts at the point the previous one
    // left out, so the corners are covered without drawing them separately.
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.top);
    pDC->SelectObject(pOld);
}

// Paints the tab and returns its text colour. An inactive, unfocused tab gets at most the
// separator line and a text colour; an active or focused one is filled and outlined on three
// sides.
COLORREF CVizoVisualManagerVS2012::OnDrawRibbonCategoryTab(CDC* pDC, CVizoRibbonTab* pTab, BOOL bActive)
{
    if (IsReducedColorMode() || !pDC || !pTab)
        return CVizoVisualManagerVS2010::OnDrawRibbonCategoryTab(pDC, pTab, bActive);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoRibbonCategory* pCategory = pTab->GetCategory();
    CVizoRibbonBar* pBar = pTab->GetParentRibbonBar();
    CRect rect = pTab->GetRect();
    rect.top += 3;

    // The opacity is turned into a percentage for scaling the colour. Dark: s / 2 + 50, capped at
    // 150, so 100 gives 100 and 200 or more gives 150. Other styles: 100 - s / 2, held at 10 or
    // more, so 100 gives 50, and 180 and 200 both give 10. Zero draws no separator.
    const int s = pBar ? pBar->m_nTabSeparatorOpacity : 0;
    if (s > 0) {
        const BOOL bDark = m_Style == VS2012_Dark;
        int p = 0;
        if (bDark)
            p = std::min(s / 2 + 50, 150);
        else
            p = s / 2 > 90 ? 10 : 100 - s / 2;
        const COLORREF clr = CVizoDrawManager::ScaleColorPercent(bDark ? gd.m_clrBarText : gd.m_clrBarFace, p);
        // Drawn before the early return for idle tabs, so those get the line as well. It uses the
        // tab's last column, which the narrower fill further down leaves free.
        CVizoDrawManager(*pDC).DrawLine(rect.right - 1, rect.top + 3, rect.right - 1, rect.bottom, clr);
    }

    const BOOL bMinimized = pBar && pBar->IsMinimized();
    // In a minimized ribbon the category page isn't open by itself, so the active tab looks active
    // just while it is dropped down.
    const BOOL bIsActive = bMinimized ? (bActive && pTab->IsDroppedDown()) : bActive;
    const BOOL bFocused = pTab->IsFocused();
    const BOOL bHot = (pTab->IsHighlighted() || (bMinimized && bFocused)) && !pTab->IsDroppedDown();
    // Nothing is filled on this path: hot shows in the text colour alone.
    if (!bIsActive && !bFocused)
        return bHot ? m_clrAccentText : gd.m_clrBarText;

    COLORREF clrContext = kNoVsColor;
    // A tab colour of 0 marks an ordinary category. Any other value is mapped through
    // GetRibbonContextCategoryColor instead of being used as it stands, and the mapping can still
    // yield kNoVsColor, which the tests below treat as ordinary.
    if (pCategory && pCategory->GetTabColor() != 0)
        clrContext = GetRibbonContextCategoryColor(pCategory->GetTabColor());
    const COLORREF clrText =
        clrContext != kNoVsColor ? CVizoDrawManager::ColorMakeDarker(clrContext, 0.4) : m_clrAccentText;
    // Takes two columns off the right, so the fill and outline stay clear of the separator in the
    // last one. OnDrawRibbonCategory relies on this width for the gap in its top edge.
    rect.right -= 2;
    if (bFocused) {
        // A focused tab reaches one row further down than an active one that lacks focus.
        rect.bottom++;
        if (clrContext != kNoVsColor) {
            pDC->FillSolidRect(rect, CVizoDrawManager::ColorSetLightness(clrContext, 0.9));
            CPen pen(PS_SOLID, 1, clrText);
            OutlineOpenBottom(pDC, rect, &pen);
        } else {
            FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
            CPen pen(PS_SOLID, 1, m_highlightPressedColor);
            OutlineOpenBottom(pDC, rect, &pen);
        }
    } else {
        // The brush and pen are the ones OnDrawRibbonCategory uses, so the active tab and its page
        // look like one surface.
        pDC->FillRect(rect, &m_brRibbonCategoryBkgnd);
        OutlineOpenBottom(pDC, rect, &m_separatorPen);
    }
    return clrText;
}

// Also paints collapsed panels and the main tab area, so a change here shows in those places too.
// The text colour comes back even when the DC is null or the rectangle is empty.
COLORREF CVizoVisualManagerVS2012::OnFillRibbonBackstageLeftPane(CDC* pDC, CRect rect)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::OnFillRibbonBackstageLeftPane(pDC, rect);
    if (pDC && !rect.IsRectEmpty())
        pDC->FillRect(rect, &m_brAccent);
    return GetRibbonBackstageLeftPaneTextColor();
}

COLORREF CVizoVisualManagerVS2012::GetRibbonBackstageLeftPaneTextColor()
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetRibbonBackstageLeftPaneTextColor();
    return GetAccentContrastTextColor();
}

COLORREF CVizoVisualManagerVS2012::OnDrawRibbonPanel(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect,
                                                     CRect rectCaption)
{
    if (IsReducedColorMode() || !pDC || !pPanel)
        return CVizoVisualManagerVS2010::OnDrawRibbonPanel(pDC, pPanel, rect, rectCaption);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // A collapsed panel is drawn as its default button: just that button's rectangle is filled,
    // and the separator line is skipped.
    if (pPanel->IsCollapsed()) {
        // The collapsed panel's label goes on that fill: its text colour.
        const CRect rectButton = pPanel->GetDefaultButton().GetRect();
        if (rectButton.IsRectEmpty())
            return gd.m_clrBarText;
        return OnFillRibbonBackstageLeftPane(pDC, rectButton);
    }
    CPen* pOld = pDC->SelectObject(&m_separatorPen);
    if (pPanel->IsMenuMode()) {
        // Laid out in rows: the line closes it at the bottom.
        pDC->MoveTo(rect.left, rect.bottom - 1);
        pDC->LineTo(rect.right, rect.bottom - 1);
    } else {
        // Panels standing side by side are divided by a line in the last column of each,
        // rect.right - 1.
        pDC->MoveTo(rect.right - 1, rect.top);
        pDC->LineTo(rect.right - 1, rect.bottom);
    }
    pDC->SelectObject(pOld);
    return gd.m_clrBarText;
}

COLORREF CVizoVisualManagerVS2012::OnFillRibbonPanelCaption(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::OnFillRibbonPanelCaption(pDC, pPanel, rect);
    // The caption has no fill of its own, so the text lands on whatever the panel already shows.
    return VIZOGetGlobalData().m_clrBarText;
}

// Fills the button and returns its text colour, or kNoVsColor for no particular one. The cases are
// tried in order and the first match returns: edit, palette icon, idle, status bar, hot split
// button, then the rest. The order matters, because a palette icon must reach its own colours
// before the idle test, and later steps assume the button is not idle.
COLORREF CVizoVisualManagerVS2012::OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (IsReducedColorMode() || !pDC || !pButton)
        return CVizoVisualManagerVS2010::OnFillRibbonButton(pDC, pButton);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bInMenu = pButton->IsMenuMode();
    const BOOL bQAT = pButton->IsQuickAccessToolbarMode();

    // 2. A ribbon edit fills its box and outlines it.
    if (CVizoRibbonEdit* pEdit = DYNAMIC_DOWNCAST(CVizoRibbonEdit, pButton)) {
        // Disabled takes precedence over an open edit control, and an open control over the plain
        // field colour.
        COLORREF clr = m_clrComboField;
        if (pEdit->IsDisabled())
            clr = m_clrComboFieldDisabled;
        else if (pEdit->GetEditCtrl())
            clr = m_clrRibbonCategoryBkgnd;
        // The box starts where the edit field does and spans the element's full height; whatever
        // lies left of the field is not painted. OnDrawRibbonButtonBorder builds the same
        // rectangle, so the two must stay in step.
        CRect rectBox(pEdit->m_rectEdit.left, pEdit->GetRect().top, pEdit->GetRect().right, pEdit->GetRect().bottom);
        if (!rectBox.IsRectEmpty()) {
            Fill(pDC, rectBox, clr);
            Outline(pDC, rectBox, gd.m_clrBarShadow);
        }
        return gd.m_clrBarText;
    }
    (void)bQAT;

    const BOOL bHot = pButton->IsHighlighted() || pButton->IsFocused();
    const BOOL bDropped = pButton->IsDroppedDown();
    const BOOL bPressed = pButton->IsPressed();
    const BOOL bChecked = pButton->IsChecked();
    const BOOL bStatusBar = pButton->m_pRibbonStatusBar != nullptr;
    const CRect rect = pButton->GetRect();

    // 3. Gallery and palette items.
    if (pButton->IsKindOf(RUNTIME_CLASS(CVizoRibbonPaletteIcon)) && !bInMenu) {
        // Being disabled cancels the highlighted and dropped states but not focus: a focused item
        // is shown as hot even when disabled.
        const BOOL bItemHot = ((pButton->IsHighlighted() || bDropped) && !pButton->IsDisabled()) || pButton->IsFocused();
        if (bItemHot) {
            COLORREF clr = m_bLightAccent ? m_clrAccentLight : m_clrAccentText;
            // The dark theme replaces the colour chosen from the accent's brightness, so that
            // choice has no effect there.
            if (IsDarkTheme())
                clr = CVizoDrawManager::ColorMakeDarker(m_clrAccentLight, 0.1);
            Fill(pDC, rect, clr);
        } else if (bChecked && !pButton->IsDisabled()) {
            Fill(pDC, rect, m_clrAccentLight);
        }
        return GetRibbonEditDefaultTextColor(pButton);
    }

    // 4. Idle buttons are not filled.
    if (!bChecked && !bHot && !bDropped && !bPressed) {
        // An idle status bar button gets no fill either, but it reports white text when the
        // ribbon's images are white, so that text and image agree.
        if (bStatusBar)
            return IsRibbonImageWhiteDefault() ? RGB(255, 255, 255) : kNoVsColor;
        return kNoVsColor;
    }
    // OnFillRibbonAccentButton paints just for a highlighted or checked element. A status bar
    // button that is merely focused, pressed or dropped down gets its idle text colour and no
    // fill.
    if (bStatusBar)
        return OnFillRibbonAccentButton(pDC, pButton);

    // 5. A hot split button.
    const BOOL bSplit = pButton->HasMenu() && !pButton->m_rectMenu.IsRectEmpty() && !pButton->m_rectCommand.IsRectEmpty();
    if (bSplit && bHot) {
        const CRect rectMenu = pButton->m_rectMenu;
        const CRect rectCommand = pButton->m_rectCommand;
        // With the pointer on the menu half, the command half is filled and the menu half just
        // outlined, unless the button is checked, when the menu half is filled first. The outline
        // is drawn last so that the fill can't cover it.
        if (pButton->IsMenuAreaHighlighted()) {
            FillAreaWithBrush(pDC, rectCommand, bPressed ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
            COLORREF clrResult = kNoVsColor;
            if (bChecked) {
                FillAreaWithBrush(pDC, rectMenu, &m_highlightPressedBrush, nullptr);
                if (m_clrAccentHighlight != RGB(0, 0, 0))
                    clrResult = m_clrPressedText;
            }
            Outline(pDC, rectMenu, m_highlightPressedColor);
            return clrResult;
        }
        // Pressed or dropped is tested before checked: the whole button gets one fill, and the
        // division between the halves isn't drawn.
        if (bPressed || bDropped) {
            FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
            return m_clrPressedText;
        }
        // The pointer is on the command half, so the roles swap: the menu half is filled and the
        // command half outlined. An unchecked command half keeps the background inside its
        // outline.
        if (bChecked)
            FillAreaWithBrush(pDC, rectCommand, &m_highlightPressedBrush, nullptr);
        FillAreaWithBrush(pDC, rectMenu, &m_highlightBrush, nullptr);
        Outline(pDC, rectCommand, m_highlightPressedColor);
        return kNoVsColor;
    }

    // 6. Any other hot or checked button.
    if (bChecked && pButton->IsDisabled()) {
        Outline(pDC, rect, m_highlightPressedColor);
        return kNoVsColor;
    }
    // Palette icons inside a menu are not treated as menu rows, so they get the pressed and
    // checked fills. Real menu rows keep the plain highlight brush whatever their state.
    const BOOL bMenuItem = bInMenu && !pButton->IsKindOf(RUNTIME_CLASS(CVizoRibbonPaletteIcon));
    CBrush* pBrush = &m_highlightBrush;
    // A checked button swaps brushes when hot, so hovering still shows on it:
    // m_highlightCheckedBrush when hot, m_highlightPressedBrush at rest.
    if (bChecked && !bMenuItem)
        pBrush = bHot ? &m_highlightCheckedBrush : &m_highlightPressedBrush;
    else if ((bPressed || bDropped) && !bMenuItem)
        pBrush = &m_highlightPressedBrush;
    FillAreaWithBrush(pDC, rect, pBrush, nullptr);
    // The text colour follows the brush just used: the pressed fill calls for the pressed text
    // colour. A change to the brush choice above needs the same change here.
    if ((bPressed || bDropped) && !bChecked && !bMenuItem)
        return m_clrPressedText;
    // A resting checked button uses the pressed text colour. If it also has a menu, it does so
    // just under a light accent and otherwise reports no colour.
    if (bChecked && !bHot && (!pButton->HasMenu() || m_bLightAccent))
        return m_clrPressedText;
    return kNoVsColor;
}

void CVizoVisualManagerVS2012::OnDrawRibbonButtonBorder(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (IsReducedColorMode() || !pDC || !pButton) {
        CVizoVisualManagerVS2010::OnDrawRibbonButtonBorder(pDC, pButton);
        return;
    }
    // The fill step has already outlined the same box in the bar's shadow colour. This outline
    // lands on top of it, so the border has to be drawn after the fill for the state colour to
    // show.
    if (CVizoRibbonEdit* pEdit = DYNAMIC_DOWNCAST(CVizoRibbonEdit, pButton)) {
        CRect rectBox(pEdit->m_rectEdit.left, pEdit->GetRect().top, pEdit->GetRect().right, pEdit->GetRect().bottom);
        COLORREF clr = m_clrEditBorder;
        // Disabled is tested first, so a disabled edit doesn't take the focus colour even while it
        // is highlighted or focused.
        if (pEdit->IsDisabled()) {
            clr = m_clrTextDisabled;
        } else if (pEdit->IsHighlighted() || pEdit->IsDroppedDown() || pEdit->IsFocused()) {
            clr = m_clrFocusedBorder;
            CVizoRibbonBar* pBar = pEdit->GetParentRibbonBar();
            // In the blue style, an active edit on the quick access toolbar takes
            // m_highlightBorderColor when the ribbon replaces the frame's caption.
            if (m_Style == VS2012_Blue && pEdit->IsQuickAccessToolbarMode() && pBar && pBar->IsReplaceFrameCaption())
                clr = m_highlightBorderColor;
        }
        if (!rectBox.IsRectEmpty())
            Outline(pDC, rectBox, clr);
        return;
    }
    if (!pButton->IsChecked() || pButton->IsDisabled())
        return;
    // The setting governs the border at rest. A highlighted checked button is outlined even when
    // the setting is off.
    if (!m_bRibbonButtonBorder && !pButton->IsHighlighted())
        return;
    const COLORREF clr = pButton->IsHighlighted() ? m_highlightPressedColor : m_clrAccent;
    const CRect rect = pButton->GetRect();
    if (!rect.IsRectEmpty())
        Outline(pDC, rect, clr);
}

COLORREF CVizoVisualManagerVS2012::OnDrawRibbonButtonsGroup(CDC* pDC, CVizoRibbonButtonsGroup* pGroup, CRect rect)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::OnDrawRibbonButtonsGroup(pDC, pGroup, rect);
    // Groups have no background or frame of their own, so the buttons inside supply all that is
    // painted.
    return kNoVsColor;
}

// The empty body replaces the parent's drawing in every colour mode; there is no reduced-colour
// fallback here, unlike most neighbouring methods.
void CVizoVisualManagerVS2012::OnDrawRibbonLabel(CDC*, CVizoRibbonLabel*, CRect)
{
}

COLORREF CVizoVisualManagerVS2012::OnDrawRibbonContextCaption(CDC* pDC, CVizoRibbonContextCaption* pContextCaption)
{
    if (IsReducedColorMode() || !pDC || !pContextCaption)
        return CVizoVisualManagerVS2010::OnDrawRibbonContextCaption(pDC, pContextCaption);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF c = GetRibbonContextCategoryColor(pContextCaption->GetColor());
    // The mapping found no colour for this context, so nothing is painted and the caption uses the
    // ordinary bar text colour.
    if (c == kNoVsColor)
        return gd.m_clrBarText;
    // The light style turns the context colour into a very pale tint by setting its lightness to
    // 0.97; the other styles mix it with the bar's face colour.
    const COLORREF clrFill = m_Style == VS2012_Light ? CVizoDrawManager::ColorSetLightness(c, 0.97)
                                                     : CVizoDrawManager::MixColorsHSV(c, gd.m_clrBarFace, 1, 3, 1);
    CRect rect = pContextCaption->GetRect();
    // The fill is extended downwards by the ribbon's caption height. Without a parent ribbon the
    // element's own rectangle is used.
    if (CVizoRibbonBar* pBar = pContextCaption->GetParentRibbonBar())
        rect.bottom += pBar->GetCaptionHeight();
    if (rect.IsRectEmpty())
        return CVizoDrawManager::ColorMakeDarker(c, 0.4);
    pDC->FillSolidRect(rect, clrFill);
    CRect rectBand = rect;
    // The band is 4 pixels high at 96 DPI and grows with the DPI. The minimum keeps it inside a
    // low caption: with 3 rows available, the band is 3 high.
    rectBand.bottom = std::min(rect.bottom, rect.top + CVizoGlobalUtils::ScaleByDPI(4));
    pDC->FillSolidRect(rectBand, IsDarkTheme() ? CVizoDrawManager::ColorMakeDarker(c, 0.1)
                                               : CVizoDrawManager::ColorMakeLighter(c, 0.1));
    return CVizoDrawManager::ColorMakeDarker(c, 0.4);
}

COLORREF CVizoVisualManagerVS2012::OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement)
{
    // A null DC is let through on purpose, since OnFillRibbonAccentButton tests it before painting
    // and still works out the text colour.
    if (IsReducedColorMode() || !pElement || pElement->IsDisabled())
        return CVizoVisualManagerVS2010::OnDrawRibbonElementFrame(pDC, pElement);
    return OnFillRibbonAccentButton(pDC, pElement);
}

// Shared by status bar buttons and element frames. It accepts a null DC, in which case just the
// text colour is worked out.
COLORREF CVizoVisualManagerVS2012::OnFillRibbonAccentButton(CDC* pDC, CVizoBaseRibbonElement* pElement)
{
    if (!pElement)
        return kNoVsColor;
    const BOOL bHot = pElement->IsHighlighted();
    // An element neither hot nor checked is not filled, so its text has to suit the background
    // already there: white when the ribbon's images are white, near black otherwise.
    if (!bHot && !pElement->IsChecked())
        return IsRibbonImageWhiteDefault() ? RGB(255, 255, 255) : RGB(10, 10, 10);
    // Pressing a hot element turns the flag off, so it changes from the hot colour to the one used
    // for checked elements.
    const COLORREF clr = GetAccentButtonColor(bHot && !pElement->IsPressed());
    const CRect rect = pElement->GetRect();
    if (pDC && !rect.IsRectEmpty())
        Fill(pDC, rect, clr);
    // The contrast is taken from the colour actually chosen for the fill, so text stays readable
    // whichever accent or state produced it.
    return CVizoDrawManager::GetContrastTextColor(clr);
}

void CVizoVisualManagerVS2012::OnDrawSliderZoomButton(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect,
                                                      BOOL bZoomOut, BOOL bHighlighted, BOOL bPressed,
                                                      BOOL bDisabled)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawSliderZoomButton(pDC, pSlider, rect, bZoomOut, bHighlighted, bPressed,
                                                         bDisabled);
        return;
    }
    // The first colour the helper returns, its border colour, is used here to draw the plus or
    // minus sign.
    COLORREF clrGlyph = 0, clrFill = 0;
    GetSliderZoomButtonColors(pSlider, bHighlighted, bPressed, bDisabled, clrGlyph, clrFill);
    // At 96 DPI m is 7, so the horizontal stroke runs from c.x - 3 to c.x + 4. Adding the full m
    // to the start, instead of m / 2 on each side, keeps an odd length from being cut short by
    // rounding.
    const int m = CVizoGlobalUtils::ScaleByDPI(7);
    const CPoint c = rect.CenterPoint();
    CVizoDrawManager dm(*pDC);
    dm.DrawLine(c.x - m / 2, c.y, c.x - m / 2 + m, c.y, clrGlyph);
    // The second line, one pixel along, makes the stroke two pixels thick; the vertical stroke of
    // the plus is doubled in the same way.
    dm.DrawLine(c.x - m / 2, c.y + 1, c.x - m / 2 + m, c.y + 1, clrGlyph);
    if (!bZoomOut) {
        dm.DrawLine(c.x, c.y - m / 2, c.x, c.y + m - m / 2, clrGlyph);
        dm.DrawLine(c.x + 1, c.y - m / 2, c.x + 1, c.y + m - m / 2, clrGlyph);
    }
}

void CVizoVisualManagerVS2012::GetSliderZoomButtonColors(CVizoRibbonSlider* pSlider, BOOL bHighlighted,
                                                         BOOL bPressed, BOOL bDisabled, COLORREF& clrBorder,
                                                         COLORREF& clrFill)
{
    if (IsReducedColorMode()) {
        CVizoVisualManagerVS2010::GetSliderZoomButtonColors(pSlider, bHighlighted, bPressed, bDisabled, clrBorder,
                                                            clrFill);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // White applies just to a slider on a status bar whose images are white. A null slider counts
    // as not being on one.
    const BOOL bWhiteStatus = pSlider && pSlider->IsOnStatusBar() && IsRibbonStatusBarImageWhite(pSlider);
    if (bHighlighted || bPressed || bDisabled) {
        // The parent class sets both colours for these states. Afterwards the border is replaced
        // for a hot or pressed button off a white status bar, so a button that is just disabled
        // keeps the parent's colours.
        CVizoVisualManagerVS2010::GetSliderZoomButtonColors(pSlider, bHighlighted, bPressed, bDisabled, clrBorder,
                                                            clrFill);
        if ((bHighlighted || bPressed) && !bWhiteStatus)
            clrBorder = m_clrAccentText;
        return;
    }
    clrFill = gd.m_clrBarFace;
    clrBorder = bWhiteStatus ? RGB(255, 255, 255) : gd.m_clrBarText;
}

void CVizoVisualManagerVS2012::OnDrawRibbonSliderChannel(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect)
{
    if (IsReducedColorMode() || !pSlider) {
        CVizoVisualManagerVS2010::OnDrawRibbonSliderChannel(pDC, pSlider, rect);
        return;
    }
    // A slider on the quick access toolbar is drawn horizontally even if its style says vertical.
    // The thumb method uses the same test; if they differed, channel and thumb would point
    // different ways.
    const BOOL bVert = (pSlider->m_dwStyle & TBS_VERT) && !pSlider->IsQuickAccessToolbarMode();
    OnDrawSliderChannel(pDC, nullptr, bVert, rect, IsDrawOnGlass());
}

void CVizoVisualManagerVS2012::OnDrawRibbonSliderThumb(CDC* pDC, CVizoRibbonSlider* pSlider, CRect rect,
                                                       BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    if (IsReducedColorMode() || !pSlider) {
        CVizoVisualManagerVS2010::OnDrawRibbonSliderThumb(pDC, pSlider, rect, bHighlighted, bPressed, bDisabled);
        return;
    }
    const DWORD dwStyle = pSlider->m_dwStyle;
    const BOOL bVert = (dwStyle & TBS_VERT) && !pSlider->IsQuickAccessToolbarMode();
    // The trackbar style bits become two flags, one per side. With neither bit set, bLeftTop is
    // true and bOneSide false; TBS_LEFT alone gives the reverse; TBS_BOTH sets both.
    const BOOL bLeftTop = (dwStyle & TBS_BOTH) || !(dwStyle & TBS_LEFT);
    const BOOL bOneSide = (dwStyle & TBS_BOTH) || (dwStyle & TBS_LEFT);
    OnDrawSliderThumb(pDC, nullptr, rect, bHighlighted, bPressed, bDisabled, bVert, bLeftTop, bOneSide,
                      IsDrawOnGlass());
}

void CVizoVisualManagerVS2012::OnDrawRibbonProgressBar(CDC* pDC, CVizoRibbonProgressBar* pProgress, CRect rectWhole,
                                                       CRect rectFilled, BOOL bMarquee)
{
    if (IsReducedColorMode() || !pProgress) {
        CVizoVisualManagerVS2010::OnDrawRibbonProgressBar(pDC, pProgress, rectWhole, rectFilled, bMarquee);
        return;
    }
    // This member tells the shared drawing code that the bar sits on a ribbon status bar. It holds
    // for this one call and must be cleared on every way out, or later progress bars would be
    // drawn as if they were there too.
    m_bRibbonProgressBar = pProgress->m_pRibbonStatusBar != nullptr;
    const BOOL bVertical = pProgress->IsVertical() && !pProgress->IsQuickAccessToolbarMode();
    // When DrawProgressBar declines by returning false, the parent class draws the bar instead,
    // with the flag above still set.
    if (!DrawProgressBar(pDC, rectWhole, rectFilled, pProgress->IsInfiniteMode(), bVertical, pProgress->GetPos(),
                         pProgress->GetRangeMin(), pProgress->GetRangeMax()))
        CVizoVisualManagerVS2010::OnDrawRibbonProgressBar(pDC, pProgress, rectWhole, rectFilled, bMarquee);
    m_bRibbonProgressBar = FALSE;
}

int CVizoVisualManagerVS2012::OnFillRibbonPanelMenuWindowBackground(CDC* pDC, CVizoPopupMenuBar* pMenuBar, CRect rect)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::OnFillRibbonPanelMenuWindowBackground(pDC, pMenuBar, rect);
    if (pDC)
        pDC->FillRect(rect, &m_brWindow);
    return 1;
}

void CVizoVisualManagerVS2012::OnDrawRibbonSeparator(CDC* pDC, CVizoRibbonSeparator* pSeparator, CRect rect)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawRibbonSeparator(pDC, pSeparator, rect);
        return;
    }
    const int x = rect.CenterPoint().x;
    if (IsDrawOnGlass()) {
        // On glass the line goes through the drawing manager, which takes a colour, so
        // m_separatorColor stands in for the separator pen used below.
        CVizoDrawManager(*pDC).DrawLine(x, rect.top, x, rect.bottom - 1, m_separatorColor);
        return;
    }
    CPen* pOld = pDC->SelectObject(&m_separatorPen);
    pDC->MoveTo(x, rect.top);
    pDC->LineTo(x, rect.bottom - 1);
    pDC->SelectObject(pOld);
}

void CVizoVisualManagerVS2012::OnDrawRibbonColorPaletteBoxBorder(CDC* pDC, CVizoRibbonPaletteButton* pPalette,
                                                                 int nItem, CRect rect, BOOL bHighlighted,
                                                                 BOOL bChecked)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2010::OnDrawRibbonColorPaletteBoxBorder(pDC, pPalette, nItem, rect, bHighlighted,
                                                                   bChecked);
        return;
    }
    // Boxes in their normal state get no frame from this look.
    if (!bHighlighted && !bChecked)
        return;
    // Highlighted takes precedence when an item is both highlighted and checked.
    const COLORREF clrOuter = bHighlighted ? RGB(242, 148, 54) : RGB(239, 72, 16);
    pDC->Draw3dRect(rect, clrOuter, clrOuter);
    // The rectangle is a by-value copy, so shrinking it doesn't affect the caller. A 2 by 2 box
    // shrinks to nothing and gets the outer frame alone.
    rect.DeflateRect(1, 1);
    if (!rect.IsRectEmpty())
        pDC->Draw3dRect(rect, RGB(255, 226, 148), RGB(255, 226, 148));
}

int CVizoVisualManagerVS2012::OnDrawRibbonMinimizeButton(CDC* pDC, CVizoRibbonMinimizeButton* pButton,
                                                         BOOL bMinimized)
{
    if (IsReducedColorMode() || !pDC || !pButton)
        return CVizoVisualManagerVS2010::OnDrawRibbonMinimizeButton(pDC, pButton, bMinimized);
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    // Pressed counts just while the pointer is also on the button: drag off a pressed button and
    // its glyph returns to black.
    if (pButton->IsDisabled())
        state = CVizoMenuImages::ImageLtGray;
    else if (pButton->IsHighlighted() && pButton->IsPressed())
        state = m_bLightAccent ? CVizoMenuImages::ImageBlack2 : CVizoMenuImages::ImageWhite;
    else if (pButton->IsHighlighted())
        state = CVizoMenuImages::ImageBlack2;
    // The glyph shows what a click will do, not the current state: a minimized ribbon offers the
    // restore image.
    CVizoMenuImages::DrawCentered(pDC, bMinimized ? CVizoMenuImages::IdRestoreRibbon : CVizoMenuImages::IdMinimizeRibbon,
                                  pButton->GetRect(), state);
    return TRUE;
}

void CVizoVisualManagerVS2012::OnDrawRibbonPanelSeparator(CDC* pDC, CVizoRibbonPanel*, CRect rect, BOOL, BOOL)
{
    // In reduced colour modes no separator is drawn at all; the parent class is not called, unlike
    // in OnDrawRibbonSeparator.
    if (IsReducedColorMode() || !pDC)
        return;
    const int x = rect.CenterPoint().x;
    CPen* pOld = pDC->SelectObject(&m_separatorPen);
    pDC->MoveTo(x, rect.top);
    pDC->LineTo(x, rect.bottom);
    pDC->SelectObject(pOld);
}

void CVizoVisualManagerVS2012::OnFillRibbonMainTabArea(CDC* pDC, CVizoRibbonBar*, CRect rect, BOOL, BOOL)
{
    if (IsReducedColorMode() || !pDC)
        return;
    // Reuses the backstage pane's accent fill. The text colour it returns has no use here and is
    // dropped.
    OnFillRibbonBackstageLeftPane(pDC, rect);
}

// ---- ribbon getters ----

COLORREF CVizoVisualManagerVS2012::GetRibbonEditBackgroundColor(CVizoRibbonEdit* pEdit, BOOL bHighlighted, BOOL bDisabled)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetRibbonEditBackgroundColor(pEdit, bHighlighted, bDisabled);
    // Disabled is tested before read-only, so a box that is both gets the disabled field colour.
    // Highlighting doesn't change the background in this look.
    if (bDisabled)
        return m_clrComboFieldDisabled;
    if (pEdit && pEdit->IsBoxReadOnly())
        return m_clrRibbonCategoryBkgnd;
    return m_clrComboField;
}

COLORREF CVizoVisualManagerVS2012::GetRibbonEditTextColor(CVizoRibbonEdit* pEdit, BOOL bDisabled)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetRibbonEditTextColor(pEdit, bDisabled);
    if (bDisabled)
        return m_clrTextDisabled;
    // Just the dark theme needs its own colour for enabled text; the other styles keep the
    // parent's.
    if (IsDarkTheme())
        return VIZOGetGlobalData().m_clrBarText;
    return CVizoVisualManagerVS2010::GetRibbonEditTextColor(pEdit, bDisabled);
}

COLORREF CVizoVisualManagerVS2012::GetRibbonComboBoxTextColor(CVizoRibbonComboBox* pCombo, BOOL bDisabled,
                                                              BOOL bPromptShown)
{
    // The parent class handles prompt text and enabled boxes outside the dark theme. Past this
    // point the box is disabled or the theme is dark, which is why one choice is enough below.
    if (IsReducedColorMode() || bPromptShown || (!IsDarkTheme() && !bDisabled))
        return CVizoVisualManagerVS2010::GetRibbonComboBoxTextColor(pCombo, bDisabled, bPromptShown);
    return bDisabled ? m_clrTextDisabled : VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManagerVS2012::GetRibbonBarTextColor(BOOL bDisabled)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetRibbonBarTextColor(bDisabled);
    return bDisabled ? m_clrTextDisabled : VIZOGetGlobalData().m_clrBarText;
}

BOOL CVizoVisualManagerVS2012::IsRibbonImageWhiteDefault()
{
    if (IsReducedColorMode())
        return FALSE;
    // With a caption accent set, its lightness decides: a mid grey has a lightness of about 0.5
    // and gives white images, a pale grey of about 0.9 gives dark ones. Without it, the theme
    // accent's own brightness flag decides.
    if (m_clrCaptionAccent != kNoVsColor) {
        if (m_clrCaptionAccent == RGB(0, 0, 0))
            return TRUE;
        double h = 0, l = 0, s = 0;
        CVizoDrawManager::RGBtoHSL(m_clrCaptionAccent, h, s, l);
        return l < 0.7;
    }
    return !m_bLightAccent;
}

BOOL CVizoVisualManagerVS2012::IsRibbonQATImageWhite(CVizoBaseRibbonElement*)
{
    if (IsReducedColorMode())
        return FALSE;
    // Follows the text colour of the accent fill, so images on the quick access toolbar turn white
    // exactly when that text is light.
    return CVizoDrawManager::IsLightColor(GetRibbonBackstageLeftPaneTextColor());
}

BOOL CVizoVisualManagerVS2012::IsRibbonStatusBarImageWhite(CVizoBaseRibbonElement* pElement)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::IsRibbonStatusBarImageWhite(pElement);
    return IsRibbonImageWhiteDefault();
}

COLORREF CVizoVisualManagerVS2012::GetRibbonBackstageFormTextColor()
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetRibbonBackstageFormTextColor();
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManagerVS2012::GetRibbonBackstageBorderColor()
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetRibbonBackstageBorderColor();
    // The condition groups as (dark theme or accent not light). Just a light accent outside the
    // dark theme uses the accent text colour for the border.
    return IsDarkTheme() || !m_bLightAccent ? m_clrAccent : m_clrAccentText;
}

COLORREF CVizoVisualManagerVS2012::GetRibbonEditDefaultTextColor(CVizoBaseRibbonElement* pElement)
{
    // There is no reduced-colour fallback here. A null element counts as enabled and gets the
    // accent's contrast colour.
    return pElement && pElement->IsDisabled() ? RGB(192, 192, 192) : GetAccentContrastTextColor();
}

// ---- scroll, launch and drop-down glyphs; caption tabs ----

void CVizoVisualManagerVS2012::OnDrawRibbonCategoryScroll(CDC* pDC, CVizoDockingBarScrollButton* pButton)
{
    if (IsReducedColorMode() || !pDC || !pButton) {
        CVizoVisualManagerVS2010::OnDrawRibbonCategoryScroll(pDC, pButton);
        return;
    }
    // The reference is not const because FillRect needs a non-const pointer to the shared brush.
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const CRect rect = pButton->GetRect();
    if (rect.IsRectEmpty())
        return;
    const BOOL bHot = pButton->IsHighlighted();
    if (bHot)
        FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
    else
        pDC->FillRect(rect, &gd.m_brBarFace);
    // The start side turns round in a right-to-left layout.
    const BOOL bStart = gd.m_bIsRTL ? !pButton->m_bIsLeft : pButton->m_bIsLeft;
    // m_bAlternate switches from left and right arrows to up and down ones. In a right-to-left
    // layout a button with m_bIsLeft set is no longer the start side, so it shows the right arrow,
    // or the down arrow when alternate.
    int nImage = 0;
    if (bStart)
        nImage = pButton->m_bAlternate ? CVizoMenuImages::IdArrowUpLarge : CVizoMenuImages::IdArrowLeftLarge;
    else
        nImage = pButton->m_bAlternate ? CVizoMenuImages::IdArrowDownLarge : CVizoMenuImages::IdArrowRightLarge;
    CVizoMenuImages::DrawCentered(pDC, nImage, rect, CVizoMenuImages::ImageBlack);
    const COLORREF clrBorder = bHot ? m_clrAccentLight : m_menuBorderColor;
    // The frame comes last because the fill covers the whole rectangle, edges included.
    pDC->Draw3dRect(rect, clrBorder, clrBorder);
}

void CVizoVisualManagerVS2012::OnDrawRibbonLaunchButton(CDC* pDC, CVizoRibbonLaunchButton* pButton,
                                                        CVizoRibbonPanel* pPanel)
{
    if (IsReducedColorMode() || !pDC || !pButton) {
        CVizoVisualManagerVS2010::OnDrawRibbonLaunchButton(pDC, pButton, pPanel);
        return;
    }
    // Fill, glyph and border must come in this order, since the fill would cover the other two.
    // The text colour it returns is not used; the glyph's colour is worked out separately below.
    OnFillRibbonButton(pDC, pButton);
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    if (pButton->IsDisabled())
        state = IsDarkTheme() ? CVizoMenuImages::ImageDkGray : CVizoMenuImages::ImageLtGray;
    else if ((pButton->IsHighlighted() && pButton->IsPressed()) || pButton->IsDroppedDown())
        state = CVizoMenuImages::GetStateByColor(m_highlightPressedColor);
    else if (pButton->IsHighlighted())
        state = CVizoMenuImages::ImageBlack2;
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdLaunchArrow, pButton->GetRect(), state);
    OnDrawRibbonButtonBorder(pDC, pButton);
}

int CVizoVisualManagerVS2012::OnDrawRibbonDropDownGlyph(CDC* pDC, CVizoBaseRibbonElement* pElement, int nImageID,
                                                        CRect rect)
{
    if (IsReducedColorMode() || !pDC)
        return CVizoVisualManagerVS2010::OnDrawRibbonDropDownGlyph(pDC, pElement, nImageID, rect);
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    // Disabled is tested before white images, and white images before the pressed state, so the
    // first that applies sets the glyph. Menu elements skip the pressed case because
    // OnFillRibbonButton doesn't give menu rows the pressed fill.
    if (pElement && pElement->IsDisabled()) {
        state = IsDarkTheme() ? CVizoMenuImages::ImageDkGray : CVizoMenuImages::ImageLtGray;
    } else if (pElement && pElement->IsImageWhite()) {
        state = CVizoMenuImages::ImageWhite;
    } else if (pElement && !pElement->IsMenuMode() && (pElement->IsDroppedDown() || pElement->IsPressed())) {
        // A glyph that reads on the pressed fill.
        state = CVizoMenuImages::GetStateByColor(m_highlightPressedColor);
    }
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect, state);
    return 1;
}

COLORREF CVizoVisualManagerVS2012::GetRibbonCaptionMDITabBorderColor(CVizoRibbonCaptionMDITabsButton* pTab)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetRibbonCaptionMDITabBorderColor(pTab);
    // The highlight border needs an unchecked, highlighted tab for which
    // IsRibbonCaptionMDITabHighlighted also agrees. A null tab gets the separator colour, whereas
    // the fill and text methods hand it to the parent class.
    if (!pTab || pTab->IsChecked() || !pTab->IsHighlighted() || !IsRibbonCaptionMDITabHighlighted(pTab))
        return m_separatorColor;
    return m_highlightBorderColor;
}

COLORREF CVizoVisualManagerVS2012::GetRibbonCaptionMDITabFillColor(CVizoRibbonCaptionMDITabsButton* pTab)
{
    if (IsReducedColorMode() || !pTab)
        return CVizoVisualManagerVS2010::GetRibbonCaptionMDITabFillColor(pTab);
    // Checked is tested before highlighted here and in the text method, so the current tab doesn't
    // change when the pointer passes over it.
    if (pTab->IsChecked())
        return VIZOGetGlobalData().m_clrBarFace;
    if (pTab->IsHighlighted())
        return pTab->IsPressed() ? m_clrTabActive : m_clrTabHighlight;
    return kNoVsColor;
}

COLORREF CVizoVisualManagerVS2012::GetRibbonCaptionMDITabTextColor(CVizoRibbonCaptionMDITabsButton* pTab)
{
    if (IsReducedColorMode() || !pTab)
        return CVizoVisualManagerVS2010::GetRibbonCaptionMDITabTextColor(pTab);
    if (pTab->IsChecked())
        return m_clrAccentText;
    // The fill method is asked for the colour so that the text contrasts with the fill in use,
    // pressed or merely highlighted. An unchecked, highlighted tab has a real fill colour, so
    // kNoVsColor can't reach the contrast calculation.
    if (pTab->IsHighlighted())
        return CVizoDrawManager::GetContrastTextColor(GetRibbonCaptionMDITabFillColor(pTab));
    return kNoVsColor;
}

COLORREF CVizoVisualManagerVS2012::GetRibbonHyperlinkTextColor(CVizoRibbonHyperlink* pHyperlink)
{
    if (IsReducedColorMode() || !pHyperlink || pHyperlink->IsDisabled())
        return CVizoVisualManagerVS2010::GetRibbonHyperlinkTextColor(pHyperlink);
    const BOOL bHot = pHyperlink->IsHighlighted();
    // 1. In the ribbon's caption on light caption text.
    if (pHyperlink->IsCaptionElement()) {
        const COLORREF clrCaption = GetRibbonCaptionTextColor(pHyperlink->GetParentRibbonBar(), 0);
        // When the caption text is dark or has no set colour, the link falls through to the
        // general cases below instead of getting a caption colour.
        if (clrCaption != kNoVsColor && CVizoDrawManager::IsLightColor(clrCaption))
            return bHot ? CVizoDrawManager::ColorMakeDarker(m_clrAccentText, 0.1) : m_clrAccentText;
    }
    // 2. Black ribbon images on a dark accent: the parent's colours.
    if (!IsRibbonImageWhiteDefault() && !m_bLightAccent)
        return CVizoVisualManagerVS2010::GetRibbonHyperlinkTextColor(pHyperlink);
    // 3. On a ribbon status bar.
    if (pHyperlink->m_pRibbonStatusBar) {
        // A caption accent colours the link itself: its lightness is raised to 0.97 for a
        // near-white tint, and a hot link is 0.1 darker so that hovering shows.
        if (m_clrCaptionAccent != kNoVsColor) {
            const COLORREF c = CVizoDrawManager::ColorSetLightness(m_clrCaptionAccent, 0.97);
            return bHot ? CVizoDrawManager::ColorMakeDarker(c, 0.1) : c;
        }
        if (IsDarkTheme())
            return bHot ? m_highlightColor : m_clrAccentText;
        // Step 2 has already returned for dark images on an accent that isn't light. What passes
        // this test by is therefore dark images on a light accent, and the last line of this block
        // serves that case.
        if (IsRibbonImageWhiteDefault() || !m_bLightAccent)
            return bHot ? m_clrAccentHighlight : m_highlightColor;
        return bHot ? m_clrAccentText : CVizoDrawManager::ColorMakeDarker(m_clrAccentText, 0.1);
    }
    // 4. Elsewhere.
    if (IsDarkTheme())
        return bHot ? m_clrAccent : m_clrAccentText;
    return bHot ? m_clrAccentText : m_clrAccentLight;
}

void CVizoVisualManagerVS2012::OnDrawRibbonDefaultPaneButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    if (IsReducedColorMode() || !pDC || !pButton) {
        CVizoVisualManagerVS2010::OnDrawRibbonDefaultPaneButton(pDC, pButton);
        return;
    }
    // On the quick access toolbar or in a menu the button is drawn like any other ribbon button,
    // without the framed image box.
    if (pButton->IsQuickAccessToolbarMode() || pButton->IsMenuMode()) {
        OnFillRibbonButton(pDC, pButton);
        OnDrawRibbonDefaultPaneButtonContext(pDC, pButton);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bDark = m_Style == VS2012_Dark;
    // The dark style starts from the bar's light colour and the others from its shadow colour.
    // Dropped-down uses this colour as it is; highlighted or focused scales it to 103 percent, a
    // small step that tells the two apart.
    const COLORREF clrBase = bDark ? gd.m_clrBarLight : gd.m_clrBarShadow;
    const CRect rect = pButton->GetRect();
    if (!rect.IsRectEmpty()) {
        // Dropped-down is tested first, so an open panel button keeps its fill when the pointer
        // moves over it. An idle button gets no fill here, just the image box.
        if (pButton->IsDroppedDown())
            pDC->FillSolidRect(rect, clrBase);
        else if (pButton->IsHighlighted() || pButton->IsFocused())
            pDC->FillSolidRect(rect, CVizoDrawManager::ScaleColorPercent(clrBase, 103));
    }
    // The collapsed panel's image sits in a small framed box near the top.
    const CSize sizeImage = pButton->GetImageSize(CVizoBaseRibbonElement::RibbonImageSmall);
    // For a 16 by 16 image centred at x = 50, the image area is 42 to 58, starting 10 pixels below
    // the top. Inflating by 5 gives a 26 by 26 box from 37 to 63, starting 5 pixels below the top.
    CRect rectFrame(CPoint(rect.CenterPoint().x - sizeImage.cx / 2, rect.top + 10), sizeImage);
    rectFrame.InflateRect(5, 5);
    pDC->FillRect(rectFrame, &gd.m_brBarFace);
    // Just the dark style changes the frame colour on hover or when dropped down; the other styles
    // keep the menu border colour in all states.
    const BOOL bAccentFrame = bDark && (pButton->IsHighlighted() || pButton->IsDroppedDown());
    const COLORREF clrFrame = bAccentFrame ? m_clrAccentText : m_menuBorderColor;
    pDC->Draw3dRect(rectFrame, clrFrame, clrFrame);
    // Called last because the box has just been filled and would cover anything drawn there
    // earlier.
    OnDrawRibbonDefaultPaneButtonContext(pDC, pButton);
}
