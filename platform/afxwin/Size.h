// CSize: an extent (cx, cy) with the arithmetic the drawing code relies on.
#pragma once

#include "WinTypes.h"

class CPoint;
class CRect;

class CSize : public SIZE {
public:
    constexpr CSize() noexcept : SIZE{0, 0} {}
    constexpr CSize(int initCX, int initCY) noexcept : SIZE{initCX, initCY} {}
    constexpr CSize(SIZE initSize) noexcept : SIZE(initSize) {}
    constexpr CSize(POINT initPt) noexcept : SIZE{initPt.x, initPt.y} {}
    // Low word is cx, high word cy, both signed.
    constexpr explicit CSize(DWORD dwSize) noexcept
        : SIZE{static_cast<SHORT>(dwSize & 0xFFFF), static_cast<SHORT>((dwSize >> 16) & 0xFFFF)}
    {
    }

    constexpr BOOL operator==(SIZE size) const noexcept { return cx == size.cx && cy == size.cy; }
    constexpr BOOL operator!=(SIZE size) const noexcept { return !(*this == size); }
    // Same-class forms: see CPoint.
    constexpr BOOL operator==(const CSize& size) const noexcept { return cx == size.cx && cy == size.cy; }
    constexpr BOOL operator!=(const CSize& size) const noexcept { return !(*this == size); }
    constexpr void operator+=(SIZE size) noexcept { cx += size.cx; cy += size.cy; }
    constexpr void operator-=(SIZE size) noexcept { cx -= size.cx; cy -= size.cy; }
    constexpr void SetSize(int CX, int CY) noexcept { cx = CX; cy = CY; }

    constexpr CSize operator+(SIZE size) const noexcept { return CSize(cx + size.cx, cy + size.cy); }
    constexpr CSize operator-(SIZE size) const noexcept { return CSize(cx - size.cx, cy - size.cy); }
    constexpr CSize operator-() const noexcept { return CSize(-cx, -cy); }
    // Mixed forms (a size moves a point or a rectangle) are in Rect.h.
    CPoint operator+(POINT point) const noexcept;
    CPoint operator-(POINT point) const noexcept;
    CRect operator+(const RECT* lpRect) const noexcept;
    CRect operator-(const RECT* lpRect) const noexcept;
};
