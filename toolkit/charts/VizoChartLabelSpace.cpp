// A label tries up to some hundreds of places, and in a dense chart nearly
// all are taken: each place looks only at the grid cells it covers, and the
// rectangle that covered the last place is tried first.

#include "VizoChartLabelSpace.h"

#include <cmath>
#include <numbers>

namespace vizo_chart_labels {

namespace {

long Cell(long v) { return v >= 0 ? v / 64 : (v - 63) / 64; }
long long Key(long x, long y) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned int>(y); }
long CellCount(const IRect& r) { return (Cell(r.r) - Cell(r.l) + 1) * (Cell(r.b) - Cell(r.t) + 1); }

constexpr long kBigRect = 1024;
constexpr long kBigCandidate = 4096;
// The window's grid: cells of at least 16 pixels, at most 64 a side.
constexpr long kMinGridCell = 16;
constexpr long kGridSide = 64;

} // namespace

long Trunc(double v)
{
    return std::isfinite(v) ? static_cast<long>(std::clamp(v, -1e9, 1e9)) : 0;
}

IRect LabelCandidate(double cx, double cy, double w, double h, int angle, double d, bool side)
{
    if (side) {
        cx = angle <= 0 ? cx - d : cx + d;
        return {Trunc(cx - w / 2), Trunc(cy - h / 2), Trunc(cx + w / 2), Trunc(cy + h / 2)};
    }
    const double a = angle * std::numbers::pi / 180;
    cx += d * std::sin(a);
    cy -= d * std::cos(a);
    IRect r{Trunc(cx - w / 2), Trunc(cy - h / 2), Trunc(cx + w / 2), Trunc(cy + h / 2)};
    // Out by half the label's own size, in the same direction.
    const long sx = Trunc(w / 2 * std::sin(a)), sy = Trunc(-(h / 2) * std::cos(a));
    return {r.l + sx, r.t + sy, r.r + sx, r.b + sy};
}

CLabelSpace::CLabelSpace(const IRect& window) : m_window(window)
{
    if (m_window.r < m_window.l) m_window.r = m_window.l;
    if (m_window.b < m_window.t) m_window.b = m_window.t;
    m_cellW = std::max(kMinGridCell, (m_window.r - m_window.l) / kGridSide + 1);
    m_cellH = std::max(kMinGridCell, (m_window.b - m_window.t) / kGridSide + 1);
    m_nx = static_cast<int>((m_window.r - m_window.l) / m_cellW + 1);
    m_ny = static_cast<int>((m_window.b - m_window.t) / m_cellH + 1);
    m_head.assign(static_cast<size_t>(m_nx) * m_ny, -1);
}

// LabelCandidate with the angle's sine, cosine and outward shift worked out once.
IRect CLabelSpace::CandidateAt(const LabelSearch& s, const Dir& dir, long d) const
{
    double cx = s.x, cy = s.y;
    const double dd = static_cast<double>(d);
    if (s.side) {
        cx = dir.a <= 0 ? cx - dd : cx + dd;
        return {Trunc(cx - s.w / 2), Trunc(cy - s.h / 2), Trunc(cx + s.w / 2), Trunc(cy + s.h / 2)};
    }
    cx += dd * dir.sn;
    cy -= dd * dir.cs;
    return {Trunc(cx - s.w / 2) + dir.sx, Trunc(cy - s.h / 2) + dir.sy, Trunc(cx + s.w / 2) + dir.sx, Trunc(cy + s.h / 2) + dir.sy};
}

