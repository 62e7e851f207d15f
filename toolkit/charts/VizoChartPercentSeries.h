// A series whose points are shares of its total: pies, doughnuts,
// pyramids and funnels. It keeps the percentages, the merged group of
// small points and the order the points are walked in; each series takes
// one square cell of the plot area.
#pragma once

#include "VizoChartSeries.h"

#include <vector>

class CVizoChartPercentSeries : public CVizoChartSeries {
    DECLARE_DYNAMIC(CVizoChartPercentSeries)
public:
    CVizoChartPercentSeries() { InitPercent(); }
    CVizoChartPercentSeries(CVizoChartVisualObject* pChart, int nCategory, int nChartType = ChartTypeDefault)
        : CVizoChartSeries(pChart, nCategory, nChartType) { InitPercent(); }

    // Value components the series writes on its points.
    enum { ComponentPercent = 6, ComponentGroupTotal = 8, ComponentGroupPercent = 9 };

    // Points change: the percentages, the group and the sorted order follow.
    int AddDataPointObject(CVizoChartDataPoint* pPoint) override;
    BOOL SetDataPointValue(int nIndex, const CVizoChartValue& value, int nComponent = 0) override;
    void RemoveAllDataPoints() override;
    void OnPointsChanged(int nChange) override;
    // A per-point legend switched on or off changes which points are listed.
    void SetColorEachPoint(BOOL bSet = TRUE, BOOL bRedraw = FALSE) override;

    CVizoChartValue GetDataPointValue(int nIndex, int nComponent = 0) const override;
    BOOL FormatDataPointText(int nIndex, DWORD dwContent, CString& strText) override;
    CString GetDataPointCategoryName(int nIndex) const override;
    BOOL GetDataPointToolTip(int nIndex, CString& strTitle, CString& strText) override;
    DWORD GetDefaultLegendContent() const override { return 2; }
    BOOL IsLegendEntryVisible(int nIndex) const override;
    // Slices need point objects: never the plain value arrays.
    void AddDataPointsOptimized(const std::vector<double>& arY, const std::vector<double>* pX = nullptr,
                                const std::vector<double>* pY1 = nullptr, BOOL bRecalc = TRUE) override
    {
        AddDataPoints(arY, pX, pY1, bRecalc);
    }
    BOOL IsPercentSeries() const override { return TRUE; }
    // No axis cuts a percent series: every point is shown.
    int GetFirstVisibleIndex() const override { return 0; }
    int GetLastVisibleIndex() const override { return GetDataPointCount() - 1; }
    BOOL IsIgnoreNegativeValues() const override { return m_bIgnoreNegativeValues; }
    void OnBeforeCategoryChange() override;
    BOOL HitTest(const CVizoPoint& pt, VIZOChartHitInfo* pHitInfo) const override;

    // The series' square cell of the plot area, less its name band.
    CVizoRect GetAxesRect() const;
    CVizoRect GetNameLabelRect() const override;
    void OnCalcNameLabelSize(CVizoGraphicsManager* pGM) override;

    virtual void BuildSortedPoints();
    virtual BOOL RecalcPercentages();
    virtual double GetSortKey(const CVizoChartDataPoint* pPoint) const;
    void GetSortedPoints(std::vector<CVizoChartDataPoint*>& arPoints) const;
    // The indexes of the points in walking order (sorted or stored, then
    // reversed as the kind walks them).
    void GetWalkOrder(std::vector<int>& arIndexes, BOOL bReversed) const;
    virtual BOOL IsWalkReversed() const { return m_bReverseOrder; }
    // The smallest share that stays its own slice; 0 without grouping.
    double GetGroupThreshold() const;
    // TRUE for a point that has a share of the total.
    BOOL IsPointCounted(const CVizoChartDataPoint* pPoint) const;
    // TRUE for a point the layouts give a place: it has values, is not
    // left out as negative or non-finite, and is not merged into another.
    BOOL IsPointDrawn(int nIndex) const;
    int GetGroupPointIndex() const { EnsurePercentages(); return m_nGroupPointIndex; }
    double GetTotal() const { EnsurePercentages(); return m_dblTotal; }
    // Percentages are made when first read after a change, so adding n
    // points one by one stays linear.
    void EnsurePercentages() const;

    int m_nNameLabelPosition = 1;
    CVizoSize m_sizeNameLabel;
    BOOL m_bSortByValue = FALSE;
    BOOL m_bReverseOrder = FALSE;
    double m_dblTotal = 0;
    BOOL m_bGroupSmallValues = FALSE;
    BOOL m_bGroupInLegend = FALSE;
    double m_dblGroupPercent = 0;
    CString m_strGroupLabel;
    CString m_strGroupLegendLabel;
    int m_nGroupPointIndex = -1;
    double m_dblGroupTotal = 0;
    BOOL m_bNameLabelAlways = FALSE;
    std::vector<CVizoChartDataPoint*> m_arSortedPoints;

protected:
    void InitPercent();
    // The group point's own text when it stands for the merged points.
    BOOL GetGroupText(CString& strText) const;
    // Series in the chart that take a cell, and this one's place among them.
    void GetCellIndex(int& nCount, int& nIndex) const;
    BOOL HasNameLabel(int nCount) const;
    // The progress of a running animation of this style, else -1.
    double GetAnimationProgress(int nStyle) const { return m_bRunning && m_nAnimationStyle == nStyle ? m_dblCurrentValue : -1; }
    // Percentages are made once the series has a chart and a renderer.
    BOOL m_bPercentagesValid = FALSE;
    // Measures each drawn point's data label; the largest size and whether
    // any stands outside. Returns the outside room asked for.
    double MeasureLabels(CVizoGraphicsManager* pGM, double dblSize, BOOL& bOutside, CVizoSize& sizeMax);
};
