// The VS2012 family's list boxes, list controls, headers, trees and property
// lists: window-coloured lists whose selection takes the accent while the
// control has the focus and a neutral grey while it has not, and flat header
// cells in a one-pixel bar-shadow frame.
#include "VizoVisualManagerVS2012.h"
#include "VizoVisualManagerVS2019.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoHeaderCtrl.h"
#include "VizoListBox.h"
#include "VizoListCtrl.h"
#include "VizoMenuImages.h"
#include "VizoPropertyListCtrl.h"
#include "VizoTreeCtrl.h"

#include "DC.h"

namespace vs2012lists {

// RGB() leaves the top byte zero, so this all-ones value cannot equal a real colour. The highlight
// methods return it when they have no text colour of their own to offer.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

// Headers and property lists take the theme only in the manager's style.
BOOL IsThemedHeader(const CVizoHeaderCtrl* pCtrl)
{
    // A null header counts as themed here, while IsThemedPropList() treats a null control as
    // unthemed. The two tests cannot be swapped or merged without changing what happens on null.
    return !pCtrl || pCtrl->m_bVisualManagerStyle;
}

BOOL IsThemedPropList(const CVizoPropertyListCtrl* pPropList)
{
    // Either flag is enough: a property list with m_bOwnLook set is themed even when
    // m_bVisualManagerStyle is off.
    return pPropList && (pPropList->m_bVisualManagerStyle || pPropList->m_bOwnLook);
}

BOOL IsListFocused(const CVizoListCtrl* pListCtrl)
{
    // A null control reads as unfocused, so callers fall through to the grey selection instead of
    // the accent.
    return pListCtrl && pListCtrl->IsFocused();
}

BOOL IsTreeFocused(const CVizoTreeCtrl* pTreeCtrl)
{
    return pTreeCtrl && pTreeCtrl->IsFocused();
}

// "Any byte 128 or less": a highlight dark enough for light text.
BOOL HasDarkByte(COLORREF clr)
{
    // One low byte is enough, however bright the others are. RGB(0, 122, 204) passes on its red
    // byte, while RGB(200, 200, 200) fails on all three and so gets dark text.
    return GetRValue(clr) <= 128 || GetGValue(clr) <= 128 || GetBValue(clr) <= 128;
}

} // namespace vs2012lists

// ---- list boxes and list controls ----

COLORREF CVizoVisualManagerVS2012::OnFillListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect,
                                                     BOOL bIsHighlihted, BOOL bIsSelected)
{
    // Both state flags are ignored below: the item is painted as a plain window-coloured row, and
    // its selected or hot look comes from OnHighlightListBoxItem().
    if (IsReducedColorMode() || !pDC)
        return CVizoVisualManagerVS2010::OnFillListBoxItem(pDC, pListBox, nItem, rect, bIsHighlihted, bIsSelected);
    pDC->FillRect(rect, &m_brWindow);
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManagerVS2012::OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect,
                                                          BOOL bFocused, BOOL bSelected)
{
    // The blue style is left to the 2010 manager. The VS2019 override catches blue before it gets
    // here and passes the remaining styles down, so this body serves the other styles for both
    // managers.
    if (IsReducedColorMode() || m_Style == VS2012_Blue || !pDC)
        return CVizoVisualManagerVS2010::OnHighlightListBoxItem(pDC, pListBox, nItem, rect, bFocused, bSelected);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A separator is never selected: it only shows that the pointer is over it.
    const BOOL bSelectable = !pListBox || !pListBox->GetSafeHwnd() || !pListBox->IsSeparatorItem(nItem);
    // This test has to come before the bSelected one, or a selected separator would be filled with
    // the accent. A separator gets the bar face and a one-pixel outline instead.
    if (!bSelectable && (bFocused || bSelected)) {
        pDC->FillRect(rect, &gd.m_brBarFace);
        pDC->Draw3dRect(rect, m_highlightColor, m_highlightColor);
        return vs2012lists::kNoColor;
    }
    // Selection wins over the pointer or focus state: with both flags set the item takes the
    // accent, and its text colour is chosen to contrast with it.
    if (bSelected) {
        pDC->FillRect(rect, &m_brAccent);
        return GetAccentContrastTextColor();
    }
    // With neither flag set nothing is painted, so whatever the item background already holds
    // stays visible.
    if (bFocused)
        pDC->FillRect(rect, &m_highlightBrush);
    return vs2012lists::kNoColor;
}

