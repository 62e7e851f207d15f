// Box-plot renderer: the box rectangle in its cluster slot, then box,
// notch, median, whiskers, caps and mean.
#include "VizoBoxPlotChartImpl.h"

#include "VizoChartAxis.h"
#include "VizoChartBoxPlotSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGeometry.h"

#include <algorithm>
#include <cmath>

// Turns the screen points of a box-plot series and its four children (0 box, 1 whiskers, 2 mean, 3
// notch) into shapes. CalcScreenPosition stores a rectangle per point: its slot across the
// category axis, and the whisker span along the value axis. OnDraw depends on that rectangle,
// takes the whisker ends from it, then cuts a copy down to the box. A rectangle of all zeros marks
// a point that was not placed and is skipped. Legend keys use only the key rectangle and the
// series settings.
IMPLEMENT_DYNCREATE(CVizoBoxPlotChartImpl, CVizoBaseChartImpl)

namespace {

// These chart types share one centred slot, but only when the bar overlap is exactly 100; with
// another overlap they are placed like clustered boxes.
BOOL BoxIsStackedOrRange(const CVizoChartSeries* pSeries)
{
    const int t = pSeries->GetChartType();
    return t == CVizoChartSeries::ChartTypeStacked || t == CVizoChartSeries::ChartTypeStacked100 || t == CVizoChartSeries::ChartTypeRange;
}

// True when the child has a point at this index with at least one value. OnDraw uses it to leave
// out a notch or mean that was not given.
BOOL BoxHasValues(const CVizoChartSeries* pSeries, int nIndex)
{
    const CVizoChartDataPoint* pPoint = pSeries != nullptr ? pSeries->GetDataPointAt(nIndex) : nullptr;
    return pPoint != nullptr && !pPoint->m_arValues.IsAllEmpty();
}

} // namespace

