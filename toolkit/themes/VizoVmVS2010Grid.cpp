// The VS2010 look of the grid, lists, trees, dialogs, property sheets and
// lists, and a few ribbon parts: pale blue header gradients with separator
// lines, blue selections with black text, blue-grey dialog backgrounds.
#include "VizoVisualManagerVS2010.h"

#include "VizoBaseRibbonElement.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGridColorData.h"
#include "VizoGridCtrl.h"
#include "VizoPropertyListCtrl.h"
#include "VizoPropertySheet.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonHyperlink.h"
#include "VizoRibbonSlider.h"
#include "VizoRibbonTab.h"

#include "DC.h"
#include "Pen.h"

#include <algorithm>

namespace {

// A null grid counts as unfocused, so the selection code below can pass its pointer on without a
// test of its own.
BOOL IsFocusedGrid(const CVizoGridCtrl* pCtrl)
{
    return pCtrl && pCtrl->m_bFocused;
}

// A null grid counts as using the bar colours, which makes them the default when there is no
// control to ask.
BOOL UsesBarColors(const CVizoGridCtrl* pCtrl)
{
    return !pCtrl || pCtrl->m_bControlBarColors;
}

// The caller must have selected its pen already. LineTo stops one pixel short of its end point, so
// x2 is exclusive, just like CRect::right: a line from 0 to 100 paints the pixels 0 to 99.
void HLine(CDC* pDC, int x1, int x2, int y)
{
    pDC->MoveTo(x1, y);
    pDC->LineTo(x2, y);
}

// The end point y2 is exclusive here too, so rect.top and rect.bottom can be passed as they are.
void VLine(CDC* pDC, int x, int y1, int y2)
{
    pDC->MoveTo(x, y1);
    pDC->LineTo(x, y2);
}

} // namespace

// ---- the grid ----

// The header gradient: bar background at the bottom, pale face at the top.
static void FillHeaderGradient(CDC* pDC, CRect rect, COLORREF clrBottom, COLORREF clrTop)
{
    CVizoDrawManager dm(*pDC);
    dm.FillGradient(rect, clrBottom, clrTop, TRUE);
}

// The base class fills the whole theme first and this method then replaces only some of the
// entries, so the base call has to stay in front. In reduced colours the base theme is returned
// untouched, together with the base result.
BOOL CVizoVisualManagerVS2010::GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme)
{
    const BOOL bResult = CVizoVisualManagerVS2008::GetGridColorTheme(pCtrl, theme);
    if (IsReducedColorMode())
        return bResult;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // The header selection takes the four selection colours the base has just set, so the headers
    // of selected cells follow a change of those colours by themselves.
    theme.m_HeaderSelColors.m_clrBackground = theme.m_SelColors.m_clrBackground;
    theme.m_HeaderSelColors.m_clrText = theme.m_SelColors.m_clrText;
    theme.m_HeaderSelColors.m_clrGradient = theme.m_SelColors.m_clrGradient;
    theme.m_HeaderSelColors.m_clrBorder = theme.m_SelColors.m_clrBorder;
    theme.m_OddColors.m_clrBackground = gd.m_clrBarLight;
    theme.m_OddColors.m_clrText = gd.m_clrBarText;
    theme.m_GroupSelColors.m_clrText = gd.m_clrBarText;
    // The theme has been changed by now, so the answer is TRUE whatever the base call returned.
    return TRUE;
}

int CVizoVisualManagerVS2010::OnFillGridHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    // A null DC also goes to the base class, so nothing after this test has to check pDC again.
    if (IsReducedColorMode() || !pDC)
        return CVizoVisualManagerVS2008::OnFillGridHeaderBackground(pCtrl, pDC, rect);
    FillHeaderGradient(pDC, rect, m_barBackColor, m_clrPaleFace);
    return 0;
}

