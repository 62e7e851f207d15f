// Bar renderer: bar rectangles in their cluster slots, pyramid shapes,
// labels inside or outside the bar ends, and the reversed series order of
// horizontal bars.
#include "VizoBarChartImpl.h"

#include "VizoAreaChartImpl.h"
#include "VizoChartAxis.h"
#include "VizoChartBarSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
// Lays out each bar once, in CalcScreenPosition, and keeps the result in the point's m_rectBounds,
// which drawing, markers, error bars and pyramid slices then read. Positions therefore have to be
// recalculated after a change to data, axes or bar settings and before drawing. An all-zero
// rectangle stands for a bar that could not be placed, and drawing skips it. The width and shift
// of a bar follow from the category slot, the number of bars sharing it, the gap and the overlap.
// When the X axis is vertical the bars are horizontal, so most steps come in two mirrored forms.
BOOL BarImplIsStacked(int nType)
{
    return nType == CVizoChartSeries::ChartTypeStacked || nType == CVizoChartSeries::ChartTypeStacked100;
}

// An exact test is enough, because a bar that was not placed keeps the default rectangle it was
// cleared to.
BOOL BarIsZeroRect(const CVizoRect& r)
{
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

// Works on a copy, so the bounds stored in the point stay as they are.
CVizoRect BarNormalised(CVizoRect r)
{
    r.Normalize();
    return r;
}

int BarOverlapPercent(const CVizoChartAxis* pX)
{
    // A missing axis counts as no overlap.
    return pX != nullptr ? pX->m_nBarOverlapPercent : 0;
}

// Stacked and overlapping range bars share one slot per category.
BOOL BarSharesSlot(const CVizoChartSeries* pSeries)
{
    const int nType = pSeries->GetChartType();
    // Only a full 100 percent puts the bars into one slot; at 99 they still stand side by side.
    return (BarImplIsStacked(nType) || nType == CVizoChartSeries::ChartTypeRange) && BarOverlapPercent(pSeries->GetAxis(0)) == 100;
}
} // namespace

IMPLEMENT_DYNCREATE(CVizoBarChartImpl, CVizoBaseChartImpl)

void CVizoBarChartImpl::OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries*,
                                        CVizoChartSeries* pSeries, int nIndex)
{
    CVizoAreaChartImpl::DrawRectangleKey(m_pChart, pGM, rectKey, pSeries, nIndex);
}

void CVizoBarChartImpl::OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell)
{
    CVizoAreaChartImpl::DrawRectangleCellKey(m_pChart, pGM, rectKey, pCell);
}

CVizoRect CVizoBarChartImpl::CalcBarRect(double x, double y, double w, int nIndex, int nCount, double dblBase, BOOL bHorizontal) const
{
    // Centres the whole cluster on the category: with w = 10 and three bars the offsets are -15,
    // -5 and 5, so at x = 100 the bars cover 85 to 95, 95 to 105 and 105 to 115.
    const double o = nIndex * w - nCount * w / 2;
    CVizoRect r = bHorizontal ? CVizoRect(dblBase, y + o, x, y + o + w) : CVizoRect(x + o, dblBase, x + o + w, y);
    r.Normalize();
    return r;
}

// Tells whether the bars of a cluster run in the opposite order. That needs a reversed bar
// category, a vertical X axis that is not itself reversed, and series standing side by side in
// separate slots; range bars never qualify. A cluster size of -1 means that the series' own count
// is used.
BOOL CVizoBarChartImpl::IsReversedBarOrder(CVizoChartSeries* pSeries, int nClusterSize) const
{
    auto* pBar = dynamic_cast<CVizoChartBarSeries*>(pSeries);
    if (m_pChart == nullptr || pBar == nullptr || !pBar->IsVisible()) return FALSE;
    const int nCategory = m_pChart->GetChartCategory();
    if (nCategory != ChartCategoryBarReversed && nCategory != ChartCategoryBar3DReversed) return FALSE;
    const CVizoChartAxis* pX = pBar->GetAxis(0);
    if (pX == nullptr || !pX->IsVertical() || !m_pChart->AreSeriesSideBySide() || BarSharesSlot(pBar)) return FALSE;
    int n = nClusterSize;
    // A bar with its own offset stands outside the cluster, so it counts as a cluster of one,
    // which the final condition accepts only for such bars.
    if (pBar->m_bBarOffset) n = 1;
    else if (n == -1) {
        // A count of 0 means that the clusters have not been counted yet.
        if (pBar->m_nClusterCount == 0) pBar->CountBarClusters();
        n = pBar->m_nClusterCount;
    }
    return !pX->m_bReversed && pBar->GetChartType() != CVizoChartSeries::ChartTypeRange && (n > 1 || (n == 1 && pBar->m_bBarOffset));
}

