#include "Region.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>

namespace {

// Pieces of `a` outside `b` (at most four).
void SubtractRect(const RECT& a, const RECT& b, std::vector<RECT>& out)
{
    RECT i = CRegion::IntersectRects(a, b);
    if (CRegion::IsRectEmpty(i)) {
        out.push_back(a);
        return;
    }
    if (a.top < i.top)
        out.push_back(RECT{a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom)
        out.push_back(RECT{a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left)
        out.push_back(RECT{a.left, i.top, i.left, i.bottom});
    if (i.right < a.right)
        out.push_back(RECT{i.right, i.top, a.right, i.bottom});
}

} // namespace

RECT CRegion::IntersectRects(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (IsRectEmpty(r))
        return RECT{0, 0, 0, 0};
    return r;
}

void CRegion::SetRect(const RECT& rc)
{
    m_rects.clear();
    if (!IsRectEmpty(rc))
        m_rects.push_back(rc);
}

RECT CRegion::GetBox() const
{
    if (m_rects.empty())
        return RECT{0, 0, 0, 0};
    RECT box = m_rects.front();
    for (const RECT& r : m_rects) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

bool CRegion::Contains(int x, int y) const
{
    for (const RECT& r : m_rects)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    return false;
}

bool CRegion::Intersects(const RECT& rc) const
{
    for (const RECT& r : m_rects)
        if (!IsRectEmpty(IntersectRects(r, rc)))
            return true;
    return false;
}

void CRegion::AddDisjoint(const RECT& rc)
{
    std::vector<RECT> pieces{rc};
    for (const RECT& existing : m_rects) {
        std::vector<RECT> next;
        for (const RECT& p : pieces)
            SubtractRect(p, existing, next);
        pieces.swap(next);
        if (pieces.empty())
            return;
    }
    m_rects.insert(m_rects.end(), pieces.begin(), pieces.end());
}

void CRegion::Coalesce()
{
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < m_rects.size() && !merged; ++i) {
            for (size_t j = 0; j < m_rects.size(); ++j) {
                if (i == j)
                    continue;
                RECT& a = m_rects[i];
                const RECT& b = m_rects[j];
                bool vertical = a.left == b.left && a.right == b.right && a.bottom == b.top;
                bool horizontal = a.top == b.top && a.bottom == b.bottom && a.right == b.left;
                if (vertical || horizontal) {
                    a.right = std::max(a.right, b.right);
                    a.bottom = std::max(a.bottom, b.bottom);
                    m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
}

void CRegion::Union(const RECT& rc)
{
    if (IsRectEmpty(rc))
        return;
    AddDisjoint(rc);
    Coalesce();
}

void CRegion::Union(const CRegion& other)
{
    for (const RECT& r : other.m_rects)
        AddDisjoint(r);
    Coalesce();
}

void CRegion::Subtract(const RECT& rc)
{
    if (IsRectEmpty(rc) || m_rects.empty())
        return;
    std::vector<RECT> out;
    for (const RECT& r : m_rects)
        SubtractRect(r, rc, out);
    m_rects.swap(out);
    Coalesce();
}

void CRegion::Subtract(const CRegion& other)
{
    for (const RECT& r : other.m_rects)
        Subtract(r);
}

void CRegion::Intersect(const RECT& rc)
{
    std::vector<RECT> out;
    for (const RECT& r : m_rects) {
        RECT i = IntersectRects(r, rc);
        if (!IsRectEmpty(i))
            out.push_back(i);
    }
    m_rects.swap(out);
}

void CRegion::Intersect(const CRegion& other)
{
    std::vector<RECT> out;
    for (const RECT& a : m_rects)
        for (const RECT& b : other.m_rects) {
            RECT i = IntersectRects(a, b);
            if (!IsRectEmpty(i))
                out.push_back(i); // pieces of disjoint lists stay disjoint
        }
    m_rects.swap(out);
    Coalesce();
}

void CRegion::Offset(int dx, int dy)
{
    for (RECT& r : m_rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

long long CRegion::Area() const
{
    long long a = 0;
    for (const RECT& r : m_rects)
        a += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    return a;
}

bool CRegion::operator==(const CRegion& other) const
{
    if (Area() != other.Area())
        return false;
    CRegion diff = *this;
    diff.Subtract(other);
    return diff.IsEmpty();
}

namespace {

std::mutex& RegionLock()
{
    static std::mutex lock;
    return lock;
}

std::set<CRegion*>& LiveRegions()
{
    static std::set<CRegion*> regions;
    return regions;
}

} // namespace

HRGN PlatformCreateRegionHandle(const CRegion& region)
{
    auto* r = new CRegion(region);
    std::lock_guard<std::mutex> g(RegionLock());
    LiveRegions().insert(r);
    return reinterpret_cast<HRGN>(r);
}

CRegion* PlatformRegionFromHandle(HRGN hRgn)
{
    auto* r = reinterpret_cast<CRegion*>(hRgn);
    std::lock_guard<std::mutex> g(RegionLock());
    return LiveRegions().count(r) ? r : nullptr;
}

bool PlatformDeleteRegionHandle(HRGN hRgn)
{
    auto* r = reinterpret_cast<CRegion*>(hRgn);
    {
        std::lock_guard<std::mutex> g(RegionLock());
        if (!LiveRegions().erase(r))
            return false;
    }
    delete r;
    return true;
}
