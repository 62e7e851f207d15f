// The Office 2007 look's header controls, list and combo items, the grid's
// headers, select-all corner, group-by box and highlights, and the planner's
// captions, time bar, week bar, header and all-day cells.
#include "VizoVisualManager2007.h"

#include "VizoCheckListBox.h"
#include "VizoComboBox.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGridColorData.h"
#include "VizoGridCtrl.h"
#include "VizoHeaderCtrl.h"
#include "VizoListBox.h"
#include "VizoPlannerView.h"

#include "DC.h"
#include "Pen.h"

#include <algorithm>

namespace lists2007 {

// x2 and y2 are exclusive, since LineTo leaves out its end pixel: a line from 0 to 10 paints
// pixels 0 to 9. Callers in this code therefore pass rect.right or rect.bottom, not one less.
void Line(CDC* pDC, COLORREF clr, int x1, int y1, int x2, int y2)
{
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    // The local pen has to leave the DC before its destructor runs, because GDI can't delete an
    // object that is still selected.
    pDC->SelectObject(pOld);
}

// This overload borrows a long-lived pen and leaves it alive. A pen with no handle draws nothing,
// so a style that created no such pen simply gets no line.
void Line(CDC* pDC, CPen& pen, int x1, int y1, int x2, int y2)
{
    if (pen.GetSafeHandle() == nullptr)
        return;
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOld);
}

BOOL IsMonthView(const CVizoPlannerView* pView)
{
    // IsKindOf also accepts classes derived from the month view. A null view counts as no month
    // view, so callers needn't test it first.
    return pView != nullptr && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewMonth));
}

BOOL IsDayView(const CVizoPlannerView* pView)
{
    return pView != nullptr && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewDay));
}

} // namespace lists2007

// The planner's caption-area colours; a style that names none keeps the bar's.
COLORREF CVizoVisualManager2007::PlannerNcColor(int nWhich) const
{
    // 0 picks the fill, 1 the line, and any other value the text colour. Each colour falls back by
    // itself, so a style may name only the fill and still take the line and text from the bar.
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    switch (nWhich) {
    case 0: return m_clrPlannerNcArea != kNone ? m_clrPlannerNcArea : gd.m_clrBarFace;
    case 1: return m_clrPlannerNcLine != kNone ? m_clrPlannerNcLine : gd.m_clrBarShadow;
    default: return m_clrPlannerNcText != kNone ? m_clrPlannerNcText : gd.m_clrBarText;
    }
}

void CVizoVisualManager2007::OnDrawHeaderItemBorder(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bPressed)
{
    // A null control still gets the 2007 look; only a control that has switched the visual manager
    // style off goes to the 2003 drawing.
    if (pDC == nullptr || !CanDrawImage() || (pCtrl != nullptr && !pCtrl->m_bVisualManagerStyle)) {
        CVizoVisualManager2003::OnDrawHeaderItemBorder(pCtrl, pDC, rect, bPressed);
        return;
    }
    // The hot state isn't among the parameters, so it is read from the control, which must have
    // set the flag for the item being drawn. Without a control an item can only be normal or
    // pressed.
    const BOOL bHighlighted = pCtrl != nullptr && pCtrl->m_bDrawingHotItem;
    COLORREF clrStart = m_clrHeaderNormalStart, clrFinish = m_clrHeaderNormalFinish,
             clrBorder = m_clrHeaderNormalBorder;
    // Pressed is tested first, so an item that is both hot and pressed gets the pressed colours.
    if (bPressed) {
        clrStart = m_clrHeaderPressedStart, clrFinish = m_clrHeaderPressedFinish, clrBorder = m_clrHeaderPressedBorder;
    } else if (bHighlighted) {
        clrStart = m_clrHeaderHighlightedStart, clrFinish = m_clrHeaderHighlightedFinish;
        clrBorder = m_clrHeaderHighlightedBorder;
    }
    CVizoDrawManager dm(*pDC);
    dm.FillGradient(rect, clrFinish, clrStart, TRUE);
    CPen pen(PS_SOLID, 1, clrBorder);
    CPen* pOld = pDC->SelectObject(&pen);
    // The pen runs down the right edge, then left along the bottom. With a rect of 0,0,100,20 it
    // goes from (99,0) to (99,19) and on to (-1,19), painting x 99 to 0. The top edge gets no line
    // in any state.
    pDC->MoveTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    if (bPressed || bHighlighted) {
        pDC->LineTo(rect.left, rect.bottom - 1);
        // Pressed and hot items also get a left edge. The target lies one above the top because
        // LineTo omits its last pixel; stopping at rect.top would leave the corner unpainted.
        pDC->LineTo(rect.left, rect.top - 1);
    } else {
        pDC->LineTo(rect.left - 1, rect.bottom - 1);
    }
    pDC->SelectObject(pOld);
}

