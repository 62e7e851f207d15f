// Error bars: the child series a series makes for its error values, and the
// base series' operations that create, update and read it.
#include "VizoChartErrorBarsSeries.h"

#include "VizoChartAxis.h"
#include "VizoChartBaseFormula.h"
#include "VizoLineChartImpl.h"

#include <cmath>

// Keeps a lower and an upper value for each point of a parent series and turns them into screen
// points. CreateErrorBars makes the child, links it to the parent and its axes, and gives it a
// formula that generates the points. The child then widens the value range by the parts that are
// switched on and lets the parent map its values to the screen, so bars and parent share one
// projection. UpdateErrorBars runs the formula again on the existing child.
IMPLEMENT_DYNCREATE(CVizoChartErrorBarsSeries, CVizoChartSeries)

CVizoBaseChartImpl* CVizoChartErrorBarsSeries::CreateRenderer()
{
    return new CVizoLineChartImpl(m_pChart);
}

// The child answers for components 0 and 3 from its own points; any other component, such as the X
// value, is the parent's.
CVizoChartValue CVizoChartErrorBarsSeries::GetDataPointValue(int nIndex, int nComponent) const
{
    if (m_pParentSeries == nullptr || nIndex < 0 || nIndex >= GetDataPointCount()) return CVizoChartValue();
    if (nComponent != 0 && nComponent != 3) return m_pParentSeries->GetDataPointValueForErrorBars(nIndex, nComponent);
    return CVizoChartSeries::GetDataPointValue(nIndex, nComponent);
}

// Component 0 handles both ends at once, which is why component 3 returns early below. With just
// the upper part on and a point of 8 to 12, 12 enters the range and 8 does not.
void CVizoChartErrorBarsSeries::UpdateMinMaxValues(const CVizoChartValue& value, int nComponent, int nIndex)
{
    if (!std::isfinite(value.GetValue()) || GetRenderer() == nullptr) return;
    if (value.IsEmpty() && m_nEmptyValueMode != 0) return;
    // Caps alone do not count as bars: with parts 4 this is false and the parent's own value goes
    // into the range instead.
    const BOOL bParts = (m_nErrorBarParts & (PartUpper | PartLower)) != 0;
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (nComponent == 0 && bParts && pPoint != nullptr) {
        // Only the drawn bars widen the range.
        const CVizoChartValue lower = pPoint->GetStoredValue(0);
        const CVizoChartValue upper = pPoint->GetStoredValue(3);
        if ((m_nErrorBarParts & PartLower) && !lower.IsEmpty() && std::isfinite(lower.GetValue()))
            UpdateMinMaxSimple(lower.GetValue(), 0, nIndex);
        if ((m_nErrorBarParts & PartUpper) && !upper.IsEmpty() && std::isfinite(upper.GetValue()))
            UpdateMinMaxSimple(upper.GetValue(), 0, nIndex);
        return;
    }
    if (nComponent == 3 && bParts && pPoint != nullptr) return;
    if (m_pParentSeries == nullptr) return;
    const CVizoChartValue parent = m_pParentSeries->GetDataPointValue(nIndex, nComponent);
    if (!parent.IsEmpty() && std::isfinite(parent.GetValue())) UpdateMinMaxSimple(parent.GetValue(), nComponent, nIndex);
}

void CVizoChartErrorBarsSeries::OnCalcScreenPoints(CVizoGraphicsManager* /*pGM*/, const CVizoRect& /*rect*/)
{
    if (m_pChart == nullptr || m_pXAxis == nullptr || m_pYAxis == nullptr || m_pParentSeries == nullptr) return;
    // With no points the limit is at most -1 and the loop does not run.
    const int nLast = std::min(GetLastVisibleIndex(), GetDataPointCount() - 1);
    for (int i = std::max(0, GetFirstVisibleIndex()); i <= nLast; i++) {
        const CVizoChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint == nullptr || pPoint->m_arValues.IsAllEmpty()) continue;
        const CVizoChartValue anchorX = m_pParentSeries->GetErrorBarValue(i, 1);
        // Old points are cleared first, so a part that has been switched off or has an empty value
        // leaves no stale end behind.
        ClearDataPointScreenPoints(i);
        const BOOL bAnimated = !pPoint->m_arAnimatedValues.IsAllEmpty();
        const auto at = [&](int nComponent, int nScreen) {
            const CVizoChartValue v = bAnimated ? GetDataPointAnimatedValue(i, nComponent) : pPoint->GetStoredValue(nComponent);
            if (v.IsEmpty()) return;
            CVizoChartValueArray values;
            // Either end is put in slot 0, the parent's main value, with the parent's X in slot 1.
            // The parent thus maps an upper value of 12 exactly as it would map a point of its own
            // at 12.
            values.SetValue(0, v);
            if (!anchorX.IsEmpty()) values.SetValue(1, anchorX);
            BOOL bEmpty = FALSE;
            const CVizoPoint pt = m_pParentSeries->ScreenPointFromValues(values, i, bEmpty);
            if (!bEmpty) SetDataPointScreenPoint(i, nScreen, pt);
        };
        // Screen slot 0 is the lower end and slot 1 the upper, although the upper value is stored
        // as component 3.
        if (m_nErrorBarParts & PartLower) at(0, 0);
        if (m_nErrorBarParts & PartUpper) at(3, 1);
    }
}

