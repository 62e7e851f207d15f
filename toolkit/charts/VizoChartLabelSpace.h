// Where data labels may go: the rectangles already taken (markers, bars,
// labels placed before) and the search for a label's first free place.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vizo_chart_labels {

// Whole pixels: labels are compared as the integer rectangles they occupy.
struct IRect {
    long l, t, r, b;
    bool Meets(const IRect& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
    IRect Inflated(long dx, long dy) const { return {l - dx, t - dy, r + dx, b + dy}; }
    bool operator==(const IRect&) const = default;
};

// Pixel coordinate of a double: NaN gives 0, the rest is held to +-1e9.
long Trunc(double v);

// A label of size w x h for the point (x, y): its places are tried at
// distances d0..dmax (in about ten steps) and, for each, at angles
// a0..a0+range (in about twenty steps). Side labels (pyramids, funnels) go
// left for angles up to 0 and right above. Only taken rectangles that meet
// the zone count against it.
struct LabelSearch {
    double x = 0, y = 0, w = 0, h = 0;
    long d0 = 0, dmax = 0;
    int a0 = 0, range = 0;
    bool side = false;
    IRect zone{};
};

struct LabelPlace {
    bool found = false;
    long d = 0;
    int a = 0;
    IRect rect{};
};

// The label's rectangle at one angle and distance.
IRect LabelCandidate(double cx, double cy, double w, double h, int angle, double d, bool side);

class CLabelSpace {
public:
    void Add(const IRect& r);
    // The first place in search order that meets no taken rectangle, or none.
    // Nothing is taken: the caller adds what it keeps.
    LabelPlace Find(const LabelSearch& s);

private:
    struct Dir {
        int a;
        double sn, cs;
        long sx, sy;
    };
    IRect CandidateAt(const LabelSearch& s, const Dir& dir, long d) const;
    bool HitsByCells(const IRect& candidate, const IRect& zone) const;
    // Fills m_near with the taken rectangles that meet both the zone and box,
    // bucketed in a grid of at most 32 x 32 cells over the box.
    void Gather(const IRect& box, const IRect& zone);
    bool HitsNear(const IRect& candidate);
    int LocalX(long x) const { return static_cast<int>(std::clamp((x - m_box.l) / m_cellW, 0L, static_cast<long>(m_nx - 1))); }
    int LocalY(long y) const { return static_cast<int>(std::clamp((y - m_box.t) / m_cellH, 0L, static_cast<long>(m_ny - 1))); }

    std::vector<IRect> m_rects;
    std::vector<int> m_big;
    std::unordered_map<long long, std::vector<int>> m_cells;
    // One search's scratch: its directions, candidates and the rectangles near them.
    std::vector<Dir> m_dirs;
    std::vector<IRect> m_candidates;
    std::vector<IRect> m_near;
    IRect m_box{};
    long m_cellW = 1, m_cellH = 1;
    int m_nx = 0, m_ny = 0;
    std::vector<int> m_cellStart; // m_cellIds[m_cellStart[c] .. m_cellStart[c + 1]) are in cell c
    std::vector<int> m_cellIds;
    std::vector<int> m_fill;
    int m_lastHit = -1;
    std::vector<std::uint32_t> m_seen;
    std::uint32_t m_stamp = 0;
};

} // namespace vizo_chart_labels
