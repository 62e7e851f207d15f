// Scenes of the 3D box, a polar grid and a ternary grid drawn straight
// into a graphics manager; the reference renders and the 3D demo share them.
#pragma once

#include "VizoChartAxisPolarX.h"
#include "VizoChartAxisPolarY.h"
#include "VizoChartBaseFormula.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartSeries.h"
#include "VizoChartTernaryAxis.h"
#include "VizoChartVisualObject.h"
#include "VizoEngine3D.h"
#include "VizoGraphicsManager.h"

namespace chart_scenes {

// A 3D column chart's view turned to the rotation, with its walls.
inline void SetUpBox(CVizoChartVisualObject& chart, double xRotation, double yRotation)
{
    chart.SetChartType(ChartCategoryColumn3D, 1, FALSE);
    chart.GetDiagram3D()->SetRotation(xRotation, yRotation, 0.5);
    chart.GetDiagram3D()->SetDepth(0.6);
    // The flat walls, drawn on their own (solids join a scene's sorting).
    chart.GetDiagram3D()->m_bThickWalls = FALSE;
}

// The walls, then the axes' edges on top: X red, Y green, Z blue.
inline void DrawBox(CVizoGraphicsManager& gm, CVizoChartVisualObject& chart, const CVizoRect& tile)
{
    CVizoChartDiagram3D& view = *chart.GetDiagram3D();
    CVizoRect rect = tile;
    rect.left += 20, rect.top += 20, rect.right -= 20, rect.bottom -= 20;
    // The engine's surface covers the plot area.
    chart.m_rectPlotArea = rect;
    view.RecalcLayout(&gm, rect);
    // The OpenGL engine's picture is opaque: cleared to the canvas's white.
    view.GetEngine()->SetBackgroundColor(CVizoColor(1, 1, 1));
    view.BeginDraw(&gm);
    view.DrawWalls(&gm);
    const CVizoPointsArray& corners = view.GetScreenCorners();
    const struct {
        int id;
        COLORREF color;
    } axes[] = {{2, RGB(200, 0, 0)}, {0, RGB(0, 150, 0)}, {4, RGB(0, 0, 220)}};
    for (const auto& a : axes) {
        const int edge = view.FindEdge(a.id);
        if (edge < 0) continue;
        view.GetEngine()->DrawLine(corners[view.GetEdge(edge).m_nFirst], corners[view.GetEdge(edge).m_nSecond],
                                   CVizoBrush(CVizoColor(a.color, 1.0)), 2);
    }
    view.EndDraw(view.GetEngine()->GetDrawRect(), &gm);
}

inline void DrawPolar(CVizoGraphicsManager& gm, const CVizoRect& tile)
{
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryPolar, 1, FALSE);
    auto* px = dynamic_cast<CVizoChartAxisPolarX*>(chart.GetChartAxis(7));
    auto* py = dynamic_cast<CVizoChartAxisPolarY*>(chart.GetChartAxis(6));
    CVizoChartSeries* series = chart.GetSeries(0, TRUE);
    series->SetAxes(px, py, nullptr);
    for (double a : {0.0, 60.0, 150.0, 270.0}) series->AddDataPointYX(a / 30 + 2, a);
    px->SetMajorUnit(30, TRUE);
    py->m_bInterlace = TRUE;
    px->CalcDataRange();
    px->CalcScale(&gm);
    px->SetMajorUnit(30, TRUE);
    px->CalcMaxLabelSize(&gm);
    py->AdjustAxisLine(tile);
    py->CalcDataRange();
    py->CalcScale(&gm);
    py->DrawInterlacing(&gm);
    px->DrawMajorGridLines(&gm);
    py->DrawMajorGridLines(&gm);
    px->DrawAxis(&gm);
    px->DrawLabels(&gm);
}

inline void DrawTernary(CVizoGraphicsManager& gm, const CVizoRect& tile)
{
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryTernary, 1, FALSE);
    CVizoChartTernaryAxis* axes[3];
    for (int i = 0; i < 3; ++i) {
        axes[i] = dynamic_cast<CVizoChartTernaryAxis*>(chart.GetChartAxis(8 + i));
        chart.ShowAxis(8 + i, TRUE, TRUE);
        axes[i]->m_bShowName = FALSE;
        axes[i]->CalcDataRange();
        axes[i]->CalcDisplayedRange(FALSE, 0);
        axes[i]->CalcMaxLabelSize(&gm);
    }
    axes[1]->SetLabelMode(CVizoChartTernaryAxis::LabelFraction);
    for (CVizoChartTernaryAxis* p : axes) p->AdjustAxisLine(tile);
    for (CVizoChartTernaryAxis* p : axes) p->DrawMajorGridLines(&gm);
    for (CVizoChartTernaryAxis* p : axes) p->DrawAxis(&gm);
    for (CVizoChartTernaryAxis* p : axes) p->DrawLabels(&gm);
    // The centroid, where equal shares land.
    const CVizoPoint centre = axes[0]->ValuesToPoint(1, 1, 1);
    gm.FillRectangle(CVizoRect(centre.x - 3, centre.y - 3, centre.x + 3, centre.y + 3), CVizoBrush(CVizoColor(RGB(200, 0, 0), 1.0)));
}

// An error-bar formula's points: for each input value y, lower(y) as the
// point's value and upper(y) as its upper error value.
template <class Lower, class Upper>
inline void GenerateErrorBounds(const CVizoChartBaseFormula& formula, Lower lower, Upper upper)
{
    CVizoChartSeries* pOut = formula.GetParentSeries();
    CVizoChartSeries* pIn = formula.GetInputSeries(0);
    if (pOut == nullptr || pIn == nullptr) return;
    pOut->RemoveAllDataPoints();
    for (int i = 0; i < pIn->GetDataPointCount(); i++) {
        const double y = pIn->GetDataPointValue(i, 0).GetValue();
        auto* pPoint = new CVizoChartDataPoint(lower(y));
        pPoint->m_arValues.SetValue(3, CVizoChartValue(upper(y)));
        pOut->AddDataPointObject(pPoint);
    }
}

} // namespace chart_scenes
