// Recurrence rules: each form stepped beside libical's iterator, the forms'
// own corner days, the count limits, refused values and the archive.
#include "PlannerTestSupport.h"

#include "VizoAppointmentProperty.h"
#include "VizoAppointmentPropertyList.h"
#include "VizoRecurrenceRuleDaily.h"
#include "VizoRecurrenceRuleMonthly.h"
#include "VizoRecurrenceRuleRegistrator.h"
#include "VizoRecurrenceRuleWeekly.h"
#include "VizoRecurrenceRuleYearly.h"

#include "Archive.h"
#include "MemFile.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Lists a rule's dates as text, the start itself being the first. CorrectStart comes first because
// a given start need not be a day of the series. It changes the rule, so GetDateStart gives the
// corrected day after this call. nMax ends rules that have no limit of their own.
std::vector<std::string> Step(CVizoRecurrenceBaseRule& rule, size_t nMax)
{
    rule.CorrectStart();
    std::vector<std::string> out;
    // A zero date means there is no further day. It is tested before the push, so it never reaches
    // the list as a date of 1899.
    for (COleDateTime d = rule.GetDateStart(); static_cast<DATE>(d) != 0 && out.size() < nMax;
         d = rule.GetNextEventDay(d))
        out.push_back(std::string(CStringA(d.Format(L"%Y-%m-%d")).GetString()));
    return out;
}

// Expands an RRULE text from dtStart with libical, in the same text format as Step, so that the
// two lists compare directly. At most nMax dates come back.
std::vector<std::string> Ical(const char* rrule, const COleDateTime& dtStart, size_t nMax)
{
    icalrecurrencetype recur = icalrecurrencetype_from_string(rrule);
    // EXPECT rather than ASSERT: gtest's fatal checks need a function that returns void, and this
    // one returns a vector.
    EXPECT_NE(recur.freq, ICAL_NO_RECURRENCE) << rrule;
    char day[16];
    // Eight digits and no time part make libical read a plain date, so the comparison is free of
    // hours and time zones.
    snprintf(day, sizeof day, "%04d%02d%02d", dtStart.GetYear(), dtStart.GetMonth(), dtStart.GetDay());
    const icaltimetype start = icaltime_from_string(day);
    std::vector<std::string> out;
    icalrecur_iterator* it = icalrecur_iterator_new(recur, start);
    EXPECT_NE(it, nullptr) << rrule;
    // The failed EXPECT above does not leave the function, so a null iterator has to be caught
    // here. The list returned is then empty.
    if (it == nullptr) {
        free(recur.rscale);
        return out;
    }
    // A null time marks the end of a series with COUNT; nMax stops the endless ones.
    for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t) && out.size() < nMax;
         t = icalrecur_iterator_next(it)) {
        char buf[16];
        snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
        out.push_back(buf);
    }
    icalrecur_iterator_free(it);
    // The parser copies RSCALE's value for the caller to free.
    free(recur.rscale);
    return out;
}

// One rule in both notations. make returns a new rule that the caller must delete. The rrule text
// carries no start, because the test takes that from the built rule.
struct OracleCase {
    const char* name;
    std::function<CVizoRecurrenceBaseRule*()> make;
    const char* rrule;
};

// Builds a daily rule for the caller to own. Type 0 steps by span days and type 1 goes through the
// weekdays. A count of 0 leaves the rule without a limit.
CVizoRecurrenceBaseRule* Daily(int type, DWORD span, DWORD count = 0)
{
    auto* p = new CVizoRecurrenceRuleDaily;
    // A Friday, so the weekday form has to cross a weekend at its first step: 5 March, then 8
    // March.
    p->SetDateStart(Dt(2021, 3, 5));
    p->SetType(type);
    p->SetSpan(span);
    if (count) {
        p->SetLimitType(VIZO_RECURRENCE_RULE_LIMIT_COUNT);
        p->SetLimitCount(count);
    }
    return p;
}

