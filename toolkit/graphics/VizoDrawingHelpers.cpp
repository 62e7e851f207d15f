/*
 * Numeric helpers for rounding, clamping and rotated sizes. Both rounding functions end in
 * VIZOTruncInt, so they share its limits. The rotated extent takes the far corner's direction from
 * SafeAtan2.
 */
#include "VizoDrawingHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double SafeAtan2(double y, double x) {
    if (y == 0) return x < 0 ? -std::numbers::pi : 0.0;
    return std::atan2(y, x);
}

int VIZOTruncInt(double value) {
    // A cast of NaN or an out-of-range double to int is undefined, so those cases are settled
    // first.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

int VIZORoundInt(double value) { return VIZOTruncInt(value < 0 ? value - 0.5 : value + 0.5); }

int VIZORound(double value) { return VIZOTruncInt(std::floor(value + 0.5)); }

double VIZOClampByte(double value) { return std::clamp(value, 0.0, 255.0); }

void VIZOGetRotatedExtent(double angleDegrees, CVizoSize& size) {
    if (angleDegrees == 0) return;
    const double theta = angleDegrees * std::numbers::pi / 180.0;
    const double w = size.cx, h = size.cy;
    // The y axis points up here: the box spans (0, 0) to (w, -h).
    const double diagonal = std::sqrt(w * w + h * h);
    const double diagonalAngle = SafeAtan2(-h, w) + theta;
    // Turned corners, the pivot first: 100 by 50 at 90 degrees spans x 0..50 and y 0..100, giving
    // 50 by 100.
    const double xs[4] = {0, w * std::cos(theta), h * std::cos(theta - std::numbers::pi / 2), diagonal * std::cos(diagonalAngle)};
    const double ys[4] = {0, w * std::sin(theta), h * std::sin(theta - std::numbers::pi / 2), diagonal * std::sin(diagonalAngle)};
    size.cx = *std::max_element(xs, xs + 4) - *std::min_element(xs, xs + 4);
    size.cy = *std::max_element(ys, ys + 4) - *std::min_element(ys, ys + 4);
}
