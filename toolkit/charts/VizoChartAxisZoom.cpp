// Axis zoom and scroll: the displayed window inside the scroll range, the
// state saved before the first zoom, and the scroll bar with its thumb.
#include "VizoChartAxis.h"

#include "VizoChartVisualObject.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>

namespace {
// Moves and resizes the window of values an axis displays within its scroll range, and lays out
// the scroll bar that shows it. Zoom, Scroll, ScrollTo and ResizeThumb each work out new bounds,
// call SaveZoomState before changing anything, apply the bounds through SetDisplayedRange and then
// notify the chart. UnZoom goes back to the saved state. A scroll range still at -DBL_MAX or
// DBL_MAX, or not finite, counts as unset, and ScrollRangeSet must be asked before computing with
// it.
BOOL ScrollRangeSet(double lo, double hi)
{
    return lo != -DBL_MAX && hi != DBL_MAX && std::isfinite(lo) && std::isfinite(hi);
}
} // namespace

// Zoomed means that at least one end of the view lies strictly inside the scroll range; an unset
// range counts as not zoomed.
BOOL CVizoChartAxis::IsZoomed() const
{
    if (!CanScroll() || !ScrollRangeSet(m_dblScrollMin, m_dblScrollMax)) return FALSE;
    return m_dblViewMin > m_dblScrollMin || m_dblViewMax < m_dblScrollMax;
}

// Keeps only the state from before the first zoom or scroll. Later calls return at once, so a
// series of zoom steps is undone in one go rather than step by step.
void CVizoChartAxis::SaveZoomState()
{
    if (m_bZoomSaved) return;
    // The values are matched by position, so their order must follow the members of m_zoomSaved.
    m_zoomSaved = {m_bFixedRange, m_bFixedMin, m_bFixedMax, m_dblDataMin, m_dblDataMax, m_dblViewMin, m_dblViewMax, m_nIntervalPixels,
                   m_nValuesPerInterval};
    m_bZoomSaved = TRUE;
}

// Puts the saved fields back and clears the flag, so that the next zoom saves afresh. The major
// and minor steps are not among them: the zoom and scroll methods here pass a step of 0, which
// leaves the steps alone.
void CVizoChartAxis::RestoreZoomState()
{
    if (!m_bZoomSaved) return;
    m_bFixedRange = m_zoomSaved.bFixedRange;
    m_bFixedMin = m_zoomSaved.bFixedMin;
    m_bFixedMax = m_zoomSaved.bFixedMax;
    m_dblDataMin = m_zoomSaved.dblDataMin;
    m_dblDataMax = m_zoomSaved.dblDataMax;
    m_dblViewMin = m_zoomSaved.dblViewMin;
    m_dblViewMax = m_zoomSaved.dblViewMax;
    m_nIntervalPixels = m_zoomSaved.nIntervalPixels;
    m_nValuesPerInterval = m_zoomSaved.nValuesPerInterval;
    m_bZoomSaved = FALSE;
}

