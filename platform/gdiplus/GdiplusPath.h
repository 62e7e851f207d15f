// A path: figures of points, each point reached by a line or as part of a
// cubic Bezier, a figure closed at a point flagged PathPointTypeCloseSubpath.
// Lines and arcs continue the open figure (joined by a line); rectangles
// and ellipses are closed figures of their own.
#pragma once

#include "GdiplusTypes.h"

#include <vector>

namespace Gdiplus {

class Matrix;
class Pen;
class Graphics;

class GraphicsPath : public GdiplusBase {
public:
    explicit GraphicsPath(FillMode fillMode = FillModeAlternate);

    GraphicsPath* Clone() const;
    Status Reset();
    FillMode GetFillMode() const { return m_fillMode; }
    Status SetFillMode(FillMode fillMode);

    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();

    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
    Status AddLine(const PointF& a, const PointF& b) { return AddLine(a.X, a.Y, b.X, b.Y); }
    Status AddLines(const PointF* points, INT count);
    // Angles in degrees, clockwise on the screen from the positive x axis;
    // the sweep is cut to one full turn.
    Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle)
    {
        return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
    }
    Status AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
    Status AddRectangle(const RectF& rect);
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
    Status AddEllipse(const RectF& rect) { return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height); }
    Status AddPolygon(const PointF* points, INT count);
    Status AddPath(const GraphicsPath* path, BOOL connect);

    INT GetPointCount() const { return static_cast<INT>(m_points.size()); }
    Status GetPathPoints(PointF* points, INT count) const;
    Status GetPathTypes(BYTE* types, INT count) const;
    Status GetLastPoint(PointF* point) const;
    // The smallest rectangle around the filled path (transformed first when
    // a matrix is given; widened by half the pen's width when a pen is).
    Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    Status Transform(const Matrix* matrix);
    BOOL IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const PointF& point, const Graphics* g = nullptr) const { return IsVisible(point.X, point.Y, g); }
    Status GetLastStatus() const;

    // For the layer: the figures as polygons (curves flattened), and the
    // raw points and types.
    struct FIGURE {
        std::vector<PointF> points;
        bool bClosed = false;
    };
    std::vector<FIGURE> Flatten() const;
    const std::vector<PointF>& Points() const { return m_points; }
    const std::vector<BYTE>& Types() const { return m_types; }

private:
    void Append(const PointF& p, BYTE type);
    // Starts a new figure at p, or joins p to the open figure by a line.
    void MoveOrJoin(const PointF& p);
    Status Set(Status status) const { return m_last = status; }

    std::vector<PointF> m_points;
    std::vector<BYTE> m_types;
    FillMode m_fillMode;
    bool m_bNewFigure = true;
    mutable Status m_last = Ok;
};

} // namespace Gdiplus
