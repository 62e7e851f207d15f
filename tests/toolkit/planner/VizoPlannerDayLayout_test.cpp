// The day family's layout without a window: side-by-side columns, band rows,
// the area geometry, caption formats and the dates each view shows.
#include "PlannerTestSupport.h"

#include "VizoPlannerDayLayout.h"
#include "VizoPlannerView.h"

#include <gtest/gtest.h>

namespace {

using Layout = CVizoPlannerDayLayout;

constexpr int kRow = 20;
constexpr int kGap = 3;

// Start and end as hours and minutes, both on the same day.
struct Span {
    int h1, m1, h2, m2;
};

// One day column 100..400 from 00:00 at the top, the appointments in order on 10 March 2021.
std::vector<Layout::Placed> PlaceOneDay(const std::vector<Span>& spans, int nMinutes,
                                        std::vector<std::unique_ptr<CVizoAppointment>>& keep)
{
    // The layout gets plain pointers while the caller's vector owns the appointments, so they live
    // on after the return. The vector may grow in the loop without harm, as it moves the owning
    // pointers and not the appointments.
    std::vector<const CVizoAppointment*> apps;
    for (const Span& s : spans) {
        keep.push_back(std::make_unique<CVizoAppointment>(Dt(2021, 3, 10, s.h1, s.m1), Dt(2021, 3, 10, s.h2, s.m2), L"x"));
        apps.push_back(keep.back().get());
    }
    Layout::Params p;
    p.nMinutesPerSlot = nMinutes;
    p.nRowHeight = kRow;
    p.nGap = kGap;
    // The column is as high as its slots: 48 x 20 = 960 pixels at 30 minutes, 480 at 60.
    return Layout::Place(apps, Dt(2021, 3, 10), {CRect(100, 0, 400, 24 * 60 / nMinutes * kRow)}, p);
}

} // namespace

TEST(VizoPlannerDayLayout, OverlapsGoSideBySide)
{
    // right = 400 - 2 x gap = 394; two columns of (394 - 100) / 2 = 147.
    constexpr int L0 = 100, L1 = 247, R = 394, Cut = 247 - kGap;
    // In the first row B and C both overlap A but not each other, so they share the second column.
    // A ends at 244, a gap of 3 before it. In the second row the times do not overlap, yet both
    // fall into the 9:00 slot and must stand side by side. An appointment that shares no slot with
    // others gets the full width, as the one at 11:00 does.
    struct Case {
        const char* name;
        int nMinutes;
        std::vector<Span> spans;
        std::vector<std::pair<int, int>> lefts_rights;
    } cases[] = {
        {"A 9-12, B 9-10, C 10-11", 60, {{9, 0, 12, 0}, {9, 0, 10, 0}, {10, 0, 11, 0}}, {{L0, Cut}, {L1, R}, {L1, R}}},
        {"same 30-minute row", 30, {{9, 0, 9, 10}, {9, 20, 9, 30}}, {{L0, Cut}, {L1, R}}},
        {"B widens over the free column", 60, {{9, 0, 10, 0}, {9, 0, 9, 30}, {11, 0, 12, 0}}, {{L0, Cut}, {L1, R}, {L0, R}}},
        {"touching ends do not overlap", 60, {{9, 0, 10, 0}, {10, 0, 11, 0}}, {{L0, R}, {L0, R}}},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<CVizoAppointment>> keep;
        const auto placed = PlaceOneDay(c.spans, c.nMinutes, keep);
        for (size_t i = 0; i < c.lefts_rights.size(); i++) {
            ASSERT_EQ(placed[i].parts.size(), 1u) << c.name;
            EXPECT_EQ(placed[i].parts[0].rect.left, c.lefts_rights[i].first) << c.name << " #" << i;
            EXPECT_EQ(placed[i].parts[0].rect.right, c.lefts_rights[i].second) << c.name << " #" << i;
        }
    }
}

