// An appointment's pieces: days on one row join, gaps and new rows start a
// piece, the ends carry the border bits, hidden pieces are never hit.
#include "PlannerTestSupport.h"

#include "VizoAppointmentDSExMap.h"

#include <gtest/gtest.h>

namespace {

// One placed day of March 2021: the day of the month and the top left corner of its cell. The size
// is not kept here because the loop below adds the fixed 100 by 20.
struct Day {
    int d;
    int left, top;
};

} // namespace

TEST(VizoAppointmentDSMap, DaysJoinIntoPieces)
{
    // March 2021: 1 is a Monday. Each day is 100 wide, 20 high.
    struct Case {
        // The second half of each expected piece is its border value: bit 1 on the piece holding
        // the first day, bit 2 on the one holding the last, so 3 is both ends in one piece and 0 a
        // middle piece. In "same day twice" the second rectangle replaces the first, and bit 2
        // stays off because no later date was added.
        const char* name;
        BOOL bConcatenate;
        std::vector<Day> days;
        std::vector<std::pair<CRect, DWORD>> pieces;
    } cases[] = {
        {"Mon-Wed one row", TRUE, {{1, 0, 0}, {2, 100, 0}, {3, 200, 0}}, {{CRect(0, 0, 300, 20), 3}}},
        {"Sat, Sun next row", TRUE, {{6, 500, 0}, {7, 0, 22}}, {{CRect(500, 0, 600, 20), 1}, {CRect(0, 22, 100, 42), 2}}},
        {"Mon and Wed", TRUE, {{1, 0, 0}, {3, 200, 0}}, {{CRect(0, 0, 100, 20), 1}, {CRect(200, 0, 300, 20), 2}}},
        {"same day twice", TRUE, {{1, 0, 0}, {1, 0, 40}}, {{CRect(0, 40, 100, 60), 1}}},
        {"no joining", FALSE, {{1, 0, 0}, {2, 100, 0}, {3, 200, 0}},
         {{CRect(0, 0, 100, 20), 1}, {CRect(100, 0, 200, 20), 0}, {CRect(200, 0, 300, 20), 2}}},
    };
    for (const Case& c : cases) {
        CVizoAppointmentDSExMap map;
        // Set before the first Add, since the days are joined or kept apart as they come in.
        map.m_bConcatenate = c.bConcatenate;
        for (const Day& d : c.days)
            map.Add(Dt(2021, 3, d.d), CRect(d.left, d.top, d.left + 100, d.top + 20));
        // This has to be an ASSERT: the loop below indexes c.pieces by the map's count, and a
        // surplus piece would read past its end.
        ASSERT_EQ(map.GetCount(), static_cast<int>(c.pieces.size())) << c.name;
        for (int i = 0; i < map.GetCount(); i++) {
            EXPECT_EQ(map.GetInterval(i).m_pDS->GetRect(), c.pieces[static_cast<size_t>(i)].first) << c.name << i;
            EXPECT_EQ(map.GetInterval(i).m_pDS->GetBorder(), c.pieces[static_cast<size_t>(i)].second) << c.name << i;
        }
    }
}

