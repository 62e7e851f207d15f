// The VS2012 family's grid: flat bar-face headers with short separators,
// accent-highlighted selections, and the colour record the application's
// grids take on every change of look.
#include "VizoVisualManagerVS2013.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGridColorData.h"
#include "VizoGridCtrl.h"
#include "VizoMenuImages.h"

#include "DC.h"
#include "Pen.h"

namespace {

// Items take the control colours (a grid under a plain dialog).
BOOL IsVs12ControlColorGrid(const CVizoGridCtrl* pCtrl)
{
    // A null grid gives FALSE and is therefore treated like one with bar colours, which lets
    // GetGridColorTheme run without a grid.
    return pCtrl && !pCtrl->m_bControlBarColors;
}

BOOL IsVs12ThemedGrid(const CVizoGridCtrl* pCtrl)
{
    return pCtrl && pCtrl->IsThemedLook();
}

// LineTo leaves out the end point, so x2 and y2 are exclusive: a line from 0 to 100 sets pixels 0
// to 99. That is why callers can pass rect.right and rect.bottom as ends, but need the - 1 for the
// row or column itself.
void Vs12GridLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

// Black needs all three channels above 128. RGB(183, 203, 228) gets black text; RGB(0, 122, 204)
// gets white because its red and green are too low.
COLORREF Vs12ContrastOnAccent(COLORREF clr)
{
    return GetRValue(clr) > 128 && GetGValue(clr) > 128 && GetBValue(clr) > 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

} // namespace

// The whole family paints these with the base manager's plain fills.
int CVizoVisualManagerVS2012::OnFillGridBackground(CDC* pDC, CRect rect)
{
    // Naming CVizoVisualManager in the call bypasses the overrides of the classes in between. The
    // other plain forwards further down work the same way, in every colour mode.
    return CVizoVisualManager::OnFillGridBackground(pDC, rect);
}

int CVizoVisualManagerVS2012::OnFillGridHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    // A null grid counts as not themed, so it takes the base path along with grids that keep their
    // own look.
    if (IsReducedColorMode() || !pDC || !IsVs12ThemedGrid(pCtrl))
        return CVizoVisualManager::OnFillGridHeaderBackground(pCtrl, pDC, rect);
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return 0;
}

// A themed grid's header is filled with the bar face (dark in the dark
// styles) even when the grid keeps its own colours: its text is the bar
// text, or the default dark text would vanish on it.
COLORREF CVizoVisualManagerVS2012::GetGridHeaderTextColor(CVizoGridCtrl* pCtrl, BOOL bSelected)
{
    if (IsReducedColorMode() || !IsVs12ThemedGrid(pCtrl))
        return CVizoVisualManager::GetGridHeaderTextColor(pCtrl, bSelected);
    return VIZOGetGlobalData().m_clrBarText;
}

// Draws over the fill made by OnFillGridHeaderBackground: pressed fill, separator, then the
// horizontal lines, so these run unbroken across the separator's column.
BOOL CVizoVisualManagerVS2012::OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (IsReducedColorMode() || !pDC || !pCtrl)
        return CVizoVisualManager::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    if (rect.IsRectEmpty())
        return FALSE;
    // 1.
    if (bPressed) {
        CRect rectFill = rect;
        // Leaves the last column free, so the pressed colour doesn't lie behind the separator
        // drawn there.
        rectFill.right--;
        pDC->FillRect(rectFill, &m_highlightPressedBrush);
    }
    // 2.
    const int g = (pCtrl->GetHeaderStyle() & CVizoGridCtrl::HeaderFullHeightSeparators) ? 0 : rect.Height() / 5;
    CPen* pOldPen = pDC->SelectObject(&m_separatorPen);
    // The gap g is a fifth of the height at each end: a header 20 pixels high gets its separator
    // from row 4 to row 15. With full-height separators g is 0.
    Vs12GridLine(pDC, rect.right - 1, rect.top + g, rect.right - 1, rect.bottom - g);
    // 3.
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bControl = IsVs12ControlColorGrid(pCtrl);
    CPen pen(PS_SOLID, 1, bControl ? gd.m_clrBarShadow : gd.m_clrBarDkShadow);
    // The return value isn't kept: it would be m_separatorPen, while pOldPen already holds the
    // DC's original pen.
    pDC->SelectObject(&pen);
    // Grids with bar colours get the top line in every case, those with control colours only if
    // they ask for it. The bottom line is drawn for both.
    if (pCtrl->IsHeaderTopLine() || !bControl)
        Vs12GridLine(pDC, rect.left, rect.top, rect.right, rect.top);
    Vs12GridLine(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    // The local pen must leave the DC before it is destroyed at the end of the method.
    pDC->SelectObject(pOldPen);
    // 4.
    return FALSE;
}