// Shared by list and combo items. The caller decides through nMinImageHeight how tall an item must
// be for the ribbon button image; lower ones get a flat rectangle. The text colour returned is the
// same on all paths.
COLORREF CVizoVisualManager2007::DrawListItemFace(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bSelected,
                                                  int nMinImageHeight)
{
    if (rect.Height() >= nMinImageHeight) {
        // An unselected item uses image 0, a selected one image 1 when highlighted and 2 when not.
        // So bHighlighted matters only together with bSelected.
        m_ctrlRibbonBtn[0].Draw(pDC, rect, bSelected ? (bHighlighted ? 1 : 2) : 0);
    } else {
        CVizoDrawManager dm(*pDC);
        // The flat version doesn't look at bHighlighted: a selected item looks the same with or
        // without focus.
        if (bSelected)
            dm.DrawRect(rect, m_clrRibbonComboBtn[3], m_clrComboBtnBorderPressed);
        else
            dm.DrawRect(rect, m_clrRibbonComboBtn[4], m_clrRibbonComboBtn[3]);
    }
    return m_clrToolBarBtnTextHighlighted;
}

COLORREF CVizoVisualManager2007::OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect,
                                                        BOOL bFocused, BOOL bSelected)
{
    // The button image must be loaded as well, because its parameters are read further down.
    // Without it the XP drawing takes over.
    if (pDC == nullptr || !CanDrawImage() || !m_ctrlRibbonBtn[0].IsValid())
        return CVizoVisualManagerXP::OnHighlightListBoxItem(pDC, pListBox, nItem, rect, bFocused, bSelected);
    // One pixel is left free above and below, which separates neighbouring items. It also lowers
    // the height tested later: an 18 pixel item is measured as 16.
    rect.DeflateRect(0, 1);
    // Only check list boxes are asked whether an item is enabled. A disabled item returns here, so
    // focus and selection don't change its look.
    if (pListBox != nullptr && pListBox->IsKindOf(RUNTIME_CLASS(CVizoCheckListBox)) &&
        !pListBox->IsEnabled(nItem)) {
        CVizoDrawManager dm(*pDC);
        dm.DrawRect(rect, m_clrRibbonComboBtn[9], m_clrRibbonComboBtn[11]);
        return m_clrToolBarBtnTextDisabled;
    }
    // The image needs room for its fixed top and bottom corners: with corners of 3 and 3, an item
    // of 6 pixels or more gets the image and one of 5 the flat rectangle.
    const CRect& corners = m_ctrlRibbonBtn[0].GetParams().m_rectCorners;
    return DrawListItemFace(pDC, rect, bFocused, bSelected, corners.top + corners.bottom);
}

COLORREF CVizoVisualManager2007::OnFillComboBoxItem(CDC* pDC, CVizoComboBox* pComboBox, int nItem, CRect rect,
                                                    BOOL bFocused, BOOL bSelected)
{
    if (pDC == nullptr || !CanDrawImage() || !m_ctrlRibbonBtn[0].IsValid())
        return CVizoVisualManagerXP::OnFillComboBoxItem(pDC, pComboBox, nItem, rect, bFocused, bSelected);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A plain item is painted with the window brush and never reaches the shared face, so image 0
    // isn't used for combo items unless they have focus without selection.
    if (!bFocused && !bSelected) {
        pDC->FillRect(rect, &gd.m_brWindow);
        return gd.m_clrWindowText;
    }
    // The limit here is the full height of one button image, not just its corners as for list
    // boxes, so combo items turn to the flat rectangle sooner.
    return DrawListItemFace(pDC, rect, bFocused, bSelected, m_ctrlRibbonBtn[0].GetParams().m_rectImage.Height());
}

