// The depth axis of 3D charts: one slot per series (or stack group)
// labelled with the series names, shown when series stand one behind
// another.
#pragma once

#include "VizoChartAxisX.h"

class CVizoChartAxisZ : public CVizoChartAxisX {
    DECLARE_DYNCREATE(CVizoChartAxisZ)
public:
    CVizoChartAxisZ() { CVizoChartAxisZ::InitDefaults(); }
    CVizoChartAxisZ(int nAxisID, int nKind, CVizoChartVisualObject* pChart) : CVizoChartAxisX(nAxisID, nKind, pChart)
    {
        CVizoChartAxisZ::InitDefaults();
    }

    // Only its own settings: the X defaults ran in the X constructor.
    void InitDefaults() override;
    BOOL IsShown() const override;
    // The depth axis keeps its state when the chart resets its axes.
    void ResetState() override {}
    void CalcMaxLabelSize(CVizoGraphicsManager* pGM) override;
    BOOL CalcDataRange() override;
    void GetLabelText(double dblValue, CString& strText) const override;
    CVizoChartAxis* GetOppositeAxis() const override { return nullptr; }
    CVizoChartAxis* GetCrossAxis() const override;
    int GetDirection() const override { return 2; }
    BOOL AreScaleBreaksEnabled() const override { return FALSE; }

    BOOL m_bSeriesNameLabels = TRUE;
};
