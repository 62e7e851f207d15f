/*
 * Keeps a table of doubles row by row in one vector, sized by Create and emptied by Free; element
 * access is bounds-checked and throws.
 */
#include "VizoMatrix.h"

#include "Exception.h"

#include <algorithm>
#include <cstdint>

double* CVizoMatrix::Create(int nRows, int nColumns)
{
    // Bounded so that rows x columns x 8 bytes cannot wrap.
    if (nRows <= 0 || nColumns <= 0 || static_cast<int64_t>(nRows) * nColumns > (int64_t{1} << 28)) return nullptr;
    Free();
    m_nRows = nRows;
    m_nColumns = nColumns;
    m_arData.assign(static_cast<size_t>(nRows) * static_cast<size_t>(nColumns), 0.0);
    // The pointer holds only until the next Create or Free.
    return m_arData.data();
}

void CVizoMatrix::Free()
{
    m_arData.clear();
    m_arData.shrink_to_fit();
    m_nRows = m_nColumns = 0;
}

void CVizoMatrix::Fill(double dblValue)
{
    std::fill(m_arData.begin(), m_arData.end(), dblValue);
}

double& CVizoMatrix::At(int nRow, int nColumn)
{
    if (nRow < 0 || nRow >= m_nRows || nColumn < 0 || nColumn >= m_nColumns) AfxThrowInvalidArgException();
    // With 3 columns, row 1 and column 2 give element 1 * 3 + 2 = 5.
    return m_arData[static_cast<size_t>(nRow) * static_cast<size_t>(m_nColumns) + static_cast<size_t>(nColumn)];
}

double CVizoMatrix::At(int nRow, int nColumn) const
{
    return const_cast<CVizoMatrix*>(this)->At(nRow, nColumn);
}

void CVizoMatrix::SwapRows(int nRow1, int nRow2)
{
    // Equal rows return before any bounds check.
    if (nRow1 == nRow2) return;
    for (int c = 0; c < m_nColumns; c++) std::swap(At(nRow1, c), At(nRow2, c));
}