// The fill is painted again here, under the lines. Both the pressed and the normal look therefore
// depend on this method and not only on OnFillGridHeaderBackground.
BOOL CVizoVisualManagerVS2010::OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (IsReducedColorMode() || !pDC)
        return CVizoVisualManagerVS2008::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    if (bPressed)
        FillHeaderGradient(pDC, rect, m_clrHotStart, m_clrHotFinish);
    else
        FillHeaderGradient(pDC, rect, m_barBackColor, m_clrPaleFace);
    // The old pen is kept and put back below, because the DC belongs to the caller and must not
    // leave with this manager's pen selected.
    CPen* pOldPen = pDC->SelectObject(&m_separatorPen);
    // The right edge of a CRect is exclusive, so the last visible column is right - 1: for a
    // header from 0 to 100 the line stands at x = 99. The bottom line is moved up by one for the
    // same reason.
    VLine(pDC, rect.right - 1, rect.top, rect.bottom);
    HLine(pDC, rect.left, rect.right, rect.top);
    HLine(pDC, rect.left, rect.right, rect.bottom - 1);
    pDC->SelectObject(pOldPen);
    return FALSE;
}

int CVizoVisualManagerVS2010::OnFillGridRowHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    (void)pCtrl;
    // Always: the row headers keep their pale blue even at 8 bits per pixel.
    if (pDC)
        pDC->FillRect(rect, &m_barBackBrush);
    return 0;
}

// Left, right and top edges are drawn, but no bottom edge: where rows touch, the top line of the
// next row closes this one. There is no colour mode test, in step with the row header fill above.
BOOL CVizoVisualManagerVS2010::OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    (void)pCtrl;
    (void)bPressed;
    if (!pDC)
        return TRUE;
    CPen* pOldPen = pDC->SelectObject(&m_separatorPen);
    VLine(pDC, rect.left, rect.top, rect.bottom);
    VLine(pDC, rect.right - 1, rect.top, rect.bottom);
    HLine(pDC, rect.left, rect.right, rect.top);
    pDC->SelectObject(pOldPen);
    return TRUE;
}

// The pressed state changes nothing in the colour look; it is only passed on to the base class.
int CVizoVisualManagerVS2010::OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (IsReducedColorMode() || !pDC)
        return CVizoVisualManagerVS2008::OnFillGridSelectAllAreaBackground(pCtrl, pDC, rect, bPressed);
    FillHeaderGradient(pDC, rect, m_barBackColor, m_clrPaleFace);
    return 0;
}

BOOL CVizoVisualManagerVS2010::OnDrawGridSelectAllAreaBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (IsReducedColorMode() || !pDC)
        return CVizoVisualManagerVS2008::OnDrawGridSelectAllAreaBorder(pCtrl, pDC, rect, bPressed);
    // With one colour given for both the light and the dark sides, Draw3dRect gives a flat frame
    // one pixel wide, and no pen has to be selected and restored.
    pDC->Draw3dRect(rect, m_separatorColor, m_separatorColor);
    return FALSE;
}

