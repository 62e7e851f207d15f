// Planner storage benchmark: 100,000 appointments over five years (10 %
// past midnight, 1 % over several days) and 500 series of every kind begun
// 20 years back. Figures: filling; a week's and 42 days' query beside a
// plain sorted array scanned by binary search; the series stepped over a
// year beside libical's icalrecur_iterator. --smoke runs a tiny size.
#include "VizoAppointment.h"
#include "VizoAppointmentStorage.h"
#include "VizoRecurrence.h"
#include "VizoRecurrenceRuleDaily.h"
#include "VizoRecurrenceRuleMonthly.h"
#include "VizoRecurrenceRuleWeekly.h"
#include "VizoRecurrenceRuleYearly.h"
#include "VizoPlannerView.h"

#include <libical/ical.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Stats {
    double median, p95;
};

// Sorts its own copy, so the caller's samples keep their order. Needs at least one sample. With
// 200 samples it reads indexes 100 and 190; with the 5 of a smoke run, 2 and 4, so p95 is then the
// largest.
Stats Summarise(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)]};
}

// One pattern in two forms: the toolkit's rule and the same recurrence as iCalendar text. Both
// must give the same dates, because main compares the counts, so a change to one form needs the
// same change to the other.
struct Series {
    std::unique_ptr<CVizoRecurrenceBaseRule> rule;
    std::string rrule;
};

