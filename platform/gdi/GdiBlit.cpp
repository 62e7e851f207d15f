// Blits: PatBlt, BitBlt/StretchBlt/MaskBlt with ternary raster operations,
// the DIB-to-device calls, AlphaBlend and TransparentBlt.
//
// Depth conversions follow the system: a monochrome device bitmap copied to
// colour gives the destination DC's text colour for 0 bits and its
// background colour for 1 bits; colour copied to monochrome gives 1 where the
// pixel equals the source DC's background colour and 0 elsewhere.
#include "GdiDeviceContext.h"
#include "GdiPalette.h"
#include "Modules.h"
#include "Raster.h"
#include "ScreenCompose.h"
#include "WinMetrics.h"
#include "WinUser.h"

#include <pixman.h>

#include <algorithm>
#include <unordered_map>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

struct SIDE {
    CGdiDeviceContext* dc = nullptr;
    PIXEL_SURFACE s;
    POINT o{};
    bool bMonoDdb = false; // a monochrome device bitmap (DC colours apply)
    // The screen DC's picture, composed for this blit.
    std::shared_ptr<CBackBuffer> screen;
};

// A source side reads the screen DC as our windows show; a destination
// screen DC has no pixels. `pNeed`, the logical source rectangle, limits
// the composing to what the blit reads: a menu's shadow reads a strip, and
// composing the whole screen for it cost most of a menu's opening.
bool Side(HDC hdc, SIDE& side, bool bSource = false, const RECT* pNeed = nullptr)
{
    side.dc = GdiDC(hdc);
    if (!side.dc)
        return false;
    side.s = side.dc->Surface();
    side.o = side.dc->DeviceOrigin();
    // GetDC(NULL) is a window DC on no window; CreateDC("DISPLAY") the same screen.
    const bool screen = PlatformIsScreenDC(hdc, nullptr) != FALSE;
    if (bSource && screen) {
        // Reading the screen gives our own windows over the desktop colour.
        RECT rc{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
        if (pNeed) {
            const POINT a = side.dc->ToDevicePoint(pNeed->left, pNeed->top);
            const POINT b = side.dc->ToDevicePoint(pNeed->right, pNeed->bottom);
            // A pixel of slack on each side for rounding in scaled DCs.
            const RECT need{std::min(a.x, b.x) + side.o.x - 1, std::min(a.y, b.y) + side.o.y - 1,
                            std::max(a.x, b.x) + side.o.x + 1, std::max(a.y, b.y) + side.o.y + 1};
            const RECT both{std::max(rc.left, need.left), std::max(rc.top, need.top),
                            std::min(rc.right, need.right), std::min(rc.bottom, need.bottom)};
            if (both.left < both.right && both.top < both.bottom)
                rc = both;
        }
        side.screen = std::make_shared<CBackBuffer>();
        if (!PlatformComposeOwnWindows(*side.screen, rc))
            return false;
        side.s = PIXEL_SURFACE{};
        side.s.pRow0 = reinterpret_cast<BYTE*>(side.screen->Bits());
        side.s.stride = side.screen->StrideBytes();
        side.s.cx = side.screen->Width();
        side.s.cy = side.screen->Height();
        side.s.bOpaque = true;
        side.o.x -= rc.left;
        side.o.y -= rc.top;
        return side.s.IsValid();
    }
    CGdiBitmap* bm = side.dc->m_kind == CGdiDeviceContext::Kind::Memory ? side.dc->Bitmap() : nullptr;
    side.bMonoDdb = bm && bm->IsMono() && !bm->m_bDib;
    return side.s.IsValid();
}

// Logical rectangle (x, y, w, h) to surface pixels; negative extents flip.
struct SPAN_RECT {
    int x = 0, y = 0, w = 0, h = 0; // w, h may be negative
};

SPAN_RECT ToSurface(const SIDE& side, int x, int y, int w, int h)
{
    const POINT a = side.dc->ToDevicePoint(x, y), b = side.dc->ToDevicePoint(x + w, y + h);
    return SPAN_RECT{a.x + side.o.x, a.y + side.o.y, b.x - a.x, b.y - a.y};
}

std::uint32_t Rgb(const PIXEL_SURFACE& s, std::uint32_t v)
{
    return s.ToRgb(v);
}


// Colour tables that hold the same colours in the same order.
bool SameColorTable(const PIXEL_SURFACE& a, const PIXEL_SURFACE& b)
{
    if (a.nColors != b.nColors || !a.pColors || !b.pColors)
        return false;
    for (int i = 0; i < a.nColors; ++i)
        if (a.pColors[i].rgbRed != b.pColors[i].rgbRed || a.pColors[i].rgbGreen != b.pColors[i].rgbGreen || a.pColors[i].rgbBlue != b.pColors[i].rgbBlue)
            return false;
    return true;
}

// Converts one source value to the destination's format.
struct CONVERTER {
    const SIDE* src = nullptr;
    const SIDE* dst = nullptr;
    std::uint32_t text = 0, back = 0; // destination values for mono 0 / 1 bits
    std::uint32_t srcBk = 0;          // the source DC's background colour, 0x00RRGGBB
    // Indexed images with the same colour table exchange indices as they
    // are, even indices past the table's end.
    bool rawIndex = false;
    // 8-bit destinations match 5-bit cells: one answer per cell, found once.
    mutable std::vector<std::int16_t> cells;
    // Indexed sources into 8-bit destinations: one answer per source index.
    mutable std::vector<std::int16_t> entries;

    void Init(const SIDE& s, const SIDE& d)
    {
        src = &s;
        dst = &d;
        text = d.s.FromColor(d.dc->m_state.textColor);
        back = d.s.FromColor(d.dc->m_state.bkColor);
        const COLORREF bk = s.s.Resolve(s.dc->m_state.bkColor);
        srcBk = (static_cast<std::uint32_t>(GetRValue(bk)) << 16) | (static_cast<std::uint32_t>(GetGValue(bk)) << 8) | GetBValue(bk);
        rawIndex = s.s.bpp == d.s.bpp && s.s.bpp <= 8 && s.s.bpp > 1 && SameColorTable(s.s, d.s);
    }
    // A colour (0x00RRGGBB) arriving at the destination.
    std::uint32_t FromRgb(std::uint32_t rgb) const
    {
        const PIXEL_SURFACE& ds = dst->s;
        if (ds.bpp != 8)
            return ds.FromPixel(rgb);
        if (cells.empty())
            cells.assign(1u << 15, -1);
        const std::uint32_t key = ((rgb >> 9) & 0x7C00u) | ((rgb >> 6) & 0x03E0u) | ((rgb >> 3) & 0x001Fu);
        std::int16_t& v = cells[key];
        if (v < 0)
            v = static_cast<std::int16_t>(ds.FromPixel(rgb));
        return static_cast<std::uint32_t>(v);
    }
    std::uint32_t operator()(std::uint32_t v) const
    {
        const PIXEL_SURFACE& ss = src->s;
        const PIXEL_SURFACE& ds = dst->s;
        if (ss.bpp == 1 && ds.bpp == 1)
            return v;
        if (ss.bpp == 1 && src->bMonoDdb)
            return v ? back : text;
        if (ds.bpp == 1 && ss.bpp != 1)
            return Rgb(ss, v) == srcBk ? 1u : 0u;
        if (rawIndex || (ss.bpp >= 16 && ss.SameFormat(ds)))
            return v;
        if (ss.IsRgb() && ds.IsRgb())
            return v & 0x00FFFFFFu;
        // An indexed source's colours are few: each finds its own nearest
        // entry, not its 5-bit cell's.
        if (ss.bpp <= 8 && ds.bpp == 8) {
            if (entries.empty())
                entries.assign(256, -1);
            std::int16_t& e = entries[v & 0xFFu];
            if (e < 0) {
                const std::uint32_t rgb = Rgb(ss, v);
                e = static_cast<std::int16_t>(ds.FromColor(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)));
            }
            return static_cast<std::uint32_t>(e);
        }
        return FromRgb(Rgb(ss, v));
    }
};

