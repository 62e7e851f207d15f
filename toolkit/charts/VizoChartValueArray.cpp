/*
 * Stores chart value cells by index in a vector, where writing past the end grows the array and
 * reading outside it yields an empty cell.
 */
#include "VizoChartValueArray.h"

#include "Exception.h"

void CVizoChartValueArray::SetValue(int nIndex, const CVizoChartValue& value)
{
    if (nIndex < 0) AfxThrowInvalidArgException();
    if (nIndex >= GetSize()) resize(static_cast<size_t>(nIndex) + 1);
    (*this)[static_cast<size_t>(nIndex)] = value;
}

CVizoChartValue CVizoChartValueArray::GetValue(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetSize()) return CVizoChartValue();
    return (*this)[static_cast<size_t>(nIndex)];
}

void CVizoChartValueArray::CopyFrom(const CVizoChartValueArray& src)
{
    // The source must be another array, as clearing comes before the read.
    clear();
    for (int i = 0; i < src.GetSize(); i++) SetValue(i, src[static_cast<size_t>(i)]);
}

int CVizoChartValueArray::SetAllEmpty(BOOL bEmpty)
{
    for (CVizoChartValue& cell : *this) {
        cell.m_bEmpty = bEmpty;
        cell.m_pAxis = nullptr;
    }
    return GetSize();
}

BOOL CVizoChartValueArray::IsAllEmpty() const
{
    for (const CVizoChartValue& cell : *this)
        if (!cell.m_bEmpty) return FALSE;
    // An array without cells also counts as all empty.
    return TRUE;
}
