// A curve whose y values come from the parent series' hook or a callback.
#pragma once

#include "VizoChartTrendFormula.h"

typedef CVizoChartValue (*VIZO_CHART_VIRTUAL_CALLBACK)(double x, CVizoChartSeries* pSeries, LPARAM lUserData);

class CVizoChartVirtualFormula : public CVizoChartTrendFormula {
    DECLARE_DYNCREATE(CVizoChartVirtualFormula)
public:
    CVizoChartVirtualFormula() = default;
    ~CVizoChartVirtualFormula() override = default;

    void CopyFrom(const CVizoChartBaseFormula& src) override;
    CVizoChartValue CalcYValue(double x) const override;
    void SetCallback(VIZO_CHART_VIRTUAL_CALLBACK pfn, LPARAM lUserData = 0) { m_pfnCallback = pfn; m_lUserData = lUserData; }

    VIZO_CHART_VIRTUAL_CALLBACK m_pfnCallback = nullptr;
};
