// The Office 2013 and 2016 looks of popup menus: labels on a gray band,
// top-level labels in their own case, and no tint in the Gray look.
#include "VizoVisualManager2016.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenuBar.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"

#include "DC.h"

#include <algorithm>

namespace {

void FillMenuSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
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
    if (!pDC || IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::OnDrawMenuLabel(pDC, rect);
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
    rectColumn.left = rect.left - 1;
    rectColumn.right = rect.left + CVizoGlobalUtils::ScaleByDPI(16) + 2 * GetMenuImageMargin() + 2;
    rectColumn.right = std::min(rectColumn.right, rect.right);
    if (!rectColumn.IsRectEmpty())
        FillMenuSolid(pDC, rectColumn, VIZOGetGlobalData().m_clrBarShadow);
}

void CVizoVisualManager2013::FillAreaWithBrush(CDC* pDC, CRect rect, CBrush* pBrush, CVizoToolbarButton* pButton)
{
    const BOOL bOnPopupMenu = pButton && pButton->GetParentWnd() &&
                              pButton->GetParentWnd()->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar));
    if (!pDC || !pButton || IsFallback() || bOnPopupMenu) {
        CVizoVisualManagerVS2012::FillAreaWithBrush(pDC, rect, pBrush, pButton);
        return;
    }
    // Flat fills; the brush only tells which of the three colours.
    COLORREF clr;
    if (pBrush == &m_highlightBrush)
        clr = m_highlightColor;
    else if (pBrush == &m_highlightPressedBrush)
        clr = m_highlightPressedColor;
    else if (pBrush == &m_highlightCheckedBrush)
        clr = m_highlightCheckedColor;
    else
        return;
    if (pButton->m_nStyle & TBBS_VIZO_CHECKED)
        rect.DeflateRect(1, 1);
    if (!rect.IsRectEmpty())
        FillMenuSolid(pDC, rect, clr);
}

COLORREF CVizoVisualManager2013::GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state)
{
    if (IsFallback() || !pButton)
        return CVizoVisualManagerVS2012::GetToolbarButtonTextColor(pButton, state);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // While the user customises toolbars a disabled button is drawn enabled.
    const BOOL bDisabled = !CVizoToolBar::IsCustomizeMode() && (pButton->m_nStyle & TBBS_VIZO_DISABLED);
    return bDisabled ? m_clrTextDisabled : gd.m_clrBarText;
}
