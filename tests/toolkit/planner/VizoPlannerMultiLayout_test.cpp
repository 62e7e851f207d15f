// The multi-resource day view's geometry without a window: sub-columns, the
// resource row, runs by resource and the all-day rows per resource.
#include "PlannerTestSupport.h"

#include "VizoPlannerMultiLayout.h"

#include <gtest/gtest.h>

namespace multi_layout_test {

using Multi = CVizoPlannerMultiLayout;

// The width of a sub-column is the column's width divided by the resources and rounded half up;
// the last one ends at the column's right edge and absorbs the rounding error.
TEST(VizoPlannerMultiLayout, SubColumnsRoundHalfUpAndTheLastTakesTheRest)
{
    struct {
        int width, resources;
        // 201 / 2 = 100.5 gives 101 and leaves 100. 9 / 6 = 1.5 gives 2 four times, after which
        // one pixel remains for the fifth and none for the sixth.
        std::vector<int> widths;
    } cases[] = {
        {201, 2, {101, 100}},
        {300, 3, {100, 100, 100}},
        {100, 3, {33, 33, 34}},
        {9, 6, {2, 2, 2, 2, 1, 0}}, // rounding up runs out: nothing past the right
        {50, 1, {50}},
    };
    for (const auto& c : cases) {
        const CRect column(40, 10, 40 + c.width, 500);
        const auto subs = Multi::SubColumns(column, c.resources);
        ASSERT_EQ(subs.size(), c.widths.size()) << c.width;
        // Each sub-column must begin exactly at the right edge of the one before, with no gap.
        // Starting at 40 instead of 0 also shows whether the column's own offset is added.
        int left = column.left;
        for (size_t i = 0; i < subs.size(); i++) {
            EXPECT_EQ(subs[i].left, left) << c.width << "/" << c.resources << " #" << i;
            EXPECT_EQ(subs[i].Width(), c.widths[i]) << c.width << "/" << c.resources << " #" << i;
            EXPECT_EQ(subs[i].top, column.top);
            left = subs[i].right;
        }
        EXPECT_EQ(subs.back().right, column.right);
    }
    EXPECT_TRUE(Multi::SubColumns(CRect(0, 0, 100, 100), 0).empty());
}

// Covers splitting the header into two rows and finding the resource from a point, where the
// horizontal extent of the sub-columns decides.
TEST(VizoPlannerMultiLayout, ResourceRowAndResourceUnderThePoint)
{
    // Header 40: day captions above y 20, resource captions from 20 to 39.
    struct {
        // Area 3 becomes 5 from half the header height down, so y 19 keeps it and y 20 changes it.
        // Areas 4 and 6 pass through unchanged.
        int day, y, hit;
    } hits[] = {{3, 5, 3}, {3, 19, 3}, {3, 20, 5}, {3, 39, 5}, {6, 30, 6}, {4, 50, 4}};
    for (const auto& h : hits)
        EXPECT_EQ(Multi::HitTestArea(h.day, CPoint(100, h.y), 40), h.hit) << h.y;

    // Two resources over two days: 0-100 | 100-200 then 200-300 | 300-400.
    const std::vector<std::vector<CRect>> rects{{CRect(0, 0, 100, 500), CRect(200, 0, 300, 500)},
                                                {CRect(100, 0, 200, 500), CRect(300, 0, 400, 500)}};
    EXPECT_EQ(Multi::ResourceIndexFromPoint(CPoint(250, 100), 40, rects), 0);
    // A right edge does not belong to its rectangle, so x 300 goes to the second resource, whose
    // sub-column starts there.
    EXPECT_EQ(Multi::ResourceIndexFromPoint(CPoint(300, 100), 40, rects), 1);
    EXPECT_EQ(Multi::ResourceIndexFromPoint(CPoint(100, 25), 40, rects), 1);
    EXPECT_EQ(Multi::ResourceIndexFromPoint(CPoint(100, 10), 40, rects), -1); // day caption row
    EXPECT_EQ(Multi::ResourceIndexFromPoint(CPoint(450, 100), 40, rects), -1);
    // Overlapping sub-columns: the last resource wins.
    EXPECT_EQ(Multi::ResourceIndexFromPoint(CPoint(50, 100), 40, {{CRect(0, 0, 100, 9)}, {CRect(0, 0, 60, 9)}}), 1);
}

// A run is the unbroken stretch of one resource's items in the list, and the all-day band is sized
// from such runs.
TEST(VizoPlannerMultiLayout, RunsAndAllDayRowsPerResource)
{
    std::vector<std::unique_ptr<CVizoAppointment>> keep;
    std::vector<const CVizoAppointment*> list;
    // keep owns the appointments and list holds the plain pointers in the order of the calls, so
    // the indices expected below follow that order.
    auto add = [&](UINT id, const COleDateTime& s, const COleDateTime& f, BOOL bAllDay) {
        keep.push_back(std::make_unique<CVizoAppointment>(s, f, L"x"));
        keep.back()->SetResourceID(id);
        keep.back()->SetAllDay(bAllDay);
        list.push_back(keep.back().get());
    };
    // Resource 1: two all-day on 10 March; resource 2: three on 11 March.
    add(1, Dt(2021, 3, 10), Dt(2021, 3, 10), TRUE);
    add(1, Dt(2021, 3, 10), Dt(2021, 3, 11), TRUE);
    add(1, Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), FALSE);
    add(2, Dt(2021, 3, 11), Dt(2021, 3, 11), TRUE);
    add(2, Dt(2021, 3, 11), Dt(2021, 3, 11), TRUE);
    add(2, Dt(2021, 3, 9), Dt(2021, 3, 12), TRUE);
    add(1, Dt(2021, 3, 11), Dt(2021, 3, 11), TRUE); // out of its group: not in resource 1's run

