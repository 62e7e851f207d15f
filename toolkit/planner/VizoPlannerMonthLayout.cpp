/*
 * Works out a month grid as plain dates, rectangles and strings. Every function is static and
 * keeps no state; results come back as return values, except that Place writes its rectangles into
 * the appointments. The vector from DayRects is the link between the steps: WeekBarRects and Place
 * both rely on its order of seven cells per week row, counted from the grid's start date. Dates
 * are turned into day serials first, so counting days and weeks is integer arithmetic.
 */
#include "VizoPlannerMonthLayout.h"

#include "VizoAppointment.h"
#include "VizoPlannerDates.h"
#include "VizoPlannerView.h"

#include <algorithm>
#include <cmath>

using namespace VizoPlannerDates;

namespace {

constexpr int kSaturday = 6; // MondayBased
constexpr int kSunday = 7;

// Halves up, also for the negative sizes of a client smaller than its bars.
int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// The lowest line of a day that no item holds yet. Lines only ever get
// taken, so the lowest free one never moves back.
class CMonthLineSet {
public:
    int LowestFree() const { return m_nFree; }
    void Take(int nLine)
    {
        // A negative number would become a huge index in the size_t casts below.
        if (nLine < 0)
            return;
        if (static_cast<size_t>(nLine) >= m_used.size())
            m_used.resize(static_cast<size_t>(nLine) + 1, 0);
        m_used[static_cast<size_t>(nLine)] = 1;
        while (static_cast<size_t>(m_nFree) < m_used.size() && m_used[static_cast<size_t>(m_nFree)])
            ++m_nFree;
    }

private:
    std::vector<char> m_used;
    // All lines below this one are taken and this one is not; it may equal m_used.size(), as lines
    // past the end count as free.
    int m_nFree = 0;
};

// The shown days (indexes into the grid) an appointment is on, in order.
void CollectMonthDays(CVizoAppointment* pApp, long first, int nDays, std::vector<std::vector<CVizoAppointment*>>& days)
{
    // days must hold at least nDays lists, since the loop below writes to them without a check.
    if (pApp == nullptr || nDays <= 0)
        return;
    // Only the shown part of its span is walked: an appointment over
    // centuries costs the grid's days, no more.
    const long s = std::max(SerialOf(pApp->GetStart()), first);
    // An appointment wholly before or after the grid ends up with s greater than e, so the loop
    // does not run.
    const long e = std::min(SerialOf(pApp->GetFinish()), first + nDays - 1);
    // The span only narrows the walk. IsAppointmentInDate decides for each day, so a day inside
    // the span can still be left out.
    for (long d = s; d <= e; d++)
        if (CVizoPlannerView::IsAppointmentInDate(*pApp, FromSerial(d)))
            days[static_cast<size_t>(d - first)].push_back(pApp);
}

} // namespace

COleDateTime CVizoPlannerMonthLayout::GetWeekStartDate(const COleDateTime& date, int nFirstDay, BOOL bCompressWeekend)
{
    if (bCompressWeekend && nFirstDay == 1)
        nFirstDay = 2;
    return CVizoPlannerView::GetWeekStart(date, nFirstDay);
}

// The end date itself is not counted: from the 1st to the 29th is 28 days.
int CVizoPlannerMonthLayout::GetIntervalDuration(const COleDateTime& start, const COleDateTime& end)
{
    long n = SerialOf(end) - SerialOf(start);
    // Reversed or equal dates are two weeks like any short interval.
    n = std::clamp(n, 0L, 42L);
    // Rounds up to whole weeks: 30 days become 36 / 7 * 7 = 35, while 28 stay 28. The clamp before
    // it keeps the sum from overflowing, and the one after it lifts 0 or 7 to 14.
    n = (n + 6) / 7 * 7;
    return static_cast<int>(std::clamp(n, 14L, 42L));
}

