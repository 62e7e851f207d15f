// CPoint: a position (x, y) with the arithmetic the drawing code relies on.
#pragma once

#include "Size.h"

class CPoint : public POINT {
public:
    constexpr CPoint() noexcept : POINT{0, 0} {}
    constexpr CPoint(int initX, int initY) noexcept : POINT{initX, initY} {}
    constexpr CPoint(POINT initPt) noexcept : POINT(initPt) {}
    constexpr CPoint(SIZE initSize) noexcept : POINT{initSize.cx, initSize.cy} {}
    // From a message's lParam: low word x, high word y, both signed.
    constexpr explicit CPoint(LPARAM dwPoint) noexcept
        : POINT{static_cast<SHORT>(dwPoint & 0xFFFF), static_cast<SHORT>((dwPoint >> 16) & 0xFFFF)}
    {
    }

    constexpr void Offset(int xOffset, int yOffset) noexcept { x += xOffset; y += yOffset; }
    constexpr void Offset(POINT point) noexcept { Offset(point.x, point.y); }
    constexpr void Offset(SIZE size) noexcept { Offset(size.cx, size.cy); }
    constexpr void SetPoint(int X, int Y) noexcept { x = X; y = Y; }

    constexpr BOOL operator==(POINT point) const noexcept { return x == point.x && y == point.y; }
    constexpr BOOL operator!=(POINT point) const noexcept { return !(*this == point); }
    // Same-class forms: with only the POINT ones, C++20's reversed candidates
    // make `a == b` of two CPoints ambiguous.
    constexpr BOOL operator==(const CPoint& point) const noexcept { return x == point.x && y == point.y; }
    constexpr BOOL operator!=(const CPoint& point) const noexcept { return !(*this == point); }
    constexpr void operator+=(SIZE size) noexcept { Offset(size); }
    constexpr void operator-=(SIZE size) noexcept { Offset(-size.cx, -size.cy); }
    constexpr void operator+=(POINT point) noexcept { Offset(point); }
    constexpr void operator-=(POINT point) noexcept { Offset(-point.x, -point.y); }

    constexpr CPoint operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
    constexpr CPoint operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
    constexpr CPoint operator-() const noexcept { return CPoint(-x, -y); }
    constexpr CPoint operator+(POINT point) const noexcept { return CPoint(x + point.x, y + point.y); }
    // The difference of two points is a size.
    constexpr CSize operator-(POINT point) const noexcept { return CSize(x - point.x, y - point.y); }
    CRect operator+(const RECT* lpRect) const noexcept;
    CRect operator-(const RECT* lpRect) const noexcept;
};
