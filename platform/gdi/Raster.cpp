/*
 * Paints pixels into a PIXEL_SURFACE: turns brushes into a GDI_PAINT already converted to the
 * surface's format, then writes it through a raster operation. Fills, masks and single points
 * share one path: clip, ask the paint for a value at x, y, combine it with the stored pixel
 * through GdiRop2, and cut the result to the surface's ValueMask. Common 32-bit cases leave that
 * path for whole-row code. Coverage and straight-alpha blending take no raster operation and round
 * to the nearest 255th. SSE2 and AVX2 loops handle blocks of pixels, with scalar loops for the
 * remainder.
 */
#include "Raster.h"

#include "GdiDeviceContext.h"
#include "WinMetrics.h"
#include "WinUser.h"

#include <pixman.h>

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// One channel of a blend, (s*a + d*(255 - a)) / 255 rounded once.
inline std::uint32_t RasterLerp8(std::uint32_t s, std::uint32_t d, std::uint32_t a)
{
    // Adding 128 and folding the high byte back in divides by 255 with rounding, without a
    // division. With s = 200, d = 100, a = 128: t = 38428, t >> 8 = 150, and 38578 >> 8 = 150, the
    // rounded value of 38300 / 255. Weight 0 returns d exactly and 255 returns s, which the row
    // code relies on.
    const std::uint32_t t = s * a + d * (255 - a) + 128;
    return (t + (t >> 8)) >> 8;
}

// Blends all four bytes, the top one included, by the same weight. Callers decide what the alpha
// byte means: RasterCoverageRow overwrites it, GdiStraightOverRow feeds it 255 as the source.
inline std::uint32_t RasterLerpPixel(std::uint32_t s, std::uint32_t d, std::uint32_t a)
{
    std::uint32_t out = 0;
    for (int k = 0; k < 32; k += 8)
        out |= RasterLerp8((s >> k) & 0xFF, (d >> k) & 0xFF, a) << k;
    return out;
}

#if defined(__SSE2__)
// Four pixels at once, every byte by the same rounding as RasterLerp8;
// `a` holds each pixel's weight in all four of its bytes.
inline __m128i RasterLerp4(__m128i s, __m128i d, __m128i a)
{
    const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255), k128 = _mm_set1_epi16(128);
    // Bytes are widened to 16 bits because the products need them. Adding t >> 8 still fits, 65153
    // + 254 = 65407, and the shifts must be logical since the top bit can be set.
    auto half = [&](__m128i s16, __m128i d16, __m128i a16) {
        // At most 255 * 255 + 128: the sums stay inside 16 unsigned bits.
        const __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a16), _mm_mullo_epi16(d16, _mm_sub_epi16(k255, a16))), k128);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(a, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(a, zero));
    // Each lane is already at most 255, so the saturating pack changes no value; it only undoes
    // the lo/hi unpacking and restores pixel order.
    return _mm_packus_epi16(lo, hi);
}
#endif

// Coverage over one 32-bit row: `color` (0x00RRGGBB) by each byte of
// `cov`; touched pixels take `high` as their alpha byte.
void RasterCoverageRow(std::uint32_t* row, const std::uint8_t* cov, int n, std::uint32_t color, std::uint32_t high)
{
    const std::uint32_t full = color | high;
    int x = 0;
#if defined(__SSE2__)
    const __m128i src = _mm_set1_epi32(static_cast<int>(color)), rgb = _mm_set1_epi32(0x00FFFFFF), alphaHigh = _mm_set1_epi32(static_cast<int>(high));
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= n; x += 4) {
        std::uint32_t a4;
        std::memcpy(&a4, cov + x, 4);
        // Four coverage bytes are tested as one word. All zero leaves the pixels wholly alone,
        // alpha included; all 255 below stores the colour without reading the destination.
        if (a4 == 0)
            continue;
        auto* p = reinterpret_cast<__m128i*>(row + x);
        if (a4 == 0xFFFFFFFFu) {
            _mm_storeu_si128(p, _mm_set1_epi32(static_cast<int>(full)));
            continue;
        }
        // Spreads each coverage byte over its pixel's four lanes: bytes a b c d become aabbccdd,
        // then aaaa bbbb cccc dddd, the weight layout RasterLerp4 expects.
        __m128i a = _mm_cvtsi32_si128(static_cast<int>(a4));
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi16(a, a);
        const __m128i d = _mm_loadu_si128(p);
        // A group may mix covered and uncovered pixels. Zero weight already gives back the old
        // RGB, but the alpha byte was masked off, so uncovered pixels take theirs from d and the
        // others take `high`. This matches the scalar loop, which skips them.
        const __m128i untouched = _mm_cmpeq_epi32(a, zero);
        const __m128i mixed = _mm_and_si128(RasterLerp4(src, d, a), rgb);
        const __m128i alpha = _mm_or_si128(_mm_and_si128(untouched, _mm_andnot_si128(rgb, d)), _mm_andnot_si128(untouched, alphaHigh));
        _mm_storeu_si128(p, _mm_or_si128(mixed, alpha));
    }
