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
    // A mask over the part of `box` inside `reach` (what can be drawn on):
    // a shape far larger than its surface costs the surface, not its size.
    // Empty when `box` itself is refused, so a shape draws the same pixels
    // whatever it is cut to.
    CShapeMask(const RECT& box, const RECT& reach);
    // FALSE for the boxes a mask refuses (empty, or too big to hold).
    static bool IsUsableBox(const RECT& box);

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
    RECT m_shape{}; // the whole shape's box, when the mask holds a cut of it
    std::vector<std::uint8_t> m_bits;
};

// The shape FillRoundRect sets in a mask of `box`, row by row without the
// mask: the shape is convex, so each row is one run, and the rows between
// the corners share one. A big rectangle with small corners then costs its
// corner rows, not its area.
class CRoundRectRuns {
public:
    CRoundRectRuns(const RECT& box, double l, double t, double r, double b, double w, double h);

    // Rows [Top(), Bottom()) may hold pixels (absolute coordinates).
    bool IsEmpty() const { return m_y0 >= m_y1; }
    int Top() const { return m_y0; }
    int Bottom() const { return m_y1; }
    // Rows [MidTop(), MidBottom()) all hold the run of row MidTop().
    int MidTop() const { return m_mid0; }
    int MidBottom() const { return m_mid1; }
    // Row y's run as [xa, xb); false when the row holds nothing.
    bool Run(int y, int& xa, int& xb) const;
    // The shape as a region, banded as CShapeMask::ToRegion bands it.
    CRegion ToRegion() const;

private:
    double CentreY(int y) const { return m_box.top + y + 0.5; }
    double CentreX(int x) const { return m_box.left + x + 0.5; }

    RECT m_box{};
    double m_l = 0, m_t = 0, m_r = 0, m_b = 0, m_rx = 0, m_ry = 0;
    bool m_bCorners = false;
    // Relative to the box: columns [m_x0, m_x1), middle columns [m_xm0, m_xm1).
    int m_x0 = 0, m_x1 = 0, m_xm0 = 0, m_xm1 = 0;
    int m_y0 = 0, m_y1 = 0, m_mid0 = 0, m_mid1 = 0; // absolute
};

// Path builders.
void ShapeEllipsePath(cairo_t* cr, double l, double t, double r, double b);
void ShapeRoundRectPath(cairo_t* cr, double l, double t, double r, double b, double w, double h);
