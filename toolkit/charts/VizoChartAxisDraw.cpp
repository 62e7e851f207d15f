// Axis drawing in 2D: interlaced bands, grid lines, tick marks with the
// line, scale breaks and labels. Every walk is the counted one, so a step
// that does not move the value ends it.
#include "VizoChartAxis.h"

#include "VizoChartVisualObject.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>

namespace {
// Takes the rect by value, so the caller's copy keeps its orientation. Callers need ordered edges
// because screen coordinates can run against the value direction, and the comparisons and
// intersections that follow assume left <= right and top <= bottom.
CVizoRect AxisNorm(CVizoRect r)
{
    r.Normalize();
    return r;
}

// Bounded walk from lo to hi by step: stops when a step does not move v.
void CountedWalk(std::vector<double>& out, double lo, double hi, double step)
{
    // Bad input adds nothing and leaves the values already in out untouched, which matters because
    // GetTickValues appends several walks to one vector.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(step) || !(step > 0)) return;
    // The extra 2 leaves room for rounding in the repeated additions. For 0 to 10 by 2 the bound
    // is 7 while the walk yields six values, so v <= hi normally ends it first. The cap of 1e6
    // holds when the quotient is huge or infinite.
    const double bound = std::min((hi - lo) / step + 2, 1e6);
    double v = lo;
    for (int i = 0; v <= hi && i <= bound; i++) {
        out.push_back(v);
        // At large magnitudes a small step is lost in rounding: 1e17 + 1 equals 1e17 in a double.
        // The value is kept once and the walk ends instead of repeating it up to the bound.
        if (v + step == v) break;
        v += step;
    }
}
} // namespace

// A tick runs perpendicular to its axis, so a vertical axis scales it by the horizontal ratio and
// a horizontal axis by the vertical one. Thumbnails halve the length whether or not it was scaled.
double CVizoChartAxis::GetMajorTickLength(BOOL bScaled) const
{
    double len = m_nMajorTickLength;
    if (bScaled && m_pOwnerChart != nullptr) len *= IsVertical() ? m_pOwnerChart->GetScaleRatio().cx : m_pOwnerChart->GetScaleRatio().cy;
    return m_bThumbnail ? len / 2 : len;
}

// Follows the same rules as GetMajorTickLength, so minor and major ticks keep their proportion
// under scaling and in thumbnails.
double CVizoChartAxis::GetMinorTickLength(BOOL bScaled) const
{
    double len = m_nMinorTickLength;
    if (bScaled && m_pOwnerChart != nullptr) len *= IsVertical() ? m_pOwnerChart->GetScaleRatio().cx : m_pOwnerChart->GetScaleRatio().cy;
    return m_bThumbnail ? len / 2 : len;
}

// Widens step to a whole multiple of itself, so the remaining ticks still fall on values the
// original step would have reached. With range 1000, step 1 and most 300, ceil(1000 / 300) is 4,
// and a step of 4 gives 250 intervals. A step that is zero, negative or NaN comes back unchanged.
double CVizoChartAxis::ThinnedStep(double range, double step, double most)
{
    // An infinite count widens as well: a denormal step's count overflows
    // even over a small range, and it walked to the million-value bound.
    if (!(step > 0) || !(range / step > most)) return step;
    const double wide = step * std::ceil(range / (step * most));
    // With a tiny step the multiple can come out infinite; dividing the range evenly then still
    // gives a usable step, though no longer a multiple of the old one.
    return std::isfinite(wide) && wide > 0 ? wide : range / most;
}

// Allows about one value per pixel plus 2, so a length of 400 gives 402. A length that is not
// finite or is below 1 counts as 1, which keeps the result between 3 and 1000002 and makes it a
// valid divisor for the callers.
double CVizoChartAxis::MostDrawnValues(double length)
{
    double len = std::fabs(length);
    if (!std::isfinite(len) || len < 1) len = 1;
    return std::min(len, 1e6) + 2;
}

