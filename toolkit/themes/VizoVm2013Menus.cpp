// The Office 2013 and 2016 looks of popup menus: labels on a gray band,
// top-level labels in their own case, and no tint in the Gray look.
#include "VizoVisualManager2016.h"

#include "VizoCustomizeMenuButton.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoPopupMenuBar.h"
#include "VizoReBar.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoToolbarEditBoxButton.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"

#include "DC.h"

#include <algorithm>

namespace {

void FillMenuSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // FillSolidRect leaves its colour behind as the DC's background colour. It is put back so that
    // text drawn later in opaque mode does not get a box in the fill colour.
    const COLORREF clrOld = pDC->GetBkColor();
    pDC->FillSolidRect(rect, clr);
    pDC->SetBkColor(clrOld);
}

} // namespace

BOOL CVizoVisualManager2013::IsAutoImageRecolor()
{
    return FALSE;
}

COLORREF CVizoVisualManager2013::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    // Without a DC, or in reduced colour mode, the VS2012 version gets the call unchanged. The
    // 2016 override relies on this when it forwards its own such cases.
    if (!pDC || IsFallback())
        return CVizoVisualManagerVS2012::OnDrawMenuLabel(pDC, rect);
    FillMenuSolid(pDC, rect, VIZOGetGlobalData().m_clrBarShadow);
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManager2013::GetHighlightedMenuItemTextColor(CVizoToolbarMenuButton* pButton)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::GetHighlightedMenuItemTextColor(pButton);
    return VIZOGetGlobalData().m_clrBarText;
}

BOOL CVizoVisualManager2016::IsTopLevelMenuUpperCase()
{
    // Menu-bar and ribbon top-level labels keep their case.
    return FALSE;
}

COLORREF CVizoVisualManager2016::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    // The White style shares the 2013 band, which is filled with m_clrBarShadow. The 2013 version
    // repeats the DC and fallback tests, so these cases can be sent there together.
    if (!pDC || IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::OnDrawMenuLabel(pDC, rect);
    // Blue and Black are named, and the last value serves Gray and whatever else m_Style may hold.
    const COLORREF clrFill = m_Style == Office2016_Blue   ? RGB(235, 235, 235)
                             : m_Style == Office2016_Black ? RGB(74, 74, 74)
                                                           : RGB(225, 225, 225);
    FillMenuSolid(pDC, rect, clrFill);
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManager2016::GetImageTintColor(CWnd* pWnd)
{
    if (!IsFallback() && m_Style == Office2016_Gray)
        return 0xFF000000; // no tint
    return CVizoVisualManager2013::GetImageTintColor(pWnd);
}

void CVizoVisualManager2013::OnFillMenuItemRun(CDC* pDC, CRect rect)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnFillMenuItemRun(pDC, rect);
        return;
    }
    // The image column: one pixel further left, the default menu image with
    // its margins and two pixels wide.
    CRect rectColumn = rect;
    // The column starts one pixel outside the item. With rect.left at 10, a scaled image width of
    // 16 and a margin of 2, it runs from 9 to 10 + 16 + 4 + 2 = 32.
    rectColumn.left = rect.left - 1;
    rectColumn.right = rect.left + CVizoGlobalUtils::ScaleByDPI(16) + 2 * GetMenuImageMargin() + 2;
    // A narrow item cuts the column off at its own right edge: an item from 10 to 20 gets a column
    // from 9 to 20. If nothing is left after the cut, the empty test below skips the fill.
    rectColumn.right = std::min(rectColumn.right, rect.right);
    if (!rectColumn.IsRectEmpty())
        FillMenuSolid(pDC, rectColumn, VIZOGetGlobalData().m_clrBarShadow);
}

