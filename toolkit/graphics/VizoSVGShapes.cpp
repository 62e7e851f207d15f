/*
 * Builds rectangles, ellipses, lines and polygons from XML attributes and derives bounds, outlines
 * and copies from the stored numbers. Each constructor runs CVizoSVGBase's first and then reads
 * its own lengths; the line and polygon constructors depend on that order, because they test
 * inherited marker ids before handing their end points to SetMarkerData. CreateGeometry makes a
 * new object at each call, while the polygon also keeps a lasting geometry and cached bounds as
 * members. CopyFrom copies the base part for any source and the shape's own fields only when the
 * source has the same type.
 */
#include "VizoSVGShapes.h"
#include "VizoComplexGeometry.h"
#include "VizoSVGValues.h"
#include "VizoXmlElement.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoSVGRect, CVizoSVGBase)
IMPLEMENT_DYNCREATE(CVizoSVGEllipse, CVizoSVGBase)
IMPLEMENT_DYNCREATE(CVizoSVGLine, CVizoSVGBase)
IMPLEMENT_DYNCREATE(CVizoSVGPolygon, CVizoSVGBase)

CVizoRect SVGOutlineBounds(const CVizoGeometry* geometry) {
    if (!geometry) return CVizoRect();
    std::vector<POINT> points;
    std::vector<int> sizes;
    geometry->GetPolygonPoints(points, sizes);
    if (points.empty()) return CVizoRect();
    // The box starts at the first point, not at zero, or the origin would always be inside it.
    // Points (10,20) and (30,5) give left 10, top 5, right 30, bottom 20.
    CVizoRect r(points[0].x, points[0].y, points[0].x, points[0].y);
    for (const POINT& p : points) {
        r.left = std::min<double>(r.left, p.x);
        r.right = std::max<double>(r.right, p.x);
        r.top = std::min<double>(r.top, p.y);
        r.bottom = std::max<double>(r.bottom, p.y);
    }
    return r;
}

// ---- rect ----------------------------------------------------------------------

CVizoSVGRect::CVizoSVGRect(CVizoSVGBase* parent, CVizoXmlElement& element) : CVizoSVGBase(parent, element, L"rect") {
    m_ptPosition.x = ReadLength(element, L"x", TRUE, FALSE, 0);
    m_ptPosition.y = ReadLength(element, L"y", FALSE, FALSE, 0);
    m_dblWidth = ReadLength(element, L"width", TRUE, TRUE, 0);
    m_dblHeight = ReadLength(element, L"height", FALSE, TRUE, 0);
    // Negative radii become 0 here, so the two tests below only have to tell zero from positive.
    m_dblRadiusX = std::max(0.0, SVGReadLengthAttribute(element, L"rx", 0));
    m_dblRadiusY = std::max(0.0, SVGReadLengthAttribute(element, L"ry", 0));
    // One radius alone stands for both: rx 5 without ry gives 5 by 5. An explicit 0 is treated
    // like a missing value.
    if (m_dblRadiusX > 0 && m_dblRadiusY == 0) m_dblRadiusY = m_dblRadiusX;
    if (m_dblRadiusY > 0 && m_dblRadiusX == 0) m_dblRadiusX = m_dblRadiusY;
}

CVizoRect CVizoSVGRect::GetBoundingRect() {
    return CVizoRect(m_ptPosition.x, m_ptPosition.y, m_ptPosition.x + m_dblWidth, m_ptPosition.y + m_dblHeight);
}

void CVizoSVGRect::CopyFrom(const CVizoSVGBase& source) {
    if (this == &source) return;
    CVizoSVGBase::CopyFrom(source);
    // A source of another type has already given its base part; the sizes here then stay as they
    // were. m_pOutline is left out because each draw remakes it.
    if (auto* s = dynamic_cast<const CVizoSVGRect*>(&source)) {
        m_dblWidth = s->m_dblWidth;
        m_dblHeight = s->m_dblHeight;
        m_dblRadiusX = s->m_dblRadiusX;
        m_dblRadiusY = s->m_dblRadiusY;
    }
}

