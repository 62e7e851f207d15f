/*
 * Converts between calendar fields and a DATE, a double that counts days from 1899-12-30 with the
 * time of day in its fraction, and builds arithmetic, parsing and formatting on that. The parser
 * and the field-based constructors end in SetDateTime, which validates and calls DaysFromCivil;
 * reading goes back through FieldsFromDate and FieldsFromDays. Because a negative DATE carries its
 * fraction away from zero, arithmetic and comparison first move to a linear scale. Seconds are
 * rounded to whole numbers there, which absorbs binary error in the fraction. A status travels
 * beside the number, and field access, formatting and arithmetic consult it first.
 */
#include "OleDateTime.h"

#include "Archive.h"
#include "LocaleFormat.h"
#include "SystemTime.h"

#include <cmath>

namespace {

constexpr double kMinDate = -657434.0;        // 1 January 100
constexpr double kMaxDate = 2958465.99999999; // 31 December 9999, 23:59:59
constexpr double kMaxSpan = 3615897.0;        // days
constexpr long long kSecondsPerDay = 86400;

const wchar_t* const kDayNames[] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"};
const wchar_t* const kMonthNames[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                      L"July",    L"August",   L"September", L"October", L"November", L"December"};

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// The DATE on a linear day scale (negative dates count their fraction
// forwards from the day's start).
double ToLinear(DATE dt)
{
    if (dt >= 0)
        return dt;
    // DATE -1.25 is day -1 at 06:00: trunc gives -1, the fraction 0.25 is added, and the linear
    // value is -0.75. Between -1 and 0 the day is zero, so -0.25 and 0.25 name the same moment.
    const double day = std::trunc(dt);
    return day + (day - dt);
}

DATE FromLinear(double linear)
{
    if (linear >= 0)
        return linear;
    // floor, not trunc, finds the start of the day: -0.75 gives day -1 and fraction 0.25, which
    // returns to -1.25.
    const double day = std::floor(linear);
    const double fraction = linear - day;
    return fraction == 0 ? day : day - fraction;
}

long long LinearSeconds(DATE dt)
{
    // Rounds to the nearest second, because most seconds have no exact binary fraction of a day
    // and truncation could show the second before.
    return std::llround(ToLinear(dt) * kSecondsPerDay);
}

bool DateInRange(DATE dt)
{
    // 1 January 100 00:00 is kMinDate; its last second is near kMinDate - 1.
    return std::isfinite(dt) && dt > kMinDate - 1 && dt < kMaxDate + 1e-5;
}

bool FieldsFromDate(DATE dt, afx_detail::DateFields& f)
{
    if (!DateInRange(dt))
        return false;
    const long long total = LinearSeconds(dt);
    long long days = total / kSecondsPerDay;
    long long secs = total % kSecondsPerDay;
    // Division truncates towards zero, so times before day 0 leave a negative remainder. Linear
    // -0.75 is -64800 seconds, giving day 0 and -64800, corrected to day -1 and 21600, which is
    // 06:00.
    if (secs < 0) {
        secs += kSecondsPerDay;
        --days;
    }
    f = afx_detail::FieldsFromDays(days, secs);
    // Rounding can carry the end of year 9999 into year 10000 although DateInRange accepted the
    // value: 2958465.999999 rounds up to a full day. Hence the second check on the year.
    return f.year >= 100 && f.year <= 9999;
}

// Stops after nMaxDigits and leaves further digits for the caller, whose separator test then
// fails: "12345" with a limit of 4 gives 1234 and leaves p on the 5. value is written even when no
// digit was found, so the return value must be checked. The digit limit also keeps v from
// overflowing.
template <typename T>
bool ReadInt(const wchar_t*& p, int nMaxDigits, T& value)
{
    int n = 0;
    long long v = 0;
    while (*p >= L'0' && *p <= L'9' && n < nMaxDigits) {
        v = v * 10 + (*p - L'0');
        ++p;
        ++n;
    }
    value = static_cast<T>(v);
    return n > 0;
}

void SkipSpaces(const wchar_t*& p)
{
    while (*p == L' ' || *p == L'\t')
        ++p;
}

// Moves p only on a full match, so after a failed attempt the caller can try another word at the
// same place.
bool MatchNoCase(const wchar_t*& p, const wchar_t* word)
{
    const wchar_t* q = p;
    for (; *word; ++word, ++q)
        if (afx_detail::FoldLower(*q) != afx_detail::FoldLower(*word))
            return false;
    p = q;
    return true;
}

// "h:mm[:ss][ AM|PM]" at p; moves p past it.
bool ParseTime(const wchar_t*& p, int& h, int& mi, int& s)
{
    // Seconds are optional, so they start at zero. Ranges are not checked here unless AM or PM
    // follows; "25:00" passes and SetDateTime turns it down.
    s = 0;
    if (!ReadInt(p, 2, h) || *p != L':')
        return false;
    ++p;
    if (!ReadInt(p, 2, mi))
        return false;
    if (*p == L':') {
        ++p;
        if (!ReadInt(p, 2, s))
            return false;
        if (*p == L'.') {  // fractions of a second are dropped
            ++p;
            int ignored;
            if (!ReadInt(p, 9, ignored))
                return false;
        }
    }
    // A separate pointer looks past the spaces, so p moves only if a marker is really there.
    const wchar_t* q = p;
    SkipSpaces(q);
    if (MatchNoCase(q, L"AM") || MatchNoCase(q, L"PM")) {
        // After a match q stands just behind the two letters, so q[-2] is the A or the P.
        const bool pm = afx_detail::FoldLower(q[-2]) == L'p';
        if (h < 1 || h > 12)
            return false;
        // The remainder maps 12 to 0 before the afternoon offset: 12 AM gives 0, 12 PM gives 12
        // and 3 PM gives 15.
        h = (h % 12) + (pm ? 12 : 0);
        p = q;
    }
    return true;
}

} // namespace