COLORREF CVizoVisualManagerVS2010::OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect)
{
    // The dialog brush may not have been created, so its handle is tested before use and the base
    // class paints instead when there is none.
    if (IsReducedColorMode() || !pDC || !m_brDialogBackground.GetSafeHandle())
        return CVizoVisualManagerVS2008::OnFillGridGroupByBoxBackground(pDC, rect);
    pDC->FillRect(rect, &m_brDialogBackground);
    // The return value is a colour and not a status: the bar text colour that goes with the
    // background just painted.
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManagerVS2010::OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect)
{
    // These are the same conditions as for the box itself, so box and title change over to the
    // base look together and do not end up with different backgrounds.
    if (IsReducedColorMode() || !pDC || !m_brDialogBackground.GetSafeHandle())
        return CVizoVisualManagerVS2008::OnFillGridGroupByBoxTitleBackground(pDC, rect);
    pDC->FillRect(rect, &m_brDialogBackground);
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManagerVS2010::GetGridGroupByBoxLineColor()
{
    return VIZOGetGlobalData().m_clrBarDkShadow;
}

// This paints in every colour mode, with no base fallback. A null DC simply draws nothing.
void CVizoVisualManagerVS2010::OnDrawGridColumnButton(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    (void)pCtrl;
    if (!pDC)
        return;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    FillHeaderGradient(pDC, rect, m_barBackColor, m_clrPaleFace);
    // The window colour goes to the top and left and the button shadow to the bottom and right,
    // which makes the button look raised. It must follow the gradient, which covers the whole
    // rectangle.
    pDC->Draw3dRect(rect, gd.m_clrWindow, gd.m_clrBtnShadow);
}

COLORREF CVizoVisualManagerVS2010::GetGridGroupRowBackColor(CVizoGridCtrl* pCtrl)
{
    (void)pCtrl;
    return m_clrPaleFace;
}

void CVizoVisualManagerVS2010::OnDrawGridGroupRowUnderline(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    (void)pCtrl;
    if (!pDC)
        return;
    // FillSolidRect would leave its colour as the background colour.
    const COLORREF clrOldBk = pDC->GetBkColor();
    // The whole rectangle is filled, so the caller sets the thickness of the underline by the
    // height it passes.
    pDC->FillSolidRect(rect, m_clrGridSelection);
    pDC->SetBkColor(clrOldBk);
}

// The test is for the brushes and not for the colour mode. The selected flag matters only to the
// base class; past the test the row is painted as selected in any case.
COLORREF CVizoVisualManagerVS2010::OnFillGridSelectedRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected)
{
    if (!pDC || !m_brActiveSelection.GetSafeHandle() || !m_brInactiveSelection.GetSafeHandle())
        return CVizoVisualManagerVS2008::OnFillGridSelectedRowBackground(pCtrl, pDC, rect, bSelected);
    // The reference is not const because FillRect takes a pointer to a non-const brush.
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bFocused = IsFocusedGrid(pCtrl);
    // A focused grid gets the active selection brush. An unfocused one gets a plain face brush,
    // from the bar or the button set depending on which colours the grid uses.
    pDC->FillRect(rect, bFocused ? &m_brActiveSelection : (UsesBarColors(pCtrl) ? &gd.m_brBarFace : &gd.m_brBtnFace));
    // A greyed-out grid overrides the text colour only, focused or not; the fill stays as painted
    // above. The shadow colour comes from the same set, bar or button, that UsesBarColors picks
    // for the unfocused fill.
    if (pCtrl && pCtrl->m_bGrayedOut)
        return UsesBarColors(pCtrl) ? gd.m_clrBarShadow : gd.m_clrBtnShadow;
    return bFocused ? m_clrActiveSelectionText : m_clrInactiveSelectionText;
}

COLORREF CVizoVisualManagerVS2010::OnFillGridItemBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                           BOOL bEdited, BOOL bUseCustomColour)
{
    // The brushes made in colour mode survive a switch to reduced colours.
    if (!pDC || !bSelected || bEdited || !m_brActiveSelection.GetSafeHandle() || !m_brInactiveSelection.GetSafeHandle())
        return CVizoVisualManagerVS2008::OnFillGridItemBackground(pCtrl, pDC, rect, bSelected, bEdited, bUseCustomColour);
    // Fill and text colour are chosen as a pair. Keep them together when changing one, as the
    // caller draws its text on this fill with the returned colour.
    if (IsFocusedGrid(pCtrl)) {
        pDC->FillRect(rect, &m_brActiveSelection);
        return m_clrActiveSelectionText;
    }
    pDC->FillRect(rect, &m_brInactiveSelection);
    return m_clrInactiveSelectionText;
}

COLORREF CVizoVisualManagerVS2010::OnFillGridRowItemSelection(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bFlag)
{
    if (IsReducedColorMode() || !pDC)
        return CVizoVisualManagerVS2008::OnFillGridRowItemSelection(pCtrl, pDC, rect, bSelected, bFlag);
    // Rows that are not selected keep the base look, so from here on the row is known to be
    // selected.
    if (!bSelected)
        return CVizoVisualManagerVS2008::OnFillGridRowItemSelection(pCtrl, pDC, rect, FALSE, bFlag);
    pDC->FillRect(rect, IsFocusedGrid(pCtrl) ? &m_brActiveSelection : &m_brInactiveSelection);
    // Unlike the item fill, this returns the grid selection colour and not a text colour.
    return m_clrGridSelection;
}

void CVizoVisualManagerVS2010::OnDrawGridSelectionBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    (void)pCtrl;
    if (!pDC)
        return;
    pDC->Draw3dRect(rect, m_separatorColor, m_separatorColor);
    // Two nested frames make a border two pixels thick: for a rectangle from 0 to 10 the vertical
    // sides fall on columns 0 and 9, then on 1 and 8. The rectangle is a copy, so the caller's
    // stays as it was.
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, m_separatorColor, m_separatorColor);
}

