// Axis drawing, zoom and scroll, chart layout and drawing: on a recording
// manager, with a recording parent for the chart's messages, and a line
// chart drawn and zoomed in a host window.
#include <gtest/gtest.h>

#include "VizoChartDiagram3D.h"

#include "ChartAxisTestSupport.h"
#include "RecordingGraphicsManager.h"
#include "WindowPixels.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoBaseChartImpl.h"
#include "VizoBitmapColorOps.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsManagerGDI.h"
#include "DC.h"
#include "VizoChartLineSeries.h"
#include "VizoChartThemeColors.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "SplitterWnd.h"
#include "VizoGlobalData.h"
#include "WindowBackend.h"
#include "WindowSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Texts 8 pixels a character wide and 14 high, so layout has sizes to use.
struct SizedGM : CRecordingGraphicsManager {
    using CRecordingGraphicsManager::CRecordingGraphicsManager;
    // The width limit and the BOOL are ignored, so a text is measured as one line however narrow
    // its space: "North" is 40 by 14. The expected sizes in the layout and label tests are built
    // from these two figures.
    CVizoSize GetTextSize(const CString& s, const CVizoTextFormat&, double, BOOL) override
    {
        // An empty text takes the default size instead of 0 by 14, so it does not claim a line's
        // height.
        return s.IsEmpty() ? CVizoSize() : CVizoSize(8.0 * s.GetLength(), 14);
    }
};

// Keeps the calls with two points at exactly the same y. On a vertical axis this separates the
// ticks from the axis line itself, which DrawAxis records under the same "DrawLine" name.
std::vector<RecordedCall> Horizontal(const std::vector<RecordedCall>& lines)
{
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : lines)
        if (c.points.size() == 2 && c.points[0].y == c.points[1].y) out.push_back(c);
    return out;
}

} // namespace

// Scales a Y axis from 0 to 100 in steps of 20 over 400 pixels, so a unit is 4 pixels and a step
// 80. The ticks, bands and grid lines that follow are compared with positions worked out from
// those figures.
TEST(ChartAxisDraw, TicksStandOnTheirSideAndBandsAndGridLinesFollowTheCountedWalk)
{
    ChartAxisFixture f;
    f.Scale({0, 87});
    // The unit and the maximum are asserted, not just expected, because the pixel positions below
    // depend on both.
    ASSERT_EQ(f.y->GetMajorUnit(), 20);
    ASSERT_EQ(f.y->GetMaxDisplayedValue(), 100);
    // The primary Y axis at x 100: outside is left, inside right.
    struct TickCase {
        int style;
        double left, right;
    };
    // A tick is 6 pixels long per side: style 2 reaches from 94 to the axis, style 1 from the axis
    // to 106, and style 3 crosses it with 12 pixels in total.
    const TickCase ticks[] = {{2, 94, 100}, {1, 100, 106}, {3, 94, 106}};
    for (const TickCase& c : ticks) {
        SCOPED_TRACE(c.style);
        f.y->m_nMajorTickStyle = c.style;
        // A new recorder for each style keeps the lines of the previous round out of the count.
        CRecordingGraphicsManager gm;
        f.y->DrawAxis(&gm, CVizoRect());
        const std::vector<RecordedCall> h = Horizontal(gm.Ops("DrawLine"));
        ASSERT_EQ(h.size(), 6u) << "0, 20 .. 100";
        for (const RecordedCall& t : h) {
            // Min and max are used because the test does not fix which end of a tick is drawn
            // first.
            EXPECT_EQ(std::min(t.points[0].x, t.points[1].x), c.left);
            EXPECT_EQ(std::max(t.points[0].x, t.points[1].x), c.right);
        }
        // The walk runs upwards in value: the first tick, for 0, is at the bottom of the axis at
        // 450 and the last, for 100, is at the top at 50.
        EXPECT_EQ(h.front().points[0].y, 450);
        EXPECT_EQ(h.back().points[0].y, 50);
    }
    // Thumbnails halve the ticks.
    f.y->m_nMajorTickStyle = 2;
    f.y->m_bThumbnail = TRUE;
    EXPECT_EQ(f.y->GetMajorTickLength(TRUE), 3);
    f.y->m_bThumbnail = FALSE;

    // Five bands: step 2 fills 0, 2, 4; from band 1 it fills 1 and 3.
    struct BandCase {
        int first;
        std::vector<double> tops;
    };
    // Band k lies between 20k and 20(k + 1), so its top is 450 - 80 * (k + 1). Bands 0, 2 and 4
    // give 370, 210 and 50, and bands 1 and 3 give 290 and 130.
    const BandCase bands[] = {{0, {370, 210, 50}}, {1, {290, 130}}};
    f.y->m_bInterlace = TRUE;
    for (const BandCase& c : bands) {
        SCOPED_TRACE(c.first);
        f.y->m_nInterlaceFirst = c.first;
        CRecordingGraphicsManager gm;
        f.y->DrawInterlacing(&gm, CVizoRect(100, 50, 700, 450));
        const std::vector<RecordedCall> fills = gm.Ops("FillRectangle");
        ASSERT_EQ(fills.size(), c.tops.size());
        for (size_t i = 0; i < fills.size(); i++) {
            EXPECT_EQ(fills[i].rect.top, c.tops[i]);
            // One major step of 20 units at 4 pixels a unit.
            EXPECT_EQ(fills[i].rect.Height(), 80);
            EXPECT_EQ(fills[i].rect.left, 100);
            EXPECT_EQ(fills[i].rect.right, 700);
        }
    }
    // A step below 1 counts as 1: every band, and the walk ends.
    f.y->m_nInterlaceStep = 0;
    // The loop above left the first band at 1. It must go back to 0, or the count below would come
    // out one short.
    f.y->m_nInterlaceFirst = 0;
    CRecordingGraphicsManager all;
    f.y->DrawInterlacing(&all, CVizoRect(100, 50, 700, 450));
    EXPECT_EQ(all.Ops("FillRectangle").size(), 5u);

    // Grid lines across the X axis' extent, each with an 8-pixel hit band.
    CRecordingGraphicsManager grid;
    f.y->DrawMajorGridLines(&grid, CVizoRect(100, 50, 700, 450));
    ASSERT_EQ(grid.Ops("DrawLine").size(), 6u);
    EXPECT_EQ(grid.Ops("DrawLine")[0].points[0].x, 100);
    EXPECT_EQ(grid.Ops("DrawLine")[0].points[1].x, 700);
    ASSERT_EQ(f.y->m_arMajorGridRects.size(), 6u);
    // Drawing the grid lines also fills these rectangles, one for each of the six lines, so they
    // can be read after the call and not before it.
    for (const RECT& r : f.y->m_arMajorGridRects) EXPECT_EQ(r.bottom - r.top, 8);
}

// Two extremes of a tick walk: a step so small against the value that adding it changes nothing,
// and a step so fine that it would give far more ticks than pixels. Both are tried on the drawing
// passes or on the functions that list and measure ticks.
TEST(ChartAxisDraw, AWalkWhoseStepDoesNotMoveTheValueEnds)
{
    ChartAxisFixture f;
    // Near 1e17 neighbouring doubles are 16 apart, so 1e17 + 10 is stored as 1e17 + 16, and adding
    // a step below 8 gives the same value back. A loop that runs until the value passes the
    // maximum would not end here.
    f.Scale({1e17, 1e17 + 10});
    f.y->m_bInterlace = TRUE;
    // Minor ticks and the minor grid are switched on so that their finer walks run over the same
    // range too.
    f.y->m_nMinorTickStyle = 2;
    f.y->m_bMinorGrid = TRUE;
    CRecordingGraphicsManager gm;
    // Each pass ends; before the counted walk these never returned.
    f.y->DrawAxis(&gm, CVizoRect());
    f.y->DrawMajorGridLines(&gm, CVizoRect(100, 50, 700, 450));
    f.y->DrawMinorGridLines(&gm, CVizoRect(100, 50, 700, 450));
    f.y->DrawInterlacing(&gm, CVizoRect(100, 50, 700, 450));
    f.y->DrawLabels(&gm);
    // Reaching this line is the main result. The bound also catches a walk that ends but floods
    // the manager with calls.
    EXPECT_LT(gm.calls.size(), 100000u);

    // A step far finer than a pixel: at most a tick per pixel, still from
    // one end of the 400-pixel axis to the other.
    ChartAxisFixture g;
    g.Scale({0, 87});
    // Written after Scale, so the scaling does not replace it. Over 0 to 100 this step would ask
    // for a million ticks on 400 pixels.
    g.y->m_dblMajorStep = 1e-4;
    CRecordingGraphicsManager fine;
    g.y->DrawAxis(&fine, CVizoRect());
    const std::vector<RecordedCall> ticks = Horizontal(fine.Ops("DrawLine"));
    // 402 is one tick per pixel of the axis with a little room for the two ends. The lower bound
    // below keeps a walk that drops nearly everything from passing.
    EXPECT_LE(ticks.size(), 402u);
    EXPECT_GT(ticks.size(), 200u);
    EXPECT_GT(ticks.front().points[0].y, 446) << "from the start of the axis";
    // Together with the check on the first tick this shows that thinning spreads the ticks over
    // the whole length: the last one lies within 2 pixels of the top at 50, where simply stopping
    // after 402 steps would end near the bottom.
    EXPECT_LT(ticks.back().points[0].y, 52);
    // Layout measures no more labels than can be drawn.
    struct CountingGM : SizedGM {
        CVizoSize GetTextSize(const CString& s, const CVizoTextFormat& f, double w, BOOL b) override
        {
            // Counts the request and then answers with the usual size, so the axis measures its
            // labels as it would on a plain SizedGM.
            measured++;
            return SizedGM::GetTextSize(s, f, w, b);
        }
        int measured = 0;
    } counting;
    g.y->CalcMaxLabelSize(&counting);
    EXPECT_LE(counting.measured, 402);
    // Rules out passing the upper bound by measuring nothing at all.
    EXPECT_GT(counting.measured, 0);

    // The same over the parts of an axis with a scale break.
    ChartAxisFixture h;
    for (double v : {1, 2, 3, 1000, 1001}) h.series->AddDataPointY(v);
    // The break needs the wide gap between 3 and 1000 in the data. The assertion after CalcScale
    // confirms that the parts exist, because otherwise the loop over them would change nothing and
    // the test would prove nothing.
    h.y->m_bScrollEnabled = FALSE;
    h.y->EnableScaleBreaks(TRUE);
    h.y->CalcDataRange();
    h.y->CalcScale(nullptr);
    ASSERT_TRUE(h.y->AreScalePartsActive());
    // GetScaleParts returns a const reference to the axis' own list, so the cast lets the test
    // change the steps in place. It comes after CalcScale, which builds the parts.
    for (CVizoChartAxisScalePart& part : const_cast<std::vector<CVizoChartAxisScalePart>&>(h.y->GetScaleParts())) part.m_dblMajorStep = 1e-5;
    std::vector<double> values;
    h.y->GetTickValues(values);
    EXPECT_LE(values.size(), 402u);
}