// The answer is a reference to the manager's own brush, so a caller must not delete it. The blue
// style is not singled out here, unlike in the item colour methods below.
CBrush& CVizoVisualManagerVS2012::GetListCtrlBackgroundBrush(CVizoListCtrl* pListCtrl)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetListCtrlBackgroundBrush(pListCtrl);
    return m_brWindow;
}

COLORREF CVizoVisualManagerVS2012::GetListCtrlItemBkColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused, BOOL bDisabled)
{
    if (IsReducedColorMode() || m_Style == VS2012_Blue)
        return CVizoVisualManagerVS2010::GetListCtrlItemBkColor(pListCtrl, nItem, bFocused, bDisabled);
    // Focus is asked of the control itself; the bFocused argument just travels on to the base
    // class. GetListCtrlItemTextColor() makes the same test, and the two must stay in step or
    // accent-contrast text would land on the grey fill.
    if (vs2012lists::IsListFocused(pListCtrl))
        return m_clrAccent;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The unfocused grey depends on the theme: the dark theme takes the light bar shade and the
    // others the bar shadow.
    return IsDarkTheme() ? gd.m_clrBarLight : gd.m_clrBarShadow;
}

COLORREF CVizoVisualManagerVS2012::GetListCtrlItemTextColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused, BOOL bDisabled)
{
    if (IsReducedColorMode() || m_Style == VS2012_Blue)
        return CVizoVisualManagerVS2010::GetListCtrlItemTextColor(pListCtrl, nItem, bFocused, bDisabled);
    // The contrast is worked out from m_clrAccent, the same colour GetListCtrlItemBkColor()
    // returns for a focused control. An unfocused one keeps the normal bar text on its grey.
    if (vs2012lists::IsListFocused(pListCtrl))
        return CVizoDrawManager::GetContrastTextColor(m_clrAccent);
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManagerVS2012::GetListCtrlSortedColumnColor(CVizoListCtrl* pListCtrl)
{
    // Only the dark theme needs its own sorted-column shade; the light and blue styles keep the
    // 2010 colour.
    if (IsReducedColorMode() || !IsDarkTheme())
        return CVizoVisualManagerVS2010::GetListCtrlSortedColumnColor(pListCtrl);
    return VIZOGetGlobalData().m_clrBarLight;
}

COLORREF CVizoVisualManagerVS2012::GetListItemBkColor(CWnd* pWnd, BOOL bSelected)
{
    if (IsReducedColorMode() || m_Style == VS2012_Blue)
        return CVizoVisualManagerVS2010::GetListItemBkColor(pWnd, bSelected);
    // Here the window is a plain CWnd and its focus is not consulted, so a selected item keeps the
    // highlight accent whether or not the control is focused.
    return bSelected ? m_clrAccentHighlight : m_clrWindow;
}

COLORREF CVizoVisualManagerVS2012::GetListItemTextColor(CWnd* pWnd, BOOL bSelected)
{
    if (IsReducedColorMode() || m_Style == VS2012_Blue)
        return CVizoVisualManagerVS2010::GetListItemTextColor(pWnd, bSelected);
    if (!bSelected)
        return VIZOGetGlobalData().m_clrBarText;
    // The text must suit m_clrAccentHighlight, the fill GetListItemBkColor() returns for a
    // selected item. With a highlight of RGB(28, 151, 234) the red byte is below 129, so the
    // near-white is chosen; RGB(180, 200, 220) would give the near-black.
    return vs2012lists::HasDarkByte(m_clrAccentHighlight) ? RGB(241, 241, 241) : RGB(30, 30, 30);
}

COLORREF CVizoVisualManagerVS2012::GetLightFaceColor()
{
    // The plain manager's answer: the XP and Office 2003 light faces belong
    // to their own menus.
    return CVizoVisualManager::GetLightFaceColor();
}

// ---- headers ----

COLORREF CVizoVisualManagerVS2012::GetHeaderCtrlTextColor(CVizoHeaderCtrl* pCtrl, BOOL bPressed, BOOL bHighlighted)
{
    if (IsReducedColorMode() || !vs2012lists::IsThemedHeader(pCtrl))
        return CVizoVisualManagerVS2010::GetHeaderCtrlTextColor(pCtrl, bPressed, bHighlighted);
    // bHighlighted has no effect on the themed text: a hot header keeps the bar text colour and a
    // pressed one switches.
    return bPressed ? m_clrPressedText : VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManagerVS2012::OnDrawHeaderItemBorder(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bPressed)
{
    if (IsReducedColorMode() || !vs2012lists::IsThemedHeader(pCtrl) || !pDC) {
        CVizoVisualManagerVS2010::OnDrawHeaderItemBorder(pCtrl, pDC, rect, bPressed);
        return;
    }
    // The hot state does not come in as an argument. It is read from the control's
    // m_bDrawingHotItem, which therefore has to be current for the cell being drawn.
    const BOOL bHot = pCtrl && pCtrl->m_bDrawingHotItem;
    CBrush* pBrush = &m_brDialogBackground;
    // Pressed is tested first, so a cell that is both pressed and hot shows the pressed fill.
    if (bPressed)
        pBrush = &m_highlightPressedBrush;
    else if (bHot)
        pBrush = &m_highlightBrush;
    // A brush that has not been created has a null handle, and the bar face stands in for it so
    // that the cell is still filled.
    pDC->FillRect(rect, pBrush->GetSafeHandle() ? pBrush : &VIZOGetGlobalData().m_brBarFace);
    const COLORREF clr = VIZOGetGlobalData().m_clrBarShadow;
    // Passing the same colour for both edge pairs turns the 3D rectangle into a flat one-pixel
    // frame. It is drawn after the fill, which would otherwise cover it.
    pDC->Draw3dRect(rect, clr, clr);
}

void CVizoVisualManagerVS2012::OnDrawHeaderSortArrow(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bAscending)
{
    if (IsReducedColorMode() || !vs2012lists::IsThemedHeader(pCtrl) || !pDC) {
        CVizoVisualManagerVS2010::OnDrawHeaderSortArrow(pCtrl, pDC, rect, bAscending);
        return;
    }
    CVizoMenuImages::DrawCentered(pDC, bAscending ? CVizoMenuImages::IdArrowUpLarge : CVizoMenuImages::IdArrowDownLarge,
                                  rect, CVizoMenuImages::ImageBlack);
}

// ---- trees ----

COLORREF CVizoVisualManagerVS2012::GetTreeCtrlItemBkColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused, BOOL bDisabled)
{
    if (IsReducedColorMode() || m_Style == VS2012_Blue)
        return CVizoVisualManagerVS2010::GetTreeCtrlItemBkColor(pTreeCtrl, nItem, bSelected, bFocused, bDisabled);
    // This method also answers for unselected rows, which GetListCtrlItemBkColor() does not
    // distinguish, so the window colour has to be returned before focus is looked at.
    if (!bSelected)
        return m_clrWindow;
    if (vs2012lists::IsTreeFocused(pTreeCtrl))
        return m_clrAccent;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    return IsDarkTheme() ? gd.m_clrBarLight : gd.m_clrBarShadow;
}

COLORREF CVizoVisualManagerVS2012::GetTreeCtrlItemTextColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused, BOOL bDisabled)
{
    if (IsReducedColorMode() || m_Style == VS2012_Blue)
        return CVizoVisualManagerVS2010::GetTreeCtrlItemTextColor(pTreeCtrl, nItem, bSelected, bFocused, bDisabled);
    // Contrast text needs both selection and focus, exactly the case in which
    // GetTreeCtrlItemBkColor() returns the accent. A selected row in an unfocused tree keeps the
    // bar text on its grey.
    if (bSelected && vs2012lists::IsTreeFocused(pTreeCtrl))
        return GetAccentContrastTextColor();
    return VIZOGetGlobalData().m_clrBarText;
}

