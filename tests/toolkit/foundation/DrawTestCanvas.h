// A 32-bit top-down DIB section in a memory DC wrapped in a CDC, with pixel
// reads, for the drawing tests of the toolkit foundation.
#pragma once

#include "AfxWin.h"

#include <cstdint>
#include <string>
#include <vector>

// What a canvas holds where nothing was drawn (the default fill).
const COLORREF kCanvasWhite = RGB(255, 255, 255);

class CDrawTestCanvas {
public:
    CDrawTestCanvas(int cx, int cy, std::uint32_t fill = 0xFFFFFFFF) : m_cx(cx), m_cy(cy)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_hbm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<std::uint32_t*>(bits);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        m_old = SelectObject(m_dc.m_hDC, m_hbm);
        Fill(fill);
    }
    ~CDrawTestCanvas()
    {
        SelectObject(m_dc.m_hDC, m_old);
        DeleteDC(m_dc.Detach());
        DeleteObject(m_hbm);
    }
    CDrawTestCanvas(const CDrawTestCanvas&) = delete;
    CDrawTestCanvas& operator=(const CDrawTestCanvas&) = delete;

    CDC& Dc() { return m_dc; }
    HBITMAP Bitmap() const { return m_hbm; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    void Fill(std::uint32_t v)
    {
        for (int i = 0; i < m_cx * m_cy; ++i)
            m_bits[i] = v;
    }
    // 0xAARRGGBB of pixel (x, y) counted from the top.
    std::uint32_t& At(int x, int y) { return m_bits[y * m_cx + x]; }
    std::uint32_t At(int x, int y) const { return m_bits[y * m_cx + x]; }
    // Every pixel, row by row, made opaque: GDI leaves alpha 0 where it drew,
    // and references are stored opaque.
    std::vector<std::uint32_t> OpaquePixels() const
    {
        std::vector<std::uint32_t> pixels(m_bits, m_bits + static_cast<size_t>(m_cx) * m_cy);
        for (std::uint32_t& p : pixels)
            p |= 0xFF000000u;
        return pixels;
    }
    // The pixel as a COLORREF (alpha dropped).
    COLORREF Color(int x, int y)
    {
        const std::uint32_t p = At(x, y);
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Rows as text: '#' where the pixel differs from `background`, '.' elsewhere.
    std::string Picture(COLORREF background)
    {
        std::string s;
        for (int y = 0; y < m_cy; ++y) {
            for (int x = 0; x < m_cx; ++x)
                s += Color(x, y) == background ? '.' : '#';
            s += '\n';
        }
        return s;
    }
    int CountNot(COLORREF background)
    {
        int n = 0;
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x)
                n += Color(x, y) != background;
        return n;
    }

private:
    int m_cx;
    int m_cy;
    HBITMAP m_hbm = nullptr;
    HGDIOBJ m_old = nullptr;
    std::uint32_t* m_bits = nullptr;
    CDC m_dc;
};
