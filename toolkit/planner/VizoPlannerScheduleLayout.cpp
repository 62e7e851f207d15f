/*
 * Computes the geometry of a schedule whose time runs from left to right, with resources stacked
 * as bands. The functions keep nothing between calls: scale, frame, rectangles and scroll
 * positions come in as arguments. Column, band and slot sizes are worked out first, the scroll
 * ranges follow from them, and Place turns appointments into stacked bars. DateFromPoint leads
 * from a pixel to a time, SlotRect and TimeToX lead back. Empty rectangles and default scroll
 * ranges stand for "nothing there" and are tested as such by the other functions.
 */
#include "VizoPlannerScheduleLayout.h"

#include "VizoAppointment.h"
#include "VizoPlannerDates.h"
#include "VizoPlannerView.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

using namespace VizoPlannerDates;

namespace {

// Minutes since midnight, whole seconds rounded first; 23:59:59.9 stays on its day.
int MinutesOfDay(const COleDateTime& dt)
{
    const long seconds = std::lround(TimeOfDay(dt) * 86400.0);
    // A time of 86399.9 seconds rounds to 86400, which would be minute 1440 of the day; the cap
    // keeps it at 1439.
    return std::min(1439, static_cast<int>(seconds / 60));
}

int ClampInt(long long v)
{
    // Half the int range leaves room to add or subtract two clamped values without overflow.
    return static_cast<int>(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2));
}

// Spans are half open: 10-20 and 20-30 only touch and count as disjoint, so such bars can share a
// row. An empty span is disjoint from any other.
bool Disjoint(int l1, int r1, int l2, int r2) { return std::max(l1, l2) >= std::min(r1, r2); }

} // namespace

int CVizoPlannerScheduleLayout::CountDays(const COleDateTime& dateStart, const COleDateTime& dateEnd)
{
    // Both end days count, so Monday to Friday gives 5; an end before the start still gives one
    // day.
    return static_cast<int>(std::max<long>(1, SerialOf(dateEnd) - SerialOf(dateStart) + 1));
}

int CVizoPlannerScheduleLayout::TimeBarHeight(int nRowHeight, BOOL bShowDuration)
{
    return bShowDuration ? 3 * nRowHeight : (3 * nRowHeight) / 2;
}

int CVizoPlannerScheduleLayout::HeaderHeight(int R, DWORD dwDrawFlags)
{
    const bool bBig = (dwDrawFlags & 0x00200000u) != 0;       // CAPTION_BIG
    const bool bTwoRows = (dwDrawFlags & 0x00800000u) != 0;   // HEADER_TWO_ROWS
    const bool bHeaderBig = (dwDrawFlags & 0x04000000u) != 0; // HEADER_BIG
    // HEADER_BIG enlarges the second row only and has no effect without HEADER_TWO_ROWS. With R =
    // 20, a big caption gives 25, and two rows with both flags give 50.
    if (!bTwoRows)
        return bBig ? R * 5 / 4 : R;
    return (bBig ? R * 5 / 4 : R) + (bHeaderBig ? R * 5 / 4 : R);
}

int CVizoPlannerScheduleLayout::SlotWidth(int nAreaWidth, int nScrollBarWidth, const Scale& scale, int nRowHeight,
                                          int nTimeBarHeight, BOOL bTimeDeltaDay)
{
    const long long slots = static_cast<long long>(std::max(0, scale.SlotsPerDay())) * std::max(0, scale.nDays);
    const int nMinimum = bTimeDeltaDay ? nRowHeight / 2 : nTimeBarHeight;
    if (slots <= 0)
        return nMinimum;
    // The width is shared out evenly and rounded down: 1040 pixels less a scroll bar of 16, over
    // 48 slots, gives 21. When the minimum wins, the slots together can be wider than the area,
    // which is the case HorzScroll handles.
    const long long w = (static_cast<long long>(nAreaWidth) - nScrollBarWidth) / slots;
    return std::max(nMinimum, static_cast<int>(w));
}

CRect CVizoPlannerScheduleLayout::ResourceColumn(const CRect& rectClient, int nResources)
{
    // The empty rectangle is how DateFromPoint and HitTestArea recognise that there is no resource
    // column.
    if (nResources <= 0)
        return CRect();
    CRect rect = rectClient;
    rect.right = rectClient.left + (rectClient.right - rectClient.left) / 7;
    return rect;
}