// days is a bit mask from Monday = 1 to Sunday = 64, so 1 | 4 is Monday and Wednesday. The start
// may fall on a day outside the mask; Step then corrects it, while a test that walks the rule
// itself must pick a fitting start.
CVizoRecurrenceBaseRule* Weekly(const COleDateTime& start, DWORD days, DWORD span, DWORD count = 0)
{
    auto* p = new CVizoRecurrenceRuleWeekly;
    p->SetDateStart(start);
    p->SetDays(days);
    p->SetSpan(span);
    if (count) {
        p->SetLimitType(VIZO_RECURRENCE_RULE_LIMIT_COUNT);
        p->SetLimitCount(count);
    }
    return p;
}

// The day-of-month form. It leaves m_Type as constructed and fills the fields directly, so no
// setter checks these values; the big test asks IsValid before stepping.
CVizoRecurrenceBaseRule* MonthlyDay(const COleDateTime& start, DWORD day, DWORD span, DWORD count = 0)
{
    auto* p = new CVizoRecurrenceRuleMonthly;
    p->SetDateStart(start);
    p->m_dwDay = day;
    p->m_dwSpanDay = span;
    if (count) {
        p->SetLimitType(VIZO_RECURRENCE_RULE_LIMIT_COUNT);
        p->SetLimitCount(count);
    }
    return p;
}

// The form "n-th day of a kind". pos runs from 0 for the first to 3 for the fourth, and 4 means
// the last. With pos 2 and Tuesday, the start of 1 January 2021 is corrected to 19 January.
CVizoRecurrenceBaseRule* MonthlyKind(int pos, int kind, DWORD span = 1, DWORD count = 0)
{
    auto* p = new CVizoRecurrenceRuleMonthly;
    p->SetDateStart(Dt(2021, 1, 1));
    p->m_Type = VIZO_RECURRENCE_RULE_TYPE_DAY_KIND;
    p->m_DayPosition = pos;
    p->m_DayKind = kind;
    // This form has a span field of its own; m_dwSpanDay belongs to the day-of-month form.
    p->m_dwSpanDayKind = span;
    if (count) {
        p->SetLimitType(VIZO_RECURRENCE_RULE_LIMIT_COUNT);
        p->SetLimitCount(count);
    }
    return p;
}

CVizoRecurrenceBaseRule* YearlyDay(DWORD month, DWORD day)
{
    auto* p = new CVizoRecurrenceRuleYearly;
    // 2020 is a leap year, so a 29 February rule begins on a real 29 February and meets its first
    // short year at the second step.
    p->SetDateStart(Dt(2020, 1, 1));
    p->m_dwMonth = month;
    p->m_dwDay = day;
    return p;
}

CVizoRecurrenceBaseRule* YearlyKind(int pos, int kind, DWORD month, DWORD count = 0)
{
    auto* p = new CVizoRecurrenceRuleYearly;
    p->SetDateStart(Dt(2020, 1, 1));
    p->m_Type = VIZO_RECURRENCE_RULE_TYPE_DAY_KIND;
    p->m_DayPosition = pos;
    p->m_DayKind = kind;
    // The month also has a separate field here; YearlyDay fills m_dwMonth instead.
    p->m_dwDayKindMonth = month;
    if (count) {
        p->SetLimitType(VIZO_RECURRENCE_RULE_LIMIT_COUNT);
        p->SetLimitCount(count);
    }
    return p;
}

// By default an RRULE leaves out months that lack the day: day 31 would go from 31 January to 31
// March. SKIP=BACKWARD takes the last valid day instead, here 28 February, and it may only be used
// together with RSCALE. The leading semicolon lets the literal be joined to the end of a rule
// text.
#define PLANNER_SKIP ";RSCALE=GREGORIAN;SKIP=BACKWARD"

} // namespace

