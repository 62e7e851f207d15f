// The pixels of one top-level window (non-client area included): 32-bit
// BGRA words, 0xAARRGGBB in native order, which is Cairo's ARGB32 layout on
// little-endian machines. Alpha is premultiplied when a layered window uses
// it; ordinary windows keep 0xFF.
#pragma once

#include "PixelMemory.h"
#include "WinTypes.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

class CBackBuffer {
public:
    CBackBuffer() = default;
    CBackBuffer(int cx, int cy) { Resize(cx, cy); }
    CBackBuffer(const CBackBuffer& o) { *this = o; }
    ~CBackBuffer() { PlatformFreePixels(m_pixels, m_capacity * sizeof(std::uint32_t)); }
    CBackBuffer& operator=(const CBackBuffer& o)
    {
        if (this != &o) {
            const size_t n = static_cast<size_t>(o.m_cx) * o.m_cy;
            if (n > m_capacity)
                Reallocate(n, 0);
            std::copy_n(o.m_pixels, n, m_pixels);
            m_cx = o.m_cx;
            m_cy = o.m_cy;
        }
        return *this;
    }
    CBackBuffer(CBackBuffer&& o) noexcept { Swap(o); }
    CBackBuffer& operator=(CBackBuffer&& o) noexcept
    {
        CBackBuffer gone;
        Swap(o);
        o.Swap(gone); // the source is left empty, never sized without pixels
        return *this;
    }

    // Keeps the overlapping top-left pixels; new pixels are opaque black.
    // Rows are moved in place within memory kept from earlier sizes: a window
    // sized step by step (a drag, a layout search) then costs one pass over
    // its pixels per step instead of a fresh allocation, fill and copy.
    void Resize(int cx, int cy, std::uint32_t fill = 0xFF000000u)
    {
        cx = std::max(cx, 0);
        cy = std::max(cy, 0);
        if (cx == m_cx && cy == m_cy)
            return;
        const size_t need = static_cast<size_t>(cx) * cy;
        const size_t have = static_cast<size_t>(m_cx) * m_cy;
        if (need > m_capacity)
            Reallocate(need + need / 8, have); // a little room for the next steps of a drag
        std::uint32_t* p = m_pixels;
        const int rows = std::min(cy, m_cy);
        const int keep = std::min(cx, m_cx);
        if (cx > m_cx) {
            // Rows spread out: move from the bottom so no row is overwritten before it is read.
            for (int y = rows - 1; y >= 0; --y) {
                std::copy_backward(p + static_cast<size_t>(y) * m_cx, p + static_cast<size_t>(y) * m_cx + keep,
                                   p + static_cast<size_t>(y) * cx + keep);
                std::fill(p + static_cast<size_t>(y) * cx + keep, p + static_cast<size_t>(y + 1) * cx, fill);
            }
        } else if (cx < m_cx) {
            for (int y = 1; y < rows; ++y)
                std::copy_n(p + static_cast<size_t>(y) * m_cx, keep, p + static_cast<size_t>(y) * cx);
        }
        std::fill(p + static_cast<size_t>(rows) * cx, p + need, fill);
        if (m_capacity > kKeepPixels && need < m_capacity / 4)
            Reallocate(need, need); // much smaller now: give the memory back
        m_cx = cx;
        m_cy = cy;
    }

    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    int StrideBytes() const { return m_cx * 4; }
    std::uint32_t* Bits() { return m_pixels; }
    const std::uint32_t* Bits() const { return m_pixels; }
    std::uint32_t* Row(int y) { return m_pixels + static_cast<size_t>(y) * m_cx; }
    const std::uint32_t* Row(int y) const { return m_pixels + static_cast<size_t>(y) * m_cx; }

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
    void Swap(CBackBuffer& o) noexcept
    {
        std::swap(m_cx, o.m_cx);
        std::swap(m_cy, o.m_cy);
        std::swap(m_pixels, o.m_pixels);
        std::swap(m_capacity, o.m_capacity);
    }

    // New memory is left unset: every pixel of it is written before it is
    // shown. It comes from the pixel pool, so a new window reuses pages an
    // earlier one touched.
    void Reallocate(size_t capacity, size_t keep)
    {
        size_t bytes = 0;
        auto* pixels = static_cast<std::uint32_t*>(PlatformAllocPixels(capacity * sizeof(std::uint32_t), &bytes));
        if (!pixels)
            throw std::bad_alloc();
        std::copy_n(m_pixels, keep, pixels);
        PlatformFreePixels(m_pixels, m_capacity * sizeof(std::uint32_t));
        m_pixels = pixels;
        m_capacity = bytes / sizeof(std::uint32_t);
    }

    // Up to this many pixels a smaller size never gives memory back.
    static constexpr size_t kKeepPixels = 1u << 20;
    int m_cx = 0;
    int m_cy = 0;
    std::uint32_t* m_pixels = nullptr;
    size_t m_capacity = 0;
};
