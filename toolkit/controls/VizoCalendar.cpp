#include "VizoCalendar.h"

#include "DC.h"
#include "LocaleFormat.h"
#include "VizoColorSets.h"
#include "VizoDateTimeCtrl.h"
#include "VizoDialog.h"
#include "VizoGlobalData.h"
#include "VizoMemDC.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"
#include "WinGdi.h"
#include "WinKeys.h"
#include "Utf16.h"

#include <algorithm>
#include <cmath>
#include <langinfo.h>
#include <set>

IMPLEMENT_DYNCREATE(CVizoCalendar, CVizoWnd)

namespace {

int Scaled(int n)
{
    return static_cast<int>(n * VIZOGetDPIScale());
}

CString LocaleText(LCTYPE type)
{
    wchar_t buffer[128] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 128) <= 0)
        return CString();
    return CString(buffer);
}

// A name from the C library's current locale (read, never switched).
CString CurrentLocaleText(nl_item item)
{
    const char* text = nl_langinfo(item);
    return text ? CString(PlatformUtf8ToWide(text).c_str()) : CString();
}

BOOL IsValid(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && std::isfinite(date.m_dt);
}

// Years the calendar can lay out.
BOOL InCalendarYears(const COleDateTime& date)
{
    return IsValid(date) && date.m_dt >= COleDateTime(100, 1, 1, 0, 0, 0).m_dt &&
           date.m_dt < COleDateTime(9999, 1, 1, 0, 0, 0).m_dt;
}

// The day of a date, without its time.
COleDateTime DayOf(const COleDateTime& date)
{
    if (!IsValid(date))
        return date;
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

COleDateTime AddDays(const COleDateTime& date, int nDays)
{
    return DayOf(date + COleDateTimeSpan(nDays, 0, 0, 0));
}

// Whole days from a to b.
int DaysBetween(const COleDateTime& a, const COleDateTime& b)
{
    return static_cast<int>(std::lround((b - a).GetTotalDays()));
}

// 0 Sunday ... 6.
int WeekdayOf(const COleDateTime& date)
{
    return date.GetDayOfWeek() - 1;
}

COleDateTime DefaultMin()
{
    return COleDateTime(100, 1, 1, 0, 0, 0);
}

COleDateTime DefaultMax()
{
    return COleDateTime(9998, 12, 31, 23, 59, 59);
}

constexpr int kCols = 7;
constexpr int kRows = 6;

} // namespace

CVizoCalendar::CVizoCalendar() : m_dateMin(DefaultMin()), m_dateMax(DefaultMax())
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    m_nFirstMonth = now.GetMonth();
    m_nFirstYear = now.GetYear();
    SetFirstDayOfWeek(-1);
    SetFirstWeekOfYear(-1);
}

CVizoCalendar::~CVizoCalendar() = default;

BOOL CVizoCalendar::IsEmptyDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && std::fabs(date.m_dt) < 0.5 / 86400.0;
}

BOOL CVizoCalendar::InLimits(const COleDateTime& date) const
{
    return IsValid(date) && !(date < m_dateMin) && !(date > m_dateMax);
}

void CVizoCalendar::PostNcDestroy()
{
    // A popup belongs to nobody once closed; a child to its parent object.
    if (m_bPopup)
        delete this;
}

BOOL CVizoCalendar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (GetSafeHwnd())
        return FALSE;
    const LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if ((dwStyle & WS_POPUP) == 0) {
        if (pParentWnd == nullptr)
            return FALSE;
        if (!CreateEx(0, cls, L"", dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                      rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
            return FALSE;
        RecalcLayout(FALSE);
        return TRUE;
    }
    m_bPopup = TRUE;
    m_pDateTimeCtrl = DYNAMIC_DOWNCAST(CVizoDateTimeCtrl, pParentWnd);
    m_hOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    const CSize size = CalcSize();
    // Right edge on the control's right edge, top on its bottom; then into
    // the nearest monitor's work area (over the control when no room below).
    int x = rect.right - size.cx, y = rect.bottom;
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    CRect work(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    if (::GetMonitorInfoW(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &mi))
        work = mi.rcWork;
    if (x + size.cx > work.right)
        x = work.right - size.cx;
    if (x < work.left)
        x = work.left;
    if (y + size.cy > work.bottom)
        y = std::max<int>(work.top, rect.top - size.cy);
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_WINDOWEDGE, cls, L"", (dwStyle & ~WS_VISIBLE) | WS_BORDER, x,
                  y, size.cx, size.cy, m_hOwner, nullptr)) {
        m_bPopup = FALSE;
        m_pDateTimeCtrl = nullptr;
        return FALSE;
    }
    RecalcLayout(FALSE);
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

CWnd* CVizoCalendar::CreateInPlaceOf(CWnd* pParent, UINT nID, DWORD dwStyle, const RECT& rect)
{
    return Create(dwStyle & ~WS_POPUP, rect, pParent, nID) ? this : nullptr;
}

void CVizoCalendar::NotifyParent(UINT nCode)
{
    const HWND hParent = ::GetParent(m_hWnd);
    if (hParent != nullptr)
        ::SendMessageW(hParent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), nCode), reinterpret_cast<LPARAM>(m_hWnd));
}

