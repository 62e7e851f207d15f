// The month view's dates, geometry, placement, hit testing, scrolling and
// keys; its painting is in VizoPlannerViewMonthDraw.cpp.
#include "VizoPlannerViewMonth.h"

#include "VizoAppointment.h"
#include "VizoGlobalUtils.h"
#include "VizoPlannerDates.h"
#include "VizoPlannerMonthLayout.h"

#include <algorithm>

using namespace VizoPlannerDates;

// Creating the view from its runtime class requires a constructor that can be called without
// arguments.
IMPLEMENT_DYNCREATE(CVizoPlannerViewMonth, CVizoPlannerView)

namespace {

using MonthLayout = CVizoPlannerMonthLayout;

// The control's first day of week, 1-based (1 = Sunday).
int MonthFirstDay() { return CVizoPlannerManagerCtrl::GetFirstDayOfWeek() + 1; }

// 1 January 100 and 31 December 9999 as serial days.
const long kMonthFirstSerial = Serial(kMinYear, 1, 1);
const long kMonthLastSerial = Serial(kMaxYear, 12, 31);

} // namespace

CVizoPlannerViewMonth::CVizoPlannerViewMonth(CVizoPlannerManagerCtrl* pPlanner) : CVizoPlannerView(pPlanner)
{
    // The end is derived from the start and the duration, so it has to be computed again whenever
    // either changes, as SetGridStart and MoveByWeeks do.
    m_DateEnd = MonthLayout::GetDateEnd(m_DateStart, m_nDuration);
}

COleDateTime CVizoPlannerViewMonth::GetWeekStartDate(const COleDateTime& date, int nFirstDay) const
{
    return MonthLayout::GetWeekStartDate(date, nFirstDay, m_bCompressWeekend);
}

COleDateTime CVizoPlannerViewMonth::CalculateDateStart(const COleDateTime& date)
{
    // Goes back to the 1st of the month and from there to the start of its week. If the 1st is a
    // Wednesday and weeks start on Sunday, the grid opens three days before the 1st.
    int y = 0, m = 0, d = 0;
    CivilFromSerial(SerialOf(date), y, m, d);
    return GetWeekStartDate(FromSerial(Serial(y, m, 1)), MonthFirstDay());
}

void CVizoPlannerViewMonth::SetGridStart(const COleDateTime& dateStart)
{
    // Every new grid start except a scroll passes through here, which keeps the whole grid inside
    // the supported years. A 35-day grid ending 3 days past the limit moves back one week.
    long s = SerialOf(dateStart);
    // Whole weeks keep the columns' weekdays.
    while (s + m_nDuration - 1 > kMonthLastSerial)
        s -= 7;
    while (s < kMonthFirstSerial)
        s += 7;
    m_DateStart = FromSerial(s);
    m_DateEnd = MonthLayout::GetDateEnd(m_DateStart, m_nDuration);
}

BOOL CVizoPlannerViewMonth::IsShown(const COleDateTime& date) const
{
    return !(date < m_DateStart) && !(date > m_DateEnd);
}

void CVizoPlannerViewMonth::OnActivate(CVizoPlannerManagerCtrl* pPlanner, const CVizoPlannerView* pOldView)
{
    // A second activation changes nothing, so a grid the user has scrolled stays where it is.
    if (m_bActive)
        return;
    if (pOldView != nullptr)
        m_Date = pOldView->GetDate();
    if (!IsUsable(m_Date))
        m_Date = m_DateStart;
    m_Date = DateOnly(m_Date);
    // Activation returns to five weeks, whatever interval was set before. A month can reach into a
    // sixth week, which is why the date is checked against the grid afterwards.
    m_nDuration = 35;
    SetGridStart(CalculateDateStart(m_Date));
    if (!IsShown(m_Date))
        m_Date = m_DateStart;
    // The selection of the previous view is carried over; without one, the current day is
    // selected.
    if (pOldView != nullptr)
        SetSelection(pOldView->GetSelectionStart(), pOldView->GetSelectionEnd(), FALSE);
    else
        SetSelection(m_Date, m_Date, FALSE);
    CVizoPlannerView::OnActivate(pPlanner, pOldView);
}

