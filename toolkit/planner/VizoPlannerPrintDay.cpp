/*
 * Lays out and paints a day-view page: one column per printed day, a time bar on the left, a band
 * for long appointments above the slot grid and, with several days, a caption row on top. The
 * layout runs in a fixed order, since AdjustLayout settles the row height and the areas,
 * AdjustRects cuts the columns from them, and AdjustAppointments needs both to give each
 * appointment a rectangle per date. The drawing methods then only read m_nRowHeight, m_rectApps,
 * m_ViewRects and the stored rectangles. In the grid one row is one time slot, so times become
 * heights by dividing minutes by the slot length and multiplying by m_nRowHeight.
 */
#include "VizoPlannerPrintDay.h"

#include "DC.h"
#include "LocaleFormat.h"
#include "PrintInfo.h"
#include "VizoAppointment.h"
#include "VizoAppointmentDrawStruct.h"
#include "VizoGlobalData.h"
#include "VizoPlannerDates.h"
#include "VizoPlannerView.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CVizoPlannerPrintDay, CVizoPlannerPrint)

using namespace VizoPlannerDates;

namespace {

// Seconds are dropped, so 10:15:59 counts as minute 615 and midnight as 0. Callers must treat a
// finish at midnight separately, because 0 would otherwise put it before the start.
int DayPrintMinuteOfDay(const COleDateTime& dt)
{
    return dt.GetHour() * 60 + dt.GetMinute();
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int DayPrintRound(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

} // namespace

// Counted from midnight, with the hour cut to a whole number first: 8.5 with 30-minute slots gives
// 8 * 60 / 30 = 16. Layout and painting both shift by this value, so they must keep using the same
// one.
int CVizoPlannerPrintDay::GetFirstPrintSlot() const
{
    return static_cast<int>(m_dblFirstPrintHour) * 60 / GetMinutesPerSlot();
}

// Both ends are printed hours, hence the + 1: the default 0 to 23 gives 24.
int CVizoPlannerPrintDay::GetPrintHourCount() const
{
    return static_cast<int>(m_dblLastPrintHour) - static_cast<int>(m_dblFirstPrintHour) + 1;
}

int CVizoPlannerPrintDay::GetMinutesPerSlot() const
{
    return CVizoPlannerView::GetTimeDeltaInMinutes(m_TimeDelta);
}

// At least 1, because AdjustLayout divides by it: a last hour before the first one would give zero
// or less. Hours 8 to 17 with 30-minute slots give 10 * 60 / 30 = 20.
int CVizoPlannerPrintDay::GetSlotCount() const
{
    return std::max(1, GetPrintHourCount() * 60 / GetMinutesPerSlot());
}

// On a 12-hour clock only midnight and noon carry the designator, as in "12 am"; the other hours
// are plain numbers, 13 giving " 1:00". The width of 2 pads single digits with a blank.
CString CVizoPlannerPrintDay::GetHourText(int nHour)
{
    CString str;
    if (CVizoPlannerView::Is24HourFormat()) {
        str.Format(L"%2d:00", nHour);
        return str;
    }
    if (nHour == 0 || nHour == 12) {
        CString strDesignator = CVizoPlannerView::GetAMPMDesignator(nHour < 12);
        strDesignator.MakeLower();
        str.Format(L"12 %s", strDesignator.GetString());
    } else {
        str.Format(L"%2d:00", nHour > 12 ? nHour - 12 : nHour);
    }
    return str;
}

// Decides where an appointment goes: long ones into the band, the rest into the grid. One that
// merely runs past midnight without being multi-day stays in the grid, which is why the grid code
// handles two dates.
BOOL CVizoPlannerPrintDay::IsLong(const CVizoAppointment* pApp) const
{
    return pApp->IsAllDay() || pApp->IsMultiDay();
}

// A date that cannot be used marks both ends of the range invalid instead of keeping the previous
// day. Otherwise the time of day is cut off, so the range starts at midnight whatever hour was
// passed in.
void CVizoPlannerPrintDay::SetDate(const COleDateTime& date)
{
    if (!IsUsable(date)) {
        m_DateStart.SetStatus(COleDateTime::invalid);
        m_DateEnd.SetStatus(COleDateTime::invalid);
        return;
    }
    m_DateStart = DateOnly(date);
    m_DateEnd = m_DateStart + COleDateTimeSpan(kDayLastSecond);
}

void CVizoPlannerPrintDay::GetCaptionFormatStrings(CStringArray& formats)
{
    // The array is emptied first, so formats left by an earlier call cannot mix with these. The
    // short style puts the day number above the weekday name by a line break; the long styles
    // follow the locale's order of day and month.
    formats.RemoveAll();
    if (m_dwDrawFlags & VIZO_PLANNER_DRAWFLAG_CAPTION_SHORT) {
        formats.Add(L"d\ndddd");
        formats.Add(L"d\nddd");
        formats.Add(L"d");
    } else if (CVizoPlannerView::IsDayMonthOrder()) {
        formats.Add(L"dddd d MMMM");
        formats.Add(L"dddd d MMM");
        formats.Add(L"ddd d MMM");
        formats.Add(L"d" + CVizoPlannerView::GetDateSeparator() + L"M");
    } else {
        formats.Add(L"dddd MMMM d");
        formats.Add(L"dddd MMM d");
        formats.Add(L"ddd MMM d");
        formats.Add(L"M" + CVizoPlannerView::GetDateSeparator() + L"d");
    }
}

// Works out row height and band height together, since each depends on the other: a first estimate
// shares the height among all rows, then the band is fixed and the slots share what is left.
// Finally the band takes up the remainder, so that the grid below it holds whole rows only.
void CVizoPlannerPrintDay::AdjustLayout(CDC*, const CRect& rectClient)
{
    const int cx = m_OnePoint.cx, cy = m_OnePoint.cy;
    const int nDays = GetViewDuration();
    int nAllDayRows = 1;
    // A single day has no caption row, which leaves m_nHeaderHeight at 0 and makes OnPrint skip
    // the header.
    const int nCaptionRows = nDays > 1 ? 1 : 0;

    m_rectTimeBar = rectClient;
    m_rectTimeBar.right = m_rectTimeBar.left + 5 * cx + 3 * m_nRowHeight;
    m_rectApps.left = m_rectTimeBar.right;

    // The band has as many rows as the busiest day has long appointments.
    std::vector<int> counters(static_cast<size_t>(nDays), 0);
    const long first = SerialOf(m_DateStart);
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++) {
        const CVizoAppointment* pApp = m_arQueryApps[i];
        if (pApp == nullptr || !IsLong(pApp))
            continue;
        // With one printed day every long appointment in the query counts for that day, so no
        // dates need to be compared.
        if (nDays == 1) {
            counters[0]++;
            continue;
        }
        // A start before the printed range is moved to its first day; without this the index d -
        // first would be negative.
        const long dayFirst = std::max(SerialOf(pApp->GetStart()), first);
        long dayEnd = SerialOf(pApp->GetFinish()) + 1;
        // A timed appointment that finishes exactly at midnight does not take up the day it
        // finishes on: from Monday 10:00 to Wednesday 0:00 it counts for Monday and Tuesday.
        // All-day ones include their finish day.
        if (!pApp->IsAllDay() && DayPrintMinuteOfDay(pApp->GetFinish()) == 0)
            dayEnd = SerialOf(pApp->GetFinish());
        // Only the printed days are walked, however long the appointment.
        for (long d = dayFirst; d < dayEnd && d - first < nDays; d++)
            counters[static_cast<size_t>(d - first)]++;
    }
    // The vector has at least one element, as GetViewDuration never gives less than 1. With no
    // long appointment the band still keeps one row.
    const int nMost = *std::max_element(counters.begin(), counters.end());
    if (nMost > 0)
        nAllDayRows = nMost;

    const int h0 = m_nRowHeight;
    const int nSlots = GetSlotCount();
    const int nEstimate = rectClient.Height() / (nAllDayRows + nCaptionRows + nSlots);
    if (nEstimate > h0)
        m_nRowHeight = nEstimate;

    m_nHeaderHeight = nCaptionRows * m_nRowHeight;
    m_rectApps.top += m_nHeaderHeight;
    // Each band row is two points taller than a grid row, the same step by which
    // PlaceLongAppointments stacks.
    m_nAllDayHeight = nAllDayRows * (m_nRowHeight + 2 * cy);

    const int r = (m_rectApps.Height() - m_nAllDayHeight) / nSlots;
    if (r > h0)
        m_nRowHeight = r;

    // Example with height 1000, band 100 and 24 slots: at a row height of 40, 900 / 40 = 22 rows
    // fit, so the band gets the spare 20 and becomes 120. At 37 all 24 rows fit, taking 888, and
    // the band becomes 112. If the band alone is too high, it is cut to the whole area and no grid
    // remains.
    const int nRest = m_rectApps.Height() - m_nAllDayHeight;
    if (nRest < 0) {
        m_nAllDayHeight = m_rectApps.Height();
    } else {
        const int k = nRest / m_nRowHeight;
        if (k < nSlots)
            m_nAllDayHeight += nRest - k * m_nRowHeight;
        else
            m_nAllDayHeight = m_rectApps.bottom - nSlots * m_nRowHeight - m_rectApps.top;
    }
    m_rectApps.top += m_nAllDayHeight;
}

// Columns are appended, so m_ViewRects must be empty on entry; with any other count than the
// number of days AdjustAppointments places nothing.
void CVizoPlannerPrintDay::AdjustRects()
{
    const int nDays = GetViewDuration();
    const int w = DayPrintRound(static_cast<double>(m_rectApps.Width()) / nDays);
    CRect rect(m_rectApps.left, m_rectApps.top, m_rectApps.left + w, m_rectApps.bottom);
    for (int i = 0; i < nDays; i++) {
        // The last column takes the rounding difference: a width of 1000 over 7 days gives six
        // columns of 143 and a last one of 142.
        if (i == nDays - 1)
            rect.right = m_rectApps.right;
        m_ViewRects.push_back(rect);
        rect.OffsetRect(w, 0);
    }
}

// Timed appointments get a rectangle for each date they touch, then overlaps within the day are
// spread sideways. Long ones are only collected here and placed once all days are done. The
// visibility check comes last because stacking can push a long appointment out of the band.
void CVizoPlannerPrintDay::AdjustAppointments()
{
    const int nDays = GetViewDuration();
    if (m_arQueryApps.GetSize() == 0 || static_cast<int>(m_ViewRects.size()) != nDays)
        return;
    const int cx = m_OnePoint.cx, cy = m_OnePoint.cy;
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
        m_arQueryApps[i]->ResetPrint();
    const int nMinutes = GetMinutesPerSlot();
    const int yOffset = GetFirstPrintSlot() * m_nRowHeight;

    std::vector<CVizoAppointment*> arLong;
    for (int d = 0; d < nDays; d++) {
        const COleDateTime date = m_DateStart + COleDateTimeSpan(static_cast<double>(d));
        const CRect& column = m_ViewRects[static_cast<size_t>(d)];
        // The y position of midnight, which lies above the column when printing starts later.
        // Slots can then be counted from midnight, and times before the first printed hour fall
        // above the column.
        const int top0 = column.top - yOffset;
        std::vector<CVizoAppointment*> day;
        for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++) {
            CVizoAppointment* pApp = m_arQueryApps[i];
            if (!CVizoPlannerView::IsAppointmentInDate(*pApp, date))
                continue;
            if (IsLong(pApp)) {
                // A long appointment turns up on several days but may enter the list only once, or
                // it would be stacked against itself.
                if (std::find(arLong.begin(), arLong.end(), pApp) == arLong.end())
                    arLong.push_back(pApp);
                continue;
            }
            const COleDateTime& start = pApp->GetStart();
            const COleDateTime& finish = pApp->GetFinish();
            CRect rect(column.left, 0, column.right - 6 * cx, 0);
            // The start is rounded down to its slot and the finish up, so a rectangle covers whole
            // rows. With 30-minute slots, rows of 20 and printing from 8:00, 9:40 to 10:15 runs
            // from slot 19 to slot 21, which is 60 to 100 below the column top, less one point.
            rect.top = DayPrintMinuteOfDay(start) / nMinutes * m_nRowHeight + top0 - cy;
            // Without a duration the rounding could give a height of zero, so such an appointment
            // gets one full row.
            if (std::fabs(Linear(start) - Linear(finish)) < kHalfSecond) {
                rect.bottom = rect.top + m_nRowHeight;
            } else {
                int nEnd = DayPrintMinuteOfDay(finish);
                // An appointment over midnight has one piece per date: on the start day it runs to
                // 24:00, on the following day from midnight to its finish. Taking the finish
                // minute on the start day would put the bottom above the top.
                if (!CVizoPlannerView::IsOneDay(start, finish)) {
                    if (CVizoPlannerView::IsOneDay(date, start))
                        nEnd = 24 * 60;
                    else
                        rect.top = top0 - cy;
                }
                rect.bottom = (nEnd + nMinutes - 1) / nMinutes * m_nRowHeight + top0 - cy;
            }
            pApp->SetRectPrint(rect, date);
            day.push_back(pApp);
        }
        if (day.size() > 1)
            PlaceOverlaps(date, column, day);
    }
    PlaceLongAppointments(arLong);
    for (int d = 0; d < nDays; d++)
        CheckVisibleAppointments(m_DateStart + COleDateTimeSpan(static_cast<double>(d)), m_rectApps, FALSE);
}

