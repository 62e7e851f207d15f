// A long series of fixed length used as a scrolling recorder.
#pragma once

#include "VizoChartLongSeries.h"

class CVizoChartHistoricalLineSeries : public CVizoChartLongSeries {
    DECLARE_DYNCREATE(CVizoChartHistoricalLineSeries)
public:
    CVizoChartHistoricalLineSeries();
    CVizoChartHistoricalLineSeries(CVizoChartVisualObject* pChart, int nCapacity, double dblFillValue = 0);

    int AddDataPointYX(double y, double x, DWORD_PTR dwUserData = 0) override;
    int AddDataPointY(double y, DWORD_PTR dwUserData = 0) override;
    int AddDataPointObject(CVizoChartDataPoint* pPoint) override;
    void AddDataPoints(const std::vector<double>& arY, const std::vector<double>* pX = nullptr, const std::vector<double>* pY1 = nullptr,
                       BOOL bRecalc = TRUE) override;
    void RemoveAllDataPoints() override;
    void SetAxes(CVizoChartAxis* pX, CVizoChartAxis* pY, CVizoChartAxis* pZ) override;
    void SetAxis(CVizoChartAxis* pAxis, int nRole) override;
    void SetDataPointValues(double y, double x, int nIndex) override;
    BOOL IsHistoricalLine() const override { return TRUE; }
    BOOL EnableHistoricalMode(BOOL bEnable, int nCapacity, BOOL bOverwrite = TRUE, BOOL bPrefill = TRUE, double dblFillValue = 0) override;
    double GetHistoricalMajorUnit() const override { return m_dblMajorUnit; }
    // Keeps the whole ring in view: the X axis scrolls over the capacity.
    void UpdateHistoricalAxes() override;

    // Drops the first value and appends y; the X values stay 0 .. capacity - 1.
    void AddValue(double y, BOOL bRedraw = FALSE);
    void ResetValues(int nCapacity, BOOL bPrefill, double dblValue);

    double m_dblMajorUnit = 1.0;
    double m_dblFillValue = 0;
    BOOL m_bPrefill = TRUE;
};
