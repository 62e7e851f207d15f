/*
 * Builds, inverts and multiplies 4x4 matrices and applies them to points. As points are rows on
 * the left, Multiply(a, b) gives a matrix that applies a first and then b, and row 3 holds the
 * translation.
 */
#include "VizoMatrix4x4.h"

#include <cmath>
#include <utility>

CVizoMatrix4x4::CVizoMatrix4x4() {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] = (i == j) ? 1.0 : 0.0;
}

BOOL CVizoMatrix4x4::Invert() {
    // Gauss-Jordan with partial pivoting, so that a zero on the diagonal (a
    // quarter turn, a swap of axes) does not stop an invertible matrix.
    double a[4][8];
    // The left half is a copy of the matrix, the right half the identity. The row steps that turn
    // the left into the identity turn the right into the inverse.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m[i][j];
            a[i][j + 4] = (i == j) ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        // No usable pivot is left in this column. The member matrix has not been written yet, so
        // it stays as it was.
        if (a[pivot][col] == 0 || !std::isfinite(a[pivot][col])) return FALSE;
        if (pivot != col)
            for (int j = 0; j < 8; ++j) std::swap(a[pivot][j], a[col][j]);
        const double p = a[col][col];
        for (int j = 0; j < 8; ++j) a[col][j] /= p;
        for (int row = 0; row < 4; ++row) {
            if (row == col || a[row][col] == 0) continue;
            // Saved first, because the loop overwrites a[row][col] on its way.
            const double f = a[row][col];
            for (int j = 0; j < 8; ++j) a[row][j] -= f * a[col][j];
        }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] = a[i][j + 4];
    return TRUE;
}

void CVizoMatrix4x4::Multiply(const CVizoMatrix4x4& a, const CVizoMatrix4x4& b) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
            m[i][j] = sum;
        }
}

CVizoPoint& CVizoMatrix4x4::TransformPoint(const CVizoPoint& src, CVizoPoint& dst) const {
    // Read before any write, since dst may be src.
    const double x = src.x, y = src.y, z = src.z;
    // Stays 1 when the last column is (0, 0, 0, 1). With m[2][3] = 0.5 in an identity matrix, z =
    // 2 gives w = 2 and x = 4 becomes 2.
    const double w = x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3];
    dst.x = (x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0]) / w;
    dst.y = (x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1]) / w;
    dst.z = (x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2]) / w;
    return dst;
}
