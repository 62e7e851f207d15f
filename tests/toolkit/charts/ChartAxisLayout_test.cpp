// Axis layout: crossing, split parts, reserved room, names and hit tests.
#include <gtest/gtest.h>

#include "ChartAxisTestSupport.h"
#include "VizoChartHitInfo.h"

namespace {
// Axis names of a fixed size, as a measuring manager would give them.
class NamedChart : public CVizoChartVisualObject {
public:
    // The graphics manager is not used, so callers can pass null. A hidden name has an empty size
    // and therefore takes no room.
    CVizoSize CalcAxisNameSize(CVizoGraphicsManager*, CVizoChartAxis* pAxis) override
    {
        return pAxis->m_bShowName ? CVizoSize(20, 60) : CVizoSize();
    }
};

// 400 wide and 300 high; the pixel values expected in the tests below follow from these sides.
const CVizoRect kPlot(100, 50, 500, 350);

// Writes the view straight into the axis instead of scaling data, so values fall on known pixels:
// 0 to 10 across the plot area gives 40 pixels per unit.
void ShowX(CVizoChartAxis* x, double lo, double hi)
{
    x->m_dblViewMin = lo;
    x->m_dblViewMax = hi;
    x->m_dblMajorStep = 1;
    x->AdjustAxisLine(kPlot);
}
}

TEST(ChartAxisLayout, ValueAxisStandsAtItsCrossing)
{
    struct Case {
        int mode;
        double value;
        bool reversed;
        double x, yStart, yEnd;
    };
    // A crossing at 5 stands at 100 + 5 * 40 = 300. A crossing at 20 is beyond the X maximum of 10
    // and is held at the right edge, 500. Reversing the axis swaps its start and end but does not
    // move it sideways.
    const Case cases[] = {
        {CVizoChartAxis::CrossAuto, 0, false, 100, 350, 50}, {CVizoChartAxis::CrossAuto, 0, true, 100, 50, 350},
        {CVizoChartAxis::CrossValue, 5, false, 300, 350, 50}, {CVizoChartAxis::CrossValue, 20, false, 500, 350, 50},
        {CVizoChartAxis::CrossMaximum, 0, false, 500, 350, 50}, {CVizoChartAxis::CrossFixed, 0, false, 100, 350, 50},
    };
    for (const Case& c : cases) {
        ChartAxisFixture f;
        // X comes first, because the Y axis finds its crossing from the view and line of X.
        ShowX(f.x, 0, 10);
        f.y->m_nCrossMode = c.mode;
        f.y->m_dblCrossValue = c.value;
        f.y->m_bReversed = c.reversed;
        f.y->AdjustAxisLine(kPlot);
        CVizoPoint start, end;
        f.y->GetAxisPoints(start, end);
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " value " << c.value);
        EXPECT_DOUBLE_EQ(start.x, c.x);
        EXPECT_DOUBLE_EQ(end.x, c.x);
        EXPECT_DOUBLE_EQ(start.y, c.yStart);
        EXPECT_DOUBLE_EQ(end.y, c.yEnd);
    }

    // Over an X axis of negative values the automatic crossing takes its maximum.
    ChartAxisFixture neg;
    ShowX(neg.x, -10, -2);
    neg.y->AdjustAxisLine(kPlot);
    EXPECT_DOUBLE_EQ(neg.y->GetCrossPosition(FALSE), -2);
}

