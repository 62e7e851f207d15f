// Torus renderer: 3D pie slices drawn as segments of a ring.
#pragma once

#include "VizoDoughnutChartImpl.h"

class CVizoTorusChartImpl : public CVizoPieChartImpl {
    DECLARE_DYNCREATE(CVizoTorusChartImpl)
public:
    explicit CVizoTorusChartImpl(CVizoChartVisualObject* pChart = nullptr) : CVizoPieChartImpl(pChart, TRUE) {}

    BOOL IsTorus() const override { return TRUE; }
};
