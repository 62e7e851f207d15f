// The month and week layouts without a window: the dates a grid shows, the
// cells and week-bar cells (dumped as golden text), the item placement with
// its kept lines, and the caption texts.
#include "PlannerTestSupport.h"

#include "VizoPlannerMonthLayout.h"
#include "VizoPlannerView.h"
#include "VizoPlannerWeekLayout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using Month = CVizoPlannerMonthLayout;
using Week = CVizoPlannerWeekLayout;

// Both golden files are built from this "left,top widthxheight" form, for example "30,20 99x99",
// and are compared character by character, so changing a separator here means rewriting both
// references.
std::string MonthRectText(const CRect& r)
{
    std::ostringstream out;
    out << r.left << ',' << r.top << ' ' << r.Width() << 'x' << r.Height();
    return out.str();
}

// The time of day is dropped, so dates compared through this text match when their calendar day
// matches: 5 March 13:00 and 5 March 00:00 both give "2025-03-05".
std::string MonthDateText(const COleDateTime& d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.GetYear(), d.GetMonth(), d.GetDay());
    return buf;
}

// Compares with golden/<name>.txt, or writes it under LUMBR_REBASELINE=1
// (tests/toolkit/planner/rebaseline-month.sh).
void MonthCompareText(const std::string& name, const std::string& text)
{
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".txt");
    // The variable has to be exactly "1"; another value, or none, leaves the comparison on. In
    // rewriting mode the function returns before any check, so such a run says nothing about
    // whether the layout is right.
    if (const char* re = std::getenv("LUMBR_REBASELINE"); re != nullptr && std::string(re) == "1") {
        std::ofstream(golden) << text;
        return;
    }
    std::ifstream in(golden);
    // A fatal assertion in a void helper leaves the helper alone, so the calling test goes on to
    // its remaining checks after a missing golden file.
    ASSERT_TRUE(in.good()) << golden << " is missing";
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), text) << "(tests/toolkit/planner/rebaseline-month.sh rewrites the references on purpose)";
}

// The rectangle at index i is taken to belong to the day start + i, which is the order DayRects
// returns. The number after "wd" counts from Sunday = 1, so Monday 3 March 2025 prints "wd2".
std::string DumpDays(const COleDateTime& start, const std::vector<CRect>& rects)
{
    std::ostringstream out;
    for (size_t i = 0; i < rects.size(); i++) {
        const COleDateTime d = start + COleDateTimeSpan(static_cast<double>(i));
        out << MonthDateText(d) << " wd" << d.GetDayOfWeek() << ' ' << MonthRectText(rects[i]) << '\n';
    }
    return out.str();
}

// An appointment without pieces is dumped by its own rectangle after the word "own". Otherwise one
// entry follows for each interval of the piece map, with its first and last day, its rectangle and
// its border value, so a joined or split bar shows up as a changed number of entries.
std::string DumpPieces(const char* name, CVizoAppointment& app)
{
    std::ostringstream out;
    out << name << ':';
    auto& map = app.GetDSDraw();
    if (map.GetCount() == 0)
        out << " own @" << MonthRectText(app.m_rectDraw);
    for (int i = 0; i < map.GetCount(); i++) {
        const auto& iv = map.GetInterval(i);
        out << ' ' << MonthDateText(iv.m_dtStart) << ".." << MonthDateText(iv.m_dtFinish) << " @"
            << MonthRectText(iv.m_pDS->GetRect()) << " b" << iv.m_pDS->GetBorder();
    }
    return out.str() + '\n';
}

// The step is two pixels more than the row height, which leaves a gap between lines. Line n of a
// day starts n * 22 pixels under the top of that day's area, and the placement tests calculate
// their expected tops that way.
constexpr int kMonthCaption = 20, kMonthRow = 20, kMonthStep = 22;

// Fields not set here keep the defaults of PlaceParams; the week test relies on that and switches
// on bListOnly alone.
Month::PlaceParams MonthParams()
{
    Month::PlaceParams p;
    p.nCaptionHeight = kMonthCaption;
    p.nRowHeight = kMonthRow;
    p.nStep = kMonthStep;
    return p;
}

} // namespace

