// Pie series: slices of an ellipse, tilted and exploded, turned by a
// mouse drag.
#pragma once

#include "VizoChartPercentSeries.h"

struct VIZOChartRotationDrag;

class CVizoChartPieSeries : public CVizoChartPercentSeries {
    DECLARE_DYNCREATE(CVizoChartPieSeries)
public:
    CVizoChartPieSeries() { InitPie(); }
    CVizoChartPieSeries(CVizoChartVisualObject* pChart, int nCategory, int nChartType = ChartTypeDefault)
        : CVizoChartPercentSeries(pChart, nCategory, nChartType) { InitPie(); }

    void OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& rect) override;
    BOOL IsShadowVisible() const override { return FALSE; }
    int GetDefaultAnimationStyle() const override { return AnimationWipeLeft; }
    virtual int GetDefaultGradientType() const { return 3; }
    // Turns (flag 1) or tilts (flag 2) the pie; FALSE before any layout.
    BOOL RotateByDrag(const VIZOChartRotationDrag& drag) override;

    virtual double GetExplodeOffset() const;
    virtual double GetDataPointExplode(int nIndex) const;
    virtual int GetHolePercent() const { return 0; }
    virtual void AdjustRadii(double& /*rx*/, double& /*ry*/) const {}
    virtual CVizoRect DeflateForLabels(const CVizoRect& rect, BOOL bOutsideLabels, double dblRoom) const;

    // Kept within 0..90.
    void SetAngle3D(double dblAngle);

    double m_dblExplodeOffset = 0;
    int m_nStartAngle = 0;
    double m_dblAngle3D = 45.0;
    int m_nHeightPercent = 100;
    BOOL m_bFitToRect = FALSE;

protected:
    // Growing and wiping are read from the progress by the layout: only redraw.
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;
    void InitPie();
};
