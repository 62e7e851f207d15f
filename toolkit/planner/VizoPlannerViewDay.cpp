#include "VizoPlannerViewDay.h"

#include "VizoAppointment.h"
#include "VizoGlobalUtils.h"
#include "VizoPlannerDates.h"

#include "SystemTime.h"

#include <algorithm>
#include <cmath>

using namespace VizoPlannerDates;

IMPLEMENT_DYNCREATE(CVizoPlannerViewDay, CVizoPlannerView)

CVizoPlannerViewDay::CVizoPlannerViewDay(CVizoPlannerManagerCtrl* pPlanner) : CVizoPlannerView(pPlanner)
{
    m_DateEnd = m_DateStart + COleDateTimeSpan(kDayLastSecond);
}

CVizoPlannerViewDay::~CVizoPlannerViewDay() = default;

BOOL CVizoPlannerViewDay::IsCurrentTimeVisible() const
{
    SYSTEMTIME st{};
    ::GetLocalTime(&st);
    const COleDateTime now(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    const COleDateTime first = DateOnly(m_DateStart) + COleDateTimeSpan(0, GetFirstShownHour(), 0, 0);
    const COleDateTime last = DateOnly(m_DateEnd) + COleDateTimeSpan(0, GetLastShownHour(), 59, 59);
    return now >= first && now <= last;
}

COleDateTime CVizoPlannerViewDay::CalculateDateStart(const COleDateTime&)
{
    // Steps from the range shown by the current date, whatever is asked.
    const double d = Linear(m_Date);
    if (d < Linear(m_DateStart) - kHalfSecond)
        return FromSerial(SerialOf(m_DateStart) - 1);
    if (d > Linear(m_DateEnd) + kHalfSecond)
        return FromSerial(SerialOf(m_DateStart) + 1);
    return m_DateStart;
}

void CVizoPlannerViewDay::SetDate(const COleDateTime& date)
{
    // Keeps the number of days shown.
    const long n = static_cast<long>(std::trunc(Linear(m_DateEnd) - Linear(m_DateStart)));
    m_DateStart = DateOnly(date);
    m_DateEnd = FromSerial(SerialOf(m_DateStart) + std::max(0L, n)) + COleDateTimeSpan(kDayLastSecond);
    CVizoPlannerView::SetDate(date);
}

void CVizoPlannerViewDay::SetDateInterval(const COleDateTime& start, const COleDateTime& end)
{
    m_DateStart = start;
    m_DateEnd = end;
    SetDate(start);
}

COleDateTime CVizoPlannerViewDay::GetNextDate() const { return FromSerial(SerialOf(m_DateStart) + 1); }

COleDateTime CVizoPlannerViewDay::GetPrevDate() const { return FromSerial(SerialOf(m_DateStart) - 1); }

void CVizoPlannerViewDay::GetCaptionFormatStrings(CStringArray& formats)
{
    CVizoPlannerDayLayout::GetCaptionFormatStrings(formats, GetDrawFlags(), IsDayMonthOrder(), GetDateSeparator());
}

void CVizoPlannerViewDay::SetShownHours(int nFirst, int nLast)
{
    m_nFirstShownHour = std::clamp(nFirst, 0, 23);
    m_nLastShownHour = std::clamp(nLast, m_nFirstShownHour, 23);
}

namespace {

std::vector<const CVizoAppointment*> AsConst(const std::vector<CVizoAppointment*>& apps)
{
    return std::vector<const CVizoAppointment*>(apps.begin(), apps.end());
}

// Hands the pass's places to the appointments.
void StorePlaces(const std::vector<CVizoAppointment*>& apps, const std::vector<CVizoPlannerDayLayout::Placed>& placed,
                 const COleDateTime& dateStart)
{
    const long first = SerialOf(dateStart);
    for (size_t i = 0; i < apps.size() && i < placed.size(); i++) {
        CVizoAppointment* pApp = apps[i];
        if (pApp == nullptr)
            continue;
        pApp->ResetDraw();
        for (const auto& part : placed[i].parts)
            for (int d = part.nDay; d <= part.nDayLast; d++)
                pApp->SetRectDraw(part.rect, FromSerial(first + d));
        for (const auto& part : placed[i].parts)
            for (int d = part.nDay; d <= part.nDayLast; d++)
                pApp->SetVisibleDraw(part.bVisible, FromSerial(first + d));
    }
}

} // namespace

void CVizoPlannerViewDay::AdjustLayout(const CRect& rectClient, int nRowHeight,
                                       const std::vector<CVizoAppointment*>& apps,
                                       const std::vector<CVizoAppointment*>& dragApps)
{
    const int mps = GetMinutesPerSlot();
    const int nSlots = std::max(1, GetShownHours() * 60 / mps);
    const int nDays = std::max(1, GetShownDays());
    std::vector<const CVizoAppointment*> all = AsConst(apps);
    all.insert(all.end(), dragApps.begin(), dragApps.end());
    const int rows = CVizoPlannerDayLayout::CountBandRows(all, m_DateStart, nDays);
    const DWORD flags = GetDrawFlags();
    const auto g = CVizoPlannerDayLayout::AdjustGeometry(rectClient, nRowHeight, nSlots, rows, mps == 60, flags,
                                                          FALSE, CVizoGlobalUtils::ScaleByDPI(5));
    m_rectTimeBar = g.rectTimeBar;
    m_rectApps = g.rectApps;
    m_nRowHeight = g.nRowHeight;
    m_nHeaderHeight = g.nHeaderHeight;
    m_nHeaderAllDayHeight = g.nHeaderAllDayHeight;
    m_nHeaderScrollTotal = g.nHeaderScrollTotal;
    m_nHeaderScrollPage = g.nHeaderScrollPage;
    m_nVertScrollPage = std::max(1, m_rectApps.Height() / std::max(1, m_nRowHeight));
    m_nVertScrollTotal = nSlots - 1;
    m_nVertScrollPos = std::clamp(m_nVertScrollPos, 0, std::max(0, nSlots - m_nVertScrollPage));

    m_ViewRects = CVizoPlannerDayLayout::ColumnRects(m_rectApps, nDays);
    m_arSelectedDays.assign(m_ViewRects.size(), FALSE);

    CVizoPlannerDayLayout::Params params;
    params.nMinutesPerSlot = mps;
    params.nRowHeight = m_nRowHeight;
    params.nFirstVisibleSlot = GetFirstVisibleSlot();
    params.nGap = CVizoGlobalUtils::ScaleByDPI(3);
    params.bNoDayDuration = (flags & 0x100) != 0;
    params.nHeaderHeight = m_nHeaderHeight;
    params.nHeaderScrollPos = m_nHeaderScrollPos;
    m_arPlaced = CVizoPlannerDayLayout::Place(AsConst(apps), m_DateStart, m_ViewRects, params);
    m_arPlacedDrag = CVizoPlannerDayLayout::Place(AsConst(dragApps), m_DateStart, m_ViewRects, params);
    CVizoPlannerDayLayout::CheckVisible(m_arPlaced, m_rectApps, m_nHeaderAllDayHeight, FALSE);
    CVizoPlannerDayLayout::CheckVisible(m_arPlacedDrag, m_rectApps, m_nHeaderAllDayHeight, FALSE);
    StorePlaces(apps, m_arPlaced, m_DateStart);
    StorePlaces(dragApps, m_arPlacedDrag, m_DateStart);

    m_UpRects.clear();
    m_DownRects.clear();
    m_HeaderUpRects.clear();
    m_HeaderDownRects.clear();
    const CSize sizeImage = GetUpDownImageSize();
    if (sizeImage.cx == 0 || sizeImage.cy == 0 || (apps.empty() && dragApps.empty()) || (flags & 0x1000))
        return;
    for (size_t j = 0; j < m_ViewRects.size(); j++) {
        const CRect& c = m_ViewRects[j];
        if (c == CRect())
            continue;
        const CRect band(c.left, c.top - m_nHeaderAllDayHeight, c.right, c.top);
        const int d = static_cast<int>(j);
        const BYTE header = CVizoPlannerDayLayout::GetUpDownFlags(m_arPlaced, d, band, TRUE) |
                            CVizoPlannerDayLayout::GetUpDownFlags(m_arPlacedDrag, d, band, TRUE);
        const BYTE slots = CVizoPlannerDayLayout::GetUpDownFlags(m_arPlaced, d, c, FALSE) |
                           CVizoPlannerDayLayout::GetUpDownFlags(m_arPlacedDrag, d, c, FALSE);
        if (header)
            AddHeaderUpDownRect(header, band);
        if (slots)
            AddUpDownRect(slots, c);
    }
}

CRect CVizoPlannerViewDay::GetDayRect(const COleDateTime& dt) const
{
    if (Linear(dt) < Linear(m_DateStart) - kHalfSecond || Linear(dt) > Linear(m_DateEnd) + kHalfSecond)
        return CRect();
    const long i = SerialOf(dt) - SerialOf(m_DateStart);
    if (static_cast<int>(m_ViewRects.size()) != GetShownDays() || i < 0 || i >= static_cast<long>(m_ViewRects.size()))
        return CRect();
    const CRect& c = m_ViewRects[static_cast<size_t>(i)];
    const long secs = std::lround(TimeOfDay(dt) * 86400.0);
    const int hour = static_cast<int>(secs / 3600), minute = static_cast<int>(secs / 60 % 60);
    const int top =
        c.top + (((hour - GetFirstShownHour()) * 60 + minute) / GetMinutesPerSlot() - m_nVertScrollPos) * m_nRowHeight;
    return CRect(c.left, top, c.right, top + m_nRowHeight);
}

CRect CVizoPlannerViewDay::GetAppointmentsRect() const
{
    CRect r = m_rectApps;
    r.left = m_rectTimeBar.left;
    return r;
}

void CVizoPlannerViewDay::SetFirstViewTime(int nHour, int nMinute)
{
    m_nFirstViewHour = std::clamp(nHour, 0, 23);
    m_nFirstViewMinute = std::clamp(nMinute, 0, 59);
}

void CVizoPlannerViewDay::OnActivate(CVizoPlannerManagerCtrl* pPlanner, const CVizoPlannerView* pOldView)
{
    if (m_bActive)
        return;
    if (pOldView != nullptr)
        m_Date = pOldView->GetDate();
    m_DateStart = DateOnly(m_Date);
    m_DateEnd = m_DateStart + COleDateTimeSpan(kDayLastSecond);
    const int mps = GetMinutesPerSlot();
    const int minutes = (GetFirstViewHour() * 60 + GetFirstViewMinute()) / mps * mps;
    m_SelStart = m_DateStart + COleDateTimeSpan(0, minutes / 60, minutes % 60, 0);
    m_SelEnd = m_SelStart + COleDateTimeSpan(0, 0, mps - 1, 59);
    CVizoPlannerView::OnActivate(pPlanner, pOldView);
}

BOOL CVizoPlannerViewDay::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const BOOL bHeader = pScrollBar != nullptr && m_pPlanner != nullptr &&
                         pScrollBar == m_pPlanner->GetHeaderScrollBarCtrl(TRUE);
    int& pos = bHeader ? m_nHeaderScrollPos : m_nVertScrollPos;
    const int n = CVizoPlannerDayLayout::ScrollPosition(nSBCode, nPos, pos, bHeader ? m_nHeaderScrollTotal : m_nVertScrollTotal,
                                                        bHeader ? m_nHeaderScrollPage : m_nVertScrollPage);
    if (n == pos)
        return FALSE;
    pos = n;
    CVizoPlannerView::OnVScroll(nSBCode, nPos, pScrollBar);
    return TRUE;
}

