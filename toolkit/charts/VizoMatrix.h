// A small matrix of doubles: the cube's side table and the formulas' fits.
#pragma once

#include "Object.h"

#include <memory>

class CVizoMatrix {
public:
    CVizoMatrix() = default;
    virtual ~CVizoMatrix() { Free(); }
    CVizoMatrix(const CVizoMatrix&) = delete;
    CVizoMatrix& operator=(const CVizoMatrix&) = delete;

    // NULL, and the matrix unchanged, when either size is not positive or
    // the elements would not fit; the elements start at 0.
    double** Create(int nRows, int nColumns);
    void Free();
    void Fill(double dblValue);
    BOOL IsEmpty() const { return m_ppRows == nullptr; }
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    // Outside the matrix: the platform's invalid-argument exception.
    double& At(int nRow, int nColumn);
    double At(int nRow, int nColumn) const;

private:
    int m_nRows = 0;
    int m_nColumns = 0;
    double** m_ppRows = nullptr;
};