// Expects rectangles that still share the left and right edges AdjustAppointments gave them, so
// that meeting depends on time alone. Each group becomes one sub-column. Example: 9 to 11, 10 to
// 12 and 11 to 12 give the groups {first, third} and {second}, because touching edges do not
// intersect.
void CVizoPlannerPrintDay::PlaceOverlaps(const COleDateTime& date, const CRect& column,
                                         std::vector<CVizoAppointment*>& day)
{
    // Groups: each pass keeps what does not meet the last kept member and
    // moves the rest to the next group (at most one group per appointment).
    std::vector<std::vector<CVizoAppointment*>> groups;
    groups.push_back(day);
    // The size is read again in each round because the loop appends groups. It ends because each
    // pass keeps at least the first member, so every new group is smaller. Appending may also move
    // the groups in memory, hence access by index and not by a held reference.
    for (size_t g = 0; g < groups.size(); g++) {
        std::vector<CVizoAppointment*> kept, next;
        kept.push_back(groups[g][0]);
        CRect rectLast = groups[g][0]->GetRectPrint(date);
        for (size_t m = 1; m < groups[g].size(); m++) {
            const CRect rect = groups[g][m]->GetRectPrint(date);
            CRect inter;
            if (inter.IntersectRect(rect, rectLast)) {
                next.push_back(groups[g][m]);
            } else {
                kept.push_back(groups[g][m]);
                rectLast = rect;
            }
        }
        groups[g] = std::move(kept);
        if (!next.empty())
            groups.push_back(std::move(next));
    }
    const int n = static_cast<int>(groups.size());
    // One group means nothing overlaps, and the full-width rectangles can stay.
    if (n < 2)
        return;
    const int width = column.Width() / n;
    for (int j = 0; j < n; j++)
        for (CVizoAppointment* pApp : groups[static_cast<size_t>(j)]) {
            CRect rect = pApp->GetRectPrint(date);
            rect.left = column.left + j * width;
            pApp->SetRectPrint(rect, date);
        }
    // Runs after all the lefts are set. An appointment ends just before the nearest group to its
    // right that holds something at the same time; if there is none, it keeps its right edge and
    // uses the free space.
    for (int j = 0; j < n; j++)
        for (CVizoAppointment* pApp : groups[static_cast<size_t>(j)]) {
            CRect rect = pApp->GetRectPrint(date);
            bool bDone = false;
            for (int k = j + 1; k < n && !bDone; k++)
                for (CVizoAppointment* pOther : groups[static_cast<size_t>(k)]) {
                    // Tops and bottoms only: the lefts moved to the columns.
                    const CRect rectOther = pOther->GetRectPrint(date);
                    if (rect.top < rectOther.bottom && rectOther.top < rect.bottom) {
                        rect.right = column.left + k * width - 3 * m_OnePoint.cx;
                        pApp->SetRectPrint(rect, date);
                        bDone = true;
                        break;
                    }
                }
        }
}