std::vector<CRect> CVizoPlannerScheduleLayout::DayColumns(const CRect& rectApps, int nDayWidth, int nDays)
{
    std::vector<CRect> columns;
    columns.reserve(static_cast<size_t>(std::max(0, nDays)));
    for (int i = 0; i < nDays; i++) {
        // Columns are in unscrolled coordinates; SlotRect takes the scroll position off later. The
        // product is formed in 64 bits and clamped, since many wide days could exceed an int.
        const int left = ClampInt(rectApps.left + static_cast<long long>(i) * nDayWidth);
        columns.emplace_back(left, rectApps.top, ClampInt(static_cast<long long>(left) + nDayWidth), rectApps.bottom);
    }
    return columns;
}

std::vector<CRect> CVizoPlannerScheduleLayout::Bands(const CRect& column, int nResources, int nRowHeight)
{
    std::vector<CRect> bands;
    if (nResources <= 0)
        return bands;
    // Each band gets an equal, rounded share: a height of 500 for 3 resources gives 167, 167 and,
    // filled up to the column's bottom, 166.
    int B = static_cast<int>(std::floor(static_cast<double>(column.Height()) / nResources + 0.5));
    bool bFill = true;
    // A band holds at least four rows. With a height of 100, 3 resources and rows of 20 the share
    // of 33 is replaced by 80. The bands then run past the column, and the last one must not be
    // pulled back to its bottom.
    if (nRowHeight > 0 && B / nRowHeight < 4) {
        B = 4 * nRowHeight;
        bFill = false;
    }
    bands.reserve(static_cast<size_t>(nResources));
    int top = column.top;
    for (int j = 0; j < nResources; j++) {
        int bottom = ClampInt(static_cast<long long>(top) + B);
        if (bFill && j == nResources - 1)
            bottom = column.bottom;
        bands.emplace_back(column.left, top, column.right, bottom);
        top = bottom;
    }
    return bands;
}

CVizoPlannerScheduleLayout::ScrollRange CVizoPlannerScheduleLayout::HorzScroll(long long nTotalWidth,
                                                                               const CRect& rectApps, int nPos)
{
    ScrollRange r;
    const int page = rectApps.Width();
    // An excess of less than two pixels is not worth a scroll bar; the default range means no
    // scrolling.
    if (nTotalWidth - 2 < page)
        return r;
    r.nPage = page;
    // nTotal is the last pixel, not the width, as Windows scroll bars expect an inclusive maximum.
    // A width of 1000 on a page of 600 gives 999 and a highest position of 400, the same limit
    // ScrollPosition derives from nTotal and nPage.
    r.nTotal = ClampInt(nTotalWidth - 1);
    r.nPos = std::max(0, std::min(nPos, ClampInt(nTotalWidth - page)));
    return r;
}

CVizoPlannerScheduleLayout::ScrollRange CVizoPlannerScheduleLayout::VertScrollBands(int nLastBandBottom,
                                                                                    const CRect& rectApps, int nPos)
{
    ScrollRange r;
    // Bands that were filled up to the column's bottom end exactly here when the column and the
    // area share that edge, so they need no scrolling.
    if (nLastBandBottom == rectApps.bottom)
        return r;
    const int total = nLastBandBottom - rectApps.top - 1;
    const int page = rectApps.Height();
    if (total - 1 < page)
        return r;
    r.nTotal = total;
    r.nPage = page;
    r.nPos = std::max(0, std::min(nPos, total - page + 1));
    return r;
}

CVizoPlannerScheduleLayout::ScrollRange CVizoPlannerScheduleLayout::VertScrollBars(const std::vector<CRect>& bars,
                                                                                   int nRowHeight,
                                                                                   const CRect& rectApps, int nPos)
{
    ScrollRange r;
    int top = INT_MAX, bottom = INT_MIN;
    for (const CRect& bar : bars) {
        // Place returns an empty rectangle for an appointment without a visible part; counting it
        // would pull the extent towards zero.
        if (bar.Height() <= 0)
            continue;
        top = std::min(top, static_cast<int>(bar.top));
        bottom = std::max(bottom, static_cast<int>(bar.bottom));
    }
    // With no bar counted, top is still INT_MAX and bottom INT_MIN.
    if (top > bottom || nRowHeight <= 0)
        return r;
    const long long extent = static_cast<long long>(bottom) - top;
    // The extent is rounded up to whole rows: 45 pixels with rows of 20 count as 60.
    const long long height = (extent + nRowHeight - 1) / nRowHeight * nRowHeight;
    if (height <= rectApps.Height())
        return r;
    const int total = ClampInt(height - 1);
    const int page = rectApps.Height();
    if (total - 1 < page)
        return r;
    r.nTotal = total;
    r.nPage = page;
    r.nPos = std::max(0, std::min(nPos, total - page + 1));
    return r;
}

