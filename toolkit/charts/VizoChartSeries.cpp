// Series core: point storage, value ranges, colours and axis binding.
#include "VizoChartSeries.h"

#include "VizoBaseChartImpl.h"
#include "VizoChartAxis.h"
#include "VizoChartAxisX.h"
#include "VizoChartBaseFormula.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartVisualObject.h"

#include <algorithm>
#include <typeinfo>
#include <cmath>

// Stores a series' points and keeps its ranges, colours and axis bindings in step as the data or
// the chart type changes. Points live either as owned objects or as plain number arrays, and
// IsValueArrayStorage tells which is in use. New values pass through UpdateMinMaxValues, which
// picks a range rule by chart type, while RecalcMinMaxValues rebuilds the ranges from the start.
// SetChartType may replace the series by an object of another class and delete the old one, so
// callers must go on with the pointer it returns. The destructor frees the points, the renderer
// and the formula.
CVizoChartSeries::~CVizoChartSeries()
{
    for (CVizoChartDataPoint* pPoint : m_arDataPoints) delete pPoint;
    m_arDataPoints.clear();
    delete m_pRenderer;
    m_pRenderer = nullptr;
    delete m_pFormula;
    m_pFormula = nullptr;
    // An axis must not index by a dead series.
    for (CVizoChartAxis* pAxis : {m_pXAxis, m_pYAxis})
        if (pAxis != nullptr && pAxis->m_pIndexSeries == this) pAxis->SetIndexSeries(nullptr);
}

void CVizoChartSeries::Init(CVizoChartVisualObject* pChart, int nCategory, int nChartType)
{
    m_pChart = pChart;
    SetOwner(pChart);
    m_nCategory = nCategory;
    m_nChartType = nChartType;
    // The chart's own type stands in for the default one. Without a chart the default value stays,
    // and UpdateMinMaxValues then treats it as simple.
    if (nChartType == ChartTypeDefault && pChart != nullptr) m_nChartType = pChart->GetChartType();
    // A type from outside data outside the four known ones draws as simple.
    if (m_nChartType < ChartTypeDefault || m_nChartType > ChartTypeRange) m_nChartType = ChartTypeSimple;
    m_strDefaultName = L"Series";
    m_bStacked100RangesValid = FALSE;
}

// In array storage the Y array alone sets the count; the X and Y1 arrays may be shorter or empty.
int CVizoChartSeries::GetDataPointCount() const
{
    if (IsValueArrayStorage()) return static_cast<int>(m_arYValues.size());
    return static_cast<int>(m_arDataPoints.size());
}

// With array storage there is no point object, so the values are copied into m_ScratchPoint and
// its address is returned. The next call on this series overwrites it: keep the values, not the
// pointer. With point objects the result may be null even for a valid index, because historical
// mode keeps unfilled slots.
const CVizoChartDataPoint* CVizoChartSeries::GetDataPointAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetDataPointCount()) return nullptr;
    if (!IsValueArrayStorage()) return m_arDataPoints[static_cast<size_t>(nIndex)];
    const size_t i = static_cast<size_t>(nIndex);
    const double y = m_arYValues[i];
    // Arrays have no empty flag, so a Y equal to m_dblEmptyValue marks an empty point. In mode 0
    // it is an ordinary number.
    const BOOL bEmpty = y == m_dblEmptyValue && m_nEmptyValueMode != 0;
    m_ScratchPoint.m_arValues.clear();
    m_ScratchPoint.m_arAnimatedValues.clear();
    m_ScratchPoint.m_arScreenPoints.clear();
    CVizoChartValue cellY(bEmpty ? 0.0 : y);
    cellY.m_bEmpty = bEmpty;
    m_ScratchPoint.m_arValues.SetValue(0, cellY);
    // The optional arrays are tested one by one, so a point past the end of either simply lacks
    // that component.
    if (i < m_arY1Values.size()) m_ScratchPoint.m_arValues.SetValue(3, CVizoChartValue(m_arY1Values[i]));
    if (i < m_arXValues.size()) m_ScratchPoint.m_arValues.SetValue(1, CVizoChartValue(m_arXValues[i]));
    return &m_ScratchPoint;
}

// Returns a copy, so the result outlives the scratch point that array storage may have used. A bad
// index or an unfilled slot gives an empty value.
CVizoChartValue CVizoChartSeries::GetDataPointValue(int nIndex, int nComponent) const
{
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
    return pPoint == nullptr ? CVizoChartValue() : pPoint->GetStoredValue(nComponent);
}

