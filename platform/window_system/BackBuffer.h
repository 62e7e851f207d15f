// The pixels of one top-level window (non-client area included): 32-bit
// BGRA words, 0xAARRGGBB in native order, which is Cairo's ARGB32 layout on
// little-endian machines. Alpha is premultiplied when a layered window uses
// it; ordinary windows keep 0xFF.
#pragma once

#include "WinTypes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class CBackBuffer {
public:
    CBackBuffer() = default;
    CBackBuffer(int cx, int cy) { Resize(cx, cy); }

    // Keeps the overlapping top-left pixels; new pixels are opaque black.
    void Resize(int cx, int cy, std::uint32_t fill = 0xFF000000u)
    {
        cx = std::max(cx, 0);
        cy = std::max(cy, 0);
        if (cx == m_cx && cy == m_cy)
            return;
        std::vector<std::uint32_t> pixels(static_cast<size_t>(cx) * cy, fill);
        for (int y = 0; y < std::min(cy, m_cy); ++y)
            std::copy_n(&m_pixels[static_cast<size_t>(y) * m_cx], std::min(cx, m_cx), &pixels[static_cast<size_t>(y) * cx]);
        m_pixels.swap(pixels);
        m_cx = cx;
        m_cy = cy;
    }

    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    int StrideBytes() const { return m_cx * 4; }
    std::uint32_t* Bits() { return m_pixels.data(); }
    const std::uint32_t* Bits() const { return m_pixels.data(); }
    std::uint32_t* Row(int y) { return m_pixels.data() + static_cast<size_t>(y) * m_cx; }
    const std::uint32_t* Row(int y) const { return m_pixels.data() + static_cast<size_t>(y) * m_cx; }

    std::uint32_t GetPixel(int x, int y) const
    {
        return (x >= 0 && y >= 0 && x < m_cx && y < m_cy) ? Row(y)[x] : 0;
    }
    // Fills the rectangle clipped to the buffer.
    void Fill(const RECT& rc, std::uint32_t argb)
    {
        const int l = std::max<int>(rc.left, 0), r = std::min<int>(rc.right, m_cx);
        const int t = std::max<int>(rc.top, 0), b = std::min<int>(rc.bottom, m_cy);
        for (int y = t; y < b; ++y)
            std::fill(Row(y) + l, Row(y) + std::max(l, r), argb);
    }

    static std::uint32_t FromColorRef(COLORREF c)
    {
        return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
    }
    static COLORREF ToColorRef(std::uint32_t argb)
    {
        return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    }

private:
    int m_cx = 0;
    int m_cy = 0;
    std::vector<std::uint32_t> m_pixels;
};