#endif
    // Finishes what the vector loop left, or the whole row without SSE2. With n = 10, pixels 0 to
    // 7 go in two steps and 8 and 9 come here.
    for (; x < n; ++x) {
        const std::uint32_t a = cov[x];
        if (a)
            row[x] = (RasterLerpPixel(color, row[x], a) & 0x00FFFFFFu) | high;
    }
}

// The system's 8x8 hatch cells: the horizontal line on row 3, the vertical
// one on column 4.
bool HatchBit(int hatch, int x, int y)
{
    // x and y are cell positions from 0 to 7. An unknown hatch sets no bit, so such a brush paints
    // only its background, and that only in OPAQUE mode.
    switch (hatch) {
    case HS_HORIZONTAL: return y == 3;
    case HS_VERTICAL: return x == 4;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 4 || y == 3;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
    }
}

} // namespace

GDI_PAINT GdiBrushPaint(CGdiDeviceContext* dc, CGdiBrush* b, const PIXEL_SURFACE& s)
{
    GDI_PAINT p;
    if (!b || b->m_style == BS_NULL)
        return p;
    const DC_STATE& st = dc->m_state;
    COLORREF color = b->m_color;
    // The stock DC brush has its colour in the DC state, and system-colour brushes are looked up
    // at each paint, so both follow later changes; m_color would not.
    if (b == static_cast<CGdiBrush*>(static_cast<CGdiHandleObject*>(GetStockObject(DC_BRUSH))))
        color = st.dcBrushColor;
    else if (b->m_bSysColor)
        color = GetSysColor(b->m_sysIndex);
    p.bNone = false;
    // The pattern is anchored in surface coordinates. Brush origin (2, 0) with device origin (10,
    // 5) puts the cell's first column at x = 12 and its first row at y = 5.
    const POINT o = dc->DeviceOrigin();
    p.orgX = st.brushOrg.x + o.x;
    p.orgY = st.brushOrg.y + o.y;
    if (b->m_style == BS_SOLID) {
        p.value = s.FromColor(color);
        return p;
    }
    p.bSolid = false;
    if (b->m_style == BS_HATCHED) {
        p.cx = p.cy = 8;
        const std::uint32_t fg = s.FromColor(color), bg = s.FromColor(st.bkColor);
        const bool opaque = st.bkMode == OPAQUE;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool line = HatchBit(b->m_hatch, x, y);
                p.pattern.push_back(line ? fg : bg);
                // Gaps between lines get 0 unless the background is opaque, and a 0 cell leaves
                // the destination as it was. The list is filled in OPAQUE mode too, so hatches
                // never take FillPattern32's row-copy shortcut.
                p.draw.push_back(line || opaque ? 1 : 0);
            }
        return p;
    }
    p.cx = b->m_cx;
    p.cy = b->m_cy;
    // A fresh paint is returned because p has already had bNone cleared. The sizes later serve as
    // divisors, so zero must not get through.
    if (p.cx <= 0 || p.cy <= 0)
        return GDI_PAINT{};
    p.pattern.reserve(b->m_pattern.size());
    if (b->m_bMono) {
        // 0 bits take the text colour, 1 bits the background colour.
        const std::uint32_t c0 = s.FromColor(st.textColor), c1 = s.FromColor(st.bkColor);
        for (std::uint32_t bit : b->m_pattern)
            p.pattern.push_back(bit ? c1 : c0);
    } else {
        // Pattern pixels hold red in the high byte, a COLORREF holds it in the low one. 0x00FF8000
        // is rebuilt as RGB(255, 128, 0), which is 0x000080FF, before conversion; a plain RGB
        // surface takes the value unchanged.
        for (std::uint32_t rgb : b->m_pattern)
            p.pattern.push_back(s.IsRgb() ? rgb : s.FromColor(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)));
    }
    return p;
}

