// A series drawn as a line through its points.
#pragma once

#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

class CVizoChartLineSeries : public CVizoChartSeries {
    DECLARE_DYNCREATE(CVizoChartLineSeries)
public:
    CVizoChartLineSeries() { m_nGradientType = GetDefaultGradientType(); }
    CVizoChartLineSeries(CVizoChartVisualObject* pChart, int nCategory, int nChartType) : CVizoChartSeries(pChart, nCategory, nChartType)
    {
        m_nGradientType = GetDefaultGradientType();
    }

    // A flat line is wiped in; a 3D one grows.
    int GetDefaultAnimationStyle() const override { return m_nCategory == ChartCategoryLine3D ? AnimationGrow : AnimationWipeLeft; }
    // The last point joins the first; with the fill option the shape is filled.
    BOOL IsClosedShape() const { return m_bClosedShape; }
    void SetClosedShape(BOOL bClosed) { m_bClosedShape = bClosed; }
    BOOL m_bClosedShape = FALSE;
    // Segments and markers take the colours of their points.
    BOOL UsesPointColors() const override { return m_bUsePointColors; }
    BOOL m_bUsePointColors = FALSE;
    // A flat line fills flat; other line kinds shade.
    int GetDefaultGradientType() const override { return m_nCategory == ChartCategoryLine ? 0 : 3; }
};
