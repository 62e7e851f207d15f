// The view base's shared date helpers.
#include "VizoPlannerView.h"

#include "VizoAppointment.h"
#include "VizoPlannerBlock.h"
#include "VizoPlannerDates.h"

#include "LocaleFormat.h"
#include "SystemInfo.h"

using namespace VizoPlannerDates;

namespace {

CString LocaleName(LCID lcid, LCTYPE type)
{
    // A failed lookup gives an empty string, so the yes-or-no locale tests below then answer
    // FALSE.
    wchar_t buf[80] = {};
    return GetLocaleInfoW(lcid, type, buf, 80) > 0 ? CString(buf) : CString();
}

} // namespace

CString CVizoPlannerView::FormatDate(const COleDateTime& date, LPCTSTR lpszPicture, LCID lcid)
{
    const CString strPicture = lpszPicture != nullptr ? lpszPicture : L"";
    const bool bValid = IsUsable(date);
    int y = 0, m = 0, d = 0;
    if (bValid)
        CivilFromSerial(SerialOf(date), y, m, d);
    // Windows formats dates from 1601 on; earlier years, unusable dates and a failed
    // GetDateFormatW all fall through to the reader below.
    if (bValid && y >= 1601) {
        SYSTEMTIME st = {};
        st.wYear = static_cast<WORD>(y);
        st.wMonth = static_cast<WORD>(m);
        st.wDay = static_cast<WORD>(d);
        // SYSTEMTIME counts Sunday as 0, while MondayBased gives it 7; the remainder maps 7 to 0
        // and leaves Monday to Saturday at 1 to 6.
        st.wDayOfWeek = static_cast<WORD>(MondayBased(SerialOf(date)) % 7);
        wchar_t buf[260] = {};
        if (GetDateFormatW(lcid, 0, &st, strPicture.GetString(), buf, 260) > 0)
            return CString(buf);
    }
    // Our own reader: runs of d, M and y; everything else as it stands.
    CString out;
    const int n = strPicture.GetLength();
    // Each turn takes one run of equal characters: "dd MMM" splits into dd, a blank and MMM.
    // Quotes have no special meaning here.
    for (int i = 0; i < n;) {
        const wchar_t c = strPicture[i];
        int run = 1;
        while (i + run < n && strPicture[i + run] == c)
            ++run;
        i += run;
        if (c != L'd' && c != L'M' && c != L'y') {
            out += CString(c, run);
            continue;
        }
        // An unusable date drops its fields but keeps the text between them, so "dd/MM" gives "/".
        if (!bValid)
            continue;
        CString part;
        if (c == L'd') {
            // The locale's day name constants follow one another from Monday, so the zero-based
            // day is added to the first.
            const int nDay = MondayBased(SerialOf(date)) - 1; // 0 = Monday
            if (run == 1)
                part.Format(L"%d", d);
            else if (run == 2)
                part.Format(L"%.2d", d);
            else if (run == 3)
                part = LocaleName(lcid, LOCALE_SABBREVDAYNAME1 + static_cast<LCTYPE>(nDay));
            else if (run == 4)
                part = LocaleName(lcid, LOCALE_SDAYNAME1 + static_cast<LCTYPE>(nDay));
        } else if (c == L'M') {
            if (run == 1)
                part.Format(L"%d", m);
            else if (run == 2)
                part.Format(L"%.2d", m);
            else if (run == 3)
                part = LocaleName(lcid, LOCALE_SABBREVMONTHNAME1 + static_cast<LCTYPE>(m - 1));
            else if (run == 4)
                part = LocaleName(lcid, LOCALE_SMONTHNAME1 + static_cast<LCTYPE>(m - 1));
        } else {
            // Short forms keep the last digits of a four-digit year: 987 becomes 0987, and yy
            // gives 87. A run of three, or of more than five, adds nothing.
            if (run == 1 || run == 2) {
                part.Format(L"%.4d", y);
                part = part.Right(run);
            } else if (run == 4 || run == 5) {
                part.Format(L"%d", y);
            }
        }
        out += part;
    }
    return out;
}

BOOL CVizoPlannerView::IsAppointmentInDate(const CVizoAppointment& app, const COleDateTime& date)
{
    const long D = SerialOf(date), S = SerialOf(app.GetStart()), E = SerialOf(app.GetFinish());
    if (app.IsAllDay())
        return S <= D && D <= E;
    // A timed item ending exactly at midnight does not reach the new day: Monday 22:00 to Tuesday
    // 00:00 is Monday's only. The half second absorbs rounding, and S == D keeps an item that
    // starts and ends at the same midnight.
    return S == D || (S < D && Linear(app.GetFinish()) > static_cast<double>(D) + kHalfSecond);
}

BOOL CVizoPlannerView::IsOneDay(const COleDateTime& date1, const COleDateTime& date2)
{
    return SerialOf(date1) == SerialOf(date2);
}

COleDateTime CVizoPlannerView::GetWeekStart(const COleDateTime& date, int nFirstDayOfWeek)
{
    const long s = SerialOf(date);
    const int w = MondayBased(s) % 7 + 1; // 1 = Sunday
    // Adding 7 keeps the remainder from going negative. For a Wednesday (4) with weeks from Monday
    // (2), (4 - 2 + 7) % 7 = 2, so it goes back two days.
    return FromSerial(s - ((w - nFirstDayOfWeek + 7) % 7));
}

int CVizoPlannerView::GetTimeDeltaInMinutes(int nTimeDelta) { return CVizoPlannerBlock::GetTimeDeltaInMinutes(nTimeDelta); }

CString CVizoPlannerView::GetDateSeparator() { return LocaleName(LOCALE_USER_DEFAULT, LOCALE_SDATE); }

CString CVizoPlannerView::GetTimeSeparator() { return LocaleName(LOCALE_USER_DEFAULT, LOCALE_STIME); }

CString CVizoPlannerView::GetAMPMDesignator(BOOL bAM)
{
    return LocaleName(LOCALE_USER_DEFAULT, bAM ? LOCALE_S1159 : LOCALE_S2359);
}

BOOL CVizoPlannerView::Is24HourFormat() { return LocaleName(LOCALE_USER_DEFAULT, LOCALE_ITIME) == L"1"; }

BOOL CVizoPlannerView::IsDayMonthOrder() { return LocaleName(LOCALE_USER_DEFAULT, LOCALE_IDATE) == L"1"; }

BOOL CVizoPlannerView::IsDayLeadingZero() { return LocaleName(LOCALE_USER_DEFAULT, LOCALE_IDAYLZERO) == L"1"; }

CString CVizoPlannerView::GetDateIntervalText(const COleDateTime& start, const COleDateTime& end)
{
    const bool bZero = IsDayLeadingZero() != FALSE;
    const CString strPicture = CString(IsDayMonthOrder() ? (bZero ? L"dd MMM" : L"d MMM") : (bZero ? L"MMM dd" : L"MMM d")) +
                               L"   ";
    CString str = FormatDate(start, strPicture, LOCALE_USER_DEFAULT) +
                  CVizoAppointment::FormatTime(start, TIME_NOSECONDS, FALSE, LOCALE_USER_DEFAULT) + L" - ";
    // The second date is written only when the interval ends on another day; the picture's three
    // trailing blanks part date and time.
    if (!IsOneDay(start, end))
        str += FormatDate(end, strPicture, LOCALE_USER_DEFAULT);
    return str + CVizoAppointment::FormatTime(end, TIME_NOSECONDS, FALSE, LOCALE_USER_DEFAULT);
}
