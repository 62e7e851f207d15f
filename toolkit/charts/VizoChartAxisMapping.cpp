// Axis mapping between values and screen positions, and the scale parts
// that scale breaks cut the axis into.
#include "VizoChartAxis.h"

#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

#include <algorithm>
#include <cmath>

namespace {
// A value far outside the displayed range still maps to a finite pixel, far
// off the plot where clipping drops it; a value that is no number maps to the start.
double ClampOffset(double t)
{
    // The test for NaN comes first because comparisons with NaN are false, so the clamp below
    // would pass it on unchanged.
    if (std::isnan(t)) return 0;
    return std::clamp(t, -1e15, 1e15);
}
}  // namespace

// The length is signed. In 2D a vertical axis subtracts the end from the start because screen y
// grows downward, so an axis running up or to the right is positive and a reversed one negative.
// The mapping relies on that sign for its direction; callers that need a size take the absolute
// value.
double CVizoChartAxis::GetLength(BOOL bProjected) const
{
    if (Is3D()) {
        if (!bProjected) return m_dbl3DLength;
        switch (GetDirection()) {
        case 2: return m_pt3DEnd.z - m_pt3DStart.z;
        default: return IsVertical() ? m_pt3DEnd.y - m_pt3DStart.y : m_pt3DEnd.x - m_pt3DStart.x;
        }
    }
    return IsVertical() ? m_ptStart.y - m_ptEnd.y : m_ptEnd.x - m_ptStart.x;
}

BOOL CVizoChartAxis::AreScaleBreaksEnabled() const
{
    if (!m_bScaleBreaks || m_bLogarithmic || Is3D()) return FALSE;
    // Scrolling moves the range under fixed parts: breaks and scrolling exclude each other.
    return !(m_bScrollEnabled && m_bZoomSaved);
}

// At least two parts must be in use, otherwise the plain mapping over the view range applies.
// Testing the front part is a quick way out, since CalcPartScales marks parts from the front and
// stops at the first it cannot use.
BOOL CVizoChartAxis::AreScalePartsActive() const
{
    if (!AreScaleBreaksEnabled() || m_lstParts.empty() || !m_lstParts.front().m_bInUse) return FALSE;
    int inUse = 0;
    for (const CVizoChartAxisScalePart& part : m_lstParts)
        if (part.m_bInUse) inUse++;
    return inUse > 1;
}

// Maps a value to one screen coordinate, y for a vertical axis and x otherwise. On a logarithmic
// axis bPlain tells that v is an ordinary value whose logarithm is still to be taken; without it v
// is already an exponent.
double CVizoChartAxis::ValueToScreen(double v, BOOL bNoCentre, BOOL bPlain) const
{
    if (AreScalePartsActive()) return ValueToScreenInParts(v, bNoCentre);
    double lo = m_dblViewMin;
    const double hi = m_dblViewMax;
    // Zero has no logarithm, so a logarithmic view that begins at 0 is treated as beginning at 1.
    // ScreenToValue makes the same replacement, which keeps the two directions in step.
    if (m_bLogarithmic && lo == 0) lo = 1;
    if (IsValueBetweenTicks() && !bNoCentre) v += GetSlotWidth() / 2;
    const double start = IsVertical() ? m_ptStart.y : m_ptStart.x;
    // Interval mode uses a fixed pixel width per interval, and the upper end of the view plays no
    // part. With 20 pixels and 5 values per interval at ratio 1, a value 3 above the minimum lies
    // 12 pixels from the start.
    if (m_bIntervalMode && !m_bWholeIntervals) {
        const double d = (v - lo) * (m_nIntervalPixels * GetScaleRatioAlong() / m_nValuesPerInterval);
        return IsVertical() ? start - d : start + d;
    }
    double span = hi - lo;
    if (span == 0 || !std::isfinite(span)) return start;
    if (m_bLogarithmic) {
        // The span must be computed before lo is overwritten with its own logarithm. An exponent
        // may be zero or negative, as 0 stands for the value 1, so the other branch scales such
        // exponents by logarithms too.
        if (v > 0) {
            if (bPlain) v = LogInBase(v);
            span = LogInBase(hi) - LogInBase(lo);
            lo = LogInBase(lo);
        } else if (!bPlain) {
            span = LogInBase(hi) - LogInBase(lo);
            lo = LogInBase(lo);
        }
        // Bounds that differ slightly can still have equal logarithms, so the span is tested again
        // before the division.
        if (span == 0) return start;
    }
    // For a view of 0 to 200 on a length of 400, the value 50 gives an offset of 100 pixels,
    // subtracted from the start on a vertical 2D axis and added on a horizontal one.
    double t = (v - lo) * GetLength(TRUE) / span;
    // Near the ends of the doubles the product overflows; the quotient first does not.
    if (!std::isfinite(t)) t = (v / span - lo / span) * GetLength(TRUE);
    t = ClampOffset(t);
    if (!Is3D()) return IsVertical() ? start - t : start + t;
    // In 3D the reversal is applied here by measuring back from the end point, whereas in 2D the
    // sign of the length has already turned the offset round.
    const CVizoPoint& p = m_bReversed ? m_pt3DEnd : m_pt3DStart;
    const double r = GetDirection() == 2 ? p.z : (IsVertical() ? p.y : p.x);
    return m_bReversed ? r - t : r + t;
}

