/*
 * Ties one window to the shell's change notifications through the shell32 entry points that the
 * manager looks up at run time. Register keeps the id the shell returns, Unregister gives it back,
 * and in between OnShellNotifyMessage unpacks a delivered message into a call of OnShellChange.
 * Without a manager or the needed entry point they do nothing.
 */
#include "VizoShellNotifier.h"

#include "VizoRegisteredMessages.h"
#include "VizoShellManager.h"


BOOL CVizoShellNotifier::Register(HWND hWnd, LONG lEvents, BOOL bRecursive)
{
    CVizoShellManager* pManager = VIZOGetShellManager();
    if (pManager == nullptr)
        return FALSE;
    pManager->LoadShellEntryPoints();
    if (pManager->m_pfnSHChangeNotifyRegister == nullptr)
        return FALSE;
    // Only one id is kept, so the earlier registration must go before it is overwritten. If a
    // later step fails, the window is left without notifications.
    Unregister();
    BOOL bFree = FALSE;
    LPITEMIDLIST pidl = GetNotifyItem(bFree);
    if (pidl == nullptr)
        return FALSE;
    SHChangeNotifyEntry entry = {pidl, bRecursive};
    m_ulRegistrationID = pManager->m_pfnSHChangeNotifyRegister(
        hWnd, SHCNRF_InterruptLevel | SHCNRF_ShellLevel | SHCNRF_NewDelivery, lEvents, VIZOMSG_VIZOM_ON_SHELL_NOTIFY,
        1, &entry);
    if (bFree)
        pManager->FreeItem(pidl);
    return m_ulRegistrationID != 0;
}

void CVizoShellNotifier::Unregister()
{
    CVizoShellManager* pManager = VIZOGetShellManager();
    if (pManager == nullptr || m_ulRegistrationID == 0)
        return;
    pManager->LoadShellEntryPoints();
    if (pManager->m_pfnSHChangeNotifyDeregister == nullptr)
        return;
    pManager->m_pfnSHChangeNotifyDeregister(m_ulRegistrationID);
    m_ulRegistrationID = 0;
}

LRESULT CVizoShellNotifier::OnShellNotifyMessage(WPARAM wParam, LPARAM lParam)
{
    CVizoShellManager* pManager = VIZOGetShellManager();
    if (pManager == nullptr)
        return 0;
    pManager->LoadShellEntryPoints();
    if (pManager->m_pfnSHChangeNotification_Lock == nullptr || pManager->m_pfnSHChangeNotification_Unlock == nullptr)
        return 0;
    PIDLIST_ABSOLUTE* ppidl = nullptr;
    LONG lEvent = 0;
    HANDLE hLock = pManager->m_pfnSHChangeNotification_Lock(reinterpret_cast<HANDLE>(wParam),
                                                            static_cast<DWORD>(lParam), &ppidl, &lEvent);
    if (hLock == nullptr)
        return 0;
    // The two lists belong to the locked block, so OnShellChange must finish with them, or copy
    // them, before the unlock.
    OnShellChange(ppidl != nullptr ? ppidl[0] : nullptr, ppidl != nullptr ? ppidl[1] : nullptr, lEvent);
    pManager->m_pfnSHChangeNotification_Unlock(hLock);
    return 0;
}
