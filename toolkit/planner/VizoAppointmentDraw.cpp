// Where an appointment was placed by the views and by printing.
#include "VizoAppointment.h"

#include "VizoAppointmentDrawStructEx.h"
#include "VizoPlannerDates.h"
#include "VizoPlannerView.h"

#include <cmath>

using namespace VizoPlannerDates;

namespace {

// Matches by pointer identity, so a null pDS finds nothing. The result points into the map's
// vector and may dangle after the next Add.
const CVizoAppointmentDSMap::XDateInterval* IntervalOf(const CVizoAppointmentDSMap& map,
                                                      const CVizoAppointmentDrawStruct* pDS)
{
    for (int i = 0; i < map.GetCount(); i++)
        if (map.GetInterval(i).m_pDS == pDS)
            return &map.GetInterval(i);
    return nullptr;
}

} // namespace

// Files rect as the appointment's own rectangle or as a map piece, then corrects the piece's
// border flags. Add sets FINISH on a grown or appended piece without knowing the interval, so that
// is settled here: for Monday to Thursday on one row, Tuesday joins Monday's piece and loses
// FINISH again, while Thursday keeps it.
void CVizoAppointment::SetRectPart(CVizoAppointmentDSMap& map, CRect& rectOwn, const CRect& rect,
                                   const COleDateTime& date) const
{
    // A single-day appointment goes to rectOwn whatever the date, and the map stays as it was.
    if (static_cast<DATE>(date) == 0 || SameDay(m_dtStart, m_dtFinish)) {
        rectOwn = rect;
        return;
    }
    // Taken before any Add, because only the first piece has its START flag reconsidered below.
    const bool bEmpty = map.GetCount() == 0;
    const bool bFirst = SameDay(date, m_dtStart);
    const bool bFinishDay = SameDay(date, m_dtFinish);
    bool bLast = bFinishDay;
    CVizoAppointmentDrawStruct* pDS = nullptr;
    bool bRecord = true;
    // Ending exactly at midnight ends visually on the day before.
    if (!m_bAllDay && TimeOfDay(m_dtFinish) < kHalfSecond &&
        (bFinishDay || std::fabs(Linear(date) + 1.0 - Linear(m_dtFinish)) < kHalfSecond)) {
        // For Monday 22:00 to Tuesday 00:00, Monday plus one day equals the finish, so Monday's
        // piece already carries FINISH.
        bLast = true;
        if (!bEmpty) {
            bRecord = false;
            if (bFinishDay) {
                // The rectangle passed for the finish day is not used; the piece of the day before
                // stands for it.
                pDS = map.Find(FromSerial(SerialOf(date) - 1));
            } else {
                map.Add(date, rect);
                pDS = map.Find(date);
            }
            // Adds the following day with the piece's own rectangle, whose equal top and bottom
            // let it join, so Find can answer for the finish day too. The interval is read before
            // Add can move it.
            if (const auto* pInterval = IntervalOf(map, pDS))
                map.Add(FromSerial(SerialOf(pInterval->m_dtFinish) + 1), pDS->GetRect());
        }
    }
    if (bRecord) {
        map.Add(date, rect);
        pDS = map.Find(date);
    }
    // Reached when the day before a midnight finish has no piece; nothing is recorded then.
    if (pDS == nullptr)
        return;
    DWORD border = pDS->GetBorder();
    if (bEmpty) {
        // The first date placed is not the start day, so this piece must not show the starting
        // edge.
        if (!bFirst)
            border &= ~static_cast<DWORD>(VIZO_APPOINTMENT_DS_BORDER_START);
        if (bLast)
            border |= VIZO_APPOINTMENT_DS_BORDER_FINISH;
    } else if (bLast) {
        border |= VIZO_APPOINTMENT_DS_BORDER_FINISH;
    } else {
        border &= ~static_cast<DWORD>(VIZO_APPOINTMENT_DS_BORDER_FINISH);
    }
    pDS->SetBorder(border);
}

// New pieces are invisible, so they have to be made visible, as a dated SetVisibleDraw does,
// before OnDraw paints them.
void CVizoAppointment::SetRectDraw(const CRect& rect, const COleDateTime& date)
{
    SetRectPart(m_DSDraw, m_rectDraw, rect, date);
}

void CVizoAppointment::SetRectPrint(const CRect& rect, const COleDateTime& date)
{
    SetRectPart(m_DSPrint, m_rectPrint, rect, date);
}

CRect CVizoAppointment::GetRectDraw(const COleDateTime& date) const
{
    const CVizoAppointmentDrawStruct* pDS = m_DSDraw.Find(date);
    // A date without a piece falls back to the single rectangle, even when other dates have
    // pieces.
    return pDS != nullptr ? pDS->GetRect() : m_rectDraw;
}

CRect CVizoAppointment::GetRectEdit(const COleDateTime& date) const
{
    // The static cast relies on m_DSDraw being a CVizoAppointmentDSExMap, which creates extended
    // structures; a null stays null.
    const auto* pDS = static_cast<const CVizoAppointmentDrawStructEx*>(m_DSDraw.Find(date));
    return pDS != nullptr ? pDS->GetEditRect() : m_rectEdit;
}

