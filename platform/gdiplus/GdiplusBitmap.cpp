/*
 * Builds bitmaps from a size, caller memory, GDI bitmaps, icons or image files, and converts
 * between the stored premultiplied pixels and the layouts callers use. Raw rows enter through
 * ReadRow and leave through WriteRow; GDI handles are read by ReadBitmap, and the constructors
 * then convert the result into m_pixels. Allocate sets size, format and a blank pixel array
 * together, so pixels are filled in only after it succeeds. Constructors cannot return a result,
 * so failure is left in m_last for GetLastStatus to collect. LockBits and UnlockBits work as a
 * pair around the single record m_lock.
 */
#include "GdiplusBitmap.h"

#include "FileApi.h"
#include "WinGdi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Gdiplus {

namespace {

// Allocate and LockBits let only these four formats in, which is why the default branches of
// ToFormat and FromFormat can treat whatever is left as opaque RGB.
bool Supported(PixelFormat format)
{
    return format == PixelFormat24bppRGB || format == PixelFormat32bppRGB || format == PixelFormat32bppARGB ||
           format == PixelFormat32bppPARGB;
}

bool Opaque(PixelFormat format)
{
    return format == PixelFormat24bppRGB || format == PixelFormat32bppRGB;
}

// Scales each channel by alpha/255, rounded to nearest. Half-transparent red 0x80FF0000 gives (255
// * 128 + 127) / 255 = 128, so 0x80800000.
std::uint32_t Premultiply(std::uint32_t p)
{
    const std::uint32_t a = p >> 24;
    if (a == 255)
        return p;
    auto ch = [a](std::uint32_t v) { return (v * a + 127) / 255; };
    return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

// Reverses Premultiply: 0x80800000 gives (128 * 255 + 64) / 128 = 255, so 0x80FF0000 again. The
// cap at 255 matters when a channel exceeds its alpha, as the quotient would otherwise spill into
// the next channel.
std::uint32_t Unpremultiply(std::uint32_t p)
{
    const std::uint32_t a = p >> 24;
    if (a == 255)
        return p;
    // With alpha 0 there is no colour to recover, and the division below would be by zero.
    if (a == 0)
        return 0;
    auto ch = [a](std::uint32_t v) { return std::min<std::uint32_t>(255, (v * 255 + a / 2) / a); };
    return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

// A premultiplied pixel must not have a channel above its alpha.
std::uint32_t ClampPremultiplied(std::uint32_t p)
{
    // For example 0x40FF2010 becomes 0x40402010: only the red channel was above the alpha of 0x40.
    const std::uint32_t a = p >> 24;
    auto ch = [a](std::uint32_t v) { return std::min(v, a); };
    return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

// The pixel as the format stores it, from a premultiplied one.
std::uint32_t ToFormat(std::uint32_t p, PixelFormat format)
{
    switch (format) {
    case PixelFormat32bppARGB: return Unpremultiply(p);
    case PixelFormat32bppPARGB: return p;
    default: return p | 0xFF000000u; // RGB: the colour over black
    }
}

std::uint32_t FromFormat(std::uint32_t v, PixelFormat format)
{
    switch (format) {
    case PixelFormat32bppARGB: return Premultiply(v);
    case PixelFormat32bppPARGB: return ClampPremultiplied(v);
    default: return v | 0xFF000000u;
    }
}

void ReadRow(const BYTE* src, std::uint32_t* out, INT count, PixelFormat format)
{
    // 24-bit pixels are three bytes in the order blue, green, red. They have no alpha, so the
    // stored pixel gets 255.
    if (format == PixelFormat24bppRGB) {
        for (INT x = 0; x < count; ++x, src += 3)
            out[x] = 0xFF000000u | (static_cast<std::uint32_t>(src[2]) << 16) | (static_cast<std::uint32_t>(src[1]) << 8) | src[0];
        return;
    }
    for (INT x = 0; x < count; ++x) {
        std::uint32_t v;
        // Copied bytewise because a caller's row need not be aligned for 32-bit access.
        std::memcpy(&v, src + 4 * x, 4);
        out[x] = FromFormat(v, format);
    }
}

void WriteRow(const std::uint32_t* in, BYTE* dst, INT count, PixelFormat format)
{
    // Alpha is dropped without dividing it out, so a translucent pixel comes out as its colour
    // over black.
    if (format == PixelFormat24bppRGB) {
        for (INT x = 0; x < count; ++x, dst += 3) {
            dst[0] = static_cast<BYTE>(in[x]);
            dst[1] = static_cast<BYTE>(in[x] >> 8);
            dst[2] = static_cast<BYTE>(in[x] >> 16);
        }
        return;
    }
    for (INT x = 0; x < count; ++x) {
        const std::uint32_t v = ToFormat(in[x], format);
        std::memcpy(dst + 4 * x, &v, 4);
    }
}

INT StrideFor(INT width, PixelFormat format)
{
    // Rows are padded to a multiple of four bytes. Three 24-bit pixels take 72 bits: (72 + 31) /
    // 32 = 3 words, so 12 bytes for 9 bytes of pixels.
    return ((width * static_cast<INT>(GetPixelFormatSize(format)) + 31) / 32) * 4;
}

// A bitmap's pixels, top row first, 0x00RRGGBB with the bitmap's alpha
// byte as it is stored.
bool ReadBitmap(HBITMAP bitmap, INT& cx, INT& cy, std::vector<std::uint32_t>& pixels)
{
    BITMAP bm{};
    // The height may be negative here, so only zero is refused; the sign is removed below.
    if (!bitmap || GetObjectW(bitmap, sizeof bm, &bm) != static_cast<int>(sizeof bm) || bm.bmWidth <= 0 || bm.bmHeight == 0)
        return false;
    cx = bm.bmWidth;
    cy = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    // The same limits as in Allocate, applied before the pixel array is sized. The product is
    // taken in 64 bits.
    if (cx > 32767 || cy > 32767 || static_cast<long long>(cx) * cy > (1 << 26))
        return false;
    pixels.assign(static_cast<size_t>(cx) * cy, 0);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // A negative height asks GetDIBits for the top row first, the order m_pixels uses.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    HDC dc = CreateCompatibleDC(nullptr);
    const int rows = GetDIBits(dc, bitmap, 0, static_cast<UINT>(cy), pixels.data(), &bmi, DIB_RGB_COLORS);
    DeleteDC(dc);
    // A partial read counts as failure, so callers never use an array with missing rows.
    return rows == cy;
}

} // namespace

// ---------------------------------------------------------------- Image

bool Image::Allocate(INT cx, INT cy, PixelFormat format)
{
    // On failure the size, format and pixels keep their earlier values; in a constructor that
    // means an empty 0 by 0 image.
    if (cx <= 0 || cy <= 0 || cx > 32767 || cy > 32767 || !Supported(format)) {
        Set(InvalidParameter);
        return false;
    }
    if (static_cast<long long>(cx) * cy > (1 << 26)) {
        Set(OutOfMemory);
        return false;
    }
    m_cx = cx;
    m_cy = cy;
    m_format = format;
    m_pixels.assign(static_cast<size_t>(cx) * cy, Opaque(format) ? 0xFF000000u : 0u);
    // This overwrites the status, so a constructor that finds a later error must call Set after
    // Allocate.
    Set(Ok);
    return true;
}

// The base class has nothing concrete to create and returns null; Bitmap overrides this with a
// real copy.
Image* Image::Clone() const
{
    return nullptr;
}

// Reading the status also clears it, so a second call returns Ok. Keep the value if it is needed
// twice.
Status Image::GetLastStatus() const
{
    const Status s = m_last;
    m_last = Ok;
    return s;
}

// ---------------------------------------------------------------- Bitmap

Bitmap::Bitmap(INT width, INT height, PixelFormat format)
{
    Allocate(width, height, format);
}

Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0)
{
    if (!Allocate(width, height, format))
        return;
    // No source pixels is a valid request: the bitmap stays blank with status Ok.
    if (!scan0)
        return;
    const INT need = width * static_cast<INT>(GetPixelFormatSize(format) / 8);
    // The stride may be negative for bottom-up memory. Its size must still cover one row of
    // pixels, and scan0 must then point at the top row, from which the loop steps backwards.
    if ((stride < 0 ? -stride : stride) < need) {
        Set(InvalidParameter);
        return;
    }
    for (INT y = 0; y < height; ++y)
        ReadRow(scan0 + static_cast<std::ptrdiff_t>(stride) * y, &m_pixels[static_cast<size_t>(y) * width], width, format);
}

Bitmap::Bitmap(HBITMAP bitmap, HPALETTE)
{
    INT cx = 0, cy = 0;
    std::vector<std::uint32_t> pixels;
    if (!ReadBitmap(bitmap, cx, cy, pixels)) {
        Set(InvalidParameter);
        return;
    }
    if (!Allocate(cx, cy, PixelFormat32bppRGB))
        return;
    for (size_t i = 0; i < pixels.size(); ++i)
        m_pixels[i] = pixels[i] | 0xFF000000u;
}

Bitmap::Bitmap(HICON icon)
{
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) {
        Set(InvalidParameter);
        return;
    }
    INT cx = 0, cy = 0, mx = 0, my = 0;
    std::vector<std::uint32_t> color, mask;
    const bool haveMask = ReadBitmap(info.hbmMask, mx, my, mask);
    bool ok = false;
    if (info.hbmColor) {
        ok = ReadBitmap(info.hbmColor, cx, cy, color);
    } else if (haveMask && my % 2 == 0) {
        // A monochrome icon: the mask above, the image below.
        cx = mx;
        // A 32 by 32 monochrome icon has a mask bitmap 64 rows high: the first 1024 pixels are the
        // mask and the next 1024 the image.
        cy = my / 2;
        color.assign(mask.begin() + static_cast<std::ptrdiff_t>(cx) * cy, mask.end());
        mask.resize(static_cast<size_t>(cx) * cy);
        my = cy;
        ok = true;
    }
    // GetIconInfo creates both bitmaps for the caller, so they are deleted here, ahead of the
    // returns below.
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    if (!ok) {
        Set(InvalidParameter);
        return;
    }
    if (!Allocate(cx, cy, PixelFormat32bppARGB))
        return;
    // One pixel with nonzero alpha is enough to use the colour image's alpha throughout and ignore
    // the mask.
    const bool hasAlpha = std::any_of(color.begin(), color.end(), [](std::uint32_t p) { return (p >> 24) != 0; });
    // Equal widths make index i the same pixel in both arrays, and enough mask rows keep it within
    // the mask.
    const bool maskFits = haveMask && mx == cx && my >= cy;
    for (size_t i = 0; i < color.size(); ++i) {
        std::uint32_t p = color[i];
        if (!hasAlpha) {
            // A set mask bit (white) is transparent.
            const bool transparent = maskFits && (mask[i] & 0x00FFFFFFu) != 0;
            p = transparent ? 0u : (p | 0xFF000000u);
        }
        m_pixels[i] = Premultiply(p);
    }
}

Bitmap::Bitmap(const WCHAR* filename, BOOL)
{
    // Image files are outside data: the size is bounded before reading and
    // the decoders check every length against the bytes read.
    constexpr size_t kMaxFile = size_t(64) << 20;
    std::vector<BYTE> bytes;
    // A null or empty name, and a file that cannot be read within the limit, end in the same
    // status.
    if (!filename || !*filename || !PlatformReadWholeFile(filename, bytes, kMaxFile)) {
        Set(FileNotFound);
        return;
    }
    // The type is decided by the leading bytes, not by the file name's extension.
    static const BYTE kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool png = bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0;
    const bool bmp = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    if (!png && !bmp) {
        Set(UnknownImageFormat);
        return;
    }
    HBITMAP decoded = png ? PlatformCreateBitmapFromPng(bytes.data(), bytes.size()) : PlatformCreateBitmapFromPackedDib(bytes.data(), bytes.size());
    INT cx = 0, cy = 0;
    std::vector<std::uint32_t> pixels;
    const bool read = decoded && ReadBitmap(decoded, cx, cy, pixels);
    // The pixels have been copied out by now, so the decoded bitmap is released whether or not the
    // read worked.
    if (decoded)
        DeleteObject(decoded);
    if (!read) {
        Set(InvalidParameter);
        return;
    }
    // PNG pixels come with straight alpha; a BMP is opaque.
    if (!Allocate(cx, cy, png ? PixelFormat32bppARGB : PixelFormat32bppRGB))
        return;
    for (size_t i = 0; i < pixels.size(); ++i)
        m_pixels[i] = png ? Premultiply(pixels[i]) : (pixels[i] | 0xFF000000u);
}

// Returns an object even when loading failed. The caller owns it and must check GetLastStatus
// before using it.
Bitmap* Bitmap::FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement)
{
    return new Bitmap(filename, useEmbeddedColorManagement);
}