TEST(VizoPlannerDayLayout, RowsSnapToSlotsAndMidnightSplits)
{
    std::vector<std::unique_ptr<CVizoAppointment>> keep;
    // 9:20-9:40 at 30 minutes: from the 9:00 row to the end of the 9:30 row.
    auto placed = PlaceOneDay({{9, 20, 9, 40}, {14, 0, 14, 0}}, 30, keep);
    // At 30 minutes 9:00 is row 18, so the top is 360 - 1 = 359 and the bottom 400 - 1 = 399. Both
    // edges are drawn one pixel up, which keeps the height a multiple of the row.
    EXPECT_EQ(placed[0].parts[0].rect.top, 18 * kRow - 1);
    EXPECT_EQ(placed[0].parts[0].rect.bottom, 20 * kRow - 1);
    EXPECT_EQ(placed[1].parts[0].rect.Height(), kRow); // zero length: one slot

    // The first runs past midnight and needs a part in each column. The second ends exactly at
    // midnight and must not leave an empty part on the next day.
    CVizoAppointment night(Dt(2021, 3, 10, 22), Dt(2021, 3, 11, 2), L"n");
    CVizoAppointment toMidnight(Dt(2021, 3, 10, 22), Dt(2021, 3, 11), L"m");
    Layout::Params p;
    p.nRowHeight = kRow;
    const std::vector<CRect> cols{CRect(0, 0, 100, 480), CRect(100, 0, 200, 480)};
    placed = Layout::Place({&night, &toMidnight}, Dt(2021, 3, 10), cols, p);
    ASSERT_EQ(placed[0].parts.size(), 2u);
    EXPECT_EQ(placed[0].parts[0].rect.bottom, 24 * kRow - 1);
    EXPECT_EQ(placed[0].parts[1].nDay, 1);
    // The second part begins at the top of its column, and the shift by one pixel takes it to -1.
    EXPECT_EQ(placed[0].parts[1].rect.top, -1);
    EXPECT_EQ(placed[0].parts[1].rect.bottom, 2 * kRow - 1);
    ASSERT_EQ(placed[1].parts.size(), 1u);
    EXPECT_EQ(placed[1].parts[0].nDay, 0);
}

TEST(VizoPlannerDayLayout, LongAppointmentsTakeBandRows)
{
    CVizoAppointment a(Dt(2021, 3, 1), Dt(2021, 3, 3), L"a"); // Monday-Wednesday
    CVizoAppointment b(Dt(2021, 3, 3), Dt(2021, 3, 3), L"b");
    CVizoAppointment c(Dt(2021, 3, 4), Dt(2021, 3, 4), L"c");
    for (CVizoAppointment* p : {&a, &b, &c})
        p->SetAllDay(TRUE);
    // Two days exactly, ending at midnight: does not reach Friday.
    CVizoAppointment multi(Dt(2021, 3, 3), Dt(2021, 3, 5), L"m");
    // On Wednesday a and b meet, so two rows are needed; c on Thursday reuses the first.
    EXPECT_EQ(Layout::CountBandRows({&a, &b, &c}, Dt(2021, 3, 1), 5), 2);
    // The timed one covers Wednesday and Thursday and meets a and b on Wednesday, which makes
    // three rows.
    EXPECT_EQ(Layout::CountBandRows({&a, &b, &c, &multi}, Dt(2021, 3, 1), 5), 3);
    CVizoAppointment friday(Dt(2021, 3, 5), Dt(2021, 3, 5), L"f");
    friday.SetAllDay(TRUE);
    EXPECT_EQ(Layout::CountBandRows({&multi, &friday}, Dt(2021, 3, 1), 5), 1);
    // The band keeps one row even when nothing is in it.
    EXPECT_EQ(Layout::CountBandRows({}, Dt(2021, 3, 1), 5), 1);

    Layout::Params p;
    p.nRowHeight = kRow;
    p.nHeaderHeight = 30;
    // Five columns of 100 pixels, so Monday to Wednesday reaches from 50 to 350.
    const auto cols = Layout::ColumnRects(CRect(50, 0, 550, 480), 5);
    const auto placed = Layout::Place({&a, &b, &c}, Dt(2021, 3, 1), cols, p);
    ASSERT_EQ(placed[0].parts.size(), 1u);
    EXPECT_EQ(placed[0].parts[0].rect, CRect(50, 31, 350, 31 + kRow)); // one bar over three columns
    // Each band row takes the row height plus 2 pixels, and the first starts one pixel below the
    // header: 31 + 22 = 53.
    EXPECT_EQ(placed[1].parts[0].rect.top, 31 + kRow + 2);              // under a
    EXPECT_EQ(placed[2].parts[0].rect.top, 31);                         // Thursday is free
}

