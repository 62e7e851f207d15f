/*
 * Builds an appointment's pieces one date at a time and finds them again by date or by point. Add
 * updates a piece, stretches the last one or appends a new one, and the date and point lookups
 * take the first match in that order. New pieces start invisible, so they take no hits until
 * shown.
 */
#include "VizoAppointmentDSMap.h"

#include "VizoAppointmentDrawStructEx.h"
#include "VizoPlannerDates.h"

#include <cmath>

using namespace VizoPlannerDates;

void CVizoAppointmentDSMap::Add(const COleDateTime& date, const CRect& rect)
{
    CVizoAppointmentDrawStruct* pDS = nullptr;
    if (m_arIntervals.empty()) {
        pDS = CreateDrawStruct();
        pDS->SetBorder(VIZO_APPOINTMENT_DS_BORDER_START);
    } else if (CVizoAppointmentDrawStruct* pFound = Find(date)) {
        // A date already covered replaces the rectangle of its whole piece, joined days included;
        // borders and visibility stay.
        pFound->SetRect(rect);
        return;
    } else {
        XDateInterval& last = m_arIntervals.back();
        const CRect& lastRect = last.m_pDS->GetRect();
        const double days = Linear(date) - Linear(last.m_dtFinish);
        // From day 3 to day 4 this gives 1 and the piece may grow; from 3 to 5 it gives 2 and a
        // new piece starts. The half second keeps 1.999999 from truncating to 1.
        const double whole = std::trunc(days + (days >= 0 ? kHalfSecond : -kHalfSecond));
        // Only the last piece can grow, so dates have to arrive in ascending order to join.
        if (m_bConcatenate && days > kHalfSecond && whole <= 1 && lastRect.top == rect.top &&
            lastRect.bottom == rect.bottom) {
            CRect joined;
            joined.UnionRect(&lastRect, &rect);
            last.m_pDS->SetRect(joined);
            last.m_pDS->SetBorder(last.m_pDS->GetBorder() | VIZO_APPOINTMENT_DS_BORDER_FINISH);
            last.m_dtFinish = date;
            return;
        }
        last.m_pDS->SetBorder(last.m_pDS->GetBorder() & ~static_cast<DWORD>(VIZO_APPOINTMENT_DS_BORDER_FINISH));
        pDS = CreateDrawStruct();
        pDS->SetBorder(VIZO_APPOINTMENT_DS_BORDER_FINISH);
    }
    pDS->SetRect(rect);
    m_arIntervals.push_back(XDateInterval{date, date, pDS});
}

CVizoAppointmentDrawStruct* CVizoAppointmentDSMap::Find(const COleDateTime& date) const
{
    // Both ends count, with half a second of slack: a piece from day 3 to day 5 answers for 5 but
    // not for noon on 5.
    const double d = Linear(date);
    for (const XDateInterval& i : m_arIntervals)
        if (Linear(i.m_dtStart) - kHalfSecond <= d && d <= Linear(i.m_dtFinish) + kHalfSecond)
            return i.m_pDS;
    return nullptr;
}

CVizoAppointmentDrawStruct* CVizoAppointmentDSMap::GetFromPoint(const CPoint& point) const
{
    for (const XDateInterval& i : m_arIntervals)
        if (i.m_pDS->IsVisible() && i.m_pDS->GetRect().PtInRect(point))
            return i.m_pDS;
    return nullptr;
}

BOOL CVizoAppointmentDSMap::IsPointInEditHitTest(const CPoint& point) const
{
    for (const XDateInterval& i : m_arIntervals) {
        // A plain map, such as the one for printing, holds structures without an edit rectangle;
        // the cast skips them.
        const auto* pEx = dynamic_cast<const CVizoAppointmentDrawStructEx*>(i.m_pDS);
        if (pEx != nullptr && pEx->IsVisible() && pEx->GetEditHitTestRect().PtInRect(point))
            return TRUE;
    }
    return FALSE;
}

CRect CVizoAppointmentDSMap::GetVisibleRect(BOOL bFirst) const
{
    if (bFirst) {
        for (const XDateInterval& i : m_arIntervals)
            if (i.m_pDS->IsVisible())
                return i.m_pDS->GetRect();
    } else {
        for (auto it = m_arIntervals.rbegin(); it != m_arIntervals.rend(); ++it)
            if (it->m_pDS->IsVisible())
                return it->m_pDS->GetRect();
    }
    return CRect();
}

void CVizoAppointmentDSMap::RemoveAll()
{
    // Pointers handed out by Find or GetFromPoint dangle after this.
    for (XDateInterval& i : m_arIntervals)
        delete i.m_pDS;
    m_arIntervals.clear();
}
