// Funnel series: pyramid layers upside down, the largest share on top,
// ending in a neck.
#pragma once

#include "VizoChartPyramidSeries.h"

// Turns the layer order of its pyramid base around: IsWalkReversed answers the opposite of
// m_bReverseOrder, so the walk is reversed unless that flag is set. Both constructors call
// InitFunnel last, after the base and the neck defaults are in place.
class CVizoChartFunnelSeries : public CVizoChartPyramidSeries {
    DECLARE_DYNCREATE(CVizoChartFunnelSeries)
public:
    CVizoChartFunnelSeries() { InitFunnel(); }
    CVizoChartFunnelSeries(CVizoChartVisualObject* pChart, int nCategory, int nChartType = ChartTypeDefault)
        : CVizoChartPyramidSeries(pChart, nCategory, nChartType) { InitFunnel(); }

    void OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& rect) override;
    BOOL IsWalkReversed() const override { return !m_bReverseOrder; }

    double m_dblNeckHeight = 50.0;
    BOOL m_bNeckHeightByValue = FALSE;
    int m_nNeckWidthPercent = 50;
    double m_dblNeckWidth = 0;
    double m_dblNeckHeightPixels = 0;

protected:
    void InitFunnel();
};
