// The schedule view's painting: the resource column, the slot grid of every
// band, the day captions, the two-level time bar and the bars.
#include "VizoPlannerViewSchedule.h"

#include "VizoAppointment.h"
#include "VizoAppointmentDrawStructEx.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPlannerDates.h"
#include "VizoVisualManager.h"

#include <algorithm>
#include <cmath>

using namespace VizoPlannerDates;
using ScheduleLayout = CVizoPlannerScheduleLayout;

namespace {

// RGB() leaves the top byte zero, so this value can't equal a real colour, black included. Colours
// are compared with it before filling or setting text, and a match means nothing is painted or
// changed.
constexpr COLORREF kScheduleNoColor = 0xFF000000u;

// Selects a pen of width 0 and restores the old one on leaving.
class CScheduleLinePen {
public:
    // The pen is created and selected at once, and GDI draws a width of 0 as one pixel whatever
    // the mapping mode. When two of these overlap on one DC, they must end in reverse order or the
    // wrong pen is put back.
    CScheduleLinePen(CDC* pDC, COLORREF clr) : m_hDC(pDC->GetSafeHdc()), m_hPen(::CreatePen(PS_SOLID, 0, clr))
    {
        m_hOld = ::SelectObject(m_hDC, m_hPen);
    }
    // The old pen goes back first because GDI can't delete a pen that is still selected into a DC;
    // the handle would leak.
    ~CScheduleLinePen()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hPen);
    }
    // A copy would select the old pen again and delete the same handle twice.
    CScheduleLinePen(const CScheduleLinePen&) = delete;
    CScheduleLinePen& operator=(const CScheduleLinePen&) = delete;

private:
    // Borrowed, not owned: the DC has to outlive this object.
    HDC m_hDC;
    HPEN m_hPen;
    HGDIOBJ m_hOld;
};

// Draws with whatever pen the DC holds, so callers keep a CScheduleLinePen alive around it. LineTo
// leaves out the end point: from y 0 to y 5 it colours rows 0 to 4, which is why callers can pass
// a rectangle's bottom or right as the end.
void ScheduleLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

} // namespace

// Paints from back to front: the resource column, then grid, captions, time bar and duration marks
// under one clip, then the bars under a tighter one, and last the icons with no clip of this
// method's. The rectangles must be laid out already; nothing is measured here.
void CVizoPlannerViewSchedule::OnPaint(CDC* pDC, const CRect& rectClient)
{
    if (pDC == nullptr)
        return;
    if (!m_rectResources.IsRectEmpty())
        OnDrawResourceCaptions(pDC, m_rectResources);
    const int saved = pDC->SaveDC();
    // The clip starts at the client's top, not the grid's, so it also covers the captions and the
    // time bar. It cuts all three at the grid's left edge, where scrolled days would otherwise run
    // into the resource column.
    pDC->IntersectClipRect(m_rectApps.left, rectClient.top, m_rectApps.right, m_rectApps.bottom);
    OnDrawClient(pDC, m_rectApps);
    // The right end of the last day before scrolling, or the area's own edge while there are no
    // day columns.
    const int X = m_ViewRects.empty() ? static_cast<int>(m_rectApps.right) : static_cast<int>(m_ViewRects.back().right);
    if (m_nHeaderHeight != 0) {
        CRect header(m_rectApps.left, rectClient.top, rectClient.right, rectClient.top + m_nHeaderHeight);
        // When the days don't fill the area, the header ends one pixel past the last day instead
        // of running to the client's edge.
        if (X < m_rectApps.right)
            header.right = X + 1;
        OnDrawCaptions(pDC, header);
    }
    if (!m_rectTimeBar.IsRectEmpty())
        OnDrawTimeBar(pDC, m_rectTimeBar, IsCurrentTimeVisible());
    // A further intersection can only shrink the clip. It keeps the duration marks from running
    // past the last day.
    if (X < m_rectApps.right)
        pDC->IntersectClipRect(m_rectApps.left, rectClient.top, X, m_rectApps.bottom);
    OnDrawAppointmentsDuration(pDC);
    // Both clips above have to go before the next one is set, because IntersectClipRect could not
    // widen them again.
    pDC->RestoreDC(saved);
    const int saved2 = pDC->SaveDC();
    pDC->IntersectClipRect(&m_rectApps);
    // One call for the whole area with a default date, not one call for each day column.
    OnDrawAppointments(pDC, m_rectApps, COleDateTime());
    pDC->RestoreDC(saved2);
    OnDrawUpDownIcons(pDC);
    // Comes after the bars, since DrawAppointment stores in each extended draw struct whether its
    // text was cut.
    UpdateToolTipInfo();
}

BYTE CVizoPlannerViewSchedule::OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date)
{
    // The view base's loop: the day view's leaves long appointments to its
    // all-day band, which this view has not got.
    return CVizoPlannerView::OnDrawAppointments(pDC, rect, date);
}

void CVizoPlannerViewSchedule::OnDrawUpDownIcons(CDC* pDC) { CVizoPlannerViewDay::OnDrawUpDownIcons(pDC); }

