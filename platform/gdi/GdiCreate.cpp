// Making pens, brushes and bitmaps, and moving bits in and out of bitmaps.
#include "GdiDeviceContext.h"

#include <algorithm>
#include <cstring>

namespace {

// Hands a finished object to the handle table and returns its address, which callers cast to the
// handle type. Until this call the unique_ptr owns the object, so creators can return early on bad
// input and leak nothing.
template <class T>
T* Register(std::unique_ptr<T> obj)
{
    // The pointer is read before the move, which leaves `obj` empty.
    T* p = obj.get();
    GdiRegister(std::move(obj));
    return p;
}

} // namespace

HPEN CreatePen(int style, int width, COLORREF color)
{
    // The styles above PS_INSIDEFRAME, such as PS_USERSTYLE, are available through ExtCreatePen
    // only.
    if ((style & PS_STYLE_MASK) > PS_INSIDEFRAME)
        return nullptr;
    auto pen = std::make_unique<CGdiPen>();
    // Wider pens draw solid: the dash styles are for one-pixel pens only.
    pen->m_style = static_cast<UINT>(style);
    pen->m_width = std::max(width, 0);
    // A PS_DASH pen of width 3 becomes PS_SOLID, while PS_NULL and PS_INSIDEFRAME keep their
    // meaning at any width.
    if (pen->m_width > 1 && pen->Dash() != PS_NULL && pen->Dash() != PS_INSIDEFRAME)
        pen->m_style = PS_SOLID;
    pen->m_color = color;
    return static_cast<HPEN>(static_cast<HGDIOBJ>(Register(std::move(pen))));
}

HPEN CreatePenIndirect(const LOGPEN* lp)
{
    // Only the x member of lopnWidth counts; y is ignored.
    return lp ? CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor) : nullptr;
}

namespace {

// Brushes keep palette and DIB colour-table index references, resolved
// when they paint; other flag bytes are dropped.
COLORREF KeptColor(COLORREF color)
{
    // For example 0x01000003 (palette entry 3) and 0x10FF0005 (colour-table entry 5) stay whole,
    // while 0x02112233 is reduced to 0x00112233.
    return (color & 0x01000000u) || (color >> 16) == 0x10FFu ? color : color & 0x00FFFFFFu;
}

} // namespace

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto b = std::make_unique<CGdiBrush>();
    b->m_color = KeptColor(color);
    return static_cast<HBRUSH>(static_cast<HGDIOBJ>(Register(std::move(b))));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    auto b = std::make_unique<CGdiBrush>();
    b->m_style = BS_HATCHED;
    b->m_hatch = hatch;
    b->m_color = KeptColor(color);
    return static_cast<HBRUSH>(static_cast<HGDIOBJ>(Register(std::move(b))));
}

namespace {

// Copies the pixels into the brush row by row, so the brush does not depend on the bitmap
// afterwards.
std::unique_ptr<CGdiBrush> PatternFromBitmap(const CGdiBitmap& bm)
{
    auto b = std::make_unique<CGdiBrush>();
    b->m_style = BS_PATTERN;
    // Patterns larger than 8x8 are used whole, as current systems do.
    b->m_cx = bm.m_cx;
    b->m_cy = bm.m_cy;
    // A monochrome device bitmap takes the DC's colours; a monochrome DIB its colour table.
    b->m_bMono = bm.IsMono() && !bm.m_bDib;
    const PIXEL_SURFACE s = bm.Surface();
    for (int y = 0; y < bm.m_cy; ++y)
        for (int x = 0; x < bm.m_cx; ++x) {
            // A monochrome pattern keeps the raw pixel values, to be given colours when it paints;
            // others are turned into RGB now, while the bitmap's colour table is at hand.
            const std::uint32_t v = s.Get(x, y);
            b->m_pattern.push_back(b->m_bMono ? v : s.ToRgb(v));
        }
    return b;
}

// A packed DIB: the header, its masks (bit fields after a plain header),
// the colour table (WORD palette indices with DIB_PAL_COLORS), the bits.
std::unique_ptr<CGdiBrush> PatternFromPackedDib(const void* packed, UINT usage)
{
    const auto* bmi = static_cast<const BITMAPINFO*>(packed);
    if (!bmi || bmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    // The bits have no pointer of their own in a packed DIB, so their place is found by adding up
    // what precedes them.
    size_t offset = h.biSize;
    // Larger headers hold the masks within biSize, so adding them again would overshoot.
    if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER))
        offset += 3 * sizeof(DWORD);
    if (h.biBitCount <= 8) {
        // A biClrUsed of zero or beyond the depth's maximum means a full table. A 4-bit DIB with a
        // 40-byte header then has its bits at 40 + 16 * 4 = 104, or at 40 + 16 * 2 = 72 with
        // palette indices.
        const DWORD n = h.biClrUsed && h.biClrUsed <= (1u << h.biBitCount) ? h.biClrUsed : (1u << h.biBitCount);
        offset += n * (usage == DIB_PAL_COLORS ? sizeof(WORD) : sizeof(RGBQUAD));
    }
    DIB_SOURCE dib;
    // No DC is at hand when a brush is made, so Read gets a null one.
    if (!dib.Read(bmi, static_cast<const BYTE*>(packed) + offset, usage, nullptr))
        return nullptr;
    auto b = std::make_unique<CGdiBrush>();
    b->m_style = BS_DIBPATTERNPT;
    b->m_cx = dib.Width();
    b->m_cy = dib.Height();
    for (int y = 0; y < b->m_cy; ++y)
        for (int x = 0; x < b->m_cx; ++x)
            b->m_pattern.push_back(dib.s.ToRgb(dib.s.Get(x, y)));
    return b;
}

