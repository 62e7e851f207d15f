/*
 * Plain arithmetic on rectangles and serial days with no stored state; the week start and the
 * split cell both go through FirstWeekDay, so dates and cells agree.
 */
#include "VizoPlannerWeekLayout.h"

#include "VizoPlannerView.h"

COleDateTime CVizoPlannerWeekLayout::GetWeekStart(const COleDateTime& date, int nFirstDayOfWeek)
{
    return CVizoPlannerView::GetWeekStart(date, FirstWeekDay(nFirstDayOfWeek) + 1);
}

std::vector<CRect> CVizoPlannerWeekLayout::DayRects(const CRect& rectApps, int nFirstDayOfWeek)
{
    const int cw = rectApps.Width() / 2;
    const int rh = rectApps.Height() / 3;
    const int split = SplitCell(nFirstDayOfWeek);
    std::vector<CRect> rects;
    rects.reserve(7);
    for (int k = 0; k < 6; k++) {
        const int col = k / 3, row = k % 3;
        CRect cell(col == 0 ? rectApps.left : rectApps.left + cw + 1, rectApps.top + row * (rh + 1),
                   col == 0 ? rectApps.left + cw : rectApps.right, 0);
        // The last row takes what the division left over: a height of 302 gives rows 0-100,
        // 101-201 and 202-302.
        cell.bottom = row == 2 ? rectApps.bottom : cell.top + rh;
        if (k != split) {
            rects.push_back(cell);
            continue;
        }
        const int mid = cell.top + cell.Height() / 2;
        rects.emplace_back(cell.left, cell.top, cell.right, mid);
        rects.emplace_back(cell.left, mid + 1, cell.right, cell.bottom);
    }
    return rects;
}

long CVizoPlannerWeekLayout::ArrowAcross(long nTarget, long nWeekStart, BOOL bRight)
{
    const long last = nWeekStart + 6;
    // Sunday shares Saturday's cell: leave from Saturday's place.
    if (nTarget == last)
        nTarget--;
    // With a Monday week from 100, Right from 104 gives 107, past 106, and so 108: the second row
    // of the next week. Left from 101 gives 98, then 97, also a second row.
    nTarget += bRight ? 3 : -3;
    if (nTarget < nWeekStart)
        nTarget--;
    else if (nTarget > last)
        nTarget++;
    return nTarget;
}
