// The X, Y and Z axes: defaults, neighbours, category or value behaviour,
// data ranges, scales and labels.
#include "VizoChartAxisPolarX.h"
#include "VizoChartAxisPolarY.h"
#include "VizoChartAxisZ.h"
#include "VizoChartSeries.h"
#include "VizoChartTernaryAxis.h"
#include "VizoChartVisualObject.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Works out which numbers an X, Y or Z axis covers, how many steps it may take and what its labels
// say, building on the base axis. CalcDataRange settles the data range and step limit; for X and Z
// it first asks UpdateValueMode whether the series bring values of their own or are just counted
// as categories. CalcScale then turns that range into the view range and steps. Members such as
// m_bHasComponentValues and m_nCategoryCount carry the outcome from one stage to the next, so the
// range has to be calculated before the scale. Z derives from X and reuses its series walk, but
// counts series or stack groups instead of data points.
IMPLEMENT_DYNCREATE(CVizoChartAxisY, CVizoChartAxis)
IMPLEMENT_DYNCREATE(CVizoChartAxisX, CVizoChartAxis)
IMPLEMENT_DYNCREATE(CVizoChartAxisZ, CVizoChartAxisX)
IMPLEMENT_DYNCREATE(CVizoChartAxisPolarY, CVizoChartAxisY)
IMPLEMENT_DYNCREATE(CVizoChartAxisPolarX, CVizoChartAxisX)
IMPLEMENT_DYNCREATE(CVizoChartTernaryAxis, CVizoChartAxis)

namespace {
// A step count held in an int however wide the range.
int KindStepCount(double v)
{
    // Converting a NaN or an out-of-range double to int is undefined, hence the test and the clamp
    // before the cast. 3.7 gives 3, a negative value 0, and 1e12 gives INT_MAX.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(INT_MAX)));
}

// The nearest integer, halves upward.
int KindNearestInt(double v)
{
    if (!std::isfinite(v)) return 0;
    // The margin of one at each end keeps v + 0.5 and v - 0.5 inside the int range.
    v = std::clamp(v, static_cast<double>(INT_MIN) + 1, static_cast<double>(INT_MAX) - 1);
    // The cast cuts towards zero, so the half is added or taken off depending on the remainder.
    // 2.5 gives 2.5 - 2 = 0.5 and becomes 3; -2.5 gives -2.5 + 3 = 0.5 and becomes -2.
    return v - static_cast<int>(v - 0.5) >= 0.5 ? static_cast<int>(v + 0.5) : static_cast<int>(v - 0.5);
}

// The step limit for axes whose step count is not given by their categories.
constexpr unsigned kManySteps = 65534;
// 2^-23: the single-precision tolerance of the 100% stacked ends.
constexpr double kFloatEpsilon = 1.1920928955078125e-7;
} // namespace

// ---- Y ----------------------------------------------------------------

void CVizoChartAxisY::InitDefaults()
{
    // The base defaults come first so that the two values below win over them.
    CVizoChartAxis::InitDefaults();
    m_nMinorPerMajor = 5;
    m_nMaxMajorSteps = 9;
}

// The chart keeps its vertical axes in slots 0 and 1. The primary one looks in slot 1, any other
// in slot 0, and an axis that finds itself there has no opposite.
CVizoChartAxis* CVizoChartAxisY::GetOppositeAxis() const
{
    CVizoChartAxis* pAxis = m_pOwnerChart != nullptr ? m_pOwnerChart->GetChartAxis(m_nPlacement == KindPrimaryVertical ? 1 : 0) : nullptr;
    return pAxis == this ? nullptr : pAxis;
}

// An explicitly set cross axis wins over the chart's slots. Otherwise a secondary vertical axis
// crosses slot 3 and any other slot 2.
CVizoChartAxis* CVizoChartAxisY::GetCrossAxis() const
{
    if (m_pCrossAxis != nullptr) return m_pCrossAxis;
    return m_pOwnerChart != nullptr ? m_pOwnerChart->GetChartAxis(m_nPlacement == KindSecondaryVertical ? 3 : 2) : nullptr;
}

