// A 4x4 matrix for 3D charts; points are row vectors (x, y, z, 1) times the matrix.
#pragma once

#include "VizoPoint.h"

class CVizoMatrix4x4 {
public:
    CVizoMatrix4x4();  // identity
    // Replaces the matrix by its inverse; a singular matrix is left unchanged.
    // Returns FALSE then.
    BOOL Invert();
    // this = a x b; this must be neither a nor b.
    void Multiply(const CVizoMatrix4x4& a, const CVizoMatrix4x4& b);
    // src and dst may be the same point.
    CVizoPoint& TransformPoint(const CVizoPoint& src, CVizoPoint& dst) const;

    double m[4][4];
};
