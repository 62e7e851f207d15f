// Value cells indexed by value component (data points) or by axis id.
#pragma once

#include "VizoChartValue.h"

class CVizoChartValueArray : public std::vector<CVizoChartValue> {
public:
    int GetSize() const { return static_cast<int>(size()); }
    // Grows the array with empty cells up to the index; a negative index
    // throws the invalid-argument exception.
    void SetValue(int nIndex, const CVizoChartValue& value);
    // A cell past the end reads as empty.
    CVizoChartValue GetValue(int nIndex) const;
    void CopyFrom(const CVizoChartValueArray& src);
    // Sets every cell's empty flag and clears its axis; returns the count.
    int SetAllEmpty(BOOL bEmpty);
    BOOL IsAllEmpty() const;
};
