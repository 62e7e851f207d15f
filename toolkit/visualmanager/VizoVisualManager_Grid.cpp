// The visual manager's defaults for the grid and the item colour sets.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "VizoDrawManager.h"
#include "VizoGridColorData.h"
#include "VizoGridCtrl.h"
#include "VizoItemColorSet.h"
#include "VizoMenuImages.h"

#include "DC.h"
#include "Pen.h"
#include "Rgn.h"
#include "WinMessages.h"

namespace {

// Eight bits per pixel counts as low colour and sixteen does not. Callers use the answer to fall
// back from computed shades to the plain system colours.
BOOL IsLowColor()
{
    return VIZOGetGlobalData().m_nBitsPerPixel <= 8;
}

// The bar colours unless the grid sits in a plain dialog.
BOOL UsesBarColors(const CVizoGridCtrl* pCtrl)
{
    // A null grid counts as bar coloured, so callers can pass their pointer on without a check and
    // get the bar set.
    return !pCtrl || pCtrl->m_bControlBarColors;
}

// A null grid counts as unfocused, which leads callers to their inactive selection colours.
BOOL IsFocused(const CVizoGridCtrl* pCtrl)
{
    return pCtrl && pCtrl->m_bFocused;
}

// The header cells' 3-D frame: highlight top-left, dark shadow bottom-right.
BOOL DrawHeaderFrame(CDC* pDC, const CRect& rect)
{
    if (pDC)
        pDC->Draw3dRect(rect, VIZOGetGlobalData().m_clrBtnHilite, VIZOGetGlobalData().m_clrBtnDkShadow);
    // TRUE is also the answer when there is no DC and nothing was drawn.
    return TRUE;
}

// The fill routine's result: nonzero when it filled.
int FillWith(CDC* pDC, const CRect& rect, CBrush& br)
{
    // A null DC gives 0, the same result as a failed fill.
    return pDC ? ::FillRect(pDC->GetSafeHdc(), rect, static_cast<HBRUSH>(br.GetSafeHandle())) : 0;
}

} // namespace

int CVizoVisualManager::OnFillGridBackground(CDC* pDC, CRect rect)
{
    return FillWith(pDC, rect, VIZOGetGlobalData().m_brWindow);
}

void CVizoVisualManager::OnDrawGridExpandCollapseBox(CDC* pDC, CRect rect, BOOL bOpened, COLORREF clr)
{
    OnDrawExpandCollapseBox(pDC, rect, bOpened, clr);
}

int CVizoVisualManager::OnFillGridHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    return FillWith(pDC, rect, VIZOGetGlobalData().m_brBtnFace);
}

BOOL CVizoVisualManager::OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return DrawHeaderFrame(pDC, rect);
}

COLORREF CVizoVisualManager::GetGridHeaderTextColor(CVizoGridCtrl* pCtrl, BOOL bSelected)
{
    // All bits set is a value that RGB() never yields, so it can stand for "no colour given". The
    // same marker is used throughout these methods.
    return static_cast<COLORREF>(-1);
}

int CVizoVisualManager::OnFillGridRowHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    // Goes through the column header's fill, so a change there reaches the row headers too.
    return OnFillGridHeaderBackground(pCtrl, pDC, rect);
}

BOOL CVizoVisualManager::OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

int CVizoVisualManager::OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return FillWith(pDC, rect, VIZOGetGlobalData().m_brBtnFace);
}

// FillSolidRect can paint nothing but a rectangle, so the triangle comes from clipping: the region
// limits the fill to the half below the diagonal. A cell of 0,0,10,10 gives the corners (10,0),
// (10,10) and (0,10).
void CVizoVisualManager::OnFillGridSelectAllMarker(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, int nMargin, BOOL bPressed, COLORREF clr)
{
    if (!pDC)
        return;
    // The lower-right half of the corner cell.
    const POINT pts[3] = {{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    CRgn rgn;
    rgn.CreatePolygonRgn(pts, 3, WINDING);
    // The DC takes a copy of the region, so rgn can be destroyed on return.
    pDC->SelectClipRgn(&rgn);
    pDC->FillSolidRect(rect, clr);
    // Without this, whatever is drawn next on the DC would still be cut to the triangle.
    pDC->SelectClipRgn(nullptr);
}

void CVizoVisualManager::OnDrawGridSelectAllMarker(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, int nMargin, BOOL bPressed)
{
    // Supplies the default marker colour; the shape itself belongs to OnFillGridSelectAllMarker.
    OnFillGridSelectAllMarker(pCtrl, pDC, rect, nMargin, bPressed, VIZOGetGlobalData().m_clrBtnShadow);
}

BOOL CVizoVisualManager::OnDrawGridSelectAllAreaBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

BOOL CVizoVisualManager::OnDrawGridSortArrow(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bAscending)
{
    DrawSortArrow(pDC, rect, bAscending);
    return TRUE;
}

COLORREF CVizoVisualManager::OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect)
{
    if (pDC)
        pDC->FillSolidRect(rect, VIZOGetGlobalData().m_clrBtnShadow);
    // The colour does not depend on the DC, so it is valid even when nothing was painted.
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManager::OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect)
{
    if (pDC)
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBtnFace);
    return VIZOGetGlobalData().m_clrBtnShadow;
}

