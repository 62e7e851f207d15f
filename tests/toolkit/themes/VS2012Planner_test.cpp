// The VS2012 family's planner: captions, the current-time mark, the
// bookmark glyph and the planner getters.
#include "ThemeFixture.h"
#include "VmVS2012Double.h"

#include "VizoPlannerView.h"

namespace vs2012planner_test {

class VS2012PlannerTest : public VizoThemeTest {
protected:
    CVsFamilySettingsGuard m_guard;
};

struct CCellStates : CVs2012Double {
    using CVizoVisualManager::m_nPlannerMonthItemMode;
};

TEST_F(VS2012PlannerTest, Captions)
{
    CCellStates vm;
    CVizoPlannerViewDay day;
    CVizoPlannerViewMulti multi;
    CVizoPlannerViewMonth month;
    {
        CVmCanvas canvas(40, 20);
        EXPECT_EQ(vm.OnDrawPlannerCaption(canvas.DC(), &day, CRect(0, 0, 40, 20), TRUE, FALSE, FALSE),
                  RGB(255, 255, 255));
        EXPECT_EQ(canvas.At(20, 10), RGB(0, 122, 204)) << "today: the accent";
        EXPECT_EQ(canvas.At(0, 10), RGB(0, 91, 153)) << "outlined in the accent text";
    }
    {
        CVmCanvas canvas(40, 20);
        vm.OnDrawPlannerCaption(canvas.DC(), &multi, CRect(0, 0, 40, 20), FALSE, FALSE, FALSE);
        EXPECT_EQ(canvas.At(0, 10), kBack) << "moved one pixel right";
        EXPECT_EQ(canvas.At(20, 0), kBack) << "and down";
        EXPECT_EQ(canvas.At(20, 10), RGB(239, 239, 242));
    }
    {
        vm.m_nPlannerMonthItemMode = 1;
        CVmCanvas canvas(40, 20);
        EXPECT_EQ(vm.OnDrawPlannerCaption(canvas.DC(), &month, CRect(0, 0, 40, 20), TRUE, FALSE, FALSE),
                  RGB(30, 30, 30));
        EXPECT_EQ(canvas.Count(kBack), 800) << "item mode leaves the caption unpainted";
    }
}

// The view sets the cell state before drawing a cell; the look keeps it, so
// the highlight and today frame show.
TEST_F(VS2012PlannerTest, CellStateShowsHighlightAndToday)
{
    CCellStates vm;
    CVizoPlannerViewMonth month;
    vm.SetPlannerCellState(1, 1);
    {
        CVmCanvas canvas(40, 20);
        vm.OnDrawPlannerAppointment(canvas.DC(), &month, CRect(0, 0, 40, 20), TRUE);
        EXPECT_EQ(canvas.At(20, 10), RGB(0, 122, 204)) << "highlighted: the accent";
        EXPECT_NE(canvas.At(0, 10), RGB(0, 122, 204)) << "today: framed";
    }
    vm.SetPlannerCellState(0, 0);
    CVmCanvas canvas(40, 20);
    vm.OnDrawPlannerAppointment(canvas.DC(), &month, CRect(0, 0, 40, 20), TRUE);
    EXPECT_NE(canvas.At(20, 10), RGB(0, 122, 204));
}

// The all-day cell is told it is today; the cell state plays no part.
TEST_F(VS2012PlannerTest, AllDayCellFramesToday)
{
    CCellStates vm;
    CVizoPlannerViewDay day;
    vm.SetPlannerCellState(0, 0);
    CVmCanvas today(40, 20), other(40, 20);
    vm.OnDrawPlannerAllDayCell(today.DC(), &day, CRect(0, 0, 40, 20), TRUE, FALSE);
    vm.OnDrawPlannerAllDayCell(other.DC(), &day, CRect(0, 0, 40, 20), FALSE, FALSE);
    EXPECT_NE(today.At(0, 10), kBack) << "framed";
    EXPECT_EQ(other.At(0, 10), kBack);
}

// The current-time mark: a 3-pixel band with the accent line one pixel
// inside its outer edge, at the right in the schedule view, else at the bottom.
TEST_F(VS2012PlannerTest, CurrentTimeMark)
{
    CVs2012Double vm;
    CVizoPlannerViewSchedule schedule;
    CVizoPlannerViewDay day;
    CVmCanvas right(20, 20), bottom(20, 20);
    vm.OnDrawPlannerTimeBarLine(right.DC(), &schedule, CRect(0, 0, 20, 20));
    vm.OnDrawPlannerTimeBarLine(bottom.DC(), &day, CRect(0, 0, 20, 20));
    EXPECT_EQ(right.At(16, 10), kBack);
    EXPECT_EQ(right.At(17, 10), RGB(0, 170, 255));
    EXPECT_EQ(right.At(18, 10), RGB(0, 122, 204));
    EXPECT_EQ(right.At(19, 10), RGB(0, 170, 255));
    EXPECT_EQ(bottom.At(10, 16), kBack);
    EXPECT_EQ(bottom.At(10, 18), RGB(0, 122, 204));
    EXPECT_EQ(bottom.At(10, 19), RGB(0, 170, 255));
}

// The bookmark from the toolkit's resources, recoloured to the bar colours
// and kept inside a rectangle smaller than itself.
TEST_F(VS2012PlannerTest, Bookmark)
{
    CVs2012Double vm;
    CVmCanvas canvas(30, 30);
    vm.OnDrawPlannerRoundFrame(canvas.DC(), CRect(5, 5, 25, 25), nullptr);
    ASSERT_NE(vm.m_pBookmarkImage, nullptr);
    EXPECT_LT(canvas.Count(kBack), 900 - 100) << "the glyph was drawn";
    EXPECT_GT(canvas.Count(RGB(30, 30, 30)), 20) << "white became the bar text";
    CVmCanvas small(30, 30);
    vm.OnDrawPlannerRoundFrame(small.DC(), CRect(10, 10, 16, 14), nullptr);
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 30; x++)
            if (x < 10 || x >= 16 || y < 10 || y >= 14)
                ASSERT_EQ(small.At(x, y), kBack) << x << "," << y;
}

TEST_F(VS2012PlannerTest, Getters)
{
    {
        CVs2012Double vm;
        CVizoPlannerViewDay day;
        EXPECT_EQ(vm.GetPlannerDrawFlags(), 0xCE76EB5Cu);
        EXPECT_EQ(vm.GetPlannerRowExtraHeight(), 3);
        EXPECT_EQ(vm.GetPlannerSelectionColor(&day), RGB(0, 122, 204));
        EXPECT_EQ(vm.GetPlannerDayLineColor(&day), RGB(204, 206, 219));
        EXPECT_EQ(vm.GetPlannerViewBackgroundColor(&day), RGB(0, 122, 204));
        day.m_clrBackground = RGB(1, 2, 3);
        EXPECT_EQ(vm.GetPlannerViewBackgroundColor(&day), RGB(1, 2, 3));
    }
    UseBlackHighContrast();
    CVizoVisualManager::GetActive();
    CVs2012Double vm;
    EXPECT_EQ(vm.GetPlannerDrawFlags(), 0u);
    EXPECT_EQ(vm.GetPlannerRowExtraHeight(), 0);
}

} // namespace vs2012planner_test