// The inverse of ValueToScreen. It first finds the offset from the view minimum, then takes off
// the half slot, rounds, and adds the minimum last, so rounding steps are counted from the minimum
// and not from zero.
double CVizoChartAxis::ScreenToValue(const CVizoPoint& pt, int nRounding) const
{
    if (AreScalePartsActive()) return ScreenToValueInParts(pt, nRounding);
    double lo = m_dblViewMin, hi = m_dblViewMax, step = m_dblMajorStep;
    double minStep = m_dblMinStep != 0 ? m_dblMinStep : m_dblMajorStep;
    if (m_bLogarithmic) {
        // All four figures move to exponents together, so that everything below stays linear until
        // the final PowerOfBase. A step of 1 has the logarithm 0 and therefore switches rounding
        // off.
        lo = LogInBase(lo == 0 ? 1 : lo);
        hi = LogInBase(hi);
        step = LogInBase(step);
        minStep = LogInBase(minStep);
    }
    const double span = hi - lo;
    if (span == 0 || !std::isfinite(span)) return 0;
    // The absolute length is enough here, because the offset h below is built to be positive in
    // the direction of growing values, reversed or not.
    const double len = std::fabs(GetLength());
    double h;
    if (IsVertical())
        h = m_bReversed ? pt.y - m_ptStart.y : m_ptStart.y - pt.y;
    else
        h = m_bReversed ? m_ptStart.x - pt.x : pt.x - m_ptStart.x;
    double v;
    const BOOL bInterval = m_bIntervalMode && !m_bWholeIntervals;
    if (bInterval) {
        v = h / (m_nIntervalPixels * GetScaleRatioAlong() / m_nValuesPerInterval);
    } else {
        if (len == 0) return lo;
        v = h * span / len;
        if (!std::isfinite(v)) v = h / len * span;
    }
    if (IsValueBetweenTicks()) v -= GetSlotWidth() / 2;
    if (!bInterval && step != 0) {
        // With a minimum of 5, a major step of 10 and an offset of 23, mode 1 gives 20 and so the
        // value 25, and mode 2 gives 30 and so 35. Mode 2 moves on a full step even from an exact
        // multiple. With a minor step of 2, mode 3 gives the nearest multiple, 24, and so 29.
        switch (nRounding) {
        case 1: v = std::trunc(v / step) * step; break;
        case 2: v = (std::trunc(v / step) + 1) * step; break;
        case 3: if (minStep != 0) v = std::trunc(v / minStep + 0.5) * minStep; break;
        default: break;
        }
    }
    v += lo;
    return m_bLogarithmic ? PowerOfBase(v) : v;
}

