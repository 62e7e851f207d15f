// One on-screen (or printed) piece of an appointment: a rectangle over one
// or more consecutive days, which ends of the appointment it shows, and
// whether it is visible.
#pragma once

#include "Afx.h"
#include "Rect.h"

#define VIZO_APPOINTMENT_DS_BORDER_START 0x0001
#define VIZO_APPOINTMENT_DS_BORDER_FINISH 0x0002
#define VIZO_APPOINTMENT_DS_BORDER_ALL (VIZO_APPOINTMENT_DS_BORDER_START | VIZO_APPOINTMENT_DS_BORDER_FINISH)

class CVizoAppointmentDrawStruct {
public:
    CVizoAppointmentDrawStruct() { CVizoAppointmentDrawStruct::Reset(); }
    virtual ~CVizoAppointmentDrawStruct() = default;
    virtual void Reset()
    {
        m_Rect.SetRectEmpty();
        m_nBorder = 0;
        m_bVisible = FALSE;
    }

    const CRect& GetRect() const { return m_Rect; }
    void SetRect(const CRect& rect) { m_Rect = rect; }
    DWORD GetBorder() const { return m_nBorder; }
    void SetBorder(DWORD nBorder) { m_nBorder = nBorder; }
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }

protected:
    CRect m_Rect;
    DWORD m_nBorder = 0;
    BOOL m_bVisible = FALSE;
};
