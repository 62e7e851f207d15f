// The edit window over an appointment while its subject is edited in place.
// Enter, Tab and losing the focus commit, Esc cancels; the appointment owns
// the window and ends it (CVizoAppointment::EndEdit).
#pragma once

#include "Edit.h"

class CVizoAppointment;

class CVizoAppointmentEdit : public CEdit {
    DECLARE_DYNAMIC(CVizoAppointmentEdit)
public:
    // The child id by which the control and its views find the editor.
    enum : UINT { kEditID = 2 };

    explicit CVizoAppointmentEdit(CVizoAppointment* pAppointment) : m_pAppointment(pAppointment) {}

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CVizoAppointment* GetAppointment() const { return m_pAppointment; }
    // While the edit gives up the focus: TRUE, and the window taking it
    // (null when none does). Ending the edit then leaves the focus there.
    BOOL IsLosingFocus() const { return m_bLosingFocus; }
    HWND GetNewFocus() const { return m_hWndNewFocus; }

protected:
    void OnKillFocus(CWnd* pNewWnd);
    void OnEnKillFocus();

    CVizoAppointment* m_pAppointment; // not owned

    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bLosingFocus = FALSE;
    HWND m_hWndNewFocus = nullptr;
};
