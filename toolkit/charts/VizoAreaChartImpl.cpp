// Area renderer: each run of points closed along the origin line or along
// the lower boundary of a stack or range, straight, stepped or smooth.
#include "VizoAreaChartImpl.h"

#include "VizoChartAreaSeries.h"
#include "VizoChartAxis.h"
#include "VizoChartFormatLegendCell.h"
#include "VizoChartLegendCell.h"
#include "VizoChartVisualObject.h"
#include "VizoComplexGeometry.h"
#include "VizoGeometry.h"

#include <algorithm>

// Draws each run of points as one closed region and then strokes its edges separately, so that the
// sides and the origin line get no outline. The upper edge is collected forwards through the run;
// the region is closed by the lower boundary collected backwards or by two points on the origin
// line. OnDraw only reads screen points, so these must have been calculated before it runs. The
// legend keys are plain rectangles drawn through static helpers that are given the chart.
IMPLEMENT_DYNCREATE(CVizoAreaChartImpl, CVizoBaseChartImpl)

CVizoSize CVizoAreaChartImpl::GetLegendKeySize(const CVizoChartSeries*, int) const
{
    // Without a chart there is no scale ratio, so the key has no size. At a ratio of 1 it is 28 by
    // 9, at 2 it is 56 by 18.
    if (m_pChart == nullptr) return CVizoSize();
    const CVizoSize& ratio = m_pChart->GetScaleRatio();
    return CVizoSize(28 * ratio.cx, 9 * ratio.cy);
}

CVizoSize CVizoAreaChartImpl::GetLegendCellKeySize(const VIZOChartFormatLegendCell& format, const CVizoChartSeries*) const
{
    // The ratio comes from the cell's own format, so no chart is needed here.
    return CVizoSize(28 * format.m_sizeScaleRatio.cx, 9 * format.m_sizeScaleRatio.cy);
}

void CVizoAreaChartImpl::DrawRectangleKey(CVizoChartVisualObject* pChart, CVizoGraphicsManager* pGM, const CVizoRect& rectKey,
                                          CVizoChartSeries* pSeries, int nIndex)
{
    if (pChart == nullptr || pGM == nullptr || pSeries == nullptr) return;
    pChart->OnDrawSeriesElement(pGM, rectKey, pSeries, nIndex, 8, FALSE, FALSE);
}

void CVizoAreaChartImpl::DrawRectangleCellKey(CVizoChartVisualObject* pChart, CVizoGraphicsManager* pGM, const CVizoRect& rectKey,
                                              CVizoChartLegendCell* pCell)
{
    if (pChart == nullptr || pGM == nullptr || pCell == nullptr) return;
    const VIZOChartFormatLegendCell& f = pCell->m_format;
    // The outline has one width for both directions, so the larger ratio is used: with ratios 1
    // and 2 a width of 1.5 becomes 3.
    const double scale = std::max(f.m_keyOutline.m_sizeScaleRatio.cx, f.m_keyOutline.m_sizeScaleRatio.cy);
    pChart->OnDrawRectangle(pGM, rectKey, f.m_brKeyFill, f.m_keyOutline.m_brLine, f.m_keyOutline.m_dblWidth * scale,
                            &f.m_keyOutline.m_strokeStyle, FALSE, FALSE);
}

void CVizoAreaChartImpl::OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries*,
                                         CVizoChartSeries* pSeries, int nIndex)
{
    DrawRectangleKey(m_pChart, pGM, rectKey, pSeries, nIndex);
}

void CVizoAreaChartImpl::OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell)
{
    DrawRectangleCellKey(m_pChart, pGM, rectKey, pCell);
}

void CVizoAreaChartImpl::CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex)
{
    if (pPoint == nullptr) return;
    // Cleared first so that bounds from an earlier layout do not survive when the condition below
    // fails.
    pPoint->m_rectBounds = CVizoRect();
    CVizoBaseChartImpl::CalcScreenPosition(pPoint, rectPlot, pSeries, nIndex);
    // In a series of exactly two points the bounds span the upper and the lower screen point. The
    // corners are not put in order here.
    if (pSeries != nullptr && pSeries->GetDataPointCount() == 2 && pPoint->m_arScreenPoints.size() >= 2) {
        const CVizoPoint& a = pPoint->m_arScreenPoints[0];
        const CVizoPoint& b = pPoint->m_arScreenPoints[1];
        pPoint->m_rectBounds = CVizoRect(a.x, a.y, b.x, b.y);
    }
}

namespace {
// The corner of a step from p to q: along the horizontal first, or the vertical.
CVizoPoint AreaStepCorner(const CVizoPoint& p, const CVizoPoint& q, BOOL bHorizontalFirst)
{
    // From (10, 50) to (30, 20) the corner is (30, 50) when horizontal comes first, otherwise (10,
    // 20).
    return bHorizontalFirst ? CVizoPoint(q.x, p.y) : CVizoPoint(p.x, q.y);
}

void AreaAddSpline(CVizoComplexGeometry& geometry, const CVizoPointsArray& pts, int nKind)
{
    const CVizoSplineGeometry spline(pts, nKind, FALSE);
    geometry.AddPoints(spline.GetPoints(), TRUE);
}
} // namespace

void CVizoAreaChartImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries)
{
    auto* pArea = dynamic_cast<CVizoChartAreaSeries*>(pSeries);
    if (m_pChart == nullptr || pArea == nullptr || pGM == nullptr) return;
    const CVizoChartAxis* pX = pSeries->GetAxis(0);
    if (pX == nullptr || pSeries->GetAxis(1) == nullptr) return;
    // Has to live until the function returns, so that all the drawing below happens within it.
    CVizoChartAnimationScope scope(pGM, pSeries, rectPlot, m_rectClip);

    // 1. The origin line, never below the X axis line.
    CVizoChartValueArray originValues;
    originValues.SetValue(0, CVizoChartValue(pArea->m_dblOrigin));
    BOOL bEmpty = FALSE;
    CVizoPoint origin = pSeries->ScreenPointFromValues(originValues, 0, bEmpty);
    const BOOL bVertical = pX->IsVertical();
    // Screen y grows downwards, so the smaller y is the higher line: an origin at 300 with the
    // axis at 280 is moved to 280. With a vertical X axis the larger x is taken instead.
    if (bVertical) origin.x = std::max(origin.x, pX->m_ptStart.x);
    else origin.y = std::min(origin.y, pX->m_ptStart.y);

    const int nType = pSeries->GetChartType();
    const BOOL bLower = nType == CVizoChartSeries::ChartTypeStacked || nType == CVizoChartSeries::ChartTypeStacked100 ||
                        nType == CVizoChartSeries::ChartTypeRange;
    const BOOL bRange = nType == CVizoChartSeries::ChartTypeRange;
    int nCurve = pSeries->GetCurveType();
    // An unset curve type is drawn as straight lines.
    if (nCurve == -1) nCurve = 1;
    const BOOL bStep = nCurve == 4 || nCurve == 5;
    // Type 4 steps along the X axis first, type 5 along the values.
    const BOOL bHorizontalFirst = (nCurve == 4) == !bVertical;
    // Moves a point onto the origin line and keeps its place along the X axis.
    const auto onOrigin = [&](CVizoPoint p) {
        if (bVertical) p.x = origin.x;
        else p.y = origin.y;
        return p;
    };

    std::vector<int> arStarts, arEnds;
    GetPointRuns(pSeries, arStarts, arEnds);
    for (size_t run = 0; run < arStarts.size(); run++) {
        const int s = arStarts[run], e = arEnds[run];
        CVizoPointsArray upper, lower;
        // Counted apart from upper, which also holds step corners.
        size_t nDataPoints = 0;
        for (int i = s; i <= e; i++) {
            if (pSeries->IsDataPointScreenEmpty(i)) continue;
            const CVizoPoint p = pSeries->GetDataPointScreenPoint(i, 0);
            upper.push_back(p);
            nDataPoints++;
            if (!bStep) continue;
            // Empty points inside a run are bridged: the step goes to the next point that has a
            // position. Setting i to j - 1 lets the loop's increment land on that point. The last
            // point gets no corner.
            int j = i + 1;
            while (j <= e && pSeries->IsDataPointScreenEmpty(j)) j++;
            if (j > e) break;
            upper.push_back(AreaStepCorner(p, pSeries->GetDataPointScreenPoint(j, 0), bHorizontalFirst));
            i = j - 1;
        }
        if (upper.empty()) continue;
        if (bLower) {
            // Walks backwards so that the border carries on from the end of the upper edge and
            // returns to its start without crossing the region.
            for (int i = e; i >= s; i--) {
                if (pSeries->IsDataPointScreenEmpty(i)) continue;
                const CVizoPoint p = pSeries->GetDataPointScreenPoint(i, 1);
                lower.push_back(p);
                if (bStep && i > s && !pSeries->IsDataPointScreenEmpty(i - 1))
                    lower.push_back(AreaStepCorner(p, pSeries->GetDataPointScreenPoint(i - 1, 1), bHorizontalFirst));
            }
        }
        // A curve needs at least three points; with two, types 2 and 3 are drawn straight.
        const BOOL bSmooth = (nCurve == 2 || nCurve == 3) && nDataPoints > 2;
        // A curve type outside 1 to 5 draws nothing once the run has more than two points; shorter
        // runs are drawn straight.
        if (!bSmooth && nCurve != 1 && !bStep && nCurve != 2 && nCurve != 3 && nDataPoints > 2) continue;
        const int nKind = nCurve == 2 ? CVizoSplineGeometry::SplineTCB : CVizoSplineGeometry::SplineChord;

        // The region, filled; then its upper edge (and a range's lower one) outlined.
        CVizoComplexGeometry region(CVizoPoint(-1, -1, 0), TRUE);
        if (bSmooth) AreaAddSpline(region, upper, nKind);
        else region.AddPoints(upper, FALSE);
        if (bLower && !lower.empty()) {
            if (bSmooth && lower.size() > 2) AreaAddSpline(region, lower, nKind);
            else region.AddPoints(lower, FALSE);
        } else {
            // Closes the region below the last point first, then below the first. For points from
            // x = 10 to x = 50 and an origin at y = 200 this adds (50, 200) and (10, 200).
            region.AddLine(onOrigin(upper.back()));
            region.AddLine(onOrigin(upper.front()));
        }
        m_pChart->OnDrawSeriesElementGeometry(pGM, region, pSeries, -1, 8, FALSE, TRUE);
        const auto outline = [&](const CVizoPointsArray& pts) {
            // A single point has no edge to stroke.
            if (pts.size() < 2) return;
            if (bSmooth && pts.size() > 2) {
                const CVizoSplineGeometry spline(pts, nKind, FALSE);
                m_pChart->OnDrawSeriesElementGeometry(pGM, spline, pSeries, -1, 8, TRUE, FALSE);
            } else {
                m_pChart->OnDrawSeriesElementGeometry(pGM, CVizoPolygonGeometry(pts, FALSE), pSeries, -1, 8, TRUE, FALSE);
            }
        };
        outline(upper);
        // In a stack the lower boundary is only filled against; a range has two edges of its own.
        if (bRange) outline(lower);
    }
}
