#include "VizoPlannerView.h"

#include "VizoPlannerDates.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CVizoPlannerView, CObject)
IMPLEMENT_DYNAMIC(CVizoPlannerViewMulti, CVizoPlannerViewDay)
IMPLEMENT_DYNAMIC(CVizoPlannerViewSchedule, CVizoPlannerViewDay)
IMPLEMENT_DYNAMIC(CVizoPlannerViewWeek, CVizoPlannerView)
IMPLEMENT_DYNAMIC(CVizoPlannerViewMonth, CVizoPlannerView)

void CVizoPlannerView::SetDate(const COleDateTime& date) { m_Date = VizoPlannerDates::DateOnly(date); }

int CVizoPlannerView::GetShownDays() const
{
    return static_cast<int>(VizoPlannerDates::SerialOf(m_DateEnd) - VizoPlannerDates::SerialOf(m_DateStart)) + 1;
}
