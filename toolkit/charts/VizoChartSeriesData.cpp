// Series data beyond single adds: bulk and value-array adds, removing and
// moving points, category names, historical mode.
#include "VizoChartSeries.h"

#include "VizoChartLineSeries.h"

#include "VizoChartAxisX.h"
#include "VizoChartBaseFormula.h"
#include "VizoChartVisualObject.h"

#include <algorithm>
#include <cmath>

// Adds, removes, moves and describes the points of a series, which are held either as point
// objects in m_arDataPoints or as plain doubles in m_arYValues, m_arXValues and m_arY1Values. The
// methods ask IsValueArrayStorage() which form is in use and branch on it; the three arrays share
// one index, and the series deletes the point objects it drops. Bulk changes end in
// OnPointsChanged or a new min/max calculation. Per-point layout results live in the point object,
// or in maps keyed by index for value arrays. Historical mode turns the object slots into a fixed
// number of places and steers the axes to follow them.
IMPLEMENT_DYNCREATE(CVizoChartSeries, CObject)
IMPLEMENT_DYNCREATE(CVizoChartLineSeries, CVizoChartSeries)

namespace {

// The range test relies on the order of the enumerators: a category placed between
// ChartCategoryColumn3D and ChartCategorySurface3D counts as 3D at once, while one added elsewhere
// must be named here as ChartCategoryBar3DReversed is.
BOOL Is3DCategory(int c) { return (c >= ChartCategoryColumn3D && c <= ChartCategorySurface3D) || c == ChartCategoryBar3DReversed; }

} // namespace

// The arguments come as y, x, y1 but land in components 0, 1 and 3. The bulk adds use the same
// numbering, so it must stay the same in both.
int CVizoChartSeries::AddDataPointYXY1(double y, double x, double y1, DWORD_PTR dwUserData)
{
    auto* pPoint = new CVizoChartDataPoint(y, 0, dwUserData);
    pPoint->m_arValues.SetValue(1, CVizoChartValue(x));
    pPoint->m_arValues.SetValue(3, CVizoChartValue(y1));
    return AddDataPointObject(pPoint);
}

int CVizoChartSeries::AddDataPointWithCategory(const CString& strCategory, double y, DWORD_PTR dwUserData)
{
    return AddDataPointObject(new CVizoChartDataPoint(strCategory, y, 0, dwUserData));
}

int CVizoChartSeries::AddDataPointCopy(const CVizoChartDataPoint& point)
{
    return AddDataPointObject(new CVizoChartDataPoint(point));
}

int CVizoChartSeries::AddDataPointNoValue(DWORD_PTR dwUserData)
{
    auto* pPoint = new CVizoChartDataPoint();
    pPoint->m_dwUserData = dwUserData;
    return AddDataPointObject(pPoint);
}

int CVizoChartSeries::AddDataPointCategoryNoValue(const CString& strCategory, DWORD_PTR dwUserData)
{
    auto* pPoint = new CVizoChartDataPoint();
    pPoint->SetCategoryName(strCategory);
    pPoint->m_dwUserData = dwUserData;
    return AddDataPointObject(pPoint);
}

