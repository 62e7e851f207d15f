// The calendar, as the mouse-wheel routing needs it: a focused calendar
// whose drop-down is open gets the wheel.
#pragma once

#include "VizoNeighbour.h"

class CWnd;

class CVizoCalendarServices {
public:
    virtual ~CVizoCalendarServices() = default;
    virtual BOOL IsCalendar(CWnd* /*pWnd*/) { return FALSE; }
    virtual BOOL IsPopupOpen(CWnd* /*pCalendar*/) { return FALSE; }
};

using VizoCalendarNeighbour = CVizoNeighbour<CVizoCalendarServices>;
