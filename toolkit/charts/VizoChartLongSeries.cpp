// Long-data series: values in flat arrays, reduced per pixel column; the
// historical line keeps a fixed count and scrolls new values in.
#include "VizoChartHistoricalLineSeries.h"
#include "VizoChartLongSeries.h"

#include "VizoChartAxis.h"
#include "VizoChartVisualObject.h"
#include "VizoLongDataChartImpl.h"

#include <algorithm>
#include <cmath>

// Stores large data sets as two parallel double arrays instead of point objects and turns them
// into screen points. The add and set calls write into the arrays and widen the value ranges; a
// screen pass then sorts the values into one bucket per pixel column and emits a few points from
// each, which the nearest-point search reads later. Both arrays keep the same length, and
// m_nDataCount tells how many leading slots hold data, so it may be smaller than the arrays. The
// historical line builds on this with a fixed count: new values push the oldest out while the X
// positions stay put. Both axes must be attached before screen points can be computed.
IMPLEMENT_DYNCREATE(CVizoChartLongSeries, CVizoChartSeries)
IMPLEMENT_DYNCREATE(CVizoChartHistoricalLineSeries, CVizoChartLongSeries)

namespace {

// Only lengthens the array, with new slots set to zero; it does not touch m_nDataCount. With a
// step of 100 and a full array of 1000, asking for 1001 reserves 1101, so the next 100 single adds
// need no reallocation. A step of zero or less leaves growth to the vector.
void LongGrowTo(std::vector<double>& ar, size_t n, int nGrowBy)
{
    if (ar.size() >= n) return;
    // A fixed step keeps adding one value free of reallocation most of the time.
    if (nGrowBy > 0 && ar.capacity() < n) ar.reserve(n + static_cast<size_t>(nGrowBy));
    ar.resize(n, 0.0);
}

// An axis' value-to-screen mapping; on a plain linear axis it is affine, so
// a million values need not each go through the general mapping.
class LongAxisMap {
public:
    // Samples the axis at both ends of its displayed range and keeps offset and slope. If 0 maps
    // to 50 and 100 maps to 250, the slope is 2 and the value 30 lands at 110. The samples are
    // taken once, so the map holds only while the axis keeps its range and position.
    explicit LongAxisMap(const CVizoChartAxis* pAxis) : m_pAxis(pAxis)
    {
        const double lo = pAxis->GetMinDisplayedValue(), hi = pAxis->GetMaxDisplayedValue();
        // Written as !(hi > lo) so that NaN limits fail as well as an empty range, which would
        // divide by zero below. m_bLinear then stays FALSE and each value goes through the axis.
        if (pAxis->AreScalePartsActive() || pAxis->IsLogarithmic() || pAxis->Is3D() || !(hi > lo) || !std::isfinite(hi - lo)) return;
        m_dblLo = lo;
        m_dblAtLo = pAxis->ValueToScreen(lo);
        const double atHi = pAxis->ValueToScreen(hi);
        m_dblSlope = (atHi - m_dblAtLo) / (hi - lo);
        m_bLinear = std::isfinite(m_dblAtLo) && std::isfinite(m_dblSlope);
    }
    double operator()(double v) const
    {
        if (m_bLinear) {
            const double s = m_dblAtLo + (v - m_dblLo) * m_dblSlope;
            // A huge or NaN result fails this test and is left to the axis' own mapping.
            if (std::fabs(s) < 1e12) return s;
        }
        return m_pAxis->ValueToScreen(v);
    }

private:
    // Borrowed, not owned: the axis must outlive the map.
    const CVizoChartAxis* m_pAxis;
    BOOL m_bLinear = FALSE;
    double m_dblLo = 0, m_dblAtLo = 0, m_dblSlope = 0;
};

} // namespace

CVizoChartLongSeries::CVizoChartLongSeries() : CVizoChartSeries(nullptr, ChartCategoryLongData, ChartTypeDefault)
{
    // Set only here; a series built by the other constructor keeps the member's default of FALSE.
    m_bStrongReduction = TRUE;
}

// nCapacity creates zeroed slots but no data, as m_nDataCount stays 0. With a capacity of 1000 the
// first value still goes to slot 0, and the arrays need not grow before value 1001.
CVizoChartLongSeries::CVizoChartLongSeries(CVizoChartVisualObject* pChart, int nCapacity, int nGrowBy)
    : CVizoChartSeries(pChart, ChartCategoryLongData, ChartTypeDefault), m_nGrowBy(nGrowBy)
{
    // A negative count would turn into an enormous size_t below.
    if (nCapacity < 0) nCapacity = 0;
    m_arXData.assign(static_cast<size_t>(nCapacity), 0.0);
    m_arYData.assign(static_cast<size_t>(nCapacity), 0.0);
}