// One series of each kind in turn, with varied patterns.
Series MakeSeries(int i, const COleDateTime& start)
{
    Series s;
    // With 500 series, kinds 0 to 3 occur 63 times and the others 62. Inside one case the
    // remainder of i by 8 is fixed, so i % 2 and i % 4 are constants there.
    const int kind = i % 8;
    char buf[160];
    const char* const days[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    switch (kind) {
    case 0: {
        auto* p = new CVizoRecurrenceRuleDaily;
        p->SetSpan(1 + i % 5);
        snprintf(buf, sizeof buf, "FREQ=DAILY;INTERVAL=%d", 1 + i % 5);
        s.rule.reset(p);
        break;
    }
    case 1: {
        auto* p = new CVizoRecurrenceRuleDaily;
        p->SetType(VIZO_RECURRENCE_RULE_DAILY_WEEKDAYS);
        snprintf(buf, sizeof buf, "FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR");
        s.rule.reset(p);
        break;
    }
    case 2: {
        auto* p = new CVizoRecurrenceRuleWeekly;
        // Bit 0 is Monday, in the order of the days table. Here i % 4 is 2, so the mask is 1 | 1
        // << 4 = 17 and the text gets BYDAY=MO,FR.
        const DWORD mask = 1u | (1u << (2 + i % 4));
        p->SetDays(mask);
        p->SetSpan(1 + i % 3);
        std::string by;
        for (int d = 0; d < 7; ++d)
            if (mask & (1u << d))
                by += std::string(by.empty() ? "" : ",") + days[d];
        snprintf(buf, sizeof buf, "FREQ=WEEKLY;INTERVAL=%d;BYDAY=%s;WKST=MO", 1 + i % 3, by.c_str());
        s.rule.reset(p);
        break;
    }
    case 3: {
        auto* p = new CVizoRecurrenceRuleMonthly;
        p->m_dwDay = 1 + i % 31;
        p->m_dwSpanDay = 1 + i % 2;
        // SKIP=BACKWARD moves a day the month lacks to its last one, and needs RSCALE beside it.
        // For i = 123 the day is 31, so the September date is the 30th.
        snprintf(buf, sizeof buf, "FREQ=MONTHLY;INTERVAL=%d;BYMONTHDAY=%d;RSCALE=GREGORIAN;SKIP=BACKWARD", 1 + i % 2,
                 1 + i % 31);
        s.rule.reset(p);
        break;
    }
    case 4: {
        auto* p = new CVizoRecurrenceRuleMonthly;
        p->m_Type = VIZO_RECURRENCE_RULE_TYPE_DAY_KIND;
        // The position counts from 0, the iCalendar ordinal from 1. For i = 12 that is position 0
        // and Monday + 5, written BYDAY=1SA. The sum below needs the day constants to follow each
        // other from Monday on.
        p->m_DayPosition = i % 4;
        p->m_DayKind = VIZO_RECURRENCE_RULE_KIND_MONDAY + i % 7;
        snprintf(buf, sizeof buf, "FREQ=MONTHLY;BYDAY=%d%s", 1 + i % 4, days[i % 7]);
        s.rule.reset(p);
        break;
    }
    case 5: {
        auto* p = new CVizoRecurrenceRuleMonthly;
        p->m_Type = VIZO_RECURRENCE_RULE_TYPE_DAY_KIND;
        p->m_DayPosition = VIZO_RECURRENCE_RULE_POS_LAST;
        p->m_DayKind = VIZO_RECURRENCE_RULE_KIND_WEEKDAY;
        // BYDAY selects all the month's days from Monday to Friday, and BYSETPOS=-1 keeps the last
        // of them.
        snprintf(buf, sizeof buf, "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1");
        s.rule.reset(p);
        break;
    }
    case 6: {
        auto* p = new CVizoRecurrenceRuleYearly;
        p->m_dwMonth = 1 + i % 12;
        // At most 28, so the date exists in every month and the text needs no SKIP part.
        p->m_dwDay = 1 + i % 28;
        snprintf(buf, sizeof buf, "FREQ=YEARLY;BYMONTH=%d;BYMONTHDAY=%d", 1 + i % 12, 1 + i % 28);
        s.rule.reset(p);
        break;
    }
    default: {
        auto* p = new CVizoRecurrenceRuleYearly;
        p->m_Type = VIZO_RECURRENCE_RULE_TYPE_DAY_KIND;
        p->m_DayPosition = i % 4;
        p->m_DayKind = VIZO_RECURRENCE_RULE_KIND_MONDAY + i % 7;
        p->m_dwDayKindMonth = 1 + i % 12;
        snprintf(buf, sizeof buf, "FREQ=YEARLY;BYMONTH=%d;BYDAY=%d%s", 1 + i % 12, 1 + i % 4, days[i % 7]);
        s.rule.reset(p);
        break;
    }
    }
    // The pattern is complete by now. CorrectStart comes last, and main reads the start back with
    // GetDateStart rather than reusing the date passed in, so the rule and libical begin on the
    // same day.
    s.rule->SetDateStart(start);
    // Times are fractions of a day: one hour, from 8:00 to 9:00 for i % 10 = 0 up to 17:00 to
    // 18:00 for 9.
    s.rule->SetTimeInterval(COleDateTimeSpan((8 + i % 10) / 24.0), COleDateTimeSpan((9 + i % 10) / 24.0));
    s.rule->CorrectStart();
    s.rrule = buf;
    return s;
}

struct Plain {
    double start, finish;
    const CVizoAppointment* p;
};

// Day family: a work week at 15 minutes and 1920 x 1080, 60 overlapping
// appointments a day and 10 all-day ones, laid out whole; beside it the
// plainest placement (columns by last end, integer rows) of the same days.
void DayFamilyBench(bool bSmoke)
{
    const int nRuns = bSmoke ? 5 : 200;
    std::mt19937 rng(2021);
    std::vector<std::unique_ptr<CVizoAppointment>> owned;
    std::vector<CVizoAppointment*> apps;
    for (int i = 0; i < 10; ++i) {
        // 1 March 2021 is a Monday, so i % 5 spreads these over the work week; odd ones finish a
        // day later than they start.
        owned.push_back(std::make_unique<CVizoAppointment>(COleDateTime(2021, 3, 1 + i % 5, 0, 0, 0),
                                                           COleDateTime(2021, 3, 1 + i % 5 + i % 2, 0, 0, 0), L"all day"));
        owned.back()->SetAllDay(TRUE);
    }
    for (int d = 0; d < 5; ++d)
        for (int i = 0; i < 60; ++i) {
            const int start = std::uniform_int_distribution<int>(7 * 60, 17 * 60)(rng);
            // The latest possible end is 17:00 plus 180 minutes, 20:00, so no meeting passes
            // midnight.
            const int len = std::uniform_int_distribution<int>(15, 180)(rng);
            owned.push_back(std::make_unique<CVizoAppointment>(
                COleDateTime(2021, 3, 1 + d, start / 60, start % 60, 0),
                COleDateTime(2021, 3, 1 + d, std::min(23, (start + len) / 60), (start + len) % 60, 0), L"meeting"));
        }
    for (auto& p : owned)
        apps.push_back(p.get());
    // The control's display order: long first, then by start.
    std::stable_sort(apps.begin(), apps.end(), [](const CVizoAppointment* a, const CVizoAppointment* b) {
        return CVizoAppointment::CompareAppointments(a, b, 1) < 0;
    });

    CVizoPlannerViewWorkWeek view;
    view.SetDate(COleDateTime(2021, 3, 3, 0, 0, 0));
    view.SetTimeDelta(3); // 15 minutes
    std::vector<double> ours, plain;
    // Sums the result sizes of both methods and is printed at the end, so the work cannot be
    // dropped as unused.
    size_t check = 0;
    for (int r = 0; r < nRuns; ++r) {
        auto a = Clock::now();
        view.AdjustLayout(CRect(0, 0, 1920, 1080), 20, apps);
        ours.push_back(Ms(a, Clock::now()));
        check += view.m_arPlaced.size();

        a = Clock::now();
        std::vector<int> lefts;
        for (int d = 0; d < 5; ++d) {
            // Quarter-hour rows, the start rounded down and the finish up. 9:20 to 10:05 becomes
            // 37 to 41: 36 + 20 / 15 and 40 + 19 / 15.
            std::vector<std::pair<int, int>> rows;
            for (const CVizoAppointment* p : apps)
                if (!p->IsAllDay() && static_cast<int>(static_cast<DATE>(p->GetStart())) ==
                                          static_cast<int>(static_cast<DATE>(COleDateTime(2021, 3, 1 + d, 0, 0, 0))))
                    rows.emplace_back(p->GetStart().GetHour() * 4 + p->GetStart().GetMinute() / 15,
                                      p->GetFinish().GetHour() * 4 + (p->GetFinish().GetMinute() + 14) / 15);
            std::vector<int> ends;
            for (auto& row : rows) {
                size_t c = 0;
                // Finds the first column free at the start row, or runs off the end to open a new
                // one. An end equal to the start counts as free, so meetings that touch can share
                // a column.
                while (c < ends.size() && ends[c] > row.first)
                    ++c;
                if (c == ends.size())
                    ends.push_back(row.second);
                else
                    ends[c] = row.second;
                // The offset within one day, which is 1800 / 5 = 360 wide: column 1 of 3 gives
                // 120. It divides by the columns open at that moment; offsets already stored are
                // not revisited.
                lefts.push_back(static_cast<int>(c) * 1800 / 5 / static_cast<int>(ends.size()));
            }
        }
        plain.push_back(Ms(a, Clock::now()));
        check += lefts.size();
    }
    const Stats o = Summarise(ours), p = Summarise(plain);
    std::printf("day family: work week at 15 minutes, 1920 x 1080, 60 a day + 10 all-day%s\n", bSmoke ? " (smoke)" : "");
    std::printf("  AdjustLayout   median %6.3f ms  p95 %6.3f ms (target <= 5)   plain columns: %6.3f / %6.3f ms  (%zu)\n",
                o.median, o.p95, p.median, p.p95, check);
}

} // namespace

