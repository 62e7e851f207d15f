// Series screen points: the index window the X axis shows, the positions of
// those points for simple, stacked, 100% stacked and range series, the
// stacking sums and the data point hit test.
#include "VizoBaseChartImpl.h"
#include "VizoChartAdvancedFormula.h"
#include "VizoChartAxis.h"
#include "VizoChartHitInfo.h"
#include "VizoChartBaseFormula.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoAreaChart3DImpl.h"
#include "VizoAreaChartImpl.h"
#include "VizoBarChart3DImpl.h"
#include "VizoBarChartImpl.h"
#include "VizoBoxPlotChartImpl.h"
#include "VizoBubbleChartImpl.h"
#include "VizoDoughnutChartImpl.h"
#include "VizoFunnelChartImpl.h"
#include "VizoHistogramChartImpl.h"
#include "VizoLineChart3DImpl.h"
#include "VizoLineChartImpl.h"
#include "VizoLongDataChartImpl.h"
#include "VizoPieChartImpl.h"
#include "VizoPolarChartImpl.h"
#include "VizoPyramidChartImpl.h"
#include "VizoSurfaceChart3DImpl.h"
#include "VizoTorusChartImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Truncates a displayed value to an index without overflowing on huge or
// non-finite views.
int ClampedIndex(double value)
{
    // The negated test also catches NaN, for which every comparison is false. NaN, zero and
    // negative values all give index 0.
    if (!(value > 0)) return 0;
    // Casting a double beyond the range of int is undefined, so large values and infinity stop at
    // the largest int. Smaller ones lose their fraction: 7.9 gives 7.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// These categories stack positive and negative values apart in OnCalcScreenPoints, each sign
// growing away from zero on its own side.
BOOL IsBarCategory(int nCategory)
{
    switch (nCategory) {
    case ChartCategoryColumn: case ChartCategoryBar: case ChartCategoryHistogram: case ChartCategoryColumn3D:
    case ChartCategoryBar3D: case ChartCategoryBoxPlot: case ChartCategoryBarReversed: case ChartCategoryBar3DReversed:
        return TRUE;
    default:
        return FALSE;
    }
}

// In a 100% stack these categories have no band to fill, so OnCalcScreenPoints gives their bottom
// the same value as their top.
BOOL IsLineCategory(int nCategory)
{
    return nCategory == ChartCategoryLine || nCategory == ChartCategoryLine3D || nCategory == ChartCategoryLongData ||
           nCategory == ChartCategoryHistoricalLine;
}

double Clamp100(double v) { return std::clamp(v, -100.0, 100.0); }

} // namespace

// Gives the zero-based index at which the loops over visible points start. Outside the two special
// modes a displayed minimum of 5.3 gives floor(5.3) - 2 = 3, and a minimum below 2 ends at 0
// because ClampedIndex never goes negative.
int CVizoChartSeries::GetFirstVisibleIndex() const
{
    if (m_pXAxis == nullptr) return 0;
    const double dblMin = m_pXAxis->GetMinDisplayedValue();
    // With a fixed major step no margin is added: a displayed minimum of 5 gives index 4.
    if (m_pXAxis->IsIndexMode() && m_pXAxis->m_bFixedMajorStep) return ClampedIndex(dblMin - 1);
    // On a value scale a point's index does not tell where it lies, so the window must start at
    // the first point.
    if (m_pXAxis->IsValueScale()) return 0;
    // Two points before the view so lines enter from the edge.
    return ClampedIndex(std::floor(dblMin) - 2);
}

// With no data points the result is -1, which is below any first index, so loops from the first to
// the last visible index do not run.
int CVizoChartSeries::GetLastVisibleIndex() const
{
    const int nLast = GetDataPointCount() - 1;
    if (m_pXAxis == nullptr) return nLast;
    const double dblMax = m_pXAxis->GetMaxDisplayedValue();
    // ClampedIndex would turn NaN into 0 and cut the window down to the first point, so an
    // undefined maximum shows all points instead.
    if (std::isnan(dblMax)) return nLast;
    if (m_pXAxis->IsIndexMode() && m_pXAxis->m_bFixedMajorStep) return std::min(nLast, ClampedIndex(dblMax));
    if (m_pXAxis->IsValueScale()) return nLast;
    // An advanced formula's points end where the view ends.
    const double dblExtra = dynamic_cast<const CVizoChartAdvancedFormula*>(m_pFormula) != nullptr ? 0 : 2;
    // A displayed maximum of 10.7 gives 10 + 2 = 12, or 10 with an advanced formula, and never
    // more than the last point's index.
    return std::min(nLast, ClampedIndex(std::floor(dblMax) + dblExtra));
}

