// Chosen weekdays every N weeks; weeks begin on Monday whatever the locale.
#pragma once

#include "VizoRecurrenceBaseRule.h"

// Bit w - 1 stands for weekday w counted from Monday = 1, so numeric order is week order. SetDays
// takes the lowest and highest set bits as first and last day, and reordering the values would
// break the stepping.
enum : DWORD {
    VIZO_RECURRENCE_RULE_WEEKLY_MONDAY = 1,
    VIZO_RECURRENCE_RULE_WEEKLY_TUESDAY = 2,
    VIZO_RECURRENCE_RULE_WEEKLY_WEDNESDAY = 4,
    VIZO_RECURRENCE_RULE_WEEKLY_THURSDAY = 8,
    VIZO_RECURRENCE_RULE_WEEKLY_FRIDAY = 16,
    VIZO_RECURRENCE_RULE_WEEKLY_SATURDAY = 32,
    VIZO_RECURRENCE_RULE_WEEKLY_SUNDAY = 64,
};

class CVizoRecurrenceRuleWeekly : public CVizoRecurrenceBaseRule {
    DECLARE_SERIAL(CVizoRecurrenceRuleWeekly)
public:
    void GetProperties(CVizoAppointmentPropertyList& props) const override;
    void CorrectStart() override;
    BOOL IsValid() const override;

    // Ignored when zero, unchanged or naming no weekday.
    void SetDays(DWORD dwMask);
    DWORD GetDays() const { return m_dwDays; }
    DWORD GetDaysCount() const { return m_dwDaysCount; }
    DWORD GetFirstDay() const { return m_dwFirstDay; }
    DWORD GetLastDay() const { return m_dwLastDay; }
    // Looks later in the same week and gives 1 when no chosen day follows.
    DWORD GetNextDay(DWORD dwDayBit) const;
    BOOL SetSpan(DWORD dwSpan);
    DWORD GetSpan() const { return m_dwSpan; }

    // 1 = Sunday .. 7 = Saturday against the mask bits.
    static DWORD DayOfWeekToMask(int nDay);
    static int ToDayOfWeek(DWORD dwDayBit);

    DWORD m_dwSpan = 1;
    DWORD m_dwDays = 1;
    // Derived from m_dwDays by SetDays, as are the last day and the count; NextSerial and Ordinal
    // rely on them, so change the mask through SetDays.
    DWORD m_dwFirstDay = 1;
    DWORD m_dwLastDay = 1;
    DWORD m_dwDaysCount = 1;

protected:
    long NextSerial(long s) const override;
    long Ordinal(long s) const override;
    long JumpBefore(long s) const override;
    DWORD DefaultID() const override { return 2; }
    void ApplyProperties(const CVizoAppointmentPropertyList& props) override;
    void SerializePattern(CArchive& ar) override;
};
