/*
 * Checks calendar times against 100-nanosecond tick counts in both directions, and the wall clock
 * against the C library, a fixed time zone and a pinned value. The conversion tests use only
 * values they build themselves. The clock tests touch process-wide state, TZ and the pin, and put
 * it back at their end so that later tests in the same process do not see it.
 */
#include "Kernel.h"
#include "SystemTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

SYSTEMTIME Make(WORD y, WORD mo, WORD d, WORD h = 0, WORD mi = 0, WORD s = 0, WORD ms = 0)
{
    // wDayOfWeek stays 0, which means Sunday. No date in the conversion table below is a Sunday,
    // so those cases also show that SystemTimeToFileTime ignores the field.
    SYSTEMTIME st{};
    st.wYear = y;
    st.wMonth = mo;
    st.wDay = d;
    st.wHour = h;
    st.wMinute = mi;
    st.wSecond = s;
    st.wMilliseconds = ms;
    return st;
}

TEST(SystemTime, KnownInstantsConvertBothWays)
{
    struct Case {
        SYSTEMTIME st;
        ULONGLONG ticks;
        WORD dayOfWeek;
    } cases[] = {
        {Make(1601, 1, 1), 0, 1},                                      // a Monday
        {Make(1970, 1, 1), 116444736000000000ull, 4},                  // Thursday
        {Make(2000, 2, 29, 12, 30, 15, 250), 125963010152500000ull, 2}, // leap day, Tuesday
        {Make(30827, 12, 31, 23, 59, 59, 999), 0x7FFF35F4F06C58F0ull, 5},
    };
    for (const Case& c : cases) {
        FILETIME ft{};
        ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft)) << c.st.wYear;
        EXPECT_EQ(PlatformFileTimeToUInt64(ft), c.ticks) << c.st.wYear;
        SYSTEMTIME back{};
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        EXPECT_EQ(back.wYear, c.st.wYear);
        EXPECT_EQ(back.wMonth, c.st.wMonth);
        EXPECT_EQ(back.wDay, c.st.wDay);
        EXPECT_EQ(back.wHour, c.st.wHour);
        EXPECT_EQ(back.wMinute, c.st.wMinute);
        EXPECT_EQ(back.wSecond, c.st.wSecond);
        EXPECT_EQ(back.wMilliseconds, c.st.wMilliseconds);
        EXPECT_EQ(back.wDayOfWeek, c.dayOfWeek) << c.st.wYear;
    }
}

TEST(SystemTime, RejectsFieldsOutOfRange)
{
    FILETIME ft{};
    // Each entry breaks one limit: a year before 1601, 29 February in a common year, month 13, 31
    // April, hour 24, minute 60, millisecond 1000.
    for (SYSTEMTIME st : {Make(1600, 12, 31), Make(2001, 2, 29), Make(2000, 13, 1), Make(2000, 4, 31), Make(2000, 1, 1, 24),
                          Make(2000, 1, 1, 0, 60), Make(2000, 1, 1, 0, 0, 0, 1000)}) {
        // Clears the code left by the previous entry, which would otherwise satisfy the check
        // below.
        SetLastError(0);
        EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    // The high half alone sets bit 63, so the value is negative when read as signed and must be
    // refused.
    FILETIME tooLate{0, 0x80000000u};
    SYSTEMTIME st{};
    EXPECT_FALSE(FileTimeToSystemTime(&tooLate, &st));
}

TEST(SystemTime, LocalTimeFollowsTheTimeZone)
{
    // A fixed zone without daylight saving: UTC+5:30.
    const char* old = std::getenv("TZ");
    // The pointer from getenv may go stale once setenv runs, so the text is copied first.
    std::string saved = old ? old : "";
    ::setenv("TZ", "IST-5:30", 1);
    ::tzset();
    SYSTEMTIME utc{}, local{};
    GetSystemTime(&utc);
    GetLocalTime(&local);
    FILETIME u{}, l{};
    SystemTimeToFileTime(&utc, &u);
    SystemTimeToFileTime(&local, &l);
    // A minute is 600000000 ticks and the zone is 5 * 60 + 30 = 330 minutes ahead. The clocks are
    // read one after the other, hence the slack of one minute.
    long long diffMinutes = (static_cast<long long>(PlatformFileTimeToUInt64(l)) - static_cast<long long>(PlatformFileTimeToUInt64(u))) / 600000000ll;
    EXPECT_NEAR(diffMinutes, 330, 1);
    FILETIME converted{}, roundTrip{};
    ASSERT_TRUE(FileTimeToLocalFileTime(&u, &converted));
    EXPECT_EQ(PlatformFileTimeToUInt64(converted) - PlatformFileTimeToUInt64(u), 330ull * 600000000ull);
    ASSERT_TRUE(LocalFileTimeToFileTime(&converted, &roundTrip));
    EXPECT_EQ(CompareFileTime(&roundTrip, &u), 0);
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(SystemTime, NowAgreesWithTheCLibrary)
{
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    long long unixNow = static_cast<long long>(std::time(nullptr));
    // 11644473600 seconds separate the start of 1601 from the start of 1970.
    long long fromFileTime = static_cast<long long>(PlatformFileTimeToUInt64(ft) / 10000000ull) - 11644473600ll;
    EXPECT_NEAR(static_cast<double>(fromFileTime), static_cast<double>(unixNow), 2.0);
}

} // namespace

TEST(SystemTime, PinnedWallClockStandsAndAdvances)
{
    const char* old = std::getenv("TZ");
    std::string saved = old ? old : "";
    ::setenv("TZ", "IST-5:30", 1);
    ::tzset();
    const SYSTEMTIME pin = Make(2026, 3, 5, 15, 45, 30);
    PlatformPinWallClock(&pin);
    SYSTEMTIME local{}, utc{};
    GetLocalTime(&local);
    GetSystemTime(&utc);
    EXPECT_EQ(local.wDay, 5);
    EXPECT_EQ(local.wHour, 15);
    EXPECT_EQ(local.wMinute, 45);
    EXPECT_EQ(local.wSecond, 30);
    // The pin is taken as local time: 945 - 330 = 615 minutes, which is 10:15 UTC.
    EXPECT_EQ(utc.wHour * 60 + utc.wMinute, 15 * 60 + 45 - 330) << "UTC is the local time less the zone's offset";
    PlatformAdvanceWallClock(1500);
    GetLocalTime(&local);
    EXPECT_EQ(local.wSecond, 31);
    EXPECT_EQ(local.wMilliseconds, 500);
    PlatformPinWallClock(nullptr);
    GetLocalTime(&local);
    EXPECT_NE(local.wYear * 10000 + local.wMonth * 100 + local.wDay, 20260305) << "the real clock again";
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}