TEST(VizoAppointmentDSMap, FindingAndHitting)
{
    CVizoAppointmentDSExMap map;
    map.Add(Dt(2021, 3, 6), CRect(500, 0, 600, 20));
    map.Add(Dt(2021, 3, 7), CRect(0, 22, 100, 42));
    EXPECT_EQ(map.Find(Dt(2021, 3, 7)), map.GetInterval(1).m_pDS);
    EXPECT_EQ(map.Find(Dt(2021, 3, 8)), nullptr);

    // The point lies inside Sunday's rectangle, 0 to 100 by 22 to 42, yet it misses because a new
    // piece starts hidden until SetVisible(TRUE).
    EXPECT_FALSE(map.IsPointInside(CPoint(50, 30))) << "hidden pieces are not hit";
    EXPECT_TRUE(map.GetVisibleRect(TRUE).IsRectEmpty());
    map.GetInterval(1).m_pDS->SetVisible(TRUE);
    EXPECT_EQ(map.GetFromPoint(CPoint(50, 30)), map.GetInterval(1).m_pDS);
    map.GetInterval(0).m_pDS->SetVisible(TRUE);
    // With both pieces shown, TRUE picks the first one, Saturday's, and FALSE the last one,
    // Sunday's.
    EXPECT_EQ(map.GetVisibleRect(TRUE), CRect(500, 0, 600, 20));
    EXPECT_EQ(map.GetVisibleRect(FALSE), CRect(0, 22, 100, 42));

    // The view map's pieces carry the editor's rectangles.
    auto* pEx = dynamic_cast<CVizoAppointmentDrawStructEx*>(map.GetInterval(0).m_pDS);
    ASSERT_NE(pEx, nullptr);
    pEx->SetEditHitTestRect(CRect(510, 2, 590, 18));
    EXPECT_TRUE(map.IsPointInEditHitTest(CPoint(520, 10)));
    // x = 505 is within the piece, which starts at 500, but left of the edit rectangle, which
    // starts at 510.
    EXPECT_FALSE(map.IsPointInEditHitTest(CPoint(505, 10)));
    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0);
}

TEST(VizoAppointmentDSMap, AppointmentKeepsItsPlaces)
{
    // One day: its own rectangle, no parts.
    CVizoAppointment one(Dt(2021, 3, 1, 9), Dt(2021, 3, 1, 10), L"one");
    one.SetRectDraw(CRect(0, 0, 100, 20), Dt(2021, 3, 1));
    EXPECT_EQ(one.GetDSDraw().GetCount(), 0);
    EXPECT_EQ(one.GetRectDraw(Dt(2021, 3, 1)), CRect(0, 0, 100, 20));
    EXPECT_TRUE(one.PointInRectDraw(CPoint(5, 5)));
    one.ResetDraw();
    EXPECT_FALSE(one.PointInRectDraw(CPoint(5, 5)));

    // Monday 10:00 to Wednesday 00:00 ends visually on Tuesday, both ends shown.
    CVizoAppointment multi(Dt(2021, 3, 1, 10), Dt(2021, 3, 3), L"multi");
    // After Monday alone the border is 1, the start. Tuesday touches it at x = 100 on the same
    // row, so the two join, and as the last day shown it adds bit 2, making 3.
    multi.SetRectDraw(CRect(0, 0, 100, 20), Dt(2021, 3, 1));
    EXPECT_EQ(multi.GetDSDraw().GetInterval(0).m_pDS->GetBorder(), 1u);
    multi.SetRectDraw(CRect(100, 0, 200, 20), Dt(2021, 3, 2));
    ASSERT_EQ(multi.GetDSDraw().GetCount(), 1);
    EXPECT_EQ(multi.GetDSDraw().GetInterval(0).m_pDS->GetBorder(), 3u);
    EXPECT_EQ(multi.GetRectDraw(Dt(2021, 3, 2)), CRect(0, 0, 200, 20));

    // A part seen from Tuesday: the range starts before it, the left end is open.
    CVizoAppointment later(Dt(2021, 2, 27, 10), Dt(2021, 3, 3, 12), L"later");
    later.SetRectDraw(CRect(0, 0, 100, 20), Dt(2021, 3, 2));
    later.SetRectDraw(CRect(100, 0, 200, 20), Dt(2021, 3, 3));
    EXPECT_EQ(later.GetDSDraw().GetInterval(0).m_pDS->GetBorder(), 2u);
    // Both days share one joined piece, so showing it through 3 March also makes 2 March visible.
    later.SetVisibleDraw(TRUE, Dt(2021, 3, 3));
    EXPECT_TRUE(later.IsVisibleDraw(Dt(2021, 3, 2)));
    EXPECT_EQ(later.GetVisibleRect(TRUE), CRect(0, 0, 200, 20));
}