// pX and pY1 may be shorter than arY, and what they hold beyond its length is ignored. A missing
// value becomes 0.0 in the value arrays, whereas a point object simply leaves that component
// unset.
void CVizoChartSeries::AddDataPoints(const std::vector<double>& arY, const std::vector<double>* pX, const std::vector<double>* pY1,
                                     BOOL bRecalc)
{
    // Stock records take no plain values.
    if (arY.empty() || IsVirtualMode() || (IsValueArrayStorage() && m_arYValues.empty())) return;
    if (IsValueArrayStorage()) {
        // The arrays stay the storage: append to them.
        const size_t n = m_arYValues.size();
        m_arYValues.insert(m_arYValues.end(), arY.begin(), arY.end());
        // The companion array is first brought to the old point count, so new x values line up
        // with their y values. With 3 stored values and no x, adding 2 values with one x of 7
        // gives 0, 0, 0, 7, 0. When x was never used and none is passed, the array stays empty.
        if (pX != nullptr || !m_arXValues.empty()) {
            m_arXValues.resize(n, 0.0);
            if (pX != nullptr) m_arXValues.insert(m_arXValues.end(), pX->begin(), pX->begin() + std::min(pX->size(), arY.size()));
            m_arXValues.resize(m_arYValues.size(), 0.0);
        }
        if (pY1 != nullptr || !m_arY1Values.empty()) {
            m_arY1Values.resize(n, 0.0);
            if (pY1 != nullptr) m_arY1Values.insert(m_arY1Values.end(), pY1->begin(), pY1->begin() + std::min(pY1->size(), arY.size()));
            m_arY1Values.resize(m_arYValues.size(), 0.0);
        }
    } else {
        // The space is reserved for old and new points together, so the loop does not reallocate
        // the pointer array as it grows.
        const size_t nOld = m_arDataPoints.size();
        m_arDataPoints.reserve(nOld + arY.size());
        for (size_t i = 0; i < arY.size(); i++) {
            auto* pPoint = new CVizoChartDataPoint(arY[i]);
            // The flag is raised only when a point really receives an x value; an empty pX leaves
            // the series as it was.
            if (pX != nullptr && i < pX->size()) {
                pPoint->SetComponentValue(CVizoChartValue((*pX)[i]), 1);
                m_bHasXValues = TRUE;
            }
            if (pY1 != nullptr && i < pY1->size()) {
                pPoint->SetComponentValue(CVizoChartValue((*pY1)[i]), 3);
                m_bHasZValues = TRUE;
            }
            m_arDataPoints.push_back(pPoint);
        }
    }
    // The argument tells the kind of change: 0 here for added points, 1 for removed and 2 for
    // moved ones.
    OnPointsChanged(0);
    if (bRecalc) RecalcMinMaxValues();
}

// Takes the compact storage when the series holds no point objects and is neither 3D, historical
// nor virtual; otherwise the call goes to AddDataPoints. A successful compact add also sets up the
// axes for scrolling through many values by index.
void CVizoChartSeries::AddDataPointsOptimized(const std::vector<double>& arY, const std::vector<double>* pX,
                                              const std::vector<double>* pY1, BOOL bRecalc)
{
    // Point objects where there are some already: one storage per series.
    if (Is3DCategory(m_nCategory) || m_bHistoricalMode || !m_arDataPoints.empty() || IsVirtualMode()) {
        AddDataPoints(arY, pX, pY1, bRecalc);
        return;
    }
    // Stock records take no plain values.
    if (arY.empty() || IsValueArrayStorage() != !m_arYValues.empty()) return;
    m_arYValues.insert(m_arYValues.end(), arY.begin(), arY.end());
    if (pX != nullptr) {
        m_arXValues.insert(m_arXValues.end(), pX->begin(), pX->end());
        m_arXValues.resize(m_arYValues.size(), 0.0);
    }
    if (pY1 != nullptr) {
        m_arY1Values.insert(m_arY1Values.end(), pY1->begin(), pY1->end());
        m_arY1Values.resize(m_arYValues.size(), 0.0);
    }
    // Ranges are brought up to date before the axes are switched to index mode and scrolling
    // below.
    if (bRecalc) RecalcMinMaxValues();
    if (m_pXAxis != nullptr) {
        m_pXAxis->SetIntervalPixelWidth(m_nIntervalPixelWidth, m_nValuesPerInterval);
        SetIndexMode(TRUE);
        m_pXAxis->SetShowScrollBar(TRUE, TRUE);
        m_pXAxis->m_bScrollEnabled = TRUE;
    }
    // Both Y axis switches are turned off, which leaves scrolling to the X axis.
    if (m_pYAxis != nullptr) m_pYAxis->m_bZoomEnabled = m_pYAxis->m_bScrollEnabled = FALSE;
}

// Compares addresses, not contents, so a copy of a point is not found. The search is linear, and
// storage without point objects gives -1.
int CVizoChartSeries::FindDataPointIndex(const CVizoChartDataPoint* pPoint) const
{
    if (pPoint == nullptr || IsVirtualMode() || IsValueArrayStorage()) return -1;
    const auto it = std::find(m_arDataPoints.begin(), m_arDataPoints.end(), pPoint);
    return it == m_arDataPoints.end() ? -1 : static_cast<int>(it - m_arDataPoints.begin());
}

