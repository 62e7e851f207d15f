// Pie and doughnut series: slice geometry in the series' cell, explode
// offsets, nested rings and the mouse turn and tilt.
#include "VizoChartDoughnutSeries.h"

#include "VizoChartRotationDrag.h"
#include "VizoChartVisualObject.h"
#include "VizoDoughnutChartImpl.h"
#include "VizoGeometryMath.h"
#include "VizoTorusChartImpl.h"

#include <algorithm>
#include <cmath>

// Turns each point's percentage into screen geometry for a slice. OnCalcScreenPoints measures the
// labels, insets the cell, derives radii and depth from the tilt, then walks the points, each
// slice starting where the last one ended. The doughnut class reuses that layout and changes it
// only through virtual calls for radii, hole and explode. Dragging edits the start angle and tilt
// but moves no slice itself; it reads the centre left by the last layout, and its result shows
// once the layout runs again.
IMPLEMENT_DYNCREATE(CVizoChartPieSeries, CVizoChartPercentSeries)
IMPLEMENT_DYNCREATE(CVizoChartDoughnutSeries, CVizoChartPieSeries)

namespace {
constexpr double kPiePi = 3.14159265358979323846;
// Two equal angles still make a slice of this sweep (2^-23).
constexpr double kPieMinSweep = 1.0 / 8388608.0;
} // namespace

void CVizoChartPieSeries::InitPie()
{
    m_strDefaultName = L"Pie Series";
    m_bLegendEntryPerPoint = TRUE;
    m_bColorEachPoint = TRUE;
    m_formatSeries.m_nLegendContent = 2;
    VIZOChartDataLabelSettings& labels = m_formatSeries.m_dataLabelFormat.m_settings;
    labels.m_nPosition = 4;
    labels.m_nContent = 10;
    labels.m_dblDistance = 20.0;
    labels.m_bDrawConnector = FALSE;
    // Called from the constructor, this virtual call resolves to the pie's own version; a subclass
    // override is not reached here.
    m_nGradientType = GetDefaultGradientType();
}

void CVizoChartPieSeries::SetAngle3D(double dblAngle)
{
    // 120 becomes 90 and -5 becomes 0, while NaN or infinity falls back to 45.
    m_dblAngle3D = std::isfinite(dblAngle) ? std::clamp(dblAngle, 0.0, 90.0) : 45.0;
}

double CVizoChartPieSeries::GetExplodeOffset() const
{
    // The field is public and unchecked, so negative and non-finite offsets are turned into 0 at
    // each read.
    return std::isfinite(m_dblExplodeOffset) ? std::max(0.0, m_dblExplodeOffset) : 0;
}

double CVizoChartPieSeries::GetDataPointExplode(int nIndex) const
{
    // Component 3 holds the point's own explode distance. The qualified call skips the percent
    // series' override and reads the base value.
    const CVizoChartValue v = CVizoChartSeries::GetDataPointValue(nIndex, 3);
    return v.IsEmpty() || !std::isfinite(v.GetValue()) ? 0 : std::max(0.0, v.GetValue());
}

CVizoRect CVizoChartPieSeries::DeflateForLabels(const CVizoRect& rect, BOOL bOutsideLabels, double dblRoom) const
{
    if (m_pChart != nullptr && m_pChart->IsThumbnailMode()) return rect;
    CVizoRect r = rect;
    if (bOutsideLabels) {
        // Labels may stand on any side, so both opposite edges give up the same room: a 40 by 12
        // label with room 20 takes 60 from left and right, 32 from top and bottom.
        const double dx = m_sizeLabelCache.cx + dblRoom, dy = m_sizeLabelCache.cy + dblRoom;
        r.SetRect(r.left + dx, r.top + dy, r.right - dx, r.bottom - dy);
    } else {
        const double dx = rect.Width() * 0.05, dy = rect.Height() * 0.05;
        r.SetRect(r.left + dx, r.top + dy, r.right - dx, r.bottom - dy);
    }
    return r;
}