COleDateTime CVizoPlannerMonthLayout::GetDateEnd(const COleDateTime& dateStart, int nDays)
{
    // A count of zero or less is taken as one day. The start day is part of the count, so 35 days
    // end 34 days after it, and the added fraction moves the result from midnight to the end of
    // that day.
    return FromSerial(SerialOf(dateStart) + std::max(1, nDays) - 1) + COleDateTimeSpan(kDayLastSecond);
}

std::vector<CRect> CVizoPlannerMonthLayout::DayRects(const CRect& rectApps, const COleDateTime& dateStart, int nDays,
                                                      BOOL bCompressWeekend)
{
    std::vector<CRect> rects;
    // Days beyond the last whole week get no cell: 20 days give 14 cells. Callers must go by the
    // size of the result, not by nDays.
    const int weeks = std::max(0, nDays) / 7;
    if (weeks == 0)
        return rects;
    const int columns = bCompressWeekend ? 6 : 7;
    // Cells repeat every cw + 1 pixels, which leaves one pixel between neighbours. A width of 705
    // over 7 columns gives cw = 100 and lefts at 0, 101, 202 and so on up to 606.
    const int cw = RoundHalfUp(static_cast<double>(rectApps.Width()) / columns) - 1;
    const int rh = RoundHalfUp(static_cast<double>(rectApps.Height()) / weeks) - 1;
    const long first = SerialOf(dateStart);
    rects.reserve(static_cast<size_t>(weeks) * 7);
    for (int i = 0; i < weeks; i++) {
        const int top = rectApps.top + i * (rh + 1);
        // The last row, like the last column below, runs to the edge of rectApps and so takes up
        // whatever the rounding left over or took too much.
        const int bottom = i == weeks - 1 ? rectApps.bottom : top + rh;
        int c = 0;
        int satBottom = top;
        for (int j = 0; j < 7; j++) {
            // The weekday comes from the date and not from j, so the weekend is found whichever
            // day the rows start on.
            const int wd = MondayBased(first + i * 7 + j);
            const int left = rectApps.left + c * (cw + 1);
            const int right = c >= columns - 1 ? rectApps.right : left + cw;
            if (bCompressWeekend && wd == kSaturday) {
                // With rh = 99 Saturday ends at top + 49 and Sunday starts at top + 50. This needs
                // Saturday to come before Sunday in the row, which is why GetWeekStartDate moves a
                // Sunday start to Monday.
                satBottom = top + rh / 2;
                rects.emplace_back(left, top, right, satBottom);
                continue; // Sunday shares the column
            }
            if (bCompressWeekend && wd == kSunday)
                rects.emplace_back(left, satBottom + 1, right, bottom);
            else
                rects.emplace_back(left, top, right, bottom);
            c++;
        }
    }
    return rects;
}

std::vector<CRect> CVizoPlannerMonthLayout::WeekBarRects(const std::vector<CRect>& dayRects, const CRect& rectApps,
                                                          BOOL bCompressWeekend, int nBarWidth, int nCaptionHeight,
                                                          BOOL bFullHeight)
{
    std::vector<CRect> rects;
    const size_t weeks = dayRects.size() / 7;
    // A grid that opens on a split Saturday measures its rows by their third day.
    const size_t ref = bCompressWeekend && dayRects.size() >= 2 && dayRects[0].top != dayRects[1].top ? 2 : 0;
    for (size_t i = 0; i < weeks; i++) {
        // ref is 2 only if the first two cells are the halves of one column; the third cell is
        // then the first with the full row height.
        const CRect& day = dayRects[i * 7 + ref];
        CRect r(rectApps.left - nBarWidth, day.top, rectApps.left, day.bottom);
        if (!bFullHeight)
            r.top += nCaptionHeight;
        // A cell ends one pixel short of the next row's top. Growing by one pixel at both ends
        // closes that gap between full-height bars.
        r.InflateRect(0, 1);
        rects.push_back(r);
    }
    return rects;
}

CRect CVizoPlannerMonthLayout::DayArea(const CRect& rectCell, int nCaptionHeight)
{
    CRect r = rectCell;
    // Nothing is clamped here: a cell lower than its caption gives an area whose bottom lies above
    // its top.
    r.top += nCaptionHeight + 1;
    r.DeflateRect(1, 0);
    return r;
}