// Every day's piece starts in the top band row; then the first pieces are stacked in list order,
// each moving down until it meets none of those already placed.
void CVizoPlannerPrintDay::PlaceLongAppointments(const std::vector<CVizoAppointment*>& arLong)
{
    const int cy = m_OnePoint.cy;
    const int nDays = GetViewDuration();
    const int bandTop = m_rectApps.top - m_nAllDayHeight;
    const long first = SerialOf(m_DateStart);
    for (CVizoAppointment* pApp : arLong) {
        for (int d = 0; d < nDays; d++) {
            // Built from the day number, so a day's index d matches its column in m_ViewRects.
            const COleDateTime date = FromSerial(first + d);
            if (!CVizoPlannerView::IsAppointmentInDate(*pApp, date))
                continue;
            const CRect& column = m_ViewRects[static_cast<size_t>(d)];
            pApp->SetRectPrint(CRect(column.left, bandTop + cy, column.right, bandTop + cy + m_nRowHeight), date);
        }
    }
    // Stacking: a first piece that meets an earlier one goes under it, and
    // the search starts again. Pieces already below the band are out of
    // sight and not compared, which keeps thousands of all-day appointments
    // to rows x appointments steps.
    const int bandBottom = m_rectApps.top;
    // The first interval's rectangle where the appointment has intervals, otherwise its single
    // print rectangle. storeFirst must choose in the same way, or a move would be written where
    // the next comparison does not look.
    const auto firstPiece = [](CVizoAppointment* pApp) {
        return pApp->GetDSPrint().GetCount() > 0 ? pApp->GetDSPrint().GetInterval(0).m_pDS->GetRect() : pApp->m_rectPrint;
    };
    const auto storeFirst = [](CVizoAppointment* pApp, const CRect& rect) {
        if (pApp->GetDSPrint().GetCount() > 0)
            pApp->GetDSPrint().GetInterval(0).m_pDS->SetRect(rect);
        else
            pApp->m_rectPrint = rect;
    };
    std::vector<CVizoAppointment*> placed;
    for (CVizoAppointment* pApp : arLong) {
        CRect rect = firstPiece(pApp);
        for (size_t k = 0; k < placed.size() && rect.top < bandBottom;) {
            const CRect rectOther = firstPiece(placed[k]);
            CRect inter;
            if (inter.IntersectRect(rect, rectOther)) {
                // With rows of 20 and a point of 1, a piece at 101 to 121 sends the next one to
                // 123 to 143. The search restarts at 0 because the new place may meet a piece that
                // was already passed; it ends because the top grows with every move.
                rect.top = rectOther.top + m_nRowHeight + 2 * cy;
                rect.bottom = rectOther.bottom + m_nRowHeight + 2 * cy;
                storeFirst(pApp, rect);
                k = 0;
            } else {
                k++;
            }
        }
        if (rect.top < bandBottom)
            placed.push_back(pApp);
    }
}