TEST(VizoRecurrenceRules, EveryFormStepsAsTheCalendarStandardDoes)
{
    // WKST=MO fixes where a week begins, which decides the weeks that an INTERVAL above 1 passes
    // over. Sunday therefore closes the week that Monday opened.
    const OracleCase cases[] = {
        {"every 3 days", [] { return Daily(0, 3); }, "FREQ=DAILY;INTERVAL=3"},
        {"weekdays", [] { return Daily(1, 1); }, "FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR"},
        {"weekdays, 6 times", [] { return Daily(1, 1, 6); }, "FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;COUNT=6"},
        {"every 4 days, 5 times", [] { return Daily(0, 4, 5); }, "FREQ=DAILY;INTERVAL=4;COUNT=5"},
        {"Mon+Wed every 2 weeks from a Tuesday", [] { return Weekly(Dt(2021, 3, 2), 1 | 4, 2); },
         "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;WKST=MO"},
        {"Fri+Sun weekly", [] { return Weekly(Dt(2021, 3, 2), 16 | 64, 1); }, "FREQ=WEEKLY;BYDAY=FR,SU;WKST=MO"},
        {"Tue+Thu+Sat every 3 weeks, 7 times", [] { return Weekly(Dt(2021, 3, 2), 2 | 8 | 32, 3, 7); },
         "FREQ=WEEKLY;INTERVAL=3;BYDAY=TU,TH,SA;WKST=MO;COUNT=7"},
        {"day 31 monthly", [] { return MonthlyDay(Dt(2021, 1, 31), 31, 1); },
         "FREQ=MONTHLY;BYMONTHDAY=31" PLANNER_SKIP},
        {"day 15 every 2 months, 4 times", [] { return MonthlyDay(Dt(2021, 1, 2), 15, 2, 4); },
         "FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=15;COUNT=4"},
        {"day 30 monthly over February", [] { return MonthlyDay(Dt(2024, 1, 1), 30, 1); },
         "FREQ=MONTHLY;BYMONTHDAY=30" PLANNER_SKIP},
        {"second day", [] { return MonthlyKind(1, VIZO_RECURRENCE_RULE_KIND_DAY); }, "FREQ=MONTHLY;BYMONTHDAY=2"},
        {"last day", [] { return MonthlyKind(4, VIZO_RECURRENCE_RULE_KIND_DAY); }, "FREQ=MONTHLY;BYMONTHDAY=-1"},
        {"first weekday", [] { return MonthlyKind(0, VIZO_RECURRENCE_RULE_KIND_WEEKDAY); },
         "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=1"},
        {"fourth weekday", [] { return MonthlyKind(3, VIZO_RECURRENCE_RULE_KIND_WEEKDAY); },
         "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=4"},
        {"last weekday", [] { return MonthlyKind(4, VIZO_RECURRENCE_RULE_KIND_WEEKDAY); },
         "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1"},
        {"second weekend day", [] { return MonthlyKind(1, VIZO_RECURRENCE_RULE_KIND_WEEKEND_DAY); },
         "FREQ=MONTHLY;BYDAY=SA,SU;BYSETPOS=2"},
        {"fourth weekend day", [] { return MonthlyKind(3, VIZO_RECURRENCE_RULE_KIND_WEEKEND_DAY); },
         "FREQ=MONTHLY;BYDAY=SA,SU;BYSETPOS=4"},
        {"last weekend day", [] { return MonthlyKind(4, VIZO_RECURRENCE_RULE_KIND_WEEKEND_DAY); },
         "FREQ=MONTHLY;BYDAY=SA,SU;BYSETPOS=-1"},
        {"third Tuesday every 2 months", [] { return MonthlyKind(2, VIZO_RECURRENCE_RULE_KIND_TUESDAY, 2); },
         "FREQ=MONTHLY;INTERVAL=2;BYDAY=3TU"},
        {"first Friday every 3 months", [] { return MonthlyKind(0, VIZO_RECURRENCE_RULE_KIND_FRIDAY, 3); },
         "FREQ=MONTHLY;INTERVAL=3;BYDAY=1FR"},
        {"last Sunday", [] { return MonthlyKind(4, VIZO_RECURRENCE_RULE_KIND_SUNDAY); }, "FREQ=MONTHLY;BYDAY=-1SU"},
        {"second Tuesday, 5 times", [] { return MonthlyKind(1, VIZO_RECURRENCE_RULE_KIND_TUESDAY, 1, 5); },
         "FREQ=MONTHLY;BYDAY=2TU;COUNT=5"},
        {"29 February yearly", [] { return YearlyDay(2, 29); },
         "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29" PLANNER_SKIP},
        {"first Monday of September", [] { return YearlyKind(0, VIZO_RECURRENCE_RULE_KIND_MONDAY, 9); },
         "FREQ=YEARLY;BYMONTH=9;BYDAY=1MO"},
        {"last weekend day of March, 4 times", [] { return YearlyKind(4, VIZO_RECURRENCE_RULE_KIND_WEEKEND_DAY, 3, 4); },
         "FREQ=YEARLY;BYMONTH=3;BYDAY=SA,SU;BYSETPOS=-1;COUNT=4"},
    };
    for (const OracleCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CVizoRecurrenceBaseRule> pRule(c.make());
        ASSERT_TRUE(pRule->IsValid());
        // Step must run before Ical, which needs the corrected start. For Monday and Wednesday
        // every 2 weeks from Tuesday 2 March, the rule starts on 8 March; libical given 2 March
        // would begin with the 3rd and stay in the other weeks.
        const std::vector<std::string> ours = Step(*pRule, 40);
        // Whole lists are compared, so a counted rule that ends too early or too late fails by its
        // length as well. For yearly rules without a count, 40 dates reach from 2020 to 2059 and
        // cross several leap years.
        EXPECT_EQ(ours, Ical(c.rrule, pRule->GetDateStart(), 40));
    }
}