BOOL CVizoPlannerViewDay::EnsureTimeVisible(const COleDateTime& dt, BOOL bPartialOK)
{
    if (static_cast<DATE>(dt) == 0 || m_ViewRects.empty() || m_nRowHeight <= 0)
        return FALSE;
    const long secs = std::lround(TimeOfDay(dt) * 86400.0);
    const int hour = std::clamp(static_cast<int>(secs / 3600), GetFirstShownHour(), GetLastShownHour());
    CRect r = GetDayRect(m_DateStart + COleDateTimeSpan(0, hour, static_cast<int>(secs / 60 % 60), 0));
    if (r.IsRectEmpty())
        return FALSE;
    CRect in;
    if (bPartialOK && in.IntersectRect(&r, &m_rectApps))
        return TRUE;
    const CRect& c = m_ViewRects[0];
    r.OffsetRect(0, -c.top);
    int m = r.top / m_nRowHeight;
    if (r.top >= 0 && r.Height() <= c.Height())
        m = r.bottom / m_nRowHeight - m_nVertScrollPage;
    const int n = std::clamp(m_nVertScrollPos + m, 0, std::max(0, m_nVertScrollTotal - m_nVertScrollPage + 1));
    if (n == m_nVertScrollPos)
        return FALSE;
    m_nVertScrollPos = n;
    return TRUE;
}

