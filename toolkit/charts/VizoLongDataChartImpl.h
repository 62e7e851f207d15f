// Renderer of long-data series: the reduced screen points as one polyline
// or as plus marks, without data point objects.
#pragma once

#include "VizoBaseChartImpl.h"

// Renders a series from a reduced list of screen points held by the series, not from data point
// objects. The position pass is overridden to let the series build that list, and drawing then
// uses it whole. Steps that would work point by point are therefore switched off.
class CVizoLongDataChartImpl : public CVizoBaseChartImpl {
    DECLARE_DYNCREATE(CVizoLongDataChartImpl)
public:
    using CVizoBaseChartImpl::CVizoBaseChartImpl;

    int GetAxesKind() const override { return 1; }
    CVizoSize GetLegendKeySize(const CVizoChartSeries* pSeries, int nIndex) const override;
    CVizoSize GetLegendCellKeySize(const VIZOChartFormatLegendCell& format, const CVizoChartSeries* pSeries) const override;
    void RecalcScreenPositions(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override;
    // Deliberately empty: plus marks are drawn by OnDraw, so no separate marker pass is needed.
    void OnDrawMarkers(CVizoGraphicsManager*, CVizoChartSeries*, const CVizoRect&) override {}
    void OnDrawDataLabels(CVizoGraphicsManager*, CVizoChartSeries*) override {}
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override;
    void OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat, CVizoChartSeries* pSeries,
                         int nIndex) override;
    void OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell) override;
};
