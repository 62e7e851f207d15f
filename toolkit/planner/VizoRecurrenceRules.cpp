// The four rule classes, their stepping and the registry of rule classes.
#include "VizoRecurrenceBaseRule.h"
#include "VizoRecurrenceRuleDaily.h"
#include "VizoRecurrenceRuleMonthly.h"
#include "VizoRecurrenceRuleRegistrator.h"
#include "VizoRecurrenceRuleWeekly.h"
#include "VizoRecurrenceRuleYearly.h"

#include "VizoAppointmentProperty.h"
#include "VizoAppointmentPropertyList.h"
#include "VizoPlannerDates.h"
#include "VizoPlannerProperties.h"

#include "Archive.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

using namespace VizoPlannerDates;

IMPLEMENT_SERIAL(CVizoRecurrenceBaseRule, CObject, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CVizoRecurrenceRuleDaily, CVizoRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CVizoRecurrenceRuleWeekly, CVizoRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CVizoRecurrenceRuleMonthly, CVizoRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CVizoRecurrenceRuleYearly, CVizoRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)

namespace {

// Limit refuses days beyond this one, which catches a daily or weekly step that simply added its
// way out of the year range.
const long kLastSerial = Serial(kMaxYear, 12, 31);

// Numbers months without a break, so a span is added without minding year ends. December 2024 is
// 2024 * 12 + 11 = 24299; one more is 24300, which / 12 and % 12 + 1 turn back into January 2025.
long MonthIndex(long s)
{
    int y, m, d;
    CivilFromSerial(s, y, m, d);
    return static_cast<long>(y) * 12 + (m - 1);
}

int YearOf(long s)
{
    int y, m, d;
    CivilFromSerial(s, y, m, d);
    return y;
}

long MondayOf(long s) { return s - (MondayBased(s) - 1); }

// Weekdays (Monday to Friday) from a far Monday up to and including x.
long WeekdaysUpTo(long x)
{
    // The base lies far back so that n stays positive for the dates used here; / and % round
    // towards zero and would miscount below it. Only differences of two results mean something:
    // Friday 6 gives 1000005, Sunday 1 gives 1000000, hence five weekdays between.
    const long base = 2 - 7L * 200000; // serial 2 is Monday 1 January 1900
    const long n = x - base;
    return 5 * (n / 7) + std::min<long>(n % 7 + 1, 5);
}

bool IsWeekend(long s) { return MondayBased(s) >= 6; }

// 1-based to match MondayBased: bit 4 gives 3, Wednesday. No bit gives 0.
int BitIndex(DWORD dwBit) { return dwBit == 0 ? 0 : std::countr_zero(dwBit) + 1; }

void AddInt(CVizoAppointmentPropertyList& props, DWORD id, int n) { props.Add(id, new CVizoAppointmentProperty(n)); }

// Checks status, finiteness and size in either direction; a negative span passes, so callers test
// the sign themselves.
bool SpanUsable(const COleDateTimeSpan& span)
{
    const double d = span;
    return span.GetStatus() == COleDateTimeSpan::valid && std::isfinite(d) && std::fabs(d) <= kMaxSpanDays;
}

} // namespace

// ---------------------------------------------------------------- base rule

long CVizoRecurrenceBaseRule::StartSerial() const { return SerialOf(m_dtStart); }

// Drops the time of day, since the stepping counts in whole-day serials from the start.
BOOL CVizoRecurrenceBaseRule::SetDateStart(const COleDateTime& dt)
{
    if (!IsUsable(dt))
        return FALSE;
    m_dtStart = DateOnly(dt);
    return TRUE;
}

BOOL CVizoRecurrenceBaseRule::SetTimeInterval(const COleDateTimeSpan& spanStart, const COleDateTimeSpan& spanFinish)
{
    if (!SpanUsable(spanStart) || !SpanUsable(spanFinish) || double(spanStart) < 0 || double(spanStart) >= 1 ||
        double(spanFinish) < double(spanStart))
        return FALSE;
    m_spanStart = spanStart;
    m_spanFinish = spanFinish;
    return TRUE;
}

BOOL CVizoRecurrenceBaseRule::SetLimitType(int nType)
{
    if (nType < VIZO_RECURRENCE_RULE_LIMIT_NONE || nType > VIZO_RECURRENCE_RULE_LIMIT_DATE)
        return FALSE;
    m_LimitType = nType;
    return TRUE;
}

// The upper bound keeps the count positive when Limit casts it to long and GetProperties to int.
BOOL CVizoRecurrenceBaseRule::SetLimitCount(DWORD dwCount)
{
    if (dwCount == 0 || dwCount > 0x7FFFFFFFu)
        return FALSE;
    m_dwLimitCount = dwCount;
    return TRUE;
}

// Keeps the time of day, unlike SetDateStart; Limit allows for it in its comparison.
BOOL CVizoRecurrenceBaseRule::SetLimitDate(const COleDateTime& dt)
{
    if (!IsUsable(dt))
        return FALSE;
    m_dtLimit = dt;
    return TRUE;
}

