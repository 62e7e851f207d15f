// A series on the ternary axes: each point has three shares A, B and C
// (components 0, 3 and 4), shown as markers inside the triangle.
#pragma once

#include "VizoChartLineSeries.h"

class CVizoChartTernarySeries : public CVizoChartLineSeries {
    DECLARE_DYNCREATE(CVizoChartTernarySeries)
public:
    CVizoChartTernarySeries() : CVizoChartTernarySeries(nullptr) {}
    explicit CVizoChartTernarySeries(CVizoChartVisualObject* pChart);

    void UpdateMinMaxValues(const CVizoChartValue& value, int nComponent, int nIndex) override;
    void OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& rect) override;
    CVizoPoint ScreenPointFromValues(const CVizoChartValueArray& values, int nIndex, BOOL& bEmpty) const override;
    BOOL FormatDataPointText(int nIndex, DWORD dwContent, CString& strText) override;
    BOOL GetDataPointToolTip(int nIndex, CString& strTitle, CString& strText) override;
    void SetDefaultAxes(BOOL bPrimary) override;
    DWORD GetDefaultLegendContent() const override { return 778; }

    // The share in percent of component 0, 3 or 4 (any other counts as 4).
    double GetComponentPercent(int nIndex, int nComponent) const;
    CVizoChartValue GetMinPercent(int nComponent) const;
    CVizoChartValue GetMaxPercent(int nComponent) const;
    void UpdatePercentRange(double dblPercent, int nComponent);
    // Adds a point of the three values A, B and C.
    int AddTernaryPoint(double a, double b, double c, const CString& strCategory = CString());

    CVizoChartValueArray m_arMinPercents;
    CVizoChartValueArray m_arMaxPercents;
    BOOL m_bShowPercents = TRUE;
};
