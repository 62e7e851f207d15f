// Lines, shapes, rectangle fills, pixels, edges, gradients and region paints.
//
// Pixel rules: a rectangle (l, t, r, b) covers columns l..r-1 and rows
// t..b-1; a line leaves out its end point; a one-pixel (cosmetic) pen is
// stepped pixel by pixel so XOR drawing is exact; wider pens and curves are
// rasterised by pixel centres without anti-aliasing.
#include "GdiDeviceContext.h"
#include "Raster.h"
#include "ShapeMask.h"
#include "WinUser.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

struct DRAW {
    CGdiDeviceContext* dc = nullptr;
    PIXEL_SURFACE s;
    const CRegion* clip = nullptr;
    POINT o{}; // surface position of device (0,0)

    // Logical point to surface coordinates (a pixel edge).
    POINT P(int x, int y) const
    {
        POINT d = dc->ToDevicePoint(x, y);
        return POINT{d.x + o.x, d.y + o.y};
    }
    // Logical pixel address to the surface pixel (differs from P when mirrored).
    POINT Px(int x, int y) const
    {
        POINT d = dc->ToDevicePixel(x, y);
        return POINT{d.x + o.x, d.y + o.y};
    }
    RECT R(const RECT& rc) const
    {
        RECT d = dc->ToDeviceRect(rc);
        return RECT{d.left + o.x, d.top + o.y, d.right + o.x, d.bottom + o.y};
    }
};

// What a shape can reach: the surface within the clip's bounds. Masks are
// built over no more than this.
RECT Reach(const DRAW& d)
{
    return CRegion::IntersectRects(RECT{0, 0, d.s.cx, d.s.cy}, d.clip->GetBox());
}

// `rc` grown by `by` on every side, saturated: boxes at the ends of the int
// range give an empty mask instead of wrapping.
RECT Inflated(const RECT& rc, long long by)
{
    auto grow = [](LONG v, long long d) { return static_cast<LONG>(std::clamp<long long>(v + d, INT_MIN, INT_MAX)); };
    return RECT{grow(rc.left, -by), grow(rc.top, -by), grow(rc.right, by), grow(rc.bottom, by)};
}

bool Begin(HDC hdc, DRAW& d)
{
    d.dc = GdiDC(hdc);
    if (!d.dc)
        return false;
    d.s = d.dc->Surface();
    d.clip = &d.dc->EffectiveClip();
    d.o = d.dc->DeviceOrigin();
    return true;
}

// ---------------------------------------------------------------- pens

struct PEN {
    bool bNull = true;
    int width = 1;               // device pixels
    GDI_PAINT paint;
    std::vector<int> dashes;     // on/off run lengths; empty = solid
    bool bWidthDashes = false;   // geometric styles: the runs are in pixels already
    unsigned capJoin = 0;
    bool bInsideFrame = false;
};

PEN ResolvePen(const DRAW& d)
{
    PEN p;
    CGdiPen* pen = d.dc->Pen();
    if (!pen || pen->IsNull())
        return p;
    p.bNull = false;
    COLORREF c = pen->m_color;
    if (static_cast<HGDIOBJ>(pen) == GetStockObject(DC_PEN))
        c = d.dc->m_state.dcPenColor;
    p.paint = pen->m_pBrush ? GdiBrushPaint(d.dc, pen->m_pBrush.get(), d.s) : GDI_PAINT::Solid(d.s.FromColor(c));
    const bool geometric = (pen->m_style & PS_TYPE_MASK) == PS_GEOMETRIC || !pen->m_bExt;
    p.width = pen->m_width <= 1 || !geometric ? 1 : std::max(1, static_cast<int>(std::lround(pen->m_width * std::fabs(d.dc->ScaleX()))));
    p.capJoin = pen->m_bExt ? (pen->m_style & (PS_ENDCAP_MASK | PS_JOIN_MASK)) : 0;
    p.bInsideFrame = pen->Dash() == PS_INSIDEFRAME;
    if (pen->m_bExt && geometric && pen->Dash() >= PS_DASH && pen->Dash() <= PS_DASHDOTDOT) {
        // Geometric styles are measured in pen widths: a dash is three, a
        // dot and a gap one, whatever the width (one included).
        static const std::vector<int> kRuns[] = {{3, 1}, {1, 1}, {3, 1, 1, 1}, {3, 1, 1, 1, 1, 1}};
        for (int run : kRuns[pen->Dash() - PS_DASH])
            p.dashes.push_back(run * p.width);
        p.bWidthDashes = true;
        return p;
    }
    switch (pen->Dash()) {
    case PS_DASH: p.dashes = {18, 6}; break;
    case PS_DOT: p.dashes = {3, 3}; break;
    case PS_DASHDOT: p.dashes = {9, 6, 3, 6}; break;
    case PS_DASHDOTDOT: p.dashes = {9, 3, 3, 3, 3, 3}; break;
    case PS_ALTERNATE: p.dashes = {1, 1}; break;
    case PS_USERSTYLE:
        for (DWORD v : pen->m_userStyle)
            p.dashes.push_back(std::max<int>(1, static_cast<int>(v)));
        break;
    default: break;
    }
    return p;
}

// Position in a dash pattern, carried from one segment to the next.
struct DASH_STATE {
    size_t index = 0;
    int left = -1;
};