// The one source of tick values for axis ticks, grid lines, bands and labels, so these agree on
// positions. Values come from the scale parts if active, else from the interval walk, else from
// GetMajorValues, and are then cut down to what the pixels can show.
void CVizoChartAxis::GetTickValues(std::vector<double>& values) const
{
    values.clear();
    double step = m_bIntervalMode ? m_nValuesPerInterval : GetPixelSpacedUnit();
    if (m_bIntervalMode && step < 1) step = 1;
    // More ticks than pixels draw nothing more but cost a line each: a step
    // that would give more is widened to a multiple of itself.
    const size_t most = static_cast<size_t>(MostDrawnValues(GetLength()));
    auto coarser = [most](double lo, double hi, double s) { return ThinnedStep(hi - lo, s, static_cast<double>(most)); };
    if (AreScalePartsActive()) {
        // The parts are walked one after another into the same vector. Each part is thinned
        // against the limit for the whole axis, so their sum can still exceed it; the cut at the
        // end handles that.
        for (const CVizoChartAxisScalePart& part : m_lstParts) {
            if (!part.m_bInUse) continue;
            // The tolerance keeps a last tick that rounding has pushed slightly past the part's
            // end.
            const double hi = part.DisplayedMax() + GetTickTolerance();
            CountedWalk(values, part.DisplayedMin(), hi, coarser(part.DisplayedMin(), hi, part.m_dblMajorStep));
        }
    } else if (m_bIntervalMode) {
        // Walking one step past the view gives the last interval a closing value, which the band
        // and grid loops need because they read values in pairs. DrawAxis and DrawLabels drop
        // positions that fall off the axis line.
        const double hi = m_dblViewMax + GetTickTolerance() + step;
        CountedWalk(values, m_dblViewMin, hi, coarser(m_dblViewMin, hi, step));
    } else {
        // A logarithmic axis passes its step on unwidened, so its count is limited by the cut
        // below.
        GetMajorValues(values, m_bLogarithmic ? step : coarser(m_dblViewMin, m_dblViewMax, step));
    }
    // Whatever is still past the pixels: every k-th, spanning the axis.
    if (values.size() > most) {
        // Rounds the quotient up so the result fits: 1000 values with a limit of 402 give k = 3
        // and keep 334. Compacting in place works because the write index never passes the read
        // index.
        const size_t k = (values.size() + most - 1) / most;
        size_t n = 0;
        for (size_t i = 0; i < values.size(); i += k) values[n++] = values[i];
        values.resize(n);
    }
}

void CVizoChartAxis::DrawAxisLine(CVizoGraphicsManager* pGM)
{
    if (m_pOwnerChart == nullptr) return;
    m_pOwnerChart->OnDrawAxisLineByEngine(pGM, m_ptStart, m_ptEnd, m_fmtAxisLine, 0, TRUE);
}