CRect CVizoPlannerMonthLayout::MoreIconRect(const CRect& rectCell, const CSize& sizeIcon)
{
    return CRect(rectCell.right - sizeIcon.cx, rectCell.bottom - sizeIcon.cy, rectCell.right, rectCell.bottom);
}

BOOL CVizoPlannerMonthLayout::IsLongItem(const CVizoAppointment& app)
{
    // Only the day counts, not the length: 23:00 to 01:00 is a long item, 08:00 to 20:00 is not.
    return app.IsAllDay() || SerialOf(app.GetFinish()) > SerialOf(app.GetStart());
}

// Works in two stages. Appointments are first spread over per-day lists, then each day is laid out
// from left to right in date order. That order matters, because a long item looks up the rectangle
// recorded for the day before to stay on the same line.
void CVizoPlannerMonthLayout::Place(const std::vector<CVizoAppointment*>& drag,
                                    const std::vector<CVizoAppointment*>& query, const COleDateTime& dateStart,
                                    const std::vector<CRect>& dayRects, const PlaceParams& params,
                                    const std::function<void(const COleDateTime&, const CRect&)>& afterDay)
{
    const int nDays = static_cast<int>(dayRects.size());
    if (nDays == 0)
        return;
    const long first = SerialOf(dateStart);
    // The step is a divisor further down, so it must not be zero.
    const int step = std::max(1, params.nStep);

    // Per day, the long items (sorted) then the short ones (dragged first),
    // or for a plain list the dragged ones then the query result.
    std::vector<std::vector<CVizoAppointment*>> longDays(static_cast<size_t>(nDays));
    std::vector<std::vector<CVizoAppointment*>> shortDays(static_cast<size_t>(nDays));
    // A plain list goes entirely into shortDays; the long pass then finds nothing and the items
    // keep the order of the lists.
    if (params.bListOnly) {
        for (CVizoAppointment* pApp : drag)
            CollectMonthDays(pApp, first, nDays, shortDays);
        for (CVizoAppointment* pApp : query)
            CollectMonthDays(pApp, first, nDays, shortDays);
    } else {
        std::vector<CVizoAppointment*> longs;
        for (const auto* list : {&drag, &query})
            for (CVizoAppointment* pApp : *list)
                if (pApp != nullptr && IsLongItem(*pApp))
                    longs.push_back(pApp);
        // Sorting before the spread gives every day the same relative order of long items. The
        // sort is stable, so on a tie dragged items stay ahead of queried ones.
        std::stable_sort(longs.begin(), longs.end(), [](const CVizoAppointment* a, const CVizoAppointment* b) {
            return CVizoAppointment::CompareAppointments(a, b, 1) < 0;
        });
        for (CVizoAppointment* pApp : longs)
            CollectMonthDays(pApp, first, nDays, longDays);
        for (const auto* list : {&drag, &query})
            for (CVizoAppointment* pApp : *list)
                if (pApp != nullptr && !IsLongItem(*pApp))
                    CollectMonthDays(pApp, first, nDays, shortDays);
    }

    for (int i = 0; i < nDays; i++) {
        const COleDateTime date = FromSerial(first + i);
        const CRect& cell = dayRects[static_cast<size_t>(i)];
        const CRect area = DayArea(cell, params.nCaptionHeight);
        // The top changes at the start of a week row and at a Sunday below its Saturday, so a long
        // item picks a new line there.
        const bool sameTop = i == 0 || cell.top == dayRects[static_cast<size_t>(i - 1)].top;
        // Same top but another bottom is the step from a full cell to the half cell of a Saturday.
        const bool sameBottom = i == 0 || cell.bottom == dayRects[static_cast<size_t>(i - 1)].bottom;
        const COleDateTime prev = FromSerial(first + i - 1);
        // Each day starts with all lines free; what carries over from yesterday does so through
        // the recorded rectangles.
        CMonthLineSet lines;
        for (int pass = 0; pass < 2; pass++) {
            const bool bLongPass = pass == 0;
            for (CVizoAppointment* pApp : (bLongPass ? longDays : shortDays)[static_cast<size_t>(i)]) {
                const int line = lines.LowestFree();
                CRect rect(area.left, area.top + line * step, area.right, area.top + line * step + params.nRowHeight);
                const bool bHasParts = pApp->GetDSDraw().GetCount() > 0;
                if (!params.bListOnly && bLongPass && i > 0 && sameTop && bHasParts) {
                    // Keeps its line through the week row.
                    const CRect rectPrev = pApp->GetRectDraw(prev);
                    // An empty rectangle means nothing was recorded for yesterday, so the proposed
                    // line stands.
                    if (!rectPrev.IsRectEmpty()) {
                        rect.top = rectPrev.top;
                        rect.bottom = rectPrev.bottom;
                    }
                }
                const bool bShortItem = !bLongPass && !params.bListOnly;
                const bool bApart = (sameTop && !sameBottom) ||
                                    (bShortItem && !CVizoPlannerView::IsOneDay(pApp->GetStart(), pApp->GetFinish()));
                if (!params.bListOnly && bApart && bHasParts) {
                    CRect cut;
                    cut.IntersectRect(&rect, &cell);
                    // On a day set apart, the extra record is made only if the item sticks out of
                    // its cell, reaches the bottom of the area or is a short one.
                    if (!cut.EqualRect(&rect) || rect.bottom >= area.bottom || bShortItem) {
                        // A separate piece: recorded one pixel lower first, so
                        // the draw map does not join it to yesterday's.
                        CRect lower = rect;
                        lower.OffsetRect(0, 1);
                        pApp->SetRectDraw(lower, date);
                    }
                }
                // The real position must be recorded after the lowered one, not before it.
                pApp->SetRectDraw(rect, date);
                lines.Take((rect.top - area.top) / step);
            }
        }
        // afterDay is empty by default, and calling an empty std::function throws.
        if (afterDay)
            afterDay(date, area);
    }
}

