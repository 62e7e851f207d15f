// Inside the layer: how its objects become Cairo paths, sources and masks.
// Not for callers above the layer.
#pragma once

#include "GdiplusTypes.h"

#include <cairo.h>

namespace Gdiplus {

class Brush;
class GraphicsPath;
class Matrix;
class Pen;
class Region;
class Image;

namespace CairoPaint {

cairo_matrix_t ToCairo(const Matrix& m);
void AddPath(cairo_t* cr, const GraphicsPath& path);
void SetFillRule(cairo_t* cr, FillMode mode);
void SetColor(cairo_t* cr, const Color& c);
// A surface over the image's pixels (Cairo only reads a source; the image
// outlives the drawing).
cairo_surface_t* ImageSurface(const Image& image);
// Makes the brush the source of `cr`; false for a brush that cannot paint.
// `shift` (user space) moves the brush's pattern so that it stays on the
// device's pixel grid when the geometry is moved by the pixel offset.
bool SetSource(cairo_t* cr, const Brush* brush, const PointF& shift = PointF());
// Moves the source's pattern by `shift` of user space.
void ShiftSource(cairo_t* cr, const PointF& shift);
// Width, joins, caps and dashes of the pen; `hairline` for width 0.
void SetPenStroke(cairo_t* cr, const Pen* pen, bool& hairline);
// Strokes the current path; a hairline is one device pixel whatever the
// transform.
void Stroke(cairo_t* cr, bool hairline);
// The region's coverage through `matrix` as an A8 mask of cx x cy, drawn
// without anti-aliasing: a region holds whole pixels (those whose centre
// lies inside).
cairo_surface_t* RegionMask(const Region& region, int cx, int cy, const cairo_matrix_t& matrix);

} // namespace CairoPaint
} // namespace Gdiplus
