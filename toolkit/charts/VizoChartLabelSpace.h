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
    bool Meets(const IRect& o) const { return MeetSign(o) < 0; }
    // Negative exactly when the two meet (l < o.r, o.l < r, t < o.b, o.t < b):
    // the four differences' signs at once, with no branch, for a place is
    // checked against many rectangles. Coordinates stay within a few times
    // 1e9 (Trunc's bound), far from overflow.
    std::int64_t MeetSign(const IRect& o) const
    {
        return (std::int64_t{l} - o.r) & (std::int64_t{o.l} - r) & (std::int64_t{t} - o.b) & (std::int64_t{o.t} - b);
    }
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

// A rectangle counts against a place when it meets it and the search's zone.
// Rectangles over more than 1,024 cells of 64 pixels count for every place;
// a place over more than 4,096 such cells looks at every rectangle; else a
// place sees what lies in the cells it covers, so that a rectangle turned
// inside out across a cell's edge counts for the large places only.
class CLabelSpace {
public:
    // Most rectangles fall in the window (the chart): those are kept in a
    // grid of small cells; the rest are looked up by their 64-pixel cells.
    explicit CLabelSpace(const IRect& window);
    void Add(const IRect& r);
    // The first place in search order that no taken rectangle counts
    // against, or none. Nothing is taken: the caller adds what it keeps.
    LabelPlace Find(const LabelSearch& s);

private:
    struct Dir {
        int a;
        double sn, cs;
        long sx, sy;
    };
    struct Entry {
        int id, next;
    };
    IRect CandidateAt(const LabelSearch& s, const Dir& dir, long d) const;
    bool Hits(const IRect& candidate, const IRect& zone, bool mayBeBig);
    int GridX(long x) const { return static_cast<int>(std::clamp((x - m_window.l) / m_cellW, 0L, static_cast<long>(m_nx - 1))); }
    int GridY(long y) const { return static_cast<int>(std::clamp((y - m_window.t) / m_cellH, 0L, static_cast<long>(m_ny - 1))); }

    std::vector<IRect> m_rects;
    std::vector<int> m_big;
    // Rectangles in the window: a list per grid cell, newest first.
    IRect m_window;
    long m_cellW = 16, m_cellH = 16;
    int m_nx = 1, m_ny = 1;
    std::vector<int> m_head;
    std::vector<Entry> m_entries;
    // Rectangles outside the window, by 64-pixel cell.
    std::unordered_map<long long, std::vector<int>> m_cells;
    // The last rectangle that covered a place mostly covers the next one too.
    int m_lastHit = -1;
    std::vector<Dir> m_dirs;
};

} // namespace vizo_chart_labels