CRect CVizoAppointment::GetRectEditHitTest(const COleDateTime& date) const
{
    const auto* pDS = static_cast<const CVizoAppointmentDrawStructEx*>(m_DSDraw.Find(date));
    return pDS != nullptr ? pDS->GetEditHitTestRect() : m_rectEditHitTest;
}

BOOL CVizoAppointment::IsToolTipNeeded(const COleDateTime& date) const
{
    const auto* pDS = static_cast<const CVizoAppointmentDrawStructEx*>(m_DSDraw.Find(date));
    return pDS != nullptr ? pDS->IsToolTipNeeded() : m_bToolTipNeeded;
}

CRect CVizoAppointment::GetRectPrint(const COleDateTime& date) const
{
    const CVizoAppointmentDrawStruct* pDS = m_DSPrint.Find(date);
    return pDS != nullptr ? pDS->GetRect() : m_rectPrint;
}

BOOL CVizoAppointment::IsVisibleDraw(const COleDateTime& date) const
{
    const CVizoAppointmentDrawStruct* pDS = m_DSDraw.Find(date);
    return pDS != nullptr ? pDS->IsVisible() : m_bVisibleDraw;
}

void CVizoAppointment::SetVisibleDraw(BOOL bVisible, const COleDateTime& date)
{
    // Hiding one date hides its whole piece, joined days included; a date without a piece changes
    // nothing.
    if (m_DSDraw.GetCount() > 0 && static_cast<DATE>(date) != 0) {
        if (CVizoAppointmentDrawStruct* pDS = m_DSDraw.Find(date))
            pDS->SetVisible(bVisible);
        return;
    }
    m_bVisibleDraw = bVisible;
}

CRect CVizoAppointment::GetVisibleRect(BOOL bFirst) const
{
    const CRect rect = m_DSDraw.GetVisibleRect(bFirst);
    if (!rect.IsRectEmpty())
        return rect;
    // Also reached when there are pieces but none is visible.
    return m_bVisibleDraw ? m_rectDraw : CRect();
}

BOOL CVizoAppointment::PointInRectDraw(const CPoint& point) const
{
    if (m_DSDraw.GetCount() > 0)
        return m_DSDraw.IsPointInside(point);
    return m_bVisibleDraw && m_rectDraw.PtInRect(point);
}

void CVizoAppointment::ResetDraw()
{
    m_rectDraw.SetRectEmpty();
    m_rectEdit.SetRectEmpty();
    m_rectEditHitTest.SetRectEmpty();
    // A new appointment starts visible, but after a reset it stays hidden until SetVisibleDraw
    // turns it on.
    m_bVisibleDraw = FALSE;
    m_bToolTipNeeded = FALSE;
    m_DSDraw.RemoveAll();
}

void CVizoAppointment::ResetPrint()
{
    m_rectPrint.SetRectEmpty();
    m_bVisiblePrint = FALSE;
    m_DSPrint.RemoveAll();
}

void CVizoAppointment::OnDraw(CDC* pDC, CVizoPlannerView* pView)
{
    if (pDC == nullptr || pView == nullptr)
        return;
    if (m_DSDraw.GetCount() > 0) {
        for (int i = 0; i < m_DSDraw.GetCount(); i++) {
            CVizoAppointmentDrawStruct* pDS = m_DSDraw.GetInterval(i).m_pDS;
            if (pDS != nullptr && pDS->IsVisible())
                pView->DrawAppointment(pDC, this, pDS);
        }
        return;
    }
    if (m_rectDraw.IsRectEmpty() || !m_bVisibleDraw)
        return;
    // One rectangle: the painter writes into a stand-in part, kept here.
    CVizoAppointmentDrawStructEx ds;
    ds.SetRect(m_rectDraw);
    ds.SetBorder(VIZO_APPOINTMENT_DS_BORDER_ALL);
    ds.SetVisible(TRUE);
    ds.SetToolTipNeeded(m_bToolTipNeeded);
    // A painter that skips a part outside the painted area leaves these.
    ds.SetEditRect(m_rectEdit);
    ds.SetEditHitTestRect(m_rectEditHitTest);
    pView->DrawAppointment(pDC, this, &ds);
    m_bToolTipNeeded = ds.IsToolTipNeeded();
    m_rectEdit = ds.GetEditRect();
    m_rectEditHitTest = ds.GetEditHitTestRect();
}

void CVizoAppointment::OnDraw(CDC* pDC, CVizoPlannerView* pView, const COleDateTime& date)
{
    if (pDC == nullptr || pView == nullptr)
        return;
    // Without pieces the date is ignored and the single rectangle is drawn; with pieces, a date
    // that has none draws nothing.
    if (m_DSDraw.GetCount() > 0 && static_cast<DATE>(date) != 0) {
        CVizoAppointmentDrawStruct* pDS = m_DSDraw.Find(date);
        if (pDS != nullptr && pDS->IsVisible())
            pView->DrawAppointment(pDC, this, pDS);
        return;
    }
    OnDraw(pDC, pView);
}
