/*
 * Answers Windows-style version and locale questions on a POSIX system. A locale name, from the
 * override or the environment, is resolved to a row of kLocales; GetLocaleInfoW then asks that
 * row, the C library's data and the built-in English answers in turn, and keeps what it finds. One
 * mutex guards the override name, the kept answers and the collation locales. It is not recursive,
 * so code that holds it must not call a function here that takes it. The version numbers are
 * atomics outside that lock.
 */
#include "SystemInfo.h"

#include <atomic>

#include "Kernel.h"
#include "Utf16.h"

#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <map>
#include <mutex>
#include <string>

namespace {

// One row of the table. The name must be two letters, an underscore and the territory, because
// IdentityValue cuts it at fixed positions and the fallback by language compares its first two
// letters. Rows are handed out as pointers and serve as cache keys, so the table has to stay
// static.
struct LocaleEntry {
    const char* name; // language_TERRITORY
    LCID lcid;
    const char* englishLanguage;
    const char* englishCountry;
};

// Locale identifiers of the documented table, for the locales a user is
// likely to run; a language without its territory takes the first entry.
constexpr LocaleEntry kLocales[] = {
    {"en_US", 0x0409, "English", "United States"}, {"en_GB", 0x0809, "English", "United Kingdom"},
    {"en_AU", 0x0C09, "English", "Australia"},     {"en_CA", 0x1009, "English", "Canada"},
    {"en_NZ", 0x1409, "English", "New Zealand"},   {"en_IE", 0x1809, "English", "Ireland"},
    {"de_DE", 0x0407, "German", "Germany"},        {"de_CH", 0x0807, "German", "Switzerland"},
    {"de_AT", 0x0C07, "German", "Austria"},        {"fr_FR", 0x040C, "French", "France"},
    {"fr_BE", 0x080C, "French", "Belgium"},        {"fr_CA", 0x0C0C, "French", "Canada"},
    {"fr_CH", 0x100C, "French", "Switzerland"},    {"es_ES", 0x0C0A, "Spanish", "Spain"},
    {"es_MX", 0x080A, "Spanish", "Mexico"},        {"it_IT", 0x0410, "Italian", "Italy"},
    {"pt_BR", 0x0416, "Portuguese", "Brazil"},     {"pt_PT", 0x0816, "Portuguese", "Portugal"},
    {"nl_NL", 0x0413, "Dutch", "Netherlands"},     {"nl_BE", 0x0813, "Dutch", "Belgium"},
    {"sv_SE", 0x041D, "Swedish", "Sweden"},        {"da_DK", 0x0406, "Danish", "Denmark"},
    {"nb_NO", 0x0414, "Norwegian", "Norway"},      {"fi_FI", 0x040B, "Finnish", "Finland"},
    {"pl_PL", 0x0415, "Polish", "Poland"},         {"cs_CZ", 0x0405, "Czech", "Czech Republic"},
    {"sk_SK", 0x041B, "Slovak", "Slovakia"},       {"hu_HU", 0x040E, "Hungarian", "Hungary"},
    {"ro_RO", 0x0418, "Romanian", "Romania"},      {"bg_BG", 0x0402, "Bulgarian", "Bulgaria"},
    {"hr_HR", 0x041A, "Croatian", "Croatia"},      {"sl_SI", 0x0424, "Slovenian", "Slovenia"},
    {"lt_LT", 0x0427, "Lithuanian", "Lithuania"},  {"lv_LV", 0x0426, "Latvian", "Latvia"},
    {"et_EE", 0x0425, "Estonian", "Estonia"},      {"ru_RU", 0x0419, "Russian", "Russia"},
    {"uk_UA", 0x0422, "Ukrainian", "Ukraine"},     {"tr_TR", 0x041F, "Turkish", "Turkey"},
    {"el_GR", 0x0408, "Greek", "Greece"},          {"he_IL", 0x040D, "Hebrew", "Israel"},
    {"ar_SA", 0x0401, "Arabic", "Saudi Arabia"},   {"th_TH", 0x041E, "Thai", "Thailand"},
    {"vi_VN", 0x042A, "Vietnamese", "Vietnam"},    {"id_ID", 0x0421, "Indonesian", "Indonesia"},
    {"ja_JP", 0x0411, "Japanese", "Japan"},        {"ko_KR", 0x0412, "Korean", "Korea"},
    {"zh_CN", 0x0804, "Chinese", "China"},         {"zh_TW", 0x0404, "Chinese", "Taiwan"},
    {"zh_HK", 0x0C04, "Chinese", "Hong Kong SAR"}, {"zh_SG", 0x1004, "Chinese", "Singapore"},
    {"zh_MO", 0x1404, "Chinese", "Macao SAR"},     {"ca_ES", 0x0403, "Catalan", "Spain"},
};

// Made on first use, so it also works for calls from other static initialisers.
std::mutex& LocaleLock()
{
    static std::mutex lock;
    return lock;
}

// Returns a reference to the shared string: hold LocaleLock for as long as it is used. Empty means
// that no override is set.
std::string& OverrideName()
{
    static std::string name;
    return name;
}

// Returns a copy, so the caller needs no lock afterwards.
std::string UserLocaleName()
{
    {
        std::lock_guard<std::mutex> g(LocaleLock());
        if (!OverrideName().empty())
            return OverrideName();
    }
    // The first variable that is set and not empty wins. With LC_TIME=de_DE.UTF-8 and
    // LANG=en_US.UTF-8 the answer is de_DE.UTF-8, unless LC_ALL is set.
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "C";
}

const LocaleEntry* EntryForNameUncached(const std::string& name);

// Lists format a number and a date for every row: the user's locale name is
// looked up once until it changes.
const LocaleEntry* EntryForName(const std::string& name)
{
    // One remembered name per thread, so the repeated lookup needs no lock. The entry points into
    // the static table and cannot go stale.
    thread_local std::string lastName;
    thread_local const LocaleEntry* lastEntry = nullptr;
    // The null test matters on a thread's first call: lastName starts empty and would otherwise
    // match an empty name and return null.
    if (lastEntry == nullptr || name != lastName) {
        lastEntry = EntryForNameUncached(name);
        lastName = name;
    }
    return lastEntry;
}

// Never returns null: the exact name is tried first, then the language alone, then en_US. "de_LU"
// ends at de_DE, and "C" ends at en_US.
const LocaleEntry* EntryForNameUncached(const std::string& name)
{
    // "de_DE.UTF-8@euro" -> "de_DE"
    std::string base = name.substr(0, name.find_first_of(".@"));
    for (const LocaleEntry& e : kLocales) {
        if (base == e.name)
            return &e;
    }
    std::string language = base.substr(0, base.find('_'));
    for (const LocaleEntry& e : kLocales) {
        // Without the length test a longer code such as "deu" would match "de" by its first two
        // letters.
        if (language.size() == 2 && std::strncmp(e.name, language.c_str(), 2) == 0)
            return &e;
    }
    return &kLocales[0];
}

// Unlike the search by name this one can fail: null means that no row shares the language, and
// GetLocaleInfoW reports it as an invalid parameter.
const LocaleEntry* EntryForLcid(LCID lcid)
{
    for (const LocaleEntry& e : kLocales) {
        if (e.lcid == lcid)
            return &e;
    }
    for (const LocaleEntry& e : kLocales) {
        // The primary language is the low ten bits. 0x1407 has no row; its language 0x07 is also
        // that of 0x0407, so de_DE answers.
        if (PRIMARYLANGID(e.lcid) == PRIMARYLANGID(lcid))
            return &e;
    }
    return nullptr;
}

// Monday comes first because LOCALE_SDAYNAME1 is Monday; the offset from that constant is the
// index.
const wchar_t* const kDays[7] = {L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday", L"Sunday"};
const wchar_t* const kAbbrevDays[7] = {L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat", L"Sun"};
const wchar_t* const kMonths[12] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                    L"July",    L"August",   L"September", L"October", L"November", L"December"};
const wchar_t* const kAbbrevMonths[12] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                          L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};

// The documented en-US answers (and those of the invariant locale where it
// differs).
bool EnglishValue(LCTYPE type, bool invariant, std::wstring& out)
{
    // These range tests rely on the constants of each group being consecutive. The comma
    // expression assigns the text and then returns true.
    if (type >= LOCALE_SDAYNAME1 && type <= LOCALE_SDAYNAME7)
        return out = kDays[type - LOCALE_SDAYNAME1], true;
    if (type >= LOCALE_SABBREVDAYNAME1 && type <= LOCALE_SABBREVDAYNAME7)
        return out = kAbbrevDays[type - LOCALE_SABBREVDAYNAME1], true;
    if (type >= LOCALE_SMONTHNAME1 && type <= LOCALE_SMONTHNAME12)
        return out = kMonths[type - LOCALE_SMONTHNAME1], true;
    if (type >= LOCALE_SABBREVMONTHNAME1 && type <= LOCALE_SABBREVMONTHNAME12)
        return out = kAbbrevMonths[type - LOCALE_SABBREVMONTHNAME1], true;
    switch (type) {
    case LOCALE_SDATE: out = L"/"; return true;
    case LOCALE_STIME: out = L":"; return true;
    case LOCALE_SSHORTDATE: out = invariant ? L"MM/dd/yyyy" : L"M/d/yyyy"; return true;
    case LOCALE_SLONGDATE: out = invariant ? L"dddd, dd MMMM yyyy" : L"dddd, MMMM d, yyyy"; return true;
    case LOCALE_STIMEFORMAT: out = invariant ? L"HH:mm:ss" : L"h:mm:ss tt"; return true;
    case LOCALE_SSHORTTIME: out = invariant ? L"HH:mm" : L"h:mm tt"; return true;
    case LOCALE_SYEARMONTH: out = invariant ? L"yyyy MMMM" : L"MMMM yyyy"; return true;
    case LOCALE_IDATE:
    case LOCALE_ILDATE: out = L"0"; return true;
    case LOCALE_ITIME: out = invariant ? L"1" : L"0"; return true;
    case LOCALE_ITIMEMARKPOSN: out = L"0"; return true;
    case LOCALE_ICENTURY: out = L"1"; return true;
    case LOCALE_ITLZERO: out = invariant ? L"1" : L"0"; return true;
    case LOCALE_IDAYLZERO:
    case LOCALE_IMONLZERO: out = invariant ? L"1" : L"0"; return true;
    case LOCALE_S1159: out = L"AM"; return true;
    case LOCALE_S2359: out = L"PM"; return true;
    case LOCALE_ICALENDARTYPE: out = L"1"; return true;
    // Days count from Monday = 0, so 6 is Sunday.
    case LOCALE_IFIRSTDAYOFWEEK: out = L"6"; return true;
    case LOCALE_IFIRSTWEEKOFYEAR: out = L"0"; return true;
    case LOCALE_SDECIMAL: out = L"."; return true;
    case LOCALE_STHOUSAND:
    case LOCALE_SLIST: out = L","; return true;
    // Groups of three digits, repeated: 1234567 becomes 1,234,567.
    case LOCALE_SGROUPING: out = L"3;0"; return true;
    case LOCALE_IDIGITS: out = L"2"; return true;
    case LOCALE_ILZERO:
    case LOCALE_INEGNUMBER:
    // Three types share this line, but only the measurement system differs: 0 (metric) for the
    // invariant locale, 1 (US) otherwise.
    case LOCALE_IMEASURE: out = invariant && type == LOCALE_IMEASURE ? L"0" : L"1"; return true;
    case LOCALE_SCURRENCY: out = invariant ? L"\u00A4" : L"$"; return true;
    case LOCALE_SPOSITIVESIGN: out = L""; return true;
    case LOCALE_SNEGATIVESIGN: out = L"-"; return true;
    case LOCALE_IDEFAULTCODEPAGE: out = L"437"; return true;
    case LOCALE_IDEFAULTANSICODEPAGE: out = L"1252"; return true;
    default: return false;
    }
}

std::wstring FromLocaleText(const char* text)
{
    // A null text becomes an empty string. The bytes are read as UTF-8, which is why LibraryValue
    // opens the UTF-8 variant of a locale.
    return PlatformUtf8ToWide(text ? text : "");
}

// strftime directives -> the system's date picture letters.
std::wstring PictureFromStrftime(const std::string& format)
{
    std::wstring out;
    for (size_t i = 0; i < format.size(); ++i) {
        // Plain characters are copied, and so is a '%' at the very end, which has no directive
        // after it.
        if (format[i] != '%' || i + 1 >= format.size()) {
            // A single quote opens literal text in a date picture, so a real one has to be
            // doubled.
            if (format[i] == '\'' )
                out += L"''";
            else
                out += PlatformUtf8ToWide(std::string(1, format[i]));
            continue;
        }
        char c = format[++i];
        // Skips one padding flag or alternative-form modifier, so "%Ey" is read like "%y". A
        // format that ends right after it stops the loop.
        if (c == '-' || c == '_' || c == '0' || c == 'O' || c == 'E') {
            if (i + 1 >= format.size())
                break;
            c = format[++i];
        }
        // "%d.%m.%Y" gives "dd.MM.yyyy". Case carries meaning in the result: MM is the month and
        // mm the minutes. A directive not listed adds nothing.
        switch (c) {
        case 'd': out += L"dd"; break;
        case 'e': out += L"d"; break;
        case 'm': out += L"MM"; break;
        case 'y': out += L"yy"; break;
        case 'Y': out += L"yyyy"; break;
        case 'b':
        case 'h': out += L"MMM"; break;
        case 'B': out += L"MMMM"; break;
        case 'a': out += L"ddd"; break;
        case 'A': out += L"dddd"; break;
        case 'H': out += L"HH"; break;
        case 'k': out += L"H"; break;
        case 'I': out += L"hh"; break;
        case 'l': out += L"h"; break;
        case 'M': out += L"mm"; break;
        case 'S': out += L"ss"; break;
        case 'p': out += L"tt"; break;
        case 'T': out += L"HH:mm:ss"; break;
        case 'R': out += L"HH:mm"; break;
        case 'D': out += L"MM/dd/yy"; break;
        case 'F': out += L"yyyy-MM-dd"; break;
        case '%': out += L"%"; break;
        default: break;
        }
    }
    return out;
}

// First character of a picture that is not a picture letter: the separator.
std::wstring SeparatorOf(const std::wstring& picture, const wchar_t* letters)
{
    // "dd.MM.yyyy" with the letters "dMy" gives ".". Spaces and quotes are passed over, and a
    // picture without any separator gives an empty string. The letters must cover all those the
    // picture can hold, or one of them would be taken for the separator.
    for (wchar_t c : picture) {
        if (!std::wcschr(letters, c) && c != L' ' && c != L'\'')
            return std::wstring(1, c);
    }
    return std::wstring();
}

// Values from the C library's data for a locale that is installed.
bool LibraryValue(const LocaleEntry& entry, LCTYPE type, std::wstring& out)
{
    std::string name = std::string(entry.name) + ".UTF-8";
    // A separate locale object leaves the process-wide locale alone, so number parsing and
    // printing elsewhere do not change.
    locale_t loc = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0));
    // The locale is not installed: the caller goes on to the English answers.
    if (!loc)
        return false;
    // Cases that cannot answer clear this instead of returning, so that the locale is freed in one
    // place at the end.
    bool found = true;
    std::wstring dateFormat = PictureFromStrftime(nl_langinfo_l(D_FMT, loc));
    std::wstring timeFormat = PictureFromStrftime(nl_langinfo_l(T_FMT, loc));
    if (type >= LOCALE_SDAYNAME1 && type <= LOCALE_SDAYNAME7) {
        // The C library's week starts on Sunday, the system's on Monday. Monday has offset 0 and
        // takes (0 + 1) % 7 = 1, the second day; Sunday has offset 6 and takes 0.
        out = FromLocaleText(nl_langinfo_l(static_cast<nl_item>(DAY_1 + (type - LOCALE_SDAYNAME1 + 1) % 7), loc));
    } else if (type >= LOCALE_SABBREVDAYNAME1 && type <= LOCALE_SABBREVDAYNAME7) {
        out = FromLocaleText(nl_langinfo_l(static_cast<nl_item>(ABDAY_1 + (type - LOCALE_SABBREVDAYNAME1 + 1) % 7), loc));
    } else if (type >= LOCALE_SMONTHNAME1 && type <= LOCALE_SMONTHNAME12) {
        // Both sides start at January, so months need no shift.
        out = FromLocaleText(nl_langinfo_l(static_cast<nl_item>(MON_1 + (type - LOCALE_SMONTHNAME1)), loc));
    } else if (type >= LOCALE_SABBREVMONTHNAME1 && type <= LOCALE_SABBREVMONTHNAME12) {
        out = FromLocaleText(nl_langinfo_l(static_cast<nl_item>(ABMON_1 + (type - LOCALE_SABBREVMONTHNAME1)), loc));
    } else {
        switch (type) {
        case LOCALE_SSHORTDATE: out = dateFormat; break;
        case LOCALE_STIMEFORMAT: out = timeFormat; break;
        case LOCALE_SDATE: out = SeparatorOf(dateFormat, L"dMy"); break;
        case LOCALE_STIME: out = SeparatorOf(timeFormat, L"hHmst"); break;
        case LOCALE_S1159: out = FromLocaleText(nl_langinfo_l(AM_STR, loc)); break;
        case LOCALE_S2359: out = FromLocaleText(nl_langinfo_l(PM_STR, loc)); break;
        case LOCALE_SDECIMAL: out = FromLocaleText(nl_langinfo_l(RADIXCHAR, loc)); break;
        case LOCALE_STHOUSAND: out = FromLocaleText(nl_langinfo_l(THOUSEP, loc)); break;
        // Only the 24-hour directives produce a capital H, so its presence decides.
        case LOCALE_ITIME: out = timeFormat.find(L'H') != std::wstring::npos ? L"1" : L"0"; break;
        case LOCALE_ITIMEMARKPOSN: {
            // A 12-hour picture that opens with the designator (ko_KR: "%p %I")
            // puts it in front.
            const char* ampm = nl_langinfo_l(T_FMT_AMPM, loc);
            // Leading blanks are skipped so that the first directive is the one tested.
            while (ampm && *ampm == ' ')
                ++ampm;
            out = (ampm && ampm[0] == '%' && (ampm[1] == 'p' || ampm[1] == 'P')) ? L"1" : L"0";
            break;
        }
        // A doubled hour letter means a leading zero: "HH:mm:ss" gives 1, "H:mm:ss" gives 0.
        case LOCALE_ITLZERO: out = (timeFormat.find(L"HH") != std::wstring::npos || timeFormat.find(L"hh") != std::wstring::npos) ? L"1" : L"0"; break;
        case LOCALE_IDATE:
        case LOCALE_ILDATE: {
            // The order follows from the positions. "yyyy-MM-dd" has y=0, M=5, d=8 and gives 2;
            // "dd.MM.yyyy" has d before M and gives 1; "MM/dd/yyyy" gives 0. A letter that is
            // missing has position npos, the largest value, and so counts as last.
            size_t d = dateFormat.find(L'd'), m = dateFormat.find(L'M'), y = dateFormat.find(L'y');
            out = (y < m && m < d) ? L"2" : (d < m) ? L"1" : L"0";
            break;
        }
        case LOCALE_SLONGDATE: {
            // The C library has no long date: the short date's order, the
            // month by name and the weekday in front.
            size_t d = dateFormat.find(L'd'), m = dateFormat.find(L'M'), y = dateFormat.find(L'y');
            const std::wstring sep = SeparatorOf(dateFormat, L"dMy");
            // The same position test as for LOCALE_IDATE, so the long date keeps the order of the
            // short one. A dotted short date also puts a dot after the day number.
            if (y < m && m < d)
                out = L"yyyy MMMM d, dddd";
            else if (d < m)
                out = sep == L"." ? L"dddd, d. MMMM yyyy" : L"dddd, d MMMM yyyy";
            else
                out = L"dddd, MMMM d, yyyy";
            break;
        }
        case LOCALE_IFIRSTDAYOFWEEK: {
            // The C library counts from Sunday = 1; the system from Monday = 0.
            int first = *nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, loc);
            // Sunday: (1 + 5) % 7 = 6. Monday: (2 + 5) % 7 = 0. Saturday: (7 + 5) % 7 = 5.
            out = std::to_wstring((first + 5) % 7);
            break;
        }
        case LOCALE_IFIRSTWEEKOFYEAR: {
            // Days of the new year the first week needs: 1 (contains 1 January),
            // 7 (first full week), 4 (first four-day week).
            const int days = *nl_langinfo_l(_NL_TIME_WEEK_1STWEEK, loc);
            // Any other count has no equivalent here and is left to the English answer.
            if (days == 1)
                out = L"0";
            else if (days == 7)
                out = L"1";
            else if (days == 4)
                out = L"2";
            else
                found = false;
            break;
        }
        default: found = false; break;
        }
    }
    // The strings from nl_langinfo_l belong to this locale; they have been copied into wide
    // strings by now and must not be used after this.
    freelocale(loc);
    return found;
}

