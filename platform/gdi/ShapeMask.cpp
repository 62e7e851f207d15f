#include "ShapeMask.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

bool CShapeMask::IsUsableBox(const RECT& box)
{
    // In 64 bits: boxes near the int range (coordinates from outside data)
    // must not wrap into a small or negative size.
    const long long w = static_cast<long long>(box.right) - box.left, h = static_cast<long long>(box.bottom) - box.top;
    return !CRegion::IsRectEmpty(box) && w > 0 && h > 0 && w <= INT_MAX && h <= INT_MAX && w * h <= (1ll << 26);
}

CShapeMask::CShapeMask(const RECT& box) : m_box(box)
{
    if (!IsUsableBox(box)) {
        m_box = RECT{};
        return;
    }
    m_bits.assign(static_cast<size_t>(Width()) * Height(), 0);
}

CShapeMask::CShapeMask(const RECT& box, const RECT& reach) : m_box{}
{
    if (!IsUsableBox(box))
        return;
    const RECT cut = CRegion::IntersectRects(box, reach);
    if (CRegion::IsRectEmpty(cut))
        return;
    m_box = cut;
    m_shape = box;
    m_bits.assign(static_cast<size_t>(Width()) * Height(), 0);
}

void CShapeMask::Render(const std::function<void(cairo_t*)>& draw)
{
    if (m_bits.empty())
        return;
    // A cut mask is rendered with a margin of the shape around it: cairo
    // splits an edge where it leaves its surface, at a point rounded to a
    // 256th of a pixel, which flipped pixels whose centres lie on the edge
    // beside the cut. The margin keeps that off the kept pixels for every
    // edge steeper than about 1 in 4,000.
    RECT area = m_box;
    if (!CRegion::IsRectEmpty(m_shape)) {
        constexpr int kPad = 16;
        auto widen = [](LONG v, int by, LONG lo, LONG hi) { return static_cast<LONG>(std::clamp<long long>(static_cast<long long>(v) + by, lo, hi)); };
        area = RECT{widen(m_box.left, -kPad, m_shape.left, m_box.left), widen(m_box.top, -kPad, m_shape.top, m_box.top),
                    widen(m_box.right, kPad, m_box.right, m_shape.right), widen(m_box.bottom, kPad, m_box.bottom, m_shape.bottom)};
    }
    const int areaW = area.right - area.left, areaH = area.bottom - area.top;
    const int dx = m_box.left - area.left, dy = m_box.top - area.top;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, areaW);
    std::vector<unsigned char> buf(static_cast<size_t>(stride) * areaH, 0);
    cairo_surface_t* surf = cairo_image_surface_create_for_data(buf.data(), CAIRO_FORMAT_A8, areaW, areaH, stride);
    cairo_t* cr = cairo_create(surf);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr, -area.left, -area.top);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surf);
    cairo_surface_destroy(surf);
    // In where the coverage is at least half: its top bit, with no test per
    // pixel (a shape of millions of pixels was mostly this loop).
    for (int y = 0; y < Height(); ++y) {
        const unsigned char* src = buf.data() + static_cast<size_t>(y + dy) * stride + dx;
        std::uint8_t* dst = m_bits.data() + static_cast<size_t>(y) * Width();
        for (int x = 0; x < Width(); ++x)
            dst[x] |= static_cast<std::uint8_t>(src[x] >> 7);
    }
}

void CShapeMask::Fill(const std::function<void(cairo_t*)>& path, bool bWinding)
{
    Render([&](cairo_t* cr) {
        path(cr);
        cairo_set_fill_rule(cr, bWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
    });
}

void CShapeMask::Stroke(const std::function<void(cairo_t*)>& path, double width, unsigned capJoin, const std::vector<double>& dashes)
{
    Render([&](cairo_t* cr) {
        path(cr);
        cairo_set_line_width(cr, std::max(width, 1.0));
        switch (capJoin & 0x0F00u) {
        case 0x0100u: cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE); break;
        case 0x0200u: cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT); break;
        default: cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND); break;
        }
        switch (capJoin & 0xF000u) {
        case 0x1000u: cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL); break;
        case 0x2000u: cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER); break;
        default: cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); break;
        }
        if (!dashes.empty())
            cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
        cairo_stroke(cr);
    });
}