int CVizoVisualManagerVS2012::OnFillGridRowHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    // Row headers share the column header's fill, so a change there shows in both.
    return OnFillGridHeaderBackground(pCtrl, pDC, rect);
}

BOOL CVizoVisualManagerVS2012::OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    // The grid isn't tested for null, as it is merely passed on to the base and not used on the
    // path below. bPressed has no effect there either.
    if (IsReducedColorMode() || !pDC)
        return CVizoVisualManager::OnDrawGridRowHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    if (rect.IsRectEmpty())
        return FALSE;
    CPen* pOldPen = pDC->SelectObject(&m_separatorPen);
    // The horizontal lines stop short of the last column, which belongs to the right-hand line.
    Vs12GridLine(pDC, rect.left, rect.top, rect.right - 1, rect.top);
    Vs12GridLine(pDC, rect.left, rect.bottom - 1, rect.right - 1, rect.bottom - 1);
    CPen pen(PS_SOLID, 1, VIZOGetGlobalData().m_clrBarShadow);
    pDC->SelectObject(&pen);
    // The side lines come last and run the full height, so the corner pixels take the shadow
    // colour and not that of the separator.
    Vs12GridLine(pDC, rect.left, rect.top, rect.left, rect.bottom);
    Vs12GridLine(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    pDC->SelectObject(pOldPen);
    return FALSE;
}

int CVizoVisualManagerVS2012::OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (IsReducedColorMode() || !pDC || !IsVs12ThemedGrid(pCtrl))
        return CVizoVisualManager::OnFillGridSelectAllAreaBackground(pCtrl, pDC, rect, bPressed);
    // bPressed is ignored here: the corner area looks the same pressed or not.
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    return 0;
}

BOOL CVizoVisualManagerVS2012::OnDrawGridSelectAllAreaBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (IsReducedColorMode() || !pDC)
        return CVizoVisualManager::OnDrawGridSelectAllAreaBorder(pCtrl, pDC, rect, bPressed);
    pDC->Draw3dRect(rect, m_separatorColor, m_separatorColor);
    return FALSE;
}

BOOL CVizoVisualManagerVS2012::OnDrawGridSortArrow(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bAscending)
{
    if (IsReducedColorMode() || !pDC)
        return CVizoVisualManager2003::OnDrawGridSortArrow(pCtrl, pDC, rect, bAscending);
    // The arrow follows the text colour currently set in the DC, so the caller must set the
    // header's text colour before asking for the arrow. Light text gives a white arrow, other text
    // a dark grey one.
    const BOOL bLightText = CVizoDrawManager::IsLightColor(pDC->GetTextColor());
    CVizoMenuImages::DrawCentered(pDC, bAscending ? CVizoMenuImages::IdArrowUpLarge : CVizoMenuImages::IdArrowDownLarge,
                                  rect, bLightText ? CVizoMenuImages::ImageWhite : CVizoMenuImages::ImageDkGray);
    return TRUE;
}

COLORREF CVizoVisualManagerVS2012::OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect)
{
    return CVizoVisualManager::OnFillGridGroupByBoxTitleBackground(pDC, rect);
}

COLORREF CVizoVisualManagerVS2012::GetGridGroupByBoxLineColor()
{
    return IsReducedColorMode() ? CVizoVisualManager::GetGridGroupByBoxLineColor() : m_separatorColor;
}

