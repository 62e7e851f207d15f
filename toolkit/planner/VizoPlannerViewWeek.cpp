#include "VizoPlannerViewWeek.h"

#include "VizoPlannerDates.h"

IMPLEMENT_DYNCREATE(CVizoPlannerViewWeek, CVizoPlannerView)

// Stand-in bodies until the view is built.
COleDateTime CVizoPlannerViewWeek::CalculateDateStart(const COleDateTime& date)
{
    return GetWeekStart(date, 2);
}

void CVizoPlannerViewWeek::GetCaptionFormatStrings(CStringArray& formats) { formats.RemoveAll(); }

void CVizoPlannerViewWeek::AdjustLayout(CDC*, const CRect& rectClient)
{
    m_rectApps.IntersectRect(&m_rectApps, &rectClient);
}

void CVizoPlannerViewWeek::AdjustRects()
{
    m_ViewRects.assign(static_cast<size_t>(GetViewDuration()), CRect());
}

void CVizoPlannerViewWeek::AdjustAppointments() {}

void CVizoPlannerViewWeek::OnPaint(CDC* pDC, const CRect&) { OnDrawClient(pDC, m_rectApps); }

void CVizoPlannerViewWeek::OnDrawClient(CDC*, const CRect&) {}

BOOL CVizoPlannerViewWeek::OnKeyDown(UINT, UINT, UINT) { return FALSE; }

// The shown days follow the date: 7 whole days from CalculateDateStart.
void CVizoPlannerViewWeek::SetDate(const COleDateTime& date)
{
    const COleDateTime day = VizoPlannerDates::DateOnly(date);
    m_DateStart = CalculateDateStart(day);
    m_DateEnd = m_DateStart + COleDateTimeSpan(7 - 1 + VizoPlannerDates::kDayLastSecond);
    CVizoPlannerView::SetDate(day);
}

void CVizoPlannerViewWeek::OnActivate(CVizoPlannerManagerCtrl* pPlanner, const CVizoPlannerView* pOldView)
{
    if (m_bActive)
        return;
    if (pOldView != nullptr) {
        m_Date = VizoPlannerDates::DateOnly(pOldView->GetDate());
        m_DateStart = CalculateDateStart(m_Date);
        m_DateEnd = m_DateStart + COleDateTimeSpan(7 - 1 + VizoPlannerDates::kDayLastSecond);
        m_SelStart = pOldView->GetSelectionStart();
        m_SelEnd = pOldView->GetSelectionEnd();
    }
    CVizoPlannerView::OnActivate(pPlanner, pOldView);
}
