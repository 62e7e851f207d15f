// Geometries: outlines of lines and cubic Béziers (arcs become Béziers when
// they are added), measured with Cairo and combined as polygons with
// libpolyclipping.
#include "D2DGeometry.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

namespace d2d {

namespace {

// Points are row vectors multiplied from the left, with the translation in the third row. With
// _11=2, _22=3, _31=10, _32=20 and the rest 0, the point (1,1) becomes (12,23).
D2D1_POINT_2F Apply(const D2D1_MATRIX_3X2_F& m, D2D1_POINT_2F p)
{
    return D2D1_POINT_2F{p.x * m._11 + p.y * m._21 + m._31, p.x * m._12 + p.y * m._22 + m._32};
}

// Steps a Bézier is cut into so that no chord strays more than `tolerance`
// from the curve (Wang's bound), capped so hostile coordinates cannot make
// the work or the memory explode.
constexpr int kMaxStepsPerSegment = 4096;
// The second differences of the control points measure how far the curve bends away from its
// chords. For (0,0), (0,100), (100,100), (100,0) both maxima are 100, so l is 141.4; at tolerance
// 0.25 the root of 0.75 * 141.4 / 0.25 is 20.6, giving 21 steps. A straight, evenly spaced cubic
// has l = 0 and still gets one step.
int CubicSteps(D2D1_POINT_2F a, D2D1_POINT_2F b, D2D1_POINT_2F c, D2D1_POINT_2F d, double tolerance)
{
    const double ddx = std::max(std::fabs(a.x - 2.0 * b.x + c.x), std::fabs(b.x - 2.0 * c.x + d.x));
    const double ddy = std::max(std::fabs(a.y - 2.0 * b.y + c.y), std::fabs(b.y - 2.0 * c.y + d.y));
    const double l = std::hypot(ddx, ddy);
    // The floor of 1e-3 keeps a zero or negative tolerance from dividing by zero or putting a
    // negative number under the root.
    const double n = std::ceil(std::sqrt(0.75 * l / std::max(tolerance, 1e-3)));
    // This has to come before the cast below: converting NaN, infinity or a huge double to int is
    // undefined.
    if (!std::isfinite(n) || n > kMaxStepsPerSegment)
        return kMaxStepsPerSegment;
    return std::max(1, static_cast<int>(n));
}

} // namespace

bool IsFinite(const D2D1_MATRIX_3X2_F& m)
{
    return std::isfinite(m._11) && std::isfinite(m._12) && std::isfinite(m._21) && std::isfinite(m._22) && std::isfinite(m._31) &&
           std::isfinite(m._32);
}

// An affine map of a Bézier is the Bézier of its mapped control points, so curves stay exact and
// need no flattening. The loop maps all the points of a segment, including those a line does not
// use.
void TransformOutline(OUTLINE& outline, const D2D1_MATRIX_3X2_F& m)
{
    for (FIGURE& f : outline.figures) {
        f.start = Apply(m, f.start);
        for (SEGMENT& s : f.segments)
            for (D2D1_POINT_2F& p : s.p)
                p = Apply(m, p);
    }
}

// Adds to the context's current path under its current matrix; the caller starts the path and
// clears it afterwards. With strokes false, hollow figures are left out, since they have an
// outline but no interior.
void AppendOutline(cairo_t* cr, const OUTLINE& outline, bool strokes)
{
    for (const FIGURE& f : outline.figures) {
        if (!strokes && !f.filled)
            continue;
        cairo_move_to(cr, f.start.x, f.start.y);
        for (const SEGMENT& s : f.segments) {
            if (s.cubic)
                cairo_curve_to(cr, s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y);
            else
                cairo_line_to(cr, s.p[0].x, s.p[0].y);
        }
        // Closing matters for strokes: it joins the last point to the first instead of leaving two
        // caps. A fill treats an open figure as closed anyway.
        if (f.closed)
            cairo_close_path(cr);
    }
}

// Appends the arc from `from` to arc.point as cubics, or as one straight line when the ellipse
// cannot be used. `from` must be the end of what is already in `out`, because a segment does not
// store its own start. Equal end points add nothing, as they do not determine an ellipse.
void AppendArc(std::vector<SEGMENT>& out, D2D1_POINT_2F from, const D2D1_ARC_SEGMENT& arc)
{
    const D2D1_POINT_2F to = arc.point;
    double rx = std::fabs(arc.size.width), ry = std::fabs(arc.size.height);
    if ((from.x == to.x && from.y == to.y))
        return;
    SEGMENT line;
    line.p[0] = to;
    // A zero, NaN or infinite radius would spoil the divisions below, so the arc becomes a line to
    // the same end point and the figure stays connected.
    if (!(rx > 0) || !(ry > 0) || !std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(arc.rotationAngle)) {
        out.push_back(line);
        return;
    }
    // Endpoint to centre parameterisation (SVG 1.1, appendix F.6.5).
    const double phi = arc.rotationAngle * M_PI / 180.0;
    const double cphi = std::cos(phi), sphi = std::sin(phi);
    const double dx = (from.x - to.x) / 2.0, dy = (from.y - to.y) / 2.0;
    // Half the chord, turned into the ellipse's own axes. The start is (x1,y1) there and the end
    // is (-x1,-y1), with the chord's middle as origin.
    const double x1 = cphi * dx + sphi * dy, y1 = -sphi * dx + cphi * dy;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Above 1 the ellipse is too small to reach both points, so both radii grow by the same factor
    // until it just does. From (0,0) to (10,0) with radii 2, x1 is -5 and lambda 6.25; the factor
    // 2.5 gives radii of 5 and a half circle around (5,0).
    if (lambda > 1) {
        const double s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    const bool large = arc.arcSize == D2D1_ARC_SIZE_LARGE;
    const bool sweep = arc.sweepDirection == D2D1_SWEEP_DIRECTION_CLOCKWISE;
    double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Once the radii have been scaled up num should be exactly 0, but rounding can leave it
    // slightly negative, and the square root would then be NaN.
    if (num < 0)
        num = 0;
    double coef = den > 0 ? std::sqrt(num / den) : 0;
    // Two ellipses of this size pass through both points, one centre on each side of the chord.
    // The two flags together choose the side.
    if (large == sweep)
        coef = -coef;
    // For the corner (50,0) to (100,10) with radii 50 and 10, small and clockwise, coef is 1 and
    // (cx1,cy1) is (-25,5). Adding the chord's middle (75,5) puts the centre at (50,10).
    const double cx1 = coef * rx * y1 / ry, cy1 = -coef * ry * x1 / rx;
    const double cx = cphi * cx1 - sphi * cy1 + (from.x + to.x) / 2.0;
    const double cy = sphi * cx1 + cphi * cy1 + (from.y + to.y) / 2.0;
    // Signed angle from u to v in -pi..pi. Using atan2 avoids acos, whose argument could leave
    // -1..1 through rounding.
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double theta1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // The signed angle takes the shorter way round, so a full turn is added or removed when that
    // goes against the sweep. With y pointing down, clockwise on the screen is a growing angle.
    if (!sweep && delta > 0)
        delta -= 2 * M_PI;
    else if (sweep && delta < 0)
        delta += 2 * M_PI;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(delta)) {
        out.push_back(line);
        return;
    }
    // At most a quarter turn per Bézier.
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (M_PI / 2) - 1e-9)));
    const double step = delta / n;
    // Handle length relative to the radius for a cubic that follows an arc of `step`: about 0.5523
    // for a quarter turn. It takes the sign of step, so anticlockwise arcs need no separate case.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    auto point = [&](double t, double ox, double oy) {
        const double ex = rx * std::cos(t) + ox, ey = ry * std::sin(t) + oy;
        return D2D1_POINT_2F{static_cast<FLOAT>(cx + cphi * ex - sphi * ey), static_cast<FLOAT>(cy + sphi * ex + cphi * ey)};
    };
    double t = theta1;
    for (int i = 0; i < n; ++i) {
        const double t2 = t + step;
        SEGMENT s;
        s.cubic = true;
        const D2D1_POINT_2F a = point(t, 0, 0);
        // The first control point lies along the tangent at the start of the piece and the second
        // backwards along the tangent at its end. Neighbouring pieces share a tangent where they
        // meet, so the joins are smooth.
        s.p[0] = D2D1_POINT_2F{static_cast<FLOAT>(a.x + k * (-rx * std::sin(t) * cphi - ry * std::cos(t) * sphi)),
                               static_cast<FLOAT>(a.y + k * (-rx * std::sin(t) * sphi + ry * std::cos(t) * cphi))};
        const D2D1_POINT_2F b = point(t2, 0, 0);
        s.p[1] = D2D1_POINT_2F{static_cast<FLOAT>(b.x - k * (-rx * std::sin(t2) * cphi - ry * std::cos(t2) * sphi)),
                               static_cast<FLOAT>(b.y - k * (-rx * std::sin(t2) * sphi + ry * std::cos(t2) * cphi))};
        s.p[2] = b;
        out.push_back(s);
        t = t2;
    }
    out.back().p[2] = to; // land exactly on the given end point
}