COLORREF PlatformGdiBrushColor(HBRUSH brush, bool* ok)
{
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    // Window classes may pass a system colour index plus one in place of a handle, so 6 means
    // index 5. This is tested first, before the value is treated as a handle.
    if (value >= 1 && value <= 31) {
        if (ok)
            *ok = true;
        return GetSysColor(static_cast<int>(value - 1));
    }
    if (auto* b = GdiLookupAs<CGdiBrush>(brush, GdiKind::Brush); b && b->m_style == BS_SOLID) {
        if (ok)
            *ok = true;
        return b->m_bSysColor ? GetSysColor(b->m_sysIndex) : b->m_color;
    }
    // The window system's system-colour brushes.
    if (brush)
        for (int i = 0; i <= COLOR_MENUBAR; ++i)
            if (GetSysColorBrush(i) == brush) {
                if (ok)
                    *ok = true;
                return GetSysColor(i);
            }
    // Null, patterned and hatched brushes that match nothing above end here. The returned 0 is
    // also black, so a caller that must tell them apart needs `ok`.
    if (ok)
        *ok = false;
    return 0;
}

GDI_PAINT GdiBrushHandlePaint(CGdiDeviceContext* dc, HBRUSH brush, const PIXEL_SURFACE& s)
{
    // Registered brushes of every style go through the DC's state; other values can only yield a
    // single colour, or a paint that draws nothing.
    if (auto* b = GdiLookupAs<CGdiBrush>(brush, GdiKind::Brush))
        return GdiBrushPaint(dc, b, s);
    bool ok = false;
    const COLORREF c = PlatformGdiBrushColor(brush, &ok);
    return ok ? GDI_PAINT::Solid(s.FromColor(c)) : GDI_PAINT{};
}

std::uint32_t GdiRop2(int rop2, std::uint32_t p, std::uint32_t d)
{
    // Shortcuts for frequent operations; the table below covers the rest. Results such as ~d set
    // bits beyond the pixel's depth, so callers mask them with ValueMask.
    switch (rop2) {
    case R2_COPYPEN: return p;
    case R2_XORPEN: return p ^ d;
    case R2_NOT: return ~d;
    case R2_NOP: return d;
    case R2_BLACK: return 0;
    case R2_WHITE: return 0xFFFFFFFFu;
    default: break;
    }
    // Truth table indexed by (pen << 1) | destination.
    const unsigned t = static_cast<unsigned>(rop2 - 1);
    // Each set bit of t adds one pen/destination combination. R2_MASKPEN is 9, so t = 8 and only p
    // & d remains.
    std::uint32_t r = 0;
    if (t & 1)
        r |= ~p & ~d;
    if (t & 2)
        r |= ~p & d;
    if (t & 4)
        r |= p & ~d;
    if (t & 8)
        r |= p & d;
    return r;
}

std::uint32_t GdiRop3(DWORD rop, std::uint32_t p, std::uint32_t s, std::uint32_t d)
{
    const unsigned code = (rop >> 16) & 0xFF;
    switch (code) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0x5A: return p ^ d;
    case 0x55: return ~d;
    case 0x33: return ~s;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFFu;
    case 0xAA: return d;
    default: break;
    }
    // Truth table indexed by (pattern << 2) | (source << 1) | destination.
    std::uint32_t r = 0;
    // Each set bit of the code adds one minterm. For MERGECOPY, code 0xC0, bits 6 and 7 give p & s
    // & ~d and p & s & d, together p & s.
    for (unsigned i = 0; i < 8; ++i) {
        if (!((code >> i) & 1))
            continue;
        const std::uint32_t pp = (i & 4) ? p : ~p, ss = (i & 2) ? s : ~s, dd = (i & 1) ? d : ~d;
        r |= pp & ss & dd;
    }
    return r;
}

bool GdiRopUsesSource(DWORD rop)
{
    const unsigned c = (rop >> 16) & 0xFF;
    // Compares the table's half where the source is 1 (bits 2, 3, 6, 7) with the half where it is
    // 0. For 0xCC that is 0x33 against 0, so the source matters; for 0xF0 both are 0x30.
    return ((c >> 2) & 0x33) != (c & 0x33);
}