// Turns a scroll message into a new position within the range. It serves both directions, because
// the horizontal codes have the same values as the vertical ones. Other codes, such as
// SB_ENDSCROLL, return FALSE and leave nNewPos untouched.
BOOL CVizoPlannerScheduleLayout::ScrollPosition(UINT nSBCode, int nTrackPos, BOOL bTrack, const ScrollRange& range,
                                                int nStep, int& nNewPos)
{
    long long pos = range.nPos;
    const long long last = static_cast<long long>(range.nTotal) - range.nPage + 1;
    switch (nSBCode) {
    case SB_LINEUP:
        pos -= nStep;
        break;
    case SB_LINEDOWN:
        pos += nStep;
        break;
    case SB_PAGEUP:
        pos -= range.nPage;
        break;
    case SB_PAGEDOWN:
        pos += range.nPage;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        pos = nTrackPos;
        // Tracking snaps down to whole steps except at the very end. With a last position of 400
        // and a step of 30, snapping would stop at 390 and the end could not be reached by
        // dragging.
        if (bTrack && pos != last && nStep > 0)
            pos = pos / nStep * nStep;
        break;
    case SB_TOP:
        pos = 0;
        break;
    case SB_BOTTOM:
        pos = range.nTotal;
        break;
    default:
        return FALSE;
    }
    // The lower bound is applied last, so a page larger than the total gives 0, not a negative
    // position. This also brings SB_BOTTOM's nTotal back to the last valid position.
    nNewPos = ClampInt(std::max<long long>(0, std::min(pos, last)));
    return TRUE;
}

// Finds the start of the slot under a point. Points in the resource column, or a scale without
// width, give a default COleDateTime; points in the header give the day without a time.
COleDateTime CVizoPlannerScheduleLayout::DateFromPoint(CPoint pt, const Frame& f)
{
    if (!f.rectResources.IsRectEmpty() && f.rectResources.PtInRect(pt))
        return COleDateTime();
    const int dayWidth = f.scale.DayWidth();
    if (dayWidth <= 0 || f.scale.nSlotWidth <= 0)
        return COleDateTime();
    const int x0 = f.rectResources.IsRectEmpty() ? f.rectApps.left : f.rectResources.right;
    // A point left of the slots (a drag outside the window) counts as the first slot.
    const long long dx = std::max<long long>(0, static_cast<long long>(pt.x) + f.nHorzScrollPos - x0);
    const long long index = dx / dayWidth;
    const long first = SerialOf(f.dateStart);
    // Points right of the last day stay on the last day.
    const long day = static_cast<long>(std::min<long long>(first + index, SerialOf(f.dateEnd)));
    // With a time bar the header ends where the bar begins, so the bar itself still yields times;
    // without one it ends at the top of the appointment area.
    const bool bHeader = f.rectTimeBar.Height() > 0 ? pt.y < f.rectTimeBar.top : pt.y <= f.rectApps.top;
    if (bHeader)
        return FromSerial(day);
    const long long k = (dx - index * dayWidth) / f.scale.nSlotWidth;
    // Slots count from the first shown hour: 50 pixels into a day with slots 20 wide, 30 minutes
    // each and a start at 8 is slot 2, minute 540, thus 9:00.
    const long long minutes = static_cast<long long>(f.scale.nMinutes) * k + f.scale.nFirstHour * 60LL;
    return FromLinear(static_cast<double>(day) + static_cast<double>(minutes) / 1440.0);
}