void CVizoBarChartImpl::CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex)
{
    auto* pBar = dynamic_cast<CVizoChartBarSeries*>(pSeries);
    if (pPoint == nullptr || pBar == nullptr) return;
    // 1. Cleared first: a bar that cannot be placed is not drawn.
    pPoint->m_rectBounds = CVizoRect();
    CVizoChartAxis* pX = pBar->GetAxis(0);
    if (m_pChart == nullptr || m_pChart->GetVisibleSeriesCount() == 0 || pPoint->m_arScreenPoints.empty() || pX == nullptr) return;
    const BOOL b3D = m_pChart->Is3D();
    const BOOL bHorizontal = pX->IsVertical();

    // 2. The category slot.
    double W = pX->GetMajorUnit() != 0 ? pX->GetPixelsPerUnit() / pX->GetMajorUnit() : 0;
    // In interval mode the slot comes from pixels instead of axis units: 120 pixels for 3 values
    // at a ratio of 1 gives 40.
    if (pX->m_bIntervalMode && pX->m_nValuesPerInterval != 0) {
        const CVizoSize& ratio = m_pChart->GetScaleRatio();
        W = pX->m_nIntervalPixels * std::max(ratio.cx, ratio.cy) / pX->m_nValuesPerInterval;
    }
    // An infinite or undefined width would spread into every coordinate, so the bar is left with
    // its cleared bounds.
    if (!std::isfinite(W)) return;

    // 3. The base line: where the X axis crosses the value axis.
    double dblBase = pX->GetCrossPosition(TRUE);
    CVizoPoint base = bHorizontal ? CVizoPoint(dblBase, 0) : CVizoPoint(0, dblBase);
    const int nType = pBar->GetChartType();
    BOOL bStacked = BarImplIsStacked(nType);
    BOOL bRange = nType == CVizoChartSeries::ChartTypeRange;
    // Stacked and range bars start from their second screen point instead of the axis.
    if ((bStacked || bRange) && pPoint->m_arScreenPoints.size() > 1) base = pPoint->m_arScreenPoints[1];

    // 4.-6. Cluster size, bar width and overlap.
    const BOOL bSideBySide = m_pChart->AreSeriesSideBySide();
    if (pBar->m_nClusterCount == 0) pBar->CountBarClusters();
    int n = pBar->m_nClusterCount;
    // In these cases the bar does not share its slot's width with neighbours.
    if (pBar->m_bCustomBarWidth || pBar->m_bBarOffset || !bSideBySide || n < 1) n = 1;
    const double gap = pX->m_nBarGapPercent;
    // The gap is a percentage of one bar's width. With a slot of 100, a gap of 50 and two bars, w
    // = 10000 / 250 = 40: the bars take 80 and the remaining 20 is half a bar.
    double w = W * 100 / (gap + 100.0 * n);
    // At 50 percent overlap and w = 40, s is 10, the amount by which step 10 widens a bar.
    const double s = BarOverlapPercent(pX) / 100.0 * w / 2;
    int nClusterIndex = pBar->m_nClusterIndex;
    // A custom width is a percentage of the slot and ignores the gap: 30 percent of 100 gives 30.
    // Clearing the two flags also takes the bar out of the shared-slot handling below, but base
    // was chosen earlier and keeps its value.
    if (pBar->m_bCustomBarWidth) {
        n = 1;
        nClusterIndex = 0;
        bStacked = bRange = FALSE;
        w = pBar->m_nBarWidthPercent * W / 100;
    }
    const BOOL bShared = (bStacked || bRange) && BarOverlapPercent(pX) == 100;

    // 7. Along the category axis.
    CVizoPoint P = pPoint->m_arScreenPoints[0];
    double shift = 0;
    if (pBar->m_bBarOffset) {
        // With a slot of 100, w = 40 and an offset of 50 percent the shift is -(25 - 20) = -5.
        shift = -(pBar->m_nBarOffsetPercent * (W / 2) / 100 - w / 2);
    } else if (bShared || !bSideBySide) {
        // One bar has the slot to itself, less the gap: a slot of 100 with a gap of 50 gives about
        // 66.7. The shift stays 0 because step 10 does the centring.
        n = 1;
        w = W / (gap / 100 + 1);
    } else {
        int i = nClusterIndex;
        if (bHorizontal && n > 1 && !bRange) {
            const BOOL bReversed = IsReversedBarOrder(pBar, n);
            // The flip works the other way round in 3D: there the order is turned when the bars
            // are not reversed. With three bars, index 0 becomes 2.
            if ((!b3D && bReversed) || (b3D && !bReversed)) i = n - nClusterIndex - 1;
        }
        // Two bars of width 40 get shifts of -40 and 0, so they meet at the category position.
        shift = i * w - n * w / 2;
    }
    if (bHorizontal) P.y += shift;
    else P.x += shift;

    // 8. The rectangle.
    CVizoRect r = bHorizontal ? CVizoRect(std::min(P.x, base.x), P.y, std::max(P.x, base.x), P.y + w)
                              : CVizoRect(P.x, std::min(P.y, base.y), P.x + w, std::max(P.y, base.y));
    r.Normalize();

    // 9. A zero range still shows as a pixel.
    if (!b3D && bRange) {
        if (bHorizontal && r.Width() == 0 && r.left != 0) r.right += 1;
        if (!bHorizontal && r.Height() == 0 && r.bottom != 0) r.top -= 1;
    }

    // 10. Centred on the category, or widened into the neighbours' overlap.
    if ((bShared && !pBar->m_bBarOffset) || !bSideBySide) {
        // The rectangle still begins at the category position here, so it moves back by half its
        // width: 100 to 140 becomes 80 to 120.
        if (bHorizontal) r.SetRect(r.left, r.top - w / 2, r.right, r.bottom - w / 2);
        else r.SetRect(r.left - w / 2, r.top, r.right - w / 2, r.bottom);
    } else if (!pBar->m_bBarOffset && n > 1) {
        // Each bar grows by s in total. With s = 10 a middle bar gets 5 on either side, cluster
        // index 0 gets all 10 on the far side and the last index all 10 on the near side.
        double nearGrow = s / 2, farGrow = s / 2;
        if (nClusterIndex == 0) {
            nearGrow = 0;
            farGrow = s;
        } else if (nClusterIndex == n - 1) {
            nearGrow = s;
            farGrow = 0;
        }
        if (bHorizontal) r.SetRect(r.left, r.top - nearGrow, r.right, r.bottom + farGrow);
        else r.SetRect(r.left - nearGrow, r.top, r.right + farGrow, r.bottom);
    }

    // 11. Inside the plot and off the base line.
    if (!b3D && r.Width() != 0 && r.Height() != 0) {
        CVizoRect plot = BarNormalised(rectPlot);
        CVizoRect clipped;
        clipped.IntersectRect(r, plot);
        r = clipped;
        const CVizoChartValue v = pBar->GetDataPointValue(nIndex, 0);
        // An empty value counts as 0, and neither sign test below then moves an edge.
        const double value = v.IsEmpty() ? 0 : v.GetValue();
        if (bHorizontal) {
            // Only an edge lying exactly on the base line is moved, by one pixel, so the line
            // stays uncovered. An edge that clipping has already moved no longer matches and is
            // left alone.
            if (value > 0 && r.left == base.x) r.left += 1;
            else if (value < 0 && r.right == base.x) r.right -= 1;
        } else {
            if (value > 0 && r.bottom == base.y) r.bottom -= 1;
            else if (value < 0 && r.top == base.y) r.top += 1;
        }
    }
    // Stored last, so every early return above leaves the bounds cleared.
    pPoint->m_rectBounds = r;
}

