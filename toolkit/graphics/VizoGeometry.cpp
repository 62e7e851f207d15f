/*
 * Turns the simple geometries into integer outlines, scales them in place and computes spline
 * control points. Each GetPolygonPoints override first calls the base version to empty both
 * outputs, then appends rounded points; the single shapes close their figure through EndFigure,
 * while a group joins the finished figures of its members. Input that cannot give an outline
 * leaves both arrays empty. Changes to a shape's data go together with Destroy or ResetNative,
 * because the graphics manager may hold a native object built from the old values.
 */
#include "VizoGeometry.h"
#include "VizoDrawingHelpers.h"
#include "VizoGeometryFlatten.h"
#include "VizoGraphicsManager.h"
#include "DC.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_DYNAMIC(CVizoGeometry, CVizoGraphicsResource)
IMPLEMENT_DYNAMIC(CVizoRectangleGeometry, CVizoGeometry)
IMPLEMENT_DYNAMIC(CVizoRoundedRectangleGeometry, CVizoGeometry)
IMPLEMENT_DYNAMIC(CVizoEllipseGeometry, CVizoGeometry)
IMPLEMENT_DYNAMIC(CVizoPolygonGeometry, CVizoGeometry)
IMPLEMENT_DYNAMIC(CVizoGeometryGroup, CVizoGeometry)
IMPLEMENT_DYNAMIC(CVizoSplineGeometry, CVizoGeometry)

POINT VIZORoundPoint(const CVizoPoint& pt) { return POINT{VIZORoundInt(pt.x), VIZORoundInt(pt.y)}; }

void CVizoGeometry::SetWinding(BOOL winding) {
    if (winding == m_bWinding) return;
    ResetNative();  // the native object was made with the old fill mode
    m_bWinding = winding;
}

// Virtual calls made while this destructor runs still reach this class's DestroyNative; from the
// base destructor they no longer could.
CVizoGeometry::~CVizoGeometry() { Destroy(TRUE); }

BOOL CVizoGeometry::Destroy(BOOL bDetach) { return CVizoGraphicsResource::Destroy(bDetach); }

BOOL CVizoGeometry::DestroyNative(CVizoGraphicsManager& owner) { return owner.DestroyGeometry(*this); }

CVizoRect CVizoGeometry::GetBoundingRect() const { return m_pOwner ? m_pOwner->GetGeometryBoundingRect(*this) : CVizoRect(); }

void CVizoGeometry::GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes, BOOL, CDC*) const {
    points.clear();
    figureSizes.clear();
}

void CVizoGeometry::EndFigure(std::vector<POINT>& points, std::vector<int>& figureSizes, size_t first, BOOL bToDevice, CDC* pDC) {
    // A figure without points gets no size entry, so the sizes add up to the number of points.
    if (points.size() <= first) return;
    const int count = static_cast<int>(points.size() - first);
    // Converts in place and only from `first` on, so figures ended earlier are not converted
    // twice.
    if (bToDevice && pDC) pDC->LPtoDP(points.data() + first, count);
    figureSizes.push_back(count);
}

namespace {
// One NaN or infinity makes the whole sum non-finite, so a single test covers four sides.
bool FiniteRect(const CVizoRect& r) { return std::isfinite(r.left + r.right + r.top + r.bottom); }
}  // namespace

void CVizoRectangleGeometry::Scale(double sx, double sy, const CVizoPoint& o) {
    Destroy(TRUE);
    // Width and height are read before left and top move. With left 10, right 30, origin 0 and sx
    // 2, left becomes 20 and right 20 + 40 = 60.
    const double width = m_rect.right - m_rect.left, height = m_rect.bottom - m_rect.top;
    m_rect.left = (m_rect.left - o.x) * sx + o.x;
    m_rect.right = width * sx + m_rect.left;
    m_rect.top = (m_rect.top - o.y) * sy + o.y;
    m_rect.bottom = height * sy + m_rect.top;
}

