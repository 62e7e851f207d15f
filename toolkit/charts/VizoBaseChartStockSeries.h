// A series of the stock family: the stock series itself (open prices, owner
// of the stock records) or one of its children (high, low, close).
#pragma once

#include "VizoBaseChartMultiSeries.h"
#include "VizoChartStockData.h"

#include <vector>

class CVizoBaseChartStockSeries : public CVizoBaseChartMultiSeries {
    DECLARE_DYNCREATE(CVizoBaseChartStockSeries)
public:
    // Dynamic creation: no chart, bars, no children.
    CVizoBaseChartStockSeries();
    CVizoBaseChartStockSeries(CVizoChartVisualObject* pChart, int nStockChartType);

    void RecalcMinMaxValues() override;
    CVizoChartValue GetDataPointValue(int nIndex, int nComponent = 0) const override;
    int GetDataPointCount() const override;
    const CVizoChartDataPoint* GetDataPointAt(int nIndex) const override;
    void OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& rect) override;
    int GetDefaultAnimationStyle() const override { return CanAnimate() ? AnimationWipeLeft : AnimationNone; }
    int GetAnimatedComponent(int nStyle) const override { return nStyle == AnimationWipeLeft || nStyle == AnimationWipeRight ? 1 : 0; }
    CVizoBaseChartImpl* CreateRenderer() override;
    // The stock records are in use instead of data points.
    BOOL IsValueArrayStorage() const override;
    // A copy of record nIndex (assembled from the points outside stock data
    // mode); all zero for an index outside the records or a non-owner.
    virtual CVizoChartStockData GetStockData(int nIndex) const;
    virtual const std::vector<CVizoChartStockData>& GetStockDataArray() const;

    BOOL m_bStockDataOwner = FALSE;
    int m_nStockChartType = 0;
    int m_nStockValueType = 0;
    CVizoBaseChartStockSeries* m_pParentStockSeries = nullptr;
    std::vector<CVizoChartStockData> m_arStockData;

protected:
    // Component 0 from the record by this series' price, 1 the time.
    CVizoChartValue GetStockValue(int nIndex, int nComponent) const;
    mutable CVizoChartDataPoint m_ptScratch;
};