// The captions stay put sideways but follow the bands up and down. Font, text colour and
// background mode are put back at the end, so the caller's DC keeps its state.
void CVizoPlannerViewSchedule::OnDrawResourceCaptions(CDC* pDC, const CRect& rect)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pDC == nullptr || rect.IsRectEmpty() || pManager == nullptr)
        return;
    pManager->SetPlannerMonthItemMode(FALSE);
    pManager->OnFillPlannerWeekBar(pDC, this, rect);
    const HFONT hOldFont = SelectFont(pDC, FALSE, FALSE);
    // Setting the colour to its present value changes nothing; it just yields the old colour to
    // restore later.
    const COLORREF clrOldText = pDC->SetTextColor(pDC->GetTextColor());
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    {
        CScheduleLinePen pen(pDC, pManager->GetPlannerDayLineColor(this));
        ScheduleLine(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
        ScheduleLine(pDC, rect.left, m_rectApps.top, rect.right, m_rectApps.top);
        // Vertical scrolling applies from two resources on; a single band stays where it was laid
        // out. OnDrawClient uses the same rule, and the two must agree or captions drift away from
        // their bands.
        const int offset = m_arResources.size() >= 2 ? -m_nVertScrollPos : 0;
        const CRect limit(rect.left, m_rectApps.top, rect.right, m_rectApps.bottom);
        for (const XResource& r : m_arResources) {
            // Without bands there is no position to draw at, and front() below would be called on
            // an empty vector.
            if (r.m_arRects.empty())
                break;
            // A resource has the same vertical extent on each day here, so the first day's band
            // gives top and bottom while the column gives left and right.
            CRect box(rect.left, r.m_arRects.front().top + offset, rect.right, r.m_arRects.front().bottom + offset);
            // IntersectRect returns zero for a band scrolled wholly out. A band partly out is cut
            // to the visible part, so its caption stays in view: a band from 100 to 300 in an area
            // starting at 160 gets its caption at 160.
            if (!box.IntersectRect(&box, &limit))
                continue;
            // The rectangle passed is empty; what matters here is the returned text colour.
            const COLORREF clrText = pManager->OnDrawPlannerCaption(pDC, this, CRect(), FALSE, FALSE, TRUE);
            if (clrText != kScheduleNoColor)
                pDC->SetTextColor(clrText);
            // The line at the area's top is already drawn above, and a band cut off there has its
            // top exactly on it, so it gets no second line.
            if (box.top > m_rectApps.top && box.top < m_rectApps.bottom)
                ScheduleLine(pDC, rect.left, box.top, rect.right, box.top);
            // The caption takes one row at the top of the visible band: with rows of 20, a band 60
            // high still gets a box of 20. What is left of a band scrolled almost out may be too
            // thin for text and is skipped.
            box.bottom = std::min(box.bottom, box.top + m_nRowHeight);
            if (box.Height() > 2) {
                box.left += 5;
                pDC->DrawText(r.m_strDescription, &box, DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
            }
        }
    }
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(clrOldText);
    if (hOldFont != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

// Walks days, then resource bands, then slots. Each visible slot gets its fill, any custom text
// and the line at its right edge, in that order, so text and line stay on top of the fill. Without
// resources a single pass uses the day columns themselves as bands.
void CVizoPlannerViewSchedule::OnDrawClient(CDC* pDC, const CRect& rect)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pDC == nullptr || pManager == nullptr || m_pPlanner == nullptr)
        return;
    const ScheduleLayout::Scale sc = GetScale();
    const int M = sc.nMinutes, perHour = sc.SlotsPerHour();
    const COLORREF clrDayLine = pManager->GetPlannerDayLineColor(this);
    const COLORREF clrSelection = pManager->GetPlannerSelectionColor(this);
    const COLORREF clrDefaultSlot = pManager->GetPlannerDefaultSlotColor();
    const COLORREF clrHour[2] = {GetHourLineColor(TRUE, TRUE), GetHourLineColor(FALSE, TRUE)};
    const COLORREF clrInner[2] = {GetHourLineColor(TRUE, FALSE), GetHourLineColor(FALSE, FALSE)};
    pManager->SetPlannerCellState(0, 0);
    const int T = m_rectTimeBar.Height();
    // The background reaches up over the captions and the time bar as well: with the grid at 60, a
    // time bar of 40 and a header of 20, it starts at 0. It is painted even when the slot width
    // below stops the grid.
    OnDrawAppointmentFrame(pDC, CRect(rect.left, rect.top - T - m_nHeaderHeight, rect.right, rect.bottom), FALSE);
    if (sc.nSlotWidth <= 0)
        return;

    const BOOL bDayDelta = IsTimeDeltaDay();
    const BOOL bResources = !m_arResources.empty();
    const int offset = m_arResources.size() >= 2 ? -m_nVertScrollPos : 0;
    const UINT_PTR current = ControlResourceID();
    // Days are counted as whole serial numbers, so column j is simply the first day plus j.
    const long first = SerialOf(m_DateStart);
    const int X = m_ViewRects.empty() ? static_cast<int>(rect.right) : static_cast<int>(m_ViewRects.back().right);
    const int nRows = bResources ? static_cast<int>(m_arResources.size()) : 1;
    VIZO_PLANNER_CUSTOM_COLORS colors;
    colors.pView = this;
    for (size_t j = 0; j < m_ViewRects.size(); j++) {
        const long daySerial = first + static_cast<long>(j);
        const COleDateTime day = FromSerial(daySerial);
        // COleDateTime counts weekdays from 1 for Sunday, so 1 and 7 are Sunday and Saturday.
        const int weekday = day.GetDayOfWeek();
        const BOOL bWeekend = weekday == 1 || weekday == 7;
        CRect column = m_ViewRects[j];
        column.OffsetRect(-m_nHorzScrollPos, 0);
        if (column.right < rect.left || column.left > rect.right)
            continue;
        for (int r = 0; r < nRows; r++) {
            const XResource* pRes = bResources ? &m_arResources[static_cast<size_t>(r)] : nullptr;
            // Guards the index into the resource's bands, which could hold fewer entries than
            // there are day columns.
            if (pRes != nullptr && j >= pRes->m_arRects.size())
                break;
            int ws = m_pPlanner->GetFirstWorkingHour(bResources) * 60 + m_pPlanner->GetFirstWorkingMinute(bResources);
            int we = m_pPlanner->GetLastWorkingHour(bResources) * 60 + m_pPlanner->GetLastWorkingMinute(bResources);
            // A resource's own hours count only if both ends are valid and in order; otherwise the
            // planner's hours set above stay in force.
            if (pRes != nullptr && pRes->m_dtWorkStart.GetStatus() == COleDateTime::valid &&
                pRes->m_dtWorkEnd.GetStatus() == COleDateTime::valid && pRes->m_dtWorkStart < pRes->m_dtWorkEnd) {
                ws = pRes->m_dtWorkStart.GetHour() * 60 + pRes->m_dtWorkStart.GetMinute();
                we = pRes->m_dtWorkEnd.GetHour() * 60 + pRes->m_dtWorkEnd.GetMinute();
            }
            // Both limits become slot numbers counted from midnight, rounded down. With 30-minute
            // slots, 8:45 gives 8 * 2 + 45 / 30 = 17, the 8:30 slot, and 17:15 gives 34. The end
            // is exclusive, so the slot starting at 17:00 is then not working time.
            const int workStart = ws / 60 * perHour + ws % 60 / M, workEnd = we / 60 * perHour + we % 60 / M;
            // Without resources the band takes the current ID, so the selection test below holds
            // for it.
            const UINT_PTR id = pRes != nullptr ? pRes->m_ResourceID : current;
            CRect band = pRes != nullptr ? pRes->m_arRects[j] : m_ViewRects[j];
            band.OffsetRect(-m_nHorzScrollPos, offset);
            if (band.bottom < rect.top || band.top > rect.bottom)
                continue;
            const COleDateTime dayFirst = day + COleDateTimeSpan(0, sc.nFirstHour, 0, 0);
            const COleDateTime dayLast = day + COleDateTimeSpan(0, sc.nLastHour, 59, 59);
            // The whole day is asked about first. A nonzero answer holds for each slot of this
            // band, colours and text included, and saves the query per slot.
            const int dayAnswer = QueryCustomColors(id, dayFirst, dayLast, &colors);
            for (int k = 0; k < sc.SlotsPerDay(); k++) {
                CRect box(band.left + k * sc.nSlotWidth, band.top, band.left + (k + 1) * sc.nSlotWidth, band.bottom);
                // Leaves one pixel free for the line the previous slot has just drawn at its right
                // edge; the fill would otherwise cover it.
                if (!bDayDelta)
                    box.left++;
                if (box.right < rect.left)
                    continue;
                // Slots run left to right, so the first one past the right edge ends the row,
                // while those left of the area are merely skipped.
                if (box.left > rect.right)
                    break;
                // Counted from midnight, not from the first hour shown, to match workStart and
                // workEnd. With a first hour of 8, two slots an hour and k = 3 it is 19, and 19 *
                // 30 = 570 minutes is 9:30.
                const int slot = sc.nFirstHour * perHour + k;
                const COleDateTime slotStart = day + COleDateTimeSpan(0, 0, slot * M, 0);
                int answer = dayAnswer;
                // The span asked for ends one second before the next slot: a 30-minute slot at
                // 9:00 covers 9:00:00 to 9:29:59.
                if (answer == 0)
                    answer = QueryCustomColors(id, slotStart, slotStart + COleDateTimeSpan(0, 0, M - 1, 59), &colors);
                // Answer 1 makes the slot non-working and 2 makes it working whatever the hour or
                // day. Answer 3 lifts the weekend rule but keeps the hours, and other answers
                // apply both. With hours from 8 to 17, Saturday at 10:00 is non-working for 0 and
                // working for 3.
                const BOOL bWorking = !(answer == 1 || (answer != 2 && ((answer != 3 && bWeekend) ||
                                                                        slot < workStart || slot >= workEnd)));
                // Selection wins over the working colours and shows in the current resource's band
                // alone, though the selected times exist in the other bands too.
                if (id == current && IsDateInSelection(slotStart)) {
                    pDC->FillSolidRect(&box, clrSelection);
                } else if (bWorking) {
                    if (colors.clrWorking != kScheduleNoColor)
                        pDC->FillSolidRect(&box, colors.clrWorking);
                    else
                        OnDrawAppointmentFrame(pDC, box, TRUE);
                } else if (colors.clrNonWorking != kScheduleNoColor && colors.clrNonWorking != clrDefaultSlot) {
                    pDC->FillSolidRect(&box, colors.clrNonWorking);
                }
                if (!colors.strText.IsEmpty()) {
                    CRect text(box.left + colors.rectMargins.left, box.top + colors.rectMargins.top,
                               box.right - colors.rectMargins.right, box.bottom - colors.rectMargins.bottom);
                    const COLORREF clrOld = pDC->GetTextColor();
                    if (colors.clrText != kScheduleNoColor)
                        pDC->SetTextColor(colors.clrText);
                    const int mode = pDC->SetBkMode(TRANSPARENT);
                    pDC->DrawText(colors.strText, &text, DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_SINGLELINE);
                    pDC->SetBkMode(mode);
                    pDC->SetTextColor(clrOld);
                }
                // The slot's right edge, taken from the band rather than the box, whose left may
                // have moved by a pixel.
                const int x = band.left + (k + 1) * sc.nSlotWidth;
                // A day closes with a double line in the day colour, matching the one in the time
                // bar.
                if (k == sc.SlotsPerDay() - 1) {
                    CScheduleLinePen pen(pDC, clrDayLine);
                    ScheduleLine(pDC, x - 1, box.top, x - 1, box.bottom);
                    ScheduleLine(pDC, x, box.top, x, box.bottom);
                } else if (!bDayDelta && x > rect.left) {
                    const int w = bWorking ? 0 : 1;
                    // The line belongs to the time at the slot's end. With two slots an hour, slot
                    // 19 (9:30) ends at 10:00, and 20 % 2 == 0 picks the hour colour; slot 18 gets
                    // the inner one. The slot left of the line decides between the working and
                    // non-working set.
                    CScheduleLinePen pen(pDC, (slot + 1) % perHour == 0 ? clrHour[w] : clrInner[w]);
                    ScheduleLine(pDC, x, box.top, x, box.bottom);
                }
            }
            // Drawn again after each day, across the whole width, because the next day's fills
            // cover the band's top row. A band whose top is scrolled above the area gets none.
            if (m_arResources.size() >= 2 && band.top >= rect.top) {
                CScheduleLinePen pen(pDC, clrDayLine);
                ScheduleLine(pDC, rect.left, band.top, std::min(X - m_nHorzScrollPos, static_cast<int>(rect.right)),
                             band.top);
            }
        }
    }
}

int CVizoPlannerViewSchedule::OnDrawHeader(CDC* pDC, const CRect& rect, int dxColumn)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    const int X = m_ViewRects.empty() ? static_cast<int>(rect.right) : static_cast<int>(m_ViewRects.back().right);
    if (pDC == nullptr || pManager == nullptr)
        return X - 4;
    CRect R = rect;
    R.left--;
    if (X < m_rectApps.right)
        R.right = X + 1;
    pManager->OnFillPlannerHeader(pDC, this, R);
    // A step of zero would never advance the loop below, and front() needs at least one column.
    if (dxColumn > 0 && !m_ViewRects.empty())
        for (long long x = static_cast<long long>(m_ViewRects.front().left) - m_nHorzScrollPos + dxColumn; x < X - 4;
             x += dxColumn) {
            if (x > rect.right)
                break;
            const int xi = static_cast<int>(x);
            pManager->OnDrawPlannerHeaderCell(pDC, this, CRect(xi, rect.top + 2, xi + 2, rect.bottom - 2));
        }
    return X - 4;
}