// Where destination column/row i (0-based from the left/top of the
// normalised destination) samples the source.
struct AXIS {
    int d0 = 0, dn = 0;   // destination start and count
    int s0 = 0, sn = 0;   // source start and count
    bool flip = false;

    void Set(int d, int dw, int s, int sw)
    {
        flip = (dw < 0) != (sw < 0);
        d0 = dw < 0 ? d + dw : d;
        dn = std::abs(dw);
        s0 = sw < 0 ? s + sw : s;
        sn = std::abs(sw);
    }
    int Source(int i) const
    {
        int k = dn == sn ? i : static_cast<int>((static_cast<long long>(2 * i + 1) * sn) / (2ll * dn));
        if (flip)
            k = sn - 1 - k;
        return s0 + k;
    }
    // Source range [first, last) covered by destination index i (for averaging).
    void Range(int i, int& first, int& last) const
    {
        int a = static_cast<int>(static_cast<long long>(i) * sn / dn), b = static_cast<int>(static_cast<long long>(i + 1) * sn / dn);
        if (b <= a)
            b = a + 1;
        if (flip) {
            const int fa = sn - b, fb = sn - a;
            a = fa;
            b = fb;
        }
        first = s0 + a;
        last = s0 + b;
    }
};

// A private copy of source pixels, when source and destination share memory.
struct SNAPSHOT {
    std::vector<BYTE> bytes;
    PIXEL_SURFACE Take(const PIXEL_SURFACE& s)
    {
        const size_t rowBytes = static_cast<size_t>(std::abs(s.stride));
        bytes.resize(rowBytes * s.cy);
        for (int y = 0; y < s.cy; ++y)
            std::memcpy(bytes.data() + rowBytes * y, s.Row(y), rowBytes);
        PIXEL_SURFACE c = s;
        c.pRow0 = bytes.data();
        c.stride = static_cast<std::ptrdiff_t>(rowBytes);
        return c;
    }
};

bool SameMemory(const PIXEL_SURFACE& a, const PIXEL_SURFACE& b)
{
    return a.pRow0 == b.pRow0;
}

const CRegion& DestClip(const SIDE& d)
{
    return d.dc->EffectiveClip();
}

