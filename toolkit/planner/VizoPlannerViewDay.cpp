/*
 * Lays out and drives a planner view of whole days as columns of time slots, with an all-day band
 * above and a time bar beside them. Each layout pass turns the queried and dragged appointments
 * into rectangles, stores these in the appointments and rebuilds the scroll icons; hit testing,
 * scrolling and selection then read the geometry it left. AdjustLayout makes the first pass,
 * AdjustRects the second in the reduced area, and AdjustAppointments repeats it when needed. Mouse
 * and keyboard input become dates and slots, which SetSelection aligns before the base class
 * receives them.
 */
#include "VizoPlannerViewDay.h"

#include "VizoAppointment.h"
#include "VizoPopupMenu.h"
#include "VizoGlobalUtils.h"
#include "SystemTime.h"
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
    // The half-second margin keeps rounding in the date values from counting as a step. With 5
    // March shown, a current date of 1 March gives the 4th, and one of 9 March gives the 6th.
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
    // Three days run from 00:00 on the first to the last second of the third, a difference just
    // under 3, so n is 2 and the end is start plus 2. A negative n counts as 0, which leaves one
    // day.
    m_DateEnd = FromSerial(SerialOf(m_DateStart) + std::max(0L, n)) + COleDateTimeSpan(kDayLastSecond);
    CVizoPlannerView::SetDate(date);
}

