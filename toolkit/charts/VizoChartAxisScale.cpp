// Axis scale: data range, major count, nice steps and the displayed range.
#include "VizoChartAxis.h"

#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// 64-bit integer arithmetic holds products below this; past it, doubles.
constexpr double kIntegerLimit = 4611686018427387904.0;  // 2^62

// Wraps std::isfinite as a BOOL, so infinities and NaN are both refused wherever ranges and steps
// are checked.
BOOL IsFinite(double v) { return std::isfinite(v) ? TRUE : FALSE; }
}

// The base is the current major step, because on a logarithmic axis that step is a factor between
// ticks. With a step of 10, 1000 gives 3; with a step of 100 it gives 1.5. Callers that want
// powers of the axis base must set the major step to that base first, as CalcScale does.
double CVizoChartAxis::LogInBase(double x) const
{
    // Zero and negative values have no logarithm; they count as 1 and so map to 0.
    if (x <= 0) x = 1;
    return std::log(x) / std::log(m_dblMajorStep);
}

// Undoes LogInBase for positive values, as long as the major step has not changed between the two
// calls.
double CVizoChartAxis::PowerOfBase(double x) const { return std::pow(m_dblMajorStep, x); }

double CVizoChartAxis::GetTickTolerance() const { return m_dblMajorStep > CVizoChartAxis::kStepEpsilon ? 3 * CVizoChartAxis::kStepEpsilon : m_dblMinorStep; }

double CVizoChartAxis::CalcNiceStep(int nCount, double dblRange, double dblFactor) const
{
    // The negated comparison also catches a NaN range; the logarithm below needs a positive one.
    if (dblFactor == 0 || !(dblRange > 0) || nCount <= 0) return 1.0;
    // With steps spaced in pixels the range is divided evenly, without rounding to a nice number.
    if (m_nStepPixels != 0) return dblRange / nCount;
    const double l = std::log10(dblRange);
    const double p = std::pow(10.0, std::floor(l));
    const double frac = l - std::floor(l);
    const double count = nCount;
    const double steps[] = {0.1, 0.2, 0.5, 1, 2, 5};
    // Each limit is the largest leading part of the range, as a multiple of p, that the step at
    // the same index can cover. The order must match steps, smallest first, so that the first hit
    // is the finest step.
    const double limits[] = {count / 10 / dblFactor, count / 5 / dblFactor, count * 0.5 / dblFactor,
                             count / dblFactor, count * 2 / dblFactor, count * 5 / dblFactor};
    for (int i = 0; i < 6; i++)
        if (frac <= std::log10(limits[i])) return steps[i] * p;
    // Reached when even steps of 5 * p are too short, as with a count of 1 and a range of 87,
    // which gives 100.
    return 10 * p;
}

