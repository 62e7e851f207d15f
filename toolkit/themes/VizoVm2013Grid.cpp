// The Office 2013 and 2016 looks of the grid: flat headers with a fading
// right divider, accent selections, and the colour record the application
// hands to its grids after a change of look.
#include "VizoVisualManager2016.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGridColorData.h"
#include "VizoGridCtrl.h"

#include "DC.h"
#include "Brush.h"

#include <algorithm>
#include "Pen.h"

namespace {

// All bits set, so it lies outside the range RGB() can produce (0x00FFFFFF at most) and cannot
// collide with a real colour. It marks "no colour" in theme fields and return values;
// OnFillGridCaptionRow tests for it and substitutes its own line colour.
constexpr COLORREF kGridNone = static_cast<COLORREF>(-1);

// A null grid answers FALSE, so a caller that has seen TRUE may dereference the pointer without
// testing it again. Several methods below rely on that.
BOOL IsOfficeManagerGrid(const CVizoGridCtrl* pCtrl)
{
    return pCtrl && pCtrl->IsVisualManagerMode();
}

// Reads the grid's own focus flag. A null grid counts as unfocused.
BOOL IsOfficeFocusedGrid(const CVizoGridCtrl* pCtrl)
{
    return pCtrl && pCtrl->m_bFocused;
}

// Solid fill that leaves the DC's background colour as it found it.
void FillOfficeSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // FillSolidRect leaves its colour behind as the DC's background colour, which would show up
    // behind opaque text drawn later. The old value is saved here and put back after the fill.
    const COLORREF clrOld = pDC->GetBkColor();
    pDC->FillSolidRect(rect, clr);
    pDC->SetBkColor(clrOld);
}

COLORREF OfficeContrast(COLORREF clr)
{
    return CVizoDrawManager::GetContrastTextColor(clr);
}

} // namespace

// ---- Office 2013 ----

BOOL CVizoVisualManager2013::IsGridThemedLook()
{
    return TRUE;
}

// Full-width row fill is answered only under the fallback condition; the themed look declines it.
BOOL CVizoVisualManager2013::IsGridRowFillFullWidth()
{
    return IsFallback();
}

// The tests run in order of priority: grayed-out grid, unselected item, then selected item by
// focus. The colours of a selected item have to agree with the fills in
// OnFillGridSelectedRowBackground and OnFillGridItemBackground, so change them together.
COLORREF CVizoVisualManager2013::GetGridItemTextColor(CVizoGridCtrl* pCtrl, BOOL bSelected)
{
    if (IsFallback() || !IsOfficeManagerGrid(pCtrl))
        return CVizoVisualManagerVS2012::GetGridItemTextColor(pCtrl, bSelected);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Comes before the selection test, so a grayed-out grid gives its selected and unselected
    // items the same colour.
    if (pCtrl->m_bGrayedOut)
        return gd.m_clrBarShadow;
    if (!bSelected)
        return gd.m_clrBarText;
    // With focus, the selection is filled with the accent highlight, and the text must contrast
    // with that. Without focus there is no accent fill behind it, and the accent itself colours
    // the text.
    return IsOfficeFocusedGrid(pCtrl) ? OfficeContrast(m_clrAccentHighlight) : m_clrAccentText;
}

