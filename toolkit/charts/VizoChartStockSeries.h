// The stock series: open prices in itself, high, low and close in three
// children; or all four in stock records.
#pragma once

#include "VizoBaseChartStockSeries.h"
#include "VizoChartFormatArea.h"

class CVizoChartStockSeries;
using VIZOStockCustomValueProc = CVizoChartValue (*)(int nIndex, CVizoChartStockSeries* pSeries);

class CVizoChartStockSeries : public CVizoBaseChartStockSeries {
    DECLARE_DYNCREATE(CVizoChartStockSeries)
public:
    // Dynamic creation: no children, so it reads as empty and draws nothing.
    CVizoChartStockSeries();
    explicit CVizoChartStockSeries(CVizoChartVisualObject* pChart, int nStockChartType = 1);

    void RecalcMinMaxValues() override;
    void SetEmptyValueMode(int nMode, BOOL bRecalc = TRUE) override;
    void SetScaleRatio(const CVizoSize& ratio, BOOL bRedraw = FALSE) override;
    int AddEmptyDataPoint(DWORD_PTR dwUserData = 0) override;
    int AddDataPointNoValue(DWORD_PTR /*dwUserData*/ = 0) override { return -1; }
    int AddDataPointCategoryNoValue(const CString& /*strCategory*/, DWORD_PTR /*dwUserData*/ = 0) override { return -1; }
    CVizoPoint GetDataPointScreenPoint(int nIndex, int nScreenPointIndex) const override;
    BOOL GetDataPointToolTip(int nIndex, CString& strTitle, CString& strText) override;
    BOOL HasXValues() const override { return TRUE; }
    void SetAxis(CVizoChartAxis* pAxis, int nRole) override;
    void SetDataPointArraySize(int nSize) override;
    CVizoChartStockData GetStockData(int nIndex) const override;
    virtual void CalcSimpleScreenPoints() {}
    virtual CVizoChartValue GetCustomValue(int nIndex);

    // Appends a record; the series is then in stock data mode.
    int AddStockData(const CVizoChartStockData& data);
    // Adds one point to the series and each child (outside stock data mode).
    int AddStockPoint(double dblOpen, double dblHigh, double dblLow, double dblClose, double dblTime);

    int m_nCandleWidthPercent = 50;
    VIZOChartFormatArea m_formatDownCandle;
    VIZOChartFormatStroke m_formatDownBar;
    VIZOStockCustomValueProc m_pfnCustomValue = nullptr;

private:
    void InitStock();
};
