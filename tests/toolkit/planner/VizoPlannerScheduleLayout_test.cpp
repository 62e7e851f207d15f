// The schedule's geometry without a window: the time scale, bands, scroll
// ranges, point conversions, and the bars with their stacking.
#include "PlannerTestSupport.h"

#include "VizoPlannerScheduleLayout.h"

#include "WinMessages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

namespace schedule_layout_test {
namespace {

using Layout = CVizoPlannerScheduleLayout;

// Height of one appointment row in pixels. The expected numbers below are multiples or fractions
// of it: half a row is 10, four rows are 80, the tall time bar is 60, so changing it means working
// them out again.
constexpr int kRow = 20;

// Rectangles are compared as text so that a failed check prints the four edges at once, and so
// that several bars can be checked as one dump.
std::string RectText(const CRect& r)
{
    std::ostringstream s;
    s << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
    return s.str();
}

// N resources with ids 1..N over the day columns of a layout.
std::vector<Layout::Resource> MakeResources(int n, const std::vector<CRect>& columns, int nRow = kRow)
{
    std::vector<Layout::Resource> res(static_cast<size_t>(n));
    for (int j = 0; j < n; j++)
        res[static_cast<size_t>(j)].nID = static_cast<UINT>(j + 1);
    // Each pass appends one band per resource, so bands[k] of a resource belongs to day column k.
    // The columns must therefore come in day order.
    for (const CRect& col : columns) {
        const auto bands = Layout::Bands(col, n, nRow);
        for (int j = 0; j < n; j++)
            res[static_cast<size_t>(j)].bands.push_back(bands[static_cast<size_t>(j)]);
    }
    return res;
}

// Holds the appointments and the pointer list that Layout::Place reads. The objects live behind
// unique_ptr, so the raw pointers in list stay valid while keep grows; an Apps must outlive the
// use of its list. A bar's nIndex is a position in list, that is, the order of the Add calls.
struct Apps {
    std::vector<std::unique_ptr<CVizoAppointment>> keep;
    std::vector<const CVizoAppointment*> list;
    // Returns a pointer that keep still owns. The default resource 1 matches the first id
    // MakeResources gives out.
    CVizoAppointment* Add(const COleDateTime& s, const COleDateTime& f, UINT nResource = 1, BOOL bAllDay = FALSE)
    {
        keep.push_back(std::make_unique<CVizoAppointment>(s, f, L"x"));
        keep.back()->SetResourceID(nResource);
        if (bAllDay)
            keep.back()->SetAllDay(TRUE);
        list.push_back(keep.back().get());
        return keep.back().get();
    }
};

} // namespace

TEST(VizoPlannerScheduleLayout, StripsAndSlotWidth)
{
    // A client 700 wide, column 100, scroll bar 17, hours 8-17 at 30 minutes, one day.
    const CRect client(0, 0, 700, 400);
    const CRect column = Layout::ResourceColumn(client, 3);
    EXPECT_EQ(RectText(column), "(0,0,100,400)");
    EXPECT_TRUE(Layout::ResourceColumn(client, 0).IsRectEmpty());

    // The values are days, minutes per slot, first hour, last hour and slot width. The last hour
    // counts in full: 8 to 17 is ten hours, so 20 slots of 30 minutes. The width stays 0 until
    // SlotWidth has worked it out from the other four.
    Layout::Scale sc{1, 30, 8, 17, 0};
    EXPECT_EQ(sc.SlotsPerDay(), 20);
    const int T = Layout::TimeBarHeight(kRow, TRUE);
    EXPECT_EQ(T, 60);
    EXPECT_EQ(Layout::TimeBarHeight(kRow, FALSE), 30);
    // (600 - 17) / 20 = 29, raised to the time bar's 60; the day is 1200 wide.
    sc.nSlotWidth = Layout::SlotWidth(600, 17, sc, kRow, T, FALSE);
    EXPECT_EQ(sc.nSlotWidth, 60);
    EXPECT_EQ(sc.DayWidth(), 1200);
    // Day slots: half a row is the least.
    EXPECT_EQ(Layout::SlotWidth(600, 17, Layout::Scale{14, 60, 0, 23, 0}, kRow, T, TRUE), 10);
    // Here the division wins over the minimum: 583 / 24 gives 24, more than half a row. With 14
    // days there are 336 slots, 583 / 336 gives 1, and the minimum of 10 applies.
    EXPECT_EQ(Layout::SlotWidth(600, 17, Layout::Scale{1, 60, 0, 23, 0}, kRow, T, TRUE), 24);

    // The additions are independent and add up on top of one row of 20: 0x00200000 adds 5,
    // 0x00800000 adds 20, and 0x04000000, tried here together with 0x00800000, adds 5 more. So
    // 0x04A00000 gives 20 + 5 + 20 + 5 = 50.
    struct {
        DWORD flags;
        int height;
    } headers[] = {{0, 20}, {0x00200000, 25}, {0x00800000, 40}, {0x00A00000, 45}, {0x04A00000, 50}, {0x04800000, 45}};
    for (const auto& h : headers)
        EXPECT_EQ(Layout::HeaderHeight(kRow, h.flags), h.height) << std::hex << h.flags;
}

TEST(VizoPlannerScheduleLayout, BandsFillTheColumnOrKeepFourRows)
{
    const CRect column(100, 80, 1300, 380); // 300 high
    const auto three = Layout::Bands(column, 3, kRow);
    ASSERT_EQ(three.size(), 3u);
    for (const CRect& b : three)
        EXPECT_EQ(b.Height(), 100);
    // The last band ends exactly on the column's bottom, which leaves nothing to scroll, hence the
    // zero range in the next check.
    EXPECT_EQ(three.back().bottom, column.bottom);
    EXPECT_EQ(Layout::VertScrollBands(three.back().bottom, column, 0).nTotal, 0);

    // 300 / 7 = 42.86 -> 43, the last takes 42.
    const auto seven = Layout::Bands(CRect(0, 0, 10, 300), 7, 10);
    // With rows of 10 the four-row minimum is 40, below 43, so the bands still fill the column.
    // The last band absorbs the rounding: six bands take 258 of the 300 pixels and leave 42.
    EXPECT_EQ(seven[0].Height(), 43);
    EXPECT_EQ(seven[6].Height(), 300 - 6 * 43);

    // Ten: 30 / 20 < 4 rows, so 80 each down to top + 800, scrolled.
    const auto ten = Layout::Bands(column, 10, kRow);
    for (const CRect& b : ten)
        EXPECT_EQ(b.Height(), 80);
    EXPECT_EQ(ten.back().bottom, column.top + 800);
    // The requested position 10000 is deliberately too large. The content is 800 high and the page
    // 300, so the position is held at 800 - 300 = 500; nTotal is the last pixel's index, 799, not
    // the height.
    const auto v = Layout::VertScrollBands(ten.back().bottom, column, 10000);
    EXPECT_EQ(v.nTotal, 799);
    EXPECT_EQ(v.nPage, 300);
    EXPECT_EQ(v.nPos, 500);
}

TEST(VizoPlannerScheduleLayout, ScrollRangesAndSteps)
{
    // The area is 583 wide and 300 high; these are the page sizes expected below.
    const CRect apps(100, 80, 683, 380);
    auto h = Layout::HorzScroll(1200, apps, 5000);
    EXPECT_EQ(h.nTotal, 1199);
    EXPECT_EQ(h.nPage, 583);
    EXPECT_EQ(h.nPos, 1200 - 583);
    h = Layout::HorzScroll(584, apps, 10);
    EXPECT_EQ(h.nTotal + h.nPage + h.nPos, 0); // fits: no bar

    // One resource: the stacked bars' extent in whole rows.
    const auto v = Layout::VertScrollBars({CRect(0, 81, 10, 100), CRect(5, 5, 5, 5), CRect(0, 381, 10, 400)}, kRow,
                                          apps, 0);
    // The bars reach from the area's top at 80 down to 400, which is 16 rows of 20 or 320 pixels,
    // and the range ends at 319. The empty rectangle in the list does not change the result.
    EXPECT_EQ(v.nTotal, 319);
    EXPECT_EQ(v.nPage, 300);
    EXPECT_EQ(Layout::VertScrollBars({}, kRow, apps, 0).nTotal, 0);

    // Position 120, total 1199, page 583, so the furthest position is 1199 - 583 + 1 = 617. Line
    // steps move by the 60 passed in below; a page from 120 overshoots either end and is held at 0
    // or 617. While tracking, 75 snaps to the slot edge at 60, but 617 is kept although it is no
    // multiple of 60, so the end stays reachable. The final thumb position is not snapped, just
    // held in range.
    const Layout::ScrollRange range{120, 1199, 583};
    struct {
        UINT code;
        int track;
        BOOL bTrack;
        int expect;
    } cases[] = {
        {SB_LINEDOWN, 0, FALSE, 180},      {SB_LINEUP, 0, FALSE, 60},        {SB_PAGEDOWN, 0, FALSE, 617},
        {SB_PAGEUP, 0, FALSE, 0},          {SB_TOP, 0, FALSE, 0},            {SB_BOTTOM, 0, FALSE, 617},
        {SB_THUMBTRACK, 75, TRUE, 60},     {SB_THUMBTRACK, 617, TRUE, 617},  {SB_THUMBPOSITION, 75, FALSE, 75},
        {SB_THUMBPOSITION, -4, FALSE, 0},
    };
    for (const auto& c : cases) {
        // Starts outside the valid range, so a call that returns TRUE without setting the position
        // would be noticed.
        int pos = -1;
        EXPECT_TRUE(Layout::ScrollPosition(c.code, c.track, c.bTrack, range, 60, pos));
        EXPECT_EQ(pos, c.expect) << "code " << c.code << " track " << c.track;
    }
    // A code that is no movement returns FALSE and must leave the caller's position as it was.
    int pos = 7;
    EXPECT_FALSE(Layout::ScrollPosition(SB_ENDSCROLL, 0, FALSE, range, 60, pos));
    EXPECT_EQ(pos, 7);
}

TEST(VizoPlannerScheduleLayout, PointsDatesAndAreas)
{
    // The strips meet without gaps: header from 0 to 20, time bar from 20 to 80, appointments from
    // 80 down, captions left of 100. The last date carries 23:59:59 so that the whole second day
    // counts as shown.
    Layout::Frame f;
    f.rectResources = CRect(0, 0, 100, 400);
    f.nHeaderHeight = 20;
    f.rectTimeBar = CRect(100, 20, 683, 80);
    f.rectApps = CRect(100, 80, 683, 400);
    f.dateStart = Dt(2021, 3, 10);
    f.dateEnd = Dt(2021, 3, 11, 23, 59, 59);
    f.scale = Layout::Scale{2, 30, 8, 17, 60};
    // Day columns are in unscrolled coordinates, so the second one lies far beyond the visible
    // right edge at 683. The scroll position is applied later, from the frame.
    const auto columns = Layout::DayColumns(f.rectApps, f.scale.DayWidth(), 2);
    ASSERT_EQ(RectText(columns[1]), "(1300,80,2500,400)");

    // Slot number is (x - 100 + scroll) / 60, rounded down: x = 161 gives 61 / 60, slot 1, so
    // 8:30. In the last case 500 + 5000 = 5500 pixels is past both days; the day is held at the
    // second, while the slot comes from the remainder, 5500 - 4 * 1200 = 700, slot 11, so 13:30.
    struct {
        CPoint pt;
        int scroll;
        COleDateTime date;
    } dates[] = {
        {{50, 200}, 0, COleDateTime()},          // caption column
        {{130, 10}, 0, Dt(2021, 3, 10)},         // header: midnight
        {{130, 200}, 0, Dt(2021, 3, 10, 8)},     // first slot
        {{100 + 61, 30}, 0, Dt(2021, 3, 10, 8, 30)},
        {{110, 200}, 1200, Dt(2021, 3, 11, 8)},  // scrolled to the second day
        {{600, 200}, 5000, Dt(2021, 3, 11, 13, 30)}, // past the last day: still the last
    };
    for (const auto& d : dates) {
        f.nHorzScrollPos = d.scroll;
        EXPECT_EQ(Layout::DateFromPoint(d.pt, f), d.date) << d.pt.x << "," << d.pt.y;
    }
    f.nHorzScrollPos = 60;
    // The rectangle starts at the exact time and is not aligned to a slot: 9:45 is 105 minutes
    // after 8:00, or 210 pixels, so 100 + 210 - 60 of scroll = 250, and it is one slot of 60 wide.
    EXPECT_EQ(RectText(Layout::SlotRect(Dt(2021, 3, 10, 9, 45), f, columns)), "(250,80,310,400)");
    // The last view hour 17 ends at 18:00, so 18:00 itself is already outside and gives an empty
    // rectangle, as does a day after the range.
    EXPECT_TRUE(Layout::SlotRect(Dt(2021, 3, 10, 18), f, columns).IsRectEmpty());
    EXPECT_TRUE(Layout::SlotRect(Dt(2021, 3, 12, 9), f, columns).IsRectEmpty());
    // The date is on the first day, whose column is present, yet the result is empty because there
    // are fewer columns than the scale's two days.
    EXPECT_TRUE(Layout::SlotRect(Dt(2021, 3, 10, 9), f, {columns[0]}).IsRectEmpty());

    // Both icons lie inside the appointment area, so they have to win over it: the points on them
    // give 9 and 10, not the area's 6.
    const std::vector<CRect> up{CRect(600, 100, 616, 116)}, down{CRect(600, 300, 616, 316)};
    // Points above y = 80 in the caption column hit nothing, although rectResources starts at 0. x
    // = 690 is past the area's right edge at 683 and gives 0 too, even though the last day column
    // runs on to 2500.
    struct {
        CPoint pt;
        int hit;
    } hits[] = {
        {{50, 200}, 5}, {{50, 70}, 0}, {{50, 10}, 0}, {{300, 50}, 1}, {{300, 10}, 3},
        {{300, 200}, 6}, {{605, 105}, 9}, {{605, 305}, 10}, {{690, 200}, 0},
    };
    for (const auto& h : hits)
        EXPECT_EQ(Layout::HitTestArea(h.pt, f, columns.back().right, up, down, TRUE), h.hit)
            << h.pt.x << "," << h.pt.y;
    // With the last argument FALSE the icon rectangles are ignored, and the same point falls
    // through to the appointment area.
    EXPECT_EQ(Layout::HitTestArea({605, 105}, f, columns.back().right, up, down, FALSE), 6);
    // A last column ending inside the area: right of it is nowhere.
    EXPECT_EQ(Layout::HitTestArea({400, 200}, f, 350, up, down, TRUE), 0);
}

TEST(VizoPlannerScheduleLayout, BarsSpanTheirTimesAcrossDays)
{
    // Two days 0-23 at 30 minutes, 60-pixel slots: 2880 a day.
    Layout::PlaceParams p;
    p.dateStart = Dt(2021, 3, 10);
    p.dateEnd = Dt(2021, 3, 11, 23, 59, 59);
    p.scale = Layout::Scale{2, 30, 0, 23, 60};
    p.nRowHeight = kRow;
    const auto columns = Layout::DayColumns(CRect(0, 100, 500, 400), p.scale.DayWidth(), 2);
    const auto res = MakeResources(1, columns);

    Apps a;
    a.Add(Dt(2021, 3, 10, 22), Dt(2021, 3, 11, 2));       // one bar over midnight
    a.Add(Dt(2021, 3, 11, 10), Dt(2021, 3, 11, 10, 1));   // 2 pixels, under W0: + 3
    a.Add(Dt(2021, 3, 9, 20), Dt(2021, 3, 10, 1));        // begins before the first day
    a.Add(Dt(2021, 3, 11), Dt(2021, 3, 11), 1, TRUE);     // all day: to 23:59
    a.Add(Dt(2021, 3, 1), Dt(2021, 3, 2));                // before the range: no bar
    a.Add(Dt(2021, 3, 10, 22), Dt(2021, 3, 11));          // ends at midnight: one day
    // At 2 pixels a minute, 22:00 is 2640 and 2:00 on the next day is 2880 + 240 = 3120. The
    // all-day bar ends at 2880 + 1439 * 2 = 5758. Bars 3 and 5 both overlap bar 0 and go to the
    // second row; they share it because they merely touch at 2880. Index 4 is absent, so nIndex
    // need not equal the position in the result.
    const auto bars = Layout::Place(a.list, res, p);
    std::ostringstream dump;
    for (const auto& b : bars)
        dump << b.nIndex << " " << RectText(b.rect) << "\n";
    EXPECT_EQ(dump.str(), "0 (2640,101,3120,120)\n"
                          "1 (4080,101,4085,120)\n"
                          "2 (0,101,120,120)\n"
                          "3 (2880,121,5758,140)\n"
                          "5 (2640,121,2880,140)\n");

    // Wholly before the first view hour: a bar with no width.
    p.scale = Layout::Scale{2, 30, 8, 17, 60};
    const auto viewCols = Layout::DayColumns(CRect(0, 100, 500, 400), p.scale.DayWidth(), 2);
    Apps early;
    early.Add(Dt(2021, 3, 10, 5), Dt(2021, 3, 10, 6));
    const auto none = Layout::Place(early.list, MakeResources(1, viewCols), p);
    // Unlike an appointment outside the date range, which yields no entry, one outside the view
    // hours stays in the result and shows only by its width of zero or less.
    ASSERT_EQ(none.size(), 1u);
    EXPECT_LE(none[0].rect.Width(), 0);
}

TEST(VizoPlannerScheduleLayout, StackingTakesTheFirstFreeRowInOrder)
{
    Layout::PlaceParams p;
    p.dateStart = Dt(2021, 3, 10);
    p.dateEnd = Dt(2021, 3, 10, 23, 59, 59);
    p.scale = Layout::Scale{1, 60, 0, 23, 10};
    p.nRowHeight = kRow;
    p.nAppsLeft = 0;
    const auto columns = Layout::DayColumns(CRect(0, 0, 240, 400), p.scale.DayWidth(), 1);

    Apps a;
    a.Add(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 17));  // row 1
    a.Add(Dt(2021, 3, 10, 10), Dt(2021, 3, 10, 12)); // row 2
    a.Add(Dt(2021, 3, 10, 11), Dt(2021, 3, 10, 13)); // row 3
    a.Add(Dt(2021, 3, 10, 14), Dt(2021, 3, 10, 15)); // meets only the first: row 2
    a.Add(Dt(2021, 3, 10, 18), Dt(2021, 3, 10, 19)); // free: row 1
    a.Add(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), 2); // another resource's band
    const auto bars = Layout::Place(a.list, MakeResources(2, columns), p);
    ASSERT_EQ(bars.size(), 6u);
    // Rows count from 0 here, while the notes on the appointments above count from 1. Each bar
    // starts one pixel below its row's top, hence the 1 in the expected value.
    const int rows[] = {0, 1, 2, 1, 0};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(bars[static_cast<size_t>(i)].rect.top, 1 + rows[i] * kRow) << i;
    // Two resources split the 400 pixels, so the second band starts at 200. Its stacking is
    // separate: the bar takes that band's first row although 9-17 in the other band overlaps it in
    // time. nResource is the index, 1, not the id, 2.
    EXPECT_EQ(bars[5].rect.top, 201);
    EXPECT_EQ(bars[5].nResource, 1u);

    // Out of start order (a list not yet sorted again) still finds the first free row.
    Apps b;
    b.Add(Dt(2021, 3, 10, 12), Dt(2021, 3, 10, 14));
    b.Add(Dt(2021, 3, 10, 8), Dt(2021, 3, 10, 13));
    b.Add(Dt(2021, 3, 10, 8), Dt(2021, 3, 10, 10));
    const auto unordered = Layout::Place(b.list, MakeResources(1, columns), p);
    // 12-14 takes the first row, 8-13 overlaps it and takes the second. 8-10 overlaps only 8-13,
    // so it goes back to the first row, beside a bar placed earlier but starting later.
    EXPECT_EQ(unordered[0].rect.top, 1);
    EXPECT_EQ(unordered[1].rect.top, 21);
    EXPECT_EQ(unordered[2].rect.top, 1);

    // Without resources every appointment shares the default band, whatever its id.
    p.bDefaultResource = TRUE;
    Layout::Resource def;
    def.bands = columns;
    const auto shared = Layout::Place(a.list, {def}, p);
    EXPECT_EQ(shared.size(), 6u);
    EXPECT_EQ(shared[5].rect.top, 1 + kRow); // beside 10-12 in the second row
}

