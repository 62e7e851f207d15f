// Stock renderer: bars and candlesticks of the stock series; the line stock
// types draw as the line renderer does.
#include "VizoStockChartImpl.h"

#include "VizoChartAxis.h"
#include "VizoChartLegendCell.h"
#include "VizoChartStockSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGraphicsManagerD2D.h"

#include <algorithm>
#include <cmath>

// Draws stock series from four parallel point buffers: the series itself gives the open, its first
// three children the high, low and close. OnDraw works out one half width for the whole series and
// passes each index with four usable screen points to OnDrawStockElement, which picks a bar or a
// candle and the rising or falling format. Bars and candles write their bounds to the data point
// while they are drawn, so the bounds are current only after OnDraw. IsElementType decides for
// drawing, layout and legend keys whether the line renderer takes over instead.
IMPLEMENT_DYNCREATE(CVizoStockChartImpl, CVizoLineChartImpl)

namespace {

// Line widths follow the larger of the two scale factors, so a chart scaled 2 by 1 draws its lines
// at twice the width.
double StockLargerFactor(const CVizoSize& s) { return std::max(s.cx, s.cy); }

// Sorts the corners, since the close can lie on either side of the open and the callers pass them
// unsorted.
CVizoRect StockOrdered(double x1, double y1, double x2, double y2)
{
    return CVizoRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

void StockStoreBounds(CVizoChartSeries* pSeries, int nIndex, const CVizoRect& rect)
{
    auto* pPoint = const_cast<CVizoChartDataPoint*>(pSeries != nullptr ? pSeries->GetDataPointAt(nIndex) : nullptr);
    if (pPoint != nullptr) pPoint->m_rectBounds = rect;
}

// The restore half of a switch of the global line snapping.
class StockSnapOff {
public:
    // m_bSnapLines is static and therefore shared by all drawing. The old value is always saved,
    // but it is put back only when bOff changed it.
    explicit StockSnapOff(BOOL bOff) : m_bOld(CVizoGraphicsManagerD2D::m_bSnapLines), m_bOff(bOff)
    {
        if (bOff) CVizoGraphicsManagerD2D::m_bSnapLines = FALSE;
    }
    ~StockSnapOff()
    {
        if (m_bOff) CVizoGraphicsManagerD2D::m_bSnapLines = m_bOld;
    }
    StockSnapOff(const StockSnapOff&) = delete;
    StockSnapOff& operator=(const StockSnapOff&) = delete;

private:
    BOOL m_bOld;
    BOOL m_bOff;
};

// Keeps antialiasing off for its own lifetime. The constructor and the destructor both dereference
// pGM, so callers test it for null first and it has to outlive the object.
class StockAntialiasOff {
public:
    explicit StockAntialiasOff(CVizoGraphicsManager* pGM) : m_pGM(pGM), m_bOld(pGM->IsAntialiasingEnabled()) { pGM->EnableAntialiasing(FALSE); }
    ~StockAntialiasOff() { m_pGM->EnableAntialiasing(m_bOld); }
    StockAntialiasOff(const StockAntialiasOff&) = delete;
    StockAntialiasOff& operator=(const StockAntialiasOff&) = delete;

private:
    CVizoGraphicsManager* m_pGM;
    BOOL m_bOld;
};

} // namespace

// TRUE for types 0 and 1, drawn here as bars and candles, and also for a series that is not a
// stock series. FALSE sends the caller to the line renderer.
BOOL CVizoStockChartImpl::IsElementType(const CVizoChartSeries* pSeries)
{
    const auto* pStock = dynamic_cast<const CVizoBaseChartStockSeries*>(pSeries);
    return pStock == nullptr || pStock->m_nStockChartType == 0 || pStock->m_nStockChartType == 1;
}

CVizoSize CVizoStockChartImpl::GetLegendKeySize(const CVizoChartSeries* pSeries, int nIndex) const
{
    if (dynamic_cast<const CVizoChartStockSeries*>(pSeries) != nullptr && !IsElementType(pSeries))
        return CVizoLineChartImpl::GetLegendKeySize(pSeries, nIndex);
    if (m_pChart == nullptr) return CVizoSize(20, 20);
    const CVizoSize& r = m_pChart->GetScaleRatio();
    return CVizoSize(20 * r.cx, 20 * r.cy);
}

CVizoSize CVizoStockChartImpl::GetLegendCellKeySize(const VIZOChartFormatLegendCell& format, const CVizoChartSeries* pSeries) const
{
    if (!IsElementType(pSeries)) return CVizoLineChartImpl::GetLegendCellKeySize(format, pSeries);
    // Scales by the cell's own ratio, not the chart's, so unlike GetLegendKeySize it needs no
    // chart.
    return CVizoSize(20 * format.m_sizeScaleRatio.cx, 20 * format.m_sizeScaleRatio.cy);
}

void CVizoStockChartImpl::CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex)
{
    // Bars and candles store their bounds while they are drawn.
    if (!IsElementType(pSeries)) CVizoLineChartImpl::CalcScreenPosition(pPoint, rectPlot, pSeries, nIndex);
}

void CVizoStockChartImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries)
{
    auto* pStock = dynamic_cast<CVizoChartStockSeries*>(pSeries);
    // Other series, children and stock series without children draw nothing.
    if (pGM == nullptr || m_pChart == nullptr || pStock == nullptr || !pStock->m_bStockDataOwner || pStock->GetChildSeriesCount() < 3) return;
    if (!IsElementType(pStock)) {
        CVizoLineChartImpl::OnDraw(pGM, rectPlot, pSeries);
        return;
    }
    const CVizoChartAxis* pX = pSeries->GetAxis(0);
    if (pX == nullptr) return;
    CVizoChartAnimationScope scope(pGM, pSeries, rectPlot, m_rectClip);
    // c is the room for one element in pixels. Interval mode shares a fixed width among its
    // values: 30 pixels for 3 values at scale 1 give 10, and the max avoids a division by zero. A
    // date axis outside index mode takes half a major unit.
    double c = pX->GetPixelsPerUnit();
    if (pX->m_bIntervalMode) {
        const double scale = StockLargerFactor(m_pChart->GetScaleRatio());
        c = pX->m_nIntervalPixels * scale / std::max(1, pX->m_nValuesPerInterval);
    } else if (pX->m_bDateTimeAxis && !pX->IsIndexMode()) {
        c = pX->GetMajorUnit() * 0.5 * pX->GetPixelsPerUnit();
    }
    // Half the element's width, rounded down to a whole pixel: 70 percent of 20 pixels is 14, so
    // hw is 7. With c at 2 it becomes 0, which leaves ticks without length and bodies without
    // thickness.
    double hw = std::floor(pStock->m_nCandleWidthPercent * c / 100 * 0.5);
    if (!std::isfinite(hw)) hw = 0;
    // Noted before hw is reset, because a negative width also turns line snapping off for the rest
    // of this call.
    const BOOL bNegative = hw < 0;
    if (bNegative) hw = 0;
    StockSnapOff snap(bNegative);
    StockAntialiasOff aa(pGM);
    // With a vertical X axis the elements lie on their side: values run along x, and hw is applied
    // along y.
    const BOOL bHorizontal = pX->IsVertical();
    const int last = pSeries->GetLastVisibleIndex();
    for (int i = pSeries->GetFirstVisibleIndex(); i <= last; i++) {
        // Each series answers from its own point buffer, so the four stay apart.
        const CVizoChartDataPoint* points[4] = {pStock->GetDataPointAt(i), pStock->GetChildSeries(0)->GetDataPointAt(i),
                                                pStock->GetChildSeries(1)->GetDataPointAt(i), pStock->GetChildSeries(2)->GetDataPointAt(i)};
        // A gap in one of the four series drops the whole element, since a bar or candle cannot be
        // shaped from three points.
        BOOL bComplete = TRUE;
        for (const CVizoChartDataPoint* p : points)
            if (p == nullptr || p->m_arScreenPoints.empty() || !std::isfinite(p->m_arScreenPoints[0].x) || !std::isfinite(p->m_arScreenPoints[0].y))
                bComplete = FALSE;
        if (bComplete) OnDrawStockElement(pGM, points, pSeries, i, hw, bHorizontal);
    }
}

