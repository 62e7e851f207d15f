// The VS2012 family's menus and toolbars: flat bars in the bar face, flat
// hot and pressed fills in the model's highlight colours, accent-framed
// checked buttons, dotted grippers and the small menu metrics.
#include "VizoVisualManagerVS2019.h"

#include "VizoAutoHideDockBar.h"
#include "VizoAutoHideToolBar.h"
#include "VizoCalculator.h"
#include "VizoCalendarBar.h"
#include "VizoCaptionBar.h"
#include "VizoColorBar.h"
#include "VizoCustomizeButton.h"
#include "VizoCustomizeMenuButton.h"
#include "VizoDockBarRow.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuBar.h"
#include "VizoMenuImages.h"
#include "VizoOutlookBarPane.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoReBar.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCaptionMDITabs.h"
#include "VizoRibbonFrameCaptionBar.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonStatusBar.h"
#include "VizoStatusBar.h"
#include "VizoTasksPane.h"
#include "VizoToolBox.h"
#include "VizoToolBoxPage.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarMenuButton.h"

#include "DC.h"
#include "Pen.h"

#include <algorithm>

namespace {

// As a fill or line argument to the draw manager it leaves that part undrawn, and as a stored
// colour it means that none is set. RGB() cannot produce it, since its top byte is not zero.
constexpr COLORREF kMenuNone = static_cast<COLORREF>(-1);
// These bits sit in the high word of a button's m_nStyle, above the style flags in the low word:
// 0x10000 is 1 shifted left by 16.
constexpr UINT kMenuChecked = 0x10000;  // TBBS_CHECKED
constexpr UINT kMenuPressed = 0x20000;  // TBBS_PRESSED
constexpr UINT kMenuDisabled = 0x40000; // TBBS_DISABLED

CWnd* Vs12ParentOf(const CVizoToolbarButton* pButton)
{
    return pButton ? pButton->GetParentWnd() : nullptr;
}

// Classes derived from pClass match too, because IsKindOf() walks up the class chain. A null
// button or one without a parent window answers FALSE.
BOOL IsVs12On(const CVizoToolbarButton* pButton, CRuntimeClass* pClass)
{
    CWnd* pParent = Vs12ParentOf(pButton);
    return pParent && pParent->IsKindOf(pClass);
}

BOOL IsVs12OnDialogBar(const CVizoToolbarButton* pButton)
{
    CWnd* pParent = Vs12ParentOf(pButton);
    // The cast relies on the IsKindOf() test before it; short-circuit evaluation keeps it from
    // being applied to a parent of another class.
    return pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar)) &&
           static_cast<CVizoBaseControlBar*>(pParent)->IsDialogControl();
}

// Such a button gets no fill and no border, and it has its own text colours. All three methods ask
// this one test, so they agree on which buttons are meant.
BOOL IsVs12NavNoTarget(CVizoToolbarButton* pButton)
{
    return pButton && pButton->IsNavigationButton() && !pButton->GetNavigationTarget();
}

BOOL IsVs12Customizing()
{
    return CVizoToolBar::IsCustomizeMode();
}

void Vs12FrameRect(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // Plain GDI drawing does not set the alpha channel that a glass surface is composed with, so
    // on glass the frame goes through the draw manager. The missing fill colour leaves the inside
    // untouched.
    if (CVizoVisualManager::IsDrawOnGlass()) {
        CVizoDrawManager dm(*pDC);
        dm.DrawRect(rect, kMenuNone, clr);
    } else {
        pDC->Draw3dRect(rect, clr, clr);
    }
}

} // namespace

// The dotted strip, in the given dot and background colours. Answers
// nothing; the colours of the DC are restored.
void CVizoVisualManagerVS2012::DrawGripperDots(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar,
                                               COLORREF clrDots, COLORREF clrBack)
{
    if (!pDC || rect.Width() < 2 || rect.Height() < 2)
        return;
    const BOOL bToolBar = pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBar));
    CRect rectStrip = rect;
    BOOL bVertStrip = FALSE;
    // A horizontal toolbar has its gripper at one end, so the strip runs downwards: five pixels
    // wide around the centre and two pixels short at top and bottom. A vertical toolbar gets the
    // same strip turned on its side.
    if (bToolBar && bHorizontal) {
        const int xCentre = rect.CenterPoint().x;
        rectStrip = CRect(xCentre - 1, rect.top + 2, xCentre + 4, rect.bottom - 2);
        bVertStrip = TRUE;
    } else if (bToolBar) {
        const int yCentre = rect.CenterPoint().y;
        rectStrip = CRect(rect.left + 2, yCentre - 1, rect.right - 2, yCentre + 4);
    } else {
        // For other bars, or none at all, the strip is five pixels high and runs the full width,
        // whatever bHorizontal says.
        const int yCentre = rect.CenterPoint().y;
        rectStrip = CRect(rect.left, yCentre - 2, rect.right, yCentre + 3);
    }
    // The dots end symmetrically: trim the strip to a length of 4n + 1.
    const int nLength = bVertStrip ? rectStrip.Height() : rectStrip.Width();
    // A toolbar gripper four pixels long or less has nothing left after the two-pixel margins, so
    // it is skipped.
    if (nLength <= 0)
        return;
    const int r = nLength % 4;
    if (r != 1) {
        // m is the number of pixels to drop, split between the two ends with the odd one taken
        // from the far end. A length of 16 gives r = 0 and m = 3, so one pixel goes at the start
        // and two at the end, leaving 13 = 4 * 3 + 1.
        const int m = (r + 3) % 4;
        if (bVertStrip) {
            rectStrip.top += m / 2;
            rectStrip.bottom -= m - m / 2;
        } else {
            rectStrip.left += m / 2;
            rectStrip.right -= m - m / 2;
        }
    }
    if (rectStrip.IsRectEmpty())
        return;
    // A monochrome pattern brush takes its two colours from the DC's text and background colours,
    // so both must be set before the fill.
    const COLORREF clrOldText = pDC->SetTextColor(clrDots);
    const COLORREF clrOldBk = pDC->SetBkColor(clrBack);
    // The brush origin follows the strip's corner, so the dots start at the same place in the
    // strip wherever the bar lies. Without it the pattern would shift as the bar moves, and the
    // symmetric trimming would be lost.
    const CPoint ptOldOrg = pDC->SetBrushOrg(rectStrip.left % 4, rectStrip.top % 4);
    CBrush& br = bToolBar && bHorizontal ? m_gripperRowsBrush : m_gripperColumnsBrush;
    // If the pattern brush was not created, the strip is painted in the plain background colour,
    // without dots.
    if (br.GetSafeHandle())
        pDC->FillRect(rectStrip, &br);
    else
        pDC->FillSolidRect(rectStrip, clrBack);
    pDC->SetBrushOrg(ptOldOrg.x, ptOldOrg.y);
    pDC->SetBkColor(clrOldBk);
    pDC->SetTextColor(clrOldText);
}

