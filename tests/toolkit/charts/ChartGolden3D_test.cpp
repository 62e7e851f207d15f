// 3D column, bar, line and area charts and a surface drawn headless by the
// software 3D engine on the default graphics manager and compared with
// golden/chart_3d_software.png (rebaseline-charts.sh).
#include "../../support/PngFiles.h"
#include "../foundation/DrawTestCanvas.h"

#include "Chart3DScenes.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsStartUp.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ChartGolden3D, ColumnBarLineAreaAndSurfaceOnTheSoftwareEngine)
{
    VIZOGraphicsStartUp();
    std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindD2D, FALSE));
    ASSERT_NE(gm, nullptr);
    const int cx = chart3d_scenes::kGalleryTileX * 3, cy = chart3d_scenes::kGalleryTileY * 2;
    CDrawTestCanvas canvas(cx, cy);
    gm->BindDC(&canvas.Dc(), FALSE);
    ASSERT_TRUE(gm->BeginDraw());
    gm->Clear(CVizoColor(1, 1, 1, 1));
    for (int i = 0; i < 5; ++i) {
        CVizoChartVisualObject chart;
        chart3d_scenes::FillGalleryTile(chart, i);
        chart3d_scenes::DrawGalleryTile(gm.get(), chart, i);
    }
    gm->EndDraw();
    gm.reset();
    const std::vector<std::uint32_t> actual = canvas.OpaquePixels();
    MatchOrRebaseline(LUMBR_TEST_DIR, "chart_3d_software", cx, cy, actual, 12, " (tests/toolkit/charts/rebaseline-charts.sh)");
}