// Drives a Y axis through zooming, scrolling and its scroll bar by setting the view and scroll
// ranges directly. The thumb cases with handles use a horizontal axis of their own.
TEST(ChartAxisZoom, ZoomScrollAndTheThumbFollowTheirWindow)
{
    ChartAxisFixture f;
    auto show = [&](double lo, double hi, double slo, double shi) {
        // The saved zoom goes back first, since restoring it after the assignments could overwrite
        // the window set here. Clearing the fixed flags keeps limits left by an earlier case from
        // holding the new window.
        f.y->RestoreZoomState();
        f.y->m_bFixedRange = f.y->m_bFixedMin = f.y->m_bFixedMax = FALSE;
        f.y->m_dblViewMin = lo;
        f.y->m_dblViewMax = hi;
        f.y->m_dblScrollMin = slo;
        f.y->m_dblScrollMax = shi;
        // Five major steps across the window, so the step keeps its proportion to whatever range a
        // case asks for.
        f.y->m_dblMajorStep = (hi - lo) / 5;
    };
    show(0, 100, 0, 100);
    // One step in takes a quarter of the window off each end: 0 to 100 becomes 25 to 75. One step
    // out doubles the 50 units again and lands exactly on 0 to 100.
    EXPECT_TRUE(f.y->Zoom(1, CVizoPoint()));
    EXPECT_EQ(f.y->GetMinDisplayedValue(), 25);
    EXPECT_EQ(f.y->GetMaxDisplayedValue(), 75);
    EXPECT_TRUE(f.y->IsZoomed());
    EXPECT_TRUE(f.chart.IsDirty()) << "a zoom lays the chart out again";
    EXPECT_TRUE(f.y->Zoom(-1, CVizoPoint()));
    EXPECT_EQ(f.y->GetMinDisplayedValue(), 0);
    EXPECT_EQ(f.y->GetMaxDisplayedValue(), 100);
    EXPECT_FALSE(f.y->m_bZoomSaved) << "covering the scroll range unzooms";
    // Zero steps are answered with FALSE, like the other requests that leave the window as it is.
    EXPECT_FALSE(f.y->Zoom(0, CVizoPoint()));

    show(0, 1, 0, 1000);
    EXPECT_FALSE(f.y->Zoom(2, CVizoPoint())) << "beyond the largest zoom ratio";
    f.y->m_bLogarithmic = TRUE;
    show(0, 100, 0, 200);
    // A logarithmic axis refuses both zooming and scrolling, although the window of 100 in a
    // scroll range of 200 leaves room for either.
    EXPECT_FALSE(f.y->Zoom(1, CVizoPoint()));
    EXPECT_FALSE(f.y->Scroll(10, TRUE));
    // The remaining cases use the same axis and need it linear again.
    f.y->m_bLogarithmic = FALSE;

    struct ScrollCase {
        double delta;
        BOOL moved;
        double lo, hi;
    };
    // The window keeps its width of 20 and stops at the limits. From 20 to 40, a delta of 100
    // would give 120 to 140 and is held at 80 to 100, while -100 is held at 0 to 20. A delta of 0
    // reports no move.
    const ScrollCase scrolls[] = {{30, TRUE, 50, 70}, {100, TRUE, 80, 100}, {-100, TRUE, 0, 20}, {0, FALSE, 20, 40}};
    for (const ScrollCase& c : scrolls) {
        SCOPED_TRACE(c.delta);
        show(20, 40, 0, 100);
        EXPECT_EQ(f.y->Scroll(c.delta, TRUE), c.moved);
        EXPECT_EQ(f.y->GetMinDisplayedValue(), c.lo);
        EXPECT_EQ(f.y->GetMaxDisplayedValue(), c.hi);
    }
    show(90, 100, 0, 100);
    EXPECT_FALSE(f.y->Scroll(5, TRUE)) << "already at the end";

    // The bar shows when switched on and something is out of view.
    struct BarCase {
        BOOL show, always;
        double lo, hi;
        BOOL shown;
    };
    // The second and third rows differ in the window alone: 20 to 40 hides part of the range and
    // shows the bar, 0 to 100 hides nothing. The last row shows it at full range without the
    // normal switch.
    const BarCase bars[] = {{FALSE, FALSE, 20, 40, FALSE}, {TRUE, FALSE, 20, 40, TRUE}, {TRUE, FALSE, 0, 100, FALSE},
                            {FALSE, TRUE, 0, 100, TRUE}};
    for (const BarCase& b : bars) {
        show(b.lo, b.hi, 0, 100);
        f.y->m_bShowScrollBar = b.show;
        f.y->m_bScrollBarAlways = b.always;
        EXPECT_EQ(f.y->IsScrollBarShown(), b.shown) << b.show << b.always << " " << b.lo;
    }
    f.y->m_bScrollBarAlways = FALSE;

    // The thumb's handles set either end of the window; 16 pixels stay.
    {
        ChartAxisFixture t;
        CVizoChartAxis* x = t.x;
        // The 600-pixel bar stands for 0 to 100, so a unit is 6 pixels from x 100. The window 20
        // to 40 therefore gives a thumb from 100 + 120 = 220 to 100 + 240 = 340.
        x->m_dblViewMin = 20;
        x->m_dblViewMax = 40;
        x->m_dblScrollMin = 0;
        x->m_dblScrollMax = 100;
        x->m_dblMajorStep = 5;
        x->m_bThumbHandles = TRUE;
        x->m_rectScrollBar = CVizoRect(100, 452, 700, 460);
        x->CalcScrollBarThumb();
        ASSERT_EQ(x->m_rectThumb.left, 220);
        ASSERT_EQ(x->m_rectThumb.right, 340);
        // The end handle is the last 5 pixels of the thumb, inside its right edge.
        EXPECT_EQ(x->m_rectThumbEndHandle.left, 335);
        // Both handles are drawn over the thumb.
        x->m_bShowScrollBar = TRUE;
        CRecordingGraphicsManager gm;
        x->DrawScrollBar(&gm, x->m_rectScrollBar);
        std::vector<CVizoRect> fills;
        for (const RecordedCall& c : gm.Ops("FillRectangle")) fills.push_back(c.rect);
        // Compared as exact rectangles with the recorded fills, so a handle that is placed but not
        // painted fails. The message gives the left edge of the handle concerned.
        for (const CVizoRect& h : {x->m_rectThumbStartHandle, x->m_rectThumbEndHandle})
            EXPECT_NE(std::find(fills.begin(), fills.end(), h), fills.end()) << h.left;
        // Pixel 400 is (400 - 100) / 6 = 50. FALSE moves the end of the window and leaves the
        // start at 20, and TRUE in the calls below moves the start.
        EXPECT_TRUE(x->ResizeThumb(CVizoPoint(400, 456), FALSE, 0));
        EXPECT_DOUBLE_EQ(x->GetMaxDisplayedValue(), 50);
        EXPECT_DOUBLE_EQ(x->GetMinDisplayedValue(), 20);
        // The thumb and its handles are worked out from the window, so they are computed again
        // after a resize before the next drag starts from them.
        x->CalcScrollBarThumb();
        EXPECT_TRUE(x->ResizeThumb(CVizoPoint(160, 456), TRUE, 0));
        EXPECT_DOUBLE_EQ(x->GetMinDisplayedValue(), 10);
        x->CalcScrollBarThumb();
        EXPECT_TRUE(x->ResizeThumb(CVizoPoint(690, 456), TRUE, 0));
        // With the end at 50, which is pixel 400, the start stops at pixel 384: (384 - 100) / 6 is
        // 47.33, the same as 50 - 16 / 6.
        EXPECT_NEAR(x->GetMinDisplayedValue(), 50 - 16.0 / 6, 1e-9) << "the start stops 16 pixels short of the end";
        x->CalcScrollBarThumb();
        EXPECT_FALSE(x->ResizeThumb(CVizoPoint(690, 456), TRUE, 0)) << "nothing changed";
        x->m_bThumbHandles = FALSE;
        // Without handles the thumb cannot be resized, and the call says so even for a point
        // inside it.
        EXPECT_FALSE(x->ResizeThumb(CVizoPoint(300, 456), TRUE, 0));
    }

    // A thumb for 1/1000 of a 400-pixel axis is still 16 long, kept inside.
    show(0, 1, 0, 1000);
    f.y->m_rectScrollBar = CVizoRect(84, 50, 92, 450);
    f.y->CalcScrollBarThumb();
    EXPECT_EQ(f.y->m_rectThumb.Height(), 16);
    // In proportion the thumb would be 0.4 pixels at the very bottom. Grown to 16 it must extend
    // upwards, from 434 to 450, to stay inside the bar.
    EXPECT_EQ(f.y->m_rectThumb.bottom, 450);
    show(0, 500, 0, 1000);
    f.y->CalcScrollBarThumb();
    // Half of the range is 200 pixels, well over the minimum. Low values are at the bottom, so a
    // window starting at 0 ends at 450.
    EXPECT_EQ(f.y->m_rectThumb.top, 250);
    EXPECT_EQ(f.y->m_rectThumb.bottom, 450);
}

namespace {

// A 600 by 400 chart with a title and two series of ten points: North runs from 10 to 19 and South
// from 10 to 28 in steps of 2. Nothing is laid out until a test draws or calls RecalcLayout, so
// the area rectangles mean nothing before that.
struct LaidOutChart {
    LaidOutChart()
    {
        chart.SetRect(CVizoRect(0, 0, 600, 400));
        chart.m_strTitle = L"Sales";
        for (int s = 0; s < 2; s++) {
            CVizoChartSeries* p = chart.GetSeries(s, TRUE);
            p->SetName(s == 0 ? L"North" : L"South");
            // Point i of South is 10 + 2i, so its point 3 is 16, the value the tooltip test looks
            // for. Every value has two digits, which fixes the label widths as well.
            for (int i = 0; i < 10; i++) p->AddDataPointY(10 + i * (s + 1));
        }
    }
    CVizoChartVisualObject chart;
};

} // namespace

