/*
 * Registers the seven-day view for dynamic creation and stretches the five-day end set by the base
 * constructor to the seventh day.
 */
#include "VizoPlannerViewWeekDays.h"

#include "VizoPlannerDates.h"

using namespace VizoPlannerDates;

IMPLEMENT_DYNCREATE(CVizoPlannerViewWeekDays, CVizoPlannerViewWorkWeek)

CVizoPlannerViewWeekDays::CVizoPlannerViewWeekDays(CVizoPlannerManagerCtrl* pPlanner)
    : CVizoPlannerViewWorkWeek(pPlanner)
{
    m_DateEnd = FromSerial(SerialOf(m_DateStart) + 6) + COleDateTimeSpan(0, 23, 59, 59);
}
