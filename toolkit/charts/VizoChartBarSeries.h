// A series drawn as bars or columns, clustered beside the bars of the other
// series on its X axis.
#pragma once

#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

class CVizoChartBarSeries : public CVizoChartSeries {
    DECLARE_DYNCREATE(CVizoChartBarSeries)
public:
    CVizoChartBarSeries() { InitBar(); }
    CVizoChartBarSeries(CVizoChartVisualObject* pChart, int nCategory, int nChartType) : CVizoChartSeries(pChart, nCategory, nChartType)
    {
        InitBar();
    }

    int GetDefaultShadowAngle() const override;
    void CopyFrom(const CVizoChartSeries& src) override;
    // Columns put the values on a vertical Y axis, bars on a vertical X axis.
    void SetAxis(CVizoChartAxis* pAxis, int nRole) override;
    DWORD GetDefaultLegendContent() const override { return 2; }
    int GetAnimatedComponent(int nStyle) const override;
    int GetDefaultGradientType() const override;
    // The number of clusters sharing this series' X axis.
    virtual void CountBarClusters();
    // The shape drawn; bFromGroup: a stacked series takes its stack's shape.
    int GetBarShape(BOOL bFromGroup) const;

    BOOL m_bCustomBarWidth = FALSE;
    int m_nBarWidthPercent = 50;
    BOOL m_bBarOffset = FALSE;
    int m_nBarOffsetPercent = 0;
    int m_nClusterCount = 0;
    // 0 rectangle, 1 a pyramid per bar (or stack), 2 slices of one pyramid.
    int m_nBarShape = 0;

private:
    void InitBar();
};
