// The angle axis of polar charts: the circle round the radius axis' centre.
// Values are degrees when the series give X values, else categories spread
// evenly round the circle.
#pragma once

#include "VizoChartAxisX.h"

class CVizoChartAxisPolarX : public CVizoChartAxisX {
    DECLARE_DYNCREATE(CVizoChartAxisPolarX)
public:
    enum { StartRight = 0, StartTop = 1, StartLeft = 2, StartBottom = 3 };

    CVizoChartAxisPolarX() { InitDefaults(); }
    CVizoChartAxisPolarX(int nAxisID, int nKind, CVizoChartVisualObject* pChart) : CVizoChartAxisX(nAxisID, nKind, pChart) { InitDefaults(); }

    void InitDefaults() override;
    void SwapDirection() override { m_bVerticalAxis = !m_bVerticalAxis; }
    BOOL HitTest(const CVizoPoint& pt, DWORD dwFlags, VIZOChartHitInfo& hitInfo) const override;
    BOOL IsVertical() const override { return FALSE; }
    BOOL IsLogarithmic() const override { return FALSE; }
    BOOL ReservePlotSpace(CVizoRect&, const CVizoRect&) override { return FALSE; }
    void CalcScale(CVizoGraphicsManager* pGM, int nMajorSteps = -1) override;
    void CalcDisplayedRange(BOOL bAnchor, double dblFactor) override;
    double ScreenToValue(const CVizoPoint& pt, int nRounding = 0) const override;
    CVizoChartAxis* GetOppositeAxis() const override { return nullptr; }
    CVizoChartAxis* GetCrossAxis() const override;
    BOOL IsValueBetweenTicks() const override { return !IsValueScale(); }
    void GetPlotRect(CVizoRect& rect) const override;
    void GetCombinedPlotRect(CVizoRect& rect, std::vector<CVizoRect>* pRects = nullptr) const override;
    BOOL IsFixedRange() const override { return FALSE; }
    BOOL IsFixedMinimum() const override { return FALSE; }
    BOOL IsFixedMaximum() const override { return FALSE; }
    void SetIntervalPixelWidth(int, int) override {}
    void SetMajorUnit(double dblStep, BOOL bFixed) override;
    void SetIndexSeries(CVizoChartSeries*) override {}
    BOOL AreScaleBreaksEnabled() const override { return FALSE; }
    BOOL AreLabelsRotated() const override { return m_bRotateLabels; }
    double ValueToAngle(double dblValue) const override;
    virtual double GetCircumference() const;

    // A polar chart neither zooms nor scrolls.
    BOOL CanZoom() const override { return FALSE; }
    BOOL IsZoomed() const override { return FALSE; }
    BOOL Zoom(int, const CVizoPoint&) override { return FALSE; }
    BOOL Scroll(double, BOOL) override { return FALSE; }
    int Zoom(int) { return 0; }
    int Scroll(double) { return 0; }

    // The radius axis' start (its end when reversed); returns the radius.
    double GetPolarCenter(CVizoPoint& ptCentre) const;
    // Moves pt onto the ellipse of radii rx, ry at the angle (radians,
    // clockwise from the start position).
    void PointOnCircle(CVizoPoint& pt, double rx, double ry, double dblAngle) const;
    double GetVertexAngle(int i) const;
    // Vertices of a polygon grid: major steps round the circle.
    int GetVertexCount() const;

    void DrawAxis(CVizoGraphicsManager* pGM);
    void DrawMajorGridLines(CVizoGraphicsManager* pGM) { DrawRadialGridLines(pGM, TRUE); }
    void DrawMinorGridLines(CVizoGraphicsManager* pGM) { DrawRadialGridLines(pGM, FALSE); }
    void DrawLabels(CVizoGraphicsManager* pGM) override;
    void DrawInterlacing(CVizoGraphicsManager* pGM);
    // The chart draws through these: a circle and radii, never the straight
    // line and parallel grid of the X axis.
    void DrawAxis(CVizoGraphicsManager* pGM, const CVizoRect&) override { DrawAxis(pGM); }
    void DrawMajorGridLines(CVizoGraphicsManager* pGM, const CVizoRect&) override { DrawMajorGridLines(pGM); }
    void DrawMinorGridLines(CVizoGraphicsManager* pGM, const CVizoRect&) override { DrawMinorGridLines(pGM); }
    void DrawInterlacing(CVizoGraphicsManager* pGM, const CVizoRect&) override { DrawInterlacing(pGM); }

    BOOL m_bRotateLabels = FALSE;
    BOOL m_bCircleAsGrid = FALSE;
    int m_nStartPosition = StartTop;

protected:
    void DrawPolarTick(CVizoGraphicsManager* pGM, double dblValue, const CVizoPoint& ptCentre, double dblRadius, BOOL bMajor);
    void DrawRadialGridLines(CVizoGraphicsManager* pGM, BOOL bMajor);
    // Walk bound: a full turn in steps of at least 1/1000 degree.
    static constexpr int kMaxSteps = 360000;
};
