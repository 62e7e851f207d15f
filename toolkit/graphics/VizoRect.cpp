/*
 * Orders edges, merges and intersects rectangles of doubles in place, and converts them to integer
 * RECTs. Union treats the all-zero rectangle as "nothing yet", and a failed intersection leaves
 * exactly that value, so its result can be passed on to Union without widening anything.
 */
#include "VizoRect.h"
#include "VizoDrawingHelpers.h"

#include <algorithm>
#include <cmath>
#include <utility>

void CVizoRect::Normalize() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
}

void CVizoRect::Union(const CVizoRect& other) {
    if (other.IsRectNull()) return;
    if (IsRectNull()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

void CVizoRect::IntersectRect(const CVizoRect& a, const CVizoRect& b) {
    *this = a;
    IntersectWith(b);
}

BOOL CVizoRect::IntersectWith(const CVizoRect& other) {
    // A NaN edge on either side overlaps nothing.
    for (double v : {left, right, top, bottom, other.left, other.right, other.top, other.bottom})
        if (std::isnan(v)) {
            SetRectEmpty();
            return FALSE;
        }
    left = std::max(left, other.left);
    top = std::max(top, other.top);
    right = std::min(right, other.right);
    bottom = std::min(bottom, other.bottom);
    // Touching edges count as no overlap: 0 to 10 against 10 to 20 gives left 10 and right 10,
    // which is emptied.
    if (!(left < right) || !(top < bottom)) {
        SetRectEmpty();
        return FALSE;
    }
    return TRUE;
}

CVizoRect::operator RECT() const {
    return RECT{VIZOTruncInt(left), VIZOTruncInt(top), VIZOTruncInt(right), VIZOTruncInt(bottom)};
}