namespace afx_detail {

// Expects a valid month and day; SetDateTime checks them first. The year is taken to start in
// March, so the leap day falls at its end and January and February belong to the year before. For
// 1899-12-30: era 4, yoe 299, mp 9, doy 304 and doe 109511, which add up to day 0.
long long DaysFromCivil(int year, int month, int day)
{
    // Days since 1970-01-01 (H. Hinnant's civil calendar algorithm), moved
    // to the 1899-12-30 epoch.
    const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    // Shifting by 399 makes the division round down for negative years, which keeps yoe within 0
    // to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (month + 9) % 12;
    // (153 * mp + 2) / 5 is the number of days before the month, counted from March: 0 for March,
    // 31 for April, 61 for May.
    const long long doy = (153 * mp + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25569;
}

// Inverse of DaysFromCivil. secondsOfDay must lie within 0 to 86399, as the hour is a plain
// division with no carry into the day.
DateFields FieldsFromDays(long long days, long long secondsOfDay)
{
    DateFields f{};
    const long long z = days - 25569 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives the year within the
    // era. For day 0, doe is 109511 and (109511 - 75 + 2 - 0) / 365 is 299.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Turns the month formula round: doy 304 gives 1522 / 153 = 9, which is December, and the day
    // is 304 - 275 + 1 = 30.
    const long long mp = (5 * doy + 2) / 153;
    f.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    f.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    f.year = static_cast<int>(yoe + era * 400 + (f.month <= 2 ? 1 : 0));
    f.hour = static_cast<int>(secondsOfDay / 3600);
    f.minute = static_cast<int>(secondsOfDay / 60 % 60);
    f.second = static_cast<int>(secondsOfDay % 60);
    // 1899-12-30 was a Saturday.
    f.dayOfWeek = static_cast<int>(((days % 7) + 7 + 6) % 7);
    // Counted from zero, so 1 January is 0; users that show it add 1.
    f.dayOfYear = static_cast<int>(days - DaysFromCivil(f.year, 1, 1));
    return f;
}

CString FormatFields(LPCTSTR lpszFormat, const DateFields& f, LPCTSTR lpszZone)
{
    CString out;
    if (lpszFormat == nullptr)
        return out;
    const auto two = [&](int v, bool trim) {
        CString s;
        s.Format(trim ? L"%d" : L"%02d", v);
        out += s;
    };
    const auto week = [&](int firstDay) {
        // Weeks start on firstDay (0 Sunday, 1 Monday); days before the
        // first such day are week 0.
        const int wd = (f.dayOfWeek - firstDay + 7) % 7;
        // If 1 January is a Wednesday and weeks start on Sunday, wd is 3 and (0 + 7 - 3) / 7 is
        // week 0. Sunday the 5th has dayOfYear 4 and wd 0, so 11 / 7 is week 1.
        return (f.dayOfYear + 7 - wd) / 7;
    };
    for (const wchar_t* p = lpszFormat; *p; ++p) {
        if (*p != L'%') {
            out += *p;
            continue;
        }
        ++p;
        bool trim = false;
        // The # flag drops leading zeros from numbers and selects the long form of %c and %x.
        if (*p == L'#') {
            trim = true;
            ++p;
        }
        // Midnight and noon both show as 12.
        const int hour12 = f.hour % 12 == 0 ? 12 : f.hour % 12;
        switch (*p) {
        case L'a': out += CString(kDayNames[f.dayOfWeek]).Left(3); break;
        case L'A': out += kDayNames[f.dayOfWeek]; break;
        case L'b':
        case L'h': out += CString(kMonthNames[f.month - 1]).Left(3); break;
        case L'B': out += kMonthNames[f.month - 1]; break;
        // The nested formats contain no composite code, so the recursion goes one level deep.
        case L'c':
            if (trim)
                out += FormatFields(L"%A, %B %#d, %Y %H:%M:%S", f, lpszZone);
            else
                out += FormatFields(L"%m/%d/%y %H:%M:%S", f, lpszZone);
            break;
        case L'd': two(f.day, trim); break;
        case L'H': two(f.hour, trim); break;
        case L'I': two(hour12, trim); break;
        case L'j': {
            CString s;
            s.Format(trim ? L"%d" : L"%03d", f.dayOfYear + 1);
            out += s;
            break;
        }
        case L'm': two(f.month, trim); break;
        case L'M': two(f.minute, trim); break;
        case L'p': out += f.hour < 12 ? L"AM" : L"PM"; break;
        case L'S': two(f.second, trim); break;
        case L'U': two(week(0), trim); break;
        case L'w': out.AppendFormat(L"%d", f.dayOfWeek); break;
        case L'W': two(week(1), trim); break;
        case L'x':
            out += trim ? FormatFields(L"%A, %B %#d, %Y", f, lpszZone) : FormatFields(L"%m/%d/%y", f, lpszZone);
            break;
        case L'X': out += FormatFields(L"%H:%M:%S", f, lpszZone); break;
        case L'y': two(f.year % 100, trim); break;
        case L'Y': out.AppendFormat(L"%d", f.year); break;
        case L'z':
        case L'Z':
            if (lpszZone != nullptr)
                out += lpszZone;
            break;
        case L'%': out += L'%'; break;
        // The format ended right after the percent sign. Returning here matters, because the
        // loop's increment would step past the terminator.
        case 0: return out;
        default: break;  // an unknown code prints nothing
        }
    }
    return out;
}

} // namespace afx_detail

// ---- COleDateTime ----

COleDateTime COleDateTime::GetCurrentTime()
{
    // The platform's wall clock, so a pinned clock pins this too.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return COleDateTime(now);
}

COleDateTime::COleDateTime(std::time_t timeSrc) : m_dt(0), m_status(valid)
{
    struct tm tmLocal {};
    if (localtime_r(&timeSrc, &tmLocal) == nullptr) {
        m_status = invalid;
        return;
    }
    // struct tm counts years from 1900 and months from 0, while SetDateTime takes calendar
    // numbers.
    SetDateTime(tmLocal.tm_year + 1900, tmLocal.tm_mon + 1, tmLocal.tm_mday, tmLocal.tm_hour, tmLocal.tm_min,
                tmLocal.tm_sec);
}

COleDateTime::COleDateTime(const SYSTEMTIME& st) : m_dt(0), m_status(valid)
{
    // Milliseconds are dropped, since SetDateTime stores whole seconds.
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

COleDateTime::COleDateTime(const FILETIME& ft) : m_dt(0), m_status(valid)
{
    // A FILETIME is UTC; the automation date is local time.
    FILETIME local;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&ft, &local) || !FileTimeToSystemTime(&local, &st)) {
        m_status = invalid;
        return;
    }
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) : m_dt(0), m_status(valid)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(WORD wDosDate, WORD wDosTime) : m_dt(0), m_status(valid)
{
    // The date packs 7 bits of year since 1980, 4 of month and 5 of day; the time packs 5 bits of
    // hour, 6 of minute and 5 of two-second units. 0x5821 gives 44, 1 and 1, which is 2024-01-01.
    // A zero month or day ends up invalid.
    SetDateTime(1980 + (wDosDate >> 9), (wDosDate >> 5) & 0xF, wDosDate & 0x1F, wDosTime >> 11, (wDosTime >> 5) & 0x3F,
                (wDosTime & 0x1F) * 2);
}

