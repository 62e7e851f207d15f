// Percent series: shares of the total, the merged group of small points,
// the walking order and the series' cell of the plot area.
#include "VizoChartPercentSeries.h"

#include "VizoBaseChartImpl.h"
#include "VizoChartAxis.h"
#include "VizoChartHitInfo.h"
#include "VizoChartVisualObject.h"
#include "VizoGeometryMath.h"
#include "VizoPercentChartImpl.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

// Turns the point values into shares of their absolute total and places each series in its own
// tile of the plot area. A change to the points only marks the shares as outdated; the getters
// call EnsurePercentages, which recalculates them on demand. One recalculation sums the total,
// merges points below a threshold into a group represented by the first of them, writes the
// results into extra value components of the points and rebuilds the sorted list. Drawing order,
// labels, tooltips and hit testing build on these results. The layout part needs the name label
// measured before the tile rectangles are asked for.
IMPLEMENT_DYNAMIC(CVizoChartPercentSeries, CVizoChartSeries)

namespace {
// Below this a total counts as zero (DBL_EPSILON).
constexpr double kPercentEpsilon = 2.220446049250313e-16;
} // namespace

void CVizoChartPercentSeries::InitPercent()
{
    m_nNameLabelPosition = 1;
    m_bSortByValue = m_bReverseOrder = m_bGroupSmallValues = m_bGroupInLegend = FALSE;
    m_dblTotal = m_dblGroupPercent = m_dblGroupTotal = 0;
    // -1 means that no point stands for a group.
    m_nGroupPointIndex = -1;
    m_bNameLabelAlways = FALSE;
}

int CVizoChartPercentSeries::AddDataPointObject(CVizoChartDataPoint* pPoint)
{
    const int n = CVizoChartSeries::AddDataPointObject(pPoint);
    // A negative index means nothing was added, so the cached shares stay valid.
    if (n >= 0) OnPointsChanged(0);
    return n;
}

BOOL CVizoChartPercentSeries::SetDataPointValue(int nIndex, const CVizoChartValue& value, int nComponent)
{
    if (!CVizoChartSeries::SetDataPointValue(nIndex, value, nComponent)) return FALSE;
    OnPointsChanged(3);
    return TRUE;
}

void CVizoChartPercentSeries::RemoveAllDataPoints()
{
    // The list holds plain pointers to the points, so it is emptied before the base removes them.
    m_arSortedPoints.clear();
    CVizoChartSeries::RemoveAllDataPoints();
    OnPointsChanged(1);
}

// Drops both caches whatever the kind of change. The next getter that calls EnsurePercentages
// rebuilds them.
void CVizoChartPercentSeries::OnPointsChanged(int /*nChange*/)
{
    m_arSortedPoints.clear();
    m_bPercentagesValid = FALSE;
}

void CVizoChartPercentSeries::SetColorEachPoint(BOOL bSet, BOOL bRedraw)
{
    CVizoChartSeries::SetColorEachPoint(bSet, bRedraw);
    // Forces a recalculation, which also resets the points' legend flags from
    // m_bLegendEntryPerPoint.
    m_bPercentagesValid = FALSE;
}

// Lets const getters fill the cache. While there is no chart, renderer or point the flag stays
// FALSE, so the next call tries again.
void CVizoChartPercentSeries::EnsurePercentages() const
{
    if (!m_bPercentagesValid) const_cast<CVizoChartPercentSeries*>(this)->RecalcPercentages();
}

// Decides which points add to the total and enter the sorted list. Zero is left out because it has
// no share; a negative value counts with its absolute size unless negatives are ignored.
BOOL CVizoChartPercentSeries::IsPointCounted(const CVizoChartDataPoint* pPoint) const
{
    if (pPoint == nullptr || pPoint->m_arValues.IsAllEmpty()) return FALSE;
    const CVizoChartValue v = pPoint->GetStoredValue(0);
    // Non-finite values have no share: they would spoil every angle.
    if (v.IsEmpty() || !std::isfinite(v.GetValue()) || v.GetValue() == 0) return FALSE;
    return !(v.GetValue() < 0 && IsIgnoreNegativeValues());
}

// Converts the group limit from percent to a value: 5 percent of a total of 200 gives 10. A result
// of 0 means grouping is off.
double CVizoChartPercentSeries::GetGroupThreshold() const
{
    EnsurePercentages();
    return m_bGroupSmallValues && m_dblGroupPercent > 0 ? m_dblGroupPercent * m_dblTotal / 100 : 0;
}