// Repeats the setters' checks because ApplyProperties and Serialize write the fields directly. The
// limit date matters only while the limit type uses it, so an unusable one is tolerated otherwise.
BOOL CVizoRecurrenceBaseRule::IsValid() const
{
    if (!IsUsable(m_dtStart) || !SpanUsable(m_spanStart) || !SpanUsable(m_spanFinish))
        return FALSE;
    if (double(m_spanStart) < 0 || double(m_spanStart) >= 1 || double(m_spanFinish) < double(m_spanStart))
        return FALSE;
    if (m_LimitType < VIZO_RECURRENCE_RULE_LIMIT_NONE || m_LimitType > VIZO_RECURRENCE_RULE_LIMIT_DATE)
        return FALSE;
    if (m_dwLimitCount == 0 || m_dwLimitCount > 0x7FFFFFFFu)
        return FALSE;
    if (m_LimitType == VIZO_RECURRENCE_RULE_LIMIT_DATE && !IsUsable(m_dtLimit))
        return FALSE;
    return TRUE;
}

// Gives s back if the rule still reaches it, else kNoDay. Ordinal counts the start as 1, so a
// limit count of 3 lets ordinals 1 to 3 through.
long CVizoRecurrenceBaseRule::Limit(long s) const
{
    if (s == kNoDay || s > kLastSerial)
        return kNoDay;
    if (m_LimitType == VIZO_RECURRENCE_RULE_LIMIT_COUNT && Ordinal(s) > static_cast<long>(m_dwLimitCount))
        return kNoDay;
    // An event day is compared at its midnight, so a limit of 45000.5 still admits day 45000 but
    // not 45001.
    if (m_LimitType == VIZO_RECURRENCE_RULE_LIMIT_DATE && Linear(m_dtLimit) < static_cast<double>(s))
        return kNoDay;
    return s;
}

// Steps once from dt, taking it for an event day without checking: a daily rule with span 3
// answers dt + 3 from whichever day it is given. A default COleDateTime means no further event, an
// unusable date or a dt before the start.
COleDateTime CVizoRecurrenceBaseRule::GetNextEventDay(const COleDateTime& dt) const
{
    if (!IsUsable(dt) || !IsUsable(m_dtStart) || SerialOf(dt) < StartSerial())
        return COleDateTime();
    const long s = SerialOf(dt);
    long r = NextSerial(s);
    // Stepping must move on, or a caller's loop would never end.
    if (r != kNoDay && r <= s)
        r = kNoDay;
    r = Limit(r);
    return r == kNoDay ? COleDateTime() : FromSerial(r);
}

// Finds the first event at or after dt, time of day included: with daily events, 45000.5 gives
// 45001, as the event of day 45000 counts from midnight. A dt before the start gives a default
// COleDateTime, not the start. The half second absorbs rounding in the date values.
COleDateTime CVizoRecurrenceBaseRule::GetSiblingEventDay(const COleDateTime& dt) const
{
    if (!IsUsable(dt) || !IsUsable(m_dtStart))
        return COleDateTime();
    const double target = Linear(dt);
    const double start = Linear(m_dtStart);
    if (start > target + kHalfSecond)
        return COleDateTime();
    // The start is returned without asking Limit, so it stays an event even when the limit date
    // lies before it.
    if (std::fabs(start - target) <= kHalfSecond)
        return m_dtStart;
    // JumpBefore spares stepping through years of events from the start. It ignores the limit, so
    // the landing day is checked next; if that is already past the limit, so is what follows, and
    // the search can stop.
    long cur = std::max(JumpBefore(SerialOf(dt)), StartSerial());
    if (cur != StartSerial() && Limit(cur) == kNoDay)
        return COleDateTime();
    // Each step moves at least a day forward and the jump lands within one
    // period of the target, so this ends.
    while (cur != kNoDay && static_cast<double>(cur) < target - kHalfSecond) {
        long r = NextSerial(cur);
        cur = (r != kNoDay && r <= cur) ? kNoDay : Limit(r);
    }
    return cur == kNoDay ? COleDateTime() : FromSerial(cur);
}

// The base has no pattern to fit. Overrides move the start forward onto theirs, but SetDateStart
// and SetProperties don't call this, so a start may stay off the pattern; Ordinal then still
// counts it as occurrence 1.
void CVizoRecurrenceBaseRule::CorrectStart() {}

// Empties the list first, so an override must call this before adding its own values. CreateCopy
// and operator== work from this list: a field left out here is lost in copies and ignored in
// comparisons.
void CVizoRecurrenceBaseRule::GetProperties(CVizoAppointmentPropertyList& props) const
{
    props.RemoveAll();
    props.Add(VIZO_RECURRENCE_RULE_PROPERTY_DATE_START, new CVizoAppointmentProperty(m_dtStart));
    props.Add(VIZO_RECURRENCE_RULE_PROPERTY_TIME_START, new CVizoAppointmentProperty(m_spanStart));
    props.Add(VIZO_RECURRENCE_RULE_PROPERTY_TIME_FINISH, new CVizoAppointmentProperty(m_spanFinish));
    AddInt(props, VIZO_RECURRENCE_RULE_PROPERTY_LIMIT_TYPE, m_LimitType);
    AddInt(props, VIZO_RECURRENCE_RULE_PROPERTY_LIMIT_COUNT, static_cast<int>(m_dwLimitCount));
    props.Add(VIZO_RECURRENCE_RULE_PROPERTY_DATE_FINISH, new CVizoAppointmentProperty(m_dtLimit));
}