void CVizoPlannerViewMonth::SetDate(const COleDateTime& date)
{
    if (!IsUsable(date))
        return;
    COleDateTime d = DateOnly(date);
    if (!IsShown(d)) {
        // Opens on the week of d, not on the week of its month's 1st.
        SetGridStart(GetWeekStartDate(d, MonthFirstDay()));
        // The year limits may have shifted the grid, so the day is tested again and replaced by
        // the first shown day if it is still outside.
        if (!IsShown(d))
            d = m_DateStart;
    }
    CVizoPlannerView::SetDate(d);
}

void CVizoPlannerViewMonth::SetDateInterval(const COleDateTime& start, const COleDateTime& end)
{
    if (!IsUsable(start) || !IsUsable(end))
        return;
    m_nDuration = MonthLayout::GetIntervalDuration(start, end);
    COleDateTime ref = DateOnly(start);
    // With a compressed weekend and weeks starting on Sunday, the reference day moves on by one
    // before its week is looked up. An interval that begins on a Sunday is therefore placed by its
    // Monday.
    if (m_bCompressWeekend && MonthFirstDay() == 1)
        ref = FromSerial(SerialOf(ref) + 1);
    SetGridStart(GetWeekStartDate(ref, MonthFirstDay()));
    if (!IsShown(m_Date))
        m_Date = m_DateStart;
    SetDate(m_Date);
}

void CVizoPlannerViewMonth::SetCompressWeekend(BOOL bCompress)
{
    bCompress = bCompress ? TRUE : FALSE;
    if (bCompress == m_bCompressWeekend)
        return;
    m_bCompressWeekend = bCompress;
    // With Monday as first day the grid start is kept and a new layout is enough. Otherwise the
    // start is worked out again, and the date is set again to match the new grid.
    if (MonthFirstDay() == 2) {
        AdjustLayout(TRUE);
        return;
    }
    SetGridStart(GetWeekStartDate(m_DateStart, MonthFirstDay()));
    SetDate(IsUsable(m_Date) ? m_Date : m_DateStart);
}

void CVizoPlannerViewMonth::SetShowEndTime(BOOL bShow)
{
    SetCellOption(m_bShowEndTime, bShow);
}

void CVizoPlannerViewMonth::SetShowTimeAsIcons(BOOL bShow)
{
    SetCellOption(m_bShowTimeAsIcons, bShow);
}

void CVizoPlannerViewMonth::SetWeekBarStyle(int nStyle)
{
    if (nStyle == m_nWeekBarStyle)
        return;
    m_nWeekBarStyle = nStyle;
    // The style has no effect on the layout while the bar is hidden.
    if (GetDrawFlags() & VIZO_PLANNER_DRAWFLAG_WEEK_BAR)
        AdjustLayout(TRUE);
}

void CVizoPlannerViewMonth::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw)
{
    SetWholeDaySelection(start, end, bRedraw);
}

void CVizoPlannerViewMonth::GetCaptionFormatStrings(CStringArray& formats)
{
    formats.RemoveAll();
    // The longest form comes first, because AdjustCaptionFormat takes the first one that fits.
    formats.Add(L"dddd");
    formats.Add(L"ddd");
}

// ---------------------------------------------------------------- geometry

void CVizoPlannerViewMonth::AdjustLayout(CDC*, const CRect&)
{
    const DWORD dwFlags = GetDrawFlags();
    m_nHeaderHeight = (dwFlags & VIZO_PLANNER_DRAWFLAG_HEADER_BIG) ? m_nRowHeight * 5 / 4 : m_nRowHeight;
    m_nWeekBarWidth = 0;
    if (dwFlags & VIZO_PLANNER_DRAWFLAG_WEEK_BAR)
        m_nWeekBarWidth = (dwFlags & VIZO_PLANNER_DRAWFLAG_WEEK_BAR_CAPTION_WIDTH)
                              ? GetCaptionHeight()
                              : CVizoGlobalUtils::ScaleByDPI(3) + m_nRowHeight;
    // m_rectApps is trimmed in place, at the left for the week bar and at the top for the header.
    // It must hold the full area again before each call, or the trims would add up.
    m_rectApps.left += m_nWeekBarWidth;
    AdjustScrollSizes();
    m_szPanStep = CSize(CVizoGlobalUtils::ScaleByDPI(16), CVizoGlobalUtils::ScaleByDPI(16));
    m_rectApps.top += m_nHeaderHeight;
}