// Takes ownership of pPoint on every path: it is stored, or its values are copied and it is
// deleted. The result is the point's index, -1 when the point is refused, or 0 in virtual mode.
// The ranges are updated after storing, since the range rules read the point back by its index.
int CVizoChartSeries::AddDataPointObject(CVizoChartDataPoint* pPoint)
{
    if (pPoint == nullptr) return -1;
    if (IsVirtualMode()) {
        delete pPoint;
        return 0;
    }
    if (IsValueArrayStorage()) {
        // Stock records take no plain values: they come as records.
        if (m_arYValues.empty()) {
            delete pPoint;
            return -1;
        }
        // Taken before the new value goes in, so n is the index the point will have.
        const int n = static_cast<int>(m_arYValues.size());
        const CVizoChartValue y = pPoint->GetStoredValue(0);
        m_arYValues.push_back(y.GetValue());
        UpdateMinMaxValues(y, 0, n);
        // A parallel array grows only if it is already in use, which keeps its entries lined up
        // with the Y values.
        if (!m_arY1Values.empty()) {
            const CVizoChartValue y1 = pPoint->GetStoredValue(3);
            m_arY1Values.push_back(y1.GetValue());
            UpdateMinMaxValues(y1, 3, n);
        }
        if (!m_arXValues.empty()) m_arXValues.push_back(pPoint->GetStoredValue(1).GetValue());
        OnPointsChanged(0);
        delete pPoint;
        return n;
    }
    int i = GetDataPointCount();
    // Historical mode keeps a buffer of fixed length in which unfilled slots are null.
    if (m_bHistoricalMode && m_nHistoricalCapacity >= 1) {
        const int nCapacity = m_nHistoricalCapacity;
        m_arDataPoints.resize(static_cast<size_t>(nCapacity), nullptr);
        if (m_bHistoricalOverwrite) {
            // The buffer is full, so the oldest point goes and the others move down one. With a
            // capacity of 3 and the index at 3, slot 0 is dropped, the new point lands in slot 2
            // and the index returns to 3.
            if (m_nHistoricalIndex >= nCapacity) {
                m_nHistoricalIndex = nCapacity - 1;
                delete m_arDataPoints.front();
                m_arDataPoints.erase(m_arDataPoints.begin());
                m_arDataPoints.push_back(nullptr);
            }
            i = std::max(m_nHistoricalIndex, 0);
            // The slot may still hold a point if the write index was moved back. Deleting null
            // does nothing, so an unfilled slot needs no test.
            delete m_arDataPoints[static_cast<size_t>(i)];
            m_arDataPoints[static_cast<size_t>(i)] = pPoint;
            m_nHistoricalIndex = i + 1;
        } else {
            // Without overwriting, each new point enters at the end and pushes the others towards
            // the front. With a capacity of 3 the first point lands in slot 2, and slots 0 and 1
            // are null.
            delete m_arDataPoints.front();
            m_arDataPoints.erase(m_arDataPoints.begin());
            m_arDataPoints.push_back(pPoint);
            i = nCapacity - 1;
        }
    } else {
        m_arDataPoints.push_back(pPoint);
    }
    OnPointsChanged(0);
    if (m_bHistoricalMode) {
        if (m_bHistoricalAutoScroll) UpdateHistoricalAxes();
    } else if (!pPoint->GetCategoryName().IsEmpty()) {
        if (auto* pAxisX = dynamic_cast<CVizoChartAxisX*>(m_pXAxis)) {
            // The names are matched to the points by index, so the list is stretched to reach this
            // one and any new entries between stay blank.
            if (pAxisX->m_arCategoryNames.size() <= static_cast<size_t>(i)) pAxisX->m_arCategoryNames.resize(static_cast<size_t>(i) + 1);
            pAxisX->m_arCategoryNames[static_cast<size_t>(i)] = pPoint->GetCategoryName();
        }
    }
    if (pPoint->m_arValues.IsAllEmpty()) {
        // In mode 0 an empty point is drawn as zero, so zero has to be inside the range.
        if (m_nEmptyValueMode == 0) UpdateMinMaxValues(CVizoChartValue(0.0), 0, i);
        return i;
    }
    const int last = GetDataPointCount() - 1;
    for (int c = 0; c < pPoint->m_arValues.GetSize(); c++) {
        const CVizoChartValue& cell = pPoint->m_arValues[static_cast<size_t>(c)];
        // Components 1 and 2 are X and Z. An empty one is skipped in every mode, because a missing
        // position must not turn into a zero, and a filled one tells that the series has such
        // values.
        if (c == 1 || c == 2) {
            if (cell.IsEmpty()) continue;
            (c == 1 ? m_bHasXValues : m_bHasZValues) = TRUE;
        } else if (cell.IsEmpty() && m_nEmptyValueMode != 0) {
            continue;
        }
        UpdateMinMaxValues(cell, c, last);
    }
    if (IsColorEachPoint() && m_pChart != nullptr) m_pChart->OnSeriesPointAppended(this, i);
    if (m_pChart != nullptr) m_pChart->SetDirty(TRUE, FALSE);
    if (i > 0 && PointSlot(i - 1) != nullptr) {
        const CVizoChartValue prev = PointSlot(i - 1)->GetStoredValue(1);
        const CVizoChartValue cur = pPoint->GetStoredValue(1);
        if (!prev.IsEmpty() && !cur.IsEmpty()) {
            const double d = std::fabs(cur.GetValue()) - std::fabs(prev.GetValue());
            if (d != 0 && d < m_dblMinXDistance) m_dblMinXDistance = d;
        }
    }
    // The new value changes the stacked sums, so ranges worked out from them no longer hold.
    m_bStacked100RangesValid = FALSE;
    return i;
}

int CVizoChartSeries::AddDataPointY(double y, DWORD_PTR dwUserData)
{
    return AddDataPointObject(new CVizoChartDataPoint(y, 0, dwUserData));
}

int CVizoChartSeries::AddDataPointYX(double y, double x, DWORD_PTR dwUserData)
{
    auto* pPoint = new CVizoChartDataPoint(y, 0, dwUserData);
    // The X value has to go in before the hand-over: AddDataPointObject reads it for the ranges
    // and may delete the point.
    pPoint->m_arValues.SetValue(1, CVizoChartValue(x));
    return AddDataPointObject(pPoint);
}

int CVizoChartSeries::AddEmptyDataPoint(DWORD_PTR dwUserData)
{
    auto* pPoint = new CVizoChartDataPoint;
    pPoint->m_dwUserData = dwUserData;
    // The empty cell gives the point a first component that holds no value, so AddDataPointObject
    // treats the point as empty and lets it touch the range only in mode 0.
    pPoint->m_arValues.SetValue(0, CVizoChartValue());
    return AddDataPointObject(pPoint);
}

// Returns FALSE for an index or component that can't be written. An unfilled slot in a series of
// point objects counts as success, though nothing is stored.
BOOL CVizoChartSeries::SetDataPointValue(int nIndex, const CVizoChartValue& value, int nComponent)
{
    if (nIndex < 0 || nIndex >= GetDataPointCount() || nComponent < 0) return FALSE;
    // Array storage writes the number only and leaves the ranges alone; RecalcMinMaxValues brings
    // them up to date.
    if (IsValueArrayStorage()) {
        // Components 0, 1 and 3 have arrays. Any other one, such as 2 for Z, has nowhere to go.
        std::vector<double>* pArray = nComponent == 0 ? &m_arYValues : nComponent == 1 ? &m_arXValues : nComponent == 3 ? &m_arY1Values : nullptr;
        // Stock records have no arrays to write into.
        if (pArray == nullptr || m_arYValues.size() <= static_cast<size_t>(nIndex)) return FALSE;
        // A parallel array that is too short grows to the length of the Y array, and the entries
        // that were never set become 0.
        if (pArray->size() <= static_cast<size_t>(nIndex)) pArray->resize(m_arYValues.size(), 0.0);
        (*pArray)[static_cast<size_t>(nIndex)] = value.GetValue();
        return TRUE;
    }
    CVizoChartDataPoint* pPoint = m_arDataPoints[static_cast<size_t>(nIndex)];
    if (pPoint == nullptr) return TRUE;
    pPoint->SetComponentValue(value, nComponent);
    // This only widens the range. If the old value was the maximum, it stays in the range until
    // RecalcMinMaxValues runs.
    UpdateMinMaxValues(value, nComponent, nIndex);
    if (nComponent == 1) m_bHasXValues = TRUE;
    if (nComponent == 2) m_bHasZValues = TRUE;
    return TRUE;
}