// Hands out a context used only for measuring; nothing is drawn on its 1x1 surface. The thread
// owns it, so callers must not destroy it. Path and matrix are reset on each call, but tolerance,
// fill rule and stroke settings carry over from the last user, so a caller that depends on one
// sets it.
cairo_t* ScratchContext()
{
    // One per thread: geometry calls come from the drawing thread.
    thread_local struct SCRATCH {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* cr = cairo_create(surface);
        ~SCRATCH()
        {
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
        }
    } scratch;
    cairo_new_path(scratch.cr);
    cairo_identity_matrix(scratch.cr);
    return scratch.cr;
}

// Casts across from the public interface to the layer's own base class. Null means the geometry
// was implemented elsewhere and has no outline to read, which callers report as
// D2DERR_WRONG_FACTORY. No reference is added.
GeometryCore* CoreOf(ID2D1Geometry* geometry)
{
    return dynamic_cast<GeometryCore*>(geometry);
}

// Turns each figure into one polygon, lines unchanged and cubics sampled at even parameter steps.
// A closed polygon does not repeat its first point; the flag alone records the closing edge. With
// filledOnly, hollow figures are dropped.
std::vector<POLYGON> Flatten(const OUTLINE& outline, double tolerance, bool filledOnly)
{
    std::vector<POLYGON> out;
    for (const FIGURE& f : outline.figures) {
        if (filledOnly && !f.filled)
            continue;
        POLYGON poly;
        poly.closed = f.closed;
        poly.points.push_back(f.start);
        D2D1_POINT_2F cur = f.start;
        for (const SEGMENT& s : f.segments) {
            if (!s.cubic) {
                poly.points.push_back(s.p[0]);
                cur = s.p[0];
                continue;
            }
            const int n = CubicSteps(cur, s.p[0], s.p[1], s.p[2], tolerance);
            // Starts at 1 because the point at t = 0 is already in the polygon. At i = n, t is
            // exactly 1 and the first three weights are 0, so the curve ends exactly on s.p[2].
            for (int i = 1; i <= n; ++i) {
                const double t = static_cast<double>(i) / n, u = 1 - t;
                const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                poly.points.push_back(D2D1_POINT_2F{static_cast<FLOAT>(a * cur.x + b * s.p[0].x + c * s.p[1].x + d * s.p[2].x),
                                                    static_cast<FLOAT>(a * cur.y + b * s.p[0].y + c * s.p[1].y + d * s.p[2].y)});
            }
            // Moved on only after the loop, since cur is the first control point in each sample
            // above.
            cur = s.p[2];
        }
        out.push_back(std::move(poly));
    }
    return out;
}

