// Storages: filing, queries over days, series occurrences and exceptions,
// ownership of what is handed in, and the multi-resource routing.
#include "PlannerTestSupport.h"

#include "VizoAppointmentMultiStorage.h"
#include "VizoAppointmentPropertyList.h"
#include "VizoAppointmentStorage.h"
#include "VizoRecurrenceRuleDaily.h"
#include "VizoRecurrenceRuleWeekly.h"

#include <gtest/gtest.h>

namespace {

// The query's results, their subjects in order; occurrences are freed.
std::vector<CString> Subjects(CVizoAppointmentBaseStorage& storage, const COleDateTime& from, const COleDateTime& to)
{
    // Query hands back two kinds of pointer: stored appointments, which stay with the storage, and
    // occurrences created for this call, which the caller must delete. The subject is copied out
    // before the delete.
    CArray<CVizoAppointment*> ar;
    storage.Query(ar, from, to);
    std::vector<CString> out;
    for (INT_PTR i = 0; i < ar.GetSize(); ++i) {
        out.push_back(ar[i]->GetDescription());
        if (ar[i]->IsRecurrenceClone())
            delete ar[i];
    }
    return out;
}

std::vector<CString> Day(CVizoAppointmentBaseStorage& storage, const COleDateTime& day)
{
    // The fraction is 86399/86400 of a day, so the range ends at 23:59:59 and does not touch the
    // next midnight.
    return Subjects(storage, day, day + COleDateTimeSpan(0.999988425925926));
}

using V = std::vector<CString>;

} // namespace

TEST(VizoAppointmentStorage, FilesByStartDayAndFindsLongOnesFromEarlierDays)
{
    CVizoAppointmentStorage s;
    auto* a = new CVizoAppointment(Dt(2021, 3, 9, 9), Dt(2021, 3, 9, 10), L"first");
    auto* b = new CVizoAppointment(Dt(2021, 3, 9, 9), Dt(2021, 3, 9, 11), L"second");
    auto* c = new CVizoAppointment(Dt(2021, 3, 9, 9), Dt(2021, 3, 9, 10), L"third");
    for (auto* p : {a, b, c})
        ASSERT_TRUE(s.Add(p));
    // Day lists are keyed by year and day of the year; 9 March 2021 is day 31 + 28 + 9 = 68.
    const auto* pList = s.GetDayList(2021, Dt(2021, 3, 9).GetDayOfYear());
    ASSERT_TRUE(pList);
    // With equal starts the earlier finish comes first, so the 11:00 one goes last although it was
    // added second; a and c tie completely and keep the order they were added in.
    EXPECT_EQ(*pList, (std::vector<CVizoAppointment*>{a, c, b}));

    s.Add(new CVizoAppointment(Dt(2021, 3, 13, 8), Dt(2021, 3, 13, 9), L"13th"));
    auto* allDay = new CVizoAppointment(Dt(2021, 3, 8), Dt(2021, 3, 10), L"all-day");
    allDay->SetAllDay(TRUE);
    s.Add(allDay);
    s.Add(new CVizoAppointment(Dt(2021, 3, 14, 23), Dt(2021, 3, 15, 1), L"late"));
    s.Add(new CVizoAppointment(Dt(2021, 3, 16, 10), Dt(2021, 3, 17), L"to midnight"));
    EXPECT_TRUE(s.CheckInvariants());

    // The upper bound counts as a whole day: it is given as 13 March 00:00, yet the appointment at
    // 08:00 that day is found. The all-day one finishes at 10 March 00:00 and still covers the
    // 10th, whereas the plain "to midnight" one below does not reach the 17th.
    EXPECT_EQ(Subjects(s, Dt(2021, 3, 10), Dt(2021, 3, 13)), (V{L"all-day", L"13th"}));
    EXPECT_EQ(Day(s, Dt(2021, 3, 10)), V{L"all-day"});
    EXPECT_EQ(Day(s, Dt(2021, 3, 11)), V{});
    EXPECT_EQ(Day(s, Dt(2021, 3, 15)), V{L"late"});
    EXPECT_EQ(Day(s, Dt(2021, 3, 16)), V{L"to midnight"});
    EXPECT_EQ(Day(s, Dt(2021, 3, 17)), V{});

    // Re-filing after a move; never added: refused unless forced.
    a->SetInterval(Dt(2021, 3, 11, 9), Dt(2021, 3, 11, 10));
    // The appointment already carries its new interval, so the old start, 9 March 09:00, is passed
    // along to tell where it was filed.
    EXPECT_TRUE(s.Update(a, Dt(2021, 3, 9, 9), FALSE));
    EXPECT_EQ(Day(s, Dt(2021, 3, 11)), V{L"first"});
    // This one lives on the stack and must stay out of the storage, while the forced one below is
    // allocated with new because the storage takes it over.
    CVizoAppointment stranger(Dt(2021, 3, 20, 9), Dt(2021, 3, 20, 10), L"stranger");
    EXPECT_FALSE(s.Update(&stranger, COleDateTime(), FALSE));
    EXPECT_EQ(stranger.GetStart(), Dt(2021, 3, 20, 9));
    auto* pForced = new CVizoAppointment(Dt(2021, 3, 20, 9), Dt(2021, 3, 20, 10), L"forced");
    EXPECT_TRUE(s.Update(pForced, COleDateTime(), TRUE));
    EXPECT_EQ(Day(s, Dt(2021, 3, 20)), V{L"forced"});
    EXPECT_TRUE(s.Remove(b));
    EXPECT_FALSE(s.Remove(&stranger));
    EXPECT_TRUE(s.CheckInvariants());
}