bool COleDateTime::IsValid() const
{
    // The number is tested as well as the status, since a value loaded from an archive can be
    // marked valid and still be out of range.
    return m_status == valid && DateInRange(m_dt);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    // The month test must come before DaysInMonth, which uses the month as a table index.
    // Impossible dates such as 31 April are refused, not rolled into the next month.
    if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > DaysInMonth(nYear, nMonth) ||
        nHour < 0 || nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    const long long days = afx_detail::DaysFromCivil(nYear, nMonth, nDay);
    const double fraction = static_cast<double>(nHour * 3600 + nMin * 60 + nSec) / kSecondsPerDay;
    // Before day 0 the fraction is subtracted: 1899-12-28 18:00 is day -2 with fraction 0.75,
    // stored as -2.75.
    m_dt = days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
    m_status = valid;
    return 0;
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    // On failure st is left untouched, so callers must look at the result before they use it.
    afx_detail::DateFields f;
    if (m_status != valid || !FieldsFromDate(m_dt, f))
        return FALSE;
    st.wYear = static_cast<WORD>(f.year);
    st.wMonth = static_cast<WORD>(f.month);
    st.wDay = static_cast<WORD>(f.day);
    st.wDayOfWeek = static_cast<WORD>(f.dayOfWeek);
    st.wHour = static_cast<WORD>(f.hour);
    st.wMinute = static_cast<WORD>(f.minute);
    st.wSecond = static_cast<WORD>(f.second);
    st.wMilliseconds = 0;
    return TRUE;
}

