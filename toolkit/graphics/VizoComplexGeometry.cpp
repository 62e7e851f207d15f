/*
 * Builds a path of line, Bezier and arc segments from one start point and turns it into polygon
 * points. The geometry owns its heap-allocated segments; adding one does nothing until a start
 * point exists, though AddPoints can set that itself. Segments do not store where they begin, so
 * GetPolygonPoints walks them in order and carries the current point along. GetArcCenter likewise
 * takes the arc's start as an argument.
 */
#include "VizoComplexGeometry.h"
#include "VizoDrawingHelpers.h"
#include "VizoGeometryFlatten.h"
#include "VizoGeometryMath.h"

#include <cmath>
#include <numbers>

IMPLEMENT_DYNAMIC(CVizoLineSegment, CObject)
IMPLEMENT_DYNAMIC(CVizoBezierSegment, CObject)
IMPLEMENT_DYNAMIC(CVizoArcSegment, CObject)
IMPLEMENT_DYNAMIC(CVizoComplexGeometry, CVizoGeometry)

namespace {
constexpr double kEpsilon = 1.0 / (1 << 23);  // 2^-23

bool Finite(const CVizoPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}  // namespace

// On FALSE the centre and both radii are zero. On TRUE the radii may be larger than the stored
// ones, so callers must use rxOut and ryOut.
BOOL CVizoArcSegment::GetArcCenter(const CVizoPoint& s, CVizoPoint& center, BOOL& bIsLargeArc, double& rxOut, double& ryOut) const {
    double rx = m_radius.cx, ry = m_radius.cy;
    center = CVizoPoint(0, 0, 0);
    bIsLargeArc = m_bIsLargeArc;
    rxOut = ryOut = 0;
    if (!Finite(s) || !Finite(m_point) || !std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(m_dblRotationAngle))
        return FALSE;

    // 1-2. The chord in the ellipse's frame.
    const double r = VIZONormalizeAngle(m_dblRotationAngle);
    const double b = r * std::numbers::pi / 180.0;
    double d, c;
    if (r == 0) {
        d = m_point.x - s.x;
        c = m_point.y - s.y;
    } else {
        // The y difference is negated because the angle is measured with y pointing up. A chord
        // (10, 0) with a rotation of 90 gives d = 0 and c = -10.
        const double a = SafeAtan2(s.y - m_point.y, m_point.x - s.x);
        const double l = std::hypot(m_point.x - s.x, m_point.y - s.y);
        d = l * std::cos(a + b);
        c = -l * std::sin(a + b);
    }
    if (std::fabs(c) < kEpsilon) c = 0;

    // 3.
    if (rx <= 0 || ry <= 0) return FALSE;

    // 4. Centre on the line through the chord's ends, solved in the ellipse's frame.
    const double g = c != 0 ? -c : 0.01;
    const double e = ry * ry, f = rx * rx;
    // Subtracting the ellipse equations of the two ends leaves the line y = m * x + h; putting it
    // back gives A, B and D of a quadratic in x. Radius 5 and chord (6, 8) give m = -0.75, h =
    // 6.25, D = 0 and the centre (3, 4).
    const double h = (e / f * (-d * d) - c * c) / (2 * g);
    const double m = e / f * d / g;
    const double B = 2 * h * m * f;
    const double A = m * m * f + e;
    const double D = B * B - 4 * A * (h * h * f - e * f);
    double x, y;
    if (D >= 0) {
        // 5.
        double root = c <= 0 ? -std::sqrt(D) : std::sqrt(D);
        // Two centres fit, and the flags choose one. For radius 5 and chord (0, 8) the root is
        // 150: equal flags give the centre (3, 4), different ones (-3, 4).
        if (static_cast<bool>(m_bIsClockwise) != static_cast<bool>(m_bIsLargeArc)) root = -root;
        x = (root - B) / (2 * A);
        y = x * m + h;
    } else {
        // 6. Radii too small for the chord: the centre is the chord's middle.
        x = d / 2;
        y = c / 2;
        // Both radii grow in their old ratio until the ellipse just reaches the ends: radii 2 and
        // chord (6, 8) give 5 and 5. ry is computed first because it needs the old rx.
        const double v = (-c / 2) / (ry / rx);
        const double rx2 = std::sqrt(v * v + (d / 2) * (d / 2));
        ry = ry / rx * rx2;
        rx = rx2;
        bIsLargeArc = FALSE;
    }
    // 7.
    if (r != 0) {
        // Turns the centre back by the angle that was applied to the chord.
        const double a = SafeAtan2(-y, x), u = std::hypot(x, y);
        x = u * std::cos(a - b);
        y = -u * std::sin(a - b);
    }
    // 8.
    center = CVizoPoint(s.x + x, s.y + y, s.z);
    if (!Finite(center) || !std::isfinite(rx) || !std::isfinite(ry)) {
        center = CVizoPoint(0, 0, 0);
        return FALSE;
    }
    rxOut = rx;
    ryOut = ry;
    return TRUE;
}

CVizoComplexGeometry::~CVizoComplexGeometry() {
    Destroy(TRUE);
    DeleteSegments();
}

void CVizoComplexGeometry::DeleteSegments() const {
    for (CObject* s : m_segments) delete s;
    m_segments.clear();
}

void CVizoComplexGeometry::Clear() {
    m_ptStart = CVizoPoint(-1, -1, 0);
    m_bIsClosed = TRUE;
    DeleteSegments();
    ResetNative();
}

void CVizoComplexGeometry::CopyFrom(const CVizoComplexGeometry& o) {
    // Clear would otherwise empty the source. The segments are duplicated below because each
    // geometry deletes its own.
    if (this == &o) return;
    Clear();
    m_ptStart = o.m_ptStart;
    m_bIsClosed = o.m_bIsClosed;
    m_bWinding = o.m_bWinding;
    for (const CObject* s : o.m_segments) {
        if (auto* line = dynamic_cast<const CVizoLineSegment*>(s))
            m_segments.push_back(new CVizoLineSegment(*line));
        else if (auto* bezier = dynamic_cast<const CVizoBezierSegment*>(s))
            m_segments.push_back(new CVizoBezierSegment(*bezier));
        else if (auto* arc = dynamic_cast<const CVizoArcSegment*>(s))
            m_segments.push_back(arc->Clone());
    }
}

void CVizoComplexGeometry::AddLine(const CVizoPoint& pt) {
    if (HasStartPoint()) m_segments.push_back(new CVizoLineSegment(pt));
}

void CVizoComplexGeometry::AddBezier(const CVizoPoint& c1, const CVizoPoint& c2, const CVizoPoint& end) {
    if (HasStartPoint()) m_segments.push_back(new CVizoBezierSegment(c1, c2, end));
}

void CVizoComplexGeometry::AddArc(const CVizoPoint& end, double rx, double ry, BOOL clockwise, BOOL largeArc, double rotation) {
    // Negative radii become 0, which GetArcCenter answers with FALSE.
    if (HasStartPoint())
        m_segments.push_back(new CVizoArcSegment(end, CVizoSize(std::max(rx, 0.0), std::max(ry, 0.0)), clockwise, largeArc, rotation));
}

void CVizoComplexGeometry::AddPoints(const CVizoPointsArray& points, BOOL bCurve) {
    const int n = static_cast<int>(points.GetSize());
    if (n == 0) return;
    int first = 0;
    const BOOL hadStart = HasStartPoint();
    if (!hadStart) {
        m_ptStart = points[0];
        first = 1;
    }
    if (!bCurve) {
        for (int i = first; i < n; ++i) AddLine(points[i]);
        return;
    }
    if (hadStart) AddLine(points[0]);
    if (n == 2) {
        AddLine(points[1]);
        return;
    }
    // Triples from index 1; the last point stands in for missing ones.
    for (int i = 1; i < n; i += 3) {
        // Six points without an earlier start give curves from 1, 2, 3 and 4, 5, 5; a single point
        // adds no curve.
        const CVizoPoint& last = points[n - 1];
        AddBezier(points[i], i + 1 < n ? points[i + 1] : last, i + 2 < n ? points[i + 2] : last);
    }
}

void CVizoComplexGeometry::GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes, BOOL bToDevice, CDC* pDC) const {
    CVizoGeometry::GetPolygonPoints(points, figureSizes);
    if (m_segments.empty() || !HasStartPoint()) return;
    CVizoPoint current = m_ptStart;
    // Non-finite coordinates anywhere, or a degenerate arc, leave the whole
    // geometry without a polygon.
    bool ok = Finite(current);
    // Only the output is rounded; current keeps full precision, so rounding errors do not add up
    // along the path.
    if (ok) points.push_back(VIZORoundPoint(current));
    for (size_t i = 0; ok && i < m_segments.size(); ++i) {
        const CObject* s = m_segments[i];
        if (auto* line = dynamic_cast<const CVizoLineSegment*>(s)) {
            ok = Finite(line->m_point);
            if (ok) points.push_back(VIZORoundPoint(line->m_point));
            current = line->m_point;
        } else if (auto* bezier = dynamic_cast<const CVizoBezierSegment*>(s)) {
            ok = VIZOFlattenBezier(points, current, bezier->m_point1, bezier->m_point2, bezier->m_point3);
            current = bezier->m_point3;
        } else if (auto* arc = dynamic_cast<const CVizoArcSegment*>(s)) {
            ok = VIZOFlattenArc(points, current, *arc);
            current = arc->m_point;
        }
    }
    if (!ok) {
        points.clear();
        return;
    }
    EndFigure(points, figureSizes, 0, bToDevice, pDC);
}
