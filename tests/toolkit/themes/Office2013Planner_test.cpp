// The planner in the Office 2013 and 2016 looks: the caption colour derived
// from the planner colour, captions by view and state, working hours and
// the header.
#include "Office2013Fixture.h"

#include "VizoPlannerView.h"

namespace office2013planner_test {

// Checks the planner colours and painting of the 2016 looks: captions, backgrounds, working hours,
// cells and the header. Stack-built day and month views are passed to the active manager, which
// returns colours or draws on a CVmCanvas that is then sampled. Some results depend on switches
// inside the manager, set through COfficePeek; they belong to the manager and not to a view, so a
// test sets them back to 0 after use.
class Office2013PlannerTest : public OfficeThemeTest {};

TEST_F(Office2013PlannerTest, BlueCaptionsAreTheSaturatedPlannerColour)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CVizoPlannerViewDay day;
    // RGB(205, 230, 247) with saturation + 0.13 and value - 0.07.
    EXPECT_TRUE(NearShade(vm.GetPlannerCaptionColor(&day), RGB(160, 200, 229), 2));
    EXPECT_EQ(vm.GetPlannerViewBackgroundColor(&day), vm.GetPlannerCaptionColor(&day));
    // A colour set on the view wins; until then the background is the caption colour, as the line
    // above checks.
    day.m_clrBackground = RGB(10, 200, 10);
    EXPECT_EQ(vm.GetPlannerViewBackgroundColor(&day), RGB(10, 200, 10));
    EXPECT_EQ(vm.GetPlannerDrawFlags(), 0xFEFFEB5Cu);
    EXPECT_TRUE(vm.IsPlannerFlatStyle());
    EXPECT_EQ(vm.GetPlannerMonthCaptionStyle(), 2);
}

TEST_F(Office2013PlannerTest, CaptionsByViewTodayAndSelection)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CVizoPlannerViewMonth month;
    CVizoPlannerViewDay day;
    // Taken from the month view but expected for the day view as well, so the caption colour must
    // not differ between the two.
    const COLORREF clrCaption = vm.GetPlannerCaptionColor(&month);
    struct Row {
        const char* name;
        CVizoPlannerView* pView;
        BOOL bToday, bSelected;
        int x;          // where the fill starts
        COLORREF top;   // the caption's first row
        COLORREF body;  // below the 3-pixel band
        COLORREF text;
    };
    // Today in a month is only a band: row 5 is coloured and row 15 is bare. Selection fills the
    // whole caption and wins over today. A day caption starts one pixel further right, at 11 for a
    // rectangle beginning at 10.
    const Row rows[] = {
        {"month, today", &month, TRUE, FALSE, 10, clrCaption, kBack, clrCaption},
        {"month, plain", &month, FALSE, FALSE, 10, kBack, kBack, vm.m_clrPlannerCaptionText},
        {"month, today, selected", &month, TRUE, TRUE, 10, vm.GetPlannerSelectionColor(&month),
         vm.GetPlannerSelectionColor(&month), vm.m_clrPlannerCaptionTextSelected},
        {"day, today", &day, TRUE, FALSE, 11, GD().m_clrBarHilite, GD().m_clrBarHilite, clrCaption},
        {"day, selected", &day, FALSE, TRUE, 11, vm.GetPlannerSelectionColor(&day), vm.GetPlannerSelectionColor(&day),
         vm.m_clrPlannerCaptionTextSelected},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CVmCanvas canvas(60, 30);
        EXPECT_EQ(vm.OnDrawPlannerCaption(canvas.DC(), row.pView, CRect(10, 5, 50, 25), row.bToday, row.bSelected, FALSE),
                  row.text);
        EXPECT_EQ(canvas.At(row.x, 5), row.top);
        EXPECT_EQ(canvas.At(30, 15), row.body);
        // The column just before the fill must be untouched; for day views this is the rectangle's
        // own first column.
        EXPECT_EQ(canvas.At(row.x - 1, 15), kBack);
    }
    // Month items: the caption colour for today, the light variant otherwise.
    COfficePeek::SetPlannerMonthItems(vm, 1);
    CVmCanvas items(60, 30);
    EXPECT_EQ(vm.OnDrawPlannerCaption(items.DC(), &month, CRect(0, 0, 60, 30), FALSE, FALSE, FALSE),
              vm.m_clrPlannerMonthCaptionText);
    EXPECT_EQ(items.At(30, 15), CVizoDrawManager::BlendColors(RGB(255, 255, 255), RGB(205, 230, 247), 60));
    // Put back, since the switch would otherwise stay on for later drawing with this manager.
    COfficePeek::SetPlannerMonthItems(vm, 0);
}