// A one-pixel line without its last pixel. Gaps of styled lines take the
// background colour when the background mode is opaque.
void CosmeticLine(const DRAW& d, const PEN& pen, POINT a, POINT b, DASH_STATE& dash)
{
    const int rop = d.dc->m_state.rop2;
    const GDI_PAINT gap = d.dc->m_state.bkMode == OPAQUE ? GDI_PAINT::Solid(d.s.FromColor(d.dc->m_state.bkColor)) : GDI_PAINT{};
    int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    const int steps = std::max(dx, dy);
    int x = a.x, y = a.y;
    const bool xMajor = dx >= dy;
    int err = xMajor ? 2 * dy - dx : 2 * dx - dy;
    // Half-way between two pixels (err == 0) the line takes the smaller
    // coordinate, as the system does, so it covers the same pixels whichever
    // end it is drawn from.
    const int tie = (xMajor ? sy : sx) < 0 ? 0 : 1;
    // A plain solid line lying inside one clip rectangle (most of them)
    // writes its pixels straight.
    std::uint32_t* direct = nullptr;
    std::ptrdiff_t pitch = 0;
    if (pen.dashes.empty() && pen.paint.bSolid && !pen.paint.bNone && rop == R2_COPYPEN && d.s.bpp == 32 && steps > 0) {
        const RECT box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
        for (const RECT& c : d.clip->Rects())
            if (box.left >= c.left && box.top >= c.top && box.right <= c.right && box.bottom <= c.bottom && box.left >= 0 && box.top >= 0 &&
                box.right <= d.s.cx && box.bottom <= d.s.cy) {
                direct = reinterpret_cast<std::uint32_t*>(d.s.Row(0));
                pitch = d.s.stride / 4;
                break;
            }
    }
    const std::uint32_t value = d.s.bOpaque ? (pen.paint.value | 0xFF000000u) : pen.paint.value;
    for (int i = 0; i < steps; ++i) {
        bool on = true;
        if (!pen.dashes.empty()) {
            if (dash.left <= 0) {
                if (dash.left == 0)
                    dash.index = (dash.index + 1) % pen.dashes.size();
                dash.left = pen.dashes[dash.index];
            }
            on = dash.index % 2 == 0;
            --dash.left;
        }
        if (direct)
            direct[pitch * y + x] = value;
        else
            GdiPlot(d.s, *d.clip, x, y, on ? pen.paint : gap, rop);
        if (xMajor) {
            x += sx;
            if (err >= tie) {
                y += sy;
                err -= 2 * dx;
            }
            err += 2 * dy;
        } else {
            y += sy;
            if (err >= tie) {
                x += sx;
                err -= 2 * dy;
            }
            err += 2 * dx;
        }
    }
}

RECT BoxOf(const std::vector<POINT>& pts, int margin)
{
    RECT box{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const POINT& p : pts) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    // Saturated: points may lie at the ends of the int range.
    auto clampInt = [](long long v) {
        return static_cast<LONG>(std::clamp<long long>(v, INT_MIN, INT_MAX));
    };
    return RECT{clampInt(static_cast<long long>(box.left) - margin), clampInt(static_cast<long long>(box.top) - margin),
                clampInt(static_cast<long long>(box.right) + margin + 1), clampInt(static_cast<long long>(box.bottom) + margin + 1)};
}

std::vector<double> GeometricDashes(const PEN& pen)
{
    std::vector<double> out;
    for (int v : pen.dashes)
        out.push_back(pen.bWidthDashes ? static_cast<double>(v) : static_cast<double>(v) * pen.width / 3.0);
    return out;
}

// A wide line with bevel joins as the region rule fills it: each segment a
// rectangle, each join the triangle between the segments' outer corners,
// caps as the pen says. False for a path without length.
bool BevelStroke(CShapeMask& mask, const PEN& pen, const std::vector<POINT>& pts, bool closed)
{
    using DPOINT = CShapeMask::DPOINT;
    std::vector<DPOINT> c; // the centre line, through pixel centres
    for (const POINT& p : pts)
        if (c.empty() || c.back().x != p.x + 0.5 || c.back().y != p.y + 0.5)
            c.push_back(DPOINT{p.x + 0.5, p.y + 0.5});
    if (closed && c.size() > 2 && c.front().x == c.back().x && c.front().y == c.back().y)
        c.pop_back();
    if (c.size() < 2)
        return false;
    const double hw = pen.width / 2.0;
    const size_t nSeg = closed ? c.size() : c.size() - 1;
    std::vector<DPOINT> dirs;
    for (size_t i = 0; i < nSeg; ++i) {
        const DPOINT a = c[i], b = c[(i + 1) % c.size()];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        dirs.push_back(DPOINT{(b.x - a.x) / len, (b.y - a.y) / len});
    }
    const unsigned cap = pen.capJoin & PS_ENDCAP_MASK;
    std::vector<std::vector<DPOINT>> polys;
    auto disc = [&](DPOINT at) {
        std::vector<DPOINT> ring;
        for (int k = 0; k < 64; ++k)
            ring.push_back(DPOINT{at.x + hw * std::cos(k * M_PI / 32), at.y + hw * std::sin(k * M_PI / 32)});
        polys.push_back(std::move(ring));
    };
    for (size_t i = 0; i < nSeg; ++i) {
        DPOINT a = c[i], b = c[(i + 1) % c.size()];
        const DPOINT d = dirs[i], n{-d.y * hw, d.x * hw};
        if (!closed && cap == PS_ENDCAP_SQUARE) {
            if (i == 0)
                a = DPOINT{a.x - d.x * hw, a.y - d.y * hw};
            if (i + 1 == nSeg)
                b = DPOINT{b.x + d.x * hw, b.y + d.y * hw};
        }
        polys.push_back({{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}});
    }
    if (!closed && cap == PS_ENDCAP_ROUND) {
        disc(c.front());
        disc(c.back());
    }
    // Joins: at every inner point, and at every point of a closed path.
    for (size_t i = closed ? 0 : 1; i < (closed ? nSeg : c.size() - 1); ++i) {
        const DPOINT d1 = dirs[(i + nSeg - 1) % nSeg], d2 = dirs[i % nSeg], p = c[i];
        const double turn = d1.x * d2.y - d1.y * d2.x;
        if (turn == 0)
            continue;
        // The outer side is left of the turn.
        const double side = turn > 0 ? -hw : hw;
        polys.push_back({p, {p.x - d1.y * side, p.y + d1.x * side}, {p.x - d2.y * side, p.y + d2.x * side}});
    }
    mask.FillPolygons(polys);
    return true;
}

// Outline of connected points (surface pixels); `closed` joins the last to the first.
void StrokePoints(const DRAW& d, const PEN& pen, const std::vector<POINT>& pts, bool closed)
{
    if (pen.bNull || pts.size() < 2)
        return;
    if (pen.width <= 1) {
        DASH_STATE dash;
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            CosmeticLine(d, pen, pts[i], pts[i + 1], dash);
        if (closed)
            CosmeticLine(d, pen, pts.back(), pts.front(), dash);
        return;
    }
    CShapeMask mask(BoxOf(pts, pen.width), Reach(d));
    if ((pen.capJoin & PS_JOIN_MASK) == PS_JOIN_BEVEL && pen.dashes.empty() && BevelStroke(mask, pen, pts, closed)) {
        GdiFillMask(d.s, *d.clip, mask.X(), mask.Y(), mask.Width(), mask.Height(), mask.Bits(), pen.paint, d.dc->m_state.rop2);
        return;
    }
    mask.Stroke(
        [&](cairo_t* cr) {
            for (size_t i = 0; i < pts.size(); ++i)
                (i ? cairo_line_to : cairo_move_to)(cr, pts[i].x + 0.5, pts[i].y + 0.5);
            if (closed)
                cairo_close_path(cr);
        },
        pen.width, pen.capJoin, GeometricDashes(pen));
    GdiFillMask(d.s, *d.clip, mask.X(), mask.Y(), mask.Width(), mask.Height(), mask.Bits(), pen.paint, d.dc->m_state.rop2);
}

