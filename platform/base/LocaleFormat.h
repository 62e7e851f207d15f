// Dates, times and numbers written in the user's locale with the system's
// picture language: d dd ddd dddd, M MM MMM MMMM, y yy yyyy, g gg (era) for
// dates; h hh H HH m mm s ss t tt for times; text in single quotes is copied
// ('' is a quote). Names and separators come from GetLocaleInfoW.
#pragma once

#include "SystemInfo.h"

#define DATE_SHORTDATE 0x00000001u
#define DATE_LONGDATE 0x00000002u
#define DATE_USE_ALT_CALENDAR 0x00000004u
#define DATE_YEARMONTH 0x00000008u
#define TIME_NOMINUTESORSECONDS 0x00000001u
#define TIME_NOSECONDS 0x00000002u
#define TIME_NOTIMEMARKER 0x00000004u
#define TIME_FORCE24HOURFORMAT 0x00000008u

// Null date: today (local). Null picture: the locale's short, long or
// year-month date. Years before 1601 or invalid fields give
// ERROR_INVALID_PARAMETER. Returns the characters written with the
// terminator, or the size needed when the buffer length is 0.
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR buffer, int bufferLength);

// Null time: now (local). Null picture: the locale's time format. The flags
// drop minutes and seconds, seconds or the time marker together with the
// separator before them, or force the 24-hour clock. Only the time fields
// are checked.
int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR buffer, int bufferLength);

struct NUMBERFMTW {
    UINT NumDigits;
    UINT LeadingZero;
    UINT Grouping; // 3: groups of three; 32: three, then twos; 0: none
    LPWSTR lpDecimalSep;
    LPWSTR lpThousandSep;
    UINT NegativeOrder; // 0 "(1.1)", 1 "-1.1", 2 "- 1.1", 3 "1.1-", 4 "1.1 -"
};

// The value is text: an optional '-', digits, an optional '.' and digits.
// Rounded half away from zero to the locale's (or format's) digits.
int GetNumberFormatW(LCID locale, DWORD flags, LPCWSTR value, const NUMBERFMTW* format, LPWSTR buffer, int bufferLength);
