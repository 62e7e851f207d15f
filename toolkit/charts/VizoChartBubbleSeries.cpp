// Bubble series: sizes in the ranges and bubble extents on screen.
#include "VizoChartBubbleSeries.h"

#include "VizoChartAxis.h"

#include <algorithm>
#include <cmath>

// Turns each point's size value into a bubble on screen. Sizes, held as component 3, enter the
// value range as absolute numbers, and OnCalcScreenPoints divides by the resulting maximum, so
// that range must be current before the screen points are computed. With negative values ignored,
// a negative size is left out of the range, the legend and the drawing alike.
IMPLEMENT_DYNCREATE(CVizoChartBubbleSeries, CVizoChartSeries)

void CVizoChartBubbleSeries::InitBubble()
{
    // A new bubble series starts flat, as its set-up reads the gradient
    // before any is chosen.
    m_nGradientType = 0;
    m_formatSeries.m_nLegendContent = 2;
    VIZOChartDataLabelSettings& labels = m_formatSeries.m_dataLabelFormat.m_settings;
    labels.m_nPosition = 0;
    labels.m_nContent = 0x20;
    labels.m_dblDistance = 40;
    labels.m_bDrawConnector = FALSE;
}

void CVizoChartBubbleSeries::UpdateMinMaxValues(const CVizoChartValue& value, int nComponent, int nIndex)
{
    // For a valid point only the magnitude counts: a size of -8 widens the range to 8, unless
    // negatives are ignored.
    if (nComponent == 3 && nIndex >= 0 && nIndex < GetDataPointCount() && !value.IsEmpty()) {
        const double s = value.GetValue();
        if (!std::isfinite(s)) return;
        if (s < 0 && IsIgnoreNegativeValues()) return;
        CVizoChartSeries::UpdateMinMaxValues(CVizoChartValue(std::fabs(s)), nComponent, nIndex);
        return;
    }
    CVizoChartSeries::UpdateMinMaxValues(value, nComponent, nIndex);
}

BOOL CVizoChartBubbleSeries::IsLegendEntryVisible(int nIndex) const
{
    if (!CVizoChartSeries::IsLegendEntryVisible(nIndex)) return FALSE;
    const CVizoChartValue s = GetDataPointValue(nIndex, 3);
    return !(IsIgnoreNegativeValues() && !s.IsEmpty() && s.GetValue() < 0);
}

int CVizoChartBubbleSeries::GetAnimatedComponent(int nStyle) const
{
    return nStyle == AnimationWipeLeft || nStyle == AnimationWipeRight ? 1 : 3;
}

void CVizoChartBubbleSeries::OnCalcScreenPoints(CVizoGraphicsManager* /*pGM*/, const CVizoRect& /*rect*/)
{
    if (m_pChart == nullptr || m_pXAxis == nullptr || m_pYAxis == nullptr) return;
    // The cell: one grid cell, the smaller of one major unit across and one
    // up (the axes' pixels per unit are per major step).
    const double cell = std::min(m_pXAxis->GetPixelsPerUnit(), m_pYAxis->GetPixelsPerUnit());
    // With a cell of 40 and a scale of 100, d is 76; a size of half the maximum then gets an
    // extent of 0.5 * 76 * 0.5 = 19.
    const double d = cell * 2 * 0.95 * m_dblBubbleScale / 100;
    const CVizoChartValue maxSize = GetMaxValue(3);
    // A missing or zero maximum becomes 1, which keeps the division below defined.
    const double r = maxSize.IsEmpty() || maxSize.GetValue() == 0 ? 1 : maxSize.GetValue();
    for (int i = GetFirstVisibleIndex(); i <= GetLastVisibleIndex(); i++) {
        const CVizoChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint == nullptr) continue;
        // Cleared before the checks that follow, so a skipped point keeps no bubble from an
        // earlier calculation.
        ClearDataPointScreenPoints(i);
        if (pPoint->m_arValues.IsAllEmpty()) continue;
        const CVizoChartValue s = GetDataPointAnimatedValue(i, 3);
        if (!s.IsEmpty() && s.GetValue() < 0 && IsIgnoreNegativeValues()) continue;
        const BOOL bAnimated = !pPoint->m_arAnimatedValues.IsAllEmpty();
        BOOL bEmpty = FALSE;
        const CVizoPoint pt = ScreenPointFromValues(bAnimated ? pPoint->m_arAnimatedValues : pPoint->m_arValues, i, bEmpty);
        if (bEmpty) continue;
        // An empty size draws at full extent when the series has no maximum size, and at zero
        // extent otherwise.
        const double b = (s.IsEmpty() ? (maxSize.IsEmpty() ? 1 : 0) : std::fabs(s.GetValue()) / r) * d * 0.5;
        if (!std::isfinite(b)) continue;
        SetDataPointScreenPoint(i, 0, pt);
        SetDataPointScreenPoint(i, 1, CVizoPoint(b, b, 0));
    }
}