// ---- overrides, in slot order ----

BOOL CVizoVisualManagerVS2012::IsBarTopBorderDrawn()
{
    return TRUE;
}

BOOL CVizoVisualManagerVS2012::IsRibbonMainButtonFilled()
{
    return TRUE;
}

COLORREF CVizoVisualManagerVS2012::GetCaptionAreaColor()
{
    return static_cast<COLORREF>(-1);
}

// The bar's frame has a ribbon caption bar that shows the MDI tabs.
BOOL CVizoVisualManagerVS2012::CaptionShowsMDITabs(CWnd* pBar)
{
    // A bar without a window has no frame to look at and answers FALSE, as does a bar outside any
    // frame.
    CWnd* pFrame = pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar->GetParentFrame() : nullptr;
    if (pFrame == nullptr)
        return FALSE;
    for (HWND h = ::GetWindow(pFrame->GetSafeHwnd(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // FromHandlePermanent() returns null for child windows that have no permanent C++ object
        // instead of making a temporary one, and the downcast passes that null on. Just the
        // frame's direct children are searched.
        auto* pCaption = DYNAMIC_DOWNCAST(CVizoRibbonFrameCaptionBar, CWnd::FromHandlePermanent(h));
        if (pCaption != nullptr && pCaption->IsCaptionMDITabsVisible())
            return TRUE;
    }
    return FALSE;
}

void CVizoVisualManagerVS2012::OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip,
                                                   BOOL bNonClient)
{
    // The checks that follow run from special bars to general ones and the first match paints and
    // returns, so their order decides which fill a bar gets. Moving the dialog or toolbar test up
    // would take over bars that have their own branch.
    if (IsReducedColorMode() || !pDC || !pBar) {
        CVizoVisualManagerXP::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pBar->IsOnGlass()) {
        // Glass shows through where the surface is black with zero alpha, which is what a plain
        // GDI black fill leaves. This comes before the class tests so that no opaque brush covers
        // it.
        pDC->FillSolidRect(rectArea, RGB(0, 0, 0));
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoStatusBar)) || pBar->IsKindOf(RUNTIME_CLASS(CVizoRibbonStatusBar))) {
        pDC->FillRect(rectArea, &m_brStatusBar);
        return;
    }
    // An empty clip rectangle is taken to mean the whole bar. The branches below that fill
    // rectClip would otherwise paint nothing.
    if (rectClip.IsRectEmpty())
        rectClip = rectArea;
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoRibbonBar))) {
        auto* pRibbon = static_cast<CVizoRibbonBar*>(pBar);
        // If neither inner test holds, the ribbon goes on to the caption-tab check and then to the
        // general tests, so it can still end with the plain bar face.
        if (IsRibbonBackstageWhite()) {
            if (pRibbon->m_pBackstageView && IsRibbonMinimizedTextTabs()) {
                pDC->FillRect(rectClip, &m_brToolbarEdit);
                return;
            }
            if (pRibbon->IsDialogControl()) {
                pDC->FillRect(rectClip, &GetDialogBackgroundBrush(pBar));
                return;
            }
        }
        CVizoRibbonCaptionMDITabs* pTabs = pRibbon->GetCaptionMDITabs();
        if (pTabs && !pTabs->GetRect().IsRectEmpty()) {
            pDC->FillRect(rectClip, &m_brDialogBackground);
            return;
        }
    }
    CWnd* pParent = pBar->GetParent();
    // Both the rebar itself and a bar placed directly inside one are painted as a rebar pane, so
    // that the two surfaces match.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoReBar)) || (pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoReBar)))) {
        FillRebarPane(pDC, pBar, rectArea);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoColorBar)) || pBar->IsKindOf(RUNTIME_CLASS(CVizoCalculator))) {
        // Dialog use is tested first, then a ribbon popup, then the blue style. A colour bar or
        // calculator in another style falls through to the general fills.
        if (pBar->IsDialogControl()) {
            pDC->FillRect(rectClip, &gd.m_brBtnFace);
            return;
        }
        // Inside a ribbon popup it sits on the popup's own face.
        if (CWnd* pPopup = pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CVizoRibbonPanelMenu)) ? pParent : nullptr) {
            pDC->FillRect(rectClip, &GetDialogBackgroundBrush(pPopup));
            return;
        }
        if (m_Style == VS2012_Blue) {
            pDC->FillRect(rectClip, &m_brDialogBackground);
            return;
        }
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoCalendarBar)) && m_Style == VS2012_Blue) {
        pDC->FillRect(rectClip, &m_brDialogBackground);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar))) {
        if (m_Style == VS2012_Blue)
            CVizoVisualManagerVS2010::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        else
            pDC->FillRect(rectArea, &m_barBackBrush);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoCaptionBar))) {
        if (m_Style == VS2012_Blue) {
            CVizoVisualManagerVS2010::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
            return;
        }
        const COLORREF clrOwn = static_cast<CVizoCaptionBar*>(pBar)->m_clrBarBackground;
        // A caption bar may carry its own background colour, which wins over the theme unless it
        // is -1. The blue style has already returned, so there the choice is left to the 2010
        // manager.
        if (clrOwn != kMenuNone)
            pDC->FillSolidRect(rectClip, clrOwn);
        else
            pDC->FillRect(rectClip, &gd.m_brBarFace);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBoxEx)) || pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBoxPage)) ||
        pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBox))) {
        pDC->FillRect(rectClip, &m_brWindow);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoOutlookBarPane))) {
        pDC->FillSolidRect(rectClip, gd.m_clrBarLight);
        return;
    }
    if (pBar->IsDialogControl()) {
        pDC->FillRect(rectClip, &gd.m_brBtnFace);
        return;
    }
    // Auto-hide bars leave for the 2010 manager in the blue style alone; in the other styles they
    // take the common fill below.
    if (m_Style == VS2012_Blue &&
        (pBar->IsKindOf(RUNTIME_CLASS(CVizoAutoHideDockBar)) || pBar->IsKindOf(RUNTIME_CLASS(CVizoAutoHideToolBar)))) {
        CVizoVisualManagerVS2010::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    const BOOL bMenuBar = pBar->IsKindOf(RUNTIME_CLASS(CVizoMenuBar));
    // Menu bars are excluded by name, so they keep the bar face even if they pass the toolbar
    // class test as well. Toolbars use their own face colour when it differs from the bar face.
    if (!bMenuBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBar)) && m_clrFaceStart != gd.m_clrBarFace)
        pDC->FillSolidRect(rectArea, m_clrFaceStart);
    else
        pDC->FillRect(rectArea, &gd.m_brBarFace);

    // A menu bar in the first dock row at the top gets a line under the
    // caption, unless the caption shows MDI tabs (they end in their own).
    if (bMenuBar && bNonClient && IsThemedFrameNonClient() && (pBar->GetCurrentAlignment() & CBRS_VIZO_ALIGN_TOP) &&
        IsBarTopBorderDrawn() && pBar->GetDockBarRow() != nullptr && pBar->GetDockBarRow()->GetRowOffset() == 0 &&
        pBar->IsDocked() && !CaptionShowsMDITabs(pBar))
        pDC->FillSolidRect(rectArea.left, rectArea.top, rectArea.Width(), 1, gd.m_clrBarShadow);
    if (m_clrToolBarBorder != kMenuNone && bNonClient && !bMenuBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBar)) &&
        pBar->GetSafeHwnd() && pBar->IsDocked()) {
        CRect rect = rectArea;
        // A negative inflate shrinks the rectangle: the border sits one pixel in from the left and
        // right edges and on the edge at top and bottom. It is drawn after the fill and needs a
        // docked toolbar in the non-client pass.
        rect.InflateRect(-1, 0);
        pDC->Draw3dRect(rect, m_clrToolBarBorder, m_clrToolBarBorder);
    }
}

