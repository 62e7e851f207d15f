// The argument axis: shows component 1 of the series, values centred in
// category slots by default.
#pragma once

#include "VizoChartAxis.h"

class CVizoChartAxisX : public CVizoChartAxis {
    DECLARE_DYNCREATE(CVizoChartAxisX)
public:
    CVizoChartAxisX() { InitDefaults(); }
    CVizoChartAxisX(int nAxisID, int nKind, CVizoChartVisualObject* pChart) : CVizoChartAxis(nAxisID, nKind, pChart) { InitDefaults(); }

    void InitDefaults() override;
    void ResetState() override;
    int GetDirection() const override { return 1; }
    CVizoChartAxis* GetOppositeAxis() const override;
    CVizoChartAxis* GetCrossAxis() const override;
    BOOL IsValueBetweenTicks() const override { return m_bValuesBetweenTicks; }
};