TEST(VizoRecurrenceRules, CornerDaysOfTheForms)
{
    // Day 31 from 31 January: February's last day, 31 March, 30 April.
    std::unique_ptr<CVizoRecurrenceBaseRule> p(MonthlyDay(Dt(2021, 1, 31), 31, 1));
    // The short February must not lower the day for good: March returns to 31, not 28.
    EXPECT_EQ(Step(*p, 4), (std::vector<std::string>{"2021-01-31", "2021-02-28", "2021-03-31", "2021-04-30"}));
    p.reset(MonthlyDay(Dt(2024, 1, 31), 31, 1));
    EXPECT_EQ(Step(*p, 2)[1], "2024-02-29");
    // October 2021 ends on a Sunday: its last weekday is Friday the 29th.
    EXPECT_EQ(CVizoRecurrenceRuleMonthly::PossibleDayOfKind(4, VIZO_RECURRENCE_RULE_KIND_WEEKDAY, 10, 2021), 29);
    // August 2021 starts on a Sunday: its second weekend day is the 7th.
    EXPECT_EQ(CVizoRecurrenceRuleMonthly::PossibleDayOfKind(1, VIZO_RECURRENCE_RULE_KIND_WEEKEND_DAY, 8, 2021), 7);
    // Monday and Wednesday every 2 weeks from Tuesday 2 March 2021.
    p.reset(Weekly(Dt(2021, 3, 2), 1 | 4, 2));
    // The 3rd is a Wednesday but is passed over, as the start moves to the Monday of the following
    // week. The two-week gap then counts from that week: 8 and 10 March, then 22 March.
    EXPECT_EQ(Step(*p, 3), (std::vector<std::string>{"2021-03-08", "2021-03-10", "2021-03-22"}));
    // Yearly 29 February: 28 February without a leap day.
    p.reset(YearlyDay(2, 29));
    EXPECT_EQ(Step(*p, 2), (std::vector<std::string>{"2020-02-29", "2021-02-28"}));
    // Before the first date there is no next one.
    EXPECT_EQ(static_cast<DATE>(p->GetNextEventDay(Dt(2019, 5, 5))), 0.0);
}

TEST(VizoRecurrenceRules, CountLimitsCountFromTheStartInEveryForm)
{
    // Monday and Wednesday 3 times from a Wednesday (not corrected): that
    // Wednesday, Monday, Wednesday.
    std::unique_ptr<CVizoRecurrenceBaseRule> p(Weekly(Dt(2021, 3, 3), 1 | 4, 1, 3));
    std::vector<std::string> got;
    // Written out because Step would call CorrectStart. The loop has no cap, so the rule's count
    // of 3 is what ends it.
    for (COleDateTime d = p->GetDateStart(); static_cast<DATE>(d) != 0; d = p->GetNextEventDay(d))
        got.push_back(std::string(CStringA(d.Format(L"%Y-%m-%d")).GetString()));
    // The Monday of the starting week, 1 March, lies before the start and must not use up the
    // count. If it did, the series would already end on 8 March.
    EXPECT_EQ(got, (std::vector<std::string>{"2021-03-03", "2021-03-08", "2021-03-10"}));
    // The weekday forms of monthly and yearly rules end too.
    p.reset(MonthlyKind(1, VIZO_RECURRENCE_RULE_KIND_TUESDAY, 1, 5));
    // The cap of 100 is far above the count, so a size of 5 shows that the rule ended by itself.
    EXPECT_EQ(Step(*p, 100).size(), 5u);
    p.reset(YearlyKind(0, VIZO_RECURRENCE_RULE_KIND_MONDAY, 9, 3));
    EXPECT_EQ(Step(*p, 100).size(), 3u);
    // A sibling past the count is none, even when jumped to.
    p.reset(Daily(0, 1, 10));
    // These calls do not go through Step, so the start is corrected here. Ten days from 5 March
    // end on 14 March; the 15th would be the eleventh.
    p->CorrectStart();
    EXPECT_EQ(static_cast<DATE>(p->GetSiblingEventDay(Dt(2021, 3, 14))), static_cast<DATE>(Dt(2021, 3, 14)));
    EXPECT_EQ(static_cast<DATE>(p->GetSiblingEventDay(Dt(2021, 3, 15))), 0.0);
}

