// The ternary triangle: where shares land, values back from the screen,
// label texts, names and the iso-line walks.
#include <gtest/gtest.h>

#include "RecordingGraphicsManager.h"
#include "VizoChartTernaryAxis.h"
#include "VizoChartTernarySeries.h"
#include "VizoChartValueArray.h"
#include "VizoChartVisualObject.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

struct TernaryFixture {
    TernaryFixture()
    {
        chart.SetChartType(ChartCategoryTernary, 1, FALSE);
        a = Axis(8), b = Axis(9), c = Axis(10);
        for (CVizoChartTernaryAxis* p : {a, b, c}) chart.ShowAxis(p->GetAxisID(), TRUE, TRUE);
        Layout();
    }
    CVizoChartTernaryAxis* Axis(int id) { return dynamic_cast<CVizoChartTernaryAxis*>(chart.GetChartAxis(id)); }
    void Layout()
    {
        for (CVizoChartTernaryAxis* p : {a, b, c}) {
            p->CalcDataRange();
            p->CalcDisplayedRange(FALSE, 0);
            p->AdjustAxisLine(plot);
        }
    }
    CVizoRect plot{0, 0, 400, 400};
    CVizoChartVisualObject chart;
    CVizoChartTernaryAxis *a = nullptr, *b = nullptr, *c = nullptr;
};

} // namespace

TEST(ChartTernaryAxis, SharesLandOnVerticesAndCentroid)
{
    TernaryFixture f;
    const CVizoRect& t = f.a->m_rectTriangle;
    ASSERT_GT(t.Width(), 0);
    EXPECT_NEAR(t.Height(), t.Width() * std::sqrt(3.0) / 2, 1e-9);
    struct Case {
        double a, b, c;
        double x, y;
    };
    const double cx = (t.left + t.right) / 2;
    const Case cases[] = {
        {100, 0, 0, cx, t.top},
        {0, 100, 0, t.left, t.bottom},
        {0, 0, 100, t.right, t.bottom},
        {1, 1, 1, cx, t.bottom - t.Height() / 3},
        {-50, 0, 50, (cx + t.right) / 2, (t.top + t.bottom) / 2},  // shares count by magnitude
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.a << " " << k.b << " " << k.c);
        CVizoChartValueArray values;
        values.SetValue(0, CVizoChartValue(k.a));
        values.SetValue(3, CVizoChartValue(k.b));
        values.SetValue(4, CVizoChartValue(k.c));
        const CVizoPoint pt = f.b->ValuesToPoint(values);
        EXPECT_NEAR(pt.x, k.x, 1e-9);
        EXPECT_NEAR(pt.y, k.y, 1e-9);
        // And back: each axis reads its own share.
        const double s = std::fabs(k.a) + std::fabs(k.b) + std::fabs(k.c);
        EXPECT_NEAR(f.a->ScreenToValue(pt), std::fabs(k.a) / s * 100, 1e-9);
        EXPECT_NEAR(f.b->ScreenToValue(pt), std::fabs(k.b) / s * 100, 1e-9);
        EXPECT_NEAR(f.c->ScreenToValue(pt), std::fabs(k.c) / s * 100, 1e-9);
    }
    // Nothing to place: the origin; a non-finite share counts as 0.
    EXPECT_EQ(f.a->ValuesToPoint(0, 0, 0), CVizoPoint(0, 0, 0));
    EXPECT_EQ(f.a->ValuesToPoint(NAN, INFINITY, 0), CVizoPoint(0, 0, 0));
    EXPECT_EQ(f.a->ValueToScreen(50), 0);
    // On A's side within the major tick length (6), strictly.
    const CVizoPoint mid((t.left + t.right) * 0.5 + t.Width() / 4, (t.top + t.bottom) / 2);
    EXPECT_TRUE(f.a->IsPointOnAxisLine(CVizoPoint(mid.x, mid.y + 5.9)));
    EXPECT_FALSE(f.a->IsPointOnAxisLine(CVizoPoint(mid.x, mid.y + 6)));
    EXPECT_FALSE(f.b->IsPointOnAxisLine(mid));
}

