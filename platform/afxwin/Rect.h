// CRect: a rectangle whose right and bottom edges are outside it, with the
// system's rules: empty when either extent is not positive, intersections of
// disjoint rectangles are (0,0,0,0), unions skip empty operands.
#pragma once

#include "Point.h"

#include <algorithm>
#include <cstdint>

// Adds no fields to RECT, so a CRect can be used wherever the system takes a RECT. Edges are
// stored as given and not put in order: until NormalizeRect is called, left may exceed right,
// Width may be negative, and the rectangle then counts as empty in the set operations. Functions
// taking an LPCRECT read through it without a test, so it must not be null.
class CRect : public RECT {
public:
    constexpr CRect() noexcept : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) noexcept : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& srcRect) noexcept : RECT(srcRect) {}
    constexpr CRect(LPCRECT lpSrcRect) noexcept : RECT(*lpSrcRect) {}
    // The far corner is the point plus the size: (10,20) with size (30,5) gives (10,20,40,25).
    constexpr CRect(POINT point, SIZE size) noexcept : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
    constexpr CRect(POINT topLeft, POINT bottomRight) noexcept
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}
    {
    }

    constexpr int Width() const noexcept { return right - left; }
    constexpr int Height() const noexcept { return bottom - top; }
    constexpr CSize Size() const noexcept { return CSize(Width(), Height()); }
    // The corners as points that alias the fields, so callers can assign them.
    CPoint& TopLeft() noexcept { return *reinterpret_cast<CPoint*>(&left); }
    // Relies on RECT storing right and bottom next to each other, in the order of a point's x and
    // y; TopLeft does the same with left and top.
    CPoint& BottomRight() noexcept { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const noexcept { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const noexcept { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division drops the fraction towards zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    constexpr CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }
    void SwapLeftRight() noexcept { std::swap(left, right); }

    // These conversions let a CRect be passed to system calls without taking its address.
    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }

    constexpr BOOL IsRectEmpty() const noexcept { return left >= right || top >= bottom; }
    // Stricter than IsRectEmpty: (5,5,5,9) is empty but not null.
    constexpr BOOL IsRectNull() const noexcept { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    constexpr BOOL PtInRect(POINT point) const noexcept
    {
        // Left and top belong to the rectangle, right and bottom do not, so rectangles that share
        // an edge never both claim a point. Edges in the wrong order contain no point.
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    constexpr void SetRect(int x1, int y1, int x2, int y2) noexcept { left = x1; top = y1; right = x2; bottom = y2; }
    constexpr void SetRect(POINT topLeft, POINT bottomRight) noexcept
    {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    constexpr void SetRectEmpty() noexcept { SetRect(0, 0, 0, 0); }
    constexpr void CopyRect(LPCRECT lpSrcRect) noexcept { *static_cast<RECT*>(this) = *lpSrcRect; }
    constexpr BOOL EqualRect(LPCRECT lpRect) const noexcept
    {
        return left == lpRect->left && top == lpRect->top && right == lpRect->right && bottom == lpRect->bottom;
    }

    // Each side moves outwards, so the width grows by twice x; negative values shrink the
    // rectangle.
    constexpr void InflateRect(int x, int y) noexcept { left -= x; top -= y; right += x; bottom += y; }
    constexpr void InflateRect(SIZE size) noexcept { InflateRect(size.cx, size.cy); }
    constexpr void InflateRect(LPCRECT lpRect) noexcept
    {
        // The argument is read as four margins, one for each side, and not as an area.
        left -= lpRect->left; top -= lpRect->top; right += lpRect->right; bottom += lpRect->bottom;
    }
    constexpr void InflateRect(int l, int t, int r, int b) noexcept { left -= l; top -= t; right += r; bottom += b; }
    constexpr void DeflateRect(int x, int y) noexcept { InflateRect(-x, -y); }
    constexpr void DeflateRect(SIZE size) noexcept { InflateRect(-size.cx, -size.cy); }
    constexpr void DeflateRect(LPCRECT lpRect) noexcept
    {
        left += lpRect->left; top += lpRect->top; right -= lpRect->right; bottom -= lpRect->bottom;
    }
    constexpr void DeflateRect(int l, int t, int r, int b) noexcept { left += l; top += t; right -= r; bottom -= b; }

    constexpr void OffsetRect(int x, int y) noexcept { left += x; top += y; right += x; bottom += y; }
    constexpr void OffsetRect(SIZE size) noexcept { OffsetRect(size.cx, size.cy); }
    constexpr void OffsetRect(POINT point) noexcept { OffsetRect(point.x, point.y); }
    constexpr void NormalizeRect() noexcept
    {
        // Each axis is put in order on its own: (10,2,4,8) becomes (4,2,10,8).
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    // The bottom must be set first because Height still needs the old top. For top 10 and bottom
    // 30, moving to 50 gives bottom 70, then top 50; the other order would lose the height.
    // MoveToX works the same way.
    constexpr void MoveToY(int y) noexcept { bottom = Height() + y; top = y; }
    constexpr void MoveToX(int x) noexcept { right = Width() + x; left = x; }
    constexpr void MoveToXY(int x, int y) noexcept { MoveToX(x); MoveToY(y); }
    constexpr void MoveToXY(POINT point) noexcept { MoveToXY(point.x, point.y); }

    // Answers whether the result is not empty; an empty result is (0,0,0,0).
    constexpr BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept
    {
        // Both operands are copied before anything is written, so this rectangle may itself be one
        // of them.
        const RECT a = *lpRect1, b = *lpRect2;
        // The inner edges win: (0,0,10,10) and (5,5,20,20) give (5,5,10,10). Rectangles that only
        // touch give equal edges, which counts as empty.
        const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom)};
        if (IsEmpty(a) || IsEmpty(b) || r.left >= r.right || r.top >= r.bottom) {
            SetRectEmpty();
            return FALSE;
        }
        *static_cast<RECT*>(this) = r;
        return TRUE;
    }
    // The smallest rectangle holding both; empty operands do not count.
    constexpr BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept
    {
        // Copied first, as in IntersectRect, since the result may overwrite an operand.
        const RECT a = *lpRect1, b = *lpRect2;
        if (IsEmpty(a) && IsEmpty(b)) {
            SetRectEmpty();
            return FALSE;
        }
        // An empty operand must be skipped, because its coordinates would still stretch the
        // result: (0,0,0,0) with (10,10,20,20) would give (0,0,20,20).
        if (IsEmpty(a))
            *static_cast<RECT*>(this) = b;
        else if (IsEmpty(b))
            *static_cast<RECT*>(this) = a;
        else
            *static_cast<RECT*>(this) = RECT{std::min(a.left, b.left), std::min(a.top, b.top),
                                             std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
        return TRUE;
    }
    // Removes lpRectSrc2 from lpRectSrc1 only when what is left is a rectangle
    // (the second covers one whole side); otherwise the first is kept.
    constexpr BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) noexcept
    {
        // The work is done on a copy, and this rectangle is written only at the end, so it may
        // also be a source.
        RECT r = *lpRectSrc1;
        if (IsEmpty(r)) {
            SetRectEmpty();
            return FALSE;
        }
        // The overlap, and not the second rectangle, is what gets removed, so parts of the second
        // that lie outside the first have no effect.
        CRect cut;
        if (cut.IntersectRect(lpRectSrc1, lpRectSrc2)) {
            // The overlap spans the full width, so a strip can come off the top or bottom:
            // (0,0,10,10) less (0,0,10,4) leaves (0,4,10,10). A band across the middle, such as
            // (0,3,10,6), would leave two pieces, so nothing is cut.
            if (cut.left <= r.left && cut.right >= r.right) {
                if (cut.top <= r.top)
                    r.top = cut.bottom;
                else if (cut.bottom >= r.bottom)
                    r.bottom = cut.top;
            } else if (cut.top <= r.top && cut.bottom >= r.bottom) {
                // The same for a full-height overlap at the left or right side. An overlap that
                // covers only a corner reaches neither branch.
                if (cut.left <= r.left)
                    r.left = cut.right;
                else if (cut.right >= r.right)
                    r.right = cut.left;
            }
        }
        *static_cast<RECT*>(this) = r;
        // When the second covers the first completely, top has moved down to bottom, and the
        // result becomes (0,0,0,0) with FALSE.
        if (IsEmpty(r)) {
            SetRectEmpty();
            return FALSE;
        }
        return TRUE;
    }

    constexpr CRect& operator=(const RECT& srcRect) noexcept { CopyRect(&srcRect); return *this; }
    constexpr BOOL operator==(const RECT& rect) const noexcept { return EqualRect(&rect); }
    constexpr BOOL operator!=(const RECT& rect) const noexcept { return !EqualRect(&rect); }
    // Same-class forms: see CPoint.
    constexpr BOOL operator==(const CRect& rect) const noexcept { return EqualRect(&rect); }
    constexpr BOOL operator!=(const CRect& rect) const noexcept { return !EqualRect(&rect); }
    constexpr void operator+=(POINT point) noexcept { OffsetRect(point); }
    constexpr void operator+=(SIZE size) noexcept { OffsetRect(size); }
    // Adding a point or size moves the rectangle, but adding a rectangle pointer pushes the four
    // sides outwards by its fields. The minus forms are the reverse of each.
    constexpr void operator+=(LPCRECT lpRect) noexcept { InflateRect(lpRect); }
    constexpr void operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
    constexpr void operator-=(SIZE size) noexcept { OffsetRect(-size.cx, -size.cy); }
    constexpr void operator-=(LPCRECT lpRect) noexcept { DeflateRect(lpRect); }
    constexpr void operator&=(const RECT& rect) noexcept { const CRect a(*this); IntersectRect(&a, &rect); }
    constexpr void operator|=(const RECT& rect) noexcept { const CRect a(*this); UnionRect(&a, &rect); }

    constexpr CRect operator+(POINT pt) const noexcept { CRect r(*this); r.OffsetRect(pt); return r; }
    constexpr CRect operator-(POINT pt) const noexcept { CRect r(*this); r.OffsetRect(-pt.x, -pt.y); return r; }
    constexpr CRect operator+(SIZE size) const noexcept { CRect r(*this); r.OffsetRect(size); return r; }
    constexpr CRect operator-(SIZE size) const noexcept { CRect r(*this); r.OffsetRect(-size.cx, -size.cy); return r; }
    constexpr CRect operator+(LPCRECT lpRect) const noexcept { CRect r(*this); r.InflateRect(lpRect); return r; }
    constexpr CRect operator-(LPCRECT lpRect) const noexcept { CRect r(*this); r.DeflateRect(lpRect); return r; }
    // Disjoint operands give (0,0,0,0); test the result with IsRectEmpty, as the BOOL is dropped
    // here.
    constexpr CRect operator&(const RECT& rect2) const noexcept { CRect r; r.IntersectRect(this, &rect2); return r; }
    constexpr CRect operator|(const RECT& rect2) const noexcept { CRect r; r.UnionRect(this, &rect2); return r; }

    // Scales every coordinate by nMultiplier / nDivisor, rounded half away
    // from zero (the system's MulDiv); a zero divisor leaves -1s.
    CRect MulDiv(int nMultiplier, int nDivisor) const noexcept
    {
        // Each edge is rounded on its own, so the new width can differ from the scaled old width:
        // edges 1 and 2 times 1/2 both become 1, leaving width 0.
        return CRect(Scale(left, nMultiplier, nDivisor), Scale(top, nMultiplier, nDivisor),
                     Scale(right, nMultiplier, nDivisor), Scale(bottom, nMultiplier, nDivisor));
    }

private:
    static constexpr bool IsEmpty(const RECT& r) noexcept { return r.left >= r.right || r.top >= r.bottom; }
    static int Scale(int n, int mul, int div) noexcept
    {
        if (div == 0)
            return -1;
        // The product of two ints can exceed an int, so it is formed in 64 bits.
        const std::int64_t p = static_cast<std::int64_t>(n) * mul;
        const std::int64_t ap = p < 0 ? -p : p;
        // Widened before the sign is changed, because the lowest int has no positive counterpart
        // in 32 bits.
        const std::int64_t ad = div < 0 ? -static_cast<std::int64_t>(div) : div;
        // Adding half the divisor to the magnitude rounds to nearest, and the sign is put back
        // afterwards. 7 times 3 over 2 is (21 + 1) / 2 = 11, and -7 gives -11.
        const std::int64_t r = (ap + ad / 2) / ad;
        const std::int64_t q = ((p < 0) != (div < 0)) ? -r : r;
        return static_cast<int>(q);
    }
};

inline CPoint CSize::operator+(POINT point) const noexcept { return CPoint(cx + point.x, cy + point.y); }
inline CPoint CSize::operator-(POINT point) const noexcept { return CPoint(cx - point.x, cy - point.y); }
// Defined here because the bodies need the complete CRect. The rectangle is copied and the
// caller's one is left unchanged.
inline CRect CSize::operator+(const RECT* lpRect) const noexcept { return CRect(lpRect) + *this; }
// The operands are not taken in written order: size minus rectangle gives the rectangle moved back
// by the size.
inline CRect CSize::operator-(const RECT* lpRect) const noexcept { return CRect(lpRect) - *this; }
inline CRect CPoint::operator+(const RECT* lpRect) const noexcept { return CRect(lpRect) + *this; }
inline CRect CPoint::operator-(const RECT* lpRect) const noexcept { return CRect(lpRect) - *this; }