void CVizoChartAxis::DrawAxis(CVizoGraphicsManager* pGM, const CVizoRect&)
{
    if (m_pOwnerChart == nullptr || !IsShown()) return;
    if (m_nMajorSteps == 0 || m_dblMajorStep == 0) {
        DrawScrollBar(pGM, m_rectScrollBar);
        DrawAxisLine(pGM);
        if (m_dblMajorStep == 0) return;
    }
    int major = m_nMajorTickStyle, minor = m_nMinorTickStyle;
    const CVizoChartAxis* pCross = GetCrossAxis();
    // Styles 1 and 2 draw towards and away from the plot, and toPlot below does not look at the
    // cross axis. A reversed cross axis is therefore handled by swapping the two styles; 3, which
    // draws both ways, and other values stay.
    if (pCross != nullptr && pCross->m_bReversed) {
        auto swap12 = [](int s) { return s == 1 ? 2 : (s == 2 ? 1 : s); };
        major = swap12(major);
        minor = swap12(minor);
    }
    const BOOL bVertical = IsVertical();
    // The plot lies right of a primary vertical axis and above a primary
    // horizontal one; +1 points towards it along the perpendicular.
    const double toPlot = bVertical ? (m_bSecondary ? -1.0 : 1.0) : (m_bSecondary ? 1.0 : -1.0);
    const BOOL bBar = IsScrollBarShown();
    const double barExtra = bBar ? GetScrollBarThickness(TRUE) - 1 : 0;
    // +1 along the perpendicular is right (vertical) or down (horizontal).
    const double barSide = bVertical ? (m_bScrollBarFar ? 1.0 : -1.0) : (m_bScrollBarFar ? -1.0 : 1.0);
    auto tick = [&](const CVizoPoint& p, int style, double len, double v, BOOL bMajor) {
        if (style < 1 || style > 3) return;
        double a = 0, b = 0;  // extents towards and away from the plot
        if (style == 1 || style == 3) a = len;
        if (style == 2 || style == 3) b = len;
        // Turns the two extents into signed offsets from the axis. On a primary vertical axis
        // (toPlot = 1) style 2 with length 5 gives lo = -5 and hi = 0, a tick to the left. Where
        // toPlot is -1 the offsets come out reversed, and the swap restores the order that the
        // scroll bar tests rely on.
        double lo = -b * toPlot, hi = a * toPlot;
        if (lo > hi) std::swap(lo, hi);
        // A one-sided tick on the scroll bar's side is lengthened by the bar's thickness less 1,
        // so it reaches past the bar. With barExtra 15, an offset of -5 becomes -20. Ticks on the
        // opposite side and two-sided ticks keep their length.
        if (bBar && style != 3) {
            if (barSide < 0 && lo < 0) lo -= barExtra;
            if (barSide > 0 && hi > 0) hi += barExtra;
        }
        const CVizoPoint p1 = bVertical ? CVizoPoint(p.x + lo, p.y) : CVizoPoint(p.x, p.y + lo);
        const CVizoPoint p2 = bVertical ? CVizoPoint(p.x + hi, p.y) : CVizoPoint(p.x, p.y + hi);
        m_pOwnerChart->OnDrawAxisLineByEngine(pGM, p1, p2, m_fmtAxisLine, v, bMajor);
    };
    const double lenMajor = GetMajorTickLength(TRUE), lenMinor = GetMinorTickLength(TRUE);
    // The 0.01 margin keeps ticks at the very ends of the axis when their coordinate is off by
    // rounding.
    const double axisLo = std::min(bVertical ? m_ptStart.y : m_ptStart.x, bVertical ? m_ptEnd.y : m_ptEnd.x) - 0.01;
    const double axisHi = std::max(bVertical ? m_ptStart.y : m_ptStart.x, bVertical ? m_ptEnd.y : m_ptEnd.x) + 0.01;
    auto onLine = [&](const CVizoPoint& p) {
        const double c = bVertical ? p.y : p.x;
        return std::isfinite(c) && c >= axisLo && c <= axisHi;
    };
    std::vector<double> values;
    GetTickValues(values);
    const double last = m_dblViewMax + GetTickTolerance();
    for (size_t i = 0; i < values.size(); i++) {
        const double v = values[i];
        const CVizoPoint p = ValueToPoint(v, TRUE);
        if (onLine(p)) tick(p, major, lenMajor, v, TRUE);
        if (minor < 1 || minor > 3 || !(v < last)) continue;
        int count = std::max(1, m_nMinorPerMajor);
        // The last value has no successor, so its gap is extrapolated: times the base on a
        // logarithmic axis, plus the major step otherwise. Minor ticks beyond the end of the axis
        // are then dropped by onLine.
        const double next = i + 1 < values.size() ? values[i + 1] : (m_bLogarithmic ? v * m_dblLogBase : v + m_dblMajorStep);
        double mstep = (next - v) / count;
        double m = v;
        // Without a value scale the walk starts one minor step in and is one shorter; with one it
        // starts on the major tick and skips it. For a gap from 0 to 8 with four minor steps, both
        // give 2, 4 and 6.
        if (!IsValueScale()) {
            count--;
            m += mstep;
        }
        for (int k = 0; k < count && std::isfinite(mstep) && mstep > 0; k++, m += mstep) {
            if (k == 0 && IsValueScale()) continue;  // the major tick stands there
            const CVizoPoint q = ValueToPoint(m, TRUE);
            if (onLine(q)) tick(q, minor, lenMinor, m, FALSE);
        }
    }
    // Drawn after the ticks, so the line lies over their inner ends.
    DrawAxisLine(pGM);
}