// Both pointers are always written, as null when there is no chart.
void CVizoChartAxisY::GetCrossAxes(CVizoChartAxis*& pFirst, CVizoChartAxis*& pSecond) const
{
    pFirst = m_pOwnerChart != nullptr ? m_pOwnerChart->GetChartAxis(2) : nullptr;
    pSecond = m_pOwnerChart != nullptr ? m_pOwnerChart->GetChartAxis(3) : nullptr;
}

int CVizoChartAxisY::GetMaxMajorCount() const
{
    // Pixels per step come first, then the minimum step, then the fixed limit. A length of 300
    // with 50 pixels per step allows 8 steps; the sign of the length does not matter.
    if (m_nStepPixels != 0) return static_cast<int>(std::fabs(GetLength()) / m_nStepPixels + 2);
    if (m_dblMinStep > 0 && std::isfinite(m_dblMinStep)) {
        // Clamped as a double: a tiny step over a wide range does not fit an int.
        const double n = (m_dblDataMax - m_dblDataMin) / m_dblMinStep + 2;
        // A quotient that is not finite falls back to the upper cap, since casting it would be
        // undefined. A range of 100 with a minimum step of 10 gives 12.
        return std::isfinite(n) ? static_cast<int>(std::clamp(n, 1.0, 65534.0)) : 65534;
    }
    return static_cast<int>(m_nMaxMajorSteps);
}

int CVizoChartAxisY::CalcMajorCount(int nRequested)
{
    // A fixed step decides the count and the request is ignored: 0 to 100 in steps of 25 gives 4 +
    // 2 = 6. A zero step is left to the base, which avoids the division.
    if (m_bFixedMajorStep && m_dblMajorStep != 0) return KindStepCount(std::fabs(m_dblDataMax - m_dblDataMin) / m_dblMajorStep + 2);
    return CVizoChartAxis::CalcMajorCount(nRequested);
}

// A single visible 100% stacked series is enough to switch the whole axis to the snapping below.
BOOL CVizoChartAxisY::CalcDataRange()
{
    BOOL bStacked100 = FALSE;
    if (m_pOwnerChart != nullptr)
        for (int i = 0; i < m_pOwnerChart->GetSeriesCount(TRUE); i++) {
            const CVizoChartSeries* pSeries = m_pOwnerChart->GetSeriesAt(i);
            if (pSeries != nullptr && pSeries->IsVisible() && pSeries->GetChartType() == CVizoChartSeries::ChartTypeStacked100) bStacked100 = TRUE;
        }
    // Has to run before the base calculation, so that an end pinned further down in an earlier
    // pass does not carry over into this one.
    if (bStacked100) ResetFixedRange();
    if (!CVizoChartAxis::CalcDataRange()) return FALSE;
    if (!bStacked100) return TRUE;
    // Sums of percentages land just off 100: the ends snap to it.
    if (m_dblDataMax > 80 && m_dblDataMax < 100 + kFloatEpsilon) SetFixedMaximum(100, FALSE);
    if (m_dblDataMin > -100 - kFloatEpsilon && m_dblDataMin < -80) SetFixedMinimum(-100, FALSE);
    // A minimum within the tolerance of zero, on either side, becomes exactly 0.
    if (std::fabs(m_dblDataMin) < kFloatEpsilon) SetFixedMinimum(0, FALSE);
    return TRUE;
}

// ---- X ----------------------------------------------------------------

void CVizoChartAxisX::InitDefaults()
{
    CVizoChartAxis::InitDefaults();
    m_nMinorPerMajor = 2;
    m_nMaxMajorSteps = 1;
    m_bFixedRange = FALSE;
    m_nCategoryCount = 0;
    m_bValuesBetweenTicks = TRUE;
    m_bHasComponentValues = m_bFormulaSeriesOnly = m_bCategoryOverflow = FALSE;
}