void CVizoVisualManagerVS2012::OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect)
{
    CVizoToolbarMenuButton* pParentButton = pMenu ? pMenu->GetParentButton() : nullptr;
    CWnd* pBar = pParentButton ? pParentButton->GetParentWnd() : nullptr;
    const BOOL bJoinable = pBar && (pBar->IsKindOf(RUNTIME_CLASS(CVizoMenuBar)) || pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar)));
    // The flag is a member, not an argument, so it is switched off just for the base call and then
    // put back. A return added in between would leave later menus unjoined from their buttons. A
    // null menu or a menu without a parent button counts as not joinable.
    const BOOL bSaved = m_connectMenuToButton;
    if (!bJoinable)
        m_connectMenuToButton = FALSE;
    CVizoVisualManagerVS2010::OnDrawMenuBorder(pDC, pMenu, rect);
    m_connectMenuToButton = bSaved;
}

void CVizoVisualManagerVS2012::OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar)
{
    if (IsReducedColorMode()) {
        CVizoVisualManager2003::OnDrawBarGripper(pDC, rect, bHorizontal, pBar);
        return;
    }
    // One field holds both gripper colours in the model and ends up as the
    // bar face (the background); the dots take the set-up's dot colour, or
    // they would vanish into the background.
    const COLORREF clrDots = m_Style == VS2012_Dark ? RGB(90, 91, 93) : RGB(70, 70, 74);
    // DrawGripperDots() turns away a null DC or a rectangle too small to hold dots, so neither is
    // checked here.
    DrawGripperDots(pDC, rect, bHorizontal, pBar, clrDots, m_clrGripper);
}

void CVizoVisualManagerVS2012::OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal)
{
    if (IsReducedColorMode() || !pDC || !pBar) {
        CVizoVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bHorizontal);
        return;
    }
    // A ribbon status bar shows no separators at all; the other bars use the XP drawing.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoRibbonStatusBar)))
        return;
    CVizoVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bHorizontal);
}