// Builds a brush without registering it, so that CreateBrushIndirect can give it a handle and
// ExtCreatePen can keep it inside a pen. BS_NULL lands in the default case and returns null, which
// is why both callers deal with it themselves.
std::unique_ptr<CGdiBrush> BrushFromLog(const LOGBRUSH& lb)
{
    switch (lb.lbStyle) {
    case BS_SOLID: {
        auto b = std::make_unique<CGdiBrush>();
        b->m_color = KeptColor(lb.lbColor);
        return b;
    }
    case BS_HATCHED: {
        if (lb.lbHatch > HS_DIAGCROSS)
            return nullptr;
        auto b = std::make_unique<CGdiBrush>();
        b->m_style = BS_HATCHED;
        b->m_hatch = static_cast<int>(lb.lbHatch);
        b->m_color = KeptColor(lb.lbColor);
        return b;
    }
    case BS_PATTERN: {
        // lbHatch carries something different for each style: a hatch number, a bitmap handle
        // here, and a pointer to a packed DIB for BS_DIBPATTERNPT.
        auto* bm = GdiLookupAs<CGdiBitmap>(reinterpret_cast<HGDIOBJ>(lb.lbHatch), GdiKind::Bitmap);
        return bm ? PatternFromBitmap(*bm) : nullptr;
    }
    case BS_DIBPATTERNPT:
        // lbColor says how the colour table is read.
        return PatternFromPackedDib(reinterpret_cast<const void*>(lb.lbHatch), LOWORD(lb.lbColor));
    default:
        return nullptr;
    }
}

} // namespace

HBRUSH CreatePatternBrush(HBITMAP hbm)
{
    auto* bm = GdiLookupAs<CGdiBitmap>(hbm, GdiKind::Bitmap);
    if (!bm)
        return nullptr;
    return static_cast<HBRUSH>(static_cast<HGDIOBJ>(Register(PatternFromBitmap(*bm))));
}

HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage)
{
    if (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)
        return nullptr;
    auto b = PatternFromPackedDib(packedDib, usage);
    return b ? static_cast<HBRUSH>(static_cast<HGDIOBJ>(Register(std::move(b)))) : nullptr;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (!lb)
        return nullptr;
    // The empty brush is the shared stock object, so nothing new is registered.
    if (lb->lbStyle == BS_NULL)
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    auto b = BrushFromLog(*lb);
    return b ? static_cast<HBRUSH>(static_cast<HGDIOBJ>(Register(std::move(b)))) : nullptr;
}

