// Renderer of box plots: box (notched when a notch is given), median,
// whiskers with caps and the mean marker, placed in cluster slots.
#pragma once

#include "VizoBaseChartImpl.h"

class CVizoBoxPlotChartImpl : public CVizoBaseChartImpl {
    DECLARE_DYNCREATE(CVizoBoxPlotChartImpl)
public:
    using CVizoBaseChartImpl::CVizoBaseChartImpl;

    int GetAxesKind() const override { return 1; }
    void CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex) override;
    CVizoPoint GetMarkerPoint(const CVizoChartDataPoint*, const CVizoChartSeries*, int) const override { return CVizoPoint(); }
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override;
    void OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat, CVizoChartSeries* pSeries,
                         int nIndex) override;
    void OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell) override;
};
