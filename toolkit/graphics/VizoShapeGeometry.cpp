/*
 * Builds the outlines of regular polygons and stars as line segments around a centre. Segments are
 * made on demand and kept; a setter that changes a value drops them through ResetNative, and the
 * next BuildSegments makes them anew. Polygons and stars share BuildShape, which places corners on
 * an ellipse, adds inner corners for stars, and finally turns the result. GetPathPoints flattens
 * the segments into a list of points.
 */
#include "VizoComplexGeometry.h"
#include "VizoGeometryMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_DYNAMIC(CVizoShapeGeometry, CVizoComplexGeometry)
IMPLEMENT_DYNAMIC(CVizoShapePolygonGeometry, CVizoShapeGeometry)
IMPLEMENT_DYNAMIC(CVizoShapeStarGeometry, CVizoShapePolygonGeometry)

BOOL CVizoShapeGeometry::GetPathPoints(CVizoPointsArray& points) const {
    points.RemoveAll();
    BuildSegments();
    if (m_segments.empty()) return FALSE;
    points.Add(m_ptStart);
    for (const CObject* s : m_segments) {
        if (auto* line = dynamic_cast<const CVizoLineSegment*>(s)) {
            // A line adds one point and a curve three, with nothing in the list to tell them
            // apart. An open triangle gives four points, the start being repeated at the end.
            points.Add(line->m_point);
        } else if (auto* bezier = dynamic_cast<const CVizoBezierSegment*>(s)) {
            points.Add(bezier->m_point1);
            points.Add(bezier->m_point2);
            points.Add(bezier->m_point3);
        } else {
            // An unknown segment type discards the whole list, so callers get FALSE and not a
            // partial outline.
            points.RemoveAll();
            break;
        }
    }
    return !points.empty();
}

void CVizoShapeGeometry::ResetNative() {
    CVizoComplexGeometry::ResetNative();
    // BuildShape returns at once while segments exist, so without this a changed shape would keep
    // its old outline.
    DeleteSegments();
    m_ptStart = CVizoPoint(-1, -1, 0);
}

void CVizoShapeGeometry::Reset() {
    Clear();
    m_ptCenter = CVizoPoint(0, 0, 0);
    m_szRadius = CVizoSize(0, 0);
    m_dblAngle = 0;
}

void CVizoShapeGeometry::SetCenter(const CVizoPoint& pt) {
    if (pt == m_ptCenter) return;
    m_ptCenter = pt;
    ResetNative();
}

void CVizoShapeGeometry::SetRadius(const CVizoSize& radius) {
    if (radius == m_szRadius) return;
    m_szRadius = radius;
    ResetNative();
}

void CVizoShapeGeometry::SetAngle(double angle) {
    // Normalised before the comparison, so an angle that comes to the same value keeps the built
    // segments.
    angle = VIZONormalizeAngle(angle);
    if (angle == m_dblAngle) return;
    m_dblAngle = angle;
    ResetNative();
}

CVizoShapePolygonGeometry::CVizoShapePolygonGeometry(const CVizoPoint& center, const CVizoSize& radius, int sides, double startAngle) {
    m_ptCenter = center;
    m_szRadius = radius;
    m_nSides = std::max(sides, 3);
    m_dblStartAngle = startAngle;
}

void CVizoShapePolygonGeometry::Reset() {
    CVizoShapeGeometry::Reset();
    m_nSides = 3;
    m_dblStartAngle = 0;
    m_nStarMode = 0;
    m_dblInnerRadiusOffset = 0;
    m_dblInnerAngleOffset = 0;
}

void CVizoShapePolygonGeometry::SetSides(int sides) {
    sides = std::max(sides, 3);
    if (sides == m_nSides) return;
    m_nSides = sides;
    ResetNative();
}

void CVizoShapePolygonGeometry::SetStartAngle(double angle) {
    // The angle is stored as given, since BuildShape uses it only inside sines and cosines.
    if (angle == m_dblStartAngle) return;
    m_dblStartAngle = angle;
    ResetNative();
}

// Mode 0 is a plain polygon and ignores both offsets. Mode 1 measures the inner radius from the
// middle of an outer edge, and other modes from the outer radius. The radius offset is a
// percentage: -50 halves the inner radius and 0 leaves it whole.
void CVizoShapePolygonGeometry::SetStarParams(int mode, double innerRadiusOffset, double innerAngleOffset) {
    innerAngleOffset = VIZONormalizeAngle(innerAngleOffset);
    if (mode == m_nStarMode && innerRadiusOffset == m_dblInnerRadiusOffset && innerAngleOffset == m_dblInnerAngleOffset) return;
    m_nStarMode = mode;
    m_dblInnerRadiusOffset = innerRadiusOffset;
    m_dblInnerAngleOffset = innerAngleOffset;
    ResetNative();
}

BOOL CVizoShapePolygonGeometry::BuildSegments() const { return BuildShape(m_nStarMode, m_dblInnerRadiusOffset, m_dblInnerAngleOffset); }

