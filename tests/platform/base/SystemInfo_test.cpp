/*
 * Pins down what callers learn about the system: a fixed Windows 10 version, functions looked up
 * by module and name, and locale texts chosen by a locale name. The user locale is set for the
 * whole process through PlatformSetUserLocaleName, so each test that changes it resets it at the
 * end. Info() wraps the locale query so that tables of expected texts can be checked in a loop,
 * and checks that need German library data run only where that data exists.
 */
#include "Kernel.h"
#include "Modules.h"
#include "SystemInfo.h"
#include "LocaleFormat.h"

#include "BuiltLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

TEST(SystemInfo, ReportsTheFixedWindows10Profile)
{
    OSVERSIONINFOEXW ex{};
    ex.dwOSVersionInfoSize = sizeof ex;
    // The extended structure starts with the same members as the plain one; the size field tells
    // the call which of the two it was given.
    ASSERT_TRUE(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&ex)));
    EXPECT_EQ(ex.dwMajorVersion, 10u);
    EXPECT_EQ(ex.dwMinorVersion, 0u);
    EXPECT_EQ(ex.dwBuildNumber, 19045u);
    EXPECT_EQ(ex.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(ex.wProductType, VER_NT_WORKSTATION);
    OSVERSIONINFOW bad{};
    // Matches the size of neither structure, so the call has to refuse it.
    bad.dwOSVersionInfoSize = 12;
    EXPECT_FALSE(GetVersionExW(&bad));
    // The low byte holds the major version and the high word the build number.
    EXPECT_EQ(GetVersion() & 0xFF, 10u);
    EXPECT_EQ(GetVersion() >> 16, 19045u);
}

TEST(SystemInfo, OptionalFunctionsAreFoundOnlyWhenImplemented)
{
    // Reached the way callers do: by module and name.
    HMODULE ntdll = LoadLibraryW(L"ntdll.dll");
    ASSERT_NE(ntdll, nullptr);
    using RtlGetVersionFn = NTSTATUS (*)(PRTL_OSVERSIONINFOW);
    auto rtl = reinterpret_cast<RtlGetVersionFn>(GetProcAddress(ntdll, "RtlGetVersion"));
    ASSERT_NE(rtl, nullptr);
    RTL_OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    EXPECT_EQ(rtl(&info), STATUS_SUCCESS);
    EXPECT_EQ(info.dwBuildNumber, 19045u);
    EXPECT_EQ(GetProcAddress(ntdll, "NtQuerySystemInformation"), nullptr);
    // Has to be read straight after the failed lookup, before another call can change the last
    // error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));

    auto version = reinterpret_cast<HRESULT (*)(DLLVERSIONINFO*)>(GetProcAddress(LoadLibraryW(L"COMCTL32.DLL"), "DllGetVersion"));
    ASSERT_NE(version, nullptr);
    DLLVERSIONINFO dll{sizeof(DLLVERSIONINFO), 0, 0, 0, 0};
    EXPECT_EQ(version(&dll), S_OK);
    // Major and minor are folded into one number: 6.1 gives 601 and passes, 5.82 gives 582 and
    // fails.
    EXPECT_GE(dll.dwMajorVersion * 100 + dll.dwMinorVersion, 601u);

    for (const wchar_t* absent : {L"UxTheme.dll", L"dwmapi.dll", L"C:\\Windows\\System32\\uiautomationcore.dll", L"VIZOStyleScenic3051.dll"}) {
        EXPECT_EQ(LoadLibraryW(absent), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    }
    // A later module registers what it implements.
    EXPECT_EQ(LoadLibraryW(L"msimg32.dll"), nullptr);
    // Registering is what makes the module loadable, so the failed load above has to come first.
    // The unary plus turns the lambda into a plain function pointer. The load that follows uses
    // lower case and no extension, so neither may matter to the lookup.
    PlatformRegisterProcOf(L"MSIMG32.dll", "AlphaBlend", +[](int x) { return x + 1; });
    HMODULE msimg = LoadLibraryW(L"msimg32");
    ASSERT_NE(msimg, nullptr);
    auto blend = reinterpret_cast<int (*)(int)>(GetProcAddress(msimg, "AlphaBlend"));
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(blend(1), 2);
    EXPECT_TRUE(FreeLibrary(msimg));
    HMODULE self = GetModuleHandleW(nullptr);
    // Windows callers traditionally treat handle values up to 32 as errors, so a module handle has
    // to be larger.
    EXPECT_GT(reinterpret_cast<ULONG_PTR>(self), 32u);
    EXPECT_EQ(GetModuleHandleW(nullptr), self);
}

std::wstring Info(LCID lcid, LCTYPE type)
{
    wchar_t buffer[128];
    // The count includes the terminator, and zero means failure.
    int n = GetLocaleInfoW(lcid, type, buffer, 128);
    return n > 0 ? std::wstring(buffer) : L"<fail>";
}

TEST(SystemInfo, LocaleFromTheEnvironment)
{
    PlatformSetUserLocaleName("C");
    // The C locale names no country, so US English is reported.
    EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);
    // Days count from Monday as 0, so a first day of 6 is Sunday. The month constants are
    // consecutive, so adding 11 to the first gives December.
    struct Case {
        LCTYPE type;
        const wchar_t* value;
    } english[] = {
        {LOCALE_SSHORTDATE, L"M/d/yyyy"}, {LOCALE_STIMEFORMAT, L"h:mm:ss tt"}, {LOCALE_SDATE, L"/"},
        {LOCALE_S1159, L"AM"},            {LOCALE_IFIRSTDAYOFWEEK, L"6"},      {LOCALE_SDAYNAME1, L"Monday"},
        {LOCALE_SABBREVMONTHNAME1 + 11, L"Dec"}, {LOCALE_SDECIMAL, L"."},      {LOCALE_SENGCOUNTRY, L"United States"},
        {LOCALE_SENGLANGUAGE | LOCALE_NOUSEROVERRIDE, L"English"}, {LOCALE_IFIRSTWEEKOFYEAR, L"0"},
    };
    for (const Case& c : english)
        EXPECT_EQ(Info(LOCALE_USER_DEFAULT, c.type), c.value) << c.type;
    EXPECT_EQ(Info(LOCALE_INVARIANT, LOCALE_STIMEFORMAT), L"HH:mm:ss");

    // Starts at 99 to show that the call really writes it. With LOCALE_RETURN_NUMBER the value
    // arrives as a binary DWORD, and the buffer size is still counted in wchar_t units.
    DWORD first = 99;
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK | LOCALE_RETURN_NUMBER,
                             reinterpret_cast<LPWSTR>(&first), sizeof first / sizeof(wchar_t)), 1);
    EXPECT_EQ(first, 6u);
    // Six letters of Monday plus the terminator.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDAYNAME1, nullptr, 0), 7); // the size needed
    wchar_t small[3];
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDAYNAME1, small, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, 0x7777, small, 3), 0);

    // The encoding and the @euro modifier do not affect the result, a bare language gets its
    // default country, and an unknown name falls back to US English.
    struct Name {
        const char* name;
        LCID lcid;
    } names[] = {{"zh_CN.UTF-8", 2052}, {"zh_TW", 1028}, {"zh_HK.UTF-8", 3076}, {"de_DE.UTF-8@euro", 0x0407},
                 {"de", 0x0407},        {"xx_YY", 0x0409}, {"POSIX", 0x0409}};
    for (const Name& n : names) {
        PlatformSetUserLocaleName(n.name);
        EXPECT_EQ(GetUserDefaultLCID(), n.lcid) << n.name;
    }
    PlatformSetUserLocaleName("de_DE.UTF-8");
    EXPECT_EQ(Info(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE), L"German");
    EXPECT_EQ(Info(LOCALE_USER_DEFAULT, LOCALE_SNAME), L"de-DE");
    // The rest comes from the C library's data when that locale is installed.
    if (locale_t probe = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0))) {
        // The handle served only to find out whether the locale is installed; the queries below do
        // not use it.
        freelocale(probe);
        EXPECT_EQ(Info(LOCALE_USER_DEFAULT, LOCALE_SDAYNAME1), L"Montag");
        EXPECT_EQ(Info(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK), L"0");
        EXPECT_EQ(Info(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL), L",");
    }
    PlatformSetUserLocaleName("");
}