CVizoPoint CVizoBarChartImpl::GetMarkerPoint(const CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries, int nIndex) const
{
    if (pPoint == nullptr || pSeries == nullptr || pSeries->GetAxis(0) == nullptr) return CVizoPoint();
    const CVizoRect r = BarNormalised(pPoint->m_rectBounds);
    const CVizoChartValue v = pSeries->GetDataPointValue(nIndex, 0);
    // An empty value is treated as positive, so its marker goes to the right or top edge.
    const BOOL bNegative = !v.IsEmpty() && v.GetValue() < 0;
    if (pSeries->GetAxis(0)->IsVertical())
        return CVizoPoint(bNegative ? r.left : r.right, (r.top + r.bottom) / 2, 0);
    return CVizoPoint((r.left + r.right) / 2, bNegative ? r.bottom : r.top, 0);
}

// Keeps the position of pt along the value axis and replaces the other coordinate with the middle
// of the bar, so the error bar stays centred on a bar that was shifted within its cluster. A
// missing point counts as an empty rectangle and gives 0 there.
CVizoPoint CVizoBarChartImpl::GetErrorBarPoint(const CVizoPoint& pt, const CVizoChartSeries* pSeries, int nIndex) const
{
    if (pSeries == nullptr || pSeries->GetAxis(0) == nullptr) return CVizoPoint();
    const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(nIndex);
    const CVizoRect r = pPoint != nullptr ? BarNormalised(pPoint->m_rectBounds) : CVizoRect();
    if (pSeries->GetAxis(0)->IsVertical()) return CVizoPoint(pt.x, (r.top + r.bottom) / 2, 0);
    return CVizoPoint((r.left + r.right) / 2, pt.y, 0);
}

void CVizoBarChartImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries)
{
    auto* pBar = dynamic_cast<CVizoChartBarSeries*>(pSeries);
    if (m_pChart == nullptr || pSeries == nullptr || pGM == nullptr) return;
    CVizoChartAxis* pX = pSeries->GetAxis(0);
    CVizoChartAxis* pY = pSeries->GetAxis(1);
    if (pX == nullptr || pY == nullptr) return;
    CVizoChartAnimationScope scope(pGM, pSeries, rectPlot, m_rectClip);
    // A series that is not a bar series is drawn with plain rectangles.
    const int nShape = pBar != nullptr ? pBar->GetBarShape(TRUE) : 0;

    // Shapes 1 and 2 scale their slices by the value range on the axis.
    double dblBase = 0, dblLow = 0, dblHigh = 0;
    if (nShape != 0) {
        // FALSE asks for the crossing as an axis value, to be compared with the data and converted
        // by ValueToScreen below; CalcScreenPosition passes TRUE and uses the result as a screen
        // position.
        const double base = pX->GetCrossPosition(FALSE);
        const CVizoChartValue lo = pSeries->GetMinValue(0), hi = pSeries->GetMaxValue(0);
        double vLow = lo.IsEmpty() ? base : lo.GetValue(), vHigh = hi.IsEmpty() ? base : hi.GetValue();
        // Shape 2 and stacked bars widen the range over the other visible series on the same value
        // axis, so that all of them are scaled alike.
        if (nShape == 2 || BarImplIsStacked(pSeries->GetChartType())) {
            const int count = m_pChart->GetSeriesCount(TRUE);
            for (int i = 0; i < count; i++) {
                const CVizoChartSeries* pOther = m_pChart->GetSeriesAt(i);
                if (pOther == nullptr || pOther == pSeries || !pOther->IsVisible() || pOther->GetAxis(1) != pY) continue;
                const CVizoChartValue olo = pOther->GetMinValue(0), ohi = pOther->GetMaxValue(0);
                if (!olo.IsEmpty()) vLow = std::min(vLow, olo.GetValue());
                if (!ohi.IsEmpty()) vHigh = std::max(vHigh, ohi.GetValue());
            }
        }
        dblBase = pY->ValueToScreen(base);
        dblLow = pY->ValueToScreen(vLow);
        dblHigh = pY->ValueToScreen(vHigh);
        if (pY->m_bReversed) std::swap(dblLow, dblHigh);
    }
    for (int i = pSeries->GetFirstVisibleIndex(); i <= pSeries->GetLastVisibleIndex(); i++) {
        const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(i);
        if (pPoint == nullptr || BarIsZeroRect(pPoint->m_rectBounds)) continue;
        if (nShape == 0) m_pChart->OnDrawSeriesElement(pGM, BarNormalised(pPoint->m_rectBounds), pSeries, i, 8, FALSE, FALSE);
        else DrawPyramidSlice(pGM, pSeries, i, nShape, dblBase, dblLow, dblHigh);
    }
}