BOOL CVizoShapePolygonGeometry::BuildShape(int mode, double innerOffset, double innerAngleOffset) const {
    if (!m_segments.empty()) return TRUE;
    const double cx = m_ptCenter.x, cy = m_ptCenter.y, rx = m_szRadius.cx, ry = m_szRadius.cy;
    // One NaN or infinite input makes the sum non-finite, so a single test covers them all. No
    // segments are made, and GetPathPoints then returns FALSE.
    if (!std::isfinite(cx + cy + rx + ry + m_dblStartAngle + m_dblAngle + innerOffset + innerAngleOffset)) return FALSE;
    const int n = std::max(m_nSides, 3);
    const double step = 2 * std::numbers::pi / n;
    // At start angle 0, an odd count puts the first corner at (cx, cy - ry) and an even count at
    // (cx + rx, cy).
    double theta = n % 2 ? 2 * std::numbers::pi - (m_dblStartAngle - 90) * std::numbers::pi / 180
                         : 2 * std::numbers::pi - m_dblStartAngle * std::numbers::pi / 180;
    auto* self = const_cast<CVizoShapePolygonGeometry*>(this);
    auto outer = [&](double a) { return CVizoPoint(cx + rx * std::cos(a), cy - ry * std::sin(a), 0); };
    self->m_ptStart = outer(theta);
    if (mode == 0) {
        // The start point is already the first corner, so n corners need only n - 1 lines here.
        for (int k = 1; k < n; ++k) {
            theta += step;
            self->AddLine(outer(theta));
        }
    } else {
        // Inner corners lie half a step past their outer corner: 36 degrees for five sides, less
        // the inner angle offset.
        double phi = theta + step / 2 - innerAngleOffset * std::numbers::pi / 180;
        double rxi = rx * (innerOffset / 100 + 1), ryi = ry * (innerOffset / 100 + 1);
        if (mode == 1) {
            // Measure the inner radius from the middle of an outer edge.
            const double divisor = std::hypot(std::cos(step / 2) * rx, std::sin(step / 2) * ry);
            if (divisor > 1.0 / (1 << 23)) {
                // For four sides and both radii 100, the divisor is 100 and k is about 0.707, the
                // distance to an edge's middle over the radius. An offset of -50 then gives an
                // inner radius of about 35.4, while 0 would put the inner corners on the polygon's
                // edges. The test above avoids dividing by almost nothing when the radii vanish.
                const double k = std::hypot((std::cos(step) + 1) * rx / 2, std::sin(step) * ry / 2) / divisor;
                rxi *= k;
                ryi *= k;
            }
        }
        auto inner = [&](double a) { return CVizoPoint(cx + rxi * std::cos(a), cy - ryi * std::sin(a), 0); };
        self->AddLine(inner(phi));
        for (int k = 1; k < n; ++k) {
            theta += step;
            phi += step;
            self->AddLine(outer(theta));
            self->AddLine(inner(phi));
        }
    }
    if (m_segments.empty()) return FALSE;
    // Added before the turn below, so that this copy of the start corner is turned once, along
    // with the others.
    if (!m_bIsClosed) self->AddLine(m_ptStart);
    // This turns the finished shape about its centre, axes included, whereas the start angle only
    // slides corners along the unturned ellipse. The early return at the top keeps existing
    // segments from being turned twice.
    if (m_dblAngle != 0) {
        const double a = m_dblAngle * std::numbers::pi / 180;
        self->m_ptStart.Rotate(a, cx, cy);
        for (CObject* s : m_segments) {
            if (auto* line = dynamic_cast<CVizoLineSegment*>(s)) {
                line->m_point.Rotate(a, cx, cy);
            } else if (auto* bezier = dynamic_cast<CVizoBezierSegment*>(s)) {
                bezier->m_point1.Rotate(a, cx, cy);
                bezier->m_point2.Rotate(a, cx, cy);
                bezier->m_point3.Rotate(a, cx, cy);
            }
        }
    }
    return TRUE;
}

CVizoShapeStarGeometry::CVizoShapeStarGeometry(const CVizoPoint& center, const CVizoSize& radius, int sides, double innerRadius) {
    // Sets the star defaults first; the arguments must follow, or Reset would wipe them.
    Reset();
    m_ptCenter = center;
    m_szRadius = radius;
    m_nSides = std::max(sides, 3);
    SetInnerRadius(innerRadius);
}

void CVizoShapeStarGeometry::Reset() {
    CVizoShapePolygonGeometry::Reset();
    m_dblInnerRadius = 50.0;
    SetStarParams(1, -50.0, 0);
}

void CVizoShapeStarGeometry::SetInnerRadius(double percent) {
    // The percentage is how far the inner corners are drawn in: 80 leaves a factor of 0.2. The
    // limits keep that factor between 0.01 and 0.99, so the inner corners neither meet at the
    // centre nor reach the edge.
    percent = std::clamp(percent, 1.0, 99.0);
    if (percent == m_dblInnerRadius) return;
    m_dblInnerRadius = percent;
    ResetNative();
}

BOOL CVizoShapeStarGeometry::BuildSegments() const {
    auto* self = const_cast<CVizoShapeStarGeometry*>(this);
    // The inherited star fields are rewritten from m_dblInnerRadius at each call, so values given
    // through SetStarParams don't shape a star.
    self->m_nStarMode = 1;
    self->m_dblInnerRadiusOffset = -m_dblInnerRadius;
    self->m_dblInnerAngleOffset = 0;
    return BuildShape(1, -m_dblInnerRadius, 0);
}