void CVizoPlannerViewDay::AdjustLayout(CDC*, const CRect& rectClient)
{
    const auto& query = GetQueryedAppointments();
    std::vector<CVizoAppointment*> apps(query.GetData(), query.GetData() + query.GetSize());
    AdjustLayout(rectClient, m_nRowHeight, apps, m_arDragApps);
}

// The pass above places the columns and the appointments at once.
void CVizoPlannerViewDay::AdjustRects() {}

void CVizoPlannerViewDay::AdjustAppointments() {}

BOOL CVizoPlannerViewDay::OnKeyDown(UINT, UINT, UINT) { return FALSE; }

void CVizoPlannerViewDay::AddUpDownRect(BYTE nType, const CRect& rectDay)
{
    const CSize size = GetUpDownImageSize();
    if (GetDrawFlags() & 0x2000) {
        const int c = (GetDrawFlags() & 0x4000) ? (m_nRowHeight - size.cy) / 2 : 0;
        if (nType & 1)
            m_UpRects.emplace_back(rectDay.right - size.cx, rectDay.top + c, rectDay.right, rectDay.top + c + size.cy);
        if (nType & 2) {
            const int bottom = rectDay.bottom - c - 1;
            m_DownRects.emplace_back(rectDay.right - size.cx, bottom - size.cy, rectDay.right, bottom);
        }
        return;
    }
    // One pair for the whole view, at the time bar's right edge.
    const int left = m_rectTimeBar.right - size.cx;
    if ((nType & 1) && m_UpRects.empty()) {
        const int top = m_rectTimeBar.top + m_nHeaderHeight + m_nHeaderAllDayHeight + 1;
        m_UpRects.emplace_back(left, top, left + size.cx, top + size.cy);
    }
    if ((nType & 2) && m_DownRects.empty()) {
        const int top = m_rectTimeBar.bottom - size.cy - 1;
        m_DownRects.emplace_back(left, top, left + size.cx, top + size.cy);
    }
}