// Writes what the list holds and leaves the other fields alone, with no range checks;
// SetProperties judges the result on a trial copy before using it on the rule itself.
void CVizoRecurrenceBaseRule::ApplyProperties(const CVizoAppointmentPropertyList& props)
{
    if (auto* p = VizoPropertyValue(props, VIZO_RECURRENCE_RULE_PROPERTY_DATE_START))
        m_dtStart = p->GetDate();
    if (auto* p = VizoPropertyValue(props, VIZO_RECURRENCE_RULE_PROPERTY_TIME_START))
        m_spanStart = p->GetSpan();
    if (auto* p = VizoPropertyValue(props, VIZO_RECURRENCE_RULE_PROPERTY_TIME_FINISH))
        m_spanFinish = p->GetSpan();
    if (auto* p = VizoPropertyValue(props, VIZO_RECURRENCE_RULE_PROPERTY_LIMIT_TYPE))
        m_LimitType = p->GetInt();
    if (auto* p = VizoPropertyValue(props, VIZO_RECURRENCE_RULE_PROPERTY_LIMIT_COUNT))
        m_dwLimitCount = static_cast<DWORD>(p->GetInt());
    if (auto* p = VizoPropertyValue(props, VIZO_RECURRENCE_RULE_PROPERTY_DATE_FINISH))
        m_dtLimit = p->GetDate();
}

// The trial starts with the current values, so a partial list is judged together with the fields
// it leaves untouched.
BOOL CVizoRecurrenceBaseRule::SetProperties(const CVizoAppointmentPropertyList& props)
{
    // Tried on a copy first, so that refused values change nothing.
    std::unique_ptr<CVizoRecurrenceBaseRule> pTrial(CreateCopy());
    if (!pTrial)
        return FALSE;
    try {
        pTrial->ApplyProperties(props);
    } catch (CException* e) {
        // MFC exceptions caught by pointer must be released with Delete.
        e->Delete();
        return FALSE;
    }
    if (!pTrial->IsValid())
        return FALSE;
    // The same list has just gone through the same code on the trial, so a value that cannot be
    // converted has been caught before this object changes.
    ApplyProperties(props);
    // The list may carry a time of day; this restores the whole-day start that SetDateStart keeps.
    m_dtStart = DateOnly(m_dtStart);
    return TRUE;
}

// Makes an object of the same runtime class and carries its state over through the property list,
// so a new rule class is copied correctly once its GetProperties and ApplyProperties agree. The
// caller owns the result; it is null if the class cannot create an object.
CVizoRecurrenceBaseRule* CVizoRecurrenceBaseRule::CreateCopy() const
{
    auto* pCopy = static_cast<CVizoRecurrenceBaseRule*>(GetRuntimeClass()->CreateObject());
    if (pCopy == nullptr)
        return nullptr;
    CVizoAppointmentPropertyList props;
    GetProperties(props);
    pCopy->ApplyProperties(props);
    // The ID is not among the properties, so it is copied by hand.
    pCopy->m_ID = m_ID;
    return pCopy;
}

BOOL CVizoRecurrenceBaseRule::operator==(const CVizoRecurrenceBaseRule& other) const
{
    // The class must match before the lists are compared, because the same property ids mean
    // different things: 107 is the span of a daily rule but the day mask of a weekly one.
    if (m_ID != other.m_ID || GetRuntimeClass() != other.GetRuntimeClass())
        return FALSE;
    CVizoAppointmentPropertyList a, b;
    GetProperties(a);
    other.GetProperties(b);
    return a.IsEqual(b);
}

// Loading must read in exactly the order of storing: common fields, ID, then the subclass's
// pattern. Changing the order or adding a field makes existing archives unreadable unless the
// schema number decides what is read.
void CVizoRecurrenceBaseRule::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_dtStart << m_spanStart << m_spanFinish;
        ar << m_LimitType << m_dtLimit << m_dwLimitCount;
        ar << m_ID;
        SerializePattern(ar);
        return;
    }
    ar >> m_dtStart >> m_spanStart >> m_spanFinish;
    ar >> m_LimitType >> m_dtLimit >> m_dwLimitCount;
    // Kept in a local because MFC lets the schema be asked for once per object. Schema 1 has no
    // ID; -1 means no schema is known, as when Serialize is called directly, and is read as the
    // current layout.
    const UINT nSchema = ar.GetObjectSchema();
    m_ID = 0;
    if (nSchema >= 2 || nSchema == static_cast<UINT>(-1))
        ar >> m_ID;
    SerializePattern(ar);
    // Covers both an archive without an ID and a stored 0; a weekly rule becomes 2, a yearly one
    // 4.
    if (m_ID == 0)
        m_ID = DefaultID();
    // A rule that cannot step (a span of 0, a day 40) is refused whole.
    if (!IsValid())
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_dtStart = DateOnly(m_dtStart);
}

// ---------------------------------------------------------------- daily

BOOL CVizoRecurrenceRuleDaily::SetType(int nType)
{
    if (nType != VIZO_RECURRENCE_RULE_DAILY_EVERY_N_DAYS && nType != VIZO_RECURRENCE_RULE_DAILY_WEEKDAYS)
        return FALSE;
    m_Type = nType;
    return TRUE;
}

