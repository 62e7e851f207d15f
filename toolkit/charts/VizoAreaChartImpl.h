// Renderer of area series: the region between the points and the origin
// line, or the stack or range boundary below them.
#pragma once

#include "VizoBaseChartImpl.h"

// Overrides the chart base's steps for legend keys, screen positions, drawing and error bars, and
// leaves the rest to the base. Positions are calculated per point and stored there, and drawing
// then works on the whole series. The key helpers are static and take the chart as an argument, so
// a renderer that does not derive from this class can use them without an instance.
class CVizoAreaChartImpl : public CVizoBaseChartImpl {
    DECLARE_DYNCREATE(CVizoAreaChartImpl)
public:
    using CVizoBaseChartImpl::CVizoBaseChartImpl;

    int GetAxesKind() const override { return 1; }
    CVizoSize GetLegendKeySize(const CVizoChartSeries* pSeries, int nIndex) const override;
    CVizoSize GetLegendCellKeySize(const VIZOChartFormatLegendCell& format, const CVizoChartSeries* pSeries) const override;
    void OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat, CVizoChartSeries* pSeries,
                         int nIndex) override;
    void OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override;
    void CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex) override;
    void OnDrawErrorBars(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override
    {
        // Uses the base's run-wise drawing of error bars, in keeping with the area itself, which
        // is also drawn run by run.
        DrawErrorBarsByRuns(pGM, rectPlot, pSeries);
    }

    // The rectangle keys the bar, pyramid and box-plot renderers share.
    static void DrawRectangleKey(CVizoChartVisualObject* pChart, CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartSeries* pSeries,
                                 int nIndex);
    // Takes its brushes and outline from the cell's format, so it needs no series.
    static void DrawRectangleCellKey(CVizoChartVisualObject* pChart, CVizoGraphicsManager* pGM, const CVizoRect& rectKey,
                                     CVizoChartLegendCell* pCell);
};
