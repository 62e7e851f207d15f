#include "VizoToolbarDropTarget.h"

#include "VizoToolBar.h"
#include "VizoToolbarButton.h"

BOOL CVizoToolbarDropTarget::Register(CVizoToolBar* pOwner)
{
    m_pOwner = pOwner;
    return pOwner != nullptr && COleDropTarget::Register(pOwner);
}

BOOL CVizoToolbarDropTarget::AcceptsData(COleDataObject* pDataObject)
{
    return CVizoToolbarState::IsCustomizing() && pDataObject != nullptr;
}

DROPEFFECT CVizoToolbarDropTarget::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD /*dwKeyState*/,
                                               CPoint /*point*/)
{
    if (m_pOwner == nullptr || !AcceptsData(pDataObject))
        return DROPEFFECT_NONE;
    return DROPEFFECT_NONE;
}

DROPEFFECT CVizoToolbarDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD /*dwKeyState*/,
                                              CPoint /*point*/)
{
    if (m_pOwner == nullptr || !AcceptsData(pDataObject))
        return DROPEFFECT_NONE;
    return DROPEFFECT_NONE;
}

DROPEFFECT CVizoToolbarDropTarget::OnDropEx(CWnd* /*pWnd*/, COleDataObject* pDataObject, DROPEFFECT /*dropDefault*/,
                                            DROPEFFECT /*dropList*/, CPoint /*point*/)
{
    if (m_pOwner == nullptr || !AcceptsData(pDataObject))
        return DROPEFFECT_NONE;
    return DROPEFFECT_NONE;
}

void CVizoToolbarDropTarget::OnDragLeave(CWnd* /*pWnd*/) {}