TEST_F(Office2013PlannerTest, WorkingHoursLinesAndCells)
{
    for (int nStyle : {CVizoVisualManager2016::Office2016_Blue, CVizoVisualManager2016::Office2016_Black}) {
        SCOPED_TRACE(nStyle);
        CVizoVisualManager2016& vm = Look2016(nStyle);
        const CVizoGlobalData& gd = GD();
        const bool bDark = vm.IsDarkTheme();
        const COLORREF clrWork = bDark ? vm.m_clrWindow : gd.m_clrBarHilite;
        // A dark look mixes its off-hours colour from two bar colours, so it follows the palette;
        // a light look uses a fixed grey.
        const COLORREF clrOff =
            bDark ? CVizoDrawManager::BlendColors(gd.m_clrBarHilite, gd.m_clrBarFace, 50) : RGB(240, 240, 240);
        CVizoPlannerViewDay day;
        EXPECT_EQ(vm.GetPlannerWorkingColor(&day), clrWork);
        EXPECT_EQ(vm.GetPlannerNonWorkingColor(&day), clrOff);
        const COLORREF clrLine = COfficePeek::PlannerLine(vm);
        EXPECT_EQ(vm.GetPlannerHourLineColor(&day, TRUE, FALSE), clrLine);
        // With the two flags swapped the line is half way between the off-hours fill and the full
        // line colour, so it stands out less there.
        EXPECT_EQ(vm.GetPlannerHourLineColor(&day, FALSE, TRUE), CVizoDrawManager::BlendColors(clrOff, clrLine, 50));

        CVmCanvas cell(20, 20);
        vm.OnDrawPlannerAppointment(cell.DC(), &day, CRect(0, 0, 20, 20), FALSE);
        EXPECT_EQ(cell.At(10, 10), clrOff);
        // Selected painting is tried with both the manager's switch and the last argument on. It
        // goes over the first cell on the same canvas and must cover it.
        COfficePeek::SetPlannerCellSelected(vm, 1);
        vm.OnDrawPlannerAppointment(cell.DC(), &day, CRect(0, 0, 20, 20), TRUE);
        EXPECT_EQ(cell.At(10, 10), vm.GetPlannerSelectionColor(&day));
        COfficePeek::SetPlannerCellSelected(vm, 0);
    }
}

TEST_F(Office2013PlannerTest, DayHeaderJoinsTheTimeBarInTheAccent)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CVizoPlannerViewDay day;
    CVmCanvas edge(40, 20);
    vm.OnFillPlannerHeader(edge.DC(), &day, CRect(0, 0, 40, 20));
    // The accent takes only column 0, and only when the header begins at the left edge. The second
    // canvas starts at x = 5 and has the day line colour from its first column.
    EXPECT_EQ(edge.At(0, 10), vm.m_clrAccentHighlight);
    EXPECT_EQ(edge.At(1, 10), vm.GetPlannerDayLineColor(&day));
    CVmCanvas inner(40, 20);
    vm.OnFillPlannerHeader(inner.DC(), &day, CRect(5, 0, 40, 20));
    EXPECT_EQ(inner.At(5, 10), vm.GetPlannerDayLineColor(&day));

    CVmCanvas allDay(40, 20);
    vm.OnFillPlannerAllDayArea(allDay.DC(), &day, CRect(0, 0, 40, 20));
    // One pixel shorter, the line in the freed bottom row.
    EXPECT_EQ(allDay.At(10, 18), GD().m_clrBarHilite);
    EXPECT_EQ(allDay.At(10, 19), COfficePeek::PlannerLine(vm));
}

} // namespace office2013planner_test
