// Internal to the draw manager, the alpha DC and the renderers: a 32-bit
// bottom-up work bitmap selected into its own memory DC, and a sparse pixel
// canvas the primitives plot into before one blend.
#pragma once

#include "WinGdi.h"
#include "WinTypes.h"

#include <vector>

namespace vizo_draw {

// A COLORREF (red low) as a work-bitmap pixel (blue low), with the given alpha.
inline DWORD ToPixel(COLORREF c, BYTE alpha = 255)
{
    return (static_cast<DWORD>(alpha) << 24) | (static_cast<DWORD>(GetRValue(c)) << 16) |
           (static_cast<DWORD>(GetGValue(c)) << 8) | GetBValue(c);
}
inline COLORREF ToColor(DWORD px)
{
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}
// The colour at coverage k (0..1), premultiplied.
inline DWORD Premultiplied(COLORREF c, double k)
{
    const auto ch = [k](int v) { return static_cast<DWORD>(static_cast<int>(v * k)); };
    return (static_cast<DWORD>(static_cast<int>(k * 255)) << 24) | (ch(GetRValue(c)) << 16) |
           (ch(GetGValue(c)) << 8) | ch(GetBValue(c));
}

class CWorkBitmap {
public:
    // A compatible memory DC holding a cx x cy 32-bit bottom-up DIB section.
    CWorkBitmap(HDC compatible, int cx, int cy);
    ~CWorkBitmap();
    CWorkBitmap(const CWorkBitmap&) = delete;
    CWorkBitmap& operator=(const CWorkBitmap&) = delete;

    bool Ok() const { return m_bits != nullptr; }
    HDC Dc() const { return m_hdc; }
    HBITMAP Bitmap() const { return m_hbm; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    DWORD* Bits() const { return m_bits; }
    // Pixel (x, y) counted from the top.
    DWORD& At(int x, int y) { return m_bits[static_cast<size_t>(m_cy - 1 - y) * m_cx + x]; }
    void Fill(DWORD px);
    void CopyFrom(HDC src, int x, int y) { ::BitBlt(m_hdc, 0, 0, m_cx, m_cy, src, x, y, SRCCOPY); }
    void CopyTo(HDC dst, int x, int y) { ::BitBlt(dst, x, y, m_cx, m_cy, m_hdc, 0, 0, SRCCOPY); }

private:
    HDC m_hdc = nullptr;
    HBITMAP m_hbm = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
    int m_cx = 0;
    int m_cy = 0;
};

// Pixels of a primitive inside a fixed box, transparent (0) where unset.
class CPixelCanvas {
public:
    CPixelCanvas(int x0, int y0, int cx, int cy)
        : m_x0(x0), m_y0(y0), m_cx(cx > 0 ? cx : 0), m_cy(cy > 0 ? cy : 0),
          m_px(static_cast<size_t>(m_cx) * m_cy, 0)
    {
    }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    // In canvas coordinates; outside the box is ignored.
    void Set(int x, int y, DWORD px)
    {
        if (x >= 0 && y >= 0 && x < m_cx && y < m_cy)
            m_px[static_cast<size_t>(y) * m_cx + x] = px;
    }
    DWORD Get(int x, int y) const
    {
        return (x >= 0 && y >= 0 && x < m_cx && y < m_cy) ? m_px[static_cast<size_t>(y) * m_cx + x] : 0;
    }
    // Blends (alpha 255 constant) or copies the box onto the target at its origin.
    bool Blend(HDC target) const { return Put(target, false); }
    bool Copy(HDC target) const { return Put(target, true); }

private:
    bool Put(HDC target, bool copy) const;
    int m_x0, m_y0, m_cx, m_cy;
    std::vector<DWORD> m_px;
};

}  // namespace vizo_draw