void CVizoPlannerViewDay::SetDateInterval(const COleDateTime& start, const COleDateTime& end)
{
    // Both ends are stored first because SetDate takes the number of days from them, then trims
    // them to whole days.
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
    // The upper hour is limited by the clamped first one, so 20 and 5 give 20 and 20, never an
    // empty range.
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
    // Places match appointments by index, so the list must be the same, in the same order, as the
    // one given to Place. A null entry keeps its index and is passed over.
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
    // Slots of the shown hours: 10 hours at 30 minutes give 20. At least one is laid out.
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
    // The total is the last slot's index, not the number of slots. With 48 slots and a page of 20
    // the position may reach 28; a larger one left from an earlier layout is pulled back.
    m_nVertScrollPos = std::clamp(m_nVertScrollPos, 0, std::max(0, nSlots - m_nVertScrollPage));

    m_ViewRects = CVizoPlannerDayLayout::ColumnRects(m_rectApps, nDays);
    // The marks start cleared, one per column; SetSelection fills them only when their number
    // matches the days shown.
    m_arSelectedDays.assign(m_ViewRects.size(), FALSE);

    CVizoPlannerDayLayout::Params params;
    params.nMinutesPerSlot = mps;
    params.nRowHeight = m_nRowHeight;
    params.nFirstVisibleSlot = GetFirstVisibleSlot();
    params.nGap = CVizoGlobalUtils::ScaleByDPI(3);
    params.bNoDayDuration = (flags & 0x100) != 0;
    params.nHeaderHeight = m_nHeaderHeight;
    params.nHeaderScrollPos = m_nHeaderScrollPos;
    // Each list is placed on its own, so a dragged item does not push the stored ones aside.
    m_arPlaced = CVizoPlannerDayLayout::Place(AsConst(apps), m_DateStart, m_ViewRects, params);
    m_arPlacedDrag = CVizoPlannerDayLayout::Place(AsConst(dragApps), m_DateStart, m_ViewRects, params);
    CVizoPlannerDayLayout::CheckVisible(m_arPlaced, m_rectApps, m_nHeaderAllDayHeight, FALSE);
    CVizoPlannerDayLayout::CheckVisible(m_arPlacedDrag, m_rectApps, m_nHeaderAllDayHeight, FALSE);
    StorePlaces(apps, m_arPlaced, m_DateStart);
    StorePlaces(dragApps, m_arPlacedDrag, m_DateStart);

    // The old icon places go before the early return, so none survives when icons are not wanted.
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

// Gives the row of the slot holding a time, which may lie above or below the visible area, as
// EnsureTimeVisible needs. With hours from 8, half-hour slots, scroll position 1 and rows of 20,
// 9:40 is slot 100 / 30 = 3, so the top is 40 below the column's. Dates outside the range, or a
// column count that does not fit, give an empty rectangle.
CRect CVizoPlannerViewDay::GetDayRect(const COleDateTime& dt) const
{
    if (Linear(dt) < Linear(m_DateStart) - kHalfSecond || Linear(dt) > Linear(m_DateEnd) + kHalfSecond)
        return CRect();
    const long i = SerialOf(dt) - SerialOf(m_DateStart);
    if (static_cast<int>(m_ViewRects.size()) != GetShownDays() || i < 0 || i >= static_cast<long>(m_ViewRects.size()))
        return CRect();
    const CRect& c = m_ViewRects[static_cast<size_t>(i)];
    // Rounded to whole seconds, since a time stored as a fraction of a day can come out just short
    // of the full minute.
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

// Takes the date over from the view shown before and starts with one day and one selected slot. A
// view that is already active keeps its state.
void CVizoPlannerViewDay::OnActivate(CVizoPlannerManagerCtrl* pPlanner, const CVizoPlannerView* pOldView)
{
    if (m_bActive)
        return;
    m_pPlanner = pPlanner; // the time scale and first view hour are the control's
    if (pOldView != nullptr)
        m_Date = pOldView->GetDate();
    m_DateStart = DateOnly(m_Date);
    m_DateEnd = m_DateStart + COleDateTimeSpan(kDayLastSecond);
    const int mps = GetMinutesPerSlot();
    // Rounds the first view time down to a slot: 8:45 with 30-minute slots is 525 / 30 * 30 = 510,
    // so 8:30 to 8:59:59 is selected.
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
    // FALSE tells the caller that nothing moved. Otherwise the position is stored before the base
    // class is called, so that it sees the new one.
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
    // Only the time of day matters: it is tested in the first column, with the hour pulled into
    // the shown hours. That needs m_DateStart to be at midnight.
    CRect r = GetDayRect(m_DateStart + COleDateTimeSpan(0, hour, static_cast<int>(secs / 60 % 60), 0));
    if (r.IsRectEmpty())
        return FALSE;
    CRect in;
    if (bPartialOK && in.IntersectRect(&r, &m_rectApps))
        return TRUE;
    const CRect& c = m_ViewRects[0];
    r.OffsetRect(0, -c.top);
    // Relative to the column's top, a row above it scrolls up by its distance: -60 with rows of 20
    // gives -3. A row at or below the top is brought to the page's bottom: the row from 280 to 300
    // with a page of 10 gives 15 - 10 = 5.
    int m = r.top / m_nRowHeight;
    if (r.top >= 0 && r.Height() <= c.Height())
        m = r.bottom / m_nRowHeight - m_nVertScrollPage;
    const int n = std::clamp(m_nVertScrollPos + m, 0, std::max(0, m_nVertScrollTotal - m_nVertScrollPage + 1));
    if (n == m_nVertScrollPos)
        return FALSE;
    m_nVertScrollPos = n;
    // Goes straight to the base class: the position is already stored, and this class's OnVScroll
    // acts on a change only.
    return CVizoPlannerView::OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(n), nullptr);
}

BOOL CVizoPlannerViewDay::EnsureVisible(const CVizoAppointment* pApp, BOOL bPartialOK)
{
    if (pApp == nullptr)
        return FALSE;
    if (pApp->IsAllDay() || pApp->IsMultiDay())
        return TRUE; // the band shows every row it has room for
    CRect r = pApp->m_rectDraw;
    if (!pApp->IsVisibleDraw(COleDateTime(0.0)) && r.IsRectEmpty())
        return EnsureTimeVisible(pApp->GetStart(), bPartialOK);
    CRect in;
    if (!r.IsRectEmpty() && in.IntersectRect(&r, &m_rectApps) && (bPartialOK || in == r))
        return TRUE;
    return EnsureTimeVisible(pApp->GetStart(), bPartialOK);
}

// Turns a mode into a time of day and hands it to EnsureTimeVisible: 0 and 1 the first and last
// shown hour, 2 and 3 the start and end of working time, 4 and 5 the first and last short item, 6
// and 7 the earliest and latest time of the short items, 8 the current time. Other values mean
// 00:00, which is then limited to the first shown hour.
BOOL CVizoPlannerViewDay::ScrollToTime(int nMode, BOOL bPartialOK)
{
    int nHour = 0, nMinute = 0;
    switch (nMode) {
    case 0:
        nHour = GetFirstShownHour();
        break;
    case 1:
        nHour = GetLastShownHour();
        break;
    case 2:
    case 3:
        if (m_pPlanner == nullptr)
            return FALSE;
        nHour = nMode == 2 ? m_pPlanner->GetFirstWorkingHour(TRUE) : m_pPlanner->GetLastWorkingHour(TRUE);
        nMinute = nMode == 2 ? m_pPlanner->GetFirstWorkingMinute(TRUE) : m_pPlanner->GetLastWorkingMinute(TRUE);
        break;
    case 8: {
        SYSTEMTIME st{};
        ::GetLocalTime(&st);
        nHour = st.wHour;
        nMinute = st.wMinute;
        break;
    }
    case 4:
    case 5:
    case 6:
    case 7: {
        const auto& ar = GetQueryedAppointments();
        std::vector<const CVizoAppointment*> shorts;
        for (INT_PTR i = 0; i < ar.GetSize(); i++)
            if (ar[i] != nullptr && !ar[i]->IsAllDay() && !ar[i]->IsMultiDay())
                shorts.push_back(ar[i]);
        if (shorts.empty())
            return FALSE;
        if (nMode == 4 || nMode == 5)
            return EnsureVisible(nMode == 4 ? shorts.front() : shorts.back(), bPartialOK);
        int earliest = 24 * 60, latest = 0;
        for (const CVizoAppointment* p : shorts) {
            const COleDateTime s0 = std::max(p->GetStart(), m_DateStart);
            const COleDateTime f0 = std::min(p->GetFinish(), m_DateEnd);
            // An item whose ends, cut to the shown range, still fall on different days counts as
            // filling the day from 0:00 to 23:59, and no other can widen that.
            if (!SameDay(s0, f0)) {
                earliest = 0;
                latest = 23 * 60 + 59;
                break;
            }
            for (const COleDateTime& t : {s0, f0}) {
                const int m = t.GetHour() * 60 + t.GetMinute();
                earliest = std::min(earliest, m);
                latest = std::max(latest, m);
            }
            if (earliest == 0 && latest == 23 * 60 + 59)
                break;
        }
        const int m = nMode == 6 ? earliest : latest;
        nHour = m / 60;
        nMinute = m % 60;
        break;
    }
    default:
        break;
    }
    return EnsureTimeVisible(DateOnly(m_DateStart) + COleDateTimeSpan(0, nHour, nMinute, 0), bPartialOK);
}

void CVizoPlannerViewDay::AdjustLayout(CDC*, const CRect& rectClient)
{
    // The areas' tops for the scroll bars; the columns follow once the bars
    // have taken their room (AdjustRects).
    m_rectLayoutClient = rectClient;
    // The pass overwrites m_nRowHeight with an adjusted value. The base height is kept apart so
    // that each later pass starts from it, not from the result of the one before.
    m_nBaseRowHeight = m_nRowHeight;
    RunLayoutPass(rectClient);
}

void CVizoPlannerViewDay::RunLayoutPass(const CRect& rectClient)
{
    const auto& query = GetQueryedAppointments();
    std::vector<CVizoAppointment*> apps(query.GetData(), query.GetData() + query.GetSize());
    if (m_nBaseRowHeight <= 0)
        m_nBaseRowHeight = m_nRowHeight;
    AdjustLayout(rectClient, m_nBaseRowHeight, apps, m_arDragApps);
    m_bUpdateToolTipInfo = TRUE;
}

void CVizoPlannerViewDay::AdjustRects()
{
    // Keeps the top left of the first pass and takes right and bottom from m_rectApps as it now
    // stands. The area is remembered for AdjustAppointments.
    CRect rc = m_rectLayoutClient;
    rc.right = m_rectApps.right;
    rc.bottom = m_rectApps.bottom;
    m_rectLayoutArea = rc;
    RunLayoutPass(rc);
    AdjustScrollSizes();
    // The places are now up to date, so the next AdjustAppointments call can skip its pass.
    m_bPlacedByRects = true;
    // The current-time marker's timer runs while the time is shown.
    if (IsCurrentTimeVisible())
        StartCurrentTimeTimer(FALSE);
    else
        StopCurrentTimeTimer(FALSE);
}

void CVizoPlannerViewDay::OnDeactivate(CVizoPlannerManagerCtrl* pPlanner)
{
    if (m_bActive)
        StopCurrentTimeTimer(FALSE);
    CVizoPlannerView::OnDeactivate(pPlanner);
}

void CVizoPlannerViewDay::AdjustAppointments()
{
    // The flag serves for one call: the first after AdjustRects is skipped, and later ones run the
    // pass again in the remembered area.
    if (m_bPlacedByRects) {
        m_bPlacedByRects = false;
        return;
    }
    RunLayoutPass(m_rectLayoutArea);
}

void CVizoPlannerViewDay::AddUpDownRect(BYTE nType, const CRect& rectDay)
{
    const CSize size = GetUpDownImageSize();
    // Value 1 in nType asks for an up icon, value 2 for a down icon. With 0x2000 each column gets
    // its own; 0x4000 centres them in a row: height 20 and image 12 give an inset of 4.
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
    // The columns share this pair, so the first one that asks creates the icon and the others find
    // it there.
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

// ---------------------------------------------------------------- hit testing, selection

int CVizoPlannerViewDay::HitTestArea(CPoint pt) const
{
    // Names the area under a point, without regard to appointments. In the time bar the part
    // beside header and band counts as nowhere.
    int a = VIZO_PLANNER_HITTEST_NOWHERE;
    const BOOL bInBar = m_rectTimeBar.PtInRect(pt);
    if (bInBar) {
        a = pt.y >= m_rectTimeBar.top + m_nHeaderHeight + m_nHeaderAllDayHeight ? VIZO_PLANNER_HITTEST_TIMEBAR
                                                                                : VIZO_PLANNER_HITTEST_NOWHERE;
    } else if (pt.x >= m_rectApps.left && pt.x <= m_rectApps.right) {
        if (pt.y >= 0 && pt.y < m_nHeaderHeight)
            a = VIZO_PLANNER_HITTEST_HEADER;
        else if (pt.y >= m_nHeaderHeight && pt.y < m_nHeaderHeight + m_nHeaderAllDayHeight)
            a = VIZO_PLANNER_HITTEST_HEADER_ALLDAY;
        else if (m_rectApps.PtInRect(pt))
            a = VIZO_PLANNER_HITTEST_CLIENT;
    }
    if (GetDrawFlags() & VIZO_PLANNER_DRAWFLAG_NO_UPDOWN_ICONS)
        return a;
    auto in = [&pt](const std::vector<CRect>& rects) {
        return std::any_of(rects.begin(), rects.end(), [&pt](const CRect& r) { return r.PtInRect(pt) != FALSE; });
    };
    // Slot icons are looked for over the bar and the columns, band icons over the band and the
    // bar's upper part, because the shared pair lies inside the bar.
    if (a == VIZO_PLANNER_HITTEST_TIMEBAR || a == VIZO_PLANNER_HITTEST_CLIENT) {
        if (in(m_UpRects))
            return VIZO_PLANNER_HITTEST_ICON_UP;
        if (in(m_DownRects))
            return VIZO_PLANNER_HITTEST_ICON_DOWN;
    } else if (a == VIZO_PLANNER_HITTEST_HEADER_ALLDAY || (a == VIZO_PLANNER_HITTEST_NOWHERE && bInBar)) {
        if (in(m_HeaderUpRects))
            return VIZO_PLANNER_HITTEST_ICON_UP;
        if (in(m_HeaderDownRects))
            return VIZO_PLANNER_HITTEST_ICON_DOWN;
    }
    return a;
}

int CVizoPlannerViewDay::HitTest(CPoint pt) const
{
    const int a = HitTestArea(pt);
    if (a == VIZO_PLANNER_HITTEST_CLIENT || a == VIZO_PLANNER_HITTEST_HEADER_ALLDAY) {
        const int n = HitTestAppointment(pt);
        if (n != VIZO_PLANNER_HITTEST_NOWHERE)
            return n;
    }
    return a;
}

COleDateTime CVizoPlannerViewDay::GetDateFromPoint(CPoint pt) const
{
    const int edge = m_rectTimeBar.IsRectEmpty() ? m_rectApps.left : m_rectTimeBar.right;
    const int nDays = std::max(1, GetViewDuration());
    // The width is rounded, so the last pixels can give an index one too high: 700 pixels for 3
    // days make 233, and 699 / 233 = 3. The check against m_DateEnd brings this back to the last
    // day.
    const int width = static_cast<int>(std::lround(static_cast<double>(m_rectApps.right - edge) / nDays));
    const int index = width < 1 ? 0 : (pt.x - edge) / width;
    COleDateTime date = FromSerial(SerialOf(m_DateStart) + index);
    if (date > m_DateEnd)
        date = DateOnly(m_DateEnd);
    // Above the slots only the day counts, so header and band give a date without a time.
    if (pt.y < m_rectApps.top)
        return date;
    const int mps = GetMinutesPerSlot();
    // A point 50 pixels below the top with rows of 20 is in row 2; with slot 16 first and 30
    // minutes each, (2 + 16) * 30 = 540, which is 9:00.
    const int minutes = mps * ((pt.y - m_rectApps.top) / std::max(1, m_nRowHeight) + GetFirstVisibleSlot());
    if (m_rectTimeBar.PtInRect(pt))
        date = DateOnly(m_Date);
    return date + COleDateTimeSpan(0, 0, minutes, 0);
}

BOOL CVizoPlannerViewDay::IsDateInSelection(const COleDateTime& date) const
{
    const COleDateTime& a = m_SelStart < m_SelEnd ? m_SelStart : m_SelEnd;
    const COleDateTime& b = m_SelStart < m_SelEnd ? m_SelEnd : m_SelStart;
    // Compared by clock parts, as two equal times can differ in the last digits of their stored
    // value; the earlier end of a one-day selection thus counts as selected.
    if (SameDay(a, b) && SameDay(a, date) && date.GetHour() == a.GetHour() && date.GetMinute() == a.GetMinute() &&
        date.GetSecond() == a.GetSecond())
        return TRUE;
    return CVizoPlannerView::IsDateInSelection(date);
}

namespace {

// Minutes since midnight and seconds of a time.
void DayViewSplitTime(const COleDateTime& dt, int& minutes, int& seconds)
{
    const long secs = std::lround(TimeOfDay(dt) * 86400.0);
    minutes = static_cast<int>(secs / 60);
    seconds = static_cast<int>(secs % 60);
}

COleDateTime DayViewSlotStart(const COleDateTime& dt, int mps)
{
    int m = 0, sec = 0;
    DayViewSplitTime(dt, m, sec);
    return DateOnly(dt) + COleDateTimeSpan(0, 0, m / mps * mps, 0);
}

COleDateTime DayViewSlotLast(const COleDateTime& dt, int mps)
{
    return DayViewSlotStart(dt, mps) + COleDateTimeSpan(0, 0, mps - 1, 59);
}

bool DayViewIsLastSecond(const COleDateTime& dt)
{
    int m = 0, sec = 0;
    DayViewSplitTime(dt, m, sec);
    return sec == 59;
}

} // namespace

// Aligns both ends to slots and keeps their direction, since start may be later than end. Of two
// different times, the earlier becomes a slot start and the later a slot's last second: with
// half-hour slots, 10:00 back to 9:00 becomes 10:29:59 back to 9:00. Ignored while the view is not
// active.
void CVizoPlannerViewDay::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw)
{
    if (!m_bActive)
        return;
    const int mps = GetMinutesPerSlot();
    COleDateTime s = start, e = end;
    if (!(s == e)) {
        s = DayViewIsLastSecond(s) ? DayViewSlotLast(s, mps) : DayViewSlotStart(s, mps);
        e = DayViewIsLastSecond(e) ? DayViewSlotLast(e, mps) : DayViewSlotStart(e, mps);
    }
    // These are references into s and e, so the changes below reach the values passed on without
    // swapping them.
    COleDateTime& early = s <= e ? s : e;
    COleDateTime& late = s <= e ? e : s;
    if (DayViewIsLastSecond(early))
        early = DayViewSlotStart(early, mps);
    if (!DayViewIsLastSecond(late))
        late = DayViewSlotLast(late, mps);
    const int nDays = GetViewDuration();
    if (static_cast<int>(m_arSelectedDays.size()) == nDays) {
        const COleDateTime& a = s <= e ? s : e;
        const COleDateTime& b = s <= e ? e : s;
        for (int i = 0; i < nDays; i++) {
            const COleDateTime day = FromSerial(SerialOf(m_DateStart) + i);
            // A day is marked only if the selection covers it from midnight to its last second.
            m_arSelectedDays[static_cast<size_t>(i)] = a <= day && b >= day + COleDateTimeSpan(kDayLastSecond);
        }
    }
    CVizoPlannerView::SetSelection(s, e, bRedraw);
}

void CVizoPlannerViewDay::SelectDaysTo(const COleDateTime& date, BOOL bRedraw)
{
    const COleDateTime d = DateOnly(date), anchor = DateOnly(m_SelStart);
    // The anchor is the day of the selection's start. Going back, the start takes that day's last
    // second, so the anchor day stays selected and repeated calls find the same anchor.
    if (anchor >= d)
        SetSelection(anchor + COleDateTimeSpan(kDayLastSecond), d, bRedraw);
    else
        SetSelection(anchor, d + COleDateTimeSpan(kDayLastSecond), bRedraw);
}

BOOL CVizoPlannerViewDay::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int nHit = HitTest(point);
    // Only a press on the header or the empty band selects a whole day; appointments and icons,
    // which HitTest reports by their own codes, go to the base class.
    if (nHit != VIZO_PLANNER_HITTEST_HEADER && nHit != VIZO_PLANNER_HITTEST_HEADER_ALLDAY &&
        nHit != VIZO_PLANNER_HITTEST_HEADER_RESOURCE)
        return CVizoPlannerView::OnLButtonDown(nFlags, point);
    const BOOL bCleared = !GetSelectedAppointments().IsEmpty();
    if (bCleared)
        ClearAppointmentSelection(FALSE);
    const COleDateTime d = DateOnly(GetDateFromPoint(point));
    const UINT_PTR res = GetResourceIDFromPoint(point);
    const UINT_PTR current = m_pPlanner != nullptr ? m_pPlanner->GetCurrentResourceID() : 0;
    if (static_cast<DATE>(d) == 0 || (d == m_Date && m_SelStart == d && m_SelEnd == d && res == current)) {
        if (bCleared && m_pPlanner != nullptr && m_pPlanner->GetSafeHwnd() != nullptr)
            m_pPlanner->Invalidate();
        return TRUE;
    }
    m_Date = d;
    SetCurrentResourceID(res, FALSE, TRUE);
    if (nFlags & MK_SHIFT)
        SelectDaysTo(d, TRUE);
    else
        SetSelection(d, d + COleDateTimeSpan(kDayLastSecond), TRUE);
    return TRUE;
}