// A missing point gives an empty value, which the stacking sums skip, so stacked series may differ
// in length.
CVizoChartValue CVizoChartSeries::GetDataPointAnimatedValue(int nIndex, int nComponent) const
{
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == nullptr) return CVizoChartValue();
    return pPoint->GetComponentValue(nComponent);
}

// One point with a non-empty animated value is enough. When nothing animates the scan covers the
// whole series, and the stacking sums repeat it for each stacked series at each index, so it has
// to stay cheap.
BOOL CVizoChartSeries::IsAnimating() const
{
    for (const CVizoChartDataPoint* pPoint : m_arDataPoints)
        if (pPoint != nullptr && !pPoint->m_arAnimatedValues.IsAllEmpty()) return TRUE;
    return FALSE;
}

// Without a chart the result is a default point with bEmpty FALSE, so bEmpty does not reveal that
// case. The callers here check m_pChart beforehand.
CVizoPoint CVizoChartSeries::ScreenPointFromValues(const CVizoChartValueArray& values, int nIndex, BOOL& bEmpty) const
{
    bEmpty = FALSE;
    if (m_pChart == nullptr) return CVizoPoint();
    return m_pChart->ScreenPointFromValues(values, nIndex, bEmpty, this);
}

// Slots are made on demand. Writing slot 1 first also creates slot 0 with a default point, and
// from then on IsDataPointScreenEmpty reports the point as present.
void CVizoChartSeries::SetDataPointScreenPoint(int nIndex, int nScreenPointIndex, const CVizoPoint& pt)
{
    if (nScreenPointIndex < 0 || IsValueArrayStorage()) return;
    CVizoChartDataPoint* pPoint = PointSlot(nIndex);
    if (pPoint == nullptr) return;
    if (pPoint->m_arScreenPoints.size() <= static_cast<size_t>(nScreenPointIndex))
        pPoint->m_arScreenPoints.resize(static_cast<size_t>(nScreenPointIndex) + 1);
    pPoint->m_arScreenPoints[static_cast<size_t>(nScreenPointIndex)] = pt;
}

void CVizoChartSeries::ClearDataPointScreenPoints(int nIndex)
{
    if (IsValueArrayStorage()) return;
    if (CVizoChartDataPoint* pPoint = PointSlot(nIndex)) pPoint->m_arScreenPoints.clear();
}

// Slot meaning depends on the chart type: stacked points keep the top in slot 0 and the bottom in
// slot 1, range points the lower end in 0 and the upper in 1, others slot 0 alone. A missing slot
// gives a default point, which looks like a real position, so use IsDataPointScreenEmpty to tell
// them apart.
CVizoPoint CVizoChartSeries::GetDataPointScreenPoint(int nIndex, int nScreenPointIndex) const
{
    if (IsValueArrayStorage()) {
        // Converted on demand: no screen points are stored for plain arrays.
        if (m_pChart == nullptr || nIndex < m_nFirstStoredIndex || nScreenPointIndex < 0) return CVizoPoint();
        const CVizoChartDataPoint* pScratch = GetDataPointAt(nIndex);
        if (pScratch == nullptr) return CVizoPoint();
        // The values go into a local array, so the steps below do not depend on what pScratch
        // holds after the conversion.
        const CVizoChartValueArray values = pScratch->m_arValues;
        BOOL bEmpty = FALSE;
        CVizoPoint pt = ScreenPointFromValues(values, nIndex, bEmpty);
        // Slot 1 is the upper end, component 0 plus component 3: with 10 and 5 it lies where the Y
        // axis puts 15. Only the coordinate along the Y axis is replaced, so both ends share the
        // other one.
        if (nScreenPointIndex == 1 && !m_arY1Values.empty() && m_pYAxis != nullptr && !bEmpty) {
            const double v = m_pYAxis->ValueToScreen(values.GetValue(3).GetValue() + values.GetValue(0).GetValue());
            (m_pYAxis->IsVertical() ? pt.y : pt.x) = v;
        }
        return pt;
    }
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == nullptr || nScreenPointIndex < 0 || static_cast<size_t>(nScreenPointIndex) >= pPoint->m_arScreenPoints.size())
        return CVizoPoint();
    return pPoint->m_arScreenPoints[static_cast<size_t>(nScreenPointIndex)];
}