// Recomputes the layout of one chart for several legend positions and then as a thumbnail. The
// expected edges are counted from the chart area's own padding, so a change to the default padding
// does not break the test.
TEST(ChartLayout, TheLegendSideGivesWayAndThumbnailsKeepOnlyThePlot)
{
    LaidOutChart c;
    SizedGM gm;
    const double pad = c.chart.m_formatChartArea.m_sizePadding.cy;
    // The edges of the chart area after its padding. Title, legend and plot area are placed from
    // these and not from the outer 600 by 400 rectangle.
    const double innerBottom = 400 - pad, innerTop = pad, innerRight = 600 - c.chart.m_formatChartArea.m_sizePadding.cx;

    c.chart.m_nLegendPosition = 2;
    c.chart.RecalcLayout(&gm);
    const CVizoRect legend = c.chart.m_rectLegendArea;
    ASSERT_GT(legend.Height(), 0);
    // From the bottom up: 6 pixels of gap, the legend, 6 pixels of gap, then the plot area.
    EXPECT_EQ(c.chart.m_rectPlotArea.bottom, innerBottom - 2 * 6 - legend.Height()) << "no bottom margin under a bottom legend";
    EXPECT_EQ(legend.bottom, innerBottom - 6);
    // Two entries in a row: key 28, spacing 5, the label, a gap of 6 between.
    const double row = 28 + 5 + 8 * 5 + 6 + 28 + 5 + 8 * 5;
    // The row is 28 + 5 + 40 for each five-letter name plus 6 between them, 152 in all. The
    // legend's own padding is added on both sides.
    EXPECT_EQ(legend.Width(), row + 2 * c.chart.m_formatLegendArea.m_sizePadding.cx);
    EXPECT_EQ(c.chart.m_rectTitleArea.top, innerTop + 5);
    // 5 pixels below the title and 4 more above the plot area.
    EXPECT_EQ(c.chart.m_rectPlotArea.top, c.chart.m_rectTitleArea.bottom + 5 + 4);
    EXPECT_FALSE(c.chart.IsDirty());
    // The diagram sits inside the plot area, right of the value labels.
    EXPECT_GT(c.chart.m_rectDiagramArea.left, c.chart.m_rectPlotArea.left);
    EXPECT_LT(c.chart.m_rectDiagramArea.bottom, c.chart.m_rectPlotArea.bottom);
    CVizoPoint s, e;
    c.chart.GetChartAxis(0)->GetAxisPoints(s, e);
    // The value axis starts on the left edge of the diagram area, so the space between that and
    // the plot area is what its labels use.
    EXPECT_EQ(s.x, c.chart.m_rectDiagramArea.left);

    struct Case {
        int position;
        const char* what;
    };
    for (const Case& k : {Case{5, "top level with the plot"}, Case{4, "right, centred"}, Case{1, "top under the title"}}) {
        SCOPED_TRACE(k.what);
        c.chart.m_nLegendPosition = k.position;
        // The position is written straight to the field, which lays nothing out by itself, so the
        // layout is asked for explicitly in each round.
        c.chart.RecalcLayout(&gm);
        const CVizoRect& l = c.chart.m_rectLegendArea;
        const CVizoRect& p = c.chart.m_rectPlotArea;
        if (k.position == 5) EXPECT_EQ(l.top, p.top);
        if (k.position == 4) EXPECT_DOUBLE_EQ((l.top + l.bottom) / 2, (p.top + p.bottom) / 2);
        if (k.position == 1) EXPECT_EQ(l.top, c.chart.m_rectTitleArea.bottom + 6);
        // Positions 4 and 5 stand at the right edge with the same gap of 6. Position 1 lies under
        // the title and is checked by its top instead.
        if (k.position != 1) EXPECT_EQ(l.right, innerRight - 6);
    }

    c.chart.SetThumbnailMode(TRUE, 0);
    c.chart.RecalcLayout(&gm);
    EXPECT_TRUE(c.chart.m_rectTitleArea.IsRectNull());
    // The legend was still placed at the top by the last round, so this also shows that going to
    // thumbnail mode clears an area that had been laid out.
    EXPECT_TRUE(c.chart.m_rectLegendArea.IsRectNull());
    EXPECT_EQ(c.chart.m_rectPlotArea.top, innerTop) << "no margins, title offset or legend gap";
    EXPECT_EQ(c.chart.m_rectPlotArea.bottom, innerBottom);

    // Without a manager nothing is laid out.
    LaidOutChart fresh;
    fresh.chart.RecalcLayout(nullptr);
    // The chart stays dirty, so a later call that does bring a manager still does the whole
    // layout.
    EXPECT_TRUE(fresh.chart.m_rectPlotArea.IsRectNull());
    EXPECT_TRUE(fresh.chart.IsDirty());
}

// Draws whole charts on the recorder and reads the results from the order and geometry of the
// calls. A chart is built new for most cases, since drawing leaves the layout and the dirty state
// behind.
TEST(ChartDrawing, TheChartAreaTheSelectionAndTheMarkersFollowTheTarget)
{
    struct Case {
        int kind;
        double right, bottom;
        bool selectionBeforeTexts;
    };
    // GDI keeps the full area and draws the selection under the series.
    for (const Case& k : {Case{1, 600, 400, true}, Case{2, 599, 399, false}}) {
        SCOPED_TRACE(k.kind);
        LaidOutChart c;
        c.chart.m_bSelecting = TRUE;
        // The corners are given the wrong way round, as a drag up and to the left leaves them. The
        // fill is looked for at 200, 100 to 300, 200, so drawing has to put them in order.
        c.chart.m_rectSelection = CVizoRect(300, 200, 200, 100);
        c.chart.GetSeries(0)->GetSeriesFormat().m_markerFormat.m_bShow = TRUE;
        // The recorder is told which kind of manager to present itself as, and the chart picks its
        // edge and selection handling by that.
        SizedGM gm(k.kind);
        c.chart.OnDraw(&gm, CVizoRect(), 1);
        const std::vector<RecordedCall> fills = gm.Ops("FillRectangle");
        ASSERT_FALSE(fills.empty());
        EXPECT_EQ(fills[0].rect, CVizoRect(0, 0, k.right, k.bottom));
        // 0 stands for "not found" in both. That works because the first fill is the chart area,
        // so neither the selection nor a text is expected at index 0.
        size_t sel = 0, firstText = 0;
        for (size_t i = 0; i < gm.calls.size(); i++) {
            if (gm.calls[i].op == "FillRectangle" && gm.calls[i].rect == CVizoRect(200, 100, 300, 200)) sel = i;
            if (gm.calls[i].op == "DrawText" && firstText == 0) firstText = i;
        }
        ASSERT_GT(sel, 0u);
        ASSERT_GT(firstText, 0u);
        EXPECT_EQ(sel < firstText, k.selectionBeforeTexts);
        // Ten markers of size 7 with a 1-pixel outline: 8 pixels across.
        const std::vector<RecordedCall> markers = gm.Ops("FillEllipse");
        ASSERT_EQ(markers.size(), 11u) << "ten points and the legend key";
        // 7 pixels and the 1-pixel outline make 8 across, so the radius is 4.
        EXPECT_EQ(markers[0].ellipse.radiusX, 4);
        // Two series of nine segments each.
        EXPECT_GE(gm.Ops("DrawLine").size(), 18u);
        for (const RecordedCall& call : gm.calls)
            for (const CVizoPoint& p : call.points) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << call.op;
    }

    LaidOutChart c;
    c.chart.GetSeries(0)->GetSeriesFormat().m_markerFormat.m_bShow = TRUE;
    c.chart.GetSeries(0)->GetSeriesFormat().m_markerFormat.m_nShape = 10;
    SizedGM gm;
    c.chart.OnDraw(&gm, CVizoRect(), 1);
    EXPECT_TRUE(gm.Ops("FillEllipse").empty()) << "shape 10 draws nothing";

    // A 3D chart draws through its diagram's engine: without one, nothing.
    LaidOutChart d3;
    d3.chart.SetChartType(ChartCategoryLine3D, 1, FALSE);
    SizedGM drawn;
    d3.chart.OnDraw(&drawn, CVizoRect(), 1);
    EXPECT_FALSE(drawn.calls.empty());
    d3.chart.GetDiagram3D()->AttachEngine(nullptr, FALSE);
    // The chart was clean after the first draw. Marking it dirty makes the second one go through
    // layout again with the engine gone.
    d3.chart.SetDirty(TRUE, FALSE);
    SizedGM none;
    d3.chart.OnDraw(&none, CVizoRect(), 1);
    EXPECT_TRUE(none.calls.empty());

    // A thumbnail without flags draws neither markers, labels nor title;
    // flag 0x01 brings the markers back.
    for (DWORD flags : {0u, 1u}) {
        // Indexed by the BOOL of the inner loop: entry 0 holds the number of texts without data
        // labels and entry 1 the number with them.
        size_t texts[2] = {};
        for (BOOL labels : {FALSE, TRUE}) {
            LaidOutChart t;
            t.chart.GetSeries(0)->GetSeriesFormat().m_markerFormat.m_bShow = TRUE;
            t.chart.GetSeries(0)->GetSeriesFormat().m_dataLabelFormat.m_settings.m_bShow = labels;
            t.chart.SetThumbnailMode(TRUE, flags);
            SizedGM thumb;
            t.chart.OnDraw(&thumb, CVizoRect(), 1);
            // Ten and not eleven as in the full chart: a thumbnail has no legend, so there is no
            // key to draw a marker in.
            EXPECT_EQ(thumb.Ops("FillEllipse").size(), flags ? 10u : 0u);
            texts[labels] = thumb.Ops("DrawText").size();
        }
        // The two counts are compared with each other and not with zero, so the check is about
        // data labels alone, whatever other text a thumbnail may draw.
        EXPECT_EQ(texts[0], texts[1]) << "no data labels";
    }
}

namespace {

// Records, for every line and ellipse, whether it went down as a shadow and with what.
struct ShadowGM : SizedGM {
    // One entry per line or ellipse, with the manager's shadow state at the moment of the call.
    // The state changes between passes, so it cannot be read once drawing is over.
    struct Mark {
        bool shadow;
        CVizoColor color;
        double opacity;
        CVizoPoint offset;
    };
    using SizedGM::SizedGM;
    void Note()
    {
        marks.push_back({IsShadowMode() != FALSE, GetShadowBrush().GetColor(), GetShadowBrush().GetOpacity(), GetShadowOffset()});
    }
    void DrawLine(const CVizoPoint& a, const CVizoPoint& b, const CVizoBrush& brush, double w, const CVizoStrokeStyle* s) override
    {
        Note();
        SizedGM::DrawLine(a, b, brush, w, s);
    }
    void FillEllipse(const CVizoEllipse& e, const CVizoBrush& brush) override
    {
        Note();
        // Counts shadows and real markers alike, so a marker with a shadow adds two.
        ++ellipses;
        SizedGM::FillEllipse(e, brush);
    }
    std::vector<Mark> marks;
    int ellipses = 0;
};

} // namespace

