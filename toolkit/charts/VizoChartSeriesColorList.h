// The series colour sets of a scheme: the base sets first, variations
// made darker on demand for series past them.
#pragma once

#include "VizoSeriesColors.h"

#include <memory>
#include <vector>

class CVizoChartSeriesColorList {
public:
    void Rebuild(const VIZOSeriesColors* pBase, int nBaseSets, double dblFactor);
    // The entry of a series colour index, made when missing; -1 without base colours.
    int GetColors(int nIndex, int nGradientType);
    int FillBrushes(VIZOChartSeriesBrushes& brushes, int nIndex, int nGradientType);
    void RemoveAll() { m_arEntries.clear(); }
    int GetSize() const { return static_cast<int>(m_arEntries.size()); }
    // A negative index throws the invalid-argument exception.
    VIZOSeriesColors* GetAt(int nIndex) const;

    int m_nBaseCount = 0;
    double m_dblVariationFactor = 0.2;

private:
    std::vector<std::unique_ptr<VIZOSeriesColors>> m_arEntries;
};
