/*
 * Compares formatted dates, times and numbers with the exact text expected for US English. Small
 * helpers build a SYSTEMTIME and turn a failed call into a marker string, so that success and
 * failure can both be checked by comparing strings. The fixture sets the user locale before a test
 * and resets it afterwards, because the formatting calls read that shared setting through
 * LOCALE_USER_DEFAULT.
 */
#include "Kernel.h"
#include "LocaleFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LocaleFormatTest : public ::testing::Test {
protected:
    // Fixes the locale so that separators, month names and default pictures do not depend on the
    // machine running the tests.
    void SetUp() override { PlatformSetUserLocaleName("en_US.UTF-8"); }
    void TearDown() override { PlatformSetUserLocaleName(""); }
};

SYSTEMTIME At(WORD y, WORD mo, WORD d, WORD h, WORD mi, WORD s)
{
    // The fields not set here, weekday and milliseconds among them, start at zero.
    SYSTEMTIME st{};
    st.wYear = y;
    st.wMonth = mo;
    st.wDay = d;
    st.wHour = h;
    st.wMinute = mi;
    st.wSecond = s;
    return st;
}

std::wstring Date(const SYSTEMTIME& st, LPCWSTR picture, DWORD flags = 0)
{
    wchar_t buffer[260];
    // The call returns 0 on failure and leaves no text to rely on, so the marker is returned in
    // place of the buffer.
    return GetDateFormatW(LOCALE_USER_DEFAULT, flags, &st, picture, buffer, 260) ? buffer : L"<fail>";
}

std::wstring Time(const SYSTEMTIME& st, LPCWSTR picture, DWORD flags = 0)
{
    wchar_t buffer[260];
    return GetTimeFormatW(LOCALE_USER_DEFAULT, flags, &st, picture, buffer, 260) ? buffer : L"<fail>";
}

TEST_F(LocaleFormatTest, DatePictures)
{
    SYSTEMTIME st = At(2024, 3, 5, 0, 0, 0);
    st.wDayOfWeek = 0; // wrong on purpose: the date decides
    // A null picture takes the locale's default format chosen by the flags. In the pictures,
    // quoted text is copied as it stands, and a doubled quote outside quotes gives one quote
    // character.
    struct Case {
        LPCWSTR picture;
        DWORD flags;
        LPCWSTR expected;
    } cases[] = {
        {L"d/M/yy", 0, L"5/3/24"},
        {L"dd.MM.yyyy", 0, L"05.03.2024"},
        {L"ddd, MMM d", 0, L"Tue, Mar 5"},
        {L"dddd, MMMM dd, yyyy", 0, L"Tuesday, March 05, 2024"},
        {L"'Day' d 'of' MMMM", 0, L"Day 5 of March"},
        {L"yyyy''MM", 0, L"2024'03"},
        {L"y gg", 0, L"24 A.D."},
        {nullptr, DATE_SHORTDATE, L"3/5/2024"},
        {nullptr, DATE_LONGDATE, L"Tuesday, March 5, 2024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Date(st, c.picture, c.flags), c.expected) << (c.picture ? c.picture : L"(default)");
    // SYSTEMTIME dates begin with 1601, so the last day of 1600 is just outside the range.
    SYSTEMTIME old = At(1600, 12, 31, 0, 0, 0);
    EXPECT_EQ(Date(old, L"yyyy"), L"<fail>");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // A picture and a format flag exclude each other, so asking for both fails even when only the
    // size is wanted.
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, L"d", nullptr, 0), 0);
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &st, L"dddd", nullptr, 0), 8); // the size needed
}

