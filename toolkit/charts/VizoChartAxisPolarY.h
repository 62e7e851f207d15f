// The radius axis of polar charts.
#pragma once

#include "VizoChartAxisY.h"

class CVizoChartAxisPolarY : public CVizoChartAxisY {
    DECLARE_DYNCREATE(CVizoChartAxisPolarY)
public:
    CVizoChartAxisPolarY() = default;
    CVizoChartAxisPolarY(int nAxisID, int nKind, CVizoChartVisualObject* pChart) : CVizoChartAxisY(nAxisID, nKind, pChart) {}
    CVizoChartAxis* GetOppositeAxis() const override { return nullptr; }
};
