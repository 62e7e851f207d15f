// Pyramid renderer: the layers of a flat or pseudo-3D pyramid, their label
// anchors on the figure's edges and their outlines for hit testing.
#pragma once

#include "VizoPercentChartImpl.h"

class CVizoPyramidChartImpl : public CVizoPercentChartImpl {
    DECLARE_DYNCREATE(CVizoPyramidChartImpl)
public:
    explicit CVizoPyramidChartImpl(CVizoChartVisualObject* pChart = nullptr, BOOL b3D = FALSE) : CVizoPercentChartImpl(pChart, b3D)
    {
        m_bReverseDrawOrder = TRUE;
    }

    void CalcDataLabelRect(CVizoGraphicsManager* pGM, CVizoChartDataPoint* pPoint, const CVizoRect& rectClip, CVizoChartSeries* pSeries,
                           int nIndex) override;
    void OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat,
                         CVizoChartSeries* pSeries, int nIndex) override;
    void CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& rectPlot, CVizoChartSeries* pSeries, int nIndex) override;
    CVizoPoint GetMarkerPoint(const CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries, int nIndex) const override;
    BOOL HitTestDataPoint(const CVizoPoint& pt, const CVizoChartSeries* pSeries, int nIndex) const override;

    void OnDrawDataPoint(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndex) override;
    virtual void OnDrawLayer(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndex);
    // Left and right points of the figure's edges at a layer's middle height.
    static void CalcLabelAnchors(const CVizoRect& rect, double dblDepth, double dblShift, double dblTop, double dblBottom,
                                 CVizoPoint& ptLeft, CVizoPoint& ptRight);

protected:
    // The figure rectangle and the layer's top and bottom offsets.
    static BOOL GetLayer(const CVizoChartSeries* pSeries, int nIndex, CVizoRect& rect, double& dblTop, double& dblBottom);
    // Which side a label stands on: the right when its angle is 0..180.
    virtual double GetLabelAngle(const CVizoChartSeries* pSeries, int nIndex) const;
    virtual void GetAnchors(const CVizoChartSeries* pSeries, int nIndex, CVizoPoint& ptLeft, CVizoPoint& ptRight) const;
};
