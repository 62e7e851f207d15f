// Every N days, or every Monday to Friday.
#pragma once

#include "VizoRecurrenceBaseRule.h"

enum {
    VIZO_RECURRENCE_RULE_DAILY_EVERY_N_DAYS = 0,
    VIZO_RECURRENCE_RULE_DAILY_WEEKDAYS = 1,
};

// Only the pattern lives here: the base holds dates, times and limits, and reaches this rule's
// stepping through NextSerial, Ordinal and JumpBefore.
class CVizoRecurrenceRuleDaily : public CVizoRecurrenceBaseRule {
    DECLARE_SERIAL(CVizoRecurrenceRuleDaily)
public:
    void GetProperties(CVizoAppointmentPropertyList& props) const override;
    void CorrectStart() override;
    BOOL IsValid() const override;

    BOOL SetType(int nType);
    int GetType() const { return m_Type; }
    BOOL SetSpan(DWORD dwSpan);
    DWORD GetSpan() const { return m_dwSpan; }

    // Both pattern fields are public and can be written without the setters;
    // CVizoRecurrence::SetRule asks IsValid before it copies a rule.
    int m_Type = VIZO_RECURRENCE_RULE_DAILY_EVERY_N_DAYS;
    DWORD m_dwSpan = 1;

protected:
    long NextSerial(long s) const override;
    long Ordinal(long s) const override;
    long JumpBefore(long s) const override;
    DWORD DefaultID() const override { return 1; }
    void ApplyProperties(const CVizoAppointmentPropertyList& props) override;
    void SerializePattern(CArchive& ar) override;
};
