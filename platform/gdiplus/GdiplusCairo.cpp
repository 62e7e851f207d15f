/*
 * Turns brushes, pens, paths and regions into Cairo sources, stroke settings, path segments and A8
 * masks. SetSource dispatches on the brush type; a path gradient first tries a radial form and
 * otherwise becomes a mesh laid out in user space. A pen takes two steps, SetPenStroke and then
 * Stroke, with the caller carrying the hairline flag between them. RegionMask walks a region's
 * tree and merges the coverage of its nodes with Cairo operators.
 */
#include "GdiplusCairo.h"

#include "GdiplusBitmap.h"
#include "GdiplusBrush.h"
#include "GdiplusMatrix.h"
#include "GdiplusPath.h"
#include "GdiplusPen.h"
#include "GdiplusRegion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Gdiplus {
namespace CairoPaint {

namespace {

void AddStop(cairo_pattern_t* p, double offset, const Color& c)
{
    cairo_pattern_add_color_stop_rgba(p, offset, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
}

// Corners are numbered in drawing order: 0 is the patch's move_to point and each line_to reaches
// the next.
void MeshCorner(cairo_pattern_t* p, unsigned corner, const Color& c)
{
    cairo_mesh_pattern_set_corner_color_rgba(p, corner, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
}

cairo_extend_t Extend(WrapMode mode)
{
    switch (mode) {
    case WrapModeTile: return CAIRO_EXTEND_REPEAT;
    case WrapModeClamp: return CAIRO_EXTEND_NONE;
    default: return CAIRO_EXTEND_REFLECT;
    }
}

PointF Lerp(const PointF& a, const PointF& b, double t)
{
    return PointF(static_cast<REAL>(a.X + (b.X - a.X) * t), static_cast<REAL>(a.Y + (b.Y - a.Y) * t));
}

// The pattern's matrix maps user space to brush space: the inverse of the
// brush transform. False when the transform collapses the brush.
bool SetBrushMatrix(cairo_pattern_t* p, const Matrix& transform)
{
    if (transform.IsIdentity())
        return true;
    // Invert works in place, so it runs on a copy and the brush keeps its transform. With a brush
    // scaled by 2, user X 10 then looks up brush X 5.
    Matrix inverse(transform.Elements()[0], transform.Elements()[1], transform.Elements()[2], transform.Elements()[3],
                   transform.Elements()[4], transform.Elements()[5]);
    if (inverse.Invert() != Ok)
        return false;
    const cairo_matrix_t m = ToCairo(inverse);
    cairo_pattern_set_matrix(p, &m);
    return true;
}

// A path gradient over a lone ellipse with one surround colour, clamped, is
// a two-circle radial gradient in the ellipse's unit space (focus circle of
// radius 0, outer circle the ellipse): exact, and far cheaper than a mesh.
// False when the brush is not of that form.
bool SetEllipticalGradient(cairo_t* cr, const PathGradientBrush* b)
{
    if (b->GetWrapMode() != WrapModeClamp || b->GetSurroundColorCount() > 1)
        return false;
    const auto figures = b->Path().Flatten();
    // The minimum of 8 points matters: a diamond's four corners touch the middle of each side of
    // its bounds and would pass the ellipse test below.
    if (figures.size() != 1 || figures[0].points.size() < 8)
        return false;
    const std::vector<PointF>& pts = figures[0].points;
    double x0 = pts[0].X, x1 = x0, y0 = pts[0].Y, y1 = y0;
    for (const PointF& q : pts) {
        x0 = std::min<double>(x0, q.X), x1 = std::max<double>(x1, q.X);
        y0 = std::min<double>(y0, q.Y), y1 = std::max<double>(y1, q.Y);
    }
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
    if (!(rx > 0) || !(ry > 0))
        return false;
    for (const PointF& q : pts) {
        const double u = (q.X - cx) / rx, v = (q.Y - cy) / ry;
        // In unit space a point on the ellipse has u * u + v * v = 1. A tolerance of 0.01 on the
        // squared radius allows about 0.5% on the radius, for flattening and rounding.
        if (std::abs(u * u + v * v - 1) > 0.01)
            return false;
    }
    PointF center;
    Color centerColor;
    b->GetCenterPoint(&center);
    b->GetCenterColor(&centerColor);
    // The centre moves into unit space too: on an ellipse from X 10 to 50, cx is 30 and rx 20, so
    // a centre at 40 gives fx = 0.5.
    const double fx = (center.X - cx) / rx, fy = (center.Y - cy) / ry;
    // With the focus on or outside the unit circle the radial gradient would no longer fill the
    // ellipse, so such a brush goes to the mesh.
    if (fx * fx + fy * fy >= 1)
        return false;
    // Unit space to user space: the ellipse, then the brush transform.
    Matrix toUser(static_cast<REAL>(rx), 0, 0, static_cast<REAL>(ry), static_cast<REAL>(cx), static_cast<REAL>(cy));
    toUser.Multiply(&b->Transform(), MatrixOrderAppend);
    if (toUser.Invert() != Ok)
        return false;
    cairo_pattern_t* p = cairo_pattern_create_radial(fx, fy, 0, 0, 0, 1);
    const cairo_matrix_t m = ToCairo(toUser);
    cairo_pattern_set_matrix(p, &m);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_NONE);
    const std::vector<GDIP_BLEND_STOP>& blend = b->Blend();
    // Offset 0 is the focus and 1 the outline, the reverse of blend positions: a stop at 0.25
    // lands at offset 0.75. Walking the blend backwards keeps the offsets rising.
    if (blend.empty()) {
        AddStop(p, 0, centerColor);
        AddStop(p, 1, b->SurroundColor(0));
    } else {
        // Blend positions run from the outline (0) in to the centre (1).
        for (auto it = blend.rbegin(); it != blend.rend(); ++it)
            AddStop(p, 1 - it->position, it->color);
    }
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    return true;
}

bool SetPathGradient(cairo_t* cr, const PathGradientBrush* b)
{
    if (SetEllipticalGradient(cr, b))
        return true;
    // The outline goes through the brush transform first, so it is
    // flattened at the size it is drawn (a unit circle scaled up stays
    // round).
    GraphicsPath path(b->Path().GetFillMode());
    path.AddPath(&b->Path(), FALSE);
    path.Transform(&b->Transform());
    PointF center;
    Color centerColor;
    b->GetCenterPoint(&center);
    b->GetCenterColor(&centerColor);
    // The mesh is built in user space, so the centre is transformed like the outline and the
    // pattern needs no matrix.
    b->Transform().TransformPoints(&center, 1);
    // Surround colours belong to the path's own points; a curved outline
    // takes the first colour all round.
    const bool straight = std::none_of(path.Types().begin(), path.Types().end(), [](BYTE t) {
        return (t & PathPointTypePathTypeMask) == PathPointTypeBezier;
    });
    const std::vector<GDIP_BLEND_STOP>& blend = b->Blend();
    cairo_pattern_t* p = cairo_pattern_create_mesh();
    // Counts the points of the figures already done, so index + i numbers a point across the whole
    // path: after a first figure of 4 points, the second starts at colour 4.
    size_t index = 0;
    for (const auto& figure : path.Flatten()) {
        const size_t n = figure.points.size();
        // Modulo n joins the last point back to the first, so an open figure is filled as if
        // closed. A single point has no edge and is passed over.
        for (size_t i = 0; i < n && n >= 2; ++i) {
            const PointF& a = figure.points[i];
            const PointF& c = figure.points[(i + 1) % n];
            // An edge of no length, such as a closing point that repeats the first, has no area to
            // paint. i still advances, so the colours stay in step.
            if (a.X == c.X && a.Y == c.Y)
                continue;
            if (blend.empty()) {
                // One triangle from the centre to the edge.
                cairo_mesh_pattern_begin_patch(p);
                cairo_mesh_pattern_move_to(p, center.X, center.Y);
                cairo_mesh_pattern_line_to(p, a.X, a.Y);
                cairo_mesh_pattern_line_to(p, c.X, c.Y);
                // Cairo closes a patch of three corners itself, the fourth taking the first one's
                // place and colour, so three colours are enough.
                MeshCorner(p, 0, centerColor);
                MeshCorner(p, 1, b->SurroundColor(straight ? index + i : 0));
                MeshCorner(p, 2, b->SurroundColor(straight ? index + (i + 1) % n : 0));
                cairo_mesh_pattern_end_patch(p);
                continue;
            }
            // A preset blend: one band per pair of stops, from the outline
            // (position 0) in to the centre (position 1).
            for (size_t k = 0; k + 1 < blend.size(); ++k) {
                const double p0 = blend[k].position, p1 = blend[k + 1].position;
                // Two stops at one position make a sharp change of colour; the band between them
                // has no width.
                if (p1 <= p0)
                    continue;
                cairo_mesh_pattern_begin_patch(p);
                // Both ends of the edge slide toward the centre by the same fraction. Stops at 0,
                // 0.4 and 1 give two bands: one covering the outer 40%, and one whose inner side
                // shrinks to the centre point.
                const PointF a0 = Lerp(a, center, p0), c0 = Lerp(c, center, p0), c1 = Lerp(c, center, p1), a1 = Lerp(a, center, p1);
                cairo_mesh_pattern_move_to(p, a0.X, a0.Y);
                cairo_mesh_pattern_line_to(p, c0.X, c0.Y);
                cairo_mesh_pattern_line_to(p, c1.X, c1.Y);
                cairo_mesh_pattern_line_to(p, a1.X, a1.Y);
                MeshCorner(p, 0, blend[k].color);
                MeshCorner(p, 1, blend[k].color);
                MeshCorner(p, 2, blend[k + 1].color);
                MeshCorner(p, 3, blend[k + 1].color);
                cairo_mesh_pattern_end_patch(p);
            }
        }
        index += n;
    }
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    return true;
}

// Draws the region's coverage into an A8 surface through `matrix`. Depth
// grows by one per combination the caller made.
void DrawRegion(cairo_surface_t* target, const Region::NODE& node, const cairo_matrix_t& matrix)
{
    // The target must start out transparent, since an empty node draws nothing. Without
    // anti-aliasing a pixel is wholly in or out, so the operators below act as plain set
    // operations.
    cairo_t* cr = cairo_create(target);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_matrix(cr, &matrix);
    switch (node.kind) {
    case Region::NODE::Kind::Empty:
        break;
    case Region::NODE::Kind::Infinite:
        cairo_paint(cr);
        break;
    case Region::NODE::Kind::Path:
        AddPath(cr, node.path);
        SetFillRule(cr, node.path.GetFillMode());
        cairo_fill(cr);
        break;
    case Region::NODE::Kind::Combined: {
        // The left side goes straight into the target, the right side into a scratch mask of the
        // same size.
        DrawRegion(target, *node.left, matrix);
        cairo_surface_t* right = cairo_surface_create_similar_image(target, CAIRO_FORMAT_A8, cairo_image_surface_get_width(target),
                                                                    cairo_image_surface_get_height(target));
        DrawRegion(right, *node.right, matrix);
        // Both masks already hold device pixels, so the scratch is laid over one to one; otherwise
        // the region's matrix would apply twice.
        cairo_identity_matrix(cr);
        cairo_operator_t op = CAIRO_OPERATOR_OVER;
        // The target (left) is Cairo's destination, the scratch (right) its source. With left on
        // pixels 1 to 4 and right on 3 to 6, intersect leaves 3 and 4, xor 1, 2, 5 and 6, exclude
        // 1 and 2, complement 5 and 6; the default, union, gives 1 to 6.
        switch (node.mode) {
        case CombineModeReplace: op = CAIRO_OPERATOR_SOURCE; break;
        case CombineModeIntersect: op = CAIRO_OPERATOR_DEST_IN; break;
        case CombineModeXor: op = CAIRO_OPERATOR_XOR; break;
        case CombineModeExclude: op = CAIRO_OPERATOR_DEST_OUT; break;
        case CombineModeComplement: op = CAIRO_OPERATOR_OUT; break;
        default: break;
        }
        cairo_set_operator(cr, op);
        cairo_set_source_surface(cr, right, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(right);
        break;
    }
    }
    cairo_destroy(cr);
}

} // namespace

bool SetSourceUnshifted(cairo_t* cr, const Brush* brush);

cairo_matrix_t ToCairo(const Matrix& m)
{
    // Both libraries order the elements alike, the two axes and then the offset, so nothing is
    // transposed.
    const REAL* e = m.Elements();
    cairo_matrix_t c;
    cairo_matrix_init(&c, e[0], e[1], e[2], e[3], e[4], e[5]);
    return c;
}

// Appends to the context's current path without clearing it. A Bezier segment uses three points,
// so the index skips two more and the close flag is read from the segment's last point. A Bezier
// point with fewer than two after it is drawn as a line, which keeps the reads within the arrays.
void AddPath(cairo_t* cr, const GraphicsPath& path)
{
    const auto& pts = path.Points();
    const auto& types = path.Types();
    for (size_t i = 0; i < pts.size(); ++i) {
        const BYTE kind = types[i] & PathPointTypePathTypeMask;
        if (kind == PathPointTypeStart) {
            cairo_move_to(cr, pts[i].X, pts[i].Y);
        } else if (kind == PathPointTypeBezier && i + 2 < pts.size()) {
            cairo_curve_to(cr, pts[i].X, pts[i].Y, pts[i + 1].X, pts[i + 1].Y, pts[i + 2].X, pts[i + 2].Y);
            i += 2;
        } else {
            cairo_line_to(cr, pts[i].X, pts[i].Y);
        }
        if (types[i] & PathPointTypeCloseSubpath)
            cairo_close_path(cr);
    }
}

void SetFillRule(cairo_t* cr, FillMode mode)
{
    cairo_set_fill_rule(cr, mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
}

void SetColor(cairo_t* cr, const Color& c)
{
    cairo_set_source_rgba(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
}

// Copies nothing: the surface points into the image's own pixels, with rows packed at 4 bytes per
// pixel (40 bytes for a width of 10). The caller destroys the surface, which leaves the pixels
// alone.
cairo_surface_t* ImageSurface(const Image& image)
{
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.Pixels()));
    return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, static_cast<int>(image.GetWidth()),
                                               static_cast<int>(image.GetHeight()), static_cast<int>(image.GetWidth()) * 4);
}

void ShiftSource(cairo_t* cr, const PointF& shift)
{
    if (shift.X == 0 && shift.Y == 0)
        return;
    cairo_pattern_t* p = cairo_get_source(cr);
    cairo_matrix_t m, t, r;
    cairo_pattern_get_matrix(p, &m);
    cairo_matrix_init_translate(&t, shift.X, shift.Y);
    // The shift applies first and the pattern's own matrix after it: with a shift of 0.5, user X
    // 10 looks up what X 10.5 did before. The pattern is borrowed from the context, so it is not
    // destroyed here.
    cairo_matrix_multiply(&r, &t, &m);
    cairo_pattern_set_matrix(p, &r);
}

// The context's transform has to be in place before this call, since Cairo ties a source to the
// user space current when it is set. On false the previous source stays.
bool SetSource(cairo_t* cr, const Brush* brush, const PointF& shift)
{
    const bool ok = SetSourceUnshifted(cr, brush);
    if (ok && brush->GetType() != BrushTypeSolidColor)
        ShiftSource(cr, shift);
    return ok;
}

bool SetSourceUnshifted(cairo_t* cr, const Brush* brush)
{
    switch (brush->GetType()) {
    case BrushTypeSolidColor: {
        Color c;
        static_cast<const SolidBrush*>(brush)->GetColor(&c);
        SetColor(cr, c);
        return true;
    }
    case BrushTypeLinearGradient: {
        auto* b = static_cast<const LinearGradientBrush*>(brush);
        // With both points equal the gradient has no direction to run in.
        if (b->Start().X == b->End().X && b->Start().Y == b->End().Y)
            return false;
        cairo_pattern_t* p = cairo_pattern_create_linear(b->Start().X, b->Start().Y, b->End().X, b->End().Y);
        for (const GDIP_BLEND_STOP& stop : b->Stops())
            AddStop(p, stop.position, stop.color);
        cairo_pattern_set_extend(p, Extend(b->GetWrapMode()));
        const bool ok = SetBrushMatrix(p, b->Transform());
        if (ok)
            cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
        return ok;
    }
    case BrushTypePathGradient:
        return static_cast<const PathGradientBrush*>(brush)->Transform().IsInvertible() &&
               SetPathGradient(cr, static_cast<const PathGradientBrush*>(brush));
    case BrushTypeTextureFill: {
        auto* b = static_cast<const TextureBrush*>(brush);
        if (!b->Texture())
            return false;
        cairo_surface_t* s = ImageSurface(*b->Texture());
        cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
        // The pattern holds its own reference to the surface. The pixels still belong to the
        // brush's texture, so the brush has to live until drawing with this source is done.
        cairo_surface_destroy(s);
        cairo_pattern_set_extend(p, Extend(b->GetWrapMode()));
        cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
        const bool ok = SetBrushMatrix(p, b->Transform());
        if (ok)
            cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
        return ok;
    }
    default:
        return false;
    }
}

void SetPenStroke(cairo_t* cr, const Pen* pen, bool& hairline)
{
    hairline = pen->GetWidth() <= 0;
    const double width = hairline ? 1.0 : pen->GetWidth();
    cairo_set_line_width(cr, width);
    switch (pen->GetLineJoin()) {
    case LineJoinBevel: cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL); break;
    case LineJoinRound: cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); break;
    default: cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER); break;
    }
    cairo_set_miter_limit(cr, pen->GetMiterLimit());
    const std::vector<REAL> lengths = pen->DashLengths();
    // Cairo has one cap for both ends and every dash: a dashed line takes
    // the dash cap, a solid one its start cap (a triangle is drawn as a
    // square's neighbour, the round cap).
    auto cap = [](int value) {
        switch (value) {
        case LineCapSquare: return CAIRO_LINE_CAP_SQUARE;
        case LineCapRound:
        case LineCapTriangle: return CAIRO_LINE_CAP_ROUND;
        default: return CAIRO_LINE_CAP_BUTT;
        }
    };
    cairo_set_line_cap(cr, lengths.empty() ? cap(pen->GetStartCap()) : cap(pen->GetDashCap()));
    if (!lengths.empty()) {
        // Dash lengths are multiples of the width (at least one unit).
        const double unit = std::max(1.0, width);
        std::vector<double> scaled;
        for (REAL v : lengths)
            scaled.push_back(v * unit);
        cairo_set_dash(cr, scaled.data(), static_cast<int>(scaled.size()), pen->GetDashOffset() * unit);
    }
}

void Stroke(cairo_t* cr, bool hairline)
{
    // Cairo stores path points in device space as they are added, so resetting the matrix now
    // changes only the pen: width and dashes are measured in device pixels. The restore brings
    // back the transform and line width.
    if (hairline) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    cairo_stroke(cr);
}

cairo_surface_t* RegionMask(const Region& region, int cx, int cy, const cairo_matrix_t& matrix)
{
    // A new image surface is transparent, as DrawRegion requires. The flush completes pending
    // drawing so that the pixels can be read directly; the caller destroys the mask.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, cx, cy);
    DrawRegion(mask, *region.Root(), matrix);
    cairo_surface_flush(mask);
    return mask;
}

} // namespace CairoPaint
} // namespace Gdiplus
