// Series of the column and bar kinds.
#pragma once

#include "VizoChartSeries.h"

class CVizoChartBarSeries : public CVizoChartSeries {
public:
    using CVizoChartSeries::CVizoChartSeries;

    // 0 box, 1 tapered per bar, 2 tapered over all series on the value axis.
    int m_nBarShape = 0;
};