// Covers the three date calculations that decide which days a month grid shows: how many days,
// which day opens the first row, and the last moment of the range.
TEST(VizoPlannerMonthLayout, DatesShown)
{
    // Whole days between the ends, raised to weeks, two to six weeks.
    const struct {
        // The end date is not counted in: 1 to 29 March is 28 days and stays 28, while 1 March to
        // 4 April is 34 days and is raised to 35. 1 March to 9 June is 100 days and is cut to 42.
        // Equal or reversed ends fall back to the minimum of 14.
        COleDateTime start, end;
        int days;
    } intervals[] = {
        {Dt(2025, 3, 1), Dt(2025, 3, 28), 28}, {Dt(2025, 3, 1), Dt(2025, 3, 29), 28},
        {Dt(2025, 3, 1), Dt(2025, 3, 2), 14},  {Dt(2025, 3, 1), Dt(2025, 6, 9), 42},
        {Dt(2025, 3, 9), Dt(2025, 3, 1), 14},  {Dt(2025, 3, 1), Dt(2025, 3, 1), 14},
        {Dt(2025, 3, 1), Dt(2025, 4, 4), 35},
    };
    for (const auto& c : intervals)
        EXPECT_EQ(Month::GetIntervalDuration(c.start, c.end), c.days) << MonthDateText(c.start) << ".." << MonthDateText(c.end);

    // Wednesday 5 March 2025. A compressed weekend turns a Sunday start into Monday.
    const struct {
        // First days count from Sunday = 1 here, so 7 is Saturday and 4 is Wednesday. The week
        // begins at the latest such day not after the given date: for 4 that is 5 March itself,
        // for 6 it is Friday 28 February, across the month end.
        int nFirstDay;
        BOOL bCompress;
        COleDateTime start;
    } weeks[] = {
        {1, TRUE, Dt(2025, 3, 3)}, {1, FALSE, Dt(2025, 3, 2)}, {2, TRUE, Dt(2025, 3, 3)},
        {7, TRUE, Dt(2025, 3, 1)}, {4, FALSE, Dt(2025, 3, 5)}, {6, FALSE, Dt(2025, 2, 28)},
    };
    for (const auto& c : weeks)
        EXPECT_EQ(MonthDateText(Month::GetWeekStartDate(Dt(2025, 3, 5, 13), c.nFirstDay, c.bCompress)),
                  MonthDateText(c.start))
            << c.nFirstDay << ' ' << c.bCompress;
    // The end is the last second of the last shown day, not the midnight after it: day 35 counted
    // from 3 March is 3 March + 34 = 6 April.
    EXPECT_EQ(Month::GetDateEnd(Dt(2025, 3, 3), 35), Dt(2025, 4, 6, 23, 59, 59));
}