COLORREF CVizoVisualManager2007::OnDrawPlannerCaption(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday,
                                                      BOOL bSelected, BOOL bNoLine)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManager2003::OnDrawPlannerCaption(pDC, pView, rect, bToday, bSelected, bNoLine);
    // A caption taller than wide (a vertical one) splits top and bottom.
    const BOOL bVertical = rect.Height() > rect.Width();
    const BOOL bMonth = lists2007::IsMonthView(pView);
    const BOOL bDay = lists2007::IsDayView(pView);
    // 1.
    if (bMonth && m_nPlannerMonthItemMode)
        return PlannerNcColor(2);
    // A month view in item mode has already returned by now, with its text colour and nothing
    // painted.
    CVizoDrawManager dm(*pDC);
    // Stays kNone, meaning no frame, for a day view caption that isn't today's; the other captions
    // get a colour below.
    COLORREF clrBorder = kNone;
    if (bToday) {
        // 3.
        const COLORREF* c = m_clrPlannerTodayCaption;
        // The two halves share the middle edge, so no gap or overlap arises for odd sizes: a width
        // of 101 splits into 50 and 51. The first half uses colours 0 and 1, the second 2 and 3.
        CRect first = rect, second = rect;
        if (bVertical) {
            first.bottom = second.top = rect.top + rect.Height() / 2;
            dm.Fill4ColorsGradient(first, c[0], c[1], c[1], c[0], FALSE, 50);
            dm.Fill4ColorsGradient(second, c[2], c[3], c[3], c[2], FALSE, 50);
        } else {
            first.right = second.left = rect.left + rect.Width() / 2;
            dm.Fill4ColorsGradient(first, c[1], c[0], c[0], c[1], TRUE, 50);
            dm.Fill4ColorsGradient(second, c[3], c[2], c[2], c[3], TRUE, 50);
        }
        clrBorder = m_clrPlannerTodayBorder;
    } else {
        // 2.
        if (bMonth)
            rect.bottom--;
        else if (bDay)
            rect.DeflateRect(1, 1);
        // 4.
        const COLORREF clrBase = GetPlannerBackColor(pView);
        // Captions other than today's take their shades from the view's back colour, so they
        // follow it without colours of their own in the style.
        double h = 0, s = 0, v = 0;
        CVizoDrawManager::RGBtoHSV(clrBase, h, s, v);
        // Keeps the hue and scales saturation and brightness. Brightness is capped at 1, as the
        // factors exceed 1: 0.95 * 1.12 gives 1.064 and becomes 1.0. The saturation factors are
        // all below 1 and need no cap.
        auto make = [&](double sf, double vf) { return CVizoDrawManager::HSVtoRGB(h, s * sf, std::min(1.0, v * vf)); };
        if (bVertical)
            dm.Fill4ColorsGradient(rect, make(0.4, 1.09), make(0.2, 1.12), make(0.37, 1.1), make(0.48, 1.08), TRUE, 50);
        else
            dm.Fill4ColorsGradient(rect, make(0.2, 1.12), make(0.4, 1.09), make(0.48, 1.08), make(0.37, 1.1), FALSE, 50);
        if (!bDay)
            clrBorder = clrBase;
    }
    // 5.
    if (clrBorder != kNone && !bNoLine) {
        // The frame starts from the rect as already trimmed for month and day views. Outside the
        // day view it grows one pixel to each side, so 10 to 110 becomes 9 to 111 and its side
        // lines fall outside the filled area.
        CRect rectFrame = rect;
        if (!bDay)
            rectFrame.InflateRect(1, 0);
        pDC->Draw3dRect(rectFrame, clrBorder, clrBorder);
    }
    // Zero as a COLORREF is black; the painted paths all return it.
    return 0;
}

int CVizoVisualManager2007::OnDrawPlannerCaptionText(CDC* pDC, CVizoPlannerView* pView, CRect rect,
                                                     const CString& strText, COLORREF clrText, UINT nFormat,
                                                     BOOL bHighlight)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManager::OnDrawPlannerCaptionText(pDC, pView, rect, strText, clrText, nFormat, bHighlight);
    rect.DeflateRect(2, 0);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    // DT_VCENTER takes effect only together with DT_SINGLELINE, so both are added to the caller's
    // format. The background mode stays as the caller set it.
    pDC->DrawText(strText, rect, nFormat | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(clrOld);
    return 0;
}