void CVizoVisualManagerVS2012::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bActive)
{
    if (!pDC || rect.IsRectEmpty())
        return;
    // The Office 2003 tear-off fill.
    pDC->FillRect(rect, &m_barBackBrush);
    const int nInsetX = CVizoGlobalUtils::ScaleByDPI(2);
    const int nInsetY = CVizoGlobalUtils::ScaleByDPI(3);
    // Each dot cell is as wide as the caption is high, less four pixels before scaling. A caption
    // too low for that keeps just its fill.
    const int cxDot = rect.Height() - 2 * CVizoGlobalUtils::ScaleByDPI(2);
    if (cxDot <= 0)
        return;
    const COLORREF clr = bActive ? m_clrAccent : VIZOGetGlobalData().m_clrBarText;
    CVizoDrawManager dm(*pDC);
    const int xCentre = rect.CenterPoint().x;
    // Three cells are laid out with a gap of one cell between them. With a centre at 100 and cxDot
    // = 6, x takes 82, 94 and 106, and 118 ends the loop.
    for (int x = xCentre - 3 * cxDot; x < xCentre + 3 * cxDot; x += 2 * cxDot) {
        CRect rectDot(x, rect.top, x + cxDot, rect.bottom);
        // The insets shrink each cell to the visible ellipse: at 100% scaling a cell 6 wide and 10
        // high leaves a dot of 2 by 4. A cell that shrinks to nothing is skipped.
        rectDot.DeflateRect(nInsetX, nInsetY);
        if (!rectDot.IsRectEmpty())
            dm.DrawEllipse(rectDot, clr, clr);
    }
}

void CVizoVisualManagerVS2012::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nSide)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerXP::OnDrawMenuResizeBar(pDC, rect, nSide);
        return;
    }
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    // The gripper is drawn over the fresh fill, in the text colour on the dark theme and in the
    // menu border colour elsewhere.
    OnDrawResizeGripper(pDC, rect, nSide, m_Style == VS2012_Dark ? VIZOGetGlobalData().m_clrBarText : m_menuBorderColor);
}

void CVizoVisualManagerVS2012::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bScrollDown, BOOL bHighlighted)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerXP::OnDrawMenuScrollButton(pDC, rect, bScrollDown, bHighlighted);
        return;
    }
    // The button grows upwards by one pixel. The rectangle is a copy, so the caller's layout does
    // not change.
    rect.top--;
    pDC->FillRect(rect, bHighlighted ? &m_highlightBrush : &VIZOGetGlobalData().m_brBarFace);
    // The arrow's image state is derived from the colour behind it, so clrBack has to follow the
    // same condition as the fill above.
    const COLORREF clrBack = bHighlighted ? m_highlightColor : VIZOGetGlobalData().m_clrBarFace;
    CVizoMenuImages::DrawCentered(pDC, bScrollDown ? CVizoMenuImages::IdArrowDown : CVizoMenuImages::IdArrowUp, rect,
                                  CVizoMenuImages::GetStateByColor(clrBack));
}

// The brush comes back as a reference to a member, so the caller must not delete it, while the
// text and background colours come back through the arguments. In reduced colours the 2010 manager
// supplies all three.
CBrush& CVizoVisualManagerVS2012::GetToolbarEditColors(CVizoToolbarButton* pButton, COLORREF& clrText,
                                                       COLORREF& clrBackground)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetToolbarEditColors(pButton, clrText, clrBackground);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pButton && (pButton->m_nStyle & kMenuDisabled)) {
        clrText = m_clrTextDisabled;
        clrBackground = gd.m_clrBarText;
        return gd.m_brBarFace;
    }
    clrText = gd.m_clrBarText;
    clrBackground = m_clrComboField;
    return m_menuBackBrush;
}