int main(int argc, char** argv)
{
    const bool bSmoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int nApps = bSmoke ? 2000 : 100000;
    const int nSeries = bSmoke ? 16 : 500;
    const int nRuns = bSmoke ? 5 : 200;
    std::mt19937 rng(1974);
    // Day numbers from the start of 2019. 5 * 365 leaves out the leap day of 2020, so the last
    // possible start day is 30 December 2023.
    const double first = COleDateTime(2019, 1, 1, 0, 0, 0), days = 5 * 365;

    // The appointments are made first: the fill time is the storage's.
    std::vector<CVizoAppointment*> apps;
    apps.reserve(static_cast<size_t>(nApps));
    for (int i = 0; i < nApps; ++i) {
        const double day = first + std::floor(std::uniform_real_distribution<double>(0, days)(rng));
        double start, length;
        // Tested before the i % 10 case, which these numbers also satisfy, so 1 in 100 lands here
        // and 9 in 100 there. They last 2 to 4 days.
        if (i % 100 == 0) {
            start = day + 9 / 24.0;
            length = 2 + i % 3;
        } else if (i % 10 == 0) {
            // i is even here, so the start is 22:00 or 23:00 and the end 1:00 or 2:00 on the next
            // day.
            start = day + (22 + (i % 4) * 0.5) / 24.0;
            length = 3 / 24.0;
        } else {
            // Starts lie between 7:00 and 18:45 and lengths are 30, 60 or 90 minutes, so these end
            // on the day they begin.
            start = day + (7 + i % 12) / 24.0 + (i % 4) * 0.25 / 24.0;
            length = (1 + i % 3) * 0.5 / 24.0;
        }
        apps.push_back(new CVizoAppointment(COleDateTime(start), COleDateTime(start + length), L"appointment"));
    }
    std::vector<Series> series;
    for (int i = 0; i < nSeries; ++i)
        series.push_back(MakeSeries(i, COleDateTime(2001, 1, 1 + i % 28, 0, 0, 0)));

    // Declared after series and so destroyed before it, while the rules handed over below by raw
    // pointer still exist.
    CVizoAppointmentStorage storage;
    const auto t0 = Clock::now();
    for (CVizoAppointment* p : apps)
        storage.Add(p);
    for (Series& s : series) {
        auto* pMaster = new CVizoAppointment(s.rule->GetDateStart(), s.rule->GetDateStart(), L"series");
        auto* pRecurrence = new CVizoRecurrence;
        pRecurrence->SetRule(s.rule.get());
        pMaster->SetRecurrence(pRecurrence);
        storage.Add(pMaster);
    }
    const double fillMs = Ms(t0, Clock::now());

    // The plain way: every appointment in one array sorted by start; a
    // query looks back by the longest length and scans to the end.
    const auto t1 = Clock::now();
    std::vector<Plain> plain;
    plain.reserve(apps.size());
    double longest = 0;
    for (const CVizoAppointment* p : apps) {
        plain.push_back({p->GetStart(), p->GetFinish(), p});
        longest = std::max(longest, double(p->GetFinish()) - double(p->GetStart()));
    }
    std::sort(plain.begin(), plain.end(), [](const Plain& a, const Plain& b) { return a.start < b.start; });
    const double plainFillMs = Ms(t1, Clock::now());

    // Puts the same random windows to the storage and to the sorted array. Only the storage's
    // results are counted, and they include series occurrences, which the array does not hold.
    auto query = [&](int nDays, std::vector<double>& ours, std::vector<double>& ref, size_t& found) {
        // Keeps the window inside the five years: for 7 days the offset is at most 1818, which
        // covers days 1818 to 1824.
        std::uniform_int_distribution<int> pick(0, static_cast<int>(days) - nDays);
        for (int r = 0; r < nRuns; ++r) {
            const double from = first + pick(rng);
            // The fraction is 86399 / 86400, so the window ends at 23:59:59 on its last day.
            const double to = from + nDays - 1 + 0.999988425925926;
            CArray<CVizoAppointment*> ar;
            auto a = Clock::now();
            storage.Query(ar, COleDateTime(from), COleDateTime(to));
            auto b = Clock::now();
            ours.push_back(Ms(a, b));
            found += static_cast<size_t>(ar.GetSize());
            // Runs after the clock has stopped. Only the occurrence clones are deleted; the other
            // results are the stored appointments themselves, which later queries return again.
            for (INT_PTR i = 0; i < ar.GetSize(); ++i)
                if (ar[i]->IsRecurrenceClone())
                    delete ar[i];
            std::vector<const CVizoAppointment*> hits;
            a = Clock::now();
            // Whatever starts before from - longest has also finished before from, so the scan can
            // begin here without missing a hit.
            auto it = std::lower_bound(plain.begin(), plain.end(), from - longest,
                                       [](const Plain& x, double v) { return x.start < v; });
            for (; it != plain.end() && it->start <= to; ++it)
                if (it->finish > from)
                    hits.push_back(it->p);
            b = Clock::now();
            ref.push_back(Ms(a, b));
        }
    };
    std::vector<double> weekOurs, weekRef, sixOurs, sixRef;
    size_t weekFound = 0, sixFound = 0;
    query(7, weekOurs, weekRef, weekFound);
    query(42, sixOurs, sixRef, sixFound);

    // The series over one year: our stepping beside libical's iterator.
    std::vector<double> ourYear, icalYear;
    size_t ourCount = 0, icalCount = 0;
    const COleDateTime yearFrom(2021, 1, 1, 0, 0, 0), yearTo(2021, 12, 31, 0, 0, 0);
    for (int r = 0; r < (bSmoke ? 1 : 20); ++r) {
        auto a = Clock::now();
        // Stops at the first date after yearTo, or at the value 0, which marks that no further
        // date came back.
        for (Series& s : series)
            for (COleDateTime d = s.rule->GetSiblingEventDay(yearFrom); static_cast<DATE>(d) != 0 && d <= yearTo;
                 d = s.rule->GetNextEventDay(d))
                ++ourCount;
        auto b = Clock::now();
        ourYear.push_back(Ms(a, b));
        a = Clock::now();
        for (Series& s : series) {
            icalrecurrencetype recur = icalrecurrencetype_from_string(s.rrule.c_str());
            char day[16];
            const COleDateTime& st = s.rule->GetDateStart();
            // The corrected start of the rule as YYYYMMDD. Intervals count from it, so with
            // another start a series of every third day could land on different dates.
            snprintf(day, sizeof day, "%04d%02d%02d", st.GetYear(), st.GetMonth(), st.GetDay());
            icalrecur_iterator* it = icalrecur_iterator_new(recur, icaltime_from_string(day));
            icalrecur_iterator_set_start(it, icaltime_from_string("20210101"));
            for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t) && t.year == 2021;
                 t = icalrecur_iterator_next(it))
                ++icalCount;
            icalrecur_iterator_free(it);
            // The parser allocates rscale only for texts that carry RSCALE; for the others it is
            // null and free does nothing.
            free(recur.rscale);
        }
        b = Clock::now();
        icalYear.push_back(Ms(a, b));
    }

    // The occurrences of every series over the year, made as a query makes them.
    CArray<CVizoAppointment*> arYear;
    // The storage also holds the single appointments, so the result count printed for this query
    // includes those of 2021.
    auto a = Clock::now();
    storage.Query(arYear, yearFrom, yearTo);
    const double yearQueryMs = Ms(a, Clock::now());
    for (INT_PTR i = 0; i < arYear.GetSize(); ++i)
        if (arYear[i]->IsRecurrenceClone())
            delete arYear[i];

    const Stats w = Summarise(weekOurs), wr = Summarise(weekRef), s6 = Summarise(sixOurs), s6r = Summarise(sixRef);
    const Stats oy = Summarise(ourYear), iy = Summarise(icalYear);
    std::printf("planner storage: %d appointments over 5 years, %d series begun 2001%s\n", nApps, nSeries,
                bSmoke ? " (smoke)" : "");
    std::printf("  fill                          %8.1f ms (target <= 1000; plain sorted array %.1f ms)\n", fillMs,
                plainFillMs);
    std::printf("  week query     median %6.3f ms  p95 %6.3f ms (target <= 2)   plain: %6.3f / %6.3f ms  (%zu found)\n",
                w.median, w.p95, wr.median, wr.p95, weekFound / static_cast<size_t>(nRuns));
    std::printf("  42-day query   median %6.3f ms  p95 %6.3f ms (target <= 5)   plain: %6.3f / %6.3f ms  (%zu found)\n",
                s6.median, s6.p95, s6r.median, s6r.p95, sixFound / static_cast<size_t>(nRuns));
    std::printf("  series, a year median %6.3f ms  p95 %6.3f ms   libical: %6.3f / %6.3f ms  ratio %.4f (target <= 2)"
                "  dates %zu / %zu\n",
                oy.median, oy.p95, iy.median, iy.p95, oy.median / iy.median, ourCount, icalCount);
    // Reads only the array's size, as the clones in it have been deleted by now.
    std::printf("  year query of the series (occurrences made): %.1f ms, %lld results\n", yearQueryMs,
                static_cast<long long>(arYear.GetSize()));
    DayFamilyBench(bSmoke);
    // The exit code depends only on both steppers having counted equally many dates over all
    // repeats. The timings and the day family do not affect it.
    return ourCount == icalCount ? 0 : 1;
}
