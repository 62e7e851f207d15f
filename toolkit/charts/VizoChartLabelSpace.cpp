// A label tries up to some hundreds of places, and in a dense chart nearly
// all are taken: the rectangles near the whole search are gathered once into
// a small grid of their own, each place looks only at its grid cells, and the
// rectangle that covered the last place is tried first, since it mostly
// covers the next one too.

#include "VizoChartLabelSpace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vizo_chart_labels {

namespace {

long Cell(long v) { return v >= 0 ? v / 64 : (v - 63) / 64; }
long long Key(long x, long y) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned int>(y); }
long CellCount(const IRect& r) { return (Cell(r.r) - Cell(r.l) + 1) * (Cell(r.b) - Cell(r.t) + 1); }

// A rectangle over more cells than this is kept in a list of its own.
constexpr long kBigRect = 1024;
// A candidate over more cells than this is checked against every rectangle.
constexpr long kBigCandidate = 4096;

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
    // A rectangle turned inside out over whole cells lands in none: only a
    // candidate checked against every rectangle can meet it.
    for (long x = Cell(r.l); x <= Cell(r.r); x++)
        for (long y = Cell(r.t); y <= Cell(r.b); y++) m_cells[Key(x, y)].push_back(id);
}

bool CLabelSpace::HitsByCells(const IRect& candidate, const IRect& zone) const
{
    auto hit = [&](int id) { return m_rects[id].Meets(candidate) && m_rects[id].Meets(zone); };
    for (int id : m_big)
        if (hit(id)) return true;
    if (CellCount(candidate) > kBigCandidate) {
        for (int id = 0; id < static_cast<int>(m_rects.size()); id++)
            if (hit(id)) return true;
        return false;
    }
    for (long x = Cell(candidate.l); x <= Cell(candidate.r); x++)
        for (long y = Cell(candidate.t); y <= Cell(candidate.b); y++) {
            const auto it = m_cells.find(Key(x, y));
            if (it == m_cells.end()) continue;
            for (int id : it->second)
                if (hit(id)) return true;
        }
    return false;
}

void CLabelSpace::Gather(const IRect& box, const IRect& zone)
{
    m_near.clear();
    m_seen.resize(m_rects.size(), 0);
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    auto take = [&](int id) {
        if (m_seen[id] == m_stamp) return;
        m_seen[id] = m_stamp;
        const IRect& r = m_rects[id];
        if (r.Meets(box) && r.Meets(zone)) m_near.push_back(r);
    };
    for (int id : m_big) take(id);
    if (CellCount(box) <= kBigRect) {
        for (long x = Cell(box.l); x <= Cell(box.r); x++)
            for (long y = Cell(box.t); y <= Cell(box.b); y++) {
                const auto it = m_cells.find(Key(x, y));
                if (it == m_cells.end()) continue;
                for (int id : it->second) take(id);
            }
    } else {
        // Only what a small candidate's cells could show it: every rectangle in a cell.
        for (const auto& cell : m_cells)
            for (int id : cell.second) take(id);
    }

    // A candidate then looks only at the few near rectangles in its own cells.
    m_box = box;
    m_cellW = std::max(16L, (box.r - box.l) / 32 + 1);
    m_cellH = std::max(16L, (box.b - box.t) / 32 + 1);
    m_nx = static_cast<int>((box.r - box.l) / m_cellW + 1);
    m_ny = static_cast<int>((box.b - box.t) / m_cellH + 1);
    m_cellStart.assign(static_cast<size_t>(m_nx) * m_ny + 1, 0);
    auto forCells = [&](const IRect& r, auto&& f) {
        // Inside out or not, a candidate meeting it covers a cell of its span.
        const int x0 = LocalX(std::min(r.l, r.r)), x1 = LocalX(std::max(r.l, r.r));
        const int y0 = LocalY(std::min(r.t, r.b)), y1 = LocalY(std::max(r.t, r.b));
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++) f(y * m_nx + x);
    };
    for (const IRect& r : m_near) forCells(r, [&](int c) { m_cellStart[c + 1]++; });
    for (size_t c = 1; c < m_cellStart.size(); c++) m_cellStart[c] += m_cellStart[c - 1];
    m_cellIds.resize(static_cast<size_t>(m_cellStart.back()));
    std::vector<int>& fill = m_fill;
    fill.assign(m_cellStart.begin(), m_cellStart.end() - 1);
    for (int id = 0; id < static_cast<int>(m_near.size()); id++) forCells(m_near[id], [&](int c) { m_cellIds[fill[c]++] = id; });
    m_lastHit = -1;
}

bool CLabelSpace::HitsNear(const IRect& candidate)
{
    // The rectangle that covered the last place mostly covers the next.
    if (m_lastHit >= 0 && m_near[m_lastHit].Meets(candidate)) return true;
    const int x0 = LocalX(candidate.l), x1 = LocalX(candidate.r), y0 = LocalY(candidate.t), y1 = LocalY(candidate.b);
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            const int c = y * m_nx + x;
            for (int k = m_cellStart[c]; k < m_cellStart[c + 1]; k++)
                if (m_near[m_cellIds[k]].Meets(candidate)) {
                    m_lastHit = m_cellIds[k];
                    return true;
                }
        }
    return false;
}

LabelPlace CLabelSpace::Find(const LabelSearch& s)
{
    LabelPlace out;
    if (s.dmax < s.d0) return out;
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
    auto found = [&](long d, int a, const IRect& r) {
        out = {true, d, a, r};
        return out;
    };

    // Most labels of an open chart fit at their own place.
    const IRect first = CandidateAt(s, m_dirs[0], s.d0);
    if (!HitsByCells(first, s.zone)) return found(s.d0, m_dirs[0].a, first);

    m_candidates.clear();
    IRect box = first;
    for (long d = s.d0; d <= s.dmax; d += dstep) {
        for (const Dir& dir : m_dirs) {
            const IRect r = CandidateAt(s, dir, d);
            box = {std::min(box.l, r.l), std::min(box.t, r.t), std::max(box.r, r.r), std::max(box.b, r.b)};
            m_candidates.push_back(r);
        }
        if (dstep == 0) break;
    }
    bool gathered = false;
    const size_t perDistance = m_dirs.size();
    for (size_t i = 1; i < m_candidates.size(); i++) {
        const IRect& r = m_candidates[i];
        bool hit = false;
        if (CellCount(r) > kBigCandidate) {
            hit = HitsByCells(r, s.zone);
        } else {
            if (!gathered) {
                Gather(box, s.zone);
                gathered = true;
            }
            hit = HitsNear(r);
        }
        if (!hit) return found(s.d0 + static_cast<long>(i / perDistance) * dstep, m_dirs[i % perDistance].a, r);
    }
    return out;
}

} // namespace vizo_chart_labels