// The general blit. `mask` (optional, 1 bpp) picks the foreground code where
// its bit is 1 and the background code where it is 0.
BOOL Blit(HDC hdcDst, int x, int y, int w, int h, HDC hdcSrc, int xs, int ys, int ws, int hs, DWORD rop, const PIXEL_SURFACE* mask, int xm, int ym)
{
    SIDE d;
    if (!Side(hdcDst, d))
        return GdiDC(hdcDst) ? TRUE : FALSE; // a DC with no pixels: nothing to do
    const bool needSrc = GdiRopUsesSource(rop) || (mask && GdiRopUsesSource(rop >> 8));
    const DWORD fore = rop & 0x00FF0000u, back = mask ? (rop >> 8) & 0x00FF0000u : fore;
    const bool usesPattern = GdiRopUsesPattern(fore) || GdiRopUsesPattern(back);
    const GDI_PAINT pat = usesPattern ? GdiBrushPaint(d.dc, d.dc->Brush(), d.s) : GDI_PAINT::Solid(0);
    if (usesPattern && pat.bNone)
        return TRUE; // the null brush paints nothing
    const CRegion& clip = DestClip(d);
    const SPAN_RECT dr = ToSurface(d, x, y, w, h);
    if (!needSrc) {
        const RECT rc{std::min(dr.x, dr.x + dr.w), std::min(dr.y, dr.y + dr.h), std::max(dr.x, dr.x + dr.w), std::max(dr.y, dr.y + dr.h)};
        if (!mask) {
            GdiFillRect(d.s, clip, rc, pat, GdiRop3ToRop2(rop));
            return TRUE;
        }
    }
    SIDE s;
    const RECT srcNeed{xs, ys, xs + ws, ys + hs};
    if (needSrc && !Side(hdcSrc, s, true, &srcNeed))
        return FALSE;
    SNAPSHOT snap;
    if (needSrc && SameMemory(s.s, d.s))
        s.s = snap.Take(s.s);
    SPAN_RECT sr{};
    if (needSrc)
        sr = ToSurface(s, xs, ys, ws, hs);
    AXIS ax, ay;
    ax.Set(dr.x, dr.w, needSrc ? sr.x : 0, needSrc ? sr.w : dr.w);
    ay.Set(dr.y, dr.h, needSrc ? sr.y : 0, needSrc ? sr.h : dr.h);
    if (ax.dn == 0 || ay.dn == 0)
        return TRUE;
    // Mirrored DCs show bitmaps mirrored unless told to keep their orientation.
    if (d.dc->IsMirrored() && (d.dc->m_state.layout & LAYOUT_BITMAPORIENTATIONPRESERVED))
        ax.flip = !ax.flip;
    const std::uint32_t vmask = d.s.ValueMask();
    const RECT box{ax.d0, ay.d0, ax.d0 + ax.dn, ay.d0 + ay.dn};
    const bool halftoneMode = needSrc && d.dc->m_state.stretchMode == HALFTONE && s.s.IsRgb() && d.s.IsRgb();
    // HALFTONE: shrinking averages the covered source pixels, enlarging interpolates.
    const bool halftone = halftoneMode && (ax.sn > ax.dn || ay.sn > ay.dn);
    const bool bilinear = halftoneMode && !halftone && (ax.sn < ax.dn || ay.sn < ay.dn);
    // Source position (in pixels, fractional) of destination index i along an axis.
    auto along = [](const AXIS& a, int i) {
        double f = (i + 0.5) * a.sn / a.dn - 0.5;
        f = std::clamp(f, 0.0, static_cast<double>(a.sn - 1));
        return a.flip ? a.s0 + (a.sn - 1 - f) : a.s0 + f;
    };
    const bool plainCopy = needSrc && !mask && (rop & 0x00FF0000u) == (SRCCOPY & 0x00FF0000u) && s.s.bpp == 32 && s.s.SameFormat(d.s) && ax.dn == ax.sn &&
                           ay.dn == ay.sn && !ax.flip && !ay.flip;
    if (plainCopy) {
        // One to one: whole runs of each row at once, no per-row resampling
        // (a double buffer's copy to its window takes this way every paint).
        const std::ptrdiff_t dyToSy = static_cast<std::ptrdiff_t>(ay.s0) - ay.d0;
        for (const RECT& c : clip.Rects()) {
            const RECT r = CRegion::IntersectRects(c, box);
            if (CRegion::IsRectEmpty(r))
                continue;
            const int sx0 = ax.s0 + (r.left - ax.d0);
            const int from = std::max<int>(r.left, r.left - sx0), to = std::min<int>(r.right, r.left + (s.s.cx - sx0));
            if (from >= to)
                continue;
            const int first = std::max<int>(r.top, static_cast<int>(-dyToSy)),
                      last = std::min<int>(r.bottom, static_cast<int>(s.s.cy - dyToSy));
            for (int py = first; py < last; ++py) {
                const auto* srow = reinterpret_cast<const std::uint32_t*>(s.s.Row(static_cast<int>(py + dyToSy))) + (sx0 + (from - r.left));
                auto* drow = reinterpret_cast<std::uint32_t*>(d.s.Row(py)) + from;
                if (py + 1 < last) {
                    // The next row lies a page or more away, where the
                    // processor's own prefetch does not reach: ask for its
                    // lines, to be written, while this one is copied.
                    const BYTE* next = d.s.Row(py + 1) + static_cast<std::ptrdiff_t>(from) * 4;
                    for (std::ptrdiff_t b = 0; b < static_cast<std::ptrdiff_t>(to - from) * 4; b += 64)
                        __builtin_prefetch(next + b, 1, 3);
                }
                if (d.s.bOpaque)
                    GdiCopyOpaqueRow(drow, srow, to - from);
                else
                    std::memcpy(drow, srow, static_cast<size_t>(to - from) * 4);
            }
        }
        return TRUE;
    }
    CONVERTER conv;
    if (needSrc)
        conv.Init(s, d);
    // HALFTONE: where each destination column samples the source, worked
    // out once for the columns the clip lets through.
    const RECT span = CRegion::IntersectRects(clip.GetBox(), box);
    const int colBase = span.left - ax.d0;
    std::vector<double> colAt;
    std::vector<int> colFirst, colLast;
    if ((bilinear || halftone) && !CRegion::IsRectEmpty(span)) {
        for (int ix = colBase; ix < span.right - ax.d0; ++ix) {
            int a = 0, b = 0;
            ax.Range(ix, a, b);
            colAt.push_back(along(ax, ix));
            colFirst.push_back(a);
            colLast.push_back(b);
        }
    }
    for (const RECT& c : clip.Rects()) {
        const RECT r = CRegion::IntersectRects(c, box);
        if (CRegion::IsRectEmpty(r))
            continue;
        for (int py = r.top; py < r.bottom; ++py) {
            const int iy = py - ay.d0;
            const int sy = ay.Source(iy);
            const double rowAt = bilinear ? along(ay, iy) : 0;
            int rowFirst = 0, rowLast = 0;
            if (halftone)
                ay.Range(iy, rowFirst, rowLast);
            if (needSrc && (sy < 0 || sy >= s.s.cy))
                continue;
            for (int px = r.left; px < r.right; ++px) {
                const int ix = px - ax.d0;
                std::uint32_t sv = 0;
                if (needSrc) {
                    const int sx = ax.Source(ix);
                    if (sx < 0 || sx >= s.s.cx)
                        continue;
                    if (bilinear) {
                        const double fx = colAt[static_cast<size_t>(ix - colBase)], fy = rowAt;
                        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
                        const int x1 = std::min(x0 + 1, s.s.cx - 1), y1 = std::min(y0 + 1, s.s.cy - 1);
                        const double tx = fx - x0, ty = fy - y0;
                        if (x0 < 0 || y0 < 0 || x0 >= s.s.cx || y0 >= s.s.cy)
                            continue;
                        const std::uint32_t p00 = s.s.Get(x0, y0), p10 = s.s.Get(x1, y0), p01 = s.s.Get(x0, y1), p11 = s.s.Get(x1, y1);
                        for (int k = 0; k < 32; k += 8) {
                            auto ch = [k](std::uint32_t v) { return static_cast<double>((v >> k) & 0xFF); };
                            const double top = ch(p00) + (ch(p10) - ch(p00)) * tx, bottom = ch(p01) + (ch(p11) - ch(p01)) * tx;
                            sv |= static_cast<std::uint32_t>(std::lround(top + (bottom - top) * ty)) << k;
                        }
                        if (s.s.bpp == 24 || d.s.bpp == 24)
                            sv &= 0x00FFFFFFu;
                    } else if (halftone) {
                        int x0, x1, y0, y1;
                        x0 = colFirst[static_cast<size_t>(ix - colBase)];
                        x1 = colLast[static_cast<size_t>(ix - colBase)];
                        y0 = rowFirst;
                        y1 = rowLast;
                        x0 = std::max(x0, 0);
                        y0 = std::max(y0, 0);
                        x1 = std::min(x1, s.s.cx);
                        y1 = std::min(y1, s.s.cy);
                        unsigned long sum[4] = {}, n = 0;
                        for (int yy = y0; yy < y1; ++yy)
                            for (int xx = x0; xx < x1; ++xx) {
                                const std::uint32_t v = s.s.Get(xx, yy);
                                for (int k = 0; k < 4; ++k)
                                    sum[k] += (v >> (8 * k)) & 0xFF;
                                ++n;
                            }
                        if (!n)
                            continue;
                        for (int k = 0; k < 4; ++k)
                            sv |= static_cast<std::uint32_t>((sum[k] + n / 2) / n) << (8 * k);
                        if (s.s.bpp == 24 || d.s.bpp == 24)
                            sv &= 0x00FFFFFFu;
                    } else {
                        sv = conv(s.s.Get(sx, sy));
                    }
                }
                std::uint32_t pv = 0;
                if (!pat.bNone && !pat.At(px, py, pv))
                    continue;
                DWORD code = fore;
                if (mask) {
                    const int mx = xm + ix, my = ym + iy;
                    const bool bit = mx >= 0 && my >= 0 && mx < mask->cx && my < mask->cy && mask->Get(mx, my);
                    code = bit ? fore : back;
                }
                d.s.Set(px, py, GdiRop3(code, pv, sv, d.s.Get(px, py)) & vmask);
            }
        }
    }
    return TRUE;
}

} // namespace

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    if (GdiRopUsesSource(rop))
        return FALSE;
    return Blit(hdc, x, y, w, h, nullptr, 0, 0, 0, 0, rop, nullptr, 0, 0);
}

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int xs, int ys, DWORD rop)
{
    return Blit(dst, x, y, w, h, src, xs, ys, w, h, rop, nullptr, 0, 0);
}

BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, DWORD rop)
{
    return Blit(dst, x, y, w, h, src, xs, ys, ws, hs, rop, nullptr, 0, 0);
}

BOOL MaskBlt(HDC dst, int x, int y, int w, int h, HDC src, int xs, int ys, HBITMAP hMask, int xm, int ym, DWORD rop)
{
    if (!hMask)
        return Blit(dst, x, y, w, h, src, xs, ys, w, h, rop, nullptr, 0, 0);
    auto* bm = GdiLookupAs<CGdiBitmap>(hMask, GdiKind::Bitmap);
    if (!bm || !bm->IsMono())
        return FALSE;
    const PIXEL_SURFACE m = bm->Surface();
    return Blit(dst, x, y, w, h, src, xs, ys, w, h, rop, &m, xm, ym);
}

namespace {

// A memory DC holding a top-down DIB section made from caller bits, for the
// DIB-to-device calls; `mask` marks the pixels RLE runs set.
struct TEMP_DIB {
    HDC hdc = nullptr;
    HBITMAP hbm = nullptr;
    HGDIOBJ old = nullptr;
    std::unique_ptr<CGdiBitmap> mask;
    ~TEMP_DIB()
    {
        if (hdc) {
            SelectObject(hdc, old);
            DeleteDC(hdc);
        }
        if (hbm)
            DeleteObject(hbm);
    }
    bool Make(const DIB_SOURCE& dib)
    {
        struct {
            BITMAPINFOHEADER h;
            RGBQUAD colors[256];
        } info{};
        info.h.biSize = sizeof(BITMAPINFOHEADER);
        info.h.biWidth = dib.Width();
        info.h.biHeight = -dib.Height();
        info.h.biPlanes = 1;
        info.h.biBitCount = static_cast<WORD>(dib.s.bpp);
        info.h.biClrUsed = static_cast<DWORD>(std::min<size_t>(dib.colors.size(), 256));
        std::copy_n(dib.colors.begin(), info.h.biClrUsed, info.colors);
        // Decoded runs stay an indexed image (a table of the colours they
        // use), so 8-bit destinations match them as any indexed source.
        std::vector<BYTE> indices;
        if (dib.Decoded() && !dib.colors.empty()) {
            std::vector<std::uint32_t> used;
            std::unordered_map<std::uint32_t, BYTE> slot;
            indices.resize(dib.decoded.size());
            for (size_t i = 0; i < dib.decoded.size() && !indices.empty(); ++i) {
                const auto at = slot.find(dib.decoded[i]);
                if (at != slot.end()) {
                    indices[i] = at->second;
                } else if (used.size() == 256) {
                    indices.clear(); // more colours than a table holds: keep them direct
                } else {
                    indices[i] = static_cast<BYTE>(used.size());
                    slot.emplace(dib.decoded[i], indices[i]);
                    used.push_back(dib.decoded[i]);
                }
            }
            if (!indices.empty()) {
                info.h.biBitCount = 8;
                info.h.biClrUsed = static_cast<DWORD>(used.size());
                for (size_t k = 0; k < used.size(); ++k)
                    info.colors[k] = RGBQUAD{static_cast<BYTE>(used[k] & 0xFF), static_cast<BYTE>((used[k] >> 8) & 0xFF),
                                             static_cast<BYTE>((used[k] >> 16) & 0xFF), 0};
            }
        }
        void* p = nullptr;
        hbm = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &p, nullptr, 0);
        if (!hbm)
            return false;
        const size_t rowBytes = static_cast<size_t>(DibStride(dib.Width(), info.h.biBitCount));
        for (int y = 0; y < dib.Height(); ++y) {
            BYTE* row = static_cast<BYTE*>(p) + rowBytes * y;
            if (indices.empty())
                std::memcpy(row, dib.s.Row(y), rowBytes);
            else
                std::memcpy(row, indices.data() + static_cast<size_t>(y) * dib.Width(), static_cast<size_t>(dib.Width()));
        }
        if (!dib.defined.empty()) {
            mask = std::make_unique<CGdiBitmap>();
            if (!mask->Create(dib.Width(), dib.Height(), 1, false, true))
                return false;
            const PIXEL_SURFACE m = mask->Surface();
            for (int y = 0; y < dib.Height(); ++y)
                for (int x = 0; x < dib.Width(); ++x)
                    m.Set(x, y, dib.defined[static_cast<size_t>(y) * dib.Width() + x]);
        }
        hdc = CreateCompatibleDC(nullptr);
        old = SelectObject(hdc, hbm);
        return true;
    }
};

} // namespace

