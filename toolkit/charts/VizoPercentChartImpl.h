// Renderer of the percent series: draws their points in walking order
// from the geometry the series' layout stored on each point.
#pragma once

#include "VizoBaseChartImpl.h"
#include "VizoBrush.h"
#include "VizoStrokeStyle.h"

class CVizoPercentChartImpl : public CVizoBaseChartImpl {
    DECLARE_DYNAMIC(CVizoPercentChartImpl)
public:
    explicit CVizoPercentChartImpl(CVizoChartVisualObject* pChart = nullptr, BOOL b3D = FALSE) : CVizoBaseChartImpl(pChart), m_b3D(b3D) {}

    int GetAxesKind() const override { return 0; }
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries) override;
    BOOL HitTestDataPoint(const CVizoPoint& pt, const CVizoChartSeries* pSeries, int nIndex) const override;
    // Labels show what the point's label content asks for, not its value alone.
    void OnDrawDataLabels(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries) override;
    static CString GetLabelText(CVizoChartSeries* pSeries, int nIndex);

    virtual BOOL IsChart3D() const { return m_b3D; }
    virtual void OnDrawDataPoint(CVizoGraphicsManager* pGM, CVizoChartSeries* pSeries, int nIndex) = 0;

    // The series' points in its stored or sorted order; bReversed walks
    // them from the last.
    static void GetDrawOrder(const CVizoChartSeries* pSeries, BOOL bReversed, std::vector<int>& arIndexes);

    BOOL m_b3D = FALSE;
    BOOL m_bReverseDrawOrder = FALSE;
    BOOL m_bReverseHitTestOrder = FALSE;

protected:
    // Line width and stroke of a point's outline; FALSE when the point has
    // no format or its fill or line brush is missing.
    static BOOL GetPointBrushes(CVizoChartSeries* pSeries, int nIndex, CVizoBrush& brFill, CVizoBrush& brLine, double& dblWidth,
                                const CVizoStrokeStyle*& pStyle);
    // Text and size of a point's label; FALSE when it shows none.
    BOOL PrepareLabel(CVizoGraphicsManager* pGM, CVizoChartDataPoint* pPoint, CVizoChartSeries* pSeries, int nIndex, CVizoSize& size) const;
    // Stores the label rectangle and its connector line on the point.
    void StoreLabel(CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries, const CVizoRect& rect, const CVizoPoint& anchor) const;
};