// ---- property lists ----

COLORREF CVizoVisualManagerVS2012::OnFillPropListBackground(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect,
                                                            COLORREF& clrBackground)
{
    if (IsReducedColorMode() || !vs2012lists::IsThemedPropList(pPropList) || m_Style == VS2012_Blue || !pDC)
        return CVizoVisualManagerVS2010::OnFillPropListBackground(pDC, pPropList, rect, clrBackground);
    pDC->FillRect(rect, &m_brWindow);
    // The caller gets the fill colour back through the reference, so it must name the same colour
    // as the brush used for the fill above.
    clrBackground = m_clrWindow;
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManagerVS2012::OnFillPropListDescriptionArea(CDC* pDC, CVizoPropertyListCtrl* pPropList,
                                                                 CRect rect)
{
    if (IsReducedColorMode() || !vs2012lists::IsThemedPropList(pPropList) || !pDC)
        return CVizoVisualManagerVS2010::OnFillPropListDescriptionArea(pDC, pPropList, rect);
    return FillPropListArea(pDC, rect);
}

COLORREF CVizoVisualManagerVS2012::OnFillPropListCommandsArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect)
{
    if (IsReducedColorMode() || !vs2012lists::IsThemedPropList(pPropList) || !pDC)
        return CVizoVisualManagerVS2010::OnFillPropListCommandsArea(pDC, pPropList, rect);
    return FillPropListArea(pDC, rect);
}

