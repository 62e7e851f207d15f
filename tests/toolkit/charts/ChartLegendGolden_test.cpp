// A legend linked to two charts, scrolled by one forward click, and a data
// table under a five-category axis, drawn headless by the default and the
// GDI graphics managers and compared with golden/*.png
// (rebaseline-charts.sh rewrites them).
#include <gtest/gtest.h>

#include "../../support/PngFiles.h"
#include "../foundation/DrawTestCanvas.h"
#include "ChartAxisTestSupport.h"
#include "VizoChartLegendVisualObject.h"
#include "VizoGraphicsManager.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Draws each scene once per manager kind and checks the pixels against a reference stored for that
// kind. A test sets up its charts first and then passes Render a lambda. Render creates the canvas
// and the manager, runs the lambda between BeginDraw and EndDraw, and does the comparison. Work
// that needs a bound manager, such as measuring the data table or drawing the legend so that its
// button has a rectangle, has to stay inside the lambda.
class ChartRenderTest : public ::testing::TestWithParam<int> {
protected:
    // Draws through a manager of the test's kind onto a white canvas and
    // compares the pixels with the reference.
    template <typename F>
    void Render(const std::string& name, int cx, int cy, F draw)
    {
        CDrawTestCanvas canvas(cx, cy);
        // Declared after the canvas, so the manager is destroyed first, also when an ASSERT below
        // returns early.
        std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(GetParam(), FALSE));
        ASSERT_NE(gm, nullptr);
        gm->BindDCRect(&canvas.Dc(), CVizoRect(0, 0, cx, cy));
        ASSERT_FALSE(gm->IsBindDCFailed());
        ASSERT_TRUE(gm->BeginDraw());
        // An ASSERT that fails inside the lambda returns from the lambda only, so EndDraw, the
        // unbinding and the comparison still run.
        draw(gm.get());
        gm->EndDraw();
        // The manager lets go of the DC before the pixels are read and before the canvas goes out
        // of scope.
        gm->BindDCRect(nullptr, CVizoRect());
        const std::vector<std::uint32_t> pixels = canvas.OpaquePixels();
        // The suffix keeps the references apart: legend_two_charts_scrolled_gdi for kind 1 and
        // legend_two_charts_scrolled_k2 for the other.
        MatchOrRebaseline(LUMBR_TEST_DIR, name + (GetParam() == 1 ? "_gdi" : "_k2"), cx, cy, pixels, 2,
                          " (tests/toolkit/charts/rebaseline-charts.sh)");
    }
};

void AddNamedSeries(CVizoChartVisualObject& chart, std::initializer_list<const wchar_t*> names)
{
    for (const wchar_t* name : names) {
        // The index equal to the current count is one past the end, and TRUE has the series
        // created there, so names are appended in order.
        CVizoChartSeries* pSeries = chart.GetSeries(chart.GetSeriesCount(), TRUE);
        pSeries->SetName(name);
        pSeries->GetSeriesFormat().m_markerFormat.m_bShow = TRUE;
        pSeries->AddDataPointY(1);
    }
}

} // namespace

TEST_P(ChartRenderTest, LegendOfTwoChartsScrolledOnce)
{
    CVizoChartVisualObject north, south;
    AddNamedSeries(north, {L"North", L"North-east", L"North-west"});
    south.m_strTitle = L"South";
    AddNamedSeries(south, {L"South", L"South-east", L"South-west"});
    CVizoChartLegendVisualObject legend;
    legend.AddChart(&north);
    legend.AddChart(&south);
    legend.SetLegendTitle(L"Regions");
    legend.GetLegendFormat().m_bShowTitle = TRUE;
    legend.SetRect(CVizoRect(0, 0, 220, 130));
    Render("legend_two_charts_scrolled", 220, 130, [&](CVizoGraphicsManager* gm) {
        // The first draw lays out the rows and gives the forward button its rectangle, which the
        // click below needs.
        legend.OnDraw(gm, legend.GetRect(), 3);
        const CVizoRect& r = legend.GetForwardButton().m_rect;
        ASSERT_FALSE(r.IsRectEmpty()) << "six rows do not fit";
        legend.OnMouseDown(0, CVizoPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        legend.OnMouseUp(0, CVizoPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        // A click alone repaints nothing on this canvas, so the scrolled rows need a second draw.
        legend.OnDraw(gm, legend.GetRect(), 3);
    });
    // Scrolling forward moves the rows up, which makes the offset negative.
    EXPECT_LT(legend.GetScrollOffset(), 0);
}

TEST_P(ChartRenderTest, DataTableUnderFiveCategories)
{
    ChartAxisFixture f;
    f.chart.SetRect(CVizoRect(0, 0, 720, 120));
    f.chart.m_rectPlotArea = CVizoRect(100, 0, 700, 20);
    f.series->SetName(L"North");
    for (double v : {1.5, 2.25, 3.0, 1234.5678, 5.0}) f.series->AddDataPointY(v);
    CVizoChartSeries* second = f.chart.GetSeries(1, TRUE);
    second->SetName(L"South");
    for (double v : {10.0, 20.0, 30.0, 40.0, 50.0}) second->AddDataPointY(v);
    f.x->SetAxisPoints(CVizoPoint(100, 20), CVizoPoint(700, 20));
    // Categories centred in their slots, as under a table.
    f.x->SetValuesBetweenTicks(TRUE);
    f.x->SetFixedMinimum(1);
    // Five categories between ticks fill the slots 1-2 to 5-6, so the maximum is 6, not 5. Each
    // slot is (700 - 100) / 5 = 120 pixels wide.
    f.x->SetFixedMaximum(6);
    f.x->SetMajorUnit(1, TRUE);
    f.x->CalcDataRange();
    f.x->CalcScale(nullptr);
    f.y->CalcDataRange();
    f.y->CalcScale(nullptr);
    VIZOChartFormatDataTable& format = f.chart.m_formatDataTable;
    format.m_bShowLegendKeys = TRUE;
    format.m_bInterlaced = TRUE;
    format.m_labelFormat.m_textFormat.Create(L"Calibri", 14);
    Render("data_table", 720, 80, [&](CVizoGraphicsManager* gm) {
        double w = 0, H = 0, h = 0, k = 0;
        // The four sizes come back by reference. Row height and key width must be stored in the
        // chart before drawing, since OnDrawDataTable is passed only the area and w.
        ASSERT_TRUE(f.chart.CalcDataTableSize(gm, w, H, h, k));
        f.chart.m_dblDataTableRowHeight = h;
        f.chart.m_dblDataTableKeyWidth = k;
        // Starting w pixels left of 100 leaves room for the names and keys, while the value
        // columns still begin and end with the axis at 100 and 700.
        f.chart.m_rectDataTableArea = CVizoRect(100 - w, 30, 700, 30 + H);
        f.chart.OnDrawDataTable(gm, f.chart.m_rectDataTableArea, w);
    });
}

// 2: the default manager; 1: GDI.
INSTANTIATE_TEST_SUITE_P(Managers, ChartRenderTest, ::testing::Values(2, 1));
