// The week view's dates, geometry, placement, hit testing, scrolling and
// keys; its painting is in VizoPlannerViewWeekDraw.cpp.
#include "VizoPlannerViewWeek.h"

#include "VizoAppointment.h"
#include "VizoGlobalUtils.h"
#include "VizoPlannerDates.h"
#include "VizoPlannerMonthLayout.h"
#include "VizoPlannerWeekLayout.h"

#include <algorithm>

using namespace VizoPlannerDates;

// Keeps one seven-day week on view and moves the current date and the selection along with it. The
// shared state is m_DateStart, m_DateEnd, m_Date and the selection: activation and SetDate go
// through SetWeekStart, which aligns and clamps the week, while OnVScroll shifts everything by
// whole weeks. The keyboard handler calls OnVScroll when a move leaves the week, then sets the
// selection itself. Cell placement, hit testing and selection rules are mostly delegated to the
// base class and the layout helpers.
IMPLEMENT_DYNCREATE(CVizoPlannerViewWeek, CVizoPlannerView)

namespace {

using MonthLayout = CVizoPlannerMonthLayout;
using WeekLayout = CVizoPlannerWeekLayout;

// Read on each call rather than cached, so week starts and day rectangles follow the planner's
// current setting.
int WeekFirstDay() { return CVizoPlannerManagerCtrl::GetFirstDayOfWeek(); }

// Bounds for the whole visible week, not just its first day: the start may not precede the first
// serial, nor start + 6 pass the last.
const long kWeekFirstSerial = Serial(kMinYear, 1, 1);
const long kWeekLastSerial = Serial(kMaxYear, 12, 31);

} // namespace

CVizoPlannerViewWeek::CVizoPlannerViewWeek(CVizoPlannerManagerCtrl* pPlanner) : CVizoPlannerView(pPlanner)
{
    // The base constructor has already run, so m_DateStart can be read here. Code that changes
    // m_DateStart must recompute m_DateEnd as well.
    m_DateEnd = MonthLayout::GetDateEnd(m_DateStart, 7);
}

COleDateTime CVizoPlannerViewWeek::CalculateDateStart(const COleDateTime& date)
{
    return WeekLayout::GetWeekStart(date, WeekFirstDay());
}

void CVizoPlannerViewWeek::SetWeekStart(const COleDateTime& date)
{
    long s = SerialOf(CalculateDateStart(date));
    // Steps of 7 keep the first weekday intact. If the last week would start on 28 December of
    // kMaxYear, its end falls on 3 January, so the start drops back to 21 December.
    while (s + 6 > kWeekLastSerial)
        s -= 7;
    while (s < kWeekFirstSerial)
        s += 7;
    m_DateStart = FromSerial(s);
    m_DateEnd = MonthLayout::GetDateEnd(m_DateStart, 7);
}

BOOL CVizoPlannerViewWeek::IsShown(const COleDateTime& date) const
{
    return !(date < m_DateStart) && !(date > m_DateEnd);
}

void CVizoPlannerViewWeek::OnActivate(CVizoPlannerManagerCtrl* pPlanner, const CVizoPlannerView* pOldView)
{
    if (m_bActive)
        return;
    if (pOldView != nullptr)
        m_Date = pOldView->GetDate();
    // Without a usable date from the old view or this one, the week already held supplies the day.
    if (!IsUsable(m_Date))
        m_Date = m_DateStart;
    m_Date = DateOnly(m_Date);
    SetWeekStart(m_Date);
    // Clamping can leave the requested date outside the week, such as 30 December when the week
    // was pulled back to 21-27 December; the first shown day then replaces it.
    if (!IsShown(m_Date))
        m_Date = m_DateStart;
    if (pOldView != nullptr)
        SetSelection(pOldView->GetSelectionStart(), pOldView->GetSelectionEnd(), FALSE);
    else
        SetSelection(m_Date, m_Date, FALSE);
    CVizoPlannerView::OnActivate(pPlanner, pOldView);
}

void CVizoPlannerViewWeek::SetDate(const COleDateTime& date)
{
    if (!IsUsable(date))
        return;
    COleDateTime d = DateOnly(date);
    SetWeekStart(d);
    if (!IsShown(d))
        d = m_DateStart;
    CVizoPlannerView::SetDate(d);
}

void CVizoPlannerViewWeek::SetShowEndTime(BOOL bShow)
{
    SetCellOption(m_bShowEndTime, bShow);
}

void CVizoPlannerViewWeek::SetShowTimeAsIcons(BOOL bShow)
{
    SetCellOption(m_bShowTimeAsIcons, bShow);
}

void CVizoPlannerViewWeek::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw)
{
    SetWholeDaySelection(start, end, bRedraw);
}

void CVizoPlannerViewWeek::GetCaptionFormatStrings(CStringArray& formats)
{
    formats.RemoveAll();
    // Each list runs from the longest text to the shortest. In the short style the line break puts
    // the day number above the weekday name.
    if (GetDrawFlags() & VIZO_PLANNER_DRAWFLAG_CAPTION_SHORT) {
        formats.Add(L"d\ndddd");
        formats.Add(L"d\nddd");
        formats.Add(L"d");
    } else if (IsDayMonthOrder()) {
        formats.Add(L"dddd d MMMM");
        formats.Add(L"dddd d MMM");
        formats.Add(L"ddd d MMM");
        formats.Add(L"ddd d");
    } else {
        formats.Add(L"dddd MMMM d");
        formats.Add(L"dddd MMM d");
        formats.Add(L"ddd MMM d");
        formats.Add(L"ddd d");
    }
}

// ---------------------------------------------------------------- geometry