Bitmap* Bitmap::Clone(const Rect& rect, PixelFormat format) const
{
    // Comparing X with m_cx - Width instead of adding X and Width avoids integer overflow for huge
    // values.
    const bool inside = rect.Width > 0 && rect.Height > 0 && rect.X >= 0 && rect.Y >= 0 && rect.X <= m_cx - rect.Width &&
                        rect.Y <= m_cy - rect.Height;
    // A bad request still needs an object to carry the error, so a 1 by 1 bitmap is made and
    // marked below.
    auto* copy = new Bitmap(inside ? rect.Width : 1, inside ? rect.Height : 1, Supported(format) ? format : PixelFormat32bppARGB);
    if (!copy)
        return nullptr;
    if (!inside || !Supported(format) || m_pixels.empty()) {
        copy->Set(InvalidParameter);
        return copy;
    }
    for (INT y = 0; y < rect.Height; ++y) {
        const std::uint32_t* src = &m_pixels[static_cast<size_t>(rect.Y + y) * m_cx + rect.X];
        std::uint32_t* dst = &copy->m_pixels[static_cast<size_t>(y) * rect.Width];
        // Both bitmaps hold premultiplied pixels, so a change of format needs no conversion beyond
        // forcing alpha for RGB.
        for (INT x = 0; x < rect.Width; ++x)
            dst[x] = Opaque(format) ? (src[x] | 0xFF000000u) : src[x];
    }
    return copy;
}

