#include "VizoAppointmentEdit.h"

#include "VizoAppointment.h"

#include "MessageMap.h"

IMPLEMENT_DYNAMIC(CVizoAppointmentEdit, CEdit)

BEGIN_MESSAGE_MAP(CVizoAppointmentEdit, CEdit)
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(EN_KILLFOCUS, OnEnKillFocus)
END_MESSAGE_MAP()

BOOL CVizoAppointmentEdit::PreTranslateMessage(MSG* pMsg)
{
    if (CEdit::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message < WM_KEYDOWN || pMsg->message > WM_KEYLAST || m_pAppointment == nullptr)
        return FALSE;
    // EndEdit destroys this window and deletes this object: nothing of it is
    // touched afterwards.
    switch (pMsg->wParam) {
    case VK_TAB:
    case VK_RETURN:
        m_pAppointment->EndEdit(FALSE);
        return TRUE;
    case VK_ESCAPE:
        m_pAppointment->EndEdit(TRUE);
        return TRUE;
    default:
        return FALSE;
    }
}

void CVizoAppointmentEdit::OnKillFocus(CWnd* pNewWnd)
{
    // Noted before the edit control tells its parent (EN_KILLFOCUS), which
    // ends the edit and deletes this object: nothing is touched after.
    m_bLosingFocus = TRUE;
    m_hWndNewFocus = pNewWnd ? pNewWnd->GetSafeHwnd() : nullptr;
    CEdit::OnKillFocus(pNewWnd);
}

void CVizoAppointmentEdit::OnEnKillFocus()
{
    // When the editor was closed already (its window losing the focus as it
    // is destroyed) the appointment answers FALSE and nothing happens.
    if (m_pAppointment != nullptr)
        m_pAppointment->EndEdit(FALSE);
}