void CVizoChartSeries::RemoveAllDataPoints()
{
    if (IsVirtualMode()) return;
    for (CVizoChartDataPoint* pPoint : m_arDataPoints) delete pPoint;
    m_arDataPoints.clear();
    m_arYValues.clear();
    m_arXValues.clear();
    m_arY1Values.clear();
    // These maps hold rectangles and lines of points that have just been deleted.
    m_mapPointBounds.clear();
    m_mapLabelRects.clear();
    m_mapLabelLines.clear();
    m_mapLabelLineEnds.clear();
    // Runs after the storage is emptied, because it sets the first range index from the point
    // count.
    ResetMinMaxValues();
    OnPointsChanged(1);
}

CVizoChartValue CVizoChartSeries::GetMinValue(int nComponent) const { return m_arMinValues.GetValue(nComponent); }
CVizoChartValue CVizoChartSeries::GetMaxValue(int nComponent) const { return m_arMaxValues.GetValue(nComponent); }

// Marks the cells empty instead of dropping them, so the next value sets both ends afresh. The
// lowest index starts at the count and the highest at 0: the first point tracked replaces both,
// and with points present, a highest below the lowest later shows that none was tracked.
void CVizoChartSeries::ResetMinMaxValues()
{
    for (CVizoChartValue& cell : m_arMinValues) cell.m_bEmpty = TRUE;
    for (CVizoChartValue& cell : m_arMaxValues) cell.m_bEmpty = TRUE;
    m_nMinRangeIndex = GetDataPointCount();
    m_nMaxRangeIndex = 0;
    m_bHasXValues = FALSE;
    if (m_pErrorBars != nullptr) m_pErrorBars->ResetMinMaxValues();
}

// The value range of a series with error bars reaches as far as its bars.
void CVizoChartSeries::SetMinValue(double x, int nComponent)
{
    // With a value of 5 and bars that reach down to 3, the stored minimum is 3. The bars' own
    // ranges have to be known by then, which is why RecalcMinMaxValues computes them first.
    if (nComponent == 0 && m_pErrorBars != nullptr) {
        const CVizoChartValue bars = m_pErrorBars->GetMinValue(0);
        if (!bars.IsEmpty() && std::isfinite(bars.GetValue())) x = std::min(x, bars.GetValue());
    }
    m_arMinValues.SetValue(nComponent, CVizoChartValue(x));
}

void CVizoChartSeries::SetMaxValue(double x, int nComponent)
{
    if (nComponent == 0 && m_pErrorBars != nullptr) {
        const CVizoChartValue bars = m_pErrorBars->GetMaxValue(0);
        if (!bars.IsEmpty() && std::isfinite(bars.GetValue())) x = std::max(x, bars.GetValue());
    }
    m_arMaxValues.SetValue(nComponent, CVizoChartValue(x));
}

// The last step for all the chart types. It only widens the range, and the first value of a
// component sets both ends.
void CVizoChartSeries::UpdateMinMaxSimple(double x, int nComponent, int nIndex)
{
    // In index mode a point's X is its position in the series, whatever X value it holds.
    if (m_bIndexMode && nComponent == 1) x = nIndex;
    const CVizoChartValue lo = GetMinValue(nComponent), hi = GetMaxValue(nComponent);
    SetMinValue(lo.IsEmpty() ? x : std::fmin(x, lo.GetValue()), nComponent);
    SetMaxValue(hi.IsEmpty() ? x : std::fmax(x, hi.GetValue()), nComponent);
    if (nComponent == 1) m_bHasXValues = TRUE;
    if (nComponent == 2) m_bHasZValues = TRUE;
}

// Callers pass each component of a point separately, and the chart type decides what the component
// means for the range. An empty value goes on only in mode 0, with the number its cell holds.
void CVizoChartSeries::UpdateMinMaxValues(const CVizoChartValue& value, int nComponent, int nIndex)
{
    // NaN and infinities stay out of ranges.
    if (!std::isfinite(value.GetValue()) || nComponent < 0) return;
    if (value.IsEmpty() && m_nEmptyValueMode != 0) return;
    switch (m_nChartType) {
    case ChartTypeStacked: UpdateMinMaxStacked(value.GetValue(), nComponent, nIndex); break;
    case ChartTypeStacked100: UpdateMinMaxStacked100(value.GetValue(), nComponent, nIndex); break;
    case ChartTypeRange: UpdateMinMaxRange(value.GetValue(), nComponent, nIndex); break;
    default: UpdateMinMaxSimple(value.GetValue(), nComponent, nIndex); break;
    }
}

// For these categories positive and negative values stack apart, each away from the zero line; the
// others add up in one running total.
BOOL CVizoChartSeries::IsBarLikeCategory() const
{
    switch (m_nCategory) {
    case ChartCategoryColumn: case ChartCategoryBar: case ChartCategoryHistogram: case ChartCategoryColumn3D:
    case ChartCategoryBar3D: case ChartCategoryBoxPlot: case ChartCategoryBarReversed: case ChartCategoryBar3DReversed:
        return TRUE;
    default:
        return FALSE;
    }
}

// Adds up the values that the other series have at this index and puts the sum with x into the
// range. Only visible stacked series of the same group on the same Y axis take part. If the others
// have 3 and -2 and x is 4, a bar reaches 3 + 4 = 7, while a line reaches 1 + 4 = 5.
void CVizoChartSeries::UpdateMinMaxStacked(double x, int nComponent, int nIndex)
{
    // Without a Y axis there is no way to tell which series share the stack.
    if (m_pYAxis == nullptr) return;
    if (nComponent != 0 || m_pChart == nullptr || nIndex < 0 || nIndex >= GetDataPointCount()) {
        UpdateMinMaxSimple(x, nComponent, nIndex);
        return;
    }
    const BOOL bArea3D = m_nCategory == ChartCategoryArea3D;
    double total = 0, positive = 0, negative = 0;
    for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); i++) {
        const CVizoChartSeries* p = m_pChart->GetSeriesAt(i);
        if (p == nullptr || p == this || !p->IsStacked() || !p->IsVisible() || p->m_nGroupID != m_nGroupID || !p->IsPlottedOnAxis(m_pYAxis))
            continue;
        const CVizoChartValue v = p->GetDataPointValue(nIndex, 0);
        if (v.IsEmpty() || !std::isfinite(v.GetValue())) continue;
        // In 3D areas each value counts by its size, so a negative one raises the stack instead of
        // lowering it.
        const double d = bArea3D && v.GetValue() < 0 ? -v.GetValue() : v.GetValue();
        total += d;
        (d < 0 ? negative : positive) += d;
    }
    if (bArea3D && x < 0) x = -x;
    const double top = IsBarLikeCategory() ? (x < 0 ? negative : positive) + x : total + x;
    // The plain value goes in as well as the top of the stack, so the range covers both.
    UpdateMinMaxSimple(x, 0, nIndex);
    if (std::isfinite(top)) UpdateMinMaxSimple(top, 0, nIndex);
}

