// Appointments: the all-day rule, ordering, texts, refused values,
// property lists and the archive record.
#include "PlannerTestSupport.h"

#include "VizoAppointmentDrawStructEx.h"
#include "VizoAppointmentProperty.h"
#include "VizoAppointmentPropertyImages.h"
#include "VizoAppointmentPropertyList.h"
#include "VizoRecurrenceRuleDaily.h"

#include "Archive.h"
#include "LocaleFormat.h"
#include "MemFile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Writes the object through a storing archive and reads it back with a loading one, so a test can
// compare both ends. T must match the runtime class of the object, since the cast of what
// ReadObject returns is not checked. The caller owns the result.
template <class T>
std::unique_ptr<T> RoundTrip(const CObject& ob)
{
    CMemFile file;
    {
        // The inner braces end the storing archive before the file is rewound. Its destructor
        // flushes the buffer, and without that the loading archive could find a record cut short.
        CArchive ar(&file, CArchive::store);
        ar << &ob;
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    return std::unique_ptr<T>(static_cast<T*>(ar.ReadObject(ob.GetRuntimeClass())));
}

} // namespace

TEST(VizoAppointment, AllDayCutsToWholeDaysAndKeepsThemWhenCleared)
{
    // The hours 9:00 and 14:00 are cut from both ends. The finish day still counts as a whole day,
    // so 10 to 11 March lasts 2.0 days and not 1.0.
    CVizoAppointment app(Dt(2021, 3, 10, 9), Dt(2021, 3, 11, 14), L"Trip");
    app.SetAllDay(TRUE);
    EXPECT_EQ(app.GetStart(), Dt(2021, 3, 10));
    EXPECT_EQ(app.GetFinish(), Dt(2021, 3, 11));
    EXPECT_DOUBLE_EQ(double(app.GetDuration()), 2.0);
    // Clearing the flag does not bring 14:00 back: the finish stays at midnight of 11 March.
    app.SetAllDay(FALSE);
    EXPECT_EQ(app.GetFinish(), Dt(2021, 3, 11));
    EXPECT_TRUE(app.CheckInvariants());
    // Dates before 1900 keep their time as a positive fraction.
    CVizoAppointment old(Dt(1850, 6, 1, 18), Dt(1850, 6, 2, 6), L"");
    // Before 30 December 1899 a date value is negative while its fraction still counts forward:
    // 18:00 is stored as -N.75. Rounding down would give -(N+1), the day before, so the cut has to
    // go towards zero.
    old.SetAllDay(TRUE);
    EXPECT_EQ(old.GetStart(), Dt(1850, 6, 1));
    EXPECT_EQ(old.GetFinish(), Dt(1850, 6, 2));
}