// Returns the multiple of the step above the value, and one step more when that leaves less
// headroom than dblFactor asks for. With step 20 and factor 1.06, 87 gives 100, but 97 gives 120
// because 100 is below 103. Rounding goes towards plus infinity for negative values too: -50 gives
// -40.
double CVizoChartAxis::RoundUpToStep(double dblValue, double dblStep, double dblFactor) const
{
    if (m_bLogarithmic || dblStep == 0 || !IsFinite(dblValue) || !IsFinite(dblStep)) return dblValue;
    // Whole steps are handled in integers, so that the multiples are exact.
    if (dblStep == std::floor(dblStep)) {
        // Beyond 1e18 the casts below could leave the range of int64_t, so the value just moves
        // one step away from zero.
        if (std::log10(std::fabs(dblValue)) > 18 || std::log10(std::fabs(dblStep)) > 18)
            return dblValue >= 0 ? dblValue + dblStep : dblValue - dblStep;
        const int64_t step = static_cast<int64_t>(dblStep);
        const int64_t whole = static_cast<int64_t>(dblValue);
        // Truncation can land on or below the value; the loop then moves to a strictly greater
        // multiple, so 100 with step 20 becomes 120 even before the headroom test.
        int64_t t = static_cast<int64_t>(std::trunc(dblValue / dblStep)) * step;
        while (t <= whole) t += step;
        if (static_cast<double>(t) < std::trunc(dblValue * dblFactor + 0.5)) t += step;
        return static_cast<double>(t);
    }
    // Derives from the fraction of the step how many decimals to shift, so that the rounding can
    // run on whole numbers. For step 0.2, n is 1 and p is 10; a value of 0.87 becomes 8, is
    // rounded up to 10 and is returned as 1.0.
    const double n = std::trunc(std::fabs(std::log10(dblStep - std::floor(dblStep))) + 1);
    const double p = std::pow(10.0, n);
    // For an extremely small step the power of ten overflows, and the value is returned unrounded.
    if (!std::isfinite(p)) return dblValue;
    // Past 2^62 the products no longer fit 64 bits: the same rounding in doubles.
    if (std::fabs(p * dblValue) >= kIntegerLimit || std::fabs(p * dblStep) >= kIntegerLimit) {
        const double s = std::trunc(p * dblStep);
        const double v = std::trunc(p * dblValue);
        // Uses single corrections instead of a loop: at this size adding s may not change t at
        // all, and a loop waiting for t to pass v might not end.
        double t = std::trunc(v / s) * s;
        if (t <= v) t = (std::floor(v / s) + 1) * s;
        if (t <= v) t = v + s;
        if (t < v * dblFactor) t += s;
        const double r = t / p;
        // Past the range of doubles the step is lost in the value anyway.
        if (!std::isfinite(r)) return std::isfinite(dblValue + dblStep) ? dblValue + dblStep : dblValue;
        return r;
    }
    const int64_t s = static_cast<int64_t>(p * dblStep);
    const int64_t v = static_cast<int64_t>(p * dblValue);
    // The division below needs a non-zero s.
    if (s == 0) return dblValue;
    int64_t t = (v / s) * s;
    while (t <= v) t += s;
    if (static_cast<double>(t) < static_cast<double>(v) * dblFactor) t += s;
    return static_cast<double>(t) / p;
}

BOOL CVizoChartAxis::IsIndexMode() const { return m_pIndexSeries != nullptr && m_pIndexSeries->IsIndexMode(); }

// Fixes the major step or hands it back to CalcScale. Releasing it leaves the old value in place
// until the next scale calculation. Fixing it with a step that is not positive and finite sets
// only the flag and keeps the current step.
void CVizoChartAxis::SetMajorUnit(double dblStep, BOOL bFixed)
{
    // On a logarithmic axis the major step doubles as the base of LogInBase, so a fixed linear
    // step is ignored, flag included.
    if (bFixed && m_bLogarithmic) return;
    if (bFixed && dblStep > 0 && IsFinite(dblStep)) {
        m_dblMajorStep = dblStep;
        m_dblMinorStep = dblStep / m_nMinorPerMajor;
    }
    m_bFixedMajorStep = bFixed;
}

// Switches to intervals of a given pixel width, each holding several values; CalcMajorCount then
// derives the count from the width. A negative value count ends the mode and releases the major
// step.
void CVizoChartAxis::SetIntervalPixelWidth(int nWidth, int nValuesPerInterval)
{
    if (nValuesPerInterval < 0) {
        m_bIntervalMode = FALSE;
        SetMajorUnit(1.0, FALSE);
        return;
    }
    m_bIntervalMode = TRUE;
    m_nIntervalPixels = nWidth < 2 ? 2 : nWidth;
    // Keeps the count between 1 and the interval's width, so that each value has at least one
    // unscaled pixel: width 5 with 8 values gives 5.
    m_nValuesPerInterval = nValuesPerInterval < 1 ? 1 : (nValuesPerInterval > m_nIntervalPixels ? m_nIntervalPixels : nValuesPerInterval);
}

// With a series the major step is fixed at 1, one step per index; null releases the step again.
void CVizoChartAxis::SetIndexSeries(CVizoChartSeries* pSeries)
{
    m_pIndexSeries = pSeries;
    SetMajorUnit(1.0, pSeries != nullptr);
}

// Accepts the ends in either order. With bReplace the range is overwritten; otherwise it can only
// grow, so repeated scale calculations widen it to cover what they displayed.
void CVizoChartAxis::SetScrollRange(double a, double b, BOOL bReplace)
{
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    if (bReplace) {
        m_dblScrollMin = lo;
        m_dblScrollMax = hi;
        return;
    }
    // While a zoom state is saved, the displayed range is only a section, so it must not alter the
    // scroll range.
    if (m_bZoomSaved) return;
    // -DBL_MAX and DBL_MAX mark an end that is not set yet; the first real value replaces it.
    if (m_dblScrollMin == -DBL_MAX || lo < m_dblScrollMin) m_dblScrollMin = lo;
    if (m_dblScrollMax == DBL_MAX || hi > m_dblScrollMax) m_dblScrollMax = hi;
}