// A span of 0 would divide by zero in Ordinal and JumpBefore, and one above 0x7FFFFFFF would turn
// negative in the cast to long.
BOOL CVizoRecurrenceRuleDaily::SetSpan(DWORD dwSpan)
{
    if (dwSpan == 0 || dwSpan > 0x7FFFFFFFu)
        return FALSE;
    m_dwSpan = dwSpan;
    return TRUE;
}

BOOL CVizoRecurrenceRuleDaily::IsValid() const
{
    return CVizoRecurrenceBaseRule::IsValid() &&
           (m_Type == VIZO_RECURRENCE_RULE_DAILY_EVERY_N_DAYS || m_Type == VIZO_RECURRENCE_RULE_DAILY_WEEKDAYS) &&
           m_dwSpan >= 1 && m_dwSpan <= 0x7FFFFFFFu;
}

long CVizoRecurrenceRuleDaily::NextSerial(long s) const
{
    if (m_Type == VIZO_RECURRENCE_RULE_DAILY_EVERY_N_DAYS)
        return s + static_cast<long>(m_dwSpan);
    // Friday steps to Saturday and is pushed on by 2 to Monday; a start on Saturday steps to
    // Sunday and is pushed by 1.
    long r = s + 1;
    const int w = MondayBased(r);
    if (w == 6)
        r += 2;
    else if (w == 7)
        r += 1;
    return r;
}

long CVizoRecurrenceRuleDaily::Ordinal(long s) const
{
    const long start = StartSerial();
    // With start 45000 and span 3, day 45006 is 6 / 3 + 1 = occurrence 3. For weekdays, a
    // Wednesday start makes the following Monday number 4; start - 1 is subtracted so that the
    // start itself counts.
    if (m_Type == VIZO_RECURRENCE_RULE_DAILY_EVERY_N_DAYS)
        return (s - start) / static_cast<long>(m_dwSpan) + 1;
    // A start left on a weekend is an occurrence of its own.
    return WeekdaysUpTo(s) - WeekdaysUpTo(start - 1) + (IsWeekend(start) ? 1 : 0);
}

// Gives the latest pattern day at or before s, or the start if there is none after it.
long CVizoRecurrenceRuleDaily::JumpBefore(long s) const
{
    const long start = StartSerial();
    if (s <= start)
        return start;
    // Dividing before multiplying rounds down to a whole number of spans: start 45000, span 3 and
    // s 45007 give 45000 + 7 / 3 * 3 = 45006.
    if (m_Type == VIZO_RECURRENCE_RULE_DAILY_EVERY_N_DAYS)
        return start + (s - start) / static_cast<long>(m_dwSpan) * static_cast<long>(m_dwSpan);
    long c = s;
    while (IsWeekend(c))
        --c;
    // A start on Saturday with s on Sunday walks back to Friday, before the start, so the start is
    // used.
    return c <= start ? start : c;
}

// Moves a weekend start to Monday; counting every N days fits whatever start there is.
void CVizoRecurrenceRuleDaily::CorrectStart()
{
    if (m_Type != VIZO_RECURRENCE_RULE_DAILY_WEEKDAYS || !IsUsable(m_dtStart))
        return;
    const long s = StartSerial();
    const int w = MondayBased(s);
    if (w >= 6)
        SetDateStart(FromSerial(s + (w == 7 ? 1 : 2)));
}

void CVizoRecurrenceRuleDaily::GetProperties(CVizoAppointmentPropertyList& props) const
{
    CVizoRecurrenceBaseRule::GetProperties(props);
    // The four rules reuse the ids from 106 up with their own meanings, so ApplyProperties must
    // mirror its own class's numbers, and a list fits only the kind of rule that made it.
    AddInt(props, 106, m_Type);
    AddInt(props, 107, static_cast<int>(m_dwSpan));
}

void CVizoRecurrenceRuleDaily::ApplyProperties(const CVizoAppointmentPropertyList& props)
{
    CVizoRecurrenceBaseRule::ApplyProperties(props);
    if (auto* p = VizoPropertyValue(props, 106))
        m_Type = p->GetInt();
    if (auto* p = VizoPropertyValue(props, 107))
        m_dwSpan = static_cast<DWORD>(p->GetInt());
}

// Reads without checking; the base Serialize calls IsValid once the pattern is in.
void CVizoRecurrenceRuleDaily::SerializePattern(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_Type << m_dwSpan;
    else
        ar >> m_Type >> m_dwSpan;
}

// ---------------------------------------------------------------- weekly

DWORD CVizoRecurrenceRuleWeekly::DayOfWeekToMask(int nDay)
{
    switch (nDay) {
    case 1: return 64;
    case 2: return 1;
    case 3: return 2;
    case 4: return 4;
    case 5: return 8;
    case 6: return 16;
    case 7: return 32;
    default: return 1;
    }
}

int CVizoRecurrenceRuleWeekly::ToDayOfWeek(DWORD dwDayBit)
{
    switch (dwDayBit) {
    case 1: return 2;
    case 2: return 3;
    case 4: return 4;
    case 8: return 5;
    case 16: return 6;
    case 32: return 7;
    case 64: return 1;
    default: return 0;
    }
}