TEST(VizoPlannerScheduleLayout, ExtremeListsStayFast)
{
    // 10,000 on one day stack into 10,000 rows; a bar from year 100 to 9999
    // walks only the shown days.
    Layout::PlaceParams p;
    p.dateStart = Dt(2021, 3, 10);
    p.dateEnd = Dt(2021, 3, 23, 23, 59, 59);
    p.scale = Layout::Scale{14, 30, 0, 23, 60};
    p.nRowHeight = kRow;
    const auto columns = Layout::DayColumns(CRect(0, 0, 1900, 1000), p.scale.DayWidth(), 14);
    Apps a;
    // Clipped to the shown range, this bar spans 14 days of 48 slots at 60 pixels, 40320 in total.
    // It holds the first row on each day, so the 10,000 others start in the second and the last
    // one's top is 1 + 10000 * 20.
    a.Add(Dt(100, 1, 1), Dt(9999, 12, 31), 1, TRUE);
    for (int i = 0; i < 10000; i++)
        a.Add(Dt(2021, 3, 12, 9), Dt(2021, 3, 12, 10));
    const auto t0 = std::chrono::steady_clock::now();
    const auto bars = Layout::Place(a.list, MakeResources(1, columns), p);
    // The measured time also includes MakeResources, which runs as an argument of the call.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
    ASSERT_EQ(bars.size(), 10001u);
    EXPECT_EQ(RectText(bars[0].rect), "(0,1,40320,20)");
    EXPECT_EQ(bars.back().rect.top, 1 + 10000 * kRow);
    EXPECT_LT(ms.count(), 2000);
}

