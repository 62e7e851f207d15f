// Calendar arithmetic shared by the appointments, rules and storages: whole
// days as serial numbers (0 = 30 December 1899), so that stepping a series
// never goes through the date type's floating point.
#pragma once

#include "Afx.h"
#include "OleDateTime.h"

#include <cmath>

namespace VizoPlannerDates {

// The years a planner date may lie in; outside them the date type's fields
// stop being meaningful for the views.
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;
// Half a second in days: two dates this close are equal.
constexpr double kHalfSecond = 5.787037037037037e-6;
// 23:59:59 as a fraction of a day: where a shown day ends.
constexpr double kDayLastSecond = 86399.0 / 86400.0;
// Beyond this a span is not one the date type can add.
constexpr double kMaxSpanDays = 3615897.0;

// Days since 1 March of year 0, proleptic Gregorian (H. Hinnant's algorithm).
inline long DaysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

inline long Serial(int y, int m, int d) { return DaysFromCivil(y, m, d) - DaysFromCivil(1899, 12, 30); }

inline void CivilFromSerial(long s, int& y, int& m, int& d)
{
    long z = s + DaysFromCivil(1899, 12, 30) + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

inline bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

inline int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[(m - 1) % 12];
}

// Monday = 1 .. Sunday = 7.
inline int MondayBased(long s)
{
    // Serial 0 (30 December 1899) was a Saturday.
    long w = (s + 5) % 7;
    if (w < 0)
        w += 7;
    return static_cast<int>(w) + 1;
}

// Midnight of a serial day; for dates before 1900 the date type keeps the
// time as a positive fraction beside a negative day, which midnight avoids.
inline COleDateTime FromSerial(long s) { return COleDateTime(static_cast<DATE>(s)); }

// A date the planner can work with: valid status, a finite value, the year
// within kMinYear..kMaxYear.
inline bool IsUsable(const COleDateTime& dt)
{
    if (dt.GetStatus() != COleDateTime::valid || !std::isfinite(static_cast<DATE>(dt)))
        return false;
    const double v = static_cast<DATE>(dt);
    // 1 January 100 and 31 December 9999, whole days.
    return v >= -657434.0 && v < 2958466.0;
}

// The serial day that holds a date (its calendar date, whatever the sign).
inline long SerialOf(const COleDateTime& dt)
{
    const double v = static_cast<DATE>(dt);
    return static_cast<long>(v >= 0 ? std::floor(v + kHalfSecond) : std::ceil(v - kHalfSecond));
}

// The date's time of day in days (0 <= t < 1).
inline double TimeOfDay(const COleDateTime& dt)
{
    const double v = static_cast<DATE>(dt);
    return std::fabs(v - static_cast<double>(SerialOf(dt)));
}

inline COleDateTime DateOnly(const COleDateTime& dt) { return FromSerial(SerialOf(dt)); }

// Linear day scale (negative dates count backwards in days but forwards in
// time of day): differences and comparisons are made on it.
inline double Linear(const COleDateTime& dt)
{
    const double v = static_cast<DATE>(dt);
    return v >= 0 ? v : std::ceil(v) - (v - std::ceil(v));
}

inline COleDateTime FromLinear(double l)
{
    if (l >= 0)
        return COleDateTime(l);
    const double day = std::floor(l);
    const double frac = l - day;
    return COleDateTime(frac == 0 ? day : day - frac);
}

inline bool SameDay(const COleDateTime& a, const COleDateTime& b) { return SerialOf(a) == SerialOf(b); }

} // namespace VizoPlannerDates
