// The 3D box at two rotations, a polar grid and a ternary grid drawn
// headless by the default (kind 2) and the GDI graphics managers and
// compared with golden/chart_grids_*.png (rebaseline-chart-grids.sh).
#include "../../support/PngFiles.h"
#include "../foundation/DrawTestCanvas.h"

#include "VizoChartAxisPolarX.h"
#include "VizoChartAxisPolarY.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartSeries.h"
#include "VizoChartTernaryAxis.h"
#include "VizoChartVisualObject.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsManagerGDI.h"
#include "VizoGraphicsStartUp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int kTile = 240;

void DrawBox(CVizoGraphicsManager& gm, const CVizoRect& tile, double xRotation, double yRotation)
{
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryColumn3D, 1, FALSE);
    CVizoChartDiagram3D& view = *chart.GetDiagram3D();
    view.SetRotation(xRotation, yRotation, 0.5);
    view.SetDepth(0.6);
    CVizoRect rect = tile;
    rect.left += 20, rect.top += 20, rect.right -= 20, rect.bottom -= 20;
    view.RecalcLayout(&gm, rect);
    view.BeginDraw(&gm);
    view.DrawWalls(&gm);
    // The axes' edges on top, X red, Y green, Z blue.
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
    view.EndDraw(tile, &gm);
}

void DrawPolar(CVizoGraphicsManager& gm, const CVizoRect& tile)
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

void DrawTernary(CVizoGraphicsManager& gm, const CVizoRect& tile)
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

class ChartGridGolden : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(ChartGridGolden, BoxPolarAndTernary)
{
    VIZOGraphicsStartUp();
    const int kind = GetParam();
    std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(kind, FALSE));
    ASSERT_NE(gm, nullptr);
    // Interlacing is translucent: the GDI manager blends only when asked.
    const BOOL bWasTransparent = CVizoGraphicsManagerGDI::IsTransparencyEnabled();
    CVizoGraphicsManagerGDI::EnableTransparency(TRUE);
    const int cx = kTile * 4, cy = kTile;
    CDrawTestCanvas canvas(cx, cy);
    gm->BindDC(&canvas.Dc(), FALSE);
    ASSERT_TRUE(gm->BeginDraw());
    gm->Clear(CVizoColor(1, 1, 1, 1));
    auto tile = [](int i) { return CVizoRect(i * kTile, 0, (i + 1) * kTile, kTile); };
    DrawBox(*gm, tile(0), 15, 15);
    DrawBox(*gm, tile(1), -30, 15);
    DrawPolar(*gm, tile(2));
    DrawTernary(*gm, tile(3));
    gm->EndDraw();
    gm.reset();
    CVizoGraphicsManagerGDI::EnableTransparency(bWasTransparent);
    // Stored opaque: GDI leaves alpha 0 where it drew.
    std::vector<std::uint32_t> actual(static_cast<size_t>(cx) * cy);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) actual[static_cast<size_t>(y) * cx + x] = canvas.At(x, y) | 0xFF000000u;
    MatchOrRebaseline(LUMBR_TEST_DIR, kind == CVizoGraphicsManager::KindGDI ? "chart_grids_gdi" : "chart_grids_d2d", cx, cy, actual, 12,
                      " (tests/toolkit/charts/rebaseline-chart-grids.sh)");
}

INSTANTIATE_TEST_SUITE_P(Managers, ChartGridGolden, ::testing::Values(int(CVizoGraphicsManager::KindD2D), int(CVizoGraphicsManager::KindGDI)));
