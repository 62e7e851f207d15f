// Small helpers shared by the planner data tests.
#pragma once

#include "VizoAppointment.h"
#include "VizoRecurrence.h"
#include "VizoRecurrenceBaseRule.h"

#include "OleDateTime.h"
#include "SystemInfo.h"

#include <memory>

inline COleDateTime Dt(int y, int m, int d, int h = 0, int mi = 0, int s = 0) { return COleDateTime(y, m, d, h, mi, s); }

// Pins the locale the time texts read; restored on leaving.
class CPlannerLocale {
public:
    explicit CPlannerLocale(const char* name) { PlatformSetUserLocaleName(name); }
    ~CPlannerLocale() { PlatformSetUserLocaleName(nullptr); }
    CPlannerLocale(const CPlannerLocale&) = delete;
    CPlannerLocale& operator=(const CPlannerLocale&) = delete;
};

// A master of a series with the given rule at hStart:00 lasting the given hours.
inline CVizoAppointment* MakeMaster(const CVizoRecurrenceBaseRule& rule, const CString& strSubject = L"S")
{
    auto* pMaster = new CVizoAppointment(rule.GetDateStart(), rule.GetDateStart(), strSubject);
    auto* pRecurrence = new CVizoRecurrence;
    pRecurrence->SetRule(&rule);
    pMaster->SetRecurrence(pRecurrence);
    return pMaster;
}

template <class TRule>
TRule MakeRule(const COleDateTime& dtStart, double hStart, double hFinish)
{
    TRule rule;
    rule.SetDateStart(dtStart);
    rule.SetTimeInterval(COleDateTimeSpan(hStart / 24.0), COleDateTimeSpan(hFinish / 24.0));
    return rule;
}