void CVizoChartAxisX::ResetState()
{
    // Puts back the same working state as InitDefaults and also drops the category names, but does
    // not set m_nMinorPerMajor here.
    CVizoChartAxis::ResetState();
    m_arCategoryNames.clear();
    m_bFixedRange = FALSE;
    m_nMaxMajorSteps = 1;
    m_nCategoryCount = 0;
    m_bHasComponentValues = m_bFormulaSeriesOnly = m_bCategoryOverflow = FALSE;
    m_bValuesBetweenTicks = TRUE;
}

// Horizontal axes sit in slots 2 and 3, so the primary one looks in 3 and any other in 2. As for
// the Y axis, finding itself means there is no opposite.
CVizoChartAxis* CVizoChartAxisX::GetOppositeAxis() const
{
    CVizoChartAxis* pAxis = m_pOwnerChart != nullptr ? m_pOwnerChart->GetChartAxis(m_nPlacement == KindPrimaryHorizontal ? 3 : 2) : nullptr;
    return pAxis == this ? nullptr : pAxis;
}

// The counterpart of the Y axis's rule: a set cross axis wins, then slot 1 for a secondary
// horizontal axis and slot 0 for any other.
CVizoChartAxis* CVizoChartAxisX::GetCrossAxis() const
{
    if (m_pCrossAxis != nullptr) return m_pCrossAxis;
    return m_pOwnerChart != nullptr ? m_pOwnerChart->GetChartAxis(m_nPlacement == KindSecondaryHorizontal ? 1 : 0) : nullptr;
}

void CVizoChartAxisX::GetCrossAxes(CVizoChartAxis*& pFirst, CVizoChartAxis*& pSecond) const
{
    pFirst = m_pOwnerChart != nullptr ? m_pOwnerChart->GetChartAxis(0) : nullptr;
    pSecond = m_pOwnerChart != nullptr ? m_pOwnerChart->GetChartAxis(1) : nullptr;
}

// The flag alone is not enough: categories and dates stay linear even when it is set.
BOOL CVizoChartAxisX::IsLogarithmic() const { return m_bLogarithmic && IsValueScale() && !m_bDateTimeAxis; }

BOOL CVizoChartAxisX::IsValueBetweenTicks() const
{
    // The data table overrides everything else. Without it, one of the conditions below is enough
    // to put values on the ticks, including the overflow that CalcScale detects.
    if (m_bDataTableBelow) return TRUE;
    return m_bValuesBetweenTicks && !m_bHasComponentValues && !m_bCategoryOverflow && !IsIndexMode();
}

// Visits the visible series plotted on this axis, in chart order. The callback returns false to
// end the walk early, so it must return true to see the next series.
template <typename F> void CVizoChartAxisX::ForEachSeries(F f) const
{
    if (m_pOwnerChart == nullptr) return;
    for (int i = 0; i < m_pOwnerChart->GetSeriesCount(TRUE); i++) {
        CVizoChartSeries* pSeries = m_pOwnerChart->GetSeriesAt(i);
        if (pSeries != nullptr && pSeries->IsVisible() && pSeries->IsPlottedOnAxis(this))
            if (!f(pSeries)) return;
    }
}

void CVizoChartAxisX::UpdateValueMode()
{
    // Cleared before the index-mode return, so such an axis never keeps a stale value.
    // m_bFormulaSeriesOnly, in contrast, is left as it was there.
    m_bHasComponentValues = FALSE;
    if (IsIndexMode()) return;
    // Starts as TRUE and is cleared by the first series visited, so it stays TRUE when no visible
    // series is plotted on this axis.
    m_bFormulaSeriesOnly = TRUE;
    const int dir = GetDirection();
    // No series is driven by a formula until formulas exist.
    ForEachSeries([&](CVizoChartSeries* pSeries) {
        m_bFormulaSeriesOnly = FALSE;
        // Direction 1 needs X values and direction 2 Z values; in other directions any series
        // counts. One match settles the question for the whole axis and ends the walk.
        if (dir == 1 ? pSeries->HasXValues() : dir == 2 ? pSeries->HasZValues() : TRUE) {
            m_bHasComponentValues = TRUE;
            return false;
        }
        return true;
    });
}

