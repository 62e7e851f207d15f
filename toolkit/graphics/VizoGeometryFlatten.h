// Flattening of path segments into integer points (the polygon form the GDI
// back end makes regions from). Each routine appends to `points` and answers
// false for non-finite input; the arc also for a zero radius.
#pragma once

#include "VizoPoint.h"
#include "WinTypes.h"

#include <vector>

class CVizoArcSegment;

// Rounded S, then the curve at one point per unit of control-polygon length
// (at most VIZO_MAX_FLATTEN_STEPS), then rounded E; repeats are dropped
// except S, which follows whatever came before.
bool VIZOFlattenBezier(std::vector<POINT>& points, const CVizoPoint& s, const CVizoPoint& c1, const CVizoPoint& c2,
                       const CVizoPoint& e);
// From the previous point P along the arc to its end, one step per unit of
// the arc's length (its angle's share of (rx + ry) x pi), at most
// VIZO_MAX_FLATTEN_STEPS.
bool VIZOFlattenArc(std::vector<POINT>& points, const CVizoPoint& p, const CVizoArcSegment& arc);
// An elliptic arc by angle (radians, counter-clockwise on the screen) from a0 to a1, end points excluded.
void VIZOFlattenEllipseArc(std::vector<POINT>& points, const CVizoPoint& center, double rx, double ry, double a0, double a1);
// The number of steps for a length, held to 1..VIZO_MAX_FLATTEN_STEPS.
int VIZOFlattenSteps(double length);
inline bool VIZOIsFinite(const CVizoPoint& p) {
    return p.x - p.x == 0 && p.y - p.y == 0 && p.z - p.z == 0;  // false for NaN and infinities
}