void CVizoChartPieSeries::OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& /*rect*/)
{
    if (m_pChart == nullptr || pGM == nullptr) return;
    auto* pImpl = dynamic_cast<CVizoPieChartImpl*>(GetRenderer());
    if (pImpl == nullptr) return;
    // Percentages and sorted order must be ready before the loops below ask which points are drawn
    // and in what order.
    if (!m_bPercentagesValid) RecalcPercentages();
    if (m_bSortByValue && m_arSortedPoints.empty()) BuildSortedPoints();
    // Must precede GetAxesRect, which leaves out the series' name band.
    OnCalcNameLabelSize(pGM);
    const BOOL bThumbnail = m_pChart->IsThumbnailMode();
    CVizoRect R = GetAxesRect();
    R.Normalize();
    // 1-2. Labels and the room they ask for.
    BOOL bOutside = FALSE;
    // Also fills m_sizeLabelCache, which DeflateForLabels reads below.
    const double dblRoom = MeasureLabels(pGM, std::min(R.Width(), R.Height()), bOutside, m_sizeLabelCache);
    double E = 0;
    // The largest explode of a drawn point insets the whole pie, so one far slice makes every
    // slice smaller.
    for (int i = 0; i < GetDataPointCount(); i++)
        if (IsPointDrawn(i)) E = std::max(E, GetDataPointExplode(i));
    // 3. The pie's rectangle and centre.
    if (!bThumbnail) E += GetExplodeOffset();
    R = DeflateForLabels(R, bOutside, dblRoom);
    R.SetRect(R.left + E, R.top + E, R.right - E, R.bottom - E);
    double cx = (R.left + R.right) / 2, cy = (R.top + R.bottom) / 2;
    const double grow = GetAnimationProgress(AnimationGrow);
    // Growing slides the centre down from the top edge to the middle; at progress 0.5 it is a
    // quarter of the way down. The radii stay unchanged.
    if (grow >= 0) cy = R.top + (R.bottom - R.top) / 2 * grow;
    // 4-5. Radii by the tilt.
    const double k = m_nHeightPercent / 100.0 / 5;
    const BOOL b3D = pImpl->IsChart3D();
    // Without 3D the angle is 90 degrees: the sine is 1 and the depth practically 0, giving a
    // plain circle.
    const double a = b3D ? std::clamp(m_dblAngle3D, 0.0, 90.0) * kPiePi / 180 : kPiePi / 2;
    double rx = 0, ry = 0;
    if (m_bFitToRect) {
        rx = R.Width() / 2;
        ry = R.Height() / 2;
        if (b3D) ry *= 1 - k;
    } else {
        // The pie's full height per unit of rx: two vertical radii plus the depth. At 45 degrees
        // and k 0.2 this is about 1.556, so a 200 by 200 area is bound by its width: rx 100, ry
        // 70.7, depth 14.1.
        const double div = std::cos(a) * k + 2 * std::sin(a);
        rx = div > 0 ? std::min(R.Height() / div, R.Width() / 2) : R.Width() / 2;
        ry = rx * std::sin(a);
    }
    // A cell too small for its labels leaves no pie, never a negative one.
    rx = std::isfinite(rx) ? std::max(0.0, rx) : 0;
    ry = std::isfinite(ry) ? ry : 0;
    // 6-7. Rings, depth and the centre lifted by half the depth.
    AdjustRadii(rx, ry);
    double h = m_bFitToRect ? ry * k : std::cos(a) * rx * k;
    cy -= h / 2;
    if (b3D && m_bFitToRect) h = std::max(h, 5.0);
    if (ry <= 0) ry = 0.1;
    // 8. Every slice moves out by the series' offset, so the radii shrink by it.
    const double e = bThumbnail ? 0 : GetExplodeOffset();
    rx -= e;
    ry -= e;
    // A flat tilt leaves ry smaller than the offset: keep an edge-on disc the
    // primitives still draw (radii of a pixel at least), not a negative radius.
    const double rxSlice = std::max(1.0, rx - e), rySlice = std::max(1.0, ry - e);
    rx = std::max(0.1, rx);
    ry = std::max(0.1, ry);
    // 9. The slices in walking order.
    const double wipe = std::max(GetAnimationProgress(AnimationWipeLeft), GetAnimationProgress(AnimationWipeRight));
    std::vector<int> order;
    GetWalkOrder(order, IsWalkReversed());
    // Points skipped below stay empty, which is how RotateByDrag tells them from laid-out ones.
    for (int i = 0; i < GetDataPointCount(); i++) ClearDataPointScreenPoints(i);
    // Angles are radians, clockwise from the top: x uses the sine, y the negated cosine. From 0, a
    // 25 percent slice ends at pi/2, on the right.
    double start = m_nStartAngle * kPiePi / 180;
    for (int i : order) {
        if (!IsPointDrawn(i)) continue;
        const CVizoChartValue pct = GetDataPointValue(i, 1);
        double sweep = (pct.IsEmpty() ? 0 : pct.GetValue()) / 100 * 2 * kPiePi;
        // Scaling each sweep also pulls later slices back, so the pie opens like a fan from the
        // start angle.
        if (wipe >= 0) sweep *= wipe;
        double end = start + sweep;
        if (end == start) end = start + kPieMinSweep;
        const double mid = start + std::fabs(end - start) / 2;
        // The slice shifts along its middle angle by its own explode plus the series' offset,
        // keeping its shape.
        const double r = GetDataPointExplode(i) + e;
        const CVizoPoint c(cx + std::sin(mid) * r, cy - std::cos(mid) * r);
        SetDataPointScreenPoint(i, 0, CVizoPoint(c.x + std::sin(start) * rx, c.y - std::cos(start) * ry));
        SetDataPointScreenPoint(i, 1, CVizoPoint(c.x + std::sin(end) * rx, c.y - std::cos(end) * ry));
        // Slots 2 to 6 carry values rather than outline points: angles, radii, the slice's own
        // centre, depth, and the shared centre that RotateByDrag reads.
        SetDataPointScreenPoint(i, 2, CVizoPoint(start, end));
        SetDataPointScreenPoint(i, 3, CVizoPoint(rxSlice, rySlice));
        SetDataPointScreenPoint(i, 4, c);
        SetDataPointScreenPoint(i, 5, CVizoPoint(h, h));
        SetDataPointScreenPoint(i, 6, CVizoPoint(cx, cy));
        start = end;
    }
}