// Sums one index over the visible stacked series of the same group and Y axis. The first three
// results cover the series before this one, while dblTotal adds the magnitudes of all, this one
// included. If 10 and -4 come before this series' 6 and a 5 follows, dblBefore is 6, dblPositive
// 10, dblNegative -4 and dblTotal 25.
void CVizoChartSeries::GetStackedSums(int nIndex, double& dblBefore, double& dblPositive, double& dblNegative, double& dblTotal,
                                      BOOL bAnimated) const
{
    dblBefore = dblPositive = dblNegative = dblTotal = 0;
    if (m_pChart == nullptr) return;
    const BOOL bArea3D = m_nCategory == ChartCategoryArea3D;
    BOOL bBefore = TRUE;
    const int nCount = m_pChart->GetSeriesCount(TRUE);
    for (int i = 0; i < nCount; i++) {
        const CVizoChartSeries* pSeries = m_pChart->GetSeriesAt(i);
        // Has to come before the skip tests: a hidden series must still end the part that counts
        // as before it.
        if (pSeries == this) bBefore = FALSE;
        if (pSeries == nullptr || !pSeries->IsVisible() || pSeries->m_nGroupID != m_nGroupID) continue;
        if (pSeries->m_nChartType != ChartTypeStacked && pSeries->m_nChartType != ChartTypeStacked100) continue;
        if (!pSeries->IsPlottedOnAxis(m_pYAxis)) continue;
        // The choice is made per series, so animating series can be summed together with resting
        // ones.
        const CVizoChartValue value = bAnimated && pSeries->IsAnimating() ? pSeries->GetDataPointAnimatedValue(nIndex, 0)
                                                                          : pSeries->GetDataPointValue(nIndex, 0);
        if (value.IsEmpty()) continue;
        double v = value.GetValue();
        // A 3D area takes values by magnitude. OnCalcScreenPoints does the same to the point's own
        // value, and the two must agree or the layers would not meet.
        if (bArea3D && v < 0) v = -v;
        if (bBefore && pSeries != this) {
            dblBefore += v;
            (v >= 0 ? dblPositive : dblNegative) += v;
        }
        // Magnitudes keep values of opposite sign from cancelling in the divisor for percentages:
        // 10 and -10 give 20, not 0.
        dblTotal += std::fabs(v);
    }
}

// Applies the same filters as GetStackedSums but leaves out this series' own value and gives no
// total. For a plain stack with 10 and -4 below, dblSum is 6, dblPositive 10 and dblNegative -4. A
// change to which series take part in a stack has to be made in both methods.
void CVizoChartSeries::GetStackedSumsOfOthers(int nIndex, double& dblSum, double& dblPositive, double& dblNegative, BOOL bAnimated) const
{
    dblSum = dblPositive = dblNegative = 0;
    if (m_pChart == nullptr) return;
    const BOOL bArea3D = m_nCategory == ChartCategoryArea3D;
    const int nCount = m_pChart->GetSeriesCount(TRUE);
    for (int i = 0; i < nCount; i++) {
        const CVizoChartSeries* pSeries = m_pChart->GetSeriesAt(i);
        if (pSeries == this) {
            // A plain stack rests on the series below it only.
            if (m_nChartType == ChartTypeStacked) break;
            // For other chart types this series skips itself and the sum goes on with the series
            // after it.
            continue;
        }
        if (pSeries == nullptr || !pSeries->IsVisible() || pSeries->m_nGroupID != m_nGroupID) continue;
        if (pSeries->m_nChartType != ChartTypeStacked && pSeries->m_nChartType != ChartTypeStacked100) continue;
        if (!pSeries->IsPlottedOnAxis(m_pYAxis)) continue;
        const CVizoChartValue value = bAnimated && pSeries->IsAnimating() ? pSeries->GetDataPointAnimatedValue(nIndex, 0)
                                                                          : pSeries->GetDataPointValue(nIndex, 0);
        if (value.IsEmpty()) continue;
        double v = value.GetValue();
        if (bArea3D && v < 0) v = -v;
        dblSum += v;
        (v >= 0 ? dblPositive : dblNegative) += v;
    }
}

