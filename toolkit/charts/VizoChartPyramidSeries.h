// Pyramid series: the points as horizontal layers of a triangle, the
// smallest share at the apex.
#pragma once

#include "VizoChartPercentSeries.h"

class CVizoChartPyramidSeries : public CVizoChartPercentSeries {
    DECLARE_DYNCREATE(CVizoChartPyramidSeries)
public:
    CVizoChartPyramidSeries() { InitPyramid(); }
    CVizoChartPyramidSeries(CVizoChartVisualObject* pChart, int nCategory, int nChartType = ChartTypeDefault)
        : CVizoChartPercentSeries(pChart, nCategory, nChartType) { InitPyramid(); }

    void OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& rect) override;
    int GetDefaultAnimationStyle() const override { return CanAnimate() ? AnimationFade : AnimationNone; }
    virtual int GetDefaultGradientType() const { return m_bCircularBase ? 17 : 3; }
    // The figure (inner) rectangle, the layer heights and the gap.
    virtual BOOL CalcPyramidRects(CVizoGraphicsManager* pGM, CVizoRect& rectInner, CVizoRect& rectOuter);

    BOOL m_bLabelsAligned = TRUE;
    int m_nGap = 0;
    int m_nDepthPercent = 10;
    double m_dblRotation = 0;
    BOOL m_bCircularBase = FALSE;
    int m_nGapPixels = 0;

protected:
    void InitPyramid();
    // Screen points 1-3 of every drawn layer, top down in walking order.
    void StoreLayers(const CVizoRect& rectInner);
};
