/*
 * Pins down date arithmetic, formatting and parsing for COleDateTime and CTime with fixed values.
 * COleDateTime holds a day count from 30 December 1899 and marks bad input through its status,
 * while CTime holds a moment in time and throws. Many cases sit before day zero, where the stored
 * number does not run in time order. Tests that change the time zone or pin the wall clock undo
 * that before they finish, because later tests read the same settings.
 */
#include "Exception.h"
#include "OleDateTime.h"
#include "SystemTime.h"
#include "Time.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(COleDateTime, KnownDateValuesIncludingTheNegativeRange)
{
    struct Case {
        int y, mo, d, h, mi, s;
        double value;
        int dayOfWeek;
    };
    // Below zero the whole part counts days and the size of the fraction is still the time of day:
    // -1.25 is 29 December 06:00 and -1.75 is 18:00 on that same day. The weekday runs from 1 for
    // Sunday to 7 for Saturday.
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0, 7},
        {1899, 12, 30, 6, 0, 0, 0.25, 7},
        {1899, 12, 29, 6, 0, 0, -1.25, 6},
        {1899, 12, 29, 18, 0, 0, -1.75, 6},
        {1900, 1, 1, 0, 0, 0, 2.0, 2},
        {1800, 1, 1, 12, 0, 0, -36522.5, 4},
        {2000, 1, 1, 0, 0, 0, 36526.0, 7},
        {2024, 2, 29, 12, 0, 0, 45351.5, 5},
        {100, 1, 1, 0, 0, 0, -657434.0, 6},
        {9999, 12, 31, 0, 0, 0, 2958465.0, 6},
    };
    for (const auto& c : cases) {
        const COleDateTime dt(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_EQ(dt.GetStatus(), COleDateTime::valid) << c.y;
        EXPECT_DOUBLE_EQ(dt.m_dt, c.value) << c.y << "-" << c.mo << "-" << c.d;
        // The same row is checked backwards, from the number to the fields.
        const COleDateTime back(c.value);
        EXPECT_EQ(back.GetYear(), c.y);
        EXPECT_EQ(back.GetMonth(), c.mo);
        EXPECT_EQ(back.GetDay(), c.d);
        EXPECT_EQ(back.GetHour(), c.h);
        EXPECT_EQ(back.GetDayOfWeek(), c.dayOfWeek) << c.y;
    }
    EXPECT_EQ(COleDateTime(2024, 12, 31, 0, 0, 0).GetDayOfYear(), 366);
    // Out of range values and fields.
    EXPECT_EQ(COleDateTime(2023, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    // Year 100 is the earliest accepted, as the table above shows, so 99 fails.
    EXPECT_EQ(COleDateTime(99, 12, 31, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(2024, 1, 1, 24, 0, 0).GetStatus(), COleDateTime::invalid);
    // One day past 9999-12-31, which is 2958465, the fields can no longer be read and return the
    // error value.
    EXPECT_EQ(COleDateTime(2958466.5).GetYear(), AFX_OLE_DATETIME_ERROR);
    EXPECT_EQ(COleDateTime(-657435.5).GetYear(), AFX_OLE_DATETIME_ERROR);
}

TEST(COleDateTime, SecondsRoundAndEqualityHasHalfASecondTolerance)
{
    const double oneSecond = 1.0 / 86400;
    COleDateTime a(45351.5);
    EXPECT_EQ(a, COleDateTime(45351.5 + 0.4 * oneSecond));
    EXPECT_NE(a, COleDateTime(45351.5 + 0.6 * oneSecond));
    // Reading fields rounds to the nearest second, so 0.6 of a second counts as 1.
    EXPECT_EQ(COleDateTime(45351.5 + 0.6 * oneSecond).GetSecond(), 1);
    // 23:59:59.7 rounds into the next day.
    const COleDateTime late(45351.0 + 1.0 - 0.3 * oneSecond);
    EXPECT_EQ(late.GetDay(), 1);
    EXPECT_EQ(late.GetMonth(), 3);
    EXPECT_EQ(late.GetHour(), 0);
    // Ordering is linear across the negative quirk.
    EXPECT_LT(COleDateTime(-1.75), COleDateTime(0.25));
    // Comparing the raw numbers would give the opposite result. Turned into linear time, -1.25 is
    // -1 + 0.25 = -0.75 and -1.75 is -1 + 0.75 = -0.25.
    EXPECT_LT(COleDateTime(-1.25), COleDateTime(-1.75));  // 06:00 before 18:00 on the same day
    EXPECT_LT(COleDateTime(-2.9), COleDateTime(-1.1));
}

TEST(COleDateTime, ArithmeticWithSpans)
{
    const COleDateTime evening(1899, 12, 29, 18, 0, 0);
    // Evening is stored as -1.75. Adding 0.5 to that number would give -1.25, or 06:00 on the same
    // day; the sum has to be made in linear time, -0.25 + 0.5 = 0.25, to reach the next morning.
    const COleDateTime morning = evening + COleDateTimeSpan(0, 12, 0, 0);
    EXPECT_DOUBLE_EQ(morning.m_dt, 0.25);
    const COleDateTimeSpan diff = morning - evening;
    EXPECT_DOUBLE_EQ(diff.GetTotalHours(), 12);
    EXPECT_EQ((COleDateTime(2024, 3, 1, 0, 0, 0) - COleDateTimeSpan(1, 0, 0, 0)).GetDay(), 29);
    // 2.0 minus 3.25 is -1.25 in linear time, which is 18:00 on the day numbered -2, so 28
    // December.
    const COleDateTime before = COleDateTime(1900, 1, 1, 0, 0, 0) - COleDateTimeSpan(3, 6, 0, 0);
    EXPECT_EQ(before.GetYear(), 1899);
    EXPECT_EQ(before.GetDay(), 28);
    EXPECT_EQ(before.GetHour(), 18);

    const COleDateTimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    // %D prints the days without padding, while the hours are those left over after whole days.
    EXPECT_EQ(span.Format(L"%D:%H:%M:%S %%"), CString(L"1:02:03:04 %"));
    const COleDateTimeSpan negative(-1.5);
    // The parts are cut towards zero and carry the sign of the span: -1.5 days is -1 day and -12
    // hours.
    EXPECT_EQ(negative.GetDays(), -1);
    EXPECT_EQ(negative.GetHours(), -12);
    EXPECT_EQ(COleDateTimeSpan(3615898.0).GetStatus(), COleDateTimeSpan::invalid);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // An invalid operand makes the result invalid, so a chain of sums needs only one check at its
    // end.
    EXPECT_EQ((invalid + span).GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTime, FormatPatternsAndDefaultText)
{
    const COleDateTime dt(2024, 2, 29, 13, 5, 9);
    struct Case {
        const wchar_t* pattern;
        const wchar_t* expected;
    };
    // The # flag drops leading zeros, so %#m gives 2 instead of 02. Day 60 is 31 + 29. %U starts
    // weeks on Sunday and %W on Monday; 2024 began on a Monday, so %W is one ahead. An unknown
    // conversion such as %q prints nothing.
    const Case cases[] = {
        {L"%Y-%m-%d %H:%M:%S", L"2024-02-29 13:05:09"},
        {L"%a %A %b %B", L"Thu Thursday Feb February"},
        {L"%I:%M %p|%#I|%#d|%#m", L"01:05 PM|1|29|2"},
        {L"%j %U %W %w %y", L"060 08 09 4 24"},
        {L"%c|%x|%X", L"02/29/24 13:05:09|02/29/24|13:05:09"},
        {L"%#x", L"Thursday, February 29, 2024"},
        {L"100%% %q", L"100% "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dt.Format(c.pattern), CString(c.expected)) << c.pattern;
    EXPECT_EQ(COleDateTime(1800, 1, 1, 0, 0, 0).Format(L"%Y %a"), CString(L"1800 Wed"));

    EXPECT_EQ(dt.Format(), CString(L"2/29/2024 1:05:09 PM"));
    // The default text leaves out a time of exactly midnight.
    EXPECT_EQ(COleDateTime(2024, 2, 29, 0, 0, 0).Format(), CString(L"2/29/2024"));
    COleDateTime t;
    // SetTime leaves the date at day zero, and the default text then shows only the time.
    t.SetTime(0, 0, 5);
    EXPECT_EQ(t.Format(), CString(L"12:00:05 AM"));
    EXPECT_EQ(dt.Format(VAR_DATEVALUEONLY), CString(L"2/29/2024"));
    EXPECT_EQ(dt.Format(VAR_TIMEVALUEONLY), CString(L"1:05:09 PM"));
    COleDateTime bad(2023, 2, 30, 0, 0, 0);
    EXPECT_EQ(bad.Format(), CString(L"Invalid DateTime"));
    EXPECT_EQ(bad.Format(L"%Y"), CString(L"Invalid DateTime"));
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    // Null status gives an empty text, while invalid status gives a message.
    EXPECT_EQ(none.Format(), CString());
}

TEST(COleDateTime, ParseDateTime)
{
    struct Case {
        const wchar_t* text;
        bool ok;
        int y, mo, d, h, mi, s;
    };
    // A time without a date falls on day zero, 30 December 1899, and "12:00 am" is hour 0. An hour
    // of 13 with PM, leftover text and an empty string are refused. The last six fields are not
    // looked at when ok is false.
    const Case cases[] = {
        {L"2024-02-29 13:05:09", true, 2024, 2, 29, 13, 5, 9},
        {L"  2024-02-29 13:05:09  ", true, 2024, 2, 29, 13, 5, 9},
        {L"2024-02-29T13:05", true, 2024, 2, 29, 13, 5, 0},
        {L"2024/2/9", true, 2024, 2, 9, 0, 0, 0},
        {L"2/29/2024 1:05:09 PM", true, 2024, 2, 29, 13, 5, 9},
        {L"2/29/2024 12:00 am", true, 2024, 2, 29, 0, 0, 0},
        {L"13:05:09", true, 1899, 12, 30, 13, 5, 9},
        {L"1899-12-29 06:00:00", true, 1899, 12, 29, 6, 0, 0},
        {L"2023-02-29 00:00:00", false, 0, 0, 0, 0, 0, 0},
        {L"2024-13-01", false, 0, 0, 0, 0, 0, 0},
        {L"2024-02-29 25:00:00", false, 0, 0, 0, 0, 0, 0},
        {L"2024-02-29 13:05:09 extra", false, 0, 0, 0, 0, 0, 0},
        {L"13:05 PM", false, 0, 0, 0, 0, 0, 0},
        {L"", false, 0, 0, 0, 0, 0, 0},
        {L"yesterday", false, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        COleDateTime dt;
        EXPECT_EQ(dt.ParseDateTime(c.text) != FALSE, c.ok) << CStringA(c.text).GetString();
        if (!c.ok) {
            EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
            continue;
        }
        EXPECT_EQ(dt, COleDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s)) << CStringA(c.text).GetString();
    }
    COleDateTime dt;
    ASSERT_TRUE(dt.ParseDateTime(L"1899-12-29 06:00:00"));
    // The equality test allows half a second, so the stored number is checked as well. Simply
    // adding day and time would give -1 + 0.25 = -0.75, which means 18:00 on 30 December.
    EXPECT_DOUBLE_EQ(dt.m_dt, -1.25);
    ASSERT_TRUE(dt.ParseDateTime(L"2024-02-29 13:05:09", VAR_DATEVALUEONLY));
    EXPECT_DOUBLE_EQ(dt.m_dt, 45351.0);
    // Round trip through the stored text form.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    ASSERT_TRUE(dt.ParseDateTime(now.Format(L"%Y-%m-%d %H:%M:%S")));
    EXPECT_EQ(dt, now);
}

TEST(COleDateTime, SystemTimeConversions)
{
    SYSTEMTIME st{};
    ASSERT_TRUE(COleDateTime(2024, 2, 29, 13, 5, 9).GetAsSystemTime(st));
    EXPECT_EQ(st.wYear, 2024);
    // This count starts at 0, while GetDayOfWeek starts at 1.
    EXPECT_EQ(st.wDayOfWeek, 4);  // Thursday, 0 = Sunday
    EXPECT_EQ(st.wSecond, 9);
    EXPECT_EQ(COleDateTime(st), COleDateTime(2024, 2, 29, 13, 5, 9));
    // Local "now" agrees with the system's local time to the second.
    SYSTEMTIME local{};
    GetLocalTime(&local);
    const COleDateTime fromSystem(local);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // The clock is read twice and may tick in between, so a small difference is allowed.
    EXPECT_LE(std::abs((now - fromSystem).GetTotalSeconds()), 2.0);
}

TEST(CTime, LocalFieldsFollowTheTimeZoneNotTheLocale)
{
    // The C library takes up a changed TZ only through tzset, so the two calls go together.
    setenv("TZ", "UTC", 1);
    tzset();
    const CTime t(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(t.GetTime(), 1709211909);
    EXPECT_EQ(t.Format(L"%Y-%m-%d %H:%M:%S %a"), CString(L"2024-02-29 13:05:09 Thu"));
    EXPECT_EQ(t.GetDayOfWeek(), 5);
    const CTimeSpan span = CTime(2024, 3, 1, 0, 0, 0) - t;
    // From 13:05:09 to midnight is 10:54:51; the leap day makes 1 March the very next day.
    EXPECT_EQ(span.GetTotalSeconds(), 10 * 3600 + 54 * 60 + 51);
    EXPECT_EQ(span.Format(L"%D %H:%M:%S"), CString(L"0 10:54:51"));
    setenv("TZ", "America/New_York", 1);
    tzset();
    // The object keeps its moment and works out local fields when asked: 13:05 UTC now reads as 8.
    EXPECT_EQ(t.GetHour(), 8);  // EST, UTC-5
    EXPECT_EQ(CTime(2024, 7, 1, 12, 0, 0).FormatGmt(L"%H"), CString(L"16"));  // EDT
    unsetenv("TZ");
    tzset();
    try {
        // Both the day and the hour are out of range, and a constructor without a status can only
        // throw.
        CTime bad(2024, 2, 30, 25, 0, 0);
        ADD_FAILURE() << "invalid fields accepted";
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
}

} // namespace

// Every "now" follows one pinned wall clock, so calendars and stamps are testable.
TEST(COleDateTime, CurrentTimeFollowsThePinnedWallClock)
{
    SYSTEMTIME pin{};
    pin.wYear = 2023;
    pin.wMonth = 1;
    pin.wDay = 31;
    pin.wHour = 23;
    pin.wMinute = 59;
    pin.wSecond = 58;
    PlatformPinWallClock(&pin);
    const COleDateTime ole = COleDateTime::GetCurrentTime();
    const CTime ct = CTime::GetCurrentTime();
    // The step is in milliseconds: 23:59:58 plus 3 seconds is 00:00:01 on 1 February, so the month
    // changes too.
    PlatformAdvanceWallClock(3000);
    const COleDateTime later = COleDateTime::GetCurrentTime();
    // The pin is lifted before the checks, which use only the values stored above.
    PlatformPinWallClock(nullptr);
    EXPECT_EQ(ole.GetYear(), 2023);
    EXPECT_EQ(ole.GetMonth(), 1);
    EXPECT_EQ(ole.GetDay(), 31);
    EXPECT_EQ(ole.GetSecond(), 58);
    EXPECT_EQ(ct.GetYear(), 2023);
    EXPECT_EQ(ct.GetDay(), 31);
    EXPECT_EQ(ct.GetHour(), 23);
    EXPECT_EQ(later.GetMonth(), 2);
    EXPECT_EQ(later.GetDay(), 1);
    EXPECT_NE(COleDateTime::GetCurrentTime().GetYear(), 2023) << "the real clock again";
}