// Applies a window as a fixed range, swapping reversed bounds and limiting them to the scroll
// range. The result tells whether the axis is in index mode, not whether the range was accepted;
// bounds that are not finite change nothing.
BOOL CVizoChartAxis::SetDisplayedRange(double dblMin, double dblMax, double dblStep)
{
    OnBeforeSetRange(dblMin, dblMax);
    if (!std::isfinite(dblMin) || !std::isfinite(dblMax)) return IsIndexMode();
    // A window of no width is opened downwards by one minor step: 10 to 10 with a minor step of 2
    // becomes 8 to 10. Without a minor step it opens by 0.1.
    if (dblMin == dblMax) dblMin = dblMax - (m_dblMinorStep > 0 ? m_dblMinorStep : 0.1);
    if (dblMin > dblMax) std::swap(dblMin, dblMax);
    const double requestedMin = dblMin;
    if (CanScroll() && ScrollRangeSet(m_dblScrollMin, m_dblScrollMax)) {
        dblMin = std::max(dblMin, m_dblScrollMin);
        dblMax = std::min(dblMax, m_dblScrollMax);
        // The two limits can cross when the request lies outside the scroll range; this keeps the
        // minimum from exceeding the maximum.
        if (dblMin > dblMax) dblMin = dblMax;
    }
    // An index axis starts on a whole number not below zero: a requested 2.7 starts at 2.
    if (IsIndexMode()) dblMin = std::max(0.0, std::floor(requestedMin));
    m_dblDataMin = dblMin;
    m_dblDataMax = dblMax;
    m_bFixedRange = m_bFixedMin = m_bFixedMax = TRUE;
    m_dblViewMin = dblMin;
    m_dblViewMax = dblMax;
    // A step of 0 means "keep the current steps". A positive one is fixed and the minor step
    // derived from it: 10 with 5 minor steps per major gives 2.
    if (dblStep > 0 && std::isfinite(dblStep)) {
        m_bFixedMajorStep = TRUE;
        m_dblMajorStep = dblStep;
        m_dblMinorStep = dblStep / std::max(1, m_nMinorPerMajor);
    }
    return IsIndexMode();
}

// Positive steps zoom in, negative ones out. The new window is computed around the point, checked
// against the zoom limits, fitted into the scroll range and then applied; a window that covers the
// whole scroll range ends the zoom instead.
BOOL CVizoChartAxis::Zoom(int nSteps, const CVizoPoint& pt)
{
    if (!CanZoom()) return FALSE;
    // In interval mode zooming changes how many values share an interval, not the window: 5 values
    // and 2 steps in leave 3. The count stays between 1 and the interval's pixels, and the chart
    // hears of it only if it changed.
    if (m_bIntervalMode) {
        const int old = m_nValuesPerInterval;
        m_nValuesPerInterval = std::clamp(m_nValuesPerInterval - nSteps, 1, std::max(1, m_nIntervalPixels));
        m_bFixedRange = m_bFixedMin = FALSE;
        if (old != m_nValuesPerInterval && m_pOwnerChart != nullptr) m_pOwnerChart->OnAxisZoomed(this);
        return TRUE;
    }
    if (nSteps == 0) return FALSE;
    // One step doubles or halves the scale, since a plain factor of 1 would do nothing. Larger
    // counts are the factor itself: 3 gives 3, -3 gives one third.
    const double z = nSteps == 1 ? 2.0 : (nSteps == -1 ? 0.5 : (nSteps > 0 ? nSteps : 1.0 / -static_cast<double>(nSteps)));
    const double span = m_dblViewMax - m_dblViewMin;
    if (!std::isfinite(span) || !(span > 0)) return FALSE;
    // An axis without a value scale cannot be zoomed in further once its window is one unit wide
    // or less.
    if (!IsValueScale() && z > 1 && span <= 1) return FALSE;
    double centre;
    double lo;
    // A zero in either coordinate means that no point was given, so the zoom is about the middle
    // of the view.
    if (pt.x == 0 || pt.y == 0) {
        centre = (m_dblViewMin + m_dblViewMax) / 2;
        lo = centre - span / 2 / z;
    } else {
        centre = ScreenToValue(pt);
        if (!std::isfinite(centre)) return FALSE;
        // Keeps the value under the point at the same relative place. With a view of 0 to 100, a
        // point at 25 and a factor of 2, the window becomes 12.5 to 62.5, and 25 is still a
        // quarter of the way in.
        lo = centre - std::fabs(centre - m_dblViewMin) / z;
    }
    double hi = lo + span / z;
    const BOOL bScrollSet = ScrollRangeSet(m_dblScrollMin, m_dblScrollMax);
    // Refuses a window too small for the scroll range: with a ratio of 10 and a range of 100,
    // anything narrower than 10 is rejected.
    if (bScrollSet && (m_dblScrollMax - m_dblScrollMin) > (hi - lo) * m_dblMaxZoomRatio) return FALSE;
    if ((m_bFixedMajorStep || !IsValueScale()) && m_dblMajorStep > 0) {
        // The widest window allowed is one minor step per unit of axis length. A length of 400, a
        // major step of 10 and 5 minor steps per major give 400 * 2 = 800.
        const double limit = std::fabs(GetLength()) * m_dblMajorStep / std::max(1, m_nMinorPerMajor);
        if (limit > 0 && hi - lo > limit) {
            lo = centre - limit / 2;
            hi = centre + limit / 2;
        }
    }
    if (bScrollSet) {
        // Shifts the window up to start at zero instead of cutting it, which keeps its width: -3
        // to 7 becomes 0 to 10.
        if (!IsValueScale() && lo < 0 && m_dblScrollMin >= 0) {
            hi -= lo;
            lo = 0;
        }
        lo = std::max(lo, m_dblScrollMin);
        hi = std::min(hi, m_dblScrollMax);
        // If limiting left no width, the window becomes one major step wide, growing upwards if
        // that fits and downwards otherwise.
        if (!(hi > lo)) {
            if (lo + m_dblMajorStep <= m_dblScrollMax)
                hi = lo + m_dblMajorStep;
            else
                lo = hi - m_dblMajorStep;
        }
    }
    if (IsIndexMode()) lo = std::max(1.0, std::floor(lo));
    // A window that leaves out part of the scroll range is a real zoom. Otherwise, or when no
    // scroll range is set, the state from before the zoom returns.
    if (bScrollSet && (lo > m_dblScrollMin || hi < m_dblScrollMax)) {
        SaveZoomState();
        SetDisplayedRange(lo, hi, 0);
        if (m_pOwnerChart != nullptr) m_pOwnerChart->OnAxisZoomed(this);
    } else {
        UnZoom();
    }
    return TRUE;
}

