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
    m_bCoalesced = true;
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
    // Most additions touch nothing (the bands of a shape come one by one):
    // those need no cutting.
    if (!Intersects(rc)) {
        m_rects.push_back(rc);
        return;
    }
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

namespace {

// b continues a downwards or to the right with the same span.
bool Continues(const RECT& a, const RECT& b)
{
    return (a.left == b.left && a.right == b.right && a.bottom == b.top) ||
           (a.top == b.top && a.bottom == b.bottom && a.right == b.left);
}

} // namespace

void CRegion::Coalesce()
{
    std::vector<size_t> all(m_rects.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    CoalesceCandidates(all);
}

// Always merges the first rectangle (in list order) that has a partner with
// its first partner, then looks again. Only the candidates can have a
// partner; after a merge, only the grown rectangle and those that it now
// continues can gain one, so they become candidates again. The result is
// that of rescanning the whole list after every merge, without the
// quadratic rescans.
void CRegion::CoalesceCandidates(const std::vector<size_t>& candidates)
{
    std::set<size_t> open(candidates.begin(), candidates.end());
    while (!open.empty()) {
        size_t i = *open.begin();
        size_t j = 0;
        while (j < m_rects.size() && (j == i || !Continues(m_rects[i], m_rects[j])))
            ++j;
        if (j == m_rects.size()) {
            open.erase(open.begin());
            continue;
        }
        RECT& a = m_rects[i];
        a.right = std::max(a.right, m_rects[j].right);
        a.bottom = std::max(a.bottom, m_rects[j].bottom);
        m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(j));
        std::set<size_t> next;
        for (size_t k : open)
            if (k != j)
                next.insert(k > j ? k - 1 : k);
        if (j < i)
            --i;
        next.insert(i);
        for (size_t k = 0; k < m_rects.size(); ++k)
            if (k != i && Continues(m_rects[k], m_rects[i]))
                next.insert(k);
        open.swap(next);
    }
    m_bCoalesced = true;
}

void CRegion::Union(const RECT& rc)
{
    if (IsRectEmpty(rc))
        return;
    const size_t first = m_rects.size();
    AddDisjoint(rc);
    if (!m_bCoalesced) {
        Coalesce();
        return;
    }
    // A coalesced list grown by the new pieces: only they and the rectangles
    // that they continue can merge. Merging them all again made a shape of n
    // bands cost n^3.
    std::vector<size_t> candidates;
    for (size_t p = first; p < m_rects.size(); ++p)
        candidates.push_back(p);
    for (size_t k = 0; k < first; ++k)
        for (size_t p = first; p < m_rects.size(); ++p)
            if (Continues(m_rects[k], m_rects[p])) {
                candidates.push_back(k);
                break;
            }
    CoalesceCandidates(candidates);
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
    std::vector<size_t> pieces; // where rectangles were cut
    for (const RECT& r : m_rects) {
        if (CRegion::IsRectEmpty(IntersectRects(r, rc))) {
            out.push_back(r);
            continue;
        }
        const size_t first = out.size();
        SubtractRect(r, rc, out);
        for (size_t k = first; k < out.size(); ++k)
            pieces.push_back(k);
    }
    m_rects.swap(out);
    if (!m_bCoalesced) {
        Coalesce();
        return;
    }
    // A coalesced list cut by rc: only the pieces and the rectangles that
    // they continue can merge.
    std::vector<size_t> candidates = pieces;
    for (size_t k = 0; k < m_rects.size(); ++k)
        for (size_t p : pieces)
            if (k != p && Continues(m_rects[k], m_rects[p])) {
                candidates.push_back(k);
                break;
            }
    CoalesceCandidates(candidates);
}

void CRegion::Subtract(const CRegion& other)
{
    for (const RECT& r : other.m_rects)
        Subtract(r);
}

void CRegion::Intersect(const RECT& rc)
{
    std::vector<RECT> out;
    bool clipped = false;
    for (const RECT& r : m_rects) {
        RECT i = IntersectRects(r, rc);
        clipped = clipped || i.left != r.left || i.top != r.top || i.right != r.right || i.bottom != r.bottom;
        if (!IsRectEmpty(i))
            out.push_back(i);
    }
    m_rects.swap(out);
    // Clipped rectangles may now continue one another.
    if (clipped)
        m_bCoalesced = false;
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

// Never destroyed: objects of static lifetime (image lists, caches) may
// delete their regions while the program exits, after any table made on
// first use would be gone.
std::mutex& RegionLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

std::set<CRegion*>& LiveRegions()
{
    static auto* regions = new std::set<CRegion*>;
    return *regions;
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
