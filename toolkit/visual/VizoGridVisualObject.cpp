/*
 * Puts a grid control into a visual container and makes it follow the object's colours and zoom.
 * CreateHostedWindow builds the window and gives it the current colours and scale; after that
 * ApplyColors and OnScaleRatioChanged pass changes on. Both do nothing to the grid while no window
 * exists, since creation picks up the current values.
 */
#include "VizoGridVisualObject.h"

#include "VizoGridCtrl.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoGridVisualObject, CVizoWndHostVisualObject)

CVizoGridVisualObject::CVizoGridVisualObject(CVizoVisualContainer* pContainer, CRuntimeClass* pWndClass)
    : CVizoWndHostVisualObject(pContainer, pWndClass)
{
}

// Defined here because the cast needs the full grid class, which the header only declares.
CVizoGridCtrl* CVizoGridVisualObject::GetGridWindow() const
{
    return DYNAMIC_DOWNCAST(CVizoGridCtrl, m_pWnd);
}

void CVizoGridVisualObject::SetGridColors(const CVizoGridColors& colors, BOOL bRedraw)
{
    m_GridColors = colors;
    ApplyColors();
    if (bRedraw)
        Redraw();
}

void CVizoGridVisualObject::ApplyColors()
{
    DestroySnapshot();
    if (CVizoGridCtrl* pGrid = GetGridWindow(); pGrid && pGrid->GetSafeHwnd())
        pGrid->SetColorTheme(m_GridColors, TRUE, TRUE);
}

// Accepts only window classes derived from CVizoGridCtrl. Colours and scale are set after Create
// has succeeded; a failure deletes the object and returns null.
CWnd* CVizoGridVisualObject::CreateHostedWindow(const CRect& rect, UINT nID, CWnd* pParent)
{
    CVizoGridCtrl* pGrid = nullptr;
    if (m_pWndClass) {
        if (!m_pWndClass->IsDerivedFrom(RUNTIME_CLASS(CVizoGridCtrl)))
            return nullptr;
        CObject* pObject = m_pWndClass->CreateObject();
        pGrid = DYNAMIC_DOWNCAST(CVizoGridCtrl, pObject);
        if (!pGrid) {
            delete pObject;
            return nullptr;
        }
    } else {
        pGrid = new CVizoGridCtrl;
    }
    if (!pGrid->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rect, pParent, nID)) {
        delete pGrid;
        return nullptr;
    }
    pGrid->SetScrollBarsStyle(1);
    pGrid->SetColorTheme(m_GridColors, TRUE, TRUE);
    // The grid keeps its zoom at 1 unless allowed more: it follows the
    // container's whole zoom range.
    pGrid->SetScaleLimits(0.01, 4.0);
    // The grid takes one zoom for both directions, so the larger ratio is used: 1.5 by 1.2 gives
    // 1.5. This must follow SetScaleLimits, or a zoom above 1 would not take hold.
    pGrid->SetScale(std::max(m_sizeScaleRatio.cx, m_sizeScaleRatio.cy));
    return pGrid;
}

void CVizoGridVisualObject::OnScaleRatioChanged(const CVizoSize&)
{
    // The parameter holds the former ratio; the member already has the new one.
    if (CVizoGridCtrl* pGrid = GetGridWindow(); pGrid && pGrid->GetSafeHwnd())
        pGrid->SetScale(std::max(m_sizeScaleRatio.cx, m_sizeScaleRatio.cy));
}

BOOL CVizoGridVisualObject::SetColorTheme(int nTheme, BOOL bRedraw)
{
    // A theme that cannot be selected ends the call before any redraw.
    if (!SetTheme(m_arGridThemes, m_GridColors, nTheme))
        return FALSE;
    if (bRedraw)
        Redraw();
    return TRUE;
}

int CVizoGridVisualObject::AddColorTheme(int nCopyFrom)
{
    return AddTheme(m_arGridThemes, m_GridColors, nCopyFrom);
}

BOOL CVizoGridVisualObject::RemoveColorTheme(int nTheme)
{
    return RemoveTheme(m_arGridThemes, nTheme);
}

void CVizoGridVisualObject::SaveColorTheme()
{
    SaveTheme(m_arGridThemes, m_GridColors);
}

void CVizoGridVisualObject::SetColorThemeCount(int nCount)
{
    SetThemeCount(m_arGridThemes, m_GridColors, nCount);
}
