// A rectangle of doubles. The fields are stored left, right, top, bottom (the
// stored layout other code relies on); read and write them by name only.
#pragma once

#include "VizoPoint.h"
#include "VizoSize.h"
#include "WinTypes.h"

class CVizoRect {
public:
    CVizoRect() = default;
    // Arguments in the usual GDI order, whatever the storage order.
    CVizoRect(double l, double t, double r, double b) : left(l), right(r), top(t), bottom(b) {}
    CVizoRect(const CVizoPoint& topLeft, const CVizoSize& size)
        : left(topLeft.x), right(topLeft.x + size.cx), top(topLeft.y), bottom(topLeft.y + size.cy) {}
    explicit CVizoRect(const RECT& rect) : left(rect.left), right(rect.right), top(rect.top), bottom(rect.bottom) {}

    double Left() const { return left; }
    double Right() const { return right; }
    double Top() const { return top; }
    double Bottom() const { return bottom; }
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    CVizoSize Size() const { return CVizoSize(Width(), Height()); }
    CVizoPoint TopLeft() const { return CVizoPoint(left, top); }
    CVizoPoint BottomRight() const { return CVizoPoint(right, bottom); }
    CVizoPoint CenterPoint() const { return CVizoPoint((left + right) / 2, (top + bottom) / 2); }
    void SetRect(double l, double t, double r, double b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { left = right = top = bottom = 0; }

    bool operator==(const CVizoRect& other) const {
        return left == other.left && right == other.right && top == other.top && bottom == other.bottom;
    }
    bool operator!=(const CVizoRect& other) const { return !(*this == other); }
    BOOL IsRectEmpty() const { return left == right || top == bottom; }
    BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    // Edges included.
    BOOL PtInRect(const CVizoPoint& pt) const { return left <= pt.x && pt.x <= right && top <= pt.y && pt.y <= bottom; }
    void Normalize();
    void Union(const CVizoRect& other);
    // The overlap of the two; all zero when they do not overlap.
    void IntersectRect(const CVizoRect& a, const CVizoRect& b);
    // In place; TRUE when the overlap is not empty.
    BOOL IntersectWith(const CVizoRect& other);

    // Each field truncated toward zero.
    operator RECT() const;

    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};