void CVizoRecurrenceRuleWeekly::SetDays(DWORD dwMask)
{
    dwMask &= 127;
    if (dwMask == 0 || dwMask == m_dwDays)
        return;
    m_dwDays = dwMask;
    // Adding 1 to the complement isolates the lowest set bit. Mask 20, Wednesday and Friday, gives
    // first day 4; with 27 leading zeros the last day is 1 << 4 = 16, and the count is 2. The mask
    // is known to be non-zero here, which the shift needs.
    m_dwFirstDay = dwMask & (~dwMask + 1);
    m_dwLastDay = 1u << (31 - std::countl_zero(dwMask));
    m_dwDaysCount = static_cast<DWORD>(std::popcount(dwMask));
}

// With mask 20, Wednesday (4) skips 8 and gives 16. From 16 nothing follows, so the result is 1
// whether or not Monday is chosen; NextSerial therefore deals with the last day before calling
// this.
DWORD CVizoRecurrenceRuleWeekly::GetNextDay(DWORD dwDayBit) const
{
    for (DWORD b = dwDayBit << 1; b != 0 && b <= 64; b <<= 1)
        if (m_dwDays & b)
            return b;
    return 1;
}

BOOL CVizoRecurrenceRuleWeekly::SetSpan(DWORD dwSpan)
{
    // The bound is divided by 7 so that the span in days still fits a 32-bit long.
    if (dwSpan == 0 || dwSpan > 0x7FFFFFFFu / 7)
        return FALSE;
    m_dwSpan = dwSpan;
    return TRUE;
}

BOOL CVizoRecurrenceRuleWeekly::IsValid() const
{
    return CVizoRecurrenceBaseRule::IsValid() && m_dwSpan >= 1 && m_dwSpan <= 0x7FFFFFFFu / 7 && m_dwDays >= 1 &&
           m_dwDays <= 127;
}

long CVizoRecurrenceRuleWeekly::NextSerial(long s) const
{
    const int w = MondayBased(s);
    const DWORD bit = 1u << (w - 1);
    // The last chosen day ends an active week, so the step goes to the first chosen day span weeks
    // on. With mask 20 and span 2, Friday leads to that week's Monday + 2 + 14, a Wednesday.
    if (bit == m_dwLastDay)
        return MondayOf(s) + BitIndex(m_dwFirstDay) - 1 + 7L * static_cast<long>(m_dwSpan);
    int diff = BitIndex(GetNextDay(bit)) - w;
    if (diff <= 0)
        diff += 7;
    return s + diff;
}

// Whole periods times the days in the mask, plus the chosen days up to s in its week, less those
// before the start in its own week. Mask 20, span 2, start on Wednesday: the Friday two weeks
// after the first one is 1 * 2 + 2 - 0 = occurrence 4.
long CVizoRecurrenceRuleWeekly::Ordinal(long s) const
{
    const long start = StartSerial();
    const long weeks = (MondayOf(s) - MondayOf(start)) / 7;
    const long k = weeks / static_cast<long>(m_dwSpan);
    // Counts the chosen days among the first w days of the week; w = 0 gives none.
    auto upTo = [this](int w) { return std::popcount(m_dwDays & ((1u << w) - 1)); };
    const int ws = MondayBased(start);
    const bool startSelected = (m_dwDays & (1u << (ws - 1))) != 0;
    // A start on a day not in the mask is an extra occurrence, hence the added 1.
    return k * static_cast<long>(m_dwDaysCount) + upTo(MondayBased(s)) - upTo(ws - 1) + (startSelected ? 0 : 1);
}

// Lands on the first chosen day of an active week, not on the chosen day nearest to s;
// GetSiblingEventDay steps through the rest of the week.
long CVizoRecurrenceRuleWeekly::JumpBefore(long s) const
{
    const long start = StartSerial();
    if (s <= start)
        return start;
    const long span = static_cast<long>(m_dwSpan);
    const long startMonday = MondayOf(start);
    // Weeks are counted from the start's Monday and rounded down to a multiple of the span, so
    // skipped weeks are not landed in.
    long k = (MondayOf(s) - startMonday) / 7 / span * span;
    const long first = BitIndex(m_dwFirstDay) - 1;
    long c = startMonday + 7 * k + first;
    // An s early in an active week can precede its first chosen day: with mask 20 a Tuesday does,
    // so the jump goes back one period.
    if (c > s) {
        k -= span;
        c = startMonday + 7 * k + first;
    }
    // In the first period the start itself is used, as it may lie later in the week than the first
    // chosen day.
    return (k <= 0 || c <= start) ? start : c;
}

// Aims at the first day of the mask, not at the nearest chosen one: with mask 20 a Thursday start
// gives 3 - 4 + 7 = 6 and moves to the next Wednesday, past Friday.
void CVizoRecurrenceRuleWeekly::CorrectStart()
{
    if (!IsUsable(m_dtStart))
        return;
    const long s = StartSerial();
    int diff = BitIndex(m_dwFirstDay) - MondayBased(s);
    if (diff < 0)
        diff += 7;
    if (diff != 0)
        SetDateStart(FromSerial(s + diff));
}

void CVizoRecurrenceRuleWeekly::GetProperties(CVizoAppointmentPropertyList& props) const
{
    CVizoRecurrenceBaseRule::GetProperties(props);
    AddInt(props, 106, static_cast<int>(m_dwSpan));
    AddInt(props, 107, static_cast<int>(m_dwDays));
}

