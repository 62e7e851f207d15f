// Renderer of polar series: a line (clipped to the circle when asked),
// sectors from the centre, or groups of points as shapes from the centre.
#pragma once

#include "VizoLineChartImpl.h"

class CVizoPolarChartImpl : public CVizoLineChartImpl {
    DECLARE_DYNCREATE(CVizoPolarChartImpl)
public:
    using CVizoLineChartImpl::CVizoLineChartImpl;

    int GetAxesKind() const override { return 2; }
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override;
    BOOL HitTestDataPoint(const CVizoPoint& pt, const CVizoChartSeries* pSeries, int nIndex) const override;

protected:
    // The start of the polar Y axis (id 6) when both polar axes exist.
    BOOL GetCentre(CVizoPoint& ptCentre, BOOL& bReversed) const;
};
