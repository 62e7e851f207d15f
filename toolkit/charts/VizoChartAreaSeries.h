// A series drawn as the area between its points and its origin line (or
// the stack below it).
#pragma once

#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

class CVizoChartAreaSeries : public CVizoChartSeries {
    DECLARE_DYNCREATE(CVizoChartAreaSeries)
public:
    CVizoChartAreaSeries() { m_nGradientType = 3; }
    CVizoChartAreaSeries(CVizoChartVisualObject* pChart, int nCategory, int nChartType) : CVizoChartSeries(pChart, nCategory, nChartType)
    {
        m_nGradientType = 3;
    }

    void RecalcMinMaxValues() override;
    void ResetMinMaxValues() override;
    int AddDataPointObject(CVizoChartDataPoint* pPoint) override;
    BOOL SetDataPointValue(int nIndex, const CVizoChartValue& value, int nComponent = 0) override;
    int GetDefaultShadowAngle() const override { return 45; }
    int GetDefaultAnimationStyle() const override { return m_nCategory == ChartCategoryArea3D ? AnimationGrow : AnimationWipeLeft; }

    // TRUE: the area closes along the X axis' crossing line.
    BOOL m_bOriginAtAxis = TRUE;
    double m_dblOrigin = 0;

protected:
    // A flat 3D area lowers its origin to its lowest value.
    void LowerOrigin(double y);
};