BOOL CVizoChartPercentSeries::RecalcPercentages()
{
    m_dblTotal = m_dblGroupTotal = 0;
    m_nGroupPointIndex = -1;
    m_bPercentagesValid = FALSE;
    if (m_pChart == nullptr || GetRenderer() == nullptr || m_arDataPoints.empty()) return FALSE;
    // Must be set before GetGroupThreshold is called below: that method calls EnsurePercentages,
    // which would otherwise start this one again without end.
    m_bPercentagesValid = TRUE;
    for (const CVizoChartDataPoint* pPoint : m_arDataPoints)
        if (IsPointCounted(pPoint)) m_dblTotal += std::fabs(pPoint->GetStoredValue(0).GetValue());
    // Finite values can still overflow when summed; a total of 0 then gives zero shares instead of
    // NaN.
    if (!std::isfinite(m_dblTotal)) m_dblTotal = 0;
    // Needs the finished total, hence the separate pass over the points for the group.
    const double dblThreshold = GetGroupThreshold();
    if (dblThreshold > 0) {
        for (const CVizoChartDataPoint* pPoint : m_arDataPoints) {
            if (!IsPointCounted(pPoint)) continue;
            const double v = std::fabs(pPoint->GetStoredValue(0).GetValue());
            if (v < dblThreshold) m_dblGroupTotal += v;
        }
    }
    // Guards the divisions by the total below.
    const BOOL bZeroTotal = m_dblTotal < kPercentEpsilon;
    for (size_t i = 0; i < m_arDataPoints.size(); i++) {
        CVizoChartDataPoint* pPoint = m_arDataPoints[i];
        if (pPoint == nullptr || pPoint->m_arValues.IsAllEmpty()) continue;
        // Restores the flag first, since an earlier grouping may have cleared it.
        pPoint->m_bInLegend = m_bLegendEntryPerPoint;
        const CVizoChartValue cell = pPoint->GetStoredValue(0);
        const double value = cell.IsEmpty() || !std::isfinite(cell.GetValue()) ? 0 : cell.GetValue();
        if (value < 0 && IsIgnoreNegativeValues()) continue;
        const double a = std::fabs(value);
        pPoint->SetComponentValue(CVizoChartValue(bZeroTotal ? 0 : a * 100 / m_dblTotal), ComponentPercent);
        // With 50, 3, 45, 2 and a limit of 5 percent the threshold is 5, so 3 and 2 form a group
        // with total 5. The point with 3 comes first and represents it. If the group has a legend
        // entry, the point with 2 loses its own and gets no group values; otherwise it stores them
        // too.
        if (dblThreshold > 0 && a < dblThreshold) {
            if (m_nGroupPointIndex < 0) {
                m_nGroupPointIndex = static_cast<int>(i);
            } else if (m_bGroupInLegend) {
                pPoint->m_bInLegend = FALSE;
                continue;
            }
            pPoint->SetComponentValue(CVizoChartValue(bZeroTotal ? 0 : std::fabs(m_dblGroupTotal) * 100 / m_dblTotal), ComponentGroupPercent);
            pPoint->SetComponentValue(CVizoChartValue(m_dblGroupTotal), ComponentGroupTotal);
        }
    }
    if (m_bSortByValue) {
        // BuildSortedPoints returns at once on a filled list, so the old one has to go first.
        m_arSortedPoints.clear();
        BuildSortedPoints();
    }
    return TRUE;
}

// A point below the threshold is ranked by the share of its group, so the merged slice is placed
// by its full size. This reads components that RecalcPercentages has written; a missing one counts
// as 0.
double CVizoChartPercentSeries::GetSortKey(const CVizoChartDataPoint* pPoint) const
{
    if (pPoint == nullptr) return 0;
    const double dblThreshold = GetGroupThreshold();
    const CVizoChartValue v = pPoint->GetStoredValue(0);
    const int c = dblThreshold > 0 && !v.IsEmpty() && std::fabs(v.GetValue()) < dblThreshold ? ComponentGroupPercent : ComponentPercent;
    const CVizoChartValue key = pPoint->GetStoredValue(c);
    return key.IsEmpty() ? 0 : key.GetValue();
}