TEST(VizoAppointmentStorage, SeriesIdsAreNeverTakenTwice)
{
    CVizoAppointmentStorage s;
    auto rule = MakeRule<CVizoRecurrenceRuleDaily>(Dt(2021, 3, 1), 9, 10);
    auto* p9 = MakeMaster(rule, L"nine");
    p9->SetRecurrenceID(9);
    s.Add(p9);
    auto* p7 = MakeMaster(rule, L"seven");
    p7->SetRecurrenceID(7);
    s.Add(p7);
    EXPECT_EQ(s.GetRecurrence(7), p7);
    // The highest id stays 9 although 7 was added later, so the next free id is 10 and cannot meet
    // an existing series.
    EXPECT_EQ(s.GetLastRecurrenceID(), 9u);
    auto* pNew = MakeMaster(rule, L"new");
    s.Add(pNew);
    EXPECT_EQ(pNew->GetRecurrenceID(), 10u);
    // A pasted copy of series 7 starts a series of its own.
    auto* pPasted = MakeMaster(rule, L"pasted");
    pPasted->SetRecurrenceID(7);
    s.Add(pPasted);
    EXPECT_EQ(s.GetRecurrence(7), p7);
    EXPECT_EQ(pPasted->GetRecurrenceID(), 11u);
    // IsEmpty does not count series: four are stored here, and each has an occurrence on 2 March.
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(Day(s, Dt(2021, 3, 2)).size(), 4u);
    EXPECT_TRUE(s.CheckInvariants());
}