TEST(VizoPlannerScheduleLayout, VisibilityAndIcons)
{
    // The band ends at 180, well above the area's bottom at 400, so the cases show that a bar is
    // judged by its own band and not just by the whole area.
    const CRect area(100, 80, 700, 400), band(100, 80, 700, 180);
    // With bFull TRUE the bar must lie entirely in the band; otherwise a part is enough, such as
    // the 9 pixels of 171 to 190. Kind 1 means hidden above, 2 hidden below, 0 no icon.
    struct {
        CRect bar;
        BOOL bFull;
        BOOL visible;
        BYTE kind;
    } cases[] = {
        {CRect(150, 81, 300, 100), TRUE, TRUE, 0},
        {CRect(150, 161, 300, 180), TRUE, TRUE, 2}, // (a visible bar is never asked)
        {CRect(150, 181, 300, 200), TRUE, FALSE, 2}, // stacked below the band
        {CRect(150, 171, 300, 190), TRUE, FALSE, 2}, // partly below
        {CRect(150, 171, 300, 190), FALSE, TRUE, 0},
        {CRect(150, 41, 300, 60), FALSE, FALSE, 1},  // scrolled above
        {CRect(150, 179, 300, 198), FALSE, FALSE, 2}, // one pixel inside is not enough
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Layout::IsBarVisible(c.bar, band, area, c.bFull), c.visible) << RectText(c.bar);
        EXPECT_EQ(Layout::UpDownKind(c.bar, band, c.bFull), c.kind) << RectText(c.bar);
    }
}

