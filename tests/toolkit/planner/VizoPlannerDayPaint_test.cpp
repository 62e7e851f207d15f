// The day painter's decisions without a device context: hour texts of the
// time bar, working slots, whole-day selections, the coloured piece of the
// duration strip, the marker row and the two-line caption split.
#include "PlannerTestSupport.h"

#include "VizoPlannerDayPaint.h"

#include <gtest/gtest.h>

namespace {

namespace paint = VizoPlannerDayPaint;

struct LabelCase {
    int hour, slotsPerHour;
    bool big, h24, first;
    const wchar_t* minutes;
    const wchar_t* text;
    bool single;
};

} // namespace

TEST(VizoPlannerDayPaint, HourLabelsFollowScaleAndLocale)
{
    const LabelCase cases[] = {
        // 60 minutes: one padded text per hour.
        {9, 1, false, true, false, L"", L" 9:00", true},
        {10, 1, false, true, false, L"", L"10:00", true},
        {12, 1, false, false, false, L"", L"12 pm", true},
        {0, 1, false, false, true, L"", L"12 am", true},
        {15, 1, false, false, false, L"", L" 3:00", true},
        {12, 1, false, true, false, L"", L"12:00", true},
        // 30 minutes: "00" beside the number, the designator on the first
        // label and at twelve in 12-hour locales only.
        {8, 2, false, false, true, L"am", L"8", false},
        {9, 2, false, false, false, L"00", L"9", false},
        {12, 2, false, false, false, L"pm", L"12", false},
        {13, 2, false, false, false, L"00", L"1", false},
        {8, 2, false, true, true, L"00", L"8", false},
        // Big hours: only the designator in the minutes column.
        {9, 1, true, false, false, L"", L"9", false},
        {9, 1, true, false, true, L"am", L"9", false},
        // Hours of the next day.
        {25, 1, false, true, false, L"", L" 1:00", true},
    };
    for (const LabelCase& c : cases) {
        const paint::HourLabel label =
            paint::GetHourLabel(c.hour, c.slotsPerHour, c.big, c.h24, L":", L"am", L"pm", c.first);
        SCOPED_TRACE(testing::Message() << "hour " << c.hour << " slots " << c.slotsPerHour << " big " << c.big
                                        << " 24h " << c.h24 << " first " << c.first);
        EXPECT_EQ(CString(c.minutes), label.strMinutes);
        EXPECT_EQ(CString(c.text), label.strHour);
        EXPECT_EQ(c.single, label.bSingle != FALSE);
    }
}

TEST(VizoPlannerDayPaint, OwnerAnswersDecideWorkingSlots)
{
    // Working slots 36..68 (9:00-17:00 at 15 minutes).
    struct {
        int answer;
        bool weekend;
        int slot;
        bool working;
    } const cases[] = {
        {0, false, 40, true},  {0, false, 68, false}, {0, false, 35, false}, {0, true, 40, false},
        {1, false, 40, false}, {2, true, 2, true},    {3, true, 40, true},   {3, true, 70, false},
        {7, false, 36, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.working, paint::IsWorkingSlot(c.answer, c.weekend, c.slot, 36, 68) != FALSE)
            << "answer " << c.answer << " weekend " << c.weekend << " slot " << c.slot;
}

TEST(VizoPlannerDayPaint, OnlyMidnightToLastSecondIsAWholeDaySelection)
{
    EXPECT_TRUE(paint::IsWholeDaySelection(Dt(2021, 3, 10), Dt(2021, 3, 10, 23, 59, 59)));
    EXPECT_TRUE(paint::IsWholeDaySelection(Dt(2021, 3, 12, 23, 59, 59), Dt(2021, 3, 10)));
    EXPECT_FALSE(paint::IsWholeDaySelection(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 9, 59, 59)));
    EXPECT_FALSE(paint::IsWholeDaySelection(Dt(2021, 3, 10), Dt(2021, 3, 10, 0, 59, 59)));
}

TEST(VizoPlannerDayPaint, DurationStripShowsTheExactTimesInsideTheSlots)
{
    double s0 = 0, s1 = 0;
    // 9:10-9:20 at 30 minutes fills the 9:00 slot; only its middle third is coloured.
    paint::GetPartSlots(Dt(2021, 3, 10, 9, 10), Dt(2021, 3, 10, 9, 20), Dt(2021, 3, 10), 30, s0, s1);
    EXPECT_EQ(CRect(0, 110, 6, 120), paint::GetDurationPiece(CRect(0, 100, 6, 130), s0, s1, 3));
    // A piece too thin keeps the least height, and stays in the strip at its bottom.
    paint::GetPartSlots(Dt(2021, 3, 10, 9, 59), Dt(2021, 3, 10, 10, 0), Dt(2021, 3, 10), 60, s0, s1);
    EXPECT_EQ(CRect(0, 127, 6, 130), paint::GetDurationPiece(CRect(0, 100, 6, 130), s0, s1, 3));
    // A middle day of a long span covers the whole day, a last day from 00:00.
    paint::GetPartSlots(Dt(2021, 3, 8, 22), Dt(2021, 3, 10, 8), Dt(2021, 3, 9), 60, s0, s1);
    EXPECT_DOUBLE_EQ(0.0, s0);
    EXPECT_DOUBLE_EQ(24.0, s1);
    paint::GetPartSlots(Dt(2021, 3, 8, 22), Dt(2021, 3, 10, 8, 30), Dt(2021, 3, 10), 60, s0, s1);
    EXPECT_DOUBLE_EQ(0.0, s0);
    EXPECT_DOUBLE_EQ(8.5, s1);
    EXPECT_EQ(CRect(0, 0, 6, 170), paint::GetDurationPiece(CRect(0, 0, 6, 180), s0, s1, 3));
}

TEST(VizoPlannerDayPaint, MarkerRowAndCaptionSplit)
{
    // 13:30 with 8:00 the first shown hour, 2 slots of 20 pixels: 5.5 hours down.
    EXPECT_EQ(99 + 220, paint::GetCurrentTimeY(99, Dt(2021, 3, 10, 13, 30), 8, 2, 20));
    EXPECT_EQ(99 - 40, paint::GetCurrentTimeY(99, Dt(2021, 3, 10, 7, 0), 8, 2, 20));
    EXPECT_EQ(18, paint::GetCaptionUpperHeight(36, 0x800000));
    EXPECT_EQ(20, paint::GetCaptionUpperHeight(36, 0x800000 | 0x4000000));
    EXPECT_EQ(16, paint::GetCaptionUpperHeight(36, 0x800000 | 0x200000));
    EXPECT_EQ(18, paint::GetCaptionUpperHeight(36, 0x200000 | 0x4000000));
}