// Builds cosmetic and geometric pens. Each check that fails returns before Register, so the
// half-built pen is freed and no handle exists for it.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* lb, DWORD styleCount, const DWORD* styles)
{
    if (!lb)
        return nullptr;
    auto pen = std::make_unique<CGdiPen>();
    pen->m_bExt = true;
    pen->m_style = style;
    const bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
    // Cosmetic pens are one pixel wide whatever `width` says. Geometric widths are capped at 65536
    // before the cast, so a huge DWORD cannot turn negative.
    pen->m_width = geometric ? static_cast<int>(std::min<DWORD>(width, 1u << 16)) : 1;
    pen->m_color = lb->lbStyle == BS_NULL ? 0 : lb->lbColor;
    // An empty brush makes the pen invisible: only the style bits are replaced by PS_NULL, and the
    // type, cap and join bits stay.
    if (lb->lbStyle == BS_NULL)
        pen->m_style = (style & ~PS_STYLE_MASK) | PS_NULL;
    if ((style & PS_STYLE_MASK) == PS_USERSTYLE) {
        // The test above looks at the `style` argument, so a user style needs its array of 1 to 16
        // entries even when the brush is BS_NULL.
        if (!styles || styleCount == 0 || styleCount > 16)
            return nullptr;
        pen->m_userStyle.assign(styles, styles + styleCount);
    }
    if (lb->lbStyle != BS_SOLID && lb->lbStyle != BS_NULL) {
        // Cosmetic pens are solid only.
        if (!geometric)
            return nullptr;
        auto brush = BrushFromLog(*lb);
        if (!brush)
            return nullptr;
        // The pen owns this brush; it has no handle and goes away with the pen.
        pen->m_pBrush = std::move(brush);
    }
    return static_cast<HPEN>(static_cast<HGDIOBJ>(Register(std::move(pen))));
}

// ---------------------------------------------------------------- bitmaps

HBITMAP CreateBitmap(int cx, int cy, UINT planes, UINT bpp, const void* bits)
{
    if (planes != 1)
        return nullptr;
    auto bm = std::make_unique<CGdiBitmap>();
    // Any depth other than 1 is stored as 32 bits, so 4-, 8- and 24-bit input has to be converted
    // below.
    const int depth = bpp == 1 ? 1 : 32; // device bitmaps: masks or display depth
    if (!bm->Create(cx, cy, depth, false, true))
        return nullptr;
    if (bits) {
        if (static_cast<int>(bpp) == depth) {
            // With equal depths the bytes are taken as they are: the buffer must hold ImageSize()
            // bytes laid out in the bitmap's own rows.
            std::memcpy(bm->Bits(), bits, bm->ImageSize());
        } else if (bpp == 24 || bpp == 8 || bpp == 4) {
            // Rows of other depths are WORD-aligned as well; widen to 32.
            const int srcStride = ((cx * static_cast<int>(bpp) + 15) / 16) * 2;
            // `src` describes the caller's buffer in place, without a copy. At 24 bits, 5 pixels
            // make 120 bits or 15 bytes, which the stride rounds up to 16.
            PIXEL_SURFACE src;
            // The surface type wants a writable pointer, but `src` is only read from.
            src.pRow0 = const_cast<BYTE*>(static_cast<const BYTE*>(bits));
            src.stride = srcStride;
            src.cx = cx;
            src.cy = cy;
            src.bpp = static_cast<int>(bpp);
            // `src` points into this vector, so it has to outlive the conversion loop.
            std::vector<RGBQUAD> pal = DefaultPalette(static_cast<int>(bpp));
            src.pColors = pal.empty() ? nullptr : pal.data();
            src.nColors = static_cast<int>(pal.size());
            const PIXEL_SURFACE dst = bm->Surface();
            for (int y = 0; y < cy; ++y)
                for (int x = 0; x < cx; ++x)
                    dst.Set(x, y, src.ToRgb(src.Get(x, y)));
        }
    }
    return static_cast<HBITMAP>(static_cast<HGDIOBJ>(Register(std::move(bm))));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || cx < 0 || cy < 0)
        return nullptr;
    // A memory DC makes bitmaps like the one it holds (monochrome for a new one).
    int depth = 32;
    // Only a memory DC holding a monochrome bitmap gives depth 1. A memory DC that needs a colour
    // bitmap must have one selected first, or be passed over for a screen DC.
    if (dc->m_kind == CGdiDeviceContext::Kind::Memory)
        if (CGdiBitmap* cur = dc->Bitmap(); cur && cur->IsMono())
            depth = 1;
    auto bm = std::make_unique<CGdiBitmap>();
    // Negative sizes were refused above; a zero width or height is raised to 1, so the result is
    // still a real bitmap.
    if (!bm->Create(std::max(cx, 1), std::max(cy, 1), depth, false, true))
        return nullptr;
    return static_cast<HBITMAP>(static_cast<HGDIOBJ>(Register(std::move(bm))));
}