TEST_F(LocaleFormatTest, TimePicturesAndFlags)
{
    SYSTEMTIME morning = At(2024, 1, 1, 9, 30, 5);
    SYSTEMTIME noon = At(2024, 1, 1, 12, 0, 0);
    SYSTEMTIME night = At(2024, 1, 1, 0, 7, 0);
    // Midnight shows as 12 on the 12-hour clock and 0 on the 24-hour one. TIME_NOTIMEMARKER also
    // drops the space beside the marker, and dropping seconds leaves quoted text in place.
    struct Case {
        const SYSTEMTIME* st;
        LPCWSTR picture;
        DWORD flags;
        LPCWSTR expected;
    } cases[] = {
        {&morning, nullptr, 0, L"9:30:05 AM"},
        {&morning, nullptr, TIME_NOSECONDS, L"9:30 AM"},
        {&morning, nullptr, TIME_NOMINUTESORSECONDS, L"9 AM"},
        {&morning, nullptr, TIME_NOTIMEMARKER, L"9:30:05"},
        {&noon, nullptr, TIME_FORCE24HOURFORMAT | TIME_NOTIMEMARKER, L"12:00:00"},
        {&night, L"hh:mm tt", 0, L"12:07 AM"},
        {&night, L"HH:mm", 0, L"00:07"},
        {&night, L"H:mm t", 0, L"0:07 A"},
        // The planner's own picture: marker appended as quoted text.
        {&morning, L"h':'mm'AM'", TIME_NOSECONDS, L"9:30AM"},
        {&noon, L"tt h:mm:ss", TIME_NOTIMEMARKER, L"12:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Time(*c.st, c.picture, c.flags), c.expected) << (c.picture ? c.picture : L"(default)") << " " << c.flags;
    // Hours run from 0 to 23, so 24 is refused and not turned into the next day.
    SYSTEMTIME bad = At(2024, 1, 1, 24, 0, 0);
    EXPECT_EQ(Time(bad, nullptr), L"<fail>");
}

TEST_F(LocaleFormatTest, Numbers)
{
    // The default format has two decimals and rounds halves away from zero: -0.005 becomes -0.01
    // and 999.995 carries into 1,000.00. A value that rounds to zero loses its minus sign, as
    // -0.001 does.
    struct Case {
        LPCWSTR value;
        LPCWSTR expected;
    } cases[] = {
        {L"1234567.891", L"1,234,567.89"}, {L"-0.005", L"-0.01"}, {L"999.995", L"1,000.00"},
        {L".5", L"0.50"},                  {L"-0.001", L"0.00"},  {L"12", L"12.00"},
    };
    wchar_t buffer[64];
    for (const Case& c : cases) {
        ASSERT_GT(GetNumberFormatW(LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, c.value, nullptr, buffer, 64), 0) << c.value;
        EXPECT_STREQ(buffer, c.expected) << c.value;
    }
    wchar_t dec[] = L",", sep[] = L".";
    // Grouping 32 means a group of three, then groups of two repeated: 12345678 becomes
    // 1.23.45.678. One decimal turns .25 into 3, and negative order 0 puts the number in
    // parentheses.
    NUMBERFMTW indian{1, 0, 32, dec, sep, 0};
    ASSERT_GT(GetNumberFormatW(LOCALE_USER_DEFAULT, 0, L"-12345678.25", &indian, buffer, 64), 0);
    EXPECT_STREQ(buffer, L"(1.23.45.678,3)");
    // No decimals and no leading zero would leave 0.4 with no digits, yet a single 0 is still
    // written.
    NUMBERFMTW none{0, 0, 0, dec, sep, 1};
    ASSERT_GT(GetNumberFormatW(LOCALE_USER_DEFAULT, 0, L"0.4", &none, buffer, 64), 0);
    EXPECT_STREQ(buffer, L"0");
    // Input is plain digits with an optional minus and one point. Exponents, grouping commas and a
    // sign without digits are refused with 0.
    for (LPCWSTR bad : {L"1e5", L"", L"-", L"1.2.3", L"1,000"})
        EXPECT_EQ(GetNumberFormatW(LOCALE_USER_DEFAULT, 0, bad, nullptr, buffer, 64), 0) << bad;
}

} // namespace
