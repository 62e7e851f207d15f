/*
 * Turns wall-clock readings into calendar fields and back, with one 64-bit count of 100-ns ticks
 * since 1601-01-01 as the common form. Calendar input is validated and reduced to a day number
 * plus a time of day; output splits a tick count the same way in reverse. The current-time calls
 * take ticks and a local offset from a single source, which is either the real clock or a pinned
 * instant held in three atomics. Local time is a tick count shifted by the zone's offset, so the
 * calendar code itself knows nothing of zones.
 */
#include "SystemTime.h"

#include "Kernel.h"

#include <time.h>

#include <atomic>

namespace {

constexpr ULONGLONG kTicksPerSecond = 10000000ull;
constexpr ULONGLONG kTicksPerDay = 86400ull * kTicksPerSecond;
// Days from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochDays = 134774;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method),
// exact for every year the calls accept.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // The year is counted from March, so January and February belong to the year before and the
    // leap day falls last. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306 and doe 135080; 4
    // * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down to their
    // 400-year era.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d)
{
    // Inverse of DaysFromCivil, on the same March-based year. Day 0 becomes 719468: era 4, doe
    // 135080, yoe 369, doy 306, mp 10, hence day 1, month 1, and the last step moves 1969 on to
    // 1970.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days accumulated so far, so that dividing by 365 cannot overshoot near
    // the end of a year, a century or the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

bool IsLeap(unsigned y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table unchecked.
unsigned DaysInMonth(unsigned y, unsigned m)
{
    static constexpr unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

void FromTicks(ULONGLONG ticks, SYSTEMTIME& st)
{
    const std::int64_t days = static_cast<std::int64_t>(ticks / kTicksPerDay);
    ULONGLONG rest = ticks % kTicksPerDay;
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(days - kUnixEpochDays, y, m, d);
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    // Sunday is 0. For 1970-01-01, days is 134774 and 134775 % 7 gives 4, a Thursday.
    st.wDayOfWeek = static_cast<WORD>((days + 1) % 7); // 1601-01-01 was a Monday
    st.wHour = static_cast<WORD>(rest / (3600 * kTicksPerSecond));
    rest %= 3600 * kTicksPerSecond;
    st.wMinute = static_cast<WORD>(rest / (60 * kTicksPerSecond));
    rest %= 60 * kTicksPerSecond;
    st.wSecond = static_cast<WORD>(rest / kTicksPerSecond);
    rest %= kTicksPerSecond;
    st.wMilliseconds = static_cast<WORD>(rest / 10000);
}

// Offset of local time from UTC, in seconds, at the given UTC instant.
long LocalOffsetAt(std::int64_t unixSeconds)
{
    time_t t = static_cast<time_t>(unixSeconds);
    struct tm local {};
    // An instant the C library cannot convert is treated as UTC.
    if (!localtime_r(&t, &local))
        return 0;
    return local.tm_gmtoff;
}

std::int64_t TicksToUnixSeconds(ULONGLONG ticks)
{
    // The fraction of a second is dropped before the epoch shift, so instants before 1970 also
    // round down, to negative seconds.
    return static_cast<std::int64_t>(ticks / kTicksPerSecond) - kUnixEpochDays * 86400;
}

// A wall clock tests pin (UTC ticks and the local offset of the pin).
std::atomic<bool> g_wallPinned{false};
std::atomic<ULONGLONG> g_wallTicks{0};
std::atomic<long> g_wallOffset{0};

// Ticks and offset come from the same reading, so callers can combine them. While pinned, the
// offset stays that of the pin, even if the clock is advanced across a daylight-saving change.
bool CurrentTicks(ULONGLONG& ticks, long& offset)
{
    if (g_wallPinned.load()) {
        ticks = g_wallTicks.load();
        offset = g_wallOffset.load();
        return true;
    }
    struct timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    FILETIME ft = PlatformUnixTimeToFileTime(ts.tv_sec, ts.tv_nsec);
    ticks = PlatformFileTimeToUInt64(ft);
    offset = LocalOffsetAt(ts.tv_sec);
    return true;
}

} // namespace

ULONGLONG PlatformFileTimeToUInt64(const FILETIME& fileTime)
{
    return (static_cast<ULONGLONG>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
}

FILETIME PlatformUInt64ToFileTime(ULONGLONG value)
{
    return FILETIME{static_cast<DWORD>(value & 0xFFFFFFFFu), static_cast<DWORD>(value >> 32)};
}

FILETIME PlatformUnixTimeToFileTime(std::int64_t seconds, long nanoseconds)
{
    std::int64_t total = (seconds + kUnixEpochDays * 86400);
    // Instants before 1601 have no FILETIME and collapse to zero. Unix time 0 gives 11644473600
    // seconds, or 116444736000000000 ticks.
    if (total < 0)
        return FILETIME{0, 0};
    return PlatformUInt64ToFileTime(static_cast<ULONGLONG>(total) * kTicksPerSecond +
                                    static_cast<ULONGLONG>(nanoseconds / 100));
}

void PlatformPinWallClock(const SYSTEMTIME* localTime)
{
    FILETIME local{};
    // A null pointer is caught first and leaves the last error alone; an out-of-range time unpins
    // too, but the failed conversion sets ERROR_INVALID_PARAMETER.
    if (!localTime || !SystemTimeToFileTime(localTime, &local)) {
        g_wallPinned = false;
        return;
    }
    const std::int64_t localTicks = static_cast<std::int64_t>(PlatformFileTimeToUInt64(local));
    const long offset = LocalOffsetAt(TicksToUnixSeconds(static_cast<ULONGLONG>(localTicks)));
    // Local minus offset is UTC: a pin at 12:00 with an offset of 3600 stores 11:00.
    const std::int64_t utc = localTicks - offset * static_cast<std::int64_t>(kTicksPerSecond);
    g_wallOffset = offset;
    g_wallTicks = static_cast<ULONGLONG>(utc < 0 ? 0 : utc);
    // Set last, so a reader that sees the clock go from unpinned to pinned finds the offset and
    // ticks already stored.
    g_wallPinned = true;
}

void PlatformAdvanceWallClock(DWORD milliseconds)
{
    // One millisecond is 10000 ticks. Without a pin the call has no effect.
    if (g_wallPinned.load())
        g_wallTicks += static_cast<ULONGLONG>(milliseconds) * (kTicksPerSecond / 1000);
}

void GetSystemTimeAsFileTime(LPFILETIME time)
{
    ULONGLONG ticks;
    long offset;
    CurrentTicks(ticks, offset);
    *time = PlatformUInt64ToFileTime(ticks);
}

void GetSystemTime(LPSYSTEMTIME time)
{
    ULONGLONG ticks;
    long offset;
    CurrentTicks(ticks, offset);
    FromTicks(ticks, *time);
}

void GetLocalTime(LPSYSTEMTIME time)
{
    ULONGLONG ticks;
    long offset;
    CurrentTicks(ticks, offset);
    // The sum is signed because zones west of UTC have a negative offset.
    FromTicks(static_cast<ULONGLONG>(static_cast<std::int64_t>(ticks) + offset * static_cast<std::int64_t>(kTicksPerSecond)),
              *time);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME fileTime)
{
    // The month is checked before DaysInMonth uses it as an index. wDayOfWeek is ignored, and a
    // leap second (60) is refused. On failure the output is left untouched.
    if (!st || !fileTime || st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 ||
        st->wDay > DaysInMonth(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 || st->wSecond > 59 ||
        st->wMilliseconds > 999) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::int64_t days = DaysFromCivil(st->wYear, st->wMonth, st->wDay) + kUnixEpochDays;
    ULONGLONG ticks = static_cast<ULONGLONG>(days) * kTicksPerDay +
                      ((st->wHour * 60ull + st->wMinute) * 60ull + st->wSecond) * kTicksPerSecond +
                      st->wMilliseconds * 10000ull;
    *fileTime = PlatformUInt64ToFileTime(ticks);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME st)
{
    // With the top bit clear, the count also fits the signed arithmetic used on ticks.
    if (!fileTime || !st || (fileTime->dwHighDateTime & 0x80000000u)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    FromTicks(PlatformFileTimeToUInt64(*fileTime), *st);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime)
{
    if (!fileTime || !localFileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ULONGLONG ticks = PlatformFileTimeToUInt64(*fileTime);
    std::int64_t shifted = static_cast<std::int64_t>(ticks) +
                           LocalOffsetAt(TicksToUnixSeconds(ticks)) * static_cast<std::int64_t>(kTicksPerSecond);
    *localFileTime = PlatformUInt64ToFileTime(static_cast<ULONGLONG>(shifted < 0 ? 0 : shifted));
    return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime)
{
    if (!localFileTime || !fileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ULONGLONG ticks = PlatformFileTimeToUInt64(*localFileTime);
    // The offset at the local instant read as UTC, then corrected once for a
    // change of offset between the two readings (daylight-saving edges).
    long offset = LocalOffsetAt(TicksToUnixSeconds(ticks));
    // Example with an offset going from 3600 to 7200 at 01:00 UTC: local 01:30 read as UTC gives
    // 7200, the second look at 23:30 UTC gives 3600, and the result is 00:30 UTC.
    long second = LocalOffsetAt(TicksToUnixSeconds(ticks) - offset);
    std::int64_t shifted = static_cast<std::int64_t>(ticks) - second * static_cast<std::int64_t>(kTicksPerSecond);
    *fileTime = PlatformUInt64ToFileTime(static_cast<ULONGLONG>(shifted < 0 ? 0 : shifted));
    return TRUE;
}

LONG CompareFileTime(const FILETIME* first, const FILETIME* second)
{
    ULONGLONG a = PlatformFileTimeToUInt64(*first);
    ULONGLONG b = PlatformFileTimeToUInt64(*second);
    // Compares rather than subtracts, as a 64-bit difference would not fit the LONG result. Both
    // pointers must be non-null.
    return a < b ? -1 : a > b ? 1 : 0;
}
