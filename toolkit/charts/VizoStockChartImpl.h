// Renderer of stock series: OHLC bars or candlesticks, or a line for the
// line stock types. Only the stock series itself draws.
#pragma once

#include "VizoLineChartImpl.h"

struct VIZOChartFormatArea;
struct VIZOChartFormatStroke;
class CVizoBrush;

// Extends the line renderer to stock series. IsElementType splits the series in two: types 0 and 1
// are bars or candles, the other types stay lines. A bar or candle is described by four points in
// the fixed order open, high, low, close, so a caller of OnDrawStockElement has to fill the array
// in that order.
class CVizoStockChartImpl : public CVizoLineChartImpl {
    DECLARE_DYNCREATE(CVizoStockChartImpl)
public:
    using CVizoLineChartImpl::CVizoLineChartImpl;

    // The same value the surface renderer returns, so both charts ask for one kind of axes.
    int GetAxesKind() const override { return 1; }
    CVizoSize GetLegendKeySize(const CVizoChartSeries* pSeries, int nIndex) const override;
    CVizoSize GetLegendCellKeySize(const VIZOChartFormatLegendCell& format, const CVizoChartSeries* pSeries) const override;
    void CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override;
    void OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat, CVizoChartSeries* pSeries,
                         int nIndex) override;
    void OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell) override;

    // Points: open, high, low, close. Half width in pixels.
    virtual void OnDrawStockElement(CVizoGraphicsManager* pGM, const CVizoChartDataPoint* const arPoints[4], CVizoChartSeries* pSeries,
                                    int nIndex, double dblHalfWidth, BOOL bHorizontal);
    // The tick points come in ready made, next to the four price points, so an override need not
    // know the half width or whether the chart is horizontal.
    virtual void OnDrawBar(CVizoGraphicsManager* pGM, const CVizoPoint& ptOpen, const CVizoPoint& ptHigh, const CVizoPoint& ptLow,
                           const CVizoPoint& ptClose, const CVizoPoint& ptOpenTick, const CVizoPoint& ptCloseTick,
                           const VIZOChartFormatStroke& line, CVizoChartSeries* pSeries, int nIndex, BOOL bRising);
    // The body rectangle alone does not tell which of its edges is the open and which the close;
    // bRising carries that.
    virtual void OnDrawCandle(CVizoGraphicsManager* pGM, const CVizoPoint& ptHigh, const CVizoPoint& ptLow, const CVizoRect& rectBody,
                              const VIZOChartFormatStroke& outline, const VIZOChartFormatArea& body, CVizoChartSeries* pSeries, int nIndex,
                              BOOL bRising);
    // Takes neither series nor index, so the caller has to settle the brush and the stroke before
    // the call.
    virtual void OnDrawCandleWithFormat(CVizoGraphicsManager* pGM, const CVizoPoint& ptHigh, const CVizoPoint& ptLow, const CVizoRect& rectBody,
                                        const CVizoBrush& brFill, const VIZOChartFormatStroke& line);
    virtual void OnDrawBarWithFormat(CVizoGraphicsManager* pGM, const CVizoPoint& ptOpen, const CVizoPoint& ptHigh, const CVizoPoint& ptLow,
                                     const CVizoPoint& ptClose, const CVizoPoint& ptOpenTick, const CVizoPoint& ptCloseTick,
                                     const VIZOChartFormatStroke& line);

protected:
    // Bars or candles (types 0 and 1) of a stock series; FALSE: drawn as a line.
    static BOOL IsElementType(const CVizoChartSeries* pSeries);
};