// The range must fit as a whole or nothing is removed: with 10 points, start 8 and count 3 reach
// 11 and are refused. The sum is made in long long because two large int values could overflow and
// pass the test.
void CVizoChartSeries::RemoveDataPoints(int nStart, int nCount, BOOL bFreeExtra)
{
    if (IsVirtualMode() || nStart < 0 || nCount < 0 || static_cast<long long>(nStart) + nCount > GetDataPointCount()) return;
    if (IsValueArrayStorage()) {
        for (std::vector<double>* pArray : {&m_arYValues, &m_arXValues, &m_arY1Values}) {
            // The x and y1 arrays can be empty or shorter than the y array, so each is checked and
            // its end clipped on its own before erasing.
            if (pArray->size() < static_cast<size_t>(nStart)) continue;
            const size_t end = std::min(pArray->size(), static_cast<size_t>(nStart) + static_cast<size_t>(nCount));
            pArray->erase(pArray->begin() + nStart, pArray->begin() + static_cast<std::ptrdiff_t>(end));
            if (bFreeExtra) pArray->shrink_to_fit();
        }
        // Emptied arrays end value-array storage: the others follow.
        if (m_arYValues.empty()) {
            m_arXValues.clear();
            m_arY1Values.clear();
        }
    } else {
        // The series owns its points, so the objects are deleted before their slots go; erasing
        // the pointers alone would leak them. Empty slots are null, which delete accepts.
        for (int i = nStart; i < nStart + nCount; i++) delete m_arDataPoints[static_cast<size_t>(i)];
        m_arDataPoints.erase(m_arDataPoints.begin() + nStart, m_arDataPoints.begin() + nStart + nCount);
        if (bFreeExtra) m_arDataPoints.shrink_to_fit();
    }
    OnPointsChanged(1);
}

// Moves a run over its target and does not insert it: points already there are replaced, and the
// vacated places stay as empty ones instead of closing up. The target may equal the point count,
// which appends the run.
void CVizoChartSeries::MoveDataPoints(int nFrom, int nTo, int nCount)
{
    const int nPoints = GetDataPointCount();
    // A target past the end would leave a gap of any size: refused.
    if (IsVirtualMode() || nFrom < 0 || nFrom >= nPoints || nTo < 0 || nTo > nPoints || nCount <= 0) return;
    // Moved points carry their colour indexes out of order.
    if (m_pChart != nullptr) m_pChart->InvalidateColorIndexes();
    // A count reaching past the end is cut to what exists: with 10 points, moving 5 from index 8
    // moves 2.
    const int n = std::min(nCount, nPoints - nFrom);
    if (nFrom == nTo) return;
    if (IsValueArrayStorage()) {
        // Values copied in the order that keeps overlapping runs intact; the
        // arrays grow to the target's end.
        for (std::vector<double>* pArray : {&m_arYValues, &m_arXValues, &m_arY1Values}) {
            // An unused companion array must stay empty, since its emptiness tells the other
            // methods that the component is absent.
            if (pArray->empty()) continue;
            pArray->resize(std::max(pArray->size(), static_cast<size_t>(nTo) + static_cast<size_t>(n)), m_dblEmptyValue);
            std::copy(pArray->begin() + nFrom, pArray->begin() + nFrom + n, pArray->begin() + nTo);
            // Vacated places read as empty, as moved point objects leave theirs.
            for (int i = nFrom; i < nFrom + n; i++)
                if (i < nTo || i >= nTo + n) (*pArray)[static_cast<size_t>(i)] = pArray == &m_arYValues ? m_dblEmptyValue : 0.0;
        }
    } else {
        // With 10 points, moving 3 from index 0 to 9 needs 12 slots: the old point 9 is replaced,
        // two slots are new and slots 0 to 2 become null.
        if (m_arDataPoints.size() < static_cast<size_t>(nTo) + static_cast<size_t>(n))
            m_arDataPoints.resize(static_cast<size_t>(nTo) + static_cast<size_t>(n), nullptr);
        // Take the run out first so that each object lands in exactly one slot.
        std::vector<CVizoChartDataPoint*> run(m_arDataPoints.begin() + nFrom, m_arDataPoints.begin() + nFrom + n);
        // Source slots are cleared before any target is deleted, because the two runs may overlap.
        // Moving 3 points from index 2 to 3 shares slots 3 and 4; without the clearing, the delete
        // below would destroy points that are still held in run.
        for (int i = 0; i < n; i++) m_arDataPoints[static_cast<size_t>(nFrom + i)] = nullptr;
        for (int i = 0; i < n; i++) {
            CVizoChartDataPoint*& slot = m_arDataPoints[static_cast<size_t>(nTo + i)];
            delete slot;
            slot = run[static_cast<size_t>(i)];
        }
    }
    OnPointsChanged(2);
}

