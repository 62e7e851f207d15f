// A series drawn as a line through its points.
#pragma once

#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

class CVizoChartLineSeries : public CVizoChartSeries {
public:
    CVizoChartLineSeries() = default;
    CVizoChartLineSeries(CVizoChartVisualObject* pChart, int nCategory, int nChartType) : CVizoChartSeries(pChart, nCategory, nChartType) {}

    // A flat line is wiped in; a 3D one grows.
    int GetDefaultAnimationStyle() const override { return m_nCategory == ChartCategoryLine3D ? AnimationGrow : AnimationWipeLeft; }
};