void CVizoPlannerViewMonth::AdjustRects()
{
    const DWORD dwFlags = GetDrawFlags();
    // The rectangles are held in day order from m_DateStart, at most 42 of them, or six weeks.
    m_ViewRects = MonthLayout::DayRects(m_rectApps, m_DateStart, std::clamp(GetViewDuration(), 0, 42), m_bCompressWeekend);
    m_arWeekBarRects.clear();
    if (m_nWeekBarWidth >= 1) {
        // The bar rectangles leave out the scaled 3 pixels that AdjustLayout added to the width,
        // and they are built from the day rectangles, which must be ready first.
        const int nBar = (dwFlags & VIZO_PLANNER_DRAWFLAG_WEEK_BAR_CAPTION_WIDTH) ? GetCaptionHeight() : m_nRowHeight;
        m_arWeekBarRects = MonthLayout::WeekBarRects(m_ViewRects, m_rectApps, m_bCompressWeekend, nBar, GetCaptionHeight(),
                                                (dwFlags & VIZO_PLANNER_DRAWFLAG_WEEK_BAR_FULL_HEIGHT) != 0);
    }
}

void CVizoPlannerViewMonth::AdjustScrollSizes()
{
    // A relative navigator: positions move the dates, not a view port.
    if (m_nVertScrollPage != 5 && m_nVertScrollTotal != 250) {
        // One position is one week. Starting at 125 of 250 leaves room to scroll both ways, and
        // once these values are set later calls keep the current position.
        m_nVertScrollTotal = 250;
        m_nVertScrollPage = 5;
        m_nVertScrollPos = 125;
    }
    CVizoPlannerView::AdjustScrollSizes();
}

void CVizoPlannerViewMonth::AdjustAppointments()
{
    PlaceInCells(static_cast<size_t>(GetViewDuration()), FALSE);
}

void CVizoPlannerViewMonth::AddUpDownRect(BYTE nType, const CRect& rectDay)
{
    AddMoreIcon(nType, rectDay);
}

// ---------------------------------------------------------------- hit testing

int CVizoPlannerViewMonth::HitTestArea(CPoint point) const
{
    const int nHit = CVizoPlannerView::HitTestArea(point);
    // The base class decides first; only a miss and a plain client hit are refined here.
    if (nHit == VIZO_PLANNER_HITTEST_NOWHERE) {
        if (point.x >= m_rectApps.left && point.x <= m_rectApps.right && point.y >= 0 && point.y < m_nHeaderHeight)
            return VIZO_PLANNER_HITTEST_HEADER;
        // Inside the bar, a point on a week's rectangle counts as its caption and any other point
        // as the bare bar.
        if (point.x >= 0 && point.x < m_nWeekBarWidth)
            return GetWeekFromPoint(point) >= 0 ? VIZO_PLANNER_HITTEST_WEEK_CAPTION : VIZO_PLANNER_HITTEST_WEEKBAR;
        return VIZO_PLANNER_HITTEST_NOWHERE;
    }
    return nHit == VIZO_PLANNER_HITTEST_CLIENT ? HitTestCells(point) : nHit;
}

int CVizoPlannerViewMonth::GetWeekFromPoint(CPoint point) const
{
    if (point.x < 0 || point.x >= m_nWeekBarWidth)
        return -1;
    for (size_t i = 0; i < m_arWeekBarRects.size(); i++)
        if (m_arWeekBarRects[i].PtInRect(point))
            return static_cast<int>(i);
    return -1;
}