// Works like the stacked rule, but turns the end of this value into a percentage of the whole
// stack. For a bar with a positive sum of 30, a total of 80 and x of 10, the end is 40 * 100 / 80
// = 50.
void CVizoChartSeries::UpdateMinMaxStacked100(double x, int nComponent, int nIndex)
{
    if (m_pYAxis == nullptr) return;
    if (nComponent != 0 || m_pChart == nullptr || nIndex < 0 || nIndex >= GetDataPointCount()) {
        UpdateMinMaxSimple(x, nComponent, nIndex);
        return;
    }
    double before = 0, positive = 0, negative = 0, total = 0;
    GetStackedSums(nIndex, before, positive, negative, total, FALSE);
    const BOOL bBar = IsBarLikeCategory();
    double p = 0;
    // A total of zero has no shares, so p stays 0 instead of dividing by zero.
    if (std::fabs(total) > 0) {
        // Dividing by the size of the total keeps a negative bar below zero: a negative sum of -10
        // with x of -10 and a total of 80 gives -25.
        if (bBar && x < 0)
            p = (negative + x) * 100 / std::fabs(total);
        else
            p = (bBar ? positive + x : (m_nCategory == ChartCategoryArea3D && x < 0 ? before - x : before + x)) * 100 / total;
    }
    // Zero is always put in, since the stack starts there.
    UpdateMinMaxSimple(0, 0, nIndex);
    if (std::isfinite(p)) UpdateMinMaxSimple(p, 0, nIndex);
}

// Here component 0 is where a point starts and component 3 is a length added to it: a start of 10
// with a length of 5 puts 15 into the value range. The start is read back by index, so the point
// has to be stored already.
void CVizoChartSeries::UpdateMinMaxRange(double x, int nComponent, int nIndex)
{
    if (nComponent == 0 || nIndex < 0 || nIndex >= GetDataPointCount()) {
        UpdateMinMaxSimple(x, nComponent, nIndex);
        return;
    }
    if (nComponent == 2) return;
    const CVizoChartValue yCell = GetDataPointValue(nIndex, 0);
    const double y = yCell.IsEmpty() ? 0 : yCell.GetValue();
    if (nComponent == 3) {
        if (std::isfinite(y + x)) UpdateMinMaxSimple(y + x, 0, nIndex);
    } else if (nComponent == 1) {
        // Component 1 has two meanings. With a component 3 present it is an ordinary X value;
        // without one it is the length itself.
        if (!GetDataPointValue(nIndex, 3).IsEmpty()) {
            UpdateMinMaxSimple(x, 1, nIndex);
        } else {
            if (std::isfinite(y + x)) UpdateMinMaxSimple(y + x, 0, nIndex);
            // The callers may have noted an X value for this component, but here it was a length.
            m_bHasXValues = FALSE;
        }
    } else {
        UpdateMinMaxSimple(x, nComponent, nIndex);
    }
}