BOOL CVizoChartAxisX::CalcDataRange()
{
    UpdateValueMode();
    const BOOL bValues = IsValueScale();
    if (!m_bFixedRange) {
        // Categories are numbered from 1 and values start at 0. Ends that are fixed keep their
        // number.
        const double start = bValues ? 0 : 1;
        if (!m_bFixedMin) m_dblDataMin = start;
        if (!m_bFixedMax) m_dblDataMax = start;
    }
    // The base call does its work even where the rest of the condition fails, so it must stay
    // first. A category axis always includes category 1: a minimum of 3 is pulled down to 1.
    if (CVizoChartAxis::CalcDataRange() && !bValues && !m_bFixedRange && !m_bFixedMin) m_dblDataMin = std::min(m_dblDataMin, 1.0);

    m_nCategoryCount = 0;
    int nSeries = 0;
    ForEachSeries([&](CVizoChartSeries* pSeries) {
        ++nSeries;
        // An index-mode series ends the walk, so later series no longer add to the category count.
        if (pSeries->IsIndexMode()) {
            m_nMaxMajorSteps = kManySteps;
            return false;
        }
        const int n = pSeries->GetDataPointCount();
        // The longest series decides: with 5 and 8 points the count is 8, and on a category axis
        // the maximum and step limit grow to at least 8.
        m_nCategoryCount = std::max(m_nCategoryCount, n);
        if (!bValues && !m_bFixedRange) {
            if (!m_bFixedMax) m_dblDataMax = std::max(m_dblDataMax, static_cast<double>(n));
            m_nMaxMajorSteps = std::max(m_nMaxMajorSteps, static_cast<unsigned>(m_nCategoryCount));
        } else if (m_nMaxMajorSteps <= 2) {
            m_nMaxMajorSteps = kManySteps;
        }
        return true;
    });
    if (m_bFormulaSeriesOnly && m_nMaxMajorSteps <= 2) m_nMaxMajorSteps = kManySteps;
    // Without series the axis takes its value mode from the opposite X axis, if it has one, and
    // reports that it has no range of its own.
    if (nSeries == 0) {
        CVizoChartAxis* pOpposite = GetOppositeAxis();
        if (pOpposite != nullptr && pOpposite->IsKindOf(RUNTIME_CLASS(CVizoChartAxisX))) m_bHasComponentValues = pOpposite->IsValueScale();
        return FALSE;
    }
    if (IsValueScale() && m_nMaxMajorSteps <= 2) m_nMaxMajorSteps = kManySteps;
    double bound = m_nCategoryCount;
    // Categories between ticks need one tick more than there are categories: with 8 of them the
    // limit goes from 8 to 9 and the maximum to 9, so category 8 has a closing tick.
    if (IsValueBetweenTicks()) {
        ++m_nMaxMajorSteps;
        bound = m_nCategoryCount + 1.0;
    } else if (IsValueScale()) {
        return TRUE;
    }
    if (!m_bFixedMax) m_dblDataMax = std::max(m_dblDataMax, bound);
    return TRUE;
}