void CVizoStockChartImpl::OnDrawStockElement(CVizoGraphicsManager* pGM, const CVizoChartDataPoint* const arPoints[4], CVizoChartSeries* pSeries,
                                             int nIndex, double hw, BOOL bHorizontal)
{
    auto* pStock = dynamic_cast<CVizoChartStockSeries*>(pSeries);
    if (pStock == nullptr) return;
    CVizoPoint pts[4];
    // OnDraw passes complete sets only; for another caller a null or empty entry becomes a default
    // point instead of being dereferenced.
    for (int k = 0; k < 4; k++)
        pts[k] = arPoints[k] != nullptr && !arPoints[k]->m_arScreenPoints.empty() ? arPoints[k]->m_arScreenPoints[0] : CVizoPoint();
    const CVizoPoint& O = pts[0];
    const CVizoPoint& H = pts[1];
    const CVizoPoint& L = pts[2];
    const CVizoPoint& C = pts[3];
    auto value = [](const CVizoChartDataPoint* p) { return p != nullptr ? p->GetComponentValue(0).GetValue() : 0.0; };
    // The test is strict, so a close equal to the open counts as falling and takes the falling
    // format.
    const BOOL bRising = value(arPoints[3]) > value(arPoints[0]);
    const VIZOChartFormatArea& element = pStock->m_formatSeries.m_elementFormat;
    if (pStock->m_nStockChartType == 1) {
        // The body spans open to close along the value axis and hw to either side of the point. An
        // open at (100, 80), a close at y 50 and hw 7 give (93, 50, 107, 80).
        const CVizoRect body = bHorizontal ? StockOrdered(O.x, O.y - hw, C.x, O.y + hw) : StockOrdered(O.x - hw, O.y, O.x + hw, C.y);
        if (bRising)
            OnDrawCandle(pGM, H, L, body, element.m_outline, element, pSeries, nIndex, TRUE);
        else
            OnDrawCandle(pGM, H, L, body, pStock->m_formatDownCandle.m_outline, pStock->m_formatDownCandle, pSeries, nIndex, FALSE);
        return;
    }
    // The open tick points left and the close tick right, or up and down for an element on its
    // side. At x 100 with hw 7 they end at 93 and 107.
    const CVizoPoint openTick = bHorizontal ? CVizoPoint(O.x, O.y - hw) : CVizoPoint(O.x - hw, O.y);
    const CVizoPoint closeTick = bHorizontal ? CVizoPoint(C.x, C.y + hw) : CVizoPoint(C.x + hw, C.y);
    OnDrawBar(pGM, O, H, L, C, openTick, closeTick, bRising ? element.m_outline : pStock->m_formatDownBar, pSeries, nIndex, bRising);
}

