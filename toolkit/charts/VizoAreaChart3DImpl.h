// Renderer of 3D areas: a slab between each point and the next, inner end
// faces hidden so the slabs read as one.
#pragma once

#include "VizoAreaChartImpl.h"

class CVizoAreaChart3DImpl : public CVizoAreaChartImpl {
    DECLARE_DYNCREATE(CVizoAreaChart3DImpl)
public:
    explicit CVizoAreaChart3DImpl(CVizoChartVisualObject* pChart = nullptr) : CVizoAreaChartImpl(pChart) {}

    void RecalcScreenPositions(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override;
    void CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex) override;
    void OnDraw(CVizoGraphicsManager*, const CVizoRect&, CVizoChartSeries*) override { OnDraw3D(); }
    BOOL IsDrawAllSides3D() const override { return TRUE; }

    int m_nFirstIndex = 0;
    int m_nBeforeLastIndex = 0;
    int m_nLastIndex = 0;
};