TEST(VizoPlannerDayLayout, GeometryOfTheAreas)
{
    // 24 slots of 20 and two band rows fill 20 + 44 + 480 exactly.
    auto g = Layout::AdjustGeometry(CRect(0, 0, 600, 544), kRow, 24, 2, TRUE, 0, FALSE, 5);
    EXPECT_EQ(g.nRowHeight, kRow);
    EXPECT_EQ(g.nHeaderHeight, kRow);
    EXPECT_EQ(g.nHeaderAllDayHeight, 2 * (kRow + 2));
    EXPECT_EQ(g.rectTimeBar.right, 50 + 5); // 2.5 rows at 60 minutes
    EXPECT_EQ(g.rectApps, CRect(55, 64, 600, 544));
    // Taller: rows grow, the slot area holds whole rows and the band takes the rest.
    g = Layout::AdjustGeometry(CRect(0, 0, 600, 1000), kRow, 24, 1, FALSE, 0, FALSE, 5);
    EXPECT_GT(g.nRowHeight, kRow);
    EXPECT_EQ(g.rectApps.Height(), 24 * g.nRowHeight);
    // The time bar is measured by the row height passed in, not by the grown one, and is three
    // rows wide here instead of 2.5.
    EXPECT_EQ(g.rectTimeBar.right, 3 * kRow + 5);
    // Header scrolling cuts a band taller than half the room.
    g = Layout::AdjustGeometry(CRect(0, 0, 600, 300), kRow, 24, 10, TRUE, 0, TRUE, 5);
    // Ten band rows can be scrolled from 0 to 9.
    EXPECT_EQ(g.nHeaderScrollTotal, 9);
    // 300 less the header of 20 leaves 280, and half of that holds 140 / 22 = 6 rows.
    EXPECT_EQ(g.nHeaderScrollPage, 280 / 2 / (kRow + 2));
}

TEST(VizoPlannerDayLayout, NarrowCaptionsFallBack)
{
    CPlannerLocale locale("de_DE.UTF-8");
    CVizoPlannerViewDay view;
    CStringArray formats;
    view.GetCaptionFormatStrings(formats);
    ASSERT_EQ(formats.GetSize(), 4);
    // From the widest to the narrowest, the order in which they are tried.
    const wchar_t* expected[] = {L"dddd d MMMM", L"dddd d MMM", L"ddd d MMM", L"d.M"};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(formats[i], CString(expected[i]));

    // Seven pixels a character stand in for a font, so the widths do not depend on the machine.
    auto measure = [](const CString& s) { return s.GetLength() * 7; };
    const std::vector<COleDateTime> days{Dt(2021, 3, 3)};
    for (int i = 0; i < 4; i++) {
        // The room is exactly the text plus a margin of 6 pixels, so this format just fits and the
        // longer ones before it do not.
        const int w = measure(CVizoPlannerView::FormatDate(days[0], formats[i], LOCALE_USER_DEFAULT)) + 6;
        EXPECT_EQ(Layout::ChooseCaptionFormat(formats, days, {w}, 0, measure), formats[i]);
    }
    // Nothing fits: the last one all the same.
    EXPECT_EQ(Layout::ChooseCaptionFormat(formats, days, {1}, 0, measure), CString(L"d.M"));

    CPlannerLocale us("en_US.UTF-8");
    // The array still holds the German formats and is passed again, so the call has to replace
    // them rather than add to them.
    view.GetCaptionFormatStrings(formats);
    EXPECT_EQ(formats[0], CString(L"dddd MMMM d"));
    EXPECT_EQ(formats[3], CString(L"M/d"));
}

