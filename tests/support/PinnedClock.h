// Pins the wall clock at a local date and hour, so "today" in calendars
// and date pickers is the same on every run.
#pragma once

#include "SystemTime.h"

inline void PinWallClockAt(WORD year, WORD month, WORD day, WORD hour)
{
    SYSTEMTIME now{};
    now.wYear = year;
    now.wMonth = month;
    now.wDay = day;
    now.wHour = hour;
    PlatformPinWallClock(&now);
}