GDI_PAINT BrushPaint(const DRAW& d)
{
    return GdiBrushPaint(d.dc, d.dc->Brush(), d.s);
}

// A closed shape: the interior with the brush, the outline with the pen,
// never touching a pixel twice (XOR modes stay exact).
// `fill` builds the interior path on pixel edges; `outline` the pen's path
// through pixel centres (null: the outline is the fill's one-pixel rim).
using MASK_FILL = std::function<void(CShapeMask&)>;

// `corners`: the outline as a closed polygon of pixels, when it is one (wide
// bevelled pens then follow the region rule).
void DrawShape(const DRAW& d, const RECT& box, const MASK_FILL& fill, const MASK_FILL& inner, const std::function<void(cairo_t*)>& outline,
               const std::vector<POINT>& corners = {})
{
    const PEN pen = ResolvePen(d);
    // Saturated: boxes at the ends of the int range give an empty mask.
    const RECT big = Inflated(box, pen.width);
    const RECT reach = Reach(d);
    CShapeMask interior(big, reach);
    CShapeMask rim(big, reach);
    if (pen.bNull) {
        fill(interior);
    } else if (pen.width <= 1 && pen.dashes.empty()) {
        fill(rim);
        inner(interior);
        rim.Subtract(interior);
    } else {
        fill(interior);
        const bool bevel = pen.width > 1 && (pen.capJoin & PS_JOIN_MASK) == PS_JOIN_BEVEL && pen.dashes.empty() && !corners.empty();
        if (!bevel || !BevelStroke(rim, pen, corners, true))
            rim.Stroke(outline, pen.width, pen.capJoin, pen.width <= 1 ? std::vector<double>(pen.dashes.begin(), pen.dashes.end()) : GeometricDashes(pen));
        interior.Subtract(rim);
    }
    const int rop = d.dc->m_state.rop2;
    GdiFillMask(d.s, *d.clip, interior.X(), interior.Y(), interior.Width(), interior.Height(), interior.Bits(), BrushPaint(d), rop);
    if (!pen.bNull)
        GdiFillMask(d.s, *d.clip, rim.X(), rim.Y(), rim.Width(), rim.Height(), rim.Bits(), pen.paint, rop);
}

// A rounded rectangle with a thin solid pen (or none) painted row run by row
// run: the pixels DrawShape gives it from two masks as big as the shape, at
// the cost of the corner rows. FALSE for the pens it leaves to DrawShape.
bool RoundRectByRuns(const DRAW& d, const RECT& rc, double W, double H)
{
    const PEN pen = ResolvePen(d);
    if (!pen.bNull && (pen.width > 1 || !pen.dashes.empty()))
        return false;
    const RECT big = Inflated(rc, pen.width);
    if (!CShapeMask::IsUsableBox(big))
        return true; // DrawShape's masks would be empty: nothing drawn
    // Rows and columns beyond the reach are never filled: leave them unscanned.
    const RECT cut = CRegion::IntersectRects(big, Reach(d));
    if (CRegion::IsRectEmpty(cut))
        return true;
    const double L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    const CRoundRectRuns outer(cut, L, T, R, B, W, H);
    const int rop = d.dc->m_state.rop2;
    const GDI_PAINT brush = BrushPaint(d);
    if (pen.bNull) {
        for (int y = outer.Top(); y < outer.Bottom();) {
            const int next = y == outer.MidTop() && outer.MidBottom() > y ? outer.MidBottom() : y + 1;
            int xa = 0, xb = 0;
            if (outer.Run(y, xa, xb))
                GdiFillRect(d.s, *d.clip, RECT{xa, y, xb, next}, brush, rop);
            y = next;
        }
        return true;
    }
    // The pen takes the outer shape less the inner one, the brush the inner.
    const CRoundRectRuns inner(cut, L + 1, T + 1, R - 1, B - 1, W - 2, H - 2);
    // An empty shape's rows mean nothing: leave it out of the row range.
    const CRoundRectRuns& a = outer.IsEmpty() ? inner : outer;
    const CRoundRectRuns& b = inner.IsEmpty() ? outer : inner;
    const int top = std::min(a.Top(), b.Top()), bottom = std::max(a.Bottom(), b.Bottom());
    const int mid0 = std::max(a.MidTop(), b.MidTop()), mid1 = std::min(a.MidBottom(), b.MidBottom());
    for (int y = top; y < bottom;) {
        // Rows in the middle of both shapes come as one block.
        const int next = y == mid0 && mid1 > y ? mid1 : y + 1;
        int oa = 0, ob = 0, ia = 0, ib = 0;
        const bool bOuter = outer.Run(y, oa, ob), bInner = inner.Run(y, ia, ib);
        if (bInner)
            GdiFillRect(d.s, *d.clip, RECT{ia, y, ib, next}, brush, rop);
        if (bOuter) {
            if (!bInner) {
                GdiFillRect(d.s, *d.clip, RECT{oa, y, ob, next}, pen.paint, rop);
            } else {
                if (oa < std::min(ob, ia))
                    GdiFillRect(d.s, *d.clip, RECT{oa, y, std::min(ob, ia), next}, pen.paint, rop);
                if (std::max(oa, ib) < ob)
                    GdiFillRect(d.s, *d.clip, RECT{std::max(oa, ib), y, ob, next}, pen.paint, rop);
            }
        }
        y = next;
    }
    return true;
}

RECT Normalize(RECT r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

} // namespace

// ---------------------------------------------------------------- rectangles

