// The day family's painting.
#include "VizoPlannerViewDay.h"

void CVizoPlannerViewDay::OnPaint(CDC* pDC, const CRect&)
{
    OnDrawClient(pDC, m_rectApps);
    UpdateToolTipInfo();
}

void CVizoPlannerViewDay::OnDrawClient(CDC*, const CRect&) {}

void CVizoPlannerViewDay::OnDrawCaptions(CDC*, const CRect&) {}

void CVizoPlannerViewDay::OnDrawHeaderAllDay(CDC*, const CRect&) {}

void CVizoPlannerViewDay::OnDrawTimeLine(CDC*, const CRect&) {}

void CVizoPlannerViewDay::OnDrawTimeBar(CDC*, const CRect&, BOOL) {}

void CVizoPlannerViewDay::OnDrawAppointmentsDuration(CDC*) {}

BYTE CVizoPlannerViewDay::OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date)
{
    return CVizoPlannerView::OnDrawAppointments(pDC, rect, date);
}

void CVizoPlannerViewDay::OnDrawUpDownIcons(CDC* pDC) { CVizoPlannerView::OnDrawUpDownIcons(pDC); }

void CVizoPlannerViewDay::DrawAppointment(CDC*, CVizoAppointment*, CVizoAppointmentDrawStruct*) {}

BOOL CVizoPlannerViewDay::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != VIZO_PLANNER_TIMER_CURRENT_TIME)
        return CVizoPlannerView::OnTimer(nIDEvent);
    return FALSE;
}

void CVizoPlannerViewDay::StartCurrentTimeTimer(BOOL) {}

void CVizoPlannerViewDay::StopCurrentTimeTimer(BOOL) {}
