// The depth axis of 3D charts: shows component 2.
#pragma once

#include "VizoChartAxis.h"

class CVizoChartAxisZ : public CVizoChartAxis {
    DECLARE_DYNCREATE(CVizoChartAxisZ)
public:
    CVizoChartAxisZ() { InitDefaults(); }
    CVizoChartAxisZ(int nAxisID, int nKind, CVizoChartVisualObject* pChart) : CVizoChartAxis(nAxisID, nKind, pChart) { InitDefaults(); }

    int GetDirection() const override { return 2; }
    CVizoChartAxis* GetCrossAxis() const override;
};