// Paints in layers: the pressed or hot fill, then the right divider, then the bottom line, which
// therefore owns the bottom right pixel. Lines sit at right - 1 and bottom - 1 because a CRect
// excludes its right and bottom edges.
BOOL CVizoVisualManager2013::OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    // A null grid also leaves here, since IsOfficeManagerGrid answers FALSE for it; the code below
    // dereferences pCtrl without another test.
    if (!pDC || IsFallback() || !IsOfficeManagerGrid(pCtrl))
        return CVizoVisualManagerVS2012::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    if (rect.IsRectEmpty())
        return 0;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // 1.
    if (bPressed)
        pDC->FillRect(rect, &m_highlightPressedBrush);
    else if (pCtrl->GetHotColumn() >= 0)
        pDC->FillRect(rect, &m_highlightBrush);
    // 2-4. A header below the top row gets a straight divider; the top one
    // a divider that fades into the face.
    const COLORREF clrLine = gd.m_clrBarDkShadow;
    // Records whether the straight divider was drawn, so that the fading one is not painted over
    // the same pixel column.
    BOOL bStraight = FALSE;
    // The position test needs client coordinates and so a real window. A grid without one skips
    // this block and gets the fading divider.
    if (pCtrl->GetSafeHwnd()) {
        CRect rectClient;
        pCtrl->GetClientRect(rectClient);
        // Half the height serves as tolerance for "top row". With a height of 20, a header at
        // client top 0 gives 10 < 0, false, and counts as top; one at 20 gives 10 < 20 and gets
        // the straight divider.
        if (rect.Height() / 2 < rect.top - rectClient.top) {
            FillOfficeSolid(pDC, CRect(rect.right - 1, rect.top, rect.right, rect.bottom), clrLine);
            bStraight = TRUE;
        } else if (pCtrl->IsGridLinesEnabled()) {
            // LineTo stops before its end point, so the line covers left to right - 2 and leaves
            // the column at right - 1 to the divider. The previous pen goes back into the DC
            // afterwards.
            CPen* pOld = pDC->SelectObject(&m_separatorPen);
            pDC->MoveTo(rect.left, rect.top);
            pDC->LineTo(rect.right - 1, rect.top);
            pDC->SelectObject(pOld);
        }
    }
    if (!bStraight) {
        CVizoDrawManager dm(*pDC);
        // A strip one pixel wide running between the face colour and the line colour, in place of
        // the solid divider of lower headers.
        dm.FillGradient(CRect(rect.right - 1, rect.top, rect.right, rect.bottom), gd.m_clrBarFace, clrLine, TRUE);
    }
    // 5.
    FillOfficeSolid(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), clrLine);
    return 0;
}

// Fills the row and returns the text colour to use on it. A selected row in an unfocused grid gets
// no fill here: it keeps what is already on the DC and is told apart by its text colour.
COLORREF CVizoVisualManager2013::OnFillGridSelectedRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected)
{
    if (!pDC || IsFallback() || !IsOfficeManagerGrid(pCtrl))
        return CVizoVisualManagerVS2012::OnFillGridSelectedRowBackground(pCtrl, pDC, rect, bSelected);
    if (!bSelected)
        FillOfficeSolid(pDC, rect, VIZOGetGlobalData().m_clrBarShadow);
    else if (IsOfficeFocusedGrid(pCtrl))
        pDC->FillRect(rect, &m_brAccentHighlight);
    return GetGridItemTextColor(pCtrl, bSelected);
}

// Picks fill and text colour from three inputs: selected, highlighted and grid focus. Selected
// without highlight is settled first, then selected and highlighted without focus; what remains
// goes to the base fill with the plain bar text colour. The 2016 override calls this first and
// paints over parts of the result.
COLORREF CVizoVisualManager2013::OnFillGridItemBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                          BOOL bHighlighted, BOOL bUseCustomColour)
{
    if (!pDC || IsFallback() || !IsOfficeManagerGrid(pCtrl))
        return CVizoVisualManagerVS2012::OnFillGridItemBackground(pCtrl, pDC, rect, bSelected, bHighlighted, bUseCustomColour);
    // Not const, unlike in the neighbouring methods: FillRect takes a pointer to a non-const
    // CBrush, and m_brBarFace is passed to it below.
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bFocused = IsOfficeFocusedGrid(pCtrl);
    // The selected state without the highlight: accent fill with contrasting text when the grid
    // has focus, face fill with accent text when it has not.
    if (bSelected && !bHighlighted) {
        if (bFocused) {
            pDC->FillRect(rect, &m_brAccentHighlight);
            return OfficeContrast(m_clrAccentHighlight);
        }
        pDC->FillRect(rect, &gd.m_brBarFace);
        return m_clrAccentText;
    }
    // Highlight is set by now, as the block above returned otherwise. A selected, highlighted item
    // in a focused grid passes this test too and reaches the base fill.
    if (bSelected && !bFocused) {
        FillOfficeSolid(pDC, rect, gd.m_clrBarShadow);
        return m_clrAccentText;
    }
    // The qualified call goes straight to CVizoVisualManager and bypasses the VS2012 version. Its
    // returned colour is dropped in favour of the bar text colour.
    CVizoVisualManager::OnFillGridItemBackground(pCtrl, pDC, rect, bSelected, bHighlighted, bUseCustomColour);
    return gd.m_clrBarText;
}

