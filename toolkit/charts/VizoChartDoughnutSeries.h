// Doughnut series: pie slices around a hole; nested doughnuts put the
// rings of all series into one figure.
#pragma once

#include "VizoChartPieSeries.h"

class CVizoChartDoughnutSeries : public CVizoChartPieSeries {
    DECLARE_DYNCREATE(CVizoChartDoughnutSeries)
public:
    CVizoChartDoughnutSeries() { m_nHolePercent = 50; }
    CVizoChartDoughnutSeries(CVizoChartVisualObject* pChart, int nCategory, int nChartType = ChartTypeDefault)
        : CVizoChartPieSeries(pChart, nCategory, nChartType) { m_nHolePercent = 50; }

    BOOL IsNestedDoughnut() const override;
    int GetHolePercent() const override;
    void AdjustRadii(double& rx, double& ry) const override;
    double GetExplodeOffset() const override;
    double GetDataPointExplode(int nIndex) const override;

    int m_nHolePercent = 50;

protected:
    // Doughnut series in the chart and this one's index among them.
    void GetRingIndex(int& nCount, int& nIndex) const;
};
