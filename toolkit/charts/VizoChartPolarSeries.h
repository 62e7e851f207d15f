// A line series on polar axes: the angle from the X value (or the category)
// and the radius from the Y value; points may be sectors or grouped shapes.
#pragma once

#include "VizoChartLineSeries.h"

class CVizoChartPolarSeries : public CVizoChartLineSeries {
    DECLARE_DYNCREATE(CVizoChartPolarSeries)
public:
    CVizoChartPolarSeries() : CVizoChartPolarSeries(nullptr) {}
    explicit CVizoChartPolarSeries(CVizoChartVisualObject* pChart);

    void OnCalcScreenPoints(CVizoGraphicsManager* pGM, const CVizoRect& rect) override;
    void SetDefaultAxes(BOOL bPrimary) override;
    BOOL IsIndexMode() const override { return FALSE; }
    int GetDefaultAnimationStyle() const override { return AnimationGrow; }
    int GetAnimatedComponent(int /*nStyle*/) const override { return m_bHasXValues ? 1 : 0; }
    CVizoPoint ScreenPointFromValues(const CVizoChartValueArray& values, int nIndex, BOOL& bEmpty) const override;
    void AddDataPointsOptimized(const std::vector<double>& arY, const std::vector<double>* pX = nullptr,
                                const std::vector<double>* pY1 = nullptr, BOOL bRecalc = TRUE) override
    {
        AddDataPoints(arY, pX, pY1, bRecalc);
    }
    // The point on the circle for a radius value and an angle value (the
    // category's vertex angle when empty); (0, 0) without polar axes.
    CVizoPoint PolarPointFromValues(const CVizoChartValue& radius, const CVizoChartValue& angle, int nIndex) const;

    // Below 1 counts as 1: the renderer steps through the points by it.
    void SetGroupSize(int nSize) { m_nGroupSize = nSize < 1 ? 1 : nSize; }
    int GetGroupSize() const { return m_nGroupSize < 1 ? 1 : m_nGroupSize; }

    int m_nGroupSize = 1;
    BOOL m_bClipToCircle = FALSE;
    BOOL m_bSectorMode = FALSE;
};