void CVizoVisualManagerVS2012::OnDrawGridColumnButton(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManager::OnDrawGridColumnButton(pCtrl, pDC, rect);
        return;
    }
    pDC->FillRect(rect, &m_barBackBrush);
    pDC->Draw3dRect(rect, m_separatorColor, m_separatorColor);
}

COLORREF CVizoVisualManagerVS2012::GetGridGroupRowBackColor(CVizoGridCtrl* pCtrl)
{
    // The highlight is used only if the grid has themed group rows switched on; otherwise the base
    // colour stands.
    if (IsReducedColorMode() || !pCtrl || !pCtrl->m_bThemedGroupRows)
        return CVizoVisualManager::GetGridGroupRowBackColor(pCtrl);
    return m_Style == VS2012_Dark ? VIZOGetGlobalData().m_clrBarDkShadow : m_highlightColor;
}

COLORREF CVizoVisualManagerVS2012::GetGridSortedColumnColor(CVizoGridCtrl* pCtrl)
{
    return CVizoVisualManager::GetGridSortedColumnColor(pCtrl);
}

int CVizoVisualManagerVS2012::OnFillGridRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    return CVizoVisualManager::OnFillGridRowBackground(pCtrl, pDC, rect);
}

void CVizoVisualManagerVS2012::OnDrawGridGroupRowUnderline(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    CVizoVisualManager::OnDrawGridGroupRowUnderline(pCtrl, pDC, rect);
}

COLORREF CVizoVisualManagerVS2012::OnFillGridSelectedRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected)
{
    return CVizoVisualManager::OnFillGridSelectedRowBackground(pCtrl, pDC, rect, bSelected);
}

COLORREF CVizoVisualManagerVS2012::OnFillGridItemBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                           BOOL bEdited, BOOL bUseCustomColour)
{
    return CVizoVisualManager::OnFillGridItemBackground(pCtrl, pDC, rect, bSelected, bEdited, bUseCustomColour);
}

void CVizoVisualManagerVS2012::OnDrawGridImageButtonFrame(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bHot,
                                                          BOOL bPressed, BOOL bChecked)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerXP::OnDrawGridImageButtonFrame(pCtrl, pDC, rect, bHot, bPressed, bChecked);
        return;
    }
    // rect is a copy, so shrinking it leaves the caller's rectangle alone. A button up to 2 pixels
    // wide or high becomes empty and gets no frame.
    rect.DeflateRect(1, 1);
    if (rect.IsRectEmpty())
        return;
    if (bHot)
        FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
    else if (bPressed)
        FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
    else
        return;
    // Reached only by hot or pressed buttons. Others have already returned, so they show neither
    // fill nor border, even when checked.
    pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
}

void CVizoVisualManagerVS2012::OnDrawGridSelectionBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManager::OnDrawGridSelectionBorder(pCtrl, pDC, rect);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    const COLORREF clr = VIZOGetGlobalData().m_clrBarDkShadow;
    // Two nested outlines make a border 2 pixels thick. In a rectangle 2 pixels wide the inner one
    // is empty after shrinking and is left out.
    pDC->Draw3dRect(rect, clr, clr);
    rect.DeflateRect(1, 1);
    if (!rect.IsRectEmpty())
        pDC->Draw3dRect(rect, clr, clr);
}

void CVizoVisualManagerVS2012::OnDrawGridItemHighlight(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManager::OnDrawGridItemHighlight(pCtrl, pDC, rect);
        return;
    }
    // Fills the whole rectangle with an opaque colour, so an item's content has to be drawn after
    // it.
    pDC->FillSolidRect(rect, m_Style == VS2012_Dark ? RGB(62, 109, 171) : RGB(183, 203, 228));
}

