// The error bars of a series: a lower (component 0) and an upper
// (component 3) value per point of its parent.
#pragma once

#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

// A series that depends on a parent: the parent supplies the X values and the mapping to the
// screen, while this one holds the two ends of each bar. It stays out of the legend and reports no
// shadow of its own, and the parts mask decides which ends count for the range and get screen
// points.
class CVizoChartErrorBarsSeries : public CVizoChartSeries {
    DECLARE_DYNCREATE(CVizoChartErrorBarsSeries)
public:
    // Bits to combine: 3 means both bars without caps.
    enum { PartUpper = 1, PartLower = 2, PartCaps = 4 };

    CVizoChartErrorBarsSeries() : CVizoChartSeries(nullptr, ChartCategoryBubble, ChartTypeRange) {}
    // The category and type passed in are ignored; the base always gets the same pair.
    CVizoChartErrorBarsSeries(CVizoChartVisualObject* pChart, int /*nCategory*/, int /*nChartType*/)
        : CVizoChartSeries(pChart, ChartCategoryBubble, ChartTypeRange)
    {
    }

    CVizoChartValue GetDataPointValue(int nIndex, int nComponent = 0) const override;
    void UpdateMinMaxValues(const CVizoChartValue& value, int nComponent, int nIndex) override;
    void OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& rect) override;
    BOOL IsLegendEntryVisible(int /*nIndex*/) const override { return FALSE; }
    BOOL IsShadowVisible() const override { return FALSE; }
    CVizoBaseChartImpl* CreateRenderer() override;
    void CopyFrom(const CVizoChartSeries& src) override;

    void SetErrorBarParts(int nParts) { m_nErrorBarParts = nParts; }
    int GetErrorBarParts() const { return m_nErrorBarParts; }
    int m_nErrorBarParts = PartUpper | PartLower | PartCaps;
};