void CVizoChartPercentSeries::BuildSortedPoints()
{
    // A filled list is taken as current; whoever changes points or shares must clear it.
    if (!m_arSortedPoints.empty()) return;
    // Each point goes before the first whose key is at least its own, so
    // equal keys end up latest first: ascending keys, ties by index down.
    std::vector<std::pair<double, int>> keys;
    keys.reserve(m_arDataPoints.size());
    for (size_t i = 0; i < m_arDataPoints.size(); i++)
        if (IsPointCounted(m_arDataPoints[i])) keys.emplace_back(GetSortKey(m_arDataPoints[i]), static_cast<int>(i));
    // Keys 10, 20, 10 at indexes 0, 1, 2 give the order 2, 0, 1.
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first != b.first ? a.first < b.first : a.second > b.second; });
    m_arSortedPoints.reserve(keys.size());
    for (const auto& k : keys) m_arSortedPoints.push_back(m_arDataPoints[static_cast<size_t>(k.second)]);
}

// The result is empty when sorting is off, which callers must not take for a series without
// points.
void CVizoChartPercentSeries::GetSortedPoints(std::vector<CVizoChartDataPoint*>& arPoints) const
{
    EnsurePercentages();
    arPoints.clear();
    if (m_bSortByValue && !m_arSortedPoints.empty()) arPoints = m_arSortedPoints;
}

// Gives indexes rather than pointers. Sorted, the list holds only counted points; unsorted, it
// holds every index, so callers still have to test the points.
void CVizoChartPercentSeries::GetWalkOrder(std::vector<int>& arIndexes, BOOL bReversed) const
{
    EnsurePercentages();
    arIndexes.clear();
    if (m_bSortByValue) {
        // The sorted list stores pointers; the map finds their indexes without searching the whole
        // array for each one.
        std::unordered_map<const CVizoChartDataPoint*, int> index;
        for (size_t i = 0; i < m_arDataPoints.size(); i++) index.emplace(m_arDataPoints[i], static_cast<int>(i));
        for (const CVizoChartDataPoint* pPoint : m_arSortedPoints) {
            const auto it = index.find(pPoint);
            if (it != index.end()) arIndexes.push_back(it->second);
        }
    } else {
        arIndexes.resize(m_arDataPoints.size());
        std::iota(arIndexes.begin(), arIndexes.end(), 0);
    }
    if (bReversed) std::reverse(arIndexes.begin(), arIndexes.end());
}

// Of the points below the threshold only the group's representative is drawn, in place of them
// all.
BOOL CVizoChartPercentSeries::IsPointDrawn(int nIndex) const
{
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == nullptr || pPoint->m_arValues.IsAllEmpty()) return FALSE;
    const CVizoChartValue v = pPoint->GetStoredValue(0);
    if (!v.IsEmpty() && !std::isfinite(v.GetValue())) return FALSE;
    if (!v.IsEmpty() && v.GetValue() < 0 && IsIgnoreNegativeValues()) return FALSE;
    // Fetched before m_nGroupPointIndex is compared, because this call may recalculate and change
    // that index.
    const double dblThreshold = GetGroupThreshold();
    if (dblThreshold > 0 && nIndex != m_nGroupPointIndex && std::fabs(v.GetValue()) < dblThreshold) return FALSE;
    return TRUE;
}

CVizoChartValue CVizoChartPercentSeries::GetDataPointValue(int nIndex, int nComponent) const
{
    EnsurePercentages();
    // The representative answers with the total and share of its group. While a legend label is
    // being formatted with m_bGroupInLegend set, it gives its own figures.
    if (nIndex == m_nGroupPointIndex && nIndex >= 0 && GetGroupThreshold() > 0 && !(m_bFormattingLegendLabel && m_bGroupInLegend)) {
        if (nComponent == 0) return CVizoChartSeries::GetDataPointValue(nIndex, ComponentGroupTotal);
        if (nComponent == 1) return CVizoChartSeries::GetDataPointValue(nIndex, ComponentGroupPercent);
    }
    // Callers ask for component 1 to get the share, which is stored under ComponentPercent.
    return CVizoChartSeries::GetDataPointValue(nIndex, nComponent == 1 ? ComponentPercent : nComponent);
}

BOOL CVizoChartPercentSeries::GetGroupText(CString& strText) const
{
    strText = m_strGroupLabel;
    // Used only when both labels are empty; a limit of 5 gives (< 5%). If just the legend label is
    // set, the text stays empty and the result is FALSE.
    if (strText.IsEmpty() && m_strGroupLegendLabel.IsEmpty()) strText.Format(L"(< %.0f%%)", m_dblGroupPercent);
    return !strText.IsEmpty();
}