// The chart switches the manager to shadow mode, draws the series, switches back and draws it
// again. The recorded marks are split by that mode, and those of the shadow pass must agree in
// colour, opacity and offset.
TEST(ChartDrawing, ASeriesShadowIsDrawnFirstWithTheFormatsColourAngleAndDistance)
{
    struct Case {
        const char* name;
        int angle, distance;
        bool thumbnail, darkArea;
        double dx, dy;
        COLORREF color;
        bool shadowed;
    };
    // The offset of a distance of 3 along a diagonal: 3 * 0.7071 = 2.12 pixels in x and the same
    // in y.
    const double d = 3 * std::sqrt(0.5);
    // Angles run counter-clockwise while y grows downwards, so y is -distance * sin(angle). 90
    // degrees at distance 5 gives (0, -5), straight up, and 315 at distance 3 gives (2.12, 2.12),
    // down and to the right. An angle of -1 takes that 315 default.
    const Case cases[] = {
        {"line default 315", -1, 3, false, false, d, d, RGB(169, 169, 169), true},
        {"angle 0, distance 4", 0, 4, false, false, 4, 0, RGB(169, 169, 169), true},
        {"dark chart area", 90, 5, false, true, 0, -5, RGB(50, 50, 50), true},
        {"thumbnail", -1, 3, true, false, 0, 0, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LaidOutChart c;
        CVizoChartSeries* s0 = c.chart.GetSeries(0);
        VIZOChartShadowSettings& shadow = s0->GetSeriesFormat().m_shadow;
        shadow.m_bVisible = TRUE;
        shadow.m_nAngle = k.angle;
        shadow.m_nDistance = k.distance;
        s0->GetSeriesFormat().m_markerFormat.m_bShow = TRUE;
        c.chart.m_bThumbnailMode = k.thumbnail;
        // Sets the low eight flags together, so the shadow's absence in the thumbnail row is not
        // due to a flag left off.
        c.chart.m_dwThumbnailFlags = 0xFF;
        // Nothing but the chart's background changes, and the shadow colour expected for this row
        // goes from 169 to 50.
        if (k.darkArea) c.chart.GetColors().Brush(CVizoChartThemeColors::ChartFill).SetColor(CVizoColor(RGB(10, 10, 10), 1.0));
        ShadowGM gm;
        c.chart.OnDraw(&gm, CVizoRect(), 1);
        EXPECT_FALSE(gm.IsShadowMode()) << "switched off after the pass";
        int shadowLines = 0, plainLines = 0;
        for (const ShadowGM::Mark& m : gm.marks) {
            if (!m.shadow) {
                ++plainLines;
                continue;
            }
            ++shadowLines;
            EXPECT_EQ(static_cast<COLORREF>(m.color), k.color);
            EXPECT_NEAR(m.opacity, 0.65, 1e-9) << "transparency 35";
            EXPECT_NEAR(m.offset.x, k.dx, 1e-9);
            EXPECT_NEAR(m.offset.y, k.dy, 1e-9);
        }
        // Something must have been drawn normally, otherwise finding no shadow in the thumbnail
        // row would say nothing.
        EXPECT_GT(plainLines, 0);
        if (!k.shadowed) {
            EXPECT_EQ(shadowLines, 0);
            continue;
        }
        // Nine segments and ten markers of the one series, each drawn twice.
        EXPECT_GE(shadowLines, 19);
        EXPECT_EQ(gm.ellipses, 21) << "ten markers, their shadows, the legend key";
    }
}

// The option is a static setting shared by all GDI managers, so the chart has to put it back after
// the series. The test starts once from off and once from on, and samples the option at the moment
// of each call.
TEST(ChartDrawing, TheGdiSolidFillOptionIsOnForTheSeriesOnly)
{
    // Notes the option at each line and text drawn.
    struct OptionGM : SizedGM {
        std::vector<std::pair<std::string, BOOL>> seen;
        void DrawLine(const CVizoPoint& a, const CVizoPoint& b, const CVizoBrush& brush, double w, const CVizoStrokeStyle* st) override
        {
            seen.emplace_back("line", CVizoGraphicsManagerGDI::IsTransparencyEnabled());
            SizedGM::DrawLine(a, b, brush, w, st);
        }
        void DrawLines(const CVizoPointsArray& pts, const CVizoBrush& brush, double w, const CVizoStrokeStyle* st) override
        {
            seen.emplace_back("lines", CVizoGraphicsManagerGDI::IsTransparencyEnabled());
            SizedGM::DrawLines(pts, brush, w, st);
        }
        void DrawGeometry(const CVizoGeometry& g, const CVizoBrush& brush, double w, const CVizoStrokeStyle* st) override
        {
            seen.emplace_back("geometry", CVizoGraphicsManagerGDI::IsTransparencyEnabled());
            SizedGM::DrawGeometry(g, brush, w, st);
        }
        void DrawText(const CString& t, const CVizoRect& r, const CVizoTextFormat& f, const CVizoBrush& brush) override
        {
            seen.emplace_back("text", CVizoGraphicsManagerGDI::IsTransparencyEnabled());
            SizedGM::DrawText(t, r, f, brush);
        }
    };
    // The setting outlives this test. It is kept here and written back at the end so that later
    // tests start with the value they would have had.
    const BOOL saved = CVizoGraphicsManagerGDI::IsTransparencyEnabled();
    for (BOOL before : {FALSE, TRUE}) {
        SCOPED_TRACE(before);
        CVizoGraphicsManagerGDI::EnableTransparency(before);
        LaidOutChart c;
        OptionGM gm;
        c.chart.OnDraw(&gm, CVizoRect(), 1);
        int on = 0, texts = 0;
        for (const auto& [op, option] : gm.seen) {
            if (op == "text") {
                ++texts;
                EXPECT_EQ(option, before) << "labels, title and legend keep the caller's setting";
            } else {
                on += option != FALSE;
            }
        }
        EXPECT_GT(texts, 0);
        // The round that starts with the option off is the telling one: there the count can rise
        // only if the chart switched it on itself.
        EXPECT_GT(on, 0) << "the series lines are drawn with the option on";
        EXPECT_EQ(CVizoGraphicsManagerGDI::IsTransparencyEnabled(), before) << "restored after the draw";
    }
    CVizoGraphicsManagerGDI::EnableTransparency(saved);
}

// Splits the value axis so that each series has its own part, then calls the marker and label
// passes directly and compares their clips with the parts. The second half reads the opacity that
// is in force while the labels are drawn.
TEST(ChartDrawing, MarkersAndLabelsStayInTheirSplitAxesPartAndFadeWithTheirSeries)
{
    // Notes clips, and the global opacity of each text.
    struct ClipGM : SizedGM {
        std::vector<CVizoRect> clips;
        int released = 0;
        std::vector<double> textOpacity;
        void SetClipRect(const CVizoRect& r, int nFlags) override
        {
            clips.push_back(r);
            SizedGM::SetClipRect(r, nFlags);
        }
        void ReleaseClipArea() override
        {
            ++released;
            SizedGM::ReleaseClipArea();
        }
        void DrawText(const CString& t, const CVizoRect& r, const CVizoTextFormat& f, const CVizoBrush& brush) override
        {
            textOpacity.push_back(GetOpacityFactor());
            SizedGM::DrawText(t, r, f, brush);
        }
    };
    LaidOutChart c;
    CVizoChartAxis* pPart = c.chart.GetChartAxis(0)->Split(40, 10);
    ASSERT_NE(pPart, nullptr);
    CVizoChartSeries* pOnPart = c.chart.GetSeries(1);
    // The second series moves to the new part and the first stays on the original axis, so the two
    // have different rectangles to keep to.
    pOnPart->SetAxis(pPart, 1);
    for (int s = 0; s < 2; s++) c.chart.GetSeries(s)->GetSeriesFormat().m_dataLabelFormat.m_settings.m_bShow = TRUE;
    SizedGM layout;
    // A full draw comes first because the two passes called below work from positions that layout
    // leaves behind.
    c.chart.OnDraw(&layout, CVizoRect(), 1);
    // Split, the value axis is two parts: each series keeps to its own.
    std::vector<CVizoRect> parts;
    for (int s = 0; s < 2; s++) {
        CVizoRect part = c.chart.GetSeries(s)->GetAxesRect();
        // The rectangle can come with its edges reversed, which would make it look empty and
        // unequal to the clip.
        part.Normalize();
        ASSERT_FALSE(part.IsRectEmpty());
        parts.push_back(part);
    }
    ASSERT_NE(parts[0], parts[1]);
    for (int labels = 0; labels < 2; labels++) {
        SCOPED_TRACE(labels);
        ClipGM gm;
        if (labels)
            c.chart.OnDrawDataLabels(&gm, c.chart.m_rectDiagramArea);
        else
            c.chart.OnDrawSeriesMarkers(&gm, c.chart.m_rectDiagramArea);
        // Compares the order as well: series 0 clips to its part first, then series 1 to its own.
        EXPECT_EQ(gm.clips, parts);
        // One release per clip. A clip left in place would cut off whatever is drawn next.
        EXPECT_EQ(gm.released, 2);
    }
    // Unsplit axes leave markers to the plot's own clip.
    LaidOutChart plain;
    plain.chart.OnDraw(&layout, CVizoRect(), 1);
    ClipGM free;
    plain.chart.OnDrawSeriesMarkers(&free, plain.chart.m_rectDiagramArea);
    EXPECT_TRUE(free.clips.empty());
    c.chart.m_DefaultDataLabelOptions.m_bNoLabelClip = TRUE;
    ClipGM unclipped;
    c.chart.OnDrawDataLabels(&unclipped, c.chart.m_rectDiagramArea);
    EXPECT_TRUE(unclipped.clips.empty()) << "labels asked to run free";
    ASSERT_FALSE(unclipped.textOpacity.empty());
    // -1 is the factor's value while no global opacity is set, and not a degree of opacity.
    for (double o : unclipped.textOpacity) EXPECT_EQ(o, -1);

    // A fading series' labels take its progress as the global opacity; a growing one's wait.
    CVizoChartSeries* pFading = c.chart.GetSeries(0);
    // With the other series hidden, the texts recorded below belong to the fading series alone.
    pOnPart->SetVisible(FALSE);
    pFading->OnAnimationStep(0.5, FALSE);
    ASSERT_TRUE(pFading->IsAnimating());
    // Set by hand after the step has put the series into its animating state, so the expected
    // opacity does not depend on how a step is turned into progress.
    pFading->m_dblCurrentValue = 0.4;
    for (int style : {CVizoChartSeries::AnimationFade, CVizoChartSeries::AnimationGrow}) {
        SCOPED_TRACE(style);
        pFading->m_nAnimationStyle = style;
        ClipGM gm;
        c.chart.OnDrawDataLabels(&gm, c.chart.m_rectDiagramArea);
        if (style == CVizoChartSeries::AnimationGrow) {
            EXPECT_TRUE(gm.textOpacity.empty());
            continue;
        }
        ASSERT_FALSE(gm.textOpacity.empty());
        for (double o : gm.textOpacity) EXPECT_DOUBLE_EQ(o, 0.4);
        EXPECT_EQ(gm.GetOpacityFactor(), -1) << "reset after the labels";
    }
}

namespace {

// Puts a hook on the parent window and keeps the chart messages of interest in the order they
// arrive. The hook returns false, so the messages are still handled as usual. A chart whose owner
// is a child of m_parent reports here.
class ChartHostTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        ParentHook() = [this](UINT msg, WPARAM w, LPARAM l, LRESULT&) {
            for (UINT id : {VIZOMSG_DOVO_ON_CHART_AFTER_DRAW, VIZOMSG_DOVO_ON_CHART_AFTER_RECALC_LAYOUT, VIZOMSG_DOVO_ON_CHART_AXIS_ZOOMED,
                            VIZOMSG_DOVO_ON_CHART_AXIS_SCROLLED, VIZOMSG_DOVO_ON_CHART_MOUSE_TRACK, VIZOMSG_DOVO_ON_CHART_MOUSE_UP,
                            VIZOMSG_DOVO_ON_CHART_AFTER_BEGIN_3DDRAW, VIZOMSG_DOVO_ON_CHART_BEFORE_END_3DDRAW})
                if (msg == id) {
                    m_sent.push_back({msg, w, l});
                    // The hit type is read while the message is being handled. The saved lParam is
                    // just a pointer, and the structure behind it need not exist after the send
                    // returns.
                    if (msg == VIZOMSG_DOVO_ON_CHART_MOUSE_TRACK) m_trackTypes.push_back(reinterpret_cast<VIZOChartHitInfo*>(l)->m_nHitType);
                }
            return false;
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is taken off before the base class tears the
        // window down and the object goes away.
        ParentHook() = nullptr;
        RangeControlsTest::TearDown();
    }
    struct Sent {
        UINT msg;
        WPARAM w;
        LPARAM l;
    };
    std::vector<Sent> m_sent;
    std::vector<DWORD> m_trackTypes;
};

} // namespace

