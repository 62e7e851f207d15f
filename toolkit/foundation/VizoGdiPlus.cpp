#include "VizoGdiPlus.h"

#include "VizoBitmapColorOps.h"

#include "WinGdi.h"

#include <algorithm>
#include <cstring>

using namespace Gdiplus;

namespace {

// A new top-down 32-bit section of the bitmap's size holding its pixels
// (alpha as stored), for bitmaps whose bits cannot be reached directly.
HBITMAP CopyToTopDown32(HBITMAP source, int cx, int cy, void** bits)
{
    HBITMAP copy = VIZOCreateDib(cx, -cy, 32, bits);
    if (!copy || !*bits)
        return copy;
    HDC src = CreateCompatibleDC(nullptr);
    HDC dst = CreateCompatibleDC(nullptr);
    HGDIOBJ oldSrc = SelectObject(src, source);
    HGDIOBJ oldDst = SelectObject(dst, copy);
    BitBlt(dst, 0, 0, cx, cy, src, 0, 0, SRCCOPY);
    SelectObject(src, oldSrc);
    SelectObject(dst, oldDst);
    DeleteDC(src);
    DeleteDC(dst);
    return copy;
}

} // namespace

SolidBrush* VIZOGdiPlusCreateSolidBrush(ARGB color)
{
    return new SolidBrush(Color(color));
}

LinearGradientBrush* VIZOGdiPlusCreateLinearBrush(const PointF& start, const PointF& end, ARGB startColor, ARGB endColor)
{
    return new LinearGradientBrush(start, end, Color(startColor), Color(endColor));
}

PathGradientBrush* VIZOGdiPlusCreatePathGradientBrush(const GraphicsPath* path)
{
    return new PathGradientBrush(path);
}

TextureBrush* VIZOGdiPlusCreateTextureBrush(Image* image, WrapMode wrapMode, double opacity)
{
    if (!image)
        return nullptr;
    opacity = std::clamp(opacity, 0.0, 1.0);
    ImageAttributes* attributes = nullptr;
    if (opacity < 1.0) {
        attributes = VIZOGdiPlusCreateImageAttributes();
        if (attributes) {
            ColorMatrix m{};
            for (int i = 0; i < 5; ++i)
                m.m[i][i] = 1.0f;
            m.m[3][3] = static_cast<REAL>(opacity);
            attributes->SetColorMatrix(&m);
        }
    }
    auto* brush = new TextureBrush(image, RectF(0, 0, static_cast<REAL>(image->GetWidth()), static_cast<REAL>(image->GetHeight())),
                                   attributes);
    if (brush)
        brush->SetWrapMode(wrapMode);
    VIZOGdiPlusDeleteImageAttributes(attributes);
    return brush;
}

Pen* VIZOGdiPlusCreatePen(const Brush* brush, REAL width)
{
    return new Pen(brush, width);
}

GraphicsPath* VIZOGdiPlusCreatePath()
{
    return new GraphicsPath(FillModeAlternate);
}

GraphicsPath* VIZOGdiPlusCreateRoundedRectPath(const RectF& rect, REAL radiusX, REAL radiusY)
{
    REAL x = rect.X, y = rect.Y, w = rect.Width, h = rect.Height;
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    const REAL epsilon = 1.1920929e-7f;
    if (w <= epsilon || h <= epsilon || radiusX <= 0 || radiusY <= 0)
        return nullptr;
    const REAL dx = std::min(2 * radiusX, w), dy = std::min(2 * radiusY, h);
    GraphicsPath* path = VIZOGdiPlusCreatePath();
    if (!path)
        return nullptr;
    path->AddArc(x, y, dx, dy, 180.0f, 90.0f);
    path->AddArc(x + w - dx, y, dx, dy, 270.0f, 90.0f);
    path->AddArc(x + w - dx, y + h - dy, dx, dy, 0.0f, 90.0f);
    path->AddArc(x, y + h - dy, dx, dy, 90.0f, 90.0f);
    path->CloseFigure();
    return path;
}

Region* VIZOGdiPlusCreateRegion(const GraphicsPath* path)
{
    return new Region(path);
}

