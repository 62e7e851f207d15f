// The view base's shared date helpers: pictures (the system's and our own
// reader before 1601), days an appointment shows on, week starts.
#include "PlannerTestSupport.h"

#include "VizoPlannerView.h"

#include <gtest/gtest.h>

TEST(VizoPlannerViewDates, PicturesAreWrittenInTheLocale)
{
    // The expected texts hold English day and month names, so the locale is set before FormatDate
    // is asked for LOCALE_USER_DEFAULT.
    CPlannerLocale locale("en_US.UTF-8");
    struct Case {
        COleDateTime date;
        const wchar_t* picture;
        const wchar_t* expected;
    } cases[] = {
        {Dt(2021, 3, 10), L"dddd d MMMM", L"Wednesday 10 March"},
        {Dt(2021, 3, 10), L"ddd d MMM", L"Wed 10 Mar"},
        {Dt(2021, 3, 5), L"dd.MM.yy", L"05.03.21"},
        // Before 1601 the view writes the picture itself.
        {Dt(1500, 3, 15), L"dd MMM yyyy", L"15 Mar 1500"},
        {Dt(1500, 3, 15), L"dd MMM yy", L"15 Mar 00"},
        {Dt(1500, 3, 15), L"dddd, M/d", L"Thursday, 3/15"},
    };
    // Thursday for 15 March 1500 comes from the Gregorian calendar carried backwards: 400 years
    // are whole weeks, and 15 March 1900 was a Thursday too.
    for (const Case& c : cases)
        EXPECT_EQ(CVizoPlannerView::FormatDate(c.date, c.picture, LOCALE_USER_DEFAULT), CString(c.expected))
            << CStringA(c.picture).GetString();
}

TEST(VizoPlannerViewDates, DaysAnAppointmentShowsOn)
{
    // An end at exactly 00:00 does not reach into the new day: 22:00 to midnight shows on the 10th
    // only, while one minute more also puts it on the 11th.
    CVizoAppointment toMidnight(Dt(2021, 3, 10, 22), Dt(2021, 3, 11), L"");
    CVizoAppointment past(Dt(2021, 3, 10, 22), Dt(2021, 3, 11, 0, 1), L"");
    // For an all-day item the end date counts as a shown day, although its time is midnight.
    CVizoAppointment allDay(Dt(2021, 3, 8), Dt(2021, 3, 10), L"");
    allDay.SetAllDay(TRUE);
    EXPECT_TRUE(CVizoPlannerView::IsAppointmentInDate(toMidnight, Dt(2021, 3, 10)));
    EXPECT_FALSE(CVizoPlannerView::IsAppointmentInDate(toMidnight, Dt(2021, 3, 11)));
    EXPECT_TRUE(CVizoPlannerView::IsAppointmentInDate(past, Dt(2021, 3, 11)));
    EXPECT_TRUE(CVizoPlannerView::IsAppointmentInDate(allDay, Dt(2021, 3, 10)));
    EXPECT_FALSE(CVizoPlannerView::IsAppointmentInDate(allDay, Dt(2021, 3, 11)));
    // Only the calendar day counts, so 01:00 and 23:00 match.
    EXPECT_TRUE(CVizoPlannerView::IsOneDay(Dt(2021, 3, 10, 1), Dt(2021, 3, 10, 23)));
    // Sunday 7 March 2021: its work week starts Monday 1 March; from
    // Wednesday 3 March with Sunday first: 28 February.
    EXPECT_EQ(CVizoPlannerView::GetWeekStart(Dt(2021, 3, 7), 2), Dt(2021, 3, 1));
    // The 15:00 is dropped, as the expected start is midnight.
    EXPECT_EQ(CVizoPlannerView::GetWeekStart(Dt(2021, 3, 3, 15), 1), Dt(2021, 2, 28));
}

TEST(VizoPlannerViewDates, AccessibleTextsOfAnAppointment)
{
    CPlannerLocale locale("en_US.UTF-8");
    CVizoAppointment lunch(Dt(2021, 3, 10, 9, 30), Dt(2021, 3, 10, 12), L"Lunch");
    // The end's date is left out when it falls on the start's day.
    EXPECT_EQ(lunch.GetAccValue(), CString(L"Mar 10   9:30AM - 12:00PM. Subject Lunch.")) << CStringA(lunch.GetAccValue()).GetString();
    CVizoAppointment trip(Dt(2021, 3, 10, 9, 30), Dt(2021, 3, 12, 12), L"");
    // Over several days both ends carry their date, and an empty subject drops the Subject part.
    EXPECT_EQ(trip.GetAccValue(), CString(L"Mar 10   9:30AM - Mar 12   12:00PM.")) << CStringA(trip.GetAccValue()).GetString();
    EXPECT_EQ(lunch.GetAccName(), CString(L"Appointment"));
}
