// An appointment on the printed page: the visibility of its printed pieces
// and drawing them through the printer's painter.
#include "VizoAppointment.h"

#include "DC.h"
#include "VizoPlannerPrint.h"

// A date with its own printed piece answers for that piece; otherwise the flag of the whole
// appointment counts.
BOOL CVizoAppointment::IsVisiblePrint(const COleDateTime& date) const
{
    const CVizoAppointmentDrawStruct* pDS = m_DSPrint.Find(date);
    return pDS != nullptr ? pDS->IsVisible() : m_bVisiblePrint;
}

void CVizoAppointment::SetVisiblePrint(BOOL bVisible, const COleDateTime& date)
{
    // With pieces present, a date that matches none changes nothing. A zero date addresses the
    // whole appointment's flag instead.
    if (m_DSPrint.GetCount() > 0 && static_cast<DATE>(date) != 0) {
        if (CVizoAppointmentDrawStruct* pDS = m_DSPrint.Find(date))
            pDS->SetVisible(bVisible);
        return;
    }
    m_bVisiblePrint = bVisible;
}

void CVizoAppointment::OnPrint(CDC* pDC)
{
    if (pDC == nullptr || m_pPrinter == nullptr)
        return;
    // Pieces take precedence: once there are some, m_rectPrint and m_bVisiblePrint are not
    // consulted.
    if (m_DSPrint.GetCount() > 0) {
        for (int i = 0; i < m_DSPrint.GetCount(); i++) {
            CVizoAppointmentDrawStruct* pDS = m_DSPrint.GetInterval(i).m_pDS;
            if (pDS != nullptr && pDS->IsVisible())
                m_pPrinter->DrawAppointment(pDC, this, pDS);
        }
        return;
    }
    if (m_rectPrint.IsRectEmpty() || !m_bVisiblePrint)
        return;
    // Without pieces, a temporary one with all borders stands for the single rectangle.
    CVizoAppointmentDrawStruct ds;
    ds.SetRect(m_rectPrint);
    ds.SetBorder(VIZO_APPOINTMENT_DS_BORDER_ALL);
    ds.SetVisible(TRUE);
    m_pPrinter->DrawAppointment(pDC, this, &ds);
}