int FillRect(HDC hdc, const RECT* rc, HBRUSH brush)
{
    DRAW d;
    if (!rc || !Begin(hdc, d))
        return 0;
    const GDI_PAINT paint = GdiBrushHandlePaint(d.dc, brush, d.s);
    if (paint.bNone)
        return 0;
    GdiFillRect(d.s, *d.clip, d.R(*rc), paint, R2_COPYPEN);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rc, HBRUSH brush)
{
    DRAW d;
    if (!rc || !Begin(hdc, d))
        return 0;
    const GDI_PAINT paint = GdiBrushHandlePaint(d.dc, brush, d.s);
    if (paint.bNone)
        return 0;
    const RECT r = d.R(*rc);
    if (CRegion::IsRectEmpty(r))
        return 0;
    GdiFillRect(d.s, *d.clip, RECT{r.left, r.top, r.right, r.top + 1}, paint, R2_COPYPEN);
    GdiFillRect(d.s, *d.clip, RECT{r.left, r.bottom - 1, r.right, r.bottom}, paint, R2_COPYPEN);
    GdiFillRect(d.s, *d.clip, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, paint, R2_COPYPEN);
    GdiFillRect(d.s, *d.clip, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, paint, R2_COPYPEN);
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rc)
{
    DRAW d;
    if (!rc || !Begin(hdc, d))
        return FALSE;
    GdiFillRect(d.s, *d.clip, d.R(*rc), GDI_PAINT::Solid(0), R2_NOT);
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rc)
{
    DRAW d;
    if (!rc || !Begin(hdc, d))
        return FALSE;
    const RECT r = d.R(*rc);
    if (CRegion::IsRectEmpty(r))
        return FALSE;
    // Every other pixel of the one-pixel frame inverted: drawing it again erases it.
    const GDI_PAINT inv = GDI_PAINT::Solid(0);
    auto dot = [&](int x, int y) {
        if (((x - r.left) + (y - r.top)) % 2 == 0)
            GdiPlot(d.s, *d.clip, x, y, inv, R2_NOT);
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        if (r.bottom - 1 > r.top)
            dot(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left)
            dot(r.right - 1, y);
    }
    return TRUE;
}

BOOL Rectangle(HDC hdc, int l, int t, int r, int b)
{
    DRAW d;
    if (!Begin(hdc, d))
        return FALSE;
    RECT rc = Normalize(d.R(RECT{l, t, r, b}));
    const PEN pen = ResolvePen(d);
    const int rop = d.dc->m_state.rop2;
    if (pen.bNull) {
        // Without a pen the filled area is one pixel smaller each way.
        GdiFillRect(d.s, *d.clip, RECT{rc.left, rc.top, rc.right - 1, rc.bottom - 1}, BrushPaint(d), rop);
        return TRUE;
    }
    // A one-pixel box has no outline to draw, and no inside.
    const long long boxWidth = static_cast<long long>(rc.right) - rc.left;
    const long long boxHeight = static_cast<long long>(rc.bottom) - rc.top;
    if (boxWidth == 1 && boxHeight == 1)
        return TRUE;
    if (pen.width <= 1 && !pen.dashes.empty()) {
        if (CRegion::IsRectEmpty(rc))
            return TRUE;
        // The system runs a styled outline from the top-right corner
        // counter-clockwise, starting the pattern there.
        GdiFillRect(d.s, *d.clip, RECT{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1}, BrushPaint(d), rop);
        const POINT tr{rc.right - 1, rc.top}, tl{rc.left, rc.top}, bl{rc.left, rc.bottom - 1}, br{rc.right - 1, rc.bottom - 1};
        DASH_STATE dash;
        if (boxWidth == 1 || boxHeight == 1) {
            // A single row or column: one run covering every pixel.
            const POINT end = boxWidth == 1 ? POINT{bl.x, bl.y + 1} : POINT{tl.x - 1, tl.y};
            CosmeticLine(d, pen, tr, end, dash);
            return TRUE;
        }
        CosmeticLine(d, pen, tr, tl, dash);
        CosmeticLine(d, pen, tl, bl, dash);
        CosmeticLine(d, pen, bl, br, dash);
        CosmeticLine(d, pen, br, tr, dash);
        return TRUE;
    }
    if (pen.width <= 1 && pen.dashes.empty()) {
        if (CRegion::IsRectEmpty(rc))
            return TRUE;
        GdiFillRect(d.s, *d.clip, RECT{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1}, BrushPaint(d), rop);
        GdiFillRect(d.s, *d.clip, RECT{rc.left, rc.top, rc.right, rc.top + 1}, pen.paint, rop);
        if (rc.bottom - 1 > rc.top)
            GdiFillRect(d.s, *d.clip, RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, pen.paint, rop);
        GdiFillRect(d.s, *d.clip, RECT{rc.left, rc.top + 1, rc.left + 1, rc.bottom - 1}, pen.paint, rop);
        if (rc.right - 1 > rc.left)
            GdiFillRect(d.s, *d.clip, RECT{rc.right - 1, rc.top + 1, rc.right, rc.bottom - 1}, pen.paint, rop);
        return TRUE;
    }
    if (pen.bInsideFrame) {
        const int in = pen.width / 2;
        rc = RECT{rc.left + in, rc.top + in, rc.right - (pen.width - in) + 1, rc.bottom - (pen.width - in) + 1};
    }
    const double L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    DrawShape(
        d, rc, [&](CShapeMask& m) { m.FillRoundRect(L, T, R - 1, B - 1, 0, 0); }, [&](CShapeMask& m) { m.FillRoundRect(L + 1, T + 1, R - 2, B - 2, 0, 0); },
        [&](cairo_t* cr) { cairo_rectangle(cr, L + 0.5, T + 0.5, R - L - 1, B - T - 1); },
        {POINT{rc.left, rc.top}, POINT{rc.right - 1, rc.top}, POINT{rc.right - 1, rc.bottom - 1}, POINT{rc.left, rc.bottom - 1}});
    return TRUE;
}

BOOL Ellipse(HDC hdc, int l, int t, int r, int b)
{
    DRAW d;
    if (!Begin(hdc, d))
        return FALSE;
    const RECT rc = Normalize(d.R(RECT{l, t, r, b}));
    const double L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    DrawShape(
        d, rc, [&](CShapeMask& m) { m.FillEllipse(L, T, R, B); }, [&](CShapeMask& m) { m.FillEllipse(L + 1, T + 1, R - 1, B - 1); },
        [&](cairo_t* cr) { ShapeEllipsePath(cr, L + 0.5, T + 0.5, R - 0.5, B - 0.5); });
    return TRUE;
}

BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int w, int h)
{
    DRAW d;
    if (!Begin(hdc, d))
        return FALSE;
    const RECT rc = Normalize(d.R(RECT{l, t, r, b}));
    const double L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    const double W = std::fabs(w * d.dc->ScaleX()), H = std::fabs(h * d.dc->ScaleY());
    if (RoundRectByRuns(d, rc, W, H))
        return TRUE;
    DrawShape(
        d, rc, [&](CShapeMask& m) { m.FillRoundRect(L, T, R, B, W, H); }, [&](CShapeMask& m) { m.FillRoundRect(L + 1, T + 1, R - 1, B - 1, W - 2, H - 2); },
        [&](cairo_t* cr) { ShapeRoundRectPath(cr, L + 0.5, T + 0.5, R - 0.5, B - 0.5, W - 1, H - 1); });
    return TRUE;
}