COLORREF CVizoVisualManager::GetGridGroupByBoxLineColor()
{
    return VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManager::OnDrawGridColumnButton(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!pDC)
        return;
    // Both the theme handle and the function pointer must be set before the themed path is taken;
    // otherwise the classic button below is drawn by hand.
    if (m_hThemeButton && m_pfDrawThemeBackground) {
        const RECT r = rect;
        m_pfDrawThemeBackground(m_hThemeButton, pDC->GetSafeHdc(), 1 /* BP_PUSHBUTTON */, 1, &r, nullptr);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    pDC->FillRect(rect, &gd.m_brBtnFace);
    pDC->Draw3dRect(rect, gd.m_clrWindow, gd.m_clrBtnText);
    // Pulling in the right and bottom edges puts the second frame's shadow just inside the first
    // frame's dark line. For 0,0,20,10 the dark lines lie at x=19 and y=9, the shadow lines at
    // x=18 and y=8.
    rect.right--;
    rect.bottom--;
    pDC->Draw3dRect(rect, gd.m_clrWindow, gd.m_clrBtnShadow);
}

COLORREF CVizoVisualManager::GetGridGroupRowBackColor(CVizoGridCtrl* pCtrl)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bBar = UsesBarColors(pCtrl);
    // A scaled face colour has no palette entry at 256 colours.
    if (IsLowColor())
        return bBar ? gd.m_clrBarShadow : gd.m_clrBtnShadow;
    // The face colour is chosen by the same bar or dialog rule as the low-colour branch, so both
    // depths follow the grid's setting.
    return CVizoDrawManager::ScaleColorPercent(bBar ? gd.m_clrBarFace : gd.m_clrBtnFace, 94);
}

COLORREF CVizoVisualManager::GetGridSortedColumnColor(CVizoGridCtrl* pCtrl)
{
    COLORREF clr = pCtrl ? pCtrl->m_clrSortedColumn : static_cast<COLORREF>(-1);
    // A missing grid and a grid with no sorted-column colour of its own are treated alike: both
    // start from the bar window colour.
    if (clr == static_cast<COLORREF>(-1))
        clr = VIZOGetGlobalData().m_clrBarWindow;
    // A colour set on the grid is scaled as well, so at higher depths the result differs from the
    // value stored there. Low-colour displays get it unchanged.
    if (!IsLowColor())
        clr = CVizoDrawManager::ScaleColorChannels(clr, 0.97, 0.97, 0.97);
    return clr;
}

int CVizoVisualManager::OnFillGridRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    return FillWith(pDC, rect, VIZOGetGlobalData().m_brWindow);
}

COLORREF CVizoVisualManager::GetGridItemTextColor(CVizoGridCtrl* pCtrl, BOOL bSelected)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Tested before the selection, so a selected row in a grayed-out grid still gets the shadow
    // colour.
    if (pCtrl && pCtrl->m_bGrayedOut)
        return UsesBarColors(pCtrl) ? gd.m_clrBarShadow : gd.m_clrBtnShadow;
    if (!bSelected)
        return gd.m_clrWindowText;
    // The highlight text colour goes with the highlight brush, which
    // OnFillGridSelectedRowBackground uses just for a focused grid. An unfocused selection lies on
    // a face brush and needs another text colour.
    return IsFocused(pCtrl) ? gd.m_clrTextHilite : gd.m_clrHotLinkNormalText;
}

BOOL CVizoVisualManager::IsGridRowFillFullWidth()
{
    return TRUE;
}