    // Runs are half-open index pairs: items 0 to 2 give (0, 3). The later item of resource 1 at
    // index 6 is not picked up, so callers need a list grouped by resource. An unknown resource
    // gives an empty run at the end.
    EXPECT_EQ(Multi::FindRun(list, 1), std::make_pair(size_t(0), size_t(3)));
    EXPECT_EQ(Multi::FindRun(list, 2), std::make_pair(size_t(3), size_t(6)));
    EXPECT_EQ(Multi::FindRun(list, 9), std::make_pair(list.size(), list.size()));

    // The result is the largest count for one resource on one day, not a sum: resource 2 has three
    // all-day items on 11 March. Resource 1 alone gives 2 on 10 March, as its timed item there
    // does not count.
    EXPECT_EQ(Multi::CountBandRows(list, {1, 2}, Dt(2021, 3, 10), 2), 3);
    EXPECT_EQ(Multi::CountBandRows(list, {1}, Dt(2021, 3, 10), 2), 2);
    EXPECT_EQ(Multi::CountBandRows(list, {1}, Dt(2021, 3, 12), 1), 1); // none: still one row
    EXPECT_EQ(Multi::CountBandRows(list, {}, Dt(2021, 3, 10), 2), 1);
}

// The hours come back as minutes after midnight: 7:30 is 7 * 60 + 30 = 450. 30 December 1899 is
// day zero of COleDateTime, so these values hold a time of day alone.
TEST(VizoPlannerMultiLayout, OwnWorkingHoursOnlyWhenTheyMakeADay)
{
    int s = -1, e = -1;
    EXPECT_TRUE(Multi::ResourceWorkingHours(Dt(1899, 12, 30, 7, 30), Dt(1899, 12, 30, 15), s, e));
    EXPECT_EQ(s, 450);
    EXPECT_EQ(e, 900);
    EXPECT_FALSE(Multi::ResourceWorkingHours(Dt(1899, 12, 30, 15), Dt(1899, 12, 30, 7, 30), s, e)); // reversed
    // Two default values are the same moment, so the span is empty and is refused like a reversed
    // one.
    EXPECT_FALSE(Multi::ResourceWorkingHours(COleDateTime(), COleDateTime(), s, e));                 // unset
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(Multi::ResourceWorkingHours(invalid, Dt(1899, 12, 30, 15), s, e));
}

} // namespace multi_layout_test