COLORREF CVizoVisualManagerVS2010::OnFillGridCaptionRow(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    // The base class does the painting in every case; at most the returned text colour is replaced
    // afterwards. A grid in visual manager mode keeps the base colour as well.
    const COLORREF clr = CVizoVisualManagerVS2008::OnFillGridCaptionRow(pCtrl, pDC, rect);
    if (IsReducedColorMode() || (pCtrl && pCtrl->IsVisualManagerMode()))
        return clr;
    return VIZOGetGlobalData().m_clrBarText;
}

// The brush is returned by reference and stays the property of the global data or the manager, so
// callers must not delete it or keep it beyond its owner.
CBrush& CVizoVisualManagerVS2010::GetGridCaptionRowBrush(CVizoGridCtrl* pCtrl)
{
    if (IsReducedColorMode() || !pCtrl || pCtrl->IsVisualManagerMode())
        return CVizoVisualManagerVS2008::GetGridCaptionRowBrush(pCtrl);
    return VIZOGetGlobalData().m_brBarFace;
}

void CVizoVisualManagerVS2010::OnDrawGridExpandCollapseBox(CDC* pDC, CRect rect, BOOL bOpened, COLORREF clr)
{
    if (IsReducedColorMode()) {
        CVizoVisualManagerVS2008::OnDrawGridExpandCollapseBox(pDC, rect, bOpened, clr);
        return;
    }
    // The grid shares the box painter of the other controls. That painter also deals with a null
    // DC and with rectangles too small to draw in.
    OnDrawExpandCollapseBox(pDC, rect, bOpened, clr);
}

void CVizoVisualManagerVS2010::OnFillItemHeaderCell(CObject* pObject, CDC* pDC, CRect rect)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2008::OnFillItemHeaderCell(pObject, pDC, rect);
        return;
    }
    FillHeaderGradient(pDC, rect, m_barBackColor, m_clrPaleFace);
    // Only the right and bottom edges are drawn, so adjoining cells share one line instead of
    // showing two side by side.
    CPen* pOldPen = pDC->SelectObject(&m_separatorPen);
    VLine(pDC, rect.right - 1, rect.top, rect.bottom);
    HLine(pDC, rect.left, rect.right, rect.bottom - 1);
    pDC->SelectObject(pOldPen);
}

// ---- lists and trees ----

COLORREF CVizoVisualManagerVS2010::GetListCtrlItemBkColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused, BOOL bDisabled)
{
    (void)pListCtrl;
    (void)nItem;
    // Lists ask only for the items they show selected.
    return IsReducedColorMode() ? static_cast<COLORREF>(-1) : m_clrHotStart;
}

COLORREF CVizoVisualManagerVS2010::GetListCtrlItemTextColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused, BOOL bDisabled)
{
    (void)pListCtrl;
    (void)nItem;
    // The value -1 sets all 32 bits, which RGB() cannot produce, so it cannot be mistaken for a
    // real colour. The background method above switches on the same condition, so text and
    // background change over together.
    return IsReducedColorMode() ? static_cast<COLORREF>(-1) : VIZOGetGlobalData().m_clrBarText;
}

// Focus and the disabled flag do not affect the result; only the colour mode and the selected flag
// do.
COLORREF CVizoVisualManagerVS2010::GetTreeCtrlItemBkColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused, BOOL bDisabled)
{
    (void)pTreeCtrl;
    (void)nItem;
    // Trees ask only for the selected item of a focused tree.
    if (IsReducedColorMode() || !bSelected)
        return static_cast<COLORREF>(-1);
    return m_clrHotStart;
}

COLORREF CVizoVisualManagerVS2010::GetTreeCtrlItemTextColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused, BOOL bDisabled)
{
    (void)pTreeCtrl;
    (void)nItem;
    // This has to be the same test as in GetTreeCtrlItemBkColor, otherwise an item could get the
    // text colour of one look on the background of the other.
    if (IsReducedColorMode() || !bSelected)
        return static_cast<COLORREF>(-1);
    return VIZOGetGlobalData().m_clrBarText;
}