void CVizoStockChartImpl::OnDrawBar(CVizoGraphicsManager* pGM, const CVizoPoint& O, const CVizoPoint& H, const CVizoPoint& L,
                                    const CVizoPoint& C, const CVizoPoint& openTick, const CVizoPoint& closeTick,
                                    const VIZOChartFormatStroke& line, CVizoChartSeries* pSeries, int nIndex, BOOL bRising)
{
    if (pGM == nullptr || pSeries == nullptr) return;
    const double width = line.m_dblWidth * StockLargerFactor(line.m_sizeScaleRatio);
    CVizoBrush brush(line.m_brLine);
    if (bRising || brush.IsEmpty()) {
        // Rising bars, and falling ones whose format has no brush, take the series' line.
        VIZOChartSeriesBrushes brushes;
        pSeries->GetColors(brushes, nIndex);
        if (brushes.m_br[VIZOSeriesColors::Line] != nullptr) brush = *brushes.m_br[VIZOSeriesColors::Line];
    }
    pGM->DrawLine(H, L, brush, width, &line.m_strokeStyle);
    pGM->DrawLine(O, openTick, brush, width, &line.m_strokeStyle);
    pGM->DrawLine(C, closeTick, brush, width, &line.m_strokeStyle);
    StockStoreBounds(pSeries, nIndex, StockOrdered(openTick.x, H.y, closeTick.x, L.y));
}

// A rising candle prefers the series' colours for this index and falls back on the format; a
// falling one prefers its format and falls back on the series. Width and stroke style come from
// the outline in both cases.
void CVizoStockChartImpl::OnDrawCandle(CVizoGraphicsManager* pGM, const CVizoPoint& H, const CVizoPoint& L, const CVizoRect& body,
                                       const VIZOChartFormatStroke& outline, const VIZOChartFormatArea& format, CVizoChartSeries* pSeries,
                                       int nIndex, BOOL bRising)
{
    if (pGM == nullptr || pSeries == nullptr || m_pChart == nullptr) return;
    CVizoBrush fill(format.m_brFill), line(outline.m_brLine);
    VIZOChartSeriesBrushes brushes;
    pSeries->GetColors(brushes, nIndex);
    if (bRising) {
        if (brushes.m_br[VIZOSeriesColors::Fill] != nullptr) fill = *brushes.m_br[VIZOSeriesColors::Fill];
        if (brushes.m_br[VIZOSeriesColors::Line] != nullptr) line = *brushes.m_br[VIZOSeriesColors::Line];
    } else {
        // A falling format left empty takes the series' darker fill and its
        // line, so that falling bodies still show.
        if (fill.IsEmpty() && brushes.m_br[VIZOSeriesColors::FillDarker] != nullptr) fill = *brushes.m_br[VIZOSeriesColors::FillDarker];
        if (line.IsEmpty() && brushes.m_br[VIZOSeriesColors::Line] != nullptr) line = *brushes.m_br[VIZOSeriesColors::Line];
    }
    const double width = outline.m_dblWidth * StockLargerFactor(outline.m_sizeScaleRatio);
    // The wick goes first so that the body is painted over its middle part.
    pGM->DrawLine(H, L, line, width, &outline.m_strokeStyle);
    // An all-zero rectangle stands for no body: the wick is drawn, and the point's bounds stay as
    // they were.
    if (body.left == 0 && body.top == 0 && body.right == 0 && body.bottom == 0) return;
    // A body of a pixel or less would hide the wick: only the wick shows.
    if (body.right - body.left > 1) m_pChart->OnDrawRectangle(pGM, body, fill, line, width, &outline.m_strokeStyle, FALSE, FALSE);
    StockStoreBounds(pSeries, nIndex, StockOrdered(body.left, H.y, body.right, L.y));
}

// Takes its brushes straight from the arguments, without asking a series for colours, and stores
// no bounds, because the legend cell key it draws is not a data point.
void CVizoStockChartImpl::OnDrawCandleWithFormat(CVizoGraphicsManager* pGM, const CVizoPoint& H, const CVizoPoint& L, const CVizoRect& body,
                                                 const CVizoBrush& brFill, const VIZOChartFormatStroke& line)
{
    if (pGM == nullptr || m_pChart == nullptr) return;
    const double width = line.m_dblWidth * StockLargerFactor(line.m_sizeScaleRatio);
    pGM->DrawLine(H, L, line.m_brLine, width, &line.m_strokeStyle);
    if (body.left == 0 && body.top == 0 && body.right == 0 && body.bottom == 0) return;
    if (body.right - body.left > 1) m_pChart->OnDrawRectangle(pGM, body, brFill, line.m_brLine, width, &line.m_strokeStyle, FALSE, FALSE);
}