namespace {

// Checks a header as given by a caller or a file; fills depth, size, order
// and, for 16 bits and bit fields, the channel masks (all zero for the
// plain 32-bit layout).
bool ReadHeader(const BITMAPINFO* bmi, int& cx, int& cy, int& bpp, bool& topDown, int& nColors, std::uint32_t* masks, bool* bitFields = nullptr)
{
    if (!bmi || bmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return false;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    bpp = h.biBitCount;
    const bool fields = h.biCompression == BI_BITFIELDS;
    // Bit fields are accepted for 16 and 32 bits only, and run-length compressed data is refused,
    // so users of this header can assume plain rows.
    if (h.biCompression != BI_RGB && !(fields && (bpp == 16 || bpp == 32)))
        return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    masks[0] = masks[1] = masks[2] = 0;
    if (bpp == 16)
        std::copy_n(kMasks555, 3, masks);
    if (fields) {
        // The masks follow a plain header, or sit in a V4/V5 header at the same place.
        std::memcpy(masks, reinterpret_cast<const BYTE*>(bmi) + sizeof(BITMAPINFOHEADER), 3 * sizeof(std::uint32_t));
        // The masks come from the caller: they must pass GdiValidMasks, and at 16 bits none may
        // reach above bit 15.
        if (!GdiValidMasks(masks) || (bpp == 16 && ((masks[0] | masks[1] | masks[2]) >> 16) != 0))
            return false;
        // Zeroing them gives both spellings of the common 32-bit layout one description, so a
        // comparison of formats does not tell them apart.
        if (bpp == 32 && masks[0] == 0x00FF0000u && masks[1] == 0x0000FF00u && masks[2] == 0x000000FFu)
            masks[0] = masks[1] = masks[2] = 0; // the plain layout under another name
    }
    if (bitFields)
        *bitFields = fields;
    cx = h.biWidth;
    // The lowest LONG has no positive counterpart, so it is refused before the sign is flipped.
    if (h.biHeight == static_cast<LONG>(0x80000000u))
        return false;
    cy = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    topDown = h.biHeight < 0;
    // At 8 bits a biClrUsed of 20 gives 20 entries, while 0 or 300 gives 256. Above 8 bits there
    // is no table and the count is 0.
    nColors = bpp <= 8 ? (h.biClrUsed && h.biClrUsed <= (1u << bpp) ? static_cast<int>(h.biClrUsed) : (1 << bpp)) : 0;
    return cx > 0 && cy > 0;
}

// The table follows directly after the header. No masks can lie between them, because ReadHeader
// allows bit fields only at depths that have no table.
const RGBQUAD* ColorTable(const BITMAPINFO* bmi)
{
    return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(bmi) + bmi->bmiHeader.biSize);
}

} // namespace

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE, DWORD)
{
    // Cleared before any check, so a failed call leaves the caller with a null pointer.
    if (bits)
        *bits = nullptr;
    int cx, cy, bpp, nColors;
    bool topDown, fields = false;
    std::uint32_t masks[3];
    if (usage != DIB_RGB_COLORS || !ReadHeader(bmi, cx, cy, bpp, topDown, nColors, masks, &fields))
        return nullptr;
    auto bm = std::make_unique<CGdiBitmap>();
    if (!bm->Create(cx, cy, bpp, true, topDown))
        return nullptr;
    std::copy_n(masks, 3, bm->m_masks);
    bm->m_bBitFields = fields;
    if (nColors) {
        // The bitmap gets its own copy of the table, which SetDIBColorTable can change later
        // without touching the caller's header.
        bm->m_colors.assign(ColorTable(bmi), ColorTable(bmi) + nColors);
    }
    // The pointer leads into the bitmap's own memory: it is the caller's to write through, but not
    // to free, and it ends with the bitmap.
    if (bits)
        *bits = bm->Bits();
    return static_cast<HBITMAP>(static_cast<HGDIOBJ>(Register(std::move(bm))));
}

