// The multi-resource day view's geometry without a window: each day column
// split into one sub-column per resource, the caption row's hit areas, and
// the runs of a list grouped by resource.
#pragma once

#include "Afx.h"
#include "OleDateTime.h"
#include "Rect.h"

#include <utility>
#include <vector>

class CVizoAppointment;

class CVizoPlannerMultiLayout {
public:
    // N sub-columns of one column: widths rounded half up, the last taking the
    // rest; none reaches past the column's right.
    static std::vector<CRect> SubColumns(const CRect& column, int nResources);

    // The lower half of the caption strip is the resource row.
    static BOOL IsInResourceRow(CPoint pt, int nHeaderHeight);
    // The day view's answer with the resource row told apart (5).
    static int HitTestArea(int nDayAnswer, CPoint pt, int nHeaderHeight);
    // The resource whose sub-column of any day holds x, the last one winning;
    // -1 above the resource row or over none.
    static int ResourceIndexFromPoint(CPoint pt, int nHeaderHeight,
                                      const std::vector<std::vector<CRect>>& rectsPerResource);

    // The run of a list grouped by resource: from the first appointment with
    // the id while the id stays the same; [n, n) when there is none.
    static std::pair<size_t, size_t> FindRun(const std::vector<const CVizoAppointment*>& apps, UINT nResourceID);

    // The all-day rows the resources need: the largest count of one
    // resource's long appointments on one day, at least 1.
    static int CountBandRows(const std::vector<const CVizoAppointment*>& apps, const std::vector<UINT>& resourceIDs,
                             const COleDateTime& dateStart, int nDays);

    // A resource's own working day when both times are valid and the end
    // lies after the start (times of day); FALSE: the control's hours apply.
    static BOOL ResourceWorkingHours(const COleDateTime& dtStart, const COleDateTime& dtEnd, int& nStartMinutes,
                                     int& nEndMinutes);
};
