/*
 * Sends item notifications of visual objects through their host window to the window that listens,
 * and withdraws queued ones when an item goes away.
 */
#include "VizoVisualItemNotice.h"

#include "VizoBaseVisualCtrl.h"
#include "VizoBaseVisualObject.h"

CWnd* VIZOGetVisualNotifyTarget(CWnd* pHost)
{
    if (!pHost || !pHost->GetSafeHwnd())
        return nullptr;
    CWnd* pTarget = pHost->GetOwner();
    if (!pTarget)
        pTarget = pHost->GetParent();
    // The parent is tried only when there is no owner; an owner without a handle gives null.
    return pTarget && pTarget->GetSafeHwnd() ? pTarget : nullptr;
}

BOOL VIZOPostVisualItemNotice(CVizoBaseVisualObject* pObject, UINT msg, WPARAM wParam, const void* pItem)
{
    if (!pObject)
        return FALSE;
    // The cast gives null for an owner of another class, which the target lookup accepts, so both
    // results are tested together.
    auto* pHost = DYNAMIC_DOWNCAST(CVizoBaseVisualCtrl, pObject->GetOwner());
    CWnd* pTarget = VIZOGetVisualNotifyTarget(pHost);
    if (!pHost || !pTarget)
        return FALSE;
    pHost->PostRelayedItemNotification(msg, wParam, pItem, pTarget->GetSafeHwnd());
    return TRUE;
}

void VIZODropVisualItemNotices(CVizoBaseVisualObject* pObject, const void* pItem)
{
    if (pObject)
        CVizoBaseVisualCtrl::DropRelayedNotificationsOf(pObject->GetOwner(), pItem);
}