// Everything the date-time control and its calendar read, from a locale the
// C library knows, while the process keeps its own locale.
TEST(SystemInfo, DateTimeTypesFromALibraryLocale)
{
    // Skips before any setting is changed, so nothing needs restoring.
    if (!BuildTestLocale("de_DE"))
        GTEST_SKIP() << "localedef cannot build de_DE here";
    // Copied because a later setlocale call may overwrite the returned text.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    PlatformSetUserLocaleName("de_DE.UTF-8");
    struct Case {
        LCTYPE type;
        const wchar_t* value;
    } german[] = {
        {LOCALE_SDATE, L"."},         {LOCALE_STIME, L":"},          {LOCALE_IDATE, L"1"},
        {LOCALE_ITIME, L"1"},         {LOCALE_S1159, L""},           {LOCALE_IFIRSTDAYOFWEEK, L"0"},
        {LOCALE_SMONTHNAME1 + 2, L"M\u00e4rz"}, {LOCALE_SABBREVMONTHNAME1 + 2, L"M\u00e4r"},
        {LOCALE_SABBREVDAYNAME1, L"Mo"}, {LOCALE_SLONGDATE, L"dddd, d. MMMM yyyy"},
        {LOCALE_SENGLANGUAGE, L"German"}, {LOCALE_SENGCOUNTRY, L"Germany"},
        {LOCALE_IFIRSTWEEKOFYEAR, L"2"}, // first four-day week
    };
    for (const Case& c : german)
        EXPECT_EQ(Info(LOCALE_USER_DEFAULT, c.type), c.value) << c.type;
    // wDayOfWeek stays 0, which would be Sunday, yet the expected text says Dienstag: the weekday
    // has to be worked out from the date, and 5 March 2024 was a Tuesday.
    SYSTEMTIME st{};
    st.wYear = 2024;
    st.wMonth = 3;
    st.wDay = 5;
    wchar_t buffer[64];
    ASSERT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &st, nullptr, buffer, 64), 0);
    EXPECT_EQ(std::wstring(buffer), L"Dienstag, 5. M\u00e4rz 2024");
    // The German texts have to be obtained without switching the C library locale of the process,
    // on which other code such as number formatting depends.
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), before);
    PlatformSetUserLocaleName("");
}

} // namespace