void CVizoVisualManager2013::FillAreaWithBrush(CDC* pDC, CRect rect, CBrush* pBrush, CVizoToolbarButton* pButton)
{
    // The parent is checked for null before its class is asked, since a button need not have a
    // parent window. Buttons on popup menus keep the VS2012 fill.
    const BOOL bOnPopupMenu = pButton && pButton->GetParentWnd() &&
                              pButton->GetParentWnd()->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar));
    if (!pDC || !pButton || IsFallback() || bOnPopupMenu) {
        CVizoVisualManagerVS2012::FillAreaWithBrush(pDC, rect, pBrush, pButton);
        return;
    }
    // Flat fills; the brush only tells which of the three colours.
    COLORREF clr;
    // The brushes are compared by address, not by colour. A caller must pass one of these three
    // member brushes; another brush, even one of the same colour, paints nothing here.
    if (pBrush == &m_highlightBrush)
        clr = m_highlightColor;
    else if (pBrush == &m_highlightPressedBrush)
        clr = m_highlightPressedColor;
    else if (pBrush == &m_highlightCheckedBrush)
        clr = m_highlightCheckedColor;
    else
        return;
    // A checked button is filled one pixel in on each side, so a 20 by 20 button gets an 18 by 18
    // fill. OnDrawButtonBorder insets its frame by the same amount, so the two must change
    // together.
    if (pButton->m_nStyle & TBBS_VIZO_CHECKED)
        rect.DeflateRect(1, 1);
    if (!rect.IsRectEmpty())
        FillMenuSolid(pDC, rect, clr);
}

// The tests run from special to general and the first match wins: navigation buttons with a
// target, rebar bands, dialog controls, then the plain bar colours. In customise mode the disabled
// style bit is ignored and a button counts as disabled only when it is not editable.
COLORREF CVizoVisualManager2013::GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state)
{
    if (IsFallback() || !pButton || (pButton->IsNavigationButton() && pButton->GetNavigationTarget()))
        return CVizoVisualManagerVS2012::GetToolbarButtonTextColor(pButton, state);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CWnd* pBar = pButton->GetParentWnd();
    // MFC's GetParent needs a real window handle, so a bar without one is treated as having no
    // parent.
    CWnd* pBarParent = pBar && pBar->GetSafeHwnd() ? pBar->GetParent() : nullptr;
    // 1. Rebar bands keep the system's button text.
    const BOOL bOnRebar = (pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoReBar))) ||
                          (pBarParent && pBarParent->IsKindOf(RUNTIME_CLASS(CVizoReBar)));
    const BOOL bTextInput = pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarEditBoxButton)) ||
                            pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarComboBoxButton));
    // This holds for state 0 only; in other states a rebar button goes on to the rules below. Edit
    // and combo buttons, and bars with a nonzero popup menu style, are left out too. The call
    // names the 2010 version and so bypasses the VS2012 one.
    if (state == 0 && bOnRebar && !bTextInput && GetOwnerPopupMenuStyle(pBar) == 0)
        return CVizoVisualManagerVS2010::GetToolbarButtonTextColor(pButton, state);
    // 2. While the user customises toolbars a disabled button is drawn enabled.
    const BOOL bDisabled = CVizoToolBar::IsCustomizeMode() ? !pButton->IsEditable()
                                                           : (pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0;
    // 3.
    if (pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar)) &&
        static_cast<CVizoBaseControlBar*>(pBar)->IsDialogControl())
        return bDisabled ? gd.m_clrGrayedText : gd.m_clrBtnText;
    // 4.
    return bDisabled ? m_clrTextDisabled : gd.m_clrBarText;
}

// ---- grippers, separators, toolbar frames, menu images ----

namespace {

constexpr UINT kMenuCheckedStyle = TBBS_VIZO_CHECKED;
constexpr UINT kMenuDisabledStyle = TBBS_VIZO_DISABLED;

// A separator drawn on the backstage view.
BOOL IsBackstageSeparator(CVizoBaseControlBar* pBar)
{
    // DYNAMIC_DOWNCAST gives null for a null pointer and for a bar of another class, so callers
    // may pass whatever bar they have.
    auto* pMenuBar = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenuBar, pBar);
    return pMenuBar && pMenuBar->IsBackstageView();
}

BOOL ShowsMenuImage(CVizoToolbarButton* pButton)
{
    // A customise button counts as showing an image whatever IsDrawImage says. The image interior
    // and the image border both use this test, so they appear on the same buttons.
    return pButton->IsDrawImage() || pButton->IsKindOf(RUNTIME_CLASS(CVizoCustomizeMenuButton));
}

