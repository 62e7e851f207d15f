// One of the three axes of a ternary chart.
#pragma once

#include "VizoChartAxis.h"

class CVizoChartTernaryAxis : public CVizoChartAxis {
    DECLARE_DYNCREATE(CVizoChartTernaryAxis)
public:
    CVizoChartTernaryAxis() { InitDefaults(); }
    CVizoChartTernaryAxis(int nAxisID, int nKind, CVizoChartVisualObject* pChart) : CVizoChartAxis(nAxisID, nKind, pChart) { InitDefaults(); }
};