BOOL CVizoPlannerViewDay::OnMouseMove(UINT nFlags, CPoint point)
{
    if (IsCaptured() && !IsDragDrop() && m_pCapturedApp == nullptr) {
        // HitTestArea is used, not HitTest, so appointments in the band do not interrupt the sweep
        // over the days.
        const int nHit = HitTestArea(point);
        if (nHit == VIZO_PLANNER_HITTEST_HEADER || nHit == VIZO_PLANNER_HITTEST_HEADER_ALLDAY ||
            nHit == VIZO_PLANNER_HITTEST_HEADER_RESOURCE) {
            const COleDateTime d = DateOnly(GetDateFromPoint(point));
            if (!(d == m_dtCaptureCurrent) || nHit != m_nCaptureHitCurrent) {
                m_dtCaptureCurrent = d;
                m_nCaptureHitCurrent = nHit;
                SelectDaysTo(d, TRUE);
            }
            return TRUE;
        }
    }
    return CVizoPlannerView::OnMouseMove(nFlags, point);
}

void CVizoPlannerViewDay::EditAppointment(CVizoAppointment* pApp)
{
    if (pApp == nullptr || m_pPlanner == nullptr || m_pPlanner->GetSafeHwnd() == nullptr)
        return;
    // A timed item whose top has scrolled above the slots is not edited. Band items lie above that
    // line by their nature, so they are exempt.
    if (pApp->m_rectDraw.top < m_rectApps.top && !pApp->IsAllDay() && !pApp->IsMultiDay())
        return;
    pApp->BeginEdit(m_pPlanner);
}