// Disabled, except while the user customises toolbars.
BOOL IsShownDisabled(const CVizoToolbarButton* pButton)
{
    return (pButton->m_nStyle & kMenuDisabledStyle) && !CVizoToolBar::IsCustomizeMode();
}

void MenuFrame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (rect.IsRectEmpty())
        return;
    // Plain GDI calls such as Draw3dRect do not write the alpha values that glass is composed
    // with, so on glass the frame goes through the draw manager. The -1 stands in the fill
    // argument, and only the line gets a colour.
    if (CVizoVisualManager::IsDrawOnGlass())
        CVizoDrawManager(*pDC).DrawRect(rect, static_cast<COLORREF>(-1), clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

void MenuLine(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // The line is one pixel high at the middle of the rectangle, with the division rounding down
    // for positive coordinates: a top of 10 and a bottom of 15 give row 12.
    const int y = (rect.top + rect.bottom) / 2;
    FillMenuSolid(pDC, CRect(rect.left, y, rect.right, y + 1), clr);
}

} // namespace

void CVizoVisualManager2013::OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar)
{
    // The Office 2003 dots in the gripper colour, without highlight dots.
    CVizoVisualManager2003::OnDrawBarGripper(pDC, rect, bHorizontal, pBar);
}

void CVizoVisualManager2013::OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal)
{
    // m_Style is this class's own style; the VS2012 base has a separate one, which the constructor
    // sets. IsBackstageSeparator accepts a null bar, so pBar needs no test here.
    if (pDC && !IsFallback() && m_Style == Office2013_DarkGray && IsBackstageSeparator(pBar)) {
        MenuLine(pDC, rect, RGB(91, 91, 91));
        return;
    }
    CVizoVisualManagerVS2012::OnDrawSeparator(pDC, pBar, rect, bHorizontal);
}

void CVizoVisualManager2016::OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal)
{
    // The styles not named here go on to the 2013 version, which makes its own backstage test
    // against the 2013 style.
    if (pDC && !IsFallback() && (m_Style == Office2016_Gray || m_Style == Office2016_Black) &&
        IsBackstageSeparator(pBar)) {
        MenuLine(pDC, rect, m_clrEditBorder);
        return;
    }
    CVizoVisualManager2013::OnDrawSeparator(pDC, pBar, rect, bHorizontal);
}

void CVizoVisualManager2016::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nSide)
{
    if (!pDC || IsFallback() || m_Style == Office2016_White) {
        CVizoVisualManager2013::OnDrawMenuResizeBar(pDC, rect, nSide);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // An empty rectangle skips only the fill; the gripper is still asked for.
    if (!rect.IsRectEmpty())
        FillMenuSolid(pDC, rect, m_Style == Office2016_Black ? gd.m_clrBarFace : gd.m_clrBarLight);
    // The gripper comes after the fill, which would otherwise cover it.
    OnDrawResizeGripper(pDC, rect, nSide, gd.m_clrBarText);
}

void CVizoVisualManager2013::OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    // This runs before the null test on pButton below, so it has to cope with a null button
    // itself.
    CWnd* pParent = pButton ? pButton->GetParentWnd() : nullptr;
    const BOOL bDialogLook = pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar)) &&
                             static_cast<CVizoBaseControlBar*>(pParent)->IsDialogControl();
    if (!pDC || !pButton || IsFallback() || bDialogLook) {
        CVizoVisualManagerVS2012::OnDrawButtonBorder(pDC, pButton, rect, state);
        return;
    }
    // Only checked buttons get a frame. For hot and pressed ones the fill from FillAreaWithBrush
    // is the whole effect.
    if (!(pButton->m_nStyle & kMenuCheckedStyle))
        return;
    rect.DeflateRect(1, 1);
    MenuFrame(pDC, rect, IsShownDisabled(pButton) ? VIZOGetGlobalData().m_clrBarShadow : m_highlightCheckedColor);
}

