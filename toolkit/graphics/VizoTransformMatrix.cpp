/*
 * Builds one transform's value list from an angle, factors, offsets or explicit numbers, where
 * each Set method replaces the list instead of multiplying into it.
 */
#include "VizoTransformMatrix.h"

#include <cmath>
#include <numbers>

namespace {
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
}  // namespace

void CVizoTransformMatrix::SetValues(const std::vector<double>& values) { m_values = values; }

// Assigning a fresh object also resets the centre and marks, which SetValues leaves alone.
void CVizoTransformMatrix::Clear() { *this = CVizoTransformMatrix(); }

void CVizoTransformMatrix::SetRotate(double angleDegrees, double centerX, double centerY) {
    const double a = Radians(angleDegrees);
    m_values = {std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0};
    m_dCenterX = centerX;
    m_dCenterY = centerY;
    m_nRotationMark = 0;
}

// A zero sy means uniform scaling: (2, 0) gives {2, 0, 0, 2, 0, 0}.
void CVizoTransformMatrix::SetScale(double sx, double sy) { m_values = {sx, 0, 0, sy == 0 ? sx : sy, 0, 0}; }

void CVizoTransformMatrix::SetSkewX(double angleDegrees) { m_values = {1, 0, std::tan(Radians(angleDegrees)), 1}; }

void CVizoTransformMatrix::SetSkewY(double angleDegrees) { m_values = {1, std::tan(Radians(angleDegrees)), 0, 1}; }

void CVizoTransformMatrix::SetTranslate(double dx, double dy) {
    m_values = {1, 0, 0, 1, dx, dy};
    auto fine = [](double d) { return std::fabs(d) > 0 && std::fabs(d) <= 1; };
    // Zero does not count as fine: (0.5, 0) sets the mark, (0, 0) and (3, 0) clear it.
    m_bFineOffset = (fine(dx) || fine(dy)) ? 1 : 0;
}

void CVizoTransformMatrix::SetMatrix(double m11, double m12, double m21, double m22, double dx, double dy) {
    m_values = {m11, m12, m21, m22, dx, dy};
}
