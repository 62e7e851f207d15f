// A path: a start point and a chain of line, Bezier and arc segments.
#pragma once

#include "VizoGeometry.h"
#include "VizoSize.h"

#include <memory>
#include <vector>

class CVizoLineSegment : public CObject {
    DECLARE_DYNAMIC(CVizoLineSegment)
public:
    explicit CVizoLineSegment(const CVizoPoint& end = CVizoPoint()) : m_point(end) {}
    CVizoPoint m_point;
};

class CVizoBezierSegment : public CObject {
    DECLARE_DYNAMIC(CVizoBezierSegment)
public:
    CVizoBezierSegment(const CVizoPoint& c1, const CVizoPoint& c2, const CVizoPoint& end) : m_point1(c1), m_point2(c2), m_point3(end) {}
    CVizoPoint m_point1;
    CVizoPoint m_point2;
    CVizoPoint m_point3;
};

class CVizoArcSegment : public CObject {
    DECLARE_DYNAMIC(CVizoArcSegment)
public:
    CVizoArcSegment(const CVizoPoint& end, const CVizoSize& radius, BOOL clockwise, BOOL largeArc, double rotation)
        : m_point(end), m_radius(radius), m_bIsClockwise(clockwise), m_bIsLargeArc(largeArc), m_dblRotationAngle(rotation) {}
    CVizoArcSegment* Clone() const { return new CVizoArcSegment(*this); }
    // Centre of the arc from `start` to the end point, seen in the ellipse's
    // frame; radii too small for the chord are grown (and the large-arc flag
    // out cleared). FALSE, with zero radii and centre (0, 0, 0), when a radius
    // is not positive or the input is not finite.
    BOOL GetArcCenter(const CVizoPoint& start, CVizoPoint& center, BOOL& bIsLargeArc, double& rx, double& ry) const;

    CVizoPoint m_point;
    CVizoSize m_radius;
    BOOL m_bIsClockwise;
    BOOL m_bIsLargeArc;
    double m_dblRotationAngle;
};

class CVizoComplexGeometry : public CVizoGeometry {
    DECLARE_DYNAMIC(CVizoComplexGeometry)
public:
    explicit CVizoComplexGeometry(const CVizoPoint& start = CVizoPoint(-1, -1, 0), BOOL closed = TRUE)
        : m_ptStart(start), m_bIsClosed(closed) {}
    ~CVizoComplexGeometry() override;
    CVizoComplexGeometry(const CVizoComplexGeometry&) = delete;
    CVizoComplexGeometry& operator=(const CVizoComplexGeometry&) = delete;

    BOOL IsEmpty() const override { return m_segments.empty() && m_pNative == nullptr; }
    virtual BOOL IsPathEmpty() const { return m_segments.empty(); }
    void Clear();
    void CopyFrom(const CVizoComplexGeometry& other);

    // (-1, -1) is "no start point": segments are dropped until one is set.
    BOOL HasStartPoint() const { return !(m_ptStart.x == -1 && m_ptStart.y == -1 && m_ptStart.z == 0); }
    void SetStart(const CVizoPoint& pt) { m_ptStart = pt; }
    const CVizoPoint& GetStart() const { return m_ptStart; }
    void SetClosed(BOOL closed) { m_bIsClosed = closed; }
    BOOL IsClosed() const { return m_bIsClosed; }

    void AddLine(const CVizoPoint& pt);
    void AddBezier(const CVizoPoint& c1, const CVizoPoint& c2, const CVizoPoint& end);
    void AddArc(const CVizoPoint& end, double rx, double ry, BOOL clockwise, BOOL largeArc, double rotation = 0.0);
    void AddArc(const CVizoPoint& end, const CVizoSize& radius, BOOL clockwise, BOOL largeArc, double rotation = 0.0) {
        AddArc(end, radius.cx, radius.cy, clockwise, largeArc, rotation);
    }
    // Lines through the points, or with bCurve Bezier triples (the first point
    // starts the path when it has no start yet).
    void AddPoints(const CVizoPointsArray& points, BOOL bCurve = FALSE);
    const std::vector<CObject*>& GetSegments() const { return m_segments; }

