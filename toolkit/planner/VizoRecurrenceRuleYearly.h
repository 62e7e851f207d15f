// A date every year, or the Nth day of a kind in one month every year.
#pragma once

#include "VizoRecurrenceRuleMonthly.h"

class CVizoRecurrenceRuleYearly : public CVizoRecurrenceBaseRule {
    DECLARE_SERIAL(CVizoRecurrenceRuleYearly)
public:
    void GetProperties(CVizoAppointmentPropertyList& props) const override;
    void CorrectStart() override;
    BOOL IsValid() const override;

    // The raw day number, which may lie past the month's end (31 in April, or 32 for the last
    // day); DayIn clamps it.
    int GetPossibleDay(int nYear) const;

    int m_Type = VIZO_RECURRENCE_RULE_TYPE_DAY;
    // m_dwMonth and m_dwDay serve the fixed date, the three fields after them the Nth-day pattern.
    // Month() picks the month by m_Type, yet IsValid checks both sets.
    DWORD m_dwMonth = 1;
    DWORD m_dwDay = 1;
    int m_DayPosition = VIZO_RECURRENCE_RULE_POS_FIRST;
    int m_DayKind = VIZO_RECURRENCE_RULE_KIND_DAY;
    DWORD m_dwDayKindMonth = 1;

protected:
    long NextSerial(long s) const override;
    long Ordinal(long s) const override;
    long JumpBefore(long s) const override;
    DWORD DefaultID() const override { return 4; }
    void ApplyProperties(const CVizoAppointmentPropertyList& props) override;
    void SerializePattern(CArchive& ar) override;
    int Month() const { return static_cast<int>(m_Type == VIZO_RECURRENCE_RULE_TYPE_DAY ? m_dwMonth : m_dwDayKindMonth); }
    long DayIn(int nYear) const;
};
