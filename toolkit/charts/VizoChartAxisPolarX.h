// The angle axis of polar charts.
#pragma once

#include "VizoChartAxisX.h"

class CVizoChartAxisPolarX : public CVizoChartAxisX {
    DECLARE_DYNCREATE(CVizoChartAxisPolarX)
public:
    CVizoChartAxisPolarX() = default;
    CVizoChartAxisPolarX(int nAxisID, int nKind, CVizoChartVisualObject* pChart) : CVizoChartAxisX(nAxisID, nKind, pChart) {}
    CVizoChartAxis* GetOppositeAxis() const override { return nullptr; }
};