CVizoGeometry* CVizoSVGRect::CreateGeometry() {
    const CVizoRect r = GetBoundingRect();
    if (m_dblRadiusX != 0 || m_dblRadiusY != 0) return new CVizoRoundedRectangleGeometry(CVizoRoundedRect(r, m_dblRadiusX, m_dblRadiusY));
    return new CVizoRectangleGeometry(r);
}

// ---- circle and ellipse -----------------------------------------------------------

CVizoSVGEllipse::CVizoSVGEllipse(CVizoSVGBase* parent, CVizoXmlElement& element) : CVizoSVGBase(parent, element) {
    m_ptPosition.x = ReadLength(element, L"cx", TRUE, FALSE, 0);
    m_ptPosition.y = ReadLength(element, L"cy", FALSE, FALSE, 0);
    // A circle has r only, an ellipse rx and ry only (one of them alone stands for both).
    if (element.GetName() == L"circle") {
        m_dblRadiusX = m_dblRadiusY = ReadLength(element, L"r", TRUE, TRUE, 0);
    } else {
        CString text;
        const BOOL hasX = SVGGetAttribute(element, L"rx", text), hasY = SVGGetAttribute(element, L"ry", text);
        // A missing radius reads the other's attribute but keeps the axis flag of its own
        // direction. With ry 4 alone both become 4; with neither, both fall back to 0.
        m_dblRadiusX = ReadLength(element, hasX ? L"rx" : L"ry", TRUE, TRUE, 0);
        m_dblRadiusY = ReadLength(element, hasY ? L"ry" : L"rx", FALSE, TRUE, 0);
    }
}

CVizoRect CVizoSVGEllipse::GetBoundingRect() {
    return CVizoRect(m_ptPosition.x - m_dblRadiusX, m_ptPosition.y - m_dblRadiusY, m_ptPosition.x + m_dblRadiusX,
                     m_ptPosition.y + m_dblRadiusY);
}

void CVizoSVGEllipse::CopyFrom(const CVizoSVGBase& source) {
    if (this == &source) return;
    CVizoSVGBase::CopyFrom(source);
    if (auto* s = dynamic_cast<const CVizoSVGEllipse*>(&source)) {
        m_dblRadiusX = s->m_dblRadiusX;
        m_dblRadiusY = s->m_dblRadiusY;
    }
}

CVizoGeometry* SVGEllipseOutline(const CVizoPoint& c, double rx, double ry) {
    // 4/3 tan(pi/8): the control distance of a quarter arc, as arcs in paths get.
    const double k = 0.55228474983079339;
    auto* g = new CVizoComplexGeometry(CVizoPoint(c.x + rx, c.y), TRUE);
    // For radius 10 around the origin this arc runs from (10,0) over the control points (10,5.52)
    // and (5.52,10) to (0,10). The next three mirror it, and the last one ends on the start point.
    g->AddBezier(CVizoPoint(c.x + rx, c.y + k * ry), CVizoPoint(c.x + k * rx, c.y + ry), CVizoPoint(c.x, c.y + ry));
    g->AddBezier(CVizoPoint(c.x - k * rx, c.y + ry), CVizoPoint(c.x - rx, c.y + k * ry), CVizoPoint(c.x - rx, c.y));
    g->AddBezier(CVizoPoint(c.x - rx, c.y - k * ry), CVizoPoint(c.x - k * rx, c.y - ry), CVizoPoint(c.x, c.y - ry));
    g->AddBezier(CVizoPoint(c.x + k * rx, c.y - ry), CVizoPoint(c.x + rx, c.y - k * ry), CVizoPoint(c.x + rx, c.y));
    return g;
}

CVizoGeometry* CVizoSVGEllipse::CreateGeometry() {
    return SVGEllipseOutline(m_ptPosition, m_dblRadiusX, m_dblRadiusY);
}

// ---- line --------------------------------------------------------------------------

