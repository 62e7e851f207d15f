#include "VizoComplexGeometry.h"
#include "VizoDrawingHelpers.h"

#include <cmath>
#include <numbers>

IMPLEMENT_DYNAMIC(CVizoLineSegment, CObject)
IMPLEMENT_DYNAMIC(CVizoBezierSegment, CObject)
IMPLEMENT_DYNAMIC(CVizoArcSegment, CObject)
IMPLEMENT_DYNAMIC(CVizoComplexGeometry, CVizoGeometry)

namespace {

void AppendUnique(std::vector<POINT>& points, const POINT& p) {
    if (points.empty() || points.back().x != p.x || points.back().y != p.y) points.push_back(p);
}

double Dist(const CVizoPoint& a, const CVizoPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Flattens a cubic Bezier: one point per unit of control-polygon length.
void FlattenBezier(std::vector<POINT>& points, const CVizoPoint& s, const CVizoPoint& c1, const CVizoPoint& c2, const CVizoPoint& e) {
    const double length = Dist(s, c1) + Dist(c1, c2) + Dist(c2, e);
    if (length > 1 && std::isfinite(length)) {
        // Bounded so that a huge coordinate cannot ask for billions of points.
        const int n = static_cast<int>(std::min(length, 100000.0));
        for (int k = 1; k < n; ++k) {
            const double t = k / length, u = 1 - t;
            const CVizoPoint p(u * u * u * s.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * e.x,
                               u * u * u * s.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * e.y);
            AppendUnique(points, VIZORoundPoint(p));
        }
    }
    AppendUnique(points, VIZORoundPoint(e));
}

}  // namespace

BOOL CVizoArcSegment::GetArcCenter(const CVizoPoint& start, CVizoPoint& center, double& rx, double& ry) const {
    rx = m_radius.cx;
    ry = m_radius.cy;
    if (rx <= 0 || ry <= 0) {
        rx = ry = 0;
        return FALSE;
    }
    // The endpoint-to-centre conversion of elliptical arcs (SVG 1.1, F.6.5).
    const double phi = m_dblRotationAngle * std::numbers::pi / 180.0;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx = (start.x - m_point.x) / 2, dy = (start.y - m_point.y) / 2;
    const double x1 = cosPhi * dx + sinPhi * dy;
    const double y1 = -sinPhi * dx + cosPhi * dy;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        const double grow = std::sqrt(lambda);
        rx *= grow;
        ry *= grow;
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    double coef = (den == 0 || num <= 0) ? 0 : std::sqrt(num / den);
    // In screen coordinates (y down) "clockwise" is SVG's positive sweep.
    if (static_cast<bool>(m_bIsLargeArc) == static_cast<bool>(m_bIsClockwise)) coef = -coef;
    const double cxp = coef * rx * y1 / ry;
    const double cyp = -coef * ry * x1 / rx;
    center.x = cosPhi * cxp - sinPhi * cyp + (start.x + m_point.x) / 2;
    center.y = sinPhi * cxp + cosPhi * cyp + (start.y + m_point.y) / 2;
    center.z = 0;
    return TRUE;
}

CVizoComplexGeometry::~CVizoComplexGeometry() {
    for (CObject* s : m_segments) delete s;
}

void CVizoComplexGeometry::Clear() {
    m_ptStart = CVizoPoint(-1, -1, 0);
    m_bIsClosed = TRUE;
    for (CObject* s : m_segments) delete s;
    m_segments.clear();
    ResetNative();
}

void CVizoComplexGeometry::CopyFrom(const CVizoComplexGeometry& o) {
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
    if (HasStartPoint())
        m_segments.push_back(new CVizoArcSegment(end, CVizoSize(std::max(rx, 0.0), std::max(ry, 0.0)), clockwise, largeArc, rotation));
}

void CVizoComplexGeometry::GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes) const {
    CVizoGeometry::GetPolygonPoints(points, figureSizes);
    if (!HasStartPoint()) return;
    CVizoPoint current = m_ptStart;
    points.push_back(VIZORoundPoint(current));
    for (const CObject* s : m_segments) {
        if (auto* line = dynamic_cast<const CVizoLineSegment*>(s)) {
            AppendUnique(points, VIZORoundPoint(line->m_point));
            current = line->m_point;
        } else if (auto* bezier = dynamic_cast<const CVizoBezierSegment*>(s)) {
            FlattenBezier(points, current, bezier->m_point1, bezier->m_point2, bezier->m_point3);
            current = bezier->m_point3;
        } else if (auto* arc = dynamic_cast<const CVizoArcSegment*>(s)) {
            CVizoPoint c;
            double rx, ry;
            if (arc->GetArcCenter(current, c, rx, ry)) {
                // Sample the arc by angle on the unrotated ellipse.
                const double phi = arc->m_dblRotationAngle * std::numbers::pi / 180.0;
                auto angleOf = [&](const CVizoPoint& p) {
                    const double x = (std::cos(phi) * (p.x - c.x) + std::sin(phi) * (p.y - c.y)) / rx;
                    const double y = (-std::sin(phi) * (p.x - c.x) + std::cos(phi) * (p.y - c.y)) / ry;
                    return std::atan2(y, x);
                };
                const double a0 = angleOf(current);
                double sweep = angleOf(arc->m_point) - a0;
                if (arc->m_bIsClockwise && sweep < 0) sweep += 2 * std::numbers::pi;
                if (!arc->m_bIsClockwise && sweep > 0) sweep -= 2 * std::numbers::pi;
                const int steps = 32;
                for (int k = 1; k < steps; ++k) {
                    const double a = a0 + sweep * k / steps;
                    const double ex = rx * std::cos(a), ey = ry * std::sin(a);
                    AppendUnique(points, VIZORoundPoint(CVizoPoint(c.x + std::cos(phi) * ex - std::sin(phi) * ey,
                                                                   c.y + std::sin(phi) * ex + std::cos(phi) * ey)));
                }
            }
            AppendUnique(points, VIZORoundPoint(arc->m_point));
            current = arc->m_point;
        }
    }
    figureSizes.push_back(static_cast<int>(points.size()));
}
