// A day number every M months, or the Nth day of a kind every M months.
#pragma once

#include "VizoRecurrenceBaseRule.h"

enum {
    VIZO_RECURRENCE_RULE_TYPE_DAY = 0,
    VIZO_RECURRENCE_RULE_TYPE_DAY_KIND = 1,
};

enum {
    VIZO_RECURRENCE_RULE_POS_FIRST = 0,
    VIZO_RECURRENCE_RULE_POS_SECOND = 1,
    VIZO_RECURRENCE_RULE_POS_THIRD = 2,
    VIZO_RECURRENCE_RULE_POS_FOURTH = 3,
    VIZO_RECURRENCE_RULE_POS_LAST = 4,
};

enum {
    VIZO_RECURRENCE_RULE_KIND_DAY = 0,
    VIZO_RECURRENCE_RULE_KIND_WEEKDAY = 1,
    VIZO_RECURRENCE_RULE_KIND_WEEKEND_DAY = 2,
    VIZO_RECURRENCE_RULE_KIND_MONDAY = 3,
    VIZO_RECURRENCE_RULE_KIND_TUESDAY = 4,
    VIZO_RECURRENCE_RULE_KIND_WEDNESDAY = 5,
    VIZO_RECURRENCE_RULE_KIND_THURSDAY = 6,
    VIZO_RECURRENCE_RULE_KIND_FRIDAY = 7,
    VIZO_RECURRENCE_RULE_KIND_SATURDAY = 8,
    VIZO_RECURRENCE_RULE_KIND_SUNDAY = 9,
};

class CVizoRecurrenceRuleMonthly : public CVizoRecurrenceBaseRule {
    DECLARE_SERIAL(CVizoRecurrenceRuleMonthly)
public:
    void GetProperties(CVizoAppointmentPropertyList& props) const override;
    void CorrectStart() override;
    BOOL IsValid() const override;

    // The day of the month the pattern chooses, before clipping to its length.
    int GetPossibleDay(int nMonth, int nYear) const;
    // Shared with the yearly rule: the Nth day of a kind in a month.
    static int PossibleDayOfKind(int nPosition, int nKind, int nMonth, int nYear);

    int m_Type = VIZO_RECURRENCE_RULE_TYPE_DAY;
    DWORD m_dwDay = 1;
    DWORD m_dwSpanDay = 1;
    int m_DayPosition = VIZO_RECURRENCE_RULE_POS_FIRST;
    int m_DayKind = VIZO_RECURRENCE_RULE_KIND_DAY;
    DWORD m_dwSpanDayKind = 1;

protected:
    long NextSerial(long s) const override;
    long Ordinal(long s) const override;
    long JumpBefore(long s) const override;
    DWORD DefaultID() const override { return 3; }
    void ApplyProperties(const CVizoAppointmentPropertyList& props) override;
    void SerializePattern(CArchive& ar) override;
    DWORD Span() const { return m_Type == VIZO_RECURRENCE_RULE_TYPE_DAY ? m_dwSpanDay : m_dwSpanDayKind; }
    long DayIn(int nMonth, int nYear) const;
};
