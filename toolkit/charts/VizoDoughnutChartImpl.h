// Doughnut renderer: pie slices around the series' hole; nested, all
// doughnut series of the chart make one figure of rings.
#pragma once

#include "VizoPieChartImpl.h"

class CVizoDoughnutChartImpl : public CVizoPieChartImpl {
    DECLARE_DYNCREATE(CVizoDoughnutChartImpl)
public:
    explicit CVizoDoughnutChartImpl(CVizoChartVisualObject* pChart = nullptr, BOOL b3D = FALSE, BOOL bNested = FALSE)
        : CVizoPieChartImpl(pChart, b3D), m_bNested(bNested) {}

    virtual BOOL IsNested() const { return m_bNested; }
    int GetHolePercent(const CVizoChartSeries* pSeries) const override;

    BOOL m_bNested = FALSE;
};
