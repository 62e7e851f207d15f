// A 3 x 2 affine matrix: a point (x, y) becomes
// (m11 x + m21 y + dx, m12 x + m22 y + dy). Prepending applies the new
// operation first, appending last.
#pragma once

#include "GdiplusTypes.h"

namespace Gdiplus {

class Matrix : public GdiplusBase {
public:
    Matrix() = default;
    Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) : m_e{m11, m12, m21, m22, dx, dy} {}

    Matrix* Clone() const;
    Status GetElements(REAL* elements) const;
    Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    REAL OffsetX() const { return m_e[4]; }
    REAL OffsetY() const { return m_e[5]; }
    Status Reset();
    Status Multiply(const Matrix* other, MatrixOrder order = MatrixOrderPrepend);
    Status Translate(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status RotateAt(REAL angle, const PointF& center, MatrixOrder order = MatrixOrderPrepend);
    Status Shear(REAL shearX, REAL shearY, MatrixOrder order = MatrixOrderPrepend);
    // InvalidParameter for a singular matrix, which stays as it was.
    Status Invert();
    Status TransformPoints(PointF* points, INT count = 1) const;
    Status TransformVectors(PointF* points, INT count = 1) const;
    BOOL IsIdentity() const;
    BOOL IsInvertible() const;
    BOOL Equals(const Matrix* other) const;
    Status GetLastStatus() const;

    // Element access without status for the layer itself.
    const REAL* Elements() const { return m_e; }

private:
    Status Combine(const REAL* other, MatrixOrder order);
    Status Set(Status status) const { return m_last = status; }

    REAL m_e[6] = {1, 0, 0, 1, 0, 0};
    mutable Status m_last = Ok;
};

} // namespace Gdiplus
