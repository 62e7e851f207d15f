// The 3D box at two rotations, a polar grid and a ternary grid drawn
// headless by the default (kind 2) and the GDI graphics managers and
// compared with golden/chart_grids_*.png (rebaseline-chart-grids.sh).
#include "../../support/PngFiles.h"
#include "../foundation/DrawTestCanvas.h"

#include "ChartGridScenes.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsManagerGDI.h"
#include "VizoGraphicsStartUp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int kTile = 240;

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
    CVizoChartVisualObject box1, box2;
    chart_scenes::SetUpBox(box1, 15, 15);
    chart_scenes::SetUpBox(box2, -30, 15);
    chart_scenes::DrawBox(*gm, box1, tile(0));
    chart_scenes::DrawBox(*gm, box2, tile(1));
    chart_scenes::DrawPolar(*gm, tile(2));
    chart_scenes::DrawTernary(*gm, tile(3));
    gm->EndDraw();
    gm.reset();
    CVizoGraphicsManagerGDI::EnableTransparency(bWasTransparent);
    // Stored opaque: GDI leaves alpha 0 where it drew.
    const std::vector<std::uint32_t> actual = canvas.OpaquePixels();
    MatchOrRebaseline(LUMBR_TEST_DIR, kind == CVizoGraphicsManager::KindGDI ? "chart_grids_gdi" : "chart_grids_d2d", cx, cy, actual, 12,
                      " (tests/toolkit/charts/rebaseline-chart-grids.sh)");
}

INSTANTIATE_TEST_SUITE_P(Managers, ChartGridGolden, ::testing::Values(int(CVizoGraphicsManager::KindD2D), int(CVizoGraphicsManager::KindGDI)));