void CVizoChartLongSeries::SetScaleRatio(const CVizoSize& ratio, BOOL) { m_formatSeries.SetScaleRatio(ratio); }

// Shared by appending and overwriting, so it leaves m_nDataCount for the caller to update. nIndex
// must not be negative, because it is cast to size_t unchecked.
void CVizoChartLongSeries::StoreValues(double y, double x, int nIndex)
{
    const size_t n = static_cast<size_t>(nIndex) + 1;
    LongGrowTo(m_arXData, n, m_nGrowBy);
    LongGrowTo(m_arYData, n, m_nGrowBy);
    m_arXData[static_cast<size_t>(nIndex)] = x;
    m_arYData[static_cast<size_t>(nIndex)] = y;
    // NaN and infinite values are stored but kept out of the ranges, where one of them would ruin
    // the axis scale.
    if (std::isfinite(x)) UpdateMinMaxSimple(x, 1, nIndex);
    if (std::isfinite(y)) UpdateMinMaxSimple(y, 0, nIndex);
}

int CVizoChartLongSeries::AddDataPointObject(CVizoChartDataPoint* pPoint)
{
    if (pPoint == nullptr) return -1;
    // Both cells are copied out before the point is deleted below.
    const CVizoChartValue cy = pPoint->GetStoredValue(0);
    const CVizoChartValue cx = pPoint->GetStoredValue(1);
    const double y = cy.IsEmpty() ? 0.0 : cy.GetValue();
    // A point without an X value gets its index as X; m_nDataCount is still the index of the new
    // point here.
    const double x = pPoint->m_arValues.GetSize() >= 2 && !cx.IsEmpty() ? cx.GetValue() : static_cast<double>(m_nDataCount);
    // Only the values are kept: the object the caller handed over is freed.
    if (pPoint != &m_DataPointBuffer) delete pPoint;
    const int i = m_nDataCount;
    StoreValues(y, x, i);
    m_nDataCount++;
    return i;
}

// Routes the value through the member buffer, which AddDataPointObject recognises by address and
// does not delete.
int CVizoChartLongSeries::AddDataPointY(double y, DWORD_PTR)
{
    m_DataPointBuffer.m_arValues.clear();
    m_DataPointBuffer.m_arValues.SetValue(0, CVizoChartValue(y));
    m_DataPointBuffer.m_arValues.SetValue(1, CVizoChartValue(static_cast<double>(m_nDataCount)));
    // The qualified call bypasses virtual dispatch, so an override in a derived class is not
    // entered.
    return CVizoChartLongSeries::AddDataPointObject(&m_DataPointBuffer);
}

void CVizoChartLongSeries::AddDataPoints(const std::vector<double>& arY, const std::vector<double>* pX, const std::vector<double>*, BOOL)
{
    if (arY.empty()) return;
    // Growing once for the whole run means the loop can write by index without reallocating.
    const size_t n = static_cast<size_t>(m_nDataCount) + arY.size();
    LongGrowTo(m_arXData, n, m_nGrowBy);
    LongGrowTo(m_arYData, n, m_nGrowBy);
    // The ranges widen once for the whole run.
    double xlo = HUGE_VAL, xhi = -HUGE_VAL, ylo = HUGE_VAL, yhi = -HUGE_VAL;
    for (size_t i = 0; i < arY.size(); i++) {
        // X values may be fewer than Y values. With 10 points present, three Y values and one X
        // value, the new points get the given X, then 11 and 12.
        const double x = pX != nullptr && i < pX->size() ? (*pX)[i] : static_cast<double>(m_nDataCount);
        const double y = arY[i];
        m_arXData[static_cast<size_t>(m_nDataCount)] = x;
        m_arYData[static_cast<size_t>(m_nDataCount)] = y;
        if (std::isfinite(x)) {
            // In index mode points are placed by index, so the range must follow the index and not
            // the stored X.
            xlo = std::min(xlo, m_bIndexMode ? m_nDataCount : x);
            xhi = std::max(xhi, m_bIndexMode ? m_nDataCount : x);
        }
        if (std::isfinite(y)) {
            ylo = std::min(ylo, y);
            yhi = std::max(yhi, y);
        }
        m_nDataCount++;
    }
    // The limits start inverted, so this holds only if at least one finite X was seen.
    if (xlo <= xhi) {
        UpdateMinMaxSimple(xlo, 1, m_nDataCount - 1);
        UpdateMinMaxSimple(xhi, 1, m_nDataCount - 1);
    }
    if (ylo <= yhi) {
        UpdateMinMaxSimple(ylo, 0, m_nDataCount - 1);
        UpdateMinMaxSimple(yhi, 0, m_nDataCount - 1);
    }
}

