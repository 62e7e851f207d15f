// The Office 2013 and 2016 looks of list boxes, combo-box lists and list
// items: window-coloured rows and the looks' hover and pressed fills; the
// property lists drawn in the manager's style.
#include "VizoVisualManager2016.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoHeaderCtrl.h"
#include "VizoListBox.h"
#include "VizoListCtrl.h"
#include "VizoTreeCtrl.h"
#include "VizoPropertyListCtrl.h"

#include "DC.h"

namespace {

// Fills a row, or does nothing for an empty rect, and restores the DC's background colour so that
// later text output does not inherit the fill colour.
void FillListRow(CDC* pDC, CRect rect, COLORREF clr)
{
    if (rect.IsRectEmpty())
        return;
    const COLORREF clrOld = pDC->GetBkColor();
    pDC->FillSolidRect(rect, clr);
    pDC->SetBkColor(clrOld);
}

} // namespace

// Paints the plain window background whatever the item's state; the highlighted and selected fills
// belong to OnHighlightListBoxItem.
COLORREF CVizoVisualManager2013::OnFillListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect,
                                                   BOOL bIsHighlihted, BOOL bIsSelected)
{
    if (!pDC || IsFallback())
        return CVizoVisualManagerVS2012::OnFillListBoxItem(pDC, pListBox, nItem, rect, bIsHighlihted, bIsSelected);
    if (!rect.IsRectEmpty())
        pDC->FillRect(rect, &m_brWindow);
    return VIZOGetGlobalData().m_clrBarText;
}