void CVizoRecurrenceRuleWeekly::ApplyProperties(const CVizoAppointmentPropertyList& props)
{
    CVizoRecurrenceBaseRule::ApplyProperties(props);
    if (auto* p = VizoPropertyValue(props, 106))
        m_dwSpan = static_cast<DWORD>(p->GetInt());
    // Goes through SetDays to keep the derived fields in step. A mask naming no weekday leaves the
    // present days standing, so SetProperties does not refuse it.
    if (auto* p = VizoPropertyValue(props, 107))
        SetDays(static_cast<DWORD>(p->GetInt()));
}

void CVizoRecurrenceRuleWeekly::SerializePattern(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_dwSpan << m_dwDays;
        return;
    }
    DWORD dwDays = 0;
    ar >> m_dwSpan >> dwDays;
    // Checked here because SetDays would silently ignore an empty mask and cut off bits above 127.
    if ((dwDays & 127) == 0 || dwDays > 127)
        AfxThrowArchiveException(CArchiveException::badSchema);
    // Clearing the mask gets past the unchanged test in SetDays, so the first day, last day and
    // count are worked out afresh.
    m_dwDays = 0;
    SetDays(dwDays);
}

// ---------------------------------------------------------------- monthly

int CVizoRecurrenceRuleMonthly::PossibleDayOfKind(int nPosition, int nKind, int nMonth, int nYear)
{
    const bool bLast = nPosition == VIZO_RECURRENCE_RULE_POS_LAST;
    const int D = bLast ? DaysInMonth(nYear, nMonth) : 1;
    const int w = MondayBased(Serial(nYear, nMonth, D));
    switch (nKind) {
    // 32 lies past the end of every month, so the clamp in DayIn turns it into the last day.
    case VIZO_RECURRENCE_RULE_KIND_DAY: return bLast ? 32 : nPosition + 1;
    case VIZO_RECURRENCE_RULE_KIND_WEEKDAY: {
        if (bLast)
            return w <= 5 ? D : D - (w - 5);
        // Takes the first weekday of the month and its place c in the week, then adds 2 if
        // counting on crosses the weekend. If the 1st is a Thursday, the third weekday has c + 2 =
        // 6 and gives 1 + 2 + 2 = 5, a Monday.
        const int first = w <= 5 ? D : D + 8 - w;
        const int c = w <= 5 ? w : 1;
        return first + nPosition + (c + nPosition >= 6 ? 2 : 0);
    }
    case VIZO_RECURRENCE_RULE_KIND_WEEKEND_DAY: {
        // A month ending on Wednesday the 31st gives 31 - 3 = 28, its last Sunday.
        if (bLast)
            return w >= 6 ? D : D - w;
        // S is the first weekend day. Beginning on a Saturday the days run 1, 2, 8, 9; when the
        // 1st is a Sunday the next weekend day is six days off, giving 1, 7, 8, 14.
        const int S = w >= 6 ? D : D + 6 - w;
        const bool bSaturday = w <= 6;
        switch (nPosition) {
        case VIZO_RECURRENCE_RULE_POS_FIRST: return S;
        case VIZO_RECURRENCE_RULE_POS_SECOND: return bSaturday ? S + 1 : S + 6;
        case VIZO_RECURRENCE_RULE_POS_THIRD: return S + 7;
        default: return bSaturday ? S + 8 : S + 13;
        }
    }
    default: {
        const int t = nKind - 2; // Monday = 1 .. Sunday = 7
        // The 7 corrects a difference that points outside the month. If the 31st is a Wednesday,
        // the last Friday is 31 + 2 - 7 = 26; if the 1st is a Wednesday, the second Monday is 1 -
        // 2 + 7 + 7 = 13.
        if (bLast)
            return D + (t - w) - (w < t ? 7 : 0);
        return 1 + (t - w) + (t < w ? 7 : 0) + 7 * nPosition;
    }
    }
}

int CVizoRecurrenceRuleMonthly::GetPossibleDay(int nMonth, int nYear) const
{
    return m_Type == VIZO_RECURRENCE_RULE_TYPE_DAY ? static_cast<int>(m_dwDay)
                                                   : PossibleDayOfKind(m_DayPosition, m_DayKind, nMonth, nYear);
}

long CVizoRecurrenceRuleMonthly::DayIn(int nMonth, int nYear) const
{
    // The clamp starts from the rule's own day each time, not from the previous event, so day 31
    // gives 28 February in a common year and 31 again in March.
    const int d = std::clamp(GetPossibleDay(nMonth, nYear), 1, DaysInMonth(nYear, nMonth));
    return Serial(nYear, nMonth, d);
}

BOOL CVizoRecurrenceRuleMonthly::IsValid() const
{
    // Both patterns are checked whichever is active, so switching m_Type does not bring in
    // unchecked values.
    return CVizoRecurrenceBaseRule::IsValid() &&
           (m_Type == VIZO_RECURRENCE_RULE_TYPE_DAY || m_Type == VIZO_RECURRENCE_RULE_TYPE_DAY_KIND) &&
           m_dwDay >= 1 && m_dwDay <= 31 && m_dwSpanDay >= 1 && m_dwSpanDay <= 120000 && m_dwSpanDayKind >= 1 &&
           m_dwSpanDayKind <= 120000 && m_DayPosition >= VIZO_RECURRENCE_RULE_POS_FIRST &&
           m_DayPosition <= VIZO_RECURRENCE_RULE_POS_LAST && m_DayKind >= VIZO_RECURRENCE_RULE_KIND_DAY &&
           m_DayKind <= VIZO_RECURRENCE_RULE_KIND_SUNDAY;
}

