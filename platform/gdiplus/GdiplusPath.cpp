/*
 * Builds paths as two parallel arrays, points and type bytes, and answers geometric questions
 * about them. The Add methods append through Append, and m_bNewFigure decides whether MoveOrJoin
 * starts a figure or continues the open one. Curves are stored as cubic Beziers in groups of three
 * points after the current point. GetBounds and IsVisible do not read the arrays directly but work
 * on the polygons that Flatten produces.
 */
#include "GdiplusPath.h"

#include "GdiplusMatrix.h"
#include "GdiplusPen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Gdiplus {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The parameter of the ellipse point that lies on the ray at `angle`
// (radians), kept next to the angle so sweeps stay monotonic.
double EllipseParameter(double angle, double a, double b)
{
    // The ellipse point (a cos t, b sin t) is generally not at angle t. With a = 20, b = 10 and 45
    // degrees, t is about 63.4 degrees, giving (8.94, 8.94), which does lie on the 45 degree ray.
    double t = std::atan2(a * std::sin(angle), b * std::cos(angle));
    // atan2 returns values within half a turn of 0, so whole turns are added back: for 270 degrees
    // it gives -90, and one turn restores 270.
    t += 2 * kPi * std::round((angle - t) / (2 * kPi));
    return t;
}

PointF Cubic(const PointF* p, double t)
{
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return PointF(static_cast<REAL>(a * p[0].X + b * p[1].X + c * p[2].X + d * p[3].X),
                  static_cast<REAL>(a * p[0].Y + b * p[1].Y + c * p[2].Y + d * p[3].Y));
}

double Distance(const PointF& a, const PointF& b)
{
    return std::hypot(static_cast<double>(b.X) - a.X, static_cast<double>(b.Y) - a.Y);
}

} // namespace

GraphicsPath::GraphicsPath(FillMode fillMode) : m_fillMode(fillMode)
{
    if (fillMode != FillModeAlternate && fillMode != FillModeWinding) {
        // A constructor has no status to return, so the bad mode is replaced and the error is left
        // for GetLastStatus.
        m_fillMode = FillModeAlternate;
        m_last = InvalidParameter;
    }
}

GraphicsPath* GraphicsPath::Clone() const
{
    auto* copy = new GraphicsPath(m_fillMode);
    if (copy) {
        copy->m_points = m_points;
        copy->m_types = m_types;
        // Copied so that the clone goes on with an open figure just as the source would. The last
        // status is not copied.
        copy->m_bNewFigure = m_bNewFigure;
    }
    return copy;
}

Status GraphicsPath::Reset()
{
    m_points.clear();
    m_types.clear();
    m_bNewFigure = true;
    m_fillMode = FillModeAlternate;
    return Set(Ok);
}

Status GraphicsPath::SetFillMode(FillMode fillMode)
{
    if (fillMode != FillModeAlternate && fillMode != FillModeWinding)
        return Set(InvalidParameter);
    m_fillMode = fillMode;
    return Set(Ok);
}

Status GraphicsPath::StartFigure()
{
    m_bNewFigure = true;
    return Set(Ok);
}

Status GraphicsPath::CloseFigure()
{
    // With m_bNewFigure set there is no open figure, and the last point belongs to one that was
    // already ended; a figure ended by StartFigure must stay open.
    if (!m_types.empty() && !m_bNewFigure)
        m_types.back() |= PathPointTypeCloseSubpath;
    m_bNewFigure = true;
    return Set(Ok);
}

