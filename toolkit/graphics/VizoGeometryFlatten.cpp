#include "VizoGeometryFlatten.h"
#include "VizoComplexGeometry.h"
#include "VizoDrawingHelpers.h"
#include "VizoGeometryMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
void AppendUnique(std::vector<POINT>& points, const POINT& p) {
    if (points.empty() || points.back().x != p.x || points.back().y != p.y) points.push_back(p);
}
double Dist(const CVizoPoint& a, const CVizoPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }
// True when v is more than `margin` from every half-integer, where rounding
// to whole pixels changes (false for what is not finite).
bool ClearOfRoundingEdge(double v, double margin) { return std::fabs(v - std::floor(v) - 0.5) > margin; }
}  // namespace

int VIZOFlattenSteps(double length) {
    if (!(length >= 1)) return 1;
    if (length >= VIZO_MAX_FLATTEN_STEPS) return VIZO_MAX_FLATTEN_STEPS;
    return static_cast<int>(length);
}

bool VIZOFlattenBezier(std::vector<POINT>& points, const CVizoPoint& s, const CVizoPoint& c1, const CVizoPoint& c2, const CVizoPoint& e) {
    if (!VIZOIsFinite(s) || !VIZOIsFinite(c1) || !VIZOIsFinite(c2) || !VIZOIsFinite(e)) return false;
    const size_t first = points.size();
    points.push_back(VIZORoundPoint(s));
    const double length = Dist(s, c1) + Dist(c1, c2) + Dist(c2, e);
    if (!std::isfinite(length)) return false;
    if (length > 1) {
        const int n = VIZOFlattenSteps(length);
        // One point per unit of length; past the cap the steps spread evenly.
        const double scale = n == VIZO_MAX_FLATTEN_STEPS ? n : length;
        for (int k = 1; k < n; ++k) {
            const double t = k / scale, u = 1 - t;
            const CVizoPoint p(u * u * u * s.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * e.x,
                               u * u * u * s.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * e.y);
            const POINT q = VIZORoundPoint(p);
            if (points.size() == first || points.back().x != q.x || points.back().y != q.y) points.push_back(q);
        }
    }
    AppendUnique(points, VIZORoundPoint(e));
    return true;
}

bool VIZOFlattenArc(std::vector<POINT>& points, const CVizoPoint& p, const CVizoArcSegment& arc) {
    CVizoPoint c;
    BOOL large = FALSE;
    double rx = 0, ry = 0;
    arc.GetArcCenter(p, c, large, rx, ry);
    if (rx <= 0 || ry <= 0) return false;
    constexpr double twoPi = 2 * std::numbers::pi;
    double a1 = VIZONormalizeAngleRadians(SafeAtan2(c.y - p.y, p.x - c.x));
    double a2 = VIZONormalizeAngleRadians(SafeAtan2(c.y - arc.m_point.y, arc.m_point.x - c.x));
    if (arc.m_bIsClockwise) {
        if (a1 < a2) a1 += twoPi;
    } else if (a1 > a2) {
        a2 += twoPi;
    }
    const double perimeter = (rx + ry) * std::numbers::pi;
    if (!std::isfinite(perimeter)) return false;
    // The arc's own share of the perimeter: a slice of a large pie took the
    // whole ellipse's steps (thousands of sines), nearly all on one pixel.
    const int n = VIZOFlattenSteps(perimeter * (std::fabs(a2 - a1) / twoPi));
    const double step = (a2 - a1) / n;
    // The points are those of each angle's own cosine and sine, but most
    // steps turn the previous pair by the step instead (a sine and a cosine
    // per step were most of flattening a 3D pie's slices). A turned pair
    // strays from the angle's own by ~1e-14 at most (fresh every 32 steps);
    // the radius grows that by up to (rx^2 + ry^2) / min^2. Where a point
    // lies nearer a rounding edge than a far larger bound, it is computed
    // from its angle as ever, so no pixel moves.
    const double lo = std::min(rx, ry), hi = std::max(rx, ry);
    const double stray = 1e-10 * (2 + (hi / lo) * (hi / lo));
    const bool turn = stray < 1e-4;
    const double cs = std::cos(step), ss = std::sin(step);
    double ca = 0, sa = 0;
    for (int k = 1; k <= n - 2; ++k) {
        const double angle = a1 + k * step;
        bool own = !turn || (k - 1) % 32 == 0;
        if (own) {
            ca = std::cos(angle);
            sa = std::sin(angle);
        } else {
            const double turned = ca * cs - sa * ss;
            sa = sa * cs + ca * ss;
            ca = turned;
        }
        double rho = rx * ry / std::sqrt(std::pow(ry * ca, 2) + std::pow(rx * sa, 2));
        CVizoPoint q(c.x + rho * ca, c.y - rho * sa);
        if (!own && !(ClearOfRoundingEdge(q.x, stray * (std::fabs(c.x) + std::fabs(rho))) &&
                      ClearOfRoundingEdge(q.y, stray * (std::fabs(c.y) + std::fabs(rho))))) {
            ca = std::cos(angle);
            sa = std::sin(angle);
            rho = rx * ry / std::sqrt(std::pow(ry * ca, 2) + std::pow(rx * sa, 2));
            q = CVizoPoint(c.x + rho * ca, c.y - rho * sa);
        }
        AppendUnique(points, VIZORoundPoint(q));
    }
    AppendUnique(points, VIZORoundPoint(arc.m_point));
    return true;
}

void VIZOFlattenEllipseArc(std::vector<POINT>& points, const CVizoPoint& c, double rx, double ry, double a0, double a1) {
    const int n = VIZOFlattenSteps((rx + ry) * std::fabs(a1 - a0) / 2);
    for (int k = 1; k < n; ++k) {
        const double a = a0 + (a1 - a0) * k / n;
        AppendUnique(points, VIZORoundPoint(CVizoPoint(c.x + rx * std::cos(a), c.y - ry * std::sin(a))));
    }
}
