// 3D column, bar, line and area charts and a surface drawn headless by the
// software 3D engine on the default graphics manager and compared with
// golden/chart_3d_software.png (rebaseline-charts.sh).
#include "../../support/PngFiles.h"
#include "../foundation/DrawTestCanvas.h"

#include "Chart3DScenes.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsStartUp.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

namespace {

// Keeps the depth axis' label texts as they are drawn.
struct DepthLabelChart : CVizoChartVisualObject {
    void OnDrawAxisLabel(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect, CVizoChartAxis* pAxis) override
    {
        if (pAxis != nullptr && pAxis->GetAxisID() == 4) depthLabels.push_back(strText);
        CVizoChartVisualObject::OnDrawAxisLabel(pGM, strText, rect, pAxis);
    }
    std::vector<CString> depthLabels;
};

} // namespace

TEST(ChartGolden3D, SeriesRowsGiveTheBoxItsDepth)
{
    VIZOGraphicsStartUp();
    std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindD2D, FALSE));
    ASSERT_NE(gm, nullptr);
    // Large enough for the depth axis to name three rows at the default view.
    const int cx = 700, cy = 560;
    for (int category : {ChartCategoryLine3D, ChartCategoryArea3D}) {
        SCOPED_TRACE(category);
        CDrawTestCanvas canvas(cx, cy);
        gm->BindDC(&canvas.Dc(), FALSE);
        ASSERT_TRUE(gm->BeginDraw());
        DepthLabelChart chart;
        chart3d_scenes::Fill(chart, category, 3, 8);
        chart.EnableImageCache(FALSE);
        chart.SetRect(CVizoRect(0, 0, cx, cy));
        chart.OnDraw(gm.get(), CVizoRect(), 1);
        gm->EndDraw();
        if (const char* dump = std::getenv("LUMBR_DUMP_PNG"))
            WriteBgraPng(std::string(dump) + "_" + std::to_string(category) + ".png", cx, cy, canvas.OpaquePixels());
        // Three series one behind another: three rows of half a category
        // each make the box's depth, and the depth axis names each row.
        const CVizoChartAxis* pX = chart.GetChartAxis(2);
        EXPECT_NEAR(chart.GetDiagram3D()->GetDepth(), 3 * pX->GetPixelsPerUnit() / 2, 1e-9);
        EXPECT_EQ(chart.depthLabels.size(), 3u);
        // The rows stand apart in depth: the row behind the front (blue)
        // one starts well to its right at this view, not on top of it.
        auto leftmost = [&](int ch) {
            for (int x = 0; x < cx; x++)
                for (int y = 0; y < cy; y++) {
                    const std::uint32_t p = canvas.At(x, y);
                    const int v[3] = {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
                    if (v[ch] > 60 && v[ch] > v[(ch + 1) % 3] + 50 && v[ch] > v[(ch + 2) % 3] + 50) return x;
                }
            return -1;
        };
        const int blue = leftmost(2), red = leftmost(0);
        ASSERT_GE(blue, 0);
        EXPECT_GE(red - blue, 10) << "a box 0.1 deep put them 2 to 6 pixels apart";
    }
}

TEST(ChartGolden3D, InterlacedValuesBandTheBackWall)
{
    VIZOGraphicsStartUp();
    std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindD2D, FALSE));
    ASSERT_NE(gm, nullptr);
    const int cx = 400, cy = 320;
    CDrawTestCanvas canvas(cx, cy);
    gm->BindDC(&canvas.Dc(), FALSE);
    ASSERT_TRUE(gm->BeginDraw());
    CVizoChartVisualObject chart;
    chart3d_scenes::Fill(chart, ChartCategoryColumn3D, 2, 5);
    CVizoChartAxis* pY = chart.GetChartAxis(0);
    pY->m_bInterlace = TRUE;
    pY->m_brInterlace.SetColor(CVizoColor(1, 1, 0));
    pY->m_brInterlaceAlt.SetColor(CVizoColor(0, 1, 1));
    chart.EnableImageCache(FALSE);
    chart.SetRect(CVizoRect(0, 0, cx, cy));
    chart.OnDraw(gm.get(), CVizoRect(), 1);
    gm->EndDraw();
    if (const char* dump = std::getenv("LUMBR_DUMP_PNG")) WriteBgraPng(std::string(dump) + "_bands.png", cx, cy, canvas.OpaquePixels());
    // Down a column of the back wall between the bars: yellow bands with
    // the wall between them, one every other step of the value axis.
    int nBands = 0, nYellow = 0;
    BOOL bIn = FALSE;
    const int x = static_cast<int>(chart.m_rectPlotArea.right) - 25;
    for (int y = 0; y < cy; y++) {
        const COLORREF c = canvas.Color(x, y);
        const BOOL bYellow = GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) < 80;
        nYellow += bYellow;
        if (bYellow && !bIn) nBands++;
        bIn = bYellow;
    }
    EXPECT_GE(nBands, 2);
    EXPECT_GT(nYellow, 40);
}

