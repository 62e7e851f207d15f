// The candles of the chart kinds demo, shared with the tests that drive
// them through a host window: thirty records of a made-up share, more than
// a 420-pixel chart shows at sixteen pixels a record.
#pragma once

#include "VizoChartAxis.h"
#include "VizoChartStockSeries.h"
#include "VizoChartVisualObject.h"

#include <algorithm>
#include <cmath>

namespace chart_scenes {

constexpr int kCandleRecords = 30;

inline CVizoChartStockSeries* FillCandles(CVizoChartVisualObject& chart)
{
    chart.SetChartType(ChartCategoryStock, 1, FALSE);
    auto* stock = dynamic_cast<CVizoChartStockSeries*>(chart.GetSeries(0, TRUE));
    if (stock == nullptr) return nullptr;
    stock->SetName(L"ACME");
    stock->m_formatDownCandle.m_brFill = CVizoBrush(CVizoColor(RGB(200, 60, 50), 1.0));
    double open = 50;
    for (int i = 0; i < kCandleRecords; i++) {
        const double close = open + 6 * std::sin(i * 1.3) + (i % 3 == 0 ? -3 : 2);
        stock->AddStockPoint(open, std::max(open, close) + 2 + i % 4, std::min(open, close) - 2 - i % 3, close, i);
        open = close;
    }
    // The records that do not fit are reached by the time axis' scroll bar
    // (a click, or dragging its thumb) and by the wheel over the candles.
    chart.GetChartAxis(2)->SetShowScrollBar(TRUE, FALSE);
    chart.m_MouseBinding.nWheelMode = 2;
    return stock;
}

} // namespace chart_scenes