BOOL CVizoPlannerViewDay::CanScrollBand() const
{
    return m_nHeaderAllDayHeight > 0 && m_pPlanner != nullptr && m_pPlanner->m_bHeaderScrollingEnabled &&
           m_nHeaderScrollTotal > 0 && m_pPlanner->GetHeaderScrollBarCtrl(TRUE) != nullptr;
}

BOOL CVizoPlannerViewDay::OnMouseWheel(UINT nFlags, short zDelta)
{
    if (IsCaptured() || CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr)
        return FALSE;
    if (!((nFlags & MK_SHIFT) && m_nHorzScrollTotal > 0) && CanScrollBand()) {
        POINT pt{};
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        const CRect band(m_rectApps.left, m_nHeaderHeight, m_rectApps.right, m_nHeaderHeight + m_nHeaderAllDayHeight);
        if (band.PtInRect(pt)) {
            // Windows reports 120 per wheel notch: 240 gives two lines, and a finer step below 120
            // still gives one.
            const int lines = std::max(1, std::abs(static_cast<int>(zDelta)) / 120);
            for (int i = 0; i < lines; i++)
                OnVScroll(zDelta > 0 ? SB_LINEUP : SB_LINEDOWN, 0, m_pPlanner->GetHeaderScrollBarCtrl(TRUE));
            return TRUE;
        }
    }
    return CVizoPlannerView::OnMouseWheel(nFlags, zDelta);
}

