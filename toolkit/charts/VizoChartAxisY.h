// The value axis: shows component 0 of the series.
#pragma once

#include "VizoChartAxis.h"

class CVizoChartAxisY : public CVizoChartAxis {
    DECLARE_DYNCREATE(CVizoChartAxisY)
public:
    CVizoChartAxisY() { InitDefaults(); }
    CVizoChartAxisY(int nAxisID, int nKind, CVizoChartVisualObject* pChart) : CVizoChartAxis(nAxisID, nKind, pChart) { InitDefaults(); }

    void InitDefaults() override;
    int GetDirection() const override { return 0; }
    CVizoChartAxis* GetOppositeAxis() const override;
    CVizoChartAxis* GetCrossAxis() const override;
    int GetMaxMajorCount() const override;
};
