// Renderer of bar series: a rectangle (or a pyramid slice) per point from
// the value axis' base line to the value, in its slot of the cluster.
#pragma once

#include "VizoBaseChartImpl.h"

class CVizoBarChartImpl : public CVizoBaseChartImpl {
    DECLARE_DYNCREATE(CVizoBarChartImpl)
public:
    using CVizoBaseChartImpl::CVizoBaseChartImpl;

    int GetAxesKind() const override { return 1; }
    void OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat, CVizoChartSeries* pSeries,
                         int nIndex) override;
    void OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override;
    void CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex) override;
    void CalcDataLabelRect(CVizoGraphicsManager* pGM, CVizoChartDataPoint* pPoint, const CVizoRect& rectClip, CVizoChartSeries* pSeries,
                           int nIndex) override;
    CVizoPoint GetMarkerPoint(const CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries, int nIndex) const override;
    CVizoPoint GetErrorBarPoint(const CVizoPoint& pt, const CVizoChartSeries* pSeries, int nIndex) const override;
    // The rectangle of bar nIndexInCluster of nClusterSize at a category
    // centre, from the base coordinate to the value.
    virtual CVizoRect CalcBarRect(double x, double y, double dblWidth, int nIndexInCluster, int nClusterSize, double dblBase,
                                  BOOL bHorizontal) const;
    // TRUE when horizontal bars of different series sit last to first
    // (nClusterSize -1: the series' own count).
    BOOL IsReversedBarOrder(CVizoChartSeries* pSeries, int nClusterSize) const;

protected:
    // Shapes 1 and 2: a triangle or trapezoid slice of a pyramid.
    void DrawPyramidSlice(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndex, int nShape, double dblBase, double dblLow,
                          double dblHigh);
};
