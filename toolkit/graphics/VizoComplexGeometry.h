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
    // Centre of the arc from `start` to the end point; radii too small for the
    // chord are grown. FALSE (and zero radii) when a radius is not positive.
    BOOL GetArcCenter(const CVizoPoint& start, CVizoPoint& center, double& rx, double& ry) const;

    CVizoPoint m_point;
    CVizoSize m_radius;
    BOOL m_bIsClockwise;
    BOOL m_bIsLargeArc;
    double m_dblRotationAngle;
};

class CVizoComplexGeometry : public CVizoGeometry {
    DECLARE_DYNAMIC(CVizoComplexGeometry)
public:
    CVizoComplexGeometry() = default;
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
    void AddArc(const CVizoPoint& end, double rx, double ry, BOOL clockwise, BOOL largeArc, double rotation);
    const std::vector<CObject*>& GetSegments() const { return m_segments; }

    void GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes) const override;

private:
    CVizoPoint m_ptStart{-1, -1, 0};
    std::vector<CObject*> m_segments;  // owned
    BOOL m_bIsClosed = TRUE;
};