Status GraphicsPath::CloseAllFigures()
{
    for (size_t i = 0; i < m_types.size(); ++i) {
        // A figure ends where the array ends or where the next point is a start point.
        const bool lastOfFigure = i + 1 == m_types.size() || (m_types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart;
        if (lastOfFigure)
            m_types[i] |= PathPointTypeCloseSubpath;
    }
    m_bNewFigure = true;
    return Set(Ok);
}

void GraphicsPath::Append(const PointF& p, BYTE type)
{
    m_points.push_back(p);
    m_types.push_back(type);
}

void GraphicsPath::MoveOrJoin(const PointF& p)
{
    if (m_bNewFigure || m_points.empty()) {
        Append(p, PathPointTypeStart);
        m_bNewFigure = false;
        return;
    }
    // A point equal to the current one is not stored again, so lines (0,0)-(10,0) and
    // (10,0)-(10,10) give three points, not four.
    const PointF& last = m_points.back();
    if (last.X != p.X || last.Y != p.Y)
        Append(p, PathPointTypeLine);
}

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2)
{
    MoveOrJoin(PointF(x1, y1));
    Append(PointF(x2, y2), PathPointTypeLine);
    return Set(Ok);
}

Status GraphicsPath::AddLines(const PointF* points, INT count)
{
    if (!points || count <= 0)
        return Set(InvalidParameter);
    MoveOrJoin(points[0]);
    for (INT i = 1; i < count; ++i)
        Append(points[i], PathPointTypeLine);
    return Set(Ok);
}

Status GraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    // NaN fails every comparison, so the sizes are tested for being positive.
    if (!(width > 0) || !(height > 0) || !std::isfinite(startAngle) || !std::isfinite(sweepAngle))
        return Set(InvalidParameter);
    const double a = width / 2.0, b = height / 2.0, cx = x + a, cy = y + b;
    const double sweep = std::clamp(static_cast<double>(sweepAngle), -360.0, 360.0);
    const double start = startAngle * kPi / 180.0;
    // At most a quarter turn per Bezier keeps the curve within a hair of
    // the ellipse.
    const int parts = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 90.0 - 1e-9)));
    const double step = sweep * kPi / 180.0 / parts;
    // The ellipse is split at equal steps of the angle, and each split is then converted to the
    // parameter that the curve formulas need.
    const double tStart = EllipseParameter(start, a, b);
    double t1 = tStart;
    auto at = [&](double t) { return PointF(static_cast<REAL>(cx + a * std::cos(t)), static_cast<REAL>(cy + b * std::sin(t))); };
    MoveOrJoin(at(t1));
    for (int i = 1; i <= parts; ++i) {
        double t2 = EllipseParameter(start + step * i, a, b);
        // A full turn comes back to its start parameter plus one turn.
        if (std::fabs(sweep) >= 360.0 && i == parts)
            t2 = tStart + (sweep > 0 ? 2 * kPi : -2 * kPi);
        // Standard handle length for a Bezier that approximates an arc, about 0.5523 for a quarter
        // circle. A negative sweep makes k negative, which turns the handles round to the
        // direction of travel.
        const double k = 4.0 / 3.0 * std::tan((t2 - t1) / 4.0);
        const PointF p0 = at(t1), p3 = at(t2);
        const PointF p1(static_cast<REAL>(p0.X - k * a * std::sin(t1)), static_cast<REAL>(p0.Y + k * b * std::cos(t1)));
        const PointF p2(static_cast<REAL>(p3.X + k * a * std::sin(t2)), static_cast<REAL>(p3.Y - k * b * std::cos(t2)));
        Append(p1, PathPointTypeBezier);
        Append(p2, PathPointTypeBezier);
        Append(p3, PathPointTypeBezier);
        t1 = t2;
    }
    return Set(Ok);
}

Status GraphicsPath::AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4)
{
    MoveOrJoin(p1);
    Append(p2, PathPointTypeBezier);
    Append(p3, PathPointTypeBezier);
    Append(p4, PathPointTypeBezier);
    return Set(Ok);
}