// Rectangles, ellipses and rounded rectangles give their outline too, so that
// a group holding them keeps them in its region.
void CVizoRectangleGeometry::GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes, BOOL bToDevice, CDC* pDC) const {
    CVizoGeometry::GetPolygonPoints(points, figureSizes);
    if (!FiniteRect(m_rect) || m_rect.IsRectEmpty()) return;
    for (const CVizoPoint& p : {m_rect.TopLeft(), CVizoPoint(m_rect.right, m_rect.top), m_rect.BottomRight(), CVizoPoint(m_rect.left, m_rect.bottom)})
        points.push_back(VIZORoundPoint(p));
    EndFigure(points, figureSizes, 0, bToDevice, pDC);
}

void CVizoRoundedRectangleGeometry::GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes, BOOL bToDevice,
                                                     CDC* pDC) const {
    CVizoGeometry::GetPolygonPoints(points, figureSizes);
    const CVizoRect& r = m_rect.rect;
    if (!FiniteRect(r) || !std::isfinite(m_rect.radiusX + m_rect.radiusY) || r.IsRectEmpty()) return;
    // Radii are capped at half a side so that opposite corners cannot overlap: a 100 by 40 box
    // with radii 30 and 30 uses 30 and 20. The sign of a radius is ignored.
    const double rx = std::min(std::fabs(m_rect.radiusX), std::fabs(r.right - r.left) / 2);
    const double ry = std::min(std::fabs(m_rect.radiusY), std::fabs(r.bottom - r.top) / 2);
    constexpr double half = std::numbers::pi / 2;
    // Corners counter-clockwise on the screen from the top right.
    const CVizoPoint centres[4] = {{r.right - rx, r.top + ry}, {r.left + rx, r.top + ry}, {r.left + rx, r.bottom - ry}, {r.right - rx, r.bottom - ry}};
    // Corner q sweeps the quarter turn from q * 90 degrees. The sine is subtracted because y grows
    // downward, so q = 0 runs from (right, top + ry) to (right - rx, top). The straight sides need
    // no points of their own: they join one corner's end to the next corner's start.
    for (int q = 0; q < 4; ++q) {
        const double a0 = q * half, a1 = a0 + half;
        const CVizoPoint& c = centres[q];
        // VIZOFlattenEllipseArc gives only the points between the two angles, so both ends of the
        // quarter are added here.
        points.push_back(VIZORoundPoint(CVizoPoint(c.x + rx * std::cos(a0), c.y - ry * std::sin(a0))));
        VIZOFlattenEllipseArc(points, c, rx, ry, a0, a1);
        points.push_back(VIZORoundPoint(CVizoPoint(c.x + rx * std::cos(a1), c.y - ry * std::sin(a1))));
    }
    EndFigure(points, figureSizes, 0, bToDevice, pDC);
}

void CVizoEllipseGeometry::GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes, BOOL bToDevice, CDC* pDC) const {
    CVizoGeometry::GetPolygonPoints(points, figureSizes);
    const CVizoEllipse& e = m_ellipse;
    if (!VIZOIsFinite(e.point) || !std::isfinite(e.radiusX + e.radiusY) || e.radiusX <= 0 || e.radiusY <= 0) return;
    // The rightmost point is angle 0, which the flattening leaves out. It is not repeated at the
    // end, so the figure closes implicitly.
    points.push_back(VIZORoundPoint(CVizoPoint(e.point.x + e.radiusX, e.point.y)));
    VIZOFlattenEllipseArc(points, e.point, e.radiusX, e.radiusY, 0, 2 * std::numbers::pi);
    EndFigure(points, figureSizes, 0, bToDevice, pDC);
}

BOOL CVizoRoundedRectangleGeometry::IsEmpty() const {
    return m_rect.rect.Width() == 0 || m_rect.rect.Height() == 0 || m_rect.radiusX == 0 || m_rect.radiusY == 0;
}

