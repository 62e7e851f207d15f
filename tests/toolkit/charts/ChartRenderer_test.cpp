// Renderer base: point positions, the hit test's tolerance and the label
// placement helpers.
#include <gtest/gtest.h>

#include "ChartAxisTestSupport.h"
#include "RecordingGraphicsManager.h"
#include "VizoBaseChartImpl.h"
#include "VizoChartHitInfo.h"
#include "VizoLineChartImpl.h"

namespace {

// A rectangular kind that draws nothing, for the base's own passes.
struct PlainRenderer : CVizoBaseChartImpl {
    using CVizoBaseChartImpl::CVizoBaseChartImpl;
    int GetAxesKind() const override { return 1; }
    void OnDraw(CVizoGraphicsManager*, const CVizoRect&, CVizoChartSeries*) override {}
};

} // namespace

TEST(ChartRenderer, PositionsThenHitTestWithMarkerOrMargin)
{
    ChartAxisFixture f;
    f.Scale({0, 50, 100});
    f.series->SetRenderer(new PlainRenderer(&f.chart));
    f.series->GetRenderer()->RecalcScreenPositions(nullptr, CVizoRect(100, 50, 700, 450), f.series);
    const CVizoPoint pt = f.series->GetDataPointScreenPoint(1, 0);
    const CVizoRect& bounds = f.series->GetDataPointAt(1)->m_rectBounds;
    EXPECT_EQ(bounds.left, pt.x);
    EXPECT_EQ(bounds.top, pt.y);
    EXPECT_EQ(bounds.Width(), 0);

    struct Case {
        BOOL markers;
        double dx;
        BOOL hit;
    };
    // Markers of size 7: 7 pixels each way; without: the chart's margin 4.
    const Case cases[] = {{TRUE, 7, TRUE}, {TRUE, 7.5, FALSE}, {FALSE, 4, TRUE}, {FALSE, 4.5, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.markers << " " << c.dx);
        f.series->GetSeriesFormat().m_markerFormat.m_bShow = c.markers;
        EXPECT_EQ(f.series->GetRenderer()->HitTestDataPoint(CVizoPoint(pt.x + c.dx, pt.y - c.dx), f.series, 1), c.hit);
    }

    // Through the series: the topmost point under the mouse.
    VIZOChartHitInfo info;
    EXPECT_TRUE(f.series->HitTest(pt, &info));
    EXPECT_EQ(info.m_nIndex2, 1);
    // A series makes its own renderer when asked and hands out the same one.
    CVizoChartSeries* pOther = f.chart.GetSeries(1, TRUE);
    CVizoBaseChartImpl* pMade = pOther->GetRenderer();
    ASSERT_NE(dynamic_cast<CVizoLineChartImpl*>(pMade), nullptr);
    EXPECT_EQ(pOther->GetRenderer(), pMade);
    EXPECT_EQ(pMade->GetAxesKind(), 1);
    // An empty point is never hit.
    f.series->AddEmptyDataPoint();
    EXPECT_FALSE(f.series->GetRenderer()->HitTestDataPoint(CVizoPoint(0, 0), f.series, 3));
}