bool GdiRopUsesPattern(DWORD rop)
{
    const unsigned c = (rop >> 16) & 0xFF;
    // The high nibble is the table with pattern 1, the low nibble with pattern 0. 0xF0 compares F
    // with 0 and needs a pattern; 0xCC has C twice and does not.
    return ((c >> 4) & 0x0F) != (c & 0x0F);
}

int GdiRop3ToRop2(DWORD rop)
{
    const unsigned c = (rop >> 16) & 0xFF;
    // Bits of the ternary table where the source is 0: index (P<<2)|D.
    const unsigned t = (c & 1) | ((c >> 1) & 1) << 1 | ((c >> 4) & 1) << 2 | ((c >> 5) & 1) << 3;
    // The ROP2 codes start at 1, hence the added one. 0x5A gives t = 6 and so 7, R2_XORPEN. The
    // result is equivalent only when GdiRopUsesSource is false, since the source-1 half of the
    // table is dropped.
    return static_cast<int>(t) + 1;
}

// A copied pattern on 32 bits: whole rows instead of a wrapped lookup and a
// store per pixel, since frame-sized pattern fills (dock areas, dithered
// backgrounds) were dominated by that loop. `r` lies inside the surface.
static void FillPattern32(const PIXEL_SURFACE& s, const RECT& r, const GDI_PAINT& paint)
{
    const std::uint32_t alpha = s.bOpaque ? 0xFF000000u : 0u;
    const int w = r.right - r.left;
    // The remainder takes the sign of the dividend, so a rectangle left of the origin needs a
    // correction: left 3, origin 5, width 8 gives -2, then column 6.
    int px0 = (r.left - paint.orgX) % paint.cx;
    if (px0 < 0)
        px0 += paint.cx;
    for (int y = r.top; y < r.bottom; ++y) {
        BYTE* row = s.Row(y) + static_cast<std::ptrdiff_t>(r.left) * 4;
        // Without transparent cells a pattern row repeats the one a pattern
        // height above, already drawn by this fill.
        if (paint.draw.empty() && y - r.top >= paint.cy) {
            // The row one pattern height up is still inside r, so it holds finished pixels with
            // alpha applied. With transparent cells it would also carry old background along,
            // hence the test for an empty draw list.
            std::memcpy(row, s.Row(y - paint.cy) + static_cast<std::ptrdiff_t>(r.left) * 4, static_cast<size_t>(w) * 4);
            continue;
        }
        int py = (y - paint.orgY) % paint.cy;
        if (py < 0)
            py += paint.cy;
        const size_t base = static_cast<size_t>(py) * paint.cx;
        const std::uint32_t* pat = paint.pattern.data() + base;
        const std::uint8_t* draw = paint.draw.empty() ? nullptr : paint.draw.data() + base;
        int px = px0;
        for (int x = 0; x < w; ++x) {
            if (!draw || draw[px]) {
                const std::uint32_t v = pat[px] | alpha;
                std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, &v, 4);
            }
            if (++px == paint.cx)
                px = 0;
        }
    }
}

void GdiFillRect(const PIXEL_SURFACE& s, const CRegion& clip, const RECT& rc, const GDI_PAINT& paint, int rop2)
{
    if (paint.bNone || !s.IsValid() || rop2 == R2_NOP)
        return;
    const std::uint32_t mask = s.ValueMask();
    for (const RECT& c : clip.Rects()) {
        // Only the clip bounds the drawing; the surface's size is not consulted here, so callers
        // must pass a clip that lies within it.
        const RECT r = CRegion::IntersectRects(c, rc);
        if (CRegion::IsRectEmpty(r))
            continue;
        if (s.bpp == 32 && paint.bSolid && rop2 == R2_COPYPEN) {
            const std::uint32_t v = s.bOpaque ? (paint.value | 0xFF000000u) : paint.value;
            // pixman's vector fill; it wants rows top-down on whole words.
            const std::ptrdiff_t words = s.stride / 4;
            // pixman counts the stride in 32-bit words. Bottom-up surfaces, with their negative
            // stride, fail the test and use the row loop below, as does a fill pixman declines.
            if (s.stride > 0 && s.stride % 4 == 0 && reinterpret_cast<std::uintptr_t>(s.pRow0) % 4 == 0 && words <= INT32_MAX &&
                pixman_fill(reinterpret_cast<std::uint32_t*>(s.pRow0), static_cast<int>(words), 32, r.left, r.top, r.right - r.left, r.bottom - r.top, v))
                continue;
            for (int y = r.top; y < r.bottom; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(s.Row(y));
                std::fill(row + r.left, row + r.right, v);
            }
            continue;
        }
        if (s.bpp == 32 && !paint.bSolid && rop2 == R2_COPYPEN && paint.cx > 0 && paint.cy > 0) {
            FillPattern32(s, r, paint);
            continue;
        }
        // The general path reads each pixel, combines and writes it back. When paint.At returns
        // false, the pixel is skipped.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                std::uint32_t p;
                if (paint.At(x, y, p))
                    s.Set(x, y, GdiRop2(rop2, p, s.Get(x, y)) & mask);
            }
    }
}

