/*
 * Does the arithmetic of 2D affine transforms on six floats, stored as two rows for the axes and a
 * third for the offset. Translate, Scale, Rotate, Shear and Multiply each supply a six-element
 * operand to Combine, which picks the side it is multiplied on and lets Product write the result
 * back into m_e. Operations that return a Status also leave it in m_last, until GetLastStatus
 * reads and resets it.
 */
#include "GdiplusMatrix.h"

#include <cmath>
#include <new>

namespace Gdiplus {

namespace {

// a then b, row vectors: (a * b).
void Product(const REAL* a, const REAL* b, REAL* out)
{
    // The result is built apart from out because Combine passes m_e both as an operand and as the
    // destination; writing directly would spoil elements still to be read. It also lets a matrix
    // be multiplied by itself.
    const REAL r[6] = {
        a[0] * b[0] + a[1] * b[2],
        a[0] * b[1] + a[1] * b[3],
        a[2] * b[0] + a[3] * b[2],
        a[2] * b[1] + a[3] * b[3],
        a[4] * b[0] + a[5] * b[2] + b[4],
        a[4] * b[1] + a[5] * b[3] + b[5],
    };
    for (int i = 0; i < 6; ++i)
        out[i] = r[i];
}

} // namespace

Matrix* Matrix::Clone() const
{
    return new Matrix(m_e[0], m_e[1], m_e[2], m_e[3], m_e[4], m_e[5]);
}

Status Matrix::GetElements(REAL* elements) const
{
    if (!elements)
        return Set(InvalidParameter);
    for (int i = 0; i < 6; ++i)
        elements[i] = m_e[i];
    return Set(Ok);
}

Status Matrix::SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
{
    const REAL e[6] = {m11, m12, m21, m22, dx, dy};
    for (int i = 0; i < 6; ++i)
        m_e[i] = e[i];
    return Set(Ok);
}

Status Matrix::Reset()
{
    return SetElements(1, 0, 0, 1, 0, 0);
}

Status Matrix::Combine(const REAL* other, MatrixOrder order)
{
    if (order == MatrixOrderPrepend)
        Product(other, m_e, m_e);
    else if (order == MatrixOrderAppend)
        Product(m_e, other, m_e);
    else
        return Set(InvalidParameter);
    return Set(Ok);
}

Status Matrix::Multiply(const Matrix* other, MatrixOrder order)
{
    if (!other)
        return Set(InvalidParameter);
    return Combine(other->m_e, order);
}

Status Matrix::Translate(REAL dx, REAL dy, MatrixOrder order)
{
    const REAL t[6] = {1, 0, 0, 1, dx, dy};
    return Combine(t, order);
}

Status Matrix::Scale(REAL sx, REAL sy, MatrixOrder order)
{
    const REAL s[6] = {sx, 0, 0, sy, 0, 0};
    return Combine(s, order);
}

Status Matrix::Rotate(REAL angle, MatrixOrder order)
{
    // Computed in double and then narrowed; cos(90 degrees) comes out near 6e-17 rather than 0,
    // which the snapping below removes.
    const double rad = angle * 3.14159265358979323846 / 180.0;
    REAL c = static_cast<REAL>(std::cos(rad)), s = static_cast<REAL>(std::sin(rad));
    // Quarter turns stay exact.
    if (std::fabs(c) < 1e-7f)
        c = 0;
    if (std::fabs(s) < 1e-7f)
        s = 0;
    const REAL r[6] = {c, s, -s, c, 0, 0};
    return Combine(r, order);
}

Status Matrix::RotateAt(REAL angle, const PointF& center, MatrixOrder order)
{
    // A prepended operation acts before those already present, so the three steps are issued in
    // reverse. Either way the point is moved by -center, turned, and moved back: with 90 degrees
    // about (10, 0), the point (11, 0) goes to (1, 0), (0, 1) and finally (10, 1).
    if (order == MatrixOrderPrepend) {
        Translate(center.X, center.Y, order);
        Rotate(angle, order);
        return Translate(-center.X, -center.Y, order);
    }
    Translate(-center.X, -center.Y, order);
    Rotate(angle, order);
    return Translate(center.X, center.Y, order);
}

Status Matrix::Shear(REAL shearX, REAL shearY, MatrixOrder order)
{
    // Gives x' = x + shearX * y and y' = shearY * x + y.
    const REAL s[6] = {1, shearY, shearX, 1, 0, 0};
    return Combine(s, order);
}

Status Matrix::Invert()
{
    const double det = static_cast<double>(m_e[0]) * m_e[3] - static_cast<double>(m_e[1]) * m_e[2];
    // The limit is absolute and matches IsInvertible, so a scale of 1e-7 on both axes (determinant
    // 1e-14) counts as singular.
    if (std::fabs(det) < 1e-12)
        return Set(InvalidParameter);
    // The old elements are copied first, since the assignments overwrite them. Scale 2 with offset
    // (10, 0) has determinant 4 and inverts to scale 0.5 with offset (-5, 0).
    const double a = m_e[0], b = m_e[1], c = m_e[2], d = m_e[3], x = m_e[4], y = m_e[5];
    m_e[0] = static_cast<REAL>(d / det);
    m_e[1] = static_cast<REAL>(-b / det);
    m_e[2] = static_cast<REAL>(-c / det);
    m_e[3] = static_cast<REAL>(a / det);
    m_e[4] = static_cast<REAL>((c * y - d * x) / det);
    m_e[5] = static_cast<REAL>((b * x - a * y) / det);
    return Set(Ok);
}

Status Matrix::TransformPoints(PointF* points, INT count) const
{
    if (!points || count <= 0)
        return Set(InvalidParameter);
    for (INT i = 0; i < count; ++i) {
        // Both coordinates are saved because the new Y still needs the old X.
        const REAL x = points[i].X, y = points[i].Y;
        points[i].X = m_e[0] * x + m_e[2] * y + m_e[4];
        points[i].Y = m_e[1] * x + m_e[3] * y + m_e[5];
    }
    return Set(Ok);
}

// Vectors are directions or sizes, so the offset elements are left out.
Status Matrix::TransformVectors(PointF* points, INT count) const
{
    if (!points || count <= 0)
        return Set(InvalidParameter);
    for (INT i = 0; i < count; ++i) {
        const REAL x = points[i].X, y = points[i].Y;
        points[i].X = m_e[0] * x + m_e[2] * y;
        points[i].Y = m_e[1] * x + m_e[3] * y;
    }
    return Set(Ok);
}

BOOL Matrix::IsIdentity() const
{
    return m_e[0] == 1 && m_e[1] == 0 && m_e[2] == 0 && m_e[3] == 1 && m_e[4] == 0 && m_e[5] == 0;
}

BOOL Matrix::IsInvertible() const
{
    return std::fabs(static_cast<double>(m_e[0]) * m_e[3] - static_cast<double>(m_e[1]) * m_e[2]) >= 1e-12;
}

BOOL Matrix::Equals(const Matrix* other) const
{
    if (!other)
        return FALSE;
    // Exact comparison: matrices that differ only by rounding are not equal.
    for (int i = 0; i < 6; ++i)
        if (m_e[i] != other->m_e[i])
            return FALSE;
    return TRUE;
}

Status Matrix::GetLastStatus() const
{
    const Status s = m_last;
    m_last = Ok;
    return s;
}

} // namespace Gdiplus
