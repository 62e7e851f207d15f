// What a month calendar knows of a linked planner: the planner implements
// this on its window object. The calendar keeps only the window handle and
// looks the link up before each use, so a planner that is gone leaves the
// calendar unlinked instead of with a dangling pointer.
#pragma once

#include "OleDateTime.h"
#include "WinUser.h"

class COleDataObject;

class IVizoCalendarPlannerLink {
public:
    virtual ~IVizoCalendarPlannerLink() = default;
    // The planner's window: keys pressed in the calendar go there.
    virtual HWND GetPlannerLinkWindow() const = 0;
    virtual BOOL IsPlannerReadOnly() const = 0;
    // The data carries the planner's clipboard format.
    virtual BOOL IsPlannerFormatAvailable(COleDataObject* pData) const = 0;
    // Places the dropped appointments on the day.
    virtual BOOL OnDropToDate(COleDataObject* pData, DROPEFFECT effect, const COleDateTime& date) = 0;
};
