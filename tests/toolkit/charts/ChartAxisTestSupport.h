// A chart with one line series on the primary axes and a 400-pixel value
// axis, for scale, mapping and label tests without a window.
#pragma once

#include "VizoChartAxis.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

#include <initializer_list>

struct ChartAxisFixture {
    ChartAxisFixture()
    {
        series = chart.GetSeries(0, FALSE);
        y = chart.GetChartAxis(0);
        x = chart.GetChartAxis(2);
        y->SetAxisPoints(CVizoPoint(100, 450), CVizoPoint(100, 50));
        x->SetAxisPoints(CVizoPoint(100, 450), CVizoPoint(700, 450));
    }
    // Points with these Y values; then the value axis computes its scale.
    void Scale(std::initializer_list<double> values)
    {
        series->RemoveAllDataPoints();
        for (double v : values) series->AddDataPointY(v);
        y->CalcDataRange();
        y->CalcScale(nullptr);
    }

    CVizoChartVisualObject chart;
    CVizoChartSeries* series = nullptr;
    CVizoChartAxis* y = nullptr;
    CVizoChartAxis* x = nullptr;
};