// ---------------------------------------------------------------- polygons and lines

BOOL PolyPolygon(HDC hdc, const POINT* pts, const INT* counts, int polys)
{
    DRAW d;
    if (!pts || !counts || polys <= 0 || !Begin(hdc, d))
        return FALSE;
    std::vector<std::vector<POINT>> rings, outlines; // edges for the fill, pixels for the pen
    std::vector<POINT> all;
    const POINT* p = pts;
    for (int i = 0; i < polys; ++i) {
        if (counts[i] < 2)
            return FALSE;
        std::vector<POINT> ring, outline;
        for (int k = 0; k < counts[i]; ++k) {
            ring.push_back(d.P(p[k].x, p[k].y));
            outline.push_back(d.Px(p[k].x, p[k].y));
        }
        all.insert(all.end(), ring.begin(), ring.end());
        rings.push_back(std::move(ring));
        outlines.push_back(std::move(outline));
        p += counts[i];
    }
    const PEN pen = ResolvePen(d);
    CShapeMask interior(BoxOf(all, pen.width + 1), Reach(d));
    interior.Fill(
        [&](cairo_t* cr) {
            for (const auto& ring : rings) {
                for (size_t k = 0; k < ring.size(); ++k)
                    (k ? cairo_line_to : cairo_move_to)(cr, ring[k].x, ring[k].y);
                cairo_close_path(cr);
            }
        },
        d.dc->m_state.polyFillMode == WINDING);
    GdiFillMask(d.s, *d.clip, interior.X(), interior.Y(), interior.Width(), interior.Height(), interior.Bits(), BrushPaint(d), d.dc->m_state.rop2);
    for (const auto& outline : outlines)
        StrokePoints(d, pen, outline, true);
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* pts, int count)
{
    return PolyPolygon(hdc, pts, &count, 1);
}

BOOL Polyline(HDC hdc, const POINT* pts, int count)
{
    DRAW d;
    if (!pts || count < 2 || !Begin(hdc, d))
        return FALSE;
    std::vector<POINT> dev;
    for (int i = 0; i < count; ++i)
        dev.push_back(d.Px(pts[i].x, pts[i].y));
    StrokePoints(d, ResolvePen(d), dev, false);
    return TRUE;
}

BOOL PolyPolyline(HDC hdc, const POINT* pts, const DWORD* counts, DWORD polys)
{
    if (!pts || !counts)
        return FALSE;
    for (DWORD i = 0; i < polys; ++i) {
        if (!Polyline(hdc, pts, static_cast<int>(counts[i])))
            return FALSE;
        pts += counts[i];
    }
    return TRUE;
}

BOOL PolyBezier(HDC hdc, const POINT* pts, DWORD count)
{
    if (!pts || count < 4 || (count - 1) % 3 != 0)
        return FALSE;
    // Flattened into short segments; the end points are exact.
    std::vector<POINT> line{pts[0]};
    for (DWORD i = 0; i + 3 < count; i += 3) {
        const POINT p0 = pts[i], p1 = pts[i + 1], p2 = pts[i + 2], p3 = pts[i + 3];
        const double len = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) + std::hypot(p3.x - p2.x, p3.y - p2.y);
        const int steps = std::clamp(static_cast<int>(len / 3), 2, 256);
        for (int k = 1; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps, u = 1 - t;
            const double x = u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x;
            const double y = u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y;
            const POINT q{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
            if (q.x != line.back().x || q.y != line.back().y)
                line.push_back(q);
        }
    }
    if (line.size() < 2)
        return TRUE;
    return Polyline(hdc, line.data(), static_cast<int>(line.size()));
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return FALSE;
    if (old)
        *old = dc->m_state.current;
    dc->m_state.current = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pt)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || !pt)
        return FALSE;
    *pt = dc->m_state.current;
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    DRAW d;
    if (!Begin(hdc, d))
        return FALSE;
    const POINT from = d.dc->m_state.current;
    d.dc->m_state.current = POINT{x, y};
    StrokePoints(d, ResolvePen(d), {d.Px(from.x, from.y), d.Px(x, y)}, false);
    return TRUE;
}

// ---------------------------------------------------------------- arcs

namespace {

enum class ArcKind { Arc, Pie, Chord };

BOOL DrawArc(HDC hdc, ArcKind kind, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    DRAW d;
    if (!Begin(hdc, d))
        return FALSE;
    const RECT rc = Normalize(d.R(RECT{l, t, r, b}));
    const POINT s = d.P(xs, ys), e = d.P(xe, ye);
    const bool ccw = d.dc->m_state.arcDirection == AD_COUNTERCLOCKWISE;
    // Build on an ellipse inset by `in` (0 for fills, 0.5 for the pen path).
    auto path = [&](cairo_t* cr, double in, bool close) {
        const double L = rc.left + in, T = rc.top + in, R = rc.right - in, B = rc.bottom - in;
        const double cx = (L + R) / 2, cy = (T + B) / 2, rx = (R - L) / 2, ry = (B - T) / 2;
        if (rx <= 0 || ry <= 0)
            return;
        const double a1 = std::atan2((s.y + 0.5 - cy) / ry, (s.x + 0.5 - cx) / rx);
        double a2 = std::atan2((e.y + 0.5 - cy) / ry, (e.x + 0.5 - cx) / rx);
        if (a1 == a2)
            a2 += ccw ? -2 * M_PI : 2 * M_PI; // same radial: the whole ellipse
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        if (kind == ArcKind::Pie)
            cairo_move_to(cr, 0, 0);
        // Counterclockwise on the screen is the negative direction (y points down).
        (ccw ? cairo_arc_negative : cairo_arc)(cr, 0, 0, 1, a1, a2);
        if (kind == ArcKind::Pie)
            cairo_line_to(cr, 0, 0);
        cairo_restore(cr);
        if (close && kind != ArcKind::Arc)
            cairo_close_path(cr);
    };
    const PEN pen = ResolvePen(d);
    const RECT big = Inflated(rc, static_cast<long long>(pen.width) + 1);
    const RECT reach = Reach(d);
    CShapeMask rim(big, reach);
    if (!pen.bNull)
        rim.Stroke([&](cairo_t* cr) { path(cr, 0.5, true); }, pen.width, pen.capJoin, {});
    if (kind != ArcKind::Arc) {
        CShapeMask interior(big, reach);
        interior.Fill([&](cairo_t* cr) { path(cr, 0, true); }, true);
        interior.Subtract(rim);
        GdiFillMask(d.s, *d.clip, interior.X(), interior.Y(), interior.Width(), interior.Height(), interior.Bits(), BrushPaint(d), d.dc->m_state.rop2);
    }
    if (!pen.bNull)
        GdiFillMask(d.s, *d.clip, rim.X(), rim.Y(), rim.Width(), rim.Height(), rim.Bits(), pen.paint, d.dc->m_state.rop2);
    return TRUE;
}

} // namespace

