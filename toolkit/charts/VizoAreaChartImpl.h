// Renderer of area series.
#pragma once

#include "VizoBaseChartImpl.h"

class CVizoAreaChartImpl : public CVizoBaseChartImpl {
public:
    using CVizoBaseChartImpl::CVizoBaseChartImpl;

    int GetAxesKind() const override { return 1; }
    void OnDraw(CVizoGraphicsManager*, const CVizoRect&, CVizoChartSeries*) override {}
};