// Takes one of three ways: dates without a fixed step adjust the base scale to the data's spacing,
// values and interval mode use the base scale alone, and plain categories get a step of 1 here.
void CVizoChartAxisX::CalcScale(CVizoGraphicsManager* pGM, int nMajorSteps)
{
    if (m_bDateTimeAxis && !m_bFixedMajorStep && !IsIndexMode()) {
        CVizoChartAxis::CalcScale(pGM, nMajorSteps);
        // An explicit minimum step keeps the base scale as it is.
        if (m_dblMinStep != 0) return;
        // DBL_MAX is treated as no known distance between values. A distance of 0 keeps the base's
        // step, but the count and minor step are still derived again.
        if (m_dblMinValueDistance != DBL_MAX) {
            if (m_dblMinValueDistance != 0) m_dblMajorStep = m_dblMinValueDistance;
            m_nMajorSteps = CalcMajorCount(nMajorSteps);
            m_dblMinorStep = m_dblMajorStep / std::max(1, m_nMinorPerMajor);
        }
        // Adds one step of room at each end that is not fixed: data from 10 to 20 with a step of 2
        // is viewed from 8 to 22.
        if (!m_bFixedMin) m_dblViewMin = m_dblDataMin - m_dblMajorStep;
        if (!m_bFixedMax) m_dblViewMax = m_dblDataMax + m_dblMajorStep;
        SetScrollRange(m_dblViewMin, m_dblViewMax);
        return;
    }
    const BOOL bCategories = !m_bHasComponentValues && !m_bFormulaSeriesOnly && !m_bDateTimeAxis && !m_bFixedMajorStep;
    if (!((bCategories || IsIndexMode()) && !m_bIntervalMode)) {
        CVizoChartAxis::CalcScale(pGM, nMajorSteps);
        return;
    }
    // The difference is tested too, since two finite ends far apart can overflow when subtracted.
    // The scale is then marked as not ready and the view range stays untouched.
    if (!std::isfinite(m_dblDataMin) || !std::isfinite(m_dblDataMax) || !std::isfinite(m_dblDataMax - m_dblDataMin)) {
        m_bScaleReady = FALSE;
        return;
    }
    CalcMaxLabelSize(pGM);
    m_dblMajorStep = 1;
    m_dblMinorStep = 1.0 / std::max(1, m_nMinorPerMajor);
    m_dblViewMin = m_dblDataMin;
    m_dblViewMax = m_dblDataMax;
    m_nMajorSteps = KindStepCount(m_dblViewMax - m_dblViewMin);
    CVizoRect rectPlot;
    GetPlotRect(rectPlot);
    if (!rectPlot.IsRectEmpty() && !Is3D() && !m_bIntervalMode && m_bCategoryFallback) {
        const double length = IsVertical() ? rectPlot.Height() : rectPlot.Width();
        // More categories than every second pixel: thin them as values.
        m_bCategoryOverflow = (m_dblViewMax - m_dblViewMin) > static_cast<int>(length * 0.5);
        if (m_bCategoryOverflow) {
            CVizoChartAxis::CalcScale(pGM, nMajorSteps);
            return;
        }
    }
    const CVizoChartAxis* pCross = GetCrossAxis();
    // Stretches the view so that the crossing point lies inside it: categories 1 to 5 with a cross
    // value of 0 are viewed from 0 to 5, and the step count is taken again.
    if (pCross != nullptr && pCross->m_nCrossMode == CrossValue && !Is3D() && std::isfinite(pCross->m_dblCrossValue)) {
        m_dblViewMin = std::min(m_dblViewMin, pCross->m_dblCrossValue);
        m_dblViewMax = std::max(m_dblViewMax, pCross->m_dblCrossValue);
        m_nMajorSteps = KindStepCount(m_dblViewMax - m_dblViewMin);
    }
    SetScrollRange(m_dblViewMin, m_dblViewMax);
    m_bScaleReady = TRUE;
}

int CVizoChartAxisX::CalcMajorCount(int nRequested)
{
    // A fixed count beats everything else.
    if (m_bFixedStepCount) return m_nFixedStepCount;
    if (m_bCategoryOverflow && !m_bIntervalMode && m_bCategoryFallback) return CVizoChartAxis::CalcMajorCount(nRequested);
    int c = CVizoChartAxis::CalcMajorCount(nRequested);
    // On a zoomed date axis with fewer steps than categories, the count follows the closest
    // spacing of the data instead: a view of 30 days with values 1 day apart gives 30.
    if (m_bFixedRange && m_bZoomSaved && m_bDateTimeAxis && c < m_nCategoryCount && m_dblMinValueDistance > 0 && m_dblMinValueDistance != DBL_MAX)
        c = KindStepCount((m_dblViewMax - m_dblViewMin) / m_dblMinValueDistance);
    // Where values, a fixed step or a zoom rule the scale, the count found so far stands.
    // Otherwise the categories decide: 8 of them give 9 steps between ticks and 8 on them.
    if ((UsesValues() && (c >= m_nCategoryCount || !m_bDateTimeAxis)) || m_bFromOpposite || m_bFixedMajorStep || m_bZoomSaved ||
        m_bFormulaSeriesOnly)
        return c;
    return m_nCategoryCount + (IsValueBetweenTicks() ? 1 : 0);
}