// Pins the lower end and returns whether the upper one is pinned too, that is, whether the whole
// range is now fixed. A value that is not finite changes nothing.
BOOL CVizoChartAxis::SetFixedMinimum(double dblMin, BOOL bKeep)
{
    if (!IsFinite(dblMin)) return m_bFixedMax;
    // The state is saved before the first change and not again, so that further calls with bKeep
    // still lead back to the range before zooming.
    if (bKeep && !m_bZoomSaved) {
        m_zoomSaved = {m_bFixedRange, m_bFixedMin, m_bFixedMax, m_dblDataMin, m_dblDataMax, m_dblViewMin, m_dblViewMax, m_nIntervalPixels,
                       m_nValuesPerInterval};
        m_bZoomSaved = TRUE;
    }
    // With bKeep the scroll range wins, otherwise the new minimum does. With a scroll minimum of
    // 0, a request for -5 is cut to 0 in the first case and moves the scroll minimum to -5 in the
    // second.
    if (m_bScrollEnabled && m_dblScrollMin != -DBL_MAX && dblMin < m_dblScrollMin) {
        if (bKeep)
            dblMin = m_dblScrollMin;
        else
            m_dblScrollMin = dblMin;
    }
    m_dblDataMin = m_dblViewMin = dblMin;
    m_bFixedMin = TRUE;
    if (m_bFixedMax) m_bFixedRange = TRUE;
    return m_bFixedMax;
}

// Mirrors SetFixedMinimum for the upper end and shares its saved state: whichever of the two is
// called first with bKeep stores it.
BOOL CVizoChartAxis::SetFixedMaximum(double dblMax, BOOL bKeep)
{
    if (!IsFinite(dblMax)) return m_bFixedMin;
    if (bKeep && !m_bZoomSaved) {
        m_zoomSaved = {m_bFixedRange, m_bFixedMin, m_bFixedMax, m_dblDataMin, m_dblDataMax, m_dblViewMin, m_dblViewMax, m_nIntervalPixels,
                       m_nValuesPerInterval};
        m_bZoomSaved = TRUE;
    }
    if (m_bScrollEnabled && m_dblScrollMax != DBL_MAX && dblMax > m_dblScrollMax) {
        if (bKeep)
            dblMax = m_dblScrollMax;
        else
            m_dblScrollMax = dblMax;
    }
    m_dblDataMax = m_dblViewMax = dblMax;
    m_bFixedMax = TRUE;
    if (m_bFixedMin) m_bFixedRange = TRUE;
    return m_bFixedMin;
}

void CVizoChartAxis::ResetFixedRange()
{
    m_bFixedRange = m_bFixedMin = m_bFixedMax = FALSE;
    SetScrollRange(-DBL_MAX, DBL_MAX, TRUE);
    m_dblScrollMin = -DBL_MAX;
    m_dblScrollMax = DBL_MAX;
    // Comes last, so that whatever it restores is not cleared again by the lines above.
    RestoreZoomState();
}