// The chart is notified even if no state was saved and nothing was restored.
void CVizoChartAxis::UnZoom()
{
    RestoreZoomState();
    if (m_pOwnerChart != nullptr) m_pOwnerChart->OnAxisZoomed(this);
}

// Moves the window by delta axis units if bByValue is set, otherwise by delta major steps: 2 with
// a step of 5 moves it by 10. Returns FALSE if the window does not move.
BOOL CVizoChartAxis::Scroll(double delta, BOOL bByValue)
{
    if (!CanScroll() || !std::isfinite(delta)) return FALSE;
    // These modes move by whole amounts: less than half is dropped, anything else is rounded away
    // from zero, so 0.4 gives 0, 0.6 gives 1 and -1.2 gives -2.
    if (IsIndexMode() || m_bIntervalMode) delta = std::fabs(delta) < 0.5 ? 0 : (delta < 0 ? std::floor(delta) : std::ceil(delta));
    SaveZoomState();
    if (!bByValue) delta *= m_dblMajorStep;
    // Shortens the move rather than the window, so the width survives at the ends: a view of 80 to
    // 95 in a range up to 100 moves by 5 when asked for 10.
    if (ScrollRangeSet(m_dblScrollMin, m_dblScrollMax)) {
        if (delta < 0) delta = std::max(delta, m_dblScrollMin - m_dblViewMin);
        if (delta > 0 && m_dblViewMax + delta > m_dblScrollMax) delta = m_dblScrollMax - m_dblViewMax;
    }
    if (!std::isfinite(delta) || delta == 0) return FALSE;
    const double lo = m_dblViewMin + delta, hi = m_dblViewMax + delta;
    // A delta too small to alter either double is no scroll, and the chart is not notified.
    if (lo == m_dblViewMin && hi == m_dblViewMax) return FALSE;
    SetDisplayedRange(lo, hi, 0);
    if (m_pOwnerChart != nullptr) m_pOwnerChart->OnAxisScrolled(this);
    return TRUE;
}