namespace {
// The extent across the plot that grid lines and bands span.
void GridExtent(const CVizoChartAxis& axis, const CVizoRect& P, double& from, double& to)
{
    const CVizoChartAxis* pCross = axis.GetCrossAxis();
    CVizoPoint s, e;
    // The extent comes either from the end points of the cross axis or from the plot rect. It runs
    // across this axis, hence x for a vertical axis and y for a horizontal one.
    if (axis.m_bGridAlongCrossAxis && pCross != nullptr) {
        pCross->GetAxisPoints(s, e);
        from = axis.IsVertical() ? s.x : s.y;
        to = axis.IsVertical() ? e.x : e.y;
    } else {
        from = axis.IsVertical() ? P.left : P.bottom;
        to = axis.IsVertical() ? P.right : P.top;
    }
    // DrawGridLineAt clips with max and min and needs from <= to, but a cross axis may run either
    // way, and bottom to top is descending on screen.
    if (from > to) std::swap(from, to);
}

// Draws the grid line for value v (at screen coordinate c) across every plot
// rect that c falls in, within slack, and keeps an 8-pixel band per piece for
// hit testing.
void DrawGridLineAt(CVizoChartAxis& axis, CVizoGraphicsManager* pGM, const std::vector<CVizoRect>& rects, double from, double to,
                    double v, double c, double slack, const VIZOChartFormatStroke& fmt, BOOL bMajor, std::vector<RECT>& hits)
{
    const BOOL bVertical = axis.IsVertical();
    for (const CVizoRect& r0 : rects) {
        const CVizoRect r = AxisNorm(r0);
        if (bVertical ? (c < r.top - slack || c > r.bottom + slack) : (c < r.left - slack || c > r.right + slack)) continue;
        // Clips the line to both the requested extent and this rect; a > b means the two do not
        // overlap, so nothing is drawn and no hit band is stored.
        const double a = std::max(from, bVertical ? r.left : r.top), b = std::min(to, bVertical ? r.right : r.bottom);
        if (a > b) continue;
        const CVizoPoint p1 = bVertical ? CVizoPoint(a, c) : CVizoPoint(c, a);
        const CVizoPoint p2 = bVertical ? CVizoPoint(b, c) : CVizoPoint(c, b);
        axis.GetChart()->OnDrawGridLineByEngine(pGM, p1, p2, &axis, v, fmt, bMajor);
        hits.push_back(bVertical ? RECT{static_cast<LONG>(a), static_cast<LONG>(c - 4), static_cast<LONG>(b), static_cast<LONG>(c + 4)}
                                 : RECT{static_cast<LONG>(c - 4), static_cast<LONG>(a), static_cast<LONG>(c + 4), static_cast<LONG>(b)});
    }
}
} // namespace

void CVizoChartAxis::DrawMajorGridLines(CVizoGraphicsManager* pGM, const CVizoRect& P)
{
    // Cleared before the early return, so a grid that is switched off or hidden leaves no old hit
    // areas behind.
    m_arMajorGridRects.clear();
    if (m_dblMajorStep == 0 || m_pOwnerChart == nullptr || !IsShown() || !m_bMajorGrid || GetCrossAxis() == nullptr) return;
    std::vector<CVizoRect> rects;
    CVizoRect combined;
    // The list of separate plot rects is what the drawing uses; the combined rect merely fills the
    // output parameter.
    GetCombinedPlotRect(combined, &rects);
    double from = 0, to = 0;
    GridExtent(*this, P, from, to);
    std::vector<double> values;
    GetTickValues(values);
    const BOOL bVertical = IsVertical();
    for (double v : values) {
        const CVizoPoint p = ValueToPoint(v, TRUE);
        const double c = bVertical ? p.y : p.x;
        if (!std::isfinite(c)) continue;
        // The slack of 0.01 keeps a major line that lies on a plot edge but is rounded just
        // outside it. Minor lines are passed a slack of 0.
        DrawGridLineAt(*this, pGM, rects, from, to, v, c, 0.01, m_fmtMajorGrid, TRUE, m_arMajorGridRects);
    }
}

void CVizoChartAxis::DrawMinorGridLines(CVizoGraphicsManager* pGM, const CVizoRect& P)
{
    m_arMinorGridRects.clear();
    if (m_dblMajorStep == 0 || m_pOwnerChart == nullptr || !IsShown() || !m_bMinorGrid || GetCrossAxis() == nullptr) return;
    std::vector<CVizoRect> rects;
    CVizoRect combined;
    GetCombinedPlotRect(combined, &rects);
    double from = 0, to = 0;
    GridExtent(*this, P, from, to);
    std::vector<double> values;
    GetTickValues(values);
    const BOOL bVertical = IsVertical();
    const int count = std::max(1, m_nMinorPerMajor);
    // Works on pairs of neighbouring values and does not extrapolate past the last one, unlike the
    // minor ticks in DrawAxis.
    for (size_t i = 0; i + 1 < values.size(); i++) {
        const double mstep = (values[i + 1] - values[i]) / count;
        // Starting at 1 leaves out the major line itself: between 0 and 10 with a count of 5,
        // lines fall at 2, 4, 6 and 8. A gap that is zero or negative gets none.
        for (int k = 1; k < count && mstep > 0; k++) {
            const double v = values[i] + k * mstep;
            const CVizoPoint p = ValueToPoint(v, TRUE);
            const double c = bVertical ? p.y : p.x;
            if (!std::isfinite(c)) continue;
            DrawGridLineAt(*this, pGM, rects, from, to, v, c, 0, m_fmtMinorGrid, FALSE, m_arMinorGridRects);
        }
    }
}

