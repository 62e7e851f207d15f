/*
 * Turns dates, times and numbers into text, following a picture or number settings that come from
 * the caller or, through Info, from the locale. Dates and times take the same path: the fields are
 * checked, Tokenize cuts the picture into runs, and the runs are written out one by one. Numbers
 * stay digit strings from parsing through rounding to grouping, so no binary fraction can distort
 * them. On success the three functions end in Output, which holds the buffer rules; on failure
 * they return 0 and set the last error.
 */
#include "LocaleFormat.h"

#include "Kernel.h"
#include "SystemTime.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// A failed query, which includes a value too long for the buffer, gives an empty string. Callers
// go on with it: an empty thousand separator switches grouping off, and an empty digit count reads
// as 0.
std::wstring Info(LCID locale, LCTYPE type)
{
    wchar_t buffer[128];
    int n = GetLocaleInfoW(locale, type, buffer, 128);
    return n > 0 ? std::wstring(buffer) : std::wstring();
}

// Sizes count the terminator, so "12" needs 3. A buffer that is too short is left untouched rather
// than filled with cut text, and length 0 asks for the size without looking at the pointer.
int Output(const std::wstring& text, LPWSTR buffer, int bufferLength)
{
    const int needed = static_cast<int>(text.size() + 1);
    if (bufferLength < 0 || (bufferLength > 0 && !buffer)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (bufferLength == 0)
        return needed;
    if (bufferLength < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return needed;
}

// Pads with zeros but never cuts: 7 at width 2 gives "07", 12 at width 1 stays "12".
std::wstring Number(int value, int width)
{
    std::wstring digits = std::to_wstring(value);
    while (static_cast<int>(digits.size()) < width)
        digits.insert(digits.begin(), L'0');
    return digits;
}

// A picture split into runs: letters of the picture language with their
// count, and literal text.
struct Token {
    wchar_t letter; // 0 for literal text
    int count;
    std::wstring text;
};

// The letters argument decides what counts as an element; other characters are literal, so an H in
// a date picture is copied. "dd 'de' MMM" gives three tokens: d with count 2, the text " de ", and
// M with count 3.
std::vector<Token> Tokenize(const std::wstring& picture, const wchar_t* letters)
{
    std::vector<Token> tokens;
    auto literal = [&tokens](wchar_t c) {
        // Neighbouring literal characters share one token, quoted or not. GetTimeFormatW relies on
        // this when it drops a whole separator by removing a single token.
        if (tokens.empty() || tokens.back().letter != 0)
            tokens.push_back(Token{0, 0, std::wstring()});
        tokens.back().text += c;
    };
    for (size_t i = 0; i < picture.size();) {
        wchar_t c = picture[i];
        if (c == L'\'') {
            ++i;
            // Outside quoted text, two quotes in a row stand for one quote character and open
            // nothing.
            if (i < picture.size() && picture[i] == L'\'') {
                literal(L'\'');
                ++i;
                continue;
            }
            // Quoted text up to the closing quote ('' inside is a quote).
            while (i < picture.size()) {
                // Without a closing quote the loop runs to the end of the picture, and the rest is
                // literal text.
                if (picture[i] == L'\'') {
                    if (i + 1 < picture.size() && picture[i + 1] == L'\'') {
                        literal(L'\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal(picture[i++]);
            }
            // An opened quote with no text still counts as literal text.
            if (tokens.empty() || tokens.back().letter != 0)
                tokens.push_back(Token{0, 0, std::wstring()});
            continue;
        }
        if (std::wcschr(letters, c)) {
            size_t run = 1;
            while (i + run < picture.size() && picture[i + run] == c)
                ++run;
            tokens.push_back(Token{c, static_cast<int>(run), std::wstring()});
            i += run;
            continue;
        }
        literal(c);
        ++i;
    }
    return tokens;
}

// Lets the conversion to file time judge the fields, which refuses 30 February and years before
// 1601. It judges the time fields too, so a caller that cares only about the date must zero them
// first.
bool ValidDate(const SYSTEMTIME& st)
{
    FILETIME ft{};
    return SystemTimeToFileTime(&st, &ft) != FALSE;
}

// Day of week from the date itself (0 = Sunday), whatever the caller put in
// wDayOfWeek.
int DayOfWeek(const SYSTEMTIME& st)
{
    // The conversion to file time ignores wDayOfWeek and the one back computes it. The time fields
    // are zeroed so that a bad hour cannot make the first conversion fail. The date itself must
    // have passed ValidDate.
    FILETIME ft{};
    SYSTEMTIME copy = st;
    copy.wHour = copy.wMinute = copy.wSecond = copy.wMilliseconds = 0;
    SystemTimeToFileTime(&copy, &ft);
    SYSTEMTIME back{};
    FileTimeToSystemTime(&ft, &back);
    return back.wDayOfWeek;
}

} // namespace

int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR buffer, int bufferLength)
{
    flags &= ~LOCALE_NOUSEROVERRIDE;
    // These flags pick one of the locale's pictures, so they contradict a picture given by the
    // caller.
    if (format && (flags & (DATE_SHORTDATE | DATE_LONGDATE | DATE_YEARMONTH))) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    SYSTEMTIME st{};
    if (date)
        st = *date;
    else
        GetLocalTime(&st);
    st.wHour = st.wMinute = st.wSecond = st.wMilliseconds = 0; // only the date is checked
    if (!ValidDate(st)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With several flags set, the long date wins over year and month; with none of them, the short
    // date is used.
    std::wstring picture = format ? std::wstring(format)
                           : (flags & DATE_LONGDATE) ? Info(locale, LOCALE_SLONGDATE)
                           : (flags & DATE_YEARMONTH) ? Info(locale, LOCALE_SYEARMONTH)
                                                      : Info(locale, LOCALE_SSHORTDATE);
    // The names are numbered from Monday, so the index below shifts the day: Sunday 0 becomes 6
    // and Monday 1 becomes 0.
    const int weekday = DayOfWeek(st);
    // LOCALE_SDAYNAME1 is Monday.
    const LCTYPE dayIndex = static_cast<LCTYPE>((weekday + 6) % 7);
    std::wstring out;
    for (const Token& t : Tokenize(picture, L"dMyg")) {
        switch (t.letter) {
        case 0: out += t.text; break;
        case L'd':
            if (t.count <= 2)
                out += Number(st.wDay, t.count);
            else
                out += Info(locale, (t.count == 3 ? LOCALE_SABBREVDAYNAME1 : LOCALE_SDAYNAME1) + dayIndex);
            break;
        // The month name constants follow each other and ValidDate has limited the month to 1 to
        // 12, so December reads the first name's constant plus 11.
        case L'M':
            if (t.count <= 2)
                out += Number(st.wMonth, t.count);
            else
                out += Info(locale, (t.count == 3 ? LOCALE_SABBREVMONTHNAME1 : LOCALE_SMONTHNAME1) + st.wMonth - 1u);
            break;
        // For 2007, "y" gives "7", "yy" gives "07", and three or more letters give "2007".
        case L'y':
            if (t.count <= 2)
                out += Number(st.wYear % 100, t.count);
            else
                out += std::to_wstring(st.wYear);
            break;
        case L'g': out += L"A.D."; break;
        }
    }
    return Output(out, buffer, bufferLength);
}

int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR buffer, int bufferLength)
{
    flags &= ~LOCALE_NOUSEROVERRIDE;
    SYSTEMTIME st{};
    if (time)
        st = *time;
    else
        GetLocalTime(&st);
    if (st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59 || st.wMilliseconds > 999) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring picture = format ? std::wstring(format) : Info(locale, LOCALE_STIMEFORMAT);
    std::vector<Token> tokens = Tokenize(picture, L"hHmst");
    // Dropped elements take the literal text before them (or, for the first
    // element, after them) along: "h:mm:ss tt" without seconds is "h:mm tt".
    auto dropped = [flags](wchar_t letter) {
        return ((flags & TIME_NOMINUTESORSECONDS) && (letter == L'm' || letter == L's')) ||
               ((flags & TIME_NOSECONDS) && letter == L's') || ((flags & TIME_NOTIMEMARKER) && letter == L't');
    };
    // Works on marks instead of erasing tokens, so the indexes of neighbours stay valid while
    // elements are dropped.
    std::vector<bool> keep(tokens.size(), true);
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].letter == 0 || !dropped(tokens[i].letter))
            continue;
        keep[i] = false;
        // Only elements still kept count as earlier ones. With "mm:ss tt" and no minutes or
        // seconds, mm takes the colon after it; ss then has nothing kept before it and takes the
        // space, which leaves just the marker.
        bool earlierElement = false;
        for (size_t j = 0; j < i; ++j) {
            if (tokens[j].letter != 0 && keep[j])
                earlierElement = true;
        }
        if (earlierElement && i > 0 && tokens[i - 1].letter == 0)
            keep[i - 1] = false;
        else if (!earlierElement && i + 1 < tokens.size() && tokens[i + 1].letter == 0)
            keep[i + 1] = false;
    }
    const std::wstring marker = Info(locale, st.wHour < 12 ? LOCALE_S1159 : LOCALE_S2359);
    std::wstring out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!keep[i])
            continue;
        const Token& t = tokens[i];
        // Longer runs are treated as two letters, so "hhh" pads like "hh".
        const int width = t.count >= 2 ? 2 : 1;
        switch (t.letter) {
        case 0: out += t.text; break;
        case L'h':
            // The flag changes only h, since H is on the 24-hour clock already. On the 12-hour
            // clock hours 0 and 12 both show as 12, and 13 shows as 1.
            if (flags & TIME_FORCE24HOURFORMAT)
                out += Number(st.wHour, width);
            else
                out += Number(st.wHour % 12 == 0 ? 12 : st.wHour % 12, width);
            break;
        case L'H': out += Number(st.wHour, width); break;
        case L'm': out += Number(st.wMinute, width); break;
        case L's': out += Number(st.wSecond, width); break;
        case L't': out += t.count == 1 ? marker.substr(0, 1) : marker; break;
        }
    }
    return Output(out, buffer, bufferLength);
}