void CVizoVisualManagerVS2012::OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (IsReducedColorMode() || !pDC || !pButton) {
        CVizoVisualManagerVS2010::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // (1)
    if (IsVs12NavNoTarget(pButton))
        return;
    // (2)
    if (m_Style == VS2012_Dark && IsVs12OnDialogBar(pButton)) {
        if (state == 0)
            return;
        CVizoGlobalData& gd = VIZOGetGlobalData();
        CVizoDrawManager dm(*pDC);
        // A dark theme still draws buttons on a dialog bar in the button colours. Fill and outline
        // are painted in one call, which is why OnDrawButtonBorder() skips these same buttons.
        if (state == 2)
            dm.DrawRect(rect, gd.m_clrBtnLight, gd.m_clrBtnShadow);
        else
            dm.DrawRect(rect, gd.m_clrBtnFace, gd.m_clrBtnDkShadow);
        return;
    }
    // (3)
    if (m_Style == VS2012_Blue && state == 2 && (pButton->m_nStyle & kMenuChecked)) {
        // A checked button in state 2 gets a lightened highlight, so that it differs from a
        // checked button in another state. The return keeps the XP fill below from painting over
        // it.
        pDC->FillSolidRect(rect, CVizoDrawManager::ColorMakeLighter(m_highlightColor, 0.12));
        return;
    }
    // (4)
    if (pButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton)) && state == 0 && m_clrCustomizeButton != kMenuNone)
        pDC->FillSolidRect(rect, m_clrCustomizeButton);
    // (5)
    auto* pMenuButton = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pButton);
    // An open menu button has three looks: on a menu bar it joins its popup, on a popup menu bar
    // it is left to the XP drawing, and elsewhere it gets the pressed fill.
    if (pMenuButton && pMenuButton->IsDroppedDown() && !IsVs12On(pButton, RUNTIME_CLASS(CVizoPopupMenuBar))) {
        if (IsVs12On(pButton, RUNTIME_CLASS(CVizoMenuBar))) {
            CRect rectInner = rect;
            CVizoPopupMenu* pPopup = pMenuButton->GetPopupMenu();
            const int nDirection = pPopup ? pPopup->GetDropDirection() : 0;
            // The inner rectangle starts one pixel inside the frame on all sides, then the side
            // given by the drop direction is pushed back out. For a button of (0, 0, 50, 20) and
            // direction 1 it ends as (1, 1, 49, 20).
            rectInner.DeflateRect(1, 1);
            switch (nDirection) {
            case 1: rectInner.bottom = rect.bottom; break;
            case 2: rectInner.top = rect.top; break;
            case 3: rectInner.right = rect.right; break;
            case 4: rectInner.left = rect.left; break;
            default: break;
            }
            if (IsDrawOnGlass()) {
                CVizoDrawManager dm(*pDC);
                dm.DrawRect(rect, kMenuNone, m_clrPaleFace);
                dm.DrawRect(rectInner, m_barBackColor, kMenuNone);
            } else {
                // The frame must come before the fill: the inner rectangle then covers the frame
                // line on the side of the popup, and button and menu look like one shape.
                pDC->Draw3dRect(rect, m_menuBorderColor, m_menuBorderColor);
                pDC->FillRect(rectInner, &m_barBackBrush);
            }
        } else {
            // Outside a menu bar the pressed fill leaves one pixel free at the left and right, so
            // that neighbouring buttons do not touch.
            rect.DeflateRect(1, 0);
            if (IsDrawOnGlass()) {
                CVizoDrawManager dm(*pDC);
                dm.DrawRect(rect, m_highlightPressedColor, kMenuNone);
            } else {
                pDC->FillRect(rect, &m_highlightPressedBrush);
            }
        }
        return;
    }
    // (6)
    CVizoVisualManagerXP::OnFillButtonInterior(pDC, pButton, rect, state);
}

void CVizoVisualManagerVS2012::OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (IsReducedColorMode() || !pDC || !pButton) {
        CVizoVisualManagerVS2010::OnDrawButtonBorder(pDC, pButton, rect, state);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    // 1. and 2.
    if (IsVs12NavNoTarget(pButton) || (m_Style == VS2012_Dark && IsVs12OnDialogBar(pButton)))
        return;
    // 3.
    const BOOL bChecked = (pButton->m_nStyle & kMenuChecked) != 0;
    const BOOL bDisabled = (pButton->m_nStyle & kMenuDisabled) != 0;
    // A disabled checked button is framed in grey, except while customizing, when it looks
    // enabled.
    const COLORREF clrChecked = bDisabled && !IsVs12Customizing()
                                    ? VIZOGetGlobalData().m_clrBarShadow
                                    : (m_Style == VS2012_Blue ? m_highlightBorderColor : m_clrAccentHighlight);
    COLORREF clr = kMenuNone;
    // In the blue style a button in a non-zero state is framed whether checked or not, and this
    // overrides the grey of a disabled one. An open button keeps its frame only if it is checked,
    // and the customize button gets none.
    if (m_Style == VS2012_Blue && state != 0) {
        if (pButton->IsDroppedDown())
            clr = bChecked ? clrChecked : kMenuNone;
        else if (!pButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton)))
            clr = m_highlightBorderColor;
    } else if (bChecked) {
        // In the remaining cases the checked bit alone decides; an unchecked button leaves clr at
        // -1 and no frame is drawn.
        clr = clrChecked;
    }
    // 4.
    if (clr != kMenuNone)
        Vs12FrameRect(pDC, rect, clr);
}

void CVizoVisualManagerVS2012::OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect)
{
    if (IsReducedColorMode() || !pDC || !pButton) {
        CVizoVisualManagerVS2010::OnHighlightMenuItem(pDC, pButton, rect);
        return;
    }
    // A disabled item under the pointer gets an outline without a fill, and the DC's text colour
    // stays as it was.
    if (pButton->m_nStyle & kMenuDisabled) {
        rect.DeflateRect(1, 0);
        pDC->Draw3dRect(rect, m_menuSeparatorColor, m_menuSeparatorColor);
        return;
    }
    rect.DeflateRect(2, 0);
    // The address of m_highlightBrush matters here: outside the blue style FillAreaWithBrush()
    // compares pointers to choose a colour, so a copy of the brush would paint nothing.
    FillAreaWithBrush(pDC, rect, &m_highlightBrush, pButton);
    // The DC keeps this text colour after the call, so text drawn next without a colour of its own
    // matches the highlight.
    pDC->SetTextColor(GetHighlightedMenuItemTextColor(pButton));
}

COLORREF CVizoVisualManagerVS2012::GetMenuItemTextColor(CVizoToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetMenuItemTextColor(pButton, bHighlighted, bDisabled);
    return bDisabled ? m_clrTextDisabled : VIZOGetGlobalData().m_clrBarText;
}

