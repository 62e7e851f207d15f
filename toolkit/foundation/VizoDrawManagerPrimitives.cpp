// Primitives of the draw manager: every figure is plotted, premultiplied,
// into a canvas of its bounding box and blended once, so it works on glass
// and over whatever is already drawn.
#include "VizoDrawManager.h"
#include "VizoDrawManagerWork.h"
#include "VizoGdiSelectors.h"
#include "VizoToolBarImages.h"

#include "AfxWin.h"

#include <algorithm>
#include <cmath>

using namespace vizo_draw;

namespace {

// Computes the pixels of lines, rectangles, ellipses, arcs, check marks and focus frames itself,
// plots them into a CPixelCanvas and puts the result on m_dc. EllipseOutline supplies the edge
// pixels for both DrawEllipse and DrawArc, and IsDashPixel decides which steps of a line or
// outline are drawn. A later Set replaces the earlier pixel instead of mixing with it, so plotting
// order matters within a figure. DrawArc hands very thin boxes to DrawLine, and DrawCheckMark uses
// DrawLine on glass but a GDI pen elsewhere. In the line, rectangle, ellipse and arc methods a
// COLORREF of -1 means no colour.
constexpr double kPi = 3.14159265358979323846;

// Uses floor, not truncation, so the result stays in 0..1 for negative input too: -0.25 gives
// 0.75.
double Frac(double v) { return v - std::floor(v); }

// Pixel pairs of the anti-aliased ellipse outline, in canvas coordinates,
// each with its coverage and whether it is the inner one of its pair.
struct OutlinePixel {
    int x, y;
    double coverage;
    bool inner;
    int index;  // for dash styles: one index per pair
};

// The outline is split where its slope reaches 45 degrees, at rx * rx / d from the centre, so each
// half steps along the axis on which the edge moves slowly and leaves no gaps. For rx = ry = 5, d
// is about 7.07 and the offset 3.54: columns 1 to 9, then rows 2 to 8. A zero or negative radius
// yields an empty list.
std::vector<OutlinePixel> EllipseOutline(double rx, double ry)
{
    std::vector<OutlinePixel> out;
    const double d = std::sqrt(rx * rx + ry * ry);
    if (d <= 0 || rx <= 0 || ry <= 0)
        return out;
    int index = 0;
    // First half: one column at a time, the lower and the upper edge.
    const int x0 = static_cast<int>(std::floor(rx - rx * rx / d));
    const int x1 = static_cast<int>(std::ceil(rx + rx * rx / d));
    for (int x = x0; x <= x1; ++x, ++index) {
        const double u = (x - rx) / rx;
        // Keeps sqrt away from a negative argument. The index still advances, since it is stepped
        // in the loop header, so the dash rhythm is kept.
        if (1 - u * u < 0)
            continue;
        const double e = ry * std::sqrt(1 - u * u);
        const int yl = static_cast<int>(std::ceil(ry + e));
        // The distance from the true edge up to the outer pixel splits the colour over the pair.
        // With the edge at 9.3, yl is 10 and fl 0.7: pixel 10 gets 0.3 and pixel 9 gets 0.7. The
        // two shares add up to 1.
        const double fl = yl - ry - e;
        out.push_back({x, yl, 1 - fl, false, index});
        out.push_back({x, yl - 1, fl, true, index});
        const int yu = static_cast<int>(std::floor(ry - e));
        const double fu = (ry - e) - yu;
        out.push_back({x, yu, 1 - fu, false, index});
        out.push_back({x, yu + 1, fu, true, index});
    }
    // Second half: rows, the right and the left edge.
    const int y0 = static_cast<int>(std::ceil(ry - ry * ry / d));
    const int y1 = static_cast<int>(std::floor(ry + ry * ry / d));
    // The index carries on from the column half. As opposite edges share an index, dashes come out
    // mirrored instead of running around the ellipse.
    for (int y = y0; y <= y1; ++y, ++index) {
        const double v = (y - ry) / ry;
        if (1 - v * v < 0)
            continue;
        const double e = rx * std::sqrt(1 - v * v);
        const int xr = static_cast<int>(std::ceil(rx + e));
        const double fr = xr - rx - e;
        out.push_back({xr, y, 1 - fr, false, index});
        out.push_back({xr - 1, y, fr, true, index});
        const int xl = static_cast<int>(std::floor(rx - e));
        const double fl = (rx - e) - xl;
        out.push_back({xl, y, 1 - fl, false, index});
        out.push_back({xl + 1, y, fl, true, index});
    }
    return out;
}

// Mixes k parts of a with 1 - k parts of b at full alpha: channels 200 and 100 at k = 0.25 give
// 125. DrawEllipse needs this for edge pixels above its own fill, where a translucent pixel would
// replace the fill and let the background through.
DWORD OpaqueMix(COLORREF a, COLORREF b, double k)
{
    const auto mix = [k](int x, int y) { return static_cast<BYTE>(std::clamp(static_cast<int>(x * k + y * (1 - k)), 0, 255)); };
    return ToPixel(RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b))));
}

}  // namespace

