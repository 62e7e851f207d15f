// Renderer of column and bar series: one rectangle per point from the
// value axis' base line to its value, beside the bars of its cluster.
#pragma once

#include "VizoBaseChartImpl.h"

class CVizoBarChartImpl : public CVizoBaseChartImpl {
public:
    using CVizoBaseChartImpl::CVizoBaseChartImpl;

    int GetAxesKind() const override { return 1; }
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override;
    void CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex) override;
};