// Rebuilds the screen points of the visible index window from the animated or stored values.
// Points outside the window keep what they had. Plain value arrays are left out because
// GetDataPointScreenPoint converts those on request.
void CVizoChartSeries::OnCalcScreenPoints(CVizoGraphicsManager* /*pGM*/, const CVizoRect& /*rect*/)
{
    if (m_pChart == nullptr || IsValueArrayStorage()) return;
    // Must run before the window is computed, since GetLastVisibleIndex depends on the number of
    // points the formula leaves.
    if (m_pFormula != nullptr) m_pFormula->GeneratePoints();
    // A formula's own curve is its points; the series' points are not drawn.
    if (HasOwnCurve()) return;
    const int nFirst = GetFirstVisibleIndex();
    const int nLast = GetLastVisibleIndex();
    const BOOL bArea3D = m_nCategory == ChartCategoryArea3D;
    const BOOL bBar = IsBarCategory(m_nCategory);
    const BOOL bLine = IsLineCategory(m_nCategory);

    for (int i = nFirst; i <= nLast; i++) {
        CVizoChartDataPoint* pPoint = PointSlot(i);
        // Clearing comes first so that each later skip leaves the point without screen points,
        // which IsDataPointScreenEmpty then reports as empty.
        if (pPoint != nullptr) pPoint->m_arScreenPoints.clear();
        if (pPoint == nullptr) continue;
        const BOOL bAnimatedSet = !pPoint->m_arAnimatedValues.IsAllEmpty();
        // A working copy, because the stacked case overwrites component 0. One non-empty animated
        // value is enough to use the animated set as a whole; components are not mixed with the
        // stored ones.
        CVizoChartValueArray values = bAnimatedSet ? pPoint->m_arAnimatedValues : pPoint->m_arValues;
        BOOL bEmpty = FALSE;

        switch (m_nChartType) {
        case ChartTypeStacked:
        case ChartTypeStacked100: {
            CVizoChartValue y = values.GetValue(0);
            // An empty value is left out unless m_nEmptyValueMode is 0, where it counts as zero
            // and still gets a place on the stack.
            if (y.IsEmpty() && m_nEmptyValueMode != 0) continue;
            double dblY = y.IsEmpty() ? 0 : y.GetValue();
            if (bArea3D && dblY < 0) dblY = -dblY;
            double dblBottom = 0;
            double dblTop = 0;
            if (m_nChartType == ChartTypeStacked) {
                double dblSum = 0, dblPositive = 0, dblNegative = 0;
                // Animated sums are asked for, so this point moves along with the series it rests
                // on.
                GetStackedSumsOfOthers(i, dblSum, dblPositive, dblNegative, TRUE);
                // A bar starts from the sum of its own sign, other shapes from the net sum. Over
                // 10 and -4, a bar of -3 runs from -4 to -7, while an area of -3 runs from 6 to 3.
                const double dblBase = bBar ? (dblY < 0 ? dblNegative : dblPositive) : dblSum;
                dblBottom = dblBase;
                dblTop = dblY + dblBase;
            } else {
                double dblBefore = 0, dblPositive = 0, dblNegative = 0, dblTotal = 0;
                GetStackedSums(i, dblBefore, dblPositive, dblNegative, dblTotal, FALSE);
                // When all values are zero or empty there is nothing to divide by, and both ends
                // stay at 0.
                if (dblTotal > 0) {
                    // Each end is a share of the total magnitude. With 30 before, a value of 20
                    // and a total of 80, an area runs from 37.5 to 62.5, while a line has both
                    // ends at 62.5. Clamp100 keeps the results within -100 and 100.
                    dblBottom = bBar ? (dblY < 0 ? dblNegative * 100 / std::fabs(dblTotal) : dblPositive * 100 / dblTotal)
                                     : (bLine ? (dblY + dblBefore) * 100 / dblTotal : dblBefore * 100 / dblTotal);
                    dblBottom = Clamp100(dblBottom);
                    dblTop = bBar ? (dblY < 0 ? (dblY + dblNegative) * 100 / std::fabs(dblTotal) : (dblY + dblPositive) * 100 / dblTotal)
                                  : (dblY + dblBefore) * 100 / dblTotal;
                    dblTop = Clamp100(dblTop);
                }
            }
            // Component 0 is replaced by the bottom and then by the top while the other components
            // stay, so both conversions start from the same X.
            values.SetValue(0, CVizoChartValue(dblBottom));
            const CVizoPoint ptBottom = ScreenPointFromValues(values, i, bEmpty);
            values.SetValue(0, CVizoChartValue(dblTop));
            const CVizoPoint ptTop = ScreenPointFromValues(values, i, bEmpty);
            SetDataPointScreenPoint(i, 0, ptTop);
            SetDataPointScreenPoint(i, 1, ptBottom);
            break;
        }
        case ChartTypeRange: {
            if (values.IsAllEmpty()) continue;
            const CVizoChartValue y = values.GetValue(0);
            const CVizoChartValue x = values.GetValue(1);
            const CVizoChartValue y1 = values.GetValue(3);
            // The extent is component 3, or component 1 when that is empty, or else 0. With a Y of
            // 10 and an extent of 5 the range runs from 10 to 15.
            double dblExtent = y1.IsEmpty() ? (x.IsEmpty() ? 0 : x.GetValue()) : y1.GetValue();
            if (bArea3D && dblExtent < 0) dblExtent = -dblExtent;
            const double dblY = y.IsEmpty() ? 0 : y.GetValue();
            // Fresh arrays carry just the Y and X components, so the extent itself does not reach
            // the conversion.
            CVizoChartValueArray upper;
            upper.SetValue(0, CVizoChartValue(dblY + dblExtent));
            upper.SetValue(1, x);
            const CVizoPoint ptUpper = ScreenPointFromValues(upper, i, bEmpty);
            CVizoChartValueArray lower;
            lower.SetValue(0, y);
            lower.SetValue(1, x);
            const CVizoPoint ptLower = ScreenPointFromValues(lower, i, bEmpty);
            // The order is the reverse of the stacked case: the lower end goes first.
            SetDataPointScreenPoint(i, 0, ptLower);
            SetDataPointScreenPoint(i, 1, ptUpper);
            break;
        }
        default: {
            const CVizoPoint pt = ScreenPointFromValues(values, i, bEmpty);
            // No slot is stored for an empty result, so the point counts as empty on screen.
            if (!bEmpty) SetDataPointScreenPoint(i, 0, pt);
            break;
        }
        }
    }
}