// Gives a rectangle one slot wide that begins at the time itself, without snapping to the slot
// grid. A time outside the shown hours or days, or columns that do not match the scale's day
// count, gives an empty one.
CRect CVizoPlannerScheduleLayout::SlotRect(const COleDateTime& date, const Frame& f,
                                           const std::vector<CRect>& viewRects)
{
    if (static_cast<int>(viewRects.size()) != f.scale.nDays || f.scale.nMinutes <= 0)
        return CRect();
    const int minutes = MinutesOfDay(date);
    const int hour = minutes / 60;
    if (hour < f.scale.nFirstHour || hour > f.scale.nLastHour)
        return CRect();
    const long index = SerialOf(date) - SerialOf(f.dateStart);
    if (index < 0 || index >= f.scale.nDays || SerialOf(date) > SerialOf(f.dateEnd))
        return CRect();
    const CRect& col = viewRects[static_cast<size_t>(index)];
    // With slots of 30 minutes, 20 wide, and a first hour of 8, 9:30 is 90 minutes in and lands 60
    // pixels right of the column's edge.
    const int offset = ((hour - f.scale.nFirstHour) * 60 + minutes % 60) * f.scale.nSlotWidth / f.scale.nMinutes;
    const int left = col.left + offset - f.nHorzScrollPos;
    return CRect(left, col.top, left + f.scale.nSlotWidth, col.bottom);
}

// Unlike SlotRect this rounds to the nearest pixel and leaves the scroll position in, so x is in
// the coordinates of viewRects. On FALSE x is not written.
BOOL CVizoPlannerScheduleLayout::TimeToX(const COleDateTime& date, const Frame& f,
                                         const std::vector<CRect>& viewRects, int& x)
{
    if (static_cast<int>(viewRects.size()) != f.scale.nDays || f.scale.nMinutes <= 0)
        return FALSE;
    const int minutes = MinutesOfDay(date);
    const int hour = minutes / 60;
    if (hour < f.scale.nFirstHour || hour > f.scale.nLastHour)
        return FALSE;
    const long index = SerialOf(date) - SerialOf(f.dateStart);
    if (index < 0 || index >= f.scale.nDays)
        return FALSE;
    const double offset = static_cast<double>((hour - f.scale.nFirstHour) * 60 + minutes % 60) *
                          f.scale.nSlotWidth / f.scale.nMinutes;
    x = viewRects[static_cast<size_t>(index)].left + static_cast<int>(std::floor(offset + 0.5));
    return TRUE;
}

int CVizoPlannerScheduleLayout::HitTestArea(CPoint pt, const Frame& f, int nLastColumnRight,
                                            const std::vector<CRect>& upRects, const std::vector<CRect>& downRects,
                                            BOOL bIcons)
{
    // Space to the right of the last day belongs to no area and gives 0.
    const int right = std::min(static_cast<int>(f.rectApps.right), nLastColumnRight);
    int hit = 0;
    if (!f.rectResources.IsRectEmpty() && f.rectResources.PtInRect(pt) &&
        pt.y >= f.nHeaderHeight + f.rectTimeBar.Height())
        hit = 5;
    else if (!f.rectTimeBar.IsRectEmpty() && f.rectTimeBar.PtInRect(pt))
        hit = 1;
    else if (f.rectApps.left <= pt.x && pt.x <= right) {
        if (pt.y >= 0 && pt.y < f.nHeaderHeight)
            hit = 3;
        else if (CRect(f.rectApps.left, f.rectApps.top, right, f.rectApps.bottom).PtInRect(pt))
            hit = 6;
    }
    // The icons lie on top of the time bar or the appointment area, so they are tested last and
    // replace the hit found there.
    if (bIcons && (hit == 1 || hit == 6)) {
        auto holds = [&](const std::vector<CRect>& rects) {
            return std::any_of(rects.begin(), rects.end(), [&](const CRect& r) { return r.PtInRect(pt) != FALSE; });
        };
        if (holds(upRects))
            hit = 9;
        else if (holds(downRects))
            hit = 10;
    }
    return hit;
}