// Gives the chart a child window as owner and checks which messages reach that window's parent, in
// what order and with which parameters. The list is cleared before each action so that positions
// in it can be checked.
TEST_F(ChartHostTest, MessagesReachTheHostsParent)
{
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, m_parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(child);
    LaidOutChart c;
    c.chart.SetOwner(CWnd::FromHandle(child));
    c.chart.SetID(7);
    SizedGM gm;
    c.chart.OnDraw(&gm, CVizoRect(), 2);
    ASSERT_EQ(m_sent.size(), 1u) << "flags 0x2: only the message";
    EXPECT_EQ(m_sent[0].msg, VIZOMSG_DOVO_ON_CHART_AFTER_DRAW);
    // The high word carries the draw flags and the low word the chart's ID: 2 and 7 give 0x20007.
    EXPECT_EQ(m_sent[0].w, (2u << 16) | 7u);
    EXPECT_TRUE(gm.calls.empty());

    m_sent.clear();
    c.chart.OnDraw(&gm, CVizoRect(), 3);
    ASSERT_EQ(m_sent.size(), 2u);
    // The earlier call with flags 0x2 did no layout, so the chart was still dirty and this draw
    // lays it out first. The layout message therefore comes before the one for the finished
    // drawing.
    EXPECT_EQ(m_sent[0].msg, VIZOMSG_DOVO_ON_CHART_AFTER_RECALC_LAYOUT);
    EXPECT_EQ(m_sent[0].w, 7u);
    EXPECT_EQ(m_sent[1].msg, VIZOMSG_DOVO_ON_CHART_AFTER_DRAW);
    EXPECT_EQ(m_sent[1].w, (3u << 16) | 7u);
    EXPECT_EQ(m_sent[1].l, reinterpret_cast<LPARAM>(&gm));

    m_sent.clear();
    CVizoChartAxis* x = c.chart.GetChartAxis(2);
    ASSERT_TRUE(x->Zoom(1, CVizoPoint()));
    // The zoom before it is what makes room: an axis that shows its whole range has nowhere to
    // scroll to.
    ASSERT_TRUE(x->Scroll(1, TRUE));
    ASSERT_EQ(m_sent.size(), 2u);
    EXPECT_EQ(m_sent[0].msg, VIZOMSG_DOVO_ON_CHART_AXIS_ZOOMED);
    EXPECT_EQ(m_sent[0].l, reinterpret_cast<LPARAM>(x));
    EXPECT_EQ(m_sent[1].msg, VIZOMSG_DOVO_ON_CHART_AXIS_SCROLLED);

    // Moves over the tracked hit types and the leave report them; an up
    // reports itself.
    c.chart.OnDraw(&gm, CVizoRect(), 1);
    m_sent.clear();
    // Hit types that are reported as the mouse moves. The centre of the diagram answers with
    // 0x100, while the corner at (1, 1) is chart area, which this mask leaves out.
    c.chart.m_dwMouseTrackHitTypes = 0x100;
    c.chart.OnMouseMove(c.chart.m_rectDiagramArea.CenterPoint());
    c.chart.OnMouseMove(CVizoPoint(1, 1));
    c.chart.OnMouseLeave();
    c.chart.OnMouseUp(0, CVizoPoint(1, 1));
    ASSERT_EQ(m_sent.size(), 3u);
    EXPECT_EQ(m_trackTypes, (std::vector<DWORD>{0x100, 0})) << "the chart area is not tracked";
    EXPECT_EQ(m_sent[2].msg, VIZOMSG_DOVO_ON_CHART_MOUSE_UP);

    // A 3D scene is bracketed by the two 3D messages, each with the manager it is drawn on.
    LaidOutChart d3;
    d3.chart.SetChartType(ChartCategoryColumn3D, CVizoChartSeries::ChartTypeSimple, FALSE);
    d3.chart.SetOwner(CWnd::FromHandle(child));
    d3.chart.SetID(9);
    m_sent.clear();
    SizedGM gm3;
    d3.chart.OnDraw(&gm3, CVizoRect(), 1);
    std::vector<Sent> scene;
    for (const Sent& m : m_sent)
        if (m.msg == VIZOMSG_DOVO_ON_CHART_AFTER_BEGIN_3DDRAW || m.msg == VIZOMSG_DOVO_ON_CHART_BEFORE_END_3DDRAW) scene.push_back(m);
    ASSERT_EQ(scene.size(), 2u);
    EXPECT_EQ(scene[0].msg, VIZOMSG_DOVO_ON_CHART_AFTER_BEGIN_3DDRAW);
    EXPECT_EQ(scene[1].msg, VIZOMSG_DOVO_ON_CHART_BEFORE_END_3DDRAW);
    for (const Sent& m : scene) {
        EXPECT_EQ(m.w, 9u);
        EXPECT_NE(m.l, 0);
    }
    // Both messages carry the same pointer, so a handler can draw into the scene between them on
    // the manager it was given first.
    EXPECT_EQ(scene[0].l, scene[1].l);
    DestroyWindow(child);
}

// The whole path in a real window: the control paints its container, the container paints the
// chart, and the result is judged by pixels. The bounds are loose, since fonts and smoothing
// differ between systems.
TEST_F(ChartHostTest, ALineChartDrawsAndZoomsInAHostWindow)
{
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(0, 0, 400, 300), Parent(), 5));
    CVizoVisualContainer* container = host.GetVisualContainer();
    // A plain white ground, so that coloured pixels can come from the chart alone.
    container->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    auto* chart = new CVizoChartVisualObject();
    chart->SetRect(CVizoRect(0, 0, 400, 300));
    chart->m_strTitle = L"Sales";
    for (int s = 0; s < 2; s++) {
        CVizoChartSeries* p = chart->GetSeries(s, TRUE);
        p->SetName(s == 0 ? L"North" : L"South");
        for (int i = 0; i < 50; i++) p->AddDataPointY(50 + 40 * std::sin(i / (4.0 + s)));
    }
    // The container holds the chart from here on; the test keeps the pointer for its checks and
    // does not delete it.
    container->Add(chart);
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The repaint and any messages it leaves behind are finished before the pixels are read.
    // Otherwise the picture could still be the old one.
    PlatformPumpMessages();
    const std::vector<DWORD> before = WindowPixels(host.GetSafeHwnd());
    const CVizoRect d = chart->m_rectDiagramArea;
    ASSERT_GT(d.Width(), 200);
    ASSERT_GT(d.Height(), 100);
    // Takes a pixel as coloured when two of its channels differ by more than 40. White, black and
    // grey have nearly equal channels, so the ground, grid lines and text do not count.
    auto coloured = [](int r, int g, int b) { return std::abs(r - g) > 40 || std::abs(g - b) > 40 || std::abs(r - b) > 40; };
    // Two pixels in from the edge of the diagram, which keeps the axis lines and border out of the
    // count.
    const RECT diagram{static_cast<LONG>(d.left) + 2, static_cast<LONG>(d.top) + 2, static_cast<LONG>(d.right) - 2,
                       static_cast<LONG>(d.bottom) - 2};
    EXPECT_GT(CountPixels(host.GetSafeHwnd(), diagram, coloured), 300) << "the two series lines";

    CVizoChartAxis* x = chart->GetChartAxis(2);
    const double span = x->GetMaxDisplayedValue() - x->GetMinDisplayedValue();
    ASSERT_TRUE(x->Zoom(1, CVizoPoint()));
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    EXPECT_LT(x->GetMaxDisplayedValue() - x->GetMinDisplayedValue(), span);
    const std::vector<DWORD> after = WindowPixels(host.GetSafeHwnd());
    ASSERT_EQ(before.size(), after.size());
    size_t changed = 0;
    // Compares the two pictures pixel by pixel. The sizes were asserted to be equal, so one index
    // is good for both.
    for (size_t i = 0; i < before.size(); i++) changed += before[i] != after[i];
    EXPECT_GT(changed, 500u) << "the zoomed lines and labels are drawn again";
    EXPECT_GT(CountPixels(host.GetSafeHwnd(), diagram, coloured), 300);
    host.DestroyWindow();
}