// Looks for the topmost visible point under pt. pHitInfo may be null and is filled only on a hit,
// with the series index in m_nIndex1 and the point index in m_nIndex2.
BOOL CVizoChartSeries::HitTest(const CVizoPoint& pt, VIZOChartHitInfo* pHitInfo) const
{
    if (m_pChart == nullptr || m_pXAxis == nullptr || m_pYAxis == nullptr) return FALSE;
    // A position outside the plot rectangle is turned away before any point is tested.
    if (!GetAxesRect().PtInRect(pt)) return FALSE;
    // The last drawn point lies on top.
    for (int i = GetLastVisibleIndex(); i >= GetFirstVisibleIndex(); i--) {
        if (HitTestDataPoint(pt, i)) {
            if (pHitInfo != nullptr) {
                pHitInfo->m_nHitType = VIZOChartHitInfo::HitDataPoint;
                pHitInfo->m_nIndex1 = m_pChart->FindSeriesIndex(this);
                pHitInfo->m_nIndex2 = i;
            }
            return TRUE;
        }
    }
    return FALSE;
}

// Being const, it cannot create the renderer, so nothing is hit until GetRenderer or SetRenderer
// has supplied one.
BOOL CVizoChartSeries::HitTestDataPoint(const CVizoPoint& pt, int nIndex) const
{
    return m_pRenderer != nullptr && m_pRenderer->HitTestDataPoint(pt, this, nIndex);
}

// The series owns its renderer and deletes the previous one. Passing the current one does nothing,
// as it would otherwise be deleted while still in use. Null makes the next GetRenderer call build
// a new one.
void CVizoChartSeries::SetRenderer(CVizoBaseChartImpl* pRenderer)
{
    if (pRenderer == m_pRenderer) return;
    delete m_pRenderer;
    m_pRenderer = pRenderer;
}

