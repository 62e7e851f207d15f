// A small matrix of doubles: the cube's side table and the formulas'
// normal equations.
#pragma once

#include "WinTypes.h"

#include <vector>

class CVizoMatrix {
public:
    CVizoMatrix() = default;
    CVizoMatrix(int nRows, int nColumns) { Create(nRows, nColumns); }
    virtual ~CVizoMatrix() = default;

    // NULL, and the matrix unchanged, when either size is not positive or
    // the elements would not fit; the elements start at 0.
    double* Create(int nRows, int nColumns);
    void Free();
    void Fill(double dblValue);

    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    BOOL IsEmpty() const { return m_nRows == 0; }
    // Rows and columns outside the matrix raise the invalid-argument exception.
    double& At(int nRow, int nColumn);
    double At(int nRow, int nColumn) const;
    void SwapRows(int nRow1, int nRow2);

private:
    int m_nRows = 0;
    int m_nColumns = 0;
    std::vector<double> m_arData;
};