// Mixes direct checks of edges that must meet with a golden dump of all the cells. The direct
// checks say which rule broke, while the dump catches a shift of a single pixel elsewhere.
TEST(VizoPlannerMonthLayout, CellsAndWeekBarGolden)
{
    std::ostringstream dump;
    const CRect apps(30, 20, 630, 520);
    // Compressed from a Monday: six columns, the weekend column split.
    auto rects = Month::DayRects(apps, Dt(2025, 3, 3), 35, TRUE);
    // 35 days are five rows of seven, though a row has six columns, since Saturday and Sunday
    // share the last one. Index 5 is the first Saturday and index 6 the Sunday beneath it.
    ASSERT_EQ(rects.size(), 35u);
    EXPECT_EQ(rects[5].top, rects[0].top);
    // Neighbouring cells leave one pixel between them, which is why Sunday starts at Saturday's
    // bottom + 1.
    EXPECT_EQ(rects[6].top, rects[5].bottom + 1);
    EXPECT_EQ(rects[6].left, rects[5].left);
    EXPECT_EQ(rects[6].right, apps.right);
    // The last row has to end exactly on the client's bottom edge, whatever the division of the
    // height into rows leaves over.
    EXPECT_EQ(rects[34].bottom, apps.bottom);
    dump << "compressed from Monday, 600x500\n" << DumpDays(Dt(2025, 3, 3), rects);
    auto bar = Month::WeekBarRects(rects, apps, TRUE, kMonthRow, kMonthCaption, FALSE);
    for (const CRect& r : bar)
        dump << "bar " << MonthRectText(r) << '\n';

    // Seven columns from a Sunday.
    rects = Month::DayRects(apps, Dt(2025, 3, 2), 14, FALSE);
    dump << "seven columns from Sunday, 600x500, two weeks\n" << DumpDays(Dt(2025, 3, 2), rects);
    // Without compression the seventh day, Saturday 8 March, has a column of its own and closes
    // the row at the right edge.
    EXPECT_EQ(rects[6].right, apps.right);

    // Compressed from a Saturday: the rows open on a split cell and the week
    // bar measures the third day; full height keeps the caption row.
    rects = Month::DayRects(apps, Dt(2025, 3, 1), 14, TRUE);
    dump << "compressed from Saturday, two weeks\n" << DumpDays(Dt(2025, 3, 1), rects);
    bar = Month::WeekBarRects(rects, apps, TRUE, kMonthRow, kMonthCaption, TRUE);
    for (const CRect& r : bar)
        dump << "bar full height " << MonthRectText(r) << '\n';
    // Indices 0 and 1 are the halves of the split weekend cell, so neither has the height of the
    // row. Index 2, Monday 3 March, does, and the bar reaches one pixel past it at the top and at
    // the bottom.
    EXPECT_EQ(bar[0].top, rects[2].top - 1);
    EXPECT_EQ(bar[0].bottom, rects[2].bottom + 1);
    MonthCompareText("month_cells", dump.str());

    // A client smaller than the grid, and nothing to show: no crash, no cells.
    EXPECT_EQ(Month::DayRects(CRect(0, 0, -17, 0), Dt(2025, 3, 3), 42, TRUE).size(), 42u);
    // No days give no cells, and no cells give no week bar, so both functions have to cope with
    // empty input without reading a first element.
    EXPECT_TRUE(Month::DayRects(apps, Dt(2025, 3, 3), 0, TRUE).empty());
    EXPECT_TRUE(Month::WeekBarRects({}, apps, TRUE, kMonthRow, kMonthCaption, FALSE).empty());
}

