/*
 * Works out where a day planner's areas and appointments lie, in static functions that keep no
 * state between calls. CountBandRows gives the number of rows AdjustGeometry reserves for the
 * all-day band; ColumnRects splits an area into days, and Place puts appointments into those
 * columns. CheckVisible has to run before GetUpDownFlags, which looks at hidden parts only. Band
 * rows are spaced by the row height plus 2 in both AdjustGeometry and Place, so the two must
 * change together.
 */
#include "VizoPlannerDayLayout.h"

#include "VizoAppointment.h"
#include "VizoPlannerDates.h"
#include "VizoPlannerView.h"

#include <algorithm>
#include <cmath>

using namespace VizoPlannerDates;

namespace {

bool IsLong(const CVizoAppointment& app) { return app.IsAllDay() || app.IsMultiDay(); }

// Whole seconds since the day's midnight.
long SecondsOfDay(const COleDateTime& dt) { return std::lround(TimeOfDay(dt) * 86400.0); }

// Rectangles that only touch do not meet, so with hourly slots an appointment ending at 10:00 and
// one starting at 10:00 can share a column.
bool Meets(const CRect& a, const CRect& b)
{
    CRect r;
    return r.IntersectRect(&a, &b) != FALSE;
}

} // namespace

std::vector<CRect> CVizoPlannerDayLayout::ColumnRects(const CRect& rectApps, int nDays)
{
    std::vector<CRect> columns;
    if (nDays <= 0)
        return columns;
    // Rounded, not cut, so the last column can be narrower or wider than the others: 200 pixels
    // over 7 days give six columns of 29 and one of 26, and 100 over 3 give 33, 33 and 34.
    const int w = static_cast<int>(std::lround(static_cast<double>(rectApps.Width()) / nDays));
    for (int i = 0; i < nDays; i++)
        columns.emplace_back(rectApps.left + i * w, rectApps.top,
                             i == nDays - 1 ? rectApps.right : rectApps.left + (i + 1) * w, rectApps.bottom);
    return columns;
}

// Counts, for each day, the long appointments that cover it and returns the highest count. Bars
// over days 1-2, 2-3 and 3-4 give counts of 1, 2, 2 and 1, so 2 rows.
int CVizoPlannerDayLayout::CountBandRows(const std::vector<const CVizoAppointment*>& apps,
                                         const COleDateTime& dateStart, int nDays)
{
    if (nDays <= 0)
        return 1;
    std::vector<int> counters(static_cast<size_t>(nDays), 0);
    const long first = SerialOf(dateStart);
    for (const CVizoAppointment* pApp : apps) {
        if (pApp == nullptr || !IsLong(*pApp))
            continue;
        if (nDays == 1) {
            if (CVizoPlannerView::IsAppointmentInDate(*pApp, dateStart))
                counters[0]++;
            continue;
        }
        const long s = std::max(SerialOf(pApp->GetStart()), first);
        // e is one past the last covered day: Monday 10:00 to Wednesday 00:00 first gives
        // Thursday, then Wednesday after the decrement, so Monday and Tuesday are counted.
        long e = SerialOf(pApp->GetFinish()) + 1;
        // A multi-day one ending at midnight does not reach its last day.
        if (!pApp->IsAllDay() && SecondsOfDay(pApp->GetFinish()) == 0)
            e--;
        for (long d = s; d < e && d - first < nDays; d++)
            counters[static_cast<size_t>(d - first)]++;
    }
    return std::max(1, *std::max_element(counters.begin(), counters.end()));
}