// Long appointments are measured against the band, which lies directly above rect, the others
// against rect itself. A null date checks all of them without regard to the day.
void CVizoPlannerPrintDay::CheckVisibleAppointments(const COleDateTime& date, const CRect& rect,
                                                    BOOL bFullVisibleOnly)
{
    const BOOL bDate = !IsNullDate(date);
    const CRect rectBand(rect.left, rect.top - m_nAllDayHeight, rect.right, rect.top);
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++) {
        CVizoAppointment* pApp = m_arQueryApps[i];
        if (bDate && !CVizoPlannerView::IsAppointmentInDate(*pApp, date))
            continue;
        const CRect& rectArea = IsLong(pApp) ? rectBand : rect;
        const CRect rectApp = pApp->GetRectPrint(date);
        CRect inter;
        // The result decides, not the return value: without an overlap inter is empty and its
        // height 0, which counts as not visible in both modes.
        inter.IntersectRect(rectApp, rectArea);
        BOOL bVisible = FALSE;
        // Full visibility needs the whole height inside and a bottom strictly above the area's;
        // the looser test is met by more than one unit of overlap.
        if (bFullVisibleOnly)
            bVisible = !rectApp.IsRectEmpty() && inter.Height() == rectApp.Height() && inter.bottom < rectArea.bottom;
        else
            bVisible = inter.Height() > 1;
        pApp->SetVisiblePrint(bVisible, date);
    }
}

// ---------------------------------------------------------------- drawing