// Checks which line an item gets within a day, when that line is kept from day to day, and where
// the item's bar is broken into pieces.
TEST(VizoPlannerMonthLayout, LongItemsKeepTheirLineThroughTheRow)
{
    // Monday first, compressed: 3 March 2025 .. 6 April, 100 x 100 cells.
    const CRect apps(0, 0, 600, 500);
    const COleDateTime start = Dt(2025, 3, 3);
    const auto rects = Month::DayRects(apps, start, 35, TRUE);
    // Start and end are the same date, yet as an all-day item it covers that whole day. Its start
    // at midnight comes before the 10:00 of wedSun, so it is placed ahead of it.
    CVizoAppointment wedOnly(Dt(2025, 3, 5), Dt(2025, 3, 5), L"E");
    wedOnly.SetAllDay(TRUE);
    CVizoAppointment wedSun(Dt(2025, 3, 5, 10), Dt(2025, 3, 9, 12), L"A");
    CVizoAppointment sunShort(Dt(2025, 3, 9, 8), Dt(2025, 3, 9, 9), L"C");
    // Runs from Friday of the second row to Tuesday of the third, so it has to cross a row end.
    CVizoAppointment nextRow(Dt(2025, 3, 14), Dt(2025, 3, 18), L"F");
    nextRow.SetAllDay(TRUE);
    CVizoAppointment night(Dt(2025, 3, 19, 22), Dt(2025, 3, 20, 2), L"N"); // long here though not multi-day
    std::vector<CVizoAppointment*> query{&sunShort, &wedSun, &wedOnly, &nextRow, &night};
    std::vector<std::pair<COleDateTime, CRect>> areas;
    Month::Place({}, query, start, rects, MonthParams(),
                 [&](const COleDateTime& d, const CRect& area) { areas.emplace_back(d, area); });
    // The callback runs once for each of the 35 shown days, also for those that hold no item.
    ASSERT_EQ(areas.size(), 35u);

    // GetRectDraw with a date gives the rectangle of the piece covering that day, so one
    // appointment can be asked for several places.
    const CRect wed = wedSun.GetRectDraw(Dt(2025, 3, 5));
    const CRect areaWed = Month::DayArea(rects[2], kMonthCaption);
    EXPECT_EQ(wedOnly.GetRectDraw(Dt(2025, 3, 5)).top, areaWed.top); // earlier start: line 0
    EXPECT_EQ(wed.top, areaWed.top + kMonthStep);                         // line 1
    EXPECT_EQ(wedSun.GetRectDraw(Dt(2025, 3, 8)).top, wed.top);       // Saturday keeps it
    const CRect areaSun = Month::DayArea(rects[6], kMonthCaption);
    EXPECT_EQ(wedSun.GetRectDraw(Dt(2025, 3, 9)).top, areaSun.top);   // Sunday: lowest free
    // wedSun goes first on Sunday as well, although sunShort stands before it in the query and
    // starts early that morning.
    EXPECT_EQ(sunShort.GetRectDraw(Dt(2025, 3, 9)).top, areaSun.top + kMonthStep);
    // Wednesday to Friday join; the cut Saturday and the Sunday are pieces of their own.
    ASSERT_EQ(wedSun.GetDSDraw().GetCount(), 3);
    // The three pieces are 5 to 7 March, 8 March and 9 March. Saturday and Sunday are half cells
    // one above the other, so one rectangle could not cover them together with Friday.
    EXPECT_EQ(wedSun.GetDSDraw().GetInterval(0).m_dtFinish, Dt(2025, 3, 7));
    // The next row places afresh on its first day.
    EXPECT_EQ(nextRow.GetRectDraw(Dt(2025, 3, 17)).top, Month::DayArea(rects[14], kMonthCaption).top);
    EXPECT_EQ(night.GetDSDraw().GetCount(), 1); // one bar over its two days

    std::string dump;
    // The first element alone spells out std::pair; the list's element type is deduced from it,
    // and the bare braces after it are converted to that type.
    for (auto [name, app] : {std::pair{"E", &wedOnly}, {"A", &wedSun}, {"C", &sunShort}, {"F", &nextRow}, {"N", &night}})
        dump += DumpPieces(name, *app);
    MonthCompareText("month_placement", dump);
}

// In list mode the dragged items come first and the query follows in its given order, with no
// lines reserved for long items.
TEST(VizoPlannerMonthLayout, WeekListsEachDayInOrderAndDragFirst)
{
    const CRect apps(0, 0, 400, 300);
    // Index 1 is Tuesday 4 March, the day on which all three items meet.
    const auto rects = Week::DayRects(apps, 1);
    CVizoAppointment longOne(Dt(2025, 3, 3), Dt(2025, 3, 4), L"L");
    longOne.SetAllDay(TRUE);
    CVizoAppointment early(Dt(2025, 3, 4, 8), Dt(2025, 3, 4, 9), L"S");
    CVizoAppointment dragged(Dt(2025, 3, 4, 12), Dt(2025, 3, 4, 13), L"D");
    Month::PlaceParams p = MonthParams();
    p.bListOnly = TRUE;
    // The first list holds the dragged items. The one here starts at 12:00, later than early at
    // 8:00, so its place at the top comes from the list it is in and not from its time.
    Month::Place({&dragged}, {&early, &longOne}, Dt(2025, 3, 3), rects, p);
    const int top = Month::DayArea(rects[1], kMonthCaption).top;
    EXPECT_EQ(dragged.GetRectDraw(Dt(2025, 3, 4)).top, top);
    EXPECT_EQ(early.GetRectDraw(Dt(2025, 3, 4)).top, top + kMonthStep);
    EXPECT_EQ(longOne.GetRectDraw(Dt(2025, 3, 4)).top, top + 2 * kMonthStep); // no precedence
}