// Sets the data range from the index series or from the visible series on this axis; the chart's
// hook may replace it. TRUE means a range was found. If no visible series uses the axis, the
// opposite axis' scale is copied, yet the result is still FALSE.
BOOL CVizoChartAxis::CalcDataRange()
{
    if (m_pOwnerChart == nullptr || GetCrossAxis() == nullptr) return FALSE;
    const int count = m_pOwnerChart->GetSeriesCount(TRUE);
    BOOL bAnyVisible = FALSE;
    for (int i = 0; i < count; i++) {
        const CVizoChartSeries* pSeries = m_pOwnerChart->GetSeriesAt(i);
        if (pSeries != nullptr && pSeries->IsVisible()) bAnyVisible = TRUE;
    }
    if (!bAnyVisible) return FALSE;
    m_dblMinValueDistance = DBL_MAX;

    double lo = DBL_MAX, hi = -DBL_MAX;
    // bAsked means a visible series is plotted on this axis, bFound that one delivered usable
    // values. The difference decides below whether the opposite axis may be copied.
    BOOL bAsked = FALSE, bFound = FALSE;
    if (IsIndexMode()) {
        const int n = m_pIndexSeries->GetDataPointCount();
        // In index mode the values are positions: 50 points give 0 to 49. Outside historical mode
        // the visible count is added as well, so 10 more would give 59.
        lo = 0;
        hi = n - 1;
        if (!m_pIndexSeries->IsHistoricalMode()) hi += m_pIndexSeries->m_nHistoricalVisibleCount;
        m_dblMinValueDistance = 1.0;
        m_bFromOpposite = FALSE;
        bAsked = bFound = TRUE;
    } else {
        CVizoChartAxis* pCross = GetCrossAxis();
        for (int i = 0; i < count; i++) {
            CVizoChartSeries* pSeries = m_pOwnerChart->GetSeriesAt(i);
            if (pSeries == nullptr || !pSeries->IsVisible() || !pSeries->IsPlottedOnAxis(this)) continue;
            // Must run before the minimum and maximum are read, as it recalculates them.
            if (pCross->IsIndexMode() && pCross->m_bIntervalMode) pSeries->RecalcMinMaxValues();
            bAsked = TRUE;
            const CVizoChartValue vmin = pSeries->GetMinValue(GetDirection());
            const CVizoChartValue vmax = pSeries->GetMaxValue(GetDirection());
            if (vmin.IsEmpty() || vmax.IsEmpty()) continue;
            if (!IsFinite(vmin.GetValue()) || !IsFinite(vmax.GetValue())) continue;
            lo = std::fmin(lo, vmin.GetValue());
            hi = std::fmax(hi, vmax.GetValue());
            bFound = TRUE;
            // The values a series' error bars reach are shown as well.
            if (const CVizoChartSeries* pBars = GetDirection() == 0 ? pSeries->GetErrorBars() : nullptr) {
                // Each end counts on its own here, whereas a series' own pair is skipped when
                // either end is empty or not finite.
                const CVizoChartValue bmin = pBars->GetMinValue(0), bmax = pBars->GetMaxValue(0);
                if (!bmin.IsEmpty() && IsFinite(bmin.GetValue())) lo = std::fmin(lo, bmin.GetValue());
                if (!bmax.IsEmpty() && IsFinite(bmax.GetValue())) hi = std::fmax(hi, bmax.GetValue());
            }
            if (GetDirection() == 1) m_dblMinValueDistance = std::fmin(m_dblMinValueDistance, pSeries->GetMinXDistance());
        }
        if (bAsked) m_bFromOpposite = FALSE;
    }

    // The hook works on copies, which still hold DBL_MAX and -DBL_MAX when no values were found.
    // If it returns true, its range is taken even over a fixed minimum or maximum.
    double hookMin = lo, hookMax = hi;
    if (m_pOwnerChart->OnCalcAxisDataRange(this, hookMin, hookMax)) {
        m_dblDataMin = hookMin;
        m_dblDataMax = hookMax;
        return TRUE;
    }
    if (bFound) {
        if (!m_bFixedMin) m_dblDataMin = lo;
        if (!m_bFixedMax) m_dblDataMax = hi;
        return TRUE;
    }
    // Series on this axis without usable values leave the previous range alone and do not borrow
    // the opposite scale.
    if (bAsked) return FALSE;

    const CVizoChartAxis* pOpposite = GetOppositeAxis();
    if (pOpposite != nullptr) {
        m_dblDataMin = pOpposite->m_dblDataMin;
        m_dblDataMax = pOpposite->m_dblDataMax;
        m_dblViewMin = pOpposite->m_dblViewMin;
        m_dblViewMax = pOpposite->m_dblViewMax;
        m_dblMajorStep = pOpposite->m_dblMajorStep;
        m_dblMinorStep = pOpposite->m_dblMinorStep;
        m_dblMinStep = pOpposite->m_dblMinStep;
        m_bNoZeroBase = pOpposite->m_bNoZeroBase;
        m_nMaxMajorSteps = pOpposite->m_nMaxMajorSteps;
        m_nStepPixels = pOpposite->m_nStepPixels;
        m_nMajorSteps = pOpposite->m_nMajorSteps;
        m_bValuesBetweenTicks = pOpposite->m_bValuesBetweenTicks;
        m_bFixedRange = pOpposite->m_bFixedRange;
        m_bFixedMin = pOpposite->m_bFixedMin;
        m_bFixedMax = pOpposite->m_bFixedMax;
        m_bAlignToMajorStep = pOpposite->m_bAlignToMajorStep;
        m_bDateTimeAxis = pOpposite->m_bDateTimeAxis;
        m_strNumberFormat = pOpposite->m_strNumberFormat;
        // Makes CalcMajorCount ask the opposite axis, so that both get the same count. The polar
        // axes have no opposite axis and never come here.
        m_bFromOpposite = TRUE;
    }
    return FALSE;
}

