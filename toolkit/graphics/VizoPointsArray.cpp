/*
 * Finds the bounds of a point array, and scales or moves its points. Stored bounds take precedence
 * over computed ones.
 */
#include "VizoPointsArray.h"

#include <algorithm>

CVizoRect CVizoPointsArray::GetBoundsRect() const {
    if (!m_rectBounds.IsRectNull()) return m_rectBounds;
    if (empty()) return CVizoRect();
    // Starts at the first point, as zeros would pull the origin into the bounds.
    CVizoRect r(front().x, front().y, front().x, front().y);
    for (const CVizoPoint& p : *this) {
        r.left = std::min(r.left, p.x);
        r.right = std::max(r.right, p.x);
        r.top = std::min(r.top, p.y);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

void CVizoPointsArray::Scale(const CVizoPoint& origin, double sx, double sy, double sz) {
    for (CVizoPoint& p : *this) {
        // With origin 10 and factor 2, 13 becomes 16.
        p.x = (p.x - origin.x) * sx + origin.x;
        p.y = (p.y - origin.y) * sy + origin.y;
        p.z = (p.z - origin.z) * sz + origin.z;
    }
}

void CVizoPointsArray::Offset(double dx, double dy) {
    for (CVizoPoint& pt : *this) {
        pt.x += dx;
        pt.y += dy;
    }
    // Null bounds mean none are stored; shifting them would make them pass for stored ones.
    if (!m_rectBounds.IsRectNull()) {
        m_rectBounds.left += dx;
        m_rectBounds.right += dx;
        m_rectBounds.top += dy;
        m_rectBounds.bottom += dy;
    }
}