int CVizoChartLongSeries::AddDataPointWithCategory(const CString&, double y, DWORD_PTR dwUserData) { return AddDataPointY(y, dwUserData); }

int CVizoChartLongSeries::AddDataPointCopy(const CVizoChartDataPoint& point)
{
    // Copying just the values leaves the caller's point untouched and still the caller's to free.
    m_DataPointBuffer.m_arValues = point.m_arValues;
    return CVizoChartLongSeries::AddDataPointObject(&m_DataPointBuffer);
}

CVizoChartValue CVizoChartLongSeries::GetDataPointValue(int nIndex, int nComponent) const
{
    // The bound is m_nDataCount, not the array length, so preallocated slots read as empty values.
    if (nIndex < 0 || nIndex >= m_nDataCount) return CVizoChartValue();
    if (nComponent == 1) return CVizoChartValue(m_arXData[static_cast<size_t>(nIndex)]);
    if (nComponent == 0) return CVizoChartValue(m_arYData[static_cast<size_t>(nIndex)]);
    return CVizoChartValue();
}

// An index past the end extends the series. With 3 points, setting index 5 makes the count 6, and
// points 3 and 4 become real points with zeros. The replaced value is not withdrawn from the
// ranges; RecalcMinMaxValues rebuilds them from the data.
BOOL CVizoChartLongSeries::SetDataPointValue(int nIndex, const CVizoChartValue& value, int nComponent)
{
    if (nIndex < 0 || (nComponent != 0 && nComponent != 1)) return FALSE;
    const size_t n = static_cast<size_t>(nIndex) + 1;
    LongGrowTo(m_arXData, n, m_nGrowBy);
    LongGrowTo(m_arYData, n, m_nGrowBy);
    (nComponent == 0 ? m_arYData : m_arXData)[static_cast<size_t>(nIndex)] = value.GetValue();
    m_nDataCount = std::max(m_nDataCount, nIndex + 1);
    if (std::isfinite(value.GetValue())) UpdateMinMaxSimple(value.GetValue(), nComponent, nIndex);
    return TRUE;
}

void CVizoChartLongSeries::SetDataPointValues(double y, double x, int nIndex)
{
    if (nIndex < 0) return;
    StoreValues(y, x, nIndex);
    m_nDataCount = std::max(m_nDataCount, nIndex + 1);
}

// Returns the one shared buffer, so the result is good only until the next call that fills it,
// AddDataPointY and AddDataPointCopy included. Never hold the pointers of two points at once.
const CVizoChartDataPoint* CVizoChartLongSeries::GetDataPointAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arYData.size())) return nullptr;
    // Filled in place: the chart walks every point of a series now and then.
    CVizoChartValueArray& values = m_DataPointBuffer.m_arValues;
    // The array is sized on first use only, which spares an allocation for each point visited.
    if (values.size() != 2) values.assign(2, CVizoChartValue());
    values[0] = CVizoChartValue(m_arYData[static_cast<size_t>(nIndex)]);
    values[1] = CVizoChartValue(m_arXData[static_cast<size_t>(nIndex)]);
    // Drops screen points that belonged to the point the buffer held before.
    m_DataPointBuffer.m_arScreenPoints.clear();
    return &m_DataPointBuffer;
}

// Later values move down to close the gap, but keep their stored X. The ranges are left as they
// were.
void CVizoChartLongSeries::RemoveDataPoints(int nFirst, int nCount, BOOL)
{
    if (nFirst < 0 || nFirst >= m_nDataCount || nCount <= 0) return;
    // Trimmed so that the erase cannot run past the data: with 10 values, removing 5 from index 8
    // removes 2.
    nCount = std::min(nCount, m_nDataCount - nFirst);
    m_arXData.erase(m_arXData.begin() + nFirst, m_arXData.begin() + nFirst + nCount);
    m_arYData.erase(m_arYData.begin() + nFirst, m_arYData.begin() + nFirst + nCount);
    m_nDataCount -= nCount;
}