long CVizoRecurrenceRuleMonthly::NextSerial(long s) const
{
    // Only the month of s counts, not its day, so a shortened month does not shift later events.
    // The year is tested before DayIn so that no date beyond kMaxYear is built.
    const long mi = MonthIndex(s) + static_cast<long>(Span());
    const int y = static_cast<int>(mi / 12);
    if (y > kMaxYear)
        return kNoDay;
    return DayIn(static_cast<int>(mi % 12) + 1, y);
}

long CVizoRecurrenceRuleMonthly::Ordinal(long s) const
{
    // Counts months, so a start that is off the pattern day is still 1.
    return (MonthIndex(s) - MonthIndex(StartSerial())) / static_cast<long>(Span()) + 1;
}

long CVizoRecurrenceRuleMonthly::JumpBefore(long s) const
{
    const long start = StartSerial();
    if (s <= start)
        return start;
    const long span = static_cast<long>(Span());
    const long mStart = MonthIndex(start);
    // Rounds down to a whole number of spans after the start's month. For day 15, span 1, start 15
    // January and s 10 April, k = 3 gives 15 April, which is too late, so one span back gives 15
    // March.
    long k = (MonthIndex(s) - mStart) / span * span;
    auto at = [&](long kk) {
        const long mi = mStart + kk;
        return DayIn(static_cast<int>(mi % 12) + 1, static_cast<int>(mi / 12));
    };
    if (k <= 0)
        return start;
    long c = at(k);
    if (c > s) {
        k -= span;
        if (k <= 0)
            return start;
        c = at(k);
    }
    return c <= start ? start : c;
}

// Takes the pattern day in the start's month, or in the next month if it has passed, whatever the
// span: for day 15, a start on 20 January moves to 15 February.
void CVizoRecurrenceRuleMonthly::CorrectStart()
{
    if (!IsUsable(m_dtStart))
        return;
    const long s = StartSerial();
    int y, m, d;
    CivilFromSerial(s, y, m, d);
    long c = DayIn(m, y);
    if (c < s)
        c = m == 12 ? DayIn(1, y + 1) : DayIn(m + 1, y);
    if (c != s)
        SetDateStart(FromSerial(c));
}

void CVizoRecurrenceRuleMonthly::GetProperties(CVizoAppointmentPropertyList& props) const
{
    CVizoRecurrenceBaseRule::GetProperties(props);
    AddInt(props, 106, m_Type);
    AddInt(props, 107, static_cast<int>(m_dwDay));
    AddInt(props, 108, static_cast<int>(m_dwSpanDay));
    AddInt(props, 109, m_DayPosition);
    AddInt(props, 110, m_DayKind);
    AddInt(props, 111, static_cast<int>(m_dwSpanDayKind));
}

void CVizoRecurrenceRuleMonthly::ApplyProperties(const CVizoAppointmentPropertyList& props)
{
    CVizoRecurrenceBaseRule::ApplyProperties(props);
    if (auto* p = VizoPropertyValue(props, 106))
        m_Type = p->GetInt();
    if (auto* p = VizoPropertyValue(props, 107))
        m_dwDay = static_cast<DWORD>(p->GetInt());
    if (auto* p = VizoPropertyValue(props, 108))
        m_dwSpanDay = static_cast<DWORD>(p->GetInt());
    if (auto* p = VizoPropertyValue(props, 109))
        m_DayPosition = p->GetInt();
    if (auto* p = VizoPropertyValue(props, 110))
        m_DayKind = p->GetInt();
    if (auto* p = VizoPropertyValue(props, 111))
        m_dwSpanDayKind = static_cast<DWORD>(p->GetInt());
}

void CVizoRecurrenceRuleMonthly::SerializePattern(CArchive& ar)
{
    // The field order is the archive format; the two branches must change together.
    if (ar.IsStoring())
        ar << m_Type << m_dwDay << m_dwSpanDay << m_DayPosition << m_DayKind << m_dwSpanDayKind;
    else
        ar >> m_Type >> m_dwDay >> m_dwSpanDay >> m_DayPosition >> m_DayKind >> m_dwSpanDayKind;
}

// ---------------------------------------------------------------- yearly

int CVizoRecurrenceRuleYearly::GetPossibleDay(int nYear) const
{
    return m_Type == VIZO_RECURRENCE_RULE_TYPE_DAY
               ? static_cast<int>(m_dwDay)
               : CVizoRecurrenceRuleMonthly::PossibleDayOfKind(m_DayPosition, m_DayKind, Month(), nYear);
}

long CVizoRecurrenceRuleYearly::DayIn(int nYear) const
{
    // 29 February becomes the 28th in common years and returns to the 29th in leap years, as the
    // stored day is not altered.
    const int d = std::clamp(GetPossibleDay(nYear), 1, DaysInMonth(nYear, Month()));
    return Serial(nYear, Month(), d);
}