void CVizoBoxPlotChartImpl::CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect&, CVizoChartSeries* pSeries, int nIndex)
{
    auto* pBox = dynamic_cast<CVizoChartBoxPlotSeries*>(pSeries);
    if (pPoint == nullptr || pBox == nullptr) return;
    // Cleared before the checks, so each early return leaves the zero rectangle that OnDraw skips,
    // not a position from an earlier layout.
    pPoint->m_rectBounds = CVizoRect();
    const CVizoChartAxis* pX = pSeries->GetAxis(0);
    if (m_pChart == nullptr || m_pChart->GetVisibleSeriesCount() == 0 || pPoint->m_arScreenPoints.empty() || pX == nullptr) return;
    CVizoChartSeries* pWhiskers = pBox->GetChildSeries(1);
    if (pWhiskers == nullptr) return;
    // W is the width of one category in pixels: 40 pixels per unit with a major unit of 2 gives
    // 20. A major unit of 0 is not divided by.
    double W = pX->GetMajorUnit() != 0 ? pX->GetPixelsPerUnit() / pX->GetMajorUnit() : pX->GetPixelsPerUnit();
    // Interval mode replaces W by the scaled interval width shared among its values; max keeps the
    // divisor at 1 or more.
    if (pX->m_bIntervalMode) W = pX->m_nIntervalPixels * std::max(m_pChart->GetScaleRatio().cx, m_pChart->GetScaleRatio().cy) /
                                 std::max(1, pX->m_nValuesPerInterval);
    const BOOL bSideBySide = m_pChart->AreSeriesSideBySide();
    int n = pBox->m_nClusterCount;
    // n is the number of slots in a category. A fixed width or offset places the box by itself, so
    // the cluster does not divide the space.
    if (pBox->m_bFixedBoxWidth || pBox->m_bFixedOffset || !bSideBySide || n < 1) n = 1;
    const double gap = pX->m_nBarGapPercent;
    const int overlap = pX->m_nBarOverlapPercent < 0 ? 0 : pX->m_nBarOverlapPercent;
    // The gap is a percentage of one box, so n boxes and one gap fill W. With W 100, gap 50 and n
    // 2, w is 10000 / 250 = 40: two boxes take 80 and the gap 20.
    double w = W * 100 / (gap + 100.0 * n);
    // Half of the overlap in pixels, as two neighbours each contribute their part: overlap 25 with
    // w 40 gives 5.
    const double s = overlap / 100.0 * w / 2;
    int cluster = pBox->GetClusterIndex();
    BOOL bStackedOrRange = BoxIsStackedOrRange(pSeries);
    // A fixed width is a percentage of the whole category, 30 percent of 100 pixels being 30. One
    // slot with cluster 0 then gives a shift of -w / 2 below, which centres the box.
    if (pBox->m_bFixedBoxWidth) {
        n = 1;
        cluster = 0;
        bStackedOrRange = FALSE;
        w = pBox->m_nBoxWidthPercent * W / 100;
    }
    // The two whisker ends set the extent along the value axis; P also carries the category
    // position, which is moved to the edge of the slot below.
    CVizoPoint P = pWhiskers->GetDataPointScreenPoint(nIndex, 0);
    const CVizoPoint P1 = pWhiskers->GetDataPointScreenPoint(nIndex, 1);
    const BOOL bVertical = pX->IsVertical();
    // Must match the condition of the shared-slot branch below: that branch leaves P on the
    // category point, and bCentre later moves the finished rectangle back by half its width.
    const BOOL bCentre = (bStackedOrRange && overlap == 100 && !pBox->m_bFixedOffset) || !bSideBySide;
    if (pBox->m_bFixedOffset) {
        // The offset is a percentage of half a category, measured to the middle of the box. With W
        // 100, offset 50 and w 30, f is 25 and the left edge lands at 10. On a vertical axis the
        // sign turns, so a positive offset moves the box up.
        const double f = pBox->m_nOffsetPercent * (W / 2) / 100;
        if (bVertical) P.y -= f + w / 2;
        else P.x += f - w / 2;
    } else if ((bStackedOrRange && overlap == 100) || !bSideBySide) {
        // The slot formula with n at 1: W 100 and gap 50 give about 66.7.
        n = 1;
        w = W / (gap / 100 + 1);
    } else {
        // Centres the whole cluster on the category point. With n 2 and w 40 the shifts are -40
        // and 0, so the boxes span -40 to 0 and 0 to 40.
        const double shift = cluster * w - n * w / 2;
        if (bVertical) P.y += shift;
        else P.x += shift;
    }
    CVizoRect rect;
    const BOOL bValueScale = pX->IsValueScale();
    if (bVertical) {
        const double a = bValueScale ? P.y - w : P.y, b = bValueScale ? P.y : P.y + w;
        // min and max put the edges in order whichever whisker end has the larger coordinate.
        rect = CVizoRect(std::min(P.x, P1.x), a, std::max(P.x, P1.x), b);
    } else {
        const double a = bValueScale ? P.x - w : P.x, b = bValueScale ? P.x : P.x + w;
        rect = CVizoRect(a, std::min(P.y, P1.y), b, std::max(P.y, P1.y));
    }
    rect.Normalize();
    // A range box whose ends coincide would have no extent along the value axis; one pixel keeps
    // it visible.
    if (pSeries->GetChartType() == CVizoChartSeries::ChartTypeRange && !m_pChart->Is3D()) {
        if (bVertical && rect.Width() == 0) rect.right += 1;
        if (!bVertical && rect.Height() == 0) rect.top -= 1;
    }
    if (bCentre) {
        if (bVertical) {
            rect.top -= w / 2;
            rect.bottom -= w / 2;
        } else {
            rect.left -= w / 2;
            rect.right -= w / 2;
        }
    } else if (!pBox->m_bFixedOffset && n > 1) {
        // The overlap widens the outer boxes on their far sides.
        double grow0 = 0, grow1 = 0;
        // Boxes grow towards their neighbours: the first after itself, the last before itself,
        // those between by half as much on both sides. With n 2, w 40 and s 5, the spans -40 to 0
        // and 0 to 40 become -40 to 5 and -5 to 40, sharing 10 pixels, which is 25 percent of w.
        if (cluster == 0) grow1 = s;
        else if (cluster == n - 1) grow0 = s;
        else grow0 = grow1 = s / 2;
        if (bVertical) {
            rect.top -= grow0;
            rect.bottom += grow1;
        } else {
            rect.left -= grow0;
            rect.right += grow1;
        }
    }
    pPoint->m_rectBounds = rect;
}

void CVizoBoxPlotChartImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries)
{
    auto* pBox = dynamic_cast<CVizoChartBoxPlotSeries*>(pSeries);
    // Without its children (dynamic creation) a box plot has nothing to draw.
    if (pGM == nullptr || m_pChart == nullptr || pBox == nullptr || pBox->GetChildSeriesCount() < 4 || pSeries->GetAxis(0) == nullptr) return;
    const BOOL V = pSeries->GetAxis(0)->IsVertical();
    CVizoChartAnimationScope scope(pGM, pSeries, rectPlot, m_rectClip);
    // The count check above covers these indexes, and AddChildSeries stores no null, so the
    // children are used without further tests.
    CVizoChartSeries* pBoxChild = pBox->GetChildSeries(0);
    CVizoChartSeries* pMean = pBox->GetChildSeries(2);
    CVizoChartSeries* pNotch = pBox->GetChildSeries(3);
    const int last = pSeries->GetLastVisibleIndex();
    for (int i = pSeries->GetFirstVisibleIndex(); i <= last; i++) {
        const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(i);
        const VIZOChartFormatSeries* pFormat = pSeries->GetDataPointFormatEx(i, FALSE);
        if (pPoint == nullptr || pFormat == nullptr) continue;
        // A copy, because it is cut down to the box below while the stored bounds must keep the
        // whisker span for the next drawing.
        CVizoRect R = pPoint->m_rectBounds;
        if (R.left == 0 && R.top == 0 && R.right == 0 && R.bottom == 0) continue;
        const CVizoPoint M = pSeries->GetDataPointScreenPoint(i, 0);
        CVizoPoint B0 = pBoxChild->GetDataPointScreenPoint(i, 0), B1 = pBoxChild->GetDataPointScreenPoint(i, 1);
        CVizoPoint E = pMean->GetDataPointScreenPoint(i, 0);
        const CVizoPoint N0 = pNotch->GetDataPointScreenPoint(i, 0), N1 = pNotch->GetDataPointScreenPoint(i, 1);
        // A price that is no number gives no box rather than a broken one.
        BOOL bFinite = std::isfinite(R.left) && std::isfinite(R.top) && std::isfinite(R.right) && std::isfinite(R.bottom);
        for (const CVizoPoint& p : {M, B0, B1, E, N0, N1}) bFinite = bFinite && std::isfinite(p.x) && std::isfinite(p.y);
        if (!bFinite) continue;
        CVizoPoint A, B, m1, m2;
        double t = 0;
        if (!V) {
            const double cx = (R.left + R.right) / 2;
            // A and B, the outer whisker ends, have to be read before the next lines overwrite the
            // same edges of R with the box values.
            A = CVizoPoint(cx, R.bottom);
            B = CVizoPoint(cx, R.top);
            R.bottom = B0.y;
            R.top = B1.y;
            m1 = CVizoPoint(R.left, M.y);
            m2 = CVizoPoint(R.right, M.y);
            // The children's points lie on the category position, not in this box's slot, so they
            // are moved to the middle of the box.
            B0.x = B1.x = E.x = cx;
            // t is the thickness of the box across the category axis; notch depth and cap length
            // are percentages of it.
            t = R.right - R.left;
        } else {
            const double cy = (R.top + R.bottom) / 2;
            A = CVizoPoint(R.left, cy);
            B = CVizoPoint(R.right, cy);
            R.left = B0.x;
            R.right = B1.x;
            m1 = CVizoPoint(M.x, R.top);
            m2 = CVizoPoint(M.x, R.bottom);
            B0.y = B1.y = E.y = cy;
            t = R.bottom - R.top;
        }
        if (BoxHasValues(pNotch, i) && pBox->m_nNotchPercent > 0) {
            // d is cut from each side. With 25 percent of a thickness of 40 it is 10, and the
            // median line shrinks to the 20 left between the notch tips; at 50 percent the tips
            // meet.
            const double d = pBox->m_nNotchPercent * t / 100;
            CVizoPointsArray pts;
            if (!V) {
                m1.x += d;
                m2.x -= d;
                // The outline starts at the top right, runs down the right side, in to the median
                // between N1 and N0 and out again, then along the bottom and up the left side in
                // mirror image.
                pts.assign({CVizoPoint(R.right, R.top), CVizoPoint(R.right, N1.y), CVizoPoint(R.right - d, M.y), CVizoPoint(R.right, N0.y),
                       CVizoPoint(R.right, R.bottom), CVizoPoint(R.left, R.bottom), CVizoPoint(R.left, N0.y), CVizoPoint(R.left + d, M.y),
                       CVizoPoint(R.left, N1.y), CVizoPoint(R.left, R.top)});
            } else {
                m1.y += d;
                m2.y -= d;
                // The same ten corners with the axes exchanged, so the notches cut into the bottom
                // and top edges.
                pts.assign({CVizoPoint(R.right, R.bottom), CVizoPoint(N1.x, R.bottom), CVizoPoint(M.x, R.bottom - d), CVizoPoint(N0.x, R.bottom),
                       CVizoPoint(R.left, R.bottom), CVizoPoint(R.left, R.top), CVizoPoint(N0.x, R.top), CVizoPoint(M.x, R.top + d),
                       CVizoPoint(N1.x, R.top), CVizoPoint(R.right, R.top)});
            }
            const CVizoPolygonGeometry polygon(pts, TRUE);
            m_pChart->OnDrawSeriesElementGeometry(pGM, polygon, pSeries, i, 8, FALSE, FALSE);
        } else {
            m_pChart->OnDrawSeriesElement(pGM, R, pSeries, i, 8, FALSE, FALSE);
        }
        m_pChart->OnDrawSeriesLine(pGM, m1, m2, pSeries, i);
        // Each whisker stops at the edge of the box, so no line crosses its inside.
        m_pChart->OnDrawSeriesLine(pGM, A, B0, pSeries, i);
        m_pChart->OnDrawSeriesLine(pGM, B1, B, pSeries, i);
        if (pBox->m_nWhiskerCapPercent > 0) {
            // k is the full cap length, half on each side of the whisker: 50 percent of a
            // thickness of 40 gives 20, or 10 each way.
            const double k = pBox->m_nWhiskerCapPercent * t / 100;
            for (const CVizoPoint& end : {A, B}) {
                if (!V) m_pChart->OnDrawSeriesLine(pGM, CVizoPoint(end.x - k / 2, end.y), CVizoPoint(end.x + k / 2, end.y), pSeries, i);
                else m_pChart->OnDrawSeriesLine(pGM, CVizoPoint(end.x, end.y - k / 2), CVizoPoint(end.x, end.y + k / 2), pSeries, i);
            }
        }
        // Drawn last so the marker lies on top of the box and the median line.
        if (BoxHasValues(pMean, i)) m_pChart->OnDrawMarker(pGM, E, *pFormat, pSeries, i, TRUE);
    }
}