BOOL CVizoChartPieSeries::RotateByDrag(const VIZOChartRotationDrag& drag)
{
    // Every slice stores the pie's centre; point 0 may have none (zero or left out).
    int nFirst = -1;
    for (int i = 0; i < GetDataPointCount() && nFirst < 0; i++)
        if (!IsDataPointScreenEmpty(i)) nFirst = i;
    if (nFirst < 0) return FALSE;
    const CVizoPoint c = GetDataPointScreenPoint(nFirst, 6);
    if (drag.m_nFlags & 1) {
        auto angle = [&](const CVizoPoint& p) {
            if (p.y == c.y) return p.x < c.x ? -kPiePi : 0.0;
            return std::atan2(p.y - c.y, p.x - c.x);
        };
        // Crossing the left side flips the angle between pi and -pi, so a 2 degree move can give a
        // raw difference of -358; hence the normalising.
        const double d = VIZONormalizeAngle((angle(drag.m_ptNew) - angle(drag.m_ptLast)) * 180 / kPiePi);
        // Converting NaN or infinity to int is undefined, so such a step is dropped.
        if (std::isfinite(d)) m_nStartAngle += static_cast<int>(d);
        // Whole turns change nothing; they only keep the int in range.
        if (std::abs(m_nStartAngle) >= 360 * 1000) m_nStartAngle %= 360;
    }
    // A pie fitted to its rectangle takes no radius or depth from the angle, so tilting is
    // skipped. Otherwise 50 units down adds 10 degrees; dragging stops at 1, and SetAngle3D caps
    // it at 90.
    if ((drag.m_nFlags & 2) && !m_bFitToRect) {
        const double dy = drag.m_ptNew.y - drag.m_ptLast.y;
        if (std::isfinite(dy)) SetAngle3D(std::max(1.0, m_dblAngle3D + dy * 0.2));
    }
    return TRUE;
}

void CVizoChartPieSeries::OnAnimationValueChanged(double dblOldValue, double dblNewValue)
{
    const int nStyle = m_nAnimationStyle;
    if ((nStyle == AnimationGrow || nStyle == AnimationWipeLeft || nStyle == AnimationWipeRight) && m_pChart != nullptr) {
        m_pChart->SetDirty(TRUE, TRUE);
        return;
    }
    CVizoChartPercentSeries::OnAnimationValueChanged(dblOldValue, dblNewValue);
}

void CVizoChartPieSeries::OnAnimationFinished()
{
    // A layout made after the animation stops reads progress -1 and so uses full sweeps and the
    // final centre.
    if (m_pChart != nullptr) m_pChart->SetDirty(TRUE, TRUE);
}

BOOL CVizoChartDoughnutSeries::IsNestedDoughnut() const
{
    const auto* pImpl = dynamic_cast<const CVizoDoughnutChartImpl*>(m_pRenderer);
    return pImpl != nullptr && pImpl->IsNested();
}

void CVizoChartDoughnutSeries::GetRingIndex(int& nCount, int& nIndex) const
{
    GetCellIndex(nCount, nIndex);
}

int CVizoChartDoughnutSeries::GetHolePercent() const
{
    const int hole = std::clamp(m_nHolePercent, 0, 100);
    int n = 0, b = -1;
    GetRingIndex(n, b);
    if (!IsNestedDoughnut() || n <= 1 || hole >= 100 || b < 0) return hole;
    // x is one ring's width as a share of the full radius, and denom this ring's outer radius.
    // With hole 50 and two rings, x is 0.25; ring 0 reaches 0.75 and gets hole 67, ring 1 reaches
    // 1 and gets 75.
    const double x = (100 - hole) * 0.01 / n;
    const double denom = 1 - (n - b - 1) * x;
    if (!(denom > 0)) return hole;
    return static_cast<int>((1 - x / denom) * 100 + 0.5);
}

void CVizoChartDoughnutSeries::AdjustRadii(double& rx, double& ry) const
{
    const int hole = std::clamp(m_nHolePercent, 0, 100);
    int n = 0, b = -1;
    GetRingIndex(n, b);
    if (!IsNestedDoughnut() || n <= 1 || hole >= 100 || b < 0) return;
    const double e = (100 - hole) * 0.01;
    // Counts the rings outside this one; the last index is outermost and keeps its radii. This
    // must match GetHolePercent, or rings would overlap or leave gaps: hole 50 and two rings
    // shrink ring 0 from 100 to 75.
    const double f = n - b - 1;
    rx -= rx * e / n * f;
    ry -= f * ry * e / n;
}

double CVizoChartDoughnutSeries::GetExplodeOffset() const
{
    // Nested rings share one centre, so any offset would push a ring's slices into its neighbours.
    return IsNestedDoughnut() ? 0 : CVizoChartPieSeries::GetExplodeOffset();
}

double CVizoChartDoughnutSeries::GetDataPointExplode(int nIndex) const
{
    return IsNestedDoughnut() ? 0 : CVizoChartPieSeries::GetDataPointExplode(nIndex);
}