// Centres the window on a value and keeps its width where the scroll range allows.
BOOL CVizoChartAxis::ScrollTo(double dblCentre)
{
    if (!CanScroll() || !std::isfinite(dblCentre)) return FALSE;
    SaveZoomState();
    const double span = m_dblViewMax - m_dblViewMin;
    double lo = dblCentre - span / 2, hi = dblCentre + span / 2;
    // Both ends are rounded down, so a whole width is kept: centre 7 and width 5 give 4 to 9.
    if (IsIndexMode() || m_bIntervalMode) {
        lo = std::floor(lo);
        hi = std::floor(hi);
    }
    // A window past one end is moved back against it: centre 98 and width 10 in a range of 0 to
    // 100 give 90 to 100. The inner limit matters only when the window is wider than the range.
    if (ScrollRangeSet(m_dblScrollMin, m_dblScrollMax)) {
        if (lo < m_dblScrollMin) {
            lo = m_dblScrollMin;
            hi = std::min(lo + span, m_dblScrollMax);
        } else if (hi > m_dblScrollMax) {
            hi = m_dblScrollMax;
            lo = std::max(hi - span, m_dblScrollMin);
        }
    }
    if (lo == m_dblViewMin && hi == m_dblViewMax) return FALSE;
    SetDisplayedRange(lo, hi, 0);
    if (m_pOwnerChart != nullptr) m_pOwnerChart->OnAxisScrolled(this);
    return TRUE;
}

// Thickness is measured across the axis, so a vertical axis scales it by the horizontal ratio.
// GetMinThumbLength measures along the axis and takes the other ratio.
double CVizoChartAxis::GetScrollBarThickness(BOOL bScaled) const
{
    double t = m_szScrollBar.cx;
    if (bScaled && m_pOwnerChart != nullptr) t *= IsVertical() ? m_pOwnerChart->GetScaleRatio().cx : m_pOwnerChart->GetScaleRatio().cy;
    return t;
}

double CVizoChartAxis::GetMinThumbLength(BOOL bScaled) const
{
    double t = m_szScrollBar.cy;
    if (bScaled && m_pOwnerChart != nullptr) t *= IsVertical() ? m_pOwnerChart->GetScaleRatio().cy : m_pOwnerChart->GetScaleRatio().cx;
    return t;
}

// Maps the axis length to the whole scroll range, not to the displayed window as ScreenToValue
// does. Rounding 0 keeps the exact value, 1 or index mode rounds down to a major step, other
// values round up. With a range of 0 to 200 over a length of 400, a point 130 along gives 65, or
// 60 and 70 with a step of 10.
double CVizoChartAxis::ScrollBarPointToValue(const CVizoPoint& pt, int nRounding) const
{
    if (!ScrollRangeSet(m_dblScrollMin, m_dblScrollMax)) return ScreenToValue(pt, nRounding);
    const double span = m_dblScrollMax - m_dblScrollMin;
    const double len = std::fabs(GetLength());
    if (span == 0 || len == 0) return 0;
    // Screen y grows downwards while a vertical axis runs up from its start, hence the opposite
    // sign.
    double d = IsVertical() ? m_ptStart.y - pt.y : pt.x - m_ptStart.x;
    if (m_bReversed) d = len - d;
    double v = d * span / len;
    if (IsIndexMode() || nRounding == 1)
        v = m_dblMajorStep > 0 ? std::floor(v / m_dblMajorStep) * m_dblMajorStep : std::floor(v);
    else if (nRounding != 0 && m_dblMajorStep > 0)
        v = std::ceil(v / m_dblMajorStep) * m_dblMajorStep;
    // The minimum is added after rounding, so the steps are counted from the start of the scroll
    // range.
    return v + m_dblScrollMin;
}

