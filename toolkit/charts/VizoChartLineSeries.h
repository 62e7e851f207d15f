// A series drawn as a line through its points.
#pragma once

#include "VizoChartSeries.h"

class CVizoChartLineSeries : public CVizoChartSeries {
public:
    CVizoChartLineSeries() = default;
    CVizoChartLineSeries(CVizoChartVisualObject* pChart, int nCategory, int nChartType) : CVizoChartSeries(pChart, nCategory, nChartType) {}
};