BOOL CVizoVisualManagerVS2010::IsContentBorder3D(CWnd* pWnd)
{
    (void)pWnd;
    return FALSE;
}

// ---- dialogs, property sheets and lists ----

BOOL CVizoVisualManagerVS2010::OnFillDialogBackground(CDC* pDC, CWnd* pWnd, CRect rect)
{
    if (IsReducedColorMode() || !pDC || !m_brDialogBackground.GetSafeHandle())
        return CVizoVisualManagerVS2008::OnFillDialogBackground(pDC, pWnd, rect);
    // The handle was tested above, so this call returns m_brDialogBackground and does not take its
    // own fallback.
    pDC->FillRect(rect, &GetDialogBackgroundBrush(pWnd));
    return TRUE;
}

// The manager keeps ownership of the brush. As long as it has not been created, the base class
// supplies one, so a reference can be returned in either case.
CBrush& CVizoVisualManagerVS2010::GetDialogBackgroundBrush(CWnd* pWnd)
{
    if (!m_brDialogBackground.GetSafeHandle())
        return CVizoVisualManagerVS2008::GetDialogBackgroundBrush(pWnd);
    return m_brDialogBackground;
}

void CVizoVisualManagerVS2010::OnFillPropSheetHeaderArea(CDC* pDC, CVizoPropertySheet* pSheet, CRect rect)
{
    // The base call comes first so that the separator style set below is the value that remains on
    // the sheet.
    CVizoVisualManagerVS2008::OnFillPropSheetHeaderArea(pDC, pSheet, rect);
    // One separator line, a pixel lower, instead of shadow and highlight.
    if (pSheet && !IsReducedColorMode())
        pSheet->m_nHeaderSeparatorStyle = 2;
}

void CVizoVisualManagerVS2010::OnFillPropListItemArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect)
{
    // The list must have asked for a look through one of its two flags; with both off, the base
    // class paints it.
    if (IsReducedColorMode() || !pDC || !pPropList || (!pPropList->m_bVisualManagerStyle && !pPropList->m_bOwnLook) ||
        !m_brBarFace.GetSafeHandle()) {
        CVizoVisualManagerVS2008::OnFillPropListItemArea(pDC, pPropList, rect);
        return;
    }
    pDC->FillRect(rect, &m_brBarFace);
}

// ---- ribbon parts ----

