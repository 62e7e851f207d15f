/*
 * Rotates a point about a centre through polar coordinates.
 */
#include "VizoPoint.h"
#include "VizoDrawingHelpers.h"

#include <cmath>

void CVizoPoint::Rotate(double angle, double cx, double cy) {
    if (angle == 0 || (x == cx && y == cy)) return;
    const double r = std::hypot(x - cx, y - cy);
    // Taking cy - y makes upward positive, hence the minus below.
    const double a = SafeAtan2(cy - y, x - cx);
    x = cx + r * std::cos(a + angle);
    y = cy - r * std::sin(a + angle);
}
