// What every recurrence rule holds (first date, times of day, end of the
// series) and the stepping from one occurrence date to the next.
#pragma once

#include "Afx.h"
#include "OleDateTime.h"

class CVizoAppointmentPropertyList;

enum {
    VIZO_RECURRENCE_RULE_LIMIT_NONE = 0,
    VIZO_RECURRENCE_RULE_LIMIT_COUNT = 1,
    VIZO_RECURRENCE_RULE_LIMIT_DATE = 2,
};

enum : DWORD {
    VIZO_RECURRENCE_RULE_PROPERTY_DATE_START = 100,
    VIZO_RECURRENCE_RULE_PROPERTY_TIME_START = 101,
    VIZO_RECURRENCE_RULE_PROPERTY_TIME_FINISH = 102,
    VIZO_RECURRENCE_RULE_PROPERTY_LIMIT_TYPE = 103,
    VIZO_RECURRENCE_RULE_PROPERTY_LIMIT_COUNT = 104,
    VIZO_RECURRENCE_RULE_PROPERTY_DATE_FINISH = 105,
};

class CVizoRecurrenceBaseRule : public CObject {
    DECLARE_SERIAL(CVizoRecurrenceBaseRule)
public:
    CVizoRecurrenceBaseRule() = default;
    ~CVizoRecurrenceBaseRule() override = default;

    virtual void GetProperties(CVizoAppointmentPropertyList& props) const;
    // Refuses (FALSE, nothing changed) values that give no series: see IsValid.
    virtual BOOL SetProperties(const CVizoAppointmentPropertyList& props);
    virtual void CorrectStart();
    virtual COleDateTime GetSiblingEventDay(const COleDateTime& dt) const;
    virtual COleDateTime GetNextEventDay(const COleDateTime& dt) const;
    virtual COleDateTime GetReservedEventDay(const COleDateTime&) const { return COleDateTime(); }
    virtual CVizoRecurrenceBaseRule* CreateCopy() const;
    virtual BOOL operator==(const CVizoRecurrenceBaseRule& other) const;
    virtual BOOL operator!=(const CVizoRecurrenceBaseRule& other) const { return !(*this == other); }

    // The values give a series that ends stepping: usable dates, a time of
    // day in one day, a finish not before the start, a known limit, a count
    // of at least one and the class's own pattern values in range.
    virtual BOOL IsValid() const;

    void Serialize(CArchive& ar) override;

    BOOL SetDateStart(const COleDateTime& dt);
    const COleDateTime& GetDateStart() const { return m_dtStart; }
    // Start time of day and finish offset from the occurrence date.
    BOOL SetTimeInterval(const COleDateTimeSpan& spanStart, const COleDateTimeSpan& spanFinish);
    const COleDateTimeSpan& GetTimeStart() const { return m_spanStart; }
    const COleDateTimeSpan& GetTimeFinish() const { return m_spanFinish; }
    BOOL SetLimitType(int nType);
    int GetLimitType() const { return m_LimitType; }
    BOOL SetLimitCount(DWORD dwCount);
    DWORD GetLimitCount() const { return m_dwLimitCount; }
    BOOL SetLimitDate(const COleDateTime& dt);
    const COleDateTime& GetLimitDate() const { return m_dtLimit; }
    void SetID(DWORD dwID) { m_ID = dwID; }
    DWORD GetID() const { return m_ID; }

protected:
    // Serial-day stepping that each rule supplies; limits are applied here.
    virtual long NextSerial(long s) const { (void)s; return kNoDay; }
    // 1-based number of the occurrence on day s, counted from m_dtStart.
    virtual long Ordinal(long s) const { (void)s; return 1; }
    // An occurrence day on or before s (m_dtStart's day at the least), so
    // that a series begun long ago need not be stepped from its start.
    virtual long JumpBefore(long s) const { (void)s; return StartSerial(); }
    virtual DWORD DefaultID() const { return 0; }
    virtual void ApplyProperties(const CVizoAppointmentPropertyList& props);
    virtual void SerializePattern(CArchive& ar) { (void)ar; }
    // The day of s's result after the count and date limits, or kNoDay.
    long Limit(long s) const;
    long StartSerial() const;

    static constexpr long kNoDay = 0x7FFFFFFFL;

public:
    COleDateTime m_dtStart;
    COleDateTimeSpan m_spanStart;
    COleDateTimeSpan m_spanFinish;
    int m_LimitType = VIZO_RECURRENCE_RULE_LIMIT_NONE;
    COleDateTime m_dtLimit;
    DWORD m_dwLimitCount = 10;
    DWORD m_ID = 0;
};