// Shared by the description and commands areas. It does not test pDC or the colour mode itself, so
// each caller has to rule out a null DC and reduced colours first.
COLORREF CVizoVisualManagerVS2012::FillPropListArea(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, m_brDialogBackground.GetSafeHandle() ? &m_brDialogBackground : &VIZOGetGlobalData().m_brBarFace);
    return IsDarkTheme() ? m_clrEditBorder : m_menuBorderColor;
}

void CVizoVisualManagerVS2012::OnFillPropListItemArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect)
{
    if (IsReducedColorMode() || !vs2012lists::IsThemedPropList(pPropList) || !pDC) {
        CVizoVisualManagerVS2010::OnFillPropListItemArea(pDC, pPropList, rect);
        return;
    }
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
}

COLORREF CVizoVisualManagerVS2012::OnFillPropListNameCell(CDC* pDC, CVizoProp* pProp,
                                                          CVizoPropertyListCtrl* pPropList, CRect rect, BOOL bSelected)
{
    if (IsReducedColorMode() || !vs2012lists::IsThemedPropList(pPropList) || !pDC)
        return CVizoVisualManagerVS2010::OnFillPropListNameCell(pDC, pProp, pPropList, rect, bSelected);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A null property counts as having a value, so it gets the full-strength text and not the
    // dimmed one.
    const BOOL bValue = !pProp || pProp->HasValue();
    const BOOL bDark = IsDarkTheme();
    if (bSelected && m_Style != VS2012_Blue) {
        pDC->FillRect(rect, &m_brAccentHighlight);
        // The accent highlight decides between a light and a dark pair of text colours, and bValue
        // picks within it. On a dark highlight a name with a value gets 241 grey and one without
        // gets 192; on a light highlight they get 30 and 82.
        if (vs2012lists::HasDarkByte(m_clrAccentHighlight))
            return bValue ? RGB(241, 241, 241) : RGB(192, 192, 192);
        return bValue ? RGB(30, 30, 30) : RGB(82, 82, 82);
    }
    // Only the blue style can reach this branch, as the other styles have returned above. VS2019
    // inherits this method, which is why its runtime class is tested here.
    if (bSelected) {
        // VS2019 marks it in its light face instead.
        if (IsKindOf(RUNTIME_CLASS(CVizoVisualManagerVS2019)))
            pDC->FillSolidRect(rect, m_clrMenuItemHighlight);
        else
            pDC->FillRect(rect, &m_highlightBrush);
        return bValue ? gd.m_clrBarText : m_clrTextDisabled;
    }
    // Unselected names get the same theme-dependent grey as an unfocused selection in the lists
    // and trees, which sets the name column apart from the window-coloured background.
    pDC->FillSolidRect(rect, bDark ? gd.m_clrBarLight : gd.m_clrBarShadow);
    if (!bValue)
        return bDark ? gd.m_clrBarDkShadow : gd.m_clrGrayedText;
    return gd.m_clrBarText;
}

COLORREF CVizoVisualManagerVS2012::GetPropListGroupColor(CVizoPropertyListCtrl* pPropList)
{
    if (IsReducedColorMode() || !vs2012lists::IsThemedPropList(pPropList))
        return CVizoVisualManagerVS2010::GetPropListGroupColor(pPropList);
    return m_clrDialogBkgnd;
}

COLORREF CVizoVisualManagerVS2012::GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList)
{
    if (IsReducedColorMode() || !vs2012lists::IsThemedPropList(pPropList))
        return CVizoVisualManagerVS2010::GetPropListGroupTextColor(pPropList);
    // The dark theme follows the bar text, while the light and blue styles share one fixed
    // near-black.
    return IsDarkTheme() ? VIZOGetGlobalData().m_clrBarText : RGB(30, 30, 30);
}

