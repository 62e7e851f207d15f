// Box-plot series: four line-series children and the cluster count.
#include "VizoChartBoxPlotSeries.h"

#include "VizoBoxPlotChartImpl.h"
#include "VizoChartAxis.h"
#include "VizoChartLineSeries.h"
#include "VizoChartVisualObject.h"

#include <algorithm>

// Builds a box plot from a parent series with line series as children, and works out where its
// boxes stand among those of other box-plot series. CountClusters gives the number of places on
// the X axis and GetClusterIndex the place of this series. Both rely on CountsInCluster and walk
// the chart's series in the same order, so a change to one must be matched in the other.
IMPLEMENT_DYNCREATE(CVizoChartBoxPlotSeries, CVizoBaseChartMultiSeries)

CVizoChartBoxPlotSeries::CVizoChartBoxPlotSeries() : CVizoBaseChartMultiSeries(nullptr, ChartCategoryBoxPlot, ChartTypeDefault)
{
    InitBoxPlot();
}

CVizoChartBoxPlotSeries::CVizoChartBoxPlotSeries(CVizoChartVisualObject* pChart)
    : CVizoBaseChartMultiSeries(pChart, ChartCategoryBoxPlot, ChartTypeDefault)
{
    InitBoxPlot();
    // The children are told apart by this order: the third is the plain line, the others are
    // ranges. The default constructor adds none.
    const int types[4] = {ChartTypeRange, ChartTypeRange, ChartTypeDefault, ChartTypeRange};
    for (int type : types) AddChildSeries(new CVizoChartLineSeries(pChart, ChartCategoryLine, type));
    // Ranges widen only through a renderer: make it now.
    GetRenderer();
}

void CVizoChartBoxPlotSeries::InitBoxPlot()
{
    m_bUseSeriesRanges = TRUE;
    m_nGradientType = 0;
    m_formatSeries.m_nLegendContent = 2;
    m_formatSeries.m_dataLabelFormat.m_settings.m_nPosition = m_nChartType == ChartTypeSimple ? 4 : 3;
}

int CVizoChartBoxPlotSeries::GetDefaultShadowAngle() const { return m_pXAxis != nullptr && m_pXAxis->IsVertical() ? 280 : 350; }

// A null pointer or another kind of series fails the cast and does not count. Boxes with a fixed
// width or offset are placed on their own and are left out too.
BOOL CVizoChartBoxPlotSeries::CountsInCluster(const CVizoChartSeries* pSeries) const
{
    const auto* pBox = dynamic_cast<const CVizoChartBoxPlotSeries*>(pSeries);
    if (pBox == nullptr || !pBox->IsVisible() || pBox->m_bFixedBoxWidth || pBox->m_bFixedOffset) return FALSE;
    return pBox->IsPlottedOnAxis(m_pXAxis);
}

static BOOL BoxIsStackedType(int nType) { return nType == CVizoChartSeries::ChartTypeStacked || nType == CVizoChartSeries::ChartTypeStacked100; }

// Stacked and plain series are counted separately, each seeing only its own kind. Without an X
// axis or a chart the old count stays.
void CVizoChartBoxPlotSeries::CountClusters()
{
    if (m_pXAxis == nullptr || m_pChart == nullptr) return;
    m_nClusterCount = 0;
    const BOOL bStacked = BoxIsStackedType(m_nChartType);
    std::vector<int> groups;
    for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); i++) {
        const CVizoChartSeries* pSeries = m_pChart->GetSeriesAt(i);
        if (!CountsInCluster(pSeries) || BoxIsStackedType(pSeries->GetChartType()) != bStacked) continue;
        // Each plain series takes a place, while a stack group takes one however many members it
        // has: groups 3, 3 and 7 make 2.
        if (!bStacked) {
            m_nClusterCount++;
        } else if (std::find(groups.begin(), groups.end(), pSeries->m_nGroupID) == groups.end()) {
            groups.push_back(pSeries->m_nGroupID);
            m_nClusterCount++;
        }
    }
}

// Returns the zero-based place of this series, which is the number of places taken by those before
// it. A series with a fixed width or offset has no place among the others and gets 0.
int CVizoChartBoxPlotSeries::GetClusterIndex() const
{
    if (m_pChart == nullptr || m_bFixedBoxWidth || m_bFixedOffset) return 0;
    const BOOL bStacked = BoxIsStackedType(m_nChartType);
    std::vector<int> groups;
    int index = 0;
    for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); i++) {
        const CVizoChartSeries* pSeries = m_pChart->GetSeriesAt(i);
        if (bStacked) {
            if (!CountsInCluster(pSeries) || !BoxIsStackedType(pSeries->GetChartType())) continue;
            if (std::find(groups.begin(), groups.end(), pSeries->m_nGroupID) != groups.end()) continue;
            // The groups gathered so far are those ahead of this one: with groups 3, 3 and 7, a
            // series in group 7 gets 1.
            if (pSeries->m_nGroupID == m_nGroupID) return static_cast<int>(groups.size());
            groups.push_back(pSeries->m_nGroupID);
            continue;
        }
        // Tested before counting, so the series does not count itself.
        if (pSeries == this) return index;
        if (CountsInCluster(pSeries) && !BoxIsStackedType(pSeries->GetChartType())) index++;
    }
    // Reached when the walk did not come upon this series or its group.
    return 0;
}