namespace {

// Records the steps the wheel and gestures ask for.
struct StepChart : CVizoChartVisualObject {
    // Notes the number of steps and passes them on, so the chart still zooms as it would without
    // the recording.
    void ZoomByWheel(int nSteps, const CVizoPoint& pt) override
    {
        steps.push_back(nSteps);
        CVizoChartVisualObject::ZoomByWheel(nSteps, pt);
    }
    std::vector<int> steps;
};

} // namespace

// Calls the chart's mouse functions directly, first with nothing bound and then with one binding
// after another. UnZoom brings the axis back between the parts, so each starts from the range kept
// in lo and hi.
TEST_F(ChartHostTest, MouseSelectionWheelAndGesturesZoomOnlyWhenBound)
{
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, m_parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(child);
    LaidOutChart c;
    c.chart.SetOwner(CWnd::FromHandle(child));
    SizedGM gm;
    c.chart.OnDraw(&gm, CVizoRect(), 1);
    CVizoChartAxis* x = c.chart.GetChartAxis(2);
    const double lo = x->GetMinDisplayedValue(), hi = x->GetMaxDisplayedValue();
    const CVizoRect d = c.chart.m_rectDiagramArea;
    const CVizoPoint mid = d.CenterPoint();

    // Every binding at -1: no button starts anything, the wheel is off.
    for (int button : {0, 1, 2}) EXPECT_FALSE(c.chart.OnMouseDown(button, mid));
    EXPECT_FALSE(c.chart.m_bSelecting);
    EXPECT_FALSE(c.chart.OnMouseWheel(mid, 120));

    // Select with the left button: the X range shrinks to the selection.
    c.chart.m_MouseBinding.nSelectButton = 0;
    c.chart.m_MouseBinding.nZoomKey = 0;
    c.chart.m_bEnableZoom = TRUE;
    c.chart.m_nSelectionDirection = 0;
    // A quarter and a half of the way across. The end lies 5 pixels lower, which must not matter,
    // because with direction 0 the selection covers the full height.
    const CVizoPoint from(d.left + d.Width() / 4, mid.y), to(d.left + d.Width() / 2, mid.y + 5);
    // Taken before the drag, since the zoom at mouse up changes what these pixels stand for.
    const double vFrom = x->ScreenToValue(from), vTo = x->ScreenToValue(to);
    ASSERT_TRUE(c.chart.OnMouseDown(0, from));
    EXPECT_EQ(c.chart.m_rectSelection.top, d.top) << "direction 0 spans the diagram's height";
    EXPECT_EQ(c.chart.m_rectSelection.bottom, d.bottom);
    ::SetCapture(child);
    c.chart.OnMouseMove(to);
    EXPECT_EQ(c.chart.m_rectSelection.right, to.x);
    c.chart.OnMouseUp(0, to);
    EXPECT_FALSE(c.chart.m_bSelecting);
    // The category axis widens the selection to the whole categories it touches.
    EXPECT_LE(x->GetMinDisplayedValue(), vFrom);
    // Going out to a whole category moves an end by less than one unit. A wider window would mean
    // that an untouched category was taken in.
    EXPECT_GT(x->GetMinDisplayedValue(), vFrom - 1);
    EXPECT_GE(x->GetMaxDisplayedValue(), vTo);
    EXPECT_LT(x->GetMaxDisplayedValue(), vTo + 1);
    // Category edges lie a whole number of units from the start of the axis, so the distance must
    // equal its own rounding.
    EXPECT_DOUBLE_EQ(x->GetMinDisplayedValue() - lo, std::round(x->GetMinDisplayedValue() - lo));
    EXPECT_DOUBLE_EQ(x->GetMaxDisplayedValue() - lo, std::round(x->GetMaxDisplayedValue() - lo));
    EXPECT_TRUE(x->IsZoomed());
    c.chart.UnZoom(FALSE);
    EXPECT_EQ(x->GetMinDisplayedValue(), lo);
    EXPECT_EQ(x->GetMaxDisplayedValue(), hi);

    // A non-zero answer to the mouse-down message ends the click.
    ParentHook() = [](UINT msg, WPARAM, LPARAM, LRESULT& r) {
        // Returning true stops the normal handling and sends r back as the answer. Other messages
        // return false and go on as usual.
        if (msg != VIZOMSG_DOVO_ON_CHART_MOUSE_DOWN) return false;
        r = 1;
        return true;
    };
    EXPECT_FALSE(c.chart.OnMouseDown(0, from));
    EXPECT_FALSE(c.chart.m_bSelecting);
    // This also removes the hook set by the fixture, so m_sent records nothing more in this test.
    ParentHook() = nullptr;

    // A wheel delta of 0 is one notch: two zoom steps halve the X range.
    c.chart.m_bEnableScroll = TRUE;
    c.chart.m_MouseBinding.nWheelMode = 1;
    c.chart.OnDraw(&gm, CVizoRect(), 1);
    EXPECT_TRUE(c.chart.OnMouseWheel(mid, 0));
    EXPECT_NEAR(x->GetMaxDisplayedValue() - x->GetMinDisplayedValue(), (hi - lo) / 2, 1e-9);
    c.chart.UnZoom(FALSE);
    // Wheel scrolling moves a zoomed X axis by a major step per notch.
    c.chart.OnDraw(&gm, CVizoRect(), 1);
    ASSERT_TRUE(x->Zoom(1, CVizoPoint()));
    // Draws after the zoom so that the wheel starts from a layout that matches the zoomed window,
    // including the major unit read below.
    c.chart.OnDraw(&gm, CVizoRect(), 1);
    c.chart.m_MouseBinding.nWheelMode = 2;
    const double before = x->GetMinDisplayedValue();
    EXPECT_TRUE(c.chart.OnMouseWheel(mid, 120));
    // A notch of +120 moves the window towards higher values by exactly one major unit. The zoomed
    // window has room on that side, so the limit does not shorten the move.
    EXPECT_NEAR(x->GetMinDisplayedValue(), before + x->GetMajorUnit(), 1e-9);
    DestroyWindow(child);

    StepChart s;
    struct Case {
        double factor;
        std::vector<int> steps;
    };
    // A factor of 1.5 gives one step in, 0.5 gives three steps out, and 1.0 gives no call at all.
    // The gesture counts as handled in all three cases.
    for (const Case& k : {Case{1.5, {1}}, Case{0.5, {-3}}, Case{1.0, {}}}) {
        s.steps.clear();
        EXPECT_TRUE(s.OnGestureZoom(CVizoPoint(10, 10), k.factor));
        EXPECT_EQ(s.steps, k.steps) << k.factor;
    }
}

// Sends real mouse input through the window system instead of calling the chart, then reads the
// zoom reports. An axis that belongs to the chart but is not part of this line chart must not show
// up in them.
TEST_F(ChartHostTest, ASelectionZoomLandsOnWholeCategoriesAndOnlyShownAxesReport)
{
    CVizoVisualContainerCtrl host;
    ASSERT_TRUE(host.Create(CRect(0, 0, 600, 400), Parent(), 5));
    auto* chart = new CVizoChartVisualObject();
    chart->SetRect(CVizoRect(0, 0, 600, 400));
    for (int s = 0; s < 2; s++) {
        CVizoChartSeries* p = chart->GetSeries(s, TRUE);
        for (int i = 0; i < 40; i++) p->AddDataPointY(50 + 30 * std::sin(i / (3.0 + s)));
    }
    chart->m_bEnableZoom = TRUE;
    chart->m_MouseBinding.nSelectButton = 0;
    chart->m_MouseBinding.nZoomKey = 0;
    chart->m_MouseBinding.nWheelMode = 1;
    chart->m_bEnableScroll = TRUE;
    chart->m_nSelectionDirection = 0;
    host.GetVisualContainer()->Add(chart);
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    CVizoChartAxis* x = chart->GetChartAxis(2);
    CVizoChartAxis* y = chart->GetChartAxis(0);
    const double lo = x->GetMinDisplayedValue();
    const CVizoRect d = chart->m_rectDiagramArea;
    // Takes chart coordinates, which equal client coordinates here because the chart fills the
    // control from 0, 0. Cutting to whole pixels can move a point by up to one pixel.
    auto screen = [&](double cx, double cy) {
        CPoint pt(static_cast<int>(cx), static_cast<int>(cy));
        host.ClientToScreen(&pt);
        return pt;
    };
    // The only axes that may report: the two the line chart shows.
    auto reported = [&]() {
        std::vector<int> ids;
        for (const Sent& m : m_sent)
            if (m.msg == VIZOMSG_DOVO_ON_CHART_AXIS_ZOOMED) ids.push_back(reinterpret_cast<CVizoChartAxis*>(m.l)->GetAxisID());
        // Emptying the list makes each call return just the reports since the one before.
        m_sent.clear();
        return ids;
    };

    // A drag across part of the plot: the ends go outward to whole categories.
    const CPoint from = screen(d.left + d.Width() * 0.23, d.CenterPoint().y);
    const CPoint to = screen(d.left + d.Width() * 0.61, d.CenterPoint().y + 20);
    m_sent.clear();
    PlatformTestMouseMove(from.x, from.y);
    PlatformTestMouseButton(BackendButton::Left, true, from.x, from.y);
    // A stop half way makes this a real drag with the button held and not a jump to the end point.
    PlatformTestMouseMove((from.x + to.x) / 2, to.y);
    PlatformTestMouseMove(to.x, to.y);
    PlatformTestMouseButton(BackendButton::Left, false, to.x, to.y);
    PlatformPumpMessages();
    ASSERT_TRUE(x->IsZoomed());
    const double zoomedLo = x->GetMinDisplayedValue(), zoomedHi = x->GetMaxDisplayedValue();
    EXPECT_DOUBLE_EQ(zoomedLo - lo, std::round(zoomedLo - lo)) << zoomedLo << " .. " << zoomedHi;
    EXPECT_DOUBLE_EQ(zoomedHi - lo, std::round(zoomedHi - lo)) << zoomedLo << " .. " << zoomedHi;
    // The drag covers 0.61 - 0.23 = 0.38 of 40 categories, about 15.2. Moving both ends outwards
    // adds less than 2, and the rest of the margin allows for whole pixels and the width of a
    // category.
    EXPECT_GT(zoomedHi - zoomedLo, 40 * 0.38 - 1);
    EXPECT_LT(zoomedHi - zoomedLo, 40 * 0.38 + 3);
    // The selection runs across the plot's full height, so the X axis, ID 2, is the one that
    // reports.
    EXPECT_EQ(reported(), std::vector<int>{2});

    // A wheel notch and the unzoom report the X and Y axes only.
    const CPoint mid = screen(d.CenterPoint().x, d.CenterPoint().y);
    PlatformTestWheel(mid.x, mid.y, 120);
    PlatformPumpMessages();
    std::vector<int> ids = reported();
    // Sorted because what counts is which axes report, and not the order in which they do.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 2}));
    chart->UnZoom(FALSE);
    ids = reported();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 2}));
    EXPECT_FALSE(y->IsZoomed());
    host.DestroyWindow();
}