// Guards the cost of placement and its result under load: the time must not grow with the length
// of an item, and no item may lose its line however many share the day.
TEST(VizoPlannerMonthLayout, ExtremeDataStaysBounded)
{
    // 10,000 items on one day and an all-day item from year 100 to 9999:
    // placement walks only the shown days and finds free lines without
    // rescanning.
    const CRect apps(0, 0, 600, 500);
    const COleDateTime start = Dt(2025, 3, 3);
    const auto rects = Month::DayRects(apps, start, 42, TRUE);
    std::vector<std::unique_ptr<CVizoAppointment>> keep;
    std::vector<CVizoAppointment*> query;
    for (int i = 0; i < 10000; i++) {
        keep.push_back(std::make_unique<CVizoAppointment>(Dt(2025, 3, 12, 9), Dt(2025, 3, 12, 10), L"x"));
        // The raw pointers stay valid while keep grows, because a growing vector moves the
        // unique_ptr objects and not the appointments they own.
        query.push_back(keep.back().get());
    }
    CVizoAppointment ages(Dt(100, 1, 1), Dt(9999, 12, 31), L"ages");
    ages.SetAllDay(TRUE);
    query.push_back(&ages);
    // Nothing but Place lies between the two clock readings, so building the 10,000 appointments
    // does not count towards the limit.
    const auto t0 = std::chrono::steady_clock::now();
    Month::Place({}, query, start, rects, MonthParams());
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
    EXPECT_LT(ms.count(), 2000);
    // Index 9 is 12 March, the day that holds all the short items.
    const int top = Month::DayArea(rects[9], kMonthCaption).top;
    EXPECT_EQ(ages.GetRectDraw(Dt(2025, 3, 12)).top, top);
    EXPECT_EQ(query[9999]->GetRectDraw(Dt(2025, 3, 12)).top, top + 10000 * kMonthStep);
    // The item began long before the first shown day and ends long after the last, so each of the
    // 42 days must have a part of it.
    for (int i = 0; i < 42; i++)
        EXPECT_FALSE(ages.GetRectDraw(start + COleDateTimeSpan(i)).IsRectEmpty()) << i;
}

// The month name appears on the first shown cell and on the first of a month, and the year on 1
// January. When a text is too wide, shorter forms are tried down to the bare day number.
TEST(VizoPlannerMonthLayout, DayCaptions)
{
    // 7 pixels a character.
    const Month::Measure measure = [](const CString& s) { return s.GetLength() * 7; };
    // With 7 pixels a character, "January 1 2026" needs 98 pixels and "Jan 1 26" needs 56, so a
    // width of 60 takes the second. "1 Sep" needs 35: it fits in 50 but not in 20, where the day
    // alone remains. In short form "1 Jan 26" (56) gives way at 40 to "1 Jan" (35), and at 30 to
    // "1".
    const struct {
        const char* locale;
        COleDateTime date;
        BOOL bFirst, bShort, bDayFirst;
        int width;
        const wchar_t* text;
    } cases[] = {
        {"en_US.UTF-8", Dt(2025, 2, 24), TRUE, FALSE, FALSE, 200, L"February 24"},
        {"en_US.UTF-8", Dt(2025, 3, 1), FALSE, FALSE, TRUE, 200, L"1 March"},
        {"en_US.UTF-8", Dt(2025, 3, 5), FALSE, FALSE, TRUE, 200, L"5"},
        {"en_US.UTF-8", Dt(2026, 1, 1), FALSE, FALSE, FALSE, 200, L"January 1 2026"},
        {"en_US.UTF-8", Dt(2026, 1, 1), FALSE, FALSE, FALSE, 60, L"Jan 1 26"},
        {"en_US.UTF-8", Dt(2025, 9, 1), FALSE, FALSE, TRUE, 50, L"1 Sep"},
        {"en_US.UTF-8", Dt(2025, 9, 1), FALSE, FALSE, TRUE, 20, L"1"},
        {"en_US.UTF-8", Dt(2025, 9, 1), FALSE, TRUE, TRUE, 200, L"1 Sep"},
        {"en_US.UTF-8", Dt(2026, 1, 1), FALSE, TRUE, TRUE, 200, L"1 Jan 26"},
        {"en_US.UTF-8", Dt(2026, 1, 1), FALSE, TRUE, TRUE, 40, L"1 Jan"},
        {"en_US.UTF-8", Dt(2026, 1, 1), FALSE, TRUE, TRUE, 30, L"1"},
        {"de_DE.UTF-8", Dt(2025, 3, 1), FALSE, FALSE, TRUE, 200, L"1 März"},
    };
    for (const auto& c : cases) {
        // The locale object lives for one pass of the loop, so the month names of one case do not
        // carry over into the next.
        CPlannerLocale locale(c.locale);
        EXPECT_EQ(CString(c.text), Month::DayCaptionText(c.date, c.bFirst, c.bShort, c.bDayFirst, c.width, measure,
                                                          LOCALE_USER_DEFAULT))
            << MonthDateText(c.date) << " width " << c.width;
    }
    // A date with invalid status gives an empty text, even as the first cell, where a month name
    // would otherwise be due.
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_TRUE(Month::DayCaptionText(invalid, TRUE, FALSE, TRUE, 100, measure, LOCALE_USER_DEFAULT).IsEmpty());
}