BOOL CVizoChartPercentSeries::FormatDataPointText(int nIndex, DWORD dwContent, CString& strText)
{
    EnsurePercentages();
    if (nIndex >= 0 && nIndex == m_nGroupPointIndex && !(m_bFormattingLegendLabel && !m_bGroupInLegend)) {
        CString s;
        // The chart's handler goes first; the group text is the fallback. If both leave the text
        // empty, the base formats the point as usual.
        if (m_pChart == nullptr || !m_pChart->OnGetDataPointLabelText(s, this, nIndex, dwContent)) GetGroupText(s);
        if (!s.IsEmpty()) {
            strText = s;
            return TRUE;
        }
    }
    return CVizoChartSeries::FormatDataPointText(nIndex, dwContent, strText);
}

CString CVizoChartPercentSeries::GetDataPointCategoryName(int nIndex) const
{
    EnsurePercentages();
    // The legend label replaces the category name only while the group has no label of its own.
    if (nIndex >= 0 && nIndex == m_nGroupPointIndex && !(m_bFormattingLegendLabel && !m_bGroupInLegend) && m_strGroupLabel.IsEmpty() &&
        !m_strGroupLegendLabel.IsEmpty())
        return m_strGroupLegendLabel;
    const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
    return pPoint != nullptr ? pPoint->GetCategoryName() : CString();
}

BOOL CVizoChartPercentSeries::GetDataPointToolTip(int nIndex, CString& strTitle, CString& strText)
{
    EnsurePercentages();
    CVizoChartAxis* pX = GetAxis(0);
    CVizoChartAxis* pY = GetAxis(1);
    // Asks the base so that the point's own cell is tested, not the group total that this class
    // would return.
    if (pX == nullptr || pY == nullptr || CVizoChartSeries::GetDataPointValue(nIndex, 0).IsEmpty()) return FALSE;
    if (m_pChart == nullptr || !m_pChart->OnGetDataPointToolTipTitle(strTitle, this, nIndex)) {
        if (nIndex == m_nGroupPointIndex) {
            strTitle = !m_strGroupLabel.IsEmpty() ? m_strGroupLabel : m_strGroupLegendLabel;
            if (strTitle.IsEmpty()) strTitle.Format(L"(< %.0f%%)", m_dblGroupPercent);
        } else {
            // Axis labels are counted from 1 here, point indexes from 0.
            pX->GetLabelText(nIndex + 1, strTitle);
        }
    }
    if (strTitle.IsEmpty()) strTitle = m_strName.IsEmpty() ? m_strDefaultName : m_strName;
    if (IsNestedDoughnut() && !m_strName.IsEmpty()) strTitle = m_strName + L": " + strTitle;
    // This class' own getter is used, so the representative shows the figures of its group.
    const CVizoChartValue value = GetDataPointValue(nIndex, 0);
    const CVizoChartValue percent = GetDataPointValue(nIndex, 1);
    CString sy;
    pY->GetLabelText(value.IsEmpty() ? 0 : value.GetValue(), sy);
    // The third point with value 25 and a share of 12.5 reads 3: 25 (12.5%), the value part as the
    // axis formats it.
    strText.Format(L"%d: %s (%3.1f%%)", nIndex + 1, sy.GetString(), percent.IsEmpty() ? 0.0 : percent.GetValue());
    return TRUE;
}

BOOL CVizoChartPercentSeries::IsLegendEntryVisible(int nIndex) const
{
    EnsurePercentages();
    if (!CVizoChartSeries::IsLegendEntryVisible(nIndex)) return FALSE;
    // The base getter gives the point's own value, so the sign test is not misled by a group
    // total.
    const CVizoChartValue v = CVizoChartSeries::GetDataPointValue(nIndex, 0);
    return !(IsIgnoreNegativeValues() && !v.IsEmpty() && v.GetValue() < 0);
}

void CVizoChartPercentSeries::OnBeforeCategoryChange()
{
    for (CVizoChartDataPoint* pPoint : m_arDataPoints) {
        if (pPoint == nullptr) continue;
        // Only the plain value is kept; the components behind it were derived for the percent
        // chart.
        if (pPoint->m_arValues.size() > 1) pPoint->m_arValues.resize(1);
        if (pPoint->m_arAnimatedValues.size() > 1) pPoint->m_arAnimatedValues.resize(1);
        if (m_bGroupSmallValues && m_bGroupInLegend) pPoint->m_bInLegend = m_bLegendEntryPerPoint;
    }
}

