// Renderer of bubble series: every point a marker as wide as its bubble.
#pragma once

#include "VizoBaseChartImpl.h"

class CVizoBubbleChartImpl : public CVizoBaseChartImpl {
    DECLARE_DYNCREATE(CVizoBubbleChartImpl)
public:
    using CVizoBaseChartImpl::CVizoBaseChartImpl;

    int GetAxesKind() const override { return 1; }
    void CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex) override;
    void CalcDataLabelRect(CVizoGraphicsManager* pGM, CVizoChartDataPoint* pPoint, const CVizoRect& rectClip, CVizoChartSeries* pSeries,
                           int nIndex) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override;
    // The bubble's own size, whatever its format holds (a format may be the
    // series' own, shared by every bubble).
    int GetMarkerSize(const VIZOChartFormatSeries& format, const CVizoChartSeries* pSeries, int nIndex) const override;
    // The bubbles are the markers: the markers pass draws nothing more.
    void OnDrawMarker(CVizoGraphicsManager*, CVizoChartSeries*, int, const CVizoChartDataPoint*, const VIZOChartFormatSeries*,
                      const CVizoRect&) override
    {
    }
    void OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat, CVizoChartSeries* pSeries,
                         int nIndex) override;
    void OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell) override;
};