void CVizoPlannerViewWeek::AdjustLayout(CDC*, const CRect&)
{
    AdjustScrollSizes();
    m_szPanStep = CSize(CVizoGlobalUtils::ScaleByDPI(16), CVizoGlobalUtils::ScaleByDPI(16));
}

void CVizoPlannerViewWeek::AdjustRects() { m_ViewRects = WeekLayout::DayRects(m_rectApps, WeekFirstDay()); }

void CVizoPlannerViewWeek::AdjustScrollSizes()
{
    // A relative navigator: one position is one week.
    if (m_nVertScrollPage != 1 && m_nVertScrollTotal != 50) {
        m_nVertScrollTotal = 50;
        m_nVertScrollPage = 1;
        m_nVertScrollPos = 25;
    }
    CVizoPlannerView::AdjustScrollSizes();
}

void CVizoPlannerViewWeek::AdjustAppointments()
{
    PlaceInCells(7, TRUE);
}

void CVizoPlannerViewWeek::AddUpDownRect(BYTE nType, const CRect& rectDay)
{
    AddMoreIcon(nType, rectDay);
}

int CVizoPlannerViewWeek::HitTestArea(CPoint point) const
{
    // The base class gets first say; only a plain client hit is refined into a cell or appointment
    // result.
    const int nHit = CVizoPlannerView::HitTestArea(point);
    return nHit == VIZO_PLANNER_HITTEST_CLIENT ? HitTestCells(point) : nHit;
}

BOOL CVizoPlannerViewWeek::CanCaptureResize(int nHit) const
{
    return CanResizeCellEdges(nHit);
}

// ---------------------------------------------------------------- scrolling, keys

BOOL CVizoPlannerViewWeek::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    int nNew = 0;
    if (!MonthLayout::ScrollPosition(nSBCode, nPos, m_nVertScrollPos, m_nVertScrollPage, m_nVertScrollTotal, nNew))
        return FALSE;
    if (nNew == m_nVertScrollPos)
        return FALSE;
    // One scroll position is seven days, so moving from 25 to 27 gives a delta of 14.
    const long delta = static_cast<long>(nNew - m_nVertScrollPos) * 7;
    const long s = SerialOf(m_DateStart) + delta;
    // Checked before any member changes, so a refused scroll leaves dates, selection and scroll
    // position as they were.
    if (s < kWeekFirstSerial || s + 6 > kWeekLastSerial)
        return FALSE;
    // Date, week and selection take the same delta, so each keeps its weekday and its place
    // relative to the week.
    m_Date = FromSerial(SerialOf(m_Date) + delta);
    m_DateStart = FromSerial(s);
    m_DateEnd = MonthLayout::GetDateEnd(m_DateStart, 7);
    m_SelStart = FromLinear(Linear(m_SelStart) + static_cast<double>(delta));
    m_SelEnd = FromLinear(Linear(m_SelEnd) + static_cast<double>(delta));
    m_nVertScrollPos = nNew;
    SetSelection(m_SelStart, m_SelEnd, TRUE);
    // Must follow the date changes, so that the query sees the new week.
    QueryAppointments();
    return CVizoPlannerView::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CVizoPlannerViewWeek::OnKeyDown(UINT nChar, UINT, UINT)
{
    // While an appointment is captured, any key cancels that operation and is consumed instead of
    // navigating.
    if (m_pCapturedApp != nullptr) {
        if (m_pPlanner != nullptr && m_pPlanner->GetSafeHwnd() != nullptr)
            m_pPlanner->SendMessage(WM_CANCELMODE, 0, 0);
        return TRUE;
    }
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    const long first = SerialOf(m_DateStart);
    switch (nChar) {
    case VK_PRIOR:
    case VK_NEXT:
        OnVScroll(nChar == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0, nullptr);
        SetSelection(m_Date, m_Date, TRUE);
        return TRUE;
    case VK_HOME:
    case VK_END: {
        COleDateTime target = CalculateDateStart(m_Date);
        if (nChar == VK_END)
            target = FromSerial(SerialOf(target) + 6);
        if (!bShift) {
            m_Date = target;
            SetSelection(target, target, TRUE);
        } else if (nChar == VK_HOME) {
            // Saved before m_Date is overwritten, because the old date becomes the far end of the
            // selection. From a Thursday in a Monday-based week, Shift+Home selects Monday to
            // Thursday.
            const COleDateTime old = m_Date;
            m_Date = target;
            SetSelection(target, old, TRUE);
        } else {
            // Shift+End anchors at the selection's end day and extends to the last day of m_Date's
            // week.
            m_Date = DateOnly(m_SelEnd);
            SetSelection(m_Date, target, TRUE);
        }
        return TRUE;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        // Movement starts from the selection's end, not m_Date, so repeated Shift+arrow presses
        // continue from the edge reached last.
        long t = SerialOf(m_SelEnd);
        if (nChar == VK_UP || nChar == VK_DOWN)
            t += nChar == VK_UP ? -1 : 1;
        else
            t = WeekLayout::ArrowAcross(t, first, nChar == VK_RIGHT);
        const COleDateTime target = FromSerial(t);
        if (!IsUsable(target))
            return TRUE;
        BOOL bScrolled = FALSE;
        // Compared with the week start read before scrolling. If first is 100, Up from 100 gives
        // 99 and scrolls back, while Down from 106 gives 107 and scrolls forward.
        if (t < first) {
            OnVScroll(SB_LINEUP, 0, nullptr);
            bScrolled = TRUE;
        } else if (t >= first + 7) {
            OnVScroll(SB_LINEDOWN, 0, nullptr);
            bScrolled = TRUE;
        }
        // A scroll has shifted m_SelStart along with the week, so it no longer marks the original
        // anchor; the selection collapses to the target even with Shift held.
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