// Copies lines from a DIB into a bitmap, converting the format where needed, and returns the
// number of lines copied; 0 means a bad handle or an unreadable DIB.
int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage)
{
    auto* bm = GdiLookupAs<CGdiBitmap>(hbm, GdiKind::Bitmap);
    DIB_SOURCE dib;
    if (!bm || !dib.Read(bmi, bits, usage, hdc))
        return 0;
    const PIXEL_SURFACE& src = dib.s;
    const int cy = dib.Height();
    const bool topDown = !dib.bBottomUp;
    const PIXEL_SURFACE dst = bm->Surface();
    // A narrower DIB leaves the bitmap's remaining columns as they were; a wider one is cut off.
    const int w = std::min(dib.Width(), bm->m_cx);
    int done = 0;
    for (UINT i = 0; i < lines; ++i) {
        // Line index in DIB order.
        const int line = static_cast<int>(start + i);
        if (line >= cy || line >= bm->m_cy)
            break;
        const int ys = topDown ? line : cy - 1 - line;
        const int yd = topDown ? line : bm->m_cy - 1 - line;
        if (ys < 0 || yd < 0)
            break;
        // `defined` has one entry per DIB pixel and is empty when every pixel is present.
        const std::uint8_t* defined = dib.defined.empty() ? nullptr : dib.defined.data() + static_cast<size_t>(ys) * dib.Width();
        for (int x = 0; x < w; ++x) {
            if (defined && !defined[x])
                continue; // skipped by the runs: the bitmap keeps its pixel
            const std::uint32_t v = src.Get(x, ys);
            // Raw values are copied only where they mean the same on both sides. At 4 and 8 bits
            // the same index may stand for different colours in the two tables, so those go
            // through RGB. One bit to one bit is copied as it is, without a look at the tables.
            if (dst.SameFormat(src) && src.bpp >= 24)
                dst.Set(x, yd, v);
            else if (dst.bpp == 1 && src.bpp == 1)
                dst.Set(x, yd, v);
            else {
                const std::uint32_t rgb = src.ToRgb(v);
                // ToRgb has red in the high byte and a COLORREF has it in the low byte, hence the
                // unpacking.
                dst.Set(x, yd, dst.FromColor(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)));
            }
        }
        ++done;
    }
    return done;
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* bmih, DWORD init, const void* bits, const BITMAPINFO* bmi, UINT usage)
{
    if (!bmih)
        return nullptr;
    const int cx = bmih->biWidth, cy = bmih->biHeight < 0 ? -bmih->biHeight : bmih->biHeight;
    // The header decides only the size and whether the bitmap is monochrome; every other depth
    // becomes a 32-bit bitmap.
    HBITMAP hbm = bmih->biBitCount == 1 ? CreateBitmap(cx, cy, 1, 1, nullptr) : CreateBitmap(cx, cy, 1, 32, nullptr);
    (void)hdc;
    // `bmi`, not `bmih`, describes the bits. Without CBM_INIT the bits are ignored, and the result
    // of SetDIBits does not affect the returned handle.
    if (hbm && (init & CBM_INIT) && bits && bmi)
        SetDIBits(hdc, hbm, 0, static_cast<UINT>(cy), bits, bmi, usage);
    return hbm;
}

// Works in up to three stages set by the arguments: a zero biBitCount fills in the header only,
// null `bits` adds the image size and colour table, and otherwise the lines are converted into the
// caller's buffer as well.
int GetDIBits(HDC, HBITMAP hbm, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO bmi, UINT usage)
{
    auto* bm = GdiLookupAs<CGdiBitmap>(hbm, GdiKind::Bitmap);
    if (!bm || !bmi || bmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || usage != DIB_RGB_COLORS)
        return 0;
    BITMAPINFOHEADER& h = bmi->bmiHeader;
    if (h.biBitCount == 0) {
        // Only the header is asked for.
        h.biWidth = bm->m_cx;
        // A negative height is reported only for a top-down DIB section; a device bitmap reports a
        // positive one.
        h.biHeight = bm->m_bTopDown && bm->m_bDib ? -bm->m_cy : bm->m_cy;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(bm->m_bpp);
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(DibStride(bm->m_cx, bm->m_bpp) * bm->m_cy);
        return bm->m_cy;
    }
    int cx, cy, bpp, nColors;
    bool topDown;
    std::uint32_t masks[3];
    // The width asked for must equal the bitmap's, since rows are neither cut nor padded; the
    // height may differ.
    if (!ReadHeader(bmi, cx, cy, bpp, topDown, nColors, masks) || cx != bm->m_cx)
        return 0;
    h.biSizeImage = static_cast<DWORD>(DibStride(cx, bpp) * cy);
    RGBQUAD* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(bmi) + h.biSize);
    // The bitmap's own colours are used only when the depth matches, because its indices would
    // mean nothing at another depth; otherwise the default table for the requested depth is both
    // returned and matched against.
    std::vector<RGBQUAD> pal = bpp <= 8 ? (bm->m_bpp == bpp && !bm->m_colors.empty() ? bm->m_colors : DefaultPalette(bpp)) : std::vector<RGBQUAD>{};
    // At most nColors entries are written, so a caller that sets a smaller biClrUsed gets a
    // shorter table. The memory behind the header must have room for them.
    if (nColors)
        std::copy(pal.begin(), pal.begin() + std::min<size_t>(pal.size(), static_cast<size_t>(nColors)), table);
    if (!bits)
        return bm->m_cy;
    PIXEL_SURFACE dst;
    const int stride = DibStride(cx, bpp);
    dst.cx = cx;
    dst.cy = cy;
    dst.bpp = bpp;
    // For a bottom-up buffer, row 0 is the last one in memory and the stride runs backwards: with
    // 4 rows of 16 bytes it starts at byte 48. After that both surfaces count rows from the top.
    dst.pRow0 = static_cast<BYTE*>(bits) + (topDown ? 0 : static_cast<std::ptrdiff_t>(stride) * (cy - 1));
    dst.stride = topDown ? stride : -stride;
    dst.pColors = pal.empty() ? nullptr : pal.data();
    dst.nColors = static_cast<int>(pal.size());
    std::copy_n(masks, 3, dst.masks);
    const PIXEL_SURFACE src = bm->Surface();
    int done = 0;
    for (UINT i = 0; i < lines; ++i) {
        // `start` picks the line but does not shift the output, so `bits` must be laid out for the
        // full height in the header.
        const int line = static_cast<int>(start + i);
        if (line >= cy || line >= bm->m_cy)
            break;
        const int yd = topDown ? line : cy - 1 - line;
        const int ys = topDown ? line : bm->m_cy - 1 - line;
        for (int x = 0; x < cx; ++x) {
            const std::uint32_t v = src.Get(x, ys);
            // As in SetDIBits, 4- and 8-bit indices are not copied raw but matched by colour
            // against the table returned to the caller.
            if (src.SameFormat(dst) && (bpp >= 16 || bpp == 1))
                dst.Set(x, yd, v);
            else {
                const std::uint32_t rgb = src.ToRgb(v);
                dst.Set(x, yd, dst.FromColor(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)));
            }
        }
        ++done;
    }
    return done;
}