TEST(ChartAxisLayout, SplitOffsetsShortenTheLineAndGripsAreHit)
{
    ChartAxisFixture f;
    ShowX(f.x, 0, 10);
    f.y->SetSplitOffsets(0, 40, 10);
    f.y->AdjustAxisLine(kPlot);
    CVizoPoint start, end;
    f.y->GetAxisPoints(start, end);
    EXPECT_DOUBLE_EQ(start.y, 350);
    // The end offset is 40 percent of the height of 300, which is 120 pixels, and the gap adds 10:
    // 50 + 120 + 10 = 180.
    EXPECT_DOUBLE_EQ(end.y, 180);

    f.chart.ShowAxis(0, TRUE, TRUE);
    VIZOChartHitInfo hit;
    EXPECT_FALSE(f.y->HitTest(CVizoPoint(300, 178), 0xFFFFFFFF, hit)) << "axis resizing is off";
    f.chart.m_bEnableAxisResize = TRUE;
    // The grip is the gap between 170 and 180 and reaches across the plot area, so x = 300 hits it
    // far from the axis line. At 170 the point is already outside.
    ASSERT_TRUE(f.y->HitTest(CVizoPoint(300, 178), 0xFFFFFFFF, hit));
    EXPECT_EQ(hit.m_nHitType, static_cast<DWORD>(VIZOChartHitInfo::HitAxisResizeGrip));
    EXPECT_EQ(hit.m_nIndex1, 0);
    EXPECT_EQ(hit.m_nIndex2, 1);
    hit.Reset();
    EXPECT_FALSE(f.y->HitTest(CVizoPoint(300, 170), 0xFFFFFFFF, hit));
    ASSERT_TRUE(f.y->HitTest(CVizoPoint(101, 300), VIZOChartHitInfo::HitAxis, hit)) << "on the line";
    EXPECT_EQ(hit.m_nHitType, static_cast<DWORD>(VIZOChartHitInfo::HitAxis));
}

TEST(ChartAxisLayout, NameAndLabelsTakeRoomFromThePlotArea)
{
    NamedChart chart;
    chart.GetSeries(0, FALSE)->AddDataPointY(1);
    CVizoChartAxis* y = chart.GetChartAxis(0);
    y->m_bShowName = TRUE;
    CVizoRect plot = kPlot;
    const CVizoRect bounds(100, 0, 600, 400);
    y->CalcTitleRect(nullptr, plot, bounds);
    // The name's width of 20 moves the plot area from 100 to 120, while its rectangle ends one
    // pixel earlier at 119. It is centred on the plot's height: the middle is 200, less half of 60
    // gives 170.
    EXPECT_DOUBLE_EQ(plot.left, 120);
    EXPECT_DOUBLE_EQ(y->m_rectName.left, 100);
    EXPECT_DOUBLE_EQ(y->m_rectName.right, 119);
    EXPECT_DOUBLE_EQ(y->m_rectName.top, 170);

    // Labels 30 wide plus the 6-pixel ticks and the 2-pixel gap.
    y->m_szMaxLabel = CVizoSize(30, 12);
    CVizoRect labelsPlot = kPlot;
    // The room is counted from the bounds, not from the plot area's old edge: 90 + 30 + 6 + 2 =
    // 128. The 10 pixels already free on the left are used up first.
    EXPECT_TRUE(y->ReservePlotSpace(labelsPlot, CVizoRect(90, 0, 600, 400)));
    EXPECT_DOUBLE_EQ(labelsPlot.left, 128);

    ShowX(chart.GetChartAxis(2), 0, 10);
    y->CalcLabelArea(kPlot);
    EXPECT_DOUBLE_EQ(y->m_rectLabels.right, 100 - 8);
    EXPECT_DOUBLE_EQ(y->m_rectLabels.left, 100 - 8 - 30);

    CVizoChartAxis* y2 = chart.GetChartAxis(1);
    chart.ShowAxis(1, TRUE, TRUE);
    // The secondary Y axis crosses axis 3, which needs its view and line before the labels can be
    // placed.
    ShowX(chart.GetChartAxis(3), 0, 10);
    y2->m_szMaxLabel = CVizoSize(30, 12);
    y2->CalcLabelArea(kPlot);
    EXPECT_DOUBLE_EQ(y2->m_rectLabels.left, 500 + 8) << "secondary labels go right of the line";

    // Placement 0 means no labels, so there is nothing to reserve room for even though a label
    // size is still set.
    y->m_nLabelPlacement = 0;
    EXPECT_FALSE(y->ReservePlotSpace(labelsPlot, bounds));
}

