// Renderer of histogram series: one line per point from the base line to
// its value.
#pragma once

#include "VizoBarChartImpl.h"

class CVizoHistogramChartImpl : public CVizoBarChartImpl {
    DECLARE_DYNCREATE(CVizoHistogramChartImpl)
public:
    using CVizoBarChartImpl::CVizoBarChartImpl;

    void OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat, CVizoChartSeries* pSeries,
                         int nIndex) override;
    void OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override;
    void CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex) override;
};