TEST(VizoAppointment, OrderPutsLongerFirstThenSubjects)
{
    // Each row gives two appointments, the mode and the sign expected for the first against the
    // second. Subjects are chosen to work against the rule on trial: in "longer first" the
    // two-hour one is called "b", so comparing subjects first would fail. By plain character codes
    // "Banana" would come before "apple", so case may only break a tie.
    struct Case {
        const char* why;
        COleDateTime s1, f1;
        const wchar_t* d1;
        COleDateTime s2, f2;
        const wchar_t* d2;
        BOOL bAllDay1;
        int nMode;
        int expected;
    } cases[] = {
        {"longer first", Dt(2021, 3, 1, 9), Dt(2021, 3, 1, 11), L"b", Dt(2021, 3, 1, 9), Dt(2021, 3, 1, 10), L"a",
         FALSE, 0, -1},
        {"apple before Banana", Dt(2021, 3, 1, 9), Dt(2021, 3, 1, 10), L"apple", Dt(2021, 3, 1, 9),
         Dt(2021, 3, 1, 10), L"Banana", FALSE, 0, -1},
        {"Apple before apple", Dt(2021, 3, 1, 9), Dt(2021, 3, 1, 10), L"Apple", Dt(2021, 3, 1, 9),
         Dt(2021, 3, 1, 10), L"apple", FALSE, 0, -1},
        {"empty first", Dt(2021, 3, 1, 9), Dt(2021, 3, 1, 10), L"", Dt(2021, 3, 1, 9), Dt(2021, 3, 1, 10), L"a",
         FALSE, 0, -1},
        {"mode 1: all-day before a timed one at 00:00", Dt(2021, 3, 1, 0), Dt(2021, 3, 1, 0), L"z",
         Dt(2021, 3, 1, 0), Dt(2021, 3, 1, 0, 30), L"a", TRUE, 1, -1},
        {"mode 1: all-day before an earlier timed one", Dt(2021, 3, 1), Dt(2021, 3, 1), L"z", Dt(2021, 3, 1, 0),
         Dt(2021, 3, 1, 0, 30), L"a", TRUE, 1, -1},
        {"other modes: start first", Dt(2021, 3, 1, 0, 10), Dt(2021, 3, 3, 0, 30), L"a", Dt(2021, 3, 1, 0),
         Dt(2021, 3, 1, 0, 5), L"b", FALSE, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CVizoAppointment a(c.s1, c.f1, c.d1), b(c.s2, c.f2, c.d2);
        // Only the first appointment is made all-day; the second stays timed, which the mode 1
        // rows depend on.
        a.SetAllDay(c.bAllDay1);
        EXPECT_EQ(CVizoAppointment::CompareAppointments(&a, &b, c.nMode), c.expected);
        // Swapping the arguments must flip the sign, otherwise a sort that uses this comparison
        // would have no consistent order.
        EXPECT_EQ(CVizoAppointment::CompareAppointments(&b, &a, c.nMode), -c.expected);
    }
    // The first starts a day later but has the lower resource ID. The result -1 shows that in mode
    // 1 the resource is compared before the start.
    CVizoAppointment r1(Dt(2021, 3, 2), Dt(2021, 3, 2), L"x"), r2(Dt(2021, 3, 1), Dt(2021, 3, 1), L"x");
    r1.SetResourceID(1);
    r2.SetResourceID(2);
    EXPECT_EQ(CVizoAppointment::CompareAppointments(&r1, &r2, 1), -1);
}

TEST(VizoAppointment, TimeTextsFollowTheLocale)
{
    {
        CPlannerLocale locale("en_US.UTF-8");
        CVizoAppointment lunch(Dt(2021, 3, 10, 9, 30), Dt(2021, 3, 10, 12), L"Lunch");
        // The text is the time range, a line break and then the subject.
        EXPECT_EQ(lunch.GetToolTipText(), CString(L"9:30am-12:00pm\r\nLunch"));
        // Start and finish are equal, so one time is shown instead of a range. The limit of 256
        // characters applies to the subject alone: the time line comes on top of it.
        CVizoAppointment longer(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 9), CString(L'x', 300));
        EXPECT_EQ(longer.GetToolTipText(), CString(L"9:00am\r\n") + CString(L'x', 256));
        // An all-day appointment shows no times, and with an empty subject nothing is left, not
        // even the line break.
        CVizoAppointment allDay(Dt(2021, 3, 10), Dt(2021, 3, 10), L"");
        allDay.SetAllDay(TRUE);
        EXPECT_EQ(allDay.GetToolTipText(), CString());
    }
    {
        CPlannerLocale locale("de_DE.UTF-8");
        // German time runs on 24 hours with a leading zero, so no designator appears.
        EXPECT_EQ(CVizoAppointment::FormatTime(Dt(2021, 3, 10, 9, 30), TIME_NOSECONDS, FALSE, LOCALE_USER_DEFAULT),
                  CString(L"09:30"));
    }
    for (auto [name, pos] : {std::pair{"ko_KR.UTF-8", L"1"}, std::pair{"en_US.UTF-8", L"0"}}) {
        // Korean puts the designator in front of a 12-hour time; the C
        // library gives it only in its 12-hour picture.
        CPlannerLocale locale(name);
        // GetLocaleInfoW returns the number of characters written, or 0 on failure. The ASSERT
        // stops the test before an unfilled buffer is compared.
        wchar_t buf[8] = {};
        ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ITIMEMARKPOSN, buf, 8), 0);
        EXPECT_STREQ(buf, pos) << name;
    }
}

