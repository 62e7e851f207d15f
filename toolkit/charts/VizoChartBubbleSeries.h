// A series drawn as bubbles whose size is the point's Y1 value.
#pragma once

#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

class CVizoChartBubbleSeries : public CVizoChartSeries {
    DECLARE_DYNCREATE(CVizoChartBubbleSeries)
public:
    CVizoChartBubbleSeries() : CVizoChartSeries(nullptr, ChartCategoryBubble, 0) { InitBubble(); }
    CVizoChartBubbleSeries(CVizoChartVisualObject* pChart, int /*nCategory*/, int nChartType)
        : CVizoChartSeries(pChart, ChartCategoryBubble, nChartType)
    {
        InitBubble();
    }

    void UpdateMinMaxValues(const CVizoChartValue& value, int nComponent, int nIndex) override;
    // Screen point 0 is the centre, screen point 1's x the bubble's extent.
    void OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& rect) override;
    DWORD GetDefaultLegendContent() const override { return 2; }
    BOOL IsLegendEntryVisible(int nIndex) const override;
    BOOL IsLimitedToAxisRange() const override { return FALSE; }
    BOOL IsIgnoreNegativeValues() const override { return m_bIgnoreNegativeValues; }
    int GetAnimatedComponent(int nStyle) const override;
    int GetDefaultGradientType() const override { return 8; }

    // Largest bubble diameter in percent of the cell.
    double m_dblBubbleScale = 100;

private:
    void InitBubble();
};