TEST(VizoPlannerDayLayout, DatesEachViewShows)
{
    CVizoPlannerViewWorkWeek work;
    // With weeks starting on Monday, Sunday 7 March belongs to the week of 1 March. The time of
    // day is dropped, and the end is the last second of Friday.
    work.SetDate(Dt(2021, 3, 7, 15)); // a Sunday
    EXPECT_EQ(work.GetDateStart(), Dt(2021, 3, 1));
    EXPECT_EQ(work.GetDateEnd(), Dt(2021, 3, 5, 23, 59, 59));
    EXPECT_EQ(work.GetNextDate(), Dt(2021, 3, 8));
    work.m_nWorkWeekDays = 7;
    work.SetDateInterval(Dt(2021, 3, 3), Dt(2021, 3, 20)); // always its week
    EXPECT_EQ(work.GetDateStart(), Dt(2021, 3, 1));
    EXPECT_EQ(work.GetDateEnd(), Dt(2021, 3, 7, 23, 59, 59));

    CVizoPlannerViewWeekDays week;
    // With Sunday as the first day, Wednesday 3 March falls into the week from 28 February to 6
    // March.
    week.m_nFirstDayOfWeek = 0; // Sunday
    week.SetDate(Dt(2021, 3, 3));
    EXPECT_EQ(week.GetDateStart(), Dt(2021, 2, 28));
    EXPECT_EQ(week.GetDateEnd(), Dt(2021, 3, 6, 23, 59, 59));
    EXPECT_EQ(week.GetPrevDate(), Dt(2021, 2, 21));
    CString name;
    week.GetAccName(name);
    EXPECT_EQ(name, CString(L"Full Week View"));

    CVizoPlannerViewDay day;
    // The number of days is the whole days between the two times plus one: 47 hours give 1 + 1 =
    // 2, and 48 hours below give 2 + 1 = 3.
    day.SetDateInterval(Dt(2021, 3, 3, 10), Dt(2021, 3, 5, 9));
    EXPECT_EQ(day.GetShownDays(), 2);
    day.SetDateInterval(Dt(2021, 3, 3, 10), Dt(2021, 3, 5, 10));
    EXPECT_EQ(day.GetShownDays(), 3);
    // A new date moves the range and keeps its length of three days.
    day.SetDate(Dt(2021, 4, 1));
    EXPECT_EQ(day.GetShownDays(), 3);
    EXPECT_EQ(day.GetDateEnd(), Dt(2021, 4, 3, 23, 59, 59));
    // With the current date past the range it steps one day, whatever it is asked.
    day.m_Date = Dt(2021, 5, 1);
    EXPECT_EQ(day.CalculateDateStart(Dt(2000, 1, 1)), Dt(2021, 4, 2));
}

TEST(VizoPlannerDayLayout, ViewPassPlacesAndFindsSlots)
{
    CVizoPlannerViewDay day;
    // The last hour may not come before the first, so -4 ends at 23 and not at 0.
    day.SetShownHours(30, -4); // clamped: 23 to 23
    EXPECT_EQ(day.GetFirstShownHour(), 23);
    EXPECT_EQ(day.GetLastShownHour(), 23);
    // Back to the full day, because the row sums below count from 0:00.
    day.SetShownHours(0, 23);
    day.SetDate(Dt(2021, 3, 10));

    CVizoAppointment a(Dt(2021, 3, 10), Dt(2021, 3, 10), L"a"), b(Dt(2021, 3, 10), Dt(2021, 3, 10), L"b");
    a.SetAllDay(TRUE);
    b.SetAllDay(TRUE);
    CVizoAppointment t(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"t");
    // The results are kept in the order of the list passed in, so index 2 is the timed
    // appointment.
    day.AdjustLayout(CRect(0, 0, 600, 544), kRow, {&a, &b, &t});
    EXPECT_EQ(day.m_nHeaderAllDayHeight, 2 * (day.m_nRowHeight + 2));
    ASSERT_EQ(day.m_ViewRects.size(), 1u);
    // 9:30 lies in the slot that starts at 9:00, which is row 9.
    const CRect slot = day.GetDayRect(Dt(2021, 3, 10, 9, 30));
    EXPECT_EQ(slot.top, day.m_ViewRects[0].top + 9 * day.m_nRowHeight);
    EXPECT_EQ(day.m_arPlaced[2].parts[0].rect.top, slot.top - 1);
    // A date that is not shown has no slot and gives an empty rectangle.
    EXPECT_TRUE(day.GetDayRect(Dt(2021, 3, 11, 9)).IsRectEmpty());
    // The appointments keep their places.
    EXPECT_EQ(t.GetRectDraw(Dt(2021, 3, 10)), day.m_arPlaced[2].parts[0].rect);
    EXPECT_TRUE(t.IsVisibleDraw(Dt(2021, 3, 10)));
    EXPECT_EQ(b.GetRectDraw(Dt(2021, 3, 10)).top, a.GetRectDraw(Dt(2021, 3, 10)).top + day.m_nRowHeight + 2);
}

