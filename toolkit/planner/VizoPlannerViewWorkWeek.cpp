/*
 * Keeps a day view's range on week boundaries: a date is moved back to the first day of its week,
 * and the range ends at 23:59:59 on the last day shown. The constructor assumes five days; SetDate
 * and OnActivate work out both ends again from the current settings before handing on to the base
 * view. Stepping forward or back moves seven days, however many are shown.
 */
#include "VizoPlannerViewWorkWeek.h"

#include "VizoPlannerDates.h"

#include <algorithm>

using namespace VizoPlannerDates;

IMPLEMENT_DYNCREATE(CVizoPlannerViewWorkWeek, CVizoPlannerViewDay)

namespace {
const COleDateTimeSpan kWeekLastSecond(0, 23, 59, 59);
} // namespace

CVizoPlannerViewWorkWeek::CVizoPlannerViewWorkWeek(CVizoPlannerManagerCtrl* pPlanner) : CVizoPlannerViewDay(pPlanner)
{
    m_DateEnd = FromSerial(SerialOf(m_DateStart) + 4) + kWeekLastSecond;
}

int CVizoPlannerViewWorkWeek::GetDaysShown() const
{
    return IsWeekDays() ? 7 : std::clamp(GetWorkWeekDays(), 1, 7);
}

COleDateTime CVizoPlannerViewWorkWeek::CalculateDateStart(const COleDateTime& date)
{
    // COleDateTime numbering: 1 = Sunday, 2 = Monday.
    const int nFirst = IsWeekDays() ? std::clamp(GetFirstDayOfWeek(), 0, 6) + 1 : 2;
    return GetWeekStart(DateOnly(date), nFirst);
}

void CVizoPlannerViewWorkWeek::SetDate(const COleDateTime& date)
{
    m_DateStart = CalculateDateStart(date);
    // The first day counts as shown, hence the - 1: five days from Monday the 6th end on Friday
    // the 10th.
    m_DateEnd = FromSerial(SerialOf(m_DateStart) + GetDaysShown() - 1) + kWeekLastSecond;
    CVizoPlannerView::SetDate(date);
}

COleDateTime CVizoPlannerViewWorkWeek::GetNextDate() const { return FromSerial(SerialOf(m_DateStart) + 7); }

COleDateTime CVizoPlannerViewWorkWeek::GetPrevDate() const { return FromSerial(SerialOf(m_DateStart) - 7); }

void CVizoPlannerViewWorkWeek::OnActivate(CVizoPlannerManagerCtrl* pPlanner, const CVizoPlannerView* pOldView)
{
    if (m_bActive)
        return;
    m_pPlanner = pPlanner; // the week's length and first day are the control's
    if (pOldView != nullptr)
        m_Date = DateOnly(pOldView->GetDate());
    m_DateStart = CalculateDateStart(m_Date);
    m_DateEnd = FromSerial(SerialOf(m_DateStart) + GetDaysShown() - 1) + kWeekLastSecond;
    CVizoPlannerView::OnActivate(pPlanner, pOldView);
}
