// A timeline of days across, one row per resource.
// The base header includes this one after the base class; the guard sits
// below the include so either order defines the base first.
#include "VizoPlannerView.h"
#include "VizoPlannerViewDay.h"

#ifndef VIZO_PLANNER_VIEW_SCHEDULE_H
#define VIZO_PLANNER_VIEW_SCHEDULE_H

class CVizoPlannerViewSchedule : public CVizoPlannerViewDay {
    DECLARE_DYNCREATE(CVizoPlannerViewSchedule)
public:
    explicit CVizoPlannerViewSchedule(CVizoPlannerManagerCtrl* pPlanner = nullptr) : CVizoPlannerViewDay(pPlanner) {}

    void GetAccName(CString& strName) const override { strName = L"Schedule View"; }
};

#endif
