/*
 * Adapts the common Find/Replace dialog to the toolkit's interface and reports its end to the
 * owner. Create records the owner's handle, and PostNcDestroy uses it once the window has gone.
 */
#include "VizoFindReplaceDialogStd.h"

#include "VizoRegisteredMessages.h"

IMPLEMENT_DYNAMIC(CVizoFindReplaceDialogStd, CFindReplaceDialog)

void CVizoFindReplaceDialogStd::Close()
{
    if (m_hWnd != nullptr)
        PostMessage(WM_CLOSE);
    // m_hNotifyOnDestroy stays set, so the owner still hears when the window goes.
    m_pOwnerWnd = nullptr;
}

void CVizoFindReplaceDialogStd::SetFocus()
{
    if (m_hWnd != nullptr)
        CWnd::SetFocus();
}

void CVizoFindReplaceDialogStd::DestroyDialog()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CVizoFindReplaceDialogStd::Create(BOOL bFindOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith, DWORD dwFlags,
                                       CWnd* pParentWnd)
{
    m_bFindOnly = bFindOnly;
    m_pOwnerWnd = pParentWnd;
    m_hNotifyOnDestroy = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    return CFindReplaceDialog::Create(bFindOnly, lpszFindWhat, lpszReplaceWith, dwFlags, pParentWnd);
}

void CVizoFindReplaceDialogStd::PostNcDestroy()
{
    const HWND hNotify = m_hNotifyOnDestroy;
    // Cleared before the send so that the notice goes out once. The send must precede the base
    // call, which deletes the object.
    m_hNotifyOnDestroy = nullptr;
    if (hNotify != nullptr && ::IsWindow(hNotify))
        ::SendMessageW(hNotify, VIZOMSG_DOVO_CLOSEFINDREPLACEDLG, 0, 0);
    CFindReplaceDialog::PostNcDestroy(); // deletes the object
}
