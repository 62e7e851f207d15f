// CTime and CTimeSpan: seconds since 1970 (UTC), shown in local time as the
// system's time zone gives it (TZ, else /etc/localtime; never the locale).
#pragma once

#include "String.h"

#include <ctime>

// Declared only by name, as the header uses them through references; code that builds or reads one
// needs the full definition.
struct SYSTEMTIME;
struct FILETIME;
class CArchive;

// A signed length of time in seconds. The total getters divide toward zero and the part getters
// subtract the next larger unit, so every part of a negative span is negative or zero: -90 seconds
// is -1 minute and -30 seconds.
class CTimeSpan {
public:
    CTimeSpan() = default;
    CTimeSpan(std::time_t time) : m_timeSpan(time) {}
    // 24LL makes the whole sum 64-bit, so large day counts do not overflow an int. The parts have
    // no range check: 1, 2, 3, 4 gives 93784, and 25 hours simply become a day and an hour.
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
        : m_timeSpan(nSecs + 60 * (nMins + 60 * (nHours + 24LL * lDays)))
    {
    }

    LONGLONG GetDays() const { return m_timeSpan / 86400; }
    LONGLONG GetTotalHours() const { return m_timeSpan / 3600; }
    // What is left after whole days: 93784 seconds are 26 total hours and 1 day, so 2.
    LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
    LONGLONG GetTotalMinutes() const { return m_timeSpan / 60; }
    LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
    LONGLONG GetTotalSeconds() const { return m_timeSpan; }
    LONG GetSeconds() const { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }
    std::time_t GetTimeSpan() const { return m_timeSpan; }
    // %D days, %H hours, %M minutes, %S seconds, %% a percent sign.
    CString Format(LPCTSTR pFormat) const;

    CTimeSpan operator+(CTimeSpan span) const { return CTimeSpan(m_timeSpan + span.m_timeSpan); }
    CTimeSpan operator-(CTimeSpan span) const { return CTimeSpan(m_timeSpan - span.m_timeSpan); }
    CTimeSpan& operator+=(CTimeSpan span) { m_timeSpan += span.m_timeSpan; return *this; }
    CTimeSpan& operator-=(CTimeSpan span) { m_timeSpan -= span.m_timeSpan; return *this; }
    bool operator==(CTimeSpan span) const { return m_timeSpan == span.m_timeSpan; }
    bool operator!=(CTimeSpan span) const { return m_timeSpan != span.m_timeSpan; }
    bool operator<(CTimeSpan span) const { return m_timeSpan < span.m_timeSpan; }
    bool operator>(CTimeSpan span) const { return m_timeSpan > span.m_timeSpan; }
    bool operator<=(CTimeSpan span) const { return m_timeSpan <= span.m_timeSpan; }
    bool operator>=(CTimeSpan span) const { return m_timeSpan >= span.m_timeSpan; }

private:
    std::time_t m_timeSpan = 0;
};

// A moment held as UTC seconds alone; the time zone comes in only when fields or text are asked
// for. Both this class and CTimeSpan convert implicitly from a number, so "t - 60" is ambiguous
// between the two subtractions and needs CTimeSpan(60).
class CTime {
public:
    static CTime GetCurrentTime();
    static BOOL IsValidFILETIME(const FILETIME& ft);

    // Starts at the epoch itself, which cannot be told from a real time of 0.
    CTime() = default;
    CTime(std::time_t time) : m_time(time) {}
    // Local calendar time; nDST < 0 lets the time zone decide. Throws
    // CInvalidArgException for fields out of range.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    CTime(const SYSTEMTIME& st, int nDST = -1);
    // nDST has no effect here, since a FILETIME is UTC.
    CTime(const FILETIME& ft, int nDST = -1);

    std::time_t GetTime() const { return m_time; }
    // Fills the caller's buffer and returns it, or null when the C library cannot convert. A null
    // ptm throws.
    struct tm* GetLocalTm(struct tm* ptm) const;
    struct tm* GetGmtTm(struct tm* ptm) const;
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;

    // The field getters return -1 when the time cannot be converted. Each call repeats the local
    // conversion, so code that needs several fields does better with GetLocalTm.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday

    // strftime codes with English names, in local time or UTC.
    CString Format(LPCTSTR pFormat) const;
    CString FormatGmt(LPCTSTR pFormat) const;

    // Works on elapsed seconds: adding one day across a daylight saving change moves the local
    // hour.
    CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTimeSpan()); }
    CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTimeSpan()); }
    CTimeSpan operator-(CTime time) const { return CTimeSpan(m_time - time.m_time); }
    CTime& operator+=(CTimeSpan span) { m_time += span.GetTimeSpan(); return *this; }
    CTime& operator-=(CTimeSpan span) { m_time -= span.GetTimeSpan(); return *this; }
    bool operator==(CTime time) const { return m_time == time.m_time; }
    bool operator!=(CTime time) const { return m_time != time.m_time; }
    bool operator<(CTime time) const { return m_time < time.m_time; }
    bool operator>(CTime time) const { return m_time > time.m_time; }
    bool operator<=(CTime time) const { return m_time <= time.m_time; }
    bool operator>=(CTime time) const { return m_time >= time.m_time; }

private:
    std::time_t m_time = 0;
};

// Archive forms: 8-byte second counts.
CArchive& operator<<(CArchive& ar, CTime time);
CArchive& operator>>(CArchive& ar, CTime& rtime);
CArchive& operator<<(CArchive& ar, CTimeSpan span);
CArchive& operator>>(CArchive& ar, CTimeSpan& rspan);