// The flag is a static of CVizoToolBarImages, so it is shared and not tied to this manager's DC.
BOOL CVizoDrawManager::IsDrawingOnGlass()
{
    return CVizoToolBarImages::s_bIsDrawOnGlass;
}

// Tells whether step n, counted from 0, is drawn. Style 1 is 18 on, 6 off; style 2 is 2 on, 3 off;
// style 3 is 10 on, 5 off, 3 on, 6 off; style 4 is 10 on, 3 off, 3 on, 3 off, 2 on, 3 off. Any
// other value, 0 included, is solid.
bool CVizoDrawManager::IsDashPixel(int style, int n)
{
    const int m24 = n % 24;
    switch (style) {
    case 1: return m24 < 18;
    case 2: return n % 5 < 2;
    case 3: return !(m24 >= 10 && m24 <= 14) && m24 < 18;
    case 4: return !(m24 >= 10 && m24 <= 12) && !(m24 >= 16 && m24 <= 18) && m24 < 21;
    default: return true;
    }
}

// Integer Bresenham stepping along the longer axis, with both end points plotted; a line of zero
// length draws nothing. Dashes are counted from (x1, y1), so swapping the ends shifts the pattern.
void CVizoDrawManager::DrawLine(int x1, int y1, int x2, int y2, COLORREF clrLine, int nStyle)
{
    if (clrLine == static_cast<COLORREF>(-1) || (x1 == x2 && y1 == y2))
        return;
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    CPixelCanvas canvas(left, top, std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
    const DWORD px = ToPixel(clrLine);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    const bool steep = dy > dx;
    const int longer = steep ? dy : dx, shorter = steep ? dx : dy;
    // The error term decides when the shorter axis moves. From (0,0) to (5,2) it starts at -1 and
    // the y values come out as 0, 0, 1, 1, 2, 2.
    int err = 2 * shorter - longer;
    int x = x1, y = y1;
    for (int n = 0; n <= longer; ++n) {
        if (IsDashPixel(nStyle, n))
            canvas.Set(x - left, y - top, px);
        if (err > 0) {
            if (steep)
                x += sx;
            else
                y += sy;
            err -= 2 * longer;
        }
        err += 2 * shorter;
        if (steep)
            y += sy;
        else
            x += sx;
    }
    canvas.Blend(m_dc.m_hDC);
}

void CVizoDrawManager::DrawAntialiasedLine(double x1, double y1, double x2, double y2, COLORREF clrLine, int nStyle)
{
    if (clrLine == static_cast<COLORREF>(-1) || (x1 == x2 && y1 == y2))
        return;
    // Stepping along the axis with the larger extent keeps the gradient within -1..1. It also
    // keeps a2 - a1 from being zero below, because the ends are known to differ.
    const bool yMajor = std::fabs(y2 - y1) >= std::fabs(x2 - x1);
    double a1 = yMajor ? y1 : x1, b1 = yMajor ? x1 : y1;  // major, minor
    double a2 = yMajor ? y2 : x2, b2 = yMajor ? x2 : y2;
    // Walking always goes towards the larger major coordinate, so dashes start at that lower end
    // whichever way the caller gave the line.
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const double gradient = (b2 - b1) / (a2 - a1);
    struct Plot {
        int major, minor;
        DWORD px;
    };
    // Pixels are collected first because the bounding box is known only once all of them,
    // including the neighbour one step further on the minor axis, have been computed.
    std::vector<Plot> plots;
    const auto cover = [&](int major, int minor, double k) { plots.push_back({major, minor, Premultiplied(clrLine, k)}); };

    const int m1 = static_cast<int>(std::floor(a1 + 0.5));
    const double p1 = b1 + gradient * (m1 - a1);
    const int m2 = static_cast<int>(std::floor(a2 + 0.5));
    const double p2 = b2 + gradient * (m2 - a2);
    // Only a solid line gets its end pixels, weighted by how much of each the line covers along
    // the major axis. A start at 2.3 rounds to pixel 2 with gap1 = 0.2; an end at 7.3 rounds to
    // pixel 7 with gap2 = 0.8.
    if (nStyle == 0) {
        const double gap1 = 1 - Frac(a1 + 0.5);
        cover(m1, static_cast<int>(std::trunc(p1)), (1 - Frac(p1)) * gap1);
        cover(m1, static_cast<int>(std::trunc(p1)) + 1, Frac(p1) * gap1);
        const double gap2 = Frac(a2 + 0.5);
        cover(m2, static_cast<int>(std::trunc(p2)), (1 - Frac(p2)) * gap2);
        cover(m2, static_cast<int>(std::trunc(p2)) + 1, Frac(p2) * gap2);
    }
    double pos = p1 + gradient;
    const int r = GetRValue(clrLine), g = GetGValue(clrLine), b = GetBValue(clrLine);
    for (int m = m1 + 1, step = 0; m <= m2 - 1; ++m, ++step, pos += gradient) {
        if (!IsDashPixel(nStyle, step))
            continue;
        const double f = Frac(pos);
        // Subtracts the truncated share that cover gives the neighbour, so the pair adds up to the
        // full channel. For 255 and f = 0.3 the shares are 179 and 76; truncating both separately
        // would give 178 and 76 and lose one level.
        const auto minus = [f](int ch) { return static_cast<DWORD>(ch - static_cast<int>(std::trunc(ch * f))); };
        const DWORD first = (static_cast<DWORD>(255 - static_cast<int>(std::trunc(f * 255))) << 24) | (minus(r) << 16) |
                            (minus(g) << 8) | minus(b);
        plots.push_back({m, static_cast<int>(std::trunc(pos)), first});
        cover(m, static_cast<int>(std::trunc(pos)) + 1, f);
    }
    // A dashed line too short for an inner step has no pixels, and the INT32 start values below
    // would then make a meaningless box.
    if (plots.empty())
        return;
    int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (const Plot& p : plots) {
        const int x = yMajor ? p.minor : p.major, y = yMajor ? p.major : p.minor;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    CPixelCanvas canvas(minX, minY, maxX - minX + 1, maxY - minY + 1);
    for (const Plot& p : plots) {
        const int x = yMajor ? p.minor : p.major, y = yMajor ? p.major : p.minor;
        canvas.Set(x - minX, y - minY, p.px);
    }
    canvas.Blend(m_dc.m_hDC);
}

namespace {

// Window DCs draw into a 32-bit back buffer; memory DCs into their bitmap.
bool Is32BitSurface(HDC hdc)
{
    switch (::GetObjectType(hdc)) {
    case OBJ_DC:
        return ::GetDeviceCaps(hdc, TECHNOLOGY) == DT_RASDISPLAY; // not a printer's page
    case OBJ_MEMDC: {
        BITMAP bm{};
        // GetObjectW returns the number of bytes written, so the size comparison also turns a
        // failed query into false. A fresh memory DC still holds its 1 x 1 monochrome bitmap and
        // fails the depth test.
        return ::GetObjectW(::GetCurrentObject(hdc, OBJ_BITMAP), sizeof bm, &bm) == sizeof bm && bm.bmBitsPixel == 32;
    }
    default:
        return false;
    }
}

} // namespace

// Without a fill only the four sides are plotted, which avoids a canvas for the whole interior.
// With a fill, one canvas holds both fill and border.
void CVizoDrawManager::DrawRect(const CRect& rectIn, COLORREF clrFill, COLORREF clrLine)
{
    const COLORREF none = static_cast<COLORREF>(-1);
    if (clrFill == none && clrLine == none)
        return;
    CRect rect = rectIn;
    rect.NormalizeRect();
    const int w = rect.Width(), h = rect.Height();
    if (w == 0 || h == 0)
        return;
    // Only the part the DC can show is plotted: a group box's frame is drawn
    // again for every child that paints its parent's background, and each
    // such child shows a few pixels of it.
    CRect clip(rect);
    // Limiting to the clip box is done only while one logical unit is one pixel and x runs to the
    // right; otherwise clip stays the whole rectangle.
    const bool plainMapping = ::GetMapMode(m_dc.m_hDC) == MM_TEXT && ::GetGraphicsMode(m_dc.m_hDC) == GM_COMPATIBLE &&
                              !(::GetLayout(m_dc.m_hDC) & LAYOUT_RTL);
    if (plainMapping) {
        if (::GetClipBox(m_dc.m_hDC, &clip) == NULLREGION)
            return;
        clip.InflateRect(1, 1);
    }
    if (clrFill == none) {
        // An outline: its four sides, each put on its own. Every pixel is
        // opaque, so blending one is copying it: a plain copy where the DC
        // maps one to one onto 32-bit pixels (other depths convert colours
        // their own way on each path).
        const bool copy = plainMapping && Is32BitSurface(m_dc.m_hDC);
        // The top and bottom sides own the corners, so no pixel is put twice: a 10 x 6 box at the
        // origin has side columns from y = 1 to 4. At a height of 1 those columns are inverted,
        // and IntersectRect reports them as empty.
        const CRect sides[] = {CRect(rect.left, rect.top, rect.right, rect.top + 1),
                               CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom),
                               CRect(rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1),
                               CRect(rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1)};
        for (const CRect& side : sides) {
            CRect part;
            if (!part.IntersectRect(side, clip))
                continue;
            CPixelCanvas canvas(part.left, part.top, part.Width(), part.Height());
            for (int y = 0; y < part.Height(); ++y)
                for (int x = 0; x < part.Width(); ++x)
                    canvas.Set(x, y, ToPixel(clrLine));
            copy ? canvas.Copy(m_dc.m_hDC) : canvas.Blend(m_dc.m_hDC);
        }
        return;
    }
    CRect plot;
    if (!plot.IntersectRect(rect, clip))
        return;
    CPixelCanvas canvas(plot.left, plot.top, plot.Width(), plot.Height());
    // Positions are counted from the full rectangle, so the border test finds only real edges. If
    // the rectangle starts at 10 and the visible part at 15, x starts at 5 and no false left
    // border appears.
    const int dx = plot.left - rect.left, dy = plot.top - rect.top;
    for (int y = dy; y < dy + plot.Height(); ++y) {
        for (int x = dx; x < dx + plot.Width(); ++x) {
            const bool edge = y == 0 || y == h - 1 || x == 0 || x == w - 1;
            canvas.Set(x - dx, y - dy, ToPixel(edge && clrLine != none ? clrLine : clrFill));
        }
    }
    canvas.Copy(m_dc.m_hDC);
}

void CVizoDrawManager::DrawEllipse(const CRect& rectIn, COLORREF clrFill, COLORREF clrLine, int nStyle)
{
    const COLORREF none = static_cast<COLORREF>(-1);
    if (clrFill == none && clrLine == none)
        return;
    // A fill without a line colour still gets an outline in the fill colour, which smooths its
    // edge.
    if (clrLine == none)
        clrLine = clrFill;
    CRect rect = rectIn;
    rect.NormalizeRect();
    const int w = rect.Width(), h = rect.Height();
    if (w < 3 || h < 3)
        return;
    // Pixel centres run from 0 to w - 1, hence the minus one: a width of 11 gives rx = 5 and a
    // span of 0 to 10.
    const double rx = (w - 1) / 2.0, ry = (h - 1) / 2.0;
    // Only the part the DC can show is rasterised: a huge ellipse would
    // otherwise need a pixel box of its whole size.
    CRect rectVisible = rect;
    RECT rectClip{};
    // If the clip box can't be read, the whole rectangle is kept; an empty overlap ends the call.
    if (::GetClipBox(m_dc.m_hDC, &rectClip) != RGN_ERROR && !rectVisible.IntersectRect(rect, CRect(rectClip)))
        return;
    const int dx = rectVisible.left - rect.left, dy = rectVisible.top - rect.top;
    CPixelCanvas canvas(rectVisible.left, rectVisible.top, rectVisible.Width(), rectVisible.Height());
    const bool filled = clrFill != none;
    if (filled) {
        const int yLast = std::min(static_cast<int>(std::floor(2 * ry)), dy + rectVisible.Height() - 1);
        for (int y = dy; y <= yLast; ++y) {
            const double v = (y - ry) / ry;
            if (1 - v * v < 0)
                continue;
            const double half = rx * std::sqrt(1 - v * v);
            // The span is rounded inwards, so the fill takes in the inner pixel of each outline
            // pair but not the outer one.
            const int xFirst = std::max(static_cast<int>(std::ceil(rx - half)), dx);
            const int xLast = std::min(static_cast<int>(std::floor(rx + half)), dx + rectVisible.Width() - 1);
            for (int x = xFirst; x <= xLast; ++x)
                canvas.Set(x - dx, y - dy, ToPixel(clrFill));
        }
    }
    // Must follow the fill, since these pixels replace filled ones. Inner pixels are mixed with
    // the fill and stay opaque; outer ones, and both when there is no fill, stay translucent so
    // that the background shows through.
    for (const OutlinePixel& p : EllipseOutline(rx, ry)) {
        if (!IsDashPixel(nStyle, p.index))
            continue;
        if (p.inner && filled)
            canvas.Set(p.x - dx, p.y - dy, OpaqueMix(clrLine, clrFill, p.coverage));
        else
            canvas.Set(p.x - dx, p.y - dy, Premultiplied(clrLine, p.coverage));
    }
    canvas.Blend(m_dc.m_hDC);
}

// Angles are in degrees, counted counterclockwise from the right-hand side. The whole ellipse
// outline is computed and only the pixels within the sweep are kept.
void CVizoDrawManager::DrawArc(const CRect& rectIn, double dblStartAngle, double dblFinishAngle, BOOL bIsClockwise,
                               COLORREF clrLine, int nStyle)
{
    if (clrLine == static_cast<COLORREF>(-1))
        return;
    CRect rect = rectIn;
    rect.NormalizeRect();
    const int w = rect.Width(), h = rect.Height();
    if (w < 1 || h < 1)
        return;
    // A box this thin has no usable curve, so a straight line through its middle replaces it,
    // whatever the angles are.
    if (w <= 2 || h <= 2) {
        if (w > 2) {
            const int y = rect.top + h / 2;
            DrawLine(rect.left, y, rect.right, y, clrLine, nStyle);
        } else {
            const int x = rect.left + w / 2;
            DrawLine(x, rect.top, x, rect.bottom, clrLine, nStyle);
        }
        return;
    }
    const auto reduce = [](double a) {
        a = std::fmod(a, 2 * kPi);
        return a < 0 ? a + 2 * kPi : a;
    };
    double start = reduce(dblStartAngle * kPi / 180), finish = reduce(dblFinishAngle * kPi / 180);
    // Both branches turn the angles into one rising range from start to finish. Clockwise from 30
    // to 300, start becomes 390 and the swap gives 300 to 390. Equal angles give a range of zero
    // width, not a full turn.
    if (bIsClockwise) {
        if (start < finish)
            start += 2 * kPi;
        if (start > finish)
            std::swap(start, finish);
    } else {
        if (start > finish)
            finish += 2 * kPi;
        if (start > finish)
            std::swap(start, finish);
    }
    const double rx = (w - 1) / 2.0, ry = (h - 1) / 2.0;
    CPixelCanvas canvas(rect.left, rect.top, w, h);
    for (const OutlinePixel& p : EllipseOutline(rx, ry)) {
        if (!IsDashPixel(nStyle, p.index))
            continue;
        // Canvas y grows downwards, so subtracting it from ry makes 90 degrees point up.
        const double a = reduce(std::atan2(ry - p.y, p.x - rx));
        // The range may run past a full turn, so each angle is also tried one turn later: in 300
        // to 390, a pixel at 10 degrees matches as 370.
        const bool inside = (a >= start && a <= finish) || (a + 2 * kPi >= start && a + 2 * kPi <= finish);
        if (inside)
            canvas.Set(p.x, p.y, Premultiplied(clrLine, p.coverage));
    }
    canvas.Blend(m_dc.m_hDC);
}

void CVizoDrawManager::DrawCheckMark(const CRect& rectIn, COLORREF clr, int nWidth)
{
    // GDI pens don't maintain the alpha that glass needs, so the mark is built there from DrawLine
    // calls, whose pixels carry full alpha. The second pass, one pixel down and right, thickens
    // it.
    if (IsDrawingOnGlass()) {
        if (nWidth <= 0)
            return;
        CRect rect = rectIn;
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < nWidth; ++i) {
                DrawLine(rect.left + i, (rect.top + rect.bottom) / 2 - i, (rect.left + rect.right) / 2 + i - 1,
                         rect.bottom - i - 1, clr);
                DrawLine((rect.left + rect.right) / 2, rect.bottom, rect.right, rect.top, clr);
            }
            rect.OffsetRect(1, 1);
        }
        return;
    }
    LOGBRUSH lb{BS_SOLID, clr, 0};
    CPen pen;
    // Flat caps and round joins take effect only with a geometric pen, which is why a LOGBRUSH is
    // needed.
    if (!pen.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_ROUND, nWidth, &lb))
        return;
    // Declared after the pen so that it is destroyed before it.
    CVizoPenSelector selector(m_dc, &pen);
    const POINT pts[3] = {{rectIn.left, (rectIn.top + rectIn.bottom) / 2},
                          {(rectIn.left + rectIn.right) / 2, rectIn.bottom},
                          {rectIn.right, rectIn.top}};
    ::Polyline(m_dc.m_hDC, pts, 3);
}

// Plots every other pixel of the frame. Unlike the GDI function of the same name it doesn't
// invert, so drawing it twice doesn't remove it.
void CVizoDrawManager::DrawFocusRect(const CRect& rectIn, COLORREF clr)
{
    CRect rect = rectIn;
    rect.NormalizeRect();
    const int w = rect.Width(), h = rect.Height();
    if (w == 0 || h == 0)
        return;
    CPixelCanvas canvas(rect.left, rect.top, w, h);
    const DWORD px = ToPixel(clr);
    for (int x = 1; x < w; x += 2) {
        canvas.Set(x, 0, px);
        canvas.Set(x, h - 1, px);
    }
    // Runs upwards from the row above the bottom and leaves the corner rows to the first loop: a
    // height of 5 sets rows 3 and 1.
    for (int y = h - 2; y >= 1; y -= 2) {
        canvas.Set(0, y, px);
        canvas.Set(w - 1, y, px);
    }
    // Blended, not copied, because the gaps between the dots are transparent and must leave the
    // background as it is.
    canvas.Blend(m_dc.m_hDC);
}
