// Wall-clock time: the current local and UTC time, and the conversions
// between calendar time (SYSTEMTIME) and 100-ns counts (FILETIME). Local
// time follows the process time zone (TZ, else /etc/localtime).
#pragma once

#include "WinTypes.h"

#include <ctime>

void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);
void GetSystemTimeAsFileTime(LPFILETIME time);
// Tests pin the wall clock at a local time; it then moves only with
// PlatformAdvanceWallClock (PlatformAdvanceClock in manual mode). nullptr,
// or a time out of range, lets it follow the real clock again.
void PlatformPinWallClock(const SYSTEMTIME* localTime);
void PlatformAdvanceWallClock(DWORD milliseconds);

// FALSE with ERROR_INVALID_PARAMETER for a field out of range or a year
// outside 1601..30827.
BOOL SystemTimeToFileTime(const SYSTEMTIME* time, LPFILETIME fileTime);
// FALSE for counts with the top bit set (beyond the year 30827).
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME time);
// UTC <-> local, with the offset in force at that moment.
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime);
// -1, 0 or 1.
LONG CompareFileTime(const FILETIME* first, const FILETIME* second);

// Helpers for the layer's own use: FILETIME <-> 64-bit count and Unix time.
ULONGLONG PlatformFileTimeToUInt64(const FILETIME& fileTime);
FILETIME PlatformUInt64ToFileTime(ULONGLONG value);
FILETIME PlatformUnixTimeToFileTime(std::int64_t seconds, long nanoseconds);