// Builds one bar per resource and appointment in the range: day segments are joined, moved by the
// scroll positions and stacked in rows. Unless bDefaultResource is set, the list must hold each
// resource's appointments in one unbroken run, as only the first run is read and a null entry ends
// it. With bDefaultResource every resource gets the whole list.
std::vector<CVizoPlannerScheduleLayout::Bar> CVizoPlannerScheduleLayout::Place(
    const std::vector<const CVizoAppointment*>& apps, const std::vector<Resource>& resources,
    const PlaceParams& p)
{
    std::vector<Bar> bars;
    const Scale& sc = p.scale;
    if (apps.empty() || resources.empty() || sc.nMinutes <= 0 || sc.nDays <= 0)
        return bars;
    const long first = SerialOf(p.dateStart);
    const double startLinear = Linear(p.dateStart), endLinear = Linear(p.dateEnd);
    const bool bRangeValid = p.dateStart.GetStatus() == COleDateTime::valid &&
                             p.dateEnd.GetStatus() == COleDateTime::valid;
    // Segments are first measured from midnight; this is the width of the hidden hours before the
    // first shown one. A start at 8 with 30-minute slots 20 wide gives 16 slots, 320 pixels.
    const int shift = sc.nSlotWidth * (sc.nFirstHour * 60 / sc.nMinutes);
    const int R = p.nRowHeight;

    bars.reserve(apps.size());
    // Where each resource's run starts: one pass, not one per resource.
    std::unordered_map<UINT, size_t> firstOf;
    // Running backwards lets the lowest index overwrite the later ones, which leaves the start of
    // the run.
    if (!p.bDefaultResource)
        for (size_t i = apps.size(); i-- > 0;)
            if (apps[i] != nullptr)
                firstOf[apps[i]->GetResourceID()] = i;

    for (size_t res = 0; res < resources.size(); res++) {
        const Resource& resource = resources[res];
        size_t i0 = 0, i1 = apps.size();
        if (!p.bDefaultResource) {
            auto it = firstOf.find(resource.nID);
            if (it == firstOf.end())
                continue;
            i0 = it->second;
            i1 = i0;
            while (i1 < apps.size() && apps[i1] != nullptr && apps[i1]->GetResourceID() == resource.nID)
                i1++;
        }
        const size_t runBegin = bars.size();
        for (size_t i = i0; i < i1; i++) {
            const CVizoAppointment* pApp = apps[i];
            if (pApp == nullptr)
                continue;
            const COleDateTime& s = pApp->GetStart();
            const double sL = Linear(s), fL = Linear(pApp->GetFinish());
            // Skipped only when both ends lie on the same side of the range; one that starts
            // before and ends after it is kept.
            if (bRangeValid && s.GetStatus() == COleDateTime::valid &&
                pApp->GetFinish().GetStatus() == COleDateTime::valid &&
                ((sL < startLinear && fL < startLinear) || (sL > endLinear && fL > endLinear)))
                continue;
            // An all-day one runs to the last second of its last day.
            const double eL = pApp->IsAllDay() ? static_cast<double>(SerialOf(pApp->GetFinish())) + kDayLastSecond : fL;
            const COleDateTime E = pApp->IsAllDay() ? FromLinear(eL) : pApp->GetFinish();
            const long long m = std::clamp<long long>(SerialOf(s) - first, 0, sc.nDays - 1);
            const long long whole = static_cast<long long>(std::max(0.0, std::floor(eL - sL + kHalfSecond)));
            // One day more than the whole days is tried, since 22:00 to 02:00 spans no whole day
            // yet touches two dates. IsAppointmentInDate drops the surplus.
            const long long n = std::clamp<long long>(m + 1 + whole, 0, sc.nDays - 1);
            const long sSerial = SerialOf(s), eSerial = SerialOf(E);

            CRect bar;
            bool bFirst = true;
            for (long long d = m; d <= n; d++) {
                const long daySerial = first + static_cast<long>(d);
                if (!CVizoPlannerView::IsAppointmentInDate(*pApp, FromSerial(daySerial)))
                    continue;
                if (static_cast<size_t>(d) >= resource.bands.size())
                    break;
                // These bands belong to one resource and are indexed by day, so their left and
                // right edges are the day's column.
                const CRect& band = resource.bands[static_cast<size_t>(d)];
                // On the first day the segment begins at the start time, on later days at
                // midnight; likewise it ends at 1440 on days before the last.
                const int P = sSerial == daySerial ? MinutesOfDay(s) : 0;
                const int Q = eSerial == daySerial ? MinutesOfDay(E) : 1440;
                // The bar is R - 1 high, so bars stacked R apart keep a line between them.
                CRect seg(band.left, band.top + 1, band.right, band.top + R);
                seg.left = band.left + static_cast<int>(static_cast<double>(sc.nSlotWidth) * P / sc.nMinutes);
                seg.right = band.left + static_cast<int>(static_cast<double>(sc.nSlotWidth) * Q / sc.nMinutes);
                // A narrow segment grows by the minimum, not up to it: 3 pixels with a minimum of
                // 8 become 11.
                if (seg.right - seg.left < p.nMinWidth)
                    seg.right += p.nMinWidth;
                seg.left -= shift;
                seg.right -= shift;
                // Clipping to the day can leave right at or before left when the time falls in
                // hidden hours. UnionRect ignores such an empty segment, and the row search skips
                // a bar that stays empty.
                seg.left = std::max(seg.left, band.left);
                seg.right = std::min(seg.right, band.right);
                if (bFirst) {
                    bar = seg;
                    bFirst = false;
                } else {
                    bar.UnionRect(&bar, &seg);
                }
            }
            if (!bFirst)
                bar.OffsetRect(-p.nHorzScrollPos, -p.nVertScrollPos);
            // A bar is stored even when empty; its index and resource still tie it to the list.
            bars.push_back(Bar{pApp, i, res, bar});
        }

        // The first free row in list order. A row whose bars all start at or
        // left of this one (the list is by start) is free when its rightmost
        // edge is; other rows are searched bar by bar.
        struct Row {
            int nMaxLeft = INT_MIN;
            int nMaxRight = INT_MIN;
            std::vector<std::pair<int, int>> spans;
        };
        std::vector<Row> rows;
        // Rows start afresh for each resource. Bars at 0-100, 50-150 and 100-200 get rows 0, 1 and
        // 0, the third fitting because it only touches the first.
        for (size_t k = runBegin; k < bars.size(); k++) {
            CRect& rect = bars[k].rect;
            if (rect.IsRectEmpty())
                continue;
            const int l = rect.left, r = rect.right;
            size_t row = 0;
            for (; row < rows.size(); row++) {
                const Row& rw = rows[row];
                bool bFree;
                if (rw.nMaxLeft <= l)
                    bFree = rw.nMaxRight <= l;
                else
                    bFree = std::all_of(rw.spans.begin(), rw.spans.end(),
                                        [&](const std::pair<int, int>& s) { return Disjoint(s.first, s.second, l, r); });
                if (bFree)
                    break;
            }
            if (row == rows.size())
                rows.emplace_back();
            Row& rw = rows[row];
            rw.nMaxLeft = std::max(rw.nMaxLeft, l);
            rw.nMaxRight = std::max(rw.nMaxRight, r);
            rw.spans.emplace_back(l, r);
            rect.OffsetRect(0, ClampInt(static_cast<long long>(row) * R));
        }
        // Bars reaching in from the left are cut at the edge only now. Cut before the search, they
        // would no longer overlap bars scrolled out of view, and rows would change while
        // scrolling.
        for (size_t k = runBegin; k < bars.size(); k++) {
            CRect& rect = bars[k].rect;
            if (rect.left < p.nAppsLeft && p.nAppsLeft < rect.right)
                rect.left = p.nAppsLeft;
        }
    }
    return bars;
}