void CVizoPlannerPrintDay::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || pInfo == nullptr || !IsPrepared())
        return;
    // The base part has to come first, as all drawing below relies on its page setup. After that
    // the order is from back to front: grid, duration strips and band background must be down
    // before the appointments that lie on them.
    CVizoPlannerPrint::OnPrint(pDC, pInfo);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&m_Font);

    OnPaint(pDC);
    OnDrawAppointmentsDuration(pDC);
    // m_rectApps covers the grid alone, so the outline grows with the band, the time bar and the
    // caption row as each is drawn.
    CRect rectOutline = m_rectApps;
    if (m_nAllDayHeight != 0) {
        OnDrawAllDayArea(pDC, CRect(m_rectApps.left, m_rectApps.top - m_nAllDayHeight, m_rectApps.right, m_rectApps.top));
        rectOutline.top = m_rectApps.top - m_nAllDayHeight;
    }
    // The zero date stands for no date, so the appointments of all columns are drawn in one call.
    OnDrawAppointments(pDC, m_rectApps, COleDateTime(0.0));
    if (!m_rectTimeBar.IsRectEmpty()) {
        OnDrawTimeBar(pDC, m_rectTimeBar);
        rectOutline.left = m_rectTimeBar.left;
    }
    if (m_nHeaderHeight != 0) {
        const int top = m_rectApps.top - m_nHeaderHeight - m_nAllDayHeight;
        OnDrawHeader(pDC, CRect(m_rectApps.left, top, m_rectApps.right, m_rectApps.top - m_nAllDayHeight));
        rectOutline.top = top;
    }
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);

    rectOutline.InflateRect(m_OnePoint.cx, m_OnePoint.cy);
    CPen* pOldPen = pDC->SelectObject(&m_penBlack);
    // Rectangle fills its inside with the current brush; the null brush keeps the page just drawn
    // from being painted over.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(rectOutline);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CVizoPlannerPrintDay::OnPaint(CDC* pDC)
{
    // The row height is a divisor below.
    if (m_nRowHeight <= 0)
        return;
    const int cx = m_OnePoint.cx, cy = m_OnePoint.cy;
    CPen* pOldPen = pDC->SelectObject(&m_penBlack);
    const int nPerHour = 60 / GetMinutesPerSlot();
    const int first = GetFirstPrintSlot();
    // Stops at midnight or at the last row that fits: 880 high with rows of 40 from slot 16 gives
    // 16 + 22 = 38, so 22 lines are drawn.
    const int last = std::min(24 * nPerHour, first + m_rectApps.Height() / m_nRowHeight);
    for (size_t i = 0; i < m_ViewRects.size(); i++) {
        const CRect& column = m_ViewRects[i];
        int y = column.top + m_nRowHeight - cy;
        for (int n = first; n < last; n++, y += m_nRowHeight)
            DrawLine(pDC, column.left + 7 * cx, y, column.right, y);
    }
    // Clears a strip 6 points wide at the left of each column and closes it with a line; the
    // duration strips are drawn there later. The first column gets no separator, since the time
    // bar borders it.
    for (size_t i = 0; i < m_ViewRects.size(); i++) {
        const CRect& column = m_ViewRects[i];
        pDC->FillRect(CRect(column.left, column.top, column.left + 6 * cx, column.bottom),
                      &VIZOGetGlobalData().m_brWindow);
        if (i > 0)
            DrawLine(pDC, column.left, column.top, column.left, column.bottom);
        DrawLine(pDC, column.left + 6 * cx, column.top, column.left + 6 * cx, column.bottom);
    }
    pDC->SelectObject(pOldPen);
}

// Marks in each day's left strip how long a long appointment lasts, in its duration colour. The
// colour value 0xFF000000 means that none is set, and such appointments are passed over.
void CVizoPlannerPrintDay::OnDrawAppointmentsDuration(CDC* pDC)
{
    const int cx = m_OnePoint.cx;
    const int nDays = GetViewDuration();
    if (static_cast<int>(m_ViewRects.size()) < nDays)
        return;
    const int nMinutes = GetMinutesPerSlot();
    const long first = SerialOf(m_DateStart), last = SerialOf(m_DateEnd);
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++) {
        const CVizoAppointment* pApp = m_arQueryApps[i];
        if (!IsLong(pApp) || pApp->GetDurationColor() == 0xFF000000u)
            continue;
        CBrush brush(pApp->GetDurationColor());
        long dayFirst = SerialOf(pApp->GetStart()), dayLast = SerialOf(pApp->GetFinish());
        // Must be noted before the dates are limited to the range: only a start or finish that
        // lies on a printed day may shorten the strip.
        const bool bStartClipped = dayFirst < first, bFinishClipped = dayLast > last;
        dayFirst = std::max(dayFirst, first);
        dayLast = std::min(dayLast, last);
        if (dayLast < dayFirst)
            continue;
        const int c0 = static_cast<int>(dayFirst - first);
        const int c1 = std::min(nDays - 1, c0 + static_cast<int>(dayLast - dayFirst));
        for (int c = c0; c <= c1; c++) {
            const CRect& column = m_ViewRects[static_cast<size_t>(c)];
            CRect strip(column.left, column.top - m_OnePoint.cy, column.left + 7 * cx,
                        column.top - m_OnePoint.cy + GetSlotCount() * m_nRowHeight);
            // Later columns leave a point free for their separator line. The first has none, so
            // its strip is widened here to cancel the deflation on the left.
            if (c == 0)
                strip.left -= cx;
            strip.DeflateRect(cx, 0);
            if (pApp->IsAllDay()) {
                pDC->FillRect(strip, &brush);
                continue;
            }
            // Moves the strip's top to midnight, from which the finish and start are measured.
            strip.OffsetRect(0, -GetFirstPrintSlot() * m_nRowHeight);
            // The bottom is set before the top because it is measured from strip.top while that
            // still stands at midnight. With 30-minute slots and rows of 20, a finish at 14:30
            // lies 29 * 20 = 580 below it.
            if (c == c1 && !bFinishClipped)
                strip.bottom = strip.top + DayPrintRound(m_nRowHeight * (DayPrintMinuteOfDay(pApp->GetFinish()) /
                                                                       static_cast<double>(nMinutes)));
            if (c == c0 && !bStartClipped)
                strip.top += DayPrintRound(m_nRowHeight *
                                           (DayPrintMinuteOfDay(pApp->GetStart()) / static_cast<double>(nMinutes)));
            // Cuts off what falls outside the printed hours, such as the part before the first
            // one.
            CRect clipped;
            if (clipped.IntersectRect(strip, column))
                pDC->FillRect(clipped, &brush);
        }
    }
}

