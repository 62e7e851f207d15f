/*
 * Geometry for hit testing, clipping, intersection and layout arithmetic, written as functions
 * that keep no state. The intersection routines gather points in stages, corners of one shape
 * inside the other and then edge crossings, dropping duplicates on the way. Removing a rectangle
 * from a segment builds on the clipper and depends on its swapped output order. The angle tests
 * first bring their input into one turn and then compare.
 */
#include "VizoGeometryMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kAngleEpsilon = 1.1920928955078125e-7;  // FLT_EPSILON

bool SameXY(const CVizoPoint& a, const CVizoPoint& b) { return a.x == b.x && a.y == b.y; }

// The sign of a cross product: which side of the line e0-e1 holds q, with 0 for a point exactly on
// it.
int SideSign(const CVizoPoint& e0, const CVizoPoint& e1, const CVizoPoint& q) {
    const double v = (q.y - e0.y) * (e1.x - e0.x) - (q.x - e0.x) * (e1.y - e0.y);
    return (v > 0) - (v < 0);
}

// One edge's contribution to the crossing parity.
bool EdgeCrosses(const CVizoPoint& a, const CVizoPoint& b, const CVizoPoint& pt) {
    // The half-open comparison skips horizontal edges, which keeps the division below away from
    // zero, and counts a corner once where the outline passes through its height.
    if ((pt.y >= a.y) == (pt.y >= b.y)) return false;
    // Counts edges at or left of the point. In a square from 0 to 10, (0, 5) crosses one edge and
    // is inside; (10, 5) crosses two and is outside.
    return pt.x - a.x >= (b.x - a.x) * (pt.y - a.y) / (b.y - a.y);
}

bool Inside(const CVizoRect& r, const CVizoPoint& p) { return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom; }

// Removes whole turns, then lifts a negative rest. With a turn of 360, -450 becomes -90 and then
// 270, and 360 becomes 0.
double Normalize(double a, double turn) {
    if (std::fabs(a) >= turn) {
        const double turns = std::trunc(a / turn);
        // Whole turns as a 32-bit count; a value beyond that range is no angle.
        if (std::fabs(turns) < 2147483647.0) a -= turn * static_cast<int>(turns);
        else a = std::fmod(a, turn);
    }
    if (a < 0) a += turn;
    return a;
}

}  // namespace

int VIZOFindPoint(const CVizoPointsArray& arr, const CVizoPoint& pt) {
    return VIZOFindPointInBuffer(arr.data(), pt, arr.GetSize());
}

int VIZOFindPointInBuffer(const CVizoPoint* buf, const CVizoPoint& pt, int count) {
    if (!buf) return -1;
    for (int i = 0; i < count; ++i)
        if (SameXY(buf[i], pt)) return i;
    return -1;
}

BOOL VIZOAddUniquePoint(CVizoPointsArray& arr, const CVizoPoint& pt) {
    if (VIZOFindPoint(arr, pt) >= 0) return FALSE;
    arr.Add(pt);
    return TRUE;
}

BOOL VIZOAddUniquePointToBuffer(CVizoPoint* buf, const CVizoPoint& pt, int& count) {
    if (VIZOFindPointInBuffer(buf, pt, count) >= 0) return FALSE;
    buf[count++] = pt;
    return TRUE;
}

// Solves for the position t on p1-p2 and u on p3-p4; both must lie in 0..1. For (0,0)-(10,10) and
// (0,10)-(10,0), den is -200 and both are 0.5, giving (5, 5). The z of out is not written.
BOOL VIZOIntersectSegments(const CVizoPoint& p1, const CVizoPoint& p2, const CVizoPoint& p3, const CVizoPoint& p4, CVizoPoint& out) {
    const double d1x = p2.x - p1.x, d1y = p2.y - p1.y;
    const double den = (p3.x - p4.x) * d1y - d1x * (p3.y - p4.y);
    // Parallel segments end here, and so do collinear ones that overlap.
    if (den == 0) return FALSE;
    const double t = ((p3.y - p1.y) * (p3.x - p4.x) - (p3.x - p1.x) * (p3.y - p4.y)) / den;
    if (t < 0 || t > 1) return FALSE;
    const double u = ((p3.x - p1.x) * d1y - (p3.y - p1.y) * d1x) / den;
    if (u < 0 || u > 1) return FALSE;
    out.x = p1.x + t * d1x;
    out.y = p1.y + t * d1y;
    return TRUE;
}

