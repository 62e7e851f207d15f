// Bitmaps and icons from image bytes: PNG through libpng and packed DIBs as
// resources store them. Everything read is checked against its length.
#include "GdiDeviceContext.h"
#include "GdiIcon.h"

#include <png.h>

#include <cstring>

HBITMAP PlatformCreateBitmapFromPng(const void* data, size_t size)
{
    if (!data || size < 8)
        return nullptr;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return nullptr;
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_BGRA;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = static_cast<LONG>(image.width);
    bmi.bmiHeader.biHeight = -static_cast<LONG>(image.height);
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bm) {
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, bits, 0, nullptr)) {
        DeleteObject(bm);
        return nullptr;
    }
    return bm;
}

namespace {

#pragma pack(push, 1)
struct FILE_HEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)

} // namespace

HBITMAP PlatformCreateBitmapFromPackedDib(const void* data, size_t size)
{
    const auto* p = static_cast<const BYTE*>(data);
    if (!p || size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    size_t bitsOffset = 0;
    if (size >= sizeof(FILE_HEADER) && p[0] == 'B' && p[1] == 'M') {
        FILE_HEADER fh;
        std::memcpy(&fh, p, sizeof(fh));
        p += sizeof(FILE_HEADER);
        size -= sizeof(FILE_HEADER);
        if (fh.bfOffBits < sizeof(FILE_HEADER))
            return nullptr;
        bitsOffset = fh.bfOffBits - sizeof(FILE_HEADER);
    }
    BITMAPINFOHEADER h;
    if (size < sizeof(h))
        return nullptr;
    std::memcpy(&h, p, sizeof(h));
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > size || h.biPlanes != 1 || h.biWidth <= 0 || h.biWidth > 16384 || h.biHeight == 0 ||
        h.biHeight > 16384 || h.biHeight < -16384)
        return nullptr;
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && h.biBitCount == 32))
        return nullptr;
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return nullptr;
    const size_t colors = bpp <= 8 ? (h.biClrUsed && h.biClrUsed <= (1u << bpp) ? h.biClrUsed : (1u << bpp)) : 0;
    const size_t masks = h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
    const size_t headerBytes = h.biSize + masks + colors * sizeof(RGBQUAD);
    if (headerBytes > size)
        return nullptr;
    if (bitsOffset == 0)
        bitsOffset = headerBytes;
    const int cy = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const size_t stride = static_cast<size_t>(DibStride(h.biWidth, bpp));
    if (bitsOffset > size || stride * static_cast<size_t>(cy) > size - bitsOffset)
        return nullptr;
    // A header with the colour table right after it, as CreateDIBSection reads it.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD));
    BITMAPINFOHEADER hh = h;
    hh.biSize = sizeof(BITMAPINFOHEADER);
    hh.biCompression = BI_RGB;
    hh.biClrUsed = static_cast<DWORD>(colors);
    std::memcpy(info.data(), &hh, sizeof(hh));
    if (colors)
        std::memcpy(info.data() + sizeof(hh), p + h.biSize + masks, colors * sizeof(RGBQUAD));
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bm)
        return nullptr;
    std::memcpy(bits, p + bitsOffset, stride * static_cast<size_t>(cy));
    return bm;
}

HICON PlatformCreateIconFromBitmap(HBITMAP color)
{
    auto* bm = GdiLookupAs<CGdiBitmap>(color, GdiKind::Bitmap);
    if (!bm)
        return nullptr;
    const PIXEL_SURFACE s = bm->Surface();
    auto icon = std::make_unique<CGdiIcon>();
    icon->m_cx = bm->m_cx;
    icon->m_cy = bm->m_cy;
    // Without any alpha (drawn by GDI calls, which clear it) the bitmap is opaque.
    bool anyAlpha = false;
    if (s.bpp == 32)
        for (int y = 0; y < bm->m_cy && !anyAlpha; ++y)
            for (int x = 0; x < bm->m_cx && !anyAlpha; ++x)
                anyAlpha = (s.Get(x, y) >> 24) != 0;
    icon->m_bAlpha = anyAlpha;
    for (int y = 0; y < bm->m_cy; ++y)
        for (int x = 0; x < bm->m_cx; ++x) {
            const std::uint32_t v = anyAlpha ? s.Get(x, y) : (0xFF000000u | s.ToRgb(s.Get(x, y)));
            icon->m_color.push_back(v);
            icon->m_mask.push_back((v >> 24) == 0 ? 1 : 0);
        }
    CGdiIcon* p = icon.get();
    return p->Register(std::move(icon));
}