void CVizoVisualManagerVS2012::GetGridColorScaleColors(CObject* pItem, COLORREF& clrLow, COLORREF& clrMiddle,
                                                       COLORREF& clrHigh)
{
    // The base call must come first: it fills in the three colours, which reduced mode returns
    // unchanged and the lighter styles use as the starting point for the lightening below.
    CVizoVisualManager::GetGridColorScaleColors(pItem, clrLow, clrMiddle, clrHigh);
    if (IsReducedColorMode())
        return;
    if (m_Style == VS2012_Dark) {
        clrLow = RGB(50, 0, 0);
        clrMiddle = RGB(174, 112, 0);
        clrHigh = RGB(0, 100, 0);
        return;
    }
    clrLow = CVizoDrawManager::ColorMakeLighter(clrLow, 0.2);
    clrMiddle = CVizoDrawManager::ColorMakeLighter(clrMiddle, 0.2);
    clrHigh = CVizoDrawManager::ColorMakeLighter(clrHigh, 0.2);
}

COLORREF CVizoVisualManagerVS2012::GetGridTreeLineColor(CVizoGridCtrl* pCtrl)
{
    // In the Dark style a grid with control colours keeps the base line colour; the other grids of
    // the family take the bar shadow.
    if (IsReducedColorMode() || (m_Style == VS2012_Dark && IsVs12ControlColorGrid(pCtrl)))
        return CVizoVisualManager::GetGridTreeLineColor(pCtrl);
    return VIZOGetGlobalData().m_clrBarShadow;
}

// The VS2010 manager fills the record first, and this method then overwrites parts of it. What
// isn't assigned below keeps the inherited value, so that call has to stay at the top.
BOOL CVizoVisualManagerVS2012::GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme)
{
    const BOOL bResult = CVizoVisualManagerVS2010::GetGridColorTheme(pCtrl, theme);
    if (IsReducedColorMode())
        return bResult;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // These flags split the work: control colours or bar colours decide the row backgrounds, while
    // the style decides the odd rows and whether selection and header colours are replaced.
    const BOOL bControl = IsVs12ControlColorGrid(pCtrl);
    const BOOL bBlue = m_Style == VS2012_Blue;
    const BOOL bDark = m_Style == VS2012_Dark;

    // With control colours: an unselected tree item's background.
    theme.m_clrBackground = bControl ? m_clrWindow : gd.m_clrBarLight;
    theme.m_clrText = gd.m_clrBarText;

    theme.m_EvenColors.m_clrBackground =
        bControl ? theme.m_clrBackground : CVizoDrawManager::MixColorsHSV(gd.m_clrBarFace, gd.m_clrBarHilite, 1.0, 1, 1);
    theme.m_EvenColors.m_clrText = gd.m_clrBarText;
    // -1 is not a value RGB() can give; it takes the place of any gradient colour left by the
    // inherited record.
    theme.m_EvenColors.m_clrGradient = static_cast<COLORREF>(-1);

    // The odd rows of a control-colour grid are derived from the even ones, so the even background
    // must be set before this. They are lighter by 0.2 in the Dark style and darker by 0.05 in the
    // others.
    const COLORREF clrEven = theme.m_EvenColors.m_clrBackground;
    if (bControl)
        theme.m_OddColors.m_clrBackground =
            bDark ? CVizoDrawManager::ColorMakeLighter(clrEven, 0.2) : CVizoDrawManager::ColorMakeDarker(clrEven, 0.05);
    else
        theme.m_OddColors.m_clrBackground =
            m_Style == VS2012_Light ? CVizoDrawManager::ColorMakeDarker(clrEven, 0.01) : gd.m_clrBarLight;
    // Text is the same for odd and even rows; the rows differ by background alone.
    theme.m_OddColors.m_clrText = gd.m_clrBarText;
    theme.m_OddColors.m_clrGradient = static_cast<COLORREF>(-1);

    // Normal and selected group rows get the same four values, so these colours don't tell a
    // selected group row from the rest.
    for (VIZO_GRID_COLOR_DATA::ColorData* pSet : {&theme.m_GroupColors, &theme.m_GroupSelColors}) {
        pSet->m_clrBackground = gd.m_clrBarFace;
        pSet->m_clrText = gd.m_clrBarText;
        pSet->m_clrGradient = static_cast<COLORREF>(-1);
        pSet->m_clrBorder = gd.m_clrBarShadow;
    }

    // The Blue style skips this and keeps the selection colours of the VS2010 record.
    if (!bBlue) {
        theme.m_SelColors.m_clrBackground = m_clrAccentHighlight;
        // Text is computed from the accent instead of being fixed, since the accent may be light
        // or dark.
        theme.m_SelColors.m_clrText = Vs12ContrastOnAccent(m_clrAccentHighlight);
        theme.m_SelColors.m_clrGradient = static_cast<COLORREF>(-1);
    }

    // Set for every style, Blue included. The rest of the header record is replaced only outside
    // the Blue style.
    theme.m_HeaderColors.m_clrBackground = static_cast<COLORREF>(-1);
    if (!bBlue) {
        theme.m_HeaderColors.m_clrText = gd.m_clrBarText;
        theme.m_HeaderColors.m_clrGradient = static_cast<COLORREF>(-1);
        theme.m_HeaderColors.m_clrBorder = gd.m_clrBarShadow;

        theme.m_HeaderSelColors.m_clrBackground = m_clrAccentHighlight;
        theme.m_HeaderSelColors.m_clrText = Vs12ContrastOnAccent(m_clrAccentHighlight);
        theme.m_HeaderSelColors.m_clrGradient = static_cast<COLORREF>(-1);
        theme.m_HeaderSelColors.m_clrBorder = gd.m_clrBarShadow;
    }

    theme.m_LeftOffsetColors.m_clrBackground = gd.m_clrBarLight;
    theme.m_LeftOffsetColors.m_clrText = gd.m_clrBarText;
    theme.m_LeftOffsetColors.m_clrGradient = static_cast<COLORREF>(-1);
    theme.m_LeftOffsetColors.m_clrBorder = gd.m_clrBarShadow;

    theme.m_clrHorzLine = gd.m_clrBarShadow;
    theme.m_clrVertLine = gd.m_clrBarShadow;
    // The inherited result is returned only in reduced mode; here the record has been filled,
    // whatever the VS2010 manager answered.
    return TRUE;
}