void CVizoChartAxis::CalcScrollBarThumb()
{
    CVizoRect bar = m_rectScrollBar;
    bar.Normalize();
    if (bar.Width() <= 0 || bar.Height() <= 0) return;
    const double span = m_dblScrollMax - m_dblScrollMin;
    if (!ScrollRangeSet(m_dblScrollMin, m_dblScrollMax) || !(span > 0)) {
        m_rectThumb.SetRectEmpty();
        m_rectThumbStartHandle.SetRectEmpty();
        m_rectThumbEndHandle.SetRectEmpty();
        return;
    }
    const double len = std::fabs(GetLength());
    // The parts of the scroll range outside the view become the free lengths at either end. Range
    // 0 to 200, view 50 to 100 and length 400 leave 100 before and 200 after, and a thumb of 100.
    double before = len * (m_dblViewMin - m_dblScrollMin) / span;
    double after = len * (m_dblScrollMax - m_dblViewMax) / span;
    if (m_bReversed) std::swap(before, after);
    CVizoRect t = bar;
    if (IsVertical()) {
        t.bottom = m_ptStart.y - before;
        t.top = m_ptEnd.y + after;
    } else {
        t.left = m_ptStart.x + before;
        t.right = m_ptEnd.x - after;
    }
    t.Normalize();
    // A thumb too short to grip is widened about its centre and kept inside.
    const double minLen = GetMinThumbLength(TRUE);
    if (IsVertical() && t.Height() < minLen) {
        const double c = (t.top + t.bottom) / 2;
        t.top = c - minLen / 2;
        t.bottom = c + minLen / 2;
        if (t.top < bar.top) t.SetRect(t.left, bar.top, t.right, bar.top + minLen);
        if (t.bottom > bar.bottom) t.SetRect(t.left, bar.bottom - minLen, t.right, bar.bottom);
    } else if (!IsVertical() && t.Width() < minLen) {
        const double c = (t.left + t.right) / 2;
        t.left = c - minLen / 2;
        t.right = c + minLen / 2;
        if (t.left < bar.left) t.SetRect(bar.left, t.top, bar.left + minLen, t.bottom);
        if (t.right > bar.right) t.SetRect(bar.right - minLen, t.top, bar.right, t.bottom);
    }
    m_rectThumb = t;
    // The handles are strips 5 units deep inside the thumb; the start handle is at the bottom of a
    // vertical bar and at the left of a horizontal one.
    if (m_bThumbHandles) {
        if (IsVertical()) {
            m_rectThumbStartHandle = CVizoRect(t.left, t.bottom - 5, t.right, t.bottom);
            m_rectThumbEndHandle = CVizoRect(t.left, t.top, t.right, t.top + 5);
        } else {
            m_rectThumbStartHandle = CVizoRect(t.left, t.top, t.left + 5, t.bottom);
            m_rectThumbEndHandle = CVizoRect(t.right - 5, t.top, t.right, t.bottom);
        }
    } else {
        m_rectThumbStartHandle.SetRectEmpty();
        m_rectThumbEndHandle.SetRectEmpty();
    }
}

// The thumb is laid out again on each draw, so it follows the current view. Track, thumb and
// handles are painted in that order because each lies on top of the one before.
void CVizoChartAxis::DrawScrollBar(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    if (pGM == nullptr || m_pOwnerChart == nullptr || !IsScrollBarShown()) return;
    CalcScrollBarThumb();
    const CVizoBrush& line = m_fmtAxisLine.m_brLine.IsEmpty() ? m_pOwnerChart->GetThemeBrush(CVizoChartThemeColors::FrameLine)
                                                              : m_fmtAxisLine.m_brLine;
    m_pOwnerChart->OnDrawRectangle(pGM, rect, m_pOwnerChart->GetThemeBrush(CVizoChartThemeColors::PlotFill), line, 1.0, nullptr, FALSE, FALSE);
    if (!m_rectThumb.IsRectEmpty())
        m_pOwnerChart->OnDrawRectangle(pGM, m_rectThumb, m_pOwnerChart->GetThemeBrush(CVizoChartThemeColors::GridLineMajor), line, 1.0,
                                       nullptr, FALSE, FALSE);
    // Handles in the line's colour, so the ends that resize can be seen.
    if (m_bThumbHandles)
        for (const CVizoRect& handle : {m_rectThumbStartHandle, m_rectThumbEndHandle})
            if (!handle.IsRectEmpty()) pGM->FillRectangle(handle, line);
}

void CVizoChartAxis::DrawScrollBarIfShown(CVizoGraphicsManager* pGM)
{
    if (IsShown()) DrawScrollBar(pGM, m_rectScrollBar);
}