int CVizoVisualManager2013::GetMenuArrowImageState(CVizoToolbarMenuButton* pButton, BOOL bHighlighted)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::GetMenuArrowImageState(pButton, bHighlighted);
    // Windows that want the Office 2003 arrows say so through their bar.
    CWnd* pParent = pButton ? pButton->GetParentWnd() : nullptr;
    // IsOnGlass is a member of the control bar class, so the class is checked before the cast.
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar)) &&
        static_cast<CVizoBaseControlBar*>(pParent)->IsOnGlass())
        return CVizoVisualManager2003::GetMenuArrowImageState(pButton, bHighlighted);
    // ImageBlack is not drawn in pure black in this look, because SetupColors prepares that set
    // with RGB(119, 119, 119).
    return bHighlighted ? CVizoMenuImages::ImageLtGray : CVizoMenuImages::ImageBlack;
}

void CVizoVisualManager2013::OnFillMenuImageInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (!pDC || !pButton || IsFallback()) {
        CVizoVisualManagerVS2012::OnFillMenuImageInterior(pDC, pButton, rect, state);
        return;
    }
    // An unchecked button, or one without an image, keeps the background already painted behind
    // it.
    if (!(pButton->m_nStyle & kMenuCheckedStyle) || !ShowsMenuImage(pButton) || rect.IsRectEmpty())
        return;
    // State 2 needs a colour slightly lighter than the highlight, for which no brush is kept, so
    // it is computed on each call. The other states use the ready highlight brush.
    if (state == 2)
        FillMenuSolid(pDC, rect, CVizoDrawManager::ColorMakeLighter(m_highlightColor, 0.04));
    else
        pDC->FillRect(rect, &m_highlightBrush);
}

void CVizoVisualManager2013::OnDrawMenuImageBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (!pDC || !pButton || IsFallback()) {
        CVizoVisualManagerVS2012::OnDrawMenuImageBorder(pDC, pButton, rect, state);
        return;
    }
    if (!(pButton->m_nStyle & kMenuCheckedStyle) || !ShowsMenuImage(pButton))
        return;
    // MenuFrame skips empty rectangles itself, so no test is needed here. A button shown as
    // disabled gets the neutral bar shadow instead of an accent colour.
    MenuFrame(pDC, rect, IsShownDisabled(pButton) ? VIZOGetGlobalData().m_clrBarShadow : m_highlightPressedColor);
}

COLORREF CVizoVisualManager2013::OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    if (!pDC || IsFallback())
        return CVizoVisualManagerVS2012::OnFillCommandsListItem(pDC, rect, bSelected);
    // The fill is stretched to the left edge of the list, whatever indent the caller passed. The
    // rectangle is a copy, so the caller's own one is unchanged.
    rect.left = 0;
    if (!rect.IsRectEmpty()) {
        if (bSelected) {
            FillMenuSolid(pDC, rect, m_highlightPressedColor);
            // The border has to follow the fill, as both use the same rectangle and the fill would
            // wipe it out.
            pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
        } else {
            pDC->FillRect(rect, &m_brWindow);
        }
    }
    // Selected and plain rows share one text colour, which works because the selected fill is a
    // pale accent tint.
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManager2016::GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state)
{
    // Only the Black style has rules of its own; the rest is settled by the 2013 version.
    if (!pButton || IsFallback() || m_Style != Office2016_Black)
        return CVizoVisualManager2013::GetToolbarButtonTextColor(pButton, state);
    // 1. A checked Outlook bar button.
    if (pButton->IsKindOf(RUNTIME_CLASS(CVizoOutlookButton)) && (pButton->m_nStyle & kMenuCheckedStyle) &&
        !IsShownDisabled(pButton))
        return m_bLightAccent ? m_clrAccentHighlight : m_clrAccentText;
    // 2. A navigation button without a target.
    if (pButton->IsNavigationButton() && !pButton->GetNavigationTarget()) {
        // Being disabled outranks the state, so a disabled button does not take on an accent
        // colour in state 1 or 2.
        if (IsShownDisabled(pButton))
            return m_clrTextDisabled;
        if (state == 1)
            return m_clrAccent;
        if (state == 2)
            return m_clrAccentText;
        return VIZOGetGlobalData().m_clrBarText;
    }
    // Navigation buttons that do have a target also end up here, and the 2013 version passes them
    // on to VS2012.
    return CVizoVisualManager2013::GetToolbarButtonTextColor(pButton, state);
}