// Full visibility concerns the height only: a bar cut off at the side still passes, but its bottom
// must lie above the area's. Otherwise more than one pixel of height inside the clip is enough.
BOOL CVizoPlannerScheduleLayout::IsBarVisible(const CRect& bar, const CRect& clip, const CRect& rectArea, BOOL bFull)
{
    CRect inter;
    inter.IntersectRect(&bar, &clip);
    if (bFull)
        return !inter.IsRectEmpty() && inter.top == bar.top && inter.bottom == bar.bottom && bar.bottom < rectArea.bottom;
    return inter.Height() > 1;
}

// Tells where a bar is hidden: bit 1 above the rectangle, bit 2 below, 0 for neither. With bFull a
// partly cut bar counts too: in 100-200 a bar at 190-210 gives 2, without bFull 0.
BYTE CVizoPlannerScheduleLayout::UpDownKind(const CRect& bar, const CRect& rect, BOOL bFull)
{
    BYTE kind = 0;
    if (bar.bottom <= rect.top)
        kind = 1;
    else if (rect.bottom <= bar.top + 1)
        kind = 2;
    if (bFull) {
        if (bar.top <= rect.top)
            kind |= 1;
        else if (rect.bottom <= bar.bottom + 1)
            kind |= 2;
    }
    return kind;
}