// Four states: highlighted and selected, highlighted alone, selected alone, and neither, which
// paints nothing.
COLORREF CVizoVisualManager2013::OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect,
                                                        BOOL bHighlighted, BOOL bSelected)
{
    if (!pDC || IsFallback())
        return CVizoVisualManagerVS2012::OnHighlightListBoxItem(pDC, pListBox, nItem, rect, bHighlighted, bSelected);
    if (!rect.IsRectEmpty()) {
        if (bHighlighted)
            pDC->FillRect(rect, bSelected ? &m_highlightCheckedBrush : &m_highlightBrush);
        else if (bSelected)
            pDC->FillRect(rect, &m_highlightPressedBrush);
    }
    // This value lies outside the RGB range and names no text colour.
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager2013::OnFillComboBoxItem(CDC* pDC, CVizoComboBox* pComboBox, int nItem, CRect rect,
                                                    BOOL bHighlighted, BOOL bSelected)
{
    if (!pDC || IsFallback())
        return CVizoVisualManagerVS2012::OnFillComboBoxItem(pDC, pComboBox, nItem, rect, bHighlighted, bSelected);
    // Highlight outranks selection, so an item that is both looks the same as one that is only
    // highlighted. The list box version above has a separate brush for that case.
    if (!rect.IsRectEmpty())
        pDC->FillRect(rect, bHighlighted ? &m_highlightBrush : (bSelected ? &m_highlightPressedBrush : &m_brWindow));
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManager2016::OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect,
                                                        BOOL bHighlighted, BOOL bSelected)
{
    if (!pDC || IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::OnHighlightListBoxItem(pDC, pListBox, nItem, rect, bHighlighted, bSelected);
    // A plain item is left as it is, so clr below is always assigned by one of the three branches.
    if (!bHighlighted && !bSelected)
        return static_cast<COLORREF>(-1);
    // Ordinary list boxes; the fill leaves a pixel at either side.
    const BOOL bBlack = m_Style == Office2016_Black;
    // The black style has its own colour for each state. Selected alone and selected with
    // highlight swap the same two colours between black and the other styles.
    COLORREF clr;
    if (bHighlighted && bSelected)
        clr = bBlack ? m_highlightColor : m_highlightPressedColor;
    else if (bHighlighted)
        clr = bBlack ? VIZOGetGlobalData().m_clrBarShadow : m_highlightCheckedColor;
    else
        clr = bBlack ? m_highlightPressedColor : m_highlightColor;
    // Takes one pixel off the left and right. A row two pixels wide, such as 0 to 2, becomes 1 to
    // 1, which FillListRow treats as empty and skips.
    rect.DeflateRect(1, 0);
    FillListRow(pDC, rect, clr);
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager2016::GetListItemBkColor(CWnd* pWnd, BOOL bSelected)
{
    if (IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::GetListItemBkColor(pWnd, bSelected);
    // The window passed in has no influence here; it matters only to the 2013 version.
    return bSelected ? m_highlightColor : m_clrWindow;
}

COLORREF CVizoVisualManager2016::GetListItemTextColor(CWnd* pWnd, BOOL bSelected)
{
    if (IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::GetListItemTextColor(pWnd, bSelected);
    // Selected and plain items share one text colour, so it has to be readable on both backgrounds
    // returned by GetListItemBkColor.
    return VIZOGetGlobalData().m_clrBarText;
}

// ---- property lists drawn in the manager's style ----

namespace {

// A null list answers FALSE, so it is treated like a list outside the manager's style.
BOOL IsManagerPropList(const CVizoPropertyListCtrl* pPropList)
{
    return pPropList && pPropList->m_bVisualManagerStyle;
}

} // namespace

// The common gate for the property-list overrides below: not fallback, not the white style, and a
// list that asks for the manager's style. Where it answers FALSE they defer to the 2013 class, so
// a list does not end up with a mix of both looks.
BOOL CVizoVisualManager2016::IsOwnPropList(CVizoPropertyListCtrl* pPropList)
{
    return !IsFallback() && m_Style != Office2016_White && IsManagerPropList(pPropList);
}

void CVizoVisualManager2016::OnFillPropListItemArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect)
{
    if (!pDC || !IsOwnPropList(pPropList)) {
        CVizoVisualManager2013::OnFillPropListItemArea(pDC, pPropList, rect);
        return;
    }
    // The same colour as GetPropListGroupColor returns, so items and group rows share one
    // background.
    FillListRow(pDC, rect, m_clrFaceStart);
}

COLORREF CVizoVisualManager2016::GetPropListGroupColor(CVizoPropertyListCtrl* pPropList)
{
    return IsOwnPropList(pPropList) ? m_clrFaceStart : CVizoVisualManager2013::GetPropListGroupColor(pPropList);
}

COLORREF CVizoVisualManager2016::GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList)
{
    return IsOwnPropList(pPropList) ? VIZOGetGlobalData().m_clrBarText
                                    : CVizoVisualManager2013::GetPropListGroupTextColor(pPropList);
}

COLORREF CVizoVisualManager2016::GetPropListDisabledTextColor(CVizoPropertyListCtrl* pPropList)
{
    return IsOwnPropList(pPropList) ? m_clrTextDisabled : CVizoVisualManager2013::GetPropListDisabledTextColor(pPropList);
}

COLORREF CVizoVisualManager2016::GetPropListCommandTextColor(CVizoPropertyListCtrl* pPropList)
{
    return IsOwnPropList(pPropList) ? m_clrAccentText : CVizoVisualManager2013::GetPropListCommandTextColor(pPropList);
}

// Fills the area like the item rows and returns the edit border colour. The commands area below
// does the same, so keep the two in step.
COLORREF CVizoVisualManager2016::OnFillPropListDescriptionArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect)
{
    if (!pDC || !IsOwnPropList(pPropList))
        return CVizoVisualManager2013::OnFillPropListDescriptionArea(pDC, pPropList, rect);
    FillListRow(pDC, rect, m_clrFaceStart);
    return m_clrEditBorder;
}

COLORREF CVizoVisualManager2016::OnFillPropListCommandsArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect)
{
    if (!pDC || !IsOwnPropList(pPropList))
        return CVizoVisualManager2013::OnFillPropListCommandsArea(pDC, pPropList, rect);
    FillListRow(pDC, rect, m_clrFaceStart);
    return m_clrEditBorder;
}

// ---- header controls ----

void CVizoVisualManager2016::OnDrawHeaderItemBorder(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bPressed)
{
    // A missing header control counts as drawn in the manager's style, the reverse of how the
    // property-list helper treats null.
    const BOOL bManagerStyle = !pCtrl || pCtrl->m_bVisualManagerStyle;
    // Just the gray style has its own header look; the others go to the 2013 version.
    if (!pDC || IsFallback() || m_Style != Office2016_Gray || !bManagerStyle) {
        CVizoVisualManager2013::OnDrawHeaderItemBorder(pCtrl, pDC, rect, bPressed);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    // The header does not report a hot item here: pressed or plain.
    pDC->FillRect(rect, bPressed ? &m_highlightPressedBrush : &VIZOGetGlobalData().m_brBarFace);
    // Drawn after the fill, because the frame lies on the outer pixels of the same rect. The rect
    // comes in by reference and is left unchanged here.
    pDC->Draw3dRect(rect, m_highlightColor, m_highlightColor);
}

// ---- itemised list boxes, list and tree items, property names ----

namespace {

// A list box that lays its items out through the theme.
BOOL IsItemisedListBox(const CVizoListBox* pListBox)
{
    return pListBox && pListBox->m_bItemHeightByTheme;
}

// A null tree, or one without a window yet, counts as enabled; IsWindowEnabled is asked only once
// a window exists. Since TRUE does not prove the pointer is set, callers must test it before using
// it.
BOOL IsTreeEnabled(const CVizoTreeCtrl* pTree)
{
    return !pTree || !pTree->GetSafeHwnd() || pTree->IsWindowEnabled();
}

} // namespace

int CVizoVisualManager2013::GetListBoxItemExtraHeight(CVizoListBox* pListBox)
{
    if (IsFallback() || !IsItemisedListBox(pListBox))
        return CVizoVisualManagerVS2012::GetListBoxItemExtraHeight(pListBox);
    // The 20 goes through ScaleByDPI, so the extra height follows the display scaling instead of
    // being a fixed number of pixels.
    return CVizoGlobalUtils::ScaleByDPI(20);
}

// Itemised list boxes get no focus mark outside fallback; other list boxes keep it.
BOOL CVizoVisualManager2013::IsListBoxFocusDrawn(CVizoListBox* pListBox)
{
    return IsFallback() || !IsItemisedListBox(pListBox);
}

COLORREF CVizoVisualManager2013::GetListBoxItemColor(CVizoListBox* pListBox, int nItem)
{
    if (IsFallback() || !IsItemisedListBox(pListBox))
        return CVizoVisualManagerVS2012::GetListBoxItemColor(pListBox, nItem);
    return GetRibbonBackstageBorderColor();
}

// The list and tree controls ask only for the items they show selected.
COLORREF CVizoVisualManager2013::GetListCtrlItemBkColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused, BOOL bDisabled)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::GetListCtrlItemBkColor(pListCtrl, nItem, bFocused, bDisabled);
    // Neither focus nor the disabled flag changes the answer.
    return m_clrAccentHighlight;
}