DROPEFFECT CVizoPlannerViewMonth::HitTestDrag(DWORD dwKeyState, CPoint point)
{
    const int nHit = HitTestArea(point);
    if (nHit == VIZO_PLANNER_HITTEST_NOWHERE || nHit == VIZO_PLANNER_HITTEST_HEADER)
        return DROPEFFECT_NONE;
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

BOOL CVizoPlannerViewMonth::CanCaptureResize(int nHit) const
{
    return CanResizeCellEdges(nHit);
}

// ---------------------------------------------------------------- scrolling, keys

BOOL CVizoPlannerViewMonth::MoveByWeeks(int nWeeks)
{
    const long delta = static_cast<long>(nWeeks) * 7;
    const long s = SerialOf(m_DateStart) + delta;
    // The limits are tested before anything is changed, so a refused move leaves date, grid and
    // selection as they were.
    if (s < kMonthFirstSerial || s + m_nDuration - 1 > kMonthLastSerial)
        return FALSE;
    m_Date = FromSerial(SerialOf(m_Date) + delta);
    m_DateStart = FromSerial(s);
    m_DateEnd = MonthLayout::GetDateEnd(m_DateStart, m_nDuration);
    // An OLE date before day zero pairs a negative day with a positive time fraction, so plain
    // addition across zero would be wrong: -1.25 is 06:00 on day -1, and adding 7 gives 18:00 on
    // day 5 instead of 06:00 on day 6.
    m_SelStart = FromLinear(Linear(m_SelStart) + static_cast<double>(delta));
    m_SelEnd = FromLinear(Linear(m_SelEnd) + static_cast<double>(delta));
    return TRUE;
}

BOOL CVizoPlannerViewMonth::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    int nNew = 0;
    if (!MonthLayout::ScrollPosition(nSBCode, nPos, m_nVertScrollPos, m_nVertScrollPage, m_nVertScrollTotal, nNew))
        return FALSE;
    // The difference in positions is the number of weeks, so 125 to 130 moves five weeks on. If
    // the dates cannot move, the position is not changed either, which keeps the two in step.
    if (nNew == m_nVertScrollPos || !MoveByWeeks(nNew - m_nVertScrollPos))
        return FALSE;
    m_nVertScrollPos = nNew;
    SetSelection(m_SelStart, m_SelEnd, TRUE);
    // Has to follow the move, since the query must cover the new dates.
    QueryAppointments();
    return CVizoPlannerView::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CVizoPlannerViewMonth::ScrollByKey(UINT nSBCode) { OnVScroll(nSBCode, 0, nullptr); }

BOOL CVizoPlannerViewMonth::OnKeyDown(UINT nChar, UINT, UINT)
{
    // While an appointment is captured, any key cancels the capture and is consumed.
    if (m_pCapturedApp != nullptr) {
        if (m_pPlanner != nullptr && m_pPlanner->GetSafeHwnd() != nullptr)
            m_pPlanner->SendMessage(WM_CANCELMODE, 0, 0);
        return TRUE;
    }
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    switch (nChar) {
    case VK_PRIOR:
    case VK_NEXT:
        ScrollByKey(nChar == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN);
        // Scrolling has already moved m_Date along with the grid, so this selects the matching day
        // on the new page.
        SetSelection(m_Date, m_Date, TRUE);
        return TRUE;
    case VK_HOME:
    case VK_END: {
        COleDateTime target = GetWeekStartDate(m_Date, MonthFirstDay());
        if (nChar == VK_END)
            target = FromSerial(SerialOf(target) + 6);
        if (!bShift) {
            m_Date = target;
            SetSelection(target, target, TRUE);
        } else if (nChar == VK_HOME) {
            const COleDateTime old = m_Date;
            m_Date = target;
            SetSelection(target, old, TRUE);
        } else {
            // Shift+End extends from the day the selection ends on, whereas Shift+Home selects
            // from the week's start to the old date.
            m_Date = DateOnly(m_SelEnd);
            SetSelection(m_Date, target, TRUE);
        }
        return TRUE;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        const long step = nChar == VK_LEFT ? -1 : nChar == VK_RIGHT ? 1 : nChar == VK_UP ? -7 : 7;
        // Steps from the end of the selection, so repeated Shift+arrow presses go on extending it.
        const COleDateTime target = FromSerial(SerialOf(m_SelEnd) + step);
        if (!IsUsable(target))
            return TRUE;
        BOOL bScrolled = FALSE;
        if (target < m_DateStart) {
            ScrollByKey(SB_LINEUP);
            bScrolled = TRUE;
        } else if (SerialOf(target) >= SerialOf(m_DateStart) + GetViewDuration()) {
            ScrollByKey(SB_LINEDOWN);
            bScrolled = TRUE;
        }
        // Scrolling has also shifted the start of the selection, which can no longer serve as an
        // anchor. After a scroll just the target day is selected, even with Shift held.
        if (!bShift || bScrolled) {
            m_Date = target;
            SetSelection(target, target, TRUE);
        } else {
            SetSelection(m_SelStart, target, TRUE);
            m_Date = target;
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}