// Finds the series' place among those of the chart. Empty slots are not counted, so places have no
// gaps; nIndex stays -1 if the series is not found.
void CVizoChartPercentSeries::GetCellIndex(int& nCount, int& nIndex) const
{
    nCount = 0;
    nIndex = -1;
    if (m_pChart == nullptr) return;
    for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); i++) {
        const CVizoChartSeries* pSeries = m_pChart->GetSeriesAt(i);
        if (pSeries == nullptr) continue;
        if (pSeries == this) nIndex = nCount;
        nCount++;
    }
}

BOOL CVizoChartPercentSeries::HasNameLabel(int nCount) const
{
    // A single series is labelled only on request, while two or more are labelled whenever a
    // position is set.
    return m_nNameLabelPosition != 0 && (nCount >= 2 || (nCount >= 1 && m_bNameLabelAlways));
}

// Divides the plot area into square tiles, filled row by row and centred as a block. In a 250 by
// 200 area with tiles of 100 and three series there are 2 columns and 2 rows; the third series
// gets column 0 of row 1, which spans 25 to 125 across and 100 to 200 down.
CVizoRect CVizoChartPercentSeries::GetAxesRect() const
{
    CVizoRect rect = CVizoChartSeries::GetAxesRect();
    if (rect.IsRectEmpty() || m_pChart == nullptr || IsNestedDoughnut()) return rect;
    int n = 0, k = -1;
    GetCellIndex(n, k);
    if (n > 1 && k >= 0) {
        const double w = rect.Width(), h = rect.Height();
        const double d = VIZOCalcTileSize(CVizoSize(w, h), n);
        if (d > 0 && std::isfinite(d)) {
            // At least one column is needed, as the index is divided by this number below.
            const int columns = std::clamp(static_cast<int>(std::floor(w / d)), 1, n);
            const int rows = std::clamp(static_cast<int>(std::floor(h / d)), 1, n);
            const double left = rect.left + std::max(0.0, (w - columns * d) / 2) + (k % columns) * d;
            const double top = rect.top + std::max(0.0, (h - rows * d) / 2) + (k / columns) * d;
            rect.SetRect(left, top, left + d, top + d);
        }
    }
    if (HasNameLabel(n) && m_sizeNameLabel.cx > 0 && m_sizeNameLabel.cy > 0) {
        // The label's strip is cut from the tile, so the size must have been set by
        // OnCalcNameLabelSize.
        if (m_nNameLabelPosition == 1) rect.top += m_sizeNameLabel.cy;
        else if (m_nNameLabelPosition == 2) rect.bottom -= m_sizeNameLabel.cy;
    }
    return rect;
}

// Gives back the strip that GetAxesRect cut off: with a tile top of 100 and a label height of 20
// the axes start at 120 and the label fills 100 to 120.
CVizoRect CVizoChartPercentSeries::GetNameLabelRect() const
{
    if (m_sizeNameLabel.cx <= 0 || m_sizeNameLabel.cy <= 0 || IsNestedDoughnut()) return CVizoRect();
    const CVizoRect r = GetAxesRect();
    if (m_nNameLabelPosition == 1) return CVizoRect(r.left, r.top - m_sizeNameLabel.cy, r.right, r.top);
    if (m_nNameLabelPosition == 2) return CVizoRect(r.left, r.bottom, r.right, r.bottom + m_sizeNameLabel.cy);
    return CVizoRect();
}

void CVizoChartPercentSeries::OnCalcNameLabelSize(CVizoGraphicsManager* pGM)
{
    // Reset first, so that every early return below leaves no label and no strip.
    m_sizeNameLabel = CVizoSize();
    int n = 0, k = -1;
    GetCellIndex(n, k);
    if (pGM == nullptr || m_pChart == nullptr || !HasNameLabel(n) || m_strName.IsEmpty() || IsNestedDoughnut()) return;
    if (m_pChart->IsThumbnailMode() && (m_pChart->GetThumbnailFlags() & 8) == 0) return;
    const VIZOChartFormatLabel& format = m_pChart->m_formatTitle;
    CVizoSize size = m_pChart->CalcTextSize(pGM, m_strName, format.m_textFormat);
    // Padding applies on both sides, hence twice.
    size.cx += 2 * format.m_sizePadding.cx * format.m_sizeScaleRatio.cx;
    size.cy += 2 * format.m_sizePadding.cy * format.m_sizeScaleRatio.cy;
    m_sizeNameLabel = size;
}