TEST(VizoPlannerScheduleLayout, HourLabelsAndDurationMarks)
{
    // The default style is 24-hour. One-digit hours get a leading space to keep the width of two
    // digits, and hour 24 wraps to 0.
    Layout::LabelStyle h24;
    EXPECT_EQ(Layout::FormatHourLabel(9, TRUE, h24).strText, L" 9:00");
    EXPECT_EQ(Layout::FormatHourLabel(10, FALSE, h24).strText, L"10:00");
    EXPECT_EQ(Layout::FormatHourLabel(24, FALSE, h24).strText, L" 0:00");

    Layout::LabelStyle h12;
    h12.b24Hour = FALSE;
    h12.strAM = L"am";
    h12.strPM = L"pm";
    // In the one-part 12-hour style the designator replaces the minutes at hours 12 and 0, while
    // the other hours tested keep ":00".
    EXPECT_EQ(Layout::FormatHourLabel(11, FALSE, h12).strText, L"11:00");
    EXPECT_EQ(Layout::FormatHourLabel(12, FALSE, h12).strText, L"12 pm");
    EXPECT_EQ(Layout::FormatHourLabel(13, FALSE, h12).strText, L" 1:00");
    EXPECT_EQ(Layout::FormatHourLabel(0, FALSE, h12).strText, L"12 am");

    // Two-part labels (30-minute slots): "00" after the number, the
    // designator at 12 and at the day's first visible label.
    h12.bTwoPart = TRUE;
    struct {
        int hour;
        BOOL first;
        const wchar_t* number;
        const wchar_t* suffix;
    } parts[] = {{9, TRUE, L"9", L"am"}, {10, FALSE, L"10", L"00"}, {12, FALSE, L"12", L"pm"}, {15, FALSE, L"3", L"00"}};
    for (const auto& c : parts) {
        const auto label = Layout::FormatHourLabel(c.hour, c.first, h12);
        EXPECT_TRUE(label.bTwoPart);
        EXPECT_EQ(label.strText, c.number);
        EXPECT_EQ(label.strSuffix, c.suffix);
    }
    // Big hours drop the "00" that the same hour 10 had in the table above.
    h12.bBigHours = TRUE;
    EXPECT_EQ(Layout::FormatHourLabel(10, FALSE, h12).strSuffix, L"");

    // Row 20, time bar 60: marks from 24 to 5 pixels above its bottom.
    int top = 0, bottom = 0;
    Layout::DurationMarkSpan(CRect(0, 20, 600, 80), kRow, top, bottom);
    EXPECT_EQ(80 - top, 24);
    EXPECT_EQ(80 - bottom, 5);
}