CString CVizoChartSeries::GetDataPointCategoryName(int nIndex) const
{
    const CVizoChartDataPoint* pPoint = IsValueArrayStorage() ? nullptr : PointSlot(nIndex);
    return pPoint == nullptr ? CString() : pPoint->GetCategoryName();
}

// The name is kept twice, on the point and in the category list of the X axis, and both are
// written here. Without a point object at the index neither changes.
void CVizoChartSeries::SetDataPointCategoryName(const CString& strName, int nIndex)
{
    CVizoChartDataPoint* pPoint = IsValueArrayStorage() ? nullptr : PointSlot(nIndex);
    if (pPoint == nullptr) return;
    pPoint->SetCategoryName(strName);
    if (auto* pAxisX = dynamic_cast<CVizoChartAxisX*>(m_pXAxis)) {
        // The list grows just far enough: index 4 in a list of 2 makes it 5 long, with blank names
        // at 2 and 3.
        if (pAxisX->m_arCategoryNames.size() <= static_cast<size_t>(nIndex)) pAxisX->m_arCategoryNames.resize(static_cast<size_t>(nIndex) + 1);
        pAxisX->m_arCategoryNames[static_cast<size_t>(nIndex)] = strName;
    }
}

// Copies the names of the points to the axis list at the same indexes. Points without a name are
// passed over, so a name already on the axis survives, and series of more than 500 points are left
// out altogether.
void CVizoChartSeries::FillAxisCategories()
{
    auto* pAxisX = dynamic_cast<CVizoChartAxisX*>(m_pXAxis);
    const int n = GetDataPointCount();
    if (pAxisX == nullptr || n < 1 || n > 500 || IsValueArrayStorage()) return;
    for (int i = 0; i < n; i++) {
        const CVizoChartDataPoint* pPoint = PointSlot(i);
        if (pPoint == nullptr || pPoint->GetCategoryName().IsEmpty()) continue;
        if (pAxisX->m_arCategoryNames.size() <= static_cast<size_t>(i)) pAxisX->m_arCategoryNames.resize(static_cast<size_t>(i) + 1);
        pAxisX->m_arCategoryNames[static_cast<size_t>(i)] = pPoint->GetCategoryName();
    }
}

// Calculates the ranges late, on first need, and then returns at once for as long as the valid
// flag stays set.
void CVizoChartSeries::ValidateStacked100Ranges()
{
    if (m_nChartType != ChartTypeStacked100 || m_bStacked100RangesValid) return;
    RecalcMinMaxValues();
    m_bStacked100RangesValid = TRUE;
}

// Enabling fixes the slot array at nCapacity entries and needs an X axis; a second enable is
// refused. Disabling clears the historical and index modes, but the slots and their points stay as
// they are.
BOOL CVizoChartSeries::EnableHistoricalMode(BOOL bEnable, int nCapacity, BOOL bOverwrite, BOOL bPrefill, double dblPrefill)
{
    if (IsValueArrayStorage() || m_pXAxis == nullptr || (m_bHistoricalMode && bEnable)) return FALSE;
    // Without a slot a later add would have nowhere to go.
    if (bEnable && nCapacity < 1) return FALSE;
    m_nHistoricalCapacity = nCapacity;
    m_bHistoricalMode = m_bIndexMode = bEnable;
    if (!bEnable) return TRUE;
    m_bHistoricalOverwrite = bOverwrite;
    m_nHistoricalIndex = 0;
    // The old count is taken before the resize, as it decides the start index afterwards. With
    // capacity 100, 30 points give 70 null slots and index 30, while 120 points lose their last 20
    // and the index stays 0.
    const int nExisting = static_cast<int>(m_arDataPoints.size());
    for (size_t i = static_cast<size_t>(nCapacity); i < m_arDataPoints.size(); i++) delete m_arDataPoints[i];
    m_arDataPoints.resize(static_cast<size_t>(nCapacity), nullptr);
    if (bPrefill) {
        // Prefilling replaces the kept points too, so every slot holds the same value and the
        // index remains at 0.
        for (CVizoChartDataPoint*& pPoint : m_arDataPoints) {
            delete pPoint;
            pPoint = new CVizoChartDataPoint(dblPrefill);
        }
    } else if (nExisting < nCapacity) {
        m_nHistoricalIndex = nExisting;
    }
    m_bColorEachPoint = FALSE;
    m_pXAxis->m_nCrossMode = CVizoChartAxis::CrossStart;
    m_pXAxis->SetIndexSeries(this);
    RecalcMinMaxValues();
    m_pXAxis->SetScrollRange(0, nCapacity - 1, TRUE);
    return TRUE;
}