BOOL PlatformClearBitmap(HBITMAP hbm)
{
    auto* bm = GdiLookupAs<CGdiBitmap>(hbm, GdiKind::Bitmap);
    if (!bm || !bm->Bits())
        return FALSE;
    // Zero bytes mean black in a direct-colour bitmap, but entry 0 of the table in an indexed one.
    std::memset(bm->Bits(), 0, bm->ImageSize());
    return TRUE;
}

LONG GetBitmapBits(HBITMAP hbm, LONG cb, LPVOID bits)
{
    auto* bm = GdiLookupAs<CGdiBitmap>(hbm, GdiKind::Bitmap);
    if (!bm || cb < 0)
        return 0;
    // Device bitmaps are top-down already; DIB sections are handed out top-down.
    const LONG total = static_cast<LONG>(bm->ImageSize());
    // A null buffer asks for the size needed, whatever `cb` says.
    if (!bits)
        return total;
    const LONG n = std::min(cb, total);
    const PIXEL_SURFACE s = bm->Surface();
    LONG copied = 0;
    for (int y = 0; y < bm->m_cy && copied < n; ++y) {
        // Whole rows are copied until the buffer runs short: with a stride of 8 and cb of 20 the
        // chunks are 8, 8 and 4.
        const LONG chunk = std::min<LONG>(bm->m_stride, n - copied);
        std::memcpy(static_cast<BYTE*>(bits) + copied, s.Row(y), static_cast<size_t>(chunk));
        copied += chunk;
    }
    return copied;
}

// Reads from the DIB section selected into the DC. A device bitmap, or a section without a table,
// gives 0.
UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    CGdiBitmap* bm = dc ? dc->Bitmap() : nullptr;
    if (!bm || !bm->m_bDib || !colors || start >= bm->m_colors.size())
        return 0;
    // `start` is known to be below the table size here, so the subtraction cannot wrap. With 256
    // entries, start 250 and count 20, 6 are copied.
    const UINT n = std::min<UINT>(count, static_cast<UINT>(bm->m_colors.size()) - start);
    std::copy_n(bm->m_colors.begin() + start, n, colors);
    return n;
}

// Overwrites entries in place and never lengthens the table. The pixels hold indices, so they take
// on the new colours without being rewritten.
UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    CGdiBitmap* bm = dc ? dc->Bitmap() : nullptr;
    if (!bm || !bm->m_bDib || !colors || start >= bm->m_colors.size())
        return 0;
    const UINT n = std::min<UINT>(count, static_cast<UINT>(bm->m_colors.size()) - start);
    std::copy_n(colors, n, bm->m_colors.begin() + start);
    return n;
}
