// Walks the rows of a DIB section top row first, whatever the bitmap's row
// order, so pixel loops run straight on section memory.
#pragma once

#include "WinGdi.h"

class CVizoScanliner {
public:
    CVizoScanliner() = default;
    CVizoScanliner(HBITMAP hbm, POINT offset = {0, 0}) { Attach(hbm, offset); }

    // TRUE for a section of 8 or more bits per pixel with bits. The walked
    // rectangle is the bitmap intersected with the bitmap moved by `offset`.
    BOOL Attach(HBITMAP hbm, POINT offset = {0, 0});
    void Detach() { *this = CVizoScanliner(); }
    BOOL IsAttached() const { return m_pFirst != nullptr; }

    // The first (top) row of the walked rectangle at its left pixel; Next
    // steps one row down and answers null past the last.
    BYTE* Begin()
    {
        m_pCurrent = m_pFirst;
        m_nRow = 0;
        return m_pCurrent;
    }
    BYTE* Next()
    {
        if (!m_pCurrent || ++m_nRow >= m_nHeight)
            return m_pCurrent = nullptr;
        return m_pCurrent += m_nStep;
    }
    // Row i (0 = top) of the walked rectangle.
    BYTE* Row(int i) const { return m_pFirst + static_cast<std::ptrdiff_t>(i) * m_nStep; }

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetLeft() const { return m_nLeft; }
    int GetTop() const { return m_nTop; }
    int GetBytesPerPixel() const { return m_nBytesPerPixel; }
    int GetPitch() const { return m_nPitch; }
    int GetBitmapHeight() const { return m_nBitmapHeight; }

private:
    BYTE* m_pCurrent = nullptr;
    BYTE* m_pFirst = nullptr;
    BYTE* m_pLast = nullptr;
    int m_nPitch = 0; // row stride in bytes, padded to 4
    std::ptrdiff_t m_nStep = 0; // negative for bottom-up bitmaps
    int m_nBytesPerPixel = 0;
    int m_nLeft = 0, m_nTop = 0, m_nWidth = 0, m_nHeight = 0;
    int m_nBitmapHeight = 0;
    int m_nRow = 0;
};