int StretchDIBits(HDC hdc, int x, int y, int w, int h, int xs, int ys, int ws, int hs, const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop)
{
    DIB_SOURCE dib;
    if (!dib.Read(bmi, bits, usage, hdc))
        return 0;
    const bool copy = (rop & 0x00FF0000u) == (SRCCOPY & 0x00FF0000u);
    // Pixels the runs skip keep the destination's only for a plain copy of
    // the whole image at its size; any other call draws them as entry 0.
    const bool keepSkipped = copy && xs == 0 && ys == 0 && std::abs(w) == std::abs(ws) && std::abs(h) == std::abs(hs);
    if (!dib.defined.empty() && !keepSkipped) {
        std::uint32_t first = 0;
        if (!dib.colors.empty())
            first = (static_cast<std::uint32_t>(dib.colors[0].rgbRed) << 16) | (static_cast<std::uint32_t>(dib.colors[0].rgbGreen) << 8) | dib.colors[0].rgbBlue;
        for (size_t i = 0; i < dib.decoded.size(); ++i)
            if (!dib.defined[i])
                dib.decoded[i] = first;
        dib.defined.clear();
    }
    // Negative extents draw the image the right way round: a copy over
    // [x + w + 1, x + 1), other operations over [x + w, x).
    const int shift = copy ? 1 : 0;
    auto unflip = [shift](int& at, int& extent) {
        if (extent < 0) {
            at += extent + shift;
            extent = -extent;
        }
    };
    unflip(x, w);
    unflip(y, h);
    unflip(xs, ws);
    unflip(ys, hs);
    TEMP_DIB tmp;
    if (!tmp.Make(dib))
        return 0;
    // Source rows count from the bottom for bottom-up DIBs, and for a
    // top-down one copied from anywhere but its corner.
    const int cy = dib.Height();
    const bool fromBottom = dib.bBottomUp || (copy && (xs != 0 || ys != 0));
    const int top = fromBottom ? cy - ys - hs : ys;
    if (tmp.mask && GdiDC(hdc) && w && h) {
        const PIXEL_SURFACE m = tmp.mask->Surface();
        return Blit(hdc, x, y, w, h, tmp.hdc, xs, top, ws, hs, (rop & 0x00FFFFFFu) | 0xAA000000u, &m, xs, top) ? cy : 0;
    }
    return StretchBlt(hdc, x, y, w, h, tmp.hdc, xs, top, ws, hs, rop) ? cy : 0;
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD w, DWORD h, int xs, int ys, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage)
{
    (void)start;
    (void)lines;
    return StretchDIBits(hdc, x, y, static_cast<int>(w), static_cast<int>(h), xs, ys, static_cast<int>(w), static_cast<int>(h), bits, bmi, usage, SRCCOPY);
}