void CVizoVisualManager2007::OnDrawPlannerAppointment(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bWorkTime)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager2003::OnDrawPlannerAppointment(pDC, pView, rect, bWorkTime);
        return;
    }
    // The cell state: the second value marks a selected cell, the first today.
    if (m_nPlannerCellState2) {
        CBrush br(GetPlannerHourLineColor(pView, TRUE, FALSE));
        pDC->FillRect(rect, &br);
    } else {
        CVizoVisualManager2003::OnDrawPlannerAppointment(pDC, pView, rect, bWorkTime);
    }
    // Drawn last, so the today frame lies over the selection fill too. For 0,0,100,50 the two
    // frames cover x -1 and 0, x 98 and 99, y 49 and 50, but share y 0: two pixels thick at the
    // sides and bottom, one at the top. It reaches one pixel outside the rect at the left and
    // bottom.
    if (m_nPlannerCellState1 && !lists2007::IsDayView(pView)) {
        const COLORREF clr = m_clrPlannerTodayBorder;
        pDC->Draw3dRect(CRect(rect.left, rect.top, rect.right - 1, rect.bottom), clr, clr);
        pDC->Draw3dRect(CRect(rect.left - 1, rect.top, rect.right, rect.bottom + 1), clr, clr);
    }
}

COLORREF CVizoVisualManager2007::OnFillPlannerTimeBar(CDC* pDC, CVizoPlannerView* pView, CRect rect,
                                                      COLORREF& clrLine)
{
    // In the 2007 look a null DC is allowed: nothing is painted, but the line colour is still set
    // and the text colour returned.
    if (!CanDrawImage())
        return CVizoVisualManager::OnFillPlannerTimeBar(pDC, pView, rect, clrLine);
    if (pDC != nullptr)
        pDC->FillSolidRect(rect, PlannerNcColor(0));
    clrLine = PlannerNcColor(1);
    return PlannerNcColor(2);
}

void CVizoVisualManager2007::OnDrawPlannerTimeBarLine(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager2003::OnDrawPlannerTimeBarLine(pDC, pView, rect);
        return;
    }
    CVizoDrawManager dm(*pDC);
    if (pView != nullptr && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewSchedule))) {
        dm.FillGradient(rect, PlannerNcColor(0), m_clrTimeBarLine, FALSE);
        // In a schedule view the line stands at the right edge; other views get it along the
        // bottom.
        lists2007::Line(pDC, m_penTimeBarLine, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
        return;
    }
    dm.FillGradient(rect, PlannerNcColor(1), PlannerNcColor(0), TRUE);
    lists2007::Line(pDC, PlannerNcColor(1), rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
}

int CVizoVisualManager2007::OnFillPlannerWeekBar(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (!CanDrawImage())
        return CVizoVisualManager::OnFillPlannerWeekBar(pDC, pView, rect);
    if (pDC != nullptr)
        pDC->FillSolidRect(rect, PlannerNcColor(0));
    return 0;
}

void CVizoVisualManager2007::OnFillPlannerHeader(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnFillPlannerHeader(pDC, pView, rect);
        return;
    }
    // The month view's header takes the caption-area fill, while other views blend with their own
    // back colour.
    pDC->FillSolidRect(rect, lists2007::IsMonthView(pView) ? PlannerNcColor(0) : GetPlannerBackColor(pView));
}

void CVizoVisualManager2007::OnDrawPlannerHeaderCell(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnDrawPlannerHeaderCell(pDC, pView, rect);
        return;
    }
    // Only month views draw here: a separator one pixel wide in the last column, reaching two
    // pixels above and below the cell.
    if (lists2007::IsMonthView(pView))
        pDC->FillSolidRect(CRect(rect.right - 1, rect.top - 2, rect.right, rect.bottom + 2), PlannerNcColor(2));
}

void CVizoVisualManager2007::OnFillPlannerAllDayArea(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnFillPlannerAllDayArea(pDC, pView, rect);
        return;
    }
    pDC->FillSolidRect(rect, GetPlannerHourLineColor(pView, FALSE, TRUE));
}

void CVizoVisualManager2007::OnDrawPlannerAllDayCell(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday, BOOL bSelected)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnDrawPlannerAllDayCell(pDC, pView, rect, bToday, bSelected);
        return;
    }
    // The leftmost column stays free of the selection fill.
    rect.left++;
    if (bSelected)
        pDC->FillSolidRect(rect, GetPlannerSelectionColor(pView));
    // Comes after the selection fill, which would otherwise cover it. For a cell of 0,0,100,20
    // left is now 1, so the frames' left lines fall on x 1 and 0, and the outer one is back at the
    // cell's original edge.
    if (bToday) {
        const COLORREF clr = m_clrPlannerTodayBorder;
        const int l = rect.left;
        pDC->Draw3dRect(CRect(l, rect.top - 1, rect.right - 1, rect.bottom), clr, clr);
        pDC->Draw3dRect(CRect(l - 1, rect.top - 1, rect.right, rect.bottom + 1), clr, clr);
    }
}