Status GraphicsPath::AddRectangle(const RectF& rect)
{
    // An open figure stays open here, because m_bNewFigure is not touched.
    if (rect.Width <= 0 || rect.Height <= 0)
        return Set(Ok); // nothing to add
    Append(PointF(rect.X, rect.Y), PathPointTypeStart);
    Append(PointF(rect.X + rect.Width, rect.Y), PathPointTypeLine);
    Append(PointF(rect.X + rect.Width, rect.Y + rect.Height), PathPointTypeLine);
    Append(PointF(rect.X, rect.Y + rect.Height), PathPointTypeLine | PathPointTypeCloseSubpath);
    // The corners were appended without MoveOrJoin, so the flag must be set by hand; otherwise the
    // next line would be joined to this closed rectangle.
    m_bNewFigure = true;
    return Set(Ok);
}

Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height)
{
    if (width <= 0 || height <= 0)
        return Set(InvalidParameter);
    // Keeps the arc from being joined to an open figure. AddArc then clears the flag, which
    // CloseFigure needs in order to mark the last point. The ellipse takes 13 points: a start and
    // four Beziers of three.
    m_bNewFigure = true;
    AddArc(x, y, width, height, 0, 360);
    return CloseFigure();
}

Status GraphicsPath::AddPolygon(const PointF* points, INT count)
{
    if (!points || count < 3)
        return Set(InvalidParameter);
    Append(points[0], PathPointTypeStart);
    for (INT i = 1; i < count; ++i)
        Append(points[i], PathPointTypeLine);
    m_types.back() |= PathPointTypeCloseSubpath;
    m_bNewFigure = true;
    return Set(Ok);
}

Status GraphicsPath::AddPath(const GraphicsPath* path, BOOL connect)
{
    if (!path)
        return Set(InvalidParameter);
    for (size_t i = 0; i < path->m_points.size(); ++i) {
        BYTE type = path->m_types[i];
        // Only the first point changes from a start to a line, and its other flag bits are kept.
        // Unlike MoveOrJoin, this stores the point even when it equals the current one.
        if (i == 0 && connect && !m_bNewFigure && !m_points.empty())
            type = static_cast<BYTE>((type & ~PathPointTypePathTypeMask) | PathPointTypeLine);
        Append(path->m_points[i], type);
    }
    // Later lines continue the appended path's last figure if that one is still open.
    m_bNewFigure = path->m_bNewFigure;
    return Set(Ok);
}

Status GraphicsPath::GetPathPoints(PointF* points, INT count) const
{
    // The count is the capacity in elements and must cover the whole path; nothing is copied in
    // part.
    if (!points || count < GetPointCount())
        return Set(InsufficientBuffer);
    std::copy(m_points.begin(), m_points.end(), points);
    return Set(Ok);
}

Status GraphicsPath::GetPathTypes(BYTE* types, INT count) const
{
    if (!types || count < GetPointCount())
        return Set(InsufficientBuffer);
    std::copy(m_types.begin(), m_types.end(), types);
    return Set(Ok);
}

Status GraphicsPath::GetLastPoint(PointF* point) const
{
    if (!point || m_points.empty())
        return Set(InvalidParameter);
    *point = m_points.back();
    return Set(Ok);
}

