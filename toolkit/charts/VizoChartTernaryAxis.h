// One side of a ternary chart's triangle. A is 100% at the top vertex, B at
// the bottom left and C at the bottom right; each axis runs along the side
// that ends at its component's vertex and shows 0 to 100 percent.
#pragma once

#include "VizoChartAxis.h"

class CVizoChartValueArray;

class CVizoChartTernaryAxis : public CVizoChartAxis {
    DECLARE_DYNCREATE(CVizoChartTernaryAxis)
public:
    enum { KindB = 0, KindC = 1, KindA = 2 };
    enum { LabelNumber = 0, LabelShares = 1, LabelFraction = 2 };

    CVizoChartTernaryAxis() { m_rectTriangle.SetRectEmpty(); }
    CVizoChartTernaryAxis(int nAxisID, int nKind, CVizoChartVisualObject* pChart) : CVizoChartAxis(nAxisID, nKind, pChart) { InitDefaults(); }

    void InitDefaults() override;
    BOOL IsPointOnAxisLine(const CVizoPoint& pt) const override;
    BOOL IsPointInLabelArea(const CVizoPoint&) const override { return FALSE; }
    BOOL IsVertical() const override { return FALSE; }
    BOOL ReservePlotSpace(CVizoRect&, const CVizoRect&) override { return FALSE; }
    void CalcDisplayedRange(BOOL bAnchor, double dblFactor) override;
    void CalcAxisLine(const CVizoRect&) override {}
    void AdjustAxisLine(const CVizoRect& rectPlot, BOOL bKeepPrevious = FALSE) override;
    void CalcLabelArea(const CVizoRect&) override {}
    BOOL CalcDataRange() override;
    void CalcTitleRect(CVizoChartAxis* pIgnored, CVizoRect& rectPlot, const CVizoRect& rectBounds, BOOL bPositionOnly = FALSE) override;
    void GetLabelText(double dblValue, CString& strText) const override;
    double ValueToScreen(double, BOOL = FALSE, BOOL = TRUE) const override { return 0; }
    double ScreenToValue(const CVizoPoint& pt, int nRounding = 0) const override;
    CVizoChartAxis* GetCrossAxis() const override;
    void GetPlotRect(CVizoRect& rect) const override { rect = m_rectTriangle; }
    BOOL AreScaleBreaksEnabled() const override { return FALSE; }
    virtual double GetSideLength() const { return m_rectTriangle.Width(); }
    virtual void DrawGridLineAt(CVizoGraphicsManager* pGM, double dblValue, BOOL bMajor);

    void DrawAxis(CVizoGraphicsManager* pGM);
    void DrawMajorGridLines(CVizoGraphicsManager* pGM);
    void DrawMinorGridLines(CVizoGraphicsManager* pGM);
    void DrawLabels(CVizoGraphicsManager* pGM) override;
    void DrawInterlacing(CVizoGraphicsManager*) {}
    // The chart draws through these: the side, its ticks and the iso-lines.
    void DrawAxis(CVizoGraphicsManager* pGM, const CVizoRect&) override { DrawAxis(pGM); }
    void DrawMajorGridLines(CVizoGraphicsManager* pGM, const CVizoRect&) override { DrawMajorGridLines(pGM); }
    void DrawMinorGridLines(CVizoGraphicsManager* pGM, const CVizoRect&) override { DrawMinorGridLines(pGM); }
    void DrawInterlacing(CVizoGraphicsManager*, const CVizoRect&) override {}

    // The screen point of shares A (component 0), B (3) and C (4); (0, 0)
    // when they sum to 0.
    CVizoPoint ValuesToPoint(const CVizoChartValueArray& values) const;
    CVizoPoint ValuesToPoint(double a, double b, double c) const;
    // Where this axis' component is v on its own side.
    CVizoPoint PointOnSide(double v) const;
    void SetLabelMode(int nMode) { m_nLabelMode = nMode; }
    void SetNamesBesideSides(BOOL bBeside) { m_bNamesBesideSides = bBeside; }

    CVizoRect m_rectTriangle;
    double m_dblNormalAngle = 0;
    double m_dblLineSlope = 0;
    double m_dblLineIntercept = 0;
    int m_nLabelMode = LabelNumber;
    BOOL m_bNamesBesideSides = FALSE;
    // The corner names stand in two rows inside this rectangle when side by
    // side they would overlap (set by AdjustAxisLine).
    BOOL m_bNamesStacked = FALSE;
    CVizoRect m_rectNamesBounds;

protected:
    CVizoChartTernaryAxis* Side(int nID) const;
    // The end points of this axis' iso-line at v (see DrawGridLineAt).
    void GridLineEnds(double v, CVizoPoint& pt1, CVizoPoint& pt2) const;
    // Bound of the 0..maximum walks: range / step + 2 steps.
    double WalkBound(double step) const;
    // The step the draw walks take: step, or a multiple of it where the side
    // has fewer pixels than values.
    double DrawnStep(double step) const;
    double NextInMajor(double i, double every) const;
};