TEST(VizoAppointment, SettersRefuseDatesThatAreNoDates)
{
    CVizoAppointment app(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"A");
    // The value itself is a good date and just the status is bad, so a check of the number alone
    // would let it through.
    COleDateTime invalid = Dt(2021, 3, 10);
    invalid.SetStatus(COleDateTime::invalid);
    // NaN compares false with everything, so a test for "finish before start" cannot catch it. An
    // OLE date runs from year 100 to 31 December 9999, whose value is 2958465; 2958466.5 is
    // therefore noon on the next day.
    const COleDateTime bad[][2] = {
        {COleDateTime(std::nan("")), Dt(2021, 3, 10)},
        {Dt(2021, 3, 10), COleDateTime(INFINITY)},
        {invalid, Dt(2021, 3, 11)},
        {Dt(99, 1, 1), Dt(2021, 1, 1)},
        {Dt(2021, 1, 1), COleDateTime(2958466.5)}, // year 10000
        {Dt(2021, 3, 10, 12), Dt(2021, 3, 10, 11)}, // finish before start
    };
    for (const auto& b : bad) {
        // Both ends are checked after each refusal, because a setter that stored the start before
        // it looked at the finish would leave the appointment half changed.
        EXPECT_FALSE(app.SetInterval(b[0], b[1]));
        EXPECT_EQ(app.GetStart(), Dt(2021, 3, 10, 9));
        EXPECT_EQ(app.GetFinish(), Dt(2021, 3, 10, 10));
    }
    // The finish of 9 March lies before the start of 10 March, while the description is fine. The
    // list has to be judged as a whole before anything is written, so the subject stays "A".
    CVizoAppointmentPropertyList props;
    props.Add(VIZO_APPOINTMENT_PROPERTY_DATE_FINISH, new CVizoAppointmentProperty(Dt(2021, 3, 9)));
    props.Add(VIZO_APPOINTMENT_PROPERTY_DESCRIPTION, new CVizoAppointmentProperty(CString(L"B")));
    EXPECT_FALSE(app.SetProperties(props));
    EXPECT_EQ(app.GetDescription(), CString(L"A"));
}

TEST(VizoAppointmentProperties, ListsCompareByIdAndValue)
{
    // The same two ids go into a and b in opposite order, so equality cannot depend on position.
    CVizoAppointmentPropertyList a, b, c;
    a.Add(0, new CVizoAppointmentProperty(Dt(2021, 1, 1)));
    a.Add(1, new CVizoAppointmentProperty(5));
    b.Add(1, new CVizoAppointmentProperty(5));
    b.Add(0, new CVizoAppointmentProperty(Dt(2021, 1, 1)));
    EXPECT_TRUE(a.IsEqual(b));
    c.CopyFrom(a);
    // Everything in a is also in c, so a comparison that just looked up a's ids would call them
    // equal. The extra id 2 has to count.
    c.Add(2, new CVizoAppointmentProperty(CString(L"x")));
    EXPECT_FALSE(a.IsEqual(c));

    // Both hold the number 44000, but one is a date and the other an integer: the type is part of
    // the value.
    CVizoAppointmentProperty date(COleDateTime(44000.0)), number(44000);
    EXPECT_FALSE(date.IsEqual(&number));
    CVizoAppointmentProperty yes(true), five(5);
    // VARIANT_TRUE is -1, not 1, so a plain conversion from bool would store the wrong value.
    EXPECT_EQ(yes.m_varValue.boolVal, VARIANT_TRUE);
    EXPECT_TRUE(yes.GetBool());
    // An integer property answers GetBool too, with nonzero as true.
    EXPECT_TRUE(five.GetBool());

    // Id 1 is taken, so Add refuses. The caller still owns a refused property and has to delete
    // it; the value stored first stays.
    auto* pSecond = new CVizoAppointmentProperty(7);
    EXPECT_FALSE(a.Add(1, pSecond));
    delete pSecond;
    EXPECT_EQ(static_cast<CVizoAppointmentProperty*>(a.Get(1))->GetInt(), 5);
}

