#include "VizoPlannerViewMonth.h"

#include "VizoPlannerDates.h"

IMPLEMENT_DYNCREATE(CVizoPlannerViewMonth, CVizoPlannerView)

// Stand-in bodies until the view is built.
COleDateTime CVizoPlannerViewMonth::CalculateDateStart(const COleDateTime& date)
{
    return GetWeekStart(COleDateTime(date.GetYear(), date.GetMonth(), 1, 0, 0, 0), CVizoPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
}

void CVizoPlannerViewMonth::GetCaptionFormatStrings(CStringArray& formats) { formats.RemoveAll(); }

void CVizoPlannerViewMonth::AdjustLayout(CDC*, const CRect& rectClient)
{
    m_rectApps.IntersectRect(&m_rectApps, &rectClient);
}

void CVizoPlannerViewMonth::AdjustRects()
{
    m_ViewRects.assign(static_cast<size_t>(GetViewDuration()), CRect());
}

void CVizoPlannerViewMonth::AdjustAppointments() {}

void CVizoPlannerViewMonth::OnPaint(CDC* pDC, const CRect&) { OnDrawClient(pDC, m_rectApps); }

void CVizoPlannerViewMonth::OnDrawClient(CDC*, const CRect&) {}

BOOL CVizoPlannerViewMonth::OnKeyDown(UINT, UINT, UINT) { return FALSE; }

// The shown days follow the date: 42 whole days from CalculateDateStart.
void CVizoPlannerViewMonth::SetDate(const COleDateTime& date)
{
    const COleDateTime day = VizoPlannerDates::DateOnly(date);
    m_DateStart = CalculateDateStart(day);
    m_DateEnd = m_DateStart + COleDateTimeSpan(42 - 1 + VizoPlannerDates::kDayLastSecond);
    CVizoPlannerView::SetDate(day);
}

void CVizoPlannerViewMonth::OnActivate(CVizoPlannerManagerCtrl* pPlanner, const CVizoPlannerView* pOldView)
{
    if (m_bActive)
        return;
    if (pOldView != nullptr) {
        m_Date = VizoPlannerDates::DateOnly(pOldView->GetDate());
        m_DateStart = CalculateDateStart(m_Date);
        m_DateEnd = m_DateStart + COleDateTimeSpan(42 - 1 + VizoPlannerDates::kDayLastSecond);
        m_SelStart = pOldView->GetSelectionStart();
        m_SelEnd = pOldView->GetSelectionEnd();
    }
    CVizoPlannerView::OnActivate(pPlanner, pOldView);
}

// Any run of whole days, from the first one's 00:00 to the last one's 23:59:59.
void CVizoPlannerViewMonth::SetDateInterval(const COleDateTime& start, const COleDateTime& end)
{
    m_DateStart = VizoPlannerDates::DateOnly(start);
    m_DateEnd = VizoPlannerDates::DateOnly(end) + COleDateTimeSpan(VizoPlannerDates::kDayLastSecond);
    CVizoPlannerView::SetDate(m_DateStart);
}