COLORREF CVizoVisualManagerVS2012::GetPropListDisabledTextColor(CVizoPropertyListCtrl* pPropList)
{
    if (IsReducedColorMode() || !vs2012lists::IsThemedPropList(pPropList))
        return CVizoVisualManagerVS2010::GetPropListDisabledTextColor(pPropList);
    return VIZOGetGlobalData().m_clrBarDkShadow;
}

COLORREF CVizoVisualManagerVS2012::GetPropListCommandTextColor(CVizoPropertyListCtrl* pPropList)
{
    if (IsReducedColorMode() || !vs2012lists::IsThemedPropList(pPropList))
        return CVizoVisualManagerVS2010::GetPropListCommandTextColor(pPropList);
    return m_clrAccentText;
}

// ---- VS2019: the blue style's own list, tree and property-list colours ----

COLORREF CVizoVisualManagerVS2019::OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect,
                                                          BOOL bFocused, BOOL bSelected)
{
    // The style test is the reverse of the VS2012 one: blue is handled here and the rest goes down
    // the chain. Without this override blue would end up in the 2010 manager.
    if (IsReducedColorMode() || m_Style != VS2012_Blue || !pDC)
        return CVizoVisualManagerVS2013::OnHighlightListBoxItem(pDC, pListBox, nItem, rect, bFocused, bSelected);
    const BOOL bSelectable = !pListBox || !pListBox->GetSafeHwnd() || !pListBox->IsSeparatorItem(nItem);
    // A selected separator fails this test and drops to the next branch, so it is shown in the bar
    // face as if the pointer were merely over it.
    if (bSelected && bSelectable)
        pDC->FillSolidRect(rect, m_clrMenuItemHighlight);
    else if (bFocused || bSelected)
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return vs2012lists::kNoColor;
}

COLORREF CVizoVisualManagerVS2019::GetListCtrlItemBkColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused, BOOL bDisabled)
{
    if (IsReducedColorMode() || m_Style != VS2012_Blue)
        return CVizoVisualManagerVS2013::GetListCtrlItemBkColor(pListCtrl, nItem, bFocused, bDisabled);
    return vs2012lists::IsListFocused(pListCtrl) ? m_clrMenuItemHighlight : VIZOGetGlobalData().m_clrBarFace;
}

COLORREF CVizoVisualManagerVS2019::GetListCtrlItemTextColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused, BOOL bDisabled)
{
    if (IsReducedColorMode() || m_Style != VS2012_Blue)
        return CVizoVisualManagerVS2013::GetListCtrlItemTextColor(pListCtrl, nItem, bFocused, bDisabled);
    // Both fills from GetListCtrlItemBkColor() carry the same bar text, so focus need not be
    // tested here.
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManagerVS2019::GetTreeCtrlItemBkColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused, BOOL bDisabled)
{
    if (IsReducedColorMode() || m_Style != VS2012_Blue)
        return CVizoVisualManagerVS2013::GetTreeCtrlItemBkColor(pTreeCtrl, nItem, bSelected, bFocused, bDisabled);
    if (!bSelected)
        return m_clrWindow;
    // As in the list control, a focused tree marks its selection with the menu highlight and an
    // unfocused one with the bar face.
    return vs2012lists::IsTreeFocused(pTreeCtrl) ? m_clrMenuItemHighlight : VIZOGetGlobalData().m_clrBarFace;
}

COLORREF CVizoVisualManagerVS2019::GetTreeCtrlItemTextColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused, BOOL bDisabled)
{
    if (IsReducedColorMode() || m_Style != VS2012_Blue)
        return CVizoVisualManagerVS2013::GetTreeCtrlItemTextColor(pTreeCtrl, nItem, bSelected, bFocused, bDisabled);
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManagerVS2019::OnFillPropListBackground(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect,
                                                            COLORREF& clrBackground)
{
    // The work below matches the VS2012 version, but that one hands the blue style to the 2010
    // manager, so blue has to be taken here to get the window fill.
    if (IsReducedColorMode() || m_Style != VS2012_Blue || !vs2012lists::IsThemedPropList(pPropList) || !pDC)
        return CVizoVisualManagerVS2013::OnFillPropListBackground(pDC, pPropList, rect, clrBackground);
    pDC->FillRect(rect, &m_brWindow);
    clrBackground = m_clrWindow;
    return VIZOGetGlobalData().m_clrBarText;
}