TEST(VizoAppointmentStorage, AnOccurrenceHandedInStaysTheCallers)
{
    CVizoAppointmentStorage s;
    auto rule = MakeRule<CVizoRecurrenceRuleDaily>(Dt(2021, 3, 1), 9, 10);
    CVizoAppointment* pMaster = MakeMaster(rule, L"daily");
    s.Add(pMaster);
    // The unique_ptr keeps the occurrence throughout. Add turns its changes into an exception of
    // the series and reports that through bAbsorbed, which tells the caller that the object was
    // not taken over and is still the caller's to free.
    std::unique_ptr<CVizoAppointment> pOcc(pMaster->CreateRecurrenceClone(Dt(2021, 3, 10)));
    pOcc->SetInterval(Dt(2021, 3, 12, 14), Dt(2021, 3, 12, 15));
    BOOL bAbsorbed = FALSE;
    ASSERT_TRUE(s.Add(pOcc.get(), &bAbsorbed));
    EXPECT_TRUE(bAbsorbed);
    // Still ours to read (the storage used to delete it here).
    EXPECT_EQ(pOcc->GetStart(), Dt(2021, 3, 12, 14));
    EXPECT_EQ(Day(s, Dt(2021, 3, 10)), V{});
    // Two results: the regular 09:00 occurrence of the 12th and the one moved there from the 10th,
    // now at 14:00.
    EXPECT_EQ(Day(s, Dt(2021, 3, 12)), (V{L"daily", L"daily"}));
    // Removing an occurrence deletes its date from the series only.
    std::unique_ptr<CVizoAppointment> pOther(pMaster->CreateRecurrenceClone(Dt(2021, 3, 11)));
    EXPECT_TRUE(s.Remove(pOther.get()));
    EXPECT_EQ(Day(s, Dt(2021, 3, 11)), V{});
    EXPECT_TRUE(s.CheckInvariants());
}

TEST(VizoRecurrence, ExceptionsKeepOnlyWhatDiffers)
{
    auto rule = MakeRule<CVizoRecurrenceRuleDaily>(Dt(2021, 3, 1), 9, 10);
    CVizoAppointmentStorage s;
    CVizoAppointment* pMaster = MakeMaster(rule, L"daily");
    s.Add(pMaster);
    std::unique_ptr<CVizoAppointment> pOcc(pMaster->CreateRecurrenceClone(Dt(2021, 3, 5)));
    pOcc->SetDescription(L"retitled");
    s.Update(pOcc.get(), COleDateTime(), FALSE);
    // The exception is looked up by the occurrence's date in the series. Only the changed subject
    // is stored in it; the unchanged start and finish are not.
    const XVizoRecurrenceException* pEx = pMaster->GetRecurrence()->GetException(Dt(2021, 3, 5));
    ASSERT_TRUE(pEx);
    EXPECT_EQ(pEx->m_Properties.GetCount(), 1);
    EXPECT_TRUE(pEx->m_Properties.PropertyExists(VIZO_APPOINTMENT_PROPERTY_DESCRIPTION));
    EXPECT_EQ(Day(s, Dt(2021, 3, 5)), V{L"retitled"});
    // A new rule starts the exceptions afresh.
    pMaster->GetRecurrence()->SetRule(&rule);
    EXPECT_EQ(pMaster->GetRecurrence()->GetExceptionCount(), 0);
}