CVizoSVGLine::CVizoSVGLine(CVizoSVGBase* parent, CVizoXmlElement& element) : CVizoSVGBase(parent, element, L"line") {
    m_ptPosition.x = ReadLength(element, L"x1", TRUE, FALSE, 0);
    m_ptPosition.y = ReadLength(element, L"y1", FALSE, FALSE, 0);
    m_ptEnd.x = ReadLength(element, L"x2", TRUE, FALSE, 0);
    m_ptEnd.y = ReadLength(element, L"y2", FALSE, FALSE, 0);
    // SetMarkerData takes the first two and the last two points of an outline. A line has just two
    // points, so the same pair serves both ends.
    if (!m_strMarkerStartId.IsEmpty() || !m_strMarkerEndId.IsEmpty()) SetMarkerData(m_ptPosition, m_ptEnd, m_ptPosition, m_ptEnd);
}

CVizoRect CVizoSVGLine::GetBoundingRect() { return CVizoRect(m_ptPosition.x, m_ptPosition.y, m_ptEnd.x, m_ptEnd.y); }

void CVizoSVGLine::CopyFrom(const CVizoSVGBase& source) {
    if (this == &source) return;
    CVizoSVGBase::CopyFrom(source);
    if (auto* s = dynamic_cast<const CVizoSVGLine*>(&source)) m_ptEnd = s->m_ptEnd;
}

// ---- polygon and polyline ------------------------------------------------------------

CVizoSVGPolygon::CVizoSVGPolygon(CVizoSVGBase* parent, CVizoXmlElement& element, BOOL closed) : CVizoSVGBase(parent, element) {
    const CString text = SVGGetAttributeString(element, L"points");
    CSVGTokenSpans tokens;
    // The tokens point into the buffer of text, so text must stay alive and unchanged until the
    // last point has been read.
    SVGSplitNumbers(text.GetString(), text.GetLength(), L",", tokens);
    CVizoPointsArray points;
    int i = 0;
    CVizoPoint pt;
    while (SVGReadPointToken(tokens, i, pt, FALSE)) points.Add(pt);
    // Reading stops at the first incomplete pair, so "0,0 10,0 10" yields two points and the lone
    // 10 is dropped.
    m_geometry.SetPoints(points, closed, FALSE);
    // A marker needs a neighbouring point at each end, and n - 2 would wrap around for fewer than
    // two points.
    if ((!m_strMarkerStartId.IsEmpty() || !m_strMarkerEndId.IsEmpty()) && points.size() >= 2) {
        const size_t n = points.size();
        SetMarkerData(points[0], points[1], points[n - 2], points[n - 1]);
    }
}

CVizoRect CVizoSVGPolygon::GetBoundingRect() {
    // A null rectangle doubles as the sign that nothing is cached yet. Code that changes
    // m_geometry later must also reset m_rectBounds, or the old bounds are returned.
    if (m_rectBounds.IsRectNull()) m_rectBounds = SVGOutlineBounds(&m_geometry);
    return m_rectBounds;
}

void CVizoSVGPolygon::CopyFrom(const CVizoSVGBase& source) {
    if (this == &source) return;
    CVizoSVGBase::CopyFrom(source);
    if (auto* s = dynamic_cast<const CVizoSVGPolygon*>(&source)) {
        m_geometry.Clear();
        m_geometry.SetPoints(s->m_geometry.GetPoints(), s->m_geometry.IsClosed(), s->m_geometry.IsCurve());
        // The cached bounds belong to the points just copied, so they can be taken over without
        // flattening the outline again.
        m_rectBounds = s->m_rectBounds;
    }
}

CVizoGeometry* CVizoSVGPolygon::CreateGeometry() {
    // The fill rule is fetched at each call and given to both the polygon and its group, so the
    // two agree. The caller gets the new group; m_geometry remains a member of this element.
    m_geometry.SetWinding(GetFillRule());
    auto* group = new CVizoGeometryGroup;
    group->SetWinding(GetFillRule());
    group->AddGeometry(&m_geometry);
    return group;
}
