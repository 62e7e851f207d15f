// A growable array of points with an optional stored bounding rectangle.
#pragma once

#include "VizoPoint.h"
#include "VizoRect.h"

#include <vector>

class CVizoPointsArray : public std::vector<CVizoPoint> {
public:
    CVizoPointsArray() = default;
    // nGrowBy is a growth hint the vector does not need.
    CVizoPointsArray(int nSize, int /*nGrowBy*/) : std::vector<CVizoPoint>(nSize > 0 ? static_cast<size_t>(nSize) : 0) {}

    int GetSize() const { return static_cast<int>(size()); }
    void SetSize(int nSize, int /*nGrowBy*/ = -1) { resize(nSize > 0 ? static_cast<size_t>(nSize) : 0); }
    // Grows the array to hold index n; a negative index is ignored.
    void SetAtGrow(int n, const CVizoPoint& pt)
    {
        if (n < 0)
            return;
        if (n >= GetSize())
            resize(static_cast<size_t>(n) + 1);
        (*this)[static_cast<size_t>(n)] = pt;
    }
    int Add(const CVizoPoint& pt) { push_back(pt); return GetSize() - 1; }
    void RemoveAll() { clear(); }

    // The stored bounds when any is set, else the bounds of the points.
    CVizoRect GetBoundsRect() const;
    void StoreBoundsRect(const CVizoRect& rect) { m_rectBounds = rect; }
    // p' = (p - origin) * s + origin, per coordinate.
    void Scale(const CVizoPoint& origin, double sx, double sy, double sz = 1.0);
    // Moves every point, and the stored bounds, by (dx, dy).
    void Offset(double dx, double dy);

private:
    CVizoRect m_rectBounds;
};