int CVizoVisualManagerVS2012::GetMenuArrowImageState(CVizoToolbarMenuButton* pButton, BOOL bFlag)
{
    CWnd* pParent = Vs12ParentOf(pButton);
    const BOOL bBlack = pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar)) &&
                        static_cast<CVizoBaseControlBar*>(pParent)->IsOnGlass();
    // Buttons on glass, the blue style and a null button leave the arrow to the 2003 manager.
    if (IsReducedColorMode() || m_Style == VS2012_Blue || !pButton || bBlack)
        return CVizoVisualManager2003::GetMenuArrowImageState(pButton, bFlag);
    if (pButton->m_nStyle & kMenuDisabled)
        return CVizoMenuImages::ImageLtGray;
    // The arrow of an open button lies on the accent-coloured pressed fill, so the lightness of
    // the accent decides between black and white and the theme does not.
    if (pButton->IsDroppedDown())
        return m_bLightAccent ? CVizoMenuImages::ImageBlack : CVizoMenuImages::ImageWhite;
    return m_Style == VS2012_Dark ? CVizoMenuImages::ImageWhite : CVizoMenuImages::ImageBlack;
}

void CVizoVisualManagerVS2012::OnFillMenuItemRun(CDC* pDC, CRect rect)
{
    if (IsReducedColorMode() || m_Style == VS2012_Blue || !pDC) {
        CVizoVisualManagerVS2008::OnFillMenuItemRun(pDC, rect);
        return;
    }
    rect.left--;
    // The incoming right edge is dropped: the run is as wide as the image column, not the item.
    // With a left edge of 10, images 16 wide and a margin of 3, left becomes 9 and right 9 + 16 +
    // 6 + 2 = 33.
    rect.right = rect.left + CVizoMenuImages::GetImageSize().cx + 2 * GetMenuImageMargin() + 2;
    pDC->FillRect(rect, &m_highlightBrush);
}

void CVizoVisualManagerVS2012::OnFillMenuImageInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (!pDC || !pButton)
        return;
    if (IsReducedColorMode()) {
        CVizoVisualManagerVS2010::OnFillMenuImageInterior(pDC, pButton, rect, state);
        return;
    }
    // Outside the blue style a checked item's image gets no fill here and is marked by its border
    // alone. Blue items reuse the button fill, provided they draw an image.
    if (m_Style == VS2012_Blue && (pButton->m_nStyle & kMenuChecked) && pButton->IsDrawImage() &&
        !pButton->IsKindOf(RUNTIME_CLASS(CVizoCustomizeMenuButton)))
        OnFillButtonInterior(pDC, pButton, rect, state);
}

void CVizoVisualManagerVS2012::OnDrawMenuImageBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (IsReducedColorMode()) {
        // In reduced colours the image is framed like a toolbar button, and OnDrawButtonBorder()
        // deals with a null DC or button itself.
        OnDrawButtonBorder(pDC, pButton, rect, state);
        return;
    }
    // A frame needs two pixels each way.
    if (!pDC || !pButton || !(pButton->m_nStyle & kMenuChecked) || rect.Width() < 2 || rect.Height() < 2)
        return;
    const BOOL bDark = m_Style == VS2012_Dark;
    const BOOL bNoImage = !pButton->IsDrawImage() || pButton->IsKindOf(RUNTIME_CLASS(CVizoCustomizeMenuButton));
    COLORREF clr;
    BOOL bDouble = FALSE;
    // Disabled is tested before the missing image, so a disabled item gets a single grey frame
    // even when it has no image.
    if ((pButton->m_nStyle & kMenuDisabled) && !IsVs12Customizing()) {
        clr = VIZOGetGlobalData().m_clrBarShadow;
    } else if (bNoImage) {
        // The 0x800000 style bit picks the stronger of two greys: 241 instead of 153 on the dark
        // theme, 30 instead of 113 on the others.
        if (pButton->m_nStyle & 0x800000)
            clr = bDark ? RGB(241, 241, 241) : RGB(30, 30, 30);
        else
            clr = bDark ? RGB(153, 153, 153) : RGB(113, 113, 113);
        bDouble = TRUE;
    } else {
        clr = m_Style == VS2012_Blue ? m_highlightBorderColor : m_highlightPressedColor;
    }
    if (bDouble) {
        // The thick frame is two nested one-pixel frames around a box made one pixel taller. A box
        // of 10 by 10 gives an outer frame of 10 by 11 and an inner one of 8 by 9.
        rect.bottom++;
        pDC->Draw3dRect(rect, clr, clr);
        rect.DeflateRect(1, 1);
    }
    if (!rect.IsRectEmpty())
        pDC->Draw3dRect(rect, clr, clr);
}

void CVizoVisualManagerVS2012::OnDrawMenuCheck(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted,
                                               BOOL bRadio)
{
    if (IsReducedColorMode() || !pDC || !pButton) {
        CVizoVisualManager::OnDrawMenuCheck(pDC, pButton, rect, bHighlighted, bRadio);
        return;
    }
    rect.DeflateRect(0, 1);
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageGray;
    // Disabled wins over highlighted, so a disabled check mark stays light grey under the pointer.
    if (pButton->m_nStyle & kMenuDisabled)
        state = CVizoMenuImages::ImageLtGray;
    else if (bHighlighted)
        state = m_Style == VS2012_Dark ? CVizoMenuImages::ImageLtGray : CVizoMenuImages::ImageDkGray;
    CVizoMenuImages::DrawCentered(pDC, bRadio ? CVizoMenuImages::IdRadio : CVizoMenuImages::IdCheck, rect, state);
}