CSize CVizoCalendar::CalcSize()
{
    const int cx = kCols * Scaled(26) + 2 * Scaled(4) + 2;
    const int cy = Scaled(24) + Scaled(18) + kRows * Scaled(18) + Scaled(24) + 2 * Scaled(4) + 2;
    return CSize(cx, cy);
}

void CVizoCalendar::Layout()
{
    m_cxCell = Scaled(26);
    m_cyCell = Scaled(18);
    const int m = Scaled(4);
    CRect rect(0, 0, CalcSize().cx - 2, CalcSize().cy - 2);
    if (GetSafeHwnd())
        GetClientRect(rect);
    rect.DeflateRect(m, m);
    m_rectCaption = CRect(rect.left, rect.top, rect.right, rect.top + Scaled(24));
    m_rectPrev = CRect(m_rectCaption.left, m_rectCaption.top, m_rectCaption.left + Scaled(20), m_rectCaption.bottom);
    m_rectNext = CRect(m_rectCaption.right - Scaled(20), m_rectCaption.top, m_rectCaption.right, m_rectCaption.bottom);
    m_rectDays = CRect(rect.left, m_rectCaption.bottom + m_cyCell, rect.left + kCols * m_cxCell,
                       m_rectCaption.bottom + m_cyCell + kRows * m_cyCell);
    m_rectToday.SetRectEmpty();
    if (m_bTodayButton)
        m_rectToday = CRect(rect.left + Scaled(20), m_rectDays.bottom + Scaled(2), rect.right - Scaled(20),
                            m_rectDays.bottom + Scaled(22));
}