// ---------------------------------------------------------------- alpha and colour key

namespace {

int Mul255(int a, int b)
{
    // a * b / 255, rounded.
    const int t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

template <class F>
BOOL ForEachStretched(HDC hdcDst, int x, int y, int w, int h, HDC hdcSrc, int xs, int ys, int ws, int hs, F&& pixel)
{
    SIDE d, s;
    const RECT srcNeed{xs, ys, xs + ws, ys + hs};
    if (!Side(hdcDst, d) || !Side(hdcSrc, s, true, &srcNeed) || w <= 0 || h <= 0 || ws <= 0 || hs <= 0)
        return FALSE;
    SNAPSHOT snap;
    if (SameMemory(s.s, d.s))
        s.s = snap.Take(s.s);
    const SPAN_RECT dr = ToSurface(d, x, y, w, h), sr = ToSurface(s, xs, ys, ws, hs);
    // The source must lie inside its surface, as the system demands.
    if (sr.x < 0 || sr.y < 0 || sr.x + sr.w > s.s.cx || sr.y + sr.h > s.s.cy || sr.w <= 0 || sr.h <= 0)
        return FALSE;
    AXIS ax, ay;
    ax.Set(dr.x, dr.w, sr.x, sr.w);
    ay.Set(dr.y, dr.h, sr.y, sr.h);
    CONVERTER conv;
    conv.Init(s, d);
    const RECT box{ax.d0, ay.d0, ax.d0 + ax.dn, ay.d0 + ay.dn};
    for (const RECT& c : DestClip(d).Rects()) {
        const RECT r = CRegion::IntersectRects(c, box);
        for (int py = r.top; py < r.bottom; ++py) {
            const int sy = ay.Source(py - ay.d0);
            for (int px = r.left; px < r.right; ++px)
                pixel(d.s, px, py, s.s, ax.Source(px - ax.d0), sy, conv);
        }
    }
    return TRUE;
}

} // namespace

namespace {

// A 32-bit surface as a pixman image over the same memory (rows may run
// bottom-up: pixman takes a negative stride).
// Both sides 32-bit, distinct, unscaled, the source rectangle inside its
// surface and the destination wholly on its surface: the row-wise fast paths
// take only that case. `box` is the destination in surface pixels, `off`
// what leads from a destination pixel to its source pixel.
bool UnscaledSides32(HDC hdcDst, int x, int y, int w, int h, HDC hdcSrc, int xs, int ys, SIDE& d, SIDE& s, RECT& box, POINT& off)
{
    const RECT srcNeed{xs, ys, xs + w, ys + h};
    if (!Side(hdcDst, d) || !Side(hdcSrc, s, true, &srcNeed) || d.s.bpp != 32 || s.s.bpp != 32 || !d.s.IsRgb() || !s.s.IsRgb() || SameMemory(d.s, s.s) || w <= 0 || h <= 0)
        return false;
    if (!d.dc->IsIdentityScale() || !s.dc->IsIdentityScale())
        return false;
    const SPAN_RECT dr = ToSurface(d, x, y, w, h), sr = ToSurface(s, xs, ys, w, h);
    if (dr.w != w || dr.h != h || sr.x < 0 || sr.y < 0 || sr.x + w > s.s.cx || sr.y + h > s.s.cy)
        return false;
    box = RECT{dr.x, dr.y, dr.x + w, dr.y + h};
    off = POINT{sr.x - dr.x, sr.y - dr.y};
    return true;
}

pixman_image_t* PixmanImage(const PIXEL_SURFACE& s)
{
    return pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, s.cx, s.cy, reinterpret_cast<std::uint32_t*>(s.pRow0), static_cast<int>(s.stride));
}

// Unscaled 32-bit to 32-bit per-pixel blending: the common case (layers,
// image strips), handed to pixman whole. Its OVER on premultiplied pixels
// is this call's arithmetic: S*sca/255 and D*(255 - Sa')/255 each rounded,
// added with saturation.
bool AlphaBlendRows(HDC hdcDst, int x, int y, int w, int h, HDC hdcSrc, int xs, int ys, int sca)
{
    SIDE d, s;
    RECT box;
    POINT off;
    if (!UnscaledSides32(hdcDst, x, y, w, h, hdcSrc, xs, ys, d, s, box, off))
        return false;
    pixman_image_t* src = PixmanImage(s.s);
    pixman_image_t* dst = PixmanImage(d.s);
    pixman_image_t* mask = nullptr;
    if (sca != 255) {
        const pixman_color_t c{0, 0, 0, static_cast<std::uint16_t>(sca * 257)};
        mask = pixman_image_create_solid_fill(&c);
    }
    if (src && dst && (sca == 255 || mask)) {
        for (const RECT& c : DestClip(d).Rects()) {
            const RECT r = CRegion::IntersectRects(c, box);
            if (CRegion::IsRectEmpty(r))
                continue;
            pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, r.left + off.x, r.top + off.y, 0, 0, r.left, r.top,
                                     r.right - r.left, r.bottom - r.top);
        }
    }
    for (pixman_image_t* i : {src, dst, mask})
        if (i)
            pixman_image_unref(i);
    return src && dst;
}