// Each getter converts the stored number afresh and gives AFX_OLE_DATETIME_ERROR for a value that
// is not valid or out of range. Weekday and day of year are shifted to start at 1, so Sunday is 1.
#define LUMBR_DATE_FIELD(name, expr) \
    int COleDateTime::name() const \
    { \
        afx_detail::DateFields f; \
        if (m_status != valid || !FieldsFromDate(m_dt, f)) \
            return AFX_OLE_DATETIME_ERROR; \
        return expr; \
    }
LUMBR_DATE_FIELD(GetYear, f.year)
LUMBR_DATE_FIELD(GetMonth, f.month)
LUMBR_DATE_FIELD(GetDay, f.day)
LUMBR_DATE_FIELD(GetHour, f.hour)
LUMBR_DATE_FIELD(GetMinute, f.minute)
LUMBR_DATE_FIELD(GetSecond, f.second)
LUMBR_DATE_FIELD(GetDayOfWeek, f.dayOfWeek + 1)
LUMBR_DATE_FIELD(GetDayOfYear, f.dayOfYear + 1)
#undef LUMBR_DATE_FIELD

BOOL COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID)
{
    const auto fail = [this] {
        m_dt = 0;
        m_status = invalid;
        return FALSE;
    };
    if (lpszDate == nullptr)
        return fail();
    const wchar_t* p = lpszDate;
    SkipSpaces(p);
    // Starts from day 0 at midnight, so a text with only a time gives a bare fraction: "06:00"
    // becomes 0.25.
    int y = 1899, mo = 12, d = 30, h = 0, mi = 0, s = 0;
    bool bDate = false;
    const wchar_t* q = p;
    int a, b, c;
    // Exactly four digits are required, which separates "2024/01/05" from "12/05/2024"; the latter
    // stops after two digits and is read again as month first.
    if (ReadInt(q, 4, a) && (*q == L'-' || *q == L'/') && q - p == 4) {
        // Year first: YYYY-MM-DD or YYYY/MM/DD.
        const wchar_t sep = *q++;
        // The second separator has to equal the first, so "2024-01/05" fails.
        if (!ReadInt(q, 2, b) || *q++ != sep || !ReadInt(q, 2, c))
            return fail();
        y = a;
        mo = b;
        d = c;
        bDate = true;
    } else if (q = p, ReadInt(q, 2, a) && *q == L'/') {
        // Month first: M/D/YYYY.
        ++q;
        // The year is taken literally: "1/2/24" means year 24, which SetDateTime refuses.
        if (!ReadInt(q, 2, b) || *q++ != L'/' || !ReadInt(q, 4, c))
            return fail();
        mo = a;
        d = b;
        y = c;
        bDate = true;
    } else {
        // Neither date form matched, so the text is read from its start as a time, as in "12:30".
        q = p;
    }
    p = q;
    bool bTime = false;
    if (bDate) {
        if (*p == L'T' || *p == L' ' || *p == L'\t') {
            ++p;
            SkipSpaces(p);
        }
    }
    if (*p != 0) {
        if (!ParseTime(p, h, mi, s))
            return fail();
        bTime = true;
    }
    SkipSpaces(p);
    // Trailing text makes the whole parse fail, and so does a blank string, which holds neither a
    // date nor a time.
    if (*p != 0 || (!bDate && !bTime))
        return fail();
    // The flags act only after the whole text has parsed, so an unwanted part must still be well
    // formed, though its values are replaced before SetDateTime checks ranges.
    if (dwFlags & VAR_DATEVALUEONLY)
        h = mi = s = 0;
    if (dwFlags & VAR_TIMEVALUEONLY) {
        y = 1899;
        mo = 12;
        d = 30;
    }
    return SetDateTime(y, mo, d, h, mi, s) == 0 ? TRUE : FALSE;
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    // Values from 0x100 up are string resource ids that name a format; smaller ones are flag bits.
    if (dwFlags >= 0x100) {
        CString strFormat;
        if (!strFormat.LoadString(dwFlags))
            return CString();
        return Format(strFormat.GetString());
    }
    // A null date prints as nothing, while an invalid one prints a message.
    if (m_status == null)
        return CString();
    afx_detail::DateFields f;
    if (m_status != valid || !FieldsFromDate(m_dt, f))
        return CString(L"Invalid DateTime");
    const bool bZeroDate = f.year == 1899 && f.month == 12 && f.day == 30;
    const bool bZeroTime = f.hour == 0 && f.minute == 0 && f.second == 0;
    // Without flags, parts that carry no information are left out: day 0 at 14:30 shows only the
    // time, another day at midnight only the date. Day 0 at midnight still shows its date, so the
    // text is not empty.
    bool bShowDate = !(dwFlags & VAR_TIMEVALUEONLY) && (!bZeroDate || bZeroTime || (dwFlags & VAR_DATEVALUEONLY));
    bool bShowTime = !(dwFlags & VAR_DATEVALUEONLY) && (!bZeroTime || (dwFlags & VAR_TIMEVALUEONLY));
    // Reached when both value-only flags are set, as they cancel each other.
    if (!bShowDate && !bShowTime)
        bShowDate = true;
    // The locale's short date and time formats; years the locale calls
    // cannot write (before 1601) keep the US English form.
    if (lcid == 0)
        lcid = LOCALE_USER_DEFAULT;
    SYSTEMTIME st{};
    // The result can be ignored, because FieldsFromDate has just succeeded on the same number.
    GetAsSystemTime(st);
    wchar_t buf[128];
    CString text;
    if (bShowDate) {
        if (f.year >= 1601 && GetDateFormatW(lcid, DATE_SHORTDATE, &st, nullptr, buf, 128) > 0)
            text = buf;
        else
            text.Format(L"%d/%d/%d", f.month, f.day, f.year);
    }
    if (bShowTime) {
        if (bShowDate)
            text += L' ';
        if (GetTimeFormatW(lcid, 0, &st, nullptr, buf, 128) > 0) {
            text += buf;
        } else {
            const int hour12 = f.hour % 12 == 0 ? 12 : f.hour % 12;
            text.AppendFormat(L"%d:%02d:%02d %s", hour12, f.minute, f.second, f.hour < 12 ? L"AM" : L"PM");
        }
    }
    return text;
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const
{
    if (m_status == null)
        return CString();
    afx_detail::DateFields f;
    if (m_status != valid || !FieldsFromDate(m_dt, f))
        return CString(L"Invalid DateTime");
    return afx_detail::FormatFields(lpszFormat, f, nullptr);
}

bool COleDateTime::operator==(const COleDateTime& date) const
{
    if (m_status != date.m_status)
        return false;
    // Two invalid or two null dates are equal, whatever their numbers hold.
    if (m_status != valid)
        return true;
    // Comparing whole seconds keeps dates equal that differ only by rounding left over from
    // arithmetic.
    return LinearSeconds(m_dt) == LinearSeconds(date.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& date) const
{
    // Compares the numbers at the same one-second grain as operator==; the status plays no part in
    // the order.
    return LinearSeconds(m_dt) < LinearSeconds(date.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& dateSpan) const
{
    COleDateTime result;
    // Null is tested first, so null combined with invalid gives null.
    if (m_status == null || dateSpan.m_status == COleDateTimeSpan::null) {
        result.m_status = null;
        return result;
    }
    if (m_status != valid || dateSpan.m_status != COleDateTimeSpan::valid) {
        result.m_status = invalid;
        return result;
    }
    // The sum has to be made on the linear scale to cross day 0 correctly. -1.25 plus 1.5 days is
    // -0.75 + 1.5 = 0.75, day 0 at 18:00; adding to the raw DATE would give 0.25, or 06:00.
    result.m_dt = FromLinear(ToLinear(m_dt) + dateSpan.m_span);
    if (!DateInRange(result.m_dt))
        result.m_status = invalid;
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& dateSpan) const
{
    // Negating the span keeps its status, so the status and range rules of operator+ apply here
    // too.
    return *this + (-dateSpan);
}

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& dateSpan)
{
    return *this = *this + dateSpan;
}

COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& dateSpan)
{
    return *this = *this - dateSpan;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    COleDateTimeSpan span;
    if (m_status == null || date.m_status == null) {
        span.m_status = COleDateTimeSpan::null;
        return span;
    }
    if (m_status != valid || date.m_status != valid) {
        span.m_status = COleDateTimeSpan::invalid;
        return span;
    }
    // Both dates go to the linear scale first; the difference of raw DATE values would be wrong
    // when either lies before day 0.
    span.m_span = ToLinear(m_dt) - ToLinear(date.m_dt);
    return span;
}

// ---- COleDateTimeSpan ----

namespace {
// Rounds before the getters split the span, so an hour stored as 1/24 of a day reads as 1 hour and
// not as 59 minutes and 59 seconds.
long long SpanSeconds(double span)
{
    return std::llround(span * kSecondsPerDay);
}
} // namespace

COleDateTimeSpan::COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc), m_status(valid)
{
    // The finiteness test is needed because a comparison with NaN is false and would let it pass
    // as valid.
    if (!std::isfinite(dblSpanSrc) || std::fabs(dblSpanSrc) > kMaxSpan)
        m_status = invalid;
}

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    // The products are made in double, as 1000000 hours times 3600 would overflow an int. Parts
    // may exceed their usual range or be negative: 25 hours count as one day and one hour.
    m_span = lDays + (static_cast<double>(nHours) * 3600 + static_cast<double>(nMins) * 60 + nSecs) / kSecondsPerDay;
    m_status = std::fabs(m_span) > kMaxSpan ? invalid : valid;
}

