#include "VizoMatrix.h"

#include "Exception.h"

#include <cstdint>

double** CVizoMatrix::Create(int nRows, int nColumns)
{
    // Bounded so that rows x columns x 8 bytes cannot wrap.
    if (nRows <= 0 || nColumns <= 0 || static_cast<int64_t>(nRows) * nColumns > (int64_t{1} << 28)) return nullptr;
    Free();
    m_ppRows = new double*[nRows];
    for (int r = 0; r < nRows; ++r) m_ppRows[r] = new double[nColumns]();
    m_nRows = nRows;
    m_nColumns = nColumns;
    return m_ppRows;
}

void CVizoMatrix::Free()
{
    if (m_ppRows != nullptr) {
        for (int r = 0; r < m_nRows; ++r) delete[] m_ppRows[r];
        delete[] m_ppRows;
    }
    m_ppRows = nullptr;
    m_nRows = m_nColumns = 0;
}

void CVizoMatrix::Fill(double dblValue)
{
    for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nColumns; ++c) m_ppRows[r][c] = dblValue;
}

double& CVizoMatrix::At(int nRow, int nColumn)
{
    if (nRow < 0 || nRow >= m_nRows || nColumn < 0 || nColumn >= m_nColumns) AfxThrowInvalidArgException();
    return m_ppRows[nRow][nColumn];
}

double CVizoMatrix::At(int nRow, int nColumn) const { return const_cast<CVizoMatrix*>(this)->At(nRow, nColumn); }