// Covers the week bar's range text, the choice between names and numbers, the week number and the
// choice of style.
TEST(VizoPlannerMonthLayout, WeekBarCaptions)
{
    CPlannerLocale locale("en_US.UTF-8");
    // A range within one month names the month once, after the days or before them according to
    // bDayFirst. A range across two months names both. The numeric form follows the same rule with
    // the given separator, so 3 to 9 March becomes "3 - 9.3".
    const struct {
        COleDateTime first, last;
        BOOL bDayFirst, bNumeric;
        const wchar_t* text;
    } ranges[] = {
        {Dt(2025, 3, 3), Dt(2025, 3, 9), TRUE, FALSE, L"3 - 9 Mar"},
        {Dt(2025, 2, 28), Dt(2025, 3, 6), TRUE, FALSE, L"28 Feb - 6 Mar"},
        {Dt(2025, 3, 3), Dt(2025, 3, 9), FALSE, FALSE, L"Mar 3 - 9"},
        {Dt(2025, 2, 28), Dt(2025, 3, 6), FALSE, FALSE, L"Feb 28 - Mar 6"},
        {Dt(2025, 3, 3), Dt(2025, 3, 9), TRUE, TRUE, L"3 - 9.3"},
        {Dt(2025, 2, 28), Dt(2025, 3, 6), FALSE, TRUE, L"2.28 - 3.6"},
    };
    for (const auto& c : ranges)
        EXPECT_EQ(CString(c.text), Month::WeekRangeText(c.first, c.last, c.bDayFirst, c.bNumeric, L".", LOCALE_USER_DEFAULT));
    // The first value times 1.5 must be strictly greater than the second: 150 against 150 is
    // false. In the next check 151.5 against 151 is true, which would be lost if the product were
    // cut to a whole number.
    EXPECT_FALSE(Month::IsWeekRangeNumeric(100, 150));
    EXPECT_TRUE(Month::IsWeekRangeNumeric(101, 151)); // 151.5 is taller

    // 1 January 2015 was a Thursday.
    const struct {
        // Week 1 is the one that contains 1 January, so 29 December 2014 already has number 1 and
        // 5 January has 2. First days count from Sunday = 0 here: the Sunday weeks of 2016 start
        // with the one of 27 December 2015, and 52 weeks later 25 December 2016 has number 53.
        COleDateTime first;
        int nFirstDay;
        int number;
    } numbers[] = {
        {Dt(2015, 1, 5), 1, 2},   {Dt(2014, 12, 29), 1, 1}, {Dt(2015, 1, 12), 1, 3},
        {Dt(2015, 12, 21), 1, 52}, {Dt(2015, 1, 4), 0, 2},  {Dt(2016, 12, 25), 0, 53},
    };
    for (const auto& c : numbers)
        EXPECT_EQ(Month::WeekNumber(c.first, c.first + COleDateTimeSpan(6.0), c.nFirstDay), c.number)
            << MonthDateText(c.first);

    // Each row is the view's first value, the second value and the result. A first value of 0
    // passes the choice to the second, which is limited to 1 to 3 (9 gives 3, -4 gives 1);
    // otherwise the first value wins.
    const int styles[][3] = {{0, 1, 1}, {0, 2, 2}, {0, 9, 3}, {0, -4, 1}, {2, 1, 2}, {3, 2, 3}};
    for (const auto& s : styles)
        EXPECT_EQ(Month::EffectiveWeekBarStyle(s[0], s[1]), s[2]);
}