TEST(VizoRecurrenceRules, SiblingJumpsAgreeWithSteppingFromTheStart)
{
    // A series begun 20 years back is jumped into, never stepped through:
    // the jump must land on the same day stepping would.
    std::vector<std::unique_ptr<CVizoRecurrenceBaseRule>> rules;
    rules.emplace_back(Daily(0, 3));
    rules.emplace_back(Daily(1, 1));
    // Sunday with Monday and Wednesday tries both ends of a week, with two idle weeks between the
    // active ones.
    rules.emplace_back(Weekly(Dt(2001, 3, 2), 1 | 4 | 64, 3));
    // Five-month steps from 31 January reach 30 June, 30 November and, in 2003, 28 February, so
    // the jump has to handle shortened days too.
    rules.emplace_back(MonthlyDay(Dt(2001, 1, 31), 31, 5));
    rules.emplace_back(MonthlyKind(4, VIZO_RECURRENCE_RULE_KIND_WEEKEND_DAY, 7));
    rules.emplace_back(YearlyDay(2, 29));
    for (auto& p : rules) {
        p->CorrectStart();
        COleDateTime d = p->GetDateStart();
        // The dates found by plain stepping, in ascending order. They are the reference for the
        // jumps below.
        std::vector<DATE> lattice;
        while (static_cast<DATE>(d) != 0 && d < Dt(2030, 1, 1)) {
            lattice.push_back(d);
            d = p->GetNextEventDay(d);
        }
        for (int i = 0; i < 400; ++i) {
            // Steps of 17 days shift the weekday by 3, so seven probes in a row cover the whole
            // week. They also fall on all three phases of the 3-day rule.
            const COleDateTime probe = p->GetDateStart() + COleDateTimeSpan(i * 17.0);
            // Probes stop a year before the stepped list does, so that the list still holds a date
            // after the last probe.
            if (probe > Dt(2029, 1, 1))
                break;
            DATE expected = 0;
            for (DATE l : lattice)
                if (l >= static_cast<DATE>(probe)) {
                    // The first date on or after the probe: a probe that is itself a day of the
                    // series expects itself back.
                    expected = l;
                    break;
                }
            ASSERT_EQ(static_cast<DATE>(p->GetSiblingEventDay(probe)), expected) << i;
        }
    }
}