void CVizoBoxPlotChartImpl::OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& K, const VIZOChartFormatSeries*, CVizoChartSeries* pSeries,
                                            int nIndex)
{
    if (pGM == nullptr || m_pChart == nullptr || pSeries == nullptr) return;
    auto* pBox = dynamic_cast<CVizoChartBoxPlotSeries*>(pSeries);
    const CVizoChartAxis* pX = pSeries->GetAxis(0);
    // Without a box-plot series or an X axis the settings and direction are unknown, so the key is
    // a plain rectangle.
    if (pBox == nullptr || pX == nullptr) {
        m_pChart->OnDrawSeriesElement(pGM, K, pSeries, nIndex, 8, FALSE, FALSE);
        return;
    }
    const BOOL V = pX->IsVertical();
    const double cx = (K.left + K.right) / 2, cy = (K.top + K.bottom) / 2;
    CVizoRect box = K;
    CVizoPoint m1, m2, w1a, w1b, w2a, w2b;
    double t = 0;
    if (V) {
        // Along the value direction the key is split into a quarter of whisker, half of box and a
        // quarter of whisker: a width of 40 gives 10, 20 and 10. The median goes through the
        // centre.
        const double h = K.Width() / 4;
        box.left = K.left + h;
        box.right = K.right - h;
        m1 = CVizoPoint(cx, K.bottom);
        m2 = CVizoPoint(cx, K.top);
        w1a = CVizoPoint(K.left, cy);
        w1b = CVizoPoint(K.left + h, cy);
        w2a = CVizoPoint(K.right - h, cy);
        w2b = CVizoPoint(K.right, cy);
        t = K.Height();
    } else {
        const double h = K.Height() / 4;
        box.top = K.top + h;
        box.bottom = K.bottom - h;
        m1 = CVizoPoint(K.left, cy);
        m2 = CVizoPoint(K.right, cy);
        w1a = CVizoPoint(cx, K.bottom);
        w1b = CVizoPoint(cx, K.bottom - h);
        w2a = CVizoPoint(cx, K.top + h);
        w2b = CVizoPoint(cx, K.top);
        t = K.Width();
    }
    m_pChart->OnDrawSeriesElement(pGM, box, pSeries, nIndex, 8, FALSE, FALSE);
    m_pChart->OnDrawSeriesLine(pGM, m1, m2, pSeries, nIndex);
    m_pChart->OnDrawSeriesLine(pGM, w1a, w1b, pSeries, nIndex);
    m_pChart->OnDrawSeriesLine(pGM, w2a, w2b, pSeries, nIndex);
    if (pBox->m_nWhiskerCapPercent > 0) {
        const double k = pBox->m_nWhiskerCapPercent * t / 100;
        // w1a and w2b are the outer ends; the other two points touch the box and get no cap.
        for (const CVizoPoint& end : {w1a, w2b}) {
            if (!V) m_pChart->OnDrawSeriesLine(pGM, CVizoPoint(end.x - k / 2, end.y), CVizoPoint(end.x + k / 2, end.y), pSeries, nIndex);
            else m_pChart->OnDrawSeriesLine(pGM, CVizoPoint(end.x, end.y - k / 2), CVizoPoint(end.x, end.y + k / 2), pSeries, nIndex);
        }
    }
}

void CVizoBoxPlotChartImpl::OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& K, CVizoChartLegendCell* pCell)
{
    // The area renderer's key: a filled, outlined rectangle.
    CVizoBaseChartImpl::OnDrawLegendCellKey(pGM, K, pCell);
}
