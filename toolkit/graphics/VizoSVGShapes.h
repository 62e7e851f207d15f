// The basic shapes of an SVG document: rectangles, circles and ellipses,
// lines, polygons and polylines (paths are in VizoSVGPath.h).
#pragma once

#include "VizoGeometry.h"
#include "VizoSVGBase.h"
#include "VizoSVGPath.h"

#include <memory>

class CVizoSVGRect : public CVizoSVGBase {
    DECLARE_DYNCREATE(CVizoSVGRect)
public:
    CVizoSVGRect() { m_strTypeName = L"rect"; }
    CVizoSVGRect(CVizoSVGBase* parent, CVizoXmlElement& element);

    CVizoRect GetBoundingRect() override;
    BOOL OnDraw(CVizoGraphicsManager* pGM) override;
    void CopyFrom(const CVizoSVGBase& source) override;
    CVizoGeometry* CreateGeometry() override;

    double m_dblWidth = 0;
    double m_dblHeight = 0;
    double m_dblRadiusX = 0;
    double m_dblRadiusY = 0;
    // The outline the stroke was last drawn along (remade at each draw).
    std::unique_ptr<CVizoGeometry> m_pOutline;
};

class CVizoSVGEllipse : public CVizoSVGBase {
    DECLARE_DYNCREATE(CVizoSVGEllipse)
public:
    CVizoSVGEllipse() = default;
    // "circle" (r) and "ellipse" (rx and ry).
    CVizoSVGEllipse(CVizoSVGBase* parent, CVizoXmlElement& element);

    CVizoRect GetBoundingRect() override;
    BOOL OnDraw(CVizoGraphicsManager* pGM) override;
    void CopyFrom(const CVizoSVGBase& source) override;
    CVizoGeometry* CreateGeometry() override;

    double m_dblRadiusX = 0;
    double m_dblRadiusY = 0;
    // The outline last drawn (remade at each draw).
    std::unique_ptr<CVizoGeometry> m_pOutline;
};

class CVizoSVGLine : public CVizoSVGBase {
    DECLARE_DYNCREATE(CVizoSVGLine)
public:
    CVizoSVGLine() { m_strTypeName = L"line"; }
    CVizoSVGLine(CVizoSVGBase* parent, CVizoXmlElement& element);

    // The two points as given, not ordered.
    CVizoRect GetBoundingRect() override;
    BOOL OnDraw(CVizoGraphicsManager* pGM) override;
    void CopyFrom(const CVizoSVGBase& source) override;

    CVizoPoint m_ptEnd;
};

class CVizoSVGPolygon : public CVizoSVGBase {
    DECLARE_DYNCREATE(CVizoSVGPolygon)
public:
    CVizoSVGPolygon() = default;
    CVizoSVGPolygon(CVizoSVGBase* parent, CVizoXmlElement& element, BOOL closed);

    CVizoRect GetBoundingRect() override;
    BOOL OnDraw(CVizoGraphicsManager* pGM) override;
    void CopyFrom(const CVizoSVGBase& source) override;
    CVizoGeometry* CreateGeometry() override;
    CVizoGeometry* GetGeometry() override { return &m_geometry; }

    CVizoPolygonGeometry m_geometry;
    CVizoRect m_rectBounds;
};

// Bounds of a geometry's flattened outline; an all-zero rectangle for none.
CVizoRect SVGOutlineBounds(const CVizoGeometry* geometry);
// An ellipse as a path draws it: four quarter arcs as Béziers from
// (cx + rx, cy), turning towards +y. A new geometry the caller owns.
CVizoGeometry* SVGEllipseOutline(const CVizoPoint& centre, double rx, double ry);
