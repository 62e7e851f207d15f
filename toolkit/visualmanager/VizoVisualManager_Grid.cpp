// The visual manager's defaults for the grid and the item colour sets.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "VizoDrawManager.h"

#include "DC.h"

int CVizoVisualManager::OnFillGridBackground(CDC* pDC, CRect rect)
{
    return 0;
}

void CVizoVisualManager::OnDrawGridExpandCollapseBox(CDC* pDC, CRect rect, BOOL bOpened, COLORREF clr)
{
}

int CVizoVisualManager::OnFillGridHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    return 0;
}

BOOL CVizoVisualManager::OnDrawGridHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetGridHeaderTextColor(CVizoGridCtrl* pCtrl, BOOL bSelected)
{
    return static_cast<COLORREF>(-1);
}

int CVizoVisualManager::OnFillGridRowHeaderBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    return 0;
}

BOOL CVizoVisualManager::OnDrawGridRowHeaderItemBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return FALSE;
}

int CVizoVisualManager::OnFillGridSelectAllAreaBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return 0;
}

void CVizoVisualManager::OnFillGridSelectAllMarker(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, int nMargin, BOOL bPressed, COLORREF clr)
{
}

void CVizoVisualManager::OnDrawGridSelectAllMarker(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, int nMargin, BOOL bPressed)
{
}

BOOL CVizoVisualManager::OnDrawGridSelectAllAreaBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return FALSE;
}

BOOL CVizoVisualManager::OnDrawGridSortArrow(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bAscending)
{
    return FALSE;
}

COLORREF CVizoVisualManager::OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetGridGroupByBoxLineColor()
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawGridColumnButton(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
}

COLORREF CVizoVisualManager::GetGridGroupRowBackColor(CVizoGridCtrl* pCtrl)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetGridSortedColumnColor(CVizoGridCtrl* pCtrl)
{
    return static_cast<COLORREF>(-1);
}

int CVizoVisualManager::OnFillGridRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    return 0;
}

COLORREF CVizoVisualManager::GetGridItemTextColor(CVizoGridCtrl* pCtrl, BOOL bSelected)
{
    return static_cast<COLORREF>(-1);
}

BOOL CVizoVisualManager::IsGridRowFillFullWidth()
{
    return FALSE;
}

void CVizoVisualManager::OnDrawGridGroupRowUnderline(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
}

COLORREF CVizoVisualManager::GetGridExpandBoxColor(CVizoGridCtrl* pCtrl, BOOL bSelected)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::OnFillGridSelectedRowBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::OnFillGridItemBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bEdited, BOOL bUseCustomColour)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnDrawGridImageButtonFrame(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bHot, BOOL bPressed, BOOL bChecked)
{
}

void CVizoVisualManager::OnDrawGridSelectionBorder(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
}

COLORREF CVizoVisualManager::OnFillGridCaptionRow(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    return static_cast<COLORREF>(-1);
}

CBrush& CVizoVisualManager::GetGridCaptionRowBrush(CVizoGridCtrl* pCtrl)
{
    return VIZOGetGlobalData().m_brBarFace;
}

void CVizoVisualManager::OnDrawGridItemHighlight(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bDark = CVizoDrawManager::IsDarkColor(gd.m_clrBarWindow) || (IsDarkTheme() && !gd.IsHighContrastMode());
    CVizoDrawManager(*pDC).DrawRect(rect, bDark ? 0xAF4B14 : 0xF9DDCD, bDark ? 0xE9834C : 0xF3BB9C);
}

void CVizoVisualManager::GetGridColorScaleColors(CObject* pItem, COLORREF& clrLow, COLORREF& clrMiddle, COLORREF& clrHigh)
{
}

COLORREF CVizoVisualManager::GetGridEmptyTextColor(CVizoGridCtrl* pCtrl)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetGridColumnWindowTextColor(CWnd* pWnd)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetGridTreeLineColor(CVizoGridCtrl* pCtrl)
{
    return static_cast<COLORREF>(-1);
}

BOOL CVizoVisualManager::GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme)
{
    return TRUE;
}

COLORREF CVizoVisualManager::OnDrawGridColumnChooserItem(CVizoListCtrl* pListCtrl, CDC* pDC, CRect rect, BOOL bSelected)
{
    return static_cast<COLORREF>(-1);
}

BOOL CVizoVisualManager::IsGridThemedLook()
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetLightFaceColor()
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::OnFillGridRowItemSelection(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bFlag)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::GetItemColorSet(CObject* pObject, CVizoItemColorSet& colorSet, COLORREF clrBase)
{
}

void CVizoVisualManager::OnFillItemSolid(CObject* pObject, CDC* pDC, CRect rect, COLORREF clr)
{
}

void CVizoVisualManager::OnFillItemByState(CObject* pObject, CDC* pDC, CRect* pRect, CVizoItemColorSet& colorSet, BOOL bState)
{
}

void CVizoVisualManager::OnFillItemHeaderCell(CObject* pObject, CDC* pDC, CRect rect)
{
}

int CVizoVisualManager::OnDrawItemCaptionText(CWnd* pWnd, CDC* pDC, CRect rectCell, const CString& strText, BOOL bState)
{
    return 0;
}

COLORREF CVizoVisualManager::GetItemCaptionTextColor(BOOL bState)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnFillItemProgress(CObject* pObject, CDC* pDC, CRect rect, COLORREF clr)
{
}