// The coordinate across the axis is taken from the start point, so the result lies on the axis
// line. Without an owner chart a default point is returned.
CVizoPoint CVizoChartAxis::ValueToPoint(double v, BOOL bNoCentre, BOOL, BOOL bPlain) const
{
    if (m_pOwnerChart == nullptr) return CVizoPoint();
    const double c = ValueToScreen(v, bNoCentre, bPlain);
    return IsVertical() ? CVizoPoint(m_ptStart.x, c) : CVizoPoint(c, m_ptStart.y);
}

// Measures a span by placing it at the view minimum and taking the distance from the axis start.
// In a view of 100 to 200 on 300 pixels, a span of 10 gives 30. The half-slot shift is turned off,
// as it would add to the length. A reversed axis gives a negative result.
double CVizoChartAxis::ValueSpanToScreen(double span) const
{
    double lo = m_dblViewMin;
    if (m_bLogarithmic && lo == 0) lo = 1;
    // Written as a negated comparison so that a NaN bound ends here as well as an empty or
    // inverted range.
    if (!(m_dblViewMax - lo > 0)) return 0;
    const CVizoPoint pt = ValueToPoint(std::fabs(span) + lo, TRUE);
    return IsVertical() ? m_ptStart.y - pt.y : pt.x - m_ptStart.x;
}

double CVizoChartAxis::GetPixelsPerUnit() const
{
    const double len = std::fabs(GetLength(TRUE));
    if (m_dblMajorStep == 0) return 0;
    if (m_nMajorSteps == 1) return len / m_dblMajorStep;
    if (m_nMajorSteps > 1) return m_bDateTimeAxis ? len / m_nMajorSteps / m_dblMajorStep : len / m_nMajorSteps;
    // Without a step count the scale is measured by mapping two values one major step apart and
    // dividing their distance by that step.
    return std::fabs(ValueToScreen(m_dblMajorStep) - ValueToScreen(0)) / m_dblMajorStep;
}

BOOL CVizoChartAxis::SetValuesBetweenTicks(BOOL bSet, BOOL bRedraw)
{
    // This FALSE means the change was refused while a zoom is saved; it does not report the
    // current setting.
    if (m_bZoomSaved) return FALSE;
    // The effective state is compared before and after, not the flag itself, so a request that
    // changes nothing in effect causes no recalculation or redraw.
    const BOOL bBefore = IsValueBetweenTicks();
    m_bValuesBetweenTicks = bSet && CanCenterValues();
    if (bBefore != IsValueBetweenTicks() && m_pOwnerChart != nullptr) {
        if (!m_bIntervalMode) m_pOwnerChart->RecalcSeries();
        m_pOwnerChart->SetDirty(TRUE, bRedraw);
    }
    return m_bValuesBetweenTicks;
}

// Scale parts

void CVizoChartAxis::EnableScaleBreaks(BOOL bEnable)
{
    // The parts are rebuilt even when breaks are switched off. That does no harm to the mapping,
    // because AreScalePartsActive tests the switch before it looks at the parts.
    m_bScaleBreaks = bEnable;
    BuildScaleBreaks();
}

void CVizoChartAxis::AddScaleBreak(const CVizoChartAxisScaleBreak& brkIn)
{
    if (!std::isfinite(brkIn.m_dblStart) || !std::isfinite(brkIn.m_dblEnd) || !std::isfinite(brkIn.m_dblPosition)) return;
    // A break lies inside the axis.
    CVizoChartAxisScaleBreak brk = brkIn;
    brk.m_dblPosition = std::clamp(brk.m_dblPosition, 0.0, 100.0);
    // Inserting before the first break with a greater start keeps the list sorted, and equal
    // starts keep the order they were added in. BuildScaleParts needs this order, since it walks
    // from one break to the next.
    auto it = std::find_if(m_lstBreaks.begin(), m_lstBreaks.end(), [&](const auto& b) { return b.m_dblStart > brk.m_dblStart; });
    m_lstBreaks.insert(it, brk);
    BuildScaleBreaks();
}

