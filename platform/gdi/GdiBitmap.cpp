#include "GdiBitmap.h"
#include "GdiPalette.h"

#include <cstdlib>
#include <cstring>
#include <limits>

COLORREF PIXEL_SURFACE::Resolve(COLORREF c) const
{
    return GdiResolvePaletteColor(hdcPalette, c);
}

std::uint32_t PIXEL_SURFACE::FromColor(COLORREF c) const
{
    c = Resolve(c);
    if (bpp <= 8)
        return static_cast<std::uint32_t>(NearestColorIndex(pColors, nColors, c));
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

std::uint32_t PIXEL_SURFACE::ToRgb(std::uint32_t v) const
{
    if (bpp <= 8) {
        if (!pColors || static_cast<int>(v) >= nColors)
            return 0;
        const RGBQUAD& q = pColors[v];
        return (static_cast<std::uint32_t>(q.rgbRed) << 16) | (static_cast<std::uint32_t>(q.rgbGreen) << 8) | q.rgbBlue;
    }
    return v & 0x00FFFFFFu;
}

int DibStride(int cx, int bpp)
{
    return ((cx * bpp + 31) / 32) * 4;
}

std::vector<RGBQUAD> DefaultPalette(int bpp)
{
    std::vector<RGBQUAD> p;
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
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    add(r * 51, g * 51, b * 51);
        for (int i = 0; i < 40; ++i) {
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
        const long dr = colors[i].rgbRed - GetRValue(c), dg = colors[i].rgbGreen - GetGValue(c), db = colors[i].rgbBlue - GetBValue(c);
        const long d = dr * dr + dg * dg + db * db;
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
    std::free(m_pBits);
}

bool CGdiBitmap::Create(int cx, int cy, int bpp, bool bDib, bool bTopDown)
{
    if (cx <= 0 || cy <= 0 || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
        return false;
    // Bound the size so stride * height stays far inside size_t and memory.
    if (cx > 65536 || cy > 65536 || static_cast<long long>(cx) * cy > (1ll << 28))
        return false;
    m_cx = cx;
    m_cy = cy;
    m_bpp = bpp;
    m_bDib = bDib;
    m_bTopDown = bTopDown;
    m_stride = bDib ? DibStride(cx, bpp) : ((cx * bpp + 15) / 16) * 2;
    m_pBits = static_cast<BYTE*>(std::calloc(ImageSize(), 1));
    if (!m_pBits)
        return false;
    if (bpp <= 8)
        m_colors = DefaultPalette(bpp);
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
        s.pRow0 = m_pBits + static_cast<std::ptrdiff_t>(m_stride) * (m_cy - 1);
        s.stride = -static_cast<std::ptrdiff_t>(m_stride);
    }
    s.pColors = m_colors.empty() ? nullptr : m_colors.data();
    s.nColors = static_cast<int>(m_colors.size());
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
    bm.bmBits = m_bDib ? m_pBits : nullptr;
}