void CVizoVisualManager::OnDrawGridGroupRowUnderline(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!pDC)
        return;
    // FillSolidRect changes the DC's background colour as a side effect, so the old one is saved
    // here and put back after the fill.
    const COLORREF clrOld = pDC->GetBkColor();
    pDC->FillSolidRect(rect,
                       UsesBarColors(pCtrl) ? VIZOGetGlobalData().m_clrBarShadow : VIZOGetGlobalData().m_clrBtnShadow);
    pDC->SetBkColor(clrOld);
}

COLORREF CVizoVisualManager::GetGridExpandBoxColor(CVizoGridCtrl* pCtrl, BOOL bSelected)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // In these display modes OnFillGridItemBackground paints a selected item with the highlight
    // brush, so the box has to switch to the matching text colour to stay visible on it.
    if ((IsLowColor() || gd.IsHighContrastMode()) && pCtrl && pCtrl->IsFixedRowHeightMode() && bSelected)
        return gd.m_clrTextHilite;
    return gd.m_clrBtnText;
}

// The background is painted whatever bSelected says; the flag affects just the text colour
// returned. That colour comes from GetGridItemTextColor, so the grayed-out rule applies here too.
COLORREF CVizoVisualManager::OnFillGridSelectedRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected)
{
    if (pDC) {
        CVizoGlobalData& gd = VIZOGetGlobalData();
        pDC->FillRect(rect, IsFocused(pCtrl) ? &gd.m_brHilite : UsesBarColors(pCtrl) ? &gd.m_brBarFace : &gd.m_brBtnFace);
    }
    return GetGridItemTextColor(pCtrl, bSelected);
}

// Paints by precedence: editing beats selection, and selection beats the custom colour. The result
// is the text colour that suits the fill, or -1 when this method prescribes none.
COLORREF CVizoVisualManager::OnFillGridItemBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bEdited, BOOL bUseCustomColour)
{
    if (!pDC)
        return static_cast<COLORREF>(-1);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bEdited) {
        pDC->FillRect(rect, &gd.m_brWindow);
        return static_cast<COLORREF>(-1);
    }
    if (bSelected) {
        // Low-colour and high-contrast displays use the highlight even without focus, so an
        // inactive selection looks the same as an active one there.
        if (IsLowColor() || gd.IsHighContrastMode() || IsFocused(pCtrl)) {
            pDC->FillRect(rect, &gd.m_brHilite);
            return gd.m_clrTextHilite;
        }
        if (UsesBarColors(pCtrl)) {
            pDC->FillRect(rect, &gd.m_brBarFace);
            return gd.m_clrBarText;
        }
        pDC->FillRect(rect, &gd.m_brBtnFace);
        return gd.m_clrBtnText;
    }
    // If this test fails, nothing is painted and the existing background stays. High contrast
    // ignores the custom colour so that the system scheme wins.
    if (bUseCustomColour && !gd.IsHighContrastMode() && pCtrl) {
        CBrush br;
        br.CreateSolidBrush(pCtrl->m_clrCustomItemBackground);
        pDC->FillRect(rect, &br);
    }
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawGridImageButtonFrame(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bHot, BOOL bPressed, BOOL bChecked)
{
    if (!pDC || !bHot)
        return;
    // Keeps the frame one pixel clear of the cell's edge: a 16 by 16 cell gets a 14 by 14 frame.
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, VIZOGetGlobalData().m_clrBtnHilite, VIZOGetGlobalData().m_clrBtnDkShadow);
}

void CVizoVisualManager::OnDrawGridSelectionBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!pDC)
        return;
    const COLORREF clr = VIZOGetGlobalData().m_clrBtnDkShadow;
    pDC->Draw3dRect(rect, clr, clr);
    // Two nested one-pixel frames make a two-pixel border. For 0,0,10,10 the second runs round
    // 1,1,9,9.
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, clr, clr);
}