TEST(VizoAppointment, ArchiveRecordRoundTrips)
{
    CVizoAppointment app(Dt(2021, 3, 10, 9), Dt(2021, 3, 12, 10), L"Trip\r\nwith\ttabs");
    app.SetBackgroundColor(RGB(1, 2, 3));
    app.SetResourceID(4);
    app.GetImages() = {3, 1, 2};
    auto pRead = RoundTrip<CVizoAppointment>(app);
    ASSERT_TRUE(pRead);
    CVizoAppointmentPropertyList p1, p2;
    app.GetProperties(p1);
    pRead->GetProperties(p2);
    // Compares what GetProperties reports on both sides; the resource ID is asked for separately
    // below.
    EXPECT_TRUE(p1.IsEqual(p2));
    EXPECT_EQ(pRead->GetResourceID(), 4u);

    // A master takes its times from its rule, whatever the record holds.
    auto rule = MakeRule<CVizoRecurrenceRuleDaily>(Dt(2021, 3, 1), 8, 9.5);
    std::unique_ptr<CVizoAppointment> pMaster(MakeMaster(rule));
    pMaster->SetRecurrenceID(3);
    CVizoAppointmentPropertyList changed;
    // The occurrence of 4 March is just a source for the property list that the exceptions take.
    std::unique_ptr<CVizoAppointment> pOcc(pMaster->CreateRecurrenceClone(Dt(2021, 3, 4)));
    pOcc->SetDescription(L"changed");
    pOcc->GetProperties(changed);
    // The same list serves both dates, once with FALSE and once with TRUE as the last argument.
    // Either kind counts as an exception, hence the 2 expected after reading.
    pMaster->GetRecurrence()->SetException(Dt(2021, 3, 4), changed, FALSE);
    pMaster->GetRecurrence()->SetException(Dt(2021, 3, 5), changed, TRUE);
    // Written straight to the member, past the setters, so that master and rule disagree. A reader
    // that trusted the recorded start would answer 1 January 2000 instead of 1 March, 8:00.
    pMaster->m_dtStart = Dt(2000, 1, 1);
    auto pMasterRead = RoundTrip<CVizoAppointment>(*pMaster);
    ASSERT_TRUE(pMasterRead);
    EXPECT_EQ(pMasterRead->GetStart(), Dt(2021, 3, 1, 8));
    // The rule ends at 9.5 hours, which is 9:30.
    EXPECT_EQ(pMasterRead->GetFinish(), Dt(2021, 3, 1, 9, 30));
    EXPECT_EQ(pMasterRead->GetRecurrenceID(), 3u);
    EXPECT_EQ(pMasterRead->GetRecurrence()->GetExceptionCount(), 2);
    EXPECT_TRUE(pMasterRead->CheckInvariants());
}

TEST(VizoAppointment, PerDateReadersAnswerThePartsOrTheWholeAppointment)
{
    CVizoAppointment app(Dt(2021, 3, 10, 9), Dt(2021, 3, 12, 10), L"trip");
    // The appointment's own values differ from those given to the part below, so each answer shows
    // where it came from.
    app.m_rectEdit = CRect(1, 1, 2, 2);
    app.m_rectEditHitTest = CRect(3, 3, 4, 4);
    app.m_bToolTipNeeded = FALSE;
    // This has to come before Find: giving a rectangle for a date is what creates the part of that
    // date.
    app.SetRectDraw(CRect(0, 0, 100, 20), Dt(2021, 3, 11));
    // The cast is unchecked and relies on the parts being of the extended kind.
    auto* pDS = static_cast<CVizoAppointmentDrawStructEx*>(app.GetDSDraw().Find(Dt(2021, 3, 11)));
    ASSERT_NE(pDS, nullptr);
    pDS->SetEditRect(CRect(10, 2, 90, 18));
    pDS->SetEditHitTestRect(CRect(5, 0, 95, 20));
    pDS->SetToolTipNeeded(TRUE);
    EXPECT_EQ(app.GetRectEdit(Dt(2021, 3, 11)), CRect(10, 2, 90, 18));
    EXPECT_EQ(app.GetRectEditHitTest(Dt(2021, 3, 11)), CRect(5, 0, 95, 20));
    EXPECT_TRUE(app.IsToolTipNeeded(Dt(2021, 3, 11)));
    // A date without a part: the appointment's own.
    EXPECT_EQ(app.GetRectEdit(Dt(2021, 3, 20)), CRect(1, 1, 2, 2));
    EXPECT_EQ(app.GetRectEditHitTest(Dt(2021, 3, 20)), CRect(3, 3, 4, 4));
    EXPECT_FALSE(app.IsToolTipNeeded(Dt(2021, 3, 20)));
}