COLORREF CVizoVisualManager2013::GetListCtrlItemTextColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused, BOOL bDisabled)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::GetListCtrlItemTextColor(pListCtrl, nItem, bFocused, bDisabled);
    // Computed from the same colour GetListCtrlItemBkColor returns. If one changes, the other must
    // follow, or the contrast is lost.
    return CVizoDrawManager::GetContrastTextColor(m_clrAccentHighlight);
}

COLORREF CVizoVisualManager2013::GetTreeCtrlItemBkColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused, BOOL bDisabled)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::GetTreeCtrlItemBkColor(pTreeCtrl, nItem, bSelected, bFocused, bDisabled);
    // A disabled tree is settled before the selection is looked at, so its selected item does not
    // stand out from the window. The bDisabled argument is not consulted; the state comes from the
    // control.
    if (!IsTreeEnabled(pTreeCtrl))
        return m_clrWindow;
    return bSelected ? m_clrAccentHighlight : VIZOGetGlobalData().m_clrBarShadow;
}

// Follows the same order as the background version: disabled tree, then selected item, then the
// rest. Each text colour therefore belongs to the fill chosen there.
COLORREF CVizoVisualManager2013::GetTreeCtrlItemTextColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused, BOOL bDisabled)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::GetTreeCtrlItemTextColor(pTreeCtrl, nItem, bSelected, bFocused, bDisabled);
    if (!IsTreeEnabled(pTreeCtrl))
        return VIZOGetGlobalData().m_clrBarText;
    if (bSelected)
        return CVizoDrawManager::GetContrastTextColor(m_clrAccentHighlight);
    // IsTreeEnabled and the selection test both let a null tree through, so it has to be caught
    // before the line below uses the pointer.
    if (!pTreeCtrl)
        return VIZOGetGlobalData().m_clrBarText;
    // An unselected item takes the text colour of the dialog that holds the tree. GetParent needs
    // a window, so a tree without one passes null.
    return GetDialogTextColor(pTreeCtrl->GetSafeHwnd() ? pTreeCtrl->GetParent() : nullptr);
}