void CVizoChartAxis::DrawInterlacing(CVizoGraphicsManager* pGM, const CVizoRect& P)
{
    if (m_dblMajorStep == 0 || m_pOwnerChart == nullptr || !IsShown() || !m_bInterlace || GetCrossAxis() == nullptr) return;
    const CVizoBrush& brush = m_brInterlace.IsEmpty() ? m_pOwnerChart->GetThemeBrush(CVizoChartThemeColors::Interlace1) : m_brInterlace;
    std::vector<CVizoRect> rects;
    CVizoRect combined;
    GetCombinedPlotRect(combined, &rects);
    double from = 0, to = 0;
    GridExtent(*this, P, from, to);
    std::vector<double> values;
    GetTickValues(values);
    const BOOL bVertical = IsVertical();
    const int step = GetInterlaceStep();
    // Starting one short of step makes the first eligible interval a painted one. With a step of 2
    // and m_nInterlaceFirst 0, intervals 0, 2, 4 and so on are filled; intervals before
    // m_nInterlaceFirst do not advance the counter, so a later start shifts the whole pattern.
    int counter = step - 1;
    for (size_t j = 0; j + 1 < values.size(); j++) {
        if (static_cast<int>(j) < m_nInterlaceFirst) continue;
        if (++counter < step) continue;
        counter = 0;
        const double c1 = bVertical ? ValueToPoint(values[j], TRUE).y : ValueToPoint(values[j], TRUE).x;
        const double c2 = bVertical ? ValueToPoint(values[j + 1], TRUE).y : ValueToPoint(values[j + 1], TRUE).x;
        if (!std::isfinite(c1) || !std::isfinite(c2)) continue;
        const CVizoRect band = AxisNorm(bVertical ? CVizoRect(from, c1, to, c2) : CVizoRect(c1, from, c2, to));
        // The band is cut to each plot rect separately, so the space between stacked plots stays
        // unpainted. IntersectWith changes its object, hence the fresh copy for every rect.
        for (const CVizoRect& r : rects) {
            CVizoRect part = band;
            if (!part.IntersectWith(AxisNorm(r))) continue;
            m_pOwnerChart->OnFillInterlaceStripe(pGM, part, brush);
        }
    }
}

void CVizoChartAxis::DrawScaleBreaks(CVizoGraphicsManager* pGM)
{
    if (m_pOwnerChart == nullptr || !AreScalePartsActive()) return;
    CVizoRect plot;
    GetPlotRect(plot);
    plot.Normalize();
    for (size_t i = 0; i + 1 < m_lstParts.size(); i++) {
        const CVizoChartAxisScalePart& a = m_lstParts[i];
        const CVizoChartAxisScalePart& b = m_lstParts[i + 1];
        // A break needs an active part before it and a following part that holds values.
        if (!a.m_bInUse || b.m_nValueCount <= 0) continue;
        const CVizoRect band = AxisNorm(IsVertical() ? CVizoRect(plot.left, a.m_dblScreenEnd, plot.right, b.m_dblScreenStart)
                                                   : CVizoRect(a.m_dblScreenEnd, plot.top, b.m_dblScreenStart, plot.bottom));
        // The part's own format counts only if it has a fill; otherwise the axis-wide break
        // options apply. Fill and outline brush then fall back to the theme independently of each
        // other.
        const VIZOChartFormatArea& fmt = !a.m_format.m_brFill.IsEmpty() ? a.m_format : m_breakOptions.m_format;
        const CVizoBrush& fill = !fmt.m_brFill.IsEmpty() ? fmt.m_brFill : m_pOwnerChart->GetThemeBrush(CVizoChartThemeColors::PlotFill);
        const CVizoBrush& line =
            !fmt.m_outline.m_brLine.IsEmpty() ? fmt.m_outline.m_brLine : m_pOwnerChart->GetThemeBrush(CVizoChartThemeColors::FrameLine);
        // The width is read from the part even when the format above came from the break options.
        // A negative width means unset and takes the options' drawn width, while 0 is kept as
        // given.
        double width = a.m_format.m_outline.m_dblWidth;
        if (width < 0) width = m_breakOptions.m_format.m_outline.GetDrawnWidth();
        m_pOwnerChart->OnDrawScaleBreak(pGM, this, band, a.m_nStyle, fill, line, width, &fmt.m_outline.m_strokeStyle);
    }
}