int CVizoVisualManager2007::OnFillGridHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManager2003::OnFillGridHeaderBackground(pCtrl, pDC, rect);
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return 0;
}

BOOL CVizoVisualManager2007::OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManager2003::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    const COLORREF clrStart = bPressed ? m_clrGridHeaderPressedStart : m_clrGridHeaderNormalStart;
    const COLORREF clrFinish = bPressed ? m_clrGridHeaderPressedFinish : m_clrGridHeaderNormalFinish;
    const COLORREF clrBorder = bPressed ? m_clrGridHeaderPressedBorder : m_clrGridHeaderNormalBorder;
    CVizoDrawManager dm(*pDC);
    dm.FillGradient(rect, clrFinish, clrStart, TRUE);
    // Without a control the style can't be read, and the shortened separators are used.
    const BOOL bFull = pCtrl != nullptr && (pCtrl->GetHeaderStyle() & CVizoGridCtrl::HeaderFullHeightSeparators);
    // The separator is inset by a fifth of the height at each end: 22 pixels give a gap of 4.
    // Integer division makes the gap 0 below 5 pixels.
    const int gap = bFull ? 0 : rect.Height() / 5;
    lists2007::Line(pDC, m_penGridSeparator, rect.right - 1, rect.top + gap, rect.right - 1, rect.bottom - gap);
    // The border lines follow the separator, so they win where a full-height separator meets them.
    lists2007::Line(pDC, clrBorder, rect.left, rect.top, rect.right, rect.top);
    lists2007::Line(pDC, clrBorder, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    return 0;
}

int CVizoVisualManager2007::OnFillGridRowHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManager::OnFillGridRowHeaderBackground(pCtrl, pDC, rect);
    // Leaves the top pixel row alone, in step with the row header item border, which skips the
    // same row.
    rect.top++;
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return 0;
}

BOOL CVizoVisualManager2007::OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                           BOOL bPressed)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManager2003::OnDrawGridRowHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    rect.top++;
    const COLORREF clrStart = bPressed ? m_clrGridHeaderPressedStart : m_clrGridHeaderNormalStart;
    const COLORREF clrFinish = bPressed ? m_clrGridHeaderPressedFinish : m_clrGridHeaderNormalFinish;
    const COLORREF clrBorder = bPressed ? m_clrGridHeaderPressedBorder : m_clrGridHeaderNormalBorder;
    CVizoDrawManager dm(*pDC);
    dm.FillGradient(rect, clrStart, clrFinish, FALSE);
    lists2007::Line(pDC, m_penGridSeparator, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    // The side lines run to rect.bottom + 1 and so paint one row below the item. For an item of 0
    // to 20 that is row 20, the one a following item skips with top++, which keeps the side lines
    // unbroken down the grid.
    lists2007::Line(pDC, clrBorder, rect.left, rect.top, rect.left, rect.bottom + 1);
    lists2007::Line(pDC, clrBorder, rect.right - 1, rect.top, rect.right - 1, rect.bottom + 1);
    return 0;
}

int CVizoVisualManager2007::OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                              BOOL bPressed)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManager2003::OnFillGridSelectAllAreaBackground(pCtrl, pDC, rect, bPressed);
    // The back pairs: normal start, normal finish, pressed start, pressed finish.
    const COLORREF* c = m_clrGridHeaderAllAreaBack;
    CVizoDrawManager dm(*pDC);
    if (bPressed)
        dm.FillGradient(rect, c[3], c[2], TRUE);
    else
        dm.FillGradient(rect, c[1], c[0], TRUE);
    return 0;
}

