// The emulated system's identity: its version (one fixed profile, Windows 10
// 10.0.19045) and the user's locale, read from the environment
// (LC_ALL, LC_TIME, LANG) without touching the process locale.
#pragma once

#include "WinTypes.h"

#include <locale.h>

struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
};
struct OSVERSIONINFOEXW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
    WORD wServicePackMajor;
    WORD wServicePackMinor;
    WORD wSuiteMask;
    BYTE wProductType;
    BYTE wReserved;
};
using LPOSVERSIONINFOW = OSVERSIONINFOW*;
using POSVERSIONINFOW = OSVERSIONINFOW*;
using RTL_OSVERSIONINFOW = OSVERSIONINFOW;
using PRTL_OSVERSIONINFOW = OSVERSIONINFOW*;
using OSVERSIONINFO = OSVERSIONINFOW;
using OSVERSIONINFOEX = OSVERSIONINFOEXW;
using NTSTATUS = LONG;

#define VER_PLATFORM_WIN32_NT 2u
#define VER_NT_WORKSTATION 1u
#define STATUS_SUCCESS (static_cast<NTSTATUS>(0))
#define STATUS_INVALID_PARAMETER (static_cast<NTSTATUS>(0xC000000DL))

#define PLATFORM_VERSION_MAJOR 10u
#define PLATFORM_VERSION_MINOR 0u
#define PLATFORM_VERSION_BUILD 19045u

// The size field must be that of OSVERSIONINFOW or OSVERSIONINFOEXW.
BOOL GetVersionExW(LPOSVERSIONINFOW info);
NTSTATUS RtlGetVersion(PRTL_OSVERSIONINFOW info);
// Low byte major, next byte minor, high word build.
DWORD GetVersion();
// The reported version (10.0.19045 by default); tests that cover the
// branches of older systems set it and put the default back.
void PlatformSetWindowsVersion(DWORD major, DWORD minor, DWORD build);
void PlatformGetWindowsVersion(DWORD& major, DWORD& minor, DWORD& build);

// ---- Locale ----
#define LOCALE_NOUSEROVERRIDE 0x80000000u
#define LOCALE_USE_CP_ACP 0x40000000u
#define LOCALE_RETURN_NUMBER 0x20000000u
#define LOCALE_ILANGUAGE 0x00000001u
#define LOCALE_SLANGUAGE 0x00000002u
#define LOCALE_SENGLANGUAGE 0x00001001u
#define LOCALE_SENGLISHLANGUAGENAME 0x00001001u
#define LOCALE_SABBREVLANGNAME 0x00000003u
#define LOCALE_SNATIVELANGNAME 0x00000004u
#define LOCALE_ICOUNTRY 0x00000005u
#define LOCALE_SCOUNTRY 0x00000006u
#define LOCALE_SENGCOUNTRY 0x00001002u
#define LOCALE_SENGLISHCOUNTRYNAME 0x00001002u
#define LOCALE_SABBREVCTRYNAME 0x00000007u
#define LOCALE_IDEFAULTCODEPAGE 0x0000000Bu
#define LOCALE_IDEFAULTANSICODEPAGE 0x00001004u
#define LOCALE_SLIST 0x0000000Cu
#define LOCALE_IMEASURE 0x0000000Du
#define LOCALE_SDECIMAL 0x0000000Eu
#define LOCALE_STHOUSAND 0x0000000Fu
#define LOCALE_SGROUPING 0x00000010u
#define LOCALE_IDIGITS 0x00000011u
#define LOCALE_ILZERO 0x00000012u
#define LOCALE_INEGNUMBER 0x00001010u
#define LOCALE_SCURRENCY 0x00000014u
#define LOCALE_SDATE 0x0000001Du
#define LOCALE_STIME 0x0000001Eu
#define LOCALE_SSHORTDATE 0x0000001Fu
#define LOCALE_SLONGDATE 0x00000020u
#define LOCALE_STIMEFORMAT 0x00001003u
#define LOCALE_SSHORTTIME 0x00000079u
#define LOCALE_SYEARMONTH 0x00001006u
#define LOCALE_IDATE 0x00000021u
#define LOCALE_ILDATE 0x00000022u
#define LOCALE_ITIME 0x00000023u
#define LOCALE_ITIMEMARKPOSN 0x00001005u
#define LOCALE_ICENTURY 0x00000024u
#define LOCALE_ITLZERO 0x00000025u
#define LOCALE_IDAYLZERO 0x00000026u
#define LOCALE_IMONLZERO 0x00000027u
#define LOCALE_S1159 0x00000028u
#define LOCALE_S2359 0x00000029u
#define LOCALE_ICALENDARTYPE 0x00001009u
#define LOCALE_IFIRSTDAYOFWEEK 0x0000100Cu
#define LOCALE_IFIRSTWEEKOFYEAR 0x0000100Du
#define LOCALE_SDAYNAME1 0x0000002Au
#define LOCALE_SDAYNAME7 0x00000030u
#define LOCALE_SABBREVDAYNAME1 0x00000031u
#define LOCALE_SABBREVDAYNAME7 0x00000037u
#define LOCALE_SMONTHNAME1 0x00000038u
#define LOCALE_SMONTHNAME12 0x00000043u
#define LOCALE_SABBREVMONTHNAME1 0x00000044u
#define LOCALE_SABBREVMONTHNAME12 0x0000004Fu
#define LOCALE_SPOSITIVESIGN 0x00000050u
#define LOCALE_SNEGATIVESIGN 0x00000051u
#define LOCALE_SISO639LANGNAME 0x00000059u
#define LOCALE_SISO3166CTRYNAME 0x0000005Au
#define LOCALE_SNAME 0x0000005Cu
#define ERROR_INVALID_FLAGS 1004L

// The user's locale from the environment (LC_ALL, then LC_TIME, then LANG),
// mapped to its locale identifier; "C", "POSIX" and unknown names give
// English (United States), 0x0409.
LCID GetUserDefaultLCID();
LCID GetSystemDefaultLCID();
LANGID GetUserDefaultLangID();
LANGID GetSystemDefaultLangID();
LANGID GetUserDefaultUILanguage();
LCID GetThreadLocale();

// English (United States), the invariant locale and the C locale answer the
// system's documented en-US values; other locales take their names and
// separators from the C library's data for that locale. With
// LOCALE_RETURN_NUMBER the number is written as a DWORD into the buffer
// (whose size then counts 2 characters). Returns the characters written
// including the terminator, or the size needed when dataLength is 0.
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int dataLength);

// Sets the answer of the locale calls for tests, as a locale name
// ("de_DE.UTF-8"); empty restores reading the environment.
void PlatformSetUserLocaleName(const char* name);

// The C library's collation for the user's locale (the override above, else
// LC_ALL, LC_COLLATE, LANG), made once per name and kept for the process;
// null for "C", "POSIX" and locales that are not installed, which compare by
// code point. A locale object: the process locale is never changed.
locale_t PlatformUserCollationLocale();