void CVizoChartLongSeries::RemoveAllDataPoints()
{
    // Clearing a vector keeps its memory, so refilling to the same size does not allocate.
    m_arXData.clear();
    m_arYData.clear();
    m_nDataCount = 0;
    ResetMinMaxValues();
}

// Copies the block over the target; source slots outside the target keep their values. With 5
// values, moving 4 from index 1 to index 3 gives 7 values.
void CVizoChartLongSeries::MoveDataPoints(int nFrom, int nTo, int nCount)
{
    if (nFrom < 0 || nFrom >= m_nDataCount || nTo < 0 || nCount <= 0) return;
    nCount = std::min(nCount, m_nDataCount - nFrom);
    // Temporary copies are needed because source and target may overlap and growing may reallocate
    // the arrays.
    const std::vector<double> xs(m_arXData.begin() + nFrom, m_arXData.begin() + nFrom + nCount);
    const std::vector<double> ys(m_arYData.begin() + nFrom, m_arYData.begin() + nFrom + nCount);
    const size_t n = static_cast<size_t>(nTo) + static_cast<size_t>(nCount);
    LongGrowTo(m_arXData, n, m_nGrowBy);
    LongGrowTo(m_arYData, n, m_nGrowBy);
    std::copy(xs.begin(), xs.end(), m_arXData.begin() + nTo);
    std::copy(ys.begin(), ys.end(), m_arYData.begin() + nTo);
    m_nDataCount = std::max(m_nDataCount, nTo + nCount);
}

void CVizoChartLongSeries::RecalcMinMaxValues()
{
    ResetMinMaxValues();
    // One pass over the arrays; the base walks point objects this kind has not.
    double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
    // The first finite value seeds both limits. Starting from the zeros above instead would pull 0
    // into a range such as 50 to 80.
    BOOL bX = FALSE, bY = FALSE;
    for (int i = 0; i < m_nDataCount; i++) {
        const double x = m_bIndexMode ? i : m_arXData[static_cast<size_t>(i)];
        const double y = m_arYData[static_cast<size_t>(i)];
        if (std::isfinite(x)) {
            xlo = bX ? std::min(xlo, x) : x;
            xhi = bX ? std::max(xhi, x) : x;
            bX = TRUE;
        }
        if (std::isfinite(y)) {
            ylo = bY ? std::min(ylo, y) : y;
            yhi = bY ? std::max(yhi, y) : y;
            bY = TRUE;
        }
    }
    // Without a finite value the range stays as ResetMinMaxValues left it.
    if (bX) {
        SetMinValue(xlo, 1);
        SetMaxValue(xhi, 1);
        m_bHasXValues = TRUE;
    }
    if (bY) {
        SetMinValue(ylo, 0);
        SetMaxValue(yhi, 0);
    }
    // Marks the whole series as the index range that OnCalcScreenPoints starts from.
    m_nMinRangeIndex = 0;
    m_nMaxRangeIndex = m_nDataCount > 0 ? m_nDataCount - 1 : 0;
}