// The result runs parallel to apps: entry i belongs to apps[i], and one that is null or lies on
// none of the days keeps a null pApp and no parts. Short ones are finished day by day, while long
// ones are only collected there and get their bar after the last day.
std::vector<CVizoPlannerDayLayout::Placed> CVizoPlannerDayLayout::Place(
    const std::vector<const CVizoAppointment*>& apps, const COleDateTime& dateStart,
    const std::vector<CRect>& columns, const Params& params)
{
    std::vector<Placed> placed(apps.size());
    const int mps = std::max(1, params.nMinutesPerSlot);
    const int rowH = params.nRowHeight;
    const long first = SerialOf(dateStart);
    std::vector<size_t> longOrder;
    std::vector<char> longMet(apps.size(), 0);

    for (size_t j = 0; j < columns.size(); j++) {
        const CRect& C = columns[j];
        const COleDateTime D = FromSerial(first + static_cast<long>(j));
        // The y of 00:00, which lies above the column when earlier slots are scrolled off; slot s
        // then starts at y0 + s * rowH.
        const int y0 = C.top - params.nFirstVisibleSlot * rowH;
        const int left = C.left + (params.bNoDayDuration && j > 0 ? 1 : 0);
        const int right = C.right - 2 * params.nGap;
        std::vector<size_t> day;
        for (size_t i = 0; i < apps.size(); i++) {
            const CVizoAppointment* pApp = apps[i];
            if (pApp == nullptr || !CVizoPlannerView::IsAppointmentInDate(*pApp, D))
                continue;
            placed[i].pApp = pApp;
            if (IsLong(*pApp)) {
                placed[i].bLong = TRUE;
                if (!longMet[i]) {
                    longMet[i] = 1;
                    longOrder.push_back(i);
                }
                continue;
            }
            const long sDay = SerialOf(pApp->GetStart()), fDay = SerialOf(pApp->GetFinish());
            const long dSerial = first + static_cast<long>(j);
            const long startSec = sDay == dSerial ? SecondsOfDay(pApp->GetStart()) : 0;
            const long finishSec = fDay == dSerial ? SecondsOfDay(pApp->GetFinish()) : 86400;
            CRect rect(left, 0, right, 0);
            // The start is rounded down to its slot and the finish up. With 30-minute slots of 20
            // pixels, 09:10 to 10:05 takes slots 18 to 20, so top is y0 + 359 and bottom y0 + 419.
            rect.top = sDay == dSerial ? y0 + static_cast<int>(startSec / 60 / mps) * rowH - 1 : y0 - 1;
            // Without this case, an appointment of no length that starts on a slot boundary would
            // get an empty rectangle.
            if (std::fabs(Linear(pApp->GetFinish()) - Linear(pApp->GetStart())) < kHalfSecond)
                rect.bottom = rect.top + rowH;
            else
                rect.bottom = y0 + static_cast<int>((finishSec + mps * 60 - 1) / (mps * 60)) * rowH - 1;
            placed[i].parts.push_back(Part{static_cast<int>(j), static_cast<int>(j), rect});
            day.push_back(i);
        }
        if (day.size() < 2)
            continue;

        // Greedy overlap columns in list order.
        auto rectOf = [&](size_t i) -> CRect& { return placed[i].parts.back().rect; };
        std::vector<std::vector<size_t>> cols;
        std::vector<size_t> pending = day;
        // Each pass keeps those that do not meet the last one kept and leaves the rest to the next
        // pass. Looking at the last one only is enough while the list is ordered by start. For
        // 9-11, 10-12 and 11-13 the first column gets the first and third, and the second column
        // gets 10-12.
        while (!pending.empty()) {
            std::vector<size_t> kept{pending[0]}, next;
            for (size_t k = 1; k < pending.size(); k++) {
                if (Meets(rectOf(pending[k]), rectOf(kept.back())))
                    next.push_back(pending[k]);
                else
                    kept.push_back(pending[k]);
            }
            cols.push_back(std::move(kept));
            pending = std::move(next);
        }
        const int n = static_cast<int>(cols.size());
        if (n < 2)
            continue;
        const int w = (right - left) / n;
        for (int k = 0; k < n; k++)
            for (size_t i : cols[static_cast<size_t>(k)])
                rectOf(i).left = left + k * w;
        // Each widens over free columns and stops before the first that overlaps it.
        for (int k = 0; k < n; k++)
            for (size_t i : cols[static_cast<size_t>(k)]) {
                // With left 0, three columns of 30 and a gap of 3, one in column 0 that first
                // meets column 2 ends at 57; one that meets none keeps the full right edge.
                CRect& r = rectOf(i);
                for (int m = k + 1; m < n; m++) {
                    const auto& col = cols[static_cast<size_t>(m)];
                    if (std::any_of(col.begin(), col.end(), [&](size_t o) { return Meets(r, rectOf(o)); })) {
                        r.right = left + m * w - params.nGap;
                        break;
                    }
                }
            }
    }

    // Long ones: one bar over the run of columns they cover, then first-fit rows.
    const int top0 = params.nHeaderHeight + 1 - params.nHeaderScrollPos * (rowH + 2);
    std::vector<size_t> done;
    for (size_t i : longOrder) {
        // a cannot stay -1, because longOrder holds only appointments that the same test found on
        // at least one of these columns.
        int a = -1, b = -1;
        for (size_t j = 0; j < columns.size(); j++)
            if (CVizoPlannerView::IsAppointmentInDate(*apps[i], FromSerial(first + static_cast<long>(j)))) {
                if (a < 0)
                    a = static_cast<int>(j);
                b = static_cast<int>(j);
            }
        Part part{a, b, CRect(columns[static_cast<size_t>(a)].left, top0, columns[static_cast<size_t>(b)].right,
                              top0 + rowH)};
        // After a step down the search starts over, since the new row may hold a bar that was
        // already passed.
        for (bool moved = true; moved;) {
            moved = false;
            for (size_t o : done)
                if (Meets(part.rect, placed[o].parts.front().rect)) {
                    part.rect.OffsetRect(0, rowH + 2);
                    moved = true;
                    break;
                }
        }
        placed[i].parts.push_back(part);
        done.push_back(i);
    }
    return placed;
}