namespace {

// Polygon coordinates become integers at this scale: 1/1024 px is far below
// the flattening tolerance, and |v| up to 4e15 stays inside the clipper's range.
constexpr double kClipScale = 1024.0;
constexpr double kClipLimit = 4e15;

// Returns false for a coordinate the clipper cannot hold, and `paths` may then be partly filled.
// The closed flag is not passed on: an open figure counts as closed, as it does when filled.
bool ToPaths(const std::vector<POLYGON>& polys, ClipperLib::Paths& paths)
{
    for (const POLYGON& p : polys) {
        ClipperLib::Path path;
        path.reserve(p.points.size());
        for (const D2D1_POINT_2F& pt : p.points) {
            // Tested before scaling, because llround has no defined result for a value outside its
            // integer type.
            if (!Finite(pt) || std::fabs(pt.x) > kClipLimit || std::fabs(pt.y) > kClipLimit)
                return false;
            path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(pt.x * kClipScale)),
                              static_cast<ClipperLib::cInt>(std::llround(pt.y * kClipScale)));
        }
        // Fewer than three points enclose no area.
        if (path.size() >= 3)
            paths.push_back(std::move(path));
    }
    return true;
}

ClipperLib::PolyFillType FillType(D2D1_FILL_MODE mode)
{
    return mode == D2D1_FILL_MODE_WINDING ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd;
}

} // namespace

namespace {

// Boolean operations cost grows with the square of the vertices where
// edges cross, so an outline is flattened more coarsely when the tolerance
// would give more vertices than this (no ordinary shape comes near it).
constexpr size_t kMaxCombineVertices = 4096;

// A step count falls with the root of the tolerance, so multiplying by 4 roughly halves the points
// of each curve: 10000 become about 5000, then 2500. Lines and the minimum of one step per cubic
// cannot shrink, so an outline with more segments than the limit would never get under it; the
// round count ends the loop then.
std::vector<POLYGON> FlattenForCombine(const OUTLINE& o, double tolerance)
{
    std::vector<POLYGON> polys = Flatten(o, tolerance, true);
    for (int round = 0; round < 24; ++round) {
        size_t n = 0;
        for (const POLYGON& p : polys)
            n += p.points.size();
        if (n <= kMaxCombineVertices)
            break;
        tolerance *= 4;
        polys = Flatten(o, tolerance, true);
    }
    return polys;
}

} // namespace

// Combines the filled parts of two outlines into closed polygons. Each side is filled by its own
// fill mode. `result` is replaced only on success; on failure it keeps what it held.
HRESULT CombineOutlines(const OUTLINE& a, const OUTLINE& b, D2D1_COMBINE_MODE mode, double tolerance, std::vector<POLYGON>& result)
{
    ClipperLib::Paths pa, pb, solution;
    if (!ToPaths(FlattenForCombine(a, tolerance), pa) || !ToPaths(FlattenForCombine(b, tolerance), pb))
        return D2DERR_BAD_NUMBER;
    ClipperLib::ClipType type = ClipperLib::ctUnion;
    switch (mode) {
    case D2D1_COMBINE_MODE_UNION:
        type = ClipperLib::ctUnion;
        break;
    case D2D1_COMBINE_MODE_INTERSECT:
        type = ClipperLib::ctIntersection;
        break;
    case D2D1_COMBINE_MODE_XOR:
        type = ClipperLib::ctXor;
        break;
    case D2D1_COMBINE_MODE_EXCLUDE:
        // The only mode where the order counts: b is cut out of a.
        type = ClipperLib::ctDifference;
        break;
    default:
        return E_INVALIDARG;
    }
    // The clipper reports coordinates out of range by throwing. Exceptions stop here and become an
    // HRESULT, since callers of these interfaces expect error codes.
    try {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(pa, ClipperLib::ptSubject, true);
        clipper.AddPaths(pb, ClipperLib::ptClip, true);
        if (!clipper.Execute(type, solution, FillType(a.fillMode), FillType(b.fillMode)))
            return E_FAIL;
    } catch (...) {
        return D2DERR_BAD_NUMBER;
    }
    result.clear();
    for (const ClipperLib::Path& path : solution) {
        POLYGON p;
        p.closed = true;
        // Undoes the scaling of ToPaths: 1.5 went in as 1536 and comes back as 1.5.
        for (const ClipperLib::IntPoint& ip : path)
            p.points.push_back(D2D1_POINT_2F{static_cast<FLOAT>(ip.X / kClipScale), static_cast<FLOAT>(ip.Y / kClipScale)});
        result.push_back(std::move(p));
    }
    return S_OK;
}