Bitmap* Bitmap::Clone(const RectF& rect, PixelFormat format) const
{
    // Rounds to the nearest pixel, halves away from zero, so 10.5 becomes 11. The clamp keeps the
    // value within INT, and a value that is not finite becomes -1, which the integer overload
    // rejects.
    auto whole = [](REAL v) { return std::isfinite(v) ? static_cast<INT>(std::lround(std::clamp(v, -1e9f, 1e9f))) : -1; };
    return Clone(Rect(whole(rect.X), whole(rect.Y), whole(rect.Width), whole(rect.Height)), format);
}

Bitmap* Bitmap::FromHBITMAP(HBITMAP bitmap, HPALETTE palette)
{
    return new Bitmap(bitmap, palette);
}

Bitmap* Bitmap::FromHICON(HICON icon)
{
    return new Bitmap(icon);
}

// Copies size, format and pixels, but not the lock: a copy of a locked bitmap starts unlocked.
Image* Bitmap::Clone() const
{
    auto* copy = new Bitmap(m_cx, m_cy, m_format);
    if (copy && copy->GetLastStatus() == Ok)
        copy->m_pixels = m_pixels;
    return copy;
}

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data)
{
    if (!data || !(flags & (ImageLockModeRead | ImageLockModeWrite)) || !Supported(format))
        return Set(InvalidParameter);
    // There is one lock record, so a second lock fails until UnlockBits, even for a separate
    // rectangle.
    if (m_lock.bActive)
        return Set(WrongState);
    const Rect rc = rect ? *rect : Rect(0, 0, m_cx, m_cy);
    if (rc.X < 0 || rc.Y < 0 || rc.Width <= 0 || rc.Height <= 0 || rc.X > m_cx - rc.Width || rc.Y > m_cy - rc.Height)
        return Set(InvalidParameter);
    // Filled in locally so that a failed check below leaves m_lock inactive.
    LOCK lock;
    lock.rc = rc;
    lock.flags = flags;
    lock.format = format;
    if (flags & ImageLockModeUserInputBuf) {
        const INT need = rc.Width * static_cast<INT>(GetPixelFormatSize(format) / 8);
        if (!data->Scan0 || (data->Stride < 0 ? -data->Stride : data->Stride) < need)
            return Set(InvalidParameter);
    } else {
        // The buffer starts as zeros and is filled only for a read lock. With a write-only lock
        // the caller must set the whole rectangle, since all of it is written back.
        lock.buffer.assign(static_cast<size_t>(StrideFor(rc.Width, format)) * rc.Height, 0);
        data->Scan0 = lock.buffer.data();
        data->Stride = StrideFor(rc.Width, format);
    }
    data->Width = static_cast<UINT>(rc.Width);
    data->Height = static_cast<UINT>(rc.Height);
    data->PixelFormat = format;
    data->Reserved = 0;
    if (flags & ImageLockModeRead) {
        auto* base = static_cast<BYTE*>(data->Scan0);
        for (INT y = 0; y < rc.Height; ++y)
            WriteRow(&m_pixels[static_cast<size_t>(rc.Y + y) * m_cx + rc.X], base + static_cast<std::ptrdiff_t>(data->Stride) * y,
                     rc.Width, format);
    }
    m_lock = std::move(lock);
    m_lock.bActive = true;
    // The buffer moved with the lock record; its data did not.
    if (!(flags & ImageLockModeUserInputBuf))
        data->Scan0 = m_lock.buffer.data();
    return Set(Ok);
}