// Draws one bar as a slice that narrows away from the base line. F is the base line on the screen;
// e and d are the insets from each side at the base end and at the far end.
void CVizoBarChartImpl::DrawPyramidSlice(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndex, int nShape, double F, double dblLow,
                                         double dblHigh)
{
    const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(nIndex);
    const CVizoChartAxis* pX = pSeries->GetAxis(0);
    const CVizoChartAxis* pY = pSeries->GetAxis(1);
    CVizoRect r = BarNormalised(pPoint->m_rectBounds);
    const BOOL bHorizontal = pX->IsVertical();
    const CVizoChartValue v = pSeries->GetDataPointValue(nIndex, 0);
    const double value = v.IsEmpty() ? 0 : v.GetValue();
    // A reversed value axis turns the direction round, so a negative value on such an axis is
    // handled like a positive one on a normal axis.
    const BOOL bNegative = (value < 0) != (pY->m_bReversed != FALSE);
    // The base end and far end along the value axis (screen y grows down).
    double baseEnd, farEnd;
    if (bHorizontal) {
        baseEnd = bNegative ? r.right : r.left;
        farEnd = bNegative ? r.left : r.right;
    } else {
        baseEnd = bNegative ? r.top : r.bottom;
        farEnd = bNegative ? r.bottom : r.top;
    }
    // E is half the bar's thickness, the inset at which both sides meet in a point. A bar without
    // thickness has nothing to draw.
    const double E = (bHorizontal ? r.Height() : r.Width()) / 2;
    if (E == 0) return;
    // A stacked pyramid spans its whole stack.
    double extreme = bNegative != bHorizontal ? dblLow : dblHigh;
    if (BarImplIsStacked(pSeries->GetChartType()) && nShape == 1 && m_pChart != nullptr) {
        CVizoRect stack = r;
        const int count = m_pChart->GetSeriesCount(TRUE);
        for (int i = 0; i < count; i++) {
            const CVizoChartSeries* pOther = m_pChart->GetSeriesAt(i);
            if (pOther == nullptr || !pOther->IsVisible() || !BarImplIsStacked(pOther->GetChartType()) || pOther->m_nGroupID != pSeries->m_nGroupID ||
                pOther->GetAxis(1) != pY)
                continue;
            const CVizoChartDataPoint* pAt = pOther->GetDataPointAt(nIndex);
            if (pAt == nullptr || BarIsZeroRect(pAt->m_rectBounds)) continue;
            const CVizoRect o = BarNormalised(pAt->m_rectBounds);
            // Grows to cover every visible stacked series of the same group and value axis at this
            // index, so the slices of one stack share a common tip.
            stack.SetRect(std::min(stack.left, o.left), std::min(stack.top, o.top), std::max(stack.right, o.right),
                          std::max(stack.bottom, o.bottom));
        }
        if (bHorizontal) extreme = bNegative ? stack.left : stack.right;
        else extreme = bNegative ? stack.bottom : stack.top;
    }
    // The default is a whole pyramid: full thickness at the base and a point at the far end.
    double e = 0, d = E;
    if (nShape == 2 || BarImplIsStacked(pSeries->GetChartType())) {
        // The insets grow in proportion to the distance from the base line. With E = 20 and G =
        // 100, a slice from 30 to 60 pixels away gets e = 6 and d = 12, so it is 28 thick at one
        // end and 16 at the other. The cap at E keeps the sides from crossing, and a G of 0 must
        // not reach the division.
        const double G = std::fabs(extreme - F);
        if (G == 0) return;
        e = std::min(E, std::fabs(baseEnd - F) * E / G);
        d = std::min(E, std::fabs(farEnd - F) * E / G);
    }
    CVizoPointsArray pts;
    if (bHorizontal) {
        pts.push_back(CVizoPoint(baseEnd, r.top + e));
        pts.push_back(CVizoPoint(baseEnd, r.bottom - e));
        pts.push_back(CVizoPoint(farEnd, r.bottom - d));
        // When d equals E the two far corners are the same point, so the shape is a triangle and
        // this corner is left out.
        if (d != E) pts.push_back(CVizoPoint(farEnd, r.top + d));
    } else {
        pts.push_back(CVizoPoint(r.left + e, baseEnd));
        pts.push_back(CVizoPoint(r.right - e, baseEnd));
        pts.push_back(CVizoPoint(r.right - d, farEnd));
        if (d != E) pts.push_back(CVizoPoint(r.left + d, farEnd));
    }
    m_pChart->OnDrawSeriesElementGeometry(pGM, CVizoPolygonGeometry(pts, TRUE), pSeries, nIndex, 8, FALSE, FALSE);
}