// Returns how many major steps to aim for. -1 asks for as many as the labels leave room for;
// another number is an upper wish, capped by GetMaxMajorCount.
int CVizoChartAxis::CalcMajorCount(int nRequested)
{
    if (m_bFromOpposite) {
        CVizoChartAxis* pOpposite = GetOppositeAxis();
        // Two axes that both copy would call each other without end; 0 stops that, and CalcScale
        // turns it into 1.
        if (pOpposite == nullptr || pOpposite->m_bFromOpposite) return 0;
        return pOpposite->CalcMajorCount(nRequested);
    }
    if (m_bFixedStepCount) return m_nFixedStepCount;
    // No label has been measured yet, so a provisional size stands in for the division below.
    if (m_szMaxLabel.cx == 0) m_szMaxLabel = CVizoSize(16, 16);
    const double len = std::fabs(GetLength());
    if (m_bIntervalMode) {
        const double w = m_nIntervalPixels * GetScaleRatioAlong();
        const int v = m_nValuesPerInterval;
        if (!(w > 0)) return 1;
        // Counts the values of the whole intervals, then those that fit into the rest. A length of
        // 100 with intervals of 30 pixels and 3 values gives 9 plus 1, so 10, or 9 without the
        // last value.
        const int k = static_cast<int>(len / w);
        if (m_bWholeIntervals) return v * k;
        // Becomes 0 when scaling leaves less than a pixel per value; the rest is then not divided.
        const int perValue = static_cast<int>(w / v);
        int count = v * k + (perValue > 0 ? static_cast<int>((len - k * w) / perValue) : 0);
        if (!m_bIncludeLastValue) count--;
        return count;
    }
    const double s = IsVertical() ? m_szMaxLabel.cy : m_szMaxLabel.cx * 1.1;
    // The cap keeps the cast within int when the labels are tiny compared with the axis.
    if (nRequested == -1) nRequested = s > 0 ? static_cast<int>(std::min(len / s, 65534.0)) : 1;
    int c = GetMaxMajorCount();
    if (c >= nRequested && m_nStepPixels == 0) c = nRequested;
    return c < 1 ? 1 : c;
}

// Converts the pixel spacing to axis values by measuring between the axis start and a point that
// many scaled pixels along it.
double CVizoChartAxis::GetPixelSpacedUnit() const
{
    if (m_nStepPixels == 0) return m_dblMajorStep;
    const double p = m_nStepPixels * GetScaleRatioAlong();
    CVizoPoint pt = m_ptStart;
    // Screen y grows downward, so a vertical axis advances by subtracting; a reversed axis turns
    // the direction round.
    const double sign = m_bReversed ? -1 : 1;
    if (IsVertical())
        pt.y -= sign * p;
    else
        pt.x += sign * p;
    double unit = std::fabs(ScreenToValue(pt) - ScreenToValue(m_ptStart));
    if (unit < m_dblMinStep) unit = m_dblMinStep;
    if (m_dblMinStep != 0 && unit != m_dblMinStep) unit = (std::floor(unit / m_dblMinStep) + 1) * m_dblMinStep;
    return unit;
}

// Catches ranges and steps that overflowed or became NaN; the comparison also rejects a step of 0,
// which would never advance a tick.
BOOL CVizoChartAxis::IsValidScale() const
{
    return IsFinite(m_dblViewMin) && IsFinite(m_dblViewMax) && IsFinite(m_dblMajorStep) && m_dblMajorStep > 0;
}

