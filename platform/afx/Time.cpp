/*
 * Turns second counts since 1970 into calendar fields, text and archive values, and back. Calendar
 * input passes a range check and then mktime, while a FILETIME is only rescaled from its 1601
 * base. Output goes through localtime_r or gmtime_r into a struct tm that the caller holds, and
 * the getters, the SYSTEMTIME conversion and the shared date formatter take their fields from
 * there. A moment that cannot be broken down gives FALSE, -1 or an exception, depending on the
 * method. Spans need no calendar and format themselves.
 */
#include "Time.h"

#include "Archive.h"
#include "Exception.h"
#include "OleDateTime.h"
#include "SystemTime.h"

namespace {

// struct tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. Weekday and
// day of year stay zero-based.
afx_detail::DateFields FieldsFromTm(const struct tm& t)
{
    afx_detail::DateFields f{};
    f.year = t.tm_year + 1900;
    f.month = t.tm_mon + 1;
    f.day = t.tm_mday;
    f.hour = t.tm_hour;
    f.minute = t.tm_min;
    f.second = t.tm_sec;
    f.dayOfWeek = t.tm_wday;
    f.dayOfYear = t.tm_yday;
    return f;
}

std::time_t FromLocalFields(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    // Checked before mktime, which would otherwise normalise: hour 25 would roll into the next
    // day. Day 31 passes for every month, so 31 April still comes out as 1 May.
    if (nYear < 1900 || nYear > 3000 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 ||
        nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59)
        AfxThrowInvalidArgException();
    struct tm t {};
    t.tm_year = nYear - 1900;
    t.tm_mon = nMonth - 1;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMin;
    t.tm_sec = nSec;
    t.tm_isdst = nDST < 0 ? -1 : (nDST > 0 ? 1 : 0);
    const std::time_t result = std::mktime(&t);
    // -1 is mktime's error value but also the true count one second before the epoch, a moment
    // that local clocks place in 1969 or 1970. Those years therefore let it through.
    if (result == static_cast<std::time_t>(-1) && !(nYear == 1969 || nYear == 1970))
        AfxThrowInvalidArgException();
    return result;
}

// The zone's abbreviation at that moment, for %z/%Z.
CString ZoneName(const struct tm& t)
{
    return t.tm_zone != nullptr ? CString(CStringA(t.tm_zone)) : CString();
}

} // namespace

CString CTimeSpan::Format(LPCTSTR pFormat) const
{
    CString out;
    if (pFormat == nullptr)
        return out;
    for (const wchar_t* p = pFormat; *p; ++p) {
        if (*p != L'%') {
            out += *p;
            continue;
        }
        // Steps onto the code letter. A percent sign that ends the format must return at once, or
        // the loop would step past the terminator. An unknown letter is dropped together with its
        // percent sign. 93784 seconds with "%D %H:%M" gives "1 02:03".
        ++p;
        switch (*p) {
        case L'D': out.AppendFormat(L"%I64d", static_cast<long long>(GetDays())); break;
        case L'H': out.AppendFormat(L"%02d", GetHours()); break;
        case L'M': out.AppendFormat(L"%02d", GetMinutes()); break;
        case L'S': out.AppendFormat(L"%02d", GetSeconds()); break;
        case L'%': out += L'%'; break;
        case 0: return out;
        default: break;
        }
    }
    return out;
}

CTime CTime::GetCurrentTime()
{
    // The platform's wall clock, so a pinned clock pins this too.
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // Ticks of 100 ns divided by 10^7 are seconds since 1601, and 11644473600 seconds lie between
    // 1601 and 1970. The cast to a signed type comes before the subtraction, so that earlier
    // moments turn negative instead of wrapping.
    return CTime(static_cast<std::time_t>(PlatformFileTimeToUInt64(now) / 10000000ull) - 11644473600LL);
}

BOOL CTime::IsValidFILETIME(const FILETIME& ft)
{
    SYSTEMTIME st;
    return FileTimeToSystemTime(&ft, &st);
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
    : m_time(FromLocalFields(nYear, nMonth, nDay, nHour, nMin, nSec, nDST))
{
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : m_time(FromLocalFields(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST))
{
}

// The daylight saving argument is ignored, because the ticks are already UTC.
CTime::CTime(const FILETIME& ft, int)
{
    // FILETIME counts 100 ns from 1601 in UTC.
    const ULONGLONG ticks = PlatformFileTimeToUInt64(ft);
    m_time = static_cast<std::time_t>(ticks / 10000000ull) - 11644473600LL;
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    if (ptm == nullptr)
        AfxThrowInvalidArgException();
    return localtime_r(&m_time, ptm);
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    if (ptm == nullptr)
        AfxThrowInvalidArgException();
    return gmtime_r(&m_time, ptm);
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm t {};
    if (GetLocalTm(&t) == nullptr)
        return FALSE;
    // Filled only after the conversion worked, so st is untouched when FALSE is returned.
    st.wYear = static_cast<WORD>(t.tm_year + 1900);
    st.wMonth = static_cast<WORD>(t.tm_mon + 1);
    st.wDay = static_cast<WORD>(t.tm_mday);
    st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
    st.wHour = static_cast<WORD>(t.tm_hour);
    st.wMinute = static_cast<WORD>(t.tm_min);
    st.wSecond = static_cast<WORD>(t.tm_sec);
    st.wMilliseconds = 0;
    return TRUE;
}

#define LUMBR_TIME_FIELD(name, expr) \
    int CTime::name() const \
    { \
        struct tm t {}; \
        return GetLocalTm(&t) != nullptr ? (expr) : -1; \
    }
LUMBR_TIME_FIELD(GetYear, t.tm_year + 1900)
LUMBR_TIME_FIELD(GetMonth, t.tm_mon + 1)
LUMBR_TIME_FIELD(GetDay, t.tm_mday)
LUMBR_TIME_FIELD(GetHour, t.tm_hour)
LUMBR_TIME_FIELD(GetMinute, t.tm_min)
LUMBR_TIME_FIELD(GetSecond, t.tm_sec)
LUMBR_TIME_FIELD(GetDayOfWeek, t.tm_wday + 1)
#undef LUMBR_TIME_FIELD

CString CTime::Format(LPCTSTR pFormat) const
{
    struct tm t {};
    if (GetLocalTm(&t) == nullptr)
        AfxThrowInvalidArgException();
    return afx_detail::FormatFields(pFormat, FieldsFromTm(t), ZoneName(t));
}

CString CTime::FormatGmt(LPCTSTR pFormat) const
{
    struct tm t {};
    if (GetGmtTm(&t) == nullptr)
        AfxThrowInvalidArgException();
    return afx_detail::FormatFields(pFormat, FieldsFromTm(t), L"UTC");
}

CArchive& operator<<(CArchive& ar, CTime time)
{
    // The cast fixes the stored width at 8 bytes, whatever std::time_t is.
    return ar << static_cast<long long>(time.GetTime());
}

CArchive& operator>>(CArchive& ar, CTime& rtime)
{
    long long t;
    ar >> t;
    rtime = CTime(static_cast<std::time_t>(t));
    return ar;
}

CArchive& operator<<(CArchive& ar, CTimeSpan span)
{
    return ar << static_cast<long long>(span.GetTimeSpan());
}

CArchive& operator>>(CArchive& ar, CTimeSpan& rspan)
{
    long long t;
    ar >> t;
    rspan = CTimeSpan(static_cast<std::time_t>(t));
    return ar;
}