void CLabelSpace::Add(const IRect& r)
{
    const int id = static_cast<int>(m_rects.size());
    m_rects.push_back(r);
    if (CellCount(r) > kBigRect) {
        m_big.push_back(id);
        return;
    }
    const long x0 = Cell(r.l), x1 = Cell(r.r), y0 = Cell(r.t), y1 = Cell(r.b);
    // Turned inside out across a cell's edge: no cell holds it.
    if (x0 > x1 || y0 > y1) return;
    // Inside out or not, a place that meets it covers a point of its span.
    const long lo = std::min(r.l, r.r), hi = std::max(r.l, r.r), top = std::min(r.t, r.b), bottom = std::max(r.t, r.b);
    if (lo >= m_window.l && hi <= m_window.r && top >= m_window.t && bottom <= m_window.b) {
        for (int y = GridY(top); y <= GridY(bottom); y++)
            for (int x = GridX(lo); x <= GridX(hi); x++) {
                int& head = m_head[static_cast<size_t>(y) * m_nx + x];
                m_entries.push_back({id, head});
                head = static_cast<int>(m_entries.size()) - 1;
            }
        return;
    }
    for (long x = x0; x <= x1; x++)
        for (long y = y0; y <= y1; y++) m_cells[Key(x, y)].push_back(id);
}

bool CLabelSpace::Hits(const IRect& candidate, const IRect& zone, bool mayBeBig)
{
    auto meets = [&](int id) { return (m_rects[id].MeetSign(candidate) & m_rects[id].MeetSign(zone)) < 0; };
    // Every place sees it (it is in the big list or in a cell), so it settles any place it meets.
    if (m_lastHit >= 0 && meets(m_lastHit)) return true;
    if (mayBeBig && CellCount(candidate) > kBigCandidate) {
        for (int id = 0; id < static_cast<int>(m_rects.size()); id++)
            if (meets(id)) return true;
        return false;
    }
    // Kept only from here on, so that it is one every place would see.
    auto hit = [&](int id) {
        if (!meets(id)) return false;
        m_lastHit = id;
        return true;
    };
    for (int id : m_big)
        if (hit(id)) return true;
    if (candidate.l <= m_window.r && candidate.r >= m_window.l && candidate.t <= m_window.b && candidate.b >= m_window.t) {
        const int x0 = GridX(candidate.l), x1 = GridX(candidate.r);
        for (int y = GridY(candidate.t); y <= GridY(candidate.b); y++)
            for (int x = x0; x <= x1; x++)
                for (int e = m_head[static_cast<size_t>(y) * m_nx + x]; e >= 0; e = m_entries[e].next)
                    if (hit(m_entries[e].id)) return true;
    }
    if (m_cells.empty()) return false;
    for (long x = Cell(candidate.l); x <= Cell(candidate.r); x++)
        for (long y = Cell(candidate.t); y <= Cell(candidate.b); y++) {
            const auto it = m_cells.find(Key(x, y));
            if (it == m_cells.end()) continue;
            for (int id : it->second)
                if (hit(id)) return true;
        }
    return false;
}

LabelPlace CLabelSpace::Find(const LabelSearch& s)
{
    if (s.dmax < s.d0) return {};
    const long dstep = (s.dmax - s.d0) / 10 != 0 ? (s.dmax - s.d0) / 10 : s.dmax - s.d0;
    const int range = std::clamp(s.range, 0, 360);
    const int astep = range / 20 != 0 ? range / 20 : range;
    m_dirs.clear();
    for (int a = s.a0; a <= s.a0 + range; a += astep) {
        Dir dir{a, 0, 0, 0, 0};
        if (!s.side) {
            const double rad = a * std::numbers::pi / 180;
            dir.sn = std::sin(rad);
            dir.cs = std::cos(rad);
            dir.sx = Trunc(s.w / 2 * dir.sn);
            dir.sy = Trunc(-(s.h / 2) * dir.cs);
        }
        m_dirs.push_back(dir);
        if (astep == 0) break;
    }
    // A place spans at most its size and a pixel each side: unless that may
    // reach over kBigCandidate cells, no place need count its cells.
    const double cells = (std::floor((s.w + 2) / 64) + 2) * (std::floor((s.h + 2) / 64) + 2);
    const bool mayBeBig = !(s.w >= 0 && s.h >= 0 && cells <= static_cast<double>(kBigCandidate));
    for (long d = s.d0; d <= s.dmax; d += dstep) {
        for (const Dir& dir : m_dirs) {
            const IRect r = CandidateAt(s, dir, d);
            if (!Hits(r, s.zone, mayBeBig)) return {true, d, dir.a, r};
        }
        if (dstep == 0) break;
    }
    return {};
}

} // namespace vizo_chart_labels