// Chooses the step count, then the step, then the displayed range, and finally reduces the count
// if the labels do not fit. The data range must be set before. On failure the scale is marked not
// ready with 0 steps.
void CVizoChartAxis::CalcScale(CVizoGraphicsManager* pGM, int nRequested)
{
    // An axis without length, or data from 0 to 0, keeps its previous scale and ready state.
    if (std::fabs(GetLength()) == 0 || (m_dblDataMin == 0 && m_dblDataMax == 0)) return;
    // A range that is not finite gives an axis without scale.
    if (!IsFinite(m_dblDataMin) || !IsFinite(m_dblDataMax) || !IsFinite(m_dblDataMax - m_dblDataMin)) {
        m_bScaleReady = FALSE;
        m_nMajorSteps = 0;
        return;
    }
    m_nMajorSteps = CalcMajorCount(nRequested);
    if (m_nMajorSteps == 0) m_nMajorSteps = 1;

    if (m_bFixedMajorStep) {
        if (m_dblMajorStep == 0) m_dblMajorStep = std::fabs(m_dblDataMax - m_dblDataMin) / m_nMajorSteps;
        CalcDisplayedRange(TRUE, 1.06);
        if (!IsValidScale()) {
            m_bScaleReady = FALSE;
            m_nMajorSteps = 0;
            return;
        }
        m_bScaleReady = TRUE;
        if (IsIndexMode()) {
            const int n = m_pIndexSeries->GetDataPointCount();
            // An index axis can scroll over exactly its data points, whatever part is displayed.
            if (n > 0) SetScrollRange(0, n - 1, TRUE);
        } else {
            SetScrollRange(m_dblViewMin, m_dblViewMax, FALSE);
        }
        return;
    }

    if (m_bLogarithmic) {
        if (!(m_dblLogBase > 1) || !IsFinite(m_dblLogBase)) {
            m_bScaleReady = FALSE;
            m_nMajorSteps = 0;
            return;
        }
        // Resets the step to the plain base, since LogInBase works with the step and an earlier
        // pass may have left a higher power there.
        m_dblMajorStep = m_dblMinorStep = m_dblLogBase;
        m_nMinorPerMajor = static_cast<int>(m_dblLogBase - 1);
        CalcDisplayedRange(TRUE, 1.06);
        CalcMaxLabelSize(pGM);
        const double s = (IsVertical() ? m_szMaxLabel.cy : m_szMaxLabel.cx) * 1.2;
        if (s > 0) {
            double room = std::fabs(GetLength()) - (IsVertical() ? m_szMaxLabel.cy : m_szMaxLabel.cx);
            if (room < 0) room = 1;
            // k is the number of powers each label must span. Six powers with labels of 40 on a
            // length of 200 need 6 * 48 / 160 = 1.8, so k is 2 and base 10 gets a step of 100.
            const double k = std::ceil((LogInBase(m_dblViewMax) - LogInBase(m_dblViewMin)) * s / room);
            if (k > 1) m_dblMajorStep = m_dblMinorStep = std::pow(m_dblLogBase, k);
        }
        // Powers of the base past the doubles leave no scale.
        if (!IsValidScale()) {
            m_bScaleReady = FALSE;
            m_nMajorSteps = 0;
            return;
        }
        m_bScaleReady = TRUE;
        return;
    }

    const double dmax = m_dblDataMax, dmin = m_dblDataMin;
    const double g = std::fabs(dmax - dmin);
    const BOOL bOneSign = (dmax > 0 && dmin >= 0) || (dmax <= 0 && dmin < 0);
    double u = g;
    BOOL bAnchored = TRUE;
    if (bOneSign && !m_bFixedRange && !m_bNoZeroBase) {
        const double far = dmax > 0 ? dmax : std::fabs(dmin);
        const double nearEnd = dmax > 0 ? dmin : std::fabs(dmax);
        // Data far from zero compared with its spread is shown without zero. For 90 to 100, 90
        // exceeds 83.3, so the step is based on 10. For 20 to 100 the spread of 80 is large
        // enough, so the axis starts at zero and the step is based on 100. A single value also
        // gets a zero base.
        if ((nearEnd > 0.83333 * far || CalcNiceStep(10, far, 1.05) > g) && g > 0) {
            u = g;
        } else {
            u = far;
            bAnchored = FALSE;
        }
    }

    double step = CalcNiceStep(m_nMajorSteps, u, 1.05);
    // Keeps the step of a short fixed range from exceeding the range itself.
    if (step > g && m_bFixedRange && m_nMajorSteps <= 2) step = g;
    if (!m_bIntervalMode && m_nStepPixels == 0) {
        // The fewest steps that give the same step; a larger count never gives
        // a larger step, so a bisection finds it (counts reach 2^31).
        int lo = 2, hi = m_nMajorSteps;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (CalcNiceStep(mid, u, 1.05) == step)
                hi = mid;
            else
                lo = mid + 1;
        }
        // Drops steps that bring nothing: for 0 to 87, 9 steps already need a step of 20, and 5
        // steps give the same. Counts of 1 and 2 stay.
        if (m_nMajorSteps > 2) m_nMajorSteps = lo;
    }
    // A minimum step that is not a positive number is no minimum.
    const double minStep = m_dblMinStep > 0 && IsFinite(m_dblMinStep) ? m_dblMinStep : 0;
    if (minStep > step) step = minStep;
    // A step above the minimum moves up to a multiple of it: minimum 3 and step 5 give 6.
    if (minStep != 0 && minStep != step) step = (std::floor(step / minStep) + 1) * minStep;
    if (step < CVizoChartAxis::kStepEpsilon && u > CVizoChartAxis::kStepEpsilon) step = CVizoChartAxis::kStepEpsilon;
    m_dblMajorStep = step;
    m_dblMinorStep = step / m_nMinorPerMajor;

    CalcDisplayedRange(bAnchored && !m_bFixedMin, 1.06);
    if (!IsValidScale()) {
        m_bScaleReady = FALSE;
        m_nMajorSteps = 0;
        return;
    }
    CalcMaxLabelSize(pGM);
    // Only the outer call, made with -1, thins out the labels; the nested calls pass a count and
    // so do not recurse further.
    if (nRequested == -1 && m_nMajorSteps > 3 && !m_bIntervalMode && m_nStepPixels == 0) {
        const double s = (IsVertical() ? m_szMaxLabel.cy : m_szMaxLabel.cx) * 1.2;
        const double room = std::fabs(GetLength()) - (IsVertical() ? m_szMaxLabel.cy : m_szMaxLabel.cx);
        // Room and label size stay those of the first pass. Labels of 40 on a length of 400 leave
        // 360 and need 48 per step, so 9 steps are lowered until 7 fit with 336.
        if (room < m_nMajorSteps * s - 1) {
            // A fixed step count may come back unchanged however low the request; comparing with
            // the previous count then ends the loop.
            int before = m_nMajorSteps;
            CalcScale(pGM, m_nMajorSteps - 1);
            // Each call lowers the count, so this ends.
            while (room <= m_nMajorSteps * s && m_nMajorSteps > 1 && m_nMajorSteps < before) {
                before = m_nMajorSteps;
                CalcScale(pGM, m_nMajorSteps - 1);
            }
        }
    }
    if (AreScaleBreaksEnabled() && !m_lstBreaks.empty()) CalcPartScales(pGM);
    else if (AreScaleBreaksEnabled() && m_breakOptions.m_bAutomatic && m_lstParts.size() >= 2) CalcPartScales(pGM);
    if (!IsValidScale()) {
        m_bScaleReady = FALSE;
        m_nMajorSteps = 0;
        return;
    }
    m_bScaleReady = TRUE;
    SetScrollRange(m_dblViewMin, m_dblViewMax, FALSE);
}