// Answers from the table row alone, so who a locale is does not depend on its being installed. It
// is asked before the other sources; false passes the type on to them.
bool IdentityValue(const LocaleEntry& entry, bool invariant, LCTYPE type, std::wstring& out)
{
    std::wstring name = PlatformUtf8ToWide(entry.name);
    // "de_DE" is cut into "de" and "DE"; position 2 is the underscore.
    std::wstring language = name.substr(0, 2);
    std::wstring country = name.substr(3);
    wchar_t hex[8];
    switch (type) {
    case LOCALE_ILANGUAGE:
        // Four hexadecimal digits without a prefix: 0x0407 gives "0407", and the invariant locale
        // gives "007f". The buffer has room for these and the terminator.
        std::swprintf(hex, 8, L"%04x", invariant ? 0x7Fu : entry.lcid);
        out = hex;
        return true;
    case LOCALE_SENGLANGUAGE: out = invariant ? L"Invariant Language" : PlatformUtf8ToWide(entry.englishLanguage); return true;
    case LOCALE_SENGCOUNTRY: out = invariant ? L"Invariant Country" : PlatformUtf8ToWide(entry.englishCountry); return true;
    case LOCALE_SLANGUAGE:
        out = invariant ? L"Invariant Language (Invariant Country)"
                        : PlatformUtf8ToWide(entry.englishLanguage) + L" (" + PlatformUtf8ToWide(entry.englishCountry) + L")";
        return true;
    case LOCALE_SISO639LANGNAME: out = invariant ? L"iv" : language; return true;
    case LOCALE_SISO3166CTRYNAME: out = invariant ? L"IV" : country; return true;
    case LOCALE_SNAME: out = invariant ? L"" : language + L"-" + country; return true;
    default: return false;
    }
}