double COleDateTimeSpan::GetTotalHours() const
{
    // Whole units, cut towards zero: 90 minutes are 5400 seconds and give 1 hour.
    return static_cast<double>(SpanSeconds(m_span) / 3600);
}

double COleDateTimeSpan::GetTotalMinutes() const
{
    return static_cast<double>(SpanSeconds(m_span) / 60);
}

double COleDateTimeSpan::GetTotalSeconds() const
{
    return static_cast<double>(SpanSeconds(m_span));
}

LONG COleDateTimeSpan::GetDays() const
{
    return static_cast<LONG>(SpanSeconds(m_span) / kSecondsPerDay);
}

LONG COleDateTimeSpan::GetHours() const
{
    // The part left after whole days, with the sign of the span: -1.25 days are -108000 seconds,
    // so GetDays gives -1 and this gives -30 % 24 = -6.
    return static_cast<LONG>(SpanSeconds(m_span) / 3600 % 24);
}

LONG COleDateTimeSpan::GetMinutes() const
{
    return static_cast<LONG>(SpanSeconds(m_span) / 60 % 60);
}

LONG COleDateTimeSpan::GetSeconds() const
{
    return static_cast<LONG>(SpanSeconds(m_span) % 60);
}

CString COleDateTimeSpan::Format(LPCTSTR pFormat) const
{
    CString out;
    // A span that is not valid formats as an empty string, unlike a date, which prints a message
    // when invalid.
    if (pFormat == nullptr || m_status != valid)
        return out;
    for (const wchar_t* p = pFormat; *p; ++p) {
        if (*p != L'%') {
            out += *p;
            continue;
        }
        ++p;
        switch (*p) {
        case L'D': out.AppendFormat(L"%d", GetDays()); break;
        case L'H': out.AppendFormat(L"%02d", GetHours()); break;
        case L'M': out.AppendFormat(L"%02d", GetMinutes()); break;
        case L'S': out.AppendFormat(L"%02d", GetSeconds()); break;
        case L'%': out += L'%'; break;
        // A lone percent sign ends the format; going on would step past the terminator.
        case 0: return out;
        default: break;
        }
    }
    return out;
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& s) const
{
    COleDateTimeSpan r;
    // Null wins over invalid, as with dates. A valid sum goes through the constructor, which marks
    // it invalid beyond kMaxSpan.
    if (m_status == null || s.m_status == null)
        r.m_status = null;
    else if (m_status != valid || s.m_status != valid)
        r.m_status = invalid;
    else
        r = COleDateTimeSpan(m_span + s.m_span);
    return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& s) const
{
    return *this + (-s);
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    // The copy carries the status over, and no range check is needed because the limit is
    // symmetrical.
    COleDateTimeSpan r(*this);
    r.m_span = -m_span;
    return r;
}