void CVizoStockChartImpl::OnDrawBarWithFormat(CVizoGraphicsManager* pGM, const CVizoPoint& O, const CVizoPoint& H, const CVizoPoint& L,
                                              const CVizoPoint& C, const CVizoPoint& openTick, const CVizoPoint& closeTick,
                                              const VIZOChartFormatStroke& line)
{
    if (pGM == nullptr) return;
    const double width = line.m_dblWidth * StockLargerFactor(line.m_sizeScaleRatio);
    pGM->DrawLine(H, L, line.m_brLine, width, &line.m_strokeStyle);
    pGM->DrawLine(O, openTick, line.m_brLine, width, &line.m_strokeStyle);
    pGM->DrawLine(C, closeTick, line.m_brLine, width, &line.m_strokeStyle);
}

void CVizoStockChartImpl::OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& K, const VIZOChartFormatSeries* pFormat,
                                          CVizoChartSeries* pSeries, int nIndex)
{
    auto* pStock = dynamic_cast<CVizoChartStockSeries*>(pSeries);
    if (pGM == nullptr || pStock == nullptr) return;
    if (!IsElementType(pStock)) {
        CVizoLineChartImpl::OnDrawLegendKey(pGM, K, pFormat, pSeries, nIndex);
        return;
    }
    StockAntialiasOff aa(pGM);
    // The key is a small element inset by a quarter. For a 20 by 20 key at the origin, cx is 10, q
    // and e are 5, and the candle's body is (5, 5, 15, 15). TRUE as the last argument gives it the
    // rising colours.
    const double cx = (K.left + K.right) / 2, q = K.Height() / 4, e = K.Width() / 4;
    const CVizoPoint H(cx, K.top), L(cx, K.bottom), O(cx, K.top + q), C(cx, K.bottom - q);
    const VIZOChartFormatArea& element = pStock->m_formatSeries.m_elementFormat;
    if (pStock->m_nStockChartType == 1)
        OnDrawCandle(pGM, H, L, CVizoRect(cx - e, K.top + q, cx + e, K.bottom - q), element.m_outline, element, pSeries, nIndex, TRUE);
    else
        OnDrawBar(pGM, O, H, L, C, CVizoPoint(cx - e, K.top + q), CVizoPoint(cx + e, K.bottom - q), element.m_outline, pSeries, nIndex, TRUE);
}

void CVizoStockChartImpl::OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& K, CVizoChartLegendCell* pCell)
{
    if (pGM == nullptr || pCell == nullptr) return;
    auto* pStock = dynamic_cast<CVizoChartStockSeries*>(pCell->m_pSeries);
    if (pStock == nullptr) return;
    if (!IsElementType(pStock)) {
        CVizoLineChartImpl::OnDrawLegendCellKey(pGM, K, pCell);
        return;
    }
    StockAntialiasOff aa(pGM);
    const double cx = (K.left + K.right) / 2, q = K.Height() / 4, e = K.Width() / 4;
    const CVizoPoint H(cx, K.top), L(cx, K.bottom), O(cx, K.top + q), C(cx, K.bottom - q);
    // The cell carries its own fill and outline, so its key can differ from the series' colours,
    // while its geometry matches OnDrawLegendKey.
    const VIZOChartFormatLegendCell& f = pCell->m_format;
    if (pStock->m_nStockChartType == 1)
        OnDrawCandleWithFormat(pGM, H, L, CVizoRect(cx - e, K.top + q, cx + e, K.bottom - q), f.m_brKeyFill, f.m_keyOutline);
    else
        OnDrawBarWithFormat(pGM, O, H, L, C, CVizoPoint(cx - e, K.top + q), CVizoPoint(cx + e, K.bottom - q), f.m_keyOutline);
}