void CVizoChartAxis::RemoveAllScaleBreaks()
{
    m_lstBreaks.clear();
    BuildScaleBreaks();
}

// Rebuilds the parts from nothing. Manual breaks are turned into parts directly; automatic ones
// are found by grouping the data values of the series plotted on this axis and treating wide gaps
// between groups as breaks.
void CVizoChartAxis::BuildScaleBreaks()
{
    if (m_pOwnerChart == nullptr) return;
    m_lstParts.clear();
    if (!m_breakOptions.m_bAutomatic) {
        BuildScaleParts();
        return;
    }
    // Data without any extent can hold no gap. The range is calculated once more in case it was
    // not ready, and if it is still empty the axis is left without parts.
    if (m_dblDataMax - m_dblDataMin == 0 && (!CalcDataRange() || m_dblDataMax - m_dblDataMin == 0)) return;
    // The threshold is a percentage of the data range: 25 percent of data from 0 to 1000 means
    // that gaps of 250 or more separate parts.
    const double threshold = m_breakOptions.m_dblGapThreshold * (m_dblDataMax - m_dblDataMin) / 100;
    const int count = m_pOwnerChart->GetSeriesCount(TRUE);
    for (int i = 0; i < count; i++) {
        const CVizoChartSeries* pSeries = m_pOwnerChart->GetSeriesAt(i);
        if (pSeries == nullptr || !pSeries->IsPlottedOnAxis(this)) continue;
        for (int k = 0; k < pSeries->GetDataPointCount(); k++) {
            const CVizoChartValue value = pSeries->GetDataPointValue(k, GetDirection());
            // An empty point is skipped unless the series has empty value mode 0, in which case
            // its value is grouped like the others.
            if (value.IsEmpty() && pSeries->GetEmptyValueMode() != 0) continue;
            if (!std::isfinite(value.GetValue())) continue;
            AddValueToParts(value.GetValue(), threshold, pSeries);
        }
    }
    DetectBreaks(threshold);
    m_pOwnerChart->SetDirty(TRUE, TRUE);
}