void CVizoCalendar::RecalcLayout(BOOL bRedraw)
{
    // Never lay out a month outside the years the calendar knows.
    if (m_nFirstYear < 100 || (m_nFirstYear == 100 && m_nFirstMonth < 1)) {
        m_nFirstYear = 100;
        m_nFirstMonth = 1;
    }
    if (m_nFirstYear > 9998) {
        m_nFirstYear = 9998;
        m_nFirstMonth = 12;
    }
    m_nFirstMonth = std::clamp(m_nFirstMonth, 1, 12);
    Layout();
    m_nMonths = 1;
    m_dateFirstVisible = COleDateTime(m_nFirstYear, m_nFirstMonth, 1, 0, 0, 0);
    int nLastMonth = m_nFirstMonth + m_nMonths - 1, nLastYear = m_nFirstYear + (nLastMonth - 1) / 12;
    nLastMonth = (nLastMonth - 1) % 12 + 1;
    m_dateLastVisible =
        COleDateTime(nLastYear, nLastMonth, GetMaxMonthDay(nLastMonth, nLastYear), 23, 59, 59);
    if (m_bFollowSelection)
        FollowSelection();
    if (bRedraw && GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVizoCalendar::FollowSelection()
{
    if (m_mapSelected.IsEmpty())
        return;
    COleDateTime ref = GetFirstSelectedDate();
    BOOL bWeekShaped = FALSE, bSingleWeek = FALSE, bBeyond = FALSE;
    if (m_bSnapToWeeks && m_bMultipleSelection) {
        std::vector<COleDateTime> dates;
        GetSelectedDates(dates, TRUE);
        const COleDateTime lo = dates.front(), hi = dates.back();
        const int nSpan = DaysBetween(lo, hi);
        if (GetWeekStart(lo) == lo && (nSpan >= 6 || nSpan == 4)) {
            bWeekShaped = TRUE;
            bSingleWeek = nSpan == 6 || nSpan == 4;
            ref = lo;
            bBeyond = lo < m_dateFirstVisible || hi > m_dateLastVisible;
        }
    }
    const int y = ref.GetYear(), m = ref.GetMonth(), d = ref.GetDay();
    COleDateTime start, base = ref;
    // Same day of another month, cut to that month's length.
    const auto stepMonths = [d](int nYear, int nMonth) {
        return COleDateTime(nYear, nMonth, std::min(d, GetMaxMonthDay(nMonth, nYear)), 0, 0, 0);
    };
    if (ref < m_dateFirstVisible) {
        if (bWeekShaped) {
            // A single week keeps its row: month start to month start.
            start = GetWeekStart(m_dateFirstVisible);
            if (bSingleWeek)
                base = GetWeekStart(COleDateTime(y, m, 1, 0, 0, 0));
        } else {
            int nYear = y, nMonth = m;
            start = ref;
            while (start < m_dateFirstVisible && nYear <= 9998) {
                if (++nMonth > 12) {
                    nMonth = 1;
                    ++nYear;
                }
                start = stepMonths(nYear, nMonth);
            }
        }
    } else if (ref > m_dateLastVisible || bBeyond) {
        if (bWeekShaped) {
            start = GetWeekStart(
                COleDateTime(m_dateLastVisible.GetYear(), m_dateLastVisible.GetMonth(), 1, 0, 0, 0));
            if (bSingleWeek)
                base = GetWeekStart(COleDateTime(y, m, 1, 0, 0, 0));
        } else {
            int nYear = y, nMonth = m;
            start = ref;
            while (start > m_dateLastVisible && nYear >= 100) {
                if (--nMonth < 1) {
                    nMonth = 12;
                    --nYear;
                }
                start = stepMonths(nYear, nMonth);
            }
        }
    } else {
        return;
    }
    OffsetSelection(DaysBetween(base, start));
}

void CVizoCalendar::EnableTodayButton(BOOL bEnable)
{
    m_bTodayButton = bEnable;
    RecalcLayout(TRUE);
}

void CVizoCalendar::EnableWeekNumbers(BOOL bEnable)
{
    m_bWeekNumbers = bEnable;
    RecalcLayout(TRUE);
}

void CVizoCalendar::SetFirstDayOfWeek(int nDay)
{
    if (nDay < 0) {
        // The locale counts from Monday = 0; 6 is Sunday.
        const CString s = LocaleText(LOCALE_IFIRSTDAYOFWEEK);
        const int n = s.IsEmpty() ? 6 : std::clamp(static_cast<int>(s[0] - L'0'), 0, 6);
        nDay = n == 6 ? 0 : n + 1;
    }
    m_nFirstDayOfWeek = nDay % 7;
    RecalcLayout(TRUE);
}

void CVizoCalendar::SetFirstWeekOfYear(int nRule)
{
    if (nRule < 0) {
        const CString s = LocaleText(LOCALE_IFIRSTWEEKOFYEAR);
        nRule = s.IsEmpty() ? 0 : static_cast<int>(s[0] - L'0');
    }
    m_nFirstWeekOfYear = std::clamp(nRule, 0, 2);
    RecalcLayout(TRUE);
}

int CVizoCalendar::CalcWeekNumber(int nYear0, int nYear, int nMonth) const
{
    const int off1 = (WeekdayOf(COleDateTime(nYear0, 1, 1, 0, 0, 0)) + 7 - m_nFirstDayOfWeek) % 7;
    const int adjust = m_nFirstWeekOfYear == 1 ? (off1 != 0) : m_nFirstWeekOfYear == 2 ? (off1 >= 4) : 0;
    const COleDateTime first(nYear, nMonth, 1, 0, 0, 0);
    const int offF = (WeekdayOf(first) + 7 - m_nFirstDayOfWeek) % 7;
    const int doy = first.GetDayOfYear();
    return (doy - offF + off1) / 7 - adjust + 1;
}

int CVizoCalendar::ShownWeekNumber(int nWeek)
{
    if (nWeek == 54)
        return 1;
    if (nWeek == 0)
        return 53;
    return nWeek;
}

CString CVizoCalendar::CutName(const CString& strName, int nLength)
{
    if (nLength < 0 || strName.GetLength() <= nLength)
        return strName;
    // A high surrogate left alone at the end would be half a character.
    if (nLength > 0 && strName[nLength - 1] >= 0xD800 && strName[nLength - 1] <= 0xDBFF)
        --nLength;
    return strName.Left(nLength);
}

CString CVizoCalendar::GetMonthName(int nMonth) const
{
    const CVizoLocaleScope scope(m_bKeepLocale);
    nMonth = std::clamp(nMonth, 1, 12);
    if (scope.KeepsCurrent())
        return CurrentLocaleText(static_cast<nl_item>(MON_1 + nMonth - 1));
    return LocaleText(LOCALE_SMONTHNAME1 + static_cast<LCTYPE>(nMonth - 1));
}

CString CVizoCalendar::GetDayName(int nDayOfWeek) const
{
    const CVizoLocaleScope scope(m_bKeepLocale);
    nDayOfWeek = ((nDayOfWeek % 7) + 7) % 7;
    const CString strName =
        scope.KeepsCurrent() ? CurrentLocaleText(static_cast<nl_item>(ABDAY_1 + nDayOfWeek))
                             : LocaleText(LOCALE_SABBREVDAYNAME1 + static_cast<LCTYPE>((nDayOfWeek + 6) % 7));
    return CutName(strName, m_nDayNameLength);
}

void CVizoCalendar::SetMinDate(const COleDateTime& date)
{
    // Not a date the calendar can show: no limit, as for the empty date.
    m_dateMin = IsEmptyDate(date) || !InCalendarYears(date) ? DefaultMin() : DayOf(date);
    if (m_dateFirstVisible < m_dateMin)
        m_dateFirstVisible = m_dateMin;
    if (m_dateLastVisible < m_dateMin)
        m_dateLastVisible = m_dateMin;
    if (IsValid(m_dateFocus) && m_dateFocus < m_dateMin)
        m_dateFocus = m_dateMin;
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVizoCalendar::SetMaxDate(const COleDateTime& date)
{
    if (IsEmptyDate(date) || !InCalendarYears(date))
        m_dateMax = DefaultMax();
    else
        m_dateMax = COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 23, 59, 59);
    if (m_dateFirstVisible > m_dateMax)
        m_dateFirstVisible = m_dateMax;
    if (m_dateLastVisible > m_dateMax)
        m_dateLastVisible = m_dateMax;
    if (IsValid(m_dateFocus) && m_dateFocus > m_dateMax)
        m_dateFocus = m_dateMax;
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CVizoCalendar::EnsureVisible(const COleDateTime& date, BOOL bRedraw)
{
    if (!InCalendarYears(date) || !InLimits(date))
        return FALSE;
    if (!(date < m_dateFirstVisible) && !(date > m_dateLastVisible))
        return TRUE;
    m_nFirstMonth = date.GetMonth();
    m_nFirstYear = date.GetYear();
    if (bRedraw)
        RecalcLayout(TRUE);
    else
        RecalcLayout(FALSE);
    return TRUE;
}

void CVizoCalendar::NextMonth()
{
    const int nMaxYear = m_dateMax.GetYear(), nMaxMonth = m_dateMax.GetMonth();
    if (++m_nFirstMonth <= 12) {
        if (nMaxYear == m_nFirstYear)
            m_nFirstMonth = std::min(m_nFirstMonth, nMaxMonth);
    } else if (m_nFirstYear < nMaxYear) {
        m_nFirstMonth = 1;
        ++m_nFirstYear;
    } else {
        m_nFirstYear = nMaxYear;
        m_nFirstMonth = nMaxMonth;
    }
    m_bFollowSelection = TRUE;
    RecalcLayout(TRUE);
    m_bFollowSelection = FALSE;
    Notify(VIZOMSG_DOVO_CALENDAR_ON_MONTHCHANGED);
}

void CVizoCalendar::PrevMonth()
{
    const int nMinYear = m_dateMin.GetYear(), nMinMonth = m_dateMin.GetMonth();
    if (--m_nFirstMonth < 1) {
        if (nMinYear < m_nFirstYear) {
            m_nFirstMonth = 12;
            --m_nFirstYear;
        } else {
            m_nFirstYear = nMinYear;
            m_nFirstMonth = nMinMonth;
        }
    } else if (nMinYear == m_nFirstYear) {
        m_nFirstMonth = std::max(m_nFirstMonth, nMinMonth);
    }
    m_bFollowSelection = TRUE;
    RecalcLayout(TRUE);
    m_bFollowSelection = FALSE;
    Notify(VIZOMSG_DOVO_CALENDAR_ON_MONTHCHANGED);
}

int CVizoCalendar::GetMaxMonthDay(int nMonth, int nYear)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (nMonth < 1 || nMonth > 12)
        return 0;
    if (nMonth == 2 && nYear % 4 == 0 && (nYear % 100 != 0 || nYear % 400 == 0))
        return 29;
    return kDays[nMonth - 1];
}

COleDateTime CVizoCalendar::GetWeekStart(const COleDateTime& date) const
{
    if (!IsValid(date))
        return date;
    const int nBack = (WeekdayOf(date) + 7 - m_nFirstDayOfWeek) % 7;
    return date - COleDateTimeSpan(nBack, 0, 0, 0);
}

// ---- selection ----

BOOL CVizoCalendar::IsDateMarked(const COleDateTime& date) const
{
    return m_mapMarked.Has(date.m_dt);
}

BOOL CVizoCalendar::IsDateMarked(int nYear, int nMonth, int nDay) const
{
    return IsDateMarked(COleDateTime(nYear, nMonth, nDay, 0, 0, 0));
}

COLORREF CVizoCalendar::GetDateColor(const COleDateTime& date) const
{
    COLORREF clr = static_cast<COLORREF>(-1);
    m_mapDateColors.Lookup(date.m_dt, clr);
    return clr;
}

void CVizoCalendar::SetDateColor(const COleDateTime& date, COLORREF clr)
{
    if (!IsValid(date))
        return;
    if (clr == static_cast<COLORREF>(-1))
        m_mapDateColors.RemoveKey(DayOf(date).m_dt);
    else
        m_mapDateColors.SetAt(DayOf(date).m_dt, clr);
}

void CVizoCalendar::SetMarkedDates(const CArray<DATE, DATE>& arDates, BOOL bRedraw)
{
    m_mapMarked.RemoveAll();
    for (INT_PTR i = 0; i < arDates.GetSize(); ++i) {
        const COleDateTime date(arDates[i]);
        if (IsValid(date) && !(date < m_dateFirstVisible) && !(date > m_dateLastVisible))
            m_mapMarked.SetAt(DayOf(date).m_dt, 1);
    }
    if (bRedraw)
        RedrawDaysNow();
}

void CVizoCalendar::RedrawDaysNow()
{
    if (GetSafeHwnd())
        RedrawWindow(m_rectDays, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVizoCalendar::InvalidateDate(const COleDateTime& date)
{
    if (!GetSafeHwnd() || !IsValid(date))
        return;
    const CRect rect = GetDayRect(date);
    if (!rect.IsRectEmpty())
        InvalidateRect(rect, FALSE);
}

COleDateTime CVizoCalendar::GetFirstSelectedDate() const
{
    COleDateTime first;
    BOOL bFound = FALSE;
    m_mapSelected.ForEach([&](double dKey) {
        if (!bFound) {
            first = COleDateTime(dKey);
            bFound = TRUE;
        }
    });
    return first;
}

BOOL CVizoCalendar::IsDateSelected(const COleDateTime& date) const
{
    return m_mapSelected.Has(date.m_dt);
}

void CVizoCalendar::GetSelectedDates(std::vector<COleDateTime>& dates, BOOL bSorted) const
{
    const size_t nStart = dates.size();
    m_mapSelected.ForEach([&](double dKey) { dates.push_back(COleDateTime(dKey)); });
    if (bSorted)
        std::stable_sort(dates.begin() + static_cast<std::ptrdiff_t>(nStart), dates.end(),
                         [](const COleDateTime& a, const COleDateTime& b) { return a.m_dt < b.m_dt; });
}

void CVizoCalendar::GetSelectedDates(CList<COleDateTime>& lstDates, BOOL bSorted) const
{
    std::vector<COleDateTime> dates;
    GetSelectedDates(dates, bSorted);
    for (const COleDateTime& date : dates)
        lstDates.AddTail(date);
}

BOOL CVizoCalendar::SelectDate(const COleDateTime& date, BOOL bAddToSelection, BOOL bNotify, BOOL bRedraw)
{
    // Not a date of the years the calendar lays out: nothing to select.
    if (!InCalendarYears(date) || !InLimits(date))
        return FALSE;
    const COleDateTime day = DayOf(date);
    if (IsEmptyDate(m_dateFocus) || m_bFocusIsDefault) {
        const COleDateTime old = m_dateFocus;
        m_dateFocus = day;
        m_bFocusIsDefault = FALSE;
        InvalidateDate(old);
    }
    const COleDateTime first = GetFirstSelectedDate();
    if (m_mapSelected.GetCount() == 1 && first == day)
        return TRUE;
    const BOOL bReplace = !m_bMultipleSelection || !bAddToSelection;
    if (!bReplace && m_mapSelected.Has(day.m_dt))
        return TRUE;
    BOOL bManyReplaced = FALSE;
    if (bReplace) {
        bManyReplaced = m_mapSelected.GetCount() > 1;
        m_mapSelected.RemoveAll();
    }
    if (m_nMaxSelDates >= 1 && m_mapSelected.GetCount() >= m_nMaxSelDates)
        return FALSE;
    m_mapSelected.SetAt(day.m_dt, 1);
    if (day < m_dateFirstVisible || day > m_dateLastVisible) {
        m_nFirstMonth = day.GetMonth();
        m_nFirstYear = day.GetYear();
        RecalcLayout(TRUE);
    } else if (bRedraw && GetSafeHwnd()) {
        if (bManyReplaced) {
            RedrawDaysNow();
        } else {
            if (bReplace)
                InvalidateDate(first);
            InvalidateDate(day);
        }
    }
    if (bNotify)
        OnSelectionChanged();
    m_bSelChanged = TRUE;
    return TRUE;
}

BOOL CVizoCalendar::UnselectDate(const COleDateTime& date, BOOL bNotify, BOOL bRedraw)
{
    if (!m_mapSelected.RemoveKey(date.m_dt))
        return FALSE;
    m_bSelChanged = TRUE;
    if (bRedraw)
        InvalidateDate(date);
    if (bNotify)
        OnSelectionChanged();
    return TRUE;
}

void CVizoCalendar::ClearSelection(BOOL bNotify, BOOL bRedraw)
{
    if (m_mapSelected.IsEmpty())
        return;
    m_mapSelected.RemoveAll();
    m_bSelChanged = TRUE;
    if (bRedraw)
        RedrawDaysNow();
    if (bNotify)
        OnSelectionChanged();
}

BOOL CVizoCalendar::SetSelectedDates(const CList<COleDateTime>& lstDates, BOOL bNotify, BOOL bRedraw)
{
    if (!m_bMultipleSelection || (m_nMaxSelDates > 0 && lstDates.GetCount() > m_nMaxSelDates))
        return FALSE;
    // Every entry must be a date the calendar can show: nothing half-applied.
    for (POSITION pos = lstDates.GetHeadPosition(); pos != nullptr;)
        if (!InCalendarYears(lstDates.GetNext(pos)))
            return FALSE;
    m_mapSelected.RemoveAll();
    BOOL bLayout = FALSE, bFirst = TRUE;
    for (POSITION pos = lstDates.GetHeadPosition(); pos != nullptr;) {
        const COleDateTime day = DayOf(lstDates.GetNext(pos));
        if (bFirst && (day < m_dateFirstVisible || day > m_dateLastVisible)) {
            m_nFirstMonth = day.GetMonth();
            m_nFirstYear = day.GetYear();
            bLayout = TRUE;
        }
        bFirst = FALSE;
        if (IsEmptyDate(m_dateFocus) || m_bFocusIsDefault) {
            const COleDateTime old = m_dateFocus;
            m_dateFocus = day;
            m_bFocusIsDefault = FALSE;
            InvalidateDate(old);
        }
        m_mapSelected.SetAt(day.m_dt, 1);
    }
    m_bSelChanged = TRUE;
    if (bLayout)
        RecalcLayout(bRedraw);
    else if (bRedraw)
        RedrawDaysNow();
    if (bNotify)
        OnSelectionChanged();
    return TRUE;
}

BOOL CVizoCalendar::SelectRange(const COleDateTime& date1, const COleDateTime& date2, BOOL bNotify, BOOL bRedraw)
{
    if (!InCalendarYears(date1) || !InCalendarYears(date2))
        return FALSE;
    COleDateTime lo = DayOf(date1), hi = DayOf(date2);
    if (hi < lo)
        std::swap(lo, hi);
    CList<COleDateTime> lstDates;
    const int nDays = DaysBetween(lo, hi);
    for (int i = 0; i <= nDays; ++i)
        lstDates.AddTail(AddDays(lo, i));
    return SetSelectedDates(lstDates, bNotify, bRedraw);
}

void CVizoCalendar::SetMultipleSelection(BOOL bMultiple, int nMaxSelDates, BOOL bSnapToWeeks)
{
    m_bMultipleSelection = bMultiple;
    m_nMaxSelDates = nMaxSelDates;
    m_bSnapToWeeks = bSnapToWeeks;
    if (!bMultiple && m_mapSelected.GetCount() >= 2) {
        m_mapSelected.RemoveAll();
        if (GetSafeHwnd())
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

void CVizoCalendar::OffsetSelection(double dDays)
{
    if (m_mapSelected.IsEmpty())
        return;
    std::vector<COleDateTime> dates;
    GetSelectedDates(dates, FALSE);
    m_mapSelected.RemoveAll();
    BOOL bFocusMoved = FALSE;
    const COleDateTime focus = m_dateFocus;
    for (const COleDateTime& date : dates) {
        const COleDateTime moved(date.m_dt + dDays);
        m_mapSelected.SetAt(moved.m_dt, 1);
        if (!bFocusMoved && IsValid(focus) && focus == date) {
            m_dateFocus = COleDateTime(focus.m_dt + dDays);
            bFocusMoved = TRUE;
        }
    }
    m_bSelChanged = TRUE;
    OnSelectionChanged();
    if (bFocusMoved && GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVizoCalendar::OnSelectionChanged()
{
    Notify(VIZOMSG_DOVO_CALENDAR_ON_SELCHANGED);
}

void CVizoCalendar::Notify(UINT nMessage)
{
    // A popup has no owner to tell: its date-time control reads it on close.
    if (!GetSafeHwnd() || m_bPopup)
        return;
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    if (pOwner && pOwner->GetSafeHwnd())
        pOwner->SendMessage(nMessage, GetDlgCtrlID(), reinterpret_cast<LPARAM>(m_hWnd));
}

void CVizoCalendar::SetVisualManagerStyle(BOOL bOn)
{
    m_bVisualManagerStyle = bOn;
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- geometry ----

COleDateTime CVizoCalendar::FirstShownDay() const
{
    const COleDateTime first(m_nFirstYear, m_nFirstMonth, 1, 0, 0, 0);
    const int nOffset = (WeekdayOf(first) - m_nFirstDayOfWeek + 7) % 7;
    return AddDays(first, -nOffset);
}

CRect CVizoCalendar::GetDayRect(const COleDateTime& date) const
{
    if (!IsValid(date))
        return CRect();
    const int n = DaysBetween(FirstShownDay(), DayOf(date));
    if (n < 0 || n >= kCols * kRows)
        return CRect();
    const int x = m_rectDays.left + (n % kCols) * m_cxCell, y = m_rectDays.top + (n / kCols) * m_cyCell;
    return CRect(x, y, x + m_cxCell, y + m_cyCell);
}

COleDateTime CVizoCalendar::DayFromPoint(CPoint pt) const
{
    COleDateTime none;
    none.SetStatus(COleDateTime::invalid);
    if (!m_rectDays.PtInRect(pt) || m_cxCell <= 0 || m_cyCell <= 0)
        return none;
    const int n = (pt.y - m_rectDays.top) / m_cyCell * kCols + (pt.x - m_rectDays.left) / m_cxCell;
    return AddDays(FirstShownDay(), n);
}

// ---- accessibility ----

HRESULT CVizoCalendar::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (!pszName)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return CVizoWnd::get_accName(varChild, pszName);
    CString strText;
    if (m_hWnd)
        GetWindowText(strText);
    *pszName = SysAllocString(strText.IsEmpty() ? L"CalandarCtrl" : static_cast<LPCWSTR>(strText));
    return S_OK;
}

HRESULT CVizoCalendar::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (!pszValue)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return CVizoWnd::get_accValue(varChild, pszValue);
    *pszValue = nullptr;
    if (m_mapSelected.IsEmpty())
        return S_FALSE;
    const COleDateTime first = GetFirstSelectedDate();
    CString strValue;
    strValue.Format(L"%02d.%02d.%04d", first.GetDay(), first.GetMonth(), first.GetYear());
    *pszValue = SysAllocString(strValue);
    return S_OK;
}

HRESULT CVizoCalendar::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    if (!pszHelp)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return CVizoWnd::get_accHelp(varChild, pszHelp);
    *pszHelp = SysAllocString(L"VIZOCalendar");
    return S_OK;
}

// ---- popup and input ----

CWnd* CVizoCalendar::OwnerWnd() const
{
    return m_hOwner && ::IsWindow(m_hOwner) ? CWnd::FromHandlePermanent(m_hOwner) : nullptr;
}

CVizoDialog* CVizoCalendar::OwnerDialog() const
{
    const HWND hRoot = m_hOwner && ::IsWindow(m_hOwner) ? ::GetAncestor(m_hOwner, GA_ROOT) : nullptr;
    return hRoot ? DYNAMIC_DOWNCAST(CVizoDialog, CWnd::FromHandlePermanent(hRoot)) : nullptr;
}

void CVizoCalendar::ClosePopup(const COleDateTime& date)
{
    if (auto* pOwner = DYNAMIC_DOWNCAST(CVizoDateTimeCtrl, OwnerWnd())) {
        if (pOwner == m_pDateTimeCtrl && pOwner->GetCalendar() == this) {
            pOwner->CloseCalendar(date);
            return;
        }
    }
    SendMessage(WM_CLOSE);
}

void CVizoCalendar::OnToday()
{
    const COleDateTime today = DayOf(COleDateTime::GetCurrentTime());
    if (!InLimits(today))
        return;
    Choose(today);
}

void CVizoCalendar::Choose(const COleDateTime& date)
{
    if (!InLimits(date) || m_bClosing)
        return;
    SelectDate(date, FALSE, TRUE, TRUE);
    if (!m_bPopup) {
        NotifyParent(kNotifyDateChosen);
        return;
    }
    m_bClosing = TRUE;
    ClosePopup(DayOf(date));
}

void CVizoCalendar::Dismiss()
{
    if (m_bClosing)
        return;
    if (!m_bPopup) {
        NotifyParent(kNotifyCancel);
        return;
    }
    m_bClosing = TRUE;
    ClosePopup(COleDateTime());
}

void CVizoCalendar::MoveFocus(int nDays)
{
    const COleDateTime from = IsValid(m_dateFocus) && !IsEmptyDate(m_dateFocus) ? m_dateFocus : GetFirstSelectedDate();
    const COleDateTime date = AddDays(from, nDays);
    if (!InLimits(date))
        return;
    m_dateFocus = date;
    m_bFocusIsDefault = FALSE;
    SelectDate(date, FALSE, TRUE, TRUE);
    Invalidate();
}

void CVizoCalendar::OnDraw(CDC* pDC)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    VIZO_CALENDAR_COLORS colors;
    if (pVM) {
        if (m_bVisualManagerStyle)
            pVM->GetCalendarColors(this, colors);
        else
            pVM->CVizoVisualManager::GetCalendarColors(this, colors);
    }
    const auto pick = [](COLORREF clr, COLORREF clrDefault) { return clr == static_cast<COLORREF>(-1) ? clrDefault : clr; };
    const COLORREF clrCaption = pick(colors.clr[0], gd.m_clrBtnFace);
    const COLORREF clrCaptionText = pick(colors.clr[1], gd.m_clrBtnText);
    const COLORREF clrSel = pick(colors.clr[2], gd.m_clrHilite);
    const COLORREF clrSelText = colors.clr[2] == static_cast<COLORREF>(-1) ? gd.m_clrTextHilite
                                                                          : pick(colors.clr[3], gd.m_clrWindowText);
    const COLORREF clrToday = pick(colors.clr[4], RGB(187, 85, 3));

    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillSolidRect(rectClient, gd.m_clrWindow);
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&gd.m_fontRegular);

    // caption: arrows and the month
    pDC->FillSolidRect(m_rectCaption, clrCaption);
    pDC->SetTextColor(clrCaptionText);
    CString strCaption;
    strCaption.Format(L"%ls %04d", GetMonthName(m_nFirstMonth).GetString(), m_nFirstYear);
    CRect r = m_rectCaption;
    pDC->DrawText(strCaption, r, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    r = m_rectPrev;
    CString strPrev(L"<"), strNext(L">");
    pDC->DrawText(strPrev, r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    r = m_rectNext;
    pDC->DrawText(strNext, r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);

    // day names, from the first day of the week
    pDC->SetTextColor(gd.m_clrWindowText);
    for (int c = 0; c < kCols; ++c) {
        CString strDay = GetDayName(m_nFirstDayOfWeek + c);
        CRect rectCell(m_rectDays.left + c * m_cxCell, m_rectCaption.bottom, m_rectDays.left + (c + 1) * m_cxCell,
                       m_rectDays.top);
        pDC->DrawText(strDay, rectCell, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    }
    pDC->FillSolidRect(CRect(m_rectDays.left, m_rectDays.top - 1, m_rectDays.right, m_rectDays.top), gd.m_clrBtnShadow);

    // the six weeks
    const COleDateTime today = DayOf(COleDateTime::GetCurrentTime());
    CFont fontBold;
    LOGFONTW lf{};
    if (gd.m_fontRegular.GetLogFont(&lf)) {
        lf.lfWeight = FW_BOLD;
        fontBold.CreateFontIndirect(&lf);
    }
    COleDateTime day = FirstShownDay();
    for (int i = 0; i < kCols * kRows; ++i, day = AddDays(day, 1)) {
        CRect rectCell = GetDayRect(day);
        const BOOL bThisMonth = day.GetMonth() == m_nFirstMonth;
        const BOOL bSelected = IsDateSelected(day);
        if (bSelected)
            pDC->FillSolidRect(rectCell, clrSel);
        COLORREF clr = bSelected ? clrSelText : gd.m_clrWindowText;
        if (!bSelected && GetDateColor(day) != static_cast<COLORREF>(-1))
            clr = GetDateColor(day);
        if (!bSelected && (!bThisMonth || !InLimits(day)))
            clr = gd.m_clrGrayedText;
        pDC->SetTextColor(clr);
        const BOOL bBold = bThisMonth && IsDateMarked(day) && fontBold.GetSafeHandle();
        CFont* pPrev = bBold ? pDC->SelectObject(&fontBold) : nullptr;
        CString strNum;
        strNum.Format(L"%d", day.GetDay());
        if (InLimits(day))
            pDC->DrawText(strNum, rectCell, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        if (pPrev)
            pDC->SelectObject(pPrev);
        if (day == today) {
            CBrush br(clrToday);
            pDC->FrameRect(rectCell, &br);
        }
    }

    // the "Today" button
    if (!m_rectToday.IsRectEmpty()) {
        pDC->SetTextColor(InLimits(today) ? gd.m_clrWindowText : gd.m_clrGrayedText);
        CRect rectText = m_rectToday;
        CString strToday(L"Today");
        pDC->DrawText(strToday, rectText, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    }
    pDC->SelectObject(pOldFont);
}

LRESULT CVizoCalendar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_MOUSEACTIVATE:
        if (m_bPopup)
            return MA_NOACTIVATE;
        break;
    case WM_FLOATSTATUS:
        // The dialog keeps its active caption while its drop-down has the focus.
        return (wParam & FS_SYNCACTIVE) ? TRUE : FALSE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        // The first paint puts the focus on the 1st, until the user picks.
        if (IsEmptyDate(m_dateFocus)) {
            m_dateFocus = COleDateTime(m_nFirstYear, m_nFirstMonth, 1, 0, 0, 0);
            m_bFocusIsDefault = TRUE;
        }
        VIZOPaintBuffered(this, [this](CDC* pDC) { OnDraw(pDC); });
        return 0;
    case WM_SIZE:
        RecalcLayout(FALSE);
        break;
    case WM_SETFOCUS:
        // Clicks anywhere now come here, so one outside closes the popup.
        if (m_bPopup)
            SetCapture();
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS;
    case WM_LBUTTONDOWN: {
        CRect rectClient;
        GetClientRect(rectClient);
        if (!rectClient.PtInRect(pt)) {
            Dismiss();
            return 0;
        }
        if (m_rectPrev.PtInRect(pt)) {
            PrevMonth();
            return 0;
        }
        if (m_rectNext.PtInRect(pt)) {
            NextMonth();
            return 0;
        }
        if (m_rectToday.PtInRect(pt)) {
            OnToday();
            return 0;
        }
        const COleDateTime day = DayFromPoint(pt);
        if (IsValid(day))
            Choose(day);
        return 0;
    }
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        CRect rectClient;
        GetClientRect(rectClient);
        if (!rectClient.PtInRect(pt))
            Dismiss();
        return 0;
    }
    case WM_MOUSEWHEEL:
        if (static_cast<short>(HIWORD(wParam)) > 0)
            PrevMonth();
        else
            NextMonth();
        return 0;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_ESCAPE: Dismiss(); return 0;
        case VK_RETURN: {
            const COleDateTime first = GetFirstSelectedDate();
            if (m_bPopup && IsEmptyDate(first))
                Dismiss();
            else
                Choose(first);
            return 0;
        }
        case VK_LEFT: MoveFocus(-1); return 0;
        case VK_RIGHT: MoveFocus(1); return 0;
        case VK_UP: MoveFocus(-7); return 0;
        case VK_DOWN: MoveFocus(7); return 0;
        case VK_PRIOR: PrevMonth(); return 0;
        case VK_NEXT: NextMonth(); return 0;
        default: return 0;
        }
    case WM_SHOWWINDOW:
        // A dialog that holds the date-time control routes keys, the wheel
        // and outside clicks to its open calendar.
        if (wParam && m_bPopup)
            if (CVizoDialog* pDlg = OwnerDialog())
                pDlg->SetActiveMenu(this);
        break;
    case WM_CLOSE:
        // Closed from outside (the dialog's routing): the owner hears of it.
        if (!m_bClosing && m_bPopup) {
            Dismiss();
            return 0;
        }
        break;
    case WM_DESTROY:
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        if (CVizoDialog* pDlg = OwnerDialog(); pDlg && CVizoDlgImpl::GetDialogPopupMenu() == this)
            pDlg->SetActiveMenu(nullptr);
        break;
    default:
        break;
    }
    return CVizoWnd::WindowProc(message, wParam, lParam);
}
