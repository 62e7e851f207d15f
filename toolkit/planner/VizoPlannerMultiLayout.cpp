/*
 * Splits the columns of a day view among several resources and maps points and appointment lists
 * back to them. All functions are static and work only on their arguments. Horizontal hit testing
 * runs on one list of rectangles per resource, while the all-day band is sized by cutting the
 * appointment list into one run per resource and asking the day layout about each run.
 */
#include "VizoPlannerMultiLayout.h"

#include "VizoAppointment.h"
#include "VizoPlannerDates.h"
#include "VizoPlannerDayLayout.h"

#include <algorithm>
#include <cmath>

using namespace VizoPlannerDates;

std::vector<CRect> CVizoPlannerMultiLayout::SubColumns(const CRect& column, int nResources)
{
    std::vector<CRect> rects;
    if (nResources <= 0)
        return rects;
    // A column 100 wide for 3 resources gives w = 33: lefts at 0, 33 and 66, with the last one
    // running to 100.
    const int w = static_cast<int>(std::floor(static_cast<double>(column.Width()) / nResources + 0.5));
    rects.reserve(static_cast<size_t>(nResources));
    for (int j = 0; j < nResources; j++) {
        // Rounding up can carry the last lefts past a narrow column: they stop at its right.
        const long long left = std::min<long long>(column.left + static_cast<long long>(j) * w, column.right);
        const long long right = j == nResources - 1 ? column.right : std::min<long long>(left + w, column.right);
        rects.emplace_back(static_cast<int>(left), column.top, static_cast<int>(right), column.bottom);
    }
    return rects;
}

BOOL CVizoPlannerMultiLayout::IsInResourceRow(CPoint pt, int nHeaderHeight)
{
    // Doubling y instead of halving the height keeps odd heights exact: with a height of 25 the
    // row starts at y = 13.
    return 2 * pt.y >= nHeaderHeight && pt.y < nHeaderHeight;
}

int CVizoPlannerMultiLayout::HitTestArea(int nDayAnswer, CPoint pt, int nHeaderHeight)
{
    if (nDayAnswer == 3 && IsInResourceRow(pt, nHeaderHeight))
        return 5;
    return nDayAnswer;
}

int CVizoPlannerMultiLayout::ResourceIndexFromPoint(CPoint pt, int nHeaderHeight,
                                                    const std::vector<std::vector<CRect>>& rectsPerResource)
{
    if (2 * pt.y < nHeaderHeight)
        return -1;
    int found = -1;
    // The break leaves only the current resource's days; later resources are still tried, so a
    // later match replaces an earlier one.
    for (size_t r = 0; r < rectsPerResource.size(); r++)
        for (const CRect& rect : rectsPerResource[r])
            if (rect.left <= pt.x && pt.x < rect.right) {
                found = static_cast<int>(r);
                break;
            }
    return found;
}

// A null entry ends a run. A second group with the same id further on is not found, so the list
// must be grouped by resource.
std::pair<size_t, size_t> CVizoPlannerMultiLayout::FindRun(const std::vector<const CVizoAppointment*>& apps,
                                                           UINT nResourceID)
{
    size_t i0 = 0;
    while (i0 < apps.size() && (apps[i0] == nullptr || apps[i0]->GetResourceID() != nResourceID))
        i0++;
    size_t i1 = i0;
    while (i1 < apps.size() && apps[i1] != nullptr && apps[i1]->GetResourceID() == nResourceID)
        i1++;
    return {i0, i1};
}

int CVizoPlannerMultiLayout::CountBandRows(const std::vector<const CVizoAppointment*>& apps,
                                           const std::vector<UINT>& resourceIDs, const COleDateTime& dateStart,
                                           int nDays)
{
    int rows = 1;
    for (UINT id : resourceIDs) {
        const auto [i0, i1] = FindRun(apps, id);
        if (i0 == i1)
            continue;
        // A run never holds null pointers, because FindRun stops at them.
        const std::vector<const CVizoAppointment*> run(apps.begin() + static_cast<std::ptrdiff_t>(i0),
                                                       apps.begin() + static_cast<std::ptrdiff_t>(i1));
        rows = std::max(rows, CVizoPlannerDayLayout::CountBandRows(run, dateStart, nDays));
    }
    return rows;
}

BOOL CVizoPlannerMultiLayout::ResourceWorkingHours(const COleDateTime& dtStart, const COleDateTime& dtEnd,
                                                   int& nStartMinutes, int& nEndMinutes)
{
    if (dtStart.GetStatus() != COleDateTime::valid || dtEnd.GetStatus() != COleDateTime::valid)
        return FALSE;
    // Seconds are dropped and the date is ignored. An end at midnight counts as 0 minutes, so
    // 20:00 to 00:00 returns FALSE and leaves both outputs untouched.
    const int s = dtStart.GetHour() * 60 + dtStart.GetMinute();
    const int e = dtEnd.GetHour() * 60 + dtEnd.GetMinute();
    if (e <= s)
        return FALSE;
    nStartMinutes = s;
    nEndMinutes = e;
    return TRUE;
}