void CVizoChartAxisX::GetLabelText(double dblValue, CString& strText) const
{
    strText.Empty();
    // When the chart reports the label as handled, its text is final, even if empty.
    if (m_pOwnerChart != nullptr && m_pOwnerChart->OnGetAxisLabelText(const_cast<CVizoChartAxisX*>(this), dblValue, strText)) return;
    if (!m_arCategoryNames.empty() && !m_bHasComponentValues) {
        const int n = KindNearestInt(dblValue);
        // Category numbers start at 1 and the array at 0, so value 3 takes the name at index 2. An
        // empty name falls back to the formatted number.
        if (n >= 1 && n <= static_cast<int>(m_arCategoryNames.size())) {
            strText = m_arCategoryNames[static_cast<size_t>(n - 1)];
            if (strText.IsEmpty()) CVizoChartAxis::GetLabelText(n, strText);
            return;
        }
        // Past the list of names the label is a number: the exact value on a value scale, the
        // rounded category number otherwise.
        CVizoChartAxis::GetLabelText(IsValueScale() ? dblValue : n, strText);
        return;
    }
    CVizoChartAxis::GetLabelText(dblValue, strText);
}

void CVizoChartAxisX::CalcMaxLabelSize(CVizoGraphicsManager* pGM)
{
    m_szMaxLabel = CVizoSize();
    if (m_pOwnerChart == nullptr || !IsShown() || !AreLabelsAllowed() || (!m_bDataTableBelow && m_nLabelPlacement == 0)) return;
    // The base measures in the cases where the names do not decide the size: no names, real
    // values, a sample text or a fixed size.
    if (m_arCategoryNames.empty() || m_bHasComponentValues || !m_strLabelSample.IsEmpty() || !m_szFixedLabel.IsEmpty()) {
        CVizoChartAxis::CalcMaxLabelSize(pGM);
        return;
    }
    CVizoSize size;
    if (m_pOwnerChart->OnGetAxisLabelSize(this, size)) {
        m_szMaxLabel = size;
        return;
    }
    if (m_dblMajorStep == 0) return;
    // Measures all names rather than those in view, so the room reserved does not change while
    // scrolling.
    for (const CString& name : m_arCategoryNames) {
        const CVizoSize s = m_pOwnerChart->CalcAxisLabelSize(pGM, this, name);
        m_szMaxLabel.cx = std::max(m_szMaxLabel.cx, s.cx);
        m_szMaxLabel.cy = std::max(m_szMaxLabel.cy, s.cy);
    }
}

// ---- Z ----------------------------------------------------------------

void CVizoChartAxisZ::InitDefaults()
{
    m_nCrossMode = CrossStart;
    m_bSeriesNameLabels = TRUE;
}

// The depth axis has something to show only when the chart is 3D and its series stand behind one
// another.
BOOL CVizoChartAxisZ::IsShown() const
{
    return CVizoChartAxis::IsShown() && m_pOwnerChart->Is3D() && !m_pOwnerChart->AreSeriesSideBySide();
}

// Follows the same rule as the other kinds: a set cross axis first, then slot 1 for a secondary
// depth axis or slot 0.
CVizoChartAxis* CVizoChartAxisZ::GetCrossAxis() const
{
    if (m_pCrossAxis != nullptr) return m_pCrossAxis;
    return m_pOwnerChart != nullptr ? m_pOwnerChart->GetChartAxis(m_nPlacement == KindSecondaryDepth ? 1 : 0) : nullptr;
}

