// The axis on the 3D diagram's box: values to box coordinates and the hit
// test of its projected line.
#include "VizoChartAxis.h"

#include <algorithm>
#include <cmath>

double CVizoChartAxis::ValueTo3DCoordinate(double v, const CVizoPoint& ptStart, double dblLength, BOOL bCentre, int nDirection,
                                           BOOL bPlain) const
{
    const double start = nDirection == 2 ? ptStart.z : nDirection == 1 ? ptStart.y : ptStart.x;
    double lo = m_dblViewMin, hi = m_dblViewMax;
    if (m_bLogarithmic && lo == 0) lo = 1;
    if (IsValueBetweenTicks() && bCentre) v += GetSlotWidth() / 2;
    if (m_bLogarithmic) {
        if (bPlain && v > 0) v = LogInBase(v);
        lo = LogInBase(lo);
        hi = LogInBase(hi);
    }
    const double span = hi - lo;
    if (span == 0 || !std::isfinite(span) || !std::isfinite(v)) return start;
    double t = (v - lo) * dblLength / span;
    // Near the ends of the doubles the product overflows; the quotient first does not.
    if (!std::isfinite(t)) t = (v / span - lo / span) * dblLength;
    return start + (std::isnan(t) ? 0 : std::clamp(t, -1e15, 1e15));
}

BOOL CVizoChartAxis::IsPointOnAxisLine3D(const CVizoPoint& pt) const
{
    const CVizoPoint& a = m_ptStart;
    const CVizoPoint& b = m_ptEnd;
    const double tick = m_nMajorTickLength;
    // A shallow line: within a tick's length above or below it.
    if (std::fabs(b.x - a.x) > 4 * tick) {
        if (pt.x < std::min(a.x, b.x) || pt.x > std::max(a.x, b.x)) return FALSE;
        const double y = a.y + (pt.x - a.x) * (b.y - a.y) / (b.x - a.x);
        return std::fabs(pt.y - y) <= tick;
    }
    CVizoRect bounds;
    GetBounds(bounds, FALSE, TRUE);
    bounds.Normalize();
    return bounds.PtInRect(pt);
}
