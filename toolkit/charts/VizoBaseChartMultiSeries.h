// A main series that owns one child series per extra value; every change of
// data, axes, ranges, scale and animation reaches the children too, so the
// set behaves as one series.
#pragma once

#include "VizoChartSeries.h"

#include <vector>

class CVizoBaseChartMultiSeries : public CVizoChartSeries {
    DECLARE_DYNCREATE(CVizoBaseChartMultiSeries)
public:
    CVizoBaseChartMultiSeries() = default;
    CVizoBaseChartMultiSeries(CVizoChartVisualObject* pChart, int nCategory, int nChartType) : CVizoChartSeries(pChart, nCategory, nChartType) {}
    ~CVizoBaseChartMultiSeries() override;

    void RecalcMinMaxValues() override;
    void SetEmptyValueMode(int nMode, BOOL bRecalc = TRUE) override;
    CVizoChartValue GetMinValue(int nComponent) const override;
    CVizoChartValue GetMaxValue(int nComponent) const override;
    void ResetMinMaxValues() override;
    void UpdateMinMaxValues(const CVizoChartValue& value, int nComponent, int nIndex) override;
    void OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& rect) override;
    void SetScaleRatio(const CVizoSize& ratio, BOOL bRedraw = FALSE) override;
    int AddEmptyDataPoint(DWORD_PTR dwUserData = 0) override;
    int AddDataPointNoValue(DWORD_PTR dwUserData = 0) override;
    int AddDataPointCategoryNoValue(const CString& strCategory, DWORD_PTR dwUserData = 0) override;
    void SetAxes(CVizoChartAxis* pX, CVizoChartAxis* pY, CVizoChartAxis* pZ) override;
    void SetAxis(CVizoChartAxis* pAxis, int nRole) override;
    void SetIndexMode(BOOL bIndexMode) override;
    BOOL StartAnimation(double dblDuration, int nStyle = AnimationDefault, int nTransition = TransitionAccelerateDecelerate,
                        int nComponent = -1) override;
    // Resizes the point arrays of the children, then the main one.
    void SetDataPointArraySize(int nSize) override;

    // -1 for NULL, else the child's index; the series owns the child.
    int AddChildSeries(CVizoChartSeries* pSeries);
    CVizoChartSeries* GetChildSeries(int nIndex) const;
    int GetChildSeriesCount() const { return static_cast<int>(m_arChildSeries.size()); }

    BOOL m_bUseSeriesRanges = FALSE;

protected:
    // Resizes the own point array only (new slots hold empty points).
    void ResizeOwnPoints(int nSize);
    std::vector<CVizoChartSeries*> m_arChildSeries;
};