// For plain arrays the index is checked before the array is read, and a value equal to
// m_dblEmptyValue counts as empty only while m_nEmptyValueMode is not 0. Other storage is empty
// until a screen point has been set.
BOOL CVizoChartSeries::IsDataPointScreenEmpty(int nIndex) const
{
    // Plain arrays store no screen points; stock records make theirs on request.
    if (IsValueArrayStorage() && !m_arYValues.empty())
        return nIndex < 0 || nIndex >= GetDataPointCount() || nIndex < m_nFirstStoredIndex ||
               (m_arYValues[static_cast<size_t>(nIndex)] == m_dblEmptyValue && m_nEmptyValueMode != 0);
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
    return pPoint == nullptr || pPoint->m_arScreenPoints.empty();
}

CVizoRect CVizoChartSeries::GetAxesRect() const
{
    if (m_pXAxis == nullptr || m_pYAxis == nullptr) return CVizoRect();
    // The X axis' plot rectangle (a secondary Y axis' for split value axes):
    // the span of the axis lines misses a chart without axes, whose lines
    // are never laid out.
    CVizoRect rect;
    (m_pYAxis->GetAxisID() >= 11 ? m_pYAxis : m_pXAxis)->GetPlotRect(rect);
    return rect;
}

// Each call makes a new object that the caller must own; GetRenderer keeps it in m_pRenderer.
CVizoBaseChartImpl* CVizoChartSeries::CreateRenderer()
{
    CVizoChartVisualObject* c = m_pChart;
    switch (m_nCategory) {
    case ChartCategoryPie: return new CVizoPieChartImpl(c, FALSE);
    case ChartCategoryPie3D: return new CVizoPieChartImpl(c, TRUE);
    case ChartCategoryPyramid: return new CVizoPyramidChartImpl(c, FALSE);
    case ChartCategoryPyramid3D: return new CVizoPyramidChartImpl(c, TRUE);
    case ChartCategoryFunnel: return new CVizoFunnelChartImpl(c, FALSE);
    case ChartCategoryFunnel3D: return new CVizoFunnelChartImpl(c, TRUE);
    case ChartCategoryColumn: case ChartCategoryBar: case ChartCategoryBarReversed: return new CVizoBarChartImpl(c);
    case ChartCategoryHistogram: return new CVizoHistogramChartImpl(c);
    case ChartCategoryArea: return new CVizoAreaChartImpl(c);
    case ChartCategoryBubble: return new CVizoBubbleChartImpl(c);
    case ChartCategoryLongData: case ChartCategoryHistoricalLine: return new CVizoLongDataChartImpl(c);
    case ChartCategoryPolar: return new CVizoPolarChartImpl(c);
    // The first flag selects the 3D form and the second the nested one.
    case ChartCategoryDoughnut: return new CVizoDoughnutChartImpl(c, FALSE, FALSE);
    case ChartCategoryDoughnut3D: return new CVizoDoughnutChartImpl(c, TRUE, FALSE);
    case ChartCategoryDoughnutNested: return new CVizoDoughnutChartImpl(c, FALSE, TRUE);
    case ChartCategoryTorus3D: return new CVizoTorusChartImpl(c);
    case ChartCategoryColumn3D: case ChartCategoryBar3D: case ChartCategoryBar3DReversed: return new CVizoBarChart3DImpl(c);
    case ChartCategoryLine3D: return new CVizoLineChart3DImpl(c);
    case ChartCategoryArea3D: return new CVizoAreaChart3DImpl(c);
    case ChartCategorySurface3D: return new CVizoSurfaceChart3DImpl(c);
    case ChartCategoryBoxPlot: return new CVizoBoxPlotChartImpl(c);
    // Categories not listed above, ChartCategoryLine among them, are drawn as lines.
    default: return new CVizoLineChartImpl(c);
    }
}

// Created on first use from the category at that moment. A later category change has no effect
// here until SetRenderer replaces or clears the renderer. The result is null while the series has
// neither a renderer nor a chart.
CVizoBaseChartImpl* CVizoChartSeries::GetRenderer()
{
    if (m_pRenderer == nullptr && m_pChart != nullptr) m_pRenderer = CreateRenderer();
    return m_pRenderer;
}