void CVizoRoundedRectangleGeometry::Scale(double sx, double sy, const CVizoPoint& o) {
    Destroy(TRUE);
    CVizoRect& r = m_rect.rect;
    const double width = r.right - r.left, height = r.bottom - r.top;
    r.left = (r.left - o.x) * sx + o.x;
    r.right = width * sx + r.left;
    r.top = (r.top - o.y) * sy + o.y;
    r.bottom = height * sy + r.top;
    m_rect.radiusX *= sx;
    m_rect.radiusY *= sy;
}

void CVizoEllipseGeometry::Scale(double sx, double sy, const CVizoPoint& o) {
    Destroy(TRUE);
    m_ellipse.point.x = (m_ellipse.point.x - o.x) * sx + o.x;
    m_ellipse.point.y = (m_ellipse.point.y - o.y) * sy + o.y;
    // Only the centre moves relative to the origin; radii are lengths and take just the factor.
    m_ellipse.radiusX *= sx;
    m_ellipse.radiusY *= sy;
}

void CVizoPolygonGeometry::Scale(double sx, double sy, const CVizoPoint& o) {
    Destroy(TRUE);
    m_points.Scale(o, sx, sy, 1.0);
}

void CVizoPolygonGeometry::GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes, BOOL bToDevice, CDC* pDC) const {
    CVizoGeometry::GetPolygonPoints(points, figureSizes);
    // An open polygon encloses no area, so it gives no outline.
    if (!m_bClosed || m_points.empty()) return;
    for (const CVizoPoint& p : m_points) {
        if (!VIZOIsFinite(p)) {
            // One bad vertex drops the whole outline; figureSizes is still empty because EndFigure
            // has not run.
            points.clear();
            return;
        }
        points.push_back(VIZORoundPoint(p));
    }
    EndFigure(points, figureSizes, 0, bToDevice, pDC);
}

void CVizoPolygonGeometry::Clear() {
    m_bClosed = TRUE;
    m_bCurve = FALSE;
    m_points.RemoveAll();
    ResetNative();
}

void CVizoPolygonGeometry::SetPoints(const CVizoPointsArray& points, BOOL closed, BOOL curve) {
    ResetNative();
    m_points = points;
    m_bClosed = closed;
    m_bCurve = curve;
}

void CVizoGeometryGroup::GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes, BOOL bToDevice, CDC* pDC) const {
    CVizoGeometry::GetPolygonPoints(points, figureSizes);
    // Members clear the arrays they are given, so each one writes to scratch arrays that are then
    // appended. Points and sizes stay in the same member order, and device conversion has already
    // been done by the member.
    std::vector<POINT> memberPoints;
    std::vector<int> memberSizes;
    for (const CVizoGeometry* g : m_geometries) {
        if (!g) continue;
        g->GetPolygonPoints(memberPoints, memberSizes, bToDevice, pDC);
        if (memberPoints.empty()) continue;
        points.insert(points.end(), memberPoints.begin(), memberPoints.end());
        figureSizes.insert(figureSizes.end(), memberSizes.begin(), memberSizes.end());
    }
}

void CVizoSplineGeometry::Scale(double sx, double sy, const CVizoPoint& o) {
    Destroy(TRUE);
    m_points.Scale(o, sx, sy, 1.0);
}

void CVizoSplineGeometry::Clear() {
    m_bClosed = TRUE;
    m_points.RemoveAll();
    ResetNative();
}

void CVizoSplineGeometry::GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes, BOOL bToDevice, CDC* pDC) const {
    CVizoGeometry::GetPolygonPoints(points, figureSizes);
    // Neighbouring segments share an end point: 4 control points make one segment, 7 make two. An
    // empty array gives -1 / 3, which truncates to 0.
    const int segments = (static_cast<int>(m_points.GetSize()) - 1) / 3;
    if (!m_bClosed || segments < 1) return;
    for (int i = 0; i < segments; ++i) {
        if (!VIZOFlattenBezier(points, m_points[3 * i], m_points[3 * i + 1], m_points[3 * i + 2], m_points[3 * i + 3])) {
            // A failed segment may already have appended its start, and earlier segments their
            // points, so everything is dropped.
            points.clear();
            return;
        }
    }
    EndFigure(points, figureSizes, 0, bToDevice, pDC);
}