CVizoPlannerScheduleLayout::HourLabel CVizoPlannerScheduleLayout::FormatHourLabel(int nHour, BOOL bFirstVisible,
                                                                                  const LabelStyle& st)
{
    HourLabel label;
    // Hour 24 and later belong to the next day, so 24 is shown as 0, or as 12 with the AM
    // designator.
    const int h24 = nHour >= 24 ? nHour - 24 : nHour;
    int shown = h24;
    if (!st.b24Hour)
        shown = h24 % 12 == 0 ? 12 : h24 % 12;
    const CString& designator = h24 >= 12 ? st.strPM : st.strAM;
    if (st.bTwoPart) {
        label.bTwoPart = TRUE;
        label.strText.Format(L"%d", shown);
        // The designator replaces the minutes at 12, at the first visible hour and on a day scale;
        // elsewhere "00" is used unless the hours are big. A 24-hour clock gets no designator.
        if (!st.b24Hour && (shown == 12 || bFirstVisible || st.bTimeDeltaDay))
            label.strSuffix = designator;
        else if (!st.bBigHours)
            label.strSuffix = L"00";
        return label;
    }
    if (!st.b24Hour && (shown == 12 || st.bTimeDeltaDay))
        label.strText.Format(L"%d %s", shown, static_cast<LPCTSTR>(designator));
    else
        label.strText.Format(L"%2d%s00", shown, static_cast<LPCTSTR>(st.strTimeSeparator));
    return label;
}

void CVizoPlannerScheduleLayout::DurationMarkSpan(const CRect& rectTimeBar, int nRowHeight, int& nTop, int& nBottom)
{
    // Centres one row in the lower half of the time bar: with a height of 60 and rows of 20, h is
    // 5 and the mark ends 5 above the bottom.
    const int h = (rectTimeBar.Height() / 2 - nRowHeight) / 2;
    nBottom = rectTimeBar.bottom - h;
    nTop = nBottom - nRowHeight;
    if (nTop != rectTimeBar.top + h)
        nTop++;
}

// Moves one slot forwards or backwards, jumping over the hidden hours, and holds the result within
// the first and last day's slots.
COleDateTime CVizoPlannerScheduleLayout::StepSlot(const COleDateTime& date, BOOL bForward, const Scale& sc,
                                                  const COleDateTime& dateStart, const COleDateTime& dateEnd)
{
    const int M = std::max(1, sc.nMinutes);
    long day = SerialOf(date);
    int minutes = MinutesOfDay(date);
    // The last slot must end with the last shown hour: hours 8 to 19 with 30 minutes give 19:30,
    // and a step forward from there leads to 8:00 the next day.
    const int firstMin = sc.nFirstHour * 60, lastMin = (sc.nLastHour + 1) * 60 - M;
    if (bForward) {
        minutes += M;
        if (minutes > lastMin) {
            day++;
            minutes = firstMin;
        }
    } else {
        minutes -= M;
        if (minutes < firstMin) {
            day--;
            minutes = lastMin;
        }
    }
    const long startDay = SerialOf(dateStart), endDay = SerialOf(dateEnd);
    if (day < startDay || (day == startDay && minutes < firstMin)) {
        day = startDay;
        minutes = firstMin;
    } else if (day > endDay || (day == endDay && minutes > lastMin)) {
        day = endDay;
        minutes = lastMin;
    }
    return FromLinear(static_cast<double>(day) + minutes / 1440.0);
}

long long CVizoPlannerScheduleLayout::SlotOffset(const COleDateTime& date, const Scale& sc,
                                                 const COleDateTime& dateStart)
{
    const long long days = SerialOf(date) - SerialOf(dateStart);
    const int minutes = MinutesOfDay(date);
    // Only shown hours count, so days follow each other without gaps. Two days of 12 hours plus
    // 9:40 with a start at 8 make 1540 minutes; at 30 a slot that is 51 whole slots, or 1020
    // pixels at 20 each.
    const long long total = days * sc.Hours() * 60 + (minutes / 60 - sc.nFirstHour) * 60 + minutes % 60;
    return total / std::max(1, sc.nMinutes) * sc.nSlotWidth;
}