// Fills the header strip first, then writes one caption for each visible day over it. The first
// column's width serves as the separator step for all days, so it relies on equal columns.
void CVizoPlannerViewSchedule::OnDrawCaptions(CDC* pDC, const CRect& rectHeader)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pDC == nullptr || pManager == nullptr || m_ViewRects.empty())
        return;
    OnDrawHeader(pDC, rectHeader, m_ViewRects.front().Width());
    const DWORD flags = GetDrawFlags();
    SYSTEMTIME st{};
    ::GetLocalTime(&st);
    // Today is taken at midnight and turned into a serial, so the test below compares whole days
    // and ignores the time.
    const long today = SerialOf(COleDateTime(st.wYear, st.wMonth, st.wDay, 0, 0, 0));
    const BOOL bBold = (flags & VIZO_PLANNER_DRAWFLAG_CAPTION_BOLD) != 0;
    const BOOL bBig = (flags & VIZO_PLANNER_DRAWFLAG_CAPTION_BIG) != 0;
    const HFONT hOld = SelectFont(pDC, bBold, bBig);
    const int mode = pDC->SetBkMode(TRANSPARENT);
    const long first = SerialOf(m_DateStart);
    for (size_t i = 0; i < m_ViewRects.size(); i++) {
        CRect col = m_ViewRects[i];
        col.OffsetRect(-m_nHorzScrollPos, 0);
        if (col.right <= m_rectApps.left || col.left >= m_rectApps.right)
            continue;
        // The caption box is the visible part of the day, not the whole column. A day from -200 to
        // 600 in an area starting at 100 gets 100 to 600, so centred text stays centred in what
        // can be seen.
        CRect box(std::max(col.left, m_rectApps.left), rectHeader.top, std::min(col.right, m_rectApps.right),
                  rectHeader.bottom);
        const COleDateTime date = FromSerial(first + static_cast<long>(i));
        const BOOL bToday = first + static_cast<long>(i) == today;
        HFONT hDay = nullptr;
        // Singles out today, and also the first of a month, in bold. With all captions bold
        // already there would be nothing to tell apart, so no font is switched.
        if ((flags & VIZO_PLANNER_DRAWFLAG_CAPTION_TODAY_BOLD) && !bBold && (bToday || date.GetDay() == 1))
            hDay = SelectFont(pDC, TRUE, bBig);
        pManager->SetPlannerMonthItemMode(TRUE);
        const COLORREF clrText = OnDrawCaption(pDC, box, bToday, FALSE);
        if (!(flags & (VIZO_PLANNER_DRAWFLAG_CAPTION_SHORT | VIZO_PLANNER_DRAWFLAG_HEADER_TWO_ROWS))) {
            OnDrawCaptionDate(pDC, box, date, clrText, DT_CENTER | DT_VCENTER | DT_SINGLELINE, FALSE);
        } else {
            CString text;
            FormatCaption(date, text, m_strCaptionFormat);
            // A line break in the formatted caption separates its two parts; without one the whole
            // text goes in a single box.
            const int br = text.Find(L'\n');
            if (br < 0) {
                OnDrawCaptionText(pDC, box, text, clrText, DT_LEFT | DT_VCENTER | DT_SINGLELINE, FALSE);
            } else {
                const CString a = text.Left(br), b = text.Mid(br + 1);
                if (flags & VIZO_PLANNER_DRAWFLAG_HEADER_TWO_ROWS) {
                    const BOOL bHeaderBig = (flags & VIZO_PLANNER_DRAWFLAG_HEADER_BIG) != 0;
                    // The upper row's share of the height. Equal font sizes split it in half;
                    // otherwise the bigger font gets 5/9. In a box 36 high, a big header with
                    // normal captions gives 20 pixels above and 16 below.
                    const double share = bBig == bHeaderBig ? 0.5 : (bHeaderBig ? 5.0 / 9.0 : 4.0 / 9.0);
                    const int split = box.top + static_cast<int>(box.Height() * share);
                    // The part before the line break goes into the lower row and the part after it
                    // into the upper.
                    OnDrawCaptionText(pDC, CRect(box.left, split, box.right, box.bottom), a, clrText,
                                      DT_LEFT | DT_VCENTER | DT_SINGLELINE, FALSE);
                    OnDrawCaptionText(pDC, CRect(box.left, box.top, box.right, split), b, clrText,
                                      DT_LEFT | DT_VCENTER | DT_SINGLELINE, FALSE);
                } else {
                    // In one row both parts share the box: the first at the left, the second
                    // centred.
                    OnDrawCaptionText(pDC, box, a, clrText, DT_LEFT | DT_VCENTER | DT_SINGLELINE, FALSE);
                    if (!b.IsEmpty())
                        OnDrawCaptionText(pDC, box, b, clrText, DT_CENTER | DT_VCENTER | DT_SINGLELINE, FALSE);
                }
            }
        }
        // Undoes the bold font for this day alone, so the next caption starts with the regular
        // choice.
        if (hDay != nullptr)
            ::SelectObject(pDC->GetSafeHdc(), hDay);
    }
    pDC->SetBkMode(mode);
    if (hOld != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hOld);
}