// There is no manager-mode test here, so outside fallback this look applies to grids of either
// mode. For a selected row the grid's own focus flag decides, not bFocused; the parameter matters
// only for an unselected row.
COLORREF CVizoVisualManager2013::OnFillGridRowItemSelection(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                            BOOL bFocused)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::OnFillGridRowItemSelection(pCtrl, pDC, rect, bSelected, bFocused);
    if (bSelected) {
        if (!IsOfficeFocusedGrid(pCtrl))
            return m_clrAccentText;
        // A null DC is accepted: the caller still gets the colour, just no fill.
        if (pDC)
            pDC->FillRect(rect, &m_brAccentHighlight);
        return m_clrGridSelection; // the group underline colour: Text
    }
    // Neither selected nor focused: no colour, as the base answers.
    return bFocused ? m_clrGridSelection : kGridNone;
}

// Layers this look over the record the VS2012 class fills in. Fields not assigned here keep the
// base values, and the 2016 override builds on the result in the same way.
BOOL CVizoVisualManager2013::GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme)
{
    // Must run before the assignments below, or the base would overwrite them. Under fallback its
    // record is returned untouched.
    const BOOL bResult = CVizoVisualManagerVS2012::GetGridColorTheme(pCtrl, theme);
    if (IsFallback())
        return bResult;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    theme.m_clrBackground = gd.m_clrBarLight;
    theme.m_EvenColors.m_clrBackground = CVizoDrawManager::MixColorsHSV(gd.m_clrBarFace, gd.m_clrBarHilite, 1.0, TRUE, TRUE);
    theme.m_OddColors.m_clrBackground = gd.m_clrBarLight;
    // No header background colour is given in the record, while the header borders below are.
    theme.m_HeaderColors.m_clrBackground = kGridNone;
    theme.m_HeaderColors.m_clrBorder = RGB(171, 171, 171);
    theme.m_HeaderSelColors.m_clrBorder = RGB(171, 171, 171);
    theme.m_LeftOffsetColors.m_clrBorder = RGB(171, 171, 171);
    // Both grid line colours share the separator colour. The 2016 override later copies
    // m_clrVertLine into another border, so it depends on this assignment.
    theme.m_clrHorzLine = theme.m_clrVertLine = m_separatorColor;
    return bResult;
}

COLORREF CVizoVisualManager2013::GetGridHeaderTextColor(CVizoGridCtrl* pCtrl, BOOL bSelected)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::GetGridHeaderTextColor(pCtrl, bSelected);
    return IsOfficeManagerGrid(pCtrl) ? VIZOGetGlobalData().m_clrBarText
                                      : CVizoVisualManagerVS2012::GetGridHeaderTextColor(pCtrl, bSelected);
}

// Draws a frame of four one-pixel strips. The top and bottom strips come first and the dark side
// strips last, so the sides own the corner pixels. The pressed state makes no difference outside
// the base path.
BOOL CVizoVisualManager2013::OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (!pDC || IsFallback() || !IsOfficeManagerGrid(pCtrl))
        return CVizoVisualManagerVS2012::OnDrawGridRowHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    if (rect.IsRectEmpty())
        return 0;
    const COLORREF clrDark = VIZOGetGlobalData().m_clrBarDkShadow;
    FillOfficeSolid(pDC, CRect(rect.left, rect.top, rect.right - 1, rect.top + 1), m_separatorColor);
    FillOfficeSolid(pDC, CRect(rect.left, rect.bottom - 1, rect.right - 1, rect.bottom), m_separatorColor);
    FillOfficeSolid(pDC, CRect(rect.left, rect.top, rect.left + 1, rect.bottom), clrDark);
    FillOfficeSolid(pDC, CRect(rect.right - 1, rect.top, rect.right, rect.bottom), clrDark);
    return 0;
}