// The types whose text is a single number and may therefore be asked for with
// LOCALE_RETURN_NUMBER. A new numeric type must be listed here too, or that request is refused.
bool IsNumeric(LCTYPE type)
{
    switch (type) {
    case LOCALE_ILANGUAGE:
    case LOCALE_IDEFAULTCODEPAGE:
    case LOCALE_IDEFAULTANSICODEPAGE:
    case LOCALE_IMEASURE:
    case LOCALE_IDIGITS:
    case LOCALE_ILZERO:
    case LOCALE_INEGNUMBER:
    case LOCALE_IDATE:
    case LOCALE_ILDATE:
    case LOCALE_ITIME:
    case LOCALE_ITIMEMARKPOSN:
    case LOCALE_ICENTURY:
    case LOCALE_ITLZERO:
    case LOCALE_IDAYLZERO:
    case LOCALE_IMONLZERO:
    case LOCALE_ICALENDARTYPE:
    case LOCALE_IFIRSTDAYOFWEEK:
    case LOCALE_IFIRSTWEEKOFYEAR: return true;
    default: return false;
    }
}

} // namespace

namespace {
// The version reported; tests of version-dependent branches change it.
std::atomic<DWORD> g_versionMajor{PLATFORM_VERSION_MAJOR};
std::atomic<DWORD> g_versionMinor{PLATFORM_VERSION_MINOR};
std::atomic<DWORD> g_versionBuild{PLATFORM_VERSION_BUILD};
} // namespace