Status Bitmap::UnlockBits(BitmapData* data)
{
    if (!data)
        return Set(InvalidParameter);
    if (!m_lock.bActive)
        return Set(WrongState);
    // Rectangle, flags and format come from the lock record, but Scan0 and Stride from the caller,
    // so pass the BitmapData that LockBits filled in.
    const Rect& rc = m_lock.rc;
    if ((m_lock.flags & ImageLockModeWrite) && data->Scan0) {
        const auto* base = static_cast<const BYTE*>(data->Scan0);
        for (INT y = 0; y < rc.Height; ++y) {
            std::uint32_t* row = &m_pixels[static_cast<size_t>(rc.Y + y) * m_cx + rc.X];
            ReadRow(base + static_cast<std::ptrdiff_t>(data->Stride) * y, row, rc.Width, m_lock.format);
            // An RGB bitmap can be locked in a format with alpha. Writing 0x80FF0000 as ARGB is
            // premultiplied to 0x80800000 and then stored as 0xFF800000.
            if (Opaque(m_format))
                for (INT x = 0; x < rc.Width; ++x)
                    row[x] |= 0xFF000000u;
        }
    }
    // Frees the layer's own buffer, so a Scan0 that pointed into it must not be used afterwards.
    m_lock = LOCK{};
    return Set(Ok);
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) const
{
    if (!color || x < 0 || y < 0 || x >= m_cx || y >= m_cy)
        return Set(InvalidParameter);
    // Low alpha loses colour detail: a red of 100 set with alpha 1 is stored as (100 + 127) / 255
    // = 0 and reads back as 0.
    color->SetValue(Unpremultiply(m_pixels[static_cast<size_t>(y) * m_cx + x]));
    return Set(Ok);
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color)
{
    if (x < 0 || y < 0 || x >= m_cx || y >= m_cy)
        return Set(InvalidParameter);
    std::uint32_t p = Premultiply(color.GetValue());
    if (Opaque(m_format))
        p |= 0xFF000000u;
    m_pixels[static_cast<size_t>(y) * m_cx + x] = p;
    return Set(Ok);
}

} // namespace Gdiplus
