// A box plot: medians in the main series; box, whiskers, mean and notch in
// four children. The caller supplies every value.
#pragma once

#include "VizoBaseChartMultiSeries.h"

class CVizoChartBoxPlotSeries : public CVizoBaseChartMultiSeries {
    DECLARE_DYNCREATE(CVizoChartBoxPlotSeries)
public:
    // Dynamic creation: no children, so it reads as empty and draws nothing.
    CVizoChartBoxPlotSeries();
    explicit CVizoChartBoxPlotSeries(CVizoChartVisualObject* pChart);

    int GetDefaultShadowAngle() const override;
    DWORD GetDefaultLegendContent() const override { return 2; }
    // Box-plot series sharing this one's X axis (or stack groups).
    virtual void CountClusters();
    // Its slot among the clusters, as counted for this series.
    int GetClusterIndex() const;

    BOOL m_bFixedBoxWidth = FALSE;
    int m_nBoxWidthPercent = 50;
    BOOL m_bFixedOffset = FALSE;
    int m_nOffsetPercent = 0;
    int m_nWhiskerCapPercent = 50;
    int m_nNotchPercent = 25;
    int m_nClusterCount = 0;

private:
    void InitBoxPlot();
    BOOL CountsInCluster(const CVizoChartSeries* pSeries) const;
};