// The centre is the mean of the distinct points found, not the centroid of the shared area. Fewer
// than two points leave it unset.
BOOL VIZOGetPolygonsIntersectionCenter(const CVizoPointsArray& a, const CVizoPointsArray& b, CVizoPoint& center) {
    if (a.empty() || b.empty()) return FALSE;
    CVizoPointsArray collected;
    int fromA = 0;
    for (const CVizoPoint& p : a)
        if (VIZOPtInPolygonArray(b, p) && VIZOAddUniquePoint(collected, p)) ++fromA;
    if (fromA != a.GetSize()) {
        int fromB = 0;
        for (const CVizoPoint& p : b)
            if (VIZOPtInPolygonArray(a, p) && VIZOAddUniquePoint(collected, p)) ++fromB;
        if (!(fromA == 0 && fromB == b.GetSize())) {
            const int na = a.GetSize(), nb = b.GetSize();
            for (int k = 0; k < na; ++k) {
                const CVizoPoint& e0 = a[k];
                const CVizoPoint& e1 = a[(k + 1) % na];
                for (int j = 0; j < nb; ++j) {
                    const CVizoPoint& q0 = b[j];
                    const CVizoPoint& q1 = b[(j + 1) % nb];
                    // With equal signs the edge stays on one side of the line or lies along it. An
                    // end exactly on the line has sign 0 and still gets tested.
                    if (SideSign(e0, e1, q0) == SideSign(e0, e1, q1)) continue;
                    CVizoPoint cross;
                    if (VIZOIntersectSegments(e0, e1, q0, q1, cross)) VIZOAddUniquePoint(collected, cross);
                }
            }
        }
    }
    if (collected.size() < 2) return FALSE;
    CVizoPoint sum;
    for (const CVizoPoint& p : collected) {
        sum.x += p.x;
        sum.y += p.y;
        sum.z += p.z;
    }
    const double n = static_cast<double>(collected.size());
    center = CVizoPoint(sum.x / n, sum.y / n, sum.z / n);
    return TRUE;
}

// Points come out as corners of a, corners of b, then crossings. That is not an order around the
// outline, so drawing them as a polygon needs a sort.
BOOL VIZOIntersectTriangles(const CVizoPoint a[3], const CVizoPoint b[3], CVizoPoint* out, int& count) {
    count = 0;
    int fromA = 0, fromB = 0;
    for (int k = 0; k < 3; ++k)
        if (VIZOPtInTriangle(b, a[k]) && VIZOAddUniquePointToBuffer(out, a[k], count)) ++fromA;
    if (fromA == 3) return TRUE;
    for (int k = 0; k < 3; ++k)
        if (VIZOPtInTriangle(a, b[k]) && VIZOAddUniquePointToBuffer(out, b[k], count)) ++fromB;
    if (fromA == 0 && fromB == 3) return TRUE;
    for (int k = 0; k < 3; ++k) {
        const CVizoPoint& e0 = a[k];
        const CVizoPoint& e1 = a[(k + 1) % 3];
        for (int j = 0; j < 3; ++j) {
            const CVizoPoint& q0 = b[j];
            const CVizoPoint& q1 = b[(j + 1) % 3];
            if (SideSign(e0, e1, q0) == SideSign(e0, e1, q1)) continue;
            CVizoPoint cross;
            if (VIZOIntersectSegments(e0, e1, q0, q1, cross)) VIZOAddUniquePointToBuffer(out, cross, count);
        }
    }
    if (count < 3) {
        count = 0;
        return FALSE;
    }
    return TRUE;
}