// Fits header, band and slot rows into the client height, growing the row height when there is
// room but never going below the one given. For 1000 pixels, 24 slots, 1 band row, height 20 and
// no caption flags, 1000 / 26 gives rows and header of 38, the band starts as 40, and 962 - 24 *
// 38 makes it 50, so the slots end exactly at the bottom.
CVizoPlannerDayLayout::Geometry CVizoPlannerDayLayout::AdjustGeometry(const CRect& rectClient, int nRowHeight,
                                                                      int nSlots, int nBandRows,
                                                                      BOOL bTimeBarNarrow, DWORD dwDrawFlags,
                                                                      BOOL bHeaderScrolling, int nDPI5)
{
    Geometry g;
    const int rowH = std::max(1, nRowHeight);
    nSlots = std::max(1, nSlots);
    const int rows = std::max(1, nBandRows);
    const bool bPixels = (dwDrawFlags & (0x200000 | 0x800000)) != 0;
    int header = 1;
    if (bPixels) {
        header = (dwDrawFlags & 0x200000) ? rowH * 5 / 4 : rowH;
        if (dwDrawFlags & 0x800000)
            header += (dwDrawFlags & 0x4000000) ? rowH * 5 / 4 : rowH;
    }
    g.rectApps = rectClient;
    g.rectTimeBar = rectClient;
    const double F = bTimeBarNarrow || (dwDrawFlags & 0x40000000) ? 2.5 : 3.0;
    g.rectTimeBar.right = g.rectTimeBar.left + static_cast<int>(rowH * F) + nDPI5;
    g.rectApps.left = g.rectTimeBar.right;

    const int H = rectClient.Height();
    g.nRowHeight = rowH;
    const int t = bPixels ? rows + nSlots : rows + 1 + nSlots;
    const int stretched = (bPixels ? H - header : H) / t;
    if (stretched > rowH)
        g.nRowHeight = stretched;
    if (!bPixels)
        header = g.nRowHeight;
    g.nHeaderHeight = header;
    g.rectApps.top += header;
    int band = rows * (g.nRowHeight + 2);
    const int under = g.rectApps.Height();
    if (bHeaderScrolling && band > under / 2) {
        // A band over half the height is cut to the rows that fit in that half. With 400 pixels,
        // 12 rows and height 20, k is 400 / 44 = 9 and the scroll total is 11, the last row's
        // index; ScrollPosition then goes up to 11 - 9 + 1 = 3, which shows rows 3 to 11.
        const int k = std::clamp(under / (2 * (g.nRowHeight + 2)), 1, rows);
        if (k != rows) {
            g.nHeaderScrollPage = k;
            g.nHeaderScrollTotal = rows - 1;
        }
        band = k * (g.nRowHeight + 2);
    }
    const int E = (under - band) / nSlots;
    if (E > rowH)
        g.nRowHeight = E;
    const int R = under - band;
    if (R < 0)
        band = under;
    else {
        // Pixels that do not make a whole slot row go to the band: 410 left over with rows of 20
        // gives it 10 more.
        const int k = R / g.nRowHeight;
        if (k >= nSlots)
            band = under - nSlots * g.nRowHeight;
        else
            band += R - k * g.nRowHeight;
    }
    g.nHeaderAllDayHeight = band;
    g.rectApps.top += band;
    return g;
}

void CVizoPlannerDayLayout::GetCaptionFormatStrings(CStringArray& formats, DWORD dwDrawFlags, BOOL bDayMonthOrder,
                                                    const CString& strDateSeparator)
{
    formats.RemoveAll();
    if (dwDrawFlags & (0x800 | 0x800000)) {
        formats.Add(L"d\ndddd");
        formats.Add(L"d\nddd");
        formats.Add(L"d");
    } else if (bDayMonthOrder) {
        formats.Add(L"dddd d MMMM");
        formats.Add(L"dddd d MMM");
        formats.Add(L"ddd d MMM");
        formats.Add(L"d" + strDateSeparator + L"M");
    } else {
        formats.Add(L"dddd MMMM d");
        formats.Add(L"dddd MMM d");
        formats.Add(L"ddd MMM d");
        formats.Add(L"M" + strDateSeparator + L"d");
    }
}

