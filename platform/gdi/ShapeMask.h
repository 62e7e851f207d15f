// Shapes rasterised without anti-aliasing into a byte mask: a pixel is in
// when its centre is inside the path (fills) or the stroke. Curves,
// polygons and wide lines go through here; rectangles and thin lines are
// drawn directly.
#pragma once

#include "Region.h"
#include "WinTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

typedef struct _cairo cairo_t;

class CShapeMask {
public:
    // A mask covering `box` (pixels), empty when the box is.
    explicit CShapeMask(const RECT& box);

    // Fills the path built by `path` (device pixel coordinates).
    void Fill(const std::function<void(cairo_t*)>& path, bool bWinding);
    // Strokes it: width in pixels, cap/join as the PS_ENDCAP_ and PS_JOIN_ flags.
    void Stroke(const std::function<void(cairo_t*)>& path, double width, unsigned capJoin, const std::vector<double>& dashes);
    // Pixels whose centres lie inside the ellipse in (l, t, r, b), or the
    // rectangle with corners rounded by ellipses w by h. Computed directly, so
    // the shape is exactly symmetric.
    void FillEllipse(double l, double t, double r, double b);
    void FillRoundRect(double l, double t, double r, double b, double w, double h);
    // Fills polygons (pixel coordinates) by the region rule: a pixel is in
    // when its centre is inside, a centre on a left or top edge counting and
    // one on a right or bottom edge not; overlapping polygons unite.
    struct DPOINT {
        double x;
        double y;
    };
    void FillPolygons(const std::vector<std::vector<DPOINT>>& polygons);
    // Removes the pixels of another mask of the same box.
    void Subtract(const CShapeMask& other);

    bool IsEmpty() const { return m_bits.empty(); }
    int X() const { return m_box.left; }
    int Y() const { return m_box.top; }
    int Width() const { return m_box.right - m_box.left; }
    int Height() const { return m_box.bottom - m_box.top; }
    const std::uint8_t* Bits() const { return m_bits.data(); }
    CRegion ToRegion() const;

private:
    void Render(const std::function<void(cairo_t*)>& draw);

    RECT m_box;
    std::vector<std::uint8_t> m_bits;
};

// Path builders.
void ShapeEllipsePath(cairo_t* cr, double l, double t, double r, double b);
void ShapeRoundRectPath(cairo_t* cr, double l, double t, double r, double b, double w, double h);