// Even-odd rule: an area the outline covers twice counts as outside. The first point may be
// repeated at the end or not.
BOOL VIZOPtInPolygon(const CVizoPoint* pts, int count, const CVizoPoint& pt) {
    if (!pts || count < 3) return FALSE;
    bool inside = false;
    for (int k = 0; k + 1 < count; ++k)
        if (EdgeCrosses(pts[k], pts[k + 1], pt)) inside = !inside;
    if (pts[0] != pts[count - 1] && EdgeCrosses(pts[count - 1], pts[0], pt)) inside = !inside;
    return inside;
}

BOOL VIZOPtInPolygonArray(const CVizoPointsArray& poly, const CVizoPoint& pt) {
    return VIZOPtInPolygon(poly.data(), poly.GetSize(), pt);
}

BOOL VIZOPtInTriangle(const CVizoPoint tri[3], const CVizoPoint& pt) {
    bool inside = false;
    if (EdgeCrosses(tri[0], tri[1], pt)) inside = !inside;
    if (EdgeCrosses(tri[1], tri[2], pt)) inside = !inside;
    if (!SameXY(tri[0], tri[2]) && EdgeCrosses(tri[2], tri[0], pt)) inside = !inside;
    return inside;
}

BOOL VIZOPtInEllipse(const CVizoPoint& c, double rx, double ry, const CVizoPoint& pt) {
    if (rx == 0 || ry == 0) return FALSE;
    const double dx = (pt.x - c.x) / rx, dy = (pt.y - c.y) / ry;
    return dx * dx + dy * dy <= 1;
}

BOOL VIZOPtInPieSector(const CVizoRect& rect, double startRad, double finishRad, const CVizoPoint& pt, double holeRatio) {
    if (!Inside(rect, pt)) return FALSE;
    const double cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    const double rx = rect.Width() / 2, ry = rect.Height() / 2;
    double x = pt.x, y = pt.y;
    // Shrinks the longer axis so that the ellipse becomes a circle. With radii 100 and 50, an
    // offset of (60, 30) becomes (30, 30), so theta is 45 degrees.
    if (rx > ry && rx != 0)
        x = cx + (pt.x - cx) * ry / rx;
    else if (rx < ry && ry != 0)
        y = cy + (pt.y - cy) * rx / ry;
    double theta = (y == cy) ? (x < cx ? -std::numbers::pi : 0.0) : std::atan2(y - cy, x - cx);
    theta = VIZONormalizeAngleRadians(theta);
    const double start = VIZONormalizeAngleRadians(startRad);
    const double finish = VIZONormalizeAngleRadians(finishRad);
    const double toDeg = 180.0 / std::numbers::pi;
    // A sweep within about 0.1 degree of a whole turn skips the angle test, such as a start of 10
    // and a finish of 9.95. Equal angles count as whole too.
    if (!VIZOIsAngleGapWithin(start * toDeg, finish * toDeg, TRUE, static_cast<double>(0.1f))) {
        const bool within = (start <= finish) ? (start <= theta && theta <= finish) : (theta <= finish || theta >= start);
        if (!within) return FALSE;
    }
    // This rim point lies on the ray through pt, so the distances compare directly: in the example
    // above, about 79.1 for the rim and 67.1 for the point.
    const double radius = std::hypot(std::cos(theta) * rx, std::sin(theta) * ry);
    const double d = std::hypot(pt.x - cx, pt.y - cy);
    return d <= radius && d > radius * holeRatio;
}

// The point may pass as near a steep segment, near a flat one, or near the infinite line, measured
// vertically. The last test ignores the end points, hence codes 2 and 3. For (0,0)-(10,0),
// tolerance 2 and point (13,1), only it passes and the answer is 3.
int VIZOHitTestLine(const CVizoPoint& p1, const CVizoPoint& p2, const CVizoPoint& pt, double t) {
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    if (dx == 0 && dy == 0) {
        const double ex = pt.x - p1.x, ey = pt.y - p1.y;
        return t * t >= ex * ex + ey * ey ? 1 : 0;
    }
    auto between = [](double v, double a, double b) { return std::min(a, b) <= v && v <= std::max(a, b); };
    const bool a = 2 * t >= std::fabs(dx) && t >= std::fabs(pt.x - p1.x) && between(pt.y, p1.y, p2.y);
    const bool b = 2 * t >= std::fabs(dy) && t >= std::fabs(pt.y - p1.y) && between(pt.x, p1.x, p2.x);
    const bool c = dx != 0 && t >= std::fabs((pt.x - p1.x) * dy / dx - (pt.y - p1.y));
    if (!a && !b && !c) return 0;
    if ((p2.x < p1.x && p1.x < pt.x) || (p2.y < p1.y && p1.y < pt.y) || (pt.x < p1.x && p1.x < p2.x) || (pt.y < p1.y && p1.y < p2.y))
        return 2;
    if ((p1.x < p2.x && p2.x < pt.x) || (p1.y < p2.y && p2.y < pt.y) || (pt.x < p2.x && p2.x < p1.x) || (pt.y < p2.y && p2.y < p1.y))
        return 3;
    return 1;
}