void CVizoPlannerPrintDay::OnDrawAllDayArea(CDC* pDC, const CRect& rect)
{
    const int cy = m_OnePoint.cy;
    pDC->FillRect(rect, &m_brGray);
    CPen* pOldPen = pDC->SelectObject(&m_penBlack);
    for (size_t i = 1; i < m_ViewRects.size(); i++)
        DrawLine(pDC, m_ViewRects[i].left, rect.top, m_ViewRects[i].left, rect.bottom - cy);
    DrawLine(pDC, rect.left, rect.bottom - cy, rect.right, rect.bottom - cy);
    pDC->SelectObject(pOldPen);
}

void CVizoPlannerPrintDay::OnDrawHeader(CDC* pDC, const CRect& rect)
{
    if (m_ViewRects.empty())
        return;
    // The base version gets one column width for the whole row, while the captions below use each
    // column's own edges, so the last one stays centred even if rounding made it wider or
    // narrower.
    CVizoPlannerPrint::OnDrawHeader(pDC, rect, m_ViewRects[0].Width());
    for (size_t i = 0; i < m_ViewRects.size(); i++) {
        const CRect rectDay(m_ViewRects[i].left, rect.top, m_ViewRects[i].right, rect.bottom);
        OnDrawCaptionDate(pDC, rectDay, m_DateStart + COleDateTimeSpan(static_cast<double>(i)), TRUE, TRUE,
                          &m_brGray);
    }
}