void CVizoBarChartImpl::CalcDataLabelRect(CVizoGraphicsManager* pGM, CVizoChartDataPoint* pPoint, const CVizoRect& rectClip,
                                          CVizoChartSeries* pSeries, int nIndex)
{
    if (pPoint == nullptr || pSeries == nullptr || pPoint->m_arScreenPoints.empty()) return;
    DataLabelInfo info;
    // Fills in the label's size, bounds, anchor and format; when it fails, the label is not
    // placed.
    if (!PrepareDataLabel(pGM, rectClip, pPoint, pSeries, nIndex, info)) return;
    const CVizoChartAxis* pX = pSeries->GetAxis(0);
    if (pX == nullptr) return;
    const BOOL b3D = m_pChart != nullptr && m_pChart->Is3D();
    const BOOL bHorizontal = pX->IsVertical();
    const CVizoRect R = BarNormalised(info.bounds);
    const double w = info.size.cx, h = info.size.cy;
    const double cx = (R.left + R.right) / 2, cy = (R.top + R.bottom) / 2;
    double d = pSeries->GetDataLabelDistance(nIndex);
    const CVizoPoint marker = info.anchor;
    const BOOL bNonZero = bHorizontal ? R.Width() != 0 : R.Height() != 0;
    // The direction is read from the end of the bar at which the marker sits, not from the value.
    // A bar without length has no such end and counts as positive.
    const BOOL bNegative = bNonZero && (bHorizontal ? marker.x == R.left : marker.y == R.bottom);

    int nPosition = info.pFormat->m_dataLabelFormat.m_settings.m_nPosition;
    // Position 0 means automatic: stacked bars get the centre in 3D and the inside of the base end
    // in 2D, all others the outside of the value end.
    if (nPosition == 0) nPosition = BarImplIsStacked(pSeries->GetChartType()) ? (b3D ? 1 : 3) : 4;
    // Horizontal 3D bars have their labels centred whatever was chosen.
    if (b3D && bHorizontal) nPosition = 1;
    // Inside the bar the distance is a percentage of half its length: for a bar 80 long, 50
    // becomes 20 pixels.
    if (nPosition == 2 || nPosition == 3) d = (bHorizontal ? R.Width() : R.Height()) * d / 200;

    CVizoRect label;
    CVizoPoint anchor = marker;
    const auto centredAt = [&](double x, double y) { return CVizoRect(x - w / 2, y - h / 2, x + w / 2, y + h / 2); };
    switch (nPosition) {
    case 1:
        label = centredAt(cx, cy);
        anchor = CVizoPoint(cx, cy);
        break;
    case 2:
    case 3: {
        // Inside the bar: at its value end (2) or its base end (3).
        const BOOL bAtLowEdge = (nPosition == 2) == bNegative;
        if (bHorizontal) {
            const double left = bAtLowEdge ? R.left + d : R.right - d - w;
            label = CVizoRect(left, cy - h / 2, left + w, cy + h / 2);
        } else {
            // For a positive bar from 100 down to 180, a label 12 high and d = 20, position 2 puts
            // the top at 120 and position 3 at 180 - 20 - 12 = 148.
            const double top = bAtLowEdge ? R.bottom - d - h : R.top + d;
            label = CVizoRect(cx - w / 2, top, cx + w / 2, top + h);
        }
        KeepRectInside(R, label, !bHorizontal, bHorizontal);
        // Read after KeepRectInside, which may have moved the label.
        anchor = label.CenterPoint();
        break;
    }
    case 4:
        // Outside the bar, beyond its value end: left of or below a negative bar, right of or
        // above a positive one. The anchor stays at the marker.
        if (bHorizontal) {
            const double left = bNegative ? R.left - d - w : R.right + d;
            label = CVizoRect(left, cy - h / 2, left + w, cy + h / 2);
        } else {
            const double top = bNegative ? R.bottom + d : R.top - d - h;
            label = CVizoRect(cx - w / 2, top, cx + w / 2, top + h);
        }
        break;
    default:
        // Any other position is left to the general placement around the marker. The return
        // matters, because label is still empty and must not reach the call below.
        PlaceDataLabelAt(pPoint, pSeries, marker, info.size, FALSE);
        return;
    }
    PlaceDataLabel(pPoint, pSeries, label, anchor);
}