// Turns data range, step and count into the displayed range. Fixed ends take precedence, then the
// logarithmic scale, then rounding to steps. bAnchor keeps the range close to the data; without it
// the range starts or ends at zero.
void CVizoChartAxis::CalcDisplayedRange(BOOL bAnchor, double dblFactor)
{
    const int n = m_nMajorSteps;
    const double step = m_dblMajorStep;
    const double dmin = m_dblDataMin, dmax = m_dblDataMax;
    BOOL bAnchoredFixedStep = FALSE;

    if (m_bFixedRange && !m_bIntervalMode) {
        m_dblViewMin = dmin;
        m_dblViewMax = dmax;
    } else if (m_bFixedMax) {
        m_dblViewMax = dmax;
        m_dblViewMin = dmax - n * step;
        // Slides the window instead of showing negative positions: maximum 5 with 10 steps of 1
        // would give -5 to 5 and becomes 0 to 10.
        if (!CanRoundToMajorUnit() && m_bIntervalMode && m_dblViewMin < 0) {
            m_dblViewMin = 0;
            m_dblViewMax = n * step;
        }
    } else if (m_bFixedMin) {
        m_dblViewMin = dmin;
        m_dblViewMax = dmin + n * step;
    } else if (m_bLogarithmic) {
        // Expects the major step to equal the base here. The lower end goes one power further than
        // needed: data from 5 to 2000 in base 10 is shown from 0.1 to 10000.
        m_dblViewMax = std::pow(m_dblLogBase, std::ceil(LogInBase(dmax)));
        m_dblViewMin = dmin <= 0 ? 1 : std::pow(m_dblLogBase, std::floor(LogInBase(dmin)) - 1);
        return;
    } else {
        // With so few steps an extra one takes up much of the axis, so less headroom is asked for.
        if (n < 4) dblFactor = 1.01;
        if (bAnchor && m_bFixedMajorStep) {
            bAnchoredFixedStep = TRUE;
            if (CanRoundToMajorUnit()) {
                const double centre = dmin + (dmax - dmin) / 2;
                // Integer division: an odd count shows one step less. Five steps of 10 round the
                // centre 30 give 10 to 50.
                const double half = (n / 2) * step;
                m_dblViewMin = centre - half;
                m_dblViewMax = centre + half;
            } else {
                m_dblViewMin = dmin;
                m_dblViewMax = dmin + n * step;
            }
        } else if (bAnchor && dmax > 0 && dmin < 0) {
            const double r = RoundUpToStep(dmax, step, dblFactor);
            if (!m_bFixedMax) m_dblViewMax = r;
            // Starts one step too low and takes it back if the data still fits with headroom. For
            // -30 to 87 with 7 steps of 20 the maximum is 100 and the minimum -60, which is raised
            // to -40.
            m_dblViewMin = m_dblViewMax - (n + 1) * step;
            if (dmin * dblFactor > m_dblViewMin + step) m_dblViewMin += step;
        } else {
            const double d = dmax > 0 ? dmax : std::fabs(dmin);
            const double r = RoundUpToStep(d, step, dblFactor);
            if (bAnchor) {
                // The spare steps make up for those lost by rounding the far end up. For 90 to 100
                // with 6 steps of 2 the maximum is 104 and the minimum 104 - 16 = 88. Clamping at
                // zero keeps data of one sign on its own side.
                const int k = n >= 3 ? n + 2 : n + 1;
                if (dmax > 0) {
                    if (!m_bFixedMax) m_dblViewMax = r;
                    m_dblViewMin = std::fmax(0.0, m_dblViewMax - k * step);
                } else {
                    m_dblViewMin = -r;
                    if (!m_bFixedMax) m_dblViewMax = std::fmin(0.0, m_dblViewMin + k * step);
                }
            } else {
                if (dmax > 0) {
                    if (!m_bFixedMax) m_dblViewMax = r;
                    if (!m_bFixedMin) m_dblViewMin = 0;
                } else {
                    if (!m_bFixedMax) m_dblViewMax = 0;
                    if (!m_bFixedMin) m_dblViewMin = -r;
                }
                // Leaves zero out only if the near end is more than three steps from it: with step
                // 10, a minimum of 45 rounds up to 50 and the axis starts at 30.
                if (m_bNoZeroBase) {
                    if (dmin >= 0 && !m_bFixedMin)
                        m_dblViewMin = dmin - step > 2 * step ? std::fmax(0.0, RoundUpToStep(dmin, step, 1.04) - 2 * step) : 0;
                    if (dmax < 0 && !m_bFixedMax)
                        m_dblViewMax = std::fabs(dmax) - step > 2 * step ? std::fmin(0.0, RoundUpToStep(dmax, step, 1.04) + 2 * step) : 0;
                }
            }
        }
    }
    // Positions in interval mode do not go below zero. Only the lower end moves here, and a range
    // anchored with a fixed step is left as it is.
    if (!bAnchoredFixedStep && !CanRoundToMajorUnit() && m_bIntervalMode && m_dblViewMin < 0) m_dblViewMin = 0;
}