BOOL CVizoVisualManagerVS2012::IsGridThemedLook()
{
    // In every mode: the grid's own record decides what it then looks like.
    return m_Style != VS2012_Light;
}

COLORREF CVizoVisualManagerVS2012::OnFillGridRowItemSelection(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                             BOOL bFlag)
{
    return CVizoVisualManager::OnFillGridRowItemSelection(pCtrl, pDC, rect, bSelected, bFlag);
}

void CVizoVisualManagerVS2012::OnFillItemHeaderCell(CObject* pObject, CDC* pDC, CRect rect)
{
    (void)pObject;
    // There is no branch for reduced mode, so this cell is painted the same way in every colour
    // mode.
    if (!pDC || rect.IsRectEmpty())
        return;
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    CPen pen(PS_SOLID, 1, VIZOGetGlobalData().m_clrBarShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // Draws only the right and bottom edges, so cells side by side share one line instead of
    // showing a double one.
    Vs12GridLine(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    Vs12GridLine(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    pDC->SelectObject(pOldPen);
}

// The bar or highlight text colour applies only to a selected row in a grid with fixed row height,
// bar colours and the themed expand box. If one of these is missing, the VS2012 answer is used.
// The null test stands before the first use of pCtrl and must stay there.
COLORREF CVizoVisualManagerVS2013::GetGridExpandBoxColor(CVizoGridCtrl* pCtrl, BOOL bSelected)
{
    if (IsReducedColorMode() || !pCtrl || !pCtrl->IsFixedRowHeightMode() || !bSelected ||
        IsVs12ControlColorGrid(pCtrl) || !pCtrl->m_bThemedExpandBox)
        return CVizoVisualManagerVS2012::GetGridExpandBoxColor(pCtrl, bSelected);
    return m_Style == VS2012_Blue ? VIZOGetGlobalData().m_clrTextHilite : VIZOGetGlobalData().m_clrBarText;
}
