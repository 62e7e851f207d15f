// Funnel renderer: the layers of a cone ending in a neck, flat or
// pseudo-3D.
#pragma once

#include "VizoPyramidChartImpl.h"

// Adapts the pyramid renderer to funnel layers by overriding its drawing, hit testing and label
// placement. Layer drawing is a virtual method of its own beside the per-point entry. The static
// anchor calculation depends on its arguments alone and returns a left and a right point.
class CVizoFunnelChartImpl : public CVizoPyramidChartImpl {
    DECLARE_DYNCREATE(CVizoFunnelChartImpl)
public:
    explicit CVizoFunnelChartImpl(CVizoChartVisualObject* pChart = nullptr, BOOL b3D = FALSE) : CVizoPyramidChartImpl(pChart, b3D)
    {
        // Set in the body, after the base constructor, so these values replace whatever it chose.
        m_bReverseDrawOrder = FALSE;
        m_bReverseHitTestOrder = TRUE;
    }

    BOOL HitTestDataPoint(const CVizoPoint& pt, const CVizoChartSeries* pSeries, int nIndex) const override;
    void OnDrawDataPoint(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndex) override;
    virtual void OnDrawFunnelLayer(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndex);
    static void CalcLabelAnchors(const CVizoRect& rect, double dblDepth, double dblNeckWidth, double dblNeckHeight, double dblTop,
                                 double dblBottom, CVizoPoint& ptLeft, CVizoPoint& ptRight);

protected:
    double GetLabelAngle(const CVizoChartSeries* pSeries, int nIndex) const override;
    void GetAnchors(const CVizoChartSeries* pSeries, int nIndex, CVizoPoint& ptLeft, CVizoPoint& ptRight) const override;
};
