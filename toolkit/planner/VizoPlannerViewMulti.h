// A day view with one column per resource.
// The base header includes this one after the base class; the guard sits
// below the include so either order defines the base first.
#include "VizoPlannerView.h"
#include "VizoPlannerViewDay.h"

#ifndef VIZO_PLANNER_VIEW_MULTI_H
#define VIZO_PLANNER_VIEW_MULTI_H

class CVizoPlannerViewMulti : public CVizoPlannerViewDay {
    DECLARE_DYNCREATE(CVizoPlannerViewMulti)
public:
    explicit CVizoPlannerViewMulti(CVizoPlannerManagerCtrl* pPlanner = nullptr) : CVizoPlannerViewDay(pPlanner) {}

    void GetAccName(CString& strName) const override { strName = L"Multi View"; }
};

#endif
