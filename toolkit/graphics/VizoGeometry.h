// Geometries: outlines that a graphics manager draws, fills and clips to.
// The simple kinds live here; paths are in VizoComplexGeometry.h.
#pragma once

#include "VizoEllipse.h"
#include "VizoGraphicsResource.h"
#include "VizoPointsArray.h"
#include "VizoRect.h"
#include "VizoRoundedRect.h"
#include "VizoTransformMatrix.h"

#include <vector>

class CVizoGeometry : public CVizoGraphicsResource {
    DECLARE_DYNAMIC(CVizoGeometry)
public:
    CVizoGeometry() = default;

    BOOL IsWinding() const { return m_bWinding; }
    void SetWinding(BOOL winding);
    const CVizoTransformMatrix& GetTransform() const { return m_transform; }
    void SetTransform(const CVizoTransformMatrix& transform) { m_transform = transform; }

    virtual void Scale(double sx, double sy, const CVizoPoint& origin) {}
    // Integer outline points, one count per figure (curves flattened);
    // the base kind has no polygon form.
    virtual void GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes) const;

protected:
    BOOL m_bWinding = 1;
    CVizoTransformMatrix m_transform;
};

class CVizoRectangleGeometry : public CVizoGeometry {
    DECLARE_DYNAMIC(CVizoRectangleGeometry)
public:
    explicit CVizoRectangleGeometry(const CVizoRect& rect = CVizoRect()) : m_rect(rect) {}
    BOOL IsEmpty() const override { return m_rect.IsRectNull() && m_pNative == nullptr; }
    void Scale(double sx, double sy, const CVizoPoint& origin) override;
    void GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes) const override;
    const CVizoRect& GetRectangle() const { return m_rect; }

private:
    CVizoRect m_rect;
};

class CVizoRoundedRectangleGeometry : public CVizoGeometry {
    DECLARE_DYNAMIC(CVizoRoundedRectangleGeometry)
public:
    explicit CVizoRoundedRectangleGeometry(const CVizoRoundedRect& rect = CVizoRoundedRect()) : m_rect(rect) {}
    BOOL IsEmpty() const override;
    void Scale(double sx, double sy, const CVizoPoint& origin) override;
    const CVizoRoundedRect& GetRoundedRect() const { return m_rect; }

private:
    CVizoRoundedRect m_rect;
};

class CVizoEllipseGeometry : public CVizoGeometry {
    DECLARE_DYNAMIC(CVizoEllipseGeometry)
public:
    explicit CVizoEllipseGeometry(const CVizoEllipse& ellipse = CVizoEllipse()) : m_ellipse(ellipse) {}
    BOOL IsEmpty() const override { return (m_ellipse.radiusX <= 0 || m_ellipse.radiusY <= 0) && m_pNative == nullptr; }
    void Scale(double sx, double sy, const CVizoPoint& origin) override;
    const CVizoEllipse& GetEllipse() const { return m_ellipse; }

private:
    CVizoEllipse m_ellipse;
};

class CVizoPolygonGeometry : public CVizoGeometry {
    DECLARE_DYNAMIC(CVizoPolygonGeometry)
public:
    CVizoPolygonGeometry() = default;
    CVizoPolygonGeometry(const CVizoPointsArray& points, BOOL closed = TRUE, BOOL curve = FALSE)
        : m_points(points), m_bClosed(closed), m_bCurve(curve) {}

    BOOL IsEmpty() const override { return m_points.empty() && m_pNative == nullptr; }
    void Scale(double sx, double sy, const CVizoPoint& origin) override;
    void GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes) const override;
    void Clear();
    void SetPoints(const CVizoPointsArray& points, BOOL closed, BOOL curve);
    void AddPoint(const CVizoPoint& pt) { m_points.Add(pt); }

    const CVizoPointsArray& GetPoints() const { return m_points; }
    BOOL IsClosed() const { return m_bClosed; }
    BOOL IsCurve() const { return m_bCurve; }

private:
    CVizoPointsArray m_points;
    BOOL m_bClosed = TRUE;
    BOOL m_bCurve = FALSE;
};

// Members are borrowed, not owned.
class CVizoGeometryGroup : public CVizoGeometry {
    DECLARE_DYNAMIC(CVizoGeometryGroup)
public:
    CVizoGeometryGroup() = default;
    BOOL IsEmpty() const override { return m_pNative == nullptr; }
    void AddGeometry(CVizoGeometry* geometry) { if (geometry) m_geometries.push_back(geometry); }
    void Clear() { m_geometries.clear(); ResetNative(); }
    const std::vector<CVizoGeometry*>& GetGeometries() const { return m_geometries; }
    void GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes) const override;

private:
    std::vector<CVizoGeometry*> m_geometries;
};

// Half away from zero, as all outline points are rounded.
POINT VIZORoundPoint(const CVizoPoint& pt);
