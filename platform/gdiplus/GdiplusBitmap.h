// Images: a bitmap keeps premultiplied 0xAARRGGBB pixels, top row first,
// whatever format it reports (an RGB bitmap keeps every alpha at 255).
// LockBits hands the pixels out in the format asked for and takes them back
// at UnlockBits when the lock was for writing.
#pragma once

#include "GdiplusTypes.h"

#include <cstdint>
#include <vector>

namespace Gdiplus {

class Image : public GdiplusBase {
public:
    virtual ~Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    UINT GetWidth() const { return static_cast<UINT>(m_cx); }
    UINT GetHeight() const { return static_cast<UINT>(m_cy); }
    PixelFormat GetPixelFormat() const { return m_format; }
    virtual Image* Clone() const;
    Status GetLastStatus() const;

    // For the layer: the pixels (premultiplied, m_cx per row).
    const std::uint32_t* Pixels() const { return m_pixels.data(); }
    std::uint32_t* Pixels() { return m_pixels.data(); }

protected:
    Image() = default;
    // Sizes are checked: a side of at most 32767 and 2^26 pixels in all.
    bool Allocate(INT cx, INT cy, PixelFormat format);
    Status Set(Status status) const { return m_last = status; }

    INT m_cx = 0;
    INT m_cy = 0;
    PixelFormat m_format = PixelFormatUndefined;
    std::vector<std::uint32_t> m_pixels;
    mutable Status m_last = Ok;
};

class Bitmap : public Image {
public:
    // Formats: 24bppRGB, 32bppRGB, 32bppARGB, 32bppPARGB. New pixels are
    // transparent black (opaque black for the RGB formats).
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    // A copy of the caller's pixels (later changes to them are not seen).
    Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0);
    // Any bitmap becomes 32bppRGB: its alpha is not taken.
    Bitmap(HBITMAP bitmap, HPALETTE palette);
    // 32bppARGB: the colour image's alpha when it has any, else the mask's.
    explicit Bitmap(HICON icon);
    // A PNG file (32bppARGB) or a BMP file (32bppRGB); files above 64 MB,
    // other formats and damaged files fail cleanly (FileNotFound,
    // UnknownImageFormat, InvalidParameter). Colour profiles are not read.
    explicit Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);

    static Bitmap* FromHBITMAP(HBITMAP bitmap, HPALETTE palette);
    static Bitmap* FromHICON(HICON icon);
    static Bitmap* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);

    Image* Clone() const override;
    // A new bitmap of the part of this one in `format`; the part must lie
    // inside (else the copy's status is InvalidParameter).
    Bitmap* Clone(const Rect& rect, PixelFormat format) const;
    Bitmap* Clone(const RectF& rect, PixelFormat format) const;
    Bitmap* Clone(INT x, INT y, INT width, INT height, PixelFormat format) const { return Clone(Rect(x, y, width, height), format); }
    Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data);
    Status UnlockBits(BitmapData* data);
    Status GetPixel(INT x, INT y, Color* color) const;
    Status SetPixel(INT x, INT y, const Color& color);

private:
    struct LOCK {
        bool bActive = false;
        Rect rc;
        UINT flags = 0;
        PixelFormat format = 0;
        std::vector<BYTE> buffer; // ours, unless the caller gave one
    };
    LOCK m_lock;
};

} // namespace Gdiplus
