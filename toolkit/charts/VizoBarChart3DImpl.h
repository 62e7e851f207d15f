// Renderer of 3D columns and bars: a box, or a box tapering towards its
// value, per point.
#pragma once

#include "VizoBarChartImpl.h"

class CVizoBarChart3DImpl : public CVizoBarChartImpl {
    DECLARE_DYNCREATE(CVizoBarChart3DImpl)
public:
    explicit CVizoBarChart3DImpl(CVizoChartVisualObject* pChart = nullptr) : CVizoBarChartImpl(pChart) {}

    void CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex) override;
    CVizoPoint GetMarkerPoint(const CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries, int nIndex) const override;
    void OnDraw(CVizoGraphicsManager*, const CVizoRect&, CVizoChartSeries*) override { OnDraw3D(); }
};
