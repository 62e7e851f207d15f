#include "VizoTabDropTarget.h"

#include "VizoBaseTabWnd.h"

BOOL CVizoTabDropTarget::Register(CVizoBaseTabWnd* pOwner)
{
    m_pOwner = pOwner;
    return COleDropTarget::Register(pOwner);
}

DROPEFFECT CVizoTabDropTarget::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Toolbar buttons dragged while customising go to the hooks.
    return m_pOwner ? m_pOwner->OnDragEnterHook(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CVizoTabDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!m_pOwner)
        return DROPEFFECT_NONE;
    const DROPEFFECT hook = m_pOwner->OnDragOverHook(pDataObject, dwKeyState, point);
    if (hook != DROPEFFECT_NONE)
        return hook;
    // Whatever is dragged over a tab brings that tab to the front.
    const int iTab = m_pOwner->GetTabFromPoint(point);
    if (iTab >= 0 && iTab != m_pOwner->GetActiveTab())
        m_pOwner->SetActiveTab(iTab);
    return DROPEFFECT_NONE;
}

BOOL CVizoTabDropTarget::OnDrop(CWnd* /*pWnd*/, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    return m_pOwner && m_pOwner->OnDropHook(pDataObject, dropEffect, point);
}

void CVizoTabDropTarget::OnDragLeave(CWnd* /*pWnd*/)
{
    if (m_pOwner)
        m_pOwner->OnDragLeaveHook();
}