CString CVizoPlannerMonthLayout::DayCaptionText(const COleDateTime& date, BOOL bFirstCell, BOOL bShort,
                                                BOOL bDayFirst, int nWidth, const Measure& measure, LCID lcid)
{
    if (!IsUsable(date))
        return CString();
    int y = 0, m = 0, d = 0;
    CivilFromSerial(SerialOf(date), y, m, d);
    if (!bFirstCell && d != 1)
        return CVizoPlannerView::FormatDate(date, L"d", lcid);
    const bool bNewYear = m == 1 && d == 1;
    const wchar_t* full = bDayFirst ? L"d MMMM" : L"MMMM d";
    const wchar_t* abbr = bDayFirst ? L"d MMM" : L"MMM d";
    // Candidates from longest to shortest. On 1 January the long form goes from full month and
    // four-digit year to short month and two-digit year, then directly to the bare day; the short
    // form tries the abbreviated month without a year in between.
    std::vector<CString> pictures;
    if (bShort) {
        if (bNewYear)
            pictures.push_back(CString(abbr) + L" yy");
        pictures.push_back(abbr);
    } else {
        pictures.push_back(CString(full) + (bNewYear ? L" yyyy" : L""));
        pictures.push_back(CString(abbr) + (bNewYear ? L" yy" : L""));
    }
    for (const CString& picture : pictures) {
        const CString text = CVizoPlannerView::FormatDate(date, picture, lcid);
        // Without a measuring function the first, longest candidate is used.
        if (!measure || measure(text) <= nWidth)
            return text;
    }
    // The bare day number is the last resort and is not measured, so it can still be wider than
    // nWidth.
    return CVizoPlannerView::FormatDate(date, L"d", lcid);
}