void CVizoVisualManagerVS2010::OnDrawRibbonCategory(CDC* pDC, CVizoRibbonCategory* pCategory, CRect rect)
{
    // Two pixels are taken off the width and height below, so 3 is the smallest size that still
    // leaves one pixel to fill.
    if (IsReducedColorMode() || !pDC || !pCategory || rect.Width() < 3 || rect.Height() < 3) {
        CVizoVisualManagerVS2008::OnDrawRibbonCategory(pDC, pCategory, rect);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rectFill = rect;
    // The two pixels given up on the right and at the bottom are the room for the shadow drawn at
    // the end, whose depth is also 2.
    rectFill.right -= 2;
    rectFill.bottom -= 2;
    pDC->FillRect(rectFill, &m_barBackBrush);

    // The frame's top edge leaves a gap under the category's tab.
    const CRect rectTab = pCategory->GetTab().GetRect();
    CPen pen(PS_SOLID, 1, gd.m_clrBarShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // For a tab from 50 to 120 the gap runs from 51 to 118. As line ends are exclusive, the top
    // edge is painted up to column 50 and again from 118, leaving 51 to 117 open.
    const int nGapLeft = rectTab.left + 1, nGapRight = rectTab.right - 2;
    // The edge is drawn unbroken when there is no tab rectangle, when the tab is 3 pixels wide or
    // less, or when the gap lies wholly outside the frame.
    if (rectTab.IsRectEmpty() || nGapRight <= nGapLeft || nGapRight <= rectFill.left || nGapLeft >= rectFill.right) {
        HLine(pDC, rectFill.left, rectFill.right, rectFill.top);
    } else {
        // The clamps keep both pieces inside the frame when the tab sticks out at one side; the
        // piece on that side then shrinks to nothing. The casts are needed because CRect holds
        // LONG values and std::max wants both arguments of one type.
        HLine(pDC, rectFill.left, std::max(nGapLeft, static_cast<int>(rectFill.left)), rectFill.top);
        HLine(pDC, std::min(nGapRight, static_cast<int>(rectFill.right)), rectFill.right, rectFill.top);
    }
    VLine(pDC, rectFill.left, rectFill.top, rectFill.bottom);
    VLine(pDC, rectFill.right - 1, rectFill.top, rectFill.bottom);
    HLine(pDC, rectFill.left, rectFill.right, rectFill.bottom - 1);
    // The pen is a local object, so it must leave the DC before it is destroyed at the end of the
    // method.
    pDC->SelectObject(pOldPen);

    CVizoDrawManager dm(*pDC);
    dm.DrawShadow(rectFill, 2, 100, 75);
}

COLORREF CVizoVisualManagerVS2010::OnDrawRibbonHorzSeparator(CDC* pDC, CVizoBaseRibbonElement* pElement, int x1, int y, int x2)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2008::OnDrawRibbonHorzSeparator(pDC, pElement, x1, y, x2);
    // In colour mode nothing is painted for the separator at all.
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManagerVS2010::OnDrawRibbonElementFrame(CDC* pDC, CVizoBaseRibbonElement* pElement)
{
    if (IsReducedColorMode() || !pDC || !pElement || pElement->IsDisabled())
        return CVizoVisualManagerVS2008::OnDrawRibbonElementFrame(pDC, pElement);
    // An element that is not highlighted gets no frame: nothing is drawn and white is returned.
    if (!pElement->IsHighlighted())
        return RGB(255, 255, 255);
    CRect rect = pElement->GetRect();
    rect.DeflateRect(1, 1);
    // With no toolbar button to pass, FillAreaWithBrush hands the fill to the base class, so the
    // hot gradient used for toolbar buttons does not appear here.
    FillAreaWithBrush(pDC, rect, pElement->IsPressed() ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
    pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManagerVS2010::GetSliderZoomButtonColors(CVizoRibbonSlider* pSlider, BOOL bHighlighted, BOOL bPressed,
                                                         BOOL bDisabled, COLORREF& clrBorder, COLORREF& clrFill)
{
    if (IsReducedColorMode()) {
        CVizoVisualManagerVS2008::GetSliderZoomButtonColors(pSlider, bHighlighted, bPressed, bDisabled, clrBorder, clrFill);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bDisabled) {
        // A disabled button gets only a border colour. clrFill is not written, so it keeps the
        // value the caller put in.
        clrBorder = gd.m_clrBarShadow;
        return;
    }
    clrBorder = gd.m_clrBarDkShadow;
    // The pressed flag counts only while the button is also highlighted; if the pointer has left a
    // held button, it shows the plain bar face.
    clrFill = bHighlighted ? (bPressed ? m_highlightPressedColor : m_highlightColor) : gd.m_clrBarFace;
}

COLORREF CVizoVisualManagerVS2010::GetRibbonHyperlinkTextColor(CVizoRibbonHyperlink* pHyperlink)
{
    // Converting a null pointer to the base class gives null again, so the single test of pElement
    // below also covers pHyperlink.
    CVizoBaseRibbonElement* pElement = pHyperlink;
    if (IsReducedColorMode() || !pElement || pElement->IsDisabled())
        return CVizoVisualManagerVS2008::GetRibbonHyperlinkTextColor(pHyperlink);
    return pElement->IsHighlighted() ? RGB(174, 222, 241) : RGB(135, 206, 235);
}

COLORREF CVizoVisualManagerVS2010::GetRibbonStatusBarTextColor(CVizoStatusBar* pStatusBar)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2008::GetRibbonStatusBarTextColor(pStatusBar);
    return RGB(255, 255, 255);
}

// The image stays white on the plain status bar and loses that only when the element is checked,
// dropped down or highlighted. A disabled element does not count as highlighted, and a null
// element gives TRUE.
BOOL CVizoVisualManagerVS2010::IsRibbonStatusBarImageWhite(CVizoBaseRibbonElement* pElement)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2008::IsRibbonStatusBarImageWhite(pElement);
    if (pElement && (pElement->IsChecked() || pElement->IsDroppedDown() ||
                     (pElement->IsHighlighted() && !pElement->IsDisabled())))
        return FALSE;
    return TRUE;
}