TEST(ChartAxisLayout, HiddenAxesReserveNothingAndAreNotHit)
{
    ChartAxisFixture f;
    CVizoChartAxis* y2 = f.chart.GetChartAxis(1);
    // A label size is given so that only being hidden can keep the axis from taking room.
    y2->m_szMaxLabel = CVizoSize(30, 12);
    CVizoRect plot = kPlot;
    EXPECT_FALSE(y2->ReservePlotSpace(plot, CVizoRect(0, 0, 600, 400)));
    EXPECT_EQ(plot, kPlot);
    VIZOChartHitInfo hit;
    EXPECT_FALSE(y2->HitTest(CVizoPoint(500, 200), 0xFFFFFFFF, hit));
    EXPECT_EQ(hit.m_nHitType, 0u);

    // The grid line's rectangle is put in by hand in place of a drawing; its band from 199 to 201
    // contains the point at y = 200.
    f.y->m_arMajorGridRects.push_back(RECT{100, 199, 500, 201});
    ASSERT_TRUE(f.y->HitTestGridLines(CVizoPoint(300, 200), hit));
    EXPECT_EQ(hit.m_nIndex2, 1);
    EXPECT_TRUE(f.y->HasRoomBeside(CVizoPoint(0, 100), TRUE));
    EXPECT_FALSE(f.y->HasRoomBeside(CVizoPoint(0, 395), TRUE));
}

TEST(ChartAxisLayout, DraggingASplitEdgeMovesItsOffset)
{
    ChartAxisFixture f;
    ShowX(f.x, 0, 10);
    f.y->SetSplitOffsets(0, 40, 10);
    f.y->AdjustAxisLine(kPlot);
    EXPECT_FALSE(f.y->SetSplitOffsetFromDrag(CVizoPoint(5, 0), TRUE, kPlot)) << "no move along the axis";
    // The end edge (y 180 with the gap) dragged 30 pixels up.
    ASSERT_TRUE(f.y->SetSplitOffsetFromDrag(CVizoPoint(0, -30), TRUE, kPlot));
    // 30 pixels are 10 percent of the height of 300, so dragging up takes the offset from 40 to
    // 30.
    EXPECT_NEAR(f.y->m_dblSplitEnd, 30, 1e-9);
    f.y->AdjustAxisLine(kPlot);
    CVizoPoint start, end;
    f.y->GetAxisPoints(start, end);
    // The end follows the new offset once the line is placed again: 50 + 90 + 10 = 150.
    EXPECT_DOUBLE_EQ(end.y, 150);
}

TEST(ChartAxisLayout, SecondaryAxisStandsOutsideSharedHighLabels)
{
    ChartAxisFixture f;
    ShowX(f.x, 0, 10);
    ShowX(f.chart.GetChartAxis(3), 0, 10);
    f.chart.ShowAxis(1, TRUE, TRUE);
    f.chart.ShowAxis(0, TRUE, TRUE);
    f.y->m_nLabelPlacement = 2;
    f.y->m_szMaxLabel = CVizoSize(30, 12);
    // The first axis needs its label area before the second is placed, because the second one
    // takes its position from that rectangle.
    f.y->CalcLabelArea(kPlot);
    ASSERT_DOUBLE_EQ(f.y->m_rectLabels.right, 500 + 8 + 30);
    CVizoChartAxis* y2 = f.chart.GetChartAxis(1);
    y2->m_nLabelPlacement = 2;
    y2->AdjustAxisLine(kPlot);
    CVizoPoint start, end;
    y2->GetAxisPoints(start, end);
    // The line stands 6 pixels beyond the labels' right edge at 538 instead of on the plot's edge
    // at 500, where it would run through them.
    EXPECT_DOUBLE_EQ(start.x, 538 + 6);
}
