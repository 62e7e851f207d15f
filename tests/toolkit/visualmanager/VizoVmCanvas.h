// A 32-bit memory DC for drawing tests: pixels read back as COLORREF.
#pragma once

#include "VizoDrawManager.h"

#include "Bitmap.h"
#include "DC.h"

#include <cstdint>
#include <cstring>

// A new canvas' fill: no look paints this colour.
constexpr COLORREF kBack = RGB(1, 2, 3);

class CVmCanvas {
public:
    CVmCanvas(int cx, int cy, COLORREF clrFill = kBack) : m_cx(cx), m_cy(cy)
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_hBmp = CVizoDrawManager::CreateBitmap32(CSize(cx, cy), reinterpret_cast<void**>(&m_pBits));
        m_hOld = m_dc.SelectObject(m_hBmp);
        m_dc.FillSolidRect(CRect(0, 0, cx, cy), clrFill);
    }
    ~CVmCanvas()
    {
        m_dc.SelectObject(m_hOld);
        ::DeleteObject(m_hBmp);
    }
    CDC* DC() { return &m_dc; }
    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y) & 0xFFFFFF; }
    // Pixels equal to the other canvas'.
    bool SameAs(CVmCanvas& other)
    {
        for (int y = 0; y < m_cy; y++)
            for (int x = 0; x < m_cx; x++)
                if (At(x, y) != other.At(x, y))
                    return false;
        return true;
    }
    int Count(COLORREF clr)
    {
        int n = 0;
        for (int y = 0; y < m_cy; y++)
            for (int x = 0; x < m_cx; x++)
                n += At(x, y) == clr;
        return n;
    }

private:
    int m_cx, m_cy;
    CDC m_dc;
    HBITMAP m_hBmp = nullptr;
    HGDIOBJ m_hOld = nullptr;
    std::uint32_t* m_pBits = nullptr;
};