// Stretched 32-bit to 32-bit per-pixel blending (nine-grid sides and
// centres of image skins): the source pixels each destination pixel takes
// (the nearest, as the general path picks them) gathered once into a row
// buffer, then blended by pixman as the unscaled path does, one composite
// per run of destination rows on the same source row.
bool AlphaBlendStretched32(HDC hdcDst, int x, int y, int w, int h, HDC hdcSrc, int xs, int ys, int ws, int hs, int sca)
{
    SIDE d, s;
    const RECT srcNeed{xs, ys, xs + ws, ys + hs};
    if (w <= 0 || h <= 0 || ws <= 0 || hs <= 0 || !Side(hdcDst, d) || !Side(hdcSrc, s, true, &srcNeed))
        return false;
    if (d.s.bpp != 32 || s.s.bpp != 32 || !d.s.IsRgb() || !s.s.IsRgb() || SameMemory(d.s, s.s))
        return false;
    const SPAN_RECT dr = ToSurface(d, x, y, w, h), sr = ToSurface(s, xs, ys, ws, hs);
    if (dr.w <= 0 || dr.h <= 0 || sr.w <= 0 || sr.h <= 0 || sr.x < 0 || sr.y < 0 || sr.x + sr.w > s.s.cx || sr.y + sr.h > s.s.cy)
        return false;
    AXIS ax, ay;
    ax.Set(dr.x, dr.w, sr.x, sr.w);
    ay.Set(dr.y, dr.h, sr.y, sr.h);
    const RECT box{ax.d0, ay.d0, ax.d0 + ax.dn, ay.d0 + ay.dn};
    const RECT surface{0, 0, d.s.cx, d.s.cy};
    const RECT area = CRegion::IntersectRects(CRegion::IntersectRects(DestClip(d).GetBox(), box), surface);
    if (CRegion::IsRectEmpty(area))
        return true;
    const int aw = area.right - area.left;
    std::vector<int> columns(static_cast<size_t>(aw));
    for (int i = 0; i < aw; ++i)
        columns[static_cast<size_t>(i)] = ax.Source(area.left + i - ax.d0);
    std::vector<std::uint32_t> row(static_cast<size_t>(aw));
    pixman_image_t* src = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, aw, 1, row.data(), aw * 4);
    pixman_image_t* dst = PixmanImage(d.s);
    pixman_image_t* mask = nullptr;
    if (sca != 255) {
        const pixman_color_t c{0, 0, 0, static_cast<std::uint16_t>(sca * 257)};
        mask = pixman_image_create_solid_fill(&c);
    }
    const bool ok = src && dst && (sca == 255 || mask);
    if (ok) {
        // A run of rows on one source row is one composite: the gathered
        // row repeats down it.
        pixman_image_set_repeat(src, PIXMAN_REPEAT_NORMAL);
        const auto& rects = DestClip(d).Rects();
        for (int py = area.top; py < area.bottom;) {
            const int sy = ay.Source(py - ay.d0);
            int end = py + 1;
            while (end < area.bottom && ay.Source(end - ay.d0) == sy)
                ++end;
            const auto* srow = reinterpret_cast<const std::uint32_t*>(s.s.Row(sy));
            for (int i = 0; i < aw; ++i)
                row[static_cast<size_t>(i)] = srow[columns[static_cast<size_t>(i)]];
            for (const RECT& c : rects) {
                const RECT r = CRegion::IntersectRects(c, RECT{area.left, py, area.right, end});
                if (!CRegion::IsRectEmpty(r))
                    pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, r.left - area.left, 0, 0, 0, r.left, r.top,
                                             r.right - r.left, r.bottom - r.top);
            }
            py = end;
        }
    }
    for (pixman_image_t* i : {src, dst, mask})
        if (i)
            pixman_image_unref(i);
    return ok;
}

} // namespace

