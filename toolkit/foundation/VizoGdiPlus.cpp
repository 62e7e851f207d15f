/*
 * Wraps the making and deleting of GDI+ objects, and turns GDI bitmaps and icons into GDI+
 * bitmaps. Most creation helpers are a single new, so a failed construction shows in the object's
 * status and not as NULL. The texture brush, rounded rectangle, font and bitmap helpers do more:
 * they check or normalise their input, and the first two build on other helpers here. GDI+ must be
 * running from the first creation to the last deletion.
 */
#include "VizoGdiPlus.h"

#include "VizoBitmapColorOps.h"

#include "WinGdi.h"

#include <algorithm>
#include <cstring>

namespace {

// A new top-down 32-bit section of the bitmap's size holding its pixels
// (alpha as stored), for bitmaps whose bits cannot be reached directly.
HBITMAP CopyToTopDown32(HBITMAP source, int cx, int cy, void** bits)
{
    // The negative height asks for a top-down section, so row 0 comes first in memory. The caller
    // has to check both the handle and the bits, since a section without bits is handed back as it
    // is.
    HBITMAP copy = VIZOCreateDib(cx, -cy, 32, bits);
    if (!copy || !*bits)
        return copy;
    HDC src = CreateCompatibleDC(nullptr);
    HDC dst = CreateCompatibleDC(nullptr);
    HGDIOBJ oldSrc = SelectObject(src, source);
    HGDIOBJ oldDst = SelectObject(dst, copy);
    BitBlt(dst, 0, 0, cx, cy, src, 0, 0, SRCCOPY);
    // Both bitmaps must leave their contexts before these are deleted: a bitmap still selected
    // cannot be deleted or selected elsewhere, and the caller goes on to use and delete the copy.
    SelectObject(src, oldSrc);
    SelectObject(dst, oldDst);
    DeleteDC(src);
    DeleteDC(dst);
    return copy;
}

} // namespace

Gdiplus::SolidBrush* VIZOGdiPlusCreateSolidBrush(Gdiplus::ARGB color)
{
    return new Gdiplus::SolidBrush(Gdiplus::Color(color));
}

Gdiplus::LinearGradientBrush* VIZOGdiPlusCreateLinearBrush(const Gdiplus::PointF& start, const Gdiplus::PointF& end,
                                                           Gdiplus::ARGB startColor, Gdiplus::ARGB endColor)
{
    return new Gdiplus::LinearGradientBrush(start, end, Gdiplus::Color(startColor), Gdiplus::Color(endColor));
}

Gdiplus::PathGradientBrush* VIZOGdiPlusCreatePathGradientBrush(const Gdiplus::GraphicsPath* path)
{
    return new Gdiplus::PathGradientBrush(path);
}

Gdiplus::TextureBrush* VIZOGdiPlusCreateTextureBrush(Gdiplus::Image* image, Gdiplus::WrapMode wrapMode, double opacity)
{
    if (!image)
        return nullptr;
    // At full opacity no attributes are made, and the brush takes the image as it is.
    opacity = std::clamp(opacity, 0.0, 1.0);
    Gdiplus::ImageAttributes* attributes = nullptr;
    if (opacity < 1.0) {
        attributes = VIZOGdiPlusCreateImageAttributes();
        if (attributes) {
            Gdiplus::ColorMatrix m{};
            // Starts from the identity matrix, so colours pass unchanged, then scales the alpha
            // entry alone. With opacity 0.5 a pixel of alpha 200 is painted with alpha 100.
            for (int i = 0; i < 5; ++i)
                m.m[i][i] = 1.0f;
            m.m[3][3] = static_cast<Gdiplus::REAL>(opacity);
            attributes->SetColorMatrix(&m);
        }
    }
    // The source rectangle spans the whole image in pixels, so the tile is the full picture.
    auto* brush = new Gdiplus::TextureBrush(image,
                                            Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(image->GetWidth()),
                                                           static_cast<Gdiplus::REAL>(image->GetHeight())),
                                            attributes);
    if (brush)
        brush->SetWrapMode(wrapMode);
    VIZOGdiPlusDeleteImageAttributes(attributes);
    return brush;
}

