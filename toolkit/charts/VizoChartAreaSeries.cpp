// Area series: the origin rules that keep the origin inside the Y range.
#include "VizoChartAreaSeries.h"

#include "VizoChartHistogramSeries.h"

#include <algorithm>
#include <cmath>

// Keeps the origin line of area and histogram series inside the Y range. ResetMinMaxValues seeds a
// fresh range with m_dblOrigin, while LowerOrigin, reached when a point is added, a value is set
// or the range is recalculated, pulls a 3D area's origin down to new lows. The two meet in
// m_bOriginAtAxis: lowering clears it, and seeding acts only while it is clear.
IMPLEMENT_DYNCREATE(CVizoChartAreaSeries, CVizoChartSeries)
IMPLEMENT_DYNCREATE(CVizoChartHistogramSeries, CVizoChartSeries)

namespace {
BOOL AreaIsStackedOrRange(int nType)
{
    return nType == CVizoChartSeries::ChartTypeStacked || nType == CVizoChartSeries::ChartTypeStacked100 ||
           nType == CVizoChartSeries::ChartTypeRange;
}
} // namespace

void CVizoChartAreaSeries::LowerOrigin(double y)
{
    if (m_nCategory != ChartCategoryArea3D || m_nChartType == ChartTypeStacked || m_nChartType == ChartTypeStacked100) return;
    // The origin only moves down: from 0, a value of -5 makes it -5 and a later 3 changes nothing.
    if (!std::isfinite(y) || y >= m_dblOrigin) return;
    m_dblOrigin = y;
    m_bOriginAtAxis = FALSE;
}

void CVizoChartAreaSeries::RecalcMinMaxValues()
{
    CVizoChartSeries::RecalcMinMaxValues();
    const CVizoChartValue lo = GetMinValue(0);
    if (!lo.IsEmpty()) LowerOrigin(lo.GetValue());
}

void CVizoChartAreaSeries::ResetMinMaxValues()
{
    CVizoChartSeries::ResetMinMaxValues();
    // The range always holds an origin that is not the axis' own.
    if (m_bOriginAtAxis || AreaIsStackedOrRange(m_nChartType) || !std::isfinite(m_dblOrigin)) return;
    // Seeded after the base reset, which would otherwise wipe it; minimum and maximum both start
    // at the origin.
    SetMinValue(m_dblOrigin, 0);
    SetMaxValue(m_dblOrigin, 0);
}

int CVizoChartAreaSeries::AddDataPointObject(CVizoChartDataPoint* pPoint)
{
    if (pPoint != nullptr) {
        const CVizoChartValue y = pPoint->GetStoredValue(0);
        if (!y.IsEmpty()) LowerOrigin(y.GetValue());
    }
    return CVizoChartSeries::AddDataPointObject(pPoint);
}

BOOL CVizoChartAreaSeries::SetDataPointValue(int nIndex, const CVizoChartValue& value, int nComponent)
{
    if (nComponent == 0 && !value.IsEmpty() && GetDataPointAt(nIndex) != nullptr) LowerOrigin(value.GetValue());
    return CVizoChartSeries::SetDataPointValue(nIndex, value, nComponent);
}

void CVizoChartHistogramSeries::ResetMinMaxValues()
{
    CVizoChartSeries::ResetMinMaxValues();
    if (m_bOriginAtAxis || AreaIsStackedOrRange(m_nChartType) || !std::isfinite(m_dblOrigin)) return;
    SetMinValue(m_dblOrigin, 0);
    SetMaxValue(m_dblOrigin, 0);
}