// Centres the label on its value along the axis and fills the label area across it. On a vertical
// axis a text 12 high with padding 2 and ratio 1 gives h = 8, a rect 16 high. Padding is scaled
// with the chart, while size is used as passed.
CVizoRect CVizoChartAxis::GetLabelRect(double v, const CVizoSize& size) const
{
    CVizoPoint p = ValueToPoint(v, FALSE);
    const CVizoSize ratio = m_pOwnerChart != nullptr ? m_pOwnerChart->GetScaleRatio() : CVizoSize(1, 1);
    const CVizoRect area = AxisNorm(m_rectLabels);
    if (IsVertical()) {
        const double h = size.cy / 2 + m_fmtLabels.m_sizePadding.cy * ratio.cy;
        return CVizoRect(area.left, p.y - h, area.right, p.y + h);
    }
    const double w = size.cx / 2 + m_fmtLabels.m_sizePadding.cx * ratio.cx;
    return CVizoRect(p.x - w, area.top, p.x + w, area.bottom);
}

void CVizoChartAxis::DrawLabels(CVizoGraphicsManager* pGM)
{
    if (m_dblMajorStep == 0 || m_pOwnerChart == nullptr || !IsShown() || !AreLabelsAllowed() || GetLabelPlacement() == 0) return;
    double step = m_bIntervalMode ? m_nValuesPerInterval : GetPixelSpacedUnit();
    if (m_bIntervalMode && step < 1) step = 1;
    // The room for one label on screen, from which GetLabelSkipCount derives the skip. A
    // logarithmic axis has no constant step, so the distance from the view's minimum to that value
    // times the base is used: minimum 1 and base 10 give a span of 9.
    double w = std::fabs(m_bLogarithmic ? ValueSpanToScreen(m_dblViewMin * (m_dblLogBase - 1)) : ValueSpanToScreen(step));
    const int k = m_bLabelSkip ? GetLabelSkipCount(w) : 1;
    std::vector<double> values;
    GetTickValues(values);
    const BOOL bVertical = IsVertical();
    const double axisLo = std::min(bVertical ? m_ptStart.y : m_ptStart.x, bVertical ? m_ptEnd.y : m_ptEnd.x) - 0.01;
    const double axisHi = std::max(bVertical ? m_ptStart.y : m_ptStart.x, bVertical ? m_ptEnd.y : m_ptEnd.x) + 0.01;
    const BOOL bThin = m_nMajorSteps > m_nLabelSkipThreshold || m_bFixedMajorStep;
    CVizoRect prev;
    BOOL bPrev = FALSE;
    int n = 0;
    for (double v : values) {
        const CVizoPoint p = ValueToPoint(v, FALSE);
        const double c = bVertical ? p.y : p.x;
        if (!std::isfinite(c) || c < axisLo || c > axisHi) continue;
        // Counts values that lie on the axis, before empty texts are dropped, so an empty label
        // still takes its turn. With k = 3, the labels at index 0, 3 and 6 are drawn.
        const int index = n++;
        CString text;
        GetLabelText(v, text);
        if (text.IsEmpty()) continue;
        const CVizoSize size = m_pOwnerChart->CalcAxisLabelSize(pGM, this, text);
        CVizoRect r = GetLabelRect(v, size);
        // Spacing differs between scale parts, so a fixed skip does not fit; a label is left out
        // when it overlaps the last one drawn. The test runs on a copy because IntersectWith would
        // alter the rect to be drawn.
        if (AreScalePartsActive()) {
            CVizoRect test = r;
            if (bPrev && test.IntersectWith(prev)) continue;
        } else if (k > 1 && bThin && index % k != 0) {
            continue;
        }
        m_pOwnerChart->OnDrawAxisLabel(pGM, text, r, this);
        // Updated only after drawing, so a label that was left out does not block the next one.
        prev = r;
        bPrev = TRUE;
    }
}