void GdiFillMask(const PIXEL_SURFACE& s, const CRegion& clip, int x0, int y0, int cx, int cy, const std::uint8_t* m, const GDI_PAINT& paint, int rop2)
{
    if (paint.bNone || !s.IsValid() || rop2 == R2_NOP)
        return;
    const std::uint32_t vmask = s.ValueMask();
    const RECT box{x0, y0, x0 + cx, y0 + cy};
    for (const RECT& c : clip.Rects()) {
        const RECT r = CRegion::IntersectRects(c, box);
        if (CRegion::IsRectEmpty(r))
            continue;
        for (int y = r.top; y < r.bottom; ++y) {
            // Shifted by -x0 so the mask can be indexed with the surface's x: for x0 = 20,
            // mrow[20] is the row's first byte. Mask rows are cx bytes apart, and any nonzero byte
            // means fully painted.
            const std::uint8_t* mrow = m + static_cast<size_t>(y - y0) * cx - x0;
            for (int x = r.left; x < r.right; ++x) {
                std::uint32_t p;
                if (mrow[x] && paint.At(x, y, p))
                    s.Set(x, y, GdiRop2(rop2, p, s.Get(x, y)) & vmask);
            }
        }
    }
}

void GdiPlot(const PIXEL_SURFACE& s, const CRegion& clip, int x, int y, const GDI_PAINT& paint, int rop2)
{
    // Unlike the fills, a single point is checked against the surface's size as well as the clip,
    // so any coordinates may be passed.
    if (paint.bNone || !s.IsValid() || x < 0 || y < 0 || x >= s.cx || y >= s.cy || !clip.Contains(x, y))
        return;
    std::uint32_t p;
    if (paint.At(x, y, p))
        s.Set(x, y, GdiRop2(rop2, p, s.Get(x, y)) & s.ValueMask());
}

void GdiBlendCoverage(const PIXEL_SURFACE& s, const CRegion& clip, int x0, int y0, int cx, int cy, const std::uint8_t* cov, COLORREF color, int stride)
{
    if (!s.IsValid())
        return;
    if (stride <= 0)
        stride = cx;
    // Converted once, from the colour as given. The line below then replaces `color` by its plain
    // RGB form, because the channel arithmetic needs real red, green and blue.
    const std::uint32_t solid = s.FromColor(color);
    color = s.Resolve(color);
    const RECT box{x0, y0, x0 + cx, y0 + cy};
    const int cr = GetRValue(color), cg = GetGValue(color), cb = GetBValue(color);
    for (const RECT& c : clip.Rects()) {
        const RECT r = CRegion::IntersectRects(c, box);
        if (CRegion::IsRectEmpty(r))
            continue;
        if (s.bpp == 32 && s.IsRgb()) {
            // Whole rows; each channel (c*a + d*(255 - a)) / 255 rounded.
            const std::uint32_t high = s.bOpaque ? 0xFF000000u : 0u;
            for (int y = r.top; y < r.bottom; ++y) {
                const std::uint8_t* crow = cov + static_cast<std::ptrdiff_t>(y - y0) * stride + (r.left - x0);
                auto* row = reinterpret_cast<std::uint32_t*>(s.Row(y)) + r.left;
                RasterCoverageRow(row, crow, r.right - r.left, solid & 0x00FFFFFFu, high);
            }
            continue;
        }
        for (int y = r.top; y < r.bottom; ++y) {
            const std::uint8_t* crow = cov + static_cast<std::ptrdiff_t>(y - y0) * stride - x0;
            for (int x = r.left; x < r.right; ++x) {
                const int a = crow[x];
                if (!a)
                    continue;
                if (s.bpp <= 8) {
                    // Palette depths have no in-between colours to rely on, so coverage becomes a
                    // threshold: 127 leaves the pixel, 128 sets the full colour.
                    if (a >= 128)
                        s.Set(x, y, solid);
                    continue;
                }
                // Packed 16-bit and bit-field pixels cannot be blended as stored, so they go out
                // to RGB and back. Adding 127 before dividing rounds to nearest: colour 200 over
                // 100 at coverage 128 gives 38427 / 255 = 150, as RasterLerp8 does.
                const std::uint32_t d = s.ToRgb(s.Get(x, y));
                const int dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
                const int r8 = (cr * a + dr * (255 - a) + 127) / 255;
                const int g8 = (cg * a + dg * (255 - a) + 127) / 255;
                const int b8 = (cb * a + db * (255 - a) + 127) / 255;
                s.Set(x, y, s.FromColor(RGB(r8, g8, b8)));
            }
        }
    }
}