BOOL CVizoChartAxis::IsScrollBarShown() const
{
    // Comes before the other tests, so the bar does not vanish under the pointer when a drag makes
    // the view cover the whole range.
    if (m_pOwnerChart != nullptr && m_pOwnerChart->m_bThumbDragging && m_pOwnerChart->m_pThumbAxis == this) return TRUE;
    if (!m_bScrollBarAlways) {
        if (!ScrollRangeSet(m_dblScrollMin, m_dblScrollMax)) return FALSE;
        if (m_dblViewMin <= m_dblScrollMin && m_dblViewMax >= m_dblScrollMax) return FALSE;
    }
    if (Is3D() || AreScalePartsActive()) return FALSE;
    return (m_bShowScrollBar || m_bScrollBarAlways) && m_bScrollEnabled && !m_bLogarithmic;
}

void CVizoChartAxis::SetShowScrollBar(BOOL bShow, BOOL bRedraw)
{
    if (AreScalePartsActive()) return;
    m_bShowScrollBar = bShow;
    // Showing the bar also enables scrolling on the axis and the chart, as IsScrollBarShown needs
    // m_bScrollEnabled. Hiding it leaves both settings as they are.
    if (bShow) {
        m_bScrollEnabled = TRUE;
        if (m_pOwnerChart != nullptr) m_pOwnerChart->m_bEnableScroll = TRUE;
    }
    if (m_pOwnerChart != nullptr) m_pOwnerChart->SetDirty(bShow, bRedraw);
}

// Drags one end of the thumb and turns the new thumb ends into a displayed range, which is the
// reverse of CalcScrollBarThumb. It starts from m_rectThumb as last laid out.
BOOL CVizoChartAxis::ResizeThumb(const CVizoPoint& pt, BOOL bStartHandle, double dblGripOffset)
{
    CVizoRect bar = m_rectScrollBar;
    bar.Normalize();
    const double span = m_dblScrollMax - m_dblScrollMin;
    if (bar.Width() <= 0 || bar.Height() <= 0 || !CanZoom() || !m_bThumbHandles || !ScrollRangeSet(m_dblScrollMin, m_dblScrollMax) ||
        !(span > 0))
        return FALSE;
    const double len = std::fabs(GetLength());
    if (!(len > 0)) return FALSE;
    // Distances along the axis from the start of its line.
    auto along = [&](double c) {
        const double d = IsVertical() ? m_ptStart.y - c : c - m_ptStart.x;
        return m_bReversed ? len - d : d;
    };
    CVizoRect t = m_rectThumb;
    t.Normalize();
    double lo = IsVertical() ? along(t.bottom) : along(t.left);
    double hi = IsVertical() ? along(t.top) : along(t.right);
    if (lo > hi) std::swap(lo, hi);
    // Taking off the grip offset stops the edge from jumping to the pointer when the handle was
    // not grabbed exactly on it.
    const double p = along(IsVertical() ? pt.y : pt.x) - dblGripOffset;
    const double minLen = GetMinThumbLength(TRUE);
    double newLo = lo, newHi = hi;
    // Only the dragged end moves, staying on the bar and a minimum thumb length from the other
    // end: with the end at 100 and a minimum of 20, the start may go from 0 to 80. The inner max
    // and min keep the bounds in order, which std::clamp requires.
    if (bStartHandle)
        newLo = std::clamp(p, 0.0, std::max(0.0, hi - minLen));
    else
        newHi = std::clamp(p, std::min(len, lo + minLen), len);
    if (newLo == lo && newHi == hi) return FALSE;
    SaveZoomState();
    // Length becomes value by proportion: 100 to 200 on a length of 400 over a range of 0 to 200
    // shows 50 to 100.
    SetDisplayedRange(m_dblScrollMin + newLo / len * span, m_dblScrollMin + newHi / len * span, 0);
    if (m_pOwnerChart != nullptr) m_pOwnerChart->OnAxisZoomed(this);
    return TRUE;
}