    void GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes, BOOL bToDevice = FALSE,
                          CDC* pDC = nullptr) const override;

protected:
    void DeleteSegments() const;

    CVizoPoint m_ptStart{-1, -1, 0};
    // Owned. Mutable: shape geometries build them from their parameters on first use.
    mutable std::vector<CObject*> m_segments;
    BOOL m_bIsClosed = TRUE;
};

// A complex geometry whose segments are built from a shape's parameters
// (BuildSegments, which the back ends call before they use the segments).
class CVizoShapeGeometry : public CVizoComplexGeometry {
    DECLARE_DYNAMIC(CVizoShapeGeometry)
public:
    CVizoShapeGeometry() = default;

    // Builds the segments when there are none; FALSE when nothing could be built.
    virtual BOOL BuildSegments() const { return !m_segments.empty(); }
    // Start point, line ends, Bezier controls and ends; an arc ends the walk
    // with an empty array. TRUE when points were produced.
    virtual BOOL GetPathPoints(CVizoPointsArray& points) const;

    // Builds first: a shape is empty only when its parameters give nothing.
    BOOL IsEmpty() const override { BuildSegments(); return CVizoComplexGeometry::IsEmpty(); }
    BOOL IsPathEmpty() const override { BuildSegments(); return m_segments.empty(); }
    // Also drops the built segments, so the shape is rebuilt on next use.
    void ResetNative() override;
    virtual void Reset();
    void SetCenter(const CVizoPoint& pt);
    void SetRadius(const CVizoSize& radius);
    void SetAngle(double angle);
    const CVizoPoint& GetCenter() const { return m_ptCenter; }
    const CVizoSize& GetRadius() const { return m_szRadius; }
    double GetAngle() const { return m_dblAngle; }

    void GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes, BOOL bToDevice = FALSE,
                          CDC* pDC = nullptr) const override {
        BuildSegments();
        CVizoComplexGeometry::GetPolygonPoints(points, figureSizes, bToDevice, pDC);
    }

protected:
    CVizoPoint m_ptCenter;
    CVizoSize m_szRadius;
    double m_dblAngle = 0.0;  // degrees, 0..360
};

// A regular polygon, or a star when the star mode is set.
class CVizoShapePolygonGeometry : public CVizoShapeGeometry {
    DECLARE_DYNAMIC(CVizoShapePolygonGeometry)
public:
    CVizoShapePolygonGeometry() = default;
    CVizoShapePolygonGeometry(const CVizoPoint& center, const CVizoSize& radius, int sides, double startAngle = 0.0);

    BOOL BuildSegments() const override;
    void Reset() override;
    void SetSides(int sides);
    void SetStartAngle(double angle);
    void SetStarParams(int mode, double innerRadiusOffset, double innerAngleOffset);
    int GetSides() const { return m_nSides; }
    double GetStartAngle() const { return m_dblStartAngle; }
    int GetStarMode() const { return m_nStarMode; }
    double GetInnerRadiusOffset() const { return m_dblInnerRadiusOffset; }
    double GetInnerAngleOffset() const { return m_dblInnerAngleOffset; }

protected:
    BOOL BuildShape(int starMode, double innerOffset, double innerAngleOffset) const;

    int m_nSides = 3;
    double m_dblStartAngle = 0.0;
    int m_nStarMode = 0;
    double m_dblInnerRadiusOffset = 0.0;  // percent
    double m_dblInnerAngleOffset = 0.0;   // degrees
};

class CVizoShapeStarGeometry : public CVizoShapePolygonGeometry {
    DECLARE_DYNAMIC(CVizoShapeStarGeometry)
public:
    CVizoShapeStarGeometry() { Reset(); }
    CVizoShapeStarGeometry(const CVizoPoint& center, const CVizoSize& radius, int sides, double innerRadius = 50.0);

    BOOL BuildSegments() const override;
    void Reset() override;
    // Percent of the outer radius, 1..99.
    void SetInnerRadius(double percent);
    double GetInnerRadius() const { return m_dblInnerRadius; }

private:
    double m_dblInnerRadius = 50.0;
};