TEST(VizoPlannerDayLayout, ScrollCodesClampToTheRange)
{
    // The total is 23 and the page 9, so positions run from 0 to 23 - 9 + 1 = 15. A page down from
    // 10 would reach 19 and stops at 15; a page up from 10 gives 1.
    struct Case {
        UINT code, pos;
        int current, expected;
    } cases[] = {
        {0, 0, 0, 0},     // SB_LINEUP at the top
        {1, 0, 3, 4},     // SB_LINEDOWN
        {3, 0, 10, 15},   // SB_PAGEDOWN stops at total - page + 1
        {2, 0, 10, 1},    // SB_PAGEUP
        {5, 99, 0, 15},   // SB_THUMBTRACK past the end
        {7, 0, 0, 15},    // SB_BOTTOM
        {6, 0, 9, 0},     // SB_TOP
        {8, 0, 9, 9},     // SB_ENDSCROLL: ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(Layout::ScrollPosition(c.code, c.pos, c.current, 23, 9), c.expected) << c.code;
}

TEST(VizoPlannerDayLayout, ActivationAndBringingTimesIntoView)
{
    CVizoPlannerViewDay old;
    old.m_Date = Dt(2021, 3, 10);
    CVizoPlannerViewDay day;
    day.SetTimeDelta(1); // 30 minutes
    // 9:10 lies inside a half-hour slot, so the selection covers that slot from 9:00:00 to
    // 9:29:59.
    day.SetFirstViewTime(9, 10);
    // The previous view hands over its date, while the slot length and the first time come from
    // the view being activated.
    day.OnActivate(nullptr, &old);
    EXPECT_EQ(day.GetShownDays(), 1);
    EXPECT_EQ(day.m_SelStart, Dt(2021, 3, 10, 9, 0, 0));
    EXPECT_EQ(day.m_SelEnd, Dt(2021, 3, 10, 9, 29, 59));

    // 48 slots, the area holds whole rows of at least 20: fewer than 48 shown.
    CVizoAppointment late(Dt(2021, 3, 10, 20), Dt(2021, 3, 10, 21), L"late");
    day.AdjustLayout(CRect(0, 0, 400, 300), kRow, {&late});
    const int page = day.m_nVertScrollPage;
    // At 30 minutes 20:00 is slot 40. The checks below need it under the visible part, so the page
    // must be smaller than that.
    ASSERT_LT(page, 40);
    EXPECT_FALSE(day.m_arPlaced[0].parts[0].bVisible);
    EXPECT_EQ(Layout::GetUpDownFlags(day.m_arPlaced, 0, day.m_rectApps, FALSE), 2); // more below
    EXPECT_TRUE(day.m_DownRects.empty()) << "no icons without an image size";
    day.m_sizeUpDownImage = CSize(9, 5);
    // The arrows are placed during the layout, so a new image size shows just after another pass.
    day.AdjustLayout(CRect(0, 0, 400, 300), kRow, {&late});
    ASSERT_EQ(day.m_DownRects.size(), 1u);
    EXPECT_TRUE(day.m_UpRects.empty());
    // The 9 x 5 picture sits against the right edge of the time bar and ends one pixel above the
    // bottom, from 294 to 299.
    EXPECT_EQ(day.m_DownRects[0], CRect(day.m_rectTimeBar.right - 9, 300 - 5 - 1, day.m_rectTimeBar.right, 300 - 1));

    // Below: the 20:00 slot becomes the bottom row; above: the top row.
    EXPECT_TRUE(day.EnsureTimeVisible(Dt(2021, 3, 10, 20), FALSE));
    // For slot 40 to be the last of the visible rows, the first one has to be 40 - page + 1.
    EXPECT_EQ(day.m_nVertScrollPos, 40 - page + 1);
    // Scrolling just changes the position; the parts learn whether they are visible in the next
    // layout pass.
    day.AdjustLayout(CRect(0, 0, 400, 300), kRow, {&late});
    EXPECT_TRUE(day.m_arPlaced[0].parts[0].bVisible);
    EXPECT_TRUE(day.EnsureTimeVisible(Dt(2021, 3, 10, 2), FALSE));
    // 2:00 is slot 4, which now becomes the top row.
    EXPECT_EQ(day.m_nVertScrollPos, 4);
    // The value 0.0 is 30 December 1899, a day the view does not show, so there is nothing to
    // scroll to.
    EXPECT_FALSE(day.EnsureTimeVisible(COleDateTime(0.0), FALSE));
}