// Places the visible window of the X axis for the current historical index, then lets the Y axis
// follow the data range.
void CVizoChartSeries::UpdateHistoricalAxes()
{
    const int nCapacity = std::max(m_nHistoricalCapacity, 1);
    if (m_pXAxis != nullptr) {
        m_pXAxis->SetMajorUnit(GetHistoricalMajorUnit(), TRUE);
        m_pXAxis->ResetFixedRange();
        const int m = m_pXAxis->CalcMajorCount(-1);
        // The visible count may be negative, so its size is used. INT_MIN has no positive int
        // counterpart and std::abs would overflow on it, hence the separate case.
        const int v = std::min(m, std::abs(m_nHistoricalVisibleCount == INT_MIN ? INT_MAX : m_nHistoricalVisibleCount)) - 1;
        if (m_bHistoricalOverwrite) {
            // With m of 20 and v of 4, index 10 gives 14, so the window starts at 0. At index 16
            // the other branch gives 4 + 16 - 20 = 0, so there is no jump, and at 30 it starts at
            // 14. The index is capped at the capacity, where the window stops.
            if (static_cast<long long>(m_nHistoricalIndex) + v < m)
                m_pXAxis->SetFixedMinimum(0);
            else
                m_pXAxis->SetFixedMinimum(static_cast<double>(v) + std::min(m_nHistoricalIndex, nCapacity) - m);
        } else {
            m_pXAxis->SetFixedMaximum(static_cast<double>(nCapacity) + v);
        }
        m_pXAxis->SetScrollRange(0, nCapacity - 1, TRUE);
    }
    if (m_pYAxis != nullptr) {
        const CVizoChartValue lo = GetMinValue(0), hi = GetMaxValue(0);
        if (lo.IsEmpty() || hi.IsEmpty()) return;
        // Data outside the displayed range drops the fixed range first. The next test then asks
        // for the displayed limits again, and where the data leaves room at either end, those
        // limits become the scroll range.
        if (lo.GetValue() < m_pYAxis->GetMinDisplayedValue() || hi.GetValue() > m_pYAxis->GetMaxDisplayedValue()) m_pYAxis->ResetFixedRange();
        if (lo.GetValue() > m_pYAxis->GetMinDisplayedValue() || hi.GetValue() < m_pYAxis->GetMaxDisplayedValue())
            m_pYAxis->SetScrollRange(m_pYAxis->GetMinDisplayedValue(), m_pYAxis->GetMaxDisplayedValue());
    }
}

// Redirects the formulas of this chart's series from pOld to pNew, at each place where pOld is an
// input. A null pNew clears those inputs; a null pOld is refused, or it would fill inputs that are
// empty.
void CVizoChartVisualObject::ReplaceFormulaInput(const CVizoChartSeries* pOld, CVizoChartSeries* pNew)
{
    if (pOld == nullptr) return;
    for (int i = 0; i < GetDataCount(); i++) {
        CVizoChartSeries* pSeries = GetSeriesAt(i);
        if (pSeries == nullptr || pSeries->m_pFormula == nullptr) continue;
        for (CVizoChartSeries*& pInput : pSeries->m_pFormula->m_arInputSeries)
            if (pInput == pOld) pInput = pNew;
    }
}