COLORREF CVizoVisualManagerVS2012::GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state)
{
    const BOOL bNavNoTarget = IsVs12NavNoTarget(pButton);
    // The blue style goes to the 2010 manager except for navigation buttons without a target, so
    // of the steps below it can reach just those that such a button passes through.
    if (IsReducedColorMode() || !pButton || (m_Style == VS2012_Blue && !bNavNoTarget))
        return CVizoVisualManagerVS2010::GetToolbarButtonTextColor(pButton, state);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bDark = m_Style == VS2012_Dark;
    const BOOL bChecked = (pButton->m_nStyle & kMenuChecked) != 0;
    // 1.
    if (pButton->IsKindOf(RUNTIME_CLASS(CVizoOutlookButton))) {
        // An enabled checked button on the dark theme takes an accent colour; every other state of
        // this button class is left to the 2010 manager.
        if (bDark && bChecked && !(pButton->m_nStyle & kMenuDisabled))
            return m_bLightAccent ? m_clrAccentHighlight : m_clrAccentText;
        return CVizoVisualManagerVS2010::GetToolbarButtonTextColor(pButton, state);
    }
    // 2.
    CWnd* pBar = Vs12ParentOf(pButton);
    CWnd* pBarParent = pBar ? pBar->GetParent() : nullptr;
    // A button at rest on a rebar, or on a bar inside one, takes the 2010 text colour. Once it is
    // hot, pressed or open it goes on to the family's own colours, and so does a button whose bar
    // has an owner popup style.
    if (state == 0 && !pButton->IsDroppedDown() &&
        ((pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoReBar))) || (pBarParent && pBarParent->IsKindOf(RUNTIME_CLASS(CVizoReBar)))) &&
        GetOwnerPopupMenuStyle(pBar) == 0)
        return CVizoVisualManagerVS2010::GetToolbarButtonTextColor(pButton, 0);
    // 3.
    const BOOL bDisabled = IsVs12Customizing() ? !pButton->IsEditable() : (pButton->m_nStyle & kMenuDisabled) != 0;
    // 4.
    if (pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoControlBar)) && static_cast<CVizoControlBar*>(pBar)->IsDialogControl())
        return bDisabled ? gd.m_clrGrayedText : gd.m_clrBtnText;
    // 5.
    if (bNavNoTarget) {
        if (bDisabled)
            return m_clrTextDisabled;
        if (state == 1)
            return bDark ? m_clrAccentHighlight : m_clrAccentText;
        if (state == 2)
            return bDark ? m_clrAccentText : m_clrAccentLight;
        return gd.m_clrBarText;
    }
    // 6.
    if (bDisabled)
        return m_clrTextDisabled;
    const BOOL bPressed = state == 2 || (pButton->m_nStyle & kMenuPressed);
    // These buttons stand on the pressed fill. With a light accent they need near-black text;
    // otherwise the dark theme keeps its bar text and the others use the bar highlight. Menu-bar
    // buttons are left out because an open one is filled like the menu, not in the pressed colour.
    if ((pButton->IsDroppedDown() && !IsVs12On(pButton, RUNTIME_CLASS(CVizoMenuBar))) || (bPressed && !bChecked)) {
        if (m_bLightAccent)
            return RGB(10, 10, 10);
        return bDark ? gd.m_clrBarText : gd.m_clrBarHilite;
    }
    if (bPressed && bChecked)
        return m_clrAccentText;
    return gd.m_clrBarText;
}

COLORREF CVizoVisualManagerVS2012::GetImageTintColor(CWnd* pWnd)
{
    // A null pointer or a CWnd without a window counts as enabled and gets a tint. The value
    // returned here has a non-zero top byte, so it cannot be confused with an RGB() colour.
    if (IsReducedColorMode() || (pWnd && pWnd->GetSafeHwnd() && !pWnd->IsWindowEnabled()))
        return 0xFF000000u;
    return m_Style == VS2012_Dark ? RGB(144, 144, 144) : RGB(90, 90, 90);
}

BOOL CVizoVisualManagerVS2012::IsAutoImageRecolor()
{
    // The family's recolouring switch is never turned on in this system.
    return FALSE;
}

COLORREF CVizoVisualManagerVS2012::GetDisabledTextColor()
{
    return IsReducedColorMode() ? CVizoVisualManagerVS2010::GetDisabledTextColor() : m_clrTextDisabled;
}

COLORREF CVizoVisualManagerVS2012::GetEditPromptTextColor()
{
    return IsReducedColorMode() ? CVizoVisualManagerVS2010::GetEditPromptTextColor() : m_clrTextPrompt;
}

COLORREF CVizoVisualManagerVS2012::GetHighlightGradientColor(BOOL bPressed)
{
    // The call goes straight to the XP manager, past any override in the managers between, and in
    // reduced colours as well.
    return CVizoVisualManagerXP::GetHighlightGradientColor(bPressed);
}

COLORREF CVizoVisualManagerVS2012::OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    if (IsReducedColorMode() || !pDC)
        return CVizoVisualManagerVS2008::OnFillCommandsListItem(pDC, rect, bSelected);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!bSelected) {
        pDC->FillRect(rect, &m_brWindow);
        return gd.m_clrBarText;
    }
    if (m_Style == VS2012_Blue) {
        pDC->FillSolidRect(rect, m_highlightPressedColor);
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
        return gd.m_clrBarText;
    }
    pDC->FillRect(rect, &m_brAccent);
    const COLORREF clrText = GetAccentContrastTextColor();
    // The selected item is framed in its own text colour, so the frame contrasts with the accent
    // just as the text does.
    pDC->Draw3dRect(rect, clrText, clrText);
    return clrText;
}

int CVizoVisualManagerVS2012::GetButtonArrowImageState(CVizoToolbarButton* pButton, BOOL bHighlighted)
{
    // Only a highlighted arrow has its own shade here; at rest the plain manager decides.
    if (IsReducedColorMode() || !bHighlighted)
        return CVizoVisualManager::GetButtonArrowImageState(pButton, bHighlighted);
    return m_Style == VS2012_Dark ? CVizoMenuImages::ImageDkGray : CVizoMenuImages::ImageLtGray;
}