Gdiplus::Pen* VIZOGdiPlusCreatePen(const Gdiplus::Brush* brush, Gdiplus::REAL width)
{
    return new Gdiplus::Pen(brush, width);
}

Gdiplus::GraphicsPath* VIZOGdiPlusCreatePath()
{
    return new Gdiplus::GraphicsPath(Gdiplus::FillModeAlternate);
}

Gdiplus::GraphicsPath* VIZOGdiPlusCreateRoundedRectPath(const Gdiplus::RectF& rect, Gdiplus::REAL radiusX,
                                                        Gdiplus::REAL radiusY)
{
    Gdiplus::REAL x = rect.X, y = rect.Y, w = rect.Width, h = rect.Height;
    // A negative extent is turned round so that x and y name the top left corner: X 50 with Width
    // -20 becomes x 30 and w 20.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    const Gdiplus::REAL epsilon = 1.1920929e-7f;
    if (w <= epsilon || h <= epsilon || radiusX <= 0 || radiusY <= 0)
        return nullptr;
    // The arcs take diameters, and each is limited to the side it lies on so that opposite corners
    // cannot overlap. A 20 by 10 rectangle with both radii 8 gets dx 16 and dy 10, so its left and
    // right ends are half ellipses.
    const Gdiplus::REAL dx = std::min(2 * radiusX, w), dy = std::min(2 * radiusY, h);
    Gdiplus::GraphicsPath* path = VIZOGdiPlusCreatePath();
    if (!path)
        return nullptr;
    // The arcs run clockwise from the top left corner. GDI+ joins each arc to the end of the one
    // before by a straight line, which makes the top, right and bottom edges; CloseFigure adds the
    // left one. Another order would draw lines across the shape.
    path->AddArc(x, y, dx, dy, 180.0f, 90.0f);
    path->AddArc(x + w - dx, y, dx, dy, 270.0f, 90.0f);
    path->AddArc(x + w - dx, y + h - dy, dx, dy, 0.0f, 90.0f);
    path->AddArc(x, y + h - dy, dx, dy, 90.0f, 90.0f);
    path->CloseFigure();
    return path;
}

Gdiplus::Region* VIZOGdiPlusCreateRegion(const Gdiplus::GraphicsPath* path)
{
    return new Gdiplus::Region(path);
}

Gdiplus::Matrix* VIZOGdiPlusCreateMatrix()
{
    return new Gdiplus::Matrix();
}

Gdiplus::ImageAttributes* VIZOGdiPlusCreateImageAttributes()
{
    return new Gdiplus::ImageAttributes();
}

Gdiplus::Font* VIZOGdiPlusCreateFont(LPCWSTR familyName, Gdiplus::REAL size, INT style, Gdiplus::Unit unit)
{
    Gdiplus::FontFamily family(familyName);
    // An unknown family name shows up only in the status, so it is tested before the font is built
    // on it.
    if (family.GetLastStatus() != Gdiplus::Ok)
        return new Gdiplus::Font(Gdiplus::FontFamily::GenericSansSerif(), size, style, unit);
    return new Gdiplus::Font(&family, size, style, unit);
}

Gdiplus::StringFormat* VIZOGdiPlusCreateStringFormat(INT formatFlags, LANGID language)
{
    return new Gdiplus::StringFormat(formatFlags, language);
}