// The three stores are separate, so set the version while no other thread is asking for it.
void PlatformSetWindowsVersion(DWORD major, DWORD minor, DWORD build)
{
    g_versionMajor = major;
    g_versionMinor = minor;
    g_versionBuild = build;
}

void PlatformGetWindowsVersion(DWORD& major, DWORD& minor, DWORD& build)
{
    major = g_versionMajor;
    minor = g_versionMinor;
    build = g_versionBuild;
}

BOOL GetVersionExW(LPOSVERSIONINFOW info)
{
    // The caller must fill in the size first: it tells which of the two structures the pointer
    // leads to. Nothing is written before it has been checked.
    if (!info || (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW) &&
                  info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXW))) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    info->dwMajorVersion = g_versionMajor;
    info->dwMinorVersion = g_versionMinor;
    info->dwBuildNumber = g_versionBuild;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    info->szCSDVersion[0] = L'\0';
    // The extra fields exist only in the larger structure; writing them for the smaller one would
    // run past the caller's memory. The cast relies on both starting with the same fields.
    if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXW)) {
        auto* ex = reinterpret_cast<OSVERSIONINFOEXW*>(info);
        ex->wServicePackMajor = 0;
        ex->wServicePackMinor = 0;
        ex->wSuiteMask = 0x0100; // VER_SUITE_SINGLEUSERTS
        ex->wProductType = VER_NT_WORKSTATION;
        ex->wReserved = 0;
    }
    return TRUE;
}