TEST(ChartGolden3D, AxisMarginsComeOffThePlotOnce)
{
    VIZOGraphicsStartUp();
    std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindD2D, FALSE));
    ASSERT_NE(gm, nullptr);
    CDrawTestCanvas canvas(chart3d_scenes::kGalleryTileX, chart3d_scenes::kGalleryTileY);
    gm->BindDC(&canvas.Dc(), FALSE);
    ASSERT_TRUE(gm->BeginDraw());
    // The line tile: its depth axis' labels widen the margins during layout.
    CVizoChartVisualObject chart;
    chart3d_scenes::FillGalleryTile(chart, 2);
    chart3d_scenes::DrawGalleryTile(gm.get(), chart, 0);
    gm->EndDraw();
    const CVizoChartDiagram3D* pDiagram = chart.GetDiagram3D();
    ASSERT_GT(pDiagram->m_dblMarginX, 12);
    EXPECT_DOUBLE_EQ(chart.m_rectPlotArea.Width(), chart.m_rectDiagramArea.Width() - pDiagram->m_dblMarginLeft - pDiagram->m_dblMarginRight);
    EXPECT_DOUBLE_EQ(chart.m_rectPlotArea.Height(), chart.m_rectDiagramArea.Height() - pDiagram->m_dblMarginTop - pDiagram->m_dblMarginBottom);
}

namespace {

// Keeps the rectangles the axis names and labels are drawn in.
struct AxisTextChart : CVizoChartVisualObject {
    void OnDrawChartElement(CVizoGraphicsManager* pGM, const CVizoRect& rect, const VIZOChartFormatArea& format, int nKind, BOOL bNoFill,
                            BOOL bNoOutline) override
    {
        if (nKind == 5) names.push_back(rect);
        CVizoChartVisualObject::OnDrawChartElement(pGM, rect, format, nKind, bNoFill, bNoOutline);
    }
    void OnDrawAxisLabel(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect, CVizoChartAxis* pAxis) override
    {
        labels.push_back(rect);
        CVizoChartVisualObject::OnDrawAxisLabel(pGM, strText, rect, pAxis);
    }
    std::vector<CVizoRect> names, labels;
};

BOOL Overlap(const CVizoRect& a, const CVizoRect& b)
{
    CVizoRect r = a;
    return r.IntersectWith(b);
}

} // namespace

// A 320 x 320 tile with named axes, turned as a user drags it: the names lie
// clear of each other and of every label, inside the tile, and the box keeps
// most of the tile.
TEST(ChartGolden3D, NamedAxesInASmallTileStayApartAtEveryTurn)
{
    VIZOGraphicsStartUp();
    std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindD2D, FALSE));
    ASSERT_NE(gm, nullptr);
    const int cx = 320, cy = 320;
    // Each turn of the box's four quarters once; the surface where its names met.
    const std::pair<int, double> cases[] = {{ChartCategorySurface3D, 15.0}, {ChartCategorySurface3D, 75.0}, {ChartCategoryColumn3D, 135.0},
                                            {ChartCategoryColumn3D, 200.0}, {ChartCategoryColumn3D, -30.0}};
    for (const auto& [category, turn] : cases) {
        SCOPED_TRACE(testing::Message() << "category " << category << ", X rotation " << turn);
        CDrawTestCanvas canvas(cx, cy);
        gm->BindDC(&canvas.Dc(), FALSE);
        ASSERT_TRUE(gm->BeginDraw());
        AxisTextChart chart;
        if (category == ChartCategorySurface3D)
            chart3d_scenes::FillSurface(chart, 12, 16);
        else
            chart3d_scenes::Fill(chart, category, 3, 6);
        for (auto [id, name] : {std::pair{2, L"Month"}, std::pair{0, L"Amount"}, std::pair{4, L"Series"}}) {
            CVizoChartAxis* pAxis = chart.GetChartAxis(id);
            ASSERT_NE(pAxis, nullptr);
            pAxis->m_bShowName = TRUE;
            pAxis->m_strName = name;
        }
        chart.GetDiagram3D()->SetRotation(turn, 15, 0.5);
        chart.EnableImageCache(FALSE);
        chart.SetRect(CVizoRect(0, 0, cx, cy));
        chart.OnDraw(gm.get(), CVizoRect(), 1);
        gm->EndDraw();
        if (const char* dump = std::getenv("LUMBR_DUMP_PNG"))
            WriteBgraPng(std::string(dump) + "_names_" + std::to_string(category) + "_" + std::to_string(static_cast<int>(turn)) + ".png", cx,
                         cy, canvas.OpaquePixels());
        // Clustered columns show no depth axis.
        ASSERT_EQ(chart.names.size(), category == ChartCategorySurface3D ? 3u : 2u);
        for (size_t i = 0; i < chart.names.size(); ++i) {
            const CVizoRect& n = chart.names[i];
            EXPECT_TRUE(n.left >= 0 && n.top >= 0 && n.right <= cx && n.bottom <= cy)
                << "name " << i << " at " << n.left << "," << n.top << " " << n.right << "," << n.bottom;
            for (size_t j = i + 1; j < chart.names.size(); ++j) EXPECT_FALSE(Overlap(n, chart.names[j])) << "names " << i << " and " << j;
            for (const CVizoRect& l : chart.labels) EXPECT_FALSE(Overlap(n, l)) << "name " << i << " over a label";
        }
        // The box had an 85-px-wide plot here with the names beside it.
        EXPECT_GE(chart.m_rectPlotArea.Width(), 0.4 * cx);
        EXPECT_GE(chart.m_rectPlotArea.Height(), 0.4 * cy);
    }
}