CString CVizoPlannerMonthLayout::WeekRangeText(const COleDateTime& first, const COleDateTime& last, BOOL bDayFirst,
                                               BOOL bNumeric, const CString& strSeparator, LCID lcid)
{
    if (!IsUsable(first) || !IsUsable(last))
        return CString();
    const CString month = bNumeric ? L"M" : L"MMM";
    const CString sep = bNumeric ? strSeparator : CString(L" ");
    CString p1, p2, p3;
    // p1 and p2 are the two ends within one month, p3 serves both ends otherwise. The month is
    // written once, on the outer side: "3 - 9 Mar" or "Mar 3 - 9".
    if (bDayFirst) {
        p1 = L"d";
        p2 = L"d" + sep + month;
        p3 = p2;
    } else {
        p1 = month + sep + L"d";
        p2 = L"d";
        p3 = p1;
    }
    int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
    CivilFromSerial(SerialOf(first), y1, m1, d1);
    CivilFromSerial(SerialOf(last), y2, m2, d2);
    // The year is compared too, so the same month in two years is not mistaken for one.
    const bool bOneMonth = y1 == y2 && m1 == m2;
    return CVizoPlannerView::FormatDate(first, bOneMonth ? p1 : p3, lcid) + L" - " +
           CVizoPlannerView::FormatDate(last, bOneMonth ? p2 : p3, lcid);
}

// Counts week rows from the one holding 1 January, which is always week 1 however few days it has
// in the new year.
int CVizoPlannerMonthLayout::WeekNumber(const COleDateTime& first, const COleDateTime& last, int nFirstDay)
{
    if (!IsUsable(first) || !IsUsable(last))
        return 0;
    int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
    CivilFromSerial(SerialOf(first), y1, m1, d1);
    CivilFromSerial(SerialOf(last), y2, m2, d2);
    // A week over New Year counts from 1 January of the later year.
    const long ref = y1 == y2 ? SerialOf(first) : Serial(y2, 1, 1);
    const int year = y1 == y2 ? y1 : y2;
    const int f = std::clamp(nFirstDay, 0, 6);
    // Days from the start of the week to s, 0 to 6. With f = 1 (Monday), a Monday gives (2 - 1 +
    // 6) % 7 = 0 and a Sunday (1 - 1 + 6) % 7 = 6.
    auto offset = [f](long s) {
        const int w = MondayBased(s) % 7 + 1; // 1 = Sunday
        return (w - f + 6) % 7;
    };
    const long jan1 = Serial(year, 1, 1);
    // The offsets move both dates to the start of their weeks, so r is 1 plus a multiple of 7. If
    // 1 January is a Wednesday and weeks start on Monday, Monday the 6th gives 6 + 2 - 0 = 8, and
    // 8 / 7 + 1 is week 2.
    const long r = (ref - jan1 + 1) + offset(jan1) - offset(ref);
    // A 54th week is reported as week 1; a 53rd keeps its number.
    return r / 7 == 53 ? 1 : static_cast<int>(r / 7 + 1);
}

int CVizoPlannerMonthLayout::EffectiveWeekBarStyle(int nViewStyle, int nThemeStyle)
{
    // Zero in the view means "use the theme's". The clamp turns two zeros into style 1 and
    // anything above 3 into 3.
    return std::clamp(nViewStyle != 0 ? nViewStyle : nThemeStyle, 1, 3);
}

// Gives the raw target without holding it to the range: a line up from 0 yields -1. nPos matters
// only for the two thumb codes.
BOOL CVizoPlannerMonthLayout::ScrollPosition(UINT nSBCode, UINT nPos, int nCurrent, int nPage, int nRangeEnd,
                                             int& nNew)
{
    switch (nSBCode) {
    case SB_LINEUP:
        nNew = nCurrent - 1;
        break;
    case SB_LINEDOWN:
        nNew = nCurrent + 1;
        break;
    case SB_PAGEUP:
        nNew = nCurrent - nPage;
        break;
    case SB_PAGEDOWN:
        nNew = nCurrent + nPage;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        nNew = static_cast<int>(nPos);
        break;
    case SB_TOP:
        nNew = 0;
        break;
    case SB_BOTTOM:
        nNew = nRangeEnd;
        break;
    // SB_ENDSCROLL lands here; nNew is left as the caller set it.
    default:
        return FALSE;
    }
    return TRUE;
}
