// Bar series: orientation of the axes, cluster counts and shapes.
#include "VizoChartBarSeries.h"

#include "VizoChartAxis.h"

#include <algorithm>
#include <set>

// Gives bar series their defaults, orients the axes they are attached to and works out how bars
// share a place on the X axis. Clusters and stack shapes are found by walking the chart's series
// and picking out the bar series that match this one. The cluster count is stored, so it holds
// only until the series change and CountBarClusters runs again.
IMPLEMENT_DYNCREATE(CVizoChartBarSeries, CVizoChartSeries)

namespace {
BOOL BarSeriesIsStacked(int nType)
{
    return nType == CVizoChartSeries::ChartTypeStacked || nType == CVizoChartSeries::ChartTypeStacked100;
}
} // namespace

// Both constructors call this after the base constructor, because the gradient and the label
// position depend on the category and chart type set there.
void CVizoChartBarSeries::InitBar()
{
    m_nGradientType = GetDefaultGradientType();
    m_formatSeries.m_nLegendContent = 2;
    m_formatSeries.m_dataLabelFormat.m_settings.m_nPosition = m_nChartType == ChartTypeSimple ? 4 : 3;
}

int CVizoChartBarSeries::GetDefaultGradientType() const
{
    switch (m_nCategory) {
    case ChartCategoryBar:
    case ChartCategoryBarReversed: return 18;
    case ChartCategoryColumn3D: return 2;
    case ChartCategoryBar3D:
    case ChartCategoryBar3DReversed: return 1;
    default: return 17;
    }
}

int CVizoChartBarSeries::GetDefaultShadowAngle() const
{
    return m_pXAxis != nullptr && m_pXAxis->IsVertical() ? 280 : 350;
}

// The bar settings are copied only from another bar series; with any other source this series
// keeps its own.
void CVizoChartBarSeries::CopyFrom(const CVizoChartSeries& src)
{
    CVizoChartSeries::CopyFrom(src);
    if (const auto* pBar = dynamic_cast<const CVizoChartBarSeries*>(&src)) {
        m_bCustomBarWidth = pBar->m_bCustomBarWidth;
        m_nBarWidthPercent = pBar->m_nBarWidthPercent;
        m_bBarOffset = pBar->m_bBarOffset;
        m_nBarOffsetPercent = pBar->m_nBarOffsetPercent;
    }
}

// The base class stores the axis first, even a null one. Then role 1 is made vertical for columns
// and role 0 for horizontal bars, so the two axes stand across each other.
void CVizoChartBarSeries::SetAxis(CVizoChartAxis* pAxis, int nRole)
{
    CVizoChartSeries::SetAxis(pAxis, nRole);
    if (pAxis == nullptr) return;
    const int c = m_nCategory;
    if (nRole == 1) pAxis->SetVertical(c == ChartCategoryColumn || c == ChartCategoryColumn3D);
    else if (nRole == 0) pAxis->SetVertical(CVizoChartVisualObject::IsCategoryHorizontalBar(c));
}

int CVizoChartBarSeries::GetAnimatedComponent(int nStyle) const
{
    return m_nChartType == ChartTypeRange ? 3 : CVizoChartSeries::GetAnimatedComponent(nStyle);
}

// Counts the places needed side by side. Plain bars take one each, stacked ones one per group:
// three bars in groups 0, 0 and 1 need 3 places if plain and 2 if stacked. Without an X axis or a
// chart the old count stays.
void CVizoChartBarSeries::CountBarClusters()
{
    if (m_pXAxis == nullptr || m_pChart == nullptr) return;
    m_nClusterCount = 0;
    const BOOL bStacked = BarSeriesIsStacked(m_nChartType);
    std::set<int> groups;
    const int count = m_pChart->GetSeriesCount(TRUE);
    for (int i = 0; i < count; i++) {
        const auto* pBar = dynamic_cast<const CVizoChartBarSeries*>(m_pChart->GetSeriesAt(i));
        if (pBar == nullptr || !pBar->IsVisible() || pBar->GetAxis(0) != m_pXAxis) continue;
        // Bars with their own width or offset are placed independently and take up no cluster
        // place.
        if (pBar->m_bCustomBarWidth || pBar->m_bBarOffset) continue;
        if (BarSeriesIsStacked(pBar->GetChartType()) != bStacked) continue;
        if (bStacked) groups.insert(pBar->m_nGroupID);
        else m_nClusterCount++;
    }
    if (bStacked) m_nClusterCount = static_cast<int>(groups.size());
}

int CVizoChartBarSeries::GetBarShape(BOOL bFromGroup) const
{
    if (!bFromGroup) return m_nBarShape;
    if (m_nChartType == ChartTypeRange) return 0;
    // A stacked series with a shape of its own keeps it. One with shape 0 takes the highest shape
    // number among the visible bars of the same group and Y axis, so with others at 2 and 1 it
    // gets 2.
    if (!BarSeriesIsStacked(m_nChartType) || m_nBarShape != 0 || m_pChart == nullptr) return m_nBarShape;
    int shape = 0;
    const int count = m_pChart->GetSeriesCount(TRUE);
    for (int i = 0; i < count; i++) {
        const auto* pBar = dynamic_cast<const CVizoChartBarSeries*>(m_pChart->GetSeriesAt(i));
        if (pBar == nullptr || pBar == this || !pBar->IsVisible() || !BarSeriesIsStacked(pBar->GetChartType())) continue;
        if (pBar->m_nGroupID == m_nGroupID && pBar->GetAxis(1) == m_pYAxis) shape = std::max(shape, pBar->m_nBarShape);
    }
    return shape;
}