std::vector<GraphicsPath::FIGURE> GraphicsPath::Flatten() const
{
    std::vector<FIGURE> figures;
    for (size_t i = 0; i < m_points.size(); ++i) {
        const BYTE kind = m_types[i] & PathPointTypePathTypeMask;
        // A point that follows a closed figure opens a new one even without a start type.
        if (kind == PathPointTypeStart || figures.empty() || figures.back().bClosed)
            figures.push_back(FIGURE{});
        FIGURE& f = figures.back();
        if (kind == PathPointTypeBezier && !f.points.empty() && i + 2 < m_points.size()) {
            const PointF c[4] = {f.points.back(), m_points[i], m_points[i + 1], m_points[i + 2]};
            // About one segment per two pixels of control polygon, bounded.
            const double length = Distance(c[0], c[1]) + Distance(c[1], c[2]) + Distance(c[2], c[3]);
            // A quarter circle of radius 10 has a control polygon about 17.4 long and gets 8
            // segments. The length is in the path's own units, before any transform.
            const int n = std::clamp(static_cast<int>(length / 2), 4, 64);
            // Starts at 1 because the curve's first point is already in the figure.
            for (int s = 1; s <= n; ++s)
                f.points.push_back(Cubic(c, static_cast<double>(s) / n));
            // Moves on to the curve's end point, so that the close flag tested below is the one
            // stored there.
            i += 2;
        } else {
            f.points.push_back(m_points[i]);
        }
        if (m_types[i] & PathPointTypeCloseSubpath)
            f.bClosed = true;
    }
    return figures;
}

Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* matrix, const Pen* pen) const
{
    if (!bounds)
        return Set(InvalidParameter);
    // The limits start inverted; if no point is seen, l stays above r and the result is an empty
    // rectangle.
    double l = std::numeric_limits<double>::max(), t = l, r = -l, b = -l;
    for (const FIGURE& f : Flatten())
        for (PointF p : f.points) {
            // p is a copy, so the path itself is not transformed.
            if (matrix)
                matrix->TransformPoints(&p, 1);
            l = std::min<double>(l, p.X);
            t = std::min<double>(t, p.Y);
            r = std::max<double>(r, p.X);
            b = std::max<double>(b, p.Y);
        }
    if (l > r) {
        *bounds = RectF();
        return Set(Ok);
    }
    // The pen width is added after the transform and is not scaled by it. A line from (10,10) to
    // (30,10) with a pen of width 4 gives the box at (8,8), sized 24 by 4.
    const double grow = pen ? pen->GetWidth() / 2.0 : 0.0;
    *bounds = RectF(static_cast<REAL>(l - grow), static_cast<REAL>(t - grow), static_cast<REAL>(r - l + 2 * grow),
                    static_cast<REAL>(b - t + 2 * grow));
    return Set(Ok);
}

Status GraphicsPath::Transform(const Matrix* matrix)
{
    if (!matrix)
        return Set(InvalidParameter);
    // TransformPoints rejects a count of 0, so an empty path skips the call and still succeeds.
    if (!m_points.empty())
        matrix->TransformPoints(m_points.data(), GetPointCount());
    return Set(Ok);
}

BOOL GraphicsPath::IsVisible(REAL x, REAL y, const Graphics*) const
{
    // Crossings of a ray to the right, every figure taken as closed.
    int winding = 0, crossings = 0;
    for (const FIGURE& f : Flatten()) {
        const size_t n = f.points.size();
        for (size_t i = 0; i < n; ++i) {
            const PointF& a = f.points[i];
            const PointF& b = f.points[(i + 1) % n];
            // Counting one end as inclusive makes a vertex lying on the ray count once where an
            // outline passes through it. It also skips horizontal edges, so the division below
            // never has a zero divisor.
            if ((a.Y <= y) == (b.Y <= y))
                continue;
            const double xCross = a.X + (static_cast<double>(y) - a.Y) * (b.X - a.X) / (static_cast<double>(b.Y) - a.Y);
            // Strictly to the right: for a rectangle from (0,0) to (10,10), points on the left and
            // top edges are inside, those on the right and bottom edges outside.
            if (xCross > x) {
                ++crossings;
                winding += b.Y > a.Y ? 1 : -1;
            }
        }
    }
    // Inside two nested rectangles drawn in the same direction there are 2 crossings and a winding
    // of 2 or -2, so alternate mode says outside and winding mode inside.
    const bool inside = m_fillMode == FillModeWinding ? winding != 0 : (crossings & 1) != 0;
    Set(Ok);
    return inside ? TRUE : FALSE;
}

Status GraphicsPath::GetLastStatus() const
{
    // Reading clears the status, so a second call returns Ok unless something failed in between.
    const Status s = m_last;
    m_last = Ok;
    return s;
}

} // namespace Gdiplus