void CShapeMask::FillPolygons(const std::vector<std::vector<DPOINT>>& polygons)
{
    if (m_bits.empty())
        return;
    struct EDGE {
        double xa, ya, xb, yb; // ya < yb
        int dir;
    };
    std::vector<EDGE> edges;
    for (const auto& poly : polygons) {
        if (poly.size() < 3)
            continue;
        // Every polygon turned the same way, so overlaps add up and unite.
        double area = 0;
        for (size_t i = 0; i < poly.size(); ++i) {
            const DPOINT& a = poly[i];
            const DPOINT& b = poly[(i + 1) % poly.size()];
            area += a.x * b.y - b.x * a.y;
        }
        const int turn = area < 0 ? -1 : 1;
        for (size_t i = 0; i < poly.size(); ++i) {
            const DPOINT& a = poly[i];
            const DPOINT& b = poly[(i + 1) % poly.size()];
            if (a.y == b.y)
                continue;
            if (a.y < b.y)
                edges.push_back(EDGE{a.x, a.y, b.x, b.y, turn});
            else
                edges.push_back(EDGE{b.x, b.y, a.x, a.y, -turn});
        }
    }
    std::vector<std::pair<double, int>> cross;
    for (int y = 0; y < Height(); ++y) {
        const double yc = m_box.top + y + 0.5;
        cross.clear();
        for (const EDGE& e : edges)
            if (e.ya <= yc && yc < e.yb)
                cross.emplace_back(e.xa + (yc - e.ya) * (e.xb - e.xa) / (e.yb - e.ya), e.dir);
        std::sort(cross.begin(), cross.end());
        int wind = 0;
        double start = 0;
        for (const auto& [x, dir] : cross) {
            const int before = wind;
            wind += dir;
            if (!before && wind) {
                start = x;
            } else if (before && !wind) {
                // Centres from the left edge on, short of the right edge.
                const double from = std::max(std::ceil(start - 0.5) - m_box.left, 0.0);
                const double to = std::min(std::ceil(x - 0.5) - m_box.left, static_cast<double>(Width()));
                for (int px = static_cast<int>(from); px < static_cast<int>(to); ++px)
                    m_bits[static_cast<size_t>(y) * Width() + px] = 1;
            }
        }
    }
}

void CShapeMask::FillRoundRect(double l, double t, double r, double b, double w, double h)
{
    if (m_bits.empty() || r <= l || b <= t)
        return;
    const double rx = std::min(w, r - l) / 2, ry = std::min(h, b - t) / 2;
    const bool bCorners = rx > 0 && ry > 0;
    const int width = Width();
    auto centreX = [&](int x) { return m_box.left + x + 0.5; };
    // Columns whose centres lie in [l, r]: [x0, x1). The scans are monotone.
    int x0 = 0, x1 = width;
    while (x0 < x1 && centreX(x0) < l)
        ++x0;
    while (x1 > x0 && centreX(x1 - 1) > r)
        --x1;
    // Columns between the corner squares, [xm0, xm1): there a pixel is
    // inside whenever its row is, so only corner columns are measured.
    int xm0 = x0, xm1 = x1;
    if (bCorners) {
        while (xm0 < x1 && centreX(xm0) < l + rx)
            ++xm0;
        xm1 = std::max(xm0, x1);
        while (xm1 > xm0 && centreX(xm1 - 1) > r - rx)
            --xm1;
    }
    for (int y = 0; y < Height(); ++y) {
        const double py = m_box.top + y + 0.5;
        if (py < t || py > b)
            continue;
        unsigned char* row = &m_bits[static_cast<size_t>(y) * width];
        if (!bCorners) {
            std::fill(row + x0, row + x1, static_cast<unsigned char>(1));
            continue;
        }
        // Distance into a corner's quarter ellipse, if in a corner square.
        const double cy = py < t + ry ? t + ry : (py > b - ry ? b - ry : py);
        const double dy = (py - cy) / ry;
        const double dy2 = dy * dy;
        if (dy2 > 1.0 + 1e-9)
            continue; // beyond the ellipse for every column
        std::fill(row + xm0, row + xm1, static_cast<unsigned char>(1));
        auto corner = [&](int x) {
            const double px = centreX(x);
            const double cx = px < l + rx ? l + rx : (px > r - rx ? r - rx : px);
            const double dx = (px - cx) / rx;
            if (dx * dx + dy2 <= 1.0 + 1e-9)
                row[x] = 1;
        };
        for (int x = x0; x < xm0; ++x)
            corner(x);
        for (int x = xm1; x < x1; ++x)
            corner(x);
    }
}