BOOL CVizoChartAxisZ::CalcDataRange()
{
    if (m_pOwnerChart == nullptr) return FALSE;
    // Series side by side need no depth positions: the axis becomes a single step from 0 to 1,
    // apart from ends that are fixed.
    if (m_pOwnerChart->AreSeriesSideBySide()) {
        if (!m_bFixedMin) m_dblDataMin = 0;
        if (!m_bFixedMax) m_dblDataMax = 1;
        m_nMaxMajorSteps = 1;
        return TRUE;
    }
    UpdateValueMode();
    const BOOL bValues = IsValueScale();
    if (!m_bFixedRange) {
        const double start = bValues ? 0 : 1;
        if (!m_bFixedMin) m_dblDataMin = start;
        if (!m_bFixedMax) m_dblDataMax = start;
    }
    if (CVizoChartAxis::CalcDataRange() && !m_bFixedRange && !UsesValues()) m_dblDataMin = std::min(m_dblDataMin, 1.0);
    int nCount = 0, nGroup = 0;
    BOOL bStacked = FALSE;
    // Always walks to the end, since the series count and the highest group number need every
    // series.
    ForEachSeries([&](CVizoChartSeries* pSeries) {
        ++nCount;
        nGroup = std::max(nGroup, pSeries->m_nGroupID);
        const int type = pSeries->GetChartType();
        if (type == CVizoChartSeries::ChartTypeStacked || type == CVizoChartSeries::ChartTypeStacked100) bStacked = TRUE;
        return true;
    });
    // Stacked series of one group share a depth position, so groups are counted instead of series.
    // Group numbers are taken to start at 0: a highest number of 2 gives 3 positions.
    if (bStacked && !bValues) nCount = nGroup + 1;
    if (!bValues && !m_bFixedRange) {
        if (!m_bFixedMax) m_dblDataMax = std::max(m_dblDataMax, static_cast<double>(nCount));
        m_nMaxMajorSteps = std::max(m_nMaxMajorSteps, static_cast<unsigned>(std::max(nCount, 0)));
    }
    if (m_bHasComponentValues && m_nMaxMajorSteps <= 2) m_nMaxMajorSteps = kManySteps;
    const CVizoChartAxis* pCross = GetCrossAxis();
    // Outside 3D the range is widened to take in the value at which the cross axis is crossed.
    if (pCross != nullptr && pCross->m_nCrossMode == CrossValue && !Is3D() && std::isfinite(pCross->m_dblCrossValue)) {
        m_dblDataMin = std::min(m_dblDataMin, pCross->m_dblCrossValue);
        m_dblDataMax = std::max(m_dblDataMax, pCross->m_dblCrossValue);
    }
    // As on the X axis, 3 positions between ticks need an upper end of 4, and nCount serves as
    // that end below.
    if (IsValueBetweenTicks()) {
        ++m_nMaxMajorSteps;
        ++nCount;
    } else if (bValues) {
        return TRUE;
    }
    if (!m_bFixedMax) m_dblDataMax = std::max(m_dblDataMax, static_cast<double>(nCount));
    return TRUE;
}

void CVizoChartAxisZ::GetLabelText(double dblValue, CString& strText) const
{
    strText.Empty();
    if (m_pOwnerChart != nullptr && m_pOwnerChart->OnGetAxisLabelText(const_cast<CVizoChartAxisZ*>(this), dblValue, strText)) return;
    if (!m_bHasComponentValues && m_bSeriesNameLabels && m_pOwnerChart != nullptr) {
        // In a thumbnail the series names are left out and the label stays empty.
        if (m_bThumbnail) return;
        // Depth positions start at 1 and series at 0, so value 1 names series 0. A value that
        // rounds to 0 or less gives an empty label.
        const int i = KindNearestInt(dblValue) - 1;
        if (const CVizoChartSeries* pSeries = i >= 0 ? m_pOwnerChart->GetSeriesAt(i) : nullptr) strText = pSeries->GetName();
        return;
    }
    CVizoChartAxis::GetLabelText(dblValue, strText);
}

void CVizoChartAxisZ::CalcMaxLabelSize(CVizoGraphicsManager* pGM)
{
    m_szMaxLabel = CVizoSize();
    // A zero size stands for no labels, since side by side the axis is not shown.
    if (m_pOwnerChart == nullptr || m_pOwnerChart->AreSeriesSideBySide()) return;
    CVizoChartAxis::CalcMaxLabelSize(pGM);
}