COLORREF CVizoVisualManager::OnFillGridCaptionRow(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!pDC)
        return gd.m_clrBarText;
    pDC->FillRect(rect, &GetGridCaptionRowBrush(pCtrl));
    COLORREF clr1 = gd.IsHighContrastMode() ? gd.m_clrBarShadow : gd.m_clrBtnFace;
    COLORREF clr2 = clr1;
    // -1 means the grid has not set this line colour, and the default chosen above stays.
    if (pCtrl && pCtrl->m_clrCaptionRowBottomLine != static_cast<COLORREF>(-1))
        clr1 = pCtrl->m_clrCaptionRowBottomLine;
    if (pCtrl && pCtrl->m_clrCaptionRowTopLine != static_cast<COLORREF>(-1))
        clr2 = pCtrl->m_clrCaptionRowTopLine;
    CPen pen1(PS_SOLID, 1, clr1);
    CPen* pOldPen = pDC->SelectObject(&pen1);
    pDC->MoveTo(rect.right, rect.top);
    pDC->LineTo(rect.right, rect.bottom);
    CPen pen2(PS_SOLID, 1, clr2);
    // The return value is dropped on purpose: it is pen1, while the DC's own pen is already held
    // in pOldPen.
    pDC->SelectObject(&pen2);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    // The rectangle's bottom is exclusive. With bottom at 20 the last filled row is 19, so the
    // line needs the -1 to fall on the filled area.
    pDC->MoveTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right, rect.bottom - 1);
    // Must come before the pens go out of scope, because GDI does not delete a pen that is still
    // selected into a DC.
    pDC->SelectObject(pOldPen);
    return gd.m_clrBarText;
}

CBrush& CVizoVisualManager::GetGridCaptionRowBrush(CVizoGridCtrl* pCtrl)
{
    // This is a reference to the shared global brush; callers must not delete or alter it.
    return VIZOGetGlobalData().m_brBarFace;
}

void CVizoVisualManager::OnDrawGridItemHighlight(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // High contrast switches off the dark theme test, but a dark bar window colour still selects
    // the dark pair by itself.
    const BOOL bDark = CVizoDrawManager::IsDarkColor(gd.m_clrBarWindow) || (IsDarkTheme() && !gd.IsHighContrastMode());
    CVizoDrawManager(*pDC).DrawRect(rect, bDark ? 0xAF4B14 : 0xF9DDCD, bDark ? 0xE9834C : 0xF3BB9C);
}

void CVizoVisualManager::GetGridColorScaleColors(CObject* pItem, COLORREF& clrLow, COLORREF& clrMiddle, COLORREF& clrHigh)
{
    // COLORREF keeps red in the lowest byte, so 0x9695FA is red FA, green 95, blue 96: a light
    // red. The middle colour is a yellow and the high one a green.
    clrLow = 0x9695FA;
    clrMiddle = 0x84EBFF;
    clrHigh = 0x7BBE63;
}

COLORREF CVizoVisualManager::GetGridEmptyTextColor(CVizoGridCtrl* pCtrl)
{
    return VIZOGetGlobalData().m_clrBarDkShadow;
}

COLORREF CVizoVisualManager::GetGridColumnWindowTextColor(CWnd* pWnd)
{
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManager::GetGridTreeLineColor(CVizoGridCtrl* pCtrl)
{
    return VIZOGetGlobalData().IsHighContrastMode() ? VIZOGetGlobalData().m_clrWindowText
                                                    : VIZOGetGlobalData().m_clrBarShadow;
}

// The grid keeps its own colours under the default look.
BOOL CVizoVisualManager::GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme)
{
    // The structure is left as it was passed in, so the caller must have filled it beforehand.
    return TRUE;
}

COLORREF CVizoVisualManager::OnDrawGridColumnChooserItem(CVizoListCtrl* pListCtrl, CDC* pDC, CRect rect, BOOL bSelected)
{
    if (!pDC)
        return static_cast<COLORREF>(-1);
    // The null grid is fine here, since OnDrawGridColumnButton does not use its grid pointer.
    OnDrawGridColumnButton(nullptr, pDC, rect);
    if (!bSelected)
        return static_cast<COLORREF>(-1);
    // Leaves the outer pixel of the button uncovered, so its edge still shows round the highlight.
    rect.DeflateRect(1, 1);
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brHilite);
    return VIZOGetGlobalData().m_clrTextHilite;
}

BOOL CVizoVisualManager::IsGridThemedLook()
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetLightFaceColor()
{
    return VIZOGetGlobalData().m_clrBtnLight;
}

COLORREF CVizoVisualManager::OnFillGridRowItemSelection(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bFlag)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // An unselected row is never painted here; bFlag merely decides whether the caller gets the
    // selection colour or -1.
    if (!bSelected)
        return bFlag ? m_clrGridSelection : static_cast<COLORREF>(-1);
    if (IsLowColor() || gd.IsHighContrastMode() || IsFocused(pCtrl)) {
        if (pDC)
            pDC->FillRect(rect, &gd.m_brHilite);
        return gd.m_clrTextHilite;
    }
    if (pDC)
        pDC->FillRect(rect, UsesBarColors(pCtrl) ? &gd.m_brBarFace : &gd.m_brBtnFace);
    // An unfocused selection reports m_clrGridSelection, whereas OnFillGridItemBackground reports
    // a bar or button text colour for the same fill.
    return m_clrGridSelection;
}

