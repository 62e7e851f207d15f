// The radius axis of polar charts: a line from the centre outward; it
// decides where the centre is and how long the radius is.
#pragma once

#include "VizoChartAxisY.h"

class CVizoChartAxisPolarX;

class CVizoChartAxisPolarY : public CVizoChartAxisY {
    DECLARE_DYNCREATE(CVizoChartAxisPolarY)
public:
    CVizoChartAxisPolarY() { InitDefaults(); }
    CVizoChartAxisPolarY(int nAxisID, int nKind, CVizoChartVisualObject* pChart) : CVizoChartAxisY(nAxisID, nKind, pChart) { InitDefaults(); }

    void InitDefaults() override;
    BOOL IsVertical() const override;
    BOOL ReservePlotSpace(CVizoRect&, const CVizoRect&) override { return FALSE; }
    void CalcAxisLine(const CVizoRect& rectPlot) override { AdjustAxisLine(rectPlot); }
    void AdjustAxisLine(const CVizoRect& rectPlot, BOOL bKeepPrevious = FALSE) override;
    void CalcLabelArea(const CVizoRect& rectPlot) override;
    void CalcTitleRect(CVizoChartAxis*, CVizoRect&, const CVizoRect&, BOOL = FALSE) override {}
    double ScreenToValue(const CVizoPoint& pt, int nRounding = 0) const override;
    CVizoChartAxis* GetOppositeAxis() const override { return nullptr; }
    CVizoChartAxis* GetCrossAxis() const override;
    void GetPlotRect(CVizoRect& rect) const override;
    void GetCombinedPlotRect(CVizoRect& rect, std::vector<CVizoRect>* pRects = nullptr) const override;
    BOOL IsFixedRange() const override { return FALSE; }
    BOOL IsFixedMinimum() const override { return FALSE; }
    BOOL IsFixedMaximum() const override { return FALSE; }
    void SetIntervalPixelWidth(int, int) override {}
    BOOL AreScaleBreaksEnabled() const override { return FALSE; }

    BOOL CanZoom() const override { return FALSE; }
    BOOL IsZoomed() const override { return FALSE; }
    BOOL Zoom(int, const CVizoPoint&) override { return FALSE; }
    BOOL Scroll(double, BOOL) override { return FALSE; }
    int Zoom(int) { return 0; }
    int Scroll(double) { return 0; }

    void DrawMajorGridLines(CVizoGraphicsManager* pGM) { DrawCircularGridLines(pGM, TRUE); }
    void DrawMinorGridLines(CVizoGraphicsManager* pGM)
    {
        if (!IsLogarithmic()) DrawCircularGridLines(pGM, FALSE);
    }
    void DrawInterlacing(CVizoGraphicsManager* pGM);
    // The chart draws through these: circles or polygons round the centre.
    void DrawMajorGridLines(CVizoGraphicsManager* pGM, const CVizoRect&) override { DrawMajorGridLines(pGM); }
    void DrawMinorGridLines(CVizoGraphicsManager* pGM, const CVizoRect&) override { DrawMinorGridLines(pGM); }
    void DrawInterlacing(CVizoGraphicsManager* pGM, const CVizoRect&) override { DrawInterlacing(pGM); }

    // FALSE: grid lines and rings are polygons through the angle axis' steps.
    BOOL m_bCircularGrid = TRUE;

protected:
    CVizoChartAxisPolarX* GetPolarX() const;
    void DrawCircularGridLines(CVizoGraphicsManager* pGM, BOOL bMajor);
    // The outline at a radius: a circle, or the polygon through the vertices.
    void AddRing(class CVizoGeometry*& pGeometry, const CVizoPoint& ptCentre, double dblRadius) const;
};