TEST(ChartTernaryAxis, SnapsLabelsAndDefaults)
{
    TernaryFixture f;
    EXPECT_EQ(f.a->GetMajorUnit(), 25);
    EXPECT_EQ(CString(f.a->m_strName), CString(L"A Component"));
    EXPECT_EQ(CString(f.b->m_strName), CString(L"B Component"));
    EXPECT_EQ(CString(f.c->m_strName), CString(L"C Component"));
    EXPECT_EQ(f.a->GetCrossAxis(), f.b);
    EXPECT_EQ(f.b->GetCrossAxis(), f.c);
    EXPECT_EQ(f.c->GetCrossAxis(), f.a);

    struct LabelCase {
        int mode;
        const wchar_t* text;
    };
    for (const LabelCase& k : {LabelCase{0, L"30"}, LabelCase{1, L"30/70"}, LabelCase{2, L"0.3"}, LabelCase{7, L""}}) {
        f.a->SetLabelMode(k.mode);
        CString text;
        f.a->GetLabelText(30, text);
        EXPECT_EQ(text, CString(k.text)) << "mode " << k.mode;
    }

    // A point at 37.4 % A.
    const CVizoRect& t = f.a->m_rectTriangle;
    const CVizoPoint pt((t.left + t.right) / 2, t.bottom - t.Height() * 0.374);
    struct SnapCase {
        int snap;
        double value;
    };
    for (const SnapCase& k : {SnapCase{0, 37.4}, SnapCase{1, 25}, SnapCase{2, 50}, SnapCase{3, 25}}) EXPECT_NEAR(f.a->ScreenToValue(pt, k.snap), k.value, 1e-9) << k.snap;
    f.a->m_dblMinStep = 5;
    EXPECT_NEAR(f.a->ScreenToValue(pt, 3), 35, 1e-9);
}

TEST(ChartTernaryAxis, NamesBesideSidesFreeTheTopMargin)
{
    TernaryFixture f;
    for (CVizoChartTernaryAxis* p : {f.a, f.b, f.c}) p->m_rectName = CVizoRect(0, 0, 80, 20);
    f.Layout();
    const double topAtVertex = f.a->m_rectTriangle.top;
    const double side = f.a->GetSideLength();
    for (CVizoChartTernaryAxis* p : {f.a, f.b, f.c}) p->SetNamesBesideSides(TRUE);
    f.Layout();
    // Without the name above the apex the triangle grows or rises.
    EXPECT_TRUE(f.a->GetSideLength() > side || f.a->m_rectTriangle.top < topAtVertex);
    // Vertex names: A's sits above the apex, centred on it.
    for (CVizoChartTernaryAxis* p : {f.a, f.b, f.c}) p->SetNamesBesideSides(FALSE);
    f.Layout();
    f.a->CalcTitleRect(nullptr, f.plot, f.plot, TRUE);
    const CVizoRect& t = f.a->m_rectTriangle;
    EXPECT_DOUBLE_EQ(f.a->m_rectName.left + 40, (t.left + t.right) / 2);
    EXPECT_LE(f.a->m_rectName.bottom, t.top);
}

// A legend may leave the plot narrower than two corner names: they then
// stand in two rows inside the plot instead of squeezing the triangle.
TEST(ChartTernaryAxis, CornerNamesThatWouldOverlapStandInTwoRows)
{
    struct Case {
        double width;
        bool stacked;
    };
    for (const Case& k : {Case{400, false}, Case{142, true}}) {
        SCOPED_TRACE(k.width);
        TernaryFixture f;
        f.plot = CVizoRect(11, 7, 11 + k.width, 233);
        for (CVizoChartTernaryAxis* p : {f.a, f.b, f.c}) p->m_rectName = CVizoRect(0, 0, 120, 26);
        f.Layout();
        EXPECT_EQ(f.b->m_bNamesStacked != FALSE, k.stacked);
        // The side is never shorter than the names need beside each other,
        // or than most of the plot's width and height allow.
        const double side = f.a->GetSideLength();
        if (!k.stacked) EXPECT_GE(side, 120);
        if (k.stacked) EXPECT_GE(side, 0.6 * k.width);
        for (CVizoChartTernaryAxis* p : {f.a, f.b, f.c}) p->CalcTitleRect(nullptr, f.plot, f.plot, TRUE);
        const CVizoRect& nb = f.b->m_rectName;
        const CVizoRect& nc = f.c->m_rectName;
        const bool overlap = nb.left < nc.right && nc.left < nb.right && nb.top < nc.bottom && nc.top < nb.bottom;
        EXPECT_FALSE(overlap);
        for (const CVizoRect* n : {&nb, &nc}) {
            EXPECT_GE(n->left, f.plot.left);
            EXPECT_LE(n->right, f.plot.right);
            EXPECT_LE(n->bottom, f.plot.bottom + 0.5);
        }
    }
}

TEST(ChartTernaryAxis, GridWalksStopAtTheMaximum)
{
    TernaryFixture f;
    CRecordingGraphicsManager gm;
    f.a->DrawMajorGridLines(&gm);
    // 0, 25, 50, 75, 100.
    ASSERT_EQ(gm.Ops("DrawLine").size(), 5u);
    // The 50 % line of A runs level across the middle of the triangle.
    const RecordedCall mid = gm.Ops("DrawLine")[2];
    const CVizoRect& t = f.a->m_rectTriangle;
    EXPECT_NEAR(mid.points[0].y, (t.top + t.bottom) / 2, 1e-9);
    EXPECT_NEAR(mid.points[1].y, (t.top + t.bottom) / 2, 1e-9);
    // Minor lines leave out the major positions while major lines show.
    CRecordingGraphicsManager minor;
    f.b->m_bMinorGrid = TRUE;
    f.b->DrawMinorGridLines(&minor);
    EXPECT_EQ(minor.Ops("DrawLine").size(), 21u - 5u);
}