// Fills the corner area with the face colour and draws a right-angled triangle into its lower
// right corner. The pressed state is ignored here.
int CVizoVisualManager2013::OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (!pDC || IsFallback() || !IsOfficeManagerGrid(pCtrl))
        return CVizoVisualManagerVS2012::OnFillGridSelectAllAreaBackground(pCtrl, pDC, rect, bPressed);
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    // A margin of 5 on each side. An 8 by 8 area shrinks to a negative size, counts as empty and
    // keeps just the face fill. rect is a copy, so the caller's rectangle does not change.
    rect.DeflateRect(5, 5);
    if (rect.IsRectEmpty())
        return 0;
    // The leg of the triangle is the shorter side, capped by the row header width less 5. An area
    // of 40 by 20 deflates to 30 by 10, giving 10; a row header 12 wide then lowers it to 7.
    int s = std::min(rect.Width(), rect.Height());
    // The guard keeps the cap positive: a row header of 5 or less would otherwise turn the size to
    // zero or below.
    if (pCtrl->GetRowHeaderWidth() > 5)
        s = std::min(s, pCtrl->GetRowHeaderWidth() - 5);
    if (s <= 0)
        return 0;
    // The right angle sits at the bottom right, with one leg going up and the other going left,
    // both of length s.
    const POINT pts[3] = {{rect.right, rect.bottom - s}, {rect.right, rect.bottom}, {rect.right - s, rect.bottom}};
    CBrush br;
    br.CreateSolidBrush(m_separatorColor);
    CBrush* pOldBrush = pDC->SelectObject(&br);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, m_separatorColor);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polygon(pts, 3);
    // The old pen and brush go back before the local ones are destroyed, because a GDI object must
    // not be deleted while it is selected into a DC.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
    return 0;
}

// No grid is passed in, so the choice rests on the fallback condition alone. The returned colour
// is for text on the face fill; the title version below answers the same way.
COLORREF CVizoVisualManager2013::OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect)
{
    if (!pDC || IsFallback())
        return CVizoVisualManagerVS2012::OnFillGridGroupByBoxBackground(pDC, rect);
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManager2013::OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect)
{
    if (!pDC || IsFallback())
        return CVizoVisualManagerVS2012::OnFillGridGroupByBoxTitleBackground(pDC, rect);
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManager2013::GetGridGroupByBoxLineColor()
{
    return IsFallback() ? CVizoVisualManagerVS2012::GetGridGroupByBoxLineColor() : VIZOGetGlobalData().m_clrBarDkShadow;
}

void CVizoVisualManager2013::OnDrawGridColumnButton(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnDrawGridColumnButton(pCtrl, pDC, rect);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    FillOfficeSolid(pDC, rect, gd.m_clrBarFace);
    // The empty test guards just the frame. The frame is drawn after the fill because it lies on
    // the same outer pixels.
    if (!rect.IsRectEmpty())
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarDkShadow);
}

// The button shadow colour is reached only by a grid outside manager mode under a dark theme; a
// null grid counts as such. The other combinations get the light bar colour.
COLORREF CVizoVisualManager2013::GetGridGroupRowBackColor(CVizoGridCtrl* pCtrl)
{
    if (IsFallback())
        return CVizoVisualManagerVS2012::GetGridGroupRowBackColor(pCtrl);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return (IsOfficeManagerGrid(pCtrl) || !IsDarkTheme()) ? gd.m_clrBarLight : gd.m_clrBtnShadow;
}

void CVizoVisualManager2013::OnDrawGridGroupRowUnderline(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManagerVS2012::OnDrawGridGroupRowUnderline(pCtrl, pDC, rect);
        return;
    }
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
}

COLORREF CVizoVisualManager2013::GetGridTreeLineColor(CVizoGridCtrl* pCtrl)
{
    if (IsFallback() || !IsOfficeManagerGrid(pCtrl))
        return CVizoVisualManagerVS2012::GetGridTreeLineColor(pCtrl);
    return m_separatorColor;
}

// Returns a reference to a brush the manager owns, so callers must neither delete it nor keep it
// beyond the manager's life.
CBrush& CVizoVisualManager2013::GetGridCaptionRowBrush(CVizoGridCtrl* pCtrl)
{
    if (IsFallback() || m_Style != Office2013_White)
        return CVizoVisualManagerVS2012::GetGridCaptionRowBrush(pCtrl);
    // The property-list brush may not have been created; its handle is then null and the menu
    // background brush stands in.
    return m_brPropList.GetSafeHandle() ? m_brPropList : m_menuBackBrush;
}

