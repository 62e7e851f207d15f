// A normal (w = 0) or the coefficients A, B, C, D of a plane Ax + By + Cz + D = 0.
#pragma once

#include "VizoPoint.h"
#include "VizoPointsArray.h"

class CVizoVector4 {
public:
    // Unit normal of the plane through the three points.
    void CalcNormal(const CVizoPoint& p1, const CVizoPoint& p2, const CVizoPoint& p3);
    void CalcPlane(const CVizoPoint pts[3]);
    // Uses the first three points; fewer leave the vector unchanged.
    void CalcPlaneFromArray(const CVizoPointsArray& arr);

    double x = 0;
    double y = 0;
    double z = 0;
    double w = 0;
};
