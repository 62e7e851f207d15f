// Line renderer: segments between neighbouring points, bridges over empty
// points when asked, steps along either axis first, splines through a run,
// closed and filled shapes and range bands.
#include "VizoLineChartImpl.h"

#include "VizoChartAxis.h"
#include "VizoChartLineSeries.h"
#include "VizoChartTrendFormula.h"
#include "VizoChartVisualObject.h"
#include "VizoGeometry.h"

// Draws a line series run by run, choosing between a ready-made curve, a spline and separate
// segments. OnDraw finds the runs and decides which points are joined, while DrawLineSegment draws
// one join as a straight line, a step or a range band. For filled shapes the segments also collect
// their corners in m_arFillPoints, which OnDraw clears at the start of a run and paints as one
// polygon once the shape is closed.
IMPLEMENT_DYNCREATE(CVizoLineChartImpl, CVizoBaseChartImpl)

void CVizoLineChartImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries)
{
    if (m_pChart == nullptr || pSeries == nullptr) return;
    // Must stay a named local: it lives until OnDraw returns, so it spans all the drawing below,
    // early returns included.
    CVizoChartAnimationScope scope(pGM, pSeries, rectPlot, m_rectClip);
    int nCurveType = pSeries->GetCurveType();
    if (nCurveType == -1) nCurveType = 1;
    const auto* pLine = dynamic_cast<const CVizoChartLineSeries*>(pSeries);
    const BOOL bClosed = pLine != nullptr && pLine->IsClosedShape();
    const BOOL bFilled = pLine != nullptr && pSeries->IsFilledShape();
    // A formula's curve is one polyline; the series has no points of its own.
    if (pSeries->HasOwnCurve() || pSeries->IsVirtualMode()) {
        const auto* pTrend = dynamic_cast<const CVizoChartTrendFormula*>(pSeries->GetFormulaObject());
        // Virtual mode wins over a formula; the trend's curve is used only outside it, and a
        // formula that is not a trend falls back to the virtual points.
        const CVizoPointsArray& pts = pSeries->IsVirtualMode() || pTrend == nullptr ? pSeries->GetVirtualPoints() : pTrend->GetCurvePoints();
        if (pts.size() < 2) return;
        const CVizoPolygonGeometry polygon(pts, bClosed);
        m_pChart->OnDrawSeriesElementGeometry(pGM, polygon, pSeries, -1, 8, !bFilled, FALSE);
        return;
    }
    const BOOL bBridge = pSeries->GetEmptyValueMode() == 1;
    std::vector<int> arStarts, arEnds;
    // The two arrays run in parallel, and an end index belongs to its run.
    GetPointRuns(pSeries, arStarts, arEnds);
    for (size_t run = 0; run < arStarts.size(); run++) {
        m_arFillPoints.clear();
        if (nCurveType == 2 || nCurveType == 3) {
            CVizoPointsArray pts;
            // Empty points are left out, so a spline passes over a gap inside the run whatever the
            // bridging mode.
            for (int i = arStarts[run]; i <= arEnds[run]; i++)
                if (!pSeries->IsDataPointScreenEmpty(i)) pts.push_back(pSeries->GetDataPointScreenPoint(i, 0));
            if (pts.empty()) continue;
            // One or two points go out as a plain polyline instead of a spline.
            if (pts.size() < 3) {
                const CVizoPolygonGeometry polygon(pts, bClosed);
                m_pChart->OnDrawSeriesElementGeometry(pGM, polygon, pSeries, -1, 8, !bFilled, FALSE);
                continue;
            }
            // Repeats the first point at the end, unless the data already does, so that the curve
            // returns to its start.
            if (bClosed && !(pts.front() == pts.back())) pts.push_back(pts.front());
            const CVizoSplineGeometry spline(pts, nCurveType == 2 ? CVizoSplineGeometry::SplineTCB : CVizoSplineGeometry::SplineChord, bClosed);
            m_pChart->OnDrawSeriesElementGeometry(pGM, spline, pSeries, -1, 8, !bFilled, FALSE);
            continue;
        }
        if (nCurveType != 1 && nCurveType != 4 && nCurveType != 5) continue;
        int nLastFilled = -1, nFirst = -1, nLastNext = -1;
        for (int i = arStarts[run]; i <= arEnds[run]; i++) {
            const BOOL bEmpty = pSeries->IsDataPointScreenEmpty(i);
            if (!bEmpty && nFirst < 0) nFirst = i;
            // Comes before the break below so that the last point of a run can still be bridged.
            // With points 0 and 3 filled and 1 and 2 empty, i = 3 finds nLastFilled = 0 and joins
            // 0 to 3. Direct neighbours are left to the code further down, which would otherwise
            // draw them twice.
            if (bBridge && !bEmpty) {
                // Joins over the empty points since the last drawn one.
                if (nLastFilled >= 0 && nLastFilled != i - 1 && nLastFilled != i) DrawLineSegment(pGM, pSeries, nLastFilled, i, nCurveType);
                nLastFilled = i;
            }
            const int next = i + 1;
            if (next > pSeries->GetLastVisibleIndex() || next > arEnds[run]) break;
            if (!bEmpty && !pSeries->IsDataPointScreenEmpty(next)) {
                DrawLineSegment(pGM, pSeries, i, next, nCurveType);
                nLastNext = next;
            }
        }
        // The closing segment is drawn before the fill because it adds its own corners to the
        // polygon.
        if (bClosed && nFirst >= 0 && nLastNext >= 0 && nLastNext != nFirst) {
            DrawLineSegment(pGM, pSeries, nLastNext, nFirst, nCurveType);
            if (bFilled && arEnds[run] > 1 && m_arFillPoints.size() > 2) {
                const CVizoPolygonGeometry polygon(m_arFillPoints, TRUE);
                m_pChart->OnDrawSeriesElementGeometry(pGM, polygon, pSeries, -1, 8, FALSE, TRUE);
            }
        }
    }
}

