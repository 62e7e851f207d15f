// A 32-bit top-down DIB section in a memory DC, with pixel reads, for the
// drawing tests.
#pragma once

#include "WinGdi.h"

#include <cstdint>
#include <string>

// Owns a 32-bit DIB section and the memory DC it is selected into, and releases both on
// destruction; copying is disabled because two owners would free the same handles. Tests draw
// through Dc(), while reads go straight to the bitmap memory. At turns a position counted from the
// top into an index for either row order, and Rgb, Picture and Count all build on it.
class CTestCanvas {
public:
    CTestCanvas(int cx, int cy, std::uint32_t fill = 0x00FFFFFF, bool topDown = true) : m_cx(cx), m_cy(cy)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = topDown ? -cy : cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_hbm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<std::uint32_t*>(bits);
        m_bTopDown = topDown;
        m_hdc = CreateCompatibleDC(nullptr);
        m_old = SelectObject(m_hdc, m_hbm);
        Fill(fill);
    }
    ~CTestCanvas()
    {
        // The bitmap has to leave the DC before it can be deleted, so the original one is put back
        // first.
        SelectObject(m_hdc, m_old);
        DeleteDC(m_hdc);
        DeleteObject(m_hbm);
    }
    CTestCanvas(const CTestCanvas&) = delete;
    CTestCanvas& operator=(const CTestCanvas&) = delete;

    HDC Dc() const { return m_hdc; }
    HBITMAP Bitmap() const { return m_hbm; }
    std::uint32_t* Bits() const { return m_bits; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }

    void Fill(std::uint32_t v)
    {
        for (int i = 0; i < m_cx * m_cy; ++i)
            m_bits[i] = v;
    }
    // Pixel (x, y) counted from the top, whatever the memory order.
    std::uint32_t& At(int x, int y) { return m_bits[(m_bTopDown ? y : m_cy - 1 - y) * m_cx + x]; }
    // Drops the top byte, which holds no colour, so whatever drawing leaves there cannot upset a
    // comparison.
    std::uint32_t Rgb(int x, int y) { return At(x, y) & 0x00FFFFFFu; }

    // Rows as text: '#' where the pixel's colour is `ink`, '.' elsewhere.
    std::string Picture(std::uint32_t ink, int x0 = 0, int y0 = 0, int cx = -1, int cy = -1)
    {
        // A negative size means the rest of the canvas from the starting point.
        if (cx < 0)
            cx = m_cx - x0;
        if (cy < 0)
            cy = m_cy - y0;
        std::string s;
        for (int y = y0; y < y0 + cy; ++y) {
            for (int x = x0; x < x0 + cx; ++x)
                s += Rgb(x, y) == (ink & 0x00FFFFFFu) ? '#' : '.';
            s += '\n';
        }
        return s;
    }
    int Count(std::uint32_t rgb)
    {
        int n = 0;
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x)
                n += Rgb(x, y) == (rgb & 0x00FFFFFFu);
        return n;
    }

private:
    int m_cx;
    int m_cy;
    bool m_bTopDown = true;
    HBITMAP m_hbm = nullptr;
    HDC m_hdc = nullptr;
    HGDIOBJ m_old = nullptr;
    std::uint32_t* m_bits = nullptr;
};

// COLORREF 0x00BBGGRR as the 0x00RRGGBB a 32-bit pixel holds.
inline std::uint32_t Px(COLORREF c)
{
    // Red and blue change places: RGB(255, 0, 0) is 0x0000FF as a COLORREF and comes out as
    // 0xFF0000.
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}