// Picks the index run to draw, maps each value to the screen, drops it into the bucket of its
// pixel column and then emits points from left to right or top to bottom. Markers keep several
// distinct values per column; a line keeps the column's extremes or one combined value.
void CVizoChartLongSeries::OnCalcScreenPoints(CVizoGraphicsManager*, const CVizoRect& rect)
{
    const int n = m_nDataCount;
    // Cleared before the early returns so that a failed pass leaves no stale points behind.
    m_arScreenPoints.clear();
    CVizoChartAxis* pX = m_pXAxis;
    CVizoChartAxis* pY = m_pYAxis;
    if (pX == nullptr || pY == nullptr || n <= 0) return;

    int first = 0, last = n - 1;
    // Markers with X values of their own go through all points; otherwise the run is narrowed by
    // index.
    if (!(m_bDrawMarkers && m_bHasXValues)) {
        first = std::clamp(m_nMinRangeIndex, 0, n - 1);
        // A maximum index of 0 is read as not set and means up to the last point.
        last = m_nMaxRangeIndex == 0 ? n - 1 : std::clamp(m_nMaxRangeIndex, 0, n - 1);
        // The displayed limits serve as indexes here. An axis showing 100 to 200 over 1000 values
        // gives 99 to 200; the extra point on the left lets the line enter from the edge.
        if (pX->IsFixedRange()) {
            const double lo = std::max(0.0, pX->GetMinDisplayedValue() - 1);
            const double hi = std::min(pX->GetMaxDisplayedValue(), static_cast<double>(n - 1));
            // Limited while still a double, because casting a value beyond the int range is
            // undefined.
            first = std::isfinite(lo) ? static_cast<int>(std::min(lo, static_cast<double>(n - 1))) : 0;
            last = std::isfinite(hi) ? static_cast<int>(std::max(hi, 0.0)) : n - 1;
        }
        // Three points or fewer gain a neighbour on each side where there is one: 5 to 5 becomes 4
        // to 6.
        if (last - first < 3 && n > 3) {
            first = std::max(0, first - 1);
            last = std::min(n - 1, last + 1);
        }
        if (first > last) return;
    }

    const BOOL bVertical = pX->IsVertical();
    const LongAxisMap mapX(pX), mapY(pY);
    CVizoPoint ptStart, ptEnd;
    pX->GetAxisPoints(ptStart, ptEnd);
    // From here on, p runs along the X axis and v along the value axis; a vertical X axis swaps
    // them on screen.
    const double a = bVertical ? ptStart.y : ptStart.x;
    const double b = bVertical ? ptEnd.y : ptEnd.x;
    if (!std::isfinite(a) || !std::isfinite(b)) return;
    // The axis may run in either direction, so the smaller end starts the columns. Ends at 50 and
    // 250 give start 50 and 201 columns, both ends included.
    const int start = static_cast<int>(std::min(a, b));
    const int columns = static_cast<int>(std::max(a, b)) - start + 1;
    // Each column costs a bucket, so a runaway axis length is refused before the allocation.
    if (columns <= 0 || columns > (1 << 24)) return;
    std::vector<XChartLongSeriesData> buckets(static_cast<size_t>(columns));
    // Positions off the axis fall into the edge columns, which keeps the index valid. With start
    // 50 and 201 columns, 120.7 gives column 70, 40 gives 0 and 900 gives 200.
    auto column = [&](double p) {
        if (!(p >= start)) return 0;
        const double c = p - start;
        return c >= columns - 1 ? columns - 1 : static_cast<int>(c);
    };

    if (m_bDrawMarkers) {
        const double scale = m_pChart != nullptr ? std::max(m_pChart->GetScaleRatio().cx, m_pChart->GetScaleRatio().cy) : 1.0;
        const double size = m_dblMarkerSize * scale;
        CVizoRect r = rect;
        r.Normalize();
        for (int i = first; i <= last; i++) {
            const double x = m_bIndexMode ? i : m_arXData[static_cast<size_t>(i)];
            const double p = mapX(x);
            const double v = mapY(m_arYData[static_cast<size_t>(i)]);
            const double sx = bVertical ? v : p, sy = bVertical ? p : v;
            // A marker outside the plot is skipped, while the line branch keeps such points so
            // that its end segments still lead out of the plot.
            if (!std::isfinite(p) || !std::isfinite(v) || sx < r.left || sx > r.right || sy < r.top || sy > r.bottom) continue;
            XChartLongSeriesData& bucket = buckets[static_cast<size_t>(column(p))];
            bucket.m_nBucketCount++;
            BOOL bDrop = FALSE;
            for (double kept : bucket.m_arKept) {
                // Strong reduction drops a marker closer than one marker size to a kept one: with
                // size 6 and 100 kept, 105 goes and 107 stays. Otherwise only a marker on the same
                // whole pixel goes, such as 100.9 beside 100.2.
                if (m_bStrongReduction ? (v - kept) * (v - kept) < size * size : static_cast<int>(kept) == static_cast<int>(v)) {
                    bDrop = TRUE;
                    break;
                }
            }
            if (bDrop) continue;
            bucket.m_arKept.push_back(v);
            // Summed for kept markers only, since the average below divides by the number kept.
            bucket.m_dblSumPosition += p;
        }
        for (const XChartLongSeriesData& bucket : buckets) {
            if (bucket.m_arKept.empty()) continue;
            const double pos = bucket.m_dblSumPosition / static_cast<double>(bucket.m_arKept.size());
            for (double v : bucket.m_arKept) m_arScreenPoints.push_back(bVertical ? CVizoPoint(v, pos) : CVizoPoint(pos, v));
        }
    } else {
        for (int i = first; i <= last; i++) {
            const double x = m_bIndexMode ? i : m_arXData[static_cast<size_t>(i)];
            const double p = mapX(x);
            const double v = mapY(m_arYData[static_cast<size_t>(i)]);
            if (!std::isfinite(p) || !std::isfinite(v)) continue;
            XChartLongSeriesData& bucket = buckets[static_cast<size_t>(column(p))];
            // The order of the two extremes records which way the column's data first moved.
            // Values 5, 9, 2 give the pair 2 and 9, while 9, 5, 12 give 12 and 5, so the line
            // crosses the column in the direction it entered. While both are equal, the next value
            // sets the second one and thereby the direction.
            if (bucket.m_nBucketCount == 0) {
                bucket.m_dblFirstExtreme = bucket.m_dblSecondExtreme = v;
            } else if (bucket.m_dblFirstExtreme == bucket.m_dblSecondExtreme) {
                bucket.m_dblSecondExtreme = v;
            } else if (bucket.m_dblFirstExtreme < bucket.m_dblSecondExtreme) {
                bucket.m_dblFirstExtreme = std::min(bucket.m_dblFirstExtreme, v);
                bucket.m_dblSecondExtreme = std::max(bucket.m_dblSecondExtreme, v);
            } else {
                bucket.m_dblFirstExtreme = std::max(bucket.m_dblFirstExtreme, v);
                bucket.m_dblSecondExtreme = std::min(bucket.m_dblSecondExtreme, v);
            }
            bucket.m_dblSumValue += v;
            bucket.m_dblSumPosition += p;
            bucket.m_nBucketCount++;
        }
        // Two points per column are kept without strong reduction, or when there are at least as
        // many columns as values; otherwise each column yields a single value.
        const BOOL bTwo = !m_bStrongReduction || columns >= last - first + 1;
        const BOOL bReversed = pY->m_bReversed;
        for (const XChartLongSeriesData& bucket : buckets) {
            if (bucket.m_nBucketCount == 0) continue;
            const double pos = bucket.m_dblSumPosition / bucket.m_nBucketCount;
            auto add = [&](double v) { m_arScreenPoints.push_back(bVertical ? CVizoPoint(v, pos) : CVizoPoint(pos, v)); };
            if (bTwo) {
                add(bucket.m_dblFirstExtreme);
                // Extremes on the same whole pixel would add nothing visible, so one point is
                // enough.
                if (static_cast<long long>(bucket.m_dblFirstExtreme) != static_cast<long long>(bucket.m_dblSecondExtreme))
                    add(bucket.m_dblSecondExtreme);
                continue;
            }
            const double hi = std::max(bucket.m_dblFirstExtreme, bucket.m_dblSecondExtreme);
            const double lo = std::min(bucket.m_dblFirstExtreme, bucket.m_dblSecondExtreme);
            // The lower value lies at the larger screen coordinate unless reversed.
            const double lowest = (bReversed != bVertical) ? lo : hi;
            // With a vertical X axis values run from left to right, so the smaller coordinate is
            // the lower value there; this is why bVertical flips the test above. This line takes
            // the other extreme.
            const double highest = lowest == hi ? lo : hi;
            double w = 0;
            // Works on screen coordinates. A column with 100, 100 and 130 gives 115 in mode 2, the
            // middle of the extremes, and 110 in mode 3, the mean of all its values.
            switch (m_nReductionMode) {
            case 0: w = lowest; break;
            case 1: w = highest; break;
            case 2: w = (lo + hi) / 2; break;
            case 3: w = bucket.m_dblSumValue / bucket.m_nBucketCount; break;
            default: w = 0; break;
            }
            add(w);
        }
    }
    m_arScreenPoints.shrink_to_fit();
}