NTSTATUS RtlGetVersion(PRTL_OSVERSIONINFOW info)
{
    // Goes through GetVersionExW, so the same size rule applies, and a failure sets the last error
    // as well as the returned status.
    return GetVersionExW(info) ? STATUS_SUCCESS : STATUS_INVALID_PARAMETER;
}

DWORD GetVersion()
{
    // The build is in the high word, the minor version in the second byte and the major version in
    // the lowest: major 6, minor 1, build 0x100 give 0x01000106.
    return (g_versionBuild << 16) | (g_versionMinor << 8) | g_versionMajor;
}

// Null or an empty string removes the override. No cache has to be cleared: EntryForName compares
// names, and the kept answers are keyed by table row.
void PlatformSetUserLocaleName(const char* name)
{
    std::lock_guard<std::mutex> g(LocaleLock());
    OverrideName() = name ? name : "";
}

// The locale for sorting, chosen like the user's locale but with LC_COLLATE in place of LC_TIME. A
// null result means that there is no collation to apply: the name is empty, C or POSIX, or the
// locale could not be made. The caller must not free the result, which is shared.
locale_t PlatformUserCollationLocale()
{
    std::string name;
    {
        std::lock_guard<std::mutex> g(LocaleLock());
        name = OverrideName();
    }
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        // Tested before each variable, so an override keeps the environment from being read at
        // all.
        if (!name.empty())
            break;
        const char* value = std::getenv(variable);
        if (value && *value)
            name = value;
    }
    // The last test is "starts with", which catches C.UTF-8.
    if (name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0)
        return static_cast<locale_t>(0);
    // Taken a second time, after the first guard has gone. It is held while the locale is made, so
    // two threads cannot both make the same one and lose a copy.
    std::lock_guard<std::mutex> g(LocaleLock());
    // Kept for the life of the process (sorts hold them), so never destroyed.
    static auto& made = *new std::map<std::string, locale_t>;
    auto it = made.find(name);
    if (it != made.end())
        return it->second;
    // LC_CTYPE goes along so that the collation reads the bytes in the locale's own character set.
    locale_t loc = newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0));
    if (!loc) {
        // "de_DE" without a codeset: the UTF-8 variant, the usual install.
        const std::string base = name.substr(0, name.find_first_of(".@"));
        loc = newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, (base + ".UTF-8").c_str(), static_cast<locale_t>(0));
    }
    // A null is stored too, so a locale that is not installed is tried only once.
    made[name] = loc;
    return loc;
}