TEST(ChartRenderer, KeepRectInsideMovesOnlyWhatFits)
{
    struct Case {
        CVizoRect rect, expected;
    };
    const CVizoRect bounds(0, 0, 100, 50);
    const Case cases[] = {
        {CVizoRect(-10, 10, 20, 20), CVizoRect(0, 10, 30, 20)},
        {CVizoRect(90, 45, 110, 55), CVizoRect(80, 40, 100, 50)},
        // Wider than the bounds: left where it is horizontally.
        {CVizoRect(-10, 10, 120, 20), CVizoRect(-10, 10, 120, 20)},
    };
    for (const Case& c : cases) {
        CVizoRect r = c.rect;
        CVizoBaseChartImpl::KeepRectInside(bounds, r, FALSE, FALSE);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

TEST(ChartRenderer, LabelConnectorAttachesToTheNearSide)
{
    PlainRenderer renderer;
    const CVizoRect label(100, 100, 140, 120);
    CVizoPoint pts[3];
    // Anchor inside the label or all options off: no connector.
    EXPECT_FALSE(renderer.CalcLabelConnector(label, CVizoPoint(110, 110), TRUE, TRUE, TRUE, pts));
    EXPECT_FALSE(renderer.CalcLabelConnector(label, CVizoPoint(50, 50), FALSE, FALSE, FALSE, pts));
    // Below-left of a boxed label: its bottom-left corner.
    ASSERT_TRUE(renderer.CalcLabelConnector(label, CVizoPoint(50, 150), FALSE, TRUE, TRUE, pts));
    EXPECT_EQ(pts[0], CVizoPoint(100, 120));
    EXPECT_EQ(pts[1], CVizoPoint(50, 150));
    // Underlined, anchor right below the centre: bottom-left to bottom-right.
    ASSERT_TRUE(renderer.CalcLabelConnector(label, CVizoPoint(120, 150), TRUE, FALSE, FALSE, pts));
    EXPECT_EQ(pts[0], CVizoPoint(100, 120));
    EXPECT_EQ(pts[2], CVizoPoint(140, 120));
    // Underlined, anchor above: the line through the near top corner to the bottom edge.
    ASSERT_TRUE(renderer.CalcLabelConnector(label, CVizoPoint(110, 80), TRUE, FALSE, FALSE, pts));
    EXPECT_DOUBLE_EQ(pts[0].x, 90);
    EXPECT_EQ(pts[0].y, 120);
    EXPECT_EQ(pts[2], CVizoPoint(140, 120));
}

TEST(ChartRenderer, EmptyPointsCutRunsOnlyInTheirMode)
{
    ChartAxisFixture f;
    f.series->AddDataPointY(1);
    f.series->AddEmptyDataPoint();
    f.series->AddDataPointY(3);
    f.series->AddDataPointY(4);
    f.series->AddEmptyDataPoint();
    struct Case {
        int mode;
        std::vector<int> starts, ends;
    };
    const Case cases[] = {{0, {0}, {4}}, {1, {0}, {4}}, {2, {0, 2}, {0, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        f.series->SetEmptyValueMode(c.mode);
        f.y->CalcDataRange();
        f.y->CalcScale(nullptr);
        // The category axis shows the points' slots.
        f.x->CalcDataRange();
        f.x->CalcScale(nullptr);
        f.series->OnCalcScreenPoints(nullptr, CVizoRect());
        std::vector<int> starts, ends;
        CVizoBaseChartImpl::GetPointRuns(f.series, starts, ends);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(ends, c.ends);
    }
}

TEST(ChartRenderer, AnimationScopeWipesAndFadesOnlyWhileRunning)
{
    struct ClipRecorder : CRecordingGraphicsManager {
        std::vector<CVizoRect> clips;
        void SetClipRect(const CVizoRect& rect, int) override { clips.push_back(rect); }
    };
    ChartAxisFixture f;
    f.series->AddDataPointY(1);
    const CVizoRect plot(100, 50, 500, 450);
    ClipRecorder gm;
    {
        CVizoChartAnimationScope idle(&gm, f.series, plot, CVizoRect());
    }
    EXPECT_TRUE(gm.clips.empty());

    ASSERT_TRUE(f.series->StartAnimation(5.0, CVizoChartSeries::AnimationWipeLeft));
    f.series->m_dblCurrentValue = 0.25;
    {
        CVizoChartAnimationScope wipe(&gm, f.series, plot, CVizoRect(0, 0, 180, 300));
        ASSERT_EQ(gm.clips.size(), 1u);
        EXPECT_EQ(gm.clips[0].left, 100);
        EXPECT_EQ(gm.clips[0].right, 180); // 200 by the wipe, cut to the series' clip
        EXPECT_EQ(gm.clips[0].bottom, 300);
    }
    EXPECT_EQ(gm.Ops("ReleaseClipArea").size(), 1u);
    f.series->StopAnimation(FALSE);
}

TEST(ChartRenderer, DataLabelSitsAtItsAngleAndStaysNearTheAxes)
{
    ChartAxisFixture f; // axes span x 100..700, y 50..450
    f.series->AddDataPointY(1);
    PlainRenderer renderer(&f.chart);
    CVizoChartDataPoint* pPoint = const_cast<CVizoChartDataPoint*>(f.series->GetDataPointAt(0));
    VIZOChartDataLabelSettings& options = f.series->GetSeriesFormat().m_dataLabelFormat.m_settings;
    const CVizoSize size(40, 20);
    struct Case {
        double angle;
        CVizoPoint anchor;
        BOOL centred;
        CVizoRect expected;
    };
    // Marker 7 and distance 15: 18.5 from the anchor.
    const Case cases[] = {
        {0, CVizoPoint(300, 250), FALSE, CVizoRect(280, 211.5, 320, 231.5)},
        {90, CVizoPoint(300, 250), FALSE, CVizoRect(318.5, 240, 358.5, 260)},
        {0, CVizoPoint(300, 250), TRUE, CVizoRect(280, 240, 320, 260)},
        // Above the top: pushed back to the axes' top less half its height.
        {0, CVizoPoint(300, 60), FALSE, CVizoRect(280, 40, 320, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        options.m_dblAngle = c.angle;
        renderer.PlaceDataLabelAt(pPoint, f.series, c.anchor, size, c.centred);
        const CVizoRect& r = pPoint->m_rectDataLabel;
        EXPECT_NEAR(r.left, c.expected.left, 1e-9);
        EXPECT_NEAR(r.top, c.expected.top, 1e-9);
        EXPECT_NEAR(r.right, c.expected.right, 1e-9);
        EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-9);
    }
    // The last label covers its anchor: no connector.
    EXPECT_EQ(pPoint->m_ptDataLabelLine[1], CVizoPoint());
    options.m_dblAngle = 0;
    renderer.PlaceDataLabelAt(pPoint, f.series, CVizoPoint(300, 250), size, FALSE);
    EXPECT_EQ(pPoint->m_ptDataLabelLine[0], CVizoPoint(300, 231.5));
    EXPECT_EQ(pPoint->m_ptDataLabelLine[1], CVizoPoint(300, 250));
}

TEST(ChartRenderer, LabelSizeAddsPaddingAndWrapsLongTexts)
{
    // Text 10 pixels per character, 12 high; wrapped text half as wide.
    struct TextMeasure : CRecordingGraphicsManager {
        std::vector<double> limits;
        CVizoSize GetTextSize(const CString& text, const CVizoTextFormat& format, double limit, BOOL) override
        {
            limits.push_back(limit);
            const double w = 10.0 * text.GetLength();
            return format.IsWordWrap() ? CVizoSize(w / 2, 24) : CVizoSize(w, 12);
        }
    };
    ChartAxisFixture f;
    f.Scale({0, 50, 100});
    f.series->SetRenderer(new PlainRenderer(&f.chart));
    VIZOChartFormatDataLabel& label = f.series->GetSeriesFormat().m_dataLabelFormat;
    label.m_settings.m_bShow = TRUE;
    TextMeasure gm;
    f.series->GetRenderer()->RecalcScreenPositions(&gm, CVizoRect(100, 50, 700, 450), f.series);
    // "50": 20 x 12 plus padding 3 and 1 on each side.
    const CVizoRect r = f.series->GetDataPointAt(1)->m_rectDataLabel;
    EXPECT_DOUBLE_EQ(r.Width(), 26);
    EXPECT_DOUBLE_EQ(r.Height(), 14);

    // Wider than 6 times its height: measured again at width / 1.2.
    label.m_settings.m_bWrapText = TRUE;
    const_cast<CVizoChartDataPoint*>(f.series->GetDataPointAt(1))->m_strDataLabelText = _T("a long label text");
    gm.limits.clear();
    const CVizoSize size = f.series->GetRenderer()->GetDataLabelSize(&gm, _T("a long label text"),
                                                                     const_cast<CVizoChartDataPoint*>(f.series->GetDataPointAt(1)), f.series, 1);
    ASSERT_EQ(gm.limits.size(), 2u);
    EXPECT_DOUBLE_EQ(gm.limits[1], 170 / 1.2);
    EXPECT_TRUE(f.series->GetDataPointAt(1)->IsLabelWrapped());
    EXPECT_DOUBLE_EQ(size.cx, 85 + 6);
    EXPECT_DOUBLE_EQ(size.cy, 24 + 2);

    // A point outside the clip rectangle gets no label.
    f.series->GetRenderer()->RecalcScreenPositions(&gm, CVizoRect(0, 0, 10, 10), f.series);
    EXPECT_TRUE(f.series->GetDataPointAt(1)->m_rectDataLabel.IsRectEmpty());
}

TEST(ChartRenderer, LegendKeyIsScaledSwatchOfTheMarkerFill)
{
    ChartAxisFixture f;
    PlainRenderer detached;
    EXPECT_EQ(detached.GetLegendKeySize(f.series, -1), CVizoSize(7, 8));
    f.chart.SetScaleRatio(CVizoSize(2, 1.5));
    PlainRenderer renderer(&f.chart);
    EXPECT_EQ(renderer.GetLegendKeySize(f.series, -1), CVizoSize(14, 12));

    CRecordingGraphicsManager gm;
    VIZOChartFormatSeries format;
    format.m_markerFormat.m_brFill.SetColor(CVizoColor(255, 0, 0));
    renderer.OnDrawLegendKey(&gm, CVizoRect(10, 10, 24, 22), &format, f.series, -1);
    const auto fills = gm.Ops("FillRectangle");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect.right, 24);
    EXPECT_EQ(fills[0].color1, CVizoColor(255, 0, 0));
}

TEST(ChartLineRenderer, SegmentsFollowCurveTypeAndEmptyMode)
{
    ChartAxisFixture f;
    f.series->AddDataPointY(10);
    f.series->AddDataPointY(20);
    f.series->AddEmptyDataPoint();
    f.series->AddDataPointY(40);
    f.series->GetSeriesFormat().m_elementFormat.m_outline.m_brLine.SetColor(CVizoColor(0, 0, 0));
    struct Case {
        int curve, emptyMode;
        size_t lines;
    };
    const Case cases[] = {
        {1, 1, 2}, // 0-1, then 1 bridged to 3
        {1, 2, 1}, // cut at the empty point
        {1, 0, 3}, // an empty value counts as 0
        {4, 2, 2}, // one step: two lines
        {2, 0, 0}, // splines are not drawn by segments
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.curve << "/" << c.emptyMode);
        f.series->SetCurveType(c.curve);
        f.series->SetEmptyValueMode(c.emptyMode);
        f.y->CalcDataRange();
        f.y->CalcScale(nullptr);
        // The category axis shows the points' slots.
        f.x->CalcDataRange();
        f.x->CalcScale(nullptr);
        CVizoLineChartImpl renderer(&f.chart);
        renderer.RecalcScreenPositions(nullptr, CVizoRect(100, 50, 700, 450), f.series);
        CRecordingGraphicsManager gm;
        renderer.OnDraw(&gm, CVizoRect(100, 50, 700, 450), f.series);
        const auto lines = gm.Ops("DrawLine");
        EXPECT_EQ(lines.size(), c.lines);
        if (c.curve == 4 && lines.size() == 2) {
            // Along the horizontal X axis first: the corner is level with the first point.
            EXPECT_EQ(lines[0].points[1].y, f.series->GetDataPointScreenPoint(0, 0).y);
            EXPECT_EQ(lines[0].points[1].x, f.series->GetDataPointScreenPoint(1, 0).x);
        }
    }
}