// Searches the reduced screen points, not the stored data, so it depends on an earlier
// OnCalcScreenPoints. Fewer than two points count as no hit.
BOOL CVizoChartLongSeries::FindNearestScreenPoint(const CVizoPoint& pt, CVizoPoint& ptScreen, double& x, double& y) const
{
    if (m_pXAxis == nullptr || m_pYAxis == nullptr || m_arScreenPoints.size() < 2) return FALSE;
    // The last point stands when the position lies beyond all the others along the axis.
    size_t chosen = m_arScreenPoints.size() - 1;
    if (!m_bDrawMarkers) {
        const BOOL bVertical = m_pXAxis->IsVertical();
        const double c = bVertical ? pt.y : pt.x;
        auto along = [bVertical](const CVizoPoint& p) { return bVertical ? p.y : p.x; };
        // Columns are emitted in rising order, so the scan can stop at the first pair around the
        // position. Between 10 and 20, position 14 picks 10, and 15, a tie, picks 20.
        for (size_t i = 0; i + 1 < m_arScreenPoints.size(); i++) {
            const double c1 = along(m_arScreenPoints[i]), c2 = along(m_arScreenPoints[i + 1]);
            if (c <= c1) {
                chosen = i;
                break;
            }
            if (c < c2) {
                chosen = std::fabs(c - c1) < std::fabs(c2 - c) ? i : i + 1;
                break;
            }
        }
    } else {
        double best = -1;
        for (size_t i = 0; i < m_arScreenPoints.size(); i++) {
            const double dx = m_arScreenPoints[i].x - pt.x, dy = m_arScreenPoints[i].y - pt.y;
            const double d = dx * dx + dy * dy;
            // Squared distances compare the same without a root; -1 marks that nothing was
            // measured yet, and a tie keeps the earlier point.
            if (best < 0 || d < best) {
                best = d;
                chosen = i;
            }
        }
    }
    ptScreen = m_arScreenPoints[chosen];
    // Read back from the screen point, so the results describe the reduced column and may match no
    // stored value exactly.
    x = m_pXAxis->ScreenToValue(ptScreen);
    y = m_pYAxis->ScreenToValue(ptScreen);
    return TRUE;
}