BOOL Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) { return DrawArc(hdc, ArcKind::Arc, l, t, r, b, xs, ys, xe, ye); }
BOOL Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) { return DrawArc(hdc, ArcKind::Pie, l, t, r, b, xs, ys, xe, ye); }
BOOL Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) { return DrawArc(hdc, ArcKind::Chord, l, t, r, b, xs, ys, xe, ye); }

namespace {

// A line from the current position, then the arc through `points`
// (logical); the current position ends at the arc's end.
BOOL LineAndArc(HDC hdc, const std::vector<POINT>& arc)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || arc.empty())
        return FALSE;
    std::vector<POINT> pts{dc->m_state.current};
    pts.insert(pts.end(), arc.begin(), arc.end());
    Polyline(hdc, pts.data(), static_cast<int>(pts.size()));
    dc->m_state.current = arc.back();
    return TRUE;
}

// Points of an elliptic arc centred at (cx, cy) from angle a1 over `sweep`
// radians (positive: counterclockwise on the screen).
std::vector<POINT> ArcPoints(double cx, double cy, double rx, double ry, double a1, double sweep)
{
    const int steps = std::clamp(static_cast<int>(std::fabs(sweep) * std::max(rx, ry) / 2), 2, 720);
    std::vector<POINT> pts;
    for (int i = 0; i <= steps; ++i) {
        const double a = a1 + sweep * i / steps;
        const POINT p{static_cast<LONG>(std::lround(cx + rx * std::cos(a))), static_cast<LONG>(std::lround(cy - ry * std::sin(a)))};
        if (pts.empty() || p.x != pts.back().x || p.y != pts.back().y)
            pts.push_back(p);
    }
    return pts;
}

} // namespace

BOOL AngleArc(HDC hdc, int x, int y, DWORD radius, FLOAT startAngle, FLOAT sweepAngle)
{
    const double r = radius;
    return LineAndArc(hdc, ArcPoints(x, y, r, r, startAngle * M_PI / 180.0, sweepAngle * M_PI / 180.0));
}

BOOL ArcTo(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc)
        return FALSE;
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0, rx = std::fabs(r - l) / 2.0, ry = std::fabs(b - t) / 2.0;
    if (rx <= 0 || ry <= 0)
        return FALSE;
    // Angles of the radials, counterclockwise on the screen (y points down).
    const double a1 = std::atan2(-(ys - cy) / ry, (xs - cx) / rx), a2 = std::atan2(-(ye - cy) / ry, (xe - cx) / rx);
    double sweep = a2 - a1;
    if (dc->m_state.arcDirection == AD_COUNTERCLOCKWISE) {
        if (sweep <= 0)
            sweep += 2 * M_PI;
    } else if (sweep >= 0) {
        sweep -= 2 * M_PI;
    }
    return LineAndArc(hdc, ArcPoints(cx, cy, rx, ry, a1, sweep));
}