BOOL CVizoRecurrenceRuleYearly::IsValid() const
{
    return CVizoRecurrenceBaseRule::IsValid() &&
           (m_Type == VIZO_RECURRENCE_RULE_TYPE_DAY || m_Type == VIZO_RECURRENCE_RULE_TYPE_DAY_KIND) &&
           m_dwMonth >= 1 && m_dwMonth <= 12 && m_dwDay >= 1 && m_dwDay <= 31 && m_dwDayKindMonth >= 1 &&
           m_dwDayKindMonth <= 12 && m_DayPosition >= VIZO_RECURRENCE_RULE_POS_FIRST &&
           m_DayPosition <= VIZO_RECURRENCE_RULE_POS_LAST && m_DayKind >= VIZO_RECURRENCE_RULE_KIND_DAY &&
           m_DayKind <= VIZO_RECURRENCE_RULE_KIND_SUNDAY;
}

long CVizoRecurrenceRuleYearly::NextSerial(long s) const
{
    // Only the year of s matters; DayIn works out the day afresh.
    const int y = YearOf(s) + 1;
    return y > kMaxYear ? kNoDay : DayIn(y);
}

long CVizoRecurrenceRuleYearly::Ordinal(long s) const { return YearOf(s) - YearOf(StartSerial()) + 1; }

long CVizoRecurrenceRuleYearly::JumpBefore(long s) const
{
    const long start = StartSerial();
    if (s <= start)
        return start;
    const int y0 = YearOf(start);
    // The year's date may still lie ahead of s: for 1 June from 2020 and s in March 2024, k = 4
    // gives June 2024, so k drops to 3 and June 2023 is used. Year 0 is answered with the start
    // itself.
    int k = YearOf(s) - y0;
    if (k <= 0)
        return start;
    long c = DayIn(y0 + k);
    if (c > s) {
        if (--k <= 0)
            return start;
        c = DayIn(y0 + k);
    }
    return c <= start ? start : c;
}

// Uses this year's date, or next year's if it has passed; a start already on the pattern stays
// put.
void CVizoRecurrenceRuleYearly::CorrectStart()
{
    if (!IsUsable(m_dtStart))
        return;
    const long s = StartSerial();
    const int y = YearOf(s);
    long c = DayIn(y);
    if (c < s)
        c = DayIn(y + 1);
    if (c != s)
        SetDateStart(FromSerial(c));
}

void CVizoRecurrenceRuleYearly::GetProperties(CVizoAppointmentPropertyList& props) const
{
    CVizoRecurrenceBaseRule::GetProperties(props);
    AddInt(props, 106, m_Type);
    AddInt(props, 107, static_cast<int>(m_dwMonth));
    AddInt(props, 108, static_cast<int>(m_dwDay));
    AddInt(props, 109, m_DayPosition);
    AddInt(props, 110, m_DayKind);
    AddInt(props, 111, static_cast<int>(m_dwDayKindMonth));
}

void CVizoRecurrenceRuleYearly::ApplyProperties(const CVizoAppointmentPropertyList& props)
{
    CVizoRecurrenceBaseRule::ApplyProperties(props);
    if (auto* p = VizoPropertyValue(props, 106))
        m_Type = p->GetInt();
    if (auto* p = VizoPropertyValue(props, 107))
        m_dwMonth = static_cast<DWORD>(p->GetInt());
    if (auto* p = VizoPropertyValue(props, 108))
        m_dwDay = static_cast<DWORD>(p->GetInt());
    if (auto* p = VizoPropertyValue(props, 109))
        m_DayPosition = p->GetInt();
    if (auto* p = VizoPropertyValue(props, 110))
        m_DayKind = p->GetInt();
    if (auto* p = VizoPropertyValue(props, 111))
        m_dwDayKindMonth = static_cast<DWORD>(p->GetInt());
}

void CVizoRecurrenceRuleYearly::SerializePattern(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_Type << m_dwMonth << m_dwDay << m_DayPosition << m_DayKind << m_dwDayKindMonth;
    else
        ar >> m_Type >> m_dwMonth >> m_dwDay >> m_DayPosition >> m_DayKind >> m_dwDayKindMonth;
}

// ---------------------------------------------------------------- registry

CVizoRecurrenceRuleRegistrator& CVizoRecurrenceRuleRegistrator::Get()
{
    // Built at the first call, so code running during static initialisation can already register
    // rules.
    static CVizoRecurrenceRuleRegistrator s_registrator;
    return s_registrator;
}

// A class registered twice gets a second entry and a second position.
DWORD CVizoRecurrenceRuleRegistrator::RegisterRule(CRuntimeClass* pClass)
{
    if (pClass == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CVizoRecurrenceBaseRule)))
        return 0;
    m_arRules.push_back(pClass);
    return static_cast<DWORD>(m_arRules.size());
}

void CVizoRecurrenceRuleRegistrator::RegisterStandardRules()
{
    // Once per process: registering at every control made the list grow.
    if (m_bStandard)
        return;
    m_bStandard = true;
    // The order sets the positions: on an empty list weekly comes second and yearly fourth,
    // matching the 2 and 4 their DefaultID gives to loaded rules without an ID.
    RegisterRule(RUNTIME_CLASS(CVizoRecurrenceRuleDaily));
    RegisterRule(RUNTIME_CLASS(CVizoRecurrenceRuleWeekly));
    RegisterRule(RUNTIME_CLASS(CVizoRecurrenceRuleMonthly));
    RegisterRule(RUNTIME_CLASS(CVizoRecurrenceRuleYearly));
}