TEST(VizoRecurrenceRules, ValuesThatGiveNoSeriesAreRefused)
{
    CVizoRecurrenceRuleDaily daily;
    EXPECT_FALSE(daily.SetSpan(0));
    EXPECT_FALSE(daily.SetType(2));
    EXPECT_FALSE(daily.SetLimitCount(0));
    EXPECT_FALSE(daily.SetLimitType(3));
    // NaN compares false with everything, so a plain range test written as "too low or too high"
    // would let it through.
    EXPECT_FALSE(daily.SetDateStart(COleDateTime(std::nan(""))));
    // OLE dates begin in the year 100, so this is the last day before the range.
    EXPECT_FALSE(daily.SetDateStart(Dt(99, 12, 31)));
    // The interval would run from 12:00 to 06:00, ending before it starts.
    EXPECT_FALSE(daily.SetTimeInterval(COleDateTimeSpan(0.5), COleDateTimeSpan(0.25)));
    // The refused SetSpan(0) left the old span in place.
    EXPECT_EQ(daily.GetSpan(), 1u);

    struct { DWORD id; int value; } bad[] = {
        {106, 2}, {107, 0}, {107, 32}, {108, 0}, {109, 5}, {110, 10}, {111, 0}, {104, 0}, {103, -1},
    };
    for (auto& b : bad) {
        // A new rule for each pair, so one refusal cannot hide or cause another. The valid start
        // date set next matters for the IsValid check after the refusal.
        CVizoRecurrenceRuleMonthly monthly;
        monthly.SetDateStart(Dt(2021, 1, 1));
        CVizoAppointmentPropertyList props;
        props.Add(b.id, new CVizoAppointmentProperty(b.value));
        EXPECT_FALSE(monthly.SetProperties(props)) << b.id << "=" << b.value;
        // A refused list must leave a usable rule behind, not one half filled with bad values.
        EXPECT_TRUE(monthly.IsValid());
    }
    CVizoRecurrenceRuleYearly yearly;
    yearly.SetDateStart(Dt(2021, 1, 1));
    CVizoAppointmentPropertyList props;
    props.Add(107, new CVizoAppointmentProperty(13));
    EXPECT_FALSE(yearly.SetProperties(props));
    // A text where a number belongs is refused, not thrown.
    CVizoAppointmentPropertyList text;
    text.Add(107, new CVizoAppointmentProperty(CString(L"many")));
    EXPECT_FALSE(yearly.SetProperties(text));
}

TEST(VizoRecurrenceRules, CopiesCompareAndArchivesRoundTrip)
{
    std::unique_ptr<CVizoRecurrenceBaseRule> p(Weekly(Dt(2021, 3, 2), 2 | 16, 2, 9));
    std::unique_ptr<CVizoRecurrenceBaseRule> pCopy(p->CreateCopy());
    EXPECT_TRUE(*pCopy == *p);
    // Changes the copy alone, by dropping Friday. Both comparisons go through base references, so
    // they must reach the weekly form's own fields.
    static_cast<CVizoRecurrenceRuleWeekly*>(pCopy.get())->SetDays(2);
    EXPECT_TRUE(*pCopy != *p);

    CMemFile file;
    {
        // The inner scope destroys the storing archive, which flushes its buffer into the file.
        // Without that, the loading archive could find the data incomplete.
        CArchive ar(&file, CArchive::store);
        // The cast selects the operator that writes the class along with the object, which
        // ReadObject needs to create the right one.
        ar << static_cast<const CObject*>(p.get());
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    // Asks for the base class; the archive creates the derived class it finds recorded and checks
    // that it is a rule.
    CObject* pRead = ar.ReadObject(RUNTIME_CLASS(CVizoRecurrenceBaseRule));
    std::unique_ptr<CVizoRecurrenceBaseRule> pLoaded(static_cast<CVizoRecurrenceBaseRule*>(pRead));
    ASSERT_TRUE(pLoaded);
    EXPECT_EQ(pLoaded->GetID(), 2u); // the class's own id once read
    // Reading gave the rule an id, so it is set to 0 before comparing; otherwise the id could make
    // two equal rules differ.
    pLoaded->SetID(0);
    EXPECT_TRUE(*pLoaded == *p);
    // The mask 2 | 16 has two bits set, Tuesday and Friday, and both came through the archive.
    EXPECT_EQ(static_cast<CVizoRecurrenceRuleWeekly*>(pLoaded.get())->GetDaysCount(), 2u);
}

TEST(VizoRecurrenceRules, RuleClassesRegisterOnce)
{
    CVizoRecurrenceRuleRegistrator& r = CVizoRecurrenceRuleRegistrator::Get();
    r.RegisterStandardRules();
    // The registrator is shared by the whole process, so the size is taken after a first
    // registration instead of being expected as a fixed number.
    const size_t n = r.m_arRules.size();
    r.RegisterStandardRules();
    EXPECT_EQ(r.m_arRules.size(), n);
    // An id of 0 means refused: this class exists but is not a recurrence rule. A null class gets
    // the same answer.
    EXPECT_EQ(r.RegisterRule(RUNTIME_CLASS(CVizoAppointmentPropertyList)), 0u);
    EXPECT_EQ(r.RegisterRule(nullptr), 0u);
}
