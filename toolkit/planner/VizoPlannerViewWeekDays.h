// A day view over a whole week, from the first day of the week.
// The base header includes this one after the base class; the guard sits
// below the include so either order defines the base first.
#include "VizoPlannerView.h"
#include "VizoPlannerViewWorkWeek.h"

#ifndef VIZO_PLANNER_VIEW_WEEK_DAYS_H
#define VIZO_PLANNER_VIEW_WEEK_DAYS_H

class CVizoPlannerViewWeekDays : public CVizoPlannerViewWorkWeek {
    DECLARE_DYNCREATE(CVizoPlannerViewWeekDays)
public:
    explicit CVizoPlannerViewWeekDays(CVizoPlannerManagerCtrl* pPlanner = nullptr);

    BOOL IsWeekDays() const override { return TRUE; }
    void GetAccName(CString& strName) const override { strName = L"Full Week View"; }
};

#endif
