// Renderer of 3D lines: a ribbon from each point to the next.
#pragma once

#include "VizoLineChartImpl.h"

class CVizoLineChart3DImpl : public CVizoLineChartImpl {
    DECLARE_DYNCREATE(CVizoLineChart3DImpl)
public:
    explicit CVizoLineChart3DImpl(CVizoChartVisualObject* pChart = nullptr) : CVizoLineChartImpl(pChart) {}

    void CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex) override;
    void OnDraw(CVizoGraphicsManager*, const CVizoRect&, CVizoChartSeries*) override { OnDraw3D(); }
};