// ---------------------------------------------------------------------------

CVizoChartHistoricalLineSeries::CVizoChartHistoricalLineSeries()
{
    m_nCategory = ChartCategoryLongData;
    // One value per pixel column: the X axis is not put in interval mode.
    m_nIntervalPixelWidth = -1;
    m_dblMajorUnit = 1.0;
    m_bHistoricalAutoScroll = TRUE;
    m_dblFillValue = 0;
    m_bPrefill = TRUE;
}

// The growth step of -1 turns off the spare reserve, as the number of values is fixed.
CVizoChartHistoricalLineSeries::CVizoChartHistoricalLineSeries(CVizoChartVisualObject* pChart, int nCapacity, double dblFillValue)
    : CVizoChartLongSeries(pChart, nCapacity, -1)
{
    m_nIntervalPixelWidth = -1;
    ResetValues(nCapacity, TRUE, dblFillValue);
    m_dblMajorUnit = 1.0;
    m_bHistoricalAutoScroll = TRUE;
    // Later refills use 0, whatever the first fill was.
    m_dblFillValue = 0;
    m_bPrefill = TRUE;
}

// Rebuilds both arrays at the fixed length, with X running from 0 to nCapacity - 1. All slots
// count as data at once, so the line has its full width before the first value arrives.
void CVizoChartHistoricalLineSeries::ResetValues(int nCapacity, BOOL bPrefill, double dblValue)
{
    // At least one slot keeps nCapacity - 1 a valid index.
    if (nCapacity < 1) nCapacity = 1;
    m_arXData.assign(static_cast<size_t>(nCapacity), 0.0);
    m_arYData.assign(static_cast<size_t>(nCapacity), 0.0);
    // Returns the memory of a longer earlier buffer.
    m_arXData.shrink_to_fit();
    m_arYData.shrink_to_fit();
    m_nHistoricalCapacity = nCapacity;
    for (int i = 0; i < nCapacity; i++) m_arXData[static_cast<size_t>(i)] = i;
    // Without prefill the Y slots hold the zeros assigned above, and these are not added to the Y
    // range.
    if (bPrefill) std::fill(m_arYData.begin(), m_arYData.end(), dblValue);
    m_nDataCount = nCapacity;
    m_dblFillValue = dblValue;
    m_bPrefill = bPrefill;
    UpdateMinMaxSimple(0, 1, 0);
    UpdateMinMaxSimple(nCapacity - 1, 1, nCapacity - 1);
    if (bPrefill && std::isfinite(dblValue)) UpdateMinMaxValues(CVizoChartValue(dblValue), 0, nCapacity - 1);
    // Before an axis is attached there is nothing to set; SetAxes applies the scroll range later.
    if (m_pXAxis != nullptr) {
        m_pXAxis->SetScrollRange(0, nCapacity - 1);
        UpdateHistoricalAxes();
    }
}