TEST(VizoPlannerScheduleLayout, ArrowKeysStepThroughSlotsAndDays)
{
    const Layout::Scale sc{3, 30, 8, 17, 60};
    const COleDateTime first = Dt(2021, 3, 10), last = Dt(2021, 3, 12, 23, 59, 59);
    // Steps skip the hours outside the view: the last slot of a day is 17:30, and one step on from
    // it is 8:00 the next day. At either end of the range the date is returned unchanged rather
    // than leaving it.
    struct {
        COleDateTime from;
        BOOL forward;
        COleDateTime to;
    } steps[] = {
        {Dt(2021, 3, 10, 9), TRUE, Dt(2021, 3, 10, 9, 30)},
        {Dt(2021, 3, 10, 17, 30), TRUE, Dt(2021, 3, 11, 8)},   // last slot: next day's first
        {Dt(2021, 3, 11, 8), FALSE, Dt(2021, 3, 10, 17, 30)},
        {Dt(2021, 3, 12, 17, 30), TRUE, Dt(2021, 3, 12, 17, 30)}, // the very end stays
        {Dt(2021, 3, 10, 8), FALSE, Dt(2021, 3, 10, 8)},
    };
    for (const auto& s : steps)
        EXPECT_EQ(Layout::StepSlot(s.from, s.forward, sc, first, last), s.to) << static_cast<DATE>(s.from);
    // Hidden hours take no width: 11 March is one day of 20 slots after the first, and 9:30 is 3
    // slots after 8:00, so 23 * 60 = 1380 pixels.
    EXPECT_EQ(Layout::SlotOffset(Dt(2021, 3, 11, 9, 30), sc, first), (20 + 3) * 60);
}

} // namespace schedule_layout_test