// ---------------------------------------------------------------- pixels

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    DRAW d;
    if (!Begin(hdc, d) || !d.s.IsValid())
        return CLR_INVALID;
    const POINT p = d.Px(x, y);
    if (p.x < 0 || p.y < 0 || p.x >= d.s.cx || p.y >= d.s.cy || !d.clip->Contains(p.x, p.y))
        return CLR_INVALID;
    const std::uint32_t v = d.s.FromColor(color);
    d.s.Set(p.x, p.y, v);
    const std::uint32_t rgb = d.s.ToRgb(v);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color)
{
    return SetPixel(hdc, x, y, color) != CLR_INVALID ? TRUE : FALSE;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    DRAW d;
    if (!Begin(hdc, d) || !d.s.IsValid())
        return CLR_INVALID;
    const POINT p = d.Px(x, y);
    if (p.x < 0 || p.y < 0 || p.x >= d.s.cx || p.y >= d.s.cy || !d.clip->Contains(p.x, p.y))
        return CLR_INVALID;
    const std::uint32_t rgb = d.s.ToRgb(d.s.Get(p.x, p.y));
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// ---------------------------------------------------------------- edges

BOOL DrawEdge(HDC hdc, LPRECT rc, UINT edge, UINT flags)
{
    DRAW d;
    if (!rc || !Begin(hdc, d))
        return FALSE;
    RECT r = *rc;
    const bool mono = (flags & BF_MONO) != 0, flat = (flags & BF_FLAT) != 0;
    // Colours of one ring: top-left and bottom-right.
    auto ring = [&](bool raised, bool outer, COLORREF& tl, COLORREF& br) {
        if (mono) {
            tl = br = GetSysColor(COLOR_WINDOWFRAME);
        } else if (flat) {
            tl = br = GetSysColor(outer ? COLOR_3DSHADOW : COLOR_3DFACE);
        } else if (outer) {
            tl = GetSysColor(raised ? COLOR_3DLIGHT : COLOR_3DSHADOW);
            br = GetSysColor(raised ? COLOR_3DDKSHADOW : COLOR_3DHILIGHT);
        } else {
            tl = GetSysColor(raised ? COLOR_3DHILIGHT : COLOR_3DDKSHADOW);
            br = GetSysColor(raised ? COLOR_3DSHADOW : COLOR_3DLIGHT);
        }
    };
    auto draw = [&](COLORREF tl, COLORREF br) {
        const RECT s = d.R(r);
        const GDI_PAINT ptl = GDI_PAINT::Solid(d.s.FromColor(tl)), pbr = GDI_PAINT::Solid(d.s.FromColor(br));
        // The light sides leave their last pixel to a dark side only when
        // that side is drawn: a lone top line runs the whole width.
        if (flags & BF_TOP)
            GdiFillRect(d.s, *d.clip, RECT{s.left, s.top, (flags & BF_RIGHT) ? s.right - 1 : s.right, s.top + 1}, ptl, R2_COPYPEN);
        if (flags & BF_LEFT)
            GdiFillRect(d.s, *d.clip, RECT{s.left, s.top, s.left + 1, (flags & BF_BOTTOM) ? s.bottom - 1 : s.bottom}, ptl, R2_COPYPEN);
        if (flags & BF_BOTTOM)
            GdiFillRect(d.s, *d.clip, RECT{s.left, s.bottom - 1, s.right, s.bottom}, pbr, R2_COPYPEN);
        if (flags & BF_RIGHT)
            GdiFillRect(d.s, *d.clip, RECT{s.right - 1, s.top, s.right, s.bottom}, pbr, R2_COPYPEN);
        if (flags & BF_LEFT)
            ++r.left;
        if (flags & BF_TOP)
            ++r.top;
        if (flags & BF_RIGHT)
            --r.right;
        if (flags & BF_BOTTOM)
            --r.bottom;
    };
    COLORREF tl, br;
    if (edge & BDR_OUTER) {
        ring((edge & BDR_RAISEDOUTER) != 0, true, tl, br);
        draw(tl, br);
    }
    if (edge & BDR_INNER) {
        ring((edge & BDR_RAISEDINNER) != 0, false, tl, br);
        draw(tl, br);
    }
    if (flags & BF_MIDDLE)
        GdiFillRect(d.s, *d.clip, d.R(r), GDI_PAINT::Solid(d.s.FromColor(GetSysColor(mono ? COLOR_WINDOW : COLOR_3DFACE))), R2_COPYPEN);
    if (flags & BF_ADJUST)
        *rc = r;
    return TRUE;
}

// ---------------------------------------------------------------- gradients

BOOL GradientFill(HDC hdc, TRIVERTEX* v, ULONG nv, void* mesh, ULONG nMesh, ULONG mode)
{
    DRAW d;
    if (!v || !mesh || !Begin(hdc, d) || !d.s.IsValid())
        return FALSE;
    // The alpha byte is written on plain 32-bit pixels only: a BI_BITFIELDS
    // section has no alpha channel, so it gets 0.
    const bool alpha = d.s.bpp == 32 && d.s.IsRgb() && !d.s.bBitFields;
    auto value = [&](std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) -> std::uint32_t {
        if (!d.s.IsRgb())
            return d.s.FromColor(RGB(r, g, b));
        return ((alpha ? a : 0u) << 24) | (r << 16) | (g << 8) | b;
    };
    if (mode == GRADIENT_FILL_RECT_H || mode == GRADIENT_FILL_RECT_V) {
        const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
        for (ULONG i = 0; i < nMesh; ++i) {
            if (rects[i].UpperLeft >= nv || rects[i].LowerRight >= nv)
                return FALSE;
            TRIVERTEX a = v[rects[i].UpperLeft], b = v[rects[i].LowerRight];
            POINT pa = d.P(a.x, a.y), pb = d.P(b.x, b.y);
            if (pa.x > pb.x) {
                std::swap(pa.x, pb.x);
                if (mode == GRADIENT_FILL_RECT_H)
                    std::swap(a, b);
            }
            if (pa.y > pb.y) {
                std::swap(pa.y, pb.y);
                if (mode == GRADIENT_FILL_RECT_V)
                    std::swap(a, b);
            }
            const bool horz = mode == GRADIENT_FILL_RECT_H;
            const int len = horz ? pb.x - pa.x : pb.y - pa.y;
            // One colour per column (or row): the 16-bit channel stepped by
            // i / len and cut to 8 bits, both divisions truncated.
            std::vector<std::uint32_t> ramp(static_cast<size_t>(std::max(len, 0)));
            for (int k = 0; k < len; ++k) {
                auto mix = [&](COLOR16 c0, COLOR16 c1) {
                    const long long c = c0 + (static_cast<long long>(c1) - c0) * k / len;
                    return static_cast<std::uint32_t>(c >> 8);
                };
                ramp[static_cast<size_t>(k)] = value(mix(a.Red, b.Red), mix(a.Green, b.Green), mix(a.Blue, b.Blue), mix(a.Alpha, b.Alpha));
            }
            for (const RECT& c : d.clip->Rects()) {
                const RECT r = CRegion::IntersectRects(c, RECT{pa.x, pa.y, pb.x, pb.y});
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x)
                        d.s.Set(x, y, ramp[static_cast<size_t>(horz ? x - pa.x : y - pa.y)]);
            }
        }
        return TRUE;
    }
    if (mode != GRADIENT_FILL_TRIANGLE)
        return FALSE;
    const auto* tris = static_cast<const GRADIENT_TRIANGLE*>(mesh);
    for (ULONG i = 0; i < nMesh; ++i) {
        if (tris[i].Vertex1 >= nv || tris[i].Vertex2 >= nv || tris[i].Vertex3 >= nv)
            return FALSE;
        const TRIVERTEX* t3[3] = {&v[tris[i].Vertex1], &v[tris[i].Vertex2], &v[tris[i].Vertex3]};
        POINT p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = d.P(t3[k]->x, t3[k]->y);
        // Colours as the rectangles get them: 16-bit channels weighted at the
        // pixel's own coordinates (not its centre), divided with truncation,
        // then cut to 8 bits.
        // 128 bits: points may lie anywhere in the int range.
        using WIDE = __int128;
        auto cross = [](WIDE ax, WIDE ay, WIDE bx, WIDE by) { return ax * by - ay * bx; };
        const WIDE det = cross(WIDE(p[1].x) - p[0].x, WIDE(p[1].y) - p[0].y, WIDE(p[2].x) - p[0].x, WIDE(p[2].y) - p[0].y);
        if (det == 0)
            continue;
        const int y0 = std::max<int>(std::min({p[0].y, p[1].y, p[2].y}), 0), y1 = std::min<int>(std::max({p[0].y, p[1].y, p[2].y}), d.s.cy);
        for (int y = y0; y < y1; ++y) {
            // Each row runs from the left edge to the right one, the edges'
            // x at the row truncated, the right end left out.
            long long xl = LLONG_MAX, xr = LLONG_MIN;
            for (int k = 0; k < 3; ++k) {
                POINT a = p[k], b = p[(k + 1) % 3];
                if (a.y == b.y)
                    continue;
                if (a.y > b.y)
                    std::swap(a, b);
                if (y < a.y || y >= b.y)
                    continue;
                const double at = a.x + (static_cast<double>(y) - a.y) * (static_cast<double>(b.x) - a.x) /
                                             (static_cast<double>(b.y) - a.y);
                const long long x = static_cast<long long>(std::trunc(at));
                xl = std::min(xl, x);
                xr = std::max(xr, x);
            }
            const int from = static_cast<int>(std::max<long long>(xl, 0)), to = static_cast<int>(std::min<long long>(xr, d.s.cx));
            for (int x = from; x < to; ++x) {
                if (!d.clip->Contains(x, y))
                    continue;
                const WIDE l1 = cross(WIDE(x) - p[0].x, WIDE(y) - p[0].y, WIDE(p[2].x) - p[0].x, WIDE(p[2].y) - p[0].y);
                const WIDE l2 = cross(WIDE(p[1].x) - p[0].x, WIDE(p[1].y) - p[0].y, WIDE(x) - p[0].x, WIDE(y) - p[0].y);
                auto mix = [&](COLOR16 TRIVERTEX::*c) {
                    const WIDE c0 = t3[0]->*c;
                    const WIDE m = c0 + ((t3[1]->*c - c0) * l1 + (t3[2]->*c - c0) * l2) / det;
                    return static_cast<std::uint32_t>(std::clamp<WIDE>(m, 0, 0xFFFF) >> 8);
                };
                d.s.Set(x, y, value(mix(&TRIVERTEX::Red), mix(&TRIVERTEX::Green), mix(&TRIVERTEX::Blue), mix(&TRIVERTEX::Alpha)));
            }
        }
    }
    return TRUE;
}