int GetNumberFormatW(LCID locale, DWORD flags, LPCWSTR value, const NUMBERFMTW* format, LPWSTR buffer, int bufferLength)
{
    // Flags other than LOCALE_NOUSEROVERRIDE are refused once the caller supplies the format.
    if (!value || (format && (flags & ~LOCALE_NOUSEROVERRIDE))) {
        SetLastError(!value ? ERROR_INVALID_PARAMETER : ERROR_INVALID_FLAGS);
        return 0;
    }
    // Parse: sign, integer digits, fraction digits.
    std::wstring text = value;
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == L'-') {
        negative = true;
        ++i;
    }
    std::wstring whole, fraction;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9')
        whole += text[i++];
    if (i < text.size() && text[i] == L'.') {
        ++i;
        while (i < text.size() && text[i] >= L'0' && text[i] <= L'9')
            fraction += text[i++];
    }
    // Anything left over makes the value invalid, such as a plus sign, a space or a thousand
    // separator. ".5" and "5." pass, but "-" and "." have no digits and fail.
    if (i != text.size() || (whole.empty() && fraction.empty())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    UINT digits, leadingZero, grouping, negativeOrder;
    std::wstring decimal, thousand;
    if (format) {
        digits = format->NumDigits;
        leadingZero = format->LeadingZero;
        grouping = format->Grouping;
        decimal = format->lpDecimalSep ? format->lpDecimalSep : L"";
        thousand = format->lpThousandSep ? format->lpThousandSep : L"";
        negativeOrder = format->NegativeOrder;
    } else {
        digits = static_cast<UINT>(std::wcstoul(Info(locale, LOCALE_IDIGITS).c_str(), nullptr, 10));
        leadingZero = static_cast<UINT>(std::wcstoul(Info(locale, LOCALE_ILZERO).c_str(), nullptr, 10));
        std::wstring g = Info(locale, LOCALE_SGROUPING); // "3;0" or "3;2;0"
        // Collects the nonzero digits into the form NUMBERFMTW uses: "3;0" becomes 3 and "3;2;0"
        // becomes 32.
        grouping = 0;
        for (wchar_t c : g) {
            if (c >= L'1' && c <= L'9')
                grouping = grouping * 10 + static_cast<UINT>(c - L'0');
        }
        decimal = Info(locale, LOCALE_SDECIMAL);
        thousand = Info(locale, LOCALE_STHOUSAND);
        negativeOrder = static_cast<UINT>(std::wcstoul(Info(locale, LOCALE_INEGNUMBER).c_str(), nullptr, 10));
    }
    // Must come before the rounding, which uses digits as a length and an index; the limit also
    // keeps digits + 1 from wrapping.
    if (digits > 9 || negativeOrder > 4) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Round half away from zero on the digit string.
    fraction.resize(std::max<size_t>(fraction.size(), digits + 1), L'0');
    // The resize above guarantees that this digit exists, even for a value without a fraction.
    // Only the first dropped digit decides: at two digits 1.005 rounds up and 1.0049 does not.
    bool roundUp = fraction[digits] >= L'5';
    fraction.resize(digits);
    std::wstring all = whole + fraction;
    // The carry runs through whole and fraction digits as one string. For 9.995 at two digits,
    // "999" turns into "000", gains a leading 1 to become "1000", and splits below into "10" and
    // "00".
    if (roundUp) {
        int k = static_cast<int>(all.size()) - 1;
        for (; k >= 0 && all[k] == L'9'; --k)
            all[k] = L'0';
        if (k >= 0)
            ++all[k];
        else {
            all.insert(all.begin(), L'1');
            whole.insert(whole.begin(), L'0'); // one more integer digit
        }
    }
    whole = all.substr(0, all.size() - digits);
    fraction = all.substr(all.size() - digits);
    // Leading zeros go, so "007" becomes "7" and "0" becomes empty. The setting for a leading zero
    // then chooses between "0.50" and ".50".
    size_t firstNonZero = whole.find_first_not_of(L'0');
    whole = firstNonZero == std::wstring::npos ? std::wstring() : whole.substr(firstNonZero);
    // No digits at all would read as nothing: a whole number is at least "0".
    if (whole.empty() && (leadingZero || digits == 0))
        whole = L"0";
    // Groups from the right: the first group size, then the second repeated
    // (32: 3 then 2s); a last 0 in the locale string means "repeat the last".
    std::wstring grouped;
    if (grouping == 0 || thousand.empty()) {
        grouped = whole;
    } else {
        // A two-digit grouping holds the first size in its tens and the repeated size in its
        // units; a single digit serves as both.
        UINT first = grouping >= 10 ? grouping / 10 : grouping;
        UINT rest = grouping >= 10 ? grouping % 10 : grouping;
        size_t end = whole.size();
        size_t size = first;
        std::vector<std::wstring> parts;
        // Parts are collected from the right. 1234567 with grouping 32 gives "567", "34" and "12",
        // joined below as "12,34,567". The strict comparison keeps "123" from getting a separator
        // in front.
        while (end > size && size > 0) {
            parts.push_back(whole.substr(end - size, size));
            end -= size;
            size = rest ? rest : size;
        }
        parts.push_back(whole.substr(0, end));
        for (size_t p = parts.size(); p-- > 0;) {
            grouped += parts[p];
            if (p > 0)
                grouped += thousand;
        }
    }
    std::wstring number = grouped + (digits ? decimal + fraction : std::wstring());
    // Checked after rounding, so -0.004 at two digits prints as "0.00" without a sign.
    bool isZero = all.find_first_not_of(L'0') == std::wstring::npos;
    if (negative && !isZero) {
        switch (negativeOrder) {
        case 0: number = L"(" + number + L")"; break;
        case 1: number = L"-" + number; break;
        case 2: number = L"- " + number; break;
        case 3: number = number + L"-"; break;
        case 4: number = number + L" -"; break;
        }
    }
    return Output(number, buffer, bufferLength);
}
