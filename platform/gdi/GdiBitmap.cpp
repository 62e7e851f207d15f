/*
 * Stores the pixels behind bitmap objects and translates between packed pixel values and colours.
 * CGdiBitmap::Create allocates the bits, and Surface wraps them in a PIXEL_SURFACE whose row 0 is
 * the top row whichever way the memory runs. Drawing code works through that view, whose FromColor
 * and ToRgb use a colour table, channel masks or plain 0x00RRGGBB depending on the depth.
 * DIB_SOURCE::Read offers the same view of a caller's DIB, either directly over the caller's
 * memory or over a decoded 32-bit copy. A view owns nothing, so the bitmap, the DIB_SOURCE and the
 * caller's bits must outlive it.
 */
#include "GdiBitmap.h"
#include "PixelMemory.h"
#include "GdiPalette.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// One channel of a bit-field mask: where it starts and how wide it is.
struct CHANNEL {
    // Set counts both fields up from 0, so a CHANNEL may be set only once.
    int shift = 0;
    int bits = 0;
    // Strips the zeros below the mask, then its ones; anything left is a second group. 0x03E0
    // gives shift 5 and bits 5, while binary 101 leaves 10 and is refused.
    bool Set(DWORD mask)
    {
        if (!mask)
            return true; // an absent channel reads 0
        while (!(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        while (mask & 1) {
            mask >>= 1;
            ++bits;
        }
        return mask == 0; // the mask's bits must be contiguous
    }
    // The channel widened (bits repeated) or narrowed to 8 bits.
    std::uint32_t Get(std::uint32_t v) const
    {
        if (!bits)
            return 0;
        // Shifting a 32-bit value by 32 is undefined, hence the special case: 0u - 1u then gives a
        // mask of all ones.
        std::uint32_t c = (v >> shift) & ((bits >= 32 ? 0u : (1u << bits)) - 1u);
        if (bits >= 8)
            return (c >> (bits - 8)) & 0xFF;
        // Repeat the channel's bits until 8 are filled (5 bits abcde: abcdeabc).
        std::uint32_t out = 0;
        // For the 5-bit value 16 the loop builds 16, then 16 * 32 + 16 = 528 with 10 bits held,
        // and drops 2 of them: 132. Repeating the bits takes the largest value to exactly 255,
        // which a plain shift would not (31 << 3 is 248).
        int have = 0;
        for (; have < 8; have += bits)
            out = (out << bits) | c;
        return out >> (have - 8);
    }
    // An 8-bit value into the channel: its top bits.
    std::uint32_t Put(std::uint32_t c8) const
    {
        if (!bits)
            return 0;
        // Narrowing cuts and does not round, so a trip through 5 bits is not exact: 200 is stored
        // as 25 and read back by Get as 206.
        const std::uint32_t c = bits >= 8 ? c8 << (bits - 8) : c8 >> (8 - bits);
        return c << shift;
    }
};

// Set's answers are dropped here, so the masks must already be known to be contiguous.
struct FIELDS {
    CHANNEL r, g, b;
    explicit FIELDS(const std::uint32_t* masks)
    {
        r.Set(masks[0]);
        g.Set(masks[1]);
        b.Set(masks[2]);
    }
};

} // namespace

// Set accepts an empty mask as an absent channel, so emptiness is tested separately here. The
// 5-6-5 masks 0xF800, 0x07E0 and 0x001F pass.
bool GdiValidMasks(const std::uint32_t* masks)
{
    CHANNEL c[3];
    for (int i = 0; i < 3; ++i)
        if (!masks[i] || !c[i].Set(masks[i]))
            return false;
    return (masks[0] & masks[1]) == 0 && (masks[1] & masks[2]) == 0 && (masks[0] & masks[2]) == 0;
}

COLORREF PIXEL_SURFACE::Resolve(COLORREF c) const
{
    // DIBINDEX: an entry of this surface's own colour table; without a
    // table the palette resolver answers black.
    if ((c >> 16) == 0x10FFu && bpp <= 8)
        return static_cast<COLORREF>(ToRgb((c & 0xFFFFu) & ValueMask()));
    return GdiResolvePaletteColor(hdcPalette, c);
}

std::uint32_t PIXEL_SURFACE::FromColor(COLORREF c) const
{
    // DIBINDEX(n) on an indexed surface is entry n of its colour table itself,
    // even where another entry holds the same colour.
    if ((c >> 16) == 0x10FFu && bpp <= 8)
        return (c & 0xFFFFu) & ValueMask();
    // Must come after the DIBINDEX test: once turned into a colour, the index is lost and a
    // duplicate entry could be picked instead.
    c = Resolve(c);
    if (bpp <= 8)
        return static_cast<std::uint32_t>(NearestColorIndex(pColors, nColors, c));
    // With the 5-5-5 masks, RGB(255, 128, 0) becomes 0x7C00 for red and 0x0200 for green, together
    // 0x7E00.
    if (bpp == 16 || HasMasks()) {
        const FIELDS f(masks);
        return f.r.Put(GetRValue(c)) | f.g.Put(GetGValue(c)) | f.b.Put(GetBValue(c));
    }
    // COLORREF keeps red in the low byte and the surface keeps blue there, so the ends swap:
    // RGB(1, 2, 3) is 0x030201 coming in and 0x010203 going out.
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

std::uint32_t PIXEL_SURFACE::FromPixel(std::uint32_t rgb) const
{
    // Moves each channel to the middle of its 5-bit cell: 200 to 207 all become 204. Colours of
    // one cell thus get the same index, which the blit code's per-cell cache relies on.
    if (bpp == 8)
        rgb = (rgb & 0x00F8F8F8u) | 0x00040404u;
    return FromColor(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
}

std::uint32_t PIXEL_SURFACE::ToRgb(std::uint32_t v) const
{
    if (bpp <= 8) {
        // An index past a short colour table reads as black instead of reading beyond the table.
        if (!pColors || static_cast<int>(v) >= nColors)
            return 0;
        const RGBQUAD& q = pColors[v];
        return (static_cast<std::uint32_t>(q.rgbRed) << 16) | (static_cast<std::uint32_t>(q.rgbGreen) << 8) | q.rgbBlue;
    }
    if (bpp == 16 || HasMasks()) {
        const FIELDS f(masks);
        return (f.r.Get(v) << 16) | (f.g.Get(v) << 8) | f.b.Get(v);
    }
    // The top byte may hold alpha; it is cleared so that results compare equal by colour alone.
    return v & 0x00FFFFFFu;
}

int DibStride(int cx, int bpp)
{
    // Rounds the row's bits up to whole 32-bit units. 5 pixels of 24 bits are 120 bits, which
    // makes 4 units or 16 bytes.
    return ((cx * bpp + 31) / 32) * 4;
}

std::vector<RGBQUAD> DefaultPalette(int bpp)
{
    std::vector<RGBQUAD> p;
    // Takes red, green, blue but fills RGBQUAD in its own order, blue first.
    auto add = [&](int r, int g, int b) { p.push_back(RGBQUAD{static_cast<BYTE>(b), static_cast<BYTE>(g), static_cast<BYTE>(r), 0}); };
    if (bpp == 1) {
        add(0, 0, 0);
        add(255, 255, 255);
    } else if (bpp == 4) {
        static const int vga[16][3] = {{0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                                       {192, 192, 192}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        for (const auto& c : vga)
            add(c[0], c[1], c[2]);
    } else if (bpp == 8) {
        // The nesting fixes the numbering: entry 36 * r + 6 * g + b, 216 in all, with white at
        // 215.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    add(r * 51, g * 51, b * 51);
        for (int i = 0; i < 40; ++i) {
            // The 40 greys run from 6 (255 / 41) to 248 (40 * 255 / 41) and fill entries 216 to
            // 255. Black and white are left out because the cube has them.
            const int v = (i + 1) * 255 / 41;
            add(v, v, v);
        }
    }
    return p;
}

int NearestColorIndex(const RGBQUAD* colors, int n, COLORREF c)
{
    if (!colors || n <= 0)
        return 0;
    int best = 0;
    long bestDist = std::numeric_limits<long>::max();
    for (int i = 0; i < n; ++i) {
        // Squared distance, at most 3 * 255 * 255 = 195075, so it cannot overflow a long.
        const long dr = colors[i].rgbRed - GetRValue(c), dg = colors[i].rgbGreen - GetGValue(c), db = colors[i].rgbBlue - GetBValue(c);
        const long d = dr * dr + dg * dg + db * db;
        // The strict comparison lets the lowest index win among equally near entries.
        if (d < bestDist) {
            bestDist = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return best;
}

CGdiBitmap::~CGdiBitmap()
{
    // The block goes back with the capacity the pool reported when it was allocated, not with
    // ImageSize().
    PlatformFreePixels(m_pBits, m_nCapacity);
}

// Call it once per object: a second call would replace m_pBits without returning the first block.
// At full width the limits allow 65536 by 4096, which is 2^28 pixels or 1 GiB at 32 bits.
bool CGdiBitmap::Create(int cx, int cy, int bpp, bool bDib, bool bTopDown)
{
    if (cx <= 0 || cy <= 0 || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32))
        return false;
    // Bound the size so stride * height stays far inside size_t and memory.
    if (cx > 65536 || cy > 65536 || static_cast<long long>(cx) * cy > (1ll << 28))
        return false;
    m_cx = cx;
    m_cy = cy;
    m_bpp = bpp;
    m_bDib = bDib;
    m_bTopDown = bTopDown;
    // Must be set before the allocation, since ImageSize() multiplies it by m_cy. A 1-bit row of 5
    // pixels takes 4 bytes in a DIB but 2 in a device bitmap.
    m_stride = bDib ? DibStride(cx, bpp) : ((cx * bpp + 15) / 16) * 2;
    // From the pixel pool: a memory bitmap as large as a window then reuses
    // warm pages instead of faulting in fresh ones.
    m_pBits = static_cast<BYTE*>(PlatformAllocPixels(ImageSize(), &m_nCapacity));
    if (!m_pBits)
        return false;
    // Reused pool memory can still hold another image's pixels.
    std::memset(m_pBits, 0, ImageSize());
    if (bpp <= 8)
        m_colors = DefaultPalette(bpp);
    if (bpp == 16) // 5-5-5 unless the creator gives other fields
        std::copy_n(kMasks555, 3, m_masks);
    return true;
}

PIXEL_SURFACE CGdiBitmap::Surface() const
{
    PIXEL_SURFACE s;
    s.cx = m_cx;
    s.cy = m_cy;
    s.bpp = m_bpp;
    if (m_bTopDown) {
        s.pRow0 = m_pBits;
        s.stride = m_stride;
    } else {
        // The top row is the last one in memory, and the negative stride walks back from it. With
        // a stride of 8 and 3 rows, row 0 is at byte 16 and row 2 at byte 0.
        s.pRow0 = m_pBits + static_cast<std::ptrdiff_t>(m_stride) * (m_cy - 1);
        s.stride = -static_cast<std::ptrdiff_t>(m_stride);
    }
    // Points into m_colors, so a surface taken earlier must not be used after that vector is
    // resized or reassigned.
    s.pColors = m_colors.empty() ? nullptr : m_colors.data();
    s.nColors = static_cast<int>(m_colors.size());
    std::copy_n(m_masks, 3, s.masks);
    s.bBitFields = m_bBitFields;
    return s;
}

void CGdiBitmap::FillBitmapInfo(BITMAP& bm) const
{
    bm = BITMAP{};
    bm.bmType = 0;
    bm.bmWidth = m_cx;
    bm.bmHeight = m_cy;
    bm.bmWidthBytes = m_stride;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = static_cast<WORD>(m_bpp);
    // Only a DIB section reveals its address; for a device bitmap callers see null.
    bm.bmBits = m_bDib ? m_pBits : nullptr;
}

// ---------------------------------------------------------------- DIBs from callers

namespace {

// Header sizes the system accepts: BITMAPINFOHEADER, V4 and V5.
bool KnownHeaderSize(DWORD size)
{
    return size == 40 || size == 108 || size == 124;
}

} // namespace

std::vector<RGBQUAD> DibColorTable(const BITMAPINFO* bmi, UINT usage, HDC hdc, int n)
{
    std::vector<RGBQUAD> table;
    // The table starts right behind the header, whose own size field says where that is; the
    // caller must have n entries there.
    const BYTE* p = reinterpret_cast<const BYTE*>(bmi) + bmi->bmiHeader.biSize;
    if (usage == DIB_PAL_COLORS) {
        // WORD indices into the palette selected into the DC.
        HPALETTE pal = GdiSelectedPalette(hdc);
        const UINT entries = GetPaletteEntries(pal, 0, 0, nullptr);
        // At least one element, so that the fallback to entry 0 below exists even for an empty
        // palette; it is then black.
        std::vector<PALETTEENTRY> pe(std::max<UINT>(entries, 1));
        GetPaletteEntries(pal, 0, entries, pe.data());
        const auto* idx = reinterpret_cast<const WORD*>(p);
        for (int i = 0; i < n; ++i) {
            const PALETTEENTRY& e = pe[idx[i] < entries ? idx[i] : 0];
            table.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
        }
        return table;
    }
    const auto* q = reinterpret_cast<const RGBQUAD*>(p);
    table.assign(q, q + n);
    return table;
}

// Use a fresh DIB_SOURCE for each call: the in-place path does not reset decoded or defined. Do
// not copy one after reading either, because s points into the original's own vectors.
bool DIB_SOURCE::Read(const BITMAPINFO* bmi, const void* bits, UINT usage, HDC hdc)
{
    if (!bmi || !bits || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS) || !KnownHeaderSize(bmi->bmiHeader.biSize))
        return false;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    const int bpp = h.biBitCount;
    const DWORD comp = h.biCompression;
    // The lowest LONG has no positive counterpart, so it is refused before the height is negated.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == static_cast<LONG>(0x80000000u))
        return false;
    const int cx = h.biWidth, cy = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (cx > 65536 || cy > 65536 || static_cast<long long>(cx) * cy > (1ll << 28))
        return false;
    bBottomUp = h.biHeight > 0;
    // Colour tables of the indexed depths.
    const int nColors = bpp <= 8 ? (h.biClrUsed && h.biClrUsed <= (1u << bpp) ? static_cast<int>(h.biClrUsed) : (1 << bpp)) : 0;
    // A biClrUsed of 0, or above what the depth can address, means a full table: at 4 bits, 10
    // reads 10 entries but 20 reads 16.
    if (bpp <= 8)
        colors = DibColorTable(bmi, usage, hdc, nColors);
    s = PIXEL_SURFACE{};
    s.cx = cx;
    s.cy = cy;

    const bool plain = comp == BI_RGB && (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32);
    if (plain) {
        const int stride = DibStride(cx, bpp);
        s.bpp = bpp;
        // The cast is needed because a surface holds a writable pointer. The caller's bits are
        // used without a copy, so they must stay valid as long as this object is read.
        s.pRow0 = const_cast<BYTE*>(static_cast<const BYTE*>(bits)) + (bBottomUp ? static_cast<std::ptrdiff_t>(stride) * (cy - 1) : 0);
        s.stride = bBottomUp ? -stride : stride;
        s.pColors = colors.empty() ? nullptr : colors.data();
        s.nColors = static_cast<int>(colors.size());
        return true;
    }

    decoded.assign(static_cast<size_t>(cx) * cy, 0);
    s.bpp = 32;
    s.pRow0 = reinterpret_cast<BYTE*>(decoded.data());
    s.stride = static_cast<std::ptrdiff_t>(cx) * 4;
    auto rowOf = [&](int line) { return bBottomUp ? cy - 1 - line : line; }; // line in memory order -> top-down row
    auto rgb = [&](int index) -> std::uint32_t {
        if (index >= static_cast<int>(colors.size()))
            return 0;
        const RGBQUAD& q = colors[static_cast<size_t>(index)];
        return (static_cast<std::uint32_t>(q.rgbRed) << 16) | (static_cast<std::uint32_t>(q.rgbGreen) << 8) | q.rgbBlue;
    };

    if ((comp == BI_RGB && bpp == 16) || (comp == BI_BITFIELDS && (bpp == 16 || bpp == 32))) {
        // The masks follow a plain header, or sit in a V4/V5 header at the same place.
        DWORD masks[3] = {kMasks555[0], kMasks555[1], kMasks555[2]};
        // Plain 16-bit images carry no masks and keep the 5-5-5 defaults set above.
        if (comp == BI_BITFIELDS)
            std::memcpy(masks, reinterpret_cast<const BYTE*>(bmi) + 40, sizeof(masks));
        // An absent (zero) mask is accepted and makes that channel 0; a mask with gaps fails the
        // read.
        CHANNEL r, g, b;
        if (!r.Set(masks[0]) || !g.Set(masks[1]) || !b.Set(masks[2]))
            return false;
        const int stride = DibStride(cx, bpp);
        const BYTE* base = static_cast<const BYTE*>(bits);
        for (int line = 0; line < cy; ++line) {
            const BYTE* src = base + static_cast<std::ptrdiff_t>(stride) * line;
            std::uint32_t* out = decoded.data() + static_cast<size_t>(rowOf(line)) * cx;
            for (int x = 0; x < cx; ++x) {
                std::uint32_t v;
                if (bpp == 16)
                    v = src[x * 2] | (src[x * 2 + 1] << 8);
                else
                    std::memcpy(&v, src + x * 4, 4);
                out[x] = (r.Get(v) << 16) | (g.Get(v) << 8) | b.Get(v);
            }
        }
        return true;
    }

    if ((comp == BI_RLE8 && bpp == 8) || (comp == BI_RLE4 && bpp == 4)) {
        // Runs are stored bottom-up only, and their length is the image size.
        if (!bBottomUp || h.biSizeImage == 0)
            return false;
        // Shares its indexing with decoded, so a pixel the runs skip stays 0 here and can be told
        // from one painted black.
        defined.assign(decoded.size(), 0);
        const BYTE* p = static_cast<const BYTE*>(bits);
        // The caller's biSizeImage is the only bound on reading, so the buffer must really be that
        // long.
        const BYTE* end = p + h.biSizeImage;
        const bool four = comp == BI_RLE4;
        int x = 0, line = 0;
        auto put = [&](int index) {
            // Pixels beyond the right edge are dropped while x keeps counting, so an overlong run
            // does not wrap into the next line.
            if (x < cx && line < cy) {
                const size_t i = static_cast<size_t>(rowOf(line)) * cx + x;
                decoded[i] = rgb(index);
                defined[i] = 1;
            }
            ++x;
        };
        // Every step consumes at least two bytes, so the loop ends with the data.
        while (end - p >= 2 && line < cy) {
            // A non-zero count repeats value; a zero count makes value an escape code. In RLE4 the
            // pair 05 3A draws 3, A, 3, A, 3, high half first.
            const int count = p[0], value = p[1];
            p += 2;
            if (count > 0) {
                for (int k = 0; k < count; ++k)
                    put(four ? ((k & 1) ? (value & 0xF) : (value >> 4)) : value);
                continue;
            }
            if (value == 0) { // end of line
                x = 0;
                ++line;
            } else if (value == 1) { // end of bitmap
                break;
            } else if (value == 2) { // delta: right and up
                if (end - p < 2)
                    return false;
                // The skipped pixels stay unmarked in defined, which lets StretchDIBits leave the
                // destination visible there.
                x += p[0];
                line += p[1];
                p += 2;
            } else { // a literal run, padded to a WORD
                const int n = value;
                // Five RLE4 pixels take 3 bytes, padded to 4; five RLE8 pixels take 5, padded to
                // 6.
                const int bytes = four ? (n + 1) / 2 : n;
                const int padded = (bytes + 1) & ~1;
                if (end - p < bytes)
                    return false;
                for (int k = 0; k < n; ++k)
                    put(four ? ((k & 1) ? (p[k / 2] & 0xF) : (p[k / 2] >> 4)) : p[k]);
                // The final run may lack its padding byte; the minimum keeps p from passing end.
                p += std::min<std::ptrdiff_t>(padded, end - p);
            }
        }
        // Data that stops without an end-of-bitmap code still counts as an image; whatever it did
        // not reach stays undefined.
        return true;
    }
    // Other pairs of compression and depth end here, such as bit fields at 24 bits.
    return false;
}