// Takes points from the laid-out chart, one on the axis line and one on a data point, and asks for
// the tooltip there. The second half reads the accessible name with and without a title.
TEST(ChartInteraction, TooltipsAndTheAccessibleName)
{
    LaidOutChart c;
    SizedGM gm;
    c.chart.OnDraw(&gm, CVizoRect(), 1);
    CVizoChartAxis* y = c.chart.GetChartAxis(0);
    y->m_strName = L"Revenue";
    CVizoPoint s, e;
    y->GetAxisPoints(s, e);
    // A point on the axis line where the value is 12.5.
    const CVizoPoint on(s.x, y->ValueToScreen(12.5));
    CString title, text;
    ASSERT_TRUE(c.chart.OnGetToolTip(on, title, text));
    EXPECT_EQ(title, CString(L"Axis Name: Revenue"));
    CString label;
    // The same formatting the axis uses for its labels, so the expected text follows the axis'
    // number format.
    y->GetLabelText(12.5, label);
    EXPECT_EQ(text, CString(L"Value: ") + label);
    // A data point gives its series and value.
    const CVizoPoint pt = c.chart.GetSeries(1)->GetDataPointScreenPoint(3, 0);
    ASSERT_TRUE(c.chart.OnGetToolTip(pt, title, text));
    EXPECT_EQ(title, CString(L"South"));
    // The points have no X value of their own, so the fourth one, index 3, shows as 4. Its Y is 10
    // + 3 * 2 = 16.
    EXPECT_EQ(text, CString(L"X: 4\nY: 16"));
    // With no hit type enabled, the point that has just given a tooltip gives none.
    c.chart.m_dwToolTipHitTypes = 0;
    EXPECT_FALSE(c.chart.OnGetToolTip(pt, title, text));

    VARIANT self;
    self.vt = VT_I4;
    // VT_I4 with 0 is CHILDID_SELF: the question is about the chart itself and not about one of
    // its elements.
    self.lVal = 0;
    BSTR name = nullptr;
    ASSERT_EQ(c.chart.get_accName(self, &name), S_OK);
    // The caller owns the returned string and frees it, and the variable is then used again for
    // the next call.
    EXPECT_STREQ(name, L"Sales");
    ::SysFreeString(name);
    c.chart.m_strTitle.Empty();
    ASSERT_EQ(c.chart.get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"ChartControl");
    ::SysFreeString(name);
    VARIANT role;
    ASSERT_EQ(c.chart.get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, 17);
}


// Feeds the line renderer directly, without a chart draw around it, and counts what it emits:
// single lines for straight segments, one geometry for a spline outline and one fill for a filled
// shape.
TEST(ChartLineCurves, SplinesClosedAndFilledLines)
{
    struct Case {
        int curve;
        int points;
        BOOL closed, filled;
        size_t lines, outlines, fills;
    };
    // Straight segments, a closing one, a fill; a two-point spline is a
    // polyline, three or more a curve.
    const Case cases[] = {{1, 4, FALSE, FALSE, 3, 0, 0}, {1, 4, TRUE, FALSE, 4, 0, 0}, {1, 4, TRUE, TRUE, 4, 0, 1},
                          {2, 2, FALSE, FALSE, 0, 1, 0}, {2, 5, FALSE, FALSE, 0, 1, 0}, {3, 5, TRUE, TRUE, 0, 1, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.curve << " " << k.points << " " << k.closed << k.filled);
        ChartAxisFixture f;
        auto* line = dynamic_cast<CVizoChartLineSeries*>(f.series);
        ASSERT_NE(line, nullptr);
        f.Scale({0, 100});
        // The two points from Scale have done their work on the Y axis, which keeps its range.
        // They are removed so that the number of points is exactly the one in the case.
        f.series->RemoveAllDataPoints();
        for (int i = 0; i < k.points; i++) f.series->AddDataPointY(10 + 20 * (i % 3));
        // The number of categories has changed, so the X axis needs a new scale before positions
        // are computed. Otherwise the points would be placed by the old one.
        f.x->CalcDataRange();
        f.x->CalcScale(nullptr);
        f.series->SetCurveType(k.curve);
        line->SetClosedShape(k.closed);
        line->SetFilledShape(k.filled);
        // OnDraw uses the screen positions stored here, so this call has to come first.
        f.series->GetRenderer()->RecalcScreenPositions(nullptr, CVizoRect(100, 50, 700, 450), f.series);
        CRecordingGraphicsManager gm;
        f.series->GetRenderer()->OnDraw(&gm, CVizoRect(100, 50, 700, 450), f.series);
        EXPECT_EQ(gm.Ops("DrawLine").size(), k.lines);
        EXPECT_EQ(gm.Ops("DrawGeometry").size(), k.outlines);
        EXPECT_EQ(gm.Ops("FillGeometry").size(), k.fills);
    }
}

namespace {

struct CountingChart : CVizoChartVisualObject {
    // Filling the chart area happens once for each time the chart is really rendered, so the
    // counter tells a rendering from a copy of the stored picture.
    void OnFillChartArea(CVizoGraphicsManager* pGM, const CVizoRect& rect) override
    {
        fills++;
        CVizoChartVisualObject::OnFillChartArea(pGM, rect);
    }
    int fills = 0;
};

} // namespace

// Draws one chart several times on a real manager bound to a bitmap. Comparing the counter before
// and after each draw shows whether the picture was used or rendered anew.
TEST_F(ChartHostTest, ACleanChartRepaintsFromItsPicture)
{
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, m_parent, nullptr, nullptr, nullptr);
    void* bits = nullptr;
    // The negative height makes a top-down bitmap, with the first row in memory at the top.
    HBITMAP hbm = VIZOCreateDib(300, -200, 32, &bits);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The previous bitmap is kept, because this one cannot be deleted while it is selected into
    // the DC.
    HGDIOBJ old = ::SelectObject(dc.m_hDC, hbm);
    std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(2, FALSE));
    ASSERT_TRUE(gm);
    gm->BindDC(&dc, FALSE);
    CountingChart chart;
    chart.SetOwner(CWnd::FromHandle(child));
    chart.SetRect(CVizoRect(0, 0, 300, 200));
    for (int i = 0; i < 10; i++) chart.GetSeries(0, TRUE)->AddDataPointY(i * 3);
    chart.EnableImageCache(TRUE);
    ASSERT_TRUE(gm->BeginDraw());
    chart.OnDraw(gm.get(), CVizoRect(), 1);
    EXPECT_EQ(chart.fills, 1);
    // The first draw must leave a picture behind, otherwise the next one would have nothing to
    // copy.
    EXPECT_FALSE(chart.m_imageCache.IsEmpty());
    EXPECT_FALSE(chart.IsDirty());
    chart.OnDraw(gm.get(), CVizoRect(), 1);
    EXPECT_EQ(chart.fills, 1) << "flags 0x1 on a clean chart: only the picture";
    m_sent.clear();
    chart.OnDraw(gm.get(), CVizoRect(), 3);
    EXPECT_EQ(chart.fills, 2) << "further bits: everything directly over the picture";
    ASSERT_EQ(m_sent.size(), 1u);
    // Flags 0x3 were passed, but the message carries 2: the clean chart does not count 0x1 as
    // drawn again. There is a single message because no layout took place.
    EXPECT_EQ(m_sent[0].w >> 16, 2u);
    chart.SetDirty(TRUE, FALSE);
    chart.OnDraw(gm.get(), CVizoRect(), 1);
    EXPECT_EQ(chart.fills, 3) << "a dirty chart renders its picture again";
    gm->EndDraw();
    // The manager is bound to the DC, so it goes before the bitmap is taken out of that DC and
    // deleted.
    gm.reset();
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(hbm);
    DestroyWindow(child);
}

// Draws the same chart with and without the legend key in its data labels, finds the text that
// falls inside one label's rectangle, and checks how far in it begins.
TEST(ChartDrawing, DataLabelsDrawTheirBoxConnectorAndKey)
{
    LaidOutChart c;
    c.chart.m_nLegendPosition = 0;
    CVizoChartSeries* s = c.chart.GetSeries(0);
    VIZOChartDataLabelSettings& o = s->GetSeriesFormat().m_dataLabelFormat.m_settings;
    o.m_bShow = TRUE;
    for (BOOL key : {FALSE, TRUE}) {
        SCOPED_TRACE(key);
        o.m_bShowLegendKey = key;
        // The key makes the labels wider, so they have to be measured again. A clean chart would
        // keep the rectangles of the first round.
        c.chart.SetDirty(TRUE, FALSE);
        SizedGM gm;
        c.chart.OnDraw(&gm, CVizoRect(), 1);
        const CVizoRect label = s->GetDataPointAt(4)->m_rectDataLabel;
        ASSERT_FALSE(label.IsRectEmpty());
        const RecordedCall* text = nullptr;
        for (const RecordedCall& call : gm.calls)
            if (call.op == "DrawText" && call.rect.top >= label.top && call.rect.bottom <= label.bottom && call.rect.left >= label.left &&
                call.rect.right <= label.right)
                text = &call;
        ASSERT_NE(text, nullptr);
        // Padding 3; with the key, its 28 pixels and a gap of 3 come first.
        EXPECT_DOUBLE_EQ(text->rect.left, label.left + 3 + (key ? 28 + 3 : 0));
        // Two characters take 16 pixels and the padding 6, so a label is 22 wide. The key and its
        // gap add 31 and make it 53.
        EXPECT_DOUBLE_EQ(label.Width(), 8 * 2 + 2 * 3 + (key ? 28 + 3 : 0)) << "\"18\" is two characters";
    }
}