int VIZOGetClipOutcode(const CVizoRect& rect, const CVizoPoint& pt) {
    int code = 0;
    if (pt.x < rect.left) code |= 1;
    else if (pt.x > rect.right) code |= 2;
    if (pt.y < rect.top) code |= 4;
    else if (pt.y > rect.bottom) code |= 8;
    return code;
}

// Cohen-Sutherland clipping: outside ends move onto a side until both codes are 0 or share a bit.
// The early TRUE answers leave p and q as given, without the swap.
BOOL VIZOClipSegmentToRect(const CVizoRect& rect, CVizoPoint& p, CVizoPoint& q) {
    if (rect.left == rect.right || rect.top == rect.bottom) return TRUE;
    if (p == q) return Inside(rect, p) ? TRUE : FALSE;
    const double dx = q.x - p.x, dy = q.y - p.y;
    // The zeros never serve a move: a vertical segment beside the rectangle has the same side bit
    // in both codes and is refused first, as is a horizontal one above or below.
    const double m = dx != 0 ? dy / dx : 0;
    const double k = dy != 0 ? dx / dy : 0;
    if (dx == 0 && dy == 0) return (VIZOGetClipOutcode(rect, p) == 0 && VIZOGetClipOutcode(rect, q) == 0) ? TRUE : FALSE;

    CVizoPoint ends[2] = {p, q};  // [0] came from p, [1] from q
    int working = 0;
    int codes[2] = {VIZOGetClipOutcode(rect, p), VIZOGetClipOutcode(rect, q)};
    // Each end needs at most two moves (one per axis) to reach the rectangle,
    // so four moves settle any segment that crosses it, corner to corner included.
    for (int moves = 0;; ++moves) {
        if (codes[0] & codes[1]) return FALSE;
        if (codes[working] == 0 && codes[1 - working] != 0) working = 1 - working;
        if (codes[0] == 0 && codes[1] == 0) break;
        // Comes after the success check, so the fourth move can still settle the segment.
        if (moves == 4) return FALSE;
        CVizoPoint& e = ends[working];
        const int code = codes[working];
        if (code & 1) {
            // y must change first because it needs the old x. Setting x to the exact side clears
            // this bit in the new code.
            e.y += (rect.left - e.x) * m;
            e.x = rect.left;
        } else if (code & 2) {
            e.y += (rect.right - e.x) * m;
            e.x = rect.right;
        } else if (code & 4) {
            e.x += (rect.top - e.y) * k;
            e.y = rect.top;
        } else {
            e.x += (rect.bottom - e.y) * k;
            e.y = rect.bottom;
        }
        codes[working] = VIZOGetClipOutcode(rect, e);
    }
    // Callers rely on the crossed-over order.
    p = ends[1];
    q = ends[0];
    return TRUE;
}

// Leaves the outside pieces. With a rectangle from 0 to 10 and (-5,5)-(15,5), p2 becomes (0,5) and
// the second piece is (10,5)-(15,5). Without both output pointers that second piece is dropped and
// the answer is 1.
int VIZOExcludeRectFromSegment(const CVizoRect& rect, CVizoPoint& p1, CVizoPoint& p2, CVizoPoint* pOut1, CVizoPoint* pOut2) {
    if (rect.left == rect.right || rect.top == rect.bottom) return 1;
    const bool in1 = Inside(rect, p1), in2 = Inside(rect, p2);
    if (in1 && in2) return 0;
    if (p1 == p2) return 1;
    CVizoPoint c1 = p1, c2 = p2;
    if (!VIZOClipSegmentToRect(rect, c1, c2)) return 1;
    // c1 is where the segment leaves toward p2, c2 where it enters from p1.
    if (in1) {
        p1 = c1;
        return 1;
    }
    const CVizoPoint oldP2 = p2;
    p2 = c2;
    if (!in2 && pOut1 && pOut2) {
        *pOut1 = c1;
        *pOut2 = oldP2;
        return 2;
    }
    return 1;
}