TEST(VizoRecurrence, OccurrencesReachingIntoTheRangeAreFoundAndOnlyThose)
{
    struct Case {
        const char* why;
        // Hours may pass 24, which puts the finish on a later day. In the first case 20 + 33.6 =
        // 53.6 hours after Monday 8 March 00:00 is Wednesday 05:36, so Wednesday finds it; in the
        // second 38.4 hours is Tuesday 14:24, so Wednesday does not. The last case gives 158
        // hours, which is Sunday 14:00.
        double hStart, hFinish; // from the occurrence day's midnight
        COleDateTime day;       // the day queried
        size_t expected;
    } cases[] = {
        // Mondays; the rule starts Monday 1 March 2021.
        {"20:00 lasting 1.4 days reaches Wednesday", 20, 20 + 1.4 * 24, Dt(2021, 3, 10), 1},
        {"00:00 lasting 1.6 days ends Tuesday", 0, 1.6 * 24, Dt(2021, 3, 10), 0},
        {"22:00 to 02:00 reaches Tuesday", 22, 26, Dt(2021, 3, 9), 1},
        {"20:00 to 00:00 ends at Tuesday's first instant", 20, 24, Dt(2021, 3, 9), 0},
        {"a whole week reaches Sunday", 9, 9 + 6 * 24 + 5, Dt(2021, 3, 14), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CVizoAppointmentStorage s;
        auto rule = MakeRule<CVizoRecurrenceRuleWeekly>(Dt(2021, 3, 1), c.hStart, c.hFinish);
        s.Add(MakeMaster(rule));
        EXPECT_EQ(Day(s, c.day).size(), c.expected);
    }
    // A zero-length occurrence at the first instant is in the range.
    CVizoAppointmentStorage s;
    // Start and finish are both midnight here. An occurrence that merely ends at the first instant
    // is left out, as in the 20:00 to 00:00 case, but one that also starts there must be kept.
    auto rule = MakeRule<CVizoRecurrenceRuleDaily>(Dt(2021, 3, 1), 0, 0);
    s.Add(MakeMaster(rule));
    EXPECT_EQ(Day(s, Dt(2021, 3, 9)).size(), 1u);
    // Before the first date there are none.
    EXPECT_EQ(Day(s, Dt(2021, 2, 27)).size(), 0u);
}

TEST(VizoAppointmentMultiStorage, RoutesByResourceAndMovesBetweenThem)
{
    CVizoAppointmentMultiStorage m;
    // The ids are added out of order on purpose: the first one added, 5, becomes the current
    // resource, while GetResourceIDs lists them ascending.
    for (UINT id : {5u, 2u, 9u})
        ASSERT_TRUE(m.AddResource(id, new CVizoAppointmentStorage, nullptr, TRUE));
    CVizoAppointmentStorage spare;
    // A taken id is refused. The last argument is FALSE because spare is on the stack and must not
    // be handed over, unlike the storages created with new above.
    EXPECT_FALSE(m.AddResource(2, &spare, nullptr, FALSE));
    EXPECT_EQ(m.GetCurrentResourceID(), 5u);
    CArray<UINT> ids;
    m.GetResourceIDs(ids);
    ASSERT_EQ(ids.GetSize(), 3);
    EXPECT_EQ(ids[0], 2u);
    EXPECT_EQ(ids[1], 5u);
    EXPECT_EQ(ids[2], 9u);

    m.SetCurrentResourceID(2);
    auto* p = new CVizoAppointment(Dt(2021, 3, 9, 9), Dt(2021, 3, 9, 10), L"meeting");
    ASSERT_TRUE(m.Add(p));
    // The appointment had no resource set, so Add gave it the current one, 2.
    EXPECT_EQ(p->GetResourceID(), 2u);
    EXPECT_FALSE(m.GetResourceStorage(2)->IsEmpty());

    // The appointment goes to resource 9: filed there once, gone from 2.
    p->SetResourceID(9);
    // The appointment now names resource 9 but is still filed in 2. Without the force flag this
    // counts as not found in 9 and is refused; with it, the appointment is filed in 9 and taken
    // out of 2.
    EXPECT_FALSE(m.Update(p, COleDateTime(), FALSE));
    EXPECT_TRUE(m.Update(p, COleDateTime(), TRUE));
    EXPECT_TRUE(m.GetResourceStorage(2)->IsEmpty());
    EXPECT_FALSE(m.GetResourceStorage(9)->IsEmpty());
    EXPECT_TRUE(m.CheckInvariants());

    // With the current resource set to 0 the query is not tied to one resource, and it finds the
    // meeting in 9.
    m.SetCurrentResourceID(0);
    CArray<CVizoAppointment*> ar;
    // The null entry put in beforehand shows that Query appends to the array and does not clear
    // it.
    ar.Add(nullptr);
    m.Query(ar, Dt(2021, 3, 9), Dt(2021, 3, 9, 23, 59, 59));
    ASSERT_EQ(ar.GetSize(), 2);
    EXPECT_EQ(ar[0], nullptr);
    EXPECT_EQ(ar[1], p);
    EXPECT_FALSE(m.IsEmpty());
    m.SetCurrentResourceID(9);
    EXPECT_TRUE(m.RemoveResource(9));
    // Removing the current resource sets the current id back to 0, so it never names a resource
    // that is gone.
    EXPECT_EQ(m.GetCurrentResourceID(), 0u);
    EXPECT_TRUE(m.CheckInvariants());
}

TEST(VizoAppointmentMultiStorage, ASeriesMovesToItsNewResource)
{
    CVizoAppointmentMultiStorage m;
    for (UINT id : {2u, 9u})
        ASSERT_TRUE(m.AddResource(id, new CVizoAppointmentStorage, nullptr, TRUE));
    auto rule = MakeRule<CVizoRecurrenceRuleWeekly>(Dt(2021, 3, 1), 14, 15.5);
    CVizoAppointment* pOther = MakeMaster(rule, L"other");
    pOther->SetResourceID(9);
    ASSERT_TRUE(m.Add(pOther));
    CVizoAppointment* pSeries = MakeMaster(rule, L"review");
    pSeries->SetResourceID(2);
    ASSERT_TRUE(m.Add(pSeries));
    // Both series have id 1, each in its own resource.
    ASSERT_EQ(pSeries->GetRecurrenceID(), pOther->GetRecurrenceID());

    pSeries->SetResourceID(9);
    EXPECT_FALSE(m.Update(pSeries, COleDateTime(), FALSE));
    // Id 1 is already taken in resource 9 by the other series, so the moved one must get a new id
    // there; keeping it would leave two series under one id.
    EXPECT_TRUE(m.Update(pSeries, COleDateTime(), TRUE));
    EXPECT_TRUE(m.CheckInvariants());
    m.SetCurrentResourceID(2);
    EXPECT_EQ(Day(m, Dt(2021, 3, 8)), V{});
    m.SetCurrentResourceID(9);
    EXPECT_EQ(Day(m, Dt(2021, 3, 8)), (V{L"other", L"review"}));
    EXPECT_NE(pSeries->GetRecurrenceID(), pOther->GetRecurrenceID());

    // Something filed under another resource's id is caught.
    auto* pStray = new CVizoAppointment(Dt(2021, 3, 9, 9), Dt(2021, 3, 9, 10), L"stray");
    pStray->SetResourceID(9);
    // Adding straight to the inner storage skips the routing by resource, so an appointment marked
    // 9 ends up in 2, and the check of the multi-storage has to notice.
    ASSERT_TRUE(m.GetResourceStorage(2)->Add(pStray));
    EXPECT_FALSE(m.CheckInvariants());
}

TEST(VizoAppointmentStorage, LongAppointmentsOfEveryResourceAreFound)
{
    // The index sorts by resource first: an earlier resource's later
    // appointment must not hide a later resource's earlier one.
    CVizoAppointmentStorage s;
    auto* pLate = new CVizoAppointment(Dt(2021, 3, 20, 9), Dt(2021, 3, 22, 9), L"late");
    pLate->SetResourceID(1);
    auto* pEarly = new CVizoAppointment(Dt(2021, 3, 1, 9), Dt(2021, 3, 12, 9), L"early");
    pEarly->SetResourceID(2);
    s.Add(pLate);
    s.Add(pEarly);
    // The late one, starting on 20 March, sorts first because its resource is 1. A search that
    // stopped at the first start after 10 March would never get to the early one, which runs from
    // 1 to 12 March.
    EXPECT_EQ(Day(s, Dt(2021, 3, 10)), V{L"early"});
    EXPECT_TRUE(s.CheckInvariants());
    // A master without its series is refused, not filed as a plain one.
    auto* pBroken = new CVizoAppointment(Dt(2021, 3, 1, 9), Dt(2021, 3, 1, 10), L"broken");
    // The flag is set directly, without SetRecurrence, so the appointment claims to be a master
    // but has no series. After the refusal it still belongs to the caller, hence the delete.
    pBroken->m_bRecurrence = TRUE;
    EXPECT_FALSE(s.Add(pBroken));
    delete pBroken;
}