// Rebuilds the ranges from the stored values, and with them the first and last index in view. It
// serves both kinds of storage, the arrays first and the point objects after.
void CVizoChartSeries::RecalcMinMaxValues()
{
    CVizoChartAxis* pX = m_pXAxis;
    // With every bound axis fixed and no X values, nothing on screen depends on the data ranges,
    // so the old ones stay.
    if (pX != nullptr && !pX->m_bIntervalMode && pX->IsFixedRange() && !m_bHasXValues && m_pYAxis != nullptr &&
        m_pYAxis->IsFixedRange() && (m_pZAxis == nullptr || m_pZAxis->IsFixedRange()))
        return;
    if ((pX == nullptr || !pX->m_bIntervalMode) && IsFormulaSeries()) return;
    // Everything below only widens ranges, so they have to start empty.
    ResetMinMaxValues();
    // The bars' ranges first (the setters take them in). Their points are a
    // formula's output, which a formula series' own recalculation skips.
    if (m_pErrorBars != nullptr) {
        for (int i = 0; i < m_pErrorBars->GetDataPointCount(); i++) {
            const CVizoChartDataPoint* pBar = m_pErrorBars->GetDataPointAt(i);
            if (pBar == nullptr) continue;
            for (int c = 0; c < pBar->m_arValues.GetSize(); c++)
                if (c != 1) m_pErrorBars->UpdateMinMaxValues(pBar->m_arValues[static_cast<size_t>(c)], c, i);
        }
    }
    const int count = GetDataPointCount();

    // The visible window of a fixed X axis; points are taken as sorted by X.
    BOOL limitMin = pX != nullptr && pX->IsFixedMinimum() && IsLimitedToAxisRange();
    BOOL limitMax = pX != nullptr && pX->IsFixedMaximum() && IsLimitedToAxisRange();
    // Without an X axis both limits are 0, but they are not used then, since limitMin and limitMax
    // are both off.
    double lo = pX != nullptr ? pX->GetMinDisplayedValue() : 0, hi = pX != nullptr ? pX->GetMaxDisplayedValue() : 0;
    // When one major unit is wider than the window, the window grows by a unit on each side: 10 to
    // 12 with a unit of 5 becomes 5 to 17.
    if (limitMin && limitMax && pX->GetMajorUnit() > hi - lo) {
        lo -= pX->GetMajorUnit();
        hi += pX->GetMajorUnit();
    }
    int first = 0, last = count - 1;
    BOOL tracking = TRUE;
    // In index mode the window translates straight into point numbers, so no X values need to be
    // compared.
    if (pX != nullptr && pX->IsIndexMode() && IsLimitedToAxisRange()) {
        // Clamped as doubles first: a displayed range need not fit an int.
        const double viewMin = std::isfinite(pX->GetMinDisplayedValue()) ? pX->GetMinDisplayedValue() : 0;
        const double viewMax = std::isfinite(pX->GetMaxDisplayedValue()) ? pX->GetMaxDisplayedValue() : count;
        first = static_cast<int>(std::clamp(viewMin, 0.0, static_cast<double>(count)));
        // The end takes one more point: a displayed maximum of 5.2 gives 6. The lower bound of -1
        // keeps the clamp valid for a series without points, where count - 1 is -1, and the loops
        // then don't run.
        last = static_cast<int>(std::clamp(viewMax + 1, -1.0, static_cast<double>(count - 1)));
        // A window that comes down to the first point alone is widened to the whole series.
        if (first == last && last == 0) last = count - 1;
        m_nMinRangeIndex = first;
        m_nMaxRangeIndex = last;
        // The indexes already limit the points, and the tracked range must not overwrite the one
        // just stored.
        limitMin = limitMax = tracking = FALSE;
    }
    int stoppedAt = -1;
    if (IsValueArrayStorage()) {
        // Straight over the arrays: no scratch point per value.
        for (int i = first; i <= last && static_cast<size_t>(i) < m_arYValues.size(); i++) {
            const size_t k = static_cast<size_t>(i);
            const double x = m_bIndexMode ? i : (k < m_arXValues.size() ? m_arXValues[k] : 0.0);
            const BOOL bHasX = m_bIndexMode || k < m_arXValues.size();
            if (bHasX) m_bHasXValues = TRUE;
            if (limitMin && x < lo) continue;
            // The points are sorted by X, so the first one past the window ends the search. Its
            // index is kept in case no point lies inside.
            if (limitMax && x > hi) {
                stoppedAt = i;
                break;
            }
            if (bHasX) UpdateMinMaxValues(CVizoChartValue(x), 1, i);
            if (tracking) {
                m_nMinRangeIndex = std::min(m_nMinRangeIndex, i);
                m_nMaxRangeIndex = std::max(i, m_nMinRangeIndex);
            }
            const double y = m_arYValues[k];
            // The empty marker must not reach the range as if it were a real value.
            if (!(y == m_dblEmptyValue && m_nEmptyValueMode != 0)) UpdateMinMaxValues(CVizoChartValue(y), 0, i);
            if (k < m_arY1Values.size()) UpdateMinMaxValues(CVizoChartValue(m_arY1Values[k]), 3, i);
        }
        // Makes the loop over point objects below run zero times, since array storage has none.
        last = first - 1;
    }
    for (int i = first; i <= last; i++) {
        const CVizoChartDataPoint* pPoint = m_arDataPoints[static_cast<size_t>(i)];
        if (pPoint == nullptr) continue;
        // A point without any cells has nothing to loop over, so its zero for mode 0 is added
        // here.
        if (pPoint->m_arValues.empty()) {
            if (m_nEmptyValueMode == 0) UpdateMinMaxValues(CVizoChartValue(0.0), 0, i);
            continue;
        }
        const CVizoChartValue x = m_bIndexMode ? CVizoChartValue(i) : pPoint->GetStoredValue(1);
        if (!x.IsEmpty()) m_bHasXValues = TRUE;
        if (limitMin && x.GetValue() < lo) continue;
        if (limitMax && x.GetValue() > hi) {
            stoppedAt = i;
            break;
        }
        if (pPoint->m_arValues.GetSize() >= 2 && !x.IsEmpty()) UpdateMinMaxValues(x, 1, i);
        if (tracking) {
            m_nMinRangeIndex = std::min(m_nMinRangeIndex, i);
            m_nMaxRangeIndex = std::max(i, m_nMinRangeIndex);
        }
        // X was handled above, where index mode may have replaced it, so component 1 is left out
        // here.
        for (int j = 0; j < pPoint->m_arValues.GetSize(); j++) {
            if (j == 1) continue;
            const CVizoChartValue& cell = pPoint->m_arValues[static_cast<size_t>(j)];
            if (cell.IsEmpty() && m_nEmptyValueMode != 0) continue;
            UpdateMinMaxValues(cell, j, i);
        }
    }
    if (limitMax) {
        // No point was tracked, so the point where the search stopped stands for the window, or
        // the first one if it never stopped.
        if (m_nMaxRangeIndex < m_nMinRangeIndex) {
            m_nMinRangeIndex = m_nMaxRangeIndex = stoppedAt >= 0 ? stoppedAt : 0;
        } else {
            // Takes in one neighbour on each side, within the series: with 10 points, 3 to 6
            // becomes 2 to 7.
            m_nMinRangeIndex = std::max(m_nMinRangeIndex - 1, 0);
            m_nMaxRangeIndex = std::min(m_nMaxRangeIndex + 1, count - 1);
        }
    }
    m_bStacked100RangesValid = FALSE;
}

void CVizoChartSeries::SetEmptyValueMode(int nMode, BOOL bRecalc)
{
    if (nMode == m_nEmptyValueMode) return;
    m_nEmptyValueMode = nMode;
    // The ranges come before the scale breaks and the redraw, because the mode decides which empty
    // values count at all.
    if (bRecalc) RecalcMinMaxValues();
    if (m_pXAxis != nullptr && m_pXAxis->AreScaleBreaksEnabled()) m_pXAxis->BuildScaleBreaks();
    if (m_pYAxis != nullptr && m_pYAxis->AreScaleBreaksEnabled()) m_pYAxis->BuildScaleBreaks();
    if (m_pChart != nullptr) m_pChart->SetDirty(TRUE, TRUE);
}

void CVizoChartSeries::SetColorEachPoint(BOOL bSet, BOOL bRedraw)
{
    m_bColorEachPoint = bSet;
    // The legend follows the colours: an entry for each point when they differ, one for the series
    // otherwise. The content setting below is replaced by the default, so a custom one has to be
    // set after this call.
    m_bLegendEntryPerPoint = bSet;
    m_formatSeries.m_nLegendContent = static_cast<int>(GetDefaultLegendContent());
    if (m_pChart != nullptr) m_pChart->UpdateSeriesColorIndexes(bRedraw);
}

void CVizoChartSeries::SetColorIndex(int n)
{
    m_nColorIndex = n;
    if (m_pChart != nullptr) m_pChart->InvalidateColorIndexes();
}

void CVizoChartSeries::SetDataPointColorIndex(int nIndex, int nColorIndex)
{
    // Array storage has no point object that could hold a colour index, so the call does nothing.
    if (IsValueArrayStorage()) return;
    if (CVizoChartDataPoint* pPoint = PointSlot(nIndex)) pPoint->SetColorIndex(nColorIndex);
    if (m_pChart != nullptr) m_pChart->InvalidateColorIndexes();
}