// Returns the largest extra distance that any single label needs beyond the shape, and reports the
// largest label width and height, which may come from different labels.
double CVizoChartPercentSeries::MeasureLabels(CVizoGraphicsManager* pGM, double dblSize, BOOL& bOutside, CVizoSize& sizeMax)
{
    bOutside = FALSE;
    sizeMax = CVizoSize();
    double room = 0;
    if (m_pChart == nullptr || m_pChart->IsThumbnailMode()) return 0;
    CVizoBaseChartImpl* pImpl = GetRenderer();
    // Points kept as plain value arrays have no point objects: the count
    // of those can pass the objects'.
    for (int i = 0; i < static_cast<int>(m_arDataPoints.size()); i++) {
        CVizoChartDataPoint* pPoint = m_arDataPoints[static_cast<size_t>(i)];
        // Points merged into the group are skipped, since they have no label of their own.
        if (!IsPointCounted(pPoint) || !IsPointDrawn(i)) continue;
        const VIZOChartFormatSeries* pFormat = GetDataPointFormatEx(i, TRUE);
        const VIZOChartDataLabelSettings& settings = pFormat->m_dataLabelFormat.m_settings;
        if (!settings.m_bShow) continue;
        CString text;
        if (!GetDataPointLabelText(i, text)) FormatDataPointText(i, static_cast<DWORD>(settings.m_nContent), text);
        CVizoSize size;
        // The chart's handler may supply the size; the renderer measures only if it does not.
        if (!m_pChart->OnGetDataLabelSize(pGM, text, this, i, size) && pImpl != nullptr && pGM != nullptr)
            size = pImpl->GetDataLabelSize(pGM, text, pPoint, this, i);
        sizeMax.cx = std::max(sizeMax.cx, size.cx);
        sizeMax.cy = std::max(sizeMax.cy, size.cy);
        if (settings.m_nPosition == 0 || settings.m_nPosition == 4) {
            // The distance is a percentage of the radius: 20 at a diameter of 200 and a scale of 1
            // gives 0.2 * 100 = 20, plus padding.
            double d = GetDataLabelDistance(i) / 100;
            const double ratio = m_pChart->GetScaleRatioMid();
            // Dividing takes the chart scale out of the distance; the test avoids a division by
            // zero.
            if (ratio != 0) d /= ratio;
            const VIZOChartFormatDataLabel& label = pFormat->m_dataLabelFormat;
            const double pad = std::max(label.m_sizePadding.cx * label.m_sizeScaleRatio.cx, label.m_sizePadding.cy * label.m_sizeScaleRatio.cy);
            room = std::max(room, d * dblSize / 2 + pad);
            bOutside = TRUE;
        }
    }
    return room;
}

BOOL CVizoChartPercentSeries::HitTest(const CVizoPoint& pt, VIZOChartHitInfo* pHitInfo) const
{
    // Points outside the series' tile are rejected before any shape is tested.
    CVizoRect rect = GetAxesRect();
    rect.Normalize();
    if (pt.x < rect.left || pt.x > rect.right || pt.y < rect.top || pt.y > rect.bottom) return FALSE;
    // A renderer of another kind gives null here, and the test reports no hit.
    const auto* pImpl = dynamic_cast<const CVizoPercentChartImpl*>(m_pRenderer);
    if (m_pChart == nullptr || pImpl == nullptr) return FALSE;
    std::vector<int> order;
    // Two reversals cancel each other, so the order is reversed only if exactly one of the flags
    // is set. The first shape hit wins, so this order decides between overlapping ones.
    GetWalkOrder(order, IsWalkReversed() != pImpl->m_bReverseHitTestOrder);
    for (int i : order) {
        if (!pImpl->HitTestDataPoint(pt, this, i)) continue;
        // The caller may pass null to learn only whether something was hit.
        if (pHitInfo != nullptr) {
            pHitInfo->m_nHitType = VIZOChartHitInfo::HitDataPoint;
            pHitInfo->m_nIndex1 = m_pChart->FindSeriesIndex(this);
            pHitInfo->m_nIndex2 = i;
        }
        return TRUE;
    }
    return FALSE;
}