// ---------------------------------------------------------------- region paints

namespace {

// A logical region in surface pixels.
CRegion RegionToSurface(const DRAW& d, const CRegion& rgn)
{
    if (d.dc->IsIdentityScale()) {
        CRegion r = rgn;
        const POINT p = d.P(0, 0);
        r.Offset(p.x, p.y);
        return r;
    }
    CRegion r;
    for (const RECT& rc : rgn.Rects())
        r.Union(d.R(rc));
    return r;
}

BOOL PaintRegion(HDC hdc, HRGN h, const GDI_PAINT* paint, HBRUSH brush, int rop, bool bEdgeMirror = false)
{
    DRAW d;
    CRegion* rgn = PlatformRegionFromHandle(h);
    if (!rgn || !Begin(hdc, d))
        return FALSE;
    const GDI_PAINT p = paint ? *paint : GdiBrushHandlePaint(d.dc, brush, d.s);
    if (p.bNone)
        return FALSE;
    CRegion area = RegionToSurface(d, *rgn);
    // PaintRgn mirrors the region's edges (x to width - 1 - x), not its
    // pixels: one pixel left of where PatBlt puts the same rectangle.
    if (bEdgeMirror && d.dc->IsMirrored())
        area.Offset(-1, 0);
    area.Intersect(*d.clip);
    for (const RECT& rc : area.Rects())
        GdiFillRect(d.s, *d.clip, rc, p, rop);
    return TRUE;
}

} // namespace

BOOL FillRgn(HDC hdc, HRGN h, HBRUSH brush)
{
    return PaintRegion(hdc, h, nullptr, brush, R2_COPYPEN);
}

BOOL PaintRgn(HDC hdc, HRGN h)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    return dc ? PaintRegion(hdc, h, nullptr, dc->m_state.hBrush, dc->m_state.rop2, true) : FALSE;
}

BOOL InvertRgn(HDC hdc, HRGN h)
{
    const GDI_PAINT p = GDI_PAINT::Solid(0);
    return PaintRegion(hdc, h, &p, nullptr, R2_NOT);
}

BOOL FrameRgn(HDC hdc, HRGN h, HBRUSH brush, int w, int hgt)
{
    CRegion* rgn = PlatformRegionFromHandle(h);
    if (!rgn || w < 0 || hgt < 0)
        return FALSE;
    // The frame: pixels of the region less than (w, hgt) away from its outside.
    CRegion inner = *rgn;
    for (int dx : {-w, w}) {
        CRegion shifted = *rgn;
        shifted.Offset(dx, 0);
        inner.Intersect(shifted);
    }
    for (int dy : {-hgt, hgt}) {
        CRegion shifted = *rgn;
        shifted.Offset(0, dy);
        inner.Intersect(shifted);
    }
    CRegion frame = *rgn;
    frame.Subtract(inner);
    HRGN hf = PlatformCreateRegionHandle(frame);
    const BOOL ok = FillRgn(hdc, hf, brush);
    PlatformDeleteRegionHandle(hf);
    return ok;
}

// ---------------------------------------------------------------- flood fill

BOOL ExtFloodFill(HDC hdc, int x, int y, COLORREF color, UINT type)
{
    DRAW d;
    if (!Begin(hdc, d) || !d.s.IsValid())
        return FALSE;
    const POINT start = d.Px(x, y);
    if (start.x < 0 || start.y < 0 || start.x >= d.s.cx || start.y >= d.s.cy || !d.clip->Contains(start.x, start.y))
        return FALSE;
    // FLOODFILLSURFACE spreads over pixels of `color`, FLOODFILLBORDER up to pixels of it.
    const std::uint32_t key = d.s.ToRgb(d.s.FromColor(color));
    auto inside = [&](int px, int py) {
        const bool same = d.s.ToRgb(d.s.Get(px, py)) == key;
        return type == FLOODFILLSURFACE ? same : !same;
    };
    if (!inside(start.x, start.y))
        return FALSE;
    const GDI_PAINT paint = BrushPaint(d);
    // Mark first, paint after, so the brush colour cannot confuse the search.
    std::vector<std::uint8_t> seen(static_cast<size_t>(d.s.cx) * d.s.cy, 0);
    std::vector<POINT> stack{start};
    while (!stack.empty()) {
        const POINT p = stack.back();
        stack.pop_back();
        const size_t i = static_cast<size_t>(p.y) * d.s.cx + p.x;
        if (seen[i] || !d.clip->Contains(p.x, p.y) || !inside(p.x, p.y))
            continue;
        seen[i] = 1;
        if (p.x > 0)
            stack.push_back(POINT{p.x - 1, p.y});
        if (p.x + 1 < d.s.cx)
            stack.push_back(POINT{p.x + 1, p.y});
        if (p.y > 0)
            stack.push_back(POINT{p.x, p.y - 1});
        if (p.y + 1 < d.s.cy)
            stack.push_back(POINT{p.x, p.y + 1});
    }
    GdiFillMask(d.s, *d.clip, 0, 0, d.s.cx, d.s.cy, seen.data(), paint, d.dc->m_state.rop2);
    return TRUE;
}