// Falls back to the series' colour index when there is no point object to ask.
int CVizoChartSeries::GetDataPointColorIndex(int nIndex) const
{
    const CVizoChartDataPoint* pPoint = IsValueArrayStorage() ? nullptr : PointSlot(nIndex);
    return pPoint == nullptr ? m_nColorIndex : pPoint->GetColorIndex();
}

// Collects pointers to the brushes of the format that applies, the point's own if it has one, and
// lets the chart's colours work on them. They point into the live format rather than to copies, so
// they are good only while that format exists. Returns -1 without a chart.
int CVizoChartSeries::GetColors(VIZOChartSeriesBrushes& brushes, int nIndex)
{
    if (m_pChart == nullptr) return -1;
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
    VIZOChartFormatSeries& format =
        pPoint != nullptr && pPoint->GetFormat() != nullptr ? const_cast<VIZOChartFormatSeries&>(*pPoint->GetFormat()) : m_formatSeries;
    brushes.m_br[VIZOSeriesColors::Fill] = &format.m_elementFormat.m_brFill;
    brushes.m_br[VIZOSeriesColors::Line] = &format.m_elementFormat.m_outline.m_brLine;
    brushes.m_br[VIZOSeriesColors::FillLight] = &format.m_elementFormat.m_brFillLight;
    brushes.m_br[VIZOSeriesColors::FillDark] = &format.m_elementFormat.m_brFillDark;
    brushes.m_br[VIZOSeriesColors::FillDarker] = &format.m_elementFormat.m_brFillDarker;
    brushes.m_br[VIZOSeriesColors::MarkerFill] = &format.m_markerFormat.m_brFill;
    brushes.m_br[VIZOSeriesColors::MarkerLine] = &format.m_markerFormat.m_outline.m_brLine;
    brushes.m_br[VIZOSeriesColors::DataLabelFill] = &format.m_dataLabelFormat.m_brFill;
    brushes.m_br[VIZOSeriesColors::DataLabelLine] = &format.m_dataLabelFormat.m_outline.m_brLine;
    brushes.m_br[VIZOSeriesColors::DataLabelText] = &format.m_dataLabelFormat.m_brText;
    int colorIndex = m_nColorIndex;
    // A point index of -1 means no colour of its own, and the series' index is used.
    if (IsColorEachPoint() && pPoint != nullptr && pPoint->GetColorIndex() != -1) colorIndex = pPoint->GetColorIndex();
    return m_pChart->GetColors().GetSeriesBrushes(brushes, colorIndex, m_nGradientType);
}

CVizoChartAxis* CVizoChartSeries::GetAxis(int nRole) const
{
    switch (nRole) {
    case 0: return m_pXAxis;
    case 1: return m_pYAxis;
    case 2: return m_pZAxis;
    default: return nullptr;
    }
}

void CVizoChartSeries::SetDefaultAxes(BOOL bPrimary)
{
    if (m_pChart == nullptr) return;
    // A 3D chart uses the primary axes whatever the caller asked for.
    if (bPrimary || m_pChart->Is3D()) {
        SetAxes(m_pChart->GetChartAxis(2), m_pChart->GetChartAxis(0), nullptr);
        // Has to follow SetAxes, which has just cleared the Z role.
        if (m_pChart->Is3D()) SetAxis(m_pChart->GetChartAxis(4), 2);
    } else {
        SetAxes(m_pChart->GetChartAxis(3), m_pChart->GetChartAxis(1), nullptr);
    }
}

void CVizoChartSeries::SetAxes(CVizoChartAxis* pX, CVizoChartAxis* pY, CVizoChartAxis* pZ)
{
    SetAxis(pX, 0);
    SetAxis(pY, 1);
    SetAxis(pZ, 2);
}

// Binds one axis to a role, 0 for X, 1 for Y and 2 for Z, and applies what depends on it. Null
// unbinds the role. The error bars are bound first, so they share the axes of their series.
void CVizoChartSeries::SetAxis(CVizoChartAxis* pAxis, int nRole)
{
    if (m_pErrorBars != nullptr) m_pErrorBars->SetAxis(pAxis, nRole);
    switch (nRole) {
    case 0: {
        m_pXAxis = pAxis;
        FillAxisCategories();
        // A child series (error bars) leaves the tick placement to its parent.
        const BOOL bErrorBars = m_pParentSeries != nullptr;
        if (m_pChart != nullptr && !bErrorBars && m_nCategory != 11 && m_nCategory != 12 && m_nCategory != 14 && m_nCategory != 15) {
            CVizoChartAxis* pPrimaryX = m_pChart->GetChartAxis(2);
            if (pPrimaryX != nullptr) pPrimaryX->SetValuesBetweenTicks(TRUE);
        }
        // Only the first series in index mode takes the axis; a later one leaves it alone, as
        // SetIndexMode does.
        if (m_bIndexMode && pAxis != nullptr && pAxis->m_pIndexSeries == nullptr) pAxis->SetIndexSeries(this);
        // The axis takes its spacing from the series here, so both fields have to hold their final
        // values before the axis is bound. CopyFrom keeps to this order.
        if (IsValueArrayStorage() && pAxis != nullptr) pAxis->SetIntervalPixelWidth(m_nIntervalPixelWidth, m_nValuesPerInterval);
        break;
    }
    case 1:
        m_pYAxis = pAxis;
        if (IsValueArrayStorage() && pAxis != nullptr) pAxis->m_bZoomEnabled = pAxis->m_bScrollEnabled = FALSE;
        break;
    case 2: m_pZAxis = pAxis; break;
    default: return;
    }
    if (pAxis != nullptr && pAxis->AreScaleBreaksEnabled()) pAxis->BuildScaleBreaks();
}

void CVizoChartSeries::ReplaceAxis(CVizoChartAxis* pOld, CVizoChartAxis* pNew)
{
    // A null old axis would match the first role that is unbound and put the new axis there.
    if (pOld == nullptr) return;
    if (pOld == m_pXAxis) SetAxis(pNew, 0);
    else if (pOld == m_pYAxis) SetAxis(pNew, 1);
    else if (pOld == m_pZAxis) SetAxis(pNew, 2);
}

