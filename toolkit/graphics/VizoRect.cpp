#include "VizoRect.h"
#include "VizoDrawingHelpers.h"

#include <algorithm>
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

CVizoRect::operator RECT() const {
    return RECT{VIZOTruncInt(left), VIZOTruncInt(top), VIZOTruncInt(right), VIZOTruncInt(bottom)};
}