// Paints the row in the separator colour, with an extra top line for rows taller than the grid's
// row height.
int CVizoVisualManager2013::OnFillGridRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!pDC || !pCtrl || IsFallback())
        return CVizoVisualManagerVS2012::OnFillGridRowBackground(pCtrl, pDC, rect);
    // A tall (group) row gets a face-coloured top line over the separator fill.
    if (rect.Height() > pCtrl->GetRowHeight()) {
        // With a row height of 20 and a rect 40 high, the face colour first covers all 40 lines.
        // Moving top down by one lets the separator fill cover the lower 39, which leaves one
        // face-coloured line at the top.
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
        rect.top++;
    }
    FillOfficeSolid(pDC, rect, m_separatorColor);
    return 0;
}

// ---- Office 2016 ----

BOOL CVizoVisualManager2016::OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    // The 2013 border is drawn in every case; a dark theme then paints over parts of it. Fallback
    // and light themes return that result as it is.
    const BOOL bResult = CVizoVisualManager2013::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    if (!pDC || IsFallback() || !IsDarkTheme() || rect.IsRectEmpty())
        return bResult;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // The full fill wipes out the divider and lines just drawn by the 2013 class, so the bottom
    // line has to be drawn again after it.
    if (bPressed && IsOfficeManagerGrid(pCtrl)) {
        FillOfficeSolid(pDC, rect, gd.m_clrBarLight);
        FillOfficeSolid(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), gd.m_clrBarShadow);
        return 0;
    }
    // Replaces just the bottom line with the shadow colour; the fill and the divider from the 2013
    // class stay.
    FillOfficeSolid(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), gd.m_clrBarShadow);
    return bResult;
}

int CVizoVisualManager2016::OnFillGridHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    // The face fill is limited to manager-mode grids under a dark theme. The row header version
    // below uses the same condition, so header and row header match.
    if (!pDC || IsFallback() || !IsDarkTheme() || !IsOfficeManagerGrid(pCtrl))
        return CVizoVisualManager2013::OnFillGridHeaderBackground(pCtrl, pDC, rect);
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return 0;
}

int CVizoVisualManager2016::OnFillGridRowHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!pDC || IsFallback() || !IsDarkTheme() || !IsOfficeManagerGrid(pCtrl))
        return CVizoVisualManager2013::OnFillGridRowHeaderBackground(pCtrl, pDC, rect);
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return 0;
}

BOOL CVizoVisualManager2016::OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (!pDC || IsFallback())
        return CVizoVisualManager2013::OnDrawGridRowHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    // Calls the VS2012 version directly, bypassing the frame of the 2013 class.
    CVizoVisualManagerVS2012::OnDrawGridRowHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    // The fill covers the whole rect, including the border drawn a line earlier, so a pressed row
    // header in a dark theme shows no border.
    if (bPressed && IsOfficeManagerGrid(pCtrl) && IsDarkTheme())
        FillOfficeSolid(pDC, rect, VIZOGetGlobalData().m_clrBarDkShadow);
    return 0;
}

// Unlike the 2013 version this draws no triangle, just a plain fill that depends on the pressed
// state.
int CVizoVisualManager2016::OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (!pDC || IsFallback() || !IsOfficeManagerGrid(pCtrl))
        return CVizoVisualManager2013::OnFillGridSelectAllAreaBackground(pCtrl, pDC, rect, bPressed);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bPressed)
        FillOfficeSolid(pDC, rect, gd.m_clrBarDkShadow);
    else
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return 0;
}

BOOL CVizoVisualManager2016::OnDrawGridSelectAllAreaBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    // A pressed area gets no border; 1 is returned without drawing.
    if (!IsFallback() && bPressed)
        return 1;
    return CVizoVisualManager2013::OnDrawGridSelectAllAreaBorder(pCtrl, pDC, rect, bPressed);
}