BOOL AlphaBlend(HDC dst, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, BLENDFUNCTION bf)
{
    if (bf.BlendOp != AC_SRC_OVER)
        return FALSE;
    const int sca = bf.SourceConstantAlpha;
    const bool perPixel = (bf.AlphaFormat & AC_SRC_ALPHA) != 0;
    if (perPixel && w == ws && h == hs && w > 0 && h > 0 && AlphaBlendRows(dst, x, y, w, h, src, xs, ys, sca))
        return TRUE;
    if (perPixel && (w != ws || h != hs) && AlphaBlendStretched32(dst, x, y, w, h, src, xs, ys, ws, hs, sca))
        return TRUE;
    return ForEachStretched(dst, x, y, w, h, src, xs, ys, ws, hs,
                            [&](const PIXEL_SURFACE& ds, int px, int py, const PIXEL_SURFACE& ss, int sx, int sy, const CONVERTER& conv) {
                                // Sources without alpha blend their colours, opaque.
                                std::uint32_t sv = ss.Get(sx, sy);
                                if (ss.bpp == 1 && conv.src->bMonoDdb)
                                    sv = ds.ToRgb(conv(sv)) | 0xFF000000u; // the DC's text and background colours
                                else if (ss.bpp != 32 || !ss.IsRgb())
                                    sv = ss.ToRgb(sv) | 0xFF000000u;
                                const std::uint32_t dv = ds.IsRgb() ? ds.Get(px, py) : ds.ToRgb(ds.Get(px, py));
                                int sc[4], dc[4];
                                for (int k = 0; k < 4; ++k) {
                                    sc[k] = static_cast<int>((sv >> (8 * k)) & 0xFF);
                                    dc[k] = static_cast<int>((dv >> (8 * k)) & 0xFF);
                                }
                                std::uint32_t out = 0;
                                if (perPixel) {
                                    // Premultiplied source: D = S*sca + D*(1 - Sa*sca).
                                    const int sa = Mul255(sc[3], sca);
                                    for (int k = 0; k < 4; ++k) {
                                        const int v = std::min(255, Mul255(sc[k], sca) + Mul255(dc[k], 255 - sa));
                                        out |= static_cast<std::uint32_t>(v) << (8 * k);
                                    }
                                } else {
                                    // One rounding of the whole mix, as the system does.
                                    for (int k = 0; k < 4; ++k) {
                                        const int v = (sc[k] * sca + dc[k] * (255 - sca) + 127) / 255;
                                        out |= static_cast<std::uint32_t>(v) << (8 * k);
                                    }
                                }
                                ds.Set(px, py, ds.IsRgb() ? out : conv.FromRgb(out & 0x00FFFFFFu));
                            });
}

namespace {

// Unscaled 32-bit to 32-bit colour-key copies (image strips, toolbar
// buttons) on whole rows.
bool TransparentRows(HDC hdcDst, int x, int y, int w, int h, HDC hdcSrc, int xs, int ys, std::uint32_t key)
{
    SIDE d, s;
    RECT box;
    POINT off;
    if (!UnscaledSides32(hdcDst, x, y, w, h, hdcSrc, xs, ys, d, s, box, off))
        return false;
    const std::uint32_t high = d.s.bOpaque ? 0xFF000000u : 0u;
    for (const RECT& c : DestClip(d).Rects()) {
        const RECT r = CRegion::IntersectRects(c, box);
        for (int py = r.top; py < r.bottom; ++py) {
            auto* drow = reinterpret_cast<std::uint32_t*>(d.s.Row(py));
            const auto* srow = reinterpret_cast<const std::uint32_t*>(s.s.Row(py + off.y)) + off.x;
            for (int px = r.left; px < r.right; ++px)
                if ((srow[px] & 0x00FFFFFFu) != key)
                    drow[px] = srow[px] | high;
        }
    }
    return true;
}

} // namespace

BOOL TransparentBlt(HDC dst, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, UINT transparent)
{
    // The key is a colour of the source, so its palette gives palette references theirs.
    const COLORREF rgb = GdiResolvePaletteColor(src, transparent);
    const std::uint32_t key = (static_cast<std::uint32_t>(GetRValue(rgb)) << 16) | (static_cast<std::uint32_t>(GetGValue(rgb)) << 8) | GetBValue(rgb);
    if (w == ws && h == hs && TransparentRows(dst, x, y, w, h, src, xs, ys, key))
        return TRUE;
    return ForEachStretched(dst, x, y, w, h, src, xs, ys, ws, hs,
                            [&](const PIXEL_SURFACE& ds, int px, int py, const PIXEL_SURFACE& ss, int sx, int sy, const CONVERTER& conv) {
                                const std::uint32_t sv = ss.Get(sx, sy);
                                if (ss.ToRgb(sv) == key && !(ss.bpp == 1 && conv.src->bMonoDdb))
                                    return;
                                const std::uint32_t v = conv(sv);
                                if (ss.bpp == 1 && conv.src->bMonoDdb && (ds.ToRgb(v) == key))
                                    return;
                                ds.Set(px, py, v);
                            });
}

void PlatformRegisterGdiProcs()
{
    PlatformRegisterProcOf(L"msimg32.dll", "AlphaBlend", &AlphaBlend);
    PlatformRegisterProcOf(L"msimg32.dll", "TransparentBlt", &TransparentBlt);
    PlatformRegisterProcOf(L"msimg32.dll", "GradientFill", &GradientFill);
}