CRect CVizoVisualManagerVS2012::GetMenuItemPadding()
{
    // These are four separate margins packed into a CRect: 4 left, 2 top, 0 right and 3 bottom. It
    // is not an area, and its Width() would be -4.
    return CRect(4, 2, 0, 3);
}

int CVizoVisualManagerVS2012::GetShowAllMenuItemHeight(CDC* pDC, CSize size)
{
    return CVizoVisualManager::GetShowAllMenuItemHeight(pDC, size);
}

int CVizoVisualManagerVS2012::OnDrawShowAllMenuItem(CDC* pDC, CRect rect, int state)
{
    if (IsReducedColorMode() || !pDC)
        return CVizoVisualManager2003::OnDrawShowAllMenuItem(pDC, rect, state);
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowShowAll, rect,
                                  m_Style == VS2012_Dark ? CVizoMenuImages::ImageWhite : CVizoMenuImages::ImageBlack);
    // The state argument does not change the themed drawing, and the themed path answers zero
    // every time.
    return 0;
}

void CVizoVisualManagerVS2012::FillAreaWithBrush(CDC* pDC, CRect rect, CBrush* pBrush, CVizoToolbarButton* pButton)
{
    if (IsReducedColorMode() || m_Style == VS2012_Blue || !pButton || !pDC) {
        CVizoVisualManagerVS2010::FillAreaWithBrush(pDC, rect, pBrush, pButton);
        return;
    }
    COLORREF clr = kMenuNone;
    // The brush serves as a key and is not used for painting: its address selects a solid colour,
    // which may differ from the brush's own. On a popup menu bar the highlight becomes the menu
    // item colour.
    if (pBrush == &m_highlightBrush)
        clr = IsVs12On(pButton, RUNTIME_CLASS(CVizoPopupMenuBar)) ? m_clrMenuItemHighlight : m_highlightColor;
    else if (pBrush == &m_highlightPressedBrush)
        clr = pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton)) ? m_highlightColor : m_highlightPressedColor;
    // A brush other than the two highlight brushes leaves clr unset, and the area is not painted.
    if (clr == kMenuNone || rect.IsRectEmpty())
        return;
    CVizoDrawManager dm(*pDC);
    dm.DrawRect(rect, clr, kMenuNone);
}

// ---- VS2013: checked menu images ----

void CVizoVisualManagerVS2013::OnFillMenuImageInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (IsReducedColorMode() || !pDC || !pButton) {
        CVizoVisualManagerVS2012::OnFillMenuImageInterior(pDC, pButton, rect, state);
        return;
    }
    // An unchecked or disabled item gets no fill. Unlike the VS2012 version, this one fills
    // checked images in every style.
    if (!(pButton->m_nStyle & kMenuChecked) || (pButton->m_nStyle & kMenuDisabled))
        return;
    // The blue style in state 2 comes before the image test, so items with and without an image
    // share the same lightened fill, one pixel inside the border.
    if (state == 2 && m_Style == VS2012_Blue) {
        rect.DeflateRect(1, 1);
        pDC->FillSolidRect(rect, CVizoDrawManager::ColorMakeLighter(m_highlightColor, 0.12));
    } else if (pButton->IsDrawImage()) {
        // OnFillButtonInterior() applies the full toolbar rules, so a checked menu image looks
        // like the same button on a toolbar.
        OnFillButtonInterior(pDC, pButton, rect, state);
    } else {
        rect.DeflateRect(1, 1);
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    }
}

void CVizoVisualManagerVS2013::OnDrawMenuImageBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    // Items without an image lose their frame here, so the VS2012 double frame remains for
    // CVizoCustomizeMenuButton. Reduced colours and a null button still go to the base class.
    if (!IsReducedColorMode() && pButton && !pButton->IsDrawImage() &&
        !pButton->IsKindOf(RUNTIME_CLASS(CVizoCustomizeMenuButton)))
        return;
    CVizoVisualManagerVS2012::OnDrawMenuImageBorder(pDC, pButton, rect, state);
}

// ---- VS2019: the blue style's menu items ----

void CVizoVisualManagerVS2019::OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect)
{
    // Disabled items are passed down as well, because the VS2012 version draws them as an outline
    // without a fill.
    if (!IsBlueColorMode() || !pDC || !pButton || (pButton->m_nStyle & kMenuDisabled)) {
        CVizoVisualManagerVS2013::OnHighlightMenuItem(pDC, pButton, rect);
        return;
    }
    // The inset matches the one in the VS2012 version, so the highlight is the same width in every
    // style.
    rect.DeflateRect(2, 0);
    pDC->FillSolidRect(rect, m_clrMenuItemHighlight);
    pDC->SetTextColor(VIZOGetGlobalData().m_clrBarText);
}

void CVizoVisualManagerVS2019::OnFillMenuImageInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    // The button is not used below, so a null one is no obstacle here; the VS2013 version makes
    // its own check.
    if (!IsBlueColorMode() || !pDC) {
        CVizoVisualManagerVS2013::OnFillMenuImageInterior(pDC, pButton, rect, state);
        return;
    }
    pDC->FillSolidRect(rect, RGB(249, 252, 255));
    // The second fill lies one pixel inside the first, so the pale blue remains as a frame around
    // the pale yellow. No style bit is tested, so the first fill is painted for whatever item the
    // caller passes.
    if (state == 2) {
        rect.DeflateRect(1, 1);
        pDC->FillSolidRect(rect, RGB(255, 248, 223));
    }
}