// Keep the arithmetic below as FillRoundRect's, term for term: the two must
// give the same pixels.
CRoundRectRuns::CRoundRectRuns(const RECT& box, double l, double t, double r, double b, double w, double h)
{
    if (!CShapeMask::IsUsableBox(box) || r <= l || b <= t)
        return; // no rows
    m_box = box;
    m_l = l, m_t = t, m_r = r, m_b = b;
    m_rx = std::min(w, r - l) / 2, m_ry = std::min(h, b - t) / 2;
    m_bCorners = m_rx > 0 && m_ry > 0;
    const int width = box.right - box.left, height = box.bottom - box.top;
    m_x0 = 0, m_x1 = width;
    while (m_x0 < m_x1 && CentreX(m_x0) < l)
        ++m_x0;
    while (m_x1 > m_x0 && CentreX(m_x1 - 1) > r)
        --m_x1;
    m_xm0 = m_x0, m_xm1 = m_x1;
    if (m_bCorners) {
        while (m_xm0 < m_x1 && CentreX(m_xm0) < l + m_rx)
            ++m_xm0;
        m_xm1 = std::max(m_xm0, m_x1);
        while (m_xm1 > m_xm0 && CentreX(m_xm1 - 1) > r - m_rx)
            --m_xm1;
    }
    // The first row whose centre passes `in`, from a guess near `edge`
    // (rows are monotone in y, so a few steps settle it).
    auto first = [&](double edge, auto in) {
        const double guess = std::clamp(std::floor(edge - box.top - 0.5), 0.0, static_cast<double>(height));
        int y = static_cast<int>(guess);
        while (y > 0 && in(CentreY(y - 1)))
            --y;
        while (y < height && !in(CentreY(y)))
            ++y;
        return y;
    };
    const int y0 = first(t, [&](double py) { return py >= t; });
    const int y1 = std::max(y0, first(b, [&](double py) { return py > b; }));
    int mid0 = y0, mid1 = y1;
    if (m_bCorners) {
        mid0 = std::clamp(first(t + m_ry, [&](double py) { return !(py < t + m_ry); }), y0, y1);
        mid1 = std::clamp(first(b - m_ry, [&](double py) { return py > b - m_ry; }), mid0, y1);
    }
    m_y0 = box.top + y0, m_y1 = box.top + y1, m_mid0 = box.top + mid0, m_mid1 = box.top + mid1;
}

bool CRoundRectRuns::Run(int y, int& xa, int& xb) const
{
    if (y < m_y0 || y >= m_y1)
        return false;
    if (!m_bCorners) {
        xa = m_box.left + m_x0, xb = m_box.left + m_x1;
        return xa < xb;
    }
    const double py = CentreY(y - m_box.top);
    const double cy = py < m_t + m_ry ? m_t + m_ry : (py > m_b - m_ry ? m_b - m_ry : py);
    const double dy = (py - cy) / m_ry;
    const double dy2 = dy * dy;
    if (dy2 > 1.0 + 1e-9)
        return false;
    auto in = [&](int x) {
        const double px = CentreX(x);
        const double cx = px < m_l + m_rx ? m_l + m_rx : (px > m_r - m_rx ? m_r - m_rx : px);
        const double dx = (px - cx) / m_rx;
        return dx * dx + dy2 <= 1.0 + 1e-9;
    };
    // Inside a corner the pixels nearer the middle are in: the left corner
    // holds a tail of its columns, the right one a head of its own, and the
    // middle columns lie between, all in.
    int a = m_x0;
    while (a < m_xm0 && !in(a))
        ++a;
    int e = m_x1;
    while (e > m_xm1 && !in(e - 1))
        --e;
    xa = m_box.left + a, xb = m_box.left + e;
    return xa < xb;
}