COLORREF CVizoVisualManager2016::OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect)
{
    if (!pDC || IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::OnFillGridGroupByBoxBackground(pDC, rect);
    // The white style has already gone to the 2013 version, so this chooses between dark and light
    // for the remaining styles.
    FillOfficeSolid(pDC, rect, IsDarkTheme() ? m_clrWindow : m_clrDialogBottomArea);
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManager2016::GetGridGroupByBoxLineColor()
{
    if (IsFallback() || m_Style == Office2016_White)
        return CVizoVisualManager2013::GetGridGroupByBoxLineColor();
    return VIZOGetGlobalData().m_clrBarShadow;
}

void CVizoVisualManager2016::OnDrawGridColumnButton(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!pDC || IsFallback() || m_Style == Office2016_White) {
        CVizoVisualManager2013::OnDrawGridColumnButton(pCtrl, pDC, rect);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bDark = IsDarkTheme();
    // In a dark theme the button is derived from the window colour and made lighter, so it stands
    // out from the window without a colour of its own.
    FillOfficeSolid(pDC, rect, bDark ? CVizoDrawManager::ColorMakeLighter(m_clrWindow, 0.1) : gd.m_clrBarFace);
    const COLORREF clrFrame = bDark ? gd.m_clrBarLight : gd.m_clrBarShadow;
    if (!rect.IsRectEmpty())
        pDC->Draw3dRect(rect, clrFrame, clrFrame);
}

// Drops the manager-mode condition of the 2013 version: outside fallback both kinds of grid get
// the separator colour.
COLORREF CVizoVisualManager2016::GetGridTreeLineColor(CVizoGridCtrl* pCtrl)
{
    return IsFallback() ? CVizoVisualManager2013::GetGridTreeLineColor(pCtrl) : m_separatorColor;
}

CBrush& CVizoVisualManager2016::GetGridCaptionRowBrush(CVizoGridCtrl* pCtrl)
{
    // A null grid counts as outside manager mode and takes this brush in a dark theme.
    // OnFillGridRowItemSelection pairs it with the button text colour.
    if (!IsFallback() && IsDarkTheme() && !IsOfficeManagerGrid(pCtrl))
        return VIZOGetGlobalData().m_brBtnFace;
    return CVizoVisualManager2013::GetGridCaptionRowBrush(pCtrl);
}

BOOL CVizoVisualManager2016::IsGridRowFillFullWidth()
{
    // White keeps the 2013 answer (full width under the fallback condition).
    return m_Style == Office2016_White ? CVizoVisualManager2013::IsGridRowFillFullWidth() : FALSE;
}

// Runs the 2013 version first, then repaints the selected states for the non-white styles and
// adjusts the text colour. An item that is not selected keeps the 2013 fill.
COLORREF CVizoVisualManager2016::OnFillGridItemBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                          BOOL bHighlighted, BOOL bUseCustomColour)
{
    COLORREF clrText =
        CVizoVisualManager2013::OnFillGridItemBackground(pCtrl, pDC, rect, bSelected, bHighlighted, bUseCustomColour);
    if (!pDC || IsFallback() || m_Style == Office2016_White || !IsOfficeManagerGrid(pCtrl))
        return clrText;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bFocused = IsOfficeFocusedGrid(pCtrl);
    // Focus plays no part in this case: the menu highlight replaces both the accent fill and the
    // face fill of the 2013 version.
    if (bSelected && !bHighlighted) {
        FillOfficeSolid(pDC, rect, m_clrMenuItemHighlight);
        clrText = gd.m_clrBarText;
    } else if (bSelected && bHighlighted && !bFocused) {
        FillOfficeSolid(pDC, rect, gd.m_clrBarFace);
        clrText = gd.m_clrBarText;
    }
    // The black style settles its text colour here for each combination of selected and
    // highlighted, so it does not reach the final return.
    if (m_Style == Office2016_Black) {
        if (bSelected && !bHighlighted)
            return gd.m_clrBarText;
        if (!bSelected && !bHighlighted)
            return bFocused ? gd.m_clrBarHilite : gd.m_clrBarLight;
        // Just highlighted items are left at this point, selected or not. With focus they take the
        // hilite colour, without it the bar text colour.
        if (bHighlighted)
            return bFocused ? gd.m_clrBarHilite : gd.m_clrBarText;
    }
    return clrText;
}

COLORREF CVizoVisualManager2016::OnFillGridRowItemSelection(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                            BOOL bFocused)
{
    // May already have filled a selected row with the accent colour. The non-white styles paint
    // over that below and replace the returned colour too.
    COLORREF clr = CVizoVisualManager2013::OnFillGridRowItemSelection(pCtrl, pDC, rect, bSelected, bFocused);
    if (IsFallback())
        return clr;
    if (m_Style != Office2016_White) {
        // Extends the fill over the pixel row beneath the item. The rect is a copy, so the
        // caller's layout is unaffected.
        rect.bottom++;
        if (pDC) {
            if (bSelected)
                FillOfficeSolid(pDC, rect, m_clrMenuItemHighlight);
            else
                pDC->FillRect(rect, &GetGridCaptionRowBrush(pCtrl));
        }
        clr = VIZOGetGlobalData().m_clrBarText;
    }
    // Has to follow the assignment above, which it overrides. In a dark theme an unselected row of
    // a grid outside manager mode was filled with the button face brush, so it needs the button
    // text colour.
    if (!bSelected && !IsOfficeManagerGrid(pCtrl) && IsDarkTheme())
        clr = VIZOGetGlobalData().m_clrBtnText;
    return clr;
}

// Builds a border two pixels thick from two one-pixel frames. For a rect of (0, 0, 50, 20) the
// second frame is (1, 1, 49, 19).
void CVizoVisualManager2016::OnDrawGridSelectionBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!pDC || IsFallback()) {
        CVizoVisualManager2013::OnDrawGridSelectionBorder(pCtrl, pDC, rect);
        return;
    }
    const COLORREF clr =
        (!IsOfficeManagerGrid(pCtrl) && m_Style == Office2016_Gray) ? m_highlightPressedColor : m_clrAccentLight;
    pDC->Draw3dRect(rect, clr, clr);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, clr, clr);
}

