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

class CDC;

// Flattening never takes more steps than this per segment (an arc, a Bezier,
// an ellipse quarter): enough for any outline on screen, and a bound on what
// hostile coordinates or radii can ask of the GDI back end's regions.
constexpr int VIZO_MAX_FLATTEN_STEPS = 4096;

class CVizoGeometry : public CVizoGraphicsResource {
    DECLARE_DYNAMIC(CVizoGeometry)
public:
    CVizoGeometry() = default;
    CVizoGeometry(const CVizoGeometry& other) : CVizoGraphicsResource(), m_bWinding(other.m_bWinding), m_transform(other.m_transform) {}
    ~CVizoGeometry() override;

    BOOL Destroy(BOOL bDetach = TRUE) override;

    BOOL IsWinding() const { return m_bWinding; }
    void SetWinding(BOOL winding);
    const CVizoTransformMatrix& GetTransform() const { return m_transform; }
    void SetTransform(const CVizoTransformMatrix& transform) { m_transform = transform; }

    // The owner's bounds of the geometry; empty when no manager has seen it.
    virtual CVizoRect GetBoundingRect() const;
    virtual void Scale(double sx, double sy, const CVizoPoint& origin) {}
    // Integer outline points, one count per figure (curves flattened), for
    // GDI regions; with bToDevice and a DC they are converted to device
    // units. The base kind has no polygon form. Non-finite coordinates give
    // no points.
    virtual void GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes, BOOL bToDevice = FALSE,
                                  CDC* pDC = nullptr) const;

protected:
    BOOL DestroyNative(CVizoGraphicsManager& owner) override;
    // Ends one figure: device conversion of the points appended since `first`, then its size.
    static void EndFigure(std::vector<POINT>& points, std::vector<int>& figureSizes, size_t first, BOOL bToDevice, CDC* pDC);

    BOOL m_bWinding = 1;
    CVizoTransformMatrix m_transform;
};

class CVizoRectangleGeometry : public CVizoGeometry {
    DECLARE_DYNAMIC(CVizoRectangleGeometry)
public:
    explicit CVizoRectangleGeometry(const CVizoRect& rect = CVizoRect()) : m_rect(rect) {}
    BOOL IsEmpty() const override { return m_rect.IsRectNull() && m_pNative == nullptr; }
    void Scale(double sx, double sy, const CVizoPoint& origin) override;
    void GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes, BOOL bToDevice = FALSE,
                          CDC* pDC = nullptr) const override;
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
    void GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes, BOOL bToDevice = FALSE,
                          CDC* pDC = nullptr) const override;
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
    void GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes, BOOL bToDevice = FALSE,
                          CDC* pDC = nullptr) const override;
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
    void GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes, BOOL bToDevice = FALSE,
                          CDC* pDC = nullptr) const override;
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
    void GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes, BOOL bToDevice = FALSE,
                          CDC* pDC = nullptr) const override;

private:
    std::vector<CVizoGeometry*> m_geometries;
};

// Bezier control points, 3n - 2 for n points (each segment: point, two
// controls, point).
class CVizoSplineGeometry : public CVizoGeometry {
    DECLARE_DYNAMIC(CVizoSplineGeometry)
public:
    enum { SplineTCB = 0, SplineChord = 1 };

    CVizoSplineGeometry() = default;
    CVizoSplineGeometry(const CVizoPointsArray& points, int kind = SplineChord, BOOL closed = FALSE) { SetPoints(points, kind, closed); }

    BOOL IsEmpty() const override { return m_points.empty() && m_pNative == nullptr; }
    void Scale(double sx, double sy, const CVizoPoint& origin) override;
    void GetPolygonPoints(std::vector<POINT>& points, std::vector<int>& figureSizes, BOOL bToDevice = FALSE,
                          CDC* pDC = nullptr) const override;
    void Clear();
    // Builds the control points through the given points: kind 0 with
    // tension, bias and continuity (each -1..1), any other kind chord-scaled.
    void SetPoints(const CVizoPointsArray& points, int kind = SplineChord, BOOL closed = FALSE, double tension = 0.0,
                   double bias = 0.0, double continuity = 0.0);
    const CVizoPointsArray& GetPoints() const { return m_points; }
    BOOL IsClosed() const { return m_bClosed; }

private:
    CVizoPointsArray m_points;
    BOOL m_bClosed = FALSE;
};

// Half away from zero, as all outline points are rounded.
POINT VIZORoundPoint(const CVizoPoint& pt);