// The present category is always allowed. Array storage can only move to the six categories
// listed, 12, 20 and 27 can't be entered from another one, and a series of category 14, 16 or 20
// can't leave it.
BOOL CVizoChartSeries::CanChangeCategory(int nCategory) const
{
    if (nCategory == m_nCategory) return TRUE;
    if (nCategory < 0 || nCategory > 29) return FALSE;
    if (IsValueArrayStorage() && nCategory != 1 && nCategory != 8 && nCategory != 9 && nCategory != 10 && nCategory != 11 &&
        nCategory != 28)
        return FALSE;
    if (nCategory == 12 || nCategory == 20 || nCategory == 27) return FALSE;
    if (m_nCategory == 14 || m_nCategory == 16 || m_nCategory == 20) return FALSE;
    return TRUE;
}

namespace {
BOOL IsHorizontalBar(int c) { return c == 9 || c == 22 || c == 28 || c == 29; }
// The pairs are ordered, so each change is listed in both directions. For these SetChartType keeps
// the object and its data and only makes a new renderer.
BOOL IsSameFamily(int c, int a)
{
    static const int pairs[][2] = {{2, 3}, {3, 2}, {4, 5}, {5, 4}, {6, 7}, {7, 6}};
    for (const auto& p : pairs)
        if (p[0] == c && p[1] == a) return TRUE;
    return FALSE;
}
// Lists the changes between upright and horizontal bars that keep the object. 9 and 28 are each
// paired with 8 but not with each other, so a change between those two takes the general path.
BOOL IsBarFamily(int c, int a)
{
    static const int pairs[][2] = {{9, 8}, {28, 8}, {8, 9}, {8, 28}, {22, 21}, {29, 21}, {21, 22}, {21, 29}};
    for (const auto& p : pairs)
        if (p[0] == c && p[1] == a) return TRUE;
    return FALSE;
}
}  // namespace

// Tries the cheap changes first and creates a new series only when another class is needed. It
// returns null without a chart or when array storage can't make the change, this series when a
// change is refused or done in place, and otherwise the new series, after which this one no longer
// exists.
CVizoChartSeries* CVizoChartSeries::SetChartType(int a, int nChartType, BOOL bSetDirty, BOOL bRedraw)
{
    if (m_pChart == nullptr) return nullptr;
    const int c = m_nCategory;
    if (a != c) {
        if (IsValueArrayStorage() && !CanChangeCategory(a)) return nullptr;
        if (!CanChangeCategory(a)) return this;
    }
    if (a == 25 || nChartType < ChartTypeSimple || nChartType > ChartTypeRange) nChartType = ChartTypeSimple;
    // Worked out before m_nChartType is overwritten. The fixed range of a 100% chart would not
    // suit plain values.
    const BOOL bLeaving100 = m_nChartType == ChartTypeStacked100 && nChartType != ChartTypeStacked100;
    if (IsSameFamily(c, a)) {
        m_nCategory = a;
        SetRenderer(CreateRenderer());
        if (CVizoChartDiagram3D* pDiagram = m_pChart->GetDiagram3D()) pDiagram->EndMouseRotation();
        m_pChart->SetDirty(TRUE, bRedraw);
        return this;
    }
    if (IsBarFamily(c, a)) {
        if (bLeaving100 && m_pYAxis != nullptr) m_pYAxis->ResetFixedRange();
        m_nCategory = a;
        m_nChartType = nChartType;
        SetRenderer(CreateRenderer());
        // Horizontal bars need an upright X axis and the others a level one. The axes are swapped
        // only when the present direction doesn't match.
        if (m_pXAxis != nullptr && !m_pXAxis->IsVertical() == !!IsHorizontalBar(a)) m_pChart->SwapAxesDirection(FALSE);
        m_pChart->SetDirty(bSetDirty, bRedraw);
        m_nGradientType = GetDefaultGradientType();
        return this;
    }
    // Going to or from horizontal bars turns all four axes: 2 and 3, which serve as X, become
    // upright for horizontal bars, and 0 and 1, which serve as Y, take the other direction.
    if ((IsHorizontalBar(a) || IsHorizontalBar(c)) && m_pXAxis != nullptr) {
        for (int id : {2, 3})
            if (CVizoChartAxis* p = m_pChart->GetChartAxis(id)) p->SetVertical(IsHorizontalBar(a));
        for (int id : {0, 1})
            if (CVizoChartAxis* p = m_pChart->GetChartAxis(id)) p->SetVertical(!IsHorizontalBar(a));
    }
    GetRenderer();
    if (bLeaving100 && m_pYAxis != nullptr) m_pYAxis->ResetFixedRange();
    if (a != 11 && a != 12 && a != 14 && a != 15) {
        if (CVizoChartAxis* pPrimaryX = m_pChart->GetChartAxis(2)) pPrimaryX->m_bValuesBetweenTicks = pPrimaryX->CanCenterValues();
    }
    m_nChartType = nChartType;
    if (a != c) {
        // Set before the copy below, because CopyFrom takes the category and the type from this
        // series and the new one has to get the new values.
        m_nCategory = a;
        // Kept in a local variable because this series is deleted further down, while the chart is
        // still needed after that.
        CVizoChartVisualObject* pChart = m_pChart;
        const int index = pChart->FindSeriesIndex(this, FALSE);
        CVizoChartSeries* pNew = pChart->CreateSeries(a, nChartType);
        if (pNew == nullptr) return this;
        if (typeid(*pNew) == typeid(*this)) {
            // The same class serves both categories: this object stays.
            delete pNew;
            SetRenderer(CreateRenderer());
        } else {
            OnBeforeCategoryChange();
            pNew->CopyFrom(*this);
            pNew->SetAxis(pChart->Is3D() ? pChart->GetChartAxis(4) : nullptr, 2);
            // Made after the copy, since CopyFrom drops a renderer and sets the category.
            pNew->SetRenderer(pNew->CreateRenderer());
            pNew->m_nChartType = nChartType;
            // CopyFrom doesn't carry the ranges over, so they are built from the copied points.
            if (!pNew->IsValueArrayStorage()) pNew->RecalcMinMaxValues();
            for (CVizoChartAxis* pAxis : {m_pXAxis, m_pYAxis}) {
                if (pAxis != nullptr && pAxis->m_pIndexSeries == this) {
                    // The new series takes over as index series while the old one still exists.
                    // Otherwise the old destructor would find itself on the axis and leave it
                    // without one.
                    pNew->m_bIndexMode = TRUE;
                    pAxis->SetIndexSeries(pNew);
                }
            }
            // Formulas reading this series read the new one; legends drop the old cells.
            pChart->ReplaceFormulaInput(this, pNew);
            if (index >= 0) {
                pChart->AddSeries(pNew, index);  // deletes this series
            } else {
                // The chart doesn't list this series, so it has to delete itself. No member may be
                // used from here on.
                delete this;
            }
            pChart->UpdateLegends();
            pChart->SetDirty(TRUE, bRedraw);
            return pNew;
        }
    }
    m_pChart->SetDirty(TRUE, bRedraw);
    return this;
}