// The values are returned as a copy, so changing them does not touch the series.
CVizoChartValueArray CVizoChartSeries::GetDataPointValues(int nIndex) const
{
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
    return pPoint == nullptr ? CVizoChartValueArray() : pPoint->m_arValues;
}

// The result is never null: without a point object, or without a format of its own, the series
// format stands in. The pointer refers to data owned by the point or series and must not outlive
// it.
const VIZOChartFormatSeries* CVizoChartSeries::GetDataPointFormat(int nIndex) const
{
    const CVizoChartDataPoint* pPoint = IsValueArrayStorage() ? nullptr : PointSlot(nIndex);
    return pPoint != nullptr && pPoint->GetFormat() != nullptr ? pPoint->GetFormat() : &m_formatSeries;
}

BOOL CVizoChartSeries::SetDataPointLabelWrapped(BOOL bWrapped, int nIndex)
{
    CVizoChartDataPoint* pPoint = IsValueArrayStorage() ? nullptr : PointSlot(nIndex);
    if (pPoint == nullptr) return FALSE;
    pPoint->SetLabelWrapped(bWrapped);
    return TRUE;
}

BOOL CVizoChartSeries::IsDataPointLabelWrapped(int nIndex) const
{
    const CVizoChartDataPoint* pPoint = IsValueArrayStorage() ? nullptr : PointSlot(nIndex);
    return pPoint != nullptr && pPoint->IsLabelWrapped();
}

// Value arrays have no objects to carry a rectangle, so the bounds sit in a map that has entries
// only for indexes that were set; others give a default rectangle.
CVizoRect CVizoChartSeries::GetDataPointBounds(int nIndex) const
{
    if (IsValueArrayStorage()) {
        const auto it = m_mapPointBounds.find(nIndex);
        return it == m_mapPointBounds.end() ? CVizoRect() : it->second;
    }
    const CVizoChartDataPoint* pPoint = PointSlot(nIndex);
    return pPoint == nullptr ? CVizoRect() : pPoint->m_rectBounds;
}

BOOL CVizoChartSeries::SetDataPointBounds(int nIndex, const CVizoRect& rect)
{
    // The index is checked here because the map would accept any key and keep bounds for points
    // that do not exist.
    if (nIndex < 0 || nIndex >= GetDataPointCount()) return FALSE;
    if (IsValueArrayStorage()) {
        m_mapPointBounds[nIndex] = rect;
        return TRUE;
    }
    CVizoChartDataPoint* pPoint = PointSlot(nIndex);
    if (pPoint == nullptr) return FALSE;
    pPoint->m_rectBounds = rect;
    return TRUE;
}

CVizoRect CVizoChartSeries::GetDataPointLabelRect(int nIndex) const
{
    if (IsValueArrayStorage()) {
        const auto it = m_mapLabelRects.find(nIndex);
        return it == m_mapLabelRects.end() ? CVizoRect() : it->second;
    }
    const CVizoChartDataPoint* pPoint = PointSlot(nIndex);
    // A hidden label reports a default rectangle even though the stored one is kept and returns
    // when the label is shown.
    return pPoint == nullptr || !pPoint->m_bDataLabelVisible ? CVizoRect() : pPoint->m_rectDataLabel;
}

BOOL CVizoChartSeries::SetDataPointLabelRect(int nIndex, const CVizoRect& rect)
{
    if (nIndex < 0 || nIndex >= GetDataPointCount()) return FALSE;
    if (IsValueArrayStorage()) {
        m_mapLabelRects[nIndex] = rect;
        return TRUE;
    }
    CVizoChartDataPoint* pPoint = PointSlot(nIndex);
    if (pPoint == nullptr) return FALSE;
    pPoint->m_rectDataLabel = rect;
    return TRUE;
}

