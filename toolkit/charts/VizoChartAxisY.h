// The value axis: shows component 0 of the series.
#pragma once

#include "VizoChartAxis.h"

// Value axis whose direction number is 0; unlike the X axis it refuses to centre values between
// ticks in every case.
class CVizoChartAxisY : public CVizoChartAxis {
    DECLARE_DYNCREATE(CVizoChartAxisY)
public:
    // Inside a constructor the virtual call runs this class's InitDefaults, not an override from a
    // class derived from it.
    CVizoChartAxisY() { InitDefaults(); }
    CVizoChartAxisY(int nAxisID, int nKind, CVizoChartVisualObject* pChart) : CVizoChartAxis(nAxisID, nKind, pChart) { InitDefaults(); }

    void InitDefaults() override;
    BOOL CalcDataRange() override;
    int GetDirection() const override { return 0; }
    CVizoChartAxis* GetOppositeAxis() const override;
    CVizoChartAxis* GetCrossAxis() const override;
    void GetCrossAxes(CVizoChartAxis*& pFirst, CVizoChartAxis*& pSecond) const override;
    BOOL CanCenterValues() const override { return FALSE; }
    int GetMaxMajorCount() const override;
    int CalcMajorCount(int nRequested) override;
};