BOOL CVizoPlannerViewDay::OnPanGesture(CPoint ptFrom, CPoint ptTo)
{
    if (CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr)
        return FALSE;
    const CRect band(m_rectApps.left, m_nHeaderHeight, m_rectApps.right, m_nHeaderHeight + m_nHeaderAllDayHeight);
    if (CanScrollBand() && band.PtInRect(ptFrom) && m_szPanStep.cy > 0) {
        // The content follows the finger: 50 pixels up with a step of 20 gives -2, so two lines
        // down. A shorter move gives 0 but still counts as handled.
        const int d = (ptTo.y - ptFrom.y) / m_szPanStep.cy;
        for (int i = 0; i < std::abs(d); i++)
            OnVScroll(d < 0 ? SB_LINEDOWN : SB_LINEUP, 0, m_pPlanner->GetHeaderScrollBarCtrl(TRUE));
        return TRUE;
    }
    return CVizoPlannerView::OnPanGesture(ptFrom, ptTo);
}

// ---------------------------------------------------------------- keyboard

BOOL CVizoPlannerViewDay::OnKeyDown(UINT nChar, UINT, UINT)
{
    // While an appointment is captured, any key cancels that action through WM_CANCELMODE and does
    // nothing else.
    if (m_pCapturedApp != nullptr) {
        if (m_pPlanner != nullptr && m_pPlanner->GetSafeHwnd() != nullptr)
            m_pPlanner->SendMessage(WM_CANCELMODE);
        return TRUE;
    }
    if (nChar != VK_PRIOR && nChar != VK_NEXT && nChar != VK_HOME && nChar != VK_END && nChar != VK_LEFT &&
        nChar != VK_RIGHT && nChar != VK_UP && nChar != VK_DOWN)
        return FALSE;
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    const int mps = GetMinutesPerSlot();
    const COleDateTimeSpan slot(0, 0, mps, 0);
    // The moving end as a slot start.
    const COleDateTime& early = m_SelStart < m_SelEnd ? m_SelStart : m_SelEnd;
    COleDateTime endStart = DayViewSlotStart(m_SelEnd, mps);
    if (!bShift)
        endStart = DayViewSlotStart(early, mps);
    const COleDateTime today = DateOnly(m_Date);
    const int nDays = GetViewDuration();
    int minutes = 0, sec = 0;
    DayViewSplitTime(endStart, minutes, sec);
    switch (nChar) {
    case VK_PRIOR:
    case VK_NEXT: {
        const int old = m_nVertScrollPos;
        OnVScroll(nChar == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0, nullptr);
        // At the limit of scrolling the key goes to the day's first or last slot: with 30 minutes,
        // 23 hours and 60 - 30 minutes make 23:30. Otherwise the time moves by a page, so 20 rows
        // make 600 minutes.
        if (old == m_nVertScrollPos)
            endStart = today + (nChar == VK_PRIOR ? COleDateTimeSpan(0.0) : COleDateTimeSpan(0, 23, 60 - mps, 0));
        else
            endStart += COleDateTimeSpan(0, 0, (nChar == VK_PRIOR ? -1 : 1) * m_nVertScrollPage * mps, 0);
        break;
    }
    case VK_HOME: {
        const int first = m_pPlanner ? m_pPlanner->GetFirstViewHour() * 60 + m_pPlanner->GetFirstViewMinute()
                                     : GetFirstViewHour() * 60 + GetFirstViewMinute();
        endStart = today + COleDateTimeSpan(0, 0, first / mps * mps, 0);
        break;
    }
    case VK_END: {
        int last = m_pPlanner ? m_pPlanner->GetLastViewHour() * 60 + m_pPlanner->GetLastViewMinute()
                              : (GetLastShownHour() + 1) * 60;
        if (last % 60 == 0 && m_pPlanner != nullptr && m_pPlanner->GetLastViewMinute() == 0)
            last = m_pPlanner->GetLastViewHour() * 60; // minute 0 is the previous hour's 60
        // One minute is taken off so that a full end gives the slot before it: 18:00 is 1080, and
        // 1079 / 30 * 30 = 1050, which is 17:30.
        endStart = today + COleDateTimeSpan(0, 0, std::max(0, (last - 1) / mps * mps), 0);
        break;
    }
    case VK_LEFT:
    case VK_RIGHT: {
        const bool bLeft = nChar == VK_LEFT;
        // At the edge of the range the step comes from GetPrevDate or GetNextDate, here one day;
        // inside the range it is one day as well.
        if (bLeft && SameDay(endStart, m_DateStart))
            endStart -= m_DateStart - GetPrevDate();
        else if (!bLeft && SameDay(endStart, m_DateEnd))
            endStart += GetNextDate() - m_DateStart;
        else
            endStart += COleDateTimeSpan(bLeft ? -1 : 1, 0, 0, 0);
        break;
    }
    default: { // VK_UP, VK_DOWN
        const bool bUp = nChar == VK_UP;
        const COleDateTime dayOf = DateOnly(endStart);
        const COleDateTime lowest = dayOf + COleDateTimeSpan(0, GetFirstShownHour(), 0, 0);
        const COleDateTime highest = dayOf + COleDateTimeSpan(0, GetLastShownHour(), 0, 0);
        // With several days shown, Up on the first day's first slot goes to the day before at the
        // same time; a single day stops at its first shown hour instead.
        if (nDays > 1 && bUp && SameDay(endStart, m_DateStart) && endStart <= lowest) {
            endStart -= m_DateStart - GetPrevDate();
        } else if (nDays > 1 && !bUp && SameDay(endStart, m_DateEnd) &&
                   endStart + slot > dayOf + COleDateTimeSpan(0, GetLastShownHour(), 59, 59)) {
            endStart += GetNextDate() - m_DateStart;
        } else {
            endStart += bUp ? -slot : slot;
            if (endStart < lowest)
                endStart = lowest;
            if (endStart > highest)
                endStart = DayViewSlotStart(highest, mps);
        }
        break;
    }
    }
    // Shift keeps the anchor; otherwise one slot at the new end.
    const COleDateTime anchor = bShift ? m_SelStart : endStart;
    COleDateTime end = endStart;
    // Going forward, the end is the slot's last second, 9:00 giving 9:29:59 with half-hour slots.
    // Going back, it stays at the slot's start, and SetSelection carries the anchor to the close
    // of its own slot.
    if (bShift && endStart < m_SelStart)
        end = endStart;
    else
        end = endStart + slot - COleDateTimeSpan(0, 0, 0, 1);
    const COleDateTime newDay = DateOnly(endStart);
    if (newDay >= DateOnly(m_DateStart) && newDay <= DateOnly(m_DateEnd)) {
        m_Date = newDay;
        SetSelection(anchor, end, TRUE);
        if ((nChar == VK_UP || nChar == VK_DOWN || nChar == VK_HOME || nChar == VK_END) && m_nRowHeight > 0)
            EnsureTimeVisible(endStart, FALSE);
    } else {
        m_Date = newDay;
        const int n = nDays;
        // Needs the new m_Date, since CalculateDateStart reads that member and not its argument.
        m_DateStart = CalculateDateStart(m_Date);
        m_DateEnd = FromSerial(SerialOf(m_DateStart) + n - 1) + COleDateTimeSpan(kDayLastSecond);
        if (m_Date < m_DateStart || m_Date > m_DateEnd) {
            // Views that step by their own rule (one day) follow the date.
            m_DateStart = m_Date;
            m_DateEnd = FromSerial(SerialOf(m_DateStart) + n - 1) + COleDateTimeSpan(kDayLastSecond);
        }
        QueryAppointments();
        CVizoPlannerView::AdjustLayout(FALSE);
        // Comes last, because a layout pass clears m_arSelectedDays, which this call fills for the
        // new range.
        SetSelection(anchor, end, TRUE);
    }
    return TRUE;
}