void CVizoPlannerViewDay::AddHeaderUpDownRect(BYTE nType, const CRect& rectDay)
{
    const CSize size = GetUpDownImageSize();
    if (GetDrawFlags() & 0x2000) {
        const int c = (GetDrawFlags() & 0x4000) ? (m_nRowHeight - size.cy) / 2 : 0;
        if (nType & 1)
            m_HeaderUpRects.emplace_back(rectDay.right - size.cx, rectDay.top + c, rectDay.right,
                                         rectDay.top + c + size.cy);
        if (nType & 2) {
            const int bottom = rectDay.bottom - c - 1;
            m_HeaderDownRects.emplace_back(rectDay.right - size.cx, bottom - size.cy, rectDay.right, bottom);
        }
        return;
    }
    const int left = m_rectTimeBar.right - size.cx;
    if ((nType & 1) && m_HeaderUpRects.empty()) {
        const int top = m_rectTimeBar.top + m_nHeaderHeight + 1;
        m_HeaderUpRects.emplace_back(left, top, left + size.cx, top + size.cy);
    }
    if ((nType & 2) && m_HeaderDownRects.empty()) {
        const int top = m_rectTimeBar.top + m_nHeaderHeight + m_nHeaderAllDayHeight - size.cy - 1;
        m_HeaderDownRects.emplace_back(left, top, left + size.cx, top + size.cy);
    }
}