// `src` holds colours not multiplied by their alpha; each pixel's top byte is its blend weight.
void GdiStraightOverRow(std::uint32_t* row, const std::uint32_t* src, int n, bool opaque)
{
    // The source's alpha lane counts as 255, so the same rounding gives
    // a + d*(255 - a)/255 there; a = 0 leaves the pixel, a = 255 copies.
    const std::uint32_t high = opaque ? 0xFF000000u : 0u;
    int x = 0;
#if defined(__SSE2__)
    const __m128i alphaLane = _mm_set1_epi32(static_cast<int>(0xFF000000u)), highLane = _mm_set1_epi32(static_cast<int>(high));
    for (; x + 4 <= n; x += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i a8 = _mm_srli_epi32(sv, 24);
        // All sixteen bytes compare equal only when all four alphas are 0, so a fully transparent
        // group is skipped without touching the row.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a8, _mm_setzero_si128())) == 0xFFFF)
            continue;
        // Copies the alpha into every lane as the weight: 0x80 becomes 0x8080, then 0x80808080.
        __m128i a = _mm_or_si128(a8, _mm_slli_epi32(a8, 8));
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        auto* p = reinterpret_cast<__m128i*>(row + x);
        // Setting the source's alpha lane to 255 makes that lane come out as combined coverage:
        // weight 128 over a destination alpha of 0 yields 128, not 128 scaled by itself.
        const __m128i out = RasterLerp4(_mm_or_si128(sv, alphaLane), _mm_loadu_si128(p), a);
        _mm_storeu_si128(p, _mm_or_si128(out, highLane));
    }
#endif
    for (; x < n; ++x) {
        const std::uint32_t col = src[x], a = col >> 24;
        if (a)
            row[x] = RasterLerpPixel(col | 0xFF000000u, row[x], a) | high;
    }
}

namespace {

// Sets every alpha byte to 0xFF while copying. Without SSE2 the scalar loop does the whole row, so
// this also serves as the portable version.
void CopyOpaqueRowSse2(std::uint32_t* dst, const std::uint32_t* src, int n)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= n; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), alpha));
#endif
    for (; x < n; ++x)
        dst[x] = src[x] | 0xFF000000u;
}

#if defined(__x86_64__)
// Eight pixels a step: every double buffer ends in this copy.
__attribute__((target("avx2"))) void CopyOpaqueRowAvx2(std::uint32_t* dst, const std::uint32_t* src, int n)
{
    // The target attribute lets this one function use AVX2 in a build that does not assume it, so
    // it may run only after the processor check in GdiCopyOpaqueRow.
    int x = 0;
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 8 <= n; x += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x),
                            _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x)), alpha));
    for (; x < n; ++x)
        dst[x] = src[x] | 0xFF000000u;
}
#endif

} // namespace

void GdiCopyOpaqueRow(std::uint32_t* dst, const std::uint32_t* src, int n)
{
#if defined(__x86_64__)
    // The processor is asked once, on the first call, and the choice is kept; static
    // initialisation makes that first call sound from several threads.
    static const auto copy = __builtin_cpu_supports("avx2") ? CopyOpaqueRowAvx2 : CopyOpaqueRowSse2;
    copy(dst, src, n);
#else
    CopyOpaqueRowSse2(dst, src, n);
#endif
}
