// COleDateTime and COleDateTimeSpan: the automation date.
//
// A DATE counts days since 30 December 1899 00:00, with the time of day as
// the fraction. Before that day the integer part is negative while the
// fraction still counts forwards: -1.25 is 29 December 1899 06:00, so the
// value is not linear there; arithmetic and comparisons convert to a linear
// scale first. Valid dates run from 1 January 100 to 31 December 9999;
// times resolve to the second (two values within half a second are equal).
//
// Text: Format(pattern) takes strftime codes with English names, whatever
// the process locale; Format() without a pattern gives the emulated user
// locale's (US English) form "M/D/YYYY h:mm:ss AM", dropping a zero time or
// the zero date. An invalid value formats as "Invalid DateTime", a null one
// as "". ParseDateTime reads "YYYY-MM-DD[ HH:MM[:SS]]" (also with '/' or a
// 'T'), "M/D/YYYY[ h:mm[:ss][ AM|PM]]" and "h:mm[:ss][ AM|PM]".
#pragma once

#include "String.h"

#include <ctime>

using DATE = double;

#ifndef LANG_USER_DEFAULT
#define LANG_USER_DEFAULT 0x0400u
#endif
#ifndef LOCALE_USER_DEFAULT
#define LOCALE_USER_DEFAULT 0x0400u
#endif
#define VAR_TIMEVALUEONLY 0x00000001u
#define VAR_DATEVALUEONLY 0x00000002u
#define AFX_OLE_DATETIME_ERROR (-1)

struct SYSTEMTIME;
struct FILETIME;
class CArchive;
class COleDateTimeSpan;

class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    static COleDateTime GetCurrentTime();

    COleDateTime() : m_dt(0), m_status(valid) {}
    COleDateTime(DATE dtSrc) : m_dt(dtSrc), m_status(valid) {}
    explicit COleDateTime(std::time_t timeSrc);
    COleDateTime(const SYSTEMTIME& systimeSrc);
    COleDateTime(const FILETIME& filetimeSrc);
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    COleDateTime(WORD wDosDate, WORD wDosTime);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    bool IsValid() const;

    BOOL GetAsSystemTime(SYSTEMTIME& sysTime) const;
    operator DATE() const { return m_dt; }

    // -1 (AFX_OLE_DATETIME_ERROR) when the value is not a valid date.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday
    int GetDayOfYear() const;  // 1 = 1 January

    // 0 on success; otherwise the value becomes invalid and 1 is returned.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

    BOOL ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);
    // DWORD and UINT are one type here, so Format(n) serves both of the
    // class library's forms: n below 0x100 is VAR_ flags, anything else
    // the id of a string resource holding the pattern.
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    CString Format(LPCTSTR lpszFormat) const;

    COleDateTime& operator=(DATE dtSrc)
    {
        m_dt = dtSrc;
        m_status = valid;
        return *this;
    }
    bool operator==(const COleDateTime& date) const;
    bool operator!=(const COleDateTime& date) const { return !(*this == date); }
    bool operator<(const COleDateTime& date) const;
    bool operator>(const COleDateTime& date) const { return date < *this; }
    bool operator<=(const COleDateTime& date) const { return !(date < *this); }
    bool operator>=(const COleDateTime& date) const { return !(*this < date); }

    COleDateTime operator+(const COleDateTimeSpan& dateSpan) const;
    COleDateTime operator-(const COleDateTimeSpan& dateSpan) const;
    COleDateTime& operator+=(const COleDateTimeSpan& dateSpan);
    COleDateTime& operator-=(const COleDateTimeSpan& dateSpan);
    COleDateTimeSpan operator-(const COleDateTime& date) const;

    DATE m_dt;
    DateTimeStatus m_status;
};

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() : m_span(0), m_status(valid) {}
    COleDateTimeSpan(double dblSpanSrc);
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) { SetDateTimeSpan(lDays, nHours, nMins, nSecs); }

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const;
    double GetTotalMinutes() const;
    double GetTotalSeconds() const;
    LONG GetDays() const;
    LONG GetHours() const;
    LONG GetMinutes() const;
    LONG GetSeconds() const;
    operator double() const { return m_span; }

    // %D days, %H hours, %M minutes, %S seconds, %% a percent sign.
    CString Format(LPCTSTR pFormat) const;

    COleDateTimeSpan operator+(const COleDateTimeSpan& s) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& s) const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& s) { return *this = *this + s; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& s) { return *this = *this - s; }
    COleDateTimeSpan operator-() const;
    bool operator==(const COleDateTimeSpan& s) const;
    bool operator!=(const COleDateTimeSpan& s) const { return !(*this == s); }
    bool operator<(const COleDateTimeSpan& s) const;
    bool operator>(const COleDateTimeSpan& s) const { return s < *this; }
    bool operator<=(const COleDateTimeSpan& s) const { return !(s < *this); }
    bool operator>=(const COleDateTimeSpan& s) const { return !(*this < s); }

    double m_span;
    DateTimeSpanStatus m_status;
};

// Archive forms: the status (4 bytes) then the value (8 bytes).
CArchive& operator<<(CArchive& ar, const COleDateTime& date);
CArchive& operator>>(CArchive& ar, COleDateTime& date);
CArchive& operator<<(CArchive& ar, const COleDateTimeSpan& span);
CArchive& operator>>(CArchive& ar, COleDateTimeSpan& span);

namespace afx_detail {
// Calendar helpers shared with CTime.
struct DateFields {
    int year, month, day, hour, minute, second;
    int dayOfWeek;  // 0 = Sunday
    int dayOfYear;  // 0 = 1 January
};
// Days from 1899-12-30 to the date (proleptic Gregorian calendar).
long long DaysFromCivil(int year, int month, int day);
DateFields FieldsFromDays(long long days, long long secondsOfDay);
// strftime codes, English names, locale-free.
CString FormatFields(LPCTSTR lpszFormat, const DateFields& f, LPCTSTR lpszZone);
} // namespace afx_detail