CString CVizoPlannerDayLayout::ChooseCaptionFormat(const CStringArray& formats, const std::vector<COleDateTime>& days,
                                                   const std::vector<int>& columnWidths, DWORD dwDrawFlags,
                                                   const std::function<int(const CString&)>& measure)
{
    if (formats.GetSize() == 0)
        return CString();
    for (INT_PTR f = 0; f < formats.GetSize(); f++) {
        bool fits = true;
        for (size_t i = 0; i < days.size() && i < columnWidths.size() && fits; i++) {
            // The text is measured unscaled and widened here: a width of 60 becomes 75 with
            // 0x200000 or 100 with 0x800, and the column needs 6 pixels more than that.
            int w = measure(CVizoPlannerView::FormatDate(days[i], formats[f], LOCALE_USER_DEFAULT));
            if (dwDrawFlags & 0x200000)
                w = w * 5 / 4;
            else if (dwDrawFlags & 0x800)
                w = w * 10 / 6;
            fits = columnWidths[i] >= w + 6;
        }
        if (fits)
            return formats[f];
    }
    return formats[formats.GetSize() - 1];
}

void CVizoPlannerDayLayout::CheckVisible(std::vector<Placed>& placed, const CRect& rectApps, int nBandHeight,
                                         BOOL bFullVisibleOnly)
{
    const CRect band(rectApps.left, rectApps.top - nBandHeight, rectApps.right, rectApps.top);
    for (Placed& app : placed)
        for (Part& part : app.parts) {
            const CRect& test = app.bLong ? band : rectApps;
            CRect in;
            in.IntersectRect(&part.rect, &test);
            // Short parts start one pixel above their row, so one that begins right below the area
            // still overlaps it by a pixel; asking for more than 1 keeps it hidden.
            if (app.bLong || bFullVisibleOnly)
                part.bVisible = !in.IsRectEmpty() && in.Height() == part.rect.Height() && part.rect.bottom < test.bottom;
            else
                part.bVisible = !in.IsRectEmpty() && in.Height() > 1;
        }
}

// Only parts that CheckVisible left hidden count. For a slot area from 100 to 500, a part ending
// at 99 sets 1 and one starting at 499 sets 2; the search stops once both are set.
BYTE CVizoPlannerDayLayout::GetUpDownFlags(const std::vector<Placed>& placed, int nDay, const CRect& rectArea,
                                           BOOL bBand)
{
    BYTE flags = 0;
    for (const Placed& app : placed) {
        if (static_cast<bool>(app.bLong) != static_cast<bool>(bBand))
            continue;
        for (const Part& part : app.parts) {
            if (nDay < part.nDay || nDay > part.nDayLast || part.bVisible)
                continue;
            if (bBand) {
                if (part.rect.top < rectArea.top)
                    flags |= 1;
                else if (part.rect.bottom > rectArea.bottom)
                    flags |= 2;
            } else {
                if (part.rect.bottom <= rectArea.top)
                    flags |= 1;
                if (part.rect.top + 1 >= rectArea.bottom)
                    flags |= 2;
            }
            if (flags == 3)
                return flags;
        }
    }
    return flags;
}

int CVizoPlannerDayLayout::ScrollPosition(UINT nSBCode, UINT nPos, int nCurrent, int nTotal, int nPage)
{
    int n = nCurrent;
    switch (nSBCode) {
    case 0: // SB_LINEUP
        n--;
        break;
    case 1: // SB_LINEDOWN
        n++;
        break;
    case 2: // SB_PAGEUP
        n -= nPage;
        break;
    case 3: // SB_PAGEDOWN
        n += nPage;
        break;
    case 4: // SB_THUMBPOSITION
    case 5: // SB_THUMBTRACK
        n = static_cast<int>(std::min<UINT>(nPos, 0x7FFFFFFF));
        break;
    case 6: // SB_TOP
        n = 0;
        break;
    case 7: // SB_BOTTOM
        n = nTotal;
        break;
    default:
        return nCurrent;
    }
    // Brings SB_BOTTOM and steps past either end back into range; when the page is larger than the
    // total, the only position is 0.
    return std::clamp(n, 0, std::max(0, nTotal - nPage + 1));
}
