#include "VizoGeometry.h"
#include "VizoDrawingHelpers.h"

IMPLEMENT_DYNAMIC(CVizoGeometry, CVizoGraphicsResource)
IMPLEMENT_DYNAMIC(CVizoRectangleGeometry, CVizoGeometry)
IMPLEMENT_DYNAMIC(CVizoRoundedRectangleGeometry, CVizoGeometry)
IMPLEMENT_DYNAMIC(CVizoEllipseGeometry, CVizoGeometry)
IMPLEMENT_DYNAMIC(CVizoPolygonGeometry, CVizoGeometry)
IMPLEMENT_DYNAMIC(CVizoGeometryGroup, CVizoGeometry)

POINT VIZORoundPoint(const CVizoPoint& pt) { return POINT{VIZORoundInt(pt.x), VIZORoundInt(pt.y)}; }

void CVizoGeometry::SetWinding(BOOL winding) {
    if (winding == m_bWinding) return;
    ResetNative();  // the native object was made with the old fill mode
    m_bWinding = winding;
}

void CVizoGeometry::GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes) const {
    points.clear();
    figureSizes.clear();
}

void CVizoRectangleGeometry::Scale(double sx, double sy, const CVizoPoint& o) {
    Destroy(TRUE);
    const double width = m_rect.right - m_rect.left, height = m_rect.bottom - m_rect.top;
    m_rect.left = (m_rect.left - o.x) * sx + o.x;
    m_rect.right = width * sx + m_rect.left;
    m_rect.top = (m_rect.top - o.y) * sy + o.y;
    m_rect.bottom = height * sy + m_rect.top;
}

void CVizoRectangleGeometry::GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes) const {
    CVizoGeometry::GetPolygonPoints(points, figureSizes);
    for (const CVizoPoint& p : {m_rect.TopLeft(), CVizoPoint(m_rect.right, m_rect.top), m_rect.BottomRight(), CVizoPoint(m_rect.left, m_rect.bottom)})
        points.push_back(VIZORoundPoint(p));
    figureSizes.push_back(4);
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
    m_ellipse.radiusX *= sx;
    m_ellipse.radiusY *= sy;
}

void CVizoPolygonGeometry::Scale(double sx, double sy, const CVizoPoint& o) {
    Destroy(TRUE);
    m_points.Scale(o, sx, sy, 1.0);
}

void CVizoPolygonGeometry::GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes) const {
    CVizoGeometry::GetPolygonPoints(points, figureSizes);
    for (const CVizoPoint& p : m_points) points.push_back(VIZORoundPoint(p));
    figureSizes.push_back(static_cast<int>(points.size()));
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

void CVizoGeometryGroup::GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes) const {
    CVizoGeometry::GetPolygonPoints(points, figureSizes);
    std::vector<POINT> memberPoints;
    std::vector<int> memberSizes;
    for (const CVizoGeometry* g : m_geometries) {
        g->GetPolygonPoints(memberPoints, memberSizes);
        points.insert(points.end(), memberPoints.begin(), memberPoints.end());
        figureSizes.insert(figureSizes.end(), memberSizes.begin(), memberSizes.end());
    }
}
