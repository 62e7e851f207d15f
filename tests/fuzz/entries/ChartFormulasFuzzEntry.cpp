// Outside series values through a trend formula: the fit, its values, its
// equation text and its curve over a 600-pixel X axis. The first byte is the
// trend kind, the second the polynomial order, the third options (own range,
// X values, fixed X ends); then the own range and X ends as doubles, and the
// rest doubles (Y, or Y and X pairs). Kept coefficients are finite, every
// curve point is finite, a curve has at most a million points, and the
// text stays short.
#include "../FuzzEntry.h"
#include "ChartFuzzReader.h"

#include "VizoChartAxis.h"
#include "VizoChartSeries.h"
#include "VizoChartTrendFormula.h"
#include "VizoChartVisualObject.h"

#include <cmath>

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    ChartFuzzReader in{data, size};
    CVizoChartVisualObject chart;
    CVizoChartSeries* pData = chart.GetSeries(0, FALSE);
    CVizoChartSeries* pTrendSeries = chart.GetSeries(1, TRUE);
    if (pData == nullptr || pTrendSeries == nullptr) return 0;
    auto* pTrend = new CVizoChartTrendFormula;
    pTrend->SetTrendKind(static_cast<int>(in.Byte() % 6) - 1);
    pTrend->SetPolynomialOrder(static_cast<int>(in.Byte()) - 2);
    pTrend->SetInputSeries(pData);
    pTrendSeries->SetFormula(pTrend);
    const unsigned options = in.Byte();
    if (options & 0x1) {
        const double lo = in.Double();
        pTrend->SetRange(lo, in.Double());
    }
    CVizoChartAxis* x = pData->GetAxis(0);
    CVizoChartAxis* y = pData->GetAxis(1);
    if (x == nullptr || y == nullptr) return 0;
    x->SetAxisPoints(CVizoPoint(20, 450), CVizoPoint(620, 450));
    y->SetAxisPoints(CVizoPoint(20, 450), CVizoPoint(20, 50));
    x->SetValuesBetweenTicks((options & 0x4) != 0);
    if (options & 0x8) {
        x->SetFixedMinimum(in.Double());
        x->SetFixedMaximum(in.Double());
    }
    y->m_bLogarithmic = (options & 0x10) != 0;
    for (int i = 0; i < 256 && in.left >= 8; i++) {
        const double v = in.Double();
        if (options & 0x2)
            pData->AddDataPointYX(v, in.Double());
        else
            pData->AddDataPointY(v);
    }
    for (CVizoChartAxis* pAxis : {x, y}) {
        pAxis->CalcDataRange();
        pAxis->CalcScale(nullptr);
    }
    pTrendSeries->OnCalcScreenPoints(nullptr, CVizoRect(20, 50, 620, 450));
    for (double k : pTrend->GetCoefficients()) ChartFuzzRequire(std::isfinite(k));
    const CVizoPointsArray& curve = pTrend->GetCurvePoints();
    ChartFuzzRequire(curve.size() <= 1000001);
    for (const CVizoPoint& pt : curve) ChartFuzzRequire(std::isfinite(pt.x) && std::isfinite(pt.y));
    for (double v : {0.0, 1.0, -1.0, 1e300, -1e300}) {
        const CVizoChartValue value = pTrend->CalcYValue(v);
        ChartFuzzRequire(value.IsEmpty() || std::isfinite(value.GetValue()));
    }
    ChartFuzzRequire(pTrend->GetEquationText().GetLength() < 1024);
    // The chart's own pass: the trend counts as data on its axes, and a
    // range the curve moved asks for another layout.
    ChartFuzzRequire(x->HasSeriesData());
    chart.RecalcScreenPositions(nullptr, TRUE);
    for (const CVizoPoint& pt : pTrend->GetCurvePoints()) ChartFuzzRequire(std::isfinite(pt.x) && std::isfinite(pt.y));
    // The input leaves with its series; the formula then has nothing to read.
    chart.CleanUpSeries(0);
    ChartFuzzRequire(pTrend->GetInputSeriesCount() == 0);
    pTrendSeries->OnCalcScreenPoints(nullptr, CVizoRect(20, 50, 620, 450));
    return 0;
}