BOOL VIZOGetRectBorderCrossing(const CVizoRect& rect, const CVizoPoint& p1, const CVizoPoint& p2, CVizoPoint& out) {
    CVizoPoint a = p1, b = p2;
    const int pieces = VIZOExcludeRectFromSegment(rect, a, b, nullptr, nullptr);
    if (pieces == 1) {
        out = b;
        return TRUE;
    }
    return FALSE;
}

double VIZONormalizeAngle(double degrees) { return Normalize(degrees, 360.0); }

double VIZONormalizeAngleRadians(double radians) { return Normalize(radians, kTwoPi); }

// Measures upwards from a to b, or downwards when reverse is set: 350 to 10 is 20 one way and 340
// the other.
BOOL VIZOIsAngleGapWithin(double a, double b, BOOL reverse, double tolerance) {
    const double d = VIZONormalizeAngle(a), e = VIZONormalizeAngle(b);
    if (std::fabs(d - e) < kAngleEpsilon && std::fabs(a - b) > kAngleEpsilon) return TRUE;  // a whole turn
    double gap = reverse ? d - e : e - d;
    if (gap < 0) gap += 360.0;
    return tolerance >= gap;
}

// Scales only the fraction, so a large integral part costs it no digits. Halves go upwards: with 0
// digits, 2.5 gives 3 and -2.5 gives -2.
double VIZORoundToDigits(double value, int digits) {
    if (digits < 0) return value;
    if (value == 0) return 0;
    // Shifts a small result slightly away from zero and is lost to rounding from magnitude 2 up,
    // so results should not be compared for exact equality.
    constexpr double kNudge = 1.1102230246251565e-16;
    const double integral = std::trunc(value);
    const double fraction = value - integral;
    const double scale = std::pow(10.0, std::min(digits, 15));
    if (std::fabs(fraction) <= kNudge) return integral;
    const double x = scale * fraction;
    double r = std::trunc(x - 0.5);
    if (x - r >= 0.5) r = std::trunc(x + 0.5);
    return integral + r / scale + (fraction < 0 ? -kNudge : kNudge);
}

// Starts from the ideal column count s. For 100 x 50 and n = 8, s is 4, the grid is 4 by 2 and the
// tile side is 25.
double VIZOCalcTileSize(const CVizoSize& size, int n) {
    const double W = size.cx, H = size.cy;
    if (n <= 0 || W <= 0 || H <= 0 || n > W * H) return 0;
    if (n == 1) return std::min(W, H);
    const double s = std::sqrt(n * W / H);
    const double cols = std::max(1.0, std::floor(s));
    const double rows = std::max(1.0, std::floor(s * H / W));
    const double T = std::min(std::floor(W / cols), std::floor(H / rows));
    if (T <= 0) return 0;  // rounding at the extremes; no tile fits
    const double c = std::floor(W / T), r = std::floor(H / T);
    if (c * r >= n) return T;
    // One more column or row is enough, so the better of the two wins. For 100 x 50 and n = 3,
    // side 50 holds only 2 tiles; three columns give 33, two rows 25.
    if (n <= (c + 1) * r || n <= (r + 1) * c) {
        const double t1 = r > 0 ? std::min(std::floor(W / std::ceil(n / r)), std::floor(H / r)) : 0;
        const double t2 = c > 0 ? std::min(std::floor(W / c), std::floor(H / std::ceil(n / c))) : 0;
        return t1 > t2 ? t1 : t2;
    }
    return std::min(std::floor(W / (c + 1)), std::floor(H / (r + 1)));
}
