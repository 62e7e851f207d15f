// A region as a list of disjoint rectangles: update regions, clip regions of
// window device contexts, and the shapes of windows. The drawing layer can
// carry it behind its region handles (HRGN) and extend it.
#pragma once

#include "WinTypes.h"

#include <vector>

class CRegion {
public:
    CRegion() = default;
    explicit CRegion(const RECT& rc) { SetRect(rc); }

    void SetEmpty()
    {
        m_rects.clear();
        m_bCoalesced = true;
    }
    void SetRect(const RECT& rc);
    bool IsEmpty() const { return m_rects.empty(); }
    // The smallest rectangle holding the region ({0,0,0,0} when empty).
    RECT GetBox() const;
    bool Contains(int x, int y) const;
    bool Intersects(const RECT& rc) const;
    const std::vector<RECT>& Rects() const { return m_rects; }

    void Union(const RECT& rc);
    void Union(const CRegion& other);
    void Subtract(const RECT& rc);
    void Subtract(const CRegion& other);
    void Intersect(const RECT& rc);
    void Intersect(const CRegion& other);
    void Offset(int dx, int dy);

    bool operator==(const CRegion& other) const; // same covered pixels
    // Covered pixel count (for tests and equality).
    long long Area() const;

    static bool IsRectEmpty(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }
    static RECT IntersectRects(const RECT& a, const RECT& b);

private:
    // Adds rectangles of `rc` not yet covered.
    void AddDisjoint(const RECT& rc);
    // Merges vertically adjacent rectangles of equal width to keep lists short.
    void Coalesce();
    // The same, when only the rectangles at these indexes can have a partner.
    void CoalesceCandidates(const std::vector<size_t>& candidates);

    std::vector<RECT> m_rects;
    // No two rectangles of the list merge (Coalesce would change nothing).
    bool m_bCoalesced = true;
};

// Region handles: the window system takes and hands out regions as HRGN
// (SetWindowRgn, GetUpdateRgn, ScrollWindowEx). The drawing layer builds its
// region calls (CreateRectRgn, CombineRgn, DeleteObject ...) on these.
HRGN PlatformCreateRegionHandle(const CRegion& region);
CRegion* PlatformRegionFromHandle(HRGN hRgn); // null for anything else
bool PlatformDeleteRegionHandle(HRGN hRgn);