Gdiplus::Bitmap* VIZOGdiPlusBitmapFromHBITMAP(HBITMAP bitmap, BOOL ignoreAlpha)
{
    // 1.
    if (!bitmap)
        return nullptr;
    DIBSECTION ds{};
    const int got = GetObjectW(bitmap, sizeof ds, &ds);
    // GetObject fills a whole DIBSECTION for a section but only the leading BITMAP part for a
    // device-dependent bitmap. Anything shorter is not a bitmap.
    if (got < static_cast<int>(sizeof(BITMAP)))
        return nullptr;
    // Other depths are left to the GDI+ conversion, where ignoreAlpha plays no part.
    if (ds.dsBm.bmBitsPixel != 32)
        return Gdiplus::Bitmap::FromHBITMAP(bitmap, nullptr);
    // 2.
    const int cx = ds.dsBm.bmWidth, cy = ds.dsBm.bmHeight < 0 ? -ds.dsBm.bmHeight : ds.dsBm.bmHeight;
    bool topDown = got == static_cast<int>(sizeof(DIBSECTION)) && ds.dsBmih.biHeight < 0;
    const BYTE* bits = static_cast<const BYTE*>(ds.dsBm.bmBits);
    HBITMAP copy = nullptr;
    // A device-dependent bitmap has no bits to point at, so its pixels are read from a temporary
    // top-down section. That copy belongs to this function and is deleted on every way out; the
    // caller's bitmap is left alone.
    if (!bits) {
        void* copyBits = nullptr;
        copy = CopyToTopDown32(bitmap, cx, cy, &copyBits);
        if (!copy || !copyBits) {
            if (copy)
                DeleteObject(copy);
            return nullptr;
        }
        bits = static_cast<const BYTE*>(copyBits);
        topDown = true;
    }
    // 3.
    const Gdiplus::PixelFormat format = ignoreAlpha ? Gdiplus::PixelFormat32bppRGB : Gdiplus::PixelFormat32bppPARGB;
    auto* result = new Gdiplus::Bitmap(cx, cy, format);
    Gdiplus::BitmapData data{};
    Gdiplus::Rect all(0, 0, cx, cy);
    // The lock asks for the bitmap's own format, so GDI+ does no conversion and the rows can be
    // copied byte for byte.
    if (!result || result->GetLastStatus() != Gdiplus::Ok ||
        result->LockBits(&all, Gdiplus::ImageLockModeWrite, format, &data) != Gdiplus::Ok) {
        delete result;
        if (copy)
            DeleteObject(copy);
        return nullptr;
    }
    // 4. Rows of a section are 4-byte multiples at 32 bits.
    const size_t rowBytes = static_cast<size_t>(cx) * 4;
    auto* dst = static_cast<BYTE*>(data.Scan0);
    // One block copy is right only when both sides have the same row order and row length;
    // otherwise the rows go one at a time.
    if (topDown && data.Stride == static_cast<INT>(rowBytes)) {
        std::memcpy(dst, bits, rowBytes * static_cast<size_t>(cy));
    } else {
        for (int y = 0; y < cy; ++y) {
            // A bottom-up source stores its last row first: with cy 3, result row 0 is read from
            // stored row 2 and row 2 from stored row 0.
            const int stored = topDown ? y : cy - 1 - y;
            std::memcpy(dst + static_cast<std::ptrdiff_t>(data.Stride) * y, bits + rowBytes * static_cast<size_t>(stored), rowBytes);
        }
    }
    // The pixels must be unlocked before the caller can draw with the bitmap.
    result->UnlockBits(&data);
    if (copy)
        DeleteObject(copy);
    return result;
}

Gdiplus::Bitmap* VIZOGdiPlusBitmapFromHICON(HICON icon)
{
    if (!icon)
        return nullptr;
    return Gdiplus::Bitmap::FromHICON(icon);
}

void VIZOGdiPlusDeleteFont(Gdiplus::Font* font)
{
    delete font;
}

void VIZOGdiPlusDeleteGraphics(Gdiplus::Graphics* graphics)
{
    delete graphics;
}

void VIZOGdiPlusDeletePath(Gdiplus::GraphicsPath* path)
{
    delete path;
}

void VIZOGdiPlusDeleteBitmap(Gdiplus::Bitmap* bitmap)
{
    delete bitmap;
}

void VIZOGdiPlusDeleteImageAttributes(Gdiplus::ImageAttributes* attributes)
{
    delete attributes;
}

void VIZOGdiPlusDeleteMatrix(Gdiplus::Matrix* matrix)
{
    delete matrix;
}

void VIZOGdiPlusDeletePen(Gdiplus::Pen* pen)
{
    delete pen;
}

void VIZOGdiPlusDeleteRegion(Gdiplus::Region* region)
{
    delete region;
}

void VIZOGdiPlusDeleteStringFormat(Gdiplus::StringFormat* format)
{
    delete format;
}

void VIZOGdiPlusDeleteFloatArray(Gdiplus::REAL* values)
{
    // The array form of delete has to match the new[] that made the values.
    delete[] values;
}