COLORREF CVizoVisualManager2016::GetListCtrlItemBkColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused, BOOL bDisabled)
{
    if (IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::GetListCtrlItemBkColor(pListCtrl, nItem, bFocused, bDisabled);
    // One highlight for focused, unfocused and disabled alike, in place of the accent. The text
    // override below therefore uses the bar text colour, not a contrast colour.
    return m_highlightColor;
}

COLORREF CVizoVisualManager2016::GetListCtrlItemTextColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused, BOOL bDisabled)
{
    if (IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::GetListCtrlItemTextColor(pListCtrl, nItem, bFocused, bDisabled);
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManager2016::GetTreeCtrlItemBkColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused, BOOL bDisabled)
{
    // A disabled tree goes to the 2013 version as well, which answers with the window colour.
    if (IsFallback() || m_Style == Office2016_White || !IsTreeEnabled(pTreeCtrl))
        return CVizoVisualManager2013::GetTreeCtrlItemBkColor(pTreeCtrl, nItem, bSelected, bFocused, bDisabled);
    if (bSelected)
        return m_highlightColor;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Reached for unselected items only. The white style has already left, so the default branch
    // serves black and whatever else is not listed.
    switch (m_Style) {
    case Office2016_Blue:
        return gd.m_clrBarLight;
    case Office2016_Gray:
        return m_clrFaceStart;
    default:
        return gd.m_clrBarShadow;
    }
}

COLORREF CVizoVisualManager2016::GetTreeCtrlItemTextColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused, BOOL bDisabled)
{
    // The separate pointer test is required because IsTreeEnabled answers TRUE for null. An
    // unselected item in a tree without focus falls through to the 2013 version and gets its
    // parent's dialog text colour.
    if (!IsFallback() && m_Style != Office2016_White && IsTreeEnabled(pTreeCtrl) && !bSelected && pTreeCtrl &&
        pTreeCtrl->IsFocused())
        return VIZOGetGlobalData().m_clrBarText;
    return CVizoVisualManager2013::GetTreeCtrlItemTextColor(pTreeCtrl, nItem, bSelected, bFocused, bDisabled);
}

COLORREF CVizoVisualManager2016::OnFillListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect,
                                                   BOOL bIsHighlihted, BOOL bIsSelected)
{
    // Either flag is enough. The pointer test comes first, and a null list box ends as not
    // backstage, so past the next test pListBox is known to be set.
    const BOOL bBackstage = pListBox && (pListBox->IsBackstageMode() || pListBox->HasBackstageLook());
    if (!pDC || !bBackstage || IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::OnFillListBoxItem(pDC, pListBox, nItem, rect, bIsHighlihted, bIsSelected);
    // The background brush is chosen for the parent, so the items blend into the surface around
    // the list. Without a window there is no parent to ask and null is passed.
    CWnd* pParent = pListBox->GetSafeHwnd() ? pListBox->GetParent() : nullptr;
    if (!rect.IsRectEmpty())
        pDC->FillRect(rect, &GetDialogBackgroundBrush(pParent));
    return GetRibbonBackstageFormTextColor();
}

COLORREF CVizoVisualManager2016::OnFillPropListNameCell(CDC* pDC, CVizoProp* pProp, CVizoPropertyListCtrl* pPropList,
                                                        CRect rect, BOOL bSelected)
{
    // IsOwnPropList answers FALSE for a null list, so that case repeats the fallback and style
    // tests without the per-list flag. A name cell drawn without a list can thus still get this
    // look.
    const BOOL bOwn = pPropList ? IsOwnPropList(pPropList) : (!IsFallback() && m_Style != Office2016_White);
    if (!pDC || !bOwn)
        return CVizoVisualManager2013::OnFillPropListNameCell(pDC, pProp, pPropList, rect, bSelected);
    // A missing property counts as enabled.
    if (!pProp || pProp->IsEnabled()) {
        if (bSelected)
            pDC->FillRect(rect, &m_highlightBrush);
        else
            FillListRow(pDC, rect, m_Style == Office2016_Black ? VIZOGetGlobalData().m_clrBarShadow : m_clrFaceStart);
        return VIZOGetGlobalData().m_clrBarText;
    }
    // A disabled name cell is not filled; its selection shows only in the frame colour. The text
    // stays in the disabled colour either way.
    const COLORREF clrFrame = bSelected ? m_clrTextDisabled : VIZOGetGlobalData().m_clrBarFace;
    if (!rect.IsRectEmpty())
        pDC->Draw3dRect(rect, clrFrame, clrFrame);
    return m_clrTextDisabled;
}