int CVizoVisualManager2016::OnFillGridRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!pDC || !pCtrl || IsFallback())
        return CVizoVisualManager2013::OnFillGridRowBackground(pCtrl, pDC, rect);
    // One pixel row more than the caller asked for is covered. Tall rows get no separate top line
    // here, unlike in the 2013 version.
    rect.bottom++;
    pDC->FillRect(rect, &m_menuBackBrush);
    return 0;
}

BOOL CVizoVisualManager2016::GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme)
{
    // The 2013 record is the starting point, and the order below matters: later lines read values
    // set here or just above them.
    const BOOL bResult = CVizoVisualManager2013::GetGridColorTheme(pCtrl, theme);
    if (IsFallback())
        return bResult;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    theme.m_clrBackground = m_clrWindow;
    // Resets the whole even-row group to its defaults, which drops the background the 2013 class
    // had mixed for it.
    theme.m_EvenColors = VIZO_GRID_COLOR_DATA::ColorData();
    // Derived from the background assigned two lines up, so that assignment has to come first.
    theme.m_OddColors.m_clrBackground = CVizoDrawManager::ColorMakeDarker(theme.m_clrBackground, 0.04);
    // The white style stops here and keeps the header, border and line colours of the 2013 record.
    if (m_Style == Office2016_White)
        return bResult;
    const BOOL bDark = IsDarkTheme();
    theme.m_clrHeader = bDark ? gd.m_clrBarLight : gd.m_clrBarFace;
    // A reference, so the assignments go into the caller's record and not into a copy. The
    // selected group below reuses its background, and so differs from it by text colour.
    auto& group = theme.m_GroupColors;
    group.m_clrBackground = bDark ? CVizoDrawManager::ColorMakeLighter(gd.m_clrBarLight, 0.2)
                                  : CVizoDrawManager::ColorMakeDarker(gd.m_clrBarLight, 0.1);
    group.m_clrText = gd.m_clrBarText;
    group.m_clrGradient = kGridNone;
    group.m_clrBorder = kGridNone;
    auto& groupSel = theme.m_GroupSelColors;
    groupSel.m_clrBackground = group.m_clrBackground;
    groupSel.m_clrText = m_clrAccentText;
    groupSel.m_clrGradient = kGridNone;
    groupSel.m_clrBorder = kGridNone;
    theme.m_SelColors.m_clrBackground = m_highlightColor;
    theme.m_SelColors.m_clrText = gd.m_clrBarText;
    // Clears the whole header entry, including the fixed grey border the 2013 class had put there.
    theme.m_HeaderColors = VIZO_GRID_COLOR_DATA::ColorData();
    theme.m_HeaderSelColors.m_clrBackground = gd.m_clrBarShadow;
    theme.m_HeaderSelColors.m_clrText = bDark ? RGB(255, 255, 255) : gd.m_clrBarText;
    if (bDark) {
        theme.m_HeaderSelColors.m_clrBorder = kGridNone;
        theme.m_LeftOffsetColors.m_clrBackground = gd.m_clrBarFace;
        // Reads the vertical line colour the 2013 class stored, so the offset border merges with
        // the grid lines. Light themes keep the fixed grey.
        theme.m_LeftOffsetColors.m_clrBorder = theme.m_clrVertLine;
    }
    return bResult;
}

