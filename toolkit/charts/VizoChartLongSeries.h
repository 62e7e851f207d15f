// Very many values in two flat arrays, reduced before drawing to at most one
// or two screen points per pixel column of the X axis.
#pragma once

#include "VizoChartSeries.h"
#include "VizoPointsArray.h"

#include <vector>

// One pixel column during the reduction.
struct XChartLongSeriesData {
    int m_nBucketCount = 0;
    double m_dblFirstExtreme = 0;
    double m_dblSecondExtreme = 0;
    double m_dblSumValue = 0;
    std::vector<double> m_arKept;
    double m_dblSumPosition = 0;
};

class CVizoChartLongSeries : public CVizoChartSeries {
    DECLARE_DYNCREATE(CVizoChartLongSeries)
public:
    // Dynamic creation: empty arrays, strong reduction.
    CVizoChartLongSeries();
    CVizoChartLongSeries(CVizoChartVisualObject* pChart, int nCapacity, int nGrowBy);

    void OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& rect) override;
    void GetDataPointLegendLabel(int /*nIndex*/, CString& /*strText*/) override {}
    void SetScaleRatio(const CVizoSize& ratio, BOOL bRedraw = FALSE) override;
    int AddDataPointY(double y, DWORD_PTR dwUserData = 0) override;
    // Takes the point's values; the point object itself is freed.
    int AddDataPointObject(CVizoChartDataPoint* pPoint) override;
    int AddEmptyDataPoint(DWORD_PTR /*dwUserData*/ = 0) override { return -1; }
    int AddDataPointNoValue(DWORD_PTR /*dwUserData*/ = 0) override { return -1; }
    int AddDataPointCategoryNoValue(const CString& /*strCategory*/, DWORD_PTR /*dwUserData*/ = 0) override { return -1; }
    // The category is not kept; the values are.
    int AddDataPointWithCategory(const CString& strCategory, double y, DWORD_PTR dwUserData = 0) override;
    int AddDataPointCopy(const CVizoChartDataPoint& point) override;
    CVizoChartValue GetDataPointValue(int nIndex, int nComponent = 0) const override;
    BOOL SetDataPointValue(int nIndex, const CVizoChartValue& value, int nComponent = 0) override;
    int GetDataPointCount() const override { return m_nDataCount; }
    const CVizoChartDataPoint* GetDataPointAt(int nIndex) const override;
    void RemoveAllDataPoints() override;
    BOOL IsColorEachPoint() const override { return FALSE; }
    void SetColorEachPoint(BOOL /*bSet*/ = TRUE, BOOL /*bRedraw*/ = FALSE) override {}
    BOOL IsShadowVisible() const override { return FALSE; }
    BOOL CanAnimate() const override { return FALSE; }
    void RecalcMinMaxValues() override;

    // Y values with optional X values (the index where missing); Y1 is not kept.
    void AddDataPoints(const std::vector<double>& arY, const std::vector<double>* pX = nullptr, const std::vector<double>* pY1 = nullptr,
                       BOOL bRecalc = TRUE) override;
    void AddDataPointsOptimized(const std::vector<double>& arY, const std::vector<double>* pX = nullptr,
                                const std::vector<double>* pY1 = nullptr, BOOL bRecalc = TRUE) override
    {
        AddDataPoints(arY, pX, pY1, bRecalc);
    }
    int FindDataPointIndex(const CVizoChartDataPoint* /*pPoint*/) const override { return -1; }
    void RemoveDataPoints(int nFirst, int nCount, BOOL bFreeExtra = FALSE) override;
    void MoveDataPoints(int nFrom, int nTo, int nCount) override;
    virtual void SetDataPointValues(double y, double x, int nIndex);
    virtual const CVizoPointsArray& GetScreenPoints() const { return m_arScreenPoints; }
    virtual BOOL FindNearestScreenPoint(const CVizoPoint& pt, CVizoPoint& ptScreen, double& x, double& y) const;
    virtual BOOL IsHistoricalLine() const { return FALSE; }

    int m_nDataCount = 0;
    std::vector<double> m_arXData;
    std::vector<double> m_arYData;
    CVizoPointsArray m_arScreenPoints;
    BOOL m_bStrongReduction = FALSE;
    BOOL m_bDrawMarkers = FALSE;
    double m_dblMarkerSize = 0;
    int m_nReductionMode = 2;

protected:
    void StoreValues(double y, double x, int nIndex);
    // Growth step of the arrays (0: as the vector grows).
    int m_nGrowBy = 0;
    mutable CVizoChartDataPoint m_DataPointBuffer;
};