// Keeps the parts sorted and apart while values arrive in any order, and returns TRUE when a new
// part was made. With a threshold of 250, the values 0, 900, 100, 1000 give first 0 to 0, then 900
// to 900, and then widen these to 0 to 100 and 900 to 1000.
BOOL CVizoChartAxis::AddValueToParts(double v, double threshold, const CVizoChartSeries*)
{
    if (m_lstParts.empty()) {
        CVizoChartAxisScalePart part;
        part.m_dblValueStart = part.m_dblValueEnd = v;
        m_lstParts.push_back(part);
        return TRUE;
    }
    for (size_t i = 0; i < m_lstParts.size(); i++) {
        CVizoChartAxisScalePart& part = m_lstParts[i];
        if (v >= part.m_dblValueStart && v <= part.m_dblValueEnd) {
            part.m_nValueCount++;
            return FALSE;
        }
        if (v < part.m_dblValueStart) {
            if (part.m_dblValueStart - v < threshold) {
                part.m_dblValueStart = v;
                part.m_nValueCount++;
                return FALSE;
            }
            CVizoChartAxisScalePart added;
            added.m_dblValueStart = added.m_dblValueEnd = v;
            // Parts before this one have already been found too far below v, so inserting here
            // keeps the order. The insertion invalidates the reference to the current part, hence
            // the immediate return.
            m_lstParts.insert(m_lstParts.begin() + static_cast<std::ptrdiff_t>(i), added);
            return TRUE;
        }
        if (v - part.m_dblValueEnd < threshold) {
            // Widening upward can bring this part closer to the next one than the threshold;
            // MergeParts joins such neighbours later.
            part.m_dblValueEnd = v;
            part.m_nValueCount++;
            return FALSE;
        }
        if (i + 1 == m_lstParts.size()) {
            CVizoChartAxisScalePart added;
            added.m_dblValueStart = added.m_dblValueEnd = v;
            m_lstParts.push_back(added);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CVizoChartAxis::DetectBreaks(double threshold)
{
    const size_t before = m_lstParts.size();
    // The order matters. Rounding widens the parts and can close gaps, so they are merged again
    // afterwards, this time without the limit because merging cannot raise the count. The
    // percentages come last, as they depend on the final number of parts.
    MergeParts(threshold, FALSE);
    RoundParts();
    MergeParts(threshold, TRUE);
    DistributeParts();
    return before != m_lstParts.size();
}

void CVizoChartAxis::MergeParts(double threshold, BOOL bSkipLimit)
{
    if (m_lstParts.empty()) return;
    if (m_breakOptions.m_bZeroBase) {
        // Only data lying wholly on one side of zero is extended to it. RoundParts puts the data
        // limits back on the outer edges, so the second merge applies this again.
        if (m_lstParts.front().m_dblValueStart > 0) m_lstParts.front().m_dblValueStart = 0;
        if (m_lstParts.back().m_dblValueEnd < 0) m_lstParts.back().m_dblValueEnd = 0;
    }
    // Extending to zero can enlarge the range, and the threshold grows with it. For data from 900
    // to 1000 and 10 percent, it rises from 10 to 100.
    threshold = std::max(threshold, std::fabs(m_lstParts.back().m_dblValueEnd - m_lstParts.front().m_dblValueStart) *
                                        m_breakOptions.m_dblGapThreshold / 100);
    for (size_t i = 0; i + 1 < m_lstParts.size();) {
        CVizoChartAxisScalePart& a = m_lstParts[i];
        const CVizoChartAxisScalePart& b = m_lstParts[i + 1];
        if (b.m_dblValueStart - a.m_dblValueEnd < threshold) {
            a.m_nValueCount += b.m_nValueCount;
            // The index stays put after a merge so that the enlarged part is compared with its new
            // neighbour. Rounded parts may overlap, so the larger of the two ends is kept.
            a.m_dblValueEnd = std::max(a.m_dblValueEnd, b.m_dblValueEnd);
            m_lstParts.erase(m_lstParts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        } else {
            i++;
        }
    }
    if (bSkipLimit) return;
    // One part more than there are breaks, and a negative limit counts as no breaks. With 4 parts
    // and a limit of 2 breaks, one pair is joined, either the last two or the first two.
    const size_t maxParts = static_cast<size_t>(std::max(0, m_breakOptions.m_nMaxBreaks)) + 1;
    while (m_lstParts.size() > maxParts) {
        if (m_breakOptions.m_bMergeFromEnd) {
            CVizoChartAxisScalePart& last = m_lstParts.back();
            const CVizoChartAxisScalePart& prev = m_lstParts[m_lstParts.size() - 2];
            last.m_dblValueStart = last.m_dblMinDisplayed = prev.DisplayedMin();
            last.m_nValueCount += prev.m_nValueCount;
            m_lstParts.erase(m_lstParts.end() - 2);
        } else {
            CVizoChartAxisScalePart& first = m_lstParts.front();
            const CVizoChartAxisScalePart& next = m_lstParts[1];
            first.m_dblValueEnd = first.m_dblMaxDisplayed = next.DisplayedMax();
            first.m_nValueCount += next.m_nValueCount;
            m_lstParts.erase(m_lstParts.begin() + 1);
        }
    }
}

void CVizoChartAxis::RoundParts()
{
    for (CVizoChartAxisScalePart& part : m_lstParts) {
        const double s = part.m_dblValueStart, e = part.m_dblValueEnd;
        const BOOL bOneSign = (s >= 0 && e >= 0) || (s <= 0 && e <= 0);
        // A part holding a single value has no span to derive a step from, so a tenth of its
        // magnitude is used instead.
        const double d = CalcNiceStep(10, std::fabs(s - e) != 0 ? std::fabs(s - e) : std::fabs(s) / 10, 1.05);
        double o = RoundUpToStep(s, d, 1.04);
        // Lower by growing multiples of the step until below the start; bounded
        // because each round moves o by at least d.
        for (int k = 1; o >= s && k < 64; k++) o -= k * d;
        // Padding must not carry a part across zero when its values all have one sign, so the edge
        // stops at 0.
        part.m_dblValueStart = bOneSign && s > 0 && o < 0 ? 0 : o;
        const double end = RoundUpToStep(e, d, 1.04) + d;
        part.m_dblValueEnd = bOneSign && e < 0 && end > 0 ? 0 : end;
    }
    if (!m_lstParts.empty()) {
        // The outer edges return to the data limits, so rounding has a lasting effect just on the
        // edges that face a gap.
        m_lstParts.front().m_dblValueStart = m_dblDataMin;
        m_lstParts.back().m_dblValueEnd = m_dblDataMax;
    }
}

void CVizoChartAxis::DistributeParts()
{
    const size_t n = m_lstParts.size();
    const double share = m_breakOptions.m_dblFirstPartShare;
    double at = 0;
    for (size_t i = 0; i < n; i++) {
        CVizoChartAxisScalePart& part = m_lstParts[i];
        part.m_nGap = m_breakOptions.m_nGap;
        part.m_nStyle = m_breakOptions.m_nStyle;
        part.m_format = m_breakOptions.m_format;
        part.m_dblPercentStart = at;
        // The first part gets its own share and the others divide the rest equally. A share of 40
        // with three parts gives 0 to 40, 40 to 70 and 70 to 100. The last end is set to 100
        // outright, which also covers a single part and avoids rounding remainders.
        at = i == 0 ? share : at + (n < 2 ? 100 - share : (100 - share) / static_cast<double>(n - 1));
        part.m_dblPercentEnd = i + 1 == n ? 100 : at;
    }
}

void CVizoChartAxis::BuildScaleParts()
{
    if (m_lstBreaks.empty()) return;
    if (m_dblDataMin == 0 && m_dblDataMax == 0) CalcDataRange();
    // Positions are corrected on a copy, so the breaks keep the positions they were added with.
    std::vector<CVizoChartAxisScaleBreak> breaks = m_lstBreaks;
    int left = static_cast<int>(breaks.size());
    for (size_t i = 0; i + 1 < breaks.size(); i++, left--) {
        // A position that does not lie beyond the one before is moved to an equal share of the
        // remaining axis. Positions 50 and 30 become 50 and 75, as (100 - 50) / 2 + 50 is 75.
        if (breaks[i].m_dblPosition >= breaks[i + 1].m_dblPosition)
            breaks[i + 1].m_dblPosition = (100 - breaks[i].m_dblPosition) / left + breaks[i].m_dblPosition;
    }
    // Each part runs from the end of one break to the start of the next, so the values inside a
    // break get no part. Data from 0 to 1000 with a break from 100 to 800 at 60 percent gives 0 to
    // 100 on the first 60 percent and 800 to 1000 on the rest.
    double prevValue = m_dblDataMin, prevPercent = 0;
    for (const CVizoChartAxisScaleBreak& brk : breaks) {
        CVizoChartAxisScalePart part;
        part.m_dblValueStart = prevValue;
        part.m_dblValueEnd = brk.m_dblStart;
        part.m_dblPercentStart = prevPercent;
        part.m_dblPercentEnd = brk.m_dblPosition;
        part.m_nGap = brk.m_nGap;
        part.m_nStyle = brk.m_nStyle;
        part.m_format = brk.m_format;
        m_lstParts.push_back(part);
        prevValue = brk.m_dblEnd;
        prevPercent = brk.m_dblPosition;
    }
    CVizoChartAxisScalePart last;
    last.m_dblValueStart = prevValue;
    last.m_dblValueEnd = m_dblDataMax;
    last.m_dblPercentStart = prevPercent;
    last.m_dblPercentEnd = 100;
    last.m_nGap = 0;
    m_lstParts.push_back(last);
}

void CVizoChartAxis::CalcPartScreenPositions()
{
    const double a = IsVertical() ? m_ptStart.y : m_ptStart.x;
    const double len = GetLength();
    const double ratio = GetScaleRatioAlong();
    for (size_t i = 0; i < m_lstParts.size(); i++) {
        CVizoChartAxisScalePart& part = m_lstParts[i];
        // The gap belongs to the part before it but is cut from the start of the part after it.
        // From x = 100 with a length of 400, a split at 60 percent and a gap of 10, the parts
        // cover 100 to 340 and 350 to 500.
        const double g = i == 0 ? 0 : std::trunc(m_lstParts[i - 1].m_nGap * ratio);
        const double towardsEnd = m_bReversed ? -g : g;
        if (IsVertical()) {
            part.m_dblScreenStart = a - part.m_dblPercentStart * len / 100 - towardsEnd;
            part.m_dblScreenEnd = a - part.m_dblPercentEnd * len / 100;
        } else {
            part.m_dblScreenStart = a + part.m_dblPercentStart * len / 100 + towardsEnd;
            part.m_dblScreenEnd = a + part.m_dblPercentEnd * len / 100;
        }
    }
}

void CVizoChartAxis::CalcPartScales(CVizoGraphicsManager*)
{
    if (m_lstParts.empty()) return;
    const double viewMin = m_dblViewMin, viewMax = m_dblViewMax;
    for (CVizoChartAxisScalePart& part : m_lstParts) {
        part.m_bInUse = FALSE;
        part.m_dblMinDisplayed = part.m_dblMaxDisplayed = DBL_MAX;
    }
    // Positions are needed before the loop below, because the pixel length of a part limits how
    // many labels it can carry.
    CalcPartScreenPositions();
    const double f = std::max(1.0, GetLabelExtent()) * 1.1;
    size_t used = 0;
    for (size_t i = 0; i < m_lstParts.size(); i++) {
        CVizoChartAxisScalePart& part = m_lstParts[i];
        // Stopping instead of skipping keeps the parts in use contiguous from the front, which the
        // use of used - 1 as the last index depends on.
        if (!(part.m_dblValueStart <= part.m_dblValueEnd) || !(part.m_dblValueStart < m_dblViewMax)) break;
        int maxCount = GetMaxMajorCount();
        if (m_breakOptions.m_bAutomatic) maxCount = std::min(maxCount, 2 * part.m_nValueCount);
        maxCount = std::max(maxCount, 4);
        // The count is limited by the room for labels as well. A part of 200 pixels with a label
        // extent of 20 allows 200 / 22, so 9 steps.
        int n = static_cast<int>(std::min<double>(maxCount, std::fabs(part.m_dblScreenEnd - part.m_dblScreenStart) / f));
        if (n < 1) n = 1;
        double step = CalcNiceStep(n, part.m_dblValueEnd - part.m_dblValueStart, 1.05);
        if (n > 4)
            while (n > 2 && CalcNiceStep(n - 1, part.m_dblValueEnd - part.m_dblValueStart, 1.05) == step) n--;
        part.m_dblMajorStep = step;
        part.m_dblMinorStep = step / m_nMinorPerMajor;
        part.m_bInUse = TRUE;
        used++;
    }
    if (used > 0) {
        CVizoChartAxisScalePart& first = m_lstParts.front();
        first.m_dblMinDisplayed = first.m_dblValueStart;
        CVizoChartAxisScalePart& last = m_lstParts[used - 1];
        last.m_dblMaxDisplayed = last.m_dblValueEnd;
        // When later parts were dropped, the last one in use is stretched to the end of the axis
        // so that no empty stretch remains.
        if (used < m_lstParts.size()) last.m_dblScreenEnd = m_lstParts.back().m_dblScreenEnd;
        m_dblViewMin = first.DisplayedMin();
        m_dblViewMax = last.DisplayedMax();
    }
    // With fewer than two parts the plain mapping takes over, and it needs the view range as it
    // was on entry.
    if (used < 2) {
        m_dblViewMin = viewMin;
        m_dblViewMax = viewMax;
    }
}

double CVizoChartAxis::ValueToScreenInParts(double v, BOOL bNoCentre) const
{
    for (const CVizoChartAxisScalePart& part : m_lstParts) {
        if (!part.m_bInUse) continue;
        const double lo = part.DisplayedMin(), hi = part.DisplayedMax();
        // The part is chosen by the value before the half-slot shift, and a value on an edge
        // shared by two parts goes to the earlier one.
        if (v < lo || v > hi) continue;
        const double span = hi - lo;
        if (span == 0) return part.m_dblScreenStart;
        double value = v;
        if (IsValueBetweenTicks() && !bNoCentre) value += GetSlotWidth() / 2;
        const double len = std::fabs(part.m_dblScreenEnd - part.m_dblScreenStart);
        double t = (value - lo) * len / span;
        if (!std::isfinite(t)) t = (value / span - lo / span) * len;
        t = ClampOffset(t);
        // The coordinate grows with the value on a horizontal axis that is not reversed and on a
        // vertical one that is.
        const BOOL bForward = IsVertical() == m_bReversed;
        return bForward ? part.m_dblScreenStart + t : part.m_dblScreenStart - t;
    }
    if (!m_breakOptions.m_bAutomatic) {
        // Break k lies between parts k and k + 1, so one index serves both lists. A value inside
        // the break snaps to the nearer side: for a break from 100 to 800, 300 goes to the end of
        // part k and 600 to the start of the next.
        for (size_t k = 0; k < m_lstBreaks.size() && k < m_lstParts.size(); k++) {
            const CVizoChartAxisScaleBreak& brk = m_lstBreaks[k];
            if (v < brk.m_dblStart || v > brk.m_dblEnd) continue;
            const BOOL bNearStart = v - brk.m_dblStart < brk.m_dblEnd - v;
            if (bNearStart || k + 1 >= m_lstParts.size()) return m_lstParts[k].m_dblScreenEnd;
            return m_lstParts[k + 1].m_dblScreenStart;
        }
    }
    return IsVertical() ? m_ptStart.y : m_ptStart.x;
}

double CVizoChartAxis::ScreenToValueInParts(const CVizoPoint& pt, int nRounding) const
{
    const double c = IsVertical() ? pt.y : pt.x;
    for (const CVizoChartAxisScalePart& part : m_lstParts) {
        if (!part.m_bInUse) continue;
        const double a = std::min(part.m_dblScreenStart, part.m_dblScreenEnd), b = std::max(part.m_dblScreenStart, part.m_dblScreenEnd);
        if (c < a || c > b) continue;
        const double span = part.DisplayedMax() - part.DisplayedMin();
        if (span == 0 || b == a) return 0;
        // Measuring from the part's own start makes the distance independent of the axis
        // direction, which is why no reversal is handled here.
        const double d = std::fabs(c - part.m_dblScreenStart);
        double v = d * span / (b - a);
        if (!std::isfinite(v)) v = d / (b - a) * span;
        if (IsValueBetweenTicks()) v -= (m_bDateTimeAxis && !IsIndexMode() ? part.m_dblMajorStep : 1.0) / 2;
        // Rounding is counted from the displayed minimum of the part, which is added afterwards.
        // Steps too small to divide by leave the value unrounded.
        if (nRounding != 0 && part.m_dblMajorStep > CVizoChartAxis::kStepEpsilon) {
            v = nRounding == 1 ? std::trunc(v / part.m_dblMajorStep) * part.m_dblMajorStep
                               : (std::trunc(v / part.m_dblMajorStep) + 1) * part.m_dblMajorStep;
        }
        return v + part.DisplayedMin();
    }
    // A pixel in a gap or outside the parts belongs to no value and gives 0, which a caller cannot
    // tell from a true value of 0.
    return 0;
}
