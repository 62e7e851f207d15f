// A series drawn as one line per point from the base line to its value.
#pragma once

#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

class CVizoChartHistogramSeries : public CVizoChartSeries {
    DECLARE_DYNCREATE(CVizoChartHistogramSeries)
public:
    CVizoChartHistogramSeries() : CVizoChartSeries(nullptr, ChartCategoryHistogram, 0) { InitLabels(); }
    CVizoChartHistogramSeries(CVizoChartVisualObject* pChart, int /*nCategory*/, int nChartType)
        : CVizoChartSeries(pChart, ChartCategoryHistogram, nChartType)
    {
        InitLabels();
    }

    void ResetMinMaxValues() override;
    BOOL IsShadowVisible() const override { return FALSE; }

    // TRUE: the lines start on the X axis' crossing line, else on m_dblOrigin.
    BOOL m_bOriginAtAxis = TRUE;
    double m_dblOrigin = 0;

private:
    void InitLabels() { m_formatSeries.m_dataLabelFormat.m_settings.m_nPosition = m_nChartType == ChartTypeSimple ? 4 : 3; }
};