// Drawn through the chart, each axis draws its own iso-lines, not the
// parallel grid of a straight axis.
TEST(ChartTernaryAxis, TheChartDrawsEachAxisGridOfIsoLines)
{
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryTernary, 1, FALSE);
    chart.SetRect(CVizoRect(0, 0, 400, 300));
    chart.m_nLegendPosition = 0;
    chart.EnableImageCache(FALSE);
    auto* s = dynamic_cast<CVizoChartTernarySeries*>(chart.GetSeries(0, TRUE));
    ASSERT_NE(s, nullptr);
    s->AddTernaryPoint(1, 1, 2);
    s->AddTernaryPoint(3, 1, 1);
    CRecordingGraphicsManager gm;
    chart.OnDraw(&gm, CVizoRect(), 1);
    const std::vector<RecordedCall> drawn = gm.Ops("DrawLine");
    for (int id : {8, 9, 10}) {
        auto* pAxis = dynamic_cast<CVizoChartTernaryAxis*>(chart.GetChartAxis(id));
        ASSERT_NE(pAxis, nullptr);
        CRecordingGraphicsManager own;
        pAxis->DrawMajorGridLines(&own);
        const std::vector<RecordedCall> grid = own.Ops("DrawLine");
        EXPECT_GT(grid.size(), 2u) << id;
        for (const RecordedCall& line : grid)
            EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const RecordedCall& d) { return d.points == line.points; }))
                << "axis " << id << " line " << line.points[0].x << ", " << line.points[0].y;
    }
}

namespace {
// Counts what each side puts on screen: labels drawn and lines drawn.
class LabelCountingChart : public CVizoChartVisualObject {
public:
    void OnDrawAxisLabel(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect, CVizoChartAxis* pAxis) override
    {
        ++labels[pAxis->GetAxisID()];
        CVizoChartVisualObject::OnDrawAxisLabel(pGM, strText, rect, pAxis);
    }
    std::map<int, size_t> labels;
};
} // namespace

// A major unit far below a pixel (date labels, as an outside description may
// set them) gives a million values a side: no more labels, ticks or
// iso-lines are drawn than the side has pixels, and those left still span it.
TEST(ChartTernaryAxis, StepsFinerThanAPixelAreThinned)
{
    LabelCountingChart chart;
    chart.SetChartType(ChartCategoryTernary, 1, FALSE);
    chart.SetRect(CVizoRect(0, 0, 400, 300));
    chart.m_nLegendPosition = 0;
    chart.EnableImageCache(FALSE);
    auto* s = dynamic_cast<CVizoChartTernarySeries*>(chart.GetSeries(0, TRUE));
    ASSERT_NE(s, nullptr);
    s->AddTernaryPoint(1, 1, 2);
    double side = 0;
    for (int id : {8, 9, 10}) {
        auto* p = dynamic_cast<CVizoChartTernaryAxis*>(chart.GetChartAxis(id));
        ASSERT_NE(p, nullptr);
        p->m_bDateTimeAxis = TRUE;
        p->m_bMinorGrid = TRUE;
        p->SetMajorUnit(1e-4, TRUE);
    }
    CRecordingGraphicsManager gm;
    chart.OnDraw(&gm, CVizoRect(), 1);
    auto* c = dynamic_cast<CVizoChartTernaryAxis*>(chart.GetChartAxis(10));
    side = c->GetSideLength();
    ASSERT_GT(side, 10);
    for (int id : {8, 9, 10}) {
        const double ownSide = dynamic_cast<CVizoChartTernaryAxis*>(chart.GetChartAxis(id))->GetSideLength();
        EXPECT_GT(chart.labels[id], 3u) << id;
        EXPECT_LE(chart.labels[id], static_cast<size_t>(ownSide + 3)) << id << " side " << ownSide;
    }
    // Ticks, major and minor iso-lines of three sides, and a little more.
    EXPECT_LE(gm.Ops("DrawLine").size(), 9 * static_cast<size_t>(side + 3) + 50);

    // Each walk on its own (minor lines without the major ones they yield to).
    for (bool bMajor : {true, false}) {
        CRecordingGraphicsManager own;
        c->m_bMajorGrid = bMajor;
        if (bMajor)
            c->DrawMajorGridLines(&own);
        else
            c->DrawMinorGridLines(&own);
        const std::vector<RecordedCall> lines = own.Ops("DrawLine");
        ASSERT_GT(lines.size(), 2u) << bMajor;
        EXPECT_LE(lines.size(), static_cast<size_t>(side + 3)) << bMajor;
    }
    CRecordingGraphicsManager own;
    c->DrawLabels(&own);
    EXPECT_GT(c->m_rectLabels.Width(), side * 0.9);
}