// The line has three points, the first two forming its first segment. For point objects the
// outputs are filled even when the result is FALSE.
BOOL CVizoChartSeries::GetDataPointLabelLine(int nIndex, CVizoPoint& p1, CVizoPoint& p2, CVizoPoint& p3) const
{
    if (IsValueArrayStorage()) {
        const auto it = m_mapLabelLines.find(nIndex);
        const CVizoRect r = it == m_mapLabelLines.end() ? CVizoRect() : it->second;
        p1 = CVizoPoint(r.left, r.top);
        p2 = CVizoPoint(r.right, r.bottom);
        const auto end = m_mapLabelLineEnds.find(nIndex);
        if (end != m_mapLabelLineEnds.end()) p3 = end->second;
        return TRUE;
    }
    const CVizoChartDataPoint* pPoint = PointSlot(nIndex);
    if (pPoint == nullptr) return FALSE;
    p1 = pPoint->m_ptDataLabelLine[0];
    p2 = pPoint->m_ptDataLabelLine[1];
    p3 = pPoint->m_ptDataLabelLine[2];
    // A first segment of zero length means there is no line; the third point plays no part in the
    // decision.
    return !(p1.x == p2.x && p1.y == p2.y && p1.z == p2.z);
}

BOOL CVizoChartSeries::SetDataPointLabelLine(int nIndex, const CVizoPoint& p1, const CVizoPoint& p2, const CVizoPoint& p3)
{
    if (nIndex < 0 || nIndex >= GetDataPointCount()) return FALSE;
    if (IsValueArrayStorage()) {
        // The rectangle is only a container for two points, left and top for p1, right and bottom
        // for p2. Their z values are not kept in this storage.
        m_mapLabelLines[nIndex] = CVizoRect(p1.x, p1.y, p2.x, p2.y);
        m_mapLabelLineEnds[nIndex] = p3;
        return TRUE;
    }
    CVizoChartDataPoint* pPoint = PointSlot(nIndex);
    if (pPoint == nullptr) return FALSE;
    pPoint->m_ptDataLabelLine[0] = p1;
    pPoint->m_ptDataLabelLine[1] = p2;
    pPoint->m_ptDataLabelLine[2] = p3;
    return TRUE;
}

int CVizoChartSeries::GetDataPointScreenPointCount(int nIndex) const
{
    if (IsValueArrayStorage()) {
        if (IsDataPointScreenEmpty(nIndex)) return 0;
        // No screen points are stored here, so the count follows from the data: one for y, and a
        // second when the series has y1 values.
        return m_arY1Values.empty() ? 1 : 2;
    }
    const CVizoChartDataPoint* pPoint = PointSlot(nIndex);
    return pPoint == nullptr ? 1 : static_cast<int>(pPoint->m_arScreenPoints.size());
}

// Makes deep copies that the caller must delete. Whatever arPoints held is deleted first, so it
// must own its points and must not be the series' own array. Null slots become blank points, which
// keeps the indexes equal in both.
void CVizoChartSeries::CopyDataPointsTo(std::vector<CVizoChartDataPoint*>& arPoints) const
{
    for (CVizoChartDataPoint* pPoint : arPoints) delete pPoint;
    arPoints.clear();
    const int n = GetDataPointCount();
    arPoints.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; i++) {
        const CVizoChartDataPoint* pPoint = GetDataPointAt(i);
        arPoints.push_back(pPoint != nullptr ? new CVizoChartDataPoint(*pPoint) : new CVizoChartDataPoint);
    }
}

// Shrinking deletes the points past the new size; growing adds null slots, which readers must be
// ready to meet.
void CVizoChartSeries::SetDataPointArraySize(int nSize)
{
    if (nSize < 0 || IsValueArrayStorage()) return;
    for (size_t i = static_cast<size_t>(nSize); i < m_arDataPoints.size(); i++) delete m_arDataPoints[i];
    m_arDataPoints.resize(static_cast<size_t>(nSize), nullptr);
}

// With bGrow the size is an addition, otherwise the new total: 10 values and nSize 5 give 15 or 5.
// Components 0, 1 and 3 have an array; other numbers are ignored. Each array is sized separately,
// so a caller must keep their lengths in step.
void CVizoChartSeries::SetValueArraySize(int nSize, BOOL bGrow, int nComponent)
{
    std::vector<double>* pArray = nComponent == 0 ? &m_arYValues : nComponent == 1 ? &m_arXValues : nComponent == 3 ? &m_arY1Values : nullptr;
    if (pArray == nullptr || nSize < 0) return;
    const size_t n = bGrow ? pArray->size() + static_cast<size_t>(nSize) : static_cast<size_t>(nSize);
    pArray->resize(n, 0.0);
}