// ---- the select-all marker, expand boxes and the caption row ----

void CVizoVisualManager2016::OnDrawGridSelectAllMarker(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, int nMargin,
                                                       BOOL bPressed)
{
    if (!IsFallback() && bPressed && m_Style != Office2016_White) {
        // The pressed area is dark: the plain marker reads on it.
        CVizoVisualManager::OnDrawGridSelectAllMarker(pCtrl, pDC, rect, nMargin, bPressed);
        return;
    }
    // Calls the 2003 version directly, without going through the 2013 class.
    CVizoVisualManager2003::OnDrawGridSelectAllMarker(pCtrl, pDC, rect, nMargin, bPressed);
}

COLORREF CVizoVisualManager2016::GetGridExpandBoxColor(CVizoGridCtrl* pCtrl, BOOL bSelected)
{
    // The explicit null test is needed: IsOfficeManagerGrid answers FALSE for a null grid, which
    // would let it through to the m_bThemedExpandBox read.
    if (!IsFallback() && m_Style == Office2016_Black && bSelected && pCtrl && !IsOfficeManagerGrid(pCtrl) &&
        pCtrl->m_bThemedExpandBox)
        return VIZOGetGlobalData().m_clrBtnHilite;
    return CVizoVisualManager2013::GetGridExpandBoxColor(pCtrl, bSelected);
}

// Fills the row with the caption brush, draws a right, a top and a bottom line and returns the
// text colour, which depends on whether the grid is in manager mode.
COLORREF CVizoVisualManager2016::OnFillGridCaptionRow(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!pDC || IsFallback())
        return CVizoVisualManager2013::OnFillGridCaptionRow(pCtrl, pDC, rect);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bManager = IsOfficeManagerGrid(pCtrl);
    // With nothing to paint the caller still gets the same text colour as after a full draw.
    if (rect.IsRectEmpty())
        return bManager ? gd.m_clrBarText : gd.m_clrBtnText;
    pDC->FillRect(rect, &GetGridCaptionRowBrush(pCtrl));
    const COLORREF clrLine = bManager ? m_highlightColor : gd.m_clrBtnLight;
    // Line colours come from the grid's own record first. A null grid or an unset entry yields
    // kGridNone, which the tests below replace with clrLine.
    COLORREF clrVert = pCtrl ? pCtrl->GetColorTheme().m_clrVertLine : kGridNone;
    COLORREF clrHorz = pCtrl ? pCtrl->GetColorTheme().m_clrHorzLine : kGridNone;
    if (clrVert == kGridNone)
        clrVert = clrLine;
    if (clrHorz == kGridNone)
        clrHorz = clrLine;
    // The vertical line goes first, so the horizontal ones drawn after it own the two corner
    // pixels on the right.
    FillOfficeSolid(pDC, CRect(rect.right - 1, rect.top, rect.right, rect.bottom), clrVert);
    FillOfficeSolid(pDC, CRect(rect.left, rect.top, rect.right, rect.top + 1), clrHorz);
    FillOfficeSolid(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), clrHorz);
    return bManager ? gd.m_clrBarText : gd.m_clrBtnText;
}