void CVizoSplineGeometry::SetPoints(const CVizoPointsArray& pts, int kind, BOOL closed, double t, double b, double c) {
    // Clear sets m_bClosed to TRUE, so the argument is stored after it. Clear also empties
    // m_points, so `pts` must not be this object's own array. Fewer than three points leave the
    // spline empty.
    Clear();
    m_bClosed = closed;
    const int n = static_cast<int>(pts.GetSize());
    if (n < 3) return;
    auto len = [](const CVizoPoint& p, const CVizoPoint& q) {
        const double l = std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z));
        // The lengths l0 and l2 are divisors below; coincident points count as length 1 to keep
        // the ratio finite, and their zero difference then adds nothing.
        return l <= 1.0 / (1 << 23) ? 1.0 : l;
    };
    auto add = [](const CVizoPoint& p, const CVizoPoint& q, double k) { return CVizoPoint(p.x + q.x * k, p.y + q.y * k, p.z + q.z * k); };
    auto sub = [](const CVizoPoint& p, const CVizoPoint& q) { return CVizoPoint(p.x - q.x, p.y - q.y, p.z - q.z); };
    t = std::clamp(t, -1.0, 1.0);
    b = std::clamp(b, -1.0, 1.0);
    c = std::clamp(c, -1.0, 1.0);
    m_points.Add(pts[0]);
    for (int i = 0; i <= n - 2; ++i) {
        // Neighbours before and after the segment. An open curve reuses its own end point there. A
        // closed one wraps to n - 2 and 1, skipping the ends, since it is expected to repeat its
        // first point as the last: no segment is added to join them. With n = 5, segment 0 looks
        // back to point 3 and segment 3 ahead to point 1.
        const int p = i == 0 ? (closed ? n - 2 : 0) : i - 1;
        const int q = i + 2 == n ? (closed ? 1 : n - 1) : i + 2;
        const CVizoPoint &Pp = pts[p], &Pi = pts[i], &Pn = pts[i + 1], &Pq = pts[q];
        CVizoPoint c1, c2;
        if (kind != 0) {
            const double l = len(Pn, Pi), l0 = len(Pi, Pp), l2 = len(Pn, Pq);
            // The neighbouring chord is rescaled to this segment's length, so uneven spacing does
            // not distort the tangent. For x values 0, 3, 9 the segment from 3 to 9 has l / l0 = 2
            // and c1 = 3 + (6 + 3 * 2) / 6 = 5, a third of the way.
            c1 = add(Pi, add(sub(Pn, Pi), sub(Pi, Pp), l / l0), 1.0 / 6);
            c2 = add(Pn, add(sub(Pn, Pi), sub(Pq, Pn), l / l2), -1.0 / 6);
        } else {
            // Tension 1 makes k zero, which puts both controls on the end points and the segment
            // straight. With all three parameters 0, c1 is Pi + (Pn - Pp) / 6: for (0, 0), (6, 0),
            // (6, 6) the second segment gets c1 = (7, 1).
            const double k = (1 - t) / 6;
            c1 = add(Pi, add(CVizoPoint(0, 0, 0), add(add(CVizoPoint(0, 0, 0), sub(Pn, Pi), (1 - c) * (1 - b)), sub(Pi, Pp), (1 + c) * (1 + b)), 1), k);
            c2 = add(Pn, add(add(CVizoPoint(0, 0, 0), sub(Pq, Pn), (1 + c) * (1 - b)), sub(Pn, Pi), (1 - c) * (1 + b)), -k);
        }
        m_points.Add(c1);
        m_points.Add(c2);
        m_points.Add(Pn);
    }
}