// Replaces the points, formats, axes and settings by those of src. Ranges, index mode, formula and
// error bars are not copied, so the caller has to see to them, as SetChartType does for the ranges
// and index mode.
void CVizoChartSeries::CopyFrom(const CVizoChartSeries& src)
{
    // Copying from itself would delete the points before they were read.
    if (&src == this) return;
    m_nCategory = src.m_nCategory;
    m_nChartType = src.m_nChartType;
    for (CVizoChartDataPoint* pPoint : m_arDataPoints) delete pPoint;
    m_arDataPoints.clear();
    m_arYValues.clear();
    m_arXValues.clear();
    m_arY1Values.clear();
    if (src.IsValueArrayStorage()) {
        m_arYValues = src.m_arYValues;
        m_arXValues = src.m_arXValues;
        m_arY1Values = src.m_arY1Values;
    } else {
        // Without the 3D shapes: those belong to the source's renderer.
        for (const CVizoChartDataPoint* pPoint : src.m_arDataPoints) {
            // Each series deletes its own points, so they are copied and not shared. An unfilled
            // slot of the source becomes an empty point here.
            auto* pCopy = pPoint != nullptr ? new CVizoChartDataPoint(*pPoint) : new CVizoChartDataPoint;
            m_arDataPoints.push_back(pCopy);
        }
    }
    m_nIntervalPixelWidth = src.m_nIntervalPixelWidth;
    m_nValuesPerInterval = src.m_nValuesPerInterval;
    m_formatSeries.CopyFrom(src.m_formatSeries);
    m_strName = src.m_strName;
    m_strDefaultName = src.m_strDefaultName;
    m_pParentSeries = src.m_pParentSeries;
    m_bVisible = src.m_bVisible;
    m_nLegendSpacing = src.m_nLegendSpacing;
    m_rectLegendKey = src.m_rectLegendKey;
    m_rectLegendLabel = src.m_rectLegendLabel;
    m_bLegendWhenHidden = src.m_bLegendWhenHidden;
    m_bColorEachPoint = src.IsColorEachPoint();
    m_nColorIndex = src.m_nColorIndex;
    m_bLegendEntryPerPoint = src.m_bLegendEntryPerPoint;
    m_bIgnoreNegativeValues = src.m_bIgnoreNegativeValues;
    if (src.m_pRenderer != nullptr) SetRenderer(nullptr);
    // The chart has to be set before the axes, because SetAxis adjusts the chart's primary X axis.
    // The points and the interval settings above are in place by then for the same reason.
    m_pChart = src.m_pChart;
    SetOwner(src.m_pChart);
    SetAxes(src.m_pXAxis, src.m_pYAxis, src.m_pZAxis);
    m_nEmptyValueMode = src.m_nEmptyValueMode;
    m_dblEmptyValue = src.m_dblEmptyValue;
    m_nFirstStoredIndex = src.m_nFirstStoredIndex;
    m_nGroupID = src.m_nGroupID;
    m_nGradientType = src.m_nGradientType;
    // Set after the axes, so that the flags end up as they are in the source.
    m_bHasXValues = src.m_bHasXValues;
    m_bHasZValues = src.m_bHasZValues;
}

void CVizoChartSeries::SetIndexMode(BOOL bIndexMode)
{
    m_bIndexMode = bIndexMode;
    if (m_pErrorBars != nullptr) m_pErrorBars->SetIndexMode(bIndexMode);
    // Without an X axis the mode is only noted; SetAxis claims the axis when one is bound.
    if (m_pXAxis == nullptr) return;
    // Another series indexing the axis keeps it.
    if (bIndexMode && m_pXAxis->m_pIndexSeries == nullptr) m_pXAxis->SetIndexSeries(this);
    // Releases the axis only if this series holds it.
    if (!bIndexMode && m_pXAxis->m_pIndexSeries == this) m_pXAxis->SetIndexSeries(nullptr);
}

void CVizoChartSeries::SetScaleRatio(const CVizoSize& ratio, BOOL)
{
    m_formatSeries.SetScaleRatio(ratio);
    // Points with a format of their own don't read the series' format, so each of those has to be
    // scaled too.
    for (CVizoChartDataPoint* pPoint : m_arDataPoints)
        if (pPoint != nullptr && pPoint->GetFormat() != nullptr) const_cast<VIZOChartFormatSeries*>(pPoint->GetFormat())->SetScaleRatio(ratio);
    ResetNameLabelArea();
}

// Mirrors the gradient fills. Types 1 and 2, and 5 and 6, trade places and swap their colours,
// while 17 and 18 trade places and keep the colour order. Calling it twice brings the first state
// back.
void CVizoChartSeries::FlipFillGradients()
{
    auto flip = [](CVizoBrush& br) {
        // Without a second colour there is no gradient to turn.
        if (br.GetGradientColor().IsNull()) return;
        const int t = br.GetGradientType();
        const CVizoColor c1 = br.GetColor(), c2 = br.GetGradientColor();
        // SetColors takes the opacity too, so the present one is read and passed back to keep it.
        const double opacity = br.GetOpacity();
        switch (t) {
        case 1: br.SetColors(c2, c1, 2, opacity); break;
        case 2: br.SetColors(c2, c1, 1, opacity); break;
        case 5: br.SetColors(c2, c1, 6, opacity); break;
        case 6: br.SetColors(c2, c1, 5, opacity); break;
        case 17: br.SetColors(c1, c2, 18, opacity); break;
        case 18: br.SetColors(c1, c2, 17, opacity); break;
        default: break;
        }
    };
    // Points with their own format are flipped one by one; the rest follow the series' format,
    // which is flipped once at the end.
    for (CVizoChartDataPoint* pPoint : m_arDataPoints)
        if (pPoint != nullptr && pPoint->GetFormat() != nullptr)
            flip(const_cast<VIZOChartFormatSeries*>(pPoint->GetFormat())->m_elementFormat.m_brFill);
    flip(m_formatSeries.m_elementFormat.m_brFill);
}