// Drags the border between two parts of a split axis by direct calls and cancels with Escape. The
// four split positions noted before the drag must come back exactly, since they are compared
// without a tolerance.
TEST_F(ChartHostTest, ASplitGripDragMovesTheSplitAndEscapeTakesItBack)
{
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, m_parent, nullptr, nullptr, nullptr);
    LaidOutChart c;
    c.chart.SetOwner(CWnd::FromHandle(child));
    CVizoChartAxis* y = c.chart.GetChartAxis(0);
    CVizoChartAxis* upper = y->Split(50, 10);
    ASSERT_NE(upper, nullptr);
    c.chart.GetSeries(1)->SetAxis(upper, 1);
    c.chart.m_bEnableAxisResize = TRUE;
    SizedGM gm;
    c.chart.OnDraw(&gm, CVizoRect(), 1);
    EXPECT_FALSE(c.chart.OnKeyboardDown(VK_ESCAPE, 1, 0)) << "no drag to cancel";
    const double start = y->m_dblSplitStart, end = y->m_dblSplitEnd;
    const double upperStart = upper->m_dblSplitStart, upperEnd = upper->m_dblSplitEnd;
    ASSERT_NE(end, 0) << "the lower part ends at the split";
    CVizoRect plot;
    y->GetPlotRect(plot);
    // One pixel above the lower part's plot rectangle, in the middle of its width, which is where
    // the border between the parts can be gripped.
    const CVizoPoint grip((plot.left + plot.right) / 2, plot.top - 1);
    ASSERT_TRUE(c.chart.OnMouseDown(0, grip));
    EXPECT_TRUE(c.chart.m_bAxisResizing);
    ::SetCapture(child);
    c.chart.OnMouseMove(CVizoPoint(grip.x, grip.y - 30));
    // The split position falls as the border goes up, so a lower part that grows has a smaller end
    // value.
    EXPECT_LT(y->m_dblSplitEnd, end) << "dragged up: the lower part grows";
    // The two parts share the border, so the upper one has to give way by moving its start.
    EXPECT_NE(upper->m_dblSplitStart, upperStart);
    EXPECT_TRUE(c.chart.OnKeyboardDown(VK_ESCAPE, 1, 0));
    EXPECT_FALSE(c.chart.m_bAxisResizing);
    EXPECT_EQ(y->m_dblSplitStart, start);
    EXPECT_EQ(y->m_dblSplitEnd, end);
    EXPECT_EQ(upper->m_dblSplitStart, upperStart);
    EXPECT_EQ(upper->m_dblSplitEnd, upperEnd);
    ::ReleaseCapture();
    DestroyWindow(child);
}

// Sets the system cursor to the arrow before a query, so that a chart which answers without
// setting a cursor is noticed. The switches are tried one at a time over the same point in the
// diagram.
TEST_F(ChartHostTest, CursorsShowClickZoomAndTheHandOverAZoomedAxis)
{
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, m_parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(child);
    LaidOutChart c;
    c.chart.SetOwner(CWnd::FromHandle(child));
    SizedGM gm;
    c.chart.OnDraw(&gm, CVizoRect(), 1);
    const CVizoPoint mid = c.chart.m_rectDiagramArea.CenterPoint();
    const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);

    ::SetCursor(arrow);
    EXPECT_FALSE(c.chart.OnSetMouseCursor(mid)) << "nothing enabled";
    c.chart.m_bEnableClickZoom = TRUE;
    ASSERT_TRUE(c.chart.OnSetMouseCursor(mid));
    EXPECT_EQ(::GetCursor(), AfxDrawnResourceCursor(AFX_IDC_CHART_ZOOM));
    EXPECT_NE(::GetCursor(), arrow);

    // Mouse scroll alone: the hand only over an axis that is zoomed.
    c.chart.m_bEnableClickZoom = FALSE;
    c.chart.m_bEnableMouseScroll = TRUE;
    ::SetCursor(arrow);
    // The point and the switch are the same as in the successful query below. The zoom on the X
    // axis makes the difference.
    EXPECT_FALSE(c.chart.OnSetMouseCursor(mid));
    CVizoChartAxis* x = c.chart.GetChartAxis(2);
    x->SetDisplayedRange(3, 6, 0);
    ASSERT_TRUE(x->IsZoomed());
    ASSERT_TRUE(c.chart.OnSetMouseCursor(mid));
    EXPECT_EQ(::GetCursor(), VIZOGetGlobalData().GetHandCursor());
    // Outside every plot rectangle nothing is chosen.
    EXPECT_FALSE(c.chart.OnSetMouseCursor(CVizoPoint(2, 2)));
}

TEST(ChartLayout, DataLabelsMoveOffEachOtherAndStayPutOnTheNextLayout)
{
    // Two series a few pixels apart: at their own place the labels cover each other.
    auto build = [](LaidOutChart& c) {
        // Both series are replaced by flat ones at 50 and 51. On a scale from 0 to 100 in a chart
        // 400 pixels high they lie less than 4 pixels apart, while a label is at least 14 high.
        for (int s = 0; s < 2; s++) {
            CVizoChartSeries* p = c.chart.GetSeries(s);
            p->RemoveAllDataPoints();
            for (int i = 0; i < 10; i++) p->AddDataPointY(50 + s);
            p->GetSeriesFormat().m_dataLabelFormat.m_settings.m_bShow = TRUE;
            p->GetSeriesFormat().m_markerFormat.m_nSize = 1;
        }
        // Fixed limits keep the axis from fitting itself to 50 and 51, which would pull the two
        // series far apart and leave nothing to avoid.
        c.chart.GetChartAxis(0)->SetFixedMinimum(0, FALSE);
        c.chart.GetChartAxis(0)->SetFixedMaximum(100, FALSE);
    };
    auto labels = [](LaidOutChart& c) {
        std::vector<CVizoRect> out;
        for (int s = 0; s < 2; s++)
            for (int i = 0; i < 10; i++) {
                const CVizoChartDataPoint* p = c.chart.GetSeries(s)->GetDataPointAt(i);
                // Counts a label when it is both visible and has a size, so the ones that were
                // hidden for lack of room drop out.
                if (p->m_bDataLabelVisible && !p->m_rectDataLabel.IsRectEmpty()) out.push_back(p->m_rectDataLabel);
            }
        return out;
    };
    auto overlaps = [](const std::vector<CVizoRect>& rects) {
        int n = 0;
        for (size_t i = 0; i < rects.size(); i++)
            for (size_t j = i + 1; j < rects.size(); j++) {
                // Works on a copy, because IntersectWith changes the rectangle it is called on.
                // Each pair is looked at once, since j starts behind i.
                CVizoRect r = rects[i];
                if (r.IntersectWith(rects[j])) n++;
            }
        return n;
    };

    LaidOutChart off;
    build(off);
    off.chart.m_bAvoidLabelOverlap = FALSE;
    off.chart.m_bFlexibleLabelDistance = FALSE;
    SizedGM gm;
    off.chart.OnDraw(&gm, CVizoRect(), 1);
    ASSERT_EQ(labels(off).size(), 20u);
    ASSERT_GT(overlaps(labels(off)), 0) << "the fixture must crowd its labels";
    // -1 means that the label was not given another angle, as expected with both ways of avoiding
    // overlap switched off.
    EXPECT_EQ(off.chart.GetSeries(1)->GetDataPointAt(3)->m_nDataLabelAngle, -1);

    LaidOutChart on;
    build(on);
    on.chart.OnDraw(&gm, CVizoRect(), 1);
    const std::vector<CVizoRect> first = labels(on);
    // At least as many labels as one series has must stay, so hiding nearly everything does not
    // count as a solution.
    EXPECT_GE(first.size(), 10u);
    EXPECT_EQ(overlaps(first), 0);
    // Labels that found no room are hidden with an empty rectangle.
    for (int i = 0; i < 10; i++) {
        const CVizoChartDataPoint* p = on.chart.GetSeries(1)->GetDataPointAt(i);
        if (!p->m_bDataLabelVisible) EXPECT_TRUE(p->m_rectDataLabel.IsRectEmpty());
    }
    // A second layout starts from the labels' own places again: nothing drifts.
    on.chart.SetDirty(TRUE, FALSE);
    on.chart.OnDraw(&gm, CVizoRect(), 1);
    const std::vector<CVizoRect> second = labels(on);
    ASSERT_EQ(second.size(), first.size());
    // Equal to the last bit and in the same order: a layout that started from the already moved
    // labels would push them further each time.
    for (size_t i = 0; i < first.size(); i++) EXPECT_EQ(second[i], first[i]) << i;

    // A tight search (own distance, no other angle) hides what it cannot place.
    LaidOutChart tight;
    build(tight);
    tight.chart.m_nLabelSearchAngle = 0;
    tight.chart.m_nLabelSearchDistance = 100;
    tight.chart.OnDraw(&gm, CVizoRect(), 1);
    EXPECT_EQ(overlaps(labels(tight)), 0);
    const size_t placed = labels(tight).size();
    // Some labels must have been hidden, otherwise the search was not tight and the repeat below
    // would test nothing.
    EXPECT_LT(placed, 20u);
    // Hidden labels are measured again next time, not slipped in at no size.
    tight.chart.SetDirty(TRUE, FALSE);
    tight.chart.OnDraw(&gm, CVizoRect(), 1);
    EXPECT_EQ(overlaps(labels(tight)), 0);
    EXPECT_EQ(labels(tight).size(), placed);
}

// Calls the helper directly with the title's format. Each row after the first changes one thing
// that should stop the text, and the last adds the flag that lets a thumbnail draw it after all.
TEST(ChartDrawing, TextInARectNeedsATextARectAndThumbnailTexts)
{
    struct Case {
        const char* name;
        const wchar_t* text;
        CVizoRect rect;
        BOOL thumbnail;
        DWORD flags;
        size_t drawn;
    };
    const CVizoRect r(10, 10, 90, 30);
    const Case cases[] = {
        {"drawn", L"North", r, FALSE, 0, 1},
        {"empty text", L"", r, FALSE, 0, 0},
        {"no width", L"North", CVizoRect(10, 10, 10, 30), FALSE, 0, 0},
        {"no height", L"North", CVizoRect(10, 10, 90, 10), FALSE, 0, 0},
        {"thumbnail", L"North", r, TRUE, 0, 0},
        {"thumbnail with texts", L"North", r, TRUE, CVizoChartVisualObject::ThumbnailTexts, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LaidOutChart c;
        c.chart.m_bThumbnailMode = k.thumbnail;
        c.chart.m_dwThumbnailFlags = k.flags;
        SizedGM gm;
        c.chart.OnDrawTextInRect(&gm, k.text, k.rect, c.chart.m_formatTitle, c.chart.GetSeries(0));
        const std::vector<RecordedCall> texts = gm.Ops("DrawText");
        ASSERT_EQ(texts.size(), k.drawn);
        // The rectangle is passed on as given. The condition keeps the rows that draw nothing from
        // reading the first element of an empty list.
        if (k.drawn != 0) EXPECT_EQ(texts[0].rect, k.rect);
    }
}
