/*
 * Derives a unit normal or unnormalised plane coefficients from three points using cross products,
 * so the point order decides which way the result faces.
 */
#include "VizoVector4.h"

#include <cmath>

void CVizoVector4::CalcNormal(const CVizoPoint& p1, const CVizoPoint& p2, const CVizoPoint& p3) {
    const double ux = p1.x - p2.x, uy = p1.y - p2.y, uz = p1.z - p2.z;
    const double vx = p2.x - p3.x, vy = p2.y - p3.y, vz = p2.z - p3.z;
    x = uy * vz - uz * vy;
    y = uz * vx - ux * vz;
    z = ux * vy - uy * vx;
    w = 0;
    double length = std::sqrt(x * x + y * y + z * z);
    // Collinear or repeated points give a zero vector; dividing by 1 keeps it zero instead of NaN.
    if (length == 0) length = 1;
    x /= length;
    y /= length;
    z /= length;
    w /= length;
}

void CVizoVector4::CalcPlane(const CVizoPoint p[3]) {
    const double x0 = p[0].x, y0 = p[0].y, z0 = p[0].z;
    const double x1 = p[1].x, y1 = p[1].y, z1 = p[1].z;
    const double x2 = p[2].x, y2 = p[2].y, z2 = p[2].z;
    x = y0 * (z1 - z2) + y1 * (z2 - z0) + y2 * (z0 - z1);
    y = z0 * (x1 - x2) + z1 * (x2 - x0) + z2 * (x0 - x1);
    z = x0 * (y1 - y2) + x1 * (y2 - y0) + x2 * (y0 - y1);
    // Points (0,0,5), (1,0,5), (0,1,5) give z = 1 and det = 5, so w = -5: the plane z - 5 = 0.
    const double det = x0 * (y1 * z2 - z1 * y2) - y0 * (x1 * z2 - z1 * x2) + z0 * (x1 * y2 - y1 * x2);
    w = -det;
}

void CVizoVector4::CalcPlaneFromArray(const CVizoPointsArray& arr) {
    if (arr.size() < 3) return;
    CalcPlane(arr.data());
}