// Ignores the X value and the index it is given. With 1, 2, 3, 4 stored, adding 5 leaves 2, 3, 4,
// 5 at the unchanged X positions 0 to 3. Each call shifts the whole array, so its cost grows with
// the capacity.
void CVizoChartHistoricalLineSeries::SetDataPointValues(double y, double, int)
{
    // Values scroll: the first drops out, the new one comes last.
    if (m_nHistoricalCapacity < 1 || m_arYData.empty()) return;
    // Erasing before appending keeps the length constant and leaves room for the new value without
    // a reallocation.
    m_arYData.erase(m_arYData.begin());
    m_arYData.push_back(y);
    // Only the new value is reported; the one that dropped out is not withdrawn from the range.
    if (std::isfinite(y)) UpdateMinMaxValues(CVizoChartValue(y), 0, m_nHistoricalCapacity - 1);
}

// AddDataPointY, AddDataPointObject and AddDataPoints all end up here, so scrolling behaves the
// same for them.
void CVizoChartHistoricalLineSeries::AddValue(double y, BOOL bRedraw)
{
    SetDataPointValues(y, 0, m_nHistoricalCapacity - 1);
    if (m_bHistoricalAutoScroll) UpdateHistoricalAxes();
    if (bRedraw && m_pChart != nullptr) m_pChart->SetDirty(TRUE, TRUE);
}

int CVizoChartHistoricalLineSeries::AddDataPointY(double y, DWORD_PTR)
{
    AddValue(y, FALSE);
    // The newest value sits in the last slot, so the returned index is the same each time.
    return m_nHistoricalCapacity - 1;
}

int CVizoChartHistoricalLineSeries::AddDataPointYX(double y, double, DWORD_PTR dwUserData) { return AddDataPointY(y, dwUserData); }

int CVizoChartHistoricalLineSeries::AddDataPointObject(CVizoChartDataPoint* pPoint)
{
    if (pPoint == nullptr) return -1;
    // Copied before the delete below frees the point that holds it.
    const CVizoChartValue cy = pPoint->GetStoredValue(0);
    if (pPoint != &m_DataPointBuffer) delete pPoint;
    return AddDataPointY(cy.IsEmpty() ? 0.0 : cy.GetValue());
}

void CVizoChartHistoricalLineSeries::AddDataPoints(const std::vector<double>& arY, const std::vector<double>*, const std::vector<double>*, BOOL)
{
    // Nothing is redrawn here; that is left to the caller. With a capacity of 100, a run of 250
    // values leaves the last 100.
    for (double y : arY) AddValue(y, FALSE);
}

// The line is refilled, not emptied, because its count must stay at the capacity.
void CVizoChartHistoricalLineSeries::RemoveAllDataPoints()
{
    ResetValues(m_nHistoricalCapacity, TRUE, m_bPrefill ? m_dblFillValue : 0);
}

BOOL CVizoChartHistoricalLineSeries::EnableHistoricalMode(BOOL bEnable, int nCapacity, BOOL, BOOL bPrefill, double dblFillValue)
{
    // A ring of no values would drop every value it is given.
    if (bEnable && nCapacity < 1) return FALSE;
    m_bHistoricalMode = bEnable;
    // Switching the mode off leaves the stored values as they are.
    if (bEnable) ResetValues(nCapacity, bPrefill, dblFillValue);
    return TRUE;
}

void CVizoChartHistoricalLineSeries::SetAxes(CVizoChartAxis* pX, CVizoChartAxis* pY, CVizoChartAxis* pZ)
{
    // The base call comes first because the lines below work on m_pXAxis.
    CVizoChartSeries::SetAxes(pX, pY, pZ);
    if (m_pXAxis != nullptr) {
        m_pXAxis->m_nCrossMode = 4;
        // A width of -1 means one value per pixel column, so the axis is left out of interval
        // mode.
        if (!m_pXAxis->m_bIntervalMode && m_nIntervalPixelWidth != -1)
            m_pXAxis->SetIntervalPixelWidth(m_nIntervalPixelWidth, m_nValuesPerInterval);
        m_pXAxis->SetScrollRange(0, m_nHistoricalCapacity - 1);
    }
    UpdateHistoricalAxes();
}

void CVizoChartHistoricalLineSeries::SetAxis(CVizoChartAxis* pAxis, int nRole)
{
    CVizoChartSeries::SetAxis(pAxis, nRole);
    if (nRole == 0 && pAxis != nullptr) pAxis->m_nCrossMode = 4;
    UpdateHistoricalAxes();
}

void CVizoChartHistoricalLineSeries::UpdateHistoricalAxes()
{
    // The X axis spans the ring; the value axis follows the ranges.
    if (m_pXAxis != nullptr && m_nHistoricalCapacity > 0) m_pXAxis->SetScrollRange(0, m_nHistoricalCapacity - 1, TRUE);
}