LCID GetUserDefaultLCID()
{
    // EntryForName never gives null, so the result can be used directly.
    return EntryForName(UserLocaleName())->lcid;
}

LCID GetSystemDefaultLCID()
{
    // One locale serves the user, the system and the thread; the calls below lead back to the same
    // lookup.
    return GetUserDefaultLCID();
}

LANGID GetUserDefaultLangID()
{
    return LANGIDFROMLCID(GetUserDefaultLCID());
}

LANGID GetSystemDefaultLangID()
{
    return GetUserDefaultLangID();
}

LANGID GetUserDefaultUILanguage()
{
    return GetUserDefaultLangID();
}

LCID GetThreadLocale()
{
    return GetUserDefaultLCID();
}

int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int dataLength)
{
    const bool returnNumber = (type & LOCALE_RETURN_NUMBER) != 0;
    // The flags are removed before the type is used, since the range tests, the switches and the
    // cache key need the bare type.
    type &= ~(LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP | LOCALE_RETURN_NUMBER);
    // A null buffer is accepted only with length 0, which asks for the size needed.
    if (dataLength < 0 || (dataLength > 0 && !data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The invariant locale borrows the en_US row, so this flag has to travel with the entry
    // wherever an answer is chosen.
    const bool invariant = locale == LOCALE_INVARIANT;
    const LocaleEntry* entry;
    if (invariant)
        entry = &kLocales[0];
    else if (locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == LOCALE_NEUTRAL)
        entry = EntryForName(UserLocaleName());
    else
        entry = EntryForLcid(locale);
    if (!entry) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // An answer depends only on the entry and the type (the C library's
    // data does not change while the process runs): each is worked out once.
    std::wstring value;
    bool found = false;
    {
        using Key = std::pair<std::pair<const LocaleEntry*, bool>, LCTYPE>;
        // Never destroyed, so calls during static destruction still work. The key includes the
        // invariant flag because en_US and the invariant locale share a row but differ in answers,
        // such as "M/d/yyyy" and "MM/dd/yyyy".
        static auto& answers = *new std::map<Key, std::pair<bool, std::wstring>>;
        const Key key{{entry, invariant}, type};
        {
            // Held only for the lookup and the copy. The answer is worked out without the lock, as
            // opening a locale is slow; two threads may do the same work, and emplace then keeps
            // the first of two equal results.
            std::lock_guard<std::mutex> g(LocaleLock());
            auto it = answers.find(key);
            if (it != answers.end()) {
                found = it->second.first;
                value = it->second.second;
            }
        }
        if (!found) {
            const bool english = invariant || entry->lcid == 0x0409;
            // The order decides: the table row first, then the C library, then English for what
            // neither knows. For en_US and the invariant locale the library is left out, so their
            // answers are the same on every machine.
            found = IdentityValue(*entry, invariant, type, value) || (!english && LibraryValue(*entry, type, value)) ||
                    EnglishValue(type, invariant, value);
            if (found) { // unknown types stay out: callers choose them
                std::lock_guard<std::mutex> g(LocaleLock());
                answers.emplace(key, std::make_pair(found, value));
            }
        }
    }
    if (!found) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    if (returnNumber) {
        if (!IsNumeric(type)) {
            SetLastError(ERROR_INVALID_FLAGS);
            return 0;
        }
        // The language identifier is the one number kept as hexadecimal text: "0407" has to be
        // read as 0x0407, not as 407.
        DWORD number = static_cast<DWORD>(std::wcstoul(value.c_str(), nullptr, type == LOCALE_ILANGUAGE ? 16 : 10));
        // The size of a DWORD in characters, rounded up: 1 where WCHAR has four bytes, 2 where it
        // has two.
        const int needed = sizeof(DWORD) / sizeof(WCHAR) > 0 ? static_cast<int>((sizeof(DWORD) + sizeof(WCHAR) - 1) / sizeof(WCHAR)) : 1;
        if (dataLength == 0)
            return needed;
        if (dataLength < needed) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        // Copied as raw bytes: the buffer then holds a binary number, not text, and has no
        // terminator.
        std::memcpy(data, &number, sizeof number);
        return needed;
    }
    // The terminator is counted, so even an empty answer returns 1 and 0 always means failure.
    const int needed = static_cast<int>(value.size() + 1);
    if (dataLength == 0)
        return needed;
    // A short buffer is left untouched, never filled with a cut text.
    if (dataLength < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wmemcpy(data, value.c_str(), value.size() + 1);
    return needed;
}