// The week is laid out in two columns of three rows, filled downwards, with Saturday and Sunday
// sharing one cell wherever they fall.
TEST(VizoPlannerWeekLayout, CellsSplitAndArrows)
{
    const CRect apps(10, 10, 411, 311); // 401 x 301: cw 200, rh 100
    struct {
        // First days count from Sunday = 0 here, unlike the month grid's start date. The split
        // index is the position of Saturday: starting on Wednesday (3) it is 3, starting on
        // Saturday (6) it is 0. A Sunday start gives 5 like Monday, because the week then begins
        // on Monday.
        int nFirstDay;
        int split;
    } cases[] = {{1, 5}, {0, 5}, {6, 0}, {3, 3}};
    for (const auto& c : cases) {
        const auto rects = Week::DayRects(apps, c.nFirstDay);
        ASSERT_EQ(rects.size(), 7u);
        EXPECT_EQ(Week::SplitCell(c.nFirstDay), c.split);
        // The split cell's two days share its column, one above the other.
        const CRect& sat = rects[static_cast<size_t>(c.split)];
        const CRect& sun = rects[static_cast<size_t>(c.split) + 1];
        EXPECT_EQ(sat.left, sun.left) << c.nFirstDay;
        EXPECT_EQ(sun.top, sat.bottom + 1) << c.nFirstDay;
    }
    const auto rects = Week::DayRects(apps, 1);
    EXPECT_EQ(rects[0], CRect(10, 10, 210, 110));
    EXPECT_EQ(rects[1], CRect(10, 111, 210, 211));
    // The third row takes what is left after two rows of 100 and two gaps, so it is 99 high and
    // ends on the client's bottom edge. Saturday and Sunday divide that same row into 212 to 261
    // and 262 to 311.
    EXPECT_EQ(rects[2], CRect(10, 212, 210, 311));
    EXPECT_EQ(rects[3], CRect(211, 10, 411, 110));
    EXPECT_EQ(rects[5], CRect(211, 212, 411, 261)); // Saturday above
    EXPECT_EQ(rects[6], CRect(211, 262, 411, 311)); // Sunday below
    const auto satFirst = Week::DayRects(apps, 6);
    EXPECT_EQ(satFirst[0], CRect(10, 10, 210, 60));

    // Week from serial 100 (days 100..106).
    const long s = 100;
    // The columns are: day, direction (1 is right), expected day. A step across is three days;
    // when it leaves the week, one more day keeps the row, since a week has seven days in six
    // cells. From 105, 108 lies outside and becomes 109, the third cell of the next week. 103 + 3
    // = 106 is still inside and needs no extra day.
    const long arrows[][3] = {
        {s, 0, s - 4},         // left from the first day: three back, one more
        {s + 5, 1, s + 9},     // right from Saturday: the next week's third day
        {s + 6, 1, s + 9},     // the last day leaves from the day before
        {s + 1, 1, s + 4},     {s + 4, 0, s + 1}, {s + 3, 1, s + 6}, // s + 6 stays
    };
    for (const auto& a : arrows)
        EXPECT_EQ(Week::ArrowAcross(a[0], s, a[1] != 0), a[2]) << a[0] - s << ' ' << a[1];
    // 9 March 2025 is a Sunday. With first day 0 it still belongs to the week from Monday 3 March,
    // which keeps the weekend together in the split cell.
    EXPECT_EQ(MonthDateText(Week::GetWeekStart(Dt(2025, 3, 9), 0)), "2025-03-03");
    EXPECT_EQ(MonthDateText(Week::GetWeekStart(Dt(2025, 3, 9), 6)), "2025-03-08");
}