// Draws one box per printed hour, with its height taken from the slots per hour. With one slot an
// hour is a single line of text; with more it is a large number beside a small "00" or am/pm mark.
void CVizoPlannerPrintDay::OnDrawTimeBar(CDC* pDC, const CRect& rect)
{
    const int cx = m_OnePoint.cx, cy = m_OnePoint.cy;
    const BOOL b24 = CVizoPlannerView::Is24HourFormat();
    CString strAM, strPM;
    if (!b24) {
        strAM = CVizoPlannerView::GetAMPMDesignator(TRUE);
        strAM.MakeLower();
        strPM = CVizoPlannerView::GetAMPMDesignator(FALSE);
        strPM.MakeLower();
    }
    pDC->FillRect(rect, &m_brGray);
    CPen* pOldPen = pDC->SelectObject(&m_penBlack);
    const int nPerHour = 60 / GetMinutesPerSlot();
    LOGFONTW lf{};
    m_Font.GetLogFont(&lf);
    lf.lfHeight *= 2;
    CFont fontBig;
    fontBig.CreateFontIndirect(&lf);

    // Starts one point higher, just as OnPaint draws its lines one point above the row edge, so
    // hour lines and grid lines meet.
    int y = rect.top + m_nHeaderHeight + m_nAllDayHeight - cy;
    const int nFirst = static_cast<int>(m_dblFirstPrintHour), nLast = static_cast<int>(m_dblLastPrintHour);
    for (int h = nFirst; h <= nLast; h++) {
        const CRect box(rect.left + 5 * cx, y, rect.right - 5 * cy, y + m_nRowHeight * nPerHour);
        // Whole hours only, as the grid keeps whole rows.
        if (box.bottom > rect.bottom + cy)
            break;
        // Slot ticks appear only from three slots an hour: 15-minute slots give three ticks,
        // 30-minute slots none.
        if (nPerHour > 2)
            for (int s = 1; s < nPerHour; s++)
                DrawLine(pDC, box.right - 18 * cx, box.top + s * m_nRowHeight, box.right, box.top + s * m_nRowHeight);
        DrawLine(pDC, box.left, box.bottom, box.right, box.bottom);
        y = box.bottom;
        const int nNumber = b24 ? h : (h == 0 || h == 12 ? 12 : (h > 12 ? h - 12 : h));
        CString strText;
        CRect rectText = box;
        if (nPerHour == 1) {
            pDC->DrawText(GetHourText(h), rectText, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        } else {
            strText = L"00";
            // On a 12-hour clock the designator replaces "00" at midnight, at noon and at the
            // first printed hour, so a bar from 8 begins with "am" and changes at 12 to "pm".
            if (!b24 && (h == 0 || h == 12 || h == nFirst))
                strText = h < 12 ? strAM : strPM;
            CRect rectMinutes(box.right - 18 * cx, box.top, box.right, box.top + m_nRowHeight);
            pDC->DrawText(strText, rectMinutes, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            strText.Format(L"%d", nNumber);
            rectText.right -= 18 * cx;
            CFont* pOld = pDC->SelectObject(&fontBig);
            pDC->DrawText(strText, rectText, DT_RIGHT | DT_SINGLELINE);
            pDC->SelectObject(pOld);
            pDC->SelectObject(&m_Font);
        }
    }
    const CRect rectTop(rect.left, rect.top, rect.right, rect.top + m_nHeaderHeight + m_nAllDayHeight);
    pDC->FillRect(rectTop, &m_brGray);
    DrawLine(pDC, rect.left, rectTop.bottom - cy, rect.right - 5 * cx, rectTop.bottom - cy);
    DrawLine(pDC, rect.right - cx, rect.top, rect.right - cx, rect.bottom);
    pDC->SelectObject(pOldPen);
}

void CVizoPlannerPrintDay::OnDrawPageHeader(CDC* pDC)
{
    if (m_rectPageHeader.IsRectEmpty())
        return;
    CBrush* pOldBrush = pDC->SelectObject(&m_brGray);
    CPen* pOldPen = pDC->SelectObject(&m_penBlack);
    pDC->Rectangle(m_rectPageHeader);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&m_FontHeader);
    CRect rect = m_rectPageHeader;
    rect.DeflateRect(4 * m_OnePoint.cx, m_OnePoint.cy);
    const CString strDate = CVizoPlannerView::FormatDate(
        m_Date, CVizoPlannerView::IsDayMonthOrder() ? L"d MMMM yyyy" : L"MMMM d yyyy", LOCALE_USER_DEFAULT);
    pDC->DrawText(strDate, rect, 0);
    // Moves down by the height of the date line, so the weekday stands below it.
    rect.top += pDC->GetTextExtent(strDate).cy;

    LOGFONTW lf{};
    m_FontHeader.GetLogFont(&lf);
    lf.lfWeight = FW_NORMAL;
    // Scaling keeps the sign of lfHeight, which tells GDI whether cell or character height is
    // meant: -300 becomes -200.
    lf.lfHeight = lf.lfHeight * 2 / 3;
    CFont fontDay;
    fontDay.CreateFontIndirect(&lf);
    pDC->SelectObject(&fontDay);
    pDC->DrawText(CVizoPlannerView::FormatDate(m_Date, L"dddd", LOCALE_USER_DEFAULT), rect, 0);
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
}

// Draws one piece of an appointment. A timed one has a bar on the left showing its exact duration
// within the rounded slots, then the text; a long one has no bar and uses the full width. Its
// colours fall back to the printer's own where the value is 0xFF000000.
void CVizoPlannerPrintDay::DrawAppointment(CDC* pDC, CVizoAppointment* pApp, CVizoAppointmentDrawStruct* pDS)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || pApp == nullptr || pDS == nullptr || m_ViewRects.empty())
        return;
    const int cx = m_OnePoint.cx, cy = m_OnePoint.cy;
    const CRect& column0 = m_ViewRects[0];
    const BOOL bLong = IsLong(pApp);
    CRect rect = pDS->GetRect();
    // Timed pieces can reach above the first or below the last printed row. The first column
    // serves for all, since AdjustRects gives every column the same top and bottom.
    if (!bLong) {
        rect.top = std::max(rect.top, column0.top);
        rect.bottom = std::min(rect.bottom, column0.bottom);
    }
    COleDateTime dtStart = pApp->GetStart(), dtFinish = pApp->GetFinish();
    CString strStart = pApp->GetStartText(), strFinish = pApp->GetFinishText();
    const BOOL bNoDuration = !bLong && std::fabs(Linear(dtStart) - Linear(dtFinish)) < kHalfSecond;
    BOOL bShowTimes = FALSE;
    CRect rectText = rect;

    if (bLong) {
        rectText.DeflateRect(4 * cx, 0);
    } else {
        const CRect rectBar(rect.left, rect.top, rect.left + 6 * cx, rect.bottom);
        pDC->FillSolidRect(rectBar, RGB(255, 255, 255));
        const BOOL bOverMidnight = !CVizoPlannerView::IsOneDay(dtStart, dtFinish);
        if (bOverMidnight) {
            const COleDateTime midnight = DateOnly(dtFinish);
            CString strMidnight = CVizoAppointment::FormatTime(midnight, TIME_NOSECONDS, FALSE, LOCALE_USER_DEFAULT);
            strMidnight.MakeLower();
            // A piece with only the start border ends at midnight, one with only the finish border
            // begins there, and the times printed are changed to match.
            if (pDS->GetBorder() == VIZO_APPOINTMENT_DS_BORDER_START) {
                dtFinish = midnight;
                strFinish = strMidnight;
            } else if (pDS->GetBorder() == VIZO_APPOINTMENT_DS_BORDER_FINISH) {
                dtStart = midnight;
                strStart = strMidnight;
            }
        }
        const double nMinutes = GetMinutesPerSlot();
        double s = DayPrintMinuteOfDay(dtStart) / nMinutes;
        double e = DayPrintMinuteOfDay(dtFinish) / nMinutes;
        if (bOverMidnight)
            e = 24 * 60 / nMinutes;
        const COLORREF clrBar = pApp->GetDurationColor() != 0xFF000000u ? pApp->GetDurationColor() : m_clrPen;
        // No duration leaves nothing to fill in proportion, so a small triangle at the top of the
        // bar marks the moment.
        if (bNoDuration) {
            CBrush brush(clrBar);
            CPen pen(PS_SOLID, 0, clrBar);
            CBrush* pOldBrush = pDC->SelectObject(&brush);
            CPen* pOldPen = pDC->SelectObject(&pen);
            const POINT pts[3] = {{rectBar.left, rectBar.top},
                                  {rectBar.right, rectBar.top},
                                  {rectBar.right, rectBar.top + rectBar.Width()}};
            pDC->Polygon(pts, 3);
            pDC->SelectObject(pOldPen);
            pDC->SelectObject(pOldBrush);
        } else {
            // The number of slots the rectangle covers, rounded as in AdjustAppointments. For 9:40
            // to 10:15 with 30-minute slots, s is 19.33 and e is 20.5, so 2 slots; at 40 high each
            // is 20, and the fill leaves out 6 at the top and 10 at the bottom. The test also
            // prevents a division by zero.
            const int nSpan = static_cast<int>(std::ceil(e)) - static_cast<int>(s);
            if (nSpan > 0) {
                const double d = static_cast<double>(rectBar.Height()) / nSpan;
                CRect rectFill = rectBar;
                rectFill.top = std::max(column0.top, rectBar.top + static_cast<int>((s - static_cast<int>(s)) * d));
                rectFill.bottom =
                    std::min(column0.bottom, rectBar.bottom - static_cast<int>((std::ceil(e) - e) * d));
                pDC->FillSolidRect(rectFill, clrBar);
            }
        }
        // Back to the real start and finish, because the next line asks whether those fall on slot
        // borders, not whether midnight does.
        if (bOverMidnight) {
            s = DayPrintMinuteOfDay(pApp->GetStart()) / nMinutes;
            e = DayPrintMinuteOfDay(pApp->GetFinish()) / nMinutes;
        }
        // Times are written only when the start or finish lies inside a slot; otherwise the grid
        // already shows them. Long appointments keep FALSE and never get here.
        bShowTimes = s != std::floor(s) || e != std::ceil(e);
        CPen pen(PS_SOLID, 0, m_clrPen);
        CPen* pOldPen = pDC->SelectObject(&pen);
        DrawLine(pDC, rectBar.right, rect.top, rectBar.right, rect.bottom);
        pDC->SelectObject(pOldPen);
        rectText.left = rectBar.right + cx;
    }

    const COLORREF clrBack = pApp->GetBackgroundColor() != 0xFF000000u ? pApp->GetBackgroundColor() : RGB(255, 255, 255);
    pDC->FillSolidRect(rectText, clrBack);
    const COLORREF clrOld =
        pDC->SetTextColor(pApp->GetForegroundColor() != 0xFF000000u ? pApp->GetForegroundColor() : m_clrText);
    CRect rectDraw = rectText;
    if (bShowTimes) {
        CString strTimes = strStart;
        if (!strFinish.IsEmpty() && !bNoDuration)
            strTimes += L"-" + strFinish;
        CRect rectTimes(rectDraw.left + 4 * cx, rectDraw.top + cy, rectDraw.right - cx, rectDraw.bottom);
        pDC->DrawText(strTimes, rectTimes, DT_NOPREFIX);
        // The description begins after the times and one blank.
        rectDraw.left += pDC->GetTextExtent(strTimes).cx + pDC->GetTextExtent(L" ").cx;
    }
    const CString strText = GetPrintableText(pApp->GetDescription());
    if (!strText.IsEmpty()) {
        const CSize size = pDC->GetTextExtent(strText);
        CRect box = rectDraw;
        UINT nFormat = DT_NOPREFIX;
        // A long appointment's text is centred only if it fits; otherwise it starts at the left so
        // that its beginning stays readable. Beside printed times, a description that is too wide
        // moves to the next line and back to the left edge, provided the piece is higher than two
        // lines of text.
        if (bLong && size.cx < box.Width()) {
            nFormat |= DT_CENTER;
        } else if (bShowTimes && box.Width() < size.cx + 4 * cx && 2 * size.cy < rect.Height()) {
            box.left = pDS->GetRect().left + 7 * cx;
            box.top += size.cy;
        }
        box.top += cy;
        box.right -= cx;
        box.left += 4 * cx;
        pDC->DrawText(strText, box, nFormat);
    }

    CPen pen(PS_SOLID, 0, m_clrPen);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    const DWORD border = pDS->GetBorder();
    // A long piece without both ends gets lines above and below but a side line only where it
    // really starts or finishes, so an open side shows that it goes on. Other pieces get a full
    // frame, which for timed ones includes the bar.
    if (bLong && border != VIZO_APPOINTMENT_DS_BORDER_ALL) {
        CRect r = rectText;
        DrawLine(pDC, r.left, r.top, r.right, r.top);
        DrawLine(pDC, r.left, r.bottom - cy, r.right, r.bottom - cy);
        if (border & VIZO_APPOINTMENT_DS_BORDER_START)
            DrawLine(pDC, r.left, r.top, r.left, r.bottom);
        if (border & VIZO_APPOINTMENT_DS_BORDER_FINISH)
            DrawLine(pDC, r.right - cx, r.top, r.right - cx, r.bottom);
    } else {
        CRect r = rectText;
        if (!bLong)
            r.left = rect.left;
        pDC->Rectangle(r);
    }
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    pDC->SetTextColor(clrOld);
}