// ---------------------------------------------------------------- dragging over

DROPEFFECT CVizoPlannerViewDay::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    DROPEFFECT effect = HitTestDrag(dwKeyState, point);
    const BOOL bChanged = effect != GetDragEffect();
    m_bDragDropEntered = FALSE;
    const COleDateTime d = GetDateFromPoint(point);
    int nHit = HitTestArea(point);
    // Header and band count as one target, so moving between them on the same day causes no
    // rebuild.
    if (nHit == VIZO_PLANNER_HITTEST_HEADER || nHit == VIZO_PLANNER_HITTEST_HEADER_RESOURCE)
        nHit = VIZO_PLANNER_HITTEST_HEADER_ALLDAY;
    const UINT_PTR res = GetResourceIDFromPoint(point);
    // Read before the capture fields are overwritten, since leaving the band matters as much as
    // entering it.
    const BOOL bBandBefore = m_nCaptureHitCurrent == VIZO_PLANNER_HITTEST_HEADER_ALLDAY;
    BOOL bMoved = FALSE;
    if (effect != DROPEFFECT_NONE && static_cast<DATE>(d) != 0 &&
        (!(d == m_dtCaptureCurrent) || nHit != m_nCaptureHitCurrent || res != m_CaptureResCurrent)) {
        m_dtCaptureCurrent = d;
        m_nCaptureHitCurrent = nHit;
        m_CaptureResCurrent = res;
        bMoved = TRUE;
    }
    // The mouse can move many times within one slot; the dragged appointments are rebuilt only
    // when target or effect changed.
    if (!bChanged && !bMoved)
        return effect;
    effect = RebuildDragAppointments(pDataObject, dwKeyState, point, effect);
    const BOOL bBand = bBandBefore || nHit == VIZO_PLANNER_HITTEST_HEADER_ALLDAY;
    // The field carries three values: 0 while nothing new was built, 1 for the slots and 2 when
    // the band was left, entered or stayed in.
    m_bDragDropEntered = bBand ? 2 : 1;
    return effect;
}

void CVizoPlannerViewDay::PlaceDragAppointments(CArray<CVizoAppointment*>& arr, CPoint point)
{
    const int nHit = HitTestArea(point);
    const BOOL bBand = nHit == VIZO_PLANNER_HITTEST_HEADER_ALLDAY || nHit == VIZO_PLANNER_HITTEST_HEADER;
    const COleDateTime d = m_dtCaptureCurrent;
    const UINT_PTR res = GetResourceIDFromPoint(point);
    for (INT_PTR i = 0; i < arr.GetSize(); i++) {
        CVizoAppointment* p = arr[i];
        const BOOL bLong = p->IsAllDay() || p->IsMultiDay();
        // The target decides the kind: a timed item over the band becomes all-day on that one day,
        // and a long item over the slots becomes timed, with start and end both at the pointed
        // slot. An item whose kind already fits keeps its interval here.
        if (bBand && !bLong) {
            p->SetInterval(DateOnly(d), DateOnly(d));
            p->SetAllDay(TRUE);
        } else if (!bBand && bLong && static_cast<DATE>(d) != 0) {
            p->SetAllDay(FALSE);
            p->SetInterval(d, d);
        }
        if (res != 0)
            p->SetResourceID(static_cast<UINT>(res));
    }
}