void CVizoVisualManager::GetItemColorSet(CObject* pObject, CVizoItemColorSet& colorSet, COLORREF clrBase)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // 0xFF000000 asks for the default base, the bar window colour. The set must be built before
    // the assignments below, which replace single entries; others, such as 2, 4 and 8, keep what
    // the build left in them.
    VIZOBuildColorSet(clrBase == 0xFF000000u ? gd.m_clrBarWindow : clrBase, colorSet);
    colorSet[0] = gd.m_clrBarWindow;
    colorSet[1] = gd.m_clrBarWindow;
    // In COLORREF byte order this is pure blue, not red.
    colorSet[3] = 0xFF0000;
    colorSet[5] = 0x00FF00;
    colorSet[6] = gd.m_clrBarShadow;
    colorSet[7] = gd.m_clrBarLight;
    colorSet[9] = m_clrShadowWnd;
    colorSet[10] = gd.m_clrHilite;
    colorSet[11] = gd.m_clrHilite;
}

void CVizoVisualManager::OnFillItemSolid(CObject* pObject, CDC* pDC, CRect rect, COLORREF clr)
{
    if (pDC)
        pDC->FillSolidRect(rect, clr);
}

void CVizoVisualManager::OnFillItemByState(CObject* pObject, CDC* pDC, CRect* pRect, CVizoItemColorSet& colorSet, BOOL bState)
{
    // GetItemColorSet gives entries 0 and 1 the same colour, so the two states look alike unless
    // the caller changes one of them.
    if (pDC && pRect)
        pDC->FillSolidRect(*pRect, bState ? colorSet[1] : colorSet[0]);
}

void CVizoVisualManager::OnFillItemHeaderCell(CObject* pObject, CDC* pDC, CRect rect)
{
    if (!pDC)
        return;
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    // Drawn after the fill, which would otherwise cover the frame.
    pDC->Draw3dRect(rect, VIZOGetGlobalData().m_clrBtnHilite, VIZOGetGlobalData().m_clrBtnDkShadow);
}

int CVizoVisualManager::OnDrawItemCaptionText(CWnd* pWnd, CDC* pDC, CRect rectCell, const CString& strText, BOOL bState)
{
    if (!pDC)
        return 0;
    // The margins are uneven: a cell of 0,0,100,20 gives 1,2,98,18.
    CRect rectText(rectCell.left + 1, rectCell.top + 2, rectCell.right - 2, rectCell.bottom - 2);
    CRect rectClip;
    // Catches cells too small for the margins. A cell 3 pixels wide leaves no width, so the method
    // returns 0 before it touches the DC.
    if (!rectClip.IntersectRect(rectText, rectCell))
        return 0;
    CFont* pFont = nullptr;
    if (pWnd && pWnd->GetSafeHwnd())
        pFont = CFont::FromHandle(reinterpret_cast<HFONT>(pWnd->SendMessage(WM_GETFONT)));
    // WM_GETFONT yields null for a window that uses the system font, and there may be no window at
    // all; both cases end up with the regular global font.
    if (!pFont || !pFont->GetSafeHandle())
        pFont = &VIZOGetGlobalData().m_fontRegular;
    CFont* pOldFont = pDC->SelectObject(pFont);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(GetItemCaptionTextColor(bState));
    const int nResult = pDC->DrawText(strText, rectClip, DT_SINGLELINE | 0x804);
    // The text colour, background mode and font are put back so that the caller's DC leaves as it
    // came. DrawText's result, the text height, is held in nResult meanwhile.
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
    return nResult;
}

COLORREF CVizoVisualManager::GetItemCaptionTextColor(BOOL bState)
{
    return bState ? VIZOGetGlobalData().m_clrHotLinkNormalText : VIZOGetGlobalData().m_clrBarText;
}

// Fills the whole rectangle at any fraction, so a caller that wants a partial bar has to pass a
// rectangle already cut to length.
void CVizoVisualManager::OnFillItemProgress(CObject* pObject, CDC* pDC, CRect rect, COLORREF clr, double /*dblFraction*/)
{
    if (pDC)
        pDC->FillSolidRect(rect, clr);
}