Matrix* VIZOGdiPlusCreateMatrix()
{
    return new Matrix();
}

ImageAttributes* VIZOGdiPlusCreateImageAttributes()
{
    return new ImageAttributes();
}

Font* VIZOGdiPlusCreateFont(LPCWSTR familyName, REAL size, INT style, Unit unit)
{
    FontFamily family(familyName);
    if (family.GetLastStatus() != Ok)
        return new Font(FontFamily::GenericSansSerif(), size, style, unit);
    return new Font(&family, size, style, unit);
}

StringFormat* VIZOGdiPlusCreateStringFormat(INT formatFlags, LANGID language)
{
    return new StringFormat(formatFlags, language);
}

Bitmap* VIZOGdiPlusBitmapFromHBITMAP(HBITMAP bitmap, BOOL ignoreAlpha)
{
    // 1.
    if (!bitmap)
        return nullptr;
    DIBSECTION ds{};
    const int got = GetObjectW(bitmap, sizeof ds, &ds);
    if (got < static_cast<int>(sizeof(BITMAP)))
        return nullptr;
    if (ds.dsBm.bmBitsPixel != 32)
        return Bitmap::FromHBITMAP(bitmap, nullptr);
    // 2.
    const int cx = ds.dsBm.bmWidth, cy = ds.dsBm.bmHeight < 0 ? -ds.dsBm.bmHeight : ds.dsBm.bmHeight;
    bool topDown = got == static_cast<int>(sizeof(DIBSECTION)) && ds.dsBmih.biHeight < 0;
    const BYTE* bits = static_cast<const BYTE*>(ds.dsBm.bmBits);
    HBITMAP copy = nullptr;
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
    const PixelFormat format = ignoreAlpha ? PixelFormat32bppRGB : PixelFormat32bppPARGB;
    auto* result = new Bitmap(cx, cy, format);
    BitmapData data{};
    Rect all(0, 0, cx, cy);
    if (!result || result->GetLastStatus() != Ok || result->LockBits(&all, ImageLockModeWrite, format, &data) != Ok) {
        delete result;
        if (copy)
            DeleteObject(copy);
        return nullptr;
    }
    // 4. Rows of a section are 4-byte multiples at 32 bits.
    const size_t rowBytes = static_cast<size_t>(cx) * 4;
    auto* dst = static_cast<BYTE*>(data.Scan0);
    if (topDown && data.Stride == static_cast<INT>(rowBytes)) {
        std::memcpy(dst, bits, rowBytes * static_cast<size_t>(cy));
    } else {
        for (int y = 0; y < cy; ++y) {
            const int stored = topDown ? y : cy - 1 - y;
            std::memcpy(dst + static_cast<std::ptrdiff_t>(data.Stride) * y, bits + rowBytes * static_cast<size_t>(stored), rowBytes);
        }
    }
    result->UnlockBits(&data);
    if (copy)
        DeleteObject(copy);
    return result;
}

Bitmap* VIZOGdiPlusBitmapFromHICON(HICON icon)
{
    if (!icon)
        return nullptr;
    return Bitmap::FromHICON(icon);
}

void VIZOGdiPlusDeleteFont(Font* font)
{
    delete font;
}

void VIZOGdiPlusDeleteGraphics(Graphics* graphics)
{
    delete graphics;
}

void VIZOGdiPlusDeletePath(GraphicsPath* path)
{
    delete path;
}

void VIZOGdiPlusDeleteBitmap(Bitmap* bitmap)
{
    delete bitmap;
}

void VIZOGdiPlusDeleteImageAttributes(ImageAttributes* attributes)
{
    delete attributes;
}

void VIZOGdiPlusDeleteMatrix(Matrix* matrix)
{
    delete matrix;
}

void VIZOGdiPlusDeletePen(Pen* pen)
{
    delete pen;
}

void VIZOGdiPlusDeleteRegion(Region* region)
{
    delete region;
}

void VIZOGdiPlusDeleteStringFormat(StringFormat* format)
{
    delete format;
}

void VIZOGdiPlusDeleteFloatArray(REAL* values)
{
    delete[] values;
}