// The first point opens the figure and the rest follow in one AddLines call. The sink is neither
// given a fill mode nor closed here; both are left to the caller.
void WritePolygons(const std::vector<POLYGON>& polys, ID2D1SimplifiedGeometrySink* sink)
{
    for (const POLYGON& p : polys) {
        if (p.points.empty())
            continue;
        sink->BeginFigure(p.points[0], D2D1_FIGURE_BEGIN_FILLED);
        if (p.points.size() > 1)
            sink->AddLines(p.points.data() + 1, static_cast<UINT32>(p.points.size() - 1));
        sink->EndFigure(p.closed ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
    }
}

// ---------------------------------------------------------------- the sink

HRESULT PathSink::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ID2D1SimplifiedGeometrySink || iid == IID_ID2D1GeometrySink) {
        AddRef();
        *out = static_cast<ID2D1GeometrySink*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG PathSink::AddRef()
{
    return ++m_refs;
}

ULONG PathSink::Release()
{
    // The count is kept in a local because the member is gone after the delete.
    const ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

PathSink::PathSink(PathGeometry* owner) : m_owner(owner)
{
    // The sink holds its geometry, so Close can still deliver the outline when the caller has
    // already released the geometry.
    m_owner->AddRef();
}

PathSink::~PathSink()
{
    m_owner->Release();
}

// The Add and Begin calls return nothing, so errors are stored here and reported by Close. The
// first error wins, and after it, or after Close, each later check fails and turns its call into a
// no-op. Passing ok = false records hr; passing true just asks whether the sink still accepts
// input.
bool PathSink::Check(bool ok, HRESULT hr)
{
    if (!ok && SUCCEEDED(m_error))
        m_error = hr;
    return ok && SUCCEEDED(m_error) && !m_closed;
}

void PathSink::SetFillMode(D2D1_FILL_MODE fillMode)
{
    if (Check(fillMode == D2D1_FILL_MODE_ALTERNATE || fillMode == D2D1_FILL_MODE_WINDING, E_INVALIDARG))
        m_outline.fillMode = fillMode;
}

// The flags are accepted without error and have no effect on the outline.
void PathSink::SetSegmentFlags(D2D1_PATH_SEGMENT)
{
}

void PathSink::BeginFigure(D2D1_POINT_2F startPoint, D2D1_FIGURE_BEGIN figureBegin)
{
    // The checks run in order and stop at the first failure, so a figure begun inside another
    // reports D2DERR_WRONG_STATE even when its point is also bad.
    if (!Check(!m_inFigure, D2DERR_WRONG_STATE) || !Check(Finite(startPoint), D2DERR_BAD_NUMBER))
        return;
    m_inFigure = true;
    m_outline.figures.emplace_back();
    m_outline.figures.back().start = startPoint;
    m_outline.figures.back().filled = figureBegin != D2D1_FIGURE_BEGIN_HOLLOW;
    // The end of the last segment, kept up to date by the Add calls because quadratic curves and
    // arcs are computed from it.
    m_current = startPoint;
}

void PathSink::AddLines(const D2D1_POINT_2F* points, UINT32 count)
{
    if (!Check(m_inFigure, D2DERR_WRONG_STATE) || !Check(points != nullptr || count == 0, E_INVALIDARG))
        return;
    // AddLine checks each point again. After a bad one the remaining calls do nothing, and Close
    // reports the failure.
    for (UINT32 i = 0; i < count; ++i)
        AddLine(points[i]);
}

void PathSink::AddBeziers(const D2D1_BEZIER_SEGMENT* beziers, UINT32 count)
{
    if (!Check(m_inFigure, D2DERR_WRONG_STATE) || !Check(beziers != nullptr || count == 0, E_INVALIDARG))
        return;
    for (UINT32 i = 0; i < count; ++i)
        AddBezier(&beziers[i]);
}

void PathSink::EndFigure(D2D1_FIGURE_END figureEnd)
{
    if (!Check(m_inFigure, D2DERR_WRONG_STATE))
        return;
    m_inFigure = false;
    m_outline.figures.back().closed = figureEnd == D2D1_FIGURE_END_CLOSED;
}

// Delivers the outline to the geometry and returns the first error recorded. A figure still open
// counts as an error. A second Close is refused before it can hand over the moved-from outline.
HRESULT PathSink::Close()
{
    if (m_closed)
        return D2DERR_WRONG_STATE;
    Check(!m_inFigure, D2DERR_WRONG_STATE);
    m_closed = true;
    // A failed path stays empty: nothing of it is drawn.
    if (FAILED(m_error))
        m_outline.figures.clear();
    m_owner->Finish(std::move(m_outline));
    return m_error;
}

void PathSink::AddLine(D2D1_POINT_2F point)
{
    if (!Check(m_inFigure, D2DERR_WRONG_STATE) || !Check(Finite(point), D2DERR_BAD_NUMBER))
        return;
    SEGMENT s;
    s.p[0] = point;
    m_outline.figures.back().segments.push_back(s);
    m_current = point;
}

void PathSink::AddBezier(const D2D1_BEZIER_SEGMENT* bezier)
{
    if (!Check(m_inFigure, D2DERR_WRONG_STATE) || !Check(bezier != nullptr, E_INVALIDARG) ||
        !Check(Finite(bezier->point1) && Finite(bezier->point2) && Finite(bezier->point3), D2DERR_BAD_NUMBER))
        return;
    SEGMENT s;
    s.cubic = true;
    s.p[0] = bezier->point1;
    s.p[1] = bezier->point2;
    s.p[2] = bezier->point3;
    m_outline.figures.back().segments.push_back(s);
    m_current = bezier->point3;
}

// Raises the quadratic to an equal cubic: each inner control point lies two thirds of the way from
// an end point to the quadratic's control point. From (0,0) by (30,60) to (60,0) they are (20,40)
// and (40,40). The figure state and the finiteness of the points are left to AddBezier.
void PathSink::AddQuadraticBezier(const D2D1_QUADRATIC_BEZIER_SEGMENT* bezier)
{
    if (!Check(bezier != nullptr, E_INVALIDARG))
        return;
    const D2D1_POINT_2F a = m_current, c = bezier->point1, e = bezier->point2;
    const D2D1_BEZIER_SEGMENT cubic{D2D1_POINT_2F{a.x + 2.0f / 3.0f * (c.x - a.x), a.y + 2.0f / 3.0f * (c.y - a.y)},
                                    D2D1_POINT_2F{e.x + 2.0f / 3.0f * (c.x - e.x), e.y + 2.0f / 3.0f * (c.y - e.y)}, e};
    AddBezier(&cubic);
}

void PathSink::AddQuadraticBeziers(const D2D1_QUADRATIC_BEZIER_SEGMENT* beziers, UINT32 count)
{
    if (!Check(beziers != nullptr || count == 0, E_INVALIDARG))
        return;
    for (UINT32 i = 0; i < count; ++i)
        AddQuadraticBezier(&beziers[i]);
}

void PathSink::AddArc(const D2D1_ARC_SEGMENT* arc)
{
    if (!Check(m_inFigure, D2DERR_WRONG_STATE) || !Check(arc != nullptr, E_INVALIDARG) || !Check(Finite(arc->point), D2DERR_BAD_NUMBER))
        return;
    // The radii and angle are not checked here because AppendArc falls back to a line for them.
    // The end point must be finite, as it goes into the outline directly.
    AppendArc(m_outline.figures.back().segments, m_current, *arc);
    m_current = arc->point;
}

// ---------------------------------------------------------------- kinds

RectangleGeometry::RectangleGeometry(ID2D1Factory* factory, const D2D1_RECT_F& rect) : GeometryImpl(factory), m_rect(rect)
{
    // A rectangle with a NaN or infinite edge keeps an empty outline, so it neither draws nor
    // measures as anything.
    if (!Finite(D2D1_POINT_2F{rect.left, rect.top}) || !Finite(D2D1_POINT_2F{rect.right, rect.bottom}))
        return;
    FIGURE f;
    f.start = D2D1_POINT_2F{rect.left, rect.top};
    // Three lines are enough; the closed flag supplies the left edge.
    const D2D1_POINT_2F pts[] = {{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    for (const D2D1_POINT_2F& p : pts) {
        SEGMENT s;
        s.p[0] = p;
        f.segments.push_back(s);
    }
    f.closed = true;
    m_outline.figures.push_back(std::move(f));
}

RoundedRectangleGeometry::RoundedRectangleGeometry(ID2D1Factory* factory, const D2D1_ROUNDED_RECT& rr) : GeometryImpl(factory), m_rr(rr)
{
    const D2D1_RECT_F& r = rr.rect;
    if (!Finite(D2D1_POINT_2F{r.left, r.top}) || !Finite(D2D1_POINT_2F{r.right, r.bottom}) || !std::isfinite(rr.radiusX) ||
        !std::isfinite(rr.radiusY))
        return;
    // Swapped edges are put in order first, so that the half widths below are not negative.
    const float l = std::min(r.left, r.right), rt = std::max(r.left, r.right), t = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
    // Radii are limited to half the sides, or opposite corners would overlap. A 100 by 50
    // rectangle with radii 80 and 10 gets 50 and 10, and its top and bottom lines shrink to zero
    // length.
    const float rx = std::min(std::fabs(rr.radiusX), (rt - l) / 2), ry = std::min(std::fabs(rr.radiusY), (b - t) / 2);
    FIGURE f;
    f.closed = true;
    // Without a radius on both axes there is no corner to round, so the outline is that of the
    // plain rectangle.
    if (!(rx > 0) || !(ry > 0)) {
        m_outline = RectangleGeometry::OutlineOf(D2D1_RECT_F{l, t, rt, b});
        return;
    }
    f.start = D2D1_POINT_2F{l + rx, t};
    auto line = [&](float x, float y) {
        SEGMENT s;
        s.p[0] = D2D1_POINT_2F{x, y};
        f.segments.push_back(s);
    };
    auto corner = [&](float x, float y) {
        // The arc starts where the last segment ended: p[2] of a cubic, p[0] of a line.
        AppendArc(f.segments, f.segments.empty() ? f.start : f.segments.back().p[f.segments.back().cubic ? 2 : 0],
                  D2D1_ARC_SEGMENT{D2D1_POINT_2F{x, y}, D2D1_SIZE_F{rx, ry}, 0, D2D1_SWEEP_DIRECTION_CLOCKWISE, D2D1_ARC_SIZE_SMALL});
    };
    line(rt - rx, t);
    corner(rt, t + ry);
    line(rt, b - ry);
    corner(rt - rx, b);
    line(l + rx, b);
    corner(l, b - ry);
    line(l, t + ry);
    corner(l + rx, t);
    m_outline.figures.push_back(std::move(f));
}

// Borrows the rectangle's constructor to build an outline. The temporary object lives on the heap
// because Release deletes it, and the outline must be copied out before that call.
OUTLINE RectangleGeometry::OutlineOf(const D2D1_RECT_F& rect)
{
    RectangleGeometry* g = new RectangleGeometry(nullptr, rect);
    OUTLINE o = g->Outline();
    g->Release();
    return o;
}

EllipseGeometry::EllipseGeometry(ID2D1Factory* factory, const D2D1_ELLIPSE& e) : GeometryImpl(factory), m_ellipse(e)
{
    if (!Finite(e.point) || !std::isfinite(e.radiusX) || !std::isfinite(e.radiusY))
        return;
    // Negative radii count as positive. A zero radius still gives a figure, flattened to a line.
    const float rx = std::fabs(e.radiusX), ry = std::fabs(e.radiusY), cx = e.point.x, cy = e.point.y;
    // Four quarter arcs, clockwise on the screen from the right-most point.
    const float k = 0.5522847498f;
    FIGURE f;
    f.closed = true;
    f.start = D2D1_POINT_2F{cx + rx, cy};
    auto quarter = [&](D2D1_POINT_2F c1, D2D1_POINT_2F c2, D2D1_POINT_2F end) {
        SEGMENT s;
        s.cubic = true;
        s.p[0] = c1;
        s.p[1] = c2;
        s.p[2] = end;
        f.segments.push_back(s);
    };
    // Each control point sits k radii along the tangent from its end of the quarter, so adjoining
    // quarters meet smoothly.
    quarter({cx + rx, cy + k * ry}, {cx + k * rx, cy + ry}, {cx, cy + ry});
    quarter({cx - k * rx, cy + ry}, {cx - rx, cy + k * ry}, {cx - rx, cy});
    quarter({cx - rx, cy - k * ry}, {cx - k * rx, cy - ry}, {cx, cy - ry});
    quarter({cx + k * rx, cy - ry}, {cx + rx, cy - k * ry}, {cx + rx, cy});
    m_outline.figures.push_back(std::move(f));
}

GeometryGroup::GeometryGroup(ID2D1Factory* factory, D2D1_FILL_MODE mode, ID2D1Geometry** geometries, UINT32 count)
    : GeometryImpl(factory), m_mode(mode)
{
    // The group's own mode decides the filling of all the figures together; the members' modes are
    // not used. Under alternate filling, a circle inside a square therefore becomes a hole.
    m_outline.fillMode = mode;
    for (UINT32 i = 0; i < count; ++i) {
        if (!geometries[i])
            continue;
        // The references serve GetSourceGeometries, while drawing and measuring use the copied
        // figures. A path geometry that is closed after the group was made therefore does not
        // appear in it.
        m_members.emplace_back(geometries[i]);
        if (GeometryCore* core = CoreOf(geometries[i]))
            for (const FIGURE& f : core->Outline().figures)
                m_outline.figures.push_back(f);
    }
}

void GeometryGroup::GetSourceGeometries(ID2D1Geometry** geometries, UINT32 count) const
{
    if (!geometries)
        return;
    for (UINT32 i = 0; i < count; ++i) {
        // Null entries were dropped on construction, so positions can differ from the array passed
        // in. Slots past the last member are set to null, and the caller must release the others.
        geometries[i] = i < m_members.size() ? m_members[i].Get() : nullptr;
        if (geometries[i])
            geometries[i]->AddRef();
    }
}

TransformedGeometry::TransformedGeometry(ID2D1Factory* factory, ID2D1Geometry* source, const D2D1_MATRIX_3X2_F& m)
    : GeometryImpl(factory), m_source(source), m_transform(m)
{
    // The source's outline is copied and transformed once, so later changes to the source do not
    // show. A matrix with NaN or infinity leaves no figures at all.
    if (GeometryCore* core = CoreOf(source)) {
        m_outline = core->Outline();
        if (IsFinite(m))
            TransformOutline(m_outline, m);
        else
            m_outline.figures.clear();
    }
}

void TransformedGeometry::GetSourceGeometry(ID2D1Geometry** source) const
{
    if (!source)
        return;
    *source = m_source.Get();
    // The caller receives its own reference and must release it.
    if (*source)
        (*source)->AddRef();
}

HRESULT PathGeometry::Open(ID2D1GeometrySink** sink)
{
    if (!sink)
        return E_POINTER;
    *sink = nullptr;
    // A path can be opened once. A second call fails even if the first sink was released without
    // Close.
    if (m_opened)
        return D2DERR_WRONG_STATE;
    m_opened = true;
    *sink = new PathSink(this);
    return S_OK;
}

// Called by PathSink::Close with the finished outline, which is empty when the sink recorded an
// error. The segment count is taken here so that GetSegmentCount need not walk the figures.
void PathGeometry::Finish(OUTLINE&& outline)
{
    m_outline = std::move(outline);
    m_segments = 0;
    for (const FIGURE& f : m_outline.figures)
        m_segments += static_cast<UINT32>(f.segments.size());
}

HRESULT PathGeometry::GetSegmentCount(UINT32* count) const
{
    if (!count)
        return E_POINTER;
    *count = m_segments;
    return S_OK;
}

HRESULT PathGeometry::GetFigureCount(UINT32* count) const
{
    if (!count)
        return E_POINTER;
    *count = static_cast<UINT32>(m_outline.figures.size());
    return S_OK;
}

// ---------------------------------------------------------------- shared operations

HRESULT GeometryBounds(const OUTLINE& outline, const D2D1_MATRIX_3X2_F* transform, D2D1_RECT_F* bounds)
{
    // Only filled figures count. With none, the result is the inverted rectangle set below, left
    // greater than right, which lets a caller taking minima and maxima merge it without effect.
    if (!bounds)
        return E_POINTER;
    *bounds = D2D1_RECT_F{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    OUTLINE o = outline;
    if (transform) {
        if (!IsFinite(*transform))
            return D2DERR_BAD_NUMBER;
        // The figures are transformed before measuring, so a rotated shape gets the box of its own
        // points and not the larger box around a rotated box.
        TransformOutline(o, *transform);
    }
    bool any = false;
    for (const FIGURE& f : o.figures)
        any = any || f.filled;
    if (!any)
        return S_OK;
    cairo_t* cr = ScratchContext();
    AppendOutline(cr, o, false);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    *bounds = D2D1_RECT_F{static_cast<FLOAT>(x1), static_cast<FLOAT>(y1), static_cast<FLOAT>(x2), static_cast<FLOAT>(y2)};
    return S_OK;
}

HRESULT GeometryWidenedBounds(const OUTLINE& outline, FLOAT width, ID2D1StrokeStyle* style, const D2D1_MATRIX_3X2_F* transform,
                              D2D1_RECT_F* bounds)
{
    if (!bounds)
        return E_POINTER;
    *bounds = D2D1_RECT_F{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    // Unlike the fill bounds, hollow figures are included, because a stroke follows them too.
    if (outline.figures.empty())
        return S_OK;
    cairo_t* cr = ScratchContext();
    if (transform) {
        if (!IsFinite(*transform))
            return D2DERR_BAD_NUMBER;
        const cairo_matrix_t m = ToCairo(*transform);
        // Set as the context's matrix and not applied to the points, so that the pen is
        // transformed with the outline: doubling x also doubles the stroke's width in x.
        cairo_set_matrix(cr, &m);
    }
    AppendOutline(cr, outline, true);
    ApplyStroke(cr, width, style);
    double x1, y1, x2, y2;
    cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    // User-space box to the transformed space: the box of its corners.
    double xs[4] = {x1, x2, x1, x2}, ys[4] = {y1, y1, y2, y2};
    // All four corners are needed, since a rotation can make any of them the extreme one. The box
    // encloses the stroke but need not be tight: a 10 by 10 box turned by 45 degrees becomes about
    // 14.1 wide.
    double l = DBL_MAX, t = DBL_MAX, r = -DBL_MAX, b = -DBL_MAX;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        l = std::min(l, xs[i]);
        t = std::min(t, ys[i]);
        r = std::max(r, xs[i]);
        b = std::max(b, ys[i]);
    }
    cairo_identity_matrix(cr);
    *bounds = D2D1_RECT_F{static_cast<FLOAT>(l), static_cast<FLOAT>(t), static_cast<FLOAT>(r), static_cast<FLOAT>(b)};
    return S_OK;
}

HRESULT GeometryContains(const OUTLINE& outline, D2D1_POINT_2F point, const D2D1_MATRIX_3X2_F* transform, FLOAT tolerance, BOOL* contains)
{
    if (!contains)
        return E_POINTER;
    *contains = FALSE;
    OUTLINE o = outline;
    // The outline is moved to the point's space, which avoids inverting the matrix and so also
    // works when it has no inverse.
    if (transform)
        TransformOutline(o, *transform);
    cairo_t* cr = ScratchContext();
    // A tolerance of zero or less is raised to 0.01.
    cairo_set_tolerance(cr, std::max(0.01, static_cast<double>(tolerance)));
    cairo_set_fill_rule(cr, o.fillMode == D2D1_FILL_MODE_WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    AppendOutline(cr, o, false);
    *contains = cairo_in_fill(cr, point.x, point.y) ? TRUE : FALSE;
    cairo_new_path(cr);
    return S_OK;
}

HRESULT GeometryArea(const OUTLINE& outline, const D2D1_MATRIX_3X2_F* transform, FLOAT tolerance, FLOAT* area)
{
    if (!area)
        return E_POINTER;
    *area = 0;
    OUTLINE o = outline;
    if (transform)
        TransformOutline(o, *transform);
    // The union with nothing resolves overlaps and holes by the fill mode.
    std::vector<POLYGON> polys;
    // The second operand is empty, so it contributes nothing.
    const HRESULT hr = CombineOutlines(o, OUTLINE{}, D2D1_COMBINE_MODE_UNION, tolerance, polys);
    if (FAILED(hr))
        return hr;
    double sum = 0;
    for (const POLYGON& p : polys) {
        double a = 0;
        for (size_t i = 0, n = p.points.size(); i < n; ++i) {
            const D2D1_POINT_2F& u = p.points[i];
            const D2D1_POINT_2F& v = p.points[(i + 1) % n];
            // Twice the signed area, one edge at a time, with the modulo closing the last edge.
            // The square (0,0), (10,0), (10,10), (0,10) adds 0, 100, 100 and 0, which halves to
            // 100.
            a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
        }
        // Holes run the opposite way round and so subtract: a 4 by 4 hole in that square adds -16
        // and leaves 84. The absolute value is therefore taken of the total, not of each polygon.
        sum += a / 2;
    }
    *area = static_cast<FLOAT>(std::fabs(sum));
    return S_OK;
}

HRESULT GeometryCombine(const OUTLINE& outline, ID2D1Geometry* input, D2D1_COMBINE_MODE mode, const D2D1_MATRIX_3X2_F* inputTransform,
                        FLOAT tolerance, ID2D1SimplifiedGeometrySink* sink)
{
    if (!input || !sink)
        return E_INVALIDARG;
    GeometryCore* other = CoreOf(input);
    if (!other)
        return D2DERR_WRONG_FACTORY;
    // A copy, so the transform does not alter the input geometry. It applies to the input alone;
    // the first outline is used as it stands.
    OUTLINE b = other->Outline();
    if (inputTransform) {
        if (!IsFinite(*inputTransform))
            return D2DERR_BAD_NUMBER;
        TransformOutline(b, *inputTransform);
    }
    std::vector<POLYGON> polys;
    // Zero, negative and NaN tolerances select the default. The sink is not touched until this has
    // succeeded, so a failure writes nothing to it.
    const HRESULT hr = CombineOutlines(outline, b, mode, tolerance > 0 ? tolerance : D2D1_DEFAULT_FLATTENING_TOLERANCE, polys);
    if (FAILED(hr))
        return hr;
    // Outer edges and holes run in opposite directions in the clipper's result, so winding filling
    // keeps the holes open. The sink is left for the caller to close.
    sink->SetFillMode(D2D1_FILL_MODE_WINDING);
    WritePolygons(polys, sink);
    return S_OK;
}

HRESULT GeometrySimplify(const OUTLINE& outline, BOOL linesOnly, const D2D1_MATRIX_3X2_F* transform, FLOAT tolerance,
                         ID2D1SimplifiedGeometrySink* sink)
{
    if (!sink)
        return E_INVALIDARG;
    OUTLINE o = outline;
    if (transform)
        TransformOutline(o, *transform);
    sink->SetFillMode(o.fillMode);
    if (linesOnly) {
        WritePolygons(Flatten(o, tolerance > 0 ? tolerance : D2D1_DEFAULT_FLATTENING_TOLERANCE, false), sink);
        return S_OK;
    }
    // Without linesOnly the segments pass through unchanged, curves included, and the tolerance
    // plays no part. Hollow and open figures keep those properties.
    for (const FIGURE& f : o.figures) {
        sink->BeginFigure(f.start, f.filled ? D2D1_FIGURE_BEGIN_FILLED : D2D1_FIGURE_BEGIN_HOLLOW);
        for (const SEGMENT& s : f.segments) {
            if (s.cubic) {
                const D2D1_BEZIER_SEGMENT b{s.p[0], s.p[1], s.p[2]};
                sink->AddBeziers(&b, 1);
            } else {
                sink->AddLines(&s.p[0], 1);
            }
        }
        sink->EndFigure(f.closed ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
    }
    return S_OK;
}

} // namespace d2d
