// Renderer of line series: straight and stepped segments over each run of
// points.
#pragma once

#include "VizoBaseChartImpl.h"
#include "VizoPointsArray.h"

// Renders line series on top of the base chart renderer, including legend keys and error bars.
// OnDraw walks the series and hands single joins to DrawLineSegment, which is virtual so that a
// derived renderer can change how two points are connected. Both share the fill points as working
// state.
class CVizoLineChartImpl : public CVizoBaseChartImpl {
    DECLARE_DYNCREATE(CVizoLineChartImpl)
public:
    using CVizoBaseChartImpl::CVizoBaseChartImpl;

    int GetAxesKind() const override { return 1; }
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override;
    CVizoSize GetLegendKeySize(const CVizoChartSeries* pSeries, int nIndex) const override;
    void OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat, CVizoChartSeries* pSeries,
                         int nIndex) override;
    CVizoSize GetLegendCellKeySize(const VIZOChartFormatLegendCell& format, const CVizoChartSeries* pSeries) const override;
    void OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell) override;
    void OnDrawErrorBars(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override;
    virtual void DrawLineSegment(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndexA, int nIndexB, int nCurveType);

    // Scratch corners of the run being drawn, valid only during OnDraw; not a lasting copy of the
    // series.
    CVizoPointsArray m_arFillPoints;
};