// Paints the background, the current-time marker, then ticks and labels hour by hour, which puts
// the labels over the marker. Both OnPaint and OnTimer call it, so it leaves the DC's font, colour
// and mode as it found them.
void CVizoPlannerViewSchedule::OnDrawTimeBar(CDC* pDC, const CRect& rect, BOOL bShowCurrentTime)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pDC == nullptr || pManager == nullptr || rect.IsRectEmpty())
        return;
    const ScheduleLayout::Scale sc = GetScale();
    ScheduleLayout::LabelStyle style;
    style.b24Hour = Is24HourFormat();
    if (!style.b24Hour) {
        style.strAM = GetAMPMDesignator(TRUE);
        style.strPM = GetAMPMDesignator(FALSE);
        style.strAM.MakeLower();
        style.strPM.MakeLower();
    }
    style.strTimeSeparator = GetTimeSeparator();
    const DWORD flags = GetDrawFlags();
    style.bBigHours = (flags & VIZO_PLANNER_DRAWFLAG_TIME_BAR_BIG_HOURS) != 0;
    // Hours split into slots, or big hour digits, ask for labels with the hour and its suffix
    // drawn separately.
    style.bTwoPart = sc.SlotsPerHour() > 1 || style.bBigHours;
    style.bTimeDeltaDay = IsTimeDeltaDay();

    COLORREF clrLine = 0;
    const COLORREF clrText = pManager->OnFillPlannerTimeBar(pDC, this, rect, clrLine);
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    // Labels live above this line and the duration marks below it. OnTimer clips at the same
    // height: for a bar from 20 to 60 both give 40.
    const int mid = (rect.top + rect.bottom) / 2;
    if (m_bShowTimeBarDuration)
        OnDrawAppointmentFrame(pDC, CRect(rect.left, mid, rect.right, rect.bottom), TRUE);

    const HFONT hRegular = GetFont(FALSE, FALSE);
    HFONT hHour = nullptr;
    if (style.bBigHours) {
        LOGFONTW lf{};
        ::GetObjectW(GetFont(FALSE, TRUE), sizeof(lf), &lf);
        // A private copy even of the planner's own big font, so that the hour font can be deleted
        // at the end in both branches without destroying a shared one.
        hHour = ::CreateFontIndirectW(&lf);
    } else {
        LOGFONTW lf{};
        ::GetObjectW(hRegular, sizeof(lf), &lf);
        // Doubling keeps the sign, so a height given as character height (negative) stays one.
        lf.lfHeight *= 2;
        hHour = ::CreateFontIndirectW(&lf);
    }
    const HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), hRegular);
    {
        CScheduleLinePen pen(pDC, clrLine);
        if (bShowCurrentTime) {
            int x = 0;
            // TimeToX works in unscrolled coordinates and fails when the time has no place on the
            // scale; then no marker is drawn.
            if (ScheduleLayout::TimeToX(m_dtCurrentTime, GetFrame(), m_ViewRects, x)) {
                x = x - m_nHorzScrollPos + 1;
                const int w = sc.SlotsPerHour() == 1 ? m_nRowHeight / 4 : m_nRowHeight / 2;
                OnDrawTimeLine(pDC, CRect(x - w, rect.top, x, m_bShowTimeBarDuration ? mid : rect.bottom));
            }
        }
        const int A5 = CVizoGlobalUtils::ScaleByDPI(5);
        // Ticks inside the hour start below this depth, at least 18 pixels down, while full-hour
        // ticks start near the top. That leaves the label room to the right of the hour tick.
        const int tickTop = std::max(18, static_cast<int>(pDC->GetTextExtent(L"000").cx));
        const int W = sc.nSlotWidth * sc.SlotsPerHour();
        // Days scrolled out to the left are stepped over whole.
        const int dayWidth = sc.DayWidth();
        // One day fewer than the scroll position allows is skipped, as a margin. With days 480
        // wide and a scroll of 1500, 1500 / 480 - 1 = 2, so drawing starts with day 2 at 540
        // pixels left of the bar. A day width of zero skips the division.
        const int dFirst = dayWidth > 0 ? std::max(0, m_nHorzScrollPos / dayWidth - 1) : 0;
        long long x0 = static_cast<long long>(rect.left) - m_nHorzScrollPos + static_cast<long long>(dFirst) * dayWidth;
        for (int d = dFirst; d < sc.nDays && W > 0; d++) {
            BOOL bFirstLabel = TRUE;
            // The origin moves in the loop header, so hours skipped by continue still advance it,
            // and it carries over from one day to the next.
            for (int h = sc.nFirstHour; h <= sc.nLastHour; h++, x0 += W) {
                if (x0 + W < rect.left)
                    continue;
                if (x0 > rect.right)
                    break;
                const int xi = static_cast<int>(x0);
                if (!style.bTimeDeltaDay) {
                    for (int i = 1; i < sc.SlotsPerHour(); i++)
                        if (xi + i * sc.nSlotWidth > rect.left)
                            ScheduleLine(pDC, xi + i * sc.nSlotWidth, rect.top + tickTop, xi + i * sc.nSlotWidth,
                                         rect.bottom);
                    if (xi > rect.left)
                        ScheduleLine(pDC, xi, rect.top + A5, xi, rect.bottom);
                }
                if (h == sc.nLastHour) {
                    ScheduleLine(pDC, xi + W - 1, rect.top, xi + W - 1, rect.bottom);
                    ScheduleLine(pDC, xi + W, rect.top, xi + W, rect.bottom);
                }
                // With whole-day steps just the first and last hour of a day are labelled.
                if (style.bTimeDeltaDay && h != sc.nFirstHour && h != sc.nLastHour)
                    continue;
                // An hour cut off at the left doesn't use up the day's first label; the flag
                // passes to the first hour whose start is in view.
                const BOOL bVisibleStart = xi >= rect.left;
                const auto label = ScheduleLayout::FormatHourLabel(h, bFirstLabel && bVisibleStart, style);
                if (bVisibleStart)
                    bFirstLabel = FALSE;
                const UINT fmt = DT_SINGLELINE | DT_TOP | (style.bTimeDeltaDay ? DT_NOCLIP : 0);
                // The last hour's label is aligned to the day's end, unless the day shows one hour
                // only, where it is also the first.
                const BOOL bRight = style.bTimeDeltaDay && h == sc.nLastHour && h != sc.nFirstHour;
                if (!label.bTwoPart) {
                    CRect box(xi + A5, rect.top, xi + W, rect.bottom);
                    if (bRight) {
                        box.OffsetRect(-A5, 0);
                        pDC->DrawText(label.strText, &box, fmt | DT_RIGHT);
                    } else {
                        pDC->DrawText(label.strText, &box, fmt | DT_LEFT);
                    }
                    continue;
                }
                CRect box(xi + A5, rect.top, xi + A5 + sc.nSlotWidth, rect.bottom);
                ::SelectObject(pDC->GetSafeHdc(), hHour);
                const int numberWidth = pDC->GetTextExtent(label.strText).cx;
                // Moves the number left by its own width plus gaps, with one more gap if a suffix
                // follows. For a width of 20 and A5 = 5 that is 35 with a suffix and 30 without.
                if (bRight)
                    box.OffsetRect(-(numberWidth + (label.strSuffix.IsEmpty() ? 2 : 3) * A5), 0);
                pDC->DrawText(label.strText, &box, fmt | DT_LEFT);
                ::SelectObject(pDC->GetSafeHdc(), hRegular);
                if (!label.strSuffix.IsEmpty()) {
                    CRect suffix(box.left + numberWidth + A5, rect.top, box.right + W, rect.bottom);
                    if (bRight) {
                        suffix = CRect(xi, rect.top, xi + W - 2 * A5, rect.bottom);
                        pDC->DrawText(label.strSuffix, &suffix, fmt | DT_RIGHT);
                    } else {
                        pDC->DrawText(label.strSuffix, &suffix, fmt | DT_LEFT);
                    }
                }
            }
            // Days not reached by the loop above still advance the origin.
            if (x0 > rect.right)
                break;
        }
        if (m_bShowTimeBarDuration)
            ScheduleLine(pDC, rect.left, mid, rect.right, mid);
        ScheduleLine(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    ::DeleteObject(hHour);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(clrOldText);
}

// Colours the lower part of the time bar under each visible appointment. It needs the bars'
// rectangles from layout, since the horizontal span is copied from m_rectDraw: a bar from 120 to
// 180 gets a mark from 120 to 180.
void CVizoPlannerViewSchedule::OnDrawAppointmentsDuration(CDC* pDC)
{
    if (pDC == nullptr || !m_bShowTimeBarDuration || m_rectTimeBar.Height() <= 0)
        return;
    int top = 0, bottom = 0;
    ScheduleLayout::DurationMarkSpan(m_rectTimeBar, m_nRowHeight, top, bottom);
    // True while a drag is moving appointments rather than copying them and something has changed.
    // The selected originals then lose their marks, as the dragged ones supply them; in a copy
    // both are marked.
    const BOOL bOwnMove = IsDragDrop() && GetDragEffect() != 0 && !(GetDragEffect() & DROPEFFECT_COPY) &&
                          !IsCaptureUnchanged();
    auto marks = [&](const std::vector<CVizoAppointment*>& list, BOOL bQuery) {
        for (const CVizoAppointment* pApp : list) {
            if (pApp == nullptr || !pApp->m_bVisibleDraw || pApp->GetDurationColor() == kScheduleNoColor)
                continue;
            if (bQuery && bOwnMove && pApp->IsSelected())
                continue;
            const CRect& bar = pApp->m_rectDraw;
            pDC->FillSolidRect(CRect(bar.left, top, bar.right, bottom), pApp->GetDurationColor());
        }
    };
    marks(GetQueryList(), TRUE);
    // FALSE keeps the dragged appointments from being dropped by the selection test, which is
    // meant for the originals.
    if (IsDragListUsed())
        marks(m_arDragApps, FALSE);
}

namespace {

// The bar's width is its time: the painter's inset keeps at least half of a
// short bar and never goes below the minimum width placing gave it (a
// one-minute bar stays visible).
int ScheduleBarInset(int nWidth, int nInset)
{
    const int nMin = CVizoGlobalUtils::ScaleByDPI(3);
    // At a scale where nMin is 3 and nInset is 5, a width of 40 gives min(18, 10), capped to 5. A
    // width of 8 gives 2 and leaves 4 pixels, and a width of 1 gives -1, raised to 0. The inset
    // must not be negative, as clamp needs its lower bound first.
    return std::clamp(std::min((nWidth - nMin) / 2, nWidth / 4), 0, nInset);
}

} // namespace

// Draws one piece of an appointment in layers: clip or inset, fill, duration strip, frame, times,
// then images and text. Each layer narrows the rectangle for the next, so the order matters. On
// the way it stores the editor and hit-test rectangles and the tool tip flag in the draw struct.
void CVizoPlannerViewSchedule::DrawAppointment(CDC* pDC, CVizoAppointment* pApp, CVizoAppointmentDrawStruct* pDS)
{
    if (pDC == nullptr || pApp == nullptr || pDS == nullptr)
        return;
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const DWORD F = GetDrawFlags();
    const CRect rPiece = pDS->GetRect();
    if (rPiece.IsRectEmpty())
        return;
    const DWORD nBorder = pDS->GetBorder();
    const BOOL bLong = pApp->IsAllDay() || pApp->IsMultiDay();
    const BOOL bShort = !bLong;
    const BOOL bSel = pApp->IsSelected();

    // Switches: the duration bar is on unless 0x20 (long ones need 0x40000 too).
    const BOOL bBar = bShort ? !(F & 0x20) : ((F & 0x40000) && !(F & 0x20));
    const BOOL bBarOwnColour = (F & 0x10) && !(F & 0x20);
    // The switches build on each other: with F = 0x10010 the strip has its own colour, so the bar
    // is flat, so 0x10000 removes the outline, and the bar is painted through a region.
    const BOOL bFlat = (F & 0x4) || bBarOwnColour;
    const BOOL bOutline = !((F & 0x10000) && bFlat);
    const BOOL bRegion = (F & 0x2) || bBarOwnColour || !bOutline;
    const int nBarWidth = CVizoGlobalUtils::ScaleByDPI(6);

    // Clipping.
    CRect r = rPiece;
    CRgn rgn;
    int nSavedDC = 0;
    if (bRegion) {
        if (!bSel || bFlat)
            r.right--;
        CRect rectRgn = r;
        // A selected flat bar grows by a pixel above and below, making room for its thicker frame.
        if (bSel && bFlat)
            rectRgn.InflateRect(0, 1);
        if (F & 0x2)
            rgn.CreateRoundRectRgn(rectRgn.left, rectRgn.top, rectRgn.right + 1, rectRgn.bottom + 1, 5, 5);
        else
            rgn.CreateRectRgn(rectRgn.left, rectRgn.top, rectRgn.right, rectRgn.bottom);
        // Saved before the region narrows the clip, and restored at the end under the same bRegion
        // test; the two must stay paired.
        nSavedDC = pDC->SaveDC();
        // RGN_AND keeps the clip already set for the grid, so a bar scrolled partly out can't
        // paint beyond it.
        pDC->SelectClipRgn(&rgn, RGN_AND);
    } else if (!bSel) {
        // The inset leaves a gap at both sides of an unselected bar. A selected one that isn't
        // flat keeps its full width.
        r.DeflateRect(ScheduleBarInset(r.Width(), bFlat ? 3 : 5), 0);
    } else if (bFlat) {
        r.DeflateRect(ScheduleBarInset(r.Width(), 3), 0);
    }

    // Colours.
    COLORREF clrBack = pApp->GetBackgroundColor(), clrBack2 = clrBack;
    COLORREF clrFrame1 = gd.m_clrWindowFrame, clrFrame2 = gd.m_clrWindowFrame;
    COLORREF clrText = pApp->GetForegroundColor();
    // The appointment's own colours are the starting values, which the visual manager may replace
    // before anything is painted.
    if (pManager != nullptr)
        pManager->GetPlannerViewColors(this, bSel, bShort, F, clrBack, clrBack2, clrFrame1, clrFrame2, clrText);

    // Fill.
    if (bSel && !bFlat) {
        if (clrBack != kScheduleNoColor)
            pDC->FillSolidRect(r, clrBack);
    } else if ((F & 0x1) && clrBack != kScheduleNoColor) {
        CVizoDrawManager dm(*pDC);
        dm.FillGradient(r, clrBack, clrBack2, TRUE);
    } else if (clrBack != kScheduleNoColor) {
        pDC->FillSolidRect(r, clrBack);
    }

    // The duration bar at the bar's left.
    // A bar too narrow for it keeps its colour instead.
    CRect rectBar;
    // The strip needs a bar four times its width: at a strip of 6 pixels, a bar of 23 goes without
    // and one of 24 gets it.
    if (bBar && r.Width() >= 4 * nBarWidth) {
        rectBar.SetRect(r.left, r.top, std::min(r.right, r.left + nBarWidth), r.bottom);
        DrawAppointmentDurationBar(pDC, pApp, rectBar, bBarOwnColour, bOutline, clrFrame1);
    }

    // Frame, then the content inside it.
    CRect content = r;
    if (bRegion) {
        if (bOutline || bSel) {
            CBrush br(clrFrame2);
            const int w = bSel && (bFlat || bLong) ? 2 : 1;
            // FrameRgn paints inside the region, so the clip set from the same region doesn't cut
            // the frame.
            pDC->FrameRgn(&rgn, &br, w, w);
        }
        content.DeflateRect(3, 3);
    } else {
        if (bOutline || bSel) {
            CBrush br(bSel && bFlat ? clrFrame2 : clrFrame1);
            pDC->FrameRect(r, &br);
        }
        if (bSel) {
            // The selected bar's second frame.
            CBrush br(clrFrame2);
            CRect inner = r;
            // A flat bar gets the second frame one pixel inside the first; otherwise it is painted
            // over the first in the other colour.
            if (bFlat)
                inner.DeflateRect(1, 1);
            pDC->FrameRect(inner, &br);
        }
        if (bFlat)
            content.DeflateRect(2, 2);
    }
    if (!rectBar.IsRectEmpty())
        content.left = std::max(content.left, rectBar.right + 1);

    // Times: never as icons and never the end time, so a short bar with
    // times always tells that its text is cut.
    const COLORREF clrTextOld = pDC->SetTextColor(clrText != kScheduleNoColor ? clrText : gd.m_clrWindowText);
    const HFONT hOld = SelectFont(pDC, FALSE, FALSE);
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    // Reports whether the times were cut; the result is joined with that of the subject text
    // further down.
    BOOL bTruncated =
        DrawAppointmentTimes(pDC, pApp, content, nBorder, 0, pApp->GetStartText(), pApp->GetFinishText(), clrText);

    // The text and hit-test rectangle, and the editor's apart from it.
    if (auto* pEx = dynamic_cast<CVizoAppointmentDrawStructEx*>(pDS)) {
        // The right edge comes from the whole piece, not from the inset content, so the hit area
        // reaches almost to the bar's end.
        CRect rectText(content.left, content.top, rPiece.right - (bRegion ? 0 : 1), content.bottom);
        // Limits both rectangles to the visible grid, so they don't reach into the resource column
        // or below the view.
        rectText.IntersectRect(&rectText, &m_rectApps);
        CRect rectEdit = rectText;
        if (bRegion) {
            // The editor starts from the piece's left edge instead of the text's, and the border
            // flags shift it according to whether the appointment really starts or ends in this
            // piece.
            rectEdit.left = rPiece.left + ((nBorder & VIZO_APPOINTMENT_DS_BORDER_START) ? 1 : 0);
            if (nBorder & VIZO_APPOINTMENT_DS_BORDER_FINISH)
                rectEdit.right -= 2;
        } else {
            rectEdit.left = rPiece.left - ((nBorder & VIZO_APPOINTMENT_DS_BORDER_START) ? 0 : 1);
            rectEdit.InflateRect(0, 1);
            if (!(nBorder & VIZO_APPOINTMENT_DS_BORDER_FINISH))
                rectEdit.right++;
        }
        // Keeps the editor clear of the duration strip; without a strip the width is zero.
        rectEdit.left += rectBar.Width();
        rectEdit.DeflateRect(1, 1);
        rectText.DeflateRect(1, 1);
        pEx->SetEditRect(rectEdit);
        pEx->SetEditHitTestRect(rectText);
    }

    // Images and the subject from the content's left.
    bTruncated |= DrawAppointmentImagesAndText(pDC, pApp, content, FALSE);

    pDC->SetBkMode(nMode);
    if (hOld != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hOld);
    pDC->SetTextColor(clrTextOld);
    if (bRegion)
        pDC->RestoreDC(nSavedDC);
    // Set last, because either the times or the subject may have been cut.
    if (auto* pEx = dynamic_cast<CVizoAppointmentDrawStructEx*>(pDS))
        pEx->SetToolTipNeeded(bTruncated);
}

// Handles the current-time tick by repainting part of the time bar directly, without invalidating
// the window. Other timers go to the view base.
BOOL CVizoPlannerViewSchedule::OnTimer(UINT_PTR nIDEvent)
{
    if (m_pPlanner == nullptr || m_pPlanner->GetSafeHwnd() == nullptr)
        return FALSE;
    if (nIDEvent != VIZO_PLANNER_TIMER_CURRENT_TIME)
        return CVizoPlannerView::OnTimer(nIDEvent);
    const BOOL bVisible = IsCurrentTimeVisible();
    // Painting still goes on after the timer stops: this last pass draws the bar without the
    // marker and so removes the old one.
    if (!bVisible)
        StopCurrentTimeTimer(FALSE);
    SYSTEMTIME st{};
    ::GetLocalTime(&st);
    // Must be updated before drawing, since OnDrawTimeBar places the marker from this field.
    m_dtCurrentTime = COleDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    CClientDC dc(m_pPlanner);
    if (dc.GetSafeHdc() != nullptr) {
        const int mode = dc.SetBkMode(TRANSPARENT);
        // Repaints the upper half alone. OnDrawTimeBar fills the lower half too but doesn't draw
        // the duration marks, so without this clip each tick would wipe them out.
        dc.IntersectClipRect(m_rectTimeBar.left, m_rectTimeBar.top, m_rectTimeBar.right,
                             m_rectTimeBar.top + m_rectTimeBar.Height() / 2);
        OnDrawTimeBar(&dc, m_rectTimeBar, bVisible);
        dc.SetBkMode(mode);
    }
    return TRUE;
}