void CVizoLineChartImpl::DrawLineSegment(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int a, int b, int nCurveType)
{
    if (m_pChart == nullptr || pSeries == nullptr) return;
    if (pSeries->IsDataPointScreenEmpty(a) || pSeries->IsDataPointScreenEmpty(b)) return;
    const CVizoPoint p = pSeries->GetDataPointScreenPoint(a, 0);
    const CVizoPoint q = pSeries->GetDataPointScreenPoint(b, 0);
    const BOOL bFill = pSeries->IsFilledShape();
    if (nCurveType == 4 || nCurveType == 5) {
        const CVizoChartAxis* pX = pSeries->GetAxis(0);
        if (pX == nullptr) return;
        // Type 4 steps along the X axis first, type 5 along the values.
        const BOOL bHorizontalFirst = (nCurveType == 4) == !pX->IsVertical();
        // For p (10, 80) and q (50, 30) with a horizontal X axis, type 4 turns at (50, 80) and
        // type 5 at (10, 30). A vertical X axis swaps the two.
        const CVizoPoint c = bHorizontalFirst ? CVizoPoint(q.x, p.y) : CVizoPoint(p.x, q.y);
        m_pChart->OnDrawSeriesLine(pGM, p, c, pSeries, b);
        m_pChart->OnDrawSeriesLine(pGM, c, q, pSeries, b);
        if (bFill) m_arFillPoints.insert(m_arFillPoints.end(), {p, c, q});
        return;
    }
    if (pSeries->GetChartType() == CVizoChartSeries::ChartTypeRange) {
        // The band between the two ends of each point, then its lower edge.
        CVizoPoint p1 = pSeries->GetDataPointScreenPoint(a, 1), q1 = pSeries->GetDataPointScreenPoint(b, 1);
        // A second point at exactly (0, 0) is taken as not set, and the band shrinks to the first
        // point at that end.
        if (p1.x == 0 && p1.y == 0) p1 = p;
        if (q1.x == 0 && q1.y == 0) q1 = q;
        CVizoPointsArray band;
        // Goes round the outline, down one end and back up the other, so the four-sided band does
        // not cross itself.
        band.insert(band.end(), {p, p1, q1, q});
        m_pChart->OnDrawSeriesElementGeometry(pGM, CVizoPolygonGeometry(band, TRUE), pSeries, b, 8, FALSE, FALSE);
        m_pChart->OnDrawSeriesLine(pGM, p1, q1, pSeries, b);
    }
    m_pChart->OnDrawSeriesLine(pGM, p, q, pSeries, b);
    if (bFill) m_arFillPoints.insert(m_arFillPoints.end(), {p, q});
}