BOOL CVizoChartSeries::CreateErrorBars(const CVizoChartBaseFormula& formula, int nParts)
{
    // Existing bars go first, so a formula that cannot be created leaves the series without any.
    RemoveErrorBars();
    CRuntimeClass* pClass = formula.GetRuntimeClass();
    CObject* pObject = pClass != nullptr ? pClass->CreateObject() : nullptr;
    auto* pCopy = dynamic_cast<CVizoChartBaseFormula*>(pObject);
    if (pCopy == nullptr) {
        delete pObject;
        return FALSE;
    }
    pCopy->CopyFrom(formula);
    auto* pBars = new CVizoChartErrorBarsSeries(m_pChart, ChartCategoryBubble, ChartTypeRange);
    pBars->m_pParentSeries = this;
    pBars->SetAxes(m_pXAxis, m_pYAxis, m_pZAxis);
    pBars->SetEmptyValueMode(m_nEmptyValueMode, TRUE);
    pBars->SetIndexMode(m_bIndexMode);
    // -1 asks for all parts: 1 + 2 + 4 = 7.
    pBars->SetErrorBarParts(nParts == -1 ? 7 : nParts);
    pCopy->SetParentSeries(this);
    pCopy->SetInputSeries(this);
    // The series owns the child from here on, before the formula generates points for it.
    m_pErrorBars.reset(pBars);
    pBars->SetFormulaCopy(*pCopy, FALSE);
    // SetFormulaCopy has made a copy of its own, so this one, which carried the links to the
    // parent, is no longer needed.
    delete pCopy;
    return m_pErrorBars != nullptr;
}

// Creating the object through the runtime class keeps the formula's actual derived type. The
// formula must be set before GeneratePoints, which fills the series that was emptied above.
void CVizoChartSeries::SetFormulaCopy(const CVizoChartBaseFormula& formula, BOOL bRedraw)
{
    RemoveAllDataPoints();
    CRuntimeClass* pClass = formula.GetRuntimeClass();
    CObject* pObject = pClass != nullptr ? pClass->CreateObject() : nullptr;
    auto* pCopy = dynamic_cast<CVizoChartBaseFormula*>(pObject);
    if (pCopy == nullptr) {
        delete pObject;
        return;
    }
    pCopy->CopyFrom(formula);
    SetFormula(pCopy);
    pCopy->GeneratePoints();
    if (m_pChart != nullptr) m_pChart->SetDirty(TRUE, bRedraw);
}

// Returns FALSE when there are no bars to update; it does not create them. The points are
// generated anew because the parent's values may have changed.
BOOL CVizoChartSeries::UpdateErrorBars(int nParts)
{
    auto* pBars = dynamic_cast<CVizoChartErrorBarsSeries*>(m_pErrorBars.get());
    if (pBars == nullptr) return FALSE;
    pBars->SetErrorBarParts(nParts);
    if (CVizoChartBaseFormula* pFormula = pBars->GetFormulaObject()) pFormula->GeneratePoints();
    return TRUE;
}

void CVizoChartSeries::RemoveErrorBars()
{
    m_pErrorBars.reset();
}

CVizoChartValue CVizoChartSeries::GetDataPointValueForErrorBars(int nIndex, int nComponent) const
{
    if (nIndex < 0 || nIndex >= GetDataPointCount()) return CVizoChartValue();
    return GetDataPointValue(nIndex, nComponent);
}

// Reads the animated value, unlike GetDataPointValueForErrorBars, so the bars' anchor follows the
// parent while it moves.
CVizoChartValue CVizoChartSeries::GetErrorBarValue(int nIndex, int nComponent) const
{
    if (nIndex < 0 || nIndex >= GetDataPointCount()) return CVizoChartValue();
    return GetDataPointAnimatedValue(nIndex, nComponent);
}

CVizoPoint CVizoChartSeries::GetDataPointScreenPointEx(int nIndex) const
{
    return GetDataPointScreenPoint(nIndex, 0);
}

// A source that is not an error-bars series leaves the parts as they are.
void CVizoChartErrorBarsSeries::CopyFrom(const CVizoChartSeries& src)
{
    CVizoChartSeries::CopyFrom(src);
    if (const auto* pBars = dynamic_cast<const CVizoChartErrorBarsSeries*>(&src)) m_nErrorBarParts = pBars->m_nErrorBarParts;
}