CRegion CRoundRectRuns::ToRegion() const
{
    CRegion rgn;
    int bandTop = 0, bandA = 0, bandB = 0;
    bool open = false;
    auto flush = [&](int bottom) {
        if (open)
            rgn.Union(RECT{bandA, bandTop, bandB, bottom});
        open = false;
    };
    for (int y = m_y0; y < m_y1;) {
        // The middle rows come as one block.
        const int next = y == m_mid0 && m_mid1 > m_mid0 ? m_mid1 : y + 1;
        int xa = 0, xb = 0;
        if (!Run(y, xa, xb)) {
            flush(y);
        } else if (!open || xa != bandA || xb != bandB) {
            flush(y);
            open = true, bandTop = y, bandA = xa, bandB = xb;
        }
        y = next;
    }
    flush(m_y1);
    return rgn;
}

void CShapeMask::FillEllipse(double l, double t, double r, double b)
{
    FillRoundRect(l, t, r, b, r - l, b - t);
}

void CShapeMask::Subtract(const CShapeMask& other)
{
    if (other.m_bits.size() != m_bits.size())
        return;
    for (size_t i = 0; i < m_bits.size(); ++i)
        if (other.m_bits[i])
            m_bits[i] = 0;
}

CRegion CShapeMask::ToRegion() const
{
    // Runs per row, rows with the same runs merged into bands; the bands are
    // disjoint, so adding them is cheap.
    CRegion rgn;
    std::vector<std::pair<int, int>> prev, cur;
    int bandTop = 0;
    auto flush = [&](int bottom) {
        for (const auto& run : prev)
            rgn.Union(RECT{m_box.left + run.first, m_box.top + bandTop, m_box.left + run.second, m_box.top + bottom});
    };
    for (int y = 0; y <= Height(); ++y) {
        cur.clear();
        if (y < Height()) {
            // Runs found with memchr: bits are 0 or 1, and long rows are
            // the common case.
            const std::uint8_t* row = m_bits.data() + static_cast<size_t>(y) * Width();
            const std::uint8_t* end = row + Width();
            for (const std::uint8_t* p = row; p < end;) {
                const auto* on = static_cast<const std::uint8_t*>(std::memchr(p, 1, static_cast<size_t>(end - p)));
                if (on == nullptr)
                    break;
                const auto* off = static_cast<const std::uint8_t*>(std::memchr(on, 0, static_cast<size_t>(end - on)));
                if (off == nullptr)
                    off = end;
                cur.emplace_back(static_cast<int>(on - row), static_cast<int>(off - row));
                p = off;
            }
        }
        if (y == 0 || cur != prev) {
            if (y > 0)
                flush(y);
            prev = cur;
            bandTop = y;
        }
    }
    return rgn;
}

void ShapeEllipsePath(cairo_t* cr, double l, double t, double r, double b)
{
    const double rx = (r - l) / 2, ry = (b - t) / 2;
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, l + rx, t + ry);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void ShapeRoundRectPath(cairo_t* cr, double l, double t, double r, double b, double w, double h)
{
    const double rx = std::min(w / 2, (r - l) / 2), ry = std::min(h / 2, (b - t) / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, l, t, r - l, b - t);
        return;
    }
    auto corner = [&](double cx, double cy, double a0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
        cairo_restore(cr);
    };
    cairo_new_sub_path(cr);
    corner(r - rx, t + ry, -M_PI / 2);
    corner(r - rx, b - ry, 0);
    corner(l + rx, b - ry, M_PI / 2);
    corner(l + rx, t + ry, M_PI);
    cairo_close_path(cr);
}