bool COleDateTimeSpan::operator==(const COleDateTimeSpan& s) const
{
    if (m_status != s.m_status)
        return false;
    // Spans that are both invalid or both null are equal whatever their numbers; valid ones
    // compare by whole seconds.
    return m_status != valid || SpanSeconds(m_span) == SpanSeconds(s.m_span);
}

bool COleDateTimeSpan::operator<(const COleDateTimeSpan& s) const
{
    return SpanSeconds(m_span) < SpanSeconds(s.m_span);
}

// ---- archive forms ----

CArchive& operator<<(CArchive& ar, const COleDateTime& date)
{
    // The status goes first as a LONG, then the number, even when the date is not valid, so the
    // record has a fixed layout. operator>> must read in this order.
    ar << static_cast<LONG>(date.m_status);
    ar << date.m_dt;
    return ar;
}

CArchive& operator>>(CArchive& ar, COleDateTime& date)
{
    LONG status;
    ar >> status;
    ar >> date.m_dt;
    // The stored status is checked before the cast, and an unknown value becomes invalid. The test
    // relies on valid and null being the lowest and highest status. The number is kept as read;
    // IsValid and FieldsFromDate test its range.
    date.m_status = (status >= COleDateTime::valid && status <= COleDateTime::null)
                        ? static_cast<COleDateTime::DateTimeStatus>(status)
                        : COleDateTime::invalid;
    return ar;
}

CArchive& operator<<(CArchive& ar, const COleDateTimeSpan& span)
{
    // Same layout as for a date: status, then number.
    ar << static_cast<LONG>(span.m_status);
    ar << span.m_span;
    return ar;
}

CArchive& operator>>(CArchive& ar, COleDateTimeSpan& span)
{
    LONG status;
    ar >> status;
    ar >> span.m_span;
    // Unknown status values become invalid here too, so the enum holds only states the operators
    // handle.
    span.m_status = (status >= COleDateTimeSpan::valid && status <= COleDateTimeSpan::null)
                        ? static_cast<COleDateTimeSpan::DateTimeSpanStatus>(status)
                        : COleDateTimeSpan::invalid;
    return ar;
}