void CVizoVisualManager2007::OnDrawGridSelectAllMarker(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, int nMargin,
                                                       BOOL bPressed)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager2003::OnDrawGridSelectAllMarker(pCtrl, pDC, rect, nMargin, bPressed);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    // The marker is the lower right triangle of the rect, with its right angle at the bottom right
    // corner. nMargin counts only in the 2003 drawing.
    const POINT pts[3] = {{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    CRgn rgn;
    // If the region can't be made, the DC hasn't been touched yet and needs no restoring.
    if (!rgn.CreatePolygonRgn(pts, 3, WINDING))
        return;
    // The gradient fills rectangles only, so the triangle comes from clipping. GDI keeps its own
    // copy of the region, so rgn may be destroyed on return.
    pDC->SelectClipRgn(&rgn);
    const COLORREF* c = m_clrGridHeaderAllAreaSign;
    CVizoDrawManager dm(*pDC);
    if (bPressed)
        dm.FillGradient(rect, c[3], c[2], TRUE);
    else
        dm.FillGradient(rect, c[1], c[0], TRUE);
    // Drops the triangle clip; otherwise later drawing on this DC would be confined to the marker.
    pDC->SelectClipRgn(nullptr);
}

BOOL CVizoVisualManager2007::OnDrawGridSelectAllAreaBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                           BOOL bPressed)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManager2003::OnDrawGridSelectAllAreaBorder(pCtrl, pDC, rect, bPressed);
    // The border colours: normal highlighted, normal shadow, pressed highlighted, pressed shadow.
    const COLORREF* b = m_clrGridHeaderAllAreaBorder;
    const COLORREF clrOuter = bPressed ? m_clrGridHeaderPressedBorder : m_clrGridHeaderNormalBorder;
    pDC->Draw3dRect(rect, clrOuter, clrOuter);
    rect.DeflateRect(1, 1);
    // Draw3dRect takes the top and left colour first, then the bottom and right one. The inner
    // frame thus gets its highlight at the top left and its shadow at the bottom right, one pixel
    // inside the outer border.
    pDC->Draw3dRect(rect, bPressed ? b[2] : b[0], bPressed ? b[3] : b[1]);
    return 0;
}

COLORREF CVizoVisualManager2007::OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect)
{
    if (!CanDrawImage())
        return CVizoVisualManager::OnFillGridGroupByBoxBackground(pDC, rect);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pDC != nullptr)
        pDC->FillRect(rect, &gd.m_brBarFace);
    return gd.m_clrBarText;
}

COLORREF CVizoVisualManager2007::OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect)
{
    if (!CanDrawImage())
        return CVizoVisualManager::OnFillGridGroupByBoxTitleBackground(pDC, rect);
    // Nothing is painted for the title, so whatever the group-by box background left there stays
    // visible; only the text colour is supplied.
    return VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManager2007::OnDrawGridColumnButton(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnDrawGridColumnButton(pCtrl, pDC, rect);
        return;
    }
    CVizoDrawManager dm(*pDC);
    // The same colours and order as an unpressed column header, so the button matches the headers,
    // but with a border on all four sides.
    dm.FillGradient(rect, m_clrGridHeaderNormalFinish, m_clrGridHeaderNormalStart, TRUE);
    pDC->Draw3dRect(rect, m_clrGridHeaderNormalBorder, m_clrGridHeaderNormalBorder);
}

COLORREF CVizoVisualManager2007::OnFillGridSelectedRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                                 BOOL bSelected)
{
    // The base call comes first on every path because it does the painting. Its text colour is
    // used only without the 2007 look or without a control; otherwise the colours below replace
    // it.
    const COLORREF clrBase = CVizoVisualManager::OnFillGridSelectedRowBackground(pCtrl, pDC, rect, bSelected);
    if (!CanDrawImage() || pCtrl == nullptr)
        return clrBase;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A selection that isn't highlighted gets ordinary window text, whatever the selection mode.
    if (!pCtrl->IsSelectionHighlighted())
        return gd.m_clrWindowText;
    return pCtrl->IsWholeRowSelection() ? gd.m_clrBarText : gd.m_clrBtnShadow;
}

void CVizoVisualManager2007::OnDrawGridItemHighlight(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnDrawGridItemHighlight(pCtrl, pDC, rect);
        return;
    }
    CVizoDrawManager dm(*pDC);
    // These colours are fixed here and don't change with the loaded style. The frame repeats the
    // gradient's first colour.
    dm.FillGradient(rect, RGB(99, 195, 132), RGB(223, 243, 229), FALSE);
    pDC->Draw3dRect(rect, RGB(99, 195, 132), RGB(99, 195, 132));
}

BOOL CVizoVisualManager2007::GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme)
{
    if (!CanDrawImage())
        return CVizoVisualManager2003::GetGridColorTheme(pCtrl, theme);
    // Overwrites the caller's whole structure with a copy, so the tree changes below don't alter
    // m_GridColors for other grids.
    theme = m_GridColors;
    // A grid that looks like a tree takes its background and text from the tree item colours,
    // asked for without a tree control and with all state flags off. The other colours stay those
    // of the grid.
    if (pCtrl != nullptr && pCtrl->IsTreeControlLook()) {
        theme.m_clrBackground = GetTreeCtrlItemBkColor(nullptr, 0, FALSE, FALSE, FALSE);
        theme.m_clrText = GetTreeCtrlItemTextColor(nullptr, 0, FALSE, FALSE, FALSE);
    }
    return TRUE;
}
